// The top arena state asked for once the world is entered, answered by the sandbox's game server:
// the reply sets the fields the main screen's top arena event decides from, and the event shows
// at once; a reply cut short leaves the arena as it was.
#include "tests/support/FeatureFixture.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "src/arena/TopArenaPanel.h"
#include "src/main/hud/GameUIMain.h"
#include "tests/support/MainScreen.h"

namespace Devozaz::test {
namespace {

// One knock-out pair; bet 0 none, 1 or 2 a side.
Body& Pair(Body& b, uint8_t bet) {
    for (const char* name : {"Ann", "Bo"}) b.Int(3).Str(name).Int(900).Int(1901).Short(40).Byte(5).Byte(1).Int(2).Short(10);
    return b.Byte(bet).Byte(0);
}

// A ranked stage body with the challenges left and one opponent of two heroes.
Body Ranked(uint8_t fightsLeft) {
    Body b(TopArenaPanel::SM_RANKGAME_INFO);
    b.Byte(1).Byte(4).Short(12).Int(300).Int(450).Byte(fightsLeft).Byte(1).Byte(2).Byte(1);
    b.Int(3).Str("Cy").Int(1200).Byte(2).Int(1901).Short(40).Byte(5).Byte(1).Int(1902).Short(41).Byte(4).Byte(0);
    return b;
}

// A knock-out body in the phase, with the player's place and one pair per bet.
Body KnockOut(uint8_t phase, bool join, const std::vector<uint8_t>& bets) {
    Body b(TopArenaPanel::SM_RANKGAME_INFO);
    b.Byte(2).Byte(phase).Byte(join ? 1 : 0).Int(30).Byte(static_cast<uint8_t>(bets.size()));
    for (uint8_t bet : bets) Pair(b, bet);
    return b;
}

class TopArenaStateTest : public FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        SetNamedLanguageTexts(FirstTextId, LastTextId);
        ASSERT_NO_FATAL_FAILURE(EnterWorld());
    }

    void Ask(Body reply, int32_t open = 0) {
        Answered(TopArenaPanel::CM_RANKGAME_INFO, {std::move(reply)}, [open] { TopArenaPanel::AskInfo(open); });
    }
    // The top arena event's text, or none while it is hidden.
    std::string Event() const {
        eng::GameObject* slot = main->EventObj.size() > 2 ? main->EventObj[2].Get() : nullptr;
        if (!slot || !slot->activeSelf()) return "(hidden)";
        return slot->FindChild("About")->GetComponent<eng::ui::Label>()->text();
    }
};

TEST_F(TopArenaStateTest, TheMainScreensEventFollowsTheStage) {
    struct Case {
        const char* name;
        Body reply;
        int32_t state;
        std::string event;
    };
    Case cases[] = {
        {"ranked, challenges left", Ranked(2), 1, "[F7F000]L-41043[-]"},
        {"ranked, no challenge left", Ranked(0), 1, "(hidden)"},
        {"betting, a pair without a bet", KnockOut(2, false, {1, 0, 2}), 2, "[00ff00]L-41562[-]"},
        {"betting, every pair bet on", KnockOut(2, false, {1, 2}), 2, "(hidden)"},
        {"fighting with a place", KnockOut(1, true, {0}), 2, "[F7F000]L-40237[-]"},
        {"fighting without a place", KnockOut(3, false, {0}), 2, "(hidden)"},
        {"closed", Body(TopArenaPanel::SM_RANKGAME_INFO).Byte(0), 0, "(hidden)"},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(Ask(std::move(c.reply)));
        EXPECT_EQ(TopArenaPanel::nowState, c.state);
        EXPECT_EQ(Event(), c.event);
    }
    std::string error;
    std::vector<sandbox::ReceivedFrame> sent = game.SentFrames(&error);
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().id, TopArenaPanel::CM_RANKGAME_INFO);
    EXPECT_TRUE(sent.back().Body().empty());
    EXPECT_TRUE(Tips().empty()) << "a silent ask of a closed arena shows nothing";
}

TEST_F(TopArenaStateTest, AskingToOpenAClosedArenaTellsThePlayer) {
    ASSERT_NO_FATAL_FAILURE(Ask(std::move(Body(TopArenaPanel::SM_RANKGAME_INFO).Byte(0)), 1));
    EXPECT_EQ(Tips(), (std::vector<std::string>{"L-20036"}));
}

TEST_F(TopArenaStateTest, AReplyCutShortLeavesTheArenaAsItWas) {
    struct Case {
        const char* name;
        std::function<void(Body&)> body;
    };
    const Case cases[] = {
        {"opponents beyond the body", [](Body& b) { b.Byte(1).Byte(4).Short(12).Int(300).Int(450).Byte(0).Byte(1).Byte(2).Byte(3); }},
        {"an opponent's heroes cut short", [](Body& b) {
             b.Byte(1).Byte(4).Short(12).Int(300).Int(450).Byte(0).Byte(1).Byte(2).Byte(1).Int(3).Str("Cy").Int(1200).Byte(2).Int(1901).Short(40).Byte(5).Byte(1);
         }},
        {"pairs beyond the body", [](Body& b) { Pair(b.Byte(2).Byte(2).Byte(0).Int(30).Byte(2), 0); }},
        {"the ranked body missing", [](Body& b) { b.Byte(1); }},
        {"an empty body", [](Body&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(Ask(Ranked(3)));
        engineLog.Clear();
        Body bad(TopArenaPanel::SM_RANKGAME_INFO);
        c.body(bad);
        ASSERT_NO_FATAL_FAILURE(Ask(std::move(bad)));
        EXPECT_EQ(TopArenaPanel::nowState, 1);
        EXPECT_EQ(TopArenaPanel::fightNum, 3);
        EXPECT_EQ(Event(), "[F7F000]L-41043[-]");
        EXPECT_TRUE(Logged("top arena state refused"));
    }
}

} // namespace
} // namespace Devozaz::test
