// The empty-state panel: texts by kind, the action button and link, the centred (or self-sizing)
// stack, and the tinted icon disc with its glyph.

#include "dialogs/Quarvel.EmptyState.h"

#include "controls/Quarvel.AdvancedButton.h"
#include "core/Quarvel.Layout.h"
#include "core/Quarvel.StyleController.Link.h"
#include "core/Quarvel.StyleController.h"
#include "core/Quarvel.Types.h"

#include "framework/Canvas.h"
#include "framework/FlagScope.h"
#include "framework/FormStreams.h"
#include "framework/ImageList.h"
#include "framework/Messages.h"
#include "framework/PathData.h"
#include "framework/Shapes.h"
#include "framework/TextLayout.h"

#include <QPointer>

#include <algorithm>
#include <cmath>

namespace Quarvel {

namespace {

// Spacing of the stack from top to bottom. Relayout uses these values twice, once to add up the
// height and once to place the parts, so a new gap has to go into both passes.
constexpr float IconGap = 16;
constexpr float TitleGap = 6;
constexpr float ButtonGap = 18;
constexpr float EmptyStateButtonHeight = 40;
constexpr float LinkGap = 6;
constexpr float LinkHeight = 26;
// The glyph sits in the middle 46 % of the disc.
constexpr float GlyphInset = 0.27f;
constexpr fw::TAlphaColor DesignOutlineColor = 0x66808080;

// Built-in texts of one kind as UTF-8 literals. The Display methods fall back to them for a text
// that the panel itself leaves empty.
struct TKindTexts {
    const char* Title;
    const char* Message;
    const char* Action;
};

TKindTexts KindTexts(TQuarvelEmptyStateKind Kind)
{
    switch (Kind) {
    case TQuarvelEmptyStateKind::esNoData:
        return { "Nothing here yet", "When there is something to show, it will appear here.", "" };
    case TQuarvelEmptyStateKind::esNoResults:
        return { "No results", "Try different words, or fewer filters.", "" };
    case TQuarvelEmptyStateKind::esOffline:
        return { "You're offline", "Check your connection, then try again.", "Try again" };
    case TQuarvelEmptyStateKind::esError:
        return { "Something went wrong", "This couldn't be loaded. Please try again.", "Try again" };
    case TQuarvelEmptyStateKind::esCustom:
        break;
    }
    // Also reached by a value outside the enumeration, so callers get valid pointers to convert in
    // every case.
    return { "", "", "" };
}

// Derives a drawing font from the panel's font without touching that one, whose OnChanged handler
// would start another layout. The style is replaced, not merged: an italic panel font still gives
// an upright message and a plain bold title.
void ConfigureFont(fw::TFont& Font, fw::TFont* Source, float Size, bool Bold)
{
    Font.Assign(Source);
    Font.SetSize(Size);
    Font.SetStyle(Bold ? fw::TFontStyles(fw::fsBold) : fw::TFontStyles());
}

} // namespace

// ---------------------------------------------------------------- construction

TQuarvelEmptyState::TQuarvelEmptyState(fw::TComponent* AOwner)
    : fw::TControl(AOwner)
    , TQuarvelCSSClient(this, TQuarvelIndexWrite::iwGridRefresh)
    , FFont(std::make_unique<fw::TFont>())
{
    HearRemovalsOnly();
    FFont->SetSize(14);
    // Hooked up after the default size is set, so that change does not call back into a panel
    // whose parts do not exist yet.
    FFont->SetOnChanged(fw::TNotifyEvent(this, [this](fw::TObject*) { RefreshActionParts(); }));
    // The message manager outlives the panel, so the handler holds a QPointer, and the destructor
    // unsubscribes with the id kept in FStyleMessageId.
    QPointer<TQuarvelEmptyState> Self(this);
    FStyleMessageId = fw::TMessageManager::DefaultManager().SubscribeToMessage(
        typeid(fw::TStyleChangedMessage), [Self](fw::TObject*, fw::TMessageBase* Message) {
            if (!Self || Self->IsLoading() || Self->IsDestroying())
                return;
            if (IsStyleChangeForControl(Self, Message))
                Self->ApplyThemeColors();
        });
    CreateParts();
    SetHitTest(false);
    SetSize(GetDefaultSize());
    // Gives the new parts their texts and colours and runs the first layout. The theme colours are
    // not read here; until ApplyThemeColors runs, FThemeText is 0 and the fixed fallback colours
    // apply.
    RefreshActionParts();
}

TQuarvelEmptyState::~TQuarvelEmptyState()
{
    fw::TMessageManager::DefaultManager().Unsubscribe(typeid(fw::TStyleChangedMessage), FStyleMessageId);
    if (FImages) {
        RemoveFreeNotification(FImages);
        FImages = nullptr;
    }
    // The font is destroyed after this body, along with the other members, so its handler must no
    // longer reach the panel.
    FFont->SetOnChanged(fw::TNotifyEvent());
}

void TQuarvelEmptyState::CreateParts()
{
    FActionButton = new TQuarvelAdvancedButton(this);
    FActionButton->SetParent(this);
    // Each constructor makes its own button and link, so stored copies would come back from a form
    // stream as a second pair.
    FActionButton->SetStored(false);
    FActionButton->SetLocked(true);
    FActionButton->SetVisible(false);
    // The panel places the button at its own height; the size class would keep another.
    FActionButton->SetMaintainIntrinsicHeight(false);
    FActionButton->SetOnClick(fw::TNotifyEvent(this, &TQuarvelEmptyState::ActionButtonClick));

    FSecondaryLink = new fw::TText(this);
    FSecondaryLink->SetParent(this);
    FSecondaryLink->SetStored(false);
    FSecondaryLink->SetLocked(true);
    // The panel itself has hit testing off; the link needs it on to receive clicks.
    FSecondaryLink->SetHitTest(true);
    FSecondaryLink->SetCursor(fw::crHandPoint);
    FSecondaryLink->SetWordWrap(false);
    FSecondaryLink->SetHorzTextAlign(fw::TTextAlign::Center);
    FSecondaryLink->SetVertTextAlign(fw::TTextAlign::Center);
    FSecondaryLink->SetVisible(false);
    FSecondaryLink->SetOnClick(fw::TNotifyEvent(this, &TQuarvelEmptyState::SecondaryLinkClick));
}

bool TQuarvelEmptyState::IsLoading() const
{
    return ComponentState().testFlag(fw::csLoading);
}

bool TQuarvelEmptyState::IsDestroying() const
{
    return ComponentState().testFlag(fw::csDestroying);
}

bool TQuarvelEmptyState::IsDesigning() const
{
    return ComponentState().testFlag(fw::csDesigning);
}

// ---------------------------------------------------------------- properties

void TQuarvelEmptyState::SetKind(TQuarvelEmptyStateKind Value)
{
    if (FKind == Value)
        return;
    FKind = Value;
    RefreshActionParts();
}

void TQuarvelEmptyState::SetTitle(const QString& Value)
{
    // Title and message are painted by the panel from its own fields, so a new layout is enough.
    // Texts held by the button or the link go through RefreshActionParts instead.
    FTitle = Value;
    Relayout();
}

void TQuarvelEmptyState::SetMessage(const QString& Value)
{
    FMessage = Value;
    Relayout();
}

void TQuarvelEmptyState::SetActionText(const QString& Value)
{
    FActionText = Value;
    RefreshActionParts();
}

void TQuarvelEmptyState::SetSecondaryText(const QString& Value)
{
    FSecondaryText = Value;
    RefreshActionParts();
}

void TQuarvelEmptyState::SetShowAction(bool Value)
{
    FShowAction = Value;
    RefreshActionParts();
}

void TQuarvelEmptyState::SetActionStyle(TQuarvelButtonStyle Value)
{
    FActionStyle = Value;
    RefreshActionParts();
}

void TQuarvelEmptyState::SetAccentStyle(TQuarvelButtonStyle Value)
{
    FAccentStyle = Value;
    RefreshActionParts();
}

void TQuarvelEmptyState::SetIconColor(fw::TAlphaColor Value)
{
    // No measurement depends on a colour, so repainting is enough; the same holds for the title
    // and message colours.
    FIconColor = Value;
    Repaint();
}

void TQuarvelEmptyState::SetIconSize(float Value)
{
    // Zero passes and hides the icon: Relayout then reserves neither the disc nor its gap.
    if (Value < 0)
        return;
    FIconSize = Value;
    Relayout();
}

void TQuarvelEmptyState::SetIconData(const QString& Value)
{
    FIconData = Value;
    Repaint();
}

void TQuarvelEmptyState::SetImages(fw::TCustomImageList* Value)
{
    if (FImages == Value)
        return;
    if (FImages)
        RemoveFreeNotification(FImages);
    FImages = Value;
    // The list belongs to someone else. The free notification makes Notification clear FImages
    // when the list is destroyed.
    if (Value)
        FreeNotification(Value);
    Repaint();
}

void TQuarvelEmptyState::SetImageIndex(int32_t Value)
{
    // Any index is accepted, even before the list is set or filled. PaintIcon checks the range
    // when drawing and falls back to the path icon.
    FImageIndex = Value;
    Repaint();
}

void TQuarvelEmptyState::SetTitleColor(fw::TAlphaColor Value)
{
    FTitleColor = Value;
    Repaint();
}

void TQuarvelEmptyState::SetMessageColor(fw::TAlphaColor Value)
{
    FMessageColor = Value;
    Repaint();
}

void TQuarvelEmptyState::SetFollowStyle(bool Value)
{
    if (FFollowStyle == Value)
        return;
    FFollowStyle = Value;
    ApplyThemeColors();
}

void TQuarvelEmptyState::SetAutoHeight(bool Value)
{
    FAutoHeight = Value;
    Relayout();
}

void TQuarvelEmptyState::SetMaxTextWidth(float Value)
{
    if (Value < 80)
        return;
    FMaxTextWidth = Value;
    Relayout();
}

void TQuarvelEmptyState::SetFont(fw::TFont* Value)
{
    // There is no layout call here because the font's OnChanged handler, set in the constructor,
    // takes care of it.
    FFont->Assign(Value);
}

void TQuarvelEmptyState::SetStyleController(TQuarvelStyleController* Value)
{
    if (!FStyleController.Set(Value))
        return;
    // The font comes first, since ApplyThemeColors ends in a layout that measures the texts with
    // it.
    if (Value)
        Value->ApplyFont(this);
    // The button resolves its own palette, so it needs the same controller to match the colours
    // the panel looks up.
    FActionButton->SetStyleController(Value);
    ApplyThemeColors();
}

void TQuarvelEmptyState::ControllerChanged(fw::TObject*)
{
    if (IsDestroying())
        return;
    // Same order as in SetStyleController: font first, then the colours and the layout that
    // follows them.
    if (FStyleController)
        FStyleController->ApplyFont(this);
    ApplyThemeColors();
}

// ---------------------------------------------------------------- texts and colours

QString TQuarvelEmptyState::DisplayTitle() const
{
    return FTitle.isEmpty() ? QString::fromUtf8(KindTexts(FKind).Title) : FTitle;
}

QString TQuarvelEmptyState::DisplayMessage() const
{
    return FMessage.isEmpty() ? QString::fromUtf8(KindTexts(FKind).Message) : FMessage;
}

QString TQuarvelEmptyState::DisplayActionText() const
{
    // This text also decides whether the button shows: RefreshActionParts hides it when neither
    // the property nor the kind supplies a caption.
    return FActionText.isEmpty() ? QString::fromUtf8(KindTexts(FKind).Action) : FActionText;
}

QString TQuarvelEmptyState::KindIconPath(TQuarvelEmptyStateKind AKind)
{
    // These paths are outlines meant to be stroked, unlike IconData, which PaintGlyph fills.
    switch (AKind) {
    case TQuarvelEmptyStateKind::esNoData: // an open box
        return QStringLiteral("M3 7.5 L12 3 L21 7.5 L21 16.5 L12 21 L3 16.5 Z M3 7.5 L12 12 L21 7.5 M12 12 L12 21");
    case TQuarvelEmptyStateKind::esNoResults: // a magnifying glass
        return QStringLiteral("M3 10.5 A7.5 7.5 0 1 0 18 10.5 A7.5 7.5 0 1 0 3 10.5 Z M15.8 15.8 L21 21");
    case TQuarvelEmptyStateKind::esOffline: // a struck-through signal
        return QStringLiteral(
            "M2 8.5 Q12 0 22 8.5 M5.5 12 Q12 6.5 18.5 12 M9 15.5 Q12 13.5 15 15.5 M11.9 19 L12.1 19 M3 3 L21 21");
    case TQuarvelEmptyStateKind::esError: // a warning triangle
        // The last segment is just 0.2 units long, from 11.9 to 12.1. The round caps set in
        // PaintGlyph turn it into the dot of the exclamation mark.
        return QStringLiteral("M12 3 L22 20.5 L2 20.5 Z M12 9.5 L12 14 M11.9 17.2 L12.1 17.2");
    case TQuarvelEmptyStateKind::esCustom:
        break;
    }
    return QString();
}

fw::TAlphaColor TQuarvelEmptyState::EffectiveIconColor() const
{
    // The panel's own colour wins over the controller's, and that over the palette. Zero means not
    // set at each step, so 0 itself cannot be chosen as a colour.
    if (FIconColor != 0)
        return FIconColor;
    if (FStyleController && FStyleController->EmptyStateStyles()->IconColor() != 0)
        return FStyleController->EmptyStateStyles()->IconColor();
    // Offline and error take the danger colour and ignore AccentStyle; the remaining kinds follow
    // it.
    const bool Alarm = FKind == TQuarvelEmptyStateKind::esOffline || FKind == TQuarvelEmptyStateKind::esError;
    return GetButtonStyleColor(Alarm ? TQuarvelButtonStyle::bsDanger : FAccentStyle, FStyleController, 0);
}

fw::TAlphaColor TQuarvelEmptyState::EffectiveTitleColor() const
{
    if (FTitleColor != 0)
        return FTitleColor;
    if (FStyleController && FStyleController->EmptyStateStyles()->TitleColor() != 0)
        return FStyleController->EmptyStateStyles()->TitleColor();
    // The theme colour counts only when FollowStyle is on and a colour was found; otherwise the
    // title gets a fixed dark grey.
    if (FFollowStyle && FThemeText != 0)
        return FThemeText;
    return 0xFF212529;
}

fw::TAlphaColor TQuarvelEmptyState::EffectiveMessageColor() const
{
    if (FMessageColor != 0)
        return FMessageColor;
    if (FStyleController && FStyleController->EmptyStateStyles()->MessageColor() != 0)
        return FStyleController->EmptyStateStyles()->MessageColor();
    if (FFollowStyle && FThemeText != 0)
        return ColorWithAlpha(FThemeText, 166);
    return 0xFF6C757D;
}

void TQuarvelEmptyState::ApplyThemeColors()
{
    if (IsDestroying())
        return;
    // Fills both theme fields. RefreshActionParts then ends in Relayout and its Repaint, so
    // callers need no repaint of their own.
    GetThemeColors(this, FFollowStyle, FThemeBackground, FThemeText);
    RefreshActionParts();
}

// ---------------------------------------------------------------- the button, the link, the stack

void TQuarvelEmptyState::RefreshActionParts()
{
    // The button is null until CreateParts has run.
    if (!FActionButton)
        return;
    const QString Action = DisplayActionText();
    FActionButton->SetText(Action);
    FActionButton->SetButtonStyle(FActionStyle);
    // Visibility has to be settled before the Relayout below, which reads it to decide whether to
    // reserve room for the button and the link.
    FActionButton->SetVisible(FShowAction && !Action.isEmpty());
    FSecondaryLink->SetText(FSecondaryText);
    FSecondaryLink->SetVisible(!FSecondaryText.isEmpty());
    FSecondaryLink->SetFont(FFont.get());
    FSecondaryLink->SetFontColor(GetButtonStyleColor(FAccentStyle, FStyleController, 0));
    Relayout();
}

float TQuarvelEmptyState::MeasureWrappedHeight(const QString& Text, float Size, bool Bold, float Width) const
{
    // A height of 0 tells Relayout to leave out the part together with its gap.
    if (Text.isEmpty())
        return 0;
    fw::TFont Font;
    ConfigureFont(Font, FFont.get(), Size, Bold);
    fw::TTextLayout Layout;
    Layout.BeginUpdate();
    Layout.SetFont(&Font);
    Layout.SetWordWrap(true);
    Layout.SetHorizontalAlign(fw::TTextAlign::Leading);
    // The height limit is merely large enough not to cut the text; the width is what makes it
    // wrap. At least 10 keeps a tiny width from reaching the layout.
    Layout.SetMaxSize(fw::TSizeF(std::max(10.0f, Width), 10000));
    Layout.SetText(Text);
    Layout.EndUpdate();
    // Rounded up with one unit to spare, so that painting into the rectangle does not lose the
    // last line: 37.2 becomes 39.
    return std::ceil(Layout.TextHeight()) + 1;
}

float TQuarvelEmptyState::MeasureLineWidth(const QString& Text, float Size) const
{
    fw::TFont Font;
    // Measures in the panel's regular font. Relayout uses this for the button caption too and adds
    // a fixed allowance for the sides.
    ConfigureFont(Font, FFont.get(), Size, false);
    fw::TTextLayout Layout;
    Layout.BeginUpdate();
    Layout.SetFont(&Font);
    Layout.SetWordWrap(false);
    Layout.SetMaxSize(fw::TSizeF(10000, 1000));
    Layout.SetText(Text);
    Layout.EndUpdate();
    return std::ceil(Layout.TextWidth());
}

// Grows or shrinks the panel to its stack and answers where the stack starts.
float TQuarvelEmptyState::ApplyAutoHeight(float Total)
{
    const fw::TRectF& Pad = Padding()->Rect();
    const float Wanted = Pad.Top + Total + Pad.Bottom;
    // Differences up to half a unit are left alone, so rounding does not cause a resize on each
    // layout. With 300 now, 300.4 changes nothing and 301 does.
    if (std::fabs(Wanted - Height()) > 0.5f) {
        // Changing the height calls Resize, which would start a second Relayout inside this one.
        // While the flag is set Resize skips it, and the running layout finishes with the new
        // height.
        fw::TFlagScope LayingOut(FLayingOut);
        // Inside a TQuarvelLayout the height is requested from the grid instead of being set
        // directly.
        if (auto* Grid = qobject_cast<TQuarvelLayout*>(Parent()))
            Grid->SetChildControlHeight(this, Wanted);
        else
            SetHeight(Wanted);
    }
    // The height now fits the stack, so nothing is left to centre and the stack starts at the top
    // padding.
    return Pad.Top;
}

void TQuarvelEmptyState::Relayout()
{
    // Can be called before the parts exist, for example by a resize during construction.
    if (!FActionButton || IsDestroying())
        return;
    const fw::TRectF& Pad = Padding()->Rect();
    // At least 40 wide even when the panel less its padding is narrower; the content then runs
    // past the right padding.
    const float ContentWidth = std::max(40.0f, Width() - Pad.Left - Pad.Right);
    const float TextWidth = std::min(ContentWidth, FMaxTextWidth);
    const bool HasIcon = FIconSize > 0;
    const float FontSize = FFont->Size();
    const float TitleHeight = MeasureWrappedHeight(DisplayTitle(), FontSize + 4, true, TextWidth);
    const float MessageHeight = MeasureWrappedHeight(DisplayMessage(), FontSize, false, TextWidth);
    const bool HasButton = FActionButton->Visible();
    const bool HasLink = FSecondaryLink->Visible();

    // First pass: add up the height of what is shown. With an icon of 72, a title of 23, a message
    // of 18 and a button, that is 88 + 29 + 18 + 58 = 193; a link would add 32.
    float Total = 0;
    if (HasIcon)
        Total += FIconSize + IconGap;
    if (TitleHeight > 0)
        Total += TitleHeight + TitleGap;
    if (MessageHeight > 0)
        Total += MessageHeight;
    if (HasButton)
        Total += ButtonGap + EmptyStateButtonHeight;
    if (HasLink)
        Total += LinkGap + LinkHeight;

    float Y = 0;
    // While loading, the panel keeps its stored height, because properties still to be read could
    // change the stack.
    if (FAutoHeight && !IsLoading())
        Y = ApplyAutoHeight(Total);
    else
        Y = Pad.Top + std::max(0.0f, (Height() - Pad.Top - Pad.Bottom - Total) / 2);
    const float CX = Pad.Left + ContentWidth / 2;

    // Second pass: place the parts from Y downwards. Each rectangle is cleared first, because
    // Paint takes an empty one as a part that is not shown.
    FIconRect = fw::TRectF();
    if (HasIcon) {
        FIconRect = fw::TRectF(CX - FIconSize / 2, Y, CX + FIconSize / 2, Y + FIconSize);
        Y += FIconSize + IconGap;
    }
    FTitleRect = fw::TRectF();
    if (TitleHeight > 0) {
        FTitleRect = fw::TRectF(CX - TextWidth / 2, Y, CX + TextWidth / 2, Y + TitleHeight);
        Y += TitleHeight + TitleGap;
    }
    FMessageRect = fw::TRectF();
    if (MessageHeight > 0) {
        FMessageRect = fw::TRectF(CX - TextWidth / 2, Y, CX + TextWidth / 2, Y + MessageHeight);
        Y += MessageHeight;
    }
    if (HasButton) {
        Y += ButtonGap;
        // Caption plus 48, at least 120, but not wider than the content. A caption of 50 gives 120
        // and one of 100 gives 148; with a content width of 90 both are cut to 90.
        const float ButtonWidth
            = std::min(ContentWidth, std::max(120.0f, MeasureLineWidth(FActionButton->Text(), FontSize) + 48));
        FActionButton->SetBounds(CX - ButtonWidth / 2, Y, ButtonWidth, EmptyStateButtonHeight);
        Y += EmptyStateButtonHeight;
    }
    if (HasLink) {
        Y += LinkGap;
        // Kept close to the text, 8 on either side, because the whole width of the link reacts to
        // clicks.
        const float LinkWidth = std::min(ContentWidth, MeasureLineWidth(FSecondaryText, FontSize) + 16);
        FSecondaryLink->SetBounds(CX - LinkWidth / 2, Y, LinkWidth, LinkHeight);
    }
    // Needed even if nothing moved: the text and theme setters count on it to show their change.
    Repaint();
}

// ---------------------------------------------------------------- clicks

void TQuarvelEmptyState::ActionButtonClick(fw::TObject*)
{
    // In the form designer a click must not run the application's handler.
    if (!IsDesigning())
        DoAction();
}

void TQuarvelEmptyState::SecondaryLinkClick(fw::TObject*)
{
    if (!IsDesigning())
        DoSecondaryAction();
}

void TQuarvelEmptyState::DoAction()
{
    // Visibility and ShowAction are not checked here, so a descendant that calls this directly
    // raises the event regardless.
    if (FOnAction)
        FOnAction(this);
}

void TQuarvelEmptyState::DoSecondaryAction()
{
    if (FOnSecondaryAction)
        FOnSecondaryAction(this);
}

// ---------------------------------------------------------------- framework hooks

void TQuarvelEmptyState::Loaded()
{
    fw::TControl::Loaded();
    // Catches up on what was skipped during loading: the theme colours and, through the layout,
    // the automatic height.
    ApplyThemeColors();
    RefreshActionParts();
}

void TQuarvelEmptyState::Notification(fw::TComponent* AComponent, fw::TOperation Operation)
{
    fw::TControl::Notification(AComponent, Operation);
    if (Operation != fw::TOperation::opRemove)
        return;
    // Both the controller link and the image list can point at components freed elsewhere. Without
    // this, the next paint would read a destroyed list.
    FStyleController.Removed(AComponent, Operation);
    if (AComponent == FImages) {
        FImages = nullptr;
        Repaint();
    }
}

void TQuarvelEmptyState::ParentChanged()
{
    fw::TControl::ParentChanged();
    // Skipped while loading, since Loaded reads the colours once everything is in place.
    if (!IsLoading())
        ApplyThemeColors();
}

// A panel read with a frame's stored form has no form yet; the frame joins one afterwards, and
// only then is there a style to take the colours from.
void TQuarvelEmptyState::DoRootChanged()
{
    fw::TControl::DoRootChanged();
    if (!IsLoading())
        ApplyThemeColors();
}

void TQuarvelEmptyState::Resize()
{
    const fw::TLiveGuard<TQuarvelEmptyState> Alive(this);
    fw::TControl::Resize();
    if (!Alive)
        return; // its OnResize handler freed it
    // A new width wraps the texts differently, so with AutoHeight this may change the height in
    // turn.
    if (!FLayingOut)
        Relayout();
}

// ---------------------------------------------------------------- painting

void TQuarvelEmptyState::Paint()
{
    fw::TCanvas* ACanvas = Canvas();
    if (!ACanvas)
        return;
    // Restores the canvas state when Paint returns, including the early ways out of the painting
    // methods.
    fw::TCanvasSaveState Saved(ACanvas);
    if (IsDesigning()) {
        fw::TStrokeBrush* Stroke = ACanvas->Stroke();
        Stroke->SetKind(fw::TBrushKind::Solid);
        Stroke->SetColor(DesignOutlineColor);
        Stroke->SetThickness(1);
        Stroke->SetDash(fw::TStrokeDash::Dash);
        ACanvas->DrawRect(LocalRect(), 1);
    }
    if (!FIconRect.IsEmpty())
        PaintIcon(ACanvas);
    // PaintText sets just the colour of the fill, and PaintIcon, which also sets its kind, does
    // not run when the icon is hidden.
    ACanvas->Fill()->SetKind(fw::TBrushKind::Solid);
    // Size and weight here and for the message must match those Relayout measured with, or the
    // text no longer fits its rectangle.
    if (!FTitleRect.IsEmpty())
        PaintText(ACanvas, FTitleRect, DisplayTitle(), FFont->Size() + 4, true, EffectiveTitleColor());
    if (!FMessageRect.IsEmpty())
        PaintText(ACanvas, FMessageRect, DisplayMessage(), FFont->Size(), false, EffectiveMessageColor());
}

void TQuarvelEmptyState::PaintIcon(fw::TCanvas* ACanvas)
{
    const fw::TAlphaColor Color = EffectiveIconColor();
    ACanvas->Fill()->SetKind(fw::TBrushKind::Solid);
    // The disc is the icon's own colour at an alpha of 31 out of 255, about 12 %, so the glyph
    // stands out against it in the full colour.
    ACanvas->Fill()->SetColor(ColorWithAlpha(Color, 31));
    ACanvas->FillEllipse(FIconRect, 1);
    // For a disc of 72 the inset is 19.44 on each side, which leaves a glyph square of 33.12.
    const float DX = FIconRect.Width() * GlyphInset;
    const float DY = FIconRect.Height() * GlyphInset;
    const fw::TRectF Glyph(FIconRect.Left + DX, FIconRect.Top + DY, FIconRect.Right - DX, FIconRect.Bottom - DY);
    // An image with a valid index replaces the path icon; a missing list or an index out of range
    // falls through to it.
    if (FImages && FImageIndex >= 0 && FImageIndex < FImages->Count()) {
        FImages->Draw(ACanvas, Glyph, FImageIndex, 1);
        return;
    }
    PaintGlyph(ACanvas, Glyph, Color);
}

void TQuarvelEmptyState::PaintGlyph(fw::TCanvas* ACanvas, const fw::TRectF& Glyph, fw::TAlphaColor Color)
{
    // An own icon replaces the kind's and is filled; the built-in ones are stroked below.
    const bool OwnIcon = !FIconData.isEmpty();
    const QString Data = OwnIcon ? FIconData : KindIconPath(FKind);
    if (Data.isEmpty())
        return;
    // A path that cannot be read or drawn leaves the disc without a glyph.
    try {
        fw::TPathData Path;
        Path.SetData(Data);
        Path.FitToRect(Glyph);
        if (OwnIcon) {
            ACanvas->Fill()->SetColor(Color);
            ACanvas->FillPath(Path, 1);
            return;
        }
        fw::TStrokeBrush* Stroke = ACanvas->Stroke();
        Stroke->SetKind(fw::TBrushKind::Solid);
        Stroke->SetColor(Color);
        Stroke->SetDash(fw::TStrokeDash::Solid);
        // The line grows with the disc: 2 at 72 and 4 at 144. From 54 downwards it stays at 1.5 so
        // that small icons remain legible.
        Stroke->SetThickness(std::max(1.5f, FIconRect.Width() / 36));
        Stroke->SetCap(fw::TStrokeCap::Round);
        Stroke->SetJoin(fw::TStrokeJoin::Round);
        ACanvas->DrawPath(Path, 1);
        // Puts the plain cap and join back, so that later strokes on this canvas do not come out
        // rounded.
        Stroke->SetCap(fw::TStrokeCap::Flat);
        Stroke->SetJoin(fw::TStrokeJoin::Miter);
    } catch (const std::exception&) {
    }
}

void TQuarvelEmptyState::PaintText(
    fw::TCanvas* ACanvas, const fw::TRectF& R, const QString& Text, float Size, bool Bold, fw::TAlphaColor Color)
{
    fw::TFont Font;
    ConfigureFont(Font, FFont.get(), Size, Bold);
    ACanvas->SetFont(&Font);
    ACanvas->Fill()->SetColor(Color);
    // Wrapped and centred across, but aligned to the top: the rectangle already has the measured
    // height, so the text starts where the stack placed it.
    ACanvas->FillText(R, Text, true, 1, fw::TFillTextFlags(), fw::TTextAlign::Center, fw::TTextAlign::Leading);
}

void RegisterEmptyStateClasses()
{
    // The initialiser of a local static runs once, so repeated calls register the class a single
    // time.
    static const bool Done = [] {
        fw::RegisterClass<TQuarvelEmptyState>();
        return true;
    }();
    (void)Done;
}

} // namespace Quarvel

#include "moc_Quarvel.EmptyState.cpp"
