// The main city's crowd and the layout tool in the running client against the sandbox: the city
// asks for its players once, builds a walker per player (with the pet of the one that has one)
// and their plates, a tap on a walker raises its player's info, and the login window's developer
// row opens the layout tool, whose F1 and F2 show the two lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/road/ProgramFixture.h"

namespace {

using namespace roadtest;

class CrowdRoadTest : public ProgramRoadTest {
protected:
    static std::vector<std::string> ToMain() {
        std::ifstream in(Source("assets/scripts/road-first.txt"));
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);) {
            // The crowd needs the city, not the purchases and the level-up that the road goes on to.
            if (line.rfind("# Stamina bought", 0) == 0) break;
            if (!line.empty() && line[0] != '#') out.push_back(line);
        }
        return out;
    }
    // Runs the client on a script of these steps; its exit code. With a state to end in, the run
    // ends once the script has played there, rather than idling through the rest of its frames.
    int Run(const std::vector<std::string>& steps, const std::string& name, int frames, const std::string& until = "") {
        std::ofstream script(work / (name + ".txt"));
        for (const std::string& s : steps) script << s << "\n";
        script.close();
        std::vector<std::string> args{"--frames", std::to_string(frames), "--unpaced", "--script", (work / (name + ".txt")).string()};
        if (!until.empty()) args.insert(args.end(), {"--until", until});
        StartClient(args, name + ".err");
        return client->Wait(180s);
    }
    static std::vector<std::string> Lines(const std::string& dump, const std::string& prefix) {
        std::vector<std::string> out;
        std::istringstream in(dump);
        for (std::string line; std::getline(in, line);)
            if (line.rfind(prefix, 0) == 0) out.push_back(line);
        return out;
    }
    // The game server's frames of one id, as hex of the whole frame.
    std::vector<std::string> Sent(int id) {
        std::vector<std::string> out;
        for (const auto& [fid, hex] : FrameLog())
            if (fid == id) out.push_back(hex);
        return out;
    }
};

TEST_F(CrowdRoadTest, TheCityAsksForItsPlayersOnceAndATapOnAWalkerRaisesTheirInfo) {
    const fs::path tree = work / "crowd-tree.txt";
    std::vector<std::string> steps = ToMain();
    for (const std::string& s : {std::string("wait-window Others/Players/101/Name"), std::string("frames 10"),
                                 "dump-tree " + tree.string(), std::string("tap Others/Players/101"),
                                 std::string("frames 5"), std::string("tap Map_MainCity/Ground"), std::string("frames 5")})
        steps.push_back(s);
    ASSERT_EQ(Run(steps, "crowd", 6000, "Main"), 0) << client->Errors();

    const std::string dump = ReadFile(tree);
    EXPECT_FALSE(Lines(dump, "Others/Players/101\t1").empty()) << "a player with a pet and three looks";
    EXPECT_FALSE(Lines(dump, "Others/Players/102\t1").empty()) << "a player without either";
    const std::vector<std::string> pets = Lines(dump, "Others/Pets/");
    ASSERT_FALSE(pets.empty());
    EXPECT_EQ(pets[0].rfind("Others/Pets/101_", 0), 0u) << pets[0];
    EXPECT_TRUE(std::none_of(pets.begin(), pets.end(), [](const std::string& l) { return l.rfind("Others/Pets/102_", 0) == 0; }));
    // Both walkers' plates, with their players' names.
    const std::vector<std::string> labels = Lines(dump, "UI Root/Camera/MainNamePanel/");
    for (const char* name : {"Ann", "Bob"})
        EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [name](const std::string& l) {
            return l.find("/Label\t") != std::string::npos && l.find(std::string("\t") + name) != std::string::npos;
        })) << name;

    const std::string log = ReadFile(work / "crowd.err");
    EXPECT_NE(log.find("player 101 tapped"), std::string::npos);
    // One list request with an empty body, and the plate window's opening reported.
    const std::vector<std::string> asked = Sent(13000);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].substr(0, 4), "0000") << "an empty body";
    bool reported = false;
    const std::string panel = "000d4d61696e4e616d6550616e656c"; // "MainNamePanel" with its length
    for (const std::string& hex : Sent(10011)) reported = reported || hex.find(panel) != std::string::npos;
    EXPECT_TRUE(reported);
}

TEST_F(CrowdRoadTest, TheLoginWindowsDeveloperRowOpensTheLayoutToolAndItsKeysShowTheLists) {
    const fs::path tree = work / "tool-tree.txt";
    const std::vector<std::string> steps{"wait-window QvAccountManager/Root/Login/GuestBtn",
                                         "key back",
                                         "frames 5",
                                         "key F5",
                                         "frames 2",
                                         "click LoginPanel/Fun/ButtonMain",
                                         "wait-window MainSetUI/pos",
                                         "frames 300",
                                         "key F1",
                                         "frames 2",
                                         "key F2",
                                         "frames 2",
                                         "dump-tree " + tree.string()};
    ASSERT_EQ(Run(steps, "tool", 3000), 0) << client->Errors();
    const std::string dump = ReadFile(tree);
    EXPECT_FALSE(Lines(dump, "MainSetUI/Ways\t1").empty()) << dump.substr(0, 2000);
    EXPECT_FALSE(Lines(dump, "MainSetUI/Npcs\t1").empty());
    EXPECT_TRUE(Lines(dump, "MainSetUI/Load\t1").empty()) << "the cover goes once the map is in";
    // The agent stands on the city's start point.
    const std::vector<std::string> pos = Lines(dump, "MainSetUI/pos\t1");
    ASSERT_FALSE(pos.empty());
    EXPECT_NE(pos[0].find("(0.0,0.0,5.0,"), std::string::npos) << pos[0];
}

} // namespace
