// The bag's source panel as the client plays it against the sandbox, with the first road's role:
// the sections of an item's sources, the stage section unfolded and its first stage taken.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/road/ProgramFixture.h"

namespace {

using namespace roadtest;

class SourcesRoadTest : public ProgramRoadTest {};

TEST_F(SourcesRoadTest, AnItemsSourcesAreListedAndItsStageIsTaken) {
    StartClient({"--unpaced", "--frames", "100000", "--until", "Main", "--script", Script("road-sources.txt").string()},
                "sources.err");
    EXPECT_EQ(client->Wait(240s), 0) << ReadFile(work / "sources.err");
    const std::string log = ReadFile(work / "sources.err");
    for (const char* fault : {"not built: One_From", "reply:", "read of", "does not name"})
        EXPECT_EQ(log.find(fault), std::string::npos) << fault << "\n" << log;
    const std::string t = "UI Root/Camera/BagPanel/RootLeft/RootFrom/Scroll/Table/";
    const std::string folded = Tree("sources.txt"), open = Tree("sources-open.txt");
    ASSERT_FALSE(open.empty());
    for (const char* s : {"0", "1", "2", "3"}) {
        EXPECT_EQ(Active(folded, t + s), "1") << s;
        EXPECT_EQ(Active(folded, t + s + "/Grid"), "0") << s;
    }
    // Stages: reachable in yellow with their command as name, the others grey; the hero chapter's
    // stage names its own difficulty.
    EXPECT_EQ(Active(open, t + "0/Grid"), "1");
    EXPECT_EQ(Text(open, t + "0/Grid/1,1,1001,0/Msg"), "[FFFF00](普通) \\n[-]黃巾之亂");
    EXPECT_EQ(Text(open, t + "0/Grid/1,1,1101,0/Msg"), "[FFFF00](英雄) \\n[-]桃園");
    EXPECT_NE(open.find(t + "0/Grid/0/Msg\t1\tLabel\t[AAAAAA]"), std::string::npos) << "an unreachable stage";
    // The item's codes 12, 16, 22 and 31 in their sections; 16 has no text.
    EXPECT_EQ(Text(open, t + "1/Grid/12/Msg"), "[FFFF00](魔法試煉)[-]");
    EXPECT_EQ(Text(open, t + "1/Grid/16/Msg"), "");
    EXPECT_EQ(Text(open, t + "2/Grid/22/Msg"), "[FFFF00](神秘商店)[-]");
    EXPECT_EQ(Text(open, t + "3/Grid/31/Msg"), "[FFFF00](競技場)[-]");
    // The stage's go closes the bag.
    EXPECT_EQ(Active(Tree("sources-stage.txt"), "UI Root/Camera/BagPanel"), "0");
}

} // namespace
