// The rune altar, the equipment change list in both layouts, the item tip and the bag's source
// panel painted at the render size as a player reads them: each label's text in its box and
// standing out from what lies under it. With DEVOZAZ_SCREENS set to a folder, each is also
// written there as a PNG to look at.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/res/Templates.h"
#include "engine/ui/Toggle.h"
#include "src/app/DevozazTools.h"
#include "src/data/ChapterData.h"
#include "src/data/HeroData.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/items/GameUIBag.h"
#include "src/items/GameUIBagPanels.h"
#include "src/items/GameUIRunes.h"
#include "src/items/GameUIUpDownEquip.h"
#include "src/items/ItemControl.h"
#include "src/items/ItemTipsPanel.h"
#include "src/items/One_From.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/cells/One_Bag.h"
#include "src/net/NetData.h"
#include "tests/app/desktop/BagCells.h"
#include "tests/app/desktop/ScreenFixture.h"

namespace Devozaz::test {
namespace {

// These are bag ids (the second kind, rid, names the table entry). SetUp gives both swords rid
// 100001, so Hero() can wear one while the other is still there to choose. FocusBagCell and
// GetItemByFid look items up by these ids.
constexpr int32_t Sword = 7011, Sword2 = 7017, Potion = 7001;

// The altar as the state reply leaves it: altars 0 and 2 lit, two lamps, five slots of runes and
// chips.
void ShowAltar(eng::UiDriver& driver) {
    // The window's own methods are called directly, so no state reply has to be delivered for this
    // picture.
    GameUIRunes* w = GameUIRunes::instance();
    w->RootShow(true);
    w->RefreshRes();
    w->RefreshPrices();
    // The list is filled before RefreshBag is called. The case reads the name labels of Grid/0 to
    // Grid/4, so it needs five entries here; dropping one leaves a listed label with no cell.
    w->stoneList = {{600101, 1}, {600001, 1}, {200751, 5}, {600201, 1}, {600102, 1}};
    w->Light(0, true);
    w->Light(2, true);
    w->RefreshRed(2);
    w->RefreshBag();
    driver.Step(3);
}

std::shared_ptr<HeroData> Hero() {
    PlayerData* p = NetData::playerData.get();
    // A second call must return the same hero. ChangeListWorn calls Hero() twice, once to equip
    // the sword and once to open the window; a new hero on the second call would come with an
    // empty weapon slot and the wrong layout would open.
    if (std::shared_ptr<HeroData> h = p->GetHero(10001)) return h;
    auto h = std::make_shared<HeroData>(10001, 30, 3, 0, 0);
    h->have = true;
    p->heroList.Set(10001, h);
    return h;
}

// The list is built when the tests are registered, before a SetUp has run. The steps are therefore
// kept as functions that touch the player and the windows only when called; the strings after them
// are the label paths, first those to be read, then those passed on as dark.
std::vector<DriverCase> Cases() {
    // Each prefix ends in a slash and is joined to the rest of a path: first + "Gs" gives
    // UpDownEquipPanel/Window/RootNoHave/Scroll/Grid/0/Gs. A renamed node in a window has to be
    // followed here.
    const std::string altar = "RunesPanel/", first = "UpDownEquipPanel/Window/RootNoHave/Scroll/Grid/0/",
                      second = "UpDownEquipPanel/Window/RootHave/", from = "BagPanel/RootLeft/RootFrom/Scroll/Table/";
    return {
        {"RuneAltar", "RunesPanel", ShowAltar,
         {altar + "Top/gold", altar + "Top/crystalLabel", altar + "Top/money", altar + "Top/runesChip", altar + "Altars/0/Price",
          altar + "Altars/4/Price", altar + "Grid/0/One_Item/NameLabel", altar + "Grid/1/One_Item/Attr", altar + "Right/AutoSummon/Label"},
         {altar + "Grid/0/One_Item/NameLabel", altar + "Grid/1/One_Item/NameLabel", altar + "Grid/2/One_Item/NameLabel",
          altar + "Grid/3/One_Item/NameLabel", altar + "Grid/4/One_Item/NameLabel", altar + "Grid/0/One_Item/Attr",
          altar + "Grid/1/One_Item/Attr", altar + "Grid/3/One_Item/Attr", altar + "Grid/4/One_Item/Attr"}},
        {"ChangeListFree", "UpDownEquipPanel",
         [](eng::UiDriver& driver) {
             // The hero wears no weapon here, so the labels are read under RootNoHave.
             GameUIUpDownEquip::ButtonOpen(Hero(), EquipPart::Weapon);
             driver.Step(3);
         },
         {first + "Name", first + "Gs", first + "Button/Label", first + "Scroll/Scroll/Table/Base/Label"},
         {first + "Name", first + "Gs", "UpDownEquipPanel/Window/RootNoHave/Scroll/Grid/1/Name",
          "UpDownEquipPanel/Window/RootNoHave/Scroll/Grid/1/Gs"}},
        {"ChangeListWorn", "UpDownEquipPanel",
         [](eng::UiDriver& driver) {
             // Equipping comes before opening, so that the window finds a worn weapon and the
             // labels under RootHave/HaveMy can be read.
             Hero()->Equip(EquipPart::Weapon, Sword);
             GameUIUpDownEquip::ButtonOpen(Hero(), EquipPart::Weapon);
             driver.Step(3);
         },
         {second + "HaveMy/Name", second + "HaveMy/Button/Label", second + "HaveMy/CurEquipInfo/Label", second + "Scroll/Grid/0/Name",
          second + "Scroll/Grid/0/Button/Label"},
         {second + "HaveMy/Name", second + "HaveMy/Gs", second + "Scroll/Grid/0/Name", second + "Scroll/Grid/0/Gs"}},
        {"ItemTip", "ItemTipsPanel",
         [](eng::UiDriver& driver) {
             ItemTipsPanel::ShowItem(NetData::playerData->GetItemByFid(Sword));
             driver.Step(3);
         },
         {"ItemTipsPanel/RootEquip/Scroll/Table/Name", "ItemTipsPanel/RootEquip/Scroll/Table/FightNum",
          "ItemTipsPanel/RootEquip/Scroll/Table/RootBase/Attr"},
         {"ItemTipsPanel/RootEquip/Scroll/Table/Name", "ItemTipsPanel/RootEquip/Scroll/Table/Item/NameLabel"}},
        {"BagSources", "BagPanel",
         [](eng::UiDriver& driver) {
             auto stage = std::make_shared<PassData>();
             // The row path 0/Grid/1,1,1001,0 read below carries this id, so the two change
             // together.
             stage->id = 1001;
             stage->chapterID = 1;
             stage->name = "Yellow Turbans";
             stage->isOpen = true;
             stage->dropList = {{0, "200001"}, {1, "200001"}};
             // The key 200001 is the rid that SetUp gives Potion, the item focused below. The
             // entry is in place before the bag opens.
             NetData::playerData->itemPassDropDic.Set(200001, {stage});
             GameUIBag::ButtonOpen();
             // The frames come before the focus because FocusBagCell searches the cells the bag
             // has already made and reports a failure when it finds none.
             driver.Step(5);
             FocusBagCell(Potion);
             GameUIBag::instance()->leftToggle[1]->Set(true);
             driver.Step(3);
             // Both source groups are opened because the case reads rows inside 0/Grid and 1/Grid.
             // The frames stepped after the toggle come first, since the groups must already be
             // children of the table.
             for (int s : {0, 1}) GameUIBag::instance()->rootFrom->table->GetChild(s)->GetComponent<One_From>()->ButtonOpenMenu();
             driver.Step(3);
         },
         {from + "0/Head/Title", from + "0/Grid/1,1,1001,0/Msg", from + "0/Grid/0/Msg", from + "1/Head/Title", from + "1/Grid/12/Msg"},
         {from + "0/Grid/0/Msg"}},
    };
}

class AltarScreensTest : public PictureTest<DriverCase> {
protected:
    void SetUp() override {
        // When the tables can't be set up, the rest is left out: no player, items or windows are
        // made.
        if (!SetUpWithTables()) return;
        std::shared_ptr<PlayerData> p = Wanderer(30);
        p->isShowAutoSellMsg = false;
        // The altar case reads the gold, money and crystal labels in its top bar, so each of the
        // three gets an amount.
        DevozazTools::SetRes(ResType::Gold, 12500, false);
        DevozazTools::SetRes(ResType::Money, 300, false);
        DevozazTools::SetRes(ResType::Crystal, 500, false);
        // Each tuple is bag id, rid and count. 8150 has no constant because no case looks it up by
        // id.
        for (auto [id, rid, num] : {std::tuple{Sword, 100001, 1}, std::tuple{Sword2, 100001, 1}, std::tuple{Potion, 200001, 3},
                                    std::tuple{8150, 200751, 35}})
            ItemControl::AddItem(id, rid, num, false);
        GameUIMessageBox::RegisterTemplate();
        // A template is instantiated by name, so its registration has to come first; the same
        // order holds for the four windows below.
        eng::Templates::Instantiate(GameUIMessageBox::TemplateName);
        GameUIRunes::RegisterTemplate();
        GameUIUpDownEquip::RegisterTemplate();
        ItemTipsPanel::RegisterTemplate();
        GameUIBag::RegisterTemplate();
        InstantiateAll({GameUIRunes::TemplateName, GameUIUpDownEquip::TemplateName, ItemTipsPanel::TemplateName, GameUIBag::TemplateName});
    }
};

TEST_P(AltarScreensTest, EveryLabelIsDrawnInItsBoxAndStandsOut) {
    ExpectWindowReads(ShownByDriver("altar-"), "", GetParam().labels, GetParam().dark, {.shown = true, .whole = true});
}

// Each test runs on a fresh fixture, so the case's steps run again here and nothing carries over
// from the label check.
TEST_P(AltarScreensTest, EveryShownButtonShowsItsCaption) { ExpectWindowShowsCaptions(ShownByDriver("altar-")); }

// Five cases with two tests each give ten tests. The case names become part of the test names, so
// they must be unique and use letters and digits only.
INSTANTIATE_TEST_SUITE_P(Screens, AltarScreensTest, ::testing::ValuesIn(Cases()), CaseName());

} // namespace
} // namespace Devozaz::test
