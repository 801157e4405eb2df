// The chat store as the shared handlers fill it: the channel lists and their caps, the private
// conversations keyed by partner, the chat log read as so many live lines, and the banned-word
// filter.
#include "tests/campaign/PushFixture.h"

#include <string>
#include <vector>

#include "src/data/PlayerData.h"
#include "src/net/MessageControl.h"
#include "src/net/NetData.h"
#include "src/social/ChatManger.h"

namespace Devozaz::test {
namespace {

using Type = ChatManger::ChatType;
// Partner ids in the tests, such as 42 and 13, differ from this one, because a private line is
// filed under whichever side is not the player.
constexpr int32_t Me = 7;

// The name follows from the id, so id 42 gives "P42"; fields not set here, such as lv and isRed,
// keep their defaults.
std::shared_ptr<ChatData> Line(int32_t id, Type type, std::string say = "") {
    auto c = std::make_shared<ChatData>();
    c->id = id;
    c->type = static_cast<int32_t>(type);
    c->name = "P" + std::to_string(id);
    c->say = std::move(say);
    return c;
}

class ChatStoreTest : public PushTest {
protected:
    // The player has to carry the id Me before a private line is added, since the tests expect the
    // player's own lines to be told from a partner's by that id.
    void SetUp() override {
        PushTest::SetUp();
        std::shared_ptr<PlayerData> player = NewPlayer();
        player->id = Me;
        NetData::playerData = player;
        ChatManger::instance = std::make_shared<ChatManger>();
        store = ChatManger::instance.get();
        UserDataManager::Instance().InitNetwork();
    }

    // A live 25001 as the shared handler reads it.
    static void Live(Body b) { MessageControl::Net25001One(*b.Parse()); }

    // One 25001 body: the channel, the blocks (id, name), then the text.
    static Body& Push(Body& b, int32_t channel, const std::vector<int32_t>& ids, const std::string& text) {
        // Blocks are appended to whatever the body already holds, so several calls on one Body
        // chain records, as the chat log test does.
        b.Byte(static_cast<uint8_t>(channel)).Byte(static_cast<uint8_t>(ids.size()));
        for (int32_t id : ids) b.Int(id).Str("P" + std::to_string(id)).Byte(30).Int(1001).Byte(0).Byte(1);
        // With no ids the record ends after the zero count: neither the kind byte nor the text
        // follows.
        if (!ids.empty()) b.Byte(0).Str(text);
        return b;
    }

    size_t ChatEvents() const { return CountEvent(static_cast<int32_t>(UIManager::MessageInfo::Chat)); }

    // Not an owner: it points into ChatManger::instance and must be fetched again whenever that is
    // replaced.
    ChatManger* store = nullptr;
};

TEST_F(ChatStoreTest, TheListsKeepTheirNewestLinesByChannel) {
    struct Case {
        const char* what;
        std::function<void(ChatManger&)> fill;
        size_t world, guild, team;
        std::string worldFirst, worldLast;
    };
    // Lines are added from w1 up to wn, so wn is the newest and stands at the front of the list.
    auto worlds = [](ChatManger& s, int n) {
        for (int i = 1; i <= n; ++i) s.AddHistory(Type::World, Line(100 + i, Type::World, "w" + std::to_string(i)), nullptr);
    };
    // In the first case the world list holds w50 to w1; the guild line goes in front, making 51,
    // and w1 drops off the back, which leaves 50 lines from "g" to "w2".
    const std::vector<Case> cases = {
        {"50 world lines, then a guild line: the oldest world line goes, the guild line leads both",
         [&](ChatManger& s) {
             worlds(s, 50);
             s.AddHistory(Type::Guild, Line(9, Type::Guild, "g"), nullptr);
         },
         50, 1, 0, "g", "w2"},
        {"a team line is in the team and the world lists",
         [](ChatManger& s) { s.AddHistory(Type::Team, Line(9, Type::Team, "t"), nullptr); }, 1, 0, 1, "t", "t"},
        {"a broadcast is a system line of the world alone",
         [](ChatManger& s) { s.AddHistory(Type::World, Line(3, Type::System, "news"), nullptr); }, 1, 0, 0, "news", "news"},
        {"a line of type System or of no channel is not stored",
         [](ChatManger& s) {
             s.AddHistory(Type::System, Line(3, Type::System, "x"), nullptr);
             // The line itself is typed World here, so its rejection shows that the channel
             // argument decides the list, not the line's own type.
             s.AddHistory(static_cast<Type>(5), Line(3, Type::World, "x"), nullptr);
         },
         0, 0, 0, "", ""},
    };
    for (const Case& c : cases) {
        // Each case fills its own store, so no lines carry over from the case before.
        ChatManger s;
        c.fill(s);
        EXPECT_EQ(s.worldList.size(), c.world) << c.what;
        EXPECT_EQ(s.guildList.size(), c.guild) << c.what;
        EXPECT_EQ(s.teamList.size(), c.team) << c.what;
        // The last case leaves the list empty, and front() or back() on an empty list is
        // undefined.
        if (!s.worldList.empty()) {
            EXPECT_EQ(s.worldList.front()->say, c.worldFirst) << c.what;
            EXPECT_EQ(s.worldList.back()->say, c.worldLast) << c.what;
        }
        if (c.guild) {
            EXPECT_EQ(s.guildList.front()->say, "g") << c.what;
        }
    }
}

TEST_F(ChatStoreTest, APrivateConversationIsKeyedByThePartnerAndKeepsFiftyOneLines) {
    const std::shared_ptr<ChatData> receiver = Line(42, Type::Oneself);
    // The level marks this block, so the later check can tell whether the partner's own lines
    // replaced the key.
    receiver->lv = 12;
    store->AddHistory(Type::Oneself, Line(Me, Type::Oneself, "mine"), receiver);
    ASSERT_EQ(store->oneselfList.size(), 1u);
    EXPECT_EQ(store->oneselfList[0].key, receiver) << "the player's own line keys by the receiver";
    EXPECT_TRUE(receiver->isRed);
    // Cleared by hand so that the flag found set further down must come from the partner's lines.
    receiver->isRed = false;
    // A partner's line needs no receiver, as its sender's id 42 already names the conversation.
    // One line plus 51 makes 52, so the oldest, "mine", is dropped and "0" becomes the last.
    for (int i = 0; i < 51; ++i) store->AddHistory(Type::Oneself, Line(42, Type::Oneself, std::to_string(i)), nullptr);
    ASSERT_EQ(store->oneselfList.size(), 1u) << "the partner's lines join by id";
    EXPECT_EQ(store->oneselfList[0].key->lv, 12) << "the key keeps the first line's block";
    EXPECT_TRUE(store->oneselfList[0].key->isRed);
    const ChatManger::Lines* talk = store->GetHistory(Type::Oneself, 42);
    ASSERT_TRUE(talk);
    EXPECT_EQ(talk->size(), 51u) << "the 52nd line leaves 51";
    EXPECT_EQ(talk->front()->say, "50");
    EXPECT_EQ(talk->back()->say, "0");
    // An unknown partner and a channel without a list both give null rather than an empty list, so
    // callers have to test the pointer.
    EXPECT_EQ(store->GetHistory(Type::Oneself, 43), nullptr);
    EXPECT_EQ(store->GetHistory(Type::System), nullptr);
}

TEST_F(ChatStoreTest, ThePlayersPrivateLineWithoutAReceiverIsNotStored) {
    // The sender is the player, so without a receiver no partner id is left to file the line
    // under; the line is dropped and logged.
    store->AddHistory(Type::Oneself, Line(Me, Type::Oneself, "to nobody"), nullptr);
    EXPECT_TRUE(store->oneselfList.empty());
    EXPECT_TRUE(Logged("private line without a receiver not stored"));
}

TEST_F(ChatStoreTest, AChatLogOfThreeRecordsIsThreeLivePushes) {
    Body log(25003);
    // The log opens with a four-byte record count, and each record then has the same layout as a
    // whole 25001 body.
    log.Int(3);
    Push(log, 1, {11}, "a");
    Push(log, 2, {12}, "b");
    // A private record lists the sender first and the receiver second, so this one lands in the
    // conversation with 13.
    Push(log, 10, {13, Me}, "c");
    Deliver(25003, log);
    // The texts are copied out now because the store they sit in is replaced below. The guild line
    // also joins the world list, so the order is "b", "a".
    const std::vector<std::string> fromLog = {store->worldList[0]->say, store->worldList[1]->say};
    const size_t logEvents = ChatEvents();

    ChatManger::instance = std::make_shared<ChatManger>();
    store = ChatManger::instance.get();
    // Without this the events raised by the log would be counted again with those of the live
    // pushes.
    uiEvents.clear();
    for (auto [channel, ids, text] : {std::tuple{1, std::vector<int32_t>{11}, "a"}, std::tuple{2, std::vector<int32_t>{12}, "b"},
                                      std::tuple{10, std::vector<int32_t>{13, Me}, "c"}}) {
        Body b(25001);
        Live(Push(b, channel, ids, text));
    }
    EXPECT_EQ(logEvents, ChatEvents());
    EXPECT_EQ(logEvents, 3u);
    // The private line stays out of the world list, hence two lines from three pushes.
    ASSERT_EQ(store->worldList.size(), 2u);
    EXPECT_EQ((std::vector<std::string>{store->worldList[0]->say, store->worldList[1]->say}), fromLog);
    ASSERT_TRUE(store->GetHistory(Type::Oneself, 13));
    EXPECT_EQ(store->GetHistory(Type::Oneself, 13)->front()->say, "c");
}

TEST_F(ChatStoreTest, APushWithoutPlayersStoresAndRaisesNothing) {
    Body b(25001);
    Live(Push(b, 1, {}, ""));
    EXPECT_TRUE(store->worldList.empty());
    EXPECT_EQ(ChatEvents(), 0u);
}

TEST_F(ChatStoreTest, BannedWordsBecomeOneStarPerUtf16Unit) {
    struct Case {
        const char* what;
        std::vector<std::string> words;
        std::string in, out;
    };
    // Words are applied in list order: "ab" turns "abcd" into "**cd", after which "abc" finds
    // nothing. Stars count UTF-16 units, not UTF-8 bytes, so the emoji gives two stars although it
    // takes four bytes.
    const std::vector<Case> cases = {
        {"ordinal and case-sensitive", {"bad"}, "bad Bad BAD bad", "*** Bad BAD ***"},
        {"one star per unit of the basic plane", {"坏蛋"}, "你坏蛋", "你**"},
        {"a character outside the basic plane counts two", {"😀"}, "a😀b", "a**b"},
        {"an earlier word wins over a later one inside it", {"ab", "abc"}, "abcd", "**cd"},
        {"an empty word replaces nothing", {"", "x"}, "xyx", "*y*"},
        {"a word in the stars no longer matches", {"a", "**"}, "aa", "**"},
    };
    for (const Case& c : cases) EXPECT_EQ(ChatManger::CheckNoSayStr(c.in, c.words), c.out) << c.what;
}

TEST_F(ChatStoreTest, ColoursNamesAndTheVoiceCache) {
    EXPECT_EQ(store->GetChatColor(Type::System), "[F0F040]");
    EXPECT_EQ(store->GetChatColor(Type::Oneself), "[C806F9]");
    // A value without a colour or name of its own falls back to white and to an empty name.
    EXPECT_EQ(store->GetChatColor(static_cast<Type>(4)), "[FFFFFF]");
    EXPECT_EQ(ChatManger::GetChatName(Type::Guild), "L-40144");
    EXPECT_EQ(ChatManger::GetChatName(static_cast<Type>(4)), "");
    EXPECT_EQ(store->GetYYBack(5), nullptr);
    store->AddYYBack(5, {1, 2});
    // A second add under the same id replaces the stored bytes instead of appending to them.
    store->AddYYBack(5, {3});
    ASSERT_TRUE(store->GetYYBack(5));
    EXPECT_EQ(*store->GetYYBack(5), std::vector<uint8_t>{3});
}

} // namespace
} // namespace Devozaz::test
