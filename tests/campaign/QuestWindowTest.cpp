// The quest list window on a fixture of main, side, daily and achievement quests in every state:
// the tab it opens on, the order on each tab and the tab red dots, the row buttons by type and
// state, the row rewards, go-to by finish type and the claim.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/res/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "src/app/CityScene.h"
#include "src/app/InputControl.h"
#include "src/app/NotBuilt.h"
#include "src/arena/BossPanel.h"
#include "src/campaign/GameUIFindBox.h"
#include "src/campaign/GameUIQuestion.h"
#include "src/campaign/One_Question.h"
#include "src/main/cells/One_Item.h"
#include "src/main/stamina/GameUIPhysical.h"
#include "engine/ui/WrapContent.h"
#include "tests/campaign/QuestFixture.h"
#include "tests/support/LanguageTexts.h"

namespace Devozaz::test {
namespace {

using Q = QuestionFinishType;

class QuestWindowTest : public QuestTest {
protected:
    void SetUp() override {
        QuestTest::SetUp();
        if (HasFatalFailure()) return;
        player->level = 10;
        GameUIQuestion::RegisterTemplate();
        eng::Templates::Instantiate(GameUIQuestion::TemplateName);
        driver.Step();
        window = GameUIQuestion::instance();
        ASSERT_NE(window, nullptr);
        ASSERT_FALSE(window->IsShow());
    }
    // Quest id of type and state; side when small; level lv.
    void Take(int32_t id, int32_t type, int32_t state, bool small = false, int32_t lv = 1) {
        rows.push_back({id, type, Q::TeamLv, "5", {{"branch", small ? "1" : "0"}, {"level", std::to_string(lv)}}});
        states.emplace_back(id, state);
    }
    void Hand() {
        Quests(rows);
        for (const auto& [id, state] : states) Hold(id, state);
    }
    std::vector<int32_t> Shown() const {
        std::vector<int32_t> out;
        for (const auto& q : window->curData) out.push_back(q->id);
        return out;
    }
    std::vector<bool> Reds() const {
        std::vector<bool> out;
        for (const auto& r : window->redObjs) out.push_back(r->activeSelf());
        return out;
    }
    void Tab(int i) { window->toggleList[static_cast<size_t>(i)]->Set(true); }

    GameUIQuestion* window = nullptr;
    std::vector<Row> rows;
    std::vector<std::pair<int32_t, int32_t>> states;
};

TEST_F(QuestWindowTest, EachTabListsItsQuestsInOrderAndLightsTheOthersDots) {
    Take(10, 1, 2);              // the claimed main-line quest
    Take(11, 1, 0);              // a main-line quest met before the current one
    Take(12, 1, 1);              // the current main-line quest: the last not claimed
    Take(20, 1, 1, true);        // side quests of the main tab
    Take(22, 1, 0, true);
    Take(21, 1, 3, true);        // listed without a count: in progress
    Take(23, 1, 2, true);        // claimed: never on the main tab
    Take(30, 2, 1);              // daily
    Take(34, 2, 2);
    Take(33, 2, 0);
    Take(31, 2, 2);
    Take(32, 2, 3);
    Take(40, 3, 1);              // achievement
    Take(50, 5, 1);              // liveness: never listed or counted
    Take(60, 2, 1, false, 11);   // above the player's level
    Hand();

    window->ButtonOpen();
    EXPECT_TRUE(window->IsShow());
    EXPECT_EQ(window->GetToggle(), 1) << "it opens on the daily tab";
    EXPECT_EQ(Shown(), (std::vector<int32_t>{30, 32, 33, 31, 34}));
    EXPECT_EQ(Reds(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(window->wrapContent->maxIndex, 4);

    // On the main tab every record that is not a side quest is a candidate for the head, whatever
    // its type: the last one met that is not claimed stands first, and the others are passed over
    // (their dots too).
    Tab(0);
    EXPECT_EQ(Shown(), (std::vector<int32_t>{40, 20, 21, 22}));
    EXPECT_EQ(Reds(), (std::vector<bool>{true, false, false}));
    (*player->questionList.Find(40))->lv = 11;
    (*player->questionList.Find(32))->state = 2;
    Tab(1);
    Tab(0);
    EXPECT_EQ(Shown(), (std::vector<int32_t>{33, 20, 21, 22})) << "the last daily met that is not claimed";
    (*player->questionList.Find(40))->lv = 1;
    (*player->questionList.Find(32))->state = 3;

    Tab(2);
    EXPECT_EQ(Shown(), (std::vector<int32_t>{40}));

    // Opening again with the daily tab on only refreshes.
    Tab(1);
    (*player->questionList.Find(30))->state = 2;
    window->ButtonOpen();
    EXPECT_EQ(Shown(), (std::vector<int32_t>{32, 33, 30, 31, 34}));
    EXPECT_EQ(Reds(), (std::vector<bool>{true, false, true}));

    // A row per shown quest, filled from the list.
    driver.Step();
    eng::GameObject* row = window->grid->FindChild("0");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetComponent<One_Question>()->qb->id, 32);
    window->ButtonClose();
    EXPECT_TRUE(window->list.empty()) << "rows go with the window";
}

TEST_F(QuestWindowTest, AnEmptyTabMakesTwoRows) {
    window->ButtonOpen();
    EXPECT_TRUE(window->curData.empty());
    EXPECT_EQ(window->list.size(), 2u);
    EXPECT_EQ(window->wrapContent->maxIndex, -1);
}

// The row's buttons by type and state: claim, go-to, in progress, claimed.
TEST_F(QuestWindowTest, TheRowButtonsFollowTypeAndState) {
    struct Case {
        int32_t type;
        int32_t state;
        std::array<bool, 4> shown;
    };
    const Case cases[] = {
        {1, 1, {true, false, false, false}}, {1, 2, {false, false, false, false}}, {1, 0, {false, true, false, false}},
        {1, 3, {false, true, false, false}}, {2, 1, {true, false, false, false}},  {2, 2, {false, false, false, true}},
        {2, 0, {false, true, false, false}}, {3, 1, {true, false, false, false}},  {3, 2, {false, false, false, true}},
        {3, 0, {false, false, true, false}},
    };
    eng::Ref<eng::GameObject> object = eng::GameObject::Create("Row");
    One_Question::Build(*object);
    auto* row = object->GetComponent<One_Question>();
    for (const Case& c : cases) {
        auto q = std::make_shared<QuestionData>();
        q->type = static_cast<QuestionType>(c.type);
        q->state = c.state;
        q->curNum = 3;
        q->AllNum = 10;
        row->Init(q);
        const std::array<bool, 4> shown{row->buttonGet->activeSelf(), row->buttonToDo->activeSelf(),
                                        row->buttonDoing->activeSelf(), row->buttonFinished->activeSelf()};
        EXPECT_EQ(shown, c.shown) << "type " << c.type << " state " << c.state;
        EXPECT_EQ(row->rootGet->activeSelf(), c.type == 3);
    }
}

TEST_F(QuestWindowTest, ARowShowsProgressAndRewardsWhileCellsLast) {
    eng::Ref<eng::GameObject> object = eng::GameObject::Create("Row");
    One_Question::Build(*object);
    driver.Step();
    auto* row = object->GetComponent<One_Question>();
    auto q = std::make_shared<QuestionData>();
    q->name = "Gather wood";
    q->about = "Bring ten logs";
    q->finishType = Q::Pass;
    q->curNum = q->AllNum = 10;
    q->itemList = {std::make_shared<ItemData>(0, 20001, 2), std::make_shared<ItemData>(0, 20002, 1)};
    q->resList.Set(ResType::Gold, 500);
    row->Init(q);
    EXPECT_EQ(row->normalName->text(), "Gather wood");
    EXPECT_EQ(row->normalInfo->text(), "Bring ten logs");
    EXPECT_EQ(row->normalSliderValue->text(), "10/10");
    EXPECT_EQ(row->normalSliderValue->color(), eng::Color::Green());
    EXPECT_FLOAT_EQ(row->normalSlider->fillAmount(), 1.0f);
    EXPECT_EQ(row->normalIcon->spriteName(), "renwu_icon_putongguanqia");
    ASSERT_EQ(row->rewardList.size(), 4u);
    EXPECT_EQ(row->rewardList[0]->item, q->itemList[0]);
    EXPECT_EQ(row->rewardList[1]->item, q->itemList[1]);
    EXPECT_EQ(row->rewardList[2]->resType, ResType::Gold);
    EXPECT_FALSE(row->rewardList[3]->gameObject()->activeSelf());
    q->curNum = 4;
    row->rewardList.resize(2);
    row->Refresh();
    EXPECT_EQ(row->normalSliderValue->color(), eng::Color::Red());
    EXPECT_FLOAT_EQ(row->normalSlider->fillAmount(), 0.4f);
}

// The quest engine refreshes the list at login, while the window has never been shown; the rows
// get their rewards once the window opens.
TEST_F(QuestWindowTest, AListRefreshedWhileHiddenFillsItsRowsWhenOpened) {
    LoadTable(XmlType::dropFixedTemplate, {{7, {{"resource", std::to_string(static_cast<int>(ResType::Gold)) + "|500"}}}});
    rows.push_back({30, 2, Q::TeamLv, "5", {{"dropBagId", "7"}}});
    states.emplace_back(30, 1);
    Hand();
    EXPECT_NO_THROW(GameUIQuestion::RefreshList());
    window->ButtonOpen();
    driver.Step();
    ASSERT_EQ(Shown(), std::vector<int32_t>{30});
    One_Question* row = nullptr;
    for (const auto& r : window->list)
        if (r && r->activeSelf() && r->name() == "0") row = r->GetComponent<One_Question>();
    ASSERT_NE(row, nullptr);
    ASSERT_FALSE(row->rewardList.empty());
    EXPECT_EQ(row->rewardList[0]->resType, ResType::Gold);
    EXPECT_TRUE(row->rewardList[0]->gameObject()->activeInHierarchy());
}

// Go-to by finish type: what it opens or where it walks, the tip of a closed gate, and whether
// the window stays open.
TEST_F(QuestWindowTest, GoToReachesTheDestinationOfEachFinishType) {
    GameData::gameState = GameState::Main;
    auto npcs = CityScene::BuildNpcRoot({}, 0);
    for (const char* id : {"2006", "3000", "2010"}) CityScene::BuildNpcNode(npcs, id);
    InputControl* walker = CityScene::BuildAvatar({}, "Me", {});
    ASSERT_EQ(InputControl::instance, walker);
    struct Case {
        int32_t finish;
        const char* args;
        const char* opened; // the stand-in or built window reached, or the character walked to
        int32_t tip;        // language id of the floating tip, 0 for none
        bool staysOpen;
    };
    const Case cases[] = {
        {1, "1,0,0,3", "walk 2006", 0, false},       {11, "5", "walk 2006", 0, false},
        {13, "2010", "walk 2010", 0, false},         {2, "", "", -10003, true},
        {4, "", "GameUIHero.ButtonOpen", 0, false},  {9, "", "GameUIHeroList.ButtonOpen", 0, false},
        {12, "", "GameUIBag.ButtonOpen", 0, false},  {32, "", "VIPPanel.ButtonOpen", 0, false},
        {36, "", "", -20111, true},                  {40, "", "", -10061, true},
        {53, "", "", -10061, false},                 {48, "", "", -20119, false},
        {56, "", "expedition", 0, false}, {58, "", "GameUIChat.ButtonOpen", 0, false},
        {62, "", "GameUIEquipMake.ButtonOpen", 0, false}, {19, "", "PetPanel.ButtonOpen", 0, false},
        {0, "", "", 0, false},
    };
    LoadTable(XmlType::systemTemplate, {{3, {{"level", "1"}}}});
    SetLanguageTexts({{-10003, "locked"}, {-20111, "not yet"}, {-10061, "no boss"}, {-20119, "no guild"}});
    for (const Case& c : cases) {
        SCOPED_TRACE("finish type " + std::to_string(c.finish));
        window->ButtonOpen();
        ResetNotBuilt();
        walker->FocusNpc = {};
        windowEvents.events.clear();
        QuestionData q;
        q.finishType = static_cast<Q>(c.finish);
        q.finishArgs = c.args;
        eng::LogCapture log;
        GameUIQuestion::ButtonGoQuestion(q);
        std::string reached;
        if (walker->FocusNpc) reached = "walk " + walker->FocusNpc->name();
        else if (!NotBuiltMet().empty()) reached = NotBuiltMet().front();
        // This fixture makes no expedition window, so reaching it shows as the window's own error.
        else if (log.Contains("no expedition window")) reached = "expedition";
        EXPECT_EQ(reached, c.opened);
        std::string tip;
        for (const auto& e : windowEvents.events)
            if (e.id == static_cast<int32_t>(UIManager::MessageInfo::HeadInfo)) tip = std::any_cast<std::string>(e.objs[0]);
        const std::map<int32_t, std::string> tips{{-10003, "locked"}, {-20111, "not yet"}, {-10061, "no boss"}, {-20119, "no guild"}};
        EXPECT_EQ(tip, c.tip ? tips.at(c.tip) : "");
        EXPECT_EQ(window->IsShow(), c.staysOpen);
        EXPECT_EQ(window->focus->finishType, q.finishType);
        window->ButtonClose();
    }
    // The energy purchase, and the treasure hunt's boss list.
    QuestionData buy;
    buy.finishType = Q::BuyResource;
    buy.finishArgs = "3,1";
    GameUIQuestion::ButtonGoQuestion(buy);
    EXPECT_EQ(GameUIPhysical::lastOpened, 1);
    QuestionData boss;
    boss.finishType = Q::FIND_BOX_KILL_COUNT;
    GameUIFindBox::state = 0;
    GameUIQuestion::ButtonGoQuestion(boss);
    EXPECT_EQ(GameUIFindBox::state, 1);
}

TEST_F(QuestWindowTest, AClaimWalksToTheQuestsCharacterOrAsksTheServer) {
    Serve(Game(json::array()));
    auto npcs = CityScene::BuildNpcRoot({}, 0);
    CityScene::BuildNpcNode(npcs, "1001");
    InputControl* walker = CityScene::BuildAvatar({}, "Me", {});
    window->ButtonOpen();
    QuestionData atNpc;
    atNpc.id = 9;
    atNpc.npcID = 1001;
    GameUIQuestion::ButtonFinishQuestion(atNpc);
    ASSERT_TRUE(walker->FocusNpc);
    EXPECT_EQ(walker->FocusNpc->name(), "1001");
    EXPECT_FALSE(window->IsShow());
    window->ButtonOpen();
    QuestionData plain;
    plain.id = 4;
    GameUIQuestion::ButtonFinishQuestion(plain);
    EXPECT_TRUE(window->IsShow());
    ASSERT_TRUE(UntilFrames(QuestControl::CM_QUEST_SUBMIT, 1));
    EXPECT_EQ(Bodies(QuestControl::CM_QUEST_SUBMIT), (std::vector<std::string>{"00000004"}));
    EXPECT_EQ(eng::Analytics::Records().front().name, "endQuest");
}

} // namespace
} // namespace Devozaz::test
