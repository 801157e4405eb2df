#include "engine/render/Overlay.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace eng {
namespace {
std::vector<Ref<Component>>& Drawers() {
    static std::vector<Ref<Component>> d;
    return d;
}
} // namespace

void OverlayPass::DrawTexture(Rect r, std::shared_ptr<Texture2D> texture) {
    OverlayCommand c;
    c.kind = OverlayCommand::Kind::Texture;
    c.rect = r;
    c.color = color_;
    c.texture = std::move(texture);
    c.source = current_;
    commands_.push_back(std::move(c));
}

void OverlayPass::Label(Rect r, std::string text) {
    OverlayCommand c;
    c.kind = OverlayCommand::Kind::Label;
    c.rect = r;
    c.color = color_;
    c.text = std::move(text);
    c.source = current_;
    commands_.push_back(std::move(c));
}

Rect OverlayPass::Window(Rect r, std::string content) {
    OverlayCommand c;
    c.kind = OverlayCommand::Kind::Window;
    c.rect = r;
    c.color = color_;
    c.text = std::move(content);
    c.source = current_;
    commands_.push_back(std::move(c));
    return r;
}

OverlayPass OverlayPass::Run() {
    OverlayPass pass;
    auto& d = Drawers();
    std::erase_if(d, [](const Ref<Component>& c) { return !c; });
    auto copy = d;
    for (const auto& c : copy) {
        auto* drawer = dynamic_cast<OverlayDrawer*>(c.Get());
        if (!drawer || !drawer->isActiveAndEnabled()) continue;
        pass.current_ = drawer;
        drawer->OnOverlay(pass);
    }
    pass.current_ = nullptr;
    return pass;
}

void OverlayDrawer::OnEnable() { Drawers().push_back(Ref<Component>(this)); }

void OverlayDrawer::OnDisable() {
    std::erase_if(Drawers(), [this](const Ref<Component>& c) { return !c || c.Get() == this; });
}

} // namespace eng
