#pragma once
// Transform: position, rotation and scale of a GameObject relative to its parent. Every
// GameObject has exactly one, held inside it; reach it with GameObject::transform().
#include <string_view>

#include "engine/core/Math.h"

namespace eng {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return owner_; }

    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 v) { localPosition_ = v; }
    Quat localRotation() const { return localRotation_; }
    void SetLocalRotation(Quat q);
    // Degrees; reads back what was set until the rotation is set another way.
    Vec3 localEulerAngles() const;
    void SetLocalEulerAngles(Vec3 degrees);
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 v) { localScale_ = v; }

    // World space, through every parent.
    Vec3 position() const;
    void SetPosition(Vec3 world);
    Quat rotation() const;
    void SetRotation(Quat world);
    Vec3 eulerAngles() const { return rotation().ToEuler(); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::FromEuler(degrees)); }
    // Product of the scales down to this object (no shear).
    Vec3 lossyScale() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    void Translate(Vec3 delta) { localPosition_ += delta; }

    // Hierarchy, mirrored from the GameObject.
    Transform* parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    // Throws EngineError when out of range.
    Transform* GetChild(int index) const;
    // Child by path "A/B" (direct children by name, inactive ones too); nullptr when missing.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

private:
    friend class GameObject;
    GameObject* owner_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    Vec3 eulerHint_{};
    bool hasEulerHint_ = true;
};

} // namespace eng
