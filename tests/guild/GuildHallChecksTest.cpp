// The guild hall's characters and its pet: each character's red point, the pet's feeding and
// fighting gates, the models of a reopened hall, the kill task's last level, a guild whose pet is
// gone, and a pet report in flight beside the quest engine's.
#include "tests/guild/GuildHallFixture.h"

#include "engine/time/Time.h"
#include "src/app/SaveManager.h"
#include "src/app/TimeManager.h"
#include "src/campaign/QuestControl.h"
#include "tools/sandbox/Scenario.h"

namespace Devozaz::test {
namespace {

constexpr int32_t Food = 209001;

class GuildHallChecksTest : public GuildHallTest {
public:
    // The cases' edits reach these.
    using GuildHallTest::player;
    // Nothing asks: prayed, the shop seen today, no funds, no pet, no task taken, no applicant.
    void Quiet() {
        MeetData& meet = *player->meetData;
        meet.isPray = true;
        // The main building and the task hall at the top level; the shop's step costs 600.
        meet.meetBuildLevel = meet.taskBuildLevel = 3;
        meet.shopBuildLevel = 1;
        SaveManager::Save(RootMeetMain::ShopSeenKey(7), eng::WallClock::LocalDayOfMonth());
        player->SetRes(ResType::MeetZiJin, 0, false);
        (*meet.playerlist)[0].postLevel = 3;
        meet.petId = 0;
        meet.isCanFight = false;
        meet.currentFeedValue = meet.myFightCount = meet.myFeedCount = 0;
        meet.hurtPlayerList.clear();
        meet.meetTaskVO = {};
        player->questionList.clear();
        MeetManager::RedPoint = false;
        MeetPetTaskReward::killRed = MeetPetTaskReward::hitRed = false;
    }
    void Give(int32_t rid, int32_t count) { player->AddBackItem(std::make_shared<ItemData>(900, rid, count)); }
    // The pet of level 1, fed, a fight open.
    void Fightable() {
        MeetData& meet = *player->meetData;
        meet.petId = 1;
        meet.currentFeedValue = meet.maxFeedValue = 1000;
        meet.isCanFight = true;
    }
    bool Red(int32_t npc) const {
        eng::GameObject* red = hall->Npc->FindChild(std::to_string(npc) + "/Red");
        return red && red->activeSelf();
    }
    eng::GameObject* PetSlotChild(const char* name) const { return hall->Npc->FindChild(std::string("1021/") + name); }
    static void ServerClockAt(int hour, int minute) {
        const int64_t day = 1767052800000; // a midnight of server time
        TimeManager::instance()->InitTime(day + (hour * 3600 + minute * 60) * 1000 + 3000);
    }
};

// Each reason lights its own character's point and no other; the management button's point is
// the applications'.
TEST_F(GuildHallChecksTest, EachCharacterHasItsOwnRedPoint) {
    Open();
    using Edit = void (*)(GuildHallChecksTest&);
    struct Case {
        const char* what;
        Edit edit;
        std::vector<int32_t> lit; // characters
        bool manager;
    };
    const Case cases[] = {
        {"nothing asks", [](GuildHallChecksTest&) {}, {}, false},
        {"not prayed today", [](GuildHallChecksTest& t) { t.player->meetData->isPray = false; }, {1022}, false},
        {"the shop not seen today",
         [](GuildHallChecksTest&) { SaveManager::Save(RootMeetMain::ShopSeenKey(7), eng::WallClock::LocalDayOfMonth() % 28 + 1); },
         {1019}, false},
        {"the funds cover the shop's level-up", [](GuildHallChecksTest& t) { t.player->SetRes(ResType::MeetZiJin, 1200, false); }, {1018}, false},
        {"the funds, but a post without the right",
         [](GuildHallChecksTest& t) {
             t.player->SetRes(ResType::MeetZiJin, 5000, false);
             (*t.player->meetData->playerlist)[0].postLevel = 1;
         },
         {}, false},
        {"the pet fed with a fight left", [](GuildHallChecksTest& t) { t.Fightable(); }, {1021}, false},
        {"the pet fed and the day's fights made",
         [](GuildHallChecksTest& t) {
             t.Fightable();
             t.player->meetData->myFightCount = 3;
         },
         {}, false},
        {"the pet being fed and its food in the bag",
         [](GuildHallChecksTest& t) {
             t.player->meetData->petId = 1;
             t.player->meetData->currentFeedValue = 10;
             t.Give(Food, 1);
         },
         {1021}, false},
        {"a pet kill reward to claim",
         [](GuildHallChecksTest& t) {
             t.player->meetData->petId = 1;
             t.player->meetData->currentFeedValue = 10;
             MeetPetTaskReward::killRed = true;
         },
         {1021}, false},
        {"the pet gone, its last state stale",
         [](GuildHallChecksTest& t) {
             t.Fightable();
             t.player->meetData->petId = 0;
             MeetPetTaskReward::hitRed = true;
         },
         {}, false},
        {"the taken task finished",
         [](GuildHallChecksTest& t) {
             auto q = PetQuest(601, QuestionType::Guild, 1);
             q->state = 1;
             t.player->questionList.Set(601, q);
             t.player->meetData->meetTaskVO.currentQuestId = 601;
         },
         {1023}, false},
        {"an application waits", [](GuildHallChecksTest&) { MeetManager::RedPoint = true; }, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Quiet();
        c.edit(*this);
        RootMeetMain::RefreshRed();
        for (int32_t npc = MeetIni::AVATAR_NPC_HELP; npc <= MeetIni::AVATAR_NPC_TASK; ++npc)
            EXPECT_EQ(Red(npc), std::find(c.lit.begin(), c.lit.end(), npc) != c.lit.end()) << npc;
        EXPECT_EQ(hall->managerRed->activeSelf(), c.manager);
    }
}

// Feeding asks for the food, then for a feed left today; fighting for a fight left, then for the
// fight's hour, then for a pet still being fed.
TEST_F(GuildHallChecksTest, ThePetsGatesInOrder) {
    Open();
    hall->OnClickNpc(hall->Npc->FindChild("1021"));
    Settle();
    MeetPet& pet = *hall->meetPet;
    Body fed(MeetIni::SM_REC_24021_PROTOCOL);
    fed.Byte(1).Byte(1).Int(100).Byte(0).Byte(0);
    Reply(MeetIni::SM_SEND_14021_PROTOCOL, std::move(fed));
    struct Case {
        const char* name;
        bool fight;
        int32_t food, feeds, fights;
        bool canFight;
        int hour;
        int32_t feedValue;
        const char* tip; // none: 14021 sent
    };
    const Case cases[] = {
        {"feeding without food", false, 0, 0, 0, false, 10, 500, "L-20076"},
        {"feeding, the day's feeds made", false, 1, 2, 0, false, 10, 500, "L-10132"},
        {"feeding, one feed made", false, 1, 1, 0, false, 10, 500, nullptr},
        {"fighting, the day's fights made", true, 0, 0, 3, true, 21, 1000, "L-10130"},
        {"fighting before the hour", true, 0, 0, 0, false, 19, 500, "L-40940:20:00"},
        {"fighting after the hour, fed but closed", true, 0, 0, 0, false, 21, 1000, "L-40939:20:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeetData& meet = *player->meetData;
        meet.petId = 1;
        meet.currentFeedValue = c.feedValue;
        meet.myFeedCount = c.feeds;
        meet.isCanFight = c.canFight;
        MeetHurtVO mine;
        mine.playerId = 7;
        mine.hurtList.assign(static_cast<size_t>(c.fights), 50);
        meet.hurtPlayerList = {mine};
        if (const std::shared_ptr<ItemData> held = player->GetItemByRid(Food)) held->num = 0;
        if (c.food > 0) Give(Food, c.food);
        ServerClockAt(c.hour, 0);
        uiEvents.clear();
        SentFrames();
        c.fight ? MeetPet::OnFightHandle() : pet.OnFoodEat();
        Settle();
        if (c.tip) {
            EXPECT_EQ(Tips(), (std::vector<std::string>{c.tip}));
            EXPECT_TRUE(SentIds().empty());
        } else {
            const std::vector<int16_t> sent = SentIds();
            ASSERT_FALSE(sent.empty());
            EXPECT_EQ(sent[0], MeetIni::SM_SEND_14021_PROTOCOL) << "then the pet info again";
        }
    }
}

// Closing the hall destroys the six models; opening it again places six new ones, each turned
// and on the interface layer.
TEST_F(GuildHallChecksTest, ReopeningReloadsTheSixModels) {
    std::vector<eng::Ref<eng::GameObject>> first;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Open();
        ASSERT_NE(hall->_npcInfoList, nullptr);
        ASSERT_EQ(hall->_npcInfoList->size(), 6u);
        for (const MeetNpc& npc : *hall->_npcInfoList) {
            ASSERT_TRUE(npc.mod) << npc.npcId;
            EXPECT_EQ(npc.mod->parent(), npc.container.Get());
            EXPECT_EQ(npc.mod->layer(), 5);
            EXPECT_FLOAT_EQ(npc.mod->transform().localEulerAngles().y, 180.0f);
            for (const eng::Ref<eng::GameObject>& old : first) EXPECT_NE(old.Get(), npc.mod.Get());
            if (round == 0) first.push_back(npc.mod);
        }
        hall->ButtonClose();
        driver.Step();
    }
    for (const eng::Ref<eng::GameObject>& old : first) EXPECT_FALSE(old) << "the first opening's models are gone";
}

// The kill task names the level before the pet's, and 100 at the last level of guildBossTemplate.
TEST_F(GuildHallChecksTest, TheKillTaskShows100AtTheLastLevel) {
    SetNamedLanguageTexts(-41600, -41500, {{-41568, " kills:{0}"}, {-41567, " damage:{0}"}});
    eng::Ref<eng::GameObject> row = eng::GameObject::Create("OneMeetPetTask");
    auto* task = row->AddComponent<OneMeetPetTask>();
    task->titleLabel = eng::Ref<eng::ui::Label>(row->AddComponent<eng::ui::Label>());
    for (auto [level, shown] : {std::pair{3, "Hunt kills:2"}, std::pair{4, "Hunt kills:100"}}) {
        player->meetData->petId = level;
        auto q = PetQuest(801, QuestionType::MeetPetKill, 3);
        q->about = "Hunt";
        task->Init(q);
        EXPECT_EQ(task->titleLabel->text(), shown) << "level " << level << " of 4";
    }
    eng::Object::DestroyImmediate(row.Get());
}

// A pet info of pet 0 after a fought pet is one byte: the pet is gone, the slot shows no badge,
// bar or point, the stored call runs and the panel redraws, and no row 0 is read.
TEST_F(GuildHallChecksTest, APetInfoOfNoPetAfterAPet) {
    Open();
    hall->OnClickNpc(hall->Npc->FindChild("1021"));
    Settle();
    Reply(MeetIni::SM_SEND_14020_PROTOCOL, Fighting(1, 40000, 5000));
    MeetPet::GetInfo({});
    Settle();
    ASSERT_TRUE(PetSlotChild("Fight")->activeSelf());
    ASSERT_TRUE(PetSlotChild("Red")->activeSelf()) << "a fight left";
    ASSERT_EQ(hall->meetPet->fightLevelLabel->text(), "[ffff00]Lv.[-]1");
    struct Calls {
        void Call(const eng::Objs&) { ++n; }
        int n = 0;
    } calls;
    Reply(MeetIni::SM_SEND_14020_PROTOCOL, NoPet());
    engineLog.Clear();
    MeetPet::GetInfo(eng::Handler(&calls, &Calls::Call));
    Settle();
    const MeetData& meet = *player->meetData;
    EXPECT_EQ(meet.petId, 0);
    EXPECT_FALSE(meet.isCanFight);
    EXPECT_EQ(meet.myFightCount, 0);
    EXPECT_EQ(calls.n, 1);
    EXPECT_FALSE(PetSlotChild("Food")->activeSelf());
    EXPECT_FALSE(PetSlotChild("Fight")->activeSelf());
    EXPECT_FALSE(PetSlotChild("Red")->activeSelf());
    EXPECT_FALSE(RootMeetMain::petRed);
    EXPECT_EQ(hall->meetPet->fightLevelLabel->text(), "[ffff00]Lv.[-]0") << "the panel redrew";
    EXPECT_FALSE(Logged("guildBossTemplate,key:0"));
    EXPECT_FALSE(Logged("guild pet refused"));
}

// The quest engine's report of a main quest and the pet's report of a damage quest go out
// together; each takes the state its own answer names, once: the main quest is claimed once, the
// damage quest lights the damage tab.
TEST_F(GuildHallChecksTest, APetReportAndAQuestReportInFlightTakeTheirOwnAnswers) {
    Open();
    auto main = std::make_shared<QuestionData>();
    main->id = 4;
    main->type = QuestionType::Main;
    main->AllNum = 1;
    player->questionList.Set(4, main);
    player->questionList.Set(701, PetQuest(701, QuestionType::MeetPetHit, 5000));
    // Each answer names the quest its request reported, finished.
    const nlohmann::json state = {{"id", 23200}, {"fields", {{{"short", 1}}, {{"requestInt", 0}}, {{"byte", 1}}}}};
    game.Server().SetReply(MeetPetTaskReward::CM_QUEST_FINISH, {sandbox::ParseStep(state, "23200")});
    game.Server().SetReply(QuestControl::CM_QUEST_SUBMIT, {}); // the claim's reward is not read here
    SentFrames();
    // Both reports leave in one frame, before either answer is read.
    QuestControl::AskQuestFinish(*main);
    QuestControl::SendAskFinishQuest();
    MeetPetTaskReward::CheckTasks(1, 5000);
    ASSERT_TRUE(::testsupport::StepUntilLoopback(
        driver, [&] { return main->state == 1 && (*player->questionList.Find(701))->state == 1; }, game.Wait));
    for (int i = 0; i < 30; ++i) driver.Step();
    std::vector<std::string> reports, claims;
    for (const auto& f : SentFrames()) {
        if (f.id == MeetPetTaskReward::CM_QUEST_FINISH) reports.push_back(::testsupport::LoopbackGame::BodyHex(f));
        if (f.id == QuestControl::CM_QUEST_SUBMIT) claims.push_back(::testsupport::LoopbackGame::BodyHex(f));
    }
    EXPECT_EQ(reports, (std::vector<std::string>{"00000004", "000002bd"}));
    EXPECT_EQ(claims, (std::vector<std::string>{"00000004"})) << "the engine's own answer, once";
    EXPECT_TRUE(MeetPetTaskReward::hitRed);
}

} // namespace
} // namespace Devozaz::test
