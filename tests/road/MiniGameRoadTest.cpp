// A mini game reached in a campaign battle as the programs play it: the client enters the world
// with a stored role, a script step asks to fight a stage whose monster poisons and then settles
// the poison in the poison game, the battle stands still around the game and goes on, and the
// client reports the result and comes back to the city.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/road/ProgramFixture.h"

namespace {

using namespace roadtest;

class MiniGameRoadTest : public ProgramRoadTest {};

TEST_F(MiniGameRoadTest, APoisonersSecondHitSettlesThePoisonInThePoisonGameAndTheBattleGoesOn) {
    StartClient({"--frames", "5400", "--until", "Main", "--script", LoginPart("road-first.txt", work / "login.txt").string()},
                "first.err");
    ASSERT_EQ(client->Wait(90s), 0) << client->Errors();

    StartClient({"--unpaced", "--frames", "100000", "--until", "Main", "--script", Source("tests/road/road-poison.txt").string()},
                "poison.err");
    const int exit = client->Wait(280s);
    const std::string log = ReadFile(work / "poison.err");
    const std::string out = ReadFile(work / "sandbox.err");
    ASSERT_EQ(exit, 0) << log.substr(log.size() > 6000 ? log.size() - 6000 : 0);

    // Each settlement reports one total for each target of the skill: the monster's one target, its
    // poison of 10 a turn over 3 turns turned into 30 of damage (a later settlement may find a
    // second poison on it, or none after the first was settled).
    std::vector<std::string> settled;
    std::istringstream lines(log);
    for (std::string l; std::getline(lines, l);)
        if (const size_t at = l.find("poison settled: "); at != std::string::npos)
            settled.push_back(l.substr(at + 16));
    ASSERT_FALSE(settled.empty()) << log.substr(log.size() > 20000 ? log.size() - 20000 : 0);
    std::string all;
    for (const std::string& s : settled)
        all += s + " ";
    EXPECT_EQ(settled.front(), "-30") << all;
    for (const std::string& s : settled)
        EXPECT_EQ(s.find(','), std::string::npos) << "one target: " << s;

    // The battle went on after the game to its result, reported once, and back to the city.
    EXPECT_NE(out.find("client text: Entry Battle Scene:Normal"), std::string::npos);
    EXPECT_NE(out.find("battle result 12003"), std::string::npos) << out.substr(out.size() > 4000 ? out.size() - 4000 : 0);
}

} // namespace
