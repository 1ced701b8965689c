// The keys and focus of the overlay dialogs, pressed through the form as a keyboard would: the
// open dialog takes Enter, Escape and Tab from the page beneath it and hands the focus back.

#include "dialogs/Quarvel.ActionSheet.h"
#include "dialogs/Quarvel.ColorDialog.h"
#include "dialogs/Quarvel.InputDialog.Frame.h"
#include "dialogs/Quarvel.MessageDialog.Frame.h"
#include "dialogs/Quarvel.Popup.Frame.h"
#include "dialogs/Quarvel.Popup.h"
#include "dialogs/Quarvel.ProgressDialog.h"

#include "framework/Buttons.h"
#include "framework/Classes.h"
#include "framework/Clock.h"
#include "framework/Forms.h"
#include "framework/Threads.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Quarvel;
using R = TQuarvelMessageResult;
using B = TQuarvelMessageButtons;

namespace {

/// A form with a page holding a Default and a Cancel button and a focused opener.
struct TPage {
    QPointer<fw::TForm> Form = new fw::TForm(nullptr);
    QPointer<fw::TButton> Opener = new fw::TButton(Form);
    fw::TButton* DefaultButton = new fw::TButton(Form);
    fw::TButton* CancelButton = new fw::TButton(Form);
    QStringList Log;

    TPage()
    {
        Form->SetClientWidth(800);
        Form->SetClientHeight(600);
        PlaceButton(Opener, 10, QStringLiteral("opener"));
        PlaceButton(DefaultButton, 60, QStringLiteral("page default"));
        PlaceButton(CancelButton, 110, QStringLiteral("page cancel"));
        DefaultButton->SetDefault(true);
        CancelButton->SetCancel(true);
        Form->Show();
        fw::Screen->SetActiveForm(Form);
        Opener->SetFocus();
    }
    ~TPage()
    {
        TQuarvelPopupFrame::ClosePopupSilent();
        while (TQuarvelMessageDialogFrame::IsShowing())
            TQuarvelMessageDialogFrame::Close();
        while (TQuarvelInputDialogFrame::IsShowing())
            TQuarvelInputDialogFrame::Close();
        Settle();
        fw::Screen->SetActiveForm(nullptr);
        if (Form)
            Form->Free();
    }

    void PlaceButton(fw::TButton* Button, float Y, const QString& Name)
    {
        Button->SetParent(Form);
        Button->SetBounds(10, Y, 100, 40);
        Button->SetOnClick(fw::TNotifyEvent([this, Name](fw::TObject*) { Log << Name; }));
    }

    /// Down and up through the form, as one press of the keyboard.
    void Press(uint16_t Key, fw::TShiftState Shift = {})
    {
        uint16_t Down = Key;
        QChar Ch;
        Form->KeyDown(Down, Ch, Shift);
        uint16_t Up = Key;
        Ch = QChar();
        if (Form)
            Form->KeyUp(Up, Ch, Shift);
    }

    static void Settle()
    {
        fw::TClock::Advance(500);
        fw::TThread::ProcessQueuedEvents();
    }

    static QString Name(R Result) { return QString::number(int(Result)); }

    void ShowMessage(B Set)
    {
        TQuarvelMessageDialogFrame::ShowMessage(QStringLiteral("Title"), QStringLiteral("Text"),
            TQuarvelMessageIcon::miNone, Set, [this](R Result) { Log << QStringLiteral("message ") + Name(Result); });
    }

    /// A popup over a content of two focusable buttons.
    TQuarvelPopup* MakePopup()
    {
        auto* Content = new fw::TLayout(Form);
        Content->SetBounds(0, 0, 200, 100);
        for (int I = 0; I < 2; ++I) {
            auto* Inner = new fw::TButton(Form);
            Inner->SetParent(Content);
            Inner->SetBounds(10, 10 + I * 45, 100, 40);
        }
        auto* Popup = fw::Create<TQuarvelPopup>(Form);
        Popup->SetControl(Content);
        Popup->SetButtonType(B::mbOKCancel);
        Popup->SetOnClose([this](fw::TObject*, R Result) { Log << QStringLiteral("popup ") + Name(Result); });
        return Popup;
    }

    bool FocusWithin(const fw::TFmxObject* Ancestor)
    {
        for (const fw::TFmxObject* O = Form->Focused(); O; O = O->Parent())
            if (O == Ancestor)
                return true;
        return false;
    }
};

} // namespace

// Enter and Escape under an open dialog clicked the page's Default and Cancel buttons beneath it
// (and a message dialog could not be answered with Enter).
TEST(DialogKeysTest, EnterAndEscapeAnswerTheOpenDialogAndNeverThePage)
{
    const struct {
        const char* Kind;
        std::function<void(TPage&)> Open;
        QString AfterEnter; // what the dialog answered to Enter; empty: nothing
        QString AfterEscape;
    } Cases[] = {
        { "message OK/Cancel", [](TPage& P) { P.ShowMessage(B::mbOKCancel); }, "message 1", "message 2" },
        // Escape picks the last button without a Cancel; Enter the leading one.
        { "message Yes/No", [](TPage& P) { P.ShowMessage(B::mbYesNo); }, "message 3", "message 4" },
        { "message without buttons", [](TPage& P) { P.ShowMessage(B::mbNone); }, "", "" },
        { "input",
            [](TPage& P) {
                TQuarvelInputDialogRequest Request;
                Request.DefaultValue = QStringLiteral("text");
                TQuarvelInputDialogFrame::ShowInput(Request,
                    [&P](const TInputDialogResult& Result) { P.Log << QStringLiteral("input %1").arg(Result.OK); });
            },
            "input 1", "input 0" },
        { "progress with Cancel",
            [](TPage& P) {
                auto* Progress = fw::Create<TQuarvelProgressDialog>(P.Form.data());
                Progress->SetCanCancel(true);
                Progress->SetOnCancelled(
                    fw::TNotifyEvent([&P](fw::TObject*) { P.Log << QStringLiteral("cancelled"); }));
                Progress->Show();
            },
            "", "cancelled" },
        { "popup", [](TPage& P) { P.MakePopup()->Show(); }, "popup 1", "popup 2" },
        { "action sheet",
            [](TPage& P) {
                auto* Sheet = fw::Create<TQuarvelActionSheet>(P.Form.data());
                Sheet->SetOnHide(fw::TNotifyEvent([&P](fw::TObject*) { P.Log << QStringLiteral("sheet hidden"); }));
                Sheet->Show();
            },
            "", "sheet hidden" },
        { "colour dialog",
            [](TPage& P) {
                fw::Create<TQuarvelColorDialog>(P.Form.data())->ShowAsync([&P](bool OK, fw::TAlphaColor) {
                    P.Log << QStringLiteral("colour %1").arg(OK);
                });
            },
            "colour 1", "colour 0" },
    };
    for (const auto& C : Cases) {
        for (const uint16_t Key : { fw::vkReturn, fw::vkEscape }) {
            SCOPED_TRACE(testing::Message() << C.Kind << ", key " << Key);
            TPage Page;
            C.Open(Page);
            Page.Settle();
            Page.Press(Key);
            Page.Settle();
            const QString Expected = Key == fw::vkReturn ? C.AfterEnter : C.AfterEscape;
            EXPECT_EQ(Page.Log, Expected.isEmpty() ? QStringList() : QStringList { Expected });
        }
    }
}

// A page's Default button that opens a dialog on Enter going down got the dialog answered by the
// same press coming up.
TEST(DialogKeysTest, APressThatOpensADialogDoesNotAnswerIt)
{
    TPage Page;
    Page.Opener->ResetFocus(); // a focused button would take Enter itself
    Page.DefaultButton->SetOnClick(fw::TNotifyEvent([&Page](fw::TObject*) { Page.ShowMessage(B::mbOKCancel); }));
    Page.Press(fw::vkReturn);
    Page.Settle();
    EXPECT_TRUE(TQuarvelMessageDialogFrame::IsShowing());
    Page.Press(fw::vkReturn);
    Page.Settle();
    EXPECT_EQ(Page.Log, QStringList { "message 1" });
}

// Tab moved the focus out of an open dialog into the page's controls beneath it.
TEST(DialogKeysTest, TabAndShiftTabCycleInsideTheOpenDialog)
{
    TPage Page;
    Page.MakePopup()->Show();
    Page.Settle();
    TQuarvelPopupFrame* Frame = TQuarvelPopupFrame::Current();
    ASSERT_TRUE(Frame);
    const QList<fw::TControl*> Inside = fw::FocusableControlsInTabOrder(Frame);
    ASSERT_EQ(Inside.size(), 2);
    Page.Press(fw::vkTab);
    EXPECT_EQ(Page.Form->Focused(), Inside[0]);
    Page.Press(fw::vkTab);
    EXPECT_EQ(Page.Form->Focused(), Inside[1]);
    Page.Press(fw::vkTab);
    EXPECT_EQ(Page.Form->Focused(), Inside[0]); // wraps inside the dialog
    Page.Press(fw::vkTab, fw::TShiftState(fw::ssShift));
    EXPECT_EQ(Page.Form->Focused(), Inside[1]);
    // Escape still reaches the dialog from a control inside it.
    Page.Press(fw::vkEscape);
    Page.Settle();
    EXPECT_EQ(Page.Log, QStringList { "popup 2" });
}

// Closing a dialog left the focus nowhere; a message shown from a popup's OnBeforeClose left
// the popup beneath it deaf to Escape once answered.
TEST(DialogKeysTest, TheFocusComesBackThroughNestedDialogs)
{
    TPage Page;
    TQuarvelPopup* Popup = Page.MakePopup();
    bool Asked = false;
    Popup->SetOnBeforeClose([&](fw::TObject*, R, bool& AllowClose) {
        if (Asked)
            return;
        Asked = true;
        AllowClose = false;
        Page.ShowMessage(B::mbOKCancel);
    });
    Popup->Show();
    Page.Settle();
    TQuarvelPopupFrame* Frame = TQuarvelPopupFrame::Current();
    EXPECT_EQ(Page.Form->Focused(), Frame);

    Page.Press(fw::vkEscape); // the popup asks first
    Page.Settle();
    ASSERT_TRUE(TQuarvelMessageDialogFrame::Current());
    EXPECT_EQ(Page.Form->Focused(), TQuarvelMessageDialogFrame::Current());

    Page.Press(fw::vkEscape); // answers the message: the popup gets the focus back
    Page.Settle();
    EXPECT_EQ(Page.Form->Focused(), Frame);

    Page.Press(fw::vkEscape); // closes the popup: the opener gets the focus back
    Page.Settle();
    EXPECT_EQ(Page.Log, (QStringList { "message 2", "popup 2" }));
    EXPECT_EQ(Page.Form->Focused(), Page.Opener.data());
}

// An opener freed while its dialog was open must not be focused again, and the page takes its
// keys back.
TEST(DialogKeysTest, AFreedOpenerIsNotFocusedAgain)
{
    TPage Page;
    Page.ShowMessage(B::mbOKCancel);
    EXPECT_NE(Page.Form->Focused(), Page.Opener.data());
    Page.Opener->Free();
    Page.Press(fw::vkEscape);
    Page.Settle();
    EXPECT_FALSE(Page.Opener);
    EXPECT_EQ(Page.Form->Focused(), nullptr);
    Page.Press(fw::vkReturn);
    EXPECT_EQ(Page.Log, (QStringList { "message 2", "page default" }));
}
