/*
 * Resizes a sprite to its atlas entry's size, provided both sides are positive.
 */
#include "engine/ui/Sprite.h"

namespace eng::ui {

void Sprite::MakePixelPerfect() {
    if (!atlas_) return;
    const SpriteData* s = atlas_->GetSprite(spriteName_);
    if (!s || s->width <= 0 || s->height <= 0) return;
    SetSize(s->width, s->height);
}

} // namespace eng::ui
