// The synthesis tab against the sandbox's game server: filling and emptying the slots, the preview
// and the chance labels, the synthesis request and its result with the animation's length, a
// result cut short, and the fast synthesis with its drops, counts and bag reload.
#include "tests/items/StarStoneFixture.h"

#include "engine/ui/Button.h"
#include "src/data/PlayerDataManager.h"

namespace Devozaz::test {
namespace {

// Starts every test with the window open on the synthesis tab and a bag of one variation, four
// plain gems of the same kind and level, two green gems of the next level and five luck stones.
// Tests tap cells or press the tab's handlers, let the sandbox server answer, then read slots,
// labels, log and bag counts. The stacks are added before the window opens, so its list shows
// them; a stack added later needs updateRightList before its cell can be tapped.
class StarMakeTest : public StarStoneTest {
protected:
    void SetUp() override {
        StarStoneTest::SetUp();
        WatchQuests();
        variation = Add(1, RV1, 1);
        reds = Add(2, R1, 4);
        Add(3, G2, 2);
        luck = Add(4, LuckStone, 5);
        StarStone::ButtonOpen();
        Tab("Left", 1);
        ASSERT_TRUE(Shown("StarMake"));
    }
    // The gem list's cell of a stack.
    StarItemView& CellOf(int32_t id) {
        // Cell i draws entry i of currentStarStoneList, so a stack is found by its place in the
        // sorted list, not by the order it was added. A stack absent from the list throws with its
        // id instead of handing back some other cell.
        for (size_t i = 0; i < w->currentStarStoneList.size(); ++i)
            if (w->currentStarStoneList[i]->id == id) return Cell(static_cast<int>(i));
        throw std::runtime_error("no cell of " + std::to_string(id));
    }
    // Reads template ids, not stack ids, so two slots filled from one stack look the same; 0 marks
    // an empty slot.
    std::vector<int32_t> Slots() const {
        std::vector<int32_t> out;
        for (const auto& s : Make().makeItems) out.push_back(s->data ? s->data->rid : 0);
        return out;
    }
    std::vector<std::string> Labels() const {
        return {Text("StarMake/stoneCountLabel"), Text("StarMake/bianyiCountLabel"), Text("StarMake/top_percentLabel"),
                Text("StarMake/bottom_percentLabel")};
    }
    // Needs stacks 1 and 2 in the bag and in the drawn list. Stack 1 holds one gem and takes one
    // slot; stack 2 holds four but takes just the two slots left, giving {RV1, R1, R1}.
    void FillThree() {
        CellOf(1).onClickHandle();
        CellOf(2).onClickHandle();
    }
    std::shared_ptr<ItemData> variation, reds, luck;
};

TEST_F(StarMakeTest, TappedGemsFillTheSlotsAndASecondTapEmptiesTheirTemplate) {
    CellOf(1).onClickHandle();
    EXPECT_EQ(Slots(), (std::vector<int32_t>{RV1, 0, 0})) << "a stack of one fills one slot";
    EXPECT_EQ(Labels(), (std::vector<std::string>{"0", "0%", "0%", "0%"}));
    EXPECT_FALSE(Make().makeBtn->isEnabled());
    // Cleared so that the tip read below can come from the next tap alone.
    windowEvents.events.clear();
    // Stack 3 is level 2 while the slot already holds a level 1 gem. The tap is refused with a tip
    // and the slots stay as they were.
    CellOf(3).onClickHandle();
    EXPECT_EQ(Tips(), (std::vector<std::string>{"one level"}));
    EXPECT_EQ(Slots(), (std::vector<int32_t>{RV1, 0, 0}));
    CellOf(2).onClickHandle();
    EXPECT_EQ(Slots(), (std::vector<int32_t>{RV1, R1, R1}));
    EXPECT_TRUE(CellOf(2).IsSelect());
    // One variation among the three: row 60's entry 1; the box unchecked shows the base alone.
    EXPECT_EQ(Labels(), (std::vector<std::string>{"[00ff00]3[-]", "+8%", "25%", "92%"}));
    // Level 1 adds 300 per luck stone up to 800, so three stones are counted and the third gives
    // just 200 of its 300. With the box checked the top label becomes 2500 + 800 = 3300, shown as
    // 33%.
    Make().check->Set(true);
    EXPECT_EQ(Text("StarMake/top_percentLabel"), "33%");
    EXPECT_TRUE(Make().makeBtn->isEnabled());
    // Level 1 gems give level 2: the plain preview shows R2's icon and the variation preview
    // RV2's.
    EXPECT_EQ(Make().StoneFeiBianYi->icon->spriteName(), "r2");
    EXPECT_EQ(Make().StoneBianYi->icon->spriteName(), "rv2");
    CellOf(2).onClickHandle();
    EXPECT_EQ(Slots(), (std::vector<int32_t>{RV1, 0, 0})) << "every slot of the tapped template";
    EXPECT_FALSE(CellOf(2).IsSelect());
    EXPECT_TRUE(Make().StoneBianYi->isNull);
    // The window keeps its own list of chosen templates beside the slots, and emptying the slots
    // must shorten it too.
    EXPECT_EQ(w->itemlist, (std::vector<int32_t>{RV1}));
}

TEST_F(StarMakeTest, ASynthesisSendsTheSlotsAndTheBoxAndAppliesItsResultAfterItsEffect) {
    struct Case {
        const char* name;
        bool box;
        int32_t result;
        uint8_t used;
        std::string request, effect, slot;
        int32_t luckLeft;
    };
    // The request is the three slot templates as four-byte numbers, 0x797d being 31101 and 0x7595
    // being 30101, then one byte for the box. The reply's last byte is the number of luck stones
    // spent: 5 - 3 leaves 2, and 5 - 0 leaves 5.
    const Case cases[] = {
        {"checked, a variation", true, RV2, 3, "0000797d" "00007595" "00007595" "01", "Effect_ui_02", "StoneBianYi", 2},
        {"unchecked, a normal one", false, R2, 0, "0000797d" "00007595" "00007595" "00", "Effect_ui_01", "StoneFeiBianYi", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first pass spends gems and luck stones, so each pass rebuilds the same stacks under
        // the same ids.
        player->CleanBagStarStone();
        variation = Add(1, RV1, 1);
        reds = Add(2, R1, 4);
        luck = Add(4, LuckStone, 5);
        // Holds the result's template before the synthesis. The reply names stack 60, yet the gem
        // must land here and raise the count from 1 to 2.
        std::shared_ptr<ItemData> held = Add(50, c.result, 1);
        // The window is already open, so the new stacks need cells before FillThree can tap them.
        w->updateRightList();
        FillThree();
        Make().check->Set(c.box);
        ASSERT_NO_FATAL_FAILURE(Answered(StarStoneIni::CM_PROTOCOL_MAKE, {Body(21101).Int(60).Int(c.result).Byte(c.used)},
                                         [&] { Make().onMakeHandle(); }));
        // The second pass still sees the first pass's request in the list, so the last one is
        // compared.
        EXPECT_EQ(SentSoFar(StarStoneIni::CM_PROTOCOL_MAKE).back(), c.request);
        EXPECT_EQ(Count(1), 0);
        EXPECT_EQ(Count(2), 2);
        EXPECT_EQ(held->num, 2) << "stacked onto the stack of its template";
        EXPECT_EQ(Count(4), c.luckLeft);
        EXPECT_TRUE(Logged("quest event 42 [2]")) << "the result's level";
        EXPECT_TRUE(Shown("StarMake/LockPanel"));
        EXPECT_TRUE(Shown("StarMake/" + c.effect));
        // The bag has already changed by now; what still runs is the effect. At 2.7 seconds the
        // panel is locked, and 0.3 more passes the 2.9 second end, with two steps for the release
        // to show.
        driver.Advance(2.7f);
        EXPECT_TRUE(Shown("StarMake/LockPanel")) << "still playing";
        EXPECT_TRUE(Shown("StarMake/" + c.slot + "/Icon"));
        driver.Advance(0.3f);
        driver.Step(2);
        EXPECT_FALSE(Shown("StarMake/LockPanel")) << "free after 2.9 seconds";
        EXPECT_FALSE(Shown("StarMake/" + c.effect));
        EXPECT_EQ(Slots(), (std::vector<int32_t>{0, 0, 0}));
    }
}

TEST_F(StarMakeTest, AResultCutShortChangesNothing) {
    FillThree();
    // A whole reply holds a stack id, a template and a count byte, nine bytes; this one stops
    // after six. Neither the gems nor the lock may change on a partial read.
    ASSERT_NO_FATAL_FAILURE(Answered(StarStoneIni::CM_PROTOCOL_MAKE, {Body(21101).Int(60).Short(1)}, [&] { Make().onMakeHandle(); }));
    EXPECT_TRUE(Logged("synthesis result cut short"));
    EXPECT_EQ(Count(1), 1);
    EXPECT_EQ(Count(2), 4);
    EXPECT_TRUE(Shown("StarMake/LockPanel")) << "locked until the next fill, as a refusal leaves it";
    Make().onAutoHandle();
    EXPECT_FALSE(Shown("StarMake/LockPanel"));
}

TEST_F(StarMakeTest, AFastSynthesisShowsItsDropsReportsItsCountAndReloadsTheGems) {
    eng::GameObject* three = Part("StarMake/setPanel/Grid/3");
    ASSERT_NE(three, nullptr) << "the level cells are named 2 to 10";
    // The tab starts at the highest level cell, so picking 3 is a real change that the request
    // below can prove.
    EXPECT_EQ(Make().nowSetDex, 10);
    Make().ChangeSet(three);
    EXPECT_EQ(Text("StarMake/setLabel"), "3");
    struct Case {
        const char* name;
        bool stopEarly;
    };
    for (const Case& c : {Case{"played out", false}, Case{"the tab closed while it plays", true}}) {
        SCOPED_TRACE(c.name);
        engineLog.Clear();
        // The answer to the bag reload that follows the synthesis: one stack, id 80, one R2. It
        // leaves out stacks 1 to 3, which is how the test sees that the old gems were replaced.
        game.Server().SetReply(11000, {Written(Body(21000).Short(1).Int(80).Int(R2).Short(1))});
        // Two messages answer one request. The first carries the number of syntheses, 2, which
        // gives two quest reports; the second carries a drop list of one entry, one G2 under id
        // 70.
        game.Server().SetReply(ItemDataManager::CM_CONSTELLATION_LEVELUP_ALL,
                               {Written(Body(21009).Int(2)), Written(Body(21003).Byte(1).Byte(1).Byte(0).Byte(1).Int(70).Int(G2).Short(1).Byte(0))});
        // Counted before the synthesis, because requests from earlier passes stay in the list and
        // only the difference shows this pass's reload.
        const size_t reloads = SentSoFar(StarStone::CM_ITEM_LIST).size();
        Make().FastMake();
        ASSERT_TRUE(::testsupport::StepUntilLoopback(driver, [&] { return Shown("StarMake/fastEffect"); }, game.Wait));
        // The first number is the level picked above, 3.
        EXPECT_EQ(SentSoFar(ItemDataManager::CM_CONSTELLATION_LEVELUP_ALL).back(), "00000003" "00");
        EXPECT_EQ(UserDataManager::Instance().mItemDataManager->tCombineNum, 2);
        EXPECT_EQ(engineLog.Count("quest event 42 [0]"), 2u) << "one report per synthesis";
        EXPECT_EQ(Count(70), 0);
        // Leaving the tab must finish the effect early with the same outcome as letting it run:
        // the drop is shown and the gems reload once.
        if (c.stopEarly) Tab("Left", 0);
        else driver.Advance(2.1f);
        EXPECT_FALSE(Shown("StarMake/fastEffect"));
        EXPECT_TRUE(Logged("add award")) << "the drop is shown";
        EXPECT_EQ(Count(70), 0) << "and not stored";
        ASSERT_TRUE(::testsupport::StepUntilLoopback(driver, [&] { return Count(80) == 1; }, game.Wait));
        EXPECT_EQ(SentSoFar(StarStone::CM_ITEM_LIST).size(), reloads + 1);
        EXPECT_EQ(Count(2), 0) << "the reload replaced the gems";
        // Without this the second pass would find stack 80 at once and its wait would prove
        // nothing. Count reads both the item and the bag's id list, so both are cleared.
        player->RemoveBag(80);
        player->RemoveBackItem(80);
        Tab("Left", 1);
    }
}

TEST_F(StarMakeTest, AFastSynthesisDropListLongerThanItsBodyIsLoggedAndTheGemsStillReload) {
    game.Server().SetReply(11000, {Written(Body(21000).Short(1).Int(80).Int(R2).Short(1))});
    // The second byte announces nine drops and nothing follows. The list is dropped as a whole
    // with a log line, but the effect still plays and the reload still comes.
    game.Server().SetReply(ItemDataManager::CM_CONSTELLATION_LEVELUP_ALL, {Written(Body(21003).Byte(1).Byte(9))});
    Make().FastMake();
    ASSERT_TRUE(::testsupport::StepUntilLoopback(driver, [&] { return Shown("StarMake/fastEffect"); }, game.Wait));
    driver.Advance(2.1f);
    EXPECT_TRUE(Logged("fast synthesis drops cut short"));
    EXPECT_FALSE(Logged("add award"));
    ASSERT_TRUE(::testsupport::StepUntilLoopback(driver, [&] { return Count(80) == 1; }, game.Wait));
}

TEST_F(StarMakeTest, HoldingAResultShowsItsTipAndReleasingHidesIt) {
    FillThree();
    auto hold = [&](const char* slot, bool down) { Part(std::string("StarMake/") + slot)->GetComponent<StoneItem>()->OnMessage("OnPress", down); };
    hold("StoneBianYi", true);
    EXPECT_TRUE(Shown("MaskContainer"));
    EXPECT_TRUE(Shown("tip0"));
    EXPECT_FALSE(Shown("tip1"));
    EXPECT_EQ(Text("tip0/NameLabel"), Make().StoneBianYi->data->name);
    // Texts that SetUp does not name read as L and their id, so the expected string shows which
    // texts are used and in which colour.
    EXPECT_EQ(Text("tip0/XiangqianLabel"), "[ffffff]L-41024[-]  [ff0000]L-41020[-]");
    hold("StoneBianYi", false);
    EXPECT_FALSE(Shown("MaskContainer"));
    EXPECT_FALSE(Shown("tip0"));
    // Gems of two kinds: the results are question marks, and so is their tip.
    Make().UnSelectAll();
    CellOf(1).onClickHandle();
    // Green but also level 1, so the tap is accepted where level 2 would be refused; RV1 and two
    // G1 fill the slots with two kinds.
    Add(5, G1, 2);
    w->updateRightList();
    CellOf(5).onClickHandle();
    ASSERT_TRUE(Make().StoneFeiBianYi->isQuestion);
    hold("StoneFeiBianYi", true);
    EXPECT_TRUE(Shown("tip1"));
    EXPECT_EQ(Text("tip1/NameLabel"), "[ffffff]???[-]");
    hold("StoneFeiBianYi", false);
}

} // namespace
} // namespace Devozaz::test
