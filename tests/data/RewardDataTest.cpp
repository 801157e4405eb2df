// Rewards: drop blocks as bytes on the wire, fixed drops from the table, applying a bundle to
// the player and showing it in item cells.
#include "tests/data/DataFixture.h"

#include "src/data/HeroData.h"
#include "src/data/PlayerData.h"
#include "src/data/RewardData.h"
#include "src/main/hud/GameUIMain.h"

#include "engine/backend/TestDriver.h"
#include "tests/support/MainScreen.h"

namespace Devozaz::test {
namespace {

// Most tests feed a hand-written block of bytes to a bundle and look at what it then holds. The
// table rows are chosen for the stacking and fragment rules: 2001 stacks up to 99, 2002 does not
// stack, and 2901 and 2902 are hero fragments.
class RewardDataTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        LoadTable(XmlType::itemTemplate, {{2001, {{"amount", "99"}, {"quality", "2"}, {"icon", "i2001"}}},
                                          {2002, {{"amount", "1"}, {"icon", "i2002"}}},
                                          {2901, {{"amount", "999"}, {"item_iEffect", "9"}, {"effectArg", "0"}, {"icon", "f"}}},
                                          {2902, {{"amount", "999"}, {"item_iEffect", "9"}, {"effectArg", "1001,2"}, {"icon", "f"}}}});
        // Both lists are flat pairs of id and amount. The item list ends in an id without an
        // amount, and resource type 1 appears twice, so both the odd tail and the summing are
        // covered.
        LoadTable(XmlType::dropFixedTemplate, {{1, {{"item", "2001|5|2002|1|2001"}, {"resource", "1|100|2|20|1|50"}}},
                                               {2, {{"resource", "3|6"}}}});
    }

    // Bytes of a drop block followed by a marker int, read at the start of the body.
    static std::shared_ptr<ReceiveParse> Frame(std::initializer_list<uint8_t> block) {
        Body b;
        // The marker lets a test check that reading stopped exactly at the end of the block.
        b.Raw(block).Int(0x7A7A7A7A);
        return b.Parse();
    }
};

// Each case: a drop block as bytes, then what the bundle holds.
TEST_F(RewardDataTest, DropBlocksAsByteTables) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        std::vector<std::pair<ResType, int32_t>> res;
        std::vector<std::tuple<int32_t, int32_t, int32_t>> items; // id, rid, num
        std::vector<int32_t> heroes;
        std::vector<std::tuple<int32_t, int32_t, int32_t>> pieces;
    };
    // A block has three parts, each led by a one-byte count; numbers are big-endian. A resource is
    // a type byte and a 4-byte amount; an item is a 4-byte id, a 4-byte rid and a 2-byte number,
    // so 0x07, 0xD1 is 2001. A hero is a 4-byte id and a kind byte. Kind 1 adds the 10 bytes of an
    // item, making 15; kinds 0 and 2 are whole heroes of 5 bytes.
    const std::vector<Case> cases = {
        {"empty", {0, 0, 0}, {}, {}, {}, {}},
        {"resources summed by type",
         {2, 1, 0, 0, 0, 100, 1, 0, 0, 0, 50, 0, 0},
         {{ResType::Gold, 150}},
         {},
         {},
         {}},
        {"types in arrival order",
         {2, 4, 0, 0, 0, 7, 1, 0xFF, 0xFF, 0xFF, 0xFE, 0, 0},
         {{ResType::Energy, 7}, {ResType::Gold, -2}},
         {},
         {},
         {}},
        {"items",
         {0, 2, 0, 0, 0, 11, 0, 0, 0x07, 0xD1, 0, 5, 0, 0, 0, 0, 0, 0, 0x07, 0xD2, 0, 1, 0},
         {},
         {{11, 2001, 5}, {0, 2002, 1}},
         {},
         {}},
        {"a whole hero takes 5 bytes",
         {0, 0, 1, 0, 0, 0x03, 0xE9, 0},
         {},
         {},
         {1001},
         {}},
        {"a fragment takes 15 bytes",
         {0, 0, 1, 0, 0, 0x03, 0xE9, 1, 0, 0, 0, 12, 0, 0, 0x0B, 0x55, 0, 30},
         {},
         {},
         {},
         {{12, 2901, 30}}},
        {"heroes and fragments mixed",
         {0, 0, 2, 0, 0, 0x03, 0xEA, 2, 0, 0, 0x03, 0xE9, 1, 0, 0, 0, 13, 0, 0, 0x0B, 0x56, 0, 4},
         {},
         {},
         {1002},
         {{13, 2902, 4}}},
    };
    for (const Case& c : cases) {
        Body b;
        for (uint8_t x : c.bytes)
            b.Raw({x});
        b.Int(0x7A7A7A7A);
        auto rp = b.Parse();
        RewardData r;
        r.AnalysisAddDrop(*rp);
        EXPECT_EQ(rp->getInt(), 0x7A7A7A7A) << c.name << ": the block ends where it should";
        // Copied into a vector so that the order is compared as well: entries must keep the order
        // in which their types arrived.
        std::vector<std::pair<ResType, int32_t>> res(r.resultRes.begin(), r.resultRes.end());
        EXPECT_EQ(res, c.res) << c.name;
        std::vector<std::tuple<int32_t, int32_t, int32_t>> items, pieces;
        for (const auto& i : r.resultItem)
            items.emplace_back(i->id, i->rid, i->num);
        for (const auto& i : r.resultPieceHero)
            pieces.emplace_back(i->id, i->rid, i->num);
        EXPECT_EQ(items, c.items) << c.name;
        EXPECT_EQ(r.resultHero, c.heroes) << c.name;
        EXPECT_EQ(pieces, c.pieces) << c.name;
    }
}

TEST_F(RewardDataTest, FragmentOfTheOwnMainHeroNamesItsTemplate) {
    // Two fragments of hero 1, items 2901 and 2902. The first has "0" as effectArg in its row and
    // gets its own template id written in; the second already names 1001 and must stay as it is.
    auto rp = Frame({0, 0, 2, 0, 0, 0, 1, 1, 0, 0, 0, 1, 0, 0, 0x0B, 0x55, 0, 1, 0, 0, 0, 1, 1, 0, 0, 0, 2, 0, 0, 0x0B, 0x56, 0, 1});
    RewardData r;
    r.AnalysisAddDrop(*rp);
    ASSERT_EQ(r.resultPieceHero.size(), 2u);
    EXPECT_EQ(r.resultPieceHero[0]->effectArg, "2901");
    EXPECT_EQ(r.resultPieceHero[1]->effectArg, "1001,2");
}

TEST_F(RewardDataTest, TruncatedOrOversizedBlocksAreRefusedAndChangeNothing) {
    // Each block promises more than it holds. 255 heroes, for example, need at least 1275 bytes
    // even if all are whole heroes.
    const std::vector<std::pair<const char*, std::vector<uint8_t>>> bad = {
        {"resource count past the body", {3, 1, 0, 0, 0, 5}},
        {"item count past the body", {0, 1, 0, 0, 0, 1, 0, 0}},
        {"255 heroes in 6 bytes", {0, 0, 255, 0, 0, 0, 1, 0}},
        {"a fragment cut short", {0, 0, 1, 0, 0, 0, 1, 1, 0, 0, 0, 1, 0}},
    };
    for (const auto& [name, bytes] : bad) {
        Body b;
        for (uint8_t x : bytes)
            b.Raw({x});
        auto rp = b.Parse();
        RewardData r;
        // Gold is planted first to catch a half-applied block: the first case contains a complete
        // entry of 5 gold before it runs out, and adding that would give 6.
        r.resultRes.Set(ResType::Gold, 1);
        EXPECT_THROW(r.AnalysisAddDrop(*rp), FrameReadError) << name;
        EXPECT_EQ(r.Count(), 1) << name << ": the bundle is as it was";
        EXPECT_EQ(r.resultRes.Find(ResType::Gold) ? *r.resultRes.Find(ResType::Gold) : 0, 1) << name;
    }
    // A block the server left out of the end of a message reads as empty.
    Body none;
    RewardData r;
    r.AnalysisAddDrop(*none.Parse());
    EXPECT_EQ(r.Count(), 0);
}

TEST_F(RewardDataTest, NewDropReplacesAndAddDropKeeps) {
    RewardData r;
    r.AnalysisAddDrop(*Frame({1, 1, 0, 0, 0, 10, 0, 0}));
    r.AnalysisAddDrop(*Frame({1, 2, 0, 0, 0, 3, 0, 0}));
    EXPECT_EQ(r.Count(), 2);
    r.AnalysisNewDrop(*Frame({1, 2, 0, 0, 0, 4, 0, 0}));
    EXPECT_EQ(r.Count(), 1);
    // The value is 4, not 3 + 4: the old Money went with the rest of the bundle before the new
    // block was read in.
    EXPECT_EQ(*r.resultRes.Find(ResType::Money), 4);
}

TEST_F(RewardDataTest, FixedDropRowItemsThenResources) {
    RewardData r;
    r.AnalysisDrop(1);
    ASSERT_EQ(r.resultItem.size(), 2u) << "the unpaired last element is ignored";
    EXPECT_EQ(r.resultItem[0]->rid, 2001);
    EXPECT_EQ(r.resultItem[0]->num, 5);
    EXPECT_EQ(r.resultItem[0]->id, 0);
    EXPECT_EQ(r.resultItem[1]->rid, 2002);
    EXPECT_EQ(*r.resultRes.Find(ResType::Gold), 150);
    EXPECT_EQ(*r.resultRes.Find(ResType::Money), 20);
    // Count takes items and resource types together, 2 + 2, while itemCount leaves the resources
    // out. Gold counts once, though it was listed twice (100 + 50).
    EXPECT_EQ(r.Count(), 4);
    EXPECT_EQ(r.itemCount(), 2);
    r.AnalysisDrop(99); // no row: nothing
    EXPECT_EQ(r.Count(), 4);
}

TEST_F(RewardDataTest, SaveBagAppliesEverythingInOrder) {
    WatchQuests();
    auto p = NewPlayer();
    eng::TestDriver driver;
    GameUIMain* screen = ::testsupport::MakeMainScreen(driver);
    ASSERT_NE(screen, nullptr);
    // Turned on by hand, so finding it off later shows that SaveBag led to a recomputation.
    screen->bagRed->SetActive(true);
    // Hero 1001 must already be in the list, as SaveBag marks a listed hero as owned and does not
    // create one. Hero 4000 is left out on purpose.
    p->heroList.Set(1001, std::make_shared<HeroData>(1001, 1, 3, 0, 0));
    RewardData r;
    r.AnalysisAddDrop(*Frame({1, 1, 0, 0, 0, 100,                                // gold 100
                              1, 0, 0, 0, 11, 0, 0, 0x07, 0xD1, 0, 5,              // item 11: 2001 x5
                              3, 0, 0, 0x03, 0xE9, 0,                              // hero 1001
                              0, 0, 0x0F, 0xA0, 0,                                 // hero 4000
                              0, 0, 0x03, 0xE9, 1, 0, 0, 0, 12, 0, 0, 0x0B, 0x55, 0, 2})); // fragment 12: 2901 x2
    int saved = 0;
    struct Counter {
        int* n;
        void Saved(const eng::Objs&) { ++*n; }
    } counter{&saved};
    // The handler holds a plain pointer to counter, so counter has to live for as long as SaveBag
    // may be called on this bundle.
    r.Event_SaveBag += eng::Handler(&counter, &Counter::Saved);
    r.SaveBag(false);
    EXPECT_EQ(p->GetRes(ResType::Gold), 100);
    // The items reach the bag through the item manager, which asks for their details (none is
    // pending for plain items: the hero dots are rechecked instead); the bag's red dot follows.
    ASSERT_NE(p->GetItemByRid(2001), nullptr);
    EXPECT_EQ(p->GetItemByRid(2001)->id, 11);
    EXPECT_EQ(p->GetItemByRid(2001)->num, 5);
    // A fragment is stored in the bag as an ordinary item under its fragment template, not with
    // the heroes.
    ASSERT_NE(p->GetItemByRid(2901), nullptr);
    EXPECT_EQ(p->GetItemByRid(2901)->num, 2);
    EXPECT_FALSE(screen->bagRed->activeSelf()) << "the bag's dot was recomputed: nothing to combine";
    EXPECT_TRUE(p->GetHero(1001)->have);
    using Q = QuestionFinishType;
    // The order is part of the check: item notices come first, the hero notices follow, and the
    // fragment's item notice is last. Each hero notice appears once, although the bundle has two
    // heroes.
    std::vector<int32_t> want = {int32_t(Q::GetItemMore), int32_t(Q::STONE_LEVEL), int32_t(Q::HeroNum),
                                 int32_t(Q::GetHero),     int32_t(Q::GetHeroMore), int32_t(Q::GetItemMore)};
    EXPECT_EQ(Quests(), want) << "hero 4000 is not in the list: skipped, still reported";
    EXPECT_EQ(saved, 1);
    // Applying it again grants it again.
    r.SaveBag(false);
    // SaveBag leaves the bundle filled, so a caller that must grant a reward once has to call it
    // once.
    EXPECT_EQ(p->GetRes(ResType::Gold), 200);
}

TEST_F(RewardDataTest, EmptyBundleStillAsksForItemDetails) {
    WatchQuests();
    std::shared_ptr<PlayerData> p = NewPlayer();
    // An owned hero marked ready from before, which nothing in the tables makes him.
    auto hero = std::make_shared<HeroData>(1001, 1, 1, 0, 0);
    hero->have = true;
    hero->UpRed = true;
    p->heroList.Set(1001, hero);
    RewardData r;
    r.SaveBag(true);
    EXPECT_FALSE(hero->UpRed) << "the empty details queue rechecks the hero dots";
    EXPECT_TRUE(p->backItemList.empty()) << "nothing was added";
    EXPECT_TRUE(Quests().empty());
}

TEST_F(RewardDataTest, WithoutAnItemManagerItemsStackOrJoinTheBag) {
    auto p = NewPlayer();
    RewardData first;
    first.AnalysisAddDrop(*Frame({0, 2, 0, 0, 0, 31, 0, 0, 0x07, 0xD1, 0, 5, 0, 0, 0, 32, 0, 0, 0x07, 0xD2, 0, 1, 0}));
    first.SaveBag(false);
    EXPECT_EQ(p->itemList, (std::vector<int32_t>{31, 32}));
    // 2001 stacks (amount 99); 2002 does not (amount 1).
    RewardData second;
    // Item 33 has the template of item 31, so its 2 join the 5 there and id 33 does not appear in
    // the list. Item 34 gets its own entry beside 32, since 2002 has an amount of 1.
    second.AnalysisAddDrop(*Frame({0, 2, 0, 0, 0, 33, 0, 0, 0x07, 0xD1, 0, 2, 0, 0, 0, 34, 0, 0, 0x07, 0xD2, 0, 1, 0}));
    second.SaveBag(false);
    EXPECT_EQ(p->GetItemByFid(31)->num, 7);
    EXPECT_EQ(p->itemList, (std::vector<int32_t>{31, 32, 34}));
}

// Has just the members that the SetRewardItem template calls on a cell, and writes down the last
// thing it was told to show, so the tests need no real cell.
struct FakeCell {
    eng::Ref<eng::GameObject> object = eng::GameObject::Create("cell");
    std::string shown;
    eng::GameObject* gameObject() { return object.Get(); }
    void InitFromItemData(const std::shared_ptr<ItemData>& d) { shown = "item " + std::to_string(d->rid); }
    void InitFromRes(ResType type, int32_t value) {
        shown = "res " + std::to_string(static_cast<int32_t>(type)) + "x" + std::to_string(value);
    }
    void InitFromHeroTempID(int32_t id) { shown = "hero " + std::to_string(id); }
    void Clear() { shown = "empty"; }
};

TEST_F(RewardDataTest, ShowingInCells) {
    eng::TestDriver driver;
    RewardData r;
    r.AnalysisAddDrop(*Frame({1, 1, 0, 0, 0, 9, 1, 0, 0, 0, 1, 0, 0, 0x07, 0xD1, 0, 1, 1, 0, 0, 0x03, 0xE9, 0}));
    // The vector gets its full size before the pointers are taken; growing it afterwards could
    // move the cells and leave the pointers dangling.
    std::vector<FakeCell> cells(5);
    std::vector<FakeCell*> ptrs;
    for (auto& c : cells)
        ptrs.push_back(&c);
    r.SetRewardItem<FakeCell>(false, ptrs);
    // Cells are filled with items, then resources, then heroes, although resources come first in
    // the block.
    EXPECT_EQ(cells[0].shown, "item 2001");
    EXPECT_EQ(cells[1].shown, "res 1x9");
    EXPECT_EQ(cells[2].shown, "hero 1001");
    EXPECT_EQ(cells[3].shown, "empty");
    EXPECT_TRUE(cells[4].object->activeSelf()) << "left visible as an empty frame";
    // The flag decides what happens to cells without an entry: false clears them but leaves them
    // visible, true hides their objects.
    r.SetRewardItem<FakeCell>(true, ptrs);
    EXPECT_FALSE(cells[3].object->activeSelf());
    EXPECT_FALSE(cells[4].object->activeSelf());
    r.HideRes = true;
    // With resources hidden the hero moves up into the second cell. The span ends after two cells,
    // so nothing may be written past it.
    r.SetRewardItem<FakeCell>(true, std::span<FakeCell* const>(ptrs.data(), 2));
    EXPECT_EQ(cells[1].shown, "hero 1001") << "resources hidden; two cells for three entries";
}

} // namespace
} // namespace Devozaz::test
