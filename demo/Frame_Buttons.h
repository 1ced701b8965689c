#pragma once
// The buttons page: the advanced button in its styles, sizes, layouts and groups, with a sample
// button that a style list and two rows of choice buttons restyle. The stored form is
// demo/Frame_Buttons.fmx.

#include "framework/Forms.h"

#include <cstdint>

namespace Quarvel {
class TQuarvelAdvancedButton;
class TQuarvelComboBox;
} // namespace Quarvel

class TFR_Buttons : public fw::TFrame {
    Q_OBJECT
public:
    explicit TFR_Buttons(fw::TComponent* AOwner);

    void Loaded() override;

    Q_INVOKABLE void cmbButtonStyleChange(fw::TObject* Sender);
    Q_INVOKABLE void butSizeClick(fw::TObject* Sender);
    Q_INVOKABLE void butLayoutClick(fw::TObject* Sender);

private:
    void InitializeComboBoxes();
    void SelectSize(int32_t Size);
    void SelectLayout(int32_t Layout);
    void UpdateSampleButton();

    Quarvel::TQuarvelComboBox* FStyleList = nullptr;
    Quarvel::TQuarvelAdvancedButton* FSample = nullptr;
    Quarvel::TQuarvelAdvancedButton* FSmall = nullptr;
    Quarvel::TQuarvelAdvancedButton* FDefault = nullptr;
    Quarvel::TQuarvelAdvancedButton* FLarge = nullptr;
    Quarvel::TQuarvelAdvancedButton* FLayoutImage = nullptr;
    Quarvel::TQuarvelAdvancedButton* FLayoutImageAndText = nullptr;
    Quarvel::TQuarvelAdvancedButton* FLayoutTextOnly = nullptr;
};
