// The main city of the road in the running client against the sandbox: the hall of fame's leader
// stands as the statue, a tap on a walker opens the main screen's tapped-player panel with that
// player (its head opens the player-info window), a tap on the ground closes it, and the settings
// panel's switch hides the other players and their pets and shows them again.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "tests/road/ProgramFixture.h"

namespace {

using namespace roadtest;

class CityRoadTest : public ProgramRoadTest {
protected:
    static std::string Line(const std::string& dump, const std::string& path) {
        std::istringstream lines(dump);
        for (std::string l; std::getline(lines, l);)
            if (l.rfind(path + "\t", 0) == 0) return l;
        return {};
    }
    static bool Shown(const std::string& dump, const std::string& path) {
        return Line(dump, path).find("\t1\t") != std::string::npos;
    }
};

TEST_F(CityRoadTest, TheStatueTheTappedPlayerAndTheShowPlayersSwitch) {
    StartClient({"--frames", "5400", "--until", "Main", "--script", Source("assets/scripts/road-first.txt").string()},
                "first.err");
    ASSERT_EQ(client->Wait(120s), 0) << client->Errors();

    // The road's crowd script, with a look at the city after each of its steps that waits.
    std::map<std::string, fs::path> dumps;
    {
        const std::map<std::string, std::string> after = {{"wait-window Others/Players/101/Name", "plates"},
                                                          {"wait-window MainPanel/RootTarget", "tapped"},
                                                          {"wait-closed MainPanel/RootTarget", "untapped"},
                                                          {"wait-closed Others/Pets", "hidden"},
                                                          {"wait-window Others/Pets", "shown"}};
        std::ifstream in(Source("assets/scripts/road-crowd-after-road-first.txt"));
        std::ofstream script(work / "crowd.txt");
        for (std::string line; std::getline(in, line);) {
            script << line << "\n";
            if (auto it = after.find(line); it != after.end()) {
                dumps[it->second] = work / (it->second + ".txt");
                script << "dump-tree " << dumps[it->second].string() << "\n";
            }
        }
    }
    StartClient({"--unpaced", "--frames", "20000", "--until", "Main", "--script", (work / "crowd.txt").string()}, "crowd.err");
    const int exit = client->Wait(200s);
    const std::string log = ReadFile(work / "crowd.err");
    ASSERT_EQ(exit, 0) << log.substr(log.size() > 8000 ? log.size() - 8000 : 0);
    ASSERT_EQ(dumps.size(), 5u);

    // The hall of fame's first player (the road's leader, of hero 10003) stands on the statue.
    const std::string plates = ReadFile(dumps["plates"]);
    EXPECT_TRUE(Shown(plates, "Map_MainCity/DiaoXiang/Root/AvataParent/hero10003")) << "no statue model";

    // The tapped walker's player in the panel; its head opened the player-info window.
    const std::string tapped = ReadFile(dumps["tapped"]);
    const std::string panel = "UI Root/Camera/MainPanel/RootTarget";
    EXPECT_TRUE(Shown(tapped, panel));
    EXPECT_NE(Line(tapped, panel + "/Name").find("\tAnn"), std::string::npos) << Line(tapped, panel + "/Name");
    EXPECT_NE(log.find("player 101 tapped"), std::string::npos);
    EXPECT_EQ(log.find("not built: GameUIFriendInfo.ButtonOpen"), std::string::npos) << "the popup is built";
    EXPECT_FALSE(Shown(ReadFile(dumps["untapped"]), panel)) << "the ground's tap closed it";

    // Hidden: the walkers and the pets; shown again: both, with the walker's plate.
    const std::string hidden = ReadFile(dumps["hidden"]), shown = ReadFile(dumps["shown"]);
    for (const char* root : {"Others/Players", "Others/Pets"}) {
        EXPECT_FALSE(Shown(hidden, root)) << root << " " << Line(hidden, root);
        EXPECT_TRUE(Shown(shown, root)) << root << " " << Line(shown, root);
    }
    EXPECT_TRUE(Shown(shown, "Others/Players/101"));
}

} // namespace
