#pragma once
// MeetPet: the guild pet, the boss the members raise together, and its panel in the guild hall.
// While it is fed the members hand it food (14021) and a ranking shows who fed most; from the
// day's fight hour on they fight it in a simulated battle (14022, then the GuildBoss battle)
// against its remaining health, with a damage ranking by total and by best fight. The pet info
// reply (24020) fills the role's guild record, the guild's damage figure and the pet-task check.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "src/app/DevozazToolsTypes.h"

namespace eng::ui {
class Label;
class ProgressBar;
class Sprite;
class Toggle;
} // namespace eng::ui

namespace Devozaz {

class MeetPetTaskReward;
class ReceiveParse;
class RewardData;
struct MeetHurtVO;
struct MeetRankItemVO;

// One row of a ranking.
class MeetRankItem : public eng::Component {
public:
    eng::Ref<eng::ui::Label> Level, PlayerName, FoodLabel;
    eng::Ref<eng::ui::Sprite> Food, Icon;
    void Fill(const MeetRankItemVO& data, int32_t rank);
    void FillFight(const MeetHurtVO& data, bool isAllHurt, int32_t rank);
    void Medal(int32_t rank);
};

// The feed ranking and the damage ranking: rows reused by index under the grid.
class MeetPetRank : public eng::Component {
public:
    eng::Ref<eng::GameObject> item, grid;
    void Show();
    void Hide();
    // The grid's row at index, made from the template when missing.
    MeetRankItem* Row(int32_t index);
    void HideFrom(int32_t index);
};

class MeetPetFightRank : public MeetPetRank {
public:
    void Show(bool isAllHurt);
};

class MeetPet : public eng::Component {
public:
    static constexpr int16_t SM_SEND_14020_PROTOCOL = MeetIni::SM_SEND_14020_PROTOCOL;
    static constexpr int16_t SM_REC_24020_PROTOCOL = MeetIni::SM_REC_24020_PROTOCOL;
    static constexpr int16_t SM_SEND_14021_PROTOCOL = MeetIni::SM_SEND_14021_PROTOCOL;
    static constexpr int16_t SM_SEND_14022_PROTOCOL = MeetIni::SM_SEND_14022_PROTOCOL;
    static constexpr int16_t SM_REC_24021_PROTOCOL = MeetIni::SM_REC_24021_PROTOCOL;
    // constantTemplate rows: fights and feeds a member may make a day; the daily fight start.
    static constexpr int32_t EveryDayRow = 96;
    static constexpr int32_t EveryEatRow = 97;
    static constexpr int32_t FightStartRow = 134;
    // The pet character's slot: the fourth of the hall's characters.
    static constexpr int32_t PetSlot = 3;

    eng::Ref<eng::GameObject> avatar, petFood, petFight, p_ui, boxRed, buttonOpenReward;
    eng::Ref<eng::ui::ProgressBar> foodSlider, fightSlider;
    eng::Ref<eng::ui::Label> PetName, PetLevel, Percent_, WeiYangLabel, FoodCountLabel, MyRank;
    eng::Ref<eng::ui::Sprite> FoodIcon, FoodQuaily;
    eng::Ref<MeetPetRank> petRank;
    eng::Ref<MeetPetFightRank> PetFightRank;
    std::vector<eng::Ref<eng::ui::Toggle>> fightTabsList;
    eng::Ref<eng::ui::Label> MyFightRank, fightTime, subTime, fightLevelLabel, FightPercent;
    eng::Ref<MeetPetTaskReward> meetTaskReward;
    int32_t curTicket = 0;
    int32_t everyDay = 0;
    int32_t everyEatCount = 0;
    int32_t curItemId = 0;
    int32_t _onceFeed = 0;
    int32_t NeedItemCount = 1;
    std::string curPrefab;

    // The pending 24021 answers a fight (true) or a feed (false).
    static inline bool isFight = false;
    // Called once after the next pet info has been applied.
    static inline eng::Handler CallBackGetInfo;
    // The reward of the last feed or fight, shown by the hall after a fight.
    static inline std::shared_ptr<RewardData> petReward;

    // Asks for the guild pet (14020, reply 24020); call (may be empty) runs once the reply is read.
    static void GetInfo(const eng::Handler& call);
    static void Net24020_CallBack(const eng::Objs& objs);
    // Starts a guild pet fight: a tip when the fight may not be made now, else the formation.
    static void OnFightHandle();
    // The line-up chosen: kept as the normal line-up and sent as the fight request (14022).
    static void FightChange_CallBack(const std::vector<int32_t>& newList);
    static void Net24021_CallBack(const eng::Objs& objs);
    // A ratio as a percentage with two decimals and "%".
    static std::string Percent(float ratio);
    // Whether the day's fight start of row 134 has passed by the server clock.
    static bool FightStartPassed();

    void Open();
    void UpdateView();
    void UpdateFoodIcon();
    void OnFoodEat();
    void OnFightRankHandle();
    void ButtonHelp();
    void OpenReward();
    void BoxRed();
    void OnCloseHandle();
    void SetAnim();
    void OnMinute(const eng::Objs& objs);
    void OnSecond(const eng::Objs& objs);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ModelReady(const std::string& name);
    void ClearAvatar();
};

} // namespace Devozaz
