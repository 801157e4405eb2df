#pragma once
// AniManager: the one place through which the client drives the animators of characters. Every
// character model offers the states "attack", "skill", "bigskill", "hurt" and "show" on its first
// layer and the parameters "speed" (float), "die", "show" and "stun" (bool). Each operation does
// nothing without an animator.
#include "engine/anim/Animator.h"
#include "src/app/Act.h"
#include "src/app/ManagerBase.h"

namespace Devozaz {

class AniManager : public ManagerBase<AniManager> {
public:
    void Init() override {}
    // Plays the state named after n on the first layer from its start (nothing for none).
    void DoAct(eng::Animator* ani, Act n);
    void DoAct(eng::Animator* ani, Act n, bool b);
    void DoAct(eng::Animator* ani, Act n, float v);
    // On an enabled animator: plays the state from its start; a hurt is dropped while stunned.
    void BreakAct(eng::Animator* ani, Act n);
    void ChangeSpeed(eng::Animator* ani, float v);
};

} // namespace Devozaz
