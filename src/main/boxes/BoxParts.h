#pragma once
// What every box of the host does alike: take its depth above the boxes open, ask the host to
// close after hiding, and the buttons, labels and sprites of its layout.
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"

namespace Devozaz::boxes {

// Puts the panel above every box open (the host's GetPanelMax + 1, render queue depth x 100).
void TakeDepth(eng::ui::Panel* panel);
// The second panel one depth above the first.
void TakeDepthAbove(eng::ui::Panel* panel, const eng::ui::Panel* below);
// The host's ButtonClose, when there is a host.
void HostClose();
// Hides the box's object and asks the host to close.
void Hide(eng::Component& box);

void SetText(const eng::Ref<eng::ui::Label>& label, const std::string& text);
void SetSprite(const eng::Ref<eng::ui::Sprite>& sprite, const std::string& name);

// A box's own object under the host: panel, background of the given size, hidden.
eng::ui::Node BoxRoot(eng::ui::Node parent, const char* name, int w, int h);
// A labelled button at (x, y) that calls onClick.
eng::ui::Node AddButton(eng::ui::Node parent, const char* name, const std::string& text, float x, float y,
                        eng::ui::Callback onClick, int w = 180);
// A label child and its handle.
eng::Ref<eng::ui::Label> AddLabel(eng::ui::Node parent, const char* name, float x, float y, int size, int w = 0, int h = 0);

} // namespace Devozaz::boxes
