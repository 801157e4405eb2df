// A cast seen headless: the road's campaign fight played by the client without a window, its
// widget tree written as the first caster stands on its site and while a cast's ball is in
// flight. The dump tells where the battle's bodies and effects stand and what the models play,
// so the caster's walk, its release and the ball's way to the target read from it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/road/ProgramFixture.h"

namespace {

using namespace roadtest;

class CastTreeRoadTest : public ProgramRoadTest {};

struct Seen {
    std::string kind, state;
    float x = 0, y = 0, z = 0;
    bool found = false;
};

// An object's line of a dump read: "path\tactive\tBody\tx y z" or "path\tactive\tModel\tstate\tx y z".
Seen Read(const std::string& dump, const std::string& path) {
    Seen s;
    const std::string line = LineOf(dump, path);
    std::istringstream in(line.substr(line.find('\t') == std::string::npos ? line.size() : line.find('\t') + 1));
    std::string active;
    std::getline(in, active, '\t');
    std::getline(in, s.kind, '\t');
    if (s.kind == "Model") std::getline(in, s.state, '\t');
    s.found = static_cast<bool>(in >> s.x >> s.y >> s.z);
    return s;
}

TEST_F(CastTreeRoadTest, TheCastersWalkAndItsBallsFlightReadFromTheTree) {
    StartClient({"--frames", "5400", "--until", "Main", "--script", LoginPart("road-first.txt", work / "login.txt").string()},
                "first.err");
    ASSERT_EQ(client->Wait(90s), 0) << client->Errors();

    const fs::path home = work / "home.txt", flight = work / "flight.txt", later = work / "later.txt";
    {
        std::ifstream in(Source("tests/road/road-fight.txt"));
        std::ofstream script(work / "fight.txt");
        for (std::string line; std::getline(in, line);) {
            script << line << "\n";
            if (line == "click BattleTalkPanel/ButtonJump") {
                script << "frames 2\ndump-tree " << home.string() << "\n"
                       << "wait-window InstancePool/Effect_ball03_0\ndump-tree " << flight.string() << "\n"
                       << "frames 6\ndump-tree " << later.string() << "\n";
                break;
            }
        }
    }
    StartClient({"--unpaced", "--frames", "100000", "--script", (work / "fight.txt").string(), "--until", "Battle"},
                "fight.err");
    const int exit = client->Wait(280s);
    const std::string log = ReadFile(work / "fight.err");
    ASSERT_EQ(exit, 0) << log.substr(log.size() > 6000 ? log.size() - 6000 : 0);

    // The role's avatar fights alone on site 2 of its side; the first wave's monster stands on
    // site 2 of the other, the sides facing each other along z.
    const std::string caster = "Battle/Site/Hero/2", target = "Battle/Site/Enemy/2", ball = "InstancePool/Effect_ball03_0/glow";
    const std::string atHome = ReadFile(home), inFlight = ReadFile(flight), further = ReadFile(later);
    const Seen site = Read(atHome, caster), foe = Read(atHome, target);
    ASSERT_TRUE(site.found && foe.found) << LineOf(atHome, caster) << "\n" << LineOf(atHome, target);
    EXPECT_EQ(site.kind, "Body");
    ASSERT_GT(foe.z, site.z + 2);

    // In flight the caster stands halfway to its target, playing its skill's release; the ball is
    // on its way between the caster's site and the target, and a few frames on it is nearer.
    const Seen walked = Read(inFlight, caster), model = Read(inFlight, caster + "/hero10001_0");
    ASSERT_TRUE(walked.found && model.found) << LineOf(inFlight, caster) << "\n" << LineOf(inFlight, caster + "/hero10001_0");
    EXPECT_GT(walked.z, site.z + 1) << "the caster has not left its site";
    EXPECT_LT(walked.z, foe.z - 1) << "the caster has walked up to its target";
    EXPECT_EQ(model.state, "skill");
    const Seen out = Read(inFlight, ball), on = Read(further, ball);
    ASSERT_TRUE(out.found && on.found) << LineOf(inFlight, ball) << "\n" << LineOf(further, ball);
    EXPECT_EQ(out.kind, "Effect");
    EXPECT_GE(out.z, site.z);
    EXPECT_LT(out.z, foe.z);
    EXPECT_GT(on.z, out.z) << "the ball does not fly";
    EXPECT_LT(on.z, foe.z);
    EXPECT_NEAR(out.x, foe.x, 0.01f) << "the ball flies off the line to its target";
}

} // namespace
