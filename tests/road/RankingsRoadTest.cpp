// The rankings as the programs play them, with the road's own scenario: the hunter account's
// script of assets/scripts opens them from the main screen, walks every tab, and opens a top-arena
// row's card from the row and an arena row's card by the player's id. Read from the script's tree
// dumps (the arena, level and cross-server guild tabs) and the game server's frame log.
#include <string>
#include <vector>

#include "tests/road/ScriptDumpFixture.h"

namespace {

using namespace roadtest;

class RankingsRoadTest : public ScriptDumpTest {};

TEST_F(RankingsRoadTest, EveryTabIsWalkedAndTwoCardsOpen) {
    ASSERT_NO_FATAL_FAILURE(Play("road-rankings.txt"));
    // Each tab's request: the arena's twice (opened on it, and picked again at the end).
    EXPECT_EQ(Asked(12200).size(), 2u);
    EXPECT_EQ(Asked(12212), (std::vector<std::string>{"00010014", "00010014"}));
    EXPECT_EQ(Asked(18100), (std::vector<std::string>{"0100010014", "0200010014", "0300010014", "0400010014"}));
    EXPECT_EQ(Asked(18111), (std::vector<std::string>{"00010014"}));
    EXPECT_EQ(Asked(18620).size(), 1u);
    EXPECT_EQ(Asked(18621).size(), 1u);
    EXPECT_EQ(Asked(18703).size(), 1u);
    // The top-arena row's card asked nothing; the arena row's asked for its player.
    const std::vector<std::string> asked = Asked(13002);
    ASSERT_FALSE(asked.empty());
    std::string all;
    for (const std::string& a : asked) all += a + " ";
    EXPECT_NE(asked.back().find("00001093"), std::string::npos) << "Moss, 4243: " << all;

    const std::string arena = Tree("rankings-arena.txt");
    EXPECT_EQ(Text(arena, "TopTenPanel/Window/ListRoot/Scroll/Grid/0/0/Name"), "Wren");
    EXPECT_EQ(Active(arena, "TopTenPanel/Window/ListRoot/Scroll/Grid/0/NumSprite"), "1");
    EXPECT_EQ(Text(arena, "TopTenPanel/Window/ListRoot/Scroll/Grid/2/UnRankedNumLabel"), "未上榜") << "rank 2001";
    EXPECT_EQ(Text(arena, "TopTenPanel/Window/Mine/NumLabel"), "150") << "the arena's current rank";
    EXPECT_EQ(Text(arena, "TopTenPanel/Window/Mine/0/Name"), "[00FF00]Hunter");
    EXPECT_EQ(Text(arena, "TopTenPanel/Window/Side/NameLabel"), "Hunter") << "the own entry picked";

    const std::string level = Tree("rankings-level.txt");
    EXPECT_EQ(Text(level, "TopTenPanel/Window/ListRoot/Scroll/Grid/0/1/Lv"), "[FFBE00]Lv.21[-]");
    EXPECT_EQ(Text(level, "TopTenPanel/Window/Mine/NumLabel"), "5");
    EXPECT_EQ(Text(level, "TopTenPanel/Window/Mine/1/Name"), "[00FF00]Hunter[-]");
    EXPECT_EQ(Active(level, "TopTenPanel/Window/ListRoot/Scroll/Grid/0/0"), "0");

    const std::string guilds = Tree("rankings-world-guilds.txt");
    EXPECT_EQ(Text(guilds, "TopTenPanel/Window/ListRoot/Scroll/Grid/0/2/GuildName"), "Tide[FFFF00].S3[-]");
    EXPECT_EQ(Text(guilds, "TopTenPanel/Window/ListRoot/Scroll/Grid/0/2/GuildNum"), "20/35");
    EXPECT_EQ(Text(guilds, "TopTenPanel/Window/ListRoot/Scroll/Grid/1/2/Name"), "Moss");
    EXPECT_EQ(Active(guilds, "TopTenPanel/Window/Toggles/8"), "1");
    EXPECT_EQ(Active(guilds, "TopTenPanel/Window/Toggles/1"), "0") << "the other groups closed";
    ExpectNotLogged("road-rankings.txt", {"rankings: ", "no rankings window", "handlers of message", "read of"});
}

} // namespace
