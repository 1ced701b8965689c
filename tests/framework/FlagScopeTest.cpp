#include "framework/FlagScope.h"

#include <gtest/gtest.h>

#include <QObject>

#include <memory>
#include <stdexcept>

using fw::TFlagScope;

TEST(FlagScope, GivesBackTheValueItFound)
{
    const struct {
        bool Before;
        bool Value;
    } Cases[] = {
        { false, true }, // the usual busy flag
        { true, true }, // a nested scope keeps the outer scope's flag up
        { true, false }, // a scope that lowers a raised flag raises it again
        { false, false }, // nothing to change
    };
    for (const auto& C : Cases) {
        bool Flag = C.Before;
        {
            TFlagScope Scope(Flag, C.Value);
            EXPECT_EQ(Flag, C.Value);
        }
        EXPECT_EQ(Flag, C.Before);
    }
}

TEST(FlagScope, GivesBackTheValueWhenTheScopeRaises)
{
    bool Flag = false;
    try {
        TFlagScope Scope(Flag);
        throw std::runtime_error("raised inside the scope");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(Flag);
}

TEST(FlagScope, LeavesTheFlagAloneOnceItsHolderIsFreed)
{
    // The flag lives outside the holder here, so the test can read it after the holder is gone.
    bool Flag = false;
    auto Holder = std::make_unique<QObject>();
    {
        TFlagScope Scope(Flag, true, Holder.get());
        Holder.reset();
    }
    EXPECT_TRUE(Flag);

    auto Living = std::make_unique<QObject>();
    {
        TFlagScope Scope(Flag, false, Living.get());
    }
    EXPECT_TRUE(Flag);
}

TEST(FlagScope, LeavesTheFlagAloneOnceItsFrameworkHolderIsFreed)
{
    bool Flag = false;
    auto* Holder = new fw::TObject;
    {
        TFlagScope Scope(Flag, true, Holder);
        Holder->Free();
    }
    EXPECT_TRUE(Flag);

    fw::TObject Living;
    {
        TFlagScope Scope(Flag, false, &Living);
    }
    EXPECT_TRUE(Flag);
}

TEST(LiveGuard, TellsEveryGuardOfAnObjectWhenItIsFreed)
{
    // Guards nest, outlive one another in any order and may watch the same object.
    auto* Watched = new fw::TObject;
    fw::TObject Other;
    auto Outer = std::make_unique<fw::TLiveGuard<fw::TObject>>(Watched);
    auto Middle = std::make_unique<fw::TLiveGuard<fw::TObject>>(Watched);
    fw::TLiveGuard<fw::TObject> OnOther(&Other);
    auto Inner = std::make_unique<fw::TLiveGuard<fw::TObject>>(Watched);
    Middle.reset(); // leaves from the middle of the list
    EXPECT_EQ(Outer->get(), Watched);
    EXPECT_EQ(Inner->get(), Watched);
    Watched->Free();
    EXPECT_EQ(Outer->get(), nullptr);
    EXPECT_EQ(Inner->get(), nullptr);
    EXPECT_EQ(OnOther.get(), &Other);
    fw::TLiveGuard<fw::TObject> Empty(nullptr);
    EXPECT_EQ(Empty.get(), nullptr);
}
