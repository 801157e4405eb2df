// The count boxes as the player drives them: the multi-buy counter's clamps and total, the
// multi-claim box that never touches the host, the sell and use sliders, and the item tips box.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/UiDriver.h"
#include "engine/core/World.h"
#include "engine/res/Templates.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Sprite.h"
#include "src/app/DevozazTools.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/net/NetData.h"
#include "src/shop/OAData.h"
#include "tests/support/LanguageTexts.h"
#include "tests/support/ResetClient.h"
#include "tests/support/SampleTables.h"

namespace Devozaz::test {
namespace {

// Shows the count boxes and the tips box, works them through driver clicks, typed text or direct
// calls, and reads back their counts, labels and answers. Boxes shown by the host's static calls
// land in a list per kind, where the tests fetch them by index; the multi-claim box is built
// straight into a window instead. The multi-buy callback writes to a shared list of strings, so
// its last entry is the latest answer. A host must exist before a box is shown, and the multi-buy
// and multi-claim boxes need one driver step before they are clicked.
class CountBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetClient();
        GameUIMessageBox::RegisterTemplate();
        hostObject = eng::Templates::Instantiate(GameUIMessageBox::TemplateName);
        host = GameUIMessageBox::instance();
        ASSERT_NE(host, nullptr);
        NetData::playerData = std::make_shared<PlayerData>();
        // The expected strings further down are these patterns filled in: a limit of 5 gives "may
        // buy 5", and six owned pieces give "owned 6".
        SetLanguageTexts({{-41304, "may buy {0}"}, {-41313, "owned {0}"}, {One_TipsBox::TextBuy, "Buy"},
                          {One_TipsBox::TextCompose, "Smelt"}, {One_TipsBox::TextWish, "Wish"}});
    }
    void TearDown() override {
        // The objects go before the template they were made from, and the client state is reset
        // last.
        eng::World::Reset();
        eng::Templates::Unregister(GameUIMessageBox::TemplateName);
        testsupport::ResetClient();
    }
    // A multi-buy box after its first frame (its handlers attached).
    One_MutiBuyBox* MultiBuy(int32_t limit, int32_t price = 30) {
        GameUIMessageBox::ShowMutiBuyBox(210001, 1, limit, ResType::Gold, price,
                                         [this](bool yes, int32_t n) { answers.push_back((yes ? "buy " : "close ") + std::to_string(n)); });
        driver.Step();
        // The last entry is the box just shown only while one multi-buy box is open at a time. The
        // loop below relies on this too: each round ends with a buy, and the next one expects its
        // box at "MessageBox/0" again.
        return host->mutiBuyBoxlist.back().Get();
    }

    eng::UiDriver driver;
    eng::Ref<eng::GameObject> hostObject;
    GameUIMessageBox* host = nullptr;
    std::vector<std::string> answers;
};

TEST_F(CountBoxTest, TheMultiBuyCounterStaysWithinOneAndItsLimit) {
    struct Case {
        const char* what;
        int32_t limit, start;
        std::vector<std::string> steps; // a button's name, or "type TEXT" submitted
        int32_t count;
        bool limitShown;
    };
    // Ten times +10 from 1 would be 101 and stops at 99; +10 from 1 under a limit of 5 would be 11
    // and stops at 5. A limit of -1 hides the limit label. A limit of 0 shows "may buy 0" but does
    // not cap the count, so a typed 99 stays. Letters leave the count at 1.
    const Case cases[] = {
        {"no limit lets 99 be bought", -1, 1, {"AddTen", "AddTen", "AddTen", "AddTen", "AddTen", "AddTen", "AddTen", "AddTen", "AddTen", "AddTen"}, 99, false},
        {"a limit of 5 stops +10", 5, 1, {"AddTen"}, 5, true},
        {"typed 250 with no limit", -1, 1, {"type 250"}, 99, false},
        {"typed letters", -1, 1, {"type abc"}, 1, false},
        {"-10 from 3", -1, 3, {"SubTen"}, 1, false},
        {"-1 from 1", 5, 1, {"SubOne"}, 1, true},
        {"a limit of 0 shows 0 and allows 99", 0, 1, {"type 99"}, 99, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        One_MutiBuyBox* box = MultiBuy(c.limit);
        // The start count is written straight into the field, so SetNum has to follow to carry it
        // to the input and the total.
        box->inputNum = c.start;
        box->SetNum();
        for (const std::string& step : c.steps) {
            // Searching backwards from position 0 can only match at the start, so this is a prefix
            // test. Steps without the prefix are taken as button names.
            if (step.rfind("type ", 0) == 0) {
                // The five characters of "type " are cut off, and the line break submits the text,
                // which is when the count is read from it.
                ASSERT_TRUE(driver.Type("MessageBox/0/NumInput", step.substr(5) + "\n"));
            } else {
                ASSERT_TRUE(driver.Click("MessageBox/0/" + step));
            }
        }
        EXPECT_EQ(box->inputNum, c.count);
        EXPECT_EQ(box->numInput->value(), std::to_string(c.count));
        // 30 is the default price of MultiBuy, so a count of 99 must show 2970. Change both
        // together.
        EXPECT_EQ(box->allPrice->text(), std::to_string(30 * c.count));
        EXPECT_EQ(box->canBuyCount->gameObject()->activeSelf(), c.limitShown);
        if (c.limitShown) {
            EXPECT_EQ(box->canBuyCount->text(), "may buy " + std::to_string(c.limit));
        }
        // Buying must report the clamped count, not what was typed or added up: the 250 case
        // answers "buy 99".
        ASSERT_TRUE(driver.Click("MessageBox/0/ButtonBuy"));
        EXPECT_EQ(answers.back(), "buy " + std::to_string(c.count));
    }
}

TEST_F(CountBoxTest, TheMultiBuyBoxShowsWhatThePlayerOwnsAndThePlainTotal) {
    auto owned = std::make_shared<ItemData>(3, 210001, 6);
    // The stack has the same item number that MultiBuy offers, and it is added before the box
    // opens, because the owned label is checked without any later refresh.
    NetData::playerData->AddBackItem(owned);
    One_MutiBuyBox* box = MultiBuy(-1);
    EXPECT_EQ(box->hasCount->text(), "owned 6");
    box->inputNum = 4;
    box->SetNum();
    // Four pieces at 30 each; the total is written as plain digits.
    EXPECT_EQ(box->allPrice->text(), "120");
    // Closing answers too, with false and the current count, unlike the multi-claim box below.
    box->OnCloseBtn();
    EXPECT_EQ(answers, (std::vector<std::string>{"close 4"}));
}

TEST_F(CountBoxTest, TheMultiClaimBoxCountsBetweenOneAndTheClaimsLeftAndNeverTouchesTheHost) {
    // The window is a root object of its own, so the click paths start at "LimitedReward" and not
    // at the host.
    eng::ui::Node window(eng::GameObject::Create("LimitedReward").Get());
    One_OaMutibuyBox* box = One_OaMutibuyBox::Build(window);
    auto entry = std::make_shared<OAData>();
    // Nine claims allowed less two already made leave 7, which is both the label's number and the
    // upper bound of the counter.
    entry->tCanGetRewardNum = 9;
    entry->tClickGetRewardNum = 2;
    std::vector<int32_t> claimed;
    box->Show(entry, [&](std::shared_ptr<OAData> e, int32_t n) {
        EXPECT_EQ(e, entry);
        claimed.push_back(n);
    });
    driver.Step();
    EXPECT_EQ(box->canBuyCount->text(), "may buy 7");
    // From 1, +10 would give 11 and stops at 7; the +1 after it must not pass 7 either.
    for (const char* b : {"AddTen", "AddOne"}) ASSERT_TRUE(driver.Click(std::string("LimitedReward/One_OaMutibuyBox/") + b));
    EXPECT_EQ(box->inputNum, 7);
    // From 7, -10 would fall to -3 and stops at 1, and -1 then leaves it there.
    for (const char* b : {"SubTen", "SubOne"}) ASSERT_TRUE(driver.Click(std::string("LimitedReward/One_OaMutibuyBox/") + b));
    EXPECT_EQ(box->inputNum, 1);
    ASSERT_TRUE(driver.Click("LimitedReward/One_OaMutibuyBox/ButtonBuy"));
    EXPECT_EQ(claimed, (std::vector<int32_t>{1}));
    // The host was instantiated in SetUp, so this shows that the box leaves it hidden, not merely
    // that no host is around.
    EXPECT_FALSE(hostObject->activeSelf());
    EXPECT_TRUE(host->IsClose());
    // The same box is shown a second time with a fresh callback. Had closing called it, the list
    // would hold two entries instead of the one from the purchase above.
    box->Show(entry, [&](std::shared_ptr<OAData>, int32_t n) { claimed.push_back(n); });
    box->OnCloseBtn();
    EXPECT_EQ(claimed.size(), 1u) << "closing answers nothing";
}

TEST_F(CountBoxTest, TheSliderMapsOntoTheCountsFromOneToTheStack) {
    struct Case {
        int32_t stack, num;
        float value;
        int32_t count;
    };
    // Half of a stack of 10 gives 5, while the left end gives 1 and never 0. The right end must
    // reach the whole stack, also for 300, and a stack of 1 stays at 1 wherever the slider stands.
    const Case cases[] = {{10, 10, 0.5f, 5}, {10, 10, 0.0f, 1}, {10, 10, 1.0f, 10}, {300, 300, 1.0f, 300}, {1, 1, 0.3f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stack) + " at " + std::to_string(c.value));
        auto item = std::make_shared<ItemData>(4, 210001, c.stack);
        item->price = 2;
        GameUIMessageBox::ShowSellBox(item, c.num, nullptr);
        One_SellBox* box = host->sellBoxlist.at(0).Get();
        // The box opens with everything selected. From the second round on this also shows that
        // the slider does not keep the position of the round before, such as the 0.5 of the first
        // case.
        EXPECT_FLOAT_EQ(box->slider->value(), 1.0f);
        box->slider->SetValue(c.value);
        EXPECT_EQ(box->realNum, c.count);
        EXPECT_EQ(box->numLabel->text(), std::to_string(c.count));
        // At a price of 2 each, the first case sells 5 for 10.
        EXPECT_EQ(box->allPrice->text(), std::to_string(2 * c.count));
        // Each round has to close its box, since the next one looks for its own at index 0 again.
        box->ButtonNo();
    }
}

// A stack of one takes no infinite step: + and - move the slider to an end and the count stays 1.
TEST_F(CountBoxTest, ASingleStepStackKeepsItsCountOfOne) {
    auto item = std::make_shared<ItemData>(4, 210001, 1);
    GameUIMessageBox::ShowUseBox(item, 1, {});
    One_UseBox* box = host->useBoxlist.at(0).Get();
    ASSERT_TRUE(driver.Click("MessageBox/0/ButtonDelete"));
    EXPECT_FLOAT_EQ(box->slider->value(), 0.0f);
    EXPECT_EQ(box->realNum, 1);
    ASSERT_TRUE(driver.Click("MessageBox/0/ButtonAdd"));
    EXPECT_FLOAT_EQ(box->slider->value(), 1.0f);
    EXPECT_EQ(box->realNum, 1);
    box->ButtonNo();
    EXPECT_FALSE(hostObject->activeSelf());
}

TEST_F(CountBoxTest, TheTipsBoxShowsThePriceRowAndTheButtonOfItsCaller) {
    struct Case {
        const char* what;
        ResType resType;
        int32_t resValue;
        bool button;
        bool sell, notSell;
        const char* buttonText;
    };
    // The value picks the row: -1 shows neither, 0 shows the "not sellable" row, and a positive
    // value shows the price. The resource picks the button's text, so the wish case has a button
    // without a price.
    const Case cases[] = {
        {"a tapped cell", ResType::Gold, -1, false, false, false, ""},
        {"not sellable", ResType::Gold, 0, false, false, true, ""},
        {"a store item priced in gold", ResType::Gold, 500, true, true, false, "Buy"},
        {"a store item priced in smelting", ResType::Compose, 20, true, true, false, "Smelt"},
        {"a wish reward", ResType::Star, -1, true, false, false, "Wish"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto item = std::make_shared<ItemData>(0, 210001, 1);
        item->name = "Potion";
        item->about = "Heals";
        std::vector<bool> answered;
        GameUIMessageBox::ShowTipsBox(item, c.resType, c.resValue, c.button, [&](bool v) { answered.push_back(v); });
        One_TipsBox* box = host->tipsBoxlist.at(0).Get();
        EXPECT_EQ(box->nameLabel->text(), "Potion");
        EXPECT_EQ(box->about->text(), "Heals");
        EXPECT_EQ(box->rootSell->activeSelf(), c.sell);
        EXPECT_EQ(box->rootNotSell->activeSelf(), c.notSell);
        if (c.sell) {
            EXPECT_EQ(box->sell->text(), std::to_string(c.resValue));
            EXPECT_EQ(box->sellSprite->spriteName(), DevozazTools::GetResString(c.resType));
        }
        EXPECT_EQ(box->rootButton->activeSelf(), c.button);
        // The two ways out give opposite answers: choosing answers true, leaving answers false.
        // The check after the branches also demands exactly one answer.
        if (c.button) {
            EXPECT_EQ(box->buttonLabel->text(), c.buttonText);
            box->ButtonChoose();
        } else {
            box->ButtonExit();
        }
        EXPECT_EQ(answered, (std::vector<bool>{c.button}));
    }
}

TEST_F(CountBoxTest, TheTipsBoxWritesStrengthAndRuneAttributes) {
    LoadSampleTables();
    SetLanguageTexts({{-40463, "Attack"}, {-40465, "Defence"}});
    auto gem = std::make_shared<ItemData>(0, 310001, 1);
    gem->type = ItemType::Stone;
    gem->name = "Gem";
    gem->attributeRunesExList.Set(AttributeType::attack, 5);
    gem->attributeRunesExList.Set(AttributeType::phyDefense, 3);
    GameUIMessageBox::ShowTipsBox(gem, ResType::Gold, -1, false, nullptr);
    One_TipsBox* box = host->tipsBoxlist.at(0).Get();
    const std::string runes = box->addRunesAttr->text();
    // A stone's attributes run on in one line, while the equipment further down gets a line break
    // after each attribute.
    EXPECT_EQ(runes.find('\n'), std::string::npos) << "one line, one attribute after the other: " << runes;
    EXPECT_NE(runes.find("[FFFF00]Attack[-] "), std::string::npos) << runes;
    EXPECT_TRUE(box->rootRunes->activeSelf());
    EXPECT_FALSE(box->rootBase->activeSelf());
    EXPECT_EQ(box->fightNum->text(), "");
    // The box must be hidden here, because the loop below keeps using this pointer and counts on
    // the next tips box being the same object.
    box->ButtonExit();

    struct Case {
        int32_t level;
        std::string name;
    };
    // Level 0 adds no suffix; level 3 appends a coloured "+3" to the name.
    const Case cases[] = {{0, "Helm"}, {3, "Helm[FFBE00]+3[-]"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        auto helm = std::make_shared<ItemData>(0, 100001, 1);
        helm->type = ItemType::Equip;
        helm->name = "Helm";
        helm->SetStrengthLv(c.level);
        helm->attributeRunesExList.Set(AttributeType::attack, 5);
        helm->attributeRunesExList.Set(AttributeType::phyDefense, 3);
        GameUIMessageBox::ShowTipsBox(helm, ResType::Gold, -1, false, nullptr);
        EXPECT_EQ(box->nameLabel->text(), c.name);
        const std::string lines = box->addRunesAttr->text();
        // Two attributes give two line breaks, as the last line is ended as well.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 2) << "a line each, the last one ended too: " << lines;
        EXPECT_TRUE(box->fightSprite->gameObject()->activeSelf());
        // The expected value is read from the item after the box was shown, so the test ties the
        // label to the item without fixing a number.
        EXPECT_EQ(box->fightNum->text(), std::to_string(helm->gs));
        box->ButtonExit();
    }
}

} // namespace
} // namespace Devozaz::test
