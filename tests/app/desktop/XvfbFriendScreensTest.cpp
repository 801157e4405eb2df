// The friends window in the desktop window, played with the X server's clicks: a real click on
// the main screen's friend button opens the friends window.
#include "tests/app/desktop/XvfbFixture.h"

#include <string>

#include "engine/res/Templates.h"
#include "src/main/hud/GameUIMain.h"

namespace eng::sdl::test {
namespace {

TEST_F(XvfbRoadTest, ARealClickOnTheFriendButtonOpensTheFriendsWindow) {
    Devozaz::GameUIMain::RegisterTemplate();
    const Vec2 button = Middle("MainPanel", "RootBottomRight/VGrid/haoyou");
    ASSERT_NO_FATAL_FAILURE(ServeTheRoad());
    EXPECT_EQ(ClickInTheCityUntilItEnds("wait-window FriendPanel/Scroll/Grid/0\n", button), 0)
        << "the click did not open the friends window\n" << ReadFile(dir / "client.err");
}

} // namespace
} // namespace eng::sdl::test
