#include "src/campaign/CampaignStatics.h"

#include "src/campaign/AutoFindBox.h"
#include "src/campaign/GameUIFindBox.h"
#include "src/campaign/GameUIPassField.h"
#include "src/campaign/GameUIPassInfo.h"
#include "src/campaign/GameUIQuestion.h"
#include "src/campaign/GuideManager.h"

namespace Devozaz {

// The windows' `_instance` read null once the world is reset; the chapter page's cell templates
// are registered again whenever the registry lacks them.
void ResetCampaignStatics() {
    AutoFindBox::iAuto = false;
    GameUIFindBox::state = 0;
    GameUIFindBox::item.reset();
    GameUIFindBox::bossID = 0;
    GameUIFindBox::fightRewardData.reset();
    GameUIPassField::data.reset();
    GameUIPassField::state = 0;
    GameUIPassInfo::data.reset();
    GameUIPassInfo::difficult = -1;
    GameUIPassInfo::stage.reset();
    GameUIQuestion::needClear = false;
    GuideManager::isGuide = false;
}

} // namespace Devozaz
