#pragma once
// The link a component keeps to the style controller whose changes it follows.

#include "framework/Classes.h"
#include "framework/Event.h"

namespace Quarvel {

class TQuarvelStyleController;

/// Moves Subscriber from the controller Current holds to Value: the old controller loses Handler
/// and the free notification, Value (when set) gains both, and Current holds Value. What Value's
/// styles change in the subscriber is left to the caller.
void RelinkStyleController(fw::TComponent* Subscriber, TQuarvelStyleController*& Current,
    TQuarvelStyleController* Value, const fw::TNotifyEvent& Handler);

/// A subscriber's link to its controller, kept as a member in place of a bare pointer: it moves
/// the subscription and the free notification with the controller, forgets a controller that
/// goes, and unsubscribes from a live one when the subscriber goes.
class TQuarvelStyleControllerLink {
public:
    /// Handler is what the controller calls on a change; its target is the subscriber.
    TQuarvelStyleControllerLink(fw::TComponent* ASubscriber, const fw::TNotifyEvent& AHandler)
        : FSubscriber(ASubscriber)
        , FHandler(AHandler)
    {
    }
    ~TQuarvelStyleControllerLink();
    TQuarvelStyleControllerLink(const TQuarvelStyleControllerLink&) = delete;
    TQuarvelStyleControllerLink& operator=(const TQuarvelStyleControllerLink&) = delete;

    TQuarvelStyleController* Get() const noexcept { return FController; }
    TQuarvelStyleController* operator->() const noexcept { return FController; }
    operator TQuarvelStyleController*() const noexcept { return FController; }

    /// Moves the subscription to Value (nullptr for none); false, and nothing done, when Value is
    /// already the linked one. What the new styles change is left to the subscriber.
    bool Set(TQuarvelStyleController* Value);
    /// For the subscriber's Notification: true when AComponent, the linked controller, is being
    /// removed, which clears the link.
    bool Removed(const fw::TComponent* AComponent, fw::TOperation Operation);

private:
    fw::TComponent* FSubscriber;
    fw::TNotifyEvent FHandler;
    TQuarvelStyleController* FController = nullptr;
    /// The same controller seen as the component it stays while its component base destructor
    /// runs, the only part of it that may still be read then.
    fw::TComponent* FControllerBase = nullptr;
};

} // namespace Quarvel
