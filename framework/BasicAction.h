#pragma once
// TBasicAction, its link and the action-client interface: the part of the action machinery that
// every control knows of. Action lists and the richer actions live in framework/Actions.h; this
// header stays light so that Controls.h can publish an Action property without pulling them in.

#include "framework/Classes.h"

namespace fw {

class TActionLink;
class TBasicAction;
class TBasicActionLink;

/// Something that shows an action. The application keeps a list of registered clients and calls
/// InitiateAction on each when it goes idle, so clients follow state their action's OnUpdate sets.
class IActionClient {
public:
    virtual ~IActionClient() = default;
    /// Refreshes the client from its action: runs the action's update (OnUpdate).
    virtual void InitiateAction() = 0;
};

/// The class of link a control makes for its action (the original's class reference): its
/// meta-object and a constructor. Links made through it have had AssignClient run.
struct TActionLinkClass {
    const QMetaObject* Meta = nullptr;
    TActionLink* (*Factory)(TObject* AClient) = nullptr;

    explicit operator bool() const { return Factory != nullptr; }
    TActionLink* Create(TObject* AClient) const { return Factory ? Factory(AClient) : nullptr; }
};

/// The link class for T (a TActionLink descendant).
template <class T> TActionLinkClass ActionLinkClassOf()
{
    return { &T::staticMetaObject, [](TObject* AClient) -> TActionLink* { return fw::Create<T>(AClient); } };
}

/// A command that controls can share: executing it runs OnExecute, updating it runs OnUpdate.
/// Links to it (one per client) register with it, so it can push its state to every client.
class TBasicAction : public TComponent {
    Q_OBJECT
    Q_PROPERTY(fw::TNotifyEvent OnExecute READ OnExecute WRITE SetOnExecute)
    Q_PROPERTY(fw::TNotifyEvent OnUpdate READ OnUpdate WRITE SetOnUpdate)
public:
    explicit TBasicAction(TComponent* AOwner);
    /// Leaves every link with no action, so no client ever reaches a freed action.
    ~TBasicAction() override;

    /// Runs OnExecute; true when a handler ran.
    virtual bool Execute();
    /// Runs OnUpdate; true when a handler ran.
    virtual bool Update();

    /// The component that executes the action right now (the clicked control), else nullptr.
    /// Links set it around Execute; it is cleared when that component is freed.
    TComponent* ActionComponent() const { return FActionComponent; }
    void SetActionComponent(TComponent* Value);

    /// The links registered with the action, one per client.
    int32_t ClientCount() const { return int32_t(FClients.size()); }
    TBasicActionLink* Clients(int32_t Index) const { return FClients.value(Index); }
    void RegisterChanges(TBasicActionLink* Value);
    void UnRegisterChanges(TBasicActionLink* Value);

    TNotifyEvent OnExecute() const { return FOnExecute; }
    void SetOnExecute(const TNotifyEvent& Value);
    TNotifyEvent OnUpdate() const { return FOnUpdate; }
    void SetOnUpdate(const TNotifyEvent& Value);
    /// Fires after any property of the action changed (after the links heard of it).
    TNotifyEvent OnChange() const { return FOnChange; }
    void SetOnChange(const TNotifyEvent& Value) { FOnChange = Value; }

protected:
    /// Tells every link (which tells its client) and then OnChange that the action changed.
    virtual void Change();
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    TComponent* FActionComponent = nullptr;
    QList<TBasicActionLink*> FClients;
    TNotifyEvent FOnExecute;
    TNotifyEvent FOnUpdate;
    TNotifyEvent FOnChange;
};

/// Ties one client (a control) to one action. The client owns the link; the action only lists it.
/// Make links through fw::Create<T>(Client) or a TActionLinkClass: the constructor cannot reach a
/// descendant's AssignClient, so AfterConstruction runs it.
class TBasicActionLink : public TObject {
    Q_OBJECT
public:
    explicit TBasicActionLink(TObject* AClient);
    /// Unregisters from the action.
    ~TBasicActionLink() override;
    void AfterConstruction() override;

    TBasicAction* Action() const { return FAction; }
    /// Registers with the new action (and leaves the old one).
    virtual void SetAction(TBasicAction* Value);
    /// Executes the action with AComponent as its ActionComponent for the duration; false
    /// without an action.
    virtual bool Execute(TComponent* AComponent = nullptr);
    /// Runs the action's update; false without an action.
    virtual bool Update();
    /// Whether the client's click handler is the action's (the original's OnExecute link).
    virtual bool IsOnExecuteLinked() { return true; }

    /// Fires with the action as Sender whenever the action changed.
    TNotifyEvent OnChange() const { return FOnChange; }
    void SetOnChange(const TNotifyEvent& Value) { FOnChange = Value; }

protected:
    friend class TBasicAction;
    /// Takes the client; a descendant keeps it in a field of the client's type.
    virtual void AssignClient(TObject* AClient) { (void)AClient; }
    virtual void Change();

    TObject* FClientObject = nullptr;
    TBasicAction* FAction = nullptr;

private:
    TNotifyEvent FOnChange;
};

} // namespace fw
