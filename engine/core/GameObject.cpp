/*
 * Keeps the object tree consistent while objects are created, found, moved and given components.
 * Each object sits in exactly one owning list, its parent's children or the world's roots, and
 * parent_ is the plain pointer back up. Moves therefore change the list and parent_ together, then
 * let the world work out activity again. Lookups walk the same lists in order, so sibling order
 * decides which of several equal names is found.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/SceneState.h"

namespace eng {

namespace {

// Splits off the first segment of a path "A/B/C".
std::string_view FirstSegment(std::string_view path, std::string_view& rest) {
    // "A/B/C" gives "A" with rest "B/C". "A/" gives "A" with an empty rest, the same as plain "A",
    // while "/A" gives an empty first segment. Both results are views into the caller's text.
    size_t slash = path.find('/');
    if (slash == std::string_view::npos) {
        rest = {};
        return path;
    }
    rest = path.substr(slash + 1);
    return path.substr(0, slash);
}

GameObject* FindActiveByName(GameObject* o, std::string_view name) {
    // An inactive object hides its whole subtree, since nothing below it can be active in the
    // hierarchy.
    if (!o->activeInHierarchy())
        return nullptr;
    if (o->name() == name)
        return o;
    for (int i = 0; i < o->ChildCount(); ++i)
        if (GameObject* hit = FindActiveByName(o->GetChild(i), name))
            return hit;
    return nullptr;
}

} // namespace

GameObject::GameObject(std::string name) : Object(std::move(name)), transform_(this) {}

GameObject::~GameObject() = default;

Ref<GameObject> GameObject::Create(std::string name, const Ref<GameObject>& parent) {
    World& world = World::Current();
    GameObject* p = parent.Get();
    // A null handle asks for a root; a handle whose object is gone is an error and must not
    // quietly produce a root.
    if (!parent.IsNull() && !p)
        detail::ThrowMissingReference(parent.slot());
    std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
    GameObject* raw = object.get();
    ++world.objectCount_;
    // A parent already being destroyed takes no new children, so the object becomes a root
    // instead.
    if (p && !p->dying_) {
        raw->parent_ = p;
        // Copying the flag is enough here: the new object has no components or children to bring
        // in line.
        raw->activeInHierarchy_ = p->activeInHierarchy_;
        p->children_.push_back(std::move(object));
    } else {
        world.AddRoot(std::move(object), world.scenes().CreationScene());
    }
    return Ref<GameObject>(raw);
}

Ref<GameObject> GameObject::Find(std::string_view nameOrPath) {
    if (nameOrPath.empty())
        return {};
    auto& roots = World::Current().roots();
    if (nameOrPath.find('/') == std::string_view::npos) {
        for (size_t i = 0; i < roots.size(); ++i)
            if (GameObject* hit = FindActiveByName(roots[i].get(), nameOrPath))
                return Ref<GameObject>(hit);
        return {};
    }
    // A leading slash is optional: "/Root/Child" and "Root/Child" search alike.
    std::string_view path = nameOrPath.front() == '/' ? nameOrPath.substr(1) : nameOrPath;
    std::string_view rest;
    std::string_view first = FirstSegment(path, rest);
    for (size_t i = 0; i < roots.size(); ++i) {
        GameObject* r = roots[i].get();
        if (r->name() != first || !r->activeInHierarchy_)
            continue;
        // FindChild also returns inactive objects, so the hit's own flag is tested afterwards. A
        // root that fails does not end the search, as a later root may bear the same name.
        GameObject* hit = rest.empty() ? r : r->FindChild(rest);
        if (hit && hit->activeInHierarchy_)
            return Ref<GameObject>(hit);
    }
    return {};
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || dying_ || !IsAlive())
        return;
    activeSelf_ = active;
    World::Current().PropagateActive(this);
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= ChildCount())
        throw EngineError("Child index " + std::to_string(index) + " out of bounds of '" + name_ + "' (" +
                          std::to_string(ChildCount()) + " children)");
    return children_[static_cast<size_t>(index)].get();
}

GameObject* GameObject::root() {
    GameObject* o = this;
    while (o->parent_)
        o = o->parent_;
    return o;
}

void GameObject::SetParent(const Ref<GameObject>& parentRef, bool worldPositionStays) {
    if (dying_ || !IsAlive())
        return;
    GameObject* newParent = parentRef.Get();
    if (!parentRef.IsNull() && !newParent) {
        Log::Error("SetParent of '" + name_ + "': the new parent has been destroyed");
        return;
    }
    if (newParent == parent_)
        return;
    // Climbs from the new parent to its root. Meeting this object, at the first step if it was
    // given as its own parent, would mean a cycle: the subtree would own itself and hang from no
    // root.
    for (GameObject* o = newParent; o; o = o->parent_)
        if (o == this) {
            Log::Error("SetParent of '" + name_ + "': the new parent is inside its own subtree");
            return;
        }
    if (newParent && newParent->dying_)
        return;

    // World values depend on the current chain of parents, so they are read before the object is
    // unlinked.
    Vec3 worldPos = transform_.position();
    Quat worldRot = transform_.rotation();
    Vec3 worldScale = transform_.lossyScale();
    Vec3 euler = transform_.localEulerAngles();
    bool hadHint = transform_.hasEulerHint_;

    World& world = World::Current();
    // Only a root's scene id counts, so it is taken while root() still climbs the old tree.
    int32_t sceneId = root()->sceneId_;
    std::unique_ptr<GameObject> self;
    if (parent_) {
        auto& siblings = parent_->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& c) { return c.get() == this; });
        // self holds ownership between the two lists; erasing the entry without moving it out
        // first would destroy the object.
        self = std::move(*it);
        siblings.erase(it);
    } else {
        self = world.TakeRoot(this);
    }
    if (newParent) {
        parent_ = newParent;
        newParent->children_.push_back(std::move(self));
    } else {
        parent_ = nullptr;
        world.AddRoot(std::move(self), sceneId);
    }

    if (worldPositionStays) {
        transform_.SetPosition(worldPos);
        transform_.SetRotation(worldRot);
        Vec3 ps = newParent ? newParent->transform_.lossyScale() : Vec3::One();
        auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
        // Local scale is the old world scale divided by the new parent's: 6 under a parent of 2
        // becomes 3. A parent axis of 0 gives 0 rather than a division by zero.
        transform_.localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
        if (!newParent && hadHint) {
            transform_.eulerHint_ = euler;
            transform_.hasEulerHint_ = true;
        }
    }
    // Needed whether or not the world position stays, because the new parent may differ in
    // activity from the old one.
    world.PropagateActive(this);
}

int GameObject::GetSiblingIndex() const {
    if (!parent_) {
        auto& roots = World::Current().roots();
        for (size_t i = 0; i < roots.size(); ++i)
            if (roots[i].get() == this)
                return static_cast<int>(i);
        return 0;
    }
    auto& siblings = parent_->children_;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this)
            return static_cast<int>(i);
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : World::Current().roots();
    auto it = std::find_if(list.begin(), list.end(), [this](auto& c) { return c.get() == this; });
    // Leaving here also guarantees a non-empty list below, so the clamp's upper bound is never
    // under 0.
    if (it == list.end())
        return;
    size_t from = static_cast<size_t>(it - list.begin());
    size_t to = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(list.size()) - 1));
    // Rotating shifts only the entries between the two places. In A B C D, moving index 1 to 3
    // gives A C D B, and moving 3 to 1 gives A D B C.
    if (from < to)
        std::rotate(list.begin() + from, list.begin() + from + 1, list.begin() + to + 1);
    else if (from > to)
        std::rotate(list.begin() + to, list.begin() + from, list.begin() + from + 1);
}

GameObject* GameObject::FindChild(std::string_view path) const {
    if (path.empty())
        return nullptr;
    std::string_view rest;
    std::string_view first = FirstSegment(path, rest);
    // An empty segment, as in "/B" or "A//B", matches nothing, even if a child has an empty name.
    if (first.empty())
        return nullptr;
    for (const auto& child : children_) {
        if (child->name_ != first || !child->IsAlive())
            continue;
        if (rest.empty())
            return child.get();
        // A child that matches but lacks the rest of the path does not end the search; the next
        // sibling of that name is tried.
        if (GameObject* hit = child->FindChild(rest))
            return hit;
    }
    return nullptr;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    if (!IsAlive() || dying_)
        throw MissingReferenceError("AddComponent on destroyed object '" + name_ + "'");
    Component* c = component.get();
    // The owner and the list entry are set before the world hears of the component, so code run by
    // registering or syncing can already reach its object and siblings.
    c->owner_ = this;
    components_.push_back(std::move(component));
    World& world = World::Current();
    world.RegisterComponent(c);
    world.SyncComponent(c);
}

void GameObject::SendMessage(std::string_view name, const std::any& arg) {
    if (!activeInHierarchy_ || !IsAlive())
        return;
    // Walks by index and rereads the size, because OnMessage may add components and reallocate the
    // vector. One added during the walk gets the message too.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!c->IsAlive())
            continue;
        // The guard is inside the loop so that one component's exception does not keep the message
        // from those after it.
        try {
            c->OnMessage(name, arg);
        } catch (const std::exception& e) {
            Log::Error("SendMessage '" + std::string(name) + "' to '" + name_ + "': " + e.what());
        }
    }
}

const std::string& GameObject::sceneName() const {
    // Climbs by itself because root() is not const.
    const GameObject* o = this;
    while (o->parent_)
        o = o->parent_;
    return World::Current().scenes().NameOf(o->sceneId_);
}

} // namespace eng
