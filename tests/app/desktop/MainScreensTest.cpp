// The main screen with its menus open and shut, the settings panel and a five-item award, painted
// at the render size as a player reads them: each label's text in its box and standing out from
// what lies under it, the labels that carry the screen's figures among them, and no sprite showing
// its name. With DEVOZAZ_SCREENS set to a folder, each is also written there as a PNG to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/World.h"
#include "engine/res/Templates.h"
#include "src/app/DevozazTools.h"
#include "src/app/GameControl.h"
#include "src/data/PlayerData.h"
#include "src/data/QuestionData.h"
#include "src/data/RewardData.h"
#include "src/data/ShowData.h"
#include "src/main/city/SetPanel.h"
#include "src/main/hud/GameUIMain.h"
#include "src/main/rewards/MessageJumpPanel.h"
#include "src/net/NetData.h"
#include "tests/engine/backend_sdl/PaintFixture.h"
#include "tests/support/LanguageTexts.h"
#include "tests/support/ResetClient.h"

namespace Devozaz::test {
namespace {

namespace paint = eng::sdl::test;

struct ScreenCase {
    const char* name;
    const char* window;
    std::function<void()> show;
    std::vector<std::string> labels; // paths that must show text
};

void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

std::vector<ScreenCase> Cases() {
    return {
        {"MenusOpen", "MainPanel", [] {}, {"MainPanel/RootTopLeft/Lv", "MainPanel/RootTopRight/Gold/Label", "MainPanel/RootLeft/Quest/Label"}},
        {"MenusShut", "MainPanel", [] { GameUIMain::instance()->CloseMenu(); }, {"MainPanel/RootTopRight/Phy/Label"}},
        // A walker tapped in the city: the panel with that player's head and name, as the crowd's
        // player-info event hands it to the open screen.
        {"TappedPlayer", "MainPanel",
         [] {
             auto other = std::make_shared<ShowData>(101, 10001, 12, 0, "Ann", 1, 0, nullptr);
             GameUIMain::instance()->CallBack_PlayerInfo({std::any(other)});
         },
         {"MainPanel/RootTarget/Name"}},
        {"Settings", "SetPanel", [] { SetPanel::instance()->ButtonOpen(); }, {"SetPanel/Name", "SetPanel/Lv", "SetPanel/Exp", "SetPanel/ID"}},
        {"FiveItemAward", "MessageJump",
         [] {
             auto rd = std::make_shared<RewardData>();
             rd->resultRes.Set(ResType::Gold, 1200);
             for (int i = 0; i < 5; ++i) rd->resultHero.push_back(10001);
             MessageJumpPanel::ShowAward(rd, false);
         },
         {"MessageJump/AwardBox/Award/Gold/Label"}},
    };
}

class MainScreensTest : public ::testing::TestWithParam<ScreenCase> {
protected:
    void SetUp() override {
        testsupport::ResetClient();
        eng::Device::SetResolution(1280, 720, true);
        SetLanguageTexts({{-40671, "W"}});
        eng::GameObject::Create("GameControl")->AddComponent<GameControl>()->StopRoutine("StartUp");
        auto p = std::make_shared<PlayerData>();
        p->id = 1005;
        p->name = "Wanderer";
        p->level = 12;
        p->expMax = 300;
        p->physicalFull = 120;
        p->energyFull = 60;
        auto quest = std::make_shared<QuestionData>(1);
        quest->type = QuestionType::Main;
        quest->state = 0;
        quest->name = "Find the gate";
        p->questionList.Set(1, quest);
        NetData::playerData = p;
        DevozazTools::SetRes(ResType::Gold, 123456, false);
        DevozazTools::SetRes(ResType::Physical, 80, false);
        GameUIMain::RegisterTemplate();
        SetPanel::RegisterTemplate();
        MessageJumpPanel::RegisterTemplate();
        for (const char* name : {GameUIMain::TemplateName, SetPanel::TemplateName, MessageJumpPanel::TemplateName})
            eng::Templates::Instantiate(name);
        MessageJumpPanel::awardList.clear();
        MessageJumpPanel::isAdd.clear();
    }
    void TearDown() override {
        MessageJumpPanel::awardList.clear();
        MessageJumpPanel::isAdd.clear();
        eng::World::Reset();
        testsupport::ResetClient();
    }
    eng::UiDriver driver;
};

TEST_P(MainScreensTest, EveryLabelIsDrawnInItsBoxAndStandsOut) {
    const ScreenCase& c = GetParam();
    driver.Step(); // the windows' first frame, as at start-up
    GameUIMain* main = GameUIMain::instance();
    ASSERT_NE(main, nullptr);
    main->RootShow(true);
    main->Init();
    c.show();
    driver.Step(45); // past the menus' and the popups' animations
    const eng::Canvas frame = eng::sdl::CaptureFrame();
    if (const char* folder = std::getenv("DEVOZAZ_SCREENS"); folder && *folder)
        eng::sdl::SavePng(frame, std::filesystem::path(folder) / (std::string("main-") + c.name + ".png"));
    eng::GameObject* window = eng::GameObject::Find(c.window).Get();
    ASSERT_NE(window, nullptr);
    const std::vector<paint::LabelInk> labels = paint::PaintedLabels(window);
    for (const std::string& path : c.labels) EXPECT_NE(paint::FindLabel(labels, path), nullptr) << path << " shows no text";
    paint::ExpectTextInItsBox(labels);
    paint::ExpectInkContrasts(labels);
    paint::ExpectNoSpriteNames(window);
}

INSTANTIATE_TEST_SUITE_P(Screens, MainScreensTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<ScreenCase>& i) { return std::string(i.param.name); });

} // namespace
} // namespace Devozaz::test
