// The homeland in the desktop window, opened with the X server's clicks: in the city a real click on
// the training button opens its sub-menu, and a real click on the sub-menu's homeland button opens
// the homeland map, which ends the script. The sub-menu's grid packs its buttons as it runs, so the
// script tells where each button stands once laid out (its `point` step) and the clicks go there.
#include "tests/app/desktop/XvfbFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace eng::sdl::test {
namespace {

constexpr const char* Training = "MainPanel/RootBottomRight/Grid/peiyang/peiyang";
constexpr const char* SubMenu = "MainPanel/RootBottomRight/Grid/peiyang/RootSecond1/Root";
constexpr const char* Homeland = "MainPanel/RootBottomRight/Grid/peiyang/RootSecond1/Root/Grid/jiayuan";

TEST_F(XvfbRoadTest, RealClicksThroughTheTrainingMenuOpenTheHomeland) {
    ASSERT_NO_FATAL_FAILURE(ServeTheRoad());
    const std::string shot = (dir / "homeland.png").string();
    const pid_t pid = SpawnIntoTheCity(std::string("point ") + Training + "\nwait-window " + SubMenu + "\nframes 30\npoint " +
                                           Homeland + "\nwait-window HomelandPanel/CloseBtn\nframes 30\n",
                                       {"--verbose", "--screenshot", shot});
    Reaper reaper{pid};
    const std::string window = WindowInTheCity(pid);
    ASSERT_FALSE(window.empty());
    Vec2 training{}, homeland{};
    ASSERT_TRUE(Told(Training, training, std::chrono::seconds(60))) << Printed();
    // One click opens the sub-menu and a second would fold it: the next click waits for the
    // homeland button's place, told once the sub-menu has opened.
    ASSERT_TRUE(ClickAndAwaitPoint(window, training, Homeland, homeland)) << "the click did not open the training menu\n"
                                                                          << ReadFile(dir / "client.err");
    // The script ends once the homeland shows: one click, another only when the first did not land.
    int code = -1;
    for (int attempt = 0; attempt < 3 && code < 0; ++attempt) {
        ASSERT_TRUE(ClickAt(window, homeland));
        if (WaitUntil([&] { return Opened("HomelandPanel"); }, std::chrono::seconds(30))) code = WaitFor(pid, std::chrono::seconds(90));
    }
    reaper.pid = code < 0 ? pid : -1;
    ASSERT_EQ(code, 0) << "the click did not open the homeland\n" << ReadFile(dir / "client.err");
    EXPECT_TRUE(Opened("HomelandPanel")) << "the window's opening is reported by its name";
    KeepScreenshot(shot, "homeland-real-click.png");
}

} // namespace
} // namespace eng::sdl::test
