// The star-stone window painted at the render size over the shipped tables and texts, as a player
// reads it: the inlay tab with the own hero's constellation (a filled, empty, typed and locked
// slot, the attribute total and the gem list) and the synthesis tab with three gems chosen and the
// results previewed. Each label's text sits in its box and stands out from what lies under it, no
// two texts meet and no word is broken. With DEVOZAZ_SCREENS set to a folder, each is also written
// there as a PNG to look at.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/res/Templates.h"
#include "engine/ui/Toggle.h"
#include "src/config/ValueToolAttributes.h"
#include "src/config/XmlManager.h"
#include "src/data/HeroData.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/items/StarMake.h"
#include "src/items/StarStone.h"
#include "src/main/hud/GameUIMain.h"
#include "src/net/NetData.h"
#include "tests/app/desktop/ScreenFixture.h"

namespace Devozaz::test {
namespace {

constexpr int32_t Me = 10001;

void ShipTable(XmlType type, const std::string& file) {
    std::ifstream in(std::string(DEVOZAZ_SOURCE_DIR) + "/assets/tables/" + file);
    std::stringstream text;
    text << in.rdbuf();
    ASSERT_TRUE(XmlManager::ParseXml(type, text.str()).ok()) << file;
}

eng::ui::Toggle* TabOf(const char* path) {
    eng::GameObject* o = eng::GameObject::Find(std::string("UI Root/Camera/StarStonePanel/") + path).Get();
    return o ? o->GetComponent<eng::ui::Toggle>() : nullptr;
}

std::vector<ScreenCase> Cases() {
    const std::string v = "StarStonePanel/StarView/", m = "StarStonePanel/StarMake/", r = "StarStonePanel/Right/";
    return {
        {"Inlay", "StarStonePanel", [] { StarStone::ButtonOpen(); },
         {v + "TitleLabel", v + "attrs/attrTip", v + "con/1/MyTips/Tips", v + "con/5/MyTips/Tips", r + "Scroll/Grid/0/name",
          r + "Scroll/Grid/0/attr", r + "Scroll/Grid/0/num", r + "Scroll/Grid/1/name", r + "Tab0/Label", r + "Tab4/Label",
          "StarStonePanel/starMoneyLabel", "StarStonePanel/Left/Tab0/Label", "StarStonePanel/Left/Tab1/Label", "StarStonePanel/Heroes/MyHero/level"},
         {r + "Scroll/Grid/0/name", r + "Scroll/Grid/1/name", r + "Scroll/Grid/2/name", v + "con/5/MyTips/Tips"}},
        {"Synthesis", "StarStonePanel",
         [] {
             StarStone::ButtonOpen();
             if (eng::ui::Toggle* t = TabOf("Left/Tab1")) t->Set(true);
             StarStone* w = StarStone::instance();
             for (int32_t id : {8901, 8902}) w->SelectStone(NetData::playerData->GetItemByFid(id), true);
             if (eng::ui::Toggle* t = TabOf("StarMake/check")) t->Set(true);
         },
         {m + "top_percentLabel", m + "bottom_percentLabel", m + "stoneCountLabel", m + "bianyiCountLabel", m + "TopCaption",
          m + "BottomCaption", m + "CheckCaption", m + "makeBtn/Label", m + "autoBtn/Label", m + "fastBtn/Label", m + "setLabel",
          m + "StoneBianYi/Caption", m + "StoneFeiBianYi/Caption"},
         {r + "Scroll/Grid/0/name", r + "Scroll/Grid/1/name", r + "Scroll/Grid/2/name", m + "stoneCountLabel"}},
    };
}

class StarStoneScreensTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        ShipTable(XmlType::language, "language_en-ww.xml");
        for (const auto& [type, file] : std::vector<std::pair<XmlType, std::string>>{
                 {XmlType::gemTemplate, "gemTemplate.xml"},
                 {XmlType::itemTemplate, "itemTemplate.xml"},
                 {XmlType::heroBaseTemplate, "heroBaseTemplate.xml"},
                 {XmlType::heroConstellationTemplate, "heroConstellationTemplate.xml"},
                 {XmlType::constellationPositionTemplate, "constellationPositionTemplate.xml"},
                 {XmlType::constantTemplate, "constantTemplate.xml"}})
            ShipTable(type, file);
        ValueToolAttr::InitValue();
        CreateGameControl();
        std::shared_ptr<PlayerData> p = Wanderer(12);
        std::shared_ptr<HeroData> h = MainHero(*p, Me, 5, 1, 20);
        h->stoneList.Set(1, 300001);
        for (const auto& [id, rid, num] : std::vector<std::tuple<int32_t, int32_t, int32_t>>{
                 {8900, 30103, 1}, {8901, 31101, 1}, {8902, 30101, 4}, {8903, 30201, 3}, {8905, 30401, 2}, {8906, 222019, 3}}) {
            p->AddBackItem(std::make_shared<ItemData>(id, rid, num));
            p->AddBag(id);
        }
        GameUIMain::RegisterTemplate();
        StarStone::RegisterTemplate();
        InstantiateUnderCamera({GameUIMain::TemplateName, StarStone::TemplateName});
    }
};

TEST_P(StarStoneScreensTest, EveryLabelIsDrawnInItsBoxAndStandsOut) {
    ExpectWindowReads(ShowOverMain(30, "starstone-", kCamera), kCamera, GetParam().labels, GetParam().dark, {.apart = true, .whole = true});
}

INSTANTIATE_TEST_SUITE_P(Screens, StarStoneScreensTest, ::testing::ValuesIn(Cases()), CaseName());

} // namespace
} // namespace Devozaz::test
