// The popup frame: the hosted control and its way back, placements, directions, the safe area,
// corners, the snapshot, the button row, closing and the current popup.

#include "dialogs/Quarvel.Popup.Frame.h"

#include "controls/Quarvel.AdvancedButton.h"

#include "framework/Animations.h"
#include "framework/Displays.h"
#include "framework/Forms.h"
#include "framework/Platform.h"
#include "framework/ScrollBox.h"
#include "framework/Threads.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace Quarvel;
using R = TQuarvelMessageResult;
using B = TQuarvelMessageButtons;
using P = TQuarvelPopupPlacement;
using D = TQuarvelPopupDirection;

namespace {

// A fixed 1600 x 1200 screen at scale 1, with room for the widest form used here (1000), so the
// expected positions do not depend on the machine that runs the tests.
class TPopupFrameLargeScreen final : public fw::IScreenService {
public:
    fw::TSizeF GetScreenSize() override { return { 1600, 1200 }; }
    fw::TRectF GetWorkAreaRect() override { return { 0, 0, 1600, 1200 }; }
    float GetScreenScale() override { return 1; }
};

// A display with system bars. The rectangle it is given holds the width of the inset on each side,
// not an area: (10, 30, 20, 40) means 10 at the left, 30 at the top, 20 at the right and 40 at the
// bottom.
class TInsetDisplays final : public fw::IDisplayService {
public:
    explicit TInsetDisplays(const fw::TRectF& AInsets)
        : FInsets(AInsets)
    {
    }
    bool PlatformHasSafeArea() override { return true; }
    // The same insets for whatever form is asked about; the display's other value stays at its
    // default.
    fw::TDisplay DisplayFromForm(const fw::TCommonCustomForm*) override { return { {}, FInsets }; }

private:
    fw::TRectF FInsets;
};

// The control under test sits in a holder on an 800 x 600 form, so a popup has to take it out of a
// real parent and bring it back. The current popup is static state of the frame class and outlives
// a test, so TearDown has to end it.
class PopupFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The form already exists here, since member initialisers run before SetUp; the screen is
        // replaced before the form gets its size and is shown.
        fw::SetScreenService(std::make_unique<TPopupFrameLargeScreen>());
        Form->SetClientWidth(800);
        Form->SetClientHeight(600);
        Holder->SetParent(Form);
        Holder->SetBounds(0, 0, 400, 400);
        Content->SetParent(Holder);
        Content->SetBounds(5, 6, 200, 50);
        Form->Show();
        // The requests carry no form, so the popup has to find one itself: the form must be both
        // shown and active before a test asks for a popup.
        fw::Screen->SetActiveForm(Form);
    }
    void TearDown() override
    {
        // Silent, because a test may leave a popup whose CanClose refuses an ordinary close.
        // Finish must then run while the form still lives, so the hosted control gets back to its
        // parent before the form goes.
        TQuarvelPopupFrame::ClosePopupSilent();
        Finish();
        fw::Screen->SetActiveForm(nullptr);
        // The pointer turns null if a test has already freed the form, which avoids a second free.
        if (Form)
            Form->Free();
        // The services go last, after the form and its controls can no longer ask for them.
        fw::SetDisplayService(nullptr);
        fw::SetScreenService(nullptr);
    }

    /// Lets every animation run out and every deferred free happen.
    static void Finish()
    {
        // The clock counts in milliseconds, and 300 outlasts the longest animation here, 200. The
        // queue is emptied second because a popup is only up for freeing once its closing
        // animation has ended.
        fw::TClock::Advance(300);
        fw::TThread::ProcessQueuedEvents();
    }

    // Takes the request by value, since it fills in Content when no control is given and replaces
    // OnClose with a recorder. A test that sets its own OnClose would lose it here.
    TQuarvelPopupFrame* Show(TQuarvelPopupRequest Request)
    {
        if (!Request.Control)
            Request.Control = Content;
        // Records the cancelled state at the moment of the call, as well as the result, so a test
        // can tell what a callback sees from what is true later.
        Request.OnClose = [this](R Result) {
            Closed.append(Result);
            CancelledInCallback.append(TQuarvelPopupFrame::GetWasCancelled());
        };
        return TQuarvelPopupFrame::ShowPopup(Request);
    }

    // A width of 0 asks for the full width inside the margins: 800 - 2 * 15 = 770 on the fixture's
    // form, or all 800 with a margin of 0.
    static TQuarvelPopupRequest Sized(float W, float H, P Placement = P::ppCenter, float Margin = 15)
    {
        TQuarvelPopupRequest Request;
        Request.PopupWidth = W;
        Request.PopupHeight = H;
        Request.Placement = Placement;
        Request.EdgeMargin = Margin;
        return Request;
    }

    // The frame is a direct child of its overlay, and this is how tests reach the overlay. Call it
    // while the frame is alive; a parent that is not a layout gives null.
    static fw::TLayout* OverlayOf(const TQuarvelPopupFrame* Frame)
    {
        return qobject_cast<fw::TLayout*>(Frame->Parent());
    }

    // Declared before Holder and Content because their initialisers use it as owner, and members
    // initialise in declaration order. Freeing the form frees both.
    QPointer<fw::TForm> Form = new fw::TForm(nullptr);
    fw::TLayout* Holder = new fw::TLayout(Form);
    fw::TRectangle* Content = new fw::TRectangle(Form);
    // Results in the order the popups closed. A silent close adds nothing, so an empty list also
    // proves that no callback ran.
    QList<R> Closed;
    QList<bool> CancelledInCallback;
};

// Allows 0.01 of rounding, since the positions are computed in floats and may have been animated.
// The label tells apart several checks made in one loop.
void ExpectPoint(const fw::TPointF& Got, const fw::TPointF& Want, const char* What)
{
    EXPECT_NEAR(Got.X, Want.X, 0.01) << What;
    EXPECT_NEAR(Got.Y, Want.Y, 0.01) << What;
}

// Where the control is now. For a frame that is sliding this differs from TargetPosition, which is
// where it will rest.
fw::TPointF PositionOf(const fw::TControl* Control)
{
    return Control->Position()->Point();
}

} // namespace

TEST_F(PopupFrameTest, HostsTheControlAndPutsItBackAsItWas)
{
    const struct {
        fw::TAlignLayout Align;
        bool Visible;
    } Cases[] = {
        { fw::TAlignLayout::None, true }, // position restored too
        { fw::TAlignLayout::Client, false }, // hidden before: hidden again
    };
    for (const auto& C : Cases) {
        Content->SetAlign(C.Align);
        // Only an unaligned control has bounds of its own to set; with Client alignment they
        // follow from the holder.
        if (C.Align == fw::TAlignLayout::None)
            Content->SetBounds(5, 6, 200, 50);
        Content->SetVisible(C.Visible);
        // Taken after alignment, bounds and visibility are set, so it holds what has to come back,
        // including the bounds that alignment gave.
        const fw::TRectF Before = Content->BoundsRect();
        Closed.clear();

        TQuarvelPopupFrame* Frame = Show(Sized(300, 200));
        ASSERT_NE(Frame, nullptr);
        // A guarded pointer, because the overlay is freed during Finish and the last check of the
        // round asks whether it is gone.
        QPointer<fw::TLayout> Overlay = OverlayOf(Frame);
        EXPECT_EQ(Overlay->Parent(), Form.data());
        EXPECT_EQ(Content->Parent(), Frame->ContentLayout());
        // While hosted, the control is aligned to the top and made visible whatever it was before,
        // so both properties must be saved before the popup changes them.
        EXPECT_EQ(Content->Align(), fw::TAlignLayout::Top);
        EXPECT_TRUE(Content->Visible());
        EXPECT_EQ(TQuarvelPopupFrame::Current(), Frame);

        Frame->PopupButtons().first()->Click();
        EXPECT_TRUE(TQuarvelPopupFrame::IsPopupShowing()); // while it animates out
        // The result is reported when the closing animation ends, not at the click.
        EXPECT_TRUE(Closed.isEmpty());
        Finish();
        EXPECT_EQ(Closed, QList<R>({ R::mrOK }));
        EXPECT_FALSE(TQuarvelPopupFrame::IsPopupShowing());
        EXPECT_EQ(Content->Parent(), Holder);
        EXPECT_EQ(Content->Align(), C.Align);
        EXPECT_EQ(Content->Visible(), C.Visible);
        EXPECT_EQ(Content->BoundsRect(), Before);
        EXPECT_TRUE(Overlay.isNull());
    }
}

// With neither parent nor owner there is nowhere to put the control back, so the overlay's free
// takes it along. A caller that passes such a control must not use it after the close.
TEST_F(PopupFrameTest, AControlWithoutParentStaysInTheOverlayAndGoesWithIt)
{
    QPointer<fw::TRectangle> Loose = new fw::TRectangle(nullptr);
    Loose->SetSize(100, 40);
    TQuarvelPopupRequest Request = Sized(300, 200);
    Request.Control = Loose;
    ASSERT_NE(Show(Request), nullptr);
    TQuarvelPopupFrame::ClosePopup();
    Finish();
    EXPECT_TRUE(Loose.isNull());
}

TEST_F(PopupFrameTest, NothingIsShownWithoutControlOrForm)
{
    TQuarvelPopupRequest Request = Sized(300, 200);
    // Calls ShowPopup directly, because the Show helper would fill in Content.
    EXPECT_EQ(TQuarvelPopupFrame::ShowPopup(Request), nullptr); // no control
    Form->Hide();
    EXPECT_EQ(Show(Request), nullptr);
    EXPECT_FALSE(TQuarvelPopupFrame::IsPopupShowing());
    // A refused show must not have touched the control: the form is checked before anything is
    // moved.
    EXPECT_EQ(Content->Parent(), Holder);
}

TEST_F(PopupFrameTest, NinePlacementsWithinTheMargin)
{
    // A 300 x 200 card in an 800 x 600 form with a margin of 15.
    const struct {
        P Placement;
        // The far positions are the form less card and margin: 800 - 300 - 15 = 485 and 600 - 200
        // - 15 = 385. The centre is half of what is left: (800 - 300) / 2 = 250 and (600 - 200) /
        // 2 = 200.
        fw::TPointF At;
    } Cases[] = {
        { P::ppCenter, { 250, 200 } },
        { P::ppTopLeft, { 15, 15 } },
        { P::ppTopCenter, { 250, 15 } },
        { P::ppTopRight, { 485, 15 } },
        { P::ppCenterLeft, { 15, 200 } },
        { P::ppCenterRight, { 485, 200 } },
        { P::ppBottomLeft, { 15, 385 } },
        { P::ppBottomCenter, { 250, 385 } },
        { P::ppBottomRight, { 485, 385 } },
    };
    for (const auto& C : Cases) {
        TQuarvelPopupFrame* Frame = Show(Sized(300, 200, C.Placement));
        ASSERT_NE(Frame, nullptr);
        ExpectPoint(Frame->TargetPosition(), C.At, "target");
        ExpectPoint(PositionOf(Frame), C.At, "position"); // a fade moves nothing
        EXPECT_FLOAT_EQ(Frame->Width(), 300);
        EXPECT_FLOAT_EQ(Frame->Height(), 200);
        // With a margin of 15 no side reaches the overlay's edge, so no corner is squared in any
        // placement.
        EXPECT_EQ(Frame->PopupBackground()->Corners(), fw::AllCorners) << int(C.Placement);
        // Closed and freed before the next case, so each show starts with no popup that it would
        // have to replace.
        TQuarvelPopupFrame::ClosePopupSilent();
        Finish();
    }
}

TEST_F(PopupFrameTest, FiveDirectionsSlideFromBeyondTheirEdgeAndBack)
{
    // The centred 300 x 200 card rests at (250, 200) in the 800 x 600 overlay.
    const struct {
        D Direction;
        // The offset from the resting place to the start. It puts the card 10 beyond the edge:
        // from the bottom it starts at 200 + 410 = 610 in a form 600 high, from the left at 250 -
        // 560 = -310 with its right side at -10.
        fw::TPointF Distance;
    } Cases[] = {
        { D::pdNone, { 0, 0 } }, { D::pdFromBottom, { 0, 410 } }, // 600 - 200 + 10
        { D::pdFromTop, { 0, -410 } }, // -(200 + 200 + 10)
        { D::pdFromLeft, { -560, 0 } }, // -(250 + 300 + 10)
        { D::pdFromRight, { 560, 0 } }, // 800 - 250 + 10
    };
    const fw::TPointF Rest { 250, 200 };
    for (const auto& C : Cases) {
        TQuarvelPopupRequest Request = Sized(300, 200);
        Request.Direction = C.Direction;
        TQuarvelPopupFrame* Frame = Show(Request);
        ASSERT_NE(Frame, nullptr);
        ExpectPoint(Frame->SlideDistance(), C.Distance, "distance");
        // Read before the clock moves, so this is the starting place. For pdNone the distance is
        // zero and the card already rests.
        ExpectPoint(PositionOf(Frame), { Rest.X + C.Distance.X, Rest.Y + C.Distance.Y }, "start");
        // A slide fades the dim rectangle; a plain popup fades the whole overlay.
        fw::TControl* Faded
            = C.Direction == D::pdNone ? static_cast<fw::TControl*>(OverlayOf(Frame)) : Frame->DimRectangle();
        EXPECT_FLOAT_EQ(Faded->Opacity(), 0);

        fw::TClock::Advance(300);
        ExpectPoint(PositionOf(Frame), Rest, "rest");
        EXPECT_FLOAT_EQ(Faded->Opacity(), 1);

        TQuarvelPopupFrame::ClosePopup();
        // 80 ms falls inside both closing animations, the 100 ms fade and the 200 ms slide.
        fw::TClock::Advance(80);
        if (C.Direction != D::pdNone) {
            EXPECT_TRUE(TQuarvelPopupFrame::IsPopupShowing()); // on its way out
            // The share of the way out, 0 at rest and 1 beyond the edge. Dividing by the signed
            // distance makes it positive for all four slides; pdNone is left out because both of
            // its distances are zero.
            const float Moved = C.Distance.X != 0 ? (PositionOf(Frame).X - Rest.X) / C.Distance.X
                                                  : (PositionOf(Frame).Y - Rest.Y) / C.Distance.Y;
            EXPECT_GT(Moved, 0);
            EXPECT_LT(Moved, 1);
        }
        Finish();
        EXPECT_FALSE(TQuarvelPopupFrame::IsPopupShowing());
        // Taking the result off the list leaves it empty for the next direction. A close through
        // ClosePopup counts as a cancel.
        EXPECT_EQ(Closed.takeLast(), R::mrCancel);
    }
}

TEST_F(PopupFrameTest, PlainPopupFadesInOverTwoTenthsAndOutOverOneTenth)
{
    TQuarvelPopupFrame* Frame = Show(Sized(300, 200));
    fw::TLayout* Overlay = OverlayOf(Frame);
    fw::TClock::Advance(100);
    // Halfway through the 200 ms fade. The wide range from 0.3 to 0.7 accepts a curve that is not
    // strictly linear.
    EXPECT_GT(Overlay->Opacity(), 0.3f);
    EXPECT_LT(Overlay->Opacity(), 0.7f);
    fw::TClock::Advance(100);
    EXPECT_FLOAT_EQ(Overlay->Opacity(), 1);
    TQuarvelPopupFrame::ClosePopup();
    fw::TClock::Advance(80);
    EXPECT_TRUE(Closed.isEmpty());
    // 80 + 40 = 120 ms passes the end of the 100 ms fade. The callback has run by then although
    // the test has not emptied the event queue: only the free is deferred.
    fw::TClock::Advance(40);
    EXPECT_EQ(Closed, QList<R>({ R::mrCancel }));
}

// A corner on a touching edge loses its rounding, with one exception: a sheet of full width keeps
// the two corners of its free top edge round, although its left and right sides touch.
TEST_F(PopupFrameTest, CornersAgainstTheOverlayAreSquare)
{
    using C = fw::TCorner;
    const struct {
        const char* What;
        // The margin is 0 in all four, since a card with a margin cannot touch the edge. The
        // request for 2000 x 2000 is cut to the 800 x 600 form.
        TQuarvelPopupRequest Request;
        // Left, top, right, bottom. Against the right edge: 800 - 300 = 500 across and (600 - 200)
        // / 2 = 200 down.
        fw::TRectF Card;
        fw::TCorners Rounded;
    } Cases[] = {
        { "bottom sheet: the full width on the bottom edge", Sized(0, 200, P::ppBottomCenter, 0), { 0, 400, 800, 600 },
            fw::TCorners(C::TopLeft) | C::TopRight },
        { "against the top-left corner", Sized(300, 200, P::ppTopLeft, 0), { 0, 0, 300, 200 },
            fw::TCorners(C::BottomRight) },
        { "against the right edge", Sized(300, 200, P::ppCenterRight, 0), { 500, 200, 800, 400 },
            fw::TCorners(C::TopLeft) | C::BottomLeft },
        { "as large as the space", Sized(2000, 2000, P::ppCenter, 0), { 0, 0, 800, 600 }, fw::TCorners() },
    };
    for (const auto& Case : Cases) {
        TQuarvelPopupFrame* Frame = Show(Case.Request);
        ASSERT_NE(Frame, nullptr);
        EXPECT_EQ(fw::TRectF(Frame->TargetPosition(), Frame->Width(), Frame->Height()), Case.Card) << Case.What;
        EXPECT_EQ(Frame->PopupBackground()->Corners(), Case.Rounded) << Case.What;
        // The shadow lies behind the card and has to follow the same corners, or it would not
        // match the card's outline.
        EXPECT_EQ(Frame->ShadowRectangle()->Corners(), Case.Rounded) << Case.What;
        TQuarvelPopupFrame::ClosePopupSilent();
        Finish();
    }
}

TEST_F(PopupFrameTest, TouchingSidesReachUnderTheSystemBarsWhileTheContentStaysClear)
{
    // Set before the first show, since placement reads the insets. TearDown removes it again.
    fw::SetDisplayService(std::make_unique<TInsetDisplays>(fw::TRectF(10, 30, 20, 40)));
    // The space is (10, 30) - (780, 560).
    const struct {
        const char* What;
        TQuarvelPopupRequest Request;
        bool RespectSafeArea;
        // The sheet is first placed in the space, from 560 - 200 = 360 to 560, and then its
        // touching sides stretch to 0, 800 and 600, so it ends up 240 high. The centred card uses
        // the middle of the space: (10 + 780) / 2 - 150 = 245 and (30 + 560) / 2 - 100 = 195.
        fw::TRectF Card;
        // The usual 20, plus the inset on each side that was stretched: 20 + 10 left, 20 + 20
        // right, 20 + 40 at the bottom. The sheet's top does not touch, so it keeps 20.
        fw::TRectF Padding;
    } Cases[] = {
        { "bottom sheet: left, right and bottom touch", Sized(0, 200, P::ppBottomCenter, 0), true, { 0, 360, 800, 600 },
            { 30, 20, 40, 60 } },
        { "centred: nothing touches", Sized(300, 200), true, { 245, 195, 545, 395 }, { 20, 20, 20, 20 } },
        { "safe area ignored", Sized(0, 200, P::ppBottomCenter, 0), false, { 0, 400, 800, 600 }, { 20, 20, 20, 20 } },
    };
    for (const auto& C : Cases) {
        TQuarvelPopupRequest Request = C.Request;
        Request.RespectSafeArea = C.RespectSafeArea;
        TQuarvelPopupFrame* Frame = Show(Request);
        ASSERT_NE(Frame, nullptr);
        EXPECT_EQ(fw::TRectF(Frame->TargetPosition(), Frame->Width(), Frame->Height()), C.Card) << C.What;
        EXPECT_EQ(Frame->PopupLayout()->Padding()->Rect(), C.Padding) << C.What;
        TQuarvelPopupFrame::ClosePopupSilent();
        Finish();
    }
}

TEST_F(PopupFrameTest, ASnapshotStandsInForTheCardWhileItMoves)
{
    TQuarvelPopupRequest Request = Sized(0, 200); // as wide as the form allows
    Request.Direction = D::pdFromBottom;
    TQuarvelPopupFrame* Frame = Show(Request);
    // The picture is there as soon as ShowPopup returns, with the real layout hidden behind it at
    // the same bounds, so the swap is not visible as a jump.
    ASSERT_NE(Frame->Snapshot(), nullptr);
    EXPECT_FALSE(Frame->PopupLayout()->Visible());
    EXPECT_EQ(Frame->Snapshot()->BoundsRect(), Frame->PopupLayout()->BoundsRect());
    EXPECT_FLOAT_EQ(Frame->DimRectangle()->Opacity(), 0); // the picture left the fade where it was

    fw::TClock::Advance(300);
    // Once at rest the picture is dropped and the real layout shows again, as only that one has
    // controls to work with.
    EXPECT_EQ(Frame->Snapshot(), nullptr);
    EXPECT_TRUE(Frame->PopupLayout()->Visible());

    TQuarvelPopupFrame::ClosePopup();
    // Closing takes a fresh picture, so changes made to the content while it was open are in it.
    ASSERT_NE(Frame->Snapshot(), nullptr);
    EXPECT_FALSE(Frame->PopupLayout()->Visible());
    // A new size makes the picture stale: the real card shows again, laid out for its size.
    Form->SetClientWidth(700);
    // 700 - 2 * 15 = 670. A width of 0 is worked out again whenever the form changes size, even
    // during the close.
    EXPECT_FLOAT_EQ(Frame->Width(), 670);
    EXPECT_EQ(Frame->Snapshot(), nullptr);
    EXPECT_TRUE(Frame->PopupLayout()->Visible());
    // 670 less the padding of 20 on both sides, which shows that the row was laid out again along
    // with the card.
    EXPECT_FLOAT_EQ(Frame->ButtonRow()->Width(), 630);
}

TEST_F(PopupFrameTest, ACanCloseVetoHoldsForEveryWayButTheSilentClose)
{
    QList<R> Asked;
    TQuarvelPopupRequest Request = Sized(300, 200);
    Request.ButtonType = B::mbOKCancel;
    // Refuses each time and notes what it was asked, so the list shows that the five ways to
    // cancel and the OK button all pass through here.
    Request.CanClose = [&Asked](R Result) {
        Asked.append(Result);
        return false;
    };
    TQuarvelPopupFrame* Frame = Show(Request);
    // Lets the opening fade end, so the input below meets a popup at rest.
    fw::TClock::Advance(250);

    Frame->PopupButtons()[1]->Click(); // Cancel
    uint16_t Key = fw::vkEscape;
    QChar Ch;
    // KeyUp takes the key by reference. After a refused close it leaves the key as it was, so the
    // form may still act on it.
    Frame->KeyUp(Key, Ch, {});
    EXPECT_EQ(Key, fw::vkEscape); // not consumed
    Key = fw::vkHardwareBack;
    Frame->KeyUp(Key, Ch, {});
    // The request leaves CloseOnBackgroundClick at its default, which lets this click ask to
    // close.
    Frame->DimRectangle()->Click();
    TQuarvelPopupFrame::ClosePopup();
    Frame->PopupButtons()[0]->Click(); // OK
    Finish();
    EXPECT_EQ(Asked, QList<R>({ R::mrCancel, R::mrCancel, R::mrCancel, R::mrCancel, R::mrCancel, R::mrOK }));
    // A refusal leaves no trace: the popup is not marked as closing and is still the current one,
    // so it can be closed later.
    EXPECT_FALSE(Frame->IsClosing());
    EXPECT_EQ(TQuarvelPopupFrame::Current(), Frame);

    TQuarvelPopupFrame::ClosePopupSilent();
    // A silent close counts as cancelled at once, although it asks nothing and reports nothing.
    EXPECT_TRUE(TQuarvelPopupFrame::GetWasCancelled());
    Frame->PopupButtons()[0]->Click(); // ignored while closing silently
    Finish();
    // Still the six from before: neither the silent close nor the late click asked again.
    EXPECT_EQ(Asked.size(), 6);
    EXPECT_TRUE(Closed.isEmpty());
    EXPECT_FALSE(TQuarvelPopupFrame::IsPopupShowing());
    EXPECT_EQ(Content->Parent(), Holder);
}

TEST_F(PopupFrameTest, BackgroundClickCancelsOnlyWhenAsked)
{
    for (const bool CloseOnBackground : { true, false }) {
        TQuarvelPopupRequest Request = Sized(300, 200);
        Request.CloseOnBackgroundClick = CloseOnBackground;
        TQuarvelPopupFrame* Frame = Show(Request);
        Frame->DimRectangle()->Click();
        EXPECT_EQ(Frame->IsClosing(), CloseOnBackground);
        if (!Frame->IsClosing())
            TQuarvelPopupFrame::ClosePopupSilent();
        Finish();
    }
    // Only the first round reports. In the second the click does nothing, and the silent close
    // that ends it makes no callback.
    EXPECT_EQ(Closed, QList<R>({ R::mrCancel }));
}

TEST_F(PopupFrameTest, ButtonsTakeTheirConfigurationsAndCentreInTheRow)
{
    // The request keeps pointers to these, so they have to outlive the popup; each round runs
    // Finish before it ends.
    TQuarvelDialogButtonConfig Yes, Custom;
    Yes.SetText(QStringLiteral("Sure"));
    Yes.SetButtonStyle(TQuarvelButtonStyle::bsSuccess);
    Custom.SetButtonStyle(TQuarvelButtonStyle::bsDanger); // empty text: the default caption
    int CustomClicks = 0;
    Custom.SetOnClick([&CustomClicks](fw::TObject*) { ++CustomClicks; });

    const struct {
        float CardWidth;
        float ButtonWidth;
        // The buttons are centred as a group. In the 290 row they take 3 * 80 + 2 * 10 = 260,
        // which leaves 15 at each end; in the 760 row they take 470, which leaves 145.
        float FirstX;
    } Cases[] = {
        { 330, 80, 15 }, // (290 - 40 - 20) / 3 = 76.7 is raised to 80
        { 800, 150, 145 }, // 233.3 is cut to 150
    };
    // Wide enough for the 800 card with its margins; at 800 the form would cut it to 770.
    Form->SetClientWidth(1000);
    for (const auto& C : Cases) {
        TQuarvelPopupRequest Request = Sized(C.CardWidth, 200);
        Request.ButtonType = B::mbYesNoCustom;
        Request.Configs.Yes = &Yes;
        Request.Configs.Custom = &Custom;
        TQuarvelPopupFrame* Frame = Show(Request);
        fw::TClock::Advance(250);
        const QList<TQuarvelAdvancedButton*>& Buttons = Frame->PopupButtons();
        ASSERT_EQ(Buttons.size(), 3);
        EXPECT_EQ(Buttons[0]->Text(), QStringLiteral("Sure"));
        EXPECT_EQ(Buttons[0]->ButtonStyle(), TQuarvelButtonStyle::bsSuccess);
        EXPECT_EQ(Buttons[1]->Text(), QStringLiteral("No"));
        EXPECT_EQ(Buttons[1]->ButtonStyle(), TQuarvelButtonStyle::bsPrimary); // the starting style
        EXPECT_EQ(Buttons[2]->Text(), QStringLiteral("Custom"));
        EXPECT_EQ(Buttons[2]->ButtonStyle(), TQuarvelButtonStyle::bsDanger);
        // The tag carries the result that the button stands for, so a button can be found by its
        // meaning rather than its index.
        EXPECT_EQ(Buttons[2]->Tag(), int64_t(R::mrCustom));
        for (qsizetype I = 0; I < Buttons.size(); ++I) {
            EXPECT_FLOAT_EQ(Buttons[I]->Position()->X(), C.FirstX + float(I) * (C.ButtonWidth + 10));
            EXPECT_FLOAT_EQ(Buttons[I]->Position()->Y(), 10);
            EXPECT_FLOAT_EQ(Buttons[I]->Width(), C.ButtonWidth);
        }

        Buttons[2]->Click(); // its configuration's event runs; the popup stays
        EXPECT_FALSE(Frame->IsClosing());
        // No was given no configuration, so its click closes the popup with its own result.
        Buttons[1]->Click();
        Finish();
        EXPECT_EQ(Closed.takeLast(), R::mrNo);
    }
    // One click in each of the two rounds.
    EXPECT_EQ(CustomClicks, 2);
}

TEST_F(PopupFrameTest, HeightMakesRoomForTheControl)
{
    Content->SetHeight(100);
    const struct {
        B Buttons;
        float Requested;
        // The larger of the request and the control's 100 + 110, then cut to the form's 600 - 2 *
        // 15 = 570.
        float Height;
    } Cases[] = {
        { B::mbOK, 150, 210 }, // placement keeps 110 around the control
        { B::mbOK, 400, 400 },
        { B::mbOK, 900, 570 }, // no taller than the form less its margins
        // The building asks only 40 around the control, placement still 110.
        { B::mbNone, 50, 210 },
    };
    for (const auto& C : Cases) {
        TQuarvelPopupRequest Request = Sized(300, C.Requested);
        Request.ButtonType = C.Buttons;
        TQuarvelPopupFrame* Frame = Show(Request);
        EXPECT_FLOAT_EQ(Frame->Height(), C.Height) << C.Requested;
        TQuarvelPopupFrame::ClosePopupSilent();
        Finish();
    }
}

TEST_F(PopupFrameTest, WithoutButtonsThereIsNoButtonRow)
{
    // Fault: laying out the button row divided by the number of buttons, none with mbNone.
    TQuarvelPopupRequest Request = Sized(300, 200);
    Request.ButtonType = B::mbNone;
    TQuarvelPopupFrame* Frame = Show(Request);
    fw::TClock::Advance(250);
    EXPECT_TRUE(Frame->PopupButtons().isEmpty());
    EXPECT_FALSE(Frame->ButtonRow()->Visible());
    EXPECT_FLOAT_EQ(Frame->ButtonRow()->Height(), 0);
    Form->SetClientWidth(600); // places the card again
    EXPECT_FLOAT_EQ(Frame->Width(), 300);
    // A division by zero in float gives an infinity or NaN, not a crash, and would spread
    // unnoticed into the sizes worked out from it.
    EXPECT_TRUE(std::isfinite(Frame->ContentScrollBox()->Height()));
}

TEST_F(PopupFrameTest, ATallControlScrollsInsideTheCard)
{
    Content->SetHeight(2000);
    TQuarvelPopupFrame* Frame = Show(Sized(300, 200));
    fw::TClock::Advance(250);
    // The control would need 2000 + 110, so the card stops at 570, while its content layout below
    // keeps the full 2000 and leaves something to scroll.
    EXPECT_FLOAT_EQ(Frame->Height(), 570);
    EXPECT_FLOAT_EQ(Frame->ContentLayout()->Height(), 2000);
    Frame->ContentScrollBox()->SetViewportPosition({ 0, 500 });
    // The scroll box is no taller than the 570 card, so there are at least 1430 to scroll and 500
    // is kept unchanged.
    EXPECT_FLOAT_EQ(Frame->ContentScrollBox()->ViewportPosition().Y, 500);
}

TEST_F(PopupFrameTest, ANewPopupReplacesTheCurrentOne)
{
    // A second control, because showing the one that is already hosted follows other rules.
    auto* Other = new fw::TRectangle(Form);
    Other->SetParent(Holder);
    Other->SetSize(100, 30);
    TQuarvelPopupRequest Sliding = Sized(300, 200);
    Sliding.Direction = D::pdFromBottom; // 0.2 s out
    QPointer<TQuarvelPopupFrame> First = Show(Sliding);
    fw::TClock::Advance(250);

    TQuarvelPopupRequest Fading = Sized(300, 200); // 0.2 s in
    Fading.Control = Other;
    TQuarvelPopupFrame* Second = Show(Fading);
    ASSERT_NE(Second, First.data());
    // The old popup is only closing, not gone: for the length of its slide both exist, and the new
    // one is current from the start.
    EXPECT_TRUE(First->IsClosing());
    EXPECT_EQ(TQuarvelPopupFrame::Current(), Second);

    // Fault: the first popup, finishing its close after the second was shown, cleared the
    // current popup, so the second could no longer be closed as the current one.
    fw::TClock::Advance(250);
    fw::TThread::ProcessQueuedEvents();
    EXPECT_TRUE(First.isNull());
    // Being replaced is an ordinary close with a cancel, so the first popup's callback does run.
    EXPECT_EQ(Closed, QList<R>({ R::mrCancel }));
    EXPECT_EQ(TQuarvelPopupFrame::Current(), Second);
    EXPECT_TRUE(TQuarvelPopupFrame::IsPopupShowing());
    EXPECT_EQ(Content->Parent(), Holder);
}

TEST_F(PopupFrameTest, WasCancelledLastsIntoTheCloseCallback)
{
    // Fault: the close callback ran after the popup stopped being current, so it always read
    // false; the answer of the popup that closed last now stays until the next one shows.
    TQuarvelPopupRequest Request = Sized(300, 200);
    Request.ButtonType = B::mbOKCancel;
    // The third round matters: after a cancel, the next show must reset the answer before its own
    // button is clicked.
    for (const int Button : { 0, 1, 0 }) {
        TQuarvelPopupFrame* Frame = Show(Request);
        EXPECT_FALSE(TQuarvelPopupFrame::GetWasCancelled());
        Frame->PopupButtons()[Button]->Click();
        Finish();
        EXPECT_EQ(TQuarvelPopupFrame::GetWasCancelled(), Button == 1);
    }
    EXPECT_EQ(Closed, QList<R>({ R::mrOK, R::mrCancel, R::mrOK }));
    EXPECT_EQ(CancelledInCallback, QList<bool>({ false, true, false }));
}

TEST_F(PopupFrameTest, ShowingTheHostedControlAgain)
{
    TQuarvelPopupRequest Refusing = Sized(300, 200);
    // Without the refusal the second show would close this popup and open another.
    Refusing.CanClose = [](R) { return false; };
    TQuarvelPopupFrame* First = Show(Refusing);
    fw::TClock::Advance(250);
    // Still open and still hosting it: that popup stays and nothing new is shown.
    EXPECT_EQ(Show(Sized(300, 200)), First);
    EXPECT_EQ(Form->Children().size(), 2); // the holder and one overlay

    // Closing: the control moves into a new popup, and the state from before the first show is
    // what comes back at the end.
    First->CloseSilent();
    // Shown before the clock moves, so the first popup is still animating out and Content is still
    // inside it.
    TQuarvelPopupFrame* Second = Show(Sized(300, 200));
    ASSERT_NE(Second, First);
    EXPECT_EQ(Content->Parent(), Second->ContentLayout());
    fw::TClock::Advance(250);
    fw::TThread::ProcessQueuedEvents();
    // The first popup has finished its close by now. Had it put the control back as usual, it
    // would have pulled it out of the second one.
    EXPECT_EQ(Content->Parent(), Second->ContentLayout()); // the first popup let go of it
    TQuarvelPopupFrame::ClosePopup();
    Finish();
    EXPECT_EQ(Content->Parent(), Holder);
    // Left and top as set, right and bottom as 5 + 200 and 6 + 50. Saving the state at the second
    // show would have brought back the first card's layout instead.
    EXPECT_EQ(Content->BoundsRect(), fw::TRectF(5, 6, 205, 56));
}
