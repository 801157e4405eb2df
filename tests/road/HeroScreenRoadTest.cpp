// The hero screen as the programs play it: after the first road, the main screen's hero button
// opens the screen on the role's own hero, whose pages are looked through and written to tree
// files, and the screen closes. What each page shows is read from those trees.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tests/road/ProgramFixture.h"

namespace {

using namespace roadtest;

constexpr const char* Screen = "UI Root/Camera/HeroPanel";

// The active flag of a line of the tree ("1" or "0"), or empty for no line.
std::string Active(const std::string& dump, const std::string& path) {
    const std::string line = LineOf(dump, path);
    const size_t tab = line.find('\t');
    return tab == std::string::npos ? "" : line.substr(tab + 1, 1);
}

// The text column of a line of the tree (after its last tab).
std::string Text(const std::string& dump, const std::string& path) {
    const std::string line = LineOf(dump, path);
    return line.substr(line.rfind('\t') + 1);
}

class HeroScreenRoadTest : public ProgramRoadTest {
protected:
    // The script with its tree files written into the test's folder.
    fs::path Script(const std::string& name) {
        const fs::path copy = work / name;
        std::ofstream out(copy);
        std::ifstream in(Source("assets/scripts/" + name));
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("dump-tree ", 0) == 0) line = "dump-tree " + (work / line.substr(10)).string();
            out << line << "\n";
        }
        return copy;
    }
    std::string Tree(const std::string& name) const { return ReadFile(work / name); }
};

TEST_F(HeroScreenRoadTest, TheHeroButtonOpensTheScreenOnTheOwnHeroWithItsFourPages) {
    StartClient({"--unpaced", "--frames", "100000", "--until", "Main", "--script", Source("assets/scripts/road-first.txt").string()},
                "first.err");
    ASSERT_EQ(client->Wait(180s), 0) << client->Errors();
    StartClient({"--unpaced", "--frames", "100000", "--until", "Main", "--script", Script("road-hero-after-road-first.txt").string()},
                "hero.err");
    ASSERT_EQ(client->Wait(240s), 0) << ReadFile(work / "hero.err");
    const std::string log = ReadFile(work / "hero.err");
    std::system(("mkdir -p /tmp/i60t && cp " + work.string() + "/hero-*.txt /tmp/i60t/").c_str());
    for (const char* fault : {"not built: GameUIHero", "no hero screen", "read of", "create mod error"})
        EXPECT_EQ(log.find(fault), std::string::npos) << fault;
    const std::string attr = Tree("hero-attr.txt");
    ASSERT_FALSE(attr.empty());
    // The own hero is the main hero: its head stands apart, the list holds nobody else, the
    // title and suit buttons show, and it cannot be fed.
    EXPECT_EQ(Active(attr, std::string(Screen) + "/Middle/ButtonTitle"), "1");
    EXPECT_EQ(Active(attr, std::string(Screen) + "/Middle/ButtonFasion"), "1");
    EXPECT_EQ(Active(attr, std::string(Screen) + "/Right/RootAttr/ButtonTianfu"), "1");
    EXPECT_EQ(Active(attr, std::string(Screen) + "/Right/RootAttr/ButtonUp"), "0");
    EXPECT_NE(Text(attr, std::string(Screen) + "/Middle/Name"), "");
    EXPECT_NE(Text(attr, std::string(Screen) + "/Left/Hero/Lv").find("Lv.[-]5"), std::string::npos) << LineOf(attr, std::string(Screen) + "/Left/Hero/Lv");
    const std::string pages[] = {"RootAttr", "RootSkill", "RootUp", "RootTeam"};
    const std::string trees[] = {"hero-attr.txt", "hero-skill.txt", "hero-up.txt", "hero-bonds.txt"};
    for (size_t k = 0; k < 4; ++k) {
        const std::string dump = Tree(trees[k]);
        for (size_t j = 0; j < 4; ++j)
            EXPECT_EQ(Active(dump, std::string(Screen) + "/Right/" + pages[j]), j == k ? "1" : "0") << trees[k] << " " << pages[j];
    }
}

} // namespace
