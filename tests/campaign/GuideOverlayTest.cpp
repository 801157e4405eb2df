// The guide overlay playing a guide against the game server: each shown step logged (10013),
// the talk lines, a real control lifted above the overlay and given back on its click (a copy
// for a toggle), the arrow by quadrant, the timers, the skip control, the end and what ends it
// early, and the held control coming home when a guide is replaced or the overlay closed.
#include "engine/core/GameObject.h"
#include "engine/input/Touches.h"
#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "src/app/GameData.h"
#include "src/app/SaveManager.h"
#include "src/app/UIManager.h"
#include "src/campaign/GameUIQuestion.h"
#include "src/campaign/GuideManager.h"
#include "src/campaign/GuidePanel.h"
#include "src/data/PlayerDataManager.h"
#include "src/main/FunctionPanel.h"
#include "src/main/hud/GameUIMain.h"
#include "src/net/ConnectPanel.h"
#include "src/update/DownloadManager.h"
#include "tests/campaign/QuestFixture.h"
#include "tests/support/InstantBundles.h"
#include "tests/support/LanguageTexts.h"
#include "tests/support/MainScreen.h"
#include "tests/support/LoopbackWait.h"

namespace Devozaz::test {
namespace {

int finishes = 0;
void OnFinish(const eng::Objs&) { ++finishes; }

class GuideOverlayTest : public QuestTest {
protected:
    void SetUp() override {
        QuestTest::SetUp();
        if (HasFatalFailure()) return;
        finishes = 0;
        player->id = 77;
        player->level = 3;
        SetLanguageTexts({{-52102, "Welcome, lord.|Open the scroll.|Well done."}});
        Serve(Game(json::array()));
        if (HasFatalFailure()) return;
        eng::Ref<eng::GameObject> uiRoot = eng::GameObject::Create("UI Root");
        camera = eng::GameObject::Create("Camera", uiRoot);
        GuidePanel::RegisterTemplate();
        eng::Templates::Instantiate(GuidePanel::TemplateName, camera)->SetName(std::string(GuidePanel::TemplateName));
        // A window of the interface with a plain button and a toggle.
        eng::ui::Node window(eng::GameObject::Create("Root", camera).Get());
        window.Panel(10).Widget(1280, 720);
        eng::ui::Node btn = window.Child("Btn").Pos(200, -150).Sprite("btn").Size(100, 60).Button([this] { ++clicks; });
        button = btn.ref();
        window.Child("After").Pos(0, 0).Sprite("btn").Size(10, 10);
        eng::ui::Node tog = window.Child("Tog").Pos(-200, 150).Sprite("tab").Size(100, 60).Toggle(7, false);
        toggle = tog.ref();
        driver.Step();
        guides = GuideManager::instance();
        guides->nowGuideID = 1002;
        guides->AddEvent(GuideManager::EVENT_FINISH, eng::Handler(&OnFinish));
        overlay = GuidePanel::instance();
        ASSERT_NE(overlay, nullptr);
        ASSERT_FALSE(overlay->IsShow()) << "hidden until a guide starts";
    }
    // The step logs the server got: guide, step and flag, each as 8 hex digits.
    std::vector<std::string> Logs() { return Bodies(PlayerDataManager::CM_GUIDE_POINT_LOG); }
    static std::string Log(int32_t guide, int32_t step, int32_t flag) {
        char text[32];
        std::snprintf(text, sizeof text, "%08x%08x%08x", guide, step, flag);
        return text;
    }
    // The step logs expect no reply, so the usual wait would run frames freely until the server has
    // them, and on a loaded machine the guide's own delays would pass meanwhile: frames stay on the
    // real clock here.
    bool UntilLogs(size_t n) {
        return ::testsupport::StepUntilLoopback(
            driver, [&] { return ServerFrames(PlayerDataManager::CM_GUIDE_POINT_LOG).size() >= n; }, LoopbackWait);
    }
    eng::GameObject* Part(const char* path) { return overlay->gameObject()->FindChild(path); }
    bool Shown(const char* path) {
        eng::GameObject* o = Part(path);
        return o && o->activeInHierarchy();
    }
    std::string TalkText(const char* box) {
        eng::GameObject* l = Part((std::string("Show/") + box + "/Back/Label").c_str());
        return l ? l->GetComponent<eng::ui::Label>()->text() : "";
    }

    eng::Ref<eng::GameObject> camera, button, toggle;
    GuideManager* guides = nullptr;
    GuidePanel* overlay = nullptr;
    int clicks = 0;
};

TEST_F(GuideOverlayTest, AGuidePlaysItsStepsLogsThemAndEndsAfterTheDelay) {
    overlay->AnalysisGuide("1,3|2,5,Root/Btn|8,1.5", std::string("-52102"));
    EXPECT_TRUE(GuideManager::isGuide);
    EXPECT_TRUE(overlay->IsShow());
    EXPECT_TRUE(Shown("Show/TalkL"));
    EXPECT_TRUE(Shown("Show/Black"));
    EXPECT_FALSE(Shown("Show/TalkR"));
    EXPECT_EQ(TalkText("TalkL"), "Welcome, lord.");
    ASSERT_TRUE(UntilLogs(1));
    EXPECT_EQ(Logs(), (std::vector<std::string>{Log(1002, 1, 0)}));

    // The talk bubble reads on; the next step comes after a short mask.
    eng::ui::EventSystem::ClickObject(Part("Show/TalkL/Back"));
    EXPECT_TRUE(Shown("Show/Mask"));
    driver.Advance(0.2f);
    EXPECT_TRUE(Shown("Show/TalkR"));
    EXPECT_EQ(TalkText("TalkR"), "Open the scroll.");
    ASSERT_EQ(button->parent(), Part("Show/Button")) << "the control stands above the overlay";
    EXPECT_EQ(button->transform().position(), eng::Vec3(200, -150, 0)) << "where it was";
    EXPECT_TRUE(Shown("Show/Button/Back/Yuan"));
    EXPECT_FALSE(Shown("Show/Button/Back/Kuan"));
    EXPECT_FLOAT_EQ(Part("Show/Button/Back/Rotate")->transform().localEulerAngles().z, -30.0f) << "lower right";

    // Its own click runs, and it goes back to its window, as the last child there.
    eng::ui::EventSystem::ClickObject(button.Get());
    EXPECT_EQ(clicks, 1);
    ASSERT_NE(camera->FindChild("Root"), nullptr);
    EXPECT_EQ(button->parent(), camera->FindChild("Root"));
    EXPECT_EQ(button->parent()->GetChild(button->parent()->ChildCount() - 1), button.Get());
    EXPECT_EQ(button->GetComponent<eng::ui::Button>()->onClick.Size(), 1u) << "the overlay's handler left with it";
    driver.Advance(0.2f);
    ASSERT_TRUE(UntilLogs(3));
    EXPECT_EQ(finishes, 0);
    driver.Advance(1.5f);
    ASSERT_TRUE(UntilLogs(4));
    EXPECT_EQ(Logs(), (std::vector<std::string>{Log(1002, 1, 0), Log(1002, 2, 0), Log(1002, 3, 0), Log(1002, 4, 1)}));
    EXPECT_EQ(finishes, 1);
    EXPECT_FALSE(GuideManager::isGuide);
    EXPECT_FALSE(overlay->IsShow());
    EXPECT_NE(SaveManager::LoadInt("77Guide1002"), 1) << "no save step: the guide stays unfinished";
    std::vector<std::string> steps;
    for (const auto& r : eng::Analytics::Records())
        if (r.name == "Guide") steps.push_back(r.params[0].second);
    EXPECT_EQ(steps, (std::vector<std::string>{"1002-1", "1002-2", "1002-3"}));
    EXPECT_EQ(eng::Analytics::Records().back().name, "guideEnd");
}

TEST_F(GuideOverlayTest, ATogglesCopyIsLiftedAndSwitchesTheRealOne) {
    player->level = 11; // past the guide's own step reports
    overlay->AnalysisGuide("9,Root/Tog,10", std::nullopt);
    eng::GameObject* copy = Part("Show/Button/Tog");
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, toggle.Get());
    EXPECT_EQ(toggle->parent(), camera->FindChild("Root")) << "the real toggle stays in its window";
    EXPECT_TRUE(Shown("Show/Button/Back/Kuan"));
    EXPECT_FLOAT_EQ(Part("Show/Button/Back/Rotate")->transform().localEulerAngles().z, 150.0f) << "upper left";
    EXPECT_EQ(SaveManager::LoadInt("77Guide1002"), 1) << "the save step stores the guide";
    eng::ui::EventSystem::ClickObject(copy);
    EXPECT_TRUE(toggle->GetComponent<eng::ui::Toggle>()->value());
    EXPECT_EQ(Part("Show/Button/Tog"), nullptr) << "the copy is gone";
    ASSERT_TRUE(UntilLogs(2));
    EXPECT_EQ(Logs(), (std::vector<std::string>{Log(1002, 1, 0), Log(1002, 2, 1)}));
    EXPECT_EQ(eng::Analytics::Count(eng::AnalyticsRecord::Kind::CustomEvent, "Guide"), 0u) << "above level 10";
    EXPECT_EQ(eng::Analytics::Records().back().name, "guideEnd");
}

TEST_F(GuideOverlayTest, TheArrowPointsFromTheQuadrant) {
    const std::pair<eng::Vec3, float> cases[] = {
        {{-100, 100, 0}, 150.0f}, {{100, 100, 0}, 30.0f}, {{-100, -100, 0}, -150.0f},
        {{100, -100, 0}, -30.0f}, {{0, 100, 0}, -30.0f},  {{-100, 0, 0}, -30.0f}};
    for (const auto& [at, angle] : cases) {
        button->transform().SetLocalPosition(at);
        overlay->AnalysisGuide("5,Root/Btn", std::nullopt);
        EXPECT_FLOAT_EQ(Part("Show/Button/Back/Rotate")->transform().localEulerAngles().z, angle) << at.x << "," << at.y;
        EXPECT_FLOAT_EQ(Part("Show/Button/Back/Rotate/Point")->transform().localPosition().x, -130.0f);
    }
}

TEST_F(GuideOverlayTest, AMissingControlEndsTheGuideAtItsStep) {
    overlay->AnalysisGuide("1|5,Root/Nope", std::string("-52102"));
    eng::ui::EventSystem::ClickObject(Part("Show/TalkL/Back"));
    driver.Advance(0.2f);
    ASSERT_TRUE(UntilLogs(3));
    EXPECT_EQ(Logs(), (std::vector<std::string>{Log(1002, 1, 0), Log(1002, 2, 0), Log(1002, 2, 1)}));
    EXPECT_EQ(finishes, 1);
    EXPECT_FALSE(overlay->IsShow());

    // A control its system keeps hidden (the main screen hides a closed system's button) is not
    // lifted either: the guide ends at once, and the button stays where it was, hidden.
    button->SetActive(false);
    overlay->AnalysisGuide("5,Root/Btn", std::string("-52102"));
    ASSERT_TRUE(UntilLogs(5));
    EXPECT_EQ(Logs()[3], Log(1002, 1, 0));
    EXPECT_EQ(Logs()[4], Log(1002, 1, 1));
    EXPECT_EQ(finishes, 2);
    EXPECT_FALSE(overlay->IsShow());
    EXPECT_EQ(button->parent(), camera->FindChild("Root"));
    EXPECT_FALSE(button->activeSelf());
}

// The masks take no touches, so a player may open another window beside the guide: the guide
// stays on its step above it, in the city as in a battle, whichever window opened (the guided
// control's, a popup, any other); the overlay itself never counts as a window in the way. Only its
// own advance, skip or end ends it.
TEST_F(GuideOverlayTest, AWindowOpenedBesideTheGuideLeavesItOnItsStep) {
    GameUIQuestion::RegisterTemplate();
    eng::Templates::Instantiate(GameUIQuestion::TemplateName);
    eng::ui::Node opener(eng::GameObject::Create("Opener", camera->FindChild("Root")->Self()).Get());
    opener.Pos(0, -300).Sprite("btn").Size(100, 60).Button([] { GameUIQuestion::instance()->ButtonOpen(); });
    driver.Step();
    GameUIQuestion* quests = GameUIQuestion::instance();
    ASSERT_NE(quests, nullptr);
    const GameState before = GameData::gameState;

    for (GameState state : {GameState::Main, GameState::Battle}) {
        GameData::gameState = state;
        const size_t logged = Logs().size();
        overlay->AnalysisGuide("5,Root/Opener|1|1", std::string("-52102"));
        EXPECT_FALSE(UIManager::instance()->IsUIOpen({}));
        eng::ui::EventSystem::ClickObject(opener.go());
        driver.Advance(0.2f);
        EXPECT_TRUE(quests->IsShow());
        EXPECT_TRUE(GuideManager::isGuide) << "the guided control's window";
        EXPECT_TRUE(Shown("Show/TalkL"));
        quests->ButtonClose();
        MessageJumpPanel::instance()->gameObject()->SetActive(true);
        driver.Step();
        EXPECT_TRUE(GuideManager::isGuide) << "a popup";
        MessageJumpPanel::instance()->gameObject()->SetActive(false);

        quests->ButtonOpen();
        driver.Step(5);
        EXPECT_TRUE(GuideManager::isGuide) << "another window, state " << static_cast<int>(state);
        EXPECT_TRUE(overlay->IsShow());
        EXPECT_TRUE(Shown("Show/TalkL"));
        quests->ButtonClose();
        overlay->GuideEnd();
        // Its steps shown, then the one end that came from the guide itself.
        ASSERT_TRUE(UntilLogs(logged + 3));
        const std::vector<std::string> all = Logs();
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(logged), all.end()),
                  (std::vector<std::string>{Log(1002, 1, 0), Log(1002, 2, 0), Log(1002, 2, 1)}));
    }
    GameData::gameState = before;
}

// The guide waits: at its start while the unlock popup shows, and between steps while the
// waiting indicator does, with the mask up and nothing logged meanwhile.
TEST_F(GuideOverlayTest, TheGuideWaitsForTheUnlockPopupAndTheWaitingIndicator) {
    FunctionPanel::RegisterTemplate();
    eng::Templates::Instantiate(FunctionPanel::TemplateName, camera);
    ConnectPanel* waiting = MakePanel();
    ASSERT_NE(waiting, nullptr);
    driver.Step(3); // the popup hides itself when it starts
    FunctionPanel* unlock = FunctionPanel::instance();
    ASSERT_NE(unlock, nullptr);
    unlock->RootShow(true);
    overlay->AnalysisGuide("1|1", std::string("-52102"));
    driver.Step(5);
    EXPECT_FALSE(GuideManager::isGuide);
    EXPECT_FALSE(Shown("Show/TalkL"));
    unlock->RootShow(false);
    driver.Step();
    EXPECT_TRUE(GuideManager::isGuide);
    EXPECT_EQ(TalkText("TalkL"), "Welcome, lord.");
    ASSERT_TRUE(UntilLogs(1));

    waiting->RootShow(true);
    eng::ui::EventSystem::ClickObject(Part("Show/TalkL/Back"));
    driver.Advance(0.5f);
    driver.Step(5);
    EXPECT_TRUE(Shown("Show/Mask"));
    EXPECT_EQ(TalkText("TalkL"), "Welcome, lord.") << "the next step waits";
    ASSERT_TRUE(SentAll());
    EXPECT_EQ(Logs().size(), 1u);
    waiting->RootShow(false);
    driver.Step(2);
    EXPECT_FALSE(Shown("Show/Mask"));
    EXPECT_EQ(TalkText("TalkL"), "Open the scroll.");
    ASSERT_TRUE(UntilLogs(2));
    EXPECT_EQ(Logs()[1], Log(1002, 2, 0));
}

// Between steps the guide also waits while a bundle downloads, whatever the delay; the skip
// control is the way out of a download that never ends.
TEST_F(GuideOverlayTest, TheNextStepWaitsWhileABundleDownloads) {
    testsupport::InstantBundles bundles;
    DownloadManager* loader = DownloadManager::instance();
    ASSERT_NE(loader, nullptr);
    loader->Init();
    bundles.Hold("far_bg0");
    overlay->AnalysisGuide("1|1|1", std::string("-52102"));
    ASSERT_TRUE(UntilLogs(1));
    loader->AddDown("far_bg0");
    driver.Step();
    ASSERT_TRUE(loader->isDownloading());
    eng::ui::EventSystem::ClickObject(Part("Show/TalkL/Back"));
    driver.Advance(3.0f);
    EXPECT_TRUE(Shown("Show/Mask"));
    EXPECT_EQ(TalkText("TalkL"), "Welcome, lord.") << "the next step waits for the download";
    ASSERT_TRUE(SentAll());
    EXPECT_EQ(Logs().size(), 1u);
    bundles.End("far_bg0");
    driver.Step(3);
    EXPECT_FALSE(loader->isDownloading());
    EXPECT_FALSE(Shown("Show/Mask"));
    EXPECT_EQ(TalkText("TalkL"), "Open the scroll.");
    ASSERT_TRUE(UntilLogs(2));
    EXPECT_EQ(Logs()[1], Log(1002, 2, 0));

    // A download that does not end: the skip control shows after ten seconds and ends the guide.
    bundles.Hold("far_bg1");
    loader->AddDown("far_bg1");
    driver.Step();
    eng::ui::EventSystem::ClickObject(Part("Show/TalkL/Back"));
    driver.Advance(9.0f);
    EXPECT_FALSE(Shown("Jump"));
    driver.Advance(1.5f);
    EXPECT_TRUE(Shown("Show/Mask"));
    ASSERT_TRUE(Shown("Jump"));
    eng::ui::EventSystem::ClickObject(Part("Jump"));
    ASSERT_TRUE(UntilLogs(3));
    EXPECT_EQ(Logs()[2], Log(1002, 4, 1));
    EXPECT_EQ(finishes, 1);
    bundles.End("far_bg1");
    driver.Step(2);
}

// A menu step opens the main screen's menu behind the mask and reads on after a second, the
// menu's buttons having reached their places.
TEST_F(GuideOverlayTest, AMenuStepOpensTheMainMenuAndReadsOnAfterASecond) {
    GameUIMain* main = ::testsupport::MakeMainScreen(driver);
    ASSERT_NE(main, nullptr);
    main->ButtonOpen();
    driver.Advance(1.0f);
    eng::GameObject* item = nullptr;
    for (const auto& b : main->hMenu)
        if (b && b->activeSelf() && !item) item = b.Get();
    ASSERT_NE(item, nullptr);
    const eng::Vec3 open = item->transform().localPosition();
    main->CloseMenu();
    driver.Advance(1.0f);
    ASSERT_NE(item->transform().localPosition(), open) << "the closed menu gathers its buttons";

    overlay->AnalysisGuide("6|1", std::string("-52102"));
    EXPECT_TRUE(main->isMenuOpen);
    EXPECT_TRUE(Shown("Show/Mask"));
    ASSERT_TRUE(UntilLogs(1));
    driver.Advance(0.6f);
    EXPECT_EQ(item->transform().localPosition(), open) << "the menu is open";
    EXPECT_FALSE(Shown("Show/TalkL"));
    driver.Advance(0.5f);
    driver.Step(3);
    EXPECT_TRUE(Shown("Show/TalkL"));
    EXPECT_EQ(TalkText("TalkL"), "Welcome, lord.");
    ASSERT_TRUE(UntilLogs(2));
    EXPECT_EQ(Logs(), (std::vector<std::string>{Log(1002, 1, 0), Log(1002, 2, 0)}));
}

TEST_F(GuideOverlayTest, TheSkipControlShowsAfterTenSecondsAndEndsTheGuide) {
    overlay->AnalysisGuide("1|1|1", std::string("-52102"));
    driver.Advance(9.5f);
    EXPECT_FALSE(Shown("Jump"));
    driver.Advance(1.0f);
    ASSERT_TRUE(Shown("Jump"));
    eng::ui::EventSystem::ClickObject(Part("Jump"));
    ASSERT_TRUE(UntilLogs(2));
    EXPECT_EQ(Logs(), (std::vector<std::string>{Log(1002, 1, 0), Log(1002, 4, 1)}));
    EXPECT_EQ(finishes, 1);
}

TEST_F(GuideOverlayTest, AReleaseAnywhereReadsOnAnAnyKeyStep) {
    overlay->AnalysisGuide("11|7,0.5", std::nullopt);
    driver.Step(3);
    EXPECT_EQ(overlay->nowIndex, 0) << "no release yet";
    eng::Touches::Down(3, {50, 50});
    driver.Step();
    eng::Touches::Up(3);
    driver.Step(2);
    EXPECT_EQ(overlay->nowIndex, 1);
    driver.Advance(0.2f);
    EXPECT_TRUE(Shown("Show/Mask")) << "the wait step's mask";
    driver.Advance(0.6f);
    EXPECT_EQ(finishes, 1);
}

// A guide replaced during a button step, or the overlay closed during one, gives the control back.
TEST_F(GuideOverlayTest, TheHeldControlGoesHome) {
    overlay->AnalysisGuide("5,Root/Btn", std::nullopt);
    ASSERT_EQ(button->parent(), Part("Show/Button"));
    overlay->AnalysisGuide("1", std::string("-52102"));
    EXPECT_EQ(button->parent(), camera->FindChild("Root"));
    EXPECT_EQ(button->GetComponent<eng::ui::Button>()->onClick.Size(), 1u);
    overlay->AnalysisGuide("9,Root/Btn", std::nullopt);
    ASSERT_EQ(button->parent(), Part("Show/Button"));
    overlay->ButtonClose();
    EXPECT_EQ(button->parent(), camera->FindChild("Root"));
    EXPECT_TRUE(button->activeSelf());
    eng::ui::EventSystem::ClickObject(button.Get());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(finishes, 0) << "its click no longer reaches the closed overlay";
}

TEST_F(GuideOverlayTest, StepTextsThatCannotStart) {
    EXPECT_FALSE(GuidePanel::ParseSteps("1,x|2").has_value());
    auto steps = GuidePanel::ParseSteps("1,3,5,Root/Panel/Btn|8,1.5|99");
    ASSERT_TRUE(steps);
    ASSERT_EQ(steps->size(), 3u);
    EXPECT_EQ((*steps)[0].type, (std::vector<int32_t>{1, 3, 5}));
    EXPECT_EQ((*steps)[0].value[2], std::optional<std::string>("Root/Panel/Btn"));
    EXPECT_EQ((*steps)[1].value[0], std::optional<std::string>("1.5"));
    overlay->AnalysisGuide("1,x", std::nullopt);
    EXPECT_FALSE(overlay->IsShow());
    // A talk widget beyond the last line stops its step there.
    overlay->AnalysisGuide("1,1,1,1,3", std::string("-52102"));
    EXPECT_TRUE(Shown("Show/TalkL"));
    EXPECT_FALSE(Shown("Show/Black"));
}

} // namespace
} // namespace Devozaz::test
