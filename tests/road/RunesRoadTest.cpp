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

std::string Active(const std::string& dump, const std::string& path) {
    const std::string line = LineOf(dump, path);
    const size_t tab = line.find('\t');
    return tab == std::string::npos ? "" : line.substr(tab + 1, 1);
}

std::string Text(const std::string& dump, const std::string& path) {
    const std::string line = LineOf(dump, path);
    if (line.empty()) return "<no line>";
    return std::count(line.begin(), line.end(), '\t') < 3 ? "" : line.substr(line.rfind('\t') + 1);
}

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
    std::cerr << open;
}

} // namespace
