// Nearest points and sphere overlaps against the real shape of each collider kind, not its box:
// a sphere coming at a round body along a diagonal must not touch the box corner.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/backend/TestDriver.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Contacts.h"
#include "engine/physics/Physics.h"

namespace eng {
namespace {

class ColliderShapeTest : public ::testing::Test {
protected:
    TestDriver driver;

    template <class T>
    T* Make(const std::string& name, Vec3 at) {
        GameObject* o = GameObject::Create(name).Get();
        o->transform().SetPosition(at);
        return o->AddComponent<T>();
    }
    SphereCollider* Probe(Vec3 at, float radius) {
        auto* s = Make<SphereCollider>("Probe", at);
        s->radius = radius;
        return s;
    }
};

TEST_F(ColliderShapeTest, SphereOverlapsCapsuleExactlyWithinTheRadiiOfItsSegment) {
    // Segment from (0, 0.5, 0) to (0, 2.5, 0), radius 0.5; the probe has radius 0.3, so the
    // two touch while the probe's centre is within 0.8 of the segment.
    auto* capsule = Make<CapsuleCollider>("Body", {0, 0, 0});
    capsule->center = {0, 1.5f, 0};
    capsule->height = 3;
    capsule->radius = 0.5f;
    ASSERT_NEAR(capsule->Bottom().y, 0.5f, 1e-6f);
    ASSERT_NEAR(capsule->Top().y, 2.5f, 1e-6f);

    struct Case {
        const char* what;
        Vec3 at;
        float toSegment; // distance of the probe's centre to the segment
        bool overlaps;
    };
    const Case cases[] = {
        {"on the axis above the top cap", {0, 3.29f, 0}, 0.79f, true},
        {"on the axis just clear of the top cap", {0, 3.31f, 0}, 0.81f, false},
        {"on the axis below the bottom cap", {0, -0.29f, 0}, 0.79f, true},
        {"on the axis just clear of the bottom cap", {0, -0.31f, 0}, 0.81f, false},
        {"beside the middle", {0.79f, 1.5f, 0}, 0.79f, true},
        {"just clear beside the middle", {0, 1.5f, -0.81f}, 0.81f, false},
        {"diagonally beside, close", {0.55f, 1.5f, 0.55f}, 0.7778f, true},
        // Its box would be touched here: the box corner is 0.14 away.
        {"diagonally beside, in the box corner", {0.6f, 1.5f, 0.6f}, 0.8485f, false},
        {"diagonally past the top cap, close", {0.4f, 2.9f, 0.4f}, 0.6928f, true},
        {"diagonally past the top cap, in the box corner", {0.6f, 3.0f, 0.6f}, 0.9849f, false},
        {"diagonally under the bottom cap, in the box corner", {-0.6f, 0.0f, 0.6f}, 0.9849f, false},
        {"inside the body", {0.1f, 1.0f, 0}, 0.1f, true},
        {"on the axis", {0, 2.0f, 0}, 0.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SphereCollider* probe = Probe(c.at, 0.3f);
        const Vec3 nearest = capsule->ClosestPoint(c.at);
        EXPECT_NEAR(Vec3::Distance(nearest, c.at), std::max(0.0f, c.toSegment - 0.5f), 1e-4f);
        if (c.toSegment < 0.5f) {
            EXPECT_EQ(nearest, c.at) << "a point inside is its own nearest point";
        }
        EXPECT_EQ(probe->Overlaps(*capsule), c.overlaps);
        EXPECT_EQ(capsule->Overlaps(*probe), c.overlaps);
        const auto found = Physics::OverlapSphere(c.at, 0.3f);
        EXPECT_EQ(std::find(found.begin(), found.end(), capsule) != found.end(), c.overlaps);
        Object::DestroyImmediate(probe->gameObject());
    }
}

TEST_F(ColliderShapeTest, NearestPointOfEachKind) {
    auto* ball = Make<SphereCollider>("Ball", {0, 0, 10});
    ball->radius = 1;
    ball->transform().SetLocalScale({2, 2, 2}); // world radius 2
    auto* box = Make<BoxCollider>("Box", {10, 0, 0});
    box->size = {2, 2, 2};
    auto* capsule = Make<CapsuleCollider>("Capsule", {-10, 0, 0});
    capsule->transform().SetLocalScale({2, 2, 2}); // radius 1, segment from y -1 to 1
    struct Case {
        const char* what;
        Collider* collider;
        Vec3 from, nearest;
    };
    const Case cases[] = {
        {"sphere, from afar", ball, {0, 0, 0}, {0, 0, 8}},
        {"sphere, from inside", ball, {0, 1, 10}, {0, 1, 10}},
        {"box, beside a face", box, {13, 0.5f, 0}, {11, 0.5f, 0}},
        {"box, past a corner", box, {12, 3, -4}, {11, 1, -1}},
        {"box, from inside", box, {10.5f, 0, 0}, {10.5f, 0, 0}},
        {"capsule, beside", capsule, {-10, 0.5f, 5}, {-10, 0.5f, 1}},
        {"capsule, above", capsule, {-10, 6, 0}, {-10, 2, 0}},
        {"scaled capsule, from inside", capsule, {-10.5f, -1.2f, 0}, {-10.5f, -1.2f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Vec3 got = c.collider->ClosestPoint(c.from);
        EXPECT_NEAR(got.x, c.nearest.x, 1e-4f);
        EXPECT_NEAR(got.y, c.nearest.y, 1e-4f);
        EXPECT_NEAR(got.z, c.nearest.z, 1e-4f);
    }
}

struct ContactCount : Component {
    int enters = 0;
    void OnMessage(std::string_view name, const std::any&) override {
        if (name == "OnContactEnter") ++enters;
    }
};

// A ball walking past a capsule's box corner along the diagonal reports no contact; straight on,
// it does once it reaches the round body.
TEST_F(ColliderShapeTest, ContactWithCapsuleBeginsAtItsSurface) {
    auto* body = Make<CapsuleCollider>("Body", {0, 0, 0});
    body->center = {0, 1, 0};
    body->height = 4; // segment from y 0 to 2
    body->radius = 1;
    SphereCollider* ball = Probe({-3, 0, -3}, 0.5f);
    ball->gameObject()->AddComponent<ContactReporter>();
    auto* count = ball->gameObject()->AddComponent<ContactCount>();
    driver.Step();
    // 1.7 from the axis on the diagonal: inside the box's reach (1.91), outside the body's (1.5).
    ball->transform().SetPosition(Vec3{-1, 0, -1} * (1.7f / std::sqrt(2.0f)));
    driver.Step();
    EXPECT_EQ(count->enters, 0);
    ball->transform().SetPosition(Vec3{-1, 0, -1} * (1.45f / std::sqrt(2.0f)));
    driver.Step();
    EXPECT_EQ(count->enters, 1);
}

} // namespace
} // namespace eng
