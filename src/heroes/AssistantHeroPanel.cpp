#include "src/heroes/AssistantHeroPanel.h"

#include "src/app/NotBuilt.h"

namespace Devozaz {

void AssistantHeroPanel::ButtonOpen() {
    NotBuilt("AssistantHeroPanel.ButtonOpen");
}

} // namespace Devozaz
