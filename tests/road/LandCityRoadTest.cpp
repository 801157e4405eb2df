// The land city as the programs play it: with the first road's role, the land-city script buys a
// buff, fights the first floor in the battle, chooses its reward, is swept through the next floor
// the server reports with three stars, collects, finds the run reported over and opens its box.
// The widget tree is dumped in each state of the window; the game server's frame log says what
// the client asked.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "tests/road/ProgramFixture.h"

namespace {

using namespace roadtest;

class LandCityRoadTest : public ProgramRoadTest {};

TEST_F(LandCityRoadTest, TheLandCityButtonRunsAFloorASweepAndTheBox) {
    StartClient({"--unpaced", "--frames", "100000", "--until", "Main", "--script", Source("assets/scripts/road-first.txt").string()},
                "first.err");
    ASSERT_EQ(client->Wait(180s), 0) << client->Errors();
    const std::map<std::string, std::string> dumps = {{"wait-window LandCityPanel/Root/Buffs/31001", "fight"},
                                                      {"wait-window LandCityPanel/RootChoose/0", "choose"},
                                                      {"wait-window LandCityPanel/RootGet/ButtonGet", "box"}};
    {
        std::ifstream in(Source("assets/scripts/road-landcity-after-road-first.txt"));
        std::ofstream out(work / "landcity.txt");
        for (std::string line; std::getline(in, line);) {
            out << line << "\n";
            auto it = dumps.find(line);
            if (it != dumps.end()) out << "frames 5\ndump-tree " << (work / (it->second + "-tree.txt")).string() << "\n";
        }
    }
    const size_t before = FrameLog().size();
    StartClient({"--unpaced", "--frames", "100000", "--until", "Main", "--script", (work / "landcity.txt").string()}, "landcity.err");
    const int exit = client->Wait(300s);
    if (exit != 0) std::cerr << "box:\n" << ReadFile(work / "box-tree.txt");
    ASSERT_EQ(exit, 0) << ReadFile(work / "landcity.err");
    std::vector<std::pair<int, std::string>> asked;
    size_t n = 0;
    for (auto& [id, hex] : FrameLog())
        if (n++ >= before && id >= 18400 && id <= 18410) asked.emplace_back(id, hex.substr(16));
    std::vector<int> ids;
    for (const auto& [id, body] : asked) ids.push_back(id);
    EXPECT_EQ(ids, (std::vector<int>{18400, 18410, 18402, 18404, 18405, 18404, 18405, 18407, 18400, 18406, 18400}));
    for (const auto& [id, body] : asked) {
        if (id == 18410) {
            EXPECT_EQ(body, "00007919") << "the first buff";
        }
        if (id == 18402) {
            EXPECT_EQ(body.substr(0, 2), "01") << "the first difficulty";
        }
    }
    const std::map<std::string, std::string> shown = {{"fight", "LandCityPanel/Root/ButtonFight\t1"},
                                                      {"choose", "LandCityPanel/RootChoose\t1"},
                                                      {"box", "LandCityPanel/RootGet\t1"}};
    for (const auto& [name, line] : shown) {
        const std::string tree = ReadFile(work / (name + "-tree.txt"));
        EXPECT_NE(tree.find(line), std::string::npos) << name << "\n" << tree.substr(0, 3000);
    }
    const std::string log = ReadFile(work / "landcity.err");
    for (const char* fault : {"no land-city window", "land city state refused", "land city reward choices refused", "read of",
                              "not built: GameUILandCity"})
        EXPECT_EQ(log.find(fault), std::string::npos) << fault << "\n" << log;
}

} // namespace
