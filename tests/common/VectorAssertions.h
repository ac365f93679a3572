#pragma once
// Vector checks for tests, component by component, so that a failure names the component.

#include "platform/math/Math.h"

#include <gtest/gtest.h>

inline void ExpectNear(const Platform::Vector3& aActual, const Platform::Vector3& aExpected,
                       float aTolerance = 1e-4f)
{
    EXPECT_NEAR(aActual.x, aExpected.x, aTolerance);
    EXPECT_NEAR(aActual.y, aExpected.y, aTolerance);
    EXPECT_NEAR(aActual.z, aExpected.z, aTolerance);
}
