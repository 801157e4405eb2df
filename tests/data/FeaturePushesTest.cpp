// The suit pushes (29020 the whole list, 29021 changed suits) and the homeland pushes (29050 the
// building spots and resources, 29058 wood and stone) as the connection delivers them, what the
// player record then reads of them, and pushes that do not read.
#include "tests/campaign/PushFixture.h"

#include "src/app/DevozazTools.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/data/FeatureDataManagers.h"

namespace Devozaz::test {
namespace {

using A = AttributeType;

struct Suit {
    int32_t id = 0, star = 0;
    uint8_t worn = 0, combined = 0;
};

Body Suits(int16_t id, const std::vector<Suit>& suits) {
    Body b(id);
    b.Byte(static_cast<uint8_t>(suits.size()));
    for (const Suit& s : suits) b.Int(s.id).Int(s.star).Byte(s.worn).Byte(s.combined);
    return b;
}

struct Point {
    int32_t pointId = 0, buildId = 0, lv = 1;
    uint8_t status = 0;
};

Body Points(const std::vector<Point>& points, int32_t wood, int32_t stone) {
    Body b(BuildDataManager::SM_BUILD_DATA_INIT);
    b.Byte(static_cast<uint8_t>(points.size()));
    for (const Point& p : points) b.Int(p.pointId).Int(p.buildId).Int(p.lv).Int(1700000000).Byte(p.status).Int(1700000100);
    b.Int(wood).Int(stone).Int(3);
    return b;
}

std::vector<uint8_t> BodyBytes(Body b) {
    std::shared_ptr<ReceiveParse> rp = b.Parse();
    return {rp->receiveSave.begin() + ReceiveParse::HeaderSize, rp->receiveSave.begin() + rp->length};
}
Body FromBytes(int16_t id, const std::vector<uint8_t>& bytes) {
    Body b(id);
    for (uint8_t v : bytes) b.Raw({v});
    return b;
}

class FeaturePushesTest : public PushTest {
protected:
    void SetUp() override {
        PushTest::SetUp();
        player = NewPlayer();
    }
    // The suits as (id, star, worn), in list order.
    std::vector<std::tuple<int32_t, int32_t, bool>> SuitList() const {
        std::vector<std::tuple<int32_t, int32_t, bool>> out;
        for (const auto& s : suits.mSuitDataList) out.emplace_back(s->id, s->starLv, s->isDress);
        return out;
    }
    std::vector<std::pair<int32_t, int32_t>> PointList() const {
        std::vector<std::pair<int32_t, int32_t>> out;
        for (const BuildPoint& p : build.mBuildPointList) out.emplace_back(p.pointId, p.buildId);
        return out;
    }

    SuitDataManager& suits = *UserDataManager::Instance().mSuitDataManager;
    BuildDataManager& build = *UserDataManager::Instance().mBuildDataManager;
    std::shared_ptr<PlayerData> player;
};

// The list push replaces the list; the change push changes a known suit in place and appends a
// new one; only a worn byte of exactly 1 wears a suit, and the first worn suit is the current one.
TEST_F(FeaturePushesTest, SuitPushesReplaceAndChangeTheList) {
    using L = std::vector<std::tuple<int32_t, int32_t, bool>>;
    Deliver(SuitDataManager::SM_SUIT_INIT, Suits(SuitDataManager::SM_SUIT_INIT, {{3, 0, 0, 1}, {4, 1, 2, 1}}));
    EXPECT_EQ(SuitList(), (L{{3, 0, false}, {4, 1, false}})) << "worn byte 2 is not worn";
    EXPECT_EQ(suits.GetCurrentSuit(), nullptr);

    Deliver(SuitDataManager::SM_SUIT_CHANGE, Suits(SuitDataManager::SM_SUIT_CHANGE, {{5, 0, 1, 1}, {4, 2, 1, 1}}));
    EXPECT_EQ(SuitList(), (L{{3, 0, false}, {4, 2, true}, {5, 0, true}}));
    ASSERT_NE(suits.GetCurrentSuit(), nullptr);
    EXPECT_EQ(suits.GetCurrentSuit()->id, 4) << "the earlier of two worn suits";

    Deliver(SuitDataManager::SM_SUIT_CHANGE, Suits(SuitDataManager::SM_SUIT_CHANGE, {}));
    EXPECT_EQ(SuitList().size(), 3u) << "an empty change changes nothing";
    Deliver(SuitDataManager::SM_SUIT_INIT, Suits(SuitDataManager::SM_SUIT_INIT, {{4, 1, 0, 1}}));
    EXPECT_EQ(SuitList(), (L{{4, 1, false}})) << "the list push starts from an empty list";
    Deliver(SuitDataManager::SM_SUIT_INIT, Suits(SuitDataManager::SM_SUIT_INIT, {}));
    EXPECT_TRUE(SuitList().empty());
}

// The combined byte: exactly 1 is combined.
TEST_F(FeaturePushesTest, OnlyACombinedByteOfOneCombinesASuit) {
    Deliver(SuitDataManager::SM_SUIT_INIT, Suits(SuitDataManager::SM_SUIT_INIT, {{3, 0, 0, 1}, {4, 0, 0, 2}, {5, 0, 1, 0}}));
    std::vector<bool> combined;
    for (const auto& s : suits.mSuitDataList) combined.push_back(s->isCombine);
    EXPECT_EQ(combined, (std::vector<bool>{true, false, false}));
}

// A suit's costs from its three cost entries (10 chips to combine, 2 and then 4 stones to raise
// it from stars 0 and 1; star 2 is the highest), and when the bag makes it ready.
TEST_F(FeaturePushesTest, ASuitIsReadyWhenTheBagHoldsItsNextCost) {
    constexpr int32_t Chip = 200006, Stone = 200005;
    LoadTable(XmlType::suitTemplate, {{3, {{"cost", "10,200006@2,200005@4,200005"}}}});
    LoadTable(XmlType::itemTemplate, {{Chip, {{"amount", "999"}}}, {Stone, {{"amount", "999"}}}});
    SuitData suit;
    suit.id = 3;
    const auto cost = [](const std::shared_ptr<ItemData>& item) {
        return item ? std::pair{item->rid, item->num} : std::pair{0, 0};
    };
    EXPECT_EQ(cost(suit.GetCombineCost()), (std::pair{Chip, 10}));
    EXPECT_EQ(cost(suit.GetStarUpCost(0)), (std::pair{Stone, 2}));
    EXPECT_EQ(cost(suit.GetStarUpCost(1)), (std::pair{Stone, 4}));
    EXPECT_EQ(suit.GetStarUpCost(2), nullptr) << "the highest star";
    suit.starLv = 2;
    EXPECT_EQ(suit.GetStarUpCost(-1), nullptr) << "-1 is the suit's own star";
    suit.starLv = 1;
    EXPECT_EQ(cost(suit.GetStarUpCost(-1)), (std::pair{Stone, 4}));

    struct Case {
        const char* what;
        bool combined;
        int32_t star;
        int32_t chips, stones;
        bool combine, starUp;
    };
    const Case cases[] = {
        {"chips equal to the combine count", false, 0, 10, 0, true, false},
        {"one chip fewer", false, 0, 9, 99, false, false},
        {"combined, chips left over", true, 0, 50, 1, false, false},
        {"combined, the stones of star 0", true, 0, 0, 2, false, true},
        {"combined, star 1 asks four", true, 1, 0, 3, false, false},
        {"at the highest star", true, 2, 99, 99, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player = NewPlayer();
        if (c.chips) player->AddBackItem(std::make_shared<ItemData>(1, Chip, c.chips));
        if (c.stones) player->AddBackItem(std::make_shared<ItemData>(2, Stone, c.stones));
        suit.isCombine = c.combined;
        suit.starLv = c.star;
        EXPECT_EQ(suit.IsCanCombine(), c.combine);
        EXPECT_EQ(suit.IsCanStarUp(), c.starUp);
        // The holder is ready when a suit of its list is.
        suits.mSuitDataList = {std::make_shared<SuitData>(SuitData{4, 2, false, true}), std::make_shared<SuitData>(suit)};
        EXPECT_EQ(suits.IsSuitCanCombineOrStarUp(), c.combine || c.starUp);
    }
    suits.mSuitDataList.clear();
    EXPECT_FALSE(suits.IsSuitCanCombineOrStarUp());
    EXPECT_EQ(suits.GetCurrentSuit(), nullptr);
}

// The spot push replaces the spots, reads a count byte of 255 whole and keeps the resources; a
// hero bound to a spot then finds its building, and the resource push sets wood and stone.
TEST_F(FeaturePushesTest, HomelandPushesFillTheSpotsAHeroIsBoundTo) {
    LoadTable(XmlType::BuildingExpTemplate, {{801, {{"hp", "10@20"}, {"attack", "1@2"}}}});
    HeroData hero(1001, 1, 1, 0, 0);
    hero.build1 = 11;
    AttrDic sum;
    EXPECT_THROW(ValueToolAttr::GetHomeEquipAttr(hero, sum), TableDataError) << "no spot before the push";

    Deliver(BuildDataManager::SM_BUILD_DATA_INIT, Points({{11, 801, 2, 3}, {12, 0, 1, 0}}, 500, 70));
    EXPECT_EQ(PointList(), (std::vector<std::pair<int32_t, int32_t>>{{11, 801}, {12, 0}}));
    EXPECT_EQ(build.mBuildPointList[0].lv, 2);
    EXPECT_EQ(build.mBuildPointList[0].status, BuildPointEnum::statusFinish);
    EXPECT_EQ(std::vector<int32_t>({build.wood, build.buildStore, build.buildMakeNum}), (std::vector<int32_t>{500, 70, 3}));
    EXPECT_EQ(DevozazTools::GetRes(ResType::Wood), 0) << "the spot push sets no resource";
    ASSERT_NO_THROW(ValueToolAttr::GetHomeEquipAttr(hero, sum));
    EXPECT_EQ(sum, (AttrDic{{A::hp, 20}, {A::attack, 2}})) << "the building at its level";

    std::vector<Point> many;
    for (int32_t k = 1; k <= 255; ++k) many.push_back({k, 0, 1, 0});
    Deliver(BuildDataManager::SM_BUILD_DATA_INIT, Points(many, 1, 2));
    EXPECT_EQ(build.mBuildPointList.size(), 255u);
    EXPECT_EQ(build.mBuildPointList.back().pointId, 255);

    Debuger::EnableLog = true; // the resource push writes its values to the game's logger
    Body resources(BuildDataManager::SM_BUILD_RESOURCE);
    resources.Int(900).Int(-5);
    Deliver(BuildDataManager::SM_BUILD_RESOURCE, std::move(resources));
    EXPECT_EQ(DevozazTools::GetRes(ResType::Wood), 900);
    EXPECT_EQ(DevozazTools::GetRes(ResType::Stone), 0) << "a negative amount is stored as 0";
    EXPECT_EQ(build.wood, 900);
    EXPECT_TRUE(Logged("wood = 900 stone = -5"));
}

// A push that is cut short or announces more entries than its body holds leaves the holder as
// it was.
TEST_F(FeaturePushesTest, PushesThatDoNotReadChangeNothing) {
    Deliver(SuitDataManager::SM_SUIT_INIT, Suits(SuitDataManager::SM_SUIT_INIT, {{3, 1, 1, 1}}));
    Deliver(BuildDataManager::SM_BUILD_DATA_INIT, Points({{11, 801, 2, 3}}, 500, 70));
    const std::vector<uint8_t> suitBody = BodyBytes(Suits(0, {{4, 2, 1, 1}, {5, 0, 0, 1}}));
    const std::vector<uint8_t> pointBody = BodyBytes(Points({{21, 802, 1, 0}, {22, 803, 1, 0}}, 1, 2));
    std::vector<uint8_t> suitsOver = suitBody, pointsOver = pointBody;
    suitsOver[0] = 9;
    pointsOver[0] = 9;
    struct Case {
        const char* name;
        int16_t id;
        std::vector<uint8_t> body;
        const char* logged;
    };
    const Case cases[] = {
        {"a suit list cut short", SuitDataManager::SM_SUIT_INIT, {suitBody.begin(), suitBody.end() - 1},
         "message 29020: count 2"},
        {"a suit change announcing more suits", SuitDataManager::SM_SUIT_CHANGE, suitsOver, "message 29021: count 9"},
        {"a spot list without its last resource", BuildDataManager::SM_BUILD_DATA_INIT,
         {pointBody.begin(), pointBody.end() - 4}, "message 29050: the message runs past the body"},
        {"a spot list announcing more spots", BuildDataManager::SM_BUILD_DATA_INIT, pointsOver, "message 29050: count 9"},
        {"a resource push without its stone", BuildDataManager::SM_BUILD_RESOURCE, {0, 0, 1, 0},
         "message 29058: the message runs past the body"},
    };
    for (const Case& c : cases) {
        engineLog.Clear();
        Deliver(c.id, FromBytes(c.id, c.body));
        EXPECT_EQ(SuitList(), (std::vector<std::tuple<int32_t, int32_t, bool>>{{3, 1, true}})) << c.name;
        EXPECT_EQ(PointList(), (std::vector<std::pair<int32_t, int32_t>>{{11, 801}})) << c.name;
        EXPECT_EQ(build.wood, 500) << c.name;
        EXPECT_EQ(DevozazTools::GetRes(ResType::Wood), 0) << c.name;
        EXPECT_TRUE(Logged(c.logged)) << c.name;
    }
}

} // namespace
} // namespace Devozaz::test
