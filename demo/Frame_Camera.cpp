/*
 * Connects a camera control to its option controls, a status line and a picture of the last photo.
 * Initialise copies the camera's settings into the options once; from then on the option handlers
 * write the other way, into the camera. The camera reports back through its events, and
 * UpdateStatus derives the status text, the start button's caption and the switch button's enabled
 * state from the camera each time. Separately, ApplyDemoCameraSource can replace the capture
 * source for the whole process.
 */
#include "demo/Frame_Camera.h"

#include "demo/FrameParts.h"
#include "demo/untSupport.h"

#include "camera/Quarvel.Camera.h"
#include "controls/Quarvel.AdvancedButton.h"
#include "controls/Quarvel.AdvancedImage.h"
#include "controls/Quarvel.AdvancedSwitch.h"
#include "core/Quarvel.Controls.h"
#include "framework/Bitmap.h"
#include "framework/Camera.h"
#include "framework/FormStreams.h"
#include "input/Quarvel.SearchComboBox.h"

#include <QtGlobal>

#include <array>

using namespace Quarvel;

namespace {

// Indexed by TQuarvelCameraState.
constexpr std::array<const char*, 7> CameraStateNames { "Stopped", "Starting...", "Live", "Reviewing the photo",
    "No camera found", "Camera access denied", "Error" };

// Indexed by the timer combo's item.
constexpr std::array<int32_t, 3> CameraTimerSeconds { 0, 3, 10 };

} // namespace

TFR_Camera::TFR_Camera(fw::TComponent* AOwner)
    : fw::TFrame(AOwner)
{
    // Reads the stored form, which creates the parts looked up below; the order cannot be
    // reversed.
    fw::InitInheritedComponent(this);
    FCamera = StoredPart<TQuarvelCamera>(this, "camMain");
    FStartStop = StoredPart<TQuarvelAdvancedButton>(this, "butStartStop");
    FSwitch = StoredPart<TQuarvelAdvancedButton>(this, "butSwitch");
    FGuide = StoredPart<TQuarvelSearchComboBox>(this, "cmbGuide");
    FTimer = StoredPart<TQuarvelSearchComboBox>(this, "cmbTimer");
    FReview = StoredPart<TQuarvelAdvancedSwitch>(this, "swReview");
    FCrop = StoredPart<TQuarvelAdvancedSwitch>(this, "swCrop");
    FFit = StoredPart<TQuarvelAdvancedSwitch>(this, "swFit");
    FStatus = StoredPart<TQuarvelLabel>(this, "lblStatus");
    FPhotoLabel = StoredPart<TQuarvelLabel>(this, "lblPhoto");
    FPhoto = StoredPart<TQuarvelAdvancedImage>(this, "imgPhoto");
}

void TFR_Camera::Initialise()
{
    // Running once keeps the options as the user left them when the page is shown again.
    if (FInitialised)
        return;
    FInitialised = true;
    // The guide's enum value is used as the item position, so the combo's items must be in enum
    // order. cmbGuideChange relies on the same order in reverse.
    FGuide->SetItemIndex(int32_t(FCamera->Guide()));
    // The first item stands for 0 seconds in CameraTimerSeconds.
    FTimer->SetItemIndex(0);
    FReview->SetIsOn(FCamera->ReviewPhoto());
    FCrop->SetIsOn(FCamera->CropToGuide());
    FFit->SetIsOn(FCamera->ScaleMode() == TQuarvelCameraScaleMode::csmFit);
    UpdateStatus();
}

void TFR_Camera::Deactivate()
{
    // Leaving during review keeps the review on screen and fires no state change, so the
    // button's caption stays until the next one.
    if (FCamera->Active())
        FCamera->Stop();
}

void TFR_Camera::UpdateStatus()
{
    // The state indexes CameraStateNames without a range check, so a new state needs a name at the
    // matching position.
    const TQuarvelCameraState State = FCamera->State();
    QString Text = QStringLiteral("State: ") + QLatin1String(CameraStateNames[size_t(State)]);
    // Only two states add a detail: an error its message, and the live state its frame size, as in
    // "State: Live (1280 x 720)". The frame is read in the live state alone.
    if (State == TQuarvelCameraState::cmsError)
        Text += QStringLiteral(" - ") + FCamera->ErrorMessage();
    else if (State == TQuarvelCameraState::cmsLive)
        Text += QStringLiteral(" (%1 x %2)").arg(FCamera->Frame()->Width()).arg(FCamera->Frame()->Height());
    FStatus->SetText(Text);
    // Caption and enabling follow Active rather than the state's name, the same test
    // butStartStopClick uses, so the caption names what a click will do.
    FStartStop->SetText(FCamera->Active() ? QStringLiteral("Stop camera") : QStringLiteral("Start camera"));
    FSwitch->SetEnabled(FCamera->Active());
}

void TFR_Camera::butStartStopClick(fw::TObject*)
{
    if (FCamera->Active())
        FCamera->Stop();
    else
        FCamera->Start();
    // Refreshed here as well as from camMainStateChange, because stopping during review fires no
    // state change and would leave the old caption.
    UpdateStatus();
}

void TFR_Camera::butSwitchClick(fw::TObject*)
{
    FCamera->SwitchCamera();
}

void TFR_Camera::cmbGuideChange(fw::TObject*)
{
    const int32_t Index = FGuide->ItemIndex();
    // Ignores an empty selection (-1) and anything past cgRectangle, so the cast gives a listed
    // guide. A guide added after cgRectangle is ignored until this bound moves.
    if (Index >= 0 && Index <= int32_t(TQuarvelCameraGuide::cgRectangle))
        FCamera->SetGuide(TQuarvelCameraGuide(Index));
}

void TFR_Camera::cmbTimerChange(fw::TObject*)
{
    const int32_t Index = FTimer->ItemIndex();
    // Item 2, for example, gives 10 seconds; with no item selected the timer keeps its setting.
    if (Index >= 0 && Index < int32_t(CameraTimerSeconds.size()))
        FCamera->SetSelfTimer(CameraTimerSeconds[size_t(Index)]);
}

void TFR_Camera::swReviewSwitch(fw::TObject*, bool IsOn)
{
    FCamera->SetReviewPhoto(IsOn);
}

void TFR_Camera::swCropSwitch(fw::TObject*, bool IsOn)
{
    FCamera->SetCropToGuide(IsOn);
}

void TFR_Camera::swFitSwitch(fw::TObject*, bool IsOn)
{
    FCamera->SetScaleMode(IsOn ? TQuarvelCameraScaleMode::csmFit : TQuarvelCameraScaleMode::csmFill);
}

void TFR_Camera::camMainStateChange(fw::TObject*)
{
    UpdateStatus();
}

// Photo must not be null, since its size is read for the label.
void TFR_Camera::camMainPhotoCaptured(fw::TObject*, fw::TBitmap* Photo)
{
    FPhoto->SetBitmap(Photo);
    FPhotoLabel->SetText(QStringLiteral("Last photo: %1 x %2").arg(Photo->Width()).arg(Photo->Height()));
}

// Only shows a notice; the picture and its size are put on the page by camMainPhotoCaptured.
void TFR_Camera::camMainPhotoAccepted(fw::TObject*, fw::TBitmap*)
{
    ShowDemoToast(QStringLiteral("Photo accepted"), TToastStyle::tsSuccess, TToastIconType::itSuccess,
        TToastPosition::tpBottomCenter);
}

void TFR_Camera::camMainPermissionDenied(fw::TObject*)
{
    ShowDemoToast(QStringLiteral("Allow camera access in Settings to use the camera"), TToastStyle::tsWarning,
        TToastIconType::itWarning, TToastPosition::tpBottomCenter);
}

void ApplyDemoCameraSource()
{
    // Blanks around the value and its case do not matter, so " FED " works. An unset variable
    // gives an empty value, which matches neither branch and leaves the source alone.
    const QByteArray Choice = qgetenv("QUARVEL_CAMERA").trimmed().toLower();
    if (Choice == "fed") {
        // The source outlives every camera: it is the process's until the end.
        static const std::shared_ptr<fw::TFedCameraSource> Fed = [] {
            // Runs on the first call only: size and feeding are set up once, and later calls hand
            // the same running source to the manager again.
            auto Source = fw::TFedCameraSource::CreateDefault();
            Source->SetPatternSize(1280, 720);
            Source->StartFeeding(33);
            return Source;
        }();
        fw::TCaptureDeviceManager::SetSource(Fed);
    } else if (Choice == "none") {
        // Nothing here keeps a reference to this source, unlike the fed one, so each call makes a
        // new one.
        fw::TCaptureDeviceManager::SetSource(std::make_shared<fw::TFedCameraSource>());
    }
}

#include "moc_Frame_Camera.cpp"
