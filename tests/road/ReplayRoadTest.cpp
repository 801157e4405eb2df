// A stored battle record asked for from the main city: the real client sends 12214 to the
// sandbox, takes its 22104, starts the replay through the loading scene, plays it to the record's
// end and comes back to the city; a record that does not read starts nothing and the client stays
// in the city.
#include "tests/road/ProgramFixture.h"

#include <map>

namespace roadtest {
namespace {

class ReplayRoadTest : public ProgramRoadTest {
protected:
    // The road's first script up to the main city, then steps. The run ends at a last step that
    // names nothing (exit 3), so that it stops as soon as the steps before it are done; true when
    // it stopped there.
    bool Run(const std::vector<std::string>& steps, const std::string& name, bool unpaced = false) {
        std::ofstream script(work / (name + ".txt"));
        std::ifstream road(Source("assets/scripts/road-first.txt"));
        for (std::string line; std::getline(road, line);) {
            script << line << "\n";
            if (line == "wait-state Main") break; // the login part
        }
        for (const std::string& s : steps)
            script << s << "\n";
        script << "click TheEnd\n";
        script.close();
        std::vector<std::string> args{"--script", (work / (name + ".txt")).string(), "--frames", unpaced ? "100000" : "7200"};
        if (unpaced)
            args.push_back("--unpaced");
        StartClient(args, name + ".err");
        return client->Wait(120s) == 3 && client->Errors().find("`click TheEnd`: no such object") != std::string::npos;
    }
};

TEST_F(ReplayRoadTest, TheCityAsksForARecordAndItsReplyStartsTheReplay) {
    ASSERT_TRUE(Run({"replay 7 Record", "wait-state Load", "frames 30"}, "replay")) << client->Errors();
    EXPECT_EQ(Asked(12214), (std::vector<std::string>{"00000007"})) << "the record id, nothing else";
    const std::string log = ReadFile(work / "replay.err");
    EXPECT_NE(log.find("battle record 7 read as Record: 2 turns, 4 fighters"), std::string::npos) << client->Errors();
    EXPECT_EQ(log.find("refused"), std::string::npos);
}

// The fight check the battle's end sends (12005, type 3) carries each fighter's hit points: they
// are the record's last for every fighter, so the whole record was played.
TEST_F(ReplayRoadTest, TheReplayIsPlayedToTheRecordsEndAndTheClientComesBackToTheCity) {
    // The replay ends in the player-versus-player result view, whose exit leaves the battle.
    ASSERT_TRUE(Run({"replay 7 Record", "wait-state Battle", "wait-window GameUIBattleResult/PvP", "frames 30",
                     "click GameUIBattleResult/PvP/BottomRight/ButtonExit", "wait-state Main"},
                    "played", true))
        << client->Errors();
    std::vector<std::string> ends;
    for (const std::string& body : Asked(12005))
        if (body.substr(0, 2) == "03")
            ends.push_back(body);
    ASSERT_EQ(ends.size(), 1u) << ReadFile(work / "played.err");
    // Type, count, then 77 bytes a fighter: fid, site, hit points, ...
    const std::string& end = ends[0];
    const size_t count = std::stoul(end.substr(2, 2), nullptr, 16);
    ASSERT_EQ(end.size(), 2 * (2 + 77 * count));
    std::map<long, long> hp;
    for (size_t k = 0; k < count; ++k) {
        const std::string entry = end.substr(2 * (2 + 77 * k), 2 * 77);
        hp[std::stol(entry.substr(0, 8), nullptr, 16)] = static_cast<int32_t>(std::stoul(entry.substr(10, 8), nullptr, 16));
    }
    EXPECT_EQ(hp, (std::map<long, long>{{1, 820}, {2, 950}, {101, 0}, {102, 0}}))
        << "the attacker's hit points of the last flow, the untouched ally's, and both foes felled by it";
    const std::string log = ReadFile(work / "played.err");
    EXPECT_NE(log.find("battle record 7 read as Record: 2 turns, 4 fighters"), std::string::npos);
    EXPECT_EQ(log.find("refused"), std::string::npos);
}

class BadRecordRoadTest : public ReplayRoadTest {
protected:
    // The record reply cut inside its last flow.
    void EditScenario(json& scenario) override {
        json& fields = scenario["game"]["replies"]["12214"][0]["fields"];
        fields.erase(fields.end() - 5, fields.end());
        ASSERT_GT(fields.size(), 5u);
    }
};

TEST_F(BadRecordRoadTest, ARecordThatDoesNotReadLeavesTheClientInTheCity) {
    ASSERT_TRUE(Run({"replay 7 Record", "frames 120", "wait-state Main"}, "bad")) << client->Errors();
    EXPECT_EQ(Asked(12214).size(), 1u);
    const std::string log = ReadFile(work / "bad.err");
    EXPECT_NE(log.find("the battle record is refused and no battle starts: battle record: the body ends inside"),
              std::string::npos)
        << client->Errors();
    EXPECT_EQ(log.find("battle record 7 read"), std::string::npos) << "no battle was prepared";
}

} // namespace
} // namespace roadtest
