/*
 * Init only reports itself through NotBuilt and ignores its object.
 */
#include "src/main/NpcAI.h"

#include "src/app/NotBuilt.h"

namespace Devozaz {

void NpcAI::Init(eng::GameObject*) { NotBuilt("NpcAI.Init"); }

} // namespace Devozaz
