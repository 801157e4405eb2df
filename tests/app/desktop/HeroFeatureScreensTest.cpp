// The hero collection, the look panel, awakening, the hero trial, rebirth, the
// assistant heroes and the recommended line-ups, painted at the render size over the main screen
// from the shipped tables, as a player reads them: each label's text in its box and standing out
// from what lies under it, the labels that carry the window's content among them, no two texts
// meeting and no word broken. With DEVOZAZ_SCREENS set to a folder, each is also written there as a
// PNG to look at.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "src/config/XmlManager.h"
#include "src/data/HeroData.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/heroes/AssistantHeroPanel.h"
#include "src/heroes/GameUIHero.h"
#include "src/heroes/GameUIHeroList.h"
#include "src/heroes/GameUILookHero.h"
#include "src/heroes/HeroAwakening.h"
#include "src/heroes/HeroTrialPanel.h"
#include "src/heroes/Rebirth.h"
#include "src/heroes/RecommendTeam.h"
#include "src/main/hud/GameUIMain.h"
#include "src/net/NetData.h"
#include "tests/app/desktop/ScreenFixture.h"
#include "tests/support/SampleTables.h"

namespace Devozaz::test {
namespace {

constexpr int32_t Me = 10001, Guard = 10002, Archer = 10004;

std::vector<ScreenCase> Cases() {
    const std::string list = "HeroListPanel/Scroll/Table/", look = "LookHeroPanel/", wake = "HeroAwakeningPanel/Root/",
                      trial = "HeroTrialPanel/", rebirth = "RebirthPanel/", assist = "AssistantHeroPanel/", team = "RecommendTeamPanel/";
    return {
        {"Collection", "HeroListPanel", [] { GameUIHeroList::ButtonOpen(); },
         {"HeroListPanel/Check/0/Label", list + "Have/0/RootFight/FightNum", list + "NoHave/0/ButtonGet/Label",
          list + "NoHave/1/RootInfo/Info", list + "NoHave/0/Head/Name"},
         // Counts short of the need are the red of the table's text on the dark bar.
         {list + "NoHave/1/RootInfo/Info", list + "NoHave/2/RootInfo/Info", list + "NoHave/3/RootInfo/Info"}},
        {"LookPanel", "LookHeroPanel", [] { GameUILookHero::ButtonOpen(NetData::playerData->GetHero(Guard)); },
         {look + "Left/Name", look + "Scroll/RootTeam/0/name", look + "Attr/FightNum", look + "Skill/SkillName"}},
        {"Awakening", "HeroAwakeningPanel", [] { HeroAwakening::ButtonOpen(Me); },
         {wake + "StarLabel", wake + "HeroLabel", wake + "OtherAttr", wake + "LeftAttr", wake + "RightAttr", wake + "LeftHero/Name",
          wake + "ItemGrid/0/Num", wake + "ButtonReg/Label", "HeroAwakeningPanel/Res/Money"},
         {wake + "StarLabel", wake + "HeroLabel", wake + "ItemGrid/0/Num"}},
        {"Trial", "HeroTrialPanel", [] { HeroTrialPanel::ButtonOpen(); },
         {trial + "Name", trial + "Boxes/0/attr", trial + "Boxes/0/value", trial + "Boxes/3/star", trial + "Down/ButtonGo/Label",
          trial + "Grid/10001/Pass/Label"},
         {trial + "Boxes/2/attr", trial + "Boxes/2/value", trial + "Boxes/3/attr", trial + "Boxes/3/value"}},
        {"Rebirth", "RebirthPanel",
         [] {
             Rebirth::ButtonOpen();
             Rebirth* w = Rebirth::instance();
             w->SetBack({});
             w->SetData(NetData::playerData->GetHero(Guard), nullptr, nullptr);
         },
         {rebirth + "Cost", rebirth + "Tabs/hero/Label", rebirth + "ButtonRebirth/Label", rebirth + "ShowHero/Name"}},
        {"Assistants", "AssistantHeroPanel", [] { AssistantHeroPanel::ButtonOpen(); },
         {assist + "HeroName", assist + "Down/One/Have/Label1", assist + "Down/Two/NoHave/Label", assist + "RightTitle"}},
        {"RecommendedLineUps", "RecommendTeamPanel", [] { RecommendTeam::ButtonOpen(); },
         {team + "Toggle/0/Label", team + "Scroll/Grid/0/tittle", team + "Scroll/Grid/0/content", team + "Scroll/Grid/1/tittle"}},
    };
}

class HeroFeatureScreensTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(LoadSampleTables());
        HeroBase::ReadStaticData();
        CreateGameControl();
        std::shared_ptr<PlayerData> p = Wanderer(20);
        p->initRid = Me;
        // Every hero of the table, as entering the world makes them.
        for (const auto& [id, row] : *XmlManager::GetTable(XmlType::heroBaseTemplate))
            if (id == Me || (!HeroBase::IsMainHero(id) && !HeroBase::IsMainHeroSuit(id)))
                p->heroList.Set(id, std::make_shared<HeroData>(id, 1, 1, 0, 0));
        auto me = p->GetHero(Me);
        me->have = true;
        me->level = 50;
        me->star = 3;
        me->trailLevel = 2;
        me->trailBag = {1};
        me->assistantHeroOne = Archer;
        p->heroData = me;
        auto guard = p->GetHero(Guard);
        guard->have = true;
        guard->level = 12;
        guard->star = 2;
        guard->exp = 30;
        auto archer = p->GetHero(Archer);
        archer->have = true;
        p->allAssistHero.Set(Archer, me);
        p->AddBackItem(std::make_shared<ItemData>(900, 200104, 30));
        p->AddBackItem(std::make_shared<ItemData>(901, 200105, 30));
        p->AddBackItem(std::make_shared<ItemData>(902, 200301, 3));
        for (int32_t fid : {900, 901, 902}) p->AddBag(fid);
        p->SetRes(ResType::Gold, 125000, false);
        p->SetRes(ResType::Money, 3000, false);
        for (const auto& [rid, hero] : p->heroList) hero->RefreshAttr();
        GameUIMain::RegisterTemplate();
        GameUIHero::RegisterTemplate();
        InstantiateUnderCamera({GameUIMain::TemplateName, GameUIHeroList::TemplateName, GameUILookHero::TemplateName,
                                HeroAwakening::TemplateName, HeroTrialPanel::TemplateName, Rebirth::TemplateName,
                                AssistantHeroPanel::TemplateName, RecommendTeam::TemplateName});
    }
};

TEST_P(HeroFeatureScreensTest, EveryLabelIsDrawnInItsBoxAndStandsOut) {
    ExpectWindowReads(ShowOverMain(40, "heroes-", kCamera), kCamera, GetParam().labels, GetParam().dark, {.shown = true, .apart = true, .whole = true});
}

INSTANTIATE_TEST_SUITE_P(Screens, HeroFeatureScreensTest, ::testing::ValuesIn(Cases()), CaseName());

} // namespace
} // namespace Devozaz::test
