#pragma once
// Calls from the player data model into the features that own the screens and controllers it
// notifies: the quest engine, the item manager, the level-up window, the city avatar, the
// growth fund and others. Each owner sets its entry when it starts; an entry that is not set
// yet falls back to the plain behaviour written beside it, so the data model runs on its own
// (headless start, tests).
#include "engine/core/GameObject.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Devozaz {

class ReceiveParse;

// The kinds of countable event that the data model reports to the quest engine.
enum class QuestionFinishType : int32_t {
    HeroNum = 8,
    GetHero = 9,
    TeamLv = 11,
    GetHeroMore = 26,
    GetItemMore = 27,
    ItemEffectUse = 43,
    STAR_MAX_NUM = 44,
    STONE_LEVEL = 45,
};

struct DataServices {
    // A window event for every open window that listens (UIManager.DoEvent). Unset: nothing.
    std::function<void(int32_t id, const eng::Objs& objs)> uiDoEvent;
    // Quest progress (QuestControl.SetQuest). Unset: nothing.
    std::function<void(QuestionFinishType type, const eng::Objs& args)> setQuest;
    // The level-up window (GameUILevelUp.ButtonOpen). Unset: nothing.
    std::function<void()> levelUpOpen;
    // Quests that open at the player's level (DevozazTools.FindQuestion). Unset: nothing.
    std::function<void()> findQuestion;
    // The growth fund's level rewards (ActivityPanel.FundLevelUP). Unset: nothing.
    std::function<void()> fundLevelUp;
    // The item manager's AddItem. Unset: stacks onto an item of the template that stacks, else
    // adds a new item to the bag.
    std::function<void(int32_t itemId, int32_t templateId, int32_t count, bool isShowHead)> addItem;
    // The item manager's detail request for queued items (ItemControl.GetItemInfo). Unset: nothing.
    std::function<void()> getItemInfo;
    // The bag's red dot on the main screen (GameUIMain.BagRed). Unset: nothing.
    std::function<void()> bagRed;
    // The hero red dots (GameUIHero.CheckUpHero). Unset: nothing.
    std::function<void()> checkUpHero;
    // Fresh VIP data from the server (PayPanel.GetVipInfo). Unset: nothing.
    std::function<void()> getVipInfo;
    // Dresses a model with three looks (InstanceManager.Avatar). Unset: nothing.
    std::function<void(eng::Ref<eng::GameObject> model, int32_t weaponID, int32_t bodyID, int32_t wingID)> avatar;
    // Returns a model to the pool after time seconds (InstanceManager.DeCreate). Unset: nothing.
    std::function<void(eng::Ref<eng::GameObject> model, float time)> deCreate;
    // Whether the main city's movement controller exists, and its avatar creation
    // (InputControl.CreatePlayer). Unset: no controller.
    std::function<bool()> hasInputControl;
    std::function<void()> createPlayer;
    // Whether a system of systemTemplate is open (DevozazTools.isSystemOpen). Unset: the player's
    // level and current main quest against the row's "level" and "quest".
    std::function<bool(int32_t systemId)> isSystemOpen;
    // The server clock at login, in milliseconds (TimeManager.InitTime). Unset: nothing.
    std::function<void(int64_t milliSecond)> initTime;
    // The client log message 105 (SendPackage.SendMsg). Unset: logged only.
    std::function<void(const std::string& info)> sendMsg;
    // The id of the server chosen at login (SDKManager.saveServer.id). Unset: 0.
    std::function<int32_t()> serverId;
    // The message at the head of the receive queue. Unset: NetWorkManager::GetReceive.
    std::function<std::shared_ptr<ReceiveParse>()> getReceive;
    // Empties the awaited-reply pool and closes the waiting indicator; runCompletion says whether
    // the success handler stored with the pool may run. Unset: NetWorkManager::ClearAllPool.
    std::function<void(bool runCompletion)> clearAllPool;
};

DataServices& DataHooks();

namespace DataCall {
void UiDoEvent(int32_t id, const eng::Objs& objs = {});
void SetQuest(QuestionFinishType type, const eng::Objs& args = {});
void LevelUpOpen();
void FindQuestion();
void FundLevelUp();
void AddItem(int32_t itemId, int32_t templateId, int32_t count, bool isShowHead);
void GetItemInfo();
void BagRed();
void CheckUpHero();
void GetVipInfo();
void Avatar(eng::Ref<eng::GameObject> model, int32_t weaponID, int32_t bodyID, int32_t wingID);
void DeCreate(eng::Ref<eng::GameObject> model, float time);
bool HasInputControl();
void CreatePlayer();
bool IsSystemOpen(int32_t systemId);
void InitTime(int64_t milliSecond);
void SendMsg(const std::string& info);
int32_t ServerId();
std::shared_ptr<ReceiveParse> GetReceive();
void ClearAllPool(bool runCompletion);
} // namespace DataCall

// Window event ids the data model raises.
namespace UIEvent {
inline constexpr int32_t UpdateRes = -89998;
inline constexpr int32_t UpdateFightNum = -89996;
inline constexpr int32_t HeadInfo = -89992;
} // namespace UIEvent

} // namespace Devozaz
