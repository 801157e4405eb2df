#pragma once
// Vectors compared component by component within a tolerance.
#include <gtest/gtest.h>

#include "engine/core/Math.h"

namespace testsupport {

inline void ExpectNear(eng::Vec3 a, eng::Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

} // namespace testsupport
