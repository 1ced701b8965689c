// The expandable panel: its border sides, its parts, its properties, the palette and the style
// controller, painting and the handling of content controls. Heights, expanding and accordion
// groups are in Quarvel.AdvancedPanel.Expand.cpp.

#include "controls/Quarvel.AdvancedPanel.h"

#include "controls/Quarvel.AdvancedButton.Internal.h"
#include "controls/Quarvel.Badge.h"
#include "core/Quarvel.Layout.h"
#include "core/Quarvel.StyleController.h"
#include "core/Quarvel.Types.h"

#include "framework/Animations.h"
#include "framework/Canvas.h"
#include "framework/FormStreams.h"
#include "framework/Forms.h"
#include "framework/Label.h"
#include "framework/Platform.h"
#include "framework/Reflection.h"
#include "framework/Threads.h"

namespace Quarvel {

using ButtonInternal::SameSingle;

namespace {

// Colours are written alpha first, so 0xFFF8F9FA is fully opaque with red F8, green F9 and blue
// FA.
constexpr fw::TAlphaColor StripFill = 0xFFF8F9FA;
constexpr fw::TAlphaColor LineColor = 0xFFD0D0D0;
constexpr fw::TAlphaColor DarkText = 0xFF212529;
constexpr fw::TAlphaColor AdvancedPanelWhite = 0xFFFFFFFF;
constexpr float StripRadius = 6;

// One colour set for the whole panel: Fill goes to both strips, Line to the strokes and the border
// sides, Text to the labels and the toggle glyph. ApplyColorPalette does the spreading.
struct TPaletteRow {
    fw::TAlphaColor Fill, Line, Text;
};

// Indexed by TQuarvelColorPalette up to cpDark.
constexpr TPaletteRow PaletteRows[] = {
    { StripFill, LineColor, DarkText }, // cpDefault
    { 0xFF0D6EFD, 0xFF0D6EFD, AdvancedPanelWhite }, // cpPrimary
    { 0xFF6C757D, 0xFF6C757D, AdvancedPanelWhite }, // cpSecondary
    { 0xFF198754, 0xFF198754, AdvancedPanelWhite }, // cpSuccess
    { 0xFFDC3545, 0xFFDC3545, AdvancedPanelWhite }, // cpDanger
    { 0xFFFFC107, 0xFFFFC107, DarkText }, // cpWarning
    // White on this cyan is under 2:1; dark text reads on it, as on the warning yellow.
    { 0xFF0DCAF0, 0xFF0DCAF0, DarkText }, // cpInfo
    { StripFill, LineColor, DarkText }, // cpLight
    { 0xFF212529, 0xFF212529, AdvancedPanelWhite }, // cpDark
};

// The index is not checked, so the value must have a row. cpColorScheme has none, which is why
// ApplyColorPalette resolves it through SchemeRow before it would get here.
const TPaletteRow& RowOf(TQuarvelColorPalette P)
{
    return PaletteRows[size_t(P)];
}

/// The palette row the controller's colour scheme picks.
TPaletteRow SchemeRow(const TQuarvelStyleController* Controller)
{
    // Without a controller the scheme falls back to the default row. That is what a panel shows
    // after its StyleController is set to null, because its palette stays at cpColorScheme.
    if (!Controller)
        return RowOf(TQuarvelColorPalette::cpDefault);
    using S = TQuarvelGridColorScheme;
    switch (Controller->ColorScheme()) {
    case S::gcsPrimary:
        return RowOf(TQuarvelColorPalette::cpPrimary);
    case S::gcsSecondary:
        return RowOf(TQuarvelColorPalette::cpSecondary);
    case S::gcsSuccess:
        return RowOf(TQuarvelColorPalette::cpSuccess);
    case S::gcsDanger:
        return RowOf(TQuarvelColorPalette::cpDanger);
    case S::gcsWarning:
        return RowOf(TQuarvelColorPalette::cpWarning);
    case S::gcsInfo:
        return RowOf(TQuarvelColorPalette::cpInfo);
    case S::gcsLight:
        return RowOf(TQuarvelColorPalette::cpLight);
    case S::gcsDark:
        return RowOf(TQuarvelColorPalette::cpDark);
    // The custom scheme has no table row, so one is put together from the controller's current
    // panel colours with the dark text. This built row is the reason SchemeRow returns by value
    // while RowOf returns a reference.
    case S::gcsCustom:
        return { Controller->GetEffectivePanelFillColor(), Controller->GetEffectivePanelStrokeColor(), DarkText };
    default:
        return RowOf(TQuarvelColorPalette::cpDefault);
    }
}

void SetLabelFont(fw::TLabel* Label, fw::TAlphaColor Color, float Size, bool Bold)
{
    // While FontColor is among the styled settings the control's style supplies the colour. Taking
    // it out lets the colour set here show, and also the ones ApplyColorPalette sets later.
    Label->SetStyledSettings(Label->StyledSettings() & ~fw::TStyledSettings(fw::TStyledSetting::FontColor));
    Label->TextSettings()->SetFontColor(Color);
    Label->TextSettings()->Font()->SetSize(Size);
    Label->TextSettings()->Font()->SetStyle(Bold ? fw::TFontStyles(fw::fsBold) : fw::TFontStyles());
}

void SetHorizontalMargins(fw::TControl* C, float Left, float Right)
{
    C->Margins()->SetLeft(Left);
    C->Margins()->SetRight(Right);
}

} // namespace

// ---------------------------------------------------------------- TQuarvelBorderSide

TQuarvelBorderSide::TQuarvelBorderSide() = default;

// Every setter reports through here after its field is written, so a handler that reads the side
// back sees the new value. A side without a handler changes silently.
void TQuarvelBorderSide::Changed()
{
    if (FOnChange)
        FOnChange(this);
}

void TQuarvelBorderSide::SetVisible(bool Value)
{
    if (FVisible == Value)
        return;
    FVisible = Value;
    Changed();
}

void TQuarvelBorderSide::SetThickness(float Value)
{
    if (FThickness == Value)
        return;
    FThickness = Value;
    Changed();
}

void TQuarvelBorderSide::SetColor(fw::TAlphaColor Value)
{
    if (FColor == Value)
        return;
    FColor = Value;
    Changed();
}

void TQuarvelBorderSide::SetDash(fw::TStrokeDash Value)
{
    if (FDash == Value)
        return;
    FDash = Value;
    Changed();
}

// Copies what the side looks like but not FOnChange, so the target goes on notifying its own panel
// rather than the source's. A null source, or one of another type, is passed to the base class.
void TQuarvelBorderSide::Assign(fw::TPersistent* Source)
{
    auto* Side = qobject_cast<TQuarvelBorderSide*>(Source);
    if (!Side) {
        fw::TPersistent::Assign(Source);
        return;
    }
    // The fields are written directly instead of through the setters, so a copy raises one change
    // notification rather than up to four. It is raised even when nothing differs.
    FVisible = Side->FVisible;
    FThickness = Side->FThickness;
    FColor = Side->FColor;
    FDash = Side->FDash;
    Changed();
}

// ---------------------------------------------------------------- construction

TQuarvelAdvancedPanel::TQuarvelAdvancedPanel(fw::TComponent* AOwner)
    : fw::TRectangle(AOwner)
    , TQuarvelCSSClient(this)
    , FTopBorder(std::make_unique<TQuarvelBorderSide>())
    , FBottomBorder(std::make_unique<TQuarvelBorderSide>())
    , FLeftBorder(std::make_unique<TQuarvelBorderSide>())
    , FRightBorder(std::make_unique<TQuarvelBorderSide>())
{
    FQuarvelCSS->SetOnChange(fw::TNotifyEvent(this, &TQuarvelAdvancedPanel::CSSChanged));
    // The colour is set before the handler is attached, so these first changes do not call
    // BorderChanged on a panel that is still being constructed.
    for (TQuarvelBorderSide* Side : { FTopBorder.get(), FBottomBorder.get(), FLeftBorder.get(), FRightBorder.get() }) {
        Side->SetColor(LineColor);
        Side->SetOnChange(fw::TNotifyEvent(this, &TQuarvelAdvancedPanel::BorderChanged));
    }
    Fill()->SetColor(AdvancedPanelWhite);
    Stroke()->SetColor(LineColor);
    Stroke()->SetKind(fw::TBrushKind::None);
    Stroke()->SetThickness(1);
    SetXRadius(6);
    SetYRadius(6);
    // The qualified call goes straight to the base setter and bypasses this class's
    // SetClipChildren with its design-time warning.
    fw::TRectangle::SetClipChildren(true);
    SetSize(300, FDefaultHeight);
    SetHitTest(false);
    Padding()->SetRect(fw::TRectF(0, 0, 0, 0));
    // The parts must exist before the three calls below, since each of them returns early when the
    // header or footer is missing. Moving BuildParts down would leave the strips unplaced and
    // uncoloured without any error.
    BuildParts();
    EnsureHeaderFooterOnTop();
    ApplyHeaderHeight();
    ApplyColorPalette();
}

// Creates the strips, their labels, the toggle and the height animation, all owned by the panel.
// The labels and the toggle are parented to the strips or to each other, so the panel's direct
// children from here are the header, the footer and the animation, which is the set IsOwnPart
// tests for.
void TQuarvelAdvancedPanel::BuildParts()
{
    const auto MakeStrip = [this](fw::TAlignLayout Align, float H, fw::TCorners Corners) {
        auto* Strip = new fw::TRectangle(this);
        // Parts are not stored with the form. The constructor builds them each time, so a stored
        // copy would come back as a second header or footer on loading.
        Strip->SetStored(false);
        Strip->SetParent(this);
        Strip->SetAlign(Align);
        Strip->SetHeight(H);
        Strip->Fill()->SetColor(StripFill);
        Strip->Stroke()->SetColor(LineColor);
        Strip->Stroke()->SetThickness(1);
        Strip->SetCorners(Corners);
        Strip->SetXRadius(StripRadius);
        Strip->SetYRadius(StripRadius);
        Strip->SetSides(fw::AllSides);
        Strip->SetHitTest(true);
        return Strip;
    };
    const auto MakeLabel = [this](fw::TFmxObject* Parent, const QString& Text) {
        auto* Label = new fw::TLabel(this);
        Label->SetStored(false);
        Label->SetParent(Parent);
        Label->SetAlign(fw::TAlignLayout::Client);
        Label->SetText(Text);
        // The labels let the mouse through, so a click on the header text reaches the header strip
        // and a click on the glyph reaches the toggle button, where the Click handler is attached.
        Label->SetHitTest(false);
        return Label;
    };
    // The header and the toggle button share this handler, so a click on either one goes through
    // HeaderClicked and its check of FExpandable.
    const fw::TNotifyEvent Click(this, &TQuarvelAdvancedPanel::HeaderClicked);

    FHeader = MakeStrip(
        fw::TAlignLayout::MostTop, FHeaderHeight, fw::TCorners(fw::TCorner::TopLeft) | fw::TCorner::TopRight);
    FHeader->Stroke()->SetKind(fw::TBrushKind::None);
    FHeader->Margins()->SetRect(fw::TRectF(0, 0, 0, 0));
    FHeader->SetCursor(fw::crHandPoint);
    FHeader->SetOnClick(Click);
    FHeader->SendToBack();

    FHeaderLabel = MakeLabel(FHeader, FHeaderText);
    FHeaderLabel->TextSettings()->SetHorzAlign(fw::TTextAlign::Leading);
    FHeaderLabel->TextSettings()->SetVertAlign(fw::TTextAlign::Center);
    SetHorizontalMargins(FHeaderLabel, 12, 40);
    SetLabelFont(FHeaderLabel, DarkText, 14, true);

    FToggleButton = new fw::TRectangle(this);
    FToggleButton->SetStored(false);
    FToggleButton->SetParent(FHeader);
    FToggleButton->SetSize(30, 30);
    FToggleButton->SetAlign(fw::TAlignLayout::Right);
    SetHorizontalMargins(FToggleButton, 0, 8);
    // Colour 0 has zero alpha, so the button's rectangle is invisible and just its glyph shows.
    // With hit testing on it still takes clicks over its whole 30 by 30 area.
    FToggleButton->Fill()->SetColor(0);
    FToggleButton->Stroke()->SetKind(fw::TBrushKind::None);
    FToggleButton->SetHitTest(true);
    FToggleButton->SetCursor(fw::crHandPoint);
    FToggleButton->SetOnClick(Click);
    FToggleButton->SendToBack();

    FToggleGlyph = MakeLabel(FToggleButton, QStringLiteral("-"));
    FToggleGlyph->TextSettings()->SetHorzAlign(fw::TTextAlign::Center);
    FToggleGlyph->TextSettings()->SetVertAlign(fw::TTextAlign::Center);
    SetLabelFont(FToggleGlyph, 0xFF6C757D, 16, true);

    FFooter = MakeStrip(
        fw::TAlignLayout::MostBottom, FFooterHeight, fw::TCorners(fw::TCorner::BottomLeft) | fw::TCorner::BottomRight);
    FFooter->Stroke()->SetKind(fw::TBrushKind::Solid);
    // The footer needs both conditions: a panel that starts collapsed hides it even when
    // FShowFooter is set.
    FFooter->SetVisible(FShowFooter && FIsExpanded);
    FFooter->SendToBack();

    FFooterLabel = MakeLabel(FFooter, FFooterText);
    FFooterLabel->TextSettings()->SetHorzAlign(fw::TTextAlign::Leading);
    FFooterLabel->TextSettings()->SetVertAlign(fw::TTextAlign::Center);
    SetHorizontalMargins(FFooterLabel, 12, 12);
    SetLabelFont(FFooterLabel, 0xFF6C757D, 12, false);

    FHeightAnimation = new fw::TFloatAnimation(this);
    FHeightAnimation->SetStored(false);
    FHeightAnimation->SetParent(this);
    // The animation finds its target property by this name on its parent, the panel. Renaming the
    // property or reparenting the animation would break expanding without a compile error.
    FHeightAnimation->SetPropertyName(QStringLiteral("Height"));
    FHeightAnimation->SetDuration(0.3f);
    FHeightAnimation->SetAnimationType(fw::TAnimationType::InOut);
    FHeightAnimation->SetInterpolation(fw::TInterpolationType::Cubic);
    FHeightAnimation->SetOnFinish(fw::TNotifyEvent(this, &TQuarvelAdvancedPanel::ExpandAnimationFinished));
}

// Cuts every path by which something outside could still call into the panel, before the members
// and the base class go: queued calls, the controller's subscription, the animation's finish event
// and the resize handlers on children.
TQuarvelAdvancedPanel::~TQuarvelAdvancedPanel()
{
    // Drops a footer placement that EnsureHeaderFooterOnTop may have queued with this panel as its
    // owner.
    fw::TThread::RemoveQueuedEvents(this);
    if (FStyleController) {
        // The handler is rebuilt from the same object and method that SetStyleController
        // subscribed, and that pair is what identifies the subscription. Both places must name the
        // same method.
        FStyleController->Unsubscribe(fw::TNotifyEvent(this, &TQuarvelAdvancedPanel::StyleControllerChanged));
        FStyleController = nullptr;
    }
    if (FHeightAnimation) {
        // The finish handler is taken off first, so freeing an animation that is still running
        // cannot call ExpandAnimationFinished on a panel that is being destroyed.
        FHeightAnimation->SetOnFinish(fw::TNotifyEvent());
        fw::FreeAndNil(FHeightAnimation);
    }
    // Content outlives nothing of ours: give every hooked child its own resize handler back.
    for (auto It = FChildResizeHandlers.cbegin(); It != FChildResizeHandlers.cend(); ++It)
        It.key()->SetOnResize(It.value());
    FChildResizeHandlers.clear();
}

// ---------------------------------------------------------------- state helpers

bool TQuarvelAdvancedPanel::IsDesigning() const
{
    return ComponentState().testFlag(fw::csDesigning);
}

bool TQuarvelAdvancedPanel::IsLoading() const
{
    return ComponentState().testFlag(fw::csLoading);
}

bool TQuarvelAdvancedPanel::IsDestroying() const
{
    return ComponentState().testFlag(fw::csDestroying);
}

// Wider than IsLoading: it also covers reading and writing. Hooking resize handlers is held back
// in all three states.
bool TQuarvelAdvancedPanel::IsStreaming() const
{
    return ComponentState() & (fw::TComponentState(fw::csLoading) | fw::csReading | fw::csWriting);
}

// Covers the parts that are direct children of the panel. Labels and the toggle sit inside the
// strips and so are not listed; GetChildren, which walks owned components, has to name them
// itself.
bool TQuarvelAdvancedPanel::IsOwnPart(const fw::TFmxObject* Object) const
{
    return Object && (Object == FHeader || Object == FFooter || Object == FHeightAnimation);
}

// Content is any control that is not one of the panel's own parts. Non-visual children fail the
// cast and so does null.
bool TQuarvelAdvancedPanel::IsContent(const fw::TFmxObject* Object) const
{
    return qobject_cast<const fw::TControl*>(Object) && !IsOwnPart(Object);
}

// Content asking for MostTop gets Top, and MostBottom becomes Bottom. It then lies inside the
// strips instead of competing with them for the panel's edge.
void TQuarvelAdvancedPanel::KeepOffStripAlignments(fw::TControl* Child)
{
    // The two outermost alignments belong to the strips.
    if (Child->Align() == fw::TAlignLayout::MostTop)
        Child->SetAlign(fw::TAlignLayout::Top);
    else if (Child->Align() == fw::TAlignLayout::MostBottom)
        Child->SetAlign(fw::TAlignLayout::Bottom);
}

// ---------------------------------------------------------------- properties

float TQuarvelAdvancedPanel::GetDefaultHeight() const
{
    return FDefaultHeight;
}

void TQuarvelAdvancedPanel::SetHeaderText(const QString& Value)
{
    if (FHeaderText == Value)
        return;
    FHeaderText = Value;
    if (FHeaderLabel)
        FHeaderLabel->SetText(Value);
}

void TQuarvelAdvancedPanel::SetFooterText(const QString& Value)
{
    if (FFooterText == Value)
        return;
    FFooterText = Value;
    if (FFooterLabel)
        FFooterLabel->SetText(Value);
}

void TQuarvelAdvancedPanel::SetShowHeader(bool Value)
{
    if (FShowHeader == Value)
        return;
    FShowHeader = Value;
    if (FHeader)
        FHeader->SetVisible(Value);
    // At run time the collapsed height and the toggle are brought up to date before the automatic
    // height is worked out, because UpdateAutoHeight should start from the settled header.
    if (!IsDesigning())
        ApplyHeaderHeight();
    if (FAutoHeight)
        UpdateAutoHeight();
}

void TQuarvelAdvancedPanel::SetShowFooter(bool Value)
{
    if (FShowFooter == Value)
        return;
    FShowFooter = Value;
    // Showing the footer on a collapsed panel changes FShowFooter but leaves the strip hidden, as
    // it would not fit in a panel that is down to its header.
    if (FFooter)
        FFooter->SetVisible(Value && FIsExpanded);
    ApplyHeaderHeight();
    if (FAutoHeight)
        UpdateAutoHeight();
}

void TQuarvelAdvancedPanel::SetToggleButtonPosition(TToggleButtonPosition Value)
{
    if (FToggleButtonPosition == Value)
        return;
    FToggleButtonPosition = Value;
    UpdateToggleButton();
}

void TQuarvelAdvancedPanel::SetColorPalette(TQuarvelColorPalette Value)
{
    if (FColorPalette == Value)
        return;
    FColorPalette = Value;
    ColorsChanged();
}

// Moves the subscription from the old controller to the new one and switches the palette to follow
// it. Setting null keeps the fill, corners and strip heights the last controller gave, while the
// palette stays at cpColorScheme and so resolves to the default row.
void TQuarvelAdvancedPanel::SetStyleController(TQuarvelStyleController* Value)
{
    if (FStyleController == Value)
        return;
    // No free notification: a controller clears StyleController on its subscribers when it goes.
    const fw::TNotifyEvent Handler(this, &TQuarvelAdvancedPanel::StyleControllerChanged);
    if (FStyleController)
        FStyleController->Unsubscribe(Handler);
    // Must be assigned before ApplyControllerPanelStyles below, which reads its values from this
    // field and returns at once when it is null.
    FStyleController = Value;
    if (Value) {
        Value->Subscribe(Handler);
        // Written to the field rather than through SetColorPalette, since the ColorsChanged call
        // at the end covers it. A palette chosen earlier is replaced; one set after the controller
        // wins.
        FColorPalette = TQuarvelColorPalette::cpColorScheme;
        ApplyControllerPanelStyles();
    }
    ColorsChanged();
}

// Changes whether the user can toggle, not the present state: a collapsed panel stays collapsed
// when this is turned off.
void TQuarvelAdvancedPanel::SetExpandable(bool Value)
{
    if (FExpandable == Value)
        return;
    FExpandable = Value;
    UpdateToggleButton();
}

// Copies the values into the panel's own side. The panel keeps the object it owns along with its
// change handler, and the caller keeps the one passed in. The other three sides work the same way.
void TQuarvelAdvancedPanel::SetTopBorder(TQuarvelBorderSide* Value)
{
    FTopBorder->Assign(Value);
}

void TQuarvelAdvancedPanel::SetBottomBorder(TQuarvelBorderSide* Value)
{
    FBottomBorder->Assign(Value);
}

void TQuarvelAdvancedPanel::SetLeftBorder(TQuarvelBorderSide* Value)
{
    FLeftBorder->Assign(Value);
}

void TQuarvelAdvancedPanel::SetRightBorder(TQuarvelBorderSide* Value)
{
    FRightBorder->Assign(Value);
}

void TQuarvelAdvancedPanel::SetClipChildren(bool Value)
{
    // The warning is advice and the value is applied regardless. It is skipped while loading, so
    // opening a form saved with False does not bring up a message.
    if (!Value && IsDesigning() && !IsLoading())
        fw::ShowMessage(QStringLiteral(
            "Warning: Setting ClipChildren to False may allow child controls to be moved outside the panel "
            "boundaries. It is recommended to keep ClipChildren set to True for proper containment."));
    fw::TRectangle::SetClipChildren(Value);
}

void TQuarvelAdvancedPanel::BorderChanged(fw::TObject*)
{
    Repaint();
}

void TQuarvelAdvancedPanel::HeaderClicked(fw::TObject*)
{
    if (FExpandable)
        Toggle();
}

// ---------------------------------------------------------------- parts

void TQuarvelAdvancedPanel::UpdateToggleButton()
{
    // Nothing is updated while loading, so a position or Expandable value read from a form takes
    // effect at the next call after loading has ended.
    if (!FToggleButton || IsLoading() || IsDestroying())
        return;
    switch (FToggleButtonPosition) {
    // This hides the button but not the function: the header strip still toggles the panel, as
    // HeaderClicked looks at FExpandable alone.
    case TToggleButtonPosition::tbpNone:
        FToggleButton->SetVisible(false);
        SetHorizontalMargins(FHeaderLabel, 12, 12);
        break;
    case TToggleButtonPosition::tbpLeft:
        FToggleButton->SetAlign(fw::TAlignLayout::Left);
        SetHorizontalMargins(FToggleButton, 8, 0);
        SetHorizontalMargins(FHeaderLabel, 40, 12);
        break;
    case TToggleButtonPosition::tbpRight:
        FToggleButton->SetAlign(fw::TAlignLayout::Right);
        SetHorizontalMargins(FToggleButton, 0, 8);
        SetHorizontalMargins(FHeaderLabel, 12, 40);
        break;
    }
    // Decided after the switch because Expandable matters for every position: a left or right
    // button is hidden too when the panel cannot expand.
    FToggleButton->SetVisible(FToggleButtonPosition != TToggleButtonPosition::tbpNone && FExpandable);
    FToggleButton->BringToFront();
    // A collapse still under way keeps "-" until the panel is down to its header.
    const bool ShowsMinus = FIsExpanded || Height() > FCollapsedHeight + 0.5f;
    const QString Glyph = ShowsMinus ? QStringLiteral("-") : QStringLiteral("+");
    if (FToggleGlyph->Text() != Glyph)
        FToggleGlyph->SetText(Glyph);
    FToggleGlyph->BringToFront();
    FToggleGlyph->Repaint();
    FToggleButton->Repaint();
    FHeader->Repaint();
    Repaint();
}

void TQuarvelAdvancedPanel::ApplyHeaderHeight()
{
    if (!FHeader)
        return;
    // A collapsed panel is exactly as tall as its header. The order matters: the new collapsed
    // height is stored first, then a collapsed panel is resized to it, and UpdateToggleButton last
    // compares the height with it.
    FCollapsedHeight = FHeaderHeight;
    if (!FIsExpanded)
        SetHeightAndSize(FCollapsedHeight);
    UpdateToggleButton();
}

// Restores the strips after the child list has changed, since a newly added control lies above the
// older ones. The footer is raised first and the header second, so the header ends up on top of
// both.
void TQuarvelAdvancedPanel::EnsureHeaderFooterOnTop()
{
    if (!FHeader || !FFooter)
        return;
    try {
        FFooter->BringToFront();
        FHeader->BringToFront();
        // Going through None makes the second assignment a real change of alignment, so the footer
        // is aligned afresh. Setting MostBottom on a footer that already has it would change
        // nothing.
        FFooter->SetAlign(fw::TAlignLayout::None);
        FFooter->SetAlign(fw::TAlignLayout::MostBottom);
        FFooter->Repaint();
        InvalidateRect(fw::TRectF(0, 0, Width(), Height()));
        if (IsDesigning()) {
            PlaceFooterAtBottom();
            return;
        }
        if (auto* P = ParentControl())
            P->Repaint();
        // The footer is placed again once the events pending now have run. That waits in the
        // queue rather than running them here, where a half-built panel or one that a handler
        // frees would receive them.
        if (FFooterPlacementQueued)
            return;
        FFooterPlacementQueued = true;
        QPointer<TQuarvelAdvancedPanel> Guard(this);
        // ForceQueue defers the call even on the main thread. The guard turns null if the panel
        // goes first, and the flag is cleared before the placement so that a call made during it
        // can queue another.
        fw::TThread::ForceQueue(this, [Guard] {
            if (!Guard || Guard->IsDestroying())
                return;
            Guard->FFooterPlacementQueued = false;
            Guard->PlaceFooterAtBottom();
            Guard->PlaceFooter();
        });
    } catch (const std::exception&) {
    }
}

void TQuarvelAdvancedPanel::PlaceFooterAtBottom()
{
    if (!FFooter)
        return;
    // Sets the footer's bottom edge on the panel's: with a height of 200 and a footer of 40 it
    // goes to Y 160.
    FFooter->Position()->SetY(Height() - FFooter->Height());
    FFooter->BringToFront();
}

void TQuarvelAdvancedPanel::PlaceFooter()
{
    PlaceFooterAtBottom();
    FFooter->Repaint();
    Repaint();
}

// Puts ChildResized in place of the child's own resize handler and keeps that handler in the map,
// from which DoRemoveObject or the destructor gives it back.
void TQuarvelAdvancedPanel::HookChild(fw::TControl* Child)
{
    // A second hook would store ChildResized as the child's own handler, and the real one would be
    // lost.
    if (FChildResizeHandlers.contains(Child))
        return;
    FChildResizeHandlers.insert(Child, Child->OnResize());
    Child->SetOnResize(fw::TNotifyEvent(this, &TQuarvelAdvancedPanel::ChildResized));
}

// Picks up children that DoAddObject left unhooked because they arrived while the panel was
// streaming. Those already hooked are passed over by HookChild, so repeated calls do no harm.
void TQuarvelAdvancedPanel::HookChildResize()
{
    if (IsDesigning() || IsStreaming())
        return;
    for (fw::TControl* C : Controls())
        if (IsContent(C))
            HookChild(C);
}

void TQuarvelAdvancedPanel::DoAddObject(fw::TFmxObject* AObject)
{
    fw::TRectangle::DoAddObject(AObject);
    if (auto* Child = qobject_cast<fw::TControl*>(AObject); Child && IsContent(Child)) {
        KeepOffStripAlignments(Child);
        if (!IsDesigning() && !IsStreaming())
            HookChild(Child);
    }
    if (!IsDesigning())
        EnsureHeaderFooterOnTop();
    if (FAutoHeight && FIsExpanded && !IsLoading() && !IsDestroying()) {
        // A visible layout is refreshed before the height is computed, so that UpdateAutoHeight
        // works with its new arrangement and not the one from before it was added.
        if (auto* Grid = qobject_cast<TQuarvelLayout*>(AObject); Grid && Grid->Visible())
            ButtonInternal::WithGrid(Grid, [](TQuarvelLayout* G) { G->RefreshLayout(); });
        UpdateAutoHeight();
    }
}

void TQuarvelAdvancedPanel::DoRemoveObject(fw::TFmxObject* AObject)
{
    if (auto* Child = qobject_cast<fw::TControl*>(AObject)) {
        const auto It = FChildResizeHandlers.constFind(Child);
        if (It != FChildResizeHandlers.constEnd()) {
            // The handler is handed back before the entry is removed, because removing it
            // invalidates the iterator. After this the child no longer calls into the panel,
            // wherever it goes next.
            Child->SetOnResize(*It);
            FChildResizeHandlers.remove(Child);
        }
    }
    fw::TRectangle::DoRemoveObject(AObject);
    if (FAutoHeight && FIsExpanded && !IsDestroying())
        UpdateAutoHeight();
}

// Reports what should be streamed with the panel, in two passes: first the components it owns,
// then stored children that have another owner, such as the form. Its own parts and the badges
// used as layout indicators are left out of both.
void TQuarvelAdvancedPanel::GetChildren(const TGetChildProc& Proc, fw::TComponent*)
{
    const auto Skipped = [this](const fw::TComponent* C) {
        if (C == FHeader || C == FHeaderLabel || C == FToggleButton || C == FToggleGlyph || C == FFooter
            || C == FFooterLabel || C == FHeightAnimation)
            return true;
        const auto* Badge = qobject_cast<const TQuarvelBadge*>(C);
        return Badge && Badge->IsLayoutIndicator();
    };
    QList<fw::TComponent*> Handed;
    for (int32_t I = 0; I < ComponentCount(); ++I) {
        fw::TComponent* C = Components(I);
        if (Skipped(C))
            continue;
        // Remembered so that a control which is both owned by the panel and parented to it is
        // reported once. A duplicate would be written twice.
        Handed.append(C);
        Proc(C);
    }
    for (fw::TFmxObject* Child : Children()) {
        if (Skipped(Child) || !Child->Stored() || Handed.contains(Child))
            continue;
        Proc(Child);
    }
}

// ---------------------------------------------------------------- colours

void TQuarvelAdvancedPanel::ColorsChanged()
{
    FColorUpdateNeeded = true;
    Repaint();
}

void TQuarvelAdvancedPanel::ApplyColorPalette()
{
    if (!FHeader || !FHeaderLabel || !FFooter || !FFooterLabel || !FToggleGlyph)
        return;
    const TPaletteRow Row
        = FColorPalette == TQuarvelColorPalette::cpColorScheme ? SchemeRow(FStyleController) : RowOf(FColorPalette);
    FHeader->Fill()->SetColor(Row.Fill);
    FHeader->Stroke()->SetColor(Row.Line);
    FHeaderLabel->TextSettings()->SetFontColor(Row.Text);
    FFooter->Fill()->SetColor(Row.Fill);
    FFooter->Stroke()->SetColor(Row.Line);
    FFooterLabel->TextSettings()->SetFontColor(Row.Text);
    Stroke()->SetColor(Row.Line);
    // The palette overrides colours set on single sides, whenever it is applied. Their visibility,
    // thickness and dash are left alone.
    for (TQuarvelBorderSide* Side : { FTopBorder.get(), FBottomBorder.get(), FLeftBorder.get(), FRightBorder.get() })
        Side->SetColor(Row.Line);
    FToggleGlyph->TextSettings()->SetFontColor(Row.Text);
}

// Takes over the controller's shape, colours and strip heights. The stroke colour set here is
// provisional when ColorsChanged follows, as it does in both callers here: the next Paint replaces
// it with the Line of the palette row.
void TQuarvelAdvancedPanel::ApplyControllerPanelStyles()
{
    if (!FStyleController)
        return;
    const TQuarvelStyleController* C = FStyleController;
    Fill()->SetColor(C->GetEffectivePanelFillColor());
    Stroke()->SetColor(C->GetEffectivePanelStrokeColor());
    Stroke()->SetThickness(C->GetEffectivePanelStrokeThickness());
    SetCorners(C->GetEffectivePanelCorners());
    SetCornerType(C->GetEffectivePanelCornerType());
    SetXRadius(C->GetEffectivePanelXRadius());
    SetYRadius(C->GetEffectivePanelYRadius());
    // Radii and corner type are read back from the panel, so the panel's own must be set before
    // this runs. The corners are passed in, because the header rounds its top pair and the footer
    // its bottom pair whatever corners the panel has.
    const auto StyleStrip = [this](fw::TRectangle* Strip, fw::TCorners Corners, float H) {
        if (!Strip)
            return;
        Strip->SetXRadius(XRadius());
        Strip->SetYRadius(YRadius());
        Strip->SetCornerType(CornerType());
        Strip->SetCorners(Corners);
        Strip->SetHeight(H);
    };
    FHeaderHeight = C->GetEffectivePanelHeaderHeight();
    FFooterHeight = C->GetEffectivePanelFooterHeight();
    StyleStrip(FHeader, fw::TCorners(fw::TCorner::TopLeft) | fw::TCorner::TopRight, FHeaderHeight);
    StyleStrip(FFooter, fw::TCorners(fw::TCorner::BottomLeft) | fw::TCorner::BottomRight, FFooterHeight);
    // Comes after FHeaderHeight is updated, since it copies that value into the collapsed height
    // and resizes a collapsed panel to match.
    ApplyHeaderHeight();
    Repaint();
}

void TQuarvelAdvancedPanel::StyleControllerChanged(fw::TObject*)
{
    if (!FStyleController)
        return;
    ApplyControllerPanelStyles();
    ColorsChanged();
}

// ---------------------------------------------------------------- painting

void TQuarvelAdvancedPanel::Paint()
{
    if (FColorUpdateNeeded) {
        // Recolouring the sides may request another repaint from inside this one. That cannot go
        // on forever: the flag is down by the next Paint, so the palette is not applied again.
        ApplyColorPalette();
        FColorUpdateNeeded = false;
    }
    // The rectangle is painted first so that the border lines lie over its fill and stroke.
    fw::TRectangle::Paint();
    PaintBorders();
}

void TQuarvelAdvancedPanel::PaintBorders()
{
    fw::TCanvas* ACanvas = Canvas();
    if (!ACanvas)
        return;
    try {
        // Each side changes the canvas stroke, so the canvas state is saved here and put back when
        // the block is left, also by an exception.
        fw::TCanvasSaveState Saved(ACanvas);
        const fw::TRectF R = LocalRect();
        const auto Draw = [ACanvas](const TQuarvelBorderSide& Side, fw::TPointF A, fw::TPointF B) {
            if (!Side.Visible())
                return;
            ACanvas->Stroke()->SetKind(fw::TBrushKind::Solid);
            ACanvas->Stroke()->SetColor(Side.Color());
            ACanvas->Stroke()->SetThickness(Side.Thickness());
            ACanvas->Stroke()->SetDash(Side.Dash());
            ACanvas->DrawLine(A, B, 1);
        };
        // A line is drawn centred on its path, so each is moved inwards by half its thickness to
        // stay within the panel. A top border of 4 runs at Y 2 and covers 0 to 4; at Y 0 its upper
        // half would fall outside.
        const float T = FTopBorder->Thickness() / 2, Bo = FBottomBorder->Thickness() / 2;
        const float L = FLeftBorder->Thickness() / 2, Ri = FRightBorder->Thickness() / 2;
        Draw(*FTopBorder, { R.Left, R.Top + T }, { R.Right, R.Top + T });
        Draw(*FBottomBorder, { R.Left, R.Bottom - Bo }, { R.Right, R.Bottom - Bo });
        // The vertical sides come last and run the full height, so in a corner where two visible
        // sides meet the vertical one covers the horizontal one.
        Draw(*FLeftBorder, { R.Left + L, R.Top }, { R.Left + L, R.Bottom });
        Draw(*FRightBorder, { R.Right - Ri, R.Top }, { R.Right - Ri, R.Bottom });
    } catch (const std::exception&) {
    }
}

// ---------------------------------------------------------------- registration

void RegisterAdvancedPanelClasses()
{
    // The static is initialised once, so repeated calls register nothing twice, and the language
    // makes that initialisation thread-safe.
    static const bool Done = [] {
        fw::RegisterEventType<TToggleEvent>();
        fw::RegisterEventType<TToggleQueryEvent>();
        fw::RegisterClass<TQuarvelAdvancedPanel>();
        return true;
    }();
    (void)Done;
}

} // namespace Quarvel

#include "moc_Quarvel.AdvancedPanel.cpp"
