#pragma once
// FontGlyphs: characters from TrueType fonts through SDL_ttf, for the painter. It uses the
// DejaVu Sans Condensed family (regular, bold, oblique, bold oblique) from the system's font
// folder, or the regular font named by DEVOZAZ_FONT. When no font can be opened it says so once
// in the log and hands out blocks instead, so text still shows where it stands.
// DejaVu has no Chinese characters: a character the main font lacks comes from the first
// fallback font that has it (WenQuanYi, when installed), set on the main font's baseline. Without
// a fallback font such characters get the main font's replacement picture, as before.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/Glyphs.h"

struct _TTF_Font;

namespace eng::sdl {

class FontGlyphs : public GlyphSource {
public:
    // The fonts tried, in order, for characters the main font lacks.
    static std::vector<std::string> DefaultFallbackFiles();

    FontGlyphs();
    // The same main font, with these fallback files (missing or unreadable ones are passed over).
    explicit FontGlyphs(const std::vector<std::string>& fallbackFiles);
    ~FontGlyphs() override;
    FontGlyphs(const FontGlyphs&) = delete;
    FontGlyphs& operator=(const FontGlyphs&) = delete;

    // A font was found and opened.
    bool ok() const { return fonts_[0].font != nullptr; }
    const Glyph* Get(uint32_t codePoint, int pixelSize, FontStyle style) override;

    // The regular font file in use, empty without one.
    const std::string& fontFile() const { return fonts_[0].file; }
    // The fallback files that opened, in the order they are tried.
    std::vector<std::string> fallbackFiles() const;

private:
    // A font at the points that make a line pixelSize high.
    struct Face {
        _TTF_Font* font = nullptr;
        float heightPerPoint = 1;
        int points = 0;
        std::string file;
    };
    static bool Open(Face& face, const std::string& file);
    static _TTF_Font* Sized(Face& face, int pixelSize);
    _TTF_Font* FontFor(FontStyle style, int pixelSize);
    // The fallback face that has the character, sized and styled, with the pixels to move its
    // glyphs down so that it shares the main font's baseline; null when none has it.
    _TTF_Font* FallbackFor(uint32_t codePoint, FontStyle style, int pixelSize, _TTF_Font* main, int& shiftDown);

    Face fonts_[4]; // regular, bold, oblique, bold oblique
    std::vector<Face> fallbacks_;
    BlockGlyphs blocks_;
    std::map<std::tuple<uint32_t, int, int>, std::unique_ptr<Glyph>> cache_;
};

} // namespace eng::sdl
