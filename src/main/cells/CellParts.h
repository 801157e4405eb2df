#pragma once
// What the cells of the kit share: the children an empty cell builds for itself (sprites of the
// main UI atlas, labels with the shared font's settings), the star tiers, and small setters that
// skip a part the cell's template left out.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/res/Atlas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace Devozaz::cells {

// A star number n as a row of up to six sprites: the sprite of its tier and how many show.
struct StarTier {
    const char* sprite;
    int32_t shown;
};
StarTier StarTierOf(int32_t n);

// A sprite child of the main UI atlas; size 0 x 0 takes the sprite's own size, or a square of side
// standIn while the atlas does not give it (a mark must not take a widget's default size, which
// would cover the cell it marks).
eng::ui::Sprite* BuildSprite(eng::GameObject& parent, const std::string& name, const std::string& sprite,
                             const std::shared_ptr<eng::ui::Atlas>& atlas, int depth, int w, int h, int standIn = 24);
// An empty label child, font size 24, outlined, resizing to its text.
eng::ui::Label* BuildLabel(eng::GameObject& parent, const std::string& name, int depth, float x, float y,
                           eng::ui::Pivot pivot = eng::ui::Pivot::Center,
                           eng::ui::LabelEffect effect = eng::ui::LabelEffect::Outline);
// The first sprite of the atlas, "" without one.
std::string FirstSprite(const std::shared_ptr<eng::ui::Atlas>& atlas);

// Setters of optional parts: nothing when the part is missing.
void SetText(const eng::Ref<eng::ui::Label>& label, const std::string& text);
void SetSprite(const eng::Ref<eng::ui::Sprite>& sprite, const std::string& name);
template <class W>
void SetShown(const eng::Ref<W>& part, bool on) {
    if (W* w = part.Get()) w->gameObject()->SetActive(on);
}
inline void SetShown(const eng::Ref<eng::GameObject>& part, bool on) {
    if (eng::GameObject* o = part.Get()) o->SetActive(on);
}

// "x" and the short count, for counts above one.
std::string CountText(int64_t n);

} // namespace Devozaz::cells
