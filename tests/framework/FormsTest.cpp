// Forms: pointer, wheel and key routing into the control tree, focus, hover, closing, modal
// loops, the application's message processing and the Qt window's translation of input.

#include "framework/Forms.h"
#include "../ScriptedInput.h"
#include "framework/Bitmap.h"
#include "framework/FormWidget.h"
#include "framework/Messages.h"
#include "framework/Shapes.h"
#include "framework/Threads.h"

#include "tests/PixelProbe.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTimer>

using namespace fw;

namespace {

/// A control that writes every hook call into a shared log, as "Name.Hook(args)".
class TFormsRecorder : public TControl {
    Q_OBJECT
public:
    TFormsRecorder(TFmxObject* AParent, const QString& AName, const TRectF& R, QStringList& Log)
        : TControl(nullptr)
        , FLog(Log)
    {
        SetName(AName);
        SetParent(AParent);
        SetBounds(R.Left, R.Top, R.Width(), R.Height());
    }
    bool HandleWheel = false;
    bool ConsumeKeys = false;
    uint16_t DialogKeyToEat = 0;

    void MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y) override
    {
        Write(QStringLiteral("MouseDown(%1,%2)").arg(X).arg(Y));
        TControl::MouseDown(Button, Shift, X, Y);
    }
    void MouseMove(TShiftState Shift, float X, float Y) override
    {
        Write(QStringLiteral("MouseMove(%1,%2)").arg(X).arg(Y));
        TControl::MouseMove(Shift, X, Y);
    }
    void MouseUp(TMouseButton Button, TShiftState Shift, float X, float Y) override
    {
        Write(QStringLiteral("MouseUp(%1,%2)").arg(X).arg(Y));
        TControl::MouseUp(Button, Shift, X, Y);
    }
    void MouseWheel(TShiftState Shift, int32_t WheelDelta, bool& Handled) override
    {
        Write(QStringLiteral("Wheel(%1%2)").arg(WheelDelta).arg(Shift.testFlag(ssHorizontal) ? ",h" : ""));
        Handled = HandleWheel;
    }
    void KeyDown(uint16_t& Key, QChar& KeyChar, TShiftState Shift) override
    {
        Write(QStringLiteral("KeyDown(%1)").arg(Key));
        if (ConsumeKeys) {
            Key = 0;
            KeyChar = QChar();
        }
        TControl::KeyDown(Key, KeyChar, Shift);
    }
    void DialogKey(uint16_t& Key, TShiftState Shift) override
    {
        Write(QStringLiteral("DialogKey(%1)").arg(Key));
        if (Key == DialogKeyToEat && Key != 0) {
            Key = 0;
            return;
        }
        TControl::DialogKey(Key, Shift);
    }
    void Click() override
    {
        Write(QStringLiteral("Click"));
        TControl::Click();
    }
    void DoEnter() override
    {
        Write(QStringLiteral("Enter"));
        TControl::DoEnter();
    }
    void DoExit() override
    {
        Write(QStringLiteral("Exit"));
        TControl::DoExit();
    }
    void DoMouseEnter() override
    {
        Write(QStringLiteral("MouseEnter"));
        TControl::DoMouseEnter();
    }
    void DoMouseLeave() override
    {
        Write(QStringLiteral("MouseLeave"));
        TControl::DoMouseLeave();
    }

private:
    void Write(const QString& What)
    {
        if (!ComponentState().testFlag(csDestroying))
            FLog.append(Name() + QLatin1Char('.') + What);
    }
    QStringList& FLog;
};

/// A 400 x 300 form with two siblings, A (holding B) and C:
///   A (10,10)-(110,110), B inside A at (20,20) 30 x 30, so (30,30)-(60,60) on the form;
///   C (200,10)-(300,110).
class FormsRoutingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = new TForm(nullptr);
        Form->SetClientSize(400, 300);
        A = new TFormsRecorder(Form, QStringLiteral("A"), TRectF(10, 10, 110, 110), Log);
        B = new TFormsRecorder(A, QStringLiteral("B"), TRectF(20, 20, 50, 50), Log);
        C = new TFormsRecorder(Form, QStringLiteral("C"), TRectF(200, 10, 300, 110), Log);
    }
    void TearDown() override { Form->Free(); }

    QStringList Take()
    {
        QStringList Result = Log;
        Log.clear();
        return Result;
    }

    QStringList Log;
    TForm* Form = nullptr;
    TFormsRecorder* A = nullptr;
    TFormsRecorder* B = nullptr;
    TFormsRecorder* C = nullptr;
};

} // namespace

TEST_F(FormsRoutingTest, PressGoesToTheTopmostHitTestableControlInLocalCoordinates)
{
    Form->MouseDown(mbLeft, ssLeft, 35, 36);
    Form->MouseUp(mbLeft, {}, 35, 36);
    EXPECT_EQ(Take(), (QStringList { "B.MouseEnter", "B.MouseDown(5,6)", "B.MouseUp(5,6)", "B.Click" }));

    // Without hit testing B lets the press through to A, its parent, underneath.
    B->SetHitTest(false);
    Form->MouseDown(mbLeft, ssLeft, 35, 36);
    EXPECT_EQ(Take(), (QStringList { "B.MouseLeave", "A.MouseEnter", "A.MouseDown(25,26)" }));
    Form->MouseUp(mbLeft, {}, 35, 36);
    Take();

    // A disabled or hidden control takes nothing, and neither do its children.
    A->SetEnabled(false);
    EXPECT_EQ(Form->ObjectAtPoint(TPointF(35, 36)), nullptr);
    A->SetEnabled(true);
    A->SetVisible(false);
    EXPECT_EQ(Form->ObjectAtPoint(TPointF(35, 36)), nullptr);
    EXPECT_EQ(Form->ObjectAtPoint(TPointF(250, 50)), C);
}

TEST_F(FormsRoutingTest, CapturingControlKeepsMovesAndReleaseOutsideItsBounds)
{
    C->SetAutoCapture(true);
    Form->MouseDown(mbLeft, ssLeft, 210, 20);
    Form->MouseMove(ssLeft, 40, 250); // over nothing, far left of C
    Form->MouseMove(ssLeft, 35, 35); // over B: still C's
    Form->MouseUp(mbLeft, {}, 35, 35);
    EXPECT_EQ(Take(),
        (QStringList { "C.MouseEnter", "C.MouseDown(10,10)", "C.MouseMove(-160,240)", "C.MouseMove(-165,25)",
            "C.MouseUp(-165,25)",
            // capture is over: hover catches up with the pointer
            "C.MouseLeave", "B.MouseEnter" }));
    EXPECT_EQ(Form->GetCaptured(), nullptr);
}

TEST_F(FormsRoutingTest, ClickOnlyWhenReleasedOverThePressedControl)
{
    // Released inside: a click.
    Form->MouseDown(mbLeft, ssLeft, 250, 50);
    Form->MouseUp(mbLeft, {}, 290, 100);
    EXPECT_TRUE(Take().contains("C.Click"));

    // Dragged out and released elsewhere: no click.
    Form->MouseDown(mbLeft, ssLeft, 250, 50);
    Form->MouseUp(mbLeft, {}, 350, 50);
    EXPECT_FALSE(Take().contains("C.Click"));

    // Without capture the release goes to the control under the pointer, which was not pressed.
    C->SetAutoCapture(false);
    Form->MouseDown(mbLeft, ssLeft, 250, 50);
    Form->MouseUp(mbLeft, {}, 50, 50);
    const QStringList Heard = Take();
    EXPECT_TRUE(Heard.contains("B.MouseUp(20,20)"));
    EXPECT_FALSE(Heard.contains("B.Click"));
    EXPECT_FALSE(Heard.contains("C.Click"));

    // The right button releases over the control without a click.
    Form->MouseDown(mbRight, ssRight, 250, 50);
    Form->MouseUp(mbRight, {}, 250, 50);
    EXPECT_FALSE(Take().contains("C.Click"));
}

TEST_F(FormsRoutingTest, HoverFollowsThePointerBetweenControls)
{
    Form->MouseMove({}, 15, 15); // A
    Form->MouseMove({}, 16, 16); // A again: nothing new
    Form->MouseMove({}, 40, 40); // B, A's child
    Form->MouseMove({}, 250, 50); // C, a sibling of A
    Form->MouseMove({}, 350, 250); // nothing
    Form->MouseMove({}, 250, 50); // C again
    Form->MouseLeave(); // out of the window
    EXPECT_EQ(Take(),
        (QStringList { "A.MouseEnter", "A.MouseMove(5,5)", "A.MouseMove(6,6)", "A.MouseLeave", "B.MouseEnter",
            "B.MouseMove(10,10)", "B.MouseLeave", "C.MouseEnter", "C.MouseMove(50,40)", "C.MouseLeave", "C.MouseEnter",
            "C.MouseMove(50,40)", "C.MouseLeave" }));
    EXPECT_FALSE(C->IsMouseOver());
}

TEST_F(FormsRoutingTest, WheelBubblesUpToTheFirstControlThatHandlesIt)
{
    Form->MouseMove({}, 40, 40);
    Take();
    bool Handled = false;
    A->HandleWheel = true;
    Form->MouseWheel({}, -120, Handled);
    EXPECT_TRUE(Handled);
    EXPECT_EQ(Take(), (QStringList { "B.Wheel(-120)", "A.Wheel(-120)" }));

    // Handled by the control under the pointer: its parent never hears of it.
    B->HandleWheel = true;
    Handled = false;
    Form->MouseWheel(ssHorizontal, 240, Handled);
    EXPECT_EQ(Take(), (QStringList { "B.Wheel(240,h)" }));

    // Nobody handles it: it reaches the top and stays unhandled.
    A->HandleWheel = B->HandleWheel = false;
    Handled = false;
    Form->MouseWheel({}, 120, Handled);
    EXPECT_FALSE(Handled);
    EXPECT_EQ(Take(), (QStringList { "B.Wheel(120)", "A.Wheel(120)" }));
}

TEST_F(FormsRoutingTest, KeysGoToTheFocusedControlThenDialogKeysThenTheForm)
{
    QStringList FormHeard;
    Form->SetOnKeyDown(
        TKeyEvent([&](TObject*, uint16_t& Key, QChar&, TShiftState) { FormHeard << QString::number(Key); }));
    C->SetCanFocus(true);
    C->SetFocus();
    EXPECT_EQ(Take(), (QStringList { "C.Enter" }));

    uint16_t Key = vkReturn;
    QChar Char;
    Form->KeyDown(Key, Char, {});
    // Dialog keys go to the topmost top-level control first, and A passes them on to B.
    EXPECT_EQ(Take(), (QStringList { "C.KeyDown(13)", "C.DialogKey(13)", "A.DialogKey(13)", "B.DialogKey(13)" }));
    EXPECT_EQ(FormHeard, QStringList { "13" });

    // A dialog key taken by a control stops there.
    FormHeard.clear();
    A->DialogKeyToEat = vkEscape;
    Key = vkEscape;
    Form->KeyDown(Key, Char, {});
    EXPECT_EQ(Take(), (QStringList { "C.KeyDown(27)", "C.DialogKey(27)", "A.DialogKey(27)" }));
    EXPECT_TRUE(FormHeard.isEmpty());

    // The focused control consumes the key: nothing after it hears it.
    C->ConsumeKeys = true;
    Key = vkF2;
    Form->KeyDown(Key, Char, {});
    EXPECT_EQ(Key, 0);
    EXPECT_EQ(Take(), QStringList { "C.KeyDown(113)" });
    EXPECT_TRUE(FormHeard.isEmpty());
}

TEST_F(FormsRoutingTest, TabAndShiftTabCycleFocusInTabOrder)
{
    for (TFormsRecorder* R : { A, B, C })
        R->SetCanFocus(true);
    // Tab order among the top-level controls: C before A; B sits inside A.
    C->SetTabOrder(0);
    A->SetTabOrder(1);
    auto Tab = [&](TShiftState Shift) {
        uint16_t Key = vkTab;
        QChar Char;
        Form->KeyDown(Key, Char, Shift);
        EXPECT_EQ(Key, 0); // navigation consumes Tab
        return Form->Focused();
    };
    EXPECT_EQ(Tab({}), C);
    EXPECT_EQ(Tab({}), A);
    EXPECT_EQ(Tab({}), B);
    EXPECT_EQ(Tab({}), C); // wraps around
    EXPECT_EQ(Tab(ssShift), B);
    EXPECT_EQ(Tab(ssShift), A);
    const QStringList Focus = Take().filter(QRegularExpression(QStringLiteral("\\.(Enter|Exit)$")));
    EXPECT_EQ(Focus,
        (QStringList { "C.Enter", "C.Exit", "A.Enter", "A.Exit", "B.Enter", "B.Exit", "C.Enter", "C.Exit", "B.Enter",
            "B.Exit", "A.Enter" }));

    // A control that cannot take focus is skipped, and so is a hidden one.
    B->SetCanFocus(false);
    C->SetVisible(false);
    EXPECT_EQ(Tab({}), A);
}

TEST_F(FormsRoutingTest, FocusMovesWithPressesAndLeavesFreedControls)
{
    A->SetCanFocus(true);
    Form->MouseDown(mbLeft, ssLeft, 15, 15);
    Form->MouseUp(mbLeft, {}, 15, 15);
    EXPECT_EQ(Form->Focused(), A);
    EXPECT_TRUE(A->IsFocused());

    // Freeing the focused, hovered control leaves the form with neither, and input goes on.
    Form->MouseMove({}, 15, 15);
    A->Free();
    A = nullptr;
    B = nullptr;
    EXPECT_EQ(Form->Focused(), nullptr);
    EXPECT_EQ(Form->GetHovered(), nullptr);
    Form->MouseDown(mbLeft, ssLeft, 15, 15);
    Form->MouseUp(mbLeft, {}, 15, 15);
    uint16_t Key = vkTab;
    QChar Char;
    Form->KeyDown(Key, Char, {});
}

TEST(FormsLayoutTest, ClientSizeChangesRealignAndFireOnResize)
{
    TForm Form(nullptr);
    int Resizes = 0;
    Form.SetOnResize(TNotifyEvent([&](TObject*) { ++Resizes; }));
    auto* Client = new TControl(&Form);
    Client->SetParent(&Form);
    Client->SetAlign(TAlignLayout::Client);
    auto* Top = new TControl(&Form);
    Top->SetParent(&Form);
    Top->SetHeight(40);
    Top->SetAlign(TAlignLayout::Top);

    Form.SetClientSize(300, 200);
    EXPECT_EQ(Resizes, 1);
    EXPECT_EQ(Top->BoundsRect(), TRectF(0, 0, 300, 40));
    EXPECT_EQ(Client->BoundsRect(), TRectF(0, 40, 300, 200));
    Form.SetClientSize(300, 200); // no change, no event
    EXPECT_EQ(Resizes, 1);
    Form.SetClientHeight(100);
    EXPECT_EQ(Resizes, 2);
    EXPECT_EQ(Client->BoundsRect(), TRectF(0, 40, 300, 100));
    EXPECT_EQ(Form.Width(), 300);
    EXPECT_EQ(Form.Height(), 100);

    Form.Padding()->SetRect(TRectF(5, 5, 5, 5));
    EXPECT_EQ(Top->BoundsRect(), TRectF(5, 5, 295, 45));
}

TEST(FormsLayoutTest, FrameTakesItsParentAndAlignAfterConstruction)
{
    TForm Form(nullptr);
    Form.SetClientSize(500, 400);
    auto* Frame = new TFrame(&Form);
    EXPECT_EQ(Frame->Size()->Size(), TSizeF(320, 240));
    EXPECT_EQ(Frame->Owner(), &Form);
    EXPECT_EQ(Frame->Parent(), nullptr);
    Frame->SetParent(&Form);
    Frame->SetAlign(TAlignLayout::Client);
    EXPECT_EQ(Frame->BoundsRect(), TRectF(0, 0, 500, 400));
}

TEST(FormsPaintTest, PaintsItsFillWithoutAWindow)
{
    TForm Form(nullptr);
    Form.SetClientSize(40, 30);
    std::unique_ptr<TBitmap> Plain(Form.MakeScreenshot());
    EXPECT_EQ(Plain->Width(), 40);
    EXPECT_EQ(PixelAt(*Plain, 20, 15), TAlphaColors::White);

    Form.Fill()->SetKind(TBrushKind::Solid);
    Form.Fill()->SetColor(TAlphaColors::Blue);
    std::unique_ptr<TBitmap> Blue(Form.MakeScreenshot());
    EXPECT_EQ(PixelAt(*Blue, 20, 15), TAlphaColors::Blue);
    EXPECT_EQ(Form.Widget(), nullptr); // nothing above made a window
}

// Fault: a screenshot of the form painted every control, also those scrolled out of the client
// area, so a long page cost many times what its window's paint costs.
TEST(FormsPaintTest, AScreenshotPaintsOnlyWhatTheClientAreaShows)
{
    TForm Form(nullptr);
    Form.SetClientSize(100, 80);
    QStringList Painted;
    for (const float Top : { 10.0f, 200.0f }) {
        auto* C = new TRectangle(&Form);
        C->SetParent(&Form);
        C->SetBounds(10, Top, 20, 20);
        C->SetOnPaint(
            TOnPaintEvent([&Painted, Top](TObject*, TCanvas*, const TRectF&) { Painted << QString::number(Top); }));
    }
    std::unique_ptr<TBitmap> Shot(Form.MakeScreenshot());
    EXPECT_EQ(Painted, QStringList { QStringLiteral("10") });
}

TEST(FormsCloseTest, CloseQueryAndCloseActionDecide)
{
    TForm Form(nullptr);
    Form.Show();
    bool Allow = false;
    TCloseAction Choice = caHide;
    Form.SetOnCloseQuery(TCloseQueryEvent([&](TObject*, bool& CanClose) { CanClose = Allow; }));
    Form.SetOnClose(TCloseEvent([&](TObject*, TCloseAction& Action) { Action = Choice; }));

    Form.Close();
    EXPECT_TRUE(Form.Visible()); // refused
    Allow = true;
    Choice = caNone;
    Form.Close();
    EXPECT_TRUE(Form.Visible());
    Choice = caHide;
    Form.Close();
    EXPECT_FALSE(Form.Visible());
}

TEST(FormsCloseTest, CaFreeReleasesTheFormFromTheEventLoop)
{
    QPointer<TForm> Form = new TForm(nullptr);
    Form->Show();
    Form->SetOnClose(TCloseEvent([](TObject*, TCloseAction& Action) { Action = caFree; }));
    Form->Close();
    ASSERT_TRUE(Form); // not freed inside its own Close
    EXPECT_FALSE(Form->Visible());
    Application->ProcessMessages();
    EXPECT_FALSE(Form);
}

TEST(FormsModalTest, ShowModalReturnsTheResultSetWhileItRuns)
{
    TForm Form(nullptr);
    int Shows = 0, Hides = 0;
    Form.SetOnShow(TNotifyEvent([&](TObject*) { ++Shows; }));
    Form.SetOnHide(TNotifyEvent([&](TObject*) { ++Hides; }));
    TThread::ForceQueue(nullptr, [&] {
        EXPECT_TRUE(Form.IsModal());
        Form.SetModalResult(mrOk);
    });
    EXPECT_EQ(Form.ShowModal(), mrOk);
    EXPECT_FALSE(Form.Visible());
    EXPECT_FALSE(Form.IsModal());
    EXPECT_EQ(Shows, 1);
    EXPECT_EQ(Hides, 1);
}

TEST(FormsModalTest, RefusedCloseKeepsTheModalLoopRunning)
{
    TForm Form(nullptr);
    int Queries = 0;
    Form.SetOnCloseQuery(TCloseQueryEvent([&](TObject*, bool& CanClose) { CanClose = ++Queries > 1; }));
    // The first result is refused by OnCloseQuery and reset; the loop goes on until the second.
    TThread::ForceQueue(nullptr, [&] {
        Form.SetModalResult(mrYes);
        TThread::ForceQueue(nullptr, [&] {
            EXPECT_EQ(Form.ModalResult(), mrNone);
            Form.Close(); // on a modal form: mrCancel
        });
    });
    EXPECT_EQ(Form.ShowModal(), mrCancel);
    EXPECT_EQ(Queries, 2);
}

TEST(FormsApplicationTest, ProcessMessagesRunsQueuedCallsAndReturns)
{
    int Runs = 0;
    TThread::ForceQueue(nullptr, [&] { ++Runs; });
    EXPECT_EQ(Runs, 0);
    Application->ProcessMessages();
    EXPECT_EQ(Runs, 1);

    // A call that queues itself again and again cannot keep ProcessMessages from returning.
    int Echoes = 0;
    std::function<void()> Echo = [&] {
        ++Echoes;
        TThread::ForceQueue(nullptr, Echo);
    };
    TThread::ForceQueue(nullptr, Echo);
    Application->ProcessMessages();
    EXPECT_GE(Echoes, 1);
    EXPECT_LE(Echoes, 4);
    Echo = [] {}; // the one still queued ends the chain
    Application->ProcessMessages();
}

TEST(FormsApplicationTest, HandleMessageGoesIdleOnlyWhenNothingIsPending)
{
    Application->Initialize();
    int Idles = 0;
    int Wakers = 0;
    const int32_t Id = TMessageManager::DefaultManager().SubscribeToMessage<TIdleMessage>([&](TObject*, TIdleMessage*) {
        ++Idles;
        // HandleMessage waits after going idle; a queued call wakes it, a bounded number of times.
        if (Wakers++ < 10)
            TThread::ForceQueue(nullptr, [] {});
    });
    // Whatever earlier tests left pending is handled first; each call either handles events or
    // goes idle, so this ends.
    for (int I = 0; I < 100 && Idles == 0; ++I)
        Application->HandleMessage();
    ASSERT_EQ(Idles, 1);

    int Ran = 0;
    for (int I = 0; I < 3; ++I)
        TThread::ForceQueue(nullptr, [&] { ++Ran; });
    Application->HandleMessage(); // the burst (and the waker) are pending: handled, no idle
    EXPECT_EQ(Ran, 3);
    EXPECT_EQ(Idles, 1);
    Application->HandleMessage(); // nothing pending any more
    EXPECT_EQ(Idles, 2);
    TMessageManager::DefaultManager().Unsubscribe<TIdleMessage>(Id);
    Application->ProcessMessages();
}

TEST(FormsApplicationTest, EventLoopGoesIdleAfterABurst)
{
    Application->Initialize();
    QEventLoop Loop;
    int Ran = 0;
    QList<int> RanAtIdle;
    const int32_t Id = TMessageManager::DefaultManager().SubscribeToMessage<TIdleMessage>([&](TObject*, TIdleMessage*) {
        RanAtIdle << Ran;
        if (Ran == 3)
            Loop.exit();
    });
    for (int I = 0; I < 3; ++I)
        TThread::ForceQueue(nullptr, [&] { ++Ran; });
    // Only a safety net should the loop never go idle; it does not pace the test.
    QTimer::singleShot(10000, &Loop, [&] { Loop.exit(); });
    Loop.exec();
    TMessageManager::DefaultManager().Unsubscribe<TIdleMessage>(Id);
    ASSERT_FALSE(RanAtIdle.isEmpty());
    EXPECT_EQ(RanAtIdle.last(), 3);
    EXPECT_EQ(RanAtIdle.count(3), 1);
}

namespace {

/// Reads the reference variable CreateForm is filling, from inside the form's OnCreate.
std::function<TCommonCustomForm*()> GCreatedReference;

class TCreatedForm : public TForm {
    Q_OBJECT
public:
    using TForm::TForm;
    bool ReferenceSetAtCreate = false;
    bool MainAtCreate = false;

protected:
    void DoCreate() override
    {
        ReferenceSetAtCreate = GCreatedReference && GCreatedReference() == this;
        MainAtCreate = dynamic_cast<TApplication*>(Owner())->MainForm() == this;
        TForm::DoCreate();
    }
};

} // namespace

TEST(FormsApplicationTest, CreateFormMakesTheFirstFormMainAndFiresOnCreate)
{
    TApplication App(nullptr);
    TCreatedForm* First = nullptr;
    TCreatedForm* Second = nullptr;
    GCreatedReference = [&] { return First; };
    App.CreateForm(First);
    GCreatedReference = [&] { return Second; };
    App.CreateForm(Second);
    GCreatedReference = nullptr;
    ASSERT_NE(First, nullptr);
    ASSERT_NE(Second, nullptr);
    EXPECT_TRUE(First->ReferenceSetAtCreate);
    EXPECT_TRUE(First->MainAtCreate);
    EXPECT_TRUE(Second->ReferenceSetAtCreate);
    EXPECT_FALSE(Second->MainAtCreate);
    EXPECT_EQ(App.MainForm(), First);
    EXPECT_EQ(First->Owner(), &App);
    First->Free();
    EXPECT_EQ(App.MainForm(), nullptr);
}

TEST(FormsApplicationTest, RunShowsTheMainFormAndEndsWhenItCloses)
{
    TApplication App(nullptr);
    TForm* Main = nullptr;
    App.CreateForm(Main);
    bool WasVisible = false;
    TThread::ForceQueue(nullptr, [&] {
        WasVisible = Main->Visible();
        Main->Close();
    });
    App.Run();
    EXPECT_TRUE(WasVisible);
    EXPECT_TRUE(App.Terminated());
    EXPECT_FALSE(Main->Visible());
}

TEST(FormsApplicationTest, RunTellsOfTheEndOnceTheLoopHasStopped)
{
    TApplication App(nullptr);
    TForm* Main = nullptr;
    App.CreateForm(Main);
    int32_t Told = 0;
    auto& Manager = TMessageManager::DefaultManager();
    const int32_t Id = Manager.SubscribeToMessage(typeid(TApplicationEventMessage), [&](TObject*, TMessageBase* M) {
        if (static_cast<TApplicationEventMessage*>(M)->Value().Event == TApplicationEvent::WillTerminate)
            ++Told;
    });
    TThread::ForceQueue(nullptr, [&] {
        EXPECT_EQ(Told, 0); // not while the loop runs
        Main->Close();
    });
    App.Run();
    Manager.Unsubscribe(typeid(TApplicationEventMessage), Id);
    EXPECT_EQ(Told, 1);
}

TEST(FormsScreenTest, KnowsTheFormsAndTheActiveOne)
{
    const int32_t Before = Screen->FormCount();
    auto* One = new TForm(nullptr);
    auto* Two = new TForm(nullptr);
    EXPECT_EQ(Screen->FormCount(), Before + 2);
    EXPECT_EQ(Screen->Forms(Before + 1), Two);
    int Activations = 0;
    One->SetOnActivate(TNotifyEvent([&](TObject*) { ++Activations; }));
    One->Activate();
    EXPECT_EQ(Screen->ActiveForm(), One);
    Two->Activate();
    EXPECT_FALSE(One->Active());
    EXPECT_EQ(Screen->ActiveForm(), Two);
    EXPECT_EQ(Activations, 1);
    Two->Free();
    EXPECT_EQ(Screen->ActiveForm(), nullptr);
    One->Free();
    EXPECT_EQ(Screen->FormCount(), Before);
    EXPECT_THROW(Screen->Forms(Before), EListError);
}

namespace {

class TFixedScreen final : public IScreenService {
public:
    TSizeF GetScreenSize() override { return { 1000, 800 }; }
    TRectF GetWorkAreaRect() override { return { 0, 0, 1000, 760 }; }
    float GetScreenScale() override { return 1; }
};

} // namespace

TEST(FormsScreenTest, SizeMousePosAndCentringComeFromTheServices)
{
    SetScreenService(std::make_unique<TFixedScreen>());
    auto Input = std::make_unique<TScriptedInput>(TPointF(12, 34));
    Input->Alt = true;
    SetInputStateService(std::move(Input));
    EXPECT_EQ(Screen->Size(), TSizeF(1000, 800));
    EXPECT_EQ(Screen->WorkAreaRect(), TRectF(0, 0, 1000, 760));
    EXPECT_EQ(Screen->MousePos(), TPointF(12, 34));

    TForm Form(nullptr);
    Form.SetClientSize(400, 300);
    Form.SetPosition(TFormPosition::ScreenCenter);
    Form.Show();
    EXPECT_EQ(Form.Left(), 300);
    EXPECT_EQ(Form.Top(), 250);
    Form.Hide();

    // A centred form larger than the screen once opened with its edges off it.
    TForm Wide(nullptr);
    Wide.SetClientSize(1300, 900);
    Wide.SetPosition(TFormPosition::ScreenCenter);
    Wide.Show();
    EXPECT_EQ(Wide.Left(), 0);
    EXPECT_EQ(Wide.Top(), 0);
    EXPECT_LE(Wide.Width(), 1000);
    EXPECT_LE(Wide.Height(), 800);
    Wide.Hide();
    SetScreenService(nullptr);
    SetInputStateService(nullptr);
}

namespace {

class TRecordingMessageBox final : public IMessageBoxService {
public:
    explicit TRecordingMessageBox(QStringList& Log)
        : FLog(Log)
    {
    }
    void ShowMessage(const QString& Text) override { FLog.append(Text); }
    TModalResult MessageDlg(const QString& Text, TMsgDlgType, TMsgDlgButtons, TMsgDlgBtn) override
    {
        FLog.append(Text);
        return mrOk;
    }

private:
    QStringList& FLog;
};

} // namespace

// The window only translates: Qt events arrive at the form's routing in client coordinates, with
// the framework's buttons, shift state and virtual keys, and a throwing handler is reported.
TEST(FormsWindowTest, TranslatesQtEventsAndReportsEscapedExceptions)
{
    QStringList Shown;
    SetMessageBoxService(std::make_unique<TRecordingMessageBox>(Shown));
    TForm Form(nullptr);
    Form.SetClientSize(200, 100);
    QStringList Log;
    auto* Target = new TFormsRecorder(&Form, QStringLiteral("T"), TRectF(50, 20, 150, 80), Log);
    Target->SetCanFocus(true);
    Form.Show();
    ASSERT_NE(Form.Widget(), nullptr);
    QWidget* W = Form.Widget();

    TShiftState PressShift;
    Target->SetOnMouseDown(
        TMouseEvent([&](TObject*, TMouseButton, TShiftState Shift, float, float) { PressShift = Shift; }));
    QMouseEvent Press(QEvent::MouseButtonPress, QPointF(60, 30), W->mapToGlobal(QPointF(60, 30)), Qt::LeftButton,
        Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(W, &Press);
    QMouseEvent Release(QEvent::MouseButtonRelease, QPointF(60, 30), W->mapToGlobal(QPointF(60, 30)), Qt::LeftButton,
        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(W, &Release);
    EXPECT_TRUE(Log.contains("T.MouseDown(10,10)"));
    EXPECT_TRUE(Log.contains("T.Click"));
    EXPECT_EQ(PressShift, TShiftState(ssShift) | ssLeft);
    EXPECT_EQ(Form.Focused(), Target);

    Log.clear();
    QKeyEvent Back(QEvent::KeyPress, Qt::Key_Back, Qt::NoModifier);
    QApplication::sendEvent(W, &Back);
    EXPECT_EQ(Log, (QStringList { "T.KeyDown(137)", "T.DialogKey(137)" }));

    Target->SetOnClick(TNotifyEvent([](TObject*) { throw EInvalidOperation(QStringLiteral("broken handler")); }));
    QApplication::sendEvent(W, &Press);
    QApplication::sendEvent(W, &Release);
    EXPECT_EQ(Shown, QStringList { "broken handler" });
    Form.Hide();
    SetMessageBoxService(nullptr);
}

TEST(FormsKeyTest, MapsQtKeysToVirtualKeys)
{
    const struct {
        int QtKey;
        bool Keypad;
        uint16_t Vk;
    } Cases[] = {
        { Qt::Key_Back, false, vkHardwareBack }, // the hardware back button: 137
        { Qt::Key_A, false, vkA },
        { Qt::Key_7, false, vk7 },
        { Qt::Key_7, true, uint16_t(vkNumpad0 + 7) },
        { Qt::Key_F5, false, vkF5 },
        { Qt::Key_Return, false, vkReturn },
        { Qt::Key_Enter, true, vkReturn },
        { Qt::Key_Backtab, false, vkTab }, // Shift+Tab arrives as Backtab
        { Qt::Key_Escape, false, vkEscape },
        { Qt::Key_Delete, false, vkDelete },
        { Qt::Key_Left, false, vkLeft },
        { Qt::Key_Asterisk, true, vkMultiply },
        { Qt::Key_unknown, false, 0 },
    };
    for (const auto& C : Cases)
        EXPECT_EQ(KeyToVirtualKey(C.QtKey, C.Keypad), C.Vk) << C.QtKey;
}

#include "FormsTest.moc"
