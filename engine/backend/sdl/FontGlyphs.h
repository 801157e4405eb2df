#pragma once
// FontGlyphs: characters from TrueType fonts through SDL_ttf, for the painter. It uses the
// DejaVu Sans Condensed family (regular, bold, oblique, bold oblique) from the system's font
// folder, or the regular font named by DEVOZAZ_FONT. When no font can be opened it says so once
// in the log and hands out blocks instead, so text still shows where it stands.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/render/Glyphs.h"

struct _TTF_Font;

namespace eng::sdl {

class FontGlyphs : public GlyphSource {
public:
    FontGlyphs();
    ~FontGlyphs() override;
    FontGlyphs(const FontGlyphs&) = delete;
    FontGlyphs& operator=(const FontGlyphs&) = delete;

    // A font was found and opened.
    bool ok() const { return fonts_[0] != nullptr; }
    const Glyph* Get(uint32_t codePoint, int pixelSize, FontStyle style) override;

    // The regular font file in use, empty without one.
    const std::string& fontFile() const { return file_; }

private:
    _TTF_Font* FontFor(FontStyle style, int pixelSize);

    _TTF_Font* fonts_[4] = {nullptr, nullptr, nullptr, nullptr};
    float heightPerPoint_[4] = {1, 1, 1, 1};
    int currentPoints_[4] = {0, 0, 0, 0};
    std::string file_;
    BlockGlyphs blocks_;
    std::map<std::tuple<uint32_t, int, int>, std::unique_ptr<Glyph>> cache_;
};

} // namespace eng::sdl
