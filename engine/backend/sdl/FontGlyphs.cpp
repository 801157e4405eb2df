/*
 * Turns a code point, pixel size and style into a cropped alpha picture with pen offsets, rendered
 * by SDL_ttf and kept for later requests. The constructor opens the main cuts, then the fallback
 * fonts; Get picks a cut, switches to a fallback face when that cut lacks the character, renders
 * and crops. An open font is a single object resized in place, so a TTF_Font pointer holds the
 * requested size only until the same face is sized again. If the regular cut did not open, Get
 * hands requests to blocks_.
 */
#include "engine/backend/sdl/FontGlyphs.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"

namespace eng::sdl {
namespace {

constexpr const char* kFontFolders[] = {"/usr/share/fonts/truetype/dejavu", "/usr/local/share/fonts/truetype/dejavu",
                                        "/usr/share/fonts/dejavu", "/usr/share/fonts/TTF"};
// Regular, bold, oblique, bold oblique; the condensed cut fits the layout's half-size cells.
constexpr const char* kFaces[4][2] = {{"DejaVuSansCondensed.ttf", "DejaVuSans.ttf"},
                                      {"DejaVuSansCondensed-Bold.ttf", "DejaVuSans-Bold.ttf"},
                                      {"DejaVuSansCondensed-Oblique.ttf", "DejaVuSans-Oblique.ttf"},
                                      {"DejaVuSansCondensed-BoldOblique.ttf", "DejaVuSans-BoldOblique.ttf"}};
// Chinese characters (the language tables and the account screens are in Chinese); Debian's
// fonts-wqy-microhei, then fonts-wqy-zenhei.
// The icon font first: its glyphs stand in the private-use area no text font fills.
constexpr const char* kFallbackFiles[] = {"/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf",
                                          "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
                                          "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc"};
// TTF_FontHeight gives whole pixels, so measuring at 100 points yields the height per point in
// steps of 0.01; a small probe size would round much more coarsely.
constexpr int kProbePoints = 100;

// The folder is the outer loop: both file names are tried in one folder before the next, so a
// plain cut in an early folder wins over a condensed one in a later folder. An empty string means
// no file was found. The error_code overload keeps an unreadable folder from throwing.
std::string FindFace(int style) {
    std::error_code ec;
    for (const char* dir : kFontFolders)
        for (const char* face : kFaces[style]) {
            std::filesystem::path p = std::filesystem::path(dir) / face;
            if (std::filesystem::is_regular_file(p, ec)) return p.string();
        }
    return {};
}

bool StartFontLibrary() {
    // Tested first because TTF_Init counts its calls, and a library that is already running needs
    // no further start.
    if (TTF_WasInit() || TTF_Init() == 0) return true;
    Log::Warning(std::string("text drawn as blocks: the font library did not start: ") + TTF_GetError());
    return false;
}

int StyleFlags(FontStyle style) {
    switch (style) {
    case FontStyle::Regular: return TTF_STYLE_NORMAL;
    case FontStyle::Bold: return TTF_STYLE_BOLD;
    case FontStyle::Italic: return TTF_STYLE_ITALIC;
    case FontStyle::BoldItalic: return TTF_STYLE_BOLD | TTF_STYLE_ITALIC;
    }
    // Reached only by a value outside the enumerators above.
    return TTF_STYLE_NORMAL;
}

// Keeps only the inked part of a rendered glyph, with its offset from the pen and the line's top.
void TakeInk(SDL_Surface* surf, Glyph& g) {
    // In ARGB8888 the alpha is the top byte of the 32-bit value on either byte order, which is
    // what alphaAt shifts out. If the conversion fails, the glyph keeps its advance and has no
    // ink.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return;
    if (SDL_LockSurface(argb) == 0) {
        // The box starts inside out, so the first inked pixel sets all four edges. A blank glyph
        // such as a space leaves x1 at -1, fails the test below and gets no ink.
        int x0 = argb->w, y0 = argb->h, x1 = -1, y1 = -1;
        auto alphaAt = [&](int x, int y) {
            // Rows are found through pitch, since a surface may pad them beyond four bytes per
            // pixel.
            const auto* row = static_cast<const uint8_t*>(argb->pixels) + static_cast<ptrdiff_t>(y) * argb->pitch;
            uint32_t px;
            std::memcpy(&px, row + static_cast<ptrdiff_t>(x) * 4, 4);
            return static_cast<uint8_t>(px >> 24);
        };
        for (int y = 0; y < argb->h; ++y)
            for (int x = 0; x < argb->w; ++x)
                if (alphaAt(x, y)) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y);
                }
        if (x1 >= x0 && y1 >= y0) {
            g.inkX = x0;
            // Added, not assigned: Get may already have stored the baseline shift of a fallback
            // font here. With a shift of 2 and the first inked row at 5, inkY becomes 7.
            g.inkY += y0;
            // Both edges are inclusive: ink in columns 3 to 7 is 5 wide.
            g.ink.width = x1 - x0 + 1;
            g.ink.height = y1 - y0 + 1;
            g.ink.alpha.resize(static_cast<size_t>(g.ink.width) * g.ink.height);
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x)
                    g.ink.alpha[static_cast<size_t>(y - y0) * g.ink.width + (x - x0)] = alphaAt(x, y);
        }
        SDL_UnlockSurface(argb);
    }
    SDL_FreeSurface(argb);
}

} // namespace

std::vector<std::string> FontGlyphs::DefaultFallbackFiles() {
    return std::vector<std::string>(std::begin(kFallbackFiles), std::end(kFallbackFiles));
}

FontGlyphs::FontGlyphs() : FontGlyphs(DefaultFallbackFiles()) {}

FontGlyphs::FontGlyphs(const std::vector<std::string>& fallbackFiles) {
    if (!StartFontLibrary()) return;
    const char* own = std::getenv("DEVOZAZ_FONT");
    for (int s = 0; s < 4; ++s) {
        // The environment variable replaces the regular cut alone; the other three still come from
        // the DejaVu folders.
        std::string file = (s == 0 && own && *own) ? std::string(own) : FindFace(s);
        if (!file.empty()) Open(fonts_[s], file);
    }
    // Slot 0 decides for the whole object: ok() looks at it, and FontFor falls back to it for a
    // missing cut.
    if (!fonts_[0].font) {
        Log::Warning("text drawn as blocks: no font found (install fonts-dejavu-core or set DEVOZAZ_FONT)");
        return;
    }
    std::error_code ec;
    for (const std::string& file : fallbackFiles) {
        if (!std::filesystem::is_regular_file(file, ec)) continue;
        Face face;
        // Only faces that opened are stored, so the destructor and FallbackFor use the font
        // pointer without a null test. Face has no destructor, so moving it into the vector closes
        // nothing.
        if (Open(face, file)) fallbacks_.push_back(std::move(face));
    }
}

FontGlyphs::~FontGlyphs() {
    for (Face& f : fonts_)
        if (f.font) TTF_CloseFont(f.font);
    for (Face& f : fallbacks_) TTF_CloseFont(f.font);
}

std::vector<std::string> FontGlyphs::fallbackFiles() const {
    std::vector<std::string> out;
    for (const Face& f : fallbacks_) out.push_back(f.file);
    return out;
}

bool FontGlyphs::Open(Face& face, const std::string& file) {
    TTF_Font* f = TTF_OpenFont(file.c_str(), kProbePoints);
    if (!f) return false;
    face.font = f;
    face.points = kProbePoints;
    // The floor of 0.5 keeps the divisor in Sized away from zero.
    face.heightPerPoint = std::max(0.5f, static_cast<float>(TTF_FontHeight(f)) / kProbePoints);
    face.file = file;
    return true;
}

// A face 117 pixels high at 100 points has 1.17 pixels per point, so a 24 pixel line needs 24 /
// 1.17 = 20.5, rounded to 21 points. The points are recorded only after a successful resize, so a
// failed one is tried again on the next call.
TTF_Font* FontGlyphs::Sized(Face& face, int pixelSize) {
    // Points such that a line is pixelSize pixels high.
    int points = std::max(1, static_cast<int>(std::lround(static_cast<float>(pixelSize) / face.heightPerPoint)));
    if (points != face.points && TTF_SetFontSize(face.font, points) == 0) face.points = points;
    return face.font;
}

TTF_Font* FontGlyphs::FontFor(FontStyle style, int pixelSize) {
    int s = static_cast<int>(style);
    if (!fonts_[s].font) s = 0; // a missing cut falls back to the regular one
    if (!fonts_[s].font) return nullptr;
    return Sized(fonts_[s], pixelSize);
}

TTF_Font* FontGlyphs::FallbackFor(uint32_t codePoint, FontStyle style, int pixelSize, TTF_Font* main, int& shiftDown) {
    for (Face& face : fallbacks_) {
        if (!TTF_GlyphIsProvided32(face.font, codePoint)) continue;
        TTF_Font* f = Sized(face, pixelSize);
        // These fonts come in one cut; bold and italic are made by the library.
        if (TTF_GetFontStyle(f) != StyleFlags(style)) TTF_SetFontStyle(f, StyleFlags(style));
        // Both fonts are at their final size here, which the ascents depend on. A main ascent of
        // 20 against 18 moves the fallback glyph 2 pixels down onto the common baseline.
        shiftDown = TTF_FontAscent(main) - TTF_FontAscent(f);
        return f;
    }
    return nullptr;
}

const Glyph* FontGlyphs::Get(uint32_t codePoint, int pixelSize, FontStyle style) {
    if (!ok()) return blocks_.Get(codePoint, pixelSize, style);
    // Clamped before the key is built, so sizes 600 and 512 share one entry.
    pixelSize = std::clamp(pixelSize, 1, 512);
    auto key = std::make_tuple(codePoint, pixelSize, static_cast<int>(style));
    auto it = cache_.find(key);
    if (it != cache_.end()) return it->second.get();

    auto g = std::make_unique<Glyph>();
    TTF_Font* f = FontFor(style, pixelSize);
    // Control characters below 0x20 skip the fallback search and the rendering; they get an
    // advance without ink.
    if (f && codePoint >= 0x20 && !TTF_GlyphIsProvided32(f, codePoint)) {
        int shiftDown = 0;
        if (TTF_Font* other = FallbackFor(codePoint, style, pixelSize, f, shiftDown)) {
            f = other;
            g->inkY = shiftDown;
        }
    }
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (f && TTF_GlyphMetrics32(f, codePoint, &minx, &maxx, &miny, &maxy, &advance) == 0) g->advance = advance;
    else g->advance = codePoint < 0x80 ? pixelSize / 2 : pixelSize;
    SDL_Surface* surf = (f && codePoint >= 0x20) ? TTF_RenderGlyph32_Blended(f, codePoint, SDL_Color{255, 255, 255, 255}) : nullptr;
    if (surf) {
        TakeInk(surf, *g);
        SDL_FreeSurface(surf);
    }
    // The map owns glyphs through unique_ptr and Get removes none, so a returned pointer stays
    // valid while later characters are added.
    return cache_.emplace(key, std::move(g)).first->second.get();
}

} // namespace eng::sdl
