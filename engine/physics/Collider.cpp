/*
 * Keeps the list of living colliders and implements the box and sphere shapes with the overlap
 * test. Awake adds a collider to the shared registry and OnDestroy takes it out; All filters that
 * list on each call, so disabling a collider needs no change to it. World positions and sizes are
 * worked out from the transform at each query. Both ray casts first refuse an origin inside the
 * shape, then look for the nearest entry.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"

namespace eng {
namespace {

std::vector<Ref<Collider>>& Registry() {
    // Built on first use, so it exists whatever order the program's static objects are initialised
    // in.
    static std::vector<Ref<Collider>> r;
    return r;
}

// A sphere touches a collider when the collider's nearest point to its centre lies within
// its radius.
bool SphereTouches(const SphereCollider& s, const Collider& other) {
    const Vec3 c = s.worldCenter();
    const float r = s.worldRadius();
    // A centre inside the other collider is its own closest point, so the distance is 0 and they
    // touch.
    return (other.ClosestPoint(c) - c).SqrLength() <= r * r;
}

} // namespace

GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }

void Collider::Awake() { Registry().push_back(Ref<Collider>(this)); }

void Collider::OnDestroy() {
    std::erase_if(Registry(), [this](const Ref<Collider>& c) { return !c || c.Get() == this; });
}

std::vector<Collider*> Collider::All() {
    // Dropping dead references first makes it valid to dereference each entry in the loop below.
    std::erase_if(Registry(), [](const Ref<Collider>& c) { return !c; });
    std::vector<Collider*> out;
    for (const auto& c : Registry())
        if (c->isActiveAndEnabled()) out.push_back(c.Get());
    return out;
}

bool Collider::Overlaps(const Collider& other) const {
    auto* a = dynamic_cast<const SphereCollider*>(this);
    auto* b = dynamic_cast<const SphereCollider*>(&other);
    if (a && b) {
        float r = a->worldRadius() + b->worldRadius();
        // Compares squares to save a root. Touching counts: two radii of 0.5 with centres 1 apart
        // give 1 <= 1.
        return (a->worldCenter() - b->worldCenter()).SqrLength() <= r * r;
    }
    if (a) return SphereTouches(*a, other);
    if (b) return SphereTouches(*b, *this);
    return bounds().Intersects(other.bounds());
}

Vec3 Collider::ClosestPoint(Vec3 p) const { return bounds().ClosestPoint(p); }

Vec3 BoxCollider::ClosestPoint(Vec3 p) const { return bounds().ClosestPoint(p); }

Bounds BoxCollider::bounds() const {
    const Transform& t = transform();
    Vec3 s = t.lossyScale();
    Vec3 c = t.TransformPoint(center);
    // Absolute values keep min below max when a scale is negative, as the tests in Bounds need.
    Vec3 half(std::fabs(size.x * s.x) / 2, std::fabs(size.y * s.y) / 2, std::fabs(size.z * s.z) / 2);
    return {c - half, c + half};
}

bool BoxCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    Bounds b = bounds();
    if (b.Contains(ray.origin)) return false;
    // tMin is the latest entry and tMax the earliest exit over the three axes; the ray hits while
    // tMin <= tMax. For a box from -1 to 1 and a ray from x = -3 along +x, the x axis gives entry
    // 2 and exit 4.
    float tMin = 0.0f, tMax = maxDistance;
    Vec3 normal{};
    const float o[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
    const float d[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
    const float lo[3] = {b.min.x, b.min.y, b.min.z};
    const float hi[3] = {b.max.x, b.max.y, b.max.z};
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to these two faces never crosses them, so it only has to lie between
        // them; dividing by its direction could give infinity or NaN.
        if (std::fabs(d[axis]) < 1e-8f) {
            if (o[axis] < lo[axis] || o[axis] > hi[axis]) return false;
            continue;
        }
        float t1 = (lo[axis] - o[axis]) / d[axis];
        float t2 = (hi[axis] - o[axis]) / d[axis];
        // Moving up the axis, the ray enters by the low face, whose normal points down; moving
        // down it, the two distances swap and the normal turns.
        float sign = -1.0f;
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1.0f;
        }
        // The axis entered last decides the face that is hit, so the normal is replaced whenever
        // tMin grows.
        if (t1 > tMin) {
            tMin = t1;
            normal = Vec3{};
            (axis == 0 ? normal.x : axis == 1 ? normal.y : normal.z) = sign;
        }
        tMax = std::min(tMax, t2);
        if (tMin > tMax) return false;
    }
    hit.collider = const_cast<BoxCollider*>(this);
    hit.distance = tMin;
    hit.point = ray.GetPoint(tMin);
    hit.normal = normal;
    return true;
}

Vec3 SphereCollider::worldCenter() const { return transform().TransformPoint(center); }

float SphereCollider::worldRadius() const {
    Vec3 s = transform().lossyScale();
    // A sphere stays round under uneven scale by taking the largest axis: radius 0.5 with scale
    // (1, 2, 1) gives 1.
    return radius * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

Bounds SphereCollider::bounds() const {
    Vec3 c = worldCenter();
    float r = worldRadius();
    return {c - Vec3(r, r, r), c + Vec3(r, r, r)};
}

bool SphereCollider::Contains(Vec3 p) const {
    float r = worldRadius();
    return (p - worldCenter()).SqrLength() < r * r;
}

Vec3 SphereCollider::ClosestPoint(Vec3 p) const {
    const Vec3 c = worldCenter();
    const float r = worldRadius();
    const Vec3 d = p - c;
    const float len = d.Length();
    if (len <= r) return p;
    return c + d * (r / len);
}

bool SphereCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    if (Contains(ray.origin)) return false;
    Vec3 c = worldCenter();
    float r = worldRadius();
    Vec3 oc = ray.origin - c;
    float b = Vec3::Dot(oc, ray.direction);
    float cc = oc.SqrLength() - r * r;
    // Solves t*t + 2*b*t + cc = 0, which needs a direction of length 1. From 3 units before the
    // centre of a sphere of radius 1, b = -3, cc = 8 and disc = 1, so the nearer root is t = 2.
    float disc = b * b - cc;
    if (disc < 0) return false;
    float t = -b - std::sqrt(disc);
    // A negative t means that the sphere lies behind the origin.
    if (t < 0 || t > maxDistance) return false;
    hit.collider = const_cast<SphereCollider*>(this);
    hit.distance = t;
    hit.point = ray.GetPoint(t);
    hit.normal = (hit.point - c).Normalized();
    return true;
}

} // namespace eng
