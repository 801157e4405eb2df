// The client's own start screen, painted at the render sizes of a small and a large desktop and read
// as the road's other screens are (see ExpectScreenReads): as it opens, while a resource update
// runs (the stage, the percentage and the bar), and with the new version's notes shown.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/EventSystem.h"
#include "src/app/LogoPanel.h"
#include "src/app/top/ClientMain.h"
#include "src/app/UIManager.h"
#include "tests/app/AppFixture.h"
#include "tests/engine/backend_sdl/PaintFixture.h"

namespace Devozaz::test {
namespace {

struct Resolution {
    int width, height;
};

void PrintTo(const Resolution& r, std::ostream* os) { *os << r.width << "x" << r.height; }

class StartScreenTest : public AppTest, public ::testing::WithParamInterface<Resolution> {
protected:
    void Check(const std::string& screen) {
        const eng::Canvas frame = eng::sdl::CaptureFrame();
        ASSERT_EQ(frame.width(), GetParam().width);
        ASSERT_EQ(frame.height(), GetParam().height);
        eng::sdl::test::ExpectScreenReads(screen);
    }
};

TEST_P(StartScreenTest, TheStartAndUpdateScreensRead) {
    eng::ui::EventSystem::Reset();
    RegisterStartScene();
    eng::SceneManager::LoadScene("Logo");
    driver.Step(30);
    // The render size itself (the root object renders a large screen at 720 rows otherwise).
    eng::Device::SetResolution(GetParam().width, GetParam().height, true);
    driver.Step(30);
    Check("start");

    LogoPanel* panel = LogoPanel::instance();
    ASSERT_NE(panel, nullptr);
    // As the resource update drives it: the versions, the stage with its percentage and the bar.
    panel->ShowVersion(true);
    panel->SetVersionLine("1.9.0", "1.9.1");
    panel->nowState = LogoPanel::StatePatchDownload;
    panel->SetPrograss(350.0f * 1024, 1200.0f * 1024);
    panel->SetLabel("3%");
    driver.Step(30);
    Check("update");

    panel->OpenUpdateLog("", "A new version is out: new heroes and a faster city.", false, "");
    driver.Step(30);
    Check("update-notes");
}

INSTANTIATE_TEST_SUITE_P(Desktop, StartScreenTest, ::testing::Values(Resolution{1280, 720}, Resolution{1920, 1080}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

} // namespace
} // namespace Devozaz::test
