// The workshop's wash and rune tabs against the sandbox's game server: the wash costs, offers,
// keep and the recharge page; the holes, the free-rune bag, inlay and take-out; the details panel,
// level-up and both decompositions, as a player sees them and the server receives them.
#include "tests/support/FeatureFixture.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/res/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "src/app/DevozazTools.h"
#include "src/config/ValueToolAttributes.h"
#include "src/config/XmlManager.h"
#include "src/data/HeroData.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/data/PlayerDataManager.h"
#include "src/data/QuestionData.h"
#include "src/heroes/GameUIHero.h"
#include "src/items/GameUIEquipMake.h"
#include "src/items/GameUIEquipMakeTabs.h"
#include "src/items/GameUIEquipSmall.h"
#include "src/items/One_EquipMake.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/boxes/One_YesNoBox.h"
#include "src/main/cells/One_Item.h"
#include "src/net/NetData.h"
#include "src/shop/VIPPanel.h"
#include "tests/support/HexText.h"
#include "tests/support/WindowParts.h"

namespace Devozaz::test {
namespace {

constexpr int32_t Me = 10001;
constexpr int32_t Body3 = 100002, Sword4 = 100001; // a Blue body, a Purple weapon
constexpr int32_t WashStone = 200701, Chip = 222000;
// Rune templates: 6, the type, the level in two digits.
constexpr int32_t RuneOf(int32_t type, int32_t level) { return 600000 + type * 100 + level; }

using ::testsupport::Hex;

// Row 136: the stone, then per quality nine costs, each position holding its own number, so that
// a cost names the position it was read from.
std::string CostRow() {
    // Nine costs per quality, three per wash type, in the order stones, gold, diamonds. Quality 3
    // with the second type starts at 9 * 2 + 3 * 1 + 1 = 22, and because each position holds its
    // own number the cost there is also 22.
    std::string out = std::to_string(WashStone);
    for (int q = 1; q <= 6; ++q)
        for (int t = 0; t < 3; ++t)
            for (int k = 0; k < 3; ++k) out += "," + std::to_string(9 * (q - 1) + 3 * t + 1 + k);
    return out;
}

// Fixture for both tabs. It loads small tables with easily traced numbers, opens the real windows,
// and lets a test place items directly on the player. Items placed that way send nothing, so the
// messages a test sees come from its own presses.
class WashRunesTest : public FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        // Text ids without an entry here come out as "L" and the id, which is why many tests
        // expect tips such as "L-40595". The named ones are those whose wording or filled-in
        // number matters to a test.
        SetNamedLanguageTexts(FirstTextId, LastTextId, {{-40884, "short {0}"}, {-20120, "vip {0}"}, {-40597, "kept"},
                                                        {-40586, "one"}, {-40585, "five"}, {-40581, "ten"}});
        LoadTable(XmlType::heroBaseTemplate, {{Me, {{"quality", "5"}}}});
        auto equip = [](int part, int quality) {
            return std::vector<std::pair<std::string, std::string>>{{"equip_eType", std::to_string(part)}, {"quality", std::to_string(quality)}, {"starId", "0"}};
        };
        LoadTable(XmlType::equipmentBaseTemplate, {{Body3, equip(2, 3)}, {Sword4, equip(1, 4)}});
        std::vector<TableRow> streng;
        for (int32_t rid : {Body3, Sword4}) streng.push_back({rid, {{"level", "0@1"}, {"attribute", "3|100@3|110"}, {"sellGold", "1@1"}, {"strengGold", "1@1"}, {"strengStone", "1@1"}}});
        LoadTable(XmlType::equipmentStrengTemplate, streng);
        std::string weights;
        for (int k = 0; k < 40; ++k) weights += k ? ",100" : "100";
        // Row 137 holds the VIP levels that open one, five and ten washes. In row 180 the first
        // three values are the chip item, the rune bag's capacity and the starting quality for
        // automatic decomposition, here 40 cells and White.
        LoadTable(XmlType::constantTemplate, {{49, {{"value", weights}}}, {136, {{"value", CostRow()}}}, {137, {{"value", "0,3,5"}}},
                                              {180, {{"value", std::to_string(Chip) + ",40,1,1"}}}});
        ValueToolAttr::InitValue();
        // Keyed by the piece's quality, each attribute type paired by position with its highest
        // value. A Blue piece can reach 100 on type 3, 50 on type 5 and 30 on type 7.
        LoadTable(XmlType::equipmentWashTemplate, {{3, {{"type_attribute", "3@5@7"}, {"attributeValue", "100@50@30"}}},
                                                   {4, {{"type_attribute", "3@5"}, {"attributeValue", "200@80"}}}});
        LoadTable(XmlType::itemTemplate, {{WashStone, {{"icon", "washstone"}, {"amount", "999"}, {"type", "4"}, {"quality", "3"}}}});
        std::vector<TableRow> runes;
        // Types 1 and 2 are both Green, type 3 is Blue and type 4 is Purple. Level lv gives 10 *
        // lv of attribute 3 and costs 100 * lv crystals to leave, so a level 4 rune gives 40 and
        // asks for 400.
        for (int t = 1; t <= 4; ++t)
            for (int lv = 1; lv <= 10; ++lv)
                runes.push_back({RuneOf(t, lv), {{"quality", std::to_string(t == 1 ? 2 : t)}, {"icon", "rune"}, {"level", std::to_string(lv)},
                                                 {"type", std::to_string(t)}, {"attribute", "3|" + std::to_string(10 * lv)},
                                                 {"levelUp", std::to_string(100 * lv)}, {"decValue", "5"}, {"effect", std::to_string(t)}}});
        LoadTable(XmlType::runeTemplate, runes);
        LoadTable(XmlType::systemTemplate, {{36, {{"level", "1"}}}, {4, {{"level", "1"}}}});
        GameUIEquipMake::RegisterTemplate();
        GameUIEquipSmall::RegisterTemplate();
        GameUIHero::RegisterTemplate();
        GameUIMessageBox::RegisterTemplate();
        VIPPanel::RegisterTemplate();
        ASSERT_NO_FATAL_FAILURE(EnterWorld([](PlayerData& p) {
            p.initRid = Me;
            p.level = 20;
            // VIP 5 meets the highest level in row 137, so every wash count is open until a test
            // lowers it.
            p.vip = 5;
            auto h = std::make_shared<HeroData>(Me, 10, 1, 0, 0);
            h->have = true;
            p.heroList.Set(Me, h);
            p.heroData = h;
            p.unitNormal = {Me, 0, 0, 0, 0, 0};
        }));
        for (const char* name : {GameUIEquipMake::TemplateName, GameUIEquipSmall::TemplateName, GameUIHero::TemplateName, VIPPanel::TemplateName})
            windows.push_back(eng::Templates::Instantiate(name));
        // The message box is created here only when none exists yet. One that is already there
        // stays out of the list, and TearDown does not destroy it through this fixture.
        if (!GameUIMessageBox::instance()) windows.push_back(eng::Templates::Instantiate(GameUIMessageBox::TemplateName));
        driver.Step();
        ASSERT_NE(GameUIEquipMake::instance(), nullptr);
        // Round amounts set once the world is entered, so later checks can be written as the start
        // minus the cost, such as 100000 - 27 diamonds.
        player->SetRes(ResType::Gold, 100000, false);
        player->SetRes(ResType::Money, 100000, false);
        player->SetRes(ResType::Crystal, 10000, false);
    }
    void TearDown() override {
        // A window may be gone by now, so each reference is tested before use. The windows go
        // before the base fixture takes down what they were built on.
        for (auto& w : windows)
            if (w) eng::Object::DestroyImmediate(w.Get());
        FeatureTest::TearDown();
    }
    // The item is entered both in the player's item store and in the bag list, the second by id.
    // Ids count up from 900, so they are unique within a test and an item made later has the
    // higher one.
    std::shared_ptr<ItemData> Add(int32_t rid, int32_t num = 1) {
        auto item = std::make_shared<ItemData>(nextFid++, rid, num);
        player->AddBackItem(item);
        player->AddBag(item->id);
        return item;
    }
    // The hero holds the item's id rather than the item, so the piece has to be known to the
    // player before it is equipped.
    std::shared_ptr<ItemData> Wear(int32_t rid) {
        std::shared_ptr<ItemData> item = Add(rid);
        player->GetHero(Me)->Equip(item->equipPart, item->id);
        return item;
    }
    // An inlay is recorded on both sides and the two must agree: the piece lists the rune's id,
    // and the rune names its owner. The position in the list is the hole, so successive calls fill
    // holes 0, 1, 2 and so on.
    std::shared_ptr<ItemData> Inlay(ItemData& piece, int32_t rid) {
        std::shared_ptr<ItemData> rune = Add(rid);
        piece.attributeRuneList.push_back(rune->id);
        rune->ownerEquipmentId = piece.id;
        return rune;
    }
    // Tab 1 is the wash and tab 2 the runes. Pieces worn before this call are in place when the
    // window first reads the hero.
    void Open(EquipPart part, int32_t tab) { GameUIEquipMake::ButtonOpen(player->heroData, part, tab); }
    GameUIEquipMake& W() { return *GameUIEquipMake::instance(); }
    GameUIEquipMake_Wash& Wash() { return *W().rootWash; }
    GameUIEquipMake_Runes& Runes() { return *W().rootRunes; }
    eng::GameObject* Child(const std::string& path) { return W().gameObject()->FindChild(path); }
    bool Shown(const std::string& path) { return ::testsupport::ShownAt(W().gameObject(), path); }
    std::string Text(const std::string& path) { return ::testsupport::LabelAt(W().gameObject(), path); }
    // Two attributes at 20 and 10, against highs of 100 and 50 for this quality. Offers in the
    // tests are compared with these two values.
    std::shared_ptr<ItemData> WashedBody() {
        std::shared_ptr<ItemData> body = Wear(Body3);
        body->attributeAddList = {AttributeType(3), AttributeType(5)};
        body->attributeAddValueList = {20, 10};
        return body;
    }
    // A press of the button at path, as a tap on it would.
    void Click(const std::string& path) {
        eng::GameObject* o = Child(path);
        // A fatal check in a helper returns from the helper alone. Answered or the checks after
        // the press must then notice that nothing happened.
        ASSERT_NE(o, nullptr) << path;
        // The handlers are run directly, and this helper does not look at whether the button is
        // shown or enabled. Tests that care about either check it themselves.
        o->GetComponent<eng::ui::Button>()->onClick.Execute();
    }
    void ClickHole(int n) { Click("Right/Runes/Holes/" + std::to_string(n)); }
    void ClickBag(int n) { Click("Right/Runes/Scroll/Grid/" + std::to_string(n)); }
    int32_t nextFid = 900;
    std::vector<eng::Ref<eng::GameObject>> windows;
};

// ---- wash

TEST_F(WashRunesTest, FiveWashesOfTheSecondTypeCostFiveTimesTheirRowPositions) {
    // Position arithmetic for the tests below: quality 3 covers positions 19 to 27, and the chosen
    // count multiplies each cost, so the second type's stones are 22 * 5 = 110.
    WashedBody();
    Add(WashStone, 200);
    Open(EquipPart::Body, 1);
    ASSERT_EQ(W().ShownTab(), 1);
    Wash().chooseWash->ButtonFive();
    // Quality 3, type 2: positions 22, 23 and 24; the other types' stones at 19 and 25.
    EXPECT_EQ(Text("Right/Wash/Toggle1/Pay/Label0"), "110");
    EXPECT_EQ(Text("Right/Wash/Toggle1/Pay/Label1"), "115");
    EXPECT_EQ(Text("Right/Wash/Toggle0/Pay/Label0"), "95");
    EXPECT_EQ(Text("Right/Wash/Toggle2/Pay/Label0"), "125");
    // The third type shows its diamonds in the second label, not its gold: position 27 times five
    // is 135, where the gold at 26 would give 130.
    EXPECT_EQ(Text("Right/Wash/Toggle2/Pay/Label1"), "135");
    EXPECT_EQ(Text("Right/Wash/WashTime"), "[90F0F0]five");
    EXPECT_EQ(Text("Right/Wash/Stone/Num"), "200");
    // Short of each: the label turns red.
    player->GetItemByRid(WashStone)->num = 100;
    // Gold and diamonds are each one below their cost of 115 and 135. The 100 stones still cover
    // the first type's 95 but not the second's 110, so one label stays plain while its neighbours
    // turn red.
    player->SetRes(ResType::Gold, 114, false);
    player->SetRes(ResType::Money, 134, false);
    Wash().Refresh();
    EXPECT_EQ(Text("Right/Wash/Toggle0/Pay/Label0"), "95");
    EXPECT_EQ(Text("Right/Wash/Toggle1/Pay/Label0"), "[FF0000]110");
    EXPECT_EQ(Text("Right/Wash/Toggle1/Pay/Label1"), "[FF0000]115");
    EXPECT_EQ(Text("Right/Wash/Toggle2/Pay/Label1"), "[FF0000]135");
    // Two attributes: rows of 60, the current value against the quality's highest.
    EXPECT_TRUE(Shown("Right/Wash/ItemAttr/1"));
    EXPECT_FALSE(Shown("Right/Wash/ItemAttr/2"));
    // The high of 100 comes from the wash table's row for quality 3. The Purple row's 200 here
    // would mean that the wrong quality was looked up.
    EXPECT_EQ(Text("Right/Wash/ItemAttr/0/AttrValue"), "[00FF00]+" + DevozazTools::GetAttrValue(AttributeType(3), 20) + "[-]/[FFFFFF]" +
                                                           DevozazTools::GetAttrValue(AttributeType(3), 100));
}

// Each case leaves everything before its own shortfall in order, so the tip or box that appears
// identifies the check that stopped the wash. In no case may a request go out.
TEST_F(WashRunesTest, TheWashChecksStopAtTheFirstShortfall) {
    struct Case {
        const char* name;
        bool piece;
        int32_t stones, gold, money;
        std::vector<std::string> tips;
        bool box;
    };
    // One wash of type 3 (quality 3): 25 stones, 26 gold, 27 diamonds.
    const Case cases[] = {{"no piece", false, 100, 100, 100, {"L-40595"}, false},
                          {"stones short", true, 24, 100, 100, {"L-10188"}, false},
                          {"diamonds short", true, 100, 100, 20, {}, true}};
    std::shared_ptr<ItemData> body = WashedBody();
    std::shared_ptr<ItemData> stones = Add(WashStone, 1);
    Open(EquipPart::Body, 1);
    Wash().toggle[2]->Set(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stones->num = c.stones;
        player->SetRes(ResType::Gold, c.gold, false);
        player->SetRes(ResType::Money, c.money, false);
        // The piece is set on the tab directly, which allows the empty case without taking the
        // body off the hero.
        Wash().item = c.piece ? body : nullptr;
        windowEvents.events.clear();
        Wash().ButtonGet();
        EXPECT_EQ(Tips(), c.tips);
        EXPECT_TRUE(SentSoFar(GameUIEquipMake_Wash::CM_EQUIP_WASH).empty());
        One_YesNoBox* box = nullptr;
        // The message box keeps its yes/no boxes in a list, and an entry may be hidden or empty.
        // Only one active in the hierarchy counts as being on screen.
        for (const auto& b : GameUIMessageBox::instance()->yesNoBoxlist)
            if (b && b->gameObject()->activeInHierarchy()) box = b.Get();
        ASSERT_EQ(box != nullptr, c.box);
        if (!box) continue;
        // 27 diamonds needed less 20 owned leaves the 7 filled into the text.
        EXPECT_EQ(box->label->text(), "short 7");
        // The counter is static and may already have risen in an earlier test, so the check is on
        // its increase and not on its value.
        const int before = VIPPanel::opened;
        box->ButtonYes();
        EXPECT_EQ(VIPPanel::opened, before + 1);
        EXPECT_EQ(VIPPanel::lastOpened, 0) << "the recharge page";
    }
}

// An offer stays pending in addValueList until it is kept or dropped. The piece's own values
// change with the acknowledgement of the keep, while the cost is taken as soon as the offer
// arrives.
TEST_F(WashRunesTest, AnOfferLeavesTheButtonsItsValuesAllowAndIsKeptByTheAcknowledgement) {
    std::shared_ptr<ItemData> body = WashedBody();
    std::shared_ptr<ItemData> stones = Add(WashStone, 100);
    Open(EquipPart::Body, 1);
    Wash().toggle[2]->Set(true);
    // An offer without a loss: the keep button alone. Costs go only with the reply.
    ASSERT_NO_FATAL_FAILURE(Answered(GameUIEquipMake_Wash::CM_EQUIP_WASH, {Body(20000).Short(-1).Short(21020)}, [&] { Wash().ButtonGet(); }));
    EXPECT_EQ(stones->num, 100) << "a refused wash costs nothing";
    windowEvents.events.clear();
    // The reply holds the new totals and the rows show the difference. 30 and 10 against 20 and 10
    // give +10 and 0, and a zero difference leaves its label empty.
    ASSERT_NO_FATAL_FAILURE(Answered(GameUIEquipMake_Wash::CM_EQUIP_WASH, {Body(21020).Byte(2).Int(30).Int(10)}, [&] { Wash().ButtonGet(); }));
    // The request is the piece's id, then the wash type counted from 1, then the number of washes.
    // The toggle at index 2 is therefore sent as 3.
    EXPECT_EQ(SentSoFar(GameUIEquipMake_Wash::CM_EQUIP_WASH).back(), Hex({body->id}, {3, 1}));
    EXPECT_EQ(stones->num, 75);
    EXPECT_EQ(player->GetRes(ResType::Money), 100000 - 27);
    EXPECT_EQ(player->GetRes(ResType::Gold), 100000 - 26);
    EXPECT_EQ(Tips().size(), 1u) << "the diamonds' spending tip alone";
    EXPECT_FALSE(Shown("Right/Wash/Buttons/ButtonWash"));
    EXPECT_TRUE(Shown("Right/Wash/Buttons/ButtonOk"));
    EXPECT_EQ(Text("Right/Wash/ItemAttr/0/Attr_Add"), "+" + DevozazTools::GetAttrValue(AttributeType(3), 10));
    EXPECT_EQ(Text("Right/Wash/ItemAttr/1/Attr_Add"), "");
    // An offer with a loss: both buttons, the lower row in red.
    ASSERT_NO_FATAL_FAILURE(Answered(GameUIEquipMake_Wash::CM_EQUIP_WASH, {Body(21020).Byte(2).Int(25).Int(4)}, [&] { Wash().ButtonGet(); }));
    EXPECT_TRUE(Shown("Right/Wash/Buttons/ButtonWash"));
    EXPECT_TRUE(Shown("Right/Wash/Buttons/ButtonOk"));
    EXPECT_EQ(Text("Right/Wash/ItemAttr/1/Attr_Add"), "[FF0000]" + DevozazTools::GetAttrValue(AttributeType(5), -6));
    // Kept: the offered values become the piece's, the power is recomputed, the tip says so.
    const int32_t power = body->gs;
    windowEvents.events.clear();
    // The acknowledgement has no values in it, so the ones stored must come from the pending
    // offer.
    ASSERT_NO_FATAL_FAILURE(Answered(GameUIEquipMake_Wash::CM_WASH_KEEP, {Body(30001)}, [&] { Click("Right/Wash/Buttons/ButtonOk"); }));
    EXPECT_EQ(SentSoFar(GameUIEquipMake_Wash::CM_WASH_KEEP), (std::vector<std::string>{Hex({body->id}, {1})}));
    EXPECT_EQ(body->attributeAddValueList, (std::vector<float>{25, 4}));
    EXPECT_NE(body->gs, power);
    EXPECT_EQ(Tips(), (std::vector<std::string>{"[00FF00]kept"}));
    EXPECT_TRUE(Wash().addValueList.empty());
    // Nothing offered: the keep is refused here.
    windowEvents.events.clear();
    Wash().ButtonOk();
    EXPECT_EQ(Tips(), (std::vector<std::string>{"L-40596"}));
    // The count is still the one from the real keep, which proves that the second press was
    // stopped before sending.
    EXPECT_EQ(SentSoFar(GameUIEquipMake_Wash::CM_WASH_KEEP).size(), 1u);
}

// A pending offer belongs to the piece it was made for. If it outlived a change of piece, the next
// keep would write one item's values onto another.
TEST_F(WashRunesTest, AnOfferIsDroppedByAnotherPieceAndNeverReachesPastThePiecesList) {
    std::shared_ptr<ItemData> body = WashedBody();
    std::shared_ptr<ItemData> sword = Wear(Sword4);
    Add(WashStone, 100);
    Open(EquipPart::Body, 1);
    // Three values for two attributes: read to the end, two offered.
    ASSERT_NO_FATAL_FAILURE(Answered(GameUIEquipMake_Wash::CM_EQUIP_WASH, {Body(21020).Byte(3).Int(30).Int(40).Int(50)}, [&] { Wash().ButtonGet(); }));
    EXPECT_EQ(Wash().addValueList, (std::vector<int32_t>{30, 40}));
    ASSERT_NO_FATAL_FAILURE(Answered(GameUIEquipMake_Wash::CM_WASH_KEEP, {Body(30001)}, [&] { Click("Right/Wash/Buttons/ButtonOk"); }));
    EXPECT_EQ(body->attributeAddValueList, (std::vector<float>{30, 40}));
    // An offer on the body, then the sword chosen: nothing pending, nothing sent.
    ASSERT_NO_FATAL_FAILURE(Answered(GameUIEquipMake_Wash::CM_EQUIP_WASH, {Body(21020).Byte(1).Int(1)}, [&] { Wash().ButtonGet(); }));
    // Without an offer pending at this point, the empty list checked after the switch would prove
    // nothing.
    ASSERT_FALSE(Wash().addValueList.empty());
    const size_t keeps = SentSoFar(GameUIEquipMake_Wash::CM_WASH_KEEP).size();
    // The second entry of the hero's list on the left is the sword; choosing it goes through the
    // same method as a tap.
    W().rootHero->ButtonChoose(Child("Left/Hero/1")->GetComponent<One_EquipMake_Equip>());
    EXPECT_EQ(Wash().item, sword);
    EXPECT_TRUE(Wash().addValueList.empty());
    EXPECT_EQ(SentSoFar(GameUIEquipMake_Wash::CM_WASH_KEEP).size(), keeps);
    // Still the values kept earlier: the dropped offer of 1 for the first attribute never reached
    // the body.
    EXPECT_EQ(body->attributeAddValueList, (std::vector<float>{30, 40}));
}

TEST_F(WashRunesTest, TheChooserOffersOnlyTheCountsTheVipLevelAllows) {
    WashedBody();
    Open(EquipPart::Body, 1);
    // Lowered before the chooser is opened. VIP 3 meets the second level in row 137 but not the
    // third, so five washes are open and ten names the VIP level it needs.
    player->vip = 3;
    Wash().ButtonChooseWash();
    EXPECT_EQ(Text("Right/Wash/ChooseWash/ButtonFive/Label"), "five");
    EXPECT_EQ(Text("Right/Wash/ChooseWash/ButtonTen/Label"), "vip 5");
    Wash().chooseWash->ButtonTen();
    // washIndex is a position, not a count: 0 stands for one wash and 1 for five.
    EXPECT_EQ(Wash().chooseWash->washIndex, 0);
    EXPECT_TRUE(Shown("Right/Wash/ChooseWash")) << "the press did nothing";
    Wash().chooseWash->ButtonFive();
    EXPECT_EQ(Wash().chooseWash->washIndex, 1);
    EXPECT_TRUE(Child("Right/Wash/ChooseWash/ButtonFive/Gou")->activeSelf());
    EXPECT_FALSE(Shown("Right/Wash/ChooseWash"));
    // A new opening: one wash again, the first type on.
    Wash().toggle[2]->Set(true);
    W().ButtonClose();
    Open(EquipPart::Body, 1);
    EXPECT_EQ(Wash().chooseWash->washIndex, 0);
    EXPECT_TRUE(Wash().toggle[0]->value());
}

// ---- runes

TEST_F(WashRunesTest, HolesOpenBelowTheQualityAndTheBagHoldsItsCapacityOfCells) {
    std::shared_ptr<ItemData> sword = Wear(Sword4);
    for (int k = 0; k < 3; ++k) Add(RuneOf(2, 1));
    Open(EquipPart::Weapon, 2);
    ASSERT_EQ(W().ShownTab(), 2);
    // A Purple piece has quality 4, so holes 0 to 3 are open and holes 4 and 5 show the lock.
    for (int h = 0; h < 6; ++h) EXPECT_EQ(Shown("Right/Runes/Holes/" + std::to_string(h) + "/Lock"), h >= 4) << "hole " << h;
    struct Case {
        int runes;
        // The bag draws at least its capacity in cells and grows past it when there are more
        // runes: 3 runes still give 40 cells, and 45 runes give 45.
        int cells;
    };
    for (const Case& c : {Case{3, 40}, Case{45, 45}}) {
        SCOPED_TRACE(c.runes);
        while (static_cast<int>(player->getRuneList(false).size()) < c.runes) Add(RuneOf(3, 1));
        // Runes added straight to the player do not redraw the tab, so the refresh is asked for
        // here.
        Runes().Refresh();
        int shown = 0, filled = 0;
        eng::GameObject* grid = Child("Right/Runes/Scroll/Grid");
        // Hidden cells are left out of both counts, as the grid may hold more children than it
        // shows.
        for (int i = 0; i < grid->ChildCount(); ++i) {
            shown += grid->GetChild(i)->activeSelf() ? 1 : 0;
            filled += grid->GetChild(i)->activeSelf() && grid->GetChild(i)->FindChild("One_Item")->activeSelf() ? 1 : 0;
        }
        EXPECT_EQ(shown, c.cells);
        EXPECT_EQ(filled, c.runes);
    }
    // Higher quality first: the Blue runes of type 3 before the Green ones of type 2.
    EXPECT_EQ(Runes().runesBag.front()->rid, RuneOf(3, 1));
}

TEST_F(WashRunesTest, ARuneOfAHeldTypeIsBlockedOutsideDetailModeOnly) {
    std::shared_ptr<ItemData> sword = Wear(Sword4);
    Inlay(*sword, RuneOf(2, 1));
    // Level 3 against the inlaid level 1: the block goes by the rune's type, so a different level
    // does not lift it.
    Add(RuneOf(2, 3));
    Add(RuneOf(3, 1));
    Open(EquipPart::Weapon, 2);
    // Bag order: type 3 (Blue) first, then the held type 2.
    EXPECT_FALSE(Shown("Right/Runes/Scroll/Grid/0/noClick"));
    EXPECT_TRUE(Shown("Right/Runes/Scroll/Grid/1/noClick"));
    // In detail mode a click opens the details instead of moving the rune, so the bag no longer
    // has to block the held type.
    W().OnSetBtn(true);
    EXPECT_FALSE(Shown("Right/Runes/Scroll/Grid/1/noClick"));
    // In detail mode its click opens the details: inlay shown but disabled, with the note.
    ClickBag(1);
    EXPECT_TRUE(Shown("Right/Runes/Tip"));
    EXPECT_TRUE(Shown("Right/Runes/Tip/ButtonEquipment"));
    EXPECT_FALSE(Child("Right/Runes/Tip/ButtonEquipment")->GetComponent<eng::ui::Button>()->isEnabled());
    EXPECT_TRUE(Shown("Right/Runes/Tip/ButtonEquipment/Tip"));
    EXPECT_FALSE(Shown("Right/Runes/Tip/ButtonUninstall"));
    // The other type: enabled, no note.
    ClickBag(0);
    EXPECT_TRUE(Child("Right/Runes/Tip/ButtonEquipment")->GetComponent<eng::ui::Button>()->isEnabled());
    EXPECT_FALSE(Shown("Right/Runes/Tip/ButtonEquipment/Tip"));
    // Neither click in detail mode may have sent an inlay. Outside that mode the same click would
    // send one.
    EXPECT_TRUE(SentSoFar(GameUIEquipMake_Runes::CM_RUNE_EQUIPMENT).empty());
}

// A take-out writes 0 into the rune's place in the list instead of erasing it. Erasing would move
// the later runes to other holes, which is what decomposition does.
TEST_F(WashRunesTest, TakingOutLeavesTheHoleEmptyAndTheNextInlayFillsIt) {
    std::shared_ptr<ItemData> sword = Wear(Sword4);
    std::shared_ptr<ItemData> a = Inlay(*sword, RuneOf(1, 1)), b = Inlay(*sword, RuneOf(2, 1)), c = Inlay(*sword, RuneOf(3, 1));
    std::shared_ptr<ItemData> d = Add(RuneOf(4, 1));
    Open(EquipPart::Weapon, 2);
    // With detail mode off, a click on a filled hole takes its rune out at once. The request names
    // the piece and the rune, with a last byte of 0 for out and 1 for in.
    ASSERT_NO_FATAL_FAILURE(Answered(GameUIEquipMake_Runes::CM_RUNE_EQUIPMENT, {Body(30001)}, [&] { ClickHole(1); }));
    EXPECT_EQ(SentSoFar(GameUIEquipMake_Runes::CM_RUNE_EQUIPMENT), (std::vector<std::string>{Hex({sword->id, b->id}, {0})}));
    EXPECT_EQ(sword->attributeRuneList, (std::vector<int32_t>{a->id, 0, c->id}));
    EXPECT_EQ(b->ownerEquipmentId, 0);
    EXPECT_FALSE(Shown("Right/Runes/Holes/1/OneItem"));
    EXPECT_TRUE(Shown("Right/Runes/Holes/2/OneItem"));
    EXPECT_TRUE(Shown("Right/Runes/Scroll/BagFocus")) << "the rune taken out is framed in the bag";
    // The Purple rune of type 4 sorts first in the bag.
    ASSERT_EQ(Runes().runesBag.front(), d);
    ASSERT_NO_FATAL_FAILURE(Answered(GameUIEquipMake_Runes::CM_RUNE_EQUIPMENT, {Body(30001)}, [&] { ClickBag(0); }));
    EXPECT_EQ(SentSoFar(GameUIEquipMake_Runes::CM_RUNE_EQUIPMENT).back(), Hex({sword->id, d->id}, {1}));
    // The inlay goes into the first hole holding 0, not to the end of the list, so the rune in
    // hole 2 keeps its place.
    EXPECT_EQ(sword->attributeRuneList, (std::vector<int32_t>{a->id, d->id, c->id}));
    EXPECT_EQ(d->ownerEquipmentId, sword->id);
    // The effect follows the rune's type. The type 4 effect must be on and the one for type 2,
    // left from the former rune, off.
    EXPECT_TRUE(Shown("Right/Runes/Holes/1/OneItem/Effect/Effect_ui_fuwen04"));
    EXPECT_FALSE(Shown("Right/Runes/Holes/1/OneItem/Effect/Effect_ui_fuwen02"));
    // A closed hole names itself; a take-out into a full bag is refused here.
    windowEvents.events.clear();
    ClickHole(5);
    EXPECT_EQ(Tips(), (std::vector<std::string>{"L-41206"}));
    // The capacity drops to 1 while two free runes lie in the bag, the one taken out and the one
    // added next. Another take-out must be refused.
    LoadTable(XmlType::constantTemplate, {{180, {{"value", std::to_string(Chip) + ",1,3"}}}});
    Add(RuneOf(1, 2));
    Runes().Refresh();
    windowEvents.events.clear();
    ClickHole(0);
    EXPECT_EQ(Tips(), (std::vector<std::string>{"L-41174"}));
    // Two requests in all, the take-out and the inlay. The locked hole and the full bag sent
    // nothing.
    EXPECT_EQ(SentSoFar(GameUIEquipMake_Runes::CM_RUNE_EQUIPMENT).size(), 2u);
}

TEST_F(WashRunesTest, TheCombinedTextPutsTwoRunesOnALine) {
    // Quality 6 opens enough holes for five runes. The row is replaced before the sword is made,
    // so the piece is built from it.
    LoadTable(XmlType::equipmentBaseTemplate, {{Sword4, {{"equip_eType", "1"}, {"quality", "6"}, {"starId", "0"}}}});
    std::shared_ptr<ItemData> sword = Wear(Sword4);
    std::vector<std::string> attrs;
    for (int t = 1; t <= 4; ++t) attrs.push_back(Inlay(*sword, RuneOf(t, 1))->runeAttr);
    // A second rune of type 1 can be placed because the helper writes the list directly and does
    // not go through the bag's held-type block.
    attrs.push_back(Inlay(*sword, RuneOf(1, 2))->runeAttr);
    Open(EquipPart::Weapon, 2);
    // Each pair is closed by a line break and each first rune is followed by two spaces, so an odd
    // last rune leaves those spaces at the end of the text.
    EXPECT_EQ(Text("Right/Runes/RunesAttr"), attrs[0] + "  " + attrs[1] + "\n" + attrs[2] + "  " + attrs[3] + "\n" + attrs[4] + "  ");
}

// ---- details, level-up, decomposition

TEST_F(WashRunesTest, LevelUpChecksCrystalsFirstThenTheTopLevel) {
    std::shared_ptr<ItemData> sword = Wear(Sword4);
    std::shared_ptr<ItemData> top = Add(RuneOf(3, 10));
    Open(EquipPart::Weapon, 2);
    W().OnSetBtn(true);
    struct Case {
        const char* name;
        int32_t crystals;
        const char* tip;
        const char* cost;
    };
    const Case cases[] = {{"too few crystals", 999, "L-41197", "[FF0000]999/1000[-]"}, {"enough, at level 10", 1000, "L-41198", "[00FF00]1000/1000[-]"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player->SetRes(ResType::Crystal, c.crystals, false);
        // Clicking again rebuilds the details, so the cost label is drawn from the crystals just
        // set.
        ClickBag(0);
        EXPECT_EQ(Text("Right/Runes/Tip/CostItem/Label"), c.cost);
        // Level 10 has no following row in the rune table, so a fixed text takes the place of the
        // next level's value.
        EXPECT_EQ(Text("Right/Runes/Tip/NextAttr"), "L-20146");
        windowEvents.events.clear();
        Click("Right/Runes/Tip/ButtonLevelUp");
        EXPECT_EQ(Tips(), (std::vector<std::string>{c.tip}));
    }
    EXPECT_TRUE(SentSoFar(GameUIEquipMake_Runes::CM_RUNE_LEVELUP).empty());
}

TEST_F(WashRunesTest, ALevelUpSpendsCrystalsAndMovesTheRuneToItsNextTemplate) {
    std::shared_ptr<ItemData> sword = Wear(Sword4);
    std::shared_ptr<ItemData> rune = Inlay(*sword, RuneOf(2, 4));
    Open(EquipPart::Weapon, 2);
    W().OnSetBtn(true);
    ClickHole(0);
    EXPECT_TRUE(Shown("Right/Runes/Tip/ButtonUninstall"));
    EXPECT_FALSE(Shown("Right/Runes/Tip/ButtonEquipment"));
    // The preview reads the next level's row: level 5 gives 5 * 10 = 50, where the rune now gives
    // 40.
    EXPECT_EQ(Text("Right/Runes/Tip/NextAttr"), "[FFFF00]" + DevozazTools::GetAttrName(AttributeType(3)) + "[-] + [40FF40]" +
                                                    DevozazTools::GetAttrValue(AttributeType(3), 50));
    WatchQuests();
    // Cleared just before the press, so that anything reported while the window was opened does
    // not count towards the level-up.
    ClearQuests();
    windowEvents.events.clear();
    ASSERT_NO_FATAL_FAILURE(Answered(GameUIEquipMake_Runes::CM_RUNE_LEVELUP, {Body(30001)}, [&] { Click("Right/Runes/Tip/ButtonLevelUp"); }));
    EXPECT_EQ(SentSoFar(GameUIEquipMake_Runes::CM_RUNE_LEVELUP), (std::vector<std::string>{Hex({rune->id})}));
    // The price is that of the level being left, 4 * 100.
    EXPECT_EQ(player->GetRes(ResType::Crystal), 10000 - 400);
    EXPECT_EQ(Tips().size(), 1u) << "the spending tip";
    // The rune stays the same item under the same id, and only its template moves, from 600204 to
    // 600205. The level shown has to follow from the new template.
    EXPECT_EQ(rune->rid, RuneOf(2, 5));
    EXPECT_EQ(rune->runeLv, 5);
    EXPECT_EQ(Text("Right/Runes/Tip/Lv"), "[FFFF00]Lv.[-]5");
    EXPECT_EQ(Quests(), (std::vector<int32_t>{static_cast<int32_t>(QuestionFinishType::RUNE_LEVELUP)}));
    EXPECT_EQ(QuestArgs()[0], (std::vector<int32_t>{2}));
}

// Decomposition erases the rune's entry from the piece, so the list shrinks from three to two and
// the rune of hole 2 is then in hole 1.
TEST_F(WashRunesTest, DecomposingAnInlaidRuneMovesTheLaterRunesUpAHole) {
    std::shared_ptr<ItemData> sword = Wear(Sword4);
    std::shared_ptr<ItemData> a = Inlay(*sword, RuneOf(1, 1)), b = Inlay(*sword, RuneOf(3, 1)), c = Inlay(*sword, RuneOf(4, 1));
    Open(EquipPart::Weapon, 2);
    W().OnSetBtn(true);
    ClickHole(1);
    WatchQuests();
    ClearQuests();
    // The reply carries one gained item: id 8150, the chip template and an amount of 5. The
    // chained calls work on a temporary, so the result is moved into a named body before that
    // temporary ends.
    const Body yield = std::move(Body(21003).Byte(2).Int(0).Byte(1).Int(8150).Int(Chip).Short(5));
    // The chip's item row has to be loaded before the reply arrives, since the reply creates an
    // item from that template.
    LoadTable(XmlType::itemTemplate, {{Chip, {{"icon", "chip"}, {"amount", "999"}, {"type", "4"}}}});
    ASSERT_NO_FATAL_FAILURE(Answered(GameUIEquipMake_Runes::CM_RUNE_SALE, {yield}, [&] { Click("Right/Runes/Tip/ButtonDecompose"); }));
    // The leading 0000 marks a single rune, named by the id after it. Automatic decomposition
    // sends 0001 and a quality instead.
    EXPECT_EQ(SentSoFar(GameUIEquipMake_Runes::CM_RUNE_SALE), (std::vector<std::string>{"0000" + Hex({b->id})}));
    EXPECT_EQ(sword->attributeRuneList, (std::vector<int32_t>{a->id, c->id}));
    EXPECT_EQ(player->GetItemByFid(b->id), nullptr);
    EXPECT_FALSE(Shown("Right/Runes/Tip"));
    // The details panel must let go of the removed rune, or a later press there would act on an
    // item the player no longer has.
    EXPECT_EQ(Runes().clickData, nullptr);
    ASSERT_NE(player->GetItemByFid(8150), nullptr) << "the yield read by the item result";
    EXPECT_EQ(Text("Title/RunesChip/Label"), "5");
    const std::vector<int32_t> quests = Quests();
    // At least two and not exactly two, as gaining the chips may report more. The order of the
    // first two is fixed: the sale, then the gain.
    ASSERT_GE(quests.size(), 2u);
    EXPECT_EQ(quests[0], static_cast<int32_t>(QuestionFinishType::RUNE_SALE));
    EXPECT_EQ(QuestArgs()[0], (std::vector<int32_t>{3}));
    EXPECT_EQ(quests[1], static_cast<int32_t>(QuestionFinishType::RUNE_GET));
    EXPECT_TRUE(Shown("Right/Runes/Holes/1/OneItem/Effect/Effect_ui_fuwen04")) << "hole 2's rune now in hole 1";
}

TEST_F(WashRunesTest, AutoDecompositionTakesEveryFreeRuneUpToTheQuality) {
    std::shared_ptr<ItemData> sword = Wear(Sword4);
    std::shared_ptr<ItemData> inlaid = Inlay(*sword, RuneOf(1, 1));
    std::shared_ptr<ItemData> green = Add(RuneOf(1, 2)), blue = Add(RuneOf(3, 1)), purple = Add(RuneOf(4, 1));
    Open(EquipPart::Weapon, 2);
    // Row 180 says White: nothing that low is free, nothing is sent.
    Runes().AutoDecompose();
    // White is quality 1 and the lowest free rune here is Green, so the list of runes to take is
    // empty and the request is not made.
    EXPECT_TRUE(SentSoFar(ItemDataManager::CM_RUNE_SALE_NEW).empty());
    Runes().OpenDecmposePanel();
    // The toggles are named by quality number, so "3" selects Blue.
    Child("Right/Runes/DecmposeSetPanel/3")->GetComponent<eng::ui::Toggle>()->Set(true);
    ASSERT_EQ(Runes().type, QualityType::Blue);
    ASSERT_NO_FATAL_FAILURE(Answered(ItemDataManager::CM_RUNE_SALE_NEW, {Body(21003).Byte(4)}, [&] { Click("Right/Runes/ButtonAuto"); }));
    // The quality limit goes to the server, not the rune ids. The client works out for itself
    // which runes are gone, and its rule has to match the limit it sent.
    EXPECT_EQ(SentSoFar(ItemDataManager::CM_RUNE_SALE_NEW), (std::vector<std::string>{"0001" + Hex({3})}));
    // In bag order, higher quality first, so the Blue rune comes before the Green one although it
    // was added later.
    EXPECT_EQ(Runes().DecomposeList, (std::vector<int32_t>{blue->id, green->id}));
    EXPECT_EQ(player->GetItemByFid(green->id), nullptr);
    EXPECT_EQ(player->GetItemByFid(blue->id), nullptr);
    // Purple is quality 4, above the limit of 3. The inlaid rune is Green and within the limit,
    // but it stays because it sits in a piece.
    EXPECT_NE(player->GetItemByFid(purple->id), nullptr);
    EXPECT_NE(player->GetItemByFid(inlaid->id), nullptr);
}

// The rune tab is opened without a piece, since the decompose quality belongs to the tab and not
// to the equipment chosen.
TEST_F(WashRunesTest, EveryTableLoadResetsTheDecomposeQuality) {
    Open(EquipPart::None, 2);
    EXPECT_EQ(Runes().type, QualityType::White);
    Runes().OpenDecmposePanel();
    Child("Right/Runes/DecmposeSetPanel/4")->GetComponent<eng::ui::Toggle>()->Set(true);
    // Purple differs from both values loaded below, so the player's own choice cannot be mistaken
    // for the reset.
    ASSERT_EQ(Runes().type, QualityType::Purple);
    // The third value of row 180 may be a quality's number or its name: "3" gives Blue and "Green"
    // gives 2.
    for (const char* value : {"3", "Green"}) {
        SCOPED_TRACE(value);
        LoadTable(XmlType::constantTemplate, {{180, {{"value", std::string("222000,40,") + value}}}});
        // Loading the row is followed by InitValue, after which both the tab's type and the
        // toggles must show the table's value.
        XmlManager::InitValue();
        const int32_t q = std::string(value) == "3" ? 3 : 2;
        EXPECT_EQ(static_cast<int32_t>(Runes().type), q);
        // Checking all three toggles also catches an old choice left on beside the new one.
        for (int k = 2; k <= 4; ++k)
            EXPECT_EQ(Child("Right/Runes/DecmposeSetPanel/" + std::to_string(k))->GetComponent<eng::ui::Toggle>()->value(), k == q) << k;
    }
}

} // namespace
} // namespace Devozaz::test
