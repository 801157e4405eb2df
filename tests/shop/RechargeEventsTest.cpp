// The recharge-events window: its tabs drawn from the event state, the seen-today key, the claims'
// bytes and follow-ups, the wheel and the slot machine on the test clock, and the ranking, group
// buy and exchange tabs.
#include "tests/support/FeatureFixture.h"
#include "tests/support/MainScreen.h"
#include "tests/support/WindowParts.h"
#include "tests/shop/ShopTips.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/res/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/Tweener.h"
#include "src/app/DevozazTools.h"
#include "src/app/SaveManager.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/net/NetData.h"
#include "src/shop/LuckMachine.h"
#include "src/shop/PayPanel.h"
#include "src/shop/VIPPanel.h"

namespace Devozaz::test {
namespace {

constexpr int64_t Ended = 0; // an end long past: the time text is "ended"
// The id of the wheel's ticket item. It is used as an item row, as the value of constant row 142
// and for the items put in the bag, so these three must stay equal.
constexpr int32_t Ticket = 300;

using Block = std::function<void(Body&)>;

// One event as the server lists it: the thousands of the id are its mode, so 9002 is an event of
// mode 9. The block writes the bytes that follow the id, and the same block serves the full VIP
// reply and the one-event reply.
struct Event {
    int32_t id;
    Block block;
};

// The VIP data reply listing events: VIP 2, no gifts, nothing bought.
Body VipData(const std::vector<Event>& events) {
    Body b(PayPanel::SM_VIP_INFO);
    // This level matters to the tests: when the reply is read it replaces the player's VIP level
    // with 2, whatever a test had set before.
    b.Byte(2).Int(0).Byte(static_cast<uint8_t>(events.size()));
    for (const Event& e : events) {
        b.Int(e.id);
        e.block(b);
    }
    // After the events come the VIP fields in a fixed order: taken levels (a count), first pay,
    // bought gifts (a count), month card, its days as a short, then two status bytes. Both counts
    // are 0, so no entries follow them.
    b.Byte(0).Byte(0).Byte(0).Byte(0).Short(0).Byte(0).Byte(0);
    return b;
}

Body OneData(const Event& e) {
    Body b(PayPanel::SM_ONE_INFO);
    b.Int(e.id);
    e.block(b);
    return b;
}

// An item result holding diamonds (type 2) only, as a spin's prize.
Body Diamonds(int32_t v) { return Body(21003).Byte(0).Byte(1).Byte(1).Byte(2).Int(v).Byte(0).Byte(0); }
// The same layout as Diamonds with a resource count of 0, so the type byte and the amount are left
// out. It answers claims where only the success matters.
Body NoDrop() { return Body(21003).Byte(0).Byte(1).Byte(0).Byte(0).Byte(0); }
// The general refusal: it names the reply the client is waiting for, so a test passes the SM id
// here, not the CM id of its request.
Body Refused(int16_t reply) { return Body(SendPackage::SM_PROTOCOL).Short(1).Short(reply); }


class RechargeEventsTest : public FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        // Only the texts with a placeholder or a readable expectation are named. Other ids show up
        // in the tests as L and the id, as in "L-10231" for text -10231.
        SetNamedLanguageTexts(FirstTextId, LastTextId,
                              {{-41037, "ended"}, {-900, "about {0}"}, {-901, "notice {0}"}, {-41146, "{0} days"}, {-41149, "one day"},
                               {-20123, "no {0}"}, {-41153, "{0} won {1}"}, {-41161, "left {0}"}, {-41038, "left {0}"}, {-41031, "sold {0}"}});
        // Row mode * 1000 holds the tab's about text, and the rows after it are single events. An
        // @ parts tiers and a comma parts the values in one: 3005 has three tiers at 100, 500 and
        // 900. In 9002 the first row gives one 5001 for ten 3002 and five 3003, and the second
        // gives one 5001 for nine 3003.
        LoadTable(XmlType::rechargeTemplate,
                  {{1000, {{"info_i18n", "-900"}}}, {1001, {{"money", "60"}, {"dropBag", "70"}}},
                   {2000, {{"info_i18n", "-900"}}}, {2001, {{"money", "60@300"}, {"num", "1@2"}, {"dropBag", "70@70"}}},
                   {3000, {{"info_i18n", "-900"}}}, {3005, {{"money", "100@500@900"}, {"dropBag", "70@70@70"}}},
                   {5000, {{"info_i18n", "-900"}}}, {5001, {{"dropBag", "70"}}},
                   {6000, {{"info_i18n", "-900"}}}, {6001, {{"info_i18n", "-901"}}},
                   {7000, {{"info_i18n", "-900"}}}, {7001, {{"dropBag", "70,70,70,70,70"}}},
                   {8000, {{"info_i18n", "-900"}}}, {8001, {{"num", "3"}, {"money", "68"}, {"moneyGold", "20"}, {"dropBag", "70,10,70"}}},
                   {9000, {{"info_i18n", "-900"}}}, {9002, {{"dropBag", "5001,1,3002,10,3003,5@5001,1,3003,9"}}},
                   {13000, {{"info_i18n", "-900"}}}, {13001, {{"dropBag", "70@70,71@70,72@70"}}},
                   {14000, {{"info_i18n", "-900"}}}, {14001, {{"dropBag", "0,0,50,500@3,100,100,1000"}}}});
        // Row 142 names the ticket item, and row 143 is the rate the wheel uses to turn the pool
        // into the jackpot share it shows.
        LoadTable(XmlType::constantTemplate, {{142, {{"value", std::to_string(Ticket)}}}, {143, {{"value", "0.5"}}}});
        LoadTable(XmlType::itemTemplate, {{Ticket, {{"quality", "1"}, {"icon", "item200003"}}}, {5001, {{"quality", "1"}}},
                                          {3002, {{"quality", "1"}}}, {3003, {{"quality", "1"}}}, {200001, {{"quality", "1"}}}});
        LoadTable(XmlType::dropFixedTemplate, {{70, {{"item", "200001|1"}, {"resource", "1|100"}}}, {71, {{"resource", "1|200"}}},
                                               {72, {{"resource", "1|300"}}}});
        // The id becomes part of the seen-today keys, and the name must equal the "Me" that
        // Ranking writes, because the ranking tab finds the player's own place by name.
        ASSERT_NO_FATAL_FAILURE(EnterWorld([](PlayerData& p) {
            p.id = 57;
            p.name = "Me";
            p.vip = 2;
        }));
        PayPanel::RegisterTemplate();
        // The VIP window is needed too: a spin that is short of recharge or diamonds opens it, and
        // the tests read which page it was given.
        VIPPanel::RegisterTemplate();
        ASSERT_TRUE(eng::Templates::Instantiate(PayPanel::TemplateName));
        ASSERT_TRUE(eng::Templates::Instantiate(VIPPanel::TemplateName));
        // A frame runs between making the windows and asking for the instance, which the assertion
        // below needs to be set.
        driver.Step();
        window = PayPanel::instance();
        ASSERT_NE(window, nullptr);
        tips.Listen();
    }

    eng::GameObject* Find(const std::string& path) const { return window->gameObject()->FindChild(path); }
    std::string Text(const std::string& path) const { return ::testsupport::LabelAt(window->gameObject(), path); }
    bool Shown(const std::string& path) const { return ::testsupport::ShownAt(window->gameObject(), path); }
    // Counts line breaks and adds one, so an empty text still counts as one line.
    int Lines(const std::string& path) const {
        const std::string t = Text(path);
        return static_cast<int>(std::count(t.begin(), t.end(), '\n')) + 1;
    }
    bool Dot(int32_t mode) const { return Shown("Function/functionButton/" + std::to_string(mode) + "/Red"); }
    // Sends the query and answers it with these events, which replaces the table of running modes.
    // A tab can be opened only for a mode listed here, so each test calls this before Open.
    void Vip(const std::vector<Event>& events) { Answered(PayPanel::CM_VIP_INFO, {VipData(events)}, [] { PayPanel::GetVipInfo(); }); }
    // Opens the tab of e's mode, answered with e's progress.
    void Open(const Event& e) {
        // The mode is the id without its last three digits: 13001 / 1000 is 13. The reply carries
        // the progress again, so a test can open the same mode with other values than Vip gave.
        Answered(PayPanel::CM_ONE_INFO, {OneData(e)}, [this, mode = e.id / 1000] { window->ButtonOpen(mode); });
    }
    void Press(const std::string& path) {
        eng::GameObject* o = Find(path);
        ASSERT_NE(o, nullptr) << path;
        eng::ui::EventSystem::ClickObject(o);
    }
    // The frames the client sent since the last look.
    void Settle() { ASSERT_TRUE(::testsupport::StepUntilLoopback(driver, [&] { return net->waitPool().empty(); }, game.Wait)); }
    // Adds a stack and does not replace one, so a test that runs several cases must clear both
    // item lists first.
    void HoldTickets(int32_t n) { player->AddBackItem(std::make_shared<ItemData>(9, Ticket, n)); }

    PayPanel* window = nullptr;
    ShopTips tips;
};

// ---- the tabs

TEST_F(RechargeEventsTest, TabsAreDrawnFromTheirProgressAndTheirRows) {
    // The expected look of one tab. Paths in shown and texts start below functionRoot, and dot is
    // the red mark on the tab's own button.
    struct Case {
        const char* what;
        Event event;
        bool seenToday;
        std::vector<std::pair<const char*, bool>> shown;
        std::vector<std::pair<const char*, const char*>> texts;
        bool dot;
    };
    // In the daily case each tier is a claimable flag and a count. Tier 0 has flag 0 and count 1,
    // which equals its limit of 1 in "1@2", so Get shows; tier 1 has flag 1, so Get1 shows and the
    // dot stays on though the tab was seen. In the day case the states are 3, 2, 0 and 1: 3 is
    // claimed and 2 claimable, and only these two count as recharged days, so the 2-day total is
    // reached and the 3-day one is not.
    const std::vector<Case> cases = {
        {"a daily tier at its limit and not claimable shows its claimed mark",
         {2001, [](Body& b) { b.Byte(2).Byte(0).Byte(1).Byte(1).Byte(0).Long(Ended); }},
         true,
         {{"2/Panel/Grid/0/Get", true}, {"2/Panel/Grid/0/Get2", false}, {"2/Panel/Grid/0/Get1", false}, {"2/Panel/Grid/1/Get1", true}},
         {{"2/About", "about ended"}},
         true},
        {"no reward ready offers the recharge page and, seen today, no dot",
         {1001, [](Body& b) { b.Int(60).Short(0).Long(Ended); }},
         true,
         {{"1/GoPay", true}, {"1/Get", false}},
         {{"1/Money", "60\n[11EE11]0"}},
         false},
        {"two days recharged reach the day-2 total and not day 3",
         {13001, [](Body& b) { b.Long(Ended).Byte(4).Byte(3).Byte(2).Byte(0).Byte(1); }},
         true,
         {{"13/Panel2/Grid/0/Get", true}, {"13/Panel2/Grid/1/Get1", true}, {"13/Panel2/Grid/2/Get3", true}, {"13/Panel2/Grid/3/Get2", true},
          {"13/Panel1/Grid/0/Get", true}, {"13/Panel1/Grid/1/Get", false}, {"13/Panel1/Grid/2", false}},
         {{"13/Panel1/Grid/0/Label", "2 days"}, {"13/Panel1/Grid/1/Label", "3 days"}},
         true},
        {"the notice takes its text from the event row",
         {6001, [](Body& b) { b.Long(Ended); }},
         false,
         {},
         {{"6/About", "notice ended"}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int32_t mode = c.event.id / 1000;
        ASSERT_NO_FATAL_FAILURE(Vip({c.event}));
        // The key must be saved before Open, since the dot is drawn from it when the reply comes.
        // The notice case leaves it unsaved, and its dot is on with nothing to claim.
        if (c.seenToday) PayPanel::MarkSeen(mode);
        ASSERT_NO_FATAL_FAILURE(Open(c.event));
        EXPECT_TRUE(Shown("functionRoot/" + std::to_string(mode)));
        for (const auto& [path, on] : c.shown) EXPECT_EQ(Shown(std::string("functionRoot/") + path), on) << path;
        for (const auto& [path, text] : c.texts) EXPECT_EQ(Text(std::string("functionRoot/") + path), text) << path;
        EXPECT_EQ(Dot(mode), c.dot);
        // Zero is what an absent key reads as, so this makes the tab new again and keeps one case
        // from hiding the dot of a later one.
        SaveManager::Save(PayPanel::SeenKey(mode), 0);
    }
}

TEST_F(RechargeEventsTest, OpeningAndSwitchingMarkTheTabSeenButOpeningOnAModeDoesNot) {
    // No VIP reply has come yet, so there is no mode to choose.
    window->ButtonOpen();
    EXPECT_FALSE(window->gameObject()->activeSelf()) << "no tab shown: nothing opens";
    EXPECT_TRUE(Sent(PayPanel::CM_ONE_INFO).empty());

    const Event one{1001, [](Body& b) { b.Int(0).Short(1).Long(Ended); }};
    const Event two{2001, [](Body& b) { b.Byte(2).Byte(1).Byte(0).Byte(0).Byte(0).Long(Ended); }};
    ASSERT_NO_FATAL_FAILURE(Vip({one, two}));
    Answered(PayPanel::CM_ONE_INFO, {OneData(one)}, [this] { window->ButtonOpen(); });
    EXPECT_TRUE(window->gameObject()->activeSelf());
    EXPECT_FALSE(PayPanel::NewDay(1)) << "ButtonOpen() marks its first tab seen";
    // The body is the event id as four big-endian bytes: 0x3e9 is 1001. Only one query may go out
    // for one opening.
    EXPECT_EQ(Sent(PayPanel::CM_ONE_INFO), std::vector<std::string>{"000003e9"});

    Answered(PayPanel::CM_ONE_INFO, {OneData(two)}, [this] { window->ButtonOpen(2); });
    EXPECT_TRUE(PayPanel::NewDay(2)) << "ButtonOpen(mode) does not";
    // Moves away from tab 2, which is already shown. Without this step the switch to 2 below would
    // count as a repeat and would neither ask nor mark.
    Answered(PayPanel::CM_ONE_INFO, {OneData(one)}, [this] { window->FunctionOpen("1"); });
    // Reads off the query for tab 1, so the check below sees the one for tab 2 alone.
    Sent(PayPanel::CM_ONE_INFO);
    Answered(PayPanel::CM_ONE_INFO, {OneData(two)}, [this] { window->FunctionOpen("2"); });
    EXPECT_FALSE(PayPanel::NewDay(2)) << "a switch marks the tab seen";
    EXPECT_EQ(Sent(PayPanel::CM_ONE_INFO), std::vector<std::string>{"000007d1"});
    // Makes tab 2 new again; otherwise the last check could not tell a second marking from the
    // first.
    SaveManager::Save(PayPanel::SeenKey(2), 0);
    window->FunctionOpen("2");
    EXPECT_TRUE(Sent(PayPanel::CM_ONE_INFO).empty()) << "the shown tab again sends nothing";
    EXPECT_TRUE(PayPanel::NewDay(2)) << "nor marks it";

    window->FunctionOpen("4");
    window->ButtonOpen(9);
    EXPECT_TRUE(Sent(PayPanel::CM_ONE_INFO).empty()) << "modes that are not running open nothing";
    EXPECT_TRUE(Logged("no recharge event of mode 4 runs"));
}

TEST_F(RechargeEventsTest, AShortServerListOrAMissingRowDrawsWhatItCan) {
    // The reply holds one tier state while the row has three tiers. The missing states are drawn
    // like a 0, and the gap is logged.
    const Event shortList{3005, [](Body& b) { b.Byte(1).Byte(1).Long(Ended).Int(0); }};
    ASSERT_NO_FATAL_FAILURE(Vip({shortList}));
    ASSERT_NO_FATAL_FAILURE(Open(shortList));
    EXPECT_TRUE(Shown("functionRoot/3/Panel/Grid/0/Get1"));
    EXPECT_TRUE(Shown("functionRoot/3/Panel/Grid/1/Get2")) << "a tier the server left out reads as not reached";
    EXPECT_TRUE(Shown("functionRoot/3/Panel/Grid/2/Get2"));
    EXPECT_TRUE(Logged("cumulative recharge progress holds 1 values for more tiers"));

    // The table has no row 3009. The tab still holds the tiers drawn for 3005, so the checks below
    // also prove that an unknown event clears the old rows and the about text.
    const Event unknown{3009, [](Body& b) { b.Byte(0).Long(Ended).Int(0); }};
    ASSERT_NO_FATAL_FAILURE(Vip({unknown}));
    ASSERT_NO_FATAL_FAILURE(Open(unknown));
    EXPECT_TRUE(Logged("recharge table lacks row 3009: tab 3 is drawn empty"));
    EXPECT_FALSE(Shown("functionRoot/3/Panel/Grid/0"));
    EXPECT_EQ(Text("functionRoot/3/About"), "");
}

// ---- claims

TEST_F(RechargeEventsTest, ClaimsNameTheEventAndTheRowAndFollowUpTheirReply) {
    // Tier states here are 2 for claimed, 1 for claimable and 0 for not reached, so row 1 has the
    // claim button. In the day event the claimable state is 2 and the claimed one 3.
    const Event total{3005, [](Body& b) { b.Byte(3).Byte(2).Byte(1).Byte(0).Long(Ended).Int(500); }};
    const Event days{13001, [](Body& b) { b.Long(Ended).Byte(3).Byte(3).Byte(2).Byte(0); }};
    ASSERT_NO_FATAL_FAILURE(Vip({total, days}));
    ASSERT_NO_FATAL_FAILURE(Open(total));
    SentNow();
    ASSERT_TRUE(Shown("functionRoot/3/Panel/Grid/1/Get1"));
    // The claim's reply makes the client send a second query by itself. Its answer has to be ready
    // on the server before the button is pressed.
    game.Server().SetReply(PayPanel::CM_VIP_INFO, {Written(VipData({total, days}))});
    Answered(PayPanel::CM_CLAIM, {NoDrop()}, [this] { Press("functionRoot/3/Panel/Grid/1/Get1"); });
    std::vector<sandbox::ReceivedFrame> sent = SentNow();
    // Four bytes of event id and one byte of row, counted from 0: 0xbbd is 3005 and 01 is the
    // second tier.
    EXPECT_EQ(BodiesOf(sent, PayPanel::CM_CLAIM), std::vector<std::string>{"00000bbd01"});
    ASSERT_EQ(BodiesOf(sent, PayPanel::CM_VIP_INFO).size(), 1u) << "the claim's reply asks the whole state again";
    EXPECT_LT(std::find_if(sent.begin(), sent.end(), [](const auto& f) { return f.id == PayPanel::CM_CLAIM; }),
              std::find_if(sent.begin(), sent.end(), [](const auto& f) { return f.id == PayPanel::CM_VIP_INFO; }));

    ASSERT_NO_FATAL_FAILURE(Open(days));
    SentNow();
    Answered(PayPanel::CM_CLAIM, {NoDrop()}, [this] { Press("functionRoot/13/Panel2/Grid/1/Get1"); });
    sent = SentNow();
    EXPECT_EQ(BodiesOf(sent, PayPanel::CM_CLAIM), std::vector<std::string>{"000032c901"});
    // This mode follows up in another way: the client turns the day's state from 2 to 3 itself and
    // draws the claimed mark, with no new query for the whole state.
    EXPECT_EQ(PayPanel::progress.LXCZ_state[1], 3) << "the day is marked before any new state";
    EXPECT_TRUE(Shown("functionRoot/13/Panel2/Grid/1/Get"));
    EXPECT_TRUE(BodiesOf(sent, PayPanel::CM_VIP_INFO).empty());
}

// ---- the wheel

Body TenResults(std::vector<uint8_t> slots) {
    // The count comes from the list, so despite the ten in the name this can also build a reply
    // with no results, or with slots the wheel does not have.
    Body b(LuckMachine::SM_LUCK);
    b.Byte(static_cast<uint8_t>(slots.size()));
    for (uint8_t s : slots) b.Byte(s);
    return b.Byte(0).Byte(0).Byte(0);
}

// The wheel's progress is the pool alone; unlike most blocks here it has no end time.
const Event Wheel{5001, [](Body& b) { b.Int(240000); }};

TEST_F(RechargeEventsTest, TheWheelRevealsEachResultOnTheTestClock) {
    HoldTickets(12);
    ASSERT_NO_FATAL_FAILURE(Vip({Wheel}));
    ASSERT_NO_FATAL_FAILURE(Open(Wheel));
    // 240000 * 0.5 is 120000, and the share is shown in units of 10000, which gives 12.
    EXPECT_EQ(Text("functionRoot/5/Pool/0/Label"), "12") << "rate 0.5 of 240000, a hair under 12 before the 0.0001";
    EXPECT_EQ(LuckMachine::JackpotShare(0.5f, 240000), 12);
    EXPECT_EQ(Text("functionRoot/5/Item/Num"), "12");
    SentNow();
    // Slot 4 comes twice, first and third, and every other slot listed comes once. That is why
    // slot 4 must show x2 and the first marker must stop on it.
    Answered(LuckMachine::CM_LUCK, {TenResults({4, 1, 4, 2, 3, 5, 6, 7, 8, 9})}, [this] { Press("functionRoot/5/Ten"); });
    EXPECT_EQ(Sent(LuckMachine::CM_LUCK), std::vector<std::string>{"02"});
    EXPECT_EQ(Text("functionRoot/5/Item/Num"), "2") << "tickets fall by the results at the reply";
    EXPECT_EQ(player->GetItemByRid(Ticket)->num, 2);
    EXPECT_TRUE(Shown("colliderMask"));
    LuckMachine* m = window->luck();
    // The clock stands at 0.1 s, then at 0.25 s after the next advance. With starts at 0, 0.2 and
    // 0.4 s, that shows one marker first and two afterwards.
    driver.Advance(0.1f);
    EXPECT_TRUE(m->focus[0]->activeSelf());
    EXPECT_FALSE(m->focus[1]->activeSelf());
    driver.Advance(0.15f);
    EXPECT_TRUE(m->focus[1]->activeSelf()) << "the markers start 0.2 s apart";
    EXPECT_FALSE(m->focus[2]->activeSelf());
    // The last marker starts at 1.8 s and runs 1 / 0.24 s: it stops near 5.97 s.
    driver.Advance(6.0f);
    // The clock is now at 6.25 s, between the last marker's stop near 5.97 s and the release near
    // 6.47 s. The next half second takes it to 6.75 s, past the release.
    EXPECT_TRUE(Shown("colliderMask")) << "input stays blocked until 0.5 s after the last marker";
    EXPECT_TRUE(Sent(PayPanel::CM_VIP_INFO).empty());
    driver.Advance(0.5f);
    EXPECT_FALSE(Shown("colliderMask"));
    EXPECT_EQ(Sent(PayPanel::CM_VIP_INFO).size(), 1u) << "the end asks the state again";
    EXPECT_TRUE(Shown("functionRoot/5/Pool/4/Num"));
    EXPECT_EQ(Text("functionRoot/5/Pool/4/Num"), "x2");
    EXPECT_FALSE(Shown("functionRoot/5/Pool/1/Num")) << "a slot hit once shows no count";
    // Marker 0 belongs to the first result, slot 4, so it has to rest on that slot. The tolerance
    // allows for rounding in the movement.
    const eng::Vec3 at = m->focus[0]->transform().position(), slot = m->pool[4]->transform().position();
    EXPECT_NEAR(at.x, slot.x, 0.01f);
    EXPECT_NEAR(at.y, slot.y, 0.01f);
}

TEST_F(RechargeEventsTest, AWheelDrawThatCannotBeShownEndsWithoutItsMarkers) {
    // left is the number of tickets afterwards. over tells whether the draw ran to its end, which
    // is seen by the new query for the whole state.
    struct Case {
        const char* what;
        int32_t held;
        std::vector<Body> reply;
        bool sent, blocked;
        int32_t left;
        bool over;
    };
    // Made only for its name, which the tip about missing tickets contains.
    const ItemData ticket(0, Ticket, 0);
    std::vector<Case> cases;
    cases.push_back({"too few tickets", 5, {}, false, false, 5, false});
    cases.push_back({"a refusal", 12, {Refused(LuckMachine::SM_LUCK)}, true, false, 12, false});
    // Tickets fall by the number of results, not by the ten asked for: no results leave 12. Two
    // results take 2 and leave 10, even though slots 20 and 30 are not on the wheel. Both draws
    // end at once, with the input free.
    cases.push_back({"no results", 12, {TenResults({})}, true, false, 12, true});
    cases.push_back({"results past the slots", 12, {TenResults({20, 30})}, true, false, 10, true});
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        player->backItemList.clear();
        player->itemList.clear();
        HoldTickets(c.held);
        ASSERT_NO_FATAL_FAILURE(Vip({Wheel}));
        ASSERT_NO_FATAL_FAILURE(Open(Wheel));
        SentNow();
        tips.texts.clear();
        // An empty reply list marks the case where nothing is sent, so there is no answer to wait
        // for and the button is pressed directly.
        if (c.reply.empty()) {
            ASSERT_NO_FATAL_FAILURE(Press("functionRoot/5/Ten"));
            EXPECT_TRUE(tips.Has("no " + ticket.name));
        } else {
            Answered(LuckMachine::CM_LUCK, std::move(c.reply), [this] { Press("functionRoot/5/Ten"); });
        }
        driver.Step();
        const std::vector<sandbox::ReceivedFrame> sent = SentNow();
        EXPECT_EQ(BodiesOf(sent, LuckMachine::CM_LUCK).size(), c.sent ? 1u : 0u);
        EXPECT_EQ(Shown("colliderMask"), c.blocked);
        EXPECT_EQ(player->GetItemByRid(Ticket)->num, c.left);
        EXPECT_EQ(BodiesOf(sent, PayPanel::CM_VIP_INFO).size(), c.over ? 1u : 0u);
    }
}

// ---- the slot machine

TEST_F(RechargeEventsTest, ReelsTargetTheDigitsOfThePrizeAndMoveWithTheirScale) {
    struct Target {
        int32_t v, reel;
        float target;
    };
    // A reel's target is 20000 plus 100 for each unit of its digit, and reel 0 is the ones. For
    // 305 the digits from reel 0 up are 5, 0, 3 and 0, so the targets are 20500, 20000, 20300 and
    // 20000.
    for (const Target& t : {Target{305, 0, 20500}, Target{305, 1, 20000}, Target{305, 2, 20300}, Target{305, 3, 20000}, Target{0, 0, 20000}})
        EXPECT_EQ(LuckMachine::ReelTarget(t.v, t.reel), t.target) << t.v << " reel " << t.reel;

    LuckMachine* m = window->luck();
    // Set by hand because no spin is started here; the test drives RoundCheck on its own.
    m->isRound = true;
    struct Move {
        float z, y;
        bool effect;
    };
    // The tweened z scale is only a counter: the reel's y is minus its remainder by 1000, so 20500
    // gives -500 and 17999 gives -999. One turn is 1000, ten digits of 100. The effect shows
    // strictly between 2000 and 18000, and both ends are tested as off.
    for (const Move& c : {Move{20500, -500, false}, Move{5000.5f, -0.5f, true}, Move{2000, 0, false}, Move{18000, 0, false}, Move{17999, -999, true}}) {
        m->LBRound[0]->transform().SetLocalScale({1, 1, c.z});
        m->RoundCheck();
        EXPECT_FLOAT_EQ(m->LBRound[0]->transform().localPosition().y, c.y) << c.z;
        EXPECT_EQ(m->LBRoundEffect[0]->activeSelf(), c.effect) << c.z;
    }
}

Block Slot(uint8_t play, int32_t pay, size_t winners = 0) {
    // Captures by value, since the block is stored in an Event and runs after this function has
    // returned. The order is end time, spins played, amount recharged, then the winners with their
    // count first.
    return [=](Body& b) {
        b.Long(Ended).Byte(play).Int(pay).Byte(static_cast<uint8_t>(winners));
        for (size_t i = 0; i < winners; ++i) b.Str("p" + std::to_string(i)).Int(static_cast<int32_t>(i));
    };
}

TEST_F(RechargeEventsTest, ASpinChecksItsConditionsInOrder) {
    struct Case {
        const char* what;
        uint8_t play;
        int32_t pay, money, vip;
        std::string tip;
        bool recharge, ready; // ready: the conditions of the spin, which the diamonds are not among
    };
    // The row has two spins, so 2 played means none is left. With 1 played the second group
    // counts, 3,100,100,1000: VIP 3, 100 recharged and a price of 100 diamonds. Each refused case
    // breaks one condition only, so its tip shows which check stopped it.
    const std::vector<Case> cases = {
        {"every spin played", 2, 500, 500, 3, "L-10231", false, false},
        {"short of the recharge", 1, 50, 500, 3, "L-41157", true, false},
        {"short of diamonds", 1, 100, 50, 3, "no " + DevozazTools::GetResLanguage(ResType::Money), true, true},
        {"short of the VIP level", 1, 100, 500, 2, "L-10019", false, false},
        {"every check passed", 1, 100, 500, 3, "", false, true},
    };
    // The one spin that passes is refused by the server. The test looks only at what was sent, and
    // a refused spin changes no diamonds and starts no reels.
    game.Server().SetReply(PayPanel::CM_CLAIM, {Written(Refused(21003))});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player->vip = static_cast<uint8_t>(c.vip);
        const Event slot{14001, Slot(c.play, c.pay)};
        ASSERT_NO_FATAL_FAILURE(Vip({slot}));
        ASSERT_NO_FATAL_FAILURE(Open(slot));
        // The VIP reply has just put the level back to 2, so the case's level is set again before
        // the tab and the main screen's dot are drawn.
        player->vip = static_cast<uint8_t>(c.vip);
        DevozazTools::SetRes(ResType::Money, c.money, false);
        window->Refresh(14);
        EXPECT_EQ(::testsupport::MainScreenChild("RootTopLeft/Grid2/laba/Red")->activeSelf(), c.ready);
        if (c.play == 2) {
            EXPECT_EQ(Text("functionRoot/14/About2"), "ended");
            EXPECT_EQ(Text("functionRoot/14/About3"), "ended");
        }
        SentNow();
        tips.texts.clear();
        // -1 stands for not opened, since 0 is the page the recharge cases expect.
        VIPPanel::lastOpened = -1;
        ASSERT_NO_FATAL_FAILURE(Press("functionRoot/14/Play"));
        EXPECT_EQ(tips.texts, c.tip.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.tip});
        EXPECT_EQ(VIPPanel::lastOpened, c.recharge ? 0 : -1);
        // 0x36b1 is 14001, and the last byte is the index of the spin to play: 1 after one spin
        // played.
        EXPECT_EQ(Sent(PayPanel::CM_CLAIM), c.tip.empty() ? std::vector<std::string>{"000036b101"} : std::vector<std::string>{});
        // Closes the window that a recharge case opened, so it does not stay over the next case.
        if (VIPPanel* vip = VIPPanel::instance()) vip->ButtonClose();
        Settle();
    }
}

TEST_F(RechargeEventsTest, ASpinTurnsTheReelsToItsPrizeAndEndsWithTheirAnimation) {
    // No spin played and nothing recharged is enough here: the row's first group, 0,0,50,500, asks
    // for neither VIP level nor recharge and costs 50 diamonds.
    const Event slot{14001, Slot(0, 0, 3)};
    ASSERT_NO_FATAL_FAILURE(Vip({slot}));
    ASSERT_NO_FATAL_FAILURE(Open(slot));
    EXPECT_EQ(Lines("functionRoot/14/Panel2/About4"), 20) << "3 winners are repeated to 20 lines";
    EXPECT_EQ(Text("functionRoot/14/Panel2/About4/About5"), Text("functionRoot/14/Panel2/About4"));
    DevozazTools::SetRes(ResType::Money, 500, false);
    Answered(PayPanel::CM_CLAIM, {Refused(21003)}, [this] { Press("functionRoot/14/Play"); });
    EXPECT_EQ(DevozazTools::GetRes(ResType::Money), 500) << "a refused spin takes no diamonds";
    EXPECT_FALSE(Shown("colliderMask"));

    Answered(PayPanel::CM_CLAIM, {Diamonds(305)}, [this] { Press("functionRoot/14/Play"); });
    LuckMachine* m = window->luck();
    // 500 less the price of 50. The prize of 305 is not in the total at this point.
    EXPECT_EQ(DevozazTools::GetRes(ResType::Money), 450);
    EXPECT_TRUE(Shown("colliderMask"));
    EXPECT_TRUE(m->isRound);
    // The reel targets of 305, ones first. They are read from the tweens and not from the reels,
    // which have only begun to turn.
    const float targets[] = {20500, 20000, 20300, 20000};
    for (size_t i = 0; i < m->LBRound.size(); ++i)
        EXPECT_EQ(m->LBRound[i]->GetComponent<eng::ui::TweenScale>()->to.z, targets[i]) << i;
    driver.Advance(4.0f);
    EXPECT_FALSE(Shown("colliderMask"));
    EXPECT_FALSE(m->isRound);
    EXPECT_EQ(PayPanel::progress.LB_play, 1);
    // The row has two spins and one is now played, so one is left.
    EXPECT_NE(Text("functionRoot/14/About2").find("left 1"), std::string::npos) << "the tab is drawn again for the next spin";

    // Above 20 winners nothing is repeated and nothing is cut: each gets one line.
    const Event many{14001, Slot(0, 0, 25)};
    ASSERT_NO_FATAL_FAILURE(Open(many));
    EXPECT_EQ(Lines("functionRoot/14/Panel2/About4"), 25);
}

// ---- ranking, group buy, exchange

Body Ranking(std::vector<std::pair<std::string, int32_t>> rows) {
    Body b(PayPanel::SM_RANK);
    // The player's own entry always comes first and is counted with the rows, hence the plus one.
    // It carries the cost shown on the tab but is no place in the ranking.
    b.Byte(static_cast<uint8_t>(rows.size() + 1)).Str("Me").Int(300);
    for (const auto& [name, amount] : rows) b.Str(name).Int(amount);
    return b;
}

TEST_F(RechargeEventsTest, TheRankingShowsThePlayersLastPlaceAndEveryRowsReward) {
    const Event rank{7001, [](Body& b) { b.Long(Ended); }};
    ASSERT_NO_FATAL_FAILURE(Vip({rank}));
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, int32_t>> rows;
        const char* shown;
    };
    // With no rows the player has no place and a fixed text stands there. In the second case Me is
    // in rows 1 and 3, and the later one wins. The cost stays 300, from the own entry, not 900 or
    // 100.
    for (const Case& c : {Case{"own entry only", {}, "L-40657"}, Case{"named twice", {{"Me", 900}, {"Ann", 500}, {"Me", 100}}, "3"}}) {
        SCOPED_TRACE(c.what);
        game.Server().SetReply(PayPanel::CM_RANK, {Written(Ranking(c.rows))});
        window->ButtonClose();
        ASSERT_NO_FATAL_FAILURE(Open(rank));
        EXPECT_EQ(Text("functionRoot/7/Rank"), c.shown);
        EXPECT_EQ(Text("functionRoot/7/Cost"), "300");
        // The row's dropBag has five rewards, so five places are drawn even when fewer players are
        // ranked; the spare ones have an empty name.
        for (int i = 0; i < 5; ++i) {
            const std::string row = "functionRoot/7/Panel/Grid/" + std::to_string(i);
            EXPECT_TRUE(Shown(row + "/Grid/0")) << row << " keeps its reward";
            EXPECT_EQ(Text(row + "/Name"), static_cast<size_t>(i) < c.rows.size() ? c.rows[static_cast<size_t>(i)].first : "") << row;
        }
        EXPECT_EQ(Text("functionRoot/7/Panel/Grid/4/Num"), "5");
    }
}

TEST_F(RechargeEventsTest, TheGroupBuyAtItsLimitCannotBeBoughtAndThreeNumbersMakeOneTier) {
    Body state(PayPanel::SM_GROUP_STATE);
    state.Int(12).Byte(3).Byte(1).Byte(0);
    game.Server().SetReply(PayPanel::CM_GROUP_STATE, {Written(std::move(state))});
    const Event group{8001, [](Body& b) { b.Long(Ended); }};
    ASSERT_NO_FATAL_FAILURE(Vip({group}));
    ASSERT_NO_FATAL_FAILURE(Open(group));
    // The row's num is the limit of 3. None are left, so the number is red and the button is off.
    EXPECT_EQ(Text("functionRoot/8/V3"), "[FF0000]0[-]/3");
    EXPECT_FALSE(Find("functionRoot/8/Buy")->GetComponent<eng::ui::Button>()->isEnabled());
    EXPECT_EQ(Text("functionRoot/8/Num"), "sold 12");
    EXPECT_EQ(Text("functionRoot/8/V1"), "68");
    EXPECT_EQ(Text("functionRoot/8/V2"), "20");
    // "70,10,70" would be three tiers if split at each comma. Only one is drawn: its threshold is
    // the middle number, 10, as its label shows.
    EXPECT_TRUE(Shown("functionRoot/8/Panel/Grid/0"));
    EXPECT_FALSE(Shown("functionRoot/8/Panel/Grid/1"));
    EXPECT_EQ(Text("functionRoot/8/Panel/Grid/0/Label"), "L-4103210");
    EXPECT_TRUE(Shown("functionRoot/8/Panel/Grid/0/Get1")) << "12 bought reach the tier of 10";
}

TEST_F(RechargeEventsTest, ExchangeRowsShowHoldingsAgainstCostsAndAnExchangeTakesTheCosts) {
    // Two rows with 2 and 0 exchanges left. The row with 0 shows GetAll in place of an exchange
    // button.
    const Event exchange{9002, [](Body& b) { b.Long(Ended).Byte(2).Byte(2).Byte(0); }};
    ASSERT_NO_FATAL_FAILURE(Vip({exchange}));
    // A tab not seen today has its dot on anyway, so it is marked first and the dot then depends
    // on the holdings alone.
    PayPanel::MarkSeen(9);
    struct Case {
        int32_t held3002, held3003;
        bool dot;
    };
    // The first row costs ten 3002 and five 3003. With 12 and 4 the second cost is one short and
    // the dot is off; with 12 and 5 both are covered and it is on. The last case holds the nine
    // 3003 that the second row costs.
    for (const Case& c : {Case{12, 4, false}, Case{12, 5, true}, Case{0, 9, true}}) {
        SCOPED_TRACE(std::to_string(c.held3002) + " and " + std::to_string(c.held3003));
        player->backItemList.clear();
        player->itemList.clear();
        player->AddBackItem(std::make_shared<ItemData>(21, 3002, c.held3002));
        player->AddBackItem(std::make_shared<ItemData>(22, 3003, c.held3003));
        window->ButtonClose();
        ASSERT_NO_FATAL_FAILURE(Open(exchange));
        EXPECT_EQ(Dot(9), c.dot);
    }
    player->backItemList.clear();
    player->itemList.clear();
    player->AddBackItem(std::make_shared<ItemData>(21, 3002, 12));
    player->AddBackItem(std::make_shared<ItemData>(22, 3003, 4));
    // Draws the open tab again from the bag just filled.
    window->Refresh(9);
    // Slot 0 is the reward and the costs follow from slot 1, as held/needed: green when enough,
    // red when short. A row with two costs leaves slots 3 and 4 hidden.
    EXPECT_EQ(Text("functionRoot/9/Panel/Grid/0/1/Num"), "[00F000]12/10");
    EXPECT_EQ(Text("functionRoot/9/Panel/Grid/0/2/Num"), "[F00000]4/5");
    EXPECT_EQ(Text("functionRoot/9/Panel/Grid/0/0/Num"), "1");
    EXPECT_FALSE(Shown("functionRoot/9/Panel/Grid/0/3"));
    EXPECT_FALSE(Shown("functionRoot/9/Panel/Grid/0/4"));
    EXPECT_TRUE(Shown("functionRoot/9/Panel/Grid/1/GetAll"));

    SentNow();
    Answered(PayPanel::CM_CLAIM, {NoDrop()}, [this] { Press("functionRoot/9/Panel/Grid/0/Get"); });
    // 0x232a is 9002, and 00 is the first row.
    EXPECT_EQ(Sent(PayPanel::CM_CLAIM), std::vector<std::string>{"0000232a00"});
    EXPECT_EQ(player->GetItemByRid(3002)->num, 2) << "the costs leave the bag at once";
    // The count is of exchanges left, so it falls from 2 to 1, and the client lowers it itself
    // without waiting for a new state.
    EXPECT_EQ(PayPanel::progress.DH_count[0], 1);
    EXPECT_EQ(Text("functionRoot/9/Panel/Grid/0/Get/Num"), "left 1");
}

} // namespace
} // namespace Devozaz::test
