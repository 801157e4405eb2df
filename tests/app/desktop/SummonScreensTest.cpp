// The lottery's choose view, its result after a ten draw, the magic box after a draw and alchemy,
// painted at the render size as a player reads them: each label's text in its box and standing
// out from what lies under it, the labels that carry the windows' figures among them, and every
// shown button with its caption. With DEVOZAZ_SCREENS set to a folder, each is also written there
// as a PNG to look at.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/res/Templates.h"
#include "engine/ui/SpriteFaces.h"
#include "src/app/DevozazTools.h"
#include "src/app/UIManager.h"
#include "src/data/PlayerData.h"
#include "src/data/RewardData.h"
#include "src/items/GameUIStoneBox.h"
#include "src/items/IconItem.h"
#include "src/items/ItemControl.h"
#include "src/items/MagicBox.h"
#include "src/items/MainAlchemy.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/boxes/One_YesNoBox.h"
#include "src/net/NetData.h"
#include "tests/app/desktop/ScreenFixture.h"

namespace Devozaz::test {
namespace {

// The state the road's role enters with: the free single draw due, a wish free in an hour.
void State() {
    auto& data = GameUIStoneBox::saveData;
    TimeManager* time = TimeManager::instance();
    const DateTime now = time ? time->serverTime() : DateTime{};
    data[StoneBoxType::StoneOne] = {StoneBoxType::StoneOne, 1, now, 4};
    data[StoneBoxType::MoneyOne] = {StoneBoxType::MoneyOne, 1, now + std::chrono::hours(1), 20};
    data[StoneBoxType::MoneyTen] = {StoneBoxType::MoneyTen, 0, now, 2};
    data[StoneBoxType::StoneTen] = {StoneBoxType::StoneTen, 0, now, 1};
    NetData::playerData->luck = 3;
}

// A reward of one fixed-drop row, as a card of the result.
std::shared_ptr<RewardData> Card(int32_t drop) {
    auto r = std::make_shared<RewardData>();
    r->AnalysisDrop(drop);
    return r;
}

std::vector<DriverCase> Cases() {
    const std::string choose = "StoneBoxPanel/Choose/";
    return {
        {"LotteryChoose", "StoneBoxPanel",
         [](eng::UiDriver&) {
             State();
             GameUIStoneBox::ButtonOpen();
         },
         {choose + "One/Title", choose + "MoneyOne/Title", choose + "RightCount", choose + "One/Label", choose + "Ten/Label",
          choose + "MoneyOne/Label", choose + "MoneyTen/Label", "StoneBoxPanel/TopLeft/Stone", "StoneBoxPanel/TopLeft/Money"},
         {"StoneBoxPanel/Choose/One/Title"}}, // the free title's green, which the window fixes, light on the card's panel
        {"LotteryResult", "StoneBoxPanel",
         [](eng::UiDriver& driver) {
             State();
             GameUIStoneBox::ButtonOpen();
             GameUIStoneBox* w = GameUIStoneBox::instance();
             w->nowUse = StoneBoxType::StoneTen;
             w->getReward.clear();
             // Items and resources only: the reveal does not stop on a hero display.
             for (int32_t drop : {1, 2, 3, 91002, 91005, 91008, 1, 2, 3, 91002}) w->getReward.push_back(Card(drop));
             w->RefreshResult();
             w->OpenResult();
             UIManager::instance()->StartRoutine(GameUIStoneBox::Play(eng::Ref<GameUIStoneBox>(w)));
             driver.StepUntil([w] { return w->rootButton->activeSelf(); }, 2000);
         },
         {"StoneBoxPanel/Result/RootButton/ButtonAgain/Pay", "StoneBoxPanel/Result/jizhi"}},
        {"MagicBoxDrawn", "MagicBoxPanel",
         [](eng::UiDriver& driver) {
             MagicBox::ButtonOpen();
             // No server here: the box that the failed send raises is answered.
             for (const auto& box : GameUIMessageBox::instance()->messageBoxlist)
                 if (box && box->gameObject()->activeInHierarchy()) box->ButtonOK();
             MagicBox* w = MagicBox::instance();
             driver.Step(70);
             RewardData rd;
             rd.AnalysisDrop(1); // gold, diamonds and two kinds of item
             rd.resultHero.push_back(10003);
             w->fillIcons(rd);
             for (int32_t i = 0; i < 6; ++i) w->GetItem(i)->index = i;
             w->PlayFinish();
         },
         {"MagicBoxPanel/BottomWindow/Money", "MagicBoxPanel/BottomWindow/Gold", "MagicBoxPanel/BottomWindow/UseMoney",
          "MagicBoxPanel/Box/ItemList/0/Count", "MagicBoxPanel/Box/ItemList/1/Count"}},
        {"Alchemy", "AlchemyPanel",
         [](eng::UiDriver&) {
             NetData::playerData->alchemyBuyTime = 2;
             MainAlchemy::ButtonOpen();
         },
         {"AlchemyPanel/Window/UseLabel", "AlchemyPanel/Window/MoneyLabel", "AlchemyPanel/Window/GoldLabel",
          "AlchemyPanel/Window/msgLabel"}},
    };
}

class SummonScreensTest : public PictureTest<DriverCase> {
protected:
    void SetUp() override {
        if (!SetUpWithTables()) return;
        Wanderer(30);
        DevozazTools::SetRes(ResType::Money, 300, false);
        DevozazTools::SetRes(ResType::Gold, 12000, false);
        ItemControl::AddItem(8201, 200090, 10, false);
        GameUIMessageBox::RegisterTemplate();
        eng::Templates::Instantiate(GameUIMessageBox::TemplateName);
        GameUIStoneBox::RegisterTemplate();
        MagicBox::RegisterTemplate();
        MainAlchemy::RegisterTemplate();
        InstantiateAll({GameUIStoneBox::TemplateName, MagicBox::TemplateName, MainAlchemy::TemplateName});
    }
};

TEST_P(SummonScreensTest, EveryLabelIsDrawnInItsBoxAndStandsOut) {
    ExpectWindowReads(ShownByDriver("summon-"), "", GetParam().labels, GetParam().dark, {.shown = true, .whole = true});
}

TEST_P(SummonScreensTest, EveryShownButtonShowsItsCaption) { ExpectWindowShowsCaptions(ShownByDriver("summon-")); }

INSTANTIATE_TEST_SUITE_P(Screens, SummonScreensTest, ::testing::ValuesIn(Cases()), CaseName());

} // namespace
} // namespace Devozaz::test
