#include "framework/FmxObject.h"

#include <gtest/gtest.h>

using namespace fw;

TEST(ObjectModel, Placeholder)
{
    TComponent Owner(nullptr);
    EXPECT_EQ(Owner.ClassName(), QStringLiteral("TComponent"));
}
