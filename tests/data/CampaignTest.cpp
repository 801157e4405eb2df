// Campaign progress in the player record: finding stages, raising a won stage with its star,
// opening the next stage behind the story gates, and the expedition reset.
#include "src/data/PlayerData.h"
#include "tests/data/DataFixture.h"

namespace Devozaz::test {
namespace {

// Main takes list positions: Main(0, 0) is stage 101, Main(0, 1) the chest, Main(0, 2) stage 102
// and Main(1, 0) stage 201. HeroPass(0) is the hero entry for 201 and HeroPass(1) is 902.
class CampaignTest : public DataTest {
protected:
    // The tables are loaded before the chapters are constructed, as nothing here fills passList by
    // hand.
    void SetUp() override {
        DataTest::SetUp();
        // Chapter 1: stage 101, a chest, stage 102. Chapter 2: stage 201 (gate 120), 202.
        LoadTable(XmlType::passPointTemplate, {{1, {{"type", "1@3@2"}, {"passID", "101@0@102"}}},
                                               {2, {{"type", "1@4@1"}, {"passID", "201@0@202"}}}});
        // Stage 201 also stands in main chapter 2, which lets the tests tell which list a lookup
        // takes.
        LoadTable(XmlType::heroPassPointTemplate, {{1, {{"type", "1@1"}, {"passID", "201@902"}}}});
        LoadTable(XmlType::duplicateTemplate, {{101, {{"question", "0"}}}, {102, {{"question", "0"}}},
                                               {201, {{"question", "120"}}}, {202, {{"question", "0"}}},
                                               {902, {{"question", "0"}}}});
        player = NewPlayer();
        player->chapterList = {std::make_shared<ChapterData>(1, false), std::make_shared<ChapterData>(2, false)};
        player->heroChapterList = {std::make_shared<ChapterData>(1, true)};
    }

    PassData& Main(size_t chapter, size_t entry) { return *player->chapterList[chapter]->passList[entry]; }
    PassData& HeroPass(size_t entry) { return *player->heroChapterList[0]->passList[entry]; }

    // Difficulty 0 already counts as won; a stage never won has -1.
    void Clear(PassData& p, int32_t difficulty = 0) {
        p.isOpen = true;
        p.difficulty = difficulty;
    }

    // State 2 stands for a quest already handed in, and quests are keyed by id.
    void MainQuest(int32_t id, int32_t state = 0, bool small = false) {
        auto q = std::make_shared<QuestionData>();
        q->id = id;
        q->type = QuestionType::Main;
        q->state = state;
        q->isSmall = small;
        player->questionList.Set(id, q);
    }

    std::shared_ptr<PlayerData> player;
};

TEST_F(CampaignTest, StagesAreFoundInTheMainChaptersFirst) {
    // Comparing addresses proves that the stage itself is returned and not an equal copy.
    EXPECT_EQ(player->GetPassData(201).get(), &Main(1, 0));
    EXPECT_EQ(player->GetPassData(902).get(), &HeroPass(1));
    EXPECT_EQ(player->GetPassData(555), nullptr);
}

TEST_F(CampaignTest, EachRaiseAddsOneStar) {
    WatchQuests();
    struct Step {
        int32_t diff;
        int32_t difficulty;
        int32_t stars;
    };
    // Stage 101 starts at -1. Raising to 0 and then 1 gives a star each, a lower or equal value
    // changes nothing, and the jump from 1 to 3 still gives just one star.
    for (const Step& s : {Step{0, 0, 1}, Step{1, 1, 2}, Step{0, 1, 2}, Step{1, 1, 2}, Step{3, 3, 3}}) {
        player->SetPassDifficulty(101, s.diff);
        EXPECT_EQ(Main(0, 0).difficulty, s.difficulty) << s.diff;
        EXPECT_EQ(player->GetRes(ResType::Star), s.stars) << s.diff;
    }
    // Three of the five steps raised the stage, so the quest event fired three times.
    EXPECT_EQ(CountQuest(QuestionFinishType::STAR_MAX_NUM), 3u);
    // 201 is in both lists: only the main stage moves.
    player->SetPassDifficulty(201, 0);
    EXPECT_EQ(Main(1, 0).difficulty, 0);
    EXPECT_EQ(HeroPass(0).difficulty, -1);
    player->SetPassDifficulty(902, 2);
    EXPECT_EQ(HeroPass(1).difficulty, 2);
    player->SetPassDifficulty(555, 2); // nowhere: nothing
    // Three stars from 101, one from 201 and one from 902, although 902 went straight from -1 to
    // 2.
    EXPECT_EQ(player->GetRes(ResType::Star), 5);
}

TEST_F(CampaignTest, TheNextStageOpensAfterACleanPrefix) {
    player->chapterList[0]->isOpen = true;
    player->RefreshChapterList();
    EXPECT_TRUE(Main(0, 0).isOpen) << "the first stage";
    EXPECT_FALSE(Main(0, 1).isOpen);
    // Repeated refreshes must not creep forward: 101 is open but still at -1.
    player->RefreshChapterList();
    player->RefreshChapterList();
    EXPECT_FALSE(Main(0, 2).isOpen) << "an open stage not yet cleared holds the walk";
    Clear(Main(0, 0));
    player->RefreshChapterList();
    EXPECT_FALSE(Main(0, 1).isOpen) << "a chest entry is never opened here";
    // The walk passes over the closed chest, so a chest does not block the stage behind it.
    EXPECT_TRUE(Main(0, 2).isOpen);
    Clear(Main(0, 2));
    // Chapter 2 not yet open: nothing more opens.
    player->RefreshChapterList();
    EXPECT_FALSE(Main(1, 0).isOpen);
}

TEST_F(CampaignTest, StoryGatesForMainAndHeroStages) {
    player->chapterList[0]->isOpen = true;
    player->chapterList[1]->isOpen = true;
    // With all of chapter 1 won and chapter 2 open, the story gate is all that can still hold
    // stage 201.
    Clear(Main(0, 0));
    Clear(Main(0, 2));
    struct Case {
        const char* name;
        int32_t quest; // 0: no current main quest
        bool mainOpens, heroOpens;
    };
    // The quest id must be greater than the gate: 121 > 120 opens both stages, 120 > 120 opens
    // neither. Without a current quest the two kinds differ: the main stage stays shut and the
    // hero stage opens.
    for (const Case& c : {Case{"quest 121 is past gate 120", 121, true, true},
                          Case{"quest 120 is not", 120, false, false},
                          Case{"no current main quest", 0, false, true}}) {
        // An earlier case may have opened these stages, so both start closed again.
        Main(1, 0).isOpen = false;
        HeroPass(0).isOpen = false;
        player->questionList.clear();
        if (c.quest)
            MainQuest(c.quest);
        MainQuest(50, 2);          // handed in: not current
        // Its id 999 would pass gate 120, so counting it by mistake would open the main stage in
        // the case without a quest.
        MainQuest(999, 0, true);   // a small step: not current
        player->RefreshChapterList();
        EXPECT_EQ(Main(1, 0).isOpen, c.mainOpens) << c.name;
        EXPECT_EQ(HeroPass(0).isOpen, c.heroOpens) << c.name;
    }
}

TEST_F(CampaignTest, CurrentMainQuestSkipsHandedInAndSmallOnes) {
    MainQuest(10, 2);
    MainQuest(11, 0, true);
    auto daily = std::make_shared<QuestionData>();
    daily->id = 12;
    daily->type = QuestionType::EveryDay;
    player->questionList.Set(12, daily);
    // Each of the three quests fails one condition: 10 is handed in, 11 is small and 12 is not a
    // main quest.
    EXPECT_EQ(player->GetMainQuestion(), nullptr);
    MainQuest(13);
    MainQuest(14);
    // Both 13 and 14 qualify; the first one is returned.
    EXPECT_EQ(player->GetMainQuestion()->id, 13);
}

TEST_F(CampaignTest, ExpeditionResetRestoresEveryHero) {
    auto far = std::make_shared<FarData>();
    far->passID = 1;
    far->state = 2;
    far->defaultID = 5;
    far->fighterData = std::make_shared<FarFighterData>();
    player->farFightList = {far};
    auto owned = std::make_shared<HeroData>(1, 1, 1, 0, 0);
    auto notOwned = std::make_shared<HeroData>(2, 1, 1, 0, 0);
    owned->have = true;
    owned->hpPercent = 0.5f;
    // This hero is never marked as owned, yet the reset must bring its hpPercent from 0 to 1 and
    // its power from 30 to 0.
    notOwned->hpPercent = 0;
    notOwned->power = 30;
    player->heroList.Set(1, owned);
    player->heroList.Set(2, notOwned);
    player->ResetFarFight();
    EXPECT_EQ(far->state, 0);
    EXPECT_EQ(far->defaultID, 0);
    EXPECT_EQ(far->fighterData, nullptr);
    EXPECT_EQ(owned->hpPercent, 1.0f);
    EXPECT_EQ(notOwned->hpPercent, 1.0f);
    EXPECT_EQ(notOwned->power, 0.0f);
}

} // namespace
} // namespace Devozaz::test
