/*
 * Holds the progress of the configured events and changes it as requests come in. An event's mode
 * is its id divided by 1000, and that mode decides which figures the constructor reads, how Block
 * lays them out and what Claim demands. Answer is the entry for requests: it finds the event by id
 * or by mode, lets Claim or Draw test and change the state, and writes either the result or a
 * refusal. Later replies therefore depend on the claims, draws and purchases made before them.
 */
#include "tools/sandbox/RoadRecharge.h"

#include <algorithm>
#include <chrono>

#include "tools/sandbox/RoadShop.h"
#include "tools/sandbox/RoadWatcher.h"

namespace sandbox {
namespace {

constexpr int16_t AskEvent = 17400, AskClaim = 17300, AskLuck = 17210, AskRank = 18110, AskGroup = 17212, AskGroupBuy = 17211;
constexpr int16_t EventData = 27400, ItemResult = 21003, LuckResult = 27210, RankList = 28110, GroupState = 27212;

// Reads a list of [name, amount] pairs and skips rows of another shape: [["A", 5], ["B"]] yields
// just A with 5. A missing list yields an empty one.
std::vector<std::pair<std::string, int32_t>> Named(const nlohmann::json& o, const char* key) {
    std::vector<std::pair<std::string, int32_t>> out;
    if (!o.is_object() || !o.contains(key) || !o[key].is_array()) return out;
    for (const auto& r : o[key])
        if (r.is_array() && r.size() == 2 && r[0].is_string() && r[1].is_number_integer())
            out.emplace_back(r[0].get<std::string>(), r[1].get<int32_t>());
    return out;
}

// Count and values are each cut to one byte, so both must stay within 0 to 255; a value of 300
// would go out as 44.
void Bytes(std::vector<uint8_t>& b, const std::vector<int32_t>& list) {
    b.push_back(static_cast<uint8_t>(list.size()));
    for (int32_t v : list) b.push_back(static_cast<uint8_t>(v));
}

int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

} // namespace

RoadRecharge::RoadRecharge(const nlohmann::json& s) {
    const nlohmann::json section = s.is_object() ? s : nlohmann::json::object();
    // One end time, fixed at construction, serves all events. The 1000LL makes the product 64-bit;
    // in 32 bits it would overflow from about 25 days on.
    endMs = NowMs() + 1000LL * RoadWatcher::IntOf(section, "seconds", 86400);
    tickets = RoadWatcher::IntOf(section, "tickets");
    results = ShopBytes::Ints(section, "results");
    const nlohmann::json rank = section.contains("ranking") ? section["ranking"] : nlohmann::json::object();
    // The size is checked but the member types are not: a first member that is no string makes get
    // throw, where Named would skip such a row.
    if (rank.is_object() && rank.contains("own") && rank["own"].is_array() && rank["own"].size() == 2)
        own = {rank["own"][0].get<std::string>(), rank["own"][1].get<int32_t>()};
    ranking = Named(rank, "rows");
    if (!section.contains("events") || !section["events"].is_array()) return;
    for (const auto& j : section["events"]) {
        Event e;
        e.id = RoadWatcher::IntOf(j, "id");
        e.award = j.contains("award") ? j["award"] : nlohmann::json::object();
        // Integer division gives the mode, so 14002 is mode 14. The meaning of x, y, z and the
        // lists changes with it, and the cases here must agree with those of Block and Claim.
        switch (e.id / 1000) {
        case 1: e.x = RoadWatcher::IntOf(j, "sum"), e.y = RoadWatcher::IntOf(j, "num"); break;
        case 2: e.a = ShopBytes::Ints(j, "can"), e.b = ShopBytes::Ints(j, "got"), e.c = ShopBytes::Ints(j, "limit"); break;
        case 3:
        case 10:
        case 13: e.a = ShopBytes::Ints(j, "states"), e.x = RoadWatcher::IntOf(j, "all"); break;
        case 4: e.a = ShopBytes::Ints(j, "marks"); break;
        case 5: e.x = RoadWatcher::IntOf(j, "pool"); break;
        case 8:
            // x counts everyone's purchases, y the player's own and z how many the player may
            // make; a holds the totals that open each reward and b whether it was taken.
            e.x = RoadWatcher::IntOf(j, "total"), e.y = RoadWatcher::IntOf(j, "own"), e.z = RoadWatcher::IntOf(j, "allowed");
            e.a = ShopBytes::Ints(j, "needs"), e.b = ShopBytes::Ints(j, "states");
            break;
        case 9: e.a = ShopBytes::Ints(j, "counts"); break;
        case 14:
            // x is the number of spins made and also the index of the next prize in a.
            e.x = RoadWatcher::IntOf(j, "play"), e.y = RoadWatcher::IntOf(j, "pay");
            e.winners = Named(j, "winners"), e.a = ShopBytes::Ints(j, "prizes");
            break;
        default: break;
        }
        events.push_back(std::move(e));
    }
}

// The pointer leads into the events vector, which grows in the constructor alone, so it stays
// valid while a request is answered.
RoadRecharge::Event* RoadRecharge::Find(int32_t id) {
    auto it = std::find_if(events.begin(), events.end(), [id](const Event& e) { return e.id == id; });
    return it == events.end() ? nullptr : &*it;
}

// Takes the first event of the mode; the wheel and the group buy are found this way because their
// requests name no event.
RoadRecharge::Event* RoadRecharge::OfMode(int32_t mode) {
    auto it = std::find_if(events.begin(), events.end(), [mode](const Event& e) { return e.id / 1000 == mode; });
    return it == events.end() ? nullptr : &*it;
}

void RoadRecharge::Events(std::vector<uint8_t>& b) const {
    b.push_back(static_cast<uint8_t>(events.size()));
    for (const Event& e : events) {
        FrameBytes::Int(b, e.id);
        Block(b, e);
    }
}

// A block carries no length, so the reader has to know each mode's layout. The end time moves
// about: after the list in modes 3, 4 and 10, before it in 9 and 13, and absent in 5.
void RoadRecharge::Block(std::vector<uint8_t>& b, const Event& e) const {
    switch (e.id / 1000) {
    case 1:
        FrameBytes::Int(b, e.x);
        FrameBytes::Short(b, static_cast<int16_t>(e.y));
        FrameBytes::Long(b, endMs);
        break;
    case 2:
        b.push_back(static_cast<uint8_t>(e.a.size()));
        for (size_t i = 0; i < e.a.size(); ++i) {
            b.push_back(static_cast<uint8_t>(e.a[i]));
            // Slots that have no "got" entry are sent as 0, so that list may be shorter than
            // "can".
            b.push_back(static_cast<uint8_t>(i < e.b.size() ? e.b[i] : 0));
        }
        FrameBytes::Long(b, endMs);
        break;
    case 3:
    case 10:
        Bytes(b, e.a);
        FrameBytes::Long(b, endMs);
        FrameBytes::Int(b, e.x);
        break;
    case 4:
        Bytes(b, e.a);
        FrameBytes::Long(b, endMs);
        break;
    case 5: FrameBytes::Int(b, e.x); break;
    // These modes send their end time alone; the figures of mode 8 go out in the answer to
    // AskGroup instead.
    case 6:
    case 7:
    case 8: FrameBytes::Long(b, endMs); break;
    case 9:
        FrameBytes::Long(b, endMs);
        Bytes(b, e.a);
        break;
    case 13:
        FrameBytes::Long(b, endMs);
        Bytes(b, e.a);
        break;
    case 14:
        FrameBytes::Long(b, endMs);
        b.push_back(static_cast<uint8_t>(e.x));
        FrameBytes::Int(b, e.y);
        b.push_back(static_cast<uint8_t>(e.winners.size()));
        for (const auto& [name, amount] : e.winners) {
            FrameBytes::String(b, name);
            FrameBytes::Int(b, amount);
        }
        break;
    default: break;
    }
}

// Whether the claim of index may be made; the state is changed when it may.
bool RoadRecharge::Claim(Event& e, uint8_t index) {
    // The index comes from the client, so the lookup gives null beyond the list and the claim is
    // refused.
    auto at = [index](std::vector<int32_t>& list) -> int32_t* { return index < list.size() ? &list[index] : nullptr; };
    switch (e.id / 1000) {
    case 1:
        if (e.y <= 0) return false;
        --e.y;
        return true;
    case 2: {
        int32_t* can = at(e.a);
        // A slot at 1 is claimable and drops to 0, while its "got" count rises. With can [1, 0]
        // and no "got", claiming 0 leaves can [0, 0] and got [1].
        if (!can || *can != 1) return false;
        *can = 0;
        if (e.b.size() <= index) e.b.resize(index + 1u, 0);
        ++e.b[index];
        return true;
    }
    case 3:
    case 10: {
        int32_t* s = at(e.a);
        if (!s || *s != 1) return false;
        *s = 2;
        return true;
    }
    case 13: {
        // Same pattern as modes 3 and 10 but one higher: here 2 is claimable and 3 is taken.
        int32_t* s = at(e.a);
        if (!s || *s != 2) return false;
        *s = 3;
        return true;
    }
    case 8: {
        int32_t* s = at(e.b);
        // State 1 means already taken. With needs [10, 50] and a total of 12, index 0 can be
        // claimed and index 1 is refused.
        if (!s || *s == 1 || index >= e.a.size() || e.x < e.a[index]) return false;
        *s = 1;
        return true;
    }
    case 9: {
        int32_t* left = at(e.a);
        if (!left || *left <= 0) return false;
        --*left;
        return true;
    }
    case 14:
        // Spins go strictly in order: after two spins only index 2 is accepted, and once the
        // prizes run out each further claim is refused. The prize is kept in lastPrize for Answer
        // to pay out.
        if (index != e.x || index >= e.a.size()) return false;
        lastPrize = e.a[index];
        ++e.x;
        return true;
    default: return false;
    }
}

std::vector<Step> RoadRecharge::Draw(uint8_t kind) {
    Event* wheel = OfMode(5);
    // Kind 1 draws once and kind 2 ten times; another kind gives 0 and is refused. All checks come
    // before the tickets are taken, so a refusal changes nothing.
    const int32_t n = kind == 1 ? 1 : kind == 2 ? 10 : 0;
    if (!wheel || n == 0 || tickets < n) return {RoadWatcher::Refusal(LuckResult)};
    tickets -= n;
    wheel->x += 1000 * n; // each ticket feeds the pool
    std::vector<uint8_t> b{static_cast<uint8_t>(n)};
    // The configured slots repeat and start over with each draw: results [3, 5] give 3, 5, 3, 5
    // and so on for ten tickets. Without results, slot 1 is sent.
    for (int32_t i = 0; i < n; ++i) b.push_back(static_cast<uint8_t>(results.empty() ? 1 : results[static_cast<size_t>(i) % results.size()]));
    // The award is written once for the whole draw, not per ticket.
    ShopBytes::Drop(b, wheel->award);
    return {RoadWatcher::Write(LuckResult, b)};
}

std::vector<Step> RoadRecharge::Answer(int16_t request, const std::vector<uint8_t>& body) {
    int32_t id = 0;
    uint8_t index = 0;
    switch (request) {
    case AskEvent: {
        Event* e = RoadWatcher::ReadInt(body, 0, id) ? Find(id) : nullptr;
        if (!e) return {RoadWatcher::Refusal(EventData)};
        std::vector<uint8_t> b;
        FrameBytes::Int(b, e->id);
        Block(b, *e);
        return {RoadWatcher::Write(EventData, b)};
    }
    case AskClaim: {
        // The body is a four-byte event id followed by the index byte.
        Event* e = RoadWatcher::ReadInt(body, 0, id) && RoadWatcher::ReadByte(body, 4, index) ? Find(id) : nullptr;
        // Claim changes the state when it succeeds, so it stands last in the test and runs once
        // per request.
        if (!e || !Claim(*e, index)) return {RoadWatcher::Refusal(ItemResult)};
        // A spin pays the prize that Claim has just stored, not the event's fixed award.
        if (e->id / 1000 == 14) return {RoadWatcher::Write(ItemResult, ShopBytes::Award({{"res", {{2, lastPrize}}}}))};
        return {RoadWatcher::Write(ItemResult, ShopBytes::Award(e->award))};
    }
    // A body without the kind byte is passed on as 0, which Draw refuses.
    case AskLuck: return Draw(RoadWatcher::ReadByte(body, 0, index) ? index : 0);
    case AskRank: {
        // The player's own entry leads the list and is counted with it: three ranking rows give a
        // count of 4.
        std::vector<uint8_t> b{static_cast<uint8_t>(ranking.size() + 1)};
        FrameBytes::String(b, own.first);
        FrameBytes::Int(b, own.second);
        for (const auto& [name, amount] : ranking) {
            FrameBytes::String(b, name);
            FrameBytes::Int(b, amount);
        }
        return {RoadWatcher::Write(RankList, b)};
    }
    case AskGroup: {
        Event* e = OfMode(8);
        if (!e) return {RoadWatcher::Refusal(GroupState)};
        std::vector<uint8_t> b;
        FrameBytes::Int(b, e->x);
        b.push_back(static_cast<uint8_t>(e->y));
        Bytes(b, e->b);
        return {RoadWatcher::Write(GroupState, b)};
    }
    case AskGroupBuy: {
        Event* e = OfMode(8);
        if (!e || e->y >= e->z) return {RoadWatcher::Refusal(ItemResult)};
        // The purchase raises the shared total too, so it can open a reward: a total going from 9
        // to 10 meets a need of 10 in Claim.
        ++e->y;
        ++e->x;
        return {RoadWatcher::Write(ItemResult, ShopBytes::Award(e->award))};
    }
    default: return {};
    }
}

} // namespace sandbox
