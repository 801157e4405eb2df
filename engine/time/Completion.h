#pragma once
// Completion<T>: a value that arrives later, awaited by one routine.
//
//   eng::Completion<int> answer;        // the producer keeps a copy (copies share one state)
//   int n = co_await answer;            // in a routine: suspends until the value is given
//   answer.Resolve(7);                  // elsewhere: the routine resumes inside this call
//
// ResolveLater gives the value but resumes the routine in the next routine pass of the frame loop,
// for producers that must not run the routine's code from where they stand (in the middle of a
// teardown). A value is given once; later ones are ignored. Awaiting a completion that already
// has its value does not suspend. When the awaiting routine is stopped first (its object
// deactivated or destroyed), the value reaches nobody and the routine never resumes.
// One routine awaits a completion; a second one awaiting the same state takes the wait over.
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/time/Routine.h"

namespace eng {

namespace detail {

// The part of a completion's state that knows its waiting routine.
class CompletionWait {
public:
    bool Resolved() const { return resolved_; }
    void Suspend(RoutineFrame h) noexcept;
    // Marks the value given and wakes the routine (now, or with later in the next pass).
    void Wake(bool later);

private:
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
    bool resolved_ = false;
};

} // namespace detail

template <class T>
class Completion {
    static_assert(std::is_move_constructible_v<T> && !std::is_reference_v<T>);

    struct State : detail::CompletionWait {
        std::optional<T> value;
    };

public:
    Completion() : state_(std::make_shared<State>()) {}
    // Already complete with value.
    static Completion Ready(T value) {
        Completion c;
        c.Resolve(std::move(value));
        return c;
    }

    bool Resolved() const { return state_->Resolved(); }

    void Resolve(T value) { Give(std::move(value), false); }
    void ResolveLater(T value) { Give(std::move(value), true); }

    // Holds the state by a plain pointer: the completion it came from lives on in the awaiting
    // routine's frame for the whole wait (a temporary lasts to the end of its co_await).
    struct Awaiter {
        State* state;
        bool await_ready() const noexcept { return state->Resolved(); }
        void await_suspend(detail::RoutineFrame h) const noexcept { state->Suspend(h); }
        T await_resume() const { return std::move(*state->value); }
    };
    Awaiter operator co_await() const noexcept { return Awaiter{state_.get()}; }

private:
    void Give(T value, bool later) {
        if (state_->Resolved())
            return;
        state_->value.emplace(std::move(value));
        // The routine may drop the last other copy when it resumes.
        std::shared_ptr<State> keep = state_;
        keep->Wake(later);
    }

    std::shared_ptr<State> state_;
};

} // namespace eng
