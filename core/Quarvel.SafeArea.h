#pragma once
// Keeping controls clear of the bands of a screen that system bars, rounded corners or notches
// cover: the inset routines other components ask, and TSafeArea, which adds the insets to the
// margins or padding of the controls it lists and keeps doing so as the screen changes.

#include "framework/Classes.h"
#include "framework/Collections.h"
#include "framework/Event.h"
#include "framework/Types.h"

#include <QPointer>

#include <array>
#include <memory>

namespace fw {
class TCommonCustomForm;
class TControl;
class TTimer;
class TMessageBase;
} // namespace fw

namespace Quarvel {

inline namespace SafeAreaEnums {
Q_NAMESPACE
/// imMargins adds the insets to the control's Margins; imPadding to its Padding, and the control
/// grows by them along its alignment axis.
enum class TSafeAreaInsetMode { imMargins, imPadding };
Q_ENUM_NS(TSafeAreaInsetMode)
using enum TSafeAreaInsetMode;
} // namespace SafeAreaEnums

/// Whether the platform reports safe-area insets for its displays (never on the desktop).
bool PlatformHasSafeArea();
/// The insets of the display that holds AForm; zero without a form or platform insets.
fw::TRectF GetFormSafeAreaInsets(const fw::TCommonCustomForm* AForm);
/// The insets of the display that holds the form of AControl; zero for a control on no form.
fw::TRectF GetControlSafeAreaInsets(const fw::TControl* AControl);
/// The control's root when that root is a form, else nullptr.
fw::TCommonCustomForm* GetFormOfControl(const fw::TControl* AControl);
/// True when A is found on B's parent chain (B itself excluded).
bool IsAncestorOf(const fw::TControl* A, const fw::TControl* B);

class TSafeArea;

/// One control kept clear, with the sides it takes and where the insets go.
class TSafeAreaItem : public fw::TCollectionItem {
    Q_OBJECT
    Q_PROPERTY(fw::TControl* Control READ Control WRITE SetControl)
    Q_PROPERTY(bool Top READ Top WRITE SetTop)
    Q_CLASSINFO("default:Top", "false")
    Q_PROPERTY(bool Bottom READ Bottom WRITE SetBottom)
    Q_CLASSINFO("default:Bottom", "false")
    Q_PROPERTY(bool Left READ Left WRITE SetLeft)
    Q_CLASSINFO("default:Left", "true")
    Q_PROPERTY(bool Right READ Right WRITE SetRight)
    Q_CLASSINFO("default:Right", "true")
    Q_PROPERTY(Quarvel::SafeAreaEnums::TSafeAreaInsetMode InsetMode READ InsetMode WRITE SetInsetMode)
    Q_CLASSINFO("default:InsetMode", "imMargins")
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_CLASSINFO("default:Enabled", "true")
public:
    TSafeAreaItem();
    ~TSafeAreaItem() override;
    /// Copies the sides, mode and Enabled as they are, then sets Control through its setter.
    void Assign(fw::TPersistent* Source) override;

    /// By default none. Each control may be held by one item of a safe area only.
    fw::TControl* Control() const;
    void SetControl(fw::TControl* Value);
    /// Sides taken; by default left and right only.
    bool Top() const { return FTop; }
    void SetTop(bool Value);
    bool Bottom() const { return FBottom; }
    void SetBottom(bool Value);
    bool Left() const { return FLeft; }
    void SetLeft(bool Value);
    bool Right() const { return FRight; }
    void SetRight(bool Value);
    /// By default imMargins. A change gives the control its own bounds back first.
    TSafeAreaInsetMode InsetMode() const { return FInsetMode; }
    void SetInsetMode(TSafeAreaInsetMode Value);
    /// By default true. A disabled item gives its control its own bounds back.
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);

    /// The safe area that owns the item's collection, or nullptr.
    TSafeArea* SafeArea() const;

protected:
    QString GetDisplayName() const override;

private:
    friend class TSafeArea;
    enum TSide { sdTop, sdLeft, sdBottom, sdRight };

    bool TakesSide(TSide Side) const;
    void RestoreBase();
    void ForgetControl();
    void NotifySafeArea();

    // Held as a plain object: a control being destroyed is no longer a TControl (nor a TFmxObject)
    // while its base destructors still send notifications, and Control() must then answer nullptr.
    QPointer<QObject> FControl;
    bool FTop = false;
    bool FBottom = false;
    bool FLeft = true;
    bool FRight = true;
    TSafeAreaInsetMode FInsetMode = imMargins;
    bool FEnabled = true;
    fw::TRectF FBase;
    fw::TSizeF FBaseSize;
    bool FBaseCaptured = false;
    std::array<bool, 4> FBlocked {};
};

class TSafeAreaItems : public fw::TOwnedCollection {
    Q_OBJECT
public:
    explicit TSafeAreaItems(TSafeArea* AOwner);

    TSafeAreaItem* Add() { return static_cast<TSafeAreaItem*>(fw::TCollection::Add()); }
    TSafeAreaItem* Items(int32_t Index) const { return static_cast<TSafeAreaItem*>(fw::TCollection::Items(Index)); }
    /// The index of the first item holding AControl, or -1.
    int32_t IndexOf(const fw::TControl* AControl) const;
};

/// Adds the screen's safe-area insets to the margins or padding of the controls it lists.
class TSafeArea : public fw::TComponent {
    Q_OBJECT
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_CLASSINFO("default:Enabled", "true")
    Q_PROPERTY(Quarvel::TSafeAreaItems* Items READ Items WRITE SetItems)
    Q_PROPERTY(bool NearestOnly READ NearestOnly WRITE SetNearestOnly)
    Q_CLASSINFO("default:NearestOnly", "false")
    Q_PROPERTY(fw::TNotifyEvent OnChange READ OnChange WRITE SetOnChange)
public:
    explicit TSafeArea(fw::TComponent* AOwner);
    ~TSafeArea() override;

    /// By default true. Off gives every control its own bounds back; on applies the insets again.
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    /// Assigning copies the items.
    TSafeAreaItems* Items() const { return FItems.get(); }
    void SetItems(TSafeAreaItems* Value);
    /// By default false. When on, of controls sharing an edge band only the one nearest to that
    /// edge takes its inset.
    bool NearestOnly() const { return FNearestOnly; }
    void SetNearestOnly(bool Value);
    /// Called after a refresh that changed Insets.
    const fw::TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(const fw::TNotifyEvent& Value) { FOnChange = Value; }

    /// The insets used by the last refresh.
    const fw::TRectF& Insets() const { return FInsets; }
    /// Insets to act on where the platform reports none. The first assignment switches
    /// simulation on for good; every assignment refreshes.
    const fw::TRectF& SimulatedInsets() const { return FSimulatedInsets; }
    void SetSimulatedInsets(const fw::TRectF& Value);

    /// Adds an item for AControl taking the given top and bottom sides (left and right on).
    TSafeAreaItem* Add(fw::TControl* AControl, bool ATop, bool ABottom);
    void Remove(fw::TControl* AControl);
    int32_t IndexOf(const fw::TControl* AControl) const { return FItems->IndexOf(AControl); }
    /// Applies the insets now.
    void Refresh();
    bool IsActive() const;

    void Loaded() override;

protected:
    void Notification(fw::TComponent* AComponent, fw::TOperation Operation) override;

private:
    friend class TSafeAreaItem;

    void CheckDuplicate(const TSafeAreaItem* AItem, const fw::TControl* AControl) const;
    void RemoveDuplicateControls();
    void ComputeBlockedSides();
    bool IsSideTakenByAncestor(const TSafeAreaItem* AItem, TSafeAreaItem::TSide Side) const;
    void ApplyItemInsets(TSafeAreaItem* AItem, const fw::TRectF& AInsets);
    fw::TRectF GetInsetsForControl(const fw::TControl* AControl) const;
    void RestoreAll();
    void ScheduleRefresh();
    void UpdateWatch();
    QString VisibilitySignature() const;
    void SettleTick(fw::TObject* Sender);
    void WatchTick(fw::TObject* Sender);
    void HandleMessage(fw::TObject* Sender, fw::TMessageBase* M);
    void HandleApplicationEvent(fw::TObject* Sender, fw::TMessageBase* M);

    bool FEnabled = true;
    bool FNearestOnly = false;
    bool FSimulating = false;
    fw::TRectF FInsets;
    fw::TRectF FSimulatedInsets;
    std::unique_ptr<TSafeAreaItems> FItems;
    std::unique_ptr<fw::TTimer> FSettleTimer;
    int32_t FSettleTicks = 0;
    std::unique_ptr<fw::TTimer> FWatchTimer;
    QString FWatchState;
    fw::TNotifyEvent FOnChange;
    int32_t FOrientationMessageID = 0;
    int32_t FApplicationEventMessageID = 0;
    int32_t FFormActivateMessageID = 0;
    int32_t FSizeChangedMessageID = 0;
};

void RegisterSafeAreaClasses();

} // namespace Quarvel
