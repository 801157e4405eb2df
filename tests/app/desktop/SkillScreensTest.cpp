// The formation window's hero cards and the skill preview with its editor, painted at the render
// size as a developer or player reads them: each card's name and level, the preview's lists, tool
// buttons and every editor caption and value in its box and standing out, and no sprite showing
// its name. With DEVOZAZ_SCREENS set to a folder, each is also written there as a PNG to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Figure.h"
#include "engine/res/Templates.h"
#include "engine/ui/EventSystem.h"
#include "src/app/GameControl.h"
#include "src/app/ModelStandIns.h"
#include "src/battle_view/GameUIFightChange.h"
#include "src/battle_view/formation/One_FightChange.h"
#include "src/battle_view/skillview/SkillView.h"
#include "src/config/XmlManager.h"
#include "src/data/HeroData.h"
#include "src/main/cells/One_Head.h"
#include "src/data/FeatureRecords.h"
#include "src/data/PlayerData.h"
#include "src/data/ShowData.h"
#include "src/net/NetData.h"
#include "tests/app/desktop/ReadingChecks.h"
#include "tests/app/desktop/ScreenFixture.h"
#include "tests/engine/backend_sdl/PaintFixture.h"
#include "tests/support/ResetClient.h"
#include "tests/support/SampleTables.h"

namespace Devozaz::test {
namespace {

namespace paint = eng::sdl::test;

std::string PathOf(const eng::GameObject* o) {
    std::string path = o->name();
    for (const eng::GameObject* p = o->parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

class SkillScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetClient();
        eng::Device::SetResolution(1280, 720, true);
        LoadSampleTables();
        if (HasFatalFailure()) return;
        XmlManager::loadFinish = true;
        CreateGameControl();
    }
    void TearDown() override {
        eng::World::Reset();
        testsupport::ResetClient();
    }
    static void Save(const std::string& name) { SaveScreen(eng::sdl::CaptureFrame(), name + ".png"); }
    // The formation window made under the interface camera, which it measures the drop sites with;
    // that camera.
    eng::Camera* FormationUnderTheInterfaceCamera() {
        eng::Ref<eng::GameObject> camera = eng::GameObject::Create("Camera", eng::GameObject::Create("UI Root"));
        auto* cam = camera->AddComponent<eng::Camera>();
        cam->orthographic = true;
        cam->orthographicSize = eng::ui::EventSystem::manualHeight() * 0.5f;
        RegisterFightChangeTemplate();
        eng::Templates::Instantiate(GameUIFightChange::TemplateName, camera);
        driver.Step();
        return cam;
    }
    eng::UiDriver driver;
};

TEST_F(SkillScreensTest, TheFormationCardsShowThePlayersHeroes) {
    std::shared_ptr<PlayerData> p = Wanderer(30);
    for (int32_t rid : {10001, 10002, 10003, 10004}) {
        auto h = std::make_shared<HeroData>(rid, 12, 3, 0, 0);
        h->have = true;
        p->heroList.Set(rid, h);
    }
    p->heroData = p->GetHero(10001);
    RegisterFightChangeTemplate();
    eng::Templates::Instantiate(GameUIFightChange::TemplateName);
    driver.Step();
    GameUIFightChange::ButtonOpen(BattleType::Normal, {10001, 10003, 0, 0, 0, 0}, nullptr, {});
    driver.Step(45);
    Save("formation-cards");
    GameUIFightChange* w = GameUIFightChange::instance();
    ASSERT_NE(w, nullptr);
    eng::GameObject* window = w->gameObject();
    const std::vector<paint::LabelInk> labels = paint::PaintedLabels(window);
    int cards = 0;
    for (const auto& ref : w->list) {
        One_FightChange* card = ref.Get();
        if (!card || !card->gameObject()->activeInHierarchy()) continue;
        ++cards;
        SCOPED_TRACE(card->hd->rid);
        EXPECT_NE(paint::FindLabel(labels, PathOf(card->oneHead->nameLabel->gameObject())), nullptr) << "the hero's name";
        EXPECT_NE(paint::FindLabel(labels, PathOf(card->oneHead->lvLabel->gameObject())), nullptr) << "the hero's level";
        EXPECT_EQ(card->black->activeSelf(), card->hd->rid == 10003) << "only the hero in the line-up is covered";
    }
    EXPECT_EQ(cards, 3) << "every hero but the main one";
    // The main hero's card, built with the window, and the listed ones draw one star row: the
    // same size, inside the card.
    ASSERT_NE(w->hero.Get(), nullptr);
    ASSERT_TRUE(w->hero->gameObject()->activeInHierarchy());
    std::vector<eng::PixelRect> stars;
    for (One_FightChange* card : {w->hero.Get(), w->list.front().Get()}) {
        ASSERT_NE(card, nullptr);
        const eng::PixelRect box = paint::BoxOf(card->gameObject());
        const eng::PixelRect star = paint::BoxOf(card->oneStar->starList[0]->gameObject());
        EXPECT_EQ(star.Intersect(box), star) << PathOf(card->gameObject()) << ": its star stands out of the card";
        stars.push_back(star);
    }
    EXPECT_EQ(stars[0].width, stars[1].width) << "the main hero's stars are of another size";
    ExpectNoWordBroken(window);
    paint::ExpectTextInItsBox(labels);
    paint::ExpectInkContrasts(labels);
    paint::ExpectNoSpriteNames(window);
    ExpectUnnamedSpritesShowNothing(window); // the empty line-up slots
}

// Each site's hero stands on it in the picture as a figure rising from his feet, under his name
// plate, which still reads over the figures of the row below.
TEST_F(SkillScreensTest, TheSitesHeroesStandAsFiguresUnderTheirPlates) {
    RegisterModelStandIns();
    std::shared_ptr<PlayerData> p = Wanderer(30);
    const std::vector<int32_t> line = {10001, 10002, 10003, 10004, 10101, 10103};
    for (size_t i = 0; i < line.size(); ++i) {
        auto h = std::make_shared<HeroData>(line[i], 12, 3, 0, 0);
        h->have = true;
        // The sample bundles stand in for a few models only: every hero wears one of them.
        h->prefab = std::string(StandInModels[i % std::size(StandInModels)]);
        p->heroList.Set(line[i], h);
    }
    p->heroData = p->GetHero(10001);
    FormationUnderTheInterfaceCamera();
    GameUIFightChange::ButtonOpen(BattleType::Normal, line, nullptr, {});
    driver.Step(45);
    Save("formation-figures");
    GameUIFightChange* w = GameUIFightChange::instance();
    ASSERT_NE(w, nullptr);

    // A figure is what changes when it alone is left out: its pixels in a column from the feet of
    // its model up to about its height, and none under its feet or beside it.
    auto expectFigureOn = [&](eng::GameObject* model) {
        eng::Figure* figure = model->GetComponent<eng::Figure>();
        ASSERT_NE(figure, nullptr);
        const auto changed = PaintedBy(*figure);
        const eng::Vec3 at = model->transform().position();
        const eng::Vec2 s = eng::ui::EventSystem::WorldToScreen(at);
        const eng::Vec2 top = eng::ui::EventSystem::WorldToScreen(at + eng::Vec3(0, figure->height * model->transform().lossyScale().y, 0));
        const int x = static_cast<int>(s.x), feet = 720 - static_cast<int>(s.y), tall = static_cast<int>(top.y - s.y);
        ASSERT_GT(tall, 60) << "a figure a person can see";
        ASSERT_LT(tall, 170) << "a figure taller than a row of sites";
        const int column = tall - 10;
        EXPECT_GT(changed({x - 10, feet - tall + 5, 20, column}), 20 * column * 3 / 4) << "no figure over the feet";
        EXPECT_EQ(changed({x - 40, feet + 2, 80, 20}), 0) << "the figure reaches under his feet";
        EXPECT_EQ(changed({x + tall / 3, feet - tall, 40, tall}), 0) << "the figure is wider than a person";
    };
    ASSERT_EQ(w->gameObject()->GetComponentsInChildren<eng::Figure>(false).size(), 6u) << "a figure for each site's model";
    for (size_t site = 0; site < 6; ++site) {
        SCOPED_TRACE("site " + std::to_string(site));
        ASSERT_EQ(w->avataMyList[site]->ChildCount(), 1);
        expectFigureOn(w->avataMyList[site]->GetChild(0));
    }

    // Every plate names its hero and reads on what lies under it, figures included.
    const std::vector<paint::LabelInk> labels = paint::PaintedLabels(w->gameObject());
    const std::string plates = "UI Root/Camera/" + std::string(GameUIFightChange::TemplateName) + "/RootNormal/RootName/";
    for (size_t site = 0; site < 6; ++site)
        EXPECT_NE(paint::FindLabel(labels, plates + std::to_string(site) + "/Name"), nullptr) << "no name on site " << site;
    paint::ExpectTextInItsBox(labels);
    paint::ExpectInkContrasts(labels);

    // A dragged model's figure follows the pointer, out of the sites to their right.
    eng::GameObject* holder = w->avataMyList[1].Get();
    const eng::Vec3 body = GameUIFightChange::camera3d->WorldToScreenPoint(holder->GetChild(0)->transform().position() +
                                                                           eng::Vec3(0, 40, 0));
    const eng::Vec2 from{body.x, body.y};
    eng::ui::EventSystem::Press(from);
    for (int i = 1; i <= 6; ++i) {
        eng::ui::EventSystem::Move(from + eng::Vec2(420.0f * static_cast<float>(i) / 6, 0));
        driver.Step();
    }
    Save("formation-figure-dragged");
    {
        SCOPED_TRACE("dragged");
        expectFigureOn(holder->GetChild(0));
    }
    eng::ui::EventSystem::Release(from + eng::Vec2(420, 0));
    driver.Step(2);
}

// The player drags a site's model with the mouse, as the desktop backend hands it to the event
// system: the press lands on the holder where the window's camera shows the model, the model
// follows the pointer, and the hero stands on the site it was let go over, his name on its plate.
TEST_F(SkillScreensTest, AHeroIsDraggedToTheSiteWhereTheModelIsLetGo) {
    std::shared_ptr<PlayerData> p = Wanderer(30);
    for (int32_t rid : {10001, 10003}) {
        auto h = std::make_shared<HeroData>(rid, 12, 3, 0, 0);
        h->have = true;
        p->heroList.Set(rid, h);
    }
    p->heroData = p->GetHero(10001);
    eng::Camera* cam = FormationUnderTheInterfaceCamera();
    GameUIFightChange::ButtonOpen(BattleType::Normal, {10001, 10003, 0, 0, 0, 0}, nullptr, {});
    driver.Step(10);
    GameUIFightChange* w = GameUIFightChange::instance();
    ASSERT_NE(w, nullptr);
    ASSERT_NE(GameUIFightChange::camera3d, nullptr);

    // Where the player sees the model of a site: a point of its body as the window's camera shows it.
    auto modelPoint = [&](size_t site) {
        eng::GameObject* holder = w->avataMyList[site].Get();
        const eng::Vec3 body = holder->GetChild(0)->transform().position() + eng::Vec3(0, 40, 0);
        const eng::Vec3 s = GameUIFightChange::camera3d->WorldToScreenPoint(body);
        return eng::Vec2{s.x, s.y};
    };
    auto cellPoint = [&](size_t site) {
        const eng::Vec3 s = cam->WorldToScreenPoint(w->dragBigColliderList[site]->transform().position());
        return eng::Vec2{s.x, s.y};
    };
    for (size_t site : {0u, 1u}) {
        ASSERT_EQ(w->avataMyList[site]->ChildCount(), 1) << "site " << site << " shows no model";
        EXPECT_EQ(eng::ui::EventSystem::Raycast(modelPoint(site)), w->avataMyList[site].Get())
            << "a touch on the model of site " << site << " misses its holder";
    }

    const eng::Vec2 from = modelPoint(1), to = cellPoint(4);
    eng::ui::EventSystem::Press(from);
    for (int i = 1; i <= 6; ++i) {
        eng::ui::EventSystem::Move(eng::Vec2::Lerp(from, to, static_cast<float>(i) / 6));
        driver.Step();
    }
    EXPECT_EQ(modelPoint(1).x, to.x) << "the model does not follow the pointer";
    Save("formation-dragging");
    eng::ui::EventSystem::Release(to);
    driver.Step(5);
    Save("formation-dragged");
    EXPECT_EQ(w->unitList, (std::vector<int32_t>{10001, 0, 0, 0, 10003, 0}));
    ASSERT_EQ(w->avataMyList[4]->ChildCount(), 1) << "the new site shows no model";
    EXPECT_EQ(w->avataMyList[1]->ChildCount(), 0) << "the old site still shows one";
    EXPECT_EQ(eng::ui::EventSystem::Raycast(modelPoint(4)), w->avataMyList[4].Get());

    // His name is read on the new site's plate, inside that site's part of the picture.
    const std::vector<paint::LabelInk> labels = paint::PaintedLabels(w->gameObject());
    const std::string plates = "UI Root/Camera/" + std::string(GameUIFightChange::TemplateName) + "/RootNormal/RootName/";
    const paint::LabelInk* moved = paint::FindLabel(labels, plates + "4/Name");
    ASSERT_NE(moved, nullptr) << "no name on site 4";
    EXPECT_EQ(moved->text, "Zhou Yu");
    EXPECT_EQ(paint::FindLabel(labels, plates + "1/Name"), nullptr) << "site 1 still names a hero";
    // The site's cell in picture pixels (from the top left), one pixel a unit on this screen.
    const eng::BoxCollider* cell = w->dragBigColliderList[4].Get();
    const float cx = to.x, cy = 720 - to.y;
    const float mx = static_cast<float>(moved->box.x) + static_cast<float>(moved->box.width) / 2;
    const float my = static_cast<float>(moved->box.y) + static_cast<float>(moved->box.height) / 2;
    EXPECT_LE(std::abs(mx - cx), cell->size.x / 2) << "the name stands outside its site";
    EXPECT_LE(std::abs(my - cy), cell->size.y / 2) << "the name stands outside its site";

    // Let go over no site (to the right of the sites), the main hero goes back to his own site
    // and any other hero leaves the line-up.
    auto dragAside = [&](size_t site) {
        const eng::Vec2 at = modelPoint(site);
        eng::ui::EventSystem::Press(at);
        for (int i = 1; i <= 6; ++i) {
            eng::ui::EventSystem::Move(at + eng::Vec2(550.0f * static_cast<float>(i) / 6, 0));
            driver.Step();
        }
        eng::ui::EventSystem::Release(at + eng::Vec2(550, 0));
        driver.Step(2);
        return at;
    };
    const eng::Vec2 main = dragAside(0);
    EXPECT_EQ(w->unitList, (std::vector<int32_t>{10001, 0, 0, 0, 10003, 0}));
    EXPECT_EQ(modelPoint(0), main) << "the main hero's model is not back on his site";
    dragAside(4);
    EXPECT_EQ(w->unitList, (std::vector<int32_t>{10001, 0, 0, 0, 0, 0}));
    EXPECT_EQ(w->avataMyList[4]->ChildCount(), 0) << "the hero taken out still shows on his site";
}

// In the co-op room the leader drags a member's model: his slot's buttons give way while it moves,
// and the drop asks the server to move him (the slots change only on its answer).
TEST_F(SkillScreensTest, TheCoopLeaderDragsAMemberAndTheServerIsAsked) {
    std::shared_ptr<PlayerData> p = Wanderer(30);
    p->serverID = 1;
    p->teamData = std::make_shared<TeamData>();
    p->teamData->isLeader = true;
    for (auto [slot, id, rid] : {std::tuple{0, 1005, 10001}, std::tuple{1, 600, 10003}}) {
        auto m = std::make_shared<TeamPersonData>();
        m->id = id;
        m->data = std::make_shared<ShowData>(id, rid, 10, 0, id == 1005 ? "Wanderer" : "Far", 1, 0, nullptr);
        m->data->serverID = 1;
        m->isLeader = id == 1005;
        p->teamData->teamList[static_cast<size_t>(slot)] = m;
    }
    eng::Camera* cam = FormationUnderTheInterfaceCamera();
    GameUIFightChange::ButtonOpen(BattleType::Multiplayer, {}, nullptr, {});
    driver.Step(10);
    GameUIFightChange* w = GameUIFightChange::instance();
    ASSERT_NE(w, nullptr);
    eng::GameObject* holder = w->avataMyList[1].Get();
    ASSERT_EQ(holder->ChildCount(), 1) << "the member's model is not on his slot";
    eng::GameObject* kick = w->peoplePassNameList[1]->FindChild("ButtonOut");
    ASSERT_TRUE(kick->activeSelf()) << "the leader may kick the member";

    const eng::Vec3 at = GameUIFightChange::camera3d->WorldToScreenPoint(holder->GetChild(0)->transform().position() +
                                                                         eng::Vec3(0, 40, 0));
    const eng::Vec2 from{at.x, at.y};
    const eng::Vec3 cell = cam->WorldToScreenPoint(w->dragBigColliderList[4]->transform().position());
    const eng::Vec2 to{cell.x, cell.y};
    ASSERT_EQ(eng::ui::EventSystem::Raycast(from), holder);
    eng::ui::EventSystem::Press(from);
    for (int i = 1; i <= 6; ++i) {
        eng::ui::EventSystem::Move(eng::Vec2::Lerp(from, to, static_cast<float>(i) / 6));
        driver.Step();
    }
    EXPECT_FALSE(kick->activeSelf()) << "the slot's buttons stay over the dragged model";
    eng::ui::EventSystem::Release(to);
    driver.Step(2);
    EXPECT_EQ(w->peoplePassOldSite, 1);
    EXPECT_EQ(w->peoplePassNewSite, 4);
    EXPECT_EQ(p->teamData->teamList[1]->id, 600) << "the slots changed before the server answered";
    EXPECT_EQ(p->teamData->teamList[4], nullptr);
}

TEST_F(SkillScreensTest, ThePreviewShowsItsListsToolsAndEditor) {
    // The site object of a map already in: the scene stays as it is.
    SkillView::loadMap = true;
    eng::GameObject::Create("S1");
    RegisterSkillViewScene();
    SkillView::BuildScene();
    driver.Step(5);
    eng::GameObject* ui = eng::GameObject::Find("SkillViewUI").Get();
    ASSERT_NE(ui, nullptr);
    SkillView* v = ui->parent()->GetComponent<SkillView>();
    ASSERT_NE(v, nullptr);
    v->AddSpecial();
    v->ShowOut();
    driver.Step(5);
    Save("skill-preview");
    const std::string root = PathOf(ui) + "/";
    ExpectScreenReads(ui, root,
                      {"CanvasSlider/ListMap/23|10101/Text", "CanvasSlider/ListHero/2|101/Text",
                       "CanvasSlider/ListSkill/12|10001/Text", "CanvasSlider/PlayHero/Text", "CanvasSlider/Back/Text",
                       "Canvas/r_afCell/r_af/Text", "Canvas/r_mCell/r_m/Text", "Canvas/r_mCell/Caption",
                       "Canvas/e_bCell/e_b/Text", "Canvas/t1", "Canvas/t2", "Canvas/t3", "Canvas/outStringCell/outString/Label",
                       "Canvas/c_c/SkillViewCamera/type/Text", "Canvas/s_c/SkillViewSpecial/sp/Text"});
    const std::vector<paint::LabelInk> labels = paint::PaintedLabels(ui);
    if (const paint::LabelInk* m = paint::FindLabel(labels, root + "Canvas/r_mCell/r_m/Text")) {
        EXPECT_EQ(m->text, "Front") << "the default skill moves to the front";
    }
}

} // namespace
} // namespace Devozaz::test
