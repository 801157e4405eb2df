// The co-op battle record the road's sandbox answers the battle's start with (12120, answered by
// 22053) replays headless as the client reads it: the team's two members against the stage's
// monsters to the record's win, and the reward tail after it for both members.
#include <gtest/gtest.h>

#include "src/battle/BattleData.h"
#include "src/battle/BattleManager.h"
#include "src/data/RewardData.h"
#include "src/net/ReceiveParse.h"
#include "tests/devtools/BattleToolFixture.h"
#include "tools/sandbox/Scenario.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace Devozaz::test {
namespace {

namespace fs = std::filesystem;

TEST_F(BattleToolTest, TheRoadsTeamRecordReplaysToItsWinWithBothMembersRewards) {
    const sandbox::Scenario road = sandbox::Scenario::Load(DEVOZAZ_SOURCE_DIR "/tools/sandbox/scenarios/road.json");
    const auto answer = road.game.replies.find(12120);
    ASSERT_NE(answer, road.game.replies.end());
    ASSERT_EQ(answer->second.size(), 1u);
    const std::vector<uint8_t>& frame = answer->second[0].bytes;
    ASSERT_GT(frame.size(), 8u);
    EXPECT_EQ((frame[2] << 8) | frame[3], 22053);
    std::ofstream(dir / "record.bin", std::ios::binary)
        .write(reinterpret_cast<const char*>(frame.data() + 8), static_cast<std::streamsize>(frame.size() - 8));

    ASSERT_EQ(Command({"replay", "--tables", (dir / "tables").string(), "--record", (dir / "record.bin").string(), "--kind",
                       "Multiplayer", "--level", "1", "--trace", (dir / "trace.json").string()}),
              0)
        << errText;
    const nlohmann::json t = Trace();
    EXPECT_FALSE(t.contains("error")) << t["error"];
    EXPECT_EQ(t["kind"], "Multiplayer");
    EXPECT_TRUE(t["win"].get<bool>());
    // The members on their sites of our side, the stage's monsters all beaten.
    std::map<int, bool> alive;
    for (const auto& f : t["fighters"])
        alive[f["fid"].get<int>()] = f["hp"].get<float>() > 0;
    EXPECT_EQ(alive, (std::map<int, bool>{{1, true}, {2, true}, {101, false}, {103, false}, {105, false}}));

    // The record leaves the reading position at its reward tail: one reward per member.
    ASSERT_NE(BattleManager::battleData, nullptr);
    ReceiveParse& rp = *BattleManager::battleData->saveReceive;
    const int n = rp.getByte();
    std::vector<int32_t> owners;
    for (int i = 0; i < n; ++i) {
        owners.push_back(rp.getInt());
        RewardData reward;
        reward.AnalysisNewDrop(rp);
        EXPECT_FALSE(reward.resultRes.empty()) << owners.back();
    }
    EXPECT_EQ(owners, (std::vector<int32_t>{100001, 2}));
    EXPECT_EQ(rp.BodyRemaining(), 0);
}

} // namespace
} // namespace Devozaz::test
