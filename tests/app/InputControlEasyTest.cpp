// The minimal walker: a ground seen by a camera turned down at it, a walker with a model child
// whose animator blends "speed".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/backend/TestDriver.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/Touches.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Navigation.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "src/app/InputControlEasy.h"
#include "tests/support/ResetClient.h"

namespace Devozaz::test {
namespace {

class InputControlEasyTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetClient();
        eng::Device::SetResolution(1280, 720, true);
        auto camObj = eng::GameObject::Create("Cam");
        camObj->transform().SetPosition({0, 10, -10});
        camObj->transform().SetEulerAngles({45, 0, 0}); // looks at the origin
        cam = camObj->AddComponent<eng::Camera>();

        auto ground = eng::GameObject::Create("Ground");
        auto* box = ground->AddComponent<eng::BoxCollider>();
        box->center = {0, -0.5f, 0};
        box->size = {100, 1, 100};
        ground->AddComponent<eng::NavArea>()->size = {20, 20};

        walker = eng::GameObject::Create("Walker");
        walker->SetActive(false);
        agent = walker->AddComponent<eng::NavAgent>();
        agent->speed = 4;
        auto model = eng::GameObject::Create("Model", walker);
        model->SetLayer(3);
        ani = model->AddComponent<eng::Animator>();
        easy = walker->AddComponent<InputControlEasy>();
        easy->playerCamera = eng::Ref<eng::Camera>(cam);
        walker->SetActive(true);
        driver.Step();
    }
    void TearDown() override { testsupport::ResetClient(); }

    eng::Vec2 ScreenOf(eng::Vec3 world) const {
        const eng::Vec3 s = cam->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    float Speed() const { return ani->GetFloat("speed"); }

    eng::TestDriver driver;
    eng::Camera* cam = nullptr;
    eng::Ref<eng::GameObject> walker;
    eng::NavAgent* agent = nullptr;
    eng::Animator* ani = nullptr;
    InputControlEasy* easy = nullptr;
};

TEST_F(InputControlEasyTest, WalksOnlyWhileHeldAndBlendsSpeedUpThenDown) {
    struct Case {
        const char* what;
        bool finger;
    };
    for (const Case c : {Case{"mouse", false}, Case{"finger", true}}) {
        SCOPED_TRACE(c.what);
        agent->Warp({0, 0, 0});
        driver.Step();
        // A pointer that is not held moves nothing.
        eng::Input::SetMousePosition(ScreenOf({0, 0, 6}));
        driver.Step(5);
        EXPECT_FALSE(agent->hasPath());
        EXPECT_FALSE(easy->move);

        if (c.finger)
            eng::Touches::Down(0, ScreenOf({0, 0, 6}));
        else
            eng::Input::SetMouseButton(0, true);
        std::vector<float> held;
        for (int i = 0; i < 20; ++i) {
            driver.Step();
            held.push_back(Speed());
        }
        EXPECT_TRUE(easy->move);
        EXPECT_NEAR(agent->destination().z, 6.0f, 0.01f);
        for (size_t i = 1; i < held.size(); ++i) EXPECT_GT(held[i], held[i - 1]);
        EXPECT_GT(held.back(), 0.75f);
        EXPECT_LT(held.back(), 1.0f);

        if (c.finger)
            eng::Touches::Up(0);
        else
            eng::Input::SetMouseButton(0, false);
        // The blend started on the last held frame runs out at 1, 0.2 s later.
        driver.Step(13);
        EXPECT_FLOAT_EQ(Speed(), 1.0f);
        ASSERT_TRUE(driver.StepUntil([&] { return !easy->move; }, 300));
        EXPECT_NEAR(agent->remainingDistance(), 0.0f, 0.21f);
        driver.Step(13);
        EXPECT_FLOAT_EQ(Speed(), 0.0f);
        // Released: the pointer elsewhere does not call it back.
        eng::Input::SetMousePosition(ScreenOf({-5, 0, 0}));
        driver.Step(5);
        EXPECT_NEAR(agent->destination().z, 6.0f, 0.01f);
        EXPECT_FALSE(easy->move);
    }
}

TEST_F(InputControlEasyTest, NearPointsAndUnreachablePointsStartNoWalk) {
    struct Case {
        const char* what;
        eng::Vec3 point;
        bool stopped;
    };
    const Case cases[] = {
        {"within 1.0 of the walker", {0.5f, 0, 0.5f}, false},
        {"on the ground beyond the walkable area", {0, 0, 30}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        agent->Warp({0, 0, 0});
        agent->isStopped = false;
        eng::Input::SetMousePosition(ScreenOf(c.point));
        eng::Input::SetMouseButton(0, true);
        driver.Step(10);
        eng::Input::SetMouseButton(0, false);
        EXPECT_FALSE(easy->move);
        EXPECT_EQ(agent->isStopped, c.stopped);
        EXPECT_FLOAT_EQ(Speed(), 0.0f);
        EXPECT_NEAR(walker->transform().position().z, 0.0f, 1e-4f);
    }
}

TEST_F(InputControlEasyTest, WalkerWithoutAModelStillWalks) {
    eng::Object::DestroyImmediate(walker->transform().GetChild(0)->gameObject());
    eng::Input::SetMousePosition(ScreenOf({4, 0, 0}));
    eng::Input::SetMouseButton(0, true);
    driver.Step(3);
    eng::Input::SetMouseButton(0, false);
    EXPECT_TRUE(easy->move);
    ASSERT_TRUE(driver.StepUntil([&] { return !easy->move; }, 300));
    driver.Step(30);
    EXPECT_NEAR(walker->transform().position().x, 4.0f, 0.01f);
}

} // namespace
} // namespace Devozaz::test
