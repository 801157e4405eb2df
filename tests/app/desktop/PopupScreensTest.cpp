// The purchase offer, the level-up and unlock popups, the reward panel and its reveal, the
// first-recharge panel and the auto-fight window over the main city, painted at the render size as
// a player reads them: each label's text in its box and standing out from what lies under it, the
// labels that carry the window's figures among them, and no sprite showing its name. With
// DEVOZAZ_SCREENS set to a folder, each is also written there as a PNG to look at.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/World.h"
#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "src/app/DevozazTools.h"
#include "src/app/GameData.h"
#include "src/battle_view/autofight/AutoFightMan.h"
#include "src/data/HeroData.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/data/RewardData.h"
#include "src/main/FunctionPanel.h"
#include "src/main/GameUILevelUp.h"
#include "src/main/Popups.h"
#include "src/main/city/FirstPanel.h"
#include "src/main/hud/GameUIMain.h"
#include "src/main/rewards/GameUIReward.h"
#include "src/main/rewards/MessageJumpPanel.h"
#include "src/main/rewards/OtherReward.h"
#include "src/main/stamina/GameUIPhysical.h"
#include "src/main/PhyManager.h"
#include "src/net/NetData.h"
#include "tests/app/desktop/ScreenFixture.h"
#include "tests/engine/backend_sdl/PaintFixture.h"
#include "tests/support/LanguageTexts.h"
#include "tests/support/ResetClient.h"
#include "tests/support/SampleTables.h"

namespace Devozaz::test {
namespace {

namespace paint = eng::sdl::test;

std::shared_ptr<RewardData> Bundle() {
    auto rd = std::make_shared<RewardData>();
    rd->resultRes.Set(ResType::Gold, 1200);
    rd->resultItem.push_back(std::make_shared<ItemData>(0, 200001, 3));
    rd->resultHero.push_back(10001);
    return rd;
}

std::vector<ScreenCase> Cases() {
    return {
        {"StaminaOffer", "PhysicalPanel",
         [] {
             GameUIPhysical* w = GameUIPhysical::instance();
             w->phy->Show(ResType::Physical);
             w->ButtonOpen();
         },
         {"PhysicalPanel/Phy/Title", "PhysicalPanel/Phy/TiLi/Value", "PhysicalPanel/Phy/Price/Label", "PhysicalPanel/Phy/Desc",
          "PhysicalPanel/Phy/ButtonOK/Label", "PhysicalPanel/Phy/ButtonCancel/Label"}},
        {"LevelUp", "LevelUpPanel", [] { GameUILevelUp::ButtonOpen(); },
         {"LevelUpPanel/Att/Lv/Left", "LevelUpPanel/Att/Lv/Right", "LevelUpPanel/Att/Phy/Right", "LevelUpPanel/Att/Life/Right",
          "LevelUpPanel/Att/Attr/Right", "LevelUpPanel/Att/Def/Right", "LevelUpPanel/Att/MDef/Right"}},
        {"Unlock", "FunctionPanel",
         [] {
             FunctionPanel::JudgeFunctionOpen(FunctionPanel::JudgeType::Quest, 4); // the bag, in the sample systems
             FunctionPanel::ButtonOpen();
         },
         {"FunctionPanel/Title", "FunctionPanel/About"}},
        {"RewardPanel", "RewardPanel", [] { GameUIReward::ButtonOpen(Bundle(), nullptr, false, true); },
         {"RewardPanel/Title", "RewardPanel/ButtonSubmit/Label", "RewardPanel/Grid/0/Name", "RewardPanel/Grid/2/Name"}},
        {"FirstRecharge", "FirstPanel",
         [] {
             NetData::playerData->firstPayState = 1;
             FirstPanel* w = FirstPanel::instance();
             w->RootShow(true);
             w->Init();
         },
         {"FirstPanel/Title", "FirstPanel/ButtonGet/Label"}},
        {"AutoFight", "AutoFightPanel", [] { AutoFightMan::instance()->ButtonOpen(); },
         {"AutoFightPanel/Bar/Label", "AutoFightPanel/Bar/CloseBtn/Label"}},
    };
}

class PopupScreensTest : public ScreenTest {
protected:
    void SetUp() override {
        if (!SetUpWithTables()) return;
        Wanderer(5)->heroData = std::make_shared<HeroData>(10001, 5, 1, 0, 0);
        DevozazTools::SetRes(ResType::Money, 300, false);
        DevozazTools::SetRes(ResType::Physical, 80, false);
        PhyManager::PhyTime = 1;
        GameData::gameState = GameState::Main;
        GameUIMain::RegisterTemplate();
        MessageJumpPanel::RegisterTemplate();
        RegisterPopupTemplates();
        InstantiateUnderCamera({GameUIMain::TemplateName, MessageJumpPanel::TemplateName, GameUIPhysical::TemplateName,
                                GameUILevelUp::TemplateName, FunctionPanel::TemplateName, GameUIReward::TemplateName,
                                FirstPanel::TemplateName, AutoFightMan::TemplateName});
    }
    void TearDown() override {
        GameData::gameState = GameState::Logo;
        ScreenTest::TearDown();
    }
};

TEST_P(PopupScreensTest, EveryLabelIsDrawnInItsBoxAndStandsOut) {
    // past the pop-ins
    ExpectWindowReads(ShowOverMain(45, "popup-", kCamera), kCamera, GetParam().labels, {}, {.shown = true});
}

// The reveal is a scene component, not a window: its cards in their pattern, faces up, just
// before the show hides.
TEST(RevealScreenTest, ThreeCardsShowTheirFacesInThePattern) {
    testsupport::ResetClient();
    eng::Device::SetResolution(1280, 720, true);
    LoadSampleTables();
    eng::UiDriver driver;
    auto p = std::make_shared<PlayerData>();
    NetData::playerData = p;
    OtherReward::RegisterTemplate();
    eng::Ref<eng::GameObject> root = eng::GameObject::Create("UI Root");
    eng::Ref<eng::GameObject> camera = eng::GameObject::Create("Camera", root);
    eng::ui::Node(camera.Get()).Panel(10);
    auto* show = eng::Templates::Instantiate(OtherReward::TemplateName, camera)->GetComponent<OtherReward>();
    show->StartPlaying(Bundle(), {});
    driver.Advance(2 + 0.7f * 3 + 0.2f);
    SaveScreen(eng::sdl::CaptureFrame(), "popup-Reveal.png");
    const std::vector<paint::LabelInk> labels = paint::PaintedLabels(show->gameObject());
    EXPECT_NE(paint::FindLabel(labels, "UI Root/Camera/OtherReward/List/0/Face/Num"), nullptr);
    paint::ExpectTextInItsBox(labels);
    paint::ExpectInkContrasts(labels);
    eng::World::Reset();
    testsupport::ResetClient();
}

INSTANTIATE_TEST_SUITE_P(Screens, PopupScreensTest, ::testing::ValuesIn(Cases()), CaseName());

} // namespace
} // namespace Devozaz::test
