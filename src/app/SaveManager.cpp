/*
 * Forwards typed reads and writes to the engine's current settings store, which has integers,
 * floats and strings. Booleans and unsigned values are folded into integers on the way in. The
 * daily analytics event uses the same store to remember the day it was last sent.
 */
#include "src/app/SaveManager.h"

#include "engine/platform/Analytics.h"
#include "engine/platform/Settings.h"
#include "src/app/TimeManager.h"

namespace Devozaz {

void SaveManager::Save(std::string_view n, int32_t v) { eng::Settings::Current().SetInt(n, v); }
// 4294967295 is stored as -1; a caller gets the unsigned value back by casting the result of
// LoadInt.
void SaveManager::Save(std::string_view n, uint32_t v) { eng::Settings::Current().SetInt(n, static_cast<int32_t>(v)); }
void SaveManager::Save(std::string_view n, bool b) { eng::Settings::Current().SetInt(n, b ? 1 : 0); }
void SaveManager::Save(std::string_view n, float v) { eng::Settings::Current().SetFloat(n, v); }
void SaveManager::Save(std::string_view n, std::string_view v) { eng::Settings::Current().SetString(n, v); }

int32_t SaveManager::LoadInt(std::string_view n) { return eng::Settings::Current().GetInt(n); }
bool SaveManager::LoadBool(std::string_view n) { return LoadInt(n) == 1; }
float SaveManager::LoadFloat(std::string_view n) { return eng::Settings::Current().GetFloat(n); }
std::string SaveManager::LoadString(std::string_view n) { return eng::Settings::Current().GetString(n); }

bool SaveManager::ContainInt(std::string_view n) { return eng::Settings::Current().HasKey(n); }
bool SaveManager::ContainFloat(std::string_view n) { return eng::Settings::Current().HasKey(n); }
bool SaveManager::ContainString(std::string_view n) { return eng::Settings::Current().HasKey(n); }

void SaveManager::AnalyticsDayEvent(std::string_view n) {
    TimeManager* time = TimeManager::instance();
    if (!time) return; // no root object yet: there is no server day to count
    std::string day = std::to_string(TimeManager::DayOfYear(time->serverTime()));
    // A key that was never written reads as "", which differs from any day number, so the first
    // call sends the event.
    if (LoadString(n) == day) return;
    eng::Analytics::CustomEvent(n);
    Save(n, std::string_view(day));
}

} // namespace Devozaz
