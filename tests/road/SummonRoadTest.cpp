// The lottery, alchemy and the magic box as the programs play them, each reached by clicks from
// the main screen: the trees dumped at the choose view, the results and the windows after a buy,
// and the requests the game server received, say what the player saw and asked.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/road/ScriptDumpFixture.h"

namespace {

using namespace roadtest;

// Drives the client through the summon, alchemy and magic box windows and compares what it drew
// and sent with fixed values. Each test first plays the whole first road, then starts the client
// again with a script that goes on from that state and dumps the widget tree at named moments. The
// checks look widgets up in those dumps by their full path from the root, and count requests in
// the game server's frame log. The derived fixtures change the scenario through EditScenario, so
// their first road runs on the changed data too.
constexpr const char* Box = "UI Root/Camera/StoneBoxPanel";
constexpr const char* Alchemy = "UI Root/Camera/AlchemyPanel/Window";
constexpr const char* Magic = "UI Root/Camera/MagicBoxPanel";
constexpr const char* SummonDot = "UI Root/Camera/MainPanel/RootBottomRight/Grid/zhaohuan/Red";

// Adds a log check to the base fixture's script run, so a window that was not built or a step that
// was skipped fails the test even when the client exits with 0.
class SummonRoadTest : public ScriptDumpTest {
protected:
    // Hides the base method of the same name, so the qualified call is needed to keep this from
    // calling itself. If the run fails fatally, the macro returns before the log is looked at. A
    // fatal failure leaves only this method, which is why the tests wrap their calls in
    // ASSERT_NO_FATAL_FAILURE as well.
    void Play(const std::string& script) {
        ASSERT_NO_FATAL_FAILURE(ScriptDumpTest::Play(script));
        ExpectNotLogged(script, {"not built: GameUIStoneBox", "not built: MagicBox", "not built: MainAlchemy", "skipped", "refused", "read of"});
    }
};

TEST_F(SummonRoadTest, AFreeSingleAndATenDrawTurnEveryCardAndShowTheHeroAndTheFragment) {
    ASSERT_NO_FATAL_FAILURE(PlayFirstRoad());
    // The log already holds the first road's frames; this mark lets the request check further down
    // look only at what the summon script sent.
    const size_t before = FrameLog().size();
    ASSERT_NO_FATAL_FAILURE(Play("road-summon-after-road-first.txt"));
    // A std::string copy, because two C string literals cannot be joined with +.
    const std::string b = Box;
    EXPECT_EQ(Active(Tree("summon-city.txt"), SummonDot), "1") << "the free single draw is due";
    const std::string choose = Tree("summon-choose.txt");
    ASSERT_FALSE(choose.empty());
    EXPECT_EQ(Active(choose, b + "/Choose"), "1");
    EXPECT_EQ(Active(choose, b + "/Result"), "0");
    EXPECT_EQ(Text(choose, b + "/Choose/One/Title"), "[40FF40]免費");
    EXPECT_EQ(Active(choose, b + "/Choose/One/Red"), "1");
    // rfind with position 0 can match only at the start, so this is a prefix test. The seconds are
    // left out because the countdown keeps running until the dump.
    EXPECT_EQ(Text(choose, b + "/Choose/MoneyOne/Title").rfind("00:59:", 0), 0u) << "an hour to the free wish";
    EXPECT_EQ(Active(choose, b + "/Choose/MoneyOne/Red"), "0");
    EXPECT_EQ(Text(choose, b + "/Choose/One/Label"), "1");
    EXPECT_EQ(Text(choose, b + "/Choose/Ten/Label"), "10");
    EXPECT_EQ(Text(choose, b + "/Choose/MoneyOne/Label"), "280");
    EXPECT_EQ(Text(choose, b + "/Choose/MoneyTen/Label"), "2500");
    EXPECT_EQ(Text(choose, b + "/TopLeft/Stone"), "10");
    // 20 wishes made, luck 3 of a cycle of 10: ten to the next bonus, seven to the rare hero.
    EXPECT_EQ(Text(choose, b + "/Choose/RightCount"), "再祈願10次得額外獎勵\\n7次內必得稀有英雄");
    // The free single draw, then the ten draw paid with items.
    EXPECT_EQ(Asked(14101, before), (std::vector<std::string>{"0101", "0400"}));
    const std::string single = Tree("summon-single.txt");
    EXPECT_EQ(Active(single, b + "/Result/RootOne"), "1");
    EXPECT_EQ(Active(single, b + "/Result/RootOne/Grid/0/Item"), "1") << "the card turned face up";
    EXPECT_EQ(Active(single, b + "/Result/RootButton/ButtonAgain"), "1") << "no free draw left: again costs a scroll";
    EXPECT_EQ(Text(single, b + "/Result/RootButton/ButtonAgain/Pay"), "1");
    EXPECT_EQ(Active(single, b + "/Result/RootButton/ButtonAgain/PayMoney"), "0");
    EXPECT_EQ(Active(single, b + "/Result/jizhi"), "1") << "the single draw's extra reward";
    // This dump and the next catch the ten draw halfway. Cards count from 0: here 2 is up and 3
    // still down, later 6 is up and 7 down, so each pair shows that the turning stops at a card
    // with something to display.
    const std::string hero = Tree("summon-hero.txt");
    EXPECT_EQ(Active(hero, b + "/Result/RootTen/Grid/2/Item"), "1");
    EXPECT_EQ(Active(hero, b + "/Result/RootTen/Grid/3/Item"), "0") << "card 3 waits for the hero's display";
    // The buttons stay away while cards are still to be turned; the same widget is expected on
    // once all ten are up.
    EXPECT_EQ(Active(hero, b + "/Result/RootButton"), "0");
    const std::string fragment = Tree("summon-fragment.txt");
    EXPECT_EQ(Active(fragment, b + "/Result/RootTen/Grid/6/Item"), "1");
    EXPECT_EQ(Active(fragment, b + "/Result/RootTen/Grid/7/Item"), "0");
    const std::string ten = Tree("summon-ten.txt");
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(Active(ten, b + "/Result/RootTen/Grid/" + std::to_string(i) + "/Item"), "1") << "card " << i;
    EXPECT_EQ(Active(ten, b + "/Result/RootButton"), "1");
    const std::string back = Tree("summon-back.txt");
    EXPECT_EQ(Active(back, b), "0");
    EXPECT_EQ(Active(back, SummonDot), "0") << "no free draw is due any more";
}

TEST_F(SummonRoadTest, AlchemyBuysOnceAndThenFiveTimesOneAfterAnother) {
    ASSERT_NO_FATAL_FAILURE(PlayFirstRoad());
    // Marks the end of the first road's frames, so the six buys counted below are this script's
    // alone.
    const size_t before = FrameLog().size();
    ASSERT_NO_FATAL_FAILURE(Play("road-alchemy-after-road-first.txt"));
    const std::string a = Alchemy;
    const std::string open = Tree("alchemy-open.txt");
    ASSERT_FALSE(open.empty());
    // The label counts the buys left: 10 at first, 9 after one, 4 after five more. The price
    // beside it goes from 10 to 20 to 40 over the same dumps.
    EXPECT_EQ(Text(open, a + "/UseLabel"), "10/10");
    EXPECT_EQ(Text(open, a + "/MoneyLabel"), "10");
    EXPECT_EQ(Text(open, a + "/GoldLabel"), "500");
    EXPECT_EQ(Text(open, a + "/msgLabel"), "再購買3次可得2倍金幣");
    const std::string once = Tree("alchemy-once.txt");
    EXPECT_EQ(Text(once, a + "/UseLabel"), "9/10");
    EXPECT_EQ(Text(once, a + "/MoneyLabel"), "20");
    const std::string five = Tree("alchemy-five.txt");
    EXPECT_EQ(Text(five, a + "/UseLabel"), "4/10");
    EXPECT_EQ(Text(five, a + "/MoneyLabel"), "40");
    // Six buys are made, so four more lead to the tenth; the first text, three more from none,
    // pointed to the third. Both the distance and the multiplier must move on with the buys.
    EXPECT_EQ(Text(five, a + "/msgLabel"), "再購買4次可得5倍金幣");
    // The count constructor gives six equal bodies: one from the single buy and five from the
    // fivefold one, which goes out as separate requests and not as one with a count.
    EXPECT_EQ(Asked(10010, before), std::vector<std::string>(6, "01")) << "six gold buys, one after another";
    EXPECT_EQ(Active(five, a + "/OneBtn"), "1");
}

// The magic box needs VIP 3 to show and to draw: the scenario's VIP data gives the role level 3.
class MagicRoadTest : public SummonRoadTest {
protected:
    void EditScenario(json& scenario) override { scenario["shop"]["vip"] = 3; }
};

TEST_F(MagicRoadTest, ADrawFillsFiveIconsAndShowsTheHeroAndTheFragmentBeforeOk) {
    ASSERT_NO_FATAL_FAILURE(PlayFirstRoad());
    ASSERT_NO_FATAL_FAILURE(Play("tests/road/road-magic.txt"));
    const std::string m = Magic;
    const std::string open = Tree("magic-open.txt");
    ASSERT_FALSE(open.empty());
    EXPECT_EQ(Text(open, m + "/BottomWindow/UseMoney"), "x200");
    EXPECT_EQ(Active(open, m + "/Heroes/10001"), "1") << "the heroes on show are named by their templates";
    EXPECT_EQ(Active(open, m + "/Heroes/10003"), "1");
    EXPECT_EQ(Active(open, m + "/BottomWindow/AgainBtns"), "0");
    // Counts over the whole log, the first road included, so exactly one draw may be sent in both
    // runs together.
    EXPECT_EQ(Asked(16601).size(), 1u);
    // Both dumps look at the same result window; only the Convert part tells the fragment's
    // display from the hero's.
    EXPECT_EQ(Active(Tree("magic-hero.txt"), "UI Root/Camera/HeroResult/Convert"), "0") << "the hero first";
    EXPECT_EQ(Active(Tree("magic-fragment.txt"), "UI Root/Camera/HeroResult/Convert"), "1") << "then the fragment";
    const std::string drawn = Tree("magic-drawn.txt");
    EXPECT_EQ(Active(drawn, m + "/BottomWindow/AgainBtns"), "1");
    EXPECT_EQ(Active(drawn, m + "/BottomWindow/ButtonDraw"), "0");
    // Slots 0 to 4 must be filled and slot 5 empty, which pins the number of rewards from both
    // sides.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Active(drawn, m + "/Box/ItemList/" + std::to_string(i) + "/Icon"), "1") << "icon " << i;
    EXPECT_EQ(Active(drawn, m + "/Box/ItemList/5/Icon"), "0");
    EXPECT_EQ(Text(drawn, m + "/Box/ItemList/0/Count"), "1500");
    EXPECT_EQ(Text(drawn, m + "/Box/ItemList/2/Count"), "x2");
    // The role starts with 300 and the button showed x200, so 100 must be left.
    EXPECT_EQ(Text(drawn, m + "/BottomWindow/Money"), "100") << "300 diamonds less the price";
    const std::string ok = Tree("magic-ok.txt");
    // Confirming brings back the draw button and empties the slots, ready for another draw.
    EXPECT_EQ(Active(ok, m + "/BottomWindow/ButtonDraw"), "1");
    EXPECT_EQ(Active(ok, m + "/Box/ItemList/0/Icon"), "0");
}

// The server refuses the free single draw: its refusal reaches the draw's request, and the window
// keeps its choose view with the free draw still offered and the dot still on.
class RefusedSummonRoadTest : public SummonRoadTest {
protected:
    void EditScenario(json& scenario) override {
        const json refused = json{{"id", 20000}, {"fields", json::array({Field("short", -20110), Field("short", 24101)})}};
        // Assigning to the key replaces its whole list of replies, so the refusal is the one frame
        // left under it. The other entries stay as they were.
        scenario["game"]["replies"]["14101/1"] = json::array({refused});
    }
};

TEST_F(RefusedSummonRoadTest, ARefusedDrawLeavesTheChooseViewAndTheFreeDraw) {
    ASSERT_NO_FATAL_FAILURE(PlayFirstRoad());
    // The client is started directly because Play fails on any log that contains "refused", a word
    // this run may rightly write.
    StartClient({"--unpaced", "--frames", "100000", "--until", "Main", "--script", Script("tests/road/road-summon-refused.txt").string()},
                "refused.err");
    ASSERT_EQ(client->Wait(240s), 0) << ReadFile(work / "refused.err");
    const std::string b = Box;
    const std::string tree = Tree("summon-refused.txt");
    ASSERT_FALSE(tree.empty());
    EXPECT_EQ(Active(tree, b + "/Choose"), "1");
    EXPECT_EQ(Active(tree, b + "/Result"), "0");
    EXPECT_EQ(Text(tree, b + "/Choose/One/Title"), "[40FF40]免費") << "the free draw is still there";
    // The same 10 as before a draw in the test above: a refused draw costs no scroll.
    EXPECT_EQ(Text(tree, b + "/TopLeft/Stone"), "10");
    EXPECT_EQ(Active(Tree("summon-refused-city.txt"), SummonDot), "1");
    // No mark is passed, so the whole log is searched: the draw went out once and was not repeated
    // after the refusal.
    EXPECT_EQ(Asked(14101), (std::vector<std::string>{"0101"}));
}

} // namespace
