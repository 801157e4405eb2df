#pragma once
// Routines: code that runs over several frames, as C++20 coroutines.
//
//   eng::Routine Blink(eng::Ref<eng::GameObject> target, float period) {   // parameters by value
//       while (true) {
//           co_await eng::WaitSeconds(period);
//           target->SetActive(!target->activeSelf());
//       }
//   }
//   component->StartRoutine(Blink(obj, 0.5f), "Blink");
//
// A routine is started on a component (Component::StartRoutine), runs at once up to its first
// wait and is then resumed by the frame loop. `co_await` of another Routine runs it as a
// sub-routine and continues when it ends (its exceptions pass on to the caller). A routine stops
// when its component's object is deactivated or destroyed, or by handle or name; its coroutine
// frame is freed then. An exception that leaves a routine is logged and ends it.
// Coroutines take parameters by value and are never capturing lambdas: the frame outlives the
// caller's locals.
// A routine that yields a result is an eng::RoutineOf<T>: it ends with `co_return value` and the
// awaiting routine takes that value as the result of its co_await (exceptions pass on the same way):
//
//   eng::RoutineOf<bool> Fetch(std::string url) { ...; co_return arrived; }
//   bool ok = co_await Fetch(url);
//
// Only a plain Routine is started on a component; a RoutineOf<T> runs as a sub-routine. (Routine
// stays a plain class rather than a template, so that `eng::Routine` is written without
// arguments.) A value that arrives from outside the routines, later, is an eng::Completion<T>
// (Completion.h).
// Compiler limit (GCC 12): inside a co_await expression, never write a lambda (or other function
// object) that holds by copy a value with a destructor (shared_ptr, string, function), e.g. as an
// argument of a sub-routine; that temporary is destroyed twice. Put it in a local first. WaitUntil and
// WaitWhile refuse such a temporary at compile time.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

namespace eng {

namespace detail {
struct RoutineTask;
struct RoutinePromise;

// The routine that suspends in an await, whatever it yields: what every wait needs of it.
class RoutineFrame {
public:
    template <class P>
        requires std::is_base_of_v<RoutinePromise, P>
    RoutineFrame(std::coroutine_handle<P> h) noexcept : promise_(&h.promise()), handle_(h) {}
    RoutinePromise& promise() const noexcept { return *promise_; }
    std::coroutine_handle<> handle() const noexcept { return handle_; }

private:
    RoutinePromise* promise_;
    std::coroutine_handle<> handle_;
};

// At its end a sub-routine hands control back to the routine awaiting it.
struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(RoutineFrame h) const noexcept;
    void await_resume() const noexcept {}
};

// What the promise of every routine holds, whatever it yields.
struct RoutinePromise {
    RoutineTask* task = nullptr;
    std::coroutine_handle<> parent;
    std::exception_ptr error;

    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void unhandled_exception() noexcept { error = std::current_exception(); }

    // Frames come from blocks of the thread that are used again: a battle starts and ends
    // thousands of short routines.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;
};

// Runs child as a sub-routine of parent: from now on it is the one that waits.
std::coroutine_handle<> EnterSubRoutine(RoutineFrame parent, RoutinePromise& child,
                                        std::coroutine_handle<> childHandle) noexcept;

// Awaiting a routine runs it as a sub-routine of the awaiting one.
template <class Handle>
struct SubRoutineAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(RoutineFrame parent) const noexcept {
        return EnterSubRoutine(parent, child.promise(), child);
    }
};
} // namespace detail

class Routine {
public:
    struct promise_type : detail::RoutinePromise {
        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        void return_void() const noexcept {}
    };
    using Handle = std::coroutine_handle<promise_type>;

    struct SubAwaiter : detail::SubRoutineAwaiter<Handle> {
        void await_resume() const;
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return static_cast<bool>(handle_); }
    SubAwaiter operator co_await() && noexcept { return SubAwaiter{{handle_}}; }
    SubAwaiter operator co_await() & noexcept { return SubAwaiter{{handle_}}; }

    // Hands the frame over (used by the scheduler).
    Handle Release() noexcept {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

namespace detail {
[[noreturn]] void ThrowNoResult();
}

// A routine that ends with `co_return value`; awaited by another routine, it gives that value.
template <class T>
class RoutineOf {
    static_assert(!std::is_void_v<T> && !std::is_reference_v<T>, "RoutineOf<T> yields a value; use Routine for none");

public:
    struct promise_type : detail::RoutinePromise {
        std::optional<T> value;
        RoutineOf get_return_object() noexcept { return RoutineOf(Handle::from_promise(*this)); }
        template <class U>
            requires std::is_constructible_v<T, U&&>
        void return_value(U&& v) {
            value.emplace(std::forward<U>(v));
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    struct SubAwaiter : detail::SubRoutineAwaiter<Handle> {
        T await_resume() const {
            if (!this->child)
                detail::ThrowNoResult();
            promise_type& p = this->child.promise();
            if (p.error)
                std::rethrow_exception(p.error);
            if (!p.value)
                detail::ThrowNoResult();
            return std::move(*p.value);
        }
    };

    RoutineOf() = default;
    RoutineOf(RoutineOf&& o) noexcept : handle_(std::exchange(o.handle_, nullptr)) {}
    RoutineOf& operator=(RoutineOf&& o) noexcept {
        if (this != &o) {
            if (handle_)
                handle_.destroy();
            handle_ = std::exchange(o.handle_, nullptr);
        }
        return *this;
    }
    RoutineOf(const RoutineOf&) = delete;
    RoutineOf& operator=(const RoutineOf&) = delete;
    ~RoutineOf() {
        if (handle_)
            handle_.destroy();
    }

    bool Valid() const { return static_cast<bool>(handle_); }
    SubAwaiter operator co_await() && noexcept { return SubAwaiter{{handle_}}; }
    SubAwaiter operator co_await() & noexcept { return SubAwaiter{{handle_}}; }

private:
    explicit RoutineOf(Handle h) : handle_(h) {}
    Handle handle_;
};

// Identifies a started routine; stays valid (and harmless) after the routine ends.
class RoutineHandle {
public:
    RoutineHandle() = default;
    RoutineHandle(uint32_t slot, uint32_t generation) : slot_(slot), generation_(generation) {}
    bool IsNull() const { return slot_ == 0; }
    explicit operator bool() const { return slot_ != 0; }
    // True while the routine has neither ended nor been stopped.
    bool IsRunning() const;
    bool operator==(const RoutineHandle&) const = default;
    uint32_t slot() const { return slot_; }
    uint32_t generation() const { return generation_; }

private:
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

namespace detail {
// What every wait shares: it always suspends, and resumes with nothing.
struct Suspends {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};

// GCC 12 destroys a temporary closure inside a co_await expression twice. Harmless when its
// captures have no destructor (pointers, Ref, numbers); otherwise the predicate must be a local.
template <class F>
inline constexpr bool kSafePredicate =
    std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>;

// A wait on a predicate, checked once per frame from the next frame on (after Update).
struct PredicateWait : Suspends {
    template <class F>
        requires std::is_invocable_r_v<bool, F&>
    explicit PredicateWait(F&& p) : predicate(std::forward<F>(p)) {
        static_assert(kSafePredicate<F>,
                      "declare this predicate in a local before co_await (its captures have destructors)");
    }
    std::function<bool()> predicate;
};
} // namespace detail

// Resume in the next frame, after Update.
struct NextFrame : detail::Suspends {
    void await_suspend(detail::RoutineFrame h) const noexcept;
};

// Resume at the end of this frame, after LateUpdate (at the end of the next frame when already
// there).
struct EndOfFrame : detail::Suspends {
    void await_suspend(detail::RoutineFrame h) const noexcept;
};

// Resume in the first frame in which `seconds` of scaled time have passed (at least one frame).
struct WaitSeconds : detail::Suspends {
    explicit WaitSeconds(float s) : seconds(s) {}
    float seconds;
    void await_suspend(detail::RoutineFrame h) const noexcept;
};

// As WaitSeconds, but scaled time stands still for it on every frame in which `held` is true
// (a paused game): it ends once `seconds` have passed outside holds. `held` must outlive the wait.
struct WaitHeld : detail::Suspends {
    WaitHeld(float s, const bool& h) : seconds(s), held(&h) {}
    float seconds;
    const bool* held;
    void await_suspend(detail::RoutineFrame h) const noexcept;
};

// As WaitSeconds, on the real-time clock (ignores time scale and pauses).
struct WaitRealtime : detail::Suspends {
    explicit WaitRealtime(float s) : seconds(s) {}
    float seconds;
    void await_suspend(detail::RoutineFrame h) const noexcept;
};

// Resumes when the predicate holds.
// A predicate capturing owning values (shared_ptr, string) is declared first:
//   auto loaded = [op] { return op->isDone(); };
//   co_await eng::WaitUntil(loaded);
struct WaitUntil : detail::PredicateWait {
    using PredicateWait::PredicateWait;
    void await_suspend(detail::RoutineFrame h) const noexcept;
};

// Resumes when the predicate no longer holds.
struct WaitWhile : detail::PredicateWait {
    using PredicateWait::PredicateWait;
    void await_suspend(detail::RoutineFrame h) const noexcept;
};

} // namespace eng
