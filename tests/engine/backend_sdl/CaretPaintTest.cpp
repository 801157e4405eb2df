// The selected input field shows where typing goes: a caret at the caret's character boundary and
// a highlight under the selected characters, in shades that read on the field.
#include <gtest/gtest.h>

#include "engine/ui/Builder.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "tests/engine/backend_sdl/PaintFixture.h"

namespace eng::sdl::test {
namespace {

// Where two frames differ: the bounding box and the number of pixels.
struct Difference {
    PixelRect box{};
    int pixels = 0;
};
Difference Compare(const Canvas& a, const Canvas& b) {
    int x0 = a.width(), y0 = a.height(), x1 = -1, y1 = -1;
    Difference d;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            if (a.At(x, y) == b.At(x, y)) continue;
            ++d.pixels;
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
        }
    if (d.pixels) d.box = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    return d;
}

bool Bluish(Rgba p) { return p.b > p.r + 60 && p.b > p.g + 30; }

class CaretPaintTest : public PaintTest {
protected:
    // "abcdef" at 20 points, hung from the left edge of its box: 10 pixels a character.
    void Build(Color under = Color::Black()) {
        ui::Node window = Root("Form");
        ColourBox(window.Child("Box"), 300, 40, under);
        ui::Node name = window.Child("Name");
        name.Label("", 20).Size(200, 30).Pivot(ui::Pivot::Left).Input("");
        field = name.Get<ui::InputField>();
        field->SetValue("abcdef", false);
        driver.Step();
        box = BoxOf(name.go());
        unselected = CaptureFrame();
        ui::EventSystem::Select(name.go());
    }
    ui::InputField* field = nullptr;
    PixelRect box{};
    Canvas unselected{1, 1};
};

TEST_F(CaretPaintTest, TheCaretStandsAtItsCharacterBoundaryOnlyWhileTheFieldIsSelected) {
    Build();
    const int lineTop = box.y + 5, lineHeight = 20;
    for (int caret : {0, 3, 6}) {
        field->MoveCaret(caret);
        const Difference d = Compare(unselected, CaptureFrame());
        ASSERT_GT(d.pixels, 0) << "no caret at " << caret;
        // A thin bar the height of the line, centred on the boundary.
        EXPECT_LE(d.box.width, 3) << caret;
        EXPECT_NEAR(d.box.x + d.box.width / 2.0, box.x + caret * 10, 1.5) << caret;
        EXPECT_EQ(d.box.y, lineTop) << caret;
        EXPECT_EQ(d.box.height, lineHeight) << caret;
        // Light on the dark field.
        EXPECT_GT(LuminanceOf(CaptureFrame().At(box.x + caret * 10, lineTop + 10)), 0.8f) << caret;
    }
    ui::EventSystem::Select(nullptr);
    EXPECT_EQ(Compare(unselected, CaptureFrame()).pixels, 0);
}

TEST_F(CaretPaintTest, TheSelectionIsHighlightedUnderItsCharactersAlone) {
    Build();
    field->MoveCaret(1);
    field->MoveCaret(4, true);
    const Canvas frame = CaptureFrame();
    auto cell = [&](int i) { return PixelRect{box.x + i * 10 + 1, box.y + 6, 8, 18}; };
    for (int i = 0; i < 6; ++i) {
        const int blue = CountWhere(frame, cell(i), Bluish);
        if (i >= 1 && i < 4) EXPECT_GT(blue, 40) << "character " << i << " is selected";
        else EXPECT_EQ(blue, 0) << "character " << i << " is not selected";
    }
    // The characters still show on the highlight.
    EXPECT_GT(CountWhere(frame, cell(2), [](Rgba p) { return LuminanceOf(p) > 0.8f; }), 10);
}

TEST_F(CaretPaintTest, OnALightFieldTheCaretIsDarkAndAnEmptyFieldShowsItAtTheStart) {
    Build(Color::White());
    field->SetValue("", false);
    const Canvas empty = CaptureFrame();
    ui::EventSystem::Select(nullptr);
    const Difference d = Compare(CaptureFrame(), empty);
    ASSERT_GT(d.pixels, 0);
    EXPECT_NEAR(d.box.x + d.box.width / 2.0, box.x, 1.5);
    EXPECT_LT(LuminanceOf(empty.At(box.x, box.y + 15)), 0.2f);
}

} // namespace
} // namespace eng::sdl::test
