// The equipment workshop and the equipment popup as the programs play them, with the first road's
// role: the workshop script opens the workshop from the training sub-menu, strengthens the weapon
// once and the body ten levels at once, and raises the weapon's star; the popup script takes the
// hero's weapon off, equips the best free weapon with one key and presses one-key strengthen. The
// trees dumped at each tab and at the popup, and the requests the game server received, say what
// the player saw and asked.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/road/ScriptDumpFixture.h"

namespace {

using namespace roadtest;

constexpr const char* Workshop = "UI Root/Camera/EquipMakePanel";
constexpr const char* Hero = "UI Root/Camera/HeroPanel";
constexpr const char* Popup = "UI Root/Camera/EquipSmallPanel";

class WorkshopRoadTest : public ScriptDumpTest {
protected:
    void Play(const std::string& script) {
        ASSERT_NO_FATAL_FAILURE(ScriptDumpTest::Play(script));
        ExpectNotLogged(script, {"not built: GameUIEquipMake", "not built: GameUIEquipSmall", "no equipment workshop", "reply:", "read of"});
    }
};

TEST_F(WorkshopRoadTest, TheTrainingMenuOpensTheWorkshopWhichStrengthensAndRaisesAStar) {
    ASSERT_NO_FATAL_FAILURE(PlayFirstRoad());
    const size_t before = FrameLog().size();
    ASSERT_NO_FATAL_FAILURE(Play("road-workshop-after-road-first.txt"));
    const std::string w = Workshop;
    const std::string open = Tree("workshop-strength.txt");
    ASSERT_FALSE(open.empty());
    // The own hero framed with its first worn piece, the weapon, on the strengthen tab.
    EXPECT_EQ(Active(open, w + "/Left/MyHero/Focus"), "1");
    EXPECT_EQ(Active(open, w + "/Left/Hero/1/Focus"), "1");
    EXPECT_EQ(Active(open, w + "/Left/Hero/2/Focus"), "0");
    EXPECT_EQ(Active(open, w + "/Right/Strength"), "1");
    EXPECT_EQ(Active(open, w + "/Right/StarUp"), "0");
    EXPECT_EQ(Text(open, w + "/Right/Strength/Lv"), "+0");
    EXPECT_EQ(Text(open, w + "/Right/Strength/NewLv"), "+1");
    EXPECT_EQ(Text(open, w + "/Title/Stone/Label"), "50");
    EXPECT_EQ(Text(open, w + "/Title/RunesChip/Label"), "300") << "the bag's chips for the rune shop";
    EXPECT_EQ(Active(open, w + "/Title/RunesChip"), "0");
    // The weapon has a star table and system 36 is open at the role's level: the star-up tab is offered.
    EXPECT_EQ(Active(open, w + "/Right/Grid/3"), "1");
    const std::vector<std::string> strengthen = Asked(11004, before);
    ASSERT_EQ(strengthen.size(), 2u);
    EXPECT_EQ(strengthen[0], "00001b6300") << "the weapon, one level";
    EXPECT_EQ(strengthen[1], "00001b6401") << "the body, ten levels";
    const std::string once = Tree("workshop-strength-once.txt");
    EXPECT_EQ(Text(once, w + "/Right/Strength/Lv"), "+1");
    EXPECT_EQ(Text(once, w + "/Left/Hero/1/Strength"), "[FFBE00]+1");
    EXPECT_EQ(Text(once, w + "/Title/Stone/Label"), "49") << "the reply's spending";
    const std::string ten = Tree("workshop-strength-ten.txt");
    EXPECT_EQ(Active(ten, w + "/Left/Hero/2/Focus"), "1");
    EXPECT_EQ(Text(ten, w + "/Left/Hero/2/Strength"), "[FFBE00]+1");
    // Star-up on the weapon: star 0 of four, one of the cost item and one of the material asked.
    const std::string star = Tree("workshop-starup.txt");
    EXPECT_EQ(Active(star, w + "/Right/StarUp"), "1");
    EXPECT_EQ(Active(star, w + "/Right/Strength"), "0");
    EXPECT_EQ(Text(star, w + "/Right/StarUp/Table/0Head/CurLv"), "0");
    EXPECT_EQ(Text(star, w + "/Right/StarUp/Table/0Head/NextLv"), "1");
    EXPECT_EQ(Text(star, w + "/Right/StarUp/Table/3Cost/CostCount"), "[FF0000]0[-]/1");
    EXPECT_EQ(Text(star, w + "/Right/StarUp/Table/2Desc/Table/0/Label").rfind("[A3EE46]", 0), 0u);
    EXPECT_EQ(Text(star, w + "/Right/StarUp/Table/2Desc/Table/1/Label").rfind("[E7BF54]", 0), 0u);
    EXPECT_EQ(Asked(11009, before), (std::vector<std::string>{"00001b63"}));
    const std::string after = Tree("workshop-starup-after.txt");
    EXPECT_EQ(Text(after, w + "/Right/StarUp/Table/0Head/CurLv"), "1");
    EXPECT_EQ(Text(after, w + "/Right/StarUp/Table/3Cost/CostCount"), "[FF0000]0[-]/2");
}

TEST_F(WorkshopRoadTest, TheHeroScreensSlotOpensThePopupWhoseTakeOffOneKeyEquipUndoes) {
    ASSERT_NO_FATAL_FAILURE(PlayFirstRoad());
    const size_t before = FrameLog().size();
    ASSERT_NO_FATAL_FAILURE(Play("road-equip-after-road-first.txt"));
    const std::string p = Popup, h = Hero;
    const std::string popup = Tree("equip-popup.txt");
    ASSERT_FALSE(popup.empty());
    EXPECT_EQ(Active(popup, p), "1");
    EXPECT_EQ(Text(popup, p + "/Root/Name").rfind("[FF40FF]", 0), 0u) << "the weapon's name in its quality's colour";
    EXPECT_EQ(Active(popup, p + "/Root/RootInfo/Table/Base"), "1");
    EXPECT_EQ(Active(popup, p + "/Root/RootInfo/Table/Wash"), "0") << "no washed attributes";
    // The role's hero template with the weapon and byte 0, then the best free weapon with byte 1:
    // the weapon itself, the earlier of two equal ones in the bag.
    const std::vector<std::string> asked = Asked(11003, before);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].substr(8), "00001b6300");
    EXPECT_EQ(asked[1].substr(8), "00001b6301");
    EXPECT_EQ(asked[0].substr(0, 8), asked[1].substr(0, 8)) << "the same hero";
    const std::string off = Tree("equip-taken-off.txt");
    EXPECT_EQ(Active(off, p), "0");
    EXPECT_EQ(Active(off, h + "/Middle/Equip/0/Icon"), "0") << "the weapon's slot is empty";
    const std::string on = Tree("equip-auto.txt");
    EXPECT_EQ(Active(on, h + "/Middle/Equip/0/Icon"), "1");
    // One-key strengthen's system opens at level 5: the new role is told so, and nothing is asked.
    EXPECT_TRUE(Asked(11006, before).empty());
}

// With a player above one-key strengthen's level and past its main quest, the press shows what the
// resources at hand pay for, and the box's yes asks for the hero's strengthening; the reply's
// levels reach the slots.
class OneKeyStrengthenRoadTest : public WorkshopRoadTest {
protected:
    void EditScenario(json& scenario) override {
        scenario["roles"]["player"]["level"] = 10;
        // The main quest after the one that opens the system (main quest 4).
        scenario["game"]["replies"]["13200"][0]["fields"][1] = Field("int", 5);
    }
};

TEST_F(OneKeyStrengthenRoadTest, ThePressShowsTheCostAndTheBoxsYesAsks) {
    ASSERT_NO_FATAL_FAILURE(Play("tests/road/road-onekey.txt"));
    const std::vector<std::string> asked = Asked(11006, 0);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].size(), 8u) << "the hero's template alone";
    const std::string box = Tree("onekey-box.txt");
    EXPECT_EQ(Active(box, "UI Root/Camera/MessageBox/0"), "1");
    const std::string after = Tree("onekey-after.txt");
    EXPECT_EQ(Text(after, std::string(Hero) + "/Middle/Equip/2/Streng"), "[FFBE00]+2") << "the reply's level of the head piece";
}

} // namespace
