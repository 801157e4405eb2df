// The guild hall in the client's world: its opening and pending jumps, the notice measure, the
// building level-up, prayer, the guild tasks and the guild pet with its tasks, each against the
// loopback game server.
#include "tests/guild/GuildHallFixture.h"

namespace Devozaz::test {
namespace {

TEST_F(GuildHallTest, OpeningAsksForThePetAndTheTasksOnceAndBuildsSixCharacters) {
    Open();
    EXPECT_TRUE(RootMeetMain::IsShow());
    // The whole list is compared, so a repeated or additional request on opening fails the case
    // too.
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

TEST_F(GuildHallTest, ThePetPanelShowsBothPhasesAndTheirRankings) {
    Open();
    // Set after Open, which has already used up the answer without a pet; the click on the
    // character asks again and gets this one.
    Reply(MeetIni::SM_SEND_14020_PROTOCOL, Feeding(900, 4000));
    hall->OnClickNpc(hall->Npc->FindChild("1021"));
    Settle();
    MeetPet& pet = *hall->meetPet;
    EXPECT_TRUE(pet.gameObject()->activeSelf());
    // 900 fed of row 1's maxFeedCount of 1000.
    EXPECT_EQ(pet.Percent_->text(), "90.00%");
    EXPECT_EQ(pet.MyRank->text(), "2") << "the larger feed first";
    EXPECT_EQ(pet.FoodCountLabel->text(), "[ff0000]0[-]/[ffffff]1[-]");

    Reply(MeetIni::SM_SEND_14020_PROTOCOL, Fighting(1, 40000, 5000));
    MeetPet::GetInfo({});
    Settle();
    EXPECT_TRUE(pet.petFight->activeSelf());
    // 40000 left of row 1's maxHP of 50000.
    EXPECT_EQ(pet.FightPercent->text(), "80.00%");
    // The message gives player 7 one fight, so two of the day's three are left.
    EXPECT_EQ(pet.subTime->text(), "2/3");
    EXPECT_EQ(pet.MyFightRank->text(), "2") << "6000 before 3000";
    // The sum is the last field of the message, so a right value also shows that the lists before
    // it were read to their exact length.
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
    // The rows stand on both sides of the two limits. Pet 3 has not passed the kill target of 3,
    // and 4999 is one short of 5000; pet 4 has passed it, and 5000 counts as reached. The kill
    // quest is reported first, although 701 was put in the list first.
    const Case cases[] = {
        {"level 3, damage 4999", 3, 4999, {}},
        {"level 4, damage exactly 5000", 4, 5000, {801, 701}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player->questionList.clear();
        player->questionList.Set(701, PetQuest(701, QuestionType::MeetPetHit, 5000));
        player->questionList.Set(801, PetQuest(801, QuestionType::MeetPetKill, 3));
        // A state reply is a count, then a quest id and its state for each entry; state 1 is
        // finished.
        Body state(23200);
        state.Short(1).Int(801).Byte(1);
        Body other(23200);
        other.Short(1).Int(701).Byte(1);
        game.Server().SetReply(13201, {Written(std::move(state)), Written(std::move(other))});
        // Drops what was sent before this case, so the reports read below are its own.
        SentFrames();
        Reply(MeetIni::SM_SEND_14020_PROTOCOL, Fighting(c.level, 40000, c.damage));
        MeetPet::GetInfo({});
        Settle();
        std::vector<int32_t> reported;
        for (const auto& f : SentFrames())
            if (f.id == 13201) {
                const std::vector<uint8_t> b = f.Body();
                // The id is the first four bytes, highest first: 801 arrives as 0, 0, 3, 33, and 3
                // * 256 + 33 = 801.
                reported.push_back(b[0] << 24 | b[1] << 16 | b[2] << 8 | b[3]);
            }
        EXPECT_EQ(reported, c.reported);
        if (!c.reported.empty()) {
            // The reports await their states without the waiting indicator.
            ASSERT_TRUE(::testsupport::StepUntilLoopback(
                driver, [&] { return (*player->questionList.Find(701))->state == 1; }, game.Wait));
            EXPECT_TRUE(MeetPetTaskReward::killRed);
            // 701 is reported last and its state has been waited for, so the state of 801 must be
            // in by now.
            EXPECT_EQ((*player->questionList.Find(801))->state, 1);
        }
    }
}

} // namespace
} // namespace Devozaz::test

namespace Devozaz::test {
namespace {

// Repeats whole strings, not bytes: 25 copies of a Chinese character are 75 bytes in UTF-8 but
// measure 50. An n of 0 or less gives an empty string.
std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// The measure counts two for every character outside ASCII and for a typed "?"; above 50 the
// text is refused with its tip, otherwise sent as the notice.
TEST_F(GuildHallTest, TheNoticeMeasure) {
    Open();
    struct Case {
        const char* name;
        std::string text;
        int32_t measure;
        bool sent;
    };
    // The limit itself is still allowed: 25 * 2 = 50 is sent, while 49 + 2 = 51 is refused
    // although the text has just 50 characters. An empty notice is sent like any other.
    const Case cases[] = {
        {"25 Chinese characters", Repeat("海", 25), 50, true},
        {"26 Chinese characters", Repeat("海", 26), 52, false},
        {"50 ASCII letters", Repeat("a", 50), 50, true},
        {"49 letters and a question mark", Repeat("a", 49) + "?", 51, false},
        {"empty", "", 0, true},
    };
    // Set once for the whole loop; the empty message 30001 acknowledges each notice that goes out.
    game.Server().SetReply(MeetIni::SM_SEND_14004_PROTOCOL, {Written(Body(30001))});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RootMeetMain::MeasureText(c.text), c.measure);
        // Both records are emptied before the submit, so a tip or frame of the case before cannot
        // count for this one.
        uiEvents.clear();
        SentFrames();
        hall->input->SetValue(c.text, false);
        hall->OnSubmitNotice();
        Settle();
        const std::vector<sandbox::ReceivedFrame> sent = SentFrames();
        if (c.sent) {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].id, MeetIni::SM_SEND_14004_PROTOCOL);
            EXPECT_EQ(player->meetData->GongGao, c.text) << "the acknowledgement stores the notice";
        } else {
            EXPECT_TRUE(sent.empty());
            EXPECT_EQ(Tips(), (std::vector<std::string>{"L-40945"}));
        }
    }
}

// The first set flag only opens its panel and is cleared; a stored pet reward is shown first.
TEST_F(GuildHallTest, ThePendingJumps) {
    struct Case {
        const char* name;
        bool pet, island, sea;
        const char* opened; // a log line, or the pet panel
        bool petLeft, islandLeft, seaLeft;
    };
    // The flags are taken in the order pet, island, sea. In the first row the island flag is set
    // too but stays set, since one opening serves one jump; in the second the sea flag is the one
    // left over.
    const Case cases[] = {
        {"after a pet fight", true, true, false, "pet", false, true, false},
        {"an island quest", false, true, true, "no sea map to open", false, false, true},
        {"a ship quest", false, false, true, "no sea lane to open", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engineLog.Clear();
        MessageJumpPanel::awardList.clear();
        // The flags are static and outlive a round: the first leaves IslandFight set. So every
        // round writes all three, including those that must be false.
        MeetManager::PetFight = c.pet;
        MeetManager::IslandFight = c.island;
        MeetManager::SeaMove = c.sea;
        auto reward = std::make_shared<RewardData>();
        reward->resultRes.Set(ResType::Gold, 200);
        MeetPet::petReward = reward;
        Open();
        if (std::string(c.opened) == "pet") {
            EXPECT_TRUE(hall->meetPet->gameObject()->activeSelf());
            EXPECT_EQ(MeetPet::petReward, nullptr);
            EXPECT_TRUE(Logged("add award")) << "the stored reward first";
            EXPECT_FALSE(hall->Npc->GetChild(0)->activeSelf()) << "the characters hidden under the panel";
        } else {
            EXPECT_TRUE(Logged(c.opened));
            EXPECT_FALSE(hall->meetPet->gameObject()->activeSelf());
        }
        EXPECT_EQ(MeetManager::PetFight, c.petLeft);
        EXPECT_EQ(MeetManager::IslandFight, c.islandLeft);
        EXPECT_EQ(MeetManager::SeaMove, c.seaLeft);
        // Runs in every round, even where the panel never opened, so that the next Open starts
        // from a closed hall with its characters shown.
        hall->meetPet->OnCloseHandle();
        hall->ButtonClose();
    }
}

// The level-up's gates in order, a cost equal to the funds, and the main building's effect.
TEST_F(GuildHallTest, TheLevelUpGatesAndTheAcknowledgement) {
    Open();
    LevelWin& win = *hall->assistant->levelWin;
    game.Server().SetReply(MeetIni::SM_SEND_14011_PROTOCOL, {Written(Body(30001))});
    struct Case {
        const char* name;
        int32_t post, kind, funds;
        const char* tip; // none: sent
    };
    // Each refused row falls short in one condition alone: post 1 has funds enough, the shop at
    // level 2 could pay its 1200 but may not pass the main building's 2, and 1999 is one below the
    // cost of 2000. The last row shows that funds equal to the cost are enough.
    const Case cases[] = {
        {"a member without the right", 1, 1, 5000, "L-20062"},
        {"the shop at the main building's level", 3, 2, 5000, "L-10126"},
        {"too little wealth", 3, 1, 1999, "L-10127"},
        {"the main building, the funds exactly its cost", 3, 1, 2000, "L-20071:3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeetData& meet = *player->meetData;
        // Written again in every round, because an accepted level-up raises the level and takes
        // the funds; the rows therefore do not depend on their order.
        meet.meetBuildLevel = 2;
        meet.shopBuildLevel = 2;
        (*meet.playerlist)[0].postLevel = c.post;
        player->SetRes(ResType::MeetZiJin, c.funds, false);
        uiEvents.clear();
        SentFrames();
        win.Open(c.kind);
        win.onLevelUpHandle();
        Settle();
        EXPECT_EQ(Tips(), (std::vector<std::string>{c.tip}));
        if (std::string(c.tip) == "L-20071:3") {
            EXPECT_EQ(SentIds(), (std::vector<int16_t>{MeetIni::SM_SEND_14011_PROTOCOL}));
            // 2000 - 2000: the cost is taken once the acknowledgement is in.
            EXPECT_EQ(player->GetRes(ResType::MeetZiJin), 0);
            EXPECT_EQ(meet.meetBuildLevel, 3);
            EXPECT_EQ(hall->levelLabel->text(), "3");
            EXPECT_TRUE(win.Effect_ui_gonghui06->activeSelf()) << "only the main building's effect";
        } else {
            EXPECT_TRUE(SentIds().empty());
        }
    }
}

// Row 101's whole triples make the prayers; the diamonds' gate and the reply's effects.
TEST_F(GuildHallTest, PrayerFromRow101) {
    // Two triples, 1,1000,2 and 2,20,2, use six numbers and leave the last 2 over.
    EXPECT_EQ(Pray::Parse("1,1000,2,2,20,2,2").size(), 2u) << "the seventh number is ignored";
    Open();
    hall->OnClickNpc(hall->Npc->FindChild("1022"));
    Pray& pray = *hall->pray;
    // Fatal, because the second child is read right after it.
    ASSERT_EQ(pray.Grid->ChildCount(), 2);
    PrayItem& diamond = *pray.Grid->GetChild(1)->GetComponent<PrayItem>();
    player->SetRes(ResType::Money, 19, false);
    SentFrames();
    diamond.OnClickHandle();
    // A single frame instead of Settle: no request is expected, so there is no answer to wait for.
    driver.Step();
    EXPECT_TRUE(SentIds().empty()) << "one diamond short opens the box";
    ASSERT_FALSE(GameUIMessageBox::instance()->yesNoBoxlist.empty());
    EXPECT_EQ(GameUIMessageBox::instance()->yesNoBoxlist.back()->label->text(), "L-40884:1") << "1 missing";
    Body reward(MeetIni::SM_REC_24013_PROTOCOL);
    reward.Byte(1).Byte(1).Int(500).Byte(0).Byte(0);
    game.Server().SetReply(MeetIni::SM_SEND_14013_PROTOCOL, {Written(std::move(reward))});
    // Exactly the price of the second prayer, so the gate must let an equal sum pass and leave 0.
    player->SetRes(ResType::Money, 20, false);
    engineLog.Clear();
    diamond.OnClickHandle();
    Settle();
    EXPECT_EQ(SentIds(), (std::vector<int16_t>{MeetIni::SM_SEND_14013_PROTOCOL}));
    EXPECT_EQ(player->GetRes(ResType::Money), 0);
    EXPECT_TRUE(player->meetData->isPray);
    // One prayer closes both buttons, not just the one clicked.
    for (int i = 0; i < 2; ++i)
        EXPECT_FALSE(pray.Grid->GetChild(i)->GetComponent<PrayItem>()->btn->GetComponent<eng::ui::Button>()->isEnabled());
    EXPECT_TRUE(diamond.Effect_ui_gonghui04->activeSelf());
    EXPECT_TRUE(Logged("add award")) << "after the effect, the reward display";
}

} // namespace
} // namespace Devozaz::test

namespace Devozaz::test {
namespace {

// Starts every case with the hall open, the task panel shown and the frames of both already
// dropped.
class GuildTaskTest : public GuildHallTest {
protected:
    void SetUp() override {
        // Must come first: it makes the player, the hall and the default answers that Open below
        // relies on.
        GuildHallTest::SetUp();
        // Quest 601 has no extra reward fields, while 604 carries a limit of 2 and an argument of
        // 30; the countdown case uses both kinds.
        LoadTable(XmlType::questTemplate, {{601, {{"type", "4"}, {"condition_task", "36"}, {"args", "1"}, {"quality", "1"}}},
                                           {604, {{"type", "4"}, {"condition_task", "36"}, {"args", "1"}, {"quality", "2"},
                                                  {"extraRewardLimit", "2"}, {"extraRewardArg", "30"}}}});
        Open();
        hall->OnClickNpc(hall->Npc->FindChild("1023"));
        Settle();
        SentFrames();
    }
    // Takes quest id as the taken task, given that many minutes ago, in state.
    void Taken(int32_t id, int64_t minutesAgo, int32_t state) {
        Body b(MeetIni::SM_REC_24030_PROTOCOL);
        const int64_t now = DevozazTools::ServerNow().time_since_epoch().count();
        // The start time is in milliseconds of server time, so 10 minutes ago is now - 600000.
        b.Byte(0).Byte(0).Int(id).Byte(1).Byte(static_cast<uint8_t>(state)).Long(now - minutesAgo * 60000);
        Reply(MeetIni::SM_SEND_14030_PROTOCOL, std::move(b));
        // Opening the panel asks for the task info again, so the taken task reaches the client
        // through its message reader and not by a direct edit.
        hall->meetTask->Open();
        Settle();
    }
    // A refusal names the message that would have been the answer, not the request: a refused
    // redraw carries 24030, though 14032 was sent.
    static Body Refused(int16_t of) {
        Body b(20000);
        b.Short(1).Short(of);
        return b;
    }
};

// Row 105 "0,0,10,20,50": free, free, 10, 20, 50 and 50 from then on.
TEST_F(GuildTaskTest, TheRedrawPrices) {
    MeetTask& task = *hall->meetTask;
    const char* prices[] = {"free", "free", "10", "20", "50", "50"};
    for (int32_t k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        // flushCount is the number of redraws already made and picks the entry: 2 reads the third,
        // 10, and 5 lies past the end and keeps the last price, 50.
        player->meetData->meetTaskVO.flushCount = k;
        task.UpdateMoneyLabel();
        const bool free = std::string(prices[k]) == "free";
        EXPECT_EQ(task.freeLabel->activeSelf(), free);
        EXPECT_EQ(task.freeBtn->GetComponent<eng::ui::Button>()->normalSprite, free ? "anniu_huang" : "anniu2");
        // The price text is compared only where there is a price; under "free" its content does
        // not matter.
        if (!free) { EXPECT_EQ(task.moneyLabel->text(), prices[k]); }
    }
}

// The price is taken by the state that answers its own redraw only: a refused redraw takes
// nothing, and neither does a later task info.
TEST_F(GuildTaskTest, ARedrawIsPaidByItsOwnAnswerOnly) {
    // Two redraws made, so the next costs 10 and the 25 held would cover it.
    player->meetData->meetTaskVO.flushCount = 2;
    player->SetRes(ResType::Money, 25, false);
    game.Server().SetReply(MeetIni::SM_SEND_14032_PROTOCOL, {Written(Refused(MeetIni::SM_REC_24030_PROTOCOL))});
    RootMeetMain::RefurbishMeetTask();
    Settle();
    // A plain task info arrives as the same message 24030 as a redraw's answer. If the refused
    // redraw left its price pending, this opening would take the 10.
    hall->meetTask->Open();
    Settle();
    EXPECT_EQ(player->GetRes(ResType::Money), 25) << "refused, and the next state takes nothing";
    // The info just read has put flushCount back to 0, where a redraw is free, so it must be set
    // to 2 again.
    player->meetData->meetTaskVO.flushCount = 2;
    Reply(MeetIni::SM_SEND_14032_PROTOCOL, Cards(3, {604, 602, 601}));
    RootMeetMain::RefurbishMeetTask();
    Settle();
    // 25 - 10, taken by the answer to this redraw.
    EXPECT_EQ(player->GetRes(ResType::Money), 15);
    hall->meetTask->Open();
    Settle();
    EXPECT_EQ(player->GetRes(ResType::Money), 15) << "a later task info deducts nothing";
    EXPECT_EQ(player->meetData->meetTaskVO.flushCount, 0) << "the info's own state";
}

// A task of extraRewardLimit 2 given 10 minutes ago with extraRewardArg 30 counts down from 20
// minutes; a commit of extraRewardLimit 0 reads one drop block.
TEST_F(GuildTaskTest, TheExtraRewardCountdownAndTheCommit) {
    Taken(604, 10, 0);
    MeetTask& task = *hall->meetTask;
    EXPECT_TRUE(task.time->activeSelf());
    EXPECT_TRUE(task.special->activeSelf());
    // 30 - 10 = 20 minutes, counted in seconds; the tolerance of 1 allows for the clock moving on
    // during the request.
    EXPECT_NEAR(task._curTicketr, 20 * 60, 1);
    // State 1 marks the task as finished, which passGet needs before the commit below.
    Taken(601, 0, 1);
    EXPECT_TRUE(MeetTask::passGet());
    Body reward(MeetIni::SM_REC_24031_PROTOCOL);
    reward.Byte(1).Byte(1).Int(500).Byte(0).Byte(0);
    // The commit 14033 is answered by message 24031, so the two numbers do not match as they do
    // for other requests.
    game.Server().SetReply(MeetIni::SM_SEND_14033_PROTOCOL, {Written(std::move(reward))});
    SentFrames();
    engineLog.Clear();
    task.FinishTask();
    Settle();
    const std::vector<sandbox::ReceivedFrame> sent = SentFrames();
    // Other requests may follow the commit, so only the first frame is checked; its body is one
    // Int of 0.
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0].id, MeetIni::SM_SEND_14033_PROTOCOL);
    EXPECT_EQ(sent[0].Body(), (std::vector<uint8_t>{0, 0, 0, 0}));
    // The body holds a single drop block, so no refusal here means that no second block was asked
    // for.
    EXPECT_FALSE(Logged("guild task reward refused"));
    EXPECT_TRUE(Logged("add award"));
}

} // namespace
} // namespace Devozaz::test

namespace Devozaz::test {
namespace {

// A state reply whose count the body cannot hold is logged and changes nothing.
TEST_F(GuildHallTest, AStateReplyWithABadCountIsSkipped) {
    Open();
    player->questionList.clear();
    player->questionList.Set(701, PetQuest(701, QuestionType::MeetPetHit, 5000));
    Body bad(23200);
    // The count claims 900 entries of 5 bytes, 4500 in all, but one entry follows. That entry is
    // well formed, so a state still at 0 shows that the reply is dropped whole and not read as far
    // as it goes.
    bad.Short(900).Int(701).Byte(1);
    game.Server().SetReply(13201, {Written(std::move(bad))});
    engineLog.Clear();
    // Damage of 5000 reaches the target of quest 701, which makes the check send the report that
    // gets the bad answer.
    Reply(MeetIni::SM_SEND_14020_PROTOCOL, Fighting(1, 40000, 5000));
    MeetPet::GetInfo({});
    Settle();
    // Settle covers the pet info alone, so the log line is what tells that the report's answer has
    // been read; checking the state earlier would prove nothing.
    ASSERT_TRUE(::testsupport::StepUntilLoopback(driver, [&] { return Logged("guild pet quest states refused"); }, game.Wait));
    EXPECT_EQ((*player->questionList.Find(701))->state, 0);
}

} // namespace
} // namespace Devozaz::test
