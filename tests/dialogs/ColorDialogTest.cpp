// The colour dialog (content size, pending results, recent colours, showings that never appear)
// and the colour button (swatch, text, the dialog it opens and the colour it takes back).

#include "dialogs/Quarvel.ColorDialog.h"

#include "controls/Quarvel.AdvancedButton.h"
#include "dialogs/Quarvel.Popup.Frame.h"
#include "registration/Quarvel.Registration.h"

#include "framework/Bitmap.h"
#include "framework/Clock.h"
#include "framework/Edit.h"
#include "framework/FormStreams.h"
#include "framework/Forms.h"
#include "framework/Platform.h"
#include "framework/Shapes.h"
#include "framework/Threads.h"

#include "../PixelProbe.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Quarvel;
using R = TQuarvelMessageResult;

namespace {

// Colours are written as alpha, red, green, blue, with FF for opaque. StartColor is what a dialog
// and a button hold before anything is set, so the tests compare against it to show that nothing
// changed.
constexpr fw::TAlphaColor Red = 0xFFFF0000;
constexpr fw::TAlphaColor Green = 0xFF00FF00;
constexpr fw::TAlphaColor Blue = 0xFF0000FF;
constexpr fw::TAlphaColor StartColor = 0xFF0D6EFD;

// Gives the popup a fixed screen at scale 1 that is larger than the form, so the expected sizes do
// not depend on the machine running the tests.
class TLargeScreen final : public fw::IScreenService {
public:
    fw::TSizeF GetScreenSize() override { return { 1600, 1200 }; }
    fw::TRectF GetWorkAreaRect() override { return { 0, 0, 1600, 1200 }; }
    float GetScreenScale() override { return 1; }
};

// The defaulted comparison lets whole lists of results be compared, which checks the number of
// callbacks together with their values.
struct TResult {
    bool OK;
    fw::TAlphaColor Color;
    bool operator==(const TResult&) const = default;
};

class ColorDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Installed before the form is shown, so the form and its popups meet the same screen from
        // the start.
        fw::SetScreenService(std::make_unique<TLargeScreen>());
        Form->SetClientWidth(800);
        Form->SetClientHeight(700);
        Form->Show();
        // The dialogs need a visible form to appear on, and the active form is set explicitly
        // rather than left to the platform.
        fw::Screen->SetActiveForm(Form);
    }
    void TearDown() override
    {
        // Some tests end with a popup still up. It is closed and drained before the form is freed,
        // and the screen service is given back last, when no form needs it.
        TQuarvelPopupFrame::ClosePopupSilent();
        Finish();
        fw::Screen->SetActiveForm(nullptr);
        if (Form)
            Form->Free();
        fw::SetScreenService(nullptr);
    }

    /// Lets every animation run out and every deferred free happen.
    static void Finish()
    {
        // The clock goes first: closing finishes when its animation ends, and the frees that this
        // leaves in the queue are then carried out by the second line.
        fw::TClock::Advance(300);
        fw::TThread::ProcessQueuedEvents();
    }

    // Finds a button by its Tag, which holds the numeric message result, so the tests do not
    // depend on captions or order. Call it only while a popup is current, because the frame is
    // used without a check; a result that has no button gives null.
    static TQuarvelAdvancedButton* ButtonOf(R Result)
    {
        for (TQuarvelAdvancedButton* Button : TQuarvelPopupFrame::Current()->PopupButtons())
            if (Button->Tag() == int64_t(Result))
                return Button;
        return nullptr;
    }

    // Goes straight to the current frame and uses key up, the event on which the popup reacts to
    // Escape and the back key.
    static void PressKey(uint16_t Key)
    {
        QChar Ch;
        TQuarvelPopupFrame::Current()->KeyUp(Key, Ch, {});
    }

    // Records each callback twice: the values in Results, and a mark in Log that shows its place
    // among the events.
    void Show(TQuarvelColorDialog* ADialog)
    {
        ADialog->ShowAsync([this](bool OK, fw::TAlphaColor Color) {
            Results.append({ OK, Color });
            Log << QStringLiteral("callback");
        });
    }

    // Form is declared before Dialog because the dialog is created with it as owner. Dialog is a
    // plain pointer, so a test that frees it must watch it through a QPointer of its own.
    QPointer<fw::TForm> Form = new fw::TForm(nullptr);
    TQuarvelColorDialog* Dialog = fw::Create<TQuarvelColorDialog>(Form);
    QList<TResult> Results;
    QStringList Log;
};

} // namespace

// ---------------------------------------------------------------- the dialog

TEST_F(ColorDialogTest, ContentAndPopupSizeFollowTheTitle)
{
    // The popup adds 110 to the content height, 350 + 110 = 460 and 320 + 110 = 430, and 40 to its
    // width of 280. Leaving out the title lowers both heights by the same 30.
    const struct {
        const char* Title;
        float ContentHeight;
        float PopupHeight;
    } Cases[] = {
        { "Choose a colour", 350, 460 }, // title 30, picker 318, 2
        { "", 320, 430 }, // no title: 30 lower
    };
    for (const auto& C : Cases) {
        Dialog->SetTitle(QString::fromLatin1(C.Title));
        Show(Dialog);
        ASSERT_TRUE(Dialog->IsShowing()) << C.Title;
        TQuarvelPopupFrame* Frame = TQuarvelPopupFrame::Current();
        fw::TControl* Content = Frame->HostedControl();
        ASSERT_NE(Content, nullptr);
        EXPECT_FLOAT_EQ(Content->Width(), 280) << C.Title;
        EXPECT_FLOAT_EQ(Content->Height(), C.ContentHeight) << C.Title;
        EXPECT_FLOAT_EQ(Dialog->Picker()->Width(), 280) << C.Title;
        EXPECT_FLOAT_EQ(Dialog->Picker()->Height(), 318) << C.Title;
        EXPECT_FLOAT_EQ(Dialog->Picker()->AreaHeight(), 180) << C.Title;
        EXPECT_FLOAT_EQ(Frame->Width(), 320) << C.Title;
        EXPECT_FLOAT_EQ(Frame->Height(), C.PopupHeight) << C.Title;
        // The same dialog is used again in the next round, so it has to be fully closed: a
        // ShowAsync during a showing is dropped.
        Dialog->Close();
        Finish();
    }
}

TEST_F(ColorDialogTest, OKTakesTheTypedTextAndTheCallbackRunsOnceAfterTheClose)
{
    // OnShow comes at the moment when the picker can already be set up but the popup is not yet
    // visible.
    Dialog->SetOnShow([this](fw::TObject* Sender) {
        EXPECT_EQ(Sender, Dialog);
        EXPECT_NE(Dialog->Picker(), nullptr);
        EXPECT_FALSE(TQuarvelPopupFrame::IsPopupShowing());
        Log << QStringLiteral("show");
    });
    Dialog->SetOnChange([this](fw::TObject* Sender) {
        EXPECT_EQ(Sender, Dialog);
        Log << QStringLiteral("change");
    });
    Dialog->SetOnClose([this](fw::TObject* Sender, bool OK) {
        EXPECT_EQ(Sender, Dialog);
        Log << (OK ? QStringLiteral("close OK") : QStringLiteral("close"));
    });
    Show(Dialog);
    EXPECT_EQ(Log, QStringList({ "show" })); // building the picker fires no OnChange
    EXPECT_EQ(Dialog->CurrentColor(), StartColor);

    Dialog->Picker()->SetHue(120);
    EXPECT_EQ(Log.count(QStringLiteral("change")), 1);
    // The edit holds a text that the picker has not taken over yet. OK has to commit it, otherwise
    // the result would be the colour from the hue change.
    Dialog->Picker()->Edit()->SetText(QStringLiteral("#f00")); // three digits wait for Enter
    EXPECT_NE(Dialog->CurrentColor(), Red);

    // Lets the popup finish appearing before the button is pressed.
    fw::TClock::Advance(250);
    ButtonOf(R::mrOK)->Click();
    // The click only starts the closing. A callback at this point would run while the dialog still
    // counts as showing, and could not open it again.
    EXPECT_TRUE(Results.isEmpty()); // not before the popup has closed
    EXPECT_TRUE(Dialog->IsShowing());
    Finish();

    ASSERT_EQ(Results, QList<TResult>({ { true, Red } }));
    // Only the last two entries are compared, since the number of changes on the way to the typed
    // colour is not the point here. OnClose comes before the callback.
    EXPECT_EQ(Log.mid(Log.size() - 2), QStringList({ "close OK", "callback" }));
    EXPECT_FALSE(Dialog->IsShowing());
    EXPECT_EQ(Dialog->Color(), Red);
    EXPECT_EQ(Dialog->RecentColors().value(0), Red);
    // The picker goes away with the popup, so it must not be kept across showings. CurrentColor
    // then answers with the dialog's own colour.
    EXPECT_EQ(Dialog->Picker(), nullptr);
    EXPECT_EQ(Dialog->CurrentColor(), Red);
}

TEST_F(ColorDialogTest, EveryOtherWayOutGivesFalseAndKeepsColourAndRecentList)
{
    using TCloser = void (*)(TQuarvelColorDialog*);
    // The lambdas capture nothing and so convert to plain function pointers. Only the last way
    // needs the dialog; the others act on the current popup.
    const struct {
        const char* Way;
        TCloser Close;
    } Ways[] = {
        { "Cancel", [](TQuarvelColorDialog*) { ButtonOf(R::mrCancel)->Click(); } },
        { "Escape", [](TQuarvelColorDialog*) { PressKey(fw::vkEscape); } },
        { "back key", [](TQuarvelColorDialog*) { PressKey(fw::vkHardwareBack); } },
        { "overlay", [](TQuarvelColorDialog*) { TQuarvelPopupFrame::Current()->DimRectangle()->Click(); } },
        { "Close", [](TQuarvelColorDialog* D) { D->Close(); } },
    };
    Dialog->SetRecentColors({ Blue });
    for (const auto& W : Ways) {
        Results.clear();
        Show(Dialog);
        fw::TClock::Advance(250);
        // Both the colour and the recent list of the picker are changed first, so that anything
        // carried over by a cancelled showing would be noticed.
        Dialog->Picker()->SetColor(Green);
        Dialog->Picker()->AddRecent(Green);
        W.Close(Dialog);
        Finish();
        // The callback does run on a cancel, exactly once, and it brings the dialog's unchanged
        // colour rather than the green from the picker.
        EXPECT_EQ(Results, QList<TResult>({ { false, StartColor } })) << W.Way;
        EXPECT_EQ(Dialog->Color(), StartColor) << W.Way;
        EXPECT_EQ(Dialog->RecentColors(), QList<fw::TAlphaColor>({ Blue })) << W.Way;
    }
}

TEST_F(ColorDialogTest, RecentColoursAreTrimmedIntoThePickerAndCarriedToTheNextShowing)
{
    Dialog->SetRecentColors({ Red, Green, Blue });
    // Three colours with a count of 2: the picker receives the first two, and Blue is left out.
    Dialog->SetRecentCount(2);
    Show(Dialog);
    EXPECT_EQ(Dialog->Picker()->RecentColors(), QList<fw::TAlphaColor>({ Red, Green }));
    Dialog->Picker()->SetColor(Blue);
    ButtonOf(R::mrOK)->Click();
    Finish();
    // The chosen Blue goes to the front of Red and Green, and the limit of 2 then drops Green.
    EXPECT_EQ(Dialog->RecentColors(), QList<fw::TAlphaColor>({ Blue, Red }));

    Show(Dialog);
    EXPECT_EQ(Dialog->Picker()->RecentColors(), QList<fw::TAlphaColor>({ Blue, Red }));
    EXPECT_EQ(Dialog->Picker()->Color(), Blue);
}

TEST_F(ColorDialogTest, ASecondShowAsyncWhileShowingIsDropped)
{
    Show(Dialog);
    TQuarvelPopupFrame* Frame = TQuarvelPopupFrame::Current();
    Show(Dialog);
    // The same frame is still current, so the second call neither replaced the popup nor opened
    // another one.
    EXPECT_EQ(TQuarvelPopupFrame::Current(), Frame);
    Dialog->Close();
    Finish();
    // One result for two calls: the callback of the dropped call is discarded too, not saved for
    // the close.
    EXPECT_EQ(Results.size(), 1);
}

TEST_F(ColorDialogTest, NoVisibleFormShowsNothingAndTheNextShowingWorks)
{
    Form->Hide();
    Show(Dialog);
    // A showing that found no form must reset itself here, or the dialog would refuse every later
    // ShowAsync.
    EXPECT_FALSE(Dialog->IsShowing());
    EXPECT_FALSE(TQuarvelPopupFrame::IsPopupShowing());

    Form->Show();
    Show(Dialog);
    EXPECT_TRUE(Dialog->IsShowing());
    EXPECT_EQ(Dialog->ComponentCount(), 1); // the content of the showing that never appeared is gone
    Dialog->Close();
    Finish();
    // The single result belongs to the second showing. The one that never appeared reports
    // nothing, not even false.
    EXPECT_EQ(Results, QList<TResult>({ { false, StartColor } }));
}

TEST_F(ColorDialogTest, AnotherPopupStillShowingDoesNotCountAsThisDialogShowing)
{
    // Fault: the dialog took "some popup is current" for "my popup appeared" and stayed showing,
    // dropping every later ShowAsync.
    auto* Other = new fw::TRectangle(Form);
    // A popup made without any colour dialog, so the current frame belongs to somebody else when
    // the dialog tries to show.
    TQuarvelPopupRequest Request;
    Request.Control = Other;
    ASSERT_NE(TQuarvelPopupFrame::ShowPopup(Request), nullptr);
    Form->Hide(); // the other popup stays current while it animates out; no form can host a new one

    Show(Dialog);
    // Both facts hold together: a popup is showing, but it is not this dialog's. The state must
    // therefore depend on the dialog's own popup.
    EXPECT_TRUE(TQuarvelPopupFrame::IsPopupShowing());
    EXPECT_FALSE(Dialog->IsShowing());
    Finish();
    EXPECT_TRUE(Results.isEmpty());

    Form->Show();
    Show(Dialog);
    EXPECT_TRUE(Dialog->IsShowing());
}

TEST_F(ColorDialogTest, FreeingAShowingDialogClosesItsPopupWithoutCallback)
{
    // Dialog itself dangles after the Free, so its end is observed through this pointer.
    QPointer<TQuarvelColorDialog> Watched(Dialog);
    Show(Dialog);
    Dialog->Free();
    Finish();
    EXPECT_FALSE(Watched);
    // Freeing is not a cancel: the caller gets no callback, since the dialog it would speak for no
    // longer exists.
    EXPECT_TRUE(Results.isEmpty());
    EXPECT_FALSE(TQuarvelPopupFrame::IsPopupShowing());
}

// ---------------------------------------------------------------- the colour button

namespace {

// Builds on the dialog fixture to reuse its screen, form and helpers. The inherited Dialog exists
// here as well, but the button does not use it unless it is linked.
class ColorButtonTest : public ColorDialogTest {
protected:
    void SetUp() override
    {
        // The base comes first, because it shows the form and makes it active before the button is
        // placed on it.
        ColorDialogTest::SetUp();
        Button->SetParent(Form);
        Button->SetOnChanged([this](fw::TObject*) { ++Changed; });
    }

    // Press and release at the same point inside the 160 x 36 button, which is what counts as a
    // click.
    void ClickButton()
    {
        Button->MouseDown(fw::mbLeft, {}, 10, 10);
        Button->MouseUp(fw::mbLeft, {}, 10, 10);
    }

    // Looks for the picker among the direct children of the popup's content instead of asking a
    // dialog, so it serves own and linked dialogs alike, even when the button is gone. Finish at
    // the end means that the callbacks have run on return.
    static void ChooseWithOK(fw::TAlphaColor AColor)
    {
        TQuarvelPopupFrame* Frame = TQuarvelPopupFrame::Current();
        auto* Content = Frame->HostedControl();
        for (fw::TFmxObject* Child : Content->Children())
            if (auto* Picker = qobject_cast<TQuarvelColorPicker*>(Child))
                Picker->SetColor(AColor);
        ButtonOf(R::mrOK)->Click();
        Finish();
    }

    TQuarvelColorButton* Button = fw::Create<TQuarvelColorButton>(Form);
    int Changed = 0;
};

} // namespace

TEST_F(ColorButtonTest, SwatchAndHexText)
{
    EXPECT_FLOAT_EQ(Button->Width(), 160);
    EXPECT_FLOAT_EQ(Button->Height(), 36);
    EXPECT_EQ(Button->DisplayText(), QStringLiteral("#0D6EFD"));
    // With a margin of 5 the swatch is a square of 36 - 2 x 5 = 26, from 5 to 31. The text starts
    // 8 further right, at 39.
    const fw::TRectF Swatch = Button->SwatchRect();
    EXPECT_FLOAT_EQ(Swatch.Left, 5);
    EXPECT_FLOAT_EQ(Swatch.Top, 5);
    EXPECT_FLOAT_EQ(Swatch.Right, 31);
    EXPECT_FLOAT_EQ(Swatch.Bottom, 31);
    EXPECT_FLOAT_EQ(Button->TextRect().Left, 39);
    EXPECT_FLOAT_EQ(Button->TextRect().Right, 136); // room for the arrow

    std::unique_ptr<fw::TBitmap> Opaque(Button->MakeScreenshot());
    // The centre of the swatch, 5 + 13, well away from its border and corners.
    EXPECT_EQ(PixelAt(*Opaque, 18, 18), StartColor);

    // A translucent colour shows its eight digits over a checkerboard of 5-pixel cells.
    Button->SetColor(0x800D6EFD);
    EXPECT_EQ(Button->DisplayText(), QStringLiteral("#800D6EFD"));
    std::unique_ptr<fw::TBitmap> Translucent(Button->MakeScreenshot());
    // Cells are counted from the swatch corner at 5: pixel 12 lies in column 1 and pixel 17 in
    // column 2 of the same row, so the two have different backgrounds.
    const fw::TAlphaColor OverLight = PixelAt(*Translucent, 12, 12);
    const fw::TAlphaColor OverDark = PixelAt(*Translucent, 17, 12);
    EXPECT_NE(OverLight, OverDark);
    // The colour is half transparent, but the checkerboard beneath it makes the drawn pixel
    // opaque.
    EXPECT_EQ(OverLight >> 24, 0xFFu);

    Button->SetCaption(QStringLiteral("Accent"));
    EXPECT_EQ(Button->DisplayText(), QStringLiteral("Accent"));

    Button->SetShowText(false); // the swatch takes the width left of the arrow
    EXPECT_FLOAT_EQ(Button->SwatchRect().Right, 137);
    Button->SetShowArrow(false);
    // Without the arrow the swatch keeps only its margin: 160 - 5 = 155.
    EXPECT_FLOAT_EQ(Button->SwatchRect().Right, 155);
}

TEST_F(ColorButtonTest, OpensItsDialogPresetAndTakesTheColourChosenWithOK)
{
    Button->SetColor(Red);
    // Starts the count afresh, so that only choices made in the dialog are counted below.
    Changed = 0;
    Button->SetDialogTitle(QStringLiteral("Pick a colour"));
    Button->SetShowAlpha(false);
    ClickButton();
    TQuarvelColorDialog* Own = Button->Dialog();
    ASSERT_TRUE(Own->IsShowing());
    // The button owns the dialog it makes for itself. The same object is used for both showings in
    // this test, which is why Own stays valid.
    EXPECT_EQ(Own->Owner(), Button);
    EXPECT_EQ(Own->Title(), QStringLiteral("Pick a colour"));
    EXPECT_FALSE(Own->Picker()->ShowAlpha());
    EXPECT_EQ(Own->Picker()->Color(), Red);

    ChooseWithOK(Red); // the colour it already has
    // OK with an unchanged colour is not a change, so OnChanged must stay silent.
    EXPECT_EQ(Changed, 0);

    uint16_t Key = fw::vkReturn;
    QChar Ch;
    Button->KeyDown(Key, Ch, {});
    // The key is passed by reference, and zero marks it as used, so that Return does not go on to
    // do something else.
    EXPECT_EQ(Key, 0);
    ASSERT_TRUE(Own->IsShowing());
    ChooseWithOK(Green);
    EXPECT_EQ(Changed, 1);
    EXPECT_EQ(Button->Color(), Green);

    // A release outside the button opens nothing.
    Button->MouseDown(fw::mbLeft, {}, 10, 10);
    // The press was inside, but 50 is below the button's height of 36.
    Button->MouseUp(fw::mbLeft, {}, 10, 50);
    EXPECT_FALSE(Own->IsShowing());
}

TEST_F(ColorButtonTest, ALinkedDialogIsUsedAsItIs)
{
    auto* Linked = fw::Create<TQuarvelColorDialog>(Form);
    Linked->SetTitle(QStringLiteral("Linked"));
    Button->SetDialogTitle(QStringLiteral("Own"));
    Button->SetColorDialog(Linked);
    EXPECT_EQ(Button->Dialog(), Linked);
    Button->ShowDialog();
    EXPECT_TRUE(Linked->IsShowing());
    // The button's DialogTitle is meant for its own dialog. A linked one may serve several users,
    // so its settings are left alone.
    EXPECT_EQ(Linked->Title(), QStringLiteral("Linked"));
    ChooseWithOK(Blue);
    EXPECT_EQ(Button->Color(), Blue);
    EXPECT_EQ(Changed, 1);

    Linked->Free();
    // The link is cleared when the dialog is freed, so the button does not hold a dangling
    // pointer.
    EXPECT_EQ(Button->ColorDialog(), nullptr);
}

TEST_F(ColorButtonTest, AButtonFreedWhileItsLinkedDialogShowsHearsNothingOfIt)
{
    // Fault: the linked dialog's callback ran on the freed button.
    auto* Linked = fw::Create<TQuarvelColorDialog>(Form);
    Button->SetColorDialog(Linked);
    Button->ShowDialog();
    // The popup belongs to the linked dialog and stays open, while the button that is waiting for
    // its answer disappears.
    Button->Free();
    ChooseWithOK(Green);
    EXPECT_FALSE(Linked->IsShowing());
    // The dialog completes normally and keeps the choice; only the part meant for the button is
    // dropped.
    EXPECT_EQ(Linked->Color(), Green);
    EXPECT_EQ(Changed, 0);
}

TEST(ColorDialogStreams, SettingsAndTheDialogLinkSurviveAWriteAndRead)
{
    RegisterQuarvelClasses();
    auto Form = std::make_unique<fw::TForm>(nullptr);
    auto* Dialog = new TQuarvelColorDialog(Form.get());
    Dialog->SetName(QStringLiteral("dlgColor"));
    auto* Button = new TQuarvelColorButton(Form.get());
    Button->SetName(QStringLiteral("btnColor"));
    Button->SetParent(Form.get());
    Button->SetColor(0xFF20C997);
    Button->SetDialogTitle(QStringLiteral("Pick a colour"));
    // Called for its side effect: the own dialog now exists, so the count of one below really
    // shows that it is left out of the text.
    Button->Dialog(); // the own dialog is the button's business, never written
    Button->SetColorDialog(Dialog);

    const QString Text = fw::WriteComponentText(Form.get());
    EXPECT_EQ(Text.count(QStringLiteral("TQuarvelColorDialog")), 1);
    // These settings still have their defaults and must not appear in the text. The title given to
    // the button differs from the default "Choose a colour", so that search cannot hit it.
    for (const char* Unwritten : { "PopupWidth", "AreaHeight", "OKText", "Choose a colour", "CornerRadius" })
        EXPECT_FALSE(Text.contains(QLatin1String(Unwritten))) << Unwritten;
    std::unique_ptr<fw::TComponent> Back(fw::ReadComponentText(Text));
    ASSERT_NE(Back, nullptr);
    auto* ButtonCopy = dynamic_cast<TQuarvelColorButton*>(Back->FindComponent(QStringLiteral("btnColor")));
    ASSERT_NE(ButtonCopy, nullptr);
    // The link has to lead to the dialog in the tree that was read, not back to the original,
    // which is still alive at this point.
    EXPECT_EQ(ButtonCopy->ColorDialog(), Back->FindComponent(QStringLiteral("dlgColor")));
    EXPECT_EQ(ButtonCopy->Color(), 0xFF20C997u);
    EXPECT_EQ(ButtonCopy->DialogTitle(), QStringLiteral("Pick a colour"));
}
