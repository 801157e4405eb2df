#pragma once
// BossPanel ("BossPanel"): the world boss. The side that works while the window is hidden: the open
// hours of the day, the minute check that puts the boss on the main-city map (character 3000) or
// takes it away, the boss information it asks for, the boss model with its name plate, and the
// boss name the main screen shows. The window: the boss's hit points and portrait, the player's
// rank and damage, the top damage dealers, the cooldown with its reset, the cheers, the fight and
// the automatic fights, and the time left of the open window.
//
// The entry points are static and act on the one window object made with the other windows.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"
#include "src/arena/ArenaWindow.h"

namespace Devozaz {

class RoleIconPrefab;

class BossPanel : public ArenaWindow<BossPanel> {
public:
    BossPanel();
    ~BossPanel() override;

    static constexpr const char* TemplateName = "BossPanel";
    // Row of duplicateTypeTemplate that describes the world boss.
    static constexpr int32_t LEVELID = 4;
    static constexpr int16_t CM_BOSS_FIGHT = 12020;
    static constexpr int16_t CM_BOSS_DAMAGE = 12021;
    static constexpr int16_t CM_BOSS_INFO = 12022;
    static constexpr int16_t CM_BOSS_HURT_INFO = 12023;
    static constexpr int16_t CM_BOSS_FIGHT_FLUSH = 12024;
    static constexpr int16_t SM_PROTOCOL = 30001;
    static constexpr int16_t SM_BOSS_FIGHT = 22020;
    static constexpr int16_t SM_BOSS_INFO = 22021;
    static constexpr int16_t SM_BOSS_HURT = 22022;
    static constexpr int16_t SM_BOSS_REWARD = 22023;
    static constexpr int32_t SMALLTIME = 3;
    static constexpr int32_t BIGTIME = 10;
    // constantTemplate rows: bonus per cheer (1/10000), the cheer and the reset price ladders.
    static constexpr int32_t PowerRow = 57, PowerPriceRow = 58, ResetPriceRow = 64;
    // The boss character of the main city.
    static constexpr const char* BossNpc = "3000";

    // Open windows of the day, seconds since midnight of server time; entry i of both is one window.
    static inline std::vector<int32_t> beginTime;
    static inline std::vector<int32_t> endTime;
    // The window holding the current server time, -1 outside all of them.
    static inline int32_t indexTime = -1;
    // The boss information was asked for and the boss has not been removed since.
    static inline bool GetInfo = false;

    // From the boss information.
    static inline int32_t bossID = 0;
    // Boss level minus 1: the entry of every level list of the boss row.
    static inline int16_t bossLevel = 0;
    static inline int32_t heroID = 0;
    static inline int32_t heroAbout = 0;
    static inline int32_t bossHp = 0;
    static inline int32_t bossMaxHp = 0;
    static inline uint8_t refreshCount = 0;
    static inline uint8_t addPowerCount = 0;
    // Real time (seconds since start) at which the player's cooldown ends.
    static inline float cd = 0;
    // Real time at which the current open window ends.
    static inline float lastTime = 0;
    // Real time of the last damage-list reply.
    static inline float lastGetHurtTime = 0;
    // The player who killed the boss, 0 while it lives.
    static inline int32_t killer = 0;
    // The damage list in the server's order: players and their damages.
    static inline std::vector<int32_t> idList;
    static inline std::vector<int32_t> hurtList;
    static inline int32_t cdTimeUseCost = 0;
    static inline int32_t addPowerUseCost = 0;
    // A fight request awaits its reply: the ticks start no other.
    static inline bool fightAsked = false;
    static inline int32_t myRank = 0;
    static inline int32_t myHurt = 0;

    // Damage bonus of the bought cheers, in 1/10000; a boss battle gives it to the player's side.
    static inline int32_t addPowerValue = 0;
    // The world boss is fought automatically, one attack after another.
    static inline bool iAuto = false;

    // The boss model: its bundle, its monster row and its size factor.
    static inline std::string mod;
    static inline int32_t rid = 0;
    static inline float vol = 0;
    // The boss model stands on the map (kept with the model: placed, returned, or destroyed with
    // the map).
    static inline bool isBossShow = false;

    // Loads the open hours from the table.
    static void Init(const eng::Objs& args);
    // The main-city characters exist: forgets the asked information and checks at once.
    static void BossCheckInit();
    // Shows the boss while a window is open (asking for its information once), removes it after.
    static void BossCheck(const eng::Objs& args);
    // The boss information reply; a reply that does not read whole changes nothing.
    static void Refresh_BossInfo(const eng::Objs& args);
    static std::string GetCurBossName();
    // Adds or removes the boss check on the minute tick.
    static void AddTimeEvent();
    static void RemoveTimeEvent();
    static std::string GetBossMinIcon();
    // Below the boss's level limit only a tip shows; else the panel opens and asks for the boss.
    static void ButtonOpen();
    static void ButtonClose();
    // Ends the automatic attacks and hides their panel.
    static void EndAuto();

    // ---- the window's widgets
    eng::Ref<eng::ui::Label> bossNameLabel;
    eng::Ref<eng::ui::ProgressBar> bloodBar;
    eng::Ref<eng::ui::Label> bloodLabel;
    eng::Ref<eng::ui::ProgressBar> blood;
    eng::Ref<RoleIconPrefab> leftHeroIcon;
    eng::Ref<eng::ui::Label> rankLabel, hurtLabel;
    eng::Ref<eng::GameObject> grid;
    eng::Ref<eng::ui::Label> cdLabel, cdCostLabel;
    eng::Ref<eng::ui::Label> powerLabel, powerCostLabel;
    eng::Ref<eng::GameObject> powerEffect;
    eng::Ref<eng::ui::Label> timeLabel;
    eng::Ref<eng::GameObject> buttonAuto, autoPanel;
    eng::Ref<eng::GameObject> Down, Down2;
    eng::Ref<RoleIconPrefab> killerHead;

    // ---- the window (steps of the panel)
    static void Refresh_BossHurt(const eng::Objs& args);
    static void RefreshPlayerInfo(const eng::Objs& args);
    static void Refresh();
    // act 1 reads the reset price, act 2 also charges it.
    static void RefreshCD(int32_t act);
    static void RefreshPower();
    static void TimeFlow(const eng::Objs& args);
    void Back();
    void Play();
    void ResetCD();
    void AddPower();
    void BeginAuto();
    void OpenAbout();
    void OpenHero();
    void OpenEquip();
    void OpenPet();
    static void BuyOpen(bool yes);
    void FightChange_CallBack(std::vector<int32_t>& newList, const eng::Objs& objs);
    static void Play_OK(const eng::Objs& args);
    void ClearData() {}
    // Entry i of a "," price list, the last entry for every later i.
    static int32_t Ladder(int32_t row, int32_t count);

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Open();
    void Shut();
    static void ListenTick(bool on);
    // Sends the fight with the line-up, at most one awaiting its reply.
    static void SendFight(const std::vector<int32_t>& lineUp);
    static void Fight_Refused(const eng::Objs& args);
    // The boss information's continuation: rank and damage, and while shown the damage list.
    static void ShowInfo();
    static void AddPower_OK(const eng::Objs& args);
    static void ResetCD_OK(const eng::Objs& args);
    static void Short(int32_t price);

    static void CreateBoss();
    static void CreateMod();
    static void RemoveBoss();
    // The boss character under the city's character root; null outside the city.
    static eng::GameObject* Character();

    static inline eng::Ref<eng::GameObject> bossModel;

    friend class BossModel;
};

} // namespace Devozaz
