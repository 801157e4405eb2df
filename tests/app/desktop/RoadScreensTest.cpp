// Every screen of the login road, painted at the render sizes of a small and a large desktop, as a
// person reads it: each label's text in its box and standing out from what lies under it, every
// label and button inside the picture, and no sprite showing its name. With DEVOZAZ_SCREENS set to
// a folder, each screen is also written there as a PNG to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/render/Screen.h"
#include "engine/res/Templates.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "src/app/LoadPanel.h"
#include "src/app/top/BattleScenes.h"
#include "src/battle/BattleManager.h"
#include "src/battle/BattleData.h"
#include "src/battle_view/GameUIBattle.h"
#include "src/battle_view/GameUIBattleTalk.h"
#include "src/battle_view/GameUIPause.h"
#include "src/battle_view/GameUIPopInfo.h"
#include "src/battle_view/overlay/One_PopInfo_Life.h"
#include "src/battle_view/overlay/One_PopInfo_LifeNum.h"
#include "src/battle/BuffData.h"
#include "src/battle/FighterData.h"
#include "engine/time/Time.h"
#include "engine/ui/Label.h"
#include "src/data/PlayerData.h"
#include "src/login/GameUILogin.h"
#include "src/login/NoticePanel.h"
#include "src/main/city/GameUIName.h"
#include "src/main/layouttool/MainView.h"
#include "src/net/NetData.h"
#include "src/sdk/QvAccountManager.h"
#include "tests/engine/backend_sdl/PaintFixture.h"
#include "tests/login/LoginFixture.h"

namespace Devozaz::test {
namespace {

namespace paint = eng::sdl::test;

struct Resolution {
    int width, height;
};

void PrintTo(const Resolution& r, std::ostream* os) { *os << r.width << "x" << r.height; }

class RoadScreensTest : public LoginRoad, public ::testing::WithParamInterface<Resolution> {
protected:
    void SetUp() override {
        LoginRoad::SetUp();
        if (HasFatalFailure()) return;
        eng::Device::SetResolution(GetParam().width, GetParam().height, true);
    }
    void TearDown() override {
        if (QvAccountManager* screen = QvAccountManager::Existing()) eng::Object::DestroyImmediate(screen->gameObject());
        LoginRoad::TearDown();
    }

    // The screen as it stands (under one object, or the whole world), at the render size.
    void Check(const std::string& screen, eng::GameObject* under = nullptr, bool text = true) {
        const eng::Canvas frame = eng::sdl::CaptureFrame();
        ASSERT_EQ(frame.width(), GetParam().width);
        ASSERT_EQ(frame.height(), GetParam().height);
        paint::ExpectScreenReads(screen, under, text);
    }
    eng::GameObject* Window(const std::string& name) { return driver.Find("UI Root/Camera/" + name).Get(); }

    // A campaign stage from the city, up to its talk over the battle scene: the new role's avatar
    // fights alone, in the middle of the front rank.
    void IntoTheStagesTalk() {
        RegisterBattleRoad();
        NewRoleIntoTheCity();
        if (HasFatalFailure()) return;
        NetData::playerData->unitNormal[1] = NetData::playerData->rid();
        // This road starts at the login scene: the battle manager's start-up step (its buff engine)
        // is done here, as the version check does in the client, so the flows can end.
        if (!BattleManager::buffControl) BattleManager::instance()->Init();
        BattleManager::GoFight(1003, BattleType::Normal, 0, nullptr);
        ASSERT_TRUE(StepUntil([] { return GameData::gameState == GameState::Battle; }));
        ASSERT_TRUE(WaitShown(GameUIBattleTalk::TemplateName));
    }
};

TEST_P(RoadScreensTest, TheNewRolesRoadReadsOnEveryScreen) {
    Serve(RoadScenario());
    OpenLoginScene();
    ASSERT_TRUE(WaitShown("LoginPanel/LoginSDK/Login/ButtonVisitor"));
    driver.Step(30);
    Check("login", Window("LoginPanel"));

    QvAccountManager::Instance()->Login();
    ASSERT_TRUE(StepUntil([] { return QvAccountManager::Existing()->state() == QvAccountManager::UIState::Login; }));
    driver.Step(30);
    Check("account", QvAccountManager::Existing()->gameObject());
    // Login pressed with nothing typed: the tip says why.
    ASSERT_TRUE(driver.Click("QvAccountManager/Root/Login/FirstLoginGroup/LoginBtn"));
    driver.Step(10);
    Check("failed-login-tip", QvAccountManager::Existing()->gameObject());
    eng::Object::DestroyImmediate(QvAccountManager::Existing()->gameObject());

    // The first visitor login of the day asks whether to make an account instead.
    ASSERT_TRUE(Click("LoginPanel/LoginSDK/Login/ButtonVisitor"));
    ASSERT_TRUE(WaitShown("MessageBox/0/ButtonNo"));
    driver.Step(30);
    Check("visitor-question", Window("MessageBox"));
    ASSERT_TRUE(Click("MessageBox/0/ButtonNo"));
    ASSERT_TRUE(WaitShown("LoginPanel/Enter"));
    driver.Step(30);
    Check("server-choice", Window("LoginPanel"));
    GameUILogin::instance()->ButtonChooseServer();
    driver.Step(30);
    Check("server-list", Window("ServerListPanel"));
    ASSERT_TRUE(Click("ServerListPanel/Servers/0"));

    NoticePanel::instance()->ShowNotice("The servers rest on Tuesday morning.", true);
    driver.Step(30);
    Check("notice", Window("NoticePanel"));
    ASSERT_TRUE(Click("NoticePanel/Get"));

    EnterServer();
    ASSERT_TRUE(WaitShown("RoleListPanel/Creat/RootButtonCreat"));
    driver.Step(30);
    Check("role-creation");
    CreateRole();
    // The loading screen once its first texts are up.
    ASSERT_TRUE(StepUntil([&] {
        return LoadPanel::instance() && LoadPanel::instance()->IsShow() && driver.LabelText("UI Root/Camera/LoadPanel/PLabel") != "0%";
    }));
    Check("loading", Window("LoadPanel"));
    ThroughTheOpeningBattle();
    ASSERT_TRUE(InMainCity());
    driver.Step(30);
    Check("main-city", nullptr, false);
    // The city's start point is marked where a new role stands.
    const eng::Canvas city = eng::sdl::CaptureFrame();
    EXPECT_GT(paint::CountWhere(city, {0, 0, city.width(), city.height()},
                                [](eng::Rgba p) { return p.b > 200 && p.r < 140 && p.g > 150; }),
              40)
        << "no site marker in the city";

}

TEST_P(RoadScreensTest, TheRoleSelectionReads) {
    json scenario = RoadScenario();
    scenario["roles"]["accounts"] = json{{"device-under-test", json::array({json{{"name", "Wanderer"}, {"id", 700}, {"rid", 10001}, {"level", 3}}})}};
    Serve(scenario);
    OpenLoginScene();
    VisitorLogin();
    EnterServer();
    ASSERT_TRUE(WaitShown("RoleListPanel/Select"));
    driver.Step(30);
    Check("role-selection");
}

// A campaign stage from the city: its talk over the battle scene, then the two rigs' fighters on
// the level's ground once the talk is skipped.
TEST_P(RoadScreensTest, TheBattleReads) {
    ASSERT_NO_FATAL_FAILURE(IntoTheStagesTalk());
    driver.Step(30);
    Check("battle-talk", Window(GameUIBattleTalk::TemplateName));
    ASSERT_TRUE(Click(std::string(GameUIBattleTalk::TemplateName) + "/ButtonJump"));
    driver.Step(30);
    Check("battle"); // the battle screen's counters and buttons over the field
    // Once the first turn begins the battle screen counts it against the limit and shows the speed.
    eng::GameObject* hud = Window(GameUIBattle::TemplateName);
    ASSERT_NE(hud, nullptr);
    auto text = [&](const char* path) {
        eng::GameObject* o = hud->FindChild(path);
        auto* l = o ? o->GetComponent<eng::ui::Label>() : nullptr;
        return l ? l->text() : std::string("(none)");
    };
    ASSERT_TRUE(StepUntil([&] { return text("Turn/Label").rfind("1/", 0) == 0; })) << text("Turn/Label");
    EXPECT_EQ(text("Turn/Label"), "1/" + std::to_string(BattleData::BattleMaxTurn));
    EXPECT_EQ(text("Speed/Label"), "x1");
    EXPECT_TRUE(hud->activeInHierarchy());
    Check("battle-hud", hud);
}

// The overlay over a running fight: every fighter's life bar, a buff row, the numbers of a hit and
// the flow's total; then the pause menu over it all.
TEST_P(RoadScreensTest, TheBattleOverlayReads) {
    ASSERT_NO_FATAL_FAILURE(IntoTheStagesTalk());
    ASSERT_TRUE(Click(std::string(GameUIBattleTalk::TemplateName) + "/ButtonJump"));
    GameUIPopInfo* overlay = GameUIPopInfo::instance();
    ASSERT_NE(overlay, nullptr);
    std::shared_ptr<BattleData> bd = BattleManager::battleData;
    ASSERT_TRUE(StepUntil([&] { return !bd->enemy.empty() && overlay->LifeOf(bd->enemy.front().get()); }));
    driver.Step(60);
    // The battle's own turns stand still for the picture: only the overlay's events below run.
    eng::Time::SetTimeScale(0.0001f);
    driver.Step(10);
    // The hero stands in the enemy's column: the enemy's buff row rises above its bar, clear of
    // the number over the hero.
    std::shared_ptr<FighterData> hero = bd->hero.front(), target = hero;
    std::shared_ptr<FighterData> enemy = bd->enemy.front();
    auto buff = std::make_shared<BuffData>(1);
    buff->icon = "buff_poison";
    buff->cdNow = 3;
    enemy->buffList.push_back(buff);
    BattleManager* bm = BattleManager::instance();
    bm->DoEvent(BattleManager::EVENT_BUFF, {enemy.get()});
    GameUIPopInfo::allHurt = -1200;
    bm->DoEvent(BattleManager::EVENT_HURT, {target.get(), true, true, true, false, -345.0f});
    driver.Step(3);
    EXPECT_TRUE(overlay->gameObject()->activeInHierarchy());
    EXPECT_TRUE(overlay->LifeOf(enemy.get())->buffList.at(0)->gameObject()->activeInHierarchy());
    EXPECT_EQ(overlay->hurtLabel->text(), "1,545");
    Check("battle-overlay", overlay->gameObject());
    // A chain of hits counted.
    bm->DoEvent(BattleManager::EVENT_COMBONUM, {7});
    driver.Step(3);
    EXPECT_EQ(overlay->comboLabel->text(), "7");
    EXPECT_TRUE(overlay->comboLabel->gameObject()->activeInHierarchy());
    Check("battle-combo", overlay->gameObject());
    // A hero's big skill announced by its banner once the hero's portrait is in; the banner lies
    // over the field, so its own texts are read.
    bm->DoEvent(BattleManager::EVENT_BIGSKILL, {true, std::string("Thunder Strike"), hero->prefab, hero->oc, hero->volume});
    ASSERT_TRUE(StepUntil([] { return GameUIPopInfo::BigEffect && GameUIPopInfo::BigEffect->activeInHierarchy(); }))
        << hero->prefab;
    driver.Step(3);
    EXPECT_EQ(GameUIPopInfo::BigEffect->FindChild("Effect_ui_chuzhao/Effect_skill03/Label")->GetComponent<eng::ui::Label>()->text(),
              "Thunder Strike");
    Check("battle-banner", GameUIPopInfo::BigEffect.Get());
    GameUIPopInfo::DeletMod();
    eng::Time::SetTimeScale(1);
    GameUIBattle::instance()->ButtonPause();
    driver.Step(35); // its pop-in
    GameUIPause* pause = GameUIPause::instance();
    ASSERT_TRUE(pause && pause->IsShow());
    Check("battle-pause", Window(GameUIPause::TemplateName));
    eng::Time::SetTimeScale(1);
}

// The city's name plates: the characters' and the crowd's walkers', each read.
TEST_P(RoadScreensTest, TheCitysPlatesRead) {
    // The plate window is one of the main city's own.
    eng::Templates::Instantiate(GameUIName::TemplateName, camera)->SetName(GameUIName::TemplateName);
    Serve(RoadScenario());
    OpenLoginScene();
    VisitorLogin();
    EnterServer();
    CreateRole();
    ThroughTheOpeningBattle();
    if (HasFatalFailure()) return;
    // The walkers' places are drawn once the city is up: seeded after the opening battle's draws.
    eng::Random::Seed(7);
    ASSERT_TRUE(InMainCity());
    auto shownPlates = [] {
        size_t n = 0;
        if (GameUIName* w = GameUIName::instance())
            for (const auto& p : w->nameList) n += p && p->activeSelf() && p->FindChild("Label")->activeSelf() ? 1 : 0;
        return n;
    };
    // The characters' plates and, once their models are in, both walkers'.
    ASSERT_TRUE(StepUntil([] {
        std::shared_ptr<PlayerData> p = NetData::playerData;
        if (!p || p->showPlayer.size() != 2) return false;
        for (const auto& [id, info] : p->showPlayer)
            if (!info->mod) return false;
        return true;
    }));
    driver.Step(30);
    // A plate for each character (three), walker (two) and the avatar; those whose unit is in view
    // are shown.
    EXPECT_EQ(GameUIName::instance()->nameList.size(), 6u);
    EXPECT_GE(shownPlates(), 1u);
    Check("city-plates", Window(GameUIName::TemplateName));
}

// The layout tool with both lists shown, once the chosen server's tables are in.
TEST_P(RoadScreensTest, TheLayoutToolsListsRead) {
    Serve(RoadScenario());
    OpenLoginScene();
    VisitorLogin();
    EnterServer();
    GameControl::instance()->LoadScene(MainView::SceneName, {});
    ASSERT_TRUE(StepUntil([] {
        eng::Ref<eng::GameObject> ui = eng::GameObject::Find("MainSetUI");
        return ui && !ui->FindChild("Load")->activeSelf();
    }));
    driver.Step(10);
    eng::Input::PressKey(eng::KeyCode::F1);
    driver.Step(2);
    eng::Input::PressKey(eng::KeyCode::F2);
    driver.Step(30);
    eng::Ref<eng::GameObject> ui = eng::GameObject::Find("MainSetUI");
    ASSERT_TRUE(ui->FindChild("Ways")->activeSelf());
    ASSERT_TRUE(ui->FindChild("Npcs")->activeSelf());
    EXPECT_EQ(ui->FindChild("Ways")->GetComponent<eng::ui::InputField>()->value(), "1.0,0.0,1.0|5.0,0.0,5.0|10.0,0.0,2.0");
    Check("layout-tool", ui.Get());
}

INSTANTIATE_TEST_SUITE_P(Desktop, RoadScreensTest, ::testing::Values(Resolution{1280, 720}, Resolution{1920, 1080}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

} // namespace
} // namespace Devozaz::test
