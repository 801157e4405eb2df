/*
 * Names the kinds of battle rolls and appends timed entries to the trace currently attached, if
 * there is one.
 */
#include "src/battle/BattleTrace.h"

#include "engine/time/Time.h"

namespace Devozaz {

std::string_view RollWhatName(RollWhat w) {
    switch (w) {
    case RollWhat::hit: return "hit";
    case RollWhat::crit: return "crit";
    case RollWhat::withstand: return "withstand";
    case RollWhat::ignore: return "ignore";
    case RollWhat::buff: return "buff";
    case RollWhat::trigger: return "trigger";
    case RollWhat::followup: return "followup";
    case RollWhat::randomD: return "randomD";
    case RollWhat::reward: return "reward";
    case RollWhat::talkLine: return "talkLine";
    case RollWhat::talk: return "talk";
    case RollWhat::talkVariant: return "talkVariant";
    }
    // Reached only by a value outside the listed kinds, which yields an empty name.
    return {};
}

void BattleTrace::Record(const BattleTraceEntry& entry) {
    // Without an attached trace, recording does nothing, so callers need no check.
    if (!current)
        return;
    current->events.push_back({eng::Time::timeAsDouble(), entry});
}

} // namespace Devozaz
