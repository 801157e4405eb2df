// The guild arena as a member walks it by clicks from the main screen through the guild hall's
// arena entry: the match page and a sign-up, the history and the chaos-fight panel
// (tests/road/road-guild-arena.txt on tools/sandbox/scenarios/guild-arena.json), and the battle
// page with its records, a share, a replay and an attack through the real battle back to the
// arena (tests/road/road-guild-arena-battle.txt on guild-arena-battle.json).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/road/GuildRoadFixture.h"

namespace {

using namespace roadtest;

// Ends in a slash so that a widget's path can be joined straight on; under it, 0 is the match page
// and 1 the battle page.
const std::string root = "UI Root/Camera/GuildArenaPanel/";

class GuildArenaRoadTest : public GuildScriptRoadTest {
protected:
    // The scenarios are laid over one another in this order, so the arena's state comes last, on a
    // role that already has a guild and its hall.
    std::vector<std::string> Scenarios() const override { return {"guild-member.json", "guild-hall.json", "guild-arena.json"}; }
};

TEST_F(GuildArenaRoadTest, MatchPageSignUpHistoryAndChaosPanel) {
    const std::string log = RunAfterFirst("tests/road/road-guild-arena.txt");
    // A fatal assertion inside a helper returns from that helper alone, so a failed run has to be
    // stopped here, before dumps of steps it may not have reached are read.
    ASSERT_FALSE(HasFailure());

    // A tree holds the widgets as they stood at the script's dump of that name, while Bodies is
    // asked after the run has ended, so its counts also cover requests sent later than the dump
    // beside them.
    const std::string match = Tree("match");
    EXPECT_TRUE(Shown(LineOf(match, root + "0/Begin"))) << "the match phase runs";
    EXPECT_FALSE(Shown(LineOf(match, root + "1")));
    EXPECT_NE(LineOf(match, root + "0/Begin/Grid/0/Need").find("x100"), std::string::npos) << LineOf(match, root + "0/Begin/Grid/0/Need");
    EXPECT_NE(LineOf(match, root + "0/Begin/Grid/1/Need").find("x300"), std::string::npos);
    EXPECT_NE(LineOf(match, root + "Top/tMoneyLabel").find("500"), std::string::npos) << LineOf(match, root + "Top/tMoneyLabel");
    EXPECT_EQ(Bodies(18701), (std::vector<std::string>{"01"}));

    const std::string signedUp = Tree("signed");
    // Ready takes the place of Begin on the same page 0, so the sign-up is proved by both checks
    // together.
    EXPECT_TRUE(Shown(LineOf(signedUp, root + "0/Ready"))) << LineOf(signedUp, root + "0/Ready");
    EXPECT_FALSE(Shown(LineOf(signedUp, root + "0/Begin")));

    const std::string history = Tree("history");
    // The names are looked for in the whole dump, so the row they stand in is not fixed here.
    EXPECT_NE(history.find("Rivals S.12"), std::string::npos);
    EXPECT_NE(history.find("Gale S.14"), std::string::npos);
    EXPECT_EQ(Bodies(18704).size(), 1u);

    const std::string chaos = Tree("chaos");
    const std::string panel = "UI Root/Camera/MeetChaosFightPanel/";
    for (int i = 0; i < 12; ++i) EXPECT_TRUE(Shown(LineOf(chaos, panel + "InfoScroll/Grid/" + std::to_string(i)))) << i;
    // Cells count from 0, so cell 11 on each side is the twelfth, matching the twelve rows 0 to 11
    // above.
    EXPECT_TRUE(Shown(LineOf(chaos, panel + "HeroScroll/LeftGrid/11")));
    EXPECT_TRUE(Shown(LineOf(chaos, panel + "HeroScroll/RightGrid/11")));

    const std::string hall = Tree("hall");
    EXPECT_TRUE(Shown(LineOf(hall, "UI Root/Camera/MeetMainPanel"))) << "closing the arena reopens the hall";
    for (const char* fault : {"guild arena state refused", "guild arena history refused", "read of"})
        EXPECT_EQ(log.find(fault), std::string::npos) << fault;
}

// Scenarios belongs to the fixture class, so a second arena state needs a class of its own. With
// the last scenario exchanged, the arena shows page 1 where the other test finds page 0.
class GuildArenaBattleRoadTest : public GuildScriptRoadTest {
protected:
    std::vector<std::string> Scenarios() const override {
        return {"guild-member.json", "guild-hall.json", "guild-arena-battle.json"};
    }
};

TEST_F(GuildArenaBattleRoadTest, RecordsShareReplayAndAnAttack) {
    const std::string log = RunAfterFirst("tests/road/road-guild-arena-battle.txt");
    ASSERT_FALSE(HasFailure());

    const std::string battle = Tree("battle");
    EXPECT_TRUE(Shown(LineOf(battle, root + "1")));
    EXPECT_NE(LineOf(battle, root + "1/Up/Name2").find("Rivals S.12"), std::string::npos) << LineOf(battle, root + "1/Up/Name2");
    EXPECT_TRUE(Shown(LineOf(battle, root + "1/Panel/Grid/-200002/Out"))) << "a knocked-out member";
    // Rows are named by a signed number: row -200001, which can be fought, is the member the
    // attack request below carries as 200001.
    EXPECT_TRUE(Shown(LineOf(battle, root + "1/Panel/Grid/-200001/Fight")));
    EXPECT_FALSE(Shown(LineOf(battle, root + "1/Panel/Grid/100001/Fight")));
    EXPECT_FALSE(Shown(LineOf(battle, root + "1/CantFight")));

    const std::string records = Tree("records");
    EXPECT_NE(LineOf(records, root + "Record/Grid/501/Num1").find("+5"), std::string::npos) << LineOf(records, root + "Record/Grid/501/Num1");
    // 胜利 is victory and 失败 is defeat, so the two records cover both outcomes.
    EXPECT_NE(LineOf(records, root + "Record/Grid/501/Win1").find("胜利"), std::string::npos);
    EXPECT_NE(LineOf(records, root + "Record/Grid/502/Win1").find("失败"), std::string::npos);
    // 0x1f5 is 256 + 245 = 501, the row read above; the replay's 0x1f6 is its neighbour 502.
    EXPECT_EQ(Bodies(12215), (std::vector<std::string>{"000001f5"})) << "the shared record";
    ASSERT_EQ(Bodies(15001).size(), 1u);
    // The first byte is the channel; the rest of the chat line is left uncompared.
    EXPECT_EQ(Bodies(15001).front().substr(0, 2), "01") << "the world channel";
    EXPECT_EQ(Bodies(12214).size(), 1u) << "the replay asked for record 502";
    EXPECT_EQ(Bodies(12214).front().substr(0, 8), "000001f6");

    ASSERT_EQ(Bodies(18702).size(), 1u);
    // 56 hex digits are 28 bytes, the room of seven four-byte values, and the target follows them:
    // 0x30d41 = 200001. Comparing to the end also fixes the body at 32 bytes.
    EXPECT_EQ(Bodies(18702).front().substr(56), "00030d41") << "the attacked member, 200001";
    const std::string result = Tree("result");
    EXPECT_NE(result.find("GameUIBattleResult/PvP"), std::string::npos);
    const std::string back = Tree("back");
    EXPECT_TRUE(Shown(LineOf(back, root + "1"))) << "the result's exit reopens the arena";
    for (const char* fault : {"guild arena state refused", "guild arena records refused", "read of"})
        EXPECT_EQ(log.find(fault), std::string::npos) << fault;
}

} // namespace
