/*
 * Checks how event handlers compare, which object they report as their target, and how long a
 * handler's closure lives. Handlers are built from a member function or from a lambda, then called
 * directly or reached through Click on a control. Where lifetime matters, a shared_ptr captured by
 * the lambda is the witness: its use count tells how many closures still hold it.
 */
#include "framework/Classes.h"
#include "framework/Controls.h"

#include <gtest/gtest.h>

#include <QPointer>

#include <memory>

using namespace fw;

namespace {
class THandler : public TObject {
    Q_OBJECT
public:
    int Calls = 0;
    void OnA(TObject*) { ++Calls; }
    // Adds 10 where OnA adds 1, so the total tells which member ran: 11 means each ran once.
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
    // Both are made from the same closure object, yet each construction gives a new identity;
    // equality comes from copying the event.
    const TNotifyEvent L1(Body), L2(Body);
    const TNotifyEvent Copy = L1;
    EXPECT_NE(L1, L2);
    EXPECT_EQ(L1, Copy);
    EXPECT_EQ(L1.TargetObject(), nullptr);

    THandler Owner;
    // An object can be named as the target although the callable is a lambda that knows nothing of
    // it.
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

// Fault: a lambda handler that freed its sender from TControl::Click ran on in a destroyed closure
// (AddressSanitizer: heap-use-after-free of its captures).
TEST(Event, ClickHandlerMayFreeItsSender)
{
    // Not deleted at the end of the test, since the handler frees it in the middle of Click.
    auto* Button = new TControl(nullptr);
    const QPointer<TControl> Alive(Button);
    auto Count = std::make_shared<int>(0);
    const QString Label = QStringLiteral("a capture long enough to live on the heap");
    QString Seen;
    Button->SetOnClick([Count, Label, &Seen](TObject* Sender) {
        Sender->Free();
        ++*Count; // the captures are read after the sender, and the event it held, are gone
        Seen = Label;
    });
    Button->Click();
    EXPECT_TRUE(Alive.isNull());
    EXPECT_EQ(*Count, 1);
    EXPECT_EQ(Seen, Label);
    EXPECT_EQ(Count.use_count(), 1); // the closure went with the call's reference
}

TEST(Event, HandlerMayReplaceItselfWhileItRuns)
{
    TControl Button(nullptr);
    auto Count = std::make_shared<int>(0);
    Button.SetOnClick([Count, &Button](TObject*) {
        Button.SetOnClick(nullptr);
        ++*Count;
    });
    Button.Click();
    // The first click cleared the handler from inside itself, so this one finds nothing to call
    // and Count stays at 1.
    Button.Click();
    EXPECT_EQ(*Count, 1);
    EXPECT_EQ(Count.use_count(), 1);
}

TEST(Event, CopiesShareOneImmutableBody)
{
    static_assert(sizeof(TNotifyEvent) <= 6 * sizeof(void*), "a handler stays small");
    auto Count = std::make_shared<int>(0);
    TNotifyEvent A([Count](TObject*) { ++*Count; });
    EXPECT_EQ(Count.use_count(), 2);
    TNotifyEvent B = A;
    TNotifyEvent C(std::move(B));
    EXPECT_EQ(Count.use_count(), 2); // copies and moves share the one callable
    EXPECT_FALSE(B);
    EXPECT_EQ(A, C);
    A = nullptr;
    C(nullptr);
    EXPECT_EQ(*Count, 1);
    // C held the last reference to the lambda; assigning the empty A lets it go, and the count
    // falls from 2 to the test's own 1.
    C = A;
    EXPECT_EQ(Count.use_count(), 1);
    EXPECT_FALSE(C);

    THandler H;
    TNotifyEvent M(&H, &THandler::OnA);
    const TNotifyEvent& Same = M;
    M = Same; // self-assignment keeps it
    EXPECT_EQ(M, TNotifyEvent(&H, &THandler::OnA));
    EXPECT_EQ(M.Target(), &H);
    M(nullptr);
    EXPECT_EQ(H.Calls, 1);
}

#include "EventTest.moc"
