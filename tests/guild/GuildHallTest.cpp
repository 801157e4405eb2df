// The guild hall in the client's world: its opening and pending jumps, the notice measure, the
// building level-up, prayer, the guild tasks and the guild pet with its tasks, each against the
// loopback game server.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/res/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "src/data/FeatureRecords.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/data/QuestionData.h"
#include "src/data/RewardData.h"
#include "src/data/UserDataManager.h"
#include "src/guild/Assistant.h"
#include "src/guild/GameUIGrp_Meet.h"
#include "src/guild/MeetManager.h"
#include "src/guild/MeetPet.h"
#include "src/guild/MeetPetTaskReward.h"
#include "src/guild/MeetTask.h"
#include "src/guild/Pray.h"
#include "src/guild/RootMeetMain.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/rewards/MessageJumpPanel.h"
#include "tests/support/FeatureFixture.h"
#include "tests/support/LanguageTexts.h"
#include "tests/support/TableWorld.h"

namespace Devozaz::test {
namespace {

class GuildHallTest : public FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        SetNamedLanguageTexts(-41600, -10000,
                              {{-40945, "L-40945"}, {-20062, "L-20062"}, {-10126, "L-10126"}, {-10127, "L-10127"},
                               {-20071, "L-20071:{0}"}, {-20072, "L-20072:{0}"}, {-40884, "L-40884:{0}"}, {-10141, "L-10141"},
                               {-20076, "L-20076"}, {-10132, "L-10132"}, {-10130, "L-10130"}, {-40940, "L-40940:{0}"},
                               {-40939, "L-40939:{0}"}});
        LoadTable(XmlType::constantTemplate, {{35, {{"value", "4,3,3,3,6,4"}}},
                                              {96, {{"value", "3"}}},
                                              {97, {{"value", "2"}}},
                                              {101, {{"value", "1,1000,2,2,20,2,2"}}},
                                              {105, {{"value", "0,0,10,20,50"}}},
                                              {106, {{"value", "5"}}},
                                              {134, {{"value", "20:00"}}}});
        LoadTable(XmlType::guildTemplate, {{1, {{"mainLevelUp", "1000"}, {"shopLevelUp", "600"}}},
                                           {2, {{"mainLevelUp", "2000"}, {"shopLevelUp", "1200"}}},
                                           {3, {{"mainLevelUp", "0"}, {"shopLevelUp", "0"}}}});
        LoadTable(XmlType::guildBossTemplate, {{1, {{"needItemId", "209001"}, {"maxFeedCount", "1000"}, {"maxHP", "50000"}, {"oneFeed", "100"}}},
                                               {2, {{"needItemId", "209001"}, {"maxFeedCount", "1000"}, {"maxHP", "0"}}},
                                               {3, {{"needItemId", "209001"}, {"maxFeedCount", "1000"}, {"maxHP", "50000"}}},
                                               {4, {{"needItemId", "209001"}, {"maxFeedCount", "1000"}, {"maxHP", "50000"}}}});
        GameUIMessageBox::RegisterTemplate();
        eng::Templates::Instantiate(GameUIMessageBox::TemplateName);
        GameUIGrp_Meet::RegisterTemplate();
        eng::Templates::Instantiate(GameUIGrp_Meet::TemplateName);
        RootMeetMain::RegisterTemplate();
        eng::Templates::Instantiate(RootMeetMain::TemplateName);
        ASSERT_NO_FATAL_FAILURE(EnterWorld([](PlayerData& p) {
            p.id = 7;
            p.name = "Me";
            p.level = 30;
        }));
        driver.Step();
        hall = RootMeetMain::instance();
        ASSERT_NE(hall, nullptr);
        MeetData& meet = *player->meetData;
        meet.meetId = 31;
        meet.name = "Tide";
        meet.meetBuildLevel = 2;
        meet.shopBuildLevel = 1;
        MeetManager::Init();
        MeetPlayerItemData self;
        self.playerId = 7;
        self.playerName = "Me";
        self.postLevel = 3;
        meet.playerlist = std::vector<MeetPlayerItemData>{self};
        Reply(MeetIni::SM_SEND_14020_PROTOCOL, NoPet());
        Reply(MeetIni::SM_SEND_14030_PROTOCOL, Cards(0, {601, 602, 603}));
    }

    void Reply(int16_t request, Body body) { game.Server().SetReply(request, {Written(std::move(body))}); }
    void Settle() { ASSERT_TRUE(::testsupport::StepUntilLoopback(driver, [&] { return net->waitPool().empty(); }, game.Wait)); }
    // The frames the client sent since the last call (the heartbeat and the window reports left out).
    std::vector<sandbox::ReceivedFrame> SentFrames() {
        std::string error;
        std::vector<sandbox::ReceivedFrame> out = game.SentFrames(&error);
        std::erase_if(out, [](const sandbox::ReceivedFrame& f) { return f.id == 101 || f.id == 10011; });
        return out;
    }
    std::vector<int16_t> SentIds() {
        std::vector<int16_t> ids;
        for (const auto& f : SentFrames()) ids.push_back(f.id);
        return ids;
    }
    static Body NoPet() {
        Body b(MeetIni::SM_REC_24020_PROTOCOL);
        b.Byte(0);
        return b;
    }
    static Body Cards(int flush, std::vector<int32_t> ids) {
        Body b(MeetIni::SM_REC_24030_PROTOCOL);
        b.Byte(static_cast<uint8_t>(flush)).Byte(0).Int(0);
        for (int32_t id : ids) b.Int(id);
        return b;
    }
    void Open() {
        RootMeetMain::ButtonOpen();
        Settle();
    }

    RootMeetMain* hall = nullptr;
};

TEST_F(GuildHallTest, OpeningAsksForThePetAndTheTasksOnceAndBuildsSixCharacters) {
    Open();
    EXPECT_TRUE(RootMeetMain::IsShow());
    EXPECT_EQ(SentIds(), (std::vector<int16_t>{MeetIni::SM_SEND_14020_PROTOCOL, MeetIni::SM_SEND_14030_PROTOCOL}));
    ASSERT_NE(hall->_npcInfoList, nullptr);
    EXPECT_EQ(hall->_npcInfoList->size(), 6u);
    EXPECT_EQ(hall->titleLabel->text(), "Tide");
    EXPECT_EQ(player->meetData->meetTaskVO.taskIdList, (std::vector<int32_t>{601, 602, 603}));
    hall->ButtonClose();
    EXPECT_EQ(hall->_npcInfoList, nullptr) << "the next opening rebuilds and reloads the models";
}

} // namespace
} // namespace Devozaz::test

namespace Devozaz::test {
namespace {

Body Feeding(int32_t feed, int32_t bossHpSum) {
    Body b(MeetIni::SM_REC_24020_PROTOCOL);
    b.Byte(1).Int(feed).Byte(0).Byte(0).Byte(0);
    b.Byte(2).Int(7).Short(300).Int(9).Short(600);
    b.Int(bossHpSum);
    return b;
}

// Fought: two members' fights and the feed ranking.
Body Fighting(uint8_t petId, int32_t hp, int32_t bossHpSum) {
    Body b(MeetIni::SM_REC_24020_PROTOCOL);
    b.Byte(petId).Int(1000).Byte(1).Byte(1).Byte(1);
    b.Long(1767000000000).Int(hp).Int(6000).Int(3500);
    b.Byte(2).Int(9).Byte(2).Int(2500).Int(3500).Int(7).Byte(1).Int(3000);
    b.Byte(1).Int(9).Short(600);
    b.Int(bossHpSum);
    return b;
}

TEST_F(GuildHallTest, ThePetPanelShowsBothPhasesAndTheirRankings) {
    Open();
    Reply(MeetIni::SM_SEND_14020_PROTOCOL, Feeding(900, 4000));
    hall->OnClickNpc(hall->Npc->FindChild("1021"));
    Settle();
    MeetPet& pet = *hall->meetPet;
    EXPECT_TRUE(pet.gameObject()->activeSelf());
    EXPECT_EQ(pet.Percent_->text(), "90.00%");
    EXPECT_EQ(pet.MyRank->text(), "2") << "the larger feed first";
    EXPECT_EQ(pet.FoodCountLabel->text(), "[ff0000]0[-]/[ffffff]1[-]");

    Reply(MeetIni::SM_SEND_14020_PROTOCOL, Fighting(1, 40000, 5000));
    MeetPet::GetInfo({});
    Settle();
    EXPECT_TRUE(pet.petFight->activeSelf());
    EXPECT_EQ(pet.FightPercent->text(), "80.00%");
    EXPECT_EQ(pet.subTime->text(), "2/3");
    EXPECT_EQ(pet.MyFightRank->text(), "2") << "6000 before 3000";
    EXPECT_EQ(UserDataManager::Instance().mGuildDataManager->bossHpSum, 5000);

    Reply(MeetIni::SM_SEND_14020_PROTOCOL, Fighting(2, 40000, 5000));
    MeetPet::GetInfo({});
    Settle();
    EXPECT_EQ(pet.FightPercent->text(), "0.00%") << "a maxHP of 0 divides nothing";
}

} // namespace
} // namespace Devozaz::test

namespace Devozaz::test {
namespace {

std::shared_ptr<QuestionData> PetQuest(int32_t id, QuestionType type, int32_t target) {
    auto q = std::make_shared<QuestionData>();
    q->id = id;
    q->type = type;
    q->state = 0;
    q->AllNum = target;
    q->about = "Quest " + std::to_string(id);
    return q;
}

// The check reports a kill quest once the level has passed its target, a damage quest once the
// guild's damage has reached it; each report takes the states of its own answer.
TEST_F(GuildHallTest, ThePetTasksAreReportedWhenReached) {
    Open();
    hall->OnClickNpc(hall->Npc->FindChild("1021"));
    Settle();
    struct Case {
        const char* name;
        uint8_t level;
        int32_t damage;
        std::vector<int32_t> reported;
    };
    const Case cases[] = {
        {"level 3, damage 4999", 3, 4999, {}},
        {"level 4, damage exactly 5000", 4, 5000, {801, 701}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player->questionList.clear();
        player->questionList.Set(701, PetQuest(701, QuestionType::MeetPetHit, 5000));
        player->questionList.Set(801, PetQuest(801, QuestionType::MeetPetKill, 3));
        Body state(23200);
        state.Short(1).Int(801).Byte(1);
        Body other(23200);
        other.Short(1).Int(701).Byte(1);
        game.Server().SetReply(13201, {Written(std::move(state)), Written(std::move(other))});
        SentFrames();
        Reply(MeetIni::SM_SEND_14020_PROTOCOL, Fighting(c.level, 40000, c.damage));
        MeetPet::GetInfo({});
        Settle();
        std::vector<int32_t> reported;
        for (const auto& f : SentFrames())
            if (f.id == 13201) {
                const std::vector<uint8_t> b = f.Body();
                reported.push_back(b[0] << 24 | b[1] << 16 | b[2] << 8 | b[3]);
            }
        EXPECT_EQ(reported, c.reported);
        if (!c.reported.empty()) {
            // The reports await their states without the waiting indicator.
            ASSERT_TRUE(::testsupport::StepUntilLoopback(
                driver, [&] { return (*player->questionList.Find(701))->state == 1; }, game.Wait));
            EXPECT_TRUE(MeetPetTaskReward::killRed);
            EXPECT_EQ((*player->questionList.Find(801))->state, 1);
        }
    }
}

} // namespace
} // namespace Devozaz::test
