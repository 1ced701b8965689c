#pragma once
// The colour-picker page: a colour picker with switches for its parts and a live preview of the
// picked colour, and a colour button whose dialog follows the main form's dark or light style.
// The stored form is demo/Frame_ColorPicker.fmx.

#include "framework/Forms.h"

#include <cstdint>

namespace Quarvel {
class TQuarvelAdvancedButton;
class TQuarvelAdvancedRectangle;
class TQuarvelColorButton;
class TQuarvelColorPicker;
class TQuarvelLabel;
class TQuarvelStyleController;
} // namespace Quarvel

class TFR_ColorPicker : public fw::TFrame {
    Q_OBJECT
public:
    explicit TFR_ColorPicker(fw::TComponent* AOwner);
    ~TFR_ColorPicker() override;

    /// Links the page to the main form's style controller and shows the first preview, on the
    /// first visit.
    Q_INVOKABLE void Initialise();

    Q_INVOKABLE void pckMainChange(fw::TObject* Sender);
    Q_INVOKABLE void pckMainChanged(fw::TObject* Sender);
    Q_INVOKABLE void swWheelSwitch(fw::TObject* Sender, bool IsOn);
    Q_INVOKABLE void swAlphaSwitch(fw::TObject* Sender, bool IsOn);
    Q_INVOKABLE void swHexEditSwitch(fw::TObject* Sender, bool IsOn);
    Q_INVOKABLE void swThemeSwatchesSwitch(fw::TObject* Sender, bool IsOn);
    Q_INVOKABLE void swRecentSwitch(fw::TObject* Sender, bool IsOn);
    Q_INVOKABLE void butClearRecentClick(fw::TObject* Sender);
    Q_INVOKABLE void btnDialogColorChanged(fw::TObject* Sender);

    /// The main form's style controller the page follows; nullptr without one.
    Quarvel::TQuarvelStyleController* MainStyles() const { return FMainStyles; }

protected:
    void Notification(fw::TComponent* AComponent, fw::TOperation Operation) override;

private:
    void UpdateColourPreview();
    void CopyMainDialogStyles(fw::TObject* Sender);

    bool FInitialised = false;
    int32_t FChangedCount = 0;
    Quarvel::TQuarvelStyleController* FMainStyles = nullptr;

    Quarvel::TQuarvelColorPicker* FPicker = nullptr;
    Quarvel::TQuarvelStyleController* FColors = nullptr;
    Quarvel::TQuarvelAdvancedRectangle* FPreview = nullptr;
    Quarvel::TQuarvelLabel* FValues = nullptr;
    Quarvel::TQuarvelAdvancedButton* FSample = nullptr;
    Quarvel::TQuarvelLabel* FChangedLog = nullptr;
    Quarvel::TQuarvelColorButton* FDialogColor = nullptr;
};
