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
    // The client's console (both of its streams) of one run of a road script: until the city
    // (and the script's end), or with idle, for that many frames whatever the state.
    std::vector<std::string> Run(const std::string& script, int& code, int64_t idle = 0) {
        const std::string directory = ready["directory"];
        const fs::path out = work / (script + ".console");
        std::vector<std::string> args{"--data-dir", (work / "data").string(), "--package-dir", (work / "package").string(),
                                      "--temp-dir", (work / "temp").string(), "--backend", "headless", "--directory-base",
                                      "http://" + directory + "/qoro", "--script", Source("assets/scripts/" + script).string()};
        if (idle > 0) {
            for (const char* a : {"--unpaced", "--frames"}) args.push_back(a);
            args.push_back(std::to_string(idle));
        } else {
            for (const char* a : {"--frames", "5400", "--until", "Main"}) args.push_back(a);
        }
        Program client(Binary("apps/devozaz-client"), args, out, /*stdoutToo=*/true, work);
        code = client.Wait(idle > 0 ? 400s : 90s);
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

// A person who leaves the client standing in the city: after the road, ten minutes of game time
// (60 frames a second, unpaced) write only a few lines from the city on; what repeats each second
// is written once, with its count when it stops.
TEST_F(QuietRoadTest, TenMinutesIdleInTheCityAddFewLines) {
    constexpr int64_t road = 5400, idle = 10 * 60 * 60;
    int code = -1;
    const std::vector<std::string> lines = Run("road-first.txt", code, road + idle);
    std::string console, inCity;
    size_t cityLines = 0;
    bool city = false;
    for (const std::string& l : lines) {
        console += l + "\n";
        if (city) {
            inCity += l + "\n";
            ++cityLines;
        }
        city = city || l == "devozaz-client: state Main";
    }
    ASSERT_EQ(code, 0) << console;
    ASSERT_TRUE(city) << console;
    EXPECT_LT(cityLines, 20u) << inCity;
    EXPECT_EQ(inCity.find("language no id"), std::string::npos) << inCity;
}

} // namespace
