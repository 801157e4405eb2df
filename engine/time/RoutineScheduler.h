#pragma once
// Engine-internal: the running routines of one world and the frame phases that resume them.
// Tasks live in reused slots, so resuming a thousand routines a frame allocates nothing.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/time/Routine.h"
#include "engine/time/Time.h"

namespace eng {

class Component;

namespace detail {

enum class WaitKind : uint8_t { None, NextFrame, EndOfFrame, Seconds, Realtime, Until, While, Signal };

struct RoutineTask {
    Routine::Handle top;  // owned; destroying it frees every nested frame too
    std::coroutine_handle<> leaf; // the innermost routine, the one that waits
    Component* owner = nullptr;
    std::string name;
    uint32_t slot = 0; // as in its RoutineHandle
    uint32_t generation = 1;
    bool inUse = false;
    bool finished = false; // frame freed; the slot is recycled at the next compaction
    bool running = false;
    bool stopRequested = false;
    WaitKind wait = WaitKind::None;
    int64_t waitFrame = 0;
    double until = 0;
    uint64_t waitSeq = 0;        // when a time wait began, for waits due at one instant
    const bool* held = nullptr;  // a Seconds wait that stands still while this is true
    const std::function<bool()>* predicate = nullptr;
    const void* signal = nullptr; // the completion a Signal wait is for
    bool signaled = false;        // it was given, for the next pass
};

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Component* owner, Routine routine, std::string_view name);
    // Only a routine of `owner` (when given) is stopped.
    void Stop(RoutineHandle handle, const Component* owner = nullptr);
    void StopByName(Component* owner, std::string_view name);
    void StopAll(Component* owner);
    void StopEverything();
    bool IsRunning(RoutineHandle handle) const;
    size_t RunningCount() const;

    // Phase 5 of the frame: next-frame, time and condition waits.
    void ResumeFrame(const ClockState& clock);
    uint64_t NextWaitSeq() { return ++waitSeq_; }
    // What the routines ask of the virtual clock's next frame, in one pass over them.
    struct FrameAsk {
        // A frame that takes no time: a frame wait, a given signal, a time wait already due, a
        // condition just begun.
        bool now = false;
        // A time wait began in this frame and ends later: its own end brings the frame it needs.
        bool fresh = false;
        // The earliest end of a time wait that is not held, or a negative value for none.
        double nextDue = -1;
        // Some routine waits since an earlier frame: only then can WouldResumeNow find one to
        // resume or end (a wait begun in this frame passes its turn).
        bool settled = false;
    };
    // Inline: the virtual clock asks once a frame, mostly of one or two routines.
    FrameAsk Ask(const ClockState& clock) const;
    // True when a frame that takes no time would still resume or end a routine: a condition that
    // holds now, a wait on the real-time clock that is due, a routine whose object is gone.
    bool WouldResumeNow(const ClockState& clock) const;
    // Phase 8 of the frame: end-of-frame waits. Inline for the frames that have none.
    void ResumeEndOfFrame(const ClockState& clock) {
        endOfFrameStarted_ = clock.frameCount;
        if (endOfFrameWaits_ || needsCompact_)
            ResumeEndOfFrameWaits(clock);
    }
    // An end-of-frame wait began: the end of the frame looks at the routines.
    void NoteEndOfFrameWait() { endOfFrameWaits_ = true; }
    // Frame whose end-of-frame waits a routine suspending now should join.
    int64_t EndOfFrameTarget(const ClockState& clock, bool inFrame) const;
    // Ends a Signal wait for signal: the routine resumes now (inside this call), or with later in
    // the next pass. Nothing happens when it no longer waits for that signal.
    void Wake(RoutineHandle handle, const void* signal, bool later);

    static RoutineTask* TaskOf(RoutineFrame h) { return h.promise().task; }

private:
    RoutineTask* Lookup(RoutineHandle handle) const;
    void Run(RoutineTask* task);
    void Finish(RoutineTask* task);
    void RequestStop(RoutineTask* task);
    void Compact();
    void ResumeDueInOrder(const ClockState& clock);
    void ResumeEndOfFrameWaits(const ClockState& clock);
    bool Due(const RoutineTask* task, const ClockState& clock) const;
    // Float frame deltas add up with small rounding; a wait due within this is due.
    static constexpr double kEpsilon = 1e-5;
    // The virtual clock lands on due times exactly, so it needs no slack.
    static double Slack(const ClockState& clock) { return clock.jumps ? 0 : kEpsilon; }
    // What the frame's pass does with a routine now; asked by the pass and by the virtual clock's
    // look ahead alike. A condition is asked here, and what it throws passes on.
    enum class Turn : uint8_t { Pass, Hold, Gone, Resume, Stay };
    Turn TurnOf(const RoutineTask* task, const ClockState& clock) const;

    std::vector<std::unique_ptr<RoutineTask>> tasks_;
    std::vector<uint32_t> free_;
    std::vector<uint32_t> active_; // slot indices in start order
    std::vector<RoutineTask*> due_; // reused by ResumeDueInOrder
    uint64_t waitSeq_ = 0;
    int64_t endOfFrameStarted_ = -1;
    bool needsCompact_ = false;
    bool endOfFrameWaits_ = false; // some routine may wait for the end of a frame
};

inline bool RoutineScheduler::Due(const RoutineTask* task, const ClockState& clock) const {
    return !task->finished && !task->running && !task->stopRequested && task->wait == WaitKind::Seconds &&
           clock.frameCount > task->waitFrame && !(task->held && *task->held) && clock.time + Slack(clock) >= task->until;
}

inline RoutineScheduler::FrameAsk RoutineScheduler::Ask(const ClockState& clock) const {
    FrameAsk ask;
    for (uint32_t i : active_) {
        const RoutineTask* task = tasks_[i].get();
        if (task->finished || task->stopRequested)
            continue;
        if (!task->running && task->wait != WaitKind::None && task->wait != WaitKind::EndOfFrame &&
            clock.frameCount > task->waitFrame)
            ask.settled = true;
        switch (task->wait) {
        case WaitKind::NextFrame:
        case WaitKind::EndOfFrame: ask.now = true; break;
        case WaitKind::Signal:
            if (task->signaled)
                ask.now = true;
            break;
        case WaitKind::Seconds: {
            const bool held = task->held && *task->held;
            if (held) {
                // No known end; a held wait that just began asks no more than a frame later on.
                if (clock.frameCount <= task->waitFrame)
                    ask.fresh = true;
                break;
            }
            if (ask.nextDue < 0 || task->until < ask.nextDue)
                ask.nextDue = task->until;
            if (Due(task, clock))
                ask.now = true;
            else if (clock.frameCount <= task->waitFrame && clock.time + Slack(clock) >= task->until)
                ask.now = true; // ends at once, yet a frame later
            else if (clock.frameCount <= task->waitFrame)
                ask.fresh = true;
            break;
        }
        case WaitKind::Until:
        case WaitKind::While:
            // A condition is looked at once in a frame that takes no time; later, only in the
            // frames other waits bring.
            if (clock.frameCount <= task->waitFrame)
                ask.now = true;
            break;
        default: break;
        }
    }
    return ask;
}

} // namespace detail
} // namespace eng
