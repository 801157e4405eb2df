// The summon boxes' state at login (14100, reply 24100) and the main screen's summon dot drawn
// from it: shown exactly when some kind has a free draw left whose time has come.
#include "tests/campaign/PushFixture.h"

#include "src/data/PlayerData.h"
#include "src/items/GameUIStoneBox.h"
#include "src/main/hud/GameUIMain.h"
#include "tests/items/LotteryState.h"
#include "tests/support/MainScreen.h"

namespace Devozaz::test {
namespace {

using lottery::Kind;
using lottery::State;

class StoneBoxTest : public PushTest {
protected:
    void SetUp() override {
        PushTest::SetUp();
        player = NewPlayer();
        main = testsupport::MakeMainScreen(driver);
        ASSERT_NE(main, nullptr);
    }
    // The callback is put in place before the body is delivered, so the parser runs on hand-made
    // bytes and no request has to be sent first.
    void Answer(Body body) {
        net->AddEvent(GameUIStoneBox::SM_LOTTERY_INFO, eng::Handler(&GameUIStoneBox::Net24100_CallBack));
        Deliver(GameUIStoneBox::SM_LOTTERY_INFO, std::move(body));
    }
    bool DotShown() const { return main->zhaoHuangRed->activeSelf(); }

    std::shared_ptr<PlayerData> player;
    GameUIMain* main = nullptr;
};

TEST_F(StoneBoxTest, TheDotShowsADueFreeDraw) {
    struct Case {
        const char* name;
        std::vector<Kind> kinds;
        bool shown;
    };
    // Each kind lists its type, the free draws left, the due time as an offset from now in
    // milliseconds, and the draws bought. {2, 1, 60000, 0} is therefore type 2 with one free draw
    // due in a minute.
    const Case cases[] = {
        {"no kind", {}, false},
        {"a free single draw due now", {{1, 1, 0, 4}}, true},
        {"a free draw due a minute from now", {{2, 1, 60000, 0}}, false},
        {"a due time without free draws left", {{1, 0, -5000, 0}}, false},
        {"one kind of two due", {{2, 1, 60000, 0}, {4, 2, -1, 9}}, true},
    };
    for (const Case& c : cases) {
        // The dot starts in the opposite state, so a refresh that leaves it alone fails in the
        // shown cases and the hidden ones alike.
        main->zhaoHuangRed->SetActive(!c.shown);
        Answer(State(7, c.kinds));
        GameUIStoneBox::RefreshMainRed();
        EXPECT_EQ(DotShown(), c.shown) << c.name;
        EXPECT_EQ(GameUIStoneBox::saveData.size(), c.kinds.size()) << c.name << ": the state replaces the last one";
    }
    EXPECT_EQ(player->luck, 7);
    // The last case's {4, 2, -1, 9} is still stored here: type 4 is StoneTen, with 2 free draws
    // and 9 bought.
    const StoneBoxData& ten = GameUIStoneBox::saveData.at(StoneBoxType::StoneTen);
    EXPECT_EQ(ten.freeNum, 2);
    EXPECT_EQ(ten.buyNum, 9);
}

// A state that does not read keeps the last one, and with it the dot.
TEST_F(StoneBoxTest, AStateThatDoesNotReadKeepsTheLastOne) {
    Answer(State(3, {{1, 1, 0, 4}}));
    // Both bad bodies carry luck 9 and a kind of type 2. Luck 3 and StoneOne afterwards show that
    // no field read before the failure was stored.
    Body cut(GameUIStoneBox::SM_LOTTERY_INFO);
    cut.Byte(9).Byte(1).Byte(2).Byte(1).Int(0); // the draws made missing
    Body over(GameUIStoneBox::SM_LOTTERY_INFO);
    over.Byte(9).Byte(30).Byte(2).Byte(1).Int(0).Int(0);
    for (Body* b : {&cut, &over}) {
        Answer(std::move(*b));
        GameUIStoneBox::RefreshMainRed();
        EXPECT_TRUE(DotShown());
        EXPECT_EQ(player->luck, 3);
        // Fatal, because the next line dereferences begin(), which an empty map does not allow.
        ASSERT_EQ(GameUIStoneBox::saveData.size(), 1u);
        EXPECT_EQ(GameUIStoneBox::saveData.begin()->first, StoneBoxType::StoneOne);
    }
    EXPECT_TRUE(Logged("lottery state refused, nothing changed: count 1"));
    EXPECT_TRUE(Logged("lottery state refused, nothing changed: count 30"));
}

} // namespace
} // namespace Devozaz::test
