// The ship dock in the desktop window, opened with the X server's click: a guild member's script
// (the guild member's, hall's, city war's and ships' scenarios over the road's) opens the hall, its
// soldier's sea map and the guild island's card; a real click on the card's ship button, at its
// place as the running client laid it out (told by the script's `point` step), opens the dock,
// which ends the script.
#include "tests/app/desktop/XvfbFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace eng::sdl::test {
namespace {

constexpr const char* Save = "IslandInfoPanel/RootSave/ButtonSave";

TEST_F(XvfbRoadTest, ARealClickOnTheIslandCardsShipButtonOpensTheDock) {
    ASSERT_NO_FATAL_FAILURE(ServeTheRoad(Over({"guild-member.json", "guild-hall.json", "city-war.json", "ships.json"})));
    const std::string shot = (dir / "dock.png").string();
    const pid_t pid = SpawnIntoTheCity(std::string("click MainPanel/RootBottomRight/VGrid/gonghui\nwait-window MeetMainPanel/Npc/1020\n"
                                                   "frames 30\nclick MeetMainPanel/Npc/1020\nwait-window IslandPanel/Parent/1\n"
                                                   "frames 30\nclick IslandPanel/ButtonGuildIsland\nwait-window ") +
                                           Save + "\nframes 60\npoint " + Save + "\nwait-window ShipHomePanel/ButtonGo\nframes 30\n",
                                       {"--verbose", "--screenshot", shot});
    Reaper reaper{pid};
    const std::string window = WindowInTheCity(pid);
    ASSERT_FALSE(window.empty());
    Vec2 button{};
    ASSERT_TRUE(Told(Save, button, std::chrono::seconds(120))) << Printed();
    const int code = ClickUntilItEnds(pid, window, button);
    reaper.pid = code < 0 ? pid : -1;
    EXPECT_EQ(code, 0) << "the click did not open the dock\n" << ReadFile(dir / "client.err");
    EXPECT_TRUE(Opened("ShipHomePanel")) << "the dock's opening is reported by its name";
    KeepScreenshot(shot, "ship-dock-click.png");
}

} // namespace
} // namespace eng::sdl::test
