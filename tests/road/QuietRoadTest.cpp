// The console of the road as a player's client shows it: the shipped, release configuration and no
// --verbose. Both runs (a role created, which plays the opening battle, then entered again) end in
// the main city and print a few dozen lines at most, none of them an error.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/road/ProgramFixture.h"

namespace {

using namespace roadtest;

class QuietRoadTest : public ProgramRoadTest {
protected:
    void SetUp() override {
        ProgramRoadTest::SetUp();
        if (HasFatalFailure()) return;
        fs::copy_file(Source("assets/Config.txt"), work / "package" / "Config.txt", fs::copy_options::overwrite_existing);
    }
    // The client's console (both of its streams) of one run of a road script.
    std::vector<std::string> Run(const std::string& script, int& code) {
        const std::string directory = ready["directory"];
        const fs::path out = work / (script + ".console");
        Program client(Binary("apps/devozaz-client"),
                       {"--data-dir", (work / "data").string(), "--package-dir", (work / "package").string(), "--temp-dir",
                        (work / "temp").string(), "--backend", "headless", "--directory-base",
                        "http://" + directory + "/qoro", "--frames", "5400", "--until", "Main", "--script",
                        Source("assets/scripts/" + script).string()},
                       out, /*stdoutToo=*/true);
        code = client.Wait(90s);
        std::vector<std::string> lines;
        std::ifstream in(out);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

TEST_F(QuietRoadTest, ARunThatReachesTheCityPrintsAFewLinesAndNoError) {
    for (const char* script : {"road-first.txt", "road-again.txt"}) {
        SCOPED_TRACE(script);
        int code = -1;
        const std::vector<std::string> lines = Run(script, code);
        std::string console;
        for (const std::string& l : lines) console += l + "\n";
        ASSERT_EQ(code, 0) << console;
        EXPECT_NE(console.find("devozaz-client: state Main"), std::string::npos) << console;
        EXPECT_LE(lines.size(), 40u) << console;
        for (const std::string& l : lines) {
            EXPECT_NE(l.rfind("[error]", 0), 0u) << l;
            // A battle's effects are models the loader releases: its cache never runs over.
            EXPECT_EQ(l.find("bundle cache count exceeds"), std::string::npos) << l;
        }
    }
}

} // namespace
