// The chat view's input bar: the emoji button, the rounded box with its auto-growing memo and
// placeholder, the camera and send buttons, sending, and the emoji picker on the memo.

#include "media/Quarvel.ChatView.h"

#include "media/Quarvel.EmojiPicker.h"

#include "framework/Memo.h"
#include "framework/Shapes.h"
#include "framework/SysUtils.h"
#include "framework/TextSettings.h"

#include <algorithm>
#include <cmath>

namespace Quarvel {

namespace {

// Both limits leave out the on-screen keyboard: UpdateInputBar adds FKeyboardOffset after
// clamping, so with an offset of 300 the tallest bar is 450 high.
constexpr float ChatBarMinHeight = 52;
constexpr float ChatBarMaxHeight = 150;
/// The bar's padding and the box's margins around the memo's text.
constexpr float ChatBarChrome = 34;

// AView owns the button, while AParent only decides where it is shown. The buttons share a width
// of 40, and the caller adds the click handler.
TQuarvelChatIconButton* ChatNewBarButton(
    TQuarvelChatView* AView, fw::TControl* AParent, TQuarvelChatIconKind AKind, fw::TAlignLayout AAlign)
{
    auto* B = new TQuarvelChatIconButton(AView);
    B->SetStored(false);
    B->SetLocked(true);
    B->SetParent(AParent);
    B->SetKind(AKind);
    B->SetAlign(AAlign);
    B->SetWidth(40);
    return B;
}

} // namespace

// The order of creation matters twice: it decides which right-aligned button sits further out, and
// the camera button, made last, is what UpdateInputBar tests to tell a finished bar from a
// half-built one.
void TQuarvelChatView::BuildInputBar()
{
    FInputBar = new fw::TRectangle(this);
    FInputBar->SetStored(false);
    FInputBar->SetLocked(true);
    FInputBar->SetParent(this);
    FInputBar->SetAlign(fw::TAlignLayout::Bottom);
    FInputBar->SetHeight(ChatBarMinHeight);
    FInputBar->Fill()->SetKind(fw::TBrushKind::Solid);
    FInputBar->Stroke()->SetKind(fw::TBrushKind::Solid);
    FInputBar->SetSides(fw::TSides(fw::TSide::Top));
    // The bottom value holds only until UpdateInputBar replaces it with FKeyboardOffset + 6; the
    // other three sides stay as set here.
    FInputBar->Padding()->SetRect(fw::TRectF(4, 6, 6, 6));
    FInputBar->SetHitTest(true);

    FEmojiButton = ChatNewBarButton(this, FInputBar, TQuarvelChatIconKind::ciEmoji, fw::TAlignLayout::Left);
    FEmojiButton->SetOnClick(fw::TNotifyEvent(this, &TQuarvelChatView::EmojiClick));

    FInputBox = new fw::TRectangle(this);
    FInputBox->SetStored(false);
    FInputBox->SetLocked(true);
    FInputBox->SetParent(FInputBar);
    FInputBox->SetAlign(fw::TAlignLayout::Client);
    FInputBox->Fill()->SetKind(fw::TBrushKind::Solid);
    FInputBox->Stroke()->SetKind(fw::TBrushKind::None);
    FInputBox->SetXRadius(20);
    FInputBox->SetYRadius(20);
    FInputBox->Margins()->SetRect(fw::TRectF(2, 0, 2, 0));
    FInputBox->Padding()->SetRect(fw::TRectF(10, 2, 8, 2));

    FMemo = new fw::TMemo(this);
    FMemo->SetStored(false);
    FMemo->SetLocked(true);
    FMemo->SetParent(FInputBox);
    FMemo->SetAlign(fw::TAlignLayout::Client);
    FMemo->SetWordWrap(true);
    FMemo->SetShowScrollBars(false);
    // Size and FontColor leave the styled settings so that the size set here and in
    // UpdateInputBar, and the colour set by ApplyColors, count instead of the style's own.
    FMemo->SetStyledSettings(FMemo->StyledSettings() & ~fw::TStyledSettings(fw::TStyledSetting::Size)
        & ~fw::TStyledSettings(fw::TStyledSetting::FontColor));
    FMemo->Font()->SetSize(15);
    FMemo->SetOnApplyStyleLookup(fw::TNotifyEvent(this, &TQuarvelChatView::MemoApplyStyle));
    FMemo->SetOnChangeTracking(fw::TNotifyEvent(this, &TQuarvelChatView::InputChanged));
    FMemo->SetOnKeyDown(fw::TKeyEvent(this, &TQuarvelChatView::InputKeyDown));

    FPlaceholder = new fw::TText(this);
    FPlaceholder->SetStored(false);
    FPlaceholder->SetLocked(true);
    FPlaceholder->SetParent(FInputBox);
    FPlaceholder->SetAlign(fw::TAlignLayout::Contents);
    FPlaceholder->Margins()->SetLeft(14);
    // The placeholder lies over the memo, so it must let clicks through for the memo to get them.
    FPlaceholder->SetHitTest(false);
    FPlaceholder->SetHorzTextAlign(fw::TTextAlign::Leading);
    FPlaceholder->Font()->SetSize(15);
    FPlaceholder->SetText(FPlaceholderText);

    FSendButton = ChatNewBarButton(this, FInputBar, TQuarvelChatIconKind::ciSend, fw::TAlignLayout::Right);
    FSendButton->Margins()->SetLeft(4);
    FSendButton->SetOnClick(fw::TNotifyEvent(this, &TQuarvelChatView::SendClick));

    // Made after the send button, so it sits to the send button's left.
    FCameraButton = ChatNewBarButton(this, FInputBar, TQuarvelChatIconKind::ciCamera, fw::TAlignLayout::Right);
    FCameraButton->SetOnClick(fw::TNotifyEvent(this, &TQuarvelChatView::CameraClick));

    // This is the first call that gets past the guard in UpdateInputBar, so it gives the bar its
    // real height, texts and button states.
    UpdateInputBar();
}

void TQuarvelChatView::MemoApplyStyle(fw::TObject*)
{
    // The memo sits on the rounded box: its own frame would draw a square inside it.
    if (auto* Background = dynamic_cast<fw::TControl*>(FMemo->FindStyleResource(QStringLiteral("background"))))
        Background->SetVisible(false);
}

QString TQuarvelChatView::InputText() const
{
    return FMemo->Text();
}

// UpdateInputBar is called directly, so the height, placeholder and send button follow the new
// text without relying on the memo's change event.
void TQuarvelChatView::SetInputText(const QString& Value)
{
    FMemo->SetText(Value);
    UpdateInputBar();
}

// Brings the whole bar in line with the current text, properties and keyboard offset. It can be
// called at any time and as often as needed; SetInputText, InputChanged, Send and ScrollResized
// all do.
void TQuarvelChatView::UpdateInputBar()
{
    // A memo event can arrive while BuildInputBar is still running. FCameraButton is made last, so
    // testing it also covers the emoji and send buttons used below without a test.
    if (!FInputBar || !FMemo || !FPlaceholder || !FCameraButton)
        return;
    FInputBar->SetVisible(FShowInputBar);
    FEmojiButton->SetVisible(FShowEmojiButton);
    FCameraButton->SetVisible(FShowCameraButton);

    const QString& Text = FMemo->Text();
    FPlaceholder->SetText(FPlaceholderText);
    // Not trimmed: a memo holding only blanks hides the placeholder.
    FPlaceholder->SetVisible(Text.isEmpty());
    // Send makes the same trimmed test, so the button is enabled exactly when a click would send
    // something.
    FSendButton->SetEnabled(!fw::Trim(Text).isEmpty());
    FMemo->Font()->SetSize(FTextSize);
    FPlaceholder->Font()->SetSize(FTextSize);

    // "X" stands in for an empty memo, and for the empty line after a final line break.
    QString Measured = Text.isEmpty() ? QStringLiteral("X") : Text;
    if (Measured.endsWith(u'\n'))
        Measured += u'X';
    float W = 0;
    float H = 0;
    float Last = 0;
    // The floor of 40 covers a memo that has no width yet: 0 - 18 would give a negative measuring
    // width.
    MeasureText(Measured, FTextSize, std::max(40.0f, FMemo->Width() - 18), W, H, Last);
    // A text 18 high gives 18 + 34 = 52, the smallest bar; 60 gives 94; 130 would give 164 and is
    // held at 150.
    const float Bar = std::clamp(H + ChatBarChrome, ChatBarMinHeight, ChatBarMaxHeight);
    // The offset goes into both the bottom padding and the height, so the controls keep their size
    // and move up. With a bar of 94 and an offset of 300, the height is 394 and the bottom padding
    // 306.
    FInputBar->Padding()->SetBottom(FKeyboardOffset + 6);
    // The half-unit tolerance avoids a new alignment on keystrokes that do not change the line
    // count. When the height does change, the down button must follow, since it is placed from the
    // scroll box's bounds.
    if (std::abs(FInputBar->Height() - (Bar + FKeyboardOffset)) > 0.5f) {
        FInputBar->SetHeight(Bar + FKeyboardOffset);
        PlaceDownButton();
    }
    // Past the tallest bar the memo scrolls.
    FMemo->SetShowScrollBars(H + ChatBarChrome > ChatBarMaxHeight);
}

// The handler runs last: it sees a bar that already fits the text, and nothing of the view is
// touched after it.
void TQuarvelChatView::InputChanged(fw::TObject*)
{
    UpdateInputBar();
    if (FOnTyping)
        FOnTyping(this);
}

// With FSendOnEnter set, plain Enter sends, while Shift+Enter and Ctrl+Enter pass through to the
// memo unchanged.
void TQuarvelChatView::InputKeyDown(fw::TObject*, uint16_t& Key, QChar& KeyChar, fw::TShiftState Shift)
{
    if (!FSendOnEnter || Key != fw::vkReturn || Shift.testFlag(fw::ssShift) || Shift.testFlag(fw::ssCtrl))
        return;
    // Key and KeyChar are references into the caller's event, and clearing them keeps the memo
    // from also acting on the Enter that sent the text.
    Key = 0;
    KeyChar = QChar();
    Send();
}

void TQuarvelChatView::Send()
{
    // Text is a trimmed copy, so it survives the clearing of the memo below. Blank input ends here
    // and leaves the memo as it was.
    const QString Text = fw::Trim(FMemo->Text());
    if (Text.isEmpty())
        return;
    FMemo->SetText(QString());
    UpdateInputBar();
    TQuarvelChatMessage* M = AddMessage(Text, true);
    // The status is set before FOnSend runs, so a handler that reports success or failure at once
    // is not overwritten. The handler call stays last because it may destroy the view.
    M->SetStatus(TQuarvelChatMessageStatus::chsSending);
    ScrollToBottom();
    if (FOnSend)
        FOnSend(this, M);
}

void TQuarvelChatView::SendClick(fw::TObject*)
{
    // FOnSend, called inside Send, may free the view; the guard then turns null and FMemo is not
    // touched.
    QPointer<TQuarvelChatView> Guard(this);
    Send();
    if (Guard && FMemo->CanFocus())
        FMemo->SetFocus();
}

// FOnEmojiClick goes first and can set Handled to replace the built-in picker. The guard covers a
// handler that frees the view.
void TQuarvelChatView::EmojiClick(fw::TObject*)
{
    bool Handled = false;
    QPointer<TQuarvelChatView> Guard(this);
    if (FOnEmojiClick)
        FOnEmojiClick(this, Handled);
    if (!Guard || Handled)
        return;
    TQuarvelEmojiPicker* Picker = FEmojiPicker;
    // An assigned FEmojiPicker wins. Otherwise the view makes its own on the first click and
    // reuses it on later ones.
    if (!Picker) {
        if (!FOwnEmojiPicker) {
            FOwnEmojiPicker = new TQuarvelEmojiPicker(this);
            FOwnEmojiPicker->SetStored(false);
            // The picker stays open after a choice, so several emoji can be entered in a row.
            FOwnEmojiPicker->SetCloseOnSelect(false);
            FOwnEmojiPicker->SetVisible(false);
        }
        Picker = FOwnEmojiPicker;
    }
    Picker->ShowFor(FMemo);
}

// This works like EmojiClick: unless the handler sets Handled or frees the view, the built-in
// camera overlay opens.
void TQuarvelChatView::CameraClick(fw::TObject*)
{
    bool Handled = false;
    QPointer<TQuarvelChatView> Guard(this);
    if (FOnCameraClick)
        FOnCameraClick(this, Handled);
    if (Guard && !Handled)
        OpenCamera();
}

void TQuarvelChatView::CloseClick(fw::TObject*)
{
    CloseCamera();
}

} // namespace Quarvel
