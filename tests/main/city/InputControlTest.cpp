// The main-city movement controller in a small city: a walkable ground seen by a main camera from
// above, a character root "Npc", the start node "Site", and the avatar root carrying the agent,
// its collider, the gesture recognizer and the controller.
#include "tests/app/UiFixture.h"

#include <any>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/CameraPathAnimator.h"
#include "engine/core/Log.h"
#include "engine/input/Gestures.h"
#include "engine/input/Touches.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contacts.h"
#include "engine/physics/Navigation.h"
#include "engine/render/Camera.h"
#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "src/app/SaveManager.h"
#include "src/app/UIManager.h"
#include "src/main/city/CityScene.h"
#include "src/main/city/InputControl.h"
#include "src/data/PlayerData.h"
#include "src/data/ShowData.h"
#include "src/net/NetData.h"
#include "src/update/DownloadManager.h"
#include "tests/support/InstantBundles.h"
#include "tests/support/TableWorld.h"

namespace Devozaz::test {
namespace {

struct Arrival {
    bool empty = true;
    std::string npc;
    bool flag = false;
    eng::Objs args;
};

struct ArrivalLog {
    std::vector<Arrival> seen;
    void On(const eng::Objs& objs) {
        Arrival a;
        a.empty = objs.empty();
        if (objs.size() == 3) {
            auto node = std::any_cast<eng::Ref<eng::GameObject>>(objs[0]);
            a.npc = node ? node->name() : "";
            a.flag = std::any_cast<bool>(objs[1]);
            a.args = std::any_cast<eng::Objs>(objs[2]);
        }
        seen.push_back(a);
    }
};

constexpr int32_t kRoleId = 4321;
const eng::Vec3 kSite{1, 0, 1};

class InputControlTest : public UiAppTest {
protected:
    void SetUp() override {
        UiAppTest::SetUp();
        auto player = std::make_shared<PlayerData>();
        player->id = kRoleId;
        player->radius = 0.5f;
        NetData::playerData = player;
        manager->AddEvent(UIManager::MessageInfo::FindWayOver, eng::Handler(&arrivals, &ArrivalLog::On));
        BuildCity();
    }

    void BuildCity() {
        auto camObj = eng::GameObject::Create("Main Camera");
        camObj->SetTag("MainCamera");
        camObj->transform().SetPosition({0, 10, -10});
        cam = camObj->AddComponent<eng::Camera>();

        CityScene::BuildGround({}, {0, 0, 0}, {100, 100});
        CityScene::BuildSite({}, kSite);
        auto npcRoot = CityScene::BuildNpcRoot({}, 0);
        AddNpc(npcRoot, "1001", {0, 0, 12});
        AddNpc(npcRoot, "2006", {2, 0, 1});
    }

    static void AddNpc(eng::Ref<eng::GameObject> root, const std::string& id, eng::Vec3 at) {
        auto npc = CityScene::BuildNpcNode(root, id);
        npc->transform().SetPosition(at);
        // A small body half a unit above the ground, so only walking into it touches it.
        auto* body = npc->GetComponent<eng::CapsuleCollider>();
        body->center = {0, 1, 0};
        body->height = 1;
        npc->FindChild("Shadow")->transform().SetLocalScale({2.5f, 1, 2.5f}); // reach = radius 0.5 + 1
    }

    InputControl* MakeAvatar() {
        InputControl* ic = CityScene::BuildAvatar({}, "Me", {});
        avatar = ic->gameObject()->Self();
        ic->agent->speed = 4;
        return ic;
    }

    eng::Vec2 ScreenOf(eng::Vec3 world) const {
        eng::Vec3 s = cam->WorldToScreenPoint(world);
        return {s.x, s.y};
    }

    void Tap(eng::Vec3 world) {
        eng::Touches::Down(0, ScreenOf(world));
        driver.Step();
        eng::Touches::Up(0);
        driver.Step();
    }

    eng::Camera* cam = nullptr;
    eng::Ref<eng::GameObject> avatar;
    ArrivalLog arrivals;
};

TEST_F(InputControlTest, WalkingToCharacterReportsArrivalOnceThenFacesIt) {
    InputControl* ic = MakeAvatar();
    driver.Step(3);
    ic->FindNpc(1001, {std::string("pass")});
    ASSERT_TRUE(driver.StepUntil([&] { return !arrivals.seen.empty(); }, 600));
    driver.Step(120);

    ASSERT_EQ(arrivals.seen.size(), 1u);
    EXPECT_EQ(arrivals.seen[0].npc, "1001");
    EXPECT_FALSE(arrivals.seen[0].flag);
    ASSERT_EQ(arrivals.seen[0].args.size(), 1u);
    EXPECT_EQ(std::any_cast<std::string>(arrivals.seen[0].args[0]), "pass");
    // Stopped at reach, not on top of the character.
    const eng::Vec3 me = avatar->transform().position();
    const float gap = eng::Vec3::Distance(me, {0, 0, 12});
    EXPECT_LE(gap, 1.5f + 0.1f);
    EXPECT_GT(gap, 1.0f);
    // The character is straight ahead along +z: the avatar has turned from its start yaw to face it.
    const float yaw = avatar->transform().eulerAngles().y;
    EXPECT_NEAR(std::cos(yaw * 3.14159265f / 180.0f), 1.0f, 0.02f);
}

// The city entry lifts its characters a little above the ground; the avatar walks on it.
TEST_F(InputControlTest, CharacterStandingAboveTheGroundIsReached) {
    eng::GameObject* npc = eng::GameObject::Find("Npc")->FindChild("1001");
    npc->transform().SetPosition({0, 0.05f, 12});
    InputControl* ic = MakeAvatar();
    driver.Step(3);
    ic->FindNpc(1001);
    ASSERT_TRUE(driver.StepUntil([&] { return !arrivals.seen.empty(); }, 600));
    driver.Step(60);
    ASSERT_EQ(arrivals.seen.size(), 1u);
    EXPECT_EQ(arrivals.seen[0].npc, "1001");
    EXPECT_FALSE(arrivals.seen[0].flag);
}

TEST_F(InputControlTest, GateInReachReportsAtOnceWithFlagTrue) {
    InputControl* ic = MakeAvatar();
    driver.Step(3);
    ic->FindNpc(2006);
    ASSERT_EQ(arrivals.seen.size(), 1u);
    EXPECT_EQ(arrivals.seen[0].npc, "2006");
    EXPECT_TRUE(arrivals.seen[0].flag);
    // An id without a character clears the focus and reports nothing.
    ic->FindNpc(1777);
    EXPECT_FALSE(ic->FocusNpc);
    EXPECT_EQ(arrivals.seen.size(), 1u);
}

TEST_F(InputControlTest, GroundTapsFasterThanThrottleOrTooCloseMoveNothing) {
    InputControl* ic = MakeAvatar();
    driver.Step(3);
    struct Case {
        const char* what;
        float waitBefore;
        eng::Vec3 point;
        bool accepted;
    };
    const Case cases[] = {
        {"first tap", 0.5f, {-4, 0, 4}, true},
        {"0.1 s later", 0.1f, {4, 0, 4}, false},
        {"after the gap", 0.3f, {4, 0, 4}, true},
        {"within 1.0 of the target", 0.3f, {4.5f, 0, 4.3f}, false},
        {"off the walkable ground", 0.3f, {4, 0, 60}, false},
        {"far enough again", 0.3f, {-3, 0, 6}, true},
    };
    eng::Vec3 target = ic->endPosition;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        driver.Advance(c.waitBefore);
        Tap(c.point);
        if (c.accepted) target = c.point;
        EXPECT_NEAR(ic->endPosition.x, target.x, 0.05f);
        EXPECT_NEAR(ic->endPosition.z, target.z, 0.05f);
        EXPECT_NEAR(avatar->GetComponent<eng::NavAgent>()->destination().x, target.x, 0.05f);
    }
    EXPECT_TRUE(arrivals.seen.empty());
}

TEST_F(InputControlTest, CityPositionSurvivesRestart) {
    const auto file = dir / "data" / "city.db";
    eng::Settings::OpenCurrent(file);
    MakeAvatar();
    driver.Step(2);
    EXPECT_NEAR(avatar->transform().position().x, kSite.x, 1e-4f);
    avatar->GetComponent<eng::NavAgent>()->Warp({2.5f, 0, -3.25f});
    eng::Object::DestroyImmediate(avatar.Get());
    EXPECT_EQ(SaveManager::LoadString(std::to_string(kRoleId)), "2.50,0.00,-3.25");

    // A new run opens the same store.
    eng::Settings::SetCurrent(eng::Settings::InMemory());
    eng::Settings::OpenCurrent(file);
    InputControl* ic = MakeAvatar();
    const eng::Vec3 p = avatar->transform().position();
    EXPECT_NEAR(p.x, 2.5f, 1e-4f);
    EXPECT_NEAR(p.y, 0.0f, 1e-4f);
    EXPECT_NEAR(p.z, -3.25f, 1e-4f);
    EXPECT_NEAR(ic->endPosition.z, -3.25f, 1e-4f);
    eng::Object::DestroyImmediate(avatar.Get());
    eng::Settings::SetCurrent(eng::Settings::InMemory());
}

TEST_F(InputControlTest, MissingOrBadStoredPositionStartsAtSite) {
    const char* stored[] = {"", "abc", "1,2", "1,2,3,4", "1,x,3", "nan,0,0", "1,-0.50,3", ",,"};
    for (const char* value : stored) {
        SCOPED_TRACE(value);
        SaveManager::Save(std::to_string(kRoleId), std::string(value));
        InputControl* ic = MakeAvatar();
        const eng::Vec3 p = avatar->transform().position();
        EXPECT_NEAR(p.x, kSite.x, 1e-4f);
        EXPECT_NEAR(p.y, kSite.y, 1e-4f);
        EXPECT_NEAR(p.z, kSite.z, 1e-4f);
        EXPECT_NEAR(ic->endPosition.x, kSite.x, 1e-4f);
        eng::Object::DestroyImmediate(avatar.Get());
    }
}

TEST_F(InputControlTest, GateFromAfarReportsThroughContactOnce) {
    InputControl* ic = MakeAvatar();
    ic->GetComponent<eng::NavAgent>()->Warp({-6, 0, 1});
    driver.Step(3);
    ic->FindNpc(2006, {int32_t{7}});
    EXPECT_TRUE(arrivals.seen.empty());
    ASSERT_TRUE(driver.StepUntil([&] { return !arrivals.seen.empty(); }, 600));
    driver.Step(120);
    ASSERT_EQ(arrivals.seen.size(), 1u);
    EXPECT_EQ(arrivals.seen[0].npc, "2006");
    EXPECT_TRUE(arrivals.seen[0].flag); // a target is set
    ASSERT_EQ(arrivals.seen[0].args.size(), 1u);
    EXPECT_EQ(std::any_cast<int32_t>(arrivals.seen[0].args[0]), 7);
}

TEST_F(InputControlTest, TreasureMapWalksToItsKeptWayPoint) {
    LoadTable(XmlType::constantTemplate, {{34, {{"value", "-5,0,5|5,0,5|0,0,-5"}}}});
    InputControl* ic = MakeAvatar();
    driver.Step(3);
    // Kept one above the way point's index: 2 is the second point.
    SaveManager::Save("MapPoint77", int32_t{2});
    for (int use = 0; use < 2; ++use) {
        SCOPED_TRACE(use);
        arrivals.seen.clear();
        ic->FindMapPoint(77);
        ASSERT_TRUE(driver.StepUntil([&] { return !arrivals.seen.empty(); }, 900));
        driver.Step(30);
        ASSERT_EQ(arrivals.seen.size(), 1u);
        EXPECT_TRUE(arrivals.seen[0].empty);
        EXPECT_NEAR(avatar->transform().position().x, 5.0f, 0.31f);
        EXPECT_NEAR(avatar->transform().position().z, 5.0f, 0.31f);
        ic->GetComponent<eng::NavAgent>()->Warp(kSite);
    }
    EXPECT_EQ(SaveManager::LoadInt("MapPoint77"), 2);
    // The first way point is kept like the others (1), not taken for "none" and drawn again.
    SaveManager::Save("MapPoint79", int32_t{1});
    arrivals.seen.clear();
    ic->FindMapPoint(79);
    ASSERT_TRUE(driver.StepUntil([&] { return !arrivals.seen.empty(); }, 900));
    EXPECT_NEAR(avatar->transform().position().x, -5.0f, 0.31f);
    EXPECT_EQ(SaveManager::LoadInt("MapPoint79"), 1);
    ic->GetComponent<eng::NavAgent>()->Warp(kSite);
    // An index past the list draws a new one in range and keeps it.
    SaveManager::Save("MapPoint78", int32_t{9});
    ic->FindMapPoint(78);
    const int32_t drawn = SaveManager::LoadInt("MapPoint78");
    EXPECT_GE(drawn, 1);
    EXPECT_LE(drawn, 3);
    LoadTable(XmlType::constantTemplate, {});
}

struct InfoLog {
    int count = 0;
    int32_t id = 0;
    void On(const eng::Objs& objs) {
        ++count;
        if (objs.size() == 1) id = std::any_cast<std::shared_ptr<ShowData>>(objs[0])->id;
    }
};

TEST_F(InputControlTest, TouchOnOtherPlayerMovesNothing) {
    InputControl* ic = MakeAvatar();
    auto other = std::make_shared<ShowData>(55, 0, 1, uint8_t{0}, "other", uint8_t{0}, uint8_t{0}, nullptr);
    NetData::playerData->showPlayer[55] = other;
    auto otherRoot = eng::GameObject::Create("55");
    otherRoot->SetTag("Player");
    otherRoot->SetLayer(9);
    otherRoot->transform().SetPosition({-4, 0, 4});
    otherRoot->AddComponent<eng::BoxCollider>()->center = {0, 0.5f, 0};
    InfoLog info;
    manager->AddEvent(UIManager::MessageInfo::PlayerInfo, eng::Handler(&info, &InfoLog::On));
    driver.Step(3);
    const eng::Vec3 start = ic->endPosition;

    Tap({-4, 0, 4.2f}); // the other player's avatar stands in front of the ground there
    EXPECT_EQ(info.count, 1);
    EXPECT_EQ(info.id, 55);
    EXPECT_NEAR(ic->endPosition.x, start.x, 1e-4f);

    driver.Advance(0.3f);
    Tap({4, 0, 4});
    EXPECT_NEAR(ic->endPosition.x, 4.0f, 0.05f);
    EXPECT_EQ(info.count, 1);
}

// A close box standing over the ground, pressed and released with the mouse: its click hides it
// (as a window's close box hides the window), and the avatar stays where it stood however many
// frames lie between the press and the release, none (a quick click) included. A press on the
// ground beside it still walks.
TEST_F(InputControlTest, APressAndReleaseOnAWidgetNeverWalksTheAvatar) {
    InputControl* ic = MakeAvatar();
    driver.Step(3);
    const eng::Vec2 over = ScreenOf({-4, 0, 4});
    eng::Ref<eng::GameObject> box = eng::GameObject::Create("Close");
    eng::ui::Node(box.Get()).Sprite("close").Size(120, 120).Button();
    box->transform().SetPosition(eng::ui::EventSystem::ScreenToWorld(over));
    box->AddComponent<eng::ui::Panel>()->SetDepth(10);
    eng::GameObject* closing = box.Get();
    box->GetComponent<eng::ui::Button>()->onClick.Add(eng::ui::Callback([closing] { closing->SetActive(false); }));
    const eng::Vec3 start = ic->endPosition;
    for (int between : {0, 1, 12}) {
        SCOPED_TRACE(between);
        box->SetActive(true);
        driver.Advance(0.5f);
        eng::ui::EventSystem::PointerDown(0, over);
        driver.Step(between);
        eng::ui::EventSystem::PointerUp(0, over);
        driver.Step(3);
        EXPECT_FALSE(box->activeSelf()) << "the click did not reach the close box";
        EXPECT_NEAR(ic->endPosition.x, start.x, 1e-4f);
        EXPECT_NEAR(ic->endPosition.z, start.z, 1e-4f);
    }
    driver.Advance(0.5f);
    eng::ui::EventSystem::PointerDown(0, over);
    eng::ui::EventSystem::PointerUp(0, over);
    driver.Step(3);
    EXPECT_NEAR(ic->endPosition.x, -4.0f, 0.05f) << "a click on the ground there no longer walks";
}

TEST_F(InputControlTest, HeldTouchFollowsTheFingerAndShowsTheHoldMarker) {
    InputControl* ic = MakeAvatar();
    ic->agent->speed = 0.5f;
    eng::GameObject* marker = avatar->FindChild(CityScene::HoldMarkerNode);
    ASSERT_NE(marker, nullptr);
    ASSERT_EQ(ic->holdMarker.Get(), marker);
    auto* markerAni = marker->GetComponent<eng::Animator>();
    driver.Step(3);

    std::vector<float> targets;
    eng::Touches::Down(0, ScreenOf({-4, 0, 4}));
    driver.Step();
    for (int i = 1; i <= 60; ++i) {
        eng::Touches::MoveTo(0, ScreenOf({-4.0f + 8.0f * static_cast<float>(i) / 60.0f, 0, 4}));
        driver.Step();
        if (targets.empty() || targets.back() != ic->endPosition.x) targets.push_back(ic->endPosition.x);
    }
    // At most one new target per 0.2 s over the second of sliding.
    EXPECT_GE(targets.size(), 3u);
    EXPECT_LE(targets.size(), 6u);
    EXPECT_TRUE(marker->activeSelf());
    EXPECT_GE(markerAni->PlayCount("Open"), 1);
    EXPECT_EQ(markerAni->PlayCount("Close"), 0);
    eng::Touches::Up(0);
    driver.Step(2);
    EXPECT_EQ(markerAni->PlayCount("Close"), 1);
    EXPECT_NEAR(ic->endPosition.x, 4.0f, 1.5f);
}

// The avatar faces a character standing higher than itself and stays upright; the character
// turns to face it too.
TEST_F(InputControlTest, FacingAfterArrivalKeepsOnlyTheYaw) {
    eng::Ref<eng::GameObject> npcRoot = eng::GameObject::Find("Npc");
    eng::GameObject* npc = npcRoot->FindChild("1001");
    npc->transform().SetPosition({6, 0, 6});
    npc->transform().SetEulerAngles({0, 90, 0});
    InputControl* ic = MakeAvatar();
    driver.Step(3);
    ic->FindNpc(1001);
    // The agent halts right at reach on the diagonal: the arrival is still seen.
    ASSERT_TRUE(driver.StepUntil([&] { return !arrivals.seen.empty(); }, 600));
    // It stands on a step: the two look up and down at each other.
    npc->transform().SetPosition({6, 2, 6});
    driver.Step(120);
    const eng::Vec3 me = avatar->transform().eulerAngles();
    const eng::Vec3 it = npc->transform().eulerAngles();
    // The character is up and to the right along the diagonal from the avatar (yaw 45).
    EXPECT_NEAR(me.y, 45.0f, 1.0f);
    EXPECT_NEAR(std::fmod(me.x + 180.0f, 360.0f) - 180.0f, 0.0f, 1e-3f);
    EXPECT_NEAR(std::fmod(me.z + 180.0f, 360.0f) - 180.0f, 0.0f, 1e-3f);
    EXPECT_NEAR(it.y, 225.0f, 1.0f);
    EXPECT_NEAR(std::fmod(it.x + 180.0f, 360.0f) - 180.0f, 0.0f, 1e-3f);
    EXPECT_NEAR(std::fmod(it.z + 180.0f, 360.0f) - 180.0f, 0.0f, 1e-3f);
}

// A wide body reached along the diagonal: the avatar stops at reach, short of the body itself
// but inside the corner of the body's box. Only the stop reports; touching the box corner must
// not report a second time.
TEST_F(InputControlTest, DiagonalApproachToWideCharacterReportsOnce) {
    eng::Ref<eng::GameObject> npc = eng::GameObject::Create("1005", eng::GameObject::Find("Npc")->Self());
    npc->SetTag(std::string(GameData::TAG_NPC));
    npc->SetLayer(CityScene::PlayerLayer);
    npc->transform().SetPosition({-10, 0, 12});
    auto* body = npc->AddComponent<eng::CapsuleCollider>();
    body->center = {0, 1, 0};
    body->height = 4;
    body->radius = 1;
    // Reach 0.5 + 3 / 2.5 = 1.7: beyond the body (0.5 + 1), within its box corner (0.5 + 1.41).
    eng::GameObject::Create("Shadow", npc)->transform().SetLocalScale({3, 1, 3});
    InputControl* ic = MakeAvatar();
    ic->GetComponent<eng::NavAgent>()->Warp({-16, 0, 6});
    driver.Step(3);
    ic->FindNpc(1005);
    ASSERT_TRUE(driver.StepUntil([&] { return !arrivals.seen.empty(); }, 600));
    driver.Step(120);
    ASSERT_EQ(arrivals.seen.size(), 1u);
    EXPECT_EQ(arrivals.seen[0].npc, "1005");
    EXPECT_FALSE(arrivals.seen[0].flag);
    const eng::Vec3 me = avatar->transform().position();
    EXPECT_NEAR(me.x - -10.0f, me.z - 12.0f, 0.05f) << "came along the diagonal";
    EXPECT_LE(eng::Vec3::Distance(me, {-10, 0, 12}), 1.7f + 0.1f);
    EXPECT_GT(eng::Vec3::Distance(me, {-10, 0, 12}), 1.5f);
}

// A model with a second animation layer plays it at full weight; a one-layer model has none.
TEST_F(InputControlTest, ModelsSecondAnimationLayerGetsFullWeight) {
    for (int layers : {1, 2}) {
        SCOPED_TRACE(layers);
        const std::string model = "layered" + std::to_string(layers);
        eng::Templates::Register(model, [layers](eng::GameObject& root) {
            root.AddComponent<eng::Animator>()->SetLayerCount(layers);
        });
        NetData::playerData->prefab = model;
        InputControl* ic = MakeAvatar();
        eng::Templates::Unregister(model);
        ASSERT_TRUE(ic->ani);
        EXPECT_EQ(ic->ani->layerCount(), layers);
        EXPECT_FLOAT_EQ(ic->ani->GetLayerWeight(0), 1.0f);
        EXPECT_FLOAT_EQ(ic->ani->GetLayerWeight(1), layers >= 2 ? 1.0f : 0.0f);
        eng::Object::DestroyImmediate(avatar.Get());
    }
}

TEST_F(InputControlTest, MissingModelIsLoggedAndLeavesAvatarWithoutOne) {
    // The bundle fails, or it arrives without the model (a stand-in bundle): either way one
    // request, one error, and the avatar goes on without a model.
    testsupport::InstantBundles bundles;
    DownloadManager* loader = DownloadManager::instance();
    ASSERT_NE(loader, nullptr);
    loader->Init();
    NetData::playerData->prefab = "role_9";
    for (bool arrives : {false, true}) {
        SCOPED_TRACE(arrives);
        if (arrives)
            bundles.Put({"role_9", {}, {{eng::res::AssetKind::Text, "role_9", eng::res::BundleFile::EncodeText("no model")}}});
        bundles.fetched.clear();
        eng::LogCapture log;
        MakeAvatar();
        EXPECT_EQ(bundles.fetched, (std::vector<std::string>{"role_9"}));
        EXPECT_EQ(log.Count(" create mod error ! "), 1u);
        EXPECT_FALSE(NetData::playerData->mod);
        eng::Object::DestroyImmediate(avatar.Get());
    }
}

// ---- the city camera

// Degrees between two rotations, precise also for tiny angles.
float TurnBetween(const eng::Quat& a, const eng::Quat& b) {
    const eng::Quat d = a.Inverse() * b;
    const float v = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    return 2.0f * std::atan2(v, std::fabs(d.w)) * eng::Mathf::Rad2Deg;
}

class InputControlCameraTest : public InputControlTest {
protected:
    void SetUp() override {
        InputControlTest::SetUp();
        cam->transform().SetEulerAngles(kCameraTurn);
        cam->fieldOfView = InputControl::NormalFov;
        eng::Ref<eng::GameObject> path = eng::GameObject::Create(InputControl::CameraPathNode);
        pathAni = path->AddComponent<eng::CameraPathAnimator>();
        pathAni->points = {{0, 4, -4}, {0, 14, -14}};
        pathAni->animationObject = cam->gameObject()->Self();
        pathAni->Seek(InputControl::StartSeek);
        ic = MakeAvatar();
        driver.Step(3);
    }

    // Both fingers go down in one frame, so no single-finger move comes first.
    void PinchStart(float gap) {
        gap_ = gap;
        eng::Touches::Down(0, {640 - gap / 2, 360});
        eng::Touches::Down(1, {640 + gap / 2, 360});
        driver.Step();
    }
    void PinchTo(float gap) {
        gap_ = gap;
        eng::Touches::MoveTo(0, {640 - gap / 2, 360});
        eng::Touches::MoveTo(1, {640 + gap / 2, 360});
        driver.Step();
    }
    void PinchEnd() {
        eng::Touches::Up(0);
        eng::Touches::Up(1);
        driver.Step(2);
    }

    static eng::Quat Turn() { return eng::Quat::FromEuler(kCameraTurn); }
    float Seek() const { return pathAni->pathPosition(); }
    void FocusGate() {
        ic->FindNpc(2006); // in reach: the avatar stands and the gate stays focused
        ASSERT_TRUE(ic->FocusNpc);
    }
    // Runs one close-up or far move to its end: 30 frames at 1/60 s, plus the frame that ends it.
    void RunMove() { driver.Step(31); }

    static constexpr eng::Vec3 kCameraTurn{40, 10, 0};
    eng::CameraPathAnimator* pathAni = nullptr;
    InputControl* ic = nullptr;
    float gap_ = 0;
};

TEST_F(InputControlCameraTest, PinchMovesThePathAndKeepsWhereItWent) {
    EXPECT_FLOAT_EQ(ic->saveSeek, 0.5f);
    EXPECT_LT(TurnBetween(ic->saveRotate, Turn()), 0.01f);
    EXPECT_EQ(ic->cameraAni.Get(), pathAni);

    const float dt = driver.frameDelta();
    const float cmPerPixel = 2.54f / eng::Touches::dpi();
    PinchStart(200);
    EXPECT_TRUE(ic->Pinching);
    EXPECT_FLOAT_EQ(Seek(), 0.5f); // the start moves nothing
    struct Case {
        const char* what;
        float gap;
        float turnYaw; // the camera is turned by something else meanwhile
    };
    const Case cases[] = {
        {"spread: closer", 360, 20},
        {"spread past the near end", 700, 30},
        {"pinch: farther", 380, 40},
        {"pinch past the far end", 40, 50},
        {"resting fingers", 40, 60},
    };
    float expected = 0.5f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const float before = gap_;
        cam->transform().SetEulerAngles({40, c.turnYaw, 0});
        PinchTo(c.gap);
        expected = eng::Mathf::Clamp01(expected + dt * ((c.gap - before) * cmPerPixel) * InputControl::PinchRate);
        EXPECT_NEAR(Seek(), expected, 1e-4f);
        EXPECT_FLOAT_EQ(ic->saveSeek, Seek());
        EXPECT_LT(TurnBetween(ic->saveRotate, eng::Quat::Euler(40, c.turnYaw, 0)), 0.01f);
        // The camera rides the path.
        const eng::Vec3 p = cam->transform().position();
        EXPECT_NEAR(p.y, 4 + 10 * Seek(), 1e-3f);
    }
    EXPECT_FLOAT_EQ(Seek(), 1.0f);
    const eng::Vec3 target = ic->endPosition;
    PinchEnd();
    EXPECT_FALSE(ic->Pinching);
    // The pinch moved the camera, never the avatar.
    EXPECT_EQ(ic->endPosition, target);
}

TEST_F(InputControlCameraTest, CloseUpGoesToItsSeekAndBackToThePinchedOne) {
    // A pinch first, so the way back is to where the player left the camera.
    PinchStart(200);
    PinchTo(300);
    PinchEnd();
    const float pinched = ic->saveSeek;
    ASSERT_LT(pinched, 0.5f);
    ASSERT_GT(pinched, 0.1f);
    const eng::Quat saved = ic->saveRotate;

    // Without a focused character nothing happens.
    ic->ZoomIn();
    driver.Step(5);
    EXPECT_FALSE(ic->zoom);
    EXPECT_FLOAT_EQ(Seek(), pinched);

    FocusGate();
    // The aim is fixed when the move starts: from the camera to the middle of the two, raised by 1.
    const eng::Vec3 mid = (ic->FocusNpc->transform().position() + avatar->transform().position()) * 0.5f +
                          eng::Vec3{0, 1, 0};
    const eng::Quat aim = eng::Quat::LookRotation(mid - cam->transform().position(),
                                                  cam->transform().rotation() * eng::Vec3::Up());
    ic->ZoomIn();
    EXPECT_TRUE(ic->zoom);
    driver.Step(14); // 15 frames of progress: half way
    EXPECT_NEAR(Seek(), (pinched + 0.1f) / 2, 1e-3f);
    EXPECT_LT(TurnBetween(cam->transform().rotation(), eng::Quat::Slerp(saved, aim, 0.5f)), 0.01f);
    ic->ZoomIn(); // already zoomed: no second move
    driver.Step(15);
    EXPECT_NEAR(Seek(), 0.1f, 1e-5f);
    EXPECT_LT(TurnBetween(cam->transform().rotation(), aim), 0.01f);
    // The move has ended: it writes no more.
    driver.Step();
    pathAni->Seek(0.7f);
    driver.Step(3);
    EXPECT_FLOAT_EQ(Seek(), 0.7f);
    pathAni->Seek(0.1f);

    ic->ZoomOut();
    EXPECT_FALSE(ic->zoom);
    RunMove();
    EXPECT_NEAR(Seek(), pinched, 1e-5f);
    EXPECT_LT(TurnBetween(cam->transform().rotation(), saved), 0.01f);
    // Out again while not zoomed does nothing.
    pathAni->Seek(0.9f);
    ic->ZoomOut();
    driver.Step(3);
    EXPECT_FLOAT_EQ(Seek(), 0.9f);
}

TEST_F(InputControlCameraTest, FarViewNarrowsTheViewAtThePathEndAndComesBack) {
    ic->FarIn();
    driver.Step(3);
    EXPECT_FALSE(ic->far); // no focused character
    EXPECT_FLOAT_EQ(cam->fieldOfView, 30.0f);

    FocusGate();
    ic->FarIn();
    EXPECT_TRUE(ic->far);
    driver.Step(14);
    EXPECT_NEAR(cam->fieldOfView, 25.0f, 1e-2f);
    EXPECT_NEAR(Seek(), 0.75f, 1e-3f);
    driver.Step(16);
    EXPECT_NEAR(cam->fieldOfView, 20.0f, 1e-5f);
    EXPECT_NEAR(Seek(), 1.0f, 1e-5f);
    // Aimed at the character raised by 2 (recomputed as the camera rode the path).
    const eng::Vec3 look =
        (ic->FocusNpc->transform().position() + eng::Vec3{0, 2, 0} - cam->transform().position()).Normalized();
    EXPECT_GT(eng::Vec3::Dot(cam->forward(), look), 0.9999f);

    // Back out even when the focus has gone meanwhile.
    ic->FocusNpc = {};
    ic->FarOut();
    EXPECT_FALSE(ic->far);
    RunMove();
    EXPECT_NEAR(cam->fieldOfView, 30.0f, 1e-5f);
    EXPECT_NEAR(Seek(), 0.5f, 1e-5f);
    EXPECT_LT(TurnBetween(cam->transform().rotation(), Turn()), 0.01f);
}

TEST_F(InputControlCameraTest, MovesRunningTogetherLeaveTheLastStartedOnesWrite) {
    FocusGate();
    ic->FarIn();
    ic->ZoomIn();
    RunMove();
    // Both moved the path each frame; the close-up started later and wrote last. Only the far
    // view changes the field of view.
    EXPECT_NEAR(Seek(), 0.1f, 1e-5f);
    EXPECT_NEAR(cam->fieldOfView, 20.0f, 1e-5f);
    EXPECT_TRUE(ic->zoom);
    EXPECT_TRUE(ic->far);
}

} // namespace
} // namespace Devozaz::test
