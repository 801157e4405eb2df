// The award popup and the floating texts: what each award shows, when a close counts, when the
// reward is stored and by which flag, the order of queued awards, the fight-power count and the
// floating texts' queue.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/ui/FloatingText.h"
#include "engine/ui/Label.h"
#include "src/app/DevozazTools.h"
#include "src/app/UIManager.h"
#include "src/battle_view/autofight/AutoFightMan.h"
#include "src/data/PlayerData.h"
#include "src/data/RewardData.h"
#include "src/main/rewards/MessageJumpPanel.h"
#include "src/net/NetData.h"
#include "tests/net/NetFixture.h"
#include "tests/support/MainScreen.h"

namespace Devozaz::test {
namespace {

// Puts awards, floating texts and fight-power changes through the popup on a built main screen,
// then reads the scene objects, the queue awardList and the player's gold. Every test starts with
// a new PlayerData, published as NetData::playerData, so the gold it finds is what its own awards
// stored. The usual path is ShowAward, then Close, then some driver time, because a close begins
// the storing and the frames after it finish it. The waiting times are part of the checks: they
// decide whether a close counts and whether cells are still in flight.
class AwardPopupTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        player = std::make_shared<PlayerData>();
        NetData::playerData = player;
        ::testsupport::MakeMainScreen(driver);
        popup = ::testsupport::MakeAwardPopup(driver);
        // A fatal failure in SetUp makes gtest skip the test body, so the tests may use popup
        // without a null check.
        ASSERT_NE(popup, nullptr);
    }
    // gold, then heroes as entries.
    static std::shared_ptr<RewardData> Award(int32_t gold, int entries) {
        auto rd = std::make_shared<RewardData>();
        if (gold) rd->resultRes.Set(ResType::Gold, gold);
        // Each entry gets its own hero id, so six entries are 1001 to 1006 and none is a duplicate
        // of another.
        for (int i = 0; i < entries; ++i) rd->resultHero.push_back(1001 + i);
        return rd;
    }
    // A part that is not found counts as hidden. The answer is the part's own flag and says
    // nothing of its parents, which is why AwardOpen is checked separately.
    bool Shown(const char* part) const {
        eng::GameObject* o = popup->awardBox->FindChild(part);
        return o && o->activeSelf();
    }
    void Close() {
        // A close within 0.5 s of the award's opening is ignored, so 0.6 s is just enough. The
        // caller still has to move the driver before it looks at the result.
        driver.Advance(0.6f);
        MessageJumpPanel::CloseAward();
    }
    int32_t Gold() const { return player->GetRes(ResType::Gold); }

    std::shared_ptr<PlayerData> player;
    MessageJumpPanel* popup = nullptr;
};

TEST_F(AwardPopupTest, WhatAnAwardShows) {
    struct Case {
        const char* what;
        int entries;
        std::vector<const char*> shown, hidden;
    };
    // Five and six entries lie on the two sides of the layout change: five still fit Items, while
    // the sixth brings ItemsMore and the two arrows. Without entries the resources move to
    // AwardBig.
    const Case cases[] = {
        {"resources only", 0, {"AwardBig"}, {"Items", "ItemsMore", "Award", "Left", "Right"}},
        {"five entries", 5, {"Items", "Award"}, {"ItemsMore", "AwardBig", "Left", "Right"}},
        {"six entries", 6, {"ItemsMore", "Award", "Left", "Right"}, {"Items", "AwardBig"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MessageJumpPanel::ShowAward(Award(250, c.entries), false);
        ASSERT_TRUE(popup->AwardOpen());
        for (const char* part : c.shown) EXPECT_TRUE(Shown(part)) << part;
        for (const char* part : c.hidden) EXPECT_FALSE(Shown(part)) << part;
        // The gold label exists under both strips, so the lookup has to follow the layout of the
        // case.
        eng::GameObject* strip = popup->awardBox->FindChild(c.entries ? "Award" : "AwardBig");
        EXPECT_TRUE(strip->FindChild("Gold")->activeSelf());
        EXPECT_EQ(strip->FindChild("Gold/Label")->GetComponent<eng::ui::Label>()->text(), "250");
        if (c.entries > 5) {
            eng::GameObject* grid = popup->awardBox->FindChild("ItemsMore/Grid");
            int active = 0;
            // Counts active children, as a hidden cell in the grid is not an entry the player
            // sees.
            for (int i = 0; i < grid->ChildCount(); ++i) active += grid->GetChild(i)->activeSelf() ? 1 : 0;
            EXPECT_EQ(active, c.entries);
        }
        Close();
        // The five-entry award has to finish closing before the next case, or the next award would
        // queue behind it.
        driver.Step(60);
        EXPECT_FALSE(popup->AwardOpen());
    }
}

TEST_F(AwardPopupTest, WithoutFlightTheAwardIsStoredInTheFrameOfItsClose) {
    // Neither layout sends cells flying, unlike the awards of two or three entries in the tests
    // below, so a single step must be enough.
    for (int entries : {0, 6}) {
        SCOPED_TRACE(entries);
        // Gold carries over between the rounds, from 100 to 200, so each round compares with its
        // own starting value.
        const int32_t before = Gold();
        const size_t updates = windowEvents.Count(UIManager::MessageInfo::UpdateRes);
        MessageJumpPanel::ShowAward(Award(100, entries), true);
        Close();
        driver.Step();
        EXPECT_EQ(Gold(), before + 100);
        EXPECT_GT(windowEvents.Count(UIManager::MessageInfo::UpdateRes), updates);
        EXPECT_TRUE(MessageJumpPanel::awardList.empty());
    }
}

TEST_F(AwardPopupTest, AnEarlyOrASecondCloseIsIgnored) {
    MessageJumpPanel::ShowAward(Award(10, 2), true);
    MessageJumpPanel::ShowAward(Award(20, 0), true);
    driver.Advance(0.3f);
    MessageJumpPanel::CloseAward();
    // A full second after the early close shows that it was dropped and not merely postponed.
    driver.Advance(1.0f);
    EXPECT_EQ(MessageJumpPanel::awardList.size(), 2u) << "within 0.5 s of real time";
    // The award has now been open for 1.3 s, so this close counts and starts the flight of its two
    // cells.
    MessageJumpPanel::CloseAward();
    MessageJumpPanel::CloseAward(); // the second, while the cells fly
    driver.Advance(0.3f);
    EXPECT_EQ(Gold(), 0) << "stored only when the flight ends";
    // This makes 0.9 s since the close, enough for the flight to end and the 10 gold to arrive.
    driver.Advance(0.6f);
    EXPECT_EQ(Gold(), 10);
    ASSERT_EQ(MessageJumpPanel::awardList.size(), 1u) << "the second close did not close the next award";
    EXPECT_TRUE(Shown("AwardBig"));
}

TEST_F(AwardPopupTest, EachAwardIsStoredByItsOwnFlag) {
    // The amounts 1, 10 and 100 make the sum tell which awards were stored: 10 means the middle
    // one alone, while 111 would mean that the flags were ignored.
    MessageJumpPanel::ShowAward(Award(1, 0), false);
    MessageJumpPanel::ShowAward(Award(10, 0), true);
    MessageJumpPanel::ShowAward(Award(100, 0), false);
    for (int i = 0; i < 3; ++i) {
        Close();
        driver.Step();
    }
    EXPECT_EQ(Gold(), 10);
    EXPECT_TRUE(MessageJumpPanel::awardList.empty());
    EXPECT_FALSE(popup->AwardOpen());
}

TEST_F(AwardPopupTest, ABegunCloseStoresItsAwardWhenTheWindowHides) {
    MessageJumpPanel::ShowAward(Award(40, 3), true);
    Close();
    // One step leaves the three cells in the air, so the window is hidden in the middle of the
    // close.
    driver.Step();
    popup->ButtonClose(); // as a scene load closes every window
    // The wait also covers the rest of the flight: storing the award a second time would give 80.
    driver.Advance(1.0f);
    EXPECT_EQ(Gold(), 40);
}

TEST_F(AwardPopupTest, DuringAutoFightAnAwardClosesByItself) {
    AutoFightMan::isAutoFight = true;
    MessageJumpPanel::ShowAward(Award(5, 2), true);
    // Nothing calls CloseAward here, so gold that arrives later can come only from the popup
    // closing itself.
    driver.Advance(0.5f);
    EXPECT_EQ(Gold(), 0) << "its cells still fly";
    driver.Advance(0.5f);
    EXPECT_EQ(Gold(), 5);
}

TEST_F(AwardPopupTest, WithoutTheWindowAnAwardIsStoredAtOnce) {
    // Destroyed at once and not at the end of the frame, so ShowAward already finds no window. The
    // popup pointer must not be used after this.
    eng::Object::DestroyImmediate(popup->gameObject());
    MessageJumpPanel::ShowAward(Award(7, 0), true);
    EXPECT_EQ(Gold(), 7);
    EXPECT_TRUE(MessageJumpPanel::awardList.empty());
}

TEST_F(AwardPopupTest, FloatingTextsQueueAndDropDuplicates) {
    // The second a is dropped because one is waiting; the last a passes because its flag is true,
    // which leaves a, b, a.
    for (auto [text, same] : {std::pair{"a", false}, std::pair{"a", false}, std::pair{"b", false}, std::pair{"a", true}})
        DevozazTools::ShowHead(text, same);
    EXPECT_EQ(popup->infoList, (std::vector<std::string>{"a", "b", "a"}));
    // The text on screen stays at the front of infoList until its turn ends, so the list holds
    // three while one is shown.
    EXPECT_EQ(popup->headInfo->Texts(), (std::vector<std::string>{"a"}));
    driver.Advance(0.55f);
    EXPECT_EQ(popup->headInfo->Texts().back(), "b");
    DevozazTools::ShowHead("b", false);
    // The list is now b, a. The new b is refused although it is already displayed and not just
    // waiting.
    EXPECT_EQ(popup->infoList.size(), 2u) << "b is on screen";
    driver.Advance(1.2f);
    EXPECT_TRUE(popup->infoList.empty());
    EXPECT_FALSE(popup->isShowHead);
}

TEST_F(AwardPopupTest, FightPowerCountsUpToTheNewValue) {
    // An old power of 0 means that nothing was recorded, so the first call stores 100 and shows no
    // gain.
    player->allPowerOld = 0;
    player->allPower = 100;
    MessageJumpPanel::ShowPowerChange();
    EXPECT_FALSE(popup->powerChange->activeSelf()) << "no power recorded yet";
    EXPECT_EQ(player->allPowerOld, 100);
    player->allPower = 150;
    MessageJumpPanel::ShowPowerChange();
    EXPECT_TRUE(popup->powerChange->activeSelf());
    EXPECT_EQ(popup->powerChange->GetComponent<eng::Animator>()->PlayCount("Up"), 1);
    // The gain is 150 - 100 = 50 and is there at once, while UpNum needs about a second to count
    // up to 150.
    EXPECT_EQ(popup->powerChange->FindChild("Up/Num")->GetComponent<eng::ui::Label>()->text(), "50");
    driver.Advance(1.1f);
    EXPECT_EQ(popup->powerChange->FindChild("UpNum")->GetComponent<eng::ui::Label>()->text(), "[b]150");
    EXPECT_EQ(player->allPowerOld, 150);
}

} // namespace
} // namespace Devozaz::test
