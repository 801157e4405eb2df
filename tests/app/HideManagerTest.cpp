/*
 * Checks that objects tagged "Hide" standing between the main camera and a watched point turn
 * transparent, and return to their own shader once out of the way. Checks fall on every tenth
 * frame, so tests move the wall and then step to the next such frame. hiderCache holds one record
 * per affected renderer, which lasts through the fade back and is dropped when that ends. checker
 * holds the watched points.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scenes.h"
#include "engine/time/Time.h"
#include "src/app/HideManager.h"
#include "tests/app/AppFixture.h"

namespace Devozaz::test {
namespace {

// The camera looks down at the avatar from (0, 10, -10); a wall tagged "Hide" stands between.
class HideManagerTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        MakeRoot();
        hide = HideManager::instance();
        hide->Init();
        eng::GameObject* cam = eng::GameObject::Create("Main Camera").Get();
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0, 10, -10});
        cam->AddComponent<eng::Camera>();
        avatar = Point("Avatar", {0, 0, 0});
        avatar->AddComponent<eng::SphereCollider>()->radius = 0.5f; // its own collider does not count
        // Exactly halfway between the camera and the avatar, so it blocks the line squarely.
        wall = Wall("Wall", {0, 5, -5});
        // Kept so that a test can show the fade leaves the shared material unchanged.
        material = wall->GetComponent<eng::Renderer>()->sharedMaterial();
    }
    eng::GameObject* Point(const char* name, eng::Vec3 at) {
        eng::GameObject* o = eng::GameObject::Create(name).Get();
        o->transform().SetPosition(at);
        return o;
    }
    eng::GameObject* Wall(const char* name, eng::Vec3 at) {
        eng::GameObject* o = Point(name, at);
        o->SetTag("Hide");
        o->AddComponent<eng::BoxCollider>()->size = {4, 4, 0.5f};
        // A material per wall, so a change to one wall's cannot show on another.
        auto m = std::make_shared<eng::Material>(eng::Shader::Find("Diffuse"));
        o->AddComponent<eng::Renderer>()->SetSharedMaterial(m);
        return o;
    }
    eng::Material* Seen(eng::GameObject* o) { return o->GetComponent<eng::Renderer>()->material(); }
    // Steps at least once, so a call made on a checking frame goes on to the next one: from frame
    // 13 to 20, and from 20 to 30.
    void StepToNextCheck() {
        do driver.Step();
        while (eng::Time::frameCount() % 10 != 0);
    }

    HideManager* hide = nullptr;
    eng::GameObject* avatar = nullptr;
    eng::GameObject* wall = nullptr;
    std::shared_ptr<eng::Material> material;
};

TEST_F(HideManagerTest, ABlockingOccluderFadesOnceAndStaysFaded) {
    hide->AddCheck(avatar);
    StepToNextCheck();
    EXPECT_EQ(hide->hiderCache.size(), 1u);
    EXPECT_EQ(Seen(wall)->shader->name(), "Transparent/Diffuse");
    // Further hits on a wall that is already faded must neither restart the fade nor add a second
    // record.
    for (int i = 0; i < 4; ++i) StepToNextCheck();
    EXPECT_FLOAT_EQ(Seen(wall)->color.a, 0.2f);
    EXPECT_EQ(hide->hiderCache.size(), 1u);
    EXPECT_FLOAT_EQ(material->color.a, 1.0f); // the shared material is left alone
}

TEST_F(HideManagerTest, AnOccluderOutOfTheWayFadesBackToItsOwnShader) {
    hide->AddCheck(avatar);
    for (int i = 0; i < 3; ++i) StepToNextCheck();
    // The box is 4 wide, so at x = 20 it spans 18 to 22, well clear of the line at x = 0.
    wall->transform().SetPosition({20, 5, -5});
    StepToNextCheck();
    ASSERT_EQ(hide->hiderCache.size(), 1u);
    // Despite its name, the flag marks the way back to opaque.
    EXPECT_TRUE(hide->hiderCache.front()->isInFadeOut);
    float last = Seen(wall)->color.a;
    // The ramp climbs steadily over 0.2 s, even across the checks that come meanwhile.
    for (int i = 0; i < 20; ++i) {
        driver.Step();
        EXPECT_GE(Seen(wall)->color.a, last) << "frame " << i;
        last = Seen(wall)->color.a;
    }
    EXPECT_FLOAT_EQ(Seen(wall)->color.a, 1.0f);
    EXPECT_EQ(Seen(wall)->shader->name(), "Diffuse");
    // The record goes only after the ramp has ended and the wall has its own shader again.
    EXPECT_TRUE(hide->hiderCache.empty());
}

TEST_F(HideManagerTest, BlockingAgainDuringTheFadeBackFadesItAgain) {
    hide->AddCheck(avatar);
    for (int i = 0; i < 3; ++i) StepToNextCheck();
    wall->transform().SetPosition({20, 5, -5});
    StepToNextCheck();
    // Lets the fade back get under way, so that the wall blocks again in the middle of it.
    driver.Step(4);
    wall->transform().SetPosition({0, 5, -5});
    StepToNextCheck();
    // The existing record is turned round rather than joined by a second one.
    ASSERT_EQ(hide->hiderCache.size(), 1u);
    EXPECT_FALSE(hide->hiderCache.front()->isInFadeOut);
    driver.Step(20);
    EXPECT_FLOAT_EQ(Seen(wall)->color.a, 0.2f);
    EXPECT_EQ(Seen(wall)->shader->name(), "Transparent/Diffuse");
}

TEST_F(HideManagerTest, TwoPointsBehindOneOccluderMakeOneRecord) {
    hide->AddCheck(avatar);
    // The line to this point crosses the wall's centre plane at about x = 0.25, still within its 4
    // units of width.
    hide->AddCheck(Point("Pet", {0.5f, 0, 0}));
    StepToNextCheck();
    EXPECT_EQ(hide->hiderCache.size(), 1u);
}

TEST_F(HideManagerTest, OnlyTheFirstOccluderOnTheLineFades) {
    // Lies on the same line as the wall but nearer the avatar. The line counts from the point
    // towards the camera, so this one is met first.
    eng::GameObject* behind = Wall("Behind", {0, 2, -2});
    hide->AddCheck(avatar);
    for (int i = 0; i < 3; ++i) StepToNextCheck();
    EXPECT_FLOAT_EQ(Seen(behind)->color.a, 0.2f); // the one nearest the point
    EXPECT_FLOAT_EQ(Seen(wall)->color.a, 1.0f);
}

TEST_F(HideManagerTest, UntaggedAndRendererlessObjectsAreIgnoredAParentRendererIsUsed) {
    wall->SetTag("Untagged");
    // On the line and tagged, but with no renderer on itself or on a parent, so there is nothing
    // to fade yet.
    eng::GameObject* bare = Point("Bare", {0, 3, -3});
    bare->SetTag("Hide");
    bare->AddComponent<eng::BoxCollider>()->size = {4, 4, 0.5f};
    hide->AddCheck(avatar);
    StepToNextCheck();
    EXPECT_TRUE(hide->hiderCache.empty());
    // With the wall as parent, the search upwards finds the wall's renderer, even though the wall
    // itself is no longer tagged.
    bare->SetParent(wall->Self(), true);
    StepToNextCheck();
    ASSERT_EQ(hide->hiderCache.size(), 1u);
    EXPECT_EQ(hide->hiderCache.front()->mRenderer.Get(), wall->GetComponent<eng::Renderer>());
}

TEST_F(HideManagerTest, WithoutAMainCameraNothingHappens) {
    // The main camera is found by its tag: the object and its camera remain, yet there is none to
    // check from.
    eng::GameObject::Find("Main Camera")->SetTag("Untagged");
    hide->AddCheck(avatar);
    StepToNextCheck();
    EXPECT_TRUE(hide->hiderCache.empty());
}

TEST_F(HideManagerTest, ASingleSceneLoadForgetsThePointsAndRecords) {
    eng::Scenes::Register("HideNext", [](eng::Scene&) {});
    hide->AddCheck(avatar);
    StepToNextCheck();
    ASSERT_EQ(hide->hiderCache.size(), 1u);
    // An additive load leaves the current scene in place, so the points must stay; only the single
    // load below forgets them.
    eng::SceneManager::LoadSceneAsync("HideNext", eng::LoadMode::Additive);
    driver.Step(5);
    EXPECT_EQ(hide->checker.size(), 1u);
    eng::SceneManager::LoadSceneAsync("HideNext", eng::LoadMode::Single);
    driver.Step(5);
    EXPECT_TRUE(hide->checker.empty());
    EXPECT_TRUE(hide->hiderCache.empty());
}

} // namespace
} // namespace Devozaz::test
