// The bag's and smelting's windows painted at the render size as a player reads them: the bag with
// a consumable's and an equipment piece's side panel, the choose-one pack box, the smelting window
// (opened by taps on the main screen's training sub-menu) after its auto pick, its shop, its bag
// chooser and its settings, and the magic box's six reward
// slots in a small host; each label's text in its box and standing out from what lies under it,
// the labels that carry the window's figures among them. With DEVOZAZ_SCREENS set to a folder,
// each is also written there as a PNG to look at.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFaces.h"
#include "engine/ui/Toggle.h"
#include "src/app/DevozazTools.h"
#include "src/app/GameControl.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/items/GameUIBag.h"
#include "src/items/GameUICompose.h"
#include "src/items/GameUIComposePanels.h"
#include "src/items/IconItem.h"
#include "src/items/ItemCheckBox.h"
#include "src/items/ItemControl.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/cells/One_Bag.h"
#include "src/main/hud/GameUIMain.h"
#include "src/net/NetData.h"
#include "tests/app/desktop/BagCells.h"
#include "tests/app/desktop/ScreenFixture.h"

namespace Devozaz::test {
namespace {

// The road bag's items of the sample tables, by instance id.
constexpr int32_t Potion = 33554439, Scrap = 33554438, Helmet = 33554440, Pack = 33554436, Sword = 7011;

// The dark labels: names in their quality's colour and prices in the pure green of "enough",
// which the data and the window fix, dark on the dark panels.
struct ItemCase : DriverCase {
    bool buttons = true; // the window has buttons to check
};

void PrintTo(const ItemCase& c, std::ostream* os) { *os << c.name; }

// A player's tap on a shown object, through the hit test at its middle.
void Tap(eng::UiDriver& driver, const std::string& path) {
    eng::GameObject* o = eng::GameObject::Find(path).Get();
    ASSERT_TRUE(o && o->activeInHierarchy()) << path;
    driver.ClickAt(eng::ui::EventSystem::ScreenPointOf(*o));
}

// Smelting as a player opens it: the main screen's training button, then the smelting button of
// the sub-menu it unfolds.
void OpenSmelting(eng::UiDriver& driver) {
    eng::Templates::Instantiate(GameUIMain::TemplateName)->SetName(GameUIMain::TemplateName);
    driver.Step();
    GameUIMain* main = GameUIMain::instance();
    ASSERT_NE(main, nullptr);
    main->RootShow(true);
    main->Init();
    driver.Step(5);
    const std::string training = "MainPanel/RootBottomRight/Grid/peiyang/";
    ASSERT_NO_FATAL_FAILURE(Tap(driver, training + "peiyang"));
    driver.Step(30);
    ASSERT_NO_FATAL_FAILURE(Tap(driver, training + "RootSecond1/Root/Grid/ronglian"));
    driver.Step();
    ASSERT_NE(GameUICompose::instance(), nullptr);
    ASSERT_TRUE(GameUICompose::instance()->gameObject()->activeInHierarchy()) << "the button opened no smelting";
    // In the client smelting's downloaded backdrop covers the main screen; here nothing downloads.
    main->RootShow(false);
}

// The six slots of the magic box around its centre, each showing one kind of reward.
void MagicBoxHost() {
    eng::ui::Node host(eng::GameObject::Create("MagicBoxHost").Get());
    host.Panel(40).Widget(1280, 720);
    // The slots' positions are round the box's centre, which the window places mid-screen.
    eng::ui::Node root = host.Child("Root");
    root.Pos(-207.2f, 40.8f);
    root.Child("Back").Sprite("box_back").Size(700, 480).Pos(207.2f, -40.8f);
    for (int32_t i = 0; i < 6; ++i) {
        eng::ui::Node n = root.Child(std::to_string(i));
        n.Widget(100, 100);
        auto* icon = n.Add<IconItem>();
        icon->quitly = eng::Ref<eng::ui::Sprite>(n.Child("Quality").Sprite("quality").Size(100, 100).Get<eng::ui::Sprite>());
        icon->Icon = eng::Ref<eng::ui::Sprite>(n.Child("Icon").Sprite("item200001").Size(84, 84).Get<eng::ui::Sprite>());
        icon->Count = eng::Ref<eng::ui::Label>(n.Child("Count").Pos(20, -34).Label("", 20).Outline().Get<eng::ui::Label>());
        icon->Sui = n.Child("Sui").Pos(34, 34).Sprite("sui").Size(30, 30).ref();
        icon->effect = n.Child("Effect").Sprite("glow").Size(120, 120).ref();
        icon->Reset(i);
    }
    auto slot = [](int32_t i) { return eng::GameObject::Find("MagicBoxHost/Root/" + std::to_string(i))->GetComponent<IconItem>(); };
    slot(0)->SetMoney(ResType::Gold, 500);
    slot(1)->SetItemData(std::make_shared<ItemData>(0, 200001, 12));
    slot(2)->SetItemData(std::make_shared<ItemData>(0, 200001, 1));
    slot(3)->SetItemData(std::make_shared<ItemData>(0, 200101, 5));
    slot(4)->SetHero(10001);
    slot(5)->SetHeroPiece(10002);
}

std::vector<ItemCase> Cases() {
    const std::string item = "BagPanel/RootLeft/RootItem/";
    return {
        {"BagConsumable", "BagPanel",
         [](eng::UiDriver& driver) {
             GameUIBag::ButtonOpen();
             driver.Step(5);
             FocusBagCell(Potion);
         },
         {item + "Scroll/Table/Num", item + "Scroll/Table/About", item + "Scroll/Table/RootSell/Sell",
          item + "RootOld/ButtonUse/Label", "BagPanel/ToggleGrid/0/Label", "BagPanel/RootLeft/LeftToggle0/Label"},
         {"BagPanel/Scroll/Grid/7011/Item/NameLabel", "BagPanel/Scroll/Grid/33554436/Item/NameLabel"}},
        {"BagEquipment", "BagPanel",
         [](eng::UiDriver& driver) {
             GameUIBag::ButtonOpen();
             driver.Step(5);
             FocusBagCell(Sword);
         },
         {"BagPanel/RootLeft/RootEquip/Scroll/Table/Name", "BagPanel/RootLeft/RootEquip/Scroll/Table/FightNum",
          "BagPanel/RootLeft/RootEquip/Scroll/Table/RootBase/Attr"},
         {"BagPanel/RootLeft/RootEquip/Scroll/Table/Name", "BagPanel/RootLeft/RootEquip/Scroll/Table/Item/NameLabel",
          "BagPanel/Scroll/Grid/7011/Item/NameLabel", "BagPanel/Scroll/Grid/33554436/Item/NameLabel"}},
        {"BagFragment", "BagPanel",
         [](eng::UiDriver& driver) {
             GameUIBag::ButtonOpen();
             GameUIBag::instance()->checkList[3]->Set(true);
             driver.Step(5);
             FocusBagCell(Helmet);
         },
         {"BagPanel/RootLeft/RootPart/Scroll/Table/MakeNum", "BagPanel/RootLeft/RootPart/RootOld/ButtonMake/Label"}},
        {"PackBox", "ItemCheckBoxPanel",
         [](eng::UiDriver&) { ItemCheckBox::ButtonOpen(NetData::playerData->GetItemByFid(Pack)); },
         {"ItemCheckBoxPanel/Title", "ItemCheckBoxPanel/Scroll/Grid/0/ButtonSelect/Label",
          "ItemCheckBoxPanel/Scroll/Grid/2/ButtonSelect/Label"}},
        {"Smelting", "ComposePanel",
         [](eng::UiDriver& driver) {
             OpenSmelting(driver);
             GameUICompose::instance()->ButtonAuto();
         },
         {"ComposePanel/Level/Lv", "ComposePanel/Level/SliderLabel", "ComposePanel/Res/Material", "ComposePanel/Res/Gold",
          "ComposePanel/ButtonGet/Label"}},
        {"SmeltingShop", "ComposePanel/RootShop",
         [](eng::UiDriver& driver) {
             OpenSmelting(driver);
             // The entries as the first opening after entering the world reads them.
             GameUICompose::instance()->rootShop->InitData();
             GameUICompose::instance()->ButtonShop();
             // The materials tab: one page, its entry above a level of 1.
             NetData::playerData->SetComposeLv(1);
             GameUICompose::instance()->rootShop->toggleList[3]->Set(true);
         },
         {"ComposePanel/RootShop/Title", "ComposePanel/RootShop/Scroll/Grid/0/Grid/10/Num",
          "ComposePanel/RootShop/Scroll/Grid/0/Grid/10/Item/Lock/Lv", "ComposePanel/RootShop/Toggles/0/Label"},
         {"ComposePanel/RootShop/Scroll/Grid/0/Grid/10/Num"}},
        {"SmeltingChooser", "ComposePanel/RootBag",
         [](eng::UiDriver& driver) {
             OpenSmelting(driver);
             GameUICompose::instance()->ButtonAuto();
             GameUICompose::instance()->ButtonChoose();
         },
         {"ComposePanel/RootBag/Title", "ComposePanel/RootBag/ButtonSave/Label", "ComposePanel/RootBag/Toggles/2/Label"}},
        {"SmeltingSettings", "ComposePanel/RootSet",
         [](eng::UiDriver& driver) {
             OpenSmelting(driver);
             GameUICompose::instance()->ButtonSet();
         },
         {"ComposePanel/RootSet/Title", "ComposePanel/RootSet/Rows/0/Label", "ComposePanel/RootSet/Rows/5/Label",
          "ComposePanel/RootSet/ButtonOk/Label"}},
        {"MagicBoxSlots", "MagicBoxHost", [](eng::UiDriver&) { MagicBoxHost(); },
         {"MagicBoxHost/Root/0/Count", "MagicBoxHost/Root/1/Count", "MagicBoxHost/Root/3/Count"}, {}, false},
    };
}

class ItemScreensTest : public PictureTest<ItemCase> {
protected:
    void SetUp() override {
        if (!SetUpWithTables()) return;
        std::shared_ptr<PlayerData> p = Wanderer(30);
        p->isShowAutoSellMsg = false;
        p->SetComposeLv(2);
        p->SetComposeExp(120);
        DevozazTools::SetRes(ResType::Compose, 80, false);
        DevozazTools::SetRes(ResType::Gold, 12500, false);
        for (auto [id, rid, num] : {std::tuple{Potion, 200607, 250}, std::tuple{Scrap, 200606, 30}, std::tuple{Helmet, 200302, 25},
                                    std::tuple{Pack, 200604, 2}, std::tuple{Sword, 100001, 1}, std::tuple{7030, 200101, 40},
                                    std::tuple{7050, 200006, 5}})
            ItemControl::AddItem(id, rid, num, false);
        GameUIMessageBox::RegisterTemplate();
        eng::Templates::Instantiate(GameUIMessageBox::TemplateName);
        GameUIBag::RegisterTemplate();
        GameUICompose::RegisterTemplate();
        GameUIMain::RegisterTemplate();
        InstantiateAll({GameUIBag::TemplateName, ItemCheckBox::TemplateName, GameUICompose::TemplateName});
    }
};

TEST_P(ItemScreensTest, EveryLabelIsDrawnInItsBoxAndStandsOut) {
    ExpectWindowReads(ShownByDriver("items-"), "", GetParam().labels, GetParam().dark, {.shown = true, .whole = true});
}

TEST_P(ItemScreensTest, EveryShownButtonShowsItsCaption) {
    const ItemCase& c = GetParam();
    if (!c.buttons) GTEST_SKIP() << "no buttons";
    ExpectWindowShowsCaptions(ShownByDriver("items-"));
}

INSTANTIATE_TEST_SUITE_P(Screens, ItemScreensTest, ::testing::ValuesIn(Cases()), CaseName());

} // namespace
} // namespace Devozaz::test
