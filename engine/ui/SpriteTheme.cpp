/*
 * Chooses a placeholder look for a sprite from its component neighbours, type and size, then turns
 * that look into colours. StyleOf drives it: LookOf picks the look, ButtonStateOf refines a
 * button, and the sprite's own colour tints the result. The sprite's name matters only for being
 * empty or for an icon's colour and letter. Nothing is stored between calls, so a look follows
 * changes to the sprite or its button at once.
 */
#include "engine/ui/SpriteTheme.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Sprite.h"

namespace eng::SpriteTheme {
namespace {

// Alpha comes from the tint alone; the base colour's alpha is dropped.
Color Tint(Color base, Color tint) { return {base.r * tint.r, base.g * tint.g, base.b * tint.b, tint.a}; }

// The button the sprite shows: on its own object, or the one that names it as its target.
const ui::Button* ButtonOf(const ui::Sprite& sprite) {
    // Only the object and its direct parent are searched. A parent's button that targets another
    // object does not count, so a badge placed on a button keeps its own look.
    const GameObject* o = sprite.gameObject();
    if (const auto* b = o->GetComponent<ui::Button>()) return b;
    if (const GameObject* p = o->parent())
        if (const auto* b = p->GetComponent<ui::Button>(); b && b->tweenTarget.Get() == o) return b;
    return nullptr;
}

bool IsField(const ui::Sprite& sprite) {
    const GameObject* o = sprite.gameObject();
    return o->GetComponent<ui::InputField>() || (o->parent() && o->parent()->GetComponent<ui::InputField>());
}

bool Under(const GameObject* o, const GameObject* ancestor) {
    // The walk starts at the object itself, so an object counts as under itself.
    for (; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

// Small, nearly square pictures are icons: heads, items, emblems, marks.
bool IconShaped(const ui::Sprite& sprite) {
    if (sprite.type() != ui::SpriteType::Simple && sprite.type() != ui::SpriteType::Sliced) return false;
    const float w = static_cast<float>(sprite.width()), h = static_cast<float>(sprite.height());
    // Sides run from 16 to 128, and neither may exceed the other by more than a quarter: 100 by 80
    // passes, 101 by 80 does not.
    return w <= 128 && h <= 128 && w >= 16 && h >= 16 && w <= h * 1.25f && h <= w * 1.25f;
}

// Marks are smaller than this on both sides.
constexpr float MarkSide = 28.0f;

bool MarkShaped(const ui::Sprite& sprite) {
    return IconShaped(sprite) && static_cast<float>(sprite.width()) < MarkSide && static_cast<float>(sprite.height()) < MarkSide;
}

Color FromHue(float hue, float s, float v) {
    // The wheel has six sectors: hue 0.4 gives 2.4, so sector 2 with f = 0.4, between green and
    // cyan. The remainder by 6 brings a hue of exactly 1 back to red.
    const float h6 = hue * 6.0f;
    const int i = static_cast<int>(std::floor(h6)) % 6;
    const float f = h6 - std::floor(h6);
    const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
    case 0: return {v, t, p, 1};
    case 1: return {q, v, p, 1};
    case 2: return {p, v, t, 1};
    case 3: return {p, q, v, 1};
    case 4: return {t, p, v, 1};
    default: return {v, p, q, 1};
    }
}

} // namespace

ButtonState ButtonStateOf(const ui::Sprite& sprite, const GameObject* hovered) {
    const ui::Button* b = ButtonOf(sprite);
    if (!b) return ButtonState::Normal;
    // The order sets the priority: a disabled button never shows as pressed or hovered, and a
    // press hides the hover.
    if (!b->isEnabled()) return ButtonState::Disabled;
    if (b->isPressed()) return ButtonState::Pressed;
    if (hovered && Under(hovered, b->gameObject())) return ButtonState::Hover;
    return ButtonState::Normal;
}

SpriteLook LookOf(const ui::Sprite& sprite, const GameObject*) {
    if (sprite.spriteName().empty()) return SpriteLook::Box;
    // Button and field come before the size tests, so a small square button is still a button.
    // Mark must precede Icon because each mark is icon-shaped too.
    if (ButtonOf(sprite)) return SpriteLook::Button;
    if (IsField(sprite)) return SpriteLook::Field;
    if (MarkShaped(sprite)) return SpriteLook::Mark;
    if (IconShaped(sprite)) return SpriteLook::Icon;
    return SpriteLook::Panel;
}

char IconLetter(std::string_view name) {
    // The last word is tried first, then the whole name: "item_sword" gives S, while "head_1001"
    // has no letter in "1001" and falls back to H. Digits count only when the name has no letter
    // at all.
    size_t start = name.find_last_of("_/ ");
    start = start == std::string_view::npos ? 0 : start + 1;
    for (std::string_view part : {name.substr(start), name})
        for (char c : part)
            if (std::isalpha(static_cast<unsigned char>(c))) return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (char c : name)
        if (std::isdigit(static_cast<unsigned char>(c))) return c;
    return '?';
}

Color CaptionInk() { return {1.0f, 0.93f, 0.72f, 1}; }

Color IconColour(std::string_view name) {
    // Unsigned arithmetic wraps on overflow, so a name keeps its colour from run to run.
    uint32_t h = 2166136261u;
    for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    // Golden-ratio steps spread close hashes (head_1001, head_1002) around the wheel.
    const float hue = std::fmod(static_cast<float>(h % 1000u) * 0.618034f, 1.0f);
    // Bits other than the lowest ones pick one of four brightness steps, 0.62, 0.70, 0.78 or 0.86,
    // so names with nearly equal hues can still differ.
    const float value = 0.62f + static_cast<float>((h >> 12) % 4u) * 0.08f;
    return FromHue(hue, 0.6f, value);
}

SpriteStyle StyleOf(const ui::Sprite& sprite, const GameObject* hovered) {
    SpriteStyle s;
    s.look = LookOf(sprite, hovered);
    const Color tint = sprite.color();
    switch (s.look) {
    case SpriteLook::Box:
        s.fill = tint;
        s.border = {tint.r * 0.6f, tint.g * 0.6f, tint.b * 0.6f, tint.a};
        break;
    case SpriteLook::Panel:
        // A filled sprite is a bar: its filled part stands out from the panels around it, in
        // the colour it is tinted (a health or power bar), green when it is not.
        if (sprite.type() == ui::SpriteType::Filled)
            s.fill = tint.r == 1 && tint.g == 1 && tint.b == 1 ? Tint({0.30f, 0.62f, 0.40f, 1}, tint) : tint;
        else
            s.fill = Tint({0.16f, 0.19f, 0.25f, 1}, tint);
        s.border = Tint({0.42f, 0.48f, 0.60f, 1}, tint);
        break;
    case SpriteLook::Field:
        s.fill = Tint({0.05f, 0.06f, 0.08f, 1}, tint);
        s.border = Tint({0.55f, 0.60f, 0.70f, 1}, tint);
        break;
    case SpriteLook::Icon: {
        s.fill = Tint(IconColour(sprite.spriteName()), tint);
        s.border = {s.fill.r * 0.55f, s.fill.g * 0.55f, s.fill.b * 0.55f, tint.a};
        s.letter = IconLetter(sprite.spriteName());
        // Dark ink on a light tile, white on a dark one, judged after tinting.
        const float ink = Luminance(s.fill.r, s.fill.g, s.fill.b) > 0.5f ? 0.05f : 1.0f;
        s.ink = {ink, ink, ink, tint.a};
        break;
    }
    case SpriteLook::Mark:
        s.fill = Tint({1.0f, 0.82f, 0.25f, 1}, tint);
        s.border = {s.fill.r * 0.55f, s.fill.g * 0.55f, s.fill.b * 0.55f, tint.a};
        break;
    case SpriteLook::Button: {
        Color base{0.22f, 0.38f, 0.62f, 1};
        switch (ButtonStateOf(sprite, hovered)) {
        case ButtonState::Normal: break;
        case ButtonState::Hover: base = {0.32f, 0.50f, 0.78f, 1}; break;
        case ButtonState::Pressed: base = {0.12f, 0.24f, 0.42f, 1}; break;
        case ButtonState::Disabled: base = {0.30f, 0.31f, 0.33f, 1}; break;
        }
        s.fill = Tint(base, tint);
        s.border = Tint(ButtonStateOf(sprite, hovered) == ButtonState::Disabled ? Color{0.5f, 0.5f, 0.52f, 1}
                                                                                 : Color{0.70f, 0.78f, 0.90f, 1},
                        tint);
        break;
    }
    }
    return s;
}

} // namespace eng::SpriteTheme
