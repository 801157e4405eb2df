#include "src/battle_view/BattleViewStatics.h"

#include "src/battle_view/GameUIFightChange.h"
#include "src/battle_view/GameUIPopInfo.h"
#include "src/battle_view/PauseManager.h"
#include "src/battle_view/autofight/AutoFightMan.h"
#include "src/battle_view/overlay/One_PopInfo_LifeNum.h"
#include "src/battle_view/skillview/SkillView.h"

namespace Devozaz {

// GameUIFightChange::_instance, GameUIPopInfo::BigEffect and the camera manager in use are
// handles that read null once the world is reset.
void ResetBattleViewStatics() {
    PauseManager::isPause = false;
    PauseManager::isSlow = false;
    PauseManager::allAni.clear();
    PauseManager::allPar.clear();
    GameUIFightChange::type = 0;
    GameUIFightChange::camera3d = nullptr;
    GameUIFightChange::lineUpsDone.clear();
    GameUIPopInfo::allHurt = 0;
    AutoFightMan::isAutoFight = false;
    AutoFightMan::currentPassData.reset();
    AutoFightMan::chapterData.reset();
    AutoFightMan::JumpTime = 0.8f;
    One_PopInfo_LifeNum::missingFonts.clear();
    SkillView::loadMap = false;
}

} // namespace Devozaz
