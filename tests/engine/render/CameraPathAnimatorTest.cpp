// The camera-path animator: positions along its path by distance, kept within 0 to 1, and a
// played path's timing: its run time, its delay points, pause and play, and its finished event.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/support/ExpectNear.h"
#include "engine/anim/CameraPathAnimator.h"
#include "engine/backend/TestDriver.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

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

// Counts the finished events it hears.
class FinishCounter : public Component {
public:
    int heard = 0;
    void OnFinished(const Objs&) { ++heard; }
};

TEST_F(CameraPathAnimatorTest, APlayedPathRunsOverItsTimeStandingAtItsDelayPoints) {
    Time::SetTimeScale(1);
    driver.SetFrameDelta(0.125f);
    auto* counter = path->AddComponent<FinishCounter>();
    ani->pathTime = 2;
    ani->delayPoints = {{0.25f, 0}, {0.75f, 1}};
    ani->SetFirstDelayTime(0.5f);
    ani->AddFinished(Handler(counter, &FinishCounter::OnFinished));
    ani->AddFinished(Handler(counter, &FinishCounter::OnFinished)); // kept once
    ani->Seek(0);
    ani->Play();
    // 0.5 s to the first point, 0.5 s there, 1 s on to the second, 1 s there, 0.5 s to the end.
    struct Case {
        float at; // seconds since Play
        float position;
        bool playing;
        int finished;
    };
    const Case cases[] = {
        {0.25f, 0.125f, true, 0}, {0.5f, 0.25f, true, 0},   {0.875f, 0.25f, true, 0},
        {1.5f, 0.5f, true, 0},    {2.0f, 0.75f, true, 0},   {2.875f, 0.75f, true, 0},
        {3.25f, 0.875f, true, 0}, {3.5f, 1.0f, false, 1},   {5.0f, 1.0f, false, 1},
    };
    float now = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        driver.Step(static_cast<int>(std::lround((c.at - now) / 0.125f)));
        now = c.at;
        EXPECT_NEAR(ani->pathPosition(), c.position, 1e-4f);
        EXPECT_EQ(ani->isPlaying(), c.playing);
        EXPECT_EQ(counter->heard, c.finished);
    }
    ExpectNear(ridden->transform().position(), {106, 2, 0});

    // A path without delay points gets its first at the start; the finished handler removed
    // hears nothing; game time scales the run.
    ani->delayPoints.clear();
    ani->SetFirstDelayTime(1);
    ani->RemoveFinished(Handler(counter, &FinishCounter::OnFinished));
    Time::SetTimeScale(2);
    ani->Seek(0);
    ani->Play();
    driver.Step(4); // 1 s of game time: the stay at the start
    EXPECT_FLOAT_EQ(ani->pathPosition(), 0);
    driver.Step(4);
    EXPECT_NEAR(ani->pathPosition(), 0.5f, 1e-4f);
    driver.Step(4);
    EXPECT_FALSE(ani->isPlaying());
    EXPECT_EQ(counter->heard, 1);
    Time::SetTimeScale(1);
}

TEST_F(CameraPathAnimatorTest, PauseStandsInADelayAndOnTheWayAndPlayGoesOn) {
    driver.SetFrameDelta(0.125f);
    ani->pathTime = 1;
    ani->delayPoints = {{0.5f, 1}};
    ani->Seek(0);
    ani->Play();
    driver.Step(2);
    ani->Pause();
    driver.Step(20);
    EXPECT_FLOAT_EQ(ani->pathPosition(), 0.25f);
    ani->Play();
    driver.Step(4); // 0.25 s to the point, 0.25 s of its stay
    ani->Pause();
    driver.Step(20);
    EXPECT_FLOAT_EQ(ani->pathPosition(), 0.5f);
    ani->Play();
    driver.Step(6); // the rest of the stay
    EXPECT_FLOAT_EQ(ani->pathPosition(), 0.5f);
    EXPECT_TRUE(ani->isPlaying());
    driver.Step(4);
    EXPECT_FLOAT_EQ(ani->pathPosition(), 1);
    EXPECT_FALSE(ani->isPlaying());
}

TEST_F(CameraPathAnimatorTest, TheRotationResetLaysThePathInItsParentsAxesAgain) {
    Ref<GameObject> parent = GameObject::Create("Site");
    path->SetParent(parent, false);
    path->transform().SetLocalPosition({0, 0, 0});
    path->transform().SetLocalEulerAngles({0, 90, 0});
    ani->Seek(1);
    ani->ResetRotation();
    ExpectNear(ridden->transform().position(), {6, 2, 0});
    parent->transform().SetEulerAngles({0, 180, 0});
    ani->ResetRotation();
    ExpectNear(ridden->transform().position(), {-6, 2, 0});
}

} // namespace
} // namespace eng
