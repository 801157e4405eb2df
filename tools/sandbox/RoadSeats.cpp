/*
 * Plays the server's side of two features, the timed hero seats and the hall whose entries are
 * worshipped. The constructor loads both from the scenario section; the watcher then hands frames
 * to Handle, which holds the mutex while one handler finds its seat or entry, checks the request
 * and changes the state. A success pushes the whole updated list first and the reply that closes
 * the request last, while a failure pushes only a refusal naming that reply. A seat goes from free
 * to taken through Seating, and back through Collect or TakeOut.
 */
#include "tools/sandbox/RoadSeats.h"

#include <algorithm>
#include <chrono>

namespace sandbox {
namespace {

// Requests and replies overlap in number: 29010 received is a seating, but sent it is the seat
// list; 29011 received is a collection, but sent it confirms a seating. Take these constants for
// pushes and the Ask ones for matching frames.
constexpr int16_t SeatList = 29010, Seated = 29011, Collected = 29012, TakenOut = 29014;
constexpr int16_t Hall = 28631, HallBack = 28632, RewardSet = 28633, ItemResult = 21003;
constexpr int16_t AskSeat = 29010, AskCollect = 29011, AskTakeOut = 29012;
constexpr int16_t AskHall = 18632, AskWorship = 18633, AskSetReward = 18634;

std::vector<int32_t> IntsOf(const nlohmann::json& o, const char* key) {
    std::vector<int32_t> out;
    // contains has to come first, as operator[] on a const json object may not be used with a key
    // that isn't there.
    if (o.contains(key) && o[key].is_array())
        for (const auto& v : o[key])
            if (v.is_number_integer()) out.push_back(v.get<int32_t>());
    return out;
}

int32_t NowSeconds() {
    return static_cast<int32_t>(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count());
}

} // namespace

RoadSeats::RoadSeats(GameServer& g, const nlohmann::json& s, const GameScenario& scenario)
    : game(g), watcher(g, [this](const ReceivedFrame& f) { Handle(f); }) {
    // Ids with a scenario reply are left to it: Handle returns early for whatever is listed in
    // answered.
    for (int16_t id : {AskSeat, AskCollect, AskTakeOut, AskHall, AskWorship, AskSetReward}) {
        if (scenario.replies.contains(id))
            answered.push_back(id);
        else
            game.AnswersToo(id);
    }
    // A section that isn't an object is replaced by an empty one, which leaves no seats and an
    // empty hall.
    const nlohmann::json section = s.is_object() ? s : nlohmann::json::object();
    seatSeconds = RoadWatcher::IntOf(section, "seatSeconds");
    worships = RoadWatcher::IntOf(section, "worships");
    if (section.contains("seats") && section["seats"].is_array())
        for (const auto& seat : section["seats"]) {
            if (!seat.is_array() || seat.size() != 3) continue;
            // The end is given in seconds from now; a free seat keeps 0.
            const int32_t hero = seat[1].get<int32_t>();
            // The id is cut to one byte, so 257 would become seat 1. With a hero seated, 60 gives
            // an end one minute from now, and 0 or less makes the seat ready to collect at once.
            seats.push_back({static_cast<uint8_t>(seat[0].get<int32_t>()), hero, hero != 0 ? NowSeconds() + seat[2].get<int32_t>() : 0});
        }
    if (section.contains("hall") && section["hall"].is_array())
        for (const auto& e : section["hall"]) {
            if (!e.is_object()) continue;
            Entry entry;
            entry.id = e.contains("id") && e["id"].is_number_integer() ? e["id"].get<int64_t>() : 0;
            entry.userId = RoadWatcher::IntOf(e, "userId");
            entry.name = e.contains("name") && e["name"].is_string() ? e["name"].get<std::string>() : "";
            entry.serverId = RoadWatcher::IntOf(e, "serverId");
            entry.likeNum = RoadWatcher::IntOf(e, "likeNum");
            entry.battleEffect = RoadWatcher::IntOf(e, "battleEffect");
            entry.headImg = RoadWatcher::IntOf(e, "headImg");
            entry.celebrithNum = RoadWatcher::IntOf(e, "celebrithNum");
            entry.nowGoods = IntsOf(e, "nowGoods");
            entry.nextGoods = IntsOf(e, "nextGoods");
            hall.push_back(std::move(entry));
        }
}

// The end goes out as an absolute time in seconds since the epoch, not as the time left.
std::vector<uint8_t> RoadSeats::SeatListBody() const {
    std::vector<uint8_t> b;
    b.push_back(static_cast<uint8_t>(seats.size()));
    for (const Seat& s : seats) {
        b.push_back(s.id);
        FrameBytes::Int(b, s.hero);
        FrameBytes::Int(b, s.end);
    }
    return b;
}

// The order of the pushes is the wire layout, so a field added or moved here shifts whatever is
// read after it. Each goods list is preceded by its own count, and the worship total follows the
// last entry.
std::vector<uint8_t> RoadSeats::HallBody() const {
    std::vector<uint8_t> b;
    FrameBytes::Int(b, static_cast<int32_t>(hall.size()));
    for (const Entry& e : hall) {
        FrameBytes::Long(b, e.id);
        FrameBytes::Int(b, e.userId);
        FrameBytes::String(b, e.name);
        for (int32_t v : {e.serverId, e.likeNum, e.battleEffect, e.headImg, e.celebrithNum, e.dailyLikeNum, e.dailyCelebrithNum})
            FrameBytes::Int(b, v);
        for (const std::vector<int32_t>* goods : {&e.nowGoods, &e.nextGoods}) {
            FrameBytes::Int(b, static_cast<int32_t>(goods->size()));
            for (int32_t g : *goods) FrameBytes::Int(b, g);
        }
    }
    FrameBytes::Int(b, worships);
    return b;
}

void RoadSeats::Handle(const ReceivedFrame& frame) {
    if (std::find(answered.begin(), answered.end(), frame.id) != answered.end()) return;
    const std::vector<uint8_t> body = frame.Body();
    std::lock_guard lock(mutex);
    switch (frame.id) {
    case AskSeat: Seating(body); break;
    case AskCollect: Collect(body); break;
    case AskTakeOut: TakeOut(body); break;
    case AskHall:
    case AskWorship:
    case AskSetReward: Worship(frame.id, body); break;
    default: break;
    }
}

// The pointer leads into the seats vector. It stays valid because seats are added only in the
// constructor; with duplicate ids the first one is found.
RoadSeats::Seat* RoadSeats::FindSeat(uint8_t id) {
    auto it = std::find_if(seats.begin(), seats.end(), [id](const Seat& s) { return s.id == id; });
    return it == seats.end() ? nullptr : &*it;
}

// Requests carry only the lower half of the 64-bit id: 4294967301, which is 2^32 + 5, is found by
// 5. Of two ids with the same lower half, the first in the hall wins.
RoadSeats::Entry* RoadSeats::FindEntry(int32_t low32) {
    auto it = std::find_if(hall.begin(), hall.end(),
                           [low32](const Entry& e) { return static_cast<int32_t>(static_cast<uint32_t>(e.id)) == low32; });
    return it == hall.end() ? nullptr : &*it;
}

void RoadSeats::Seating(const std::vector<uint8_t>& body) {
    uint8_t id = 0;
    int32_t hero = 0;
    Seat* seat = RoadWatcher::ReadByte(body, 0, id) && RoadWatcher::ReadInt(body, 1, hero) ? FindSeat(id) : nullptr;
    // A hero may hold one seat at a time. Free seats hold hero 0, so a request for hero 0 can
    // match here too, but it is refused in any case.
    const bool seatedElsewhere = std::any_of(seats.begin(), seats.end(), [hero](const Seat& s) { return s.hero == hero; });
    if (!seat || hero == 0 || seat->hero != 0 || seatedElsewhere) {
        game.Push(RoadWatcher::Refusal(Seated));
        return;
    }
    seat->hero = hero;
    seat->end = NowSeconds() + seatSeconds;
    game.Push({RoadWatcher::Write(SeatList, SeatListBody()), RoadWatcher::Write(Seated, {})});
}

void RoadSeats::Collect(const std::vector<uint8_t>& body) {
    uint8_t id = 0;
    Seat* seat = RoadWatcher::ReadByte(body, 0, id) ? FindSeat(id) : nullptr;
    // The end second itself already counts as finished: with seatSeconds 60, a hero seated at
    // second 1000 can be collected from 1060 on.
    if (!seat || seat->hero == 0 || seat->end > NowSeconds()) {
        game.Push(RoadWatcher::Refusal(Collected));
        return;
    }
    *seat = {seat->id, 0, 0};
    // The reward's item result carries no kind the client reads further.
    game.Push({RoadWatcher::Write(SeatList, SeatListBody()), RoadWatcher::Write(ItemResult, {0}), RoadWatcher::Write(Collected, {})});
}

// Unlike Collect, this doesn't look at the end time and sends no item result: the hero leaves
// early and the seat is free again.
void RoadSeats::TakeOut(const std::vector<uint8_t>& body) {
    uint8_t id = 0;
    Seat* seat = RoadWatcher::ReadByte(body, 0, id) ? FindSeat(id) : nullptr;
    if (!seat || seat->hero == 0) {
        game.Push(RoadWatcher::Refusal(TakenOut));
        return;
    }
    *seat = {seat->id, 0, 0};
    game.Push({RoadWatcher::Write(SeatList, SeatListBody()), RoadWatcher::Write(TakenOut, {})});
}

void RoadSeats::Worship(int16_t request, const std::vector<uint8_t>& body) {
    if (request == AskHall) {
        game.Push({RoadWatcher::Write(Hall, HallBody()), RoadWatcher::Write(HallBack, {})});
        return;
    }
    // Both remaining requests begin with the entry's id; a body too short for it is treated like
    // an unknown entry.
    int32_t low = 0;
    Entry* entry = RoadWatcher::ReadInt(body, 0, low) ? FindEntry(low) : nullptr;
    if (request == AskWorship) {
        if (!entry) {
            game.Push(RoadWatcher::Refusal(ItemResult));
            return;
        }
        // The counters go up before HallBody is built, so the hall pushed below already shows the
        // new numbers.
        ++entry->likeNum;
        ++entry->celebrithNum;
        ++worships;
        game.Push({RoadWatcher::Write(Hall, HallBody()), RoadWatcher::Write(ItemResult, {0})});
        return;
    }
    int32_t row = 0;
    // The row follows the four bytes of the id, hence offset 4; row 0 is refused.
    if (!entry || !RoadWatcher::ReadInt(body, 4, row) || row == 0) {
        game.Push(RoadWatcher::Refusal(RewardSet));
        return;
    }
    // Replaces the whole next list with this one row; nowGoods stays as it was.
    entry->nextGoods = {row};
    game.Push({RoadWatcher::Write(Hall, HallBody()), RoadWatcher::Write(RewardSet, {})});
}

} // namespace sandbox
