// The chat in the desktop window, played with the X server's clicks: a real click on the chat bar
// of the main screen opens the chat's big form.
#include "tests/app/desktop/XvfbFixture.h"

#include <string>

#include "engine/res/Templates.h"
#include "src/social/GameUIChat.h"

namespace eng::sdl::test {
namespace {

TEST_F(XvfbRoadTest, ARealClickOnTheChatBarOpensTheBigForm) {
    Devozaz::GameUIChat::RegisterTemplate();
    const Vec2 bar = Middle("MainChatPanel", "rootSmall");
    ASSERT_NO_FATAL_FAILURE(ServeTheRoad());
    EXPECT_EQ(ClickInTheCityUntilItEnds("wait-window MainChatPanel/rootBig/rootMax\n", bar), 0)
        << "the click did not open the big form\n" << ReadFile(dir / "client.err");
}

} // namespace
} // namespace eng::sdl::test
