/*
 * Exercises the helpers around scrolling lists: one that switches off rows far from the view, one
 * that sizes a background to a grid, one that splits items into pages and one that fills cells
 * from data. Each test builds a small tree of real widgets, then activates it, steps the driver or
 * calls the helper, and reads back positions, sizes and active flags. Several trees are built
 * inactive, because a helper looks at its object and fields when it starts and needs them complete
 * by then.
 */
#include <gtest/gtest.h>

#include <any>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "src/app/ScrollHelpers.h"
#include "tests/app/WidgetFixture.h"
#include "tests/support/CaseName.h"

namespace Devozaz::test {
namespace {

// Forty 100-unit rows in a view 450 high: rows 12 to 16 are visible at the start.
class ScrollAutoHideTest : public WidgetShellTest {
protected:
    void SetUp() override {
        WidgetShellTest::SetUp();
        eng::ui::Node scroll = Root("Scroll");
        // Kept inactive until the rows exist and the movement is set, so ScrollAutoHide finds a
        // finished vertical view when it wakes.
        scroll.Active(false);
        scroll.Panel(1).Clip({0, 0}, {400, 450});
        view = scroll.Add<eng::ui::ScrollView>();
        view->movement = eng::ui::Movement::Vertical;
        hide = scroll.Add<ScrollAutoHide>();
        eng::ui::Node content = scroll.Child("Content");
        for (int i = 0; i < 40; ++i) {
            eng::ui::Node row = content.Child(std::to_string(i));
            // Row 14 sits at the centre and each row is 100 lower than the one before. The view
            // reaches from -225 to 225, so row 12 at 200 and row 16 at -200 are still partly
            // inside, while row 11 at 300 spans 250 to 350 and is out.
            row.Pos(0, (14.0f - i) * 100).Widget(400, 100);
            rows.push_back(row.ref());
        }
        scroll.Active(true);
    }
    // Reads each row's own flag, not whether its parents are active, since that flag is what the
    // helper switches.
    std::set<int> Active() const {
        std::set<int> s;
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i]->activeSelf()) s.insert(static_cast<int>(i));
        return s;
    }
    // Builds the expected set from ranges that include both ends, so {29, 29} is the single row
    // 29.
    static std::set<int> Set(std::initializer_list<std::pair<int, int>> ranges) {
        std::set<int> s;
        for (auto [a, b] : ranges)
            for (int i = a; i <= b; ++i) s.insert(i);
        return s;
    }
    eng::ui::ScrollView* view = nullptr;
    ScrollAutoHide* hide = nullptr;
    std::vector<eng::Ref<eng::GameObject>> rows;
};

TEST_F(ScrollAutoHideTest, KeepsTheRowsNearTheViewActive) {
    // Only the first 30 of the 40 rows are in use. Nine rows are kept on either side of the
    // visible ones, 12 - 9 = 3 to 16 + 9 = 25, and the first and last used rows, 0 and 29, stay on
    // as well.
    hide->Init(rows, 30);
    EXPECT_EQ(Active(), Set({{0, 0}, {3, 25}, {29, 29}}));
}

TEST_F(ScrollAutoHideTest, NothingVisibleKeepsTheFirstRowsAndTheEnds) {
    // Moves every row far above the view. The result is then the same as if row 0 alone were
    // visible: 0 to 0 + 9, plus the last used row.
    for (auto& r : rows) r->transform().SetLocalPosition({0, 5000, 0});
    hide->Init(rows, 30);
    EXPECT_EQ(Active(), Set({{0, 9}, {29, 29}}));
}

TEST_F(ScrollAutoHideTest, FollowsTheScrollThroughTheBar) {
    hide->Init(rows, 30);
    // No further call goes to the helper, so the move itself has to trigger the update. The range
    // becomes 17 - 9 = 8 to 21 + 9 = 30, cut to 29, the last used row.
    view->MoveRelative({0, 500, 0}); // rows 17 to 21 come into view
    EXPECT_EQ(Active(), Set({{0, 0}, {8, 29}}));
}

TEST_F(ScrollAutoHideTest, GivesTheScrollViewItsBar) {
    // SetUp added no bar, so the helper made this one itself and took its direction from the
    // view's vertical movement.
    ASSERT_TRUE(hide->bar);
    EXPECT_EQ(hide->bar->fillDirection, eng::ui::BarDirection::TopToBottom);
    EXPECT_EQ(view->verticalScrollBar, hide->bar);
    EXPECT_EQ(view->dragEffect, eng::ui::DragEffect::Momentum);

    // An existing bar on the object gives its direction, here a horizontal one.
    eng::ui::Node other = Root("Other");
    other.Active(false);
    auto* sv = other.Add<eng::ui::ScrollView>();
    other.Add<eng::ui::ScrollBar>()->fillDirection = eng::ui::BarDirection::LeftToRight;
    auto* h = other.Add<ScrollAutoHide>();
    other.Active(true);
    EXPECT_EQ(h->way, 0);
    EXPECT_EQ(sv->horizontalScrollBar, h->bar);
    EXPECT_FALSE(sv->verticalScrollBar);

    // Without a scroll view it switches itself off.
    eng::ui::Node bare = Root("Bare");
    // The object is already active, so the helper starts inside Add and its enabled flag can be
    // read straight away.
    EXPECT_FALSE(bare.Add<ScrollAutoHide>()->enabled());
}

// A grid set-up with cells of 100 by 80, and the background size expected for it.
struct ResizeCase {
    eng::ui::Arrangement arrangement;
    int perLine, items, width, height;
};

class GridBGAutoResizeTest : public WidgetShellTest, public ::testing::WithParamInterface<ResizeCase> {};

// The background gets its first size on a frame and afterwards follows the grid's own layouts,
// without another frame or a call to the helper.
TEST_P(GridBGAutoResizeTest, SizesTheBackgroundToTheGrid) {
    const auto& c = GetParam();
    eng::ui::Node grid = Root("Grid");
    grid.Grid(100, 80, c.perLine, c.arrangement);
    for (int i = 0; i < c.items; ++i) grid.Child(std::to_string(i));
    eng::ui::Node bg = Root("Bg");
    bg.Sprite("bg");
    auto* resize = bg.Add<GridBGAutoResize>();
    resize->grid = eng::Ref<eng::ui::Grid>(grid.Get<eng::ui::Grid>());
    driver.Step();
    auto* sprite = bg.Get<eng::ui::Sprite>();
    EXPECT_EQ(sprite->pivot(), eng::ui::Pivot::Bottom);
    EXPECT_EQ(sprite->width(), c.width);
    EXPECT_EQ(sprite->height(), c.height);
    // It follows the grid's later layouts.
    for (int i = 0; i < 3; ++i) grid.Child("extra");
    grid.Get<eng::ui::Grid>()->Reposition();
    // Packs both sizes into one number, so a change in either is enough. Three more items always
    // need another row or column here, for instance 13 items at 4 per line fill 4 rows instead of
    // 3.
    EXPECT_NE(sprite->width() * 10000 + sprite->height(), c.width * 10000 + c.height);
}

// The size is the used columns and rows times the cell, plus 10 each way. Ten items at 4 per line
// give 4 columns and 3 rows when horizontal, 400 + 10 by 240 + 10, and 3 columns and 4 rows when
// vertical. Three items fill only 3 columns, and 0 per line means a single line of any length.
INSTANTIATE_TEST_SUITE_P(Cases, GridBGAutoResizeTest,
                         ::testing::Values(ResizeCase{eng::ui::Arrangement::Horizontal, 4, 10, 410, 250},
                                           ResizeCase{eng::ui::Arrangement::Vertical, 4, 10, 310, 330},
                                           ResizeCase{eng::ui::Arrangement::Horizontal, 4, 3, 310, 90},
                                           ResizeCase{eng::ui::Arrangement::Horizontal, 0, 6, 610, 90}),
                         [](const auto& info) { return ::testsupport::CaseName(info.param.arrangement == eng::ui::Arrangement::Horizontal ? "Horizontal" : "Vertical", "PerLine", info.param.perLine, "Items", info.param.items); });

TEST_F(WidgetShellTest, ScrollToolsLaysItemsOutInPagesOfTwoRows) {
    eng::ui::RegisterTemplate("PageBg", [](eng::ui::Node& root) { root.Widget(852, 498); });
    eng::ui::Node pages = Root("Pages");
    pages.Panel(1).Clip({0, 0}, {852, 498});
    auto* pageView = pages.Add<eng::ui::ScrollView>();
    eng::ui::Node pageGrid = pages.Child("PageGrid");
    pageGrid.Grid(852, 498);
    eng::ui::Node item = Root("PageBg");
    eng::ui::Node list = Root("List");
    // Inactive while the fields are filled in, so ScrollTools starts with its template, view and
    // grid already set.
    list.Active(false);
    auto* tools = list.Add<ScrollTools>();
    tools->panelItem = item.ref();
    tools->panelScrollView = eng::Ref<eng::ui::ScrollView>(pageView);
    tools->panelGrid = pageGrid.ref();
    for (int i = 0; i < 11; ++i) list.Child("item");
    list.Active(true);
    // The page template is hidden as soon as the list starts, before Run makes pages from it.
    EXPECT_FALSE(item.go()->activeSelf());
    tools->Run();
    EXPECT_EQ(pageGrid.go()->ChildCount(), 2);
    // A page holds 4 columns of 213 and 2 rows of 249, so 11 items need 2 pages. Item 5 is in
    // column 1 of the lower row. Item 9 is the second on page 2, at x = 852 + 213 = 1065 in the
    // upper row. The children are found by index, although they were all created as "item".
    EXPECT_EQ(driver.Find("List/5")->transform().localPosition(), eng::Vec3(213, 0, 0));
    EXPECT_EQ(driver.Find("List/9")->transform().localPosition(), eng::Vec3(1065, 249, 0));
    EXPECT_EQ(driver.Find("List/0")->transform().localPosition(), eng::Vec3(0, 249, 0));
    EXPECT_EQ(driver.Find("List/10")->transform().localPosition(), eng::Vec3(1278, 249, 0));
    // A broken gap from a template is refused, not divided by.
    tools->gap = 0;
    eng::LogCapture log;
    tools->Run();
    EXPECT_TRUE(log.Contains("gap"));
}

class ScrollViewControlTest : public WidgetShellTest {
protected:
    // Builds the list with or without its grid and scroll view, so that a test can leave one out.
    // The callback is set before the first frame and notes each filled cell as name=data.
    ScrollViewControl* Make(bool withGrid, bool withScroll, int cells) {
        eng::ui::Node o = Root("List");
        if (withScroll) o.Panel(1).Clip({0, 0}, {400, 400}).Add<eng::ui::ScrollView>();
        control = o.Add<ScrollViewControl>();
        if (withGrid) {
            eng::ui::Node g = o.Child("Grid");
            g.Grid(100, 100);
            for (int i = 0; i < cells; ++i) g.Child("old");
        }
        control->callBack = [this](eng::GameObject* entry, const std::any& data) {
            calls.push_back(entry->name() + "=" + std::any_cast<std::string>(data));
        };
        return control;
    }
    // Wraps letters from 'a' on as std::string, because the callback's any_cast accepts exactly
    // that type and throws on another.
    std::vector<std::any> Data(int n) {
        std::vector<std::any> d;
        for (int i = 0; i < n; ++i) d.push_back(std::string(1, static_cast<char>('a' + i)));
        return d;
    }
    ScrollViewControl* control = nullptr;
    std::vector<std::string> calls;
};

TEST_F(ScrollViewControlTest, BufferedCellsAreReusedAndNeverOverrun) {
    Make(true, true, 2)->isBuffer = true;
    eng::LogCapture log;
    driver.Step();
    // Three values meet two cells: the third is dropped with a log line instead of writing past
    // the last cell.
    control->Fill(Data(3));
    EXPECT_EQ(calls, (std::vector<std::string>{"0=a", "1=b"}));
    EXPECT_EQ(control->Count(), 2);
    EXPECT_TRUE(driver.IsActive("List/Grid/1"));
    EXPECT_FALSE(log.Lines().empty());
    calls.clear();
    // With fewer values than cells, the spare cell is switched off and kept for a later fill.
    control->Fill(Data(1));
    EXPECT_EQ(calls, std::vector<std::string>{"0=a"});
    EXPECT_FALSE(driver.IsActive("List/Grid/1"));
}

TEST_F(ScrollViewControlTest, UnbufferedCellsAreMadeAnewFromTheTemplate) {
    CellTemplate("Entry");
    Make(true, true, 4);
    // The template has to be set before Fill, which makes one cell from it for each value instead
    // of using the four old ones.
    control->item = Root("Entry").ref();
    driver.Step();
    control->Fill(Data(3));
    EXPECT_EQ(calls, (std::vector<std::string>{"0=a", "1=b", "2=c"}));
    EXPECT_EQ(control->Count(), 3); // the old ones went at once
    // Cell 2 stands at 2 × 100 = 200, which shows that the grid was laid out anew within Fill.
    EXPECT_EQ(driver.Find("List/Grid/2")->transform().localPosition(), eng::Vec3(200, 0, 0));
}

TEST_F(ScrollViewControlTest, MissingPartsAreReported) {
    eng::LogCapture log;
    Make(false, true, 0);
    driver.Step();
    EXPECT_TRUE(log.Contains("didn`t find grid!"));
    // Cleared so that messages from the first list can't satisfy the check for the second.
    log.Clear();
    Make(true, false, 0);
    driver.Step();
    EXPECT_TRUE(log.Contains("check ScrollView!"));
}

} // namespace
} // namespace Devozaz::test
