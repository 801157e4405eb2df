#pragma once
// The battle's mini games: a skill interrupts the battle with a short game whose outcome adds to
// its damage. A game holds the skill's targets and the handler it reports its result to, called
// with (SkillTriggerType kind, value): the slash game reports HitFly with a float, the poison
// settlement Poison with one float per target.
#include "engine/core/Component.h"
#include "engine/core/Handler.h"

#include <memory>
#include <vector>

namespace Devozaz {

class FighterData;

class SmallGameBase : public eng::Component {
public:
    using endHandler = eng::Handler;

    endHandler end;
    std::vector<std::shared_ptr<FighterData>> targets;
};

// The poison settlement: on its first frame every poison buff on the targets turns into damage
// (its value times its duration in turns) and is removed; the totals are reported at once.
class PoisonGame : public SmallGameBase {
public:
    void Init(std::vector<std::shared_ptr<FighterData>> tg, endHandler e);
    void CreateEffect();

protected:
    void Start() override { CreateEffect(); }
};

} // namespace Devozaz
