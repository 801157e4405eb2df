// The world boss as the programs play it: the server's clock at the world's entry stands inside
// or outside the boss's open hours (12:00 to 12:30 and 20:00 to 20:30). Inside, the city shows the
// boss character with its model and asks the server once for the boss; outside, the character
// stays hidden and nothing is asked. Read from the widget tree and the game server's frame log.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/road/ProgramFixture.h"

namespace {

using namespace roadtest;

class WorldBossRoadTest : public ProgramRoadTest {
protected:
    // Runs the first login into the city and dumps the tree there.
    std::string CityTree() {
        const CityVisit city = VisitCity("boss", {"frames 60"});
        for (const char* fault : {"message 22021", "world boss", "read of"})
            EXPECT_EQ(city.log.find(fault), std::string::npos) << fault;
        return city.tree;
    }
    size_t BossAsked() const {
        size_t n = 0;
        for (const auto& [id, body] : Frames()) n += id == 12022 ? 1 : 0;
        return n;
    }
    static std::string Under(const std::string& dump, const std::string& path) {
        std::istringstream in(dump);
        std::string out;
        for (std::string line; std::getline(in, line);)
            if (line.rfind(path, 0) == 0) out += line + "\n";
        return out;
    }
    // The line of the main screen's object whose path ends so.
    static std::string MainLine(const std::string& dump, const std::string& end) {
        std::istringstream in(dump);
        for (std::string line; std::getline(in, line);) {
            const size_t tab = line.find('\t');
            if (line.rfind("UI Root/Camera/MainPanel/", 0) == 0 && tab != std::string::npos && tab >= end.size() &&
                line.compare(tab - end.size(), end.size(), end) == 0)
                return line;
        }
        return {};
    }
    static bool Active(const std::string& line) { return line.find("\t1\t") != std::string::npos; }
    // The boss character's line: its active flag follows the path.
    static std::string Boss(const std::string& dump) { return LineOf(dump, "Main/Npc/3000"); }
};

class OpenBossRoadTest : public WorldBossRoadTest {
protected:
    void EditScenario(json& scenario) override { scenario["roles"]["player"]["clockAt"] = 12 * 3600 + 10 * 60; }
};

class ClosedBossRoadTest : public WorldBossRoadTest {
protected:
    void EditScenario(json& scenario) override { scenario["roles"]["player"]["clockAt"] = 12 * 3600 + 40 * 60; }
};

TEST_F(OpenBossRoadTest, TheCityShowsTheBossWhileItsHoursAreOpen) {
    const std::string dump = CityTree();
    const std::string boss = Boss(dump);
    ASSERT_NE(boss, "") << dump.substr(0, 3000);
    EXPECT_EQ(boss.substr(0, std::string("Main/Npc/3000\t1\t").size()), "Main/Npc/3000\t1\t") << boss;
    EXPECT_NE(Under(dump, "Main/Npc/3000/monster60001"), "") << "the boss model stands under its character\n"
                                                            << Under(dump, "Main/Npc/3000");
    EXPECT_EQ(BossAsked(), 1u);
    // The main screen's world boss event names the line-up's boss monster ("{0} has come" with
    // "Bandit Chief", in the road's language).
    const std::string slot = MainLine(dump, "/EventGrid/Event0");
    EXPECT_TRUE(Active(slot)) << slot;
    const std::string about = MainLine(dump, "/EventGrid/Event0/About");
    EXPECT_EQ(about.substr(about.rfind('\t') + 1), "山賊頭目來了") << about;
}

TEST_F(ClosedBossRoadTest, TheCityHidesTheBossOutsideItsHours) {
    const std::string dump = CityTree();
    const std::string boss = Boss(dump);
    ASSERT_NE(boss, "") << dump.substr(0, 3000);
    EXPECT_EQ(boss.substr(0, std::string("Main/Npc/3000\t0\t").size()), "Main/Npc/3000\t0\t") << boss;
    EXPECT_EQ(Under(dump, "Main/Npc/3000/monster60001"), "");
    EXPECT_EQ(BossAsked(), 0u);
    const std::string slot = MainLine(dump, "/EventGrid/Event0");
    ASSERT_NE(slot, "");
    EXPECT_FALSE(Active(slot)) << slot;
}

} // namespace
