#pragma once
// The step of the battle's animations that run over frames (the boss bar, camera paths, screen
// specials): one frame's length of battle time rather than the next frame, so that a battle on a
// virtual clock, which jumps from due time to due time, moves them on too.
#include "engine/time/Routine.h"

namespace Devozaz {

inline constexpr float ShowFrameSeconds = 1.0f / 60.0f;

inline eng::WaitSeconds ShowFrame() { return eng::WaitSeconds(ShowFrameSeconds); }

} // namespace Devozaz
