// The event tab cells: buttons and markers by day, kind, state and jump; the reward icons in
// their order; the exchange's holdings; the discount text; the ranking podium.
#include "tests/shop/EventFixture.h"

#include "src/config/Language.h"
#include "src/main/cells/One_Item.h"
#include "src/shop/SomeDayCells.h"
#include "src/shop/SomeDayFour.h"

namespace Devozaz::test {
namespace {

class EventCellsTest : public EventWindowTest {
protected:
    // Builds a cell from its template and steps one frame before handing out the component, so the
    // test works on a cell that has already been through a frame.
    template <class C>
    C* Cell(const char* templateName) {
        eng::Ref<eng::GameObject> o = eng::Templates::Instantiate(templateName);
        driver.Step();
        return o->GetComponent<C>();
    }
    // Reads the object's own switch, not its parents', so a cell can be checked wherever it hangs.
    // A null reference counts as off. The overload below does the same for a widget through its
    // game object; for a Ref to a GameObject the compiler prefers this one.
    static bool On(const eng::Ref<eng::GameObject>& o) { return o && o->activeSelf(); }
    template <class W>
    static bool On(const eng::Ref<W>& w) { return w && w->gameObject()->activeSelf(); }
};

TEST_F(EventCellsTest, TheButtonFollowsTheDayTheKindTheStateAndTheJump) {
    struct Case {
        const char* what;
        EnterPannel panel;
        int16_t day;
        OATypeEnum type;
        OABottonStatus state;
        OAJumpEnum jump;
        // What SomeDayOne should show. claimEnabled is compared only when claim is true, so its
        // value in the other rows has no effect.
        bool go, claim, claimEnabled, finish, work;
    };
    using S = OABottonStatus;
    // A later day and a ranking entry hide everything, even while a reward waits. An unfinished
    // entry shows the go button if it has a jump, and otherwise the claim button, disabled.
    const Case cases[] = {
        {"a later day", EnterPannel::EnterPannelDay7, 3, OATypeEnum::OAType_Base, S::WaitGetReward, OAJumpEnum::NoJump, false, false, false, false, false},
        {"a ranking entry", EnterPannel::EnterPannelNormal, 0, OATypeEnum::OAType_Arena_Rank, S::WaitGetReward, OAJumpEnum::NoJump, false, false, false, false, false},
        {"unfinished with a jump", EnterPannel::EnterPannelNormal, 0, OATypeEnum::OAType_Base, S::NotFinish, OAJumpEnum::Arena, true, false, false, false, false},
        {"unfinished without", EnterPannel::EnterPannelNormal, 0, OATypeEnum::OAType_Base, S::NotFinish, OAJumpEnum::NoJump, false, true, false, false, false},
        {"waiting", EnterPannel::EnterPannelDay7, 1, OATypeEnum::OAType_Base, S::WaitGetReward, OAJumpEnum::NoJump, false, true, true, false, false},
        {"claimed", EnterPannel::EnterPannelNormal, 0, OATypeEnum::OAType_Base, S::HasGetReward, OAJumpEnum::NoJump, false, false, false, true, false},
        {"hidden", EnterPannel::EnterPannelNormal, 0, OATypeEnum::OAType_Base, S::Hide, OAJumpEnum::NoJump, false, false, false, false, true},
    };
    // Day 3 is now the only later day in the table; days 0 and 1 are not beyond 2. The cells read
    // this during Init, so it has to be set first.
    days->lastShowDay = 2;
    SomeDayOne* one = Cell<SomeDayOne>(SomeDayOne::TemplateName);
    SomeDayTwo* two = Cell<SomeDayTwo>(SomeDayTwo::TemplateName);
    SomeDayThree* three = Cell<SomeDayThree>(SomeDayThree::TemplateName);
    // The same three cells go through all the cases, so whatever Init fails to switch back from
    // the case before shows up here.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto e = Oa(3, 1, c.state, c.panel);
        e->tDay7Show = c.day;
        e->tType = c.type;
        e->tJump = c.jump;
        e->tCanGetRewardNum = 4;
        one->Init(e);
        EXPECT_EQ(On(one->goBtn), c.go);
        EXPECT_EQ(On(one->receiveBtn), c.claim);
        if (c.claim) { EXPECT_EQ(one->receiveBtn->isEnabled(), c.claimEnabled); }
        EXPECT_EQ(On(one->finishObj), c.finish);
        EXPECT_EQ(On(one->workLabel), c.work);
        EXPECT_FALSE(On(one->failObj));
        // The exchange and the discount hide button and count on a later day only; their button
        // is live only while waiting.
        two->Init(e);
        three->Init(e);
        // Only the day matters to these two cells: the ranking entry, which shows no button in
        // SomeDayOne, keeps its button and count here.
        const bool later = c.day > 2;
        EXPECT_EQ(On(two->receiveBtn), !later);
        EXPECT_EQ(On(two->numLabel), !later);
        EXPECT_EQ(On(three->receiveBtn), !later);
        EXPECT_EQ(On(three->numLabel), !later);
        if (!later) { EXPECT_EQ(two->receiveBtn->isEnabled(), c.state == S::WaitGetReward); }
    }
    // One count of 4 reads differently in the two cells. These texts come from the last case, so
    // the count is written for a hidden entry too.
    EXPECT_EQ(two->numLabel->text(), "4 left");
    EXPECT_EQ(three->numLabel->text(), "4/4");
}

TEST_F(EventCellsTest, RewardsShowHeroesThenItemsThenResources) {
    auto e = Oa(3, 1);
    e->tRewardData = Goods({1011, 1023}, {{2001, 1}, {2002, 2}, {2003, 3}}, {{ResType::Gold, 10}, {ResType::Money, 20}});
    SomeDayOne* one = Cell<SomeDayOne>(SomeDayOne::TemplateName);
    one->Init(e);
    // Two heroes, three items and two resources make seven icons: heroes at 0 and 1, items at 2 to
    // 4, resources at 5 and 6.
    ASSERT_EQ(one->itemList.size(), 7u);
    EXPECT_NE(one->itemList[0]->nameLabel->text().find("L-900"), std::string::npos) << "hero 1011";
    EXPECT_NE(one->itemList[1]->nameLabel->text().find("L-901"), std::string::npos) << "hero 1023";
    for (int k = 0; k < 3; ++k) EXPECT_EQ(one->itemList[static_cast<size_t>(2 + k)]->item->rid, 2001 + k);
    EXPECT_EQ(one->itemList[5]->resType, ResType::Gold);
    EXPECT_EQ(one->itemList[6]->resType, ResType::Money);
    EXPECT_FLOAT_EQ(one->itemList[0]->gameObject()->transform().localScale().x, 0.85f);

    // Five placed icons show the first five.
    SomeDayThree* three = Cell<SomeDayThree>(SomeDayThree::TemplateName);
    e->tOAValue = {"100", "60"};
    three->Init(e);
    // This cell has a fixed set of five icons, so the two heroes and three items fill it and both
    // resources drop out. The last icon is therefore item 2003.
    ASSERT_EQ(three->rItemList.size(), 5u);
    for (size_t k = 0; k < 5; ++k) EXPECT_TRUE(three->rItemList[k]->gameObject()->activeSelf()) << k;
    EXPECT_EQ(three->rItemList[4]->item->rid, 2003);
    EXPECT_EQ(three->lItem->resType, ResType::Money);

    // An entry without rewards shows none of the last entry's.
    auto bare = Oa(3, 2);
    // The cell is used again with an entry that has no rewards. Icons left over from the seven
    // above must be switched off; an emptied list would pass as well.
    one->Init(bare);
    for (const auto& icon : one->itemList) EXPECT_FALSE(icon->gameObject()->activeSelf());
}

TEST_F(EventCellsTest, AnExchangeCountsWhatThePlayerHolds) {
    struct Case {
        int16_t held;
        const char* text;
    };
    SomeDayTwo* two = Cell<SomeDayTwo>(SomeDayTwo::TemplateName);
    // The colour turns green as soon as the holding reaches the cost: 3 of 5 is red, 5 of 5 is
    // green.
    for (const Case& c : {Case{3, "[ff0000]3/5[-]"}, Case{5, "[00ff00]5/5[-]"}, Case{0, "[ff0000]0/5[-]"}}) {
        SCOPED_TRACE(c.held);
        // The player is shared by the cases, so both lists are emptied; otherwise the 3 of the
        // first case could still count in the second.
        player->backItemList.clear();
        player->itemList.clear();
        // With nothing held no item is added at all, so the last case checks an item that is
        // absent, not one with a count of 0.
        if (c.held > 0) player->AddBackItem(std::make_shared<ItemData>(77, 2001, c.held));
        auto e = Oa(9, 1, OABottonStatus::WaitGetReward, EnterPannel::EnterPannelNormal, OAPannelType::OAPannelTypeExchange);
        e->tCostData = Goods({}, {{2001, 5}}, {{ResType::Gold, 10}});
        // The gold stays at 4 of 10 throughout, so the second cost is red whatever the item count.
        // Costs keep the order of items before resources.
        player->SetRes(ResType::Gold, 4, false);
        two->Init(e);
        EXPECT_EQ(two->lItemList[0]->numLabel->text(), c.text);
        EXPECT_EQ(two->lItemList[1]->numLabel->text(), "[ff0000]4/10[-]");
    }
}

TEST_F(EventCellsTest, TheDiscountReadsInTheLanguagesWay) {
    struct Case {
        std::vector<std::string> values;
        bool english;
        const char* text;
    };
    // The values are the full price and the reduced one. English shows the part taken off, 100 to
    // 75 giving "25%"; otherwise the text is the part still paid, in tenths, giving "7.5". Both
    // cut instead of rounding: 3 to 2 gives "6.6" and "33%". A full price that is empty, zero or
    // not a number gives an empty text, and so does a missing second value.
    const Case cases[] = {
        {{"100", "75"}, true, "25%"}, {{"100", "75"}, false, "7.5"}, {{"3", "2"}, false, "6.6"}, {{"3", "2"}, true, "33%"},
        {{"", "5"}, false, ""},      {{"0", "5"}, false, ""},       {{"x", "5"}, true, ""},     {{"100"}, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SomeDayThree::DiscountText(c.values, c.english), c.text);
    }
    SomeDayThree* three = Cell<SomeDayThree>(SomeDayThree::TemplateName);
    auto e = Oa(5, 1, OABottonStatus::WaitGetReward, EnterPannel::EnterPannelNormal, OAPannelType::OAPannelTypeDiscount);
    e->tOAValue = {"0", "5"};
    three->Init(e);
    // Without a discount text the "off " in front is left out too. The same cell then gets good
    // values, which must replace the empty label.
    EXPECT_EQ(three->zheLabel->text(), "") << "no full price: an empty label";
    e->tOAValue = {"100", "75"};
    three->Init(e);
    // Init takes the language from the current setting, unlike DiscountText, which is told it, so
    // the expected text has to follow that setting.
    EXPECT_EQ(three->zheLabel->text(), Language::Current() == LanguageEnum::English ? "off 25%" : "off 7.5");
}

TEST_F(EventCellsTest, ARankingOfOneRowFillsThePodiumsFirstPlace) {
    // The ranking is read from the shared data, not from the entries passed to Init, so it has to
    // be in place before that call.
    data->mOARankData = {OARankData{5, "Ann", 1, 99, 1011, "99 wins"}};
    auto e = Oa(14, 1, OABottonStatus::NotFinish, EnterPannel::EnterPannelNormal, OAPannelType::OAPannelTypeRank);
    // This cell belongs to the window and is not made from a template, so its labels are looked up
    // by their paths in the window.
    SomeDayFour* four = limited->someDayFour.Get();
    four->Init({e, Oa(14, 2)});
    EXPECT_TRUE(four->gameObject()->activeSelf());
    EXPECT_EQ(Text(limited, "Content/Rank/PartOne/0/name"), "Ann");
    EXPECT_EQ(Text(limited, "Content/Rank/PartOne/0/SmLabel"), "99 wins");
    // With a single row, places two and three still show, with a placeholder name.
    EXPECT_EQ(Text(limited, "Content/Rank/PartOne/Place2/name"), "nobody");
    EXPECT_EQ(Text(limited, "Content/Rank/PartOne/Place3/name"), "nobody");
    EXPECT_EQ(In(limited, "Content/Rank/PartOne/0"), four->avatarList[0].Get()) << "the holder asked for its model";
    // One row for each of the two entries passed to Init; the length of the ranking does not
    // matter here.
    EXPECT_EQ(four->oneItemList.size(), 2u);
    four->Hide();
    EXPECT_FALSE(four->gameObject()->activeSelf());
    EXPECT_TRUE(four->waitCreatAvatorNameList.empty()) << "a tab switch drops the pending models";
}

} // namespace
} // namespace Devozaz::test
