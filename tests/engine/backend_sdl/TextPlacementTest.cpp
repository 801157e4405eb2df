// Text on the painted frame where its label's pivot puts it (top, middle or bottom of the box,
// a button's label in the button's middle), and Chinese characters drawn from the fallback font
// rather than as the main font's replacement marks.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "engine/backend/sdl/FontGlyphs.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Label.h"
#include "tests/engine/backend_sdl/PaintFixture.h"

namespace eng::sdl::test {
namespace {

using ui::Node;

// The first and last rows with ink inside r; {-1, -1} when none.
std::pair<int, int> InkRows(const Canvas& c, PixelRect r) {
    int first = -1, last = -1;
    for (int y = r.y; y < r.y + r.height; ++y)
        if (Ink(c, {r.x, y, r.width, 1}) > 0) {
            if (first < 0) first = y;
            last = y;
        }
    return {first, last};
}

Node Window() {
    Node n(GameObject::Create("Window").Get());
    n.Panel(0);
    return n;
}

struct PivotCase {
    const char* name;
    ui::Pivot pivot;
    int down; // from the box's top to the top of the line, in pixels
};

void PrintTo(const PivotCase& c, std::ostream* os) { *os << c.name; }

class PaintedPivot : public PaintTest, public ::testing::WithParamInterface<PivotCase> {};

TEST_P(PaintedPivot, PutsTheLineWhereThePivotSays) {
    // A 22-pixel line in a 100-pixel box.
    GameObject* o = Window().Child("Text").Label("Hello", 22).Size(200, 100).Pivot(GetParam().pivot).go();
    driver.Step();
    const PixelRect box = BoxOf(o);
    const auto [first, last] = InkRows(CaptureFrame(), Grow(box, 3));
    ASSERT_GE(first, 0) << "no text drawn";
    const int lineTop = box.y + GetParam().down;
    EXPECT_GE(first, lineTop - 1);
    EXPECT_LE(last, lineTop + 22);
    EXPECT_GT(last - first, 10); // the whole line, not a sliver
}

const PivotCase kPivots[] = {
    {"Top", ui::Pivot::Top, 0},
    {"Centre", ui::Pivot::Center, 39},
    {"Bottom", ui::Pivot::Bottom, 78},
};

INSTANTIATE_TEST_SUITE_P(Paint, PaintedPivot, ::testing::ValuesIn(kPivots),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PaintTest, AButtonsLabelStandsInTheButtonsMiddle) {
    // A button's label keeps the default 100 x 100 box, taller than the 64-pixel button.
    Node button = Window().Child("Button").Widget(240, 64);
    button.Child("Label").Label("Login", 22);
    driver.Step();
    const PixelRect box = BoxOf(button.go());
    const Canvas frame = CaptureFrame();
    const auto [first, last] = InkRows(frame, Grow(box, 40));
    ASSERT_GE(first, 0) << "no text drawn";
    EXPECT_GE(first, box.y);
    EXPECT_LT(last, box.y + box.height);
    EXPECT_NEAR((first + last) / 2.0, box.y + box.height / 2.0, 6.0);
}

// The four characters of the visitor login button, as a label draws them.
const char* const kVisitorLogin = "\xE9\x81\x8A\xE5\xAE\xA2\xE7\x99\xBB\xE5\x85\xA5"; // 遊客登入

bool FallbackInstalled() {
    for (const std::string& f : FontGlyphs().fallbackFiles())
        if (f.find("wqy") != std::string::npos) return true;
    return false;
}

TEST_F(PaintTest, ChineseTextHasAsMuchInkAsLatinTextOfItsLength) {
    if (!FallbackInstalled()) GTEST_SKIP() << "no font with Chinese characters (fonts-wqy-microhei)";
    Node window = Window();
    GameObject* chinese = window.Child("Chinese").Pos(0, 60).Label(kVisitorLogin, 22).Size(200, 30).go();
    GameObject* latin = window.Child("Latin").Pos(0, -60).Label("Play", 22).Size(200, 30).go();
    driver.Step();
    const Canvas frame = CaptureFrame();
    const PixelRect cb = BoxOf(chinese);
    const int chineseInk = Ink(frame, cb), latinInk = Ink(frame, BoxOf(latin));
    EXPECT_GT(chineseInk, latinInk) << "Chinese " << chineseInk << " against Latin " << latinInk;
    EXPECT_LT(chineseInk, latinInk * 6);
    // Four different characters, not one replacement mark four times: each 22-pixel cell has
    // its own picture.
    std::vector<std::vector<bool>> cells;
    const int left = cb.x + (cb.width - 4 * 22) / 2;
    for (int i = 0; i < 4; ++i) {
        std::vector<bool> picture;
        for (int y = cb.y; y < cb.y + cb.height; ++y)
            for (int x = left + i * 22; x < left + (i + 1) * 22; ++x) picture.push_back(!(frame.At(x, y) == kBackground));
        EXPECT_GT(std::count(picture.begin(), picture.end(), true), 30) << "character " << i;
        for (const auto& other : cells) EXPECT_NE(picture, other) << "character " << i;
        cells.push_back(std::move(picture));
    }
}

// A glyph's inked pixels, for comparing two sources.
int InkOf(const Glyph& g) {
    int n = 0;
    for (uint8_t a : g.ink.alpha) n += a > 0 ? 1 : 0;
    return n;
}

struct FallbackCase {
    const char* name;
    bool real;           // the list holds the installed fallback font
    const char* garbage; // otherwise: a file of these bytes (null: a missing file)
};

void PrintTo(const FallbackCase& c, std::ostream* os) { *os << c.name; }

class Fallback : public ::testing::TestWithParam<FallbackCase> {};

TEST_P(Fallback, TakesCharactersTheMainFontLacksFromTheFirstFontThatHasThem) {
    const FallbackCase& c = GetParam();
    FontGlyphs none(std::vector<std::string>{});
    if (!none.ok()) GTEST_SKIP() << "no main font";
    std::vector<std::string> files;
    if (c.real) {
        files = FontGlyphs::DefaultFallbackFiles();
        if (!FallbackInstalled()) GTEST_SKIP() << "no font with Chinese characters";
    } else {
        const std::filesystem::path file = std::filesystem::path(::testing::TempDir()) / "devozaz-fallback-font.ttc";
        std::filesystem::remove(file);
        if (c.garbage) std::ofstream(file, std::ios::binary) << c.garbage;
        files = {file.string(), "/nonexistent/font.ttf"};
    }
    FontGlyphs fonts(files);
    EXPECT_EQ(fonts.fallbackFiles().empty(), !c.real);

    // Latin comes from the main font either way.
    for (uint32_t cp : {uint32_t{'A'}, uint32_t{'g'}}) {
        const Glyph* a = fonts.Get(cp, 22, FontStyle::Regular);
        const Glyph* b = none.Get(cp, 22, FontStyle::Regular);
        EXPECT_EQ(a->ink.alpha, b->ink.alpha);
        EXPECT_EQ(a->inkY, b->inkY);
    }
    // A character no font has keeps the main font's replacement picture.
    const Glyph* missing = fonts.Get(0x10FFFD, 22, FontStyle::Regular);
    EXPECT_EQ(missing->ink.alpha, none.Get(0x10FFFD, 22, FontStyle::Regular)->ink.alpha);

    const Glyph* cjk = fonts.Get(0x767B, 22, FontStyle::Regular); // 登
    if (!c.real) {
        EXPECT_EQ(cjk->ink.alpha, missing->ink.alpha);
        return;
    }
    EXPECT_GT(InkOf(*cjk), 2 * InkOf(*missing));
    // Drawn on the main font's baseline, inside the line: its foot level with an H's.
    const Glyph* h = fonts.Get('H', 22, FontStyle::Regular);
    EXPECT_GE(cjk->inkY, 0);
    EXPECT_LE(cjk->inkY + cjk->ink.height, 23);
    EXPECT_NEAR(cjk->inkY + cjk->ink.height, h->inkY + h->ink.height, 4);
    // Bold comes out heavier than regular (the fallback has one cut; the library emboldens it).
    EXPECT_GT(InkOf(*fonts.Get(0x767B, 22, FontStyle::Bold)), InkOf(*cjk));
}

const FallbackCase kFallbacks[] = {
    {"Installed", true, nullptr},
    {"Missing", false, nullptr},
    {"NotAFont", false, "ttcf OTTO this is no font at all"},
};

INSTANTIATE_TEST_SUITE_P(Fonts, Fallback, ::testing::ValuesIn(kFallbacks),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace eng::sdl::test
