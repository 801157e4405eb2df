/*
 * Drags, flings and springs a scrolling list, then checks where its content and clip region end
 * up. The fixture builds the list afresh for each test, and the engine is reset before and after.
 * Movement that takes time, such as a fling or a spring, shows only once the driver advances,
 * while MoveRelative, SetDragAmount and a linked bar take effect at once. The parameterised test
 * at the end checks the geometry alone: the shift that brings a content rectangle back into a
 * view.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/backend/UiDriver.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Device.h"
#include "engine/ui/Builder.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Panel.h"
#include "engine/ui/PanelClip.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/SpringPanel.h"
#include "tests/support/engine/ResetEngine.h"
#include "tests/support/CaseName.h"

namespace eng::ui {
namespace {

// A vertical list: a 400 × 300 clipping panel with ten 400 × 100 touchable rows whose first row
// starts at the top of the view. Screen pixels equal UI units (a 1280 × 720 screen).
class ScrollViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetEngine();
        Device::SetResolution(1280, 720, true);
        Node scroll(GameObject::Create("Scroll").Get());
        scroll.Panel(1).Clip({0, 0}, {400, 300});
        view = scroll.Add<ScrollView>();
        view->movement = Movement::Vertical;
        panel = scroll.Get<Panel>();
        Node content = scroll.Child("Content");
        for (int i = 0; i < rows; ++i) {
            Node row = content.Child("Row" + std::to_string(i));
            // Row i is centred at 100 - 100i. Row 0 spans 150 to 50, flush with the top of the
            // 300-high view, and the ten rows are 1000 high, which leaves 700 to scroll. The
            // expected values below rest on these numbers.
            row.Pos(0, 100.0f - 100.0f * i).Widget(400, 100).Touchable();
            row.Add<DragScrollView>();
        }
        view->onStoppedMoving.Add(Callback([this] { ++stopped; }));
        driver.Step();
    }
    void TearDown() override { testsupport::ResetEngine(); }

    // Grows as the content moves up and lower rows come into view; negative means pulled below the
    // start.
    float Scrolled() const { return view->transform().localPosition().y; }
    // The drag of a finger on the first visible row, by screen pixels.
    void Drag(float dy) {
        // Row 1 is centred at 0, the middle of the view, before any scrolling.
        EventSystem::DragObject(driver.Find("Scroll/Content/Row1").Get(), {0, dy}, 4);
    }

    UiDriver driver;
    ScrollView* view = nullptr;
    Panel* panel = nullptr;
    int rows = 10;
    int stopped = 0;
};

TEST_F(ScrollViewTest, DragMovesTheContentUnderAStillClipRegion) {
    Rect before = panel->worldClipRect();
    view->momentumAmount = 0; // no fling: the content stops where the finger left it
    Drag(200);
    EXPECT_FLOAT_EQ(Scrolled(), 200.0f);
    // The clip offset runs opposite to the content: +200 and -200 cancel, which keeps the clip
    // region still in the world.
    EXPECT_FLOAT_EQ(panel->clipOffset().y, -200.0f);
    EXPECT_EQ(panel->worldClipRect(), before);
    // Row 4 moves from -300 to -100, inside the view's -150 to 150. Row 0 moves from 100 to 300,
    // outside it.
    EXPECT_TRUE(panel->IsVisible(driver.Find("Scroll/Content/Row4")->transform().position()));
    EXPECT_FALSE(panel->IsVisible(driver.Find("Scroll/Content/Row0")->transform().position()));
    driver.Step(2);
    EXPECT_FLOAT_EQ(Scrolled(), 200.0f);
    EXPECT_EQ(stopped, 1);
}

TEST_F(ScrollViewTest, AFlingCarriesOnAndStopsOnce) {
    Drag(200);
    driver.Advance(0.2f);
    float midway = Scrolled();
    EXPECT_GT(midway, 200.0f);
    EXPECT_EQ(stopped, 0);
    driver.Advance(3.0f);
    EXPECT_GT(Scrolled(), midway);
    EXPECT_LE(Scrolled(), 700.0f); // never past the last row
    EXPECT_EQ(stopped, 1);
}

TEST_F(ScrollViewTest, DraggedBeyondTheStartItSpringsBack) {
    Drag(-100);
    EXPECT_LT(Scrolled(), -50.0f);
    EXPECT_GT(Scrolled(), -100.0f); // beyond the edge it follows at half the pace
    driver.Advance(0.2f);
    EXPECT_EQ(stopped, 0);
    driver.Advance(3.0f);
    EXPECT_NEAR(Scrolled(), 0.0f, 0.02f);
    EXPECT_NEAR(panel->clipOffset().y, 0.0f, 0.02f);
    EXPECT_EQ(stopped, 1);
}

TEST_F(ScrollViewTest, UnrestrictedContentMayLeaveTheView) {
    view->restrictWithinPanel = false;
    // With no fling either, the only movement left is the drag itself, followed at full pace and
    // not pulled back.
    view->momentumAmount = 0;
    Drag(-100);
    driver.Advance(1.0f);
    EXPECT_FLOAT_EQ(Scrolled(), -100.0f);
}

TEST_F(ScrollViewTest, ResetPositionGoesBackToTheStart) {
    view->MoveRelative({0, 450, 0});
    // The content changed meanwhile (a recycling list moves its rows).
    driver.Find("Scroll/Content/Row0")->transform().SetLocalPosition({0, -900, 0});
    // Row 0 now lies below row 9, so the topmost row is row 1, centred at 0. Aligning to the
    // current content would scroll by 100; the expected 0 shows that the start does not depend on
    // where the rows are now.
    view->ResetPosition();
    EXPECT_FLOAT_EQ(Scrolled(), 0.0f);
    EXPECT_FLOAT_EQ(panel->clipOffset().y, 0.0f);
}

TEST_F(ScrollViewTest, ScrollBarFollowsTheContentAndMovesIt) {
    GameObject* barObj = GameObject::Create("Bar").Get();
    auto* bar = barObj->AddComponent<ScrollBar>();
    bar->fillDirection = BarDirection::TopToBottom;
    view->verticalScrollBar = Ref<ScrollBar>(bar);
    view->MoveRelative({0, 350, 0}); // half of the 700 that can be scrolled
    EXPECT_FLOAT_EQ(bar->value(), 0.5f);
    // The bar's size is the share of the content in view: 300 of 1000.
    EXPECT_FLOAT_EQ(bar->barSize(), 0.3f);
    // The link also works the other way: setting the bar scrolls the view.
    bar->SetValue(1.0f);
    EXPECT_FLOAT_EQ(Scrolled(), 700.0f);
    bar->SetValue(0.0f);
    EXPECT_FLOAT_EQ(Scrolled(), 0.0f);
}

TEST_F(ScrollViewTest, ContentThatFitsDoesNotDragWhenAsked) {
    // Two active rows remain, 200 high in a 300-high view. Inactive rows do not count towards the
    // content's size.
    for (int i = 2; i < rows; ++i) driver.Find("Scroll/Content/Row" + std::to_string(i))->SetActive(false);
    view->disableDragIfFits = true;
    EXPECT_FALSE(view->shouldMove());
    Drag(150);
    EXPECT_FLOAT_EQ(Scrolled(), 0.0f);
}

TEST_F(ScrollViewTest, SetDragAmountScrollsToAShareOfTheContent) {
    view->SetDragAmount(0, 1);
    EXPECT_FLOAT_EQ(Scrolled(), 700.0f);
    // The share is of the 700 that can be scrolled, not of the full 1000: 0.25 gives 175.
    view->SetDragAmount(0, 0.25f);
    EXPECT_FLOAT_EQ(Scrolled(), 175.0f);
}

TEST_F(ScrollViewTest, ClipMoveListenersHearEveryMoveUntilTheirOwnerGoes) {
    int heard = 0;
    GameObject* owner = GameObject::Create("Owner").Get();
    auto* c = owner->AddComponent<Widget>();
    // The component passed here decides how long the listener lives.
    ClipMove::Add(panel, c, [&](Panel* p) {
        EXPECT_EQ(p, panel);
        ++heard;
    });
    view->MoveRelative({0, 10, 0});
    // Springs back from 10 to 0 over many frames, each move heard on top of the one from
    // MoveRelative.
    SpringPanel::Begin(view->gameObject(), {0, 0, 0}, 8);
    driver.Advance(2.0f);
    EXPECT_GT(heard, 2);
    int before = heard;
    // Destroyed at once, so the next move must already find the listener gone, with no frame in
    // between.
    Object::DestroyImmediate(owner);
    view->MoveRelative({0, 10, 0});
    EXPECT_EQ(heard, before);
}

TEST_F(ScrollViewTest, SpringArrivesExactlyAndFinishesOnce) {
    int finished = 0;
    SpringPanel* sp = SpringPanel::Begin(view->gameObject(), {0, 300, 0}, 8);
    sp->onFinished.Add(Callback([&] { ++finished; }));
    driver.Advance(0.1f);
    EXPECT_GT(Scrolled(), 0.0f);
    EXPECT_LT(Scrolled(), 300.0f);
    driver.Advance(3.0f);
    // A spring only approaches its target, so exact equality means it was set onto the target at
    // the end.
    EXPECT_FLOAT_EQ(Scrolled(), 300.0f);
    EXPECT_FLOAT_EQ(panel->clipOffset().y, -300.0f);
    EXPECT_FALSE(sp->enabled());
    EXPECT_EQ(finished, 1);
}

struct ConstrainCase {
    Rect content;
    Vec2 shift;
};

class ConstrainOffsetTest : public ::testing::TestWithParam<ConstrainCase> {};

TEST_P(ConstrainOffsetTest, ShiftsContentIntoTheView) {
    // x and y are the lower left corner, so this view spans -200 to 200 across and -150 to 150 up.
    // Content at y -950 and 1000 high has its top at 50, which leaves a gap of 100, so it shifts
    // up by 100. The small 100 × 100 content has its left at -100 and its top at 0, so it needs
    // (-100, 150) to reach the top left corner.
    const Rect view{-200, -150, 400, 300};
    EXPECT_EQ(ConstrainOffset(view, GetParam().content), GetParam().shift);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConstrainOffsetTest,
    ::testing::Values(ConstrainCase{{-200, -850, 400, 1000}, {0, 0}},     // covers the view
                      ConstrainCase{{-200, -950, 400, 1000}, {0, 100}},   // gap at the top: up
                      ConstrainCase{{-200, -50, 400, 1000}, {0, -100}},   // gap at the bottom
                      ConstrainCase{{-100, -100, 100, 100}, {-100, 150}}, // small: to the top left
                      ConstrainCase{{-300, -850, 900, 1000}, {0, 0}}),
                         [](const auto& info) { return ::testsupport::CaseName("Content", info.param.content.x, info.param.content.y, info.param.content.width, info.param.content.height); });

} // namespace
} // namespace eng::ui
