// Arriving at a city character: the three characters that open their feature, the campaign's
// arrival flag and target, the dialogue window for every other character (not over the guide),
// the main-line quest tied to the character, its talk lines, and what the dialogue's end sends.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/res/Templates.h"
#include "engine/ui/Label.h"
#include "src/app/NotBuilt.h"
#include "src/campaign/GameUIChoosePass.h"
#include "src/campaign/GameUINpcTalk.h"
#include "src/campaign/GameUIPassInfo.h"
#include "src/campaign/GuidePanel.h"
#include "src/update/DownloadManager.h"
#include "tests/campaign/QuestFixture.h"
#include "tests/support/ChatWindow.h"
#include "tests/support/InstantBundles.h"
#include "tests/support/LanguageTexts.h"

namespace Devozaz::test {
namespace {

using Q = QuestionFinishType;

class NpcTalkTest : public QuestTest {
protected:
    void SetUp() override {
        QuestTest::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so without this
        // check the setup would go on with a half-built fixture.
        if (HasFatalFailure()) return;
        player->name = "Wanderer";
        // The tables below name these texts by id, written as strings. -50915 resolves to {SELF},
        // which marks a line as spoken by the player rather than by a named character.
        SetLanguageTexts({{-50901, "Quartermaster"}, {-50903, "Supplies are ready."}, {-50912, "Bandits ahead."},
                          {-50913, "Then we ride."}, {-50914, "Scout"}, {-50915, "{SELF}"}});
        LoadTable(XmlType::NPCTemplate, {{1001, {{"name_i18n", "-50901"}, {"dialogue_i18n", "-50903"}, {"prefab", "npc1001"}}}});
        LoadTable(XmlType::npcTalkTemplate,
                  {{2, {{"talk_i18n", "-50912@-50913"}, {"name_i18n", "-50914@-50915"}, {"npcprefab", "Npc1001@0"}}},
                   {3, {{"talk_i18n", "-50912"}}}});
        GameUINpcTalk::RegisterTemplate();
        GuidePanel::RegisterTemplate();
        // Both templates have to be registered before this point, and the step has to run before
        // the instance is read.
        eng::Templates::Instantiate(GameUINpcTalk::TemplateName);
        eng::Templates::Instantiate(GuidePanel::TemplateName);
        driver.Step();
        talk = GameUINpcTalk::instance();
        ASSERT_NE(talk, nullptr);
        npcs = eng::GameObject::Create("Npc");
        driver.Advance(1.0f);
    }
    // The arrival event the city raises, at character id.
    void Arrive(int32_t id, std::optional<bool> flag = true, const eng::Objs* target = nullptr) {
        // The character's id travels as the name of its object. The payload is positional: object,
        // then flag, then the target nested as one element. A target passed without a flag would
        // therefore land in the flag's place.
        eng::Ref<eng::GameObject> npc = eng::GameObject::Create(std::to_string(id), npcs);
        eng::Objs objs{npc};
        if (flag) objs.emplace_back(*flag);
        if (target) objs.emplace_back(*target);
        UIManager::instance()->DoEvent(UIManager::MessageInfo::FindWayOver, objs);
    }
    std::string Said(const eng::Ref<eng::ui::Label>& l) const { return l->text(); }

    GameUINpcTalk* talk = nullptr;
    eng::Ref<eng::GameObject> npcs;
};

TEST_F(NpcTalkTest, EachCharacterOpensItsFeatureOrTheDialogue) {
    const eng::Objs target{int32_t{3}, int32_t{3002}, int32_t{1}};
    struct Case {
        const char* what;
        int32_t npc;
        std::optional<bool> flag;
        bool withTarget;
        bool guideShown;
        const char* reached; // a stand-in, "talk" for the dialogue, "worship" for the worship window, "boss" for
                             // the world boss panel, "" for nothing
    };
    // The last two rows hold the guide open for different characters: it keeps the dialogue shut
    // but does not stop the world boss. The row without a flag shows that the dialogue does not
    // depend on one.
    const Case cases[] = {
        {"world boss", 3000, true, false, false, "boss"},
        {"worship", 2010, true, false, false, "worship"},
        {"another character", 1001, true, false, false, "talk"},
        {"another character, no flag", 1001, std::nullopt, false, false, "talk"},
        {"another character under the guide", 1001, true, false, true, ""},
        {"the world boss under the guide", 3000, true, false, true, "boss"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what earlier cases recorded, so the front entry read below belongs to this case.
        ResetNotBuilt();
        GuidePanel::instance()->RootShow(c.guideShown);
        // This fixture makes no worship or boss window, so reaching one shows as the window's own warning.
        eng::LogCapture log;
        Arrive(c.npc, c.flag, c.withTarget ? &target : nullptr);
        // The first match wins: the dialogue itself, then either window's warning in this case's
        // log, then the first feature recorded as not built. An empty string means that the
        // arrival reached nothing.
        std::string reached = talk->IsShow()                           ? "talk"
                              : log.Contains("no worship window to open") ? "worship"
                              : log.Contains("no world boss window")      ? "boss"
                              : NotBuiltMet().empty()                   ? ""
                                                                        : NotBuiltMet().front();
        EXPECT_EQ(reached, c.reached);
        if (talk->IsShow()) talk->ButtonClose();
        GuidePanel::instance()->RootShow(false);
        // Lets the wait after a closing run out; otherwise the next case's dialogue would be
        // ignored and read as nothing reached.
        driver.Advance(0.6f);
    }
    // Nothing for an arrival at a map point.
    ResetNotBuilt();
    // An empty payload carries no character object, so neither a feature nor the dialogue may
    // react.
    UIManager::instance()->DoEvent(UIManager::MessageInfo::FindWayOver, {});
    EXPECT_TRUE(NotBuiltMet().empty());
    EXPECT_FALSE(talk->IsShow());
}

// The campaign's character opens the real map window: where depends on the arrival's flag, its
// target stage and the main quest.
TEST_F(NpcTalkTest, TheCampaignsCharacterOpensTheMapWhereItIsSent) {
    // Chapter 1 holds stages 101 and 102, chapter 2 only stage 201. The chapter the map opens at
    // thus tells the player's progress from the target and from the main quest.
    LoadTable(XmlType::chapterTemplate, {{1, {{"name_i18n", "-50901"}, {"star", "0"}, {"bgImg", "map01"}, {"drop", "11|12|13"},
                                              {"dupList", "101,102"}, {"heroDupList", ""}}},
                                         {2, {{"name_i18n", "-50901"}, {"star", "0"}, {"bgImg", "map02"}, {"drop", "21|22|23"},
                                              {"dupList", "201"}, {"heroDupList", ""}}}});
    LoadTable(XmlType::passPointTemplate, {{1, {{"type", "1@1"}, {"x", "0@100"}, {"y", "0@0"}, {"passID", "101@102"}}},
                                           {2, {{"type", "1"}, {"x", "0"}, {"y", "0"}, {"passID", "201"}}}});
    Columns stage{{"consume", "6"}, {"question", "0"}, {"maxEntryNum", "5"}, {"name_i18n", "-50912"}, {"teamExp", "10"},
                  {"exp", "20"}, {"recommend1", "900"}, {"showDrop1", ""}};
    LoadTable(XmlType::duplicateTemplate, {{101, stage}, {102, stage}, {201, stage}});
    for (int32_t i = 1; i <= 2; ++i) player->chapterList.push_back(std::make_shared<ChapterData>(i, false));
    // With both chapters and all three stages open, the player's progress leads to chapter 2,
    // while the target and the quest both point into chapter 1.
    player->chapterList[0]->isOpen = player->chapterList[1]->isOpen = true;
    player->RefreshChapterList();
    for (int32_t id : {101, 102, 201}) player->GetPassData(id)->isOpen = true;
    player->GetPassData(101)->difficulty = player->GetPassData(102)->difficulty = 0;
    // The main quest asks for stage 102.
    Quests({{31, 1, Q::Pass, "1,102,1"}});
    Hold(31, 0);
    RegisterCampaignTemplates();
    std::vector<eng::Ref<eng::GameObject>> windows;
    for (const char* name : {GameUIChoosePass::TemplateName, GameUIPassInfo::PanelName})
        windows.push_back(eng::Templates::Instantiate(name));
    driver.Step();

    // Chapter 1, then stage 101. It differs from the main quest's stage 102 on purpose, so the
    // popup shows which of the two was followed.
    const eng::Objs target{int32_t{1}, int32_t{101}, int32_t{0}};
    struct Case {
        const char* what;
        bool flag, withTarget;
        int32_t chapter; // the map's chapter; 0: the map stays closed
        int32_t popup;   // the stage popup's stage; 0: none
    };
    // Each row has its own answer: progress gives chapter 2 without a popup, the target gives
    // chapter 1 with 101, the quest gives chapter 1 with 102. With the flag false the target is
    // passed but must be ignored.
    const Case cases[] = {
        {"not sent there: the player's progress, even with a target", false, true, 2, 0},
        {"sent to a target stage", true, true, 1, 101},
        {"sent without a target: where the main quest points", true, false, 1, 102},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Arrive(2006, c.flag, c.withTarget ? &target : nullptr);
        EXPECT_FALSE(talk->IsShow());
        // The chapter is read only while the map is shown, so a map that stayed closed compares as
        // 0 whatever chapter it last held.
        EXPECT_EQ(GameUIChoosePass::IsShow() ? GameUIChoosePass::instance()->targetChapterID : 0, c.chapter);
        EXPECT_EQ(GameUIPassInfo::IsShow() && GameUIPassInfo::data ? GameUIPassInfo::data->id : 0, c.popup);
        GameUIPassInfo::ButtonClose();
        GameUIChoosePass::ButtonClose();
        // The same map window serves every case, so its chapter is cleared to keep one case's
        // result from passing for the next one's.
        GameUIChoosePass::instance()->targetChapterID = 0;
        driver.Advance(0.6f);
    }
    // The chat may stand beside the city, but not in its enlarged view.
    [[maybe_unused]] eng::Ref<eng::GameObject> chat = ::testsupport::ChatWindow::Make();
    driver.Step();
    for (const bool enlarged : {true, false}) {
        SCOPED_TRACE(enlarged ? "chat enlarged" : "chat beside");
        ::testsupport::ChatWindow::Big(chat)->SetActive(enlarged);
        Arrive(2006, true, &target);
        // Enlarged chat keeps the map closed; with the enlarged view off, the same arrival opens
        // it although the chat still exists.
        EXPECT_EQ(GameUIChoosePass::IsShow(), !enlarged);
        GameUIPassInfo::ButtonClose();
        GameUIChoosePass::ButtonClose();
        driver.Advance(0.6f);
    }
    // The chat goes at once, leaving the panel opened next as the window that blocks the map.
    eng::Object::DestroyImmediate(chat.Get());
    // Nothing while another window stands open.
    MakePanel()->RootShow(true);
    Arrive(2006, true, &target);
    EXPECT_FALSE(GameUIChoosePass::IsShow());
    for (auto& w : windows)
        if (w) eng::Object::DestroyImmediate(w.Get());
    // The popup's data is static and outlives its window, so it is dropped here to keep it from
    // reaching later tests.
    GameUIPassInfo::data.reset();
}

// No time passes between the closing and the second arrival, which is dropped rather than queued:
// the third one has to be raised anew after 0.6, when the window accepts it.
TEST_F(NpcTalkTest, AnOpeningRightAfterAClosingIsIgnored) {
    Arrive(1001);
    ASSERT_TRUE(talk->IsShow());
    talk->ButtonClose();
    Arrive(1001);
    EXPECT_FALSE(talk->IsShow());
    driver.Advance(0.6f);
    Arrive(1001);
    EXPECT_TRUE(talk->IsShow());
}

TEST_F(NpcTalkTest, WithoutATiedQuestTheCharacterGreets) {
    // Each quest misses one condition. 21 is finished and names this character but is a side
    // quest, 22 is the same as a daily quest, and 23 is a main-line talk aimed at 1002 instead of
    // 1001.
    Quests({{21, 1, Q::TeamLv, "5", {{"branch", "1"}, {"npcID", "1001"}, {"talkID", "2"}}},
            {22, 2, Q::TeamLv, "5", {{"npcID", "1001"}, {"talkID", "2"}}},
            {23, 1, Q::Talk, "1002", {{"talkID", "2"}}}});
    Hold(21, 1);
    Hold(22, 1);
    Hold(23, 0);
    Arrive(1001);
    ASSERT_TRUE(talk->IsShow());
    EXPECT_EQ(talk->focus, nullptr) << "side and daily quests, and another character's talk, do not tie";
    EXPECT_EQ(Said(talk->npcName), "Quartermaster");
    EXPECT_EQ(Said(talk->npcSay), "Supplies are ready.");
    EXPECT_TRUE(talk->rootButtonFun->activeSelf());
    EXPECT_FALSE(talk->rootButtonJump->activeSelf());
    // A greeting has no lines to step through, so the first press already closes the window.
    talk->ButtonNext();
    EXPECT_FALSE(talk->IsShow()) << "next ends a greeting";
}

TEST_F(NpcTalkTest, AFinishedQuestOfTheCharacterIsHandedInAfterItsLines) {
    Serve(Game(json::array()));
    Quests({{24, 1, Q::TeamLv, "5", {{"npcID", "1001"}, {"talkID", "2"}}}});
    Hold(24, 1);
    Arrive(1001);
    ASSERT_EQ(talk->focus, *player->questionList.Find(24));
    ASSERT_EQ(talk->list.size(), 2u);
    EXPECT_EQ(talk->list[1].roleName, std::nullopt) << "{SELF}";
    // The model entry 0 is parsed to no value, not to a model named 0.
    EXPECT_EQ(talk->list[1].sprite, std::nullopt);
    EXPECT_TRUE(talk->rootNpcSay->activeSelf());
    EXPECT_EQ(Said(talk->npcName), "Scout");
    EXPECT_EQ(Said(talk->npcSay), "Bandits ahead.");
    EXPECT_EQ(talk->prefabName, "Npc1001");
    talk->ButtonNext();
    EXPECT_TRUE(talk->rootMySay->activeSelf());
    EXPECT_FALSE(talk->rootNpcSay->activeSelf());
    EXPECT_EQ(Said(talk->myName), "Wanderer");
    EXPECT_EQ(Said(talk->mySay), "Then we ride.");
    talk->ButtonNext();
    EXPECT_FALSE(talk->IsShow());
    ASSERT_TRUE(UntilFrames(QuestControl::CM_QUEST_SUBMIT, 1));
    // The body is the quest id as eight hex digits: 24 is 0x18.
    EXPECT_EQ(Bodies(QuestControl::CM_QUEST_SUBMIT), (std::vector<std::string>{"00000018"}));
    std::vector<std::string> events;
    // Other analytics records are filtered out by prefix. The parameter compared is the talk row,
    // 2, not the quest id, 24.
    for (const auto& r : eng::Analytics::Records())
        if (r.name.starts_with("NPCTalk")) events.push_back(r.name + " " + r.params[0].second);
    EXPECT_EQ(events, (std::vector<std::string>{"NPCTalk_Begin 2", "NPCTalk_End 2"}));
}

// Skipping completes the dialogue as reading it to its end does: a talk quest reports the talk,
// a finished quest is handed in.
TEST_F(NpcTalkTest, SkippingATalkQuestReportsTheTalk) {
    Serve(Game(json::array()));
    // The two quests tie to the character in different ways: 25 through its talk target 1001 while
    // still unfinished, 28 through its npcID once finished.
    Quests({{25, 1, Q::Talk, "1001", {{"talkID", "2"}}}, {28, 1, Q::TeamLv, "5", {{"npcID", "1001"}, {"talkID", "2"}}}});
    Hold(25, 0);
    Arrive(1001);
    ASSERT_EQ(talk->focus, *player->questionList.Find(25));
    talk->ButtonJump();
    EXPECT_FALSE(talk->IsShow());
    // Checked before any frame is awaited, so the count must rise on the client during the skip
    // itself, not through a reply.
    EXPECT_EQ((*player->questionList.Find(25))->curNum, 1) << "the talk reached its target";
    ASSERT_TRUE(UntilFrames(QuestControl::CM_QUEST_FINISH, 1));
    EXPECT_EQ(Bodies(QuestControl::CM_QUEST_FINISH), (std::vector<std::string>{"00000019"}));

    // Quest 25 also belongs to character 1001, so it is removed to leave 28 as the one quest that
    // can tie.
    player->questionList.clear();
    Hold(28, 1);
    driver.Advance(0.6f);
    Arrive(1001);
    ASSERT_EQ(talk->focus, *player->questionList.Find(28));
    talk->ButtonJump();
    EXPECT_FALSE(talk->IsShow());
    ASSERT_TRUE(UntilFrames(QuestControl::CM_QUEST_SUBMIT, 1));
    EXPECT_EQ(Bodies(QuestControl::CM_QUEST_SUBMIT), (std::vector<std::string>{"0000001c"}));
}

// Three broken talk ids take turns on one finished quest: 0, a row without names, and a missing
// row. Each must end in the greeting instead of an empty or closed window.
TEST_F(NpcTalkTest, ADialogueThatCannotBePlayedGreetsAndTheCityComesBack) {
    eng::LogCapture log;
    Quests({{26, 1, Q::TeamLv, "5", {{"npcID", "1001"}, {"talkID", "0"}}}});
    Hold(26, 1);
    Arrive(1001);
    ASSERT_TRUE(talk->IsShow());
    // The log text reads "quest 26, dialogue ID is 0" and has to match character for character,
    // including the full-width comma.
    EXPECT_TRUE(log.Contains("26任务，对话ID为0"));
    EXPECT_EQ(Said(talk->npcName), "Quartermaster");
    talk->ButtonClose();
    driver.Advance(0.6f);
    (*player->questionList.Find(26))->talkID = 3; // a row without names
    Arrive(1001);
    EXPECT_EQ(Said(talk->npcSay), "Supplies are ready.");
    talk->ButtonClose();
    driver.Advance(0.6f);
    (*player->questionList.Find(26))->talkID = 9; // no row
    Arrive(1001);
    // This one reads "dialogue ID=9 of quest 26 was not found in the dialogue table".
    EXPECT_TRUE(log.Contains("26任务的对话ID=9在对话表里没找到"));
    EXPECT_TRUE(talk->IsShow());
}

// Each line's speaker stands in its own anchor, turned to face the player, on the interface layer
// in front, while the other side's model steps behind; the same speaker keeps its model, another
// replaces it, a model of an earlier line arriving late is not shown, and closing lets them all go.
TEST_F(NpcTalkTest, TheSpeakersModelStandsInFrontOnItsSide) {
    testsupport::InstantBundles bundles;
    DownloadManager* loader = DownloadManager::instance();
    ASSERT_NE(loader, nullptr);
    loader->Init();
    for (const char* name : {"role_1001", "role_2002", "role_1221"}) {
        eng::Templates::Register(name, [](eng::GameObject& o) {
            o.AddComponent<eng::Renderer>()->SetSharedMaterial(std::make_shared<eng::Material>());
            // A second renderer on a child lets the checks below prove that layer and render queue
            // reach the whole model and not just its root.
            eng::GameObject::Create("Body", o.Self())->AddComponent<eng::Renderer>()->SetSharedMaterial(std::make_shared<eng::Material>());
        });
        bundles.PutModel(name);
    }
    // The player's line has no model of its own in the talk table, so the model comes from the
    // look set here: hero 7, prefab role_1221.
    LoadTable(XmlType::heroBaseTemplate, {{7, {{"prefab", "role_1221"}}}});
    player->SetRid(7);
    // Four lines for four situations: a character speaks, the player answers, the same character
    // speaks again with its model kept, then role_2002 replaces it on the same side.
    LoadTable(XmlType::npcTalkTemplate, {{4, {{"talk_i18n", "-50912@-50913@-50912@-50912"},
                                              {"name_i18n", "-50914@-50915@-50914@-50914"},
                                              {"npcprefab", "role_1001@0@role_1001@role_2002"}}}});
    Quests({{27, 1, Q::TeamLv, "5", {{"npcID", "1001"}, {"talkID", "4"}}}});
    Hold(27, 1);
    // Turned away beforehand, so the zero angles expected later prove that the window resets the
    // anchor.
    talk->npcIcon->transform().SetLocalEulerAngles({0, 30, 0});
    auto queue = [](const eng::GameObject* o) { return const_cast<eng::GameObject*>(o)->GetComponent<eng::Renderer>()->material()->renderQueue; };
    auto body = [](const eng::Ref<eng::GameObject>& m) { return m->FindChild("Body"); };

    Arrive(1001);
    driver.Step(3);
    ASSERT_TRUE(talk->npcMod);
    // Kept as a reference for two later uses: comparing identity when the speaker returns, and
    // turning false once the model is destroyed.
    const eng::Ref<eng::GameObject> first = talk->npcMod;
    EXPECT_TRUE(talk->npcIcon->activeSelf());
    EXPECT_EQ(first->parent(), talk->npcIcon.Get());
    EXPECT_EQ(first->name(), "role_1001");
    EXPECT_EQ(talk->npcIcon->transform().localEulerAngles(), eng::Vec3(0, 0, 0));
    EXPECT_EQ(first->transform().localEulerAngles(), eng::Vec3(0, 180, 0));
    EXPECT_EQ(first->transform().localPosition(), eng::Vec3(0, 0, 0));
    EXPECT_EQ(first->transform().localScale(), eng::Vec3(180, 180, 180));
    EXPECT_EQ(body(first)->layer(), GameData::LAYER_UI);
    EXPECT_EQ(queue(first.Get()), 5299);
    EXPECT_EQ(queue(body(first)), 5299);
    EXPECT_NE(loader->saveMod["role_1001"], first) << "the loader keeps its own copy";

    // The player answers: its look's model in front, with that model's own fix, the other behind.
    talk->ButtonNext();
    driver.Step(3);
    ASSERT_TRUE(talk->myMod);
    EXPECT_EQ(talk->myMod->parent(), talk->myIcon.Get());
    // The usual scale is 180, as on the first model; 216 is 180 times 1.2, the correction for
    // role_1221.
    EXPECT_FLOAT_EQ(talk->myMod->transform().localScale().x, 216.0f);
    EXPECT_FLOAT_EQ(talk->myMod->transform().localScale().z, 216.0f);
    EXPECT_EQ(queue(body(talk->myMod)), 5299);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->activeSelf());
    // The model that is not speaking stays active but moves back by 300, and its queue drops from
    // 5299 to 3001 so that it draws before the speaker.
    EXPECT_EQ(first->transform().localPosition(), eng::Vec3(0, 0, 300));
    EXPECT_EQ(queue(body(first)), 3001);

    // The same speaker again keeps its model and comes to the front.
    talk->ButtonNext();
    driver.Step(3);
    EXPECT_EQ(talk->npcMod, first);
    EXPECT_EQ(first->transform().localPosition(), eng::Vec3(0, 0, 0));
    EXPECT_EQ(queue(body(first)), 5299);
    EXPECT_EQ(talk->myMod->transform().localPosition(), eng::Vec3(0, 0, 300));

    // Another model on the same side replaces it; one of an earlier line arriving late does not.
    bundles.Hold("role_2002");
    talk->ButtonNext();
    driver.Step();
    EXPECT_FALSE(talk->npcIcon->activeSelf()) << "hidden until the model arrives";
    // Releases the held bundle. Until then the anchor was hidden, so the old speaker was not seen
    // beside the new line.
    bundles.End("role_2002");
    driver.Step(3);
    ASSERT_TRUE(talk->npcMod);
    EXPECT_EQ(talk->npcMod->name(), "role_2002");
    EXPECT_FALSE(first) << "the replaced model is gone";
    const eng::Ref<eng::GameObject> second = talk->npcMod;
    // Calls the download callback by hand with the first line's model, as a slow load would after
    // the dialogue has moved on.
    talk->CallBack_DownNpc(std::any(loader->saveMod["role_1001"]));
    driver.Step();
    EXPECT_EQ(talk->npcMod, second);
    // One child means that the late model was not attached and that the replaced one has left the
    // anchor.
    EXPECT_EQ(talk->npcIcon->ChildCount(), 1);

    // Closing lets both models and their bundles go; the loader's copies are not the window's.
    const eng::Ref<eng::GameObject> mine = talk->myMod;
    talk->ButtonClose();
    driver.Step();
    EXPECT_FALSE(second);
    EXPECT_FALSE(mine);
    EXPECT_TRUE(talk->DownPic.empty());
    // Template registrations are not tied to this fixture, so they are removed by name to keep
    // them out of other tests.
    for (const char* name : {"role_1001", "role_2002", "role_1221"}) eng::Templates::Unregister(name);
}

} // namespace
} // namespace Devozaz::test
