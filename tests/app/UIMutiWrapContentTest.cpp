/*
 * Tests a list that shows many data entries with a few reused cells. Build makes a clipped scroll
 * view, the content with its UIMutiWrapContent and the pool of cells, then steps a frame so that
 * the list lays out and fills them. Scroll moves the view; the list moves cells that fall out at
 * one end to the other and refills them through onInitializeItem, which the fixture records in
 * filled. OnScreen then compares that record with the entry each visible cell's position implies.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/Grid.h"
#include "engine/ui/Panel.h"
#include "engine/ui/PanelClip.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/ScrollView.h"
#include "src/app/DevozazToolsUi.h"
#include "src/app/UIMutiWrapContent.h"
#include "tests/app/WidgetFixture.h"
#include "tests/support/CaseName.h"

namespace Devozaz::test {
namespace {

struct ListShape {
    bool horizontal = false;
    bool reverse = false;
    int perLine = 1;
    float width = 400, height = 100; // cell size
    float viewW = 400, viewH = 300;
    int entries = 20;
    // Half the view less half a cell: 300 / 2 - 100 / 2 = 100. A test that changes the sizes has
    // to set this to match, as ThreeColumns and TwoRows do.
    eng::Vec3 contentAt{0, 100, 0}; // so that the first line starts at the view's start edge
    int cells = -1;                 // -1: what GetItemCount asks for
};

class MultiWrapTest : public WidgetShellTest {
protected:
    void Build(const ListShape& s) {
        shape = s;
        eng::ui::Node scroll = Root("Scroll");
        // The clip size is set before GetItemCount is asked for the pool size further down,
        // because that number depends on the view.
        scroll.Panel(1).Clip({0, 0}, {s.viewW, s.viewH});
        view = scroll.Add<eng::ui::ScrollView>();
        view->movement = s.horizontal ? eng::ui::Movement::Horizontal : eng::ui::Movement::Vertical;
        panel = scroll.Get<eng::ui::Panel>();
        eng::ui::Node content = scroll.Child("Content");
        content.Pos(s.contentAt.x, s.contentAt.y);
        list = content.Add<UIMutiWrapContent>();
        list->maxPerLine = s.perLine;
        list->width = s.width;
        list->height = s.height;
        list->isReverse = s.reverse;
        // The last valid index, not the count: 20 entries end at 19.
        list->maxIndex = s.entries - 1;
        // Attached before the first frame, so the initial fill is recorded too. The third argument
        // is the data index; the second is ignored here.
        list->onInitializeItem.push_back([this](eng::GameObject* cell, int32_t, int32_t real) {
            filled[cell] = real;
            ++fills;
        });
        // No more cells than entries are made by default. Tests that want spare cells, one cell or
        // none set cells themselves.
        int n = s.cells >= 0 ? s.cells : std::min(s.entries, list->GetItemCount());
        for (int i = 0; i < n; ++i)
            content.Child("Cell" + std::to_string(i)).Widget(static_cast<int>(s.width), static_cast<int>(s.height));
        driver.Step();
    }

    // Scrolls toward the end of the data (negative: toward the start) in steps shorter than a
    // cell, as a finger does.
    void Scroll(float amount) {
        // To show later entries the content moves up in a vertical list and left in a horizontal
        // one; a reversed list grows the other way, so the sign turns round.
        eng::Vec3 dir = shape.horizontal ? eng::Vec3(shape.reverse ? 1.0f : -1.0f, 0, 0)
                                         : eng::Vec3(0, shape.reverse ? -1.0f : 1.0f, 0);
        while (std::fabs(amount) > 0.001f) {
            // For example, 170 becomes four moves of 40 and one of 10. The loop ends at a small
            // threshold and not at zero, because repeated float subtraction may leave a tiny rest.
            float s = std::fabs(amount) < 40.0f ? amount : (amount > 0 ? 40.0f : -40.0f);
            view->MoveRelative(dir * s);
            amount -= s;
        }
    }

    // The data entries shown in the view; each is checked against the place of its cell.
    std::set<int> OnScreen() {
        // The corners are taken in the content's own space, so they compare directly with the
        // cells' local positions. c[0] is the lower left corner and c[2] the upper right.
        auto c = eng::ui::PanelCornersIn(*panel, list->transform());
        std::set<int> shown;
        for (const auto& ref : list->mChildren) {
            eng::GameObject* cell = ref.Get();
            if (!cell || !cell->activeSelf()) continue;
            eng::Vec3 p = cell->transform().localPosition();
            // A cell that merely touches the edge does not count as shown. At the start of the
            // default list the view ends at y = -250, which is exactly the top of the fourth cell
            // (-300 + 50), so the result is entries 0 to 2.
            if (p.x + shape.width / 2 <= c[0].x || p.x - shape.width / 2 >= c[2].x) continue;
            if (p.y + shape.height / 2 <= c[0].y || p.y - shape.height / 2 >= c[2].y) continue;
            // Looked up with count first, because filled[cell] in the next check would insert 0
            // for an unknown cell.
            EXPECT_TRUE(filled.count(cell)) << cell->name() << " shown unfilled";
            EXPECT_EQ(filled[cell], list->GetRealIndex(*cell)) << cell->name();
            shown.insert(filled[cell]);
        }
        return shown;
    }

    // Both ends are included; from greater than to gives an empty set.
    static std::set<int> Range(int from, int to) {
        std::set<int> s;
        for (int i = from; i <= to; ++i) s.insert(i);
        return s;
    }

    ListShape shape;
    eng::ui::ScrollView* view = nullptr;
    eng::ui::Panel* panel = nullptr;
    UIMutiWrapContent* list = nullptr;
    // The latest entry written to each cell. A reused cell overwrites its old value, so this tells
    // what the cell shows now, not what it has shown.
    std::map<eng::GameObject*, int> filled;
    int fills = 0;
};

struct LayoutCase {
    bool horizontal, reverse;
    int perLine, index;
    eng::Vec3 at;
};

class MultiWrapLayout : public MultiWrapTest, public ::testing::WithParamInterface<LayoutCase> {};

// Checks PositionOf and GetRealIndex as inverses of each other. The list is built without cells,
// so its shape can be changed afterwards with nothing to lay out again.
TEST_P(MultiWrapLayout, PlacesEntriesInCentredLinesAndReadsThemBack) {
    const auto& c = GetParam();
    ListShape s;
    s.horizontal = c.horizontal;
    s.cells = 0;
    Build(s);
    list->maxPerLine = c.perLine;
    list->width = 100;
    list->height = 120;
    list->isReverse = c.reverse;
    EXPECT_EQ(list->PositionOf(c.index), c.at);
    EXPECT_EQ(list->GetRealIndex(c.at), c.index);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MultiWrapLayout,
    ::testing::Values(LayoutCase{false, false, 3, 4, {0, -120, 0}}, LayoutCase{false, false, 3, 5, {100, -120, 0}},
                      LayoutCase{false, false, 3, 3, {-100, -120, 0}},
                      LayoutCase{false, false, 4, 0, {-150, 0, 0}}, LayoutCase{false, false, 4, 3, {150, 0, 0}},
                      LayoutCase{false, false, 4, 6, {50, -120, 0}},
                      LayoutCase{false, true, 3, 3, {-100, 120, 0}},   // reversed grows upward
                      LayoutCase{true, false, 3, 4, {100, 0, 0}},      // horizontal: lines run right
                      LayoutCase{true, false, 3, 3, {100, 120, 0}},
                      LayoutCase{true, true, 3, 4, {-100, 0, 0}},      // reversed: leftward
                      LayoutCase{true, false, 2, 1, {0, -60, 0}},
                      LayoutCase{false, false, 1, 7, {0, -840, 0}}),
                         [](const auto& info) { return ::testsupport::CaseName(info.param.horizontal ? "Horizontal" : "Vertical", info.param.reverse ? "Reversed" : "Forward", "PerLine", info.param.perLine, "Index", info.param.index); });

TEST_F(MultiWrapTest, PoolSizeCoversTheViewAndTwoLinesMore) {
    ListShape s;
    s.perLine = 3;
    s.width = 100;
    s.height = 120;
    s.viewW = 300;
    s.viewH = 500;
    s.cells = 0;
    Build(s);
    // 500 / 120 holds four whole lines; two more make six, and six lines of three are 18 cells.
    EXPECT_EQ(list->GetItemCount(), 18);
    list->maxPerLine = 1;
    panel->SetBaseClipRegion({0, 0}, {300, 100}); // shorter than one cell
    // Zero whole lines and two more would be just 2 cells, but the pool does not shrink that far:
    // it stays at 5.
    EXPECT_EQ(list->GetItemCount(), 5);
}

struct ScrollCase {
    const char* name;
    ListShape shape;
    // The first number is an absolute scroll position, not a distance. The list needs at least one
    // step, and the first must be at 0, because the test also uses it for the view before any
    // scrolling.
    std::vector<std::pair<float, std::pair<int, int>>> steps; // scroll to, first and last entry shown
};

// GoogleTest finds this function by argument lookup and prints the case name with it, instead of
// the raw bytes of the struct.
void PrintTo(const ScrollCase& c, std::ostream* os) { *os << c.name; }

class MultiWrapScroll : public MultiWrapTest, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(MultiWrapScroll, ShowsTheEntriesOfTheViewAfterEachScroll) {
    const auto& c = GetParam();
    Build(c.shape);
    float at = 0;
    EXPECT_EQ(OnScreen(), Range(c.steps.front().second.first, c.steps.front().second.second)) << "at the start";
    for (const auto& [to, shown] : c.steps) {
        // Turns the absolute target into a distance; a smaller target gives a negative one and
        // scrolls back, which tests the wrap in the other direction.
        Scroll(to - at);
        at = to;
        EXPECT_EQ(OnScreen(), Range(shown.first, shown.second)) << c.name << " scrolled to " << to;
    }
}

// 60 entries in threes are 20 lines, 2400 high, so the scroll ends at 2400 - 500 = 1900. Reversed,
// the first line lies at the bottom edge of the view and the content starts at -190.
ListShape ThreeColumns(bool reverse) {
    ListShape s;
    s.perLine = 3;
    s.width = 100;
    s.height = 120;
    s.viewW = 300;
    s.viewH = 500;
    s.entries = 60;
    s.reverse = reverse;
    s.contentAt = {0, reverse ? -190.0f : 190.0f, 0};
    return s;
}

// 40 entries in twos are 20 columns, 3000 wide, so the scroll ends at 3000 - 600 = 2400. The first
// column's centre is at -(600 / 2 - 150 / 2) = -225.
ListShape TwoRows() {
    ListShape s;
    s.horizontal = true;
    s.perLine = 2;
    s.width = 150;
    s.height = 100;
    s.viewW = 600;
    s.viewH = 200;
    s.entries = 40;
    s.contentAt = {-225, 0, 0};
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MultiWrapScroll,
    ::testing::Values(
        ScrollCase{"one column", ListShape{}, {{0, {0, 2}}, {160, {1, 4}}, {1000, {10, 12}}, {1700, {17, 19}},
                                               {420, {4, 7}}, {0, {0, 2}}}},
        ScrollCase{"three columns", ThreeColumns(false),
                   {{0, {0, 14}}, {300, {6, 20}}, {1000, {24, 38}}, {1900, {45, 59}}, {0, {0, 14}}}},
        ScrollCase{"three columns reversed", ThreeColumns(true),
                   {{0, {0, 14}}, {1000, {24, 38}}, {1900, {45, 59}}, {0, {0, 14}}}},
        ScrollCase{"two rows horizontal", TwoRows(), {{0, {0, 7}}, {700, {8, 17}}, {2400, {32, 39}}, {0, {0, 7}}}}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in the name of a parameterised
        // case, so the blanks are replaced.
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

TEST_F(MultiWrapTest, ScrollViewIsRestrictedOnlyAtTheEndsOfTheData) {
    Build(ThreeColumns(false));
    EXPECT_TRUE(view->restrictWithinPanel); // the last line has nowhere to go before the first
    // 1000 is in the middle of the data, where the view must be free to move on past the cells it
    // has now. The further 900 reach the end at 1900, and the restriction returns.
    Scroll(1000);
    EXPECT_FALSE(view->restrictWithinPanel);
    Scroll(900);
    EXPECT_TRUE(view->restrictWithinPanel);
}

TEST_F(MultiWrapTest, CellsBeyondTheDataAreHiddenAndNeverFilled) {
    ListShape s = ThreeColumns(false);
    // Entries 0 to 6 fill seven of the nine cells. The last two have no data, must stay hidden and
    // must not reach the callback, which would be handed an index past the end.
    s.entries = 7;
    s.cells = 9;
    Build(s);
    EXPECT_FALSE(driver.IsActive("Scroll/Content/Cell7"));
    EXPECT_FALSE(driver.IsActive("Scroll/Content/Cell8"));
    EXPECT_FALSE(filled.count(driver.Find("Scroll/Content/Cell7").Get()));
    EXPECT_FALSE(filled.count(driver.Find("Scroll/Content/Cell8").Get()));
    EXPECT_EQ(OnScreen(), Range(0, 6));
    // Moving the view gives the spare cells a chance to be wrapped to a new place; still no index
    // above 6 may have been filled.
    Scroll(200);
    for (const auto& [cell, real] : filled) EXPECT_LE(real, 6);
}

TEST_F(MultiWrapTest, ASinglePooledCellNeverWraps) {
    ListShape s;
    s.cells = 1;
    Build(s);
    // With one cell there is no other end to move it to, so it keeps its place and entry 0 even
    // after the view has moved 500.
    Scroll(500);
    EXPECT_EQ(driver.Find("Scroll/Content/Cell0")->transform().localPosition(), eng::Vec3(0, 0, 0));
    EXPECT_EQ(filled.begin()->second, 0);
}

TEST_F(MultiWrapTest, ACellHeldByThePointerIsNotCulled) {
    ListShape s;
    s.cells = 6; // one more than needed: the first cell leaves the view before it wraps
    Build(s);
    eng::GameObject* first = driver.Find("Scroll/Content/Cell0").Get();
    eng::GameObject* second = driver.Find("Scroll/Content/Cell1").Get();
    eng::ui::EventSystem::PressObject(first);
    // The first cell's centre goes from 100 to 280, so its lower edge at 230 is above the view's
    // top at 150. It would be hidden, but the press made before the scroll keeps it active.
    Scroll(180);
    EXPECT_TRUE(first->activeSelf());
    eng::ui::EventSystem::ReleaseObject(first);
    // Now 260 in all: the second cell's centre is at 260 and its lower edge at 210, again outside
    // the view, and with no press on it the cell is hidden.
    Scroll(80); // the second row leaves the same way, unheld
    EXPECT_FALSE(second->activeSelf());
}

TEST_F(MultiWrapTest, ScrollBarShowsWhileTheListMoves) {
    ListShape s;
    eng::ui::Node bar = Root("Bar");
    auto* progress = bar.Add<eng::ui::ProgressBar>();
    Build(s);
    // Assigned after Build, because the list does not exist before. The frame after it lets the
    // list settle with its bar before the movement begins.
    list->scrollBar = eng::Ref<eng::ui::ProgressBar>(progress);
    driver.Step();
    view->MoveRelative({0, 170, 0});
    EXPECT_TRUE(bar.go()->activeSelf());
    EXPECT_FLOAT_EQ(progress->value(), 0.1f); // 170 of 20 × 100 - 300
    // With no further movement, the bar is hidden again after two frames.
    driver.Step(2);
    EXPECT_FALSE(bar.go()->activeSelf());
}

TEST_F(MultiWrapTest, ResetScrollBringsTheFirstEntriesBack) {
    Build(ThreeColumns(false));
    Scroll(1000);
    list->ReSetScroll(true);
    EXPECT_FLOAT_EQ(view->transform().localPosition().y, 0.0f);
    EXPECT_EQ(OnScreen(), Range(0, 14));
    Scroll(1000);
    list->WrapReset(false); // back to what was recorded at start
    EXPECT_FLOAT_EQ(view->transform().localPosition().y, 0.0f);
    // The view's position and the panel's clip offset have to return together; resetting just one
    // would leave the clip window over another part of the content.
    EXPECT_FLOAT_EQ(panel->clipOffset().y, 0.0f);
    EXPECT_EQ(OnScreen(), Range(0, 14));
}

TEST_F(MultiWrapTest, GridUpgradeCopiesTheGridsShape) {
    eng::ui::Node scroll = Root("Scroll");
    scroll.Panel(1).Clip({0, 0}, {300, 500});
    scroll.Add<eng::ui::ScrollView>()->movement = eng::ui::Movement::Vertical;
    eng::ui::Node content = scroll.Child("Content");
    content.Grid(110, 130, 4, eng::ui::Arrangement::Horizontal);
    int calls = 0;
    // No frame is stepped after this call, so the checks below see what the upgrade itself sets.
    // Width, height and entries per line come from the grid's 110, 130 and 4, and the callback is
    // registered once.
    UIMutiWrapContent* w = DevozazToolsUi::UpGradeGridToMutiWrapContent(
        content.Get<eng::ui::Grid>(), [&](eng::GameObject*, int32_t, int32_t) { ++calls; });
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->mHorizontal);
    EXPECT_EQ(w->maxPerLine, 4);
    EXPECT_FLOAT_EQ(w->width, 110);
    EXPECT_FLOAT_EQ(w->height, 130);
    EXPECT_EQ(w->minIndex, 0);
    EXPECT_FALSE(w->cullContent);
    EXPECT_EQ(w->onInitializeItem.size(), 1u);
    // The grid is switched off but kept; left on, it would lay out the same cells as the wrapping
    // list.
    EXPECT_FALSE(content.Get<eng::ui::Grid>()->enabled());
}

} // namespace
} // namespace Devozaz::test
