// The campaign windows painted at the render size as a player reads them: the chapter map, the
// stage popup over it and the sweep window after its steps; each label's text in its box and
// standing out from what lies under it, the labels that carry the window's figures among them,
// and no sprite showing its name. With DEVOZAZ_SCREENS set to a folder, each is also written
// there as a PNG to look at.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/render/Figure.h"
#include "engine/res/Templates.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/SpriteFaces.h"
#include "src/app/DevozazTools.h"
#include "src/app/GameControl.h"
#include "src/app/top/ClientFaces.h"
#include "src/app/ModelStandIns.h"
#include "src/campaign/GameUIChoosePass.h"
#include "src/campaign/GameUIPassInfo.h"
#include "src/campaign/GameUIQuickFight.h"
#include "src/campaign/GameUIPassField.h"
#include "src/data/ChapterData.h"
#include "src/data/PlayerData.h"
#include "src/data/RewardData.h"
#include "src/net/NetData.h"
#include "src/update/DownloadManager.h"
#include "tests/app/desktop/ScreenFixture.h"
#include "tests/support/InstantBundles.h"

namespace Devozaz::test {
namespace {

std::vector<DriverCase> Cases() {
    return {
        {"ChapterMap", "ChoosePassPanel", [](eng::UiDriver&) { GameUIChoosePass::ButtonOpen(1); },
         {"ChoosePassPanel/Top/Title", "ChoosePassPanel/Top/Phy/Label", "ChoosePassPanel/Top/Star/Label",
          "ChoosePassPanel/RootPT/Slider/Label"}},
        {"StagePopup", "PassInfoPanel",
         [](eng::UiDriver&) {
             GameUIChoosePass::ButtonOpen(1);
             GameUIPassInfo::ButtonOpen(NetData::playerData->GetPassData(1001), -1);
         },
         {"PassInfoPanel/Root/Title", "PassInfoPanel/Root/TiLi/Label", "PassInfoPanel/Root/InNum/Label",
          "PassInfoPanel/Root/MainHeroExp/Label", "PassInfoPanel/Root/HeroExp/Label", "PassInfoPanel/Root/Saodang/Item/Label"}},
        {"SweepResult", "QuickFightPanel",
         [](eng::UiDriver& driver) {
             std::vector<std::shared_ptr<RewardData>> rs;
             for (int i = 0; i < 2; ++i) {
                 auto r = std::make_shared<RewardData>();
                 r->resultRes.Set(ResType::Gold, 140);
                 rs.push_back(r);
             }
             GameUIQuickFight::ButtonOpen(rs, {}, {});
             driver.Advance(1.5f);
         },
         {"QuickFightPanel/Title", "QuickFightPanel/Table/0/Title/Num", "QuickFightPanel/Table/1/Title/Num",
          "QuickFightPanel/Exit/Button/Label"}},
    };
}

class CampaignScreensTest : public PictureTest<DriverCase> {
protected:
    void SetUp() override {
        if (!SetUpWithTables()) return;
        auto p = std::make_shared<PlayerData>();
        p->id = 1005;
        p->level = 12;
        p->physicalFull = 120;
        p->physicalMax = 999;
        const Table* chapters = XmlManager::GetTable(XmlType::chapterTemplate);
        for (int32_t i = 1; chapters && i <= static_cast<int32_t>(chapters->size()); ++i) p->chapterList.push_back(std::make_shared<ChapterData>(i, false));
        p->heroChapterList.push_back(std::make_shared<ChapterData>(1, true));
        NetData::playerData = p;
        p->chapterList[0]->isOpen = true;
        p->GetPassData(1001)->isOpen = true;
        p->GetPassData(1001)->difficulty = 0;
        p->GetPassData(1001)->curCount = 3;
        p->RefreshChapterList();
        DevozazTools::SetRes(ResType::Physical, 80, false);
        DevozazTools::SetRes(ResType::Star, 1, false);
        RegisterCampaignTemplates();
        for (const char* name : {GameUIChoosePass::TemplateName, GameUIPassInfo::PanelName, GameUIQuickFight::TemplateName,
                                 GameUIPassField::TemplateName})
            eng::Templates::Instantiate(name);
    }
};

TEST_P(CampaignScreensTest, EveryLabelIsDrawnInItsBoxAndStandsOut) {
    ExpectWindowReads(ShownByDriver("campaign-"), "", GetParam().labels, {}, {.shown = true});
}

// Each button of the window says what it does: its caption or glyph is painted inside it.
TEST_P(CampaignScreensTest, EveryShownButtonShowsItsCaption) { ExpectWindowShowsCaptions(ShownByDriver("campaign-")); }

INSTANTIATE_TEST_SUITE_P(Screens, CampaignScreensTest, ::testing::ValuesIn(Cases()), CaseName());

// A stage that shows its boss in the popup: the model stands on its place at the popup's left as
// a figure rising from its feet, and the popup's texts still read.
TEST_F(CampaignScreensTest, TheStagePopupShowsItsModel) {
    testsupport::InstantBundles bundles;
    DownloadManager* loader = DownloadManager::instance();
    ASSERT_NE(loader, nullptr);
    loader->Init();
    RegisterModelStandIns();
    bundles.PutModel("hero10001");
    NetData::playerData->GetPassData(1001)->passInfo = "hero10001,1";
    driver.Step();
    GameUIChoosePass::ButtonOpen(1);
    GameUIPassInfo::ButtonOpen(NetData::playerData->GetPassData(1001), -1);
    driver.Step(45);
    SaveScreen(eng::sdl::CaptureFrame(), "campaign-StagePopupModel.png");
    eng::GameObject* window = eng::GameObject::Find("PassInfoPanel").Get();
    ASSERT_NE(window, nullptr);
    eng::GameObject* place = window->FindChild("Root/Avata");
    ASSERT_NE(place, nullptr);
    ASSERT_EQ(place->ChildCount(), 1) << "the stage's model is not in the popup";
    eng::Figure* figure = place->GetChild(0)->GetComponent<eng::Figure>();
    ASSERT_NE(figure, nullptr);

    const auto changed = PaintedBy(*figure);
    const eng::Vec2 s = eng::ui::EventSystem::WorldToScreen(place->transform().position());
    const int x = static_cast<int>(s.x), feet = 720 - static_cast<int>(s.y);
    EXPECT_GT(changed({x - 20, feet - 200, 40, 190}), 40 * 190 * 3 / 4) << "no figure over the model's feet";
    EXPECT_EQ(changed({x - 60, feet + 2, 120, 40}), 0) << "the figure reaches under its feet";
    EXPECT_EQ(changed({x - 60, feet - 300, 120, 40}), 0) << "the figure rises out of the popup";
    ExpectScreenReads(window, "", {"PassInfoPanel/Root/Title", "PassInfoPanel/Root/TiLi/Label"});
}

} // namespace
} // namespace Devozaz::test
