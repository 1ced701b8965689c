// The progress circle: its values, colour sources (palette row, colours set by hand, style
// controller, style book), the snapshot kept across a switch to the controller's colours, and the
// painting of ring, arc, dot and text.

#include "dataviews/Quarvel.ProgressCircle.h"

#include "controls/Quarvel.AdvancedButton.h"
#include "core/Quarvel.Layout.h"
#include "core/Quarvel.StyleController.Link.h"
#include "core/Quarvel.StyleController.h"
#include "core/Quarvel.Types.h"

#include "framework/CanvasSaver.h"
#include "framework/FormStreams.h"
#include "framework/PathData.h"
#include "framework/Shapes.h"
#include "framework/Styles.h"
#include "framework/SysUtils.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Quarvel {

namespace {

// One palette row for the circle. There is no column for the dot: GetEffectiveIndicatorColor falls
// back to the arc's colour unless IndicatorColor was set by hand.
struct TProgressCirclePaletteRow {
    fw::TAlphaColor Arc;
    fw::TAlphaColor Ring;
    fw::TAlphaColor Text;
};

// In TQuarvelProgressBarColor order; the last row is pbcColorScheme without a controller.
constexpr TProgressCirclePaletteRow ProgressCirclePalette[] = {
    { 0xFF0056D2, 0xFFE3F2FD, 0xFF0056D2 },
    { 0xFF5A6268, 0xFFE9ECEF, 0xFF5A6268 },
    { 0xFF1E7E34, 0xFFD4EDDA, 0xFF1E7E34 },
    { 0xFF138496, 0xFFD1ECF1, 0xFF138496 },
    { 0xFFE0A800, 0xFFFFF3CD, 0xFFE0A800 },
    { 0xFFC82333, 0xFFF8D7DA, 0xFFC82333 },
    { 0xFFADB5BD, 0xFFF8F9FA, 0xFF495057 },
    { 0xFF212529, 0xFF495057, 0xFFF8F9FA },
    { 0xFF0056D2, 0xFFE9ECEF, 0xFF000000 },
};

const TProgressCirclePaletteRow& ProgressCircleRow(TQuarvelProgressBarColor Mode)
{
    // The index is capped at the last row, so a mode value outside the enum reads the
    // pbcColorScheme row instead of running past the table. pbcSuccess is 2 and picks the third
    // row; a stray 200 becomes 8.
    return ProgressCirclePalette[std::min<size_t>(size_t(Mode), std::size(ProgressCirclePalette) - 1)];
}

// Angles start at the right-hand side and grow clockwise, because Y runs downwards on the canvas;
// -90 is therefore the top. With centre (60, 60) and radius 54, -90 degrees gives (60, 6) and 0
// degrees gives (114, 60).
fw::TPointF ProgressCirclePoint(const fw::TPointF& C, float Radius, double Degrees)
{
    const double A = Degrees * std::numbers::pi / 180;
    return { float(C.X + Radius * std::cos(A)), float(C.Y + Radius * std::sin(A)) };
}

} // namespace

TQuarvelProgressCircle::TQuarvelProgressCircle(fw::TComponent* AOwner)
    : fw::TControl(AOwner)
    , TQuarvelCSSClient(this)
{
    FQuarvelCSS->SetOnChange(fw::TNotifyEvent(this, &TQuarvelProgressCircle::OnQuarvelCSSChange));
    SetSize(120, 120);
}

TQuarvelProgressCircle::~TQuarvelProgressCircle()
{
    // Lets go of the controller while the link and the other members are still alive; they are
    // destroyed after this body has run.
    SetStyleController(nullptr);
}

// ---------------------------------------------------------------- values

void TQuarvelProgressCircle::SetProgress(int32_t Value)
{
    // Clamping comes before the comparison, so writing 150 to a circle already at 100 changes
    // nothing and causes no repaint.
    Value = std::clamp(Value, 0, 100);
    if (FProgress == Value)
        return;
    FProgress = Value;
    Repaint();
}

void TQuarvelProgressCircle::SetRingThickness(float Value)
{
    // The limit is the first argument on purpose: std::max returns it when the comparison fails,
    // so a NaN also ends up as 1. SetIndicatorSize relies on the same order for its minimum of 4.
    Value = std::max(1.0f, Value);
    if (FRingThickness == Value)
        return;
    FRingThickness = Value;
    Repaint();
}

void TQuarvelProgressCircle::SetIndicatorSize(float Value)
{
    Value = std::max(4.0f, Value);
    if (FIndicatorSize == Value)
        return;
    FIndicatorSize = Value;
    Repaint();
}

void TQuarvelProgressCircle::SetShowPercentage(bool Value)
{
    if (FShowPercentage == Value)
        return;
    FShowPercentage = Value;
    Repaint();
}

void TQuarvelProgressCircle::SetShowIndicator(bool Value)
{
    if (FShowIndicator == Value)
        return;
    FShowIndicator = Value;
    Repaint();
}

// A colour set by hand wins over the palette and the style book, and leaves the controller's row.
void TQuarvelProgressCircle::ColorSet(bool& CustomFlag)
{
    CustomFlag = true;
    FFollowStyle = false;
    // The field is written directly because SetProgressColorMode would restore the saved snapshot
    // on leaving pbcColorScheme and could overwrite the colour the caller has just stored.
    if (FProgressColorMode == TQuarvelProgressBarColor::pbcColorScheme)
        FProgressColorMode = TQuarvelProgressBarColor::pbcPrimary;
    Repaint();
}

void TQuarvelProgressCircle::SetProgressColor(fw::TAlphaColor Value)
{
    if (FProgressColor == Value)
        return;
    FProgressColor = Value;
    // The dot's stored colour follows the arc's until IndicatorColor has been set by hand.
    if (!FCustomIndicatorColor)
        FIndicatorColor = Value;
    // Drops the snapshot, which still holds the colour being replaced. The next switch to
    // pbcColorScheme then saves the new one.
    FOriginalValuesSaved = false;
    ColorSet(FCustomProgressColor);
}

void TQuarvelProgressCircle::SetUnusedColor(fw::TAlphaColor Value)
{
    if (FUnusedColor == Value)
        return;
    FUnusedColor = Value;
    ColorSet(FCustomUnusedColor);
}

void TQuarvelProgressCircle::SetIndicatorColor(fw::TAlphaColor Value)
{
    if (FIndicatorColor == Value)
        return;
    FIndicatorColor = Value;
    ColorSet(FCustomIndicatorColor);
}

void TQuarvelProgressCircle::SetTextColor(fw::TAlphaColor Value)
{
    if (FTextColor == Value)
        return;
    FTextColor = Value;
    FOriginalValuesSaved = false;
    ColorSet(FCustomTextColor);
}

void TQuarvelProgressCircle::SetFollowStyle(bool Value)
{
    if (FFollowStyle == Value)
        return;
    FFollowStyle = Value;
    // Has an effect when following is switched on. When it is switched off the call returns at
    // once, and colours already taken from the style book stay in the fields.
    ApplyStylebookColors();
    Repaint();
}

void TQuarvelProgressCircle::SetProgressColorMode(TQuarvelProgressBarColor Value)
{
    if (FProgressColorMode == Value)
        return;
    const bool ToScheme = Value == TQuarvelProgressBarColor::pbcColorScheme;
    // The snapshot has to be taken before ApplyControllerSizes runs below, since that overwrites
    // both size fields. With a thickness of 8 and a controller that gives 14, the field becomes 14
    // while 8 is kept here, and a later switch to pbcInfo brings 8 back.
    if (ToScheme && !FOriginalValuesSaved) {
        FOriginalProgressColor = FProgressColor;
        FOriginalUnusedColor = FUnusedColor;
        FOriginalIndicatorColor = FIndicatorColor;
        FOriginalTextColor = FTextColor;
        FOriginalRingThickness = FRingThickness;
        FOriginalIndicatorSize = FIndicatorSize;
        FOriginalValuesSaved = true;
    } else if (!ToScheme && FProgressColorMode == TQuarvelProgressBarColor::pbcColorScheme && FOriginalValuesSaved) {
        FProgressColor = FOriginalProgressColor;
        FUnusedColor = FOriginalUnusedColor;
        FIndicatorColor = FOriginalIndicatorColor;
        FTextColor = FOriginalTextColor;
        FRingThickness = FOriginalRingThickness;
        FIndicatorSize = FOriginalIndicatorSize;
    }
    // Assigned after the branches above, which compare against the old mode, and before
    // ApplyControllerSizes, whose test reads the new one.
    FProgressColorMode = Value;
    ApplyControllerSizes();
    Repaint();
}

void TQuarvelProgressCircle::SetStyleController(TQuarvelStyleController* Value)
{
    if (!FStyleController.Set(Value))
        return;
    ApplyControllerSizes();
}

void TQuarvelProgressCircle::StyleControllerChanged(fw::TObject*)
{
    // A change notice can arrive while the circle is being torn down; sizes and repainting no
    // longer matter then.
    if (ComponentState().testFlag(fw::csDestroying))
        return;
    ApplyControllerSizes();
}

// The shared test for whether the controller has a say, used for colours as well as sizes. Both a
// controller and pbcColorScheme are needed: with pbcColorScheme alone the last palette row is
// drawn, and with another mode the controller is ignored.
bool TQuarvelProgressCircle::ControllerSizesApply() const
{
    return FStyleController && FProgressColorMode == TQuarvelProgressBarColor::pbcColorScheme;
}

// Copies the controller's sizes into the circle's own fields because RingRadius works from
// FRingThickness, while the stroke width is asked from the controller. Without the copy, the
// radius would not match the width drawn. When the controller does not apply, the fields stay as
// they are and the circle is just repainted.
void TQuarvelProgressCircle::ApplyControllerSizes()
{
    if (ControllerSizesApply()) {
        FRingThickness = FStyleController->GetEffectiveProgressCircleRingThickness();
        FIndicatorSize = FStyleController->GetEffectiveProgressCircleIndicatorSize();
    }
    Repaint();
}

// ---------------------------------------------------------------- effective values

QString TQuarvelProgressCircle::GetPercentageText() const
{
    // The doubled percent sign prints as one, so 42 gives "42%".
    return fw::Format(QStringLiteral("%d%%"), { FProgress });
}

// The sources are tried in a fixed order: a colour set by hand, then the controller, then the
// palette row of the current mode. The ring and text colours are resolved the same way.
fw::TAlphaColor TQuarvelProgressCircle::GetEffectiveProgressColor() const
{
    if (FCustomProgressColor)
        return FProgressColor;
    if (ControllerSizesApply())
        return FStyleController->GetEffectiveProgressCircleProgressColor();
    return ProgressCircleRow(FProgressColorMode).Arc;
}

fw::TAlphaColor TQuarvelProgressCircle::GetEffectiveUnusedColor() const
{
    if (FCustomUnusedColor)
        return FUnusedColor;
    if (ControllerSizesApply())
        return FStyleController->GetEffectiveProgressCircleUnusedColor();
    return ProgressCircleRow(FProgressColorMode).Ring;
}

fw::TAlphaColor TQuarvelProgressCircle::GetEffectiveTextColor() const
{
    if (FCustomTextColor)
        return FTextColor;
    if (ControllerSizesApply())
        return FStyleController->GetEffectiveProgressCircleTextColor();
    return ProgressCircleRow(FProgressColorMode).Text;
}

fw::TAlphaColor TQuarvelProgressCircle::GetEffectiveIndicatorColor() const
{
    // Falls back to the resolved arc colour rather than to FIndicatorColor, so the dot matches the
    // arc under a palette row or a controller too.
    return FCustomIndicatorColor ? FIndicatorColor : GetEffectiveProgressColor();
}

float TQuarvelProgressCircle::GetEffectiveRingThickness() const
{
    return ControllerSizesApply() ? FStyleController->GetEffectiveProgressCircleRingThickness() : FRingThickness;
}

float TQuarvelProgressCircle::GetEffectiveIndicatorSize() const
{
    return ControllerSizesApply() ? FStyleController->GetEffectiveProgressCircleIndicatorSize() : FIndicatorSize;
}

float TQuarvelProgressCircle::RingRadius() const
{
    // A stroke is centred on its path, so half the thickness is taken off to keep the outer edge 2
    // units inside the shorter side. At 120 x 120 with thickness 8 this is 60 - 4 - 2 = 54.
    return std::min(Width(), Height()) / 2 - FRingThickness / 2 - 2;
}

float TQuarvelProgressCircle::PercentageFontSize() const
{
    // A 120-unit circle gets size 20; one of 40 would get 6.7 and is raised to 8, and one of 200
    // would get 33.3 and is cut to 24.
    return std::clamp(std::min(Width(), Height()) / 6, 8.0f, 24.0f);
}

fw::TPointF TQuarvelProgressCircle::IndicatorCenter() const
{
    // Must stay in step with the angle used in DrawIndicator. At 25 the angle is 0.25 * 360 - 90 =
    // 0, which puts the dot at the far right; at 50 it is 90, the bottom.
    return ProgressCirclePoint({ Width() / 2, Height() / 2 }, RingRadius(), FProgress / 100.0 * 360 - 90);
}

// ---------------------------------------------------------------- style book

void TQuarvelProgressCircle::ApplyStylebookColors()
{
    if (!FFollowStyle)
        return;
    fw::TStyleBook* Book = fw::TStyleManager::StyleBookOfScene(GetControlScene(this));
    // Without a style book the colours keep their current values.
    if (!Book)
        return;
    const fw::TFmxObject* Style = Book->Style();
    if (const fw::TFmxObject* Label = fw::FindStyleResource(Style, QStringLiteral("labelstyle")))
        if (auto* Text = dynamic_cast<const fw::TText*>(Label->FindStyleResource(QStringLiteral("text"))))
            if (Text->FontColor() != 0)
                FTextColor = Text->FontColor();
    if (const fw::TFmxObject* Button = fw::FindStyleResource(Style, QStringLiteral("buttonstyle")))
        if (auto* Back = dynamic_cast<const fw::TRectangle*>(Button->FindStyleResource(QStringLiteral("background"))))
            if (Back->Fill()->Color() != 0) {
                FProgressColor = Back->Fill()->Color();
                FIndicatorColor = FProgressColor;
            }
    // Opaque black is taken to mean that no label colour was found, so the general text resource
    // is tried next. A label style that really is opaque black takes this path as well.
    if (FTextColor == 0xFF000000)
        if (auto* Text = dynamic_cast<const fw::TText*>(fw::FindStyleResource(Style, QStringLiteral("text"))))
            if (Text->FontColor() != 0)
                FTextColor = Text->FontColor();
}

// ---------------------------------------------------------------- class string

void TQuarvelProgressCircle::OnQuarvelCSSChange(fw::TObject* Sender)
{
    // The class-string holder can notify during destruction, when neither the parent layout nor
    // the canvas should be touched.
    if (!FQuarvelCSS || ComponentState().testFlag(fw::csDestroying))
        return;
    if (auto* Layout = dynamic_cast<TQuarvelLayout*>(Parent()))
        Layout->HandleChildCSSChange(Sender);
    Repaint();
}

void TQuarvelProgressCircle::SafeRedrawLayout()
{
    RequestLayoutRedraw(this);
}

// ---------------------------------------------------------------- framework hooks

void TQuarvelProgressCircle::UpdateParentLayout()
{
    // The cast gives null for a missing parent or one that is not a TQuarvelLayout, so a circle
    // placed elsewhere skips this.
    if (auto* Layout = dynamic_cast<TQuarvelLayout*>(Parent()))
        Layout->UpdateLayout();
}

void TQuarvelProgressCircle::Loaded()
{
    fw::TControl::Loaded();
    ApplyStylebookColors();
    // Applied again once loading is done, so that a RingThickness or IndicatorSize stored after
    // the mode and controller were set does not override the controller's sizes.
    ApplyControllerSizes();
    UpdateParentLayout();
}

void TQuarvelProgressCircle::DoRootChanged()
{
    fw::TControl::DoRootChanged();
    // The root is also null when the circle is taken off its form, and there is then no scene to
    // look up a style book for.
    if (Root())
        ApplyStylebookColors();
}

void TQuarvelProgressCircle::ParentChanged()
{
    fw::TControl::ParentChanged();
    if (!FFollowStyle)
        return;
    ApplyStylebookColors();
    Repaint();
}

void TQuarvelProgressCircle::Resize()
{
    fw::TControl::Resize();
    // Radius, centre and font size are all computed from the current size, so a new size needs a
    // full redraw before the parent rearranges its children.
    Repaint();
    UpdateParentLayout();
}

void TQuarvelProgressCircle::Notification(fw::TComponent* AComponent, fw::TOperation Operation)
{
    fw::TControl::Notification(AComponent, Operation);
    // Passes removals on to the link, which holds the controller, so that the circle does not go
    // on using one that is being freed.
    FStyleController.Removed(AComponent, Operation);
}

// ---------------------------------------------------------------- painting

void TQuarvelProgressCircle::Paint()
{
    fw::TControl::Paint();
    // Read again on each paint while FollowStyle is on, so a changed style book is picked up
    // without a notification.
    ApplyStylebookColors();
    if (fw::TCanvas* ACanvas = Canvas())
        DrawCircularProgress(ACanvas);
}

void TQuarvelProgressCircle::DrawCircularProgress(fw::TCanvas* ACanvas)
{
    // Declared first so that it covers all the steps below, which change the canvas's stroke, fill
    // and font.
    fw::TCanvasStateSaver Saved(ACanvas);
    const fw::TPointF Center(Width() / 2, Height() / 2);
    const float Radius = RingRadius();
    // The order is the stacking order: the arc covers the ring, the dot covers the arc's end and
    // the text comes last. At 0 the arc and dot are left out, while the ring and text are still
    // drawn.
    DrawBackgroundRing(ACanvas, Center, Radius);
    if (FProgress > 0)
        DrawProgressRing(ACanvas, Center, Radius);
    if (FShowIndicator && FProgress > 0)
        DrawIndicator(ACanvas, Center, Radius);
    if (FShowPercentage)
        DrawPercentageText(ACanvas, Center, Radius);
}

void TQuarvelProgressCircle::DrawBackgroundRing(fw::TCanvas* ACanvas, const fw::TPointF& CenterPoint, float Radius)
{
    fw::SetSolidStroke(ACanvas, GetEffectiveUnusedColor(), GetEffectiveRingThickness());
    ACanvas->Stroke()->SetCap(fw::TStrokeCap::Round);
    ACanvas->DrawEllipse(
        fw::TRectF(CenterPoint.X - Radius, CenterPoint.Y - Radius, CenterPoint.X + Radius, CenterPoint.Y + Radius), 1);
}

void TQuarvelProgressCircle::DrawProgressRing(fw::TCanvas* ACanvas, const fw::TPointF& CenterPoint, float Radius)
{
    // Repeats the caller's check because this method is public and can be called directly; round
    // caps could otherwise leave a spot at the top for an empty arc.
    if (FProgress < 1)
        return;
    fw::TPathData Path;
    // Starts at the exact point where the arc begins, so no extra line joins the two. The sweep is
    // relative to that start: 25 gives 90 degrees and 100 a full turn of 360.
    Path.MoveTo(ProgressCirclePoint(CenterPoint, Radius, -90));
    Path.AddArc(CenterPoint, fw::TPointF(Radius, Radius), -90, FProgress / 100.0f * 360);
    fw::SetSolidStroke(ACanvas, GetEffectiveProgressColor(), GetEffectiveRingThickness());
    ACanvas->Stroke()->SetCap(fw::TStrokeCap::Round);
    ACanvas->DrawPath(Path, 1);
}

void TQuarvelProgressCircle::DrawIndicator(fw::TCanvas* ACanvas, const fw::TPointF& CenterPoint, float Radius)
{
    const fw::TPointF P = ProgressCirclePoint(CenterPoint, Radius, FProgress / 100.0 * 360 - 90);
    const float Half = GetEffectiveIndicatorSize() / 2;
    const fw::TRectF Dot(P.X - Half, P.Y - Half, P.X + Half, P.Y + Half);
    const fw::TAlphaColor Color = GetEffectiveIndicatorColor();
    fw::SetSolidFill(ACanvas, Color);
    // The outline is centred on the dot's edge and adds 1 unit on each side, so an indicator size
    // of 12 is drawn 14 across.
    fw::SetSolidStroke(ACanvas, Color, 2);
    ACanvas->FillEllipse(Dot, 1);
    ACanvas->DrawEllipse(Dot, 1);
}

void TQuarvelProgressCircle::DrawPercentageText(fw::TCanvas* ACanvas, const fw::TPointF& CenterPoint, float)
{
    const QString Text = GetPercentageText();
    fw::TFont* Font = ACanvas->Font();
    Font->SetFamily(QStringLiteral("Segoe UI"));
    Font->SetStyle(fw::fsBold);
    // Family, style and size must be set before MeasureText, or the box would be measured for a
    // different font than the one drawn.
    Font->SetSize(PercentageFontSize());
    fw::SetSolidFill(ACanvas, GetEffectiveTextColor());
    // A deliberately large area to measure in, so that the text is not limited by the circle's
    // size. The measured width and height are then centred on the middle of the ring.
    fw::TRectF Box(0, 0, 1000, 1000);
    ACanvas->MeasureText(Box, Text, false, {}, fw::TTextAlign::Leading, fw::TTextAlign::Leading);
    const float W = Box.Width(), H = Box.Height();
    ACanvas->FillText(
        fw::TRectF(CenterPoint.X - W / 2, CenterPoint.Y - H / 2, CenterPoint.X + W / 2, CenterPoint.Y + H / 2), Text,
        false, 1, {}, fw::TTextAlign::Center, fw::TTextAlign::Center);
}

void RegisterProgressCircleClasses()
{
    // A static local is initialised once, so repeated calls register the class a single time.
    static const bool Done = [] {
        fw::RegisterClass<TQuarvelProgressCircle>();
        return true;
    }();
    (void)Done;
}

} // namespace Quarvel

#include "moc_Quarvel.ProgressCircle.cpp"
