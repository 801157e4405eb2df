#pragma once
// The trace of a battle: what the rules decided, in the order they decided it, for the headless
// battle program and the tests. Nothing is recorded, and nothing allocated, while no trace is
// attached; the battle's course never depends on whether one is.
#include "src/battle/BattleEnums.h"

#include <cstdint>
#include <string_view>
#include <variant>
#include <vector>

namespace Devozaz {

// What a rule draw decides.
enum class RollWhat : uint8_t {
    hit,
    crit,
    withstand,
    ignore,
    buff,
    trigger,
    followup,
    randomD,
    reward,
    talkLine,
    talk,
    talkVariant,
};

// The member's name ("randomD").
std::string_view RollWhatName(RollWhat w);

namespace trace {

// One draw of the battle's random source. A chance roll fills p and ok; a pick among n fills n
// and i (and leaves isPick set).
struct Roll {
    RollWhat what = RollWhat::hit;
    int32_t fid = 0;    // the caster, passive owner or speaker; 0 for a reward
    int32_t target = 0; // the fighter rolled against, else 0
    int32_t id = 0;     // the skill, buff, passive, follow-up or item template
    float u = 0;
    bool isPick = false;
    float p = 0;
    bool ok = false;
    int32_t n = 0;
    int32_t i = 0;
};

// A change of hit points (BattleManager::AddHurt): value as passed, hp after.
struct Hp {
    int32_t fid = 0;
    float value = 0;
    float hp = 0;
    bool hit = false;
    bool crit = false;
    bool withstand = false;
    bool ignore = false;
};

// A power event of a fighter (EVENT_POWERCHANGE), with its power after it.
struct Power {
    int32_t fid = 0;
    float power = 0;
};

// A buff put on a fighter.
struct Buff {
    int32_t fid = 0;
    int32_t id = 0;
    BuffType type = BuffType::Triggle;
    int32_t maker = 0; // the maker's fid, 0 for none
    int32_t cdNow = 0;
    int32_t markLayer = 0;
};

// A buff taken off a fighter.
struct Unbuff {
    int32_t fid = 0;
    int32_t id = 0;
};

// A death that no revival prevented (EVENT_DEAD): a fighter owing a death skill has one when it
// falls and another when it leaves its side after casting it.
struct Dead {
    int32_t fid = 0;
};

// A revival with the hit points it gives.
struct Revive {
    int32_t fid = 0;
    int32_t value = 0;
};

// A wave's opening begins (n from 1).
struct Wave {
    int32_t n = 0;
};

// A turn begins (n within the wave).
struct Turn {
    int32_t n = 0;
};

// A flow's cast begins, before its draws; skill 0 and no targets when the fighter cannot act.
struct Act {
    FlowType flow = FlowType::Normal;
    int32_t fid = 0;
    int32_t skill = 0;
    std::vector<int32_t> targets;
};

// A story talk is shown (its talk id).
struct TaskTalk {
    int32_t id = 0;
};

// A fight check report goes to the server: its check type and body.
struct Check {
    int32_t type = 0;
    std::vector<uint8_t> body;
};

// The battle ends.
struct End {
    bool win = false;
};

} // namespace trace

using BattleTraceEntry = std::variant<trace::Roll, trace::Hp, trace::Power, trace::Buff, trace::Unbuff, trace::Dead,
                                      trace::Revive, trace::Wave, trace::Turn, trace::Act, trace::TaskTalk,
                                      trace::Check, trace::End>;

struct BattleTraceEvent {
    double t = 0; // scaled game time when it was recorded
    BattleTraceEntry entry;
};

// A sink of trace events. Attach one for a battle; the rules report to the attached one.
class BattleTrace {
public:
    std::vector<BattleTraceEvent> events;

    // The sink that receives the events from now on (null: none).
    static void Attach(BattleTrace* sink) { current = sink; }
    static BattleTrace* Current() { return current; }
    static bool On() { return current != nullptr; }

    // Appends to the attached sink, stamped with the game time; nothing without one.
    static void Record(const BattleTraceEntry& entry);

    // The entries of one kind, in order (tests).
    template <class E>
    std::vector<E> Of() const {
        std::vector<E> out;
        for (const BattleTraceEvent& e : events)
            if (const E* v = std::get_if<E>(&e.entry))
                out.push_back(*v);
        return out;
    }

private:
    static inline BattleTrace* current = nullptr;
};

} // namespace Devozaz
