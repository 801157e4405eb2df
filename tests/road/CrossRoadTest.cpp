// The cross button against both loopback listeners (tools/sandbox/scenarios/cross-room.json over
// the road's): the first press asks the game listener for the cross server, which names the cross
// listener; the second moves the connection there and enters with the player id, and the room's
// snapshot and the pushes behind it build the room; a third press asks the cross listener.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/road/ProgramFixture.h"

namespace {

using namespace roadtest;

class CrossRoadTest : public ProgramRoadTest {
protected:
    void EditScenario(json& scenario) override {
        json cross;
        std::ifstream(Source("tools/sandbox/scenarios/cross-room.json")) >> cross;
        scenario.merge_patch(cross);
    }
};

TEST_F(CrossRoadTest, ThreePressesAgainstBothListeners) {
    // The first road to its closed advert picture, so that nothing covers the button, then the
    // presses.
    std::vector<std::string> steps;
    std::ifstream first(Source("assets/scripts/road-first.txt"));
    for (std::string line; std::getline(first, line);) {
        if (!line.empty() && line[0] != '#') steps.push_back(line);
        if (line == "wait-closed MainPanel/Picture") break;
    }
    std::ifstream presses(Source("tests/road/road-cross.txt"));
    for (std::string line; std::getline(presses, line);)
        if (!line.empty() && line[0] != '#') steps.push_back(line);
    {
        std::ofstream out(work / "cross.txt");
        for (const std::string& step : steps) out << step << "\n";
    }
    StartClient({"--frames", "5400", "--until", "Main", "--script", (work / "cross.txt").string()}, "cross.err");
    const int exit = client->Wait(120s);
    struct {
        std::string log;
    } visit{ReadFile(work / "cross.err")};
    EXPECT_EQ(exit, 0) << visit.log.substr(visit.log.size() > 8000 ? visit.log.size() - 8000 : 0);
    std::vector<std::string> sent; // listener and id of each cross request, in order
    std::string entered;
    for (const json& f : FrameRecords()) {
        const int id = f["id"];
        if (id < 31001 || id > 31018) continue;
        sent.push_back(f["listener"].get<std::string>() + " " + std::to_string(id));
        if (id == 31002) entered = f["hex"].get<std::string>().substr(16);
    }
    EXPECT_EQ(sent, (std::vector<std::string>{"game 31001", "cross 31002", "cross 31001"}));
    EXPECT_EQ(entered.size(), 8u) << "the player id";
    for (const char* line : {"可以进入跨服服务器 ip=127.0.0.1", "进入跨服服务器, playerId = ", "进入跨服服务器 objectId=1 type=CrossPlayer",
                             "新增战场对象 objectId=2 type=CrossItem", "进入跨服服务器 objectId=3 type=CrossPlayer",
                             "玩家申请加入自己的队伍 playerId=900", "#### 刷新队伍阵容", "pos=1 heroTemplateId=10001",
                             "阶段改变，当前阶段:2"})
        EXPECT_NE(visit.log.find(line), std::string::npos) << line;
    EXPECT_EQ(visit.log.find("拒绝了你的邀请"), std::string::npos) << "an answer of 2 logs nothing";
    EXPECT_EQ(visit.log.find("message 310"), std::string::npos) << "every cross message read whole";
}

} // namespace
