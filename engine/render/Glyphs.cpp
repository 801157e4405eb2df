/*
 * Builds a block glyph on first request and returns the cached one afterwards. The look depends on
 * width class, size and blankness alone, so many characters share an entry, and the unique_ptr
 * keeps returned pointers valid as the map grows.
 */
#include "engine/render/Glyphs.h"

#include <algorithm>

namespace eng {

const Glyph* BlockGlyphs::Get(uint32_t codePoint, int pixelSize, FontStyle style) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    const bool wide = codePoint >= 0x80;
    const bool blank = codePoint == ' ' || codePoint == '\t' || codePoint < 0x20;
    auto key = std::make_tuple(wide, pixelSize, blank);
    auto it = cache_.find(key);
    if (it != cache_.end()) return it->second.get();
    auto g = std::make_unique<Glyph>();
    g->advance = wide ? pixelSize : std::max(1, pixelSize / 2);
    if (!blank) {
        // At size 20 an ASCII letter advances 10 and gets a 7 by 12 block at (1, 4).
        int w = std::max(1, g->advance * 3 / 4), h = std::max(1, pixelSize * 3 / 5);
        g->ink.width = w;
        g->ink.height = h;
        g->ink.alpha.assign(static_cast<size_t>(w) * h, 255);
        g->inkX = (g->advance - w) / 2;
        g->inkY = (pixelSize - h) / 2;
    }
    (void)style;
    return cache_.emplace(key, std::move(g)).first->second.get();
}

} // namespace eng
