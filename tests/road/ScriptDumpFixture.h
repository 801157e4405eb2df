#pragma once
// A road test that plays a script of assets/scripts with its tree dumps written into the work
// folder, and reads the dumps' objects (their active flag and text) and the frames the client sent.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/road/ProgramFixture.h"

namespace roadtest {

class ScriptDumpTest : public ProgramRoadTest {
protected:
    // The script with its dumps in the work folder ("tree-" and the dump's name); it ends before
    // the first line that is one of cut.
    fs::path Script(const std::string& name, const std::vector<std::string>& cut = {}) {
        const fs::path out = work / name;
        std::ifstream in(Source("assets/scripts/" + name));
        std::ofstream script(out);
        for (std::string line; std::getline(in, line);) {
            bool stop = false;
            for (const std::string& c : cut) stop = stop || line == c;
            if (stop) break;
            if (line.rfind("dump-tree ", 0) == 0) line = "dump-tree " + (work / ("tree-" + line.substr(10))).string();
            script << line << "\n";
        }
        return out;
    }
    // Plays the script (see Script); its error output goes to the work folder's NAME.err.
    void Play(const std::string& name, const std::vector<std::string>& cut = {}) {
        StartClient({"--unpaced", "--frames", "60000", "--until", "Main", "--script", Script(name, cut).string()}, name + ".err");
        ASSERT_EQ(client->Wait(240s), 0) << ReadFile(work / (name + ".err"));
    }
    std::string Dump(const std::string& name) const { return ReadFile(work / ("tree-" + name)); }
    // The bodies (hex) of the frames of id the client sent.
    std::vector<std::string> Sent(int id) const {
        std::vector<std::string> out;
        for (const json& f : FrameRecords())
            if (f["id"] == id) out.push_back(f["hex"].get<std::string>().substr(16));
        return out;
    }
    // The fields of the dump's object whose path ends with path.
    static std::vector<std::string> Fields(const std::string& dump, const std::string& path) {
        std::istringstream in(dump);
        for (std::string line; std::getline(in, line);) {
            const size_t at = line.find(path + "\t");
            if (at == std::string::npos || (at != 0 && line[at - 1] != '/')) continue;
            std::vector<std::string> parts;
            std::istringstream fields(line.substr(at));
            for (std::string f; std::getline(fields, f, '\t');) parts.push_back(f);
            return parts;
        }
        return {};
    }
    static std::string Text(const std::string& dump, const std::string& path) {
        std::vector<std::string> parts = Fields(dump, path);
        return parts.size() > 3 ? parts[3] : parts.empty() ? "?" : "";
    }
    static bool Active(const std::string& dump, const std::string& path) {
        std::vector<std::string> parts = Fields(dump, path);
        return parts.size() > 1 && parts[1] == "1";
    }
    // The faults the run's log must not show.
    void ExpectNotLogged(const std::string& name, const std::vector<std::string>& faults) const {
        const std::string log = ReadFile(work / (name + ".err"));
        for (const std::string& fault : faults) EXPECT_EQ(log.find(fault), std::string::npos) << fault;
    }
};

} // namespace roadtest
