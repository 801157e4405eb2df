// The painted frame against the widget tree: text where the labels stand and nowhere else,
// their colours and effects, clipping, depth order, sprite fills, textures and the overlay pass.
// The game's own overlays are painted in tests/app/desktop/GameWidgetPaintTest.cpp.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Navigation.h"
#include "engine/render/Camera.h"
#include "engine/render/Figure.h"
#include "engine/render/Marker.h"
#include "engine/render/Overlay.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/res/Atlas.h"
#include "engine/input/Input.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteTheme.h"
#include "engine/ui/Texture.h"
#include "engine/ui/UiPainter.h"
#include "tests/engine/backend_sdl/PaintFixture.h"

namespace eng::sdl::test {
namespace {

using ui::Node;

ui::Label* LabelOf(GameObject* o) { return o->GetComponent<ui::Label>(); }

bool Reddish(Rgba p) { return p.r > 150 && p.g < 90 && p.b < 90; }
bool Whitish(Rgba p) { return p.r > 150 && p.g > 150 && p.b > 150; }
bool GroundLike(Rgba p) { return p.g > p.r + 20 && p.g > p.b + 20; }

Rgba PixelAt(const Canvas& c, Vec2 p) { return c.At(static_cast<int>(p.x), static_cast<int>(p.y)); }

// The main camera looking down at a 20 by 20 ground from behind, at 45 degrees.
Camera* OverTheGround() {
    GameObject* cam = GameObject::Create("Main Camera").Get();
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 10, -10});
    cam->transform().SetLocalEulerAngles({45, 0, 0});
    Camera* camera = cam->AddComponent<Camera>();
    GameObject::Create("Ground").Get()->AddComponent<NavArea>()->size = {20, 20};
    return camera;
}

// Where the camera shows a point of the world, in frame pixels (top-left origin).
Vec2 SeenAt(const Camera& camera, Vec3 world) {
    const Vec3 s = camera.WorldToScreenPoint(world);
    return Vec2{s.x, 720 - s.y};
}

TEST_F(PaintTest, EveryVisibleLabelShowsItsTextInsideItsBoxAndNothingElseIsDrawn) {
    Node window = Root("TestWindow");
    GameObject* title = window.Child("Title").Pos(0, 250).Label("Welcome back", 32).Size(400, 40).go();
    GameObject* name = window.Child("Name").Pos(-500, 0).Label("Player", 20).Size(200, 24).Pivot(ui::Pivot::Left).go();
    GameObject* body = window.Child("Body").Pos(300, -100).Label("a long line of text that wraps", 20).Size(160, 80).go();
    GameObject* wide = window.Child("Wide").Pos(0, -200).Label("\xE5\x90\x8D\xE5\xAD\x97 OK", 24).Size(200, 30).go();
    GameObject* hidden = window.Child("Hidden").Pos(0, 100).Label("not shown", 20).Size(200, 24).Active(false).go();
    GameObject* faded = window.Child("Faded").Pos(0, 50).Label("clear", 20).Size(200, 24).Alpha(0).go();
    LabelOf(body)->SetOverflow(ui::Overflow::ClampContent);
    driver.Step();

    Canvas frame = CaptureFrame();
    ASSERT_EQ(frame.width(), 1280);
    ASSERT_EQ(frame.height(), 720);
    std::vector<PixelRect> boxes;
    for (GameObject* o : {title, name, body, wide}) {
        PixelRect box = BoxOf(o);
        EXPECT_GT(Ink(frame, box), 40) << o->name() << " shows no text in its box";
        boxes.push_back(Grow(box, 2)); // outline of the glyph edges
    }
    EXPECT_EQ(InkOutside(frame, boxes), 0);
    EXPECT_EQ(Ink(frame, BoxOf(hidden)), 0);
    EXPECT_EQ(Ink(frame, BoxOf(faded)), 0);

    // A left-pivoted label starts at its left edge: each of its six 10-pixel cells has ink.
    PixelRect nb = BoxOf(name);
    for (int i = 0; i < 6; ++i)
        EXPECT_GT(Ink(frame, {nb.x + i * 10, nb.y, 10, nb.height}), 0) << "character " << i << " of Player";
    EXPECT_EQ(Ink(frame, {nb.x + 61, nb.y, nb.width - 61, nb.height}), 0);
    // The wrapped label fills more than one line, the second below the first: two 20-pixel
    // lines in the middle of the 80-pixel box.
    PixelRect bb = BoxOf(body);
    EXPECT_EQ(Ink(frame, {bb.x, bb.y, bb.width, 18}), 0);
    EXPECT_GT(Ink(frame, {bb.x, bb.y + 20, bb.width, 20}), 0);
    EXPECT_GT(Ink(frame, {bb.x, bb.y + 40, bb.width, 20}), 0);
    EXPECT_EQ(Ink(frame, {bb.x, bb.y + 62, bb.width, 18}), 0);
}

TEST_F(PaintTest, ChangingALabelChangesTheNextFrame) {
    Node window = Root("TestWindow");
    GameObject* l = window.Child("Count").Label("1", 20).Size(100, 24).Pivot(ui::Pivot::Left).go();
    driver.Step();
    PixelRect box = BoxOf(l);
    const int one = Ink(CaptureFrame(), {box.x + 10, box.y, 30, box.height});
    LabelOf(l)->SetText("1000");
    driver.Step();
    EXPECT_EQ(one, 0);
    EXPECT_GT(Ink(CaptureFrame(), {box.x + 10, box.y, 30, box.height}), 0);
}

struct StyleCase {
    const char* name;
    std::function<void(ui::Label&)> setUp;
    std::function<void(const Canvas&, PixelRect)> check;
};

void PrintTo(const StyleCase& c, std::ostream* os) { *os << c.name; }

class LabelStyle : public PaintTest, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(LabelStyle, IsDrawn) {
    Node window = Root("TestWindow");
    GameObject* o = window.Child("Text").Label("ABCD", 40).Size(80, 40).Pivot(ui::Pivot::Left).go();
    GetParam().setUp(*LabelOf(o));
    driver.Step();
    GetParam().check(CaptureFrame(), BoxOf(o));
}

const StyleCase kStyles[] = {
    {"ColourMarkup", [](ui::Label& l) { l.SetText("[FF0000]AB[-]CD"); },
     [](const Canvas& c, PixelRect b) {
         PixelRect left{b.x, b.y, 40, b.height}, right{b.x + 40, b.y, 40, b.height};
         EXPECT_GT(CountWhere(c, left, Reddish), 20);
         EXPECT_EQ(CountWhere(c, left, Whitish), 0);
         EXPECT_GT(CountWhere(c, right, Whitish), 20);
         EXPECT_EQ(CountWhere(c, right, Reddish), 0);
     }},
    {"Gradient",
     [](ui::Label& l) {
         l.SetApplyGradient(true);
         l.SetGradientTop(Color::Red());
         l.SetGradientBottom(Color::Blue());
     },
     [](const Canvas& c, PixelRect b) {
         auto redder = [](Rgba p) { return p.r > p.b + 40; };
         auto bluer = [](Rgba p) { return p.b > p.r + 40; };
         PixelRect top{b.x, b.y, b.width, b.height / 3}, bottom{b.x, b.y + 2 * b.height / 3, b.width, b.height / 3};
         EXPECT_GT(CountWhere(c, top, redder), CountWhere(c, top, bluer));
         EXPECT_GT(CountWhere(c, bottom, bluer), CountWhere(c, bottom, redder));
     }},
    {"Outline",
     [](ui::Label& l) {
         l.SetEffectStyle(ui::LabelEffect::Outline);
         l.SetEffectColor(Color::Green());
         l.SetEffectDistance({2, 2});
     },
     [](const Canvas& c, PixelRect b) {
         EXPECT_GT(CountWhere(c, Grow(b, 3), Greenish), 20);
         EXPECT_GT(CountWhere(c, b, Whitish), 20);
     }},
    {"HalfAlpha", [](ui::Label& l) { l.SetAlpha(0.5f); },
     [](const Canvas& c, PixelRect b) {
         int brightest = 0;
         for (int y = b.y; y < b.y + b.height; ++y)
             for (int x = b.x; x < b.x + b.width; ++x) brightest = std::max<int>(brightest, c.At(x, y).r);
         EXPECT_NEAR(brightest, 128, 6);
     }},
    {"FadedByItsPanel", [](ui::Label& l) { l.gameObject()->parent()->GetComponent<ui::Panel>()->SetAlpha(0.5f); },
     [](const Canvas& c, PixelRect b) {
         int brightest = 0;
         for (int y = b.y; y < b.y + b.height; ++y)
             for (int x = b.x; x < b.x + b.width; ++x) brightest = std::max<int>(brightest, c.At(x, y).g);
         EXPECT_NEAR(brightest, 128, 6);
     }},
    // Text from outside may be broken UTF-8; it is drawn as the layout reads it.
    {"BrokenUtf8", [](ui::Label& l) { l.SetText("\xFF\xE4\xB8 \xC3"); },
     [](const Canvas& c, PixelRect b) { EXPECT_GT(Ink(c, b), 20); }},
};

INSTANTIATE_TEST_SUITE_P(Paint, LabelStyle, ::testing::ValuesIn(kStyles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PaintTest, ASoftClippingPanelCutsWhatLiesOutsideItsRegion) {
    Node list = Root("List");
    list.Clip({0, 0}, {200, 100});
    GameObject* l = list.Child("Row").Label(std::string(60, 'W'), 20).Size(600, 24).go();
    GameObject* sprite = list.Child("Far").Pos(0, 200).Sprite("far_mark").Size(50, 50).go();
    driver.Step();
    Canvas frame = CaptureFrame();
    PixelRect clip{640 - 100, 360 - 50, 200, 100};
    EXPECT_GT(Ink(frame, clip), 100);
    EXPECT_EQ(InkOutside(frame, {clip}), 0);
    EXPECT_GT(Ink(frame, BoxOf(l)), 0);
    EXPECT_EQ(Ink(frame, BoxOf(sprite)), 0);
}

TEST_F(PaintTest, TheTopmostWidgetIsDrawnLast) {
    struct Case {
        int panelRed, depthRed, panelBlue, depthBlue;
        bool redOnTop;
    };
    const Case cases[] = {
        {0, 2, 0, 1, true},  // widget depth within one panel depth
        {0, 1, 0, 2, false},
        {0, 9, 5, 0, false}, // a deeper panel wins whatever the widgets' depths
        {3, 0, 1, 9, true},
    };
    for (const Case& c : cases) {
        World::Reset();
        GameObject* red = ColourBox(Root("RedPanel", c.panelRed).Child("Red"), 200, 200, Color::Red()).Depth(c.depthRed).go();
        GameObject* blue =
            ColourBox(Root("BluePanel", c.panelBlue).Child("Blue").Pos(50, 0), 200, 200, Color::Blue()).Depth(c.depthBlue).go();
        driver.Step();
        Canvas frame = CaptureFrame();
        Rgba overlap = frame.At(640 + 25, 360);
        EXPECT_EQ(Reddish(overlap), c.redOnTop) << c.panelRed << "/" << c.depthRed << " vs " << c.panelBlue << "/" << c.depthBlue;
        EXPECT_TRUE(Reddish(frame.At(BoxOf(red).x + 10, 360)));
        EXPECT_GT(frame.At(BoxOf(blue).x + BoxOf(blue).width - 10, 360).b, 150);
    }
}

struct FillCase {
    const char* name;
    ui::FillDirection direction;
    float amount;
    bool invert;
    // Points as fractions of the box from its top-left corner, and whether each is coloured.
    std::vector<std::tuple<float, float, bool>> probes;
};

void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

class SpriteFill : public PaintTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(SpriteFill, ColoursOnlyTheFilledPart) {
    const FillCase& fc = GetParam();
    GameObject* o = Root("Bar").Child("Fill").Sprite("bar_fill").Size(200, 200).Color(Color::Green()).go();
    auto* s = o->GetComponent<ui::Sprite>();
    s->SetType(ui::SpriteType::Filled);
    s->SetFillDirection(fc.direction);
    s->SetFillAmount(fc.amount);
    s->SetInvert(fc.invert);
    driver.Step();
    Canvas frame = CaptureFrame();
    PixelRect b = BoxOf(o);
    for (const auto& [fx, fy, coloured] : fc.probes) {
        Rgba p = frame.At(b.x + static_cast<int>(fx * b.width), b.y + static_cast<int>(fy * b.height));
        EXPECT_EQ(Greenish(p), coloured) << fx << "," << fy;
    }
}

const FillCase kFills[] = {
    {"HalfFromTheLeft", ui::FillDirection::Horizontal, 0.5f, false, {{0.25f, 0.5f, true}, {0.75f, 0.5f, false}}},
    {"HalfFromTheRight", ui::FillDirection::Horizontal, 0.5f, true, {{0.25f, 0.5f, false}, {0.75f, 0.5f, true}}},
    {"HalfFromTheBottom", ui::FillDirection::Vertical, 0.5f, false, {{0.5f, 0.75f, true}, {0.5f, 0.25f, false}}},
    {"QuarterClockwise", ui::FillDirection::Radial360, 0.25f, false,
     {{0.75f, 0.25f, true}, {0.75f, 0.75f, false}, {0.25f, 0.75f, false}, {0.25f, 0.25f, false}}},
    {"ThreeQuartersClockwise", ui::FillDirection::Radial360, 0.75f, false,
     {{0.75f, 0.25f, true}, {0.75f, 0.75f, true}, {0.25f, 0.75f, true}, {0.25f, 0.25f, false}}},
    {"Empty", ui::FillDirection::Horizontal, 0.0f, false, {{0.25f, 0.5f, false}, {0.75f, 0.5f, false}}},
    {"Full", ui::FillDirection::Radial180, 1.0f, false, {{0.1f, 0.9f, true}, {0.9f, 0.1f, true}}},
};

INSTANTIATE_TEST_SUITE_P(Paint, SpriteFill, ::testing::ValuesIn(kFills),
                         [](const auto& info) { return std::string(info.param.name); });

// A bar tinted for what it counts (health, power) fills in that colour, over its back.
TEST_F(PaintTest, ATintedBarFillsInItsOwnColour) {
    Node bar = Root("Team").Child("Power");
    bar.Sprite("bar_back").Size(400, 40);
    GameObject* fill = bar.Child("Sprite").Sprite("bar").Size(400, 40).Color({0.95f, 0.8f, 0.1f, 1}).go();
    auto* s = fill->GetComponent<ui::Sprite>();
    s->SetType(ui::SpriteType::Filled);
    s->SetFillAmount(0.5f);
    driver.Step();
    const Canvas frame = CaptureFrame();
    const PixelRect b = BoxOf(fill);
    auto yellow = [](Rgba p) { return p.r > 200 && p.g > 170 && p.b < 80; };
    EXPECT_TRUE(yellow(frame.At(b.x + b.width / 4, b.y + b.height / 2)));
    EXPECT_FALSE(yellow(frame.At(b.x + b.width * 3 / 4, b.y + b.height / 2))) << "the empty half shows the back";
}

TEST_F(PaintTest, ASpriteWithoutPixelsShowsItsPlaceholderLookAndNotItsName) {
    Node root = Root("Window");
    GameObject* panel = root.Child("Back").Sprite("qv_window").Size(400, 120).go();
    GameObject* locked = root.Child("Locked").Pos(0, 200).Sprite("lock_back").Size(300, 100).Color(Color::Red()).go();
    locked->GetComponent<ui::Sprite>()->SetGrey(true);
    // Nothing to show: a slot not named yet, and a name its atlas lacks (both white boxes once).
    auto atlas = std::make_shared<ui::Atlas>("Main");
    atlas->AddSprite("ikuang", 100, 100);
    GameObject* unnamed = root.Child("Slot").Pos(-300, -200).Sprite("").Size(100, 100).go();
    GameObject* missing = root.Child("Missing").Pos(300, -200).Sprite("head_9999", atlas).Size(100, 100).go();
    GameObject* listed = root.Child("Listed").Pos(0, -200).Sprite("ikuang", atlas).Size(100, 100).go();
    driver.Step();
    const Canvas frame = CaptureFrame();
    const PixelRect b = BoxOf(panel);
    // A dark panel with a lighter border and rounded corners (the corner pixel stays background).
    const Rgba inside = Centre(frame, b);
    EXPECT_LT(LuminanceOf(inside), 0.3f);
    EXPECT_GT(LuminanceOf(frame.At(b.x + b.width / 2, b.y)), LuminanceOf(inside));
    EXPECT_EQ(frame.At(b.x, b.y), kBackground);
    // Plain inside: no name in any corner.
    EXPECT_EQ(CountWhere(frame, Grow(b, -10), [&](Rgba p) { return !(p == inside); }), 0);
    ExpectNoSpriteNames();
    // Greyed on request.
    const Rgba g = Centre(frame, BoxOf(locked));
    EXPECT_EQ(g.r, g.g);
    EXPECT_EQ(g.g, g.b);
    EXPECT_GT(g.r, 0);
    for (GameObject* o : {unnamed, missing})
        EXPECT_EQ(CountWhere(frame, BoxOf(o), [](Rgba p) { return !(p == kBackground); }), 0) << o->name() << " draws something";
    EXPECT_GT(CountWhere(frame, BoxOf(listed), [](Rgba p) { return !(p == kBackground); }), 1000) << "a listed sprite shows";

    // The developer overlay shows the names.
    SharedPainter().SetShowSpriteNames(true);
    const Canvas named = CaptureFrame();
    SharedPainter().SetShowSpriteNames(false);
    EXPECT_GT(CountWhere(named, {b.x, b.y, b.width / 2, b.height / 2}, [&](Rgba p) { return LuminanceOf(p) > 0.6f; }), 10);
}

TEST_F(PaintTest, AButtonShowsEachOfItsStates) {
    Node root = Root("Window");
    GameObject* button = root.Child("Ok").Sprite("btn").Size(200, 60).Button().go();
    auto* b = button->GetComponent<ui::Button>();
    const PixelRect box = BoxOf(button);
    const Vec2 middle{640, 360};
    auto look = [&] {
        driver.Step();
        return Centre(CaptureFrame(), box);
    };
    Input::SetMousePosition({10, 10});
    const Rgba normal = look();
    Input::SetMousePosition(middle);
    const Rgba hover = look();
    ui::EventSystem::Press(middle);
    const Rgba pressed = look();
    ui::EventSystem::Release(middle);
    b->SetIsEnabled(false);
    const Rgba disabled = look();
    const std::vector<Rgba> states{normal, hover, pressed, disabled};
    for (size_t i = 0; i < states.size(); ++i)
        for (size_t j = i + 1; j < states.size(); ++j) EXPECT_NE(states[i], states[j]) << "states " << i << " and " << j;
    EXPECT_GT(LuminanceOf(hover), LuminanceOf(normal));
    EXPECT_LT(LuminanceOf(pressed), LuminanceOf(normal));
    EXPECT_LT(std::abs(disabled.r - disabled.b), 16); // greyish
}

TEST_F(PaintTest, NeighbouringIconsAreTilesOfTheirOwnColourAndLetter) {
    Node root = Root("Row");
    GameObject* a = root.Child("A").Pos(-60, 0).Sprite("head_1001").Size(88, 88).go();
    GameObject* b = root.Child("B").Pos(60, 0).Sprite("head_1002").Size(88, 88).go();
    GameObject* sword = root.Child("C").Pos(180, 0).Sprite("item_sword").Size(88, 88).go();
    driver.Step();
    const Canvas frame = CaptureFrame();
    auto tile = [&](GameObject* o) { return frame.At(BoxOf(o).x + 6, BoxOf(o).y + 6); };
    EXPECT_NE(tile(a), tile(b));
    EXPECT_NE(tile(a), tile(sword));
    // A letter stands in the middle: ink of another shade than the tile.
    for (GameObject* o : {a, b, sword}) {
        const PixelRect mid{BoxOf(o).x + 22, BoxOf(o).y + 22, 44, 44};
        const Rgba t = tile(o);
        EXPECT_GT(CountWhere(frame, mid, [&](Rgba p) { return std::fabs(LuminanceOf(p) - LuminanceOf(t)) > 0.3f; }), 20)
            << o->name();
    }
    EXPECT_EQ(SpriteTheme::IconLetter("head_1001"), 'H');
    EXPECT_EQ(SpriteTheme::IconLetter("item_sword"), 'S');
    EXPECT_EQ(SpriteTheme::IconLetter("1001"), '1');
}

// A dot or a star is too small for a letter: it is a round mark in its own colour, the same
// whatever it is called, gold when it is not tinted.
TEST_F(PaintTest, MarksAreRoundDotsWithoutALetter) {
    Node root = Root("Row");
    GameObject* red = root.Child("Red").Pos(-60, 0).Sprite("red_dot").Size(22, 22).Color(Color::Red()).go();
    GameObject* star = root.Child("Star").Pos(60, 0).Sprite("xingxing").Size(18, 18).go();
    GameObject* other = root.Child("Other").Pos(180, 0).Sprite("main_red").Size(18, 18).go();
    driver.Step();
    const Canvas frame = CaptureFrame();
    for (GameObject* o : {red, star, other}) {
        SCOPED_TRACE(o->name());
        const PixelRect box = BoxOf(o);
        const Rgba centre = Centre(frame, box);
        const PixelRect middle{box.x + box.width / 4, box.y + box.height / 4, box.width / 2, box.height / 2};
        EXPECT_EQ(CountWhere(frame, middle, [&](Rgba p) { return !(p == centre); }), 0) << "a letter on the mark";
        EXPECT_EQ(frame.At(box.x, box.y), kBackground) << "a square mark";
    }
    const Rgba dot = Centre(frame, BoxOf(red));
    EXPECT_GT(dot.r, 200);
    EXPECT_LT(dot.g, 40);
    EXPECT_EQ(Centre(frame, BoxOf(star)), Centre(frame, BoxOf(other))) << "a mark's colour follows its name";
    EXPECT_GT(Centre(frame, BoxOf(star)).g, 150) << "an untinted mark is gold";
}

TEST_F(PaintTest, TextThatWouldVanishOnItsBackgroundIsOutlined) {
    struct Case {
        const char* name;
        Color box, text;
    };
    const Case cases[] = {
        {"white on white", Color::White(), Color::White()},
        {"black on black", Color::Black(), Color::Black()},
        {"grey on grey", Color::Gray(), {0.55f, 0.55f, 0.55f, 1}},
    };
    for (const Case& c : cases) {
        World::Reset();
        Node root = Root("Window");
        ColourBox(root.Child("Box"), 300, 80, c.box);
        GameObject* caption = root.Child("Caption").Label("Create", 30).Size(200, 40).Color(c.text).Depth(5).go();
        driver.Step();
        const std::vector<LabelInk> labels = PaintedLabels();
        const LabelInk* ink = FindLabel(labels, PathOf(caption));
        ASSERT_NE(ink, nullptr) << c.name;
        EXPECT_GE(ink->contrast, 0.25f) << c.name;
        ExpectTextInItsBox(labels);
    }
    // Text that reads already keeps its own look: no dark outline around white on a dark box.
    World::Reset();
    Node root = Root("Window");
    GameObject* back = ColourBox(root.Child("Box"), 300, 80, {0.1f, 0.1f, 0.4f, 1}).go();
    root.Child("Caption").Label("Create", 30).Size(200, 40).Depth(5);
    driver.Step();
    const Canvas frame = CaptureFrame();
    const float boxInk = LuminanceOf(Centre(frame, Grow(BoxOf(back), -2)));
    EXPECT_EQ(CountWhere(frame, Grow(BoxOf(back), -2), [&](Rgba p) { return LuminanceOf(p) < boxInk - 0.02f; }), 0);
}

TEST_F(PaintTest, EveryWidgetOfAnObjectIsDrawn) {
    // An input's box and its text on one object.
    GameObject* field = ColourBox(Root("Window").Child("Name"), 300, 50, {0.1f, 0.1f, 0.4f, 1}).go();
    auto* text = field->AddComponent<ui::Label>();
    text->SetText("Wanderer");
    text->SetFontSize(24);
    text->SetSize(280, 40);
    text->SetDepth(1);
    driver.Step();
    const Canvas frame = CaptureFrame();
    EXPECT_GT(CountWhere(frame, BoxOf(field), Whitish), 20);
    EXPECT_GT(CountWhere(frame, BoxOf(field), [](Rgba p) { return p.b > 90 && p.r < 40; }), 1000);
}

TEST_F(PaintTest, ATextureShowsItsAppliedPixels) {
    auto tex = std::make_shared<Texture2D>(2, 2, "portrait");
    tex->SetPixel(0, 0, Color::Red());
    tex->SetPixel(1, 0, Color::Green());
    tex->SetPixel(0, 1, Color::Green());
    tex->SetPixel(1, 1, Color::Blue());
    tex->Apply();
    GameObject* o = Root("Window").Child("Portrait").Texture(100, 100).go();
    o->GetComponent<ui::Texture>()->SetMainTexture(tex);
    driver.Step();
    PixelRect b = BoxOf(o);
    Canvas frame = CaptureFrame();
    EXPECT_TRUE(Reddish(frame.At(b.x + 25, b.y + 25)));
    EXPECT_GT(frame.At(b.x + 75, b.y + 75).b, 200);

    // Pixels set but not applied have not reached the screen yet.
    tex->SetPixel(0, 0, Color::Blue());
    EXPECT_TRUE(Reddish(CaptureFrame().At(b.x + 25, b.y + 25)));
    tex->Apply();
    EXPECT_GT(CaptureFrame().At(b.x + 25, b.y + 25).b, 200);
}

TEST_F(PaintTest, TheBackgroundIsTheMainCamerasColour) {
    GameObject* cam = GameObject::Create("Main Camera").Get();
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>()->backgroundColor = Color(0.2f, 0.4f, 0.6f, 0.0f);
    driver.Step();
    EXPECT_EQ(CaptureFrame().At(5, 5), (Rgba{51, 102, 153, 255}));
}

TEST_F(PaintTest, TheSceneIsSketchedAsTheMainCameraSeesIt) {
    Camera* camera = OverTheGround();
    GameObject* hero = GameObject::Create("Hero").Get();
    hero->AddComponent<SphereCollider>()->radius = 0.5f;
    hero->transform().SetPosition({0, 0.5f, 0});
    driver.Step();
    auto at = [&](Vec3 world) { return SeenAt(*camera, world); };

    Canvas frame = CaptureFrame();
    EXPECT_TRUE(GroundLike(PixelAt(frame, at({3, 0, -3}))));
    EXPECT_FALSE(GroundLike(PixelAt(frame, at({0, 0.5f, 0}))));
    EXPECT_EQ(PixelAt(frame, at({0, 0, 12})), kBackground) << "beyond the ground's edge";
    // The name plate stands above the body.
    const Vec2 top = at({0, 1, 0});
    EXPECT_GT(CountWhere(frame, PixelRect::Cover(top.x - 30, top.y - 30, 60, 24), Whitish), 10);

    // The body moves in the picture when it moves in the world.
    hero->transform().SetPosition({3, 0.5f, 0});
    driver.Step();
    frame = CaptureFrame();
    EXPECT_TRUE(GroundLike(PixelAt(frame, at({0, 0.5f, 0}))));
    EXPECT_FALSE(GroundLike(PixelAt(frame, at({3, 0.5f, 0}))));

    // What the camera does not draw (its layer, behind it) is not sketched.
    hero->SetLayer(5);
    camera->cullingMask = ~(1 << 5);
    driver.Step();
    EXPECT_TRUE(GroundLike(PixelAt(CaptureFrame(), at({3, 0.5f, 0}))));
    hero->SetLayer(0);
    hero->transform().SetPosition({0, 0.5f, -20});
    driver.Step();
    EXPECT_EQ(CountWhere(CaptureFrame(), {0, 0, 1280, 720}, Whitish), 0);
}

TEST_F(PaintTest, AMarkedPlaceWithoutABodyIsSketchedWithItsName) {
    Camera* camera = OverTheGround();
    GameObject* site = GameObject::Create("Site").Get();
    site->transform().SetPosition({2, 0, 1});
    auto at = [&](Vec3 world) { return SeenAt(*camera, world); };
    auto skyBlue = [](Rgba p) { return p.b > 200 && p.r < 140 && p.g > 150; };
    const Vec2 foot = at({2, 0, 1}), top = at({2, 1.6f, 1});
    const PixelRect around = PixelRect::Cover(foot.x - 40, top.y - 10, 80, foot.y - top.y + 50);
    const PixelRect plate = PixelRect::Cover(top.x - 40, top.y - 40, 80, 34);

    // An empty object leaves the ground as it was; marked, it shows where it stands, named.
    driver.Step();
    EXPECT_EQ(CountWhere(CaptureFrame(), around, skyBlue), 0);
    EXPECT_EQ(CountWhere(CaptureFrame(), plate, Whitish), 0);
    site->AddComponent<Marker>();
    driver.Step();
    Canvas frame = CaptureFrame();
    EXPECT_GT(CountWhere(frame, around, skyBlue), 40);
    EXPECT_GT(CountWhere(frame, plate, Whitish), 10) << "the name plate over the post";

    // Moved, it is drawn where it went; inactive or on a layer the camera leaves out, not at all.
    site->transform().SetPosition({-4, 0, 1});
    driver.Step();
    EXPECT_EQ(CountWhere(CaptureFrame(), around, skyBlue), 0);
    EXPECT_GT(CountWhere(CaptureFrame(), PixelRect::Cover(at({-4, 0, 1}).x - 40, top.y - 10, 80, foot.y - top.y + 50), skyBlue), 40);
    site->SetLayer(5);
    camera->cullingMask = ~(1 << 5);
    driver.Step();
    EXPECT_EQ(CountWhere(CaptureFrame(), {0, 0, 1280, 720}, skyBlue), 0);
    site->SetLayer(0);
    site->SetActive(false);
    driver.Step();
    EXPECT_EQ(CountWhere(CaptureFrame(), {0, 0, 1280, 720}, skyBlue), 0);
}

// An effect in the world (a projectile's particle system) glows where it is, at its start size,
// and only while active; a body whose model's material is clipped, as a dissolve clips it, shows
// only its lower share, the cut edged in the material's rim colour, and nothing once fully clipped.
TEST_F(PaintTest, AnEffectGlowsOnItsWayAndADissolvingBodySinksIntoTheGround) {
    Camera* camera = OverTheGround();
    auto at = [&](Vec3 world) { return SeenAt(*camera, world); };
    auto hot = [](Rgba p) { return p.r > 200 && p.g > 90 && p.b < 200 && p.r > p.b + 40; };
    auto around = [&](Vec3 world, float half) {
        const Vec2 c = at(world);
        return PixelRect::Cover(c.x - half, c.y - half, 2 * half, 2 * half);
    };

    GameObject* ball = GameObject::Create("Effect_ball").Get();
    ball->AddComponent<ParticleSystem>()->startSize = 0.6f;
    ball->transform().SetPosition({-3, 1, 0});
    driver.Step();
    Canvas frame = CaptureFrame();
    EXPECT_GT(CountWhere(frame, around({-3, 1, 0}, 20), hot), 100) << "the glow where the effect is";
    EXPECT_EQ(CountWhere(frame, around({-3, 1, 0}, 60), Whitish), CountWhere(frame, around({-3, 1, 0}, 20), Whitish))
        << "no name plate";
    ball->transform().SetPosition({3, 1, 0});
    driver.Step();
    frame = CaptureFrame();
    EXPECT_EQ(CountWhere(frame, around({-3, 1, 0}, 20), hot), 0);
    EXPECT_GT(CountWhere(frame, around({3, 1, 0}, 20), hot), 100) << "moved, it glows where it went";
    ball->SetActive(false);
    driver.Step();
    EXPECT_EQ(CountWhere(CaptureFrame(), {0, 0, 1280, 720}, hot), 0);

    // A body of one unit across standing on the ground, its model's material under it.
    GameObject* site = GameObject::Create("Site").Get();
    site->AddComponent<SphereCollider>()->radius = 0.5f;
    site->transform().SetPosition({0, 0.5f, 0});
    auto material = std::make_shared<Material>();
    GameObject::Create("body", site->Self())->AddComponent<Renderer>()->SetSharedMaterial(material);
    const Vec2 head = at({0, 0.9f, 0}), feet = at({0, 0.1f, 0});
    driver.Step();
    frame = CaptureFrame();
    EXPECT_FALSE(GroundLike(PixelAt(frame, head)));
    EXPECT_FALSE(GroundLike(PixelAt(frame, feet)));
    material->SetColor("_RimColor", Color(1, 0.6f, 0.16f, 0));
    material->SetFloat("_ClipValue", 0.5f);
    driver.Step();
    frame = CaptureFrame();
    EXPECT_TRUE(GroundLike(PixelAt(frame, head))) << "the upper half is gone";
    EXPECT_FALSE(GroundLike(PixelAt(frame, feet)));
    EXPECT_GT(CountWhere(frame, around({0, 0.5f, 0}, 40), [](Rgba p) { return p.r > 230 && p.g > 130 && p.g < 180 && p.b < 70; }), 20)
        << "the cut glows in the rim colour";
    material->SetFloat("_ClipValue", 0);
    driver.Step();
    EXPECT_TRUE(GroundLike(PixelAt(CaptureFrame(), feet))) << "dissolved away";
    material->SetFloat("_ClipValue", 1);
    ball->transform().SetPosition({0, 0.5f, 0.3f});
    ball->SetActive(true);
    driver.Step();
    EXPECT_GT(CountWhere(CaptureFrame(), around({0, 0.5f, 0.3f}, 20), hot), 100) << "the glow shows over a body before it";
}

// A body standing in a window (a model under a panel) is an upright figure from its feet up to
// its height at its world scale, drawn in its window's order and clip; not while it or a parent is
// inactive, and not outside every window (the 3D world shows a body by its collider).
TEST_F(PaintTest, AFigureStandsInItsWindowInTheWindowsOrderAndClip) {
    Node window = Root("Window");
    // A floor laid before the stand, which the figure stands over, and a plate after it, over it.
    GameObject* floor = ColourBox(window.Child("Floor").Pos(0, -100), 400, 40, Color::Red()).go();
    Node stand = window.Child("Stand").Pos(0, -100).Scale(50);
    GameObject* body = stand.Child("Hero").go();
    Figure* figure = body->AddComponent<Figure>();
    figure->height = 4;
    GameObject* plate = ColourBox(window.Child("Plate").Pos(0, -80), 60, 16, Color::Green()).go();
    driver.Step();
    // Feet at y 460 of the picture, the head 200 pixels over them, 68 pixels wide.
    const PixelRect where{640 - 34, 260, 68, 200};
    // Its part above the floor and the plate.
    auto inFigure = [&](const Canvas& c) { return Ink(c, {where.x, where.y, where.width, 170}); };
    auto brightness = [](Rgba p) { return p.r + p.g + p.b; };

    Canvas frame = CaptureFrame();
    EXPECT_GT(inFigure(frame), where.width * 170 * 3 / 4);
    EXPECT_EQ(InkOutside(frame, {Grow(where, 1), BoxOf(floor), BoxOf(plate)}), 0) << "the figure stands out of its height";
    EXPECT_FALSE(Reddish(frame.At(640, 455))) << "the figure stands under the floor laid before it";
    EXPECT_TRUE(Greenish(Centre(frame, BoxOf(plate)))) << "the plate made after the figure is under it";
    EXPECT_LT(brightness(frame.At(where.x + 1, 360)), brightness(frame.At(640, 360))) << "no darker rim";

    // Moved and shrunk with its stand (a dragged model), it follows.
    stand.Pos(200, -100).Scale(25);
    driver.Step();
    frame = CaptureFrame();
    EXPECT_EQ(inFigure(frame), 0);
    EXPECT_GT(Ink(frame, {840 - 17, 360, 34, 100}), 34 * 100 / 2);
    EXPECT_EQ(Ink(frame, {840 - 17, 250, 34, 105}), 0) << "a figure half as tall stands as tall";
    stand.Pos(0, -100).Scale(50);

    // Whatever hides it leaves the floor and the plate as they were without it.
    struct Hide {
        const char* what;
        std::function<void(bool)> set;
    };
    const Hide hides[] = {
        {"the body inactive", [&](bool on) { body->SetActive(!on); }},
        {"its stand inactive", [&](bool on) { stand.go()->SetActive(!on); }},
        {"the figure disabled", [&](bool on) { figure->SetEnabled(!on); }},
        {"out of any window", [&](bool on) { stand.go()->SetParent(on ? Ref<GameObject>() : window.ref(), false); }},
    };
    for (const Hide& h : hides) {
        h.set(true);
        driver.Step();
        frame = CaptureFrame();
        EXPECT_EQ(InkOutside(frame, {BoxOf(floor), BoxOf(plate)}), 0) << h.what;
        EXPECT_TRUE(Reddish(frame.At(640, 455))) << h.what;
        h.set(false);
    }
    driver.Step();
    EXPECT_GT(inFigure(CaptureFrame()), 0) << "shown again";

    // The window's clip cuts it; a window painted after it hides it.
    window.Clip({0, 0}, {1280, 160});
    driver.Step();
    frame = CaptureFrame();
    EXPECT_EQ(InkOutside(frame, {{0, 280, 1280, 160}}), 0) << "the figure shows out of its window's clip";
    EXPECT_GT(Ink(frame, {where.x, 280, where.width, 160}), where.width * 160 * 3 / 4);
    ColourBox(Root("Popup", 5).Child("Cover"), 100, 100, Color::Blue());
    driver.Step();
    frame = CaptureFrame();
    EXPECT_GT(frame.At(640, 360).b, 150) << "the figure shows through a later window";
    EXPECT_EQ(frame.At(640, 360).r, 0);
    EXPECT_GT(Ink(frame, {where.x, 415, where.width, 20}), 0) << "the part the later window leaves shows";
}

TEST_F(PaintTest, ScreenshotsAreTheFrameAtTheRenderSize) {
    Root("Window").Child("Title").Label("Screenshot", 30).Size(300, 40);
    driver.Step();
    const auto dir = std::filesystem::temp_directory_path() / ("devozaz_shot_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "frame.png";
    std::string error;
    ASSERT_TRUE(SaveScreenshot(file, &error)) << error;
    Image back = LoadPng(file);
    Canvas frame = CaptureFrame();
    ASSERT_EQ(back.width, 1280);
    ASSERT_EQ(back.height, 720);
    EXPECT_EQ(back.rgba, frame.pixels());

    // The frame follows the render size the game asks for.
    Device::SetResolution(900, 720, true);
    EXPECT_EQ(CaptureFrame().width(), 900);
    EXPECT_FALSE(SaveScreenshot(dir / "no" / "such" / "folder.png", &error));
    EXPECT_FALSE(error.empty());
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace eng::sdl::test
