// The daily liveness window: the points of the finished liveness quests, the boxes they reach and
// the bar, a claim (13210) and its reply (23201) that marks its box and queues the reward, the
// claims that send nothing, the three tabs, the day tick, and a liveness claim and a quest claim
// in flight at once, each answered by its own reply.
#include "engine/res/Templates.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/campaign/GameUIEveryEvent.h"
#include "src/campaign/GameUIQuestion.h"
#include "tests/campaign/QuestFixture.h"
#include "tests/support/LanguageTexts.h"

namespace Devozaz::test {
namespace {

using Q = QuestionFinishType;

// 23201 of a liveness box: its key and a drop block of one resource.
json BoxReply(int32_t key, int resType, int amount) {
    return Frame(GameUIEveryEvent::SM_ACTIVE_GET,
                 json::array({F("int", key), F("byte", 1), F("byte", resType), F("int", amount), F("byte", 0), F("byte", 0)}));
}

class LivenessTest : public QuestTest {
protected:
    void SetUp() override {
        QuestTest::SetUp();
        if (HasFatalFailure()) return;
        std::vector<std::pair<int32_t, Columns>> boxes;
        for (int k = 1; k <= 6; ++k) boxes.push_back({k, {{"alive", std::to_string(20 * k)}, {"dropBag", "2"}}});
        LoadTable(XmlType::everyDayAliveRewardTemplate, boxes);
        LoadTable(XmlType::dropFixedTemplate, {{2, {{"resource", "1|1000"}}}});
        SetLanguageTexts({{-40172, "Opens at level {0}"}, {-40773, "Go"}, {-40244, "Done"}, {-40774, " pts"}});
        // Liveness quests worth 30, 20 and 40 points; the last is not finished; one side quest
        // and one above the player's level.
        Quests({{71, 5, Q::PVPFight, "1", {{"dropBagId", "30"}}},
                {72, 5, Q::PVPFight, "1", {{"dropBagId", "20"}}},
                {73, 5, Q::PVPFight, "2", {{"dropBagId", "40"}}},
                {74, 5, Q::PVPFight, "1", {{"dropBagId", "10"}, {"branch", "1"}}},
                {75, 5, Q::PVPFight, "1", {{"dropBagId", "10"}, {"level", "20"}}},
                {76, 5, Q::PVPFight, "1", {{"dropBagId", "10"}, {"level", "15"}}},
                {4, 1, Q::TeamLv, "5"}});
        Hold(71, 1, 1);
        Hold(72, 1, 1);
        Hold(73, 0, 1);
        Hold(74, 0);
        Hold(75, 0);
        Hold(76, 0);
        player->activeMaxValue = 150;
        GameUIEveryEvent::RegisterTemplate();
        eng::Templates::Instantiate(GameUIEveryEvent::TemplateName);
        driver.Step();
        window = GameUIEveryEvent::instance();
        ASSERT_NE(window, nullptr);
    }
    eng::GameObject* Box(int i) { return window->activeList[static_cast<size_t>(i)].Get(); }
    bool Shown(int box, const char* part) {
        eng::GameObject* o = Box(box)->FindChild(part);
        return o && o->activeSelf();
    }
    std::vector<int32_t> Listed() const {
        std::vector<int32_t> out;
        for (const auto& q : window->doingList) out.push_back(q->id);
        return out;
    }

    GameUIEveryEvent* window = nullptr;
};

TEST_F(LivenessTest, PointsReachTheBoxesAtOrBelowThemAndFillTheBar) {
    window->ButtonOpen();
    EXPECT_EQ(window->currentActionValue, 50);
    EXPECT_EQ(window->activeLabel->text(), "50/150");
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Shown(i, "Item/Focus"), i < 2) << "box " << i;
    EXPECT_NEAR(window->activeSprite->fillAmount(), 2.0f / 6 + (50.0f - 40) / (60 - 40) / 6, 1e-5);
    EXPECT_EQ(Box(0)->FindChild("ActiveValue")->GetComponent<eng::ui::Label>()->text(), "20 pts");
    // Exactly at a threshold the box is reached.
    Hold(74, 1, 1);
    window->RefreshActiveValue();
    EXPECT_EQ(window->currentActionValue, 60);
    EXPECT_TRUE(Shown(2, "Item/Focus"));
}

TEST_F(LivenessTest, TheTabsListOpenSideAndLockedQuests) {
    window->ButtonOpen();
    EXPECT_EQ(Listed(), (std::vector<int32_t>{73, 71, 72})) << "unfinished first, then the finished in list order";
    window->ButtonToggle1(true);
    EXPECT_EQ(Listed(), (std::vector<int32_t>{74}));
    window->ButtonToggle2(true);
    EXPECT_EQ(Listed(), (std::vector<int32_t>{76, 75})) << "locked ones by level";
    driver.Step(2);
    eng::GameObject* cell = nullptr;
    for (const auto& c : window->list)
        if (c && c->activeSelf() && c->FindChild("NameLabel")) cell = c.Get();
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->FindChild("RootClose")->activeSelf());
    EXPECT_FALSE(cell->FindChild("RootOpen")->activeSelf());
    const std::string locked = cell->FindChild("RootClose/Value")->GetComponent<eng::ui::Label>()->text();
    EXPECT_TRUE(locked == "Opens at level 15" || locked == "Opens at level 20") << locked;
}

TEST_F(LivenessTest, AClaimSendsItsBoxAndTheReplyMarksItAndQueuesTheReward) {
    Serve(Game(json::array(), json::object({{"13210", json::array({BoxReply(2, 1, 1000)})}})));
    player->activeGetList = {1};
    window->ButtonOpen();
    window->ButtonGet(Box(2)); // not reached
    window->ButtonGet(Box(0)); // claimed today
    ASSERT_TRUE(SentAll());
    EXPECT_TRUE(Bodies(GameUIEveryEvent::CM_ACTIVE_GET).empty());
    EXPECT_TRUE(Shown(0, "Geted"));
    window->ButtonGet(Box(1));
    ASSERT_TRUE(UntilFrames(GameUIEveryEvent::CM_ACTIVE_GET, 1));
    EXPECT_EQ(Bodies(GameUIEveryEvent::CM_ACTIVE_GET), (std::vector<std::string>{"00000002"}));
    ASSERT_TRUE(StepUntil([&] { return player->activeGetList.size() == 2; }));
    EXPECT_EQ(player->activeGetList, (std::vector<int32_t>{1, 2}));
    EXPECT_TRUE(Shown(1, "Geted"));
    EXPECT_FALSE(Shown(1, "Item/Focus"));
    EXPECT_EQ(MessageJumpPanel::awardList.size(), 1u);

    // The day tick makes every box claimable again and asks for the quests.
    TimeManager::instance()->DoEvent(TimeManager::EVENT_TIMEFLOW_DAY);
    EXPECT_TRUE(player->activeGetList.empty());
    ASSERT_TRUE(UntilFrames(GameUIQuestion::CM_QUEST_LIST, 1));
    EXPECT_EQ(Bodies(GameUIQuestion::CM_QUEST_LIST), (std::vector<std::string>{""}));
}

TEST_F(LivenessTest, ALivenessClaimAndAQuestClaimInFlightEachGetTheirOwnReply) {
    Serve(Game(json::array(), json::object({{"13202", json::array({RewardReply(4, 1, 1000)})},
                                            {"13210", json::array({BoxReply(1, 1, 30)})}})));
    Hold(4, 1);
    window->ButtonOpen();
    QuestControl::AskFinishQuest(4);
    window->ButtonGet(Box(0));
    ASSERT_TRUE(UntilFrames(GameUIEveryEvent::CM_ACTIVE_GET, 1));
    ASSERT_TRUE(UntilFrames(QuestControl::CM_QUEST_SUBMIT, 1));
    Settle();
    EXPECT_EQ(player->activeGetList, (std::vector<int32_t>{1})) << "the box's reply, once";
    ASSERT_EQ(MessageJumpPanel::awardList.size(), 2u);
    EXPECT_TRUE(MessageJumpPanel::awardList[0]->isTaskReward) << "the quest's reply reached the quest";
    EXPECT_FALSE(MessageJumpPanel::awardList[1]->isTaskReward);
}

} // namespace
} // namespace Devozaz::test
