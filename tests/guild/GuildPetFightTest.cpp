// The guild pet fight's start: the daily limit and the "cannot fight now" tips, else the formation
// window in the guild pet's mode on the normal line-up, whose choice becomes the fight request.
// The task-reward view's dots follow the guild pet quests ready to claim.
#include "tests/campaign/WireFixture.h"

#include <chrono>

#include "engine/res/Templates.h"
#include "src/app/TimeManager.h"
#include "src/battle/BattleEnums.h"
#include "src/battle_view/GameUIFightChange.h"
#include "src/data/PlayerData.h"
#include "src/data/QuestionData.h"
#include "src/guild/MeetPet.h"
#include "src/guild/MeetPetTaskReward.h"
#include "tests/support/TableWorld.h"

namespace Devozaz::test {
namespace {

MeetHurtVO Hurt(int32_t playerId, std::vector<int32_t> hurts) {
    MeetHurtVO h;
    h.playerId = playerId;
    h.hurtList = std::move(hurts);
    return h;
}

class GuildPetFightTest : public WireTest {
protected:
    void SetUp() override {
        WireTest::SetUp();
        SetNamedLanguageTexts(FirstTextId, LastTextId, {{-10130, "No fights left"}, {-40940, "Opens at {0}"}, {-40939, "Fed: opens at {0}"}});
        LoadTable(XmlType::constantTemplate, {{96, {{"value", "3"}}}, {134, {{"value", "20:00"}}}});
        LoadTable(XmlType::guildBossTemplate, {{4, {{"maxFeedCount", "1000"}, {"maxHP", "50000"}}}});
        player = NewPlayer();
        player->id = 7;
        player->unitNormal = {101, 102, 0, 0, 0, 0};
        player->meetData->petId = 4;
        RegisterFightChangeTemplate();
        windows.push_back(eng::Templates::Instantiate(GameUIFightChange::TemplateName));
        driver.Step();
    }
    void TearDown() override {
        for (eng::Ref<eng::GameObject>& w : windows)
            if (w) eng::Object::DestroyImmediate(w.Get());
        WireTest::TearDown();
    }
    // Sets the server clock to that hour and minute of a day.
    static void ServerClockAt(int hour, int minute) {
        const int64_t day = 1767052800000; // a midnight of server time
        TimeManager::instance()->InitTime(day + (hour * 3600 + minute * 60) * 1000 + 3000);
    }

    std::shared_ptr<PlayerData> player;
    std::vector<eng::Ref<eng::GameObject>> windows;
};

TEST_F(GuildPetFightTest, TheFightStartsOnlyWhenThePetMayBeFought) {
    struct Case {
        const char* name;
        int fightsToday;
        bool canFight;
        int hour, minute;
        int32_t fed;
        const char* tip; // none: the formation opens
    };
    const Case cases[] = {
        {"the day's fights used up", 3, true, 21, 0, 0, "No fights left"},
        {"the fight open", 2, true, 10, 0, 1000, nullptr},
        {"before the fight's hour", 0, false, 19, 59, 0, "Opens at 20:00"},
        {"at the fight's hour, still feeding", 0, false, 20, 0, 999, nullptr},
        {"past the hour and fed, yet closed", 0, false, 21, 30, 1000, "Fed: opens at 20:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameUIFightChange::ButtonClose();
        uiEvents.clear();
        MeetData& meet = *player->meetData;
        meet.hurtPlayerList = {Hurt(8, {1, 2, 3}), Hurt(7, std::vector<int32_t>(static_cast<size_t>(c.fightsToday), 50))};
        meet.isCanFight = c.canFight;
        meet.currentFeedValue = c.fed;
        ServerClockAt(c.hour, c.minute);
        MeetPet::OnFightHandle();
        driver.Step();
        if (c.tip) {
            EXPECT_EQ(Tips(), (std::vector<std::string>{c.tip}));
            EXPECT_FALSE(GameUIFightChange::IsShow());
        } else {
            EXPECT_TRUE(Tips().empty());
            ASSERT_TRUE(GameUIFightChange::IsShow());
            EXPECT_EQ(GameUIFightChange::type, static_cast<int32_t>(BattleType::GuildBoss));
        }
    }
}

// The line-up chosen in the formation becomes the normal line-up and the fight request.
TEST_F(GuildPetFightTest, TheChosenLineUpIsKeptAndSent) {
    Answer(MeetPet::SM_SEND_14022_PROTOCOL, {{MeetPet::SM_REC_24021_PROTOCOL, {0}}});
    MeetPet::FightChange_CallBack({103, 0, 101, 0, 0, 0});
    EXPECT_EQ(player->unitNormal, (std::vector<int32_t>{103, 0, 101, 0, 0, 0}));
    const std::vector<sandbox::ReceivedFrame> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, MeetPet::SM_SEND_14022_PROTOCOL);
    EXPECT_EQ(testsupport::LoopbackGame::BodyHex(sent[0]), "000000670000000000000065000000000000000000000000");
}

// The view's dots: a claimable kill quest lights the kill tab, a claimable damage quest the damage
// tab; quests in progress or claimed light nothing.
TEST_F(GuildPetFightTest, TheRewardDotsFollowTheClaimableGuildPetQuests) {
    struct Case {
        const char* name;
        std::vector<std::pair<QuestionType, int32_t>> quests; // type, state
        bool kill, hit;
    };
    const Case cases[] = {
        {"none ready", {{QuestionType::MeetPetKill, 0}, {QuestionType::MeetPetHit, 2}}, false, false},
        {"a kill ready", {{QuestionType::MeetPetKill, 1}, {QuestionType::MeetPetHit, 0}}, true, false},
        {"a damage ready", {{QuestionType::MeetPetHit, 1}, {QuestionType::Main, 1}}, false, true},
    };
    for (const Case& c : cases) {
        player->questionList.clear();
        int32_t id = 1;
        for (const auto& [type, state] : c.quests) {
            auto q = std::make_shared<QuestionData>();
            q->id = id;
            q->type = type;
            q->state = state;
            player->questionList.Set(id++, q);
        }
        MeetPetTaskReward::Refresh();
        EXPECT_EQ(MeetPetTaskReward::killRed, c.kill) << c.name;
        EXPECT_EQ(MeetPetTaskReward::hitRed, c.hit) << c.name;
    }
}

} // namespace
} // namespace Devozaz::test
