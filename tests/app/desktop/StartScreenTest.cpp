// The client's own start screen, painted: every label it shows leaves its text in its box (the
// frame with the label differs there from the frame without it, whatever lies under it, and
// nowhere else), at the render size the root object computes.
#include <gtest/gtest.h>

#include <vector>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/EventSystem.h"
#include "src/app/top/ClientMain.h"
#include "src/app/UIManager.h"
#include "tests/app/AppFixture.h"
#include "tests/engine/backend_sdl/PaintFixture.h"

namespace Devozaz::test {
namespace {

class StartScreenTest : public AppTest {};

TEST_F(StartScreenTest, EveryLabelOfTheStartScreenIsDrawnInItsBox) {
    eng::ui::EventSystem::Reset();
    RegisterStartScene();
    eng::SceneManager::LoadScene("Logo");
    driver.Step(60);

    const eng::Canvas frame = eng::sdl::CaptureFrame();
    EXPECT_EQ(frame.width(), 1280);
    EXPECT_EQ(frame.height(), 720);
    const std::vector<eng::sdl::test::LabelInk> labels = eng::sdl::test::PaintedLabels();
    EXPECT_FALSE(labels.empty()) << "the start screen shows no label";
    eng::sdl::test::ExpectTextInItsBox(labels);
    eng::sdl::test::ExpectInkContrasts(labels);
    eng::sdl::test::ExpectNoSpriteNames();
}

} // namespace
} // namespace Devozaz::test
