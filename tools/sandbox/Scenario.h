#pragma once
// A scenario tells the sandbox's servers what to answer. It is one JSON object with a section per
// server; the game server's section is:
//
//   "game": {
//     "onConnect": [ step, ... ],                 written to every new connection
//     "replies": { "10001": [ step, ... ], ... }  written when that request id arrives
//                  "12006/3": [ step, ... ]       ... and its body's first byte is 3 (before the
//                                                 reply of the bare id)
//     "hostile": [ { "at": 12000, "connection": 1, "steps": [ step, ... ] }, ... ]
//     "turns": { "13201": [ [ step, ... ], [ step, ... ] ], ... }
//   }
//
// A "cross" section of the same form makes a second game listener, the cross server's.
//
// Turns answer one request id differently each time it arrives (on any connection): the first
// arrival plays the first list, the next the next, and the last list answers every later one. An
// id with turns is not answered from "replies".
//
// A hostile entry plays a hostile server at one step of the road: once, when request "at" arrives
// on the given connection (1 for the first accepted, the default), its steps are written after
// that request's own reply.
//
// A step, written in order on the connection's own writer (a delay never holds up reading):
//   { "id": 20001, "fields": [ field, ... ] }     one frame; optional "account" (header's account
//                                                 id, default 0), "bodyLength" (header value to
//                                                 claim instead of the true one), or "raw": "hex"
//                                                 for the whole frame verbatim
//   { "batch": [ frame, ... ] }                   several frames in one write
//   { "close": true }                             close the connection
//   { "hold": true }                              write nothing more on this connection, ever,
//                                                 yet keep it open and go on reading
//   { "flood": frame, "count": 100000, "rate": 20000 }
//                                                 the frame count times, rate frames a second
//                                                 (0 or absent: as fast as the socket takes them)
//   { "random": 1048576, "seed": 7 }              that many pseudo-random bytes (seeded)
//   { "delayMs": 250 }                            a pause (any step may carry delayMs: waited first)
//   { "next": 12003, "steps": [ step, ... ] }     writes nothing: the next arrival of request 12003
//                                                 (on any connection) is answered with these steps
//                                                 instead of its usual reply, once; so a reply can
//                                                 set what a later request gets (a battle started
//                                                 by one reply is reported with its own result)
// and on frame and batch steps "split": [3, 5] (write the bytes cut at these offsets, one write
// per piece) or "bytewise": true (one write per byte).
//
// A field is an object with one key naming its type: {"byte": 3}, {"short": -1}, {"int": 5},
// {"long": 5}, {"float": 1.0}, {"string": "text"} (16-bit byte count + UTF-8), {"bytes": "hex"},
// {"nowSeconds": 0} (an int: the server clock's epoch seconds when the scenario is loaded, plus the
// given offset; the server clock is the one "roles.player.clockAt" sets, else the real one),
// {"nowMs": 0} (the same clock as a long of milliseconds plus the offset in milliseconds: a
// departure or any other time the messages carry in milliseconds) or
// {"requestInt": 0} (an int copied from the answered request's body at that byte offset, 0 where
// the body is shorter: a reply that names what was asked, such as the quest or box reported).
#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sandbox {

// What a step does once its delay has passed.
struct Step {
    enum class Kind { Write, Close, Pause, Hold, Flood, Next };
    Kind kind = Kind::Pause;
    int delayMs = 0;
    std::vector<uint8_t> bytes;    // Write: the bytes of one or more frames; Flood: one frame
    std::vector<size_t> cuts;      // Write: offsets where a new write starts (sorted, inside bytes)
    int64_t count = 0;             // Flood: how many times the frame is written
    int64_t rate = 0;              // Flood: frames a second, 0 for as fast as the socket takes them
    int16_t nextId = 0;            // Next: the request whose next arrival gets nextSteps
    std::vector<Step> nextSteps{};
    // Write: ints copied from the answered request, as (offset in bytes, offset in its body).
    std::vector<std::pair<size_t, size_t>> requestInts{};

    // The step as it answers a request of this body: its request ints filled in.
    Step ForRequest(const std::vector<uint8_t>& body) const;
};

// Steps played once, when request `at` arrives on connection `connection`.
struct HostileStep {
    int16_t at = 0;
    int connection = 1;
    std::vector<Step> steps;
};

struct GameScenario {
    std::vector<Step> onConnect;
    std::map<int16_t, std::vector<Step>> replies;
    // Replies chosen by the request's first body byte as well, tried before the id's own.
    std::map<std::pair<int16_t, uint8_t>, std::vector<Step>> repliesByFirstByte;
    std::vector<HostileStep> hostile;
    std::map<int16_t, std::vector<std::vector<Step>>> turns;
};

struct Scenario {
    nlohmann::json root = nlohmann::json::object(); // every section, for the servers that read their own
    GameScenario game;
    // The cross server's listener, from a "cross" section of the same form as "game"; none
    // without one.
    std::optional<GameScenario> cross;

    // Throws std::runtime_error naming the place of a malformed entry.
    static Scenario FromJson(const nlohmann::json& root);
    static Scenario Load(const std::string& path);
};

// Frame building independent of the client's codec (the sandbox checks the client, so it must not
// share its faults).
struct FrameBytes {
    static void Short(std::vector<uint8_t>& out, int16_t v);
    static void Int(std::vector<uint8_t>& out, int32_t v);
    static void Long(std::vector<uint8_t>& out, int64_t v);
    static void Float(std::vector<uint8_t>& out, float v);
    static void String(std::vector<uint8_t>& out, const std::string& v);
    // header (true body length unless claimed is given) + body
    static std::vector<uint8_t> Frame(int16_t id, const std::vector<uint8_t>& body, int32_t account = 0,
                                      const int32_t* claimedBodyLength = nullptr);
};

std::vector<uint8_t> ParseHex(const std::string& text); // whitespace allowed; throws on bad input
std::string ToHex(const std::vector<uint8_t>& bytes);    // lower case, no separators

// The server clock of a role's entry: now, or today at the "clockAt" second of the day (UTC) that
// the scenario's "roles.player" names, so that a road can stand inside or outside a daily event's
// hours whenever it runs.
int64_t ServerClockMs(const nlohmann::json& player);

// While it lives, "nowSeconds" fields parsed on this thread read the server clock of `player`.
class ServerClockScope {
public:
    explicit ServerClockScope(const nlohmann::json& player);
    ~ServerClockScope();
    ServerClockScope(const ServerClockScope&) = delete;
    ServerClockScope& operator=(const ServerClockScope&) = delete;

private:
    int64_t previousShiftMs;
};

Step ParseStep(const nlohmann::json& step, const std::string& where);
std::vector<Step> ParseSteps(const nlohmann::json& steps, const std::string& where);

} // namespace sandbox
