#pragma once
// Component: behaviour attached to a GameObject.
//
// Lifecycle, in this order:
//   constructor      (gameObject() is still null here)
//   Awake()          when added to an object that is active in the hierarchy, otherwise when the
//                    object first becomes active; once per component
//   OnEnable()       each time the component becomes enabled on an active object
//   Start()          once, in the Start phase of the first frame in which it is active and
//                    enabled (a component added during a frame starts in the next frame)
//   Update()         every frame while active and enabled, after Start
//   LateUpdate()     every frame while active and enabled, after routines and timers
//                    (the frame loop visits only components whose class overrides the step;
//                    the defaults are private, so an override cannot call them)
//   OnDisable()      each time it stops being active and enabled, and before OnDestroy
//   OnDestroy()      once, when destroyed (only when Awake ran)
// Deactivating the object (or a parent) stops the component's routines; disabling the component
// alone does not. Invoke timers run on until cancelled or the component is destroyed.
// An exception thrown out of a hook is logged and the frame goes on.
#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/time/Routine.h"

namespace eng {

class GameObject;
class Transform;
class World;
namespace detail {
class RoutineScheduler;
class TimerList;
} // namespace detail

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return owner_; }
    Transform& transform() const;
    const std::string& name() const override;
    void SetName(std::string name) override;
    Component* AsComponent() final { return this; }
    // A component of type T on the same object (see GameObject::GetComponent).
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;

    // Starts a routine on this component and runs it up to its first wait. Returns a null
    // handle (and logs a warning) when the object is inactive. The name is copied: most are
    // literals, which then make no string of their own on the way.
    RoutineHandle StartRoutine(Routine routine, std::string_view name = {});
    void StopRoutine(RoutineHandle handle);
    // Stops every routine of this component started under that name.
    void StopRoutine(std::string_view name);
    void StopAllRoutines();

    // Calls fn after delay seconds of scaled time. Named so that it can be cancelled.
    void Invoke(std::string name, std::function<void()> fn, float delay);
    // Calls fn after delay seconds, then every rate seconds (rate must be positive).
    void InvokeRepeating(std::string name, std::function<void()> fn, float delay, float rate);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;
    bool IsInvoking() const;

    Ref<Component> SelfRef() { return Ref<Component>(this); }

    // Receives GameObject::SendMessage; the default ignores every message.
    virtual void OnMessage(std::string_view /*name*/, const std::any& /*arg*/) {}

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void OnDestroy() {}
    // The application goes to the background (true) or comes back (false).
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    // The defaults tell the world that this class has no such step; it then leaves the
    // component out of that step's list for good.
    virtual void Update();
    virtual void LateUpdate();

    friend class World;
    friend class GameObject;
    friend class detail::RoutineScheduler;
    friend class detail::TimerList;
    GameObject* owner_ = nullptr;
    int32_t worldIndex_ = -1;
    int32_t routineCount_ = 0;
    int32_t timerCount_ = 0;
    uint64_t order_ = 0;    // place in the frame's update order: the order of adding
    uint8_t steps_ = 0;     // the step lists it is in (bit per step)
    uint8_t noSteps_ = 0;   // steps its class does not override
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledState_ = false; // OnEnable ran and OnDisable has not yet
    bool started_ = false;
    bool startQueued_ = false;
    bool dying_ = false;
};

} // namespace eng

// Deriving classes almost always reach their object; GameObject.h also defines GetComponent.
#include "engine/core/GameObject.h"
