#pragma once
// The battle's random source: every rule draw of a battle goes through it, in the rules' order,
// and is reported to the attached trace. In the client it takes the engine's shared generator;
// tests and headless runs give it a list of draws instead, so a battle can be replayed draw for
// draw. A draw is a float u in [0, 1]; a chance roll succeeds when u < p, a pick among n takes
// min(floor(u * n), n - 1).
#include "src/battle/BattleTrace.h"

#include "engine/core/Random.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace Devozaz {

// A list of draws that ran out, or that holds a value outside [0, 1].
class BattleDrawError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class BattleRandom {
public:
    // Draws from the engine's shared generator from now on (the client's source).
    static void UseEngine();
    // Draws these values in order from now on. Throws BattleDrawError naming the first value
    // outside [0, 1] (counted from 1); the source is then left as it was.
    static void UseDraws(std::vector<float> draws);
    // Whether a list is in use.
    static bool UsesDraws() { return fromList; }
    // Draws made since the last UseEngine or UseDraws.
    static size_t Count() { return used; }

    // A chance roll: true when u < p. A cast rolls a few of these per target, so the roll
    // itself is made in place and only the report to a trace is a call.
    static bool Chance(RollWhat what, int32_t fid, int32_t target, int32_t id, float p) {
        const float u = Draw();
        const bool ok = u < p;
        if (BattleTrace::On())
            RecordChance(what, fid, target, id, u, p, ok);
        return ok;
    }
    // A pick among n (n >= 1): min(floor(u * n), n - 1). For n below 1 nothing is drawn and the
    // result is 0.
    static int32_t Pick(RollWhat what, int32_t fid, int32_t target, int32_t id, int32_t n);

private:
    // The next u; BattleDrawError when the list has run out.
    static float Draw() {
        if (!fromList) {
            ++used;
            return eng::Random::Value();
        }
        return DrawListed();
    }
    static float DrawListed();
    static void RecordChance(RollWhat what, int32_t fid, int32_t target, int32_t id, float u, float p, bool ok);

    static inline bool fromList = false;
    static inline std::vector<float> list;
    static inline size_t used = 0;
};

} // namespace Devozaz
