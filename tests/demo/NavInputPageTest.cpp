// The navigation-and-input page opened through the main form in a scratch home, under the test
// run's pinned US English locale and a pinned today: the summary lines, the style chooser, the
// validated edits and their own checks, the accordion's guard, the wizard from start to finish and
// back, the tab bar's badge, and the two emoji pickers with their recent-list files.

#include "demo/Frame_NavInput.h"

#include "controls/Quarvel.AdvancedButton.h"
#include "controls/Quarvel.AdvancedPanel.h"
#include "controls/Quarvel.Card.h"
#include "core/Quarvel.Controls.h"
#include "demo/untSupport.h"
#include "framework/DateUtils.h"
#include "input/Quarvel.Chips.h"
#include "input/Quarvel.NumericStepper.h"
#include "input/Quarvel.SearchComboBox.h"
#include "input/Quarvel.Slider.h"
#include "input/Quarvel.ValidatedEdit.h"
#include "media/Quarvel.EmojiPicker.h"
#include "navigation/Quarvel.Stepper.h"
#include "navigation/Quarvel.TabBar.h"

#include "tests/demo/DemoPageFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace Quarvel;

namespace {

// The checks on the date of birth hang on this day: 14/03/2026 must pass and 15/03/2026 must be
// refused.
const fw::TDateTime NavInputToday = fw::EncodeDate(2026, 3, 14);

class NavInputPageTest : public DemoPage::TDemoPageTest {
protected:
    // The scratch home and the pinned clock come first, so that the form and the page already see
    // them while they are being built. The emoji pickers' recent lists live under HOME, and
    // without this step the tests would read and write the user's own lists.
    void SetUp() override
    {
        ASSERT_TRUE(Home.isValid());
        qputenv("HOME", Home.path().toUtf8());
        // A TDateTime counts in days, so adding 0.5 gives noon. The check for a future date
        // therefore has to cope with a time of day in "now".
        fw::SetNowProvider([] { return NavInputToday + 0.5; });
        TDemoPageTest::SetUp();
        ASSERT_TRUE(Open<TFR_NavInput>(&TQuarvelDemoForm::actNavInputExecute, "tiNavInput"));
    }
    // Undoes SetUp once the form is gone. The last test also calls this by hand in the middle of
    // its body, so it runs twice there and must stay repeatable.
    void TearDown() override
    {
        TDemoPageTest::TearDown();
        fw::SetNowProvider({});
        qputenv("HOME", OldHome);
    }

    QString Text(const char* Label) const { return Part<TQuarvelLabel>(Label)->Text(); }
    // Without a toast the text is empty, which matches none of the texts expected below, so a
    // missing toast fails the comparison instead of crashing on a null pointer.
    static QString ToastText() { return CurrentDemoToast() ? CurrentDemoToast()->Message() : QString(); }
    static TToastStyle ToastStyle()
    {
        return CurrentDemoToast() ? CurrentDemoToast()->ToastStyle() : TToastStyle::tsDefault;
    }
    // Calls the page's handler by name through Qt's meta-object system, not through a control. The
    // direct connection runs it before Click returns, so results can be read on the next line. The
    // name and the parameter type must match an invokable method of the page; for an unknown name
    // Qt only prints a warning and returns false. The sender is null, so this suits handlers that
    // don't need one.
    void Click(const char* Handler)
    {
        QMetaObject::invokeMethod(Frame, Handler, Qt::DirectConnection, Q_ARG(fw::TObject*, nullptr));
    }
    TQuarvelValidatedEdit* Edit(const char* Name) const { return Part<TQuarvelValidatedEdit>(Name); }
    /// Types Text into the edit and runs its checks; the message it shows, empty when valid.
    QString Check(const char* Name, const QString& Value) const
    {
        TQuarvelValidatedEdit* E = Edit(Name);
        E->SetText(Value);
        // The message is read only after a failed Validate, so text left over from an earlier
        // failure can't be taken for a new one.
        return E->Validate() ? QString() : E->ValidationMessage();
    }
    QString RecentFile(const QString& Key) const
    {
        // The key "demo", for example, gives Quarvel/EmojiRecent-demo.txt inside the scratch home.
        return Home.filePath(QStringLiteral("Quarvel/EmojiRecent-") + Key + QStringLiteral(".txt"));
    }

    QTemporaryDir Home;
    // Initialised when the fixture object is constructed, which is before SetUp replaces HOME, so
    // it holds the real value for TearDown to put back.
    QByteArray OldHome = qgetenv("HOME");
};

TEST_F(NavInputPageTest, TheSummaryLinesShowTheStartingValues)
{
    EXPECT_EQ(Text("lblTotal"), QStringLiteral("3 x \u00A312.50 = \u00A337.50, delivered at 9:00"));
    EXPECT_EQ(Text("lblChipsResult"),
        QStringLiteral("Skills: CMake, Git, Qt, GoogleTest.  Showing: Open, In progress.  Size: M"));
    EXPECT_EQ(Text("lblSliderResult"), QStringLiteral("Showing \u00A350 to \u00A3300, volume 70%, rated 7 out of 10"));
    EXPECT_EQ(Text("lblComboResult"), QStringLiteral("Nothing chosen yet"));
    EXPECT_EQ(Text("lblTabResult"), QStringLiteral("Selected: Home"));
    for (const char* Card : { "crdLakes", "crdCoast" }) {
        const fw::TBitmap* Picture = Part<TQuarvelCard>(Card)->Image();
        ASSERT_TRUE(Picture) << Card;
        EXPECT_EQ(Picture->Width(), 600);
        EXPECT_EQ(Picture->Height(), 300);
    }
    // Samples the top row halfway across the 600 pixel width, which proves that the picture was
    // painted and not merely created at the right size.
    EXPECT_EQ(Part<TQuarvelCard>("crdLakes")->Image()->Image().pixel(300, 0), 0xFF87CEEBu);

    // Changing a stepper, the combos and the chips updates their lines.
    Part<TQuarvelNumericStepper>("stpQty")->SetValue(4);
    // Only the quantity and the total move, 4 x 12.50 = 50.00; the delivery hour has its own
    // stepper and stays.
    EXPECT_EQ(Text("lblTotal"), QStringLiteral("4 x \u00A312.50 = \u00A350.00, delivered at 9:00"));
    Part<TQuarvelSearchComboBox>("cmbCountry")->SetItemIndex(0);
    // A country alone is already reported, with a placeholder where the city will go.
    EXPECT_EQ(Text("lblComboResult"), QStringLiteral("Chosen: (no city), Argentina"));
    Part<TQuarvelSearchComboBox>("cmbCity")->SetItemIndex(0);
    EXPECT_EQ(Text("lblComboResult"), QStringLiteral("Chosen: Aberdeen, Argentina"));
    auto* Status = Part<TQuarvelChips>("chpStatus");
    Status->Items()->GetItem(0)->SetSelected(false);
    Status->Items()->GetItem(1)->SetSelected(false);
    // The handler is run by hand after both chips are changed. With no status selected the line
    // reads "everything" and not an empty list, because no filter means no restriction.
    Click("ChipsChange");
    EXPECT_EQ(
        Text("lblChipsResult"), QStringLiteral("Skills: CMake, Git, Qt, GoogleTest.  Showing: everything.  Size: M"));
}

TEST_F(NavInputPageTest, OutlineDangerRestylesEveryListedControlButTheCancelCard)
{
    // The chooser's item 9 must map to bsOutlineDanger, so reordering its list breaks this test.
    Part<TQuarvelSearchComboBox>("cmbStyle")->SetItemIndex(9);
    const auto Style = TQuarvelButtonStyle::bsOutlineDanger;
    // The chooser itself is among the controls that take the new style.
    for (const char* Name : { "cmbStyle", "cmbCountry", "cmbCity" })
        EXPECT_EQ(Part<TQuarvelSearchComboBox>(Name)->SelectedStyle(), Style) << Name;
    for (const char* Name : { "stpQty", "stpPrice", "stpHour" })
        EXPECT_EQ(Part<TQuarvelNumericStepper>(Name)->ButtonStyle(), Style) << Name;
    for (const char* Name : { "tbMain", "tbLine" })
        EXPECT_EQ(Part<TQuarvelTabBar>(Name)->SelectedStyle(), Style) << Name;
    for (const char* Name : { "chpSkills", "chpStatus", "chpSize" })
        EXPECT_EQ(Part<TQuarvelChips>(Name)->ChipStyle(), Style) << Name;
    for (const char* Name : { "sldPrice", "sldVolume", "sldRating" })
        EXPECT_EQ(Part<TQuarvelSlider>(Name)->SliderStyle(), Style) << Name;
    for (const char* Name : { "empInline", "empPopup" })
        EXPECT_EQ(Part<TQuarvelEmojiPicker>(Name)->AccentStyle(), Style) << Name;
    EXPECT_EQ(Part<TQuarvelCard>("crdLakes")->BorderStyle(), Style);
    EXPECT_EQ(Part<TQuarvelCard>("crdCoast")->BorderStyle(), Style);
    EXPECT_EQ(Part<TQuarvelStepper>("stpWizard")->ActiveStyle(), Style);
    EXPECT_EQ(Part<TQuarvelAdvancedButton>("btnWizNext")->ButtonStyle(), Style);
    EXPECT_EQ(Part<TQuarvelAdvancedButton>("btnEmoji")->ButtonStyle(), Style);
    // The cancel card keeps its warning look; the accordion's chips are not on the chips panel.
    EXPECT_EQ(Part<TQuarvelCard>("crdCancel")->BorderStyle(), TQuarvelButtonStyle::bsDanger);
    // Asserts only that the style was not applied, so the accordion's chips are free to have any
    // other look.
    EXPECT_NE(Part<TQuarvelChips>("chpAccMode")->ChipStyle(), Style);
}

TEST_F(NavInputPageTest, TheDateOfBirthAndUserNameChecks)
{
    // Each row types a text into one edit and gives the message expected back. The dates cover a
    // day the month lacks, 29 February in and out of a leap year, day zero, and both sides of the
    // pinned today. "Admin" and "ADMIN" show that taken names are compared without regard to case.
    const struct {
        const char* Edit;
        const char* Text;
        const char* Message; // empty: valid
    } Cases[] = {
        { "vedBirth", "31/02/2000", "Enter a real date, day/month/year" },
        { "vedBirth", "29/02/2023", "Enter a real date, day/month/year" }, // no leap year
        { "vedBirth", "00/05/1990", "Enter a real date, day/month/year" },
        { "vedBirth", "15/03/2026", "The date of birth is in the future" }, // the day after today
        { "vedBirth", "14/03/2026", "" }, // today
        { "vedBirth", "29/02/2024", "" },
        { "vedUser", "Admin", "That user name is taken" },
        { "vedUser", "ADMIN", "That user name is taken" },
        { "vedUser", "robin_1", "" },
        { "vedUser", "rob-in", "Use letters, digits and _ only" },
    };
    // The rows share two edits and run in order, so valid rows that follow invalid ones also prove
    // that an earlier failure doesn't stick.
    for (const auto& C : Cases)
        EXPECT_EQ(Check(C.Edit, QString::fromLatin1(C.Text)), QLatin1String(C.Message)) << C.Edit << " " << C.Text;
    // A two-letter name fails the edit's own minimum length, not the page's check.
    const QString Short = Check("vedUser", QStringLiteral("ab"));
    // The wording belongs to the edit and is not pinned here; it only has to be there and differ
    // from the page's own message.
    EXPECT_FALSE(Short.isEmpty());
    EXPECT_NE(Short, QStringLiteral("That user name is taken"));
}

TEST_F(NavInputPageTest, SendChecksEveryBoxAndClearEmptiesThem)
{
    // Nothing has been typed yet, so the required name box is enough to stop the form.
    Click("btnSendClick");
    EXPECT_EQ(ToastText(), QStringLiteral("Please correct the highlighted boxes"));
    EXPECT_EQ(ToastStyle(), TToastStyle::tsWarning);
    EXPECT_EQ(Edit("vedName")->State(), TQuarvelValidationState::vsInvalid);
    EXPECT_EQ(Edit("vedName")->ValidationMessage(), QStringLiteral("This is required"));

    // One table drives both the filling and the check after clearing, so a box added here is
    // covered in both places.
    const struct {
        const char* Edit;
        const char* Text;
    } Good[] = {
        { "vedName", "Robin Ashcombe" },
        { "vedEmail", "robin@example.com" },
        { "vedPostcode", "SW1A 1AA" },
        { "vedBirth", "15/06/1990" },
        { "vedAmount", "1,250.00" },
        { "vedUser", "robin_1" },
    };
    for (const auto& G : Good)
        Edit(G.Edit)->SetText(QString::fromLatin1(G.Text));
    Click("btnSendClick");
    EXPECT_EQ(ToastText(), QStringLiteral("Form sent"));
    EXPECT_EQ(ToastStyle(), TToastStyle::tsSuccess);

    // Clearing must reset the state as well as the text: vedName is required, so validating it
    // while empty would leave it invalid and not at vsNone.
    Click("btnClearClick");
    for (const auto& G : Good) {
        EXPECT_TRUE(Edit(G.Edit)->Text().isEmpty()) << G.Edit;
        EXPECT_EQ(Edit(G.Edit)->State(), TQuarvelValidationState::vsNone) << G.Edit;
    }
}

TEST_F(NavInputPageTest, TheDeliveryStepStaysOpenUntilItsDetailsAreValid)
{
    auto* Step1 = Part<TQuarvelAdvancedPanel>("pnlStep1");
    Step1->SetIsExpanded(true);
    ASSERT_TRUE(Step1->IsExpanded());
    // This collapse is asked for while the name and postcode are empty, so the page has to refuse
    // it or open the step again.
    Step1->SetIsExpanded(false);
    EXPECT_TRUE(Step1->IsExpanded());
    EXPECT_EQ(ToastText(), QStringLiteral("Complete the delivery details first"));

    Edit("vedStepName")->SetText(QStringLiteral("Robin"));
    Edit("vedStepPostcode")->SetText(QStringLiteral("SW1A 1AA"));
    // The same call as before now succeeds; only the two filled boxes have changed in between.
    Step1->SetIsExpanded(false);
    EXPECT_FALSE(Step1->IsExpanded());

    // One at a time: "Expand all" says how to open them all.
    Click("btnExpandAllClick");
    EXPECT_EQ(ToastText(), QStringLiteral("One at a time: choose Any number to open them all"));
    auto* Mode = Part<TQuarvelChips>("chpAccMode");
    // Selecting the chip is followed by its change handler, and panel 3 then shows that several
    // panels may be open together.
    Mode->Items()->GetItem(1)->SetSelected(true);
    Click("AccModeChange");
    EXPECT_TRUE(Part<TQuarvelAdvancedPanel>("pnlStep3")->AllowMultiExpand());
}

TEST_F(NavInputPageTest, TheWizardChecksEachPageOnTheWayAndStartsAgain)
{
    auto* Wizard = Part<TQuarvelStepper>("stpWizard");
    auto* Back = Part<TQuarvelAdvancedButton>("btnWizBack");
    auto* Next = Part<TQuarvelAdvancedButton>("btnWizNext");
    // On the first page the Back button stays in place but is dimmed and ignores the mouse.
    EXPECT_FALSE(Back->HitTest());
    EXPECT_FLOAT_EQ(Back->Opacity(), 0.4f);
    EXPECT_EQ(Next->Text(), QStringLiteral("Next"));

    Edit("vedWizName")->SetText(QStringLiteral("Robin Ashcombe"));
    Edit("vedWizEmail")->SetText(QStringLiteral("robin@example.com"));
    Click("btnWizNextClick");
    // Steps count from 0. This is an ASSERT because the lines below fill in the page just reached
    // and would mean nothing on another one.
    ASSERT_EQ(Wizard->StepIndex(), 1);
    EXPECT_TRUE(Back->HitTest());
    EXPECT_FLOAT_EQ(Back->Opacity(), 1.0f);
    Edit("vedWizPostcode")->SetText(QStringLiteral("SW1A 1AA"));
    Click("btnWizNextClick");
    ASSERT_EQ(Wizard->StepIndex(), 2);

    // Payment with no card number: refused, the step in error, a warning.
    Click("btnWizNextClick");
    EXPECT_EQ(Wizard->StepIndex(), 2);
    EXPECT_TRUE(Wizard->Items()->GetItem(2)->Error());
    EXPECT_EQ(ToastText(), QStringLiteral("Please correct the highlighted boxes"));
    // Going back needs no check.
    Click("btnWizBackClick");
    EXPECT_EQ(Wizard->StepIndex(), 1);
    // The postcode typed earlier is still there, so step 1 passes again and leads back to the
    // payment page.
    Click("btnWizNextClick");
    ASSERT_EQ(Wizard->StepIndex(), 2);

    // The summary must show only the last four digits, 9010.
    Edit("vedWizCard")->SetText(QStringLiteral("4000123456789010"));
    Click("btnWizNextClick");
    ASSERT_EQ(Wizard->StepIndex(), 3);
    // The error mark set by the refused attempt has to go once the page passes.
    EXPECT_FALSE(Wizard->Items()->GetItem(2)->Error());
    // Step 3 is the last, so the same button now places the order.
    EXPECT_EQ(Next->Text(), QStringLiteral("Place order"));
    EXPECT_EQ(Text("lblWizSummary"),
        QStringLiteral(
            "Robin Ashcombe (robin@example.com), delivering to SW1A 1AA, paying with the card ending 9010."));

    // Next on the last step finishes the wizard without moving on. The button then becomes "Start
    // again", and Back is hidden altogether, not just dimmed.
    Click("btnWizNextClick");
    EXPECT_TRUE(Wizard->IsFinished());
    EXPECT_EQ(Next->Text(), QStringLiteral("Start again"));
    EXPECT_FALSE(Back->Visible());
    EXPECT_EQ(
        Text("lblWizSummary"), QStringLiteral("Thank you, Robin Ashcombe. Your order is on its way to SW1A 1AA."));
    EXPECT_EQ(ToastText(), QStringLiteral("Order placed"));

    // After the finish the same handler restarts: back to step 0 with the boxes emptied and no
    // step in error.
    Click("btnWizNextClick");
    EXPECT_EQ(Wizard->StepIndex(), 0);
    for (const char* Name : { "vedWizName", "vedWizEmail", "vedWizPostcode", "vedWizCard" })
        EXPECT_TRUE(Edit(Name)->Text().isEmpty()) << Name;
    for (int32_t I = 0; I < Wizard->Items()->Count(); ++I)
        EXPECT_FALSE(Wizard->Items()->GetItem(I)->Error());
    EXPECT_TRUE(Back->Visible());
    EXPECT_EQ(Next->Text(), QStringLiteral("Next"));
}

TEST_F(NavInputPageTest, TheMessagesBadgeGoesForGood)
{
    auto* Tabs = Part<TQuarvelTabBar>("tbMain");
    // Without a badge at the start, the checks for an empty one would prove nothing.
    ASSERT_EQ(Tabs->Items()->GetItem(2)->BadgeText(), QStringLiteral("4"));
    Tabs->SetTabIndex(2);
    EXPECT_EQ(Text("lblTabResult"), QStringLiteral("Selected: Messages"));
    EXPECT_TRUE(Tabs->Items()->GetItem(2)->BadgeText().isEmpty());
    // Moving on to another tab shows that the badge doesn't return when Messages loses the
    // selection.
    Tabs->SetTabIndex(3);
    EXPECT_EQ(Text("lblTabResult"), QStringLiteral("Selected: Profile"));
    EXPECT_TRUE(Tabs->Items()->GetItem(2)->BadgeText().isEmpty());
}

TEST_F(NavInputPageTest, CardActionsNameTheirCard)
{
    // This handler takes the card and the action's index, so the one-argument Click helper can't
    // call it. The card is passed as the sender because the toast has to name it.
    QMetaObject::invokeMethod(Frame, "CardActionClick", Qt::DirectConnection,
        Q_ARG(fw::TObject*, Part<TQuarvelCard>("crdCancel")), Q_ARG(int32_t, 1));
    EXPECT_EQ(ToastText(), QStringLiteral("Cancel booking: Cancel"));
    EXPECT_EQ(ToastStyle(), TToastStyle::tsSuccess);
}

TEST_F(NavInputPageTest, EachPickerKeepsItsRecentListInItsOwnFile)
{
    const QString Grin = QStringLiteral("\U0001F600");
    // The heart is two code points, the sign and the variation selector that asks for the coloured
    // form. CellOf compares whole strings, so the picker's cell must contain both.
    const QString Heart = QStringLiteral("\u2764\uFE0F");
    // Returns -1 when no cell shows the emoji; callers assert on that before they click.
    const auto CellOf = [](const TQuarvelEmojiPicker* Picker, const QString& Emoji) {
        for (qsizetype I = 0; I < Picker->Cells().size(); ++I)
            if (Picker->Cells()[I].Emoji == Emoji)
                return int32_t(I);
        return -1;
    };

    auto* Inline = Part<TQuarvelEmojiPicker>("empInline");
    ASSERT_GE(CellOf(Inline, Grin), 0);
    Inline->CellClicked(CellOf(Inline, Grin));
    // Runs whatever the pick has queued, so that the label is up to date before it is read.
    fw::TThread::ProcessQueuedEvents();
    EXPECT_EQ(Text("lblEmojiPicked"), QStringLiteral("Picked ") + Grin + QStringLiteral(" from the panel"));

    auto* Popup = Part<TQuarvelEmojiPicker>("empPopup");
    auto* Memo = Part<TQuarvelMemo>("memEmoji");
    const QString Before = Memo->Text();
    Click("btnEmojiClick");
    ASSERT_TRUE(Popup->IsPopupShowing());
    ASSERT_GE(CellOf(Popup, Heart), 0);
    Popup->CellClicked(CellOf(Popup, Heart));
    fw::TThread::ProcessQueuedEvents();
    EXPECT_FALSE(Popup->IsPopupShowing());
    // The memo must grow by exactly the emoji. Size counts UTF-16 units, so the heart adds 2.
    EXPECT_EQ(Memo->Text().size(), Before.size() + Heart.size());
    EXPECT_TRUE(Memo->Text().contains(Heart));
    // The popup has no selection handler of its own: the inline line is untouched.
    EXPECT_EQ(Text("lblEmojiPicked"), QStringLiteral("Picked ") + Grin + QStringLiteral(" from the panel"));

    // A file that can't be opened reads as empty text.
    const auto ReadFile = [](const QString& Path) {
        QFile File(Path);
        return File.open(QIODevice::ReadOnly) ? QString::fromUtf8(File.readAll()) : QString();
    };
    EXPECT_TRUE(ReadFile(RecentFile(QStringLiteral("demo"))).contains(Grin));
    // A missing file would pass this check too, so it only means something together with the one
    // above it, which proves that the file exists and has content.
    EXPECT_FALSE(ReadFile(RecentFile(QStringLiteral("demo"))).contains(Heart));
    EXPECT_TRUE(ReadFile(RecentFile(QStringLiteral("demo-comment"))).contains(Heart));

    // The next run of the program finds both lists.
    TearDown();
    // TearDown has just restored HOME and removed the clock, so both are set again before the form
    // is rebuilt. The scratch folder belongs to the fixture object and survives, along with the
    // two files.
    qputenv("HOME", Home.path().toUtf8());
    fw::SetNowProvider([] { return NavInputToday; });
    TDemoPageTest::SetUp();
    ASSERT_TRUE(Open<TFR_NavInput>(&TQuarvelDemoForm::actNavInputExecute, "tiNavInput"));
    // The pickers are looked up afresh, because the pointers taken earlier belong to the form that
    // was torn down. The count is asserted first so that reading entry 0 stays in range.
    ASSERT_GE(Part<TQuarvelEmojiPicker>("empInline")->Recent()->Count(), 1);
    EXPECT_EQ(Part<TQuarvelEmojiPicker>("empInline")->Recent()->Strings(0), Grin);
    ASSERT_GE(Part<TQuarvelEmojiPicker>("empPopup")->Recent()->Count(), 1);
    EXPECT_EQ(Part<TQuarvelEmojiPicker>("empPopup")->Recent()->Strings(0), Heart);
}

} // namespace
