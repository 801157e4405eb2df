// The item result 21003 that about thirty requests are answered with: each kind as it reaches the
// bag, the heroes, the award display and the quests, the pending use of an item it consumes, and
// results that do not read.
#include "tests/campaign/WireFixture.h"

#include "src/app/SaveManager.h"
#include "src/data/HeroData.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/data/RewardData.h"
#include "src/items/ItemControl.h"
#include "src/main/rewards/MessageJumpPanel.h"
#include "tests/support/MainScreen.h"

namespace Devozaz::test {
namespace {

constexpr int32_t Potion = 501, Sword = 502, Map = 503, Exchange = 504, Ore = 505, Wood = 506; // instance ids
constexpr int32_t PotionRid = 200001, SwordRid = 100001, MapRid = 222025, ExchangeRid = 200007, OreRid = 200003,
                  WoodRid = 200004;
constexpr int32_t Guard = 1001;

using Q = QuestionFinishType;

// The calls a result made to its callback: the length of each argument list, and the first.
std::vector<size_t> calls;
eng::Objs firstCall;
void Record(const eng::Objs& objs) {
    if (calls.empty()) firstCall = objs;
    calls.push_back(objs.size());
}

// A drop block of one item (instance id, template id, count) and nothing else.
void DropOfOne(Body& b, int32_t id, int32_t rid, int16_t count) { b.Byte(0).Byte(1).Int(id).Int(rid).Short(count).Byte(0); }

class ItemResultTest : public WireTest {
protected:
    void SetUp() override {
        WireTest::SetUp();
        LoadTable(XmlType::itemTemplate, {{PotionRid, {{"type", "2"}, {"amount", "99"}}},
                                          {MapRid, {{"type", "2"}, {"amount", "99"}, {"item_iEffect", "12"}}},
                                          {ExchangeRid, {{"type", "2"}, {"amount", "99"}, {"item_iEffect", "14"},
                                                         {"effectArg", "2,200003,2,200004,1"}}},
                                          {OreRid, {{"type", "4"}, {"amount", "99"}}},
                                          {WoodRid, {{"type", "4"}, {"amount", "99"}}}});
        LoadTable(XmlType::equipmentBaseTemplate, {{SwordRid, {{"equip_eType", "1"}}}});
        LoadTable(XmlType::heroBaseTemplate, {{Guard, {{"quality", "3"}}}});
        ::testsupport::MakeMainScreen(driver);
        ::testsupport::MakeAwardPopup(driver);
        Fresh();
        WatchQuests();
    }
    // A player with a guard he does not own and a bag of 7 potions, a sword, a map, 5 exchange
    // tickets, 20 ore and 20 wood.
    void Fresh() {
        player = NewPlayer();
        player->heroList.Set(Guard, std::make_shared<HeroData>(Guard, 1, 1, 0, 0));
        for (auto [id, rid, num] : {std::tuple{Potion, PotionRid, 7}, std::tuple{Sword, SwordRid, 1}, std::tuple{Map, MapRid, 2},
                                    std::tuple{Exchange, ExchangeRid, 5}, std::tuple{Ore, OreRid, 20},
                                    std::tuple{Wood, WoodRid, 20}}) {
            player->AddBackItem(std::make_shared<ItemData>(id, rid, num));
            player->AddBag(id);
        }
        MessageJumpPanel::awardList.clear();
        MessageJumpPanel::isAdd.clear();
        calls.clear();
        firstCall.clear();
        ClearQuests();
    }
    int32_t Count(int32_t id) const {
        std::shared_ptr<ItemData> item = player->GetItemByFid(id);
        return item ? item->num : 0;
    }
    std::vector<int32_t> Reported() const {
        std::vector<int32_t> out;
        for (int32_t q : Quests())
            if (q != static_cast<int32_t>(Q::ItemEffectUse)) out.push_back(q);
        return out;
    }
    // Each queued award's items as (template id, count), and its store flag.
    std::vector<std::pair<std::vector<std::pair<int32_t, int32_t>>, bool>> Awards() const {
        std::vector<std::pair<std::vector<std::pair<int32_t, int32_t>>, bool>> out;
        for (size_t k = 0; k < MessageJumpPanel::awardList.size(); ++k) {
            std::vector<std::pair<int32_t, int32_t>> items;
            for (const auto& item : MessageJumpPanel::awardList[k]->resultItem) items.emplace_back(item->rid, item->num);
            out.emplace_back(items, MessageJumpPanel::isAdd[k]);
        }
        return out;
    }
    void CloseAward() {
        driver.Advance(0.6f);
        MessageJumpPanel::CloseAward();
        driver.Advance(1.0f);
    }

    std::shared_ptr<PlayerData> player;
};

// Each kind read through NetGetItem as a feature hands it over: what reached the bag and the
// heroes at once, what waits on the award display, the quests reported, the bytes left unread
// behind the result and the callback's calls.
TEST_F(ItemResultTest, EachKindAppliesWhatItCarries) {
    using Awarded = std::vector<std::pair<std::vector<std::pair<int32_t, int32_t>>, bool>>;
    struct Case {
        const char* what;
        std::function<void(Body&)> write;
        int32_t potions; // the potion stack after the result
        bool guardOwned;
        Awarded awards;
        std::vector<int32_t> quests;
        int32_t leftBytes; // of the body, unread
        std::vector<size_t> calls;
        const char* logged = nullptr;
    };
    const auto q = [](Q t) { return static_cast<int32_t>(t); };
    const Case cases[] = {
        {"kind 1: three blocks, three awards to store, the bag unchanged",
         [](Body& b) {
             b.Byte(1).Byte(3);
             DropOfOne(b, 601, PotionRid, 1);
             DropOfOne(b, 602, PotionRid, 2);
             DropOfOne(b, 603, OreRid, 3);
         },
         7, false, {{{{PotionRid, 1}}, true}, {{{PotionRid, 2}}, true}, {{{OreRid, 3}}, true}}, {}, 0, {0}},
        {"kind 0 reads as 1", [](Body& b) { DropOfOne(b.Byte(0).Byte(1), 601, OreRid, 4); }, 7, false,
         {{{{OreRid, 4}}, true}}, {}, 0, {0}},
        {"kind 5 reads as 1", [](Body& b) { DropOfOne(b.Byte(5).Byte(1), 601, OreRid, 4); }, 7, false,
         {{{{OreRid, 4}}, true}}, {}, 0, {0}},
        {"kind 2, an item the bag holds: its stack is set, not added to",
         [](Body& b) { b.Byte(2).Int(0).Byte(1).Int(Potion).Int(PotionRid).Short(3); }, 3, false, {}, {q(Q::GetItemMore)}, 0,
         {0}},
        {"kind 2, a hero", [](Body& b) { b.Byte(2).Int(Guard).Byte(0); }, 7, true, {},
         {q(Q::HeroNum), q(Q::GetHero), q(Q::GetHeroMore)}, 0, {0}},
        {"kind 2, a hero not in the list: skipped", [](Body& b) { b.Byte(2).Int(4242).Byte(0); }, 7, false, {}, {}, 0, {0},
         "item result: hero 4242 is not in the hero list; skipped"},
        {"kind 3: in the bag at once, shown in an award that does not store it",
         [](Body& b) { b.Byte(3).Int(Potion).Int(PotionRid).Short(9); }, 9, false, {{{{PotionRid, 9}}, false}},
         {q(Q::GetItemMore)}, 0, {0}},
        {"kind 4 reads exactly eight bytes", [](Body& b) { b.Byte(4).Int(1).Int(2).Short(77); }, 7, false, {},
         {q(Q::HeroQualityNumLv)}, 2, {0}},
        {"kind 6, a dig that found nothing", [](Body& b) { b.Byte(6).Byte(0).Short(77); }, 7, false, {}, {}, 2, {2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        Body body(ItemControl::SM_ITEM_MESSAGE);
        c.write(body);
        std::shared_ptr<ReceiveParse> rp = body.Parse();
        ItemControl::NetGetItem(*rp, eng::Handler(&Record));
        EXPECT_EQ(Count(Potion), c.potions);
        EXPECT_EQ(player->GetHero(Guard)->have, c.guardOwned);
        EXPECT_EQ(Awards(), c.awards);
        EXPECT_EQ(Reported(), c.quests);
        EXPECT_EQ(rp->BodyRemaining(), c.leftBytes);
        EXPECT_EQ(calls, c.calls);
        if (c.logged) {
            EXPECT_TRUE(Logged(c.logged));
        }
    }
}

// Kind 2 adds an item the bag lacks with the count sent; kind 3's award, closed, adds nothing a
// second time; of kind 1's awards each stores its own block as it closes.
TEST_F(ItemResultTest, WhatIsInTheBagAtOnceAndWhatWaitsForTheAward) {
    Body one(ItemControl::SM_ITEM_MESSAGE);
    one.Byte(2).Int(0).Byte(1).Int(701).Int(OreRid).Short(4);
    ItemControl::NetGetItem(*one.Parse(), {});
    EXPECT_EQ(Count(Ore), 24) << "stacked onto the ore the bag holds";

    Body shown(ItemControl::SM_ITEM_MESSAGE);
    shown.Byte(3).Int(Potion).Int(PotionRid).Short(9);
    ItemControl::NetGetItem(*shown.Parse(), {});
    ASSERT_TRUE(MessageJumpPanel::instance()->AwardOpen());
    CloseAward();
    EXPECT_EQ(Count(Potion), 9) << "the award of kind 3 is not stored again";

    Body drops(ItemControl::SM_ITEM_MESSAGE);
    drops.Byte(1).Byte(3);
    for (int16_t k = 1; k <= 3; ++k) DropOfOne(drops, 600 + k, WoodRid, k);
    ItemControl::NetGetItem(*drops.Parse(), {});
    EXPECT_EQ(Count(Wood), 20);
    for (int32_t stored : {21, 23, 26}) {
        CloseAward();
        EXPECT_EQ(Count(Wood), stored);
    }
    EXPECT_FALSE(MessageJumpPanel::instance()->AwardOpen());
}

// A dig's treasure: the drop block, the boss and, only for a boss, its template; the map's dig
// point is forgotten when the result answers the map's use.
TEST_F(ItemResultTest, ADigsTreasureReadsTheBossTemplateOnlyForABoss) {
    struct Case {
        int32_t boss;
        int32_t bossTemplate; // after the result
        int32_t leftBytes;
    };
    for (const Case c : {Case{0, 9, 4}, Case{5, 33, 0}}) {
        SCOPED_TRACE(c.boss);
        Fresh();
        player->findBoxBossTempID = 9;
        SaveManager::Save("MapPoint222025", int32_t{3});
        std::vector<uint8_t> b = {6, 1, 1, 1};
        sandbox::FrameBytes::Int(b, 500);
        b.push_back(0);
        b.push_back(0);
        sandbox::FrameBytes::Int(b, c.boss);
        sandbox::FrameBytes::Int(b, 33); // the boss's template, or a stray field
        Answer(ItemControl::CM_USE_ITEM, {{ItemControl::SM_ITEM_MESSAGE, b}});
        ItemControl::UseItem(Map, 0, 1, eng::Handler(&Record));
        Receive();
        EXPECT_EQ(player->findBoxBossID, c.boss);
        EXPECT_EQ(player->findBoxBossTempID, c.bossTemplate);
        EXPECT_EQ(SaveManager::LoadInt("MapPoint222025"), 0);
        EXPECT_EQ(Count(Map), 1);
        EXPECT_EQ(calls, (std::vector<size_t>{2, 0}));
        ASSERT_EQ(firstCall.size(), 2u);
        EXPECT_EQ(std::any_cast<int32_t>(firstCall[0]), 6);
        EXPECT_EQ(std::any_cast<int32_t>(firstCall[1]), 1);
    }
    // A dig's result no use awaits names no map: no dig point is touched.
    Fresh();
    SaveManager::Save("MapPoint222025", int32_t{3});
    Body dig(ItemControl::SM_ITEM_MESSAGE);
    dig.Byte(6).Byte(0);
    ItemControl::NetGetItem(*dig.Parse(), eng::Handler(&Record));
    EXPECT_EQ(SaveManager::LoadInt("MapPoint222025"), 3);
    EXPECT_EQ(SaveManager::LoadInt("MapPoint0"), 0);
    EXPECT_TRUE(Logged("treasure map result without a map in use"));
    EXPECT_EQ(calls, (std::vector<size_t>{2, 0}));
}

// The use's own result consumes the item: an item's effects count by the number used (each
// material of an exchange taken three times), equipment is only lowered; a refused use, or another
// feature's result while the use is out, takes nothing.
TEST_F(ItemResultTest, TheUsesOwnResultConsumesTheItem) {
    const ::testsupport::LoopbackGame::Frame none{ItemControl::SM_ITEM_MESSAGE, {1, 0}};
    Answer(ItemControl::CM_USE_ITEM, {none});
    ItemControl::UseItem(Exchange, 0, 3, eng::Handler(&Record));
    Receive();
    EXPECT_EQ(Hex(Sent().at(0)), "000001f8000000000003");
    EXPECT_EQ(Count(Exchange), 2);
    EXPECT_EQ(Count(Ore), 14);
    EXPECT_EQ(Count(Wood), 17);
    EXPECT_EQ(CountQuest(Q::ItemEffectUse), 1u);
    EXPECT_EQ(ItemControl::chooseItem, nullptr);
    EXPECT_EQ(ItemControl::useCount, 0);
    EXPECT_EQ(calls, std::vector<size_t>{0});

    ClearQuests();
    Answer(ItemControl::CM_USE_ITEM, {none});
    ItemControl::UseItem(Sword, 0, 1, {});
    Receive();
    EXPECT_EQ(player->GetItemByFid(Sword), nullptr) << "the last piece leaves the bag";
    EXPECT_EQ(CountQuest(Q::ItemEffectUse), 0u) << "equipment has no use effects";
    EXPECT_EQ(Count(Ore), 14);

    // Refused: nothing is consumed, and no use is pending any more.
    Answer(ItemControl::CM_USE_ITEM, {Refusal(ItemControl::SM_ITEM_MESSAGE)});
    ItemControl::UseItem(Potion, 0, 2, eng::Handler(&Record));
    EXPECT_EQ(ItemControl::chooseItem, player->GetItemByFid(Potion));
    Receive();
    EXPECT_EQ(ItemControl::chooseItem, nullptr);
    EXPECT_EQ(ItemControl::useCount, 0);
    EXPECT_EQ(calls, std::vector<size_t>{0}) << "a refused use calls nothing back";
    Body other(ItemControl::SM_ITEM_MESSAGE);
    other.Byte(1).Byte(0);
    ItemControl::NetGetItem(*other.Parse(), {});
    EXPECT_EQ(Count(Potion), 7);

    // Another feature's result while a use is out leaves the item to the use's own result.
    Answer(ItemControl::CM_USE_ITEM, {});
    ItemControl::UseItem(Potion, 0, 2, {});
    ItemControl::NetGetItem(*other.Parse(), {});
    EXPECT_EQ(Count(Potion), 7);
    EXPECT_EQ(ItemControl::chooseItem, player->GetItemByFid(Potion));
    EXPECT_EQ(ItemControl::useCount, 2);
}

// A count the body cannot hold ends the reading there: nothing applied, nothing called.
TEST_F(ItemResultTest, ACountTheBodyCannotHoldAppliesNothing) {
    Body drops(ItemControl::SM_ITEM_MESSAGE);
    drops.Byte(1).Byte(5);
    DropOfOne(drops, 601, PotionRid, 1);
    ItemControl::NetGetItem(*drops.Parse(), eng::Handler(&Record));
    EXPECT_TRUE(Awards().empty());
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(Logged("item result of kind 1 does not read: count 5"));
}

} // namespace
} // namespace Devozaz::test
