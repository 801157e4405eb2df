#include "src/app/top/MainScenes.h"

#include "src/app/Load.h"
#include "src/app/ModelStandIns.h"
#include "src/campaign/Boiling.h"
#include "src/campaign/GameUIFarFight.h"
#include "src/campaign/GameUIFindBox.h"
#include "src/campaign/MobaiUI.h"
#include "src/main/Popups.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/city/MainCity.h"
#include "src/main/city/SetPanel.h"
#include "src/main/hud/GameUIMain.h"
#include "src/main/rewards/MessageJumpPanel.h"
#include "src/shop/ShopWindows.h"

namespace Devozaz {

void RegisterMainRoad() {
    GameUIMessageBox::RegisterTemplate();
    GameUIMain::RegisterTemplate();
    MessageJumpPanel::RegisterTemplate();
    SetPanel::RegisterTemplate();
    RegisterTreasureTemplates();
    Boiling::RegisterTemplate();
    MobaiUI::RegisterTemplate();
    RegisterExpeditionTemplates();
    RegisterPopupTemplates();
    RegisterShopTemplates();
    RegisterLoadScene();
    RegisterMainCity();
    RegisterModelStandIns();
}

} // namespace Devozaz
