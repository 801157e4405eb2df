/*
 * Gives the boxes their shared behaviour: how they stack, hide and lay out their parts. Stacking
 * and hiding both go through the box host, which works out the highest open depth and decides
 * whether it can close itself. The text and sprite setters let an unset handle pass.
 */
#include "src/main/boxes/BoxParts.h"

#include "engine/tween/Tween.h"
#include "src/main/boxes/GameUIMessageBox.h"

namespace Devozaz::boxes {

void TakeDepth(eng::ui::Panel* panel) {
    GameUIMessageBox* host = GameUIMessageBox::instance();
    if (!panel || !host) return;
    // With GetPanelMax at 92, the panel gets depth 93 and render queue 9300.
    const int32_t depth = host->GetPanelMax() + 1;
    panel->SetDepth(depth);
    panel->SetStartingRenderQueue(depth * 100);
}

void TakeDepthAbove(eng::ui::Panel* panel, const eng::ui::Panel* below) {
    if (!panel || !below) return;
    panel->SetDepth(below->depth() + 1);
    panel->SetStartingRenderQueue(panel->depth() * 100);
}

void HostClose() {
    if (GameUIMessageBox* host = GameUIMessageBox::instance()) host->ButtonClose();
}

void Hide(eng::Component& box) {
    // A pop-in cut short would stand still while the box is hidden and pile up with the next
    // showing's own.
    eng::Tween::Stop(box.gameObject());
    // The box goes inactive before the host is asked, because the host stays up while it still
    // finds an open box.
    box.gameObject()->SetActive(false);
    HostClose();
}

void SetText(const eng::Ref<eng::ui::Label>& label, const std::string& text) {
    if (label) label->SetText(text);
}

void SetSprite(const eng::Ref<eng::ui::Sprite>& sprite, const std::string& name) {
    if (sprite) sprite->SetSpriteName(name);
}

eng::ui::Node BoxRoot(eng::ui::Node parent, const char* name, int w, int h) {
    eng::ui::Node box = parent.Child(name);
    box.Panel(0);
    box.Child("Back").Sprite("box_back").Size(w, h);
    // Starts hidden, so the box does not count as open until its Show activates it.
    box.Active(false);
    return box;
}

eng::ui::Node AddButton(eng::ui::Node parent, const char* name, const std::string& text, float x, float y,
                        eng::ui::Callback onClick, int w) {
    eng::ui::Node b = parent.Child(name);
    b.Pos(x, y).Sprite("btn").Size(w, 64).Button(std::move(onClick));
    b.Child("Label").Label(text).Outline();
    return b;
}

eng::Ref<eng::ui::Label> AddLabel(eng::ui::Node parent, const char* name, float x, float y, int size, int w, int h) {
    eng::ui::Node n = parent.Child(name);
    n.Pos(x, y).Label("", size);
    // Without both measures the label keeps the size it was made with.
    if (w > 0 && h > 0) n.Size(w, h);
    return eng::Ref<eng::ui::Label>(n.Get<eng::ui::Label>());
}

} // namespace Devozaz::boxes
