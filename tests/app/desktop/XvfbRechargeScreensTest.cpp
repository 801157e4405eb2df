// The recharge-events window in the desktop window, opened by the X server's click on the main
// screen's events button: the client's script waits for the first tab and ends the run once it shows.
#include "tests/app/desktop/XvfbFixture.h"

namespace eng::sdl::test {
namespace {

TEST_F(XvfbRoadTest, ARealClickOnTheEventsButtonOpensTheRechargeEventsWindow) {
    const Vec2 button = MessageGridButton("RootTopLeft/Grid2/xianshihuodong");
    ASSERT_NO_FATAL_FAILURE(ServeTheRoad());
    EXPECT_EQ(ClickInTheCityUntilItEnds("wait-window PayPanel/functionRoot/1/About\nframes 30\n", button), 0)
        << "the recharge-events window did not show\n" << ReadFile(dir / "client.err");
}

} // namespace
} // namespace eng::sdl::test
