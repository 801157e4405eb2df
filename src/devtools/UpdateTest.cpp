/*
 * Builds the developer screen and handles its buttons. RegisterTemplate names the children and
 * attaches the component; Start looks up the same names, fills the input and the label and binds
 * the handlers, so a renamed child has to change in both places. The typed version is passed on
 * through GameData, which the save and enter buttons set.
 */
#include "src/devtools/UpdateTest.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "engine/res/DownloadCache.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "src/app/GameData.h"
#include "src/app/SaveManager.h"
#include "src/devtools/DeveloperSwitch.h"
#include "src/update/VersionManager.h"

namespace Devozaz {

void UpdateTest::RegisterTemplate() {
    eng::ui::RegisterTemplate(std::string(kTemplateName), [](eng::ui::Node& root) {
        root.Panel(0).Widget(1280, 720);
        root.Child("Title").Pos(0, 300).Label("资源更新测试", 28).Size(600, 40);
        root.Child("curVersion").Pos(0, 200).Label("", 24).Size(600, 40);
        root.Child("packageVersion").Pos(0, 100).Sprite("input_bg").Size(400, 50).Input();
        root.Child("saveBtn").Pos(-300, -100).Sprite("btn").Size(160, 60).Button().Child("Label").Label("保存");
        root.Child("clearBtn").Pos(0, -100).Sprite("btn").Size(160, 60).Button().Child("Label").Label("清除");
        root.Child("enterGameBtn").Pos(300, -100).Sprite("btn").Size(160, 60).Button().Child("Label").Label("进入游戏");
        root.Add<UpdateTest>();
    });
}

void UpdateTest::Start() {
    // With the developer tools off the screen hides itself before anything is looked up or bound,
    // so packageVersion and curVersion stay empty.
    if (!DeveloperToolsOn("UpdateTest")) {
        gameObject()->SetActive(false);
        return;
    }
    eng::GameObject& root = *gameObject();
    auto find = [&root](std::string_view path) -> eng::GameObject* {
        return root.FindChild(path);
    };
    eng::GameObject* input = find("packageVersion");
    eng::GameObject* label = find("curVersion");
    if (input)
        packageVersion = eng::Ref<eng::ui::InputField>(input->GetComponent<eng::ui::InputField>());
    if (label)
        curVersion = eng::Ref<eng::ui::Label>(label->GetComponent<eng::ui::Label>());
    // Without one of the two elements no button gets bound. A missing button further down is only
    // logged, and the others still work.
    if (!packageVersion || !curVersion) {
        eng::Log::Error("UpdateTest: the screen lacks packageVersion or curVersion");
        return;
    }
    std::string saved = SaveManager::LoadString(VersionManager::VN);
    // The input falls back to the packaged version while no version has been saved; the label
    // shows just the saved text.
    packageVersion->SetValue(SaveManager::ContainString(VersionManager::VN) ? saved : GameData::VERSION_PACKAGE, false);
    curVersion->SetText(saved);

    auto bind = [&](std::string_view name, void (UpdateTest::*method)()) {
        eng::GameObject* button = find(name);
        auto* b = button ? button->GetComponent<eng::ui::Button>() : nullptr;
        if (b)
            b->onClick.Set(eng::ui::Callback(this, method));
        else
            eng::Log::Error("UpdateTest: no button " + std::string(name));
    };
    bind("saveBtn", &UpdateTest::OnSaveBtn);
    bind("clearBtn", &UpdateTest::OnClearBtn);
    bind("enterGameBtn", &UpdateTest::OnEnterBtn);
}

void UpdateTest::OnSaveBtn() {
    // The reference is empty when Start returned early, and both versions then keep their values.
    if (!packageVersion)
        return;
    GameData::VERSION_PACKAGE = packageVersion->value();
    GameData::version = packageVersion->value();
}

void UpdateTest::OnClearBtn() {
    // The wipe is asked again here: a click may reach the button of a screen that stayed shut.
    if (!DeveloperToolsOn("UpdateTest")) return;
    eng::Settings::Current().DeleteAll();
    if (!eng::res::DownloadCache::Current().ClearCache())
        eng::Log::Error("UpdateTest: the bundle cache could not be emptied completely");
}

void UpdateTest::OnEnterBtn() {
    // Saving first makes the typed version take effect for the scene loaded next, even if saveBtn
    // was not clicked.
    OnSaveBtn();
    eng::SceneManager::LoadScene("Logo");
}

} // namespace Devozaz
