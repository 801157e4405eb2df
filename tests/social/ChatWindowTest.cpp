// The chat window against the sandbox's game server: who may write on which channel, what 15001
// and 15002 carry, the line shown only once the server pushes it back, which pushes redraw which
// tab, the small form's lines, and listening to a voice line from the cache or the server.
#include "tests/support/FeatureFixture.h"

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Grid.h"
#include "engine/ui/InputField.h"
#include "engine/util/Text.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Toggle.h"
#include "src/data/FeatureRecords.h"
#include "src/data/PlayerData.h"
#include "src/net/NetData.h"
#include "src/social/ChatManger.h"
#include "src/social/GameUIChat.h"
#include "src/social/One_Chat.h"
#include "src/social/RecordManager.h"
#include "tests/support/ChatWindow.h"

namespace Devozaz::test {
namespace {

using Type = ChatManger::ChatType;
constexpr int32_t Me = 7;
// SetUp writes this into the constant table and also gives it to the player, who therefore starts
// exactly at the limit and may write on the world channel unless a test lowers the level.
constexpr int32_t MinLevel = 10;

class ChatWindowTest : public FeatureTest {
protected:
    // The order matters: the level row, the player and the store are in place before the window is
    // made, and one driver step runs before the window's instance is read.
    void SetUp() override {
        FeatureTest::SetUp();
        LoadTable(XmlType::constantTemplate, {{GameUIChat::LevelRow, {{"value", std::to_string(MinLevel)}}}});
        ASSERT_NO_FATAL_FAILURE(EnterWorld([](PlayerData& p) {
            p.id = Me;
            p.name = "Me";
            p.level = MinLevel;
        }));
        NetData::playerData = player;
        ChatManger::instance = std::make_shared<ChatManger>();
        store = ChatManger::instance.get();
        chatObject = ::testsupport::ChatWindow::Make();
        driver.Step();
        chat = GameUIChat::instance();
        ASSERT_NE(chat, nullptr);
        GameUIChat::ButtonOpen();
    }

    // A 25001 pushed by the server: one block, kind 0 and the text, or a voice line.
    void Line(int32_t channel, int32_t from, const std::string& text, int32_t voice = 0) {
        Body b(25001);
        b.Byte(static_cast<uint8_t>(channel)).Byte(1).Int(from).Str("P" + std::to_string(from)).Byte(20).Int(1001).Byte(0).Byte(1);
        // A voice id of zero means a text line. For a voice line the text argument is ignored and
        // the id closes the body.
        if (voice)
            b.Byte(1).Byte(3).Int(voice);
        else
            b.Byte(0).Str(text);
        Pushed(std::move(b));
    }

    // Reading takes the frames away: a later call returns just what arrived since, which is why
    // tests can count frames per action without clearing anything.
    std::vector<sandbox::ReceivedFrame> Sent() {
        std::string error;
        std::vector<sandbox::ReceivedFrame> sent = game.SentFrames(&error);
        EXPECT_TRUE(error.empty()) << error;
        return sent;
    }
    // Frames with other ids are taken from the server too and then dropped, so asking for one id
    // loses the rest.
    std::vector<sandbox::ReceivedFrame> Sent(int16_t id) {
        std::vector<sandbox::ReceivedFrame> out;
        for (sandbox::ReceivedFrame& f : Sent())
            if (f.id == id) out.push_back(std::move(f));
        return out;
    }

    void Write(const std::string& text) { chat->input->SetValue(text); }
    std::string Say() const { return chat->say->text(); }
    // The list may hold empty or hidden cells, so its size is not the number of lines on screen.
    size_t ShownCells() const {
        size_t n = 0;
        for (const auto& cell : chat->list) n += cell && cell->activeSelf() ? 1 : 0;
        return n;
    }

    ChatManger* store = nullptr;
    eng::Ref<eng::GameObject> chatObject;
    GameUIChat* chat = nullptr;
};

TEST_F(ChatWindowTest, WhoMayWriteWhere) {
    struct Case {
        const char* what;
        Type channel;
        std::function<void(PlayerData&)> change;
        std::string tip;
        bool sends;
    };
    // The two level cases sit on either side of the limit: 9 is refused and 10 passes, so the
    // limit itself is included.
    const std::vector<Case> cases = {
        {"no team", Type::Team, [](PlayerData& p) { p.teamData.reset(); }, "L-20131", false},
        {"a team", Type::Team, [](PlayerData& p) { p.teamData = std::make_shared<TeamData>(); }, "", true},
        {"no guild", Type::Guild, [](PlayerData& p) { p.meetData->meetId = 0; }, "L-20038", false},
        {"no guild data", Type::Guild, [](PlayerData& p) { p.meetData.reset(); }, "L-20038", false},
        {"a level below row 148", Type::World, [](PlayerData& p) { p.level = MinLevel - 1; }, "L-20040", false},
        {"at the level of row 148", Type::World, [](PlayerData& p) { p.level = MinLevel; }, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Guild data is rebuilt for each case because two cases damage it. Team and level are not
        // reset, so a case that depends on them sets them itself.
        player->meetData = std::make_shared<MeetData>();
        player->meetData->meetId = 5;
        c.change(*player);
        uiEvents.clear();
        engineLog.Clear();
        WatchQuests();
        // The channel is set straight in the store, so the case tests the sending rules without
        // going through the tabs.
        store->curChatType = c.channel;
        Write("hello");
        chat->ButtonSend();
        const std::vector<std::string> tips = Tips();
        EXPECT_EQ(tips.empty() ? "" : tips.back(), c.tip);
        const std::vector<sandbox::ReceivedFrame> sent = Sent(GameUIChat::CM_CHAT);
        ASSERT_EQ(sent.size(), c.sends ? 1u : 0u);
        if (!c.sends) continue;
        // The body is the channel byte, a two-byte length with the high byte first (0, 5), then
        // the five bytes of the text.
        EXPECT_EQ(sent[0].Body(), (std::vector<uint8_t>{static_cast<uint8_t>(c.channel), 0, 5, 'h', 'e', 'l', 'l', 'o'}));
        EXPECT_EQ(QuestArgs().back(), (std::vector<int32_t>{static_cast<int32_t>(c.channel)}));
        EXPECT_EQ(chat->input->value(), "");
    }
}

TEST_F(ChatWindowTest, MarkupAloneSendsNothingAndALineShowsOnlyWithTheEcho) {
    // Once the colour and style tags are taken out nothing is left, which counts as an empty
    // message.
    Write("[FF0000][-][b][/b]");
    chat->ButtonSend();
    EXPECT_TRUE(Sent(GameUIChat::CM_CHAT).empty());
    Write("hi [FF0000]all");
    chat->ButtonSend();
    const std::vector<sandbox::ReceivedFrame> sent = Sent(GameUIChat::CM_CHAT);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Say(), "") << "no local echo";
    Line(1, Me, "hi all");
    // The name is P7, taken from the pushed block, not "Me" from the player's data; the line is
    // drawn wholly from what the server sent.
    EXPECT_EQ(Say(), "[F2B100]【L-40981】[-][FF8000]P7[-]:hi all[-]");
}

TEST_F(ChatWindowTest, TheSmallFormShowsTheNewestLinesOldestFirst) {
    Line(1, 11, "first");
    Line(1, 12, "second", 0);
    EXPECT_EQ(Say(), "[F2B100]【L-40981】[-][FF8000]P11[-]:first[-]\n[F2B100]【L-40981】[-][FF8000]P12[-]:second[-]");
    // Eight lines arrive in total and the form keeps five. The voice line is the newest, preceded
    // by g4, g3, g2 and g1, so the first line shown is g1 from sender 21.
    for (int i = 0; i < 5; ++i) Line(2, 20 + i, "g" + std::to_string(i));
    Line(1, 30, "", 77);
    const std::vector<std::string> lines = eng::Split(Say(), '\n');
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines.front(), "[00FF00]【L-40144】[-][FF8000]P21[-]:g1[-]");
    // A voice line has no text of its own and appears as the code #99.
    EXPECT_EQ(lines.back(), "[F2B100]【L-40981】[-][FF8000]P30[-]:#99[-]");
}

TEST_F(ChatWindowTest, APushRedrawsTheTabThatShowsIt) {
    chat->ButtonInput();
    ASSERT_TRUE(GameUIChat::IsBigShown());
    Line(2, 11, "guild line");
    EXPECT_EQ(ShownCells(), 1u) << "the world tab shows guild lines";
    // Switching the tab refills the cells from the guild list, which holds the one guild line so
    // far.
    chat->toggleList[1]->Set(true);
    EXPECT_EQ(store->curChatType, Type::Guild);
    EXPECT_EQ(ShownCells(), 1u);
    // A redraw would fill the cell again from the store.
    chat->list[0]->GetComponent<One_Chat>()->sayLabel->SetText("not redrawn");
    Line(1, 12, "world line");
    EXPECT_EQ(chat->list[0]->GetComponent<One_Chat>()->sayLabel->text(), "not redrawn") << "a guild tab keeps still on a world line";
    // The guild list now has two lines; the world line pushed in between adds no cell here.
    Line(2, 13, "another guild line");
    EXPECT_EQ(ShownCells(), 2u);
    chat->ButtonExit();
    EXPECT_FALSE(GameUIChat::IsBigShown());
}

TEST_F(ChatWindowTest, AVoiceIsSentWithItsSecondsAndRefusedUnderOne) {
    // The arguments travel as std::any, so the seconds must be exactly int32_t and the data a byte
    // vector, or the casts on the other side would not match.
    chat->RecordCallBack({std::any(int32_t{0}), std::any(std::vector<uint8_t>{})});
    EXPECT_EQ(Tips().back(), "L-20132");
    EXPECT_TRUE(Sent(GameUIChat::CM_YY).empty());
    chat->RecordCallBack({std::any(int32_t{1}), std::any(std::vector<uint8_t>{0x1f, 0x8b, 9})});
    const std::vector<sandbox::ReceivedFrame> sent = Sent(GameUIChat::CM_YY);
    ASSERT_EQ(sent.size(), 1u);
    // Two one-byte fields, both 1 here, come before a four-byte length, high byte first, and the
    // three recorded bytes.
    EXPECT_EQ(sent[0].Body(), (std::vector<uint8_t>{1, 1, 0, 0, 0, 3, 0x1f, 0x8b, 9}));
}

TEST_F(ChatWindowTest, ListeningPlaysFromTheCacheOrFetchesTheVoiceFirst) {
    // Silent samples are packed by the recorder's own code, so the reply holds data the player can
    // unpack.
    const std::vector<uint8_t> payload = RecordManager::Pack(std::vector<int16_t>(176000, 0));
    chat->ButtonInput();
    Line(1, 11, "", 77);
    ASSERT_EQ(ShownCells(), 1u);
    One_Chat* cell = chat->list[0]->GetComponent<One_Chat>();
    EXPECT_TRUE(cell->redSprite->gameObject()->activeSelf());
    // Cleared so the counts below start from zero and cover just the two listens.
    eng::AudioLog::Clear();

    // The reply repeats the voice id, then gives the payload length and the bytes; the id must
    // match the pushed line's 77 for the voice to be found in the cache.
    Body reply(One_Chat::SM_YY_GET);
    reply.Int(77).Int(static_cast<int32_t>(payload.size()));
    for (uint8_t b : payload) reply.Byte(b);
    Answered(One_Chat::CM_YY_GET, {std::move(reply)}, [cell] { cell->ButtonListen(); });
    const std::vector<sandbox::ReceivedFrame> asked = Sent(One_Chat::CM_YY_GET);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].Body(), (std::vector<uint8_t>{0, 0, 0, 77}));
    EXPECT_EQ(eng::AudioLog::Count("record"), 1);
    ASSERT_TRUE(store->GetYYBack(77));
    EXPECT_FALSE(cell->redSprite->gameObject()->activeSelf()) << "the dot goes once the voice is cached";

    cell->ButtonListen();
    EXPECT_EQ(eng::AudioLog::Count("record"), 2);
    // The earlier request was already taken by the first read, so zero means that the second
    // listen asked for nothing.
    EXPECT_EQ(Sent(One_Chat::CM_YY_GET).size(), 0u) << "the cached voice plays at once";
}

TEST_F(ChatWindowTest, AVoiceReplyLongerThanItsBodyIsNotRead) {
    chat->ButtonInput();
    Line(1, 11, "", 78);
    One_Chat* cell = chat->list[0]->GetComponent<One_Chat>();
    Body reply(One_Chat::SM_YY_GET);
    // The length claims 5000 bytes while two follow. The reply must be dropped whole, leaving no
    // partial voice in the cache.
    reply.Int(78).Int(5000).Byte(1).Byte(2);
    Answered(One_Chat::CM_YY_GET, {std::move(reply)}, [cell] { cell->ButtonListen(); });
    EXPECT_EQ(store->GetYYBack(78), nullptr);
    EXPECT_TRUE(Logged("voice reply 78 longer than its body"));
}

TEST_F(ChatWindowTest, TheEmoticonsAreTheSixtyThreeCodes) {
    ASSERT_TRUE(chat->feelGrid);
    const eng::GameObject* grid = chat->feelGrid->gameObject();
    // Children 0 to 61 stand for codes 1 to 62, and the last one jumps to 99. Object names are
    // plain numbers, while labels pad to two digits: "1" shows as "#01".
    ASSERT_EQ(grid->ChildCount(), 63);
    EXPECT_EQ(grid->GetChild(0)->name(), "1");
    EXPECT_EQ(grid->GetChild(0)->GetComponent<eng::ui::Label>()->text(), "#01");
    EXPECT_EQ(grid->GetChild(61)->GetComponent<eng::ui::Label>()->text(), "#62");
    EXPECT_EQ(grid->GetChild(62)->name(), "99");
    EXPECT_EQ(grid->GetChild(62)->GetComponent<eng::ui::Label>()->text(), "#99");
}

} // namespace
} // namespace Devozaz::test
