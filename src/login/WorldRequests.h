#pragma once
// What entering the world asks of the features that keep their own data (bag, line-ups, pets,
// quests, campaign, friends, mail, recharge, events, guild, star stones, top arena) and of the
// screens it refreshes once the data is in. Each feature sets its entry when it starts; until
// then the stand-in written beside an entry sends the feature's request, awaiting its reply with
// the waiting indicator, and reads nothing of the reply (a reply handler that other requests
// follow sends those too), so the awaited-reply pool counts the same replies either way.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Handler.h"

namespace Devozaz {

struct QuestionData;

struct WorldRequestHooks {
    // ---- the burst, in the order it goes out
    std::function<void()> getBagInfo;                 // GameUIBag.GetBagInfo: 11000 / 21000, then 11001, 10006
    std::function<void()> fightChangeGetInfo;         // GameUIFightChange.GetInfo: 10103 / 20103
    std::function<void()> petGetInfo;                 // PetPanel.GetInfo: 10300 / 20300
    std::function<void()> meetPetGetInfo;             // MeetPet.GetInfo: 14020 / 24020
    std::function<void(bool needClear)> questionGetInfo; // GameUIQuestion.GetInfo: 13200 / 23200
    std::function<void()> choosePassGetInfo;          // GameUIChoosePass.GetInfo: 12000 / 22000, 12030 / 22030
    std::function<void()> friendGetInfo;              // GameUIFriend.GetInfo: 14500 (0) / 24500, 14500 (1) / 24501
    std::function<void()> dailyGetInfo;               // DailyPanel.GetInfo: 12010 / 22010
    std::function<void(int32_t id)> towerGetInfo;     // GameUITower.GetInfo: 12400 / 22400
    std::function<void(bool reset)> getMail;          // MailPanel.GetMail: 13100 / 23100
    std::function<void()> getVipInfo;                 // PayPanel.GetVipInfo: 17200 / 27200
    std::function<void()> getSevenInfo;               // SevenPanel.GetSevenInfo: 16020 / 26020
    std::function<void()> getActivity;               // ActivityPanel.GetActivity: 16000, 16010, 16700
    std::function<void()> getMeetInfo;                // GameUIGrp_Meet.GetMeetInfo: 14003 / 24003, then 14009
    std::function<void()> stoneBoxGetInfo;            // GameUIStoneBox.GetInfo: 14100 / 24100
    std::function<void(int32_t open)> topArenaAskInfo; // TopArenaPanel.AskInfo: 18600 / 28600

    // ---- the chained requests' decisions
    // Whether the role's guild post may see the guild's pending applications
    // (GameUIGrp_Meet.CallBack_GetData). Unset: false.
    std::function<bool()> mayCheckApplications;

    // ---- the finishing step
    // GameUIMain.ReOpen, registered for 29005 with the save flag. Unset: nothing registered.
    eng::Handler mainReOpen;
    // QuestControl.FlushQuest with no quest. Unset: nothing.
    std::function<void()> flushQuest;
    // QuestControl.DCTaskBegin. Unset: the quest's id reported as a task begin of kind 3.
    std::function<void(const QuestionData& quest)> dcTaskBegin;
    // SDKManager.SendPlayer(kind): 0 created, 1 entered. Unset: logged.
    std::function<void(int32_t kind)> sdkSendPlayer;
    // OADataManager.SetOnceRed and the main screen's seven-day, limited-time and first-recharge
    // red dots. Unset: nothing.
    std::function<void()> eventRedDots;
    // BattleManager.GoFight(0, Show, 0, none): the opening show battle of a new role. Unset: the
    // new role enters the main city instead (logged).
    std::function<void()> goFightShow;
};
WorldRequestHooks& WorldHooks();

// The stand-ins, also callable directly.
namespace WorldRequests {
// The stand-in handler of a reply id of the burst (empty for other ids).
eng::Handler StandIn(int16_t reply);
// Sends an empty request awaiting reply with its stand-in handler and the waiting indicator.
void Send(int16_t request, int16_t reply);
void GetBagInfo();
void TopArenaAskInfo(int32_t open);
void RunStep(const std::function<void()>& hook, const std::function<void()>& standIn);
} // namespace WorldRequests

} // namespace Devozaz
