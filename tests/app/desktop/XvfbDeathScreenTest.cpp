// A monster's death in the desktop window: the road's campaign fight, its story talk skipped,
// pictured while the monster that carried the stage's drop dissolves into the ground, the box of
// the drop thrown out beside it. With DEVOZAZ_SCREENS set to a folder, the picture is kept there.
#include "tests/app/desktop/XvfbFixture.h"

#include <cmath>
#include <fstream>
#include <string>

#include "engine/render/SceneSketch.h"

namespace eng::sdl::test {
namespace {

// The pixels of an area in a colour (give or take the rounding), and their middle.
struct Seen {
    int pixels = 0;
    float x = 0, y = 0;
};

Seen Where(const Image& picture, PixelRect area, Rgba colour) {
    Seen s;
    for (int y = area.y; y < area.y + area.height; ++y)
        for (int x = area.x; x < area.x + area.width; ++x) {
            const Rgba p = picture.At(x, y);
            if (std::abs(p.r - colour.r) <= 2 && std::abs(p.g - colour.g) <= 2 && std::abs(p.b - colour.b) <= 2) {
                ++s.pixels;
                s.x += static_cast<float>(x);
                s.y += static_cast<float>(y);
            }
        }
    if (s.pixels > 0) {
        s.x /= static_cast<float>(s.pixels);
        s.y /= static_cast<float>(s.pixels);
    }
    return s;
}

bool GroundLike(Rgba p) { return p.g > p.r + 20 && p.g > p.b + 20; }

TEST_F(XvfbRoadTest, AFallenMonsterDissolvesBesideItsDropBoxInTheWindow) {
    // The stage's one drop goes at random to one of its monsters, and its elite, as every boss,
    // stays lying where it fell; with an ordinary monster in its place, whichever carries the
    // drop dissolves beside its box.
    const std::filesystem::path tables = dir / "tables";
    std::filesystem::create_directories(tables);
    for (const auto& e : std::filesystem::directory_iterator(Source() / "assets/tables")) {
        std::string text = ReadFile(e.path());
        if (e.path().filename() == "fightPositionTemplate.xml") {
            const std::string row = "position=\"0|60001|0@60001|0|60002\"";
            const size_t at = text.find(row);
            ASSERT_NE(at, std::string::npos);
            text.replace(at, row.size(), "position=\"0|60001|0@60001|0|60001\"");
        }
        std::ofstream(tables / e.path().filename(), std::ios::binary) << text;
    }
    ASSERT_NO_FATAL_FAILURE(ServeTheRoad({.developer = true, .tables = tables}));
    // The new role's way into the city first: the fight's script starts from a stored role.
    ASSERT_EQ(ScreenshotRun("city", "road-first.txt", "wait-closed MainPanel/Picture", "", "death-city.png").width, 1280);

    // The box is thrown out as its monster falls and handed back two seconds later; the dissolve
    // starts a second after the fall, and the battle screen lays the drop's icon over the box
    // at 1.2 s (it waits there before it flies to the box counter). Unpaced, a frame is one period
    // of the client's 45 frames a second, and the battle runs at 1.5 times: 32 frames after the
    // box shows are just past the dissolve's start, before the icon.
    const std::filesystem::path shot = dir / "dissolving.png", part = dir / "dissolving.txt", tree = dir / "dissolving.tree";
    ScriptUpTo("../../tests/road/road-fight.txt", "click BattleTalkPanel/ButtonJump", part,
               "wait-window InstancePool/Box_0\nframes 32\ndump-tree " + tree.string() + "\n");
    const pid_t pid = SpawnClient({"--frames", "36000", "--until", "Battle", "--script", part.string(), "--screenshot",
                                   shot.string(), "--unpaced"},
                                  "dissolving");
    ASSERT_GT(pid, 0);
    Reaper reaper{pid};
    ASSERT_EQ(WaitFor(pid, std::chrono::seconds(240)), 0) << Printed("dissolving");
    reaper.pid = -1;
    ASSERT_TRUE(std::filesystem::exists(shot));
    KeepScreenshot(shot, "death-dissolving.png");
    const Image picture = LoadPng(shot);
    ASSERT_EQ(picture.width, 1280);
    const std::string dump = ReadFile(tree);
    EXPECT_NE(dump.find("\nInstancePool/Box_0\t1\tBody\t"), std::string::npos) << "the box is still out";

    // The field between the battle screen's top bar and its buttons.
    const PixelRect field{200, 130, 880, 420};
    // The dissolve's edge, in its rim colour, cuts the top off the monster's disc: bare ground
    // above it, the body below.
    const Seen rim = Where(picture, field, Rgba::From(Color(254 / 255.0f, 154 / 255.0f, 41 / 255.0f, 1)));
    ASSERT_GT(rim.pixels, 20) << "no dissolving body in the picture";
    const int x = static_cast<int>(rim.x), y = static_cast<int>(rim.y);
    EXPECT_TRUE(GroundLike(picture.At(x, y - 4))) << "the body above the cut is still there";
    for (int below : {4, 8, 12})
        EXPECT_FALSE(GroundLike(picture.At(x, y + below))) << "nothing left " << below << " pixels below the cut";
    // The box in the sketch's colour of its name, thrown out beside the monster.
    const Seen box = Where(picture, field, Rgba::From(SketchBodyColour("Box_0")));
    ASSERT_GT(box.pixels, 20) << "no drop box in the picture";
    EXPECT_LT(std::hypot(box.x - rim.x, box.y - rim.y), 90) << "the box lies far from the dissolving monster";
}

} // namespace
} // namespace eng::sdl::test
