/*
 * Answers the SDK's questions to the operating system through static functions, and keeps an
 * in-memory log in place of an attribution service. The system name and language are worked out
 * afresh at each call unless an override is set. Calendar conversions go through the C library's
 * local time zone, and the short date functions build on the same broken-down time. The
 * Attribution calls append to one shared list, which Records exposes and Clear empties.
 */
#include "src/sdk/SdkPlatform.h"

#include <sys/utsname.h>

#include <cstdio>
#include <cstdlib>

#include "engine/backend/Headless.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/NativeSide.h"
#include "engine/time/Time.h"
#include "engine/util/Text.h"

namespace Devozaz {

void SdkPlatform::OpenURL(const std::string& url) {
    // The address comes from the SDK server's reply: the browser opens web pages only, never
    // another scheme a reply might name.
    if (!eng::net::IsWebAddress(url)) {
        // The logged address ends before its first question mark and after 200 characters at the
        // latest, so query parameters stay out of the log. Without a question mark find gives npos
        // and the 200 applies.
        eng::Log::Error("not opened: \"" + url.substr(0, std::min<size_t>(url.find('?'), 200)) + "\" is not an http or https address");
        return;
    }
    // The engine's own platform call: recorded with the native calls, answered by the platform.
    eng::NativeInvoke(false, "Application", "OpenURL", {url});
}

void SdkPlatform::Quit() {
    ++quitRequests;
    eng::Log::Info("application quit requested");
    // Whichever backend runs the frames ends its loop.
    eng::Headless::Quit();
    eng::sdl::SdlBackend::Quit();
}

std::string SdkPlatform::OperatingSystem() {
    if (!operatingSystemOverride.empty()) return operatingSystemOverride;
    utsname u{};
    if (uname(&u) != 0) return "Unknown";
    return std::string(u.sysname) + " " + u.release;
}

std::string SdkPlatform::SystemLanguage() {
    if (!systemLanguageOverride.empty()) return systemLanguageOverride;
    // The first variable that yields a usable name wins, so the order of this list is the order of
    // precedence.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        if (!v || !*v) continue;
        std::string s(v);
        // Drops the encoding, the modifier and the further entries of a list: zh_CN.UTF-8 becomes
        // zh-CN after the loop below, and fr_FR:en becomes fr-FR.
        s = s.substr(0, s.find_first_of(".:@"));
        for (char& c : s)
            if (c == '_') c = '-';
        // The test follows the cut so that C.UTF-8 also counts as C and the next variable is
        // tried.
        if (!s.empty() && s != "C" && s != "POSIX") return s;
    }
    return "en-US";
}

std::tm SdkPlatform::ToLocal(int64_t epochSeconds) {
    std::time_t t = static_cast<std::time_t>(epochSeconds);
    std::tm out{};
    localtime_r(&t, &out);
    return out;
}

std::tm SdkPlatform::LocalNow() { return ToLocal(eng::WallClock::NowMs() / 1000); }

int64_t SdkPlatform::FromLocal(std::tm local) {
    // local is a copy, so neither this flag nor the normalising done by mktime reaches the
    // caller's fields.
    local.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&local));
}

std::string SdkPlatform::ShortDate(const std::tm& local) {
    char buf[32];
    // tm counts years from 1900 and months from 0: year 124, month 0, day 5 gives 2024/01/05.
    std::snprintf(buf, sizeof buf, "%04d/%02d/%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    return buf;
}

bool SdkPlatform::ParseShortDate(std::string_view text, std::tm& out) {
    std::vector<std::string> parts = eng::Split(eng::Trim(text), '/');
    if (parts.size() != 3) return false;
    std::optional<int32_t> y = eng::ParseInt(parts[0]), m = eng::ParseInt(parts[1]), d = eng::ParseInt(parts[2]);
    if (!y || !m || !d || *y < 1 || *y > 9999 || *m < 1 || *m > 12 || *d < 1 || *d > 31) return false;
    std::tm t{};
    t.tm_year = *y - 1900;
    t.tm_mon = *m - 1;
    t.tm_mday = *d;
    t.tm_hour = 12; // away from daylight-saving edges
    t.tm_isdst = -1;
    std::tm check = t;
    // mktime rolls a day the month lacks into the next one: 31 April becomes 1 May, and 1 differs
    // from 31.
    if (std::mktime(&check) == static_cast<std::time_t>(-1) || check.tm_mday != *d) return false; // 31 April
    // Written only on success, with the weekday and day of the year filled in by mktime; the hour
    // stays at noon.
    out = check;
    return true;
}

namespace {
std::vector<AttributionRecord>& AttributionLog() {
    static std::vector<AttributionRecord> records;
    // The callers share this one list, so a reference from Records shows later calls too and is
    // emptied by Clear.
    return records;
}
} // namespace

void Attribution::SetIsDebug(bool debug) { AttributionLog().push_back({"SetDebug", debug ? "true" : "false", {}}); }
void Attribution::Init(const std::string& key) { AttributionLog().push_back({"Init", key, {}}); }
void Attribution::SetCustomerUserId(const std::string& id) { AttributionLog().push_back({"SetCustomerUserId", id, {}}); }
void Attribution::TrackEvent(const std::string& name, std::vector<std::pair<std::string, std::string>> values) {
    AttributionLog().push_back({"Event", name, std::move(values)});
}
const std::vector<AttributionRecord>& Attribution::Records() { return AttributionLog(); }
size_t Attribution::Count(std::string_view eventName) {
    size_t n = 0;
    // Adds 1 for a match and 0 otherwise; an Init or SetCustomerUserId record with the same name
    // is not counted.
    for (const auto& r : AttributionLog()) n += r.call == "Event" && r.name == eventName;
    return n;
}
void Attribution::Clear() { AttributionLog().clear(); }

} // namespace Devozaz
