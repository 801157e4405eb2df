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
#include "src/main/city/CityScene.h"
#include "src/main/city/InputControl.h"
#include "src/app/NotBuilt.h"
#include "src/arena/BossPanel.h"
#include "src/campaign/DailyTrialPanel.h"
#include "src/campaign/GameUIChoosePass.h"
#include "src/arena/DailyPanel.h"
#include "src/arena/GameUIPvpArena.h"
#include "src/arena/GameUITower.h"
#include "src/campaign/GameUIFarFight.h"
#include "src/campaign/GameUIFindBox.h"
#include "src/campaign/GameUIPeoplePass.h"
#include "src/campaign/GameUIQuestion.h"
#include "src/campaign/One_Question.h"
#include "src/main/cells/One_Item.h"
#include "src/guild/GameUIGrp_Meet.h"
#include "src/guild/MeetManager.h"
#include "src/heroes/GameUIHero.h"
#include "src/heroes/GameUIHeroList.h"
#include "src/heroes/PetPanel.h"
#include "src/items/GameUIBag.h"
#include "src/items/GameUICompose.h"
#include "src/items/GameUIEquipMake.h"
#include "src/items/GameUIStoneBox.h"
#include "src/items/GameUIRunes.h"
#include "src/items/MainAlchemy.h"
#include "src/items/StarStone.h"
#include "src/main/stamina/GameUIPhysical.h"
#include "src/shop/ActivityPanel.h"
#include "engine/ui/WrapContent.h"
#include "tests/campaign/QuestFixture.h"
#include "tests/support/ChatWindow.h"
#include "tests/support/LanguageTexts.h"

namespace Devozaz::test {
namespace {

using Q = QuestionFinishType;

// Fixture with the window built but hidden. A test collects quests with Take and then calls Hand
// once, which loads them as the quest table and gives them to the player.
class QuestWindowTest : public QuestTest {
protected:
    void SetUp() override {
        QuestTest::SetUp();
        if (HasFatalFailure()) return;
        // Level 10 lies between the default quest level of 1 and the 11 that a test gives to
        // quests the player must not see yet.
        player->level = 10;
        GameUIQuestion::RegisterTemplate();
        eng::Templates::Instantiate(GameUIQuestion::TemplateName);
        // A frame is run between making the window and asking for its instance.
        driver.Step();
        window = GameUIQuestion::instance();
        ASSERT_NE(window, nullptr);
        ASSERT_FALSE(window->IsShow());
    }
    // Quest id of type and state; side when small; level lv.
    void Take(int32_t id, int32_t type, int32_t state, bool small = false, int32_t lv = 1) {
        // The finish type and its argument are the same for every quest taken, so the tests of
        // order and dots depend on type, branch, level and state alone.
        rows.push_back({id, type, Q::TeamLv, "5", {{"branch", small ? "1" : "0"}, {"level", std::to_string(lv)}}});
        states.emplace_back(id, state);
    }
    // The table is loaded before the records that refer to it. Quests are held in the order they
    // were taken, and that order matters: the head of the main tab is the last fitting quest met.
    void Hand() {
        Quests(rows);
        for (const auto& [id, state] : states) Hold(id, state);
    }
    // Reads the list the window has built for the current tab, not the row objects, so it needs no
    // frame to pass first.
    std::vector<int32_t> Shown() const {
        std::vector<int32_t> out;
        for (const auto& q : window->curData) out.push_back(q->id);
        return out;
    }
    // One value per tab in the order main, daily, achievement, the same indexes that Tab takes.
    std::vector<bool> Reds() const {
        std::vector<bool> out;
        for (const auto& r : window->redObjs) out.push_back(r->activeSelf());
        return out;
    }
    // Works through the toggle, as a press would. To rebuild a tab that is already on, the tests
    // go to another tab and come back.
    void Tab(int i) { window->toggleList[static_cast<size_t>(i)]->Set(true); }

    // Points at the instance found in SetUp; the fixture does not own it.
    GameUIQuestion* window = nullptr;
    std::vector<Row> rows;
    // Pairs of id and state, kept apart from the rows because the state belongs to the player's
    // record and not to the quest table.
    std::vector<std::pair<int32_t, int32_t>> states;
};

// The ids are taken out of order on purpose, so a list that comes out sorted was sorted by the
// window and not by the order of meeting.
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
    // Claimable quests come first, then those in progress with states 0 and 3 mixed, then the
    // claimed ones, each group by id. So 30 is followed by 32 and 33, then by 31 and 34. Quest 60
    // needs level 11 and is left out.
    EXPECT_EQ(Shown(), (std::vector<int32_t>{30, 32, 33, 31, 34}));
    EXPECT_EQ(Reds(), (std::vector<bool>{true, true, true}));
    // The highest row index, so five quests give 4.
    EXPECT_EQ(window->wrapContent->maxIndex, 4);

    // On the main tab every record that is not a side quest is a candidate for the head, whatever
    // its type: the last one met that is not claimed stands first, and the others are passed over
    // (their dots too).
    Tab(0);
    // Going back from the last quest met, 60 is above the level and 50 is a liveness quest, so 40
    // becomes the head. The side quests follow: claimable 20, then 21 and 22 in progress. Claimed
    // 23 is missing.
    EXPECT_EQ(Shown(), (std::vector<int32_t>{40, 20, 21, 22}));
    // Quests 30 and 40 can still be claimed, but the daily and achievement dots go out, because
    // the build of the main tab passed those quests over.
    EXPECT_EQ(Reds(), (std::vector<bool>{true, false, false}));
    (*player->questionList.Find(40))->lv = 11;
    (*player->questionList.Find(32))->state = 2;
    // The main tab is already on, so going to the daily tab and back makes it build again from the
    // changed records.
    Tab(1);
    Tab(0);
    // With 40 above the level and 32 claimed, the search goes back past 32 and 31, both claimed,
    // and stops at 33.
    EXPECT_EQ(Shown(), (std::vector<int32_t>{33, 20, 21, 22})) << "the last daily met that is not claimed";
    (*player->questionList.Find(40))->lv = 1;
    (*player->questionList.Find(32))->state = 3;

    Tab(2);
    EXPECT_EQ(Shown(), (std::vector<int32_t>{40}));

    // Opening again with the daily tab on only refreshes.
    Tab(1);
    (*player->questionList.Find(30))->state = 2;
    window->ButtonOpen();
    // Quest 30 is claimed now, so it moves from the head into the last group, where its id puts it
    // before 31 and 34.
    EXPECT_EQ(Shown(), (std::vector<int32_t>{32, 33, 30, 31, 34}));
    // The daily dot goes out, since 32 and 33 are in progress and the other three are claimed.
    EXPECT_EQ(Reds(), (std::vector<bool>{true, false, true}));

    // A row per shown quest, filled from the list.
    driver.Step();
    // Rows are named by their index in the shown list, so "0" is the first one and must carry
    // quest 32.
    eng::GameObject* row = window->grid->FindChild("0");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetComponent<One_Question>()->qb->id, 32);
    window->ButtonClose();
    EXPECT_TRUE(window->list.empty()) << "rows go with the window";
}

// With no quests the window still makes two rows, and maxIndex is the count less one, here -1.
// Code that walks the rows cannot take their number for the number of quests.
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
    // Each entry is type, state and the four buttons in the order claim, go-to, in progress,
    // claimed. A claimed main quest shows none of them, and an achievement in progress shows the
    // in-progress mark where the other types show go-to.
    const Case cases[] = {
        {1, 1, {true, false, false, false}}, {1, 2, {false, false, false, false}}, {1, 0, {false, true, false, false}},
        {1, 3, {false, true, false, false}}, {2, 1, {true, false, false, false}},  {2, 2, {false, false, false, true}},
        {2, 0, {false, true, false, false}}, {3, 1, {true, false, false, false}},  {3, 2, {false, false, false, true}},
        {3, 0, {false, false, true, false}},
    };
    // One row serves all the cases, so Init also has to switch off what the case before it left
    // on.
    eng::Ref<eng::GameObject> object = eng::GameObject::Create("Row");
    One_Question::Build(*object);
    auto* row = object->GetComponent<One_Question>();
    for (const Case& c : cases) {
        auto q = std::make_shared<QuestionData>();
        q->type = static_cast<QuestionType>(c.type);
        q->state = c.state;
        // The count stays at 3 of 10 in every case, even for state 1, so the buttons are shown to
        // follow the state and not the progress.
        q->curNum = 3;
        q->AllNum = 10;
        row->Init(q);
        const std::array<bool, 4> shown{row->buttonGet->activeSelf(), row->buttonToDo->activeSelf(),
                                        row->buttonDoing->activeSelf(), row->buttonFinished->activeSelf()};
        EXPECT_EQ(shown, c.shown) << "type " << c.type << " state " << c.state;
        // Type 3 is the achievement, the only type here whose rows show rootGet.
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
    // Two items and one resource make three rewards for a row of four cells. Items fill the first
    // cells, the resource comes after them, and the cell left over is hidden.
    q->itemList = {std::make_shared<ItemData>(0, 20001, 2), std::make_shared<ItemData>(0, 20002, 1)};
    q->resList.Set(ResType::Gold, 500);
    row->Init(q);
    EXPECT_EQ(row->normalName->text(), "Gather wood");
    EXPECT_EQ(row->normalInfo->text(), "Bring ten logs");
    EXPECT_EQ(row->normalSliderValue->text(), "10/10");
    EXPECT_EQ(row->normalSliderValue->color(), eng::Color::Green());
    EXPECT_FLOAT_EQ(row->normalSlider->fillAmount(), 1.0f);
    // The icon goes with the finish type, here Pass, which is why the test sets it before Init.
    EXPECT_EQ(row->normalIcon->spriteName(), "renwu_icon_putongguanqia");
    ASSERT_EQ(row->rewardList.size(), 4u);
    EXPECT_EQ(row->rewardList[0]->item, q->itemList[0]);
    EXPECT_EQ(row->rewardList[1]->item, q->itemList[1]);
    EXPECT_EQ(row->rewardList[2]->resType, ResType::Gold);
    EXPECT_FALSE(row->rewardList[3]->gameObject()->activeSelf());
    q->curNum = 4;
    // Two cells are left for three rewards. Refresh has to stop when the cells run out and not
    // write the gold into a third one.
    row->rewardList.resize(2);
    row->Refresh();
    EXPECT_EQ(row->normalSliderValue->color(), eng::Color::Red());
    // 4 of 10 fills the bar to 0.4, and the text is red as long as the count is below the target.
    EXPECT_FLOAT_EQ(row->normalSlider->fillAmount(), 0.4f);
}

// The quest engine refreshes the list at login, while the window has never been shown; the rows
// get their rewards once the window opens.
TEST_F(QuestWindowTest, AListRefreshedWhileHiddenFillsItsRowsWhenOpened) {
    // The quest itself carries no reward. It names drop bag 7 in dropBagId, and the gold shown in
    // the row comes from this table.
    LoadTable(XmlType::dropFixedTemplate, {{7, {{"resource", std::to_string(static_cast<int>(ResType::Gold)) + "|500"}}}});
    rows.push_back({30, 2, Q::TeamLv, "5", {{"dropBagId", "7"}}});
    states.emplace_back(30, 1);
    Hand();
    // The window exists but has never been shown, so the refresh runs on rows that are not active
    // yet. It must neither throw nor keep the rewards from being filled in on opening.
    EXPECT_NO_THROW(GameUIQuestion::RefreshList());
    window->ButtonOpen();
    driver.Step();
    ASSERT_EQ(Shown(), std::vector<int32_t>{30});
    One_Question* row = nullptr;
    // The list can contain spare rows, since even an empty tab makes two. The test therefore looks
    // for an active row named "0" and does not trust the position in the list.
    for (const auto& r : window->list)
        if (r && r->activeSelf() && r->name() == "0") row = r->GetComponent<One_Question>();
    ASSERT_NE(row, nullptr);
    ASSERT_FALSE(row->rewardList.empty());
    EXPECT_EQ(row->rewardList[0]->resType, ResType::Gold);
    // Asks for activeInHierarchy, because a cell that is on under a hidden parent would pass a
    // check of its own flag and still not be seen.
    EXPECT_TRUE(row->rewardList[0]->gameObject()->activeInHierarchy());
}

// Go-to by finish type, every type the quests can name: what it opens or where it walks, with
// its gate open and closed, the tip of a closed gate, and whether the window stays open.
TEST_F(QuestWindowTest, GoToReachesTheDestinationOfEachFinishType) {
    auto npcs = CityScene::BuildNpcRoot({}, 0);
    // These are the characters the table walks to. Without their nodes the walker would have
    // nothing to focus on.
    for (const char* id : {"2006", "3000", "2010"}) CityScene::BuildNpcNode(npcs, id);
    InputControl* walker = CityScene::BuildAvatar({}, "Me", {});
    // The go-to is not handed a walker, so the test first makes sure that the avatar built here is
    // the shared instance it reads later.
    ASSERT_EQ(InputControl::instance, walker);
    // The destinations built so far are the real windows.
    Serve(Game(json::array()));
    RegisterTreasureTemplates();
    RegisterCampaignTemplates();
    // Keeps the chat window alive to the end of the test. The code below reaches it through
    // GameUIChat::instance(), so the variable itself is not read.
    [[maybe_unused]] eng::Ref<eng::GameObject> chat = ::testsupport::ChatWindow::Make();
    RegisterExpeditionTemplates();
    std::vector<eng::Ref<eng::GameObject>> windows;
    GameUIHero::RegisterTemplate();
    GameUIPvpArena::RegisterTemplate();
    GameUIEquipMake::RegisterTemplate();
    GameUIBag::RegisterTemplate();
    GameUICompose::RegisterTemplate();
    GameUITower::RegisterTemplate();
    DailyPanel::RegisterTemplate();
    GameUIStoneBox::RegisterTemplate();
    MainAlchemy::RegisterTemplate();
    StarStone::RegisterTemplate();
    GameUIRunes::RegisterTemplate();
    // All the real windows are made before the first case, because several checks in reached call
    // a method on instance() without testing the pointer.
    for (const char* name : {StarStone::TemplateName, GameUIStoneBox::TemplateName, MainAlchemy::TemplateName,
                             GameUIPeoplePass::TemplateName, GameUIFindBox::TemplateName, GameUIRunes::TemplateName,
                             GameUIFarFight::TemplateName, DailyTrialPanel::TemplateName, GameUIHero::TemplateName,
                             GameUIPvpArena::TemplateName, GameUIEquipMake::TemplateName, PetPanel::TemplateName,
                             GameUIBag::TemplateName, GameUICompose::TemplateName, GameUITower::TemplateName,
                             DailyPanel::TemplateName, GameUIHeroList::TemplateName})
        windows.push_back(eng::Templates::Instantiate(name));
    driver.Step();
    // This is the main hero. The hero screen's text compares its data with this pointer to tell
    // the main hero from another one.
    player->heroData = std::make_shared<HeroData>(101, 10, 1, 0, 0);
    // Bag item 7 is the map for finish type 43, whose argument "12" is matched with effectType.
    // The gates later switch it between 12 and 0.
    Item(7, 222025, ItemType::Item)->effectType = 12;
    player->isShowAutoSellMsg = false;
    player->SetComposeLv(1); // smelting's state is known: its opening asks nothing

    // None marks a type that the table tries without a closed form. It still runs with the gates
    // open, since only Closed shuts them.
    enum class Gate { None, Open, Closed };
    struct Case {
        // Finish types that share a destination share a row, and the loop below runs each of them
        // as a case of its own.
        std::vector<int32_t> finish;
        const char* args;
        Gate gate;
        const char* reached; // the window reached (a stand-in by its log), "walk N", "load Main", or ""
        int32_t tip;         // language id of the floating tip, 0 for none
        // Not the same as having a tip: types 48, 49, 53 and 54 show one behind a closed gate and
        // the quest window closes all the same.
        bool staysOpen;
        // Left out in most rows. With false the game state is Battle, and a walk or the bag turns
        // into a load of the Main scene.
        bool inCity = true;
    };
    const Case cases[] = {
        {{1}, "1,0,0,3", Gate::None, "walk 2006", 0, false},
        {{1}, "1,0,0,3", Gate::None, "load Main", 0, false, false},
        {{11}, "5", Gate::None, "walk 2006", 0, false},
        {{2, 3, 5}, "", Gate::Open, "workshop tab 0", 0, false},
        {{2, 3, 5}, "", Gate::Closed, "", -10003, true},
        {{4, 7}, "", Gate::None, "hero screen main hero page 0", 0, false},
        {{8, 18, 29}, "", Gate::Open, "lottery", 0, false},
        {{8, 18, 29}, "", Gate::Closed, "", -10003, true},
        {{9}, "", Gate::None, "hero collection", 0, false},
        {{12}, "", Gate::None, "bag", 0, false},
        {{13}, "2010", Gate::None, "walk 2010", 0, false},
        {{14, 15, 16, 17, 47}, "", Gate::None, "hero screen main hero page 0", 0, false},
        {{19, 20, 21, 22, 23, 24, 25}, "", Gate::Open, "pet screen", 0, false},
        {{19, 20, 21, 22, 23, 24, 25}, "", Gate::Closed, "", -10003, true},
        {{30}, "", Gate::Open, "co-op stages", 0, false},
        {{30}, "", Gate::Closed, "", -10003, true},
        {{31, 37}, "", Gate::Open, "treasure boss list", 0, false},
        {{31, 37}, "", Gate::Closed, "", -10003, true},
        {{32, 33}, "", Gate::None, "VIP window vip", 0, false},
        {{35}, "4", Gate::None, "purchase mode 0", 0, false},
        {{35}, "3,1", Gate::None, "purchase mode 1", 0, false},
        {{35}, "1", Gate::None, "alchemy", 0, false},
        {{35}, "2", Gate::None, "", 0, false},
        {{36}, "", Gate::Open, "arena", 0, false},
        {{36}, "", Gate::Closed, "", -20111, true},
        {{38}, "2", Gate::Open, "daily trial 2", 0, false},
        {{38}, "0", Gate::Open, "daily challenges", 0, false},
        {{38}, "2", Gate::Closed, "", -20111, true},
        {{39, 55}, "", Gate::Open, "tower", 0, false},
        {{39, 55}, "", Gate::Closed, "", -20111, true},
        {{40}, "", Gate::Open, "walk 3000", 0, false},
        {{40}, "", Gate::Closed, "", -10061, true},
        {{41}, "", Gate::Open, "smelting", 0, false},
        {{41}, "", Gate::Closed, "", -20111, true},
        {{42}, "", Gate::Open, "star stones", 0, false},
        {{42}, "", Gate::Closed, "", -20111, true},
        {{43}, "12", Gate::Open, "bag", 0, false},
        {{43}, "12", Gate::Open, "load Main", 0, false, false},
        {{43}, "12", Gate::Closed, "", -10031, true},
        {{48}, "", Gate::Open, "guild window island fight", 0, false},
        {{48}, "", Gate::Closed, "", -20119, false},
        {{49}, "", Gate::Open, "guild window", 0, false},
        {{49}, "", Gate::Closed, "", -20119, false},
        // The land city is built: its opening from quest go-to is shown by its own window test.
        {{50, 51}, "", Gate::None, "", 0, false},
        {{52}, "", Gate::None, "treasure boss list", 0, false},
        {{53}, "", Gate::Open, "walk 3000", 0, false},
        {{53}, "", Gate::Closed, "", -10061, false},
        {{54}, "", Gate::Open, "guild window sea move", 0, false},
        {{54}, "", Gate::Closed, "", -20119, false},
        {{56, 63}, "", Gate::None, "expedition", 0, false},
        // The relic window is built: its opening from quest go-to is shown by its window test.
        {{57}, "", Gate::None, "", 0, false},
        {{58}, "", Gate::None, "chat", 0, false},
        {{59, 60, 61}, "", Gate::None, "rune altar", 0, false},
        {{62}, "", Gate::None, "workshop tab 2", 0, false},
        {{64, 65}, "", Gate::None, "welfare window tab 4", 0, false},
        {{0, 6, 10, 26, 27, 28, 34, 44, 45, 46, 66, 67}, "", Gate::None, "", 0, false},
    };
    // The gates: systems by level, day events by level, the world boss, a map of effect 12, a guild.
    auto gates = [&](bool open) {
        // The player is at level 10, so a required level of 1 is met and one of 99 is not.
        const std::string level = open ? "1" : "99";
        std::vector<std::pair<int32_t, Columns>> systems, events;
        for (int32_t id : {2, 3, 4, 8, 9, 21, 28}) systems.push_back({id, {{"level", level}}});
        for (int32_t id : {5, 101, 102}) events.push_back({id, {{"lvLimit", level}}});
        LoadTable(XmlType::systemTemplate, systems);
        LoadTable(XmlType::duplicateTypeTemplate, events);
        BossPanel::isBossShow = open;
        // A guild id of 0 stands for no guild, which closes types 48, 49 and 54.
        player->meetData->meetId = open ? 3 : 0;
        (*player->backItemList.Find(7))->effectType = open ? 12 : 0;
    };
    // The same map supplies the game's texts and the expected ones, so a tip is matched by its
    // language id and the wording does not matter.
    const LanguageTexts tips{
        {-10003, "locked"}, {-20111, "not yet"}, {-10061, "no boss"}, {-20119, "no guild"}, {-10031, "no map"}};
    SetLanguageTexts(tips);
    // What a go-to reached: the real windows first (their opening may touch stand-ins of their own).
    auto reached = [&]() -> std::string {
        if (walker->FocusNpc) return "walk " + walker->FocusNpc->name();
        // The loop sets the next state to Login before each go-to, so Main can only have been set
        // by the go-to.
        if (GameData::gameNextState == GameState::Main) return "load Main";
        if (GameUIChat* c = GameUIChat::instance(); c && c->IsShow()) {
            c->ButtonClose();
            return "chat";
        }
        if (GameUIPeoplePass::instance()->IsShow()) return "co-op stages";
        // The same window serves two purposes. It counts as the boss list only in state 1 with no
        // item and no boss chosen.
        if (GameUIFindBox::instance()->IsShow())
            return GameUIFindBox::state == 1 && !GameUIFindBox::item && GameUIFindBox::bossID == 0 ? "treasure boss list"
                                                                                                 : "treasure";
        if (GameUIFarFight::IsShow()) return "expedition";
        if (GameUIBag::IsShow()) return "bag";
        if (GameUICompose::IsShow()) return "smelting";
        if (GameUIPvpArena::IsShow()) return "arena";
        if (GameUITower::IsShow()) return "tower";
        if (DailyPanel::IsShow()) return "daily challenges";
        if (DailyTrialPanel::IsShow()) return "daily trial " + std::to_string(DailyTrialPanel::instance()->levelId);
        // The loop sets lastOpened to -1 before each case, so 0 is a real mode and has to pass the
        // test.
        if (GameUIPhysical::lastOpened >= 0) return "purchase mode " + std::to_string(GameUIPhysical::lastOpened);
        if (GameUIEquipMake* workshop = GameUIEquipMake::instance(); workshop && workshop->IsShow()) {
            // The tab is read before the close, so that closing cannot change the answer.
            const int32_t tab = workshop->ShownTab();
            workshop->ButtonClose();
            return "workshop tab " + std::to_string(tab);
        }
        if (GameUIStoneBox* box = GameUIStoneBox::instance(); box && box->gameObject()->activeSelf()) {
            box->ButtonClose();
            return "lottery";
        }
        if (GameUIRunes* altar = GameUIRunes::instance(); altar && altar->gameObject()->activeSelf()) {
            altar->ButtonClose();
            return "rune altar";
        }
        if (MainAlchemy* alchemy = MainAlchemy::instance(); alchemy && alchemy->gameObject()->activeSelf()) {
            alchemy->ButtonClose();
            return "alchemy";
        }
        if (StarStone* stars = StarStone::instance(); stars && stars->IsShow()) {
            stars->ButtonClose();
            return "star stones";
        }
        if (PetPanel* pets = PetPanel::instance(); pets && pets->IsShow()) {
            pets->ButtonClose();
            return "pet screen";
        }
        if (GameUIHeroList* heroes = GameUIHeroList::instance(); heroes && heroes->IsShow()) {
            heroes->ButtonClose();
            return "hero collection";
        }
        if (GameUIHero* screen = GameUIHero::instance(); screen && screen->IsShow())
            return std::string("hero screen ") + (screen->data == player->heroData ? "main hero" : "other hero") + " page " +
                   std::to_string(screen->index);
        // The guild window's entry asks for the guild info first.
        if (GameUIGrp_Meet::callBack_getInfo.IsLive())
            return std::string("guild window") + (MeetManager::IslandFight ? " island fight" : "") + (MeetManager::SeaMove ? " sea move" : "");
        if (NotBuiltMet().empty() && ActivityPanel::lastIndex >= 0) return "welfare window tab " + std::to_string(ActivityPanel::lastIndex);
        if (NotBuiltMet().empty()) return VIPPanel::lastOpened >= 0 ? std::string("VIP window ") + (VIPPanel::lastOpened == 1 ? "vip" : "recharge") : "";
        std::string out = NotBuiltMet().front();
        if (VIPPanel::lastOpened >= 0) out += VIPPanel::lastOpened == 1 ? " vip" : " recharge";
        if (ActivityPanel::lastIndex >= 0) out += " tab " + std::to_string(ActivityPanel::lastIndex);
        if (MeetManager::IslandFight) out += " island fight";
        if (MeetManager::SeaMove) out += " sea move";
        return out;
    };
    for (const Case& c : cases)
        for (int32_t finish : c.finish) {
            SCOPED_TRACE("finish type " + std::to_string(finish) + " args \"" + c.args + "\"" +
                         (c.gate == Gate::Closed ? " gate closed" : "") + (c.inCity ? "" : " outside the city"));
            gates(c.gate != Gate::Closed);
            GameData::gameState = c.inCity ? GameState::Main : GameState::Battle;
            // Login is a value none of the destinations set, so that a load left over from the
            // last case is not reported again.
            GameData::gameNextState = GameState::Login;
            // The window is opened before the logs and events are cleared, so what its own opening
            // causes is not counted as an effect of the go-to.
            window->ButtonOpen();
            ResetNotBuilt();
            walker->FocusNpc = {};
            windowEvents.events.clear();
            // -1 means not opened. These are static values and would otherwise keep what the last
            // case put there.
            GameUIPhysical::lastOpened = VIPPanel::lastOpened = ActivityPanel::lastIndex = -1;
            MeetManager::IslandFight = MeetManager::SeaMove = false;
            GameUIGrp_Meet::callBack_getInfo = {};
            // The boss list is recognised by state 1, so the state is moved off it first.
            GameUIFindBox::state = 0;
            // The quest is handed to the go-to directly and is not in the player's list, so the
            // type and the arguments are all it has to work with.
            QuestionData q;
            q.finishType = static_cast<Q>(finish);
            q.finishArgs = c.args;
            GameUIQuestion::ButtonGoQuestion(q);
            EXPECT_EQ(reached(), c.reached);
            std::string tip;
            // The tip is a HeadInfo event with the text as its first object. The last one wins,
            // and an object that is not a string makes any_cast throw and fails the test.
            for (const auto& e : windowEvents.events)
                if (e.id == static_cast<int32_t>(UIManager::MessageInfo::HeadInfo)) tip = std::any_cast<std::string>(e.objs[0]);
            EXPECT_EQ(tip, c.tip ? tips.at(c.tip) : "");
            EXPECT_EQ(window->IsShow(), c.staysOpen);
            // The window keeps the quest it was sent from, even when a closed gate stopped the
            // go-to.
            EXPECT_EQ(window->focus->finishType, q.finishType);
            // From here on the windows that reached left open are closed, whether this case opened
            // them or not, so the next case does not find them shown.
            window->ButtonClose();
            GameUIPeoplePass::instance()->ButtonClose();
            GameUIFindBox::instance()->ButtonClose();
            GameUIFarFight::ButtonClose();
            GameUIBag::ButtonClose();
            if (GameUICompose::IsShow()) GameUICompose::instance()->ButtonClose();
            GameUIPvpArena::ButtonClose();
            GameUITower::ButtonClose();
            DailyPanel::ButtonClose();
            DailyTrialPanel::ButtonClose();
            if (GameUIHero* screen = GameUIHero::instance(); screen && screen->IsShow()) screen->ButtonClose();
        }
    // The game state is static and the last case may have left it on Battle, so it is put back for
    // the tests that follow.
    GameData::gameState = GameState::Main;
    for (auto& w : windows)
        if (w) eng::Object::DestroyImmediate(w.Get());
}

// A quest with an npcID is handed in at that character: the window closes and the avatar walks.
// One without is claimed by a 13202 and the window stays open.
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
    // The walk closed the window, so it is opened again to show that the second claim leaves it
    // open.
    window->ButtonOpen();
    QuestionData plain;
    plain.id = 4;
    // Quest 4 is not in the player's list here; the claim takes the id from the record it is
    // given.
    GameUIQuestion::ButtonFinishQuestion(plain);
    EXPECT_TRUE(window->IsShow());
    ASSERT_TRUE(UntilFrames(QuestControl::CM_QUEST_SUBMIT, 1));
    // The list holds quest 4 alone, so the walk for quest 9 sent no claim of its own.
    EXPECT_EQ(Bodies(QuestControl::CM_QUEST_SUBMIT), (std::vector<std::string>{"00000004"}));
    // The first analytics record of the test must be the claim's, so nothing before it may have
    // written one.
    EXPECT_EQ(eng::Analytics::Records().front().name, "endQuest");
}

} // namespace
} // namespace Devozaz::test
