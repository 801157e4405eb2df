// The lottery against the sandbox's game server: the gate before a draw for each kind, the draw's
// bytes and what its result applies, the free-draw titles and the draw-cycle text, the summon dot
// with the window closed, and the reveal of the cards on the test clock.
#include "tests/support/FeatureFixture.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/platform/Analytics.h"
#include "engine/res/Templates.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/app/AudioManager.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/data/RewardData.h"
#include "src/heroes/HeroResult.h"
#include "src/items/GameUIStoneBox.h"
#include "src/items/One_StoneBox.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/boxes/One_YesNoBox.h"
#include "src/shop/PayPanel.h"
#include "src/shop/VIPPanel.h"
#include "tests/shop/ShopTips.h"
#include "tests/items/LotteryState.h"
#include "tests/support/MessageBoxes.h"
#include "tests/support/MainScreen.h"

namespace Devozaz::test {
namespace {

using ::testsupport::OpenYesNoBox;

// Instance ids are separate from these template ids: the tests give the scroll stack instance id
// 500 and drawn items ids from 9001 up. HeroPiece is tied to PieceHero by the item table, whose
// effectArg for it is 10002.
constexpr int32_t Scroll = 200090, Potion = 200001, HeroPiece = 200102, Hero = 10003, PieceHero = 10002;
// Milliseconds on the test clock. The 64-bit literal matters, because the seconds times 1000 do
// not fit in 32 bits.
constexpr int64_t Noon = (int64_t{1767225600} + 12 * 3600) * 1000;

using lottery::Kind;
using lottery::State;

// One drop block: 'g' gold 100, 'i' a potion (quality 4), 'h' the hero, 'f' three fragments.
void Block(Body& b, char what, int32_t id) {
    // A block is three counted lists: resources (type byte, int amount), items (instance id,
    // template id, short count) and heroes. Each hero id is followed by a byte: 0 for the hero
    // himself, 1 when an item entry follows with the fragments given in his place. The id argument
    // is used only by 'i' and 'f'.
    switch (what) {
    case 'g': b.Byte(1).Byte(1).Int(100).Byte(0).Byte(0); break;
    case 'i': b.Byte(0).Byte(1).Int(id).Int(Potion).Short(1).Byte(0); break;
    case 'h': b.Byte(0).Byte(0).Byte(1).Int(Hero).Byte(0); break;
    default: b.Byte(0).Byte(0).Byte(1).Int(PieceHero).Byte(1).Int(id).Int(HeroPiece).Short(3); break;
    }
}

// Builds a draw reply: the card count in one byte, then one block per letter in card order. Ids
// are incremented before use and restart with each reply, so the item on the first card has
// instance id 9001 and the one on the third 9003. An empty string writes a count of 0.
Body Drawn(const std::string& cards) {
    Body b(GameUIStoneBox::SM_LOTTERY_DRAW);
    b.Byte(static_cast<uint8_t>(cards.size()));
    int32_t id = 9000;
    for (char c : cards) Block(b, c, ++id);
    return b;
}

// Plays the lottery window against the answering server. A test usually sets the server's state
// with Login, the purse with Hold, opens the window and then draws through one of its buttons, so
// the gate, the request and the result handling all run as they do for a click.
class LotteryTest : public FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        // Only the texts the tests read in full are given words here. An id left out shows as "L"
        // and its number, which is why expectations such as "L-20026" appear below.
        SetNamedLanguageTexts(FirstTextId, LastTextId,
                              {{-40884, "short {0}"}, {-20123, "no {0}"}, {-43200, "Scroll"}, {-40663, "free in {0}"},
                               {-40669, "bonus in {0}"}, {-40670, "rare in {0}"}});
        // The four kinds differ in price: 1 takes one scroll, 4 takes ten, 2 takes 280 diamonds
        // and 3 takes 2500. The gate cases are built around these numbers, so a change here shifts
        // their balances.
        LoadTable(XmlType::lotteryTemplate, {{1, {{"consumeItem", "200090,1"}, {"freeTime", "10"}}},
                                             {2, {{"consumeMoney", "280"}, {"freeTime", "60"}}},
                                             {3, {{"consumeMoney", "2500"}}},
                                             {4, {{"consumeItem", "200090,10"}}}});
        LoadTable(XmlType::itemTemplate, {{Scroll, {{"type", "4"}, {"amount", "999"}, {"name_i18n", "-43200"}, {"icon", "scroll"}}},
                                          {Potion, {{"type", "2"}, {"amount", "99"}, {"quality", "4"}}},
                                          {HeroPiece, {{"type", "1"}, {"item_iEffect", "9"}, {"effectArg", "10002"}, {"amount", "99"}}}});
        LoadTable(XmlType::heroBaseTemplate, {{Hero, {{"quality", "5"}}}, {PieceHero, {{"quality", "4"}}}});
        // In row 228 the first number names the drop row for the single scroll draw's extra
        // reward, row 11 with 10 gold. The third and fourth are the shown limits of the item
        // draws; they are zero here, which keeps the window in its ordinary edition.
        LoadTable(XmlType::constantTemplate, {{228, {{"value", "11,12,0,0,14,0"}}}, {135, {{"value", "10"}}}});
        LoadTable(XmlType::dropFixedTemplate, {{11, {{"resource", "1|10"}}}, {12, {{"resource", "1|20"}}}, {14, {{"resource", "1|40"}}}});
        // The event price of ten wishes: 2000 diamonds in place of 2500 while recharge mode 12 is
        // on.
        LoadTable(XmlType::rechargeTemplate, {{12000, {{"moneyGold", "2000"}}}});
        // A fatal assertion inside a helper returns from that helper only; the wrapper makes SetUp
        // stop too, so no window is made in a world that was not entered.
        ASSERT_NO_FATAL_FAILURE(EnterWorld());
        // Pins the clock, so that the milliseconds to a free draw sent by Login count from a known
        // moment and the tests can move time by exact amounts.
        TimeManager::instance()->InitTime(Noon);
        ASSERT_TRUE(MakeWindow<GameUIMessageBox>());
        ASSERT_TRUE(MakeWindow<HeroResult>());
        ASSERT_TRUE(MakeWindow<GameUIStoneBox>());
        driver.Step();
        w = GameUIStoneBox::instance();
        ASSERT_NE(w, nullptr);
        tips.Listen();
    }
    // The state arrives as the reply to a real info request, so saveData and the luck are filled
    // by the reply handler and not set by hand.
    void Login(uint8_t luck, const std::vector<Kind>& kinds) {
        Answered(GameUIStoneBox::CM_LOTTERY_INFO, {State(luck, kinds)}, [] { GameUIStoneBox::GetInfo(); });
    }
    // Sets the purse to exact amounts, not on top of what is there. A scroll stack already held
    // under id 500 has its number overwritten, even with 0; otherwise a stack is added only for a
    // positive number.
    void Hold(int32_t scrolls, int32_t diamonds) {
        if (std::shared_ptr<ItemData> held = player->GetItemByFid(500)) {
            held->num = scrolls;
        } else if (scrolls > 0) {
            player->AddBackItem(std::make_shared<ItemData>(500, Scroll, scrolls));
            player->AddBag(500);
        }
        player->SetRes(ResType::Money, diamonds, false);
    }
    // The draw asked by a click, answered with the cards given.
    void Draw(void (GameUIStoneBox::*button)(), const std::string& cards) {
        // The button is a member pointer, so one helper serves all four draws. The reply is
        // prepared before the click; when the gate refuses the draw, no request goes out for it to
        // answer.
        GameUIStoneBox* window = w;
        const std::function<void()> ask = [window, button] { (window->*button)(); };
        Answered(GameUIStoneBox::CM_LOTTERY_DRAW, {Drawn(cards)}, ask);
    }
    std::string Title(const eng::Ref<eng::ui::Label>& l) const { return l ? l->text() : "<none>"; }
    // Looks the stack up by template id, and reads a stack that has left the bag as 0.
    int32_t Scrolls() const {
        const std::shared_ptr<ItemData> s = player->GetItemByRid(Scroll);
        return s ? s->num : 0;
    }
    // Closes the full-size display as a tap does, running its callback.
    void CloseDisplay() {
        // The callback is taken out and the field emptied before it runs, because running it lets
        // the reveal go on to the next display, which sets a callback of its own. Clearing the
        // field afterwards would wipe that one, and the ten-card test waits on this field to see a
        // new display.
        HeroResult* r = HeroResult::instance();
        HeroResult::CallBack cb = std::move(r->callBack_Ok);
        r->callBack_Ok = nullptr;
        r->ButtonClose();
        if (cb) cb();
    }
    std::vector<One_StoneBox*> Cards(bool ten) const { return GameUIStoneBox::Cards(ten ? w->rootTen.Get() : w->rootOne.Get()); }

    // Not owned: it points at the window SetUp made and is checked there before any test uses it.
    GameUIStoneBox* w = nullptr;
    ShopTips tips;
};

// Every case runs in the same world, one after the other, so each sets its own state, purse and
// recharge mode before opening the window.
TEST_F(LotteryTest, TheGateByKind) {
    struct Case {
        const char* name;
        void (GameUIStoneBox::*button)();
        Kind state;
        int32_t scrolls, diamonds;
        bool mode12;
        const char* sent; // the draw request's body, or empty for none
        int32_t scrollsAfter, diamondsAfter;
        const char* tip;  // the floating tip, or empty
        const char* box;  // the not-enough-diamonds box's text, or empty
    };
    // The request is two bytes in hex, the kind and whether the draw is free: "0101" is kind 1 for
    // free, "0100" the same kind paid. One free draw with 0 ms to wait costs nothing, while with
    // 60000 ms to wait it takes one of three scrolls. A wish at 280 leaves 20 of 300, and 279 is
    // short by 1. Under mode 12, 2100 leaves 100 and 1999 is again short by 1.
    const Case cases[] = {
        {"a free single draw due now", &GameUIStoneBox::ButtonOne, {1, 1, 0, 0}, 0, 0, false, "0101", 0, 0, "", ""},
        {"a free draw due later is paid", &GameUIStoneBox::ButtonOne, {1, 1, 60000, 0}, 3, 0, false, "0100", 2, 0, "", ""},
        {"one scroll short of ten", &GameUIStoneBox::ButtonTen, {4, 0, 0, 0}, 9, 0, false, "", 9, 0, "no [FFFFFF]Scroll[-]", ""},
        {"diamonds short of a wish", &GameUIStoneBox::ButtonMoneyOne, {2, 0, 0, 0}, 0, 279, false, "", 0, 279, "", "short 1"},
        {"a wish paid", &GameUIStoneBox::ButtonMoneyOne, {2, 0, 0, 0}, 0, 300, false, "0200", 0, 20, "L-20026", ""},
        {"ten wishes under recharge mode 12", &GameUIStoneBox::ButtonMeneyTen, {3, 0, 0, 0}, 0, 2100, true, "0300", 0, 100, "L-20026", ""},
        {"ten wishes at the event price short", &GameUIStoneBox::ButtonMeneyTen, {3, 0, 0, 0}, 0, 1999, true, "", 0, 1999, "", "short 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Login(0, {c.state});
        Hold(c.scrolls, c.diamonds);
        // The modes are static and would carry over from the case before. The last two cases leave
        // mode 12 set, and the marker check after the loop depends on that.
        PayPanel::allMode.clear();
        if (c.mode12) PayPanel::allMode[12] = 12001;
        GameUIStoneBox::ButtonOpen();
        Sent(GameUIStoneBox::CM_LOTTERY_DRAW); // what went before
        tips.texts.clear();
        Draw(c.button, c.sent[0] ? "g" : "");
        const std::vector<std::string> sent = Sent(GameUIStoneBox::CM_LOTTERY_DRAW);
        if (c.sent[0]) {
            // Must be fatal: back() on an empty list is undefined.
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent.back(), c.sent);
        } else {
            EXPECT_TRUE(sent.empty()) << "nothing asked";
        }
        EXPECT_EQ(Scrolls(), c.scrollsAfter);
        EXPECT_EQ(player->GetRes(ResType::Money), c.diamondsAfter);
        EXPECT_EQ(tips.texts, c.tip[0] ? std::vector<std::string>{c.tip} : std::vector<std::string>{});
        // A null box means none is open and compares as the empty text, so cases without a box
        // also prove that none appeared.
        One_YesNoBox* box = OpenYesNoBox();
        EXPECT_EQ(box ? box->label->text() : "", c.box);
        if (box) {
            // The counter is static, so only its change across the click tells whether this box
            // opened the page.
            const int opened = VIPPanel::opened;
            box->ButtonYes();
            EXPECT_EQ(VIPPanel::opened, opened + 1);
            EXPECT_EQ(VIPPanel::lastOpened, 0) << "the recharge page";
        }
        // Closed so that the next case opens the window afresh on its own state.
        w->ButtonClose();
    }
    EXPECT_EQ(w->zhe->activeSelf(), true) << "the recharge marker shows under mode 12";
}

// A ten-card result stores every card, adds ten luck for a diamond kind and counts one draw; the
// last free draw keeps its time and the title says none is left.
TEST_F(LotteryTest, AResultStoresEveryCardAndAdvancesTheKind) {
    // Kind 1 has one free draw due now and four draws bought; kind 3 has no free draw and seven
    // bought. Kind 2 is left out on purpose, for the draw of an unlisted kind at the end.
    Login(3, {{1, 1, 0, 4}, {3, 0, 0, 7}});
    Hold(0, 2600);
    GameUIStoneBox::ButtonOpen();
    // A copy taken before the draw, since the draw updates the entry it is read from.
    const DateTime due = GameUIStoneBox::saveData.at(StoneBoxType::StoneOne).nextFreeTime;
    Draw(&GameUIStoneBox::ButtonOne, "i");
    const StoneBoxData& single = GameUIStoneBox::saveData.at(StoneBoxType::StoneOne);
    EXPECT_EQ(single.freeNum, 0);
    EXPECT_EQ(single.buyNum, 5);
    EXPECT_EQ(single.nextFreeTime, due) << "the last free draw leaves the time as it was";
    EXPECT_EQ(Title(w->leftTitle), "[E04040]L-40664");
    EXPECT_FALSE(w->leftRed->activeSelf());
    EXPECT_EQ(player->luck, 3) << "an item draw adds no luck";
    EXPECT_EQ(player->GetRes(ResType::Gold), 10) << "the single draw's extra reward, row 11";
    EXPECT_TRUE(w->jizhi->activeSelf());
    ASSERT_NE(player->GetItemByFid(9001), nullptr) << "the card's item is in the bag at once";
    EXPECT_EQ(eng::Analytics::Count(eng::AnalyticsRecord::Kind::CustomEvent, "itemLackDraw"), 1u);

    // Seven gold cards, two potions and one fragment card. The price takes 2500 of the 2600
    // diamonds, and luck goes from 3 to 13.
    Draw(&GameUIStoneBox::ButtonMeneyTen, "ggigfgggig");
    EXPECT_EQ(w->getReward.size(), 10u);
    EXPECT_EQ(player->luck, 13);
    EXPECT_EQ(GameUIStoneBox::saveData.at(StoneBoxType::MoneyTen).buyNum, 8) << "one draw of ten";
    EXPECT_EQ(player->GetRes(ResType::Money), 100);
    EXPECT_EQ(player->GetRes(ResType::Gold), 10 + 700) << "seven gold cards and no extra reward: drop 0";
    EXPECT_FALSE(w->jizhi->activeSelf());
    const eng::AnalyticsRecord* spent = eng::Analytics::Last(eng::AnalyticsRecord::Kind::CoinSpent, "moneyLackDraw");
    ASSERT_NE(spent, nullptr);
    EXPECT_EQ(spent->Param("amount"), "2500") << "the fixed amount, not the price";

    // A kind the state did not list is a paid draw that counts nothing and adds no record.
    player->SetRes(ResType::Money, 300, false);
    // The price is still taken, 280 of 300, though the state holds nothing for kind 2.
    Draw(&GameUIStoneBox::ButtonMoneyOne, "g");
    EXPECT_EQ(Sent(GameUIStoneBox::CM_LOTTERY_DRAW).back(), "0200");
    // Asked with contains, because indexing the map would create the very entry that must be
    // absent.
    EXPECT_FALSE(GameUIStoneBox::saveData.contains(StoneBoxType::MoneyOne));
    EXPECT_EQ(Title(w->rightTitle), "[E04040]L-40664");
    EXPECT_EQ(player->GetRes(ResType::Money), 20);
}

// Counts that the body cannot hold are logged and the result is skipped: nothing applied.
TEST_F(LotteryTest, AResultThatDoesNotReadIsSkipped) {
    Login(0, {{1, 1, 0, 0}});
    GameUIStoneBox::ButtonOpen();
    // Claims forty cards but carries a single whole gold block. That block could be read on its
    // own, so the zero gold below shows that nothing is applied before the whole reply has been
    // read.
    Body over(GameUIStoneBox::SM_LOTTERY_DRAW);
    over.Byte(40);
    Block(over, 'g', 0);
    Answered(GameUIStoneBox::CM_LOTTERY_DRAW, {std::move(over)}, [&] { w->ButtonOne(); });
    EXPECT_TRUE(Logged("lottery draw result skipped: count 40"));
    EXPECT_EQ(GameUIStoneBox::saveData.at(StoneBoxType::StoneOne).freeNum, 1);
    EXPECT_EQ(player->GetRes(ResType::Gold), 0);
    EXPECT_TRUE(w->choose->activeSelf());
}

TEST_F(LotteryTest, TheCycleTextAndTheCountdown) {
    struct Case {
        uint8_t luck;
        int32_t wishes;
        const char* text;
    };
    const Case cases[] = {{0, 20, "rare in 10"}, {3, 20, "bonus in 10\nrare in 7"}, {9, 5, "bonus in 5\nrare in 1"}, {5, 15, "rare in 5"}};
    for (const Case& c : cases) {
        Login(c.luck, {{2, 1, 65000, c.wishes}});
        GameUIStoneBox::ButtonOpen();
        EXPECT_EQ(Title(w->rightCount), c.text) << int(c.luck) << " " << c.wishes;
        w->ButtonClose();
    }
    // Still the state of the last case, with one free draw 65000 ms away, which is one minute and
    // five seconds.
    GameUIStoneBox::ButtonOpen();
    EXPECT_EQ(Title(w->rightTitle), "free in 00:01:05");
    // 63500 ms are left, and the half second is dropped, giving 63 seconds. Moving the clock is
    // followed by firing the second tick by hand, as that is what the open window refreshes its
    // title on.
    TimeManager::instance()->InitTime(Noon + 1500);
    TimeManager::instance()->DoEvent(TimeManager::EVENT_TIMEFLOW_SECOND);
    EXPECT_EQ(Title(w->rightTitle), "free in 00:01:03") << "whole seconds left";
    // Exactly at the due time, with nothing left to wait, the draw already counts as free.
    TimeManager::instance()->InitTime(Noon + 65000);
    TimeManager::instance()->DoEvent(TimeManager::EVENT_TIMEFLOW_SECOND);
    EXPECT_EQ(Title(w->rightTitle), "[40FF40]L-40662");
    EXPECT_TRUE(w->rightRed->activeSelf());
}

// With the window closed, the main screen's minute tick lights the dot once a free draw is due.
TEST_F(LotteryTest, TheDotLightsAtTheFirstMinuteTickAfterTheFreeTime) {
    // Due at 90 seconds, between two minute ticks: the tick at 60 finds it not yet due and the one
    // at 120 lights the dot. The window is not opened in this test.
    Login(0, {{1, 1, 90000, 0}});
    GameUIStoneBox::RefreshMainRed();
    EXPECT_FALSE(main->zhaoHuangRed->activeSelf());
    TimeManager::instance()->InitTime(Noon + 60000);
    main->NetDayEvent_CallBack({}); // the main screen's minute tick
    EXPECT_FALSE(main->zhaoHuangRed->activeSelf());
    TimeManager::instance()->InitTime(Noon + 120000);
    main->NetDayEvent_CallBack({}); // the main screen's minute tick
    EXPECT_TRUE(main->zhaoHuangRed->activeSelf());
}

TEST_F(LotteryTest, ASingleDrawShowsItsButtonsAfterThreeQuartersOfASecond) {
    Login(0, {{1, 1, 0, 0}});
    GameUIStoneBox::ButtonOpen();
    // Set before the draw, so that the whole reveal runs in 0.05 s frames and the frame count
    // below is exact.
    driver.SetFrameDelta(0.05f);
    Draw(&GameUIStoneBox::ButtonOne, "g");
    EXPECT_TRUE(w->rootOne->activeSelf());
    EXPECT_FALSE(w->rootTen->activeSelf());
    int frames = 0;
    // The cap of 100 frames turns buttons that stay hidden into a failed count instead of an
    // endless loop.
    while (!w->rootButton->activeSelf() && frames < 100) {
        driver.Step();
        ++frames;
    }
    EXPECT_EQ(frames, 16) << "0.75 s of 0.05 s frames, and one frame more";
    driver.Step(2);
    EXPECT_EQ(Cards(false)[0]->turned, 1);
}

TEST_F(LotteryTest, ATenDrawWaitsOnTheHeroAndTheFragmentAndTurnsEveryCardOnce) {
    Login(0, {{4, 0, 0, 0}});
    Hold(10, 0);
    GameUIStoneBox::ButtonOpen();
    // The hero is card 2, the quality 4 potion card 4 and the fragments card 7, counting from 0.
    // The reveal is expected to stop twice, at cards 2 and 7.
    Draw(&GameUIStoneBox::ButtonTen, "gghgiggfgg");
    EXPECT_EQ(Scrolls(), 0);
    HeroResult* display = HeroResult::instance();
    std::vector<One_StoneBox*> cards = Cards(true);
    ASSERT_EQ(cards.size(), 10u);
    // A callback set on the display is the sign that it is up and the reveal is waiting.
    // CloseDisplay empties it, so the second wait below cannot be met by the first display.
    ASSERT_TRUE(driver.StepUntil([&] { return static_cast<bool>(display->callBack_Ok); }, 1000));
    // Cards turn in order: up to and including the hero's they are past the half turn, and those
    // after it have not begun.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(cards[static_cast<size_t>(i)]->isHalf, i <= 2) << "card " << i;
    // Three seconds pass with the display open, to show that the reveal waits for the tap and not
    // for a timer.
    driver.Advance(3);
    EXPECT_FALSE(cards[3]->isHalf) << "card 3 waits for the display";
    CloseDisplay();
    ASSERT_TRUE(driver.StepUntil([&] { return static_cast<bool>(display->callBack_Ok); }, 1000));
    EXPECT_TRUE(display->isConvert->activeSelf()) << "the fragment's display";
    EXPECT_FALSE(w->rootButton->activeSelf());
    CloseDisplay();
    ASSERT_TRUE(driver.StepUntil([&] { return w->rootButton->activeSelf(); }, 1000));
    // The buttons may appear while the last cards are still turning, so some frames are given
    // before the turns are counted.
    driver.Step(30);
    for (size_t i = 0; i < cards.size(); ++i) EXPECT_EQ(cards[i]->turned, 1) << "card " << i;
    EXPECT_TRUE(cards[4]->effect->activeSelf()) << "a quality 4 item";
    EXPECT_FALSE(cards[0]->effect->activeSelf());
}

// The ten scroll draw plays the single draw's sound; only the ten wishes play the ten draws' one.
TEST_F(LotteryTest, TheTenWishesPlayTheirOwnSound) {
    AudioManager* audio = AudioManager::instance();
    ASSERT_NE(audio, nullptr);
    AudioManager::AudioOpen = true;
    // Silent clips stored under the names the window asks for, so that the plays can be logged
    // without real sound files.
    for (const char* clip : {"Audio_UI_StoneBoxOne", "Audio_UI_StoneBoxTen"}) audio->saveAudio[clip] = eng::MakeSilentClip(clip, 0.1f);
    Login(0, {{4, 0, 0, 0}, {3, 0, 0, 0}});
    Hold(10, 2500);
    GameUIStoneBox::ButtonOpen();
    // Cleared after the window opens, so that only sounds from the draws are counted.
    eng::AudioLog::Clear();
    // One card is enough for a ten draw here: the sound expected depends on the kind drawn, not on
    // the number of cards in the reply.
    Draw(&GameUIStoneBox::ButtonTen, "g");
    EXPECT_EQ(eng::AudioLog::Count("Audio_UI_StoneBoxOne"), 1);
    Draw(&GameUIStoneBox::ButtonMeneyTen, "g");
    EXPECT_EQ(eng::AudioLog::Count("Audio_UI_StoneBoxTen"), 1);
    EXPECT_EQ(eng::AudioLog::Count("Audio_UI_StoneBoxOne"), 1);
}

// A non-zero shown limit for item draws switches the choose view to the edition with limits: the
// counts shown, the prices as texts, the notes shown; no draw is refused for the limits.
TEST_F(LotteryTest, TheEditionWithLimitsShowsTheCountsAndThePricesAsTexts) {
    // Replaces the constants from SetUp before the window opens; the third and fourth numbers, now
    // 5 and 8, become the limits shown for the single and the ten scroll draw.
    LoadTable(XmlType::constantTemplate, {{228, {{"value", "11,12,5,8,14,0"}}}, {135, {{"value", "10"}}}});
    Login(0, {{1, 0, 0, 0}});
    Hold(3, 0);
    GameUIStoneBox::ButtonOpen();
    EXPECT_TRUE(w->isRusk);
    EXPECT_TRUE(w->oneBuyCount1->gameObject()->activeSelf());
    EXPECT_EQ(Title(w->oneBuyCount1), "L-41673(0/5)");
    EXPECT_EQ(Title(w->tenBuyCount2), "L-41673(0/8)");
    EXPECT_EQ(Title(w->one.label), "L-41671x1");
    EXPECT_EQ(Title(w->tenMoney.label), "L-41672x2500");
    EXPECT_EQ(w->one.icon->spriteName(), "");
    EXPECT_TRUE(w->ten.jin->gameObject()->activeSelf());
    EXPECT_EQ(Title(w->ten.jin), "L-41665");
    Draw(&GameUIStoneBox::ButtonOne, "g");
    EXPECT_EQ(Sent(GameUIStoneBox::CM_LOTTERY_DRAW), (std::vector<std::string>{"0100"}));
    // This is the text id -41671 followed by the price 1, with no "x" between them as on the
    // choose view, and not a longer id.
    EXPECT_EQ(Title(eng::Ref<eng::ui::Label>(w->buttonAgain->FindChild("Pay")->GetComponent<eng::ui::Label>())), "L-416711");
}

} // namespace
} // namespace Devozaz::test
