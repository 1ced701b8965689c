// The message dialog: the overlay on the visible form, buttons and results per set, keys, the
// card's size and placement, closing, the synchronous wait and the component.

#include "dialogs/Quarvel.MessageDialog.Frame.h"
#include "dialogs/Quarvel.MessageDialog.h"

#include "../PixelProbe.h"
#include "controls/Quarvel.AdvancedButton.h"
#include "core/Quarvel.StyleController.h"
#include "richtext/Quarvel.AdvancedHTMLLabel.h"

#include "framework/Bitmap.h"
#include "framework/Canvas.h"
#include "framework/Forms.h"
#include "framework/Label.h"
#include "framework/ScrollBox.h"
#include "framework/Threads.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Quarvel;
using R = TQuarvelMessageResult;
using B = TQuarvelMessageButtons;

namespace {

// Shows the message dialog on an 800 x 600 form and checks what users and callers get from it.
// Show or ShowMessage puts a card inside an overlay on the visible form and returns the frame; a
// button click or a key then picks one result, hands it to the callback and detaches the overlay.
// The overlay itself is freed later from the thread queue, so buttons stay valid until
// ProcessQueuedEvents runs. ShowMessageSync waits for the answer, so those tests queue the click
// or Close before calling it. Which dialogs are open is static state, so each test has to leave
// none behind.
struct TMessageDialogResults {
    // One entry for each call of the callback, so the list shows a result reported twice as well
    // as one never reported.
    QList<R> Got;
    // The function points to this object, which has to be alive as long as a dialog can still
    // answer.
    TQuarvelMessageResultProc Proc()
    {
        return [this](R Result) { Got.append(Result); };
    }
};

class MessageDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The size tests calculate with 800 x 600 and change the width themselves where they need
        // a narrower form.
        Form->SetClientWidth(800);
        Form->SetClientHeight(600);
        Form->Show();
        fw::Screen->SetActiveForm(Form);
    }
    void TearDown() override
    {
        // A loop, because a test may leave more than one dialog open.
        while (TQuarvelMessageDialogFrame::IsShowing())
            TQuarvelMessageDialogFrame::Close();
        // Run while the form still exists, so that overlays waiting to be freed do not stay in the
        // queue for the next test.
        fw::TThread::ProcessQueuedEvents();
        fw::Screen->SetActiveForm(nullptr);
        if (Form)
            Form->Free();
    }

    // Uses the default look and the information icon. Returns null when there is no visible form
    // to show on.
    TQuarvelMessageDialogFrame* Show(B Set, TMessageDialogResults& Results,
        const QString& Message = QStringLiteral("Hello"), const TQuarvelMessageDialogConfigs& Configs = {})
    {
        return TQuarvelMessageDialogFrame::ShowMessage(
            QStringLiteral("Title"), Message, TQuarvelMessageIcon::miInformation, Set, Results.Proc(), {}, Configs);
    }

    // Drops the key that KeyUp may have changed; tests that need to know whether it was consumed
    // call KeyUp with a variable of their own.
    static void PressKey(TQuarvelMessageDialogFrame* Frame, uint16_t Key)
    {
        QChar Ch;
        Frame->KeyUp(Key, Ch, {});
    }

    QPointer<fw::TForm> Form = new fw::TForm(nullptr);
};

// Captions in the order of DialogButtons, which is also the order of the buttons in the row from
// left to right.
QStringList CaptionsOf(const TQuarvelMessageDialogFrame* Frame)
{
    QStringList Captions;
    for (const TQuarvelAdvancedButton* Button : Frame->DialogButtons())
        Captions << Button->Text();
    return Captions;
}

} // namespace

TEST_F(MessageDialogTest, ShowsAsOverlayOnTheVisibleForm)
{
    TMessageDialogResults Results;
    TQuarvelMessageDialogFrame* Frame = Show(B::mbOK, Results);
    ASSERT_NE(Frame, nullptr);
    auto* Overlay = qobject_cast<fw::TLayout*>(Frame->Parent());
    ASSERT_NE(Overlay, nullptr);
    // The form is both parent and owner of the overlay while the dialog is open; both links are
    // cut when it is answered.
    EXPECT_EQ(Overlay->Parent(), Form.data());
    EXPECT_EQ(Overlay->Owner(), Form.data());
    EXPECT_EQ(Form->Children().last(), Overlay); // in front of everything else
    // The overlay takes the mouse itself, so clicks beside the card do not reach the controls
    // behind it.
    EXPECT_TRUE(Overlay->HitTest());
    EXPECT_TRUE(TQuarvelMessageDialogFrame::IsShowing());
    EXPECT_EQ(TQuarvelMessageDialogFrame::Current(), Frame);
    EXPECT_EQ(Frame->TitleLabel()->Text(), QStringLiteral("Title"));
}

TEST_F(MessageDialogTest, NothingShownWithoutVisibleForm)
{
    // The form is still the screen's active one but no longer visible, and that is enough for
    // nothing to be shown. Callers have to expect a null frame.
    Form->Hide();
    TMessageDialogResults Results;
    EXPECT_EQ(Show(B::mbOK, Results), nullptr);
    EXPECT_FALSE(TQuarvelMessageDialogFrame::IsShowing());
}

TEST_F(MessageDialogTest, EveryButtonOfEverySetReportsItsResultOnce)
{
    const struct {
        B Set;
        QStringList Captions;
        QList<TQuarvelButtonStyle> Styles;
        QList<R> Results;
    } Cases[] = {
        { B::mbOK, { "OK" }, { TQuarvelButtonStyle::bsPrimary }, { R::mrOK } },
        { B::mbCancel, { "Cancel" }, { TQuarvelButtonStyle::bsSecondary }, { R::mrCancel } },
        { B::mbOKCancel, { "OK", "Cancel" }, { TQuarvelButtonStyle::bsPrimary, TQuarvelButtonStyle::bsSecondary },
            { R::mrOK, R::mrCancel } },
        { B::mbYesNo, { "Yes", "No" }, { TQuarvelButtonStyle::bsPrimary, TQuarvelButtonStyle::bsSecondary },
            { R::mrYes, R::mrNo } },
        // No turns to warning beside a Cancel.
        { B::mbYesNoCancel, { "Yes", "No", "Cancel" },
            { TQuarvelButtonStyle::bsPrimary, TQuarvelButtonStyle::bsWarning, TQuarvelButtonStyle::bsSecondary },
            { R::mrYes, R::mrNo, R::mrCancel } },
        { B::mbYesNoCustom, { "Yes", "No", "Custom" },
            { TQuarvelButtonStyle::bsPrimary, TQuarvelButtonStyle::bsSecondary, TQuarvelButtonStyle::bsPrimary },
            { R::mrYes, R::mrNo, R::mrCustom } },
        { B::mbAbortRetryIgnore, { "Abort", "Retry", "Ignore" },
            { TQuarvelButtonStyle::bsDanger, TQuarvelButtonStyle::bsWarning, TQuarvelButtonStyle::bsSecondary },
            { R::mrAbort, R::mrRetry, R::mrIgnore } },
        { B::mbRetryCancel, { "Retry", "Cancel" }, { TQuarvelButtonStyle::bsWarning, TQuarvelButtonStyle::bsSecondary },
            { R::mrRetry, R::mrCancel } },
    };
    for (const auto& C : Cases) {
        // A click ends the dialog, so each button gets a dialog of its own. Yes, No and Cancel,
        // for example, take three rounds.
        for (qsizetype I = 0; I < C.Results.size(); ++I) {
            TMessageDialogResults Results;
            TQuarvelMessageDialogFrame* Frame = Show(C.Set, Results);
            ASSERT_NE(Frame, nullptr);
            EXPECT_EQ(CaptionsOf(Frame), C.Captions) << int(C.Set);
            EXPECT_EQ(Frame->DialogButtons()[I]->ButtonStyle(), C.Styles[I]) << int(C.Set) << " " << I;
            // Fetched once before clicking. The button stays alive for the second click because
            // its overlay is freed only when the queue runs.
            TQuarvelAdvancedButton* Button = Frame->DialogButtons()[I];
            Button->Click();
            Button->Click(); // a second click while the first is handled is ignored
            fw::TThread::ProcessQueuedEvents();
            // Exactly one entry: the second click added nothing.
            EXPECT_EQ(Results.Got, QList<R> { C.Results[I] }) << int(C.Set) << " " << I;
            EXPECT_FALSE(TQuarvelMessageDialogFrame::IsShowing());
        }
    }
}

TEST_F(MessageDialogTest, EscapeAndBackKeyPickCancelElseLastButtonEnterTheFirst)
{
    // Escape and the back key take Cancel where the set has one and otherwise the last button, so
    // Yes/No gives No and Abort/Retry/Ignore gives Ignore. Enter takes the first button.
    const struct {
        B Set;
        uint16_t Key;
        R Expected;
    } Cases[] = {
        { B::mbOK, fw::vkEscape, R::mrOK }, { B::mbYesNo, fw::vkEscape, R::mrNo }, // no Cancel: the last button
        { B::mbYesNoCancel, fw::vkEscape, R::mrCancel }, { B::mbOKCancel, fw::vkHardwareBack, R::mrCancel },
        { B::mbAbortRetryIgnore, fw::vkHardwareBack, R::mrIgnore }, { B::mbRetryCancel, fw::vkEscape, R::mrCancel },
        { B::mbOKCancel, fw::vkReturn, R::mrOK }, { B::mbYesNoCancel, fw::vkReturn, R::mrYes },
        { B::mbCancel, fw::vkReturn, R::mrCancel }, // the only button
    };
    for (const auto& C : Cases) {
        TMessageDialogResults Results;
        TQuarvelMessageDialogFrame* Frame = Show(C.Set, Results);
        ASSERT_NE(Frame, nullptr);
        PressKey(Frame, C.Key);
        fw::TThread::ProcessQueuedEvents();
        EXPECT_EQ(Results.Got, QList<R> { C.Expected }) << int(C.Set);
    }

    TMessageDialogResults Results;
    TQuarvelMessageDialogFrame* Frame = Show(B::mbOK, Results);
    // A variable, because KeyUp takes the key by reference and would set it to 0 if it used it.
    uint16_t Other = fw::vkF2;
    QChar Ch;
    Frame->KeyUp(Other, Ch, {});
    EXPECT_EQ(Other, fw::vkF2); // other keys are left alone
    EXPECT_TRUE(Frame->IsOpen());
}

TEST_F(MessageDialogTest, KeysReachTheFocusedDialogThroughTheForm)
{
    TMessageDialogResults Results;
    // The frame is not needed here: showing the dialog has to give it the focus by itself.
    Show(B::mbOKCancel, Results);
    uint16_t Key = fw::vkEscape;
    QChar Ch;
    // Sent to the form and not to the frame, the way a real key press arrives.
    Form->KeyUp(Key, Ch, {});
    fw::TThread::ProcessQueuedEvents();
    EXPECT_EQ(Results.Got, QList<R> { R::mrCancel });
}

TEST_F(MessageDialogTest, NoButtonsConsumeEscapeAndStayUntilClose)
{
    TMessageDialogResults Results;
    TQuarvelMessageDialogFrame* Frame = Show(B::mbNone, Results);
    EXPECT_TRUE(Frame->DialogButtons().isEmpty());
    uint16_t Key = fw::vkEscape;
    QChar Ch;
    Frame->KeyUp(Key, Ch, {});
    // Escape is used up although there is no button to pick, so nothing behind the dialog can act
    // on it.
    EXPECT_EQ(Key, 0);
    EXPECT_TRUE(TQuarvelMessageDialogFrame::IsShowing());
    // Without buttons, Close is the way to take such a dialog down, and it reports no result.
    TQuarvelMessageDialogFrame::Close();
    EXPECT_FALSE(TQuarvelMessageDialogFrame::IsShowing());
    EXPECT_TRUE(Results.Got.isEmpty());
}

TEST_F(MessageDialogTest, ConfigurationSuppliesButtonAndItsClickRunsBeforeTheDialogCloses)
{
    TQuarvelDialogButtonConfig Yes;
    Yes.SetText(QStringLiteral("Sure"));
    Yes.SetButtonStyle(TQuarvelButtonStyle::bsSuccess);
    // Asks for a large button on purpose: caption and style are taken over below, the size is not.
    Yes.SetButtonSize(TQuarvelButtonSize::bsLarge);
    QList<QString> Order;
    fw::TObject* ClickSender = nullptr;
    Yes.SetOnClick([&](fw::TObject* Sender) {
        ClickSender = Sender;
        Order << QStringLiteral("click");
        TQuarvelMessageDialogFrame::Close(); // cannot close the dialog under its own click
    });
    // Holds plain pointers to configurations. Those left unset, such as the one for No, mean the
    // built-in caption and style.
    TQuarvelMessageDialogConfigs Configs;
    Configs.Yes = &Yes;
    TQuarvelMessageDialogFrame* Frame = TQuarvelMessageDialogFrame::ShowMessage(
        QStringLiteral("T"), QStringLiteral("M"), TQuarvelMessageIcon::miNone, B::mbYesNo,
        [&](R Result) { Order << QString::number(int(Result)); }, {}, Configs);
    TQuarvelAdvancedButton* Button = Frame->DialogButtons()[0];
    EXPECT_EQ(Button->Text(), QStringLiteral("Sure"));
    EXPECT_EQ(Button->ButtonStyle(), TQuarvelButtonStyle::bsSuccess);
    EXPECT_EQ(Button->ButtonSize(), TQuarvelButtonSize::bsDefault); // every button has the row's height
    EXPECT_EQ(Button->Height(), 40);
    Button->Click();
    // The sender is the button on the card, not the configuration the handler was set on.
    EXPECT_EQ(ClickSender, Button);
    // The handler runs first and the result follows once. The Close inside the handler did not
    // swallow it, unlike a Close from outside, which drops the callback.
    EXPECT_EQ(Order, (QList<QString> { QStringLiteral("click"), QString::number(int(R::mrYes)) }));
    // The frame can still be read here because the queue, which frees it, has not run yet.
    EXPECT_EQ(Frame->ModalResult(), R::mrYes);
}

TEST_F(MessageDialogTest, OverlayIsFreedOnlyAfterTheClickReturned)
{
    TMessageDialogResults Results;
    TQuarvelMessageDialogFrame* Frame = Show(B::mbOK, Results);
    // A QPointer, so the test can tell a detached overlay from a freed one.
    QPointer<fw::TControl> Overlay = qobject_cast<fw::TControl*>(Frame->Parent());
    Frame->DialogButtons()[0]->Click();
    ASSERT_TRUE(Overlay); // still alive: the click is what ran
    // Detached straight away, so the dialog is off the form at once. Without an owner the form
    // will not free the overlay as well.
    EXPECT_EQ(Overlay->Parent(), nullptr);
    EXPECT_EQ(Overlay->Owner(), nullptr);
    fw::TThread::ProcessQueuedEvents();
    EXPECT_FALSE(Overlay);
}

TEST_F(MessageDialogTest, CloseDropsTheCallback)
{
    TQuarvelMessageDialogFrame::Close(); // nothing open: nothing happens
    TMessageDialogResults Results;
    Show(B::mbOKCancel, Results);
    TQuarvelMessageDialogFrame::Close();
    // Runs the queue before checking, so a result delivered late would be caught too.
    fw::TThread::ProcessQueuedEvents();
    EXPECT_FALSE(TQuarvelMessageDialogFrame::IsShowing());
    EXPECT_TRUE(Results.Got.isEmpty());
}

TEST_F(MessageDialogTest, IconsAreDrawnInTheirColours)
{
    const struct {
        TQuarvelMessageIcon Icon;
        fw::TAlphaColor Fill;
    } Cases[] = {
        { TQuarvelMessageIcon::miInformation, 0xFF2196F3 },
        { TQuarvelMessageIcon::miWarning, 0xFFFFC107 },
        { TQuarvelMessageIcon::miError, 0xFFF44336 },
        { TQuarvelMessageIcon::miQuestion, 0xFF9C27B0 },
    };
    for (const auto& C : Cases) {
        TQuarvelMessageDialogFrame* Frame = TQuarvelMessageDialogFrame::ShowMessage(
            QStringLiteral("T"), QStringLiteral("M"), C.Icon, B::mbOK, nullptr);
        ASSERT_NE(Frame->IconPath(), nullptr);
        // The caller owns the screenshot. The icon box starts at 20, 20 inside the card and is 48
        // wide, so its centre line is at x = 44; the probe at 40, 60 lies just left of it and near
        // the bottom.
        std::unique_ptr<fw::TBitmap> Shot(Frame->MakeScreenshot());
        // Low in the 48-pixel icon box, beside its centre line: inside every icon's shape.
        EXPECT_EQ(PixelAt(*Shot, 20 + 20, 20 + 40) & 0xFFFFFFFF, C.Fill) << int(C.Icon);
        // Closed in each round, so that the next icon is not shown on top of an open dialog.
        TQuarvelMessageDialogFrame::Close();
    }

    TQuarvelMessageDialogFrame* None = TQuarvelMessageDialogFrame::ShowMessage(
        QStringLiteral("T"), QStringLiteral("M"), TQuarvelMessageIcon::miNone, B::mbOK, nullptr);
    // No icon means no path at all, so callers of IconPath have to expect null.
    EXPECT_EQ(None->IconPath(), nullptr);
    EXPECT_EQ(None->TitleLabel()->Position()->X(), 0); // the title takes the whole header
    TQuarvelMessageDialogFrame::Close();

    TQuarvelMessageDialogFrame* Custom = TQuarvelMessageDialogFrame::ShowMessage(
        QStringLiteral("T"), QStringLiteral("M"), TQuarvelMessageIcon::miCustom, B::mbOK, nullptr);
    // A custom icon does get a path object, unlike miNone.
    ASSERT_NE(Custom->IconPath(), nullptr);
    EXPECT_GE(Custom->TitleLabel()->Position()->X(), 48); // an empty icon place before the title
}

TEST_F(MessageDialogTest, CardSizeFollowsTheMessageAndTheForm)
{
    TMessageDialogResults Results;
    TQuarvelMessageDialogFrame* Short = Show(B::mbOK, Results, QStringLiteral("Hi"));
    // Measured instead of written as a number, since the height of the text depends on the font.
    // The bottom margin belongs to it; the remaining 143 is the fixed part of the card.
    const float MessageHeight = Short->MessageLabel()->Height() + Short->MessageLabel()->Margins()->Bottom();
    EXPECT_FLOAT_EQ(Short->Height(), 143 + MessageHeight);
    EXPECT_FLOAT_EQ(Short->Width(), 400);
    EXPECT_FLOAT_EQ(Short->Position()->X(), 200); // centred
    TQuarvelMessageDialogFrame::Close();

    // 800 times five characters, far more than fits on the form at this width.
    TQuarvelMessageDialogFrame* Long = Show(B::mbOK, Results, QString(QStringLiteral("word ")).repeated(800));
    // The card stops growing at 560, which leaves 20 above and 20 below.
    EXPECT_FLOAT_EQ(Long->Height(), 600 - 40); // as high as the form allows
    EXPECT_FLOAT_EQ(Long->Position()->Y(), 20);
    // The message is taller than its scroll box, so it scrolls inside the card.
    EXPECT_GT(Long->MessageLabel()->Height(), Long->MessageScrollBox()->Height());
}

TEST_F(MessageDialogTest, WideDialogNarrowsToTheFormAndRelaysButtonsOnResize)
{
    Form->SetClientWidth(600);
    TMessageDialogResults Results;
    TQuarvelMessageDialogLook Look;
    // Wider than the form, so the form's width decides and not this value.
    Look.DialogWidth = 1000;
    TQuarvelMessageDialogFrame* Frame = TQuarvelMessageDialogFrame::ShowMessage(
        QStringLiteral("T"), QStringLiteral("M"), TQuarvelMessageIcon::miNone, B::mbOKCancel, Results.Proc(), Look);
    // 600 less 30, that is 15 free on each side.
    EXPECT_FLOAT_EQ(Frame->Width(), 570);
    // Two paddings of 20 and a gap of 10 leave 520 for two buttons, 260 each.
    EXPECT_FLOAT_EQ(Frame->DialogButtons()[0]->Width(), (570 - 40 - 10) / 2.0f);

    // Changed while the dialog is open: the card and its buttons have to follow without being
    // shown again.
    Form->SetClientWidth(500);
    EXPECT_FLOAT_EQ(Frame->Width(), 470);
    // The first button is (470 - 50) / 2 = 210 wide, and the gap of 10 puts the second at 220.
    EXPECT_FLOAT_EQ(Frame->DialogButtons()[1]->Position()->X(), (470 - 50) / 2.0f + 10);
    EXPECT_FLOAT_EQ(Frame->Position()->X(), 15);
}

// Fault: the synchronous wait never ended when no form could show the dialog.
TEST_F(MessageDialogTest, SyncWaitReturnsNoneAtOnceWhenNothingWasShown)
{
    // With no visible form there is no dialog that could be answered, so the wait must not even
    // begin; mrNone says that nothing was shown.
    Form->Hide();
    EXPECT_EQ(TQuarvelMessageDialogFrame::ShowMessageSync(
                  QStringLiteral("T"), QStringLiteral("M"), TQuarvelMessageIcon::miNone, B::mbOK),
        R::mrNone);
}

// Fault: Close dropped the callback the synchronous wait was waiting for, so it never returned.
TEST_F(MessageDialogTest, SyncWaitEndsWithCancelOnClose)
{
    // Queued beforehand because the next call blocks. The wait itself runs the queue, so Close
    // arrives when the dialog is already up.
    fw::TThread::ForceQueue(nullptr, [] { TQuarvelMessageDialogFrame::Close(); });
    // Yes/No has no Cancel button, so mrCancel can only come from the closing and not from a
    // click.
    EXPECT_EQ(TQuarvelMessageDialogFrame::ShowMessageSync(
                  QStringLiteral("T"), QStringLiteral("M"), TQuarvelMessageIcon::miNone, B::mbYesNo),
        R::mrCancel);
}

TEST_F(MessageDialogTest, SyncWaitReturnsTheClickedResult)
{
    // Current is asked when the queued function runs, not when it is queued; at this point there
    // is no dialog yet. Button 0 of Yes/No is Yes.
    fw::TThread::ForceQueue(nullptr, [] { TQuarvelMessageDialogFrame::Current()->DialogButtons()[0]->Click(); });
    EXPECT_EQ(TQuarvelMessageDialogFrame::ShowMessageSync(
                  QStringLiteral("T"), QStringLiteral("M"), TQuarvelMessageIcon::miNone, B::mbYesNo),
        R::mrYes);
}

// Fault: a second dialog took over the first one's callback and buttons, and answering the first
// cleared the second as the current dialog.
TEST_F(MessageDialogTest, TwoOpenDialogsKeepTheirOwnState)
{
    TMessageDialogResults First, Second;
    TQuarvelMessageDialogFrame* A = Show(B::mbYesNo, First);
    TQuarvelMessageDialogFrame* C = Show(B::mbOKCancel, Second);
    EXPECT_EQ(TQuarvelMessageDialogFrame::Current(), C);
    // The second dialog has other buttons, so the first one's captions show that its list was not
    // replaced.
    EXPECT_EQ(CaptionsOf(A), (QStringList { "Yes", "No" }));

    // Answers the older dialog first, and the queue then frees its overlay while the newer one is
    // still open.
    A->DialogButtons()[1]->Click();
    fw::TThread::ProcessQueuedEvents();
    EXPECT_EQ(First.Got, QList<R> { R::mrNo });
    EXPECT_TRUE(Second.Got.isEmpty());
    EXPECT_EQ(TQuarvelMessageDialogFrame::Current(), C); // still the current one

    // The second dialog still has its own buttons and callback after the first is gone.
    C->DialogButtons()[0]->Click();
    EXPECT_EQ(Second.Got, QList<R> { R::mrOK });
}

// Fault: freeing the component under its open dialog left buttons pointing into freed settings.
TEST_F(MessageDialogTest, FreeingTheComponentClosesItsDialogSilently)
{
    auto* Dialog = new TQuarvelMessageDialog(Form);
    Dialog->SetButtonType(B::mbOKCancel);
    TMessageDialogResults Results;
    Dialog->ShowAsync(Results.Proc());
    ASSERT_TRUE(Dialog->IsShowing());
    // Frees the component while its dialog is open. The dialog has to go with it, since its
    // buttons use the component's settings.
    Dialog->Free();
    EXPECT_FALSE(TQuarvelMessageDialogFrame::IsShowing());
    fw::TThread::ProcessQueuedEvents();
    // Checked after the queue has run: being closed this way counts as no answer, so not even
    // mrCancel is reported.
    EXPECT_TRUE(Results.Got.isEmpty());
}

TEST_F(MessageDialogTest, ComponentShowsWithItsSettingsAndButtons)
{
    TQuarvelMessageDialog Dialog(nullptr);
    EXPECT_EQ(Dialog.Title(), QStringLiteral("Message"));
    EXPECT_EQ(Dialog.Icon(), TQuarvelMessageIcon::miInformation);
    EXPECT_EQ(Dialog.Buttons()->Abort()->ButtonStyle(), TQuarvelButtonStyle::bsDanger);
    int Shows = 0;
    Dialog.SetOnShow([&](fw::TObject*) { ++Shows; });
    Dialog.SetButtonType(B::mbYesNo);
    // Only this caption is changed; the other buttons keep the component's defaults.
    Dialog.Buttons()->No()->SetText(QStringLiteral("Nope"));

    EXPECT_EQ(Dialog.ShowModal(), R::mrNone); // returns at once, dialog still up
    // ShowModal does not raise OnShow; the ShowAsync further down does.
    EXPECT_EQ(Shows, 0);
    ASSERT_TRUE(Dialog.IsShowing());
    EXPECT_EQ(CaptionsOf(TQuarvelMessageDialogFrame::Current()), (QStringList { "Yes", "Nope" }));
    // The dialog from ShowModal is still open and has to go before the next one is shown.
    Dialog.Close();

    TMessageDialogResults Results;
    Dialog.ShowAsync(Results.Proc());
    EXPECT_EQ(Shows, 1);
    TQuarvelMessageDialogFrame::Current()->DialogButtons()[1]->Click();
    // The result follows the button's role and not its caption: "Nope" still gives mrNo.
    EXPECT_EQ(Results.Got, QList<R> { R::mrNo });
}

TEST_F(MessageDialogTest, DarkControllerColoursTheDialog)
{
    // Declared before the dialog and therefore destroyed after it, so the dialog never outlives
    // its controller.
    TQuarvelStyleController Controller(nullptr);
    Controller.SetColorScheme(TQuarvelGridColorScheme::gcsDark);
    TQuarvelMessageDialog Dialog(nullptr);
    Dialog.SetStyleController(&Controller);
    Dialog.ShowAsync(nullptr);
    TQuarvelMessageDialogFrame* Frame = TQuarvelMessageDialogFrame::Current();
    ASSERT_NE(Frame, nullptr);
    EXPECT_EQ(Frame->CardRectangle()->Fill()->Color(), 0xFF2B3035u);
    EXPECT_EQ(Frame->TitleLabel()->TextSettings()->FontColor(), 0xFFF1F3F5u);
    auto* Overlay = qobject_cast<fw::TControl*>(Frame->Parent());
    // The first control in the overlay is the rectangle that dims the form, so it lies behind the
    // card.
    auto* Dim = qobject_cast<fw::TRectangle*>(Overlay->Controls().first());
    ASSERT_NE(Dim, nullptr);
    // Black with alpha B3, 179 of 255, which covers the form by about 70 percent.
    EXPECT_EQ(Dim->Fill()->Color(), 0xB3000000u);
    // Taken away while the dialog is open; the dialog still has to answer the click below.
    Dialog.SetStyleController(nullptr);

    // Shown without a callback, a click still closes it.
    Frame->DialogButtons()[0]->Click();
    EXPECT_FALSE(Dialog.IsShowing());
}
