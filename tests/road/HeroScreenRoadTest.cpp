// The hero screen as the programs play it: after the first road, the main screen's hero button
// opens the screen on the role's own hero (level 5, star 2, the bag holding the 40 fragments and
// 2 star stones its next star asks), whose pages are looked through and written to tree files:
// the rage skill rises a level, the star rises and its popup closes, and the screen closes. What
// each page shows is read from those trees, what the server heard from its frame log.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/road/ProgramFixture.h"

namespace {

using namespace roadtest;

constexpr const char* Screen = "UI Root/Camera/HeroPanel";

class HeroScreenRoadTest : public ProgramRoadTest {
protected:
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
    EXPECT_NE(LineOf(attr, std::string(Screen) + "/Middle/Name"), "");
    EXPECT_NE(Text(attr, std::string(Screen) + "/Middle/Name"), "");
    EXPECT_NE(Text(attr, std::string(Screen) + "/Left/Hero/Lv").find("Lv.[-]5"), std::string::npos) << LineOf(attr, std::string(Screen) + "/Left/Hero/Lv");
    const std::string screen = Screen;
    // The skill: the rage skill (level 2, price 200) asked one level; the reply's level is shown.
    std::vector<std::pair<int, std::string>> asked;
    for (const auto& [id, body] : Frames())
        if (id == 10101 || id == 10102 || id == 12045 || id == 10201) asked.emplace_back(id, body);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].first, 10101);
    EXPECT_EQ(asked[0].second.substr(8), "0000c35100") << "skill 50001, one level";
    EXPECT_EQ(asked[1].first, 10102);
    EXPECT_EQ(asked[1].second, asked[0].second.substr(0, 8)) << "the same hero";
    EXPECT_EQ(Text(Tree("hero-skill.txt"), screen + "/Right/RootSkill/Selectors/0/Lv"), "2");
    EXPECT_EQ(Text(Tree("hero-skill.txt"), screen + "/Right/RootSkill/Root/Gold/Price"), "200");
    EXPECT_EQ(Text(Tree("hero-skill-up.txt"), screen + "/Right/RootSkill/Selectors/0/Lv"), "3");
    // The star: what it asks, then the popup and the page after it.
    const std::string up = Tree("hero-up.txt");
    EXPECT_EQ(Text(up, screen + "/Right/RootUp/CurLv"), "2");
    EXPECT_EQ(Text(up, screen + "/Right/RootUp/NextLv"), "3");
    EXPECT_EQ(Text(up, screen + "/Right/RootUp/Part/0/num"), "[00FF00]40[-]/40");
    EXPECT_EQ(Text(up, screen + "/Right/RootUp/Part/1/num"), "[00FF00]2[-]/2");
    const std::string popup = Tree("hero-popup.txt");
    EXPECT_EQ(Active(popup, "UI Root/Camera/HeroUpPanel"), "1");
    EXPECT_EQ(Active(popup, "UI Root/Camera/HeroUpPanel/Up/Left/Star/1"), "1") << "the old star: two";
    EXPECT_EQ(Active(popup, "UI Root/Camera/HeroUpPanel/Up/Left/Star/2"), "0");
    EXPECT_EQ(Active(popup, "UI Root/Camera/HeroUpPanel/Up/Right/Star/2"), "1") << "the new star: three";
    EXPECT_EQ(Active(popup, "UI Root/Camera/HeroUpPanel/Skill"), "1") << "star 3 opens the second skill";
    const std::string after = Tree("hero-up-after.txt");
    EXPECT_EQ(Text(after, screen + "/Right/RootUp/CurLv"), "3");
    EXPECT_EQ(Text(after, screen + "/Right/RootUp/Part/0/num"), "[FF0000]0[-]/80") << "every fragment spent";
    EXPECT_EQ(Text(after, screen + "/Right/RootUp/Part/1/num"), "[FF0000]0[-]/5") << "both stones spent";
    const std::string pages[] = {"RootAttr", "RootSkill", "RootUp", "RootTeam"};
    const std::string trees[] = {"hero-attr.txt", "hero-skill-up.txt", "hero-up-after.txt", "hero-bonds.txt"};
    // The bonds: the partner of bond 1 is not owned; the hero itself has no head there.
    const std::string bonds = Tree("hero-bonds.txt");
    const std::string row = screen + "/Right/RootTeam/Scroll/Grid/0";
    EXPECT_EQ(Active(bonds, row + "/Hero/0"), "1");
    EXPECT_EQ(Active(bonds, row + "/Hero/0/None"), "1");
    EXPECT_EQ(Active(bonds, row + "/Hero/1"), "0");
    EXPECT_EQ(Text(bonds, row + "/Name").rfind("[949494]", 0), 0u) << LineOf(bonds, row + "/Name");
    EXPECT_EQ(Active(bonds, row + "/Star/0"), "1");
    EXPECT_EQ(Active(bonds, row + "/Star/1"), "0") << "tier star 1";
    for (size_t k = 0; k < 4; ++k) {
        const std::string dump = Tree(trees[k]);
        for (size_t j = 0; j < 4; ++j)
            EXPECT_EQ(Active(dump, std::string(Screen) + "/Right/" + pages[j]), j == k ? "1" : "0") << trees[k] << " " << pages[j];
    }
}

// The heroes beside the role's own, and a player above their levels.
class HeroFeedingRoadTest : public HeroScreenRoadTest {
protected:
    void EditScenario(json& scenario) override {
        scenario["roles"]["otherHeroes"] = true;
        scenario["roles"]["player"]["level"] = 30;
    }
};

TEST_F(HeroFeedingRoadTest, AHeroOtherThanTheMainHeroIsFedOneExperienceItem) {
    StartClient({"--unpaced", "--frames", "100000", "--until", "Main", "--script", Script("tests/road/road-hero-feed.txt").string()},
                "feed.err");
    ASSERT_EQ(client->Wait(240s), 0) << ReadFile(work / "feed.err");
    std::vector<std::string> fed;
    for (const auto& [id, body] : Frames())
        if (id == 12045) fed.push_back(body);
    // The bag's first experience item (instance 7060) on the hero of one general skill (10005).
    EXPECT_EQ(fed, (std::vector<std::string>{"00001b9400002715"}));
    const std::string before = Tree("hero-feed-before.txt"), after = Tree("hero-feed.txt");
    const std::string attr = std::string(Screen) + "/Right/RootAttr";
    EXPECT_EQ(Active(before, attr + "/ButtonUp"), "1");
    EXPECT_EQ(Active(before, attr + "/RootEat/Grid/2/Mask"), "1") << "an item the bag lacks";
    EXPECT_EQ(Active(before, attr + "/RootEat/Grid/0/Mask"), "0");
    // The road's result: level 4, 30 experience, two of the three items left.
    EXPECT_NE(Text(after, attr + "/Lv").find("4"), std::string::npos) << LineOf(after, attr + "/Lv");
    EXPECT_EQ(Text(after, attr + "/Exp").rfind("30/", 0), 0u) << LineOf(after, attr + "/Exp");
    EXPECT_EQ(Text(after, attr + "/RootEat/Grid/0/Num"), "x2") << LineOf(after, attr + "/RootEat/Grid/0/Num");
    EXPECT_EQ(Text(after, std::string(Screen) + "/Left/Scroll/Grid/10005/Lv"), "[FFBE00]Lv.[-]4");
}

} // namespace
