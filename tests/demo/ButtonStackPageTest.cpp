/*
 * Drives the zoomable site-map page through its controls and checks zoom, centre and button states
 * against worked numbers. The first group puts the frame alone on a form whose client area is
 * chosen so that the fit zoom is known; the second opens it through the main form to check when it
 * is initialised and how it uses the full-screen button. Time comes from a test clock, so an
 * animation moves on only when a test advances it. The expected values rest on a plan 1600 wide
 * and 1100 high with its middle at 800, 550.
 */
#include "demo/Frame_ButtonStack.h"
#include "demo/MainForm.h"

#include "controls/Quarvel.AdvancedButton.h"
#include "framework/Actions.h"
#include "framework/Bitmap.h"
#include "framework/Clock.h"
#include "framework/Label.h"
#include "framework/Platform.h"
#include "framework/Shapes.h"
#include "framework/TabControl.h"
#include "framework/Timer.h"
#include "navigation/Quarvel.ButtonStack.h"

#include "tests/ScriptedInput.h"
#include "tests/demo/DemoPageFixture.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace Quarvel;

namespace {

// The map's margins inside the frame: 12 left and right, 4 above and 12 below.
constexpr float MarginsWide = 24;
constexpr float MarginsHigh = 16;

void ExpectPoint(fw::TPointF Actual, fw::TPointF Expected, const char* What)
{
    // The tolerance of 0.05 absorbs float rounding in the division by the zoom. A miss is reported
    // with its label and the test goes on.
    EXPECT_NEAR(Actual.X, Expected.X, 0.05) << What;
    EXPECT_NEAR(Actual.Y, Expected.Y, 0.05) << What;
}

// The site-map frame alone on a form, its intro hidden, so that the viewport is the client area
// less the map's margins and the fit zoom is known.
class SiteMapTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterDemoForms(); }
    // The wheel test installs a scripted pointer; removing it here keeps it out of the next test.
    void TearDown() override { fw::SetInputStateService(nullptr); }

    // The arguments are the viewport's size, to which the map's margins are added. The frame gets
    // its parent and alignment and loses its intro before Initialise, because the first fit is
    // taken from the size the map has then. A test that calls this again frees the earlier frame
    // first.
    void Open(float ViewWidth, float ViewHeight)
    {
        Host.SetClientSize(ViewWidth + MarginsWide, ViewHeight + MarginsHigh);
        Frame = new TFR_ButtonStack(&Host);
        Frame->SetParent(&Host);
        Frame->SetAlign(fw::TAlignLayout::Client);
        Part<fw::TControl>("lblIntro")->SetVisible(false);
        Frame->Initialise();
    }
    // Gives null when the name is unknown or the component is not a T. The short helpers below use
    // the result unchecked, so their names must match the stored frame.
    template <class T = fw::TControl> T* Part(const char* Name) const
    {
        return dynamic_cast<T*>(Frame->FindComponent(QLatin1String(Name)));
    }
    fw::TControl* Map() const { return Part("recMap"); }
    // Tests click this stack by index: 0 zooms in, 2 returns to the fit and 3 goes to the marker.
    // Index 1 is disabled together with zoom out.
    TQuarvelButtonStack* ZoomStack() const { return Part<TQuarvelButtonStack>("bsZoom"); }
    QString Pill() const { return Part<fw::TLabel>("lblZoom")->Text(); }
    fw::TRectF ImageBounds() const { return Part("imgMap")->BoundsRect(); }
    // Update comes before the read, so that Enabled answers for the present zoom and not for an
    // earlier one.
    bool ZoomInEnabled() const
    {
        auto* Action = Part<fw::TAction>("actZoomIn");
        Action->Update();
        return Action->Enabled();
    }
    bool ZoomOutEnabled() const
    {
        auto* Action = Part<fw::TAction>("actZoomOut");
        Action->Update();
        return Action->Enabled();
    }
    // Presses at the middle of an 800 x 550 viewport and moves once by the given pixels. A
    // positive distance pulls the plan right and down and so uncovers its left and top edges.
    void Drag(float DX, float DY) const
    {
        Map()->MouseDown(fw::mbLeft, {}, 400, 275);
        Map()->MouseMove({}, 400 + DX, 275 + DY);
        Map()->MouseUp(fw::mbLeft, {}, 400 + DX, 275 + DY);
    }
    /// Long enough for any zoom animation to end.
    static void Settle() { fw::TClock::Advance(1000); }
    /// Clicks zoom in Steps times, each step ending before the next, as each starts from the
    /// zoom reached so far.
    void ZoomIn(int Steps) const
    {
        for (int I = 0; I < Steps; ++I) {
            ZoomStack()->ClickButton(0);
            Settle();
        }
    }

    fw::TForm Host { nullptr };
    TFR_ButtonStack* Frame = nullptr;
};

} // namespace

TEST_F(SiteMapTest, ZoomInStepsByAQuarterAroundTheCentreUpToFour)
{
    Open(800, 550);
    // 800 / 1600 and 550 / 1100 both give 0.5, so the plan fills the viewport exactly in both
    // directions.
    ASSERT_FLOAT_EQ(Frame->FitZoom(), 0.5f);
    EXPECT_EQ(Pill(), QStringLiteral("100%"));
    EXPECT_FALSE(ZoomOutEnabled());

    float Expected = 0.5f;
    while (Expected < TFR_ButtonStack::MaxZoom) {
        ASSERT_TRUE(ZoomInEnabled()) << Expected;
        ZoomStack()->ClickButton(0);
        Settle();
        // Mirrors the frame's own steps: 0.5, 0.625, 0.78125 and so on to about 3.725 after nine
        // clicks. The tenth would give about 4.66 and is cut to 4, which ends the loop.
        Expected = std::min(Expected * 1.25f, TFR_ButtonStack::MaxZoom);
        EXPECT_NEAR(Frame->Zoom(), Expected, 1e-4);
        ExpectPoint(Frame->Centre(), { 800, 550 }, "centre");
        EXPECT_FALSE(Frame->AnimTimer()->Enabled()) << "the timer runs only while an animation is under way";
    }
    // The pill counts from the fit zoom: 4 at a fit of 0.5 reads 800 %.
    EXPECT_EQ(Pill(), QStringLiteral("800%"));
    EXPECT_FALSE(ZoomInEnabled());
    EXPECT_TRUE(ZoomOutEnabled());
    EXPECT_FALSE(ZoomStack()->Buttons()->GetItem(0)->Enabled());
    // A click on the disabled button must leave the zoom at the maximum.
    ZoomStack()->ClickButton(0);
    Settle();
    EXPECT_FLOAT_EQ(Frame->Zoom(), TFR_ButtonStack::MaxZoom);
}

TEST_F(SiteMapTest, HoldingZoomInRepeatsAndStopsByItselfAtTheMaximum)
{
    Open(800, 550);
    const fw::TRectF Plus = ZoomStack()->ButtonRect(0);
    const float X = (Plus.Left + Plus.Right) / 2;
    const float Y = (Plus.Top + Plus.Bottom) / 2;
    ZoomStack()->MouseDown(fw::mbLeft, {}, X, Y);
    // The press itself zooms from 0.5 to 0.625 and that animation has ended by now, while the
    // first repeat is still to come.
    fw::TClock::Advance(399);
    EXPECT_NEAR(Frame->Zoom(), 0.625, 1e-4) << "only the press itself before the repeat delay";
    fw::TClock::Advance(5000);
    EXPECT_FLOAT_EQ(Frame->Zoom(), TFR_ButtonStack::MaxZoom);
    // Checked before the mouse button is released, so it is the maximum that stops the repeats and
    // not the release.
    EXPECT_FALSE(ZoomStack()->RepeatTimer()->Enabled());
    EXPECT_FALSE(Frame->AnimTimer()->Enabled());
    ZoomStack()->MouseUp(fw::mbLeft, {}, X, Y);
}

TEST_F(SiteMapTest, WheelZoomKeepsTheMapPointUnderThePointer)
{
    Open(800, 550);
    const struct {
        fw::TPointF Anchor;
        // The cases run on from each other without a reset: the zoom goes from 0.5 to 0.575, then
        // two notches to about 0.760, then back one to about 0.661.
        int32_t Delta;
    } Cases[] = { { { 500, 325 }, 120 }, { { 200, 100 }, 240 }, { { 650, 400 }, -120 } };
    for (const auto& C : Cases) {
        const fw::TPointF Screen = Host.ClientToScreen(Map()->LocalToAbsolute(C.Anchor));
        // The wheel event carries no position, so the pointer has to come from the input service,
        // in screen coordinates. Each case has its own anchor and therefore its own service.
        fw::SetInputStateService(std::make_unique<TScriptedInput>(Screen));
        const fw::TPointF Offset = C.Anchor - Frame->ViewCentre();
        // Turns the viewport offset into plan units. For the first case the offset is 100, 50 and
        // the zoom 0.5, which gives the plan point 1000, 650; at 0.575 the centre must then have
        // moved to about 826 across.
        const fw::TPointF Before = Frame->Centre() + Offset * (1 / Frame->Zoom());
        const float ZoomBefore = Frame->Zoom();
        bool Handled = false;
        Map()->MouseWheel({}, C.Delta, Handled);
        Settle();
        EXPECT_TRUE(Handled);
        EXPECT_NEAR(Frame->Zoom(), std::max(0.5, ZoomBefore * std::pow(1.15, C.Delta / 120.0)), 1e-4) << C.Delta;
        ExpectPoint(Frame->Centre() + Offset * (1 / Frame->Zoom()), Before, "map point under the pointer");
    }
}

TEST_F(SiteMapTest, DragStopsAtThePlanEdgeAndDoesNothingWhereThePlanFits)
{
    Open(800, 550);
    Drag(300, -200);
    ExpectPoint(Frame->Centre(), { 800, 550 }, "the whole plan fits both ways");

    // Three steps give 0.9765625, at which the plan measures about 1562 x 1074 and overhangs the
    // viewport both ways. The drags below are far longer than that overhang, so each must stop at
    // an edge.
    ZoomIn(3);
    Drag(5000, 5000);
    EXPECT_NEAR(ImageBounds().Left, 0, 0.05);
    EXPECT_NEAR(ImageBounds().Top, 0, 0.05);
    Drag(-9000, -9000);
    EXPECT_NEAR(ImageBounds().Right, 800, 0.05);
    EXPECT_NEAR(ImageBounds().Bottom, 550, 0.05);
    EXPECT_FALSE(Frame->Dragging());
}

TEST_F(SiteMapTest, DragAcrossAnAxisThatFitsKeepsThePlanCentredThere)
{
    Open(1000, 550); // fit by height: the plan is narrower than the viewport
    Drag(250, 0);
    EXPECT_NEAR(Frame->Centre().X, 800, 0.05);
    // The height sets the fit of 0.5, so the plan is 800 wide in a viewport of 1000 and leaves 100
    // free on each side.
    EXPECT_NEAR(ImageBounds().Left, 100, 0.05);
}

TEST_F(SiteMapTest, LocateGoesToTheMarkerAtThreeTimesFitNeverAboveFourAndFitReturns)
{
    const struct {
        float Width, Height, Zoom;
    } Cases[] = {
        { 800, 550, 1.5f }, // 3 x 0.5
        { 2176, 1496, 4 }, // 3 x 1.36 would pass the maximum
    };
    for (const auto& C : Cases) {
        Open(C.Width, C.Height);
        ZoomStack()->ClickButton(3);
        Settle();
        EXPECT_NEAR(Frame->Zoom(), C.Zoom, 1e-4) << C.Width;
        ExpectPoint(Frame->Centre(), TFR_ButtonStack::MarkerCentre, "marker");

        ZoomStack()->ClickButton(2);
        Settle();
        EXPECT_NEAR(Frame->Zoom(), Frame->FitZoom(), 1e-5) << C.Width;
        ExpectPoint(Frame->Centre(), { 800, 550 }, "plan middle");
        EXPECT_TRUE(Frame->AtFit());
        EXPECT_EQ(Pill(), QStringLiteral("100%"));
        // The next case opens a new frame on the same host, so this one has to go first.
        Frame->Free();
    }
}

TEST_F(SiteMapTest, MouseDownFreezesARunningAnimation)
{
    Open(800, 550);
    ZoomStack()->ClickButton(3);
    // Stops the clock partway through the move to the marker, where the zoom lies strictly between
    // its start of 0.5 and its goal of 1.5.
    fw::TClock::Advance(100);
    const float Zoom = Frame->Zoom();
    const fw::TPointF Centre = Frame->Centre();
    EXPECT_GT(Zoom, 0.5f);
    EXPECT_LT(Zoom, 1.5f);
    Map()->MouseDown(fw::mbLeft, {}, 10, 10);
    // An animation still running would reach 1.5 in this time, so an unchanged zoom shows that the
    // press ended it.
    Settle();
    EXPECT_FLOAT_EQ(Frame->Zoom(), Zoom);
    ExpectPoint(Frame->Centre(), Centre, "frozen centre");
    EXPECT_FALSE(Frame->AnimTimer()->Enabled());
    Map()->MouseUp(fw::mbLeft, {}, 10, 10);
}

TEST_F(SiteMapTest, ResizeRefitsAtFitAndOtherwiseKeepsTheZoomAtLeastAtTheNewFit)
{
    const struct {
        int ZoomSteps;
        float After; // the viewport grows to 1200 x 850: fit 0.75
    } Cases[] = {
        { 0, 0.75f }, // at fit: re-fits
        { 1, 0.75f }, // 0.625 is below the new fit
        { 3, 0.9765625f }, // kept
    };
    for (const auto& C : Cases) {
        Open(800, 550);
        ZoomIn(C.ZoomSteps);
        // The new fit is the smaller of 1200 / 1600 = 0.75 and 850 / 1100 = 0.77. The clock is not
        // advanced afterwards, so the resize must take effect at once and not as an animation.
        Host.SetClientSize(1200 + MarginsWide, 850 + MarginsHigh);
        EXPECT_NEAR(Frame->Zoom(), C.After, 1e-4) << C.ZoomSteps;
        // Both overlays keep 16 pixels from the edges they are anchored to; the zoom pill is 28
        // high.
        EXPECT_FLOAT_EQ(ZoomStack()->Position()->X(), 1200 - ZoomStack()->Width() - 16);
        EXPECT_FLOAT_EQ(Part("recZoom")->Position()->Y(), 850 - 28 - 16);
        Frame->Free();
    }
}

TEST_F(SiteMapTest, GridLayerRedrawsThePlanAndKeepsTheView)
{
    Open(800, 550);
    // One step away from the fit, so that a redraw which reset the view would be noticed.
    ZoomIn(1);
    const float Zoom = Frame->Zoom();
    const fw::TPointF Centre = Frame->Centre();
    auto* Image = Part<fw::TImage>("imgMap");
    const QRgb Plain = Image->Bitmap()->Image().pixel(100, 250); // on the park, on a grid line

    Part<TQuarvelButtonStack>("bsTools")->ClickButton(0);
    EXPECT_TRUE(Frame->ShowGrid());
    EXPECT_NE(Image->Bitmap()->Image().pixel(100, 250), Plain);
    // Comparing with the colour read at 100 works because the plan has the same colour at both
    // places.
    EXPECT_EQ(Image->Bitmap()->Image().pixel(150, 250), Plain) << "between the lines the plan is unchanged";
    EXPECT_FLOAT_EQ(Frame->Zoom(), Zoom);
    ExpectPoint(Frame->Centre(), Centre, "centre");

    Part<TQuarvelButtonStack>("bsTools")->ClickButton(0);
    EXPECT_EQ(Image->Bitmap()->Image().pixel(100, 250), Plain);
}

// ---------------------------------------------------------------- through the main form

namespace {

class ButtonStackPageTest : public DemoPage::TDemoFormTest {
protected:
    // A failed assertion here leaves only this helper and not the calling test.
    void OpenPage() const
    {
        auto* Tile = dynamic_cast<TQuarvelAdvancedButton*>(Form->FindComponent(QStringLiteral("butButtonStack")));
        ASSERT_TRUE(Tile && Tile->Action());
        Tile->Action()->Execute();
    }
    TFR_ButtonStack* Page() const
    {
        return dynamic_cast<TFR_ButtonStack*>(Form->FrameOfPage(QStringLiteral("tiButtonStack")));
    }
    // Looks inside the page's frame, so OpenPage must have run before.
    template <class T = fw::TControl> T* Part(const char* Name) const
    {
        return dynamic_cast<T*>(Page()->FindComponent(QLatin1String(Name)));
    }
};

} // namespace

TEST_F(ButtonStackPageTest, FirstVisitShowsTheWholePlanOnceThePageIsActive)
{
    // The frame is initialised after the page change, so its first fit sees the page it is on.
    fw::TTabControl* Tabs = Form->TabControlMain();
    // The form's own handler is kept and called at the end of the probe, so the probe sees the
    // frame as it was before that handler ran.
    const fw::TNotifyEvent PageChanged = Tabs->OnChange();
    QString AtChange;
    Tabs->SetOnChange(fw::TNotifyEvent(nullptr, [&](fw::TObject* Sender) {
        TFR_ButtonStack* Frame = Page();
        // The animation timer serves as the sign of initialisation: a frame without one has been
        // made but not yet initialised.
        AtChange = !Frame        ? QStringLiteral("no frame")
            : Frame->AnimTimer() ? QStringLiteral("initialised")
                                 : QStringLiteral("made");
        PageChanged(Sender);
    }));
    OpenPage();
    EXPECT_EQ(AtChange, QStringLiteral("made"));
    EXPECT_EQ(Tabs->ActiveTab()->Name(), QStringLiteral("tiButtonStack"));

    TFR_ButtonStack* Frame = Page();
    ASSERT_TRUE(Frame && Frame->AnimTimer());
    EXPECT_FLOAT_EQ(Frame->Zoom(), Frame->FitZoom());
    EXPECT_EQ(Frame->Centre(), fw::TPointF(800, 550));
    EXPECT_EQ(Part<fw::TLabel>("lblZoom")->Text(), QStringLiteral("100%"));
    EXPECT_TRUE(Part<fw::TAction>("actZoomIn")->Enabled());
    EXPECT_FALSE(Part<fw::TAction>("actZoomOut")->Enabled());
    EXPECT_FALSE(Part<TQuarvelButtonStack>("bsZoom")->Buttons()->GetItem(1)->Enabled());
    EXPECT_FALSE(Frame->AnimTimer()->Enabled());

    const fw::TControl* Map = Part("recMap");
    EXPECT_FLOAT_EQ(Part("bsTools")->Position()->X(), 16);
    EXPECT_FLOAT_EQ(Part("bsZoom")->Position()->X(), Map->Width() - 56 - 16);
    EXPECT_FLOAT_EQ(Part("recZoom")->Position()->Y(), Map->Height() - 28 - 16);

    // A second visit finds the same frame and changes nothing.
    Part<TQuarvelButtonStack>("bsZoom")->ClickButton(0);
    fw::TClock::Advance(1000);
    const float Zoom = Frame->Zoom();
    // Moves to the first tab so that the next OpenPage is a real return to the page.
    Form->TabControlMain()->SetActiveTab(Form->TabControlMain()->Tabs(0));
    OpenPage();
    EXPECT_EQ(Page(), Frame);
    EXPECT_FLOAT_EQ(Frame->Zoom(), Zoom);
}

TEST_F(ButtonStackPageTest, FullScreenButtonHidesTheIntroAndRefitsThePlan)
{
    OpenPage();
    TFR_ButtonStack* Frame = Page();
    auto* Tools = Part<TQuarvelButtonStack>("bsTools");
    const float HeightBefore = Part("recMap")->Height();

    Tools->ClickButton(1);
    EXPECT_FALSE(Part("lblIntro")->Visible());
    EXPECT_GT(Part("recMap")->Height(), HeightBefore);
    // The page was at its fit before the click, so the gained height must lead to a new fit and
    // not to a kept zoom.
    EXPECT_FLOAT_EQ(Frame->Zoom(), Frame->FitZoom());
    EXPECT_FLOAT_EQ(Part("recZoom")->Position()->Y(), Part("recMap")->Height() - 28 - 16);
    // The icon shows what the next click will do, so it changes with each toggle.
    EXPECT_EQ(Tools->Buttons()->GetItem(1)->Icon(), TQuarvelStackIcon::sbiExitFullScreen);

    Tools->ClickButton(1);
    EXPECT_TRUE(Part("lblIntro")->Visible());
    EXPECT_FLOAT_EQ(Part("recMap")->Height(), HeightBefore);
    EXPECT_EQ(Tools->Buttons()->GetItem(1)->Icon(), TQuarvelStackIcon::sbiFullScreen);
}
