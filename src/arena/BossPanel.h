#pragma once
// BossPanel: the world boss. Its window is a stand-in until it is built; the side that works while
// the window is hidden is here: the open hours of the day, the minute check that puts the boss on
// the main-city map (character 3000) or takes it away, the boss information it asks for, the boss
// model with its name plate, and the boss name the main screen shows.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"

namespace Devozaz {

class BossPanel {
public:
    // Row of duplicateTypeTemplate that describes the world boss.
    static constexpr int32_t LEVELID = 4;
    static constexpr int16_t CM_BOSS_INFO = 12022;
    static constexpr int16_t SM_BOSS_INFO = 22021;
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
    // Real time at which the open hours were loaded.
    static inline float lastTime = 0;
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
    // Below the boss's level limit only a tip shows; the window itself is not built.
    static void ButtonOpen();
    // Ends the automatic attacks and hides their panel.
    static void EndAuto();

private:
    static void CreateBoss();
    static void CreateMod();
    static void RemoveBoss();
    // The boss character under the city's character root; null outside the city.
    static eng::GameObject* Character();

    static inline eng::Ref<eng::GameObject> bossModel;

    friend class BossModel;
};

} // namespace Devozaz
