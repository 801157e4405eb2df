// An item use answered with the plain item result, as the programs play it: the road's scenario
// answers the treasure map's use with a kind-1 21003 (the road's own answer is the map's kind 6),
// whose award shows once; the stack of one is gone from the bag, and nothing of the treasure's
// boss follows.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "tests/road/ProgramFixture.h"

namespace {

using namespace roadtest;

class ItemUseRoadTest : public ProgramRoadTest {
protected:
    void EditScenario(json& scenario) override {
        // Kind 1, one drop block: 500 gold and one stamina potion (instance 9401).
        scenario["game"]["replies"]["11002"] = json::array({json{
            {"id", 21003},
            {"fields", json::array({json{{"byte", 1}}, json{{"byte", 1}}, json{{"byte", 1}}, json{{"byte", 1}},
                                    json{{"int", 500}}, json{{"byte", 1}}, json{{"int", 9401}}, json{{"int", 200001}},
                                    json{{"short", 1}}, json{{"byte", 0}}})}}});
    }
};

TEST_F(ItemUseRoadTest, AKindOneResultShowsItsAwardAndTheEmptiedStackIsGone) {
    StartClient({"--frames", "5400", "--until", "Main", "--script", LoginPart("road-first.txt", work / "login.txt").string()},
                "first.err");
    ASSERT_EQ(client->Wait(90s), 0) << client->Errors();
    const size_t before = FrameLog().size();
    StartClient({"--unpaced", "--frames", "100000", "--until", "Main", "--script", Script("tests/road/road-use.txt").string()}, "use.err");
    const int exit = client->Wait(240s);
    const std::string log = ReadFile(work / "use.err");
    // The script's last step asks the bag for the map once more, and finds none.
    EXPECT_NE(exit, 0);
    EXPECT_NE(log.find("the bag holds no such map"), std::string::npos) << log.substr(log.size() > 4000 ? log.size() - 4000 : 0);
    std::vector<std::string> uses;
    size_t n = 0;
    for (const auto& [id, hex] : FrameLog())
        if (n++ >= before && id == 11002) uses.push_back(hex.substr(16));
    EXPECT_EQ(uses, (std::vector<std::string>{"00000384000000000001"})) << "map 900, no hero, one piece";
    const std::string award = Tree("award.txt");
    EXPECT_TRUE(ActiveInHierarchy(award, "MessageJump/AwardBox"));
    const std::string after = Tree("after.txt");
    EXPECT_NE(Active(after, "MessageBox/0"), "1") << "no found-boss box after a kind-1 result";
    for (const char* fault : {"message 21003", "read of", "no treasure window"}) EXPECT_EQ(log.find(fault), std::string::npos) << fault;
}

} // namespace
