// The management view against the sandbox's game server: the tabs a post sees, the applicants
// accepted all at once, the quit button of a leader with and without members, the admission
// steps while a button is held, and the activity log by kind.
#include "tests/support/FeatureFixture.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/res/Templates.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/data/PlayerData.h"
#include "src/guild/GameUIGrp_Meet.h"
#include "src/guild/MeetManagerUI.h"
#include "src/guild/PlayerInfo.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/net/NetData.h"
#include "tests/support/LanguageTexts.h"
#include "tests/support/LoopbackWait.h"
#include "tests/support/TableWorld.h"

namespace Devozaz::test {
namespace {

// The post is the byte the server sends for a member: here 4 is the leader, 3 a deputy boss and 1
// a plain member, whom a promotion raises to 2.
struct Member {
    int32_t id;
    uint8_t post;
};

// Guild 31 with these members, all online.
Body Guild(const std::vector<Member>& members) {
    Body b(MeetIni::SM_REC_24003_PROTOCOL);
    // Fields are written in the order the client reads them, so none can be moved or resized
    // alone. The 650 is the money the view shows. The member count goes out as one byte, so a list
    // longer than 255 would wrap and no longer match its rows.
    b.Int(31).Str("Tide").Byte(1).Str("").Str("").Byte(1).Byte(1).Byte(1).Int(650).Byte(0).Byte(static_cast<uint8_t>(members.size()));
    for (const Member& m : members)
        b.Int(m.id).Byte(0).Str("P" + std::to_string(m.id)).Byte(20).Byte(1).Byte(0).Int(10001).Byte(m.post).Byte(1).Int(5).Int(50).Byte(1);
    // The tail holds the admission limits: level limit on at 30, power limit off at 0. The
    // held-step test starts from these values.
    return b.Byte(1).Int(30).Byte(0).Int(0);
}

Body Applicants(const std::vector<int32_t>& ids) {
    Body b(MeetIni::SM_REC_24004_PROTOCOL);
    // This list counts its rows in a short, unlike the guild's member list, which uses a byte.
    b.Short(static_cast<int16_t>(ids.size()));
    for (int32_t id : ids) b.Int(id).Byte(0).Str("A" + std::to_string(id)).Byte(9).Int(10003).Byte(1).Int(700).Byte(2);
    return b;
}

// Shared setup for the tests: the own player is id 7, so the post given to 7 in a member list
// decides what the view offers.
class GuildManageTest : public FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        // Ids in the range that are not named read as "L" plus the id, such as "L-40291", so a
        // test can tell which text was chosen. The two -200xx ids lie outside the range and have
        // to be named.
        SetNamedLanguageTexts(-41200, -40000,
                              {{-40985, "{0} made {1} {2}"}, {-40987, "{0} said {1}"}, {-40986, "did {0}"}, {-40991, "{0} left"}, {-20063, "L-20063"}, {-20062, "L-20062"}});
        LoadTable(XmlType::constantTemplate, {{31, {{"value", "24"}}}, {35, {{"value", "1,1,2,3,5,3,6,4"}}}});
        // Row 1 supplies the 20 in the "2/20" member count.
        LoadTable(XmlType::guildTemplate, {{1, {{"maxNum", "20"}}}});
        GameUIMessageBox::RegisterTemplate();
        eng::Templates::Instantiate(GameUIMessageBox::TemplateName);
        GameUIGrp_Meet::RegisterTemplate();
        eng::Templates::Instantiate(GameUIGrp_Meet::TemplateName);
        ASSERT_NO_FATAL_FAILURE(EnterWorld([](PlayerData& p) {
            p.id = 7;
            p.name = "P7";
        }));
        driver.Step();
        window = GameUIGrp_Meet::instance();
        // The view is reached through the window, so a missing window has to stop the setup here,
        // before it is dereferenced.
        ASSERT_NE(window, nullptr);
        view = window->meetManager.Get();
    }
    // Sets what the server returns for a request id. It has to be called before the request goes
    // out; the body is moved from and cannot be used again.
    void Reply(int16_t request, Body body) { game.Server().SetReply(request, {Written(std::move(body))}); }
    // Runs frames until no request is waiting for its answer. Where the server leaves a request
    // unanswered the pool never empties and this fails, so such tests wait for the changed data
    // instead.
    void Settle() { ASSERT_TRUE(::testsupport::StepUntilLoopback(driver, [&] { return net->waitPool().empty(); }, game.Wait)); }
    // The view opened on a guild of these members.
    void OpenOn(const std::vector<Member>& members) {
        // The reply is in place before the request, and the guild is loaded before the window
        // opens on it. A test may call this again to swap the guild under the same window.
        Reply(MeetIni::SM_SEND_14003_PROTOCOL, Guild(members));
        GameUIGrp_Meet::GetMeetInfo({});
        Settle();
        GameUIGrp_Meet::Open(MeetIni::WinType::manager);
        Settle();
    }
    std::vector<std::string> TabsInGrid() const {
        std::vector<std::string> out;
        // Only direct, active children count, in grid order, so a tab moved to another parent is
        // left out just like a hidden one.
        for (int i = 0; i < view->tabs->ChildCount(); ++i)
            if (view->tabs->GetChild(i)->activeSelf()) out.push_back(view->tabs->GetChild(i)->name());
        return out;
    }

    GameUIGrp_Meet* window = nullptr;
    MeetManagerUI* view = nullptr;
};

TEST_F(GuildManageTest, APostWithoutTheApplicantRightSeesTwoTabs) {
    OpenOn({{7, 1}, {9, 4}});
    EXPECT_EQ(TabsInGrid(), (std::vector<std::string>{"0", "2"}));
    EXPECT_NE(view->checkList[1]->parent(), view->tabs.Get()) << "moved out of the grid";
    EXPECT_EQ(view->Rows<MeetPlayerItem>(view->ChengYuangGrid).size(), 2u);
    EXPECT_EQ(view->PeoLabel->text(), "2/20");
    EXPECT_EQ(view->MeetMoneyLabel->text(), "650");
    EXPECT_FALSE(window->gameObject()->FindChild("MeetManager/SetJoin")->activeSelf());

    // Reopening with the leader's post shows that the tab moved out earlier comes back, and in its
    // place between "0" and "2".
    OpenOn({{7, 4}, {9, 1}});
    EXPECT_EQ(TabsInGrid(), (std::vector<std::string>{"0", "1", "2"}));
    EXPECT_TRUE(window->gameObject()->FindChild("MeetManager/SetJoin")->activeSelf());
}

TEST_F(GuildManageTest, AcceptingAllOfThreeSendsThreeAndEmptiesTheTabAtOnce) {
    OpenOn({{7, 4}});
    Reply(MeetIni::SM_SEND_14009_PROTOCOL, Applicants({101, 102, 103}));
    view->CheckByType(1);
    Settle();
    ASSERT_EQ(view->Rows<MeetApplyItem>(view->ShengQingGrid).size(), 3u);
    EXPECT_TRUE(view->ApplyRed->activeSelf());
    game.Answer(MeetIni::SM_SEND_14004_PROTOCOL, {::testsupport::LoopbackGame::Ack()});
    GameUIGrp_Meet::OnAllOk();
    // Checked before any further frame runs: the rows and the stored list are cleared by the call
    // itself, not by the acknowledgements.
    EXPECT_TRUE(view->Rows<MeetApplyItem>(view->ShengQingGrid).empty()) << "before the answers";
    EXPECT_TRUE(player->meetData->applyInfolist.empty());
    Settle();
    const std::vector<sandbox::ReceivedFrame> sent = SentFramesOf(MeetIni::SM_SEND_14004_PROTOCOL);
    ASSERT_EQ(sent.size(), 3u);
    // The body is two big-endian ints, 4 and then the applicant's id. The frames keep the list's
    // order, so the first carries 101 and the last 103.
    EXPECT_EQ(sent[0].Body(), (std::vector<uint8_t>{0, 0, 0, 4, 0, 0, 0, 101}));
    EXPECT_EQ(sent[2].Body(), (std::vector<uint8_t>{0, 0, 0, 4, 0, 0, 0, 103}));
}

TEST_F(GuildManageTest, TheQuitButtonOfALeader) {
    OpenOn({{7, 4}, {9, 1}});
    GameUIGrp_Meet::onExistMeet();
    // With another member still in the guild the leader gets only a tip, and the confirmation box
    // stays closed.
    EXPECT_EQ(Tips().back(), "L-20063");
    EXPECT_FALSE(window->exitMeet->gameObject()->activeSelf());

    // A member leaves: the notice counts the days of constant row 31.
    OpenOn({{7, 1}, {9, 4}});
    GameUIGrp_Meet::onExistMeet();
    EXPECT_EQ(window->exitMeet->titleLabel->text(), "L-40291");
    // False declines: the box closes and no quit request is sent, which the single frame counted
    // at the end confirms.
    window->exitMeet->onButtonClick(false);
    EXPECT_FALSE(window->exitMeet->gameObject()->activeSelf());

    // A leader who is the only member gets a different text, the same on the button and in the
    // box.
    OpenOn({{7, 4}});
    EXPECT_EQ(window->gameObject()->FindChild("MeetManager/Exit/Label")->GetComponent<eng::ui::Label>()->text(), "L-40272");
    GameUIGrp_Meet::onExistMeet();
    ASSERT_TRUE(window->exitMeet->gameObject()->activeSelf());
    EXPECT_EQ(window->exitMeet->titleLabel->text(), "L-40272");
    game.Answer(MeetIni::SM_SEND_14005_PROTOCOL, {::testsupport::LoopbackGame::Ack()});
    window->exitMeet->onButtonClick(true);
    // The main screen that comes back asks for its own data, which this server leaves unanswered.
    ASSERT_TRUE(::testsupport::StepUntilLoopback(driver, [&] { return player->meetData->meetId == 0; }, game.Wait));
    EXPECT_EQ(SentFramesOf(MeetIni::SM_SEND_14005_PROTOCOL).size(), 1u);
    EXPECT_EQ(player->meetData->meetId, 0);
    EXPECT_FALSE(window->exitMeet->gameObject()->activeSelf());

}

// A held step repeats every 0.15 s from 0.15 s after the press; the level stops at 100, no value
// goes below 0.
TEST_F(GuildManageTest, AHeldStepRepeatsWithinItsBounds) {
    OpenOn({{7, 4}});
    view->OpenSetJoinPanel();
    AutoJoinPlayer& picker = *view->autoJoinPanel;
    ASSERT_TRUE(picker.gameObject()->activeSelf());
    EXPECT_EQ(picker.levelValueLab->text(), "30");
    // The buttons' object names are the steps they apply: "10" adds 10 to the level, "-1000" takes
    // 1000 from the power.
    eng::GameObject* plus = picker.gameObject()->FindChild("uiTransfrom/levelRow/10");
    eng::GameObject* minus = picker.gameObject()->FindChild("uiTransfrom/powerRow/-1000");
    ASSERT_NE(plus, nullptr);
    // Short frames let the 0.14 s and 0.16 s marks fall on either side of the first repeat at 0.15
    // s.
    driver.SetFrameDelta(0.01f);
    picker.ChangeValueOnPress(plus, picker.levelValueLab.Get());
    driver.Advance(0.14f);
    EXPECT_EQ(picker.levelValueLab->text(), "30") << "nothing before 0.15 s";
    driver.Advance(0.02f);
    EXPECT_EQ(picker.levelValueLab->text(), "40");
    driver.Advance(0.15f);
    EXPECT_EQ(picker.levelValueLab->text(), "50");
    // By now 1.31 s have passed, time for eight steps: 30 + 8 * 10 would be 110, so the level is
    // held at 100.
    driver.Advance(1.0f);
    EXPECT_EQ(picker.levelValueLab->text(), "100");
    picker.ChangeValueOnRelease();
    // A single step without holding: 0 - 1000 is held at 0.
    picker.ChangeValue(minus, picker.powerValueLab.Get());
    EXPECT_EQ(picker.powerValueLab->text(), "0");
    // The level limit came switched on from the guild reply, so choosing it once switches it off.
    picker.Choose(picker.levelChoose.Get());
    picker.Submit();
    EXPECT_FALSE(picker.gameObject()->activeSelf());
    EXPECT_FALSE(player->meetData->levelLimit);
    EXPECT_EQ(player->meetData->levlLimitValue, 100);
    const std::vector<sandbox::ReceivedFrame> sent = SentFramesOf(MeetIni::SM_SEND_14034_PROTOCOL);
    ASSERT_EQ(sent.size(), 1u);
    // One flag byte and one big-endian int for the level, then the same for the power. The level
    // 100 is sent even though its limit is off.
    EXPECT_EQ(sent[0].Body(), (std::vector<uint8_t>{0, 0, 0, 0, 100, 0, 0, 0, 0, 0}));
}

// Each kind of line; kinds 9 and unknown show only their time, an empty actor text -40980; a
// count above what the body holds changes nothing.
TEST_F(GuildManageTest, TheActivityLogByKind) {
    OpenOn({{7, 4}});
    Body log(MeetIni::SM_REC_24008_PROTOCOL);
    // Five lines follow. Each has an actor, a kind, the fields of that kind and a time in
    // milliseconds: kind 1 adds a text, kind 2 a name and a post, the other kinds used here
    // nothing.
    log.Byte(5);
    log.Str("Ann").Byte(1).Str("hello").Long(0);
    log.Str("Ann").Byte(2).Str("Bob").Byte(2).Long(86400000);
    log.Str("").Byte(10).Long(0);
    log.Str("Ann").Byte(9).Long(0);
    log.Str("Ann").Byte(42).Long(0);
    Reply(MeetIni::SM_SEND_14008_PROTOCOL, std::move(log));
    view->CheckByType(2);
    Settle();
    std::vector<std::string> lines;
    for (MeetMsgItem* row : view->Rows<MeetMsgItem>(view->DongTaiGrid))
        lines.push_back(row->gameObject()->FindChild("NameLabel")->GetComponent<eng::ui::Label>()->text());
    // Rows keep the order of the reply. In the second, post 2 becomes text -40021, and -40019 is
    // joined to the target's name within the same placeholder.
    EXPECT_EQ(lines, (std::vector<std::string>{"[f5a707]Ann[-] said [f5a707]hello[-]",
                                               "[f5a707]Ann[-] made [f5a707]Bob[-]L-40019 [f5a707]L-40021[-]",
                                               "[f5a707]L-40980[-] left", "", ""}));
    // 86400000 ms is exactly one day after the epoch.
    EXPECT_EQ(view->Rows<MeetMsgItem>(view->DongTaiGrid)[1]->gameObject()->FindChild("TimeLabel")->GetComponent<eng::ui::Label>()->text(),
              "1970-01-02 00:00:00");

    Reply(MeetIni::SM_SEND_14008_PROTOCOL, std::move(Body(MeetIni::SM_REC_24008_PROTOCOL).Byte(200).Str("Ann").Byte(9)));
    view->CheckByType(2);
    Settle();
    // The five rows of the previous log are still there, so the refused reply neither cleared the
    // list nor added its one readable line.
    EXPECT_EQ(view->Rows<MeetMsgItem>(view->DongTaiGrid).size(), 5u);
    EXPECT_TRUE(Logged("guild log refused, nothing changed"));
}

// The card's buttons follow the rights in their fixed order; the own card has none, and the
// background and panel take the heights of a card without buttons.
TEST_F(GuildManageTest, TheMemberCardOffersThePostsActions) {
    OpenOn({{7, 4}, {9, 3}, {11, 1}});
    PlayerInfo& card = *window->playInfo;
    struct Case {
        int32_t id;
        std::vector<std::string> offered;
        int height;
        float panelY;
    };
    const Case cases[] = {
        {9, {"friend", "chat", "low", "exit", "give"}, 435, -90}, // a deputy boss: no promotion
        {11, {"friend", "chat", "level", "exit", "give"}, 435, -90},
        {7, {}, 185, -200},
    };
    for (const Case& c : cases) {
        card.gameObject()->SetActive(true);
        card.meetPlayerData = *player->meetData->seachByPlayerId(c.id);
        // The lookup's callback is called directly, so the card is laid out from the guild's
        // member data without a request.
        card.FindPlayerInfo_CallBack({});
        EXPECT_EQ(card.Offered(), c.offered) << c.id;
        EXPECT_EQ(card.bg->height(), c.height) << c.id;
        EXPECT_EQ(card.p_ui->transform().localPosition().y, c.panelY) << c.id;
        EXPECT_EQ(card.btnGrid->transform().localPosition().y, 70) << "fewer than two heroes";
    }

    // A promotion of a member: its acknowledgement shows the change and sets the post; a refusal
    // in its place leaves the post as it was.
    game.Answer(MeetIni::SM_SEND_14004_PROTOCOL, {::testsupport::LoopbackGame::Refusal(30001)});
    // Action 9 is the promotion. A refusal ends the request without reopening the card, so Settle
    // can be used here but not after the acknowledged promotion below.
    GameUIGrp_Meet::onClickByType(*player->meetData->seachByPlayerId(11), 9);
    Settle();
    EXPECT_EQ(player->meetData->seachByPlayerId(11)->postLevel, 1);
    game.Answer(MeetIni::SM_SEND_14004_PROTOCOL, {::testsupport::LoopbackGame::Ack()});
    GameUIGrp_Meet::onClickByType(*player->meetData->seachByPlayerId(11), 9);
    // The card opens again on the member, whose lookup this server leaves unanswered.
    ASSERT_TRUE(::testsupport::StepUntilLoopback(driver, [&] { return player->meetData->seachByPlayerId(11)->postLevel == 2; }, game.Wait));
    EXPECT_EQ(Tips().back(), "[f5a707]P7[-] made [f5a707]P11[-]L-40019 [f5a707]L-40021[-]");
    // A deputy boss is not promoted: a tip and nothing sent.
    GameUIGrp_Meet::onClickByType(*player->meetData->seachByPlayerId(9), 9);
    EXPECT_EQ(Tips().back(), "L-20062");
    const std::vector<sandbox::ReceivedFrame> sent = SentFramesOf(MeetIni::SM_SEND_14004_PROTOCOL);
    // The refused and the acknowledged promotion each sent a frame; the deputy boss added none.
    ASSERT_EQ(sent.size(), 2u);
    // This is the request that accepts applicants, with 2 instead of 4 as its first int, followed
    // by member 11.
    EXPECT_EQ(sent[1].Body(), (std::vector<uint8_t>{0, 0, 0, 2, 0, 0, 0, 11}));
}

} // namespace
} // namespace Devozaz::test
