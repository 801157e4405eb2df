// The recharge-events window in the desktop window, opened by the X server's click on the main
// screen's events button: the client's script waits for the first tab and ends the run once it shows.
#include "tests/app/desktop/XvfbFixture.h"

#include "src/main/hud/GameUIMain.h"

namespace eng::sdl::test {
namespace {

TEST_F(XvfbRoadTest, ARealClickOnTheEventsButtonOpensTheRechargeEventsWindow) {
    Devozaz::GameUIMain::RegisterTemplate();
    const Vec2 button = Middle("MainPanel", "RootTopLeft/Grid2/xianshihuodong");
    ASSERT_NO_FATAL_FAILURE(ServeTheRoad());
    const pid_t pid = SpawnIntoTheCity("wait-window PayPanel/functionRoot/1/About\nframes 30\n");
    ASSERT_GT(pid, 0);
    Reaper reaper{pid};
    const std::string window = ClientWindow();
    ASSERT_FALSE(window.empty()) << Printed();
    ASSERT_TRUE(ReachedTheCity(pid)) << Printed();
    // A click before the screen is there lands elsewhere; then it is made again, until the run ends.
    const int exit = ClickUntilItEnds(pid, window, button);
    if (exit >= 0) reaper.pid = -1;
    EXPECT_EQ(exit, 0) << "the recharge-events window did not show\n" << ReadFile(dir / "client.err");
}

} // namespace
} // namespace eng::sdl::test
