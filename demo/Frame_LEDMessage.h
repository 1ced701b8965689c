#pragma once
// The LED sign page: a scrolling message board with three small signs beside it, and controls
// for the main sign's message, scrolling, pause, emphasis effect and colour, with a status line
// that counts its passes. The stored form is demo/Frame_LEDMessage.fmx.

#include "framework/Forms.h"

#include <cstdint>

namespace Quarvel {
class TQuarvelAdvancedSwitch;
class TQuarvelEdit;
class TQuarvelLabel;
class TQuarvelLEDMatrix;
class TQuarvelNumericStepper;
} // namespace Quarvel

class TFR_LEDMessage : public fw::TFrame {
    Q_OBJECT
public:
    explicit TFR_LEDMessage(fw::TComponent* AOwner);

    /// Gives the signs their texts and the controls the main sign's values, on the first visit.
    Q_INVOKABLE void Initialise();

    Q_INVOKABLE void butShowClick(fw::TObject* Sender);
    Q_INVOKABLE void swScrollSwitch(fw::TObject* Sender, bool IsOn);
    Q_INVOKABLE void swDirectionSwitch(fw::TObject* Sender, bool IsOn);
    Q_INVOKABLE void swEmphasiseSwitch(fw::TObject* Sender, bool IsOn);
    Q_INVOKABLE void stpPauseChange(fw::TObject* Sender);
    Q_INVOKABLE void stpSpeedChange(fw::TObject* Sender);
    Q_INVOKABLE void EffectClick(fw::TObject* Sender);
    Q_INVOKABLE void ColourClick(fw::TObject* Sender);
    Q_INVOKABLE void ledMainScrollPause(fw::TObject* Sender);
    Q_INVOKABLE void ledMainScrollResume(fw::TObject* Sender);
    Q_INVOKABLE void ledMainScrollCycle(fw::TObject* Sender);

    /// Completed scroll passes since the last Show.
    int32_t Passes() const { return FPasses; }

private:
    void UpdateSignStatus(const QString& Word);
    void UpdateEffectButtons();
    QString MovingWord() const;

    bool FInitialised = false;
    int32_t FPasses = 0;

    Quarvel::TQuarvelLEDMatrix* FMain = nullptr;
    Quarvel::TQuarvelEdit* FMessage = nullptr;
    Quarvel::TQuarvelLabel* FStatus = nullptr;
    Quarvel::TQuarvelAdvancedSwitch* FScroll = nullptr;
    Quarvel::TQuarvelAdvancedSwitch* FDirection = nullptr;
    Quarvel::TQuarvelAdvancedSwitch* FEmphasise = nullptr;
    Quarvel::TQuarvelNumericStepper* FPause = nullptr;
    Quarvel::TQuarvelNumericStepper* FSpeed = nullptr;
};
