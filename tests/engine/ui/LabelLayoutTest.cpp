// Where a label puts its block of text inside its box: across by the alignment, up and down by
// the pivot. The hit test reads the same layout, so a touch finds the character where it is shown.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/backend/UiDriver.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"

namespace eng::ui {
namespace {

struct PlacementCase {
    const char* name;
    Pivot pivot;
    std::string text;
    int fontSize;
    int spacingY;
    Overflow overflow;
    int boxHeight;
    float down; // from the box's top edge to the top of the first line
};

void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

class LabelPlacement : public ::testing::TestWithParam<PlacementCase> {
protected:
    UiDriver driver;
};

TEST_P(LabelPlacement, PutsTheTextBlockWhereThePivotSays) {
    const PlacementCase& c = GetParam();
    Ref<GameObject> o = GameObject::Create("Text");
    auto* l = o->AddComponent<Label>();
    l->SetPivot(c.pivot);
    l->SetFontSize(c.fontSize);
    l->SetSpacing(0, c.spacingY);
    l->SetWidth(200);
    l->SetHeight(c.boxHeight);
    l->SetOverflow(c.overflow);
    l->SetText(c.text);

    const Label::Layout layout = l->BuildLayout();
    ASSERT_FALSE(layout.glyphs.empty());
    const Rect box = l->localRect();
    const Label::Glyph& first = layout.glyphs.front();
    EXPECT_FLOAT_EQ(box.y + box.height - (first.y + static_cast<float>(c.fontSize)), c.down);
    // The last line ends the block, a line and its spacing below the one before.
    const Label::Glyph& last = layout.glyphs.back();
    EXPECT_FLOAT_EQ(first.y - last.y, static_cast<float>(last.line * (c.fontSize + c.spacingY)));

    // A touch on the first character's middle finds it; one on the box's edge above or below
    // the text finds nothing.
    const Vec3 middle{first.x + first.advance / 2, first.y + static_cast<float>(c.fontSize) / 2, 0};
    EXPECT_EQ(l->GetCharacterIndexAtPosition(middle), 0);
    if (c.down >= 2) {
        EXPECT_EQ(l->GetCharacterIndexAtPosition({middle.x, box.y + box.height - 1, 0}), -1);
    }
    if (box.height - c.down - layout.height >= 2) {
        EXPECT_EQ(l->GetCharacterIndexAtPosition({last.x + last.advance / 2, box.y + 1, 0}), -1);
    }
}

const PlacementCase kPlacements[] = {
    {"Top", Pivot::Top, "Play", 20, 0, Overflow::ShrinkContent, 100, 0},
    {"Centre", Pivot::Center, "Play", 20, 0, Overflow::ShrinkContent, 100, 40},
    {"Bottom", Pivot::Bottom, "Play", 20, 0, Overflow::ShrinkContent, 100, 80},
    // The side pivots place the block like their middle, top or bottom.
    {"TopLeft", Pivot::TopLeft, "Play", 20, 0, Overflow::ShrinkContent, 100, 0},
    {"Left", Pivot::Left, "Play", 20, 0, Overflow::ShrinkContent, 100, 40},
    {"BottomRight", Pivot::BottomRight, "Play", 20, 0, Overflow::ShrinkContent, 100, 80},
    // A button's label: the default box, a 22-pixel font.
    {"ButtonLabel", Pivot::Center, "Login", 22, 0, Overflow::ShrinkContent, 100, 39},
    // An odd gap is rounded to a whole pixel.
    {"OddGapCentre", Pivot::Center, "Play", 21, 0, Overflow::ShrinkContent, 100, 40},
    // Two lines with spacing: the block is 2 x 20 + 4 high.
    {"TwoLinesCentre", Pivot::Center, "ab\ncd", 20, 4, Overflow::ShrinkContent, 100, 28},
    {"TwoLinesBottom", Pivot::Bottom, "ab\ncd", 20, 4, Overflow::ShrinkContent, 100, 56},
    // Wrapped at 200 pixels: 30 characters make two lines.
    {"WrappedTop", Pivot::Top, std::string(30, 'w'), 20, 0, Overflow::ClampContent, 80, 0},
    {"WrappedCentre", Pivot::Center, std::string(30, 'w'), 20, 0, Overflow::ClampContent, 80, 20},
    // Clamped to the lines that fit: three of five in a 60-pixel box fill it whatever the pivot.
    {"ClampedBottom", Pivot::Bottom, "a\nb\nc\nd\ne", 20, 0, Overflow::ClampContent, 60, 0},
    // A box that grows to its text leaves no gap.
    {"ResizeHeightBottom", Pivot::Bottom, "a\nb\nc", 20, 0, Overflow::ResizeHeight, 100, 0},
    {"ResizeFreelyCentre", Pivot::Center, "Play", 20, 0, Overflow::ResizeFreely, 100, 0},
    // Text taller than its box hangs from its top edge whatever the pivot, so a clip that shows
    // the box shows the text's start.
    {"TallerThanTheBoxCentre", Pivot::Center, "a\nb\nc\nd\ne", 20, 0, Overflow::ShrinkContent, 40, 0},
    {"TallerThanTheBoxBottom", Pivot::Bottom, "a\nb\nc\nd\ne", 20, 0, Overflow::ShrinkContent, 40, 0},
};

INSTANTIATE_TEST_SUITE_P(Label, LabelPlacement, ::testing::ValuesIn(kPlacements),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace eng::ui
