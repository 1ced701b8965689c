/*
 * Asks the user for a text, number, date or memo on a card laid over the visible form. ShowInput
 * creates the overlay and the frame, copies the request, fills in missing button settings, builds
 * the card and centres it. Mouse clicks and the default and dismiss keys both end in ButtonClick,
 * which validates the entry, hands the result to the callback and then releases the overlay.
 * CloseDialog takes the dialog down without calling the callback. FCurrent refers to the latest
 * dialog shown and is let go when that dialog ends.
 */
#include "dialogs/Quarvel.InputDialog.Frame.h"

#include "controls/Quarvel.AdvancedButton.h"
#include "core/Quarvel.Types.h"
#include "dialogs/Quarvel.DialogOverlay.h"

#include "framework/Canvas.h"
#include "framework/DateTimeEdit.h"
#include "framework/DateUtils.h"
#include "framework/Edit.h"
#include "framework/Forms.h"
#include "framework/Label.h"
#include "framework/Memo.h"
#include "framework/Reflection.h"
#include "framework/SysUtils.h"
#include "framework/TextLayout.h"

#include <QDate>

#include <algorithm>
#include <cmath>

namespace Quarvel {

namespace {

constexpr float KContentPadding = 20;
constexpr float KTitleHeight = 30;
constexpr float KLabelBottomMargin = 10;
constexpr float KInputBottomMargin = 15;
constexpr float KButtonRowHeight = 40;
constexpr float KButtonSpacing = 10;
// ButtonClick tells the two buttons apart by these tags, not by their pointers.
constexpr int64_t KCancelTag = 0;
constexpr int64_t KOKTag = 1;

float InputHeightOf(TInputType Type)
{
    return Type == TInputType::itMemo ? 100 : 40;
}

/// Reads a date written in the locale's short date pattern (day, month and year fields in the
/// pattern's order, split at the date separator).
bool TryReadShortDate(const QString& Text, fw::TDateTime& Date)
{
    const fw::TFormatSettings& Settings = fw::FormatSettings();
    const QStringList Fields = Text.trimmed().split(Settings.DateSeparator);
    const QStringList Pattern = Settings.ShortDateFormat.split(Settings.DateSeparator);
    if (Fields.size() != 3 || Pattern.size() != 3)
        return false;
    // The starting -1 marks a field as not found. With "/" as separator and the pattern
    // dd/MM/yyyy, "05/03/24" gives day 5, month 3 and year 2024; only the first letter of each
    // pattern field counts.
    int Year = -1, Month = -1, Day = -1;
    for (int I = 0; I < 3; ++I) {
        bool Ok = false;
        const int Value = Fields[I].toInt(&Ok);
        if (!Ok)
            return false;
        const QChar Kind = Pattern[I].isEmpty() ? QChar() : Pattern[I].at(0).toLower();
        // Years below 100 are placed in the 2000s, so 99 becomes 2099.
        if (Kind == u'y')
            Year = Value < 100 ? 2000 + Value : Value;
        else if (Kind == u'm')
            Month = Value;
        else if (Kind == u'd')
            Day = Value;
    }
    // Rejects fields that the pattern never named, and bounds the year before it is narrowed to 16
    // bits: 67560 would otherwise wrap to 2024.
    if (Year < 1 || Year > 9999 || Month < 1 || Day < 1)
        return false;
    return fw::TryEncodeDate(uint16_t(Year), uint16_t(Month), uint16_t(Day), Date);
}

// Looks the property up by name at run time and sets the first string property found. A control
// with neither name is left as it is, and an empty text changes nothing.
void SetPlaceholder(fw::TControl* Editor, const QString& Text)
{
    if (Text.isEmpty())
        return;
    // Edits and memos name their placeholder differently across the framework's controls.
    for (const QString& Name : { QStringLiteral("TextPrompt"), QStringLiteral("PromptText") })
        if (fw::PropIsType(Editor, Name, fw::TPropKind::pkString)) {
            fw::SetStrProp(Editor, Name, Text);
            return;
        }
}

fw::TLabel* MakeLabel(fw::TControl* Parent, const QString& Text, float FontSize, fw::TAlphaColor Color)
{
    auto* Label = new fw::TLabel(Parent);
    Label->SetParent(Parent);
    Label->SetAlign(fw::TAlignLayout::Top);
    // Takes the font colour out of the style's hands, so that the colour set below is the one
    // shown.
    Label->SetStyledSettings(Label->StyledSettings() & ~fw::TStyledSettings(fw::TStyledSetting::FontColor));
    Label->TextSettings()->Font()->SetSize(FontSize);
    Label->TextSettings()->SetFontColor(Color);
    Label->TextSettings()->SetHorzAlign(fw::TTextAlign::Leading);
    Label->Margins()->SetBottom(KLabelBottomMargin);
    Label->SetHitTest(false);
    Label->SetText(Text);
    return Label;
}

} // namespace

// A QPointer, so it turns null by itself when the frame is destroyed along with its overlay or
// form.
QPointer<TQuarvelInputDialogFrame> TQuarvelInputDialogFrame::FCurrent;

TQuarvelInputDialogFrame::TQuarvelInputDialogFrame(fw::TComponent* AOwner)
    : fw::TLayout(AOwner)
{
    SetSize(400, 300);
    SetHitTest(false);
}

TQuarvelInputDialogFrame::~TQuarvelInputDialogFrame() = default;

TQuarvelInputDialogFrame* TQuarvelInputDialogFrame::Current()
{
    // An answered dialog stays current while its callback runs; it lets go right after.
    return FCurrent.data();
}

bool TQuarvelInputDialogFrame::IsShowing()
{
    return Current() != nullptr;
}

// Ends the current dialog unanswered: its callback is dropped, not called with a cancel result.
// Does nothing when no dialog is current.
void TQuarvelInputDialogFrame::Close()
{
    if (TQuarvelInputDialogFrame* Frame = Current())
        Frame->CloseDialog();
}

// Returns nullptr when there is no visible form, and AOnResult is then never called. A dialog
// already open is not closed; the new one simply becomes current.
TQuarvelInputDialogFrame* TQuarvelInputDialogFrame::ShowInput(
    const TQuarvelInputDialogRequest& ARequest, TInputDialogResultProc AOnResult)
{
    fw::TCommonCustomForm* Form = FindVisibleForm();
    if (!Form)
        return nullptr;

    const auto [Overlay, Dim] = CreateDialogOverlay(Form, ARequest.BackgroundColor, TDimHitTest::No);

    auto* Frame = new TQuarvelInputDialogFrame(Overlay);
    Frame->SetParent(Overlay);
    Frame->SetCanFocus(true);
    Frame->SetTabStop(true);
    Frame->FRequest = ARequest;
    Frame->FOnResult = std::move(AOnResult);
    // The request only points to its button settings, so defaults made here are kept alive by the
    // frame's own unique_ptr members. Both pointers must be set before BuildCard, which applies
    // them to the buttons.
    if (!Frame->FRequest.OKButtonConfig) {
        Frame->FOwnOKConfig = std::make_unique<TQuarvelDialogButtonConfig>();
        Frame->FOwnOKConfig->SetText(QStringLiteral("OK"));
        Frame->FRequest.OKButtonConfig = Frame->FOwnOKConfig.get();
    }
    if (!Frame->FRequest.CancelButtonConfig) {
        Frame->FOwnCancelConfig = std::make_unique<TQuarvelDialogButtonConfig>();
        Frame->FOwnCancelConfig->SetText(QStringLiteral("Cancel"));
        Frame->FOwnCancelConfig->SetButtonStyle(TQuarvelButtonStyle::bsSecondary);
        Frame->FRequest.CancelButtonConfig = Frame->FOwnCancelConfig.get();
    }
    Frame->BuildCard();

    FCurrent = Frame;
    // Called once by hand, since the handler set below runs only on later resizes. It needs the
    // finished card, because it may lay out the buttons and measure the prompt again.
    Frame->PlaceDialog(Overlay);
    Frame->BringToFront();
    Overlay->SetOnResize(fw::TNotifyEvent(Frame, &TQuarvelInputDialogFrame::PlaceDialog));
    Dim->SetOpacity(1);
    Frame->SetOnKeyUp(fw::TKeyEvent(Frame, &TQuarvelInputDialogFrame::DialogKeyUp));
    HoldDialogKeys(Frame);
    return Frame;
}

void TQuarvelInputDialogFrame::CloseDialog()
{
    if (!IsOpen())
        return;
    // The frame lives on until the deferred release, so this flag makes DialogKeyUp ignore keys
    // that still arrive.
    FClosed = true;
    FOnResult = nullptr;
    // Another dialog may have become current since this one was shown, and it must stay so.
    if (FCurrent == this)
        FCurrent = nullptr;
    ReleaseOverlayDeferred();
}

// ---------------------------------------------------------------- building the card

void TQuarvelInputDialogFrame::BuildCard()
{
    FCardRect = new fw::TRectangle(this);
    FCardRect->SetParent(this);
    FCardRect->SetAlign(fw::TAlignLayout::Client);
    FCardRect->Fill()->SetColor(FRequest.DialogBackgroundColor);
    FCardRect->Stroke()->SetKind(fw::TBrushKind::None);
    FCardRect->SetXRadius(FRequest.CornerRadius);
    FCardRect->SetYRadius(FRequest.CornerRadius);
    // The card takes the hits itself, so a click between its controls does not fall through to
    // what lies behind.
    FCardRect->SetHitTest(true);

    AddCardShadow(FCardRect);

    FContent = new fw::TLayout(FCardRect);
    FContent->SetParent(FCardRect);
    FContent->SetAlign(fw::TAlignLayout::Client);
    FContent->Padding()->SetLeft(KContentPadding);
    FContent->Padding()->SetTop(KContentPadding);
    FContent->Padding()->SetRight(KContentPadding);
    FContent->Padding()->SetBottom(KContentPadding);
    FContent->SetHitTest(false);

    FTitleLabel = MakeLabel(FContent, FRequest.Title, 18, FRequest.TextColor);
    FTitleLabel->SetHeight(KTitleHeight);
    FTitleLabel->TextSettings()->Font()->SetStyle(fw::TFontStyles(fw::TFontStyle::fsBold));
    FTitleLabel->TextSettings()->SetVertAlign(fw::TTextAlign::Center);
    FPromptLabel = MakeLabel(FContent, FRequest.Prompt, 14, FRequest.TextColor);
    FPromptLabel->SetHeight(25);
    FPromptLabel->TextSettings()->SetVertAlign(fw::TTextAlign::Leading);
    FPromptLabel->TextSettings()->SetWordWrap(true);

    BuildEditor();
    MakeButtons();
    // The width has to be set before SizeCard, which wraps the prompt to it in order to find the
    // height.
    SetWidth(FRequest.DialogWidth);
    SizeCard();
}

// Creates just one of FDateEdit, FMemo and FEdit, according to the input type. ValidateAndFill
// switches on the same type and uses that pointer unchecked, so a new input type needs a branch in
// both.
void TQuarvelInputDialogFrame::BuildEditor()
{
    const float Height = InputHeightOf(FRequest.InputType);
    FInputLayout = new fw::TLayout(FContent);
    FInputLayout->SetParent(FContent);
    FInputLayout->SetAlign(fw::TAlignLayout::Top);
    FInputLayout->SetHeight(Height);
    FInputLayout->Margins()->SetBottom(KInputBottomMargin);
    FInputLayout->SetHitTest(false);

    if (FRequest.InputType == TInputType::itDate) {
        FDateEdit = new fw::TDateEdit(FInputLayout);
        FDateEdit->SetParent(FInputLayout);
        FDateEdit->SetAlign(fw::TAlignLayout::Top);
        FDateEdit->SetHeight(Height);
        FDateEdit->SetHitTest(true);
        fw::TDateTime Date = 0;
        // An empty default, or one that does not read as a short date, starts the editor at the
        // current date.
        if (FRequest.DefaultValue.isEmpty() || !TryReadShortDate(FRequest.DefaultValue, Date))
            Date = fw::Now();
        FDateEdit->SetDate(Date);
        return;
    }

    auto* Box = new fw::TRectangle(FInputLayout);
    Box->SetParent(FInputLayout);
    Box->SetAlign(fw::TAlignLayout::Top);
    Box->SetHeight(Height);
    Box->Fill()->SetColor(0xFFF7F7F7);
    Box->Stroke()->SetColor(0xFFD0D0D0);
    Box->Stroke()->SetThickness(1);
    Box->SetXRadius(6);
    Box->SetYRadius(6);
    Box->SetHitTest(false);

    fw::TControl* Editor = nullptr;
    if (FRequest.InputType == TInputType::itMemo) {
        FMemo = new fw::TMemo(Box);
        FMemo->SetText(FRequest.DefaultValue);
        FMemo->TextSettings()->Font()->SetSize(14);
        // The memo keeps its keys, so Enter makes a new line.
        Editor = FMemo;
    } else {
        auto* Edit = new fw::TEdit(Box);
        FEdit = Edit;
        Edit->SetText(FRequest.DefaultValue);
        Edit->TextSettings()->Font()->SetSize(14);
        // The edit has the focus while the user types, so it gets the same key handler as the
        // frame.
        Edit->SetOnKeyUp(fw::TKeyEvent(this, &TQuarvelInputDialogFrame::DialogKeyUp));
        // Only chooses the on-screen keyboard; other characters can still get in, and
        // ValidateAndFill does the actual check.
        if (FRequest.InputType == TInputType::itNumber)
            Edit->SetKeyboardType(fw::TVirtualKeyboardType::NumberPad);
        Editor = Edit;
    }
    Editor->SetParent(Box);
    Editor->SetAlign(fw::TAlignLayout::Contents);
    // The margin of 1 matches the box's stroke, so the editor does not cover the border.
    Editor->Margins()->SetLeft(1);
    Editor->Margins()->SetTop(1);
    Editor->Margins()->SetRight(1);
    Editor->Margins()->SetBottom(1);
    Editor->SetHitTest(true);
    SetPlaceholder(Editor, FRequest.TextPrompt);
}

void TQuarvelInputDialogFrame::MakeButtons()
{
    FButtonRow = new fw::TLayout(FContent);
    FButtonRow->SetParent(FContent);
    FButtonRow->SetAlign(fw::TAlignLayout::Top);
    FButtonRow->SetHeight(KButtonRowHeight);
    FButtonRow->SetHitTest(false);

    FCancelButton = new TQuarvelAdvancedButton(FButtonRow);
    FCancelButton->SetParent(FButtonRow);
    ApplyDialogButtonConfig(FCancelButton, FRequest.CancelButtonConfig, KCancelTag, TApplyButtonSize::Yes);
    FOKButton = new TQuarvelAdvancedButton(FButtonRow);
    FOKButton->SetParent(FButtonRow);
    ApplyDialogButtonConfig(FOKButton, FRequest.OKButtonConfig, KOKTag, TApplyButtonSize::Yes);
    for (TQuarvelAdvancedButton* Button : { FCancelButton, FOKButton }) {
        // Both buttons report to the frame. A click handler in the button's settings is reached
        // from ButtonClick, not directly.
        Button->SetOnClick(fw::TNotifyEvent(this, &TQuarvelInputDialogFrame::ButtonClick));
        Button->SetHitTest(true);
    }
    LayoutButtons();
    FButtonRow->BringToFront();
}

void TQuarvelInputDialogFrame::LayoutButtons()
{
    // Splits the content width in two around the gap. A card 400 wide gives (400 - 40 - 10) / 2 =
    // 175 for each button, with OK starting at 185 and ending at 360, the content's right edge.
    const float W = (Width() - 2 * KContentPadding - KButtonSpacing) / 2;
    FCancelButton->SetBounds(0, 0, W, KButtonRowHeight);
    FOKButton->SetBounds(W + KButtonSpacing, 0, W, KButtonRowHeight);
}

void TQuarvelInputDialogFrame::StackParts()
{
    // Each part sits explicitly below the one before it.
    float Y = 0;
    for (fw::TControl* Part : { static_cast<fw::TControl*>(FTitleLabel), static_cast<fw::TControl*>(FPromptLabel),
             static_cast<fw::TControl*>(FInputLayout), static_cast<fw::TControl*>(FButtonRow) }) {
        // With a one-line prompt 31 high, the title sits at 0, the prompt at 40, a 40 high input
        // at 81 and the buttons at 136.
        Part->Position()->SetY(Y);
        Y += Part->Height() + Part->Margins()->Bottom();
    }
}

void TQuarvelInputDialogFrame::SizeCard()
{
    fw::TFont* Font = FPromptLabel->TextSettings()->Font();
    // The least height for one line, also used for an empty prompt: at font size 14, 22.4 rounds
    // up to 23, plus 8 makes 31.
    const float MinPromptHeight = std::ceil(Font->Size() * 1.6f) + 8;
    fw::TTextLayout Layout;
    Layout.BeginUpdate();
    Layout.SetText(FPromptLabel->Text());
    Layout.SetFont(Font);
    Layout.SetWordWrap(true);
    Layout.SetHorizontalAlign(FPromptLabel->TextSettings()->HorzAlign());
    Layout.SetVerticalAlign(fw::TTextAlign::Leading);
    // The lower limit of 20 keeps the wrapping width positive on a very narrow overlay, and the
    // height of 10000 leaves room to measure long prompts in full.
    Layout.SetMaxSize(fw::TSizeF { std::max(20.0f, Width() - 2 * KContentPadding), 10000 });
    Layout.EndUpdate();
    const float MeasuredHeight = std::ceil(Layout.TextHeight()) + 8;
    FPromptLabel->SetHeight(std::max(MinPromptHeight, MeasuredHeight));
    StackParts();
    // Must list the same parts and margins as StackParts, or the buttons no longer end at the
    // bottom padding. With a 31 high prompt and a 40 high input the sum is 216; a memo makes it
    // 276.
    SetHeight(2 * KContentPadding + KTitleHeight + KLabelBottomMargin + FPromptLabel->Height() + KLabelBottomMargin
        + FInputLayout->Height() + KInputBottomMargin + KButtonRowHeight);
}

// ---------------------------------------------------------------- placement, clicks and keys

void TQuarvelInputDialogFrame::PlaceDialog(fw::TObject* Sender)
{
    auto* Overlay = qobject_cast<fw::TLayout*>(Sender);
    if (!Overlay)
        return;
    // Leaves at least 15 on either side: a 400 wide dialog on a 360 wide overlay shrinks to 330
    // and sits at 15.
    const float W = std::min(FRequest.DialogWidth, Overlay->Width() - 30);
    if (!fw::SameValue(Width(), W)) {
        SetWidth(W);
        LayoutButtons();
        SizeCard();
    }
    // Comes last because a new width can wrap the prompt differently and so change the height used
    // for centring.
    Position()->SetPoint(fw::TPointF { (Overlay->Width() - Width()) / 2, (Overlay->Height() - Height()) / 2 });
}

// OK is set before the checks, so Result means something only when this returns true.
bool TQuarvelInputDialogFrame::ValidateAndFill(TInputDialogResult& Result) const
{
    Result = {};
    Result.OK = true;
    switch (FRequest.InputType) {
    case TInputType::itText:
        // Trimming serves the test only: blanks alone are refused, but an accepted text keeps its
        // surrounding spaces.
        if (fw::Trim(FEdit->Text()).isEmpty())
            return false;
        Result.TextValue = FEdit->Text();
        return true;
    case TInputType::itNumber: {
        double Value = 0;
        // The number is read with the locale's settings, and both limits are inclusive.
        if (!fw::TryStrToFloat(FEdit->Text(), Value, fw::FormatSettings()) || Value < FRequest.MinValue
            || Value > FRequest.MaxValue)
            return false;
        Result.NumberValue = Value;
        Result.TextValue = FEdit->Text();
        return true;
    }
    case TInputType::itDate:
        Result.DateValue = FDateEdit->Date();
        Result.TextValue = fw::DateToStr(Result.DateValue, fw::FormatSettings());
        return true;
    // Unlike itText, a memo may be left empty.
    case TInputType::itMemo:
        Result.TextValue = FMemo->Text();
        return true;
    }
    return false;
}

void TQuarvelInputDialogFrame::ButtonClick(fw::TObject* Sender)
{
    auto* Button = qobject_cast<TQuarvelAdvancedButton*>(Sender);
    if (!IsOpen() || !Button)
        return;
    // A handler in the button's settings replaces the standard behaviour: nothing is validated,
    // the result callback is not called and the dialog stays open unless the handler closes it.
    // The frame is not touched after the call.
    if (auto* Config = qobject_cast<TQuarvelDialogButtonConfig*>(Button->TagObject()); Config && Config->OnClick()) {
        const fw::TNotifyEvent ConfigClick = Config->OnClick();
        ConfigClick(Button);
        return;
    }
    TInputDialogResult Result;
    // Cancel skips validation and reports the default-built result.
    if (Button->Tag() == KOKTag && !ValidateAndFill(Result))
        return; // stays open for correction
    FAnswered = true;
    // Moved out before the call, so the callback runs at most once: a click arriving while it runs
    // would find FOnResult null.
    TInputDialogResultProc Callback = std::move(FOnResult);
    FOnResult = nullptr;
    // Still current while the callback runs, so IsShowing answers true inside it.
    QPointer<TQuarvelInputDialogFrame> Guard(this);
    if (Callback)
        Callback(Result);
    // The callback may have destroyed the frame, for instance along with its form; no member may
    // be used then.
    if (!Guard)
        return;
    // If the callback opened another dialog, that one is current now and is left alone.
    if (FCurrent == this)
        FCurrent = nullptr;
    ReleaseOverlayDeferred();
}

void TQuarvelInputDialogFrame::DialogKeyUp(fw::TObject*, uint16_t& Key, QChar&, fw::TShiftState)
{
    if (FClosed)
        return;
    TQuarvelAdvancedButton* Target = nullptr;
    if (IsDefaultKey(Key))
        Target = FOKButton;
    else if (IsDismissKey(Key))
        Target = FCancelButton;
    if (!Target)
        return;
    // Zeroed to mark the key as used, even when validation then keeps the dialog open. It is done
    // before ButtonClick, which can run the caller's code.
    Key = 0;
    ButtonClick(Target);
}

void TQuarvelInputDialogFrame::ReleaseOverlayDeferred()
{
    // The parent is the overlay, which also owns the frame, so both go together. The release is
    // deferred because this can run inside a click of a button on that overlay. The Quarvel::
    // prefix is needed, as the member of the same name hides the free function.
    Quarvel::ReleaseOverlayDeferred(qobject_cast<fw::TControl*>(Parent()));
}

} // namespace Quarvel

#include "moc_Quarvel.InputDialog.Frame.cpp"
