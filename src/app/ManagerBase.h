#pragma once
// ManagerBase<T>: a service that lives for the whole run, created on first use as a component of
// the root object. Every manager is also an event dispatcher.
//
//   class TimeManager : public ManagerBase<TimeManager> { ... };
//   TimeManager::instance()->AddEvent(TimeManager::EVENT_TIMEFLOW_SECOND, eng::Handler(this, &X::Tick));
//
// instance() is null (and creates nothing) before the root object has woken. A destroyed manager
// clears its instance, so the next use creates a fresh one; the manager list keeps every entry.
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "src/app/EventDispatcher.h"
#include "src/app/ManagerInterface.h"

namespace Devozaz {

namespace manager {
// The steps of a creation that need the root object, out of line (ManagerBase.cpp) so that a
// manager's header does not carry the root's.
// The root's game object, or null before the root has woken.
eng::GameObject* RootObject();
// Appends a manager just created to the root's manager list.
void Record(const std::type_info& type, eng::Component* created);
} // namespace manager

template <class T>
class ManagerBase : public eng::Component, public EventDispatcher, public ManagerInterface {
public:
    // Called many times a frame: the live manager is a handle read inline; the creation stays
    // out of line so that callers do not carry it.
    static T* instance() {
        if (T* live = _instance.Get()) return live;
        return CreateInstance();
    }
    // The live manager without creating one.
    static T* existing() { return _instance.Get(); }

    void Init() override {}
    void ClearEvent() override { EventDispatcher::ClearEvent(); }

protected:
    static inline eng::Ref<T> _instance;

private:
    [[gnu::noinline]] static T* CreateInstance() {
        eng::GameObject* root = manager::RootObject();
        if (!root) return nullptr;
        T* created = root->template AddComponent<T>();
        _instance = eng::Ref<T>(created);
        manager::Record(typeid(T), created);
        return created;
    }
};

} // namespace Devozaz
