/*
 * Builds small scenes of boxes, balls and ground areas and compares ray hits, contact messages and
 * agent walks with distances worked out by hand. Ray queries are asked as soon as the objects are
 * placed, while contacts and walking show only after the driver has stepped or advanced frames.
 * The navigation fixture extends the physics one, so both kinds of test run on the same sort of
 * driver, made anew for each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/TestDriver.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Contacts.h"
#include "engine/physics/Navigation.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/render/Projection.h"

namespace eng {
namespace {

class PhysicsTest : public ::testing::Test {
protected:
    TestDriver driver;

    // The position is the box's centre and size its full edge lengths, so size 1 at z 5 spans 4.5
    // to 5.5. The layer is an index, not a mask bit.
    GameObject* Box(const std::string& name, Vec3 at, Vec3 size = {1, 1, 1}, int layer = 0) {
        GameObject* o = GameObject::Create(name).Get();
        o->transform().SetPosition(at);
        o->SetLayer(layer);
        o->AddComponent<BoxCollider>()->size = size;
        return o;
    }
};

TEST_F(PhysicsTest, RaycastTakesTheNearestColliderInTheMask) {
    // The far box is created first, so taking the first collider made would give the wrong name.
    Box("Far", {0, 0, 10});
    Box("Near", {0, 0, 5}, {1, 1, 1}, 3);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject()->name(), "Near");
    EXPECT_FLOAT_EQ(hit.distance, 4.5f);
    EXPECT_EQ(hit.normal, Vec3(0, 0, -1));
    // Layer 3 masked out: the far box.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::kInfinity, ~(1 << 3)));
    EXPECT_EQ(hit.gameObject()->name(), "Far");
    // Too short a ray reaches neither.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 4.0f));
    // With no mask or limit given, the near box does not hide the far one.
    EXPECT_EQ(Physics::RaycastAll(Ray({0, 0, 0}, {0, 0, 1})).size(), 2u);
}

TEST_F(PhysicsTest, InactiveDisabledAndSurroundingCollidersAreNotHit) {
    GameObject* inactive = Box("Inactive", {0, 0, 3});
    inactive->SetActive(false);
    Box("Disabled", {0, 0, 4})->GetComponent<BoxCollider>()->SetEnabled(false);
    // The ray starts inside this one (a character's own collider).
    Box("Around", {0, 0, 0}, {2, 2, 2});
    // The target lies behind the other three, so a hit on one of them would show up as another
    // name. The surrounding box spans z -1 to 1, and the ray leaving it at z 1 must not count
    // either.
    Box("Target", {0, 0, 8});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject()->name(), "Target");
}

TEST_F(PhysicsTest, LinecastSeesOnlyTheSegment) {
    Box("Wall", {0, 0, 5});
    RaycastHit hit;
    EXPECT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 10}, hit));
    // The wall's front face is at z 4.5, half a unit past the end of this segment. The next one
    // has no length and so no direction, and must simply report no hit.
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 4}, hit));
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 0}, hit));
}

TEST_F(PhysicsTest, SphereHitPointAndScale) {
    GameObject* o = GameObject::Create("Ball").Get();
    o->transform().SetPosition({0, 0, 10});
    // Scale 2 makes the world radius 2, so the ray meets the ball at 10 - 2 = 8, while one at x 3
    // misses it.
    o->transform().SetLocalScale({2, 2, 2});
    o->AddComponent<SphereCollider>()->radius = 1.0f;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 8.0f, 1e-4f);
    EXPECT_NEAR(hit.point.z, 8.0f, 1e-4f);
    EXPECT_FALSE(Physics::Raycast({3, 0, 0}, {0, 0, 1}, hit)); // passes beside it
}

TEST_F(PhysicsTest, PickingThroughACameraFindsWhatIsUnderThePointer) {
    Device::SetResolution(1280, 720, true);
    GameObject* camObj = GameObject::Create("Cam").Get();
    auto* cam = camObj->AddComponent<Camera>();
    Box("Ground", {2, 0, 20}, {2, 2, 1});
    // The box's centre is projected to a pixel, and the ray cast back through that pixel must find
    // the same box.
    Vec3 screen = cam->WorldToScreenPoint({2, 0, 20});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ScreenPointToRay(*cam, {screen.x, screen.y}), hit, 1000));
    EXPECT_EQ(hit.gameObject()->name(), "Ground");
    EXPECT_FALSE(Physics::Raycast(ScreenPointToRay(*cam, {0, 0}), hit, 1000));
    Device::Reset();
}

class ContactListener : public Component {
public:
    std::vector<std::string> log;
    void OnMessage(std::string_view name, const std::any& arg) override {
        // The pointer form of any_cast gives null instead of throwing when the argument holds
        // another type, so messages without a collider are passed over.
        if (auto* c = std::any_cast<Collider*>(&arg); c && *c)
            log.push_back(std::string(name) + ":" + (*c)->gameObject()->name());
    }
};

TEST_F(PhysicsTest, ContactsAreReportedOnceWhenTheyBeginAndEnd) {
    GameObject* npc = Box("Npc", {5, 0, 0});
    (void)npc;
    GameObject* avatar = Box("Avatar", {0, 0, 0});
    // Only the avatar carries a reporter, and its listener logs the other side's name.
    avatar->AddComponent<ContactReporter>();
    auto* listener = avatar->AddComponent<ContactListener>();
    driver.Step();
    EXPECT_TRUE(listener->log.empty());
    // The avatar now spans x 4 to 5 and overlaps the Npc, which begins at 4.5. Three steps in
    // contact must still log a single enter.
    avatar->transform().SetPosition({4.5f, 0, 0});
    driver.Step(3);
    EXPECT_EQ(listener->log, std::vector<std::string>{"OnContactEnter:Npc"});
    avatar->transform().SetPosition({0, 0, 0});
    driver.Step();
    EXPECT_EQ(listener->log, (std::vector<std::string>{"OnContactEnter:Npc", "OnContactExit:Npc"}));
}

class NavigationTest : public PhysicsTest {
protected:
    NavAgent* Agent(Vec3 at) {
        GameObject* o = GameObject::Create("Agent").Get();
        o->transform().SetPosition(at);
        auto* a = o->AddComponent<NavAgent>();
        // The expected positions below rest on this speed: half a second covers 3 units.
        a->speed = 6.0f;
        return a;
    }
    // The size holds full extents along x and z around the centre.
    void Area(Vec3 center, Vec2 size) {
        GameObject* o = GameObject::Create("Ground").Get();
        o->transform().SetPosition(center);
        o->AddComponent<NavArea>()->size = size;
    }
};

TEST_F(NavigationTest, WalksStraightToTheDestinationAndStops) {
    Area({0, 0, 0}, {20, 20});
    NavAgent* a = Agent({0, 0, 0});
    ASSERT_TRUE(a->SetDestination({6, 0, 0}));
    EXPECT_EQ(a->pathStatus(), NavPathStatus::PathComplete);
    EXPECT_FLOAT_EQ(a->remainingDistance(), 6.0f);
    driver.Advance(0.5f);
    EXPECT_NEAR(a->transform().position().x, 3.0f, 0.11f);
    EXPECT_NEAR(a->transform().eulerAngles().y, 90.0f, 0.1f); // faces where it walks
    // By now 1.5 seconds would cover 9 units on a path of 6, so the agent must end exactly on the
    // destination, not past it.
    driver.Advance(1.0f);
    EXPECT_EQ(a->transform().position(), Vec3(6, 0, 0));
    EXPECT_FLOAT_EQ(a->remainingDistance(), 0.0f);
}

TEST_F(NavigationTest, StopsAtTheStoppingDistance) {
    Area({0, 0, 0}, {20, 20});
    NavAgent* a = Agent({0, 0, 0});
    a->stoppingDistance = 2.0f;
    a->SetDestination({0, 0, 8});
    driver.Advance(3.0f);
    // It halts at 8 - 2 = 6, and the remaining distance still counts to the destination, not to
    // the halting point.
    EXPECT_NEAR(a->transform().position().z, 6.0f, 1e-3f);
    EXPECT_NEAR(a->remainingDistance(), 2.0f, 1e-3f);
}

TEST_F(NavigationTest, OffTheGroundGivesPartialOrNoPath) {
    Area({0, 0, 0}, {10, 10}); // x and z from -5 to 5
    // The strip covers x 5 to 15 and z -1 to 1, so it meets the square only along that short
    // stretch of the edge at x 5.
    Area({10, 0, 0}, {10, 2}); // a narrow strip further right
    NavAgent* a = Agent({0, 0, 0});
    // Off the ground: the path ends at its edge.
    ASSERT_TRUE(a->SetDestination({0, 0, 20}));
    EXPECT_EQ(a->pathStatus(), NavPathStatus::PathPartial);
    EXPECT_NEAR(a->pathEnd().z, 5.0f, 1e-3f);
    // Across a gap of the union: partial, ending before the gap.
    a->Warp({0, 0, 4});
    // The straight line from (0, 4) to (12, 0) crosses x 5 at z 2.33, outside the strip, so the
    // path ends at the square's edge though both ends are on the ground.
    ASSERT_TRUE(a->SetDestination({12, 0, 0}));
    EXPECT_EQ(a->pathStatus(), NavPathStatus::PathPartial);
    EXPECT_LE(a->pathEnd().x, 5.0f);
    // Along the strip: complete.
    a->Warp({4, 0, 0});
    // At z 0 the line passes from square to strip without leaving the ground.
    ASSERT_TRUE(a->SetDestination({14, 0, 0}));
    EXPECT_EQ(a->pathStatus(), NavPathStatus::PathComplete);
    // Standing off every area: no path at all.
    a->Warp({50, 0, 50});
    // The destination is on the ground here; it is the start that rules out a path.
    EXPECT_FALSE(a->SetDestination({0, 0, 0}));
    EXPECT_EQ(a->pathStatus(), NavPathStatus::PathInvalid);
    EXPECT_FALSE(a->hasPath());
}

TEST_F(NavigationTest, StoppedAgentHoldsItsPlace) {
    Area({0, 0, 0}, {20, 20});
    NavAgent* a = Agent({0, 0, 0});
    a->SetDestination({5, 0, 0});
    a->isStopped = true;
    driver.Step(30);
    EXPECT_EQ(a->transform().position(), Vec3(0, 0, 0));
    // Dropping the path brings the remaining distance to 0, although the agent never walked its 5
    // units.
    a->ResetPath();
    EXPECT_FLOAT_EQ(a->remainingDistance(), 0.0f);
}

} // namespace
} // namespace eng
