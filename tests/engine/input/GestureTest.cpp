/*
 * Feeds simulated fingers through the static Touches calls and checks the finger, pinch and drag
 * messages that come out. GestureRecognizer and Recorder sit on the same object, and Recorder
 * sorts message arguments by type into its three lists. Touch changes are reported when the driver
 * steps, so the tests put a Step after the input they want seen and read the lists at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/TestDriver.h"
#include "engine/core/GameObject.h"
#include "engine/input/Gestures.h"
#include "engine/input/Touches.h"
#include "tests/support/engine/ResetEngine.h"

namespace eng {
namespace {

class Recorder : public Component {
public:
    std::vector<std::string> log;
    std::vector<PinchGesture> pinches;
    std::vector<DragGesture> drags;
    void OnMessage(std::string_view name, const std::any& arg) override {
        // The pointer form of any_cast gives null on a mismatch instead of throwing, so an
        // argument of any other type is ignored.
        if (auto* p = std::any_cast<PinchGesture>(&arg)) pinches.push_back(*p);
        if (auto* d = std::any_cast<DragGesture>(&arg)) drags.push_back(*d);
        if (auto* f = std::any_cast<FingerEvent>(&arg))
            log.push_back(std::string(name) + ":" + std::to_string(f->fingerId));
    }
};

class GestureTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetEngine();
        GameObject* o = GameObject::Create("Avatar").Get();
        o->AddComponent<GestureRecognizer>();
        rec = o->AddComponent<Recorder>();
        driver.Step();
    }
    void TearDown() override { testsupport::ResetEngine(); }
    TestDriver driver;
    Recorder* rec = nullptr;
};

TEST_F(GestureTest, FingerPhasesFollowWhatHappenedBeforeEachFrame) {
    Touches::Down(0, {100, 100});
    driver.Step();
    Touches::MoveTo(0, {120, 100});
    driver.Step();
    // No input came before this step, so the finger still down is reported as stationary.
    driver.Step();
    Touches::Up(0);
    driver.Step();
    driver.Step();
    EXPECT_EQ(rec->log, (std::vector<std::string>{"OnFingerDown:0", "OnFingerMove:0", "OnFingerStationary:0",
                                                  "OnFingerUp:0"}));
    EXPECT_EQ(Touches::count(), 0);
}

TEST_F(GestureTest, PinchReportsTheChangeOfFingerDistanceInCentimetres) {
    Touches::SetDpi(254); // 100 pixels per centimetre
    Touches::Down(0, {100, 100});
    Touches::Down(1, {300, 100});
    driver.Step();
    // The fingers go from 200 to 250 pixels apart, a change of 50 pixels or 0.5 cm.
    Touches::MoveTo(1, {350, 100});
    driver.Step();
    // Lifting one of the two fingers ends the pinch, though finger 0 is still down.
    Touches::Up(1);
    driver.Step();
    ASSERT_EQ(rec->pinches.size(), 3u);
    EXPECT_EQ(rec->pinches[0].phase, GesturePhase::Started);
    EXPECT_EQ(rec->pinches[1].phase, GesturePhase::Updated);
    EXPECT_FLOAT_EQ(rec->pinches[1].deltaPixels, 50.0f);
    EXPECT_NEAR(rec->pinches[1].delta, 0.5f, 1e-5f);
    EXPECT_EQ(rec->pinches[2].phase, GesturePhase::Ended);
    EXPECT_TRUE(rec->drags.empty()); // a pinch is no drag
}

TEST_F(GestureTest, DragStartsBeyondTheThresholdAndEndsOnRelease) {
    Touches::Down(0, {100, 100});
    driver.Step();
    Touches::MoveTo(0, {103, 100}); // below the threshold
    driver.Step();
    Touches::MoveTo(0, {130, 100});
    driver.Step();
    Touches::MoveTo(0, {140, 110});
    driver.Step();
    Touches::Up(0);
    driver.Step();
    ASSERT_EQ(rec->drags.size(), 3u);
    EXPECT_EQ(rec->drags[0].phase, GesturePhase::Started);
    // The total counts from the press at x = 100, so the 3 pixels moved below the threshold are
    // included: 130 - 100 = 30.
    EXPECT_EQ(rec->drags[0].totalMove, Vec2(30, 0));
    EXPECT_EQ(rec->drags[1].deltaMove, Vec2(10, 10));
    EXPECT_EQ(rec->drags[2].phase, GesturePhase::Ended);
    EXPECT_EQ(rec->drags[2].totalMove, Vec2(40, 10));
}

} // namespace
} // namespace eng
