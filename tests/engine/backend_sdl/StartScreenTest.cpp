// The client's own start screen, painted: every label it shows leaves its text in its box (the
// frame with the label differs there from the frame without it, whatever lies under it), at the
// render size the root object computes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "src/app/ClientMain.h"
#include "src/app/UIManager.h"
#include "tests/app/AppFixture.h"
#include "tests/engine/backend_sdl/PaintFixture.h"

namespace Devozaz::test {
namespace {

// Pixels that differ between two frames inside a rectangle.
int Changed(const eng::Canvas& a, const eng::Canvas& b, eng::PixelRect r) {
    int n = 0;
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x) n += a.At(x, y) == b.At(x, y) ? 0 : 1;
    return n;
}

class StartScreenTest : public AppTest {};

TEST_F(StartScreenTest, EveryLabelOfTheStartScreenIsDrawnInItsBox) {
    eng::ui::EventSystem::Reset();
    InstallWindowServices();
    RegisterStartScene();
    eng::SceneManager::LoadScene("Logo");
    driver.Step(60);

    const eng::Canvas frame = eng::sdl::CaptureFrame();
    EXPECT_EQ(frame.width(), 1280);
    EXPECT_EQ(frame.height(), 720);
    int checked = 0;
    for (eng::GameObject* root : eng::World::Current().RootObjects())
        for (eng::ui::Label* label : root->GetComponentsInChildren<eng::ui::Label>(false)) {
            if (!label->isVisible() || label->PlainText().find_first_not_of(" \n") == std::string::npos) continue;
            eng::PixelRect box =
                eng::sdl::test::BoxOf(label->gameObject()).Intersect({0, 0, frame.width(), frame.height()});
            if (box.empty()) continue;
            label->SetEnabled(false);
            const eng::Canvas without = eng::sdl::CaptureFrame();
            label->SetEnabled(true);
            EXPECT_GT(Changed(frame, without, box), 0) << label->gameObject()->name() << " \"" << label->text() << "\"";
            ++checked;
        }
    EXPECT_GT(checked, 0) << "the start screen shows no label";
}

} // namespace
} // namespace Devozaz::test
