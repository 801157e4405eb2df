// Joining a guild against the sandbox's game server: the rights of the posts from constant row
// 35, the guild list's paging and search, the application's and the founding's gates with the
// acknowledgement that belongs to each request, and the guild's pushes.
#include "tests/guild/GuildWindowsFixture.h"
#include "tests/support/FeatureFixture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/res/Templates.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "src/data/PlayerData.h"
#include "src/guild/FnManager.h"
#include "src/guild/GameUIGrp_Meet.h"
#include "src/guild/MeetItemData.h"
#include "src/guild/MeetList.h"
#include "src/guild/MeetManagerUI.h"
#include "src/guild/MeetManager.h"
#include "src/guild/RootMeetMain.h"
#include "src/social/ChatManger.h"
#include "src/social/GameUIChat.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/net/NetData.h"
#include "tests/support/LanguageTexts.h"
#include "tests/support/LoopbackWait.h"
#include "tests/support/TableWorld.h"

namespace Devozaz::test {
namespace {

constexpr int16_t Ack = 30001;

// One guild of a list reply: id, name "G<id>", level 1, the member count, the applied flag.
struct Guild {
    int32_t id;
    int16_t people = 3;
    bool applied = false;
};

Body Page(const std::vector<Guild>& guilds) {
    Body b(MeetIni::SM_REC_24000_PROTOCOL);
    b.Byte(static_cast<uint8_t>(guilds.size()));
    for (const Guild& g : guilds)
        b.Int(g.id).Str("G" + std::to_string(g.id)).Byte(1).Short(g.people).Str("Sea folk").Int(900 + g.id).Str("Lead").Short(30).Byte(2).Byte(0).Int(10001).Byte(g.applied ? 1 : 0);
    return b;
}

std::vector<Guild> Guilds(int32_t first, int32_t count) {
    std::vector<Guild> out;
    for (int32_t i = 0; i < count; ++i) out.push_back({first + i});
    return out;
}

std::vector<Body> Replies(Body b) {
    std::vector<Body> out;
    out.push_back(std::move(b));
    return out;
}

Body NoGuild(int32_t wait) { return std::move(Body(MeetIni::SM_REC_24003_PROTOCOL).Int(0).Int(wait)); }

// Guild 31 led by the player (id 7) with one other member.
Body Led() {
    Body b(MeetIni::SM_REC_24003_PROTOCOL);
    b.Int(31).Str("Tide").Byte(1).Str("").Str("").Byte(1).Byte(1).Byte(1).Int(0).Byte(0).Byte(2);
    b.Int(7).Byte(0).Str("Me").Byte(30).Byte(1).Byte(0).Int(10001).Byte(4).Byte(1).Int(0).Int(0).Byte(1);
    b.Int(9).Byte(0).Str("Ann").Byte(12).Byte(1).Byte(0).Int(10003).Byte(2).Byte(1).Int(0).Int(0).Byte(1);
    return b.Byte(0).Int(0).Byte(0).Int(0);
}

class GuildListTest : public GuildWindowsTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        SetNamedLanguageTexts(-20200, -20000, {{-20070, "L-20070:{0}"}, {-20110, "L-20110:{0}"}, {-10010, "L-10010"}, {-10009, "L-10009"}});
        LoadTable(XmlType::constantTemplate, {{30, {{"value", "20,500"}}}, {31, {{"value", "24"}}}, {35, {{"value", "1,1,2,3,5,3,6,4"}}}});
        LoadTable(XmlType::guildTemplate, {{1, {{"maxNum", "20"}}}, {2, {{"maxNum", "25"}}}});
        ASSERT_NO_FATAL_FAILURE(EnterWithGuildWindows());
        window = GameUIGrp_Meet::instance();
        ASSERT_NE(window, nullptr);
        player->SetRes(ResType::Money, 800, false);
    }

    // The server answers request with body from now on.
    void Reply(int16_t request, Body body) { game.Server().SetReply(request, {Written(std::move(body))}); }
    // Opens the window without a guild on a first page of guilds.
    void OpenList(std::vector<Guild> first) {
        Reply(MeetIni::SM_SEND_14003_PROTOCOL, NoGuild(0));
        Answered(MeetIni::SM_SEND_14000_PROTOCOL, Replies(Page(first)), [] { GameUIGrp_Meet::ButtonOpen(); });
    }
    std::vector<std::string> Rows() const {
        std::vector<std::string> out;
        for (MeetListItem* row : window->meetList->Rows()) out.push_back(row->NameLabel->text() + " " + row->PeopleLabel->text());
        return out;
    }
    static std::vector<int16_t> Shorts(const sandbox::ReceivedFrame& f) {
        std::vector<int16_t> out;
        const std::vector<uint8_t> b = f.Body();
        for (size_t i = 0; i + 1 < b.size(); i += 2) out.push_back(static_cast<int16_t>(b[i] << 8 | b[i + 1]));
        return out;
    }
    // Runs frames until nothing waits on the connection.
    void Settle() { ASSERT_TRUE(::testsupport::StepUntilLoopback(driver, [&] { return net->waitPool().empty(); }, game.Wait)); }

    // Each guild push changes what its sub-code names; sub-code 2 inside a guild and codes outside
    // 1 to 8 change nothing.
    void EachPushHasItsEffect() {
        Reply(MeetIni::SM_SEND_14003_PROTOCOL, Led());
        GameUIGrp_Meet::GetMeetInfo({});
        Settle();
        MeetData& meet = *player->meetData;
        auto push = [&](Body b) { Pushed(std::move(b)); };
        push(std::move(Body(NetData::SM_NOTICTION).Short(4).Int(9).Byte(3)));
        EXPECT_EQ(meet.seachByPlayerId(9)->postLevel, 3);
        push(std::move(Body(NetData::SM_NOTICTION).Short(5).Byte(2).Byte(40)));
        EXPECT_EQ(meet.meetBuildLevel, 2);
        EXPECT_EQ(player->GetRes(ResType::MeetGongXiang), 40);
        push(std::move(Body(NetData::SM_NOTICTION).Short(7).Str("Deep")));
        push(std::move(Body(NetData::SM_NOTICTION).Short(8).Str("Calm")));
        EXPECT_EQ(meet.Xuanyan, "Deep");
        EXPECT_EQ(meet.GongGao, "Calm");
        MeetManager::RedPoint = false;
        push(std::move(Body(NetData::SM_NOTICTION).Short(2).Int(0)));
        EXPECT_FALSE(MeetManager::RedPoint) << "sub-code 2 while in a guild";
        push(std::move(Body(NetData::SM_NOTICTION).Short(9).Int(9)));
        push(std::move(Body(NetData::SM_NOTICTION).Short(1).Int(9)));
        EXPECT_EQ(meet.seachByPlayerId(9), nullptr);
        Reply(MeetIni::SM_SEND_14009_PROTOCOL, Body(MeetIni::SM_REC_24004_PROTOCOL).Short(1).Int(101).Byte(0).Str("Bob").Byte(8).Int(10003).Byte(1).Int(900).Byte(2));
        push(std::move(Body(NetData::SM_NOTICTION).Short(6)));
        Settle();
        ASSERT_EQ(meet.applyInfolist.size(), 1u);
        EXPECT_TRUE(MeetManager::RedPoint);
        push(std::move(Body(NetData::SM_NOTICTION).Short(3).Int(7)));
        EXPECT_EQ(meet.seachByPlayerId(7), nullptr);

        // Without a guild, sub-code 2 lights the guild dot.
        meet.meetId = 0;
        MeetManager::RedPoint = false;
        push(std::move(Body(NetData::SM_NOTICTION).Short(2).Int(0)));
        EXPECT_TRUE(MeetManager::RedPoint);
    }

    GameUIGrp_Meet* window = nullptr;
};

// (5, 3) and (6, 4) with chat for all and expel from the deputy boss on: each post's actions, and
// what the card of each target offers, as one table.
TEST_F(GuildListTest, TheRightsOfEachPostComeFromRow35) {
    FnManager fm;
    fm.Init();
    EXPECT_EQ(fm.member.btnFnc, (std::vector<int32_t>{1, 7, 8, 9, 10}));
    EXPECT_EQ(fm.boss.btnFnc, (std::vector<int32_t>{1, 2, 7, 8, 9, 10, 11}));
    EXPECT_TRUE(fm.isCanDo(3, 5));
    EXPECT_FALSE(fm.isCanDo(2, 5));
    EXPECT_TRUE(fm.isCanDo(4, 6));
    EXPECT_FALSE(fm.isCanDo(3, 6));
    EXPECT_FALSE(fm.isCanDo(5, 1));
    EXPECT_EQ(FnManager::getNextJob(4), 4);
    EXPECT_EQ(FnManager::getPreJob(1), 1);
    auto friendAnn = std::make_shared<FriendData>();
    friendAnn->id = 9;
    struct Case {
        int32_t own, target, targetPost;
        bool isFriend;
        std::vector<int32_t> offered;
    };
    const Case cases[] = {
        {3, 9, 2, false, {1, 2, 7, 8, 10}},   // a deputy boss on an elite: demote and expel, never promote
        {4, 9, 3, false, {1, 2, 7, 8, 10, 11}},
        {4, 9, 2, false, {1, 2, 7, 8, 9, 10, 11}},
        {4, 9, 1, true, {1, 2, 7, 9, 11}},    // a friend is not offered the friend request; a member not demoted
        {1, 9, 1, false, {1, 7, 8}},          // the same post: nothing but chat, view and friend
        {4, 7, 4, false, {}},                 // the own card
    };
    for (const Case& c : cases) {
        player->friendList.clear();
        if (c.isFriend) player->friendList.push_back(friendAnn);
        MeetPlayerItemData self, other;
        self.playerId = 7;
        self.postLevel = c.own;
        other.playerId = 9;
        other.postLevel = c.targetPost;
        player->meetData->playerlist = std::vector<MeetPlayerItemData>{self, other};
        EXPECT_EQ(fm.getFnList_By_targetPostlevel(c.target, c.targetPost), c.offered) << c.own << " on " << c.targetPost;
    }
}

// The first three pages ask (1, 9), (9, 17), (17, 25); a guild sent twice is one row, a full
// guild's count is red, and the short page ends the paging.
TEST_F(GuildListTest, PagesOfEightUntilAShortOne) {
    std::vector<Guild> first = Guilds(1, 8);
    first[2].people = 20;
    OpenList(first);
    Answered(MeetIni::SM_SEND_14000_PROTOCOL, Replies(Page(Guilds(8, 8))), [] { GameUIGrp_Meet::OpenNextList(); });
    Answered(MeetIni::SM_SEND_14000_PROTOCOL, Replies(Page(Guilds(16, 3))), [] { GameUIGrp_Meet::OpenNextList(); });
    EXPECT_EQ(GameUIGrp_Meet::CurIndex, -1);
    GameUIGrp_Meet::OpenNextList();
    const std::vector<sandbox::ReceivedFrame> pages = SentFramesOf(MeetIni::SM_SEND_14000_PROTOCOL);
    ASSERT_EQ(pages.size(), 3u) << "no request after the short page";
    EXPECT_EQ(Shorts(pages[0]), (std::vector<int16_t>{1, 9}));
    EXPECT_EQ(Shorts(pages[1]), (std::vector<int16_t>{9, 17}));
    EXPECT_EQ(Shorts(pages[2]), (std::vector<int16_t>{17, 25}));
    const std::vector<std::string> rows = Rows();
    ASSERT_EQ(rows.size(), 18u) << "guild 8 came twice, guild 16 too";
    EXPECT_EQ(rows[2], "G3 [FF0000]20/20");
    EXPECT_EQ(rows[0], "G1 3/20");
    EXPECT_EQ(window->meetList->NameLabel->text(), "Lead") << "the first row is selected";
    EXPECT_EQ(GameUIGrp_Meet::curMeetSelData->id, 1);
}

// A count above what the body holds ends the reply with nothing read past the list.
TEST_F(GuildListTest, AListReplyNamingMoreGuildsThanItHoldsChangesNothing) {
    OpenList(Guilds(1, 8));
    Body cut(MeetIni::SM_REC_24000_PROTOCOL);
    cut.Byte(9).Int(30).Str("G30");
    Answered(MeetIni::SM_SEND_14000_PROTOCOL, Replies(std::move(cut)), [] { GameUIGrp_Meet::OpenNextList(); });
    EXPECT_EQ(Rows().size(), 8u);
    EXPECT_EQ(player->meetData->GetMeetItemDataById(30), nullptr);
    EXPECT_TRUE(Logged("guild list refused, nothing changed"));
}

// An empty search keeps the rows with tip -20075; a search that finds guilds shows only those.
TEST_F(GuildListTest, ASearchReplacesTheRowsOnlyWhenItFindsSome) {
    OpenList(Guilds(1, 3));
    window->meetList->Input->SetValue("Nobody", false);
    Answered(MeetIni::SM_SEND_14006_PROTOCOL, Replies(Page({})), [&] { window->meetList->OnFind(); });
    EXPECT_EQ(Rows().size(), 3u);
    EXPECT_EQ(Tips().back(), "L-20075");
    EXPECT_FALSE(window->meetList->XBtn->activeSelf());
    Answered(MeetIni::SM_SEND_14006_PROTOCOL, Replies(Page({{40}})), [&] { window->meetList->OnFind(); });
    EXPECT_EQ(Rows(), (std::vector<std::string>{"G40 3/20"}));
    EXPECT_TRUE(window->meetList->XBtn->activeSelf());
    const std::vector<sandbox::ReceivedFrame> searches = SentFramesOf(MeetIni::SM_SEND_14006_PROTOCOL);
    ASSERT_EQ(searches.size(), 2u);
    const std::vector<uint8_t> text = searches[0].Body();
    EXPECT_EQ(std::string(text.begin() + 2, text.end()), "Nobody");
}

// The application's gates as one table; a wait of 59,999 ms shows 0 minutes; the acknowledgement
// marks the guild applied.
TEST_F(GuildListTest, TheApplicationGates) {
    OpenList(Guilds(1, 3));
    struct Case {
        const char* name;
        int32_t meetId, guild, wait;
        std::string tip; // empty: 14002 is sent
    };
    const Case cases[] = {
        {"no guild chosen", 0, 0, 0, "L-20067"},
        {"the own guild", 2, 2, 0, "L-20065"},
        {"in another guild", 3, 2, 0, "L-20066"},
        {"a wait under a minute", 0, 2, 59999, "L-20070:0"},
        {"a wait of two minutes", 0, 2, 120000, "L-20070:2"},
    };
    for (const Case& c : cases) {
        player->meetData->meetId = c.meetId;
        std::shared_ptr<MeetItemData> guild = c.guild ? player->meetData->GetMeetItemDataById(c.guild) : nullptr;
        Reply(MeetIni::SM_SEND_14003_PROTOCOL, NoGuild(c.wait));
        GameUIGrp_Meet::wantToAddMeet(guild);
        Settle();
        EXPECT_EQ(Tips().back(), c.tip) << c.name;
    }
    EXPECT_TRUE(SentFramesOf(MeetIni::SM_SEND_14002_PROTOCOL).empty());

    player->meetData->meetId = 0;
    window->meetList->Rows()[1]->ClickItem();
    Reply(MeetIni::SM_SEND_14003_PROTOCOL, NoGuild(0));
    Answered(MeetIni::SM_SEND_14002_PROTOCOL, Replies(Body(Ack)), [&] { window->meetList->ApplyMeet(); });
    const std::vector<sandbox::ReceivedFrame> applied = SentFramesOf(MeetIni::SM_SEND_14002_PROTOCOL);
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_EQ(applied[0].Body(), (std::vector<uint8_t>{0, 0, 0, 2, 1}));
    EXPECT_EQ(Tips().back(), "L-20068");
    EXPECT_TRUE(player->meetData->GetMeetItemDataById(2)->isJoin);
    EXPECT_TRUE(window->meetList->Rows()[1]->gonghui_shengqing->activeSelf());

    // A refusal ends that request alone: nothing is marked.
    window->meetList->Rows()[2]->ClickItem();
    Answered(MeetIni::SM_SEND_14002_PROTOCOL, Replies(std::move(Body(20000).Short(-20071).Short(Ack))), [&] { window->meetList->ApplyMeet(); });
    EXPECT_FALSE(player->meetData->GetMeetItemDataById(3)->isJoin);
}

// The founding's gates as one table, then a founding whose acknowledgement takes the price once
// and whose next guild info hands on to the hall.
TEST_F(GuildListTest, TheFoundingGatesAndTheFounding) {
    OpenList(Guilds(1, 2));
    player->level = 19;
    GameUIGrp_Meet::RequestCreateMeet();
    EXPECT_EQ(Tips().back(), "L-10010");
    player->level = 30;
    Reply(MeetIni::SM_SEND_14003_PROTOCOL, NoGuild(180000));
    GameUIGrp_Meet::RequestCreateMeet();
    Settle();
    EXPECT_EQ(Tips().back(), "L-20110:3");
    Reply(MeetIni::SM_SEND_14003_PROTOCOL, NoGuild(0));
    player->SetRes(ResType::Money, 499, false);
    GameUIGrp_Meet::RequestCreateMeet();
    Settle();
    EXPECT_FALSE(window->createMeet->gameObject()->activeSelf());
    ASSERT_FALSE(GameUIMessageBox::instance()->yesNoBoxlist.empty()) << "the shortfall box";
    player->SetRes(ResType::Money, 800, false);
    GameUIGrp_Meet::RequestCreateMeet();
    Settle();
    ASSERT_TRUE(window->createMeet->gameObject()->activeSelf());
    EXPECT_EQ(window->createMeet->money->text(), "x 500");

    struct Case {
        std::string name;
        bool ok;
        std::string tip; // empty: nothing shown
    };
    const Case cases[] = {{"", true, "L-20060"}, {"A", true, "L-20061"}, {"A B", true, "L-20109"}, {"Reef", false, ""}};
    for (const Case& c : cases) {
        const size_t tips = Tips().size();
        window->createMeet->Show(500);
        window->createMeet->input->SetValue(c.name, false);
        window->createMeet->onEditCreateHandle(c.ok);
        EXPECT_FALSE(window->createMeet->gameObject()->activeSelf()) << "the dialog closes after every press";
        if (c.tip.empty()) {
            EXPECT_EQ(Tips().size(), tips) << c.name;
        }
        else EXPECT_EQ(Tips().back(), c.tip) << c.name;
    }
    EXPECT_TRUE(SentFramesOf(MeetIni::SM_SEND_14001_PROTOCOL).empty());

    // A name holding a banned word of the chat filter is refused before anything is sent.
    if (!GameUIChat::instance()) {
        GameUIChat::RegisterTemplate();
        eng::Templates::Instantiate(GameUIChat::TemplateName);
        driver.Step();
    }
    ASSERT_NE(GameUIChat::instance(), nullptr);
    if (!ChatManger::instance) ChatManger::instance = std::make_shared<ChatManger>(); // the store of the world entered
    GameUIChat::instance()->noSayList = {"Skull"};
    window->createMeet->Show(500);
    window->createMeet->input->SetValue("RedSkull", false);
    window->createMeet->onEditCreateHandle(true);
    EXPECT_EQ(Tips().back(), "L-10009");
    EXPECT_TRUE(SentFramesOf(MeetIni::SM_SEND_14001_PROTOCOL).empty());
    GameUIChat::instance()->noSayList.clear();

    Reply(MeetIni::SM_SEND_14003_PROTOCOL, Led());
    // The hall asks for its pet and its task state when it opens.
    Body noPet(MeetIni::SM_REC_24020_PROTOCOL);
    noPet.Byte(0);
    Reply(MeetIni::SM_SEND_14020_PROTOCOL, std::move(noPet));
    Body noTask(MeetIni::SM_REC_24030_PROTOCOL);
    noTask.Byte(0).Byte(0).Int(0).Int(0).Int(0).Int(0);
    Reply(MeetIni::SM_SEND_14030_PROTOCOL, std::move(noTask));
    window->createMeet->Show(500);
    window->createMeet->input->SetValue("Reef", false);
    Answered(MeetIni::SM_SEND_14001_PROTOCOL, Replies(Body(Ack)), [&] { window->createMeet->onEditCreateHandle(true); });
    Settle();
    const std::vector<sandbox::ReceivedFrame> founded = SentFramesOf(MeetIni::SM_SEND_14001_PROTOCOL);
    ASSERT_EQ(founded.size(), 1u);
    EXPECT_EQ(founded[0].Body(), (std::vector<uint8_t>{0, 4, 'R', 'e', 'e', 'f'}));
    EXPECT_EQ(player->GetRes(ResType::Money), 300) << "the price is taken once";
    EXPECT_EQ(player->meetData->meetId, 31);
    EXPECT_FALSE(window->meetList->gameObject()->activeSelf());
    EXPECT_TRUE(RootMeetMain::IsShow()) << "the founder stands in the hall";
    EXPECT_FALSE(window->IsShow());
}

TEST_F(GuildListTest, TheGuildPushes) { EachPushHasItsEffect(); }

// The guild's pushes are heard on the next connection too, with no new registration.
TEST_F(GuildListTest, ThePushesAreHeardAfterAReconnect) {
    Reply(MeetIni::SM_SEND_14003_PROTOCOL, Led());
    GameUIGrp_Meet::GetMeetInfo({});
    Settle();
    for (int8_t connection = 1; connection <= 2; ++connection) {
        if (connection == 2) {
            net->DisConnect(NetWorkManager::DisConnectSilent);
            std::string error;
            ASSERT_TRUE(game.Connect(&error)) << error;
        }
        Pushed(std::move(Body(NetData::SM_NOTICTION).Short(4).Int(9).Byte(static_cast<uint8_t>(connection + 1))));
        EXPECT_EQ(player->meetData->seachByPlayerId(9)->postLevel, connection + 1) << "connection " << int(connection);
    }
    SCOPED_TRACE("every sub-code on the second connection");
    EachPushHasItsEffect();
}

} // namespace
} // namespace Devozaz::test
