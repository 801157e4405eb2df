/*
 * Registers what the main city needs by calling one registration function after another, most of
 * them a window class's static RegisterTemplate. The calls pass nothing on to each other and no
 * result is looked at, so RegisterMainRoad itself gives no sign of a registration that did not
 * work. A window that is to be available through this road needs its header above and its call in
 * this list.
 */
#include "src/app/top/MainScenes.h"

#include "src/app/Load.h"
#include "src/app/ModelStandIns.h"
#include "src/arena/BossPanel.h"
#include "src/arena/DailyPanel.h"
#include "src/arena/GameUITopTen.h"
#include "src/arena/GameUIPvpArena.h"
#include "src/arena/GameUITower.h"
#include "src/arena/HolyPanel.h"
#include "src/arena/TopArenaPanel.h"
#include "src/campaign/Boiling.h"
#include "src/campaign/GameUIFarFight.h"
#include "src/campaign/GameUIFindBox.h"
#include "src/campaign/MobaiUI.h"
#include "src/heroes/GameUIHero.h"
#include "src/items/GameUIEquipMake.h"
#include "src/items/GameUIEquipSmall.h"
#include "src/items/GameUIBag.h"
#include "src/items/GameUICompose.h"
#include "src/items/GameUIStoneBox.h"
#include "src/items/MagicBox.h"
#include "src/items/MainAlchemy.h"
#include "src/items/StarStone.h"
#include "src/items/GameUIRunes.h"
#include "src/items/GameUIUpDownEquip.h"
#include "src/items/ItemTipsPanel.h"
#include "src/guild/GameUIGrp_Meet.h"
#include "src/guild/RootMeetMain.h"
#include "src/main/Popups.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/city/MainCity.h"
#include "src/main/city/SetPanel.h"
#include "src/main/hud/GameUIMain.h"
#include "src/main/rewards/MessageJumpPanel.h"
#include "src/world/GameUIHomeland.h"
#include "src/world/GameUILandCity.h"
#include "src/world/GameUIGuildMainIsland.h"
#include "src/world/GameUIShip.h"
#include "src/world/GameUIIsland.h"
#include "src/world/GuildSmallCity.h"
#include "src/world/GameUIIslandInfo.h"
#include "src/world/GameUIIslandFightList.h"
#include "src/world/GameUIIslandRecode.h"
#include "src/world/GameUIMyIsland.h"
#include "src/guild/GuildArenaPanel.h"
#include "src/guild/MeetChaosFight.h"
#include "src/shop/ShopWindows.h"
#include "src/social/GameUIFriend.h"
#include "src/social/GameUIFriendInfo.h"
#include "src/social/GameUIInviteFriend.h"
#include "src/social/MailPanel.h"

namespace Devozaz {

// Runs straight through without a condition or a guard against a second run, so calling it twice
// would repeat each registration.
void RegisterMainRoad() {
    GameUIMessageBox::RegisterTemplate();
    GameUIMain::RegisterTemplate();
    MessageJumpPanel::RegisterTemplate();
    SetPanel::RegisterTemplate();
    // A free function among the class calls, like those for the expedition, popups, shop and ships
    // further down. What it registers is decided in its own body, so look there before adding a
    // single call here for a window of that group.
    RegisterTreasureTemplates();
    Boiling::RegisterTemplate();
    MobaiUI::RegisterTemplate();
    GameUIHero::RegisterTemplate();
    RegisterExpeditionTemplates();
    GameUIPvpArena::RegisterTemplate();
    RegisterPopupTemplates();
    GameUIGrp_Meet::RegisterTemplate();
    RootMeetMain::RegisterTemplate();
    RegisterShopTemplates();
    // This call and the two after it go beyond window templates: they bring in the loading scene,
    // the city scenes and the models used in them.
    RegisterLoadScene();
    RegisterMainCity();
    RegisterModelStandIns();
    GameUIHomeland::RegisterTemplate();
    GameUILandCity::RegisterTemplate();
    GameUIEquipMake::RegisterTemplate();
    GameUIEquipSmall::RegisterTemplate();
    GameUIBag::RegisterTemplate();
    GameUICompose::RegisterTemplate();
    GameUITower::RegisterTemplate();
    DailyPanel::RegisterTemplate();
    GameUIFriend::RegisterTemplate();
    GameUIFriendInfo::RegisterTemplate();
    GameUIInviteFriend::RegisterTemplate();
    MailPanel::RegisterTemplate();
    GameUIStoneBox::RegisterTemplate();
    MagicBox::RegisterTemplate();
    MainAlchemy::RegisterTemplate();
    BossPanel::RegisterTemplate();
    GameUITopTen::RegisterTemplate();
    GameUIIsland::RegisterTemplate();
    GuildSmallCity::RegisterTemplate();
    TopArenaPanel::RegisterTemplate();
    HolyPanel::RegisterTemplate();
    StarStone::RegisterTemplate();
    GameUIRunes::RegisterTemplate();
    GameUIUpDownEquip::RegisterTemplate();
    ItemTipsPanel::RegisterTemplate();
    GameUIIslandInfo::RegisterTemplate();
    GameUIIslandFightList::RegisterTemplate();
    GameUIIslandRecode::RegisterTemplate();
    GameUIMyIsland::RegisterTemplate();
    RegisterShipTemplates();
    GameUIGuildMainIsland::RegisterTemplate();
    GuildArenaPanel::RegisterTemplate();
    MeetChaosFight::RegisterTemplate();
}

} // namespace Devozaz
