// The smaller pieces of the road: the scrolling banner, the main city's characters, the script
// player, the sandbox's login server and the protected credential store's absence.
#include "tests/login/LoginFixture.h"

#include <cstdlib>

#include <httplib.h>

#include "engine/platform/SecretCredentialStore.h"
#include "engine/time/Time.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Tweener.h"
#include "engine/anim/Animator.h"
#include "engine/res/Templates.h"
#include "src/app/top/ClientScript.h"
#include "engine/physics/CapsuleCollider.h"
#include "src/data/FeatureRecords.h"
#include "src/login/NoticePanel.h"

namespace Devozaz::test {
namespace {

// ---- the banner

std::shared_ptr<ChatData> Line(const std::string& say, int32_t cycles) {
    // Fills in the text and the number of showings; every other field keeps the default of a fresh
    // ChatData.
    auto c = std::make_shared<ChatData>();
    c->say = say;
    c->cycleCount = cycles;
    return c;
}

// Drives the banner by hand: a test queues lines, moves the clock and calls Flow itself, then
// reads the label the player would see. That keeps each change of message at a moment the test has
// chosen.
class BannerTest : public LoginRoad {
protected:
    void SetUp() override {
        LoginRoad::SetUp();
        // The queue of messages lives in the player record, so one has to exist before anything is
        // added.
        NetData::playerData = std::make_shared<PlayerData>();
        banner = RunMessage::instance();
        ASSERT_NE(banner, nullptr);
    }
    std::string Text() { return driver.LabelText("UI Root/Camera/MessageRun/Text"); }
    // One tick of the per-second event after `seconds` of real time.
    void Tick(float seconds) {
        // The clock moves before Flow runs, so Flow finds the seconds already elapsed when it
        // decides whether the running message is over.
        driver.Advance(seconds);
        banner->Flow({});
    }
    RunMessage* banner = nullptr;
};

TEST_F(BannerTest, MessagesTakeTurnsAsOftenAsTheirRecordsAsk) {
    auto& queue = NetData::playerData->noticeList;
    // Three messages with four showings in all. A message with showings left goes behind the
    // others instead of repeating at once: "first" runs, then "second" and "third", then "first"
    // for its second time.
    queue = {Line("first", 2), Line("second", 1), Line("third", 1)};
    banner->ButtonOpen();
    std::vector<std::string> shown{Text()};
    for (int i = 0; i < 4; ++i) {
        // 10.5 seconds is long enough for a short message to end, so each tick moves on by one
        // message. The first three ticks bring the three remaining showings and the fourth closes
        // the banner.
        Tick(10.5f);
        // Without this check the tick that closes the banner would add a text that is no longer
        // being shown.
        if (banner->isShow) shown.push_back(Text());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"first", "second", "third", "first"}));
    EXPECT_FALSE(banner->isShow) << "the queue ran out";
    EXPECT_FALSE(banner->IsShow());
    // A message after the banner closed starts it again at once.
    banner->AddNotice(Line("again", 1));
    EXPECT_TRUE(banner->IsShow());
    EXPECT_EQ(Text(), "again");
}

TEST_F(BannerTest, AMessageAddedWhileRunningWaitsItsTurn) {
    banner->AddNotice(Line("running", 1));
    // At 5.0 seconds "running" is still under way, so the new line may only queue. The later 5.5
    // seconds bring the total to 10.5, past the end of the first message.
    Tick(5.0f);
    banner->AddNotice(Line("later", 1));
    EXPECT_EQ(Text(), "running");
    Tick(5.5f);
    EXPECT_EQ(Text(), "later");
}

TEST_F(BannerTest, ALongTextScrollsFurther) {
    banner->AddNotice(Line("short", 1));
    // Read now, because the tween's end point is set anew for the next message.
    const float shortEnd = banner->textFlow->to.x;
    Tick(10.5f);
    banner->AddNotice(Line(std::string(80, 'w'), 1));
    Tick(10.5f);
    // The text moves left, so a longer way means a smaller x. The short text's end is checked as
    // well: it has to reach at least -310.
    EXPECT_LT(banner->textFlow->to.x, shortEnd);
    EXPECT_LE(shortEnd, -310.0f);
}

TEST_F(BannerTest, WithoutAPlayerABroadcastIsDropped) {
    // Takes away the record that SetUp made, and the queue with it; AddNotice has to cope with the
    // null pointer.
    NetData::playerData.reset();
    banner->AddNotice(Line("nobody", 1));
    EXPECT_FALSE(banner->IsShow());
}

// ---- the main city's characters

// The name plates the city entry raised (ShowName: anchor, text, colour kind, icon).
struct PlateRecorder : eng::Component {
    std::vector<std::pair<std::string, std::string>> plates; // text, icon
    void On(const eng::Objs& o) {
        // Indexes 1 and 3 are read below, so a shorter argument list is ignored rather than read
        // past its end.
        if (o.size() < 4) return;
        // any_cast wants the exact type: an argument sent as a string literal instead of a
        // std::string would throw here.
        plates.emplace_back(std::any_cast<std::string>(o[1]), std::any_cast<std::string>(o[3]));
    }
};

// Enters the main city with character tables written by the test, and records the name plates
// raised on the way in. Expectations on placement, colliders and plates all follow from the list
// given to Enter.
class MainCityTest : public LoginRoad {
protected:
    void Enter(const std::string& list, bool celebrity = false) {
        WriteTables({{"constantTemplate", TableXml("constantTemplate", {{38, {{"value", list}}}})},
                     {"NPCTemplate", TableXml("NPCTemplate", {{1001, {{"radius", "1.5"}, {"prefab", "npc1001"}, {"name_i18n", "-50901"}, {"icon", "npcicon"}}},
                                                              {2010, {{"radius", "2"}, {"name_i18n", "-50910"}}},
                                                              {2999, {{"radius", "1"}, {"name_i18n", "-50911"}}},
                                                              {3000, {{"radius", "3"}, {"name_i18n", "-50912"}}},
                                                              {3001, {{"radius", "1"}, {"name_i18n", "-50913"}}}})}});
        NetData::table_version_id = TableVersion;
        XmlManager::instance()->Init();
        // Init only starts the load; the tables can be relied on once loadFinish is set, and the
        // city reads them on entry.
        ASSERT_TRUE(StepUntil([] { return XmlManager::loadFinish; }));
        // The hook has to be in place before the scene loads, since the statue's plate is raised
        // during the entry.
        if (celebrity)
            MainCityHook().firstCelebrity = [](std::string& name, int32_t& server) {
                name = "Hero";
                server = 7;
                return true;
            };
        plates = eng::GameObject::Create("Plates")->AddComponent<PlateRecorder>();
        // The scene load below would otherwise destroy the recorder along with the scene it was
        // created in.
        eng::Object::DontDestroyOnLoad(plates->gameObject());
        // Subscribed ahead of the load; plates raised during the entry would be missed by a later
        // subscription.
        UIManager::instance()->AddEvent(UIManager::MessageInfo::ShowName, eng::Handler(plates, &PlateRecorder::On));
        NetData::playerData.reset();
        GameControl::instance()->LoadScene(std::string(GameData::MAP_MAINCITY), {"Main"});
        ASSERT_TRUE(StepUntil([] { return GameData::gameState == GameState::Main; }));
        driver.Step(2);
    }
    // The hooks are shared by the whole process, so a celebrity left in them would show up in the
    // next test's city.
    void TearDown() override {
        MainCityHook() = MainCityHooks{};
        LoginRoad::TearDown();
    }
    // Gives null both when the city has no character root and when the root has no child of that
    // name.
    eng::GameObject* Npc(const std::string& name) { return Main::Npc ? Main::Npc->FindChild(name) : nullptr; }
    PlateRecorder* plates = nullptr;
};

TEST_F(MainCityTest, PlacesEachListedCharacterOnItsPlaceholder) {
    // A loaded model whose animator has a second layer.
    eng::Templates::Register("npc1001", [](eng::GameObject& root) {
        root.AddComponent<eng::Animator>()->SetLayerCount(2);
    });
    // Each entry stands for one case: 1001 has a model and the default name height, 2010 gives its
    // own height, 2999 and 3001 lie on either side of the boss's id and differ in being a gate,
    // and 3000 is the boss.
    Enter("1001@10,0,5@180|2010@-4,0,2@90@3.5|2999@1,0,1@0|3000@0,0,9@0|3001@2,0,2@45");
    // The registry outlives the test, so the template is removed before the first assertion that
    // could leave the test early.
    eng::Templates::Unregister("npc1001");
    eng::GameObject* npc = Npc("1001");
    ASSERT_NE(npc, nullptr);
    eng::GameObject* model = npc->FindChild("npc1001");
    ASSERT_NE(model, nullptr) << "the model stands on its placeholder";
    // Index 1 is the second layer, which exists only because the template above asked for two.
    EXPECT_EQ(model->GetComponent<eng::Animator>()->GetLayerWeight(1), 1.0f);
    EXPECT_TRUE(npc->activeSelf());
    // The list gives y as 0; the character is raised by 0.05 from there.
    EXPECT_NEAR(npc->transform().position().y, 0.05f, 1e-5f);
    EXPECT_NEAR(npc->transform().localEulerAngles().y, 180.0f, 1e-3f);
    EXPECT_NEAR(npc->FindChild("name")->transform().localPosition().y, 2.0f, 1e-5f) << "three fields: 2 above";
    EXPECT_TRUE(npc->FindChild("Shadow")->activeSelf());
    // The shadow grows with the table's radius: 1.5 times 2.5 gives a scale of 3.75.
    EXPECT_NEAR(npc->FindChild("Shadow")->transform().localScale().x, 1.5f * 2.5f, 1e-4f);
    auto* capsule = npc->GetComponent<eng::CapsuleCollider>();
    EXPECT_FALSE(capsule->isTrigger);
    EXPECT_NEAR(capsule->height, 2.0f, 1e-5f);

    eng::GameObject* statue = Npc("2010");
    ASSERT_NE(statue, nullptr);
    EXPECT_NEAR(statue->FindChild("name")->transform().localPosition().y, 3.5f, 1e-5f);
    EXPECT_FALSE(statue->FindChild("Shadow")->activeSelf()) << "a gate has no shadow";
    EXPECT_TRUE(statue->GetComponent<eng::CapsuleCollider>()->isTrigger);
    EXPECT_EQ(statue->layer(), 2);
    EXPECT_TRUE(Npc("2999")->GetComponent<eng::CapsuleCollider>()->isTrigger) << "2999 is a gate";
    EXPECT_FALSE(Npc("3001")->GetComponent<eng::CapsuleCollider>()->isTrigger) << "3001 is not";
    ASSERT_NE(Npc("3000"), nullptr);
    EXPECT_FALSE(Npc("3000")->activeSelf()) << "the world boss waits hidden";

    // Plates for everyone but the boss, the icon where the row has one.
    using P = std::pair<std::string, std::string>;
    // The comparison covers order too: plates come in the order of the list, with 3000 left out
    // between 2999 and 3001.
    EXPECT_EQ(plates->plates, (std::vector<P>{{"-50901", "npcicon"}, {"-50910", ""}, {"-50911", ""}, {"-50913", ""}}));
    EXPECT_EQ(eng::Analytics::Count(eng::AnalyticsRecord::Kind::Event, "entryGame"), 1u);
}

TEST_F(MainCityTest, TheStatueShowsTheFirstWorshippedPlayer) {
    Enter("2010@-4,0,2@90", true);
    ASSERT_EQ(plates->plates.size(), 1u);
    // The plate joins the text's id, the player's name and the server number with "|", taking the
    // last two from the hook.
    EXPECT_EQ(plates->plates[0].first, "-41580|Hero|7");
}

TEST_F(MainCityTest, AnEmptyListPlacesNothing) {
    Enter("");
    EXPECT_TRUE(plates->plates.empty());
    EXPECT_EQ(GameData::gameState, GameState::Main);
}

// ---- the script player

TEST(ClientScriptParse, ReadsEveryStepAndRefusesWhatItCannotPlay) {
    std::string error;
    auto steps = ClientScript::Parse("# a comment\n\nclick LoginPanel/Enter/ButtonEnter\n"
                                     "type \"UI Root/Camera/LoginPanel/LoginSDK/Login/LUN\" some name\n"
                                     "wait-window RoleListPanel\nwait-state Main\nframes 30\n",
                                     error);
    ASSERT_TRUE(steps) << error;
    ASSERT_EQ(steps->size(), 5u);
    // The quotes let the path hold the space in "UI Root"; what follows the closing quote is the
    // text to type, its own space included.
    EXPECT_EQ((*steps)[1].path, "UI Root/Camera/LoginPanel/LoginSDK/Login/LUN");
    EXPECT_EQ((*steps)[1].text, "some name");
    EXPECT_EQ((*steps)[3].state, GameState::Main);
    EXPECT_EQ((*steps)[4].frames, 30);
    EXPECT_EQ((*steps)[4].line, 7);
    for (const char* bad : {"jump LoginPanel", "click", "wait-state Nowhere", "frames -1", "frames x",
                            "type \"unclosed path"}) {
        // One refused line for each kind of mistake: an unknown verb, a missing argument, an
        // unknown state, a negative count, a count that is no number, and a quote left open.
        EXPECT_FALSE(ClientScript::Parse(bad, error)) << bad;
        EXPECT_NE(error.find("line 1"), std::string::npos) << error;
    }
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

TEST_F(LoginRoad, AScriptClicksTypesAndWaits) {
    std::string error;
    auto steps = ClientScript::Parse("wait-window LoginPanel\nclick LoginPanel/LoginSDK/Login/ButtonRegister\n"
                                     "type LoginPanel/LoginSDK/Register/RUN player@example.com\nframes 3\n",
                                     error);
    ASSERT_TRUE(steps) << error;
    // Started while the login window is still closed, so the script has to hold at its first step.
    ClientScript* script = ClientScript::Start(std::move(*steps));
    driver.Step(3);
    EXPECT_FALSE(script->Done()) << "waits for the window";
    GameUILogin::instance()->ButtonOpen();
    // Eight frames leave room for the click, the typing and the three frames the script itself
    // waits.
    driver.Step(8);
    EXPECT_TRUE(script->Done()) << script->Error();
    EXPECT_TRUE(driver.IsActiveInHierarchy("UI Root/Camera/LoginPanel/LoginSDK/Register"));
    EXPECT_EQ(GameUILogin::instance()->RUN->value(), "player@example.com");
}

// ---- the sandbox's login server

TEST(SandboxLoginServer, AnswersTheRoadsPathsWithTheServerListOfItsGameServer) {
    sandbox::SandboxOptions options;
    options.scenario = sandbox::Scenario::FromJson(json{{"version", {{"table_version_id", "9"}}}});
    sandbox::Sandbox box(std::move(options));
    std::string error;
    ASSERT_TRUE(box.Start(&error)) << error;
    // The port is asked from the running sandbox, so Start has to come first.
    httplib::Client client("127.0.0.1", box.Login().Port());
    httplib::Params form{{"usr", "device-1"}, {"pwd", "135246"}, {"visitor", "1"}};
    auto res = client.Post("/login", form);
    ASSERT_TRUE(res);
    json reply = json::parse(res->body);
    EXPECT_EQ(reply["id"], 0);
    EXPECT_EQ(reply["userID"], "device-1");
    // The list holds one server: its address is that of the sandbox's own game server, and its
    // table version is the "9" set in the scenario.
    ASSERT_EQ(reply["data"].size(), 1u);
    EXPECT_EQ(reply["data"][0]["url"], box.Game().Address());
    EXPECT_EQ(reply["data"][0]["tableVersionId"], "9");
    auto sdk = client.Post("/LoginByTypeWithLanguage", httplib::Params{{"tUserId", "acct-3"}});
    ASSERT_TRUE(sdk);
    EXPECT_EQ(json::parse(sdk->body)["userID"], "acct-3");
    for (const char* path : {"/registerStroe", "/bindUser"}) {
        auto r = client.Post(path, httplib::Params{{"usr", "a@b.cd"}, {"pwd", "abc123"}});
        ASSERT_TRUE(r) << path;
        EXPECT_EQ(json::parse(r->body)["id"], 0) << path;
    }
    auto version = client.Post("/nextVersionNew", httplib::Params{{"type", "1"}});
    ASSERT_TRUE(version) << "the version server still answers on the same host";
    for (const auto& r : box.Login().Requests()) {
        if (r.params.contains("pwd")) {
            // Both passwords sent above contain a 1, so finding one in a recorded request would
            // mean the password was kept readable.
            EXPECT_EQ(r.params.at("pwd").find("1"), std::string::npos) << "masked";
        }
    }
    box.Stop();
}

// ---- the protected store

TEST(SecretStore, WithoutASessionBusNothingIsRememberedBeyondTheRun) {
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // The value is copied because unsetenv may invalidate the pointer from getenv. Afterwards the
    // pointer serves only to tell a variable that was set from one that was not.
    std::string saved = bus ? bus : "";
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    // An EXPECT, not an ASSERT: a failure must not skip the line that puts the variable back for
    // the tests that follow.
    EXPECT_EQ(eng::SecretCredentialStore::OpenIfAvailable(), nullptr);
    if (bus) ::setenv("DBUS_SESSION_BUS_ADDRESS", saved.c_str(), 1);
}

} // namespace
} // namespace Devozaz::test
