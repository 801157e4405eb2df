// The main city as the login road reaches it: the avatar, its controller and the city's
// characters come with the city scenes; touches on the screen walk the avatar, a feature's walk
// to a character reports its arrival once, and the avatar's place is kept for the role when the
// city is left.
#include "tests/login/LoginFixture.h"

#include <any>
#include <cstdio>

#include "engine/anim/CameraPathAnimator.h"
#include "engine/core/Log.h"
#include "engine/input/Touches.h"
#include "engine/physics/Navigation.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "src/data/PlayerData.h"
#include "src/main/city/CityScene.h"
#include "src/main/city/InputControl.h"
#include "src/net/NetData.h"

namespace Devozaz::test {
namespace {

struct ArrivalLog {
    struct Arrival {
        std::string npc;
        bool flag = false;
    };
    std::vector<Arrival> seen;
    void On(const eng::Objs& objs) {
        Arrival a;
        if (objs.size() == 3) {
            auto node = std::any_cast<eng::Ref<eng::GameObject>>(objs[0]);
            a.npc = node ? node->name() : "";
            a.flag = std::any_cast<bool>(objs[1]);
        }
        seen.push_back(a);
    }
};

std::string Stored(eng::Vec3 p) {
    char text[96];
    std::snprintf(text, sizeof text, "%.2f,%.2f,%.2f", static_cast<double>(p.x), static_cast<double>(p.y),
                  static_cast<double>(p.z));
    return text;
}

class CityEntryTest : public LoginRoad {
protected:

    // A fresh visitor creates a role and enters the city; the city is up once it has reported.
    void EnterCity() {
        NewRoleIntoTheCity();
        ASSERT_TRUE(StepUntil([&] { return CityReports() == 1; }));
        driver.Step(3);
        ASSERT_NE(InputControl::instance, nullptr);
    }

    eng::GameObject* Avatar() const { return InputControl::instance ? InputControl::instance->gameObject() : nullptr; }
    eng::Vec3 AvatarAt() const { return Avatar()->transform().position(); }
    static eng::Vec3 SiteAt() { return eng::GameObject::Find(InputControl::SiteNode)->transform().position(); }

    // A finger on the screen over a world point, as the backend delivers it: to the fingers the
    // gestures read and to the widget layer.
    void Tap(eng::Vec3 world) {
        eng::Camera* cam = eng::Camera::main();
        ASSERT_NE(cam, nullptr);
        const eng::Vec3 s = cam->WorldToScreenPoint(world);
        const eng::Vec2 at{s.x, s.y};
        eng::Touches::Down(0, at);
        eng::ui::EventSystem::Press(at);
        driver.Step();
        eng::Touches::Up(0);
        eng::ui::EventSystem::Release(at);
        driver.Step();
    }

    // Taps the ground beside the avatar and lets it walk there.
    eng::Vec3 WalkBy(eng::Vec3 offset) {
        const eng::Vec3 target = AvatarAt() + offset;
        Tap(target);
        driver.StepUntil([&] { return eng::Vec3::Distance(AvatarAt(), target) < 0.05f; }, 600);
        driver.Step(2);
        return target;
    }

    // Back to the login scene, as the settings window's log-off does.
    void BackToLogin() {
        net->DisConnect(NetWorkManager::DisConnectSilent);
        GameControl::instance()->LoadScene(GameState::Login);
        ASSERT_TRUE(StepUntil([] { return GameData::gameState == GameState::Login; }));
        driver.Step(2);
    }
};

TEST_F(CityEntryTest, TheCityBringsTheAvatarToSiteAndItsCharacters) {
    eng::LogCapture log;
    EnterCity();
    ASSERT_TRUE(NetData::playerData);
    // A fresh role has no stored place: it starts at the city's start point.
    EXPECT_LT(eng::Vec3::Distance(AvatarAt(), SiteAt()), 1e-3f);
    EXPECT_TRUE(eng::NavMesh::IsWalkable(AvatarAt()));
    // The sample hero's model stands under the avatar, its plate anchor raised to the model's.
    EXPECT_FALSE(log.Contains(" create mod error ! "));
    ASSERT_TRUE(NetData::playerData->mod);
    EXPECT_EQ(NetData::playerData->mod->parent(), Avatar());
    EXPECT_NEAR(Avatar()->FindChild(CityScene::LifeNode)->transform().position().y,
                NetData::playerData->mod->FindChild("life")->transform().position().y, 1e-4f);
    EXPECT_TRUE(InputControl::instance->cameraAni);
    EXPECT_TRUE(Avatar()->FindChild(CityScene::LifeNode));

    // The characters the city lists stand at their places, named by their ids.
    eng::Ref<eng::GameObject> npcs = eng::GameObject::Find(InputControl::NpcNode);
    ASSERT_TRUE(npcs);
    struct Case {
        const char* id;
        eng::Vec3 at;
        float radius;
    };
    const Case cases[] = {{"1001", {10, 0.05f, 5}, 1.5f}, {"1002", {-8, 0.05f, 6}, 1.2f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        eng::GameObject* npc = npcs->FindChild(c.id);
        ASSERT_NE(npc, nullptr);
        EXPECT_TRUE(npc->activeInHierarchy());
        EXPECT_TRUE(npc->CompareTag("Npc"));
        EXPECT_LT(eng::Vec3::Distance(npc->transform().position(), c.at), 1e-4f);
        EXPECT_TRUE(eng::NavMesh::IsWalkable(npc->transform().position()));
        eng::GameObject* shadow = npc->FindChild("Shadow");
        ASSERT_NE(shadow, nullptr);
        EXPECT_TRUE(shadow->activeSelf());
        EXPECT_FLOAT_EQ(shadow->transform().localScale().x, c.radius * GameData::SHADOW);
    }
}

TEST_F(CityEntryTest, ATapOnTheGroundWalksTheAvatarThere) {
    EnterCity();
    const eng::Vec3 start = AvatarAt();
    const eng::Vec3 target = start + eng::Vec3{4, 0, 3};
    Tap(target);
    EXPECT_LT(eng::Vec3::Distance(InputControl::instance->endPosition, target), 0.05f);
    ASSERT_TRUE(driver.StepUntil([&] { return eng::Vec3::Distance(AvatarAt(), target) < 0.05f; }, 600));
    // The camera came along.
    driver.Step(240);
    const eng::Vec3 rig = eng::GameObject::Find(CityScene::CameraRigNode)->transform().position();
    EXPECT_LT(eng::Vec3::Distance(rig, target), 0.1f);
}

TEST_F(CityEntryTest, WalkingToACityCharacterReportsTheArrivalOnce) {
    EnterCity();
    ArrivalLog arrivals;
    UIManager::instance()->AddEvent(UIManager::MessageInfo::FindWayOver, eng::Handler(&arrivals, &ArrivalLog::On));
    for (const char* id : {"1001", "1002"}) {
        SCOPED_TRACE(id);
        arrivals.seen.clear();
        InputControl::instance->FindNpc(std::stoi(id));
        ASSERT_TRUE(driver.StepUntil([&] { return !arrivals.seen.empty(); }, 900));
        driver.Step(180);
        ASSERT_EQ(arrivals.seen.size(), 1u);
        EXPECT_EQ(arrivals.seen[0].npc, id);
        EXPECT_FALSE(arrivals.seen[0].flag) << "reached by walking";
        // It stops at the character's reach, not on top of it.
        const eng::GameObject* npc = eng::GameObject::Find(InputControl::NpcNode)->FindChild(id);
        const float reach =
            NetData::playerData->radius + npc->FindChild("Shadow")->transform().localScale().x / GameData::SHADOW;
        EXPECT_NEAR(eng::Vec3::Distance(AvatarAt(), npc->transform().position()), reach, 0.05f);
    }
    UIManager::instance()->RemoveEvent(UIManager::MessageInfo::FindWayOver, eng::Handler(&arrivals, &ArrivalLog::On));
}

TEST_F(CityEntryTest, LeavingTheCityKeepsThePlaceForTheRoleAndTheNextEntryStartsThere) {
    EnterCity();
    const int32_t role = NetData::playerData->id;
    const eng::Vec3 left = WalkBy({-3, 0, 2});
    ASSERT_LT(eng::Vec3::Distance(AvatarAt(), left), 0.05f);
    const std::string kept = Stored(AvatarAt());

    BackToLogin();
    EXPECT_EQ(InputControl::instance, nullptr);
    EXPECT_EQ(eng::Settings::Current().GetString(std::to_string(role)), kept);

    box->Game().SetReply(10003, {}); // the stored role is entered, none created
    VisitorLogin();
    EnterServer();
    ASSERT_TRUE(WaitShown("RoleListPanel/Select/ButtonEnter"));
    ASSERT_TRUE(Click("RoleListPanel/Select/ButtonEnter"));
    ASSERT_TRUE(InMainCity());
    ASSERT_TRUE(StepUntil([] { return InputControl::instance != nullptr; }));
    ASSERT_EQ(NetData::playerData->id, role);
    EXPECT_LT(eng::Vec3::Distance(AvatarAt(), left), 0.02f);
    EXPECT_GT(eng::Vec3::Distance(AvatarAt(), SiteAt()), 1.0f);
}

TEST_F(CityEntryTest, QuittingInTheCityKeepsThePlace) {
    EnterCity();
    const int32_t role = NetData::playerData->id;
    WalkBy({3, 0, -2});
    const std::string kept = Stored(AvatarAt());
    eng::World::Current().BroadcastApplicationQuit();
    EXPECT_EQ(eng::Settings::Current().GetString(std::to_string(role)), kept);
}

} // namespace
} // namespace Devozaz::test
