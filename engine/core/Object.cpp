/*
 * Ties an object's lifetime to its slot in the handle table. Construction acquires the slot, and
 * whichever comes first of MarkDestroyed and the destructor releases it. The static destroy calls
 * skip null and dead objects and hand the rest to the current World.
 */
#include "engine/core/Object.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace eng {

namespace detail {

void ObjectTable::Acquire(Object* object, uint32_t& slot, uint32_t& generation) {
    uint32_t index;
    if (!freeSlots.empty()) {
        index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        slots.push_back({});
        index = static_cast<uint32_t>(slots.size() - 1);
    }
    slots[index].object = object;
    // Stored one higher than the index, so 0 can mean no slot; Release subtracts it again.
    slot = index + 1;
    generation = slots[index].generation;
}

void ObjectTable::Release(uint32_t slot) {
    if (slot == 0 || slot > slots.size())
        return;
    ObjectSlot& s = slots[slot - 1];
    s.object = nullptr;
    // A slot whose generation would wrap is retired, so no old handle can ever match again.
    if (++s.generation != 0)
        freeSlots.push_back(slot - 1);
}

size_t ObjectTable::LiveCount() { return slots.size() - freeSlots.size(); }

void ThrowNullReference() { throw NullReferenceError("Object reference not set to an instance of an object"); }

void ThrowMissingReference(uint32_t slot) {
    throw MissingReferenceError("The object has been destroyed but is still being accessed (slot " +
                                std::to_string(slot) + ")");
}

} // namespace detail

namespace {
int32_t nextInstanceId = 1;
}

Object::Object() : instanceId_(nextInstanceId++) { detail::ObjectTable::Acquire(this, slot_, generation_); }

Object::Object(std::string name) : Object() { name_ = std::move(name); }

// After MarkDestroyed the slot may already belong to a newer object, and a second release would
// clear that object's entry.
Object::~Object() {
    if (!destroyed_)
        detail::ObjectTable::Release(slot_);
}

void Object::MarkDestroyed() {
    if (destroyed_)
        return;
    destroyed_ = true;
    detail::ObjectTable::Release(slot_);
}

void Object::Destroy(Object* object) {
    if (!object || !object->IsAlive() || object->destroyQueued_)
        return;
    // Repeated calls queue the object once. It still counts as alive until it is marked destroyed.
    object->destroyQueued_ = true;
    World::Current().QueueDestroy(object);
}

void Object::DestroyImmediate(Object* object) {
    // destroyQueued_ is not tested, so an object waiting for the end of the frame can still be
    // destroyed at once.
    if (!object || !object->IsAlive())
        return;
    World::Current().DestroyNow(object);
}

void Object::DontDestroyOnLoad(Object* object) {
    if (!object || !object->IsAlive())
        return;
    GameObject* go = object->AsGameObject();
    // A component stands for the GameObject it sits on.
    if (!go)
        if (Component* c = object->AsComponent())
            go = c->gameObject();
    if (!go)
        return;
    // Survival is a property of a whole tree: a child cannot outlive its parent.
    go->root()->sceneId_ = World::kDontDestroySceneId;
}

} // namespace eng
