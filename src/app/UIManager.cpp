/*
 * Keeps the list of windows and decides which of them are shown. Windows enter through
 * window::Register when they wake, and the state changes, hiding and restoring then walk a copy of
 * the live entries. The functions in namespace window are the side that the window templates call;
 * CameraToggle there passes the window's name on to the manager, whose saveMaskUI list decides
 * whether the 3D scene is drawn. Hidden windows are kept in two separate lists, one for UIHide and
 * one for the reconnect, each emptied by its own show function.
 */
#include "src/app/UIManager.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "src/app/GameControl.h"
#include "src/app/GameData.h"
#include "src/app/GameUIDontClick.h"
#include "src/campaign/QuestControl.h"
#include "src/data/UserDataManager.h"
#include "src/net/MessageControl.h"
#include "src/net/NetWorkManager.h"
#include "src/net/SendPackage.h"
#include "src/social/FriendControl.h"

namespace Devozaz {
namespace {

bool Contains(const std::vector<std::string>& list, std::string_view name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

bool InState(std::initializer_list<GameState> states) {
    return std::find(states.begin(), states.end(), GameData::gameState) != states.end();
}

// A snapshot of the live entries: opening or closing a window may register others.
std::vector<UIEntry> LiveWindows() {
    std::vector<UIEntry> out;
    for (const auto& e : UIManager::allUI())
        if (e.Get() && e.object) out.push_back(e);
    return out;
}

// Only switches the object, without RootShow: ClearData is not called and no opening is reported.
void SetShown(std::string_view name, bool shown) {
    if (const UIEntry* e = UIManager::FindWindow(name)) e->object->SetActive(shown);
}

} // namespace

// Built on first use, so windows can register before a UIManager exists.
std::vector<UIEntry>& UIManager::allUI() {
    static std::vector<UIEntry> all;
    return all;
}

std::vector<eng::Ref<eng::GameObject>>& UIManager::allBlack() {
    static std::vector<eng::Ref<eng::GameObject>> all;
    return all;
}

// The pointer leads into the allUI vector, and a later Register may move or replace entries: use
// it at once and do not store it.
const UIEntry* UIManager::FindWindow(std::string_view name) {
    for (const auto& e : allUI())
        if (e.Get() && e.object && e.object->name() == name) return &e;
    return nullptr;
}

void UIManager::AutoSetBlocker() {
    if (GameUIDontClick* blocker = GameUIDontClick::instance()) blocker->AutoSetDepth();
}

void UIManager::Awake() {
    // The shared controllers and the feature data managers' handlers come with the registry.
    if (GameControl* root = GameControl::instance(); root && !MessageControl::instance())
        MessageControl::Create(*root->gameObject());
    UserDataManager::Instance().InitNetwork();
    // The reference is static and outlives this object: a quest component that is still alive is
    // kept, and one is added only when there is none.
    if (!questContol)
        questContol = eng::Ref<QuestControl>(gameObject()->AddComponent<QuestControl>());
    FriendControl::Create();
}

void UIManager::RefreshUI(GameState state) {
    // Names left over from the previous state would keep the camera masked with no window left to
    // remove them. The camera itself changes only at the next CameraToggle.
    saveMaskUI.clear();
    // Windows hidden by UIHide are made active again first; otherwise the activeSelf checks below
    // would pass over them and they would never get their ButtonClose.
    UIShow();
    const std::vector<std::string>* open = nullptr;
    switch (state) {
    case GameState::Login: open = &LoginOpen; break;
    case GameState::Load: open = &LoadOpen; break;
    case GameState::Main: open = &MainOpen; break;
    case GameState::Battle: open = &BattleOpen; break;
    default: break;
    }
    for (const UIEntry& e : LiveWindows()) {
        // Checked again although the list held live windows: opening or closing an earlier one may
        // have destroyed this one.
        UIInterface* ui = e.Get();
        if (!ui || !e.object) continue;
        const std::string& name = e.object->name();
        // A state without a list closes each active window, the connect panel included.
        if (open == nullptr) {
            if (e.object->activeSelf()) ui->ButtonClose();
        } else if (Contains(*open, name)) {
            // Called for windows already open too, so the default windows run their opening again
            // on each change of state.
            ui->ButtonOpen();
        } else if (e.object->activeSelf() && name != CONNECT_PANEL) {
            // The connect panel is left open when changing between states that have a list.
            ui->ButtonClose();
        }
    }
}

// Deactivates without ButtonClose, so the windows keep their data. Only active windows are noted,
// which keeps UIShow from opening one that was closed before. Repeated calls add to the same list,
// and one UIShow restores them all.
void UIManager::UIHide(const std::vector<std::string>& keep) {
    for (const UIEntry& e : LiveWindows()) {
        if (!e.object->activeSelf() || Contains(keep, e.object->name())) continue;
        e.object->SetActive(false);
        hideUI.push_back(e.object);
    }
}

void UIManager::UIShow() {
    // The list is taken out first, so that a window which hides others while being activated adds
    // to a fresh list and not to the one being walked.
    auto list = std::move(hideUI);
    hideUI.clear();
    for (const auto& o : list)
        if (o) o->SetActive(true);
    // Activating the objects directly bypasses RootShow, which would otherwise have placed the
    // blocker.
    AutoSetBlocker();
}

void UIManager::UIReConnectHide(const std::vector<std::string>& keep) {
    for (const UIEntry& e : LiveWindows()) {
        if (!e.object->activeSelf() || Contains(keep, e.object->name())) continue;
        e.object->SetActive(false);
        // Keeps the whole entry, not just the object as UIHide does, because the restore also
        // needs the interface to call ButtonOpen.
        reConnectSaveUI.push_back(e);
    }
}

void UIManager::UIReConnectShow() {
    auto list = std::move(reConnectSaveUI);
    reConnectSaveUI.clear();
    for (const UIEntry& e : list) {
        UIInterface* ui = e.Get();
        if (!ui || !e.object) continue;
        e.object->SetActive(true);
        // Beyond being shown again, the window runs its opening anew, so what it shows is filled
        // after the reconnect rather than left from before it.
        ui->ButtonOpen();
    }
    AutoSetBlocker();
}

bool UIManager::IsUIOpen(const std::vector<std::string>& exclude) const {
    GameUIDontClick* blocker = GameUIDontClick::instance();
    eng::GameObject* blockerObject = blocker ? blocker->gameObject() : nullptr;
    for (const UIEntry& e : allUI()) {
        if (!e.Get() || !e.object || !e.object->activeSelf()) continue;
        // The click blocker is itself a registered window and would otherwise count as an open one
        // whenever it is up.
        if (e.object.Get() == blockerObject || Contains(exclude, e.object->name())) continue;
        // The guide's overlay takes no touches but its own controls: it stands in no window's way.
        if (e.object->name() == "GuidePanel") continue;
        return true;
    }
    return false;
}

// Each name is held once, so opening a window twice needs only one close. With A and B open,
// closing A leaves B in the list and the scene masked; closing B empties it and the scene returns.
void UIManager::CameraToggle(const std::string& name, bool b) {
    eng::Camera* camera = eng::Camera::main();
    // During these states the name is not recorded either, so nothing carries over from them.
    if (!camera || InState({GameState::Logo, GameState::Load})) return;
    auto it = std::find(saveMaskUI.begin(), saveMaskUI.end(), name);
    if (b) {
        if (it != saveMaskUI.end()) saveMaskUI.erase(it);
    } else if (it == saveMaskUI.end()) {
        saveMaskUI.push_back(name);
    }
    if (!saveMaskUI.empty()) {
        // A mask of 0 draws no layer at all; the other branch draws all but the UI layer.
        camera->cullingMask = 0;
        camera->gameObject()->SendMessage("SetBloom", false);
    } else {
        camera->cullingMask = ~GameData::LAYERMASK_UI;
        camera->gameObject()->SendMessage("SetBloom", !GameData::saveQuility);
    }
}

namespace window {

void Register(eng::Component* window, UIInterface* ui) {
    eng::GameObject* object = window->gameObject();
    if (!object) return;
    auto& all = UIManager::allUI();
    // Entries of destroyed windows are dropped here; until then the readers skip them by checking
    // Get and the object.
    std::erase_if(all, [](const UIEntry& e) { return !e.object || !e.window; });
    UIEntry entry{object->Self(), eng::Ref<eng::Component>(window), ui};
    for (auto& e : all)
        if (e.object == entry.object) {
            // Replacing in place keeps one entry per object and its position in the order.
            e = entry;
            return;
        }
    all.push_back(entry);
}

void HasUIBlack(eng::GameObject* object, bool b) {
    if (!object) return;
    auto& all = UIManager::allBlack();
    std::erase_if(all, [](const eng::Ref<eng::GameObject>& o) { return !o; });
    // Looked up first so that an object stands in the list once and a single removal is enough.
    auto it = std::find(all.begin(), all.end(), object->Self());
    if (b && it == all.end()) all.push_back(object->Self());
    if (!b && it != all.end()) all.erase(it);
}

void RootShowObject(eng::GameObject* object, bool value) {
    // Comes before the lookup, so the blocker is placed by the new active state, and a window that
    // signs up for it while being activated is already found.
    object->SetActive(value);
    auto& black = UIManager::allBlack();
    if (GameUIDontClick::instance() && std::find(black.begin(), black.end(), object->Self()) != black.end())
        UIManager::AutoSetBlocker();
}

bool IsNoRecord(std::string_view name) {
    static const std::vector<std::string> noRecordObj{
        "GuidePanel", "ItemTipsPanel", "ConnectPanel", "NoticePanel",   "SdkMaskPanel",
        "MessageBox", "MessageJump",   "MessageRun",   "MainChatPanel", "PublicDontClickPanel"};
    return Contains(noRecordObj, name);
}

void ReportOpened(eng::GameObject* object) {
    if (!InState({GameState::Main, GameState::Battle})) return;
    // Asked without creating the connection manager: with none there is no connection to report on.
    NetWorkManager* net = NetWorkManager::existing();
    if (IsNoRecord(object->name()) || !net || !net->IsConnected()) return;
    SendPackage package(UIManager::CM_PLAYER_OPEN_PANNEL);
    package.addString(object->name());
    package.Send();
}

void CameraToggle(eng::GameObject* object, bool b) {
    if (!object) return;
    UIManager* manager = UIManager::existing();
    // Must run before the panels are decided below, since IsCameraToggle reads the list this call
    // changes.
    if (manager) manager->CameraToggle(object->name(), b);
    if (GameData::gameState != GameState::Main || !UIManager::FindWindow(UIManager::MAIN_PANEL)) return;
    const UIEntry* boss = UIManager::FindWindow(UIManager::BOSS_PANEL);
    bool bossShown = boss && boss->object->activeSelf();
    // The main panels need both an empty mask list and no boss panel: if the last full-screen
    // window closes while the boss panel is active, the scene returns but the three panels stay
    // hidden. Without a manager nothing counts as masking.
    bool shown = (!manager || manager->IsCameraToggle()) && !bossShown;
    SetShown(UIManager::MAIN_PANEL, shown);
    SetShown(UIManager::NAME_PANEL, shown);
    SetShown(UIManager::CHAT_PANEL, shown);
}

// No names are kept here, unlike with the camera mask: the latest call decides.
void Xuhua(bool b) {
    if (GameData::gameState != GameState::Main || !UIManager::FindWindow(UIManager::MAIN_PANEL)) return;
    // The blur is switched only where the camera carries the effect; the panels below change
    // either way.
    if (eng::Camera* camera = eng::Camera::main())
        if (auto* blur = camera->GetComponent<eng::BlurEffect>()) blur->SetEnabled(!b);
    SetShown(UIManager::MAIN_PANEL, b);
    SetShown(UIManager::NAME_PANEL, b);
    SetShown(UIManager::CHAT_PANEL, b);
}

} // namespace window

} // namespace Devozaz
