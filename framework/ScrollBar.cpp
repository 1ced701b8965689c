/*
 * Maps a value in a range onto a thumb's position along a track, and maps pointer, wheel and key
 * input back onto that value. Input handlers work out a wanted value and hand it to SetValue,
 * which clamps it, moves the thumb and then reports the change. ThumbRect is the shared geometry:
 * the style's part, the fallback painting and the drag arithmetic are all derived from it. While
 * csLoading is set clamping is suspended, and Loaded makes up for it.
 */
#include "framework/ScrollBar.h"

#include "framework/Canvas.h"
#include "framework/ContainerStyles.h"

#include <QPointer>

#include <algorithm>

namespace fw {

namespace {

// A thumb never gets shorter than this, so that it can still be grabbed.
constexpr float MinThumbLength = 16;

} // namespace

TScrollBar::TScrollBar(TComponent* AOwner)
    : TStyledControl(AOwner)
{
    RegisterContainerStyles();
    SetSize(GetDefaultSize());
    SetAutoCapture(true);
}

void TScrollBar::SetMin(float Value)
{
    if (FMin == Value)
        return;
    FMin = Value;
    ClampValue();
    UpdateThumb();
}

void TScrollBar::SetMax(float Value)
{
    if (FMax == Value)
        return;
    FMax = Value;
    ClampValue();
    UpdateThumb();
}

void TScrollBar::SetViewportSize(float Value)
{
    // Negative sizes become 0 before the comparison, so setting -5 on a bar already at 0 changes
    // nothing.
    Value = std::max(0.0f, Value);
    if (FViewportSize == Value)
        return;
    FViewportSize = Value;
    ClampValue();
    UpdateThumb();
}

void TScrollBar::SetValue(float Value)
{
    // A stream may set Value before Min and Max: keep it as read until Loaded.
    if (!ComponentState().testFlag(csLoading))
        Value = std::clamp(Value, FMin, MaxValue());
    if (FValue == Value)
        return;
    FValue = Value;
    UpdateThumb();
    DoChanged();
}

void TScrollBar::SetOrientation(TOrientation Value)
{
    if (FOrientation == Value)
        return;
    FOrientation = Value;
    UpdateThumb();
}

void TScrollBar::Loaded()
{
    // The inherited call comes first because ClampValue does nothing while csLoading is set. A
    // streamed value is checked here against the final Min and Max, whatever order they were read
    // in.
    TStyledControl::Loaded();
    ClampValue();
    UpdateThumb();
}

float TScrollBar::MaxValue() const
{
    // The outer max keeps the upper bound from dropping below FMin, which std::clamp requires.
    // With 0..100 and a viewport of 25 the result is 75; with a viewport of 200 it is 0.
    return std::max(FMin, FMax - FViewportSize);
}

void TScrollBar::ClampValue()
{
    if (ComponentState().testFlag(csLoading))
        return;
    const float Clamped = std::clamp(FValue, FMin, MaxValue());
    if (Clamped == FValue)
        return;
    // Written directly, without SetValue, so the thumb is not moved here; callers follow up with
    // UpdateThumb.
    FValue = Clamped;
    DoChanged();
}

void TScrollBar::DoChanged()
{
    Repaint();
    if (FOnChange)
        FOnChange(this);
}

float TScrollBar::TrackLength() const
{
    return FOrientation == TOrientation::Horizontal ? Width() : Height();
}

float TScrollBar::PageSize() const
{
    // Without a viewport a page is a tenth of the range.
    return FViewportSize > 0 ? FViewportSize : (FMax - FMin) / 10;
}

// The value is scaled over the room the thumb leaves free, not over the whole track. For a 150 by
// 14 horizontal bar with range 0..100, viewport 25 and value 30, the thumb is 37.5 long and starts
// at 30 / 75 * 112.5 = 45. An empty range gives a thumb that fills the track.
TRectF TScrollBar::ThumbRect() const
{
    const float Length = TrackLength();
    const float Thickness = FOrientation == TOrientation::Horizontal ? Height() : Width();
    const float Range = FMax - FMin;
    float ThumbLength = Length;
    if (Range > 0) {
        ThumbLength = FViewportSize > 0 ? Length * std::min(1.0f, FViewportSize / Range) : Thickness;
        // The track length wins over the minimum, so on a track of 10 the thumb is 10 long, not
        // 16.
        ThumbLength = std::min(Length, std::max(ThumbLength, MinThumbLength));
    }
    const float Travel = MaxValue() - FMin;
    const float Start = Travel > 0 ? (FValue - FMin) / Travel * (Length - ThumbLength) : 0;
    if (FOrientation == TOrientation::Horizontal)
        return TRectF(Start, 0, Start + ThumbLength, Height());
    return TRectF(0, Start, Width(), Start + ThumbLength);
}

void TScrollBar::ApplyStyle()
{
    // A missing part, or one that is not a control, leaves nullptr, and UpdateThumb then only
    // repaints.
    FThumbPart = dynamic_cast<TControl*>(FindStyleResource(QStringLiteral("thumb")));
    UpdateThumb();
}

void TScrollBar::FreeStyle()
{
    FThumbPart = nullptr;
}

void TScrollBar::Resize()
{
    const TLiveGuard<TScrollBar> Alive(this);
    TStyledControl::Resize();
    if (!Alive)
        return; // its OnResize handler freed it
    UpdateThumb();
}

void TScrollBar::UpdateThumb()
{
    // The part is inset by its own margins, while hit testing uses the full ThumbRect, so a press
    // in the margin still takes hold of the thumb.
    if (FThumbPart)
        FThumbPart->SetBoundsRect(FThumbPart->Margins()->PaddingRect(ThumbRect()));
    Repaint();
}

void TScrollBar::Paint()
{
    if (ResourceLink())
        return;
    // No style offered a look: plain grey rectangles keep the bar usable.
    TCanvas* C = Canvas();
    if (!C)
        return;
    C->Fill()->SetKind(TBrushKind::Solid);
    C->Fill()->SetColor(0xFFE0E0E0);
    C->FillRect(LocalRect(), 1); // the canvas applies AbsoluteOpacity
    C->Fill()->SetColor(0xFFA0A0A0);
    C->FillRect(ThumbRect(), 1);
}

void TScrollBar::MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y)
{
    QPointer<TScrollBar> Guard(this);
    TStyledControl::MouseDown(Button, Shift, X, Y);
    if (!Guard || Button != mbLeft)
        return;
    const TRectF Thumb = ThumbRect();
    const float P = AlongAxis(X, Y);
    const float ThumbStart = AlongAxis(Thumb.Left, Thumb.Top);
    const float ThumbEnd = AlongAxis(Thumb.Right, Thumb.Bottom);
    if (P >= ThumbStart && P < ThumbEnd) {
        FTracking = true;
        // Remembering the grip point stops the thumb from jumping to the pointer on the first
        // move: pressing at 55 on a thumb that starts at 45 keeps an offset of 10.
        FTrackOffset = P - ThumbStart;
        return;
    }
    // A press on the track pages once towards the pointer.
    SetValue(P < ThumbStart ? FValue - PageSize() : FValue + PageSize());
}

void TScrollBar::MouseMove(TShiftState Shift, float X, float Y)
{
    QPointer<TScrollBar> Guard(this);
    TStyledControl::MouseMove(Shift, X, Y);
    if (!Guard || !FTracking)
        return;
    const TRectF Thumb = ThumbRect();
    const float ThumbLength = AlongAxis(Thumb.Width(), Thumb.Height());
    const float Room = TrackLength() - ThumbLength;
    // A thumb that fills the track has nowhere to go, and dividing by Room would fail.
    if (Room <= 0)
        return;
    const float Start = AlongAxis(X, Y) - FTrackOffset;
    // Inverse of the formula in ThumbRect. With Room 112.5, offset 10 and the pointer at 70, Start
    // is 60 and the value 60 / 112.5 * 75 = 40. Positions beyond the track are left to SetValue to
    // clamp.
    SetValue(FMin + Start / Room * (MaxValue() - FMin));
}

void TScrollBar::MouseUp(TMouseButton Button, TShiftState Shift, float X, float Y)
{
    // Cleared before the inherited call, so the drag has ended by the time that runs and no member
    // is touched after it.
    FTracking = false;
    TStyledControl::MouseUp(Button, Shift, X, Y);
}

void TScrollBar::MouseWheel(TShiftState Shift, int32_t WheelDelta, bool& Handled)
{
    QPointer<TScrollBar> Guard(this);
    TStyledControl::MouseWheel(Shift, WheelDelta, Handled);
    if (!Guard || Handled || WheelDelta == 0)
        return;
    const float Old = FValue;
    SetValue(FValue - float(WheelDelta) / 120 * FSmallChange);
    // Stays false when the value could not move, for instance at the end of the range, so the
    // caller can offer the wheel elsewhere. Guard is tested first because a change handler may
    // have freed the bar.
    Handled = Guard && FValue != Old;
}

void TScrollBar::KeyDown(uint16_t& Key, QChar& KeyChar, TShiftState Shift)
{
    QPointer<TScrollBar> Guard(this);
    TStyledControl::KeyDown(Key, KeyChar, Shift);
    if (!Guard || Key == 0)
        return;
    float NewValue = FValue;
    switch (Key) {
    case vkLeft:
    case vkUp:
        NewValue -= FSmallChange;
        break;
    case vkRight:
    case vkDown:
        NewValue += FSmallChange;
        break;
    case vkPrior:
        NewValue -= PageSize();
        break;
    case vkNext:
        NewValue += PageSize();
        break;
    case vkHome:
        NewValue = FMin;
        break;
    case vkEnd:
        NewValue = MaxValue();
        break;
    default:
        return;
    }
    SetValue(NewValue);
    // The key counts as used even if the value was already at its limit, unlike the wheel. Key
    // belongs to the caller, so writing it does not depend on the bar still existing.
    Key = 0;
}

} // namespace fw

#include "moc_ScrollBar.cpp"
