// The belt's open checks: systems by player level and passed main quest, VIP conveniences,
// guild functions by post, daily events by level, weekday and time window of server time, and
// the top battle speed. The answers only decide what a screen shows; the server applies its own
// rules to every request.
//
// Table cells that are empty count as absent. A cell that a check needs but cannot read (not a
// number, a time that is not HH:MM) closes what it guards and is logged: a broken table never
// opens a feature.
#include <algorithm>
#include <chrono>

#include "engine/core/Log.h"
#include "src/app/DevozazTools.h"
#include "src/battle/BattleManager.h"
#include "src/config/XmlManager.h"
#include "src/data/PlayerData.h"
#include "src/net/EnumValue.h"
#include "src/net/NetData.h"

namespace Devozaz {
namespace {

using namespace std::chrono;

constexpr int32_t IslandFightEvent = 103;
constexpr auto IslandFightAfter = minutes(10);

// The cell's text, none when the column is absent or holds only white space.
std::optional<std::string_view> Present(const Row& row, std::string_view column) {
    std::optional<std::string_view> v = row.Get(column);
    if (v && eng::Trim(*v).empty())
        return std::nullopt;
    return v;
}

std::optional<int32_t> Number(std::string_view text, XmlType type, int32_t id, std::string_view column) {
    std::optional<int32_t> n = eng::ParseInt(text);
    if (!n)
        eng::Log::Warning(std::string(XmlTypeName(type)) + " " + std::to_string(id) + " " + std::string(column) +
                          ": not a number \"" + std::string(text) + "\"");
    return n;
}

// The player's level reaches the cell's level; a bad cell or no player fails.
bool LevelReached(const Row& row, std::string_view column, XmlType type, int32_t id) {
    std::optional<std::string_view> cell = Present(row, column);
    if (!cell)
        return true;
    std::optional<int32_t> need = Number(*cell, type, id, column);
    PlayerData* p = NetData::playerData.get();
    return need && p && p->level >= *need;
}

// "HH:MM" as a time of the day.
std::optional<milliseconds> TimeOfDay(std::string_view text) {
    std::vector<std::string> parts = eng::Split(eng::Trim(text), ':');
    if (parts.size() != 2)
        return std::nullopt;
    std::optional<int32_t> h = eng::ParseInt(parts[0]);
    std::optional<int32_t> m = eng::ParseInt(parts[1]);
    if (!h || !m || *h < 0 || *h > 23 || *m < 0 || *m > 59)
        return std::nullopt;
    return hours(*h) + minutes(*m);
}

struct Window {
    DateTime start;
    DateTime end;
};

// The start and end pairs of an "openDayTime" cell on the day of now. A pair that cannot be
// read is left out (logged); a last entry without its end is ignored.
std::vector<Window> DayWindows(std::string_view cell, DateTime now, int32_t id) {
    const DateTime day = floor<days>(now);
    std::vector<std::string> entries = eng::Split(cell, ',');
    std::vector<Window> windows;
    for (size_t i = 0; i + 1 < entries.size(); i += 2) {
        std::optional<milliseconds> start = TimeOfDay(entries[i]);
        std::optional<milliseconds> end = TimeOfDay(entries[i + 1]);
        if (!start || !end) {
            eng::Log::Warning("duplicateTypeTemplate " + std::to_string(id) + " openDayTime: not a time pair \"" +
                              entries[i] + "," + entries[i + 1] + "\"");
            continue;
        }
        windows.push_back({day + *start, day + *end});
    }
    return windows;
}

// Constant row id's "value" as whole numbers; none when the row is missing or an entry is not
// a number.
std::optional<std::vector<int32_t>> ConstantNumbers(int32_t id) {
    std::optional<std::string_view> v = XmlManager::GetValue(XmlType::constantTemplate, id, "value", true);
    if (!v)
        return std::nullopt;
    std::vector<int32_t> out;
    for (const std::string& e : eng::Split(*v, ',')) {
        std::optional<int32_t> n = Number(e, XmlType::constantTemplate, id, "value");
        if (!n)
            return std::nullopt;
        out.push_back(*n);
    }
    return out;
}

} // namespace

bool DevozazTools::isSystemOpen(int32_t systemId) {
    PlayerData* p = NetData::playerData.get();
    std::optional<Row> row = XmlManager::GetRow(XmlType::systemTemplate, systemId, true);
    if (!p || !row)
        return false;
    if (!LevelReached(*row, "level", XmlType::systemTemplate, systemId))
        return false;
    if (std::optional<std::string_view> cell = Present(*row, "quest")) {
        std::optional<int32_t> quest = Number(*cell, XmlType::systemTemplate, systemId, "quest");
        std::shared_ptr<QuestionData> main = p->GetMainQuestion();
        // A main quest below the current one has been passed.
        return quest && main && *quest < main->id;
    }
    return true;
}

bool DevozazTools::isVipOpen(std::string_view key) {
    PlayerData* p = NetData::playerData.get();
    if (!p)
        return false;
    std::optional<std::string_view> v = XmlManager::GetValue(XmlType::vipTemplate, p->vip, key, true);
    return v && eng::ParseInt(*v) == 1;
}

std::vector<std::pair<int32_t, int32_t>> DevozazTools::GuildFunctionPairs() {
    std::vector<std::pair<int32_t, int32_t>> out;
    if (std::optional<std::vector<int32_t>> numbers = ConstantNumbers(35))
        for (size_t i = 0; i + 1 < numbers->size(); i += 2)
            out.emplace_back((*numbers)[i], (*numbers)[i + 1]);
    return out;
}

bool DevozazTools::IsGuildFunctionOpen(MeetIni::MeetPlayerType type, MeetIni::WatchType funType) {
    for (const auto& [function, lowest] : GuildFunctionPairs())
        if (function == EnumValue(funType))
            return EnumValue(type) >= lowest;
    return false;
}

bool DevozazTools::IsDayEventOpen(int32_t id) {
    const DateTime now = ServerNow();
    std::optional<Row> row = XmlManager::GetRow(XmlType::duplicateTypeTemplate, id, true);
    if (!row)
        return false;
    if (!LevelReached(*row, "lvLimit", XmlType::duplicateTypeTemplate, id))
        return false;
    if (std::optional<std::string_view> week = Present(*row, "openWeekTime")) {
        const char digit = static_cast<char>('0' + weekday(floor<days>(now)).iso_encoding()); // Sunday is 7
        if (week->find(digit) == std::string_view::npos)
            return false;
    }
    std::optional<std::string_view> times = Present(*row, "openDayTime");
    if (!times)
        return true;
    for (const Window& w : DayWindows(*times, now, id))
        if (w.start <= now && now < w.end)
            return true;
    return false;
}

int32_t DevozazTools::GetGuildIslandFightState() {
    if (IsDayEventOpen(IslandFightEvent))
        return 1;
    // The time after a window ignores the level and the weekday.
    const DateTime now = ServerNow();
    std::optional<Row> row = XmlManager::GetRow(XmlType::duplicateTypeTemplate, IslandFightEvent, false);
    std::optional<std::string_view> times = row ? Present(*row, "openDayTime") : std::nullopt;
    if (!times)
        return 0;
    for (const Window& w : DayWindows(*times, now, IslandFightEvent))
        if (now >= w.end && now - w.end <= IslandFightAfter)
            return 2;
    return 0;
}

bool DevozazTools::CanMaxSpeed() {
    PlayerData* p = NetData::playerData.get();
    std::optional<std::vector<int32_t>> vip = ConstantNumbers(219);
    if (!p || !vip || vip->empty() || p->vip < (*vip)[0])
        return false;
    std::optional<int32_t> battle;
    if (BattleManager::battleData) battle = static_cast<int32_t>(BattleManager::battleData->battleType);
    std::optional<std::vector<int32_t>> types = ConstantNumbers(220);
    return battle && types && std::find(types->begin(), types->end(), *battle) != types->end();
}

std::string DevozazTools::GetMeetTypeName(int32_t t) {
    return GetLanguage(static_cast<int32_t>(-(40019 + static_cast<int64_t>(t))));
}

} // namespace Devozaz
