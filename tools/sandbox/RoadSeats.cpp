#include "tools/sandbox/RoadSeats.h"

#include <algorithm>
#include <chrono>

namespace sandbox {
namespace {

constexpr int16_t SeatList = 29010, Seated = 29011, Collected = 29012, TakenOut = 29014;
constexpr int16_t Hall = 28631, HallBack = 28632, RewardSet = 28633, ItemResult = 21003, Refusal = 20000;
constexpr int16_t AskSeat = 29010, AskCollect = 29011, AskTakeOut = 29012;
constexpr int16_t AskHall = 18632, AskWorship = 18633, AskSetReward = 18634;

int32_t IntOf(const nlohmann::json& o, const char* key, int32_t fallback = 0) {
    return o.contains(key) && o[key].is_number_integer() ? o[key].get<int32_t>() : fallback;
}

std::vector<int32_t> IntsOf(const nlohmann::json& o, const char* key) {
    std::vector<int32_t> out;
    if (o.contains(key) && o[key].is_array())
        for (const auto& v : o[key])
            if (v.is_number_integer()) out.push_back(v.get<int32_t>());
    return out;
}

int32_t NowSeconds() {
    return static_cast<int32_t>(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count());
}

// Big-endian reads of a request body; false when it is too short.
bool ReadByte(const std::vector<uint8_t>& b, size_t at, uint8_t& v) {
    if (at + 1 > b.size()) return false;
    v = b[at];
    return true;
}

bool ReadInt(const std::vector<uint8_t>& b, size_t at, int32_t& v) {
    if (at + 4 > b.size()) return false;
    v = static_cast<int32_t>((uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) |
                             uint32_t(b[at + 3]));
    return true;
}

Step WriteStep(int16_t id, const std::vector<uint8_t>& body) {
    Step s;
    s.kind = Step::Kind::Write;
    s.bytes = FrameBytes::Frame(id, body);
    return s;
}

} // namespace

RoadSeats::RoadSeats(GameServer& g, const nlohmann::json& s, const GameScenario& scenario) : game(g) {
    for (int16_t id : {AskSeat, AskCollect, AskTakeOut, AskHall, AskWorship, AskSetReward})
        if (scenario.replies.contains(id)) answered.push_back(id);
    const nlohmann::json section = s.is_object() ? s : nlohmann::json::object();
    seatSeconds = IntOf(section, "seatSeconds");
    worships = IntOf(section, "worships");
    if (section.contains("seats") && section["seats"].is_array())
        for (const auto& seat : section["seats"]) {
            if (!seat.is_array() || seat.size() != 3) continue;
            // The end is given in seconds from now; a free seat keeps 0.
            const int32_t hero = seat[1].get<int32_t>();
            seats.push_back({static_cast<uint8_t>(seat[0].get<int32_t>()), hero, hero != 0 ? NowSeconds() + seat[2].get<int32_t>() : 0});
        }
    if (section.contains("hall") && section["hall"].is_array())
        for (const auto& e : section["hall"]) {
            if (!e.is_object()) continue;
            Entry entry;
            entry.id = e.contains("id") && e["id"].is_number_integer() ? e["id"].get<int64_t>() : 0;
            entry.userId = IntOf(e, "userId");
            entry.name = e.contains("name") && e["name"].is_string() ? e["name"].get<std::string>() : "";
            entry.serverId = IntOf(e, "serverId");
            entry.likeNum = IntOf(e, "likeNum");
            entry.battleEffect = IntOf(e, "battleEffect");
            entry.headImg = IntOf(e, "headImg");
            entry.celebrithNum = IntOf(e, "celebrithNum");
            entry.nowGoods = IntsOf(e, "nowGoods");
            entry.nextGoods = IntsOf(e, "nextGoods");
            hall.push_back(std::move(entry));
        }
}

RoadSeats::~RoadSeats() { Stop(); }

void RoadSeats::Start() {
    if (watcher.joinable()) return;
    stopping = false;
    watcher = std::thread([this] { Watch(); });
}

void RoadSeats::Stop() {
    stopping = true;
    if (watcher.joinable()) watcher.join();
}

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

void RoadSeats::Watch() {
    size_t seen = game.Received().size();
    while (!stopping) {
        if (!game.WaitForReceived(seen + 1, std::chrono::milliseconds(50))) continue;
        std::vector<ReceivedFrame> frames = game.Received();
        for (size_t i = seen; i < frames.size(); ++i) Handle(frames[i]);
        seen = frames.size();
    }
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

RoadSeats::Seat* RoadSeats::FindSeat(uint8_t id) {
    auto it = std::find_if(seats.begin(), seats.end(), [id](const Seat& s) { return s.id == id; });
    return it == seats.end() ? nullptr : &*it;
}

RoadSeats::Entry* RoadSeats::FindEntry(int32_t low32) {
    auto it = std::find_if(hall.begin(), hall.end(),
                           [low32](const Entry& e) { return static_cast<int32_t>(static_cast<uint32_t>(e.id)) == low32; });
    return it == hall.end() ? nullptr : &*it;
}

void RoadSeats::Refuse(int16_t awaited) {
    std::vector<uint8_t> b;
    FrameBytes::Short(b, 1);
    FrameBytes::Short(b, awaited);
    game.Push(WriteStep(Refusal, b));
}

void RoadSeats::Seating(const std::vector<uint8_t>& body) {
    uint8_t id = 0;
    int32_t hero = 0;
    Seat* seat = ReadByte(body, 0, id) && ReadInt(body, 1, hero) ? FindSeat(id) : nullptr;
    const bool seatedElsewhere = std::any_of(seats.begin(), seats.end(), [hero](const Seat& s) { return s.hero == hero; });
    if (!seat || hero == 0 || seat->hero != 0 || seatedElsewhere) {
        Refuse(Seated);
        return;
    }
    seat->hero = hero;
    seat->end = NowSeconds() + seatSeconds;
    game.Push({WriteStep(SeatList, SeatListBody()), WriteStep(Seated, {})});
}

void RoadSeats::Collect(const std::vector<uint8_t>& body) {
    uint8_t id = 0;
    Seat* seat = ReadByte(body, 0, id) ? FindSeat(id) : nullptr;
    if (!seat || seat->hero == 0 || seat->end > NowSeconds()) {
        Refuse(Collected);
        return;
    }
    *seat = {seat->id, 0, 0};
    // The reward's item result carries no kind the client reads further.
    game.Push({WriteStep(SeatList, SeatListBody()), WriteStep(ItemResult, {0}), WriteStep(Collected, {})});
}

void RoadSeats::TakeOut(const std::vector<uint8_t>& body) {
    uint8_t id = 0;
    Seat* seat = ReadByte(body, 0, id) ? FindSeat(id) : nullptr;
    if (!seat || seat->hero == 0) {
        Refuse(TakenOut);
        return;
    }
    *seat = {seat->id, 0, 0};
    game.Push({WriteStep(SeatList, SeatListBody()), WriteStep(TakenOut, {})});
}

void RoadSeats::Worship(int16_t request, const std::vector<uint8_t>& body) {
    if (request == AskHall) {
        game.Push({WriteStep(Hall, HallBody()), WriteStep(HallBack, {})});
        return;
    }
    int32_t low = 0;
    Entry* entry = ReadInt(body, 0, low) ? FindEntry(low) : nullptr;
    if (request == AskWorship) {
        if (!entry) {
            Refuse(ItemResult);
            return;
        }
        ++entry->likeNum;
        ++entry->celebrithNum;
        ++worships;
        game.Push({WriteStep(Hall, HallBody()), WriteStep(ItemResult, {0})});
        return;
    }
    int32_t row = 0;
    if (!entry || !ReadInt(body, 4, row) || row == 0) {
        Refuse(RewardSet);
        return;
    }
    entry->nextGoods = {row};
    game.Push({WriteStep(Hall, HallBody()), WriteStep(RewardSet, {})});
}

} // namespace sandbox
