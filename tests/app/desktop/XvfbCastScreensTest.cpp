// A campaign battle's casts in the desktop window: the road into the city, a stage's fight and its
// story talk skipped, pictured just before the first cast and again while the first caster walks
// to its target (the site markers of the cast are out). With DEVOZAZ_SCREENS set to a folder, both
// pictures are kept there.
#include "tests/app/desktop/XvfbFixture.h"

#include <string>

namespace eng::sdl::test {
namespace {

TEST_F(XvfbRoadTest, AWalkingCasterLeavesItsSiteInTheWindow) {
    ASSERT_NO_FATAL_FAILURE(ServeTheRoad({.developer = true}));
    const std::string intoTheFight = "frames 30\nfight 1003\nwait-state Battle\nwait-window BattleTalkPanel\n"
                                     "frames 30\nclick BattleTalkPanel/ButtonJump\n";
    auto shoot = [&](const std::string& name, const std::string& script, const std::string& lastLine,
                     const std::string& tail) -> Image {
        const std::filesystem::path shot = dir / (name + ".png"), part = dir / (name + ".txt");
        ScriptUpTo(script, lastLine, part, tail);
        const pid_t pid = SpawnClient({"--frames", "36000", "--until", "Battle", "--script", part.string(), "--screenshot",
                                       shot.string()},
                                      name);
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
    ASSERT_EQ(standing.width, 1280);
    ASSERT_EQ(walking.width, 1280);
    // The field between the two sides, below the battle screen's top bar and above its buttons.
    EXPECT_GT(Differ(standing, walking, {240, 160, 800, 400}), 300) << "nothing moved on the field";
    // The caster's disc in the middle of the near rank has left its place on the way there.
    EXPECT_GT(Differ(standing, walking, {610, 380, 60, 40}), 600) << "the caster still stands on its site";
}

} // namespace
} // namespace eng::sdl::test
