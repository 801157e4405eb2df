// The magic box against the sandbox's game server: the VIP and diamond gate, the heroes on show,
// and a draw's show on the test clock: the icons filled in order, each hero and fragment shown
// full size before the after-draw buttons, the price taken once.
#include "tests/support/FeatureFixture.h"

#include <string>
#include <vector>

#include "engine/res/Templates.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/data/HeroData.h"
#include "src/data/PlayerData.h"
#include "src/heroes/GameUILookHero.h"
#include "src/heroes/HeroResult.h"
#include "src/items/IconItem.h"
#include "src/items/MagicBox.h"
#include "src/items/MagicBoxManager.h"
#include "src/items/MagicEffect.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/boxes/One_YesNoBox.h"
#include "tests/shop/ShopTips.h"
#include "tests/support/MessageBoxes.h"

namespace Devozaz::test {
namespace {

using ::testsupport::OpenYesNoBox;

// Piece and PieceHero belong together: the item row SetUp loads for Piece carries 10004,
// PieceHero's id, as its effectArg.
constexpr int32_t Potion = 200001, Piece = 200104, Hero = 10002, PieceHero = 10004;

// The count byte is taken from the list itself, so a count that disagrees with the ids has to be
// built by hand, as the last test here does.
Body Shown(std::vector<int32_t> heroes) {
    Body b(MagicBoxIni::SM_PROTOCOL_REV_SHOP_BOX_INFO);
    b.Byte(static_cast<uint8_t>(heroes.size()));
    for (int32_t h : heroes) b.Int(h);
    return b;
}

// Two drop blocks: gold 100 and diamonds 5, a potion pair and the hero; gold 50 more and four
// fragments.
Body Bundle() {
    // A block is four lists, each led by a count byte: resources as a type byte and an amount,
    // items as own id, template and count, heroes as a template, and fragments laid out like
    // items. An empty list still writes its zero, or the lists after it would be read from the
    // wrong place.
    Body b(MagicBoxIni::SM_PROTOCOL_REV_GETLIST);
    b.Byte(2);
    b.Byte(2).Byte(1).Int(100).Byte(2).Int(5).Byte(1).Int(9001).Int(Potion).Short(2).Byte(1).Int(Hero).Byte(0);
    // PieceHero stands in the hero list and its four pieces in the fragment list, yet the draw
    // test finds a single icon for the two.
    b.Byte(1).Byte(1).Int(50).Byte(0).Byte(1).Int(PieceHero).Byte(1).Int(9002).Int(Piece).Short(4);
    return b;
}

// Holds one MagicBox window in a world entered with small tables. The tests call the window's
// methods directly instead of tapping, and time passes when they move the driver.
class MagicBoxTest : public FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        // An id without a text here shows up under its own number, which is why the gate test can
        // expect "L-10019" while the shortage reads "short 1".
        SetNamedLanguageTexts(FirstTextId, LastTextId, {{-40884, "short {0}"}});
        // The gate test's cases sit on either side of the 2 (VIP level) and the 150 (diamonds) in
        // this row.
        LoadTable(XmlType::constantTemplate, {{81, {{"value", "1,2,150"}}}});
        LoadTable(XmlType::itemTemplate, {{Potion, {{"type", "2"}, {"amount", "99"}, {"quality", "3"}, {"icon", "potion"}}},
                                          {Piece, {{"type", "1"}, {"item_iEffect", "9"}, {"effectArg", "10004"}, {"amount", "99"}}}});
        LoadTable(XmlType::heroBaseTemplate, {{Hero, {{"quality", "4"}, {"headImg", "head10002"}}},
                                              {PieceHero, {{"quality", "3"}, {"headImg", "head10004"}}},
                                              {10001, {{"quality", "5"}, {"headImg", "head10001"}}}});
        ASSERT_NO_FATAL_FAILURE(EnterWorld());
        ASSERT_TRUE(MakeWindow<GameUIMessageBox>());
        ASSERT_TRUE(MakeWindow<HeroResult>());
        ASSERT_TRUE(MakeWindow<MagicBox>());
        driver.Step();
        w = MagicBox::instance();
        ASSERT_NE(w, nullptr);
        tips.Listen();
    }
    void Open(std::vector<int32_t> heroes = {10001, Hero}) {
        Answered(MagicBoxIni::SM_PROTOCOL_SEND_MAGIC_INFO, {Shown(std::move(heroes))}, [] { MagicBox::ButtonOpen(); });
    }
    // The draws the server has received so far (each read of the sent frames takes them).
    size_t Draws() {
        std::string error;
        for (const auto& f : game.SentFrames(&error)) drawn += f.id == MagicBoxIni::SM_PROTOCOL_SEND_BUY;
        return drawn;
    }
    // A running total, because reading the sent frames empties them. Compare it with a value taken
    // before the step, as the gate test does.
    size_t drawn = 0;
    // Dereferences without a check, so the index must name an icon the window has made: 0 to 5
    // once it is open.
    IconItem& Icon(int32_t i) const { return *w->GetItem(i); }
    bool IconShown(int32_t i) const { return Icon(i).Icon->gameObject()->activeSelf(); }
    void CloseDisplay() {
        HeroResult* r = HeroResult::instance();
        // The callback is moved out and the member cleared before it runs, because running it can
        // open the next display, which sets callBack_Ok again. Clearing afterwards would wipe that
        // new callback and the fragment would never be seen.
        HeroResult::CallBack cb = std::move(r->callBack_Ok);
        r->callBack_Ok = nullptr;
        r->ButtonClose();
        if (cb) cb();
    }
    MagicBox* w = nullptr;
    ShopTips tips;
};

TEST_F(MagicBoxTest, TheGateTakesTheUseLevelAndThePrice) {
    struct Case {
        int32_t vip, diamonds;
        bool sent;
        const char* tip;
        const char* box;
    };
    // The first case meets both limits exactly. The second has diamonds to spare but is one VIP
    // level short and gets a tip; the third is one diamond short (150 - 149 = 1) and gets the box.
    const Case cases[] = {{2, 150, true, "", ""}, {1, 500, false, "L-10019", ""}, {2, 149, false, "", "short 1"}};
    Open();
    for (const Case& c : cases) {
        // Gives each case its own number in a failure message: 2150, 1500 and 2149.
        SCOPED_TRACE(c.vip * 1000 + c.diamonds);
        // The first case leaves its draw under way with the button hidden, so the window is put
        // back before the next one starts.
        w->Reset();
        player->vip = c.vip;
        player->SetRes(ResType::Money, c.diamonds, false);
        tips.texts.clear();
        const size_t before = Draws();
        Answered(MagicBoxIni::SM_PROTOCOL_SEND_BUY, {Bundle()}, [&] { w->StartMake(); });
        EXPECT_EQ(Draws(), before + (c.sent ? 1 : 0));
        // An empty tip string stands for no tip at all, so the expected list is then empty rather
        // than holding one empty text.
        EXPECT_EQ(tips.texts, c.tip[0] ? std::vector<std::string>{c.tip} : std::vector<std::string>{});
        One_YesNoBox* box = OpenYesNoBox();
        EXPECT_EQ(box ? box->label->text() : "", c.box);
        // Closed here so that the box of this case cannot be found by a later one.
        if (box) box->ButtonNo();
        EXPECT_EQ(w->ChoujiangBtn->activeSelf(), !c.sent) << "the draw button hides once the draw is asked";
    }
    EXPECT_EQ(w->UseMoneyLabel->text(), "x150");
}

TEST_F(MagicBoxTest, ADrawFillsTheIconsInOrderAndShowsTheHeroThenTheFragment) {
    player->vip = 2;
    player->SetRes(ResType::Money, 400, false);
    Open();
    ASSERT_EQ(w->ItemList->ChildCount(), 6);
    Answered(MagicBoxIni::SM_PROTOCOL_SEND_BUY, {Bundle()}, [&] { w->StartMake(); });
    // 400 - 150 + 5 leaves 255. A price taken twice would give 105.
    EXPECT_EQ(player->GetRes(ResType::Money), 400 - 150 + 5) << "the price without a tip; the drawn diamonds in";
    EXPECT_EQ(player->GetRes(ResType::Gold), 150);
    EXPECT_EQ(w->magicEffect->Shown(), "gather");
    // Each wait runs slightly past two seconds, so the check falls after the change of effect and
    // not on its edge.
    driver.Advance(2.05f);
    EXPECT_EQ(w->magicEffect->Shown(), "spin");
    driver.Advance(2.05f);
    EXPECT_EQ(w->magicEffect->Shown(), "result");
    EXPECT_FALSE(IconShown(0)) << "the icons are empty until the result";
    driver.Advance(0.55f);
    // Resources (gold summed over both blocks, then diamonds), the item, the hero, the fragment.
    EXPECT_EQ(Icon(0).Count->text(), "150");
    EXPECT_EQ(Icon(1).Count->text(), "5");
    EXPECT_EQ(Icon(2).Count->text(), "x2");
    EXPECT_EQ(Icon(3).Icon->spriteName(), "head10002");
    EXPECT_EQ(Icon(4).Icon->spriteName(), "head10004");
    EXPECT_TRUE(Icon(4).effect->activeSelf()) << "a hero's icon glows";
    // The bundle makes five entries for six icons, so the last one has to stay empty.
    for (int32_t i = 0; i < 5; ++i) EXPECT_TRUE(IconShown(i)) << i;
    EXPECT_FALSE(IconShown(5));
    HeroResult* display = HeroResult::instance();
    // A set callBack_Ok is the sign that a display is up. The limit of 200 ends the wait if none
    // comes.
    ASSERT_TRUE(driver.StepUntil([&] { return static_cast<bool>(display->callBack_Ok); }, 200));
    EXPECT_FALSE(display->isConvert->activeSelf()) << "the hero first";
    EXPECT_FALSE(w->AgainBtns->activeSelf());
    CloseDisplay();
    // The first callback has already run inside CloseDisplay, so a callback found here belongs to
    // the second display.
    ASSERT_TRUE(static_cast<bool>(display->callBack_Ok));
    EXPECT_TRUE(display->isConvert->activeSelf()) << "then the fragment";
    CloseDisplay();
    EXPECT_TRUE(w->AgainBtns->activeSelf());
    EXPECT_FALSE(w->ChoujiangBtn->activeSelf());
    // Confirming takes the window back to its start: draw button shown, icons emptied, effect
    // idle.
    w->OnOkHandle();
    EXPECT_TRUE(w->ChoujiangBtn->activeSelf());
    EXPECT_FALSE(IconShown(0));
    EXPECT_EQ(w->magicEffect->Shown(), "idle");
    w->ButtonClose();
    Open();
    EXPECT_EQ(w->ItemList->ChildCount(), 6) << "a second opening makes no more icons";
}

TEST_F(MagicBoxTest, TheHeroesOnShowFillTheSpritesAndATapOpensTheHero) {
    // Seven heroes for six sprites: index 5 holds the sixth, 10002, and the seventh, 10001, is
    // logged and dropped.
    Open({10001, Hero, 10001, Hero, 10001, Hero, 10001});
    EXPECT_EQ(w->IconList[0]->gameObject()->name(), "10001");
    EXPECT_EQ(w->IconList[1]->spriteName(), "head10002");
    EXPECT_EQ(w->IconList[5]->gameObject()->name(), "10002");
    EXPECT_TRUE(Logged("magic box: no sprite for hero 10001"));
    Open({Hero});
    EXPECT_EQ(w->IconList[1]->gameObject()->name(), "none") << "a sprite the reply leaves out is emptied";
    // Emptied first, so that a null afterwards can only mean the tap set nothing.
    GameUILookHero::data.reset();
    w->ShowHeroInfo(w->IconList[1]->gameObject());
    EXPECT_EQ(GameUILookHero::data, nullptr) << "an unfilled sprite opens nothing";
    auto mine = std::make_shared<HeroData>(Hero, 1, 1, 0, 0);
    player->heroList.Set(Hero, mine);
    w->ShowHeroInfo(w->IconList[0]->gameObject());
    // Compares pointers: the hero shown is the very object in the player's list, not a new one
    // built from the template.
    EXPECT_EQ(GameUILookHero::data, mine);
    // The count says nine but a single id follows. The whole list is refused, so the sprites keep
    // the hero of the opening before.
    Answered(MagicBoxIni::SM_PROTOCOL_SEND_MAGIC_INFO, {Body(MagicBoxIni::SM_PROTOCOL_REV_SHOP_BOX_INFO).Byte(9).Int(1)},
             [] { MagicBox::ButtonOpen(); });
    EXPECT_TRUE(Logged("magic box heroes skipped: count 9"));
    EXPECT_EQ(w->IconList[0]->gameObject()->name(), "10002") << "kept";
}

} // namespace
} // namespace Devozaz::test
