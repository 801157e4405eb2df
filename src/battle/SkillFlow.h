#pragma once
// SkillFlow: one cast of one skill by one fighter, a component on the caster's object. Init
// decides every hit at once (SkillValue); when the engine starts the component the cast plays its
// wind-up, hits and buffs on cast waits (which stand still while the battle is paused), runs the
// death check, calls its end handler on the battle manager and removes itself a second later.
#include "src/battle/BattleEnums.h"

#include "engine/core/Component.h"
#include "engine/time/Routine.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Devozaz {

class BattleData;
class BattleManager;
class FighterData;
class SkillData;
class SkillValue;

class SkillFlow : public eng::Component {
public:
    using Fighter = std::shared_ptr<FighterData>;
    using Fighters = std::vector<Fighter>;
    // The flow loop's end operation the cast calls once it is over.
    using skillFlowHandler = void (BattleManager::*)();

    SkillFlow();
    ~SkillFlow() override;

    void Init(std::shared_ptr<BattleData> bd, Fighter m, Fighters tfds, std::shared_ptr<SkillData> sd,
              skillFlowHandler ed, bool iTurn);
    void Start() override;

    eng::Routine DoFlow();
    eng::Routine Release();
    eng::Routine Function();
    eng::Routine OneSkill();
    eng::Routine AllSkill();
    eng::Routine Move(bool back);
    eng::Routine FlyCombo(int32_t combo, int32_t index);
    // The hit moment: combo (from 0) on target index.
    void Effect(Fighter fd, int32_t combo, int32_t index);
    void ShowBuff();
    eng::Routine HitFly(Fighter fd);
    void AddGame(SkillTriggerType triggerType, float dt);
    // A cast wait: scaled time that stands still while the battle is paused; 0 or less ends at once.
    // An awaitable rather than a routine, so that each of a cast's many waits costs no frame.
    struct CastWait : eng::WaitHeld {
        using eng::WaitHeld::WaitHeld;
        bool await_ready() const noexcept { return !(seconds > 0); }
    };
    static CastWait WaitTime(float s);

    std::shared_ptr<BattleData> battleData;
    std::shared_ptr<SkillData> skillData;
    Fighter myData;
    Fighters targetData;
    skillFlowHandler PlayEnd = nullptr;
    std::unique_ptr<SkillValue> skillValue;
    bool iTurn = false;

private:
    void CallEnd(BattleManager& bm);

    // Flights and knock-ups still in the air: their hits land before the death check.
    int32_t inAir_ = 0;
};

} // namespace Devozaz
