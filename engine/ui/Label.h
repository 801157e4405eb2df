#pragma once
// Label: a line or block of text with inline colour markup (see Markup.h). The headless layout
// gives every character a fixed advance (half the font size for ASCII, the full size for
// everything else) so that sizes, wrapping and the link under a point are exact and repeatable.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/Markup.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

enum class Overflow { ShrinkContent, ClampContent, ResizeFreely, ResizeHeight };
enum class TextAlignment { Automatic, Left, Center, Right };
enum class LabelEffect { None, Shadow, Outline, Outline8 };

class Label : public Widget {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string text);
    // The text without markup.
    std::string PlainText() const;

    int fontSize() const { return fontSize_; }
    void SetFontSize(int s);
    int spacingX() const { return spacingX_; }
    int spacingY() const { return spacingY_; }
    void SetSpacing(int x, int y);
    Overflow overflow() const { return overflow_; }
    void SetOverflow(Overflow o);
    TextAlignment alignment() const { return alignment_; }
    void SetAlignment(TextAlignment a) { alignment_ = a; }
    // 0: no limit.
    int maxLineCount() const { return maxLineCount_; }
    void SetMaxLineCount(int n);
    bool supportEncoding() const { return supportEncoding_; }
    void SetSupportEncoding(bool on);

    bool applyGradient() const { return applyGradient_; }
    void SetApplyGradient(bool on) { applyGradient_ = on; }
    Color gradientTop() const { return gradientTop_; }
    void SetGradientTop(Color c) { gradientTop_ = c; }
    Color gradientBottom() const { return gradientBottom_; }
    void SetGradientBottom(Color c) { gradientBottom_ = c; }

    LabelEffect effectStyle() const { return effectStyle_; }
    void SetEffectStyle(LabelEffect e) { effectStyle_ = e; }
    Color effectColor() const { return effectColor_; }
    void SetEffectColor(Color c) { effectColor_ = c; }
    Vec2 effectDistance() const { return effectDistance_; }
    void SetEffectDistance(Vec2 d) { effectDistance_ = d; }

    void SetWidth(int w) override;
    void SetHeight(int h) override;

    // The styled runs of the current text (colour markup resolved against the label's colour).
    std::vector<TextRun> Runs() const;
    // Lines after wrapping, as plain text.
    std::vector<std::string> PrintedLines() const;
    // Width and height the text takes.
    Vec2 printedSize() const;
    // The link ("[url=...]") under a world point; empty when none.
    std::string GetUrlAtPosition(Vec3 worldPoint) const;
    // Index (in code points of the plain text) of the character under a world point; -1 when
    // none.
    int GetCharacterIndexAtPosition(Vec3 worldPoint) const;
    std::string GetUrlAtCharacterIndex(int index) const;
    // Local lower-left of a caret standing before the character of that index (past the last
    // one: after it); where the label shows no text, where its first character would stand.
    Vec2 CaretPoint(int index) const;
    // The caret index nearest to a world point: on the line under it (or the nearest line),
    // before the character whose left half the point is on.
    int CaretIndexAt(Vec3 worldPoint) const;

    const char* kind() const override { return "Label"; }
    std::string describe() const override { return text_; }
    void MakePixelPerfect() override;

    // The laid-out text: one glyph per shown character (in code-point order of the plain text,
    // lines past the limit left out), the printed lines and the size they take. Lines are placed
    // across by the alignment (by default the pivot's side) and the block of lines up and down by
    // the pivot (top, middle or bottom of the box). The painter draws from this too, so the
    // picture matches the hit test.
    struct Glyph {
        uint32_t cp;
        float x, y, advance; // local lower-left and width, spacing included
        int line;
        size_t run;          // index into Runs()
    };
    struct Layout {
        std::vector<Glyph> glyphs;
        std::vector<std::string> lines;
        // Local lower-left of each printed line's start.
        std::vector<Vec2> lineStarts;
        float width = 0, height = 0;
    };
    Layout BuildLayout() const;

private:
    float Advance(uint32_t codePoint) const;
    void Fit();

    std::string text_;
    int fontSize_ = 20;
    int spacingX_ = 0;
    int spacingY_ = 0;
    Overflow overflow_ = Overflow::ShrinkContent;
    TextAlignment alignment_ = TextAlignment::Automatic;
    int maxLineCount_ = 0;
    bool supportEncoding_ = true;
    bool applyGradient_ = false;
    Color gradientTop_ = Color::White();
    Color gradientBottom_ = Color(0.7f, 0.7f, 0.7f, 1.0f);
    LabelEffect effectStyle_ = LabelEffect::None;
    Color effectColor_ = Color::Black();
    Vec2 effectDistance_{1, 1};
};

} // namespace eng::ui
