#pragma once
// Texture widget: draws a whole texture (a loading background, a portrait) in its rectangle.
#include <memory>

#include "engine/render/Texture2D.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

class Texture : public Widget {
public:
    const std::shared_ptr<Texture2D>& mainTexture() const { return texture_; }
    void SetMainTexture(std::shared_ptr<Texture2D> t) { texture_ = std::move(t); }
    bool grey() const { return grey_; }
    void SetGrey(bool on) { grey_ = on; }

    const char* kind() const override { return "Texture"; }
    std::string describe() const override { return texture_ ? texture_->name() : std::string(); }
    void MakePixelPerfect() override {
        if (texture_) SetSize(texture_->width(), texture_->height());
    }

private:
    std::shared_ptr<Texture2D> texture_;
    bool grey_ = false;
};

} // namespace eng::ui
