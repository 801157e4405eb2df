// The pushes of the city war, the pay report, the chat log and the cross server's room as the
// connection delivers them: what each holder keeps of a whole push, that a push cut short changes
// nothing and is logged, and the city war's window as the fight flag reads it.
#include "tests/campaign/PushFixture.h"

#include "engine/platform/Analytics.h"
#include "engine/time/Time.h"
#include "src/app/TimeManager.h"
#include "src/data/FeatureDataManagers.h"
#include "src/data/PlayerData.h"
#include "src/social/ChatManger.h"
#include "src/sdk/SDKManagerAdapter.h"
#include "src/world/GuildSmallCity.h"

namespace Devozaz::test {
namespace {

// The result is the payload without its header; length counts the header too, so it marks the end
// of the range. The id the body was built with is lost, and Cut gives it a new one. The parameter
// is a copy, so the caller's body stays as it was.
std::vector<uint8_t> BodyBytes(Body b) {
    std::shared_ptr<ReceiveParse> rp = b.Parse();
    return {rp->receiveSave.begin() + ReceiveParse::HeaderSize, rp->receiveSave.begin() + rp->length};
}
// The first n bytes of a body, under its id.
Body Cut(int16_t id, const std::vector<uint8_t>& bytes, size_t n) {
    // An n beyond the end gives the whole body, so the same helper delivers both cut and complete
    // pushes.
    Body b(id);
    for (size_t k = 0; k < n && k < bytes.size(); ++k) b.Raw({bytes[k]});
    return b;
}

// Push 29038: two cities (one without a guild), then the war window and the war state.
Body CityWar(int32_t start, int32_t end) {
    // The window stands behind the cities, so it is read correctly only if each city before it was
    // read at its exact length, including the one with an empty guild name.
    Body b(CityDataManager::SM_CITY_WAR_DATA_NEW);
    b.Byte(2);
    b.Int(31).Str("Tide").Int(3).Byte(1).Int(1700000000).Int(40).Byte(0);
    b.Int(0).Str("").Int(4).Byte(0).Int(0).Int(0).Byte(1);
    return b.Int(start).Int(end).Byte(2).Int(1700000300).Int(3).Int(0);
}
Body WarTime(int32_t start, int32_t end) {
    // The body is two ints, 8 bytes. A cut after 6 bytes leaves the start whole and the end
    // broken.
    Body b(CityDataManager::SM_CITY_WAR_TIME);
    return b.Int(start).Int(end);
}
// Push 29039: a held field, then an empty one, then the war state.
Body Fields() {
    // The last byte of a field tells whether a holder follows: the first field ends in 1 and is
    // followed by the holder's block, the second ends in 0 and the war state comes right after it.
    Body b(CityDataManager::SM_CITY_WAR_FIELD_DATA_NEW);
    b.Byte(2);
    b.Int(301).Byte(0).Int(0).Int(1).Byte(1);
    b.Int(9).Int(31).Str("Tide").Str("Ann").Int(10003).Int(12).Int(880).Int(1700000000).Int(5000).Int(4200);
    b.Int(302).Byte(1).Int(0).Int(0).Byte(0);
    return b.Byte(1).Int(0).Int(3).Int(3);
}
Body Ranking(int16_t id) {
    // The two rankings share one layout and differ only in their id. The count here is an int and
    // not a byte as in the city and field lists, and its high byte comes first, so a first byte of
    // 0xFF makes it negative.
    Body b(id);
    return b.Int(2).Int(31).Str("Tide").Int(90).Int(1).Int(32).Str("Reef").Int(40).Int(2);
}
// Push 29041: a city record with one value, and one without values.
Body Records() {
    // Each record ends with a count byte and that many texts. The second record has none, so the
    // very last byte of the body is its count.
    Body b(CityDataManager::SM_CITY_BATTLE_RECORD_INIT);
    b.Int(2);
    b.Int(1).Int(41001).Int(1700000000).Int(1).Str("guildRecord").Str("occupy").Byte(1).Str("3");
    return b.Int(2).Int(41002).Int(1700000010).Int(0).Str("fight").Str("").Byte(0);
}

// The account SDK's game-side manager, to hear the purchase report.
class SdkManager : public eng::Component, public SDKManagerAdapter {
public:
    // Both callbacks are empty because the test uses this component only for the hooks it
    // installs.
    void OnInitCallBack(const std::string&) override {}
    void ShowUpdate(const std::string&, const std::string&, bool, bool, const std::string&) override {}
};

class HolderPushesTest : public PushTest {
protected:
    void SetUp() override {
        PushTest::SetUp();
        // The holders are reached through the shared UserDataManager instance, so the fields under
        // test are set to known values before each test.
        city.tCityWarStartTime = city.tCityWarEndTime = 0;
        vip.currency.clear();
        vip.money.clear();
        vip.vipShopTemplateId = 0;
        // This registers the handlers for the pushes, so it must come before the first Deliver.
        UserDataManager::Instance().InitNetwork();
    }
    std::pair<int32_t, int32_t> Window() const { return {city.tCityWarStartTime, city.tCityWarEndTime}; }
    // A push that does not read is logged as "message <id>: <reason>", so a line containing
    // "message " counts as a refusal. Other log lines in these tests must not contain that word
    // followed by a space.
    bool ErrorLogged() const {
        for (const eng::LogLine& line : engineLog.Lines())
            if (line.text.find("message ") != std::string::npos) return true;
        return false;
    }

    // These references are bound when the fixture is constructed, which is before SetUp resets the
    // client. They stay valid only as long as that reset keeps the same manager objects.
    CityDataManager& city = *UserDataManager::Instance().mCityDataManager;
    VipDataManager& vip = *UserDataManager::Instance().mVipDataManager;
};

TEST_F(HolderPushesTest, EveryPushIsRegisteredSavedOnce) {
    const int32_t ids[] = {27213, 29038, 29039, 29036, 29037, 29040, 29041, 25003, 31003, 31004,
                           31005, 31006, 31010, 31011, 31012, 31013, 31014, 31017, 31018};
    UserDataManager::Instance().InitNetwork(); // a second registration adds nothing
    for (int32_t id : ids) {
        // The null check has to stop the test, because the next line reads through the pointer.
        ASSERT_NE(net->SavedHandlers(id), nullptr) << id;
        EXPECT_EQ(net->SavedHandlers(id)->size(), 1u) << id;
    }
    for (int32_t id : {29042, 29043}) EXPECT_EQ(net->SavedHandlers(id), nullptr) << id << " is the open windows'";
}

// Both the city list and the window push carry the war window; the last one read is kept.
TEST_F(HolderPushesTest, TheWarWindowComesWithTheCitiesAndAlone) {
    Deliver(CityDataManager::SM_CITY_WAR_DATA_NEW, CityWar(1700003600, 1700007200));
    EXPECT_EQ(Window(), std::make_pair(1700003600, 1700007200));
    Deliver(CityDataManager::SM_CITY_WAR_TIME, WarTime(1700010000, 1700013600));
    EXPECT_EQ(Window(), std::make_pair(1700010000, 1700013600));
    Body none(CityDataManager::SM_CITY_WAR_DATA_NEW);
    // After the city count of 0 come the window, 5 and 6, and then the war state as one byte and
    // three ints.
    none.Byte(0).Int(5).Int(6).Byte(0).Int(0).Int(0).Int(0);
    Deliver(CityDataManager::SM_CITY_WAR_DATA_NEW, std::move(none));
    EXPECT_EQ(Window(), std::make_pair(5, 6)) << "no city, and the window still read";
    // These four pushes carry no window of their own. Each must be read to its end without a
    // refusal and leave the 5 and 6 in place.
    for (auto [id, body] : {std::pair{CityDataManager::SM_CITY_WAR_FIELD_DATA_NEW, Fields()},
                            std::pair{CityDataManager::SM_CITY_GUILD_SCORE_RANK, Ranking(29036)},
                            std::pair{CityDataManager::SM_CITY_PLAYER_SCORE_RANK, Ranking(29037)},
                            std::pair{CityDataManager::SM_CITY_BATTLE_RECORD_INIT, Records()}})
        Deliver(id, body);
    EXPECT_EQ(Window(), std::make_pair(5, 6));
    // The streamed text is evaluated only when the expectation fails, and then the log holds at
    // least one line, so back() is not called on an empty list.
    EXPECT_FALSE(ErrorLogged()) << engineLog.Lines().back().text;
}

// A city push cut anywhere, or counting more entries than it holds, is refused with a log line
// and leaves the window as it was.
TEST_F(HolderPushesTest, CityPushesThatDoNotReadChangeNothing) {
    // The window starts as 100 and 200 while the broken pushes carry 1 and 2, so a value taken
    // from one of them would show.
    Deliver(CityDataManager::SM_CITY_WAR_TIME, WarTime(100, 200));
    std::vector<uint8_t> manyCities = BodyBytes(CityWar(1, 2));
    // With a count of 3, the reader takes the bytes of the window and the war state for a third
    // city and then runs out of body.
    manyCities[0] = 3;
    std::vector<uint8_t> negativeRanking = BodyBytes(Ranking(29036));
    negativeRanking[0] = 0xFF; // a negative count reads no row: the rows are left over, which is fine
    struct Case {
        const char* name;
        int16_t id;
        std::vector<uint8_t> body;
        size_t keep;
        const char* logged;
    };
    const std::vector<uint8_t> cities = BodyBytes(CityWar(1, 2)), fields = BodyBytes(Fields()),
                               ranking = BodyBytes(Ranking(29037)), records = BodyBytes(Records());
    // keep is the number of body bytes delivered. Two cases ask only for the id part of the log
    // line; the others also ask for the reason.
    const Case cases[] = {
        {"cities without the last war state", 29038, cities, cities.size() - 1, "message 29038: the message runs past the body"},
        {"cities inside the second city's name", 29038, cities, 30, "message 29038:"},
        {"more cities than sent", 29038, manyCities, manyCities.size(), "message 29038: the message runs past the body"},
        {"the window without its end", 29040, BodyBytes(WarTime(1, 2)), 6, "message 29040: the message runs past the body"},
        {"fields inside the holder", 29039, fields, 40, "message 29039:"},
        {"fields without the war state", 29039, fields, fields.size() - 4, "message 29039: the message runs past the body"},
        {"a ranking without the last rank", 29037, ranking, ranking.size() - 1, "message 29037: the message runs past the body"},
        {"a log inside the second record's values count", 29041, records, records.size() - 1,
         "message 29041: the message runs past the body"},
    };
    for (const Case& c : cases) {
        // Without this, a line left by an earlier case with the same id could satisfy the check
        // below.
        engineLog.Clear();
        Deliver(c.id, Cut(c.id, c.body, c.keep));
        // In the first case the window arrives whole and only the war state behind it is cut, yet
        // the old window must remain. A holder may therefore store its values only once the whole
        // body has been read.
        EXPECT_EQ(Window(), std::make_pair(100, 200)) << c.name;
        EXPECT_TRUE(Logged(c.logged)) << c.name;
    }
    engineLog.Clear();
    // Nothing is cut here. Bytes left over after the last value read are no reason to refuse a
    // push.
    Deliver(29036, Cut(29036, negativeRanking, negativeRanking.size()));
    EXPECT_FALSE(ErrorLogged()) << "a negative count is an empty ranking";
}

// On from the start second, off from the end second, by the server's clock.
TEST_F(HolderPushesTest, TheFightFlagFollowsTheWarWindowByTheServersClock) {
    constexpr int64_t Device = 1700000000;
    // The device clock is set before the gap, because the gap ties the server's time to the
    // device's. From then on, moving the device clock moves the server's time with it.
    eng::WallClock::SetMs(Device * 1000 + 500);
    TimeManager::SetGapTime(static_cast<int32_t>(Device + 60)); // the server is a minute ahead
    const int32_t server = TimeManager::GetEpochSyn();
    ASSERT_EQ(server, Device + 60);
    // The window is given in server time, 60 seconds ahead of the device. At offset 0 the device
    // shows 1700000000 but the server 1700000060, which is the start, so the flag must be on; a
    // comparison with the device's own time would still say off. At offset 3600 the server's time
    // equals the end and the flag is off.
    Deliver(CityDataManager::SM_CITY_WAR_TIME, WarTime(server, server + 3600));
    const std::pair<int64_t, bool> cases[] = {
        {-1, false}, {0, true}, {3599, true}, {3600, false}, {7200, false},
    };
    for (auto [offset, on] : cases) {
        eng::WallClock::SetMs((Device + offset) * 1000 + 500);
        // iFighting is a stored flag that does not follow the clock by itself, so it has to be
        // refreshed before each reading.
        GuildSmallCity::IfStartFight();
        EXPECT_EQ(GuildSmallCity::iFighting, on) << "at start + " << offset;
    }
    // With both ends at 0, the present time is already past the end, so the flag stays off.
    Deliver(CityDataManager::SM_CITY_WAR_TIME, WarTime(0, 0));
    eng::WallClock::SetMs(Device * 1000);
    GuildSmallCity::IfStartFight();
    EXPECT_FALSE(GuildSmallCity::iFighting) << "no window announced";
}

TEST_F(HolderPushesTest, APaySuccessIsKeptAndReported) {
    // SetUp turned the game's logger off. The pay line checked below is written through it, and it
    // must also be on for the absence of that line in the refused cases to mean anything.
    Debuger::EnableLog = true;
    eng::Ref<eng::GameObject> sdkObject = eng::GameObject::Create("SDK");
    // The hooks must be in place before the push arrives, since the purchase report passes through
    // them.
    sdkObject->AddComponent<SdkManager>()->InstallHooks();
    Body pay(VipDataManager::SM_VIP_PAY_SUCCESS);
    Deliver(VipDataManager::SM_VIP_PAY_SUCCESS, std::move(pay.Str("USD").Str("6.50").Int(12)));
    EXPECT_EQ(std::make_tuple(vip.currency, vip.money, vip.vipShopTemplateId), std::make_tuple("USD", "6.50", 12));
    const eng::AnalyticsRecord* report = eng::Analytics::Last(eng::AnalyticsRecord::Kind::CustomEvent, "paysuccess");
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->Param("rechargeid"), "12");
    // The amount is kept as the text "6.50" in the holder but reported as a number, which drops
    // the trailing zero.
    EXPECT_EQ(report->Param("price"), "6.5");
    EXPECT_TRUE(Logged("currency = USD money = 6.50 vipShopTempId = 12"));

    const std::vector<uint8_t> whole = BodyBytes(Body().Str("EUR").Str("9.99").Int(13));
    Body notANumber(VipDataManager::SM_VIP_PAY_SUCCESS);
    // This body has its full length, so the refusal comes from the amount and not from the reader.
    // The amount must therefore be converted before any field is stored, or the currency would
    // already be EUR.
    notANumber.Str("EUR").Str("lots").Int(13);
    const std::pair<const char*, Body> cases[] = {
        {"without the product", Cut(27213, whole, whole.size() - 1)},
        {"inside the amount", Cut(27213, whole, 7)},
        {"an amount that is no number", notANumber},
    };
    for (const auto& [name, body] : cases) {
        engineLog.Clear();
        Deliver(VipDataManager::SM_VIP_PAY_SUCCESS, body);
        EXPECT_EQ(std::make_tuple(vip.currency, vip.money, vip.vipShopTemplateId), std::make_tuple("USD", "6.50", 12))
            << name;
        EXPECT_TRUE(Logged("message 27213: ")) << name;
        // The pay line is written only for an accepted push, so its absence shows that the handler
        // stopped before reporting.
        EXPECT_FALSE(Logged("vipShopTempId")) << name << ": not reported";
    }
    // The one report is that of the first push; the three refused ones added none.
    EXPECT_EQ(eng::Analytics::Count(eng::AnalyticsRecord::Kind::CustomEvent, "paysuccess"), 1u);
    eng::Object::DestroyImmediate(sdkObject.Get());
}

// The log's lines reach the chat store as live lines do, newest in front; a log cut short in its
// last line stores none of them.
TEST_F(HolderPushesTest, TheChatLogStoresItsLinesOrNone) {
    std::shared_ptr<PlayerData> player = NewPlayer();
    player->id = 7;
    // A new store makes sure the lines counted below come from this test alone.
    ChatManger::instance = std::make_shared<ChatManger>();
    // The second byte written is 1 when a player's block follows, as it does here. The text comes
    // last in the line, so cutting the final byte of the log breaks the last line's text.
    auto line = [](Body& b, int32_t sender, const std::string& text) {
        b.Byte(1).Byte(1).Int(sender).Str("P" + std::to_string(sender)).Byte(10).Int(10001).Byte(0).Byte(2);
        b.Byte(0).Str(text);
    };
    Body chatLog(25003);
    chatLog.Int(3);
    line(chatLog, 101, "first");
    chatLog.Byte(1).Byte(0); // a line without players stores nothing
    line(chatLog, 102, "second");
    const std::vector<uint8_t> whole = BodyBytes(chatLog);

    // The first line is complete in this push but is not stored either, so the log is read to its
    // end before a line reaches the store.
    Deliver(25003, Cut(25003, whole, whole.size() - 1));
    EXPECT_TRUE(ChatManger::instance->worldList.empty());
    EXPECT_EQ(CountEvent(static_cast<int32_t>(UIManager::MessageInfo::Chat)), 0u);
    EXPECT_TRUE(Logged("message 25003: "));
    Body more(25003);
    more.Int(4);
    // The first 4 bytes are the old count of 3. They are skipped because the new count of 4 has
    // already been written in front of the same lines.
    for (uint8_t v : std::vector<uint8_t>(whole.begin() + 4, whole.end())) more.Raw({v});
    Deliver(25003, std::move(more));
    EXPECT_TRUE(ChatManger::instance->worldList.empty()) << "a count above the lines sent";

    Deliver(25003, Cut(25003, whole, whole.size()));
    ASSERT_EQ(ChatManger::instance->worldList.size(), 2u);
    EXPECT_EQ(ChatManger::instance->worldList[0]->say, "second");
    EXPECT_EQ(ChatManger::instance->worldList[1]->say, "first");
    // One event is raised for each stored line: two for the three lines sent, as the one without
    // players raises none.
    EXPECT_EQ(CountEvent(static_cast<int32_t>(UIManager::MessageInfo::Chat)), 2u);
}

// The room is not built: a whole push is read and its handler says so once; a push cut short is
// logged as such.
TEST_F(HolderPushesTest, CrossPushesReadWholeOrAreRefused) {
    struct Case {
        int16_t id;
        Body body;
        // This only names the case in failure messages; nothing is looked up by it.
        const char* handler;
    };
    // Push 31018 has no single length: the three bodies built for it differ in their second int
    // (5, 8 and 2) and in what follows it, and the last has nothing after it.
    Body troop(31014), player(31018), item(31018), bare(31018);
    troop.Byte(2);
    for (int32_t k = 1; k <= 2; ++k) troop.Byte(static_cast<uint8_t>(k)).Int(9).Byte(1).Int(10001).Str("Ann").Int(5).Byte(2).Int(0);
    player.Int(70).Int(5).Str("Ann").Int(10001).Int(900).Int(800).Int(0).Int(0).Int(0).Int(0).Int(9).Int(12).Int(880).Int(10001);
    item.Int(71).Int(8).Str("Crate").Int(20001).Int(1).Int(1).Int(0).Int(0).Int(0).Int(0);
    bare.Int(72).Int(2);
    const Case cases[] = {
        {31003, Body().Int(9), "LeaveCross_bak"},
        {31004, Body().Int(9).Int(3).Str("Reef").Str("come").Str("i1"), "CreateTeam_bak"},
        {31005, Body().Int(9), "RequestEnterTeam_bak"},
        {31006, Body().Int(9).Int(0), "LeaveTeam_bak"},
        {31010, Body().Int(9).Int(3), "EnterTeam_bak"},
        {31011, Body().Int(9), "InvitationTeam_bak"},
        {31012, Body().Int(9).Int(1), "InvitationTeamAnswer_bak"},
        {31013, Body().Int(9).Long(1700000000000).Int(0).Int(0).Int(0).Int(0), "UpdateMovement_bak"},
        {31014, troop, "UpdateTeamTroop_bak"},
        {31017, Body().Int(2).Long(1700000000000), "StageChange_bak"},
        {31018, player, "NewPlayerEnter_bak"},
        {31018, item, "NewPlayerEnter_bak"},
        {31018, bare, "NewPlayerEnter_bak"},
    };
    for (const Case& c : cases) {
        // The bodies in the table are built under the default id, which is dropped here; Cut puts
        // the case's own id in its place.
        const std::vector<uint8_t> whole = BodyBytes(c.body);
        engineLog.Clear();
        ResetNotBuilt();
        // One byte less is the smallest possible cut, so the last value of each layout must be
        // read and checked, even where the body is a single int.
        Deliver(c.id, Cut(c.id, whole, whole.size() - 1));
        EXPECT_TRUE(Logged("message " + std::to_string(c.id) + ": ")) << c.handler << " cut short";
        EXPECT_FALSE(Logged(NotBuiltPrefix)) << c.handler << " cut short";
        // The refusal just provoked has to be cleared, or the check that the whole push is
        // accepted would find it.
        engineLog.Clear();
        Deliver(c.id, Cut(c.id, whole, whole.size()));
        EXPECT_FALSE(ErrorLogged()) << c.handler;
        EXPECT_FALSE(Logged(NotBuiltPrefix)) << c.handler << " is built";
    }
}

} // namespace
} // namespace Devozaz::test
