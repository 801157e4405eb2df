#include "src/app/top/BattleScenes.h"

#include "src/battle/Battle.h"
#include "src/battle_view/GameUIBattleResult.h"
#include "src/battle_view/GameUIBattleTalk.h"
#include "src/battle_view/GameUIFightChange.h"

#include "engine/core/GameObject.h"
#include "engine/res/Templates.h"
#include "engine/scene/Scenes.h"

namespace Devozaz {
namespace {

// The battle's windows live with the other windows under the interface root, made once.
void EnsureBattleWindows() {
    if (GameUIBattleTalk::instance())
        return;
    eng::Ref<eng::GameObject> parent = eng::GameObject::Find("UI Root/Camera");
    eng::Ref<eng::GameObject> talk = eng::Templates::Instantiate(GameUIBattleTalk::TemplateName, parent);
    if (!talk)
        return;
    talk->SetName(GameUIBattleTalk::TemplateName);
    if (!parent)
        eng::Object::DontDestroyOnLoad(talk.Get());
}

} // namespace

void RegisterBattleRoad() {
    RegisterBattleTalkTemplate();
    RegisterFightChangeTemplate();
    eng::Scenes::Register(Battle::SceneName, [](eng::Scene&) {
        EnsureBattleWindows();
        Battle::BuildScene();
        if (eng::Ref<eng::GameObject> battle = eng::GameObject::Find(Battle::SceneName))
            GameUIBattleResult::Ensure(*battle);
    });
}

} // namespace Devozaz
