#pragma once
// TopArenaPanel ("TopArenaPanel"): the seasonal top arena. The state reply 28600 says the stage:
// closed, the ranked stage (page "0": points, milestones, opponents, the defence) or the
// knock-out (page "1": the round's pairs, bets and the watch panel "VsInfo"). The login road asks
// silently, so the state fields below, which the main screen's top arena event reads, hold the
// last reply's values also while the window is closed.
//
// The entry points are static and act on the one window object made with the other windows.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"
#include "src/app/StaticWindow.h"

namespace Devozaz {

class ShowData;
class ReceiveParse;

// One pair of a knock-out round (TopArenaPanel::TeamData).
struct TopArenaTeamData {
    int32_t serverID1 = 0;
    std::string name1;
    int32_t power1 = 0, rid1 = 0, level1 = 0;
    uint8_t star1 = 0, awakeCount1 = 0;
    int32_t voteNum1 = 0, money1 = 0;
    int32_t serverID2 = 0;
    std::string name2;
    int32_t power2 = 0, rid2 = 0, level2 = 0;
    uint8_t star2 = 0, awakeCount2 = 0;
    int32_t voteNum2 = 0, money2 = 0;
    int32_t voteType = 0, winType = 0;
};

class TopArenaPanel : public StaticWindow<TopArenaPanel> {
public:
    // One pair of the knock-out round, in the order 28600 carries it.
    using TeamData = TopArenaTeamData;

    static constexpr const char* TemplateName = "TopArenaPanel";
    static constexpr const char* BACK = "Icon_b7";
    static constexpr int16_t CM_RANKGAME_INFO = 18600, CM_RANKGAME_BATTLE = 18610, CM_RANKGAME_RECEIVE_REWARD = 18612,
                             CM_RANKGAME_ADD_COUNT = 18613, CM_SINGLEGAME_VIEW = 18630, CM_SINGLEGAME_BET = 18631;
    static constexpr int16_t SM_RANKGAME_INFO = 28600, SM_SINGLEGAME_VIEW = 28630, SM_RANKGAME_TOP = 28620,
                             SM_ARENA_BATTLE_LIST = 22102;
    static constexpr int32_t MilestoneRow = 163, PriceRow = 164, BetPriceRow = 166, BetShareRow = 167;
    // After a run-out countdown's ask, a reply that again leaves under a second waits this long
    // before asking once more, so a phase boundary the server has not passed yet is not a stream
    // of requests.
    static constexpr float AskAgainDelay = 5;

    // ---- the state of the last reply (kept while the window is closed)
    static inline bool iOpen = true;
    static inline int32_t nowState = 0;
    static inline int32_t nowNum = 0, maxNum = 0, fightNum = 0, refreshNum = 0, refreshCost = 0;
    static inline int32_t nowRewardGetIndex = -1, maxRewardIndex = 0;
    static inline std::vector<std::shared_ptr<ShowData>> fighters;
    static inline uint8_t saveFighterIndex = 0;
    static inline std::vector<TeamData> allTeam;
    static inline int32_t allTeamCount = 0; // pairs of allTeam, which the main screen's event reads
    static inline int32_t weedState = 0;
    static inline int32_t lastTime = 0;
    static inline int32_t areaIndex = 0, areaBaseNum = 0;
    static inline bool isJoin = false;
    static inline int32_t voteCost = 0;
    static inline float voteNum = 0;
    static inline uint8_t saveIndex = 0, saveType = 0, saveLook = 0;
    // The ask the countdown made when it ran out is waiting for its reply.
    static inline bool countdownAsked = false;

    // ---- widgets
    eng::Ref<eng::ui::Label> moneyLabel, tMoneyLabel;
    eng::Ref<eng::GameObject> teamGrid, arenaGrid, lookTime, lookResult;

    static void ButtonOpen();
    // Stores open (whether the reply is to open the window) and asks for the state.
    static void AskInfo(int32_t open);
    // The state reply; a reply that does not read whole changes nothing.
    static void RefreshInfo(const eng::Objs& args);
    void ButtonClose();
    // The exit control: inside the battle scene it also leaves the battle.
    void ButtonExit();
    void ClearData();
    void RefreshRes(const eng::Objs& args);
    void CloseLook();
    void RefreshTime();
    void OpenShop();
    void OpenRank();
    void OpenHelp();

    // ---- the ranked page
    void FightPlayer(const std::string& n);
    void FightChange_CallBack(std::vector<int32_t>& newList, const eng::Objs& objs);
    void Net22104_CallBack(const eng::Objs& args);
    void BuyChange();
    void BuyOpen(bool yes);
    void BuyCallBack(bool yes);
    void SureBuy(const eng::Objs& args);
    void OpenReward(const std::string& n);
    void GetAward(const eng::Objs& args);
    void LookFighter(const std::string& n);
    void OpenArray();
    void ChangeArray(std::vector<int32_t>& newList, const eng::Objs& objs);
    void SureChange(const eng::Objs& args);
    void RefreshGuard();
    // The milestone thresholds of row 163 and the fill of a bar for points v.
    static std::vector<int32_t> Thresholds();
    static float BarFill(int32_t v);
    // The fixed drop of a ranked challenge made with points before it, won or lost.
    static int32_t ChallengeDrop(int32_t points, bool win);

    // ---- the knock-out page
    void RefreshArena(const std::string& n);
    void ChangeArea(bool on, eng::GameObject* tab);
    void RefreshVote();
    void Vote();
    void VoteSuccess(const eng::Objs& args);
    void Look();
    void OpenLook(const eng::Objs& args);
    void RefreshLookVote();
    void LookRecord(const std::string& n);

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OpenSteps();
    void ShowRanked(int32_t lastCount, int32_t rank);
    void ShowKnockOut();
    void RefreshMilestones();
    void RefreshOpponents();
    void StartCountdown();
    void FillPairCell(eng::GameObject& cell, int32_t index, float share);
    void FillLineUps(ReceiveParse& rp);
    void FillGames(ReceiveParse& rp);
    void FillLookHeads();
    eng::GameObject* Page(const char* name) const;
};

} // namespace Devozaz
