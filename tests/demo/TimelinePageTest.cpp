// The timeline page opened through the main form: the sample jobs and settings every visit brings
// back, the lists and check boxes that drive the timeline, the checks on new activities and series,
// the clear-all question and the slot-click message.

#include "demo/Frame_TimeLine.h"

#include "controls/Quarvel.AdvancedButton.h"
#include "core/Quarvel.Controls.h"
#include "dataviews/Quarvel.Timeline.h"
#include "dialogs/Quarvel.MessageDialog.Frame.h"
#include "dialogs/Quarvel.MessageDialog.h"
#include "framework/DateUtils.h"
#include "framework/Forms.h"

#include "tests/demo/DemoPageFixture.h"

using namespace Quarvel;

namespace {

// Opens the timeline page for each test and keeps the page and its timeline at hand. The tests
// read the texts the page shows from Messages and clear it where earlier texts would spoil an
// exact comparison.
class TimelinePageTest : public DemoPage::TDemoPageTest {
protected:
    void SetUp() override
    {
        TDemoPageTest::SetUp();
        // The clear-all question opens on the active form.
        Form->Show();
        fw::Screen->SetActiveForm(Form);
        Page = Open<TFR_Timeline>(&TQuarvelDemoForm::actTimelineExecute, "tiTimeline");
        ASSERT_TRUE(Page);
        Timeline = Part<TQuarvelTimeline>("Timeline1");
    }
    // Undoes SetUp in reverse. A question still open, for instance after a failed assertion, is
    // closed and settled first, and the active form is cleared before the base fixture tears down
    // the rest.
    void TearDown() override
    {
        TQuarvelMessageDialogFrame::Close();
        Settle();
        fw::Screen->SetActiveForm(nullptr);
        TDemoPageTest::TearDown();
    }
    // Does not settle, unlike Answer: the tests read what the handler did straight after the
    // click.
    void Click(const char* Button) { Part<TQuarvelAdvancedButton>(Button)->Click(); }
    TQuarvelComboBox* Combo(const char* Name) const { return Part<TQuarvelComboBox>(Name); }
    // Adds up the slots of all series, so one number shows whether an activity was added anywhere
    // or everything was cleared. The sample gives 14.
    int32_t SlotCount() const
    {
        int32_t Count = 0;
        for (int32_t I = 0; I < Timeline->Series()->Count(); ++I)
            Count += Timeline->Series()->GetItem(I)->Slots()->Count();
        return Count;
    }
    // Reads the titles from the combo box and not from the timeline, so the tests also see whether
    // the list follows the series.
    QStringList SeriesList() const
    {
        QStringList Titles;
        for (int32_t I = 0; I < Combo("ComboSeriesSelect")->Items()->Count(); ++I)
            Titles << Combo("ComboSeriesSelect")->Items()->Strings(I);
        return Titles;
    }
    // Finds the button by its Tag, which holds the message result, so the test does not depend on
    // captions or button order. It returns right after the click has settled, because the answer
    // may have closed the dialog whose buttons the loop walks. The failure at the end is reached
    // only when no button carries the result.
    void Answer(TQuarvelMessageResult Result)
    {
        ASSERT_TRUE(TQuarvelMessageDialogFrame::Current());
        for (TQuarvelAdvancedButton* Button : TQuarvelMessageDialogFrame::Current()->DialogButtons())
            if (Button->Tag() == int64_t(Result)) {
                Button->Click();
                Settle();
                return;
            }
        FAIL() << "no such button";
    }

    // The frame of the first visit, kept so that a later visit can be shown to use the same one.
    TFR_Timeline* Page = nullptr;
    TQuarvelTimeline* Timeline = nullptr;
};

// In the order of the timeline's series, which is also the order of the combo box.
const QStringList TimelineSampleTitles { QStringLiteral("Cut 2000"), QStringLiteral("Cut 1000 Middle"),
    QStringLiteral("Cut 1000 End") };

TEST_F(TimelinePageTest, EveryVisitBringsBackTheSampleJobsListsAndTimes)
{
    // The first pass checks the visit made by SetUp, then changes the page and visits it again;
    // the second pass expects the same sample in spite of those changes.
    for (int32_t Visit = 0; Visit < 2; ++Visit) {
        SCOPED_TRACE(Visit);
        ASSERT_EQ(Timeline->Series()->Count(), 3);
        EXPECT_EQ(SeriesList(), TimelineSampleTitles);
        EXPECT_EQ(Combo("ComboSeriesSelect")->ItemIndex(), 0);
        EXPECT_EQ(Timeline->Series()->GetItem(0)->Slots()->Count(), 4);
        EXPECT_EQ(SlotCount(), 14);
        TQuarvelTimelineSlot* Maintenance = Timeline->Series()->GetItem(0)->Slots()->GetItem(2);
        EXPECT_EQ(Maintenance->JobNumber(), QStringLiteral("MAINT"));
        EXPECT_EQ(Maintenance->Color(), 0xFFFF9500u);
        EXPECT_DOUBLE_EQ(Maintenance->StartTime(), fw::EncodeTime(13, 0, 0, 0));
        EXPECT_EQ(Combo("ComboGranularity")->Items()->Count(), 3);
        EXPECT_EQ(Combo("ComboGranularity")->ItemIndex(), 0);
        EXPECT_EQ(Timeline->Granularity(), TQuarvelTimelineGranularity::tg15Minutes);
        EXPECT_EQ(Combo("ComboColorScheme")->Items()->Count(), 5);
        EXPECT_EQ(Combo("ComboColorScheme")->ItemIndex(), 1);
        EXPECT_EQ(Timeline->ColorScheme(), TQuarvelTimelineColorScheme::tcsPastel);
        EXPECT_DOUBLE_EQ(Part<TQuarvelTimeEdit>("TimeEditStart")->Time(), fw::EncodeTime(8, 0, 0, 0));
        EXPECT_DOUBLE_EQ(Part<TQuarvelTimeEdit>("TimeEditEnd")->Time(), fw::EncodeTime(10, 30, 0, 0));
        // The boxes mirror the timeline, whose own flags a visit leaves as they are.
        EXPECT_EQ(Part<TQuarvelCheckBox>("ChkShowGridLines")->IsChecked(), Visit == 0);
        // True on the first pass; false on the second, because the first pass ended by switching
        // the grid lines off.
        EXPECT_EQ(Timeline->ShowGridLines(), Visit == 0);

        // What the user does here is undone by the next visit, except the timeline's own flags.
        Combo("ComboGranularity")->SetItemIndex(2);
        Combo("ComboColorScheme")->SetItemIndex(3);
        Click("ButtonAddSeries");
        Part<TQuarvelTimeEdit>("TimeEditEnd")->SetTime(fw::EncodeTime(20, 0, 0, 0));
        // On the second pass the box is already off, so it is turned on first to make switching it
        // off a real change.
        Part<TQuarvelCheckBox>("ChkShowGridLines")->SetIsChecked(true);
        Part<TQuarvelCheckBox>("ChkShowGridLines")->SetIsChecked(false);
        Open<TFR_Timeline>(&TQuarvelDemoForm::actTimelineExecute, "tiTimeline");
        // A new visit reuses the frame, so the pointers the fixture took in SetUp still hold on
        // the second pass.
        EXPECT_EQ(Frame, Page);
    }
    // A visit loads the sample without a message, whereas the load button reports it.
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('|')).toStdString();
}

TEST_F(TimelinePageTest, TheListsAndCheckBoxesDriveTheTimeline)
{
    // Listed in the order the loop visits them, not in the order of the combo box. The index (I +
    // 2) % 3 turns 1 into 0 for 30 minutes, 2 into 1 for one hour and 0 into 2 for 15 minutes.
    const TQuarvelTimelineGranularity Granularities[] = { TQuarvelTimelineGranularity::tg30Minutes,
        TQuarvelTimelineGranularity::tg1Hour, TQuarvelTimelineGranularity::tg15Minutes };
    // Item 0 is selected when the page opens, so it comes last; that way each step changes the
    // selection.
    for (int32_t I : { 1, 2, 0 }) {
        Combo("ComboGranularity")->SetItemIndex(I);
        EXPECT_EQ(Timeline->Granularity(), Granularities[(I + 2) % 3]) << I;
    }
    const TQuarvelTimelineColorScheme Schemes[] = { TQuarvelTimelineColorScheme::tcsDefault,
        TQuarvelTimelineColorScheme::tcsPastel, TQuarvelTimelineColorScheme::tcsBright,
        TQuarvelTimelineColorScheme::tcsDark, TQuarvelTimelineColorScheme::tcsMonochrome };
    // The page opens on item 1, so each step is a change. The loop ends on 2, the bright scheme,
    // which the check after it expects to stay.
    for (int32_t I : { 4, 0, 3, 2 }) {
        Combo("ComboColorScheme")->SetItemIndex(I);
        EXPECT_EQ(Timeline->ColorScheme(), Schemes[I]) << I;
    }
    // No selection changes nothing.
    Combo("ComboColorScheme")->SetItemIndex(-1);
    EXPECT_EQ(Timeline->ColorScheme(), TQuarvelTimelineColorScheme::tcsBright);

    // Pairs each check box with the getter of the flag it drives, so one loop can test them all.
    const struct {
        const char* Box;
        bool (TQuarvelTimeline::*Flag)() const;
    } Boxes[] = { { "ChkShowHourLabels", &TQuarvelTimeline::ShowHourLabels },
        { "ChkShowMinuteMarkers", &TQuarvelTimeline::ShowMinuteMarkers },
        { "ChkShowGridLines", &TQuarvelTimeline::ShowGridLines },
        { "ChkShowSlotLabels", &TQuarvelTimeline::ShowSlotLabels } };
    for (const auto& B : Boxes) {
        auto* Box = Part<TQuarvelCheckBox>(B.Box);
        EXPECT_EQ(Box->IsChecked(), (Timeline->*B.Flag)()) << B.Box;
        // Two rounds flip the flag both ways and leave it as it was, so the test needs no fixed
        // starting value.
        for (int32_t Round = 0; Round < 2; ++Round) {
            Box->SetIsChecked(!Box->IsChecked());
            EXPECT_EQ((Timeline->*B.Flag)(), Box->IsChecked()) << B.Box;
        }
    }
}

TEST_F(TimelinePageTest, AnActivityIsCheckedInOrderBeforeItIsAdded)
{
    // Each row is refused for the first rule it breaks: series, then job number, then times. The
    // row from 10:30 to 10:30 shows that the end must be strictly later than the start, since
    // equal times are refused too.
    const struct {
        int32_t Series;
        const char* Job;
        uint16_t StartHour, StartMinute, EndHour, EndMinute;
        const char* Message;
    } Cases[] = {
        { -1, "JOB-X", 8, 0, 10, 30, "Please select a series" },
        { 0, "", 11, 0, 9, 0, "Please enter a job number" }, // even with the times wrong
        { 0, "JOB-X", 10, 30, 10, 30, "End time must be after start time" },
        { 1, "JOB-X", 12, 0, 9, 0, "End time must be after start time" },
    };
    for (const auto& C : Cases) {
        Messages.clear();
        Combo("ComboSeriesSelect")->SetItemIndex(C.Series);
        Part<TQuarvelEdit>("EditJobNumber")->SetText(QLatin1String(C.Job));
        Part<TQuarvelTimeEdit>("TimeEditStart")->SetTime(fw::EncodeTime(C.StartHour, C.StartMinute, 0, 0));
        Part<TQuarvelTimeEdit>("TimeEditEnd")->SetTime(fw::EncodeTime(C.EndHour, C.EndMinute, 0, 0));
        Click("ButtonAddActivity");
        // Exactly one message is expected, so the checks must stop at the first one that fails.
        EXPECT_EQ(Messages, QStringList { QLatin1String(C.Message) }) << C.Message;
        EXPECT_EQ(SlotCount(), 14) << C.Message;
        // A refused activity leaves the job number in its box for another try; only a successful
        // add empties it, as checked further down.
        EXPECT_EQ(Part<TQuarvelEdit>("EditJobNumber")->Text(), QLatin1String(C.Job));
    }

    Messages.clear();
    // Index 2 picks the third series, so the new slot is looked for at the end of that series, and
    // the total goes from 14 to 15.
    Combo("ComboSeriesSelect")->SetItemIndex(2);
    Part<TQuarvelEdit>("EditJobNumber")->SetText(QStringLiteral("JOB-011"));
    Part<TQuarvelEdit>("EditDescription")->SetText(QStringLiteral("Night Run"));
    Part<TQuarvelTimeEdit>("TimeEditStart")->SetTime(fw::EncodeTime(20, 0, 0, 0));
    Part<TQuarvelTimeEdit>("TimeEditEnd")->SetTime(fw::EncodeTime(22, 15, 0, 0));
    Click("ButtonAddActivity");
    EXPECT_TRUE(Messages.isEmpty());
    ASSERT_EQ(SlotCount(), 15);
    TQuarvelTimelineSlots* Slots = Timeline->Series()->GetItem(2)->Slots();
    TQuarvelTimelineSlot* Added = Slots->GetItem(Slots->Count() - 1);
    EXPECT_EQ(Added->JobNumber(), QStringLiteral("JOB-011"));
    EXPECT_EQ(Added->Description(), QStringLiteral("Night Run"));
    EXPECT_DOUBLE_EQ(Added->EndTime(), fw::EncodeTime(22, 15, 0, 0));
    EXPECT_EQ(Part<TQuarvelEdit>("EditJobNumber")->Text(), QString());
    EXPECT_EQ(Part<TQuarvelEdit>("EditDescription")->Text(), QString());
}

TEST_F(TimelinePageTest, SeriesAreAddedNamedOrNumberedAndRemovedOnlyWhenSelected)
{
    // The name box is still empty here, so the series gets a number: three exist, which makes it
    // "Series 4". The second click uses the typed name.
    Click("ButtonAddSeries");
    Part<TQuarvelEdit>("EditSeriesName")->SetText(QStringLiteral("Press 1"));
    Click("ButtonAddSeries");
    EXPECT_EQ(
        SeriesList(), TimelineSampleTitles + QStringList({ QStringLiteral("Series 4"), QStringLiteral("Press 1") }));
    EXPECT_EQ(Timeline->Series()->GetItem(3)->Color(), 0u);
    EXPECT_EQ(Part<TQuarvelEdit>("EditSeriesName")->Text(), QString());

    // Without a selection the button must only show its message, so the count stays at 5, the
    // three sample series and the two added ones.
    Combo("ComboSeriesSelect")->SetItemIndex(-1);
    Click("ButtonRemoveSeries");
    EXPECT_EQ(Messages, QStringList { QStringLiteral("Please select a series to remove") });
    EXPECT_EQ(Timeline->Series()->Count(), 5);

    Combo("ComboSeriesSelect")->SetItemIndex(1);
    Click("ButtonRemoveSeries");
    EXPECT_EQ(SeriesList(),
        (QStringList { QStringLiteral("Cut 2000"), QStringLiteral("Cut 1000 End"), QStringLiteral("Series 4"),
            QStringLiteral("Press 1") }));
    // After a removal the selection returns to the first series instead of staying at the removed
    // index.
    EXPECT_EQ(Combo("ComboSeriesSelect")->ItemIndex(), 0);

    // Loading the sample again replaces every series and says so.
    Messages.clear();
    Click("ButtonLoadSample");
    EXPECT_EQ(SeriesList(), TimelineSampleTitles);
    EXPECT_EQ(SlotCount(), 14);
    EXPECT_EQ(Messages, QStringList { QStringLiteral("Sample data loaded successfully!") });
    EXPECT_EQ(Part<TQuarvelAdvancedButton>("ButtonLoadSample")->Text(), QStringLiteral("Load <b>Sample</b> Data"));
}

TEST_F(TimelinePageTest, ClearAllAsksFirstAndOnlyYesClears)
{
    Click("ButtonClearAll");
    ASSERT_TRUE(TQuarvelMessageDialogFrame::Current());
    Answer(TQuarvelMessageResult::mrNo);
    // Answering no keeps all 14 slots and closes the question, so the next click can ask again.
    EXPECT_EQ(SlotCount(), 14);

    Click("ButtonClearAll");
    // Answer itself asserts that a question is open, so this also shows that the second click
    // asked.
    Answer(TQuarvelMessageResult::mrYes);
    EXPECT_EQ(SlotCount(), 0);
    EXPECT_EQ(Timeline->Series()->Count(), 3); // the rows stay
}

TEST_F(TimelinePageTest, ASlotClickShowsTheSlotsDetails)
{
    TQuarvelTimelineSeries* Series = Timeline->Series()->GetItem(1);
    TQuarvelTimelineSlot* Slot = Series->Slots()->GetItem(1);
    // The handler is called directly with a known series and slot, so the test does not depend on
    // where the slot is drawn.
    Timeline->OnSlotClick()(Timeline, Series, Slot);
    // The expected times go through TimeToStr like any displayed time, so the comparison does not
    // tie the test to one time format.
    EXPECT_EQ(Messages,
        QStringList { QStringLiteral("Slot Clicked:\r\nSeries: Cut 1000 Middle\r\nJob: JOB-004/a\r\nStart: ")
            + fw::TimeToStr(fw::EncodeTime(6, 0, 0, 0)) + QStringLiteral("\r\nEnd: ")
            + fw::TimeToStr(fw::EncodeTime(8, 30, 0, 0)) + QStringLiteral("\r\nDescription: Second Job") });
}

} // namespace
