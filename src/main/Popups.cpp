/*
 * Lets each popup class register its own template in one call; what a template holds stays with
 * its class, so a further popup needs only one more line here.
 */
#include "src/main/Popups.h"

#include "src/battle_view/autofight/AutoFightMan.h"
#include "src/main/FunctionPanel.h"
#include "src/main/GameUILevelUp.h"
#include "src/main/city/FirstPanel.h"
#include "src/main/rewards/GameUIReward.h"
#include "src/main/rewards/OtherReward.h"
#include "src/main/stamina/GameUIPhysical.h"

namespace Devozaz {

void RegisterPopupTemplates() {
    GameUIPhysical::RegisterTemplate();
    GameUILevelUp::RegisterTemplate();
    FunctionPanel::RegisterTemplate();
    GameUIReward::RegisterTemplate();
    OtherReward::RegisterTemplate();
    FirstPanel::RegisterTemplate();
    AutoFightMan::RegisterTemplate();
}

} // namespace Devozaz
