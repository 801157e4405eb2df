/*
 * Turns scenario JSON into lists of Steps whose frame bytes are already encoded in big-endian
 * order. FromJson sets the server clock first, then reads the "game" and "cross" sections; each
 * step list goes through ParseSteps and ParseStep to FrameOf, which builds a body field by field
 * and adds the header. Two pieces of context reach the field encoder through thread-local state
 * instead of parameters: the clock shift, and the place where request ints are recorded. Bytes are
 * fixed at load except those request ints, which ForRequest fills in on a copy for each request.
 * An entry that is refused throws, so no partly read scenario is returned.
 */
#include "tools/sandbox/Scenario.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cctype>
#include <cstring>
#include <fstream>
#include <limits>
#include <stdexcept>

namespace sandbox {

using nlohmann::json;

namespace {

// Callers extend the path as they descend, so a bad id in the first step of a reply reads
// "scenario game.replies.10001[0].id: ...". Because it never returns, callers go on after a check
// as if the value were good.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw std::runtime_error("scenario " + where + ": " + what);
}

// How far the scenario being read sets its server clock from the real one ("roles.player.clockAt"),
// so that its "nowSeconds" fields name the same clock the role's entry reports.
thread_local int64_t clockShiftMs = 0;

// Where the frame being read keeps its "requestInt" fields: the step's list, and the offset of the
// frame's first byte in the step's bytes. None outside a written step.
thread_local std::vector<std::pair<size_t, size_t>>* requestInts = nullptr;
thread_local size_t frameStart = 0;

int64_t RealNowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Both bounds are inclusive. A JSON float is refused even when it is whole, so 5.0 does not pass
// where 5 does.
int64_t Integer(const json& v, const std::string& where, int64_t min, int64_t max) {
    if (!v.is_number_integer())
        Fail(where, "expected an integer");
    int64_t n = v.is_number_unsigned() ? static_cast<int64_t>(v.get<uint64_t>()) : v.get<int64_t>();
    if (n < min || n > max)
        Fail(where, "value " + std::to_string(n) + " out of range");
    return n;
}

// Appends exactly one field in wire form. The one-key rule leaves no doubt about which type
// applies, and body.size() on entry is the field's offset within the body.
void AppendField(std::vector<uint8_t>& body, const json& field, const std::string& where) {
    if (!field.is_object() || field.size() != 1)
        Fail(where, "a field is an object with one key naming its type");
    auto entry = field.begin();
    const std::string type = entry.key();
    const json& v = entry.value();
    // The integer types accept the signed and the unsigned range together, since only the bit
    // pattern is written: {"byte": -1} and {"byte": 255} both append FF.
    if (type == "byte") {
        body.push_back(static_cast<uint8_t>(Integer(v, where, -128, 255)));
    } else if (type == "short") {
        FrameBytes::Short(body, static_cast<int16_t>(Integer(v, where, -32768, 65535)));
    } else if (type == "int") {
        FrameBytes::Int(body, static_cast<int32_t>(Integer(v, where, std::numeric_limits<int32_t>::min(),
                                                           std::numeric_limits<uint32_t>::max())));
    } else if (type == "long") {
        FrameBytes::Long(body, Integer(v, where, std::numeric_limits<int64_t>::min(),
                                       std::numeric_limits<int64_t>::max()));
    } else if (type == "nowSeconds") {
        // The server clock's epoch seconds when the scenario is loaded, plus the given offset.
        const int64_t now = (RealNowMs() + clockShiftMs) / 1000;
        // The offset may reach 3650 days either way. The clock is cut to whole seconds before the
        // offset is added.
        FrameBytes::Int(body, static_cast<int32_t>(now + Integer(v, where, -86400LL * 3650, 86400LL * 3650)));
    } else if (type == "nowMs") {
        // The same clock as a long of milliseconds (a ship's departure), plus the given offset.
        FrameBytes::Long(body, RealNowMs() + clockShiftMs + Integer(v, where, -86400000LL * 3650, 86400000LL * 3650));
    } else if (type == "requestInt") {
        const auto from = static_cast<size_t>(Integer(v, where, 0, 65535));
        // Must run before the four bytes are appended, while body.size() is still the int's own
        // offset. The 8 is the header that Frame puts in front later. In a batch whose first frame
        // takes 12 bytes, an int 4 bytes into the second frame's body is recorded at 12 + 8 + 4 =
        // 24.
        if (requestInts) requestInts->emplace_back(frameStart + 8 + body.size(), from);
        // The zero holds four bytes open for ForRequest to overwrite, so the frame's length is
        // already final at load.
        FrameBytes::Int(body, 0);
    } else if (type == "float") {
        if (!v.is_number())
            Fail(where, "expected a number");
        FrameBytes::Float(body, v.get<float>());
    } else if (type == "string") {
        if (!v.is_string())
            Fail(where, "expected a string");
        FrameBytes::String(body, v.get<std::string>());
    } else if (type == "bytes") {
        if (!v.is_string())
            Fail(where, "expected a hex string");
        auto raw = ParseHex(v.get<std::string>());
        body.insert(body.end(), raw.begin(), raw.end());
    } else {
        Fail(where, "unknown field type \"" + type + "\"");
    }
}

// Builds one frame, for a plain step, a batch entry or a flood alike. "raw" wins over everything
// else: id, account, fields and bodyLength are then not read, and the bytes need not even form a
// header.
std::vector<uint8_t> FrameOf(const json& f, const std::string& where) {
    if (!f.is_object())
        Fail(where, "a frame is an object");
    if (f.contains("raw")) {
        if (!f["raw"].is_string())
            Fail(where + ".raw", "expected a hex string");
        return ParseHex(f["raw"].get<std::string>());
    }
    if (!f.contains("id"))
        Fail(where, "a frame needs \"id\" or \"raw\"");
    // Ids from 32768 up fold to negative, as RequestKey does for object keys, so 65535 and -1 name
    // the same id.
    auto id = static_cast<int16_t>(Integer(f["id"], where + ".id", -32768, 65535));
    int32_t account = f.contains("account")
                          ? static_cast<int32_t>(Integer(f["account"], where + ".account", std::numeric_limits<int32_t>::min(),
                                                         std::numeric_limits<int32_t>::max()))
                          : 0;
    std::vector<uint8_t> body;
    if (f.contains("fields")) {
        const json& fields = f["fields"];
        if (!fields.is_array())
            Fail(where + ".fields", "expected an array");
        for (size_t i = 0; i < fields.size(); ++i)
            AppendField(body, fields[i], where + ".fields[" + std::to_string(i) + "]");
    }
    if (f.contains("bodyLength")) {
        // The claimed length changes only the header; the whole body is still written after it.
        // The range covers every value the 16-bit header field can hold, in signed or unsigned
        // spelling.
        auto claimed = static_cast<int32_t>(Integer(f["bodyLength"], where + ".bodyLength", -32768, 65535));
        return FrameBytes::Frame(id, body, account, &claimed);
    }
    return FrameBytes::Frame(id, body, account);
}

// While it lives, the "requestInt" fields read go to the step, for a frame starting at start.
class RequestInts {
public:
    // Keeps a bare pointer to the step's list, so the step must outlive this object. Start must be
    // the size of the step's bytes before the frame is appended.
    RequestInts(Step& step, size_t start) {
        requestInts = &step.requestInts;
        frameStart = start;
    }
    // Clears the pointer instead of restoring an earlier one, so these objects must not be nested.
    // It also runs when FrameOf throws, so the pointer never outlives the step.
    ~RequestInts() { requestInts = nullptr; }
    RequestInts(const RequestInts&) = delete;
    RequestInts& operator=(const RequestInts&) = delete;
};

} // namespace

// Works on a copy, so the stored step keeps its zeros and can answer further requests. Only this
// step's bytes are filled in; steps held in nextSteps keep their own request ints for when they
// are played.
Step Step::ForRequest(const std::vector<uint8_t>& body) const {
    Step out = *this;
    for (const auto& [at, from] : requestInts) {
        // Each byte is checked on its own, so a body that ends inside the int gives what it has:
        // offset 2 in a 4-byte body copies two bytes and leaves two zeros. Bytes are copied in
        // order because request and reply share the same byte order.
        for (size_t k = 0; k < 4; ++k)
            out.bytes[at + k] = from + k < body.size() ? body[from + k] : 0;
    }
    return out;
}

// High byte first, the order the other writers keep too: 20001 becomes 4E 21. The unsigned copy
// makes the shift plain for negative values, so -2 becomes FF FE.
void FrameBytes::Short(std::vector<uint8_t>& out, int16_t v) {
    auto u = static_cast<uint16_t>(v);
    out.push_back(static_cast<uint8_t>(u >> 8));
    out.push_back(static_cast<uint8_t>(u));
}

void FrameBytes::Int(std::vector<uint8_t>& out, int32_t v) {
    auto u = static_cast<uint32_t>(v);
    for (int s = 24; s >= 0; s -= 8)
        out.push_back(static_cast<uint8_t>(u >> s));
}

// The shifts run from 56 down to 0, giving eight bytes; 258 ends in 01 02 after six zeros.
void FrameBytes::Long(std::vector<uint8_t>& out, int64_t v) {
    auto u = static_cast<uint64_t>(v);
    for (int s = 56; s >= 0; s -= 8)
        out.push_back(static_cast<uint8_t>(u >> s));
}

// Copies the bit pattern without converting the number, so 1.0f goes out as 3F 80 00 00.
void FrameBytes::Float(std::vector<uint8_t>& out, float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    Int(out, static_cast<int32_t>(bits));
}

// The prefix counts bytes, not characters: a single "é" in UTF-8 is written as 00 02 C3 A9.
void FrameBytes::String(std::vector<uint8_t>& out, const std::string& v) {
    Short(out, static_cast<int16_t>(static_cast<uint16_t>(v.size())));
    out.insert(out.end(), v.begin(), v.end());
}

// The header is 2 bytes of length, 2 of id and 4 of account. Id 20001 with a 4-byte body and
// account 0 starts 00 04 4E 21 00 00 00 00. AppendField counts on these 8 bytes for its request
// int offsets, so a change of layout must be made in both places.
std::vector<uint8_t> FrameBytes::Frame(int16_t id, const std::vector<uint8_t>& body, int32_t account,
                                       const int32_t* claimedBodyLength) {
    std::vector<uint8_t> out;
    out.reserve(8 + body.size());
    int32_t length = claimedBodyLength ? *claimedBodyLength : static_cast<int32_t>(body.size());
    Short(out, static_cast<int16_t>(static_cast<uint16_t>(length)));
    Short(out, id);
    Int(out, account);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

std::vector<uint8_t> ParseHex(const std::string& text) {
    std::vector<uint8_t> out;
    // Holds the first digit of a pair until the second arrives; -1 means none is waiting.
    // Whitespace leaves it alone, so it may even stand between the two digits of one byte.
    int high = -1;
    for (char c : text) {
        if (std::isspace(static_cast<unsigned char>(c)))
            continue;
        int v;
        if (c >= '0' && c <= '9')
            v = c - '0';
        else if (c >= 'a' && c <= 'f')
            v = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            v = c - 'A' + 10;
        else
            throw std::runtime_error(std::string("bad hex digit '") + c + "'");
        if (high < 0) {
            high = v;
        } else {
            // "4e" gives 4 * 16 + 14 = 78.
            out.push_back(static_cast<uint8_t>(high * 16 + v));
            high = -1;
        }
    }
    // A digit still waiting at the end has no partner, so the text is refused instead of padded.
    if (high >= 0)
        throw std::runtime_error("odd number of hex digits");
    return out;
}

std::string ToHex(const std::vector<uint8_t>& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// The action keys are tried in a fixed order and the first match decides, so a step with both
// "close" and "id" only closes. Each kind before "batch" returns at once, which is why "split" and
// "bytewise" have no effect on it.
Step ParseStep(const json& s, const std::string& where) {
    if (!s.is_object())
        Fail(where, "a step is an object");
    Step step;
    // Read before the kind is chosen, so the early returns below carry the delay as well.
    if (s.contains("delayMs"))
        step.delayMs = static_cast<int>(Integer(s["delayMs"], where + ".delayMs", 0, 3600000));
    if (s.contains("close")) {
        step.kind = Step::Kind::Close;
        return step;
    }
    if (s.contains("hold")) {
        step.kind = Step::Kind::Hold;
        return step;
    }
    if (s.contains("next")) {
        step.kind = Step::Kind::Next;
        step.nextId = static_cast<int16_t>(Integer(s["next"], where + ".next", -32768, 65535));
        // Recursion by way of ParseSteps, so these steps may hold "next" steps themselves. Without
        // "steps" the list stays empty.
        step.nextSteps = ParseSteps(s.value("steps", json::array()), where + ".steps");
        return step;
    }
    if (s.contains("flood")) {
        step.kind = Step::Kind::Flood;
        // No RequestInts object is alive here, so a "requestInt" field in a flooded frame stays 0.
        step.bytes = FrameOf(s["flood"], where + ".flood");
        // Bounded in count, so a flood always ends by itself.
        step.count = Integer(s.value("count", json(1)), where + ".count", 1, 10000000);
        step.rate = s.contains("rate") ? Integer(s["rate"], where + ".rate", 0, 10000000) : 0;
        return step;
    }
    if (s.contains("random")) {
        step.kind = Step::Kind::Write;
        auto size = static_cast<size_t>(Integer(s["random"], where + ".random", 1, 64 * 1024 * 1024));
        // The state carries over from byte to byte, and each byte is the top 8 bits of one mixed
        // 64-bit value. Without a seed it starts at 1, so unseeded steps of the same size are
        // identical.
        uint64_t state = s.contains("seed") ? static_cast<uint64_t>(Integer(s["seed"], where + ".seed", 0, INT64_MAX)) : 1;
        step.bytes.resize(size);
        for (auto& b : step.bytes) {
            // splitmix64: the same bytes for the same seed on every machine.
            uint64_t z = (state += 0x9E3779B97F4A7C15ull);
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            b = static_cast<uint8_t>((z ^ (z >> 31)) >> 56);
        }
        return step;
    }
    if (s.contains("batch")) {
        const json& batch = s["batch"];
        if (!batch.is_array())
            Fail(where + ".batch", "expected an array of frames");
        for (size_t i = 0; i < batch.size(); ++i) {
            // One per frame, made before the frame is read: step.bytes.size() is then the total of
            // the earlier frames, which is where this one will start.
            RequestInts into(step, step.bytes.size());
            auto bytes = FrameOf(batch[i], where + ".batch[" + std::to_string(i) + "]");
            step.bytes.insert(step.bytes.end(), bytes.begin(), bytes.end());
        }
        step.kind = Step::Kind::Write;
    } else if (s.contains("id") || s.contains("raw")) {
        RequestInts into(step, 0);
        // The step object is itself the frame, so "id" and "fields" sit beside "delayMs" and
        // "split".
        step.bytes = FrameOf(s, where);
        step.kind = Step::Kind::Write;
    } else {
        // A step with none of the action keys, {} included, keeps the default kind and does
        // nothing but wait its delay.
        return step; // a pause
    }
    if (s.value("bytewise", false)) {
        // Starts at 1 because a cut at 0 would make an empty first piece; 3 bytes give cuts 1 and
        // 2. When "bytewise" is true, "split" is not read.
        for (size_t k = 1; k < step.bytes.size(); ++k)
            step.cuts.push_back(k);
    } else if (s.contains("split")) {
        const json& split = s["split"];
        if (!split.is_array())
            Fail(where + ".split", "expected an array of byte offsets");
        for (size_t i = 0; i < split.size(); ++i) {
            auto at = static_cast<size_t>(Integer(split[i], where + ".split[" + std::to_string(i) + "]", 1,
                                                  static_cast<int64_t>(step.bytes.size())));
            // An offset equal to the size is accepted but dropped, since nothing would follow it.
            if (at < step.bytes.size())
                step.cuts.push_back(at);
        }
        // Cuts must be ascending and distinct, or a piece would be empty or run backwards. For 12
        // bytes, [5, 3, 5, 12] ends as 3, 5.
        std::sort(step.cuts.begin(), step.cuts.end());
        step.cuts.erase(std::unique(step.cuts.begin(), step.cuts.end()), step.cuts.end());
    }
    return step;
}

namespace {

// A request id written as an object key.
int16_t RequestKey(const std::string& key, const std::string& where) {
    size_t used = 0;
    long id = 0;
    try {
        id = std::stol(key, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // The used count shows whether the whole key was a number: "12x" stops after 2 of 3 characters
    // and is refused.
    if (used != key.size() || id < -32768 || id > 65535)
        Fail(where, "a key is a request id");
    return static_cast<int16_t>(id);
}

void ParseTurns(const json& turns, GameScenario& game) {
    if (!turns.is_object())
        Fail("game.turns", "expected an object keyed by request id");
    for (const auto& [key, lists] : turns.items()) {
        std::string where = "game.turns." + key;
        int16_t id = RequestKey(key, where);
        // An empty list is refused because the last entry has to answer all later arrivals.
        if (!lists.is_array() || lists.empty())
            Fail(where, "expected a non-empty array of step lists");
        std::vector<std::vector<Step>>& out = game.turns[id];
        // Appends, so the array order is the order of arrivals.
        for (size_t i = 0; i < lists.size(); ++i)
            out.push_back(ParseSteps(lists[i], where + "[" + std::to_string(i) + "]"));
    }
}

} // namespace

std::vector<Step> ParseSteps(const json& steps, const std::string& where) {
    if (!steps.is_array())
        Fail(where, "expected an array of steps");
    std::vector<Step> out;
    for (size_t i = 0; i < steps.size(); ++i)
        out.push_back(ParseStep(steps[i], where + "[" + std::to_string(i) + "]"));
    return out;
}

int64_t ServerClockMs(const json& player) {
    const int64_t now = RealNowMs();
    const json* at = player.is_object() && player.contains("clockAt") ? &player["clockAt"] : nullptr;
    // A missing, non-integer or out-of-range "clockAt" quietly means the real clock; the last
    // second accepted is 86399.
    if (!at || !at->is_number_integer() || *at < 0 || *at >= 86400) return now;
    constexpr int64_t Day = 86400000;
    // Integer division drops the time of day and leaves midnight UTC. A clockAt of 43200 gives
    // noon today, with no milliseconds.
    return now / Day * Day + at->get<int64_t>() * 1000;
}

// Stores a difference, not a fixed time, so the shifted clock goes on running during the load. At
// 10:00 UTC with clockAt 43200 the shift is 7200000 ms. It is measured from the real clock, so a
// nested scope replaces the outer shift instead of adding to it, and the destructor puts the outer
// one back.
ServerClockScope::ServerClockScope(const json& player) : previousShiftMs(clockShiftMs) {
    clockShiftMs = ServerClockMs(player) - RealNowMs();
}

ServerClockScope::~ServerClockScope() { clockShiftMs = previousShiftMs; }

// A game listener's section: "game", or "cross" of the same form.
static GameScenario ParseGameSection(const json& game, const std::string& section) {
    GameScenario out;
    if (!game.is_object())
        Fail(section, "expected an object");
    if (game.contains("onConnect"))
        out.onConnect = ParseSteps(game["onConnect"], section + ".onConnect");
    if (game.contains("replies")) {
        const json& replies = game["replies"];
        if (!replies.is_object())
            Fail(section + ".replies", "expected an object keyed by request id");
        for (const auto& [key, steps] : replies.items()) {
            std::string where = section + ".replies." + key;
            // "12006/3" splits into id 12006 and first byte 3. Text after the slash that is not
            // JSON parses to a discarded value, which Integer then refuses like any other
            // non-integer.
            if (size_t slash = key.find('/'); slash != std::string::npos) {
                const int16_t id = RequestKey(key.substr(0, slash), where);
                const auto first = static_cast<uint8_t>(Integer(json::parse(key.substr(slash + 1), nullptr, false),
                                                                where + " (first byte)", 0, 255));
                out.repliesByFirstByte[{id, first}] = ParseSteps(steps, where);
                // The whole key must not reach RequestKey below, which would stop at the slash and
                // refuse it.
                continue;
            }
            out.replies[RequestKey(key, where)] = ParseSteps(steps, where);
        }
    }
    if (game.contains("turns"))
        ParseTurns(game["turns"], out);
    if (game.contains("hostile")) {
        const json& hostile = game["hostile"];
        if (!hostile.is_array())
            Fail(section + ".hostile", "expected an array");
        for (size_t i = 0; i < hostile.size(); ++i) {
            std::string where = section + ".hostile[" + std::to_string(i) + "]";
            const json& h = hostile[i];
            if (!h.is_object() || !h.contains("at") || !h.contains("steps"))
                Fail(where, "expected an object with \"at\" and \"steps\"");
            HostileStep entry;
            entry.at = static_cast<int16_t>(Integer(h["at"], where + ".at", -32768, 65535));
            // Connections count from 1; without the key the entry keeps the default from
            // HostileStep.
            if (h.contains("connection"))
                entry.connection = static_cast<int>(Integer(h["connection"], where + ".connection", 1, 1000000));
            entry.steps = ParseSteps(h["steps"], where + ".steps");
            out.hostile.push_back(std::move(entry));
        }
    }
    return out;
}

Scenario Scenario::FromJson(const json& root) {
    if (!root.is_object())
        Fail("root", "expected an object");
    const json* roles = root.contains("roles") && root["roles"].is_object() ? &root["roles"] : nullptr;
    // Must be set before the sections are read and live until they are done, since "nowSeconds"
    // and "nowMs" are worked out while parsing. With no player it gets a null value and the real
    // clock applies.
    ServerClockScope clock(roles && roles->contains("player") ? (*roles)["player"] : json());
    Scenario scenario;
    scenario.root = root;
    if (root.contains("game"))
        scenario.game = ParseGameSection(root["game"], "game");
    // Without the section the optional stays empty, which differs from an empty "cross" object:
    // that gives a scenario with no replies.
    if (root.contains("cross"))
        scenario.cross = ParseGameSection(root["cross"], "cross");
    return scenario;
}

Scenario Scenario::Load(const std::string& path) {
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot open scenario " + path);
    // Parsing runs with exceptions off, so bad JSON comes back as a discarded value and the error
    // can name the file.
    json root = json::parse(in, nullptr, false);
    if (root.is_discarded())
        throw std::runtime_error("scenario " + path + " is not valid JSON");
    return FromJson(root);
}

} // namespace sandbox
