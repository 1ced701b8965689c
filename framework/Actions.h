#pragma once
// Actions and action lists. A TAction carries the state its clients show (caption, enabled,
// visible, checked, image index, hint) and the command they run; each client holds a link that
// passes the action's changes on, property by property, as far as the client takes them. A
// disabled action is not executed. Clients refresh from OnUpdate when the application goes idle.
//
// How a control follows its action: TControl's Action setter makes a link of GetActionLinkClass
// (TControlActionLink) and calls ActionChange(Action, CheckDefaults). Every control follows
// Enabled and Visible; a control that implements ICaption, IGlyph or IIsChecked also follows
// the caption, the image index or the checked state.

#include "framework/BasicAction.h"
#include "framework/ImageList.h"

namespace fw {

class TContainedAction;
class TCustomActionList;

/// A control with a caption an action can set.
class ICaption {
public:
    virtual ~ICaption() = default;
    virtual QString GetText() const = 0;
    virtual void SetText(const QString& Value) = 0;
};

/// A control with a checked state an action can set.
class IIsChecked {
public:
    virtual ~IIsChecked() = default;
    virtual bool GetIsChecked() const = 0;
    virtual void SetIsChecked(bool Value) = 0;
};

/// An action list's OnExecute and OnUpdate: setting Handled stops the action's own handler.
using TActionEvent = TEvent<void(TBasicAction* Action, bool& Handled)>;

// ---------------------------------------------------------------- action lists

/// Groups actions, gives them an image list and sees every execution and update first.
class TCustomActionList : public TComponent {
    Q_OBJECT
    Q_PROPERTY(fw::TCustomImageList* Images READ Images WRITE SetImages)
    Q_PROPERTY(fw::TActionEvent OnExecute READ OnExecute WRITE SetOnExecute)
    Q_PROPERTY(fw::TActionEvent OnUpdate READ OnUpdate WRITE SetOnUpdate)
    Q_PROPERTY(fw::TNotifyEvent OnChange READ OnChange WRITE SetOnChange)
public:
    explicit TCustomActionList(TComponent* AOwner);
    /// Frees the actions it holds, as the original does.
    ~TCustomActionList() override;

    int32_t ActionCount() const { return int32_t(FActions.size()); }
    /// The action at Index; EListError "List index out of bounds (Index)" for a bad index.
    TContainedAction* Actions(int32_t Index) const;
    /// The action called Name (ignoring case), or nullptr.
    TContainedAction* FindAction(const QString& Name) const;
    /// The image list action image indices refer to. By default none; cleared when it is freed.
    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* Value);

    /// OnExecute's answer for Action: true when the handler set Handled.
    virtual bool ExecuteAction(TBasicAction* Action);
    /// OnUpdate's answer for Action: true when the handler set Handled.
    virtual bool UpdateAction(TBasicAction* Action);

    TActionEvent OnExecute() const { return FOnExecute; }
    void SetOnExecute(const TActionEvent& Value) { FOnExecute = Value; }
    TActionEvent OnUpdate() const { return FOnUpdate; }
    void SetOnUpdate(const TActionEvent& Value) { FOnUpdate = Value; }
    /// Fires when an action joined, left or changed.
    TNotifyEvent OnChange() const { return FOnChange; }
    void SetOnChange(const TNotifyEvent& Value) { FOnChange = Value; }

protected:
    friend class TContainedAction;
    void AddAction(TContainedAction* Action);
    void RemoveAction(TContainedAction* Action);
    virtual void Change();
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    QList<TContainedAction*> FActions;
    TCustomImageList* FImages = nullptr;
    TActionEvent FOnExecute;
    TActionEvent FOnUpdate;
    TNotifyEvent FOnChange;
};

class TActionList : public TCustomActionList {
    Q_OBJECT
public:
    using TCustomActionList::TCustomActionList;
};

// ---------------------------------------------------------------- actions

/// An action that belongs to a list. The list sees Execute and Update first.
class TContainedAction : public TBasicAction {
    Q_OBJECT
    // Streams place an action in its list by this reference rather than by nesting.
    Q_PROPERTY(fw::TCustomActionList* ActionList READ ActionList WRITE SetActionList)
    Q_PROPERTY(QString Category READ Category WRITE SetCategory)
public:
    explicit TContainedAction(TComponent* AOwner);
    /// Leaves its list. Every action class leaves in its own destructor too (LeaveActionList), so
    /// that the list never sees a half-destroyed action.
    ~TContainedAction() override;

    /// The list's OnExecute, then, when it did not handle the action, OnExecute.
    bool Execute() override;
    /// The list's OnUpdate, then, when it did not handle the action, OnUpdate.
    bool Update() override;

    /// By default none. Setting it moves the action to the end of the new list.
    TCustomActionList* ActionList() const { return FActionList; }
    void SetActionList(TCustomActionList* Value);
    /// A free grouping word (for instance "Tab"). By default empty.
    const QString& Category() const { return FCategory; }
    void SetCategory(const QString& Value);
    /// The position in the list, -1 without one. Setting it moves the action within the list.
    int32_t Index() const;
    void SetIndex(int32_t Value);

protected:
    void Change() override;
    /// Takes the action out of its list: what action destructors call first.
    void LeaveActionList();

private:
    friend class TCustomActionList;
    TCustomActionList* FActionList = nullptr;
    QString FCategory;
};

/// An action with the state its clients show. Each setter first passes the new value to the
/// links (which pass it to clients that still show the old one), then stores it and reports the
/// change.
class TCustomAction : public TContainedAction {
    Q_OBJECT
public:
    explicit TCustomAction(TComponent* AOwner);
    ~TCustomAction() override;

    /// Runs the update, then, when the action is enabled, toggles Checked for AutoCheck and
    /// executes it. A disabled action is not executed: false.
    bool Execute() override;

    /// Text and Caption are one value. By default empty.
    const QString& Text() const { return FCaption; }
    void SetText(const QString& Value);
    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& Value) { SetText(Value); }
    /// By default true.
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    /// By default true.
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    /// By default false.
    bool Checked() const { return FChecked; }
    void SetChecked(bool Value);
    /// Execute toggles Checked. By default false.
    bool AutoCheck() const { return FAutoCheck; }
    void SetAutoCheck(bool Value);
    /// An index into the list's Images. By default -1 (none).
    int32_t ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int32_t Value);
    /// By default empty.
    const QString& Hint() const { return FHint; }
    void SetHint(const QString& Value);
    /// The list's Images, or nullptr.
    TCustomImageList* Images() const;

private:
    QString FCaption;
    QString FHint;
    int32_t FImageIndex = -1;
    bool FEnabled = true;
    bool FVisible = true;
    bool FChecked = false;
    bool FAutoCheck = false;
};

class TAction : public TCustomAction {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption STORED false)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_CLASSINFO("default:Enabled", "true")
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_CLASSINFO("default:Visible", "true")
    Q_PROPERTY(bool Checked READ Checked WRITE SetChecked)
    Q_CLASSINFO("default:Checked", "false")
    Q_PROPERTY(bool AutoCheck READ AutoCheck WRITE SetAutoCheck)
    Q_CLASSINFO("default:AutoCheck", "false")
    Q_PROPERTY(int ImageIndex READ ImageIndex WRITE SetImageIndex)
    Q_CLASSINFO("default:ImageIndex", "-1")
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)
public:
    explicit TAction(TComponent* AOwner);
    ~TAction() override;
};

// ---------------------------------------------------------------- links

/// A link that knows the contained-action properties. Is…Linked says whether a property of the
/// action reaches the client; Set… passes a new value on. Here every property is linked when the
/// action is a contained one, and the setters do nothing: client links override them.
class TContainedActionLink : public TBasicActionLink {
    Q_OBJECT
public:
    using TBasicActionLink::TBasicActionLink;

    virtual bool IsCaptionLinked();
    virtual bool IsCheckedLinked();
    virtual bool IsEnabledLinked();
    virtual bool IsHintLinked();
    virtual bool IsImageIndexLinked();
    virtual bool IsVisibleLinked();

    virtual void SetCaption(const QString& Value) { (void)Value; }
    virtual void SetChecked(bool Value) { (void)Value; }
    virtual void SetEnabled(bool Value) { (void)Value; }
    virtual void SetHint(const QString& Value) { (void)Value; }
    virtual void SetImageIndex(int32_t Value) { (void)Value; }
    virtual void SetVisible(bool Value) { (void)Value; }
};

class TActionLink : public TContainedActionLink {
    Q_OBJECT
public:
    using TContainedActionLink::TContainedActionLink;
};

/// The link every control makes for its Action. A property is linked while the client still
/// shows the action's current value, so a client changed by hand keeps its own. Enabled and
/// Visible reach every control; the caption, the image index and the checked state reach
/// clients that implement ICaption, IGlyph and IIsChecked.
class TControlActionLink : public TActionLink {
    Q_OBJECT
public:
    using TActionLink::TActionLink;

    TControl* Client() const { return FClient; }

    bool IsCaptionLinked() override;
    bool IsCheckedLinked() override;
    bool IsEnabledLinked() override;
    bool IsImageIndexLinked() override;
    bool IsVisibleLinked() override;

    void SetCaption(const QString& Value) override;
    void SetChecked(bool Value) override;
    void SetEnabled(bool Value) override;
    void SetImageIndex(int32_t Value) override;
    void SetVisible(bool Value) override;

protected:
    void AssignClient(TObject* AClient) override;

    TControl* FClient = nullptr;

private:
    TCustomAction* CustomAction() const;
};

} // namespace fw
