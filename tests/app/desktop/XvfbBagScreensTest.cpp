// The bag in the desktop window, played with the X server's clicks: the veteran account's role
// (past the bag's level and quest) signs in, a real click on the main screen's bag button opens
// the bag, its low-item offer is turned down, a real click on the materials toggle shows the
// materials and a real click on the iron scrap's cell (each at its place as the running client laid
// it out, told by the script's `point` step) opens the material panel, which ends the script.
#include "tests/app/desktop/XvfbFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace eng::sdl::test {
namespace {

constexpr const char* BagButton = "MainPanel/RootBottomRight/Grid/beibao";
constexpr const char* MaterialsToggle = "BagPanel/ToggleGrid/4";
constexpr const char* ScrapCell = "BagPanel/Scroll/Grid/33554438";

TEST_F(XvfbRoadTest, RealClicksOpenTheBagAndACellsPanel) {
    ASSERT_NO_FATAL_FAILURE(ServeTheRoad());
    const std::string shot = (dir / "bag.png").string();
    ScriptUpTo("road-bag.txt", "wait-closed MainPanel/Picture", dir / "bag.txt",
               std::string("frames 30\npoint ") + BagButton +
                   "\nwait-window MessageBox/0/ButtonNo\nframes 20\nclick MessageBox/0/ButtonNo\nwait-closed MessageBox/0\n"
                   "frames 20\npoint " + MaterialsToggle + "\nwait-closed BagPanel/Scroll/Grid/33554436\nframes 20\npoint " +
                   ScrapCell + "\nwait-window BagPanel/RootLeft/RootMaterial/RootOld/ButtonSell\nframes 30\n");
    const pid_t pid = SpawnClient({"--verbose", "--screenshot", shot, "--frames", "36000", "--until", "Main", "--script",
                                   (dir / "bag.txt").string()});
    ASSERT_GT(pid, 0);
    Reaper reaper{pid};
    const std::string window = ClientWindow();
    ASSERT_FALSE(window.empty()) << Printed();
    // Each place is told once the step before it has shown its window: one click each, another
    // only when the first did not land.
    Vec2 at{};
    ASSERT_TRUE(Told(BagButton, at, std::chrono::seconds(240))) << Printed();
    for (const char* next : {MaterialsToggle, ScrapCell}) {
        Vec2 then{};
        ASSERT_TRUE(ClickAndAwaitPoint(window, at, next, then))
            << "no click reached the step before " << next << "\n" << ReadFile(dir / "client.err");
        at = then;
    }
    EXPECT_TRUE(Opened("BagPanel")) << "the window's opening is reported by its name";
    // The script ends with the cell's panel shown.
    const int code = ClickAndAwaitTheEnd(pid, window, at);
    reaper.pid = code < 0 ? pid : -1;
    ASSERT_EQ(code, 0) << "the click on the cell did not open its panel\n" << ReadFile(dir / "client.err");
    KeepScreenshot(shot, "bag-real-click.png");
    // The last frame shows the panel: the left area under its two toggles, bare until a cell is
    // focused, holds the cell, its texts and the sell button.
    const Image picture = LoadPng(shot);
    const PixelRect left{60, 150, 360, 520};
    const Rgba bare = picture.At(left.x + left.width / 2, left.y + 140);
    int drawn = 0;
    for (int y = left.y; y < left.y + left.height; ++y)
        for (int x = left.x; x < left.x + left.width; ++x) drawn += picture.At(x, y) == bare ? 0 : 1;
    EXPECT_GT(drawn, 15000) << "the side panel is not in the picture";
}

} // namespace
} // namespace eng::sdl::test
