#pragma once
// The camera page: one camera view beside its options (start and stop, switching the camera, the
// framing guide, the self-timer, review, cropping, fit or fill), a status line that follows the
// camera's state and frame size, and the last photo below it. The stored form is
// demo/Frame_Camera.fmx.

#include "framework/Forms.h"

namespace fw {
class TBitmap;
} // namespace fw

namespace Quarvel {
class TQuarvelAdvancedButton;
class TQuarvelAdvancedImage;
class TQuarvelAdvancedSwitch;
class TQuarvelCamera;
class TQuarvelLabel;
class TQuarvelSearchComboBox;
} // namespace Quarvel

class TFR_Camera : public fw::TFrame {
    Q_OBJECT
public:
    explicit TFR_Camera(fw::TComponent* AOwner);

    /// Gives the options the camera's values, once.
    Q_INVOKABLE void Initialise();
    /// Stops an active camera; the main form calls it whenever another page is shown.
    Q_INVOKABLE void Deactivate();

    Q_INVOKABLE void butStartStopClick(fw::TObject* Sender);
    Q_INVOKABLE void butSwitchClick(fw::TObject* Sender);
    Q_INVOKABLE void cmbGuideChange(fw::TObject* Sender);
    Q_INVOKABLE void cmbTimerChange(fw::TObject* Sender);
    Q_INVOKABLE void swReviewSwitch(fw::TObject* Sender, bool IsOn);
    Q_INVOKABLE void swCropSwitch(fw::TObject* Sender, bool IsOn);
    Q_INVOKABLE void swFitSwitch(fw::TObject* Sender, bool IsOn);
    Q_INVOKABLE void camMainStateChange(fw::TObject* Sender);
    Q_INVOKABLE void camMainPhotoCaptured(fw::TObject* Sender, fw::TBitmap* Photo);
    Q_INVOKABLE void camMainPhotoAccepted(fw::TObject* Sender, fw::TBitmap* Photo);
    Q_INVOKABLE void camMainPermissionDenied(fw::TObject* Sender);

    Quarvel::TQuarvelCamera* Camera() const { return FCamera; }

private:
    void UpdateStatus();

    bool FInitialised = false;

    Quarvel::TQuarvelCamera* FCamera = nullptr;
    Quarvel::TQuarvelAdvancedButton* FStartStop = nullptr;
    Quarvel::TQuarvelAdvancedButton* FSwitch = nullptr;
    Quarvel::TQuarvelSearchComboBox* FGuide = nullptr;
    Quarvel::TQuarvelSearchComboBox* FTimer = nullptr;
    Quarvel::TQuarvelAdvancedSwitch* FReview = nullptr;
    Quarvel::TQuarvelAdvancedSwitch* FCrop = nullptr;
    Quarvel::TQuarvelAdvancedSwitch* FFit = nullptr;
    Quarvel::TQuarvelLabel* FStatus = nullptr;
    Quarvel::TQuarvelLabel* FPhotoLabel = nullptr;
    Quarvel::TQuarvelAdvancedImage* FPhoto = nullptr;
};

/// Chooses the camera source from the QUARVEL_CAMERA environment variable: "fed" feeds the
/// moving test pattern (two cameras, a torch on the back one), "none" a source without devices;
/// anything else keeps the system's cameras.
void ApplyDemoCameraSource();
