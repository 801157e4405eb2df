#pragma once
// The guild's roads: the guild scenarios of tools/sandbox/scenarios merged over the road's, the
// first road that creates the role, then a guild script whose "dump-tree @name" steps write their
// trees into the run's folder.
#include <fstream>
#include <string>
#include <vector>

#include "tests/road/ProgramFixture.h"

namespace roadtest {

class GuildScriptRoadTest : public ProgramRoadTest {
protected:
    // The scenarios merged over the road's, in order.
    virtual std::vector<std::string> Scenarios() const = 0;
    void EditScenario(json& scenario) override {
        for (const std::string& name : Scenarios()) {
            json part;
            std::ifstream(Source("tools/sandbox/scenarios/" + name)) >> part;
            scenario.merge_patch(part);
        }
    }
    // The first road, then the script (a path from the source root); returns the script run's log.
    std::string RunAfterFirst(const std::string& script) {
        StartClient({"--frames", "5400", "--until", "Main", "--script", Source("assets/scripts/road-first.txt").string()},
                    "first.err");
        EXPECT_EQ(client->Wait(90s), 0) << client->Errors();
        StartClient({"--unpaced", "--frames", "100000", "--until", "Main", "--script", Script(script).string()}, "guild.err");
        const int exit = client->Wait(280s);
        const std::string log = ReadFile(work / "guild.err");
        EXPECT_EQ(exit, 0) << log.substr(log.size() > 8000 ? log.size() - 8000 : 0);
        return log;
    }
    // The script with each "@name" of its tree dumps made a file of the run's folder.
    fs::path Script(const std::string& relative) {
        std::ifstream in(Source(relative));
        const fs::path out = work / "guild.txt";
        std::ofstream o(out);
        for (std::string line; std::getline(in, line);) {
            if (const size_t at = line.find(" @"); line.rfind("dump-tree", 0) == 0 && at != std::string::npos)
                line = "dump-tree " + (work / (line.substr(at + 2) + "-tree.txt")).string();
            o << line << "\n";
        }
        return out;
    }
    std::string Tree(const std::string& name) { return ReadFile(work / (name + "-tree.txt")); }
    // The frames' bodies of one request id, in the order they arrived.
    std::vector<std::string> Bodies(int id) const {
        std::vector<std::string> out;
        for (const auto& [i, body] : Frames())
            if (i == id) out.push_back(body);
        return out;
    }
    static bool Shown(const std::string& line) { return line.find("\t1\t") != std::string::npos; }
};

} // namespace roadtest
