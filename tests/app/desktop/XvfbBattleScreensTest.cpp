// The battle's screens in the desktop window: a real drag on the formation window, the opening
// battle's story talk and the skill preview, each pictured at the end of its road's script.
#include "tests/app/desktop/XvfbFixture.h"

#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/Screen.h"
#include "engine/res/Templates.h"
#include "engine/ui/EventSystem.h"
#include "src/battle_view/GameUIFightChange.h"
#include "tests/support/TreeDump.h"

namespace eng::sdl::test {
namespace {

// The formation window in the desktop window, as a person plays it: the role's hero stands on site
// 1 of a stage's line-up; a real drag (the X server presses on his model, moves the pointer in steps
// over site 4's cell and lets go there) moves him to site 4, which the window's tree shows, and the
// picture shows his name plate and his figure moved from site 1 to site 4 beside the same window
// before the drag. With DEVOZAZ_SCREENS set to a folder, both pictures are kept there.
TEST_F(XvfbRoadTest, ARealDragMovesAHeroToAnotherSiteOfTheFormation) {
    // The window's parts in window pixels (top-left origin), laid out as the window lays out its
    // sites: the middle of site 1's holder (where his model takes touches), the middle of site 4's
    // drop cell, and the name plates of both sites.
    Devozaz::RegisterFightChangeTemplate();
    Ref<GameObject> formation = Templates::Instantiate(Devozaz::GameUIFightChange::TemplateName);
    formation->transform().SetLocalScale(Vec3::One());
    formation->GetComponent<Devozaz::GameUIFightChange>()->RefreshPosition();
    auto windowPoint = [&](const char* path) {
        const GameObject* part = formation->FindChild(path);
        EXPECT_NE(part, nullptr) << path;
        const Vec2 p = part ? ui::EventSystem::ScreenPointOf(*part) : Vec2{};
        return Vec2{p.x, static_cast<float>(Screen::height()) - p.y};
    };
    const Vec2 from = windowPoint("RootAvata/Hero/1/Avata"), to = windowPoint("RootDragBig/4");
    const Vec2 plateOne = windowPoint("RootNormal/RootName/1"), plateFour = windowPoint("RootNormal/RootName/4");
    const Vec2 siteFour = windowPoint("RootAvata/Hero/4/Avata");
    Object::DestroyImmediate(formation.Get());
    // A developer's package: the stage is opened through the script's developer step.
    ASSERT_NO_FATAL_FAILURE(ServeTheRoad({.developer = true}));
    const std::string openTheStage = "frames 30\nopen-stages\nwait-window UI Root/Camera/PassInfoPanel/List/1003\n"
                                     "click UI Root/Camera/PassInfoPanel/List/1003\nwait-window FightChangePanel\nframes 30\n";
    // The window before any drag: the new role's first way into the city, up to the open window.
    const Image before = ScreenshotRun("opened", "road-first.txt", "wait-closed MainPanel/Picture", openTheStage + "frames 30\n",
                                       "formation-opened.png");
    ASSERT_EQ(before.width, 1280);

    // The same role signed in again opens the window and waits for the hero's model (the role's
    // hero is the first the role creation offers, 10001) on site 4; only the drag puts it there.
    const std::filesystem::path opened = dir / "opened.tree", dragged = dir / "dragged.tree", shot = dir / "dragged.png";
    ScriptUpTo("../../tests/road/road-stage.txt", "wait-state Main", dir / "drag.txt",
               openTheStage + "dump-tree " + opened.string() + "\nwait-window FightChangePanel/RootAvata/Hero/4/Avata/hero10001\n"
                   "frames 30\ndump-tree " + dragged.string() + "\nframes 30\n");
    const pid_t pid = SpawnClient({"--frames", "36000", "--until", "Main", "--script", (dir / "drag.txt").string(),
                                   "--screenshot", shot.string()},
                                  "drag");
    ASSERT_GT(pid, 0);
    Reaper reaper{pid};
    const std::string window = ClientWindow();
    ASSERT_FALSE(window.empty()) << Printed("drag");
    ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(opened) || ::waitpid(pid, nullptr, WNOHANG) != 0; },
                          std::chrono::seconds(240)) &&
                std::filesystem::exists(opened))
        << "the formation window did not open\n" << Printed("drag");
    // A person's drag: press on the model, move over the cell in steps, let go. One made before the
    // window has grown, or one that loses a step under load, lets go elsewhere and the hero stays
    // on site 1; it is made again a second later.
    std::string drag = "xdotool mousemove --window " + window + " " + std::to_string(static_cast<int>(from.x)) + " " +
                       std::to_string(static_cast<int>(from.y)) + " mousedown 1 sleep 0.2";
    for (int i = 1; i <= 6; ++i) {
        const Vec2 at = Vec2::Lerp(from, to, static_cast<float>(i) / 6);
        drag += " mousemove --window " + window + " " + std::to_string(static_cast<int>(at.x)) + " " +
                std::to_string(static_cast<int>(at.y)) + " sleep 0.1";
    }
    drag += " mouseup 1 2>&1";
    const auto moved = [&] { return std::filesystem::exists(dragged) || ::waitpid(pid, nullptr, WNOHANG) != 0; };
    for (int attempt = 0; attempt < 20 && !moved(); ++attempt) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        std::string toolOutput;
        const bool done = Shell(drag, &toolOutput) == 0;
        if (WaitUntil(moved, std::chrono::seconds(3))) break;
        EXPECT_TRUE(done) << toolOutput;
    }
    ASSERT_TRUE(std::filesystem::exists(dragged)) << "the drag did not move the hero to site 4\n" << Printed("drag");
    const int exit = WaitFor(pid, std::chrono::seconds(120));
    reaper.pid = -1;
    ASSERT_EQ(exit, 0) << Printed("drag");

    // The tree after the drop: the model stands on site 4 and no longer on site 1.
    const std::string tree = ReadFile(dragged);
    auto hasModel = [&](int site) {
        return testsupport::HasChildIn(tree, "UI Root/Camera/FightChangePanel/RootAvata/Hero/" + std::to_string(site) + "/Avata/");
    };
    EXPECT_FALSE(hasModel(1)) << tree.substr(0, 3000);
    EXPECT_TRUE(hasModel(4)) << tree.substr(0, 3000);

    // The picture after the drop beside the one before: his name plate has left site 1 for site 4,
    // so the band of each plate changed.
    ASSERT_TRUE(std::filesystem::exists(shot));
    KeepScreenshot(shot, "formation-dragged.png");
    const Image after = LoadPng(shot);
    ASSERT_EQ(after.width, 1280);
    // Pixels that differ between the two pictures in the box of half sides w and h around at.
    auto changedAround = [&](Vec2 at, int w, int h) {
        return Differ(before, after, {static_cast<int>(at.x) - w, static_cast<int>(at.y) - h, 2 * w, 2 * h});
    };
    EXPECT_GT(changedAround(plateOne, 90, 14), 100) << "site 1 still shows the hero's name";
    EXPECT_GT(changedAround(plateFour, 90, 14), 100) << "site 4 does not show the hero's name";
    // And his figure with it: the body standing over site 1's holder has gone there and stands
    // over site 4's.
    EXPECT_GT(changedAround(from, 5, 20), 300) << "his figure still stands on site 1";
    EXPECT_GT(changedAround(siteFour, 5, 20), 300) << "no figure stands on site 4";
}

// The opening show battle in the desktop window: the first road up to its story talk, ending there
// with a screenshot of its last frame (kept in DEVOZAZ_SCREENS when set) and the widget tree. The
// talk is the player's own line: the role's name and its text, over the battle, with the skip button.
TEST_F(XvfbRoadTest, TheOpeningBattlesStoryTalkShowsInTheWindow) {
    ASSERT_NO_FATAL_FAILURE(ServeTheRoad());
    const std::filesystem::path shot = dir / "show.png", tree = dir / "show-tree.txt";
    ScriptUpTo("road-first.txt", "wait-window BattleTalkPanel", dir / "show.txt",
               "frames 60\ndump-tree " + tree.string() + "\n");
    const pid_t pid = SpawnClient({"--frames", "36000", "--until", "Battle", "--script", (dir / "show.txt").string(),
                                   "--screenshot", shot.string()},
                                  "show");
    ASSERT_GT(pid, 0);
    Reaper reaper{pid};
    ASSERT_EQ(WaitFor(pid, std::chrono::seconds(180)), 0) << Printed("show");
    reaper.pid = -1;
    ASSERT_TRUE(std::filesystem::exists(shot));
    KeepScreenshot(shot, "show-talk.png");
    // The talk window's parts as the tree gives them (path, own shown flag, kind, text): the
    // player's side shows, the other character's does not.
    struct Part {
        bool shown = false;
        std::string text;
    };
    std::map<std::string, Part> parts;
    std::istringstream lines(ReadFile(tree));
    for (std::string line; std::getline(lines, line);) {
        const size_t at = line.find("BattleTalkPanel");
        std::vector<std::string> fields;
        std::istringstream cut(line);
        for (std::string f; std::getline(cut, f, '\t');) fields.push_back(f);
        if (at == std::string::npos || fields.size() < 3) continue;
        parts[fields[0].substr(at)] = {fields[1] == "1", fields.size() > 3 ? fields[3] : std::string()};
    }
    EXPECT_TRUE(parts["BattleTalkPanel"].shown);
    EXPECT_TRUE(parts["BattleTalkPanel/MySay"].shown);
    EXPECT_FALSE(parts["BattleTalkPanel/NpcSay"].shown) << "no character's line beside the player's";
    EXPECT_EQ(parts["BattleTalkPanel/MySay/MySayText"].text, "主公，糧草已備。"); // the road's language
    EXPECT_FALSE(parts["BattleTalkPanel/MySay/MyName"].text.empty()) << "the role's name";
    EXPECT_TRUE(parts["BattleTalkPanel/ButtonJump"].shown);
    EXPECT_EQ(parts["BattleTalkPanel/ButtonJump/Label"].text, "Skip");
    const Image picture = LoadPng(shot);
    ASSERT_EQ(picture.width, 1280);
    // The talk's panel across the lower part of the window stands out from the battle above it.
    int differ = 0;
    for (int x = 200; x < 1080; ++x) differ += picture.At(x, 600) == picture.At(x, 200) ? 0 : 1;
    EXPECT_GT(differ, 400) << "no talk panel over the battle";
}

// The skill preview in the window: the skill road's script from the login window's developer row up
// to the models standing on the stage's map, ending there with a screenshot; the lists and the
// editor cover the login picture. With DEVOZAZ_SCREENS set to a folder, both pictures are kept.
TEST_F(XvfbRoadTest, TheSkillPreviewShowsInTheWindow) {
    ASSERT_NO_FATAL_FAILURE(ServeTheRoad());
    auto run = [&](const std::string& name, const char* lastLine) -> Image {
        const std::filesystem::path shot = dir / (name + ".png"), part = dir / (name + ".txt");
        ScriptUpTo("road-skill.txt", lastLine, part, "frames 60\n");
        // The preview is no game state of its own: the run stays in Login, and ends with its script.
        const pid_t pid = SpawnClient({"--frames", "36000", "--until", "Login", "--script", part.string(), "--screenshot",
                                       shot.string()},
                                      name);
        EXPECT_GT(pid, 0);
        if (pid <= 0) return {};
        Reaper reaper{pid};
        EXPECT_EQ(WaitFor(pid, std::chrono::seconds(180)), 0) << Printed(name);
        reaper.pid = -1;
        if (!std::filesystem::exists(shot)) return {};
        KeepScreenshot(shot, "skill-" + name + ".png");
        return LoadPng(shot);
    };
    const Image login = run("login", "wait-window QvAccountManager/Root/Login/GuestBtn");
    const Image preview = run("preview", "wait-window SkillView/Site/Hero/5/hero10001");
    ASSERT_EQ(login.width, 1280);
    ASSERT_EQ(preview.width, 1280);
    EXPECT_GT(Differ(login, preview, {650, 20, 610, 680}), 20000) << "the editor does not show over the login";
}

} // namespace
} // namespace eng::sdl::test
