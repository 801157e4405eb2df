// The star stones as the client plays them against the sandbox, with the first road's role: the
// training sub-menu's star button opens the window on the own hero; a green gem is inlaid into the
// first free slot that takes it and taken out again; on the synthesis tab a variation red gem and
// two red gems of its level are fused with luck stones, then the bag is fused up to level 3. The
// trees dumped at each step and the requests the game server received say what the player saw
// and asked.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/road/ProgramFixture.h"

namespace {

using namespace roadtest;

constexpr const char* Window = "UI Root/Camera/StarStonePanel";

class StarStonesRoadTest : public ProgramRoadTest {};

TEST_F(StarStonesRoadTest, AGemIsInlaidAndTakenOutThenThreeAreFusedAndTheBagFusedToLevelThree) {
    ASSERT_NO_FATAL_FAILURE(PlayFirstRoad());
    const size_t before = FrameLog().size();
    StartClient({"--unpaced", "--frames", "100000", "--until", "Main", "--script", Script("road-star-stones-after-road-first.txt").string()},
                "star.err");
    ASSERT_EQ(client->Wait(240s), 0) << ReadFile(work / "star.err");
    const std::string log = ReadFile(work / "star.err");
    for (const char* fault : {"not built: StarStone", "refused", "cut short", "template not found"})
        EXPECT_EQ(log.find(fault), std::string::npos) << fault << "\n" << log;
    const std::string w = Window, view = w + "/StarView", make = w + "/StarMake", list = w + "/Right/Scroll/Grid/";

    // The own hero's constellation: its red gem in slot 0, slot 4 opening at 3, slot 5 at 30.
    const std::string open = Tree("star-inlay.txt");
    ASSERT_FALSE(open.empty());
    EXPECT_EQ(Active(open, view), "1");
    EXPECT_EQ(Active(open, make), "0");
    EXPECT_EQ(Active(open, view + "/con/0/stone"), "1") << "filled";
    EXPECT_EQ(Active(open, view + "/con/2/stone"), "0") << "empty";
    EXPECT_EQ(Active(open, view + "/con/5/lock"), "1") << "locked";
    EXPECT_EQ(Active(open, view + "/con/4/lock"), "0");
    EXPECT_TRUE(FieldsOf(open, view + "/con/6").empty()) << "six slots";
    EXPECT_EQ(Text(open, w + "/starMoneyLabel"), "3");
    EXPECT_EQ(Active(open, w + "/Heroes/MyHero/Select"), "1");
    EXPECT_EQ(Text(open, list + "0/num"), "\u00d71");
    EXPECT_NE(Text(open, list + "0/name").find("紅寶石3級"), std::string::npos) << LineOf(open, list + "0/name");
    EXPECT_NE(Text(open, view + "/attrs/attrTip").find("[ffc900]"), std::string::npos);

    // The green gem: slot 0 takes any kind but is filled; slot 2 takes green.
    const std::vector<std::string> star = Asked(11100, before);
    ASSERT_EQ(star.size(), 2u);
    EXPECT_EQ(star[0], "00002711" "03" "01" "000075f9");
    EXPECT_EQ(star[1], "00002711" "03" "00");
    const std::string inlaid = Tree("star-inlaid.txt");
    EXPECT_EQ(Active(inlaid, view + "/con/2/stone"), "1");
    EXPECT_EQ(Text(inlaid, list + "0/num"), "\u00d72") << "one green gem fewer";
    const std::string removed = Tree("star-removed.txt");
    EXPECT_EQ(Active(removed, view + "/con/2/stone"), "0");
    EXPECT_EQ(Active(removed, view + "/con/0/stone"), "1") << "the red gem stays";
    EXPECT_EQ(Text(removed, list + "0/num"), "\u00d73") << "the stack's count from the reply";

    // The synthesis: the variation gem and two of the red stack, the luck stones checked.
    const std::string preview = Tree("star-make-preview.txt");
    EXPECT_EQ(Active(preview, make), "1");
    EXPECT_EQ(Active(preview, view), "0");
    EXPECT_EQ(Text(preview, make + "/stoneCountLabel"), "[00ff00]3[-]");
    EXPECT_EQ(Text(preview, make + "/bianyiCountLabel"), "+8%");
    EXPECT_EQ(Text(preview, make + "/top_percentLabel"), "33%");
    EXPECT_EQ(Text(preview, make + "/bottom_percentLabel"), "92%");
    EXPECT_EQ(Active(preview, make + "/StoneBianYi/Icon"), "1");
    EXPECT_EQ(Active(preview, make + "/StoneBianYi/WenHao"), "0");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Active(preview, make + "/btns/" + std::to_string(i) + "/icon"), "1") << i;
    EXPECT_EQ(Asked(11101, before), (std::vector<std::string>{"0000797d" "00007595" "00007595" "01"}));
    const std::string made = Tree("star-made.txt");
    EXPECT_EQ(Active(made, make + "/LockPanel"), "0");
    EXPECT_EQ(Text(made, w + "/starMoneyLabel"), "0") << "the three luck stones used";
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Active(made, make + "/btns/" + std::to_string(i) + "/icon"), "0") << i;
    EXPECT_EQ(Text(made, make + "/top_percentLabel"), "0%");

    // The fast synthesis up to level 3: its drop shown, the gems reloaded from the server.
    EXPECT_EQ(Asked(11102, before), (std::vector<std::string>{"00000003" "01"}));
    const std::vector<std::string> bags = Asked(11000, before);
    EXPECT_GE(bags.size(), 2u) << "the login's bag and the reload";
    const std::string fast = Tree("star-fast.txt");
    EXPECT_EQ(Active(fast, make + "/fastEffect"), "0");
    EXPECT_EQ(Active(fast, "UI Root/Camera/MessageJump/AwardBox"), "1") << "the drop shown";
    EXPECT_EQ(Active(fast, list + "5"), "1") << "six stacks after the reload";
    EXPECT_NE(Text(fast, list + "3/name").find("綠寶石2級"), std::string::npos) << LineOf(fast, list + "3/name");
    EXPECT_NE(log.find("add award"), std::string::npos);
}

// With the heroes beside the role's own one: the second hero's constellation and its green slot.
class StarStonesSecondHeroRoadTest : public ProgramRoadTest {
protected:
    void EditScenario(json& scenario) override { scenario["roles"]["otherHeroes"] = true; }
};

TEST_F(StarStonesSecondHeroRoadTest, AGemIsInlaidIntoTheSecondHerosGreenSlotAndTakenOut) {
    ASSERT_NO_FATAL_FAILURE(PlayFirstRoad());
    const size_t before = FrameLog().size();
    StartClient({"--unpaced", "--frames", "100000", "--until", "Main", "--script", Script("tests/road/road-star-stones-second-hero.txt").string()},
                "second.err");
    ASSERT_EQ(client->Wait(240s), 0) << ReadFile(work / "second.err");
    const std::string w = Window, view = w + "/StarView";
    const std::string chosen = Tree("star-second.txt");
    ASSERT_FALSE(chosen.empty());
    EXPECT_EQ(Active(chosen, w + "/Heroes/Grid/0/Select"), "1");
    EXPECT_EQ(Active(chosen, w + "/Heroes/MyHero/Select"), "0");
    EXPECT_EQ(Active(chosen, view + "/con/3"), "1");
    EXPECT_EQ(Active(chosen, view + "/con/4"), "0") << "four slots: the own hero's fifth and sixth are hidden";
    EXPECT_EQ(Active(chosen, view + "/con/3/lock"), "1") << "opens at 40";
    const std::vector<std::string> star = Asked(11100, before);
    ASSERT_EQ(star.size(), 2u);
    // The hero's template id, its green slot (table position 2), then the removal of that slot.
    EXPECT_EQ(star[0].substr(8), "02" "01" "000075f9");
    EXPECT_NE(star[0].substr(0, 8), "00002711") << "the second hero, not the own one";
    EXPECT_EQ(star[1], star[0].substr(0, 8) + "02" "00");
    EXPECT_EQ(Active(Tree("star-second-inlaid.txt"), view + "/con/1/stone"), "1");
    EXPECT_EQ(Active(Tree("star-second-removed.txt"), view + "/con/1/stone"), "0");
}

} // namespace
