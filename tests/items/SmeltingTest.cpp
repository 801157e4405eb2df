// The smelting window against the sandbox's game server: the auto pick by the saved qualities,
// what a smelt sends and takes, the state asked once, the settings stored per look, the bag
// chooser's marks, and the shop's price check and purchase.
#include "tests/support/FeatureFixture.h"

#include <string>
#include <vector>

#include "engine/platform/Settings.h"
#include "engine/res/Templates.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "src/app/DevozazTools.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/items/GameUICompose.h"
#include "src/items/GameUIComposePanels.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/rewards/MessageJumpPanel.h"
#include "src/net/MessageControl.h"
#include "tests/shop/ShopTips.h"
#include "tests/support/MainScreen.h"

namespace Devozaz::test {
namespace {

// Materials (stack of one template each quality), equipment of slot 1, a fashion piece.
constexpr int32_t WhiteOre = 200101, WhiteWood = 200102, GreenOre = 200103, Unsmeltable = 200104;
// WhiteSword has a lower id than WhiteAxe, and both are lower than the ores. The orders expected
// from the auto pick and the chooser depend on this, so new ids must keep it.
constexpr int32_t WhiteSword = 100011, WhiteAxe = 100012, BlueSword = 100013, RedSword = 100016, WhiteWing = 100017;

// Each bought entry is a shop entry's id and the units already bought, which the shop takes off
// that entry's buyCount.
Body State(int32_t level, int32_t exp, std::vector<std::pair<int32_t, int16_t>> bought = {}) {
    Body b(GameUICompose::SM_SMELT_STATE);
    b.Int(level).Int(exp).Byte(static_cast<uint8_t>(bought.size()));
    for (auto [id, n] : bought) b.Int(id).Short(n);
    return b;
}

// Here id is the item's own id and rid its template. With id 0 the item list is just a zero count,
// as in a smelt that gives experience alone.
Body Smelted(int32_t exp, int32_t id = 0, int32_t rid = 0, int16_t count = 0) {
    Body b(GameUICompose::SM_SMELT);
    b.Int(exp).Byte(0);
    if (id) b.Byte(1).Int(id).Int(rid).Short(count);
    else b.Byte(0);
    b.Byte(0);
    return b;
}

// Holds one GameUICompose window, whose settings, chooser and shop panels the tests reach through
// rootSet, rootBag and rootShop. Items go in through Put before Open, and are told apart by their
// own ids, since several share a template.
class SmeltingTest : public FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        SetNamedLanguageTexts(FirstTextId, LastTextId, {{-40964, "short of {0}"}});
        // For a material that cannot be smelted the smeltValue column is left out altogether, not
        // set to 0.
        auto material = [](int quality, bool smelt = true) {
            Columns c = {{"type", "4"}, {"amount", "1"}, {"quality", std::to_string(quality)}};
            if (smelt) c.emplace_back("smeltValue", "1");
            return c;
        };
        LoadTable(XmlType::itemTemplate, {{WhiteOre, material(1)}, {WhiteWood, material(1)}, {GreenOre, material(2)},
                                          {Unsmeltable, material(1, false)}});
        // Part 7, used for WhiteWing, is the fashion part that the auto pick passes over.
        auto piece = [](int part, int quality) {
            return Columns{{"equip_eType", std::to_string(part)}, {"quality", std::to_string(quality)}};
        };
        LoadTable(XmlType::equipmentBaseTemplate, {{WhiteSword, piece(1, 1)}, {WhiteAxe, piece(2, 1)}, {BlueSword, piece(1, 3)},
                                                   {RedSword, piece(1, 6)}, {WhiteWing, piece(7, 1)}});
        // The caps that carry a level over: the smelt test passes the 100 of level 1 and lands in
        // level 2.
        LoadTable(XmlType::smeltLevelTemplate, {{1, {{"exp", "100"}}}, {2, {{"exp", "200"}}}, {3, {{"exp", "300"}}}});
        // One entry for each tab under test: equipment open from level 1, and a material that
        // needs level 5 and so is locked for the default Open.
        LoadTable(XmlType::smeltShopTemplate,
                  {{1, {{"item", std::to_string(RedSword)}, {"num", "1"}, {"level", "1"}, {"consume", "50"}, {"buyCount", "5"}}},
                   {2, {{"item", std::to_string(WhiteOre)}, {"num", "2"}, {"level", "5"}, {"consume", "10"}, {"buyCount", "1"}}}});
        ASSERT_NO_FATAL_FAILURE(EnterWorld([](PlayerData& p) {
            p.isShowAutoSellMsg = false;
            // Enough for two units of the first shop entry at 50 each, but not for three.
            p.SetRes(ResType::Compose, 120, false);
        }));
        ::testsupport::MakeAwardPopup(driver);
        GameUIMessageBox::RegisterTemplate();
        ASSERT_TRUE(eng::Templates::Instantiate(GameUIMessageBox::TemplateName));
        GameUICompose::RegisterTemplate();
        ASSERT_TRUE(eng::Templates::Instantiate(GameUICompose::TemplateName));
        driver.Step();
        w = GameUICompose::instance();
        ASSERT_NE(w, nullptr);
        tips.Listen();
        // These lists are static and outlive a test, so awards left by an earlier one would spoil
        // the sizes checked here.
        MessageJumpPanel::awardList.clear();
        MessageJumpPanel::isAdd.clear();
    }
    // Returns the shared item, so a test can watch its count change after the window has worked on
    // it. A worn item has a hero's id in heroTempID, and one with a rune has a nonzero entry in
    // attributeRuneList; the auto pick skips both.
    std::shared_ptr<ItemData> Put(int32_t id, int32_t rid, int32_t num = 1, int32_t worn = 0, bool rune = false) {
        auto item = std::make_shared<ItemData>(id, rid, num);
        item->heroTempID = worn;
        if (rune) item->attributeRuneList = {0, 600001};
        player->AddBackItem(item);
        player->AddBag(id);
        return item;
    }
    // The default experience of 30 and the two units bought of shop entry 1 are what the later
    // sums start from.
    void Open(int32_t level = 1) {
        Answered(GameUICompose::CM_SMELT_STATE, {State(level, 30, {{1, 2}})}, [] { GameUICompose::ButtonOpen(); });
    }
    // Own ids in slot order, so that two swords of one template can be told apart.
    std::vector<int32_t> Slots() const {
        std::vector<int32_t> out;
        for (const auto& item : w->equipList) out.push_back(item->id);
        return out;
    }
    // Reading takes all waiting frames, including those the filter leaves out, so a call with an
    // id also loses the others. Frame 101 is dropped in each case. Bodies come back as hex text.
    std::vector<std::pair<int16_t, std::string>> Sent(int16_t only = 0) {
        std::string error;
        std::vector<std::pair<int16_t, std::string>> out;
        for (const auto& f : game.SentFrames(&error))
            if (f.id != 101 && (!only || f.id == only)) out.emplace_back(f.id, ::testsupport::LoopbackGame::BodyHex(f));
        EXPECT_TRUE(error.empty()) << error;
        return out;
    }

    GameUICompose* w = nullptr;
    ShopTips tips;
};

TEST_F(SmeltingTest, TheAutoPickTakesOnlyTheSavedQualitiesLowestTemplateFirst) {
    Put(1, BlueSword, 1, 0, true);
    Put(2, WhiteSword, 1, 1001); // worn
    Put(3, WhiteWing);           // a fashion part
    Put(4, Unsmeltable);
    Put(5, WhiteAxe);
    Put(6, GreenOre);
    Put(7, WhiteWood);
    Put(8, WhiteSword);
    Put(9, WhiteOre, 30);
    Put(10, WhiteSword);
    Put(11, WhiteOre);
    Put(12, RedSword);
    Open();
    ASSERT_TRUE(GameUICompose::IsShow());
    w->ButtonAuto();
    // Six White items qualify for five slots. Swords 8 and 10 come first, then axe 5, then ores 9
    // and 11; wood 7 has the highest template and is left out.
    EXPECT_EQ(Slots(), (std::vector<int32_t>{8, 10, 5, 9, 11})) << "White only, by template, bag order on a tie, five";

    // Every quality on: Red comes last and the five are all White still.
    w->rootSet->EquipQualityList.assign(6, true);
    w->rootSet->MaterialQualityList.assign(6, true);
    w->ButtonAuto();
    // The pick starts afresh each time: the slots filled by the first ButtonAuto are not kept and
    // added to.
    EXPECT_EQ(Slots(), (std::vector<int32_t>{8, 10, 5, 9, 11}));
    // A flag's index is the quality less one: the sixth equipment flag is Red, quality 6, and the
    // second material flag is Green, quality 2.
    EXPECT_EQ(GameUICompose::AutoPick({false, false, false, false, false, true}, {false, true}).size(), 2u)
        << "the Red piece and the Green ore; the Blue piece has a rune";
}

TEST_F(SmeltingTest, ASmeltSendsEachItemOnceAndTakesOneUnitOnTheReply) {
    std::shared_ptr<ItemData> ore = Put(9, WhiteOre, 30);
    Open();
    EXPECT_EQ(player->composeLv(), 1);
    // Drops the frames of the opening before the smelt is looked at.
    Sent();
    w->ButtonGet();
    EXPECT_TRUE(tips.Has("L-40645")) << "nothing put in";
    w->ButtonAuto();
    ASSERT_EQ(Slots(), (std::vector<int32_t>{9}));
    Answered(GameUICompose::CM_SMELT, {Smelted(90)}, [&] { w->ButtonGet(); });
    // The body starts with a count of one and then the item's own id, 9, in four bytes. The stack
    // of 30 is one entry, not thirty.
    EXPECT_EQ(Sent(GameUICompose::CM_SMELT), (std::vector<std::pair<int16_t, std::string>>{{18001, "010000000901"}}));
    // The window changes the very item that Put returned, 30 down to 29, and the rest of the stack
    // stays in the bag.
    EXPECT_EQ(ore->num, 29);
    EXPECT_TRUE(w->equipList.empty());
    EXPECT_EQ(player->composeLv(), 2) << "30 + 90 passes the cap of 100";
    // 30 + 90 = 120; less the 100 of level 1 this leaves 20 towards level 2.
    EXPECT_EQ(player->composeExp(), 20);
    EXPECT_TRUE(w->isPlay);
    w->ButtonAuto();
    EXPECT_TRUE(w->equipList.empty()) << "the effect blocks the auto pick";
    // Runs past the end of the effect, after which the lock is off and one award is waiting.
    driver.Advance(2.1f);
    EXPECT_FALSE(w->isPlay);
    EXPECT_EQ(MessageJumpPanel::awardList.size(), 1u);

    w->ButtonClose();
    // Opened directly and not through Open, because no request is expected for the server to
    // answer.
    GameUICompose::ButtonOpen();
    driver.Step(2);
    EXPECT_TRUE(Sent(GameUICompose::CM_SMELT_STATE).empty()) << "the state is asked once";
}

TEST_F(SmeltingTest, TheSettingsAreStoredUnderThePlayersLookAndReadBack) {
    Open();
    GameUICompose_Set* set = w->rootSet.Get();
    EXPECT_EQ(set->EquipQualityList, (std::vector<bool>{true, false, false, false, false, false})) << "White only by default";
    w->ButtonSet();
    // The row's name is its index in both toggle lists, and ButtonTop works on that pair.
    eng::GameObject* row2 = w->gameObject()->FindChild("RootSet/Rows/2");
    set->ButtonTop(row2);
    EXPECT_TRUE(set->equipToggleList[2]->value() && set->materialToggleList[2]->value()) << "one of the row off: both on";
    set->ButtonTop(row2);
    EXPECT_FALSE(set->equipToggleList[2]->value() || set->materialToggleList[2]->value()) << "both on: both off";
    // ButtonTop switches one quality across both kinds, while ButtonLeft switches one kind across
    // its qualities. Both follow the same rule: if one is off all go on, otherwise all go off.
    set->ButtonLeft(set->equipToggleList);
    for (const auto& t : set->equipToggleList) EXPECT_TRUE(t->value()) << "some off: all on";
    // White was the one material still on, so the stored material line below is all zeros.
    set->materialToggleList[0]->Set(false);
    // Leaving by ButtonExit stores the toggles; ButtonClose, used further down, drops them.
    set->ButtonExit();
    const std::string rid = std::to_string(player->rid());
    // The player's rid is part of the key, so each look has settings of its own.
    EXPECT_EQ(eng::Settings::Current().GetString("EquipQualityList" + rid), "1,1,1,1,1,1");
    EXPECT_EQ(eng::Settings::Current().GetString("MaterialQualityList" + rid), "0,0,0,0,0,0");
    EXPECT_FALSE(set->gameObject()->activeSelf());
    // Loads the stored lines again, so what follows checks the saved text and not the values left
    // in memory.
    set->InitData();
    EXPECT_EQ(set->MaterialQualityList, (std::vector<bool>(6, false)));

    w->ButtonSet();
    // Turns all six off on screen, so that the six still on after InitData must come from the
    // settings.
    set->ButtonLeft(set->equipToggleList);
    for (const auto& t : set->equipToggleList) EXPECT_FALSE(t->value()) << "all on: all off";
    set->ButtonClose();
    set->InitData();
    EXPECT_EQ(set->EquipQualityList, (std::vector<bool>(6, true))) << "closing stores nothing";
}

TEST_F(SmeltingTest, TheChooserMarksTheSlotsAndSavesInMarkedOrder) {
    Put(1, BlueSword, 1, 0, true);
    Put(5, WhiteAxe);
    Put(8, WhiteSword);
    Put(9, WhiteOre, 30);
    Put(10, WhiteSword);
    Put(11, WhiteOre);
    Put(12, RedSword);
    Open();
    w->ButtonAuto();
    w->ButtonChoose();
    GameUICompose_Bag* bag = w->rootBag.Get();
    ASSERT_TRUE(bag->gameObject()->activeSelf());
    std::vector<std::string> listed, marked;
    for (size_t i = 0; i < bag->list.size(); ++i)
        if (bag->list[i]->activeSelf()) {
            listed.push_back(bag->list[i]->name());
            if (bag->chooseFocuslist[i]->activeSelf()) marked.push_back(bag->list[i]->name());
        }
    // The axe (100012) comes before the swords (100011) here, the reverse of the auto pick. The
    // marks are therefore looked up by item and not by position.
    EXPECT_EQ(listed, (std::vector<std::string>{"12", "1", "5", "8", "10", "9", "11"}))
        << "equipment by quality down and template down, then materials";
    EXPECT_EQ(marked, (std::vector<std::string>{"5", "8", "10", "9", "11"}));
    // Cell 0 shows item 12 in the order just checked, 1 shows item 1 and 3 shows item 8. The item
    // and its mark must be passed as a matching pair.
    bag->ButtonChoose(player->GetItemByFid(12), bag->chooseFocuslist[0].Get());
    EXPECT_TRUE(tips.Has("L-40962")) << "a sixth mark";
    // Five marks are still set, and the rune is named all the same: a full choice does not hide
    // the reason that matters for this piece.
    bag->ButtonChoose(player->GetItemByFid(1), bag->chooseFocuslist[1].Get());
    EXPECT_TRUE(tips.Has("L-41207")) << "a piece with a rune";
    // Choosing a marked item takes its mark away.
    bag->ButtonChoose(player->GetItemByFid(8), bag->chooseFocuslist[3].Get());
    EXPECT_FALSE(bag->chooseFocuslist[3]->activeSelf());
    bag->ButtonSave();
    // The slots had 8, 10, 5, 9, 11; without 8 the rest keep that order. Saving in the order of
    // the list on screen would have put 5 before 10.
    EXPECT_EQ(Slots(), (std::vector<int32_t>{10, 5, 9, 11}));
}

TEST_F(SmeltingTest, TheShopChecksThePriceAndTheAwardReachesTheBagOnClose) {
    Open();
    GameUICompose_Shop* shop = w->rootShop.Get();
    ASSERT_EQ(shop->dataList.size(), 2u);
    // 5 allowed less 2 bought leaves 3.
    EXPECT_EQ(shop->dataList[0].buyCount, 3) << "the state's bought count comes off";
    w->ButtonShop();
    ASSERT_TRUE(shop->gameObject()->activeSelf());
    eng::GameObject* cell = shop->list.at(0).Get();
    // A cell's name is an index into dataList. Cells are used again when the tab changes, so the
    // name has to be read afresh after each change.
    EXPECT_EQ(cell->name(), "0");
    EXPECT_EQ(cell->FindChild("Num")->GetComponent<eng::ui::Label>()->text(), "[00FF00]50");
    shop->toggleList[3]->Set(true);
    EXPECT_TRUE(cell->FindChild("Item/Lock")->activeSelf()) << "level 5 needed";
    EXPECT_EQ(cell->name(), "1") << "the cell shows the materials tab's entry";
    shop->ButtonChoose(cell);
    shop->toggleList[0]->Set(true);
    Sent();
    shop->ButtonChoose(cell);
    // Three units cost 150 with 120 held. The check is made on the player's side, before a request
    // goes out.
    shop->ButtonCompose_CallBack(true, 3);
    ASSERT_FALSE(tips.texts.empty());
    // Only the start of the text is compared, so the name put in for {0} does not matter.
    EXPECT_EQ(tips.texts.back().rfind("short of ", 0), 0u) << tips.texts.back();
    EXPECT_TRUE(Sent(ItemDataManager::CM_SMELT_SHOP_BUY_REPEAT).empty());
    // A purchase is answered with the smelt reply: no experience and one item, own id 800.
    Body award(GameUICompose::SM_SMELT);
    award.Int(0).Byte(0).Byte(1).Int(800).Int(RedSword).Short(1).Byte(0);
    Answered(ItemDataManager::CM_SMELT_SHOP_BUY_REPEAT, {award}, [&] { shop->ButtonCompose_CallBack(true, 2); });
    // Two four-byte numbers: shop entry 1, then 2 units.
    EXPECT_EQ(Sent(ItemDataManager::CM_SMELT_SHOP_BUY_REPEAT),
              (std::vector<std::pair<int16_t, std::string>>{{18011, "0000000100000002"}}));
    // 120 - 2 * 50 = 20.
    EXPECT_EQ(DevozazTools::GetRes(ResType::Compose), 20);
    EXPECT_EQ(shop->dataList[0].buyCount, 1) << "the units bought come off";
    EXPECT_EQ(player->GetItemByFid(800), nullptr) << "the bag changes when the award closes";
    ASSERT_EQ(MessageJumpPanel::awardList.size(), 1u);
    // The flag goes with the award of the same index and marks one whose items still have to enter
    // the bag.
    EXPECT_TRUE(MessageJumpPanel::isAdd[0]);
    driver.Advance(0.6f);
    MessageJumpPanel::CloseAward();
    // The item is looked for only once the clock has moved on after closing.
    driver.Advance(1.0f);
    EXPECT_NE(player->GetItemByFid(800), nullptr);
}

} // namespace
} // namespace Devozaz::test
