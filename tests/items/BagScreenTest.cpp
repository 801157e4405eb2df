// The bag window against the sandbox's game server: the grid of each type toggle, the low-item
// offer, selling from the focused stack, the consumable and fragment panels' use rules, and the
// choose-one pack box with its two replies in either order.
#include "tests/support/FeatureFixture.h"

#include <string>
#include <vector>

#include "engine/res/Templates.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Toggle.h"
#include "src/data/HeroData.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/items/GameUIBag.h"
#include "src/items/GameUIBagPanels.h"
#include "src/items/ItemCheckBox.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/boxes/One_SellBox.h"
#include "src/main/boxes/One_YesNoBox.h"
#include "src/main/cells/One_Bag.h"
#include "src/main/rewards/MessageJumpPanel.h"
#include "src/net/MessageControl.h"
#include "tests/shop/ShopTips.h"
#include "tests/support/LoopbackWait.h"
#include "tests/support/MainScreen.h"

namespace Devozaz::test {
namespace {

// Templates: consumables (use in any count, a chest, a pack, a rename card), fragments (equipment,
// hero), a material, two low items, equipment of slot 1 and a fashion piece.
constexpr int32_t Potion = 200001, Chest = 200002, Pack = 200004, EquipPiece = 200005, HeroPiece = 200006, Ore = 200007,
                  LowA = 200008, LowB = 200009;
constexpr int32_t SwordA = 100001, SwordB = 100002, SwordC = 100003, Wing = 100007;
constexpr int32_t Hero = 1001;

// One stack to put in the bag. The score gs and the wearing hero's template id matter for
// equipment only; a worn of 0 means that no hero wears it.
struct Held {
    int32_t id, rid, num;
    int32_t gs = 0;
    int32_t worn = 0;
};

// A count of 0 records: the reply confirms the sale without changing any balance.
Body Res20008() { return Body(MessageControl::SM_RESOURCE_REPLY).Byte(0); }

// An item result with one reward of the given id, template and count. The count travels as a
// short.
Body ResultOf(int32_t id, int32_t rid, int16_t count) {
    Body b(ItemCheckBox::SM_ITEM_RESULT);
    b.Byte(1).Byte(1).Byte(0).Byte(1).Int(id).Int(rid).Short(count).Byte(0);
    return b;
}

class BagScreenTest : public FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        SetNamedLanguageTexts(FirstTextId, LastTextId);
        auto item = [](int type, int effect, const char* arg = "", int quality = 1, int price = 5) {
            Columns r = {{"type", std::to_string(type)}, {"item_iEffect", std::to_string(effect)}, {"amount", "999"},
                     {"quality", std::to_string(quality)}, {"saleGold", std::to_string(price)}};
            // The column is left out when there is no argument, so such a row has no effectArg at
            // all instead of an empty one.
            if (*arg) r.emplace_back("effectArg", arg);
            return r;
        };
        // The arguments drive the use rules: the pack lists three fixed drops to choose from, ten
        // equipment pieces make one SwordA, and the hero piece names its hero. LowB sells for 0,
        // which does not keep it out of the low-item offer.
        LoadTable(XmlType::itemTemplate, {{Potion, item(2, 1)},
                                          {Chest, item(2, 4)},
                                          {Pack, item(2, 15, "9001,9002,9003")},
                                          {EquipPiece, item(1, 6, "10,100001", 2)},
                                          {HeroPiece, item(1, 9, "1001", 3)},
                                          {Ore, item(4, 0)},
                                          {LowA, item(2, 0, "", 1, 3)},
                                          {LowB, item(2, 0, "", 1, 0)}});
        LoadTable(XmlType::equipmentBaseTemplate, {{SwordA, {{"equip_eType", "1"}, {"quality", "3"}}},
                                                   {SwordB, {{"equip_eType", "2"}, {"quality", "3"}}},
                                                   {SwordC, {{"equip_eType", "3"}, {"quality", "4"}}},
                                                   {Wing, {{"equip_eType", "7"}, {"quality", "5"}}}});
        // Row 2 is the star-up cost by star, so a hero at star 3 needs the fourth value, 40. Row
        // 130 names the templates that the low-item offer collects.
        LoadTable(XmlType::constantTemplate, {{2, {{"value", "10,20,30,40,50,60"}}},
                                              {141, {{"value", "10,20,30,80"}}},
                                              {130, {{"value", std::to_string(LowA) + "," + std::to_string(LowB)}}}});
        // 9002 gives gold and has no item column, which leaves a gap in the middle of the pack's
        // choices.
        LoadTable(XmlType::dropFixedTemplate, {{9001, {{"item", "200001|5"}}}, {9002, {{"gold", "100"}}}, {9003, {{"item", "200007|2"}}}});
        LoadTable(XmlType::heroBaseTemplate, {{Hero, {{"quality", "4"}}}});
        // The offer is switched off here so that opening the bag raises no box; the tests about
        // the offer turn it on themselves.
        ASSERT_NO_FATAL_FAILURE(EnterWorld([](PlayerData& p) { p.isShowAutoSellMsg = false; }));
        if (!MessageControl::instance()) MessageControl::Create(*GameControl::instance()->gameObject());
        ::testsupport::MakeAwardPopup(driver);
        GameUIMessageBox::RegisterTemplate();
        ASSERT_TRUE(eng::Templates::Instantiate(GameUIMessageBox::TemplateName));
        GameUIBag::RegisterTemplate();
        ASSERT_TRUE(eng::Templates::Instantiate(GameUIBag::TemplateName));
        ASSERT_TRUE(eng::Templates::Instantiate(ItemCheckBox::TemplateName));
        driver.Step();
        bag = GameUIBag::instance();
        ASSERT_NE(bag, nullptr);
        ASSERT_FALSE(GameUIBag::IsShow());
        tips.Listen();
    }
    // The item and its id are registered separately, and both are needed for the stack to be held
    // and listed. The returned pointer is the player's own item, so a test sees its count change
    // after a sale or a use.
    std::shared_ptr<ItemData> Put(const Held& h) {
        auto item = std::make_shared<ItemData>(h.id, h.rid, h.num);
        item->gs = h.gs;
        item->heroTempID = h.worn;
        player->AddBackItem(item);
        player->AddBag(h.id);
        return item;
    }
    // The templates the grid shows, in order.
    std::vector<int32_t> Grid() const {
        std::vector<int32_t> out;
        // A cell can be present but hidden, so only active cells that hold an item count as shown.
        for (const auto& o : bag->list)
            if (o && o->activeSelf())
                if (One_Bag* b = o->GetComponent<One_Bag>(); b && b->item) out.push_back(b->item->rid);
        return out;
    }
    // Returns the first shown cell of the template in grid order. With two stacks of one template
    // that is the one sorted higher.
    One_Bag* Cell(int32_t rid) const {
        for (const auto& o : bag->list)
            if (One_Bag* b = o ? o->GetComponent<One_Bag>() : nullptr; b && o->activeSelf() && b->item && b->item->rid == rid)
                return b;
        return nullptr;
    }
    // The cell must be visible under the current toggle. A failed assertion here ends only this
    // helper, so the test goes on without the focus.
    void Focus(int32_t rid) {
        One_Bag* cell = Cell(rid);
        ASSERT_NE(cell, nullptr) << rid;
        bag->ButtonEquip(cell);
    }
    // Takes the frames sent since the last read, so calling it and dropping the result clears the
    // record before the step under test. Frames with id 101 are left out of the comparison.
    std::vector<std::pair<int16_t, std::string>> Sent() {
        std::string error;
        std::vector<std::pair<int16_t, std::string>> out;
        for (const auto& f : game.SentFrames(&error))
            if (f.id != 101) out.emplace_back(f.id, ::testsupport::LoopbackGame::BodyHex(f));
        EXPECT_TRUE(error.empty()) << error;
        return out;
    }
    bool Left() const { return bag->rootLeft && bag->rootLeft->activeSelf(); }
    GameUIMessageBox* Boxes() const { return GameUIMessageBox::instance(); }

    GameUIBag* bag = nullptr;
    ShopTips tips;
};

TEST_F(BagScreenTest, EachToggleShowsItsCategoriesInTheBagsOrder) {
    // The stacks go in mixed, so the order the grid shows has to come from the bag's sorting and
    // not from the order of adding.
    Put({1, Ore, 3});
    Put({2, HeroPiece, 4});
    Put({3, SwordA, 1, 50});
    Put({4, EquipPiece, 2});
    Put({5, SwordB, 1, 80});
    Put({6, Potion, 2});
    Put({7, SwordC, 1, 10});
    Put({8, SwordA, 1, 80, Hero}); // worn
    Put({9, Wing, 1});              // a fashion part
    Put({10, SwordB, 1, 50});
    GameUIBag::ButtonOpen();
    ASSERT_TRUE(GameUIBag::IsShow());
    struct Case {
        int32_t toggle;
        std::vector<int32_t> grid;
    };
    // Ten stacks are held and eight are shown: the worn SwordA and the Wing appear under no
    // toggle. Toggles 1 to 4 split the list of toggle 0 without overlap. SwordC leads the
    // equipment with a score of only 10 because its quality is 4 against 3.
    const Case cases[] = {
        {0, {Potion, SwordC, SwordB, SwordA, SwordB, EquipPiece, HeroPiece, Ore}},
        {1, {Potion}},
        {2, {SwordC, SwordB, SwordA, SwordB}},
        {3, {EquipPiece, HeroPiece}},
        {4, {Ore}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toggle);
        bag->checkList.at(static_cast<size_t>(c.toggle))->Set(true);
        EXPECT_EQ(Grid(), c.grid);
        EXPECT_EQ(bag->GetFocusToggle(), c.toggle);
    }
    // Quality first, then score down, then template up: the 80-score SwordB before the 50 pair.
    bag->checkList[2]->Set(true);
    EXPECT_EQ(Cell(SwordB)->item->gs, 80);
}

TEST_F(BagScreenTest, TheLowItemOfferEndsWithNoAndSellsEachInTurnWithYes) {
    Put({1, LowA, 4});
    Put({2, Potion, 1});
    Put({3, LowB, 2});
    player->isShowAutoSellMsg = true;
    GameUIBag::ButtonOpen();
    // The potion is not named in row 130, so it is not collected.
    ASSERT_EQ(bag->sellList.size(), 2u);
    ASSERT_FALSE(Boxes()->yesNoBoxlist.empty());
    One_YesNoBox* box = Boxes()->yesNoBoxlist.at(0).Get();
    ASSERT_TRUE(box->gameObject()->activeSelf());
    box->ButtonNo();
    EXPECT_FALSE(player->isShowAutoSellMsg);
    // The offer is decided when the bag opens, so a change of the flag shows only after closing
    // and opening again.
    GameUIBag::ButtonClose();
    GameUIBag::ButtonOpen();
    EXPECT_FALSE(box->gameObject()->activeSelf()) << "no offer after a no";

    player->isShowAutoSellMsg = true;
    GameUIBag::ButtonClose();
    GameUIBag::ButtonOpen();
    ASSERT_TRUE(box->gameObject()->activeSelf());
    // Drops the frames sent so far, so that the comparison holds the sales alone.
    Sent();
    Answered(MessageControl::CM_SELL_ITEM, {Res20008()}, [&] { box->ButtonYes(); });
    // The body is the item id in four bytes and the count in two: 00000001 0004 sells all 4 of
    // item 1, and 00000003 0002 both of item 3.
    const std::vector<std::pair<int16_t, std::string>> sales = {{11011, "000000010004"}, {11011, "000000030002"}};
    EXPECT_EQ(Sent(), sales);
    EXPECT_EQ(player->GetItemByFid(1), nullptr);
    EXPECT_EQ(player->GetItemByFid(3), nullptr);
    EXPECT_EQ(Grid(), (std::vector<int32_t>{Potion}));
    EXPECT_TRUE(player->isShowAutoSellMsg) << "a yes keeps the offer for the next opening";
}

// The second item's sale refused: the first, whose 20008 came, leaves the bag all the same.
TEST_F(BagScreenTest, ARefusedSaleStillTakesOutWhatWasSold) {
    Put({1, LowA, 4});
    Put({3, LowB, 2});
    player->isShowAutoSellMsg = true;
    GameUIBag::ButtonOpen();
    // A scripted step that waits for the next sale request and answers that one with the refusal,
    // so the first sale succeeds and the second fails within one batch.
    sandbox::Step refuse;
    refuse.kind = sandbox::Step::Kind::Next;
    refuse.nextId = MessageControl::CM_SELL_ITEM;
    refuse.nextSteps = {Written(Body(SendPackage::SM_PROTOCOL).Short(-1).Short(MessageControl::SM_RESOURCE_REPLY))};
    ASSERT_FALSE(GameUIMessageBox::instance()->yesNoBoxlist.empty());
    game.Server().SetReply(MessageControl::CM_SELL_ITEM, {Written(Res20008()), refuse});
    GameUIMessageBox::instance()->yesNoBoxlist[0]->ButtonYes();
    // The sell list empties when the batch is over, also when it ends in a refusal, so it serves
    // as the end signal here.
    ASSERT_TRUE(::testsupport::StepUntilLoopback(driver, [&] { return bag->sellList.empty(); }, game.Wait));
    driver.Step(2);
    EXPECT_EQ(player->GetItemByFid(1), nullptr) << "the first was sold";
    ASSERT_NE(player->GetItemByFid(3), nullptr) << "the refused one stays";
    EXPECT_EQ(player->GetItemByFid(3)->num, 2);
    EXPECT_TRUE(bag->sellList.empty());
}

TEST_F(BagScreenTest, SellingPartOfTheFocusKeepsItsPanelAndAllOfItClosesTheLeft) {
    std::shared_ptr<ItemData> potion = Put({1, Potion, 10});
    GameUIBag::ButtonOpen();
    Focus(Potion);
    ASSERT_TRUE(Left());
    ASSERT_TRUE(bag->rootItem->gameObject()->activeSelf());
    bag->rootItem->ButtonSell();
    One_SellBox* box = Boxes()->sellBoxlist.at(0).Get();
    box->slider->SetValue(0.4f);
    // Read from the box before the yes, so the test does not depend on how the slider rounds 0.4
    // of 10.
    const int32_t sold = box->realNum;
    Answered(MessageControl::CM_SELL_ITEM, {Res20008()}, [&] { box->ButtonYes(); });
    EXPECT_EQ(potion->num, 10 - sold);
    EXPECT_TRUE(Left());
    EXPECT_TRUE(bag->rootItem->gameObject()->activeSelf());
    EXPECT_NE(bag->rootItem->num->text().find(std::to_string(10 - sold)), std::string::npos) << bag->rootItem->num->text();

    bag->rootItem->ButtonSell();
    // The box is fetched again after the second opening instead of trusting the earlier pointer.
    box = Boxes()->sellBoxlist.at(0).Get();
    box->slider->SetValue(1.0f);
    Answered(MessageControl::CM_SELL_ITEM, {Res20008()}, [&] { box->ButtonYes(); });
    EXPECT_EQ(player->GetItemByFid(1), nullptr);
    EXPECT_FALSE(Left());
    EXPECT_TRUE(Grid().empty());
}

TEST_F(BagScreenTest, TheUseButtonFollowsTheEffectType) {
    // The hero must be owned for the fragment panel to show its star-up row, and star 3 selects
    // the cost of 40 checked below.
    player->heroList.Set(Hero, std::make_shared<HeroData>(Hero, 1, 1, 0, 0));
    player->GetHero(Hero)->star = 3;
    Put({1, Potion, 250});
    Put({2, Chest, 3});
    Put({4, EquipPiece, 25});
    Put({5, HeroPiece, 12});
    Put({6, Ore, 1});
    GameUIBag::ButtonOpen();
    Sent();

    Focus(Potion);
    bag->rootItem->ButtonGet();
    ASSERT_FALSE(Boxes()->useBoxlist.empty());
    One_UseBox* use = Boxes()->useBoxlist.at(0).Get();
    EXPECT_TRUE(use->gameObject()->activeSelf());
    EXPECT_EQ(use->realNum, 100) << "the use box offers at most 100";
    // Saying no sends nothing, which is why the frames compared at the end hold no use of the
    // potion.
    use->ButtonNo();

    Focus(Chest);
    bag->rootItem->ButtonGet();
    EXPECT_TRUE(tips.Has("L-20112")) << "a chest without its key";

    // The toggle is switched first because Focus finds only cells that the current grid shows.
    bag->checkList[3]->Set(true);
    Focus(EquipPiece);
    EXPECT_EQ(bag->oldLook, 2);
    // Pieces are used in whole sets: 25 held at 10 a sword make two swords, so 20 are sent and 5
    // stay.
    bag->rootPart->ButtonGet();
    Focus(HeroPiece);
    EXPECT_TRUE(bag->rootPart->rootNew2->activeSelf()) << "an owned hero's star-up row";
    // The count is wrapped in the red colour code because 12 pieces are fewer than the 40 needed.
    EXPECT_EQ(bag->rootPart->makeNum->text(), "L-40009 [FF0000]12[-]/40");

    bag->checkList[4]->Set(true);
    Focus(Ore);
    bag->rootMaterial->ButtonGet();
    // The body is the item id, an int of 0 and the count as a short. Hex 0014 is the 20 pieces,
    // and the ore goes out as a single use. The chest is missing because its use ended in the tip.
    const std::vector<std::pair<int16_t, std::string>> uses = {{11002, "00000004000000000014"}, {11002, "00000006000000000001"}};
    EXPECT_EQ(Sent(), uses);
}

TEST_F(BagScreenTest, APotionHeldOnceIsUsedAtOnce) {
    Put({1, Potion, 1});
    GameUIBag::ButtonOpen();
    Sent();
    Focus(Potion);
    bag->rootItem->ButtonGet();
    // The use box may never have been made or may exist hidden; both mean that it was not shown
    // for a single potion.
    EXPECT_TRUE(Boxes()->useBoxlist.empty() || !Boxes()->useBoxlist[0]->gameObject()->activeSelf());
    EXPECT_EQ(Sent(), (std::vector<std::pair<int16_t, std::string>>{{11002, "00000001000000000001"}}));
}

TEST_F(BagScreenTest, APackOpensWithTheChosenRewardInEitherReplyOrder) {
    struct Case {
        const char* what;
        bool ackFirst;
    };
    // The result and the acknowledgement are separate replies, so the box must reach the same end
    // state whichever comes first: one pack spent, the box closed and one reward queued.
    for (const Case c : {Case{"result, then acknowledgement", false}, Case{"acknowledgement, then result", true}}) {
        SCOPED_TRACE(c.what);
        // These lists are static and outlive a case, so a reward left by the first would break the
        // count in the second.
        MessageJumpPanel::awardList.clear();
        MessageJumpPanel::isAdd.clear();
        std::shared_ptr<ItemData> pack = Put({40, Pack, 2});
        GameUIBag::ButtonOpen();
        Focus(Pack);
        bag->rootItem->ButtonGet();
        ItemCheckBox* box = ItemCheckBox::instance();
        ASSERT_TRUE(box->IsShow());
        std::vector<std::string> names;
        for (const auto& o : box->list)
            if (o->activeSelf()) names.push_back(o->name());
        // The pack's three drops have positions 0, 1 and 2; the gold drop at 1 gets no row, and
        // the row after it is still named 2.
        EXPECT_EQ(names, (std::vector<std::string>{"0", "2"})) << "a row without \"item\" keeps its position";
        Sent();
        Body ack(ItemDataManager::SM_ITEM_USE_MULTI_TO_ONE);
        std::vector<Body> replies;
        if (c.ackFirst) replies = {ack, ResultOf(700, Ore, 2)};
        else replies = {ResultOf(700, Ore, 2), ack};
        // The second row in the list is the one named 2, and the choice is sent counted from 1.
        // The body is therefore pack id 40 as 00000028, then 03 and not 02.
        Answered(ItemDataManager::CM_ITEM_USE_MULTI_TO_ONE, replies, [&] { box->SelectBtn(box->list[1].Get()); });
        driver.Step(3);
        EXPECT_EQ(Sent(), (std::vector<std::pair<int16_t, std::string>>{{11022, "0000002803"}}));
        EXPECT_EQ(pack->num, 1);
        EXPECT_FALSE(box->IsShow());
        ASSERT_EQ(MessageJumpPanel::awardList.size(), 1u) << "the reward is queued once";
        EXPECT_TRUE(MessageJumpPanel::isAdd[0]);
        GameUIBag::ButtonClose();
        // Undoes both registrations made by Put, so the next case can add a new pack of two under
        // the same id 40.
        player->RemoveBackItem(40);
        player->RemoveBag(40);
    }
}

// A refused 11022 takes the box's result listener with it: a later 21003 of another feature is
// not read by the box.
TEST_F(BagScreenTest, ARefusedPackLeavesTheBoxOpenAndStopsListening) {
    std::shared_ptr<ItemData> pack = Put({40, Pack, 2});
    GameUIBag::ButtonOpen();
    Focus(Pack);
    bag->rootItem->ButtonGet();
    ItemCheckBox* box = ItemCheckBox::instance();
    // The refusal names the acknowledgement's id, not the result's, yet both waits of the box have
    // to end with it.
    Answered(ItemDataManager::CM_ITEM_USE_MULTI_TO_ONE,
             {Body(SendPackage::SM_PROTOCOL).Short(-1).Short(ItemDataManager::SM_ITEM_USE_MULTI_TO_ONE)},
             [&] { box->SelectBtn(box->list[0].Get()); });
    driver.Step(2);
    EXPECT_TRUE(box->IsShow());
    // No pack is spent on a refusal, and the box stays open with its choices.
    EXPECT_EQ(pack->num, 2);
    MessageJumpPanel::awardList.clear();
    // This result arrives without a request from the box. Were its listener still set, the ore
    // would land in the award list, which was emptied just before.
    ASSERT_NO_FATAL_FAILURE(Pushed(ResultOf(701, Ore, 1)));
    EXPECT_TRUE(MessageJumpPanel::awardList.empty()) << "another feature's result is not the box's";
}

} // namespace
} // namespace Devozaz::test
