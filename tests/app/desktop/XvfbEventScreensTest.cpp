// The limited-time events window in the desktop window, opened by the X server's click on the
// main screen's limited-time button, with the events scenario's pushes at the world's entry: the
// client's script waits for the window's first tab and ends the run once it shows.
#include "tests/app/desktop/XvfbFixture.h"

#include <fstream>

#include "src/main/hud/GameUIMain.h"

namespace eng::sdl::test {
namespace {

TEST_F(XvfbRoadTest, ARealClickOnTheLimitedTimeButtonOpensItsWindow) {
    Devozaz::GameUIMain::RegisterTemplate();
    const Vec2 button = Middle("MainPanel", "RootTopLeft/Grid2/limitTime");
    Road road;
    road.scenario = [](nlohmann::json& scenario) {
        nlohmann::json events;
        std::ifstream(Source() / "tools/sandbox/scenarios/events.json") >> events;
        scenario.merge_patch(events);
    };
    ASSERT_NO_FATAL_FAILURE(ServeTheRoad(road));
    const pid_t pid = SpawnIntoTheCity("wait-window LimitTimeReward/FuncBtns/12\nframes 30\n");
    ASSERT_GT(pid, 0);
    Reaper reaper{pid};
    const std::string window = ClientWindow();
    ASSERT_FALSE(window.empty()) << Printed();
    ASSERT_TRUE(ReachedTheCity(pid)) << Printed();
    const int exit = ClickUntilItEnds(pid, window, button);
    if (exit >= 0) reaper.pid = -1;
    EXPECT_EQ(exit, 0) << "the limited-time window did not show\n" << ReadFile(dir / "client.err");
}

} // namespace
} // namespace eng::sdl::test
