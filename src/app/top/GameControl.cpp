/*
 * Runs the client's root object: it sets up the device, starts the version manager and carries the
 * game from scene to scene. A change of state enters through LoadScene(GameState), which notes the
 * target in GameData, fetches a picture, fades and opens the Load scene. That scene later calls
 * the LoadScene overload taking names, and WatchSceneLoad adds the additive scenes and clears the
 * used bundles. The operation held in ao feeds the load bar meanwhile. Init marks the object to
 * survive scene loads, so its routines go on across them.
 */
#include "src/app/GameControl.h"

#include <algorithm>

#include "engine/backend/Headless.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Device.h"
#include "src/app/Debuger.h"
#include "src/app/GameData.h"
#include "src/app/Load.h"
#include "src/app/LoadPanel.h"
#include "src/app/SaveManager.h"
#include "src/app/ScreenFade.h"
#include "src/app/UIManager.h"
#include "src/config/Config.h"
#include "src/sdk/SDKManager.h"
#include "src/update/DownloadManager.h"
#include "src/update/VersionManager.h"

namespace Devozaz {

GameControl::GameControl() : resolutionHeight(RenderHeight) {}

std::vector<ManagerRecord>& GameControl::managerList() {
    // A function's static is built on first use, so the list can be filled whatever the order of
    // start-up. The caller gets the list itself, not a copy.
    static std::vector<ManagerRecord> list;
    return list;
}

void GameControl::Awake() {
    eng::Device::SetSleepTimeout(eng::Device::kNeverSleep);
    ApplyResolution();
    Debuger::EnableLog = Config::Instance().isTest();
    instance_ = eng::Ref<GameControl>(this);
    StartRoutine(StartUp(), "StartUp");
}

eng::Routine GameControl::StartUp() {
    // The frame's delay lets components awakened in the same frame add their handlers before Init
    // starts the version manager.
    co_await eng::NextFrame();
    Init();
    if (SDKManager* sdk = SDKManager::instance()) sdk->AskType();
}

void GameControl::ApplyResolution() {
    resolutionHeight = RenderHeight;
    eng::Resolution device = eng::Device::CurrentResolution();
    // The shorter side counts as the height whichever way the device is held. With a RenderHeight
    // of 720, a 1080 x 2400 screen is taken as 2400 wide and 1080 high, and resolutionWidth
    // becomes 2400 * 720 / 1080 = 1600.
    screenHeight = std::min(device.width, device.height);
    screenWidth = std::max(device.width, device.height);
    if (screenHeight <= 0) return; // no screen reported: nothing to scale
    resolutionWidth = static_cast<int32_t>(static_cast<float>(screenWidth) *
                                           (static_cast<float>(RenderHeight) / static_cast<float>(screenHeight)));
    // Rendering is only ever scaled down; a screen no higher than RenderHeight keeps its own
    // resolution.
    if (RenderHeight < screenHeight) {
        eng::Device::SetResolution(resolutionWidth, RenderHeight, true);
        eng::Resolution r = eng::Device::RenderResolution();
        Debuger::Log("Resolution " + std::to_string(r.width) + " x " + std::to_string(r.height));
    }
}

void GameControl::OnApplicationPause(bool paused) {
    if (!paused) ApplyResolution();
}

void GameControl::OnApplicationQuit() { eng::Analytics::ProcessEnd(); }

void GameControl::Init() {
    eng::Object::DontDestroyOnLoad(gameObject());
    SetQuality();
    // GameData::Init settles VERSION_PACKAGE, so it has to run before the version manager starts.
    GameData::Init();
    if (VersionManager* vm = VersionManager::instance()) vm->Init();
}

void GameControl::SetQuality() {
    GameData::saveQuility = SaveManager::LoadInt("SaveQuality") != 0;
    if (GameData::saveQuility) {
        eng::Device::SetQualityLevel(0);
        eng::Device::SetTargetFrameRate(30);
    } else {
        eng::Device::SetQualityLevel(2);
        eng::Device::SetTargetFrameRate(45);
    }
    // The headless loop paces itself by its own rate.
    eng::Headless::SetTargetFrameRate(eng::Device::TargetFrameRate());
}

void GameControl::SetPlayer() {
    // The stored number has the opposite sense of the flag: 0 shows the other players and their
    // pets, anything else hides them. The flag is set even when the scene has no "Others" object.
    GameData::showPlayer = SaveManager::LoadInt("ShowPlayer") == 0;
    eng::Ref<eng::GameObject> others = eng::GameObject::Find("Others");
    if (!others) return;
    for (const char* child : {"Players", "Pets"})
        if (eng::GameObject* o = others->FindChild(child)) o->SetActive(GameData::showPlayer);
}

void GameControl::LoadScene(GameState state) {
    // Only a move to Main changes gameLastState here; on the way to a battle or the login it keeps
    // its value.
    if (state == GameState::Main) GameData::gameLastState = GameState::Main;
    GameData::gameNextState = state;
    std::string name = "Icon_l" + std::to_string(eng::Random::Range(1, 8));
    Load::nowBack = name;
    // The download may end after this object is gone, so the callback holds a weak handle and then
    // does nothing.
    eng::Ref<GameControl> self(this);
    auto done = [self, name](const std::any& texture) {
        if (GameControl* gc = self.Get()) gc->ChangeBack(name, texture);
    };
    // Without a loader yet the picture stays as it is and loading goes on.
    if (DownloadManager* loader = DownloadManager::existing())
        loader->AddDown(name, done);
    else
        done(std::any());
}

void GameControl::ChangeBack(const std::string& name, const std::any& texture) {
    if (LoadPanel* panel = LoadPanel::instance()) panel->ChangeBack(texture);
    if (DownloadManager* loader = DownloadManager::existing()) loader->Clear(name, false);
    if (UIManager* ui = UIManager::instance()) ui->RefreshUI(GameState::Load);
    FadeScreen();
    StartRoutine(LoadAfterFade(), "LoadAfterFade");
}

eng::Routine GameControl::LoadAfterFade() {
    // The wait equals the half second given to the fade in FadeScreen; change the two together.
    co_await eng::WaitSeconds(0.5f);
    eng::SceneManager::LoadSceneAsync("Load");
}

void GameControl::LoadScene(const std::string& sn, const std::vector<std::string>& asn) {
    nowScene = sn;
    ao = eng::SceneManager::LoadSceneAsync(sn);
    StartRoutine(WatchSceneLoad(asn), "LoadScene");
}

eng::Routine GameControl::WatchSceneLoad(std::vector<std::string> asn) {
    // The names come by value because the routine outlives its caller's arguments. The additive
    // scenes are requested only once the main one is done.
    co_await eng::WaitWhile([this] { return ao && !ao->isDone(); });
    for (const std::string& name : asn)
        if (!name.empty()) eng::SceneManager::LoadSceneAsync(name, eng::LoadMode::Additive);
    if (DownloadManager* loader = DownloadManager::existing(); loader && !nowScene.empty())
        loader->Clear(nowScene, false);
    co_await eng::NextFrame();
    FadeScreen();
    co_await eng::WaitSeconds(0.3f);
    // Until this point GetScenePencent answers from the finished load; afterwards it answers 0.
    // The picture's bundle is cleared last, after the new scene has had time to appear.
    ao.reset();
    if (DownloadManager* loader = DownloadManager::existing(); loader && !Load::nowBack.empty())
        loader->Clear(Load::nowBack, true);
}

// The added 0.2 lifts the value above the real progress: 0.5 reads as 0.7, and a result above 1 is
// possible. LoadPanel::Advance clamps the bar for that reason.
float GameControl::GetScenePencent() const { return ao ? ao->progress() + 0.2f : 0.0f; }

void GameControl::FadeScreen() {
    if (GameControl* root = GameControl::instance())
        ScreenFade::AddFade(root->gameObject(), ScreenFade::FadeType::Out, 0.5f, eng::Color::Black());
}

void GameControl::BackToLogin() {
    // Goes straight to the login map through the overload taking names, so neither the Load scene
    // nor gameNextState is involved.
    eng::Ref<GameControl> self(this);
    auto loginMap = [self] {
        if (GameControl* gc = self.Get()) gc->LoadScene(std::string(GameData::MAP_CREATE), {"Login"});
    };
    // Without a loader there is nothing to wait for: the login map loads at once.
    if (DownloadManager* loader = DownloadManager::existing()) {
        loader->AddDown(std::string(GameData::MAP_CREATE));
        loader->AddFinishEvent(std::function<void()>(loginMap));
    } else {
        loginMap();
    }
}

} // namespace Devozaz
