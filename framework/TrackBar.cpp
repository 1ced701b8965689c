/*
 * Keeps a value inside a range and maps it to and from a thumb's position along one axis. Pointer
 * input goes through AxisPos, PosToValue and Snap to SetValue, while wheel and keys add a step and
 * call SetValue directly. SetValue stores, places the parts, repaints and then notifies. With
 * Tracking off, a drag works on FTrackValue and the release commits it to FValue. Geometry is
 * computed afresh from the size, range and value, so a change to one of these must be followed by
 * PlaceParts.
 */
#include "framework/TrackBar.h"

#include "framework/ButtonStyles.h"

#include <QPointer>

#include <algorithm>
#include <cmath>

namespace fw {

namespace {

// The thickness of the track line across the axis.
constexpr float TrackThickness = 4;
// The largest thumb, whatever the control's thickness.
constexpr float MaxThumbSide = 20;
// One wheel notch, as the platform reports it.
constexpr int32_t WheelNotch = 120;

} // namespace

TTrackBar::TTrackBar(TComponent* AOwner)
    : TStyledControl(AOwner)
{
    RegisterButtonStyles();
    SetSize(GetDefaultSize());
    SetCanFocus(true);
    SetAutoCapture(true);
}

// ---------------------------------------------------------------- range and value

void TTrackBar::SetMin(float AValue)
{
    if (FMin == AValue)
        return;
    FMin = AValue;
    // Keeps Min <= Max, which the clamp in Snap relies on. In a range of 0 to 10, a Min of 12
    // makes it 12 to 12, and the value follows to 12.
    if (FMax < FMin)
        FMax = FMin;
    if (!ComponentState().testFlag(csLoading))
        SetValue(FValue);
    PlaceParts();
}

void TTrackBar::SetMax(float AValue)
{
    if (FMax == AValue)
        return;
    FMax = AValue;
    if (FMin > FMax)
        FMin = FMax;
    if (!ComponentState().testFlag(csLoading))
        SetValue(FValue);
    PlaceParts();
}

void TTrackBar::SetFrequency(float AValue)
{
    if (FFrequency == AValue)
        return;
    // A negative step is stored as 0, which turns snapping off. The thumb's place does not depend
    // on the step, so it moves only if SetValue changes the value.
    FFrequency = std::max(0.0f, AValue);
    if (!ComponentState().testFlag(csLoading))
        SetValue(FValue);
}

float TTrackBar::Snap(float AValue) const
{
    // NaN fails every comparison, so the clamp at the end would let it through; infinities are
    // sent to Min as well.
    if (!std::isfinite(AValue))
        AValue = FMin;
    // Steps count from Min, not from zero: with Min 1 and a step of 3, 6 becomes 1 + round(5 / 3)
    // * 3 = 7. Rounding can overshoot, as when 10 in 0 to 10 with a step of 4 gives 12, and the
    // clamp then brings it back to 10.
    if (FFrequency > 0)
        AValue = FMin + std::round((AValue - FMin) / FFrequency) * FFrequency;
    return std::clamp(AValue, FMin, FMax);
}

void TTrackBar::SetValue(float AValue)
{
    // Min, Max and Value arrive from a stream in any order; Loaded puts the value in range.
    if (!ComponentState().testFlag(csLoading))
        AValue = Snap(AValue);
    if (FValue == AValue)
        return;
    // Stored and shown before DoChange, so a handler that reads Value or ThumbRect gets the new
    // state.
    FValue = AValue;
    PlaceParts();
    Repaint();
    if (!ComponentState().testFlag(csLoading))
        DoChange();
}

void TTrackBar::Loaded()
{
    TStyledControl::Loaded();
    // Written straight to the field, so that bringing a streamed value into range fires no
    // OnChange.
    FValue = Snap(FValue);
    PlaceParts();
}

void TTrackBar::SetOrientation(TOrientation AValue)
{
    if (FOrientation == AValue)
        return;
    FOrientation = AValue;
    // Turning a bar keeps its shape sensible: a horizontal one is wider than it is high.
    if (!ComponentState().testFlag(csLoading) && (FOrientation == TOrientation::Vertical) == (Width() > Height()))
        SetSize(Height(), Width());
    PlaceParts();
    Repaint();
}

float TTrackBar::LineSize() const
{
    if (FSmallChange > 0)
        return FSmallChange;
    if (FFrequency > 0)
        return FFrequency;
    // With the default range of 0 to 10 this is 0.1. A negative SmallChange counts as unset and
    // falls through to here or to Frequency.
    return (FMax - FMin) / 100;
}

float TTrackBar::PageSize() const
{
    // A tenth of the range can be too small to leave the current step: in 0 to 10 with Frequency 3
    // it is 1, which would snap back to where it was. Taking LineSize instead moves by 3.
    return std::max(LineSize(), (FMax - FMin) / 10);
}

void TTrackBar::DoChange()
{
    if (FOnChange)
        FOnChange(this);
}

void TTrackBar::DoTracking()
{
    if (FOnTracking)
        FOnTracking(this);
}

// ---------------------------------------------------------------- geometry

float TTrackBar::ThumbSide() const
{
    const float Across = FOrientation == TOrientation::Horizontal ? Height() : Width();
    return std::max(0.0f, std::min(Across, MaxThumbSide));
}

float TTrackBar::TrackStart() const
{
    // Half a thumb is kept free at either end, so the thumb stays inside the control at Min and
    // Max. At 100 by 20 its centre runs from 10 to 90, a length of 80.
    return ThumbSide() / 2;
}

float TTrackBar::TrackLength() const
{
    const float Along = FOrientation == TOrientation::Horizontal ? Width() : Height();
    return std::max(0.0f, Along - ThumbSide());
}

float TTrackBar::ValueToPos(float AValue) const
{
    if (FMax <= FMin)
        return TrackStart();
    // The clamp matters while loading, when the value may lie outside the range. At 100 by 20,
    // value 5 of 0 to 10 stands at 10 + 0.5 * 80 = 50.
    const float K = std::clamp((AValue - FMin) / (FMax - FMin), 0.0f, 1.0f);
    return TrackStart() + K * TrackLength();
}

float TTrackBar::PosToValue(float APos) const
{
    const float Length = TrackLength();
    // A control no longer than its thumb, or an empty range, has no scale to divide by. Points
    // beyond the ends need no test here, since Snap clamps them.
    if (Length <= 0 || FMax <= FMin)
        return FMin;
    return Snap(FMin + (APos - TrackStart()) / Length * (FMax - FMin));
}

TRectF TTrackBar::ThumbRect() const
{
    const float Side = ThumbSide();
    // With Tracking off, FValue stays put until the release, so the thumb has to follow
    // FTrackValue during the drag.
    const float Centre = ValueToPos(FDragging && !FTracking ? FTrackValue : FValue);
    if (FOrientation == TOrientation::Horizontal) {
        const float Top = (Height() - Side) / 2;
        return { Centre - Side / 2, Top, Centre + Side / 2, Top + Side };
    }
    const float Left = (Width() - Side) / 2;
    return { Left, Centre - Side / 2, Left + Side, Centre + Side / 2 };
}

float TTrackBar::AxisPos(float X, float Y) const
{
    return FOrientation == TOrientation::Horizontal ? X : Y;
}

void TTrackBar::PlaceParts()
{
    const TRectF Thumb = ThumbRect();
    const bool Horizontal = FOrientation == TOrientation::Horizontal;
    const float Start = TrackStart();
    // Taken from the thumb's rectangle, so the fill ends under the thumb's centre during an
    // untracked drag too.
    const float Centre = Horizontal ? (Thumb.Left + Thumb.Right) / 2 : (Thumb.Top + Thumb.Bottom) / 2;
    const float End = Start + TrackLength();
    auto Place = [&](const char* Name, float From, float To) {
        TControl* Part = StylePart(this, QLatin1String(Name));
        if (!Part)
            return;
        if (Horizontal)
            Part->SetBounds(From, (Height() - TrackThickness) / 2, std::max(0.0f, To - From), TrackThickness);
        else
            Part->SetBounds((Width() - TrackThickness) / 2, From, TrackThickness, std::max(0.0f, To - From));
    };
    Place("track", Start, End);
    Place("fill", Start, Centre);
    if (TControl* Part = StylePart(this, QStringLiteral("thumb")))
        Part->SetBoundsRect(Thumb);
}

// ---------------------------------------------------------------- input

void TTrackBar::MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y)
{
    QPointer<TTrackBar> Guard(this);
    TStyledControl::MouseDown(Button, Shift, X, Y);
    if (!Guard || Button != mbLeft)
        return;
    // A press on the thumb takes hold of it where it was pressed; a press on the track brings
    // the thumb's centre under the pointer first.
    const TRectF Thumb = ThumbRect();
    const float Pos = AxisPos(X, Y);
    const bool OnThumb = Thumb.Contains(TPointF(X, Y));
    // With the centre at 50, a press at 56 stores 6, and a move to 57 asks for the value at 51
    // instead of jumping to 57.
    FGrabOffset = OnThumb ? Pos - ValueToPos(FValue) : 0;
    // Set before FDragging, because from then on ThumbRect may read it, and a release without a
    // move commits it unchanged.
    FTrackValue = FValue;
    FDragging = true;
    if (!OnThumb)
        DragTo(X, Y);
}

void TTrackBar::MouseMove(TShiftState Shift, float X, float Y)
{
    QPointer<TTrackBar> Guard(this);
    TStyledControl::MouseMove(Shift, X, Y);
    if (Guard && FDragging)
        DragTo(X, Y);
}

void TTrackBar::DragTo(float X, float Y)
{
    const float NewValue = PosToValue(AxisPos(X, Y) - FGrabOffset);
    // SetValue runs OnChange, which may free the bar before OnTracking is due.
    QPointer<TTrackBar> Guard(this);
    if (FTracking) {
        SetValue(NewValue);
    } else if (FTrackValue != NewValue) {
        FTrackValue = NewValue;
        PlaceParts();
        Repaint();
    }
    if (Guard)
        DoTracking();
}

void TTrackBar::MouseUp(TMouseButton Button, TShiftState Shift, float X, float Y)
{
    QPointer<TTrackBar> Guard(this);
    TStyledControl::MouseUp(Button, Shift, X, Y);
    if (!Guard || !FDragging || Button != mbLeft)
        return;
    // Cleared before the commit, so that PlaceParts inside SetValue goes by FValue again.
    FDragging = false;
    if (!FTracking)
        SetValue(FTrackValue);
}

void TTrackBar::MouseWheel(TShiftState Shift, int32_t WheelDelta, bool& Handled)
{
    QPointer<TTrackBar> Guard(this);
    TStyledControl::MouseWheel(Shift, WheelDelta, Handled);
    if (!Guard || Handled || WheelDelta == 0 || !AbsoluteEnabled())
        return;
    // A delta of 240 counts as two notches and 180 as one and a half, while a smaller one such as
    // 40 is raised to a full notch.
    const float Notches = std::max(1.0f, std::abs(float(WheelDelta)) / WheelNotch);
    SetValue(FValue + (WheelDelta > 0 ? 1 : -1) * Notches * LineSize());
    Handled = true;
}

void TTrackBar::KeyDown(uint16_t& Key, QChar& KeyChar, TShiftState Shift)
{
    QPointer<TTrackBar> Guard(this);
    TStyledControl::KeyDown(Key, KeyChar, Shift);
    if (!Guard)
        return;
    float Target = FValue;
    switch (Key) {
    case vkLeft:
    case vkUp:
        Target -= LineSize();
        break;
    case vkRight:
    case vkDown:
        Target += LineSize();
        break;
    case vkPrior:
        Target -= PageSize();
        break;
    case vkNext:
        Target += PageSize();
        break;
    case vkHome:
        Target = FMin;
        break;
    case vkEnd:
        Target = FMax;
        break;
    default:
        return;
    }
    // Consumed even when the value is already at its end. Keys not listed above have returned by
    // now and are left for others to handle.
    Key = 0;
    KeyChar = QChar();
    SetValue(Target);
}

void TTrackBar::DoEnter()
{
    FFocusShown = true;
    SetStylePartVisible(this, QStringLiteral("focus"), true);
    TStyledControl::DoEnter();
}

void TTrackBar::DoExit()
{
    FFocusShown = false;
    SetStylePartVisible(this, QStringLiteral("focus"), false);
    TStyledControl::DoExit();
}

// ---------------------------------------------------------------- look

void TTrackBar::ApplyStyle()
{
    TStyledControl::ApplyStyle();
    SetStylePartVisible(this, QStringLiteral("focus"), FFocusShown);
    PlaceParts();
}

void TTrackBar::Painting()
{
    TStyledControl::Painting();
    ApplyEnabledLook(this);
}

void TTrackBar::Resize()
{
    const TLiveGuard<TTrackBar> Alive(this);
    TStyledControl::Resize();
    if (!Alive)
        return; // its OnResize handler freed it
    PlaceParts();
}

} // namespace fw

#include "moc_TrackBar.cpp"
