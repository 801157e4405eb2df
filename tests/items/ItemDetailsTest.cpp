// The details of new equipment and runes (11001, reply 21001): which bag items wait for them, the
// batches they are asked for in, what a reply fills in, and replies that leave ids out, name an
// item the bag lacks or do not read.
#include "tests/campaign/PushFixture.h"

#include "src/data/HeroData.h"

#include "src/data/PlayerData.h"
#include "src/items/ItemControl.h"
#include "src/app/DevozazTools.h"
#include "src/app/GameData.h"
#include "src/data/PetData.h"
#include "tests/support/MainScreen.h"

namespace Devozaz::test {
namespace {

constexpr int32_t Sword = 501, Helmet = 502, Gem = 301, Rune = 601, Potion = 201, Key = 202; // instance ids
constexpr int32_t SwordRid = 100001, HelmetRid = 100003, GemRid = 300001, RuneRid = 600001, PotionRid = 200001,
                  KeyRid = 200002;

// One record of the reply; the tail is written as the item's kind reads it.
struct Record {
    int32_t id = 0;
    int16_t count = 1;
    int32_t rid = 0;
    ItemType kind = ItemType::Item;
    uint8_t strength = 0;
    std::vector<std::pair<uint8_t, int32_t>> pairs;
    uint8_t star = 0;
};

Body Reply(const std::vector<Record>& records) {
    Body b(ItemControl::SM_ITEM_INFO);
    b.Byte(static_cast<uint8_t>(records.size()));
    for (const Record& r : records) {
        b.Int(r.id).Short(r.count).Int(r.rid);
        if (r.kind == ItemType::Equip) b.Byte(r.strength).Int(0);
        if (r.kind == ItemType::Equip || r.kind == ItemType::Stone) {
            b.Byte(static_cast<uint8_t>(r.pairs.size()));
            for (const auto& [type, value] : r.pairs) b.Byte(type).Int(value);
        }
        if (r.kind == ItemType::Equip) b.Byte(r.star);
    }
    return b;
}

// The sword at strengthen level 2 with a wash attack of 30, the rune inlaid, star 3.
Record SwordRecord() { return {Sword, 1, SwordRid, ItemType::Equip, 2, {{3, 30}, {0, Rune}}, 3}; }

std::vector<uint8_t> BodyBytes(Body b) {
    std::shared_ptr<ReceiveParse> rp = b.Parse();
    return {rp->receiveSave.begin() + ReceiveParse::HeaderSize, rp->receiveSave.begin() + rp->length};
}
Body FromBytes(const std::vector<uint8_t>& bytes) {
    Body b(ItemControl::SM_ITEM_INFO);
    for (uint8_t v : bytes) b.Raw({v});
    return b;
}

// The ids of a details request's body.
std::vector<int32_t> AskedIds(const std::vector<uint8_t>& body) {
    std::vector<int32_t> ids;
    if (body.empty()) return ids;
    for (size_t k = 1; k + 4 <= body.size(); k += 4)
        ids.push_back(static_cast<int32_t>((uint32_t{body[k]} << 24) | (uint32_t{body[k + 1]} << 16) |
                                           (uint32_t{body[k + 2]} << 8) | uint32_t{body[k + 3]}));
    EXPECT_EQ(body[0], ids.size()) << "the count byte names the ids that follow";
    return ids;
}

class ItemDetailsTest : public PushTest {
protected:
    void SetUp() override {
        PushTest::SetUp();
        LoadTable(XmlType::equipmentBaseTemplate, {{SwordRid, {{"equip_eType", "1"}, {"icon", "sword"}}},
                                                   {HelmetRid, {{"equip_eType", "3"}, {"icon", "helmet"}}}});
        LoadTable(XmlType::equipmentStrengTemplate,
                  {{SwordRid, {{"level", "0@1@2"}, {"attribute", "1|100@1|150@1|200"}}},
                   {HelmetRid, {{"level", "0"}, {"attribute", "1|50"}}}});
        LoadTable(XmlType::gemTemplate, {{GemRid, {{"level", "1"}, {"type", "1"}, {"icon", "gem"}}}});
        LoadTable(XmlType::runeTemplate, {{RuneRid, {{"level", "1"}, {"type", "1"}, {"icon", "rune"}}}});
        LoadTable(XmlType::itemTemplate, {{PotionRid, {{"type", "1"}, {"amount", "99"}, {"icon", "potion"}}},
                                          {KeyRid, {{"type", "1"}, {"amount", "1"}, {"icon", "key"}}}});
        // Every attribute weighs 1 in a score: a score is the sum of the attributes.
        for (int32_t k = 1; k <= 28; ++k) ValueToolAttr::AttrCoefficient.Set(static_cast<AttributeType>(k), 1.0f);
        player = NewPlayer();
    }
    void AddAll() {
        for (auto [id, rid] : {std::pair{Sword, SwordRid}, std::pair{Helmet, HelmetRid}, std::pair{Gem, GemRid},
                               std::pair{Rune, RuneRid}, std::pair{Potion, PotionRid}})
            ItemControl::AddItem(id, rid, 1, false);
    }
    // The reply reaches its handler as the request's own.
    void Answer(Body body) {
        net->AddEvent(ItemControl::SM_ITEM_INFO, eng::Handler(&ItemControl::Net21001_CallBack));
        Deliver(ItemControl::SM_ITEM_INFO, std::move(body));
    }
    ItemData& Item(int32_t id) { return *player->GetItemByFid(id); }

    std::shared_ptr<PlayerData> player;
};

// Equipment and runes wait for their details; plain items and gems never do, nor does a count
// added onto a stack the bag holds.
TEST_F(ItemDetailsTest, NewEquipmentAndRunesWaitForTheirDetails) {
    AddAll();
    ItemControl::AddItem(302, GemRid, 5, false);
    ItemControl::AddItem(503, SwordRid, 1, false);
    EXPECT_EQ(ItemControl::getItemList, (std::vector<int32_t>{Sword, Helmet, Rune, 503}))
        << "a second sword is an entry of its own";
    EXPECT_EQ(Item(Gem).num, 6);
    EXPECT_EQ(player->GetItemByFid(302), nullptr) << "the gems stack under the first id";
    // An item of a template that does not stack is an entry of its own, and waits for nothing.
    ItemControl::AddItem(Key, KeyRid, 1, false);
    ItemControl::AddItem(203, KeyRid, 1, false);
    EXPECT_EQ(Item(Key).num, 1);
    EXPECT_EQ(Item(203).num, 1);
    EXPECT_EQ(ItemControl::getItemList.size(), 4u);
}

// A piece's record with no pairs empties the wash attributes and the inlaid runes it had.
TEST_F(ItemDetailsTest, ARecordWithoutPairsEmptiesTheWashAndRunes) {
    AddAll();
    Answer(Reply({SwordRecord()}));
    ASSERT_EQ(Item(Sword).attributeRuneList.size(), 1u);
    Answer(Reply({{Sword, 1, SwordRid, ItemType::Equip, 1, {}, 4}}));
    ItemData& sword = Item(Sword);
    EXPECT_TRUE(sword.attributeAddList.empty());
    EXPECT_TRUE(sword.attributeAddValueList.empty());
    EXPECT_TRUE(sword.attributeRuneList.empty());
    EXPECT_EQ(sword.strengthLv(), 1);
    EXPECT_EQ(sword.star, 4) << "the star byte follows the empty list";
}

// A fashion piece recomputes the fight power only in the city; entering the world it does not.
TEST_F(ItemDetailsTest, AFashionPieceRefreshesThePowerOnlyInTheCity) {
    constexpr int32_t WingRid = 100009;
    LoadTable(XmlType::equipmentBaseTemplate, {{WingRid, {{"equip_eType", "9"}, {"icon", "wing"}}}});
    for (GameState state : {GameState::Load, GameState::Battle, GameState::Main}) {
        SCOPED_TRACE(static_cast<int>(state));
        uiEvents.clear();
        GameData::gameState = state;
        ItemControl::AddItem(700 + static_cast<int32_t>(state), WingRid, 1, false);
        const std::vector<int32_t> ids = EventIds();
        const bool refreshed =
            std::find(ids.begin(), ids.end(), static_cast<int32_t>(UIManager::MessageInfo::UpdateFightNum)) != ids.end();
        EXPECT_EQ(refreshed, state == GameState::Main);
    }
    GameData::gameState = static_cast<GameState>(0);
}

// Through the connection: the request names the queued ids; the reply fills the sword and a gem
// nobody asked for; the helmet it leaves out is asked for again, and once a reply answers none of
// those asked they are not asked for any more.
TEST_F(ItemDetailsTest, TheReplyFillsTheItemsAndTheIdsItLeavesOutAreAskedAgainOnce) {
    testsupport::LoopbackGame game;
    std::string error;
    ASSERT_TRUE(game.Connect(&error)) << error;
    game.Server().SetReply(ItemControl::CM_ITEM_INFO,
                           {Written(Reply({SwordRecord(), {Gem, 4, GemRid, ItemType::Stone, 0, {{1, 40}, {3, 7}}, 0}}))});
    // An owned hero marked ready from before, which nothing in the tables makes him.
    auto hero = std::make_shared<HeroData>(1001, 1, 1, 0, 0);
    hero->have = true;
    hero->UpRed = true;
    player->heroList.Set(1001, hero);
    AddAll();
    ItemControl::GetItemInfo();
    ASSERT_TRUE(testsupport::StepUntilLoopback(driver, [&] { return net->waitPool().empty(); }, game.Wait));
    std::vector<sandbox::ReceivedFrame> frames = game.SentFrames(&error);
    ASSERT_EQ(frames.size(), 2u) << error;
    EXPECT_EQ(AskedIds(frames[0].Body()), (std::vector<int32_t>{Sword, Helmet, Rune}));
    EXPECT_EQ(AskedIds(frames[1].Body()), (std::vector<int32_t>{Helmet, Rune}));
    EXPECT_TRUE(ItemControl::getItemList.empty());
    EXPECT_TRUE(Logged("item details: item 502 was not answered; not asked for again"));
    EXPECT_FALSE(hero->UpRed) << "an empty queue rechecks the hero dots";
    EXPECT_FALSE(net->HasEvent(ItemControl::SM_ITEM_INFO)) << "the handler took itself off";

    ItemData& sword = Item(Sword);
    EXPECT_TRUE(sword.isCheck);
    EXPECT_EQ(sword.strengthLv(), 2);
    EXPECT_EQ(sword.attributeBaseValueList, std::vector<float>{200.0f}) << "the level's base attributes";
    EXPECT_EQ(sword.attributeAddList, std::vector<AttributeType>{AttributeType::attack});
    EXPECT_EQ(sword.attributeAddValueList, std::vector<float>{30.0f});
    EXPECT_EQ(sword.attributeRuneList, std::vector<int32_t>{Rune});
    EXPECT_EQ(sword.star, 3);
    EXPECT_EQ(sword.gs, 230) << "strengthened base and wash attack";
    ItemData& gem = Item(Gem);
    EXPECT_EQ(gem.num, 4);
    EXPECT_EQ(gem.attributeStoneExList, (AttrDic{{AttributeType::hp, 40.0f}, {AttributeType::attack, 7.0f}}));
    EXPECT_EQ(gem.gs, 47);
    EXPECT_FALSE(Item(Helmet).isCheck);
}

// 45 queued swords go out 20, 20 and 5 at a time, each batch after the previous reply.
TEST_F(ItemDetailsTest, AFullQueueGoesOutInBatchesOfTwenty) {
    testsupport::LoopbackGame game;
    std::string error;
    ASSERT_TRUE(game.Connect(&error)) << error;
    std::vector<Record> all;
    for (int32_t k = 0; k < 45; ++k) {
        ItemControl::AddItem(1000 + k, SwordRid, 1, false);
        all.push_back({1000 + k, 1, SwordRid, ItemType::Equip, 1, {}, 0});
    }
    // One reply answers every sword: each batch is answered and the rest is asked for next.
    game.Server().SetReply(ItemControl::CM_ITEM_INFO, {Written(Reply(all))});
    ItemControl::GetItemInfo();
    ASSERT_TRUE(testsupport::StepUntilLoopback(driver, [&] { return net->waitPool().empty(); }, game.Wait));
    std::vector<sandbox::ReceivedFrame> frames = game.SentFrames(&error);
    ASSERT_EQ(frames.size(), 1u) << "the first reply answered the whole queue";
    EXPECT_EQ(AskedIds(frames[0].Body()).size(), 20u);

    for (int32_t k = 0; k < 45; ++k) ItemControl::AddItem(2000 + k, SwordRid, 1, false);
    game.Server().SetReply(ItemControl::CM_ITEM_INFO, {Written(Reply({}))});
    // A reply that answers none of a batch ends that batch; the next one goes out.
    ItemControl::GetItemInfo();
    ASSERT_TRUE(testsupport::StepUntilLoopback(driver, [&] { return net->waitPool().empty(); }, game.Wait));
    frames = game.SentFrames(&error);
    std::vector<size_t> sizes;
    for (const auto& f : frames) sizes.push_back(AskedIds(f.Body()).size());
    EXPECT_EQ(sizes, (std::vector<size_t>{20, 20, 5})) << error;
    EXPECT_EQ(AskedIds(frames[1].Body()).front(), 2020);
    EXPECT_TRUE(ItemControl::getItemList.empty());
    EXPECT_EQ(Item(1044).strengthLv(), 1);
}

// A record for an item the bag lacks ends the reading (its tail cannot be told) after the records
// before it are applied; a reply that does not read changes no item and keeps the queue.
TEST_F(ItemDetailsTest, RepliesNamingAnUnknownItemOrThatDoNotRead) {
    std::vector<uint8_t> one = BodyBytes(Reply({SwordRecord()}));
    std::vector<uint8_t> overCount = one;
    overCount[0] = 3;
    std::vector<uint8_t> cut(one.begin(), one.end() - 1); // the star would read as 0 from the zero tail
    std::vector<uint8_t> pairs = one;
    pairs[1 + 10 + 5] = 60; // the pair count: five bytes each do not fit

    struct Case {
        const char* name;
        std::vector<uint8_t> body;
        bool swordFilled;
        bool helmetFilled;
        std::vector<int32_t> queued;
        const char* logged;
    };
    const Case cases[] = {
        {"an unknown item ends the reply",
         BodyBytes(Reply({SwordRecord(), {999, 1, SwordRid, ItemType::Equip, 1, {}, 0}, {Helmet, 1, HelmetRid, ItemType::Equip, 0, {}, 1}})),
         true, false, {Helmet, Rune}, "item details: item 999 is not in the bag; the rest of the reply is not read"},
        {"more records announced than the body holds", overCount, false, false, {Sword, Helmet, Rune},
         "item details refused, no item changed: count 3"},
        {"the last record cut short", cut, false, false, {Sword, Helmet, Rune},
         "item details refused, no item changed: the reply runs past the body"},
        {"more attribute pairs than the body holds", pairs, false, false, {Sword, Helmet, Rune},
         "item details refused, no item changed: count 60"},
    };
    for (const Case& c : cases) {
        player = NewPlayer();
        ItemControl::getItemList.clear();
        AddAll();
        engineLog.Clear();
        ItemControl::GetItemInfo(); // no connection: only the asked ids are kept
        Answer(FromBytes(c.body));
        EXPECT_EQ(Item(Sword).isCheck, c.swordFilled) << c.name;
        EXPECT_EQ(Item(Sword).strengthLv(), c.swordFilled ? 2 : 0) << c.name;
        EXPECT_EQ(Item(Helmet).isCheck, c.helmetFilled) << c.name;
        EXPECT_EQ(ItemControl::getItemList, c.queued) << c.name;
        EXPECT_TRUE(Logged(c.logged)) << c.name;
    }
}

// The queue outlives a login: ids of the replaced bag are not asked for (their records could not
// be read), and an item the new bag names again is asked for once.
TEST_F(ItemDetailsTest, AfterANewLoginOnlyTheNewBagsItemsAreAskedForOnce) {
    AddAll();
    player = NewPlayer();
    ItemControl::AddItem(Helmet, HelmetRid, 1, false);
    ItemControl::GetItemInfo();
    EXPECT_EQ(ItemControl::getItemList, (std::vector<int32_t>{Helmet}));
    EXPECT_TRUE(Logged("item details: item 501 is not in the bag; not asked for"));
}

// In the city an added pet fragment recounts the pet dot at once; at the world's entry the login
// road does that once every reply is in. The floating tip names the quality, the item and the
// count added, not the stack's new total.
TEST_F(ItemDetailsTest, AnItemAddedInTheCityRefreshesThePetDotAndRaisesItsTip) {
    constexpr int32_t PetPartRid = 200201;
    LoadTable(XmlType::itemTemplate, {{PotionRid, {{"type", "1"}, {"amount", "99"}, {"icon", "potion"}}},
                                      {PetPartRid, {{"type", "7"}, {"amount", "999"}, {"quality", "4"}, {"name_i18n", "-700"}}}});
    SetNamedLanguageTexts(FirstTextId, LastTextId, {{-20021, "{0}{1}[-] x{2}"}, {-700, "Wolf shard"}});
    GameUIMain* main = testsupport::MakeMainScreen(driver);
    ASSERT_NE(main, nullptr);
    eng::GameObject* dot = testsupport::MainScreenChild("RootBottomRight/Grid/peiyang/RootSecond1/Root/Grid/huanshou/Red");
    ASSERT_NE(dot, nullptr);
    auto pet = std::make_shared<PetData>(40001, 1, 1, QualityType::White);
    pet->partID = PetPartRid;
    pet->needPartNum = 5;
    player->petList.Set(40001, pet);
    struct Case {
        const char* what;
        bool emptyBag;
        GameState state;
        int32_t count;
        bool showHead;
        bool dot;
    };
    const Case cases[] = {
        {"entering the world: no recount", true, GameState::Load, 5, false, false},
        {"in the city, short of the need", true, GameState::Main, 4, true, false},
        {"in the city, stacked onto four to five", false, GameState::Main, 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.emptyBag) player->backItemList.clear();
        engineLog.Clear();
        GameData::gameState = c.state;
        ItemControl::AddItem(900, PetPartRid, c.count, c.showHead);
        EXPECT_EQ(dot->activeSelf(), c.dot);
        const std::vector<std::string> tips = Tips();
        ASSERT_EQ(tips.size(), c.showHead ? 1u : 0u);
        if (c.showHead) {
            EXPECT_EQ(tips[0], DevozazTools::GetQualityColor(QualityType::Purple) + Item(900).name + "[-] x" + std::to_string(c.count));
        }
        uiEvents.clear();
    }
    EXPECT_EQ(player->GetItemByRid(PetPartRid)->num, 5);
    GameData::gameState = static_cast<GameState>(0);
}

} // namespace
} // namespace Devozaz::test
