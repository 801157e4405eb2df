// The main screen's guild dot: each thing that asks the player into the guild lights it on its
// own (applications, the guild task to hand in, the day's prayer, the guild shop not seen today,
// a building the post may raise, the guild pet, the guild arena); with none of them it stays out.
#include "tests/campaign/PushFixture.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "src/app/DevozazTools.h"
#include "src/app/SaveManager.h"
#include "src/app/TimeManager.h"
#include "src/data/FeatureDataManagers.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/data/QuestionData.h"
#include "src/guild/GuildArenaPanel.h"
#include "src/guild/MeetManager.h"
#include "src/guild/MeetPet.h"
#include "src/guild/MeetPetTaskReward.h"
#include "src/guild/RootMeetMain.h"
#include "src/main/hud/GameUIMain.h"
#include "tests/support/MainScreen.h"

namespace Devozaz::test {
namespace {

constexpr int64_t Noon15th = 1797336000000; // 2026-12-15 12:00 UTC: the 15th on this device
constexpr int32_t Food = 300001;            // the guild pet's food

class GuildDotTest : public PushTest {
protected:
    void SetUp() override {
        PushTest::SetUp();
        eng::WallClock::SetMs(Noon15th);
        // Row 35: only bosses (post 4) raise buildings; three guild levels, a step costing 100
        // funds but 500 for the main building from level 2; pet 4 eats the food until fed with
        // 1000; three pet fights a day.
        LoadTable(XmlType::constantTemplate, {{35, {{"value", "6,4"}}}, {MeetPet::EveryDayRow, {{"value", "3"}}}});
        LoadTable(XmlType::guildTemplate,
                  {{1, {{"mainLevelUp", "100"}, {"shopLevelUp", "100"}, {"questLevelUp", "100"}}},
                   {2, {{"mainLevelUp", "500"}, {"shopLevelUp", "100"}, {"questLevelUp", "100"}}},
                   {3, {{"mainLevelUp", "0"}, {"shopLevelUp", "0"}, {"questLevelUp", "0"}}}});
        LoadTable(XmlType::guildBossTemplate, {{4, {{"maxFeedCount", "1000"}, {"needItemId", std::to_string(Food)}}}});
        main = testsupport::MakeMainScreen(driver);
        ASSERT_NE(main, nullptr);
        Quiet();
    }
    void TearDown() override {
        eng::WallClock::Reset();
        Quiet();
        PushTest::TearDown();
    }

public:
    // The cases' edits reach these. Nothing asks: the day's prayer made, the shop seen today, a member without the building
    // right, a fed pet that may not be fought, no arena contest.
    void Quiet() {
        player = NewPlayer();
        player->id = 7;
        MeetData& meet = *player->meetData;
        meet.meetId = 31;
        meet.isPray = true;
        meet.meetBuildLevel = meet.shopBuildLevel = meet.taskBuildLevel = 1;
        MeetPlayerItemData self;
        self.playerId = 7;
        self.postLevel = 1;
        meet.playerlist = std::vector<MeetPlayerItemData>{self};
        meet.petId = 4;
        meet.currentFeedValue = 1000;
        SaveManager::Save(RootMeetMain::ShopSeenKey(7), int32_t{15});
        DevozazTools::SetRes(ResType::MeetZiJin, 1000, true);
        MeetManager::RedPoint = false;
        meet.meetTaskVO = {};
        RootMeetMain::petRed = false;
        MeetPetTaskReward::killRed = MeetPetTaskReward::hitRed = false;
        GuildArenaPanel::nowState = 0;
        GuildWorldDataManager& arena = *UserDataManager::Instance().mGuildWorldDataManager;
        arena.tMatchStartTime = arena.tMatchEndTime = arena.tTroopStartTime = arena.tTroopEndTime = 0;
        arena.tBattleStartTime = arena.tBattleEndTime = 0;
    }
    MeetData& Meet() { return *player->meetData; }
    void Post(int32_t post) { (*Meet().playerlist)[0].postLevel = post; }
    void Levels(int32_t main, int32_t shop, int32_t task, int32_t funds) {
        Meet().meetBuildLevel = main;
        Meet().shopBuildLevel = shop;
        Meet().taskBuildLevel = task;
        DevozazTools::SetRes(ResType::MeetZiJin, funds, true);
    }
    void Give(int32_t rid, int32_t count) { player->AddBackItem(std::make_shared<ItemData>(900, rid, count)); }
    bool Dot() const { return main->redPoint_meet && main->redPoint_meet->activeSelf(); }

    GameUIMain* main = nullptr;
    std::shared_ptr<PlayerData> player;
};

TEST_F(GuildDotTest, EachReasonLightsTheGuildDotOnItsOwn) {
    using Edit = void (*)(GuildDotTest&);
    struct Case {
        const char* what;
        Edit edit;
        bool lit;
    };
    const Case cases[] = {
        {"nothing asks", [](GuildDotTest&) {}, false},
        {"an application waits", [](GuildDotTest&) { MeetManager::RedPoint = true; }, true},
        {"the taken task is finished",
         [](GuildDotTest& t) {
             t.player->meetData->meetTaskVO.currentQuestId = 502;
             auto q = std::make_shared<QuestionData>();
             q->id = 502;
             q->state = 1;
             t.player->questionList.Set(502, q);
         },
         true},
        {"the taken task is in progress",
         [](GuildDotTest& t) {
             t.player->meetData->meetTaskVO.currentQuestId = 502;
             auto q = std::make_shared<QuestionData>();
             q->id = 502;
             q->state = 0;
             t.player->questionList.Set(502, q);
         },
         false},
        {"not prayed today", [](GuildDotTest& t) { t.Meet().isPray = false; }, true},
        {"the shop seen on the 14th", [](GuildDotTest&) { SaveManager::Save(RootMeetMain::ShopSeenKey(7), int32_t{14}); }, true},
        {"a boss with the funds for the main building", [](GuildDotTest& t) { t.Post(4); }, true},
        {"a boss short of the main building's cost",
         [](GuildDotTest& t) {
             t.Post(4);
             DevozazTools::SetRes(ResType::MeetZiJin, 99, true);
         },
         false},
        {"a member without the right, with the funds", [](GuildDotTest& t) { t.Post(3); }, false},
        {"every building at the top level",
         [](GuildDotTest& t) {
             t.Post(4);
             t.Levels(3, 3, 3, 1000);
         },
         false},
        {"the shop level with a main building out of reach",
         [](GuildDotTest& t) {
             t.Post(4);
             t.Levels(2, 2, 2, 200);
         },
         false},
        {"the shop below a main building out of reach",
         [](GuildDotTest& t) {
             t.Post(4);
             t.Levels(2, 1, 2, 200);
         },
         true},
        {"the task hall below a main building at the top",
         [](GuildDotTest& t) {
             t.Post(4);
             t.Levels(3, 3, 2, 100);
         },
         true},
        {"the pet fed and a fight left",
         [](GuildDotTest& t) {
             t.Meet().isCanFight = true;
             t.Meet().myFightCount = 2;
         },
         true},
        {"the pet fed and the day's fights made",
         [](GuildDotTest& t) {
             t.Meet().isCanFight = true;
             t.Meet().myFightCount = 3;
         },
         false},
        {"the pet being fed and food in the bag",
         [](GuildDotTest& t) {
             t.Meet().currentFeedValue = 999;
             t.Give(Food, 1);
         },
         true},
        {"the pet being fed and no food", [](GuildDotTest& t) { t.Meet().currentFeedValue = 999; }, false},
        {"a pet kill reward to claim", [](GuildDotTest&) { MeetPetTaskReward::killRed = true; }, true},
        {"the sign-up running, not signed up",
         [](GuildDotTest&) {
             auto& a = *UserDataManager::Instance().mGuildWorldDataManager;
             a.tMatchStartTime = TimeManager::GetEpochSyn() - 60;
             a.tMatchEndTime = TimeManager::GetEpochSyn() + 60;
         },
         true},
        {"the sign-up running, signed up",
         [](GuildDotTest&) {
             auto& a = *UserDataManager::Instance().mGuildWorldDataManager;
             a.tMatchStartTime = TimeManager::GetEpochSyn() - 60;
             a.tMatchEndTime = TimeManager::GetEpochSyn() + 60;
             GuildArenaPanel::nowState = 1;
         },
         false},
        {"the battle running with the guild in it",
         [](GuildDotTest&) {
             auto& a = *UserDataManager::Instance().mGuildWorldDataManager;
             a.tBattleStartTime = TimeManager::GetEpochSyn() - 60;
             a.tBattleEndTime = TimeManager::GetEpochSyn() + 60;
             GuildArenaPanel::nowState = 3;
         },
         true},
        {"the battle over",
         [](GuildDotTest&) {
             auto& a = *UserDataManager::Instance().mGuildWorldDataManager;
             a.tBattleStartTime = TimeManager::GetEpochSyn() - 60;
             a.tBattleEndTime = TimeManager::GetEpochSyn();
             GuildArenaPanel::nowState = 3;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Quiet();
        main->redPoint_meet->SetActive(!c.lit);
        c.edit(*this);
        RootMeetMain::RefreshRed();
        EXPECT_EQ(RootMeetMain::MeetMainRedPoint(), c.lit);
        EXPECT_EQ(Dot(), c.lit) << "the main screen follows the hall's red points";
    }
}

// The pet info reply decides the pet's part of the dot: a fed pet that may be fought, with one of
// the day's three fights made, lights it; with all three made it goes out.
TEST_F(GuildDotTest, ThePetReplyDecidesThePetsPartOfTheDot) {
    auto reply = [](uint8_t fights) {
        Body b(MeetPet::SM_REC_24020_PROTOCOL);
        // Pet 4 fed (1000), one feed today, the fights made, may be fought: the end, the health,
        // the two best damages, no damage entries; no feeders; the guild's damage.
        b.Byte(4).Int(1000).Byte(1).Byte(fights).Byte(1).Long(1767000000000).Int(500).Int(10).Int(5).Byte(0);
        return std::move(b.Byte(0).Int(40));
    };
    for (auto [fights, lit] : {std::pair{uint8_t{1}, true}, std::pair{uint8_t{3}, false}}) {
        SCOPED_TRACE(fights);
        net->AddEvent(MeetPet::SM_REC_24020_PROTOCOL, eng::Handler(&MeetPet::Net24020_CallBack));
        Deliver(MeetPet::SM_REC_24020_PROTOCOL, reply(fights));
        EXPECT_EQ(Meet().myFightCount, fights);
        EXPECT_EQ(RootMeetMain::petRed, lit);
        EXPECT_EQ(Dot(), lit);
    }
}

} // namespace
} // namespace Devozaz::test
