// The window checker on small built templates: each pass, its failure that retries next frame,
// and that it never touches a template in a build without the developer switch.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "src/devtools/Check.h"
#include "src/main/cells/One_Item.h"
#include "tests/devtools/DevWorldFixture.h"
#include "tests/support/PackagedFiles.h"

namespace Devozaz {
namespace {

using eng::GameObject;

// Templates are built in code. Each test adds a Check to an instance, sets its switches and then
// steps a frame, which is when the passes run, so the switches have to be set before the step.
class WindowCheckTest : public devtest::DevWorldTest {
protected:
    void SetUp() override {
        DevWorldTest::SetUp();
        // The child Glow lets a test recognise a copy of this template under a cell.
        eng::ui::RegisterTemplate("fx_quality", [](eng::ui::Node& root) { root.Child("Glow").Sprite("glow"); });
        // Cells: a bare cell with a nested cell inside, a cell that already has its effect, and
        // a bare cell below a plain object.
        eng::ui::RegisterTemplate("CheckWindow", [](eng::ui::Node& root) {
            root.Panel(0);
            eng::ui::Node grid = root.Child("Grid");
            eng::ui::Node cell0 = grid.Child("Cell0");
            cell0.Add<One_Item>();
            // Inner is a bare cell too, but it lies below Cell0, which the pass fills, and the
            // walk goes no deeper there.
            cell0.Child("Inner").Add<One_Item>();
            eng::ui::Node cell1 = grid.Child("Cell1");
            auto* withEffect = cell1.Add<One_Item>();
            // The field points at the cell's own child, and that is what counts as having an
            // effect. The child's name differs from the one the pass gives, so the two cannot be
            // confused.
            withEffect->effect = cell1.Child("OldFx").ref();
            grid.Child("Box").Child("Cell2").Add<One_Item>();
        });
    }
    void TearDown() override {
        // Templates are registered by name through static calls, so they are taken out again for
        // the next test.
        eng::Templates::Unregister("fx_quality");
        eng::Templates::Unregister("CheckWindow");
        DevWorldTest::TearDown();
    }
    // Gives null when the path or the component is missing. Paths start below the window object,
    // so its own name is not part of them.
    static One_Item* Cell(GameObject& window, const char* path) {
        GameObject* at = window.FindChild(path);
        return at ? at->GetComponent<One_Item>() : nullptr;
    }
};

TEST_F(WindowCheckTest, EffectPassGivesBareItemCellsACopyOfTheEffect) {
    eng::Ref<GameObject> window = eng::Templates::Instantiate("CheckWindow");
    ASSERT_TRUE(window);
    auto* check = window->AddComponent<Check>();
    check->effect = "fx_quality";
    check->changeItemEffect = true;
    // Taken before the pass, to prove below that Cell1 still points at the same object and not at
    // a fresh copy.
    GameObject* oldFx = window->FindChild("Grid/Cell1/OldFx");
    driver.Step();

    EXPECT_EQ(window->GetComponent<Check>(), nullptr) << "the checker removes itself after the pass";
    // Cell2 lies under the plain object Box, so the walk has to go on through objects that are not
    // cells.
    for (const char* path : {"Grid/Cell0", "Grid/Box/Cell2"}) {
        SCOPED_TRACE(path);
        One_Item* cell = Cell(*window, path);
        ASSERT_NE(cell, nullptr);
        ASSERT_TRUE(cell->effect);
        EXPECT_EQ(cell->effect->name(), "effect");
        EXPECT_EQ(cell->effect->parent(), cell->gameObject());
        EXPECT_NE(cell->effect->FindChild("Glow"), nullptr) << "a copy of the effect template";
        // A local scale of 1 and a local position of 0 keep the copy at the cell's own size and
        // place.
        EXPECT_EQ(cell->effect->transform().localScale().x, 1.0f);
        EXPECT_EQ(cell->effect->transform().localPosition().y, 0.0f);
    }
    EXPECT_FALSE(Cell(*window, "Grid/Cell0/Inner")->effect) << "a cell under a filled cell is not visited";
    EXPECT_EQ(Cell(*window, "Grid/Cell1")->effect.Get(), oldFx) << "an existing effect is kept";
    // No second effect was put next to the one already there.
    EXPECT_EQ(window->FindChild("Grid/Cell1/effect"), nullptr);
}

TEST_F(WindowCheckTest, EffectPassWithoutTemplateFailsAndRetriesNextFrame) {
    eng::Ref<GameObject> window = eng::Templates::Instantiate("CheckWindow");
    auto* check = window->AddComponent<Check>();
    // effect stays unset, so the pass has no template to copy.
    check->changeItemEffect = true;
    {
        eng::LogCapture log;
        driver.Step();
        ASSERT_EQ(window->GetComponent<Check>(), check) << "the checker stays for another try";
        // The switch stays on after the failure, so the next frame tries again without anyone
        // setting it.
        EXPECT_TRUE(check->changeItemEffect);
        EXPECT_TRUE(log.Contains("no effect template"));
    }
    check->effect = "fx_quality";
    driver.Step();
    EXPECT_TRUE(Cell(*window, "Grid/Cell0")->effect);
    EXPECT_EQ(window->GetComponent<Check>(), nullptr);
}

TEST_F(WindowCheckTest, RenderQueuePassStartsEachPanelAtItsDepthTimesHundred) {
    eng::ui::RegisterTemplate("Nested", [](eng::ui::Node& root) {
        // The first number is the depth, the second the starting queue. Depths 0, 5 and 12 become
        // 0, 500 and 1200. Since all three panels begin at 3000, even the root's 0 must have been
        // written by the pass.
        root.Panel(0, 3000);
        root.Child("A").Panel(5, 3000).Child("B").Panel(12, 3000).Child("Text").Label("x");
    });
    eng::Ref<GameObject> window = eng::Templates::Instantiate("Nested");
    window->AddComponent<Check>()->changeRenderQueue = true;
    eng::LogCapture log;
    driver.Step();

    EXPECT_EQ(window->GetComponent<eng::ui::Panel>()->startingRenderQueue(), 0);
    EXPECT_EQ(window->FindChild("A")->GetComponent<eng::ui::Panel>()->startingRenderQueue(), 500);
    EXPECT_EQ(window->FindChild("A/B")->GetComponent<eng::ui::Panel>()->startingRenderQueue(), 1200);
    // The closing message ends with the number of panels handled, three here.
    EXPECT_TRUE(log.Contains("结束3"));
    EXPECT_EQ(window->GetComponent<Check>(), nullptr);
    std::vector<std::string> errors;
    for (const eng::LogLine& line : log.Lines())
        if (line.level == eng::LogLevel::Error)
            errors.push_back(line.text);
    // Each panel's path is logged at error level, parents first, with a slash after every name.
    EXPECT_EQ(errors, (std::vector<std::string>{"Nested/", "Nested/A/", "Nested/A/B/"}));
    eng::Templates::Unregister("Nested");
}

TEST_F(WindowCheckTest, AtlasPassMovesSpritesOfTheOldAtlasByName) {
    // builtInOld and copyOfOld share a name but are separate objects. The template uses the copy
    // and the package gets the built-in one, so the match can come only from the name.
    auto builtInOld = std::make_shared<eng::ui::Atlas>("Atlas/ItemAtlas");
    auto builtInNew = std::make_shared<eng::ui::Atlas>("Atlas/NewMainAtlas");
    auto copyOfOld = std::make_shared<eng::ui::Atlas>("Atlas/ItemAtlas");
    auto other = std::make_shared<eng::ui::Atlas>("Atlas/Other");
    eng::ui::RegisterTemplate("Sprites", [&](eng::ui::Node& root) {
        root.Child("Copy").Sprite("a", copyOfOld);
        root.Child("Other").Sprite("b", other);
        root.Child("Bare").Sprite("c");
        root.Child("Text").Label("hello");
    });
    eng::Ref<GameObject> window = eng::Templates::Instantiate("Sprites");
    auto* check = window->AddComponent<Check>();
    // Both switches are on while the atlases are not packaged yet, so in the first frame the label
    // pass finishes and the atlas pass fails.
    check->changeAtals = true;
    check->changeLabel = true;
    {
        eng::LogCapture log;
        driver.Step();
        EXPECT_TRUE(check->changeAtals) << "without the built-in atlas the pass is tried again";
        EXPECT_FALSE(check->changeLabel) << "the label pass ran before";
        EXPECT_TRUE(log.Contains("Atlas/ItemAtlas"));
    }
    // Once both atlases are packaged, the pending atlas pass succeeds on the next step.
    testsupport::PackageAtlas("Atlas/ItemAtlas", *builtInOld);
    testsupport::PackageAtlas("Atlas/NewMainAtlas", *builtInNew);
    eng::LogCapture log;
    driver.Step();
    auto sprite = [&](const char* path) { return window->FindChild(path)->GetComponent<eng::ui::Sprite>(); };
    ASSERT_NE(sprite("Copy")->atlas(), nullptr);
    EXPECT_EQ(sprite("Copy")->atlas()->name(), "Atlas/NewMainAtlas");
    // A sprite of another atlas keeps the very same atlas object.
    EXPECT_EQ(sprite("Other")->atlas(), other);
    EXPECT_FALSE(check->changeAtals);
    EXPECT_EQ(window->GetComponent<Check>(), check) << "the atlas and label passes keep the checker";
    bool barePathLogged = false;
    // A sprite without an atlas is reported by its path. The loop looks for that one entry, so
    // other log lines do not matter.
    for (const eng::LogLine& line : log.Lines())
        barePathLogged = barePathLogged || (line.level == eng::LogLevel::Error && line.text == "Sprites/Bare/");
    EXPECT_TRUE(barePathLogged);

    // These values date from the first frame's label pass: an outline with alpha 0.6, set 2 units
    // away on both axes.
    auto* label = window->FindChild("Text")->GetComponent<eng::ui::Label>();
    EXPECT_EQ(label->effectStyle(), eng::ui::LabelEffect::Outline8);
    EXPECT_FLOAT_EQ(label->effectColor().a, 0.6f);
    EXPECT_EQ(label->effectColor().r, 0.0f);
    EXPECT_EQ(label->effectDistance().x, 2.0f);
    EXPECT_EQ(label->effectDistance().y, 2.0f);
    eng::Templates::Unregister("Sprites");
}

TEST_F(WindowCheckTest, WithoutTheDeveloperSwitchTheTemplateIsLeftAlone) {
    // Switched off before the checker is added, so that it does not see a frame with the tools
    // allowed.
    SetTestBuild(false);
    eng::Ref<GameObject> window = eng::Templates::Instantiate("CheckWindow");
    auto* check = window->AddComponent<Check>();
    check->effect = "fx_quality";
    check->changeItemEffect = true;
    eng::LogCapture log;
    driver.Step(2);
    EXPECT_FALSE(Cell(*window, "Grid/Cell0")->effect);
    // The checker still removes itself, though its pass was not carried out.
    EXPECT_EQ(window->GetComponent<Check>(), nullptr);
    EXPECT_TRUE(log.Contains("developer tools are off"));
}

} // namespace
} // namespace Devozaz
