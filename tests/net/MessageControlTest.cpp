// The shared message handlers against the sandbox: resource refreshes and sales, other players'
// information behind its cache, chat lines and notice pushes, as the player record, the settings
// and the windows see them.
#include "engine/core/Log.h"
#include "engine/util/Text.h"
#include "src/app/NotBuilt.h"
#include "src/app/SaveManager.h"
#include "src/data/DataTools.h"
#include "src/data/HeroData.h"
#include "src/data/PetData.h"
#include "src/data/PlayerData.h"
#include "src/data/ShowData.h"
#include "src/heroes/GameUIHero.h"
#include "src/main/PhyManager.h"
#include "src/social/ChatManger.h"
#include "src/net/MessageControl.h"
#include "src/net/NetData.h"
#include "src/social/MailPanel.h"
#include "tests/net/NetFixture.h"

namespace Devozaz::test {
namespace {

// One resource entry in wire order: type, value, time, count. Where count ends up depends on the
// type: the refresh test finds gold's in alchemyBuyTime and type 3's in physicalRefreshCount.
json Res(int type, int value, int time, int count) {
    return json::array({F("byte", type), F("int", value), F("int", time), F("byte", count)});
}

// The entries are flattened behind a single count byte, with nothing to separate them. The count
// comes from the list itself, so it cannot disagree with the fields that follow.
json Reply20008(std::initializer_list<json> entries) {
    json fields = json::array({F("byte", static_cast<int>(entries.size()))});
    for (const json& e : entries)
        for (const json& f : e)
            fields.push_back(f);
    return Frame(20008, fields);
}

// Each test starts with player 1 "Me", two hero rows and an empty chat store. A test that needs
// the server calls Serve itself, since SetUp opens no connection.
class MessageControlTest : public NetTest {
protected:
    void SetUp() override {
        // The base goes first: it makes the root object that GameControl::instance() yields below,
        // and the connection and event log the tests read.
        NetTest::SetUp();
        // The icon of a chat line is checked against these rows: a person with hero 1001 must show
        // "head1001".
        LoadTable(XmlType::heroBaseTemplate, {{1001, {{"headImg", "head1001"}, {"quality", "3"}}},
                                              {1002, {{"headImg", "head1002"}, {"quality", "4"}}}});
        player = std::make_shared<PlayerData>();
        player->id = 1;
        player->name = "Me";
        // The handlers reach the player through this global, so it has to point at the same record
        // the tests inspect. The id 1 set above also ends the save key "nearTalk1".
        NetData::playerData = player;
        control = MessageControl::Create(*GameControl::instance()->gameObject());
        ASSERT_NE(control, nullptr);
        // The store is a global too; a new one keeps the lines of an earlier test out of the
        // history checks.
        ChatManger::instance = std::make_shared<ChatManger>();
    }
    size_t UpdateRes() const { return EventCount(static_cast<int32_t>(UIManager::MessageInfo::UpdateRes)); }

    std::shared_ptr<PlayerData> player;
    MessageControl* control = nullptr;
};

TEST_F(MessageControlTest, ARefreshSetsEveryResourceItListsAndRedrawsOnce) {
    // All three entries travel in one frame, so the single UpdateRes event expected below shows
    // that the redraw belongs to the reply and not to the entry.
    Serve(Game(json::array(), {{"10008", json::array({Reply20008({Res(1, 500, 0, 2), Res(3, 50, 120, 2), Res(4, -5, 60, 1)})})}}));
    Recorder done;
    control->RefreshRes(ResType::None, done.H());
    ReceiveAndStep(1);
    EXPECT_EQ(Server().Received()[0].Body(), (std::vector<uint8_t>{0x00}));
    EXPECT_EQ(DataTools::GetRes(ResType::Gold), 500);
    EXPECT_EQ(player->alchemyBuyTime, 2);
    EXPECT_EQ(DataTools::GetRes(ResType::Physical), 50);
    EXPECT_EQ(player->physicalTime, 120);
    EXPECT_EQ(player->physicalRefreshCount, 2);
    EXPECT_EQ(PhyManager::PhyTime, 2);
    EXPECT_EQ(DataTools::GetRes(ResType::Energy), 0); // a negative value is floored
    EXPECT_EQ(player->energyTime, 60);
    EXPECT_EQ(player->energyRefreshCount, 1);
    EXPECT_EQ(PhyManager::EnergyTime, 1);
    EXPECT_EQ(UpdateRes(), 1u);
    EXPECT_EQ(done.calls, 1);
    // The request's handler must be gone once its reply is handled, or a later 20008 frame would
    // call this caller again.
    EXPECT_FALSE(net->HasEvent(MessageControl::SM_RESOURCE_REPLY));
}

TEST_F(MessageControlTest, TwoRefreshesBeforeTheReplyEachTakeTheirOwnReply) {
    Serve(Game(json::array(), {{"10008", json::array({Reply20008({Res(1, 7, 0, 0)})})}}));
    Recorder first, second;
    control->RefreshRes(ResType::Gold, first.H());
    control->RefreshRes(ResType::Gold, second.H());
    // Both replies are queued before the frame runs, so the second request is already registered
    // when the first reply is dispatched.
    ReceiveAndStep(2);
    EXPECT_EQ(first.calls, 0); // replaced by the second caller
    EXPECT_EQ(second.calls, 1);
    EXPECT_EQ(UpdateRes(), 2u); // the resources were read from both replies
    EXPECT_EQ(net->WaitingReplies(MessageControl::SM_RESOURCE_REPLY), 0u);
}

TEST_F(MessageControlTest, AMultipleSaleSendsOneRequestPerReplyAndCallsBackOnce) {
    Serve(Game(json::array(), {{"11011", json::array({Reply20008({Res(1, 10, 0, 0)})})}}));
    Recorder done;
    control->SellItem_Ex({7, 8, 9}, {1, 2, 3}, done.H());
    // Waiting for three queued replies would time out here: the next item is sent only when the
    // reply to the one before has been handled.
    ASSERT_TRUE(StepUntil([&] { return done.calls > 0; }));
    EXPECT_EQ(done.calls, 1);
    EXPECT_EQ(UpdateRes(), 3u); // one resource refresh per item
    auto got = ServerFrames(MessageControl::CM_SELL_ITEM);
    ASSERT_EQ(got.size(), 3u);
    // The body is the item id in four bytes, high byte first, then the count in two: item 7, count
    // 1.
    EXPECT_EQ(got[0].Body(), (std::vector<uint8_t>{0, 0, 0, 7, 0, 1}));
    EXPECT_EQ(got[1].Body(), (std::vector<uint8_t>{0, 0, 0, 8, 0, 2}));
    EXPECT_EQ(got[2].Body(), (std::vector<uint8_t>{0, 0, 0, 9, 0, 3}));
    // These lists hold what is still to be sold; leftovers would be mixed into the next sale.
    EXPECT_TRUE(control->idList.empty());
    EXPECT_TRUE(control->countList.empty());
    EXPECT_TRUE(net->waitPool().empty());
}

// A refused item ends the chain: the caller hears how many were sold before it, and nothing more
// is sent.
TEST_F(MessageControlTest, ARefusedSaleEndsTheChainWithTheNumberSold) {
    json scenario = Game(json::array(), json::object());
    // Turns answer the requests for 11011 one after another: the first gets resources, the second
    // a refusal. Frame 20000 carries the error code and then the id of the reply that will not
    // come, which is how the refusal finds the waiting sale.
    scenario["game"]["turns"]["11011"] = json::array(
        {json::array({Reply20008({Res(1, 10, 0, 0)})}),
         json::array({Frame(20000, json::array({F("short", -20111), F("short", MessageControl::SM_RESOURCE_REPLY)}))})});
    Serve(scenario);
    static int32_t sold;
    static int calls;
    // Statics outlive a run of the test, so both are set anew. No sale can report -1, which tells
    // a callback without an argument apart from one that reports 0 sold.
    sold = -1;
    calls = 0;
    control->SellItem_Ex({7, 8, 9}, {1, 2, 3}, eng::Handler([](const eng::Objs& objs) {
                             ++calls;
                             if (!objs.empty()) sold = std::any_cast<int32_t>(objs[0]);
                         }));
    ASSERT_TRUE(StepUntil([] { return calls > 0; }));
    // Two more frames give a second callback or a request for item 9 the chance to show up before
    // the counts are checked.
    driver.Step(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(sold, 1);
    EXPECT_EQ(ServerFrames(MessageControl::CM_SELL_ITEM).size(), 2u) << "nothing is sent after the refusal";
    EXPECT_TRUE(control->idList.empty());
    EXPECT_TRUE(net->waitPool().empty());
}

TEST_F(MessageControlTest, AnEmptySaleCallsBackAtOnceAndSendsNothing) {
    Recorder done;
    // Serve was not called, so an attempt to send would leave an entry in the disconnect log.
    control->SellItem_Ex({}, {}, done.H());
    EXPECT_EQ(done.calls, 1);
    EXPECT_TRUE(net->DisConnectLog().empty()); // nothing was sent on the absent connection
}

// Records vary in length: A's byte 3 is followed by the ints 11, 12 and 13, B's byte 0 by none.
// With B behind A, reading one field too many or too few in A also spoils the checks on B.
json TwoPlayers() {
    json f = json::array({F("byte", 2),
                          // a player without guild and pet: neither name nor pet bytes follow
                          F("int", 5), F("string", "A"), F("byte", 10), F("int", 1001), F("byte", 2), F("int", 3000),
                          F("byte", 3), F("int", 11), F("int", 12), F("int", 13), F("byte", 1), F("int", 0), F("byte", 1),
                          F("int", 1001), F("byte", 4), F("byte", 1), F("byte", 10), F("int", 2500), F("int", 0),
                          F("byte", 2),
                          // in a guild, with a pet, no heroes
                          F("int", 6), F("string", "B"), F("byte", 20), F("int", 1002), F("byte", 0), F("int", 100),
                          F("byte", 0), F("byte", 0), F("int", 9), F("string", "G"), F("byte", 0), F("int", 7),
                          F("byte", 2), F("byte", 3), F("byte", 4)});
    return Frame(23002, f);
}

TEST_F(MessageControlTest, PlayerInformationIsReadRecordByRecordAndCachedForSixtySeconds) {
    Serve(Game(json::array(), {{"13002", json::array({TwoPlayers()})}}));
    Recorder done;
    control->FindPlayerInfo(done.H(), {5, 6});
    ReceiveAndStep(1);
    EXPECT_EQ(done.calls, 1);
    auto a = control->GetPlayerInfo(5);
    auto b = control->GetPlayerInfo(6);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->name, "A");
    EXPECT_EQ(a->allPower, 3000);
    EXPECT_EQ(a->weaponID, 11);
    EXPECT_EQ(a->wingID, 13);
    EXPECT_TRUE(a->online);
    EXPECT_EQ(a->guildID, 0);
    EXPECT_TRUE(a->guildName.empty());
    ASSERT_TRUE(a->unit && a->unit->size() == 1);
    EXPECT_EQ((*a->unit)[0]->fightNum, 2500);
    // In A's record the value 4 occurs only inside the hero entry, so the player's star is taken
    // from that hero.
    EXPECT_EQ(a->star, 4);
    EXPECT_EQ(a->wake, 1);
    EXPECT_EQ(a->country, CountryType::Shu);
    // The record gives one country, and it must reach the heroes of the unit as well as the
    // player.
    EXPECT_EQ((*a->unit)[0]->country, CountryType::Shu);
    EXPECT_FALSE(a->pet);
    EXPECT_EQ(b->guildName, "G");
    EXPECT_FALSE(b->online);
    ASSERT_TRUE(b->pet);
    EXPECT_EQ(b->country, CountryType::Qun);

    driver.Advance(30.0f);
    control->FindPlayerInfo(done.H(), {5, 6});
    EXPECT_EQ(done.calls, 2); // fresh: at once, nothing asked
    EXPECT_EQ(ServerFrames(MessageControl::CM_VIEW_SIMPLE_PLAYER).size(), 1u);
    // 30 and 31 seconds make 61, just past the limit, so id 5 has to be asked for again. The body
    // is the number of ids, 1, then the id in four bytes.
    driver.Advance(31.0f);
    control->FindPlayerInfo(done.H(), {5});
    ASSERT_TRUE(StepUntil([&] { return ServerFrames(MessageControl::CM_VIEW_SIMPLE_PLAYER).size() == 2; }));
    EXPECT_EQ(ServerFrames(MessageControl::CM_VIEW_SIMPLE_PLAYER)[1].Body(), (std::vector<uint8_t>{1, 0, 0, 0, 5}));
}

TEST_F(MessageControlTest, APlayerIdBelowOneIsLoggedAndNotAskedFor) {
    Serve(Game(json::array()));
    eng::LogCapture log;
    Recorder done;
    // The count byte must be worked out after the bad id is dropped: 1 here, not 2, or the server
    // would expect an id that does not follow.
    control->FindPlayerInfo(done.H(), {0, 5});
    ServerGot(1);
    EXPECT_EQ(log.Count("请求玩家ID为0的信息"), 1u);
    EXPECT_EQ(Server().Received()[0].Body(), (std::vector<uint8_t>{1, 0, 0, 0, 5}));
}

// One person of a chat frame. The tests put the sender first and the receiver second; rid is the
// hero whose head becomes the line's icon.
json Person(int id, const char* name, int rid) {
    return json::array({F("int", id), F("string", name), F("byte", 30), F("int", rid), F("byte", 0), F("byte", 1)});
}

TEST_F(MessageControlTest, APrivateLineNotesThePartnerAndReachesTheChatStore) {
    // The saved list is partner ids, each closed by "@", newest first, so a line with 42 turns
    // "17@" into "42@17@".
    SaveManager::Save("nearTalk1", "17@");
    json fields = json::array({F("byte", 10), F("byte", 2)});
    // The player is the sender here, so the partner to note is the second person. The icon still
    // comes from the sender, while the stored line and the event go by id 42.
    for (const json& p : {Person(1, "Me", 1001), Person(42, "Friend", 1002)})
        for (const json& f : p)
            fields.push_back(f);
    fields.push_back(F("byte", 0));
    fields.push_back(F("string", "hi"));
    Serve(Game(json::array({Frame(25001, fields)})));
    ReceiveAndStep(1);
    EXPECT_EQ(SaveManager::LoadString("nearTalk1"), "42@17@");
    const ChatManger::Lines* talk = ChatManger::instance->GetHistory(ChatManger::ChatType::Oneself, 42);
    ASSERT_TRUE(talk);
    ASSERT_EQ(talk->size(), 1u);
    EXPECT_EQ((*talk)[0]->say, "hi");
    EXPECT_EQ((*talk)[0]->icon, "head1001");
    ASSERT_EQ(EventCount(static_cast<int32_t>(UIManager::MessageInfo::Chat)), 1u);
    EXPECT_EQ(EventCount(static_cast<int32_t>(UIManager::MessageInfo::FriendRed)), 1u);
    for (const auto& e : events) {
        if (e.id != static_cast<int32_t>(UIManager::MessageInfo::Chat))
            continue;
        EXPECT_EQ(std::any_cast<int32_t>(e.objs.at(0)), 10);
        EXPECT_EQ(std::any_cast<std::shared_ptr<ChatData>>(e.objs.at(1))->id, 42);
        EXPECT_EQ(std::any_cast<int32_t>(e.objs.at(2)), 1);
    }
}

TEST_F(MessageControlTest, TheRecentPartnerListStaysBoundedWhateverOthersSend) {
    // Lines from more partners than the list keeps, then again from one it has.
    const int first = 100, partners = static_cast<int>(MessageControl::MaxRecentPartners) + 10;
    json pushes = json::array();
    auto line = [](int from) {
        json fields = json::array({F("byte", 10), F("byte", 2)});
        for (const json& p : {Person(from, "Other", 1002), Person(1, "Me", 1001)})
            for (const json& f : p)
                fields.push_back(f);
        fields.push_back(F("byte", 0));
        fields.push_back(F("string", "hi"));
        return Frame(25001, fields);
    };
    for (int i = 0; i < partners; ++i)
        pushes.push_back(line(first + i));
    // Writing again must move a partner to the front without a second entry, and doing it twice
    // covers the case where he already leads the list.
    pushes.push_back(line(first + partners - 5));
    pushes.push_back(line(first + partners - 5));
    Serve(Game(pushes));
    ReceiveAndStep(partners + 2);
    // One frame may leave part of this backlog queued, and the saved list is final only after the
    // last line.
    ASSERT_TRUE(StepUntil([this] { return net->Queued() == 0; }));
    std::string expected = std::to_string(first + partners - 5) + "@";
    // The loop stops on the length of the list, so skipping the partner already in front does not
    // leave it one short. Were the bound 20, partners 100 to 129 would write, then 125 twice,
    // giving 125, 129, 128, 127, 126, 124 and so on down to 110.
    for (int i = partners - 1; static_cast<int>(eng::Split(expected, '@', true).size()) <
                               static_cast<int>(MessageControl::MaxRecentPartners); --i)
        if (i != partners - 5) expected += std::to_string(first + i) + "@";
    EXPECT_EQ(SaveManager::LoadString("nearTalk1"), expected);
}

TEST_F(MessageControlTest, AChatPushWithoutPersonsIsReportedToTheServer) {
    Serve(Game(json::array({Frame(25001, json::array({F("byte", 1), F("byte", 0)}))})));
    ReceiveAndStep(1);
    ServerGot(1);
    auto got = Server().Received()[0];
    EXPECT_EQ(got.id, 105);
    // The text starts after the first ten bytes of the raw frame and runs to its end, so the
    // comparison covers the whole report.
    std::string text(got.bytes.begin() + 10, got.bytes.end());
    EXPECT_EQ(text, "Net25001_CallBack:type:1,num = 0");
    EXPECT_TRUE(ChatManger::instance->worldList.empty());
}

TEST_F(MessageControlTest, NoticeCodesReachTheirDisplays) {
    ResetNotBuilt();
    eng::LogCapture log;
    // Both markers are static, so one left set by an earlier test would let the checks below pass
    // without any notice.
    MailPanel::newEmail = false;
    GameUIHero::titleRed = false;
    json pushes = json::array();
    for (int code : {600, 900, 901, 902, 777})
        pushes.push_back(Frame(30000, json::array({F("short", code)})));
    Serve(Game(pushes));
    ReceiveAndStep(5);
    EXPECT_TRUE(MailPanel::newEmail) << "new mail";
    EXPECT_TRUE(GameUIHero::titleRed) << "the hero title marker";
    // Five notices may raise this event only once, and it must be the last window event recorded,
    // since its argument is read from the back of the log.
    ASSERT_EQ(EventCount(static_cast<int32_t>(UIManager::MessageInfo::TriggerFunction)), 1u);
    EXPECT_EQ(std::any_cast<int32_t>(events.back().objs.at(0)), 0);
}

} // namespace
} // namespace Devozaz::test
