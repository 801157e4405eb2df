/*
 * Puts the component's public calls through to whatever does the work: the owning GameObject for
 * name, transform and activity, and the current World for step lists, routines and timers. State
 * held here decides whether a call goes on at all, so a dying component takes no new routines or
 * timers. The routine and timer counts are only read here; while one is zero, cancelling by name
 * or cancelling all returns without touching the scheduler or timer list.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/time/RoutineScheduler.h"
#include "engine/time/TimerList.h"

namespace eng {

Component::~Component() = default;

// An override replaces this body, so reaching it proves that the class has no step of its own.
void Component::Update() { World::Current().DropStep(this, World::kUpdateStep); }

void Component::LateUpdate() { World::Current().DropStep(this, World::kLateUpdateStep); }

Transform& Component::transform() const {
    if (!owner_)
        detail::ThrowNullReference();
    return owner_->transform();
}

const std::string& Component::name() const { return owner_ ? owner_->name() : name_; }

void Component::SetName(std::string name) {
    if (owner_)
        owner_->SetName(std::move(name));
    else
        name_ = std::move(name);
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on)
        return;
    enabled_ = on;
    // The flag is stored first, so the world syncs against the new value. Without an owner only
    // the flag changes, and GameObject::Attach syncs later.
    if (owner_ && IsAlive() && !dying_)
        World::Current().SyncComponent(this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy() && IsAlive() && !dying_;
}

RoutineHandle Component::StartRoutine(Routine routine, std::string_view name) {
    if (!routine.Valid())
        return {};
    World& world = World::Current();
    // The owner test must come before activeInHierarchy(), which goes through that pointer.
    if (!owner_ || !IsAlive() || dying_ || !owner_->activeInHierarchy()) {
        Log::Warning("Routine '" + std::string(name) + "' couldn't be started because the game object '" + this->name() +
                     "' is inactive or destroyed");
        return {};
    }
    return world.routines().Start(this, std::move(routine), name);
}

void Component::StopRoutine(RoutineHandle handle) { World::Current().routines().Stop(handle, this); }

void Component::StopRoutine(std::string_view name) {
    if (routineCount_ > 0)
        World::Current().routines().StopByName(this, name);
}

void Component::StopAllRoutines() {
    if (routineCount_ > 0)
        World::Current().routines().StopAll(this);
}

void Component::Invoke(std::string name, std::function<void()> fn, float delay) {
    // Unlike StartRoutine, this asks for no active owner, so a timer can be added while the object
    // is inactive.
    if (!IsAlive() || dying_ || !fn)
        return;
    World::Current().timers().Add(this, std::move(name), std::move(fn), delay, 0, false);
}

void Component::InvokeRepeating(std::string name, std::function<void()> fn, float delay, float rate) {
    if (!IsAlive() || dying_ || !fn)
        return;
    // Written as a negated comparison so that NaN is refused along with 0 and negative rates.
    if (!(rate > 0)) {
        Log::Error("InvokeRepeating '" + name + "': the repeat rate must be positive");
        return;
    }
    World::Current().timers().Add(this, std::move(name), std::move(fn), delay, rate, true);
}

void Component::CancelInvoke(std::string_view name) {
    if (timerCount_ > 0)
        World::Current().timers().Cancel(this, name);
}

void Component::CancelInvoke() {
    if (timerCount_ > 0)
        World::Current().timers().CancelAll(this);
}

bool Component::IsInvoking(std::string_view name) const {
    return timerCount_ > 0 && World::Current().timers().IsInvoking(this, name);
}

bool Component::IsInvoking() const { return timerCount_ > 0; }

} // namespace eng
