// The item record: its kind from the template id, the template values, the strengthen level and
// the tip lines.
#include "tests/data/DataFixture.h"

#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"

namespace Devozaz::test {
namespace {

// Builds item records from small in-memory template tables and checks the fields and texts they
// derive. SetUp loads one or more rows per kind, and the constructor picks the table by the first
// digit of the template id and fills the record from it. For equipment, a change of strength level
// picks new values out of per-level lists. The tip texts are then made from the record's current
// lists, and rune lines also need the player's bag. Rows must be loaded before a record is
// constructed, since construction reads them.
class ItemDataTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        SetNamedLanguageTexts(FirstTextId, LastTextId, {{-40463, "Attack"}, {-40469, "Hit"}, {-40461, "HP"}});
        // Attributes are pairs of id and value: 1|77|9|250 gives hp 77 and hit 250.
        LoadTable(XmlType::runeTemplate, {{6101, {{"level", "3"}, {"type", "2"}, {"quality", "4"}, {"attribute", "1|77|9|250"}, {"icon", "r"}}}});
        LoadTable(XmlType::gemTemplate, {{3101, {{"level", "2"}, {"type", "5"}, {"saleGold", "40"}, {"attribute", "3|55"}, {"icon", "g"}}},
                                         {3201, {{"level", "1"}, {"type", "1"}, {"saleGold", "10"}, {"attribute", "1|9"}, {"icon", "g"}}}});
        LoadTable(XmlType::itemTemplate,
                  {{2001, {{"type", "7"}, {"useLimt", "3"}, {"saleGold", "12"}, {"amount", "1"}, {"smeltValue", "5"},
                           {"item_iEffect", "14"}, {"effectArg", "0,2002,2"}, {"quality", "3"}, {"name_i18n", "-2001"},
                           {"description_i18n", "-2101"}, {"output", "shop"}, {"icon", "i2001"}}}});
        LoadTable(XmlType::equipmentBaseTemplate, {{1101, {{"equip_eType", "3"}, {"quality", "5"}, {"starId", "0"}, {"icon", "e"}}},
                                                   {4101, {{"equip_eType", "4"}, {"starId", "0"}, {"icon", "e"}}},
                                                   {5101, {{"equip_eType", "5"}, {"starId", "0"}, {"icon", "e"}}}});
        // The @ sign separates strength levels, counted from 0, and the bars separate ids from
        // values within one level. Level 1 of 1101 is thus attack 150 and hit 1550, with a sale
        // price of 20.
        LoadTable(XmlType::equipmentStrengTemplate,
                  {{1101, {{"level", "0@1@2"}, {"attribute", "3|120|9|1500@3|150|9|1550@3|0|9|0"},
                           {"sellGold", "10@20@30"}, {"strengGold", "5@6@7"}, {"strengStone", "1@2@3"}}},
                   {4101, {{"level", "0"}, {"attribute", "1|1"}}},
                   {5101, {{"level", "0"}, {"attribute", "1|1"}}}});
    }
};

TEST_F(ItemDataTest, KindByTheFirstDigitOfTheTemplateId) {
    eng::LogCapture log;
    struct Case {
        int32_t rid;
        ItemType type;
        int32_t var;
    };
    // No kind belongs to the first digit 7, so 7101 stays None and is reported in the log.
    for (const Case& c : {Case{6101, ItemType::Runes, 0}, Case{3101, ItemType::Stone, 0}, Case{3201, ItemType::Stone, 0},
                          Case{2001, ItemType::Item, 0}, Case{1101, ItemType::Equip, 0}, Case{4101, ItemType::Equip, 0},
                          Case{5101, ItemType::Equip, 0}, Case{7101, ItemType::None, 0}}) {
        ItemData item(1, c.rid, 1);
        EXPECT_EQ(item.type, c.type) << c.rid;
    }
    EXPECT_TRUE(log.Contains("数据出错，未找到数据 ：7101"));
    // A second digit 1 marks a gem's var.
    LoadTable(XmlType::gemTemplate, {{3101, {{"icon", "g"}}}, {3201, {{"icon", "g"}}}});
    // These rows carry nothing but an icon, so var has to come from the digits of the id: 3101
    // gives 1, 3201 gives 0.
    EXPECT_EQ(ItemData(1, 3101, 1).var, 1);
    EXPECT_EQ(ItemData(1, 3201, 1).var, 0);
    log.Clear();
    // With template id 0 there is nothing to look up, yet the count passed in is kept.
    ItemData none(5, 0, 2);
    EXPECT_TRUE(log.Contains("数据出错，rid = 0"));
    EXPECT_EQ(none.num, 2);
    EXPECT_EQ(none.type, ItemType::None);
    // The digit 3 leads to the gem table, which has no row 3999. The amount stays at 1 and does
    // not become the 999 of a loaded gem.
    ItemData missing(5, 3999, 1);
    EXPECT_TRUE(log.Contains("gemTemplate id not found! 3999 "));
    EXPECT_EQ(missing.amount, 1) << "a missing row keeps the defaults";
}

TEST_F(ItemDataTest, TemplateValuesOfEachKind) {
    ItemData rune(1, 6101, 1);
    EXPECT_EQ(rune.runeLv, 3);
    EXPECT_EQ(rune.runeType, 2);
    EXPECT_EQ(rune.amount, 1);
    EXPECT_EQ(rune.price, 0);
    EXPECT_EQ(rune.attributeRunesExList, (AttrDic{{AttributeType::hp, 77}, {AttributeType::hit, 250}}));
    // Hit is stored in hundredths of a percent and shown divided by 100, so 250 reads 2.5%, while
    // hp is shown as it is.
    EXPECT_EQ(rune.runeAttr, "HP [00ff00]77[-]Hit [00ff00]2.5%[-]");
    EXPECT_EQ(rune.quality, QualityType::Purple);

    ItemData gem(1, 3101, 1);
    // The gem row has no amount column; 999 comes from the kind.
    EXPECT_EQ(gem.amount, 999);
    EXPECT_EQ(gem.price, 40);
    EXPECT_EQ(gem.stoneLv, 2);
    EXPECT_EQ(gem.stoneAttr, "Attack  [00ff00]55[-]\n");
    gem.Refresh();
    EXPECT_EQ(gem.stoneAttr, "Attack  [00ff00]55[-]\n") << "a reload does not repeat the lines";

    ItemData item(1, 2001, 4);
    EXPECT_TRUE(item.isCheck);
    // Taken from the row's useLimt and not from the 4 units held.
    EXPECT_EQ(item.useNum, 3);
    EXPECT_EQ(item.smallType, 7);
    EXPECT_EQ(item.price, 12);
    EXPECT_EQ(item.output, "shop");
    EXPECT_EQ(item.effectType, 14);
    EXPECT_EQ(item.effectArg, "0,2002,2");
    EXPECT_TRUE(item.compose);
    // The row's text id is not among the texts set up here, so it appears as L and the id, inside
    // the colour of quality 3.
    EXPECT_EQ(item.name, "[40FFFF]L-2001[-]");
    EXPECT_EQ(item.about, "L-2101");
    EXPECT_EQ(item.icon, "i2001");
}

TEST_F(ItemDataTest, NewEquipmentIsAtStrengthLevelZero) {
    ItemData e(1, 1101, 1);
    EXPECT_FALSE(e.isCheck);
    EXPECT_TRUE(e.compose);
    EXPECT_EQ(e.equipPart, EquipPart::Head);
    // Three elements numbered from 0 make 2 the highest level.
    EXPECT_EQ(e.strengthMaxLv, 2);
    EXPECT_EQ(e.strengthLv(), 0);
    EXPECT_EQ(e.price, 10);
    EXPECT_EQ(e.strengthPrice, 5);
    EXPECT_EQ(e.strengthStone, 1);
    EXPECT_EQ(e.attributeBaseList, (std::vector<AttributeType>{AttributeType::attack, AttributeType::hit}));
    // Runs parallel to the attribute list: the value at an index belongs to the attribute at the
    // same index.
    EXPECT_EQ(e.attributeBaseValueList, (std::vector<float>{120, 1500}));
    e.SetStrengthLv(1);
    // Setting the level picks element 1 of each per-level list, so values and price change
    // together.
    EXPECT_EQ(e.attributeBaseValueList, (std::vector<float>{150, 1550}));
    EXPECT_EQ(e.price, 20);
    e.SetStrengthLv(9); // past the lists: their last elements
    EXPECT_EQ(e.price, 30);
    EXPECT_EQ(e.strengthStone, 3);
}

TEST_F(ItemDataTest, TipLines) {
    ItemData e(1, 1101, 1);
    // Hit 1500 reads 15%. Line breaks stand between the lines and not after the last, unlike in
    // the gem text.
    EXPECT_EQ(e.BaseAttrText(), "[FFFF00]Attack[-] 120\n[FFFF00]Hit[-] 15%");
    e.SetStrengthLv(2);
    EXPECT_EQ(e.BaseAttrText(), "") << "zero values are left out";
    e.attributeAddList = {AttributeType::hit};
    e.attributeAddValueList = {1550};
    EXPECT_EQ(e.WashText(), "[FFFF00]Hit[-] 15.5%");
    // Runes the bag holds, zero values included.
    auto p = NewPlayer();
    auto rune = std::make_shared<ItemData>(77, 6101, 1);
    // Set after the constructor filled in hp and hit, so it comes last in the text: the lines
    // follow insertion order, not attribute ids.
    rune->attributeRunesExList.Set(AttributeType::attack, 0);
    p->AddBackItem(rune);
    // The equipment holds only the ids of its runes. The 0 and the 78, which the bag lacks, add no
    // line; 77 supplies all three.
    e.attributeRuneList = {0, 77, 78};
    EXPECT_EQ(e.RuneText(), "[FFFF00]HP[-] 77\n[FFFF00]Hit[-] 2.5%\n[FFFF00]Attack[-] 0");
    EXPECT_EQ(e.StarUpText(), "") << "starId 0: no line";
}

} // namespace
} // namespace Devozaz::test
