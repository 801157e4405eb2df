// The combo cards of a campaign battle as the programs play it: the poisoner's stage sets off
// follow-up skills, and each combo opens the card panel, which the server hears of (10011
// "ComboPanel") and the player sees with one card per triggering fighter, its skill's name on it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/road/ProgramFixture.h"

namespace {

using namespace roadtest;

class ComboRoadTest : public ProgramRoadTest {};

// The body of a 10011 report of a window: its name as a string (16-bit length, bytes), as hex.
std::string ReportBody(const std::string& window) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    auto byte = [&](unsigned v) {
        out += hex[(v >> 4) & 15];
        out += hex[v & 15];
    };
    byte(static_cast<unsigned>(window.size() >> 8));
    byte(static_cast<unsigned>(window.size()));
    for (unsigned char c : window) byte(c);
    return out;
}

TEST_F(ComboRoadTest, ThePoisonersStageCombosShowTheCardsAndAreReported) {
    StartClient({"--frames", "5400", "--until", "Main", "--script", LoginPart("road-first.txt", work / "login.txt").string()},
                "first.err");
    ASSERT_EQ(client->Wait(90s), 0) << client->Errors();

    // The poisoner's road, with a look at the first cards as they come up.
    const fs::path tree = work / "combo-tree.txt";
    {
        std::ifstream in(Source("tests/road/road-poison.txt"));
        std::ofstream script(work / "combo.txt");
        for (std::string line; std::getline(in, line);) {
            script << line << "\n";
            if (line == "wait-state Battle")
                script << "wait-window ComboPanel/Grid/0/Texture/Skill\ndump-tree " << tree.string() << "\n";
        }
    }
    StartClient({"--unpaced", "--frames", "100000", "--until", "Main", "--script", (work / "combo.txt").string()},
                "combo.err");
    const int exit = client->Wait(280s);
    const std::string log = ReadFile(work / "combo.err");
    ASSERT_EQ(exit, 0) << log.substr(log.size() > 6000 ? log.size() - 6000 : 0);

    // The combos opened the panel, and each opening was reported.
    size_t reports = 0;
    for (const auto& [id, body] : Frames())
        if (id == 10011 && body == ReportBody("ComboPanel")) ++reports;
    EXPECT_GT(reports, 0u);

    // The first combo's cards: the panel up, every slot shown, the first card naming a skill.
    const std::string dump = ReadFile(tree);
    const std::string panel = "UI Root/Camera/ComboPanel";
    EXPECT_EQ(LineOf(dump, panel).substr(0, panel.size() + 2), panel + "\t1") << dump.substr(0, 2000);
    for (const char* slot : {"0", "1", "2"})
        EXPECT_EQ(LineOf(dump, panel + "/Grid/" + slot).substr(panel.size() + 7, 2), "\t1") << slot;
    const std::string first = LineOf(dump, panel + "/Grid/0/Texture/Skill");
    const size_t text = first.find("\tLabel\t");
    ASSERT_NE(text, std::string::npos) << first;
    EXPECT_GT(first.size(), text + 7) << "the first card names the skill its hero triggered: " << first;
}

} // namespace
