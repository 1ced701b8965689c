// The colour picker's input: presses and drags in the area and on the bars, swatch clicks, key
// steps while the picker has the focus, and the hex edit. Every change goes through SetHSV or
// SetColor; a drag or a key step reports OnChanged once, when it is complete.

#include "dialogs/Quarvel.ColorPicker.h"

#include "framework/Edit.h"
#include "framework/FlagScope.h"
#include "framework/SysUtils.h"

#include <QPointer>

#include <cmath>
#include <numbers>

namespace Quarvel {

namespace {

// Turns pointer, keyboard and hex edit input into colour changes. A press is hit-tested by PartAt;
// on the area or a bar it stores that part and the starting colour, and ApplyDrag maps each
// further point to HSV values until the release clears the part and reports the result. Drags and
// keys go through SetHSV and call DoChanged themselves, while swatches and typed text use
// SetColor, which reports completion on its own. FUpdatingEdit breaks the loop between edit and
// colour: while it is set, edit changes are ignored and UpdateEditText leaves the text alone.
constexpr double Degree = std::numbers::pi / 180.0;

bool Within(const fw::TRectF& R, const fw::TPointF& P)
{
    return P.X >= R.Left && P.X <= R.Right && P.Y >= R.Top && P.Y <= R.Bottom;
}

fw::TRectF Grown(fw::TRectF R, float DX, float DY)
{
    R.Inflate(DX, DY);
    return R;
}

/// a - m * trunc(a / m), as the colour model computes it.
double FMod(double A, double M)
{
    return A - M * std::trunc(A / M);
}

/// The bar position of a point, the inverse of where a thumb is drawn.
double BarValue(const fw::TRectF& B, float X)
{
    const double H = B.Height();
    // The thumb's centre stays half a bar height away from either end. On a bar 200 wide and 12
    // high starting at 0 the travel is 188, so X = 100 gives (100 - 6) / 188 = 0.5. The floor of 1
    // keeps a bar no wider than its height from dividing by zero.
    const double V = (double(X) - (B.Left + H / 2)) / std::max(1.0, B.Width() - H);
    return std::clamp(V, 0.0, 1.0);
}

} // namespace

// ---------------------------------------------------------------- hit testing and drags

TQuarvelColorPicker::TPart TQuarvelColorPicker::PartAt(const fw::TPointF& P, int32_t& SwatchIndex) const
{
    SwatchIndex = -1;
    if (FMode == TQuarvelColorPickerMode::cpmWheel) {
        const fw::TPointF C = FAreaRect.CenterPoint();
        const double R = std::min(FAreaRect.Width(), FAreaRect.Height()) / 2.0;
        if (std::hypot(double(P.X - C.X), double(P.Y - C.Y)) <= R + 4)
            return TPart::cpArea;
    } else if (Within(Grown(FAreaRect, 4, 4), P)) {
        return TPart::cpArea;
    }
    if (Within(Grown(FBarRect, 2, 5), P))
        return TPart::cpBar;
    // A hidden alpha bar has an empty rectangle, which would gain a size once grown, so the flag
    // is tested first. The same goes for the empty rectangles of row separators below.
    if (FShowAlpha && Within(Grown(FAlphaRect, 2, 5), P))
        return TPart::cpAlpha;
    for (qsizetype I = 0; I < FSwatchRects.size(); ++I)
        if (!FSwatchRects[I].IsEmpty() && Within(Grown(FSwatchRects[I], 2, 2), P)) {
            SwatchIndex = int32_t(I);
            return TPart::cpSwatch;
        }
    return TPart::cpNone;
}

// Works on the part stored at the press, not the one under the pointer, so a drag that strays
// outside keeps changing the same value. Positions beyond the area's edges give values outside
// 0..1, which SetHSV clamps.
void TQuarvelColorPicker::ApplyDrag(const fw::TPointF& P)
{
    switch (FDragPart) {
    case TPart::cpArea:
        if (FMode == TQuarvelColorPickerMode::cpmSquare) {
            const double S = (P.X - FAreaRect.Left) / std::max(1.0f, FAreaRect.Width());
            const double V = 1 - (P.Y - FAreaRect.Top) / std::max(1.0f, FAreaRect.Height());
            SetHSV(FHue, S, V, FAlpha);
        } else {
            const fw::TPointF C = FAreaRect.CenterPoint();
            const double Dx = P.X - C.X;
            const double Dy = P.Y - C.Y;
            const double R = std::min(FAreaRect.Width(), FAreaRect.Height()) / 2.0;
            // Y grows downwards on screen, so Dy is negated to make hue grow anticlockwise. A
            // point straight above the centre gives 90; one straight below gives -90, which
            // becomes 270.
            double Hue = std::atan2(-Dy, Dx) / Degree;
            if (Hue < 0)
                Hue += 360;
            SetHSV(Hue, std::min(1.0, std::sqrt(Dx * Dx + Dy * Dy) / std::max(1.0, R)), FBrightness, FAlpha);
        }
        break;
    case TPart::cpBar: {
        // In the square mode the right end gives hue 360. SetHSV keeps that value instead of
        // wrapping it to 0, so the thumb stays at the right end.
        const double V = BarValue(FBarRect, P.X);
        if (FMode == TQuarvelColorPickerMode::cpmWheel)
            SetHSV(FHue, FSaturation, V, FAlpha);
        else
            SetHSV(360 * V, FSaturation, FBrightness, FAlpha);
        break;
    }
    case TPart::cpAlpha:
        SetHSV(FHue, FSaturation, FBrightness, uint8_t(fw::Round(BarValue(FAlphaRect, P.X) * 255)));
        break;
    case TPart::cpNone:
    case TPart::cpSwatch:
        break;
    }
}

// ---------------------------------------------------------------- pointer

void TQuarvelColorPicker::MouseDown(fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y)
{
    fw::TControl::MouseDown(Button, Shift, X, Y);
    if (Button != fw::TMouseButton::mbLeft || !Enabled() || ComponentState().testFlag(fw::csDesigning))
        return;
    if (CanFocus() && !IsFocused())
        SetFocus();
    int32_t Swatch = -1;
    const TPart Part = PartAt(fw::TPointF(X, Y), Swatch);
    switch (Part) {
    case TPart::cpSwatch: {
        if (Swatch >= FSwatchColors.size())
            break; // rectangles of a list rebuilt without a layout since
        const fw::TAlphaColor Before = Color();
        QPointer<TQuarvelColorPicker> Guard(this);
        SetColor(FSwatchColors[Swatch]);
        if (Guard && Color() == Before)
            Repaint();
        break;
    }
    case TPart::cpArea:
    case TPart::cpBar:
    case TPart::cpAlpha:
        // Must be taken before ApplyDrag, because the press itself already changes the colour and
        // MouseUp compares the final colour with this one.
        FPressColor = Color();
        FDragPart = Part;
        ApplyDrag(fw::TPointF(X, Y));
        break;
    case TPart::cpNone:
        break;
    }
}

void TQuarvelColorPicker::MouseMove(fw::TShiftState Shift, float X, float Y)
{
    fw::TControl::MouseMove(Shift, X, Y);
    if (FDragPart != TPart::cpNone)
        ApplyDrag(fw::TPointF(X, Y));
}

void TQuarvelColorPicker::MouseUp(fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y)
{
    fw::TControl::MouseUp(Button, Shift, X, Y);
    if (FDragPart == TPart::cpNone)
        return;
    // Cleared before any event handler can run, so a move that arrives during OnChanged no longer
    // drags.
    FDragPart = TPart::cpNone;
    if (Color() == FPressColor)
        return;
    QPointer<TQuarvelColorPicker> Guard(this);
    AddRecent(Color());
    if (Guard)
        DoChanged();
}

// ---------------------------------------------------------------- keys

void TQuarvelColorPicker::KeyDown(uint16_t& Key, QChar& KeyChar, fw::TShiftState Shift)
{
    const double Step = Shift.testFlag(fw::TShiftStateItem::ssShift) ? 0.1 : 0.01;
    const bool Ctrl = Shift.testFlag(fw::TShiftStateItem::ssCtrl);
    const bool Wheel = FMode == TQuarvelColorPickerMode::cpmWheel;
    double H = FHue, S = FSaturation, V = FBrightness;
    int32_t A = FAlpha;
    switch (Key) {
    case fw::vkPrior:
    case fw::vkNext: {
        const double D = Key == fw::vkPrior ? 1 : -1;
        // Ctrl steps alpha by 5, or by 51 with Shift. The clamp matters because of the later cast
        // to a byte: 253 + 5 would wrap to 2.
        if (Ctrl)
            A = std::clamp(A + int32_t(D * double(fw::Round(510 * Step))), 0, 255);
        else if (Wheel)
            V += D * Step;
        else
            H = std::clamp(H + 360 * D * Step, 0.0, 360.0);
        break;
    }
    case fw::vkLeft:
        if (Wheel)
            H = FMod(H + 360 * Step + 360, 360);
        else
            S -= Step;
        break;
    case fw::vkRight:
        // FMod keeps the sign of its first argument, hence the added 360: from hue 2 a step gives
        // 2 - 3.6 + 360 = 358.4 rather than -1.6.
        if (Wheel)
            H = FMod(H - 360 * Step + 360, 360);
        else
            S += Step;
        break;
    case fw::vkUp:
        if (Wheel)
            S += Step;
        else
            V += Step;
        break;
    case fw::vkDown:
        if (Wheel)
            S -= Step;
        else
            V -= Step;
        break;
    default:
        fw::TControl::KeyDown(Key, KeyChar, Shift);
        return;
    }
    Key = 0;
    const fw::TAlphaColor Before = Color();
    QPointer<TQuarvelColorPicker> Guard(this);
    SetHSV(H, S, V, uint8_t(A));
    // A step that moves only the hue of a grey raises OnChange but leaves the colour equal, so
    // OnChanged stays silent.
    if (Guard && Color() != Before)
        DoChanged();
}

void TQuarvelColorPicker::DoEnter()
{
    fw::TControl::DoEnter();
    Repaint();
}

void TQuarvelColorPicker::DoExit()
{
    fw::TControl::DoExit();
    Repaint();
}

// ---------------------------------------------------------------- hex edit

void TQuarvelColorPicker::UpdateEditText()
{
    // Text the user is typing is never replaced under the caret.
    if (!FEdit || FUpdatingEdit || FEdit->IsFocused())
        return;
    PutHexTextInEdit();
}

// Writes the text even while the edit has the focus, unlike UpdateEditText. The flag keeps the new
// text from being parsed back into the colour, which would replace the HSV values with ones
// derived from rounded bytes.
void TQuarvelColorPicker::PutHexTextInEdit()
{
    fw::TFlagScope Updating(FUpdatingEdit);
    FEdit->SetText(HexText());
}

void TQuarvelColorPicker::EditChangeTracking(fw::TObject*)
{
    if (FUpdatingEdit)
        return;
    QString Digits = FEdit->Text().trimmed();
    if (Digits.startsWith(QLatin1Char('#')))
        Digits.remove(0, 1);
    // Shorter forms ("#abc", most names) wait for Enter or leaving the edit: they are also the
    // first keystrokes of longer ones.
    if (Digits.size() != 6 && Digits.size() != 8)
        return;
    fw::TAlphaColor Typed = 0;
    if (!TryParseColor(FEdit->Text(), Typed))
        return;
    fw::TFlagScope Updating(FUpdatingEdit);
    SetColor(Typed);
}

void TQuarvelColorPicker::EditKeyDown(fw::TObject*, uint16_t& Key, QChar&, fw::TShiftState)
{
    if (Key == fw::vkReturn) {
        Key = 0;
        QPointer<TQuarvelColorPicker> Guard(this);
        if (fw::TAlphaColor Typed = 0; TryParseColor(FEdit->Text(), Typed)) {
            SetColor(Typed);
            if (!Guard)
                return;
            AddRecent(Color());
        }
        PutHexTextInEdit();
        FEdit->SelectAll();
        return;
    }
    if (Key == fw::vkEscape) {
        Key = 0;
        // Only the text is restored. A complete six or eight digit value was already applied while
        // it was typed, and that colour stays.
        PutHexTextInEdit();
    }
}

void TQuarvelColorPicker::EditExit(fw::TObject*)
{
    if (fw::TAlphaColor Typed = 0; TryParseColor(FEdit->Text(), Typed)) {
        QPointer<TQuarvelColorPicker> Guard(this);
        // Leaving the edit with the current colour in it must not derive HSV again from rounded
        // bytes, so equal colours skip SetColor.
        if (Typed != Color())
            SetColor(Typed);
        if (!Guard)
            return;
        AddRecent(Color());
    }
    PutHexTextInEdit();
}

} // namespace Quarvel
