// The skill preview in the running client against the sandbox: the login window's developer row
// (shown by F5) opens it, the stage's map is loaded and the scene starts over inside it with its
// models, a skill is played from the hero side, and the back button returns to the login.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/road/ProgramFixture.h"

namespace {

using namespace roadtest;

class SkillRoadTest : public ProgramRoadTest {};

TEST_F(SkillRoadTest, TheDeveloperRowOpensThePreviewWhichPlaysASkillAndGoesBackToTheLogin) {
    const fs::path tree = work / "skill-tree.txt";
    std::string script = ReadFile(Source("assets/scripts/road-skill.txt"));
    // The tree is dumped back at the login, after the whole road.
    script += "frames 10\ndump-tree " + tree.string() + "\n";
    std::ofstream(work / "skill.txt") << script;
    StartClient({"--unpaced", "--frames", "20000", "--script", (work / "skill.txt").string()}, "skill.err");
    const int exit = client->Wait(180s);
    const std::string log = ReadFile(work / "skill.err");
    ASSERT_EQ(exit, 0) << log.substr(log.size() > 8000 ? log.size() - 8000 : 0);
    EXPECT_NE(ReadFile(tree).find("LoginPanel"), std::string::npos) << "back at the login";
    for (const char* fault : {"skill preview:", "skill editor:", "this build has no developer scene", "Start of 'SkillView' failed"})
        EXPECT_EQ(log.find(fault), std::string::npos) << fault << "\n" << log.substr(log.size() > 8000 ? log.size() - 8000 : 0);
}

} // namespace
