/*
 * Sets up the login scene: it makes whichever of the road's windows are missing, switches the game
 * state to Login, has the UI manager refresh for that state and starts the music.
 * RegisterLoginRoad supplies the templates and scene builders this depends on, so it must run
 * before the scene is loaded.
 */
#include "src/login/Login.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/res/Templates.h"
#include "engine/scene/Scenes.h"
#include "src/app/AudioManager.h"
#include "src/app/GameData.h"
#include "src/app/LoadPanel.h"
#include "src/app/UIManager.h"
#include "src/login/GameUILogin.h"
#include "src/login/GameUIRoleList.h"
#include "src/login/GameUIServerList.h"
#include "src/login/NoticePanel.h"
#include "src/login/RoleScene.h"

namespace Devozaz {

const std::vector<std::string>& Login::RoadWindows() {
    static const std::vector<std::string> names{GameUILogin::TemplateName, GameUIServerList::TemplateName,
                                                NoticePanel::TemplateName, RunMessage::TemplateName,
                                                GameUIRoleList::TemplateName, LoadPanel::TemplateName};
    return names;
}

void Login::EnsureWindows() {
    eng::Ref<eng::GameObject> parent = eng::GameObject::Find("UI Root/Camera");
    for (const std::string& name : RoadWindows()) {
        // A window that is already there is left alone, so entering the scene again makes no
        // duplicate. A name without a template is passed over silently.
        if (UIManager::FindWindow(name) || !eng::Templates::Has(name)) continue;
        eng::Ref<eng::GameObject> copy = eng::Templates::Instantiate(name, parent);
        if (!copy) continue;
        copy->SetName(name);
        // Without the UI camera the copy has no parent to keep it, so it is marked to survive
        // scene changes itself.
        if (!parent) eng::Object::DontDestroyOnLoad(copy.Get());
        eng::Log::Info("made the window " + name + " that the start gate did not");
    }
}

void Login::Awake() {
    // Comes before RefreshUI, which opens windows that must exist by then.
    EnsureWindows();
    GameData::gameState = GameState::Login;
    if (UIManager* ui = UIManager::instance()) ui->RefreshUI(GameState::Login);
    if (AudioManager* audio = AudioManager::instance()) audio->PlayMusic(Music);
}

void RegisterLoginRoad() {
    RegisterLoginTemplate();
    RegisterServerListTemplate();
    RegisterNoticeTemplates();
    RegisterRoleListTemplate();

    eng::Scenes::Register(std::string(GameData::MAP_CREATE), [](eng::Scene&) { BuildRoleScene(); });
    eng::Scenes::Register(Login::SceneName, [](eng::Scene&) { eng::GameObject::Create("Login")->AddComponent<Login>(); });
}

} // namespace Devozaz
