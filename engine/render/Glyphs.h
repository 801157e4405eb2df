#pragma once
// Where the painter gets the pictures of characters. The desktop backend supplies a font
// (engine/backend/sdl/FontGlyphs.h); BlockGlyphs stands in when no font is at hand, so text
// still shows where it stands.
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>

#include "engine/render/Canvas.h"

namespace eng {

enum class FontStyle : uint8_t { Regular = 0, Bold = 1, Italic = 2, BoldItalic = 3 };

struct Glyph {
    Mask ink;        // the inked pixels only (empty for a space)
    int inkX = 0;    // ink's left edge from the pen position
    int inkY = 0;    // ink's top edge from the top of the line
    int advance = 0; // pen movement in pixels
};

class GlyphSource {
public:
    virtual ~GlyphSource() = default;
    // The glyph for a line of pixelSize pixels; never null (a missing character gets the font's
    // replacement picture). The pointer stays valid while the source lives.
    virtual const Glyph* Get(uint32_t codePoint, int pixelSize, FontStyle style) = 0;
};

// A solid block a little smaller than the character cell for every visible character.
class BlockGlyphs : public GlyphSource {
public:
    const Glyph* Get(uint32_t codePoint, int pixelSize, FontStyle style) override;

private:
    std::map<std::tuple<bool, int, bool>, std::unique_ptr<Glyph>> cache_;
};

} // namespace eng
