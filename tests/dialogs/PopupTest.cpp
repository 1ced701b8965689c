// The popup component: the named control's visibility, heights, colours, button events,
// OnBeforeClose and OnClose, and the popup it leaves behind when freed.

#include "dialogs/Quarvel.Popup.h"

#include "controls/Quarvel.AdvancedButton.h"
#include "core/Quarvel.StyleController.h"
#include "registration/Quarvel.Registration.h"

#include "framework/Clock.h"
#include "framework/Exceptions.h"
#include "framework/FormStreams.h"
#include "framework/Forms.h"
#include "framework/Threads.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Quarvel;
using R = TQuarvelMessageResult;
using B = TQuarvelMessageButtons;

namespace {

// Drives the component rather than the frame: it builds the request from its properties, and tests
// look at the result through the frame's current popup. The 700 high form leaves 670 for a card,
// so the heights tested here are not cut.
class PopupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form->SetClientWidth(800);
        Form->SetClientHeight(700);
        Holder->SetParent(Form);
        Holder->SetBounds(0, 0, 400, 400);
        Content->SetParent(Holder);
        Content->SetBounds(0, 0, 200, 100);
        Form->Show();
        fw::Screen->SetActiveForm(Form);
        // Assigning hides Content at once, so it has to be visible and in its holder beforehand
        // for the saved state to be the one expected later.
        Popup->SetControl(Content);
        Popup->SetOnClose([this](fw::TObject* Sender, R Result) {
            EXPECT_EQ(Sender, Popup.data());
            // Logs the number of the result: 1 for mrOK, 2 for mrCancel. Callbacks write to the
            // same log, which makes their order testable.
            Log << QStringLiteral("close %1").arg(int(Result));
        });
    }
    void TearDown() override
    {
        // Gets past a veto left by a test and adds nothing to the log. The form is freed only
        // after the popup is gone, and it takes the component with it.
        TQuarvelPopupFrame::ClosePopupSilent();
        Finish();
        fw::Screen->SetActiveForm(nullptr);
        if (Form)
            Form->Free();
    }

    static void Finish()
    {
        fw::TClock::Advance(300);
        fw::TThread::ProcessQueuedEvents();
    }

    // Looks in the current popup, so one must be showing. Null means that this popup has no button
    // for the result.
    static TQuarvelAdvancedButton* ButtonOf(R Result)
    {
        for (TQuarvelAdvancedButton* Button : TQuarvelPopupFrame::Current()->PopupButtons())
            if (Button->Tag() == int64_t(Result))
                return Button;
        return nullptr;
    }

    QPointer<fw::TForm> Form = new fw::TForm(nullptr);
    fw::TLayout* Holder = new fw::TLayout(Form);
    fw::TRectangle* Content = new fw::TRectangle(Form);
    // Owned by the form, and guarded because some tests free it early.
    QPointer<TQuarvelPopup> Popup = new TQuarvelPopup(Form);
    QStringList Log;
};

} // namespace

TEST_F(PopupTest, TheControlHidesUntilShownAndGetsItsVisibilityBack)
{
    EXPECT_FALSE(Content->Visible());
    auto* Hidden = new fw::TRectangle(Form);
    Hidden->SetParent(Holder);
    Hidden->SetVisible(false);
    // Changing the control gives the old one its visibility back before the new one is taken over.
    Popup->SetControl(Hidden);
    EXPECT_TRUE(Content->Visible()); // the previous control as it was when assigned

    Popup->SetControl(Content);
    Popup->Show();
    // The component's hiding lasts only until the control is inside a popup.
    EXPECT_TRUE(Content->Visible());
    Popup->Close();
    Finish();
    EXPECT_FALSE(Content->Visible()); // back on the form, hidden again
    EXPECT_EQ(Content->Parent(), Holder);

    Popup->Free();
    // Two states are kept apart: the popup returns the control hidden, as it found it, and the
    // component gives back the visibility from before the assignment when it is freed.
    EXPECT_TRUE(Content->Visible());
}

TEST_F(PopupTest, AFreedControlIsForgotten)
{
    Content->Free();
    // The component notices the free and drops its pointer, so the show below fails with a clear
    // message instead of reaching a dead control.
    EXPECT_EQ(Popup->Control(), nullptr);
    try {
        Popup->Show();
        // Reached only if Show returns normally; the catch below also compares the message text.
        FAIL() << "no exception";
    } catch (const fw::Exception& E) {
        EXPECT_EQ(
            E.Message(), QStringLiteral("TQuarvelPopup: Control property must be assigned before showing the popup"));
    }
    EXPECT_FALSE(Popup->IsDisplaying());
}

TEST_F(PopupTest, RequestedHeightBySettings)
{
    const struct {
        bool AutoHeight;
        float DesignHeight;
        float ControlHeight;
        // With AutoHeight the control's height + 110 counts, at least 150, and DesignHeight is
        // ignored: 400 + 110 = 510. Without it, DesignHeight wins unless it is 0.
        float Height;
    } Cases[] = {
        { true, 300, 20, 150 }, // 20 + 110 raised to 150
        { false, 0, 20, 250 }, // DesignHeight 0: PopupHeight
        { false, 320, 20, 320 },
        { true, 300, 400, 510 },
    };
    Popup->SetPopupHeight(250);
    for (const auto& C : Cases) {
        Popup->SetAutoHeight(C.AutoHeight);
        Popup->SetDesignHeight(C.DesignHeight);
        // The control is back in its holder by now, since the round before ended with Finish, so
        // this changes its own height and not a hosted layout.
        Content->SetHeight(C.ControlHeight);
        Popup->Show();
        EXPECT_FLOAT_EQ(TQuarvelPopupFrame::Current()->Height(), C.Height);
        Popup->CloseSilent();
        Finish();
    }
}

TEST_F(PopupTest, ColoursComeFromTheStyleControllerWhenOneIsSet)
{
    auto* Controller = new TQuarvelStyleController(Form);
    Controller->SetColorScheme(TQuarvelGridColorScheme::gcsDark);
    Popup->SetStyleController(Controller);
    Popup->Show();
    TQuarvelPopupFrame* Frame = TQuarvelPopupFrame::Current();
    // Colours are read from the controller when the popup is shown, so the scheme has to be set
    // first.
    EXPECT_EQ(Frame->DimRectangle()->Fill()->Color(), 0xB3000000u);
    EXPECT_EQ(Frame->PopupBackground()->Fill()->Color(), 0xFF2B3035u);
    Popup->CloseSilent();
    Finish();

    Controller->Free();
    // A freed controller is forgotten, and the next show falls back to the component's own
    // colours, a white card here.
    EXPECT_EQ(Popup->StyleController(), nullptr);
    Popup->Show();
    EXPECT_EQ(TQuarvelPopupFrame::Current()->PopupBackground()->Fill()->Color(), 0xFFFFFFFFu);
}

TEST_F(PopupTest, ButtonEventsReplaceTheConfigurationsClicksAtEveryShow)
{
    Popup->SetButtonType(B::mbOKCancel);
    int OKClicks = 0;
    // A button with an event does not close by itself; the handler has to do it, and its Close
    // carries no trace of which button was clicked.
    Popup->SetOnOKClick([&](fw::TObject*) {
        ++OKClicks;
        Popup->Close();
    });
    int DirectClicks = 0;
    // Set directly on the configuration. As the component has no event for Cancel, the show
    // overwrites this with nothing, and the button closes the popup as usual.
    Popup->Buttons()->Cancel()->SetOnClick([&](fw::TObject*) { ++DirectClicks; });

    Popup->ShowAsync([this] { Log << QStringLiteral("callback"); });
    ButtonOf(R::mrCancel)->Click(); // its direct handler was cleared: it closes
    Finish();
    EXPECT_EQ(DirectClicks, 0);
    // OnClose comes first and the callback given to ShowAsync second.
    EXPECT_EQ(Log, QStringList({ QStringLiteral("close 2"), QStringLiteral("callback") }));

    Log.clear();
    Popup->Show();
    ButtonOf(R::mrOK)->Click(); // the event runs; its Close reports mrCancel
    Finish();
    EXPECT_EQ(OKClicks, 1);
    // No callback entry: the one from the earlier ShowAsync belonged to that popup alone.
    EXPECT_EQ(Log, QStringList({ QStringLiteral("close 2") }));
}

TEST_F(PopupTest, OnBeforeCloseVetoesAllButTheSilentClose)
{
    Popup->SetButtonType(B::mbOKCancel);
    QList<R> Asked;
    Popup->SetOnBeforeClose([&](fw::TObject*, R Result, bool& AllowClose) {
        // Refuses each time, so the popup survives the Cancel button, Escape, the background click
        // and Close, each asking with mrCancel.
        Asked << Result;
        AllowClose = false;
    });
    Popup->ShowAsync([this] { Log << QStringLiteral("callback"); });
    TQuarvelPopupFrame* Frame = TQuarvelPopupFrame::Current();
    fw::TClock::Advance(300);

    ButtonOf(R::mrCancel)->Click();
    uint16_t Key = fw::vkEscape;
    QChar Ch;
    Frame->KeyUp(Key, Ch, {});
    Frame->DimRectangle()->Click();
    Popup->Close();
    EXPECT_EQ(Asked, QList<R>({ R::mrCancel, R::mrCancel, R::mrCancel, R::mrCancel }));
    EXPECT_FALSE(Frame->IsClosing());

    Popup->CloseSilent();
    // True as soon as the silent close begins, before the animation has run.
    EXPECT_TRUE(Popup->WasCancelled());
    Finish();
    // A silent close skips both OnClose and the callback, so code waiting on either never hears of
    // it.
    EXPECT_TRUE(Log.isEmpty());
    EXPECT_FALSE(Popup->IsDisplaying());
}

TEST_F(PopupTest, TheCallbackCanTellADismissalFromAConfirmation)
{
    for (const R Answer : { R::mrOK, R::mrCancel }) {
        // The callback gets no result, so it asks the component, whose answer must still hold
        // after the popup has closed.
        Popup->ShowAsync(
            [this] { Log << (Popup->WasCancelled() ? QStringLiteral("dismissed") : QStringLiteral("confirmed")); });
        if (Answer == R::mrOK)
            ButtonOf(R::mrOK)->Click();
        else
            Popup->Close();
        Finish();
    }
    EXPECT_EQ(Log,
        QStringList({ QStringLiteral("close 1"), QStringLiteral("confirmed"), QStringLiteral("close 2"),
            QStringLiteral("dismissed") }));
}

TEST_F(PopupTest, FreeingTheComponentClosesItsPopupSilently)
{
    // Fault: a component freed under its open popup left buttons pointing at its freed
    // configurations and callbacks pointing at itself.
    Popup->SetButtonType(B::mbOKCancel);
    Popup->ShowAsync([this] { Log << QStringLiteral("callback"); });
    // The frame outlives its component by one closing animation, and the guarded pointer shows
    // when it is really gone.
    QPointer<TQuarvelPopupFrame> Frame = TQuarvelPopupFrame::Current();
    Popup->Free();
    EXPECT_TRUE(Frame->IsClosing());
    Frame->PopupButtons().first()->Click(); // its configuration is gone; the click is ignored
    Finish();
    EXPECT_TRUE(Frame.isNull());
    // Neither OnClose nor the callback may run, since both would reach into the freed component.
    EXPECT_TRUE(Log.isEmpty());
    EXPECT_EQ(Content->Parent(), Holder);
    // Fault: the control came back hidden, as the popup had saved it, for good.
    EXPECT_TRUE(Content->Visible());
}

TEST_F(PopupTest, ButtonDefaultsAndAssign)
{
    TQuarvelPopupButtons* Buttons = Popup->Buttons();
    // Holds pointers to the component's own configurations, so the loop after the reset reads the
    // same objects that the first loop changed.
    const struct {
        TQuarvelDialogButtonConfig* Config;
        const char* Text;
        TQuarvelButtonStyle Style;
    } Cases[] = {
        { Buttons->OK(), "OK", TQuarvelButtonStyle::bsPrimary },
        { Buttons->Cancel(), "Cancel", TQuarvelButtonStyle::bsSecondary },
        { Buttons->Yes(), "Yes", TQuarvelButtonStyle::bsPrimary },
        { Buttons->No(), "No", TQuarvelButtonStyle::bsSecondary },
        { Buttons->Abort(), "Abort", TQuarvelButtonStyle::bsDanger },
        { Buttons->Retry(), "Retry", TQuarvelButtonStyle::bsPrimary },
        { Buttons->Ignore(), "Ignore", TQuarvelButtonStyle::bsSecondary },
        { Buttons->Close(), "Close", TQuarvelButtonStyle::bsPrimary },
        { Buttons->Custom(), "Custom", TQuarvelButtonStyle::bsSecondary },
    };
    for (const auto& C : Cases) {
        C.Config->SetText(QStringLiteral("changed"));
        C.Config->SetButtonSize(TQuarvelButtonSize::bsLarge);
    }
    // A separate set without an owner; Close is checked because a copy that missed a button would
    // keep that button's default text.
    TQuarvelPopupButtons Copy;
    Copy.Assign(Buttons);
    EXPECT_EQ(Copy.Close()->Text(), QStringLiteral("changed"));

    Popup->ResetButtonDefaults();
    for (const auto& C : Cases) {
        EXPECT_EQ(C.Config->Text(), QString::fromLatin1(C.Text));
        EXPECT_EQ(C.Config->ButtonStyle(), C.Style) << C.Text;
        EXPECT_EQ(C.Config->ButtonSize(), TQuarvelButtonSize::bsLarge) << C.Text; // only text and style reset
    }
}

TEST(PopupStreams, SettingsAndTheControlLinkSurviveAWriteAndRead)
{
    // The reader creates components from the class names in the text, so the classes have to be
    // registered first.
    RegisterQuarvelClasses();
    auto Form = std::make_unique<fw::TForm>(nullptr);
    auto* Shown = new fw::TRectangle(Form.get());
    // The link to the control is found again through this name, and so is the copy further down.
    Shown->SetName(QStringLiteral("Shown"));
    Shown->SetParent(Form.get());
    auto* Popup = new TQuarvelPopup(Form.get());
    Popup->SetName(QStringLiteral("Sheet"));
    Popup->SetControl(Shown);
    Popup->SetEdgeMargin(0);
    Popup->SetPlacement(TQuarvelPopupPlacement::ppBottomCenter);
    Popup->SetDirection(TQuarvelPopupDirection::pdFromBottom);
    Popup->SetButtonType(B::mbOKCancel);
    Popup->Buttons()->OK()->SetText(QStringLiteral("Change Password"));
    (new TQuarvelPopup(Form.get()))->SetName(QStringLiteral("Plain"));

    const QString Text = fw::WriteComponentText(Form.get());
    // Two popups are written: Sheet with a margin of 0 and Plain with the default 15. One mention
    // shows that defaults are left out.
    EXPECT_EQ(Text.count(QStringLiteral("EdgeMargin")), 1); // written only when not 15
    EXPECT_FALSE(Text.contains(QStringLiteral("PopupWidth")));
    std::unique_ptr<fw::TComponent> Back(fw::ReadComponentText(Text));
    ASSERT_NE(Back, nullptr);
    auto* Copy = dynamic_cast<TQuarvelPopup*>(Back->FindComponent(QStringLiteral("Sheet")));
    auto* ShownCopy = dynamic_cast<fw::TRectangle*>(Back->FindComponent(QStringLiteral("Shown")));
    ASSERT_NE(Copy, nullptr);
    ASSERT_NE(ShownCopy, nullptr);
    // The link has to lead to the control read along with it, not to the original, which is still
    // alive in the first form.
    EXPECT_EQ(Copy->Control(), ShownCopy);
    // Restoring the link hides the control just as SetControl does.
    EXPECT_FALSE(ShownCopy->Visible());
    EXPECT_FLOAT_EQ(Copy->EdgeMargin(), 0);
    EXPECT_EQ(Copy->Placement(), TQuarvelPopupPlacement::ppBottomCenter);
    EXPECT_EQ(Copy->Direction(), TQuarvelPopupDirection::pdFromBottom);
    EXPECT_EQ(Copy->ButtonType(), B::mbOKCancel);
    EXPECT_EQ(Copy->Buttons()->OK()->Text(), QStringLiteral("Change Password"));
    // Only the OK text was changed, so the other buttons come back with their defaults.
    EXPECT_EQ(Copy->Buttons()->Cancel()->Text(), QStringLiteral("Cancel"));
}
