// A subscriber's link to its style controller: moving it moves the subscription and the free
// notification, and the shared check holds for a bare subscriber.

#include "core/Quarvel.StyleController.Link.h"
#include "core/Quarvel.StyleController.h"

#include "framework/Classes.h"

#include "../StyleControllerLinkCheck.h"

#include <gtest/gtest.h>

#include <memory>

namespace StyleLinkProbe {

/// The least a component needs to follow a controller: the link, its published property and the
/// removal notice handed to the link.
class TStyleLinkThing : public fw::TComponent {
    Q_OBJECT
    Q_MOC_INCLUDE("core/Quarvel.StyleController.h")
    Q_PROPERTY(Quarvel::TQuarvelStyleController* StyleController READ StyleController WRITE SetStyleController)
public:
    using fw::TComponent::TComponent;
    Quarvel::TQuarvelStyleController* StyleController() const { return FStyleController; }
    void SetStyleController(Quarvel::TQuarvelStyleController* Value)
    {
        if (FStyleController.Set(Value))
            ++Relinks;
    }
    void Changed(fw::TObject*) { ++Changes; }

    int Relinks = 0;
    int Changes = 0;

protected:
    void Notification(fw::TComponent* AComponent, fw::TOperation Operation) override
    {
        fw::TComponent::Notification(AComponent, Operation);
        FStyleController.Removed(AComponent, Operation);
    }

private:
    Quarvel::TQuarvelStyleControllerLink FStyleController { this, fw::TNotifyEvent(this, &TStyleLinkThing::Changed) };
};

/// Follows a controller through the link alone, with no published property the controller could
/// clear as it goes: only the removal notice reaches it.
class TStyleLinkOnlyThing : public fw::TComponent {
    Q_OBJECT
public:
    using fw::TComponent::TComponent;
    void Changed(fw::TObject*) { }

    Quarvel::TQuarvelStyleControllerLink Link { this, fw::TNotifyEvent(this, &TStyleLinkOnlyThing::Changed) };

protected:
    void Notification(fw::TComponent* AComponent, fw::TOperation Operation) override
    {
        fw::TComponent::Notification(AComponent, Operation);
        Link.Removed(AComponent, Operation);
    }
};

} // namespace StyleLinkProbe

using namespace StyleLinkProbe;
using Quarvel::TQuarvelStyleController;
using QuarvelTest::StyleHandlersOf;

TEST(StyleControllerLinkTest, MovingTheLinkMovesTheSubscription)
{
    auto Thing = std::make_unique<TStyleLinkThing>(nullptr);
    auto First = std::make_unique<TQuarvelStyleController>(nullptr);
    auto Second = std::make_unique<TQuarvelStyleController>(nullptr);

    Thing->SetStyleController(First.get());
    Thing->SetStyleController(First.get()); // the same one: nothing to do
    EXPECT_EQ(Thing->Relinks, 1);
    First->NotifyChanged();
    EXPECT_EQ(Thing->Changes, 1);

    Thing->SetStyleController(Second.get());
    EXPECT_EQ(StyleHandlersOf(First.get(), Thing.get()), 0);
    EXPECT_EQ(StyleHandlersOf(Second.get(), Thing.get()), 1);
    First->NotifyChanged();
    EXPECT_EQ(Thing->Changes, 1);

    // The first one's going is nothing to the link any more; the second one's clears it.
    First.reset();
    EXPECT_EQ(Thing->StyleController(), Second.get());
    Second.reset();
    EXPECT_EQ(Thing->StyleController(), nullptr);
}

// The removal notice of a plain delete comes after the controller's own destructor: the link
// must forget the controller without calling it (the sanitizer build stops on such a call).
TEST(StyleControllerLinkTest, ALinkOnlyTheRemovalNoticeReachesForgetsAPlainlyDeletedController)
{
    auto Thing = std::make_unique<TStyleLinkOnlyThing>(nullptr);
    auto* Deleted = new TQuarvelStyleController(nullptr);
    Thing->Link.Set(Deleted);
    ASSERT_EQ(StyleHandlersOf(Deleted, Thing.get()), 1);
    delete Deleted;
    EXPECT_EQ(Thing->Link.Get(), nullptr);
}

TEST(StyleControllerLinkTest, TheSharedCheckHoldsForABareSubscriber)
{
    QuarvelTest::ExpectStyleControllerLinkHolds([](fw::TComponent* Owner) { return new TStyleLinkThing(Owner); });
}

#include "StyleControllerLinkTest.moc"
