// The toast: its parts, looks, height, placement in its host, and the fade in and out.

#include "dialogs/Quarvel.Toast.h"

#include "controls/Quarvel.AdvancedButton.h"
#include "core/Quarvel.Layout.h"
#include "core/Quarvel.SafeArea.h"
#include "core/Quarvel.StyleController.h"

#include "framework/Animations.h"
#include "framework/FormStreams.h"
#include "framework/Forms.h"
#include "framework/ImageList.h"
#include "framework/Label.h"
#include "framework/Reflection.h"
#include "framework/Shapes.h"
#include "framework/TextLayout.h"
#include "framework/Threads.h"
#include "framework/Timer.h"

#include <algorithm>
#include <cmath>

namespace Quarvel {

namespace {

// Builds a toast card from child controls, sizes it to its wrapped message, places it in its
// parent and runs its fades. The setters store a value, pass it to the part that shows it and
// measure the height again where the change can alter it. Show measures first, places second and
// fades in last, because placement reads the height. Hide only starts the fade-out; the toast
// counts as visible until that animation's finish handler hides it, calls the event handlers,
// tells the manager and, for a toast made by ShowToast, queues its release.
constexpr float KIconColumnWidth = 48;
constexpr float KCloseColumnWidth = 36;
constexpr float KToastHeaderHeight = 26;
constexpr float KBodyPaddingLeft = 12;
constexpr float KBodyPaddingTop = 8;
constexpr float KBodyPaddingRight = 8;
constexpr float KBodyPaddingBottom = 10;
constexpr float KMinTextWidth = 50;
constexpr float KMinHeightWithIcon = 44;
constexpr float KMessageHeightLimit = 10000;
constexpr float KFadeSeconds = 0.3f;
constexpr float KMoveSeconds = 0.25f;
// The gap to the host's edge or inset for edge positions; KInsetGap is the smaller one that keeps
// a centred or narrowed toast off the insets.
constexpr float KEdgeGap = 10;
constexpr float KInsetGap = 8;

// Animations find their property by these names, so each must match the property path exactly.
const QString ToastOpacityName = QStringLiteral("Opacity");
const QString PositionXName = QStringLiteral("Position.X");
const QString ToastPositionYName = QStringLiteral("Position.Y");

// LookOf fills the fields by position and they share one type, so a swapped pair of colours would
// still compile.
struct TToastLook {
    fw::TAlphaColor Fill, Border, Text, IconColumn, Glyph;
};

// tsDefault leaves the switch and takes the last return, which also serves a value outside the
// enum.
TToastLook LookOf(TToastStyle Style)
{
    switch (Style) {
    case TToastStyle::tsDefault:
        break;
    case TToastStyle::tsPrimary:
        return { 0xFFCFE2FF, 0xFFB6D4FE, 0xFF084298, 0xFF0D6EFD, 0xFFFFFFFF };
    case TToastStyle::tsSecondary:
        return { 0xFFE2E3E5, 0xFFD3D6D8, 0xFF41464B, 0xFF6C757D, 0xFFFFFFFF };
    case TToastStyle::tsSuccess:
        return { 0xFFD1E7DD, 0xFFBADBCC, 0xFF0A3622, 0xFF198754, 0xFFFFFFFF };
    case TToastStyle::tsDanger:
        return { 0xFFF8D7DA, 0xFFF5C2C7, 0xFF58151C, 0xFFDC3545, 0xFFFFFFFF };
    case TToastStyle::tsWarning:
        return { 0xFFFFF3CD, 0xFFFFECB5, 0xFF664D03, 0xFFFFC107, 0xFF664D03 };
    case TToastStyle::tsInfo:
        return { 0xFFCFF4FC, 0xFFB6EFFB, 0xFF055160, 0xFF0DCAF0, 0xFFFFFFFF };
    case TToastStyle::tsLight:
        return { 0xFFFCFCFD, 0xFFDFE0E1, 0xFF636464, 0xFFADB5BD, 0xFFFFFFFF };
    case TToastStyle::tsDark:
        return { 0xFFD3D3D4, 0xFFBCBEBF, 0xFF141619, 0xFF212529, 0xFFFFFFFF };
    }
    return { 0xFFFFFFFF, 0xFFD5D5D5, 0xFF212529, 0xFF6C757D, 0xFFFFFFFF };
}

// Gives an empty string for itNone, which SetIconText takes as the order to hide the icon column.
QString GlyphOf(TToastIconType Type)
{
    switch (Type) {
    case TToastIconType::itSuccess:
        // U+FE0E asks for the text form of the check mark; as a colour emoji it could ignore the
        // label's font colour.
        return QStringLiteral(u"\u2713\uFE0E");
    case TToastIconType::itError:
        return QStringLiteral(u"\u00D7");
    case TToastIconType::itWarning:
        return QStringLiteral("!");
    case TToastIconType::itInfo:
        return QStringLiteral("i");
    case TToastIconType::itQuestion:
        return QStringLiteral("?");
    case TToastIconType::itNone:
        break;
    }
    return {};
}

QString WithLineFeeds(const QString& Text)
{
    QString Result = Text;
    // The pair has to go first: replacing lone CRs first would turn "a\r\nb" into "a\n\nb" and add
    // an empty line.
    Result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    Result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return Result;
}

// Centre positions fail both column tests, and middle positions both row tests; PositionToast
// centres the toast on that axis.
bool IsLeftColumn(TToastPosition P)
{
    return P == TToastPosition::tpTopLeft || P == TToastPosition::tpMiddleLeft || P == TToastPosition::tpBottomLeft;
}

bool IsRightColumn(TToastPosition P)
{
    return P == TToastPosition::tpTopRight || P == TToastPosition::tpMiddleRight || P == TToastPosition::tpBottomRight;
}

bool IsTopRow(TToastPosition P)
{
    return P == TToastPosition::tpTopLeft || P == TToastPosition::tpTopCenter || P == TToastPosition::tpTopRight;
}

bool IsBottomRow(TToastPosition P)
{
    return P == TToastPosition::tpBottomLeft || P == TToastPosition::tpBottomCenter
        || P == TToastPosition::tpBottomRight;
}

/// A label whose size, weight and colour are the toast's own; the style gives only the family.
fw::TLabel* ToastMakeLabel(fw::TFmxObject* AParent, fw::TComponent* AOwner, float FontSize)
{
    auto* Label = new fw::TLabel(AOwner);
    Label->SetStored(false);
    Label->SetParent(AParent);
    Label->SetStyledSettings(fw::TStyledSettings(fw::TStyledSetting::Family));
    Label->TextSettings()->Font()->SetSize(FontSize);
    Label->SetHitTest(false);
    return Label;
}

fw::TLayout* MakeLayout(fw::TFmxObject* AParent, fw::TComponent* AOwner, fw::TAlignLayout Align)
{
    auto* Layout = new fw::TLayout(AOwner);
    Layout->SetStored(false);
    Layout->SetParent(AParent);
    Layout->SetAlign(Align);
    Layout->SetHitTest(false);
    return Layout;
}

} // namespace

// ---------------------------------------------------------------- construction

TQuarvelToast::TQuarvelToast(fw::TComponent* AOwner)
    : fw::TControl(AOwner)
{
    HearRemovalsOnly();
    // The parts come before any sizing, since Resize and UpdateToastHeight use them without null
    // checks.
    BuildParts();
    SetSize(FMaxWidth, 60);
    SetVisible(false);
    SetHitTest(true);
    UpdateToastParts();
    ApplyToastStyle();
    // Replaces the provisional height of 60 with the measured one.
    UpdateToastHeight();
}

TQuarvelToast::~TQuarvelToast()
{
    // Drops the release that FreeDeferred may have queued under this toast's pointer.
    fw::TThread::RemoveQueuedEvents(this);
}

void TQuarvelToast::BuildParts()
{
    FCard = new fw::TRectangle(this);
    FCard->SetStored(false);
    FCard->SetParent(this);
    FCard->SetAlign(fw::TAlignLayout::Client);
    FCard->SetXRadius(6);
    FCard->SetYRadius(6);
    FCard->Stroke()->SetKind(fw::TBrushKind::Solid);
    // Colours given while building are provisional; ApplyToastStyle overwrites them at the end of
    // the constructor.
    FCard->Stroke()->SetColor(0xFFD3D3D3);
    FCard->Stroke()->SetThickness(1);
    FCard->Fill()->SetColor(0xFFFFFFFF);
    FCard->SetClipChildren(true);
    FCard->SetHitTest(false);

    BuildIconColumn();
    BuildCloseColumn();
    BuildHeader();
    BuildBody();
    BuildAnimations();

    FAutoHideTimer = new fw::TTimer(this);
    // Stays off until Show gives it the interval from FDelay.
    FAutoHideTimer->SetEnabled(false);
    FAutoHideTimer->SetOnTimer(fw::TNotifyEvent(this, &TQuarvelToast::AutoHideTimerFired));
}

void TQuarvelToast::BuildIconColumn()
{
    FIconColumn = new fw::TRectangle(this);
    FIconColumn->SetStored(false);
    FIconColumn->SetParent(FCard);
    FIconColumn->SetAlign(fw::TAlignLayout::Left);
    FIconColumn->SetWidth(KIconColumnWidth);
    FIconColumn->Stroke()->SetKind(fw::TBrushKind::None);
    FIconColumn->Fill()->SetColor(0xFF6C757D);
    FIconColumn->SetHitTest(false);
    FIconColumn->SetVisible(false);

    FGlyphLabel = ToastMakeLabel(FIconColumn, this, 22);
    // Drops the style's font family too, so the glyph's text settings are wholly its own.
    FGlyphLabel->SetStyledSettings({});
    FGlyphLabel->SetAlign(fw::TAlignLayout::Client);
    FGlyphLabel->TextSettings()->SetFontColor(0xFFFFFFFF);
    FGlyphLabel->TextSettings()->SetHorzAlign(fw::TTextAlign::Center);
    // Leading alignment with the top margin of 10 keeps the glyph near the top when a long message
    // makes the column tall.
    FGlyphLabel->TextSettings()->SetVertAlign(fw::TTextAlign::Leading);
    FGlyphLabel->Margins()->SetTop(10);
}

void TQuarvelToast::BuildCloseColumn()
{
    FCloseColumn = MakeLayout(FCard, this, fw::TAlignLayout::Right);
    FCloseColumn->SetWidth(KCloseColumnWidth);

    FCloseButton = new TQuarvelAdvancedButton(this);
    FCloseButton->SetStored(false);
    FCloseButton->SetParent(FCloseColumn);
    FCloseButton->SetButtonStyle(TQuarvelButtonStyle::bsLight);
    FCloseButton->SetButtonSize(TQuarvelButtonSize::bsSmall);
    // The close button is smaller than any intrinsic button height.
    FCloseButton->SetMaintainIntrinsicHeight(false);
    FCloseButton->SetKeepGroupTogether(false);
    FCloseButton->SetText(QStringLiteral(u"\u00D7"));
    FCloseButton->Font()->SetSize(20);
    FCloseButton->SetAlign(fw::TAlignLayout::Top);
    FCloseButton->SetSize(28, 28);
    FCloseButton->Margins()->SetTop(6);
    FCloseButton->Margins()->SetLeft(2);
    FCloseButton->Margins()->SetRight(4);
    FCloseButton->SetOnClick(fw::TNotifyEvent(this, &TQuarvelToast::CloseButtonClick));
}

void TQuarvelToast::BuildHeader()
{
    FHeader = MakeLayout(FCard, this, fw::TAlignLayout::Top);
    // UpdateToastHeight adds this same constant while the header is visible, so a different height
    // here would throw the measurement off.
    FHeader->SetHeight(KToastHeaderHeight);
    FHeader->Padding()->SetLeft(12);
    FHeader->Padding()->SetTop(6);
    FHeader->Padding()->SetRight(4);
    FHeader->Padding()->SetBottom(2);

    FTitleLabel = ToastMakeLabel(FHeader, this, 13);
    FTitleLabel->SetAlign(fw::TAlignLayout::Left);
    FTitleLabel->SetWidth(150);
    FTitleLabel->TextSettings()->Font()->SetStyle(fw::TFontStyles(fw::TFontStyle::fsBold));
    FTitleLabel->TextSettings()->SetFontColor(0xFF000000);
    FTitleLabel->TextSettings()->SetVertAlign(fw::TTextAlign::Center);
    // The default text is written here because SetTitle returns early for an equal value and would
    // not bring "Notice" to the label.
    FTitleLabel->SetText(FTitle);

    FTimeLabel = ToastMakeLabel(FHeader, this, 11);
    FTimeLabel->SetAlign(fw::TAlignLayout::Client);
    FTimeLabel->TextSettings()->SetFontColor(0xFF808080);
    FTimeLabel->TextSettings()->SetVertAlign(fw::TTextAlign::Center);
    FTimeLabel->Margins()->SetLeft(8);
    FTimeLabel->SetText(FTimeText);
}

void TQuarvelToast::BuildBody()
{
    FBody = MakeLayout(FCard, this, fw::TAlignLayout::Client);
    // UpdateToastHeight uses the same four paddings: left and right narrow the wrap width, top and
    // bottom add 8 + 10 = 18 to the text height.
    FBody->Padding()->SetLeft(KBodyPaddingLeft);
    FBody->Padding()->SetTop(KBodyPaddingTop);
    FBody->Padding()->SetRight(KBodyPaddingRight);
    FBody->Padding()->SetBottom(KBodyPaddingBottom);

    FMessageLabel = ToastMakeLabel(FBody, this, 14);
    FMessageLabel->SetAlign(fw::TAlignLayout::Client);
    FMessageLabel->TextSettings()->SetFontColor(0xFF000000);
    FMessageLabel->TextSettings()->SetWordWrap(true);
    FMessageLabel->TextSettings()->SetTrimming(fw::TTextTrimming::None);
    FMessageLabel->SetAutoSize(true);
    FMessageLabel->SetText(WithLineFeeds(FMessage));
}

void TQuarvelToast::BuildAnimations()
{
    // Both fades drive the toast's own opacity and differ in direction and finish handler; those
    // handlers carry the rest of the show and hide sequence.
    const auto MakeFade = [this](float From, float To, void (TQuarvelToast::*Finished)(fw::TObject*)) {
        auto* Fade = new fw::TFloatAnimation(this);
        Fade->SetStored(false);
        Fade->SetParent(this);
        Fade->SetPropertyName(ToastOpacityName);
        Fade->SetStartValue(From);
        Fade->SetStopValue(To);
        Fade->SetDuration(KFadeSeconds);
        Fade->SetOnFinish(fw::TNotifyEvent(this, Finished));
        return Fade;
    };
    FFadeIn = MakeFade(0, 1, &TQuarvelToast::FadeInFinished);
    FFadeOut = MakeFade(1, 0, &TQuarvelToast::FadeOutFinished);
}

void TQuarvelToast::ShowToast(fw::TComponent* AOwner, const QString& ATitle, const QString& AMessage,
    TToastPosition APosition, TToastStyle AStyle, bool AAutoHide, int32_t ADelay)
{
    // AOwner serves as owner and as parent, so it must be a TFmxObject; for null or another kind
    // of component no toast is made.
    auto* Host = dynamic_cast<fw::TFmxObject*>(AOwner);
    if (!Host)
        return;
    auto* Toast = new TQuarvelToast(AOwner);
    Toast->FFreeWhenFinished = true;
    // PositionToast does nothing without a parent, so this must come before Show.
    Toast->SetParent(Host);
    Toast->SetTitle(ATitle);
    Toast->SetMessage(AMessage);
    Toast->SetToastStyle(AStyle);
    Toast->SetAutoHide(AAutoHide);
    Toast->SetDelay(ADelay);
    // The position, like AutoHide and Delay, is only stored by its setter; Show reads it, so it
    // has to be set first.
    Toast->SetToastPosition(APosition);
    Toast->Show();
}

// ---------------------------------------------------------------- settings

void TQuarvelToast::SetTitle(const QString& Value)
{
    if (FTitle == Value)
        return;
    FTitle = Value;
    // No new measurement is needed, as the header has a fixed height whatever its text.
    FTitleLabel->SetText(Value);
}

void TQuarvelToast::SetMessage(const QString& Value)
{
    if (FMessage == Value)
        return;
    // The property keeps the caller's line breaks; only the label gets the converted text.
    FMessage = Value;
    FMessageLabel->SetText(WithLineFeeds(Value));
    UpdateToastHeight();
}

void TQuarvelToast::SetTimeText(const QString& Value)
{
    if (FTimeText == Value)
        return;
    FTimeText = Value;
    FTimeLabel->SetText(Value);
}

void TQuarvelToast::SetShowHeader(bool Value)
{
    if (FShowHeader == Value)
        return;
    FShowHeader = Value;
    // Goes through UpdateToastParts because compact mode also has a say in whether the header
    // shows.
    UpdateToastParts();
}

void TQuarvelToast::SetShowCloseButton(bool Value)
{
    if (FShowCloseButton == Value)
        return;
    FShowCloseButton = Value;
    FCloseColumn->SetVisible(Value);
    // Hiding the column gives its 36 units back to the text, which may then wrap into fewer lines.
    UpdateToastHeight();
}

void TQuarvelToast::SetToastStyle(TToastStyle Value)
{
    if (FToastStyle == Value)
        return;
    FToastStyle = Value;
    ApplyToastStyle();
}

void TQuarvelToast::SetMaxWidth(float Value)
{
    if (FMaxWidth == Value)
        return;
    // The limit is stored before the width is set, because Resize cuts to FMaxWidth: going from
    // 350 to 500 the other way round would end at 350.
    FMaxWidth = Value;
    SetWidth(Value);
}

void TQuarvelToast::SetTranslucent(bool Value)
{
    if (FTranslucent == Value)
        return;
    FTranslucent = Value;
    ApplyToastStyle();
}

void TQuarvelToast::SetCompactMode(bool Value)
{
    if (FCompactMode == Value)
        return;
    FCompactMode = Value;
    UpdateToastParts();
}

void TQuarvelToast::SetIconText(const QString& Value)
{
    if (FIconText == Value)
        return;
    FIconText = Value;
    FGlyphLabel->SetText(Value);
    FIconColumn->SetVisible(!Value.isEmpty());
    UpdateToastHeight();
}

void TQuarvelToast::SetIconType(TToastIconType Value)
{
    if (FIconType == Value)
        return;
    FIconType = Value;
    // Text given to SetIconText later replaces this glyph but leaves FIconType as it was.
    SetIconText(GlyphOf(Value));
}

void TQuarvelToast::SetCloseButtonImageIndex(int32_t Value)
{
    if (FCloseButtonImageIndex == Value)
        return;
    FCloseButtonImageIndex = Value;
    // Without a list the index is only remembered; SetCloseButtonImageList applies it when a list
    // arrives.
    if (FCloseButtonImageList)
        ApplyCloseButtonImage();
}

void TQuarvelToast::SetCloseButtonImageList(fw::TCustomImageList* Value)
{
    if (FCloseButtonImageList == Value)
        return;
    if (FCloseButtonImageList)
        FCloseButtonImageList->RemoveFreeNotification(this);
    FCloseButtonImageList = Value;
    // The list is not owned, so the toast asks to hear of its destruction; Notification then
    // clears the pointer, which would otherwise dangle.
    if (Value)
        Value->FreeNotification(this);
    FCloseButton->ImageSettings()->SetImageList(Value);
    // With the default index of -1 the button keeps its text even when a list is set.
    if (Value && FCloseButtonImageIndex >= 0)
        ApplyCloseButtonImage();
}

void TQuarvelToast::ApplyCloseButtonImage()
{
    FCloseButton->ImageSettings()->SetImageIndex(FCloseButtonImageIndex);
    FCloseButton->SetText(QString());
    // A text-only button draws no image, and its text is gone.
    FCloseButton->SetButtonLayout(TQuarvelButtonLayout::blImageOnly);
}

void TQuarvelToast::SetStyleController(TQuarvelStyleController* Value)
{
    // A new controller's values are applied at once, without waiting for its next change event;
    // clearing the controller applies nothing here.
    if (!FStyleController.Set(Value) || !Value)
        return;
    ApplyToastControllerStyles(Value);
}

void TQuarvelToast::Notification(fw::TComponent* AComponent, fw::TOperation Operation)
{
    fw::TControl::Notification(AComponent, Operation);
    if (Operation != fw::opRemove)
        return;
    FStyleController.Removed(AComponent, Operation);
    if (AComponent == FCloseButtonImageList)
        FCloseButtonImageList = nullptr;
}

// ---------------------------------------------------------------- looks and size

void TQuarvelToast::ApplyToastStyle()
{
    const TToastLook Look = LookOf(FToastStyle);
    fw::TAlphaColor Fill = Look.Fill;
    // Only tsDefault turns see-through; the other styles stay opaque whatever FTranslucent says.
    // 0xD9 is 217 of 255, about 85 percent.
    if (FTranslucent && FToastStyle == TToastStyle::tsDefault)
        Fill = ColorWithAlpha(Fill, 0xD9);
    FCard->Fill()->SetColor(Fill);
    FCard->Stroke()->SetColor(Look.Border);
    FTitleLabel->TextSettings()->SetFontColor(Look.Text);
    FMessageLabel->TextSettings()->SetFontColor(Look.Text);
    // The time text takes the style's text colour at alpha 0x99, 153 of 255 or 60 percent, so it
    // looks fainter than the title.
    FTimeLabel->TextSettings()->SetFontColor(ColorWithAlpha(Look.Text, 0x99));
    FIconColumn->Fill()->SetColor(Look.IconColumn);
    FGlyphLabel->TextSettings()->SetFontColor(Look.Glyph);
}

void TQuarvelToast::ApplyToastControllerStyles(fw::TObject*)
{
    // This also runs as the link's event handler, so it checks the link itself and needs no
    // Sender.
    if (!FStyleController)
        return;
    const TQuarvelToastStyles* Styles = FStyleController->ToastStyles();
    // sbNotSet leaves the toast's own value in place; for MaxWidth below, a negative number does
    // the same.
    if (Styles->Translucent() != TQuarvelStyleBoolean::sbNotSet)
        SetTranslucent(Styles->Translucent() == TQuarvelStyleBoolean::sbTrue);
    if (Styles->CompactMode() != TQuarvelStyleBoolean::sbNotSet)
        SetCompactMode(Styles->CompactMode() == TQuarvelStyleBoolean::sbTrue);
    if (Styles->MaxWidth() >= 0)
        SetMaxWidth(Styles->MaxWidth());
}

void TQuarvelToast::UpdateToastParts()
{
    // Visibility is settled before the height, because UpdateToastHeight asks the columns and the
    // header whether they are visible.
    FIconColumn->SetVisible(!FIconText.isEmpty());
    FCloseColumn->SetVisible(FShowCloseButton);
    FHeader->SetVisible(FShowHeader && !FCompactMode);
    UpdateToastHeight();
}

void TQuarvelToast::UpdateToastHeight()
{
    // Starts from the full width and takes off what the text cannot use. At width 350 with only
    // the close column that leaves 350 - 36 - 12 - 8 - 2 = 292, and 244 with the icon column as
    // well.
    float TextWidth = Width();
    if (FIconColumn->Visible())
        TextWidth -= KIconColumnWidth;
    if (FCloseColumn->Visible())
        TextWidth -= KCloseColumnWidth;
    // A very narrow toast would give a zero or negative wrap width: 100 with both columns comes to
    // -6, so 50 is used.
    TextWidth = std::max(TextWidth - KBodyPaddingLeft - KBodyPaddingRight - 2, KMinTextWidth);

    fw::TTextLayout Layout;
    Layout.BeginUpdate();
    Layout.SetText(FMessageLabel->Text());
    // The resulting settings include the family taken from the style, so the measurement uses the
    // font the label draws with.
    Layout.SetFont(FMessageLabel->ResultingTextSettings()->Font());
    Layout.SetWordWrap(true);
    // The large height limit leaves the text room to grow; only the width makes it wrap.
    Layout.SetMaxSize(fw::TSizeF(TextWidth, KMessageHeightLimit));
    Layout.EndUpdate();
    const float BodyHeight = Layout.TextHeight() + KBodyPaddingTop + KBodyPaddingBottom;

    // For a text height of 19 the body is 37 and the toast 63 with a header. Without one it is 37,
    // raised to 44 when the icon column shows.
    float ToastHeight = (FHeader->Visible() ? KToastHeaderHeight : 0) + BodyHeight;
    if (FIconColumn->Visible())
        ToastHeight = std::max(ToastHeight, KMinHeightWithIcon);
    // The measurement depends on the width and not on the height, so a nested call through Resize
    // reaches the same value.
    SetHeight(ToastHeight);
}

void TQuarvelToast::Resize()
{
    // Handlers run inside the calls below and may free the toast, so members are touched only
    // after checking this guard.
    const fw::TLiveGuard<TQuarvelToast> Alive(this);
    fw::TControl::Resize();
    if (!Alive)
        return; // its OnResize handler freed it
    if (Width() > FMaxWidth)
        SetWidth(FMaxWidth);
    if (Alive) // its new width ran the handlers again
        UpdateToastHeight();
}

// ---------------------------------------------------------------- placement

void TQuarvelToast::PositionToast(bool Animate)
{
    // Works in the host's coordinates: reads the host's size, undoes an earlier narrowing, cuts
    // the insets off the usable area, narrows the toast if needed, then works out X and Y. Without
    // a control or form as parent it changes nothing.
    float W = 0, H = 0;
    fw::TPointF Origin;
    if (fw::TControl* Host = ParentControl()) {
        W = Host->Width();
        H = Host->Height();
        // Insets are measured from the form, so a host control's own offset must be subtracted
        // from them; directly on a form the offset stays zero.
        Origin = Host->LocalToAbsolute(fw::TPointF { 0, 0 });
    } else if (auto* Form = qobject_cast<fw::TCommonCustomForm*>(Parent())) {
        W = Form->ClientWidth();
        H = Form->ClientHeight();
    } else {
        return;
    }

    // Gives back the full width first, so a toast narrowed for large insets widens again once they
    // shrink. The field is cleared beforehand and set again only if narrowing is still needed.
    if (FWidthBeforeNarrowing > 0) {
        const float Restored = FWidthBeforeNarrowing;
        FWidthBeforeNarrowing = 0;
        SetWidth(Restored);
    }

    fw::TRectF Insets;
    float FormWidth = 0, FormHeight = 0;
    if (FRespectSafeArea) {
        if (fw::TCommonCustomForm* Form = GetFormOfControl(this)) {
            FormWidth = Form->ClientWidth();
            FormHeight = Form->ClientHeight();
        }
        // The simulated insets stand in for the platform's, which the desktop never reports.
        Insets = FSimulatedSafeAreaInsets;
    }

    const bool HasInsets = Insets.Left > 0 || Insets.Top > 0 || Insets.Right > 0 || Insets.Bottom > 0;
    // Only the part of an inset that reaches into the host counts: a left inset of 44 gives 24 for
    // a host at X 20, and 0 for a host at X 60.
    const float L = std::max(0.0f, Insets.Left - Origin.X);
    const float T = std::max(0.0f, Insets.Top - Origin.Y);
    float R = W;
    // With a form width of 400, a right inset of 30 and a host at X 20, the usable right edge is
    // 350. Without a form the width is 0 and the inset is skipped.
    if (Insets.Right > 0 && FormWidth > 0)
        R = std::min(W, FormWidth - Insets.Right - Origin.X);
    float B = H;
    if (Insets.Bottom > 0 && FormHeight > 0)
        B = std::min(H, FormHeight - Insets.Bottom - Origin.Y);

    if (HasInsets) {
        const float Available = R - L - 2 * KInsetGap;
        // With L at 24 and R at 350, 310 units are available, so a toast of 350 shrinks to 310.
        // Below 100 the width is left alone, as the text would get too little room.
        if (Available >= 100 && Width() > Available) {
            const float Before = Width();
            SetWidth(Available);
            FWidthBeforeNarrowing = Before;
        }
        // The narrower text may need more lines, and Y below depends on the final height.
        UpdateToastHeight();
    }

    float X;
    if (IsLeftColumn(FToastPosition)) {
        X = L + KEdgeGap;
    } else if (IsRightColumn(FToastPosition)) {
        X = R - KEdgeGap - Width();
    } else {
        // Centres on the whole host, not on the area inside the insets, and shifts only when an
        // inset is in the way. For a host of 400, a toast of 300 and L at 60, X moves from 50 to
        // 68.
        X = (W - Width()) / 2;
        if (HasInsets) {
            if (L + KInsetGap > X)
                X = L + KInsetGap;
            else if (X + Width() > R - KInsetGap)
                X = std::max(L + KInsetGap, R - KInsetGap - Width());
        }
    }

    float Y;
    if (IsTopRow(FToastPosition)) {
        Y = T + KEdgeGap;
    } else if (IsBottomRow(FToastPosition)) {
        Y = B - KEdgeGap - Height();
    } else {
        Y = (H - Height()) / 2;
        // std::clamp needs a low bound no greater than the high one; the inner max ensures that,
        // and a toast too tall for the area starts at its top.
        if (HasInsets)
            Y = std::clamp(Y, T + KEdgeGap, std::max(T + KEdgeGap, B - KEdgeGap - Height()));
    }
    // Bottom stacks grow upwards, the others downwards.
    Y = IsBottomRow(FToastPosition) ? Y - FStackOffset : Y + FStackOffset;

    // A hidden toast has no place on screen to slide from, so it is put there directly.
    if (!Animate || !Visible()) {
        Position()->SetPoint(fw::TPointF { X, Y });
        return;
    }
    // A move still under way is stopped first, or two animations would write the same coordinate;
    // the new one starts from wherever the toast is now.
    fw::TAnimator::StopPropertyAnimation(this, PositionXName);
    fw::TAnimator::StopPropertyAnimation(this, ToastPositionYName);
    // Differences of up to half a unit are not worth an animation.
    if (std::fabs(Position()->X() - X) > 0.5f)
        fw::TAnimator::AnimateFloat(
            this, PositionXName, X, KMoveSeconds, fw::TAnimationType::In, fw::TInterpolationType::Linear);
    if (std::fabs(Position()->Y() - Y) > 0.5f)
        fw::TAnimator::AnimateFloat(
            this, ToastPositionYName, Y, KMoveSeconds, fw::TAnimationType::In, fw::TInterpolationType::Linear);
}

// ---------------------------------------------------------------- showing and hiding

void TQuarvelToast::Show()
{
    if (Visible())
        return;
    UpdateToastHeight();
    PositionToast(false);
    // Opacity goes to 0 before the toast becomes visible, otherwise it could flash at full
    // strength before the fade-in starts.
    SetOpacity(0);
    SetVisible(true);
    BringToFront();
    FAutoHideTimer->SetEnabled(false);
    // The test also protects the cast below: a delay of -1 would become an interval of 4294967295.
    // The delay runs from the start of the fade-in, not from its end.
    if (FAutoHide && FDelay > 0) {
        FAutoHideTimer->SetInterval(uint32_t(FDelay));
        FAutoHideTimer->SetEnabled(true);
    }
    FFadeIn->Start();
}

void TQuarvelToast::Hide()
{
    if (!Visible())
        return;
    // Otherwise the timer could fire during the fade-out and start it a second time.
    FAutoHideTimer->SetEnabled(false);
    FFadeOut->Start();
}

void TQuarvelToast::CloseButtonClick(fw::TObject*)
{
    Hide();
}

void TQuarvelToast::AutoHideTimerFired(fw::TObject*)
{
    // Stopped here as well as in Hide, because Hide returns early for a hidden toast and the timer
    // would keep firing.
    FAutoHideTimer->SetEnabled(false);
    Hide();
}

void TQuarvelToast::FadeInFinished(fw::TObject*)
{
    if (FOnShow)
        FOnShow(this);
}

void TQuarvelToast::FadeOutFinished(fw::TObject*)
{
    // Hidden before the handlers run, so they see the final state and may call Show again, which
    // does nothing on a visible toast.
    SetVisible(false);
    // Either handler or the manager may free the toast; the guard then turns null, and the checks
    // after each call keep the rest from touching freed memory.
    QPointer<TQuarvelToast> Guard(this);
    if (FOnHide)
        FOnHide(this);
    if (!Guard)
        return;
    if (FOnClose)
        FOnClose(this);
    if (!Guard)
        return;
    // FManager turns null by itself when the manager is destroyed, so a toast that outlives it
    // skips this call.
    if (FManager)
        FManager->ToastFinished(this);
    // Other toasts stay alive, hidden, and can be shown again.
    if (Guard && FFreeWhenFinished)
        FreeDeferred();
}

void TQuarvelToast::FreeDeferred()
{
    // The fade-out that ended is still running its finish handler inside this toast.
    fw::TThread::ForceQueue(this, [Doomed = QPointer<TQuarvelToast>(this)] {
        // A handler may have shown the toast again before this runs; it then lives on, and its
        // next fade-out queues a new release.
        if (Doomed && !Doomed->Visible())
            Doomed->Free();
    });
}

// ---------------------------------------------------------------- class-string routines

void TQuarvelToast::AddCSSClass(const QString& CSSClass)
{
    // These routines hold no state of their own: each passes the toast to a shared layout helper.
    AddLayoutCSSClass(this, CSSClass);
}

void TQuarvelToast::RemoveCSSClass(const QString& CSSClass)
{
    RemoveLayoutCSSClass(this, CSSClass);
}

void TQuarvelToast::ToggleCSSClass(const QString& CSSClass)
{
    ToggleLayoutCSSClass(this, CSSClass);
}

bool TQuarvelToast::HasCSSClass(const QString& CSSClass)
{
    return HasLayoutCSSClass(this, CSSClass);
}

void TQuarvelToast::ReplaceCSSClass(const QString& OldClass, const QString& NewClass)
{
    ReplaceLayoutCSSClass(this, OldClass, NewClass);
}

QStringList TQuarvelToast::GetCSSClasses()
{
    return GetLayoutCSSClassList(this);
}

void TQuarvelToast::SafeRedrawLayout()
{
    RequestLayoutRedraw(this);
}

void RegisterToastClasses()
{
    // A local static is initialised once, even with several threads calling, so repeated calls
    // register the classes a single time.
    static const bool Done = [] {
        fw::RegisterClass<TQuarvelToast>();
        fw::RegisterClass<TQuarvelToastManager>();
        return true;
    }();
    (void)Done;
}

} // namespace Quarvel

#include "moc_Quarvel.Toast.cpp"
