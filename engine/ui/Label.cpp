#include "engine/ui/Label.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/util/Text.h"

namespace eng::ui {
void Label::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    Fit();
}

std::string Label::PlainText() const {
    if (!supportEncoding_) return text_;
    return StripMarkup(text_);
}

void Label::SetFontSize(int s) {
    fontSize_ = std::max(1, s);
    Fit();
}

void Label::SetSpacing(int x, int y) {
    spacingX_ = x;
    spacingY_ = y;
    Fit();
}

void Label::SetOverflow(Overflow o) {
    overflow_ = o;
    Fit();
}

void Label::SetMaxLineCount(int n) {
    maxLineCount_ = std::max(0, n);
    Fit();
}

void Label::SetSupportEncoding(bool on) {
    supportEncoding_ = on;
    Fit();
}

void Label::SetWidth(int w) {
    Widget::SetWidth(w);
    Fit();
}

void Label::SetHeight(int h) {
    Widget::SetHeight(h);
    Fit();
}

std::vector<TextRun> Label::Runs() const { return ParseMarkup(text_, color_, supportEncoding_); }

float Label::Advance(uint32_t cp) const {
    float base = cp < 0x80 ? std::floor(fontSize_ * 0.5f) : static_cast<float>(fontSize_);
    return base + static_cast<float>(spacingX_);
}

Label::Layout Label::BuildLayout() const {
    Layout out;
    const auto runs = Runs();
    const bool wrap = overflow_ != Overflow::ResizeFreely;
    const float maxWidth = static_cast<float>(width_);
    const float lineHeight = static_cast<float>(fontSize_ + spacingY_);
    struct Pending {
        uint32_t cp;
        float x;
        float advance;
        int line;
        size_t run;
    };
    std::vector<Pending> pend;
    std::vector<float> lineWidths{0.0f};
    out.lines.emplace_back();
    // The last space of the line being filled: where a word that does not fit is carried over.
    std::optional<size_t> spacePend;
    size_t spaceByte = 0;
    auto newLine = [&] {
        lineWidths.push_back(0.0f);
        out.lines.emplace_back();
        spacePend.reset();
    };
    // Breaks the line at its last space: the word after it starts the next line, the space goes.
    auto carryWord = [&] {
        const size_t space = *spacePend;
        std::string word = out.lines.back().substr(spaceByte);
        out.lines.back().resize(spaceByte - 1);
        lineWidths.back() = pend[space].x;
        pend.erase(pend.begin() + static_cast<std::ptrdiff_t>(space));
        newLine();
        const int line = static_cast<int>(lineWidths.size()) - 1;
        for (size_t k = space; k < pend.size(); ++k) {
            pend[k].line = line;
            pend[k].x = lineWidths.back();
            lineWidths.back() += pend[k].advance;
        }
        out.lines.back() = std::move(word);
    };
    for (size_t r = 0; r < runs.size(); ++r) {
        const std::string& t = runs[r].text;
        for (size_t i = 0; i < t.size();) {
            size_t start = i;
            uint32_t cp = Utf8Next(t, i);
            if (cp == '\n') {
                newLine();
                continue;
            }
            float adv = Advance(cp);
            const auto overflows = [&] { return wrap && lineWidths.back() > 0 && lineWidths.back() + adv > maxWidth + 0.5f; };
            if (overflows()) {
                // A space at the end of a full line is the break itself.
                if (cp == ' ') {
                    newLine();
                    continue;
                }
                if (spacePend) carryWord();
                if (overflows()) newLine(); // a word longer than the line breaks where it must
            }
            if (cp == ' ') {
                spacePend = pend.size();
                spaceByte = out.lines.back().size() + 1;
            }
            int line = static_cast<int>(lineWidths.size()) - 1;
            pend.push_back({cp, lineWidths.back(), adv, line, r});
            lineWidths.back() += adv;
            out.lines.back().append(t, start, i - start);
        }
    }
    int lineCount = static_cast<int>(out.lines.size());
    if (maxLineCount_ > 0 && lineCount > maxLineCount_) lineCount = maxLineCount_;
    if (overflow_ == Overflow::ClampContent) {
        int fit = std::max(1, static_cast<int>((static_cast<float>(height_) + spacingY_) / lineHeight));
        lineCount = std::min(lineCount, fit);
    }
    out.lines.resize(lineCount);
    float widest = 0;
    for (int k = 0; k < lineCount; ++k) widest = std::max(widest, lineWidths[k]);
    out.width = widest;
    out.height = lineCount > 0 ? lineCount * lineHeight - spacingY_ : 0.0f;

    // Place the lines inside the widget's rectangle.
    Rect rect = localRect();
    float boxWidth = overflow_ == Overflow::ResizeFreely ? widest : rect.width;
    TextAlignment align = alignment_;
    if (align == TextAlignment::Automatic) {
        float px = PivotOffset(pivot_).x;
        align = px < 0.25f ? TextAlignment::Left : (px > 0.75f ? TextAlignment::Right : TextAlignment::Center);
    }
    // The block stands in the box by the vertical pivot: hung from the top edge, centred, or on
    // the bottom edge. A box taller than its text (a button's label keeps its default size) would
    // otherwise show the text off the middle. Text taller than its box hangs from the top edge, so
    // its first lines stay where a clip or a scroll view shows them. Whole pixels keep the glyphs
    // crisp.
    const float spare = std::max(0.0f, rect.height - out.height);
    float top = rect.y + rect.height - std::round(spare * (1.0f - PivotOffset(pivot_).y));
    for (int k = 0; k < lineCount; ++k) {
        float x0 = rect.x;
        if (align == TextAlignment::Center) x0 += (boxWidth - lineWidths[k]) / 2;
        else if (align == TextAlignment::Right) x0 += boxWidth - lineWidths[k];
        out.lineStarts.push_back({x0, top - k * lineHeight - static_cast<float>(fontSize_)});
    }
    for (const auto& p : pend) {
        if (p.line >= lineCount) continue;
        const Vec2 start = out.lineStarts[p.line];
        out.glyphs.push_back({p.cp, start.x + p.x, start.y, p.advance, p.line, p.run});
    }
    return out;
}

void Label::Fit() {
    if (overflow_ != Overflow::ResizeFreely && overflow_ != Overflow::ResizeHeight) return;
    Layout l = BuildLayout();
    if (overflow_ == Overflow::ResizeFreely)
        width_ = std::max(2, static_cast<int>(std::ceil(l.width)));
    height_ = std::max(2, static_cast<int>(std::ceil(l.height)));
}

void Label::MakePixelPerfect() {
    Layout l = BuildLayout();
    width_ = std::max(2, static_cast<int>(std::ceil(l.width)));
    height_ = std::max(2, static_cast<int>(std::ceil(l.height)));
}

std::vector<std::string> Label::PrintedLines() const { return BuildLayout().lines; }

Vec2 Label::printedSize() const {
    Layout l = BuildLayout();
    return {l.width, l.height};
}

int Label::GetCharacterIndexAtPosition(Vec3 worldPoint) const {
    Vec3 local = transform().InverseTransformPoint(worldPoint);
    Layout l = BuildLayout();
    for (size_t i = 0; i < l.glyphs.size(); ++i) {
        const Glyph& g = l.glyphs[i];
        if (local.x >= g.x && local.x < g.x + g.advance && local.y >= g.y &&
            local.y <= g.y + static_cast<float>(fontSize_))
            return static_cast<int>(i);
    }
    return -1;
}

Vec2 Label::CaretPoint(int index) const {
    Layout l = BuildLayout();
    if (l.glyphs.empty()) return l.lineStarts.empty() ? Vec2{localRect().x, localRect().y} : l.lineStarts.front();
    if (index <= 0) return {l.glyphs.front().x, l.glyphs.front().y};
    if (static_cast<size_t>(index) < l.glyphs.size()) return {l.glyphs[index].x, l.glyphs[index].y};
    const Glyph& last = l.glyphs.back();
    return {last.x + last.advance, last.y};
}

int Label::CaretIndexAt(Vec3 worldPoint) const {
    const Vec3 local = transform().InverseTransformPoint(worldPoint);
    Layout l = BuildLayout();
    if (l.glyphs.empty()) return 0;
    // The line under the point, or the nearest one above or below the text.
    int line = 0;
    float nearest = -1;
    for (size_t k = 0; k < l.lineStarts.size(); ++k) {
        const float bottom = l.lineStarts[k].y, topEdge = bottom + static_cast<float>(fontSize_);
        const float off = local.y < bottom ? bottom - local.y : (local.y > topEdge ? local.y - topEdge : 0.0f);
        if (nearest < 0 || off < nearest) {
            nearest = off;
            line = static_cast<int>(k);
        }
    }
    int after = -1;
    for (size_t i = 0; i < l.glyphs.size(); ++i) {
        const Glyph& g = l.glyphs[i];
        if (g.line != line) continue;
        if (local.x < g.x + g.advance / 2) return static_cast<int>(i);
        after = static_cast<int>(i) + 1;
    }
    // Right of the line's last character, or on a line without any (an empty line of "\n\n").
    if (after >= 0) return after;
    for (size_t i = 0; i < l.glyphs.size(); ++i)
        if (l.glyphs[i].line > line) return static_cast<int>(i);
    return static_cast<int>(l.glyphs.size());
}

std::string Label::GetUrlAtCharacterIndex(int index) const {
    if (index < 0) return {};
    Layout l = BuildLayout();
    if (static_cast<size_t>(index) >= l.glyphs.size()) return {};
    auto runs = Runs();
    return runs[l.glyphs[index].run].url;
}

std::string Label::GetUrlAtPosition(Vec3 worldPoint) const {
    return GetUrlAtCharacterIndex(GetCharacterIndexAtPosition(worldPoint));
}

} // namespace eng::ui
