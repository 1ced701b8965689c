/*
 * Builds the parts of the containers page that are made in code and answers its controls.
 * Initialise fills a layout panel with buttons and a flow layout with coloured cards, once. The
 * handlers keep almost no state of their own: they look up a stored part by name at each call,
 * change it, and mostly report the event in a toast. The callout's alignment selector and offset
 * slider act on each other, and the collapsible rectangle's handlers keep its height class in step
 * with its state.
 */
#include "demo/Frame_Containers.h"

#include "demo/FrameParts.h"

#include "controls/Quarvel.AdvancedButton.h"
#include "controls/Quarvel.AdvancedRectangle.h"
#include "controls/Quarvel.Callout.h"
#include "controls/Quarvel.LayoutSection.h"
#include "controls/Quarvel.ScrollingFlowLayout.h"
#include "controls/QuarvelLayoutPanel.h"
#include "core/Quarvel.Controls.h"
#include "core/Quarvel.Layout.h"
#include "core/Quarvel.Types.h"
#include "demo/untSupport.h"
#include "framework/Edit.h"
#include "framework/FormStreams.h"
#include "framework/Label.h"
#include "framework/Shapes.h"
#include "framework/SysUtils.h"
#include "framework/TextSettings.h"
#include "input/Quarvel.QuarvelOptionSelector.h"

#include <array>

using namespace Quarvel;

namespace {

// Indexed by the section's Expanded argument.
const std::array<QString, 2> SectionStateWords { QStringLiteral("collapsed"), QStringLiteral("expanded") };

// The flow cards take these in turn.
constexpr std::array<fw::TAlphaColor, 6> CardColours { 0xFF0D6EFD, 0xFF198754, 0xFFDC3545, 0xFFFFC107, 0xFF0DCAF0,
    0xFF6C757D };

constexpr int32_t LayoutPanelItemCount = 8;
constexpr int32_t FlowCardCount = 9;

void ShowNotice(const QString& Message)
{
    ShowDemoToast(Message, TToastStyle::tsInfo, TToastIconType::itInfo, TToastPosition::tpTopCenter);
}

} // namespace

TFR_Containers::TFR_Containers(fw::TComponent* AOwner)
    : fw::TFrame(AOwner)
{
    fw::InitInheritedComponent(this);
}

void TFR_Containers::Initialise()
{
    // Building twice would replace the panel pointer and add a second set of buttons and cards.
    if (FInitialised)
        return;
    FInitialised = true;
    BuildLayoutPanel();
    BuildFlowCards();
}

void TFR_Containers::BuildLayoutPanel()
{
    // The frame owns what is created here, while SetParent decides where it is shown; both are
    // needed.
    FLayoutPanel1 = fw::Create<TQuarvelLayoutPanel>(this);
    FLayoutPanel1->SetParent(StoredPart<fw::TControl>(this, "LayoutPanelHost"));
    FLayoutPanel1->SetAlign(fw::TAlignLayout::Client);
    FLayoutPanel1->SetHeaderText(QStringLiteral("TQuarvelLayoutPanel"));
    FLayoutPanel1->SetShowFooter(true);
    FLayoutPanel1->SetFooterText(QStringLiteral("Items are added to ContentLayout in code"));
    for (int32_t I = 1; I <= LayoutPanelItemCount; ++I) {
        auto* Item = fw::Create<TQuarvelAdvancedButton>(this);
        // The buttons go into the panel's content layout rather than the panel itself, which also
        // holds a header and a footer.
        Item->SetParent(FLayoutPanel1->ContentLayout());
        Item->SetText(QStringLiteral("Item %1").arg(I));
        Item->SetButtonStyle(TQuarvelButtonStyle::bsOutlineInfo);
        // In the grid of twelve columns, col-6 is half a row and col-md-3 a quarter once the width
        // reaches the medium step.
        Item->QuarvelCSS()->SetCSSClasses(QStringLiteral("col-6 col-md-3 m-1"));
    }
}

// Each card is three nested controls: a layout that the flow places, a rounded rectangle filling
// it, and a label filling the rectangle.
void TFR_Containers::BuildFlowCards()
{
    auto* Flow = StoredPart<TQuarvelScrollingFlowLayout>(this, "FlowLayout1");
    for (int32_t I = 0; I < FlowCardCount; ++I) {
        auto* Card = fw::Create<fw::TLayout>(this);
        // Only the height is fixed here; the width is left to the flow layout.
        Card->SetHeight(80);
        Card->SetParent(Flow);

        auto* Back = fw::Create<fw::TRectangle>(this);
        Back->SetParent(Card);
        Back->SetAlign(fw::TAlignLayout::Client);
        // Nine cards share six colours, so the remainder wraps: Card 7 has I = 6 and takes the
        // first colour again.
        Back->Fill()->SetColor(CardColours[size_t(I) % CardColours.size()]);
        Back->Stroke()->SetKind(fw::TBrushKind::None);
        Back->SetXRadius(8);
        Back->SetYRadius(8);
        // The rectangle is only a background, so it lets pointer events through instead of taking
        // them.
        Back->SetHitTest(false);

        auto* Caption = fw::Create<fw::TLabel>(this);
        Caption->SetParent(Back);
        Caption->SetAlign(fw::TAlignLayout::Client);
        // The alignment is a styled setting too: left styled, the style would undo the centring.
        Caption->SetStyledSettings(Caption->StyledSettings()
            & ~fw::TStyledSettings(
                fw::TStyledSetting::Size | fw::TStyledSetting::FontColor | fw::TStyledSetting::Other));
        Caption->TextSettings()->Font()->SetSize(16);
        Caption->TextSettings()->SetFontColor(0xFFFFFFFF);
        Caption->TextSettings()->SetHorzAlign(fw::TTextAlign::Center);
        Caption->SetText(QStringLiteral("Card %1").arg(I + 1));
    }
    // Called once after the loop, so that all nine cards are there when the sizes are worked out.
    Flow->ResizeCards();
}

// ---------------------------------------------------------------- callout

void TFR_Containers::osCalloutSideItemSelected(fw::TObject* /*Sender*/, TQuarvelOptionSelectorItem* Item)
{
    if (!Item)
        return;
    // The item's index is cast straight to the enum, so the options in the stored form must stand
    // in the same order as the enum's values.
    StoredPart<TQuarvelCallout>(this, "Callout1")->SetCalloutSide(TQuarvelCalloutSide(Item->Index()));
}

void TFR_Containers::osCalloutAlignItemSelected(fw::TObject* /*Sender*/, TQuarvelOptionSelectorItem* Item)
{
    if (!Item)
        return;
    // As with the side, the option order must match the enum. The offset slider is enabled only
    // while the alignment is Offset, as it has no use with the others.
    auto* Callout = StoredPart<TQuarvelCallout>(this, "Callout1");
    Callout->SetCalloutAlign(TQuarvelCalloutAlign(Item->Index()));
    StoredPart<fw::TControl>(this, "tbCalloutOffset")
        ->SetEnabled(Callout->CalloutAlign() == TQuarvelCalloutAlign::Offset);
}

void TFR_Containers::tbCalloutCurveChange(fw::TObject* /*Sender*/)
{
    // The slider works in hundredths: a value of 40 gives a curve of 0.4.
    StoredPart<TQuarvelCallout>(this, "Callout1")
        ->SetCalloutCurve(StoredPart<TQuarvelTrackBar>(this, "tbCalloutCurve")->Value() / 100);
}

void TFR_Containers::tbCalloutOffsetChange(fw::TObject* /*Sender*/)
{
    auto* Callout = StoredPart<TQuarvelCallout>(this, "Callout1");
    // The selector announces the choice from the queue; its handler then moves the tip to Offset.
    if (Callout->CalloutAlign() != TQuarvelCalloutAlign::Offset)
        StoredPart<TQuarvelOptionSelector>(this, "osCalloutAlign")
            ->SetSelectedIndex(int32_t(TQuarvelCalloutAlign::Offset));
    // The offset is stored at once, even if the alignment has not yet changed, so the right value
    // is in place when the queued choice arrives.
    Callout->SetCalloutOffset(StoredPart<TQuarvelTrackBar>(this, "tbCalloutOffset")->Value());
}

// ---------------------------------------------------------------- rectangles

void TFR_Containers::btnToggleRectClick(fw::TObject* /*Sender*/)
{
    // Only starts the change; the height class and the notice follow in the expand and collapse
    // handlers.
    StoredPart<TQuarvelAdvancedRectangle>(this, "rectCollapsible")->Toggle();
}

void TFR_Containers::rectCollapsibleExpand(fw::TObject* /*Sender*/)
{
    // The grid sizes the rectangle by its height class, so the class follows the state.
    ReplaceLayoutCSSClass(
        StoredPart<fw::TControl>(this, "rectCollapsible"), QStringLiteral("h-40px"), QStringLiteral("h-120px"));
    ShowNotice(QStringLiteral("Rectangle expanded (OnExpand)"));
}

void TFR_Containers::rectCollapsibleCollapse(fw::TObject* /*Sender*/)
{
    // Exact reverse of the swap made on expanding. The two class names must match in both
    // handlers, or one would look for a class that the other never set.
    ReplaceLayoutCSSClass(
        StoredPart<fw::TControl>(this, "rectCollapsible"), QStringLiteral("h-120px"), QStringLiteral("h-40px"));
    ShowNotice(QStringLiteral("Rectangle collapsed (OnCollapse)"));
}

// ---------------------------------------------------------------- sections, spacer, search

void TFR_Containers::SectionToggle(fw::TObject* Sender, bool Expanded)
{
    // The section is taken from the sender, so one handler can serve several sections; a sender of
    // another type is ignored.
    auto* Section = dynamic_cast<TQuarvellLayoutSection*>(Sender);
    if (!Section)
        return;
    ShowNotice(fw::Format(QStringLiteral("%s %s"), { Section->SectionTitle(), SectionStateWords[Expanded ? 1 : 0] }));
}

void TFR_Containers::btnSpacerDemoClick(fw::TObject* /*Sender*/)
{
    ShowDemoToast(QStringLiteral("The TQuarvelSpacer to my left takes 8 of the 12 columns"), TToastStyle::tsSuccess,
        TToastIconType::itSuccess, TToastPosition::tpTopCenter);
}

void TFR_Containers::btnContainerSearchClick(fw::TObject* /*Sender*/)
{
    // Trimming first makes a query of nothing but spaces count as empty, so it gets the warning.
    const QString Query = fw::Trim(StoredPart<fw::TEdit>(this, "edtContainerSearch")->Text());
    if (Query.isEmpty()) {
        ShowDemoToast(QStringLiteral("Type something to search for"), TToastStyle::tsWarning, TToastIconType::itWarning,
            TToastPosition::tpTopCenter);
        return;
    }
    ShowDemoToast(QStringLiteral("Searching for \"") + Query + QLatin1Char('"'), TToastStyle::tsSuccess,
        TToastIconType::itSuccess, TToastPosition::tpTopCenter);
}

#include "moc_Frame_Containers.cpp"
