// A campaign battle's casts in the desktop window: the road into the city, a stage's fight and its
// story talk skipped, pictured just before the first cast, again while the first caster walks
// to its target (the site markers of the cast are out), and while a cast's ball is in flight.
// With DEVOZAZ_SCREENS set to a folder, the pictures are kept there.
#include "tests/app/desktop/XvfbFixture.h"

#include <string>
#include <vector>

namespace eng::sdl::test {
namespace {

// The halo of an effect's glow as the window's sketch draws it (an orange apart from the ground,
// the fighters' discs and the HUD): how many pixels of an area, and their middle.
struct GlowSeen {
    int pixels = 0;
    float x = 0, y = 0;
};

GlowSeen Glow(const Image& picture, PixelRect area) {
    GlowSeen g;
    for (int y = area.y; y < area.y + area.height; ++y)
        for (int x = area.x; x < area.x + area.width; ++x) {
            const Rgba p = picture.At(x, y);
            if (p.r > 230 && p.g > 90 && p.g < 140 && p.b < 80) {
                ++g.pixels;
                g.x += static_cast<float>(x);
                g.y += static_cast<float>(y);
            }
        }
    if (g.pixels > 0) {
        g.x /= static_cast<float>(g.pixels);
        g.y /= static_cast<float>(g.pixels);
    }
    return g;
}

TEST_F(XvfbRoadTest, AWalkingCasterLeavesItsSiteAndItsBallFliesInTheWindow) {
    ASSERT_NO_FATAL_FAILURE(ServeTheRoad({.developer = true}));
    const std::string intoTheFight = "frames 30\nfight 1003\nwait-state Battle\nwait-window BattleTalkPanel\n"
                                     "frames 30\nclick BattleTalkPanel/ButtonJump\n";
    auto shoot = [&](const std::string& name, const std::string& script, const std::string& lastLine,
                     const std::string& tail, bool unpaced = false) -> Image {
        const std::filesystem::path shot = dir / (name + ".png"), part = dir / (name + ".txt");
        ScriptUpTo(script, lastLine, part, tail);
        std::vector<std::string> options{"--frames", "36000", "--until", "Battle", "--script", part.string(), "--screenshot",
                                         shot.string()};
        if (unpaced) options.push_back("--unpaced");
        const pid_t pid = SpawnClient(options, name);
        EXPECT_GT(pid, 0);
        if (pid <= 0) return {};
        Reaper reaper{pid};
        EXPECT_EQ(WaitFor(pid, std::chrono::seconds(240)), 0) << Printed(name);
        reaper.pid = -1;
        if (!std::filesystem::exists(shot)) return {};
        KeepScreenshot(shot, "cast-" + name + ".png");
        return LoadPng(shot);
    };
    // The new role's way into the city, then the fight before its first turn: every fighter on
    // its site.
    const Image standing = shoot("standing", "road-first.txt", "wait-closed MainPanel/Picture", intoTheFight + "frames 2\n");
    // The same role again into the fight: the first cast has put its markers under its targets,
    // and a few frames later its caster is on its way to them.
    const Image walking = shoot("walking", "../../tests/road/road-fight.txt", "click BattleTalkPanel/ButtonJump",
                                "wait-window InstancePool/Effect_Site_0\nframes 6\n");
    // Further on, a ball (Effect_ball03) flies from the caster's site to its target while the
    // caster stands halfway there. Unpaced, a frame is one period of the client's 45 frames a
    // second however long its picture takes (at the battle's 1.5 times, a thirtieth of a second
    // of the fight), so the ball is caught early in its half-second flight: later on it passes
    // under the caster's life bar.
    const Image flying = shoot("flying", "../../tests/road/road-fight.txt", "click BattleTalkPanel/ButtonJump",
                               "wait-window InstancePool/Effect_ball03_0\nframes 2\n", true);
    ASSERT_EQ(flying.width, 1280);
    ASSERT_EQ(standing.width, 1280);
    ASSERT_EQ(walking.width, 1280);
    // The field between the two sides, below the battle screen's top bar and above its buttons.
    EXPECT_GT(Differ(standing, walking, {240, 160, 800, 400}), 300) << "nothing moved on the field";
    // The caster's disc in the middle of the near rank has left its place on the way there.
    EXPECT_GT(Differ(standing, walking, {610, 380, 60, 40}), 600) << "the caster still stands on its site";

    // In flight: the caster's site is bare ground and the caster stands halfway to its target
    // (whose disc is at about y 302), where the field was bare before.
    const PixelRect site{615, 392, 50, 22}, halfway{625, 335, 30, 20};
    EXPECT_LT(GroundIn(standing, site), 600);
    EXPECT_GT(GroundIn(flying, site), 1000) << "the caster is still on its site";
    EXPECT_GT(GroundIn(standing, halfway), 500);
    EXPECT_LT(GroundIn(flying, halfway), 100) << "the caster is not halfway to its target";
    // The ball's glow on the line from the site to the target: its halo's pixels, their middle
    // past the site and short of the target.
    const PixelRect line{600, 280, 80, 135};
    EXPECT_EQ(Glow(standing, line).pixels, 0);
    const GlowSeen ball = Glow(flying, line);
    EXPECT_GT(ball.pixels, 40) << "no ball in flight";
    EXPECT_GT(ball.y, 310) << "the ball is at its target";
    EXPECT_LT(ball.y, 392) << "the ball has not left the caster's site";
    EXPECT_NEAR(ball.x, 640, 6) << "the ball is off the line to its target";
}

} // namespace
} // namespace eng::sdl::test
