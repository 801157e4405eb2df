#pragma once
// SpriteFaces: what each sprite name of the windows stands for while the atlases carry no pixels,
// read from the sample art's table (a JSON text: {"sprites": {"name": {"kind": ..., "caption":
// ..., "glyph": "f0e0"}}}). The kind says how the painter draws it: a panel, a button, an icon, a
// mask or decoration laid thinly over what it covers, a bar, or a frame. Icons and icon buttons
// carry a caption (a language text id, a number, which the game turns into text; or a word) and a
// glyph of the icon font (a code point, written in hex). A name the table lacks keeps the plain
// look of what the sprite is for, and is noted once in the log so the table can be kept complete.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

enum class SpriteKind { Panel, Button, Icon, Mask, Bar, Frame };

struct SpriteFace {
    SpriteKind kind = SpriteKind::Panel;
    std::optional<int32_t> captionId; // a text id of the language table
    std::string caption;              // a word of our own, when no text id serves
    uint32_t glyph = 0;               // 0: none
};

namespace SpriteFaces {

// Replaces the table with the one in text; false (with the reason in error) when text is no
// table, which leaves the table empty. Entries of an unknown kind are refused by name.
bool Load(std::string_view text, std::string* error = nullptr);
void Clear();
// The face of a sprite name, or null when the table lacks it.
const SpriteFace* Find(std::string_view name);
size_t size();

// How text ids become the caption shown (the game's language table); without one, no caption.
void SetTextLookup(std::function<std::string(int32_t)> lookup);
std::string CaptionOf(const SpriteFace& face);

// A sprite being painted whose name the loaded table lacks: one info line per name and table
// ("sprite without a face: NAME"), which a verbose console shows. Nothing without a table.
void NoteMissing(std::string_view name);

} // namespace SpriteFaces
} // namespace eng
