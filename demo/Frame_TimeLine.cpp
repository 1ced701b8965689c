/*
 * Drives a timeline control from the page's lists, check boxes and edits. Static tables hold the
 * sample jobs and map list positions to enum values. Initialise sets the controls and then loads
 * the sample; after that each handler passes one control's state to the timeline. The series list
 * mirrors the timeline's series by position, so code that adds, removes or reloads series calls
 * RefillSeriesList afterwards. Removing a series and adding an activity both rely on that match.
 */
#include "demo/Frame_TimeLine.h"

#include "demo/FrameParts.h"

#include "core/Quarvel.Controls.h"
#include "dataviews/Quarvel.Timeline.h"
#include "dialogs/Quarvel.MessageDialog.h"
#include "framework/DateUtils.h"
#include "framework/FormStreams.h"
#include "framework/Platform.h"

#include <QPointer>

#include <array>

using namespace Quarvel;

namespace {

// One activity as plain constant data; LoadSampleTimeline turns its hours and minutes into time
// values and its texts into strings.
struct TTimelineSampleJob {
    const char* JobNumber;
    uint16_t StartHour, StartMinute, EndHour, EndMinute;
    fw::TAlphaColor Color; // 0 takes the colour scheme's colour
    const char* Description;
};
struct TTimelineSampleSeries {
    const char* Title;
    // The array has a fixed size, so a row with fewer jobs is filled up with empty entries, whose
    // JobNumber is null. A row with more than five needs a larger size here.
    std::array<TTimelineSampleJob, 5> Jobs; // a job without a number ends the row
};
const std::array<TTimelineSampleSeries, 3> TimelineSample { {
    { "Cut 2000",
        { { { "JOB-001", 7, 30, 9, 45, 0, "Production Run A" }, { "JOB-002", 10, 0, 12, 15, 0, "Production Run B" },
            { "MAINT", 13, 0, 14, 0, 0xFFFF9500, "Scheduled Maintenance" },
            { "JOB-003", 14, 30, 17, 0, 0, "Production Run C" }, {} } } },
    { "Cut 1000 Middle",
        { { { "JOB-004", 6, 0, 8, 30, 0, "Early Shift Production" }, { "JOB-004/a", 6, 0, 8, 30, 0, "Second Job" },
            { "JOB-005", 9, 0, 11, 45, 0, "Standard Production" },
            { "JOB-006", 12, 30, 15, 15, 0, "Afternoon Production" },
            { "JOB-007", 16, 0, 18, 30, 0, "Evening Production" } } } },
    { "Cut 1000 End",
        { { { "SETUP", 5, 30, 7, 0, 0xFFFFBE76, "Machine Setup" },
            { "JOB-008", 7, 0, 10, 30, 0, "Long Production Run" }, { "BREAK", 11, 0, 11, 30, 0xFFCCCCCC, "Break" },
            { "JOB-009", 11, 30, 14, 45, 0, "Mid-day Production" },
            { "JOB-010", 15, 15, 19, 0, 0, "Extended Production" } } } },
} };

// Indexed by the position in the granularity list, so the order must match the texts in
// Initialise: position 2, "1 Hour", gives tg1Hour.
constexpr std::array<TQuarvelTimelineGranularity, 3> TimelineGranularities { TQuarvelTimelineGranularity::tg15Minutes,
    TQuarvelTimelineGranularity::tg30Minutes, TQuarvelTimelineGranularity::tg1Hour };
// Follows the order of the colour texts in Initialise in the same way; the position 1 chosen there
// is tcsPastel.
constexpr std::array<TQuarvelTimelineColorScheme, 5> TimelineSchemes { TQuarvelTimelineColorScheme::tcsDefault,
    TQuarvelTimelineColorScheme::tcsPastel, TQuarvelTimelineColorScheme::tcsBright,
    TQuarvelTimelineColorScheme::tcsDark, TQuarvelTimelineColorScheme::tcsMonochrome };

// Clears the list before filling it, so calling Initialise again does not double the entries.
// Selected is a position in Items, counted from 0.
void TimelineFillCombo(TQuarvelComboBox* Combo, std::initializer_list<const char*> Items, int32_t Selected)
{
    Combo->Items()->Clear();
    for (const char* Item : Items)
        Combo->Items()->Add(QLatin1String(Item));
    Combo->SetItemIndex(Selected);
}

bool TimelineChecked(fw::TObject* Sender)
{
    // The cast gives null for a sender that is not a check box, or for a null sender, and the
    // result is then false.
    const auto* Box = dynamic_cast<TQuarvelCheckBox*>(Sender);
    return Box && Box->IsChecked();
}

} // namespace

TFR_Timeline::TFR_Timeline(fw::TComponent* AOwner)
    : fw::TFrame(AOwner)
{
    fw::InitInheritedComponent(this);
    FTimeline = StoredPart<TQuarvelTimeline>(this, "Timeline1");
    FGranularity = StoredPart<TQuarvelComboBox>(this, "ComboGranularity");
    FColorScheme = StoredPart<TQuarvelComboBox>(this, "ComboColorScheme");
    FSeriesSelect = StoredPart<TQuarvelComboBox>(this, "ComboSeriesSelect");
    FSeriesName = StoredPart<TQuarvelEdit>(this, "EditSeriesName");
    FJobNumber = StoredPart<TQuarvelEdit>(this, "EditJobNumber");
    FDescription = StoredPart<TQuarvelEdit>(this, "EditDescription");
    FStart = StoredPart<TQuarvelTimeEdit>(this, "TimeEditStart");
    FEnd = StoredPart<TQuarvelTimeEdit>(this, "TimeEditEnd");
}

void TFR_Timeline::Initialise()
{
    // Each selection runs the list's change handler, which applies it to the timeline.
    TimelineFillCombo(FGranularity, { "15 Minutes", "30 Minutes", "1 Hour" }, 0);
    TimelineFillCombo(FColorScheme, { "Default", "Pastel", "Bright", "Dark", "Monochrome" }, 1);
    // The boxes take their state from the timeline, not the other way round, so calling Initialise
    // again leaves these four flags as they are. A change handler run by this would only write the
    // same value back.
    StoredPart<TQuarvelCheckBox>(this, "ChkShowHourLabels")->SetIsChecked(FTimeline->ShowHourLabels());
    StoredPart<TQuarvelCheckBox>(this, "ChkShowMinuteMarkers")->SetIsChecked(FTimeline->ShowMinuteMarkers());
    StoredPart<TQuarvelCheckBox>(this, "ChkShowGridLines")->SetIsChecked(FTimeline->ShowGridLines());
    StoredPart<TQuarvelCheckBox>(this, "ChkShowSlotLabels")->SetIsChecked(FTimeline->ShowSlotLabels());
    // The default times, 8:00 and 10:30, already pass the start-before-end check in
    // actAddActivityExecute.
    FStart->SetTime(fw::EncodeTime(8, 0, 0, 0));
    FEnd->SetTime(fw::EncodeTime(10, 30, 0, 0));
    // The sample must be loaded first, because the list is filled from the series the timeline
    // holds at that moment.
    LoadSampleTimeline();
    RefillSeriesList();
}

void TFR_Timeline::LoadSampleTimeline()
{
    TQuarvelTimelineSeriesCollection* Series = FTimeline->Series();
    // Lives until the method returns, so the clear and all the additions fall within one update of
    // the collection.
    fw::TUpdateScope<fw::TCollection> Batch(Series);
    // The sample replaces the present series, including those the user added, rather than joining
    // them.
    Series->Clear();
    for (const TTimelineSampleSeries& Sample : TimelineSample) {
        TQuarvelTimelineSeries* Row = Series->AddSeries(QLatin1String(Sample.Title), 0);
        // Entries without a job number are skipped: "Cut 2000" gets four slots from its five
        // entries, while the other two rows get five each.
        for (const TTimelineSampleJob& Job : Sample.Jobs)
            if (Job.JobNumber)
                Row->Slots()->AddSlot(QLatin1String(Job.JobNumber),
                    fw::EncodeTime(Job.StartHour, Job.StartMinute, 0, 0),
                    fw::EncodeTime(Job.EndHour, Job.EndMinute, 0, 0), Job.Color, QLatin1String(Job.Description));
    }
}

void TFR_Timeline::RefillSeriesList()
{
    FSeriesSelect->Items()->Clear();
    TQuarvelTimelineSeriesCollection* Series = FTimeline->Series();
    for (int32_t I = 0; I < Series->Count(); ++I)
        FSeriesSelect->Items()->Add(Series->GetItem(I)->Title());
    if (Series->Count() > 0)
        FSeriesSelect->SetItemIndex(0);
}

void TFR_Timeline::ComboGranularityChange(fw::TObject* /*Sender*/)
{
    const int32_t Index = FGranularity->ItemIndex();
    // The sign is tested before the cast, because a negative index such as -1, meaning no
    // selection, would become a huge size_t. An index outside the table leaves the timeline
    // unchanged.
    if (Index >= 0 && size_t(Index) < TimelineGranularities.size())
        FTimeline->SetGranularity(TimelineGranularities[size_t(Index)]);
}

void TFR_Timeline::ComboColorSchemeChange(fw::TObject* /*Sender*/)
{
    const int32_t Index = FColorScheme->ItemIndex();
    if (Index >= 0 && size_t(Index) < TimelineSchemes.size())
        FTimeline->SetColorScheme(TimelineSchemes[size_t(Index)]);
}

void TFR_Timeline::ChkShowHourLabelsChange(fw::TObject* Sender)
{
    // The state is read from the sender, so the page needs no field for the check box; the three
    // handlers below do the same.
    FTimeline->SetShowHourLabels(TimelineChecked(Sender));
}

void TFR_Timeline::ChkShowMinuteMarkersChange(fw::TObject* Sender)
{
    FTimeline->SetShowMinuteMarkers(TimelineChecked(Sender));
}

void TFR_Timeline::ChkShowGridLinesChange(fw::TObject* Sender)
{
    FTimeline->SetShowGridLines(TimelineChecked(Sender));
}

void TFR_Timeline::ChkShowSlotLabelsChange(fw::TObject* Sender)
{
    FTimeline->SetShowSlotLabels(TimelineChecked(Sender));
}

void TFR_Timeline::actAddSeriesExecute(fw::TObject* /*Sender*/)
{
    QString Name = FSeriesName->Text();
    // An empty name is replaced by a number taken from the current count: with the three sample
    // series the new one is called "Series 4".
    if (Name.isEmpty())
        Name = QStringLiteral("Series %1").arg(FTimeline->Series()->Count() + 1);
    FTimeline->Series()->AddSeries(Name, 0);
    RefillSeriesList();
    FSeriesName->SetText(QString());
}

void TFR_Timeline::actRemoveSeriesExecute(fw::TObject* /*Sender*/)
{
    const int32_t Index = FSeriesSelect->ItemIndex();
    // Covers both an empty selection and an index beyond the last series, so Delete only gets a
    // valid position.
    if (Index < 0 || Index >= FTimeline->Series()->Count()) {
        fw::ShowMessage(QStringLiteral("Please select a series to remove"));
        return;
    }
    FTimeline->Series()->Delete(Index);
    // Later series move down by one: after removing index 1, the former series 2 is series 1, and
    // the list has to show that.
    RefillSeriesList();
}

void TFR_Timeline::actAddActivityExecute(fw::TObject* /*Sender*/)
{
    // The checks run in turn, and the first that fails shows its message and returns, leaving the
    // edits as typed so the user can correct them.
    const int32_t Index = FSeriesSelect->ItemIndex();
    if (Index < 0) {
        fw::ShowMessage(QStringLiteral("Please select a series"));
        return;
    }
    if (FJobNumber->Text().isEmpty()) {
        fw::ShowMessage(QStringLiteral("Please enter a job number"));
        return;
    }
    // Equal times are refused too, and so is a span over midnight: 22:00 to 2:00 fails because
    // only the times of day are compared.
    if (FStart->Time() >= FEnd->Time()) {
        fw::ShowMessage(QStringLiteral("End time must be after start time"));
        return;
    }
    FTimeline->AddActivity(Index, FJobNumber->Text(), FStart->Time(), FEnd->Time(), FDescription->Text());
    // Only the texts are emptied; the times and the selected series stay for the next activity.
    FJobNumber->SetText(QString());
    FDescription->SetText(QString());
}

void TFR_Timeline::actLoadSampleDataExecute(fw::TObject* /*Sender*/)
{
    LoadSampleTimeline();
    RefillSeriesList();
    fw::ShowMessage(QStringLiteral("Sample data loaded successfully!"));
}

void TFR_Timeline::actClearAllExecute(fw::TObject* /*Sender*/)
{
    // Owned by the frame, so the question's dialog lives as long as the page it asks about.
    auto* Question = new TQuarvelMessageDialog(this);
    Question->SetTitle(QStringLiteral("Confirm"));
    Question->SetMessage(QStringLiteral("Are you sure you want to clear all activities?"));
    Question->SetIcon(TQuarvelMessageIcon::miQuestion);
    Question->SetButtonType(TQuarvelMessageButtons::mbYesNo);
    // The answer reaches the callback, so nothing is cleared in this method itself. The QPointer
    // becomes null when the frame is destroyed, so it is tested before FTimeline is used. Any
    // result other than mrYes leaves the activities alone.
    Question->ShowAsync([Guard = QPointer(this)](TQuarvelMessageResult Result) {
        if (Guard && Result == TQuarvelMessageResult::mrYes)
            Guard->FTimeline->ClearAllActivities();
    });
}

void TFR_Timeline::Timeline1SlotClick(
    fw::TObject* /*Sender*/, TQuarvelTimelineSeries* Series, TQuarvelTimelineSlot* Slot)
{
    if (!Series || !Slot)
        return;
    // Passing all five strings to one arg call replaces the markers in a single pass, so a "%2"
    // inside a title or job number is shown as it is and not filled in.
    fw::ShowMessage(QStringLiteral("Slot Clicked:\r\nSeries: %1\r\nJob: %2\r\nStart: %3\r\nEnd: %4\r\nDescription: %5")
                        .arg(Series->Title(), Slot->JobNumber(), fw::TimeToStr(Slot->StartTime()),
                            fw::TimeToStr(Slot->EndTime()), Slot->Description()));
}

#include "moc_Frame_TimeLine.cpp"
