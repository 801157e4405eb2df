// The settings panel: its switches as the settings store keeps them, the gift code as it is sent
// and answered, logging out, and opening without a hero model.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "engine/res/Templates.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "src/app/AudioManager.h"
#include "src/app/GameData.h"
#include "src/app/SaveManager.h"
#include "src/data/PlayerData.h"
#include "src/main/city/SetPanel.h"
#include "src/main/rewards/MessageJumpPanel.h"
#include "src/net/NetData.h"
#include "tests/net/NetFixture.h"
#include "tests/support/LanguageTexts.h"
#include "tests/support/MainScreen.h"

namespace Devozaz::test {
namespace {

// Parses the scenario again on each call, so ServeRoad can change replies and turns in its own
// copy without affecting the next caller.
json RoadScenario() {
    json scenario;
    std::ifstream(std::string(DEVOZAZ_SOURCE_DIR) + "/tools/sandbox/scenarios/road.json") >> scenario;
    return scenario;
}

// Builds a named player and a live panel for each test. The tests call the panel's handlers
// directly and then look at the stored settings, the frames the server received or the panel's
// child objects. ServeRoad is left to the tests that need answers from the server.
class SetPanelTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        SetNamedLanguageTexts(-20110, -20100);
        player = std::make_shared<PlayerData>();
        player->id = 5;
        player->name = "Nick";
        NetData::playerData = player;
        ::testsupport::MakeAwardPopup(driver);
        // The template must be registered before it can be instantiated by name, and one step runs
        // before instance() is read. If the panel is still missing, the fatal assertion ends SetUp
        // and the test body does not run.
        SetPanel::RegisterTemplate();
        eng::Templates::Instantiate(SetPanel::TemplateName);
        driver.Step();
        panel = SetPanel::instance();
        ASSERT_NE(panel, nullptr);
        GameData::gameState = GameState::Main;
    }
    void TearDown() override {
        // gameState is global and outlives the fixture, so the Main set in SetUp is taken back
        // here.
        GameData::gameState = GameState::Logo;
        NetTest::TearDown();
    }
    // Keys of replace are request ids and values are the lists of frames to answer with, as in
    // {"102": [frame]}. Ids not named keep the road scenario's own replies.
    void ServeRoad(const json& replace = json::object()) {
        json scenario = RoadScenario();
        for (const auto& [id, steps] : replace.items()) {
            scenario["game"]["replies"][id] = steps;
            scenario["game"]["turns"].erase(id); // a reply given here answers every time
        }
        Serve(scenario);
    }
    void Type(const std::string& code) {
        panel->gameObject()->FindChild("ActivePanel/Input")->GetComponent<eng::ui::InputField>()->SetValue(code);
    }
    std::string Input() const {
        return panel->gameObject()->FindChild("ActivePanel/Input")->GetComponent<eng::ui::InputField>()->value();
    }

    std::shared_ptr<PlayerData> player;
    SetPanel* panel = nullptr;
};

TEST_F(SetPanelTest, SwitchesAreStoredAsTheirReadersExpect) {
    panel->ButtonOpen();
    // The starting value is read, not assumed. If sound is on, the first press stores "False" and
    // the second "True"; if it is off, the order is reversed. The switch is kept as a word, while
    // quality and player hiding are kept as 1 and 0.
    const bool sound = AudioManager::AudioOpen;
    panel->Audio();
    EXPECT_EQ(SaveManager::LoadString("OpenAudio"), sound ? "False" : "True");
    panel->Audio();
    EXPECT_EQ(SaveManager::LoadString("OpenAudio"), sound ? "True" : "False");
    size_t bloom = 0;
    struct Counter {
        size_t* n;
        void On(const eng::Objs&) { ++*n; }
    } counter{&bloom};
    SaveManager::instance()->AddEvent(SaveManager::EVENT_SETBLOOM, eng::Handler(&counter, &Counter::On), false);
    // A known start makes the two presses predictable: false becomes 1, then goes back to 0. Each
    // press must also raise the bloom event, which gives the count of 2.
    GameData::saveQuility = false;
    panel->Quality();
    EXPECT_EQ(SaveManager::LoadInt("SaveQuality"), 1);
    panel->Quality();
    EXPECT_EQ(SaveManager::LoadInt("SaveQuality"), 0);
    EXPECT_EQ(bloom, 2u);
    // The counter lives on this function's stack, so its handler has to come off before the
    // function returns.
    SaveManager::instance()->RemoveEvent(SaveManager::EVENT_SETBLOOM, eng::Handler(&counter, &Counter::On));
}

// The stored number is the opposite of the flag: 1 means the players are hidden. From true, the
// three presses give hidden (1), shown (0) and hidden again, and the last two act on real crowd
// objects.
TEST_F(SetPanelTest, HidingThePlayersWorksWithAndWithoutTheCrowd) {
    GameData::showPlayer = true;
    panel->Player(); // no crowd objects yet
    EXPECT_EQ(SaveManager::LoadInt("ShowPlayer"), 1);
    EXPECT_FALSE(GameData::showPlayer);
    eng::Ref<eng::GameObject> others = eng::GameObject::Create("Others");
    eng::Ref<eng::GameObject> players = eng::GameObject::Create("Players", others);
    eng::Ref<eng::GameObject> pets = eng::GameObject::Create("Pets", others);
    panel->Player();
    EXPECT_EQ(SaveManager::LoadInt("ShowPlayer"), 0);
    EXPECT_TRUE(players->activeSelf());
    panel->Player();
    EXPECT_FALSE(players->activeSelf());
    EXPECT_FALSE(pets->activeSelf());
    EXPECT_FALSE(panel->gameObject()->FindChild("Player/Label2")->activeSelf());
    EXPECT_TRUE(panel->gameObject()->FindChild("Player/Label1")->activeSelf());
}

// Length is counted in UTF-16 units. Eight letters plus one character above U+FFFF make 8 + 2 = 10
// units, so that code is sent although it has nine code points and twelve bytes. Blanks count as
// well: 1 + 4 + 1 + 4 = 10.
TEST_F(SetPanelTest, GiftCodesOfTenUnitsAreSentAsTyped) {
    ServeRoad();
    panel->ButtonOpen();
    panel->Activation();
    struct Case {
        const char* what;
        std::string code;
        bool sent;
    };
    const Case cases[] = {
        {"nine", "ABCDE1234", false},
        {"eleven", "ABCDE123456", false},
        {"nine code points, one above U+FFFF", "ABCDEFGH\xF0\x9F\x8E\x81", true},
        {"ten with blanks and case", " aBcD 1234", true},
    };
    size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Tips add up over the whole table, so each case compares with the count taken just before
        // its own press.
        const size_t tips = windowEvents.Count(UIManager::MessageInfo::HeadInfo);
        Type(c.code);
        panel->Active();
        if (!c.sent) {
            EXPECT_EQ(windowEvents.Count(UIManager::MessageInfo::HeadInfo), tips + 1) << "text -20108";
            EXPECT_EQ(Input(), c.code) << "the input keeps the text";
            continue;
        }
        ++sent;
        // An accepted code leaves the input at once, before the server has been given time to
        // receive it.
        EXPECT_EQ(Input(), "");
        ASSERT_TRUE(StepUntil([&] { return ServerFrames(SetPanel::CM_GIFT).size() == sent; }));
        std::vector<uint8_t> body;
        // The expected body is encoded from the typed text itself, so trimming the blanks or
        // changing the case would fail here.
        sandbox::FrameBytes::String(body, c.code);
        EXPECT_EQ(ServerFrames(SetPanel::CM_GIFT).back().Body(), body);
    }
    EXPECT_EQ(ServerFrames(SetPanel::CM_GIFT).size(), 2u);
}

TEST_F(SetPanelTest, TheGiftAnswerShowsItsAwardAndClosesTheEntry) {
    ServeRoad();
    panel->ButtonOpen();
    panel->Activation();
    EXPECT_TRUE(panel->open);
    Type("ABCDE12345");
    panel->Active();
    ASSERT_TRUE(StepUntil([&] { return !MessageJumpPanel::awardList.empty(); }));
    EXPECT_FALSE(panel->open);
    EXPECT_FALSE(panel->gameObject()->FindChild("ActivePanel")->activeSelf());
    // Find gives a pointer that is null when the award has no gold; the fallback turns that into a
    // failed comparison with 500 instead of a null dereference.
    EXPECT_EQ(MessageJumpPanel::awardList.front()->resultRes.Find(ResType::Gold) ? *MessageJumpPanel::awardList.front()->resultRes.Find(ResType::Gold) : 0, 500);
    EXPECT_TRUE(MessageJumpPanel::isAdd.front());
}

// The reply ends after three bytes and one int, before the panel has read all it expects. Nothing
// may be applied from the part that did arrive, and the entry stays open for another try.
TEST_F(SetPanelTest, ACutGiftAnswerShowsNothing) {
    eng::LogCapture log;
    ServeRoad({{"102", json::array({Frame(22420, json::array({F("byte", 0), F("byte", 2), F("byte", 1), F("int", 5)}))})}});
    panel->ButtonOpen();
    panel->Activation();
    Type("ABCDE12345");
    panel->Active();
    // No waiting reply means the cut frame has been taken in. The two further steps give a wrongly
    // queued award time to appear before the list is checked.
    ASSERT_TRUE(StepUntil([&] { return net->WaitingReplies(SetPanel::SM_GIFT) == 0; }));
    driver.Step(2);
    EXPECT_TRUE(MessageJumpPanel::awardList.empty());
    EXPECT_TRUE(panel->open) << "the entry stays open";
    EXPECT_GT(log.Count("runs past message") + log.Count("count "), 0u);
}

TEST_F(SetPanelTest, LogoutLeavesTheWorldSilentlyAndGoesToLogin) {
    ServeRoad();
    SetPanel::LogoutCallBack();
    ASSERT_TRUE(Server().WaitForReceived(1, LoopbackWait));
    EXPECT_EQ(ServerFrames(SetPanel::CM_LEVEL_WORLD).size(), 1u);
    EXPECT_TRUE(ServerFrames(SetPanel::CM_LEVEL_WORLD).front().Body().empty());
    // The last disconnect must be the silent kind.
    EXPECT_EQ(net->DisConnectLog().back(), NetWorkManager::DisConnectSilent);
    EXPECT_EQ(GameData::gameNextState, GameState::Login);
}

TEST_F(SetPanelTest, WithoutAHeroModelThePanelStillGrows) {
    eng::LogCapture log;
    panel->ButtonOpen();
    // Opening starts from scale zero, and 0.6 seconds are enough to reach full size. The missing
    // model is logged once and must not stop the growth or the filling in of the name.
    EXPECT_EQ(panel->gameObject()->transform().localScale(), (eng::Vec3{0, 0, 0}));
    driver.Advance(0.6f);
    EXPECT_EQ(panel->gameObject()->transform().localScale(), eng::Vec3::One());
    EXPECT_EQ(log.Count("hero model did not load"), 1u);
    EXPECT_EQ(panel->gameObject()->FindChild("Name")->GetComponent<eng::ui::Label>()->text(), "Nick");
    panel->ButtonClose();
    EXPECT_FALSE(panel->IsShow());
}

} // namespace
} // namespace Devozaz::test
