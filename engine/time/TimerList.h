#pragma once
// Engine-internal: Invoke and InvokeRepeating timers of one world, on the scaled clock.
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/time/Time.h"

namespace eng {

class Component;

namespace detail {

class TimerList {
public:
    void Add(Component* owner, std::string name, std::function<void()> fn, float delay, float rate, bool repeat);
    void Cancel(Component* owner, std::string_view name);
    void CancelAll(Component* owner);
    bool IsInvoking(const Component* owner, std::string_view name) const;
    // Phase 6 of the frame. Inline for the frames in which no timer is due, most of them.
    void Fire(const ClockState& clock) {
        if (needsCompact_ || !earliestKnown_ || clock.time + kEpsilon >= earliest_)
            FireDue(clock);
    }
    void Clear();
    // What the timers ask of the virtual clock's next frame: `now` when one is due (a frame that
    // takes no time fires it), `fresh` when one was added in this frame and fires later, and the
    // earliest due time of a pending timer (negative for none).
    struct FrameAsk {
        bool now = false;
        bool fresh = false;
        double nextDue = -1;
    };
    FrameAsk Ask(const ClockState& clock) {
        // Only timers added in this frame can be fresh; with none, the earliest one answers alone.
        if (lastAddFrame_ >= clock.frameCount || !earliestKnown_)
            return AskEach(clock);
        FrameAsk ask;
        if (pending_ > 0) {
            ask.nextDue = earliest_;
            ask.now = clock.time + (clock.jumps ? 0 : kEpsilon) >= earliest_;
        }
        return ask;
    }
    size_t Count() const { return timers_.size(); }

    // Float frame deltas add up with small rounding; a timer due within this is due.
    static constexpr double kEpsilon = 1e-5;

private:
    FrameAsk AskEach(const ClockState& clock);
    void FireDue(const ClockState& clock);

    struct Timer {
        Component* owner;
        std::string name;
        std::function<void()> fn;
        double next;
        double rate;
        int64_t startFrame;
        bool repeat;
        bool cancelled;
    };
    void Drop(Timer& t);
    // The earliest due time of a pending timer (infinity for none), found again after a change
    // that may have raised it: most frames then fire nothing and look at no timer.
    double Earliest();

    std::vector<Timer> timers_;
    double earliest_ = std::numeric_limits<double>::infinity();
    bool earliestKnown_ = true; // else earliest_ is only a lower bound
    size_t pending_ = 0;        // timers not cancelled
    int64_t lastAddFrame_ = -1; // the frame the last timer was added in
    bool needsCompact_ = false;
};

} // namespace detail
} // namespace eng
