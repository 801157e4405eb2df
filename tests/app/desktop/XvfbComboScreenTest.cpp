// The combo cards in the desktop window: the poisoner's stage of the road, whose follow-up
// skills open the card panel over the battle, pictured while the first cards are up.
#include "tests/app/desktop/XvfbFixture.h"

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>

namespace eng::sdl::test {
namespace {

// Whether the dump shows the object at path, and with it what its line says after the path.
std::string LineAfter(const std::string& dump, const std::string& path) {
    std::istringstream lines(dump);
    for (std::string l; std::getline(lines, l);)
        if (l.rfind(path + "\t", 0) == 0) return l.substr(path.size() + 1);
    return {};
}

// Pixels of the area written in the labels' white.
int WhiteIn(const Image& picture, PixelRect area) {
    int n = 0;
    for (int y = area.y; y < area.y + area.height; ++y)
        for (int x = area.x; x < area.x + area.width; ++x) {
            const Rgba p = picture.At(x, y);
            n += p.r >= 200 && p.g >= 200 && p.b >= 200 ? 1 : 0;
        }
    return n;
}

// The poisoner's stage in the window: the run ends a few frames after the first combo's cards come
// up, with the widget tree and a screenshot of its last frame (kept in DEVOZAZ_SCREENS when set).
// The monster's counter is the road's combo; a monster has no half-body picture, so its card is
// the name of the skill it triggered, on the left of the battle where the panel's layout puts the
// first card.
TEST_F(XvfbRoadTest, TheComboCardsShowOverTheBattle) {
    // A developer's package: the poisoner's stage is fought through the script's developer step.
    ASSERT_NO_FATAL_FAILURE(ServeTheRoad({.developer = true}));
    const Image city = ScreenshotRun("role", "road-first.txt", "wait-state Main", "frames 30\n", "combo-city.png");
    ASSERT_EQ(city.width, 1280);

    const std::filesystem::path shot = dir / "combo.png", tree = dir / "combo-tree.txt";
    ScriptUpTo("../../tests/road/road-poison.txt", "wait-state Battle", dir / "combo.txt",
               "wait-window ComboPanel/Grid/0/Texture/Skill\nframes 12\ndump-tree " + tree.string() + "\n");
    const pid_t pid = SpawnClient({"--frames", "36000", "--until", "Battle", "--script", (dir / "combo.txt").string(),
                                   "--screenshot", shot.string()},
                                  "combo");
    ASSERT_GT(pid, 0);
    Reaper reaper{pid};
    ASSERT_EQ(WaitFor(pid, std::chrono::seconds(240)), 0) << Printed("combo");
    reaper.pid = -1;
    ASSERT_TRUE(std::filesystem::exists(shot));
    KeepScreenshot(shot, "combo-cards.png");
    const std::string dump = ReadFile(tree);
    const std::string panel = "UI Root/Camera/ComboPanel";
    EXPECT_EQ(LineAfter(dump, panel).substr(0, 1), "1") << "the panel is not up";
    const std::string name = LineAfter(dump, panel + "/Grid/0/Texture/Skill");
    ASSERT_EQ(name.substr(0, 8), "1\tLabel\t") << name;
    EXPECT_GT(name.size(), 8u) << "the first card names no skill";

    // The first card's label: the grid 420 left of and 120 above the middle, the label 40 below
    // its card. Its letters stand out from the battle's ground, which the same band on the right
    // shows bare.
    const Image picture = LoadPng(shot);
    ASSERT_EQ(picture.width, 1280);
    EXPECT_GT(WhiteIn(picture, {640 - 420 - 40, 360 - 120 + 40 - 14, 80, 28}), 40) << "no skill name on the first card";
    EXPECT_LT(WhiteIn(picture, {640 + 420 - 40, 360 - 120 + 40 - 14, 80, 28}), 5) << "the ground itself is white there";
}

} // namespace
} // namespace eng::sdl::test
