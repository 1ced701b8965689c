// Painting the barcode control: the background, the message of a refused text, the QR symbol in
// its module shapes with its logo, and the linear symbol with its digits.

#include "camera/Quarvel.Barcode.h"

#include "framework/Bitmap.h"
#include "framework/Canvas.h"
#include "framework/PathData.h"

#include <algorithm>
#include <cmath>

namespace Quarvel {

namespace {

constexpr fw::TAlphaColor MessageColor = 0xFFB00020;
// The distance of a quarter circle's Bézier control points from its ends, per unit of radius.
constexpr float Kappa = 0.5523f;
// Rounded and dot QR modules are filled a row at a time.
constexpr int32_t RowsPerFill = 1;

// A rounded rectangle of four sides and four quarter-circle corners; Reverse traces it the other
// way round.
void AppendRoundRect(fw::TPathData& Path, const fw::TRectF& R, float Radius, bool Reverse)
{
    // Limited to half the shorter side so that opposite corners can't overlap: a 10 x 4 rectangle
    // with radius 3 gets radius 2.
    const float Rad = std::min(Radius, std::min(R.Width(), R.Height()) / 2);
    // A zero or negative radius, or a rectangle without area, is traced with plain corners, still
    // respecting the requested direction.
    if (Rad <= 0) {
        Path.MoveTo({ R.Left, R.Top });
        if (Reverse) {
            Path.LineTo({ R.Left, R.Bottom });
            Path.LineTo({ R.Right, R.Bottom });
            Path.LineTo({ R.Right, R.Top });
        } else {
            Path.LineTo({ R.Right, R.Top });
            Path.LineTo({ R.Right, R.Bottom });
            Path.LineTo({ R.Left, R.Bottom });
        }
        Path.ClosePath();
        return;
    }
    const float K = Kappa * Rad;
    const float L = R.Left, T = R.Top, Ri = R.Right, B = R.Bottom;
    // Both directions start where the top-left arc meets the top edge. Forward, the last curve
    // returns to this point; in reverse the path stops at the right end of the top edge, and
    // ClosePath draws that edge.
    Path.MoveTo({ L + Rad, T });
    if (Reverse) {
        Path.CurveTo({ L + Rad - K, T }, { L, T + Rad - K }, { L, T + Rad });
        Path.LineTo({ L, B - Rad });
        Path.CurveTo({ L, B - Rad + K }, { L + Rad - K, B }, { L + Rad, B });
        Path.LineTo({ Ri - Rad, B });
        Path.CurveTo({ Ri - Rad + K, B }, { Ri, B - Rad + K }, { Ri, B - Rad });
        Path.LineTo({ Ri, T + Rad });
        Path.CurveTo({ Ri, T + Rad - K }, { Ri - Rad + K, T }, { Ri - Rad, T });
    } else {
        Path.LineTo({ Ri - Rad, T });
        Path.CurveTo({ Ri - Rad + K, T }, { Ri, T + Rad - K }, { Ri, T + Rad });
        Path.LineTo({ Ri, B - Rad });
        Path.CurveTo({ Ri, B - Rad + K }, { Ri - Rad + K, B }, { Ri - Rad, B });
        Path.LineTo({ L + Rad, B });
        Path.CurveTo({ L + Rad - K, B }, { L, B - Rad + K }, { L, B - Rad });
        Path.LineTo({ L, T + Rad });
        Path.CurveTo({ L, T + Rad - K }, { L + Rad - K, T }, { L + Rad, T });
    }
    Path.ClosePath();
}

float SnapSize(float M, float Scale, bool Snap)
{
    if (Snap && Scale > 0 && M * Scale >= 1)
        return std::floor(M * Scale) / Scale;
    return M;
}

// Positions go to the nearest device pixel instead of down: 10.3 at scale 2 is 20.6 pixels,
// rounded to 21, which gives 10.5.
float SnapPosition(float V, float Scale, bool Snap)
{
    if (Snap && Scale > 0)
        return std::round(V * Scale) / Scale;
    return V;
}

} // namespace

// Padding shrinks only the room for the symbol; the background still covers the whole control.
// DrawTo, by contrast, applies no padding and uses one rectangle for both.
void TQuarvelBarcode::Paint()
{
    fw::TCanvas* ACanvas = Canvas();
    if (!ACanvas)
        return;
    fw::TRectF SymbolRect = LocalRect();
    SymbolRect.Left += Padding()->Left();
    SymbolRect.Top += Padding()->Top();
    SymbolRect.Right -= Padding()->Right();
    SymbolRect.Bottom -= Padding()->Bottom();
    // The canvas already fades everything a control paints by its absolute opacity.
    DrawSymbol(ACanvas, LocalRect(), SymbolRect, 1);
}

void TQuarvelBarcode::DrawTo(fw::TCanvas* ACanvas, const fw::TRectF& ARect, float AOpacity)
{
    if (ACanvas)
        DrawSymbol(ACanvas, ARect, ARect, AOpacity);
}

void TQuarvelBarcode::DrawSymbol(
    fw::TCanvas* ACanvas, const fw::TRectF& Background, const fw::TRectF& SymbolRect, float AOpacity)
{
    // When this fails nothing is painted, not even the background. A refused text is a different
    // case: it passes here with FErrorMessage set and gets the background and the message.
    if (!EnsureEncoded())
        return;
    fw::TCanvasSaveState Saved(ACanvas);
    // A colour of 0 means no background, here and behind the logo.
    if (FBackColor != 0) {
        SetSolidFill(ACanvas, FBackColor);
        ACanvas->FillRect(Background, FCornerRadius, FCornerRadius, fw::AllCorners, AOpacity);
    }
    if (!FErrorMessage.isEmpty()) {
        fw::TRectF Box = SymbolRect;
        Box.Inflate(-6, -6);
        SetSolidFill(ACanvas, MessageColor);
        ACanvas->Font()->SetSize(12);
        ACanvas->Font()->SetStyle({});
        ACanvas->FillText(Box, FErrorMessage, true, AOpacity, {}, fw::TTextAlign::Center, fw::TTextAlign::Center);
        return;
    }
    if (FSymbology == TQuarvelBarcodeSymbology::bsQRCode)
        PaintQR(ACanvas, SymbolRect, AOpacity);
    else
        PaintLinear(ACanvas, SymbolRect, AOpacity);
}

void TQuarvelBarcode::PaintQR(fw::TCanvas* ACanvas, const fw::TRectF& ARect, float AOpacity)
{
    const int32_t Q = EffectiveQuietZone();
    const int32_t Size = FMatrix.Size;
    // The quiet zone counts on both sides. With 21 modules, a quiet zone of 4 and a side of 100 at
    // scale 1, N is 29 and a module 3.45, snapped to 3. The 87 units leave a margin of 6.5,
    // rounded to 7, so the first module starts at 7 + 12 = 19.
    const int32_t N = 2 * Q + Size;
    const float Side = std::min(ARect.Width(), ARect.Height());
    if (N < 1 || Side <= 0 || Size == 0)
        return;
    const float S = ACanvas->Scale();
    const float M = SnapSize(Side / float(N), S, FSnapToPixels);
    float X0 = SnapPosition(ARect.Left + (ARect.Width() - M * float(N)) / 2, S, FSnapToPixels);
    float Y0 = SnapPosition(ARect.Top + (ARect.Height() - M * float(N)) / 2, S, FSnapToPixels);
    X0 += float(Q) * M;
    Y0 += float(Q) * M;

    const TQuarvelLogoArea Logo = GetLogoArea();
    const bool Square = FModuleShape == TQuarvelQRModuleShape::qmsSquare;
    SetSolidFill(ACanvas, FForeColor);
    // The finder patterns below nest three outlines in one path, and the even-odd rule is what
    // leaves the middle one open as a hole.
    ACanvas->SetFillRule(fw::TFillRule::EvenOdd);
    fw::TPathData Path;
    for (int32_t Y = 0; Y < Size; ++Y) {
        // Rounded and dot modules never touch, so a row at a time fills the same pixels; the
        // rasteriser slows down far beyond linear on one path of thousands of curves.
        if (!Square && Y % RowsPerFill == 0) {
            // Fills the rows gathered so far, which at Y = 0 is an empty path. The last row is
            // still in Path when the loop ends and is filled together with the finder patterns.
            ACanvas->FillPath(Path, AOpacity);
            Path.Clear();
        }
        const float Top = Y0 + float(Y) * M;
        for (int32_t X = 0; X < Size; ++X) {
            if (!FMatrix.Dark(X, Y) || Logo.Contains(X, Y))
                continue;
            if (Square) {
                // Neighbouring dark modules in a row become one rectangle, which shortens the path
                // and leaves no inner edges to show as seams. The run stops at the logo area as
                // well as at a light module.
                int32_t Run = 1;
                while (X + Run < Size && FMatrix.Dark(X + Run, Y) && !Logo.Contains(X + Run, Y))
                    ++Run;
                const float Left = X0 + float(X) * M;
                Path.MoveTo({ Left, Top });
                Path.LineTo({ X0 + float(X + Run) * M, Top });
                Path.LineTo({ X0 + float(X + Run) * M, Top + M });
                Path.LineTo({ Left, Top + M });
                Path.ClosePath();
                // The loop adds the last step itself: a run of 3 from X = 3 sets X to 5, and the
                // next module looked at is 6.
                X += Run - 1;
                continue;
            }
            // With rounded or dot modules the finder patterns are drawn as whole shapes after the
            // loop, so their modules are left out here. Square modules need no such step, as their
            // finder patterns come out of the matrix.
            if (IsInFinderPattern(X, Y, Size))
                continue;
            fw::TRectF Cell(X0 + float(X) * M, Top, X0 + float(X + 1) * M, Top + M);
            if (FModuleShape == TQuarvelQRModuleShape::qmsRounded) {
                // Leaves a shape 0.92 of a module wide with a gap of 0.08 to the next one. The
                // dots below are inset twice as far, for a diameter of 0.84 and a gap of 0.16.
                Cell.Inflate(-0.04f * M, -0.04f * M);
                AppendRoundRect(Path, Cell, 0.2f * M, false);
            } else {
                Cell.Inflate(-0.08f * M, -0.08f * M);
                Path.AddEllipse(Cell);
            }
        }
    }
    if (!Square)
        for (const auto& [FX, FY] : { std::pair { 0, 0 }, { Size - 7, 0 }, { 0, Size - 7 } }) {
            fw::TRectF Outer(X0 + float(FX) * M, Y0 + float(FY) * M, X0 + float(FX + 7) * M, Y0 + float(FY + 7) * M);
            AppendRoundRect(Path, Outer, 2 * M, false);
            Outer.Inflate(-M, -M);
            AppendRoundRect(Path, Outer, 1.4f * M, true);
            Outer.Inflate(-M, -M);
            AppendRoundRect(Path, Outer, M, false);
        }
    ACanvas->FillPath(Path, AOpacity);

    if (!Logo.IsEmpty())
        PaintLogo(ACanvas,
            fw::TRectF(X0 + float(Logo.First) * M, Y0 + float(Logo.First) * M, X0 + float(Logo.Last + 1) * M,
                Y0 + float(Logo.Last + 1) * M),
            M, AOpacity);
}

// FLogo is used without a test, so this may be called only while a logo is set.
void TQuarvelBarcode::PaintLogo(fw::TCanvas* ACanvas, const fw::TRectF& Square, float M, float AOpacity)
{
    if (FBackColor != 0) {
        SetSolidFill(ACanvas, FBackColor);
        ACanvas->FillRect(Square, M, M, fw::AllCorners, AOpacity);
    }
    fw::TRectF Room = Square;
    Room.Inflate(-0.6f * M, -0.6f * M);
    const float BW = float(FLogo->Width()), BH = float(FLogo->Height());
    if (Room.IsEmpty() || BW <= 0 || BH <= 0)
        return;
    // The smaller ratio keeps the proportions and fits both sides: a 200 x 100 logo in a room of
    // 50 x 50 gets 0.25 and is drawn 50 x 25, centred. A small logo is enlarged in the same way.
    const float Fit = std::min(Room.Width() / BW, Room.Height() / BH);
    const fw::TPointF Centre = Room.CenterPoint();
    const fw::TRectF Target(
        Centre.X - BW * Fit / 2, Centre.Y - BH * Fit / 2, Centre.X + BW * Fit / 2, Centre.Y + BH * Fit / 2);
    ACanvas->DrawBitmap(*FLogo, fw::TRectF(0, 0, BW, BH), Target, AOpacity, false);
}

void TQuarvelBarcode::PaintLinear(fw::TCanvas* ACanvas, const fw::TRectF& ARect, float AOpacity)
{
    const int32_t N = int32_t(FLinear.Modules.size());
    // The two quiet zones may differ, so the symbol with its margins is centred, not the bars.
    // With zones of 11 and 7 around 95 modules, F is 113.
    const int32_t LeftQuiet = EffectiveQuietZone(), RightQuiet = EffectiveQuietZone(true);
    const int32_t F = LeftQuiet + N + RightQuiet;
    if (N == 0 || ARect.IsEmpty() || F <= 0)
        return;
    const float S = ACanvas->Scale();
    const float M = SnapSize(ARect.Width() / float(F), S, FSnapToPixels);
    const float X0
        = SnapPosition(ARect.Left + (ARect.Width() - M * float(F)) / 2, S, FSnapToPixels) + float(LeftQuiet) * M;
    const float T = TextLineHeight();
    // The margin above the bars is 4% of the height but at most four modules. Without a text line
    // the same margin is kept below them.
    const float E = std::min(0.04f * ARect.Height(), 4 * M);
    const float Top = ARect.Top + E;
    const float B = T > 0 ? ARect.Bottom - T : ARect.Bottom - E;
    // Bars under 4 units high are not drawn, and the text is dropped with them.
    if (B - Top < 4)
        return;
    // Guard bars reach halfway into the text line; without text all bars end at the same height.
    const float GuardBottom = T > 0 ? B + T / 2 : B;

    fw::TPathData Path;
    for (int32_t I = 0; I < N;) {
        if (!FLinear.Modules[size_t(I)]) {
            ++I;
            continue;
        }
        const bool Guard = FLinear.Guards[size_t(I)];
        int32_t End = I + 1;
        // A run ends where the guard flag changes, even between two dark modules, because the two
        // parts have different bottoms.
        while (End < N && FLinear.Modules[size_t(End)] && FLinear.Guards[size_t(End)] == Guard)
            ++End;
        const float Bottom = Guard ? GuardBottom : B;
        Path.MoveTo({ X0 + float(I) * M, Top });
        Path.LineTo({ X0 + float(End) * M, Top });
        Path.LineTo({ X0 + float(End) * M, Bottom });
        Path.LineTo({ X0 + float(I) * M, Bottom });
        Path.ClosePath();
        I = End;
    }
    SetSolidFill(ACanvas, FForeColor);
    ACanvas->FillPath(Path, AOpacity);
    if (T <= 0)
        return;

    // The font has to be set before the loop, as TextWidth measures with it.
    ACanvas->Font()->SetSize(FTextSize);
    ACanvas->Font()->SetStyle({});
    SetSolidFill(ACanvas, FTextColor != 0 ? FTextColor : FForeColor);
    for (const TQuarvelLinearTextPart& Part : FLinear.TextParts) {
        fw::TRectF Box(X0 + Part.StartModule * M, B, X0 + Part.EndModule * M, B + T);
        // Text wider than its modules gets a box widened equally on both sides, so it stays
        // centred: 30 units of text over a box of 20 add 5 at each end.
        const float Wider = ACanvas->TextWidth(Part.Text) - Box.Width();
        if (Wider > 0)
            Box.Inflate(Wider / 2, 0);
        ACanvas->FillText(Box, Part.Text, false, AOpacity, {}, fw::TTextAlign::Center, fw::TTextAlign::Center);
    }
}

} // namespace Quarvel
