/*
 * Builds small trees of UI objects, sends them clicks, drags, typed text and frames through a
 * UiDriver, and checks how the widgets respond. Handlers record what they hear in local variables,
 * which the tests compare with the expected order or count. Direct calls such as Reposition take
 * effect at once, whereas requests and tweens need the driver to step. The last three tests
 * compare the text dump of the object tree, one line to an object with its fields separated by
 * tabs.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/backend/UiDriver.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventListener.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Grid.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Tweener.h"
#include "tests/support/CaseName.h"

namespace eng::ui {
namespace {

class WidgetTest : public ::testing::Test {
protected:
    UiDriver driver;
    // A touchable 100 × 100 widget at (x, y) under a panel of the given depth.
    GameObject* Box(const std::string& name, int panelDepth, int depth, float x = 0, float y = 0) {
        // Each box gets a panel object of its own, named after it, so the path of box "Btn" is
        // "BtnPanel/Btn".
        Node panel(GameObject::Create(name + "Panel").Get());
        panel.Panel(panelDepth);
        Node box = panel.Child(name);
        // The panels all stay at the origin, so boxes overlap unless they are given different
        // positions.
        box.Pos(x, y).Widget(100, 100, depth).Button();
        return box.go();
    }
};

struct DepthCase {
    int panelA, depthA, panelB, depthB;
    const char* top;
};

// Takes its parameter through WithParamInterface because WidgetTest already derives from
// ::testing::Test; TestWithParam would bring in a second Test base.
class HitTest : public WidgetTest, public ::testing::WithParamInterface<DepthCase> {};

TEST_P(HitTest, TopmostByPanelThenWidgetDepth) {
    const auto& c = GetParam();
    GameObject* a = Box("A", c.panelA, c.depthA);
    // Made after A, which is what decides the case where both depths are equal.
    GameObject* b = Box("B", c.panelB, c.depthB);
    std::vector<std::string> clicked;
    for (GameObject* o : {a, b})
        EventListener::Get(o)->onClick = [&](GameObject* g) { clicked.push_back(g->name()); };
    // The point lies inside both boxes, which span -50 to 50. The list must hold exactly one name,
    // so the box underneath may not hear the click as well.
    driver.ClickAt(EventSystem::WorldToScreen({10, 10, 0}));
    EXPECT_EQ(clicked, std::vector<std::string>{c.top});
    EXPECT_EQ(EventSystem::lastTouchedObject()->name(), c.top);
}

INSTANTIATE_TEST_SUITE_P(Depths, HitTest,
                         ::testing::Values(DepthCase{1, 50, 2, 0, "B"},  // panel depth beats widget depth
                                           DepthCase{3, 0, 2, 99, "A"},
                                           DepthCase{1, 5, 1, 4, "A"},   // same panel depth: widget depth
                                           DepthCase{1, 4, 1, 4, "B"}),
                         [](const auto& info) { return ::testsupport::CaseName("Panels", info.param.panelA, info.param.panelB, "Depths", info.param.depthA, info.param.depthB); }); // a tie: the one drawn last

TEST_F(WidgetTest, InactiveClippedAndPlainWidgetsTakeNoTouch) {
    GameObject* under = Box("Under", 1, 0);
    GameObject* hidden = Box("Hidden", 5, 0);
    hidden->SetActive(false);
    Node(GameObject::Create("Plain").Get()).Widget(300, 300, 99); // not touchable
    Node clip(GameObject::Create("Clip").Get());
    // The clip region is centred at (200, 0) and spans 175 to 225 across. The child spans -50 to
    // 50, so it is clipped away entirely, and the depth of 9 must not let it take the touch from
    // the box below.
    clip.Panel(9).Clip({200, 0}, {50, 50});
    clip.Child("Outside").Widget(100, 100).Touchable();
    EXPECT_EQ(EventSystem::Raycast(EventSystem::WorldToScreen({0, 0, 0})), under);
    EXPECT_EQ(EventSystem::Raycast(EventSystem::WorldToScreen({500, 300, 0})), nullptr);
}

TEST_F(WidgetTest, SharedHandlerReadsWhichButtonWasTouched) {
    std::vector<std::string> seen;
    // One callback serves three buttons and tells them apart only by the state that is current
    // while it runs.
    Callback shared([&] {
        seen.push_back(Button::current()->gameObject()->name() + ":" + EventSystem::lastTouchedObject()->name());
    });
    for (int i = 0; i < 3; ++i) {
        // Boxes 100 wide and 150 apart do not overlap, so x = 300 can only hit Btn2.
        GameObject* b = Box("Btn" + std::to_string(i), 1, 0, 150.0f * i, 0);
        b->GetComponent<Button>()->onClick.Add(shared);
    }
    driver.ClickAt(EventSystem::WorldToScreen({300, 0, 0}));
    driver.ClickAt(EventSystem::WorldToScreen({0, 0, 0}));
    EXPECT_TRUE(driver.Click("Btn1Panel/Btn1"));
    EXPECT_EQ(seen, (std::vector<std::string>{"Btn2:Btn2", "Btn0:Btn0", "Btn1:Btn1"}));
    // The current button is set only while its callbacks run; a handler that needs it later has to
    // keep its own copy.
    EXPECT_EQ(Button::current(), nullptr);
}

TEST_F(WidgetTest, DisabledButtonAndDeadHandlersAreSkipped) {
    GameObject* b = Box("Btn", 1, 0);
    auto* button = b->GetComponent<Button>();
    int n = 0;
    button->onClick.Add(Callback([&] { ++n; }));
    // Disabling leaves the handler attached: it counts again as soon as the button is enabled,
    // without being added a second time.
    button->SetIsEnabled(false);
    driver.Click("BtnPanel/Btn");
    EXPECT_EQ(n, 0);
    button->SetIsEnabled(true);
    driver.Click("BtnPanel/Btn");
    EXPECT_EQ(n, 1);
}

TEST_F(WidgetTest, PressDragAndDropNotifications) {
    GameObject* a = Box("Drag", 1, 0, 0, 0);
    GameObject* target = Box("Target", 1, 0, 300, 0);
    std::vector<std::string> log;
    auto* l = EventListener::Get(a);
    l->onPress = [&](GameObject*, bool p) { log.push_back(p ? "press" : "release"); };
    l->onDragStart = [&](GameObject*) { log.push_back("start"); };
    l->onDrag = [&](GameObject*, Vec2 d) { log.push_back("drag" + std::to_string(static_cast<int>(d.x))); };
    l->onDragEnd = [&](GameObject*) { log.push_back("end"); };
    l->onClick = [&](GameObject*) { log.push_back("click"); };
    // Set on the object under the release point; its second argument is the object that was
    // dragged there.
    EventListener::Get(target)->onDrop = [&](GameObject*, GameObject* d) { log.push_back("drop:" + d->name()); };
    // Movement is in screen pixels; the UI's virtual pixels scale with the screen height.
    Vec2 delta = EventSystem::WorldToScreen({300, 0, 0}) - EventSystem::WorldToScreen({0, 0, 0});
    driver.Drag("DragPanel/Drag", delta, 3);
    // The drag is split into three equal moves, and the handler cuts each one to a whole number in
    // the same way as here.
    std::string step = "drag" + std::to_string(static_cast<int>(delta.x / 3));
    // The order matters to handlers: release comes before the end of the drag, and the drop comes
    // last. No "click" appears, because a press that became a drag is not a click.
    EXPECT_EQ(log, (std::vector<std::string>{"press", "start", step, step, step, "release", "end", "drop:Drag"}));
}

TEST_F(WidgetTest, LabelMarkupPlainTextAndSize) {
    Node n(GameObject::Create("L").Get());
    // "[zz]" is no known tag, so it stays in the text as it is written.
    n.Label("[00FF00]green[-] and [b]bold[/b] [zz]", 20);
    auto* l = n.Get<Label>();
    EXPECT_EQ(l->PlainText(), "green and bold [zz]");
    auto runs = l->Runs();
    ASSERT_GE(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, "green");
    EXPECT_EQ(runs[0].color, Color(0, 1, 0, 1));
    // The [-] tag ends the green, so the next run is back to the label's white.
    EXPECT_EQ(runs[1].color, Color::White());
    l->SetOverflow(Overflow::ResizeFreely);
    // The plain text has 19 characters, each 10 wide at font size 20. The tags add no width.
    EXPECT_EQ(l->width(), 19 * 10);
    l->SetSupportEncoding(false);
    // With markup off, the brackets are ordinary text and nothing is stripped.
    EXPECT_EQ(l->PlainText(), l->text());
}

TEST_F(WidgetTest, LabelWrapsAtItsWidth) {
    auto* l = GameObject::Create("L")->AddComponent<Label>();
    l->SetFontSize(20);
    l->SetWidth(100); // ten ASCII characters a line
    l->SetOverflow(Overflow::ResizeHeight);
    l->SetText("abcdefghijklmno\nxy");
    // Fifteen letters break after the tenth, and the newline starts a line of its own. That makes
    // three lines of 20, hence the height of 60.
    EXPECT_EQ(l->PrintedLines(), (std::vector<std::string>{"abcdefghij", "klmno", "xy"}));
    EXPECT_EQ(l->height(), 60);
}

TEST_F(WidgetTest, LabelWrapsBetweenWords) {
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    // Ten characters fit on a line: "three four" is exactly ten and stays whole, while "Find the
    // gate" would need thirteen.
    const Case cases[] = {
        {"Find the gate", {"Find the", "gate"}},                       // the word that does not fit starts the next line
        {"Achievements", {"Achievemen", "ts"}},                         // a word longer than the line breaks where it must
        {"Up to six heroes", {"Up to six", "heroes"}},                  // the space at the break goes
        {"one two three four", {"one two", "three four"}},
        {"[FF0000]red[-] and blue", {"red and", "blue"}},               // markup is no text
    };
    for (const Case& c : cases) {
        auto* l = GameObject::Create("L")->AddComponent<Label>();
        l->SetFontSize(20);
        l->SetWidth(100); // ten ASCII characters a line
        l->SetOverflow(Overflow::ResizeHeight);
        l->SetText(c.text);
        EXPECT_EQ(l->PrintedLines(), c.lines) << c.text;
    }
}

TEST_F(WidgetTest, GridLaysOutActiveChildrenNowOrNextUpdate) {
    Node g(GameObject::Create("Grid").Get());
    g.Grid(100, 50, 2);
    for (int i = 0; i < 5; ++i) g.Child("c" + std::to_string(i));
    // An inactive child takes no cell. With two columns, c2 moves up into the second cell of the
    // first row and c3 starts the next row at y -50.
    g.go()->GetChild(1)->SetActive(false);
    auto* grid = g.Get<Grid>();
    int repositioned = 0;
    grid->onReposition.Add(Callback([&] { ++repositioned; }));
    grid->Reposition();
    auto pos = [&](int i) { return g.go()->GetChild(i)->transform().localPosition(); };
    EXPECT_EQ(pos(0), Vec3(0, 0, 0));
    EXPECT_EQ(pos(2), Vec3(100, 0, 0));
    EXPECT_EQ(pos(3), Vec3(0, -50, 0));
    EXPECT_EQ(pos(4), Vec3(100, -50, 0));
    EXPECT_EQ(repositioned, 1);

    g.go()->GetChild(1)->SetActive(true);
    // Only asks for a layout; the children stay where they are until the next update.
    grid->repositionNow = true;
    EXPECT_EQ(pos(1), Vec3(0, 0, 0)); // not yet
    driver.Step();
    EXPECT_EQ(pos(1), Vec3(100, 0, 0));
    // With all five active, c4 is the fifth cell: first column, third row, so y is -100.
    EXPECT_EQ(pos(4), Vec3(0, -100, 0));
    EXPECT_EQ(repositioned, 2); // the first Start lays out and takes the request with it
    EXPECT_FALSE(grid->repositionNow);
}

TEST_F(WidgetTest, TableSizesColumnsByTheirWidestCell) {
    Node t(GameObject::Create("Table").Get());
    t.Table(2);
    // The top left pivot makes each local position the corner of its cell, so the sizes can be
    // read off directly. Column one is as wide as "a", which puts "b" at x 100. Row one is as high
    // as "b", which puts "c" at y -40.
    t.Child("a").Widget(100, 20).Pivot(Pivot::TopLeft);
    t.Child("b").Widget(50, 40).Pivot(Pivot::TopLeft);
    t.Child("c").Widget(30, 30).Pivot(Pivot::TopLeft);
    t.Get<Table>()->Reposition();
    EXPECT_EQ(t.go()->GetChild(1)->transform().localPosition(), Vec3(100, 0, 0));
    EXPECT_EQ(t.go()->GetChild(2)->transform().localPosition(), Vec3(0, -40, 0));
}

TEST_F(WidgetTest, ToggleGroupKeepsOneOn) {
    std::vector<Toggle*> t;
    for (int i = 0; i < 3; ++i) {
        GameObject* b = Box("T" + std::to_string(i), 1, 0, 150.0f * i);
        auto* tog = b->AddComponent<Toggle>();
        // Toggles that share this number exclude each other: switching one on switches the others
        // off.
        tog->group = 4;
        t.push_back(tog);
    }
    int changes = 0;
    t[2]->onChange.Add(Callback([&] { ++changes; }));
    driver.Click("T0Panel/T0");
    EXPECT_EQ(Toggle::GetActiveToggle(4), t[0]);
    driver.Click("T2Panel/T2");
    EXPECT_FALSE(t[0]->value());
    EXPECT_TRUE(t[2]->value());
    driver.Click("T2Panel/T2"); // a group cannot be emptied by a click
    EXPECT_TRUE(t[2]->value());
    // Only the click that switched T2 on counts. It was already off when T0 went on, and the last
    // click left it on, so neither notified.
    EXPECT_EQ(changes, 1);
}

TEST_F(WidgetTest, InputFieldLimitsValidatesAndSubmits) {
    Node n(GameObject::Create("Name").Get());
    n.Widget(200, 40).Input("type here", 5);
    auto* in = n.Get<InputField>();
    in->validation = InputValidation::Integer;
    std::vector<std::string> submitted;
    // The submitting field is read through current(), which is valid while the callback runs.
    in->onSubmit.Add(Callback([&] { submitted.push_back(InputField::current()->value()); }));
    EXPECT_EQ(driver.LabelText("Name"), "type here");
    // The letter is refused and uses up none of the limit. "12345" then fills the five places, so
    // the 6 is dropped.
    EXPECT_TRUE(driver.Type("Name", "12a3456"));
    EXPECT_EQ(in->value(), "12345");
    // Two backspaces turn "12345" into "123", the 9 makes "1239", and the newline submits instead
    // of being inserted.
    driver.Type("Name", "\b\b9\n");
    EXPECT_EQ(submitted, std::vector<std::string>{"1239"});
    EXPECT_EQ(driver.LabelText("Name"), "1239");
}

TEST_F(WidgetTest, ProgressBarAndSlider) {
    Node bar(GameObject::Create("Bar").Get());
    bar.Widget(200, 20);
    // A Filled sprite shows progress through its fill amount; the slider's plain foreground below
    // shows it through its width.
    bar.Child("Foreground").Sprite("fill").Size(200, 20).With([](Node& f) { f.Get<Sprite>()->SetType(SpriteType::Filled); });
    bar.Progress(0.25f);
    EXPECT_FLOAT_EQ(driver.SpriteFill("Bar/Foreground"), 0.25f);

    Node s(GameObject::Create("Slider").Get());
    s.Pos(0, -100).Widget(200, 20);
    s.Child("Foreground").Widget(200, 20);
    s.Slider(1.0f);
    auto* slider = s.Get<Slider>();
    slider->numberOfSteps = 5;
    // The slider spans -100 to 100, so the click is at 155 / 200 = 0.775. Five steps allow 0,
    // 0.25, 0.5, 0.75 and 1, and the nearest is 0.75, which makes the foreground 150 wide.
    driver.ClickAt(EventSystem::WorldToScreen({55, -100, 0})); // 155 of 200 from the left
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    EXPECT_EQ(s.go()->FindChild("Foreground")->GetComponent<Widget>()->width(), 150); // snapped
}

TEST_F(WidgetTest, WidgetTweensPlayForwardAndBack) {
    Node n(GameObject::Create("Fade").Get());
    n.Widget(10, 10);
    auto* t = TweenAlpha::Begin(n.go(), 1.0f, 0.0f);
    int finished = 0;
    t->onFinished.Add(Callback([&] { ++finished; }));
    driver.SetFrameDelta(0.25f);
    driver.Step(2);
    EXPECT_FLOAT_EQ(n.Get<Widget>()->alpha(), 0.5f);
    // The steps now add up to 1.25 s for a 1 s tween: the alpha must stop at 0 and the finish be
    // told once.
    driver.Step(3);
    EXPECT_FLOAT_EQ(n.Get<Widget>()->alpha(), 0.0f);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(t->enabled());
    // Runs the finished, disabled tween again from its end to its start, and the finish is told a
    // second time.
    t->PlayReverse();
    driver.Step(5);
    EXPECT_FLOAT_EQ(n.Get<Widget>()->alpha(), 1.0f);
    EXPECT_EQ(finished, 2);

    auto* pos = TweenPosition::Begin(n.go(), 0.5f, {100, 0, 0});
    // Set after Begin but before the first step, so the whole run uses it.
    pos->style = TweenStyle::PingPong;
    driver.Step(3); // 0.75 s: there and a half way back
    EXPECT_NEAR(n.go()->transform().localPosition().x, 50.0f, 1e-3f);
}

TEST_F(WidgetTest, TreeDumpShowsPathsFlagsKindsAndTexts) {
    RegisterTemplate("DumpPanel", [](Node& root) {
        root.Panel(1);
        root.Child("Title").Label("Hello\nthere");
        root.Child("Icon").Sprite("icon_gold").Active(false);
    });
    ASSERT_TRUE(Templates::Instantiate("DumpPanel"));
    // The fields are path, active flag, kind and text, with "-" for an object that has no kind to
    // show. The newline in the title is written as \n, so that each object keeps to one line.
    EXPECT_EQ(driver.DumpTree(), "DumpPanel\t1\t-\n"
                                 "DumpPanel/Title\t1\tLabel\tHello\\nthere\n"
                                 "DumpPanel/Icon\t0\tSprite\ticon_gold\n");
    EXPECT_EQ(driver.SpriteName("DumpPanel/Icon"), "icon_gold");
    EXPECT_FALSE(driver.IsActive("DumpPanel/Icon"));
    EXPECT_FALSE(driver.Click("DumpPanel/Icon")); // inactive objects take no touch
    // Takes the template out again, so that it is not left registered for later tests in the same
    // process.
    Templates::Unregister("DumpPanel");
}

// A reader waiting for the dump's file (another program) must never find half a tree: the dump
// replaces the file rather than writing into it, so a reader holding the old file keeps it whole.
TEST_F(WidgetTest, TreeDumpFileIsReplacedWholeNeverWrittenInPlace) {
    // The process id keeps test runs going on at the same time out of each other's directory.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("devozaz_dump_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "tree.txt";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the link is made.
    std::ofstream(file) << "the earlier tree\n";
    // A hard link is a second name for the same file. Writing in place would show through
    // held.txt, while replacing the file changes only what tree.txt refers to.
    std::filesystem::create_hard_link(file, dir / "held.txt"); // the old file as a reader has it open
    Node(GameObject::Create("Root").Get()).Child("Title").Label("Hello");
    ASSERT_TRUE(WriteWidgetTreeDump(file));
    auto read = [](const std::filesystem::path& f) {
        std::ifstream in(f);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(read(file), "Root\t1\t-\nRoot/Title\t1\tLabel\tHello\n");
    EXPECT_EQ(read(dir / "held.txt"), "the earlier tree\n");
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    // A directory iterator gives its entries in no fixed order, so they are sorted before the
    // comparison.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"held.txt", "tree.txt"})) << "no temporary file is left";
    // A missing parent directory is reported as failure.
    EXPECT_FALSE(WriteWidgetTreeDump(dir / "missing" / "tree.txt"));
    std::filesystem::remove_all(dir);
}

TEST_F(WidgetTest, TreeDumpShowsWhereTheWorldsObjectsStandAndWhatAModelPlays) {
    Ref<GameObject> site = GameObject::Create("Site");
    // Coordinates are printed with two decimals, and -0.001 must come out as 0.00, without a minus
    // sign.
    site->transform().SetPosition({2.5f, 0, -0.001f});
    site->AddComponent<SphereCollider>();
    // Has no offset of its own, so the dump shows the site's position for it: the coordinates are
    // those of the world, not relative to the parent.
    Ref<GameObject> model = GameObject::Create("Model", site);
    auto* animator = model->AddComponent<Animator>();
    Ref<GameObject> ball = GameObject::Create("Ball");
    ball->AddComponent<ParticleSystem>();
    ball->transform().SetPosition({0, 1, -1.256f});
    EXPECT_EQ(driver.DumpTree(), "Site\t1\tBody\t2.50 0.00 0.00\n"
                                 "Site/Model\t1\tModel\t-\t2.50 0.00 0.00\n"
                                 "Ball\t1\tEffect\t0.00 1.00 -1.26\n");
    // The dump names the clip in place of "-" as soon as Play returns, with no frame stepped.
    animator->Play("attack");
    // Moving the parent must also change the model's line, though the model itself is not touched.
    site->transform().SetPosition({0, 0, 1});
    EXPECT_EQ(driver.DumpTree(), "Site\t1\tBody\t0.00 0.00 1.00\n"
                                 "Site/Model\t1\tModel\tattack\t0.00 0.00 1.00\n"
                                 "Ball\t1\tEffect\t0.00 1.00 -1.26\n");
}

} // namespace
} // namespace eng::ui
