// The hero seats window against the sandbox's game server: the seat views' texts and states from
// the seat list, the countdown on the server clock, the hero picker and the three seat requests,
// their replies and refusals, and a window opened without a usable seat.
#include "tests/campaign/WireFixture.h"

#include "engine/res/Templates.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/app/DevozazTools.h"
#include "src/app/GameData.h"
#include "src/app/TimeManager.h"
#include "src/campaign/Boiling.h"
#include "src/data/BoilingDataManager.h"
#include "src/data/PlayerData.h"
#include "src/items/ItemControl.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/cells/One_Head.h"
#include "src/main/cells/One_Item.h"
#include "src/main/rewards/MessageJumpPanel.h"
#include "tests/support/MainScreen.h"

namespace Devozaz::test {
namespace {

constexpr int32_t Seated = 10003, Best = 10005, Good = 10004, Unowned = 10006, Avatar = 10001, Suit = 10002;

class SeatsWindowTest : public WireTest {
protected:
    void SetUp() override {
        WireTest::SetUp();
        SetNamedLanguageTexts(FirstTextId, LastTextId,
                              {{-41252, "{0} energy, {1} min"}, {-41253, "Free"}, {-41251, "VIP {0}"}, {-41263, "{0}h{1}m{2}s"},
                               {-41254, "Over"}, {-20129, "Notice"}, {-41274, "Take out?"}});
        LoadTable(XmlType::constantTemplate, {{1, {{"value", "10001"}}}, {189, {{"value", "90001,5,10,3600|0,0,3,9"}}}});
        LoadTable(XmlType::suitTemplate, {{1, {{"heroId", "10002@1"}}}});
        LoadTable(XmlType::dropFixedTemplate, {{90001, {{"item", "200001|2"}, {"resource", "1|300"}}}});
        LoadTable(XmlType::itemTemplate, {{200001, {{"quality", "2"}, {"type", "2"}, {"amount", "999"}}}});
        std::vector<TableRow> heroes;
        for (auto [id, quality] : std::vector<std::pair<int32_t, int32_t>>{
                 {Avatar, 5}, {Suit, 5}, {Seated, 2}, {Good, 3}, {Best, 5}, {Unowned, 5}})
            heroes.push_back({id, {{"quality", std::to_string(quality)}, {"headImg", "head" + std::to_string(id)}}});
        LoadTable(XmlType::heroBaseTemplate, heroes);
        HeroBase::ReadStaticData();
        player = NewPlayer();
        player->vip = 1;
        player->energyMax = 100;
        for (const TableRow& row : heroes) {
            auto hero = std::make_shared<HeroData>(row.id, 1, 1, 0, 0);
            hero->have = row.id != Unowned;
            player->heroList.Set(row.id, hero);
        }
        player->resNum.Set(ResType::Energy, 50);
        GameData::gameState = GameState::Main;
        ::testsupport::MakeMainScreen(driver);
        ::testsupport::MakeAwardPopup(driver);
        GameUIMessageBox::RegisterTemplate();
        eng::Templates::Instantiate(GameUIMessageBox::TemplateName);
        Boiling::RegisterTemplate();
        eng::Templates::Instantiate(Boiling::TemplateName);
        UserDataManager::Instance().mBoilingDataManager->mBoilingWineDataList.clear();
        UserDataManager::Instance().InitNetwork();
        driver.Step();
        w = Boiling::instance();
        ASSERT_NE(w, nullptr);
        ASSERT_FALSE(Boiling::IsShow());
    }

    static Frame SeatList(std::initializer_list<std::array<int32_t, 3>> seats) {
        std::vector<uint8_t> b = {static_cast<uint8_t>(seats.size())};
        for (const auto& s : seats) {
            b.push_back(static_cast<uint8_t>(s[0]));
            sandbox::FrameBytes::Int(b, s[1]);
            sandbox::FrameBytes::Int(b, s[2]);
        }
        return {29010, b};
    }
    // The seat list as a push that has arrived.
    void Seats(std::initializer_list<std::array<int32_t, 3>> seats) {
        auto [id, body] = SeatList(seats);
        Body b(id);
        for (uint8_t v : body) b.Byte(v);
        Deliver(id, b);
    }
    // An item result that shows a reward: 500 gold.
    static Frame Reward() {
        std::vector<uint8_t> b = {6, 1, 1, 1};
        sandbox::FrameBytes::Int(b, 500);
        b.push_back(0);
        b.push_back(0);
        sandbox::FrameBytes::Int(b, 0);
        return {ItemControl::SM_ITEM_MESSAGE, b};
    }
    static int32_t Now() { return TimeManager::GetEpochSyn(); }

    BoilingHero& Seat(size_t i) { return *w->bHeroList.at(i); }
    void Tap(size_t i) { Seat(i).gameObject()->SendMessage("OnClick", {}); }
    static std::string Text(const eng::Ref<eng::ui::Label>& l) { return l ? l->text() : "?"; }
    static bool Active(const eng::Ref<eng::GameObject>& o) { return o && o->activeInHierarchy(); }
    // Which of the seat, collect and take-out buttons show.
    std::string Buttons() const {
        return std::string(Active(w->selectBtn) ? "seat " : "") + (Active(w->getBtn) ? "collect " : "") +
               (Active(w->stopBtn) ? "takeout " : "");
    }
    One_YesNoBox* OpenYesNo() const {
        for (const auto& b : GameUIMessageBox::instance()->yesNoBoxlist)
            if (b && b->gameObject()->activeSelf()) return b.Get();
        return nullptr;
    }
    // Runs a request's round trip: what the client sent, after the n replies were dispatched.
    std::vector<sandbox::ReceivedFrame> RoundTrip(size_t replies) {
        Receive(replies);
        return Sent();
    }

    std::shared_ptr<PlayerData> player;
    Boiling* w = nullptr;
};

TEST_F(SeatsWindowTest, EachSeatShowsItsStateAndOnlyTheSelectedSeatsButton) {
    Seats({{1, Seated, Now() + 3700}, {2, 0, 0}, {3, 0, 0}});
    Boiling::ButtonOpen();
    ASSERT_TRUE(Boiling::IsShow());
    EXPECT_EQ(Text(w->smLabel), "10 energy, 60 min");
    EXPECT_EQ(Text(w->jlLabel), "50");
    EXPECT_EQ(Text(Seat(0).tishi).rfind("1h1m", 0), 0u) << Text(Seat(0).tishi);
    EXPECT_EQ(Seat(0).boilingState, Boiling::BoilingState::has);
    EXPECT_FALSE(Active(Seat(0).yinzi));
    EXPECT_EQ(Text(Seat(1).tishi), "Free");
    EXPECT_TRUE(Active(Seat(1).yinzi));
    EXPECT_EQ(Text(Seat(2).tishi), "VIP 3");
    EXPECT_FALSE(Active(Seat(2).yinzi));
    // The first seat is selected: its reward is the seated hero's fragments and the drop's item.
    EXPECT_TRUE(Active(Seat(0).fouce));
    EXPECT_EQ(Buttons(), "takeout ");
    ASSERT_TRUE(Active(w->itemGrid));
    ASSERT_EQ(w->rewardList.size(), 2u);
    EXPECT_EQ(w->rewardList[0]->icon->spriteName(), "head10003");
    EXPECT_EQ(Text(w->rewardList[0]->numLabel), "5");
    EXPECT_TRUE(Active(w->rewardList[0]->sui->gameObject()->Self()));

    // A locked seat cannot be chosen; a free one offers the seat button and hides the reward.
    Tap(2);
    EXPECT_EQ(w->nowBoilingHero.Get(), &Seat(0));
    EXPECT_EQ(Buttons(), "takeout ");
    Tap(1);
    EXPECT_TRUE(Active(Seat(1).fouce));
    EXPECT_FALSE(Active(Seat(0).fouce));
    EXPECT_EQ(Buttons(), "seat ");
    EXPECT_FALSE(Active(w->itemGrid));
    // A seat view without a seat-list entry is locked too, with no text when no VIP level is set.
    EXPECT_EQ(Text(Seat(3).tishi), "VIP 9");
    EXPECT_EQ(Seat(3).boilingState, Boiling::BoilingState::vip);
    EXPECT_TRUE(SentIds().empty());
}

TEST_F(SeatsWindowTest, TheCountdownRunsLocallyAndRereadsTheServerClockOnlyAtZero) {
    Seats({{1, Seated, Now() + 3}, {2, Seated + 1, Now() - 5}, {3, 0, 0}});
    Boiling::ButtonOpen();
    EXPECT_EQ(Text(Seat(0).tishi), "0h0m3s");
    // A seat already past its end is over at once, without a countdown.
    EXPECT_EQ(Text(Seat(1).tishi), "Over");
    EXPECT_EQ(Seat(1).boilingState, Boiling::BoilingState::get);
    // The server clock goes back 100 seconds: the local count goes on regardless.
    Deliver(29013, Body(29013).Int(Now() - 100).Int(Now()).Int(1));
    driver.Advance(1.05f);
    EXPECT_EQ(Text(Seat(0).tishi), "0h0m2s");
    driver.Advance(1.0f);
    EXPECT_EQ(Text(Seat(0).tishi), "0h0m1s");
    // At 0 the end is read again: by the server clock now 100 seconds are left.
    driver.Advance(1.0f);
    EXPECT_EQ(Seat(0).boilingState, Boiling::BoilingState::has);
    EXPECT_EQ(Text(Seat(0).tishi).rfind("0h1m4", 0), 0u) << Text(Seat(0).tishi);

    // The clock jumps forward past the end: at 0 the seat is over, and the collect button waits
    // for the next redraw of the buttons.
    Deliver(29013, Body(29013).Int(Now() + 1000).Int(Now()).Int(1));
    driver.Advance(110.0f);
    EXPECT_EQ(Text(Seat(0).tishi), "Over");
    EXPECT_EQ(Seat(0).boilingState, Boiling::BoilingState::get);
    EXPECT_EQ(Buttons(), "takeout ");
    Tap(1);
    Tap(0);
    EXPECT_EQ(Buttons(), "collect ");
}

TEST_F(SeatsWindowTest, APastSeatIsOverAtOnceAndOffersCollect) {
    Seats({{1, Seated, Now() - 5}, {2, 0, 0}});
    Boiling::ButtonOpen();
    EXPECT_EQ(Text(Seat(0).tishi), "Over");
    EXPECT_EQ(Buttons(), "collect ");
    driver.Advance(2.0f);
    EXPECT_EQ(Text(Seat(0).tishi), "Over");
}

TEST_F(SeatsWindowTest, ThePickerOffersOwnedUnseatedHeroesAndSeatingSpendsEnergyOnTheReply) {
    Seats({{1, Seated, Now() + 600}, {2, 0, 0}, {3, 0, 0}});
    player->resNum.Set(ResType::Energy, 5); // less than the cost: the server decides, not the window
    Boiling::ButtonOpen();
    Tap(1);
    w->SelectBtn();
    ASSERT_TRUE(Active(w->boilingMyHeros->gameObject()->Self()));
    // Not the avatar, the suit's hero, the seated hero or an unowned one; best quality first.
    std::vector<int32_t> shown;
    for (const auto& cell : w->boilingMyHeros->haveList)
        if (cell && cell->gameObject()->activeSelf()) shown.push_back(cell->tempID);
    EXPECT_EQ(shown, (std::vector<int32_t>{Best, Good}));

    Answer(29010, {SeatList({{1, Seated, Now() + 600}, {2, Best, Now() + 3600}, {3, 0, 0}}), {29011, {}}});
    w->boilingMyHeros->haveList[0]->gameObject()->SendMessage("OnClick", {});
    EXPECT_FALSE(Active(w->boilingMyHeros->gameObject()->Self()));
    const auto sent = RoundTrip(2);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 29010);
    EXPECT_EQ(Hex(sent[0]), "0200002715");
    EXPECT_LT(DevozazTools::GetRes(ResType::Energy), 5);
    EXPECT_EQ(Text(w->jlLabel), std::to_string(DevozazTools::GetRes(ResType::Energy)));
    EXPECT_FALSE(Tips().empty());
    // The selected seat is drawn again from the list as it now stands.
    EXPECT_EQ(Seat(1).boilingState, Boiling::BoilingState::has);
    EXPECT_EQ(Buttons(), "takeout ");
    EXPECT_EQ(w->rewardList[0]->icon->spriteName(), "head10005");
}

TEST_F(SeatsWindowTest, CollectReadsTheFollowingRewardOnceAndARefusalTakesItsListenerBack) {
    Seats({{1, Seated, Now() - 5}, {2, 0, 0}});
    Boiling::ButtonOpen();
    // Refused: a later item result of something else is not read as the seat's reward.
    Answer(29011, {Refusal(29012)});
    w->GetBtn();
    auto sent = RoundTrip(1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Hex(sent[0]), "01");
    Pushed(Reward());
    EXPECT_TRUE(MessageJumpPanel::awardList.empty());
    EXPECT_EQ(Buttons(), "collect ");

    // Granted, with the reward before the acknowledgement: shown once, the seat free again.
    Answer(29011, {SeatList({{1, 0, 0}, {2, 0, 0}}), Reward(), {29012, {}}});
    w->GetBtn();
    Receive(3);
    EXPECT_EQ(MessageJumpPanel::awardList.size(), 1u);
    EXPECT_EQ(Text(Seat(0).tishi), "Free");
    EXPECT_EQ(Buttons(), "seat ");
    EXPECT_FALSE(Active(w->itemGrid));
    Pushed(Reward());
    EXPECT_EQ(MessageJumpPanel::awardList.size(), 1u);
}

// A bag item's use takes its pieces off only on the result that answers it: neither a refused use
// nor a later item result of another request (here a seat's reward) takes anything off.
TEST_F(SeatsWindowTest, AnItemUseIsTakenOffOnlyByTheResultThatAnswersIt) {
    struct Case {
        const char* what;
        bool refused;
        int32_t afterUse;
        std::initializer_list<std::array<int32_t, 3>> seatsAfter; // the list the collect pushes
    };
    const Case cases[] = {{"answered", false, 3, {{1, 0, 0}, {2, Good, Now() - 5}}}, {"refused", true, 5, {{1, 0, 0}, {2, 0, 0}}}};
    Seats({{1, Seated, Now() - 5}, {2, Good, Now() - 5}});
    Boiling::ButtonOpen();
    size_t seat = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player->backItemList.clear();
        player->itemList.clear();
        player->AddBackItem(std::make_shared<ItemData>(55, 200001, 5));
        Answer(ItemControl::CM_USE_ITEM, {c.refused ? Refusal(ItemControl::SM_ITEM_MESSAGE) : Frame{ItemControl::SM_ITEM_MESSAGE, {0}}});
        ItemControl::UseItem(55, 0, 2, {});
        auto sent = RoundTrip(1);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].id, ItemControl::CM_USE_ITEM);
        ASSERT_TRUE(player->GetItemByFid(55));
        EXPECT_EQ(player->GetItemByFid(55)->num, c.afterUse);
        Tap(seat++);
        Answer(29011, {SeatList(c.seatsAfter), Reward(), {29012, {}}});
        w->GetBtn();
        sent = RoundTrip(3);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].id, 29011);
        EXPECT_EQ(MessageJumpPanel::awardList.size(), 1u) << "the seat's reward was read";
        EXPECT_EQ(player->GetItemByFid(55)->num, c.afterUse) << "the seat's reward is not the use's";
        MessageJumpPanel::awardList.clear();
        MessageJumpPanel::isAdd.clear();
    }
}

TEST_F(SeatsWindowTest, TakeOutAsksFirstAndFreesTheSeatOnTheReply) {
    Seats({{1, Seated, Now() + 600}, {2, 0, 0}});
    Boiling::ButtonOpen();
    w->StopBtn();
    One_YesNoBox* box = OpenYesNo();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(Text(box->titleLabel), "Notice");
    EXPECT_EQ(Text(box->label), "Take out?");
    box->ButtonNo();
    driver.Step();
    EXPECT_TRUE(SentIds().empty());

    Answer(29012, {SeatList({{1, 0, 0}, {2, 0, 0}}), {29014, {}}});
    w->StopBtn();
    OpenYesNo()->ButtonYes();
    const auto sent = RoundTrip(2);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 29012);
    EXPECT_EQ(Hex(sent[0]), "01");
    EXPECT_EQ(Text(Seat(0).tishi), "Free");
    EXPECT_EQ(Buttons(), "seat ");
    driver.Advance(2.0f);
    EXPECT_EQ(Text(Seat(0).tishi), "Free");
}

TEST_F(SeatsWindowTest, ARefusedSeatingOrTakeOutLeavesTheWindowAsItWas) {
    Seats({{1, Seated, Now() + 600}, {2, 0, 0}});
    Boiling::ButtonOpen();
    Answer(29012, {Refusal(29014)});
    w->StopBtn();
    OpenYesNo()->ButtonYes();
    Receive();
    EXPECT_EQ(Buttons(), "takeout ");
    Tap(1);
    Answer(29010, {Refusal(29011)});
    w->BoilingHero(player->GetHero(Best));
    Receive();
    EXPECT_EQ(DevozazTools::GetRes(ResType::Energy), 50);
    EXPECT_EQ(Buttons(), "seat ");
}

TEST_F(SeatsWindowTest, WithoutAUsableFirstSeatTheWindowOpensAndItsButtonsDoNothing) {
    struct Case {
        const char* name;
        std::vector<std::array<int32_t, 3>> seats;
        const char* constants;
    };
    const std::vector<Case> cases = {
        {"no seat list yet", {}, "90001,5,10,3600|0,0,3,9"},
        {"a locked first seat", {{1, 0, 0}, {2, 0, 0}}, "90001,5,10,3600|2,0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadTable(XmlType::constantTemplate, {{1, {{"value", "10001"}}}, {189, {{"value", c.constants}}}});
        UserDataManager::Instance().mBoilingDataManager->mBoilingWineDataList.clear();
        for (const auto& s : c.seats)
            UserDataManager::Instance().mBoilingDataManager->mBoilingWineDataList.push_back(
                {static_cast<uint8_t>(s[0]), s[1], s[2]});
        Boiling::ButtonOpen();
        ASSERT_TRUE(Boiling::IsShow());
        EXPECT_EQ(w->nowBoilingHero.Get(), nullptr);
        EXPECT_EQ(Buttons(), "");
        EXPECT_EQ(Seat(0).boilingState, Boiling::BoilingState::vip);
        w->SelectBtn();
        w->GetBtn();
        w->StopBtn();
        EXPECT_EQ(OpenYesNo(), nullptr);
        EXPECT_FALSE(Active(w->boilingMyHeros->gameObject()->Self()));
        driver.Step();
        EXPECT_TRUE(SentIds().empty());
        Boiling::ButtonClose();
        EXPECT_FALSE(Boiling::IsShow());
    }
    // A seat view past both the list and the VIP levels shows an empty locked text.
    EXPECT_EQ(Text(Seat(3).tishi), "");
}

} // namespace
} // namespace Devozaz::test
