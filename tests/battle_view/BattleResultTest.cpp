// The result dispatch: by battle kind, the result request and its bytes, the reply it awaits, the
// view that opens and the again, next and ok controls; the requests' layouts; and a refusal that
// leaves the battle.
#include "tests/battle_view/ResultFixture.h"
#include "tests/support/CaseName.h"

#include "src/battle_view/result/GameUIBattleResult_Normal.h"
#include "src/campaign/GameUIFarFight.h"
#include "src/data/PlayerData.h"
#include "src/main/hud/GameUIMain.h"

#include "src/app/DevozazTools.h"
#include "src/net/NetData.h"

#include "engine/platform/Analytics.h"
#include "engine/res/Templates.h"

namespace Devozaz::test {
namespace {

// One row of the dispatch table. The name becomes the suffix of the generated test, so it must be
// unique and made of letters, digits or underscores, or googletest rejects the suite.
struct DispatchCase {
    const char* name;
    BattleType type;
    bool win;
    int16_t request;  // 0: nothing is sent
    const char* body; // hex
    int16_t reply;    // 0: nothing awaited
    const char* view; // the view open after the reply (or at once); empty: none
    bool again, next, ok;
};

// Lets googletest print a failing row by its name instead of dumping the struct's bytes.
std::ostream& operator<<(std::ostream& os, const DispatchCase& c) { return os << c.name; }

class ResultDispatchTest : public ResultTest, public ::testing::WithParamInterface<DispatchCase> {};

// The server's answer is scripted first, End then sends the report, and Receive lets the answer
// in. Checks placed between End and Receive see the waiting state, and those after it see the
// opened view.
TEST_P(ResultDispatchTest, SendsTheKindsRequestAndOpensItsView) {
    const DispatchCase& c = GetParam();
    // The trial row uses level 101 to hit this template row, whose count of 3 leaves uses over and
    // so keeps the again button. The other kinds play level 1003.
    LoadTable(XmlType::duplicateTypeTemplate, {{101, {{"count", "3"}}}});
    battle->levelID = c.type == BattleType::Trial ? 101 : 1003;
    // The reply has to be scripted before End, because End sends the request at once. The bodies
    // differ by reply id; 30001 goes out with an empty one.
    if (c.reply != 0) {
        std::vector<uint8_t> body;
        if (c.reply == 22500 || c.reply == 22023)
            body = {0, 0, 0};     // an empty drop block
        if (c.reply == 22500) // then the treasure boss and its row
            body.insert(body.end(), {0, 0, 0, 7, 0, 0, 0, 2});
        if (c.reply == 28402)
            body = {0};
        Reply(c.request, c.reply, body);
    }
    End(c.type, c.win);
    std::vector<sandbox::ReceivedFrame> sent = Sent();
    if (c.request == 0) {
        EXPECT_TRUE(sent.empty()) << "no request for a record or a formation kind";
    } else {
        // The guild pet's battle asks for the pet's information (14020) first.
        ASSERT_EQ(sent.size(), c.type == BattleType::GuildBoss ? 2u : 1u);
        // The report is the last frame whether one or two were sent, which is why the id and body
        // are checked on back() and the extra 14020 on sent[0].
        if (c.type == BattleType::GuildBoss) {
            EXPECT_EQ(sent[0].id, 14020);
        }
        EXPECT_EQ(sent.back().id, c.request);
        EXPECT_EQ(Hex(sent.back()), c.body);
        EXPECT_EQ(net->WaitingReplies(c.reply), 1u);
        EXPECT_FALSE(window->IsShow()) << "nothing shows before the reply";
        Receive();
        EXPECT_EQ(net->WaitingReplies(c.reply), 0u);
    }
    // Checks all four views, so a second view opened by mistake fails too. With an empty view name
    // no comparison matches and all four must be hidden.
    for (const char* view : {"Normal", "PvP", "Team", "WorldBoss"})
        EXPECT_EQ(Shown(view), std::string(c.view) == view) << view;
    EXPECT_EQ(window->IsShow(), std::string(c.view) != "");
    // activeSelf reads the button's own flag, not whether it can be seen. The PvP and Team rows
    // can therefore expect ok to be set under Normal/RootWin while the Normal view is closed, and
    // a lost battle can be checked on RootWin as well.
    EXPECT_EQ(Part("Normal/RootWin/GridButton/ButtonAgain")->activeSelf(), c.again);
    EXPECT_EQ(Part("Normal/RootFail/GridButton/ButtonAgain")->activeSelf(), c.again);
    EXPECT_EQ(Part("Normal/RootWin/GridButton/ButtonNext")->activeSelf(), c.next);
    EXPECT_EQ(Part("Normal/RootWin/GridButton/ButtonOk")->activeSelf(), c.ok);
}

// Bodies by request: 12003 is a single byte, 01 won and 00 lost. 12006 is a kind byte, a four-byte
// total and a two-byte cast count, so with no hurt recorded the world boss gives 03 00000000 0000.
// 18304 is the win byte and a fighter count, here 0. The land city has no body and tells won from
// lost by the request id, 18404 or 18403.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, ResultDispatchTest,
    ::testing::Values(
        DispatchCase{"NormalWon", BattleType::Normal, true, 12003, "01", 30001, "Normal", true, true, true},
        DispatchCase{"NormalLost", BattleType::Normal, false, 12003, "00", 30001, "Normal", true, true, true},
        DispatchCase{"TrialWithThreeUsesLeft", BattleType::Trial, true, 12003, "01", 30001, "Normal", true, false, true},
        DispatchCase{"TowerWon", BattleType::Tower, true, 12003, "01", 30001, "Normal", false, false, true},
        DispatchCase{"HeroTrial", BattleType::HeroTrial, true, 12003, "01", 30001, "Normal", false, false, true},
        DispatchCase{"Treasure", BattleType::Treasure, true, 12003, "01", 22500, "Normal", false, false, false},
        DispatchCase{"WorldBoss", BattleType::Boss, true, 12006, "03000000000000", 22023, "WorldBoss", false, false,
                     true},
        DispatchCase{"TreasureBoss", BattleType::TreasureBoss, false, 12006, "08000000000000", 30001, "Normal", false,
                     false, false},
        DispatchCase{"GuildPet", BattleType::GuildBoss, true, 12006, "09000000000000", 30001, "Normal", true, false,
                     true},
        DispatchCase{"ExpeditionWithNoFighters", BattleType::FarFight, true, 18304, "0100", 30001, "Normal", false,
                     false, true},
        DispatchCase{"LandCityWon", BattleType::LandCity, true, 18404, "", 28402, "Normal", false, false, true},
        DispatchCase{"LandCityLost", BattleType::LandCity, false, 18403, "", 30001, "Normal", false, false, true},
        DispatchCase{"Team", BattleType::Multiplayer, true, 0, "", 0, "Team", false, false, true},
        DispatchCase{"Arena", BattleType::Arena, true, 0, "", 0, "PvP", false, false, true},
        DispatchCase{"ShipFight", BattleType::FightShip, true, 0, "", 0, "PvP", false, false, true},
        DispatchCase{"IslandFight", BattleType::FightIsland, true, 0, "", 0, "PvP", false, false, true},
        DispatchCase{"Holy", BattleType::Holy, true, 0, "", 0, "PvP", false, false, true},
        DispatchCase{"TopArena", BattleType::TopArena, true, 0, "", 0, "PvP", false, false, true},
        DispatchCase{"GuildArena", BattleType::GuildArena, true, 0, "", 0, "PvP", false, false, true},
        DispatchCase{"Record", BattleType::Record, true, 0, "", 0, "PvP", false, false, true},
        DispatchCase{"City", BattleType::City, true, 0, "", 0, "PvP", false, false, true},
        DispatchCase{"Show", BattleType::Show, true, 0, "", 0, "", false, false, true},
        DispatchCase{"None", BattleType::None, true, 0, "", 0, "", false, false, true},
        DispatchCase{"ArenaLineUp", BattleType::ArenaDefault, true, 0, "", 0, "", false, false, true},
        DispatchCase{"SetLineUp", BattleType::Set, true, 0, "", 0, "", false, false, true}),
    [](const ::testing::TestParamInfo<DispatchCase>& info) { return std::string(info.param.name); });

// With a count of 3, none used leaves three and one used leaves two, and both show the button; two
// used leaves one and hides it. No Receive is called, so the button is already settled when End
// returns.
TEST_F(ResultTest, TrialAgainNeedsTwoUsesLeftToday) {
    LoadTable(XmlType::duplicateTypeTemplate, {{101, {{"count", "3"}}}});
    battle->levelID = 101;
    for (const auto& [used, shown] : std::vector<std::pair<uint8_t, bool>>{{0, true}, {1, true}, {2, false}}) {
        // The daily counter is keyed by 101, the same id as the level and its template row.
        player->dailyCount.Set(101, used);
        End(BattleType::Trial, true);
        EXPECT_EQ(Part("Normal/RootWin/GridButton/ButtonAgain")->activeSelf(), shown) << int(used) << " used";
    }
}

// Fixes the byte layout of request 12006 with two casts, one on two targets and one on a single
// target.
TEST_F(ResultTest, TheHurtReportCarriesEveryRecordedCast) {
    WatchQuests();
    battle->totalHurt = 1500;
    // Each record holds the attacker's rid, the skill, the targets and the hurt for each target,
    // the last two matched by position. The hurts 1000, 400 and 100 add up to totalHurt.
    battle->hurtRecord = {{10001, 29001, {101, 102}, {1000, 400}}, {10002, 29002, {101}, {100}}};
    Reply(12006, 22023, {0, 0, 0});
    End(BattleType::Boss, true);
    std::vector<sandbox::ReceivedFrame> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    // Numbers go out with the high byte first: kind 03, total 0x5dc = 1500, two casts. The first
    // cast is 0x2711 = 10001 with skill 0x7149 = 29001 and 02 targets, then pairs of target and
    // hurt: 0x65 = 101 with 0x3e8 = 1000, 0x66 = 102 with 0x190 = 400.
    EXPECT_EQ(Hex(sent[0]), "03"
                            "000005dc"
                            "0002"
                            "00002711"
                            "00007149"
                            "02"
                            "00000065000003e8"
                            "0000006600000190"
                            "00002712"
                            "0000714a"
                            "01"
                            "0000006500000064");
    // Receive has not been called, so the count can only come from End itself.
    EXPECT_EQ(CountQuest(QuestionFinishType::BOSS_KILL_COUNT), 1u) << "reported before the reward arrives";
}

// Each fighter is sent as a four-byte rid, one byte of hit points in percent and one byte of
// power. A plain conversion of 0.4 % would send 0, the same as a dead fighter, hence the floor of
// 1.
TEST_F(ResultTest, TheExpeditionReportKeepsAFighterBelowOnePercentAlive) {
    auto ours = Add(1);
    ours->rid = 10001;
    ours->hp = 4;
    ours->hpMax = 1000; // 0.4 %
    ours->power = 37.8f;
    auto other = Add(2);
    other->rid = 10002;
    other->hp = 500;
    other->hpMax = 1000;
    Add(101); // the enemy's, not reported after a win
    End(BattleType::FarFight, true);
    std::vector<sandbox::ReceivedFrame> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    // Won, two fighters. 10001 goes out with 01 percent and power 0x25 = 37, the fraction of 37.8
    // cut off; 10002 with 0x32 = 50 percent and power 0.
    EXPECT_EQ(Hex(sent[0]), "01"
                            "02"
                            "000027110125"
                            "000027123200");
    // The floor is written back into the fighter, not just into the message: 1 % of 1000 is 10.
    EXPECT_FLOAT_EQ(ours->hp, 10.0f) << "raised to 1 % of its maximum";
}

// An expedition result lets the map offer the auto fight, and during one a won result's OK presses
// itself and reopens the map; a lost one stops the auto fight and takes the offer back.
TEST_F(ResultTest, AnExpeditionResultOffersTheAutoFightWhichAWinContinuesAndALossStops) {
    RegisterExpeditionTemplates();
    eng::Ref<eng::GameObject> map = eng::Templates::Instantiate(GameUIFarFight::TemplateName);
    driver.Step();
    ASSERT_NE(GameUIFarFight::instance(), nullptr);
    player->farFightIndex = 1; // the run was fetched: the map asks for nothing
    // Both passes share one map. The offer starts false, so true after the win comes from this
    // result; the auto fight starts true, so false after the loss does too.
    for (bool win : {true, false}) {
        SCOPED_TRACE(win ? "won" : "lost");
        GameUIFarFight::instance()->showAutoBtn = false;
        AutoFightMan::isAutoFight = true;
        Reply(18304, 30001);
        End(BattleType::FarFight, win);
        Receive();
        EXPECT_EQ(GameUIFarFight::instance()->showAutoBtn, win);
        EXPECT_EQ(AutoFightMan::isAutoFight, win);
        // Goes 0.2 s past the delay after which the auto fight presses OK, so the press has
        // happened when the map is checked.
        driver.Advance(AutoFightMan::JumpTime + 0.2f);
        EXPECT_EQ(GameUIFarFight::IsShow(), win) << "the OK, pressed by the auto fight";
        // Closes the map that the won pass reopened, so the lost pass starts with it closed.
        GameUIFarFight::ButtonClose();
        Sent();
    }
    // isAutoFight is static and outlives the test. An expectation that failed in the loop could
    // leave it on for the tests that follow.
    AutoFightMan::isAutoFight = false;
    if (map) eng::Object::DestroyImmediate(map.Get());
}

TEST_F(ResultTest, ALostLandCityEmptiesTheRewardBeforeItsReport) {
    battle->rewardData->resultRes.Set(ResType::Gold, 300);
    Reply(18403, 30001);
    End(BattleType::LandCity, false);
    // Read before Receive: the reward is emptied while the report is still unanswered, so the
    // reply finds no gold to hand out.
    EXPECT_EQ(battle->rewardData->Count(), 0);
    Receive();
    EXPECT_EQ(player->landCityState, 2);
    EXPECT_EQ(DevozazTools::GetRes(ResType::Gold), 0) << "nothing of the battle reached the bag";
}

// The name is built as kind_level_difficulty. Both battles keep level 1003 and difficulty 1, so
// just the kind changes, and the loss is a separate record kind with a reason.
TEST_F(ResultTest, TheLevelReportNamesKindLevelAndDifficulty) {
    battle->levelID = 1003;
    battle->difficulty = 1;
    End(BattleType::Normal, true);
    const eng::AnalyticsRecord* won = eng::Analytics::Last(eng::AnalyticsRecord::Kind::LevelCompleted);
    ASSERT_NE(won, nullptr);
    EXPECT_EQ(won->name, "Normal_1003_1");
    End(BattleType::LandCity, false);
    const eng::AnalyticsRecord* lost = eng::Analytics::Last(eng::AnalyticsRecord::Kind::LevelFailed);
    ASSERT_NE(lost, nullptr);
    EXPECT_EQ(lost->name, "LandCity_1003_1");
    EXPECT_EQ(lost->Param("reason"), "Fail");
}

TEST_F(ResultTest, GuildBattlesSendTheMainScreenToTheGuildOnReturn) {
    for (BattleType t : {BattleType::GuildBoss, BattleType::FightShip, BattleType::GuildArena, BattleType::City}) {
        // lastBattleType is static. Without this reset the value set by the first guild kind would
        // let the later ones pass unearned.
        GameUIMain::lastBattleType = BattleReturnType::BattleDefault;
        End(t, true);
        EXPECT_EQ(GameUIMain::lastBattleType, BattleReturnType::BattleGuideDefault) << static_cast<int>(t);
    }
    GameUIMain::lastBattleType = BattleReturnType::BattleDefault;
    // The counterexample: an arena battle leaves the return type as it was.
    End(BattleType::Arena, true);
    EXPECT_EQ(GameUIMain::lastBattleType, BattleReturnType::BattleDefault);
}

TEST_F(ResultTest, ARefusedResultLeavesTheBattleAndItsHandler) {
    sandbox::Step refusal;
    refusal.kind = sandbox::Step::Kind::Write;
    // The error message 20000 carries two shorts, -1 and then 30001, the id of the reply the
    // normal report is waiting for. That id ties the refusal to the waiting request.
    SendPackage error(20000);
    error.addShort(-1);
    error.addShort(30001);
    refusal.bytes = error.ToBytes();
    game.Server().SetReply(12003, {refusal});
    End(BattleType::Normal, true);
    Receive();
    EXPECT_EQ(net->WaitingReplies(NetData::SM_RIGHT), 0u) << "the request left the line";
    EXPECT_EQ(GameData::gameNextState, GameState::Main) << "the battle is left for where it came from";
    EXPECT_FALSE(window->IsShow());
    // A later acknowledgement reaches no stale handler of the refused request.
    SendPackage ping(12003);
    // The same request is now answered normally, but sent with an empty handler. If the refused
    // request's handler were still registered, this 30001 would reach it and open the Normal view.
    Reply(12003, 30001);
    ping.Send(NetData::SM_RIGHT, {}, false);
    Receive();
    EXPECT_FALSE(Shown("Normal"));
}

} // namespace
} // namespace Devozaz::test
