/*
 * Builds the start-up scenes in code and registers their builders by name, so the objects come
 * into being when a scene's builder runs, not at registration. BuildStartScene makes the
 * GameControl object and the UI root with its camera, hangs the start screen under that camera and
 * adds the disabled gate. BuildLogoPanel and LogoPanel are tied together by child names and sizes:
 * the panel finds its widgets by path, so a renamed child must be renamed in both.
 * RegisterRoadScenes has to run before one of these scenes is loaded by name.
 */
#include "src/app/top/LogoScenes.h"

#include "engine/render/Camera.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tweener.h"
#include "src/app/GameControl.h"
#include "src/app/GameData.h"
#include "src/app/GameUIDontClick.h"
#include "src/app/Logo.h"
#include "src/app/LogoPanel.h"
#include "src/app/Movie.h"
#include "src/app/UIManager.h"
#include "src/campaign/GameUIEveryEvent.h"
#include "src/campaign/GameUINpcTalk.h"
#include "src/campaign/GameUIQuestion.h"
#include "src/campaign/GuidePanel.h"
#include "src/sdk/SDKManagerAdapter.h"
#include "src/social/GameUIChat.h"

namespace Devozaz {

// Works in a fixed order: first the children, then the LogoPanel component that looks them up,
// then the button callbacks, which need the panel's pointer.
eng::Ref<eng::GameObject> BuildLogoPanel(const eng::Ref<eng::GameObject>& parent) {
    eng::Ref<eng::GameObject> object = eng::GameObject::Create("LogoPanel", parent);
    eng::ui::Node root(object.Get());
    root.Panel(1).Widget(1280, 720);
    root.Child("Texture").Texture(1280, 720).With([](eng::ui::Node& n) {
        auto* fade = n.Add<eng::ui::TweenColor>();
        fade->from = eng::Color::White();
        fade->to = eng::Color::Black();
        // Equal to the wait in LogoPanel::DownBackRoutine, which counts on the picture being black
        // when this time is over.
        fade->duration = 0.8f;
        // Disabled, so that the picture stays white until the panel plays the fade forward;
        // ChangeBack plays it in reverse.
        fade->SetEnabled(false);
    });
    root.Child("Down").Pos(0, -280).Sprite("logo_wait").Size(64, 64);
    // Stays hidden while "Down" shows the waiting mark; LogoPanel::ShowVersion exchanges the two.
    root.Child("Update").Active(false).With([](eng::ui::Node& update) {
        // The width of 1024 is built into LogoPanel::SetMarker, and the light starts at -512, its
        // place for an empty bar. Another width needs new numbers there.
        update.Child("Bar").Pos(0, -300).Sprite("logo_bar").Size(1024, 24).With([](eng::ui::Node& bar) {
            auto* s = bar.Get<eng::ui::Sprite>();
            s->SetType(eng::ui::SpriteType::Filled);
            s->SetFillDirection(eng::ui::FillDirection::Horizontal);
            bar.Child("Effect").Pos(-512, 0, -500).Sprite("logo_bar_light").Size(32, 32);
        });
        update.Child("Percent").Pos(0, -270).Label("", 20);
    });
    // Wide enough for a whole sentence: the status line also says why the start stopped.
    root.Child("About").Pos(0, -240).Label("", 22).Size(1200, 32);
    root.Child("Version").Pos(520, -340).Label("", 18);
    root.Child("NeedDown").Active(false).Panel(50).Widget(640, 420).With([](eng::ui::Node& box) {
        box.Child("Scroll").Clip({0, 20}, {560, 260}).Child("Label").Label("", 20).Size(540, 240);
        box.Child("Wait").Sprite("logo_wait").Size(48, 48);
        box.Child("Go").Pos(-120, -170).Sprite("btn").Size(180, 64).Button().Child("Label").Label("OK").Outline();
        box.Child("Close").Pos(120, -170).Sprite("btn").Size(180, 64).Button().Child("Label").Label("X").Outline();
    });
    root.Child("ErrorBox").Active(false).Panel(60).Widget(640, 320).With([](eng::ui::Node& box) {
        box.Child("Label").Pos(0, 40).Label("", 22).Size(560, 160);
        box.Child("Retry").Pos(0, -110).Sprite("btn").Size(200, 64).Button().Child("Label").Label("").Outline();
    });
    // Added after the children because Awake stores pointers to them; a child made later would be
    // missed.
    auto* panel = root.Add<LogoPanel>();
    // The result of FindChild is used without a test, here and for the two buttons below, because
    // these children were made above. A name changed there but not here would dereference null.
    if (auto* go = object->FindChild("NeedDown/Go")->GetComponent<eng::ui::Button>())
        go->onClick.Add(eng::ui::Callback(panel, &LogoPanel::GoUpdate));
    if (auto* close = object->FindChild("NeedDown/Close")->GetComponent<eng::ui::Button>())
        close->onClick.Add(eng::ui::Callback(panel, &LogoPanel::QuitUpdate));
    if (auto* retry = object->FindChild("ErrorBox/Retry")->GetComponent<eng::ui::Button>())
        retry->onClick.Add(eng::ui::Callback(panel, &LogoPanel::RetryLoad));
    object->SetActive(false);
    return object;
}

void BuildStartScene() {
    eng::Ref<eng::GameObject> root = eng::GameObject::Create("GameControl");
    root->AddComponent<GameControl>();

    eng::Ref<eng::GameObject> uiRoot = eng::GameObject::Create("UI Root");
    uiRoot->SetLayer(GameData::LAYER_UI);
    eng::Ref<eng::GameObject> camera = eng::GameObject::Create("Camera", uiRoot);
    camera->SetLayer(GameData::LAYER_UI);
    auto* cam = camera->AddComponent<eng::Camera>();
    // The camera draws what is in this mask, so interface objects have to be on the matching
    // layer, as the root and the camera object are.
    cam->cullingMask = GameData::LAYERMASK_UI;
    cam->orthographic = true;
    // Its view spans the interface as the widgets stand in it (virtual pixels of the toolkit's
    // height), so what is placed through it from another camera's view lands where it shows.
    cam->orthographicSize = eng::ui::EventSystem::manualHeight() * 0.5f;
    BuildLogoPanel(camera);

    // The gate waits disabled until the language texts exist; the version manager enables it.
    auto* gate = uiRoot->AddComponent<Logo>();
    gate->AllUI = Logo::DefaultWindows();
    gate->uiCamera = camera;
    gate->SetEnabled(false);
}

void LoginSceneEntry::Awake() {
    // Set before the windows are refreshed, so that code reading the state during the refresh
    // already finds Login.
    GameData::gameState = GameState::Login;
    if (UIManager* ui = UIManager::instance()) ui->RefreshUI(GameState::Login);
}

void RegisterRoadScenes(float videoSeconds) {
    // Persistent windows of the start gate's list that belong to the base and the SDK.
    GameUIDontClick::RegisterTemplate();
    SDKMaskManager::RegisterTemplate();
    GuidePanel::RegisterTemplate();
    GameUIQuestion::RegisterTemplate();
    GameUINpcTalk::RegisterTemplate();
    GameUIEveryEvent::RegisterTemplate();
    GameUIChat::RegisterTemplate();
    // The length is captured by value: the builder runs when the scene is loaded, long after this
    // function's parameter is gone.
    eng::Scenes::Register(Movie::SceneName, [videoSeconds](eng::Scene&) { Movie::BuildScene(videoSeconds); });
    eng::Scenes::Register("Logo", [](eng::Scene&) { BuildStartScene(); });
    // A builder already registered under this name is kept. For that to work, a full login road
    // has to register before this function is called; the same holds for "Login" below.
    if (!eng::Scenes::Has(GameData::MAP_CREATE))
        eng::Scenes::Register(std::string(GameData::MAP_CREATE),
                              [](eng::Scene&) { eng::GameObject::Create(std::string(GameData::MAP_CREATE)); });
    if (!eng::Scenes::Has("Login"))
        eng::Scenes::Register("Login", [](eng::Scene&) {
            eng::GameObject::Create("Login")->AddComponent<LoginSceneEntry>();
        });
}

} // namespace Devozaz
