/*
 * Runs a page of input and navigation controls. Initialise paints the card pictures and then calls
 * several change handlers itself, so that styles, labels and wizard buttons match the stored
 * values from the start. The change handlers read their controls afresh and rewrite a result
 * label, while the validating handlers answer through their reference arguments. The wizard's work
 * is split: WizardChanging may refuse a step forward, and WizardChange then shows the step that
 * was reached. cmbStyleChange cuts across the groups and gives their controls one common style.
 */
#include "demo/Frame_NavInput.h"

#include "demo/FrameParts.h"

#include "controls/Quarvel.AdvancedButton.h"
#include "controls/Quarvel.AdvancedPanel.h"
#include "controls/Quarvel.Card.h"
#include "core/Quarvel.Controls.h"
#include "core/Quarvel.Layout.h"
#include "demo/untSupport.h"
#include "framework/Bitmap.h"
#include "framework/DateUtils.h"
#include "framework/FormStreams.h"
#include "framework/SysUtils.h"
#include "input/Quarvel.Chips.h"
#include "input/Quarvel.NumericStepper.h"
#include "input/Quarvel.SearchComboBox.h"
#include "input/Quarvel.Slider.h"
#include "input/Quarvel.ValidatedEdit.h"
#include "media/Quarvel.EmojiPicker.h"
#include "navigation/Quarvel.Stepper.h"
#include "navigation/Quarvel.TabBar.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <array>
#include <cmath>

using namespace Quarvel;

namespace {

// The style chooser's items, in order.
constexpr std::array<TQuarvelButtonStyle, 11> NavInputStyles { TQuarvelButtonStyle::bsPrimary,
    TQuarvelButtonStyle::bsSecondary, TQuarvelButtonStyle::bsSuccess, TQuarvelButtonStyle::bsDanger,
    TQuarvelButtonStyle::bsWarning, TQuarvelButtonStyle::bsInfo, TQuarvelButtonStyle::bsDark,
    TQuarvelButtonStyle::bsOutlinePrimary, TQuarvelButtonStyle::bsOutlineSuccess, TQuarvelButtonStyle::bsOutlineDanger,
    TQuarvelButtonStyle::bsLink };

// Counted from 0, so this is the third tab, whose badge TabChange clears. It has to follow the
// order of the tabs in the stored form.
constexpr int32_t NavInputMessagesTab = 2;
// Also counted from 0: the step after the three that have a page in FWizardPages. WizardChange
// writes the order summary when it is reached.
constexpr int32_t NavInputConfirmStep = 3;

// Keeps this page's messages together at the top centre.
void NavInputToast(const QString& Message, TToastStyle Style, TToastIconType Icon)
{
    ShowDemoToast(Message, Style, Icon, TToastPosition::tpTopCenter);
}

void NavInputWarning(const QString& Message)
{
    NavInputToast(Message, TToastStyle::tsWarning, TToastIconType::itWarning);
}

/// A card picture: a 600 x 300 gradient from the top colour down to the bottom one.
void GiveCardGradient(TQuarvelCard* Card, fw::TAlphaColor Top, fw::TAlphaColor Bottom)
{
    QImage Picture(600, 300, QImage::Format_ARGB32_Premultiplied);
    // The line runs from y = 0 to the picture's height at a constant x, so the colour changes only
    // downwards.
    QLinearGradient Gradient(0, 0, 0, Picture.height());
    Gradient.setColorAt(0, QColor::fromRgba(Top));
    Gradient.setColorAt(1, QColor::fromRgba(Bottom));
    // The painter is a temporary that ends with this statement, so painting is finished before the
    // picture is handed to the bitmap.
    QPainter(&Picture).fillRect(Picture.rect(), Gradient);
    fw::TBitmap Bitmap;
    Bitmap.SetImage(Picture);
    Card->SetImage(&Bitmap);
}

/// A number of the date text at 1-based Start, Length characters long; 0 when it is none.
int32_t NavInputDatePart(const QString& Text, int32_t Start, int32_t Length)
{
    bool Ok = false;
    // QString::mid counts from 0, hence the minus one: in "24/03/1990", Start 4 and Length 2 read
    // "03" and give 3. A real zero and unreadable text both give 0, and vedBirthValidate refuses
    // both.
    const int32_t Value = Text.mid(Start - 1, Length).toInt(&Ok);
    return Ok ? Value : 0;
}

void ClearValidatedEdit(TQuarvelValidatedEdit* Edit)
{
    Edit->SetText(QString());
    // Reset after the text, so that a mark left by emptying the box goes too.
    Edit->ResetValidation();
}

} // namespace

TFR_NavInput::TFR_NavInput(fw::TComponent* AOwner)
    : fw::TFrame(AOwner)
{
    fw::InitInheritedComponent(this);
    FStyle = StoredPart<TQuarvelSearchComboBox>(this, "cmbStyle");
    FCountry = StoredPart<TQuarvelSearchComboBox>(this, "cmbCountry");
    FCity = StoredPart<TQuarvelSearchComboBox>(this, "cmbCity");
    FQuantity = StoredPart<TQuarvelNumericStepper>(this, "stpQty");
    FPrice = StoredPart<TQuarvelNumericStepper>(this, "stpPrice");
    FHour = StoredPart<TQuarvelNumericStepper>(this, "stpHour");
    FMainTabs = StoredPart<TQuarvelTabBar>(this, "tbMain");
    FLineTabs = StoredPart<TQuarvelTabBar>(this, "tbLine");
    FSkills = StoredPart<TQuarvelChips>(this, "chpSkills");
    FStatus = StoredPart<TQuarvelChips>(this, "chpStatus");
    FSize = StoredPart<TQuarvelChips>(this, "chpSize");
    FAccMode = StoredPart<TQuarvelChips>(this, "chpAccMode");
    FLakes = StoredPart<TQuarvelCard>(this, "crdLakes");
    FCoast = StoredPart<TQuarvelCard>(this, "crdCoast");
    FValidate = StoredPart<TQuarvelLayout>(this, "flValidate");
    FStep1 = StoredPart<TQuarvelAdvancedPanel>(this, "pnlStep1");
    FStep1Grid = StoredPart<TQuarvelLayout>(this, "flStep1");
    FPriceRange = StoredPart<TQuarvelSlider>(this, "sldPrice");
    FVolume = StoredPart<TQuarvelSlider>(this, "sldVolume");
    FRating = StoredPart<TQuarvelSlider>(this, "sldRating");
    FWizard = StoredPart<TQuarvelStepper>(this, "stpWizard");
    // Kept in step order, because WizardPage uses the step number as the index.
    FWizardPages[0] = StoredPart<TQuarvelLayout>(this, "flWizAccount");
    FWizardPages[1] = StoredPart<TQuarvelLayout>(this, "flWizDelivery");
    FWizardPages[2] = StoredPart<TQuarvelLayout>(this, "flWizPayment");
    FWizName = StoredPart<TQuarvelValidatedEdit>(this, "vedWizName");
    FWizEmail = StoredPart<TQuarvelValidatedEdit>(this, "vedWizEmail");
    FWizPostcode = StoredPart<TQuarvelValidatedEdit>(this, "vedWizPostcode");
    FWizCard = StoredPart<TQuarvelValidatedEdit>(this, "vedWizCard");
    FWizBack = StoredPart<TQuarvelAdvancedButton>(this, "btnWizBack");
    FWizNext = StoredPart<TQuarvelAdvancedButton>(this, "btnWizNext");
    FEmojiButton = StoredPart<TQuarvelAdvancedButton>(this, "btnEmoji");
    FInlinePicker = StoredPart<TQuarvelEmojiPicker>(this, "empInline");
    FPopupPicker = StoredPart<TQuarvelEmojiPicker>(this, "empPopup");
    FEmojiMemo = StoredPart<TQuarvelMemo>(this, "memEmoji");
    FComboResult = StoredPart<TQuarvelLabel>(this, "lblComboResult");
    FTotal = StoredPart<TQuarvelLabel>(this, "lblTotal");
    FTabResult = StoredPart<TQuarvelLabel>(this, "lblTabResult");
    FChipsResult = StoredPart<TQuarvelLabel>(this, "lblChipsResult");
    FSliderResult = StoredPart<TQuarvelLabel>(this, "lblSliderResult");
    FWizSummary = StoredPart<TQuarvelLabel>(this, "lblWizSummary");
    FEmojiPicked = StoredPart<TQuarvelLabel>(this, "lblEmojiPicked");
}

void TFR_NavInput::Initialise()
{
    if (FInitialised)
        return;
    FInitialised = true;
    GiveCardGradient(FLakes, 0xFF87CEEB, 0xFF2E8B57);
    GiveCardGradient(FCoast, 0xFFFFD39B, 0xFF1E90FF);
    // These handlers ignore their sender and read the fields, so calling them by hand does the
    // same as a change by the user.
    cmbStyleChange(FStyle);
    StepperChange(FQuantity);
    ChipsChange(FSkills);
    SliderChanged(FPriceRange);
    WizardChange(FWizard);
}

void TFR_NavInput::cmbStyleChange(fw::TObject* /*Sender*/)
{
    const int32_t Index = FStyle->ItemIndex();
    // No choice, or an item past the end of the table, leaves the present style. Valid indexes run
    // from 0 to 10, so an item added to the chooser needs an entry in NavInputStyles at the same
    // place.
    if (Index < 0 || Index >= int32_t(NavInputStyles.size()))
        return;
    const TQuarvelButtonStyle Style = NavInputStyles[size_t(Index)];
    // The accordion's mode chips and the wizard's Back button are not in these lists and keep
    // their own styles.
    for (TQuarvelSearchComboBox* Combo : { FStyle, FCountry, FCity })
        Combo->SetSelectedStyle(Style);
    for (TQuarvelNumericStepper* Stepper : { FQuantity, FPrice, FHour })
        Stepper->SetButtonStyle(Style);
    FMainTabs->SetSelectedStyle(Style);
    FLineTabs->SetSelectedStyle(Style);
    for (TQuarvelChips* Chips : { FSkills, FStatus, FSize })
        Chips->SetChipStyle(Style);
    FLakes->SetBorderStyle(Style);
    FCoast->SetBorderStyle(Style);
    for (TQuarvelSlider* Slider : { FPriceRange, FVolume, FRating })
        Slider->SetSliderStyle(Style);
    FWizard->SetActiveStyle(Style);
    FWizNext->SetButtonStyle(Style);
    FEmojiButton->SetButtonStyle(Style);
    FInlinePicker->SetAccentStyle(Style);
    FPopupPicker->SetAccentStyle(Style);
}

void TFR_NavInput::ComboChange(fw::TObject* /*Sender*/)
{
    const QString Country = FCountry->Text();
    const QString City = FCity->Text();
    // Only when both are empty is nothing chosen; with one of them filled, the other is shown as
    // "(no city)" or "(no country)".
    if (Country.isEmpty() && City.isEmpty()) {
        FComboResult->SetText(QStringLiteral("Nothing chosen yet"));
        return;
    }
    // Both texts go into a single arg call, so a "%2" typed into a box is not taken for a place
    // marker.
    FComboResult->SetText(QStringLiteral("Chosen: %1, %2")
                              .arg(City.isEmpty() ? QStringLiteral("(no city)") : City,
                                  Country.isEmpty() ? QStringLiteral("(no country)") : Country));
}

void TFR_NavInput::StepperChange(fw::TObject* /*Sender*/)
{
    const double Quantity = FQuantity->Value();
    const double Price = FPrice->Value();
    // With quantity 3, price 2.5, hour 14 and the prefix "£" this reads "3 x £2.50 = £7.50,
    // delivered at 14:00". The %d places need integers, hence the truncation and the casts.
    FTotal->SetText(fw::Format(QStringLiteral("%d x %s%.2f = %s%.2f, delivered at %d:00"),
        { int32_t(std::trunc(Quantity)), FPrice->Prefix(), Price, FPrice->Prefix(), Quantity * Price,
            int32_t(std::trunc(FHour->Value())) }));
}

void TFR_NavInput::TabChange(fw::TObject* /*Sender*/)
{
    const TQuarvelTabBarItem* Selected = FMainTabs->SelectedItem();
    if (!Selected)
        return;
    FTabResult->SetText(QStringLiteral("Selected: ") + Selected->Text());
    // Opening this tab counts as having seen what its badge announced, so the badge is emptied.
    if (FMainTabs->TabIndex() == NavInputMessagesTab)
        FMainTabs->Items()->GetItem(NavInputMessagesTab)->SetBadgeText(QString());
}

void TFR_NavInput::ChipsChange(fw::TObject* /*Sender*/)
{
    QStringList Skills;
    // Every chip in this set is listed, selected or not, while the two sets below give only their
    // selected texts.
    for (int32_t I = 0; I < FSkills->Items()->Count(); ++I)
        Skills << FSkills->Items()->GetItem(I)->Text();
    const QStringList Showing = FStatus->SelectedTexts();
    const QStringList Size = FSize->SelectedTexts();
    // No selected status is shown as "everything", as no filter is set. The empty test on Size
    // also protects first(), which must not be called on an empty list.
    FChipsResult->SetText(QStringLiteral("Skills: %1.  Showing: %2.  Size: %3")
                              .arg(Skills.isEmpty() ? QStringLiteral("none") : Skills.join(QStringLiteral(", ")),
                                  Showing.isEmpty() ? QStringLiteral("everything") : Showing.join(QStringLiteral(", ")),
                                  Size.isEmpty() ? QStringLiteral("-") : Size.first()));
}

void TFR_NavInput::CardActionClick(fw::TObject* Sender, int32_t Index)
{
    const auto* Card = dynamic_cast<TQuarvelCard*>(Sender);
    // The card is taken from the sender, so one handler can serve several cards. Index is the
    // action's place on that card and is checked before GetItem uses it.
    if (!Card || Index < 0 || Index >= Card->Actions()->Count())
        return;
    NavInputToast(QStringLiteral("%1: %2").arg(Card->Title(), Card->Actions()->GetItem(Index)->Text()),
        TToastStyle::tsSuccess, TToastIconType::itSuccess);
}

void TFR_NavInput::vedBirthValidate(fw::TObject* /*Sender*/, const QString& AText, bool& Valid, QString& AMessage)
{
    // The parts are read by position, at characters 1, 4 and 7, and the separators between them
    // are not looked at: "24/03/1990" gives 24, 3 and 1990.
    const int32_t Day = NavInputDatePart(AText, 1, 2);
    const int32_t Month = NavInputDatePart(AText, 4, 2);
    const int32_t Year = NavInputDatePart(AText, 7, 4);
    fw::TDateTime Birth = 0;
    // The sign tests come first, because the casts to uint16_t would turn -1 into 65535.
    // TryEncodeDate then refuses days that do not exist, such as 31/02.
    if (Day <= 0 || Month <= 0 || Year <= 0
        || !fw::TryEncodeDate(uint16_t(Year), uint16_t(Month), uint16_t(Day), Birth)) {
        Valid = false;
        AMessage = QStringLiteral("Enter a real date, day/month/year");
        return;
    }
    // Today is still accepted. A date that passes leaves Valid and AMessage as the caller set
    // them.
    if (Birth > fw::Date()) {
        Valid = false;
        AMessage = QStringLiteral("The date of birth is in the future");
    }
}

void TFR_NavInput::vedUserValidate(fw::TObject* /*Sender*/, const QString& AText, bool& Valid, QString& AMessage)
{
    // Case is ignored, so "Admin" is refused as well; for any other name the caller's result
    // stands.
    if (AText.compare(QLatin1String("admin"), Qt::CaseInsensitive) != 0)
        return;
    Valid = false;
    AMessage = QStringLiteral("That user name is taken");
}

void TFR_NavInput::btnSendClick(fw::TObject* /*Sender*/)
{
    if (TQuarvelValidatedEdit::ValidateAll(FValidate, true))
        NavInputToast(QStringLiteral("Form sent"), TToastStyle::tsSuccess, TToastIconType::itSuccess);
    else
        NavInputWarning(QStringLiteral("Please correct the highlighted boxes"));
}

void TFR_NavInput::btnClearClick(fw::TObject* /*Sender*/)
{
    // Goes through the layout's own controls and skips those that are not validated boxes, such as
    // labels.
    for (fw::TControl* Child : FValidate->Controls())
        if (auto* Edit = dynamic_cast<TQuarvelValidatedEdit*>(Child))
            ClearValidatedEdit(Edit);
}

void TFR_NavInput::AccModeChange(fw::TObject* /*Sender*/)
{
    // The chip at index 1 stands for any number of open panels. The count is tested first so that
    // GetItem(1) is not asked of a shorter set.
    FStep1->SetAllowMultiExpand(FAccMode->Items()->Count() > 1 && FAccMode->Items()->GetItem(1)->Selected());
}

void TFR_NavInput::btnExpandAllClick(fw::TObject* /*Sender*/)
{
    FStep1->ExpandGroup();
    // While only one panel may be open the request cannot open them all, so the message names the
    // setting to change.
    if (!FStep1->AllowMultiExpand())
        NavInputToast(QStringLiteral("One at a time: choose Any number to open them all"), TToastStyle::tsInfo,
            TToastIconType::itInfo);
}

void TFR_NavInput::btnCollapseAllClick(fw::TObject* /*Sender*/)
{
    FStep1->CollapseGroup();
}

void TFR_NavInput::StepToggling(fw::TObject* Sender, bool Expanding, bool& Allow)
{
    // Only closing the first panel is checked; opening it, or moving another panel, leaves Allow
    // untouched.
    if (Sender != FStep1 || Expanding)
        return;
    // A failed check keeps the panel open, so the boxes that need correcting stay in view.
    Allow = TQuarvelValidatedEdit::ValidateAll(FStep1Grid, true);
    if (!Allow)
        NavInputWarning(QStringLiteral("Complete the delivery details first"));
}

void TFR_NavInput::SliderChanged(fw::TObject* /*Sender*/)
{
    // Each number is formatted by the slider it comes from, so the label follows that slider's own
    // format.
    FSliderResult->SetText(
        QStringLiteral("Showing %1 to %2, volume %3, rated %4 out of 10")
            .arg(FPriceRange->FormatValue(FPriceRange->LowValue()), FPriceRange->FormatValue(FPriceRange->HighValue()),
                FVolume->FormatValue(FVolume->Value()), FRating->FormatValue(FRating->Value())));
}

// Gives null for a step without a page, which WizardChanging takes as nothing to validate.
TQuarvelLayout* TFR_NavInput::WizardPage(int32_t Step) const
{
    return Step >= 0 && Step < int32_t(std::size(FWizardPages)) ? FWizardPages[Step] : nullptr;
}

void TFR_NavInput::WizardChanging(fw::TObject* /*Sender*/, int32_t NewIndex, bool& Allow)
{
    const int32_t Current = FWizard->StepIndex();
    // Going back, or staying, needs no valid page, so Allow keeps the caller's value.
    if (NewIndex <= Current)
        return;
    // The page being left is checked, not the one being entered. Leaving step 0 validates the
    // account page; leaving step 3 finds no page and is allowed.
    TQuarvelLayout* Page = WizardPage(Current);
    Allow = !Page || TQuarvelValidatedEdit::ValidateAll(Page, true);
    // The mark follows the latest check, so it goes away once the page passes.
    if (TQuarvelStepperItem* Item = FWizard->Items()->GetItem(Current))
        Item->SetError(!Allow);
    if (!Allow)
        NavInputWarning(QStringLiteral("Please correct the highlighted boxes"));
}

void TFR_NavInput::WizardChange(fw::TObject* /*Sender*/)
{
    const int32_t Step = FWizard->StepIndex();
    const bool Finished = FWizard->IsFinished();
    const bool First = Step == 0;
    // On the first step Back keeps its place but is dimmed and takes no clicks; it is hidden only
    // once the wizard is finished.
    FWizBack->SetHitTest(!First);
    FWizBack->SetOpacity(First ? 0.4f : 1.0f);
    FWizBack->SetVisible(!Finished);
    // Finished is tested before the step number, so it decides the caption whatever the index is.
    // In a wizard of four steps, 0 to 2 show "Next" and 3 shows "Place order".
    if (Finished)
        FWizNext->SetText(QStringLiteral("Start again"));
    else if (Step == FWizard->Items()->Count() - 1)
        FWizNext->SetText(QStringLiteral("Place order"));
    else
        FWizNext->SetText(QStringLiteral("Next"));
    if (Finished) {
        // The boxes still hold the order here; they are emptied only when "Start again" is
        // pressed.
        FWizSummary->SetText(QStringLiteral("Thank you, %1. Your order is on its way to %2.")
                                 .arg(FWizName->Text(), FWizPostcode->Text()));
        NavInputToast(QStringLiteral("Order placed"), TToastStyle::tsSuccess, TToastIconType::itSuccess);
    } else if (Step == NavInputConfirmStep) {
        // Only the last four characters of the card box reach the label. For a shorter text
        // right(4) returns all of it.
        FWizSummary->SetText(
            QStringLiteral("%1 (%2), delivering to %3, paying with the card ending %4.")
                .arg(FWizName->Text(), FWizEmail->Text(), FWizPostcode->Text(), FWizCard->RawText().right(4)));
    }
}

void TFR_NavInput::btnWizBackClick(fw::TObject* /*Sender*/)
{
    FWizard->Previous();
}

void TFR_NavInput::btnWizNextClick(fw::TObject* /*Sender*/)
{
    // The button has two jobs: it moves forward until the wizard is finished, and after that it
    // clears the order and starts again.
    if (!FWizard->IsFinished()) {
        FWizard->Next();
        return;
    }
    for (TQuarvelValidatedEdit* Edit : { FWizName, FWizEmail, FWizPostcode, FWizCard })
        ClearValidatedEdit(Edit);
    for (int32_t I = 0; I < FWizard->Items()->Count(); ++I)
        FWizard->Items()->GetItem(I)->SetError(false);
    // Done last, when the boxes and error marks are already clear. A move to step 0 is not a step
    // forward, so WizardChanging does not validate the emptied boxes.
    FWizard->SetStepIndex(0);
}

void TFR_NavInput::btnEmojiClick(fw::TObject* /*Sender*/)
{
    // The page's code does not write the emoji into the memo itself; it only names the memo to the
    // picker.
    FPopupPicker->ShowFor(FEmojiMemo);
}

void TFR_NavInput::EmojiInlineSelected(fw::TObject* /*Sender*/, const QString& Emoji)
{
    FEmojiPicked->SetText(QStringLiteral("Picked ") + Emoji + QStringLiteral(" from the panel"));
}

#include "moc_Frame_NavInput.cpp"
