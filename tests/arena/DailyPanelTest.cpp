// The daily challenge hub against the sandbox's game server: the cards' count texts and locks,
// the opening days and hours on the server's clock, the routing of each card with and without
// closing the hub, the pages and their arrows, and a counters reply whose count does not fit.
#include "tests/support/FeatureFixture.h"

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/res/Templates.h"
#include "engine/ui/Label.h"
#include "src/app/DevozazTools.h"
#include "src/app/TimeManager.h"
#include "src/arena/BossPanel.h"
#include "src/arena/DailyPanel.h"
#include "src/data/FeatureRecords.h"
#include "src/data/PlayerData.h"
#include "src/guild/MeetManager.h"
#include "tests/support/LanguageTexts.h"

namespace Devozaz::test {
namespace {

using namespace std::chrono;
using W = DailyPanel;

// Keys for the info3_i18n column. The first text has both placeholders, the second lacks [B], so
// the count test can tell a filled template from one that is left as written.
constexpr int32_t CountText = -900, PlainText = -901;
// Neighbouring days on the two sides of a week's end: the weekday column counts Monday as 1 and
// Sunday as 7, so "6,7" admits the first date and refuses the second.
constexpr year_month_day Sunday = 2024y / March / 10;
constexpr year_month_day Monday = 2024y / March / 11;

// Treats the day and time as UTC and applies no time zone, so the result does not depend on the
// machine that runs the test. Ms(Sunday, 13, 59) gives 1710079140000.
int64_t Ms(year_month_day day, int h, int m) {
    return duration_cast<milliseconds>((sys_days(day) + hours(h) + minutes(m)).time_since_epoch()).count();
}

class DailyPanelTest : public FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        SetNamedLanguageTexts(FirstTextId, LastTextId,
                              {{CountText, "Left [A]/[B]"}, {PlainText, "Plain [A]"}, {W::TIP, "Level {0}"}});
        // Level 20 matters to the lock test: it lies below a limit of 30 and exactly on a limit of
        // 20.
        ASSERT_NO_FATAL_FAILURE(EnterWorld([](PlayerData& p) { p.level = 20; }));
        W::RegisterTemplate();
        eng::Templates::Instantiate(W::TemplateName);
        // The instance is read after one step of the driver. If it is null, the fatal assertion in
        // SetUp keeps the test body from running, so the tests use w without checking it.
        driver.Step();
        w = W::instance();
        ASSERT_NE(w, nullptr);
    }
    void Rows(const std::vector<TableRow>& rows) { LoadTable(XmlType::duplicateTypeTemplate, rows); }
    // The assertion inside returns from this helper alone, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    void SetServerTime(int64_t ms) {
        TimeManager* tm = TimeManager::instance();
        ASSERT_NE(tm, nullptr);
        tm->InitTime(ms + 3000); // entering the world takes 3 s off
    }
    // A grid child is a page, the page's first child holds the cards, and k counts from 0 to 5
    // within it. There is no range or null check on the way, so ask just for pages and cards that
    // exist.
    eng::GameObject* Card(int page, int k) const {
        return w->grid->GetChild(page)->GetChild(0)->GetChild(k);
    }
    // Gives "?" when the part or its label is missing, which keeps a wrong path apart from a label
    // that is merely empty.
    static std::string Text(eng::GameObject* card, const char* part) {
        eng::GameObject* o = card->FindChild(part);
        auto* l = o ? o->GetComponent<eng::ui::Label>() : nullptr;
        return l ? l->text() : "?";
    }

    W* w = nullptr;
};

TEST_F(DailyPanelTest, CountTextsShowTheAttemptsLeft) {
    Rows({{1, {{"count", "3"}, {"info3_i18n", std::to_string(CountText)}}},
          {2, {{"count", "3"}, {"info3_i18n", std::to_string(CountText)}}},
          {3, {{"count", "3"}, {"info3_i18n", std::to_string(CountText)}}},
          {4, {{"count", "3"}, {"info3_i18n", std::to_string(PlainText)}}}});
    // The counters hold attempts used, while the texts show attempts left: 3 of 3 used gives a red
    // 0/3, 1 used gives a green 2/3, and id 3 without an entry counts as unused and gives 3/3.
    player->dailyCount[1] = 3;
    player->dailyCount[2] = 1;
    player->dailyCount[4] = 1;
    W::ButtonOpen();
    struct Case {
        int card;
        const char* text;
    };
    // The rows are listed in id order, so card k shows id k + 1. The last card has one attempt
    // used, yet its text keeps the literal [A].
    for (const Case& c : {Case{0, "Left [ff0000]0/3[-]"}, Case{1, "Left [00ff00]2/3[-]"}, Case{2, "Left [00ff00]3/3[-]"},
                          Case{3, "Plain [A]"}}) {
        SCOPED_TRACE(c.card);
        EXPECT_EQ(Text(Card(0, c.card), "simpleLabel"), c.text);
    }
}

// Days and hours on the server's clock: a device in another time zone gates nothing wrongly.
TEST_F(DailyPanelTest, OpeningDaysAndHoursFollowTheServersClock) {
    // The hours are read in pairs of start and end: 12:00 to 14:00, then 20:00 to 22:00. Row 103
    // names a day and an hour that its case below does not meet, to show that neither is applied
    // to it.
    Rows({{101, {{"openWeekTime", "6,7"}}},
          {5, {{"openDayTime", "12:00,14:00,20:00,22:00"}}},
          {103, {{"openWeekTime", "1"}, {"openDayTime", "01:00,02:00"}}}});
    struct Case {
        const char* what;
        int32_t id;
        int64_t at;
        bool open;
        const char* tip;
    };
    // The end of a window is exclusive: 13:59 is inside and 14:00 is not. A wrong day and a wrong
    // hour answer with different tips, so the tip also tells which check refused.
    const Case cases[] = {
        {"sunday is 7", 101, Ms(Sunday, 10, 0), true, nullptr},
        {"monday is not listed", 101, Ms(Monday, 10, 0), false, "L-20036"},
        {"13:59 inside", 5, Ms(Sunday, 13, 59), true, nullptr},
        {"14:00 is the end", 5, Ms(Sunday, 14, 0), false, "L-10061"},
        {"20:00 the second window", 5, Ms(Sunday, 20, 0), true, nullptr},
        {"the sea map is always open", 103, Ms(Sunday, 10, 0), true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(SetServerTime(c.at));
        // Cleared for each case because the tips are compared as a whole list: an open mode must
        // give no tip at all, not just lack the expected one.
        uiEvents.clear();
        EXPECT_EQ(W::CanJoin(c.id), c.open);
        EXPECT_EQ(Tips(), c.tip ? std::vector<std::string>{c.tip} : std::vector<std::string>{});
    }
}

// Each card opens its mode; the modes that leave the hub close it first.
TEST_F(DailyPanelTest, CardsOpenTheirModesClosingTheHubWhereTheModeLeavesIt) {
    std::vector<TableRow> rows;
    for (int32_t id : {4, 7, 11, 12, 101, 103, 105, 999}) rows.push_back({id, {}});
    Rows(rows);
    struct Case {
        const char* what;
        int32_t id;
        bool boss, guild;
        bool closes;
        const char* logged;
        const char* tip;
    };
    // Closing and tipping are independent: the guild arena without a guild closes the hub and
    // still tips, while the guild pet without a guild tips and leaves the hub open.
    const Case cases[] = {
        // The top arena is built: its state ask from this card is shown by its own tests.
        {"top arena", 12, false, false, true, nullptr, nullptr},
        {"guild arena without a guild", 11, false, false, true, nullptr, "L-20119"},
        {"hero trial", 105, false, false, true, "no hero trial window to open", nullptr},
        {"co-op stages over the hub", 101, false, false, false, "no co-op stage window", nullptr},
        {"the boss away", 4, false, false, false, nullptr, "L-10061"},
        {"the boss in the city", 4, true, false, true, nullptr, nullptr},
        {"guild pet without a guild", 7, false, false, false, nullptr, "L-20119"},
        {"guild pet", 7, false, true, true, nullptr, nullptr},
        {"sea map", 103, false, true, true, nullptr, nullptr},
        {"an id of no mode", 999, false, false, false, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // These flags are static and outlive a case, so all of them are set again here. Otherwise
        // the pet fight of one row would still read as started in the next.
        BossPanel::isBossShow = c.boss;
        player->meetData->meetId = c.guild ? 5 : 0;
        MeetManager::PetFight = MeetManager::SeaMove = false;
        W::ButtonOpen();
        // Emptied after the hub has opened, so that the log and the tips checked below come from
        // the choice alone.
        engineLog.Clear();
        uiEvents.clear();
        // ChooseDaily finds the mode by the object's name, so a bare object named with the id
        // stands in for a card, even for an id whose place in the grid is of no interest here.
        eng::Ref<eng::GameObject> card = eng::GameObject::Create(std::to_string(c.id));
        w->ChooseDaily(card.Get());
        eng::Object::DestroyImmediate(card.Get());
        EXPECT_EQ(W::IsShow(), !c.closes);
        if (c.logged) { EXPECT_TRUE(Logged(c.logged)); }
        EXPECT_EQ(Tips(), c.tip ? std::vector<std::string>{c.tip} : std::vector<std::string>{});
        // Checked in all rows, so a flag set by the wrong card fails too.
        EXPECT_EQ(MeetManager::PetFight, c.id == 7 && c.guild);
        EXPECT_EQ(MeetManager::SeaMove, c.id == 103 && c.guild);
        // Closes the hub for the rows that left it open, so the next row starts from a fresh
        // opening.
        W::ButtonClose();
    }
}

TEST_F(DailyPanelTest, ALockedCardShowsItsLevelAndSendsNothing) {
    // The limit is inclusive: at level 20 the row asking for 20 is open and keeps its id as its
    // name, while the row asking for 30 is locked and is named with its level text. That name is
    // what ChooseDaily later shows as the tip.
    Rows({{1, {{"lvLimit", "30"}}}, {2, {{"lvLimit", "20"}}}});
    W::ButtonOpen();
    eng::GameObject* locked = Card(0, 0);
    EXPECT_EQ(locked->name(), "Level 30");
    EXPECT_TRUE(locked->FindChild("Lock")->activeSelf());
    EXPECT_EQ(Text(locked, "Lock/lv"), "Level 30");
    EXPECT_EQ(Card(0, 1)->name(), "2");
    EXPECT_FALSE(Card(0, 1)->FindChild("Lock")->activeSelf());
    std::string error;
    // The result is dropped on purpose: this call takes the frames sent so far, so the second call
    // sees just what the locked card sends.
    game.SentFrames(&error);
    uiEvents.clear();
    w->ChooseDaily(locked);
    EXPECT_EQ(Tips(), std::vector<std::string>{"Level 30"});
    EXPECT_TRUE(game.SentFrames(&error).empty());
    EXPECT_TRUE(W::IsShow());
}

// Thirteen rows fill pages 0 and 1 and the first card of page 2; seven leave page 2 off, where
// the right arrow of page 1 shows but takes the player nowhere.
TEST_F(DailyPanelTest, RowsFillSixCardsAPageAndTheArrowsStopAtTheEnds) {
    std::vector<TableRow> rows;
    for (int32_t id = 1; id <= 13; ++id) rows.push_back({id, {}});
    Rows(rows);
    W::ButtonOpen();
    for (int page = 0; page < 3; ++page) EXPECT_TRUE(w->grid->GetChild(page)->activeSelf()) << page;
    // Ids 1 to 6 are on page 0 and 7 to 12 on page 1, so the sixth card of page 1 is 12 and 13 is
    // alone on page 2.
    EXPECT_EQ(Card(1, 5)->name(), "12");
    EXPECT_TRUE(Card(2, 0)->activeSelf());
    EXPECT_FALSE(Card(2, 1)->activeSelf());
    EXPECT_FALSE(w->buttonLeft->activeSelf());
    EXPECT_TRUE(w->buttonRight->activeSelf());
    w->ButtonRight();
    w->ButtonRight();
    EXPECT_EQ(w->centred, 2);
    EXPECT_TRUE(w->buttonLeft->activeSelf());
    EXPECT_FALSE(w->buttonRight->activeSelf()) << "the last page";
    w->ButtonRight();
    EXPECT_EQ(w->centred, 2);

    // Seven rows need pages 0 and 1. The hub stays open on page 2 while the table shrinks, so the
    // refresh must also leave a page that is now off: one step right afterwards ends on page 1.
    rows.resize(7);
    Rows(rows);
    W::RefreshDaily();
    EXPECT_FALSE(w->grid->GetChild(2)->activeSelf());
    w->ButtonRight();
    EXPECT_EQ(w->centred, 1);
    EXPECT_TRUE(w->buttonRight->activeSelf()) << "page 1 is not the grid's last";
    w->ButtonRight();
    EXPECT_EQ(w->centred, 1) << "page 2 is off";
    // The second step left is one too many and must stop at page 0.
    w->ButtonLeft();
    w->ButtonLeft();
    EXPECT_EQ(w->centred, 0);
}

TEST_F(DailyPanelTest, CountersBeyondTheBodyAreLoggedAndLeaveTheCounters) {
    player->dailyCount[1] = 2;
    Body counters(22010);
    // The count promises four entries, but just three bytes follow, too few even at one byte an
    // entry.
    counters.Byte(4).Byte(1).Byte(1).Byte(0);
    ASSERT_NO_FATAL_FAILURE(Answered(12010, {std::move(counters)}, [] { W::GetInfo(); }));
    EXPECT_TRUE(Logged("daily counters do not read"));
    // The size is checked as well as the value, so an entry added from the part of the reply that
    // could be read would fail although entry 1 kept its 2.
    EXPECT_EQ(player->dailyCount.size(), 1u);
    EXPECT_EQ(player->dailyCount[1], 2);
}

} // namespace
} // namespace Devozaz::test
