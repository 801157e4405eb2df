// The rune altar as the client plays it against the sandbox, with the first road's role: the
// training sub-menu's rune button opens it, two summons light the next altars, auto-summon fills
// the temporary bag at the highest lit altar, one slot is picked up, the runes up to Blue and the
// chips are decomposed and the rest is picked up at once. The trees dumped at each step and the
// requests the game server received say what the player saw and asked.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/road/ProgramFixture.h"

namespace {

using namespace roadtest;

constexpr const char* Altar = "UI Root/Camera/RunesPanel";

class RunesRoadTest : public ProgramRoadTest {
protected:
    std::string Play(const std::string& script) {
        StartClient({"--unpaced", "--frames", "100000", "--until", "Main", "--script", Script(script).string()}, "runes.err");
        EXPECT_EQ(client->Wait(240s), 0) << ReadFile(work / "runes.err");
        return ReadFile(work / "runes.err");
    }
    // Which of the temporary bag's ten cells are drawn, as "0100..."
    static std::string Drawn(const std::string& dump) {
        std::string out;
        for (int s = 0; s < 10; ++s) out += Active(dump, std::string(Altar) + "/Grid/" + std::to_string(s));
        return out;
    }
    static std::string Lit(const std::string& dump) {
        std::string out;
        for (int k = 0; k < 5; ++k) out += Active(dump, std::string(Altar) + "/Altars/" + std::to_string(k) + "/Lock") == "0" ? "1" : "0";
        return out;
    }
};

TEST_F(RunesRoadTest, SummonsLightTheAltarsAutoSummonFillsTheBagAndTheBagIsEmptied) {
    ASSERT_NO_FATAL_FAILURE(PlayFirstRoad());
    const size_t before = FrameLog().size();
    const std::string log = Play("road-runes-after-road-first.txt");
    for (const char* fault : {"not built: GameUIRunes", "reply:", "read of", "refused", "past the body"})
        EXPECT_EQ(log.find(fault), std::string::npos) << fault << "\n" << log;
    const std::string a = Altar;
    const std::string open = Tree("runes-open.txt");
    ASSERT_FALSE(open.empty());
    EXPECT_EQ(Active(open, a), "1");
    EXPECT_EQ(Lit(open), "10000") << "altar 0 alone is lit";
    EXPECT_EQ(Drawn(open), "0000000000");
    EXPECT_EQ(Text(open, a + "/Top/crystalLabel"), "500");
    EXPECT_EQ(Text(open, a + "/Altars/2/Price"), "200");
    // Altar 0 lit altar 1, altar 1 lit altar 2 and went dark; the price of each came off the gold.
    const std::string first = Tree("runes-altar0.txt"), second = Tree("runes-altar1.txt");
    EXPECT_EQ(Lit(first), "11000");
    EXPECT_EQ(Drawn(first), "1000000000");
    EXPECT_EQ(Text(first, a + "/Top/gold"), "11900");
    EXPECT_EQ(Lit(second), "10100");
    EXPECT_EQ(Text(second, a + "/Top/gold"), "11750");
    EXPECT_EQ(Text(second, a + "/Grid/1/One_Item/NameLabel"), "[40FFFF]力量符文[-]");
    EXPECT_EQ(Text(second, a + "/Grid/1/One_Item/Attr"), "[40FFFF]attack +[-]40[-]");
    // Auto-summon runs at the highest lit altar (2, then 3), then at 0 until the bag is full.
    const std::string running = Tree("runes-auto.txt"), full = Tree("runes-full.txt");
    EXPECT_EQ(Text(running, a + "/Right/AutoSummon/Label"), "停止");
    EXPECT_EQ(Drawn(full), "1111111111");
    EXPECT_EQ(Lit(full), "10000");
    EXPECT_EQ(Text(full, a + "/Right/AutoSummon/Label"), "自動召喚") << "stopped by the full bag";
    EXPECT_EQ(Text(full, a + "/Grid/3/One_Item/Attr"), "[FF40FF][-]") << "the chips have no rune attributes";
    const std::vector<std::string> summons = Asked(17501, before);
    ASSERT_EQ(summons.size(), 10u);
    EXPECT_EQ(summons[0], "00");
    EXPECT_EQ(summons[1], "01");
    EXPECT_EQ(summons[2], "0200");
    EXPECT_EQ(summons[3], "0300");
    for (size_t k = 4; k < summons.size(); ++k) EXPECT_EQ(summons[k], "0000") << k;
    // One slot, then every rune up to Blue and the chips, then the rest at once.
    EXPECT_EQ(Asked(17505, before), (std::vector<std::string>{"0000", "0100"}));
    EXPECT_EQ(Asked(17507, before), (std::vector<std::string>{"010100000003"}));
    EXPECT_EQ(Drawn(Tree("runes-picked.txt")), "0111111111");
    const std::string decomposed = Tree("runes-decomposed.txt");
    EXPECT_EQ(Drawn(decomposed), "0010001000") << "the two Purple runes stay";
    EXPECT_EQ(Text(decomposed, a + "/Top/runesChip"), "335") << "the bag's 300 chips for the rune shop and the 35 decomposed";
    EXPECT_EQ(Drawn(Tree("runes-all.txt")), "0000000000");
}

} // namespace
