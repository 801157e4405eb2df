// The limited-time events window in the desktop window, opened by the X server's click on the
// main screen's limited-time button: the events script signs into the veteran account, whose role
// the server gives its events at the world's entry, and waits for the window's first tab, ending
// the run once it shows.
#include "tests/app/desktop/XvfbFixture.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/ui/Grid.h"
#include "src/main/hud/GameUIMain.h"

namespace eng::sdl::test {
namespace {

// The button's middle with the event strip laid out as the city shows it: the strip's buttons
// shown in the tree the client wrote there, and no others.
Vec2 StripButton(const std::string& tree, const std::string& name) {
    const std::string strip = "MainPanel/RootTopLeft/Grid2/";
    Ref<GameObject> w = Templates::Instantiate("MainPanel");
    w->transform().SetLocalScale(Vec3::One());
    GameObject* grid = w->FindChild("RootTopLeft/Grid2");
    for (int i = 0; i < grid->ChildCount(); ++i) {
        GameObject* b = grid->GetChild(i);
        b->SetActive(tree.find(strip + b->name() + "\t1\t") != std::string::npos);
    }
    grid->GetComponent<ui::Grid>()->Reposition();
    const PixelRect rect = BoxOf(grid->FindChild(name));
    Object::DestroyImmediate(w.Get());
    return {rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f};
}

TEST_F(XvfbRoadTest, ARealClickOnTheLimitedTimeButtonOpensItsWindow) {
    Devozaz::GameUIMain::RegisterTemplate();
    ASSERT_NO_FATAL_FAILURE(ServeTheRoad());
    ScriptUpTo("road-events.txt", "wait-closed MainPanel/Picture", dir / "events.txt",
               "frames 30\ndump-tree " + InCity().string() + "\ndump-tree " + (dir / "written.tree").string() +
                   "\nwait-window LimitTimeReward/FuncBtns/12\nframes 30\n");
    const pid_t pid = SpawnClient({"--frames", "36000", "--until", "Main", "--script", (dir / "events.txt").string()});
    ASSERT_GT(pid, 0);
    Reaper reaper{pid};
    const std::string window = ClientWindow();
    ASSERT_FALSE(window.empty()) << Printed();
    ASSERT_TRUE(ReachedTheCity(pid)) << Printed();
    // The city's tree is read whole: the second dump begins once the first is written.
    ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(dir / "written.tree"); }, std::chrono::seconds(60))) << Printed();
    std::ostringstream tree;
    tree << std::ifstream(InCity()).rdbuf();
    ASSERT_NE(tree.str().find("MainPanel/RootTopLeft/Grid2/limitTime\t1\t"), std::string::npos) << "the events' pushes show the button";
    const Vec2 button = StripButton(tree.str(), "limitTime");
    const int exit = ClickUntilItEnds(pid, window, button);
    if (exit >= 0) reaper.pid = -1;
    EXPECT_EQ(exit, 0) << "the limited-time window did not show\n" << ReadFile(dir / "client.err");
}

} // namespace
} // namespace eng::sdl::test
