// The sprite faces table and how the painter draws what it says: an icon button as its frame with
// its glyph and caption, an icon as a glyph and a caption, a mask as a veil that leaves what it
// covers readable, a bar's track; a name the table lacks as before, noted once in the log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFaces.h"
#include "engine/ui/SpriteTheme.h"
#include "tests/engine/backend_sdl/PaintFixture.h"

namespace eng::sdl::test {
namespace {

using ui::Node;

constexpr const char* kTable = R"({"sprites": {
  "bag": {"kind": "button", "caption": "Bag", "glyph": "f0b1"},
  "mail": {"kind": "button", "caption": -7, "glyph": "f0e0"},
  "star": {"kind": "icon", "glyph": "f005"},
  "coin": {"kind": "icon", "caption": "Gold"},
  "shade": {"kind": "mask"},
  "cloud": {"kind": "decoration"},
  "groove": {"kind": "bar"},
  "ring": {"kind": "frame"},
  "plain": {"kind": "button"}
}})";

TEST(SpriteFacesTest, TheTableReadsEachKindCaptionAndGlyph) {
    std::string error;
    ASSERT_TRUE(SpriteFaces::Load(kTable, &error)) << error;
    EXPECT_EQ(SpriteFaces::size(), 9u);
    const SpriteFace* bag = SpriteFaces::Find("bag");
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(bag->kind, SpriteKind::Button);
    EXPECT_EQ(bag->glyph, 0xf0b1u);
    EXPECT_EQ(SpriteFaces::CaptionOf(*bag), "Bag");
    // A text id is the language's: no caption without a lookup, the lookup's text with one.
    const SpriteFace* mail = SpriteFaces::Find("mail");
    ASSERT_NE(mail, nullptr);
    EXPECT_EQ(mail->captionId, -7);
    SpriteFaces::SetTextLookup({});
    EXPECT_EQ(SpriteFaces::CaptionOf(*mail), "");
    SpriteFaces::SetTextLookup([](int32_t id) { return id == -7 ? std::string("Post") : std::string(); });
    EXPECT_EQ(SpriteFaces::CaptionOf(*mail), "Post");
    SpriteFaces::SetTextLookup({});
    EXPECT_EQ(SpriteFaces::Find("cloud")->kind, SpriteKind::Mask);
    EXPECT_EQ(SpriteFaces::Find("missing"), nullptr);
}

TEST(SpriteFacesTest, ABrokenTableIsRefusedWithItsReasonAndLeavesNoFaces) {
    struct Case {
        const char* what;
        const char* text;
        const char* reason;
    };
    const Case cases[] = {
        {"no JSON", "{sprites", "no \"sprites\""},
        {"no sprites", R"({"faces": {}})", "no \"sprites\""},
        {"an unknown kind", R"({"sprites": {"a": {"kind": "panel"}, "b": {"kind": "picture"}}})", "b: unknown kind \"picture\""},
        {"a glyph that is no number", R"({"sprites": {"a": {"kind": "icon", "glyph": "star"}}})", "a: glyph \"star\""},
        {"a glyph past the code points", R"({"sprites": {"a": {"kind": "icon", "glyph": "7fffffff"}}})", "a: glyph"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(SpriteFaces::Load(kTable));
        std::string error;
        EXPECT_FALSE(SpriteFaces::Load(c.text, &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(SpriteFaces::size(), 0u);
    }
}

// Pixels of the rectangle in exactly the captions' ink.
int CaptionInk(const Canvas& frame, PixelRect r) {
    const Rgba ink = Rgba::From(SpriteTheme::CaptionInk());
    return CountWhere(frame, r, [&](Rgba p) { return p == ink; });
}

class SpriteFacesPaintTest : public PaintTest {
protected:
    void SetUp() override {
        PaintTest::SetUp();
        ASSERT_TRUE(SpriteFaces::Load(kTable));
    }
    void TearDown() override {
        SpriteFaces::Clear();
        PaintTest::TearDown();
    }
};

// An icon button and an icon show their glyph or caption in the captions' ink inside their own
// rectangle; a plain button (its caption is its label) and a button without a face show none.
TEST_F(SpriteFacesPaintTest, IconButtonsAndIconsShowTheirGlyphAndCaption) {
    Node root = Root("Row");
    GameObject* bag = root.Child("Bag").Pos(-300, 0).Sprite("bag").Size(96, 96).Button().go();
    GameObject* wide = root.Child("Wide").Pos(-150, 0).Sprite("bag").Size(160, 40).Button().go();
    GameObject* star = root.Child("Star").Pos(0, 0).Sprite("star").Size(48, 48).go();
    GameObject* coin = root.Child("Coin").Pos(100, 0).Sprite("coin").Size(64, 64).go();
    GameObject* plain = root.Child("Plain").Pos(250, 0).Sprite("plain").Size(160, 60).Button().go();
    GameObject* unknown = root.Child("Unknown").Pos(400, 0).Sprite("unknown").Size(96, 96).Button().go();
    driver.Step();
    const Canvas frame = CaptureFrame();
    for (GameObject* o : {bag, wide, star, coin}) EXPECT_GT(CaptionInk(frame, BoxOf(o)), 15) << o->name() << " shows no glyph or caption";
    for (GameObject* o : {plain, unknown}) EXPECT_EQ(CaptionInk(frame, BoxOf(o)), 0) << o->name();
    // The caption stays inside the button it names.
    const PixelRect row{0, 0, frame.width(), frame.height()};
    int inside = 0;
    for (GameObject* o : {bag, wide, star, coin}) inside += CaptionInk(frame, BoxOf(o));
    EXPECT_EQ(CaptionInk(frame, row), inside);
}

// A button that shows its own label takes no caption of the table over it.
TEST_F(SpriteFacesPaintTest, AButtonWithItsOwnLabelKeepsItsTextAlone) {
    Node root = Root("Row");
    Node b = root.Child("Bag").Sprite("bag").Size(200, 64).Button();
    b.Child("Label").Label("Open", 22);
    driver.Step();
    EXPECT_EQ(CaptionInk(CaptureFrame(), BoxOf(b.go())), 0);
}

// What lies under a mask or a decoration still reads: a label under either keeps its contrast,
// and the veil changes the pixels under it only a little.
TEST_F(SpriteFacesPaintTest, MasksAndDecorationsLeaveWhatTheyCoverReadable) {
    for (const char* veil : {"shade", "cloud"}) {
        SCOPED_TRACE(veil);
        Node root = Root("Result");
        Node gold = root.Child("Gold").Label("+100", 40).Color(Color::White());
        Node under = root.Child("Under").Pos(0, 0);
        ColourBox(under, 300, 200, {0.8f, 0.2f, 0.2f, 1}).Depth(-1);
        root.Child("Mask").Sprite(veil).Size(400, 300).Depth(10);
        driver.Step();
        const Canvas frame = CaptureFrame();
        const PixelRect box = BoxOf(under.go());
        const Rgba red = frame.At(box.x + 4, box.y + 4);
        EXPECT_GT(red.r, 150) << "the veil hides the box under it";
        EXPECT_GT(CountWhere(frame, BoxOf(gold.go()), [](Rgba p) { return p.r > 200 && p.g > 200 && p.b > 200; }), 40)
            << "the text under the veil does not read";
        Object::DestroyImmediate(root.go());
    }
}

// A bar's track is a groove of its own; its filled sprite fills as before, and a frame is an
// outline with the inside left as it was.
TEST_F(SpriteFacesPaintTest, ABarsTrackAndAFrameShowWhatTheyAre) {
    Node root = Root("Bars");
    GameObject* track = root.Child("Track").Pos(0, 100).Sprite("groove").Size(300, 24).go();
    GameObject* ring = root.Child("Ring").Pos(0, -100).Sprite("ring").Size(120, 120).go();
    driver.Step();
    const Canvas frame = CaptureFrame();
    EXPECT_NE(Centre(frame, BoxOf(track)), kBackground) << "the track is not drawn";
    EXPECT_EQ(Centre(frame, BoxOf(ring)), kBackground) << "the frame fills its inside";
    const PixelRect r = BoxOf(ring);
    EXPECT_NE(frame.At(r.x + 1, r.y + r.height / 2), kBackground) << "the frame has no outline";
}

// A sprite the table lacks looks as it did without a table, and is named once in the log however
// often it is painted.
TEST_F(SpriteFacesPaintTest, ASpriteWithoutAFaceIsPaintedAsBeforeAndNotedOnce) {
    std::vector<std::string> lines;
    const int sink = Log::AddSink([&](const LogLine& l) {
        if (l.text.rfind("sprite without a face: ", 0) == 0) lines.push_back(l.text);
    });
    Node root = Root("Row");
    GameObject* o = root.Child("Odd").Sprite("odd_panel").Size(300, 200).go();
    driver.Step();
    const Canvas with = CaptureFrame();
    CaptureFrame();
    SpriteFaces::Clear();
    const Canvas without = CaptureFrame();
    Log::RemoveSink(sink);
    EXPECT_EQ(Centre(with, BoxOf(o)), Centre(without, BoxOf(o)));
    EXPECT_EQ(lines, std::vector<std::string>{"sprite without a face: odd_panel"});
}

} // namespace
} // namespace eng::sdl::test
