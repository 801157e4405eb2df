// The camera switches: bloom following the quality setting, the effect messages, and the field of
// view picked by the screen's aspect.
#include <gtest/gtest.h>

#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "src/app/BloomToggle.h"
#include "src/app/SaveManager.h"
#include "src/main/city/CityScene.h"
#include "tests/app/UiFixture.h"
#include "tests/support/CaseName.h"

namespace Devozaz::test {
namespace {

// The flag works in reverse: saveQuility true switches bloom off, and false switches it on.
TEST_F(UiAppTest, BloomFollowsQualityOnCamerasEnabledLater) {
    GameData::saveQuility = true;
    eng::Camera* cam = MainCamera(); // enabling applies the current value at once
    EXPECT_FALSE(cam->GetComponent<eng::BloomEffect>()->enabled());
    GameData::saveQuility = false;
    // The flag is a plain variable, so the event has to be raised after each change for cameras
    // that are already enabled.
    SaveManager::instance()->DoEvent(SaveManager::EVENT_SETBLOOM);
    EXPECT_TRUE(cam->GetComponent<eng::BloomEffect>()->enabled());

    cam->gameObject()->SendMessage("SetIntensity", 0.7f);
    EXPECT_FLOAT_EQ(cam->GetComponent<eng::BloomEffect>()->intensity, 0.7f);
    cam->gameObject()->SendMessage("SetBlur", true);
    EXPECT_TRUE(cam->GetComponent<eng::BlurEffect>()->enabled());
    cam->gameObject()->SendMessage("SetOverlay", false);
    EXPECT_FALSE(cam->GetComponent<eng::OverlayEffect>()->enabled());

    // A camera without effects ignores the messages.
    eng::Ref<eng::GameObject> bare = eng::GameObject::Create("Bare");
    bare->AddComponent<BloomToggle>();
    bare->SendMessage("SetBloom", true);
    bare->SendMessage("SetOverlay", true);
}

// The city's own camera carries the switches, so the quality setting, the pop-up blur and the
// battle messages reach its effects.
TEST_F(UiAppTest, TheCityCameraTakesTheSwitchesMessages) {
    GameData::saveQuility = false;
    GameData::gameState = GameState::Main;
    eng::Ref<eng::GameObject> city = eng::GameObject::Create("Map_MainCity");
    CityScene::BuildCityCamera(city);
    eng::Camera* cam = eng::Camera::main();
    ASSERT_NE(cam, nullptr);
    auto* bloom = cam->GetComponent<eng::BloomEffect>();
    auto* blur = cam->GetComponent<eng::BlurEffect>();
    // All three effects are checked before any is used, because the lines below go through the
    // pointers without another check.
    ASSERT_TRUE(bloom && blur && cam->GetComponent<eng::OverlayEffect>());
    EXPECT_TRUE(bloom->enabled());
    EXPECT_FALSE(blur->enabled());
    GameData::saveQuility = true;
    SaveManager::instance()->DoEvent(SaveManager::EVENT_SETBLOOM);
    EXPECT_FALSE(bloom->enabled());

    Window("MainPanel", true);
    TestWindow* pop = Window("TipPanel", true);
    // The argument reads the other way round: false turns the blur of the main camera on and true
    // takes it off again.
    pop->Xuhua(false);
    EXPECT_TRUE(blur->enabled());
    pop->Xuhua(true);
    EXPECT_FALSE(blur->enabled());
    cam->gameObject()->SendMessage("SetOverlay", true);
    EXPECT_TRUE(cam->GetComponent<eng::OverlayEffect>()->enabled());
}

// A screen size and which view it should get: wide stands for fov169, otherwise fov43 is expected.
struct AspectCase {
    int w, h;
    bool wide;
};

class ScreenCheckTest : public UiAppTest, public ::testing::WithParamInterface<AspectCase> {};

// ScreenCheck does its work in the first step and then removes itself, so both values must be set
// before Step and check must not be used after it.
TEST_P(ScreenCheckTest, PicksTheFieldOfViewByAspect) {
    eng::Device::SetResolution(GetParam().w, GetParam().h, true);
    eng::Ref<eng::GameObject> o = eng::GameObject::Create("Cam");
    auto* cam = o->AddComponent<eng::Camera>();
    auto* check = o->AddComponent<ScreenCheck>();
    check->fov169 = 40;
    check->fov43 = 50;
    driver.Step();
    EXPECT_FLOAT_EQ(cam->fieldOfView, GetParam().wide ? 40.0f : 50.0f);
    EXPECT_EQ(o->GetComponent<ScreenCheck>(), nullptr);
}

// The ratios are about 1.78 and 1.6 for the wide cases, 1.33 and 1.5 for the others. The border
// between the two views therefore lies somewhere from 1.5 to 1.6, and the cases 1280x800 and
// 1500x1000 guard it from both sides.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenCheckTest,
                         ::testing::Values(AspectCase{1920, 1080, true}, AspectCase{1280, 800, true},
                                           AspectCase{1024, 768, false}, AspectCase{1500, 1000, false}),
                         [](const auto& info) { return ::testsupport::CaseName("Screen", info.param.w, info.param.h); });

} // namespace
} // namespace Devozaz::test
