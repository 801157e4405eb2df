/*
 * Drives the start of the client up to the login scene. While CreateUI builds the windows a few
 * per frame, the version manager reports through VersionOK, and Update waits until all the start
 * conditions hold. It then goes on exactly once: LoginLoad fetches the login map, and
 * LoadLoginComplete opens it with the Login scene and removes this component. The windows stay,
 * since only the component is destroyed and not the object it sits on.
 */
#include "src/app/Logo.h"

#include "engine/core/Log.h"
#include "engine/res/Templates.h"
#include "engine/ui/Panel.h"
#include "src/app/GameControl.h"
#include "src/app/GameData.h"
#include "src/update/DownloadManager.h"
#include "src/update/VersionManager.h"

namespace Devozaz {

std::vector<std::string> Logo::DefaultWindows() {
    // The windows the states open, the windows the login road opens through their instances
    // (server list, notice, roles) and the shared boxes: every window exists before the login
    // scene, so the registry is complete from then on. The start screen is part of the start scene
    // itself, so it exists before the version manager first opens it.
    return {"LoginPanel",    "ServerListPanel", "NoticePanel",        "RoleListPanel", "MessageJump",
            "LoadPanel",     "MainPanel",       "MainChatPanel",      "MainNamePanel", "MessageRun",
            "BattlePopInfoPanel", "BattlePanel", "BossPanel",         "MessageBox",    "ConnectPanel",
            "PublicDontClickPanel", "SdkMaskPanel", "GuidePanel", "SetPanel", "FightChangePanel",
            "FindBoxPanel", "AutoFindBox", "PeoplePassPanel",
            "PhysicalPanel", "LevelUpPanel", "FunctionPanel", "RewardPanel", "FirstPanel", "AutoFightPanel",
            "ChoosePassPanel", "PassInfoPanel", "QuickFightPanel", "PassFieldPanel",
            "BoilingPanel", "MobaiPanel",
            "QuestPanel", "NpcTalkPanel", "EveryEventPanel",
            "FarFightPanel", "DailyTrialPanel",
            "HeroPanel", "HeroUpPanel", "PvpArenaPanel", "MeetPanel", "MeetMainPanel", "HomelandPanel", "BuildCreatePanel", "BuildInfoPanel", "HeroSelectBuildPanel", "BuildEquipPanel", "LandCityPanel", "PayPanel", "VIPPanel", "MallPanel",
            "EquipMakePanel", "EquipSmallPanel", "PetPanel", "HeroResult", "SuitPanel", "TitlePanel", "FasionPanel",
            "BagPanel", "ItemCheckBoxPanel", "ComposePanel", "TowerPanel", "DailyPanel", "LimitTimeReward",
            "FirstPayPanel", "SomeDayPanel", "SevenPanel", "ActivityPanel", "FriendPanel", "FriendInfoPanel",
            "InviteFriendPanel", "EmailPanel", "StoneBoxPanel", "MagicBoxPanel", "AlchemyPanel", "HeroListPanel",
            "LookHeroPanel", "RecommendTeamPanel", "RebirthPanel", "AssistantHeroPanel", "HeroAwakeningPanel",
            "HeroTrialPanel", "TopTenPanel", "IslandPanel", "GuildSmallCityPanel",
            "TopArenaPanel", "HolyPanel", "StarStonePanel", "RunesPanel", "UpDownEquipPanel", "ItemTipsPanel",
            "IslandInfoPanel", "IslandFightListPanel", "IslandRecodePanel", "MyIslandPanel",
            "ShipHomePanel", "ShipPanel", "ShipInfoPanel", "MyShipPanel", "ShipRecodePanel",
            "GuildMainIslandPanel", "GuildArenaPanel", "MeetChaosFightPanel",
            "StorePanel", "HeroShopPanel", "SteryBuyPanel"};
}

void Logo::Awake() {
    sdkInitOK = false;
    GameData::gameState = GameState::Logo;
    // Windows are hung on this object when no uiCamera is set, so it has to outlive the start
    // scene.
    eng::Object::DontDestroyOnLoad(gameObject());
    if (VersionManager* vm = VersionManager::instance())
        vm->AddEvent(VersionManager::EVENT_VERSIONOK, eng::Handler(this, &Logo::VersionOK), false);
}

void Logo::VersionOK(const eng::Objs&) {
    if (VersionManager* vm = VersionManager::existing())
        vm->RemoveEvent(VersionManager::EVENT_VERSIONOK, eng::Handler(this, &Logo::VersionOK));
    // The version manager's answer is one of the conditions Update waits for. The handler is
    // dropped first, so the event is taken once.
    xmlOK = true;
}

void Logo::CreateUI() {
    const int32_t count = static_cast<int32_t>(AllUI.size());
    // Covers an empty list as well, which counts as finished on the first call.
    if (index >= count) {
        uiOK = true;
        return;
    }
    eng::GameObject* parent = uiCamera ? uiCamera.Get() : gameObject();
    // Spreads the work over several frames. Blank names and names without a template use up a
    // place in the batch too, as index moves on for them.
    for (int32_t n = 0; n < PerFrame && index < count; ++n) {
        const std::string& name = AllUI[static_cast<size_t>(index)];
        // A window whose subsystem has no template yet is said at start, not skipped silently.
        if (!name.empty() && !eng::Templates::Has(name)) eng::Log::Warning("window " + name + " is not built");
        if (!name.empty() && eng::Templates::Has(name)) {
            if (eng::Ref<eng::GameObject> copy = eng::Templates::Instantiate(name, parent->Self())) {
                const eng::ui::Panel* panel = copy->GetComponent<eng::ui::Panel>();
                float depth = panel ? static_cast<float>(panel->depth()) : 0.0f;
                // A panel of greater depth is placed further along negative z, 400 units per step:
                // the load window's depth of 30 gives -12000. A window without a panel stays at 0.
                copy->transform().SetLocalPosition(eng::Vec3{0.0f, 0.0f, -400.0f * depth});
                copy->transform().SetLocalScale(eng::Vec3::One());
                // The copy takes the plain template name, so object paths can begin with the
                // window's name.
                copy->SetName(name);
                // Looks for an earlier window of the same name. A repeat is only logged, with its
                // place in AllUI and the place of the first one in tempN, such as "5-2 BagPanel",
                // and the second copy stays. The two numbers count differently, because tempN
                // holds created windows only.
                for (size_t i = 0; i < tempN.size(); ++i) {
                    if (tempN[i] == name) {
                        eng::Log::Info(std::to_string(index) + "-" + std::to_string(i) + " " + name);
                        break;
                    }
                }
                tempN.push_back(name);
            }
        }
        ++index;
        // Set together with the last window, so Update can go on in the same frame.
        if (index == count) uiOK = true;
    }
}

void Logo::Update() {
    CreateUI();
    if (!xmlOK || !uiOK) return;
    // isAllOK closes the gate after the first pass. The component lives on until the map is there,
    // and without the flag LoginLoad would queue the download again on each frame.
    if (!sdkInitOK || isAllOK || !isCheckUpdate) return;
    if (!manifestLoadOK) return;
    GameData::gameNextState = GameState::Login;
    isAllOK = true;
    LoginLoad();
}

void Logo::LoginLoad() {
    DownloadManager* loader = DownloadManager::instance();
    if (!loader) {
        // Without a loader there is nothing to fetch, so the completion step runs directly.
        LoadLoginComplete({});
        return;
    }
    loader->AddDown(std::string(GameData::MAP_CREATE));
    // Registered after the map is queued, so the end it waits for includes that download.
    loader->AddFinishEvent(eng::Handler(this, &Logo::LoadLoginComplete));
}

void Logo::LoadLoginComplete(const eng::Objs&) {
    if (DownloadManager* loader = DownloadManager::existing())
        loader->RemoveEvent(DownloadManager::EVENT_DOWNLOAD_COMPLETE, eng::Handler(this, &Logo::LoadLoginComplete));
    if (GameControl* root = GameControl::instance())
        root->LoadScene(std::string(GameData::MAP_CREATE), {"Login"});
    // Ends the per-frame checks; it comes last because the steps above still belong to this
    // component.
    eng::Object::Destroy(this);
}

} // namespace Devozaz
