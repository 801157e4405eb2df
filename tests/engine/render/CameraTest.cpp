// Rotations and the camera's projections: a turned camera sees and picks along its own forward.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/ExpectNear.h"
#include "engine/backend/TestDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/render/Projection.h"
#include "tests/support/engine/ResetEngine.h"

namespace eng {
namespace {

using testsupport::ExpectNear;

// The same rotation whatever the sign of the quaternion.
void ExpectSameRotation(const Quat& a, const Quat& b, float degrees = 0.05f) {
    EXPECT_LT(Quat::Angle(a, b), degrees);
}

TEST(QuatTest, LookRotationPointsForwardAlongTheDirectionAndKeepsUpNearUp) {
    struct Case {
        const char* what;
        Vec3 forward;
        Vec3 up;
    };
    const Case cases[] = {
        {"straight ahead", {0, 0, 1}, {0, 1, 0}},
        {"to the right", {5, 0, 0}, {0, 1, 0}},
        {"behind", {0, 0, -2}, {0, 1, 0}},
        {"down and ahead", {0, -1, 1}, {0, 1, 0}},
        {"up and to the left", {-1, 2, 0.5f}, {0, 1, 0}},
        {"rolled up vector", {0, 0, 1}, {1, 1, 0}},
        {"straight down", {0, -3, 0}, {0, 1, 0}},  // up along forward: any up will do
        {"straight up, odd up", {0, 1, 0}, {0, 2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Quat q = Quat::LookRotation(c.forward, c.up);
        EXPECT_NEAR(std::sqrt(Quat::Dot(q, q)), 1.0f, 1e-5f);
        const Vec3 f = c.forward.Normalized();
        ExpectNear(q * Vec3::Forward(), f);
        const Vec3 up = q * Vec3::Up();
        EXPECT_NEAR(Vec3::Dot(up, f), 0.0f, 1e-4f);
        // Up lies in the plane of forward and the asked up, on its side.
        const Vec3 asked = c.up.Normalized();
        if (Vec3::Cross(asked, f).Length() > 1e-3f) {
            EXPECT_NEAR(Vec3::Dot(Vec3::Cross(asked, f).Normalized(), up), 0.0f, 1e-4f);
            EXPECT_GT(Vec3::Dot(up, asked), 0.0f);
        }
    }
    EXPECT_EQ(Quat::LookRotation({0, 0, 0}), Quat::Identity());
    // Yaw 90 looks along +x, as Euler angles say.
    ExpectSameRotation(Quat::LookRotation({1, 0, 0}), Quat::Euler(0, 90, 0));
    ExpectSameRotation(Quat::LookRotation({0, -1, 1}), Quat::Euler(45, 0, 0));
}

TEST(QuatTest, SlerpMovesAtEvenAngleAlongTheShorterArcAndClamps) {
    const Quat a = Quat::Euler(0, 10, 0);
    const Quat b = Quat::Euler(0, 100, 0);
    struct Case {
        float t;
        float yaw;
    };
    const Case cases[] = {{0, 10}, {0.25f, 32.5f}, {0.5f, 55}, {1, 100}, {-1, 10}, {3, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        ExpectSameRotation(Quat::Slerp(a, b, c.t), Quat::Euler(0, c.yaw, 0));
    }
    // -b is the same rotation: the way from a to it is still 90 degrees, not 270.
    const Quat negB{-b.x, -b.y, -b.z, -b.w};
    ExpectSameRotation(Quat::Slerp(a, negB, 0.5f), Quat::Euler(0, 55, 0));
    // Across 0 degrees: 350 to 20 passes through 5.
    ExpectSameRotation(Quat::Slerp(Quat::Euler(0, 350, 0), Quat::Euler(0, 20, 0), 0.5f), Quat::Euler(0, 5, 0));
    // Nearly equal rotations stay unit length and between the two.
    const Quat c = Quat::Euler(0, 10.01f, 0);
    const Quat mid = Quat::Slerp(a, c, 0.5f);
    EXPECT_NEAR(Quat::Dot(mid, mid), 1.0f, 1e-5f);
    ExpectSameRotation(mid, Quat::Euler(0, 10.005f, 0), 0.01f);
}

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetEngine();
        Device::SetResolution(1280, 720, true);
    }
    void TearDown() override { testsupport::ResetEngine(); }

    Camera* MakeCamera(Vec3 at, Vec3 euler) {
        GameObject* o = GameObject::Create("Cam").Get();
        o->transform().SetPosition(at);
        o->transform().SetEulerAngles(euler);
        return o->AddComponent<Camera>();
    }

    TestDriver driver;
};

TEST_F(CameraTest, ScreenCentreRayRunsAlongTheCameraForward) {
    struct Case {
        const char* what;
        Vec3 euler;
        Vec3 forward;
    };
    const Case cases[] = {
        {"unturned", {0, 0, 0}, {0, 0, 1}},
        {"yaw 90", {0, 90, 0}, {1, 0, 0}},
        {"yaw -90", {0, -90, 0}, {-1, 0, 0}},
        {"yaw 180", {0, 180, 0}, {0, 0, -1}},
        {"pitch 90 looks down", {90, 0, 0}, {0, -1, 0}},
        {"pitch 45, yaw 90", {45, 90, 0}, {0.70710678f, -0.70710678f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Camera* cam = MakeCamera({1, 2, 3}, c.euler);
        ExpectNear(cam->forward(), c.forward);
        const Ray ray = ScreenPointToRay(*cam, {640, 360});
        ExpectNear(ray.direction, c.forward);
        // The ray starts on the near plane in front of the camera.
        ExpectNear(ray.origin, Vec3{1, 2, 3} + c.forward * cam->nearClipPlane);
        const Vec3 v = cam->WorldToViewportPoint(Vec3{1, 2, 3} + c.forward * 10.0f);
        ExpectNear(v, {0.5f, 0.5f, 10});
        cam->orthographic = true;
        ExpectNear(ScreenPointToRay(*cam, {100, 600}).direction, c.forward);
        Object::DestroyImmediate(cam->gameObject());
    }
}

TEST_F(CameraTest, TurnedCameraMapsRightAndUpOfTheScreenToItsOwnSides) {
    // Looking along +x: its right is -z and its up +y.
    Camera* cam = MakeCamera({0, 0, 0}, {0, 90, 0});
    cam->fieldOfView = 90; // half height 1 at depth 1
    const float aspect = 1280.0f / 720.0f;
    struct Case {
        Vec3 viewport;
        Vec3 world;
    };
    const Case cases[] = {
        {{0.5f, 0.5f, 4}, {4, 0, 0}},
        {{0.5f, 1.0f, 4}, {4, 4, 0}},
        {{0.5f, 0.0f, 2}, {2, -2, 0}},
        {{1.0f, 0.5f, 2}, {2, 0, -2 * aspect}},
        {{0.0f, 0.5f, 2}, {2, 0, 2 * aspect}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.viewport.y);
        ExpectNear(cam->ViewportToWorldPoint(c.viewport), c.world, 1e-3f);
        ExpectNear(cam->WorldToViewportPoint(c.world), c.viewport, 1e-4f);
    }
    // A narrower field of view spreads the same point further from the centre.
    const float wide = cam->WorldToViewportPoint({10, 1, 0}).y;
    cam->fieldOfView = 30;
    const float narrow = cam->WorldToViewportPoint({10, 1, 0}).y;
    EXPECT_GT(narrow - 0.5f, (wide - 0.5f) * 3.0f);
    EXPECT_NEAR(narrow, 0.5f + 0.5f * 0.1f / std::tan(15.0f * Mathf::Deg2Rad), 1e-4f);
}

TEST_F(CameraTest, ProjectionsRoundTripForAnyTurn) {
    const Vec3 turns[] = {{0, 0, 0}, {30, 45, 0}, {-20, 200, 10}, {60, -135, -30}};
    const Vec3 points[] = {{0.5f, 0.5f, 5}, {0.1f, 0.9f, 3}, {0.8f, 0.2f, 40}};
    for (bool ortho : {false, true}) {
        for (const Vec3& e : turns) {
            Camera* cam = MakeCamera({3, 4, -5}, e);
            cam->orthographic = ortho;
            for (const Vec3& v : points) {
                SCOPED_TRACE(testing::Message() << "ortho " << ortho << " turn " << e.x << "," << e.y << "," << e.z);
                ExpectNear(cam->WorldToViewportPoint(cam->ViewportToWorldPoint(v)), v, 1e-3f);
                const Vec3 s = cam->WorldToScreenPoint(cam->ViewportToWorldPoint(v));
                ExpectNear(cam->ScreenToWorldPoint(s), cam->ViewportToWorldPoint(v), 1e-3f);
            }
            Object::DestroyImmediate(cam->gameObject());
        }
    }
}

TEST_F(CameraTest, TurnedCameraPicksWhatItShowsAndNotWhatIsAlongWorldForward) {
    // Above the ground looking down at 45 degrees towards +x: the target is under the centre.
    Camera* cam = MakeCamera({0, 10, 0}, {45, 90, 0});
    GameObject* target = GameObject::Create("Target").Get();
    target->transform().SetPosition({10, 0, 0});
    target->AddComponent<BoxCollider>()->size = {1, 1, 1};
    GameObject* ahead = GameObject::Create("Ahead").Get();
    ahead->transform().SetPosition({0, 10, 10}); // where an unturned camera would look
    ahead->AddComponent<BoxCollider>()->size = {1, 1, 1};

    const Vec3 s = cam->WorldToScreenPoint({10, 0, 0});
    EXPECT_NEAR(s.x, 640.0f, 1e-2f);
    EXPECT_NEAR(s.y, 360.0f, 1e-2f);
    EXPECT_NEAR(s.z, 10.0f * std::sqrt(2.0f), 1e-3f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ScreenPointToRay(*cam, {640, 360}), hit, 1000));
    EXPECT_EQ(hit.gameObject()->name(), "Target");
    // Behind the camera's view: projected to the centre with a negative depth, never picked.
    EXPECT_LT(cam->WorldToViewportPoint({-10, 20, 0}).z, 0.0f);
}

} // namespace
} // namespace eng
