// The chat in the desktop window, played with the X server's clicks: a real click on the chat bar
// of the main screen opens the chat's big form.
#include "tests/app/desktop/XvfbFixture.h"

#include <sys/wait.h>

#include <string>

#include "engine/res/Templates.h"
#include "src/social/GameUIChat.h"

namespace eng::sdl::test {
namespace {

TEST_F(XvfbRoadTest, ARealClickOnTheChatBarOpensTheBigForm) {
    Devozaz::GameUIChat::RegisterTemplate();
    const Vec2 bar = Middle("MainChatPanel", "rootSmall");
    ASSERT_NO_FATAL_FAILURE(ServeTheRoad());
    const pid_t pid = SpawnIntoTheCity("wait-window MainChatPanel/rootBig/rootMax\n");
    ASSERT_GT(pid, 0);
    Reaper reaper{pid};
    const std::string window = ClientWindow();
    ASSERT_FALSE(window.empty()) << Printed();
    ASSERT_TRUE(ReachedTheCity(pid)) << Printed();
    // A click before the screen is there lands elsewhere; then it is made again.
    const int code = ClickUntilItEnds(pid, window, bar);
    reaper.pid = code < 0 ? pid : -1;
    EXPECT_EQ(code, 0) << "the click did not open the big form\n" << ReadFile(dir / "client.err");
}

} // namespace
} // namespace eng::sdl::test
