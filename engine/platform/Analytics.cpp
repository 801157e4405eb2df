/*
 * Turns analytics calls into records in one process-wide queue. Each reporting method reduces its
 * arguments to a kind, a name and text parameters and hands them to Add, which makes room by
 * dropping the oldest record. Records, Count and Last read the same queue, so they cover only what
 * has been neither dropped nor cleared.
 */
#include "engine/platform/Analytics.h"

namespace eng {
namespace {

using Kind = AnalyticsRecord::Kind;

// Built on first use, so a report made while other static objects are still being constructed
// finds a ready queue.
std::deque<AnalyticsRecord>& Store() {
    static std::deque<AnalyticsRecord> records;
    return records;
}

void Add(Kind kind, std::string_view name, AnalyticsRecord::Params params = {}) {
    std::deque<AnalyticsRecord>& records = Store();
    // Dropping before adding keeps the size within the limit: with 1000 records held, the oldest
    // goes and the new one becomes the 1000th.
    if (records.size() >= Analytics::MaxRecords) records.pop_front();
    records.push_back({kind, std::string(name), std::move(params)});
}

bool Matches(const AnalyticsRecord& r, Kind kind, std::string_view name) {
    // An empty name matches any record of the kind, so records whose own name is empty cannot be
    // counted apart from the rest.
    return r.kind == kind && (name.empty() || r.name == name);
}

} // namespace

// The first match wins when a key occurs twice, and a missing key looks the same as one with an
// empty value.
std::string AnalyticsRecord::Param(std::string_view key) const {
    for (const auto& [k, v] : params)
        if (k == key)
            return v;
    return {};
}

void Analytics::Start(std::string_view appId, std::string_view channel, int uploadIntervalSeconds, bool debug,
                      int reportMode) {
    Add(Kind::Start, appId,
        {{"channel", std::string(channel)},
         {"interval", std::to_string(uploadIntervalSeconds)},
         {"debug", debug ? "true" : "false"},
         {"reportMode", std::to_string(reportMode)}});
}

void Analytics::SetAccount(std::string_view accountId) { Add(Kind::Account, accountId); }
void Analytics::SetGameServer(std::string_view server) { Add(Kind::GameServer, server); }
// The number becomes the record's name, so SetLevel(12) is found with Count(Kind::Level, "12").
void Analytics::SetLevel(int level) { Add(Kind::Level, std::to_string(level)); }

void Analytics::Event(std::string_view eventId, std::string_view label) {
    Add(Kind::Event, eventId, {{"label", std::string(label)}});
}

void Analytics::LevelCompleted(std::string_view level) { Add(Kind::LevelCompleted, level, {}); }

void Analytics::LevelBegin(std::string_view level) { Add(Kind::LevelBegin, level, {}); }

void Analytics::LevelFailed(std::string_view level, std::string_view reason) {
    Add(Kind::LevelFailed, level, {{"reason", std::string(reason)}});
}

void Analytics::CustomEvent(std::string_view name, Params params) { Add(Kind::CustomEvent, name, std::move(params)); }

void Analytics::TaskBegin(std::string_view taskId, int type) {
    Add(Kind::TaskBegin, taskId, {{"type", std::to_string(type)}});
}

void Analytics::TaskCompleted(std::string_view taskId) { Add(Kind::TaskCompleted, taskId, {}); }

void Analytics::CoinSpent(std::string_view id, std::string_view coinType, int amount, int balance) {
    Add(Kind::CoinSpent, id,
        {{"coinType", std::string(coinType)}, {"amount", std::to_string(amount)}, {"balance", std::to_string(balance)}});
}

void Analytics::ReportError(std::string_view title, std::string_view text) {
    Add(Kind::Error, title, {{"text", std::string(text)}});
}

void Analytics::Upload() { Add(Kind::Upload, {}); }
void Analytics::ProcessEnd() { Add(Kind::ProcessEnd, {}); }

// This is the live queue, not a snapshot: later reports and Clear change what the caller sees.
const std::deque<AnalyticsRecord>& Analytics::Records() { return Store(); }

size_t Analytics::Count(Kind kind, std::string_view name) {
    size_t n = 0;
    for (const auto& r : Store())
        n += Matches(r, kind, name);
    return n;
}

// Searches from the newest end. The pointer goes into the queue and stays valid until that record
// is dropped by Add or removed by Clear; adding other records does not move it.
const AnalyticsRecord* Analytics::Last(Kind kind, std::string_view name) {
    const auto& records = Store();
    for (auto it = records.rbegin(); it != records.rend(); ++it)
        if (Matches(*it, kind, name))
            return &*it;
    return nullptr;
}

void Analytics::Clear() { Store().clear(); }

} // namespace eng
