// The progress bar: its range rules, palette, style-controller theming and painting.

#include "dataviews/Quarvel.ProgressBar.h"

#include "core/Quarvel.Layout.h"
#include "core/Quarvel.StyleController.Link.h"
#include "core/Quarvel.StyleController.h"
#include "core/Quarvel.Types.h"

#include "framework/CanvasSaver.h"
#include "framework/FormStreams.h"
#include "framework/SysUtils.h"

#include <algorithm>

namespace Quarvel {

namespace {

// Draws a horizontal bar in two layers: the rectangle's own brush is the track, and Paint lays a
// second rectangle over it, as wide as the value's share of the range, with optional text on top.
// Setters store their value and repaint. The track colour is pushed into the inherited brush when
// it changes, while the fill colour is worked out afresh during painting. A linked style
// controller supplies that fill colour only under pbcColorScheme. Outside loading the setters keep
// MinValue <= Value <= MaxValue; Loaded establishes this for a streamed bar.
struct TProgressBarPaletteRow {
    fw::TAlphaColor Track;
    fw::TAlphaColor Fill;
};

// In TQuarvelProgressBarColor order; the last row is pbcColorScheme without a controller.
constexpr TProgressBarPaletteRow ProgressBarPalette[] = {
    { 0xFFE3F2FD, 0xFF0056D2 },
    { 0xFFF5F5F5, 0xFF5A6268 },
    { 0xFFE8F5E8, 0xFF1E7E34 },
    { 0xFFE0F7FA, 0xFF138496 },
    { 0xFFFFFDE7, 0xFFE0A800 },
    { 0xFFFDEDED, 0xFFC82333 },
    { 0xFFFAFAFA, 0xFFADB5BD },
    { 0xFFF8F9FA, 0xFF212529 },
    { 0xFFE9ECEF, 0xFF0056D2 },
};

const TProgressBarPaletteRow& ProgressBarRow(TQuarvelProgressBarColor Color)
{
    // A colour value past the table falls back to the last row: with nine rows, 12 becomes index
    // 8.
    const size_t Index = std::min<size_t>(size_t(Color), std::size(ProgressBarPalette) - 1);
    return ProgressBarPalette[Index];
}

// Each colour channel raised by 20, limited to 255, fully opaque: the striped look.
fw::TAlphaColor LightenProgressBarColor(fw::TAlphaColor C)
{
    // Each channel is limited before it is shifted back, so it cannot carry into its neighbour.
    // For example, 0xFF0056D2 becomes 0xFF146AE6.
    auto Up = [C](int Shift) { return std::min<uint32_t>(((C >> Shift) & 0xFF) + 20, 255) << Shift; };
    return 0xFF000000u | Up(16) | Up(8) | Up(0);
}

} // namespace

fw::TAlphaColor ProgressBarTrackColor(TQuarvelProgressBarColor Color)
{
    return ProgressBarRow(Color).Track;
}

fw::TAlphaColor ProgressBarFillColor(TQuarvelProgressBarColor Color)
{
    return ProgressBarRow(Color).Fill;
}

TQuarvelAdvancedProgressBar::TQuarvelAdvancedProgressBar(fw::TComponent* AOwner)
    : fw::TRectangle(AOwner)
    , TQuarvelCSSClient(this)
{
    SetSize(200, 20);
    Fill()->SetKind(fw::TBrushKind::Solid);
    Fill()->SetColor(0xFFE9ECEF);
    Stroke()->SetKind(fw::TBrushKind::None);
    // Replaces the fill colour set above with the one belonging to the initial FProgressColor.
    UpdateTrackColor();
}

TQuarvelAdvancedProgressBar::~TQuarvelAdvancedProgressBar()
{
}

bool TQuarvelAdvancedProgressBar::IsLoading() const
{
    return ComponentState().testFlag(fw::csLoading);
}

void TQuarvelAdvancedProgressBar::SetValue(float AValue)
{
    // A stream writes Value before the range, so a loading bar keeps what it reads and clamps it
    // in Loaded, once MinValue and MaxValue are known.
    if (!IsLoading())
        AValue = std::clamp(AValue, FMinValue, std::max(FMinValue, FMaxValue));
    // Compared after clamping, so asking for 150 on a bar already at its maximum of 100 causes no
    // repaint.
    if (FValue == AValue)
        return;
    FValue = AValue;
    Repaint();
}

void TQuarvelAdvancedProgressBar::SetMinValue(float AValue)
{
    if (FMinValue == AValue)
        return;
    FMinValue = AValue;
    // The bound being set wins and pushes the other along, so the range never inverts: MinValue
    // 120 on a 0 to 100 bar gives 120 to 120, and the value follows to 120.
    if (FMinValue > FMaxValue)
        FMaxValue = FMinValue;
    if (FMinValue > FValue && !IsLoading())
        FValue = FMinValue;
    Repaint();
}

void TQuarvelAdvancedProgressBar::SetMaxValue(float AValue)
{
    if (FMaxValue == AValue)
        return;
    FMaxValue = AValue;
    // Mirrors SetMinValue: MaxValue -10 on a 0 to 100 bar holding 50 leaves both bounds and the
    // value at -10.
    if (FMaxValue < FMinValue)
        FMinValue = FMaxValue;
    if (FValue > FMaxValue && !IsLoading())
        FValue = FMaxValue;
    Repaint();
}

void TQuarvelAdvancedProgressBar::SetProgressStyle(TQuarvelProgressBarStyle AValue)
{
    if (FProgressStyle == AValue)
        return;
    FProgressStyle = AValue;
    // The track colour does not depend on the style; what matters here is the repaint, in which
    // EffectiveFillColor picks up the new style.
    UpdateTrackColor();
}

void TQuarvelAdvancedProgressBar::SetProgressColor(TQuarvelProgressBarColor AValue)
{
    if (FProgressColor == AValue)
        return;
    FProgressColor = AValue;
    UpdateTrackColor();
}

void TQuarvelAdvancedProgressBar::SetShowText(bool AValue)
{
    if (FShowText == AValue)
        return;
    FShowText = AValue;
    Repaint();
}

void TQuarvelAdvancedProgressBar::SetTextColor(fw::TAlphaColor AValue)
{
    if (FTextColor == AValue)
        return;
    FTextColor = AValue;
    // Hidden text needs no repaint; the stored colour shows once SetShowText turns the text on and
    // repaints.
    if (FShowText)
        Repaint();
}

void TQuarvelAdvancedProgressBar::SetTextPrefix(const QString& AValue)
{
    if (FTextPrefix == AValue)
        return;
    FTextPrefix = AValue;
    if (FShowText)
        Repaint();
}

void TQuarvelAdvancedProgressBar::SetTextSuffix(const QString& AValue)
{
    if (FTextSuffix == AValue)
        return;
    FTextSuffix = AValue;
    if (FShowText)
        Repaint();
}

void TQuarvelAdvancedProgressBar::SetStyleController(TQuarvelStyleController* AValue)
{
    if (!FStyleController.Set(AValue))
        return;
    if (!AValue)
        return;
    // The controller's other values wait for its next change notification.
    if (FProgressColor != TQuarvelProgressBarColor::pbcColorScheme) {
        // Linking a controller overrides the colour chosen before, because EffectiveFillColor asks
        // the controller only under pbcColorScheme.
        FProgressColor = TQuarvelProgressBarColor::pbcColorScheme;
        UpdateTrackColor();
    }
}

float TQuarvelAdvancedProgressBar::Percentage() const
{
    // An empty range counts as 0 percent, which avoids dividing by zero and makes Paint skip the
    // fill.
    if (FMaxValue <= FMinValue)
        return 0;
    // With a range of 20 to 60, a value of 30 gives 10 / 40 * 100 = 25.
    return (FValue - FMinValue) / (FMaxValue - FMinValue) * 100;
}

QString TQuarvelAdvancedProgressBar::PercentageText() const
{
    return FTextPrefix + fw::Format(QStringLiteral("%.0f%%"), { double(Percentage()) }) + FTextSuffix;
}

fw::TAlphaColor TQuarvelAdvancedProgressBar::EffectiveFillColor() const
{
    fw::TAlphaColor Color = ProgressBarFillColor(FProgressColor);
    if (FProgressColor == TQuarvelProgressBarColor::pbcColorScheme && FStyleController)
        Color = FStyleController->GetEffectiveProgressBarProgressColor();
    // Lightening comes last, so it applies to a controller's colour as well as to a palette one.
    if (FProgressStyle == TQuarvelProgressBarStyle::pbsStriped)
        Color = LightenProgressBarColor(Color);
    return Color;
}

void TQuarvelAdvancedProgressBar::UpdateTrackColor()
{
    fw::TAlphaColor Track = ProgressBarTrackColor(FProgressColor);
    if (FProgressColor == TQuarvelProgressBarColor::pbcColorScheme && FStyleController)
        Track = FStyleController->GetEffectiveProgressBarBackgroundColor();
    Fill()->SetColor(Track);
    Repaint();
}

void TQuarvelAdvancedProgressBar::StyleControllerChanged(fw::TObject*)
{
    if (!FStyleController || ComponentState().testFlag(fw::csDestroying))
        return;
    ApplyProgressBarStyles();
    if (FProgressColor == TQuarvelProgressBarColor::pbcColorScheme)
        UpdateTrackColor();
}

// Dereferences the controller unchecked, so the caller must make sure one is linked, as
// StyleControllerChanged does.
void TQuarvelAdvancedProgressBar::ApplyProgressBarStyles()
{
    TQuarvelStyleController* C = FStyleController;
    Fill()->SetColor(C->GetEffectiveProgressBarBackgroundColor());
    FTextColor = C->GetEffectiveProgressBarTextColor();
    SetXRadius(C->GetEffectiveProgressBarXRadius());
    SetYRadius(C->GetEffectiveProgressBarYRadius());
    SetCorners(C->GetEffectiveProgressBarCorners());
    const float Thickness = C->GetEffectiveProgressBarStrokeThickness();
    Stroke()->SetColor(C->GetEffectiveProgressBarStrokeColor());
    Stroke()->SetThickness(Thickness);
    // The brush kind follows the thickness, so a controller thickness of 0 switches the outline
    // off and a later positive one brings it back.
    Stroke()->SetKind(Thickness > 0 ? fw::TBrushKind::Solid : fw::TBrushKind::None);
    Repaint();
}

void TQuarvelAdvancedProgressBar::UpdateParentLayout()
{
    // Does nothing unless the direct parent is a TQuarvelLayout.
    if (auto* Layout = dynamic_cast<TQuarvelLayout*>(Parent()))
        Layout->UpdateLayout();
}

void TQuarvelAdvancedProgressBar::Loaded()
{
    fw::TRectangle::Loaded();
    // SetValue stored the streamed number unclamped, so 150 read for a 0 to 100 bar becomes 100
    // here. Taking the larger bound as the upper limit keeps std::clamp valid, which requires low
    // <= high.
    FValue = std::clamp(FValue, FMinValue, std::max(FMinValue, FMaxValue));
    UpdateTrackColor();
    UpdateParentLayout();
}

void TQuarvelAdvancedProgressBar::Resize()
{
    fw::TRectangle::Resize();
    UpdateParentLayout();
    Repaint();
}

void TQuarvelAdvancedProgressBar::Notification(fw::TComponent* AComponent, fw::TOperation Operation)
{
    fw::TRectangle::Notification(AComponent, Operation);
    // The link holds the controller pointer that the colour methods dereference, so it has to hear
    // of component removals.
    FStyleController.Removed(AComponent, Operation);
}

void TQuarvelAdvancedProgressBar::Paint()
{
    // The base class paints the track, so it must run before the fill and text that go over it.
    fw::TRectangle::Paint();
    fw::TCanvas* ACanvas = Canvas();
    if (!ACanvas)
        return;
    fw::TCanvasStateSaver Saved(ACanvas);
    const float P = Percentage();
    if (P > 0) {
        fw::SetSolidFill(ACanvas, EffectiveFillColor());
        // At 25 percent a bar 200 wide gets a fill 50 wide. It reuses the track's radii and
        // corners so that both shapes round alike.
        ACanvas->FillRect(fw::TRectF(0, 0, Width() * P / 100, Height()), XRadius(), YRadius(), Corners(), 1);
    }
    if (!FShowText)
        return;
    ACanvas->Font()->SetSize(12);
    ACanvas->Font()->SetStyle({});
    fw::SetSolidFill(ACanvas, FTextColor);
    // Centred on the whole bar rather than on the filled part, so the text keeps its place as the
    // value grows.
    ACanvas->FillText(LocalRect(), PercentageText(), false, 1, {}, fw::TTextAlign::Center, fw::TTextAlign::Center);
}

void RegisterProgressBarClasses()
{
    // The static initialiser runs once, so repeated calls do not register the class again.
    static const bool Done = [] {
        fw::RegisterClass<TQuarvelAdvancedProgressBar>();
        return true;
    }();
    (void)Done;
}

} // namespace Quarvel

#include "moc_Quarvel.ProgressBar.cpp"
