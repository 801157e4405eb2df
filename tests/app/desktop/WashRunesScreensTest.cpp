// The workshop's wash tab with an offer, its rune tab with the details panel open, and the
// constellation's slots in the small host that stands where the star-stone window will, painted at
// the render size as a player reads them: each label's text in its box and standing out from what
// lies under it, the labels that carry the figures among them, no two texts meeting and no word
// broken. With DEVOZAZ_SCREENS set to a folder, each is also written there as a PNG to look at.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "src/config/ValueToolAttributes.h"
#include "src/config/XmlManager.h"
#include "src/data/HeroData.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/items/GameUIEquipMake.h"
#include "src/items/GameUIEquipMakeTabs.h"
#include "src/items/InlayItemView.h"
#include "src/items/StarStoneManager.h"
#include "src/main/hud/GameUIMain.h"
#include "src/net/NetData.h"
#include "tests/app/desktop/ScreenFixture.h"
#include "tests/support/LanguageTexts.h"

namespace Devozaz::test {
namespace {

constexpr int32_t Me = 10001;
// Ids of single items the player owns, as opposed to the template ids such as 200750 that say what
// kind each is. The hero, the equipment and the runes refer to one another by these.
constexpr int32_t BodyId = 901, StoneId = 902, InlaidId = 903, FreeId = 904, HeldTypeId = 905;
constexpr const char* Host = "StarHostPanel";

// The host of the constellation's slots: three in a row.
void BuildHost(eng::GameObject& o) {
    // The root starts hidden and ShowHost turns it on, so the other cases are painted without it.
    // Stars sits at x -200 and the slots go 200 apart from there, which puts them at -200, 0 and
    // 200 about the middle. ShowHost looks the child up by the name Stars.
    eng::ui::Node root(&o);
    root.Panel(60).Widget(1280, 720);
    root.Child("Back").Sprite("panel_back").Size(600, 300);
    root.Child("Stars").Pos(-200, -40);
    root.Active(false);
}

// Reaches the host through the camera it was instantiated under. Each lookup is guarded by the one
// before, and if any of them fails the function returns with nothing shown.
void ShowHost() {
    eng::GameObject* camera = eng::GameObject::Find("UI Root/Camera").Get();
    eng::GameObject* host = camera ? camera->FindChild(Host) : nullptr;
    eng::GameObject* stars = host ? host->FindChild("Stars") : nullptr;
    if (!stars) return;
    host->SetActive(true);
    // One pair for each slot wanted. The loop below runs over the slots returned but indexes two
    // arrays of three, so a further pair needs a further entry in both.
    std::vector<eng::Ref<InlayItemView>> slots = StarStoneManager::DrawStars(nullptr, {{0, 0}, {0, 0}, {0, 0}}, stars);
    const std::shared_ptr<HeroData> hero = NetData::playerData->heroData;
    // The third slot asks for 30 where the role is made with 12, which leaves it locked; the first
    // two ask for 1. The case reads the tips of slots 0 and 2.
    const int32_t open[] = {1, 1, 30}, types[] = {1, 0, 3};
    for (size_t i = 0; i < slots.size(); ++i) {
        slots[i]->gameObject()->transform().SetLocalPosition({200.0f * static_cast<float>(i), 0, 0});
        slots[i]->FillData(hero, open[i], types[i]);
    }
}

// Texts in the colours the window gives them: names in their quality's, the offer's rise and the
// rune levels in their marks; the dark back shows them less than white.
std::vector<std::string> Coloured(std::vector<std::string> more) {
    // Adds the two labels of the left column that the wash and rune cases share. The details case
    // goes without them, since it reads only the Tip panel.
    for (const char* path : {"EquipMakePanel/Left/MyHero/Lv", "EquipMakePanel/Left/Hero/2/Strength"}) more.emplace_back(path);
    return more;
}

// GoogleTest calls this while registering the tests, before any SetUp has run. The player and the
// windows do not exist yet, so whatever touches them stays inside the lambdas.
std::vector<ScreenCase> Cases() {
    const std::string w = "EquipMakePanel/Right/Wash/", r = "EquipMakePanel/Right/Runes/";
    return {
        {"Wash", "EquipMakePanel",
         [] {
             GameUIEquipMake::ButtonOpen(NetData::playerData->heroData, EquipPart::Body, 1);
             GameUIEquipMake_Wash& tab = *GameUIEquipMake::instance()->rootWash;
             // The offer is put in by hand in place of a server's answer. Against the 28 and 12
             // already on the coat, 36 is higher and 7 lower, so one line goes each way. Refresh
             // has to follow, because ButtonOpen ran before the list was filled.
             tab.addValueList = {36, 7};
             tab.Refresh();
         },
         {w + "ItemAttr/0/Attr", w + "ItemAttr/0/AttrValue", w + "ItemAttr/0/Attr_Add", w + "ItemAttr/1/Attr", w + "ItemAttr/1/AttrValue",
          w + "ItemAttr/1/Attr_Add", w + "Stone/Num", w + "WashTime", w + "Toggle0/Pay/Label0", w + "Toggle1/Pay/Label1",
          w + "Toggle2/Pay/Label1", w + "Buttons/ButtonWash/Label", w + "Buttons/ButtonOk/Label", w + "Lv"},
         Coloured({w + "ItemAttr/0/AttrValue", w + "ItemAttr/1/AttrValue", w + "ItemAttr/1/Attr_Add", w + "WashTime", w + "Toggle2/Pay/Label1"})},
        {"Runes", "EquipMakePanel", [] { GameUIEquipMake::ButtonOpen(NetData::playerData->heroData, EquipPart::Body, 2); },
         {r + "RunesAttr", r + "Holes/0/OneItem/Lv", r + "Holes/0/shuxin", r + "Scroll/Grid/0/One_Item/Lv", r + "Scroll/Grid/0/shuxin",
          r + "Scroll/Grid/1/One_Item/Lv", r + "ButtonAuto/Label", r + "ButtonSet/Label", r + "SetBtn/Label"},
         Coloured({r + "Holes/0/OneItem/Name", r + "Holes/0/OneItem/Lv", r + "Scroll/Grid/0/One_Item/NameLabel",
                   r + "Scroll/Grid/1/One_Item/NameLabel", r + "Scroll/Grid/0/One_Item/Lv", r + "Scroll/Grid/1/One_Item/Lv",
                   r + "Holes/0/shuxin", r + "Scroll/Grid/0/shuxin", r + "Scroll/Grid/1/shuxin", r + "RunesAttr"})},
        // The details panel over the tab: read on its own.
        {"RuneDetails", "EquipMakePanel/Right/Runes/Tip",
         [] {
             GameUIEquipMake::ButtonOpen(NetData::playerData->heroData, EquipPart::Body, 2);
             GameUIEquipMake* make = GameUIEquipMake::instance();
             // Done before the panel is shown, on the rune tab that the last argument 2 of
             // ButtonOpen selected; the wash case passes 1.
             make->OnSetBtn(true);
             GameUIEquipMake_Runes& tab = *make->rootRunes;
             // Takes the place of a click on the free rune, and must be set before ShowRunePanel.
             // Its template 600204 has level 4, attribute 1|120 and levelUp 200, and 600205 exists
             // for the next level's line.
             tab.clickData = NetData::playerData->GetItemByFid(FreeId);
             tab.ShowRunePanel();
         },
         {r + "Tip/Name", r + "Tip/Lv", r + "Tip/NowAttr", r + "Tip/NextAttr", r + "Tip/CostItem/Label", r + "Tip/Decompose/Label",
          r + "Tip/ButtonLevelUp/Label", r + "Tip/ButtonEquipment/Label"},
         {r + "Tip/Name", r + "Tip/CostItem/Label", r + "Tip/Lv", r + "Tip/NowAttr", r + "Tip/NextAttr"}},
        {"Constellation", Host, ShowHost, {"StarHostPanel/Stars/0/MyTips/Tips", "StarHostPanel/Stars/2/MyTips/Tips"},
         {"StarHostPanel/Stars/0/MyTips/Tips", "StarHostPanel/Stars/2/MyTips/Tips"}},
    };
}

class WashRunesScreensTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The tables below name these texts by id in name_i18n, so an item needs its entry here as
        // well as its row.
        SetLanguageTexts({{-50602, "Warden Coat"}, {-40463, "Attack"}, {-40465, "Defence"}, {-40461, "HP"}, {-40586, "One wash"},
                          {-43102, "Rune of Guard"}, {-43103, "Rune of Life"}, {-43100, "Wash Stone"}, {-40692, "Opens at level {0}"},
                          {-45001, "Ruby"}, {-40454, "Lv."}});
        // A failed ASSERT leaves only this lambda: SetUp carries on with the next table, and
        // GoogleTest then skips the test body because of the fatal failure.
        auto parse = [](XmlType type, const std::string& xml) { ASSERT_TRUE(XmlManager::ParseXml(type, "<root>" + xml + "</root>").ok()); };
        parse(XmlType::equipmentBaseTemplate,
              "<equipmentBaseTemplate id=\"100002\" name_i18n=\"-50602\" quality=\"3\" equip_eType=\"2\" starId=\"0\"/>");
        // The lists split by @ run in step: level 0 goes with 3|120 and level 1 with 3|150. The id
        // is that of the coat above.
        parse(XmlType::equipmentStrengTemplate, "<equipmentStrengTemplate id=\"100002\" level=\"0@1\" attribute=\"3|120@3|150\" "
                                                "sellGold=\"1@2\" strengGold=\"200@400\" strengStone=\"1@2\"/>");
        // Covers attribute types 3 and 5, the two the coat is given further down.
        parse(XmlType::equipmentWashTemplate, "<equipmentWashTemplate id=\"3\" type_attribute=\"3@5\" attributeValue=\"120@60\"/>");
        parse(XmlType::itemTemplate, "<itemTemplate id=\"200750\" name_i18n=\"-43100\" quality=\"3\" icon=\"item200003\" type=\"4\" amount=\"999\"/>");
        parse(XmlType::gemTemplate, "<gemTemplate id=\"300101\" name_i18n=\"-45001\" icon=\"gem\" type=\"1\" level=\"1\" attribute=\"3|25\"/>");
        std::string runes;
        // Six runes, levels 3 to 5 of types 2 and 3. Type 2 at level 3 becomes id 600103, text
        // -43102 and attribute 5|90; type 3 at level 4 becomes id 600204, text -43103 and
        // attribute 1|120. The ids used for the player's runes must fall among these.
        for (int lv = 3; lv <= 5; ++lv)
            for (int t : {2, 3})
                runes += "<runeTemplate id=\"" + std::to_string(600000 + (t - 1) * 100 + lv) + "\" name_i18n=\"" + std::to_string(-43100 - t) +
                         "\" quality=\"" + std::to_string(t) + "\" icon=\"rune\" level=\"" + std::to_string(lv) + "\" type=\"" +
                         std::to_string(t) + "\" attribute=\"" + (t == 2 ? "5|" : "1|") + std::to_string(30 * lv) + "\" levelUp=\"" +
                         std::to_string(50 * lv) + "\" decValue=\"10\" effect=\"" + std::to_string(t) + "\"/>";
        parse(XmlType::runeTemplate, runes);
        std::string weights = "100";
        // Adds 39 more to the first, for 40 weights with no comma at the end.
        for (int k = 1; k < 40; ++k) weights += ",100";
        parse(XmlType::constantTemplate, "<constantTemplate id=\"49\" value=\"" + weights +
                                             "\"/><constantTemplate id=\"136\" value=\"200750,2,100,0,2,100,0,2,100,0,2,100,0,2,100,0,2,100,0,2,100,0,2,1000,0,"
                                             "2,0,20\"/><constantTemplate id=\"137\" value=\"0,2,4\"/><constantTemplate id=\"180\" "
                                             "value=\"200751,12,3\"/>");
        // Placed after the tables are parsed and before GetEquipPower is called on the coat.
        ValueToolAttr::InitValue();
        CreateGameControl();
        std::shared_ptr<PlayerData> p = Wanderer(12);
        std::shared_ptr<HeroData> h = MainHero(*p, Me, 12, 1, 20);
        // The gem goes in slot 0, so the first star slot is a filled one.
        h->stoneList.Set(0, 300101);
        auto body = std::make_shared<ItemData>(BodyId, 100002, 1);
        // The two lists pair up by index, type 3 with 28 and type 5 with 12, and must keep the
        // same length.
        body->attributeAddList = {AttributeType(3), AttributeType(5)};
        body->attributeAddValueList = {28, 12};
        ValueToolAttr::GetEquipPower(*body);
        p->AddBackItem(body);
        // Equip is given only the id, so the coat is added to the player first. Unlike the stones
        // and the runes it is not put in the bag.
        h->Equip(EquipPart::Body, BodyId);
        p->AddBackItem(std::make_shared<ItemData>(StoneId, 200750, 18));
        p->AddBag(StoneId);
        auto inlaid = std::make_shared<ItemData>(InlaidId, 600103, 1);
        // The link is stored at both ends: the rune names the coat as its owner, and the coat
        // lists the rune. Changing one without the other leaves them at odds.
        inlaid->ownerEquipmentId = BodyId;
        body->attributeRuneList = {InlaidId};
        // The free rune is of type 3, while the third, 600105, shares type 2 with the inlaid one
        // at a higher level. The bag thus offers both a new type and one the coat already holds.
        for (const auto& rune : {inlaid, std::make_shared<ItemData>(FreeId, 600204, 1), std::make_shared<ItemData>(HeldTypeId, 600105, 1)}) {
            p->AddBackItem(rune);
            p->AddBag(rune->id);
        }
        p->SetRes(ResType::Gold, 5000, false);
        p->SetRes(ResType::Money, 10, false);
        p->SetRes(ResType::Crystal, 180, false);
        GameUIMain::RegisterTemplate();
        GameUIEquipMake::RegisterTemplate();
        StarStoneManager::RegisterTemplate();
        // The guard covers a host already registered by an earlier test of the same run.
        if (!eng::Templates::Has(Host)) eng::Templates::Register(Host, &BuildHost);
        InstantiateUnderCamera({GameUIMain::TemplateName, GameUIEquipMake::TemplateName, Host});
    }
};

// The dark list comes from the case, as many texts here have their own colours. Unlike the tower
// and arena suites, this one also asks for texts that keep apart and words left whole.
TEST_P(WashRunesScreensTest, EveryLabelIsDrawnInItsBoxAndStandsOut) {
    ExpectWindowReads(ShowOverMain(30, "washrunes-", kCamera), kCamera, GetParam().labels, GetParam().dark, {.apart = true, .whole = true});
}

INSTANTIATE_TEST_SUITE_P(Screens, WashRunesScreensTest, ::testing::ValuesIn(Cases()), CaseName());

} // namespace
} // namespace Devozaz::test
