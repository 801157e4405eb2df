/*
 * Puts a VersionView on screen: each control's action calls the view and then Refresh, which
 * copies the view's texts and save offer to the widgets. BuildScene creates the named objects and
 * adds the component; Start finds the same objects again by those names, so a name changed in one
 * place must change in the other. Awake asks the developer switch once and keeps the answer in
 * enabled_, which Start obeys before it binds anything. The view holds the state; the widgets only
 * mirror it, apart from the search path, which the user edits.
 */
#include "src/devtools/VersionViewScreen.h"

#include <string_view>

#include "engine/core/Log.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "src/app/GameControl.h"
#include "src/app/GameState.h"
#include "src/app/UIManager.h"
#include "src/config/Config.h"
#include "src/devtools/DeveloperSwitch.h"

namespace Devozaz {

namespace {

// No member of GameState: the registry closes every open window for it.
constexpr GameState kNoGameState = static_cast<GameState>(0);

// The name is what Start's bind looks up; the text is only the caption and may change freely.
void AddButton(eng::ui::Node& root, std::string name, float x, float y, std::string text) {
    root.Child(std::move(name)).Pos(x, y).Sprite("btn").Size(130, 44).Button().Child("Label").Label(std::move(text), 20);
}

} // namespace

// Copies the static defaults, so changing them later affects only screens made afterwards.
VersionViewScreen::VersionViewScreen() {
    view.SearchPath = defaultSearchPath;
    view.CRCPath = defaultCRCPath;
}

void VersionViewScreen::BuildScene() {
    eng::Ref<eng::GameObject> rootObject = eng::GameObject::Create(SceneName);
    eng::ui::Node root(rootObject.Get());
    root.Panel(0).Widget(1280, 720);
    root.Child("Info").Pos(0, 300).Label("", 20).Size(1240, 60);
    eng::ui::Node search = root.Child("SearchPath");
    search.Pos(-330, 230).Sprite("input_bg").Size(580, 44);
    search.Child("Label").Label("", 18).Size(560, 40);
    search.Input("SearchPath");
    float x = 60;
    // The buttons land at x 60, 200 and 340. PlatformName supplies both object name and caption,
    // and must match the literal names that Start binds.
    for (auto platform : {DownloadData::PlatformType::Android, DownloadData::PlatformType::IOS,
                          DownloadData::PlatformType::PC}) {
        std::string name(DownloadData::PlatformName(platform));
        AddButton(root, name, x, 230, name);
        x += 140;
    }
    AddButton(root, "Scan", 480, 230, "扫描");
    AddButton(root, "Back", 560, 300, "返回");
    // Starts hidden. The button sits inside, so switching "Add" shows or hides it, and its path
    // for bind is "Add/Save".
    root.Child("Add").Active(false).Pos(480, 170).Widget(130, 44).With([](eng::ui::Node& add) {
        add.Child("Save").Sprite("btn").Size(130, 44).Button().Child("Label").Label("保存", 20);
    });
    root.Child("nowText").Pos(-320, -80).Label("", 16).Size(600, 560);
    root.Child("newText").Pos(320, -80).Label("", 16).Size(600, 560);
    // Added after the children, since Start needs to find them.
    root.Add<VersionViewScreen>();
}

bool RegisterVersionViewScene() {
    // Asked at every start: a build or package without the tools says nothing here.
    if (!DeveloperToolsAllowed(DeveloperToolsBuilt(), &Config::Instance())) {
        // The answer can differ from the one at an earlier call, so a scene registered then is
        // taken out again.
        eng::Scenes::Unregister(VersionViewScreen::SceneName);
        return false;
    }
    eng::Scenes::Register(VersionViewScreen::SceneName, [](eng::Scene&) { VersionViewScreen::BuildScene(); });
    return true;
}

void VersionViewScreen::Awake() {
    enabled_ = DeveloperToolsOn("VersionView");
    if (!enabled_)
        return;
    // The tool takes the whole screen: whatever window was open goes.
    if (UIManager* registry = UIManager::existing())
        registry->RefreshUI(kNoGameState);
}

void VersionViewScreen::Start() {
    // Without the tools the whole screen is switched off and no control gets an action.
    if (!enabled_) {
        gameObject()->SetActive(false);
        return;
    }
    eng::GameObject& root = *gameObject();
    Info = eng::ComponentAt<eng::ui::Label>(&root, "Info");
    nowText = eng::ComponentAt<eng::ui::Label>(&root, "nowText");
    newText = eng::ComponentAt<eng::ui::Label>(&root, "newText");
    SearchPath = eng::ComponentAt<eng::ui::InputField>(&root, "SearchPath");
    if (eng::GameObject* add = root.FindChild("Add"))
        Add = add->Self();
    // All five are required before anything is bound; if one is missing, the buttons stay without
    // actions.
    if (!Info || !nowText || !newText || !SearchPath || !Add) {
        eng::Log::Error("VersionView: the screen lacks Info, nowText, newText, SearchPath or Add");
        return;
    }
    // Filled in before the listener is added, so the starting text is not taken for an edit.
    SearchPath->SetValue(view.SearchPath, false);
    SearchPath->onChange.Add(eng::ui::Callback(this, &VersionViewScreen::OnSearchPathChanged));

    // A missing button is logged and skipped; the others still get their actions.
    auto bind = [&root](std::string_view path, eng::ui::Callback action) {
        if (auto button = eng::ComponentAt<eng::ui::Button>(&root, path))
            button->onClick.Set(std::move(action));
        else
            eng::Log::Error("VersionView: no button " + std::string(path));
    };
    bind("Android", eng::ui::Callback(this, &VersionViewScreen::OnAndroid));
    bind("IOS", eng::ui::Callback(this, &VersionViewScreen::OnIOS));
    bind("PC", eng::ui::Callback(this, &VersionViewScreen::OnPC));
    bind("Scan", eng::ui::Callback(this, &VersionViewScreen::OnScan));
    bind("Add/Save", eng::ui::Callback(this, &VersionViewScreen::OnSave));
    bind("Back", eng::ui::Callback(this, &VersionViewScreen::OnBack));

    // Fills the screen at once, so it does not wait for a first click on a platform.
    ShowPlatform(DownloadData::PlatformType::Android);
}

void VersionViewScreen::OnAndroid() { ShowPlatform(DownloadData::PlatformType::Android); }
void VersionViewScreen::OnIOS() { ShowPlatform(DownloadData::PlatformType::IOS); }
void VersionViewScreen::OnPC() { ShowPlatform(DownloadData::PlatformType::PC); }

void VersionViewScreen::ShowPlatform(DownloadData::PlatformType platform) {
    // The result can be ignored because the view logs its errors. If the history cannot be read,
    // the view has already cleared its texts, so Refresh blanks them instead of leaving the
    // previous platform's.
    view.GetNowInfo(static_cast<int32_t>(platform));
    Refresh();
}

void VersionViewScreen::OnScan() {
    // The view withdraws Add before it scans, so after a failed scan Refresh hides the save
    // button.
    view.GetNewInfo();
    Refresh();
}

void VersionViewScreen::OnSave() {
    // After a full save the view has reloaded the history, and Refresh shows it and hides the
    // button. If Save refuses beforehand, Add stays set and the button remains for another try.
    view.Save();
    Refresh();
}

void VersionViewScreen::OnBack() {
    if (GameControl* root = GameControl::instance())
        root->BackToLogin();
    else
        eng::Log::Error("VersionView: no root object to return to the login scene with");
}

void VersionViewScreen::OnSearchPathChanged() {
    // An unchanged text must not withdraw the offer of a scan that still fits the folder.
    if (!SearchPath || SearchPath->value() == view.SearchPath)
        return;
    // Taken as typed: the view joins the platform name directly behind it, so the text has to end
    // with a separator and begin without slashes.
    view.SearchPath = SearchPath->value();
    // What the last scan found belongs to the folder it scanned; saving it elsewhere would write a
    // history that does not describe that folder.
    view.Add = false;
    Refresh();
}

void VersionViewScreen::Refresh() {
    // Each widget is tested on its own, because Start may have found only some of them.
    if (Info)
        Info->SetText(view.Info);
    if (nowText)
        nowText->SetText(view.nowText);
    if (newText)
        newText->SetText(view.newText);
    if (Add)
        Add->SetActive(view.Add);
}

} // namespace Devozaz
