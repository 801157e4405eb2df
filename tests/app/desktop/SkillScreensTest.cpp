// The formation window's hero cards and the skill preview with its editor, painted at the render
// size as a developer or player reads them: each card's name and level, the preview's lists, tool
// buttons and every editor caption and value in its box and standing out, and no sprite showing
// its name. With DEVOZAZ_SCREENS set to a folder, each is also written there as a PNG to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/World.h"
#include "engine/res/Templates.h"
#include "src/app/GameControl.h"
#include "src/battle_view/GameUIFightChange.h"
#include "src/battle_view/formation/One_FightChange.h"
#include "src/battle_view/skillview/SkillView.h"
#include "src/config/XmlManager.h"
#include "src/data/HeroData.h"
#include "src/main/cells/One_Head.h"
#include "src/data/PlayerData.h"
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
        SkillView::loadMap = false;
        eng::World::Reset();
        testsupport::ResetClient();
    }
    static void Save(const std::string& name) { SaveScreen(eng::sdl::CaptureFrame(), name + ".png"); }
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
