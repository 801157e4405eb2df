#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/backend/UiDriver.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Device.h"
#include "engine/ui/Builder.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/WrapContent.h"
#include "tests/support/engine/ResetEngine.h"

namespace eng::ui {
namespace {

// A vertical list of 100-unit rows in a 300-unit view; the first row starts at the top.
class WrapContentTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::ResetEngine(); }
    void Build(int cells, int entries) {
        Device::SetResolution(1280, 720, true);
        EventSystem::Reset();
        Node scroll(GameObject::Create("Scroll").Get());
        scroll.Panel(1).Clip({0, 0}, {400, 300});
        view = scroll.Add<ScrollView>();
        view->movement = Movement::Vertical;
        Node content = scroll.Child("Content");
        content.Pos(0, 100);
        for (int i = 0; i < cells; ++i) content.Child("Cell" + std::to_string(i)).Widget(400, 100);
        wrap = content.Add<WrapContent>();
        wrap->itemSize = 100;
        wrap->minIndex = 0;
        wrap->maxIndex = entries - 1;
        wrap->onInitializeItem.push_back([this](GameObject* cell, int, int real) { filled[cell] = real; });
        driver.Step();
    }
    void TearDown() override { testsupport::ResetEngine(); }

    // Scrolls down (positive) or up in steps shorter than a row, as a finger does.
    void Scroll(float amount) {
        float step = amount > 0 ? 40.0f : -40.0f;
        for (float left = amount; std::fabs(left) > 0.001f;) {
            float s = std::fabs(left) < 40.0f ? left : step;
            view->MoveRelative({0, s, 0});
            left -= s;
        }
    }
    // The entries shown in the view, checked against the place of the cell that shows them.
    std::set<int> OnScreen() {
        std::set<int> shown;
        float scrolled = view->transform().localPosition().y;
        float top = 50.0f - scrolled, bottom = -250.0f - scrolled; // the view in the content's space
        for (const auto& c : wrap->cells()) {
            if (!c || !c->activeSelf()) continue;
            float y = c->transform().localPosition().y;
            if (y - 50 >= top || y + 50 <= bottom) continue;
            EXPECT_EQ(filled[c.Get()], wrap->RealIndex(c->transform().localPosition())) << c->name();
            shown.insert(filled[c.Get()]);
        }
        return shown;
    }
    static std::set<int> Range(int from, int to) {
        std::set<int> s;
        for (int i = from; i <= to; ++i) s.insert(i);
        return s;
    }

    UiDriver driver;
    ScrollView* view = nullptr;
    WrapContent* wrap = nullptr;
    std::map<GameObject*, int> filled;
};

TEST_F(WrapContentTest, CoversTheViewWithFiveCellsAtLeast) {
    Build(5, 20);
    EXPECT_EQ(wrap->GetItemCount(), 5);
    EXPECT_TRUE(wrap->horizontal() == false);
    EXPECT_EQ(OnScreen(), Range(0, 2));
}

TEST_F(WrapContentTest, CellsWrapBothWaysAndStopAtTheEnds) {
    Build(5, 20);
    struct Case {
        float scrollTo;
        int first, last;
    };
    float at = 0;
    for (const Case& c : {Case{160, 1, 4}, Case{1000, 10, 12}, Case{1700, 17, 19}, Case{420, 4, 7}, Case{0, 0, 2}}) {
        Scroll(c.scrollTo - at);
        at = c.scrollTo;
        EXPECT_EQ(OnScreen(), Range(c.first, c.last)) << "scrolled to " << c.scrollTo;
    }
    // At the end of the data the scroll view is held to the cells; in between it is free.
    Scroll(1700);
    EXPECT_TRUE(view->restrictWithinPanel);
    Scroll(-800);
    EXPECT_FALSE(view->restrictWithinPanel);
}

TEST_F(WrapContentTest, FewerEntriesThanCellsNeverMovePastTheData) {
    Build(3, 3);
    Scroll(120);
    EXPECT_EQ(OnScreen(), Range(1, 2));
    EXPECT_TRUE(view->restrictWithinPanel);
    for (const auto& [cell, real] : filled) EXPECT_LE(real, 2);
}

TEST_F(WrapContentTest, ResetScrollGoesBackToTheFirstEntries) {
    Build(5, 20);
    Scroll(1000);
    wrap->maxIndex = 9;
    wrap->ResetScroll();
    EXPECT_FLOAT_EQ(view->transform().localPosition().y, 0.0f);
    EXPECT_EQ(OnScreen(), Range(0, 2));
}

} // namespace
} // namespace eng::ui
