// The mystery shop in the desktop window, opened with the X server's clicks: the veteran account's
// role signs in, a real click on the main screen's shop menu opens it and a real click on its
// mystery-shop button (each at its place as the running client laid it out, told by the script's
// `point` step) opens the stores window on its first tab, whose list ends the script.
#include "tests/app/desktop/XvfbFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace eng::sdl::test {
namespace {

constexpr const char* ShopMenu = "MainPanel/RootBottomRight/VGrid/shangdian";
constexpr const char* MysteryShop = "MainPanel/RootBottomRight/ShopSecond/Grid/shangpu";

TEST_F(XvfbRoadTest, RealClicksOpenTheMysteryShop) {
    ASSERT_NO_FATAL_FAILURE(ServeTheRoad());
    const std::string shot = (dir / "stores.png").string();
    ScriptUpTo("road-stores.txt", "wait-closed MainPanel/Picture", dir / "stores.txt",
               std::string("frames 30\npoint ") + ShopMenu + "\nwait-window " + MysteryShop + "\nframes 20\npoint " + MysteryShop +
                   "\nwait-window StorePanel/Scroll/Grid/9\nframes 30\n");
    const pid_t pid = SpawnClient({"--verbose", "--screenshot", shot, "--frames", "36000", "--until", "Main", "--script",
                                   (dir / "stores.txt").string()});
    ASSERT_GT(pid, 0);
    Reaper reaper{pid};
    const std::string window = ClientWindow();
    ASSERT_FALSE(window.empty()) << Printed();
    Vec2 at{}, then{};
    ASSERT_TRUE(Told(ShopMenu, at, std::chrono::seconds(240))) << Printed();
    ASSERT_TRUE(ClickAndAwaitPoint(window, at, MysteryShop, then)) << "no click opened the shop menu\n" << ReadFile(dir / "client.err");
    const int code = ClickAndAwaitTheEnd(pid, window, then);
    reaper.pid = code < 0 ? pid : -1;
    ASSERT_EQ(code, 0) << "the click on the mystery shop did not show its list\n" << ReadFile(dir / "client.err");
    EXPECT_TRUE(Opened("StorePanel")) << "the window's opening is reported by its name";
    KeepScreenshot(shot, "stores-real-click.png");
}

} // namespace
} // namespace eng::sdl::test
