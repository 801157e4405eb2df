/*
 * Builds small recorded battles and plays them to the end without real waiting. The static helpers
 * fill RecordWriter's structs, the writer turns them into body bytes, and Keep stores those as the
 * battle's saved reply. RunUntil then steps the virtual clock while the battle writes its trace,
 * which Events and Ended read back. Hp looks at the fighters themselves.
 */
#pragma once
// Replays on the sample tables: a battle of the flow-loop fixture's kind with the shipped tables
// loaded, records written as data, and the virtual clock run to the battle's end.
#include "tests/battle/BattleRulesFixture.h"
#include "tests/battle/RecordWriter.h"
#include "tests/support/SampleTables.h"

#include "src/battle/BattleRecord.h"
#include "src/battle_view/PauseManager.h"

#include "engine/core/World.h"

#include <string>
#include <variant>
#include <vector>

namespace Devozaz::test {

class RecordTest : public BattleRulesTest {
public:
    using W = RecordWriter;

protected:
    void SetUp() override {
        BattleRulesTest::SetUp();
        LoadSampleTables();
    }

public:
    static W::Side Ours(std::vector<W::Fighter> fighters) { return SideOf(1, "ours", 10001, std::move(fighters)); }
    static W::Side Theirs(std::vector<W::Fighter> fighters) { return SideOf(2, "theirs", 10003, std::move(fighters)); }
    // rid is the side's avatar template; each fighter brings its own. In a replay a fighter of the
    // first side at site 1 has fid 1, and one at site 1 of the second side has fid 101.
    static W::Side SideOf(int32_t id, const char* name, int32_t rid, std::vector<W::Fighter> fighters) {
        W::Side s;
        s.id = id;
        s.name = name;
        s.rid = rid;
        s.fighters = std::move(fighters);
        return s;
    }
    static W::Fighter Hero(uint8_t site, int32_t rid, int32_t hp, std::vector<W::Skill> skills = {}) {
        W::Fighter f;
        f.site = site;
        f.rid = rid;
        f.hp = hp;
        f.skills = std::move(skills);
        return f;
    }
    // The flow keeps the defaults for the rest: a normal action that is carried out, with no
    // triggers.
    static W::Flow Strike(int32_t attacker, int32_t attackerHp, std::vector<W::Hit> hits, int32_t sid = 20001) {
        W::Flow f;
        f.attacker = attacker;
        f.attackerHp = attackerHp;
        f.sid = sid;
        f.targets = std::move(hits);
        return f;
    }
    // hurt is negative for damage, and hpAfter is written as given, not computed: a fighter with
    // 900 hp hit for -400 needs 500 here.
    static W::Hit Hit(int32_t fid, int32_t hurt, int32_t hpAfter) {
        W::Hit h;
        h.fid = fid;
        h.hurt = hurt;
        h.hpAfter = hpAfter;
        return h;
    }

protected:
    // The battle's record kind and its kept reply.
    void Keep(BattleType type, const std::vector<uint8_t>& body, int16_t id = 22104) {
        battle->battleType = type;
        battle->saveReceive = W::Frame(body, id);
    }

    // Runs the virtual clock until the battle ends (or nothing is due, or until stop holds).
    void RunUntil(const std::function<bool()>& stop = {}) {
        // The end and stop are tested before each tick, so no time passes if either already holds.
        // The limit keeps a battle that never ends from hanging the test, so callers check Ended()
        // afterwards.
        for (int i = 0; i < 200000 && !Ended() && !(stop && stop()) && eng::World::Current().TickToNextDue(); ++i) {
        }
    }
    // Looks at the whole trace. Before a second battle in the same test, clear the events, or
    // RunUntil returns at once.
    bool Ended() const { return !trace.Of<trace::End>().empty(); }

    // The trace's events without their times, one text each.
    std::vector<std::string> Events() const {
        std::vector<std::string> out;
        // Overload resolution picks the text, and an event without its own overload becomes
        // "other", so positions in the list still match the trace.
        for (const BattleTraceEvent& e : trace.events)
            out.push_back(std::visit([](const auto& v) { return Text(v); }, e.entry));
        return out;
    }
    static std::string Text(const trace::Act& a) {
        std::string s = "act " + std::to_string(static_cast<int>(a.flow)) + " " + std::to_string(a.fid) + " " +
                        std::to_string(a.skill);
        for (int32_t t : a.targets)
            s += " " + std::to_string(t);
        return s;
    }
    static std::string Text(const trace::Hp& h) { return "hp " + std::to_string(h.fid) + " " + std::to_string(h.hp); }
    static std::string Text(const trace::Turn& t) { return "turn " + std::to_string(t.n); }
    static std::string Text(const trace::Wave& w) { return "wave " + std::to_string(w.n); }
    static std::string Text(const trace::Dead& d) { return "dead " + std::to_string(d.fid); }
    static std::string Text(const trace::End& e) { return std::string("end ") + (e.win ? "win" : "loss"); }
    static std::string Text(const trace::Power& p) {
        return "power " + std::to_string(p.fid) + " " + std::to_string(p.power);
    }
    template <class T>
    static std::string Text(const T&) {
        return "other";
    }

    float Hp(int32_t fid) const {
        // Asks the manager's current battle and not the fixture's, because starting a replay can
        // replace it. An unknown fid gives -1, which differs from a dead fighter's 0.
        BattleData::Fighter f = BattleManager::battleData->GetFighter(fid);
        return f ? f->hp : -1;
    }
};

} // namespace Devozaz::test
