// The script player: parsing every step, a step that cannot be done, and clicks, typing and waits.
#include "tests/login/LoginFixture.h"

#include "engine/ui/InputField.h"
#include "src/app/top/ClientScript.h"
#include "src/main/boxes/GameUIMessageBox.h"

namespace Devozaz::test {
namespace {

TEST(ClientScriptParse, ReadsEveryStepAndRefusesWhatItCannotPlay) {
    std::string error;
    auto steps = ClientScript::Parse("# a comment\n\nclick LoginPanel/Enter/ButtonEnter\n"
                                     "type \"UI Root/Camera/LoginPanel/LoginSDK/Login/LUN\" some name\n"
                                     "wait-window RoleListPanel\nwait-state Main\nframes 30\nkey back\n"
                                     "replay 7 TopArena\n",
                                     error);
    ASSERT_TRUE(steps) << error;
    ASSERT_EQ(steps->size(), 7u);
    EXPECT_EQ((*steps)[6].kind, ScriptStep::Kind::Replay);
    EXPECT_EQ((*steps)[6].frames, 7);
    EXPECT_EQ((*steps)[6].battleType, static_cast<int32_t>(BattleType::TopArena));
    EXPECT_EQ((*steps)[5].kind, ScriptStep::Kind::Key);
    EXPECT_EQ((*steps)[5].key, eng::KeyCode::Escape);
    EXPECT_EQ((*steps)[1].path, "UI Root/Camera/LoginPanel/LoginSDK/Login/LUN");
    EXPECT_EQ((*steps)[1].text, "some name");
    EXPECT_EQ((*steps)[3].state, GameState::Main);
    EXPECT_EQ((*steps)[4].frames, 30);
    EXPECT_EQ((*steps)[4].line, 7);
    for (const char* bad : {"jump LoginPanel", "click", "wait-state Nowhere", "frames -1", "frames x",
                            "type \"unclosed path", "key", "key home", "replay", "replay x Arena", "replay 7",
                            "replay 7 Normal", "replay 7 Multiplayer", "wait-closed", "tap", "key f1", "key Q",
                            "drag", "drag FightChangePanel/RootAvata/Hero/1/Avata"}) {
        EXPECT_FALSE(ClientScript::Parse(bad, error)) << bad;
        EXPECT_NE(error.find("line 1"), std::string::npos) << error;
    }
}

TEST(ClientScriptParse, KeysAreNamedAsOnTheKeyboardAndTapsNameAnObject) {
    std::string error;
    const std::pair<const char*, eng::KeyCode> keys[] = {{"back", eng::KeyCode::Escape}, {"F1", eng::KeyCode::F1},
                                                         {"F2", eng::KeyCode::F2},       {"F5", eng::KeyCode::F5},
                                                         {"W", eng::KeyCode::W},         {"C", eng::KeyCode::C},
                                                         {"X", eng::KeyCode::X}};
    for (const auto& [name, key] : keys) {
        auto steps = ClientScript::Parse(std::string("key ") + name, error);
        ASSERT_TRUE(steps) << error;
        EXPECT_EQ((*steps)[0].key, key) << name;
    }
    auto tap = ClientScript::Parse("tap Others/Players/7", error);
    ASSERT_TRUE(tap) << error;
    EXPECT_EQ((*tap)[0].kind, ScriptStep::Kind::Tap);
    EXPECT_EQ((*tap)[0].path, "Others/Players/7");
}

TEST_F(LoginRoad, AScriptStepThatCannotBeDoneEndsTheScriptNamingIt) {
    std::string error;
    auto steps = ClientScript::Parse("wait-window LoginPanel\nclick LoginPanel/NoSuchButton\nframes 1\n", error);
    ASSERT_TRUE(steps);
    GameUILogin::instance()->ButtonOpen();
    ClientScript* script = ClientScript::Start(std::move(*steps));
    driver.Step(5);
    EXPECT_TRUE(script->Failed());
    EXPECT_EQ(script->Error(), "script line 2 `click LoginPanel/NoSuchButton`: no such object");
}

// wait-closed holds while the window (or its part) is shown and passes once it is hidden; a name
// that names nothing counts as closed.
TEST_F(LoginRoad, AScriptWaitsForAWindowToClose) {
    std::string error;
    auto steps = ClientScript::Parse("wait-closed LoginPanel\nwait-closed NoSuchWindow/Part\n", error);
    ASSERT_TRUE(steps) << error;
    GameUILogin::instance()->ButtonOpen();
    ClientScript* script = ClientScript::Start(std::move(*steps));
    driver.Step(5);
    EXPECT_FALSE(script->Done());
    EXPECT_FALSE(script->Failed());
    GameUILogin::instance()->ButtonClose();
    driver.Step(4);
    EXPECT_TRUE(script->Done()) << script->Error();
}

// A wait ends at its limit of the machine's clock or at its frame budget, whichever comes first,
// but its frame budget not before its least wait on the clock: unpaced frames pass faster than a
// push the server delays.
TEST_F(LoginRoad, AScriptWaitEndsAtItsClockLimitOrItsFrameBudget) {
    struct Case {
        float seconds;
        int64_t frames;
        float least;
        const char* error; // null: still waiting after six frames
    } cases[] = {
        {120.0f, 4, 0.0f, "script line 1 `wait-window RoleListPanel`: not reached within 4 frames"},
        {0.0f, 1000, 0.0f, "script line 1 `wait-window RoleListPanel`: not reached within 0 seconds"},
        {120.0f, 4, 60.0f, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error ? c.error : "a least wait");
        std::string error;
        auto steps = ClientScript::Parse("wait-window RoleListPanel\n", error);
        ASSERT_TRUE(steps);
        ClientScript* script = ClientScript::Start(std::move(*steps), c.seconds, c.frames, c.least);
        driver.Step(3);
        if (c.frames == 4) {
            EXPECT_FALSE(script->Failed()) << "still within its budget";
        }
        driver.Step(3);
        EXPECT_EQ(script->Failed(), c.error != nullptr);
        if (c.error) {
            EXPECT_EQ(script->Error(), c.error);
        }
        eng::Object::Destroy(script->gameObject());
    }
}

// The box host names each box by its place in its own kind's pool, so a pay box answered earlier
// stays behind, hidden, under the name of the yes/no box shown now: waiting, clicking and waiting
// for the close all take the shown one, as a person would.
TEST_F(LoginRoad, AScriptTakesTheShownOneOfObjectsOfTheSameName) {
    std::optional<bool> paid, answered;
    GameUIMessageBox::ShowPayMoneyBox("T", "buy?", ResType::Money, 0, [&](bool yes) { paid = yes; });
    ASSERT_TRUE(Click("MessageBox/0/ButtonNo"));
    ASSERT_EQ(paid, false);
    GameUIMessageBox::ShowYesNoBox("T", "fight anyway?", [&](bool yes) { answered = yes; });
    std::string error;
    auto steps = ClientScript::Parse("wait-window MessageBox/0/ButtonYes\nclick MessageBox/0/ButtonYes\n"
                                     "wait-closed MessageBox/0\n",
                                     error);
    ASSERT_TRUE(steps) << error;
    ClientScript* script = ClientScript::Start(std::move(*steps), 120.0f, 20);
    driver.Step(10);
    EXPECT_TRUE(script->Done()) << script->Error();
    EXPECT_EQ(answered, true);
    EXPECT_EQ(paid, false) << "the hidden pay box is not answered again";
}

TEST_F(LoginRoad, AScriptClicksTypesAndWaits) {
    std::string error;
    auto steps = ClientScript::Parse("wait-window LoginPanel\nclick LoginPanel/LoginSDK/Login/ButtonRegister\n"
                                     "type LoginPanel/LoginSDK/Register/RUN player@example.com\nframes 3\n",
                                     error);
    ASSERT_TRUE(steps) << error;
    ClientScript* script = ClientScript::Start(std::move(*steps));
    driver.Step(3);
    EXPECT_FALSE(script->Done()) << "waits for the window";
    GameUILogin::instance()->ButtonOpen();
    driver.Step(8);
    EXPECT_TRUE(script->Done()) << script->Error();
    EXPECT_TRUE(driver.IsActiveInHierarchy("UI Root/Camera/LoginPanel/LoginSDK/Register"));
    EXPECT_EQ(GameUILogin::instance()->RUN->value(), "player@example.com");
}

} // namespace
} // namespace Devozaz::test
