#include "src/sdk/QvNotification.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/NativeSide.h"
#include "engine/util/Text.h"
#include "src/sdk/AndroidSdkBridge.h"
#include "src/sdk/SDKLog.h"
#include "src/sdk/SdkBridge.h"
#include "src/sdk/SdkPlatform.h"

namespace Devozaz {

QvNotification* QvNotification::Instance() {
    if (QvNotification* live = instance.Get()) return live;
    QvNotification* made = SdkBridge::Instance()->gameObject()->AddComponent<QvNotification>();
    instance = eng::Ref<QvNotification>(made);
    return made;
}

void QvNotification::OnDestroy() { instance = {}; }

void QvNotification::OnApplicationPause(bool paused) {
    if (paused) Call("clearLocalNotification", {});
}

void QvNotification::Call(std::string_view methodName, std::vector<std::string> param) {
    if (!eng::NativeInvoke(true, NotificationClass, methodName, std::move(param)))
        throw NativeCallError("notification call " + std::string(methodName) + " failed");
}

bool QvNotification::ReadTimeOfDay(const std::string& time, int& h, int& m, int& s) {
    std::string_view t = eng::Trim(time);
    size_t space = t.find_last_of(' ');
    std::string_view clock = space == std::string_view::npos ? t : t.substr(space + 1);
    std::vector<std::string> parts = eng::Split(clock, ':');
    if (parts.size() < 2 || parts.size() > 3) return false;
    std::optional<int32_t> hh = eng::ParseInt(parts[0]), mm = eng::ParseInt(parts[1]);
    std::optional<int32_t> ss = parts.size() == 3 ? eng::ParseInt(parts[2]) : std::optional<int32_t>(0);
    if (!hh || !mm || !ss || *hh < 0 || *hh > 23 || *mm < 0 || *mm > 59 || *ss < 0 || *ss > 59) return false;
    h = *hh;
    m = *mm;
    s = *ss;
    return true;
}

namespace {

// The local calendar time of day days after today's midnight at h:m:s (normalised).
std::tm At(const std::tm& today, int days, int h, int m, int s) {
    std::tm t{};
    t.tm_year = today.tm_year;
    t.tm_mon = today.tm_mon;
    t.tm_mday = today.tm_mday + days;
    t.tm_hour = h;
    t.tm_min = m;
    t.tm_sec = s;
    t.tm_isdst = -1;
    std::mktime(&t);
    return t;
}

int DaysInMonth(int year, int month) {
    std::tm t{};
    t.tm_year = year;
    t.tm_mon = month + 1;
    t.tm_mday = 0; // the last day of month
    t.tm_hour = 12;
    t.tm_isdst = -1;
    std::mktime(&t);
    return t.tm_mday;
}

} // namespace

std::optional<std::tm> QvNotification::FireTime(const std::tm& now, const std::string& time, int32_t repeatType,
                                                int32_t dayOrWeek) {
    int h = 0, m = 0, s = 0;
    if (!ReadTimeOfDay(time, h, m, s)) return std::nullopt;
    const int nowSeconds = now.tm_hour * 3600 + now.tm_min * 60 + now.tm_sec;
    const bool past = nowSeconds > h * 3600 + m * 60 + s;
    switch (static_cast<NotificationRepeatType>(repeatType)) {
    case NotificationRepeatType::Hour: {
        std::tm t = At(now, 0, h, m, s);
        return now.tm_min > m ? At(now, 0, h + 1, m, s) : t;
    }
    case NotificationRepeatType::Week: {
        const int w = now.tm_wday;
        int days = 0;
        if (w < dayOrWeek)
            days = dayOrWeek - w;
        else if (w > dayOrWeek)
            days = dayOrWeek + 7 - w;
        else
            days = past ? 7 : 0;
        return At(now, days, h, m, s);
    }
    case NotificationRepeatType::Month: {
        if (dayOrWeek < 1 || dayOrWeek > 31) return std::nullopt;
        // A day the month lacks falls on the month's last day.
        auto inMonth = [&](int year, int month) {
            std::tm t{};
            t.tm_year = year + month / 12;
            t.tm_mon = month % 12;
            t.tm_mday = std::min(dayOrWeek, DaysInMonth(t.tm_year, t.tm_mon));
            t.tm_hour = h;
            t.tm_min = m;
            t.tm_sec = s;
            t.tm_isdst = -1;
            std::mktime(&t);
            return t;
        };
        std::tm M = inMonth(now.tm_year, now.tm_mon);
        std::tm nowCopy = now;
        nowCopy.tm_isdst = -1;
        if (SdkPlatform::FromLocal(nowCopy) > SdkPlatform::FromLocal(M)) M = inMonth(now.tm_year, now.tm_mon + 1);
        return M;
    }
    default:
        return At(now, past ? 1 : 0, h, m, s);
    }
}

std::string QvNotification::FormatFireTime(const std::tm& t) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d/%02d/%02d %02d:%02d:%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                  t.tm_hour, t.tm_min, t.tm_sec);
    return buf;
}

void QvNotification::AddLocalNotification(int32_t notificatonId, const std::string& title,
                                          const std::string& content, const std::string& time,
                                          NotificationRepeatType repeatType, int32_t dayOrWeek) {
    std::optional<std::tm> fire =
        FireTime(SdkPlatform::LocalNow(), time, static_cast<int32_t>(repeatType), dayOrWeek);
    if (!fire) {
        eng::Log::Warning("notification " + std::to_string(notificatonId) + ": unreadable time or day, not scheduled");
        return;
    }
    static const char* days[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    const std::string text = FormatFireTime(*fire);
    SDKLog::Log("notification " + std::to_string(notificatonId) + " at " + text + " " + days[fire->tm_wday % 7]);
    Call("addLocalNotification", {std::to_string(notificatonId), title, content, text,
                                  std::to_string(static_cast<int32_t>(repeatType)), std::to_string(dayOrWeek)});
}

void QvNotification::RemoveLocalNotifications() { Call("removeLocalNotifications", {}); }

} // namespace Devozaz
