#pragma once
// The label's inline markup: "[RRGGBB]" or "[RRGGBBAA]" opens a colour and "[-]" goes back to
// the one before; "[b]", "[i]", "[u]", "[s]", "[sub]", "[sup]" and "[c]" (ignore colours) are
// closed by their "[/...]" form; "[url=link]" ... "[/url]" marks a link. A bracket that is none
// of these stays in the text as it is.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace eng::ui {

struct TextRun {
    std::string text;
    Color color;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool sub = false;
    bool sup = false;
    std::string url;
};

// Splits the text into runs of equal style; base is the colour outside any colour markup. With
// encoding off the whole text is one run, brackets included.
std::vector<TextRun> ParseMarkup(std::string_view text, Color base, bool encoding = true);

// The text without its markup.
std::string StripMarkup(std::string_view text);

// "[RRGGBB]" text for a colour (alpha ignored), upper-case hex.
std::string EncodeColor(Color c);
// Parses six or eight hex digits; false when the text is not that.
bool ParseHexColor(std::string_view hex, Color& out);

} // namespace eng::ui
