// The layout panel's bands, the placement of its scroll box and its class-string routines.

#include "controls/QuarvelLayoutPanel.h"

#include "core/Quarvel.Controls.h"
#include "core/Quarvel.Layout.h"

#include "framework/Canvas.h"
#include "framework/Classes.h"

#include <algorithm>

namespace Quarvel {

// Builds a panel from a scroll box with a content grid inside it, and paints a header and a footer
// band around that box. The bands are not controls: Paint draws them straight from the fields,
// while FitScrollBox keeps their room free. Setters that affect a band's room therefore refit the
// box and repaint, whereas text and colour setters only repaint, and only if their band is shown.
// The class-string methods forward to shared layout routines with the panel itself as the subject.
TQuarvelLayoutPanel::TQuarvelLayoutPanel(fw::TComponent* AOwner)
    : fw::TControl(AOwner)
    , FHeaderText(QStringLiteral("Header"))
    , FFooterText(QStringLiteral("Footer"))
{
    SetSize(300, 400);
    FScrollBox = new TQuarvelVertScrollBox(this);
    FScrollBox->SetName(QStringLiteral("ScrollBox"));
    FScrollBox->SetSubComponent(true);
    FScrollBox->SetParent(this);
    FContentLayout = new TQuarvelLayout(this);
    FContentLayout->SetName(QStringLiteral("ContentLayout"));
    FContentLayout->SetSubComponent(true);
    // The panel owns the grid, but its parent is the scroll box, so it moves with the scrolled
    // content.
    FContentLayout->SetParent(FScrollBox);
    FContentLayout->SetAlign(fw::TAlignLayout::Top);
    FContentLayout->SetHeight(500);
    // A grid made in code refuses refreshes until its loading has completed, as a form read would.
    fw::LoadComponentTree(FContentLayout);
    // Both children exist by now. With the default header of 50 and no footer, the box starts at
    // 50 and is 350 high in the panel of 400, less than the grid's 500.
    FitScrollBox();
}

void TQuarvelLayoutPanel::SetShowHeader(bool Value)
{
    if (FShowHeader == Value)
        return;
    FShowHeader = Value;
    FitScrollBox();
    Repaint();
}

void TQuarvelLayoutPanel::SetHeaderHeight(float Value)
{
    if (FHeaderHeight == Value)
        return;
    FHeaderHeight = Value;
    FitScrollBox();
    Repaint();
}

void TQuarvelLayoutPanel::SetHeaderText(const QString& Value)
{
    if (FHeaderText == Value)
        return;
    FHeaderText = Value;
    // A hidden band just keeps the new text; SetShowHeader repaints when the band is shown later.
    if (FShowHeader)
        Repaint();
}

void TQuarvelLayoutPanel::SetHeaderColor(fw::TAlphaColor Value)
{
    if (FHeaderColor == Value)
        return;
    FHeaderColor = Value;
    if (FShowHeader)
        Repaint();
}

void TQuarvelLayoutPanel::SetShowFooter(bool Value)
{
    if (FShowFooter == Value)
        return;
    FShowFooter = Value;
    FitScrollBox();
    Repaint();
}

void TQuarvelLayoutPanel::SetFooterHeight(float Value)
{
    if (FFooterHeight == Value)
        return;
    FFooterHeight = Value;
    FitScrollBox();
    Repaint();
}

void TQuarvelLayoutPanel::SetFooterText(const QString& Value)
{
    if (FFooterText == Value)
        return;
    FFooterText = Value;
    if (FShowFooter)
        Repaint();
}

void TQuarvelLayoutPanel::SetFooterColor(fw::TAlphaColor Value)
{
    if (FFooterColor == Value)
        return;
    FFooterColor = Value;
    if (FShowFooter)
        Repaint();
}

void TQuarvelLayoutPanel::FitScrollBox()
{
    // The constructor sets the panel's size before it creates the box, so a resize at that point
    // has nothing to place.
    if (!FScrollBox)
        return;
    // A hidden band counts as 0 whatever its stored height. With both bands shown at 50 and 40, a
    // panel 400 high leaves the box 400 - 50 - 40 = 310.
    const float Top = FShowHeader ? FHeaderHeight : 0;
    const float Bottom = FShowFooter ? FFooterHeight : 0;
    // Bands taller than the panel leave the box empty rather than inverted.
    FScrollBox->SetBounds(0, Top, Width(), std::max(0.0f, Height() - Top - Bottom));
}

void TQuarvelLayoutPanel::Resize()
{
    const fw::TLiveGuard<TQuarvelLayoutPanel> Alive(this);
    fw::TControl::Resize();
    if (!Alive)
        return; // its OnResize handler freed it
    FitScrollBox();
}

void TQuarvelLayoutPanel::PaintBand(
    fw::TCanvas* ACanvas, const fw::TRectF& Band, fw::TAlphaColor Color, const QString& Caption, float FontSize)
{
    ACanvas->Fill()->SetKind(fw::TBrushKind::Solid);
    ACanvas->Fill()->SetColor(Color);
    // The band has to be filled before the colour changes, because the caption is drawn with the
    // same fill brush.
    ACanvas->FillRect(Band, 1);
    if (Caption.isEmpty())
        return;
    ACanvas->Fill()->SetColor(0xFFFFFFFF);
    ACanvas->Font()->SetSize(FontSize);
    ACanvas->FillText(Band, Caption, false, 1, {}, fw::TTextAlign::Leading, fw::TTextAlign::Center);
}

void TQuarvelLayoutPanel::Paint()
{
    fw::TControl::Paint();
    fw::TCanvas* C = Canvas();
    if (!C)
        return;
    if (FShowHeader)
        PaintBand(C, fw::TRectF(0, 0, Width(), FHeaderHeight), FHeaderColor, FHeaderText, 14);
    // Measured from the bottom edge: a footer of 40 in a panel 400 high covers 360 to 400. It is
    // painted after the header, so it lies on top where the two overlap in a low panel.
    if (FShowFooter)
        PaintBand(C, fw::TRectF(0, Height() - FFooterHeight, Width(), Height()), FFooterColor, FFooterText, 12);
}

void TQuarvelLayoutPanel::AddCSSClass(const QString& CSSClass)
{
    // The subject is the panel, not ContentLayout, here and in the methods below.
    AddLayoutCSSClass(this, CSSClass);
}

void TQuarvelLayoutPanel::RemoveCSSClass(const QString& CSSClass)
{
    RemoveLayoutCSSClass(this, CSSClass);
}

void TQuarvelLayoutPanel::ToggleCSSClass(const QString& CSSClass)
{
    ToggleLayoutCSSClass(this, CSSClass);
}

bool TQuarvelLayoutPanel::HasCSSClass(const QString& CSSClass)
{
    return HasLayoutCSSClass(this, CSSClass);
}

void TQuarvelLayoutPanel::ReplaceCSSClass(const QString& OldClass, const QString& NewClass)
{
    ReplaceLayoutCSSClass(this, OldClass, NewClass);
}

QStringList TQuarvelLayoutPanel::GetCSSClasses()
{
    return GetLayoutCSSClassList(this);
}

void TQuarvelLayoutPanel::SafeRedrawLayout()
{
    RequestLayoutRedraw(this);
}

} // namespace Quarvel

#include "moc_QuarvelLayoutPanel.cpp"
