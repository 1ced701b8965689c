#include "framework/DropDown.h"

#include "framework/Forms.h"
#include "framework/ListStyles.h"

#include <algorithm>

namespace fw {

// ---------------------------------------------------------------- placement

TRectF PlaceDropDown(const TRectF& ATarget, const TSizeF& ASize, const TRectF& AClient, bool& Above)
{
    const float Width = std::min(ASize.Width, AClient.Width());
    float Left = std::min(ATarget.Left, AClient.Right - Width);
    Left = std::max(Left, AClient.Left);
    const float RoomBelow = std::max(0.0f, AClient.Bottom - ATarget.Bottom);
    const float RoomAbove = std::max(0.0f, ATarget.Top - AClient.Top);
    float Height = ASize.Height;
    if (Height <= RoomBelow)
        Above = false;
    else if (Height <= RoomAbove)
        Above = true;
    else {
        // Fits on neither side: take the roomier one and cut the box to it.
        Above = RoomAbove > RoomBelow;
        Height = Above ? RoomAbove : RoomBelow;
    }
    const float Top = Above ? ATarget.Top - Height : ATarget.Bottom;
    return { Left, Top, Left + Width, Top + Height };
}

// ---------------------------------------------------------------- TDropDownBox

TDropDownBox::TDropDownBox(TComponent* AOwner)
    : TStyledControl(AOwner)
{
    RegisterListStyles();
    Padding()->SetRect(TRectF(1, 1, 1, 1));
    SetClipChildren(true);
}

// ---------------------------------------------------------------- TDropDownPopup

TDropDownPopup::TDropDownPopup(TComponent* AOwner)
    : TControl(AOwner)
    , FBox(Create<TDropDownBox>(nullptr))
{
    HearRemovalsOnly();
    SetStored(false);
    SetLocked(true);
    // Anchored on every side, the transparent area keeps covering the form when it resizes.
    SetAnchors(AllAnchors);
    FBox->SetStored(false);
    FBox->SetParent(this);
    if (auto* Target = dynamic_cast<TControl*>(AOwner))
        SetPlacementTarget(Target);
}

TDropDownPopup::~TDropDownPopup()
{
    // Owners must not hear of a close while the popup itself goes away.
    FOnClosePopup = nullptr;
    FOnPopup = nullptr;
}

void TDropDownPopup::SetPlacementTarget(TControl* Value)
{
    if (FPlacementTarget.data() == Value)
        return;
    if (FPlacementTarget && FPlacementTarget.data() != Owner())
        FPlacementTarget->RemoveFreeNotification(this);
    FPlacementTarget = Value;
    if (Value && Value != Owner())
        Value->FreeNotification(this);
    if (FIsOpen)
        ClosePopup();
}

void TDropDownPopup::Notification(TComponent* AComponent, TOperation Operation)
{
    TControl::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FPlacementTarget.data()) {
        FPlacementTarget = nullptr;
        if (FIsOpen)
            ClosePopup();
    }
}

void TDropDownPopup::SetPopupSize(const TSizeF& Value)
{
    if (FPopupSize == Value)
        return;
    FPopupSize = Value;
    if (FIsOpen)
        UpdatePlacement();
}

TCommonCustomForm* TDropDownPopup::TargetForm() const
{
    TControl* Target = FPlacementTarget.data();
    if (!Target)
        return nullptr;
    IRoot* R = Target->Root();
    return R ? dynamic_cast<TCommonCustomForm*>(R->GetObject()) : nullptr;
}

bool TDropDownPopup::Popup()
{
    if (FIsOpen || ComponentState().testFlag(csDestroying))
        return false;
    TCommonCustomForm* Form = TargetForm();
    if (!Form || !FPlacementTarget->ParentedVisible())
        return false;
    QPointer<TDropDownPopup> Guard(this);
    if (FOnPopup) {
        FOnPopup(this);
        if (!Guard || FIsOpen)
            return false;
        // The handler may have moved or freed the target.
        Form = TargetForm();
        if (!Form)
            return false;
    }
    FForm = Form;
    FIsOpen = true;
    SetParent(Form);
    BringToFront();
    UpdatePlacement();
    Repaint();
    return true;
}

void TDropDownPopup::ClosePopup(TDropDownCloseReason Reason)
{
    if (!FIsOpen)
        return;
    FIsOpen = false;
    FCloseReason = Reason;
    Repaint();
    // Taken off the form but kept: the owner reuses it, content and all, for the next opening.
    SetParent(nullptr);
    FForm = nullptr;
    if (FOnClosePopup)
        FOnClosePopup(this);
}

void TDropDownPopup::UpdatePlacement()
{
    TCommonCustomForm* Form = FForm.data();
    TControl* Target = FPlacementTarget.data();
    if (!FIsOpen || !Form || !Target)
        return;
    const TRectF Client = Form->ClientRect();
    SetBounds(0, 0, Client.Width(), Client.Height());
    const TRectF TargetRect = Target->AbsoluteRect();
    TSizeF Size = FPopupSize;
    if (Size.Width <= 0)
        Size.Width = TargetRect.Width();
    const TRectF R = PlaceDropDown(TargetRect, Size, Client, FPlacedAbove);
    FBox->SetBounds(R.Left, R.Top, R.Width(), R.Height());
}

TRectF TDropDownPopup::PopupRect() const
{
    return FIsOpen ? FBox->BoundsRect() : TRectF();
}

void TDropDownPopup::MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y)
{
    // Only the area around the box reaches here: the box and its content take their own presses.
    (void)Button;
    (void)Shift;
    (void)X;
    (void)Y;
    ClosePopup(TDropDownCloseReason::OutsideClick);
}

void TDropDownPopup::MouseWheel(TShiftState Shift, int32_t WheelDelta, bool& Handled)
{
    TControl::MouseWheel(Shift, WheelDelta, Handled);
    // What lies under an open popup must not scroll away from it.
    Handled = true;
}

void TDropDownPopup::DialogKey(uint16_t& Key, TShiftState Shift)
{
    if (Key == vkEscape && FIsOpen) {
        Key = 0;
        ClosePopup(TDropDownCloseReason::Escape);
        return;
    }
    TControl::DialogKey(Key, Shift);
}

} // namespace fw

#include "moc_DropDown.cpp"
