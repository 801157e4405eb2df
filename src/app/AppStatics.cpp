/*
 * Puts static state of the app classes back to fixed starting values, so that a new run in the
 * same process does not begin with what the last one left. It is one list of assignments, and a
 * mutable static added to these classes needs its own line here.
 */
#include "src/app/AppStatics.h"

#include "src/app/AudioManager.h"
#include "src/app/Debuger.h"
#include "src/app/GameData.h"
#include "src/app/Load.h"
#include "src/app/Logo.h"
#include "src/app/Movie.h"
#include "src/app/NotBuilt.h"
#include "src/app/ScreenFade.h"
#include "src/app/TimeManager.h"
#include "src/app/UIManager.h"

namespace Devozaz {

// Handles to world objects (UIBase and ManagerBase `_instance`, GameControl::instance_,
// UIManager::questContol) read null once the world is reset, and are left alone.
void ResetAppStatics() {
    // AudioManager::Init falls back on this value when no setting is stored, so a false left over
    // from an earlier run would mute a fresh store.
    AudioManager::AudioOpen = true;
    Debuger::EnableLog = false;
    GameData::VERSION_PACKAGE = GameData::version = DEVOZAZ_VERSION_PACKAGE;
    GameData::cacheVersion = 0;
    GameData::platformType = 0;
    GameData::gameState = GameData::gameNextState = GameData::gameLastState = static_cast<GameState>(0);
    GameData::saveQuility = false;
    GameData::showPlayer = true;
    GameData::isCheck = false;
    Load::nowBack.clear();
    Logo::sdkInitOK = Logo::manifestLoadOK = Logo::isCheckUpdate = false;
    ScreenBehaviour::runInBackground = false;
    ScreenBehaviour::orientation = ScreenBehaviour::Orientation::Portrait;
    ScreenBehaviour::autorotateToPortrait = ScreenBehaviour::autorotateToPortraitUpsideDown = true;
    ScreenBehaviour::autorotateToLandscapeLeft = ScreenBehaviour::autorotateToLandscapeRight = true;
    ResetNotBuilt();
    ScreenFade::fadeType = ScreenFade::FadeType::In;
    ScreenFade::fadeTime1 = ScreenFade::fadeTime2 = ScreenFade::fadeTime3 = 0.0f;
    // Drops this handle's hold on the object from the earlier run.
    ScreenFade::Black.reset();
    ScreenFade::fadeColor = eng::Color::Black();
    TimeManager::gapTimeWithServer = TimeManager::gapTimeWithServerNowJump = 0;
    UIManager::allUI().clear();
    UIManager::allBlack().clear();
}

} // namespace Devozaz
