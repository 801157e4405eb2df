// The equipment workshop on its strengthen and star-up tabs and the equipment popup over the hero
// screen, painted at the render size as a player reads them: each label's text in its box and
// standing out from what lies under it, the labels that carry the window's figures among them, no
// two texts meeting and no word broken. With DEVOZAZ_SCREENS set to a folder, each is also written
// there as a PNG to look at.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "src/config/ValueToolAttributes.h"
#include "src/config/XmlManager.h"
#include "src/data/HeroData.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/heroes/GameUIHero.h"
#include "src/items/GameUIEquipMake.h"
#include "src/items/GameUIEquipSmall.h"
#include "src/main/hud/GameUIMain.h"
#include "src/net/NetData.h"
#include "tests/app/desktop/ScreenFixture.h"
#include "tests/support/LanguageTexts.h"

namespace Devozaz::test {
namespace {

// Opens three views of the equipment windows over a small set of test data and passes what they
// show to the shared label checks. Cases() pairs a way to open a window with the labels to read
// there; SetUp lays down the texts, the tables, a hero wearing two pieces and the windows. The
// opening lambdas read NetData::playerData when they are called, because the case list is built
// while GoogleTest registers the tests, before SetUp has run.
constexpr int32_t Me = 10001;
constexpr int32_t SwordId = 901, HelmId = 902;

// Looks the sword up by its own id 901, not by its template id 100001; SetUp has to have put it
// among the player's items first.
std::shared_ptr<ItemData> Sword() { return NetData::playerData->GetItemByFid(SwordId); }

// Texts in the colours the window gives them (the level in gold, the strengthen level in the
// strengthen colour, names in their quality's): the dark back shows them less than white.
std::vector<std::string> Coloured(std::vector<std::string> more) {
    // The list comes in by value, so a case can pass a temporary with its own labels and get it
    // back with the two left-hand paths that both tabs share. These are full paths, since the
    // prefix w exists only inside Cases().
    for (const char* path : {"EquipMakePanel/Left/MyHero/Lv", "EquipMakePanel/Left/Hero/1/Strength"}) more.emplace_back(path);
    return more;
}

// The last argument of GameUIEquipMake::ButtonOpen picks the tab, 0 for strengthen and 3 for
// star-up, and the label paths under Right/ have to match it.
std::vector<ScreenCase> Cases() {
    const std::string w = "EquipMakePanel/";
    return {
        {"Strengthen", "EquipMakePanel", [] { GameUIEquipMake::ButtonOpen(NetData::playerData->heroData, EquipPart::Weapon, 0); },
         {w + "Right/Strength/Name", w + "Right/Strength/Lv", w + "Right/Strength/NewLv", w + "Right/Strength/Attr0",
          w + "Right/Strength/Fight", w + "Right/Strength/Pay/Gold/Label", w + "Right/Strength/Pay/Stone/Label",
          w + "Right/Strength/Pay/ButtonStrength/Label", w + "Right/Grid/0/Label", w + "Title/Gold/Label", w + "Title/Stone/Label",
          w + "Left/Hero/Name", w + "Left/MyHero/Lv"},
         Coloured({w + "Right/Strength/Name"})},
        {"StarUp", "EquipMakePanel", [] { GameUIEquipMake::ButtonOpen(NetData::playerData->heroData, EquipPart::Weapon, 3); },
         {w + "Right/StarUp/Table/0Head/CurLv", w + "Right/StarUp/Table/0Head/NextLv", w + "Right/StarUp/Table/1Attrs/Grid/0/lvLeft",
          w + "Right/StarUp/Table/2Desc/Table/0/Label", w + "Right/StarUp/Table/3Cost/CostCount",
          w + "Right/StarUp/Table/3Cost/MaterialCount", w + "Right/StarUp/Table/4Need/NeedLv", w + "Right/StarUp/ButtonStarUp/Label"},
         Coloured({w + "Right/StarUp/Table/3Cost/CostCount", w + "Right/StarUp/Table/3Cost/MaterialCount",
                   w + "Right/StarUp/Table/1Attrs/Grid/0/lvRight", w + "Right/StarUp/Table/1Attrs/Grid/1/lvRight",
                   w + "Right/StarUp/Table/2Desc/Table/0/Label", w + "Right/StarUp/Table/2Desc/Table/1/Label"})},
        {"Popup", "EquipSmallPanel",
         [] {
             // The hero screen is opened first so that the popup comes up over it.
             GameUIHero::ButtonOpen(NetData::playerData->heroData, 0);
             GameUIEquipSmall::ButtonOpen(NetData::playerData->heroData, Sword());
         },
         {"EquipSmallPanel/Root/Name", "EquipSmallPanel/Root/Fight", "EquipSmallPanel/Root/RootInfo/Table/Base/Label",
          "EquipSmallPanel/Root/RootInfo/Table/StarUp/Label", "EquipSmallPanel/Root/Buttons/ButtonDrop/Label"},
         {"EquipSmallPanel/Root/Name"}},
    };
}

class EquipScreensTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // Keys such as -50601 and -50650 are the ones the i18n attributes of the tables below
        // point to, so a row with a new name or description needs its text here too.
        SetLanguageTexts({{-50601, "Dragon Blade"}, {-50606, "Phoenix Helm"}, {-40996, "Power"}, {-41423, "Needs strengthen +{0}"},
                          {-50650, "Star 1: the piece shines"}, {-50651, "Star 2: the piece glows"}, {-40463, "Attack"}, {-40461, "HP"},
                          {-40455, "Attributes"}, {-40454, "Lv."}, {-40465, "Defence"}, {-40467, "Magic def."}, {-40486, "Speed"},
                          {-41250, "No chain partners"}});
        // A failed ASSERT leaves SetUp at once and GoogleTest then skips the test body, so a
        // broken table is reported here and not as a missing label.
        ASSERT_TRUE(XmlManager::ParseXml(XmlType::equipmentBaseTemplate,
                                         "<root><equipmentBaseTemplate id=\"100001\" name_i18n=\"-50601\" quality=\"4\" equip_eType=\"1\" "
                                         "starId=\"1\" starCostId=\"200004\"/><equipmentBaseTemplate id=\"100003\" name_i18n=\"-50606\" "
                                         "quality=\"5\" equip_eType=\"3\" starId=\"1\" starCostId=\"200004\"/></root>")
                        .ok());
        // The @-separated lists run in step with level: strengthen level 3 is the fourth entry,
        // which gives the sword 3|210|1|550 and the level after it 3|240|1|600. Changing the
        // length of one list means changing the others.
        ASSERT_TRUE(XmlManager::ParseXml(XmlType::equipmentStrengTemplate,
                                         "<root><equipmentStrengTemplate id=\"100001\" level=\"0@1@2@3@4\" attribute=\"3|120|1|400@3|150|1|450@"
                                         "3|180|1|500@3|210|1|550@3|240|1|600\" sellGold=\"1@2@3@4@5\" strengGold=\"200@400@800@1600@3200\" "
                                         "strengStone=\"1@2@3@4@5\"/><equipmentStrengTemplate id=\"100003\" level=\"0@1@2\" "
                                         "attribute=\"1|600@1|750@1|900\" sellGold=\"1@2@3\" strengGold=\"300@600@900\" strengStone=\"1@2@3\"/></root>")
                        .ok());
        std::string star = "<root><equipstarBaseTemplate id=\"1\" starLv=\"0@1@2@3\" desc_i18n=\"-50650@-50651\"";
        // Writes a value list for each column the code knows, so the row stays complete when a
        // column is added. Four values match the four star levels: from star 1 to star 2 attack
        // goes from 15 to 22 and hp from 14 to 21, while the other columns stay at 0.
        for (const auto& c : ValueToolAttr::AttributeColumns())
            star += " " + std::string(c.name) + (c.name == "attack" ? "=\"8@15@22@29\"" : c.name == "hp" ? "=\"7@14@21@28\"" : "=\"0@0@0@0\"");
        ASSERT_TRUE(XmlManager::ParseXml(XmlType::equipstarBaseTemplate, star + "/></root>").ok());
        ASSERT_TRUE(XmlManager::ParseXml(XmlType::constantTemplate,
                                         "<root><constantTemplate id=\"49\" value=\"100,100,100,100,100,100,100,100,100,100,100,100,100,100,100,100,100,100,100,100,100,100,100,100,100,100,100,100,100,100,100,100,100,100,100,100,100,100,100,100\"/><constantTemplate id=\"198\" value=\"1,2,3\"/><constantTemplate id=\"199\" "
                                         "value=\"200003,1,2,3\"/><constantTemplate id=\"200\" value=\"0,5,10\"/><constantTemplate "
                                         "id=\"180\" value=\"222000\"/></root>")
                        .ok());
        ASSERT_TRUE(XmlManager::ParseXml(XmlType::systemTemplate, "<root><systemTemplate id=\"36\" level=\"1\"/></root>").ok());
        // Has to run after constant 49 is parsed and before GetEquipPower below.
        ValueToolAttr::InitValue(); // the power weights of constant 49
        CreateGameControl();
        std::shared_ptr<PlayerData> p = Wanderer(12);
        std::shared_ptr<HeroData> h = MainHero(*p, Me, 5, 1, 20);
        auto sword = std::make_shared<ItemData>(SwordId, 100001, 1);
        sword->SetStrengthLv(3);
        sword->star = 1;
        // Comes after the strengthen level and the star are set, so both are in place when the
        // power is worked out; the return value is not used.
        ValueToolAttr::GetEquipPower(*sword);
        p->AddBackItem(sword);
        p->AddBackItem(std::make_shared<ItemData>(HelmId, 100003, 1));
        h->Equip(EquipPart::Weapon, SwordId);
        h->Equip(EquipPart::Head, HelmId);
        // More than one strengthen step costs anywhere in the table, the dearest being 3200 gold
        // and 5 stones.
        p->SetRes(ResType::Gold, 5000, false);
        p->SetRes(ResType::StrengStone, 12, false);
        GameUIMain::RegisterTemplate();
        GameUIHero::RegisterTemplate();
        GameUIEquipMake::RegisterTemplate();
        GameUIEquipSmall::RegisterTemplate();
        InstantiateUnderCamera({GameUIMain::TemplateName, GameUIHero::TemplateName, GameUIEquipMake::TemplateName, GameUIEquipSmall::TemplateName});
    }
};

TEST_P(EquipScreensTest, EveryLabelIsDrawnInItsBoxAndStandsOut) {
    ExpectWindowReads(ShowOverMain(30, "equip-", kCamera), kCamera, GetParam().labels, GetParam().dark, {.apart = true, .whole = true});
}

INSTANTIATE_TEST_SUITE_P(Screens, EquipScreensTest, ::testing::ValuesIn(Cases()), CaseName());

} // namespace
} // namespace Devozaz::test
