// The homeland's two pushes as the connection delivers them: 29050 replaces the point list with
// every field of a point (the running operation's end and the output cycle's start included), and
// 29058 sets wood and stone as the player's resources, raising the resources-changed event.
#include "tests/campaign/PushFixture.h"

#include <cstdint>
#include <vector>

#include "src/app/DevozazTools.h"
#include "src/app/UIManager.h"
#include "src/data/FeatureDataManagers.h"
#include "src/data/UserDataManager.h"

namespace Devozaz::test {
namespace {

// The members stand in the order they are written to the wire, and the tests fill them by
// position, so reordering them would silently change what each literal means.
struct Point {
    int32_t pointId, buildId, lv, makeCd;
    uint8_t status;
    int32_t gainCd;
};

Body Points(const std::vector<Point>& points) {
    Body b(BuildDataManager::SM_BUILD_DATA_INIT);
    b.Byte(static_cast<uint8_t>(points.size()));
    for (const Point& p : points) b.Int(p.pointId).Int(p.buildId).Int(p.lv).Int(p.makeCd).Byte(p.status).Int(p.gainCd);
    // Three more integers close the push after the points, so they are written even when the list
    // is empty.
    b.Int(40).Int(50).Int(2);
    return b;
}

class HomelandDataTest : public PushTest {
protected:
    void SetUp() override {
        PushTest::SetUp();
        player = NewPlayer();
    }
    BuildDataManager& build = *UserDataManager::Instance().mBuildDataManager;
    // Held by the fixture so that the player lives at least as long as the test that reads its
    // resources.
    std::shared_ptr<PlayerData> player;
};

TEST_F(HomelandDataTest, ThePointListKeepsEveryFieldAndIsReplacedWhole) {
    // Point 2 has a different value in almost every field, so two fields read in the wrong order
    // show up. Its status 4 is the one checked as statusLvUp.
    Deliver(BuildDataManager::SM_BUILD_DATA_INIT,
            Points({{1, 1, 3, 0, 0, 1000}, {2, 5, 1, 1700000300, 4, 1699990000}, {3, 5, 2, 0, 3, 7}, {4, 0, 1, 0, 0, 0}}));
    ASSERT_EQ(build.mBuildPointList.size(), 4u);
    const BuildPoint& p = build.mBuildPointList[1];
    EXPECT_EQ(p.makeCd, 1700000300);
    EXPECT_EQ(p.gainCd, 1699990000);
    EXPECT_EQ(p.status, BuildPointEnum::statusLvUp);
    // Points 2 and 3 both carry building 5. Point 4 carries building 0, which is counted like any
    // other id.
    EXPECT_EQ(build.GetBuildCount(5), 2);
    EXPECT_EQ(build.GetBuildCount(0), 1) << "the empty points";
    EXPECT_EQ(build.GetBuildCount(9), 0);
    ASSERT_TRUE(build.FindPoint(3).has_value());
    EXPECT_EQ(build.FindPoint(3)->lv, 2);
    EXPECT_FALSE(build.FindPoint(8).has_value());

    // Only point 3 is sent again, so a merge would leave four points and still find point 1.
    Deliver(BuildDataManager::SM_BUILD_DATA_INIT, Points({{3, 5, 2, 0, 0, 7}}));
    ASSERT_EQ(build.mBuildPointList.size(), 1u) << "a second list replaces the first";
    EXPECT_FALSE(build.FindPoint(1).has_value());

    Deliver(BuildDataManager::SM_BUILD_DATA_INIT, Points({}));
    EXPECT_TRUE(build.mBuildPointList.empty());
    EXPECT_EQ(build.GetBuildCount(0), 0);
}

TEST_F(HomelandDataTest, WoodAndStoneRaiseTheResourceEventAndStoreNoNegative) {
    Body resources(BuildDataManager::SM_BUILD_RESOURCE);
    // Wood comes first, then stone. The -3 becomes 0 among the player's resources, while the 120
    // passes unchanged.
    resources.Int(-3).Int(120);
    Deliver(BuildDataManager::SM_BUILD_RESOURCE, std::move(resources));
    EXPECT_EQ(DevozazTools::GetRes(ResType::Wood), 0);
    EXPECT_EQ(DevozazTools::GetRes(ResType::Stone), 120);
    EXPECT_EQ(build.wood, -3) << "the holder keeps what the server said";
    // One push raises the event twice, in step with the two resources it sets.
    EXPECT_EQ(CountEvent(static_cast<int32_t>(UIManager::MessageInfo::UpdateRes)), 2u);
}

} // namespace
} // namespace Devozaz::test
