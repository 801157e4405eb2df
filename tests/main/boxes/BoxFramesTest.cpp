// The boxes that talk to the server, against the sandbox's road scenario: what the sell, use and
// rename boxes send, what the answers change, and how a refusal or a broken answer leaves them.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "src/app/DevozazTools.h"
#include "src/data/HeroData.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/net/MessageControl.h"
#include "src/net/NetData.h"
#include "tests/net/NetFixture.h"
#include "tests/support/LoopbackGame.h"

namespace Devozaz::test {
namespace {

// Big-endian bytes of a body, as the server reads it.
struct Bytes {
    std::vector<uint8_t> b;
    Bytes& I32(int32_t v) {
        // The highest byte goes first: 77 becomes 0, 0, 0, 77. The cast to unsigned makes the
        // shift of a negative number plain bit movement.
        for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> s));
        return *this;
    }
    Bytes& I16(int16_t v) {
        b.push_back(static_cast<uint8_t>(static_cast<uint16_t>(v) >> 8));
        b.push_back(static_cast<uint8_t>(v));
        return *this;
    }
    Bytes& Str(const std::string& s) {
        // The prefix counts bytes, not characters: in UTF-8 seven wide characters take 21 bytes,
        // so 0, 21 goes ahead of them.
        I16(static_cast<int16_t>(s.size()));
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
};

json RoadScenario() {
    json scenario;
    // A missing file does not give an empty scenario: the parser throws on the stream that could
    // not be read.
    std::ifstream(std::string(DEVOZAZ_SOURCE_DIR) + "/tools/sandbox/scenarios/road.json") >> scenario;
    return scenario;
}

// Frame 20000 says no to a request. It carries the id of the text to show and the id of the reply
// it stands in for, so the client can tell which request was refused.
json Refusal(int16_t text, int16_t reply) { return Frame(20000, json::array({F("short", text), F("short", reply)})); }

// Sets up a player with a leading hero and the box host, then lets each test press buttons and
// compare three things: the bytes the sandbox received, the client's own data, and whether the box
// is still open.
class BoxFramesTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        player = std::make_shared<PlayerData>();
        player->id = 1;
        player->name = "Old";
        // The same id as the hero's below: a rename finds the leading hero through it.
        player->SetRid(1001);
        hero = std::make_shared<HeroData>(1001, 1, 1, 0, 0);
        // The colour of this quality is what the rename test expects around the hero's name.
        hero->quality = QualityType::Purple;
        player->heroList.Set(1001, hero);
        NetData::playerData = player;
        if (!MessageControl::instance()) MessageControl::Create(*GameControl::instance()->gameObject());
        host = GameUIMessageBox::instance();
        ASSERT_NE(host, nullptr);
    }
    // The road's answers, with replies of some ids replaced.
    void ServeRoad(const json& replace = json::object()) {
        json scenario = RoadScenario();
        // Only the listed ids are replaced; the other requests keep the road's answers.
        for (const auto& [id, steps] : replace.items()) scenario["game"]["replies"][id] = steps;
        Serve(scenario);
    }
    std::shared_ptr<ItemData> Bag(int32_t id, int32_t rid, int32_t num, int32_t price = 5) {
        auto item = std::make_shared<ItemData>(id, rid, num);
        item->price = price;
        player->AddBackItem(item);
        player->AddBag(id);
        return item;
    }
    std::vector<uint8_t> LastBody(int16_t id) {
        std::vector<sandbox::ReceivedFrame> frames = ServerFrames(id);
        // Without a frame the body is empty, so a comparison fails with a readable message instead
        // of back() being called on an empty vector.
        return frames.empty() ? std::vector<uint8_t>{} : frames.back().Body();
    }

    std::shared_ptr<PlayerData> player;
    std::shared_ptr<HeroData> hero;
    GameUIMessageBox* host = nullptr;
};

TEST_F(BoxFramesTest, ASaleSendsTheSliderCountAndItsAnswerLowersTheStackOnce) {
    ServeRoad();
    // Ten pieces at the default price of 5: the box starts at a total of 50, and five pieces make
    // 25.
    std::shared_ptr<ItemData> item = Bag(77, 210001, 10);
    std::vector<std::pair<bool, std::shared_ptr<ItemData>>> answers;
    GameUIMessageBox::ShowSellBox(item, 10, [&](bool yes, std::shared_ptr<ItemData> it) { answers.emplace_back(yes, it); });
    One_SellBox* box = host->sellBoxlist.at(0).Get();
    EXPECT_EQ(box->realNum, 10);
    EXPECT_EQ(box->allPrice->text(), "50");
    box->slider->SetValue(0.5f);
    // The offset of 1.00001 keeps the count within 1 and 10: slider 0 gives 1, slider 1 gives 10,
    // and the small excess guards against a product that falls just short of a whole number.
    EXPECT_EQ(box->realNum, 5) << "9 x 0.5 + 1.00001, truncated";
    EXPECT_EQ(box->allPrice->text(), "25");
    // Counted before the sale, so that updates raised earlier are not taken for its own.
    const size_t updates = windowEvents.Count(UIManager::MessageInfo::UpdateRes);
    box->ButtonYes();
    box->ButtonYes(); // a second yes while the sale waits sends nothing
    ASSERT_TRUE(StepUntil([&] { return !answers.empty(); }));
    // Further frames give a second request or a repeated answer the chance to show up before the
    // counts are checked.
    driver.Step(2);
    ASSERT_EQ(ServerFrames(11011).size(), 1u);
    // The sale names the item by its own id, 77, and not by 210001, followed by a two-byte count.
    EXPECT_EQ(LastBody(11011), Bytes().I32(77).I16(5).b);
    EXPECT_EQ(item->num, 5);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].first);
    EXPECT_EQ(answers[0].second, item);
    EXPECT_GT(windowEvents.Count(UIManager::MessageInfo::UpdateRes), updates);
    EXPECT_EQ(DevozazTools::GetRes(ResType::Gold), 12500) << "the answer's indicator is applied";
    EXPECT_FALSE(box->gameObject()->activeSelf());
    EXPECT_FALSE(host->IsShow());
}

TEST_F(BoxFramesTest, ARefusedSaleLeavesTheBoxOpenAndANewYesSendsAgain) {
    // 20008 is the reply a sale waits for, so the refusal ends that wait.
    ServeRoad({{"11011", json::array({Refusal(-20111, 20008)})}});
    std::shared_ptr<ItemData> item = Bag(78, 210001, 4);
    int answered = 0;
    GameUIMessageBox::ShowSellBox(item, 4, [&](bool, std::shared_ptr<ItemData>) { ++answered; });
    One_SellBox* box = host->sellBoxlist.at(0).Get();
    box->ButtonYes();
    // A refusal does not run the callback, so there is nothing to count; the test waits until the
    // frame has arrived and the client no longer expects a reply.
    ASSERT_TRUE(StepUntil([&] { return ServerFrames(11011).size() == 1 && !testsupport::ClientAwaitsReply(); }));
    driver.Step(2);
    EXPECT_TRUE(box->gameObject()->activeSelf());
    EXPECT_EQ(item->num, 4);
    EXPECT_EQ(answered, 0);
    // Works only because the refusal released the box from waiting; in the sale above, a second
    // yes during the wait sends nothing.
    box->ButtonYes();
    ASSERT_TRUE(StepUntil([&] { return ServerFrames(11011).size() == 2; }));
    box->ButtonNo();
    // Neither yes has reached the caller by now; the single call comes from the no.
    EXPECT_EQ(answered, 1);
}

TEST_F(BoxFramesTest, AUseSendsTheCountAndRunsTheCallerAfterTheResult) {
    // A result of no kind (the road's own answer is a treasure map's).
    ServeRoad(json{{"11002", json::array({{{"id", 21003}, {"fields", json::array()}}})}});
    std::shared_ptr<ItemData> item = Bag(90, 210001, 150);
    Recorder done;
    GameUIMessageBox::ShowUseBox(item, 100, done.H());
    One_UseBox* box = host->useBoxlist.at(0).Get();
    // The limit passed to the box sets the count, not the 150 pieces in the stack.
    EXPECT_EQ(box->realNum, 100);
    box->ButtonDelete();
    EXPECT_EQ(box->realNum, 99);
    box->ButtonYes();
    EXPECT_FALSE(box->gameObject()->activeSelf()) << "the use box closes at once";
    ASSERT_TRUE(StepUntil([&] { return done.calls > 0; }));
    // Item id, a zero, then the count in two bytes.
    EXPECT_EQ(LastBody(11002), Bytes().I32(90).I32(0).I16(99).b);
    EXPECT_EQ(done.calls, 1);
    // 150 less the 99 sent leaves 51.
    EXPECT_EQ(item->num, 51) << "the used count is taken off the item";
}

TEST_F(BoxFramesTest, ARenameSendsTheLimitedNameAndAppliesItOnAcceptance) {
    struct Case {
        const char* what;
        std::string typed, sent;
    };
    // The limit is 14 units, where a wide character takes two and a Latin one takes one. Six wide
    // characters use 12, so "ab" still fits and "c" is cut. Braces and quotes are taken out
    // altogether.
    const Case cases[] = {
        {"20 Latin letters", "abcdefghijklmnopqrst", "abcdefghijklmn"},
        {"10 wide characters", "一二三四五六七八九十", "一二三四五六七"},
        {"6 wide and 3 Latin", "一二三四五六abc", "一二三四五六ab"},
        {"braces and quotes", "a{b}c\"d'e", "abcde"},
    };
    ServeRoad();
    std::shared_ptr<ItemData> card = Bag(55, 210016, 2);
    card->effectType = 16;
    int expectedMail = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameUIMessageBox::ShowChangeName(card);
        One_ChangeName* box = host->changeNamePanel.Get();
        ASSERT_TRUE(box->gameObject()->activeSelf());
        box->input->SetValue(c.typed);
        box->ButtonOK();
        // The player edits the field while the answer is on its way: the name sent is applied.
        box->input->SetValue("edited meanwhile");
        // The box closes on acceptance, so this also waits for the answer.
        ASSERT_TRUE(StepUntil([&] { return !box->gameObject()->activeSelf(); }));
        ++expectedMail;
        // Each accepted rename is followed by one frame 13100, so the total has to grow by one per
        // case.
        ASSERT_TRUE(StepUntil([&] { return ServerFrames(13100).size() == static_cast<size_t>(expectedMail); }));
        EXPECT_EQ(LastBody(11023), Bytes().I32(55).Str(c.sent).b);
        EXPECT_EQ(player->name, c.sent);
        // The hero carries the name wrapped in its quality's colour, closed by "[-]", while the
        // player record holds it plain.
        EXPECT_EQ(hero->name, DevozazTools::GetQualityColor(QualityType::Purple) + c.sent + "[-]");
        EXPECT_FALSE(host->IsShow());
        // Every accepted rename spends a card; refilling the stack keeps the card in the bag for
        // the next case.
        card->num = 2;
    }
}

TEST_F(BoxFramesTest, ARenameSpendsOneItemAndARefusalLeavesTheBoxOpen) {
    ServeRoad({{"11023", json::array({Refusal(-20112, 21023)})}});
    std::shared_ptr<ItemData> card = Bag(56, 210016, 2);
    GameUIMessageBox::ShowChangeName(card);
    One_ChangeName* box = host->changeNamePanel.Get();
    box->input->SetValue("Taken");
    box->ButtonOK();
    // The box stays open when refused, so its closing cannot be waited for; the end of the wait
    // for a reply is used instead.
    ASSERT_TRUE(StepUntil([&] { return ServerFrames(11023).size() == 1 && !testsupport::ClientAwaitsReply(); }));
    driver.Step(2);
    EXPECT_TRUE(box->gameObject()->activeSelf()) << "refused: the player may try another name";
    EXPECT_EQ(player->name, "Old");
    EXPECT_EQ(card->num, 2);
    // An empty field, or one left empty by the removed characters, sends nothing.
    for (const char* typed : {"", "{}\"'"}) {
        // The second text is not empty when typed, but nothing is left of it once the braces and
        // quotes are removed.
        box->input->SetValue(typed);
        box->ButtonOK();
    }
    // Leaves time for a wrongly sent frame to arrive, without which the count below would prove
    // little.
    driver.Step(2);
    EXPECT_EQ(ServerFrames(11023).size(), 1u);
}

TEST_F(BoxFramesTest, AnAcceptedRenameSpendsOnePieceOfTheStack) {
    ServeRoad();
    std::shared_ptr<ItemData> card = Bag(57, 210016, 2);
    GameUIMessageBox::ShowChangeName(card);
    host->changeNamePanel->input->SetValue("Fresh");
    host->changeNamePanel->ButtonOK();
    ASSERT_TRUE(StepUntil([&] { return ServerFrames(13100).size() == 1; }));
    EXPECT_EQ(card->num, 1);
    // Compares pointers: the stack is lowered in place, not replaced by a new record.
    EXPECT_EQ(player->GetItemByRid(210016), card) << "one left in the bag";
}

// Bad input from outside: each case is logged, the box can still be answered, the bag stays as
// it was and nothing crashes.
class BrokenSaleTest : public BoxFramesTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(BrokenSaleTest, IsLoggedAndLeavesTheBagAsItWas) {
    // The first reply announces three entries but has bytes for just one. The second is well
    // formed, with a single entry whose type, 200, the client does not know.
    const json reply = GetParam() == "CountPastTheBody"
                           ? Frame(20008, json::array({F("byte", 3), F("byte", 1), F("int", 7)}))
                           : Frame(20008, json::array({F("byte", 1), F("byte", 200), F("int", 7), F("int", 0), F("byte", 0)}));
    ServeRoad({{"11011", json::array({reply})}});
    std::shared_ptr<ItemData> item = Bag(80, 210001, 3);
    // Has to exist before the sale is sent, so that it catches what is logged while the reply is
    // read.
    eng::LogCapture log;
    int answered = 0;
    // Starts as true so that the no in the broken case visibly changes it. In the other case the
    // value alone proves nothing; the count of one answer does.
    bool yes = true;
    GameUIMessageBox::ShowSellBox(item, 3, [&](bool v, std::shared_ptr<ItemData>) { ++answered, yes = v; });
    One_SellBox* sell = host->sellBoxlist.at(0).Get();
    sell->ButtonYes();
    ASSERT_TRUE(StepUntil([&] { return ServerFrames(11011).size() == 1 && !testsupport::ClientAwaitsReply(); }));
    driver.Step(2);
    EXPECT_TRUE(log.Contains(GetParam() == "CountPastTheBody" ? "does not fit" : "200"));
    // The two cases part here: a body that cannot be read leaves the sale undone and the box open,
    // while an unknown type spoils only its own entry and the sale goes through.
    if (GetParam() == "CountPastTheBody") {
        EXPECT_TRUE(sell->gameObject()->activeSelf()) << "the broken answer sold nothing";
        EXPECT_EQ(item->num, 3);
        sell->ButtonNo();
        EXPECT_FALSE(yes);
    } else {
        EXPECT_TRUE(yes) << "the sale itself was answered";
    }
    EXPECT_EQ(answered, 1);
}

// The parameter doubles as the test's name, so it may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Replies, BrokenSaleTest, ::testing::Values("CountPastTheBody", "UnknownResourceType"),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

TEST_F(BoxFramesTest, AnAcceptanceWithNoRenameWaitingChangesNothing) {
    ServeRoad();
    std::shared_ptr<ItemData> card = Bag(58, 210016, 1);
    // The box is open but OK is not pressed, so no name is waiting to be applied.
    GameUIMessageBox::ShowChangeName(card);
    eng::LogCapture log;
    // Pushed by the server with nothing asked, and handed to the box without a rename sent.
    Server().Push(::testsupport::LoopbackGame::WriteStep(21023));
    // Takes in the pushed frame; the direct call after it covers the other way an acceptance can
    // reach the box.
    ReceiveAndStep(1);
    host->changeNamePanel->SendBack({});
    EXPECT_TRUE(log.Contains("no rename waiting"));
    EXPECT_EQ(player->name, "Old");
    EXPECT_EQ(card->num, 1);
    EXPECT_TRUE(host->changeNamePanel->gameObject()->activeSelf());
    // The frame that follows an accepted rename must not go out either.
    EXPECT_TRUE(ServerFrames(13100).empty());
}

// A player record without its leading hero (a missing row): the rename is logged for the hero
// and applied to the player all the same.
TEST_F(BoxFramesTest, ARenameWithoutTheLeadingHeroIsLoggedAndStillApplied) {
    ServeRoad();
    // Removes only the hero's row; the player still names 1001 as the leading hero, so the lookup
    // finds nothing.
    player->heroList.Erase(1001);
    std::shared_ptr<ItemData> card = Bag(59, 210016, 1);
    eng::LogCapture log;
    GameUIMessageBox::ShowChangeName(card);
    host->changeNamePanel->input->SetValue("Solo");
    host->changeNamePanel->ButtonOK();
    ASSERT_TRUE(StepUntil([&] { return ServerFrames(13100).size() == 1; }));
    EXPECT_TRUE(log.Contains("no leading hero 1001"));
    EXPECT_EQ(player->name, "Solo");
    // With one card in the stack the rename brings it to zero, and the item leaves the bag instead
    // of staying with a count of 0.
    EXPECT_EQ(player->GetItemByRid(210016), nullptr) << "the last card is spent";
}

} // namespace
} // namespace Devozaz::test
