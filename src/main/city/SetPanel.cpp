/*
 * Fills the window each time it opens, loads the hero model through the download manager, and
 * turns its buttons into setting changes, server requests or SDK calls. ButtonOpen runs Refresh,
 * which leads to ModelReady either at once or from the load callback, and ModelReady ends in Grow.
 * The switches keep no state of their own: they change AudioManager or GameData, and
 * RefreshSwitches reads the labels back from there. Build has to set avatarParent before a model
 * can be shown, and DeletMod gives back what ModelReady stored in mod.
 */
#include "src/main/city/SetPanel.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/res/Templates.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Builder.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/util/Text.h"
#include "src/app/AudioManager.h"
#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/app/GameControl.h"
#include "src/app/GameData.h"
#include "src/app/SaveManager.h"
#include "src/app/UIManager.h"
#include "src/data/HeroData.h"
#include "src/data/PlayerData.h"
#include "src/data/RewardData.h"
#include "src/main/rewards/MessageJumpPanel.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"
#include "src/sdk/SDKManagerAdapter.h"
#include "src/sdk/SdkPlatform.h"
#include "src/update/DownloadManager.h"

namespace Devozaz {

namespace {

void SetLabel(eng::GameObject* root, const char* path, const std::string& text) {
    eng::GameObject* o = root ? root->FindChild(path) : nullptr;
    if (auto* l = o ? o->GetComponent<eng::ui::Label>() : nullptr) l->SetText(text);
}

// Label1 and Label2 share one spot in the group, so exactly one is switched on; their texts come
// from the switches table in Build.
void ShowPair(eng::GameObject* root, const char* name, bool first) {
    eng::GameObject* group = root ? root->FindChild(name) : nullptr;
    if (!group) return;
    if (eng::GameObject* a = group->FindChild("Label1")) a->SetActive(first);
    if (eng::GameObject* b = group->FindChild("Label2")) b->SetActive(!first);
}

// Layer and queue are set per object, so the whole model tree is walked, not just its root.
void SetLayerAndQueue(eng::GameObject* o) {
    o->SetLayer(GameData::LAYER_UI);
    if (auto* r = o->GetComponent<eng::Renderer>(); r && r->material()) r->material()->renderQueue = 8010;
    for (int i = 0; i < o->ChildCount(); ++i) SetLayerAndQueue(o->GetChild(i));
}

} // namespace

void SetPanel::Awake() {
    UIBase::Awake();
    hasUIBlack(true);
}

// Build leaves the new panel active, so its first start closes it by the same path as the button.
void SetPanel::Start() { ButtonClose(); }

void SetPanel::ButtonOpen() {
    Xuhua(false);
    // The load callback drops its result unless IsShow() holds, so the panel is shown before
    // Refresh asks for the model.
    RootShow(true);
    Refresh();
    gameObject()->transform().SetLocalScale(eng::Vec3{0, 0, 0});
    if (AudioManager* audio = AudioManager::instance()) audio->PlayAudio(UIAudioType::OpenUI);
}

void SetPanel::ButtonClose() {
    Xuhua(true);
    RootShow(false);
    if (auto* ani = gameObject()->GetComponent<eng::Animator>()) ani->SetEnabled(false);
    // Start also comes through here, possibly at the logo or before player data exists; the model
    // is released only past both.
    if (GameData::gameState != GameState::Logo && NetData::playerData) DeletMod();
}

void SetPanel::Refresh() {
    // ButtonClose leaves the gift entry as it was, so the flag and the object are reset together
    // on each opening.
    open = false;
    eng::GameObject* root = gameObject();
    if (eng::GameObject* entry = root->FindChild("ActivePanel")) entry->SetActive(false);
    if (PlayerData* p = NetData::playerData.get()) {
        SetLabel(root, "Name", p->name);
        SetLabel(root, "Lv", std::to_string(p->level));
        SetLabel(root, "Exp", std::to_string(p->GetRes(ResType::TeamExp)) + "/" + std::to_string(p->expMax));
        SetLabel(root, "ID", std::to_string(p->id));
    }
    RefreshSwitches();
    // ModelReady overwrites mod, so the previous model and its bundle reference have to go before
    // a new load is requested.
    DeletMod();
    PlayerData* p = NetData::playerData.get();
    // The main hero's model; before the hero list has come, the role's own look names the same model.
    std::string prefab = p && p->heroData ? p->heroData->prefab : std::string();
    if (prefab.empty() && p) prefab = p->prefab;
    DownloadManager* loader = DownloadManager::instance();
    // No callback would come in this case, so ModelReady is called directly; the empty name takes
    // its warning path and still grows the panel.
    if (prefab.empty() || !loader) {
        ModelReady(std::string());
        return;
    }
    // The load may finish after the panel is gone or closed: the Ref tests false in the first
    // case, IsShow() covers the second.
    eng::Ref<SetPanel> self(this);
    loader->AddDown(prefab, [self, prefab](const std::any&) {
        if (self && self->IsShow()) self->ModelReady(prefab);
    });
}

// Label1 means sound on, high quality and players hidden, so the last two flags go in inverted:
// saveQuility true stands for low quality.
void SetPanel::RefreshSwitches() {
    ShowPair(gameObject(), "Audio", AudioManager::AudioOpen);
    ShowPair(gameObject(), "Quality", !GameData::saveQuility);
    ShowPair(gameObject(), "Player", !GameData::showPlayer);
}

void SetPanel::ModelReady(const std::string& name) {
    // The loaded bundle provides the model's template.
    if (name.empty() || !eng::Templates::Has(name) || !avatarParent) {
        eng::Log::Warning("the settings panel's hero model did not load: shown without it");
        Grow();
        return;
    }
    // With the parent back at zero rotation, the copy's own half turn alone decides which way the
    // model faces.
    avatarParent->transform().SetLocalEulerAngles(eng::Vec3{});
    eng::Ref<eng::GameObject> copy = eng::Templates::Instantiate(name, avatarParent);
    if (copy) {
        // DeletMod passes the object's name to RemoveRef, so it has to stay the bundle's name.
        copy->SetName(name);
        copy->transform().SetLocalEulerAngles(eng::Vec3{0, 180, 0});
        copy->transform().SetLocalPosition(eng::Vec3{0, -180, -500});
        copy->transform().SetLocalScale(eng::Vec3{240, 240, 240});
        DevozazToolsUi::ModCheck(name, copy.Get());
        SetLayerAndQueue(copy.Get());
        mod = copy;
    }
    Grow();
}

void SetPanel::Grow() {
    eng::Tween::ScaleTo(gameObject(), eng::Vec3::One(), 0.5f).Local().Ease(eng::EaseType::OutBack);
}

void SetPanel::DeletMod() {
    if (!mod) return;
    // The name is read from the model, so the reference is given back before the object is
    // destroyed.
    if (DownloadManager* loader = DownloadManager::existing()) loader->RemoveRef(mod->name());
    eng::Object::DestroyImmediate(mod);
    mod = {};
}

// ---- switches

void SetPanel::Audio() {
    if (AudioManager* audio = AudioManager::instance()) audio->AudioToggle();
    RefreshSwitches();
}

void SetPanel::Quality() {
    // Flipped first, so GameControl and the EVENT_SETBLOOM listeners run with the new value
    // already in GameData.
    GameData::saveQuility = !GameData::saveQuility;
    SaveManager::Save("SaveQuality", GameData::saveQuility ? 1 : 0);
    if (GameControl* gc = GameControl::instance()) gc->SetQuality();
    if (SaveManager* save = SaveManager::instance()) save->DoEvent(SaveManager::EVENT_SETBLOOM, {});
    RefreshSwitches();
}

void SetPanel::Player() {
    GameData::showPlayer = !GameData::showPlayer;
    // The stored value is the inverse of the flag: 0 while other players are shown, 1 while they
    // are hidden.
    SaveManager::Save("ShowPlayer", GameData::showPlayer ? 0 : 1);
    if (GameControl* gc = GameControl::instance()) gc->SetPlayer();
    RefreshSwitches();
}

// ---- gift code

void SetPanel::Activation() {
    auto* ani = gameObject()->GetComponent<eng::Animator>();
    if (ani) ani->SetEnabled(true);
    const bool wasOpen = open;
    open = !open;
    if (ani) ani->Play(wasOpen ? "Close" : "Open");
    // The clips' end state.
    if (eng::GameObject* entry = gameObject()->FindChild("ActivePanel")) entry->SetActive(open);
}

void SetPanel::Active() {
    eng::GameObject* field = gameObject()->FindChild("ActivePanel/Input");
    auto* input = field ? field->GetComponent<eng::ui::InputField>() : nullptr;
    if (!input) return;
    const std::string code = input->value();
    // Length counts UTF-16 units: ten plain letters pass, and so do eight letters plus one
    // character outside the basic plane, which takes two. A wrong length sends nothing and keeps
    // the typed text.
    if (eng::Utf16Length(code) != static_cast<size_t>(GiftCodeUnits)) {
        DevozazTools::ShowHead(-20108, false);
        return;
    }
    SendPackage p(CM_GIFT);
    p.addString(code);
    p.Send(SM_GIFT, eng::Handler(this, &SetPanel::Net22420_CallBack), true);
    input->SetValue("");
}

void SetPanel::Net22420_CallBack(const eng::Objs&) {
    NetWorkManager::ReplyTo(SM_GIFT, eng::Handler(this, &SetPanel::Net22420_CallBack));
    NetWorkManager* net = NetWorkManager::existing();
    if (!net) return;
    std::shared_ptr<ReceiveParse> rp = net->GetReceive();
    rp->CheckCount(1, 1);
    // The leading byte is read only to move on to the reward block; its value is not used.
    rp->getByte();
    auto reward = std::make_shared<RewardData>();
    reward->AnalysisNewDrop(*rp); // a cut block throws before anything is shown
    MessageJumpPanel::ShowAward(reward, true);
    // Activation is a toggle: with the entry still open, this call closes it.
    Activation();
}

// ---- leaving

void SetPanel::Cancel() {
    // Only asks the SDK; disconnecting and returning to login happen in LogoutCallBack.
    if (SDKManagerAdapter* sdk = SDKManagerAdapter::Current()) sdk->LogOut();
}

void SetPanel::LogoutCallBack() {
    // The leave message needs the connection, so it is sent before DisConnect.
    SendPackage(CM_LEVEL_WORLD).Send();
    if (NetWorkManager* net = NetWorkManager::instance()) net->DisConnect(NetWorkManager::DisConnectSilent);
    if (GameControl* gc = GameControl::instance()) gc->LoadScene(GameState::Login);
}

void SetPanel::Quit() {
    // Files a bug report, despite the name; leaving the game is OnExitCallBack.
    if (SDKManagerAdapter* sdk = SDKManagerAdapter::Current()) sdk->BugReport();
}

void SetPanel::OnExitCallBack() {
    if (NetWorkManager* net = NetWorkManager::instance()) net->DisConnect(NetWorkManager::DisConnectSilent);
    SdkPlatform::Quit();
}

// ---- layout

void SetPanel::Build(eng::GameObject& root) {
    using eng::ui::Node;
    Node r(&root);
    // The root stays inactive until the last line of Build, so the panel is not live while half
    // built.
    r.Active(false);
    r.Panel(40).Widget(1280, 720);
    auto* panel = r.Add<SetPanel>();
    r.Add<eng::Animator>();
    r.Child("Back").Sprite("box_back").Size(900, 560).Touchable();
    Node avatar = r.Child("Avatar");
    avatar.Pos(-250, 0);
    panel->avatarParent = avatar.ref();
    float y = 200;
    // Refresh looks these names up again to fill the texts; the rows land at y 200, 160, 120 and
    // 80.
    for (const char* name : {"Name", "Lv", "Exp", "ID"}) {
        r.Child(name).Pos(150, y).Label("", 22).Outline();
        y -= 40;
    }
    using Click = void (SetPanel::*)();
    struct Switch {
        const char* name;
        Click click;
        const char* on;
        const char* off;
    };
    // The names must match those in RefreshSwitches, and "on" is the text for a true argument
    // there, which for Player means hidden.
    const Switch switches[] = {{"Audio", &SetPanel::Audio, "Sound on", "Sound off"},
                               {"Quality", &SetPanel::Quality, "High quality", "Low quality"},
                               {"Player", &SetPanel::Player, "Players hidden", "Players shown"}};
    float x = -20;
    for (const Switch& s : switches) {
        Node b = r.Child(s.name);
        b.Pos(x, -20).Sprite("btn").Size(180, 64).Button(eng::ui::Callback(panel, s.click));
        b.Child("Label1").Label(s.on, 20).Outline();
        b.Child("Label2").Label(s.off, 20).Outline();
        x += 200;
    }
    struct Action {
        const char* name;
        Click click;
        const char* text;
        float x, y;
        int width;
    };
    // The "Active" button only toggles the code entry through Activation; the method Active, which
    // sends the code, belongs to the entry's Submit button.
    const Action actions[] = {{"Active", &SetPanel::Activation, "Gift code", -20, -120, 180},
                              {"Cancel", &SetPanel::Cancel, "Log out", 180, -120, 180},
                              {"Quit", &SetPanel::Quit, "Report", 380, -120, 180},
                              {"Exit", &SetPanel::OnExitCallBack, "Leave", 180, -200, 180},
                              {"Close", &SetPanel::ButtonClose, "X", 410, 240, 64}};
    for (const Action& a : actions) {
        Node b = r.Child(a.name);
        b.Pos(a.x, a.y).Sprite("btn").Size(a.width, 64).Button(eng::ui::Callback(panel, a.click));
        b.Child("Label").Label(a.text, 20).Outline();
    }
    Node entry = r.Child("ActivePanel");
    entry.Pos(180, -280).Sprite("box_back").Size(560, 90).Active(false);
    entry.Child("Input").Pos(-80, 0).Sprite("input").Size(300, 50).Input("", 20);
    Node submit = entry.Child("Submit");
    submit.Pos(170, 0).Sprite("btn").Size(140, 56).Button(eng::ui::Callback(panel, &SetPanel::Active));
    submit.Child("Label").Label("OK", 20).Outline();
    r.Active(true);
}

void SetPanel::RegisterTemplate() {
    if (!eng::Templates::Has(TemplateName)) eng::Templates::Register(TemplateName, &SetPanel::Build);
}

} // namespace Devozaz
