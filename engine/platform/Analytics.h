#pragma once
// The game-analytics service. This build has none: the stand-in records the calls in order so
// tests can see what would have been reported, keeping the most recent MaxRecords (a long run
// reports without end).
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

struct AnalyticsRecord {
    enum class Kind {
        Start,       // name: app id; params: channel, interval, debug, reportMode
        Account,     // name: account id
        GameServer,  // name: server
        Level,       // name: level
        Event,       // name: event id; params: label
        CustomEvent, // name: event name; params: the event's values
        TaskBegin,   // name: task id; params: type
        TaskCompleted, // name: task id
        CoinSpent,   // name: id; params: coinType, amount, balance
        Error,       // name: title; params: text
        Upload,      // ask the service to send what it holds now
        ProcessEnd,
        LevelCompleted, // name: level
        LevelFailed,    // name: level; params: reason
        LevelBegin,     // name: level
    };
    using Params = std::vector<std::pair<std::string, std::string>>;

    Kind kind;
    std::string name;
    Params params;

    // The value of a parameter, or empty.
    std::string Param(std::string_view key) const;
};

class Analytics {
public:
    using Params = AnalyticsRecord::Params;
    static constexpr size_t MaxRecords = 1000;

    static void Start(std::string_view appId, std::string_view channel, int uploadIntervalSeconds, bool debug,
                      int reportMode);
    static void SetAccount(std::string_view accountId);
    static void SetGameServer(std::string_view server);
    static void SetLevel(int level);
    static void Event(std::string_view eventId, std::string_view label = {});
    static void CustomEvent(std::string_view name, Params params = {});
    static void TaskBegin(std::string_view taskId, int type);
    static void TaskCompleted(std::string_view taskId);
    static void CoinSpent(std::string_view id, std::string_view coinType, int amount, int balance);
    static void ReportError(std::string_view title, std::string_view text);
    static void Upload();
    static void ProcessEnd();
    // A level of the game played to its end: won, or lost for a reason.
    static void LevelCompleted(std::string_view level);
    static void LevelFailed(std::string_view level, std::string_view reason);
    // A level of the game started.
    static void LevelBegin(std::string_view level);

    // Oldest first.
    static const std::deque<AnalyticsRecord>& Records();
    static size_t Count(AnalyticsRecord::Kind kind, std::string_view name = {});
    // The last record of that kind (and name when given), or null.
    static const AnalyticsRecord* Last(AnalyticsRecord::Kind kind, std::string_view name = {});
    static void Clear();
};

} // namespace eng
