#include "engine/time/TimerList.h"

#include <algorithm>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace eng::detail {

namespace {
// A repeating timer fires for every period that passed, up to this many times in one frame.
constexpr int kMaxCatchUp = 1000;
} // namespace

void TimerList::Add(Component* owner, std::string name, std::function<void()> fn, float delay, float rate, bool repeat) {
    const ClockState& clock = World::Current().clock();
    const double next = clock.time + std::max(0.0f, delay);
    if (timers_.empty() && !needsCompact_) {
        earliest_ = next;
        earliestKnown_ = true;
    } else {
        earliest_ = std::min(earliest_, next);
    }
    // Braces, not emplace_back's parentheses: clang before 16 does not build an aggregate from a
    // parenthesised list.
    timers_.push_back(Timer{owner, std::move(name), std::move(fn), next, static_cast<double>(rate), clock.frameCount,
                            repeat, false});
    lastAddFrame_ = clock.frameCount;
    ++pending_;
    ++owner->timerCount_;
}

void TimerList::Drop(Timer& t) {
    if (t.cancelled)
        return;
    t.cancelled = true;
    --t.owner->timerCount_;
    --pending_;
    needsCompact_ = true;
    earliestKnown_ = false;
}

double TimerList::Earliest() {
    if (!earliestKnown_) {
        earliest_ = std::numeric_limits<double>::infinity();
        for (const Timer& t : timers_)
            if (!t.cancelled)
                earliest_ = std::min(earliest_, t.next);
        earliestKnown_ = true;
    }
    return earliest_;
}

void TimerList::Cancel(Component* owner, std::string_view name) {
    for (Timer& t : timers_)
        if (t.owner == owner && t.name == name)
            Drop(t);
}

void TimerList::CancelAll(Component* owner) {
    for (Timer& t : timers_)
        if (t.owner == owner)
            Drop(t);
}

bool TimerList::IsInvoking(const Component* owner, std::string_view name) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const Timer& t) { return !t.cancelled && t.owner == owner && t.name == name; });
}

TimerList::FrameAsk TimerList::AskEach(const ClockState& clock) {
    FrameAsk ask;
    const double earliest = Earliest();
    // Only timers added in this frame can be fresh; with none, the earliest one answers alone.
    if (lastAddFrame_ < clock.frameCount) {
        if (pending_ > 0) {
            ask.nextDue = earliest;
            ask.now = clock.time + (clock.jumps ? 0 : kEpsilon) >= earliest;
        }
        return ask;
    }
    for (const Timer& t : timers_) {
        if (t.cancelled)
            continue;
        if (ask.nextDue < 0 || t.next < ask.nextDue)
            ask.nextDue = t.next;
        if (clock.time + (clock.jumps ? 0 : kEpsilon) >= t.next)
            ask.now = true;
        else if (clock.frameCount <= t.startFrame)
            ask.fresh = true;
    }
    return ask;
}

void TimerList::FireDue(const ClockState& clock) {
    // The slack of the real clock also on the virtual one: a repeating timer within it is set
    // forward below even when it does not fire.
    if (!needsCompact_ && clock.time + kEpsilon < Earliest())
        return; // none is due
    earliestKnown_ = false; // fired ones move on or go
    size_t n = timers_.size();
    for (size_t i = 0; i < n; ++i) {
        for (int shots = 0; shots < kMaxCatchUp; ++shots) {
            Timer& t = timers_[i];
            if (t.cancelled || clock.frameCount <= t.startFrame || clock.time + (clock.jumps ? 0 : kEpsilon) < t.next)
                break;
            if (t.repeat)
                t.next += t.rate;
            else
                Drop(t);
            // Moved out for the call: the call may add timers and move the vector.
            std::function<void()> fn = std::move(t.fn);
            Component* owner = t.owner;
            try {
                fn();
            } catch (const std::exception& e) {
                Log::Error("Invoke '" + timers_[i].name + "' of '" + owner->name() + "' failed: " + e.what());
            } catch (...) {
                Log::Error("Invoke '" + timers_[i].name + "' of '" + owner->name() + "' failed");
            }
            Timer& after = timers_[i];
            if (after.cancelled)
                break;
            after.fn = std::move(fn);
        }
        Timer& t = timers_[i];
        if (!t.cancelled && t.repeat && clock.time + kEpsilon >= t.next)
            t.next = clock.time + t.rate; // gave up catching up
    }
    if (needsCompact_) {
        std::erase_if(timers_, [](const Timer& t) { return t.cancelled; });
        needsCompact_ = false;
    }
}

void TimerList::Clear() {
    for (Timer& t : timers_)
        Drop(t);
    timers_.clear();
    needsCompact_ = false;
}

} // namespace eng::detail
