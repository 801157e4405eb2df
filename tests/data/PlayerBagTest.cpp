// The player record's bag, hero and pet queries and bag edits.
#include "tests/data/DataFixture.h"

#include "src/data/DataTools.h"
#include "src/data/PlayerData.h"

namespace Devozaz::test {
namespace {

// Fills a fresh player record with items, heroes and pets and checks its queries and edits. The
// bag consists of two collections that have to agree: backItemList maps an id to its record, and
// itemList holds the ids in display order. Add writes to both, and edits that use up a stack must
// clear it from both. Use of an item runs through maxUseCount and UseItem, which also report to
// the quest events the fixture records. Hero queries combine ownership, site, health and the
// assistant map.
class PlayerBagTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        // Effect 4 marks a chest and 5 a key, matched by quality. In the effectArg of 2014 the
        // first number is followed by pairs of material and count: 2 of 2101 and 3 of 2102 per
        // exchange.
        LoadTable(XmlType::itemTemplate, {{2004, {{"item_iEffect", "4"}, {"quality", "3"}, {"icon", "c"}}},
                                          {2005, {{"item_iEffect", "5"}, {"quality", "3"}, {"icon", "k"}}},
                                          {2006, {{"item_iEffect", "5"}, {"quality", "4"}, {"icon", "k"}}},
                                          {2014, {{"item_iEffect", "14"}, {"effectArg", "1,2101,2,2102,3"}, {"icon", "x"}}},
                                          {2101, {{"amount", "999"}, {"icon", "a"}}},
                                          {2102, {{"amount", "999"}, {"icon", "b"}}},
                                          {2200, {{"icon", "t"}}},
                                          {2220, {{"icon", "t"}}},
                                          {222019, {{"icon", "lucky"}}}});
        LoadTable(XmlType::gemTemplate, {{3101, {{"icon", "g"}}}});
        LoadTable(XmlType::runeTemplate, {{6101, {{"icon", "r"}}}});
        // The 0 at level 3 marks the last level.
        LoadTable(XmlType::smeltLevelTemplate, {{1, {{"exp", "100"}}}, {2, {{"exp", "200"}}}, {3, {{"exp", "0"}}}});
        player = NewPlayer();
    }

    // Returns the very record the player holds, so a test sees later changes of its count.
    std::shared_ptr<ItemData> Add(int32_t id, int32_t rid, int32_t num) {
        auto item = std::make_shared<ItemData>(id, rid, num);
        player->AddBackItem(item);
        player->AddBag(id);
        return item;
    }

    std::shared_ptr<PlayerData> player;
};

TEST_F(PlayerBagTest, LookupsFollowBagOrder) {
    Add(1, 2200, 5);
    Add(2, 2220, 1);
    Add(3, 2200, 7);
    // Items 1 and 3 share the template; the single lookup returns the one that comes first in the
    // bag.
    EXPECT_EQ(player->GetItemByRid(2200)->id, 1);
    EXPECT_EQ(player->GetItemListRid(2200).size(), 2u);
    EXPECT_EQ(player->GetItemListRid(2200)[1]->id, 3);
    EXPECT_EQ(player->GetItemByFid(2)->rid, 2220);
    EXPECT_EQ(player->GetItemByFid(9), nullptr);
    EXPECT_EQ(player->GetItemByRid(4242), nullptr);
    auto free = Add(4, 6101, 1);
    auto set = Add(5, 6101, 1);
    // A rune with an owner counts as set. The two lists split the runes by this field.
    set->ownerEquipmentId = 44;
    EXPECT_EQ(player->getRuneList(false), std::vector<std::shared_ptr<ItemData>>{free});
    EXPECT_EQ(player->getRuneList(true), std::vector<std::shared_ptr<ItemData>>{set});
}

TEST_F(PlayerBagTest, ChestsAndKeysOfTheSameQuality) {
    // Has to run before the first UseItem, or its quest event would not be recorded.
    WatchQuests();
    auto chest = Add(1, 2004, 5);
    auto keyA = Add(2, 2005, 10);
    Add(3, 2006, 50); // another quality
    auto keyB = Add(4, 2005, 3);
    // The later key stack decides how many can be opened; the earlier one pays.
    EXPECT_EQ(player->isChest(*chest), 3);
    EXPECT_EQ(player->maxUseCount(*chest), 3);
    // Pays from the first key stack, 10 - 5 = 5, although the count of 3 came from the other one.
    player->UseItem(*chest, 5);
    EXPECT_EQ(keyA->num, 5);
    EXPECT_EQ(keyB->num, 3);
    player->UseItem(*chest, 5);
    EXPECT_EQ(player->GetItemByFid(2), nullptr) << "a key stack at 0 leaves both collections";
    EXPECT_EQ(std::count(player->itemList.begin(), player->itemList.end(), 2), 0);
    // Asked from the key's side. The chest stack still counts 5 after two uses, so UseItem took
    // only keys.
    EXPECT_EQ(player->isChest(*keyB), 3) << "a key counts its chests: min(5 chests, 3 keys)";
    ASSERT_EQ(QuestArgs().size(), 2u);
    // The chest's own row says effect 4; the quest receives the effect of the key.
    EXPECT_EQ(QuestArgs()[0].at(0), 5) << "a chest reports effect 5";
    EXPECT_EQ(Quests()[0], static_cast<int32_t>(QuestionFinishType::ItemEffectUse));
}

TEST_F(PlayerBagTest, ExchangeItemsUseTheirMaterials) {
    WatchQuests();
    auto exchange = Add(1, 2014, 6);
    auto a = Add(2, 2101, 9);
    auto b = Add(3, 2102, 13);
    // min(6, 9 / 2, 13 / 3)
    EXPECT_EQ(player->maxUseCount(*exchange), 4);
    // Four exchanges cost 4 x 2 and 4 x 3, which leaves 9 - 8 = 1 and 13 - 12 = 1.
    player->UseItem(*exchange, 4);
    EXPECT_EQ(a->num, 1);
    EXPECT_EQ(b->num, 1);
    ASSERT_FALSE(QuestArgs().empty());
    EXPECT_EQ(QuestArgs().back().at(0), 14);
    // Record and bag position are separate, so both calls are needed to take the material away
    // completely.
    player->RemoveBackItem(3);
    player->RemoveBag(3);
    EXPECT_EQ(player->maxUseCount(*exchange), 0) << "a material the bag lacks";
    auto plain = Add(9, 2200, 7);
    // An item without an effect is limited by its stack alone.
    EXPECT_EQ(player->maxUseCount(*plain), 7);
}

TEST_F(PlayerBagTest, CleanBagAndCleanBagStarStone) {
    Add(1, 2200, 1);
    Add(2, 3101, 1);
    Add(3, 222019, 1);
    Add(4, 2220, 1);
    player->CleanBag();
    EXPECT_TRUE(player->itemList.empty());
    // Emptying the bag order leaves the records in place, which the next step relies on.
    EXPECT_EQ(player->backItemList.size(), 4u);
    // An order unlike that of the ids, to show that the ids kept do not change places. 222019 goes
    // with the gem although its first digit makes it a plain item; 2200 and 2220 stay.
    player->itemList = {4, 2, 1, 3};
    player->CleanBagStarStone();
    EXPECT_EQ(player->itemList, (std::vector<int32_t>{4, 1}));
    std::vector<int32_t> kept;
    for (const auto& [id, item] : player->backItemList)
        kept.push_back(id);
    EXPECT_EQ(kept, (std::vector<int32_t>{1, 4}));
}

TEST_F(PlayerBagTest, DeletingItemCounts) {
    auto a = Add(1, 2200, 3);
    DataTools::DeleteItemNumByID(1, 2);
    EXPECT_EQ(a->num, 1);
    // The last unit goes, 1 - 1 = 0, and with it the entry in each collection.
    DataTools::DeleteItemNumByTempID(2200, 1);
    EXPECT_TRUE(player->backItemList.empty());
    EXPECT_TRUE(player->itemList.empty());
    DataTools::DeleteItemNumByTempID(2200, 1); // no such item: nothing
}

TEST_F(PlayerBagTest, SmeltingLevelAndExperience) {
    // Setting the level also loads its cap, so it has to come before any experience is set.
    player->SetComposeLv(1);
    EXPECT_EQ(player->composeMaxExp, 100);
    // Reaching the cap exactly is enough to rise: 100 - 100 leaves 0 at level 2.
    player->SetComposeExp(100);
    EXPECT_EQ(player->composeLv(), 2);
    EXPECT_EQ(player->composeExp(), 0);
    // 250 - 200 would carry 50 into level 3, but that is the last level and keeps none.
    player->SetComposeExp(250);
    EXPECT_EQ(player->composeLv(), 3);
    EXPECT_EQ(player->composeExp(), 0) << "at the last level any experience becomes 0";
    player->SetComposeLv(1);
    player->SetComposeExp(99);
    EXPECT_EQ(player->composeExp(), 99);
}

TEST_F(PlayerBagTest, OwnedHeroesAndPets) {
    auto hero = [&](int32_t id, QualityType q, uint8_t star, int32_t level, int32_t site, bool have) {
        auto h = std::make_shared<HeroData>(id, level, star, 0, 0);
        h->quality = q;
        h->site = site;
        h->have = have;
        player->heroList.Set(id, h);
        return h;
    };
    hero(1, QualityType::Blue, 3, 10, 1, true);
    hero(2, QualityType::Red, 1, 1, 2, true);
    hero(3, QualityType::Blue, 5, 10, 0, true);
    hero(4, QualityType::Red, 6, 60, 1, false);
    hero(5, QualityType::Blue, 3, 20, 1, true)->hpPercent = 0;
    hero(6, QualityType::Purple, 1, 1, 1, true);
    player->heroList.Find(6)->get()->assistantHeroOne = 0;
    // The key makes hero 6 the assistant. Hero 1, the value stored here, still appears in the next
    // list, which leaves assistants out.
    player->allAssistHero.Set(6, *player->heroList.Find(1));

    // Counts heroes 1, 2, 3, 5 and 6. Hero 4 has the highest level but is not owned.
    EXPECT_EQ(player->GetHeroListHaveCount(false), 5);
    EXPECT_EQ(player->GetHeroListHaveCount(true), 4);
    // Six zeros, every state, no assistants: all owned non-assistants, sorted.
    EXPECT_EQ(player->GetHaveHeroList(std::vector<int32_t>(6, 0), 0, false), (std::vector<int32_t>{2, 3, 5, 1}));
    // The list's heroes first; site 0 passes every state; state 1 keeps site 1.
    EXPECT_EQ(player->GetHaveHeroList({1, 0, 77, 2}, 1, true), (std::vector<int32_t>{1, 6, 3, 5}));
    EXPECT_EQ(player->GetHero(77), nullptr);

    player->petList.Set(10, std::make_shared<PetData>(10, 1, 1, QualityType::White));
    player->petList.Set(11, std::make_shared<PetData>(11, 1, 1, QualityType::White));
    player->GetPet(11)->have = true;
    EXPECT_EQ(player->GetHavePet(), std::vector<int32_t>{11});

    auto f = std::make_shared<FriendData>();
    f->id = 900;
    player->friendList.push_back(f);
    EXPECT_TRUE(player->IsMyFriend(900));
    EXPECT_FALSE(player->IsMyFriend(901));
    EXPECT_EQ(player->GetFriend(900), f);
}

TEST_F(PlayerBagTest, ResetHeroHealthAndLineUpSlots) {
    auto a = std::make_shared<HeroData>(1, 1, 1, 0, 0);
    a->hpPercent = 0.25f;
    a->power = 40;
    player->heroList.Set(1, a);
    player->ResetHeroListHP();
    EXPECT_EQ(a->hpPercent, 1.0f);
    EXPECT_EQ(a->power, 0.0f);
    std::vector<std::shared_ptr<HeroData>> unit(6);
    unit[2] = a;
    // A move clears the hero's old slot before it counts as done, so one hero never stands in two
    // places.
    player->ChangeSite(unit, a, 4);
    EXPECT_EQ(unit[2], nullptr);
    EXPECT_EQ(unit[4], a);
    // A site of -1 only takes the hero out: slot 4 is cleared and no other is filled.
    player->ChangeSite(unit, a, -1);
    EXPECT_EQ(unit[4], nullptr);
}

} // namespace
} // namespace Devozaz::test
