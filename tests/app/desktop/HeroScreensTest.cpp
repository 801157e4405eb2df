// The hero screen on each of its four pages and its star-up popup, painted at the render size as a
// player reads them: each label's text in its box and standing out from what lies under it, the
// labels that carry the screen's content among them, no two texts meeting and no word broken.
// With DEVOZAZ_SCREENS set to a folder, each is also written there as a PNG to look at.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "src/config/XmlManager.h"
#include "src/data/HeroData.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/heroes/GameUIHero.h"
#include "src/heroes/GameUIHeroUp.h"
#include "src/main/hud/GameUIMain.h"
#include "src/net/NetData.h"
#include "tests/app/desktop/ScreenFixture.h"
#include "tests/support/LanguageTexts.h"

namespace Devozaz::test {
namespace {

// Five cases open the hero screen on Guard, one for each page and one for the popup, and check the
// labels each must show. SetUp writes small tables whose rows point at one another by id, then
// gives the player two heroes, a bag item and gold that match those rows. Changing an id in one
// table therefore means following it through the others and through the player's data. The openers
// look the hero up when they run, so the list of cases can be built before any player exists.
constexpr int32_t Me = 10001, Guard = 10002;

// Texts in the colours the screen gives them (the name in its quality's colour, the levels in
// gold): the page's dark back shows them less than white.
std::vector<std::string> Coloured(std::vector<std::string> more) {
    // Adds the three labels common to the HeroPanel pages to the caller's own, so an empty list
    // gives three paths and the Bonds case gives five. The 10002 in the last path is Guard's id
    // written out, and must change with the constant.
    for (const char* path : {"HeroPanel/Middle/Name", "HeroPanel/Left/Hero/Lv", "HeroPanel/Left/Scroll/Grid/10002/Lv"})
        more.emplace_back(path);
    return more;
}

// Opens the screen on Guard and not on Me, the hero that SetUp makes the player's own. Pages run
// from 0 to 3 in the order of the first four cases.
void Open(int32_t page) {
    GameUIHero::ButtonOpen(NetData::playerData->GetHero(Guard), page);
}

std::vector<ScreenCase> Cases() {
    const std::string w = "HeroPanel/";
    return {
        {"Attributes", "HeroPanel", [] { Open(0); },
         {w + "Middle/Name", w + "Right/Toggles/Toggle0/Label", w + "Right/RootAttr/AttrText", w + "Right/RootAttr/Lv",
          w + "Right/RootAttr/Exp", w + "Right/RootAttr/Attr/1", w + "Right/RootAttr/Attr/3", w + "Res/Gold",
          w + "Right/RootAttr/ButtonUp/Label", w + "Left/Hero/Lv"},
         Coloured({w + "Right/RootAttr/AttrText"})},
        {"Skills", "HeroPanel", [] { Open(1); },
         {w + "Right/RootSkill/SkillName", w + "Right/RootSkill/Root/Gold/Price", w + "Right/RootSkill/Selectors/0/Lv",
          w + "Right/RootSkill/Root/ButtonSkill/Label"},
         Coloured({})},
        {"StarUp", "HeroPanel", [] { Open(2); },
         {w + "Right/RootUp/CurLv", w + "Right/RootUp/NextLv", w + "Right/RootUp/Attack/lvLeft", w + "Right/RootUp/Attack/lvRight",
          w + "Right/RootUp/Part/0/num", w + "Right/RootUp/ButtonUp/Label"},
         Coloured({w + "Right/RootUp/Part/0/num"})},
        {"Bonds", "HeroPanel", [] { Open(3); },
         {w + "Right/RootTeam/Scroll/Grid/0/Name", w + "Right/RootTeam/Scroll/Grid/0/Value",
          w + "Right/RootTeam/Scroll/Grid/0/NextBtn/Label"},
         Coloured({w + "Right/RootTeam/Scroll/Grid/0/Value", w + "Right/RootTeam/Head/Name"})},
        {"StarUpPopup", "HeroUpPanel",
         [] {
             // The star-up page is opened first so that the popup lies over it. The checked window
             // is HeroUpPanel, which is why this case lists its own dark labels instead of calling
             // Coloured, whose paths are all under HeroPanel.
             Open(2);
             GameUIHeroUp::ButtonOpen(NetData::playerData->GetHero(Guard), {900, 1500, 160, 80, 70});
         },
         {"HeroUpPanel/Title/Label", "HeroUpPanel/Up/Left/Fight", "HeroUpPanel/Up/Right/Fight", "HeroUpPanel/Up/Right/Life"},
         {"HeroUpPanel/Up/Left/Head/Name", "HeroUpPanel/Up/Right/Head/Name"}},
    };
}

class HeroScreensTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // Texts are keyed by the ids the tables use: -50001 is the name of hero 10002 and -50550
        // that of the hero build below.
        SetLanguageTexts({{-50001, "Guan Yu"}, {-40455, "Attributes"}, {-40454, "Lv."}, {-40530, "Rage skill"},
                          {-50550, "Sworn Brothers"}, {-41553, "Next tier"}, {-40793, "Star raised"}, {-41250, "No chain partners"},
                          {-40461, "HP"}, {-40463, "Attack"}, {-40465, "Defence"}, {-40467, "Magic def."}, {-40486, "Speed"}});
        // Hero 10002 leads to the other rows: its itemId 200102 is the item put in the bag below,
        // and its build 1 is the row of heroBuildTemplate, which in turn names heroCombinatStar 1.
        ASSERT_TRUE(XmlManager::ParseXml(XmlType::heroBaseTemplate,
                                         "<root><heroBaseTemplate id=\"10001\" quality=\"5\"/><heroBaseTemplate id=\"10002\" "
                                         "name_i18n=\"-50001\" quality=\"4\" itemId=\"200102\" build=\"1\" slaySkill=\"0\"/></root>")
                        .ok());
        // The lists split by @ pair up by position with starLv, so star 2 goes with an attackGrow
        // of 10 and an hpGrow of 96. Each list needs as many entries as starLv has.
        ASSERT_TRUE(XmlManager::ParseXml(XmlType::heroAttributeGrowTemplate,
                                         "<root><heroAttributeGrowTemplate id=\"10002\" starLv=\"1@2@3\" attackGrow=\"9@10@11\" "
                                         "hpGrow=\"80@96@112\" phyDefenseGrow=\"5@6@7\" magicDefenseGrow=\"4@5@6\"/></root>")
                        .ok());
        ASSERT_TRUE(XmlManager::ParseXml(XmlType::constantTemplate,
                                         "<root><constantTemplate id=\"2\" value=\"5,10,20\"/><constantTemplate id=\"153\" "
                                         "value=\"200005,0,0\"/><constantTemplate id=\"1\" value=\"10001\"/></root>")
                        .ok());
        ASSERT_TRUE(XmlManager::ParseXml(XmlType::heroBuildTemplate,
                                         "<root><heroBuildTemplate id=\"1\" type=\"1\" arg=\"10001|10002\" combinatStarId=\"1\" "
                                         "name_i18n=\"-50550\"/></root>")
                        .ok());
        // Three steps, again paired by position: star 3 goes with 3|200 and star 5 with 3|300.
        ASSERT_TRUE(XmlManager::ParseXml(XmlType::heroCombinatStar,
                                         "<root><heroCombinatStar id=\"1\" star=\"1@3@5\" attribute=\"3|100@3|200@3|300\"/></root>")
                        .ok());
        // The only row has id 2, the same number that bigSkillLevel is given below, and its price
        // of 200 is well under the 5000 gold the player holds.
        ASSERT_TRUE(XmlManager::ParseXml(XmlType::skillLearnTemplate, "<root><skillLearnTemplate id=\"2\" slayPrice=\"200\"/></root>").ok());
        CreateGameControl();
        std::shared_ptr<PlayerData> p = Wanderer(12);
        p->initRid = Me;
        // Both heroes of the build are owned and start from equal values. They must be in heroList
        // before the lines after the loop, which use what GetHero returns without a check.
        for (int32_t id : {Me, Guard}) {
            auto h = std::make_shared<HeroData>(id, 5, 1, 20, 0);
            h->have = true;
            p->heroList.Set(id, h);
        }
        p->heroData = p->GetHero(Me);
        p->GetHero(Guard)->bigSkillLevel = 2;
        // Key 1 is the id of the build row, entered with the value 0.
        p->GetHero(Guard)->combination.Set(1, 0);
        p->AddBackItem(std::make_shared<ItemData>(900, 200102, 3));
        p->SetRes(ResType::Gold, 5000, false);
        GameUIMain::RegisterTemplate();
        GameUIHero::RegisterTemplate();
        // GameUIHeroUp has no RegisterTemplate call of its own here, so its name must already be
        // registered by one of the calls above.
        InstantiateUnderCamera({GameUIMain::TemplateName, GameUIHero::TemplateName, GameUIHeroUp::TemplateName});
    }
};

// The case's dark list goes in beside its labels, so the coloured texts are told apart from the
// rest.
TEST_P(HeroScreensTest, EveryLabelIsDrawnInItsBoxAndStandsOut) {
    ExpectWindowReads(ShowOverMain(30, "hero-", kCamera), kCamera, GetParam().labels, GetParam().dark, {.apart = true, .whole = true});
}

INSTANTIATE_TEST_SUITE_P(Screens, HeroScreensTest, ::testing::ValuesIn(Cases()), CaseName());

} // namespace
} // namespace Devozaz::test
