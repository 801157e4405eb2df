#pragma once
// GameUIPopInfo: the battle overlay of life bars and numbers. Built so far: the chain banner. On
// the battle's chain event it shows the banner with the skill's name, plays the chain sound, and
// after two seconds calls the battle back and hides the banner (its art comes later).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"

#include <cstdint>
#include <string>

namespace Devozaz {

class GameUIPopInfo : public eng::Component {
public:
    static constexpr float ChainBannerSeconds = 2;

    static GameUIPopInfo* instance();

    // The big-skill effect, hidden before every big-skill cast; none until the overlay has one.
    static inline eng::Ref<eng::GameObject> BigEffect;
    // The running total of damage the overlay shows.
    static inline int32_t allHurt = 0;
    // Removes the hero model shown for a combination skill's cut-in (not built yet).
    static void DeletMod();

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
