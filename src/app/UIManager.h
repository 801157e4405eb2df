#pragma once
// UIManager: the window registry. It opens the default windows of each game state and closes
// the others, hides and restores windows, switches the 3D camera off while full-screen windows
// cover it, handles the back key and carries the window events.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "src/app/GameState.h"
#include "src/app/ManagerBase.h"
#include "src/app/UIInterface.h"

namespace Devozaz {

class QuestControl;

// One registered window.
struct UIEntry {
    eng::Ref<eng::GameObject> object;
    eng::Ref<eng::Component> window; // the window component (UIBase<T>)
    UIInterface* ui = nullptr;        // valid while window is alive
    UIInterface* Get() const { return window ? ui : nullptr; }
};

class UIManager : public ManagerBase<UIManager> {
public:
    // The window events carried by this dispatcher.
    enum class MessageInfo : int32_t {
        FriendRed = -90000,
        PopInfo = -89999,
        UpdateRes = -89998,
        UpdatePhy = -89997,
        UpdateFightNum = -89996,
        ShowName = -89995,
        FindWayOver = -89994,
        Chat = -89993,
        HeadInfo = -89992,
        RefreshTeam = -89991,
        LeaveTeam = -89990,
        EnterTeamFightChange = -89989,
        AutoCheckStart = -89988,
        AutoCheckEnd = -89987,
        PlayerInfo = -89986,
        IslandAction = -89985,
        TriggerFunction = -89984,
        BoilingStateChanged = -89983,
    };

    // Window object names the registry relies on.
    static constexpr std::string_view CONNECT_PANEL = "ConnectPanel";
    static constexpr std::string_view MAIN_PANEL = "MainPanel";        // GameUIMain
    static constexpr std::string_view NAME_PANEL = "MainNamePanel";    // GameUIName
    static constexpr std::string_view CHAT_PANEL = "MainChatPanel";    // GameUIChat
    static constexpr std::string_view BOSS_PANEL = "BossPanel";        // BossPanel
    static constexpr std::string_view MESSAGE_BOX = "MessageBox";      // GameUIMessageBox
    static constexpr std::string_view BLOCKER_PANEL = "PublicDontClickPanel"; // GameUIDontClick

    // The request that reports an opened window (PlayerDataManager::CM_PLAYER_OPEN_PANNEL).
    static constexpr int16_t CM_PLAYER_OPEN_PANNEL = 10011;

    // Every registered window, in registration order (a window registered again under the same
    // object replaces its entry).
    static std::vector<UIEntry>& allUI();
    // Objects of the windows that want the click blocker while open.
    static std::vector<eng::Ref<eng::GameObject>>& allBlack();

    std::vector<std::string> LoginOpen{"LoginPanel", "MessageJump"};
    std::vector<std::string> LoadOpen{"LoadPanel"};
    std::vector<std::string> MainOpen{"MainPanel", "MainChatPanel", "MainNamePanel", "MessageJump", "MessageRun"};
    std::vector<std::string> BattleOpen{"BattlePopInfoPanel", "BattlePanel", "MessageJump", "MessageRun"};
    std::vector<eng::Ref<eng::GameObject>> hideUI;
    std::vector<UIEntry> reConnectSaveUI;
    std::vector<std::string> saveMaskUI;
    // The quest engine of the run, made with the registry.
    static inline eng::Ref<QuestControl> questContol;

    void Init() override {}
    void RefreshUI(GameState state);
    void UIHide(const std::vector<std::string>& keep);
    void UIShow();
    void UIReConnectHide(const std::vector<std::string>& keep);
    void UIReConnectShow();
    bool IsUIOpen(const std::vector<std::string>& exclude) const;
    // True while no full-screen window masks the 3D camera.
    bool IsCameraToggle() const { return saveMaskUI.empty(); }
    void CameraToggle(const std::string& name, bool b);

    void AddEvent(MessageInfo id, const eng::Handler& eh) { EventDispatcher::AddEvent(static_cast<int32_t>(id), eh, false); }
    void RemoveEvent(MessageInfo id, const eng::Handler& eh) { EventDispatcher::RemoveEvent(static_cast<int32_t>(id), eh); }
    void DoEvent(MessageInfo id, const eng::Objs& objs = {}) { EventDispatcher::DoEvent(static_cast<int32_t>(id), objs); }
    using EventDispatcher::AddEvent;
    using EventDispatcher::DoEvent;
    using EventDispatcher::RemoveEvent;

    // The live registered window whose object has that name; null when none.
    static const UIEntry* FindWindow(std::string_view name);
    // Re-places the click blocker when it exists (GameUIDontClick::AutoSetDepth).
    static void AutoSetBlocker();

protected:
    void Awake() override;
    // The back key: the account SDK's exit question; written with the client's top (top/UIManagerBackKey.cpp).
    void LateUpdate() override;
};

} // namespace Devozaz
