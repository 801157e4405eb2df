/*
 * Initializes the managers in two steps, those needed from the start and those that follow later
 * through InitUpdatedManagers. Each one is fetched through instance() and skipped when that gives
 * null, so a missing manager does not keep the others from starting.
 */
#include "src/app/StartManagers.h"

#include "src/app/AniManager.h"
#include "src/app/AudioManager.h"
#include "src/app/HideManager.h"
#include "src/app/InstanceManager.h"
#include "src/app/SaveManager.h"
#include "src/app/TimeManager.h"
#include "src/app/UIManager.h"
#include "src/battle/BattleManager.h"
#include "src/campaign/GuideManager.h"
#include "src/net/NetWorkManager.h"
#include "src/sdk/SDKManager.h"
#include "src/social/RecordManager.h"

namespace Devozaz {

// The calls run one after another, so the SDK's Init has returned before the network's begins.
// Keep the order unless the managers' Init functions are known not to depend on it.
void InitStartManagers() {
    if (SDKManager* sdk = SDKManager::instance()) sdk->Init();
    if (NetWorkManager* net = NetWorkManager::instance()) net->Init();
    if (AudioManager* audio = AudioManager::instance()) audio->Init();
    if (TimeManager* time = TimeManager::instance()) time->Init();
    if (SaveManager* save = SaveManager::instance()) save->Init();
    if (InstanceManager* pool = InstanceManager::instance()) pool->Init();
}

void InitUpdatedManagers() {
    if (UIManager* ui = UIManager::instance()) ui->Init();
    if (AniManager* ani = AniManager::instance()) ani->Init();
    // The battle, occluder and guide managers run from here on for the city and the battles.
    if (BattleManager* battle = BattleManager::instance()) battle->Init();
    if (HideManager* hide = HideManager::instance()) hide->Init();
    if (RecordManager* record = RecordManager::instance()) record->Init();
    if (GuideManager* guide = GuideManager::instance()) guide->Init();
}

} // namespace Devozaz
