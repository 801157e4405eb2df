#pragma once
// SpriteTheme: how a sprite looks while the atlases carry no pixels. The engine draws a plain
// placeholder from what the sprite is for (a button in its state, an input field, an icon, a
// panel), never from its name: a name is only shown by the developer overlay. Icons are the
// exception: a tile in a colour taken from the name, with a letter of it, so that neighbouring
// heads, items and emblems can be told apart. A mark (a red dot, a star, a badge: an icon too small
// to carry a readable letter) is a round dot in its sprite's colour, gold when it has none.
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace eng {
class GameObject;
namespace ui {
class Sprite;
} // namespace ui

// Box: a sprite with no name yet, which shows nothing.
enum class SpriteLook { Box, Panel, Field, Icon, Mark, Button };
enum class ButtonState { Normal, Hover, Pressed, Disabled };

struct SpriteStyle {
    SpriteLook look = SpriteLook::Box;
    Color fill;
    Color border;
    // Icons: the letter drawn in the middle and its colour.
    char letter = 0;
    Color ink;
};

namespace SpriteTheme {

// What the sprite is for; `hovered` is the object under the pointer (may be null).
SpriteLook LookOf(const ui::Sprite& sprite, const GameObject* hovered);
ButtonState ButtonStateOf(const ui::Sprite& sprite, const GameObject* hovered);
// Fill, border and letter of the sprite's look, tinted by the sprite's colour.
SpriteStyle StyleOf(const ui::Sprite& sprite, const GameObject* hovered);
// The letter an icon shows: the first letter of the name's last word (a digit when it has none).
char IconLetter(std::string_view name);
// The ink of the captions and glyphs the sprite faces draw, a warm white that reads on every look.
Color CaptionInk();
// A colour of its own for every name, bright enough to tell apart on the dark panels.
Color IconColour(std::string_view name);

} // namespace SpriteTheme
} // namespace eng
