#pragma once
// The layouts of the workshop's wash and rune tabs, built into the frame's right side.
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Fwd.h"

namespace Devozaz {

class GameUIEquipMake;

namespace equipmake {

void BuildWash(eng::ui::Node page, GameUIEquipMake* w);
void BuildRunes(eng::ui::Node page, GameUIEquipMake* w);
// The rune bag's cell.
void RegisterTabTemplates();

// The workshop's parts: an empty outlined label one line of font size high, and a button width
// wide and height high with its caption.
eng::Ref<eng::ui::Label> Text(eng::ui::Node parent, const std::string& name, float x, float y, int size = 20, int width = 220);
eng::ui::Node Button(eng::ui::Node parent, const std::string& name, float x, float y, int width, const std::string& caption,
                     eng::ui::Callback cb, int height = 56);

} // namespace equipmake
} // namespace Devozaz
