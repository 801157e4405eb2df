/*
 * Turns marked-up text into runs of equal style in one left-to-right pass, and converts colours to
 * and from hex digits. ParseMarkup holds the running style and a stack of colours; at each bracket
 * ApplySymbol either changes them and reports how many bytes to skip, or returns 0 so the bracket
 * is kept as text. Bytes are copied one at a time, yet a UTF-8 character never splits between
 * runs, because the style changes only at ASCII symbols. StripMarkup takes the same path, so plain
 * text and styled runs agree on what counts as markup.
 */
#include "engine/ui/Markup.h"

#include <cstdio>

namespace eng::ui {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct Style {
    Color color;
    bool bold = false, italic = false, underline = false, strike = false, sub = false, sup = false;
    // Depth of open "[c]" symbols; colours are ignored while it is above zero.
    int ignoreColor = 0;
    std::string url;
};

// Reads one markup symbol at text[pos] ('['); on success applies it and returns its length.
size_t ApplySymbol(std::string_view text, size_t pos, Style& style, std::vector<Color>& colors,
                   Color base) {
    // The nearest bracket closes the symbol. In "[[b]" the first body is "[b", which matches
    // nothing, so that bracket stays as text and the next one opens bold.
    size_t close = text.find(']', pos + 1);
    if (close == std::string_view::npos) return 0;
    std::string_view body = text.substr(pos + 1, close - pos - 1);
    size_t len = close - pos + 1;
    struct Flag {
        std::string_view name;
        bool Style::*field;
    };
    static const Flag flags[] = {{"b", &Style::bold},      {"i", &Style::italic}, {"u", &Style::underline},
                                 {"s", &Style::strike},    {"sub", &Style::sub},  {"sup", &Style::sup}};
    // Names are compared with the whole body, so "sub" is not taken for "s".
    for (const auto& f : flags) {
        if (body == f.name) { style.*f.field = true; return len; }
        if (body.size() == f.name.size() + 1 && body[0] == '/' && body.substr(1) == f.name) {
            style.*f.field = false;
            return len;
        }
    }
    if (body == "-") {
        // The bottom entry is the base colour and is never popped, so surplus "[-]" symbols are
        // harmless and back() stays valid.
        if (colors.size() > 1) colors.pop_back();
        style.color = colors.back();
        return len;
    }
    if (body == "c") { ++style.ignoreColor; return len; }
    if (body == "/c") { if (style.ignoreColor > 0) --style.ignoreColor; return len; }
    if (body == "/url") { style.url.clear(); return len; }
    // An empty link, "[url=]", fails the length test and remains visible text.
    if (body.size() > 4 && body.substr(0, 4) == "url=") {
        style.url = std::string(body.substr(4));
        return len;
    }
    Color c;
    if ((body.size() == 6 || body.size() == 8) && ParseHexColor(body, c)) {
        // Six digits carry no alpha, so the enclosing colour's is kept: "[00FF00]" inside
        // "[FF000080]" is green with alpha 128/255. A word made of hex digits, such as "[facade]",
        // also reads as a colour.
        if (body.size() == 6) c.a = colors.back().a;
        colors.push_back(c);
        style.color = c;
        return len;
    }
    (void)base;
    return 0;
}

} // namespace

bool ParseHexColor(std::string_view hex, Color& out) {
    if (hex.size() != 6 && hex.size() != 8) return false;
    // Alpha stays 255 when only six digits are given; out is written only after every digit has
    // passed.
    uint8_t v[4] = {255, 255, 255, 255};
    for (size_t i = 0; i < hex.size(); i += 2) {
        int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
        if (hi < 0 || lo < 0) return false;
        v[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
    }
    out = Color::FromBytes(v[0], v[1], v[2], v[3]);
    return true;
}

std::string EncodeColor(Color c) {
    auto b = [](float f) {
        // Adding 0.5 rounds to nearest: 0.5 gives 128, printed as 80. Clamping keeps each channel
        // to two digits.
        int v = static_cast<int>(f * 255.0f + 0.5f);
        return v < 0 ? 0 : (v > 255 ? 255 : v);
    };
    char buf[16];
    std::snprintf(buf, sizeof buf, "[%02X%02X%02X]", b(c.r), b(c.g), b(c.b));
    return buf;
}

std::vector<TextRun> ParseMarkup(std::string_view text, Color base, bool encoding) {
    std::vector<TextRun> runs;
    Style style;
    style.color = base;
    std::vector<Color> colors{base};
    auto push = [&](char ch) {
        Color shown = style.ignoreColor > 0 ? base : style.color;
        // Comparing with the last run means markup without effect does not split text: "a[b][/b]c"
        // gives the single run "ac". Empty text gives no runs.
        bool same = !runs.empty() && runs.back().color == shown && runs.back().bold == style.bold &&
                    runs.back().italic == style.italic && runs.back().underline == style.underline &&
                    runs.back().strike == style.strike && runs.back().sub == style.sub &&
                    runs.back().sup == style.sup && runs.back().url == style.url;
        if (!same) {
            TextRun r;
            r.color = shown;
            r.bold = style.bold;
            r.italic = style.italic;
            r.underline = style.underline;
            r.strike = style.strike;
            r.sub = style.sub;
            r.sup = style.sup;
            r.url = style.url;
            runs.push_back(std::move(r));
        }
        runs.back().text.push_back(ch);
    };
    for (size_t i = 0; i < text.size();) {
        if (encoding && text[i] == '[') {
            size_t n = ApplySymbol(text, i, style, colors, base);
            if (n > 0) {
                i += n;
                continue;
            }
        }
        push(text[i]);
        ++i;
    }
    return runs;
}

std::string StripMarkup(std::string_view text) {
    std::string out;
    // The base colour is arbitrary here, since only the text of the runs is used.
    for (const auto& r : ParseMarkup(text, Color::White())) out += r.text;
    return out;
}

} // namespace eng::ui
