#include "src/update/VersionManager.h"

#include <string>

#include "engine/platform/Analytics.h"
#include "engine/platform/Paths.h"
#include "src/app/AudioManager.h"
#include "src/app/Debuger.h"
#include "src/app/InstanceManager.h"
#include "src/app/GameData.h"
#include "src/app/SaveManager.h"
#include "src/app/TimeManager.h"
#include "src/net/NetWorkManager.h"
#include "src/sdk/SDKManager.h"

namespace Devozaz {

void VersionManager::Init() {
    Debuger::Log("temporaryCachePath " + eng::Paths::TempDir().string());
    // The start-up order; the bundle loader joins it when it exists.
    if (SDKManager* sdk = SDKManager::instance()) sdk->Init();
    if (NetWorkManager* net = NetWorkManager::instance()) net->Init();
    if (AudioManager* audio = AudioManager::instance()) audio->Init();
    if (TimeManager* time = TimeManager::instance()) time->Init();
    if (SaveManager* save = SaveManager::instance()) save->Init();
    if (InstanceManager* pool = InstanceManager::instance()) pool->Init();
    if (SDKManager* sdk = SDKManager::instance())
        sdk->SetType(std::to_string(GameData::platformType) + "_Android");
    eng::Analytics::CustomEvent("startGame");
}

} // namespace Devozaz
