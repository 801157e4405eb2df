// The headless replay program: a record file replayed to its end gives the record's outcome and
// hit points, the same trace every time; a bad record or command line ends in exit 1 or 2.
#include <gtest/gtest.h>

#include "src/devtools/BattleRunCommand.h"
#include "tests/battle/RecordWriter.h"
#include "tests/devtools/BattleToolFixture.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace Devozaz::test {
namespace {

namespace fs = std::filesystem;
using W = RecordWriter;

// Builds one action with a single target. A loss is written as a negative hurt, and the hit points
// after it are given separately: -300 on a fighter with 900 leaves 600. The attacker's own hit
// points are recorded as well.
W::Flow Strike(int32_t attacker, int32_t attackerHp, int32_t target, int32_t hurt, int32_t hpAfter) {
    W::Flow f;
    f.attacker = attacker;
    f.attackerHp = attackerHp;
    W::Hit h;
    h.fid = target;
    h.hurt = hurt;
    h.hpAfter = hpAfter;
    f.targets = {h};
    return f;
}

// A side with one fighter at site 1, which gets the fighter id 1 on the first side and 101 on the
// second.
W::Side Side(int32_t id, int32_t rid, int32_t hp) {
    W::Side s;
    s.id = id;
    s.rid = rid;
    W::Fighter f;
    f.site = 1;
    f.rid = rid;
    f.hp = hp;
    s.fighters = {f};
    return s;
}

class BattleReplayTest : public BattleToolTest {
protected:
    // The stream is a temporary that closes at the end of the statement, so the bytes are on disk
    // before Replay reads them. An empty body leaves an empty file in place of the previous
    // record.
    void Record(const std::vector<uint8_t>& body) const {
        std::ofstream(dir / "record.bin", std::ios::binary)
            .write(reinterpret_cast<const char*>(body.data()), static_cast<std::streamsize>(body.size()));
    }
    // Returns the program's exit code. The extra arguments come after the fixed ones, and the
    // trace always goes to the same file.
    int Replay(std::vector<std::string> extra) {
        std::vector<std::string> args{"replay", "--tables", (dir / "tables").string(), "--record",
                                      (dir / "record.bin").string(), "--trace", (dir / "trace.json").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return Command(args);
    }
};

TEST_F(BattleReplayTest, ARecordIsReplayedToItsEndTheSameEveryTime) {
    Record(W::Pvp(9, true, {Side(1, 10001, 1000), Side(2, 10003, 900)},
                  {{Strike(1, 1000, 101, -300, 600), Strike(101, 600, 1, -100, 900)},
                   {Strike(1, 990, 101, -300, 300)}}));
    ASSERT_EQ(Replay({"--kind", "Arena"}), 0) << errText;
    const std::string first = Read(dir / "trace.json");
    nlohmann::json t = Trace();
    EXPECT_EQ(t["kind"], "Arena");
    EXPECT_TRUE(t["win"].get<bool>()) << "the record's outcome";
    // The results are all in the record, so a replay draws no random numbers.
    EXPECT_EQ(t["draws"], 0);
    std::map<int, float> hp;
    for (const auto& f : t["fighters"])
        hp[f["fid"].get<int>()] = f["hp"].get<float>();
    // Fighter 1 falls from 1000 to 900 and then acts with a recorded 990, which replaces the 900.
    // Fighter 101 goes from 900 to 600 to 300.
    EXPECT_EQ(hp, (std::map<int, float>{{1, 990}, {101, 300}}));
    std::vector<std::string> course;
    for (const auto& e : t["events"])
        if (e["e"] == "act" || e["e"] == "turn" || e["e"] == "end")
            course.push_back(e["e"].get<std::string>() +
                             (e["e"] == "act" ? " " + std::to_string(e["fid"].get<int>()) : ""));
    EXPECT_EQ(course, (std::vector<std::string>{"turn", "act 1", "act 101", "turn", "act 1", "end"}));
    ASSERT_EQ(Replay({"--kind", "Arena"}), 0) << errText;
    EXPECT_EQ(Read(dir / "trace.json"), first);
}

TEST_F(BattleReplayTest, ATeamRecordFightsTheStagesMonsters) {
    W::Member m;
    m.site = 2;
    // Team stage 1 fights fight position 1: monsters at sites 1, 3 and 5 of wave 1.
    Record(W::Pve(false, {m}, {{Strike(2, 1000, 103, -50, 10), Strike(105, 10, 2, -10, 990)}}));
    ASSERT_EQ(Replay({"--kind", "Multiplayer", "--level", "1"}), 0) << errText;
    nlohmann::json t = Trace();
    EXPECT_FALSE(t["win"].get<bool>());
    std::map<int, float> hp;
    for (const auto& f : t["fighters"])
        hp[f["fid"].get<int>()] = f["hp"].get<float>();
    EXPECT_EQ(hp.at(2), 990);
    // The second strike does not touch fighter 103, so it keeps the 10 left by the first. Fighter
    // 2 acts with 1000 and ends at 990 after the loss of 10.
    EXPECT_EQ(hp.at(103), 10);
    EXPECT_EQ(hp.at(105), 10) << "the actor's recorded hit points";
}

TEST_F(BattleReplayTest, BadRecordsAndCommandLinesAreRefused) {
    struct Case {
        const char* name;
        std::vector<uint8_t> body;
        std::vector<std::string> args;
        int rc;
        const char* says;
    };
    const std::vector<uint8_t> cut =
        W::Cut(W::Pvp(1, true, {Side(1, 10001, 1), Side(2, 10003, 1)}, {{Strike(1, 1, 101, -1, 0)}}), 5);
    // Exit 2 stands for a bad command line and exit 1 for bad data. The cases that expect 2 have
    // an empty record, which by itself would give 1, so they also show that the arguments are
    // checked first.
    const Case cases[] = {
        {"a record cut short", cut, {"--kind", "Arena"}, 1, "at offset"},
        {"no bytes at all", {}, {"--kind", "Arena"}, 1, "the body ends inside battleID at offset 0"},
        {"a simulated kind", {}, {"--kind", "Normal"}, 2, "not a record kind"},
        {"a team stage without its row", {}, {"--kind", "Multiplayer"}, 2, "--level"},
        {"a team stage row that is not there", W::Pve(true, {}, {{}}), {"--kind", "Multiplayer", "--level", "99"}, 1,
         "teamDuplicateTemplate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Record(c.body);
        // Removes the trace of the previous case, so that the error read below can only come from
        // this run.
        fs::remove(dir / "trace.json");
        EXPECT_EQ(Replay(c.args), c.rc);
        EXPECT_NE(errText.find(c.says), std::string::npos) << errText;
        // The error is looked for in the trace just for exit 1; for a bad command line the error
        // text alone is checked.
        if (c.rc == 1) {
            EXPECT_NE(Trace()["error"].get<std::string>().find(c.says), std::string::npos);
        }
    }
}

} // namespace
} // namespace Devozaz::test
