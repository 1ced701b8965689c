/*
 * Shows a message card with an icon, a title, a scrollable text and a row of buttons on an overlay
 * over the visible form. ShowMessage creates the overlay and the frame, builds the card and places
 * it; each later resize of the overlay places it again. A dialog ends through ButtonClick, which
 * key presses also reach, or through CloseDialog, which drops the callback; both schedule the
 * release of the overlay. ShowMessageSync adds a message loop on top, which ends when a shared
 * wait record is marked done by the callback, by CloseDialog or by the destructor.
 */
#include "dialogs/Quarvel.MessageDialog.Frame.h"

#include "controls/Quarvel.AdvancedButton.h"
#include "core/Quarvel.Types.h"
#include "dialogs/Quarvel.DialogOverlay.h"
#include "richtext/Quarvel.AdvancedHTMLLabel.h"

#include "framework/Canvas.h"
#include "framework/Forms.h"
#include "framework/Label.h"
#include "framework/PathData.h"
#include "framework/ScrollBox.h"
#include "framework/SysUtils.h"
#include "framework/Threads.h"

#include <QtMath>

#include <algorithm>

namespace Quarvel {

namespace {

// KFixedCardHeight comes to 2 * 20 + 48 + 15 + 40 = 143, and SizeCard adds the message height to
// it. KMessageBottomMargin stays out of that sum because SizeCard counts it with the message.
constexpr float KMessageDialogContentPadding = 20;
constexpr float KHeaderHeight = 48;
constexpr float KHeaderBottomMargin = 15;
constexpr float KMessageDialogButtonRowHeight = 40;
constexpr float KMessageDialogButtonSpacing = 10;
constexpr float KMessageBottomMargin = 20;
// Padding above and below, the header with its margin and the button row.
constexpr float KFixedCardHeight
    = 2 * KMessageDialogContentPadding + KHeaderHeight + KHeaderBottomMargin + KMessageDialogButtonRowHeight;

// A null PathData tells BuildHeader to draw the caller's own icon data. The other values point at
// string literals, which live as long as the program, so the record can be copied freely.
struct TIconLook {
    fw::TAlphaColor Fill;
    const char* PathData;
};

TIconLook IconLookOf(TQuarvelMessageIcon Icon)
{
    switch (Icon) {
    case TQuarvelMessageIcon::miInformation:
        return { 0xFF2196F3,
            "M24,0C10.745,0,0,10.745,0,24s10.745,24,24,24s24-10.745,24-24S37.255,0,24,0z M26.5,36h-5V22h5V36z "
            "M26.5,18h-5v-5h5V18z" };
    case TQuarvelMessageIcon::miWarning:
        return { 0xFFFFC107, "M24,0L0,48h48L24,0z M26,40h-4v-4h4V40z M26,32h-4V20h4V32z" };
    case TQuarvelMessageIcon::miError:
        return { 0xFFF44336,
            "M24,0C10.745,0,0,10.745,0,24s10.745,24,24,24s24-10.745,24-24S37.255,0,24,0z "
            "M32.657,30.243l-2.414,2.414L24,26.414l-6.243,6.243l-2.414-2.414L21.586,24l-6.243-6.243l2.414-2.414L24,"
            "21.586l6.243-6.243l2.414,2.414L26.414,24L32.657,30.243z" };
    case TQuarvelMessageIcon::miQuestion:
        return { 0xFF9C27B0,
            "M24,0C10.745,0,0,10.745,0,24s10.745,24,24,24s24-10.745,24-24S37.255,0,24,0z M26,36h-4v-4h4V36z "
            "M28.836,20.836C27.883,21.789,27,22.5,26.5,23.5C26,24.5,26,25,26,26h-4c0-1.5,0-2.5,0.5-3.5c0.5-1,1.383-"
            "1.711,2.336-2.664C25.789,18.883,27,17.5,27,16c0-1.657-1.343-3-3-3s-3,1.343-3,3h-4c0-3.866,3.134-7,7-7s7,"
            "3.134,7,7C31,17.5,29.789,19.883,28.836,20.836z" };
    case TQuarvelMessageIcon::miCustom:
        return { 0xFF808080, nullptr };
    case TQuarvelMessageIcon::miNone:
        break;
    }
    return { 0, nullptr };
}

/// The default style of a button without a configuration; Custom keeps the button's own.
bool DefaultStyleOf(TQuarvelMessageButtons Set, TQuarvelMessageResult Result, TQuarvelButtonStyle& Style)
{
    using R = TQuarvelMessageResult;
    switch (Result) {
    case R::mrOK:
    case R::mrYes:
        Style = TQuarvelButtonStyle::bsPrimary;
        return true;
    case R::mrNo:
        // In a Yes, No and Cancel set, Cancel already takes bsSecondary, so No gets bsWarning to
        // stay distinct from it. In any other set No is bsSecondary.
        Style = Set == TQuarvelMessageButtons::mbYesNoCancel ? TQuarvelButtonStyle::bsWarning
                                                             : TQuarvelButtonStyle::bsSecondary;
        return true;
    case R::mrCancel:
    case R::mrIgnore:
        Style = TQuarvelButtonStyle::bsSecondary;
        return true;
    case R::mrAbort:
        Style = TQuarvelButtonStyle::bsDanger;
        return true;
    case R::mrRetry:
        Style = TQuarvelButtonStyle::bsWarning;
        return true;
    case R::mrCustom:
    case R::mrNone:
        break;
    }
    // Style is left unwritten here, so a caller may read it only after a true result; MakeButtons
    // passes in an uninitialised variable.
    return false;
}

// Gives null for a result without a configuration slot as well as for an empty slot. MakeButtons
// treats both alike and falls back to the default caption and style.
TQuarvelDialogButtonConfig* ConfigFor(const TQuarvelMessageDialogConfigs& Configs, TQuarvelMessageResult Result)
{
    switch (Result) {
    case TQuarvelMessageResult::mrOK:
        return Configs.OK;
    case TQuarvelMessageResult::mrCancel:
        return Configs.Cancel;
    case TQuarvelMessageResult::mrYes:
        return Configs.Yes;
    case TQuarvelMessageResult::mrNo:
        return Configs.No;
    case TQuarvelMessageResult::mrAbort:
        return Configs.Abort;
    case TQuarvelMessageResult::mrRetry:
        return Configs.Retry;
    case TQuarvelMessageResult::mrIgnore:
        return Configs.Ignore;
    case TQuarvelMessageResult::mrCustom:
    case TQuarvelMessageResult::mrNone:
        break;
    }
    return nullptr;
}

// Searches depth first and tests a child before its descendants, so the first open frame in tree
// order wins. Root itself is not tested. A frame that is already closed but not yet freed is
// passed over.
TQuarvelMessageDialogFrame* FindOpenFrame(fw::TFmxObject* Root)
{
    for (fw::TFmxObject* Child : Root->Children()) {
        if (auto* Frame = qobject_cast<TQuarvelMessageDialogFrame*>(Child); Frame && Frame->IsOpen())
            return Frame;
        if (TQuarvelMessageDialogFrame* Found = FindOpenFrame(Child))
            return Found;
    }
    return nullptr;
}

TQuarvelMessageDialogFrame* FindOpenFrameOnForms()
{
    if (!fw::Screen)
        return nullptr;
    for (int32_t I = 0; I < fw::Screen->FormCount(); ++I)
        if (TQuarvelMessageDialogFrame* Found = FindOpenFrame(fw::Screen->Forms(I)))
            return Found;
    return nullptr;
}

} // namespace

// As a QPointer this becomes null by itself when the frame is destroyed with its form, so
// Current() never follows a dangling pointer.
QPointer<TQuarvelMessageDialogFrame> TQuarvelMessageDialogFrame::FCurrent;

TQuarvelMessageDialogFrame::TQuarvelMessageDialogFrame(fw::TComponent* AOwner)
    : fw::TLayout(AOwner)
{
    // A starting size only: BuildCard sets the width from the look and SizeCard works out the
    // height.
    SetSize(400, 250);
    SetHitTest(false);
}

TQuarvelMessageDialogFrame::~TQuarvelMessageDialogFrame()
{
    // A form freed under an open dialog still ends a synchronous wait for it.
    EndSyncWait(TQuarvelMessageResult::mrCancel);
}

TQuarvelMessageDialogFrame* TQuarvelMessageDialogFrame::Current()
{
    return FCurrent && FCurrent->IsOpen() ? FCurrent.data() : nullptr;
}

// Returns nullptr without running AOnResult when no form is visible. Otherwise the new frame is
// owned by the overlay and becomes the current dialog, even if an earlier one is still open.
TQuarvelMessageDialogFrame* TQuarvelMessageDialogFrame::ShowMessage(const QString& ATitle, const QString& AMessage,
    TQuarvelMessageIcon AIcon, TQuarvelMessageButtons AButtons, TQuarvelMessageResultProc AOnResult,
    const TQuarvelMessageDialogLook& ALook, const TQuarvelMessageDialogConfigs& AConfigs,
    const QString& ACustomIconData)
{
    fw::TCommonCustomForm* Form = FindVisibleForm();
    if (!Form)
        return nullptr;

    const auto [Overlay, Dim] = CreateDialogOverlay(Form, ALook.BackgroundColor, TDimHitTest::No);

    auto* Frame = new TQuarvelMessageDialogFrame(Overlay);
    Frame->SetParent(Overlay);
    Frame->FOnResult = std::move(AOnResult);
    Frame->SetCanFocus(true);
    Frame->SetTabStop(true);
    FCurrent = Frame;

    // The icon, button set, look and configurations must be in place before BuildCard, which reads
    // them while it creates the controls.
    Frame->FIcon = AIcon;
    Frame->FButtonSet = AButtons;
    Frame->FLook = ALook;
    // Leaves 15 on each side of a narrow screen: with a screen width of 360, a requested 400
    // becomes 330.
    if (fw::Screen && Frame->FLook.DialogWidth > fw::Screen->Width() - 30)
        Frame->FLook.DialogWidth = fw::Screen->Width() - 30;
    Frame->FConfigs = AConfigs;
    Frame->FCustomIconData = ACustomIconData;
    Frame->BuildCard(ATitle, AMessage);

    Frame->PlaceDialog(Overlay);
    Frame->BringToFront();
    Overlay->SetOnResize(fw::TNotifyEvent(Frame, &TQuarvelMessageDialogFrame::PlaceDialog));
    Dim->SetOpacity(1);
    Frame->SetOnKeyUp(fw::TKeyEvent(Frame, &TQuarvelMessageDialogFrame::FrameKeyUp));
    HoldDialogKeys(Frame);
    return Frame;
}

TQuarvelMessageResult TQuarvelMessageDialogFrame::ShowMessageSync(const QString& ATitle, const QString& AMessage,
    TQuarvelMessageIcon AIcon, TQuarvelMessageButtons AButtons, const TQuarvelMessageDialogLook& ALook)
{
    // The record is shared by the callback, the frame and this function, so it outlives the frame,
    // which may be destroyed while messages are processed below.
    auto Wait = std::make_shared<TSyncWait>();
    TQuarvelMessageDialogFrame* Frame = ShowMessage(
        ATitle, AMessage, AIcon, AButtons,
        [Wait](TQuarvelMessageResult Result) {
            Wait->Result = Result;
            Wait->Done = true;
        },
        ALook);
    if (!Frame)
        return TQuarvelMessageResult::mrNone;
    // The frame needs the record as well, because CloseDialog discards the callback and a
    // destroyed frame never calls it. Both cases then end the loop with mrCancel.
    Frame->FSyncWait = Wait;
    // Processing messages here lets the dialog react while the caller waits. The short sleep keeps
    // the loop from using a full processor core, and the second test skips it once an answer has
    // arrived. Frame may be gone by the end, so only Wait is read afterwards.
    while (!Wait->Done) {
        fw::Application->ProcessMessages();
        if (!Wait->Done)
            fw::TThread::Sleep(1);
    }
    return Wait->Result;
}

bool TQuarvelMessageDialogFrame::IsShowing()
{
    // FCurrent remembers just the latest dialog. If A is opened, then B, and B is answered,
    // FCurrent is null while A is still open, and the search through the forms finds A. Close uses
    // the same fallback.
    return Current() || FindOpenFrameOnForms();
}

void TQuarvelMessageDialogFrame::Close()
{
    TQuarvelMessageDialogFrame* Frame = Current();
    if (!Frame)
        Frame = FindOpenFrameOnForms();
    if (Frame)
        Frame->CloseDialog();
}

void TQuarvelMessageDialogFrame::CloseDialog()
{
    if (!IsOpen())
        return;
    FAnswered = true;
    FClosed = true;
    FModalResult = TQuarvelMessageResult::mrCancel;
    // Dropping the callback makes this a silent close: code that passed AOnResult hears nothing,
    // and only a synchronous wait is told mrCancel.
    FOnResult = nullptr;
    if (FCurrent == this)
        FCurrent = nullptr;
    EndSyncWait(TQuarvelMessageResult::mrCancel);
    ReleaseOverlayDeferred();
}

void TQuarvelMessageDialogFrame::EndSyncWait(TQuarvelMessageResult Result)
{
    // The first result stands. After a click on OK the callback has stored mrOK and set Done, so
    // the destructor's later mrCancel changes nothing.
    if (!FSyncWait || FSyncWait->Done)
        return;
    FSyncWait->Result = Result;
    FSyncWait->Done = true;
}

// ---------------------------------------------------------------- building the card

void TQuarvelMessageDialogFrame::BuildCard(const QString& ATitle, const QString& AMessage)
{
    // The card fills the frame, so sizing the frame sizes everything visible. The rectangle takes
    // mouse hits, while the frame and the content layout leave them alone.
    FCardRect = new fw::TRectangle(this);
    FCardRect->SetParent(this);
    FCardRect->SetAlign(fw::TAlignLayout::Client);
    FCardRect->Fill()->SetColor(FLook.DialogBackgroundColor);
    FCardRect->Stroke()->SetKind(fw::TBrushKind::None);
    FCardRect->SetXRadius(FLook.CornerRadius);
    FCardRect->SetYRadius(FLook.CornerRadius);
    FCardRect->SetHitTest(true);

    AddCardShadow(FCardRect);

    FContent = new fw::TLayout(FCardRect);
    FContent->SetParent(FCardRect);
    FContent->SetAlign(fw::TAlignLayout::Client);
    FContent->Padding()->SetLeft(KMessageDialogContentPadding);
    FContent->Padding()->SetTop(KMessageDialogContentPadding);
    FContent->Padding()->SetRight(KMessageDialogContentPadding);
    FContent->Padding()->SetBottom(KMessageDialogContentPadding);
    FContent->SetHitTest(false);

    BuildHeader(ATitle);

    FButtonRow = new fw::TLayout(FContent);
    FButtonRow->SetParent(FContent);
    FButtonRow->SetAlign(fw::TAlignLayout::Bottom);
    FButtonRow->SetHeight(KMessageDialogButtonRowHeight);
    FButtonRow->SetHitTest(false);

    // The header is docked at the top and the button row at the bottom, so the message's scroll
    // box, aligned Client, receives the space between them. SizeCard comes last because it
    // measures the label and resizes the layout that BuildMessage creates.
    BuildMessage(AMessage);
    MakeButtons();
    SetWidth(FLook.DialogWidth);
    SizeCard();
}

void TQuarvelMessageDialogFrame::BuildHeader(const QString& ATitle)
{
    FHeader = new fw::TLayout(FContent);
    FHeader->SetParent(FContent);
    FHeader->SetAlign(fw::TAlignLayout::Top);
    FHeader->SetHeight(KHeaderHeight);
    FHeader->Margins()->SetBottom(KHeaderBottomMargin);
    FHeader->SetHitTest(false);

    // Without an icon no path is created, and the title, aligned Client, takes the whole width of
    // the header.
    if (FIcon != TQuarvelMessageIcon::miNone) {
        const TIconLook Look = IconLookOf(FIcon);
        FIconPath = new fw::TPath(FHeader);
        FIconPath->SetParent(FHeader);
        FIconPath->SetAlign(fw::TAlignLayout::Left);
        FIconPath->SetSize(KHeaderHeight, KHeaderHeight);
        FIconPath->SetWrapMode(fw::TPathWrapMode::Fit);
        FIconPath->Margins()->SetRight(15);
        FIconPath->SetHitTest(false);
        FIconPath->Fill()->SetColor(Look.Fill);
        FIconPath->Stroke()->SetKind(fw::TBrushKind::None);
        // Only an icon look without path data, such as miCustom, uses FCustomIconData. If that is
        // empty too, the path keeps its place in the header but is given no shape.
        const QString Data = Look.PathData ? QString::fromLatin1(Look.PathData) : FCustomIconData;
        if (!Data.isEmpty())
            FIconPath->Data()->SetData(Data);
    }

    FTitleLabel = new fw::TLabel(FHeader);
    FTitleLabel->SetParent(FHeader);
    FTitleLabel->SetAlign(fw::TAlignLayout::Client);
    // While Style and FontColor are in StyledSettings, the visual style decides them. Taking them
    // out lets the bold font and the look's text colour below take effect.
    FTitleLabel->SetStyledSettings(FTitleLabel->StyledSettings() & ~fw::TStyledSettings(fw::TStyledSetting::Style)
        & ~fw::TStyledSettings(fw::TStyledSetting::FontColor));
    FTitleLabel->TextSettings()->Font()->SetSize(18);
    FTitleLabel->TextSettings()->Font()->SetStyle(fw::TFontStyles(fw::TFontStyle::fsBold));
    FTitleLabel->TextSettings()->SetFontColor(FLook.TextColor);
    FTitleLabel->TextSettings()->SetVertAlign(fw::TTextAlign::Center);
    FTitleLabel->TextSettings()->SetHorzAlign(fw::TTextAlign::Leading);
    FTitleLabel->SetHitTest(false);
    FTitleLabel->SetText(ATitle);
}

void TQuarvelMessageDialogFrame::BuildMessage(const QString& AMessage)
{
    FMessageScrollBox = new fw::TVertScrollBox(FContent);
    FMessageScrollBox->SetParent(FContent);
    FMessageScrollBox->SetAlign(fw::TAlignLayout::Client);
    FMessageScrollBox->SetShowScrollBars(true);
    FMessageScrollBox->SetHitTest(true);

    FMessageLayout = new fw::TLayout(FMessageScrollBox);
    FMessageLayout->SetParent(FMessageScrollBox);
    FMessageLayout->SetAlign(fw::TAlignLayout::Top);
    FMessageLayout->SetHitTest(false);

    FMessageLabel = new TQuarvelAdvancedHTMLLabel(FMessageLayout);
    FMessageLabel->SetParent(FMessageLayout);
    FMessageLabel->SetAlign(fw::TAlignLayout::Top);
    // The label needs its wrapping width before its height can be measured. A DialogWidth of 400
    // leaves 400 - 2 * 20 = 360, the width inside the content padding.
    FMessageLabel->SetWidth(FLook.DialogWidth - 2 * KMessageDialogContentPadding);
    FMessageLabel->SetAutoSize(true);
    FMessageLabel->SetWordWrap(true);
    FMessageLabel->SetHTMLText(true);
    FMessageLabel->SetAutoWrap(true);
    FMessageLabel->SetFollowStyle(false);
    FMessageLabel->SetStyledSettings(
        FMessageLabel->StyledSettings() & ~fw::TStyledSettings(fw::TStyledSetting::FontColor));
    FMessageLabel->TextSettings()->Font()->SetSize(14);
    FMessageLabel->TextSettings()->SetFontColor(FLook.TextColor);
    FMessageLabel->TextSettings()->SetHorzAlign(fw::TTextAlign::Center);
    FMessageLabel->SetHitTest(false);
    FMessageLabel->Margins()->SetBottom(KMessageBottomMargin);
    FMessageLabel->SetText(AMessage);
}

void TQuarvelMessageDialogFrame::MakeButtons()
{
    // FButtons keeps the order of the definitions, and FrameKeyUp depends on it when it picks the
    // first or the last button.
    FButtons.clear();
    for (const TQuarvelMessageButtonDef& Def : GetMessageButtonDefs(FButtonSet)) {
        auto* Button = new TQuarvelAdvancedButton(FButtonRow);
        TQuarvelDialogButtonConfig* Config = ConfigFor(FConfigs, Def.Result);
        if (!Config) {
            Button->SetText(Def.Caption);
            TQuarvelButtonStyle Style;
            if (DefaultStyleOf(FButtonSet, Def.Result, Style))
                Button->SetButtonStyle(Style);
        }
        // This also runs with a null Config, since the result must reach the button either way:
        // ButtonClick reads it back from Tag, and the configuration from TagObject. The configured
        // size is not applied because LayoutButtons sets the bounds.
        ApplyDialogButtonConfig(Button, Config, int64_t(Def.Result), TApplyButtonSize::No);
        Button->SetOnClick(fw::TNotifyEvent(this, &TQuarvelMessageDialogFrame::ButtonClick));
        Button->SetHitTest(true);
        FButtons.append(Button);
    }
    for (TQuarvelAdvancedButton* Button : FButtons)
        Button->SetParent(FButtonRow);
    LayoutButtons(FLook.DialogWidth);
    for (TQuarvelAdvancedButton* Button : FButtons)
        Button->BringToFront();
    FButtonRow->BringToFront();
}

// Splits the width inside the padding evenly, with a gap between neighbours. For two buttons in a
// width of 400, W is (400 - 40 - 10) / 2 = 175 and they start at 0 and 185. An empty row returns
// early, which avoids dividing by zero.
void TQuarvelMessageDialogFrame::LayoutButtons(float DialogWidth)
{
    const qsizetype N = FButtons.size();
    if (N == 0)
        return;
    const float W
        = (DialogWidth - 2 * KMessageDialogContentPadding - float(N - 1) * KMessageDialogButtonSpacing) / float(N);
    for (qsizetype I = 0; I < N; ++I)
        FButtons[I]->SetBounds(float(I) * (W + KMessageDialogButtonSpacing), 0, W, KMessageDialogButtonRowHeight);
}

void TQuarvelMessageDialogFrame::SizeCard()
{
    float MessageHeight = 0;
    if (FMessageLabel) {
        FMessageLabel->ForceUpdateHeightForAutoSize();
        FMessageLabel->SetHeight(std::ceil(FMessageLabel->Height()) + 4);
        const QString& Text = FMessageLabel->Text();
        // A result under 30 for a text that is not empty is replaced by an estimate of 25 per 50
        // characters plus 24. The division is whole: 120 characters give 2 * 25 + 24 = 74, and
        // anything below 100 gives 49.
        if (FMessageLabel->Height() < 30 && !Text.isEmpty())
            FMessageLabel->SetHeight(float(std::max<qsizetype>(1, Text.size() / 50)) * 25 + 24);
        // Continuing with 49, the label becomes 53 high, and its bottom margin of 20 brings
        // MessageHeight to 73.
        MessageHeight = std::ceil(FMessageLabel->Height()) + 4;
        if (!fw::SameValue(FMessageLabel->Height(), MessageHeight))
            FMessageLabel->SetHeight(MessageHeight);
        MessageHeight += FMessageLabel->Margins()->Bottom();
    }
    FMessageLayout->SetHeight(MessageHeight);

    // The overlay's height is preferred to the screen's, but only above 100. The limit never falls
    // below 200, even in a smaller window.
    float MaxHeight = fw::Screen ? fw::Screen->Height() - 40 : 200;
    if (auto* Host = qobject_cast<fw::TLayout*>(Parent()); Host && Host->Height() > 100)
        MaxHeight = Host->Height() - 40;
    MaxHeight = std::max(MaxHeight, 200.0f);
    // An overlay 800 high gives a limit of 760 and leaves 617 for the message. A MessageHeight of
    // 73 makes a card of 143 + 73 = 216, while one of 900 makes the card 760 high and the message
    // scrolls.
    const float Available = std::max(MaxHeight - KFixedCardHeight, 50.0f);
    const float CardHeight = MessageHeight > Available ? MaxHeight : KFixedCardHeight + MessageHeight;
    SetHeight(std::min(CardHeight, MaxHeight));
}

// ---------------------------------------------------------------- placement, clicks and keys

void TQuarvelMessageDialogFrame::PlaceDialog(fw::TObject* Sender)
{
    auto* Overlay = qobject_cast<fw::TLayout*>(Sender);
    if (!Overlay)
        return;
    // The requested width stays in FLook, so a dialog narrowed by a small overlay widens again
    // when the overlay grows. Label and buttons are laid out anew only when the width really
    // changes.
    const float W = std::min(FLook.DialogWidth, Overlay->Width() - 30);
    if (!fw::SameValue(Width(), W)) {
        SetWidth(W);
        FMessageLabel->SetWidth(W - 2 * KMessageDialogContentPadding);
        LayoutButtons(W);
    }
    // A new width can wrap the text differently, so the height is settled before the card is
    // centred with it.
    SizeCard();
    const float X = (Overlay->Width() - Width()) / 2;
    float Y = (Overlay->Height() - Height()) / 2;
    if (Y < 20)
        Y = 20;
    // This check comes after the one for the top edge and so has the last word: when the card
    // cannot keep 20 free at both ends, the bottom edge with the buttons is the one kept in view.
    if (Y + Height() > Overlay->Height() - 20)
        Y = Overlay->Height() - Height() - 20;
    Position()->SetPoint(fw::TPointF { X, Y });
}

void TQuarvelMessageDialogFrame::ButtonClick(fw::TObject* Sender)
{
    auto* Button = qobject_cast<TQuarvelAdvancedButton*>(Sender);
    if (!IsOpen() || !Button)
        return;
    // The answer is recorded before any handler runs, so a click triggered from inside a handler
    // meets a dialog that is already answered.
    FAnswered = true;
    const auto Result = TQuarvelMessageResult(Button->Tag());
    fw::TNotifyEvent ConfigClick;
    if (auto* Config = qobject_cast<TQuarvelDialogButtonConfig*>(Button->TagObject()))
        ConfigClick = Config->OnClick();
    // Result, handler and callback are all held in locals from here on, so they remain usable if a
    // handler destroys the frame. FCurrent is cleared before they run, so a dialog opened by one
    // of them stays the current one.
    TQuarvelMessageResultProc Callback = std::move(FOnResult);
    FOnResult = nullptr;
    FModalResult = Result;
    if (FCurrent == this)
        FCurrent = nullptr;

    // The configuration's handler may destroy this frame. Guard then turns null and the release is
    // skipped, but the callback still runs from its local copy. No member may be used after that
    // call.
    QPointer<TQuarvelMessageDialogFrame> Guard(this);
    if (ConfigClick)
        ConfigClick(Button);
    if (Guard)
        ReleaseOverlayDeferred();
    if (Callback)
        Callback(Result);
}

void TQuarvelMessageDialogFrame::FrameKeyUp(fw::TObject*, uint16_t& Key, QChar&, fw::TShiftState)
{
    const bool Default = IsDefaultKey(Key);
    if (FClosed || (!Default && !IsDismissKey(Key)))
        return;
    // A zeroed key counts as handled, so nothing further acts on it, even when there is no button
    // to press. Keys that neither confirm nor dismiss leave above with their value unchanged.
    Key = 0;
    if (FButtons.isEmpty())
        return;
    // The first button is the set's leading answer (OK, Yes, Abort, Retry).
    TQuarvelAdvancedButton* Target = Default ? FButtons.first() : FButtons.last();
    // A dismiss key prefers the button that answers mrCancel wherever it stands. A set without one
    // uses its last button, so with a single button both kinds of key give the same answer.
    for (TQuarvelAdvancedButton* Button : FButtons)
        if (!Default && TQuarvelMessageResult(Button->Tag()) == TQuarvelMessageResult::mrCancel) {
            Target = Button;
            break;
        }
    ButtonClick(Target);
}

void TQuarvelMessageDialogFrame::ReleaseOverlayDeferred()
{
    // The parent is the overlay, so the frame and the dimmed background go together. The release
    // is deferred because this can run inside a click of a button that the overlay contains. The
    // Quarvel:: prefix is needed because the method hides the free function of the same name.
    Quarvel::ReleaseOverlayDeferred(qobject_cast<fw::TControl*>(Parent()));
}

} // namespace Quarvel

#include "moc_Quarvel.MessageDialog.Frame.cpp"
