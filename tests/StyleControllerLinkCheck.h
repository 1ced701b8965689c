#pragma once
// Checks for every component that follows a style controller through its published
// StyleController: the link outlives the controller's plain delete and (for a component that
// asks for a free notification) its removal from the owner it shares with the component, and a
// controller that stays is let go with the component.

#include "core/Quarvel.StyleController.h"

#include "framework/Classes.h"
#include "framework/Reflection.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

namespace QuarvelTest {

/// Makes the component under test, owned by Owner.
using TStyleSubscriberMaker = std::function<fw::TComponent*(fw::TComponent* Owner)>;

/// How many of Controller's handlers call Subscriber.
inline qsizetype StyleHandlersOf(const Quarvel::TQuarvelStyleController* Controller, const fw::TComponent* Subscriber)
{
    qsizetype Count = 0;
    for (const fw::TNotifyEvent& Handler : Controller->Subscribers())
        if (Handler.TargetObject() == Subscriber)
            ++Count;
    return Count;
}

/// Links Subscriber to a controller, deletes the controller plainly (no Free) and checks that
/// the link is gone.
inline void ExpectPlainDeleteClearsStyleLink(fw::TComponent* Subscriber)
{
    const QString Prop = QStringLiteral("StyleController");
    // Fault mended: on hearing that a plainly deleted controller goes, components unsubscribed
    // from it, calling into an object whose own destructor had already run (the sanitizer build
    // stops on that call); and components that ask for no free notification kept the freed
    // controller, to unsubscribe from it when they went.
    auto* Deleted = new Quarvel::TQuarvelStyleController(nullptr);
    fw::SetObjectProp(Subscriber, Prop, Deleted);
    ASSERT_EQ(StyleHandlersOf(Deleted, Subscriber), 1);
    delete Deleted;
    EXPECT_EQ(fw::GetObjectProp(Subscriber, Prop), nullptr);
}

inline void ExpectStyleControllerLinkHolds(const TStyleSubscriberMaker& Make)
{
    const QString Prop = QStringLiteral("StyleController");
    fw::TComponent Owner(nullptr);
    fw::TComponent* Subscriber = Make(&Owner);
    ExpectPlainDeleteClearsStyleLink(Subscriber);

    // Fault mended: a controller taken out of the owner it shares with the component lives on;
    // a component that forgot it without unsubscribing was still called on its changes.
    auto* Kept = new Quarvel::TQuarvelStyleController(&Owner);
    fw::SetObjectProp(Subscriber, Prop, Kept);
    Owner.RemoveComponent(Kept);
    EXPECT_EQ(fw::GetObjectProp(Subscriber, Prop), nullptr);
    EXPECT_EQ(StyleHandlersOf(Kept, Subscriber), 0);

    // Linked again, the component follows the controller's changes, and going it lets go of it.
    fw::SetObjectProp(Subscriber, Prop, Kept);
    EXPECT_EQ(fw::GetObjectProp(Subscriber, Prop), Kept);
    Kept->NotifyChanged();
    EXPECT_EQ(StyleHandlersOf(Kept, Subscriber), 1);
    delete Subscriber;
    EXPECT_TRUE(Kept->Subscribers().isEmpty());
    delete Kept;
}

/// The maker of a component class that takes its owner alone.
template <class T> fw::TComponent* NewStyleSubscriber(fw::TComponent* Owner)
{
    return new T(Owner);
}

/// A table row: what is checked, and how to make it.
struct TStyleSubscriberCase {
    const char* Name;
    TStyleSubscriberMaker Make;
};

/// ExpectStyleControllerLinkHolds for every row.
inline void ExpectStyleControllerLinksHold(std::initializer_list<TStyleSubscriberCase> Cases)
{
    for (const TStyleSubscriberCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        ExpectStyleControllerLinkHolds(C.Make);
    }
}

/// ExpectPlainDeleteClearsStyleLink for every row, each component in an owner of its own.
inline void ExpectPlainDeletesClearStyleLinks(std::initializer_list<TStyleSubscriberCase> Cases)
{
    for (const TStyleSubscriberCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        fw::TComponent Owner(nullptr);
        ExpectPlainDeleteClearsStyleLink(C.Make(&Owner));
    }
}

} // namespace QuarvelTest
