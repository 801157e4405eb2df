/*
 * Checks how an Animator keeps its layer count and the weight of each layer. The single test takes
 * one animator through adding layers, setting weights, removing layers and adding them back, so
 * each step depends on the state left by the one before. Indexes out of range read as 0 and are
 * ignored when set.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/backend/TestDriver.h"
#include "engine/core/GameObject.h"

namespace eng {
namespace {

class AnimatorLayersTest : public ::testing::Test {
protected:
    TestDriver driver;
    // Made after driver, in the order of declaration, so that the object belongs to the world
    // driver has started.
    Animator* ani = GameObject::Create("Model")->AddComponent<Animator>();
};

TEST_F(AnimatorLayersTest, BaseLayerAloneUntilMoreAreSet) {
    EXPECT_EQ(ani->layerCount(), 1);
    EXPECT_FLOAT_EQ(ani->GetLayerWeight(0), 1.0f);
    // No second layer yet: setting it is ignored.
    ani->SetLayerWeight(1, 1.0f);
    EXPECT_FLOAT_EQ(ani->GetLayerWeight(1), 0.0f);

    ani->SetLayerCount(3);
    struct Case {
        const char* what;
        int layer;
        float weight;
    };
    const Case fresh[] = {{"base", 0, 1.0f}, {"added", 1, 0.0f}, {"added", 2, 0.0f}, {"past the end", 3, 0.0f},
                          {"negative", -1, 0.0f}};
    for (const Case& c : fresh) {
        SCOPED_TRACE(c.what);
        EXPECT_FLOAT_EQ(ani->GetLayerWeight(c.layer), c.weight);
    }
    ani->SetLayerWeight(2, 0.25f);
    ani->SetLayerWeight(0, 0.5f);
    // 3 and -1 lie outside the layers 0 to 2; these calls must leave the valid weights alone.
    ani->SetLayerWeight(3, 1.0f);
    ani->SetLayerWeight(-1, 1.0f);
    EXPECT_FLOAT_EQ(ani->GetLayerWeight(0), 0.5f);
    EXPECT_FLOAT_EQ(ani->GetLayerWeight(1), 0.0f);
    EXPECT_FLOAT_EQ(ani->GetLayerWeight(2), 0.25f);
    EXPECT_FLOAT_EQ(ani->GetLayerWeight(3), 0.0f);

    // Fewer layers drop the weights of the removed ones; a layer added back starts at 0.
    ani->SetLayerCount(2);
    EXPECT_EQ(ani->layerCount(), 2);
    EXPECT_FLOAT_EQ(ani->GetLayerWeight(2), 0.0f);
    ani->SetLayerCount(3);
    EXPECT_FLOAT_EQ(ani->GetLayerWeight(2), 0.0f);
    // The base layer always stays.
    ani->SetLayerCount(0);
    EXPECT_EQ(ani->layerCount(), 1);
    // The base weight set earlier lasts through the changes of the count.
    EXPECT_FLOAT_EQ(ani->GetLayerWeight(0), 0.5f);
}

} // namespace
} // namespace eng
