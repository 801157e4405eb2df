// The star-stone window's inlay tab against the sandbox's game server: the opening state, the
// inlay and removal requests byte for byte and what their confirmations change, a refused
// removal, and the reload of the bag's gems.
#include "tests/items/StarStoneFixture.h"

#include "src/app/UIManager.h"
#include "src/items/StarStoneManager.h"

namespace Devozaz::test {
namespace {

// Adds nothing to the fixture, so each test starts with an empty bag, empty slots and the window
// not yet opened.
class StarStoneWindowTest : public StarStoneTest {};

TEST_F(StarStoneWindowTest, OpeningShowsTheInlayTabAllKindsAndTheOwnHero) {
    Add(1, G1, 3);
    Add(2, R1, 1);
    Add(3, LuckStone, 4);
    StarStone::ButtonOpen();
    // Moves both tabs and the hero away from their defaults before closing, so that the reopening
    // has something to reset.
    Tab("Left", 1);
    Tab("Right", 2);
    w->ButtonClose();
    StarStone::SelectHero(player->GetHero(StarOther));
    StarStone::ButtonOpen();
    EXPECT_TRUE(Shown("StarView"));
    EXPECT_FALSE(Shown("StarMake"));
    EXPECT_EQ(w->GetRightFocusToggle(), 0);
    EXPECT_EQ(w->stoneType, StarStoneIni::ALL);
    EXPECT_EQ(w->nowHeroData, me);
    EXPECT_EQ(Text("starMoneyLabel"), "4");
    EXPECT_EQ(Text("Right/Scroll/Grid/0/name"), w->currentStarStoneList[0]->name);
    // The green stack was added first, so red in front comes from the list's sorting and not from
    // the bag's order.
    EXPECT_EQ(w->currentStarStoneList[0]->rid, R1) << "red before green";
    EXPECT_EQ(Text("Right/Scroll/Grid/1/num"), "\u00d73");
    EXPECT_EQ(Text("Right/Scroll/Grid/1/attr"), "[00FF00]L-40463:[-]  50");
    // The hero cells: the other hero in the grid, the own one apart, marked.
    EXPECT_TRUE(Shown("Heroes/Grid/0"));
    EXPECT_TRUE(Part("Heroes/MyHero/Select")->activeSelf());
    EXPECT_FALSE(Part("Heroes/Grid/0/Select")->activeSelf());
    EXPECT_EQ(w->starView->inlayList.size(), 4u);
    EXPECT_EQ(Slot(3).type, StarStoneIni::LOCK) << "opens at 50";
    // A hero change on the synthesis tab returns to the inlay tab.
    Tab("Left", 1);
    ASSERT_TRUE(Shown("StarMake"));
    // Goes through the hero cell's own tap handler. The change must redraw the slots for the new
    // constellation, from four to two, as well as switch the page.
    Part("Heroes/Grid/0")->GetComponent<HeroIcon>()->onClickHandle();
    EXPECT_EQ(w->nowHeroData, player->GetHero(StarOther));
    EXPECT_TRUE(Shown("StarView"));
    EXPECT_EQ(w->starView->inlayList.size(), 2u) << "the other constellation's two slots";
    EXPECT_TRUE(Part("Heroes/Grid/0/Select")->activeSelf());
    EXPECT_FALSE(Part("Heroes/MyHero/Select")->activeSelf());
}

TEST_F(StarStoneWindowTest, AnInlayAsksForTheFirstFreeSlotInTableOrderAndTheConfirmationAppliesIt) {
    struct Case {
        const char* name;
        int32_t stack;
        std::string request;
        int32_t left;
    };
    // The request is the hero (0x2711 is 10001), the slot counted from 1, 01 for an inlay, and the
    // gem's template (0x75f9 is 30201). View 2 is therefore asked for as 03 and view 1 as 02. The
    // order of the cases matters: the second gets view 1 because the first has filled view 2.
    const Case cases[] = {{"a stack of one: gone from the bag", 1, "00002711" "03" "01" "000075f9", 0},
                          {"a stack of three: one fewer", 3, "00002711" "02" "01" "000075f9", 2}};
    StarStone::ButtonOpen();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Add(10 + c.stack, G1, c.stack);
        w->updateRightList();
        uiEvents.clear();
        // The confirmation carries nothing after its code, so the gem and slot to apply have to
        // come from the request that was sent.
        ASSERT_NO_FATAL_FAILURE(Answered(StarStoneIni::CM_PROTOCOL_STAR, {Body(21001)}, [&] { Cell(0).onClickHandle(); }));
        ASSERT_FALSE(SentSoFar(StarStoneIni::CM_PROTOCOL_STAR).empty());
        EXPECT_EQ(SentSoFar(StarStoneIni::CM_PROTOCOL_STAR).back(), c.request);
        EXPECT_EQ(Count(10 + c.stack), c.left);
        EXPECT_GT(CountEvent(static_cast<int32_t>(UIManager::MessageInfo::UpdateFightNum)), 0u);
    }
    // Slot 2 came first (table order 1, 3, 2, 4), then slot 1; the locked slot 3 is never asked.
    EXPECT_EQ(Slot(2).type, StarStoneIni::UNLOCK_HAVE);
    EXPECT_EQ(Slot(1).type, StarStoneIni::UNLOCK_HAVE);
    EXPECT_TRUE(Part("StarView/con/2/stone")->activeSelf());
    EXPECT_EQ(Part("StarView/con/2/stone")->GetComponent<eng::ui::Sprite>()->spriteName(), "g1");
    EXPECT_EQ(me->stoneList.size(), 2u);
    // Two green gems of 50 each add up to one line of 100.
    EXPECT_EQ(Text("StarView/attrs/attrTip"), "[ffc900]L-40463[-] [ffffff]100[-]");
    // No free slot takes a third green gem: nothing is asked.
    Add(20, G1, 1);
    w->updateRightList();
    const size_t asked = SentSoFar(StarStoneIni::CM_PROTOCOL_STAR).size();
    Cell(0).onClickHandle();
    // Gives a wrongly sent request a few steps to appear before the counts are compared.
    driver.Step(3);
    EXPECT_EQ(SentSoFar(StarStoneIni::CM_PROTOCOL_STAR).size(), asked);
}

TEST_F(StarStoneWindowTest, ARemovalPutsTheGemBackIntoItsStackOrANewOne) {
    struct Case {
        const char* name;
        bool inBag;
        int32_t countAfter;
    };
    // The reply names stack 40 and a count of 7. With the stack in the bag that count replaces the
    // old 2, rather than making it 3; without one, a new stack under that id starts at 1.
    const Case cases[] = {{"its stack is in the bag: the reply's count", true, 7}, {"no stack: a new one of 1", false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player->CleanBagStarStone();
        if (c.inBag) Add(40, G1, 2);
        // Puts the gem straight into the hero's list, before the window opens and draws the slots
        // from it.
        me->stoneList.Set(1, G1);
        StarStone::ButtonOpen();
        ASSERT_EQ(Slot(1).type, StarStoneIni::UNLOCK_HAVE);
        ASSERT_NO_FATAL_FAILURE(Answered(StarStoneIni::CM_PROTOCOL_STAR, {Body(21001).Byte(1).Int(40).Short(7).Int(G1)},
                                         [&] { Slot(1).onClickHandle(Slot(1).gameObject()); }));
        // A removal sends the hero, the slot counted from 1 and 00, with no template: view 1 is
        // 02.
        EXPECT_EQ(SentSoFar(StarStoneIni::CM_PROTOCOL_STAR).back(), "00002711" "02" "00");
        EXPECT_EQ(me->stoneList.Find(1), nullptr);
        EXPECT_EQ(Slot(1).type, StarStoneIni::UNLOCK_EMPTY);
        EXPECT_EQ(Count(40), c.countAfter);
        EXPECT_EQ(Text("StarView/attrs/attrTip"), "");
        w->ButtonClose();
    }
}

TEST_F(StarStoneWindowTest, ARefusedRemovalShowsTheGemAgainAndLeavesNoPhantomInTheBag) {
    me->stoneList.Set(1, G1);
    StarStone::ButtonOpen();
    std::shared_ptr<ItemData> gem = Slot(1).stoneItem;
    ASSERT_NE(gem, nullptr);
    // A refusal comes under another code, 20000, and names the answer it stands in for, 21001. The
    // tap has already raised the gem's count, so the refusal has to undo that as well as show the
    // gem again.
    ASSERT_NO_FATAL_FAILURE(Answered(StarStoneIni::CM_PROTOCOL_STAR, {Body(20000).Short(-1).Short(21001)},
                                     [&] { Slot(1).onClickHandle(Slot(1).gameObject()); }));
    EXPECT_TRUE(Part("StarView/con/1/stone")->activeSelf()) << "the gem shows again";
    EXPECT_EQ(Slot(1).type, StarStoneIni::UNLOCK_HAVE);
    EXPECT_EQ(gem->num, 1) << "the count the tap raised is taken back";
    EXPECT_NE(me->stoneList.Find(1), nullptr);
}

TEST_F(StarStoneWindowTest, TheBagReloadReplacesTheGemsAndLuckStonesAndRefusesALongList) {
    // Loads the item table again with a second, ordinary item, so the test can tell what the
    // reload must leave alone.
    LoadTable(XmlType::itemTemplate, {{LuckStone, {{"icon", "luck"}, {"amount", "999"}}}, {200001, {{"icon", "p"}, {"amount", "999"}}}});
    Add(1, G1, 3);
    Add(2, LuckStone, 4);
    Add(3, 200001, 5);
    StarStone::ButtonOpen();
    ASSERT_NO_FATAL_FAILURE(Answered(StarStone::CM_ITEM_LIST,
                                     {Body(21000).Short(3).Int(5).Int(G2).Short(1).Int(6).Int(0).Short(9).Int(2).Int(LuckStone).Short(1)},
                                     [] { StarStone::GetBagInfo(); }));
    EXPECT_EQ(Count(1), 0) << "the old gems are taken out";
    EXPECT_EQ(Count(5), 1);
    EXPECT_EQ(Count(2), 1) << "the luck stone stack again, with the server's count";
    EXPECT_EQ(Count(3), 5) << "other items stay";
    EXPECT_EQ(Text("starMoneyLabel"), "1");
    EXPECT_EQ(w->currentStarStoneList.size(), 1u);
    // A count the body cannot hold changes nothing.
    ASSERT_NO_FATAL_FAILURE(Answered(StarStone::CM_ITEM_LIST, {Body(21000).Short(40).Int(7).Int(G1).Short(1)}, [] { StarStone::GetBagInfo(); }));
    EXPECT_EQ(Count(5), 1);
    EXPECT_EQ(Count(7), 0);
    EXPECT_TRUE(Logged("star-stone bag list refused"));
}

} // namespace
} // namespace Devozaz::test
