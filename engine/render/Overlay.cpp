/*
 * Gathers what the enabled overlay drawers want shown into one flat list of commands. Enabling and
 * disabling keep a shared list of drawers; Run calls them in turn, and Add stamps each command
 * with the colour and drawer current at that moment.
 */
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

void OverlayPass::Add(OverlayCommand::Kind kind, Rect r, std::shared_ptr<Texture2D> texture, std::string text) {
    OverlayCommand c;
    c.kind = kind;
    c.rect = r;
    c.color = color_;
    c.texture = std::move(texture);
    c.text = std::move(text);
    c.source = current_;
    commands_.push_back(std::move(c));
}

void OverlayPass::DrawTexture(Rect r, std::shared_ptr<Texture2D> texture) {
    Add(OverlayCommand::Kind::Texture, r, std::move(texture), {});
}

void OverlayPass::Label(Rect r, std::string text) { Add(OverlayCommand::Kind::Label, r, nullptr, std::move(text)); }

Rect OverlayPass::Window(Rect r, std::string content) {
    Add(OverlayCommand::Kind::Window, r, nullptr, std::move(content));
    return r;
}

OverlayPass OverlayPass::Run() {
    OverlayPass pass;
    auto& d = Drawers();
    std::erase_if(d, [](const Ref<Component>& c) { return !c; });
    // Walks a copy because OnOverlay may enable or disable drawers, which changes the list and
    // would break the iteration. A drawer enabled meanwhile waits for the next pass; one disabled
    // is skipped by the check below.
    auto copy = d;
    for (const auto& c : copy) {
        auto* drawer = dynamic_cast<OverlayDrawer*>(c.Get());
        if (!drawer || !drawer->isActiveAndEnabled()) continue;
        // Set before the call so that Add can name the source. The colour carries on from the
        // drawer before.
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
