// The pet screen, the suit window, the new-hero display, the title window and the fashion
// window, painted at the render size over the main screen from the shipped tables, as a player
// reads them: each label's text in its box and standing out from what lies under it, the labels
// that carry the window's content among them, no two texts meeting and no word broken. With
// DEVOZAZ_SCREENS set to a folder, each is also written there as a PNG to look at.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Toggle.h"
#include "src/data/FeatureDataManagers.h"
#include "src/data/FeatureRecords.h"
#include "src/data/HeroData.h"
#include "src/data/ItemData.h"
#include "src/data/PetData.h"
#include "src/data/PlayerData.h"
#include "src/data/UserDataManager.h"
#include "src/heroes/FasionPanel.h"
#include "src/heroes/GameUIHero.h"
#include "src/heroes/HeroResult.h"
#include "src/heroes/PetPanel.h"
#include "src/heroes/SuitPanel.h"
#include "src/heroes/TitlePanel.h"
#include "src/main/hud/GameUIMain.h"
#include "src/net/NetData.h"
#include "tests/app/desktop/ScreenFixture.h"
#include "tests/support/SampleTables.h"

namespace Devozaz::test {
namespace {

// Runs one parameterised test for each entry of Cases(), which pairs a window with a lambda that
// opens it and the paths of the labels to look for. SetUp fills the shared state the windows draw
// from, namely the player, pets, bag, resources and suit list, and then instantiates every window
// under one camera. The lambdas rely on that order, since they reach the windows through
// instance() and static calls. Ids tie the halves together: an item or pet created in SetUp
// reappears as a number in the label paths or lambdas.
constexpr int32_t Me = 10001;

// Appends to the list held by the UserDataManager singleton without looking for an existing id, so
// calling it twice with one id leaves two entries.
void Suit(int32_t id, int32_t star, bool worn, bool combined) {
    auto s = std::make_shared<SuitData>();
    s->id = id;
    s->starLv = star;
    s->isDress = worn;
    s->isCombine = combined;
    UserDataManager::Instance().mSuitDataManager->mSuitDataList.push_back(s);
}

// Googletest builds this list while registering the tests, before any SetUp has run, so the
// lambdas must fetch windows and player data when called and capture nothing. The braces after the
// lambda hold the required labels; the optional last ones fill dark, which stays empty when left
// out.
std::vector<ScreenCase> Cases() {
    const std::string pet = "PetPanel/", suit = "SuitPanel/", fashion = "FasionPanel/";
    return {
        {"PetAttributes", "PetPanel", [] { PetPanel::ButtonOpen(); },
         {pet + "Left/Name", pet + "Right/Toggle/0/Label", pet + "Right/Up/Sui", pet + "Right/Up/UpS/Label", pet + "Right/Guard/Attr",
          pet + "Right/Guard/Name", pet + "Right/Down/0/0/L1", pet + "List/Grid/40001/lv", pet + "Res/Gold"},
         {pet + "Right/Up/Sui"}},
        {"PetFeeding", "PetPanel",
         [] {
             // The window is opened first and then switched through its second toggle; the paths
             // expected below lie under Right/Down/1, where the case above looks under
             // Right/Down/0.
             PetPanel::ButtonOpen();
             PetPanel::instance()->gameObject()->FindChild("Right/Toggle/1")->GetComponent<eng::ui::Toggle>()->Set(true);
         },
         {pet + "Right/Up/EXP/Exp", pet + "Right/Up/LevelUp/lv2", pet + "Right/Down/1/Grid/200211/addExp"}},
        {"SuitWindow", "SuitPanel", [] { SuitPanel::ButtonOpen(); },
         {suit + "Info/Name", suit + "Name2", suit + "Info/Chips", suit + "Info/ButtonStarUp/Label", suit + "Info/ButtonEquip/Label",
          suit + "Info/Attrs/0/Label", suit + "Info/Table/StarDesc/01/Label", suit + "ButtonFasion/Label"},
         {suit + "Info/Chips"}},
        {"NewSuit", "HeroResult", [] { HeroResult::ShowSuit(1, 2, nullptr); }, {"HeroResult/Name"}},
        {"NewHeroFragments", "HeroResult", [] { HeroResult::Show(Me, true, 30, nullptr); }, {"HeroResult/Name", "HeroResult/Convert/Num"}},
        {"Titles", "TitlePanel",
         [] {
             // Changes the live player, so SetUp must have put one in NetData. The titles are
             // written before Refresh, which is called by hand here because this case has no
             // ButtonOpen.
             PlayerData& p = *NetData::playerData;
             p.hasTitle.Set(1, 100);
             p.hasTitle.Set(2, 40);
             p.title = 1;
             TitlePanel* w = TitlePanel::instance();
             w->RootShow(true);
             w->Refresh();
         },
         {"TitlePanel/About", "TitlePanel/Pre", "TitlePanel/SkillAbout", "TitlePanel/Button2/Label", "TitlePanel/List/Grid/1/Use"}},
        {"Fashion", "FasionPanel",
         [] {
             // 400001 is also the id of an item SetUp puts in the bag.
             FasionPanel::ButtonOpen();
             FasionPanel::instance()->OpenItem(400001, 1);
         },
         {fashion + "Buy/Name", fashion + "Buy/Attr", fashion + "Buy/Part", fashion + "Buy/TAttr", fashion + "Buy/Up/Label",
          fashion + "Sets/Grid/2/Label"},
         // The piece's name in its quality's colour.
         {fashion + "Buy/Part", fashion + "Buy/Name"}},
    };
}

class PetSuitScreensTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // A fatal failure inside a helper returns only from that helper; the macro makes SetUp
        // return too, and googletest then skips the test body.
        ASSERT_NO_FATAL_FAILURE(LoadSampleTables());
        CreateGameControl();
        std::shared_ptr<PlayerData> p = Wanderer(20);
        std::shared_ptr<HeroData> me = MainHero(*p, Me, 5, 2, 20);
        // Both pets start alike; only 40001 is then marked as had and raised, so 40002 keeps its
        // starting values.
        for (int32_t id : {40001, 40002}) p->petList.Set(id, std::make_shared<PetData>(id, 1, 1, QualityType::White));
        PetData& cat = *p->GetPet(40001);
        cat.have = true;
        cat.SetStar(2);
        cat.SetQuality(QualityType::Blue);
        cat.SetLevel(3);
        // The bond is stored on both sides, here on the pet and next on the hero, so a change to
        // one needs the matching change to the other.
        cat.bindHero = me;
        me->bindPet = p->GetPet(40001);
        p->AddBackItem(std::make_shared<ItemData>(900, 200201, 25));
        // The PetFeeding case looks for this item by id, in the path ending Grid/200211/addExp.
        p->AddBackItem(std::make_shared<ItemData>(901, 200211, 6));
        p->AddBackItem(std::make_shared<ItemData>(902, 200006, 4));
        p->AddBackItem(std::make_shared<ItemData>(903, 400001, 1));
        p->AddBackItem(std::make_shared<ItemData>(904, 2400001, 5));
        p->SetRes(ResType::Gold, 125000, false);
        p->SetRes(ResType::Money, 300, false);
        // The singleton outlives a single test and Suit only appends, so the list is emptied first
        // to hold exactly the two suits below.
        UserDataManager::Instance().mSuitDataManager->mSuitDataList.clear();
        Suit(1, 0, false, false);
        Suit(2, 1, true, true);
        GameUIMain::RegisterTemplate();
        GameUIHero::RegisterTemplate();
        InstantiateUnderCamera({GameUIMain::TemplateName, GameUIHero::TemplateName, PetPanel::TemplateName, SuitPanel::TemplateName,
                                HeroResult::TemplateName, TitlePanel::TemplateName, FasionPanel::TemplateName});
    }
};

TEST_P(PetSuitScreensTest, EveryLabelIsDrawnInItsBoxAndStandsOut) {
    ExpectWindowReads(ShowOverMain(40, "pets-", kCamera), kCamera, GetParam().labels, GetParam().dark, {.shown = true, .apart = true, .whole = true});
}

INSTANTIATE_TEST_SUITE_P(Screens, PetSuitScreensTest, ::testing::ValuesIn(Cases()), CaseName());

} // namespace
} // namespace Devozaz::test
