#pragma once
// Sprite: one picture of an atlas, drawn simple, sliced, tiled or filled (a fill amount from 0
// to 1 in a direction, used by bars and cool-downs); grey draws it desaturated.
#include <memory>
#include <string>

#include "engine/res/Atlas.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

enum class SpriteType { Simple, Sliced, Tiled, Filled };
enum class FillDirection { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Sprite : public Widget {
public:
    const std::shared_ptr<Atlas>& atlas() const { return atlas_; }
    void SetAtlas(std::shared_ptr<Atlas> a) { atlas_ = std::move(a); }
    const std::string& spriteName() const { return spriteName_; }
    void SetSpriteName(std::string n) { spriteName_ = std::move(n); }
    // The atlas has a sprite of this name.
    bool hasSprite() const { return atlas_ && atlas_->GetSprite(spriteName_) != nullptr; }

    SpriteType type() const { return type_; }
    void SetType(SpriteType t) { type_ = t; }
    FillDirection fillDirection() const { return fillDirection_; }
    void SetFillDirection(FillDirection d) { fillDirection_ = d; }
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float f) { fillAmount_ = Mathf::Clamp01(f); }
    bool invert() const { return invert_; }
    void SetInvert(bool on) { invert_ = on; }
    bool grey() const { return grey_; }
    void SetGrey(bool on) { grey_ = on; }
    bool flipHorizontal() const { return flipH_; }
    void SetFlipHorizontal(bool on) { flipH_ = on; }

    const char* kind() const override { return "Sprite"; }
    std::string describe() const override { return spriteName_; }
    // Takes the sprite's source size from the atlas; nothing when the atlas lacks it.
    void MakePixelPerfect() override;

private:
    std::shared_ptr<Atlas> atlas_;
    std::string spriteName_;
    SpriteType type_ = SpriteType::Simple;
    FillDirection fillDirection_ = FillDirection::Horizontal;
    float fillAmount_ = 1.0f;
    bool invert_ = false;
    bool grey_ = false;
    bool flipH_ = false;
};

} // namespace eng::ui
