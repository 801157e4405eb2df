#pragma once
// QvNotification: the game's reminder notifications, scheduled on the device by the maker's Android
// notification class. This component works out the first fire time from the repeat rule and hands
// everything to that class; the scheduling, repeating and showing are the class's.
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace Devozaz {

enum class NotificationRepeatType : int32_t { None = 1, Year = 2, Month = 3, Day = 4, Hour = 5, Week = 6 };

class QvNotification : public eng::Component {
public:
    static constexpr std::string_view NotificationClass = "com.varnok.Sdk.Notification.LocalNotification";

    // The component, added to the facade's object on first use.
    static QvNotification* Instance();

    void Init() {}
    // Computes the first fire time and calls "addLocalNotification". A time that cannot be read is
    // logged and the row skipped.
    void AddLocalNotification(int32_t notificatonId, const std::string& title, const std::string& content,
                              const std::string& time, NotificationRepeatType repeatType, int32_t dayOrWeek);
    void RemoveLocalNotifications();
    void ClearLocalNotification() {}

    // The first fire time for a time of day h:m:s read from time, as a local calendar time; none
    // when time holds no readable time of day.
    static std::optional<std::tm> FireTime(const std::tm& now, const std::string& time, int32_t repeatType,
                                           int32_t dayOrWeek);
    // "yyyy/MM/dd HH:mm:ss", the form the notification class reads.
    static std::string FormatFireTime(const std::tm& t);
    // The time of day of a date-and-time text ("2019/01/01 20:00:00", "2019-01-01 20:00", "20:00:00").
    static bool ReadTimeOfDay(const std::string& time, int& h, int& m, int& s);

    // Calls the named static method of the notification class; a failure reaches the caller.
    static void Call(std::string_view methodName, std::vector<std::string> param);

protected:
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    static inline eng::Ref<QvNotification> instance;
};

} // namespace Devozaz
