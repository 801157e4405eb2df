// The top arena window against the sandbox's game server: the ranked page's milestones, bars,
// price and challenge, a bought challenge; the knock-out page's round sizes, pages, summary, bets
// and watch panel; the countdown on the test clock; replies whose counts do not fit.
#include "tests/arena/ArenaWindowFixture.h"
#include "tests/support/FeatureFixture.h"

#include <string>
#include <vector>

#include "engine/res/Templates.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "src/app/GameControl.h"
#include "src/app/GameData.h"
#include "src/arena/TopArenaPanel.h"
#include "src/battle_view/GameUIFightChange.h"
#include "src/config/ValueTool.h"
#include "src/config/XmlManager.h"
#include "src/data/PlayerData.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/net/MessageControl.h"
#include "src/net/NetData.h"
#include "tests/battle_view/FormationFixture.h"
#include "tests/support/MainScreen.h"
#include "tests/support/MessageBoxes.h"
#include "tests/support/WindowParts.h"

namespace Devozaz::test {
namespace {

using ::testsupport::OpenPayBox;
using ::testsupport::OpenYesNoBox;

using W = TopArenaPanel;

// A ranked body: points, highest points, challenges left and bought, milestones claimed, and two
// opponents (the second without heroes).
Body Ranked(int32_t now, int32_t max, uint8_t fights = 3, uint8_t bought = 0, uint8_t claimed = 0) {
    Body b(W::SM_RANKGAME_INFO);
    // The leading 1 selects the ranked stage, and the last byte is the count of opponents that
    // follow. Both opponents must be written in full to match it, because the reader has only
    // these counts to find where a record ends.
    b.Byte(1).Byte(8).Short(0).Int(now).Int(max).Byte(fights).Byte(bought).Byte(claimed).Byte(2);
    b.Int(3).Str("Cy").Int(1200).Byte(1).Int(10003).Short(40).Byte(5).Byte(1);
    // Dee's hero count is 0, so no hero record follows it. Her record still has to produce a
    // challenge cell with her power of 900.
    b.Int(4).Str("Dee").Int(900).Byte(0);
    return b;
}

// One pair; bet 0 none, 1 or 2 a side; win 0 open, 1 or 2 a side.
void Pair(Body& b, int32_t k, uint8_t bet, uint8_t win) {
    // Both sides take their name suffix, server number and bet count from k, so a check can tell
    // which pair a cell shows. Pair 8 reads as "Ann8 [FFD000]S.8" and starts with eight bets on
    // each side.
    for (const char* name : {"Ann", "Bo"})
        b.Int(k).Str(name + std::to_string(k)).Int(900).Int(10001).Short(40).Byte(5).Byte(1).Int(k).Short(10);
    b.Byte(bet).Byte(win);
}

// Builds a knock-out reply in which the player always has a place. The bets list holds one {bet,
// win} entry per pair, in pair order.
Body KnockOut(uint8_t phase, int32_t seconds, size_t pairs, const std::vector<std::pair<uint8_t, uint8_t>>& bets = {}) {
    Body b(W::SM_RANKGAME_INFO);
    b.Byte(2).Byte(phase).Byte(1).Int(seconds).Byte(static_cast<uint8_t>(pairs));
    for (size_t k = 0; k < pairs; ++k) {
        // Pairs past the end of the list get no bet and no winner, so KnockOut(2, 300, 16)
        // describes sixteen open pairs without a list. Entries beyond the pair count are ignored.
        const auto bw = k < bets.size() ? bets[k] : std::pair<uint8_t, uint8_t>{0, 0};
        Pair(b, static_cast<int32_t>(k), bw.first, bw.second);
    }
    return b;
}

// Runs each test on a freshly made window in an entered world. Tests feed it stage replies through
// Reply and then read its parts by path.
class TopArenaWindowTest : public ArenaWindowTest<W> {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        // These four texts are given placeholders so that the numbers the window fills in can be
        // checked. Other texts in the range show up as their id, such as "L-41056".
        SetNamedLanguageTexts(FirstTextId, LastTextId,
                              {{-41054, "Top {0}"}, {-41062, "right {0}"}, {-41061, "bet {0} left {1}"}, {-41073, "votes {0}"}});
        // Row 163 is read in groups of four: a threshold, a 0, then the drops for a win and a
        // loss. The first group is 100 with drops 11 and 12. Row 166 lists bet prices from the
        // largest round down, so 16 pairs cost 40 and 4 pairs cost 20. Row 167 is the share one
        // bet adds, in hundredths of a percent: eight bets give 8 x 50 = 400, shown as "4.0%".
        LoadTable(XmlType::constantTemplate, {{163, {{"value", "100,0,11,12,300,0,21,22,600,0,31,32"}}},
                                              {164, {{"value", "5,20,40,60"}}},
                                              {166, {{"value", "50,40,30,20,20,10"}}},
                                              {167, {{"value", "50"}}}});
        // A fatal assertion inside a helper only returns from that helper. The wrapper makes SetUp
        // stop as well, so the window is not built on a world that was never entered.
        ASSERT_NO_FATAL_FAILURE(EnterWorld([](PlayerData& p) { p.SetRes(ResType::Money, 100, false); }));
        MakeHosts();
        ASSERT_NO_FATAL_FAILURE(MakeTheWindow());
    }
    // Scripts the server's answer, asks for the state and waits for the exchange. By default it
    // asks as a player opening the arena would, where 0 would make it a silent ask.
    void Reply(Body reply, int32_t open = 1) {
        Answered(W::CM_RANKGAME_INFO, {std::move(reply)}, [open] { W::AskInfo(open); });
    }
    float Bar(const std::string& path) const {
        auto* bar = At(path) ? At(path)->GetComponent<eng::ui::ProgressBar>() : nullptr;
        // A missing object or component gives -1, which lies outside the 0 to 1 range of the
        // expected values, so a wrong path fails the check instead of passing as an empty bar.
        return bar ? bar->value() : -1;
    }
};

// Thresholds 100, 300 and 600: each milestone's marker and both bars, the current points' bar
// split into three segments.
TEST_F(TopArenaWindowTest, TheRankedPageShowsTheMilestonesAndBothBars) {
    struct Case {
        int32_t now, max;
        uint8_t claimed;
        const char* markers; // per milestone: n none (claimed), h have, l lock
        float nowBar, maxBar;
    };
    // Each third of a bar covers the span between two thresholds. 250 points fill the first third
    // and (250 - 100) / 200 = 0.75 of the second, giving 1.75 / 3. The markers follow the highest
    // points, not the current ones: with 250 now and 300 at best, the second milestone can already
    // be claimed.
    const Case cases[] = {
        {50, 50, 0, "lll", 0.5f / 3, 0.5f / 3},
        {100, 200, 0, "hll", 1.0f / 3, 1.5f / 3},
        {250, 300, 1, "nhl", 1.75f / 3, 2.0f / 3},
        {300, 600, 2, "nnh", 2.0f / 3, 1.0f},
        {900, 900, 3, "nnn", 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.max);
        ASSERT_NO_FATAL_FAILURE(Reply(Ranked(c.now, c.max, 3, 0, c.claimed)));
        ASSERT_TRUE(Shown("0"));
        EXPECT_FALSE(Shown("1"));
        std::string markers;
        for (int k = 0; k < 3; ++k) {
            const std::string m = "0/Reward/" + std::to_string(k) + "/";
            // Every visible marker adds its letter, so a milestone showing two markers, or none,
            // changes the length of the string and fails the comparison.
            markers += Shown(m + "none") ? "n" : "";
            markers += Shown(m + "have") ? "h" : "";
            markers += Shown(m + "lock") ? "l" : "";
        }
        EXPECT_EQ(markers, c.markers);
        EXPECT_FALSE(Shown("0/Reward/3")) << "three milestones in the row";
        EXPECT_NEAR(Bar("0/Reward/Value"), c.nowBar, 1e-5f);
        EXPECT_NEAR(Bar("0/Reward/Value2"), c.maxBar, 1e-5f);
        EXPECT_EQ(Text("0/Num"), std::to_string(c.now));
    }
    // These checks read the page left by the last case, with 900 points and three challenges left.
    // Challenges remain, so the button for buying more stays hidden.
    EXPECT_EQ(Text("0/Reward/1/Label"), "300");
    EXPECT_EQ(Text("0/Rank"), "L-41051") << "rank 0";
    EXPECT_EQ(Text("0/Change"), "3/5");
    EXPECT_FALSE(Shown("0/Add"));
    EXPECT_EQ(Text("0/Defyer/0/Label"), "Cy [FFD000]S.3");
    EXPECT_EQ(Text("0/Defyer/1/Power"), "900") << "an opponent without heroes still has its cell";
    EXPECT_FALSE(Shown("0/Defyer/2"));
}

// A threshold belongs to the band above it: 99 points still give the first group's drops, 11 or
// 12, while 100 gives 21 or 22. From 300 upwards the last group applies, and reaching 600 changes
// nothing.
TEST_F(TopArenaWindowTest, AChallengesDropFollowsThePointsBeforeItAndItsOutcome) {
    struct Case {
        int32_t points;
        bool win;
        int32_t drop;
    };
    const Case cases[] = {{0, true, 11},    {99, false, 12},  {100, true, 21}, {299, false, 22},
                          {300, false, 32}, {600, true, 31},  {900, false, 32}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        EXPECT_EQ(W::ChallengeDrop(c.points, c.win), c.drop);
    }
}

// Row 164 is 5, 20, 40, 60: the first bought challenge costs 20, one past the list the last.
TEST_F(TopArenaWindowTest, TheChallengePriceFollowsTheLadderAndEqualDiamondsOpenThePayBox) {
    // The price sits at index bought + 1 in the row, held at the last entry. One bought challenge
    // gives index 2, which is 40, and nine still give 60.
    for (auto [bought, price] : {std::pair{0, 20}, {1, 40}, {2, 60}, {3, 60}, {9, 60}}) {
        SCOPED_TRACE(bought);
        ASSERT_NO_FATAL_FAILURE(Reply(Ranked(0, 0, 0, static_cast<uint8_t>(bought))));
        EXPECT_EQ(W::refreshCost, price);
    }
    ASSERT_NO_FATAL_FAILURE(Reply(Ranked(0, 0, 0, 1)));
    EXPECT_TRUE(Shown("0/Add"));
    // The price is 40 here, so 39 and 40 diamonds test both sides of the comparison: one short
    // offers a purchase, while the exact amount is enough to pay.
    player->SetRes(ResType::Money, 39, false);
    Click("0/Defyer/0/Fight");
    ASSERT_NE(OpenYesNoBox(), nullptr) << "no challenge left: a purchase, short of diamonds";
    EXPECT_EQ(OpenPayBox(), nullptr);
    OpenYesNoBox()->ButtonNo();
    player->SetRes(ResType::Money, 40, false);
    Click("0/Add");
    ASSERT_NE(OpenPayBox(), nullptr) << "diamonds equal to the price";
    // The window asks for the state again by itself once the purchase is accepted, so the answer
    // to that second ask must be in place before the pay button is clicked.
    game.Server().SetReply(W::CM_RANKGAME_INFO, {Written(Ranked(0, 0, 1, 2))});
    ASSERT_NO_FATAL_FAILURE(Answered(W::CM_RANKGAME_ADD_COUNT, {Body(NetData::SM_RIGHT)}, [&] { OpenPayBox()->ButtonYes(); }));
    EXPECT_EQ(player->GetRes(ResType::Money), 0);
    EXPECT_EQ(Sent(W::CM_RANKGAME_INFO, W::CM_RANKGAME_ADD_COUNT).back(), (std::pair<int16_t, std::string>{W::CM_RANKGAME_INFO, ""}))
        << "the state asked again";
    // The count of 1 is found only in the second state reply, so it shows that the reply was read,
    // not just that it was requested.
    EXPECT_EQ(W::fightNum, 1);
}

TEST_F(TopArenaWindowTest, AChallengeSendsTheLineUpThePetAndTheOpponent) {
    player->unitNormal = {10001, 0, 10003, 0, 0, 0};
    player->unitPetNormal = 40001;
    // A challenge in another stage does nothing.
    ASSERT_NO_FATAL_FAILURE(Reply(KnockOut(0, 30, 1)));
    // Called directly because the ranked page, with its challenge buttons, is hidden during the
    // knock-out stage. The stage check inside the method is what has to stop it.
    w->FightPlayer("0");
    EXPECT_FALSE(GameUIFightChange::IsShow());
    ASSERT_NO_FATAL_FAILURE(Reply(Ranked(0, 0, 2)));
    Click("0/Defyer/1/Fight");
    ASSERT_TRUE(GameUIFightChange::IsShow());
    EXPECT_EQ(W::saveFighterIndex, 1);
    std::vector<int32_t> list = player->unitNormal;
    w->FightChange_CallBack(list, {});
    driver.Step(3);
    const auto sent = Sent(W::CM_RANKGAME_BATTLE, W::CM_RANKGAME_BATTLE);
    ASSERT_EQ(sent.size(), 1u);
    // Six line-up slots of four bytes each, empty ones included, then the pet and one byte for the
    // opponent's index. 0x2711 is 10001, 0x2713 is 10003 and 0x9c41 is 40001.
    EXPECT_EQ(sent[0].second, "00002711" "00000000" "0000271300000000" "0000000000000000" "00009c41" "01");
}

// 16 pairs: four tabs of four pairs, tab 2 showing pairs 8 to 11, the round of 32 players at the
// second bet price.
TEST_F(TopArenaWindowTest, TheRoundSizeGivesTabsPagesAndThePrice) {
    ASSERT_NO_FATAL_FAILURE(Reply(KnockOut(2, 300, 16)));
    ASSERT_TRUE(Shown("1"));
    EXPECT_FALSE(Shown("0"));
    for (int t = 0; t < 4; ++t) EXPECT_TRUE(Shown("1/Tabs/" + std::to_string(t)));
    EXPECT_EQ(W::voteCost, 40);
    EXPECT_EQ(Text("1/State"), "[E00000]Top 32\n[FFFF00]L-41056");
    EXPECT_EQ(Text("1/State2"), "bet 0 left 16");
    Click("1/Tabs/2");
    std::vector<std::string> cells;
    eng::GameObject* grid = w->teamGrid.Get();
    // Cells are named by pair index, not by position on the page, so the collected names prove
    // both which pairs tab 2 shows and their order.
    for (int i = 0; i < grid->ChildCount(); ++i)
        if (grid->GetChild(i)->activeSelf()) cells.push_back(grid->GetChild(i)->name());
    EXPECT_EQ(cells, (std::vector<std::string>{"8", "9", "10", "11"}));
    EXPECT_EQ(Text("1/Grid/8/Name1"), "Ann8 [FFD000]S.8");
    EXPECT_EQ(Text("1/Grid/8/VoteN1/Sprite/Label"), "4.0%") << "eight bets at 0.5% each";
    // A count outside the round sizes shows no tab and no cell.
    ASSERT_NO_FATAL_FAILURE(Reply(KnockOut(2, 300, 3)));
    for (int t = 0; t < 4; ++t) EXPECT_FALSE(Shown("1/Tabs/" + std::to_string(t)));
    for (int i = 0; i < grid->ChildCount(); ++i) EXPECT_FALSE(grid->GetChild(i)->activeSelf());
}

TEST_F(TopArenaWindowTest, TheSummaryCountsTheRightBets) {
    struct Case {
        uint8_t phase;
        std::vector<std::pair<uint8_t, uint8_t>> bets;
        std::string summary;
        std::string state;
    };
    // The percentage counts only pairs the player bet on and is cut to a whole number. In the
    // second case two of three bets are right, giving 66, and the pair without a bet is left out.
    // With no bets the result is 0, so nothing is divided by zero. Phase 0 shows a fixed text
    // instead.
    const Case cases[] = {
        {1, {{1, 1}, {2, 2}, {1, 1}, {1, 2}}, "right 75", "[E00000]Top 8\n[FFFF00]L-41055"},
        {3, {{1, 1}, {2, 2}, {1, 2}, {0, 1}}, "right 66", "[E00000]Top 8\n[FFFF00]L-41055"},
        {1, {}, "right 0", "[E00000]Top 8\n[FFFF00]L-41055"},
        {0, {}, "L-41071", "[E00000]Top 8\n[FFFF00]L-41055"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.summary);
        ASSERT_NO_FATAL_FAILURE(Reply(KnockOut(c.phase, 300, 4, c.bets)));
        EXPECT_EQ(Text("1/State2"), c.summary);
        EXPECT_EQ(Text("1/State"), c.state);
    }
    // A single pair is the final. Once it has a winner, the title changes to its own text instead
    // of counting players as "Top 8" does for four pairs.
    ASSERT_NO_FATAL_FAILURE(Reply(KnockOut(3, 300, 1, {{1, 1}})));
    EXPECT_EQ(Text("1/State"), "[E00000]L-41070\n[FFFF00]L-41037") << "the final decided";
    EXPECT_TRUE(Shown("1/Grid/0/true"));
    EXPECT_TRUE(Shown("1/Grid/0/Voted1"));
}

TEST_F(TopArenaWindowTest, ABetIsSentAndMarkedOnceTheServerTakesIt) {
    ASSERT_NO_FATAL_FAILURE(Reply(KnockOut(2, 300, 4)));
    player->SetRes(ResType::Money, 20, false);
    ASSERT_TRUE(Shown("1/Grid/1/Vote2"));
    ASSERT_NO_FATAL_FAILURE(Answered(W::CM_SINGLEGAME_BET, {Body(NetData::SM_RIGHT)}, [&] { Click("1/Grid/1/Vote2"); }));
    // The body is the pair index and then the side, one byte each: pair 1, side 2.
    EXPECT_EQ(Sent(W::CM_SINGLEGAME_BET, W::CM_SINGLEGAME_BET),
              (std::vector<std::pair<int16_t, std::string>>{{W::CM_SINGLEGAME_BET, "0102"}}));
    EXPECT_EQ(player->GetRes(ResType::Money), 0) << "the price of a round of 4 pairs";
    EXPECT_TRUE(Shown("1/Grid/1/Voted2"));
    EXPECT_FALSE(Shown("1/Grid/1/Vote1"));
    // Pair 1 began with one bet on each side, and the player's own makes two. The scripted state
    // reply holds no bet, so this count and the summary come from the window's own update after
    // the server accepts.
    EXPECT_EQ(Text("1/Grid/1/VoteN2"), "votes 2");
    EXPECT_EQ(Text("1/State2"), "bet 1 left 3");
    // Short of diamonds: the shortfall box, nothing sent.
    Click("1/Grid/2/Vote1");
    ASSERT_NE(OpenYesNoBox(), nullptr);
    EXPECT_TRUE(Sent(W::CM_SINGLEGAME_BET, W::CM_SINGLEGAME_BET).empty());
}

TEST_F(TopArenaWindowTest, TheWatchPanelShowsTheLineUpsAndTheGames) {
    // Writes two line-ups, both shown under Team1. Each has a power, a hero count, the heroes and
    // then a pet record that is present even without a pet, with id 0. The first line-up also has
    // a hero entry of id 0, which must leave its cell hidden.
    auto lineUps = [](Body& b) {
        b.Byte(2);
        b.Int(1500).Byte(2).Int(10001).Short(30).Byte(3).Byte(0).Int(0).Short(0).Byte(0).Byte(0).Int(0).Short(0).Byte(0).Byte(0);
        b.Int(700).Byte(1).Int(10003).Short(20).Byte(2).Byte(1).Int(40001).Short(5).Byte(2).Byte(3);
    };
    struct Case {
        uint8_t phase;
        std::vector<std::pair<uint8_t, int32_t>> games;
        bool withList;
        std::string score;
        int shown;
    };
    // A game result of 1 counts for the first side and 0 for the second, so 1, 0, 1 reads "2:1".
    // In the second case the body ends right after the line-ups, which is accepted as no games
    // played.
    const Case cases[] = {
        {1, {{1, 71}, {0, 72}, {1, 73}}, true, "2:1", 3},
        {3, {}, false, "0:0", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        ASSERT_NO_FATAL_FAILURE(Reply(KnockOut(c.phase, 300, 2, {{0, 1}, {0, 2}})));
        Body look(W::SM_SINGLEGAME_VIEW);
        lineUps(look);
        if (c.withList) {
            look.Byte(static_cast<uint8_t>(c.games.size()));
            for (auto [r, id] : c.games) look.Byte(r).Int(id);
        }
        ASSERT_NO_FATAL_FAILURE(Answered(W::CM_SINGLEGAME_VIEW, {std::move(look)}, [&] { Click("1/Grid/1/Watch/Button"); }));
        ASSERT_TRUE(Shown("VsInfo"));
        EXPECT_EQ(Sent(W::CM_SINGLEGAME_VIEW, W::CM_SINGLEGAME_VIEW).back().second, "01");
        EXPECT_EQ(Text("VsInfo/Team1/Power0"), "1500");
        EXPECT_TRUE(Shown("VsInfo/Team1/Unit0/0"));
        EXPECT_FALSE(Shown("VsInfo/Team1/Unit0/1")) << "an entry of id 0";
        EXPECT_FALSE(Shown("VsInfo/Team1/Unit0/6")) << "no pet";
        EXPECT_TRUE(Shown("VsInfo/Team1/Unit1/6")) << "the second line-up's pet";
        EXPECT_TRUE(Shown("VsInfo/Result"));
        EXPECT_FALSE(Shown("VsInfo/1")) << "the countdown block, named by the pair";
        EXPECT_EQ(Text("VsInfo/Result/Score"), c.score);
        int shown = 0;
        for (int g = 0; g < w->lookResult->ChildCount(); ++g) {
            eng::GameObject* cell = w->lookResult->GetChild(g);
            // The score label is a child of the same object as the game cells, so it is left out
            // of the count.
            if (cell->name() != "Score" && cell->activeSelf()) ++shown;
        }
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(Text("VsInfo/Name2"), "Bo1\n[FFD000]S.1");
    }
    // Phase 2: the countdown block with the bet buttons of the watched pair.
    ASSERT_NO_FATAL_FAILURE(Reply(KnockOut(2, 300, 2, {{0, 0}, {1, 0}})));
    Body look(W::SM_SINGLEGAME_VIEW);
    lineUps(look);
    ASSERT_NO_FATAL_FAILURE(Answered(W::CM_SINGLEGAME_VIEW, {std::move(look)}, [&] { Click("1/Grid/1/Watch/Button"); }));
    EXPECT_TRUE(Shown("VsInfo/1"));
    EXPECT_FALSE(Shown("VsInfo/Result"));
    EXPECT_TRUE(Shown("VsInfo/1/Voted1"));
    EXPECT_FALSE(Shown("VsInfo/1/Vote1"));
    EXPECT_EQ(Text("VsInfo/1/Label"), "L-41068");
}

TEST_F(TopArenaWindowTest, TheCountdownAsksSilentlyOnceItRunsOut) {
    ASSERT_NO_FATAL_FAILURE(Reply(KnockOut(2, 30, 4)));
    const std::string first = Text("1/Time");
    RunFor(10);
    EXPECT_NE(Text("1/Time"), first);
    EXPECT_EQ(Text("1/Time"), ValueTool::GetFormatTimeBig(20));
    // Sent returns only the frames since its previous call. This reading therefore uses up the
    // opening ask, and the later counts start from zero.
    EXPECT_EQ(Sent(W::CM_RANKGAME_INFO, W::CM_RANKGAME_INFO).size(), 1u) << "the opening's";
    // Set before the clock passes the end of the phase, because the window sends its ask during
    // the run: 10 + 21 seconds is just past the 30 given.
    game.Server().SetReply(W::CM_RANKGAME_INFO, {Written(KnockOut(2, 0, 4))});
    RunFor(21);
    EXPECT_EQ(Sent(W::CM_RANKGAME_INFO, W::CM_RANKGAME_INFO).size(), 1u) << "one silent ask";
    EXPECT_FALSE(W::iOpen);
    // Its reply leaves the phase under a second: the next ask waits.
    RunFor(W::AskAgainDelay / 2);
    EXPECT_TRUE(Sent(W::CM_RANKGAME_INFO, W::CM_RANKGAME_INFO).empty()) << "no stream of asks";
    game.Server().SetReply(W::CM_RANKGAME_INFO, {Written(KnockOut(1, 60, 4))});
    // With the half delay already passed, this run goes beyond the waiting time, so one ask falls
    // due. Its reply gives 60 seconds in a new phase, which ends the repeated asking.
    RunFor(W::AskAgainDelay);
    EXPECT_EQ(Sent(W::CM_RANKGAME_INFO, W::CM_RANKGAME_INFO).size(), 1u);
    EXPECT_EQ(W::weedState, 1);
}

TEST_F(TopArenaWindowTest, TheDefenceButtonFollowsTheStage) {
    ASSERT_NO_FATAL_FAILURE(Reply(KnockOut(2, 300, 1)));
    uiEvents.clear();
    Click("Down/Array");
    EXPECT_EQ(Tips(), std::vector<std::string>{"L-41163"});
    EXPECT_FALSE(GameUIFightChange::IsShow());
    ASSERT_NO_FATAL_FAILURE(Reply(Ranked(0, 0)));
    Click("Down/Array");
    ASSERT_TRUE(GameUIFightChange::IsShow());
    player->unitTopArena1 = {10001, 0, 0, 0, 0, 0};
    player->unitPetTopArena1 = 3;
    // The second slot differs from the stored line-up, so the bytes below show that the edited
    // list is sent. The pet is not part of the list: the closing 3 comes from the player's stored
    // top arena pet.
    std::vector<int32_t> list = {10001, 10003, 0, 0, 0, 0};
    ASSERT_NO_FATAL_FAILURE(Answered(GameUIFightChange::CM_FIGHT_HERO, {Body(NetData::SM_RIGHT)}, [&] { w->ChangeArray(list, {}); }));
    EXPECT_EQ(Sent(GameUIFightChange::CM_FIGHT_HERO, GameUIFightChange::CM_FIGHT_HERO).back().second,
              "03" "00002711" "00002713" "00000000" "00000000" "00000000" "00000000" "00000003");
    EXPECT_FALSE(GameUIFightChange::IsShow());
}

TEST_F(TopArenaWindowTest, AWatchReplyCutShortIsLoggedAndSkipped) {
    ASSERT_NO_FATAL_FAILURE(Reply(KnockOut(1, 300, 1)));
    engineLog.Clear();
    Body look(W::SM_SINGLEGAME_VIEW);
    // Announces four line-ups but holds only one, with no heroes and an empty pet record, so
    // reading runs out at the second.
    look.Byte(4).Int(1500).Byte(0).Int(0).Short(0).Byte(0).Byte(0);
    ASSERT_NO_FATAL_FAILURE(Answered(W::CM_SINGLEGAME_VIEW, {std::move(look)}, [&] { Click("1/Grid/0/Watch/Button"); }));
    EXPECT_TRUE(Logged("top arena line-ups cut short"));
    // The panel still opens and its score falls back to "0:0", as it does when no games are
    // listed.
    EXPECT_EQ(Text("VsInfo/Result/Score"), "0:0");
}

} // namespace
} // namespace Devozaz::test
