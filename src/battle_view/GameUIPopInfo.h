#pragma once
// GameUIPopInfo: the battle overlay of life bars and numbers. Built so far: the chain banner. On
// the battle's chain event it shows the banner with the skill's name, plays the chain sound, and
// after two seconds calls the battle back and hides the banner (its art comes later).
#include "engine/core/Component.h"
#include "engine/core/Handler.h"
#include "engine/time/Routine.h"

#include <string>

namespace Devozaz {

class GameUIPopInfo : public eng::Component {
public:
    static constexpr float ChainBannerSeconds = 2;

    static GameUIPopInfo* instance();

    void Awake() override;
    void OnDestroy() override;

    // EVENT_CHAINSKILL: the assistant's hero record, the skill name, the callback when shown.
    void ChainSkill(const eng::Objs& args);

    bool chainShown = false;   // the banner is up
    std::string chainSkillName; // what the banner names

private:
    eng::Routine ShowChain(eng::Handler callback);
};

} // namespace Devozaz
