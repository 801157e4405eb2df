#include "src/world/GuildSmallCity.h"

#include "src/app/NotBuilt.h"

namespace Devozaz {

void GuildSmallCity::IfStartFight() {
    NotBuilt("GuildSmallCity.IfStartFight");
    iFighting = false;
}

} // namespace Devozaz
