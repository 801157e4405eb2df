#include "src/app/top/BattleScenes.h"

#include "src/battle/Battle.h"
#include "src/battle_view/GameUIBattleResult.h"
#include "src/battle_view/CameraManager.h"
#include "src/battle_view/GameUIBattle.h"
#include "src/battle_view/GameUIBattleTalk.h"
#include "src/battle_view/GameUICombo.h"
#include "src/battle_view/GameUIPause.h"
#include "src/battle_view/GameUIPopInfo.h"
#include "src/battle_view/GameUIFightChange.h"
#include "src/battle_view/skillview/SkillView.h"
#include "src/campaign/GameUIChoosePass.h"

#include "engine/core/GameObject.h"
#include "engine/input/Gestures.h"
#include "engine/res/Templates.h"
#include "engine/scene/Scenes.h"

namespace Devozaz {
namespace {

// One of the battle's windows under the interface root, made once.
void EnsureWindow(bool made, const char* name) {
    if (made)
        return;
    eng::Ref<eng::GameObject> parent = eng::GameObject::Find("UI Root/Camera");
    eng::Ref<eng::GameObject> window = eng::Templates::Instantiate(name, parent);
    if (!window)
        return;
    window->SetName(name);
    if (!parent)
        eng::Object::DontDestroyOnLoad(window.Get());
}

// The battle's windows live with the other windows under the interface root, made once (the
// battle screen is also one of the windows made at start, when its template is registered then).
void EnsureBattleWindows() {
    EnsureWindow(GameUIPopInfo::instance() != nullptr, GameUIPopInfo::TemplateName);
    EnsureWindow(GameUIBattle::instance() != nullptr, GameUIBattle::TemplateName);
    EnsureWindow(GameUIBattleTalk::instance() != nullptr, GameUIBattleTalk::TemplateName);
    EnsureWindow(GameUIPause::instance() != nullptr, GameUIPause::TemplateName);
    EnsureWindow(GameUICombo::instance() != nullptr, GameUICombo::TemplateName);
}

} // namespace

void RegisterBattleRoad() {
    RegisterBattleTalkTemplate();
    RegisterFightChangeTemplate();
    RegisterCampaignTemplates();
    RegisterBattleHudTemplates();
    RegisterSkillViewScene();
    eng::Scenes::Register(Battle::SceneName, [](eng::Scene&) {
        EnsureBattleWindows();
        Battle::BuildScene();
        if (eng::Ref<eng::GameObject> battle = eng::GameObject::Find(Battle::SceneName)) {
            GameUIBattleResult::Ensure(*battle);
            battle->AddComponent<CameraManager>(); // goes with the scene, and its paths with it
            // Finger motion over the battle reaches the rig, which sweeps the camera with it.
            battle->AddComponent<eng::GestureRecognizer>();
        }
    });
}

} // namespace Devozaz
