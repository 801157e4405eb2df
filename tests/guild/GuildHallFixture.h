/*
 * Loads the table rows the hall's cases calculate with, enters the game with the guild windows and
 * scripts the first answers. SetUp fills player and hall; Open then shows the window and waits for
 * the pet info and the task cards. A case sets a new answer with Reply before the action that asks
 * for it, lets Settle run frames until no request waits, and reads the traffic through SentFrames
 * or SentIds. The Body builders write the fields in message order, so a change to that order must
 * be made here too.
 */
#pragma once
// The guild hall's test world: the hall's tables, a member of post 3 in guild 31 "Tide", the
// hall's window made, and the loopback game server answering the hall's first requests; with the
// pet info and quest records the hall's tests build.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/res/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "src/app/DevozazTools.h"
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
#include "tests/guild/GuildWindowsFixture.h"
#include "tests/support/FeatureFixture.h"
#include "tests/support/LanguageTexts.h"
#include "tests/support/TableWorld.h"

namespace Devozaz::test {

class GuildHallTest : public GuildWindowsTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        // A text repeats its own key, so a case can tell from Tips() which message was shown, and
        // {0} shows the argument it was given.
        SetNamedLanguageTexts(-41600, -10000,
                              {{-40945, "L-40945"}, {-20062, "L-20062"}, {-10126, "L-10126"}, {-10127, "L-10127"},
                               {-20071, "L-20071:{0}"}, {-20072, "L-20072:{0}"}, {-40884, "L-40884:{0}"}, {-10141, "L-10141"},
                               {-20076, "L-20076"}, {-10132, "L-10132"}, {-10130, "L-10130"}, {-40940, "L-40940:{0}"},
                               {-40939, "L-40939:{0}"}});
        LoadTable(XmlType::constantTemplate, {{35, {{"value", "4,3,3,3,6,3"}}},
                                              {96, {{"value", "3"}}},
                                              {97, {{"value", "2"}}},
                                              {101, {{"value", "1,1000,2,2,20,2,2"}}},
                                              {105, {{"value", "0,0,10,20,50"}}},
                                              {106, {{"value", "5"}}},
                                              {134, {{"value", "20:00"}}}});
        // A cost stands in the row of the current level: leaving level 2 costs the main building
        // 2000, the sum the level-up cases meet with 1999 and 2000.
        LoadTable(XmlType::guildTemplate, {{1, {{"mainLevelUp", "1000"}, {"shopLevelUp", "600"}}},
                                           {2, {{"mainLevelUp", "2000"}, {"shopLevelUp", "1200"}}},
                                           {3, {{"mainLevelUp", "0"}, {"shopLevelUp", "0"}}}});
        // Row 2 has a maxHP of 0 on purpose, for the panel's percentage; row 4 is the last level.
        LoadTable(XmlType::guildBossTemplate, {{1, {{"needItemId", "209001"}, {"maxFeedCount", "1000"}, {"maxHP", "50000"}, {"oneFeed", "100"}}},
                                               {2, {{"needItemId", "209001"}, {"maxFeedCount", "1000"}, {"maxHP", "0"}}},
                                               {3, {{"needItemId", "209001"}, {"maxFeedCount", "1000"}, {"maxHP", "50000"}}},
                                               {4, {{"needItemId", "209001"}, {"maxFeedCount", "1000"}, {"maxHP", "50000"}}}});
        // A fatal failure inside the helper would only leave the helper; the macro ends SetUp as
        // well, before hall is read.
        ASSERT_NO_FATAL_FAILURE(EnterWithGuildWindows());
        hall = RootMeetMain::instance();
        ASSERT_NE(hall, nullptr);
        MeetData& meet = *player->meetData;
        meet.meetId = 31;
        meet.name = "Tide";
        meet.meetBuildLevel = 2;
        meet.shopBuildLevel = 1;
        MeetManager::Init();
        MeetPlayerItemData self;
        // The same id 7 stands in the rankings of Feeding and Fighting, which is how the panel
        // finds the player's own place.
        self.playerId = 7;
        self.playerName = "Me";
        self.postLevel = 3;
        meet.playerlist = std::vector<MeetPlayerItemData>{self};
        Reply(MeetIni::SM_SEND_14020_PROTOCOL, NoPet());
        Reply(MeetIni::SM_SEND_14030_PROTOCOL, Cards(0, {601, 602, 603}));
    }

    void Reply(int16_t request, Body body) { game.Server().SetReply(request, {Written(std::move(body))}); }
    // Watches waitPool alone. A message sent without a waiting entry, such as the quest report
    // 13201, needs its own wait on its effect.
    void Settle() { ASSERT_TRUE(::testsupport::StepUntilLoopback(driver, [&] { return net->waitPool().empty(); }, game.Wait)); }
    // The frames the client sent since the last call (the heartbeat and the window reports left out).
    std::vector<sandbox::ReceivedFrame> SentFrames() {
        std::string error;
        std::vector<sandbox::ReceivedFrame> out = game.SentFrames(&error);
        std::erase_if(out, [](const sandbox::ReceivedFrame& f) { return f.id == 101 || f.id == 10011; });
        return out;
    }
    // Uses up the frames as SentFrames does, so a case that needs both ids and bodies must keep
    // the frames instead.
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
    // The Int of 0 means no task is taken, so the cards follow; Taken in the task tests writes a
    // quest id there.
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

inline Body Feeding(int32_t feed, int32_t bossHpSum) {
    // Player 7's 300 is written before member 9's 600, so a rank of 2 proves the client sorts the
    // list.
    Body b(MeetIni::SM_REC_24020_PROTOCOL);
    b.Byte(1).Int(feed).Byte(0).Byte(0).Byte(0);
    b.Byte(2).Int(7).Short(300).Int(9).Short(600);
    b.Int(bossHpSum);
    return b;
}

// Fought: two members' fights and the feed ranking.
inline Body Fighting(uint8_t petId, int32_t hp, int32_t bossHpSum) {
    Body b(MeetIni::SM_REC_24020_PROTOCOL);
    b.Byte(petId).Int(1000).Byte(1).Byte(1).Byte(1);
    b.Long(1767000000000).Int(hp).Int(6000).Int(3500);
    // A member is an id, a count of fights and the damage of each: 9 made 2500 + 3500 = 6000,
    // player 7 one fight of 3000.
    b.Byte(2).Int(9).Byte(2).Int(2500).Int(3500).Int(7).Byte(1).Int(3000);
    b.Byte(1).Int(9).Short(600);
    b.Int(bossHpSum);
    return b;
}

inline std::shared_ptr<QuestionData> PetQuest(int32_t id, QuestionType type, int32_t target) {
    auto q = std::make_shared<QuestionData>();
    q->id = id;
    q->type = type;
    q->state = 0;
    q->AllNum = target;
    q->about = "Quest " + std::to_string(id);
    return q;
}

} // namespace Devozaz::test
