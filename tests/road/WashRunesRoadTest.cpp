// The workshop's wash and rune tabs as the client plays them against the sandbox, with the first
// road's role: the script chooses the body (two wash attributes, a rune in its first hole), washes
// it once and keeps the offer, inlays the bag's first free rune, opens the first hole's rune in
// detail mode, levels it up, takes it out and decomposes every free rune up to Blue. The trees
// dumped at each step and the requests the game server received say what the player saw and asked.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/road/ScriptDumpFixture.h"

namespace {

using namespace roadtest;

constexpr const char* Workshop = "UI Root/Camera/EquipMakePanel";

class WashRunesRoadTest : public ScriptDumpTest {};

TEST_F(WashRunesRoadTest, TheBodyIsWashedAndItsRunesInlaidLevelledTakenOutAndDecomposed) {
    ASSERT_NO_FATAL_FAILURE(PlayFirstRoad());
    const size_t before = FrameLog().size();
    ASSERT_NO_FATAL_FAILURE(Play("road-wash-runes-after-road-first.txt"));
    ExpectNotLogged("road-wash-runes-after-road-first.txt", {"not built: GameUIEquipMake", "reply:", "read of", "refused"});
    const std::string w = Workshop, wash = w + "/Right/Wash", runes = w + "/Right/Runes";
    // The body on the wash tab: its two attributes against the Blue quality's highest values, one
    // wash of the first type.
    const std::string open = Tree("workshop-wash.txt");
    ASSERT_FALSE(open.empty());
    EXPECT_EQ(Active(open, wash), "1");
    EXPECT_EQ(Active(open, w + "/Left/Hero/2/Focus"), "1");
    EXPECT_EQ(Text(open, wash + "/ItemAttr/0/AttrValue"), "[00FF00]+20[-]/[FFFFFF]120");
    EXPECT_EQ(Text(open, wash + "/ItemAttr/1/AttrValue"), "[00FF00]+10[-]/[FFFFFF]60");
    EXPECT_EQ(Active(open, wash + "/ItemAttr/2"), "0");
    EXPECT_EQ(Text(open, wash + "/Stone/Num"), "20");
    EXPECT_EQ(Text(open, wash + "/Toggle0/Pay/Label0"), "2");
    EXPECT_EQ(Active(open, wash + "/Buttons/ButtonWash"), "1");
    EXPECT_EQ(Active(open, wash + "/Buttons/ButtonOk"), "0");
    EXPECT_EQ(Asked(11020, before), (std::vector<std::string>{"00001b640101"})) << "the body, the first type, one wash";
    // The offer raises both: it can only be kept. The stones went with the reply.
    const std::string offer = Tree("workshop-wash-offer.txt");
    EXPECT_EQ(Text(offer, wash + "/ItemAttr/0/Attr_Add"), "+8");
    EXPECT_EQ(Text(offer, wash + "/ItemAttr/1/Attr_Add"), "+2");
    EXPECT_EQ(Active(offer, wash + "/Buttons/ButtonWash"), "0");
    EXPECT_EQ(Active(offer, wash + "/Buttons/ButtonOk"), "1");
    EXPECT_EQ(Text(offer, wash + "/Stone/Num"), "18");
    EXPECT_EQ(Asked(11021, before), (std::vector<std::string>{"00001b6401"}));
    const std::string kept = Tree("workshop-wash-kept.txt");
    EXPECT_EQ(Text(kept, wash + "/ItemAttr/0/AttrValue"), "[00FF00]+28[-]/[FFFFFF]120");
    EXPECT_EQ(Text(kept, wash + "/ItemAttr/1/AttrValue"), "[00FF00]+12[-]/[FFFFFF]60");
    EXPECT_EQ(Active(kept, wash + "/Buttons/ButtonWash"), "1");
    EXPECT_EQ(Text(kept, w + "/Title/Gold/Label"), "11900");

    // The rune tab: a Blue piece has three open holes; the bag's rune of the held type is blocked.
    const std::string tab = Tree("workshop-runes.txt");
    EXPECT_EQ(Active(tab, runes), "1");
    EXPECT_EQ(Active(tab, runes + "/Holes/2/Lock"), "0");
    EXPECT_EQ(Active(tab, runes + "/Holes/3/Lock"), "1");
    EXPECT_EQ(Text(tab, runes + "/Holes/0/OneItem/Lv"), "[FFFF00]Lv.[-]3");
    EXPECT_EQ(Active(tab, runes + "/Holes/0/OneItem/Effect/Effect_ui_fuwen02"), "1");
    EXPECT_EQ(Active(tab, runes + "/Scroll/Grid/2/noClick"), "1");
    EXPECT_EQ(Active(tab, runes + "/Scroll/Grid/0/noClick"), "0");
    EXPECT_EQ(Active(tab, runes + "/Scroll/Grid/3/One_Item"), "0") << "an empty cell of the bag's capacity";
    const std::vector<std::string> moved = Asked(17502, before);
    ASSERT_EQ(moved.size(), 2u);
    EXPECT_EQ(moved[0], "00001b6400001fa501") << "the first free rune, the Purple one, inlaid";
    EXPECT_EQ(moved[1], "00001b6400001fa400") << "the first hole's rune taken out";
    const std::string inlaid = Tree("workshop-runes-inlaid.txt");
    EXPECT_EQ(Active(inlaid, runes + "/Holes/1/OneItem"), "1");
    EXPECT_EQ(Active(inlaid, runes + "/Holes/1/OneItem/Effect/Effect_ui_fuwen03"), "1");
    EXPECT_EQ(Text(inlaid, runes + "/RunesAttr").find("\\n"), Text(inlaid, runes + "/RunesAttr").size() - 2) << "two runes, one line";
    // Detail mode: the first hole's rune levelled up with crystals.
    EXPECT_EQ(Asked(17503, before), (std::vector<std::string>{"00001fa4"}));
    const std::string levelled = Tree("workshop-runes-levelled.txt");
    EXPECT_EQ(Active(levelled, runes + "/Tip"), "1");
    EXPECT_EQ(Text(levelled, runes + "/Tip/Lv"), "[FFFF00]Lv.[-]4");
    EXPECT_EQ(Text(levelled, runes + "/Holes/0/OneItem/Lv"), "[FFFF00]Lv.[-]4");
    EXPECT_EQ(Text(levelled, runes + "/Tip/CostItem/Label"), "[00FF00]350/200[-]");
    EXPECT_EQ(Text(levelled, w + "/Title/Crystal/Label"), "350");
    EXPECT_EQ(Active(levelled, runes + "/Tip/ButtonUninstall"), "1");
    // Taken out: its hole empties, the second hole keeps its rune.
    const std::string out = Tree("workshop-runes-out.txt");
    EXPECT_EQ(Active(out, runes + "/Holes/0/OneItem"), "0");
    EXPECT_EQ(Active(out, runes + "/Holes/1/OneItem"), "1");
    EXPECT_EQ(Text(out, runes + "/Scroll/Grid/1/One_Item/Lv"), "[FFFF00]Lv.[-]4") << "back in the bag";
    // Up to Blue: every free rune goes, the inlaid Purple one stays; the yield reaches the counter.
    EXPECT_EQ(Asked(17507, before), (std::vector<std::string>{"000100000003"}));
    const std::string gone = Tree("workshop-runes-decomposed.txt");
    EXPECT_EQ(Active(gone, runes + "/Tip"), "0");
    for (int k = 0; k < 3; ++k) EXPECT_EQ(Active(gone, runes + "/Scroll/Grid/" + std::to_string(k) + "/One_Item"), "0") << k;
    EXPECT_EQ(Active(gone, runes + "/Holes/1/OneItem"), "1");
    EXPECT_EQ(Text(gone, w + "/Title/RunesChip/Label"), "305") << "the bag's 300 chips and the 5 decomposed";
}

// A server that refuses the first wash and the level-up: nothing is spent or changed for them,
// and the wash after the refusal is offered as any.
class WashRunesRefusedRoadTest : public WashRunesRoadTest {
protected:
    void EditScenario(json& scenario) override {
        auto refusal = [](int reply) {
            return json{{"id", 20000}, {"fields", json::array({json{{"short", -10188}}, json{{"short", reply}}})}};
        };
        json& replies = scenario["game"]["replies"];
        scenario["game"]["turns"]["11020"] = json::array({json::array({refusal(21020)}), replies["11020"]});
        replies.erase("11020");
        replies["17503"] = json::array({refusal(30001)});
    }
};

TEST_F(WashRunesRefusedRoadTest, ARefusedWashOrLevelUpChangesNothing) {
    ASSERT_NO_FATAL_FAILURE(PlayFirstRoad());
    const size_t before = FrameLog().size();
    ASSERT_NO_FATAL_FAILURE(Play("tests/road/road-wash-refused.txt"));
    const std::string w = Workshop, wash = w + "/Right/Wash", runes = w + "/Right/Runes";
    EXPECT_EQ(Asked(11020, before).size(), 2u);
    const std::string refused = Tree("refused-wash.txt");
    ASSERT_FALSE(refused.empty());
    EXPECT_EQ(Text(refused, wash + "/Stone/Num"), "20") << "nothing spent";
    EXPECT_EQ(Text(refused, w + "/Title/Gold/Label"), "12000");
    EXPECT_EQ(Text(refused, wash + "/ItemAttr/0/Attr_Add"), "");
    EXPECT_EQ(Active(refused, wash + "/Buttons/ButtonOk"), "0");
    const std::string again = Tree("refused-wash-again.txt");
    EXPECT_EQ(Text(again, wash + "/Stone/Num"), "18");
    EXPECT_EQ(Text(again, wash + "/ItemAttr/0/Attr_Add"), "+8");
    EXPECT_EQ(Asked(17503, before), (std::vector<std::string>{"00001fa4"}));
    const std::string level = Tree("refused-levelup.txt");
    EXPECT_EQ(Text(level, runes + "/Tip/Lv"), "[FFFF00]Lv.[-]3");
    EXPECT_EQ(Text(level, runes + "/Holes/0/OneItem/Lv"), "[FFFF00]Lv.[-]3");
    EXPECT_EQ(Text(level, w + "/Title/Crystal/Label"), "500");
}

} // namespace
