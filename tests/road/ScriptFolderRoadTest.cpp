// Where a script's files land: the client runs in the test's work folder, as the tour runs each
// client in its chain's folder, so a relative dump ("dump-tree boss-alive.txt") is written there
// and never into the folder the tests run from (the source tree).
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <string>

#include "tests/road/ProgramFixture.h"

namespace {

using namespace roadtest;

class ScriptFolderRoadTest : public ProgramRoadTest {};

TEST_F(ScriptFolderRoadTest, ARelativeDumpLandsInTheWorkFolder) {
    const std::string dump = "relative-dump-" + std::to_string(::getpid()) + ".txt";
    const fs::path here = fs::current_path() / dump;
    std::ofstream(work / "relative.txt") << "frames 5\ndump-tree " << dump << "\n";
    StartClient({"--unpaced", "--frames", "60", "--script", (work / "relative.txt").string()}, "relative.err");
    ASSERT_EQ(client->Wait(60s), 0) << client->Errors();
    EXPECT_FALSE(Tree(dump).empty()) << "no dump in the work folder";
    EXPECT_FALSE(fs::exists(here)) << "the dump landed in " << fs::current_path();
    fs::remove(here);
}

} // namespace
