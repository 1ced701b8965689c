// The colour picker's geometry and auto height, its cached area and checkerboard bitmaps, and
// its drawing. Rectangles are computed on layout changes only; painting reads them.

#include "dialogs/Quarvel.ColorPicker.Internal.h"
#include "dialogs/Quarvel.ColorPicker.h"

#include "core/Quarvel.Layout.h"

#include "framework/Bitmap.h"
#include "framework/Canvas.h"
#include "framework/Edit.h"
#include "framework/FlagScope.h"
#include "framework/SysUtils.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace Quarvel {

namespace {

// Works out where the picker's parts lie, fits its height to them and draws them. LayoutParts
// fills the rectangles from the top down, WantedHeight reads back the lowest edge, and
// RelayoutPicker ties both together and asks for a repaint; painting and hit testing then use the
// stored rectangles. The area's pixels are kept in a bitmap under a key of mode, pixel size and
// either hue or brightness, so moving only the marker costs no refill. FLayingOut keeps the
// picker's own height change from starting another layout through Resize.
constexpr float Inset = 9;
constexpr float ColorPickerPreviewWidth = 44;
constexpr float HexRowHeight = 30;
constexpr float EditGap = 8;
constexpr float MarkerSize = 14;
constexpr double ColorPickerDegree = std::numbers::pi / 180.0;
constexpr fw::TAlphaColor ColorPickerCheckerLight = 0xFFFFFFFF;
constexpr fw::TAlphaColor ColorPickerCheckerDark = 0xFFD6D6D6;

void ColorPickerSetSolidFill(fw::TCanvas* ACanvas, fw::TAlphaColor Color)
{
    ACanvas->Fill()->SetKind(fw::TBrushKind::Solid);
    ACanvas->Fill()->SetColor(Color);
}

void ColorPickerSetSolidStroke(fw::TCanvas* ACanvas, fw::TAlphaColor Color, float Thickness)
{
    ACanvas->Stroke()->SetKind(fw::TBrushKind::Solid);
    ACanvas->Stroke()->SetColor(Color);
    ACanvas->Stroke()->SetThickness(Thickness);
}

fw::TRectF Inflated(fw::TRectF R, float D)
{
    R.Inflate(D, D);
    return R;
}

/// The square: saturation grows to the right, brightness falls downwards. Opaque pixels need no
/// premultiplying.
void FillSquare(fw::TBitmapData& Data, double Hue)
{
    using namespace ColorPickerInternal;
    const int32_t W = Data.Width;
    const int32_t H = Data.Height;
    // One hue covers the whole square, so its sector is looked up once and only saturation and
    // brightness vary by pixel.
    const THueSector Sector = HueSector(Hue);
    // Dividing by one less than the size makes the first and last pixels hit 0 and 1 exactly: a
    // width of 5 gives 0, 0.25, 0.5, 0.75 and 1. The inner maximum keeps a single column or row
    // from dividing by zero.
    const double SatDivisor = double(std::max(W - 1, 1));
    const double ValDivisor = double(std::max(H - 1, 1));
    // Every row shares the column's saturation; working it out once saves a division a pixel.
    std::vector<double> Saturations(static_cast<size_t>(W));
    for (int32_t J = 0; J < W; ++J)
        Saturations[size_t(J)] = double(J) / SatDivisor;
    for (int32_t I = 0; I < H; ++I) {
        auto* Row = static_cast<uint32_t*>(Data.GetScanline(I));
        const double V = 1 - double(I) / ValDivisor;
        for (int32_t J = 0; J < W; ++J)
            Row[J] = SectorColor(Sector, Saturations[size_t(J)], V, 0xFF);
    }
}

/// The wheel: hue 0 points right and grows anticlockwise, saturation grows outwards; transparent
/// outside the disc. Rows mirrored about the centre share their angles (atan2 is odd in y), so
/// each angle is computed once for the pair.
void FillWheel(fw::TBitmapData& Data, double Brightness)
{
    using namespace ColorPickerInternal;
    const int32_t W = Data.Width;
    const int32_t H = Data.Height;
    const double R0 = double(std::min(W, H)) / 2;
    // Offsets from the centre are multiples of 1/2, so comparing squares is exact.
    const double R0Squared = R0 * R0;
    // Rounding up includes the middle row of an odd height. With H = 5 the rows 0, 1 and 2 pair
    // with 4, 3 and 2.
    for (int32_t I = 0; I < (H + 1) / 2; ++I) {
        const int32_t Mirror = H - 1 - I;
        auto* Upper = static_cast<uint32_t*>(Data.GetScanline(I));
        auto* Lower = static_cast<uint32_t*>(Data.GetScanline(Mirror));
        // Half a pixel is added to measure from pixel centres: with H = 4 the upper rows lie at
        // -1.5 and -0.5, and their mirrors at 1.5 and 0.5.
        const double Dy = double(I) + 0.5 - double(H) / 2; // Mirror's offset is -Dy
        for (int32_t J = 0; J < W; ++J) {
            const double Dx = double(J) + 0.5 - double(W) / 2;
            const double Squared = Dx * Dx + Dy * Dy;
            if (Squared > R0Squared) {
                Upper[J] = 0;
                Lower[J] = 0;
                continue;
            }
            const double Saturation = std::sqrt(Squared) / R0;
            const double Angle = std::atan2(-Dy, Dx) / ColorPickerDegree;
            Upper[J] = SectorColor(HueSector(Angle < 0 ? Angle + 360 : Angle), Saturation, Brightness, 0xFF);
            // The middle row of an odd height is its own mirror and has just been written.
            if (Mirror == I)
                continue;
            // Reflecting a point across the horizontal axis negates its angle: 90 in the upper row
            // becomes -90, then 270, in the lower one. Distance, and so saturation, is the same
            // for both.
            const double MirrorAngle = -Angle;
            Lower[J] = SectorColor(
                HueSector(MirrorAngle < 0 ? MirrorAngle + 360 : MirrorAngle), Saturation, Brightness, 0xFF);
        }
    }
}

} // namespace

// ---------------------------------------------------------------- geometry

void TQuarvelColorPicker::LayoutParts()
{
    // Y below carries the top of the next part down the control. A hidden part gets an empty
    // rectangle and takes no height, so the parts after it move up.
    const float L = Padding()->Left() + Inset;
    const float R = Width() - Padding()->Right() - Inset;
    const float W = std::max(10.0f, R - L);
    const float T = Padding()->Top() + Inset;

    if (FMode == TQuarvelColorPickerMode::cpmWheel) {
        const float D = std::min(W, FAreaHeight);
        // The disc is centred in the free width. With L = 9, W = 242 and an area height of 160, D
        // is 160 and Left is 9 + 41 = 50.
        const float Left = L + (W - D) / 2;
        FAreaRect = fw::TRectF(Left, T, Left + D, T + D);
    } else {
        FAreaRect = fw::TRectF(L, T, R, T + FAreaHeight);
    }
    const float BarTop = FAreaRect.Bottom + FSpacing;
    FBarRect = fw::TRectF(L, BarTop, R, BarTop + FBarHeight);
    float Y = FBarRect.Bottom + FSpacing;

    if (FShowAlpha) {
        FAlphaRect = fw::TRectF(L, Y, R, Y + FBarHeight);
        Y = FAlphaRect.Bottom + FSpacing;
    } else {
        FAlphaRect = fw::TRectF();
    }

    if (FShowHexEdit) {
        FPreviewRect = fw::TRectF(L, Y, L + ColorPickerPreviewWidth, Y + HexRowHeight);
        // The edit is a child control, so the layout has to show, place and hide it here; the
        // other parts exist only as rectangles.
        FEdit->SetVisible(true);
        FEdit->SetBounds(
            FPreviewRect.Right + EditGap, Y, std::max(20.0f, R - FPreviewRect.Right - EditGap), HexRowHeight);
        Y += HexRowHeight + FSpacing;
    } else {
        FPreviewRect = fw::TRectF();
        FEdit->SetVisible(false);
    }

    const float S = FSwatchSize;
    // The gap is a quarter of the swatch size but at least 4: size 24 gives 6, while size 10 would
    // give 2 and is raised to 4.
    const float Gap = std::max(float(fw::Round(S / 4)), 4.0f);
    float X = L;
    // Rectangles and colours share their indices, separators included. PartAt returns an index
    // into this list, and MouseDown uses it on FSwatchColors.
    FSwatchRects.resize(FSwatchColors.size());
    for (qsizetype I = 0; I < FSwatchColors.size(); ++I) {
        // A colour of 0 marks the end of a row. It moves to a new line only if something stands on
        // the present one, so a separator right after a break leaves no blank line.
        if (FSwatchColors[I] == 0) {
            FSwatchRects[I] = fw::TRectF();
            if (X > L) {
                X = L;
                Y += S + Gap;
            }
            continue;
        }
        // The first test lets a swatch wider than the control stand alone on its line instead of
        // wrapping again. The half unit absorbs rounding. In a width of 242 with size 24 and gap
        // 6, the eighth swatch ends at 234 and the ninth would end at 264, so it wraps.
        if (X > L && X + S > R + 0.5f) {
            X = L;
            Y += S + Gap;
        }
        FSwatchRects[I] = fw::TRectF(X, Y, X + S, Y + S);
        X += S + Gap;
    }
}

// Lays the parts out first, since swatch wrapping depends on the current width, so calling this
// also updates the stored rectangles. It measures the lowest bottom edge, not the running Y, so
// the spacing after the last part is not counted.
float TQuarvelColorPicker::WantedHeight()
{
    LayoutParts();
    float Bottom = FShowHexEdit ? FPreviewRect.Bottom : FShowAlpha ? FAlphaRect.Bottom : FBarRect.Bottom;
    for (const fw::TRectF& R : FSwatchRects)
        if (!R.IsEmpty() && R.Bottom > Bottom)
            Bottom = R.Bottom;
    return Bottom + Padding()->Bottom() + Inset;
}

void TQuarvelColorPicker::UpdateHeight()
{
    if (!FAutoHeight || FLayingOut || IsLoading() || IsDestroying())
        return;
    const float Wanted = WantedHeight();
    // Differences of up to half a unit are left alone, so that rounding does not cause one resize
    // after another.
    if (std::fabs(Wanted - Height()) <= 0.5f)
        return;
    fw::TFlagScope LayingOut(FLayingOut);
    // A layout parent is given the height through its own method; under another parent the picker
    // sets its height directly.
    if (auto* Grid = dynamic_cast<TQuarvelLayout*>(Parent()))
        Grid->SetChildControlHeight(this, Wanted);
    else
        SetHeight(Wanted);
}

void TQuarvelColorPicker::RelayoutPicker()
{
    if (IsDestroying())
        return;
    LayoutParts();
    UpdateHeight();
    // Resize skips its layout while UpdateHeight runs, so any size change made there reaches the
    // rectangles only through this second pass.
    LayoutParts();
    Repaint();
}

void TQuarvelColorPicker::Resize()
{
    const fw::TLiveGuard<TQuarvelColorPicker> Alive(this);
    fw::TControl::Resize();
    if (!Alive)
        return; // its OnResize handler freed it
    // With the flag set, the size change comes from UpdateHeight, and RelayoutPicker lays out
    // again after that returns.
    if (!FLayingOut)
        RelayoutPicker();
}

// ---------------------------------------------------------------- cached bitmaps

float TQuarvelColorPicker::SceneScale() const
{
    fw::IScene* S = Scene();
    return S ? S->GetSceneScale() : 1.0f;
}

const fw::TBitmap* TQuarvelColorPicker::EnsureAreaBitmap()
{
    const float K = SceneScale();
    // The bitmap is sized in device pixels: a width of 242 at scale 1.5 gives 363. At least one
    // pixel is asked for even when the area has collapsed.
    const int32_t Pw = std::max<int32_t>(1, int32_t(fw::Round(double(FAreaRect.Width()) * K)));
    const int32_t Ph = std::max<int32_t>(1, int32_t(fw::Round(double(FAreaRect.Height()) * K)));
    const bool Square = FMode == TQuarvelColorPickerMode::cpmSquare;
    // The key names only what changes the pixels. Saturation is left out because it moves just the
    // marker. Hue is rounded to one decimal and brightness to three, so hues 210.01 and 210.04
    // share a bitmap. A new input to the fill functions must be added here as well.
    const QString Key = Square ? QStringLiteral("S%1,%2,%3").arg(Pw).arg(Ph).arg(FHue, 0, 'f', 1)
                               : QStringLiteral("W%1,%2,%3").arg(Pw).arg(Ph).arg(FBrightness, 0, 'f', 3);
    if (FAreaBitmap && FAreaKey == Key)
        return FAreaBitmap.get();

    // The old bitmap and key go first, so that after a failed Map nothing matches and the next
    // paint tries again.
    FAreaBitmap.reset();
    FAreaKey.clear();
    auto Bitmap = std::make_unique<fw::TBitmap>(Pw, Ph);
    Bitmap->SetBitmapScale(K);
    fw::TBitmapData Data;
    // A bitmap that cannot be mapped would show as a blank area for as long as the key held.
    if (!Bitmap->Map(fw::TMapAccess::Write, Data))
        return nullptr;
    if (Square)
        FillSquare(Data, FHue);
    else
        FillWheel(Data, FBrightness);
    Bitmap->Unmap(Data);
    FAreaBitmap = std::move(Bitmap);
    FAreaKey = Key;
    return FAreaBitmap.get();
}

void TQuarvelColorPicker::FillChecker(fw::TCanvas* ACanvas, const fw::TRectF& R, float Radius)
{
    if (!FChecker) {
        const float K = SceneScale();
        // A cell is 6 units scaled to device pixels, 9 at scale 1.5, and never under 2. Two by two
        // cells are enough, as the brush repeats them.
        const int32_t Cell = std::max<int32_t>(int32_t(fw::Round(6.0 * K)), 2);
        FChecker = std::make_unique<fw::TBitmap>(2 * Cell, 2 * Cell);
        FChecker->SetBitmapScale(K);
        fw::TBitmapData Data;
        if (FChecker->Map(fw::TMapAccess::Write, Data)) {
            // The cell column and row are added and an odd sum is dark. With cells of 6, pixel (7,
            // 2) gives 1 + 0 and is dark, while (7, 8) gives 1 + 1 and is light.
            for (int32_t I = 0; I < 2 * Cell; ++I)
                for (int32_t J = 0; J < 2 * Cell; ++J)
                    Data.SetPixel(J, I, (J / Cell + I / Cell) % 2 ? ColorPickerCheckerDark : ColorPickerCheckerLight);
            FChecker->Unmap(Data);
        }
    }
    ACanvas->Fill()->SetKind(fw::TBrushKind::Bitmap);
    ACanvas->Fill()->Bitmap()->SetBitmap(FChecker.get());
    ACanvas->Fill()->Bitmap()->SetWrapMode(fw::TWrapMode::Tile);
    ACanvas->FillRect(R, Radius, Radius, fw::AllCorners, 1);
    ACanvas->Fill()->SetKind(fw::TBrushKind::Solid);
}

// ---------------------------------------------------------------- drawing

void TQuarvelColorPicker::Paint()
{
    fw::TCanvas* ACanvas = Canvas();
    if (!ACanvas || IsDestroying())
        return;
    const fw::TAlphaColor Accent = EffectiveAccentColor();
    const fw::TAlphaColor Current = Color();
    const fw::TAlphaColor Border = EffectiveBorderColor();

    PaintArea(ACanvas, Accent);

    PaintBar(ACanvas, FBarRect, false);
    // The bar carries whichever value the area does not show: hue beside the square, brightness
    // beside the wheel. Hue is divided by 360 because the thumb takes a position in 0..1.
    PaintThumb(ACanvas, FBarRect, FMode == TQuarvelColorPickerMode::cpmSquare ? FHue / 360 : FBrightness);
    if (FShowAlpha) {
        PaintBar(ACanvas, FAlphaRect, true);
        PaintThumb(ACanvas, FAlphaRect, double(FAlpha) / 255);
    }

    if (FShowHexEdit) {
        // The checkerboard goes underneath so that a translucent colour is seen as such.
        FillChecker(ACanvas, FPreviewRect, FCornerRadius);
        ColorPickerSetSolidFill(ACanvas, Current);
        ACanvas->FillRect(FPreviewRect, FCornerRadius, FCornerRadius, fw::AllCorners, 1);
        ColorPickerSetSolidStroke(ACanvas, Border, 1);
        ACanvas->DrawRect(FPreviewRect, FCornerRadius, FCornerRadius, fw::AllCorners, 1);
    }

    PaintSwatches(ACanvas, Current, Accent);

    if (ComponentState().testFlag(fw::csDesigning) && Width() < 20) {
        ACanvas->Stroke()->SetDash(fw::TStrokeDash::Dash);
        ACanvas->DrawRect(LocalRect(), 1);
        // The dash setting belongs to the canvas's stroke, so it is put back for later drawing.
        ACanvas->Stroke()->SetDash(fw::TStrokeDash::Solid);
    }
}

void TQuarvelColorPicker::PaintArea(fw::TCanvas* ACanvas, fw::TAlphaColor Accent)
{
    // This may be null when the bitmap could not be mapped; the border and the marker are then
    // drawn without a fill.
    const fw::TBitmap* Area = EnsureAreaBitmap();
    const fw::TAlphaColor Border = EffectiveBorderColor();
    fw::TPointF Marker;
    if (FMode == TQuarvelColorPickerMode::cpmSquare) {
        if (Area) {
            ACanvas->Fill()->SetKind(fw::TBrushKind::Bitmap);
            ACanvas->Fill()->Bitmap()->SetBitmap(const_cast<fw::TBitmap*>(Area));
            // A bitmap brush is used so that the corners can be rounded. The wheel needs no such
            // clipping, since its pixels outside the disc are transparent.
            ACanvas->Fill()->Bitmap()->SetWrapMode(fw::TWrapMode::TileStretch);
            ACanvas->FillRect(FAreaRect, FCornerRadius, FCornerRadius, fw::AllCorners, 1);
            ACanvas->Fill()->SetKind(fw::TBrushKind::Solid);
        }
        ColorPickerSetSolidStroke(ACanvas, Border, 1);
        ACanvas->DrawRect(FAreaRect, FCornerRadius, FCornerRadius, fw::AllCorners, 1);
        // The inverse of ApplyDrag: in an area starting at 10 and 200 wide, saturation 0.25 lands
        // at 60. The two must change together or the marker leaves the pointer.
        Marker = fw::TPointF(float(FAreaRect.Left + FSaturation * FAreaRect.Width()),
            float(FAreaRect.Top + (1 - FBrightness) * FAreaRect.Height()));
    } else {
        if (Area)
            ACanvas->DrawBitmap(*Area, fw::TRectF(0, 0, float(Area->Width()), float(Area->Height())), FAreaRect, 1);
        ColorPickerSetSolidStroke(ACanvas, Border, 1.5f);
        ACanvas->DrawEllipse(Inflated(FAreaRect, 0.25f), 1);
        const double R = std::min(FAreaRect.Width(), FAreaRect.Height()) / 2.0;
        const fw::TPointF C = FAreaRect.CenterPoint();
        // The sine is subtracted because Y grows downwards: hue 90 at full saturation lies
        // straight above the centre, on the rim.
        Marker = fw::TPointF(float(C.X + std::cos(FHue * ColorPickerDegree) * FSaturation * R),
            float(C.Y - std::sin(FHue * ColorPickerDegree) * FSaturation * R));
    }

    fw::TRectF Circle(
        Marker.X - MarkerSize / 2, Marker.Y - MarkerSize / 2, Marker.X + MarkerSize / 2, Marker.Y + MarkerSize / 2);
    if (IsFocused()) {
        ColorPickerSetSolidFill(ACanvas, ColorWithAlpha(Accent, 80));
        ACanvas->FillEllipse(Inflated(Circle, 5), 1);
    }
    ColorPickerSetSolidFill(ACanvas, HSVToColor(FHue, FSaturation, FBrightness, 255));
    ACanvas->FillEllipse(Circle, 1);
    // A white ring inside a translucent black one keeps the marker visible on light and dark
    // colours alike.
    ColorPickerSetSolidStroke(ACanvas, 0xFFFFFFFF, 2.5f);
    ACanvas->DrawEllipse(Circle, 1);
    ColorPickerSetSolidStroke(ACanvas, 0x80000000, 1);
    ACanvas->DrawEllipse(Inflated(Circle, 1.75f), 1);
}

void TQuarvelColorPicker::PaintBar(fw::TCanvas* ACanvas, const fw::TRectF& B, bool AlphaBar)
{
    const float Radius = B.Height() / 2;
    if (AlphaBar)
        FillChecker(ACanvas, B, Radius);
    fw::TBrush* Fill = ACanvas->Fill();
    Fill->SetKind(fw::TBrushKind::Gradient);
    fw::TGradient* Gradient = Fill->Gradient();
    Gradient->SetStyle(fw::TGradientStyle::Linear);
    Gradient->SetStartPosition(fw::TPointF(0, 0.5f));
    Gradient->SetStopPosition(fw::TPointF(1, 0.5f));
    if (AlphaBar) {
        // Both stops have the same colour channels and differ in alpha only, so the checkerboard
        // fades out without a tint.
        Gradient->SetPoints({ { HSVToColor(FHue, FSaturation, FBrightness, 0), 0 },
            { HSVToColor(FHue, FSaturation, FBrightness, 255), 1 } });
    } else if (FMode == TQuarvelColorPickerMode::cpmWheel) {
        Gradient->SetPoints({ { 0xFF000000, 0 }, { HSVToColor(FHue, FSaturation, 1, 255), 1 } });
    } else {
        // Seven stops 60 degrees apart run from red round to red, with 180 at 0.5. Between
        // neighbours a single channel changes, and linearly, so a plain gradient is enough. The
        // stops depend on no picker state, so all pickers share one list.
        static const QList<fw::TGradientPoint> HueStops = [] {
            QList<fw::TGradientPoint> Stops;
            for (int I = 0; I <= 6; ++I)
                Stops.append({ HSVToColor(60.0 * I, 1, 1, 255), float(I) / 6 });
            return Stops;
        }();
        Gradient->SetPoints(HueStops);
    }
    ACanvas->FillRect(B, Radius, Radius, fw::AllCorners, 1);
    Fill->SetKind(fw::TBrushKind::Solid);
    ColorPickerSetSolidStroke(ACanvas, EffectiveBorderColor(), 1);
    ACanvas->DrawRect(B, Radius, Radius, fw::AllCorners, 1);
}

void TQuarvelColorPicker::PaintThumb(fw::TCanvas* ACanvas, const fw::TRectF& B, double V)
{
    const float H = B.Height();
    // BarValue inverts this line. On a bar 200 wide and 12 high starting at 0, V = 0.5 puts the
    // thumb at 6 + 0.5 * 188 = 100.
    const float X = float(B.Left + H / 2 + std::clamp(V, 0.0, 1.0) * (B.Width() - H));
    const fw::TRectF Thumb(X - 4, B.Top - 3, X + 4, B.Bottom + 3);
    ColorPickerSetSolidFill(ACanvas, 0x40000000);
    ACanvas->FillRect(Inflated(Thumb, 1), 4, 4, fw::AllCorners, 1);
    ColorPickerSetSolidFill(ACanvas, 0xFFFFFFFF);
    ACanvas->FillRect(Thumb, 3, 3, fw::AllCorners, 1);
}

void TQuarvelColorPicker::PaintSwatches(fw::TCanvas* ACanvas, fw::TAlphaColor Current, fw::TAlphaColor Accent)
{
    const float Rs = std::min(FCornerRadius, FSwatchSize / 2);
    const fw::TAlphaColor Border = EffectiveBorderColor();
    // RebuildSwatches replaces the colours before the next layout resizes the rectangles, so the
    // lists can differ in length and both bounds are needed.
    for (qsizetype I = 0; I < FSwatchRects.size() && I < FSwatchColors.size(); ++I) {
        const fw::TRectF& R = FSwatchRects[I];
        if (R.IsEmpty())
            continue;
        const fw::TAlphaColor C = FSwatchColors[I];
        if ((C >> 24) < 255)
            FillChecker(ACanvas, R, Rs);
        ColorPickerSetSolidFill(ACanvas, C);
        ACanvas->FillRect(R, Rs, Rs, fw::AllCorners, 1);
        ColorPickerSetSolidStroke(ACanvas, Border, 1);
        ACanvas->DrawRect(R, Rs, Rs, fw::AllCorners, 1);
        // The same colour may stand in several rows, and each such swatch gets the accent ring.
        if (C != Current)
            continue;
        ColorPickerSetSolidStroke(ACanvas, Accent, 2);
        ACanvas->DrawRect(Inflated(R, 2.5f), Rs + 2, Rs + 2, fw::AllCorners, 1);
    }
}

} // namespace Quarvel
