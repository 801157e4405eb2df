/*
 * Plays the server's side of the rune altar from a state loaded out of the scenario section. The
 * constructor registers the request ids to answer and fills the altars, lamps, bag and summons;
 * once started, the watcher passes frames to Handle, which runs one handler at a time under the
 * mutex. The handlers work on that shared state and push a result or a refusal through the game
 * server. Pick-ups and decomposes both send their items through Items.
 */
#include "tools/sandbox/RoadRunes.h"

#include <algorithm>
#include <string>

namespace sandbox {
namespace {

constexpr int16_t AskState = 17500, AskSummon = 17501, AskLight = 17506, AskPickUp = 17505, AskDecompose = 17507;
constexpr int16_t State27500 = 27500, Summoned = 27501, Right = 30001, ItemResult = 21003;
constexpr size_t Slots = 10;

} // namespace

RoadRunes::RoadRunes(GameServer& g, const nlohmann::json& section, const GameScenario& scenario)
    : game(g), watcher(g, [this](const ReceivedFrame& f) { Handle(f); }) {
    // An id the scenario has a reply for goes into answered and Handle drops it, so the request
    // isn't answered from here as well.
    for (int16_t id : {AskState, AskSummon, AskLight, AskPickUp}) {
        if (scenario.replies.contains(id))
            answered.push_back(id);
        else
            game.AnswersToo(id);
    }
    // Registered whatever the scenario names, since only the first body byte, read in Decompose,
    // tells whose request it is.
    game.AnswersToo(AskDecompose);
    crystal = RoadWatcher::IntOf(section, "crystal");
    lamps = RoadWatcher::IntOf(section, "lamps");
    lightsUsed = RoadWatcher::IntOf(section, "lightsUsed");
    lights = RoadWatcher::IntOf(section, "lights");
    chip = RoadWatcher::IntOf(section, "chip");
    chipItem = RoadWatcher::IntOf(section, "chipItem");
    chipsPerRune = RoadWatcher::IntOf(section, "chipsPerRune", 1);
    nextItem = RoadWatcher::IntOf(section, "firstItem", 1);
    if (section.contains("lit") && section["lit"].is_array())
        for (size_t k = 0; k < lit.size() && k < section["lit"].size(); ++k) lit[k] = section["lit"][k].is_number() && section["lit"][k].get<int>() == 1;
    // Reads rows of at least width elements: shorter rows are skipped, extra elements ignored, and
    // a non-integer becomes 0. With width 2, [6001, 3, 9] gives {6001, 3}.
    auto pairs = [](const nlohmann::json& list, size_t width) {
        std::vector<std::vector<int32_t>> out;
        if (!list.is_array()) return out;
        for (const auto& e : list) {
            if (!e.is_array() || e.size() < width) continue;
            std::vector<int32_t> v;
            for (size_t k = 0; k < width; ++k) v.push_back(e[k].is_number_integer() ? e[k].get<int32_t>() : 0);
            out.push_back(v);
        }
        return out;
    };
    if (section.contains("bag"))
        for (const auto& v : pairs(section["bag"], 2)) bag.emplace_back(v[0], v[1]);
    if (section.contains("summons"))
        for (const auto& v : pairs(section["summons"], 3)) summons.push_back({v[0], v[1], v[2]});
    if (section.contains("quality") && section["quality"].is_object())
        for (const auto& [key, value] : section["quality"].items())
            if (value.is_number_integer()) quality[std::atoi(key.c_str())] = value.get<int32_t>();
}

void RoadRunes::Handle(const ReceivedFrame& frame) {
    if (std::find(answered.begin(), answered.end(), frame.id) != answered.end()) return;
    // The handlers take no lock themselves and must not: std::mutex can't be locked twice by one
    // thread.
    std::lock_guard lock(mutex);
    switch (frame.id) {
    case AskState: State(); break;
    case AskSummon: Summon(frame.Body()); break;
    case AskLight: Light(); break;
    case AskPickUp: PickUp(frame.Body()); break;
    case AskDecompose: Decompose(frame.Body()); break;
    default: break;
    }
}

void RoadRunes::State() {
    std::vector<uint8_t> b;
    FrameBytes::Int(b, crystal);
    b.push_back(static_cast<uint8_t>(lightsUsed));
    b.push_back(4);
    for (bool on : lit) b.push_back(on ? 1 : 0);
    b.push_back(static_cast<uint8_t>(lamps));
    // Emptied slots are sent too, as template 0 and count 0, so a position in this list is the
    // slot number PickUp expects.
    b.push_back(static_cast<uint8_t>(bag.size()));
    for (const auto& [temp, count] : bag) {
        FrameBytes::Int(b, temp);
        FrameBytes::Short(b, static_cast<int16_t>(count));
    }
    game.Push(RoadWatcher::Write(State27500, b));
}

void RoadRunes::Summon(const std::vector<uint8_t>& body) {
    uint8_t k = 0;
    const size_t held = static_cast<size_t>(std::count_if(bag.begin(), bag.end(), [](const auto& s) { return s.first != 0; }));
    // Altar 0 is open at any time, 1 to 3 only while lit, and 4 only with at least three lamps.
    // The k <= 3 test also keeps lit[k - 1] in range.
    const bool open = RoadWatcher::ReadByte(body, 0, k) && (k == 0 || (k <= 3 && lit[k - 1]) || (k == 4 && lamps >= 3));
    if (!open || held >= Slots || summons.empty()) {
        game.Push(RoadWatcher::Refusal(Summoned));
        return;
    }
    // The counter runs on past the end and min holds the index at the last row: with two summons,
    // the calls use rows 0, 1, 1, 1.
    const std::array<int32_t, 3> s = summons[std::min(summoned++, summons.size() - 1)];
    // Reusing an emptied slot keeps the bag within Slots: appending happens only when no slot is
    // empty, and then the size equals held, which is below 10.
    auto empty = std::find_if(bag.begin(), bag.end(), [](const auto& e) { return e.first == 0; });
    if (empty != bag.end()) *empty = {s[0], s[1]};
    else bag.emplace_back(s[0], s[1]);
    if (k >= 1 && k <= 3) lit[k - 1] = false;
    if (k == 4) lamps = 0;
    // The altar just used is already dark here; a third value of 1 opens the next one. From k = 2,
    // lit[1] went out and lit[2], altar 3, lights up; from k = 3 a lamp is added instead, and from
    // k = 4 nothing more opens.
    if (s[2] == 1) {
        if (k < 3) lit[k] = true;
        else if (k == 3) ++lamps;
    }
    std::vector<uint8_t> b;
    FrameBytes::Int(b, s[0]);
    FrameBytes::Short(b, static_cast<int16_t>(s[1]));
    b.push_back(static_cast<uint8_t>(s[2]));
    game.Push(RoadWatcher::Write(Summoned, b));
}

void RoadRunes::Light() {
    if (lightsUsed >= lights) {
        game.Push(RoadWatcher::Refusal(Right));
        return;
    }
    ++lightsUsed;
    lit[2] = true;
    game.Push(RoadWatcher::Write(Right, {}));
}

void RoadRunes::Items(const std::vector<std::pair<int32_t, int32_t>>& items) {
    std::vector<uint8_t> b = {1, 1, 0, static_cast<uint8_t>(items.size())};
    for (const auto& [temp, count] : items) {
        // Chips keep the id of their existing stack when chipItem is set; other items use up a
        // fresh id.
        FrameBytes::Int(b, temp == chip && chipItem != 0 ? chipItem : nextItem++);
        FrameBytes::Int(b, temp);
        FrameBytes::Short(b, static_cast<int16_t>(count));
    }
    b.push_back(0);
    game.Push(RoadWatcher::Write(ItemResult, b));
}

void RoadRunes::PickUp(const std::vector<uint8_t>& body) {
    uint8_t all = 0, slot = 0;
    if (!RoadWatcher::ReadByte(body, 0, all) || !RoadWatcher::ReadByte(body, 1, slot)) {
        game.Push(RoadWatcher::Refusal(ItemResult));
        return;
    }
    std::vector<std::pair<int32_t, int32_t>> taken;
    for (size_t s = 0; s < bag.size(); ++s) {
        if (bag[s].first == 0 || (all != 1 && s != slot)) continue;
        taken.push_back(bag[s]);
        // The slot is blanked, not erased, so the slots behind it keep their numbers.
        bag[s] = {0, 0};
    }
    if (taken.empty()) {
        game.Push(RoadWatcher::Refusal(ItemResult));
        return;
    }
    Items(taken);
}

// Goes by the first decimal digit: 6001 is a rune, 16001 isn't.
bool RoadRunes::Rune(int32_t temp) const { return std::to_string(temp).starts_with("6"); }

void RoadRunes::Decompose(const std::vector<uint8_t>& body) {
    uint8_t first = 0;
    int32_t upTo = 0;
    if (!RoadWatcher::ReadByte(body, 0, first) || first != 1) return; // the rune tab's, the scenario answers it
    RoadWatcher::ReadInt(body, 2, upTo);
    int32_t chips = 0;
    bool any = false;
    for (auto& s : bag) {
        const auto q = quality.find(s.first);
        const bool rune = Rune(s.first) && q != quality.end() && q->second <= upTo;
        // Without the chip != 0 test, an unset chip would match the empty slots, whose template is
        // 0 as well.
        if (!rune && !(s.first == chip && chip != 0)) continue;
        // A rune yields chipsPerRune whatever its count, a chip stack its own count: two matching
        // runes at 5 each and a stack of 3 make 13 chips, sent as one item.
        chips += rune ? chipsPerRune : s.second;
        any = any || rune;
        s = {0, 0};
    }
    if (!any) {
        game.Push(RoadWatcher::Refusal(ItemResult));
        return;
    }
    Items({{chip, chips}});
}

} // namespace sandbox
