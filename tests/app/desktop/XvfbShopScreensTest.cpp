// The VIP page in the desktop window, opened by the X server's click on the main screen's VIP
// button: the client's script waits for the page and ends the run once it shows.
#include "tests/app/desktop/XvfbFixture.h"

#include "src/main/hud/GameUIMain.h"

namespace eng::sdl::test {
namespace {

TEST_F(XvfbRoadTest, ARealClickOnTheVipButtonOpensTheVipPage) {
    Devozaz::GameUIMain::RegisterTemplate();
    const Vec2 vip = Middle("MainPanel", "RootTopLeft/Vip/Button");
    ASSERT_NO_FATAL_FAILURE(ServeTheRoad());
    EXPECT_EQ(ClickInTheCityUntilItEnds("wait-window VIPPanel/Vip\nframes 30\n", vip), 0)
        << "the VIP page did not show\n" << ReadFile(dir / "client.err");
}

} // namespace
} // namespace eng::sdl::test
