// The start scene's interface camera sees the interface as the widgets stand in it (virtual pixels,
// the origin at the screen's centre): what is placed through it (a follower over a figure of the
// game's camera) stands where the figure shows on the screen.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/EventSystem.h"
#include "src/app/DragWidgets.h"
#include "src/app/top/ClientMain.h"
#include "tests/app/AppFixture.h"

namespace Devozaz::test {
namespace {

class InterfaceCameraTest : public AppTest {};

TEST_F(InterfaceCameraTest, AFollowerThroughTheInterfaceCameraStandsOverItsFigure) {
    eng::ui::EventSystem::Reset();
    eng::Device::SetResolution(1280, 720, true);
    RegisterStartScene();
    eng::SceneManager::LoadScene("Logo");
    ASSERT_TRUE(driver.StepUntil([this] { return static_cast<bool>(driver.Find("UI Root/Camera")); }, 600));
    eng::Ref<eng::GameObject> ui = driver.Find("UI Root/Camera");
    ASSERT_TRUE(ui);
    ASSERT_NE(ui->GetComponent<eng::Camera>(), nullptr);

    eng::Ref<eng::GameObject> view = eng::GameObject::Create("Game Camera");
    view->SetLayer(GameData::LAYER_FIGHTER);
    auto* game = view->AddComponent<eng::Camera>();
    game->cullingMask = 1 << GameData::LAYER_FIGHTER;
    struct Case {
        const char* where;
        eng::Vec3 at;
    };
    const Case cases[] = {{"left and up", {-6, 3, 20}}, {"right and down", {7, -2, 15}}, {"ahead", {0, 0, 10}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        eng::Ref<eng::GameObject> figure = eng::GameObject::Create("Figure");
        figure->SetLayer(GameData::LAYER_FIGHTER);
        figure->transform().SetPosition(c.at);
        eng::Ref<eng::GameObject> plate = eng::GameObject::Create("Plate", ui);
        plate->SetLayer(GameData::LAYER_UI);
        plate->SetActive(false);
        auto* follow = plate->AddComponent<MyFollow>();
        follow->target = figure;
        follow->gameCamera = eng::Ref<eng::Camera>(game);
        plate->SetActive(true);
        driver.Step(2);
        const eng::Vec3 screen = game->WorldToScreenPoint(c.at);
        const eng::Vec3 expected = eng::ui::EventSystem::ScreenToWorld({screen.x, screen.y});
        ASSERT_TRUE(plate->activeSelf());
        ASSERT_EQ(follow->uiCamera.Get(), ui->GetComponent<eng::Camera>());
        const eng::Vec3 placed = plate->transform().position();
        EXPECT_NEAR(placed.x, expected.x, 1.0f);
        EXPECT_NEAR(placed.y, expected.y, 1.0f);
        eng::Object::DestroyImmediate(plate.Get());
        eng::Object::DestroyImmediate(figure.Get());
    }
}

} // namespace
} // namespace Devozaz::test
