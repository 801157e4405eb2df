// The trial tower and the daily challenge hub as the programs run them, with the road's own
// scenario: the veteran account's scripts of assets/scripts climb two floors through the real
// battle and claim a box, open the top ten, sweep and collect, and reach the arena from the hub;
// the scripts' tree dumps show the hub, the tower while climbing, sweeping and after the sweep,
// and the top ten.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/road/ScriptDumpFixture.h"

namespace {

using namespace roadtest;

// Plays one script per test from the daily hub into the tower, its sweep or the arena, then checks
// request counts and the widget states in the dumps. Unlike a run that checks its own log, Play
// here is the base fixture's, and each test calls ExpectNoFault at its end with the script's name.
// Floors are rows counted from 0 in the grid, so row 4 is floor 5. The dumps follow the order of
// play, and a state expected in one is often the opposite of the one before.
class TowerRoadTest : public ScriptDumpTest {
protected:
    // The name must be that of the script just played, since it selects the log to search.
    void ExpectNoFault(const std::string& name) const {
        ExpectNotLogged(name, {"handlers of message", "read of", "not built: GameUITower", "not built: DailyPanel", "do not read",
                               "does not read", "no tower window", "tower state refused"});
    }
};

TEST_F(TowerRoadTest, TheHubOpensTheTowerWhereTwoFloorsAreClimbedAndABoxClaimed) {
    ASSERT_NO_FATAL_FAILURE(Play("road-tower.txt"));
    const std::vector<std::string> fights = Asked(12401);
    ASSERT_EQ(fights.size(), 2u);
    // 56 hex digits are 28 bytes: seven units at 4 bytes each.
    EXPECT_EQ(fights[0].size(), 56u) << "six heroes and the pet";
    EXPECT_EQ(fights[0], fights[1]) << "the same line-up for both floors";
    EXPECT_EQ(Asked(12003).size(), 2u);
    EXPECT_EQ(Asked(12403), (std::vector<std::string>{""}));
    EXPECT_EQ(Asked(12420).size(), 1u);

    const std::string hub = Tree("hub.txt");
    EXPECT_EQ(Text(hub, "DailyPanel/View/Grid/0/Cards/1/simpleLabel"), "剩餘 [00ff00]5/5[-]") << "no entry";
    EXPECT_EQ(Text(hub, "DailyPanel/View/Grid/0/Cards/5/simpleLabel"), "") << "no count text";
    EXPECT_EQ(Text(hub, "DailyPanel/View/Grid/0/Cards/5/titleLabel"), "試煉之塔");
    EXPECT_EQ(Text(hub, "DailyPanel/Money"), "300");
    // On the first page there is nothing to the left, so only the right arrow shows; after a page
    // turn the arena test expects the left one.
    EXPECT_EQ(Active(hub, "DailyPanel/ButtonLeft"), "0");
    EXPECT_EQ(Active(hub, "DailyPanel/ButtonRight"), "1");
    EXPECT_EQ(Active(hub, "DailyPanel/View/Grid/2"), "1") << "fifteen rows reach the third page";

    const std::string climbing = Tree("tower-climbing.txt");
    EXPECT_EQ(Text(climbing, "TowerPanel/Window/Root/PassLabel"), "5");
    EXPECT_EQ(Text(climbing, "TowerPanel/Window/Root/FightNumLabel"), "1000") << "floor 1's power";
    // Floor 1 can be fought while floor 2 is still under its fog.
    EXPECT_EQ(Active(climbing, "TowerPanel/Window/Floors/Grid/0/ButtonFight"), "1");
    EXPECT_EQ(Active(climbing, "TowerPanel/Window/Floors/Grid/1/Shy"), "1");
    EXPECT_EQ(Active(climbing, "TowerPanel/Window/RootAuto"), "0");

    const std::string revealed = Tree("tower-revealed.txt");
    EXPECT_EQ(Active(revealed, "TowerPanel/Window/Floors/Grid/1/Shy"), "0") << "floor 2's fog lifted";
    EXPECT_EQ(Active(revealed, "TowerPanel/Window/Floors/Grid/1/ButtonFight"), "1");
    EXPECT_EQ(Active(revealed, "TowerPanel/Window/Floors/Grid/1/Box"), "1") << "its box aside";
    // The box can be seen but not clicked before its floor is won; in the sweep test the collider
    // is on once floor 5 is passed.
    EXPECT_EQ(Active(revealed, "TowerPanel/Window/Floors/Grid/1/Box/BoxCollider"), "0");
    EXPECT_EQ(Active(revealed, "TowerPanel/Window/Floors/Grid/0/ButtonFight"), "0");

    const std::string boxed = Tree("tower-box.txt");
    // Claiming removes the box and only then opens the next floor: floor 3 loses its fog and gets
    // the fight button.
    EXPECT_EQ(Active(boxed, "TowerPanel/Window/Floors/Grid/1/Box"), "0") << "claimed";
    EXPECT_EQ(Active(boxed, "TowerPanel/Window/Floors/Grid/2/Shy"), "0");
    EXPECT_EQ(Active(boxed, "TowerPanel/Window/Floors/Grid/2/ButtonFight"), "1");

    const std::string top = Tree("topten.txt");
    EXPECT_EQ(Text(top, "TowerPanel/TopTen/Scroll/Grid/0/NameLabel"), "Leader");
    EXPECT_EQ(Active(top, "TowerPanel/TopTen/Scroll/Grid/0/IndexSprite"), "1");
    EXPECT_EQ(Text(top, "TowerPanel/TopTen/Scroll/Grid/0/FloorLabel"), "Floor 48");
    EXPECT_EQ(Text(top, "TowerPanel/TopTen/Scroll/Grid/2/NameLabel"), "Veteran");
    EXPECT_EQ(Active(top, "TowerPanel/TopTen/Scroll/Grid/2/ButtonFind"), "0") << "the player's own row";
    EXPECT_EQ(Text(top, "TowerPanel/TopTen/WhichFloorLabel"), "Floor 5");
    bool asked = false; // the find button's player card asks for the player
    // Looks only for the message id, anywhere in the log, so neither the body nor the number of
    // requests matters.
    for (const auto& [id, body] : Frames()) asked = asked || id == 13002;
    EXPECT_TRUE(asked) << "the find button's player card";
    ExpectNoFault("road-tower.txt");
}

TEST_F(TowerRoadTest, ASweepIsStartedFinishedAtOnceAndCollected) {
    ASSERT_NO_FATAL_FAILURE(Play("road-tower-sweep.txt"));
    EXPECT_EQ(Asked(12411).size(), 1u);
    EXPECT_EQ(Asked(12412).size(), 1u);
    EXPECT_EQ(Asked(12413).size(), 1u);
    // A lower bound, since the resources may be asked for at other moments too.
    EXPECT_GE(Asked(10008).size(), 2u) << "the diamonds asked again after the quick finish";

    const std::string sweeping = Tree("sweeping.txt");
    EXPECT_EQ(Active(sweeping, "TowerPanel/Window/RootAuto/ButtonQuick"), "1");
    EXPECT_EQ(Active(sweeping, "TowerPanel/Window/RootAuto/ButtonGet"), "0");
    // Five floors in 25 seconds are 5 seconds each, so 10 seconds bring the sweep to floor 2.
    EXPECT_EQ(Text(sweeping, "TowerPanel/Window/RootAuto/CurPassLabel"), "Floor 2") << "10 of 25 seconds run";
    EXPECT_EQ(Text(sweeping, "TowerPanel/Window/RootAuto/Scroll/Table/1/NumLabel"), "Floor 2");
    EXPECT_EQ(Active(sweeping, "TowerPanel/Window/Floors/Grid/2/ButtonFight"), "0");

    const std::string swept = Tree("swept.txt");
    // The quick finish runs the time down to zero and moves the label to the last floor, with one
    // table row for each floor up to row 4.
    EXPECT_EQ(Text(swept, "TowerPanel/Window/RootAuto/HaveTimeLabel"), "00:00:00");
    EXPECT_EQ(Text(swept, "TowerPanel/Window/RootAuto/CurPassLabel"), "Floor 5");
    EXPECT_EQ(Text(swept, "TowerPanel/Window/RootAuto/Scroll/Table/4/NumLabel"), "Floor 5");
    EXPECT_EQ(Active(swept, "TowerPanel/Window/RootAuto/ButtonGet"), "1");

    const std::string after = Tree("climbing-after.txt");
    EXPECT_EQ(Active(after, "TowerPanel/Window/Root"), "1");
    EXPECT_EQ(Active(after, "TowerPanel/Window/RootAuto"), "0");
    // The sweep passes floor 5 but leaves its box to the player, so the fog on floor 6 stays.
    EXPECT_EQ(Active(after, "TowerPanel/Window/Floors/Grid/4/Box/BoxCollider"), "1") << "floor 5's box waits";
    EXPECT_EQ(Active(after, "TowerPanel/Window/Floors/Grid/5/Shy"), "1") << "floor 6 until it is claimed";
    ExpectNoFault("road-tower-sweep.txt");
}

TEST_F(TowerRoadTest, TheHubsArenaCardOpensTheArena) {
    ASSERT_NO_FATAL_FAILURE(Play("road-hub-arena.txt"));
    EXPECT_EQ(Asked(12200).size(), 1u);
    EXPECT_EQ(Asked(12214).size(), 1u);
    const std::string page = Tree("hub-page1.txt");
    EXPECT_EQ(Active(page, "DailyPanel/ButtonLeft"), "1");
    EXPECT_EQ(Active(page, "DailyPanel/View/Grid/1/Cards/100/Lock"), "0");
    // The text shows tries left out of the limit, 5 less 1 used, in green; the next card has 3
    // less 3, and its zero turns red.
    EXPECT_EQ(Text(page, "DailyPanel/View/Grid/1/Cards/100/simpleLabel"), "剩餘 [00ff00]4/5[-]") << "one of five used";
    EXPECT_EQ(Text(page, "DailyPanel/View/Grid/1/Cards/101/simpleLabel"), "剩餘 [ff0000]0/3[-]") << "three of three used";
    const std::string arena = Tree("arena.txt");
    EXPECT_EQ(Text(arena, "PvpArenaPanel/Window/Scroll/Grid/0/Name"), "Rival");
    EXPECT_EQ(Active(arena, "DailyPanel"), "0") << "the arena's card closes the hub";
    ExpectNoFault("road-hub-arena.txt");
}

} // namespace
