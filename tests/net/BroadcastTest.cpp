// Broadcasts 30002: every placard's text as the world chat shows it, the banner rule for placards
// about the player, and a broadcast whose ids name missing rows, which is reported and dropped.
#include <map>

#include "engine/platform/Analytics.h"
#include "engine/res/Templates.h"
#include "engine/ui/Label.h"
#include "src/data/PlayerData.h"
#include "src/login/NoticePanel.h"
#include "src/social/ChatManger.h"
#include "src/net/MessageControl.h"
#include "src/net/NetData.h"
#include "src/net/ReceiveParse.h"
#include "tests/support/LanguageTexts.h"
#include "tests/net/NetFixture.h"

namespace Devozaz::test {
namespace {

// The fields of one placard, written as the server writes them.
class Body {
public:
    // Each writer returns the body itself, so calls can be chained. The order of the calls is the
    // order of the fields in the frame and must match the order in which the parser reads them.
    Body& Int(int32_t v) { p.addInt(v); return *this; }
    Body& Byte(uint8_t v) { p.addByte(v); return *this; }
    Body& Short(int16_t v) { p.addShort(v); return *this; }
    Body& Str(const std::string& v) { p.addString(v); return *this; }
    // A drop block: 100 gold and one potion.
    Body& GoldAndPotion() { return Byte(1).Byte(1).Int(100).Byte(1).Int(1).Int(200001).Short(1).Byte(0); }
    // A drop block is three lists, each led by a count byte, so an empty one is three zeros.
    // Leaving out a byte would shift whatever follows.
    Body& EmptyDrop() { return Byte(0).Byte(0).Byte(0); }
    // Goes through the bytes of a whole frame, so the parser reads the fields as it would from a
    // received package.
    std::shared_ptr<ReceiveParse> Parse() { return ReceiveParse::FromFrame(p.ToBytes()); }

private:
    SendPackage p{30002};
};

// Gives each kind of row that a placard can name one small table, so an expected text can be
// traced to its row. The colour of a name follows the row's quality: 2 gives 40FF40, 3 gives
// 40FFFF, 4 gives FF40FF and 5 gives FFA500. Coloured player names use FF8000.
class BroadcastTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        const std::map<int32_t, std::string> texts = {
            {-60002, "boss {0}"},           {-60003, "{0} beat {1} got {2}"}, {-60004, "{0} {1}/{2} got {3}"},
            {-60005, "{0} found {1}"},      {-60006, "{0} opened {1}"},       {-60007, "{0} won {1}"},
            {-60008, "{0} found {1}"},      {-60009, "{0} and {1}: {2}"},     {-60010, "{0} holds {1}"},
            {-60011, "{0} ships {1}"},      {-60012, "{0} won {1}"},          {-60013, "{0} reached {1}"},
            {-60014, "{0} won {1}"},        {-60015, "{0} won {1}"},          {-60016, "news {0}"},
            {-60001, "unused {0}"},         {-1001, "Hero"},                  {-3015, "Wolf"},
            {-40, "Chest"},                 {-91, "Pirates"},                 {-92, "Isle"},
            {-33, "Ship"},                  {-2001, "Potion"},                {-40901, "Gold"},
        };
        SetNamedLanguageTexts(FirstTextId, LastTextId, texts);
        std::vector<std::pair<int32_t, std::vector<std::pair<std::string, std::string>>>> placards;
        // Placard n uses text -60000 - n and level 100 + n. Row 16 is the one with show off, and
        // row 5 the one with a cycle.
        for (int id = 1; id <= 16; ++id) {
            std::vector<std::pair<std::string, std::string>> c = {
                {"level", std::to_string(100 + id)}, {"info_i18n", std::to_string(-60000 - id)}, {"show", id == 16 ? "0" : "1"}};
            if (id == 5)
                c.emplace_back("cycle", "3");
            placards.emplace_back(id, c);
        }
        LoadTable(XmlType::systemPlacardTemplate, placards);
        LoadTable(XmlType::heroBaseTemplate, {{1001, {{"quality", "5"}, {"name_i18n", "-1001"}}}});
        LoadTable(XmlType::monsterTemplate, {{3015, {{"quality", "2"}, {"name_i18n", "-3015"}}}});
        // The boss has one fight for each difficulty, separated by @, so difficulty 2 picks 501.
        // The nonzero place there is monster 3015, the Wolf. Fight 500 has no monster, so taking
        // the wrong one could not give the expected name.
        LoadTable(XmlType::bossTemplate, {{8, {{"fightId", "500@501"}}}});
        LoadTable(XmlType::fightPositionTemplate, {{501, {{"position", "0|0|3015|0"}}}, {500, {{"position", "0|0|0"}}}});
        LoadTable(XmlType::treasureBossTemplate, {{40, {{"name_i18n", "-40"}}}});
        LoadTable(XmlType::guildIslandTemplate, {{9, {{"monster_i18n", "-91"}, {"name_i18n", "-92"}}}});
        LoadTable(XmlType::islandTransportTemplate, {{3, {{"quality", "4"}, {"name_i18n", "-33"}}}});
        LoadTable(XmlType::itemTemplate, {{200001, {{"quality", "3"}, {"name_i18n", "-2001"}}}});
        auto player = std::make_shared<PlayerData>();
        // The banner rule compares the names in a placard with this one, so the cases use Me for
        // the player and Ann or Bob for others.
        player->name = "Me";
        NetData::playerData = player;
        // A new chat for each test, so no lines are left over from an earlier one.
        ChatManger::instance = std::make_shared<ChatManger>();
        control = MessageControl::Create(*GameControl::instance()->gameObject());
        // The templates must be registered before the banner can be created by name on the next
        // line.
        RegisterNoticeTemplates();
        eng::Templates::Instantiate(RunMessage::TemplateName);
        ASSERT_NE(RunMessage::instance(), nullptr);
    }
    // The text the scrolling banner shows; empty while it is hidden.
    static std::string Banner() {
        RunMessage* run = RunMessage::instance();
        return run && run->IsShow() && run->text ? run->text->text() : "";
    }
    // Hides the banner and empties its queue.
    static void ClearBanner() {
        RunMessage* run = RunMessage::instance();
        run->isShow = false;
        run->ButtonClose();
        // Blanks the label as well, so an old text cannot pass for the new one when the banner
        // shows again.
        run->text->SetText("");
        // A placard with showings left waits in this list and could otherwise come up during a
        // later case.
        NetData::playerData->noticeList.clear();
    }

    MessageControl* control = nullptr;
};

// One broadcast and what it must lead to. The fields function writes what follows the placard id;
// the loop writes the id itself.
struct PlacardCase {
    const char* name;
    int32_t id;
    std::function<void(Body&)> fields;
    std::string say;
    // False for two different reasons: the row's show is 0, or the placard is about the player and
    // its id is one of those kept out of the banner. The chat gets the line in both cases.
    bool inBanner;
};

TEST_F(BroadcastTest, EveryPlacardBecomesItsText) {
    // Placards 7, 8, 9, 12, 13 and 14 stay out of the banner when they name the player, while 15
    // still shows. Placard 1 keeps its {0}, so the received string is taken as it is and its table
    // text is not used. Placard 10 leaves the occupant uncoloured and puts the island's monster
    // name, Pirates, in place of an empty one.
    const PlacardCase cases[] = {
        {"1: the string as received", 1, [](Body& b) { b.Str("Server says {0}"); }, "Server says {0}", true},
        {"2: boss of the chosen difficulty", 2, [](Body& b) { b.Int(8).Int(2); }, "boss [FF9600]Wolf[-]", true},
        {"3: name, monster, drop", 3, [](Body& b) { b.Str("Ann").Int(3015).GoldAndPotion(); },
         "[FF8000]Ann[-] beat [40FF40]Wolf[-] got 100Gold,[40FFFF]Potion[-]", true},
        {"4: name, two numbers, empty drop", 4, [](Body& b) { b.Str("Ann").Int(3).Int(5).EmptyDrop(); },
         "[FF8000]Ann[-] 3/5 got ", true},
        {"5: name, item", 5, [](Body& b) { b.Str("Ann").Int(200001); }, "[FF8000]Ann[-] found [40FFFF]Potion[-]", true},
        {"6: name, treasure boss", 6, [](Body& b) { b.Str("Ann").Int(40); }, "[FF8000]Ann[-] opened Chest", true},
        {"7 naming another player", 7, [](Body& b) { b.Str("Ann").Int(1001); }, "[FF8000]Ann[-] won [FFA500]Hero[-]", true},
        {"7 naming the player", 7, [](Body& b) { b.Str("Me").Int(1001); }, "[FF8000]Me[-] won [FFA500]Hero[-]", false},
        {"8 naming the player", 8, [](Body& b) { b.Str("Me").Int(200001); }, "[FF8000]Me[-] found [40FFFF]Potion[-]", false},
        {"9: two names and a number", 9, [](Body& b) { b.Str("Ann").Str("Bob").Int(4); },
         "[FF8000]Ann[-] and [FF8000]Bob[-]: 4", true},
        {"9 with the player first", 9, [](Body& b) { b.Str("Me").Str("Bob").Int(4); },
         "[FF8000]Me[-] and [FF8000]Bob[-]: 4", false},
        {"10 with an empty occupant", 10, [](Body& b) { b.Str("").Int(9); }, "Pirates holds Isle", true},
        {"10 with an occupant", 10, [](Body& b) { b.Str("Ann").Int(9); }, "Ann holds Isle", true},
        {"11: name, transport", 11, [](Body& b) { b.Str("Ann").Int(3); }, "[FF8000]Ann[-] ships [FF40FF]Ship[-]", true},
        {"12 naming the player", 12, [](Body& b) { b.Str("Me").Int(1001); }, "[FF8000]Me[-] won [FFA500]Hero[-]", false},
        {"13 naming the player", 13, [](Body& b) { b.Str("Me").Int(50); }, "[FF8000]Me[-] reached 50", false},
        {"14 naming the player", 14, [](Body& b) { b.Str("Me").Int(1001); }, "[FF8000]Me[-] won [FFA500]Hero[-]", false},
        {"15 naming the player still shows", 15, [](Body& b) { b.Str("Me").Int(1001); },
         "[FF8000]Me[-] won [FFA500]Hero[-]", true},
        {"any other id: one string, row not shown", 16, [](Body& b) { b.Str("x"); }, "news x", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The banner, the events and the chat are all emptied, because the checks below expect
        // exactly one line and one event for each case.
        ClearBanner();
        events.clear();
        ChatManger::instance->worldList.clear();
        Body body;
        body.Int(c.id);
        c.fields(body);
        auto rp = body.Parse();
        // Reading the id is also a needed step: it moves the reader to the first field, where
        // ParseNet30002 goes on.
        ASSERT_EQ(rp->getInt(), c.id);
        control->ParseNet30002(*rp, c.id);
        ASSERT_EQ(ChatManger::instance->worldList.size(), 1u);
        auto line = ChatManger::instance->worldList.front();
        EXPECT_EQ(line->say, c.say);
        EXPECT_EQ(line->type, 0);
        // The line's id is the row's level, 100 + id, and not the placard's own number.
        EXPECT_EQ(line->id, 100 + c.id);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].id, static_cast<int32_t>(UIManager::MessageInfo::Chat));
        EXPECT_EQ(std::any_cast<int32_t>(events[0].objs.at(0)), 1);
        // Compares pointers: the event must carry the very line that was added to the chat.
        EXPECT_EQ(std::any_cast<std::shared_ptr<ChatData>>(events[0].objs.at(1)), line);
        EXPECT_EQ(Banner(), c.inBanner ? c.say : "");
        // A placard with a cycle comes back for its further showings.
        EXPECT_EQ(NetData::playerData->noticeList.size(), c.inBanner && c.id == 5 ? 1u : 0u);
        if (!NetData::playerData->noticeList.empty()) {
            EXPECT_EQ(NetData::playerData->noticeList.front()->cycleCount, 2); // shown once of three
        }
    }
}

TEST_F(BroadcastTest, APlacardWithoutARowIsIgnored) {
    Body body;
    // The table ends at 16, so 99 has no row.
    body.Int(99).Str("x");
    auto rp = body.Parse();
    control->ParseNet30002(*rp, rp->getInt());
    EXPECT_TRUE(ChatManger::instance->worldList.empty());
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Banner(), "");
}

TEST_F(BroadcastTest, ABroadcastNamingAMissingRowIsReportedAndDropped) {
    eng::Analytics::Clear();
    // Placard 7 looks up a hero, and id 0 has no row in the hero table.
    json bad = Frame(30002, json::array({F("int", 7), F("string", "Ann"), F("int", 0)}));
    // Placard 13 shows its number as it is and needs no further row, so this broadcast must
    // succeed.
    json good = Frame(30002, json::array({F("int", 13), F("string", "Ann"), F("int", 2)}));
    // The bad broadcast goes first, so the good one can reach the chat only if receiving goes on
    // after the error.
    Serve(Game(json::array({bad, good})));
    ReceiveAndStep(2);
    // Exactly one error: the good broadcast must not be reported too.
    ASSERT_EQ(eng::Analytics::Count(eng::AnalyticsRecord::Kind::Error, MessageControl::BroadcastErrorTitle), 1u);
    std::string text = eng::Analytics::Last(eng::AnalyticsRecord::Kind::Error)->Param("text");
    // rfind from position 0 tests the beginning of the text, which must be the placard id 7 on a
    // line of its own, followed by the stack trace.
    EXPECT_EQ(text.rfind("7\nStackTrace--->", 0), 0u) << text;
    EXPECT_NE(text.find("Message--->"), std::string::npos);
    EXPECT_NE(text.find("toString--->"), std::string::npos);
    EXPECT_GE(eng::Analytics::Count(eng::AnalyticsRecord::Kind::Upload), 1u);
    // Only the good broadcast reached the chat; the connection goes on.
    ASSERT_EQ(ChatManger::instance->worldList.size(), 1u);
    EXPECT_EQ(ChatManger::instance->worldList.front()->say, "[FF8000]Ann[-] reached 2");
    EXPECT_TRUE(net->IsConnected());
}

} // namespace
} // namespace Devozaz::test
