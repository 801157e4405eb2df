// The camera-path animator: positions along its path by distance, kept within 0 to 1.
#include <gtest/gtest.h>

#include <limits>

#include "tests/support/ExpectNear.h"
#include "engine/anim/CameraPathAnimator.h"
#include "engine/backend/TestDriver.h"
#include "engine/core/GameObject.h"

namespace eng {
namespace {

using testsupport::ExpectNear;

class CameraPathAnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = GameObject::Create("Path");
        path->transform().SetPosition({100, 0, 0});
        ridden = GameObject::Create("Camera");
        ani = path->AddComponent<CameraPathAnimator>();
        // Two legs of 2 and 6: a quarter of the way is the first corner.
        ani->points = {{0, 0, 0}, {0, 2, 0}, {6, 2, 0}};
        ani->animationObject = ridden;
    }

    TestDriver driver;
    Ref<GameObject> path;
    Ref<GameObject> ridden;
    CameraPathAnimator* ani = nullptr;
};

TEST_F(CameraPathAnimatorTest, SeekPlacesTheObjectByDistanceAndClamps) {
    struct Case {
        float seek;
        float kept;
        Vec3 at; // world
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {0.5f, 0.5f, {102, 2, 0}},  {0, 0, {100, 0, 0}},     {0.125f, 0.125f, {100, 1, 0}},
        {0.25f, 0.25f, {100, 2, 0}}, {1, 1, {106, 2, 0}},     {1.7f, 1, {106, 2, 0}},
        {-0.3f, 0, {100, 0, 0}},     {0.75f, 0.75f, {104, 2, 0}}, {nan, 0.75f, {104, 2, 0}},
        {inf, 0.75f, {104, 2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seek);
        ani->Seek(c.seek);
        EXPECT_FLOAT_EQ(ani->pathPosition(), c.kept);
        ExpectNear(ridden->transform().position(), c.at);
    }
    EXPECT_FLOAT_EQ(ani->Length(), 8.0f);
}

TEST_F(CameraPathAnimatorTest, PathMovesWithItsObjectAndDegeneratePathsStayPut) {
    ani->Seek(0.25f);
    path->transform().SetPosition({0, 0, 50});
    ani->Seek(0.25f);
    ExpectNear(ridden->transform().position(), {0, 2, 50});

    ani->points = {{1, 1, 1}};
    ani->Seek(0.9f);
    ExpectNear(ridden->transform().position(), {1, 1, 51});
    ani->points = {{1, 1, 1}, {1, 1, 1}};
    ani->Seek(0.4f);
    ExpectNear(ridden->transform().position(), {1, 1, 51});
    ani->points.clear();
    ani->Seek(0.6f);
    ExpectNear(ridden->transform().position(), {0, 0, 50});
    // Without an object to move the position is still kept.
    ani->animationObject = {};
    ani->Seek(0.2f);
    EXPECT_FLOAT_EQ(ani->pathPosition(), 0.2f);
}

} // namespace
} // namespace eng
