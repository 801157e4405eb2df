// The homeland as the programs play it: the client enters the world with the first road's role,
// whose point list the server pushed at the entry; the homeland script places a building, speeds it
// up, collects the mill's output, levels the mill up and binds and unbinds the shrine. The widget
// tree is dumped at each window the script reaches; what the game server received is read from
// its frame log.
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

class HomelandRoadTest : public ProgramRoadTest {};

TEST_F(HomelandRoadTest, TheHomelandButtonOpensTheMapWhoseRequestsTheServerAnswers) {
    StartClient({"--unpaced", "--frames", "100000", "--until", "Main", "--script", Source("assets/scripts/road-first.txt").string()},
                "first.err");
    ASSERT_EQ(client->Wait(180s), 0) << client->Errors();
    // The homeland script with a tree dump after each window it waits for.
    const std::map<std::string, std::string> dumps = {
        {"wait-window HomelandPanel/Scroll/Content/BuildRoot/1/1/Click", "map"},
        {"wait-window BuildCreatePanel/Grid/0/CreatBtn", "catalogue"},
        {"wait-window HomelandPanel/Scroll/Content/BuildRoot/1/ToolsPanel/3/SpeedUpBtn", "tools"},
        {"wait-window BuildInfoPanel/LvUpBtn", "details"},
        {"wait-window HeroSelectBuildPanel/List/0/Build1", "picker"},
        {"wait-window BuildEquipPanel/LvUpBtn", "equip"}};
    {
        std::ifstream in(Source("assets/scripts/road-homeland-after-road-first.txt"));
        std::ofstream out(work / "homeland.txt");
        for (std::string line; std::getline(in, line);) {
            out << line << "\n";
            auto it = dumps.find(line);
            if (it != dumps.end()) out << "frames 5\ndump-tree " << (work / (it->second + "-tree.txt")).string() << "\n";
        }
    }
    const size_t before = FrameLog().size();
    StartClient({"--unpaced", "--frames", "100000", "--until", "Main", "--script", (work / "homeland.txt").string()}, "homeland.err");
    const int exit = client->Wait(240s);
    if (exit != 0) {
        for (const char* name : {"map", "catalogue"}) std::cerr << name << ":\n" << ReadFile(work / (std::string(name) + "-tree.txt"));
    }
    ASSERT_EQ(exit, 0) << ReadFile(work / "homeland.err");
    std::vector<std::pair<int, std::string>> asked;
    size_t n = 0;
    for (auto& [id, hex] : FrameLog())
        if (n++ >= before && id >= 29040 && id <= 29048 && id != 29044) asked.emplace_back(id, hex.substr(16));
    ASSERT_GE(asked.size(), 6u);
    EXPECT_EQ(asked[0], (std::pair<int, std::string>{29041, "0000000200000005"})) << "the mill on point 2";
    EXPECT_EQ(asked[1], (std::pair<int, std::string>{29042, "00000002"}));
    EXPECT_EQ(asked[2], (std::pair<int, std::string>{29045, "00000003"}));
    EXPECT_EQ(asked[3], (std::pair<int, std::string>{29043, "00000003"}));
    EXPECT_EQ(asked[4].first, 29047);
    EXPECT_EQ(asked[4].second.substr(0, 8), "00000004") << "the shrine";
    EXPECT_EQ(asked[4].second.substr(16), "00000001") << "slot 1";
    EXPECT_EQ(asked[5].first, 29048);
    EXPECT_EQ(asked[5].second, asked[4].second.substr(8)) << "the same hero and slot";
    // Each window the script reached is in its tree, shown.
    const std::map<std::string, std::string> shown = {{"map", "HomelandPanel/NoEquip/HeroBtn\t1"},
                                                      {"catalogue", "BuildCreatePanel/Grid/0/CreatBtn\t1"},
                                                      {"tools", "BuildRoot/1/ToolsPanel/3/SpeedUpBtn\t1"},
                                                      {"details", "BuildInfoPanel/LvUpBtn\t1"},
                                                      {"picker", "HeroSelectBuildPanel/List/0/Build1\t1"},
                                                      {"equip", "BuildEquipPanel/LvUpBtn\t1"}};
    for (const auto& [name, line] : shown) {
        const std::string tree = ReadFile(work / (name + "-tree.txt"));
        EXPECT_NE(tree.find(line), std::string::npos) << name << "\n" << tree.substr(0, 3000);
    }
    const std::string log = ReadFile(work / "homeland.err");
    for (const char* fault : {"no homeland window", "message 29050", "message 29058", "has no slot on the map", "read of",
                              "not built: GameUIHomeland", "couldn't be started"})
        EXPECT_EQ(log.find(fault), std::string::npos) << fault << "\n" << log;
}

} // namespace
