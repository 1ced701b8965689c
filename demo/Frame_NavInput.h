#pragma once
// The navigation-and-input page: one scrolling page of the newer input and navigation controls
// (search combos, numeric steppers, tab bars, chips, cards, validated edits, an accordion,
// sliders, a stepper wizard and the emoji picker inline and as a popup), all restyled by one
// style chooser. The stored form is demo/Frame_NavInput.fmx.

#include "framework/Forms.h"

#include <QString>

#include <cstdint>

namespace Quarvel {
class TQuarvelAdvancedButton;
class TQuarvelAdvancedPanel;
class TQuarvelCard;
class TQuarvelChips;
class TQuarvelEmojiPicker;
class TQuarvelLabel;
class TQuarvelLayout;
class TQuarvelMemo;
class TQuarvelNumericStepper;
class TQuarvelSearchComboBox;
class TQuarvelSlider;
class TQuarvelStepper;
class TQuarvelTabBar;
class TQuarvelValidatedEdit;
} // namespace Quarvel

class TFR_NavInput : public fw::TFrame {
    Q_OBJECT
public:
    explicit TFR_NavInput(fw::TComponent* AOwner);

    /// Gives the cards their pictures and the summary lines their first values, on the first visit.
    Q_INVOKABLE void Initialise();

    Q_INVOKABLE void cmbStyleChange(fw::TObject* Sender);
    Q_INVOKABLE void ComboChange(fw::TObject* Sender);
    Q_INVOKABLE void StepperChange(fw::TObject* Sender);
    Q_INVOKABLE void TabChange(fw::TObject* Sender);
    Q_INVOKABLE void ChipsChange(fw::TObject* Sender);
    Q_INVOKABLE void CardActionClick(fw::TObject* Sender, int32_t Index);
    Q_INVOKABLE void vedBirthValidate(fw::TObject* Sender, const QString& AText, bool& Valid, QString& AMessage);
    Q_INVOKABLE void vedUserValidate(fw::TObject* Sender, const QString& AText, bool& Valid, QString& AMessage);
    Q_INVOKABLE void btnSendClick(fw::TObject* Sender);
    Q_INVOKABLE void btnClearClick(fw::TObject* Sender);
    Q_INVOKABLE void AccModeChange(fw::TObject* Sender);
    Q_INVOKABLE void btnExpandAllClick(fw::TObject* Sender);
    Q_INVOKABLE void btnCollapseAllClick(fw::TObject* Sender);
    Q_INVOKABLE void StepToggling(fw::TObject* Sender, bool Expanding, bool& Allow);
    Q_INVOKABLE void SliderChanged(fw::TObject* Sender);
    Q_INVOKABLE void WizardChanging(fw::TObject* Sender, int32_t NewIndex, bool& Allow);
    Q_INVOKABLE void WizardChange(fw::TObject* Sender);
    Q_INVOKABLE void btnWizBackClick(fw::TObject* Sender);
    Q_INVOKABLE void btnWizNextClick(fw::TObject* Sender);
    Q_INVOKABLE void btnEmojiClick(fw::TObject* Sender);
    Q_INVOKABLE void EmojiInlineSelected(fw::TObject* Sender, const QString& Emoji);

private:
    /// The grid of the wizard page that a step's Next checks, or nullptr for the last step.
    Quarvel::TQuarvelLayout* WizardPage(int32_t Step) const;

    bool FInitialised = false;

    Quarvel::TQuarvelSearchComboBox* FStyle = nullptr;
    Quarvel::TQuarvelSearchComboBox* FCountry = nullptr;
    Quarvel::TQuarvelSearchComboBox* FCity = nullptr;
    Quarvel::TQuarvelNumericStepper* FQuantity = nullptr;
    Quarvel::TQuarvelNumericStepper* FPrice = nullptr;
    Quarvel::TQuarvelNumericStepper* FHour = nullptr;
    Quarvel::TQuarvelTabBar* FMainTabs = nullptr;
    Quarvel::TQuarvelTabBar* FLineTabs = nullptr;
    Quarvel::TQuarvelChips* FSkills = nullptr;
    Quarvel::TQuarvelChips* FStatus = nullptr;
    Quarvel::TQuarvelChips* FSize = nullptr;
    Quarvel::TQuarvelChips* FAccMode = nullptr;
    Quarvel::TQuarvelCard* FLakes = nullptr;
    Quarvel::TQuarvelCard* FCoast = nullptr;
    Quarvel::TQuarvelLayout* FValidate = nullptr;
    Quarvel::TQuarvelAdvancedPanel* FStep1 = nullptr;
    Quarvel::TQuarvelLayout* FStep1Grid = nullptr;
    Quarvel::TQuarvelSlider* FPriceRange = nullptr;
    Quarvel::TQuarvelSlider* FVolume = nullptr;
    Quarvel::TQuarvelSlider* FRating = nullptr;
    Quarvel::TQuarvelStepper* FWizard = nullptr;
    Quarvel::TQuarvelLayout* FWizardPages[3] = {};
    Quarvel::TQuarvelValidatedEdit* FWizName = nullptr;
    Quarvel::TQuarvelValidatedEdit* FWizEmail = nullptr;
    Quarvel::TQuarvelValidatedEdit* FWizPostcode = nullptr;
    Quarvel::TQuarvelValidatedEdit* FWizCard = nullptr;
    Quarvel::TQuarvelAdvancedButton* FWizBack = nullptr;
    Quarvel::TQuarvelAdvancedButton* FWizNext = nullptr;
    Quarvel::TQuarvelAdvancedButton* FEmojiButton = nullptr;
    Quarvel::TQuarvelEmojiPicker* FInlinePicker = nullptr;
    Quarvel::TQuarvelEmojiPicker* FPopupPicker = nullptr;
    Quarvel::TQuarvelMemo* FEmojiMemo = nullptr;
    Quarvel::TQuarvelLabel* FComboResult = nullptr;
    Quarvel::TQuarvelLabel* FTotal = nullptr;
    Quarvel::TQuarvelLabel* FTabResult = nullptr;
    Quarvel::TQuarvelLabel* FChipsResult = nullptr;
    Quarvel::TQuarvelLabel* FSliderResult = nullptr;
    Quarvel::TQuarvelLabel* FWizSummary = nullptr;
    Quarvel::TQuarvelLabel* FEmojiPicked = nullptr;
};
