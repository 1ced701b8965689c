#pragma once
// The drop-down popup that combo boxes, the combo edit and the date edit open under themselves.
//
// TDropDownPopup is a transparent control that, while open, covers the whole client area of the
// form its placement target lives on: it is added as the form's last top-level control, so it
// paints over everything and is the first to be asked for pointer input. Inside it sits the box
// (Content()), placed right below the target, or above it when the form has no room below; the
// owner fills the box with whatever it shows (a list, a calendar) and the controls in it take
// pointer input as usual. A press anywhere outside the box closes the popup and is swallowed, so
// the control under the pointer does not also react to it. Escape closes it too: the focused
// owner normally handles the key itself, and the popup takes it as a dialog key otherwise. The
// owner closes it with ClosePopup(Choice) when the user picked something.
//
// The popup is made once, usually owned by the control it serves, and opened and closed any
// number of times; closing takes it off the form but keeps its content. Freeing the owner frees
// it; freeing the form while it is open frees it with the form's other controls.

#include "framework/StyledControl.h"

#include <QPointer>

namespace fw {

class TCommonCustomForm;

inline namespace DropDownTypes {
Q_NAMESPACE

/// Why a drop-down closed: code called ClosePopup, the user made a choice in it, pressed outside
/// it, or pressed Escape.
enum class TDropDownCloseReason { Code, Choice, OutsideClick, Escape };
Q_ENUM_NS(TDropDownCloseReason)

} // namespace DropDownTypes

/// The box a drop-down shows its content in, drawn from "dropdownboxstyle" (a framed panel in
/// the look's background colour). Content is placed inside its 1-pixel frame (its Padding).
class TDropDownBox : public TStyledControl {
    Q_OBJECT
public:
    explicit TDropDownBox(TComponent* AOwner);
};

class TDropDownPopup : public TControl {
    Q_OBJECT
public:
    /// AOwner is usually the control the popup serves, which then also becomes its placement
    /// target when it is a control.
    explicit TDropDownPopup(TComponent* AOwner);
    ~TDropDownPopup() override;

    /// The control the popup opens under. A freed target is forgotten (and closes the popup).
    TControl* PlacementTarget() const { return FPlacementTarget.data(); }
    void SetPlacementTarget(TControl* Value);
    /// Where the owner puts what the popup shows. Children aligned Client fill it.
    TDropDownBox* Content() const { return FBox; }
    /// The size of the box. A width of 0 (the default) means as wide as the placement target;
    /// the height is 100 by default. Changing it while open re-places the box.
    const TSizeF& PopupSize() const { return FPopupSize; }
    void SetPopupSize(const TSizeF& Value);

    bool IsOpen() const { return FIsOpen; }
    /// Opens the popup over the placement target's form: fires OnPopup, then shows the box. Does
    /// nothing and answers false when it is open already, has no target, or the target is on no
    /// form or not visible.
    bool Popup();
    /// Closes an open popup: takes it off the form, records the reason and fires OnClosePopup.
    void ClosePopup(TDropDownCloseReason Reason = TDropDownCloseReason::Code);
    /// The reason of the last close; Code until the popup first closes.
    TDropDownCloseReason CloseReason() const { return FCloseReason; }

    /// Where the box is, in the form's client coordinates; empty while closed.
    TRectF PopupRect() const;
    /// True when the last placement put the box above the target for want of room below.
    bool PlacedAbove() const { return FPlacedAbove; }
    /// Places the box again (after the target moved or the form resized).
    void UpdatePlacement();

    /// Fires before the box shows, so the owner can fill it and set PopupSize.
    TNotifyEvent OnPopup() const { return FOnPopup; }
    void SetOnPopup(const TNotifyEvent& Value) { FOnPopup = Value; }
    /// Fires after the popup closed, for whatever reason (see CloseReason).
    TNotifyEvent OnClosePopup() const { return FOnClosePopup; }
    void SetOnClosePopup(const TNotifyEvent& Value) { FOnClosePopup = Value; }

    // ---- input on the transparent area around the box
    void MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y) override;
    void MouseWheel(TShiftState Shift, int32_t WheelDelta, bool& Handled) override;
    void DialogKey(uint16_t& Key, TShiftState Shift) override;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    /// The form the target is on, or nullptr.
    TCommonCustomForm* TargetForm() const;

    TDropDownBox* FBox = nullptr;
    QPointer<TControl> FPlacementTarget;
    QPointer<TCommonCustomForm> FForm;
    TSizeF FPopupSize { 0, 100 };
    bool FIsOpen = false;
    bool FPlacedAbove = false;
    TDropDownCloseReason FCloseReason = TDropDownCloseReason::Code;
    TNotifyEvent FOnPopup;
    TNotifyEvent FOnClosePopup;
};

/// Where a box of ASize goes for a target occupying ATarget, inside a client area of AClient
/// (all in the same coordinates): under the target, left-aligned with it, moved left to stay in
/// the area; above the target when it does not fit below but does above; otherwise on the side
/// with more room, shortened to fit. Above is set when the box went above.
TRectF PlaceDropDown(const TRectF& ATarget, const TSizeF& ASize, const TRectF& AClient, bool& Above);

} // namespace fw
