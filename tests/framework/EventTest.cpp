#include "framework/Classes.h"

#include <gtest/gtest.h>

using namespace fw;

namespace {
class THandler : public TObject {
    Q_OBJECT
public:
    int Calls = 0;
    void OnA(TObject*) { ++Calls; }
    void OnB(TObject*) { Calls += 10; }
};
} // namespace

TEST(Event, MemberHandlersCompareByTargetAndMember)
{
    THandler H1, H2;
    const TNotifyEvent A1(&H1, &THandler::OnA);
    const TNotifyEvent A1Again(&H1, &THandler::OnA);
    const TNotifyEvent B1(&H1, &THandler::OnB);
    const TNotifyEvent A2(&H2, &THandler::OnA);
    EXPECT_EQ(A1, A1Again);
    EXPECT_NE(A1, B1);
    EXPECT_NE(A1, A2);
    EXPECT_EQ(A1.TargetObject(), &H1);
    A1(nullptr);
    B1(nullptr);
    EXPECT_EQ(H1.Calls, 11);
}

TEST(Event, LambdasHaveTheirOwnIdentitySharedByCopies)
{
    int Calls = 0;
    auto Body = [&Calls](TObject*) { ++Calls; };
    const TNotifyEvent L1(Body), L2(Body);
    const TNotifyEvent Copy = L1;
    EXPECT_NE(L1, L2);
    EXPECT_EQ(L1, Copy);
    EXPECT_EQ(L1.TargetObject(), nullptr);

    THandler Owner;
    const TNotifyEvent OnBehalf(&Owner, Body);
    EXPECT_EQ(OnBehalf.TargetObject(), &Owner);
    OnBehalf(nullptr);
    EXPECT_EQ(Calls, 1);
}

TEST(Event, EmptyEventsAreUnassignedAndEqual)
{
    const TNotifyEvent E1, E2 = nullptr;
    EXPECT_FALSE(E1);
    EXPECT_EQ(E1, E2);
    EXPECT_TRUE(E1 == nullptr);
}

TEST(Event, ReferenceParametersReachTheHandler)
{
    TEvent<void(TObject*, uint16_t&, bool&)> KeyEvent = [](TObject*, uint16_t& Key, bool& Handled) {
        Key = 0;
        Handled = true;
    };
    uint16_t Key = 13;
    bool Handled = false;
    KeyEvent(nullptr, Key, Handled);
    EXPECT_EQ(Key, 0);
    EXPECT_TRUE(Handled);
}

#include "EventTest.moc"
