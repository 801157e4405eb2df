#pragma once
// PauseManager: freezes the battle scene around a mini game. Pause stops every fighter's animation,
// every active pooled effect (animators and particle systems) and the camera path, lifts a skill's
// slow motion for the time of the pause, and sets isPause, which stops the casts' and the camera's
// clocks; the game's own fighters are let loose again with NoPauseFighter. Game time runs on.
// Play resumes exactly what Pause stopped.
#include <memory>
#include <vector>

#include "engine/core/Ref.h"

namespace eng {
class Animator;
class ParticleSystem;
} // namespace eng

namespace Devozaz {

class FighterData;

class PauseManager {
public:
    static inline bool isPause = false;
    // A slow motion ran when the pause began; the resume brings it back.
    static inline bool isSlow = false;
    static inline std::vector<eng::Ref<eng::Animator>> allAni;
    static inline std::vector<eng::Ref<eng::ParticleSystem>> allPar;

    static void Init() {}
    static void Pause();
    static void Play();
    // The listed fighters move during the pause.
    static void NoPauseFighter(const std::vector<std::shared_ptr<FighterData>>& tl);
    // The slow motion's toggle, run at pause and at resume.
    static void SpeedCheck();
};

} // namespace Devozaz
