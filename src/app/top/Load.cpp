/*
 * Does the work between two game states, inside a scene of its own. Start drops what the last
 * state held, then picks a branch by GameData::gameNextState, which must be set before the scene
 * opens. The branch queues its downloads and Finish ties the matching completion method to their
 * end. That method takes itself off the event and starts LoadScene, which waits for the player
 * data and hands the scene names to GameControl. The rest of the change runs there, on an object
 * that outlives this one.
 */
#include "src/app/Load.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/res/Bundle.h"
#include "engine/scene/Scenes.h"
#include "engine/util/Text.h"
#include "src/app/AudioManager.h"
#include "src/app/GameControl.h"
#include "src/app/GameData.h"
#include "src/app/LoadPanel.h"
#include "src/app/UIManager.h"
#include "src/battle/BattleData.h"
#include "src/battle/BattleManager.h"
#include "src/config/XmlManager.h"
#include "src/data/PlayerData.h"
#include "src/net/NetData.h"
#include "src/update/DownloadManager.h"

namespace Devozaz {

void Load::Start() {
    if (AudioManager* audio = AudioManager::instance()) audio->Clear();
    // Old bundles are cleared before the switch below queues new ones; the other way round the
    // clear would hit the new downloads too.
    if (DownloadManager* loader = DownloadManager::instance()) loader->Clear(nullptr, true);
    BattleManager::ClearMod();
    LoadPanel* panel = LoadPanel::instance();
    if (panel) panel->gameObject()->SetActive(false);
    switch (GameData::gameNextState) {
    case GameState::Main: MainLoad(); break;
    case GameState::Battle: BattleLoad(); break;
    case GameState::Login: BackLogin(); break;
    default: break;
    }
    StartRoutine(ReleaseUnused(), "ReleaseUnused");
    // Without a loader the completion method has already run inside the switch. The state is still
    // set in time, because LoadScene first waits HandOverWait seconds.
    GameData::gameState = GameState::Load;
    if (panel) panel->gameObject()->SetActive(true);
    if (UIManager* ui = UIManager::instance()) ui->RefreshUI(GameState::Load);
    // Starts the bar from zero, after the panel is active again and the downloads are queued.
    if (LoadPanel* p = LoadPanel::instance()) p->BeginProcess();
}

// Names the bundles the main city needs: the map first, then the prefab of the player's hero, then
// the models of the NPCs. Missing player data or an empty prefab just leaves that name out.
// Repeated models stay in the list as they come.
std::vector<std::string> Load::MainBundles() {
    std::vector<std::string> out{std::string(GameData::MAP_MAINCITY)};
    if (PlayerData* player = NetData::playerData.get()) {
        std::optional<std::string_view> prefab = XmlManager::GetValue(XmlType::heroBaseTemplate, player->rid(), "prefab", true);
        if (prefab && !prefab->empty()) out.emplace_back(*prefab);
    }
    std::optional<std::string_view> npcs = XmlManager::GetValue(XmlType::constantTemplate, 38, "value", true);
    if (!npcs || npcs->empty()) return out;
    // Entries are parted by '|' and their fields by '@', with the NPC id in front. A value such as
    // "12@a|x@b|30@c" would give the ids 12 and 30; the middle entry is skipped because its first
    // field is no number.
    for (const std::string& entry : eng::Split(*npcs, '|', true)) {
        std::vector<std::string> fields = eng::Split(entry, '@');
        std::optional<int32_t> id = fields.empty() ? std::nullopt : eng::ParseInt(eng::Trim(fields[0]));
        if (!id) continue;
        std::optional<std::string_view> model = XmlManager::GetValue(XmlType::NPCTemplate, *id, "prefab", false);
        if (model && !model->empty()) out.emplace_back(*model);
    }
    return out;
}

void Load::MainLoad() {
    if (AudioManager* audio = AudioManager::instance()) audio->PlayMusic(MusicMain);
    DownloadManager* loader = DownloadManager::instance();
    if (loader)
        for (const std::string& name : MainBundles()) loader->AddDown(name);
    Finish(&Load::MainLoadComplete);
}

void Load::BattleLoad() {
    BattleManager::PrepareData();
    Finish(&Load::BattleLoadComplete);
}

void Load::BackLogin() {
    // With the player data dropped, the loop in LoadScene has no player to wait for and can end at
    // once.
    NetData::playerData.reset();
    if (DownloadManager* loader = DownloadManager::instance()) loader->AddDown(std::string(GameData::MAP_CREATE));
    Finish(&Load::BackLoginComplete);
}

// Calls the handler when the downloads end, or directly when there is no loader, so a branch
// completes the same way in both cases.
void Load::Finish(void (Load::*handler)(const eng::Objs&)) {
    if (DownloadManager* loader = DownloadManager::instance())
        loader->AddFinishEvent(eng::Handler(this, handler));
    else
        (this->*handler)({});
}

void Load::MainLoadComplete(const eng::Objs&) {
    // The handler is removed on its first call, so a later round of downloads does not start this
    // scene again. The object and method given here must be the pair that Finish registered.
    if (DownloadManager* loader = DownloadManager::existing())
        loader->RemoveEvent(DownloadManager::EVENT_DOWNLOAD_COMPLETE, eng::Handler(this, &Load::MainLoadComplete));
    StartRoutine(LoadScene(std::string(GameData::MAP_MAINCITY), {MainAdditive}), "LoadScene");
}

void Load::BattleLoadComplete(const eng::Objs&) {
    if (DownloadManager* loader = DownloadManager::existing())
        loader->RemoveEvent(DownloadManager::EVENT_DOWNLOAD_COMPLETE, eng::Handler(this, &Load::BattleLoadComplete));
    const BattleData* battle = BattleManager::battleData.get();
    const std::string level = battle ? battle->levelName : std::string();
    const std::string level2 = battle ? battle->levelName2 : std::string();
    if (level.empty()) {
        eng::Log::Error("the battle names no level scene to load");
        return;
    }
    // The second level may be empty; GameControl::WatchSceneLoad passes over empty names.
    StartRoutine(LoadScene(level, {BattleAdditive, level2}), "LoadScene");
}

void Load::BackLoginComplete(const eng::Objs&) {
    if (DownloadManager* loader = DownloadManager::existing())
        loader->RemoveEvent(DownloadManager::EVENT_DOWNLOAD_COMPLETE, eng::Handler(this, &Load::BackLoginComplete));
    StartRoutine(LoadScene(std::string(GameData::MAP_CREATE), {LoginAdditive}), "LoadScene");
}

eng::Routine Load::ReleaseUnused() {
    // The sound sources just dropped go at the end of this frame, taking their clips with them;
    // after that nothing refers to what the bundles released without their objects (the scene
    // and pictures before, finished clips) still keep.
    co_await eng::NextFrame();
    const size_t freed = eng::res::Bundle::UnloadUnusedAssets();
    if (freed > 0) eng::Log::Info("released " + std::to_string(freed) + " unused assets");
}

// Both parameters are taken by value, since the routine still needs them after the calling method
// has returned.
eng::Routine Load::LoadScene(std::string s1, std::vector<std::string> s2) {
    co_await eng::WaitSeconds(HandOverWait);
    for (;;) {
        // The player data is read anew each frame, so a reset or a replacement during the wait is
        // noticed. No player counts as ready; a player holds the change back until isInit is set.
        std::shared_ptr<PlayerData> player = NetData::playerData;
        if (!player || player->isInit) break;
        co_await eng::NextFrame();
    }
    if (GameControl* gc = GameControl::instance()) gc->LoadScene(s1, s2);
}

void RegisterLoadScene() {
    RegisterLoadPanelTemplate();
    // The scene consists of one object carrying Load, whose Start sets everything going.
    eng::Scenes::Register(Load::SceneName, [](eng::Scene&) { eng::GameObject::Create("Load")->AddComponent<Load>(); });
}

} // namespace Devozaz
