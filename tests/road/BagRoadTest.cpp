// The bag and smelting as the programs play them, on the shipped scenario: the bag script signs
// into the veteran account, whose role has reached the bag, and plays through real clicks from the
// main screen. The widget tree is dumped at each window the script reaches; what the game server
// received is read from its frame log.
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

class BagRoadTest : public ProgramRoadTest {
protected:
    // The bag script with a tree dump after each window it waits for.
    fs::path WithDumps(const std::map<std::string, std::string>& dumps) {
        std::ifstream in(Source("assets/scripts/road-bag.txt"));
        const fs::path script = work / "bag.txt";
        std::ofstream out(script);
        for (std::string line; std::getline(in, line);) {
            out << line << "\n";
            auto it = dumps.find(line);
            if (it != dumps.end()) out << "frames 5\ndump-tree " << (work / (it->second + "-tree.txt")).string() << "\n";
        }
        return script;
    }
    // Id and body (hex) of the frames of these ids after the first `from`.
    std::vector<std::pair<int, std::string>> Frames(size_t from, const std::vector<int>& ids) const {
        std::vector<std::pair<int, std::string>> out;
        size_t n = 0;
        for (auto& [id, hex] : FrameLog())
            if (n++ >= from && std::find(ids.begin(), ids.end(), id) != ids.end()) out.emplace_back(id, hex.substr(16));
        return out;
    }
    void PlayAndCheck();
};

void BagRoadTest::PlayAndCheck() {
    const std::map<std::string, std::string> dumps = {
        {"wait-window BagPanel/ToggleGrid/0", "bag"},
        {"wait-window BagPanel/RootLeft/RootMaterial/RootOld/ButtonSell", "material"},
        {"wait-window BagPanel/RootLeft/RootPart/RootOld/ButtonMake", "fragment"},
        {"wait-window ItemCheckBoxPanel/Scroll/Grid/2/ButtonSelect", "pack"},
        {"wait-window ComposePanel/ButtonAuto", "smelting"},
        {"wait-window ComposePanel/RootShop/Scroll/Grid/0/Grid/0", "shop"},
        {"wait-window ComposePanel/RootSet/ButtonOk", "settings"},
        {"wait-window ComposePanel/RootBag/ButtonSave", "chooser"}};
    const fs::path script = WithDumps(dumps);
    const size_t before = FrameLog().size();
    StartClient({"--unpaced", "--frames", "100000", "--until", "Main", "--script", script.string()}, "bag.err");
    const int exit = client->Wait(240s);
    const std::string log = ReadFile(work / "bag.err");
    if (exit != 0)
        for (const auto& [line, name] : dumps) std::cerr << name << ":\n" << ReadFile(work / (name + "-tree.txt")).substr(0, 4000);
    ASSERT_EQ(exit, 0) << log.substr(log.size() > 8000 ? log.size() - 8000 : 0);
    const std::vector<std::pair<int, std::string>> expected = {
        {11011, "020000050006"},               // the low item's whole stack
        {11011, "02000006001b"},               // 27 of the 30 iron scrap
        {11002, "02000007000000000064"},       // 100 potions of 250, the use box's cap
        {11002, "02000008000000000014"},       // 20 helmet pieces of 25: two of ten
        {11022, "0200000403"},                 // the pack's third reward
        {18000, ""},                           // smelting's state, once
        {18001, "010200000601"},               // one unit of the iron scrap
        {18011, "0000000100000001"}};          // one unit of the shop's first entry
    EXPECT_EQ(Frames(before, {11011, 11002, 11022, 18000, 18001, 18011}), expected);
    const std::map<std::string, std::string> shown = {{"bag", "BagPanel/ToggleGrid/0\t1"},
                                                      {"material", "BagPanel/RootLeft/RootMaterial\t1"},
                                                      {"fragment", "BagPanel/RootLeft/RootPart\t1"},
                                                      {"pack", "ItemCheckBoxPanel/Scroll/Grid/0\t1"},
                                                      {"smelting", "ComposePanel/ButtonGet\t1"},
                                                      {"shop", "ComposePanel/RootShop/Scroll/Grid/1\t1"},
                                                      {"settings", "ComposePanel/RootSet/Equip5\t1"},
                                                      {"chooser", "ComposePanel/RootBag/Scroll/Grid\t1"}};
    for (const auto& [name, line] : shown) {
        const std::string tree = ReadFile(work / (name + "-tree.txt"));
        EXPECT_NE(tree.find(line), std::string::npos) << name << "\n" << tree.substr(0, 3000);
    }
    for (const char* fault : {"no bag window", "no smelting window", "no pack box", "read of", "not built: GameUIBag",
                              "not built: GameUICompose", "message 28001", "message 21022"})
        EXPECT_EQ(log.find(fault), std::string::npos) << fault << "\n" << log.substr(0, 4000);
}

TEST_F(BagRoadTest, TheBagAndSmeltingSendWhatThePlayerChose) { PlayAndCheck(); }

// The pack's acknowledgement ahead of its result: the reward is still shown, and the road goes on
// the same.
class BagRoadAckFirstTest : public BagRoadTest {
protected:
    void EditScenario(json& scenario) override {
        json& steps = scenario["game"]["replies"]["11022"];
        std::swap(steps[0], steps[1]);
    }
};

TEST_F(BagRoadAckFirstTest, ThePackIsOpenedWhicheverReplyComesFirst) { PlayAndCheck(); }

} // namespace
