// The welfare window in the desktop window, opened by the X server's click on the main screen's
// welfare button: the client's script waits for the daily sign-in page and ends the run once it shows.
#include "tests/app/desktop/XvfbFixture.h"

#include "engine/res/Templates.h"
#include "engine/ui/Grid.h"
#include "src/main/hud/GameUIMain.h"
#include "tests/engine/backend_sdl/PaintFixture.h"

namespace eng::sdl::test {
namespace {

// The button's middle once the main screen's message grid has laid its shown buttons out, as the
// city does: its place follows the buttons before it.
Vec2 WelfareButton() {
    Ref<GameObject> w = Templates::Instantiate("MainPanel");
    w->transform().SetLocalScale(Vec3::One());
    if (auto* grid = w->FindChild("RootTopLeft/Grid2")->GetComponent<ui::Grid>()) grid->Reposition();
    const PixelRect rect = BoxOf(w->FindChild("RootTopLeft/Grid2/fuli"));
    Object::DestroyImmediate(w.Get());
    return {rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f};
}

TEST_F(XvfbRoadTest, ARealClickOnTheWelfareButtonOpensTheWelfareWindow) {
    Devozaz::GameUIMain::RegisterTemplate();
    const Vec2 button = WelfareButton();
    ASSERT_NO_FATAL_FAILURE(ServeTheRoad());
    const pid_t pid = SpawnIntoTheCity("wait-window ActivityPanel/Table/0/Panel/Grid/0\nframes 30\n");
    ASSERT_GT(pid, 0);
    Reaper reaper{pid};
    const std::string window = ClientWindow();
    ASSERT_FALSE(window.empty()) << Printed();
    ASSERT_TRUE(ReachedTheCity(pid)) << Printed();
    // A click before the screen is there lands elsewhere; then it is made again, until the run ends.
    const int exit = ClickUntilItEnds(pid, window, button);
    if (exit >= 0) reaper.pid = -1;
    EXPECT_EQ(exit, 0) << "the welfare window did not show\n" << ReadFile(dir / "client.err");
}

} // namespace
} // namespace eng::sdl::test
