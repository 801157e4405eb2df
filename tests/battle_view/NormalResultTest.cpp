// The normal result view: what a won or lost simulated battle books on the server's answer, what
// its layouts show over time, and its controls: fight again, the next stage, home, and the
// auto-fight chain.
#include "tests/battle_view/ResultFixture.h"

#include "src/app/DevozazTools.h"
#include "src/battle_view/result/GameUIBattleResult_Normal.h"
#include "src/battle_view/result/ResultParts.h"
#include "src/campaign/GameUIChoosePass.h"
#include "src/campaign/GameUIPassInfo.h"
#include "src/data/ChapterData.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/data/QuestionData.h"
#include "src/heroes/GameUIHero.h"
#include "src/heroes/PetPanel.h"
#include "src/items/StarStone.h"
#include "src/main/cells/One_Item.h"
#include "src/main/stamina/GameUIPhysical.h"
#include "src/net/NetData.h"

#include "engine/res/Templates.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

#include <algorithm>

namespace Devozaz::test {
namespace {

// Drives the normal result view through the whole path of a finished battle: the stage is set on
// the battle data, a server answer is prepared, End finishes the battle and Receive delivers the
// answer, after which the view books the result and lays itself out. Tests then read the player's
// data, the window's nodes by path, and the recorded quests, tips and sent frames. Time moves only
// when a test advances the driver. Much of the state touched is static, such as the auto-fight
// flag and the next game state, so tests set it before relying on it.
class NormalResultTest : public ResultTest {
protected:
    void SetUp() override {
        ResultTest::SetUp();
        view = window->normalResult.Get();
        ASSERT_NE(view, nullptr);
    }
    // Two chapters: 1001, 1002 | 0 (a marker), 1003.
    void Chapters() {
        auto first = std::make_shared<ChapterData>(1, false);
        auto second = std::make_shared<ChapterData>(2, false);
        // The lists are emptied first so that the chapters hold exactly the ids below, whatever
        // their constructor put there.
        first->passList.clear();
        second->passList.clear();
        for (auto [chapter, ids] : {std::pair{first, std::vector<int32_t>{1001, 1002}},
                                    std::pair{second, std::vector<int32_t>{0, 1003}}})
            for (int32_t id : ids) {
                auto p = std::make_shared<PassData>();
                p->id = id;
                p->chapterID = chapter->id;
                // The stamina figures in the tests rest on this cost: a win books 1 - 6, and
                // fighting again is refused at 5 and allowed at 6.
                p->physical = 6;
                p->maxCount = 99;
                chapter->passList.push_back(p);
            }
        player->chapterList = {first, second};
    }
    // Stage and difficulty are set before End because the booking reads them from the battle data.
    // The answer is prepared before End as well, and nothing is booked until Receive.
    void Won(int32_t stage, int32_t difficulty) {
        battle->levelID = stage;
        battle->difficulty = difficulty;
        Reply(12003, 30001);
        End(BattleType::Normal, true);
        Receive();
    }
    // A missing label yields a text that no expectation uses, so a wrong path fails the comparison
    // instead of dereferencing null.
    std::string Text(std::string_view path) const {
        eng::ui::Label* l = result::LabelAt(window->gameObject(), path);
        return l ? l->text() : "(none)";
    }
    std::shared_ptr<ItemData> Item(int32_t id) { return std::make_shared<ItemData>(id, 200001, 1); }

    GameUIBattleResult_Normal* view = nullptr;
};

TEST_F(NormalResultTest, AWonStageBooksItsAttemptStaminaDifficultyAndQuests) {
    Chapters();
    WatchQuests();
    player->SetRes(ResType::Physical, 20, false);
    // This is a copy of the stage, not the player's own object, so the win has to raise the
    // attempt count in both places. It is static and is reset at the end of the test.
    GameUIPassInfo::data = *player->GetPassData(1003);
    battle->rewardData->resultRes.Set(ResType::Gold, 250);
    Won(1003, 1);
    EXPECT_EQ(DevozazTools::GetRes(ResType::Gold), 250) << "the reward is stored";
    EXPECT_EQ(player->GetPassData(1003)->curCount, 1);
    EXPECT_EQ(GameUIPassInfo::data->curCount, 1);
    // 20 + 1 - 6 = 15.
    EXPECT_EQ(DevozazTools::GetRes(ResType::Physical), 15) << "1 - 6: one point went with the fight reply";
    EXPECT_EQ(player->GetPassData(1003)->difficulty, 1);
    std::vector<int32_t> q = Quests();
    ASSERT_GE(q.size(), 3u);
    // Only the last three notices are compared, in order, since others may come before them.
    EXPECT_EQ(std::vector<int32_t>(q.end() - 3, q.end()),
              (std::vector<int32_t>{static_cast<int32_t>(QuestionFinishType::Pass),
                                    static_cast<int32_t>(QuestionFinishType::HeroQualityNumLv),
                                    static_cast<int32_t>(QuestionFinishType::FightHero)}));
    // The stage notice is third from the end, and its arguments are the stage and the difficulty
    // just won.
    EXPECT_EQ(QuestArgs()[q.size() - 3], (std::vector<int32_t>{1003, 1}));
    // The acknowledgement is taken once: a second one books nothing.
    SendPackage again(12003);
    // The second answer carries the same message id as the first. If the view were still
    // listening, the gold would become 500 and the attempt count 2.
    Reply(12003, 30001);
    again.Send(NetData::SM_RIGHT, {}, false);
    Receive();
    EXPECT_EQ(DevozazTools::GetRes(ResType::Gold), 250);
    EXPECT_EQ(player->GetPassData(1003)->curCount, 1);
    GameUIPassInfo::data.reset();
}

TEST_F(NormalResultTest, ATowerWinClimbsOneLineUpToTheLast) {
    const Table* rows = XmlManager::GetTable(XmlType::trialTowerTemplate);
    ASSERT_NE(rows, nullptr);
    // The top line is taken from the row count, so the test follows the table when lines are
    // added.
    const auto last = static_cast<int32_t>(rows->size());
    // Each row is current line, highest line, and the two values wanted after the win. {1, 5}
    // repeats a lower line, which moves the current line to 2 but leaves the highest at 5. On the
    // last line both stay where they are.
    for (auto [cur, max, wantCur, wantMax] : std::vector<std::array<int32_t, 4>>{
             {0, 0, 1, 1}, {1, 5, 2, 5}, {last - 1, last - 1, last, last}, {last, last, last, last}}) {
        player->towerCurLine = cur;
        player->towerMaxLine = max;
        Reply(12003, 30001);
        End(BattleType::Tower, true);
        Receive();
        EXPECT_EQ(player->towerCurLine, wantCur) << cur;
        EXPECT_EQ(player->towerMaxLine, wantMax) << cur;
    }
}

TEST_F(NormalResultTest, ALossStopsAutoFightAndShowsTheRecommendedPower) {
    Chapters();
    player->allPower = 777;
    AutoFightMan::isAutoFight = true;
    battle->levelID = 1003;
    battle->difficulty = 2;
    Reply(12003, 30001);
    End(BattleType::Normal, false);
    Receive();
    EXPECT_FALSE(AutoFightMan::isAutoFight);
    EXPECT_TRUE(Shown("Normal/RootFail"));
    EXPECT_FALSE(Shown("Normal/RootWin"));
    EXPECT_EQ(Text("Normal/RootFail/CurFightNum"), "777");
    // The column number is the difficulty plus one, so difficulty 2 reads recommend3.
    EXPECT_EQ(Text("Normal/RootFail/CommendFightNum"),
              std::string(*XmlManager::GetValue(XmlType::duplicateTemplate, 1003, "recommend3")));
    // A lost land city: the floor's value for the difficulty, and the city's state.
    battle->levelID = 1;
    battle->difficulty = 1;
    Reply(18403, 30001);
    End(BattleType::LandCity, false);
    Receive();
    EXPECT_EQ(Text("Normal/RootFail/CommendFightNum"), "3000");
    EXPECT_EQ(player->landCityState, 2);
}

TEST_F(NormalResultTest, ALandCityWinAddsItsStars) {
    WatchQuests();
    player->landCityStar = 4;
    player->landCityFloor = 3;
    battle->difficulty = 2;
    battle->rewardData->resultRes.Set(ResType::Gold, 90);
    Reply(18404, 28402, {0});
    End(BattleType::LandCity, true);
    Receive();
    // Difficulty 2 is worth three stars: 4 + 3 = 7.
    EXPECT_EQ(player->landCityStar, 7);
    EXPECT_EQ(CountQuest(QuestionFinishType::LAND_CITY_TARGET), 1u);
    const std::vector<int32_t> kinds = Quests();
    const auto target = std::find(kinds.begin(), kinds.end(), static_cast<int32_t>(QuestionFinishType::LAND_CITY_TARGET));
    ASSERT_NE(target, kinds.end());
    // Quests and QuestArgs run in parallel, so the position of a kind in the first finds its
    // arguments in the second.
    EXPECT_EQ(QuestArgs()[static_cast<size_t>(target - kinds.begin())], (std::vector<int32_t>{3, 3}));
    EXPECT_EQ(DevozazTools::GetRes(ResType::Gold), 0) << "the battle's own reward is shown, not stored";
    EXPECT_TRUE(Shown("Normal/RootWin"));
}

// One difficulty with the index of the star node it shows and the seconds that pass before the
// reward numbers start to count.
struct StarCase {
    int32_t difficulty;
    int32_t star; // -1: none
    float wait;
};

class StarMarkTest : public NormalResultTest, public ::testing::WithParamInterface<StarCase> {};

TEST_P(StarMarkTest, ShowsTheDifficultysMarkAndCountsAfterItsDelay) {
    const StarCase& c = GetParam();
    battle->rewardData->resultRes.Set(ResType::Gold, 300);
    battle->rewardData->resultRes.Set(ResType::TeamExp, 41);
    Won(1003, c.difficulty);
    // A star of -1 equals no index, so all three nodes must then be hidden.
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(Shown("Normal/RootWin/Star" + std::to_string(i)), i == c.star) << i;
    // The three looks fall at 0.1 before the delay, 0.1 after it and 0.6 after it. For difficulty
    // 0 that is 2.4, 2.6 and 3.1 seconds, so the counting has to last longer than 0.1 and no
    // longer than 0.6 seconds.
    driver.Advance(c.wait - 0.1f);
    EXPECT_EQ(Text("Normal/RootWin/GoldLabel"), "+0") << "not counting before the delay";
    driver.Advance(0.2f);
    EXPECT_NE(Text("Normal/RootWin/GoldLabel"), "+0");
    EXPECT_NE(Text("Normal/RootWin/GoldLabel"), "+300") << "counting, not there yet";
    driver.Advance(0.5f);
    EXPECT_EQ(Text("Normal/RootWin/GoldLabel"), "+300");
    EXPECT_EQ(Text("Normal/RootWin/ExpLabel"), "+41");
}

INSTANTIATE_TEST_SUITE_P(ByDifficulty, StarMarkTest,
                         ::testing::Values(StarCase{0, 0, 2.5f}, StarCase{1, 1, 2.7f}, StarCase{2, 2, 3.0f},
                                           StarCase{3, -1, 3.0f}),
                         [](const ::testing::TestParamInfo<StarCase>& i) {
                             return "Difficulty" + std::to_string(i.param.difficulty);
                         });

TEST_F(NormalResultTest, RewardCellsAreReusedAndTheRestHidden) {
    for (int32_t i = 0; i < 5; ++i)
        battle->rewardData->resultItem.push_back(Item(i + 1));
    Won(1003, 0);
    ASSERT_EQ(view->winList.size(), 5u);
    std::vector<One_Item*> first;
    for (const auto& c : view->winList)
        first.push_back(c.Get());
    // The second win shows three rewards in a window that already has five cells. The same five
    // objects must remain, with the last two inactive, so code walking winList cannot take its
    // size for the number of rewards.
    battle->rewardData->resultItem.resize(3);
    Won(1003, 0);
    ASSERT_EQ(view->winList.size(), 5u) << "no new cells";
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(view->winList[i].Get(), first[i]);
        EXPECT_EQ(view->winList[i]->gameObject()->activeSelf(), i < 3) << i;
    }
    EXPECT_EQ(view->winList[0]->gameObject()->name(), "0");
    EXPECT_EQ(Text("Normal/RootWin/GoldLabel"), "+0") << "a reward without gold leaves the label";
}

TEST_F(NormalResultTest, TheWipeOpensTheMasksAndShowsTheGlow) {
    Won(1003, 0);
    EXPECT_FLOAT_EQ(view->zhezhao1->fillAmount(), 1.0f);
    EXPECT_FALSE(Shown("Normal/RootWin/Guan"));
    driver.Advance(1.5f);
    // The mask's fill runs from 1 down to 0 within the 1.5 seconds, and the glow, hidden at the
    // start, is shown by then. At the end opensz is off and amout stands at 1, although the fill
    // itself is 0.
    EXPECT_FLOAT_EQ(view->zhezhao1->fillAmount(), 0.0f);
    EXPECT_TRUE(Shown("Normal/RootWin/Guan"));
    EXPECT_FALSE(view->opensz);
    EXPECT_FLOAT_EQ(view->amout, 1.0f);
}

TEST_F(NormalResultTest, FightAgainIsRefusedBeforeAnyRequest) {
    Chapters();
    battle->levelID = 1003;
    battle->battleType = BattleType::Normal;
    std::shared_ptr<PassData> pass = player->GetPassData(1003);
    // Attempts are used up while stamina is plentiful, so the first refusal can only come from the
    // count. The next step turns this round: attempts are free and stamina is 5 against a cost of
    // 6.
    pass->curCount = pass->maxCount;
    player->SetRes(ResType::Physical, 100, false);
    // The value is static, so it is set to one that differs from the 1 expected after the stamina
    // refusal.
    GameUIPhysical::lastOpened = -1;
    view->ButtonContinue();
    ASSERT_FALSE(Tips().empty());
    EXPECT_EQ(Tips().back(), DevozazTools::GetLanguage(-10062));
    pass->curCount = 0;
    player->SetRes(ResType::Physical, 5, false);
    view->ButtonContinue();
    EXPECT_EQ(Tips().back(), DevozazTools::GetLanguage(-10011));
    EXPECT_EQ(GameUIPhysical::lastOpened, 1) << "the stamina purchase window opens";
    // This fixture makes no formation window, so an opening is logged as coming before it.
    EXPECT_FALSE(engineLog.Contains("formation window: opened"));
    // Exactly the cost is enough.
    player->SetRes(ResType::Physical, 6, false);
    view->ButtonContinue();
    EXPECT_TRUE(engineLog.Contains("formation window: opened")) << "enough of both: the formation window";
    EXPECT_TRUE(Sent().empty()) << "nothing is sent before the formation's answer";
    // A stage the player's chapters do not hold: nothing happens but a log line.
    battle->levelID = 4242;
    // The tip count is taken first, because the refusals above have already left tips behind.
    const size_t tips = Tips().size();
    view->ButtonContinue();
    view->ButtonNext();
    EXPECT_EQ(Tips().size(), tips);
    EXPECT_EQ(GameData::gameNextState, GameState::Battle);
    EXPECT_TRUE(engineLog.Contains("no stage 4242"));
}

TEST_F(NormalResultTest, TheRepeatSendsTheNewLineUpAndStartsAgainInPlace) {
    Chapters();
    player->SetRes(ResType::Physical, 10, false);
    player->unitPetNormal = 5001;
    battle->levelID = 1003;
    battle->difficulty = 0;
    battle->battleType = BattleType::Normal;
    // The answer is prepared before the callback sends its request, and it stays undelivered until
    // Receive, so the checks in between see the state while the request is still open.
    Reply(12002, 22001, {0, 0, 0});
    std::vector<int32_t> lineUp{0, 10001, 0, 10002, 0, 0};
    view->ButtonContinue_Normal_CallBack(lineUp, {});
    std::vector<sandbox::ReceivedFrame> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 12002);
    // The body is big-endian: 000003eb is stage 1003, then comes one byte 01, then six four-byte
    // slots in line-up order with 2711 for 10001 and 2712 for 10002, empty slots being sent as 0,
    // and last 1389 for pet 5001.
    EXPECT_EQ(Hex(sent[0]), "000003eb"
                            "01"
                            "00000000000027110000000000002712"
                            "0000000000000000"
                            "00001389");
    // The new line-up is stored on sending, before any answer has come.
    EXPECT_EQ(player->unitNormal, lineUp);
    // Holding the old battle data keeps it alive, so the comparison below cannot be fooled by a
    // new object at the same address.
    const std::shared_ptr<BattleData> before = BattleManager::battleData;
    Receive();
    // Starting a fight takes one point, 10 - 1 = 9. The rest of the stage's cost of 6 is booked on
    // a win.
    EXPECT_EQ(DevozazTools::GetRes(ResType::Physical), 9);
    ASSERT_NE(BattleManager::battleData, before);
    EXPECT_TRUE(BattleManager::battleData->again) << "GoFightAgain, in the battle scene";
    EXPECT_EQ(BattleManager::battleData->levelID, 1003);
    EXPECT_EQ(BattleManager::battleData->difficulty, 0);
    EXPECT_FALSE(window->IsShow());
}

TEST_F(NormalResultTest, NextStageWalksIntoTheFollowingChapterAndHomeAfterTheLast) {
    Chapters();
    battle->battleType = BattleType::Normal;
    // Stages follow one another across the chapters in the order 1001, 1002, 0, 1003. The 0 is
    // stepped over, and after 1003 the result is null, which callers have to check.
    EXPECT_EQ(GameUIBattleResult_Normal::NextPass(1002)->id, 1003) << "past the marker of chapter 2";
    EXPECT_EQ(GameUIBattleResult_Normal::NextPass(1001)->id, 1002);
    EXPECT_EQ(GameUIBattleResult_Normal::NextPass(1003), nullptr);
    battle->levelID = 1002;
    RegisterCampaignTemplates();
    // ButtonNext opens the campaign map through its instance, so the map has to exist before the
    // press.
    eng::Templates::Instantiate(GameUIChoosePass::TemplateName);
    view->ButtonNext();
    ASSERT_TRUE(GameUIChoosePass::IsShow()) << "the campaign map opened at the next stage";
    // 1002 is in chapter 1 and the stage after it in chapter 2, so the map must aim at the chapter
    // of the next stage, not at that of the one just fought.
    EXPECT_EQ(GameUIChoosePass::instance()->targetChapterID, 2);
    EXPECT_EQ(GameData::gameNextState, GameState::Battle);
    // The last stage: home, auto-fight stopped.
    AutoFightMan::isAutoFight = true;
    // 1003 has no successor, so the same button now leaves for the main state and switches off the
    // auto-fight set above.
    battle->levelID = 1003;
    view->ButtonNext();
    EXPECT_EQ(GameData::gameNextState, GameState::Main);
    EXPECT_FALSE(AutoFightMan::isAutoFight);
}

TEST_F(NormalResultTest, AStageBehindTheMainQuestSendsHome) {
    Chapters();
    auto quest = std::make_shared<QuestionData>();
    quest->id = 5;
    quest->type = QuestionType::Main;
    player->questionList.Set(5, quest);
    std::shared_ptr<PassData> next = player->GetPassData(1003);
    // The stage after 1002 is tied to quest 5, the player's current main quest at this point.
    next->question = 5;
    battle->battleType = BattleType::Normal;
    battle->levelID = 1002;
    // Home is chosen only when both hold: the next stage's difficulty is still -1 and its question
    // equals the id of the main quest. Changing either one, the quest to 6 or the difficulty to 0,
    // keeps the player in the battle state.
    for (auto [difficulty, questId, home] :
         std::vector<std::tuple<int32_t, int32_t, bool>>{{-1, 5, true}, {-1, 6, false}, {0, 5, false}}) {
        // The first round leaves the state at Main, so without this the later rounds would see a
        // stale value.
        GameData::gameNextState = GameState::Battle;
        next->difficulty = difficulty;
        // The quest object is shared with the player's list, so the new id is seen there at once,
        // while its key in the list stays 5.
        quest->id = questId;
        view->ButtonNext();
        EXPECT_EQ(GameData::gameNextState == GameState::Main, home) << difficulty << " " << questId;
    }
}

TEST_F(NormalResultTest, AutoFightChainsOnlyWhileStillOnAfterTheWait) {
    for (bool keepOn : {true, false}) {
        ResetNotBuilt();
        // A new capture for each round, so that the second does not count the first one's line.
        eng::LogCapture log;
        AutoFightMan::isAutoFight = true;
        // The chain acts after the layout's 1 second plus this 0.8, at 1.8 seconds. The two
        // advances reach 1.2 and 2.2, one on each side of that moment.
        AutoFightMan::JumpTime = 0.8f;
        Won(1003, 0);
        driver.Advance(1.2f); // the win layout's second, and part of the wait
        // Switching off in the middle of the wait shows that the flag is read again when the wait
        // ends, not only when it starts.
        if (!keepOn)
            AutoFightMan::isAutoFight = false;
        driver.Advance(1.0f);
        // No chapter was handed over: asking for the next stage finds none.
        EXPECT_EQ(log.Count("auto fight has no chapter") > 0, keepOn) << keepOn;
        EXPECT_FALSE(AutoFightMan::isAutoFight) << "no stage to fight next, or switched off: the chain stops";
    }
}

TEST_F(NormalResultTest, ShortcutsOpenWhenTheirSystemIsOpen) {
    battle->battleType = BattleType::Normal;
    // System 3 (pets) is open from the start, system 8 (star stones) from level 15.
    LoadTable(XmlType::systemTemplate, {{3, {}}, {8, {{"level", "15"}}}});
    player->level = 1;
    GameUIHero::RegisterTemplate();
    ASSERT_TRUE(eng::Templates::Instantiate(PetPanel::TemplateName));
    driver.Step();
    view->ButtonPet();
    ASSERT_NE(PetPanel::instance(), nullptr);
    EXPECT_TRUE(PetPanel::instance()->IsShow());
    PetPanel::instance()->ButtonClose();
    // The tips are compared below as a whole list, so earlier events are dropped first.
    uiEvents.clear();
    StarStone::RegisterTemplate();
    ASSERT_TRUE(eng::Templates::Instantiate(StarStone::TemplateName));
    driver.Step();
    view->ButtonStone();
    // At level 1 the star stones are refused with one tip and the window stays closed, although it
    // already exists.
    EXPECT_EQ(Tips(), (std::vector<std::string>{DevozazTools::GetLanguage(-10003)}));
    EXPECT_FALSE(StarStone::instance()->IsShow());
    // Level 15 itself is enough: the bound is inclusive.
    player->level = 15;
    view->ButtonStone();
    EXPECT_TRUE(StarStone::instance()->IsShow());
    StarStone::instance()->ButtonClose();
    GameUIHero::RegisterTemplate();
    ASSERT_TRUE(eng::Templates::Instantiate(GameUIHero::TemplateName));
    driver.Step();
    view->ButtonHero();
    ASSERT_NE(GameUIHero::instance(), nullptr);
    EXPECT_TRUE(GameUIHero::instance()->IsShow());
    view->ButtonHome();
    EXPECT_EQ(GameData::gameNextState, GameState::Main);
}

TEST_F(NormalResultTest, TheSimpleLayoutServesTheShortKinds) {
    // The two values booked from this answer are its 9 and its 4. All other fields are 0, so
    // reading a neighbouring field would show up in the checks on the boss ids.
    Reply(12003, 22500, {0, 0, 0, 0, 0, 0, 9, 0, 0, 0, 4});
    End(BattleType::Treasure, true);
    Receive();
    EXPECT_TRUE(Shown("Normal/Simply/RootWin"));
    EXPECT_FALSE(Shown("Normal/Simply/RootWin/Grid/ButtonOk")) << "a treasure hunt has no OK";
    EXPECT_FALSE(Shown("Normal/RootWin"));
    EXPECT_EQ(player->findBoxBossID, 9);
    EXPECT_EQ(player->findBoxBossTempID, 4);
    Reply(12003, 30001);
    // The same window now shows a loss after a win, so the simple layout has to switch to its
    // other root and bring up the OK button there.
    End(BattleType::HeroTrial, false);
    Receive();
    EXPECT_TRUE(Shown("Normal/Simply/RootFail"));
    EXPECT_TRUE(Shown("Normal/Simply/RootFail/Grid/ButtonOk"));
}

} // namespace
} // namespace Devozaz::test
