/*
 * Converts between the local pose stored here and world space. Nothing in world space is cached:
 * each read climbs the parent chain through the owning GameObject, so a moved parent shows at
 * once, at a cost that grows with depth. World setters turn their value into the parent's space
 * and store only that. Hierarchy calls are forwarded to the owner, which holds the tree.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

namespace eng {

void Transform::SetLocalRotation(Quat q) {
    localRotation_ = q;
    // The stored angles no longer describe this rotation, so later reads must derive them from the
    // quaternion.
    hasEulerHint_ = false;
}

Vec3 Transform::localEulerAngles() const { return hasEulerHint_ ? eulerHint_ : localRotation_.ToEuler(); }

void Transform::SetLocalEulerAngles(Vec3 degrees) {
    localRotation_ = Quat::FromEuler(degrees);
    eulerHint_ = degrees;
    hasEulerHint_ = true;
}

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

Vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec3 world) {
    const Transform* p = parent();
    localPosition_ = p ? p->InverseTransformPoint(world) : world;
}

Quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quat world) {
    const Transform* p = parent();
    // World is parent * local, hence the inverse on the left; going through SetLocalRotation also
    // drops the Euler hint.
    SetLocalRotation(p ? p->rotation().Inverse() * world : world);
}

Vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? Vec3::Scale(p->lossyScale(), localScale_) : localScale_;
}

Vec3 Transform::TransformPoint(Vec3 local) const { return position() + rotation() * Vec3::Scale(lossyScale(), local); }

// Undoes TransformPoint in reverse order: translation, rotation, then scale. With position
// (10,0,0), no rotation and scale (2,2,0), world (14,0,5) gives (2,0,0).
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Vec3 s = lossyScale();
    Vec3 v = rotation().Inverse() * (world - position());
    // A zero scale has no inverse; 0 keeps infinities and NaN out of localPosition_ in
    // SetPosition.
    auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    owner_->SetParent(parent ? parent->gameObject() : nullptr, worldPositionStays);
}

int Transform::childCount() const { return owner_->ChildCount(); }

Transform* Transform::GetChild(int index) const { return &owner_->GetChild(index)->transform(); }

Transform* Transform::Find(std::string_view path) const {
    GameObject* g = owner_->FindChild(path);
    return g ? &g->transform() : nullptr;
}

int Transform::GetSiblingIndex() const { return owner_->GetSiblingIndex(); }

void Transform::SetSiblingIndex(int index) { owner_->SetSiblingIndex(index); }

void Transform::SetAsLastSibling() {
    // SetSiblingIndex clamps, so any large index means last.
    owner_->SetSiblingIndex(1 << 30);
}

} // namespace eng
