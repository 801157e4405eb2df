#pragma once
// GameObject: a named node of the world tree with a transform and components. A parent owns its
// children; root objects are owned by the world and belong to a scene.
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace eng {

class Scene;
namespace detail {
struct SceneState;
}

class GameObject final : public Object {
public:
    // A new active object, a root of the scene being built (or of the active scene) unless a
    // parent is given.
    static Ref<GameObject> Create(std::string name, const Ref<GameObject>& parent = {});
    // The first object active in the hierarchy with that name, searched depth first over the
    // roots in order; a name with '/' is a path from a root ("Root/Child"). Null when none.
    static Ref<GameObject> Find(std::string_view nameOrPath);

    ~GameObject() override;
    GameObject* AsGameObject() override { return this; }

    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int32_t layer() const { return layer_; }
    void SetLayer(int32_t layer) { layer_ = layer; }

    void SetActive(bool active);
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }

    GameObject* parent() const { return parent_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    // Throws EngineError when out of range.
    GameObject* GetChild(int index) const;
    // Moves the object under parent (null: to the roots of its scene). With worldPositionStays
    // the world position, rotation and scale are kept. A parent inside the object's own subtree
    // is refused with an error in the log.
    void SetParent(const Ref<GameObject>& parent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    // Descendant by path "A/B" (direct children by name at each step, inactive ones too).
    GameObject* FindChild(std::string_view path) const;
    // The root of this object's tree (itself for a root).
    GameObject* root();

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from eng::Component");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && t->IsAlive())
                return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && t->IsAlive())
                out.push_back(t);
        return out;
    }
    // This object first, then its descendants depth first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_)
            return nullptr;
        if (T* t = GetComponent<T>())
            return t;
        for (const auto& child : children_)
            if (T* t = child->GetComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    // This object first, then its parents.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (T* t = o->GetComponent<T>())
                return t;
        return nullptr;
    }
    int ComponentCount() const { return static_cast<int>(components_.size()); }

    // Calls OnMessage(name, arg) on every component, in order; nothing when inactive.
    void SendMessage(std::string_view name, const std::any& arg = {});

    Ref<GameObject> Self() { return Ref<GameObject>(this); }
    // Name of the scene the object's root belongs to ("DontDestroyOnLoad" for survivors).
    const std::string& sceneName() const;

private:
    friend class World;
    friend class Object;
    friend class Scene;
    friend struct detail::SceneState;
    friend class Transform;
    friend class Component;
    explicit GameObject(std::string name);

    void Attach(std::unique_ptr<Component> component);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_)
            return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && t->IsAlive())
                out.push_back(t);
        for (const auto& child : children_)
            child->CollectInChildren(out, includeInactive);
    }

    Transform transform_;
    std::string tag_ = "Untagged";
    int32_t layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool dying_ = false;
    int32_t sceneId_ = 0; // meaningful on roots
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

// Handles to parts of a built object tree, looked up by child path; null when base, the child or
// its component is missing. Window code wires its fields with these.
template <class T>
Ref<T> ComponentAt(const GameObject* base, std::string_view path) {
    GameObject* o = base ? base->FindChild(path) : nullptr;
    return Ref<T>(o ? o->GetComponent<T>() : nullptr);
}

inline Ref<GameObject> ChildAt(const GameObject* base, std::string_view path) {
    return Ref<GameObject>(base ? base->FindChild(path) : nullptr);
}

template <class T>
T* Component::GetComponent() const {
    return owner_ ? owner_->GetComponent<T>() : nullptr;
}

template <class T>
T* Component::GetComponentInParent() const {
    return owner_ ? owner_->GetComponentInParent<T>() : nullptr;
}

template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_ ? owner_->GetComponentInChildren<T>(includeInactive) : nullptr;
}

} // namespace eng
