// The lottery in the desktop window, opened by the X server's click on the main screen's summon
// button where the running client says it lies; the script ends with the choose view shown and
// leaves its last frame as a screenshot (kept in DEVOZAZ_SCREENS when set).
#include "tests/app/desktop/XvfbFixture.h"

namespace eng::sdl::test {
namespace {

constexpr const char* Summon = "MainPanel/RootBottomRight/Grid/zhaohuan";

TEST_F(XvfbRoadTest, ARealClickOnTheSummonButtonOpensTheLottery) {
    ASSERT_NO_FATAL_FAILURE(ServeTheRoad());
    const std::string shot = (dir / "summon.png").string();
    const pid_t pid = SpawnIntoTheCity(std::string("point ") + Summon + "\nwait-window StoneBoxPanel/Choose/One/Button\nframes 40\n",
                                       {"--verbose", "--screenshot", shot});
    Reaper reaper{pid};
    const std::string window = WindowInTheCity(pid);
    ASSERT_FALSE(window.empty());
    Vec2 summon{};
    ASSERT_TRUE(Told(Summon, summon, std::chrono::seconds(90))) << Printed();
    // The script ends with the choose view.
    const int code = ClickAndAwaitTheEnd(pid, window, summon);
    reaper.pid = code < 0 ? pid : -1;
    ASSERT_EQ(code, 0) << "the click did not open the lottery\n" << ReadFile(dir / "client.err");
    EXPECT_TRUE(Opened("StoneBoxPanel")) << "the window's opening is reported by its name";
    KeepScreenshot(shot, "summon-real-click.png");
}

} // namespace
} // namespace eng::sdl::test
