#pragma once
// The battle in progress: its kind and level, its waves, every fighter by fighter id, the two
// sides' living fighters in line-up order, side-wide attribute changes and trigger passives, the
// drops, and the boss battles' damage record. One battle at a time; the next replaces it.
#include "src/battle/BattleEnums.h"
#include "src/battle/Fwd.h"
#include "src/data/AttrDic.h"
#include "src/data/Fwd.h"
#include "src/data/OrderedMap.h"

#include "engine/core/Ref.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Devozaz {

class BattleShow;
class ReceiveParse;

class BattleData {
public:
    using Fighter = std::shared_ptr<FighterData>;
    using Fighters = std::vector<Fighter>;
    using Combo = std::map<SkillTriggerType, std::vector<std::shared_ptr<PassiveSkillData>>>;

    // Tuning shared by every battle, from constant row 51 once the tables have loaded.
    static inline float BattleMaxPower = 100;
    static inline int32_t BattleMaxTurn = 20;
    static inline float BattleEndHp = 20; // a fraction once read from the row
    static inline int32_t BattleEndPower = 10;
    static inline int32_t BattleKillPower = 60;

    // One cast of a boss battle: caster template, skill, targets and each target's damage.
    struct recordData {
        int32_t mid = 0;
        int32_t sid = 0;
        std::vector<int32_t> tid;
        std::vector<int32_t> hurt;
    };

    // Fighters a side puts on the field in one wave.
    static constexpr size_t kSideFighters = 6;

    BattleData();
    ~BattleData();
    BattleData(const BattleData&) = delete;
    BattleData& operator=(const BattleData&) = delete;

    // Enters a fighter in allFighters under its fid. A fid already present is an error: it is
    // logged, the fighter is refused (false) and the first one stays.
    bool AddFighter(const Fighter& fd);
    // The fighter of a fid, or null.
    Fighter GetFighter(int32_t fid) const;

    std::shared_ptr<RewardData> rewardData;
    int32_t levelID = 0;
    int32_t difficulty = 0;
    // The battle's level scene and an optional second scene added after "Battle"; empty for none.
    std::string levelName;
    std::string levelName2;
    BattleType battleType = BattleType::None;
    int32_t battleIndex = 1; // current wave, from 1
    int32_t battleIndexMax = 0;
    std::vector<std::string> battleSites; // per wave, the scene marker "S" + name
    std::vector<bool> battleWander;
    bool again = false;
    int32_t bossID = 0;
    int32_t bossHp = 0;
    int32_t bossHpMax = 0;
    std::shared_ptr<ReceiveParse> saveReceive;
    std::shared_ptr<BattleRecord> record;
    eng::Ref<BattleShow> battleShow; // the show script component
    std::vector<recordData> hurtRecord;
    int32_t totalHurt = 0;
    bool win = false;
    bool iCanMaxSpeed = false;
    int32_t nowTurn = 0;
    int32_t nowFlow = 0;
    OrderedMap<int32_t, Fighter> allFighters; // by fid, in the order they were added
    AttrDic heroAttrChange;
    Combo heroCombo;
    Fighters hero; // the living fighters of the player's side, in line-up order
    std::shared_ptr<PetData> heroPet;
    AttrDic enemyAttrChange;
    Combo enemyCombo;
    std::shared_ptr<PetData> enemyPet;
    std::vector<Fighters> enemyWave;
    Fighters enemy; // the living enemies of the current wave
    Fighters enemyAll;
    std::optional<std::map<std::string, int32_t>> battleTalk;
    std::map<int32_t, Fighters> chainComboHero;
};

} // namespace Devozaz
