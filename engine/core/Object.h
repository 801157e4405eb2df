#pragma once
// Object: the base of everything that lives in the world and may be destroyed (GameObject,
// Component). It owns the object's slot in the handle table.
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"

namespace eng {

class World;
class GameObject;
class Component;

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // A component answers with its object's name.
    virtual const std::string& name() const { return name_; }
    virtual void SetName(std::string name) { name_ = std::move(name); }
    // Unique for the run of the process; never reused.
    int32_t GetInstanceID() const { return instanceId_; }
    // False once destroyed (Destroy takes effect at the end of the frame, DestroyImmediate at once).
    bool IsAlive() const { return !destroyed_; }

    // Destroy a GameObject (with its children and components) or one Component at the end of
    // the current frame.
    static void Destroy(Object* object);
    template <class T>
    static void Destroy(const Ref<T>& object) { Destroy(static_cast<Object*>(object.Get())); }
    // Destroy now: hooks run before this returns and handles read null afterwards. The memory is
    // kept until the end of the frame, so a caller still inside the object's code is safe.
    static void DestroyImmediate(Object* object);
    template <class T>
    static void DestroyImmediate(const Ref<T>& object) { DestroyImmediate(static_cast<Object*>(object.Get())); }
    // Keep the object's root (with everything under it) through single scene loads.
    static void DontDestroyOnLoad(Object* object);
    template <class T>
    static void DontDestroyOnLoad(const Ref<T>& object) { DontDestroyOnLoad(static_cast<Object*>(object.Get())); }

    // The object as what it is, or null: destroying asks this of every object, and a cast
    // through the class tree of a component with several bases costs hundreds of instructions.
    virtual GameObject* AsGameObject() { return nullptr; }
    virtual Component* AsComponent() { return nullptr; }

    // Handle-table coordinates (used by Ref).
    uint32_t refSlot() const { return slot_; }
    uint32_t refGeneration() const { return generation_; }

protected:
    Object();
    explicit Object(std::string name);
    // Marks the object dead and frees its slot; every handle to it reads null afterwards.
    void MarkDestroyed();

    std::string name_;

private:
    friend class World;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
    int32_t instanceId_ = 0;
    bool destroyed_ = false;
    bool destroyQueued_ = false;
};

} // namespace eng
