// The welfare window in the desktop window, opened by the X server's click on the main screen's
// welfare button: the client's script waits for the daily sign-in page and ends the run once it shows.
#include "tests/app/desktop/XvfbFixture.h"

namespace eng::sdl::test {
namespace {

TEST_F(XvfbRoadTest, ARealClickOnTheWelfareButtonOpensTheWelfareWindow) {
    const Vec2 button = MessageGridButton("RootTopLeft/Grid2/fuli");
    ASSERT_NO_FATAL_FAILURE(ServeTheRoad());
    EXPECT_EQ(ClickInTheCityUntilItEnds("wait-window ActivityPanel/Table/0/Panel/Grid/0\nframes 30\n", button), 0)
        << "the welfare window did not show\n" << ReadFile(dir / "client.err");
}

} // namespace
} // namespace eng::sdl::test
