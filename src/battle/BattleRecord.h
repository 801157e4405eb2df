#pragma once
// BattleRecord: a battle the server computed, read from the reply that carries it. The reader
// builds both line-ups into the battle and keeps the record's flows turn by turn, each flow with
// its targets, hits, hit points after the hits and the passives it fired; the replay then plays
// those flows instead of rolling anything.
//
// Every field is read within the reply's body and every count is checked against the bytes left
// before anything is built: a record that is cut short, counts past its body, names a fighter
// that is not in the battle, a fighter twice, an unknown flow kind, no turn at all or a third
// side is refused with a RecordError naming the body offset where it went wrong.
#include "src/battle/BattleEnums.h"
#include "src/battle/Fwd.h"
#include "src/battle/SkillValue.h"
#include "src/data/OrderedMap.h"
#include "src/net/ReceiveParse.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Devozaz {

class ShowData;

class RecordError : public FrameReadError {
public:
    using FrameReadError::FrameReadError;
};

class BattleRecord {
public:
    using Fighter = std::shared_ptr<FighterData>;
    using Fighters = std::vector<Fighter>;

    // One hit on one target. A miss carries isHit false and nothing else.
    struct HurtInfo {
        bool isHit = false;
        bool isCrit = false;
        bool isWithstand = false;
        bool isIgnoreDefense = false;
        float hurtValue = 0;
        std::optional<std::vector<bool>> buffL;           // per buff of the skill: it lands
        std::optional<std::vector<int32_t>> buffValueList; // per buff of the skill: its value
    };

    // One recorded action. When isDo is false the lists stay absent, sid is 0 and skill none.
    struct FlowInfo {
        Fighter attack;
        FlowType type = FlowType::Normal;
        bool isDo = false;
        int32_t sid = 0;
        std::shared_ptr<SkillData> skill;
        std::optional<Fighters> target;
        std::optional<std::vector<HurtInfo>> hurt;
        std::optional<std::vector<SkillValue::TriggleSkill>> TriggleSkills;
        // Hit points after the action by fid; the last value written for a fighter wins.
        std::optional<std::map<int32_t, int32_t>> lastHp;
        int32_t tAttackerHp = 0;
        int32_t assistantHeroRid = 0;
        int32_t tSkillId = 0;
    };

    // Parses battleData's saveReceive from its read position at once: the co-op layout for
    // Multiplayer, the player-versus-player layout for every other kind. Throws RecordError.
    explicit BattleRecord(BattleData& bd);

    void PVE();
    void PVP();
    // The kinds replayed from a record by name ("Arena", "Record", "Multiplayer"): none, and
    // "None", for any other kind.
    static std::optional<BattleType> KindFromName(std::string_view name);
    static std::string_view KindName(BattleType type);

    // One flow entry, fighters resolved through roleList (the battle's allFighters).
    static FlowInfo GetFlowInfo(ReceiveParse& rp, const OrderedMap<int32_t, Fighter>& roleList);

    int32_t battleID = 0;
    BattleData* battleData = nullptr; // the battle that owns this record
    bool win = false;
    Fighters heroFighterList;
    std::shared_ptr<ShowData> hero;
    Fighters enemyFighterList;
    std::shared_ptr<ShowData> enemy;
    std::vector<std::vector<FlowInfo>> battleFlow;
    std::vector<std::shared_ptr<ShowData>> multiplayer;

private:
    void ReadTurns(ReceiveParse& rp);
};

} // namespace Devozaz
