#include "src/guild/GuildArenaPanel.h"

#include "src/app/NotBuilt.h"

namespace Devozaz {

void GuildArenaPanel::ButtonOpen() { NotBuilt("GuildArenaPanel.ButtonOpen"); }

} // namespace Devozaz
