// The equipment workshop in the desktop window, played with the X server's clicks: in the city the
// script opens the training sub-menu, a real click on its workshop button (at its place as the
// running client laid it out, told by the script's `point` step) opens the workshop on the
// strengthen tab, and a real click on the star-up toggle switches the tab, which ends the script.
#include "tests/app/desktop/XvfbFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace eng::sdl::test {
namespace {

constexpr const char* Workshop = "MainPanel/RootBottomRight/Grid/peiyang/RootSecond1/Root/Grid/zhuangbei";
constexpr const char* StarUpTab = "EquipMakePanel/Right/Grid/3";

TEST_F(XvfbRoadTest, ARealClickOnTheStarUpToggleSwitchesTheWorkshopsTab) {
    ASSERT_NO_FATAL_FAILURE(ServeTheRoad());
    const std::string shot = (dir / "workshop.png").string();
    const pid_t pid = SpawnIntoTheCity(std::string("click MainPanel/RootBottomRight/Grid/peiyang/peiyang\n"
                                                   "wait-window MainPanel/RootBottomRight/Grid/peiyang/RootSecond1/Root\nframes 30\npoint ") +
                                           Workshop + "\nwait-window EquipMakePanel/Right/Strength\nframes 30\npoint " + StarUpTab +
                                           "\nwait-window EquipMakePanel/Right/StarUp\nframes 30\n",
                                       {"--verbose", "--screenshot", shot});
    Reaper reaper{pid};
    const std::string window = WindowInTheCity(pid);
    ASSERT_FALSE(window.empty());
    Vec2 workshop{}, tab{};
    ASSERT_TRUE(Told(Workshop, workshop, std::chrono::seconds(90))) << Printed();
    // The toggle's place is told once the workshop shows.
    ASSERT_TRUE(ClickAndAwaitPoint(window, workshop, StarUpTab, tab)) << "the click did not open the workshop\n"
                                                                      << ReadFile(dir / "client.err");
    EXPECT_TRUE(Opened("EquipMakePanel")) << "the window's opening is reported by its name";
    // The script ends with the star-up tab shown.
    const int code = ClickAndAwaitTheEnd(pid, window, tab);
    reaper.pid = code < 0 ? pid : -1;
    ASSERT_EQ(code, 0) << "the click did not switch the tab\n" << ReadFile(dir / "client.err");
    KeepScreenshot(shot, "workshop-real-click.png");
}

} // namespace
} // namespace eng::sdl::test
