#pragma once
// A road test that plays a script of assets/scripts (its tree dumps in the work folder, read with
// Tree and the readers of TreeDump.h) and checks what its run logged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/road/ProgramFixture.h"

namespace roadtest {

class ScriptDumpTest : public ProgramRoadTest {
protected:
    // Plays the script (see Script, and cut there); its error output goes to the work folder's
    // NAME.err, where NAME is the script's file name.
    void Play(const std::string& name, const std::vector<std::string>& cut = {}) {
        const std::string err = fs::path(name).filename().string() + ".err";
        StartClient({"--unpaced", "--frames", "100000", "--until", "Main", "--script", Script(name, cut).string()}, err);
        ASSERT_EQ(client->Wait(240s), 0) << ReadFile(work / err);
    }
    // The faults the run's log must not show.
    void ExpectNotLogged(const std::string& name, const std::vector<std::string>& faults) const {
        const std::string log = ReadFile(work / (fs::path(name).filename().string() + ".err"));
        for (const std::string& fault : faults) EXPECT_EQ(log.find(fault), std::string::npos) << fault << "\n" << log;
    }
};

} // namespace roadtest
