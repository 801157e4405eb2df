// The rune altar against the sandbox's game server: the altars lit by the state and by summons,
// the slot a summoned item takes, the full bag refused before any request, and auto-summon at the
// highest lit altar.
#include "tests/support/FeatureFixture.h"

#include <cstdio>
#include <string>
#include <vector>

#include "engine/res/Templates.h"
#include "engine/ui/Button.h"
#include "src/data/PlayerData.h"
#include "src/items/GameUIRunes.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "tests/shop/ShopTips.h"

namespace Devozaz::test {
namespace {

// The replies to requests 17500 and 17501, which the tests pass to Answered by number.
constexpr int16_t State = 27500, Got = 27501;

// The altar bytes start at altar 1, as altar 0 is lit without one. The first three light altars 1
// to 3 when set; the fourth is the number of lamps, and three lamps light altar 4. A bag slot is a
// template and a count, with template 0 for an empty slot.
Body StateBody(std::vector<uint8_t> altars, std::vector<std::pair<int32_t, int16_t>> bag) {
    Body b(State);
    b.Int(500).Byte(0).Byte(static_cast<uint8_t>(altars.size()));
    for (uint8_t a : altars) b.Byte(a);
    b.Byte(static_cast<uint8_t>(bag.size()));
    for (auto [t, c] : bag) b.Int(t).Short(c);
    return b;
}

// The last byte is the server's word on whether the next altar lights, or, at altar 3, whether one
// more lamp does.
Body Summoned(int32_t temp, uint8_t next) {
    Body b(Got);
    b.Int(temp).Short(1).Byte(next);
    return b;
}

// Keeps one GameUIRunes window in a world entered with its own tables. A test gives the altars and
// the bag through Open, acts on the window, then compares its state and the requests the server
// received.
class RunesTest : public FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        SetNamedLanguageTexts(FirstTextId, LastTextId, {{-41174, "bag full"}, {-10248, "no room"}, {-41176, "nothing"}, {-20095, "used up"}});
        LoadRunes("200751,40,3,50");
        LoadTable(XmlType::runeTemplate, {{600101, {{"quality", "2"}, {"level", "1"}, {"type", "2"}, {"attribute", "5|30"}}},
                                          {600001, {{"quality", "3"}, {"level", "1"}, {"type", "1"}, {"attribute", "3|40"}}},
                                          {600201, {{"quality", "4"}, {"level", "1"}, {"type", "3"}, {"attribute", "1|30"}}},
                                          {600301, {{"quality", "1"}, {"level", "1"}, {"type", "4"}, {"attribute", "1|10"}}}});
        LoadTable(XmlType::itemTemplate, {{200751, {{"quality", "4"}, {"type", "4"}, {"amount", "999"}}}});
        // One VIP lighting is allowed at VIP 0, so the lighting test uses it up with a single
        // success.
        LoadTable(XmlType::vipTemplate, {{0, {{"summonCount", "1"}}}});
        ASSERT_NO_FATAL_FAILURE(EnterWorld([](PlayerData& p) { p.SetRes(ResType::Gold, 100000, false); }));
        GameUIMessageBox::RegisterTemplate();
        ASSERT_TRUE(eng::Templates::Instantiate(GameUIMessageBox::TemplateName));
        GameUIRunes::RegisterTemplate();
        ASSERT_TRUE(eng::Templates::Instantiate(GameUIRunes::TemplateName));
        driver.Step();
        w = GameUIRunes::instance();
        ASSERT_NE(w, nullptr);
        tips.Listen();
    }
    // Both rows are loaded together, so a test that changes row 180 still has row 178. The second
    // number of row 180 is the room for runes in the player's bag: 40, 3 or 0 in these tests.
    void LoadRunes(const std::string& row180) {
        LoadTable(XmlType::constantTemplate, {{178, {{"value", "1,100,0,1,150,0,1,200,0,1,300,0,1,500,0"}}}, {180, {{"value", row180}}}});
    }
    ShopTips tips;
    void Open(std::vector<uint8_t> altars, std::vector<std::pair<int32_t, int16_t>> bag) {
        Answered(17500, {StateBody(std::move(altars), std::move(bag))}, [] { GameUIRunes::ButtonOpen(); });
    }
    // One digit per altar, altar 0 on the left: "10100" means altars 0 and 2 are lit.
    std::string Lit() const {
        std::string out;
        for (int k = 0; k < 5; ++k) out += w->IsLit(k) ? "1" : "0";
        return out;
    }
    GameUIRunes* w = nullptr;
};

// Each summon at an altar with the server's next flag: the altars lit and lamps after it.
TEST_F(RunesTest, ASummonPutsOutItsAltarAndLightsTheNext) {
    struct Case {
        std::vector<uint8_t> altars;
        int32_t altar;
        uint8_t next;
        std::string lit;
        int32_t lamps;
    };
    // Third row traced: the state lights altar 1, the summon there puts it out, and the next flag
    // lights altar 2, giving "10100". In the last row two lamps become three, which puts out altar
    // 3 and lights altar 4.
    const Case cases[] = {
        {{0, 0, 0, 0}, 0, 1, "11000", 0}, // altar 0 never goes dark
        {{0, 0, 0, 0}, 0, 0, "10000", 0},
        {{1, 0, 0, 0}, 1, 1, "10100", 0},
        {{0, 0, 0, 3}, 4, 1, "10000", 0}, // altar 4: lamps out, nothing lit
        {{0, 0, 1, 2}, 3, 1, "10001", 3}, // the third lucky summon lights the third lamp and altar 4
    };
    for (const Case& c : cases) {
        // Each case opens the window with a state of its own, so the altars left by the case
        // before do not carry over.
        Open(c.altars, {});
        Answered(17501, {Summoned(600101, c.next)}, [&] { w->oneClick(c.altar); });
        EXPECT_EQ(Lit(), c.lit) << c.altar;
        EXPECT_EQ(w->finalRed, c.lamps) << c.altar;
        driver.Advance(2);
        w->ButtonClose();
    }
}

TEST_F(RunesTest, TheItemTakesTheFirstEmptySlotOrANewOneAndAFullBagIsRefusedBeforeAsking) {
    // The third slot has template 0, so it counts as empty although it is in the list. The first
    // summon fills it and the size stays 5; the second finds no gap and adds a sixth slot.
    Open({0, 0, 0, 0}, {{600101, 1}, {600101, 1}, {0, 0}, {600101, 1}, {600101, 1}});
    Answered(17501, {Summoned(600101, 0)}, [&] { w->oneClick(0); });
    EXPECT_EQ(w->stoneList.size(), 5u);
    EXPECT_EQ(w->stoneList[2].first, 600101);
    Answered(17501, {Summoned(600101, 0)}, [&] { w->oneClick(0); });
    EXPECT_EQ(w->stoneList.size(), 6u);
    // The list has the item as soon as the reply is in, but its cell is looked for only after this
    // wait.
    driver.Advance(2);
    EXPECT_TRUE(w->Cell(5) && w->Cell(5)->activeSelf());
    // Parentheses matter here: they make ten copies of one slot.
    std::vector<std::pair<int32_t, int16_t>> full(10, {600101, 1});
    Open({0, 0, 0, 0}, full);
    std::string error;
    // Throws away the frames sent so far, so that the count below covers the two refused clicks
    // alone.
    game.SentFrames(&error);
    w->oneClick(0);
    w->AutoCallClick();
    // A few steps give a wrongly sent request time to reach the server before the frames are read.
    driver.Step(5);
    size_t asked = 0;
    for (const auto& f : game.SentFrames(&error)) asked += f.id == 17501;
    EXPECT_EQ(asked, 0u);
    EXPECT_FALSE(w->isAutoCall);
}

TEST_F(RunesTest, AutoSummonUsesTheHighestLitAltar) {
    // The second byte is set, which lights altar 2.
    Open({0, 1, 0, 0}, {});
    EXPECT_EQ(Lit(), "10100");
    std::string error;
    game.SentFrames(&error);
    Answered(17501, {Summoned(600101, 0)}, [&] { w->AutoCallClick(); });
    std::vector<std::string> bodies;
    // The first byte of the request is the altar asked for.
    for (const auto& f : game.SentFrames(&error))
        if (f.id == 17501) bodies.push_back(std::to_string(f.Body().at(0)) + "," + std::to_string(f.Body().at(1)));
    ASSERT_FALSE(bodies.empty());
    // Only the first request is compared, so further ones sent while auto-summon is on would not
    // matter.
    EXPECT_EQ(bodies[0], "2,0");
    EXPECT_EQ(Lit(), "10000");
    // A second click switches auto-summon off.
    w->AutoCallClick();
    EXPECT_FALSE(w->isAutoCall);
}

TEST_F(RunesTest, AVipLightingLightsAltarThreeAndCostsItsDiamonds) {
    Open({0, 0, 0, 0}, {});
    // Read for its side effect: it takes the earlier frames, so the next read shows only what
    // LightBox sent.
    Sent(17506);
    player->SetRes(ResType::Money, 10, false);
    w->LightBox(true);
    driver.Step(3);
    EXPECT_TRUE(Sent(17506).empty()) << "short of diamonds: the recharge offer instead";
    player->SetRes(ResType::Money, 100, false);
    // The answer carries no fields. The window lights altar 3, takes the diamonds (100 down to 50)
    // and counts the lighting by itself.
    Answered(17506, {Body(30001)}, [&] { w->LightBox(true); });
    EXPECT_EQ(Sent(17506).size(), 1u);
    EXPECT_TRUE(w->IsLit(3));
    EXPECT_EQ(player->GetRes(ResType::Money), 50);
    EXPECT_EQ(w->callLightCount, 1);
    // The one lighting of VIP 0 is spent, so this call ends in the tip.
    w->VipCall();
    EXPECT_TRUE(tips.Has("used up"));
}

// An empty item result, as the server answers a pick-up or decompose.
Body Result() {
    // The second byte is the number of drops, zero here; a later test puts 200 there with nothing
    // behind it.
    Body b(21003);
    b.Byte(1).Byte(0);
    return b;
}

TEST_F(RunesTest, PickUpAllAsksSlotBySlotWhenTheBagHasRoomForSomeRunes) {
    constexpr int32_t R = 600101, C = 200751;
    // Chips lie in slots 1 and 4, runes in 0, 2, 3, 5 and 6. With room for three runes the last
    // two stay behind.
    const std::vector<std::pair<int32_t, int16_t>> bag = {{R, 1}, {C, 5}, {R, 1}, {R, 1}, {C, 5}, {R, 1}, {R, 1}};
    struct Case {
        const char* row180;
        // Request bodies in hex: a first byte of 00 asks for the slot in the second byte, while
        // "0100" asks for everything at once.
        std::vector<std::string> asked;
        const char* tip;
    };
    const Case cases[] = {
        // Room for three: both chips first, then the first three rune slots.
        {"200751,3,3,50", {"0001", "0004", "0000", "0002", "0003"}, ""},
        // Everything fits: one request for all.
        {"200751,40,3,50", {"0100"}, ""},
    };
    for (const Case& c : cases) {
        LoadRunes(c.row180);
        Open({0, 0, 0, 0}, bag);
        // Clears the frames of the case before, since the whole list of requests is compared
        // below.
        Sent(17505);
        Answered(17505, {Result()}, [&] { w->ButtonAutoPickUp(); });
        driver.Step(5);
        EXPECT_EQ(Sent(17505), c.asked) << c.row180;
        w->ButtonClose();
    }
    // No room and no chip: a tip, nothing asked, though non-runes wait too.
    LoadRunes("200751,0,3,50");
    Open({0, 0, 0, 0}, {{R, 1}, {R, 1}});
    Sent(17505);
    w->ButtonAutoPickUp();
    driver.Step(3);
    EXPECT_TRUE(Sent(17505).empty());
    EXPECT_TRUE(tips.Has("no room"));
    // With the bag full a rune slot is refused by a tap, before any request.
    w->putInBag("0");
    // The bag has two slots, so this one does not exist. It must not reach the server either.
    w->putInBag("12");
    driver.Step(3);
    EXPECT_TRUE(Sent(17505).empty());
    EXPECT_TRUE(tips.Has("bag full"));
}

TEST_F(RunesTest, DecomposeEmptiesTheChipsAndTheRunesUpToTheQuality) {
    // In slot order the qualities are 1, 4, the chips, 2 and 3. The chips' own item row says
    // quality 4, above the limit, and they go all the same: the limit is for runes.
    Open({0, 0, 0, 0}, {{600301, 1}, {600201, 1}, {200751, 5}, {600101, 1}, {600001, 1}});
    Sent(17507);
    Answered(17507, {Result()}, [&] { w->AutoDecompose(); });
    // The last four bytes are the highest quality to break up, 3.
    EXPECT_EQ(Sent(17507), (std::vector<std::string>{"010100000003"}));
    std::vector<int32_t> left;
    for (const auto& [t, n] : w->stoneList) left.push_back(t);
    // Emptied slots keep their place with template 0, so the Purple rune is still in slot 1 and
    // later slot numbers still fit the server's.
    EXPECT_EQ(left, (std::vector<int32_t>{0, 600201, 0, 0, 0})) << "White, chips, Green and Blue go; Purple stays";
    w->ButtonClose();
    // Chips alone are not enough to ask: without a rune at or under the limit the tip comes
    // instead.
    Open({0, 0, 0, 0}, {{600201, 1}, {200751, 5}});
    w->AutoDecompose();
    driver.Step(3);
    EXPECT_TRUE(Sent(17507).empty());
    EXPECT_TRUE(tips.Has("nothing"));
}

TEST_F(RunesTest, CountsPastTheBodyAreSkippedAndOnlyTenSlotsAreDrawn) {
    Body cut(State);
    // Claims 200 slots and holds one. The altars come earlier in the body and still count, but the
    // whole bag list is dropped, including the slot that was there.
    cut.Int(500).Byte(0).Byte(4).Byte(1).Byte(0).Byte(0).Byte(0).Byte(200).Int(600101).Short(1);
    Answered(17500, {std::move(cut)}, [] { GameUIRunes::ButtonOpen(); });
    EXPECT_TRUE(w->stoneList.empty());
    EXPECT_EQ(Lit(), "11000");
    w->ButtonClose();
    // An item result claiming more drops than it holds: the slot goes, nothing enters the bag.
    Open({0, 0, 0, 0}, {{200751, 5}});
    Body many(21003);
    many.Byte(1).Byte(200).Byte(0);
    // Taken before the reply, so that the check below would notice a drop read from beyond the
    // body.
    const size_t held = player->backItemList.size();
    Answered(17505, {std::move(many)}, [&] { w->putInBag("0"); });
    EXPECT_EQ(w->stoneList[0].first, 0);
    EXPECT_EQ(player->backItemList.size(), held);
    w->ButtonClose();
    std::vector<std::pair<int32_t, int16_t>> twelve(12, {600101, 1});
    Open({0, 0, 0, 0}, twelve);
    // All twelve stay in the list; the limit of ten is on the cells alone.
    EXPECT_EQ(w->stoneList.size(), 12u);
    EXPECT_EQ(w->Cell(10), nullptr);
    for (int s = 0; s < 10; ++s) EXPECT_TRUE(w->Cell(s)->activeSelf()) << s;
}

} // namespace
} // namespace Devozaz::test
