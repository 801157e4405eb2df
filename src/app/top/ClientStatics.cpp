/*
 * Puts the client's global state back to its starting values by calling one reset per folder,
 * strictly in sequence. The calls hand nothing to each other and report nothing back, so the order
 * of the lines is the whole contract.
 */
#include "src/app/top/ClientStatics.h"

#include "src/app/AppStatics.h"
#include "src/app/top/TopStatics.h"
#include "src/arena/ArenaStatics.h"
#include "src/battle/BattleStatics.h"
#include "src/battle_view/BattleViewStatics.h"
#include "src/campaign/CampaignStatics.h"
#include "src/config/ConfigStatics.h"
#include "src/data/DataStatics.h"
#include "src/devtools/DevtoolsStatics.h"
#include "src/guild/GuildStatics.h"
#include "src/heroes/HeroesStatics.h"
#include "src/items/ItemsStatics.h"
#include "src/login/LoginStatics.h"
#include "src/main/MainStatics.h"
#include "src/net/NetStatics.h"
#include "src/sdk/SdkStatics.h"
#include "src/shop/ShopStatics.h"
#include "src/social/SocialStatics.h"
#include "src/update/UpdateStatics.h"
#include "src/world/WorldStatics.h"

namespace Devozaz {

// Layer by layer, from the base up: a folder's reset may use what the folders below hold.
void ResetClientStatics() {
    ResetAppStatics();
    ResetConfigStatics();
    ResetDataStatics();
    ResetNetStatics();
    ResetUpdateStatics();
    ResetSdkStatics();
    ResetBattleStatics();
    ResetLoginStatics();
    ResetBattleViewStatics();
    ResetMainStatics();
    ResetCampaignStatics();
    ResetHeroesStatics();
    ResetItemsStatics();
    ResetArenaStatics();
    ResetGuildStatics();
    ResetWorldStatics();
    ResetShopStatics();
    ResetSocialStatics();
    ResetDevtoolsStatics();
    // The top goes last because it sits above the other layers. The reset of a new folder belongs
    // after those of the folders it builds on and before this line.
    ResetTopStatics();
}

} // namespace Devozaz
