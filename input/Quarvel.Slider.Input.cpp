// The slider's drawing (track, filled part, ticks and their labels, thumbs, value bubbles) and
// its mouse and key input. Every value goes through the thumb request or the value setters.

#include "input/Quarvel.Slider.h"

#include "framework/Canvas.h"
#include "framework/SysUtils.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Quarvel {

namespace {

// Draws the slider and turns presses, drags and keys into values. ValueToX and XToValue are
// inverse maps between values and track positions, so painting and mouse input share one geometry.
// A press picks the active thumb and starts a drag, moves feed SetThumbValue, and the release
// reports a finished change if the pair differs from the one saved at the press. Keys go through
// the value setters instead, with no drag state. Painting reads the same values, active thumb and
// drag flag, so input that alters only the last two has to repaint by itself.
constexpr fw::TAlphaColor SliderWhite = 0xFFFFFFFF;
constexpr float TickLength = 5;
constexpr float LabelGap = 4;
constexpr float BubbleRadius = 6;
constexpr float PointerHalfWidth = 6;

void SliderSetSolidFill(fw::TCanvas* ACanvas, fw::TAlphaColor Color)
{
    ACanvas->Fill()->SetKind(fw::TBrushKind::Solid);
    ACanvas->Fill()->SetColor(Color);
}

} // namespace

// ---------------------------------------------------------------- horizontal geometry

float TQuarvelSlider::TrackLeft() const
{
    // The inset of half a thumb plus 2 keeps a thumb centred on the track's end inside the
    // padding: with no padding and a thumb of 20 the track starts at 12 and the thumb covers 2 to
    // 22.
    return Padding()->Left() + FThumbSize / 2 + 2;
}

float TQuarvelSlider::TrackRight() const
{
    return Width() - Padding()->Right() - FThumbSize / 2 - 2;
}

float TQuarvelSlider::ValueToX(double V) const
{
    // An empty or reversed range has no scale, so this avoids the division by zero and puts each
    // value at the left end.
    if (FMin >= FMax)
        return TrackLeft();
    // For 0 to 200 on a track from 12 to 248, the value 50 lands at 12 + 0.25 * 236 = 71.
    return float(TrackLeft() + (V - FMin) / (FMax - FMin) * double(TrackRight() - TrackLeft()));
}

double TQuarvelSlider::XToValue(float X) const
{
    const float Left = TrackLeft();
    const float Right = TrackRight();
    // A control too narrow to hold a track would divide by zero or run backwards here.
    if (Left >= Right)
        return FMin;
    // The result is not limited to the range: a pointer dragged past the track's end gives a value
    // beyond Max or Min, and SetThumbValue brings it back.
    return FMin + double(X - Left) / double(Right - Left) * (FMax - FMin);
}

double TQuarvelSlider::KeyStep() const
{
    if (FStep > 0)
        return FStep;
    // Without a step, a key moves a hundredth of the range, but at least one unit of the last
    // decimal, since SnapValue would round a smaller move away. For 0 to 10 with no decimals that
    // is max(0.1, 1) = 1.
    return std::max(float(FMax - FMin) / 100.0f, std::pow(10.0f, float(-FDecimalDigits)));
}

// ---------------------------------------------------------------- drawing

void TQuarvelSlider::Paint()
{
    fw::TCanvas* ACanvas = Canvas();
    // While loading, the values are not yet fitted to the range; Loaded repaints through
    // ApplyThemeColors once they are.
    if (!ACanvas || IsLoading() || IsDestroying())
        return;
    const float Cy = TrackCentreY();
    const float HalfTrack = FTrackThickness / 2;
    const fw::TAlphaColor Fill = EffectiveFillColor();

    SliderSetSolidFill(ACanvas, EffectiveTrackColor());
    ACanvas->FillRect(
        fw::TRectF(TrackLeft(), Cy - HalfTrack, TrackRight(), Cy + HalfTrack), HalfTrack, HalfTrack, fw::AllCorners, 1);

    const float Start = FRange ? ValueToX(FLow) : TrackLeft();
    const float End = ValueToX(FHigh);
    // Nothing is filled when the single value sits at Min or both range values coincide.
    if (End > Start) {
        SliderSetSolidFill(ACanvas, Fill);
        ACanvas->FillRect(
            fw::TRectF(Start, Cy - HalfTrack, End, Cy + HalfTrack), HalfTrack, HalfTrack, fw::AllCorners, 1);
    }

    if (FTickInterval > 0 && FMax > FMin)
        PaintTicks(ACanvas);

    // The active thumb is drawn last, so it lies on top where the two overlap.
    if (!FRange) {
        DrawThumb(ACanvas, ValueToX(FHigh), TQuarvelSliderThumb::stHigh);
    } else if (FActiveThumb == TQuarvelSliderThumb::stHigh) {
        DrawThumb(ACanvas, ValueToX(FLow), TQuarvelSliderThumb::stLow);
        DrawThumb(ACanvas, ValueToX(FHigh), TQuarvelSliderThumb::stHigh);
    } else {
        DrawThumb(ACanvas, ValueToX(FHigh), TQuarvelSliderThumb::stHigh);
        DrawThumb(ACanvas, ValueToX(FLow), TQuarvelSliderThumb::stLow);
    }

    const bool Always = FShowValue == TQuarvelSliderValueDisplay::svAlways;
    if (!Always && !(FShowValue == TQuarvelSliderValueDisplay::svWhileDragging && FDragging))
        return;
    // While dragging, only the moving thumb's bubble shows; with svAlways both do, the high one
    // drawn over the low one.
    if (FRange && (Always || FActiveThumb == TQuarvelSliderThumb::stLow))
        DrawValueBubble(ACanvas, FLow, ValueToX(FLow));
    if (!FRange || Always || FActiveThumb == TQuarvelSliderThumb::stHigh)
        DrawValueBubble(ACanvas, FHigh, ValueToX(FHigh));
}

// Count is the index of the last tick, so there are Count + 1 ticks. The 1e-9 makes up for
// division error: 0.3 / 0.1 comes out just under 3 and would otherwise lose the tick at Max. The
// caller guarantees a positive interval and Max above Min.
void TQuarvelSlider::PaintTicks(fw::TCanvas* ACanvas)
{
    const float Cy = TrackCentreY();
    const float Below = Cy + FThumbSize / 2;
    const fw::TAlphaColor Color = EffectiveLabelColor();
    // Saturated for an absurdly fine interval, and kept one below the largest count so that the
    // index past the last tick still fits.
    const int64_t Count
        = std::min(fw::Trunc((FMax - FMin) / FTickInterval + 1e-9), std::numeric_limits<int64_t>::max() - 1);
    ACanvas->Stroke()->SetKind(fw::TBrushKind::Solid);
    ACanvas->Stroke()->SetColor(Color);
    ACanvas->Stroke()->SetThickness(1);
    ACanvas->SetFont(FFont.get());
    SliderSetSolidFill(ACanvas, Color);
    const auto PixelOf = [this](int64_t I) { return fw::Round(ValueToX(FMin + double(I) * FTickInterval)); };
    // Ticks are drawn on whole pixels, so of ticks finer than a pixel only the first of each pixel
    // shows: the others are skipped rather than drawn (and their labels formatted) over it. The
    // pixels grow with the index, so the first tick past a pixel is found by halving.
    const auto FirstPast = [&](int64_t I, int64_t Pixel) {
        // The next tick is tried first, which settles the usual case of ticks more than a pixel
        // apart with a single test.
        int64_t Lo = I + 1;
        if (Lo > Count || PixelOf(Lo) > Pixel)
            return Lo;
        // Count + 1 stands for "no tick left" and ends the drawing loop.
        int64_t Hi = Count + 1;
        while (Lo < Hi) {
            // Halving the distance rather than the sum keeps Mid from overflowing when Count is
            // near the int64 limit.
            const int64_t Mid = Lo + (Hi - Lo) / 2;
            if (PixelOf(Mid) > Pixel)
                Hi = Mid;
            else
                Lo = Mid + 1;
        }
        return Lo;
    };
    // Far enough left that the first label passes the crowding test.
    float LastLabelRight = -1e9f;
    for (int64_t I = 0; I <= Count;) {
        const double V = FMin + double(I) * FTickInterval;
        const int64_t Pixel = PixelOf(I);
        // A line of thickness 1 centred on the half covers one whole pixel column: 71.5 covers 71
        // to 72.
        const float X = float(Pixel) + 0.5f;
        // The index moves on before the label tests, so that either continue below reaches the
        // next tick instead of repeating this one. V and Pixel must therefore be read first.
        I = FirstPast(I, Pixel);
        ACanvas->DrawLine(fw::TPointF(X, Below + 2), fw::TPointF(X, Below + 2 + TickLength), 1);
        if (!FShowTickLabels)
            continue;
        const QString Text = FormatValue(V);
        const float W = ACanvas->TextWidth(Text);
        // A label that would crowd its left neighbour is left out; its tick stays.
        if (X - W / 2 <= LastLabelRight + LabelGap)
            continue;
        // The label starts 9 below the thumb, clear of the tick that ends at 7. RequiredHeight
        // reserves the same 9 plus the label height, so the two must change together.
        ACanvas->FillText(fw::TRectF(X - W / 2 - 2, Below + 9, X + W / 2 + 2, Below + 9 + TickLabelHeight()), Text,
            false, 1, {}, fw::TTextAlign::Center, fw::TTextAlign::Leading);
        LastLabelRight = X + W / 2;
    }
}

void TQuarvelSlider::DrawThumb(fw::TCanvas* ACanvas, float X, TQuarvelSliderThumb Thumb)
{
    const float Cy = TrackCentreY();
    const float Half = FThumbSize / 2;
    fw::TRectF Square(X - Half, Cy - Half, X + Half, Cy + Half);
    const fw::TAlphaColor Fill = EffectiveFillColor();
    // The halo marks the thumb that keys or the drag will move; a single thumb gets it whatever
    // FActiveThumb holds.
    if ((IsFocused() || FDragging) && (!FRange || Thumb == FActiveThumb)) {
        fw::TRectF Halo = Square;
        Halo.Inflate(5, 5);
        SliderSetSolidFill(ACanvas, ColorWithAlpha(Fill, 0x40));
        ACanvas->FillEllipse(Halo, 1);
    }
    SliderSetSolidFill(ACanvas, SliderWhite);
    ACanvas->FillEllipse(Square, 1);
    // Leaves a white ring 2.5 wide around the coloured centre.
    Square.Inflate(-2.5f, -2.5f);
    SliderSetSolidFill(ACanvas, Fill);
    ACanvas->FillEllipse(Square, 1);
}

fw::TRectF TQuarvelSlider::ValueBubbleRect(float TextWidth, float X) const
{
    const float W = TextWidth + 16;
    // BubbleSpace reserves 8 more than this height, which leaves room for the pointer of 6 below
    // the body.
    const float H = float(std::ceil(double(FFont->Size()) * 1.5) + 8);
    const float Top = Padding()->Top();
    fw::TRectF Body(X - W / 2, Top, X + W / 2, Top + H);
    // The left edge is corrected before the right, so a bubble wider than the control ends flush
    // right and overruns on the left.
    if (Body.Left < 0)
        Body.Offset(-Body.Left, 0);
    if (Body.Right > Width())
        Body.Offset(Width() - Body.Right, 0);
    return Body;
}

void TQuarvelSlider::DrawValueBubble(fw::TCanvas* ACanvas, double AValue, float X)
{
    const QString Text = FormatValue(AValue);
    ACanvas->SetFont(FFont.get());
    // Bold is set before the text is measured, so the bubble fits the text as it is drawn.
    ACanvas->Font()->SetStyle(ACanvas->Font()->Style() | fw::TFontStyle::fsBold);
    const fw::TRectF Body = ValueBubbleRect(ACanvas->TextWidth(Text), X);
    const fw::TAlphaColor Fill = EffectiveFillColor();
    SliderSetSolidFill(ACanvas, Fill);
    ACanvas->FillRect(Body, BubbleRadius, BubbleRadius, fw::AllCorners, 1);
    // The tip stays at the thumb even when the body was shifted to fit the control. The base
    // starts half a unit inside the body so that no seam shows.
    const fw::TPolygon Pointer { fw::TPointF(X - PointerHalfWidth, Body.Bottom - 0.5f),
        fw::TPointF(X + PointerHalfWidth, Body.Bottom - 0.5f), fw::TPointF(X, Body.Bottom + PointerHalfWidth) };
    ACanvas->FillPolygon(Pointer, 1);
    SliderSetSolidFill(ACanvas, GetContrastingTextColor(Fill));
    ACanvas->FillText(Body, Text, false, 1, {}, fw::TTextAlign::Center, fw::TTextAlign::Center);
}

// ---------------------------------------------------------------- input

void TQuarvelSlider::MouseDown(fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y)
{
    fw::TControl::MouseDown(Button, Shift, X, Y);
    if (Button != fw::TMouseButton::mbLeft || !Enabled() || ComponentState().testFlag(fw::csDesigning))
        return;
    if (CanFocus() && !IsFocused())
        SetFocus();
    if (!FRange) {
        FActiveThumb = TQuarvelSliderThumb::stHigh;
    } else {
        // With thumbs at 50 and 100, a press at 60 is 10 from the low one and 40 from the high
        // one, so the low one is taken.
        const float DLow = std::fabs(X - ValueToX(FLow));
        const float DHigh = std::fabs(X - ValueToX(FHigh));
        if (DHigh > DLow)
            FActiveThumb = TQuarvelSliderThumb::stLow;
        else if (DLow > DHigh)
            FActiveThumb = TQuarvelSliderThumb::stHigh;
        else // Thumbs on top of each other: the side of the press decides.
            FActiveThumb = X < ValueToX(FLow) ? TQuarvelSliderThumb::stLow : TQuarvelSliderThumb::stHigh;
    }
    // Saved before the thumb jumps to the press, so that a plain click on the track also counts as
    // a change in MouseUp.
    FDownLow = FLow;
    FDownHigh = FHigh;
    FDragging = true;
    SetThumbValue(FActiveThumb, XToValue(X));
    // SetThumbValue repaints only if a value changed, but the halo and the bubble depend on the
    // drag flag and active thumb too.
    Repaint();
}

void TQuarvelSlider::MouseMove(fw::TShiftState Shift, float X, float Y)
{
    fw::TControl::MouseMove(Shift, X, Y);
    if (FDragging)
        SetThumbValue(FActiveThumb, XToValue(X));
}

void TQuarvelSlider::MouseUp(fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y)
{
    fw::TControl::MouseUp(Button, Shift, X, Y);
    if (!FDragging)
        return;
    // Cleared before the event, so that a DoChanged handler finds the drag over.
    FDragging = false;
    Repaint();
    // Compared with the pair at the press: a drag that returns to its start reports no finished
    // change, though DoChange fired on the way.
    if (!fw::SameValue(FLow, FDownLow) || !fw::SameValue(FHigh, FDownHigh))
        DoChanged();
}

void TQuarvelSlider::KeyDown(uint16_t& Key, QChar& KeyChar, fw::TShiftState Shift)
{
    // Tab first walks from the low thumb to the high one, and Shift+Tab back. At the last thumb in
    // that direction the key falls through to the inherited handler. Zeroing Key marks it as used.
    if (FRange && Key == fw::vkTab) {
        const bool Back = Shift.testFlag(fw::TShiftStateItem::ssShift);
        if (!Back && FActiveThumb == TQuarvelSliderThumb::stLow) {
            FActiveThumb = TQuarvelSliderThumb::stHigh;
            Key = 0;
            Repaint();
            return;
        }
        if (Back && FActiveThumb == TQuarvelSliderThumb::stHigh) {
            FActiveThumb = TQuarvelSliderThumb::stLow;
            Key = 0;
            Repaint();
            return;
        }
    }
    const bool High = !FRange || FActiveThumb == TQuarvelSliderThumb::stHigh;
    double V = High ? FHigh : FLow;
    const double Delta = KeyStep();
    switch (Key) {
    case fw::vkPrior:
        // A page key moves ten key steps: with a step of 5, from 50 to 100. Overshoot is clamped
        // by the setters.
        V += 10 * Delta;
        break;
    case fw::vkNext:
        V -= 10 * Delta;
        break;
    case fw::vkEnd:
        // For the low thumb of a range, SetThumbValue holds this back to the high value less
        // FMinDistance.
        V = FMax;
        break;
    case fw::vkHome:
        V = FMin;
        break;
    case fw::vkLeft:
    case fw::vkDown:
        V -= Delta;
        break;
    case fw::vkUp:
    case fw::vkRight:
        V += Delta;
        break;
    default:
        fw::TControl::KeyDown(Key, KeyChar, Shift);
        return;
    }
    Key = 0;
    // The setters report both the change and its completion, so each key press that moves a value
    // is a finished edit.
    if (High)
        SetHighValue(V);
    else
        SetLowValue(V);
}

// The halo depends on focus, so gaining or losing it must repaint.
void TQuarvelSlider::DoEnter()
{
    fw::TControl::DoEnter();
    Repaint();
}

void TQuarvelSlider::DoExit()
{
    fw::TControl::DoExit();
    Repaint();
}

} // namespace Quarvel
