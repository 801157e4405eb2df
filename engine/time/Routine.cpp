#include "engine/time/Routine.h"

#include <algorithm>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/asan_interface.h>
#endif
#endif
#ifndef ASAN_POISON_MEMORY_REGION
#define ASAN_POISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#define ASAN_UNPOISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#endif

#include "engine/core/Component.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/time/Completion.h"
#include "engine/time/RoutineScheduler.h"

namespace eng {

using detail::RoutineScheduler;
using detail::RoutineTask;
using detail::WaitKind;

// ---- Routine ----

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_)
            handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle_)
        handle_.destroy();
}

namespace detail {

std::coroutine_handle<> FinalAwaiter::await_suspend(RoutineFrame h) const noexcept {
    RoutinePromise& p = h.promise();
    if (p.parent) {
        if (p.task)
            p.task->leaf = p.parent;
        return p.parent;
    }
    return std::noop_coroutine();
}

std::coroutine_handle<> EnterSubRoutine(RoutineFrame parent, RoutinePromise& child,
                                        std::coroutine_handle<> childHandle) noexcept {
    RoutineTask* task = parent.promise().task;
    child.parent = parent.handle();
    child.task = task;
    if (task)
        task->leaf = childHandle;
    return childHandle;
}

void ThrowNoResult() { throw EngineError("a routine awaited for its result ended without one"); }

namespace {

// Frames are kept by size in steps of kGrain bytes, up to kClasses steps; at most kKeep free
// blocks of each size stay with the thread, the others go back to the heap.
constexpr size_t kGrain = 64;
constexpr size_t kClasses = 16;
constexpr size_t kKeep = 256;

// A kept block holds the link to the next kept block of its size in its first bytes.
struct FreeBlock {
    FreeBlock* next;
};

struct FramePool {
    FreeBlock* head[kClasses] = {};
    size_t count[kClasses] = {};
    ~FramePool();

    // The block of class c (1 .. kClasses) kept last, or null when none is kept.
    void* Take(size_t c) {
        FreeBlock* block = head[c - 1];
        if (!block)
            return nullptr;
        ASAN_UNPOISON_MEMORY_REGION(block, c * kGrain);
        head[c - 1] = block->next;
        --count[c - 1];
        return block;
    }
    // Keeps frame as a free block of class c; false when kKeep blocks of the class are kept.
    bool Keep(void* frame, size_t c) {
        if (count[c - 1] >= kKeep)
            return false;
        auto* block = static_cast<FreeBlock*>(frame);
        block->next = head[c - 1];
        head[c - 1] = block;
        ++count[c - 1];
        ASAN_POISON_MEMORY_REGION(frame, c * kGrain); // a kept frame is still a freed one
        return true;
    }
};

// The thread's pool, made on first use. A plain pointer, so that a use costs no check of a
// thread-local's construction; frames freed after the pool is torn down go to the heap.
thread_local bool poolGone = false;
thread_local FramePool* pool = nullptr;

FramePool* ThreadPool() {
    if (!pool && !poolGone) {
        thread_local FramePool owned;
        pool = &owned;
    }
    return pool;
}

FramePool::~FramePool() {
    poolGone = true;
    pool = nullptr;
    for (size_t c = 1; c <= kClasses; ++c)
        while (void* block = Take(c))
            ::operator delete(block);
}

size_t SizeClass(size_t size) { return (size + kGrain - 1) / kGrain; }

// The first use of the pool, an empty or full list and odd sizes: out of line, so that the
// common case (a kept block of the size) stays a few instructions.
[[gnu::noinline]] void* NewFrameSlow(std::size_t size) {
    const size_t c = SizeClass(size);
    FramePool* p = c == 0 || c > kClasses ? nullptr : ThreadPool();
    if (!p)
        return ::operator new(size);
    if (void* block = p->Take(c))
        return block;
    return ::operator new(c * kGrain);
}

[[gnu::noinline]] void DeleteFrameSlow(void* frame, std::size_t size) noexcept {
    const size_t c = SizeClass(size);
    FramePool* p = c == 0 || c > kClasses ? nullptr : ThreadPool();
    if (!p || !p->Keep(frame, c))
        ::operator delete(frame);
}

} // namespace

void* RoutinePromise::operator new(std::size_t size) {
    const size_t c = SizeClass(size);
    if (FramePool* p = pool; p && c - 1 < kClasses) // c == 0 wraps past kClasses
        if (void* block = p->Take(c))
            return block;
    return NewFrameSlow(size);
}

void RoutinePromise::operator delete(void* frame, std::size_t size) noexcept {
    const size_t c = SizeClass(size);
    if (FramePool* p = pool; p && c - 1 < kClasses && p->Keep(frame, c))
        return;
    DeleteFrameSlow(frame, size);
}

} // namespace detail

void Routine::SubAwaiter::await_resume() const {
    if (child && child.promise().error)
        std::rethrow_exception(child.promise().error);
}

bool RoutineHandle::IsRunning() const { return World::Current().routines().IsRunning(*this); }

// ---- awaitables ----

namespace {

RoutineTask* Prepare(World& world, detail::RoutineFrame h, WaitKind kind) {
    RoutineTask* task = RoutineScheduler::TaskOf(h);
    if (task) {
        task->wait = kind;
        task->waitFrame = world.clock().frameCount;
        task->held = nullptr;
        task->waitSeq = world.routines().NextWaitSeq();
    }
    return task;
}

} // namespace

void NextFrame::await_suspend(detail::RoutineFrame h) const noexcept {
    Prepare(World::Current(), h, WaitKind::NextFrame);
}

void EndOfFrame::await_suspend(detail::RoutineFrame h) const noexcept {
    World& world = World::Current();
    if (RoutineTask* task = Prepare(world, h, WaitKind::EndOfFrame)) {
        task->waitFrame = world.routines().EndOfFrameTarget(world.clock(), world.inFrame());
        world.routines().NoteEndOfFrameWait();
    }
}

void WaitSeconds::await_suspend(detail::RoutineFrame h) const noexcept {
    World& world = World::Current();
    if (RoutineTask* task = Prepare(world, h, WaitKind::Seconds))
        task->until = world.clock().time + seconds;
}

void WaitHeld::await_suspend(detail::RoutineFrame h) const noexcept {
    World& world = World::Current();
    if (RoutineTask* task = Prepare(world, h, WaitKind::Seconds)) {
        task->until = world.clock().time + seconds;
        task->held = held;
    }
}

void WaitRealtime::await_suspend(detail::RoutineFrame h) const noexcept {
    World& world = World::Current();
    if (RoutineTask* task = Prepare(world, h, WaitKind::Realtime))
        task->until = world.clock().realtime + seconds;
}

void WaitUntil::await_suspend(detail::RoutineFrame h) const noexcept {
    if (RoutineTask* task = Prepare(World::Current(), h, WaitKind::Until))
        task->predicate = &predicate;
}

void WaitWhile::await_suspend(detail::RoutineFrame h) const noexcept {
    if (RoutineTask* task = Prepare(World::Current(), h, WaitKind::While))
        task->predicate = &predicate;
}

void detail::CompletionWait::Suspend(RoutineFrame h) noexcept {
    if (RoutineTask* task = Prepare(World::Current(), h, WaitKind::Signal)) {
        task->signal = this;
        slot_ = task->slot;
        generation_ = task->generation;
    }
}

void detail::CompletionWait::Wake(bool later) {
    resolved_ = true;
    if (slot_ != 0)
        World::Current().routines().Wake(RoutineHandle(slot_, generation_), this, later);
}

// ---- scheduler ----

namespace detail {

namespace {
// Generations are unique across worlds, so a handle kept over World::Reset stays dead.
uint32_t nextGeneration = 1;

// A routine whose object is gone or inactive never resumes.
bool OwnerLive(const RoutineTask* task) {
    const Component* owner = task->owner;
    return owner && owner->IsAlive() && owner->gameObject() && owner->gameObject()->activeInHierarchy();
}

// Out of line and cold: the frame's walks and Run keep only the call.
[[gnu::cold, gnu::noinline]] void LogFailure(const RoutineTask* task, const char* how, std::exception_ptr error) {
    std::string what = "unknown error";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    Log::Error("Routine '" + task->name + "' of '" + (task->owner ? task->owner->name() : std::string()) + how + what);
}
} // namespace

RoutineScheduler::~RoutineScheduler() { StopEverything(); }

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine, std::string_view name) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        tasks_.push_back(std::make_unique<RoutineTask>());
        index = static_cast<uint32_t>(tasks_.size() - 1);
        tasks_.back()->generation = nextGeneration;
        nextGeneration += 1u << 16; // room for the slot's own reuses
        if (nextGeneration == 0)
            nextGeneration = 1;
    }
    RoutineTask* task = tasks_[index].get();
    task->slot = index + 1;
    task->top = routine.Release();
    task->leaf = task->top;
    task->owner = owner;
    task->name.assign(name.data(), name.size());
    task->inUse = true;
    task->finished = false;
    task->running = false;
    task->stopRequested = false;
    task->wait = WaitKind::None;
    task->predicate = nullptr;
    task->signal = nullptr;
    task->signaled = false;
    task->top.promise().task = task;
    ++owner->routineCount_;
    active_.push_back(index);
    RoutineHandle handle(index + 1, task->generation);
    Run(task); // up to the first wait, as a plain call would
    return handle;
}

RoutineTask* RoutineScheduler::Lookup(RoutineHandle handle) const {
    if (handle.IsNull() || handle.slot() > tasks_.size())
        return nullptr;
    RoutineTask* task = tasks_[handle.slot() - 1].get();
    if (!task->inUse || task->finished || task->generation != handle.generation())
        return nullptr;
    return task;
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    RoutineTask* task = Lookup(handle);
    return task && !task->stopRequested;
}

size_t RoutineScheduler::RunningCount() const {
    size_t n = 0;
    for (uint32_t i : active_)
        if (!tasks_[i]->finished && !tasks_[i]->stopRequested)
            ++n;
    return n;
}

void RoutineScheduler::Run(RoutineTask* task) {
    task->wait = WaitKind::None;
    task->predicate = nullptr;
    task->signal = nullptr;
    task->signaled = false;
    task->running = true;
    task->leaf.resume();
    task->running = false;
    if (task->top.done()) {
        if (std::exception_ptr error = task->top.promise().error)
            LogFailure(task, "' failed: ", error);
        Finish(task);
    } else if (task->stopRequested) {
        Finish(task);
    }
}

void RoutineScheduler::Finish(RoutineTask* task) {
    if (task->finished)
        return;
    task->finished = true;
    Routine::Handle top = task->top;
    task->top = nullptr;
    task->leaf = nullptr;
    task->predicate = nullptr;
    task->signal = nullptr;
    if (task->owner)
        --task->owner->routineCount_;
    task->owner = nullptr;
    needsCompact_ = true;
    // Freeing the top frame frees the frames of the sub-routines it awaits as well.
    if (top)
        top.destroy();
}

void RoutineScheduler::RequestStop(RoutineTask* task) {
    if (task->finished)
        return;
    if (task->running) {
        // Still on the stack: it is freed as soon as it suspends.
        task->stopRequested = true;
        return;
    }
    Finish(task);
}

void RoutineScheduler::Stop(RoutineHandle handle, const Component* owner) {
    RoutineTask* task = Lookup(handle);
    if (task && (!owner || task->owner == owner))
        RequestStop(task);
}

void RoutineScheduler::StopByName(Component* owner, std::string_view name) {
    for (size_t i = 0; i < active_.size(); ++i) {
        RoutineTask* task = tasks_[active_[i]].get();
        if (!task->finished && task->owner == owner && task->name == name)
            RequestStop(task);
    }
}

void RoutineScheduler::StopAll(Component* owner) {
    for (size_t i = 0; i < active_.size() && owner->routineCount_ > 0; ++i) {
        RoutineTask* task = tasks_[active_[i]].get();
        if (!task->finished && task->owner == owner)
            RequestStop(task);
    }
}

void RoutineScheduler::StopEverything() {
    for (size_t i = 0; i < active_.size(); ++i)
        RequestStop(tasks_[active_[i]].get());
    Compact();
}

inline RoutineScheduler::Turn RoutineScheduler::TurnOf(const RoutineTask* task, const ClockState& clock) const {
    if (task->finished || task->running || task->stopRequested || task->wait == WaitKind::EndOfFrame ||
        task->wait == WaitKind::None || clock.frameCount <= task->waitFrame)
        return Turn::Pass;
    if (task->wait == WaitKind::Seconds && task->held && *task->held)
        return Turn::Hold;
    if (!OwnerLive(task))
        return Turn::Gone;
    bool ready = false;
    switch (task->wait) {
    case WaitKind::NextFrame: ready = true; break;
    case WaitKind::Seconds: ready = clock.time + Slack(clock) >= task->until; break;
    case WaitKind::Realtime: ready = clock.realtime + kEpsilon >= task->until; break;
    case WaitKind::Until:
    case WaitKind::While: {
        const bool holds = (*task->predicate)();
        ready = task->wait == WaitKind::Until ? holds : !holds;
        break;
    }
    case WaitKind::Signal: ready = task->signaled; break;
    default: break;
    }
    return ready ? Turn::Resume : Turn::Stay;
}

bool RoutineScheduler::WouldResumeNow(const ClockState& clock) const {
    for (uint32_t i : active_) {
        Turn turn = Turn::Pass;
        try {
            turn = TurnOf(tasks_[i].get(), clock);
        } catch (...) {
            return true; // the frame's own look logs it and ends the routine
        }
        if (turn == Turn::Gone || turn == Turn::Resume)
            return true;
    }
    return false;
}

// On the virtual clock, time waits due at this instant resume before the frame's other waits,
// earliest due first and, at one instant, in the order they began.
[[gnu::always_inline]] inline void RoutineScheduler::ResumeDueInOrder(const ClockState& clock) {
    // Most frames of the virtual clock resume one routine: it needs no list and no order.
    RoutineTask* only = nullptr;
    due_.clear();
    for (uint32_t i : active_) {
        RoutineTask* task = tasks_[i].get();
        if (!Due(task, clock))
            continue;
        if (!only && due_.empty()) {
            only = task;
            continue;
        }
        if (only) {
            due_.push_back(only);
            only = nullptr;
        }
        due_.push_back(task);
    }
    if (only) {
        if (!OwnerLive(only))
            Finish(only);
        else
            Run(only);
        return;
    }
    if (due_.size() > 1)
        std::sort(due_.begin(), due_.end(), [](const RoutineTask* a, const RoutineTask* b) {
            return a->until != b->until ? a->until < b->until : a->waitSeq < b->waitSeq;
        });
    for (size_t k = 0; k < due_.size(); ++k) {
        RoutineTask* task = due_[k];
        // An earlier one may have stopped or re-armed it (before the first, none has run).
        if (k > 0 && !Due(task, clock))
            continue;
        if (!OwnerLive(task)) {
            Finish(task);
            continue;
        }
        Run(task);
    }
}

void RoutineScheduler::ResumeFrame(const ClockState& clock) {
    if (clock.jumps)
        ResumeDueInOrder(clock);
    size_t n = active_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineTask* task = tasks_[active_[i]].get();
        Turn turn = Turn::Pass;
        try {
            turn = TurnOf(task, clock);
        } catch (const std::exception&) {
            LogFailure(task, "' failed in its wait: ", std::current_exception());
            Finish(task);
            continue;
        }
        switch (turn) {
        case Turn::Pass: break;
        case Turn::Hold: task->until += clock.deltaTime; break; // stands still while held
        case Turn::Gone: Finish(task); break;
        case Turn::Resume:
        case Turn::Stay:
            // A condition may have stopped its own routine.
            if (task->finished || task->stopRequested)
                Finish(task);
            else if (turn == Turn::Resume)
                Run(task);
            break;
        }
    }
    if (needsCompact_)
        Compact();
}

void RoutineScheduler::Wake(RoutineHandle handle, const void* signal, bool later) {
    RoutineTask* task = Lookup(handle);
    if (!task || task->stopRequested || task->wait != WaitKind::Signal || task->signal != signal)
        return;
    if (later || task->running) {
        task->signaled = true;
        return;
    }
    if (!OwnerLive(task)) {
        Finish(task);
        return;
    }
    Run(task);
}

void RoutineScheduler::ResumeEndOfFrameWaits(const ClockState& clock) {
    if (endOfFrameWaits_) {
        // Set again by each wait left for a later frame and each one begun during the pass.
        endOfFrameWaits_ = false;
        size_t n = active_.size();
        for (size_t i = 0; i < n; ++i) {
            RoutineTask* task = tasks_[active_[i]].get();
            if (task->finished || task->stopRequested || task->wait != WaitKind::EndOfFrame)
                continue;
            if (task->running || task->waitFrame > clock.frameCount) {
                endOfFrameWaits_ = true;
                continue;
            }
            if (!OwnerLive(task)) {
                Finish(task);
                continue;
            }
            Run(task);
        }
    }
    if (needsCompact_)
        Compact();
}

int64_t RoutineScheduler::EndOfFrameTarget(const ClockState& clock, bool inFrame) const {
    if (!inFrame || endOfFrameStarted_ == clock.frameCount)
        return clock.frameCount + 1;
    return clock.frameCount;
}

void RoutineScheduler::Compact() {
    if (!needsCompact_)
        return;
    size_t out = 0;
    for (size_t i = 0; i < active_.size(); ++i) {
        uint32_t index = active_[i];
        RoutineTask* task = tasks_[index].get();
        if (task->finished) {
            task->inUse = false;
            task->finished = false;
            task->name.clear();
            if (++task->generation == 0)
                task->generation = 1;
            free_.push_back(index);
        } else {
            active_[out++] = index;
        }
    }
    active_.resize(out);
    needsCompact_ = false;
}

} // namespace detail
} // namespace eng
