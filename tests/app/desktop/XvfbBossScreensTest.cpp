// The world boss panel and the rankings in the desktop window, each reached by its road's script
// (the sandbox's hunter account, inside the boss's hours) and pictured over the city: the panel
// with the boss alive, and the rankings on the arena tab and on the cross-server guilds. With DEVOZAZ_SCREENS set to a folder, the pictures are kept there.
#include "tests/app/desktop/XvfbFixture.h"

#include <string>

namespace eng::sdl::test {
namespace {

// The boss's hit-point bar and the rankings' list, where the windows differ most.
constexpr PixelRect kBar{380, 88, 520, 24};
constexpr PixelRect kList{300, 88, 600, 400};

int RedIn(const Image& picture, PixelRect area) {
    int n = 0;
    for (int y = area.y; y < area.y + area.height; ++y)
        for (int x = area.x; x < area.x + area.width; ++x) {
            const Rgba c = picture.At(x, y);
            n += c.r > 150 && c.g < 80 && c.b < 80 ? 1 : 0;
        }
    return n;
}

TEST_F(XvfbRoadTest, TheBossPanelAndTheRankingsShowInTheWindow) {
    ASSERT_NO_FATAL_FAILURE(ServeTheRoad());
    auto run = [&](const std::string& name, const char* script, const char* lastLine) {
        return ScreenshotRun(name, script, lastLine, "frames 60\n", "boss-" + name + ".png");
    };
    const Image alive = run("alive", "road-boss.txt", "dump-tree boss-alive.txt");
    ASSERT_EQ(alive.width, 1280);
    // 40000 of 50000: four fifths of the bar is red.
    EXPECT_GT(RedIn(alive, kBar), 520 * 24 * 6 / 10) << "the hit-point bar does not show the boss's share";
    const Image arena = run("rankings-arena", "road-rankings.txt", "dump-tree rankings-arena.txt");
    ASSERT_EQ(arena.width, 1280);
    const Image guilds = run("rankings-guilds", "road-rankings.txt", "dump-tree rankings-world-guilds.txt");
    ASSERT_EQ(guilds.width, 1280);
    EXPECT_GT(Differ(arena, guilds, kList), 5000) << "the two tabs' lists look the same";
    EXPECT_GT(Differ(alive, arena, kList), 5000) << "the rankings do not cover the boss's city";
}

} // namespace
} // namespace eng::sdl::test
