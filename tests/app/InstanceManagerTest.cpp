#include <gtest/gtest.h>

#include "engine/res/Templates.h"
#include "engine/scene/Scenes.h"
#include "src/app/InstanceManager.h"
#include "src/update/DownloadManager.h"
#include "tests/app/UiFixture.h"
#include "tests/support/InstantBundles.h"

namespace Devozaz::test {
namespace {

class PoolTest : public UiAppTest {
protected:
    void SetUp() override {
        UiAppTest::SetUp();
        eng::Templates::Register("fx_hit", [](eng::GameObject& root) { eng::GameObject::Create("spark", root.Self()); });
        eng::Scenes::Register("PoolScene", [](eng::Scene&) {});
        pool = InstanceManager::instance();
        eng::SceneManager::LoadScene("PoolScene");
        driver.Step(3); // the load makes the holder
    }
    void TearDown() override {
        eng::Templates::Unregister("fx_hit");
        UiAppTest::TearDown();
    }
    InstanceManager* pool = nullptr;
};

TEST_F(PoolTest, ReturnedCopiesAreHandedOutAgain) {
    ASSERT_TRUE(pool->Pool);
    auto a = pool->Create("fx_hit");
    auto b = pool->Create("fx_hit");
    auto c = pool->Create("fx_hit");
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->name(), "fx_hit_0");
    EXPECT_EQ(c->name(), "fx_hit_2");
    EXPECT_EQ(b->parent(), pool->Pool.Get());

    pool->DeCreate(b, 0.0f);
    EXPECT_FALSE(b->activeSelf());
    auto again = pool->Create("fx_hit", {1, 2, 3}, {0, 90, 0});
    EXPECT_EQ(again, b);
    EXPECT_TRUE(again->activeSelf());
    EXPECT_EQ(again->transform().position(), eng::Vec3(1, 2, 3));
    EXPECT_EQ(pool->usePool["fx_hit"].size(), 3u);
}

TEST_F(PoolTest, ACopyHiddenByItsCallerIsFreeWhereverItIs) {
    auto a = pool->Create("fx_hit");
    auto elsewhere = eng::GameObject::Create("Holder");
    a->SetParent(elsewhere, true);
    a->SetActive(false);
    auto again = pool->Create("fx_hit");
    EXPECT_EQ(again, a);
    EXPECT_EQ(again->parent(), elsewhere.Get());
}

TEST_F(PoolTest, TimedReturnAfterGameTime) {
    driver.SetFrameDelta(0.1f);
    auto a = pool->CreateLimit("fx_hit", {}, {}, 1.1f);
    ASSERT_TRUE(a);
    driver.Advance(1.0f);
    EXPECT_TRUE(a->activeSelf());
    driver.Advance(0.2f);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(a->parent(), pool->Pool.Get());
}

TEST_F(PoolTest, ASceneLoadDropsPendingReturnsAndForgetsThePool) {
    auto a = pool->Create("fx_hit");
    a->SetParent(eng::Ref<eng::GameObject>(), true);
    eng::Object::DontDestroyOnLoad(a);
    pool->DeCreate(a, 1.1f);
    eng::SceneManager::LoadScene("PoolScene");
    driver.Step(3);
    driver.Advance(2.0f);
    EXPECT_TRUE(a->activeSelf()); // stayed visible and untracked
    EXPECT_TRUE(pool->usePool.empty());
}

TEST_F(PoolTest, MissingTemplateLeavesAnEmptyKeyAndSchedulesNothing) {
    EXPECT_FALSE(pool->Create("fx_boom"));
    ASSERT_TRUE(pool->usePool.contains("fx_boom"));
    EXPECT_TRUE(pool->usePool["fx_boom"].empty());
    EXPECT_FALSE(pool->CreateLimit("fx_boom", {}, {}, 1.0f));
    pool->PreCreate("fx_none", 2);
    EXPECT_FALSE(pool->usePool.contains("fx_none"));
    // Once the model arrives the first copy is numbered 0.
    eng::Templates::Register("fx_boom", [](eng::GameObject&) {});
    EXPECT_EQ(pool->Create("fx_boom")->name(), "fx_boom_0");
    eng::Templates::Unregister("fx_boom");
}

TEST_F(PoolTest, EachCopyOfAModelTheLoaderHoldsCountsOneMoreUser) {
    testsupport::InstantBundles bundles;
    DownloadManager* loader = DownloadManager::instance();
    ASSERT_NE(loader, nullptr);
    loader->Init();
    eng::Templates::Register("role_1001", [](eng::GameObject&) {});
    bundles.PutModel("role_1001");
    loader->AddDown("role_1001");
    int32_t before = loader->modRefCachedCount["role_1001"];
    ASSERT_TRUE(pool->Create("role_1001"));
    ASSERT_TRUE(pool->Create("role_1001"));
    EXPECT_EQ(loader->modRefCachedCount["role_1001"], before + 2);
    eng::Templates::Unregister("role_1001");
}

TEST_F(PoolTest, RemovePoolDestroysEveryCopyAtOnce) {
    pool->PreCreate("fx_hit", 3);
    ASSERT_EQ(pool->usePool["fx_hit"].size(), 3u);
    auto copies = pool->usePool["fx_hit"];
    auto moved = pool->Create("fx_hit");
    moved->SetParent(eng::Ref<eng::GameObject>(), true);
    pool->RemovePool("fx_hit");
    EXPECT_FALSE(pool->usePool.contains("fx_hit"));
    for (const auto& c : copies) EXPECT_FALSE(c);
    EXPECT_FALSE(moved);
}

TEST_F(PoolTest, DestroyedCopiesAreSkipped) {
    auto a = pool->Create("fx_hit");
    auto b = pool->Create("fx_hit");
    eng::Object::DestroyImmediate(a);
    EXPECT_EQ(pool->GetAllEnable().size(), 1u);
    pool->DeCreate(b, 0.0f);
    EXPECT_EQ(pool->Create("fx_hit"), b);
    EXPECT_EQ(pool->usePool["fx_hit"].size(), 1u);
}

TEST_F(PoolTest, ShowChildGrowsAndShowsTheFirstCells) {
    auto parent = eng::GameObject::Create("List");
    for (int i = 0; i < 5; ++i) eng::GameObject::Create(std::to_string(i), parent);
    auto cellTemplate = eng::Templates::Instantiate("fx_hit");
    pool->ShowChild(cellTemplate, parent, 3);
    ASSERT_EQ(parent->ChildCount(), 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(parent->GetChild(i)->activeSelf(), i < 3) << i;
    pool->ShowChild(cellTemplate, parent, 7);
    ASSERT_EQ(parent->ChildCount(), 7);
    EXPECT_EQ(parent->GetChild(6)->name(), "6");
    for (int i = 0; i < 7; ++i) EXPECT_TRUE(parent->GetChild(i)->activeSelf()) << i;
}

TEST_F(PoolTest, AvatarShowsThePlainPartsWhenNoSetMatches) {
    auto model = eng::GameObject::Create("Model");
    for (const char* n : {"weapon", "weapon3", "body", "body3", "wing", "wing7", "head"})
        eng::GameObject::Create(n, model)->SetActive(true);
    pool->Avatar(model, 111, 222, 333);
    for (const char* n : {"weapon", "body", "wing", "head"}) EXPECT_TRUE(model->FindChild(n)->activeSelf()) << n;
    for (const char* n : {"weapon3", "body3", "wing7"}) EXPECT_FALSE(model->FindChild(n)->activeSelf()) << n;
}

} // namespace
} // namespace Devozaz::test
