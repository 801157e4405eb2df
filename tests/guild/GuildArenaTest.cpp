// The guild arena window against the loopback server: the state reply over its four states, the
// sign-up's gates, the phase timer, the attack and the defence line-ups, the records and their
// sharing, the history, and replies whose counts do not fit.
#include "tests/guild/GuildHallFixture.h"

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "src/app/TimeManager.h"
#include "src/battle/BattleEnums.h"
#include "src/battle_view/GameUIFightChange.h"
#include "src/data/FeatureDataManagers.h"
#include "src/data/HeroData.h"
#include "src/guild/GuildArenaPanel.h"
#include "tests/support/WindowParts.h"

namespace Devozaz::test {
namespace {

using Arena = GuildArenaPanel;

// One member record of the battle page: one hero, the leading one.
void Member(Body& b, int32_t id, const char* name, uint8_t first, uint8_t second, uint8_t out) {
    // The calls append to the body in order, so this is the order the reader takes the fields in.
    // A field added, dropped or resized here shifts everything after it in each page that uses a
    // member.
    b.Int(id).Str(name).Byte(1).Short(20).Byte(2).Int(10001).Int(900).Byte(1).Int(10001).Short(20).Byte(2).Byte(1);
    // The two attack counts and the 5 come back as the cell's record text: first 1 and second 0
    // read "R 1/0/5". A nonzero last byte marks the member as knocked out.
    b.Byte(first).Byte(second).Short(5).Byte(out);
}

class GuildArenaTest : public GuildHallTest {
protected:
    void SetUp() override {
        GuildHallTest::SetUp();
        // Short texts stand in for the language rows, so the expectations can name the result
        // exactly: "Left {0}" with 2 left becomes "Left 2".
        SetNamedLanguageTexts(-41700, -10000,
                              {{-40657, "Unranked"}, {-40230, "Matching"}, {-41542, "Matched"}, {-41104, "Left {0}"},
                               {-41084, "Starts {0}"}, {-41083, "Ends {0}"}, {-41085, "R {0}/{1}/{2}"}, {-41599, "Won"},
                               {-41600, "Lost"}, {-20119, "No guild"}, {-10085, "No guild to sign"}, {-20123, "Few {0}"},
                               {-10124, "Low level"}, {-20148, "Say"}, {-20150, "Shared"}});
        // Three numbers for each sign-up type. The third is its price in horns, 100 and 300, and
        // the 3 that opens the second group is the guild level that type needs.
        LoadTable(XmlType::constantTemplate, {{Arena::MatchRow, {{"value", "1,0,100,3,0,300"}}}});
        // Both templates are registered before they are instantiated. The formation window stands
        // ready because the attack and the defence open it over the arena.
        RegisterFightChangeTemplate();
        formation = eng::Templates::Instantiate(GameUIFightChange::TemplateName);
        Arena::RegisterTemplate();
        window = eng::Templates::Instantiate(Arena::TemplateName);
        // The window gets one step before its instance is asked for. If there is none, the
        // assertion ends SetUp, and the test body does not run.
        driver.Step();
        arena = Arena::instance();
        ASSERT_NE(arena, nullptr);
        // Taken once, so the times in the state replies and the values expected of them share one
        // base even when the server clock moves on during a test.
        now = TimeManager::GetEpochSyn();
    }
    void TearDown() override {
        // TearDown also runs after a SetUp that stopped early, so a window that was never made is
        // skipped. Both go before the base fixture takes down what they stand on.
        for (eng::Ref<eng::GameObject>* w : {&window, &formation})
            if (*w) eng::Object::DestroyImmediate(w->Get());
        GuildHallTest::TearDown();
    }
    // Horns, the match number, the rank, the state and what it carries, then six times.
    Body State(int32_t horns, uint8_t state, const std::function<void(Body&)>& carries = {}, std::vector<int32_t> times = {}) const {
        Body b(Arena::SM_WORKDGUILD_INFO);
        // The match number is 4, and the rank 0 is what the window shows as "Unranked".
        b.Int(horns).Int(4).Int(0).Byte(state);
        if (carries) carries(b);
        // Without times of its own a reply gets three phases end to end: one begun ten seconds ago
        // that runs to now + 100, one to now + 200, and the battle to now + 300. The page follows
        // the state byte, so a case may send state 3 with these times.
        if (times.empty()) times = {now - 10, now + 100, now + 100, now + 200, now + 200, now + 300};
        for (int32_t t : times) b.Int(t);
        return b;
    }
    // The battle page of two own members (the player 7 among them) and one opposing one.
    static void Page(Body& b, uint8_t myFirst, uint8_t mySecond, bool withMe = true) {
        // The opposing guild's server 12 and name are joined on the page as "Rivals S.12". The
        // closing byte counts the own members and must match the two records that follow.
        b.Int(0).Int(12).Str("Rivals").Int(40).Int(30).Byte(2);
        // The player's id is 7, so sending 70 instead gives a page on which the player does not
        // fight.
        Member(b, withMe ? 7 : 70, "Me", myFirst, mySecond, 0);
        Member(b, 8, "Ann", 0, 0, 0);
        b.Byte(1);
        Member(b, 21, "Rex", 0, 0, 1);
    }
    void OpenWith(Body state) {
        // The answer is set up before the window opens, because opening sends the request. Settle
        // then lets the reply arrive and be shown.
        Reply(Arena::CM_WORKDGUILD_INFO, std::move(state));
        Arena::ButtonOpen();
        Settle();
    }
    // The battle phase's times from the server clock now, as seconds from now.
    static void Times(int32_t start, int32_t end) {
        // Writes over the times the last state reply brought, so it must come after OpenWith. The
        // clock is read afresh here, since a countdown is measured from the present and not from
        // SetUp.
        GuildWorldDataManager& w = *UserDataManager::Instance().mGuildWorldDataManager;
        const int32_t at = TimeManager::GetEpochSyn();
        w.tBattleStartTime = at + start;
        w.tBattleEndTime = at + end;
    }
    eng::GameObject* At(const std::string& path) const { return window->FindChild(path); }
    std::string Text(const std::string& path) const { return ::testsupport::LabelAt(window.Get(), path); }
    bool ShownAt(const std::string& path) const { return ::testsupport::ShownAt(window.Get(), path); }
    bool EnabledAt(const std::string& path) const {
        eng::GameObject* o = At(path);
        auto* b = o ? o->GetComponent<eng::ui::Button>() : nullptr;
        // Also false when the path or its button does not exist, so a test that expects a disabled
        // button should first check that the object is shown.
        return b && b->isEnabled();
    }

    eng::Ref<eng::GameObject> window, formation;
    // A plain pointer to the window's component, usable only while the window above is alive.
    Arena* arena = nullptr;
    int32_t now = 0;
};

// 28700 over its states: the page, what it carries before the six times, the attacks left and
// the member cells.
TEST_F(GuildArenaTest, TheStateReplyOverItsStates) {
    struct Case {
        const char* name;
        uint8_t state;
        std::function<void(Body&)> carries;
        const char* page;
        bool begin, ready;
        int32_t chosen;
    };
    const Case cases[] = {
        {"not signed up", 0, {}, "0", true, false, 0},
        {"signed up for the second type", 1, [](Body& b) { b.Byte(1); }, "0", false, true, 1},
        {"troops", 2, [](Body& b) { Page(b, 1, 0); }, "1", false, true, 1},
        {"battle", 3, [](Body& b) { Page(b, 1, 1); }, "1", false, true, 1},
    };
    // The cases share one window, so each closes it at the end and the next one opens it afresh.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenWith(State(250, c.state, c.carries));
        EXPECT_FALSE(Logged("guild arena state refused"));
        EXPECT_EQ(Arena::nowState, c.state);
        EXPECT_EQ(Arena::chooseType, c.chosen);
        EXPECT_TRUE(ShownAt(c.page));
        EXPECT_FALSE(ShownAt(c.page == std::string("0") ? "1" : "0"));
        EXPECT_EQ(ShownAt("0/Begin"), c.begin);
        // The battle's end is the last of the six times, so a right value here shows that
        // everything before it was read at its proper length.
        EXPECT_EQ(UserDataManager::Instance().mGuildWorldDataManager->tBattleEndTime, now + 300);
        EXPECT_EQ(player->GetRes(ResType::Horn), 250);
        if (c.state == 0) {
            EXPECT_EQ(Text("0/Rank"), "Unranked");
            EXPECT_EQ(Text("0/Begin/Grid/0/Need"), "x100");
            // A need the player cannot meet is marked red: 250 horns cover the 100 of the first
            // type but not the 300 of the second.
            EXPECT_EQ(Text("0/Begin/Grid/1/Need"), "[FF0000]x300") << "250 horns are too few";
            EXPECT_EQ(Text("0/Begin/Grid/1/Lv"), "[FF0000]Lv.3") << "the guild is at level 2";
        }
        if (c.state == 1) {
            EXPECT_EQ(Text("0/Ready"), "Matching");
        }
        if (c.state >= 2) {
            EXPECT_EQ(Text("1/Up/Name2"), "Rivals S.12");
            // Both values fit three attacks less the two counts in the player's own record: 1 and
            // 0 leave 2, 1 and 1 leave 1.
            EXPECT_EQ(arena->changeTime, c.state == 2 ? 2 : 1);
            EXPECT_EQ(Text("1/Up/Change"), c.state == 2 ? "Left 2" : "Left 1");
            // Own members in the even cells, the opposing one in the first odd cell.
            ASSERT_NE(At("1/Panel/Grid"), nullptr);
            // The sides alternate, so the grid has twice the larger side's cells: two own members
            // against one give 4. Opposing cells are named by the negated id, which keeps the
            // sides apart and is what FightHero is given.
            ASSERT_EQ(At("1/Panel/Grid")->ChildCount(), 4);
            EXPECT_EQ(At("1/Panel/Grid")->GetChild(0)->name(), "7");
            EXPECT_EQ(At("1/Panel/Grid")->GetChild(1)->name(), "-21");
            EXPECT_EQ(At("1/Panel/Grid")->GetChild(2)->name(), "8");
            EXPECT_FALSE(At("1/Panel/Grid")->GetChild(3)->activeSelf()) << "the smaller side's cell stays empty";
            EXPECT_TRUE(ShownAt("1/Panel/Grid/-21/Out"));
            EXPECT_TRUE(ShownAt("1/Panel/Grid/-21/Fight"));
            EXPECT_FALSE(EnabledAt("1/Panel/Grid/-21/Fight")) << "knocked out";
            EXPECT_FALSE(ShownAt("1/Panel/Grid/7/Fight")) << "no own member is a target";
            EXPECT_EQ(Text("1/Panel/Grid/7/Record"), c.state == 2 ? "R 1/0/5" : "R 1/1/5");
            EXPECT_FALSE(arena->cantFightLabel->activeSelf());
            // The line-up can be changed only in the troop phase; once the battle runs the button
            // is off.
            EXPECT_EQ(EnabledAt("1/Down/Array"), c.state == 2);
        }
        arena->ButtonClose();
    }

    OpenWith(State(250, 3, [](Body& b) { Page(b, 3, 0, false); }));
    EXPECT_EQ(arena->changeTime, 0) << "the player is not among the fighters";
    EXPECT_TRUE(arena->cantFightLabel->activeSelf());
    EXPECT_FALSE(ShownAt("1/Panel/Grid/-21/Fight")) << "no attacks left";
    arena->ButtonClose();

    // A member count beyond the body: logged, and nothing taken from it.
    OpenWith(State(9, 3, [](Body& b) { b.Int(0).Int(12).Str("Rivals").Int(40).Int(30).Byte(200); }));
    // The count promises 200 members, but only the six times, 24 bytes, follow it.
    EXPECT_TRUE(Logged("guild arena state refused, nothing changed"));
    // The 9 horns stand ahead of the bad count in the reply, yet the 250 of the earlier replies
    // remain: nothing is applied until the whole reply has been read.
    EXPECT_EQ(player->GetRes(ResType::Horn), 250);
}

// Sign-up: the chosen type goes 1-based; horns are tested before the level; without a guild
// neither opening nor signing up sends anything.
TEST_F(GuildArenaTest, SignUpGates) {
    Reply(Arena::CM_WORKGUILD_MATCH, Body(Arena::SM_ACK));
    struct Case {
        const char* name;
        int32_t type, horns, level;
        const char* tip; // none: sent
    };
    // The sent cases sit exactly on the limits, 100 horns at level 1 and 300 at level 3, and the
    // refused ones are one short. The third fails both gates, so its tip shows which is tested
    // first.
    const Case cases[] = {
        {"the first type", 0, 100, 1, nullptr},
        {"the second type", 1, 300, 3, nullptr},
        {"too few horns and too low", 1, 299, 1, "few"},
        {"too low", 1, 300, 2, "Low level"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenWith(State(c.horns, 0));
        player->meetData->meetBuildLevel = c.level;
        arena->ChooseType(std::to_string(c.type));
        uiEvents.clear();
        // Taking the sent frames empties the list, so the request made by opening the window is
        // not counted below.
        SentFrames();
        arena->Match();
        Settle();
        const std::vector<sandbox::ReceivedFrame> sent = SentFrames();
        if (c.tip) {
            EXPECT_TRUE(sent.empty());
            // "few" only marks the case: the full tip holds the horns' name, which is looked up
            // when the test runs.
            const std::string tip = c.tip == std::string("few") ? "Few " + DevozazTools::GetResLanguage(ResType::Horn) : c.tip;
            EXPECT_EQ(Tips(), (std::vector<std::string>{tip}));
        } else {
            ASSERT_EQ(sent.size(), 2u);
            EXPECT_EQ(sent[0].id, Arena::CM_WORKGUILD_MATCH);
            EXPECT_EQ(sandbox::ToHex(sent[0].Body()), c.type == 0 ? "01" : "02");
            EXPECT_EQ(sent[1].id, Arena::CM_WORKDGUILD_INFO) << "the acknowledgement asks again";
        }
        arena->ButtonClose();
    }
    player->meetData->meetId = 0;
    uiEvents.clear();
    SentFrames();
    // Opening and signing up each give their own tip, and the list below checks them in this
    // order.
    Arena::ButtonOpen();
    arena->Match();
    Settle();
    EXPECT_TRUE(SentFrames().empty());
    EXPECT_EQ(Tips(), (std::vector<std::string>{"No guild", "No guild to sign"}));
    EXPECT_FALSE(window->activeSelf());
}

// The phase timer: a battle begun a second ago asks again; in the troop phase a later first tick
// asks once; the battle phase counts to its end and then asks.
TEST_F(GuildArenaTest, ThePhaseTimer) {
    struct Case {
        const char* name;
        uint8_t state;
        int32_t battleStart, battleEnd;
        bool asks;
        const char* shown;
    };
    // Start and end are seconds from now, negative for the past. The last case has nothing left,
    // and zero already counts as over.
    const Case cases[] = {
        {"troops, a minute to the battle", 2, 60, 200, false, "Starts 00:01:00"},
        {"the battle begun a second ago", 3, -1, 200, true, nullptr},
        {"troops, the battle begun five seconds ago", 2, -5, 200, true, nullptr},
        {"battle, twenty seconds left", 3, -100, 20, false, "Ends 00:00:20"},
        {"battle, at its end", 3, -100, 0, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The flag that a late tick has already asked outlives closing the window, so without this
        // reset an earlier case could silence a later one.
        arena->battleAsked = false;
        OpenWith(State(5, c.state, [](Body& b) { Page(b, 0, 0); }));
        Times(c.battleStart, c.battleEnd);
        SentFrames();
        arena->RefreshTime();
        Settle();
        const std::vector<sandbox::ReceivedFrame> sent = SentFrames();
        // A null text below means that the label is not checked, since a tick that asks again has
        // no countdown to compare.
        EXPECT_EQ(!sent.empty() && sent[0].id == Arena::CM_WORKDGUILD_INFO, c.asks);
        if (c.shown) {
            EXPECT_EQ(Text("1/Up/Time"), c.shown);
        }
        arena->ButtonClose();
    }
    // The troop phase's late tick asks once: the next ticks count to the battle's end.
    arena->battleAsked = false;
    OpenWith(State(5, 2, [](Body& b) { Page(b, 0, 0); }));
    Times(-5, 50);
    arena->RefreshTime();
    Settle();
    SentFrames();
    // The first tick's request was answered by the state reply still set up, which put the
    // battle's start back into the future. The times are set again so that this tick is late too.
    Times(-5, 50);
    arena->RefreshTime();
    Settle();
    EXPECT_TRUE(SentFrames().empty());
    // The 50 seconds run to the battle's end, though the text is still the troop phase's "Starts".
    EXPECT_EQ(Text("1/Up/Time"), "Starts 00:00:50");
}

// The attack: the formation in the arena's kind, 18702 byte for byte; a refusal of the record
// closes the formation and asks again. The defence sends kind 6 and sets the own cell's power.
TEST_F(GuildArenaTest, AttackAndDefence) {
    player->unitNormal = {0, 0, 0, 0, 0, 0};
    player->unitPetNormal = 3;
    OpenWith(State(5, 3, [](Body& b) { Page(b, 0, 0); }));
    // The attack is answered with a refusal: the code -100 and the id of the fight reply it stands
    // for.
    Reply(Arena::CM_WORKDGUILD_FIGHT, Body(20000).Short(-100).Short(Arena::SM_FIGHT));
    arena->FightHero("-21");
    ASSERT_TRUE(GameUIFightChange::IsShow());
    EXPECT_EQ(GameUIFightChange::type, static_cast<int32_t>(BattleType::GuildArena));
    SentFrames();
    arena->FightChange_CallBack({5, 6, 0, 0, 0, 0});
    Settle();
    const std::vector<sandbox::ReceivedFrame> sent = SentFrames();
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent[0].id, Arena::CM_WORKDGUILD_FIGHT);
    // Eight integers: the six places of the formation, the pet 3, and the target 0x15, which is
    // 21, the cell's name without its minus sign.
    EXPECT_EQ(sandbox::ToHex(sent[0].Body()), "00000005" "00000006" "00000000" "00000000" "00000000" "00000000" "00000003" "00000015");
    EXPECT_EQ(sent[1].id, Arena::CM_WORKDGUILD_INFO) << "the refusal asks again";
    EXPECT_FALSE(GameUIFightChange::IsShow());
    // The chosen formation is kept on the player although the fight was refused.
    EXPECT_EQ(player->unitNormal, (std::vector<int32_t>{5, 6, 0, 0, 0, 0}));
    arena->ButtonClose();

    OpenWith(State(5, 2, [](Body& b) { Page(b, 0, 0); }));
    Reply(Arena::CM_LINEUP, Body(Arena::SM_ACK));
    player->unitPetGuildArena = 0;
    arena->OpenArray();
    ASSERT_TRUE(GameUIFightChange::IsShow());
    EXPECT_EQ(GameUIFightChange::type, static_cast<int32_t>(BattleType::GuildArenaDefault));
    SentFrames();
    arena->ChangeArray({0, 0, 0, 0, 0, 0});
    Settle();
    const std::vector<sandbox::ReceivedFrame> saved = SentFrames();
    // Only the line-up itself is sent, with no new state request, so the power checked below was
    // set by the window and not by a reply.
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].id, Arena::CM_LINEUP);
    EXPECT_EQ(sandbox::ToHex(saved[0].Body()).substr(0, 2), "06");
    EXPECT_FALSE(GameUIFightChange::IsShow());
    EXPECT_EQ(Text("1/Panel/Grid/7/Power"), "0") << "an empty defence has no power";
}

// Records: the score change, the win texts and the share (cancelled: nothing sent); the history's
// texts; bad counts logged.
TEST_F(GuildArenaTest, RecordsAndHistory) {
    OpenWith(State(5, 3, [](Body& b) { Page(b, 0, 0); }));
    Body records(Arena::SM_WORKDGUILD_BATTLE_LIST);
    records.Short(2);
    // Each side ends with its win flag and score change: 1 and 5 read as won and "+5", while Rex's
    // 0 and 0 read as lost with no number.
    records.Int(501).Str("Me").Short(20).Byte(2).Byte(0).Int(10001).Byte(1).Short(5);
    records.Str("Rex").Short(21).Byte(1).Byte(0).Int(10002).Byte(0).Short(0);
    records.Int(502).Str("Me").Short(20).Byte(2).Byte(0).Int(10001).Byte(0).Short(0);
    records.Str("Ann").Short(21).Byte(1).Byte(0).Int(10002).Byte(1).Short(3);
    Reply(Arena::CM_WORKDGUILD_BATTLE_LIST, std::move(records));
    arena->OpenRecord();
    Settle();
    EXPECT_TRUE(ShownAt("Record"));
    EXPECT_EQ(Text("Record/Grid/501/Num1"), "+5");
    EXPECT_EQ(Text("Record/Grid/501/Num2"), "");
    EXPECT_EQ(Text("Record/Grid/501/Win1"), "胜利");
    EXPECT_EQ(Text("Record/Grid/501/Win2"), "失败");
    // The record carries no server for the opponent. The 12 comes from the battle page, so the
    // state has to be opened before the records.
    EXPECT_EQ(Text("Record/Grid/502/Head2/Name"), "Ann S.12");
    EXPECT_EQ(arena->battleRecord[501], "Me,Rex S.12");

    arena->ShareRecord("501");
    SentFrames();
    arena->ButtonPvPShareWorld_CallBack(false, "look");
    Settle();
    EXPECT_TRUE(SentFrames().empty()) << "a cancelled share sends nothing";
    // The cancelled share left the chosen record in place, so this call still shares 501, which is
    // 000001f5 in the body below.
    arena->ButtonPvPShareWorld_CallBack(true, "look");
    Settle();
    const std::vector<sandbox::ReceivedFrame> shared = SentFrames();
    ASSERT_EQ(shared.size(), 2u);
    EXPECT_EQ(shared[0].id, Arena::CM_CHAT);
    EXPECT_EQ(sandbox::ToHex(shared[0].Body()).substr(0, 2), "01");
    EXPECT_EQ(shared[1].id, Arena::CM_SHARE);
    EXPECT_EQ(sandbox::ToHex(shared[1].Body()), "000001f5");

    Body history(Arena::SM_WORKDGUILD_HISTORY);
    // The own score stands before the opponent's: 40 to 30 is shown as won, and 10 to 30 in the
    // next row as lost.
    history.Byte(2).Int(12).Str("Rivals").Byte(0).Int(40).Int(30).Long(1767000000000);
    history.Int(14).Str("Gale").Byte(0).Int(10).Int(30).Long(1767000000000);
    Reply(Arena::CM_WORKDGUILD_HISTORY, std::move(history));
    arena->OpenHistory();
    Settle();
    EXPECT_TRUE(ShownAt("History"));
    eng::GameObject* rows = At("History/Grid");
    EXPECT_EQ(Text("History/Grid/" + rows->GetChild(0)->name() + "/Name2"), "Rivals S.12");
    EXPECT_EQ(rows->GetChild(0)->FindChild("Icon")->GetComponent<eng::ui::Label>()->text(), "Won");
    EXPECT_EQ(rows->GetChild(1)->FindChild("Icon")->GetComponent<eng::ui::Label>()->text(), "Lost");

    // Ninety rows are announced and none follow. The list of records below tries the other bad
    // count, a negative one.
    Reply(Arena::CM_WORKDGUILD_HISTORY, std::move(Body(Arena::SM_WORKDGUILD_HISTORY).Byte(90)));
    arena->OpenHistory();
    Settle();
    EXPECT_TRUE(Logged("guild arena history refused, none shown"));
    Reply(Arena::CM_WORKDGUILD_BATTLE_LIST, std::move(Body(Arena::SM_WORKDGUILD_BATTLE_LIST).Short(-1)));
    arena->OpenRecord();
    Settle();
    EXPECT_TRUE(Logged("guild arena records refused, none shown"));
}

} // namespace
} // namespace Devozaz::test
