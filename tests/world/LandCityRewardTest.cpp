// The land city's win reply, handed on by the battle result screen or awaited after a sweep: the
// won floor is counted for the analytics service and the quests, a sweep adds its three stars,
// and the reward choices it offers are kept in the player record in the server's order. A reply
// that does not read whole changes nothing.
#include "tests/campaign/PushFixture.h"

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Analytics.h"
#include "src/data/PlayerData.h"
#include "src/data/RewardData.h"
#include "src/world/GameUILandCity.h"

namespace Devozaz::test {
namespace {

class LandCityRewardTest : public PushTest {
protected:
    void SetUp() override {
        PushTest::SetUp();
        player = NewPlayer();
        player->landCityFloor = 4;
        player->landCityStar = 10;
        eng::Analytics::Clear();
        WatchQuests();
    }
    // The reply as the battle result screen hands it on: at the head of the queue.
    void Reply(Body body) {
        std::shared_ptr<ReceiveParse> frame = body.Parse();
        net->ReceiveList()->Push(frame);
        GameUILandCity::Net28402_CallBack({});
        net->ReceiveList()->PopFront(frame);
    }

    std::shared_ptr<PlayerData> player;
};

TEST_F(LandCityRewardTest, TheChoicesAreKeptInTheServersOrder) {
    Body b(GameUILandCity::SM_LAND_CITY_REWARD);
    // A resource (gold 500), nothing, a buff, stars, and a kind this client does not know.
    b.Byte(5).Byte(1).Byte(static_cast<uint8_t>(ResType::Gold)).Int(500).Byte(2).Byte(3).Int(7002).Byte(4).Byte(2).Byte(9);
    Reply(std::move(b));
    EXPECT_EQ(player->landCityState, 1);
    const auto& choices = player->landCityChooseReward;
    ASSERT_EQ(choices.size(), 5u);
    std::vector<int32_t> kinds;
    for (const auto& [kind, value] : choices) kinds.push_back(kind);
    EXPECT_EQ(kinds, (std::vector<int32_t>{1, 2, 3, 4, 9}));
    auto reward = std::any_cast<std::shared_ptr<RewardData>>(choices[0].second);
    ASSERT_NE(reward, nullptr);
    ASSERT_EQ(reward->resultRes.size(), 1u);
    EXPECT_EQ(reward->resultRes[ResType::Gold], 500);
    EXPECT_EQ(std::any_cast<int32_t>(choices[1].second), 0);
    EXPECT_EQ(std::any_cast<int32_t>(choices[2].second), 7002);
    EXPECT_EQ(std::any_cast<int32_t>(choices[3].second), 2);
    EXPECT_FALSE(choices[4].second.has_value());

    const eng::AnalyticsRecord* done = eng::Analytics::Last(eng::AnalyticsRecord::Kind::LevelCompleted);
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->name, "LandCity_4_3");
    EXPECT_NE(eng::Analytics::Last(eng::AnalyticsRecord::Kind::LevelBegin, "LandCity_4_3"), nullptr);
    EXPECT_EQ(Quests(), (std::vector<int32_t>{static_cast<int32_t>(QuestionFinishType::LAND_CITY_COUNT)}));
    EXPECT_EQ(player->landCityStar, 10) << "the result screen adds a fought floor's stars itself";
}

TEST_F(LandCityRewardTest, ASweepAddsTheThreeStarsOnce) {
    GameUILandCity::addLandCityStar = true;
    Reply(std::move(Body(GameUILandCity::SM_LAND_CITY_REWARD).Byte(0)));
    EXPECT_EQ(player->landCityStar, 13);
    EXPECT_FALSE(GameUILandCity::addLandCityStar);
    EXPECT_EQ(Quests(), (std::vector<int32_t>{static_cast<int32_t>(QuestionFinishType::LAND_CITY_COUNT),
                                              static_cast<int32_t>(QuestionFinishType::LAND_CITY_TARGET)}));
    EXPECT_EQ(QuestArgs().back(), (std::vector<int32_t>{4, 3}));
    Reply(std::move(Body(GameUILandCity::SM_LAND_CITY_REWARD).Byte(0)));
    EXPECT_EQ(player->landCityStar, 13);
}

TEST_F(LandCityRewardTest, AReplyCutShortChangesNothing) {
    struct Case {
        const char* name;
        std::function<void(Body&)> body;
    };
    const Case cases[] = {
        {"more choices than the body holds", [](Body& b) { b.Byte(3).Byte(2); }},
        {"a resource without its amount", [](Body& b) { b.Byte(1).Byte(1).Byte(1); }},
        {"a buff cut short", [](Body& b) { b.Byte(1).Byte(3).Raw({0, 1}); }},
        {"an empty body", [](Body&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player->landCityState = 0;
        player->landCityChooseReward = {{2, std::any(int32_t{0})}};
        GameUILandCity::addLandCityStar = true;
        ClearQuests();
        Body b(GameUILandCity::SM_LAND_CITY_REWARD);
        c.body(b);
        Reply(std::move(b));
        EXPECT_EQ(player->landCityState, 0);
        EXPECT_EQ(player->landCityChooseReward.size(), 1u);
        EXPECT_EQ(player->landCityStar, 10);
        EXPECT_TRUE(GameUILandCity::addLandCityStar);
        EXPECT_TRUE(Quests().empty());
        EXPECT_TRUE(Logged("land city reward choices refused"));
    }
}

} // namespace
} // namespace Devozaz::test
