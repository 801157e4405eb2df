// The world boss panel and the rankings in the desktop window, each reached by its road's script
// (the sandbox's hunter account, inside the boss's hours) and pictured over the city: the panel
// with the boss alive, and the rankings on the cross-server guilds. With DEVOZAZ_SCREENS set to a folder, the pictures are kept there.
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

// A run plays from a fresh data folder (a second login on one folder finds its account screen
// changed), so each window has its test.
TEST_F(XvfbRoadTest, TheBossPanelShowsTheBossesHitPointsInTheWindow) {
    ASSERT_NO_FATAL_FAILURE(ServeTheRoad());
    const Image alive = ScreenshotRun("alive", "road-boss.txt", "dump-tree boss-alive.txt", "frames 60\n", "boss-alive.png");
    ASSERT_EQ(alive.width, 1280);
    // 40000 of 50000: four fifths of the bar is red.
    EXPECT_GT(RedIn(alive, kBar), 520 * 24 * 6 / 10) << "the hit-point bar does not show the boss's share";
}

TEST_F(XvfbRoadTest, TheRankingsCoverTheCityInTheWindow) {
    ASSERT_NO_FATAL_FAILURE(ServeTheRoad());
    const Image guilds = ScreenshotRun("guilds", "road-rankings.txt", "dump-tree rankings-world-guilds.txt", "frames 60\n",
                                       "rankings-world-guilds.png");
    ASSERT_EQ(guilds.width, 1280);
    EXPECT_LT(GroundIn(guilds, kList), 600) << "the city's ground shows through the list";
}

} // namespace
} // namespace eng::sdl::test
