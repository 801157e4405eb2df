// Alchemy against the sandbox's game server: the price ladder and the five-buy sum, the buttons by
// the day's allowance, the bonus hint, the tips from the gold and diamonds seen before and after a
// buy, a batch of five asked one buy after another, a refused buy that frees the window, and the
// day tick while the window is open.
#include "tests/support/FeatureFixture.h"

#include <string>
#include <vector>

#include "engine/platform/Analytics.h"
#include "engine/res/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "src/app/DevozazTools.h"
#include "src/data/PlayerData.h"
#include "src/items/MainAlchemy.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/boxes/One_YesNoBox.h"
#include "src/net/MessageControl.h"
#include "tests/shop/ShopTips.h"

namespace Devozaz::test {
namespace {

// The purchase reply: gold and diamonds as the server now holds them, and the day's buys.
Body Bought(int32_t gold, int32_t diamonds, uint8_t count) {
    // The leading 2 matches the two records that follow, each a kind byte, a value, a zero and a
    // closing byte. Gold's closing byte carries the day's buys and the diamonds' is 0, so
    // Bought(500, 490, 1) means 500 gold, 490 diamonds and one buy made.
    Body b(MessageControl::SM_RESOURCE_REPLY);
    b.Byte(2).Byte(1).Int(gold).Int(0).Byte(count).Byte(2).Int(diamonds).Int(0).Byte(0);
    return b;
}

class AlchemyTest : public FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        SetNamedLanguageTexts(FirstTextId, LastTextId,
                              {{-40884, "short {0}"}, {-40313, "next {0}"}, {-40314, "in {0}: {1}"}, {-20027, "x{0} +{1} {2}"},
                               {-20025, "+{0} {1}"}, {-20026, "-{0} {1}"}});
        // Row 84 holds the base gain of 500 and then the price ladder 10, 20, 40. Row 132 holds
        // pairs of buy number and factor: the 3rd buy counts 2 times, the 10th 5 times. The vip
        // row below gives the ten buys a day that the "/10" labels show.
        LoadTable(XmlType::constantTemplate, {{84, {{"value", "500,10,20,40"}}}, {132, {{"value", "3,2,10,5"}}}});
        LoadTable(XmlType::vipTemplate, {{0, {{"gold", "10"}}}});
        ASSERT_NO_FATAL_FAILURE(EnterWorld());
        // The message box has to exist before a test runs, because OpenBox reads its instance
        // without a null check.
        GameUIMessageBox::RegisterTemplate();
        ASSERT_TRUE(eng::Templates::Instantiate(GameUIMessageBox::TemplateName));
        MainAlchemy::RegisterTemplate();
        ASSERT_TRUE(eng::Templates::Instantiate(MainAlchemy::TemplateName));
        driver.Step();
        w = MainAlchemy::instance();
        ASSERT_NE(w, nullptr);
        tips.Listen();
    }
    // The buys the server has received so far (each read of the sent frames takes them).
    size_t Buys() {
        std::string error;
        // Reading the frames empties the list, so the count is kept in a member. Asking twice in a
        // row returns the same total, which lets a wait condition poll it.
        for (const auto& f : game.SentFrames(&error)) bought += f.id == MessageControl::CM_RESOURCE_BUY;
        return bought;
    }
    size_t bought = 0;
    static One_YesNoBox* OpenBox() {
        for (const auto& b : GameUIMessageBox::instance()->yesNoBoxlist)
            if (b && b->gameObject()->activeInHierarchy()) return b.Get();
        return nullptr;
    }
    bool Shown() const { return w->gameObject()->activeSelf(); }
    MainAlchemy* w = nullptr;
    ShopTips tips;
};

TEST_F(AlchemyTest, TheLadderPricesEachBuyAndTheLastPriceHolds) {
    // The argument is the number of buys already made: 0 costs 10, 1 costs 20, and from 2 on the
    // last price of 40 stays.
    const int32_t prices[] = {10, 20, 40, 40, 40, 40};
    for (int32_t t = 0; t < 6; ++t) EXPECT_EQ(MainAlchemy::GetUseMoney(t), prices[t]) << t;
    EXPECT_EQ(MainAlchemy::CanGetGold(), 500);
    // Five buys from the start of the ladder cost 10 + 20 + 40 + 40 + 40 = 150.
    EXPECT_EQ(MainAlchemy::GetMoneyByTime(5), 150);
    struct Case {
        int32_t diamonds;
        bool asked;
        const char* box;
    };
    // The five-buy button checks the whole sum up front: 149 diamonds are one short, so a box
    // names the gap and nothing is sent, while exactly 150 is enough.
    for (const Case& c : {Case{149, false, "short 1"}, Case{150, true, ""}}) {
        player->SetRes(ResType::Money, c.diamonds, false);
        MainAlchemy::ButtonOpen();
        const size_t before = Buys();
        Answered(MessageControl::CM_RESOURCE_BUY, {Bought(500, c.diamonds - 10, 1)}, [&] { w->ButtonGetFive(); });
        EXPECT_EQ(Buys(), before + (c.asked ? 1 : 0)) << c.diamonds;
        One_YesNoBox* box = OpenBox();
        EXPECT_EQ(box ? box->label->text() : "", c.box);
        // A box left open would be found again by OpenBox in the next case, which expects none.
        if (box) box->ButtonNo();
    }
}

TEST_F(AlchemyTest, TheButtonsFollowTheAllowanceAndTheHintTheBonusPairs) {
    struct Case {
        int32_t made;
        bool one, five;
        const char* hint;
    };
    // The hint counts to the next bonus buy: with 0 made the 3rd is 3 away, with 2 made it is the
    // next, and from 5 made the 10th counts. The five-buy button needs five buys left, so it is on
    // at 5 made and off at 6.
    const Case cases[] = {{0, true, true, "in 3: 2"}, {2, true, true, "next 2"}, {5, true, true, "in 5: 5"},
                          {6, true, false, "in 4: 5"}, {9, true, false, "next 5"}, {10, false, false, "[FFFF00]L-40167[-]"}};
    for (const Case& c : cases) {
        player->alchemyBuyTime = c.made;
        MainAlchemy::ButtonOpen();
        EXPECT_EQ(w->OneBtn->isEnabled(), c.one) << c.made;
        EXPECT_EQ(w->MulBtn->isEnabled(), c.five) << c.made;
        EXPECT_EQ(w->msgLabel->text(), c.hint) << c.made;
        EXPECT_EQ(w->UseLabel->text(), std::to_string(10 - c.made) + "/10");
    }
}

TEST_F(AlchemyTest, TheTipsSayTheFactorTheGoldAndTheDiamondsSpent) {
    struct Case {
        int32_t gained;
        const char* tip;
    };
    const std::string gold = DevozazTools::GetResLanguage(ResType::Gold), money = DevozazTools::GetResLanguage(ResType::Money);
    // A gain of 1500 is three times the base 500, so the tip names the factor; 750 is no whole
    // multiple and the tip has the gold alone.
    for (const Case& c : {Case{1500, "x3 +1500 "}, Case{750, "+750 "}}) {
        player->alchemyBuyTime = 0;
        // Both balances are set afresh because the tips come from differences: 1000 to 2500 gives
        // +1500, and 100 to 90 gives -10.
        player->SetRes(ResType::Gold, 1000, false);
        player->SetRes(ResType::Money, 100, false);
        MainAlchemy::ButtonOpen();
        // Cleared after the opening, so that the exact comparison below sees the tips of this buy
        // alone.
        tips.texts.clear();
        Answered(MessageControl::CM_RESOURCE_BUY, {Bought(1000 + c.gained, 90, 1)}, [&] { w->ButtonGetOne(); });
        EXPECT_EQ(tips.texts, (std::vector<std::string>{c.tip + gold, "-10 " + money}));
        EXPECT_TRUE(w->isPlay) << "the furnace plays";
        w->ButtonExit();
        EXPECT_TRUE(Shown()) << "the exit waits for the animation";
        driver.Advance(2);
        EXPECT_FALSE(w->isPlay);
        // The reply put the day's count at 1, so the label moves on to the second price of the
        // ladder.
        EXPECT_EQ(w->MoneyLabel->text(), "20");
    }
    // Both cases spend 10 of 100 diamonds, so the last record reads the same whichever case wrote
    // it; its balance is the one after the buy.
    const eng::AnalyticsRecord* loss = eng::Analytics::Last(eng::AnalyticsRecord::Kind::CoinSpent, "getGold");
    ASSERT_NE(loss, nullptr);
    EXPECT_EQ(loss->Param("amount"), "10");
    EXPECT_EQ(loss->Param("balance"), "90");
}

TEST_F(AlchemyTest, FiveBuysGoOneAfterAnotherAndARefusalEndsTheBatch) {
    player->SetRes(ResType::Money, 500, false);
    MainAlchemy::ButtonOpen();
    Answered(MessageControl::CM_RESOURCE_BUY, {Bought(500, 490, 1)}, [&] { w->ButtonGetFive(); });
    EXPECT_EQ(Buys(), 1u) << "one buy in flight";
    EXPECT_EQ(w->CanClickCount, 4);
    EXPECT_TRUE(w->isPlay);
    EXPECT_FALSE(w->FurnaceAtRest()) << "the furnace swings through the batch";
    // The second buy goes out only while the driver steps, so its reply must be in place before
    // the wait. It costs 20, which takes the diamonds from 490 to 470.
    game.Server().SetReply(MessageControl::CM_RESOURCE_BUY, {Written(Bought(1000, 470, 2))});
    ASSERT_TRUE(::testsupport::StepUntilLoopback(driver, [&] { return player->alchemyBuyTime == 2; }, game.Wait));
    // The third buy is refused: the batch ends there and the window is free again.
    game.Server().SetReply(MessageControl::CM_RESOURCE_BUY,
                           {Written(Body(20000).Short(-20110).Short(MessageControl::SM_RESOURCE_REPLY))});
    const bool ended = ::testsupport::StepUntilLoopback(driver, [&] { return Buys() == 3u && !w->isPlay; }, game.Wait);
    ASSERT_TRUE(ended);
    // Sixty more steps give a fourth buy time to go out, so the unchanged count shows that the
    // remaining two were given up.
    driver.Step(60);
    EXPECT_EQ(Buys(), 3u);
    EXPECT_EQ(w->CanClickCount, 0);
    EXPECT_FALSE(w->isPlay);
    EXPECT_TRUE(w->FurnaceAtRest());
    // The refused buy does not use up the allowance: two of ten are spent.
    EXPECT_EQ(w->UseLabel->text(), "8/10");
    // The bag's sales are answered with this same reply id, so a callback left behind could be run
    // by a reply that belongs to another request.
    EXPECT_TRUE(MessageControl::instance()->res_CallBack == eng::Handler()) << "the refused buy's callback is dropped";
    w->ButtonExit();
    EXPECT_FALSE(Shown());
}

TEST_F(AlchemyTest, TheDayTickWhileOpenResetsTheCount) {
    player->alchemyBuyTime = 10;
    MainAlchemy::ButtonOpen();
    EXPECT_FALSE(w->OneBtn->isEnabled());
    // The window is not opened again after the tick, so the button and both labels have to refresh
    // from the event itself, back to the first price of 10.
    TimeManager::instance()->DoEvent(TimeManager::EVENT_TIMEFLOW_DAY);
    EXPECT_EQ(player->alchemyBuyTime, 0);
    EXPECT_TRUE(w->OneBtn->isEnabled());
    EXPECT_EQ(w->UseLabel->text(), "10/10");
    EXPECT_EQ(w->MoneyLabel->text(), "10");
}

} // namespace
} // namespace Devozaz::test
