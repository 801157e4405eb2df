// Local notifications: the first fire time of each repeat rule and the calls to the notification
// class.
#include "tests/sdk/SdkFixture.h"

#include "src/sdk/QvNotification.h"

namespace Devozaz::test {
namespace {

// Runs the notification code under a pinned wall clock in UTC, so the fire times can be compared
// as exact texts. A table drives the pure computation from a current time and a repeat rule to a
// formatted time. The later tests go through the singleton and read what it handed to the
// recording native bridge, including the call made on return from the background and an error
// raised there.
class NotificationTest : public SdkTest {};

TEST_F(NotificationTest, FireTimes) {
    struct Case {
        const char* what;
        std::chrono::system_clock::time_point now;
        // The results carry 2021 dates even where this text names 2019, so its date part does not
        // count. The time may lack seconds, as "20:00" does.
        const char* time;
        NotificationRepeatType type;
        // Weekday for Week (1 is Monday, 5 is Friday) and day of the month for Month; the other
        // rules get 0. Day 31 is cut to the month's last day, so April gives the 30th.
        int dayOrWeek;
        // For Hour the text's own hour is kept and just the minutes are compared: with 20:30, a
        // clock at 10:15 gives 20:30 and one at 10:45 gives 21:30.
        const char* fire;
    };
    using T = NotificationRepeatType;
    // 2021-03-10 is a Wednesday.
    const Case cases[] = {
        {"day, later than the time", At(2021, 3, 10, 21, 0, 0), "2019/1/1 20:00:00", T::Day, 0, "2021/03/11 20:00:00"},
        {"day, before the time", At(2021, 3, 10, 19, 0, 0), "2019/1/1 20:00:00", T::Day, 0, "2021/03/10 20:00:00"},
        {"day, at the time", At(2021, 3, 10, 20, 0, 0), "2019/1/1 20:00:00", T::Day, 0, "2021/03/10 20:00:00"},
        {"none counts as day", At(2021, 3, 10, 21, 0, 0), "20:00", T::None, 0, "2021/03/11 20:00:00"},
        {"week, Monday on a Wednesday", At(2021, 3, 10, 9, 0, 0), "2019/1/1 08:30:00", T::Week, 1, "2021/03/15 08:30:00"},
        {"week, Friday on a Wednesday", At(2021, 3, 10, 9, 0, 0), "08:30:00", T::Week, 5, "2021/03/12 08:30:00"},
        {"week, Monday after the time", At(2021, 3, 8, 9, 0, 0), "08:30:00", T::Week, 1, "2021/03/15 08:30:00"},
        {"week, Monday before the time", At(2021, 3, 8, 8, 0, 0), "08:30:00", T::Week, 1, "2021/03/08 08:30:00"},
        {"month, the 15th on the 10th", At(2021, 3, 10, 9, 0, 0), "12:00:00", T::Month, 15, "2021/03/15 12:00:00"},
        {"month, the 15th on the 20th", At(2021, 3, 20, 9, 0, 0), "12:00:00", T::Month, 15, "2021/04/15 12:00:00"},
        {"month, the 31st in a short month", At(2021, 4, 2, 9, 0, 0), "12:00:00", T::Month, 31, "2021/04/30 12:00:00"},
        {"month, December rolls into January", At(2021, 12, 20, 9, 0, 0), "12:00:00", T::Month, 15, "2022/01/15 12:00:00"},
        {"hour, minute passed", At(2021, 3, 10, 10, 45, 0), "20:30:00", T::Hour, 0, "2021/03/10 21:30:00"},
        {"hour, minute not passed", At(2021, 3, 10, 10, 15, 0), "20:30:00", T::Hour, 0, "2021/03/10 20:30:00"},
        {"year counts as day", At(2021, 12, 31, 23, 0, 0), "22:00:00", T::Year, 0, "2022/01/01 22:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The clock must be set before LocalNow is read below, or the row would be computed from
        // the previous row's time.
        eng::WallClock::Set(c.now);
        std::optional<std::tm> fire =
            QvNotification::FireTime(SdkPlatform::LocalNow(), c.time, static_cast<int32_t>(c.type), c.dayOrWeek);
        ASSERT_TRUE(fire);
        EXPECT_EQ(QvNotification::FormatFireTime(*fire), c.fire);
    }
    for (const char* bad : {"", "noon", "25:00", "2019/1/1"})
        EXPECT_FALSE(QvNotification::FireTime(SdkPlatform::LocalNow(), bad, 4, 0)) << bad;
}

TEST_F(NotificationTest, AddRemoveAndPauseCallTheNotificationClass) {
    eng::WallClock::Set(At(2021, 3, 10, 21, 0, 0));
    QvNotification* n = QvNotification::Instance();
    n->AddLocalNotification(7, "Stamina", "Full again", "2019/1/1 20:00:00", NotificationRepeatType::Day, 0);
    n->AddLocalNotification(8, "Bad", "row", "whenever", NotificationRepeatType::Day, 0); // skipped
    n->RemoveLocalNotifications();
    const auto& calls = eng::NativeBridge::Current().Calls();
    std::vector<const eng::NativeCall*> mine;
    // The bridge records calls to other classes too, so they are filtered out; had the row with
    // the unreadable time been sent, the count would be three.
    for (const auto& c : calls)
        if (c.className == QvNotification::NotificationClass) mine.push_back(&c);
    ASSERT_EQ(mine.size(), 2u);
    EXPECT_TRUE(mine[0]->isStatic);
    EXPECT_EQ(mine[0]->method, "addLocalNotification");
    // Each argument arrives as text, and the time is the computed one: 20:00 has passed at 21:00,
    // so it names the next day.
    EXPECT_EQ(mine[0]->args,
              (std::vector<std::string>{"7", "Stamina", "Full again", "2021/03/11 20:00:00", "4", "0"}));
    EXPECT_EQ(mine[1]->method, "removeLocalNotifications");

    driver.SetRealTimeGap(5.0f); // the application goes to the background and comes back
    driver.Step();
    // The record is not emptied during this test, so a count of one also shows that adding and
    // removing did not clear by themselves.
    EXPECT_EQ(eng::NativeBridge::Current().CountCalls("clearLocalNotification"), 1u);
}

TEST_F(NotificationTest, FailingNativeCallReachesTheCaller) {
    eng::NativeBridge::Current().SetFailure(std::string(QvNotification::NotificationClass), "removeLocalNotifications");
    EXPECT_THROW(QvNotification::Instance()->RemoveLocalNotifications(), NativeCallError);
}

} // namespace
} // namespace Devozaz::test
