// A stored battle record asked for from the main city: the real client sends 12214 to the
// sandbox, takes its 22104 and starts the replay through the loading scene; a record that does
// not read starts nothing and the client stays in the city.
#include "tests/road/ProgramFixture.h"

namespace roadtest {
namespace {

class ReplayRoadTest : public ProgramRoadTest {
protected:
    // The road's first script up to the main city, then steps. The run ends at a last step that
    // names nothing (exit 3), so that it stops as soon as the steps before it are done; true when
    // it stopped there.
    bool Run(const std::vector<std::string>& steps, const std::string& name) {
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
        StartClient({"--script", (work / (name + ".txt")).string(), "--frames", "7200"}, name + ".err");
        return client->Wait(120s) == 3 && client->Errors().find("`click TheEnd`: no such object") != std::string::npos;
    }
    // The bodies (hex, after the 8-byte header) of the frames of id the client sent.
    std::vector<std::string> Sent(int id) const {
        std::vector<std::string> out;
        std::ifstream in(work / "frames.jsonl");
        for (std::string line; std::getline(in, line);) {
            json f = json::parse(line);
            if (f["id"] == id)
                out.push_back(f["hex"].get<std::string>().substr(16));
        }
        return out;
    }
};

TEST_F(ReplayRoadTest, TheCityAsksForARecordAndItsReplyStartsTheReplay) {
    ASSERT_TRUE(Run({"replay 7 Record", "wait-state Load", "frames 30"}, "replay")) << client->Errors();
    EXPECT_EQ(Sent(12214), (std::vector<std::string>{"00000007"})) << "the record id, nothing else";
    const std::string log = ReadFile(work / "replay.err");
    EXPECT_NE(log.find("battle record 7 read as Record: 2 turns, 4 fighters"), std::string::npos) << client->Errors();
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
    EXPECT_EQ(Sent(12214).size(), 1u);
    const std::string log = ReadFile(work / "bad.err");
    EXPECT_NE(log.find("the battle record is refused and no battle starts: battle record: the body ends inside"),
              std::string::npos)
        << client->Errors();
    EXPECT_EQ(log.find("battle record 7 read"), std::string::npos) << "no battle was prepared";
}

} // namespace
} // namespace roadtest
