/*
 * Runs the widget helpers on real node trees and reads the result back from the tree, the loader
 * or the log. A test builds its tree with Root and Node, then hands the bare GameObject to the
 * helper. ToolsUiTest supplies a cell that records what it is filled with, and ToolsListTest adds
 * a scroll view that exists only after Build has been called. Movement, deferred destruction and
 * list updates need driver.Step or driver.Advance, so such tests check the state before and after
 * the driver runs.
 */
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/res/Atlas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/SpringPanel.h"
#include "engine/ui/WrapContent.h"
#include "src/app/DevozazToolsUi.h"
#include "src/app/GameControl.h"
#include "src/app/GridItem.h"
#include "src/app/InstanceManager.h"
#include "src/data/HeroData.h"
#include "src/update/DownloadManager.h"
#include "tests/app/WidgetFixture.h"
#include "tests/support/InstantBundles.h"
#include "tests/support/PackagedFiles.h"
#include "tests/support/TestFolders.h"
#include "tests/support/CaseName.h"

namespace Devozaz::test {
namespace {

using Tools = DevozazToolsUi;

// Stands in for a real list cell and appends each value it is filled with, so a missing, wrong or
// repeated fill shows in the test. The cast throws unless the data holds exactly an int, so lists
// for these cells must be built from ints.
class RecordingCell : public GridItem {
public:
    std::vector<int> got;
    void Fill(const std::any& data) override { got.push_back(std::any_cast<int>(data)); }
};

class ToolsUiTest : public WidgetShellTest {
protected:
    void SetUp() override {
        WidgetShellTest::SetUp();
        // Describes what an object made under the name "ListCell" consists of. Copies that a
        // helper makes from it therefore carry a RecordingCell as well.
        eng::ui::RegisterTemplate("ListCell", [](eng::ui::Node& root) {
            root.Widget(100, 100);
            root.Add<RecordingCell>();
        });
    }
    // A grid (100 × 100 cells, one row) holding n cells.
    eng::GameObject* GridWith(int n) {
        // The cells get their widget and recorder here by hand and start with nothing recorded.
        eng::ui::Node grid = Root("Grid");
        grid.Grid(100, 100);
        for (int i = 0; i < n; ++i) {
            eng::ui::Node c = grid.Child("ListCell");
            c.Widget(100, 100);
            c.Add<RecordingCell>();
        }
        return grid.go();
    }
    // The index must be below the child count. The pointer belongs to the scene and is null for a
    // child without a recorder.
    static RecordingCell* Cell(eng::GameObject* grid, int k) {
        return grid->GetChild(k)->GetComponent<RecordingCell>();
    }
};

struct FillCase {
    const char* name;
    int children;
    int listLength; // -1: no list
    // 0 leaves the number to the list's length; another value sets how many cells are shown, even
    // past the end of the list.
    int num;
    int expectChildren;
    // Must be at least 1, because the test reads the position of cell expectShown - 1.
    int expectShown;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FillCase. Failures then print the case's name instead of its bytes.
void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

// Uses WithParamInterface because ToolsUiTest is already a test fixture; TestWithParam would bring
// in a second Test base.
class FillGridTest : public ToolsUiTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillGridTest, ShowsFillsAndHidesCells) {
    const auto& c = GetParam();
    eng::GameObject* grid = GridWith(c.children);
    eng::GameObject* templ = Root("ListCell").go();
    std::vector<std::any> list;
    // Values start at 10, so a cell filled with its index instead of its value would be noticed.
    // With a length of -1 the loop does not run and a null list is passed.
    for (int i = 0; i < c.listLength; ++i) list.push_back(10 + i);
    Tools::FillGrid(grid, c.listLength < 0 ? nullptr : &list, templ, c.num);
    // Stops the test on a wrong count, since the loop and the last check index the children.
    ASSERT_EQ(grid->ChildCount(), c.expectChildren);
    for (int k = 0; k < grid->ChildCount(); ++k) {
        EXPECT_EQ(grid->GetChild(k)->activeSelf(), k < c.expectShown) << "cell " << k;
        // Shown and filled are separate: a cell past the end of the list is visible but must have
        // received nothing.
        if (k < c.expectShown && k < c.listLength) {
            EXPECT_EQ(Cell(grid, k)->got, std::vector<int>{10 + k});
        } else {
            EXPECT_TRUE(Cell(grid, k)->got.empty());
        }
    }
    // Laid out at once: the last shown cell sits in its column.
    EXPECT_FLOAT_EQ(grid->GetChild(c.expectShown - 1)->transform().localPosition().x, 100.0f * (c.expectShown - 1));
}

// In the first case five cells meet three values: all five stay, and the last two are hidden. In
// the second a third cell is made from the template. In the last num asks for three with two
// values, so the third cell is shown empty.
INSTANTIATE_TEST_SUITE_P(Cases, FillGridTest,
                         ::testing::Values(FillCase{"more cells than data", 5, 3, 0, 5, 3},
                                           FillCase{"a cell is missing", 2, 3, 0, 3, 3},
                                           FillCase{"no list", 2, -1, 4, 4, 4},
                                           FillCase{"num beyond the list", 1, 2, 3, 3, 3}),
                         [](const auto& info) {
                             // Names of test cases may hold only letters, digits and underscores,
                             // so the spaces are replaced.
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (ch == ' ') ch = '_';
                             return n;
                         });

TEST_F(ToolsUiTest, GetChildSearchesDepthFirst) {
    eng::ui::Node f = Root("F");
    eng::ui::Node first = f.Child("A");
    // Sits deeper, but in the branch added first. A breadth-first search would return the "direct"
    // one instead.
    first.Child("B").Child("Target").Tag("deep");
    f.Child("Target").Tag("direct");
    EXPECT_EQ(Tools::GetChild(f.go(), "Target")->tag(), "deep");
    EXPECT_EQ(Tools::GetChild(f.go(), "Missing"), nullptr);
    EXPECT_EQ(Tools::GetChild(nullptr, "Target"), nullptr);
}

TEST_F(ToolsUiTest, GetGameObjectFromListMakesTheNextCell) {
    eng::GameObject* father = Root("Father").go();
    eng::GameObject* one = Root("ListCell").go();
    // Makes the copied state visible: a new cell must come out hidden like its template.
    one->SetActive(false);
    std::vector<eng::Ref<eng::GameObject>> list;
    // Indexes are asked for in order. An index equal to the list's size makes a cell and appends
    // it, while a smaller one returns the cell already there, as the repeated 0 shows.
    auto a = Tools::GetGameObjectFromList(0, one, father, list);
    Tools::GetGameObjectFromList(1, one, father, list);
    EXPECT_EQ(Tools::GetGameObjectFromList(0, one, father, list), a);
    auto c = Tools::GetGameObjectFromList(2, one, father, list);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->name(), "2");
    EXPECT_EQ(c->parent(), father);
    EXPECT_FALSE(c->activeSelf()); // as the template
    EXPECT_EQ(list.size(), 3u);
    // Three children after four calls, so the repeated index made no copy.
    EXPECT_EQ(father->ChildCount(), 3);
}

TEST_F(ToolsUiTest, SetChildShowShowsTheFirstNum) {
    eng::ui::Node p = Root("P");
    for (int i = 0; i < 3; ++i) p.Child(std::to_string(i));
    Tools::setChildShow(p.go(), 0);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(p.go()->GetChild(i)->activeSelf());
    Tools::setChildShow(p.go(), 2);
    EXPECT_TRUE(p.go()->GetChild(1)->activeSelf());
    EXPECT_FALSE(p.go()->GetChild(2)->activeSelf());
    // A number beyond the three children shows them all and must not index past the end.
    Tools::setChildShow(p.go(), 9);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(p.go()->GetChild(i)->activeSelf());
}

// One object goes through all the calls, so each check also sees what earlier calls left behind.
TEST_F(ToolsUiTest, ModCheckFixesTheModelsThatNeedIt) {
    eng::GameObject* m = Root("Model").go();
    Tools::ModCheck("role_1192", m);
    EXPECT_EQ(m->transform().localPosition(), eng::Vec3(0, -20, 0));
    EXPECT_EQ(m->transform().localEulerAngles(), eng::Vec3(0, -220, 0));
    Tools::ModCheck("role_1211", m);
    EXPECT_EQ(m->transform().localPosition(), eng::Vec3(0, -80, 0));
    // The scale is multiplied, not set: two calls give 1.2 × 1.2 = 1.44. Calling the helper again
    // on the same model therefore enlarges it further.
    Tools::ModCheck("role_1221", m);
    Tools::ModCheck("role_1221", m);
    EXPECT_NEAR(m->transform().localScale().x, 1.44f, 1e-5f);
    // A name without a rule leaves the model as it is.
    Tools::ModCheck("role_9999", m);
    EXPECT_NEAR(m->transform().localScale().y, 1.44f, 1e-5f);
}

TEST_F(ToolsUiTest, EntranceAnimationsStartOffScreenAndArrive) {
    eng::GameObject* left = Root("Left").go();
    // An offset in both axes shows which one the movement touches: y stays 7, while x starts at
    // -1920 and ends at 0, not at its old 5.
    left->transform().SetLocalPosition({5, 7, 0});
    eng::GameObject* drop = Root("Drop").go();
    eng::GameObject* pop = Root("Pop").go();
    Tools::PlayAnimator_Position_LeftRight(left);
    Tools::PlayAnimator_Position_UpDown(drop);
    Tools::PlayAnimator_Scale(pop);
    // The start state must be in place as soon as the call returns, or the object would be seen at
    // its final place first.
    EXPECT_EQ(left->transform().localPosition(), eng::Vec3(-1920, 7, 0));
    EXPECT_FLOAT_EQ(drop->transform().localPosition().y, 1080.0f);
    EXPECT_EQ(pop->transform().localScale(), eng::Vec3(0, 0, 0));
    // Long enough for all three movements to finish; the tolerances below allow for the last step.
    driver.Advance(0.6f);
    EXPECT_NEAR(left->transform().localPosition().x, 0.0f, 0.01f);
    EXPECT_FLOAT_EQ(left->transform().localPosition().y, 7.0f);
    EXPECT_NEAR(drop->transform().localPosition().y, 0.0f, 0.01f);
    EXPECT_NEAR(pop->transform().localScale().x, 1.0f, 0.01f);
}

struct AngleCase {
    float x2, y2, degrees;
};

class AngleTest : public ::testing::TestWithParam<AngleCase> {};

// The first point is the origin in every case, so x2 and y2 are also the direction. Angles run
// counter-clockwise from the positive x axis and turn negative below it: (-1, -1) is -135, not
// 225.
TEST_P(AngleTest, FromTheFirstPointToTheSecond) {
    EXPECT_NEAR(Tools::GetAngleTwoPoint(0, 0, GetParam().x2, GetParam().y2), GetParam().degrees, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, AngleTest,
                         ::testing::Values(AngleCase{-1, 0, 180}, AngleCase{0, -1, -90}, AngleCase{1, 1, 45},
                                           AngleCase{-1, -1, -135}, AngleCase{1, 0, 0},
                                           AngleCase{0, 0, 0}),
                         [](const auto& info) { return ::testsupport::CaseName("Towards", info.param.x2, info.param.y2); }); // equal points: no direction

TEST_F(ToolsUiTest, SetLayerReachesEveryDescendantAndLogsAbsence) {
    eng::ui::Node f = Root("F");
    eng::ui::Node a = f.Child("A");
    a.Child("B");
    Tools::SetLayer(f.go(), 11);
    // B is two levels down, so setting only the direct children would not be enough.
    EXPECT_EQ(driver.Find("F/A/B")->layer(), 11);
    eng::LogCapture log;
    // A missing object is reported in the log together with the layer asked for, and nothing is
    // thrown.
    Tools::SetLayer(nullptr, 5);
    EXPECT_TRUE(log.Contains("Layer None 5"));
}

TEST_F(ToolsUiTest, SetRenderQChangesOwnMaterialsOnly) {
    // Both renderers start with the same material, so a write through to the shared one would
    // change its queue from 2000.
    auto shared = std::make_shared<eng::Material>();
    eng::ui::Node f = Root("F");
    auto* r = f.Add<eng::Renderer>();
    r->SetSharedMaterial(shared);
    auto* child = f.Child("C").Add<eng::Renderer>();
    child->SetSharedMaterial(shared);
    // A child without a renderer must be passed over.
    f.Child("NoRenderer");
    Tools::SetRenderQ(f.go(), 3100);
    EXPECT_EQ(r->material()->renderQueue, 3100);
    EXPECT_EQ(child->material()->renderQueue, 3100);
    EXPECT_EQ(shared->renderQueue, 2000); // other users of the shared material keep theirs
}

TEST_F(ToolsUiTest, ClearModReleasesAndDestroysTheModels) {
    // Two models the loader holds, each shown once (one reference each).
    testsupport::InstantBundles bundles;
    // The loader is a manager of the root object, whose own start-up does not run here.
    Root("GameControl").go()->AddComponent<GameControl>()->StopAllRoutines();
    DownloadManager* loader = DownloadManager::instance();
    ASSERT_NE(loader, nullptr);
    loader->Init();
    // The order matters: the model must be registered and put into a bundle before AddDown can
    // deliver it, and the lookup that follows takes the reference ClearMod has to give back.
    for (const char* name : {"role_1001", "role_1002"}) {
        eng::Templates::Register(name, [](eng::GameObject&) {});
        bundles.PutModel(name);
        loader->AddDown(name);
        ASSERT_TRUE(loader->GetDownloadedTransform(name)) << name;
    }
    // Plain nodes that only carry the models' names, the same names the loader uses as keys for
    // its counts.
    eng::ui::Node holder = Root("Holder");
    holder.Child("role_1001");
    holder.Child("role_1002");
    HeroBase hero;
    // The hero points at the first model, so ClearMod must also empty this reference before the
    // object goes.
    hero.mod = holder.go()->GetChild(0)->Self();
    Tools::ClearMod(holder.go(), &hero);
    for (const char* name : {"role_1001", "role_1002"}) eng::Templates::Unregister(name);
    // Each model gave its reference back and waits to be unloaded with the next batch.
    EXPECT_EQ(loader->modRefCachedCount, (std::map<std::string, int32_t>{{"role_1001", 0}, {"role_1002", 0}}));
    EXPECT_EQ(loader->modNeedUnLoad, (std::vector<std::string>{"role_1001", "role_1002"}));
    EXPECT_FALSE(hero.mod);
    // Destruction is deferred, so the children are counted only after a step.
    driver.Step();
    EXPECT_EQ(holder.go()->ChildCount(), 0);
}

TEST_F(ToolsUiTest, PackagedResourcesOfTheRightKindOnly) {
    std::filesystem::path folder;
    ASSERT_TRUE(::testsupport::UseFreshClientFolders("devozaz_toolsui_", folder));
    // Asked once before anything is packaged. The same calls succeed further down, so a failed
    // lookup must not be remembered.
    EXPECT_EQ(Tools::GetNewMainAtlas(), nullptr);
    EXPECT_EQ(Tools::GetSystemFont(), nullptr);
    eng::ui::Atlas atlas("NewMainAtlas");
    atlas.AddSprite("ikuang", 100, 100);
    ::testsupport::PackageAtlas("Atlas/NewMainAtlas", atlas);
    ::testsupport::PackageFont("Atlas/Font");
    // A font under the face atlas's name is not an atlas; a cut atlas file is none, and said.
    ::testsupport::PackageFont("Atlas/FaceAtlas");
    ::testsupport::PackageFile("Atlas/FaceAtlas", eng::res::Packaged::kAtlasExtension, "\x03");

    // Asserted because the following lines use the pointer.
    ASSERT_NE(Tools::GetNewMainAtlas(), nullptr);
    EXPECT_EQ(Tools::GetNewMainAtlas()->name(), "NewMainAtlas");
    ASSERT_NE(Tools::GetNewMainAtlas()->GetSprite("ikuang"), nullptr);
    EXPECT_EQ(Tools::GetNewMainAtlas()->GetSprite("ikuang")->width, 100);
    // Started only now, so the message belongs to the broken face atlas and not to the earlier
    // lookups.
    eng::LogCapture log;
    EXPECT_EQ(Tools::GetFaceAtlas(), nullptr);
    EXPECT_TRUE(log.Contains("packaged atlas Atlas/FaceAtlas"));
    ASSERT_NE(Tools::GetSystemFont(), nullptr);
    EXPECT_EQ(Tools::GetSystemFont()->name(), "Font");
    std::filesystem::remove_all(folder);
}

// A scroll view with a 400 × 300 view; its content starts at the top.
class ToolsListTest : public ToolsUiTest {
protected:
    // Must be called first in each test of this fixture, since the pointers below are empty until
    // then. The movement decides which side of a cell the recycling list uses as its step.
    void Build(eng::ui::Movement movement) {
        eng::ui::Node scroll = Root("Scroll");
        scroll.Panel(1).Clip({0, 0}, {400, 300});
        view = scroll.Add<eng::ui::ScrollView>();
        view->movement = movement;
        content = scroll.Child("Content");
        // At y 100 the first row, 100 high, reaches up to 150, the upper edge of a 300-high view
        // centred on 0. The cell sizes have fractions so that the cut to whole numbers can be
        // seen.
        content.Pos(0, 100).Grid(110.7f, 100.5f);
        grid = content.Get<eng::ui::Grid>();
        for (int i = 0; i < 10; ++i) content.Child("Row" + std::to_string(i)).Pos(0, -100.0f * i).Widget(400, 100);
    }
    eng::ui::ScrollView* view = nullptr;
    // Holds no node until Build assigns one; like view and grid it refers to objects the scene
    // owns.
    eng::ui::Node content{nullptr};
    eng::ui::Grid* grid = nullptr;
};

TEST_F(ToolsListTest, GridUpgradeToTheRecyclingListTakesTheCellSizeAlongItsAxis) {
    Build(eng::ui::Movement::Vertical);
    int calls = 0;
    auto* w = Tools::UpGradeGridToWrapContent(grid, [&](eng::GameObject*, int, int) { ++calls; });
    ASSERT_NE(w, nullptr);
    // The list runs vertically, so the step is the cell height, 100.5 cut to 100. The horizontal
    // list further down takes the width, 110.7 cut to 110.
    EXPECT_EQ(w->itemSize, 100);
    // The grid is switched off because it would otherwise place the same children the recycling
    // list moves.
    EXPECT_FALSE(grid->enabled());
    EXPECT_FALSE(w->cullContent);
    EXPECT_EQ(w->minIndex, 0);
    // The callback is checked after a step of the driver, when the list has had a chance to update
    // its cells.
    driver.Step();
    EXPECT_GT(calls, 0);

    eng::ui::Node other = Root("Scroll2");
    other.Panel(1).Clip({0, 0}, {400, 300});
    other.Add<eng::ui::ScrollView>()->movement = eng::ui::Movement::Horizontal;
    eng::ui::Node c2 = other.Child("Content");
    c2.Grid(110.7f, 100.5f);
    // An empty callback is accepted here.
    EXPECT_EQ(Tools::UpGradeGridToWrapContent(c2.Get<eng::ui::Grid>(), {})->itemSize, 110);
}

TEST_F(ToolsListTest, SpringPanelToPosCentresTheTarget) {
    Build(eng::ui::Movement::Vertical);
    grid->SetEnabled(false); // the rows stay where they are put
    eng::GameObject* target = driver.Find("Scroll/Content/Row5").Get();
    // The row lies at 100 - 500 = -400, so the content has to move up by 400 to centre it. The 60
    // to the side must remain, as this view scrolls vertically only.
    target->transform().SetLocalPosition({60, -500, 0});
    eng::ui::SpringPanel* sp = Tools::SpringPanelToPos(view->panel(), target);
    ASSERT_NE(sp, nullptr);
    EXPECT_FLOAT_EQ(sp->strength, 8.0f);
    // Gives the spring time to settle before the position is compared.
    driver.Advance(4.0f);
    EXPECT_NEAR(target->transform().position().y, 0.0f, 0.02f); // the middle of the view
    EXPECT_NEAR(target->transform().position().x, 60.0f, 0.02f); // no horizontal movement
}

TEST_F(ToolsListTest, ShowWrapContentChildKeepsTheCellsTheListNeeds) {
    Build(eng::ui::Movement::Vertical);
    auto* w = Tools::UpGradeGridToWrapContent(grid, {});
    driver.Step();
    auto* pool = Root("Pool").go()->AddComponent<InstanceManager>();
    eng::Ref<eng::GameObject> templ = Root("ListCell").go()->Self();
    // Scrolls away from the start, so the return to 0 checked below is a real change.
    view->MoveRelative({0, 250, 0});
    // Ten rows, a view that needs five: the surplus goes from the front.
    pool->ShowWrapContentChild(templ, content.ref(), 20, w);
    // Twenty entries are wanted, but the cells are reused and five are enough. Rows 0 to 4 were
    // removed, which leaves Row5 in front.
    EXPECT_EQ(content.go()->ChildCount(), 5);
    EXPECT_EQ(content.go()->GetChild(0)->name(), "Row5");
    EXPECT_FLOAT_EQ(view->transform().localPosition().y, 0.0f); // back at the start
    // Fewer rows than asked for: copies made, named by index, shown.
    pool->ShowWrapContentChild(templ, content.ref(), 3, w);
    // With fewer entries than the view could hold, the number of entries decides.
    EXPECT_EQ(content.go()->ChildCount(), 3);
    for (int i = 3; i < 5; ++i) content.Child("Spare");
    // Hidden on purpose, to prove that a kept cell is shown again and not only the new copies.
    content.go()->GetChild(0)->SetActive(false);
    // Removed from the back, so index 3 is still valid for the next line. Immediate destruction
    // brings the count down to three before the call that follows.
    eng::Object::DestroyImmediate(content.go()->GetChild(4));
    eng::Object::DestroyImmediate(content.go()->GetChild(3));
    pool->ShowWrapContentChild(templ, content.ref(), 5, w);
    ASSERT_EQ(content.go()->ChildCount(), 5);
    // Three cells remained and two copies were added, so the last one has index 4 and takes that
    // as its name.
    EXPECT_EQ(content.go()->GetChild(4)->name(), "4");
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(content.go()->GetChild(i)->activeSelf()) << i;
    // Zero: every cell goes.
    pool->ShowWrapContentChild(templ, content.ref(), 0, w);
    EXPECT_EQ(content.go()->ChildCount(), 0);
}

} // namespace
} // namespace Devozaz::test
