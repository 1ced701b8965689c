#include "framework/ListRemoval.h"

#include <gtest/gtest.h>

TEST(ListRemoval, RemovesTheItemWhereverItIs)
{
    const struct {
        int Item;
        QList<int> After;
        bool Found;
    } Cases[] = {
        { 1, { 2, 3, 4, 5 }, true }, // at the front
        { 5, { 1, 2, 3, 4 }, true }, // at the back
        { 2, { 1, 3, 4, 5 }, true }, // near the front
        { 4, { 1, 2, 3, 5 }, true }, // near the back
        { 3, { 1, 2, 4, 5 }, true }, // in the middle
        { 9, { 1, 2, 3, 4, 5 }, false }, // absent: the list stays
    };
    for (const auto& C : Cases) {
        QList<int> List { 1, 2, 3, 4, 5 };
        EXPECT_EQ(fw::RemoveFromEnds(List, C.Item), C.Found) << C.Item;
        EXPECT_EQ(List, C.After) << C.Item;
    }
    QList<int> Empty;
    EXPECT_FALSE(fw::RemoveFromEnds(Empty, 1));
}
