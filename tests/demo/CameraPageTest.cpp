// The camera page opened through the main form, on the fed frame source and on a source with no
// device: the status line and caption as the camera changes state, the options that drive the
// camera, the photo shown after a capture, the accept toast, and leaving the page.

#include "demo/Frame_Camera.h"
#include "demo/untSupport.h"

#include "camera/Quarvel.Camera.h"
#include "controls/Quarvel.AdvancedButton.h"
#include "controls/Quarvel.AdvancedImage.h"
#include "controls/Quarvel.AdvancedSwitch.h"
#include "core/Quarvel.Controls.h"
#include "framework/Camera.h"
#include "input/Quarvel.SearchComboBox.h"

#include "tests/demo/DemoPageFixture.h"

#include <thread>

using namespace Quarvel;

namespace {

// The fixture and the device manager share one frame source, so a test can change its devices,
// size or errors while the page is using it.
class CameraPageTest : public DemoPage::TDemoPageTest {
protected:
    void SetUp() override
    {
        Source->SetPatternSize(64, 48);
        // The source must be in place before the form and its camera exist, so that the camera
        // finds this one.
        fw::TCaptureDeviceManager::SetSource(Source);
        TDemoPageTest::SetUp();
        Page = Open<TFR_Camera>(&TQuarvelDemoForm::actCameraExecute, "tiCamera");
        ASSERT_TRUE(Page);
        Camera = Part<TQuarvelCamera>("camMain");
    }
    void TearDown() override
    {
        TDemoPageTest::TearDown();
        // Frames are passed on through the event queue. What is still queued after the form has
        // gone is run here, before the source is taken away, so that nothing is left for the next
        // test.
        fw::TThread::ProcessQueuedEvents();
        fw::TCaptureDeviceManager::SetSource(nullptr);
    }
    QString Status() const { return Part<TQuarvelLabel>("lblStatus")->Text(); }
    QString Caption() const { return Part<TQuarvelAdvancedButton>("butStartStop")->Text(); }
    void StartStop() { Part<TQuarvelAdvancedButton>("butStartStop")->Click(); }
    // Feeds one frame from a second thread, as a capture device would. The join makes sure that
    // the frame has been queued before the queue is run on this thread; until then the camera
    // stays in its starting state.
    void Deliver()
    {
        std::thread Capture([this] { Source->Feed(1); });
        Capture.join();
        fw::TThread::ProcessQueuedEvents();
    }

    std::shared_ptr<fw::TFedCameraSource> Source = fw::TFedCameraSource::CreateDefault();
    TFR_Camera* Page = nullptr;
    TQuarvelCamera* Camera = nullptr;
};

TEST_F(CameraPageTest, OpensStoppedWithTheCamerasValuesInTheOptions)
{
    EXPECT_FALSE(Camera->Active());
    EXPECT_EQ(Camera->Guide(), TQuarvelCameraGuide::cgCircle);
    // Index 3 is the circle, in agreement with the guide the camera reports.
    EXPECT_EQ(Part<TQuarvelSearchComboBox>("cmbGuide")->ItemIndex(), 3);
    EXPECT_EQ(Part<TQuarvelSearchComboBox>("cmbTimer")->ItemIndex(), 0);
    EXPECT_TRUE(Part<TQuarvelAdvancedSwitch>("swReview")->IsOn());
    EXPECT_TRUE(Part<TQuarvelAdvancedSwitch>("swCrop")->IsOn());
    EXPECT_FALSE(Part<TQuarvelAdvancedSwitch>("swFit")->IsOn());
    EXPECT_EQ(Status(), QStringLiteral("State: Stopped"));
    EXPECT_EQ(Caption(), QStringLiteral("Start camera"));
    // Facing can be switched only while the camera is active; the next test finds the button
    // enabled after a start.
    EXPECT_FALSE(Part<TQuarvelAdvancedButton>("butSwitch")->Enabled());
}

TEST_F(CameraPageTest, TheStatusFollowsTheCameraOnFedFrames)
{
    StartStop();
    // Starting lasts until the first frame arrives, so without Deliver this state can be checked
    // at leisure.
    EXPECT_EQ(Status(), QStringLiteral("State: Starting..."));
    EXPECT_EQ(Caption(), QStringLiteral("Stop camera"));
    EXPECT_TRUE(Part<TQuarvelAdvancedButton>("butSwitch")->Enabled());
    Deliver();
    EXPECT_EQ(Status(), QStringLiteral("State: Live (64 x 48)"));
    // The size is that of the frame that made the camera live; later frames leave it.
    Source->SetPatternSize(80, 60);
    Deliver();
    EXPECT_EQ(Status(), QStringLiteral("State: Live (64 x 48)"));

    Part<TQuarvelAdvancedButton>("butSwitch")->Click();
    EXPECT_EQ(Camera->Facing(), TQuarvelCameraFacing::cfFront);
    // Switching restarts the camera, which has to wait for a frame again before it is live.
    EXPECT_EQ(Status(), QStringLiteral("State: Starting..."));

    StartStop();
    EXPECT_EQ(Status(), QStringLiteral("State: Stopped"));
    EXPECT_EQ(Caption(), QStringLiteral("Start camera"));
}

TEST_F(CameraPageTest, NoDeviceAndOpenFailuresShowInTheStatus)
{
    Source->ClearDevices();
    StartStop();
    EXPECT_EQ(Status(), QStringLiteral("State: No camera found"));
    EXPECT_EQ(Caption(), QStringLiteral("Stop camera")); // the camera counts as active
    // The camera counts as active even without a device, so this click stops it. Without it the
    // click after the error is set up would stop the camera instead of opening the device.
    StartStop();
    Source->AddDevice(QStringLiteral("Desk camera"), fw::TDevicePosition::Unspecified, false);
    Source->SetOpenError(QStringLiteral("Device or resource busy"));
    StartStop();
    EXPECT_EQ(Status(), QStringLiteral("State: Error - Device or resource busy"));
}

TEST_F(CameraPageTest, TheOptionsDriveTheCamera)
{
    const struct {
        int32_t Item;
        TQuarvelCameraGuide Guide;
    } Guides[] = { { 0, TQuarvelCameraGuide::cgNone }, { 1, TQuarvelCameraGuide::cgGrid },
        { 2, TQuarvelCameraGuide::cgSquare }, { 4, TQuarvelCameraGuide::cgRectangle } };
    for (const auto& G : Guides) {
        Part<TQuarvelSearchComboBox>("cmbGuide")->SetItemIndex(G.Item);
        EXPECT_EQ(Camera->Guide(), G.Guide) << G.Item;
    }
    const struct {
        int32_t Item, Seconds;
    } Timers[] = { { 1, 3 }, { 2, 10 }, { 0, 0 } };
    for (const auto& T : Timers) {
        Part<TQuarvelSearchComboBox>("cmbTimer")->SetItemIndex(T.Item);
        EXPECT_EQ(Camera->SelfTimer(), T.Seconds) << T.Item;
    }
    // Each of the three switches is moved away from its opening position, on for review and crop
    // and off for fit.
    Part<TQuarvelAdvancedSwitch>("swReview")->SetIsOn(false);
    EXPECT_FALSE(Camera->ReviewPhoto());
    Part<TQuarvelAdvancedSwitch>("swCrop")->SetIsOn(false);
    EXPECT_FALSE(Camera->CropToGuide());
    Part<TQuarvelAdvancedSwitch>("swFit")->SetIsOn(true);
    EXPECT_EQ(Camera->ScaleMode(), TQuarvelCameraScaleMode::csmFit);
}

TEST_F(CameraPageTest, ACaptureShowsThePhotoAndUsePhotoToastsAndGoesLive)
{
    StartStop();
    Deliver();
    // The photo is taken from the frame just delivered. With review on, the camera then waits for
    // the photo to be accepted.
    ASSERT_TRUE(Camera->Capture());
    EXPECT_EQ(Status(), QStringLiteral("State: Reviewing the photo"));
    // The circle guide crops to the square around it.
    const fw::TBitmap* Photo = Part<TQuarvelAdvancedImage>("imgPhoto")->Bitmap();
    // One pixel of difference is allowed for rounding the crop, and the width check after it rules
    // out an empty bitmap.
    EXPECT_LE(std::abs(Photo->Width() - Photo->Height()), 1);
    EXPECT_GT(Photo->Width(), 1);
    EXPECT_EQ(Part<TQuarvelLabel>("lblPhoto")->Text(),
        QStringLiteral("Last photo: %1 x %2").arg(Photo->Width()).arg(Photo->Height()));
    Camera->AcceptPhoto();
    ASSERT_TRUE(CurrentDemoToast());
    EXPECT_EQ(CurrentDemoToast()->Message(), QStringLiteral("Photo accepted"));
    // Accepting ends the review and starts the camera again, so it takes one more frame to be
    // live.
    EXPECT_EQ(Status(), QStringLiteral("State: Starting..."));
    Deliver();
    EXPECT_EQ(Status(), QStringLiteral("State: Live (64 x 48)"));
}

TEST_F(CameraPageTest, LeavingThePageStopsTheCamera)
{
    StartStop();
    Deliver();
    // Opens another page through the main form, which is what leaving means to the camera page.
    Form->actLEDMessageExecute(nullptr);
    EXPECT_FALSE(Camera->Active());
    // Asks the source itself, so the device has really been let go and not just marked inactive.
    EXPECT_EQ(Source->StartedCount(), 0);
    EXPECT_EQ(Status(), QStringLiteral("State: Stopped"));
    Form->actCameraExecute(nullptr);
    EXPECT_FALSE(Camera->Active()); // coming back leaves it stopped

    // Leaving during review keeps the review and, with no state change, the caption.
    StartStop();
    Deliver();
    ASSERT_TRUE(Camera->Capture());
    Form->actLEDMessageExecute(nullptr);
    EXPECT_FALSE(Camera->Active());
    // Active and State part ways here: the camera no longer runs, yet the photo under review is
    // kept. The caption is set on a change of state, so it still offers to stop.
    EXPECT_EQ(Camera->State(), TQuarvelCameraState::cmsReview);
    EXPECT_EQ(Caption(), QStringLiteral("Stop camera"));
}

} // namespace
