// The lottery in the desktop window, opened by the X server's click on the main screen's summon
// button where the running client says it lies; the script ends with the choose view shown and
// leaves its last frame as a screenshot (kept in DEVOZAZ_SCREENS when set).
#include "tests/app/desktop/XvfbFixture.h"

#include <sys/wait.h>

namespace eng::sdl::test {
namespace {

constexpr const char* Summon = "MainPanel/RootBottomRight/Grid/zhaohuan";

TEST_F(XvfbRoadTest, ARealClickOnTheSummonButtonOpensTheLottery) {
    ASSERT_NO_FATAL_FAILURE(ServeTheRoad());
    const std::string shot = (dir / "summon.png").string();
    const pid_t pid = SpawnIntoTheCity(std::string("point ") + Summon + "\nwait-window StoneBoxPanel/Choose/One/Button\nframes 40\n",
                                       {"--verbose", "--screenshot", shot});
    ASSERT_GT(pid, 0);
    Reaper reaper{pid};
    const std::string window = ClientWindow();
    ASSERT_FALSE(window.empty()) << Printed();
    ASSERT_TRUE(ReachedTheCity(pid)) << Printed();
    size_t from = 0;
    Vec2 summon{};
    ASSERT_TRUE(WaitUntil([&] { return PointAfter(Printed(), Summon, from = 0, summon); }, std::chrono::seconds(90))) << Printed();
    // One click, another only when the first did not land; the script ends with the choose view.
    int code = -1, status = 0;
    for (int attempt = 0; attempt < 3 && code < 0; ++attempt) {
        ASSERT_TRUE(ClickAt(window, summon));
        if (WaitUntil([&] { return ::waitpid(pid, &status, WNOHANG) == pid; }, std::chrono::seconds(30)))
            code = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    }
    reaper.pid = code < 0 ? pid : -1;
    ASSERT_EQ(code, 0) << "the click did not open the lottery\n" << ReadFile(dir / "client.err");
    EXPECT_TRUE(Opened("StoneBoxPanel")) << "the window's opening is reported by its name";
    KeepScreenshot(shot, "summon-real-click.png");
}

} // namespace
} // namespace eng::sdl::test
