/*
 * Holds sweeps and purchases to the limits given by the scenario. The watcher's thread brings each
 * received frame to Handle, which drops the ids the scenario answers, takes the lock and pushes
 * one reply for each sweep or purchase.
 */
#include "tools/sandbox/RoadTrials.h"

#include <algorithm>

namespace sandbox {
namespace {

constexpr int16_t AskBox = 18302, AskSweep = 18306, AskPurchase = 17001;
constexpr int16_t Swept = 22420, Right = 30001;
constexpr uint8_t GoldType = 1;

} // namespace

RoadTrials::RoadTrials(GameServer& g, const nlohmann::json& section, const GameScenario& scenario)
    : game(g), watcher(g, [this](const ReceivedFrame& f) { Handle(f); }) {
    // 18302 is not in this list because it gets no reply here; Handle only counts it.
    for (int16_t id : {AskSweep, AskPurchase}) {
        if (scenario.replies.contains(id))
            answered.push_back(id);
        else
            game.AnswersToo(id);
    }
    runs = RoadWatcher::IntOf(section, "runs");
    runsUsed = RoadWatcher::IntOf(section, "runsUsed");
    stage = RoadWatcher::IntOf(section, "stage", 1);
    purchases = RoadWatcher::IntOf(section, "purchases");
    sweepGold = RoadWatcher::IntOf(section, "sweepGold");
}

void RoadTrials::Handle(const ReceivedFrame& frame) {
    if (std::find(answered.begin(), answered.end(), frame.id) != answered.end()) return;
    std::lock_guard lock(mutex);
    switch (frame.id) {
    case AskBox: ++stage; break; // answered by the scenario; the run moves on
    case AskSweep: Sweep(); break;
    case AskPurchase: Purchase(frame.Body()); break;
    default: break;
    }
}

void RoadTrials::Sweep() {
    // The stage starts at 1 by default, so one 18302 has to come first. With 2 runs a day, sweeps
    // pass at 0 and 1 used and the third is refused.
    if (stage <= 1 || runsUsed >= runs) {
        game.Push(RoadWatcher::Refusal(Swept));
        return;
    }
    ++runsUsed;
    std::vector<uint8_t> b = {1, 1, GoldType};
    FrameBytes::Int(b, sweepGold);
    b.push_back(0);
    b.push_back(0);
    game.Push(RoadWatcher::Write(Swept, b));
}

void RoadTrials::Purchase(const std::vector<uint8_t>& body) {
    uint8_t kind = 0;
    // The range tests come before the lookup, since kinds 1 to 3 map to places 0 to 2.
    if (!RoadWatcher::ReadByte(body, 0, kind) || kind < 1 || static_cast<size_t>(kind) > bought.size() || bought[kind - 1] >= purchases) {
        game.Push(RoadWatcher::Refusal(Right));
        return;
    }
    ++bought[kind - 1];
    game.Push(RoadWatcher::Write(Right, {}));
}

} // namespace sandbox
