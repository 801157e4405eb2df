// The daily trials as a player meets them: a kind's pages of difficulty cells, the refusals of a
// run, the bytes of a run and what each reply spends, the auto-run chain, the booking of a won
// trial with its best level, and the purchase of a new set of entries.
#include "tests/campaign/CampaignWindowFixture.h"

#include "src/app/DevozazTools.h"
#include "src/app/GameData.h"
#include "src/arena/DailyPanel.h"
#include "src/battle/BattleData.h"
#include "src/battle/BattleManager.h"
#include "src/battle_view/GameUIFightChange.h"
#include "src/campaign/DailyTrialPanel.h"
#include "src/data/PlayerDataManager.h"
#include "src/data/UserDataManager.h"
#include "src/main/stamina/GameUIPhysical.h"
#include "src/net/NetData.h"

namespace Devozaz::test {
namespace {

using namespace std::chrono_literals;

// Runs the daily trial window against the loopback server, from the drawing of its cells to the
// booking of a win and the sale of entries. SetUp loads two kinds, nine and two difficulties long,
// and a level 12 player, then builds the windows last because they read both. A test changes the
// player's counters or stamina, has the panel refresh where it holds a value worked out earlier,
// and calls the panel as a button would. Replies are set before the call that sends the request,
// Pump lets them arrive, and Sent then gives the frames to compare.
class DailyTrialTest : public CampaignWindowTest {
protected:
    void SetUp() override {
        CampaignWindowTest::SetUp();
        // Just these two ids get a readable text; the assertions see other ids as L and the
        // number, such as L-40124 or L-10010.
        SetNamedLanguageTexts(FirstTextId, LastTextId, {{-44010, "Void Trial"}, {-40673, "Lv {0}"}});
        // The count column is the day's allowance. Entries left are this count minus dailyCount,
        // so kind 1 with 2 used leaves 3.
        LoadTable(XmlType::duplicateTypeTemplate, {{1, {{"name_i18n", "-44010"}, {"count", "5"}}},
                                                   {2, {{"name_i18n", "-44010"}, {"count", "3"}}}});
        // Columns joined by @ hold one value per difficulty, so kind 1 has nine and spills one
        // cell onto a second page. In consume the first number is the stamina price: both "6@0"
        // and "6" cost 6.
        LoadTable(XmlType::baseEventDuplicateTemplate,
                  {{1, {{"consume", "6@0"}, {"limit", "1@5@10@15@20@25@30@35@40"}, {"level", "1@2@3@4@5@6@7@8@9"},
                        {"headImg", "a@b@c@d@e@f@g@h@i"}, {"quality", "1@1@2@2@3@3@4@4@5"}}},
                   {2, {{"consume", "6"}, {"limit", "1@10"}, {"level", "1@2"}, {"headImg", "a@b"}, {"quality", "1@2"}}}});
        // everydayCount caps how often new entries can be bought in a day: once at VIP 0, three
        // times at VIP 1. Constant 90 lists the price of each purchase in turn, 10 and then 20.
        LoadTable(XmlType::vipTemplate, {{0, {{"everydayCount", "1"}}}, {1, {{"everydayCount", "3"}}}});
        LoadTable(XmlType::constantTemplate, {{90, {{"value", "10,20"}}}});
        player = NewPlayer();
        // Level 12 falls between the limits 10 and 15, so difficulties 0 to 2 are open and 3
        // onwards are locked.
        player->level = 12;
        player->physicalFull = 120;
        player->physicalMax = 999;
        player->unitNormal = {101, 0, 102, 0, 0, 0};
        player->unitPetNormal = 7;
        DevozazTools::SetRes(ResType::Physical, 60, false);
        // Starts every test without a stored best level, so a sweep or a save depends on what the
        // test itself sets.
        UserDataManager::Instance().mPlayerDataManager->clientSaveInfo = {};
        OpenWindows(DailyTrialPanel::TemplateName);
    }
    DailyTrialPanel& Trial() { return *DailyTrialPanel::instance(); }
    // The cell keeps its number across pages: difficulty 8 is Grid/1/Grid/8, not cell 0 of page 1.
    // Callers pass the page as i / 8.
    static std::string Cell(int page, int i) {
        return "DailyTrialPanel/Scroll/Grid/" + std::to_string(page) + "/Grid/" + std::to_string(i);
    }
    // The reply to a run: one resource, gold with a four-byte amount, and two zero bytes that
    // close the reward.
    static Body Drop(int gold) {
        Body b(DailyTrialPanel::SM_CHAPTER_REWARD);
        b.Byte(1).Byte(static_cast<uint8_t>(ResType::Gold)).Int(gold).Byte(0).Byte(0);
        return b;
    }
};

TEST_F(DailyTrialTest, AKindShowsItsDifficultiesInPagesOfEightWithLocksSweepsAndOneHighlight) {
    player->dailyCount[1] = 5;
    // The stored best level is the highest cleared difficulty plus one, so 4 means that 0 to 3
    // have been won.
    UserDataManager::Instance().mPlayerDataManager->clientSaveInfo[DailyTrialPanel::FIRST_TYPE_1] = 4;
    DailyTrialPanel::ButtonOpen(1);
    EXPECT_TRUE(DailyTrialPanel::IsShow());
    EXPECT_EQ(Text("DailyTrialPanel/Title"), "Void Trial");
    EXPECT_EQ(Text("DailyTrialPanel/Num"), "[FF0000]0") << "5 of 5 used";
    EXPECT_EQ(Text("DailyTrialPanel/Pay"), "6");
    EXPECT_EQ(Text("DailyTrialPanel/Msg"), "L-40124");
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(On(Cell(0, i))) << i;
    EXPECT_TRUE(On(Cell(1, 8)));
    for (int i = 9; i < 16; ++i) EXPECT_FALSE(On(Cell(1, i))) << "beyond the last difficulty " << i;
    EXPECT_TRUE(On("DailyTrialPanel/ButtonRight")) << "two pages, not scrolled to the end";
    EXPECT_FALSE(On("DailyTrialPanel/ButtonLeft"));
    struct Expect {
        int cell;
        const char* lv;
        bool mask, sweep, effect;
    };
    // Level 12: limits 1, 5 and 10 are met; the best cleared level 4 sweeps difficulties 0 to 3,
    // but never one whose level limit is above the player's.
    const Expect cells[] = {{0, "[00FF00]Lv 1", false, true, false},  {2, "[00FF00]Lv 10", false, true, true},
                            {3, "[FF0000]Lv 15", true, false, false}, {8, "[FF0000]Lv 40", true, false, true}};
    for (const Expect& e : cells) {
        // Integer division picks the page: cell 8 gives page 1, cells 0 to 7 give page 0.
        const std::string c = Cell(e.cell / 8, e.cell);
        EXPECT_EQ(Text(c + "/lv"), e.lv) << e.cell;
        EXPECT_EQ(On(c + "/MaskSpr"), e.mask) << e.cell;
        EXPECT_EQ(On(c + "/saodan"), e.sweep) << e.cell;
        EXPECT_EQ(On(c + "/effect"), e.effect) << e.cell;
    }
    // The colour tag is eight characters long, so the comparison leaves the label's wording out.
    EXPECT_EQ(Text(Cell(0, 0) + "/saodan/Label").substr(0, 8), "[808080]") << "no entries left: grey";
    // A kind with fewer difficulties hides the surplus page and cells.
    DailyTrialPanel::ButtonOpen(2);
    EXPECT_EQ(Text("DailyTrialPanel/Num"), "[00FF00]3") << "an absent count reads as 0";
    EXPECT_TRUE(On(Cell(0, 1)));
    EXPECT_FALSE(On(Cell(0, 2)));
    EXPECT_FALSE(On("DailyTrialPanel/Scroll/Grid/1"));
    EXPECT_FALSE(On("DailyTrialPanel/ButtonRight"));
    EXPECT_EQ(Text("DailyTrialPanel/Msg"), "L-40125");
}

TEST_F(DailyTrialTest, ARunIsRefusedForLevelEntriesOrStaminaAndSendsItsLineUpOtherwise) {
    DailyTrialPanel::ButtonOpen(1);
    // A value no page uses in this test, so the later 1 can come only from the refusal for
    // stamina.
    GameUIPhysical::lastOpened = -1;
    // Difficulty 3 needs level 15 and the player has 12, which gives the first tip, L-10010.
    Trial().Play("3");
    player->dailyCount[1] = 5;
    // The panel keeps the entries left in its own haveCount, so a counter changed behind its back
    // needs a Refresh before Play can see it.
    Trial().Refresh();
    Trial().Play("0");
    EXPECT_EQ(GameUIPhysical::lastOpened, -1) << "only short stamina opens the stamina window";
    player->dailyCount[1] = 0;
    Trial().Refresh();
    // One point short of the price of 6, with level and entries in order, so stamina is the sole
    // reason left to refuse.
    DevozazTools::SetRes(ResType::Physical, 5, false);
    Trial().Play("0");
    EXPECT_EQ(Tips(), (std::vector<std::string>{"L-10010", "L-10138", "L-10011"}));
    EXPECT_EQ(GameUIPhysical::lastOpened, 1) << "the stamina window on its stamina page";
    EXPECT_TRUE(Sent().empty());
    // The name is counted under both record kinds, and the sum must be 1 although Play was called
    // three times.
    EXPECT_EQ(eng::Analytics::Count(eng::AnalyticsRecord::Kind::CustomEvent, "nullmagicDuplicate") +
                  eng::Analytics::Count(eng::AnalyticsRecord::Kind::Event, "nullmagicDuplicate"),
              1u)
        << "once a day";

    DevozazTools::SetRes(ResType::Physical, 60, false);
    WatchQuests();
    Answer(DailyTrialPanel::CM_CHAPTER_REWARD, {Drop(40)});
    std::vector<int32_t> chosen = {101, 102, 0, 0, 0, 0};
    // The callback is called without a Play before it, so the difficulty is set by hand.
    Trial().nowLevel = 2;
    Trial().FightChange_CallBack(chosen, {});
    Pump();
    auto frames = Sent();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].id, DailyTrialPanel::CM_CHAPTER_REWARD);
    // Thirty bytes: the kind, the difficulty counted from one (2 goes out as 3), six hero ids of
    // four bytes each, high byte first, and the pet 7 as the last integer. Empty slots are sent as
    // zeros.
    EXPECT_EQ(frames[0].Body(), Bytes({1, 3, 0, 0, 0, 101, 0, 0, 0, 102, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7}));
    EXPECT_EQ(player->unitNormal, chosen);
    // Starting a run takes 1 of the 6 points, 60 to 59; the other 5 are taken when the trial is
    // won.
    EXPECT_EQ(DevozazTools::GetRes(ResType::Physical), 59) << "one point on the reply";
    EXPECT_EQ(CountQuest(QuestionFinishType::EveryDuplicate), 1u);
    ASSERT_TRUE(BattleManager::battleData);
    EXPECT_EQ(BattleManager::battleData->battleType, BattleType::Trial);
    EXPECT_EQ(BattleManager::battleData->levelID, 1);
    EXPECT_EQ(BattleManager::battleData->difficulty, 2);
    // lastLv holds the kind of the last trial, not a difficulty; a continue compares it with the
    // kind being played.
    EXPECT_EQ(Trial().lastLv, 1);
    EXPECT_EQ(eng::Analytics::Count(eng::AnalyticsRecord::Kind::LevelBegin, "Trial_1_2"), 1u);
}

// A run's first reply starts a new battle unless the battle scene holds a trial of the same kind:
// then the result screen's continue restarts that battle in place and closes the windows over it.
TEST_F(DailyTrialTest, AContinueInTheBattleSceneRestartsATrialOfTheSameKindInPlace) {
    struct Case {
        const char* what;
        GameState state;
        int lastKind;
        bool again;
    };
    // The last row alone meets both conditions, the battle scene and a last trial of kind 1; the
    // others miss one or both.
    const Case cases[] = {
        {"from the city", GameState::Main, -1, false},
        {"from the city after a trial", GameState::Main, 1, false},
        {"in the battle scene after another kind", GameState::Battle, 2, false},
        {"in the battle scene after this kind", GameState::Battle, 1, true},
    };
    RegisterFightChangeTemplate();
    // OpenWindows does not build the formation window. Adding it to the list lets TearDown destroy
    // it with the rest.
    windows.push_back(eng::Templates::Instantiate(GameUIFightChange::TemplateName));
    driver.Step();
    Answer(DailyTrialPanel::CM_CHAPTER_REWARD, {Drop(40)});
    std::vector<int32_t> chosen = {101, 102, 0, 0, 0, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DailyTrialPanel::ButtonOpen(1);
        // Set after the window opens and before the continue, to pose as the kind of the trial
        // that just ended.
        Trial().lastLv = c.lastKind;
        Trial().nowLevel = 1;
        GameData::gameState = c.state;
        // Without the reset, the check for battle data below could be met by the previous round's
        // battle.
        BattleManager::battleData.reset();
        DailyTrialPanel::PlayContinue();
        ASSERT_TRUE(GameUIFightChange::IsShow()) << "the continue goes through the formation window";
        EXPECT_EQ(GameUIFightChange::type, static_cast<int32_t>(BattleType::Trial));
        Trial().FightChange_CallBack(chosen, {});
        Pump();
        auto frames = Sent();
        ASSERT_FALSE(frames.empty());
        EXPECT_EQ(frames[0].id, DailyTrialPanel::CM_CHAPTER_REWARD);
        // Held in a variable so that both iterators below come from the same vector; the size
        // check before them keeps begin() + 2 in range.
        const std::vector<uint8_t> body = frames[0].Body();
        ASSERT_GE(body.size(), 2u);
        EXPECT_EQ(std::vector<uint8_t>(body.begin(), body.begin() + 2), Bytes({1, 2})) << "kind 1, the same difficulty";
        ASSERT_TRUE(BattleManager::battleData);
        EXPECT_EQ(BattleManager::battleData->battleType, BattleType::Trial);
        EXPECT_EQ(BattleManager::battleData->difficulty, 1);
        EXPECT_EQ(BattleManager::battleData->again, c.again);
        EXPECT_FALSE(DailyTrialPanel::IsShow());
        EXPECT_FALSE(GameUIFightChange::IsShow());
        EXPECT_EQ(Trial().lastLv, c.again ? c.lastKind : 1);
    }
    // Both are static and outlive the fixture, so the next test must find the city and no battle.
    GameData::gameState = GameState::Main;
    BattleManager::battleData.reset();
}

// Every attempt of a kind reports that kind's event, once a day.
TEST_F(DailyTrialTest, EachKindReportsItsOwnDailyEventOnItsAttempts) {
    // A limit of 99 refuses every Play at level 12, which shows that the event is reported for the
    // attempt and not for a run.
    LoadTable(XmlType::baseEventDuplicateTemplate, {{1, {{"consume", "6"}, {"limit", "99"}}},
                                                    {2, {{"consume", "6"}, {"limit", "99"}}},
                                                    {3, {{"consume", "6"}, {"limit", "99"}}}});
    const std::pair<int, const char*> kinds[] = {{1, "nullmagicDuplicate"}, {2, "physicsDuplicate"}, {3, "petDuplicate"}};
    auto count = [](const char* name) {
        return eng::Analytics::Count(eng::AnalyticsRecord::Kind::CustomEvent, name) +
               eng::Analytics::Count(eng::AnalyticsRecord::Kind::Event, name);
    };
    for (auto [kind, event] : kinds) {
        DailyTrialPanel::ButtonOpen(kind);
        Trial().Play("0");
        Trial().Play("0");
        // The kinds are opened in rising order, so after kind 2 the events of kinds 1 and 2 stand
        // at one, despite two attempts each, and that of kind 3 still at zero.
        for (auto [other, name] : kinds) EXPECT_EQ(count(name), other <= kind ? 1u : 0u) << kind << " " << name;
    }
    EXPECT_TRUE(Sent().empty()) << "every attempt was refused for its level";
}

// The day's counters, asked for at login, replace what the player held: a trial opened after them
// shows the entries its kind has left; a reply cut short leaves the counters as they were.
TEST_F(DailyTrialTest, TheDaysCountersSetTheEntriesLeftAndAShortReplyChangesNothing) {
    player->dailyCount[3] = 9; // yesterday's, not in the reply
    Body counters(22010);
    // A count of two, then three bytes for each counter: kind, entries used, purchases made. This
    // reads as kind 1 with 2 and 1, and kind 2 with 3 and 0.
    counters.Byte(2).Byte(1).Byte(2).Byte(1).Byte(2).Byte(3).Byte(0);
    Answer(12010, {std::move(counters)});
    DailyPanel::GetInfo();
    Pump();
    EXPECT_EQ(SentIds(), (std::vector<int16_t>{12010}));
    EXPECT_EQ(player->dailyCount.size(), 2u);
    EXPECT_EQ(player->dailyCount[1], 2);
    EXPECT_EQ(player->dailyResetCount[1], 1);
    EXPECT_EQ(player->dailyCount[2], 3);
    EXPECT_EQ(player->dailyResetCount[2], 0);
    EXPECT_FALSE(player->dailyCount.Contains(3));
    DailyTrialPanel::ButtonOpen(1);
    EXPECT_EQ(Trial().haveCount, 3);
    EXPECT_EQ(Text("DailyTrialPanel/Num"), "[00FF00]3");

    Body cut(22010);
    cut.Byte(2).Byte(1).Byte(4).Byte(0); // two counters announced, one and a bit given
    Answer(12010, {std::move(cut)});
    DailyPanel::GetInfo();
    Pump();
    // The shortened reply carried 4 for kind 1. Finding 2 here shows that no counter is stored
    // unless the whole reply can be read.
    EXPECT_EQ(player->dailyCount[1], 2);
    EXPECT_EQ(player->dailyCount[2], 3);
}

TEST_F(DailyTrialTest, AnAutoRunPlaysWhileEntriesAndStaminaLastThenShowsItsSteps) {
    DailyTrialPanel::ButtonOpen(1);
    player->dailyCount[1] = 2; // three entries left
    DevozazTools::SetRes(ResType::Physical, 12, false); // two runs of 6
    Trial().Refresh();
    Answer(DailyTrialPanel::CM_CHAPTER_REWARD, {Drop(10)});
    Answer(DailyTrialPanel::CM_FIGHT_RESULT, {Body(NetData::SM_RIGHT)});
    Trial().ClickAutoFight("0");
    Pump();
    // Each run is a pair, the run request and then its result, and the next pair starts after the
    // previous one is answered. Both answers stay set, so they serve both rounds.
    EXPECT_EQ(SentIds(), (std::vector<int16_t>{12011, 12003, 12011, 12003}));
    EXPECT_FALSE(Trial().isAuto);
    // Both parts of the price are charged in an auto-run, 2 times 6 out of 12. Stamina ends the
    // chain here, as one entry is still left.
    EXPECT_EQ(DevozazTools::GetRes(ResType::Physical), 0);
    EXPECT_EQ(player->dailyCount[1], 4);
    EXPECT_EQ(Trial().haveCount, 1);
    ASSERT_TRUE(GameUIQuickFight::IsShow());
    EXPECT_EQ(GameUIQuickFight::instance()->rewards.size(), 2u);
    EXPECT_EQ(eng::Analytics::Count(eng::AnalyticsRecord::Kind::LevelCompleted, "Trial_1_0"), 2u);
}

TEST_F(DailyTrialTest, AWonTrialCountsItsEntryAndKeepsOnlyAHigherBestLevel) {
    DailyTrialPanel::ButtonOpen(1);
    struct Case {
        int difficulty;
        bool sent;
        int stored;
    };
    // The order matters, as each row starts from the best level of the one before: difficulty 2
    // stores 3, difficulty 1 would store 2 and is dropped, difficulty 4 raises it to 5. Its limit
    // of 20 is above level 12, but booking does not check that again.
    const Case cases[] = {{2, true, 3}, {1, false, 3}, {4, true, 5}};
    for (const Case& c : cases) {
        Trial().nowLevel = c.difficulty;
        const int32_t stamina = DevozazTools::GetRes(ResType::Physical);
        // Before the first win kind 1 has no counter, so it is looked up with Find and taken as 0.
        const int32_t used = player->dailyCount.Find(1) ? player->dailyCount[1] : 0;
        DailyTrialPanel::BattleEnd_Win();
        driver.Step();
        auto frames = Sent();
        EXPECT_EQ(frames.size(), c.sent ? 1u : 0u) << c.difficulty;
        // A new best level is saved on the server as a client value; a win below the best sends
        // nothing at all.
        if (c.sent && !frames.empty()) { EXPECT_EQ(frames[0].id, PlayerDataManager::CM_CLIENT_VALUE_SAVE); }
        EXPECT_EQ(UserDataManager::Instance().mPlayerDataManager->clientSaveInfo[DailyTrialPanel::FIRST_TYPE_1], c.stored);
        EXPECT_EQ(player->dailyCount[1], used + 1);
        EXPECT_EQ(DevozazTools::GetRes(ResType::Physical), stamina - 5) << "the rest of the cost";
    }
}

TEST_F(DailyTrialTest, NewEntriesAreSoldUpToTheVipLimitAndRestoreTheWholeDay) {
    DailyTrialPanel::ButtonOpen(1);
    player->dailyResetCount[1] = 1; // VIP 0 allows one
    Trial().RefreshCount();
    EXPECT_EQ(Tips(), (std::vector<std::string>{"L-10122"}));
    EXPECT_EQ(OpenPay(), nullptr);
    player->vip = 1;
    player->dailyCount[1] = 5;
    DevozazTools::SetRes(ResType::Money, 5, false);
    Trial().RefreshCount();
    ASSERT_NE(OpenPay(), nullptr);
    // The purchases already made index the price list: one made, so the second price in "10,20".
    EXPECT_EQ(Trial().needPay, 20) << "the second purchase of the day";
    OpenPay()->ButtonYes();
    ASSERT_NE(OpenYesNo(), nullptr) << "short of diamonds";
    OpenYesNo()->ButtonNo();
    EXPECT_TRUE(Sent().empty());
    DevozazTools::SetRes(ResType::Money, 100, false);
    Answer(DailyTrialPanel::CM_VIP_PROGROM_RESET, {Body(NetData::SM_RIGHT)});
    uiEvents.clear();
    // Calls the purchase directly, past the box; needPay still holds 20, which takes the 100
    // diamonds to 80.
    Trial().PayCount(1);
    Pump();
    auto frames = Sent();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].id, DailyTrialPanel::CM_VIP_PROGROM_RESET);
    EXPECT_EQ(frames[0].Body(), Bytes({1}));
    // The used count drops to 0 instead of by one, so a single purchase gives back all five
    // entries.
    EXPECT_EQ(player->dailyCount[1], 0) << "the whole day's entries";
    EXPECT_EQ(player->dailyResetCount[1], 2);
    EXPECT_EQ(DevozazTools::GetRes(ResType::Money), 80);
    EXPECT_FALSE(Tips().empty()) << "the price goes with its tip";
    EXPECT_EQ(Text("DailyTrialPanel/Num"), "[00FF00]5");
}

}  // namespace
}  // namespace Devozaz::test
