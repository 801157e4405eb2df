// The bag list of entering the world (11000, reply 21000) against the sandbox's game server: the
// bag it fills, and the details and hero list requests that follow it.
#include "tests/campaign/WireFixture.h"

#include <cstdio>

#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/heroes/GameUIHero.h"
#include "src/items/GameUIBag.h"
#include "src/items/ItemControl.h"

namespace Devozaz::test {
namespace {

constexpr int32_t PotionRid = 200001, SwordRid = 100001;

struct Entry {
    int32_t id, rid;
    int16_t count;
};

::testsupport::LoopbackGame::Frame Bag(int16_t n, const std::vector<Entry>& entries) {
    std::vector<uint8_t> b;
    sandbox::FrameBytes::Short(b, n);
    for (const Entry& e : entries) {
        sandbox::FrameBytes::Int(b, e.id);
        sandbox::FrameBytes::Int(b, e.rid);
        sandbox::FrameBytes::Short(b, e.count);
    }
    return {GameUIBag::SM_ITEM_LIST, b};
}

class BagListTest : public WireTest {
protected:
    void SetUp() override {
        WireTest::SetUp();
        LoadTable(XmlType::itemTemplate, {{PotionRid, {{"type", "2"}, {"amount", "99"}}}});
        LoadTable(XmlType::equipmentBaseTemplate, {{SwordRid, {{"equip_eType", "1"}}}});
        player = NewPlayer();
        Debuger::EnableLog = true; // the reply writes its count to the game's logger
    }
    // The bag as (instance id, template id, count) in its order.
    std::vector<std::tuple<int32_t, int32_t, int32_t>> Items() const {
        std::vector<std::tuple<int32_t, int32_t, int32_t>> out;
        for (int32_t id : player->itemList)
            if (std::shared_ptr<ItemData> item = player->GetItemByFid(id)) out.emplace_back(id, item->rid, item->num);
        return out;
    }
    // What the client sent after asking for the bag, as (id, body hex).
    std::vector<std::pair<int16_t, std::string>> AskBag(const ::testsupport::LoopbackGame::Frame& reply) {
        Answer(GameUIBag::CM_ITEM_LIST, {reply});
        GameUIBag::GetBagInfo();
        Receive();
        std::vector<std::pair<int16_t, std::string>> out;
        for (const auto& f : Sent()) out.emplace_back(f.id, Hex(f));
        return out;
    }

    std::shared_ptr<PlayerData> player;
};

using Sends = std::vector<std::pair<int16_t, std::string>>;

// Byte for byte: the empty bag request; behind the reply the details of the new equipment (none
// when nothing waits, at most 20 at once) and the empty hero list request, which goes out without
// waiting for the details; a count of 0 or below still asks for the heroes.
TEST_F(BagListTest, TheReplyIsFollowedByTheDetailsAndTheHeroList) {
    struct Case {
        const char* what;
        int16_t n;
        std::vector<Entry> entries;
        Sends sent;
    };
    std::vector<Entry> swords;
    for (int32_t k = 0; k < 25; ++k) swords.push_back({1000 + k, SwordRid, 1});
    const Case cases[] = {
        {"a potion: nothing waits for details", 1, {{7, PotionRid, 3}}, {{11000, ""}, {10006, ""}}},
        {"a sword", 1, {{0x385, SwordRid, 1}}, {{11000, ""}, {11001, "0100000385"}, {10006, ""}}},
        {"no entries", 0, {}, {{11000, ""}, {10006, ""}}},
        {"a negative count", -2, {}, {{11000, ""}, {10006, ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player = NewPlayer();
        ItemControl::getItemList.clear();
        EXPECT_EQ(AskBag(Bag(c.n, c.entries)), c.sent);
    }
    // 25 swords: the first details request names the first 20.
    player = NewPlayer();
    ItemControl::getItemList.clear();
    const Sends sent = AskBag(Bag(25, swords));
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[1].first, ItemControl::CM_ITEM_INFO);
    std::string ids = "14";
    for (int32_t k = 0; k < 20; ++k) {
        char hex[9];
        std::snprintf(hex, sizeof hex, "%08x", 1000 + k);
        ids += hex;
    }
    EXPECT_EQ(sent[1].second, ids);
    EXPECT_EQ(sent[2], (std::pair<int16_t, std::string>{10006, ""}));
}

// Two entries of one stackable template make one item holding both counts under the first id; a
// template-0 entry is skipped with its log line; a refused list asks for no heroes.
TEST_F(BagListTest, TheReplyFillsTheBag) {
    using List = std::vector<std::tuple<int32_t, int32_t, int32_t>>;
    EXPECT_EQ(AskBag(Bag(3, {{7, PotionRid, 3}, {8, PotionRid, 4}, {9, SwordRid, 1}})).size(), 3u);
    EXPECT_EQ(Items(), (List{{7, PotionRid, 7}, {9, SwordRid, 1}}));
    EXPECT_TRUE(Logged("背包总数！3"));

    player = NewPlayer();
    AskBag(Bag(1, {{12, 0, 5}}));
    EXPECT_TRUE(Items().empty());
    EXPECT_TRUE(Logged("数据错误模板id为 0, ID 12,rid 0,count 5 ,total item index 0"));

    player = NewPlayer();
    EXPECT_EQ(AskBag(::testsupport::LoopbackGame::Refusal(GameUIBag::SM_ITEM_LIST)), (Sends{{11000, ""}}));
    EXPECT_TRUE(Items().empty());
}

// A count the body cannot hold is refused before any entry: the bag stays as it was and no
// request follows.
TEST_F(BagListTest, ACountTheBodyCannotHoldChangesNothing) {
    player->AddBackItem(std::make_shared<ItemData>(5, PotionRid, 2));
    player->AddBag(5);
    EXPECT_EQ(AskBag(Bag(4, {{7, PotionRid, 3}})), (Sends{{11000, ""}}));
    EXPECT_EQ(Items(), (std::vector<std::tuple<int32_t, int32_t, int32_t>>{{5, PotionRid, 2}}));
    EXPECT_TRUE(Logged("bag list refused: count 4"));
}

} // namespace
} // namespace Devozaz::test
