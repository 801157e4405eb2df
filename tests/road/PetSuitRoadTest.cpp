// The pets, suits, titles and fashion as the programs play them, after the first road: the pet
// screen from the training sub-menu (unlock, star-up, feeding held down) and the hero screen's
// pet picker; the hero screen's suit button (combine with the new-suit display, wear), the suit
// window's fashion button (make, wear, level up) and the hero screen's title button (wear, take
// off). What each window shows is read from the tree files the scripts write, what the server
// heard from its frame log.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/road/ProgramFixture.h"

namespace {

using namespace roadtest;

class PetSuitRoadTest : public ProgramRoadTest {
protected:
    void EditScenario(json& scenario) override {
        json& replies = scenario["game"]["replies"];
        if (refuseUnlock)
            replies["10302"] = json::array({json{{"id", 20000}, {"fields", json::array({Field("short", 1), Field("short", 30001)})}}});
        if (titlePush)
            scenario["roles"]["afterEnter"].push_back(json{{"id", 30000}, {"fields", json::array({Field("short", 900)})}});
    }
    // The script with its tree files written into the test's folder; with a last tree named, it
    // ends after that tree with the steps given.
    fs::path Script(const std::string& name, const std::string& lastTree = "", const std::string& end = "") {
        const fs::path copy = work / name;
        std::ofstream out(copy);
        std::ifstream in(Source("assets/scripts/" + name));
        for (std::string line; std::getline(in, line);) {
            const bool last = !lastTree.empty() && line == "dump-tree " + lastTree;
            if (line.rfind("dump-tree ", 0) == 0) line = "dump-tree " + (work / line.substr(10)).string();
            out << line << "\n";
            if (last) {
                out << end;
                break;
            }
        }
        return copy;
    }
    // The first road, then the script; the client's log.
    std::string Play(const std::string& script, const std::string& lastTree = "", const std::string& end = "") {
        StartClient({"--frames", "100000", "--until", "Main", "--script", Source("assets/scripts/road-first.txt").string()}, "first.err");
        EXPECT_EQ(client->Wait(180s), 0) << client->Errors();
        StartClient({"--frames", "100000", "--until", "Main", "--script", Script(script, lastTree, end).string()}, "second.err");
        const int exit = client->Wait(240s);
        const std::string log = ReadFile(work / "second.err");
        EXPECT_EQ(exit, 0) << log.substr(log.size() > 6000 ? log.size() - 6000 : 0);
        for (const char* fault : {"not built: PetPanel", "not built: SuitPanel", "not built: TitlePanel", "not built: FasionPanel",
                                  "no pet screen", "no suit window", "no title window", "no fashion window", "does not read"})
            EXPECT_EQ(log.find(fault), std::string::npos) << fault;
        return log;
    }
    bool refuseUnlock = false;
    bool titlePush = false;
};

TEST_F(PetSuitRoadTest, ThePetScreenUnlocksStarsAndFeedsAndThePickerBinds) {
    Play("road-pets-after-road-first.txt");
    const std::string open = Tree("pets-open.txt");
    ASSERT_FALSE(open.empty());
    // The list from the road's pet list: the cat owned (level 3, star 2) and bound, the owl not.
    EXPECT_EQ(Active(open, "PetPanel/List/Grid/40001/lv"), "1");
    EXPECT_EQ(Text(open, "PetPanel/List/Grid/40001/lv"), "[FE9000]Lv.[-]3");
    EXPECT_EQ(Active(open, "PetPanel/List/Grid/40002/Lock"), "1");
    EXPECT_EQ(Active(open, "PetPanel/Left/Bind/Head"), "1");
    EXPECT_EQ(Text(open, "PetPanel/Right/Up/Sui"), "[00F000]40[-]/40");
    EXPECT_EQ(Active(open, "PetPanel/Right/Up/UpS"), "1");
    EXPECT_EQ(Active(open, "PetPanel/Right/Down/0/2"), "1") << "three stars, three skill rows";
    EXPECT_EQ(Active(open, "PetPanel/Right/Down/0/3"), "0");
    EXPECT_EQ(Active(Tree("pets-owl.txt"), "PetPanel/Right/Up/Get"), "1");
    EXPECT_EQ(Active(Tree("pets-owl.txt"), "PetPanel/Left/Bind/None"), "1");
    const std::string unlocked = Tree("pets-unlocked.txt");
    EXPECT_EQ(Active(unlocked, "PetPanel/List/Grid/40002/Lock"), "0");
    EXPECT_EQ(Active(unlocked, "PetPanel/Right/Up/Get"), "0");
    EXPECT_EQ(Active(unlocked, "PetPanel/Right/Up/UpS"), "1");
    EXPECT_EQ(Text(unlocked, "PetPanel/Right/Up/Sui"), "[F00000]0[-]/20") << "the first value of row 44 spent";
    // The cat at its top star: "Full", no star-up, no dot.
    const std::string starred = Tree("pets-starred.txt");
    EXPECT_EQ(Active(starred, "PetPanel/Right/Up/Full"), "1");
    EXPECT_EQ(Active(starred, "PetPanel/Right/Up/UpS"), "0");
    EXPECT_EQ(Active(starred, "PetPanel/List/Grid/40001/Red"), "0");
    EXPECT_EQ(Asked(10302), (std::vector<std::string>{"00009c42", "00009c41"}));
    // Held down: one feed at once and more while it is held, each the cat and the bone.
    const std::vector<std::string> fed = Asked(10301);
    EXPECT_GE(fed.size(), 2u);
    for (const std::string& body : fed) EXPECT_EQ(body, "00009c4100030e13");
    EXPECT_EQ(Text(Tree("pets-feeding.txt"), "PetPanel/Right/Up/LevelUp/lv2"), "4");
    EXPECT_NE(Text(Tree("pets-fed.txt"), "PetPanel/List/Grid/40001/lv"), "[FE9000]Lv.[-]3") << "the feeds raised the level";
    // The picker offers the owl, which binds to the role's own hero.
    EXPECT_EQ(Active(Tree("pets-picker.txt"), "HeroPanel/Pet/Panel/Grid/40002"), "1");
    const std::vector<std::string> bound = Asked(10201);
    ASSERT_EQ(bound.size(), 1u);
    EXPECT_EQ(bound[0].substr(8), "00009c42");
}

class PetRefusedRoadTest : public PetSuitRoadTest {
protected:
    void SetUp() override {
        refuseUnlock = true;
        PetSuitRoadTest::SetUp();
    }
};

TEST_F(PetRefusedRoadTest, ARefusedUnlockLeavesThePetLocked) {
    Play("road-pets-after-road-first.txt", "pets-unlocked.txt", "click PetPanel/ButtonClose\nwait-closed PetPanel\n");
    const std::string unlocked = Tree("pets-unlocked.txt");
    EXPECT_EQ(Active(unlocked, "PetPanel/List/Grid/40002/Lock"), "1");
    EXPECT_EQ(Text(unlocked, "PetPanel/Right/Up/Sui"), "[00F000]10[-]/10") << "no fragment spent";
}

TEST_F(PetSuitRoadTest, SuitsAreCombinedShownAndWornAndFashionAndTitlesFollow) {
    Play("road-suits-after-road-first.txt");
    const std::string open = Tree("suit-open.txt");
    ASSERT_FALSE(open.empty());
    // No suit worn: the first cell, suit 1, not combined, its 10 chips in the bag.
    EXPECT_EQ(Active(open, "SuitPanel/List/Grid/00000/Mask"), "1");
    EXPECT_EQ(Text(open, "SuitPanel/Info/Chips"), "[00FF00]10[-]/10");
    const std::string name = Text(open, "SuitPanel/Info/Name");
    EXPECT_FALSE(name.empty());
    const std::string result = Tree("suit-result.txt");
    EXPECT_EQ(Active(result, "HeroResult"), "1");
    EXPECT_EQ(Text(result, "HeroResult/Name"), name) << "the suit's own name, without colour";
    EXPECT_EQ(Active(result, "SuitPanel"), "0") << "hidden under the display";
    const std::string combined = Tree("suit-combined.txt");
    EXPECT_EQ(Active(combined, "HeroResult"), "0");
    EXPECT_EQ(Active(combined, "SuitPanel/List/Grid/00000/Mask"), "0");
    EXPECT_NE(Text(combined, "SuitPanel/Info/ButtonStarUp/Label"), Text(open, "SuitPanel/Info/ButtonStarUp/Label"))
        << "combine gives way to star-up";
    EXPECT_EQ(Text(combined, "SuitPanel/Info/Chips"), "[00FF00]2[-]/2") << "the chips spent, the star's stones shown";
    EXPECT_EQ(Active(Tree("suit-worn.txt"), "SuitPanel/List/Grid/00000/Equiped"), "1");
    EXPECT_EQ(Asked(29020), (std::vector<std::string>{"00000001"}));
    EXPECT_EQ(Asked(29022), (std::vector<std::string>{"00000001"}));
    // Wearing asks for the line-ups again, after the wear.
    std::vector<int> order;
    for (const auto& [id, body] : Frames())
        if (id == 29022 || id == 10103) order.push_back(id);
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(order.back(), 10103);
    EXPECT_EQ(order[order.size() - 2], 29022);
    // Fashion: the coat previewed, made from its 10 fragments (item 0x05000002) and worn; the
    // blade, at level 1 as the details tell, raised with its 10 to its top level.
    const std::string fashion = Tree("fashion-open.txt");
    EXPECT_EQ(Active(fashion, "FasionPanel/Sets/Grid/1/Grid/1@400002/Red"), "1");
    EXPECT_EQ(Active(fashion, "FasionPanel/Sets/Grid/1/Grid/1@400002/Black"), "1");
    EXPECT_EQ(Active(fashion, "FasionPanel/Sets/Grid/2/Grid/1"), "0") << "a set of one piece hides its other slots";
    EXPECT_EQ(Active(Tree("fashion-coat.txt"), "FasionPanel/Buy/Buy"), "1");
    EXPECT_EQ(Text(Tree("fashion-coat.txt"), "FasionPanel/Buy/Part"), "[00FF00]10[-]/10");
    EXPECT_EQ(Asked(11002), (std::vector<std::string>{"0500000200000000000a"}));
    EXPECT_EQ(Active(Tree("fashion-made.txt"), "FasionPanel/Buy/Equip"), "1");
    EXPECT_EQ(Active(Tree("fashion-made.txt"), "FasionPanel/Sets/Grid/1/Grid/1@400002/Black"), "0");
    const std::vector<std::string> worn = Asked(11003);
    ASSERT_EQ(worn.size(), 1u);
    EXPECT_EQ(worn[0].substr(8), "00001bb201") << "the made coat, worn";
    EXPECT_EQ(Asked(19001), (std::vector<std::string>{"00001b6c"}));
    const std::string up = Tree("fashion-up.txt");
    EXPECT_EQ(Text(up, "FasionPanel/Buy/Part"), "[00FF00]0[-]/Max");
    const std::string top = Text(up, "FasionPanel/Buy/Name");
    EXPECT_EQ(top.substr(top.size() - 3), "Max") << top;
    EXPECT_EQ(Active(up, "FasionPanel/Buy"), "1") << "the popup stays over its raised piece";
    // Titles: shown only on the list; the title at 100 bare, at 99 under its overlay; worn, then off.
    const std::string titles = Tree("title-open.txt");
    EXPECT_EQ(Active(titles, "TitlePanel/List/Grid/1/Back"), "0");
    EXPECT_EQ(Active(titles, "TitlePanel/List/Grid/2/Back"), "1");
    EXPECT_EQ(Active(Tree("title-worn.txt"), "TitlePanel/Button2"), "1");
    EXPECT_EQ(Active(Tree("title-worn.txt"), "TitlePanel/List/Grid/1/Use"), "1");
    EXPECT_EQ(Active(Tree("title-off.txt"), "TitlePanel/Button1"), "1");
    EXPECT_EQ(Asked(18500), (std::vector<std::string>{""}));
    EXPECT_EQ(Asked(18501), (std::vector<std::string>{"00000001", "00000001"}));
}

class TitlePushRoadTest : public PetSuitRoadTest {
protected:
    void SetUp() override {
        titlePush = true;
        PetSuitRoadTest::SetUp();
    }
};

TEST_F(TitlePushRoadTest, ANoticeLightsTheTitleMarkAndTheWindowPutsItOut) {
    Play("road-suits-after-road-first.txt");
    EXPECT_EQ(Active(Tree("title-hero.txt"), "HeroPanel/Middle/ButtonTitle/Effect"), "1");
    EXPECT_EQ(Active(Tree("title-closed.txt"), "HeroPanel/Middle/ButtonTitle/Effect"), "0");
}

} // namespace
