/*
 * Holds the state changes and slower paths of the battle's draws. Both ways of choosing a source
 * reset the count of draws, and a given list is then consumed front to back through that same
 * counter, so it serves as position and tally at once. Reports to the trace only describe a draw
 * already made and never take another.
 */
#include "src/battle/BattleRandom.h"

#include <cmath>

namespace Devozaz {
namespace {

trace::Roll RollOf(RollWhat what, int32_t fid, int32_t target, int32_t id, float u) {
    trace::Roll r;
    r.what = what;
    r.fid = fid;
    r.target = target;
    r.id = id;
    r.u = u;
    return r;
}

} // namespace

void BattleRandom::UseEngine() {
    fromList = false;
    list.clear();
    used = 0;
}

void BattleRandom::UseDraws(std::vector<float> draws) {
    // The whole list is checked before any state changes, which is what keeps the former source
    // intact on a throw.
    for (size_t k = 0; k < draws.size(); ++k)
        if (!(draws[k] >= 0.0f && draws[k] <= 1.0f)) // NaN fails too
            throw BattleDrawError("draw " + std::to_string(k + 1) + " is " + std::to_string(draws[k]) +
                                  ", outside [0, 1]");
    fromList = true;
    list = std::move(draws);
    used = 0;
}

float BattleRandom::DrawListed() {
    if (used >= list.size())
        throw BattleDrawError("draw " + std::to_string(used + 1) + " is past the end of the " +
                              std::to_string(list.size()) + " draws given");
    return list[used++];
}

void BattleRandom::RecordChance(RollWhat what, int32_t fid, int32_t target, int32_t id, float u, float p, bool ok) {
    trace::Roll r = RollOf(what, fid, target, id, u);
    r.p = p;
    r.ok = ok;
    BattleTrace::Record(r);
}

int32_t BattleRandom::Pick(RollWhat what, int32_t fid, int32_t target, int32_t id, int32_t n) {
    if (n < 1)
        return 0;
    const float u = Draw();
    const float scaled = std::floor(u * static_cast<float>(n));
    // Clamped before the cast: with n = 3, u = 0.5 gives floor(1.5) = 1, while u = 1 gives 3 and
    // is held to 2.
    const int32_t i = scaled >= static_cast<float>(n - 1) ? n - 1 : static_cast<int32_t>(scaled);
    if (BattleTrace::On()) {
        trace::Roll r = RollOf(what, fid, target, id, u);
        r.isPick = true;
        r.n = n;
        r.i = i;
        BattleTrace::Record(r);
    }
    return i;
}

} // namespace Devozaz
