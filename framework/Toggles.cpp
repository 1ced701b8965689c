/*
 * Turns clicks, Space and thumb drags into checked-state changes for the check box, radio button
 * and switch. Space goes through Click, and Click through SetIsChecked, which stores the new
 * state, updates the look and then runs the change handler. A drag of the switch ends in
 * SetIsChecked too, or in a slide back to the end it came from. Handlers may free the control, so
 * input methods that carry on after one hold a guard and stop once it is empty. ApplyStyle sets
 * the style parts again from the stored fields.
 */
#include "framework/Toggles.h"

#include "framework/Animations.h"
#include "framework/ButtonStyles.h"
#include "framework/Shapes.h"

#include <QPointer>

#include <algorithm>

namespace fw {

namespace {

// Either the key code or the character is enough, which is why ConsumeKey clears both: with one
// left set, this test would still match.
bool IsSpace(uint16_t Key, QChar KeyChar)
{
    return Key == vkSpace || KeyChar == QLatin1Char(' ');
}

void ConsumeKey(uint16_t& Key, QChar& KeyChar)
{
    Key = 0;
    KeyChar = QChar();
}

} // namespace

// ---------------------------------------------------------------- TCheckControl

TCheckControl::TCheckControl(TComponent* AOwner)
    : TTextControl(AOwner)
{
    RegisterButtonStyles();
    // Inside a constructor the virtual call stops at this class, so the size is 120 by 19 even if
    // a derived class overrides GetDefaultSize.
    SetSize(GetDefaultSize());
    SetCanFocus(true);
    SetAutoCapture(true);
}

void TCheckControl::DoChange()
{
    if (FOnChange)
        FOnChange(this);
}

void TCheckControl::KeyDown(uint16_t& Key, QChar& KeyChar, TShiftState Shift)
{
    QPointer<TCheckControl> Guard(this);
    // Key and KeyChar are references: if the base call clears both, the test below no longer sees
    // Space and no click follows.
    TTextControl::KeyDown(Key, KeyChar, Shift);
    if (!Guard || !IsSpace(Key, KeyChar))
        return;
    ConsumeKey(Key, KeyChar);
    Click();
}

void TCheckControl::DoEnter()
{
    // Kept in a field because ApplyStyle runs UpdateLook, which reads it again; a style applied
    // while the control has focus then shows the focus part.
    FFocusShown = true;
    UpdateLook();
    TTextControl::DoEnter();
}

void TCheckControl::DoExit()
{
    FFocusShown = false;
    UpdateLook();
    TTextControl::DoExit();
}

void TCheckControl::UpdateLook()
{
    if (ComponentState().testFlag(csDestroying))
        return;
    SetStylePartVisible(this, QStringLiteral("check"), FIsChecked);
    SetStylePartVisible(this, QStringLiteral("focus"), FFocusShown);
    Repaint();
}

void TCheckControl::ApplyStyle()
{
    TTextControl::ApplyStyle();
    UpdateLook();
}

// ---------------------------------------------------------------- TCheckBox

TCheckBox::TCheckBox(TComponent* AOwner)
    : TCheckControl(AOwner)
{
}

void TCheckBox::SetIsChecked(bool Value)
{
    if (FIsChecked == Value)
        return;
    FIsChecked = Value;
    UpdateLook();
    if (ComponentState().testFlag(csLoading))
        return;
    // Comes last, since the handler may free the box and nothing after it touches a member.
    DoChange();
}

void TCheckBox::Click()
{
    if (ComponentState().testFlag(csDesigning))
        return;
    QPointer<TCheckBox> Guard(this);
    SetIsChecked(!FIsChecked);
    if (Guard)
        TCheckControl::Click();
}

// ---------------------------------------------------------------- TRadioButton

TRadioButton::TRadioButton(TComponent* AOwner)
    : TCheckControl(AOwner)
{
}

bool TRadioButton::SameGroup(const TRadioButton* Other) const
{
    // Leaving out the button itself keeps UncheckGroup from undoing the check just made. Two
    // buttons named "size" match under different parents; two unnamed ones go on to the parent
    // test.
    if (!Other || Other == this || Other->FGroupName != FGroupName)
        return false;
    // Unnamed groups are per parent, so two unrelated panels of radio buttons do not interfere.
    return !FGroupName.isEmpty() || Other->Parent() == Parent();
}

void TRadioButton::SetIsChecked(bool Value)
{
    if (FIsChecked == Value)
        return;
    FIsChecked = Value;
    UpdateLook();
    // While loading, the group is left alone, so the streamed states stand as they were read.
    if (ComponentState().testFlag(csLoading))
        return;
    // Unchecking the others runs their handlers, and one of those may free this button before its
    // own event is due. This button already reads as checked in those handlers.
    QPointer<TRadioButton> Guard(this);
    if (Value)
        UncheckGroup();
    if (Guard)
        DoChange();
}

void TRadioButton::UncheckGroup()
{
    // Gathered before the first change, because a handler may add, move or free controls in the
    // tree being walked. A button freed on the way leaves a null pointer, which is skipped.
    // Passing false below never comes back into UncheckGroup, so the calls do not recurse through
    // the group.
    QList<QPointer<TRadioButton>> Others;
    for (TControl* C : ControlsOfTree(this))
        if (auto* R = dynamic_cast<TRadioButton*>(C); R && SameGroup(R) && R->FIsChecked)
            Others.append(R);
    for (const QPointer<TRadioButton>& R : Others)
        if (R)
            R->SetIsChecked(false);
}

void TRadioButton::Click()
{
    if (ComponentState().testFlag(csDesigning))
        return;
    QPointer<TRadioButton> Guard(this);
    // Does nothing when the button is already checked, but the click below still goes through.
    SetIsChecked(true);
    if (Guard)
        TCheckControl::Click();
}

// ---------------------------------------------------------------- TSwitch

TSwitch::TSwitch(TComponent* AOwner)
    : TStyledControl(AOwner)
{
    RegisterButtonStyles();
    SetSize(GetDefaultSize());
    SetCanFocus(true);
    SetAutoCapture(true);
}

void TSwitch::SetIsChecked(bool Value)
{
    if (FIsChecked == Value)
        return;
    FIsChecked = Value;
    const float Target = Value ? 1.0f : 0.0f;
    if (ComponentState().testFlag(csLoading) || !Root()) {
        // A slide still running would go on writing ThumbPosition over the value set next. This
        // path moves the thumb at once and returns before DoSwitch.
        TAnimator::StopPropertyAnimation(this, QStringLiteral("ThumbPosition"));
        SetThumbPosition(Target);
        return;
    }
    SlideTo(Target);
    DoSwitch();
}

// From position 0.25 to 1 the slide lasts 0.2 * 0.75 = 0.15 seconds, so the thumb keeps the same
// average speed from wherever a drag left it.
void TSwitch::SlideTo(float Target)
{
    // The slide takes the share of the full duration that is still to travel.
    const float Duration = SlideDuration * std::abs(Target - FThumbPosition);
    TAnimator::AnimateFloat(this, QStringLiteral("ThumbPosition"), Target, Duration);
}

float TSwitch::ThumbTravel() const
{
    // Equals the travel PlaceParts uses while the thumb has a size, because the thumb and its two
    // insets add up to the height: 78 - 35 = 43 pixels at the default size.
    return std::max(0.0f, Width() - Height());
}

void TSwitch::MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y)
{
    QPointer<TSwitch> Guard(this);
    TStyledControl::MouseDown(Button, Shift, X, Y);
    if (!Guard || Button != mbLeft)
        return;
    FDragging = true;
    FDragged = false;
    // Clears a leftover from an earlier drag whose release was not followed by a click; otherwise
    // this press would lose its own.
    FSuppressClick = false;
    FDragStartX = X;
    FDragStartPosition = FThumbPosition;
}

void TSwitch::MouseMove(TShiftState Shift, float X, float Y)
{
    QPointer<TSwitch> Guard(this);
    TStyledControl::MouseMove(Shift, X, Y);
    if (!Guard || !FDragging)
        return;
    // A few pixels of wobble during a click are not a drag.
    constexpr float DragThreshold = 4;
    if (!FDragged && std::abs(X - FDragStartX) < DragThreshold)
        return;
    // Done once, as the drag begins, so that a running slide does not pull the thumb away from the
    // pointer.
    if (!FDragged)
        TAnimator::StopPropertyAnimation(this, QStringLiteral("ThumbPosition"));
    FDragged = true;
    // Positions are measured from where the press began, not from the last move, so rounding does
    // not build up. With 43 pixels of travel, moving 21.5 to the right from 0 gives 0.5.
    const float Travel = ThumbTravel();
    if (Travel > 0)
        SetThumbPosition(FDragStartPosition + (X - FDragStartX) / Travel);
}

void TSwitch::MouseUp(TMouseButton Button, TShiftState Shift, float X, float Y)
{
    QPointer<TSwitch> Guard(this);
    TStyledControl::MouseUp(Button, Shift, X, Y);
    if (!Guard || Button != mbLeft || !FDragging)
        return;
    FDragging = false;
    if (!FDragged)
        return;
    FDragged = false;
    FSuppressClick = PointInObjectLocal(X, Y);
    const bool On = FThumbPosition >= 0.5f;
    // When the nearer end matches the current state, SetIsChecked would return early and leave the
    // thumb midway, so the slide is started directly.
    if (On == FIsChecked)
        SlideTo(On ? 1.0f : 0.0f);
    else
        SetIsChecked(On);
}

void TSwitch::SetThumbPosition(float Value)
{
    // Both the animation and the drag write through here; the clamp holds the thumb at its end
    // when the pointer goes past it.
    Value = std::clamp(Value, 0.0f, 1.0f);
    if (FThumbPosition == Value)
        return;
    FThumbPosition = Value;
    PlaceParts();
    Repaint();
}

void TSwitch::DoSwitch()
{
    if (FOnSwitch)
        FOnSwitch(this);
}

void TSwitch::Click()
{
    if (ComponentState().testFlag(csDesigning))
        return;
    // Swallows a single click and resets the flag, so the next one toggles again.
    if (FSuppressClick) {
        FSuppressClick = false;
        return;
    }
    QPointer<TSwitch> Guard(this);
    SetIsChecked(!FIsChecked);
    if (Guard)
        TStyledControl::Click();
}

void TSwitch::KeyDown(uint16_t& Key, QChar& KeyChar, TShiftState Shift)
{
    QPointer<TSwitch> Guard(this);
    TStyledControl::KeyDown(Key, KeyChar, Shift);
    if (!Guard || !IsSpace(Key, KeyChar))
        return;
    ConsumeKey(Key, KeyChar);
    Click();
}

void TSwitch::DoEnter()
{
    FFocusShown = true;
    SetStylePartVisible(this, QStringLiteral("focus"), true);
    TStyledControl::DoEnter();
}

void TSwitch::DoExit()
{
    FFocusShown = false;
    SetStylePartVisible(this, QStringLiteral("focus"), false);
    TStyledControl::DoExit();
}

void TSwitch::ApplyStyle()
{
    TStyledControl::ApplyStyle();
    SetStylePartVisible(this, QStringLiteral("focus"), FFocusShown);
    PlaceParts();
}

void TSwitch::Painting()
{
    TStyledControl::Painting();
    ApplyEnabledLook(this);
}

void TSwitch::Resize()
{
    const TLiveGuard<TSwitch> Alive(this);
    TStyledControl::Resize();
    if (!Alive)
        return; // its OnResize handler freed it
    PlaceParts();
}

// The track is a pill as high as the control; the thumb is a circle inside it that travels from
// the left end (off) to the right end (on), and the on colour fades in as it goes.
void TSwitch::PlaceParts()
{
    const float Radius = Height() / 2;
    for (const char* Name : { "track", "trackon", "focus" })
        if (auto* R = dynamic_cast<TRectangle*>(StylePart(this, QLatin1String(Name)))) {
            R->SetXRadius(Radius);
            R->SetYRadius(Radius);
        }
    if (TControl* On = StylePart(this, QStringLiteral("trackon")))
        On->SetOpacity(FThumbPosition);
    if (TControl* Thumb = StylePart(this, QStringLiteral("thumb"))) {
        // At the default 78 by 35 the inset is 3 (35 / 8 is more), the side 29 and the travel 43,
        // so position 0.5 puts the thumb's left edge at 24.5. Below a height of 24 the inset
        // shrinks with the control.
        const float Inset = std::min(3.0f, Height() / 8);
        const float Side = std::max(0.0f, Height() - 2 * Inset);
        const float Travel = std::max(0.0f, Width() - 2 * Inset - Side);
        Thumb->SetBounds(Inset + Travel * FThumbPosition, Inset, Side, Side);
    }
}

} // namespace fw

#include "moc_Toggles.cpp"
