#pragma once
// SaveManager: the typed front of the engine's persistent settings store, the once-per-day
// analytics events and the quality-changed event. A missing key, or one holding another kind of
// value, reads as 0, 0.0 or "".
#include <cstdint>
#include <string>
#include <string_view>

#include "src/app/ManagerBase.h"

namespace Devozaz {

class SaveManager : public ManagerBase<SaveManager> {
public:
    // Raised on this manager's dispatcher after the player toggled the quality setting.
    static constexpr int32_t EVENT_SETBLOOM = -50001;

    static void Save(std::string_view n, int32_t v);
    // The same 32 bits, stored as a signed integer.
    static void Save(std::string_view n, uint32_t v);
    static void Save(std::string_view n, bool b);
    static void Save(std::string_view n, float v);
    static void Save(std::string_view n, std::string_view v);
    static void Save(std::string_view n, const char* v) { Save(n, std::string_view(v)); }
    static void Save(std::string_view n, const std::string& v) { Save(n, std::string_view(v)); }

    static int32_t LoadInt(std::string_view n);
    // True exactly when the stored integer is 1.
    static bool LoadBool(std::string_view n);
    static float LoadFloat(std::string_view n);
    static std::string LoadString(std::string_view n);

    // Whether the key exists, whatever its kind of value.
    static bool ContainInt(std::string_view n);
    static bool ContainFloat(std::string_view n);
    static bool ContainString(std::string_view n);

    // Sends the analytics event n at most once per server day: the day of the year of the server
    // date is stored under n.
    static void AnalyticsDayEvent(std::string_view n);
};

} // namespace Devozaz
