// The timeline's content: slots, series, their collections and the model operations.

#include "dataviews/Quarvel.Timeline.h"

#include "framework/DateUtils.h"
#include "framework/SysUtils.h"

namespace Quarvel {

namespace {

// Holds the timeline's data as a tree: the timeline has series, each series has slots, and changes
// are reported upwards. A slot edit travels through its series to the timeline's ContentChanged,
// while a change to a series' own look just asks for a repaint. The links upwards are set in
// SetCollection and are null for an item outside a matching collection, which makes its
// notifications do nothing. Adding, clearing and range queries at the end work on this tree by
// index.
constexpr fw::TAlphaColor TimelineDefaultHighlightColor = 0x66FFD54F;
constexpr double TimelineJobGap = 1.0 / 2880; // 30 seconds

// Seconds are dropped, not rounded: 23:59:59 gives 1439, so the result never reaches 1440.
int32_t TimelineMinuteOfDay(fw::TDateTime T)
{
    uint16_t H = 0, M = 0, S = 0, Ms = 0;
    fw::DecodeTime(T, H, M, S, Ms);
    return H * 60 + M;
}

int32_t TimelineStepMinutes(TQuarvelTimelineGranularity G)
{
    switch (G) {
    case TQuarvelTimelineGranularity::tg15Minutes:
        return 15;
    case TQuarvelTimelineGranularity::tg30Minutes:
        return 30;
    case TQuarvelTimelineGranularity::tg1Hour:
        return 60;
    }
    // Reached just for a value outside the enum. Callers divide by the result, so it must not be
    // 0.
    return 15;
}

} // namespace

// ---------------------------------------------------------------- slot

void TQuarvelTimelineSlot::SetCollection(fw::TCollection* Value)
{
    fw::TCollectionItem::SetCollection(Value);
    // The cast gives null for a null or foreign collection, so leaving a collection also cuts the
    // link to the series.
    auto* Slots = dynamic_cast<TQuarvelTimelineSlots*>(Value);
    FSeries = Slots ? Slots->Series() : nullptr;
}

void TQuarvelTimelineSlot::Changed()
{
    if (FSeries)
        FSeries->ContentChanged();
}

void TQuarvelTimelineSlot::Assign(fw::TPersistent* Source)
{
    auto* Other = dynamic_cast<TQuarvelTimelineSlot*>(Source);
    if (!Other) {
        fw::TCollectionItem::Assign(Source);
        return;
    }
    // The fields are written directly, not through the setters, so a copy sends one notification
    // instead of one for each field.
    FJobNumber = Other->FJobNumber;
    FStartTime = Other->FStartTime;
    FEndTime = Other->FEndTime;
    FColor = Other->FColor;
    FDescription = Other->FDescription;
    FTag = Other->FTag;
    Changed();
}

void TQuarvelTimelineSlot::SetJobNumber(const QString& Value)
{
    // An equal value ends here, as in the other setters, so writing the same data again causes no
    // notification.
    if (FJobNumber == Value)
        return;
    FJobNumber = Value;
    Changed();
}

void TQuarvelTimelineSlot::SetStartTime(fw::TDateTime Value)
{
    if (FStartTime == Value)
        return;
    FStartTime = Value;
    Changed();
}

void TQuarvelTimelineSlot::SetEndTime(fw::TDateTime Value)
{
    if (FEndTime == Value)
        return;
    FEndTime = Value;
    Changed();
}

void TQuarvelTimelineSlot::SetColor(fw::TAlphaColor Value)
{
    if (FColor == Value)
        return;
    FColor = Value;
    Changed();
}

void TQuarvelTimelineSlot::SetDescription(const QString& Value)
{
    if (FDescription == Value)
        return;
    FDescription = Value;
    Changed();
}

QString TQuarvelTimelineSlot::GetDisplayName() const
{
    if (FJobNumber.isEmpty())
        return QStringLiteral("Slot %1").arg(Index());
    return QStringLiteral("%1 (%2 - %3)").arg(FJobNumber, fw::TimeToStr(FStartTime), fw::TimeToStr(FEndTime));
}

// Gives the first and last grid cells the slot touches, both inclusive and counted from midnight
// by time of day.
void TQuarvelTimelineSlot::GetSlotRange(
    int32_t& StartSlot, int32_t& EndSlot, TQuarvelTimelineGranularity Granularity) const
{
    const int32_t Step = TimelineStepMinutes(Granularity);
    StartSlot = TimelineMinuteOfDay(FStartTime) / Step;
    const int32_t E = TimelineMinuteOfDay(FEndTime);
    EndSlot = E / Step;
    // An end exactly on a cell border doesn't occupy the next cell. In 15-minute steps, 08:00 to
    // 09:00 gives 480 / 15 = 32 and 540 / 15 = 36, lowered to 35; an end at 09:10 stays at 36. The
    // second test keeps an end at 00:00 from giving -1.
    if (E % Step == 0 && E / Step > 0)
        EndSlot = E / Step - 1;
}

// ---------------------------------------------------------------- slots

TQuarvelTimelineSlots::TQuarvelTimelineSlots(TQuarvelTimelineSeries* ASeries)
    : fw::TOwnedCollection(ASeries, fw::TItemClass<TQuarvelTimelineSlot>())
    , FSeries(ASeries)
{
}

TQuarvelTimelineSlot* TQuarvelTimelineSlots::Add()
{
    // The cast holds because the constructor names this class as the collection's item class.
    return static_cast<TQuarvelTimelineSlot*>(fw::TCollection::Add());
}

TQuarvelTimelineSlot* TQuarvelTimelineSlots::GetItem(int32_t Index) const
{
    return static_cast<TQuarvelTimelineSlot*>(Items(Index));
}

void TQuarvelTimelineSlots::SetItem(int32_t Index, TQuarvelTimelineSlot* Value)
{
    SetItems(Index, Value);
}

TQuarvelTimelineSlot* TQuarvelTimelineSlots::AddSlot(const QString& AJobNumber, fw::TDateTime AStartTime,
    fw::TDateTime AEndTime, fw::TAlphaColor AColor, const QString& ADescription)
{
    TQuarvelTimelineSlot* Item = Add();
    // The values go through the setters, so each one that differs from the current value sends its
    // own notification.
    Item->SetJobNumber(AJobNumber);
    Item->SetStartTime(AStartTime);
    Item->SetEndTime(AEndTime);
    Item->SetColor(AColor);
    Item->SetDescription(ADescription);
    return Item;
}

void TQuarvelTimelineSlots::Update(fw::TCollectionItem* Item)
{
    fw::TOwnedCollection::Update(Item);
    if (FSeries)
        FSeries->ContentChanged();
}

// ---------------------------------------------------------------- series

TQuarvelTimelineSeries::TQuarvelTimelineSeries()
    : FSlots(std::make_unique<TQuarvelTimelineSlots>(this))
{
}

TQuarvelTimelineSeries::~TQuarvelTimelineSeries()
{
    // The slots leave while the series is still whole; none reports to a timeline any more.
    FTimeline = nullptr;
    FSlots.reset();
}

void TQuarvelTimelineSeries::SetCollection(fw::TCollection* Value)
{
    fw::TCollectionItem::SetCollection(Value);
    auto* Owner = dynamic_cast<TQuarvelTimelineSeriesCollection*>(Value);
    FTimeline = Owner ? Owner->Timeline() : nullptr;
    // The numbered title is given once, on first joining a collection, after the base call so that
    // Index() is known. A title set or assigned earlier is kept, even an empty one.
    if (Value && !FTitled) {
        FTitled = true;
        FTitle = QStringLiteral("Series %1").arg(Index() + 1);
    }
}

// Repaints without going through the timeline's ContentChanged, which is kept for changes to the
// slots.
void TQuarvelTimelineSeries::Changed()
{
    if (FTimeline)
        FTimeline->Repaint();
}

void TQuarvelTimelineSeries::ContentChanged()
{
    if (FTimeline)
        FTimeline->ContentChanged();
}

void TQuarvelTimelineSeries::Assign(fw::TPersistent* Source)
{
    auto* Other = dynamic_cast<TQuarvelTimelineSeries*>(Source);
    if (!Other) {
        fw::TCollectionItem::Assign(Source);
        return;
    }
    FTitle = Other->FTitle;
    FTitled = true;
    FColor = Other->FColor;
    FVisible = Other->FVisible;
    FHeight = Other->FHeight;
    // Copies into this series' own collection, so the two series don't share slots afterwards.
    FSlots->Assign(Other->FSlots.get());
    ContentChanged();
}

void TQuarvelTimelineSeries::SetTitle(const QString& Value)
{
    // Set before the comparison, so that even setting an equal or empty title counts as a choice
    // and blocks the numbered default.
    FTitled = true;
    if (FTitle == Value)
        return;
    FTitle = Value;
    Changed();
}

void TQuarvelTimelineSeries::SetColor(fw::TAlphaColor Value)
{
    if (FColor == Value)
        return;
    FColor = Value;
    Changed();
}

void TQuarvelTimelineSeries::SetVisible(bool Value)
{
    if (FVisible == Value)
        return;
    FVisible = Value;
    Changed();
}

void TQuarvelTimelineSeries::SetHeight(float Value)
{
    if (FHeight == Value)
        return;
    FHeight = Value;
    Changed();
}

void TQuarvelTimelineSeries::SetSlots(TQuarvelTimelineSlots* Value)
{
    // Copies the contents and keeps the FSlots object, so pointers to the collection stay valid.
    // Null is ignored and leaves the slots as they are.
    if (Value)
        FSlots->Assign(Value);
}

QString TQuarvelTimelineSeries::GetDisplayName() const
{
    if (!FTitle.isEmpty())
        return FTitle;
    return QStringLiteral("Series %1").arg(Index());
}

// ---------------------------------------------------------------- series collection

TQuarvelTimelineSeriesCollection::TQuarvelTimelineSeriesCollection(TQuarvelTimeline* ATimeline)
    : fw::TOwnedCollection(ATimeline, fw::TItemClass<TQuarvelTimelineSeries>())
    , FTimeline(ATimeline)
{
}

TQuarvelTimelineSeries* TQuarvelTimelineSeriesCollection::Add()
{
    return static_cast<TQuarvelTimelineSeries*>(fw::TCollection::Add());
}

TQuarvelTimelineSeries* TQuarvelTimelineSeriesCollection::GetItem(int32_t Index) const
{
    return static_cast<TQuarvelTimelineSeries*>(Items(Index));
}

void TQuarvelTimelineSeriesCollection::SetItem(int32_t Index, TQuarvelTimelineSeries* Value)
{
    SetItems(Index, Value);
}

TQuarvelTimelineSeries* TQuarvelTimelineSeriesCollection::AddSeries(const QString& ATitle, fw::TAlphaColor AColor)
{
    TQuarvelTimelineSeries* Item = Add();
    Item->SetTitle(ATitle);
    Item->SetColor(AColor);
    return Item;
}

void TQuarvelTimelineSeriesCollection::Update(fw::TCollectionItem* Item)
{
    fw::TOwnedCollection::Update(Item);
    // While the timeline is being destroyed it must not be asked to measure or paint itself.
    if (!FTimeline || FTimeline->IsDestroying())
        return;
    // Adding or removing series can change both the grouping and the height, so both are dealt
    // with before the repaint is requested.
    FTimeline->FGroupsValid = false;
    FTimeline->UpdateAutoHeight();
    FTimeline->Repaint();
}

// ---------------------------------------------------------------- timeline operations

void TQuarvelTimeline::AddActivity(int32_t SeriesIndex, const QString& JobNumber, fw::TDateTime StartTime,
    fw::TDateTime EndTime, const QString& Description)
{
    if (SeriesIndex < 0 || SeriesIndex >= FSeries->Count())
        return;
    // Colour 0 leaves the slot without one of its own; the clock view then uses the colour of the
    // series.
    FSeries->GetItem(SeriesIndex)->Slots()->AddSlot(JobNumber, StartTime, EndTime, 0, Description);
    Repaint();
}

void TQuarvelTimeline::ClearAllActivities()
{
    for (int32_t I = 0; I < FSeries->Count(); ++I)
        FSeries->GetItem(I)->Slots()->Clear();
    ContentChanged();
}

void TQuarvelTimeline::AddHighlight(int32_t SeriesIndex, fw::TDateTime StartTime, fw::TDateTime EndTime,
    fw::TAlphaColor AColor, const QString& ACaption)
{
    if (SeriesIndex < 0 || SeriesIndex >= FSeries->Count())
        return;
    // Two zero times stand for no range at all. A range with one zero, such as midnight to 06:00,
    // is accepted.
    if (StartTime == 0 && EndTime == 0)
        return;
    auto Item = std::make_unique<TQuarvelTimelineHighlight>();
    Item->SeriesIndex = SeriesIndex;
    // Keeps just the time of day, so a highlight is tied to no date: 45000.75 becomes 0.75, or
    // 18:00.
    Item->StartTime = fw::Frac(StartTime);
    Item->EndTime = fw::Frac(EndTime);
    Item->Color = AColor != 0 ? AColor : TimelineDefaultHighlightColor;
    Item->Caption = ACaption;
    FHighlights.push_back(std::move(Item));
    Repaint();
}

void TQuarvelTimeline::ClearHighlights()
{
    if (FHighlights.empty())
        return;
    FHighlights.clear();
    Repaint();
}

int32_t TQuarvelTimeline::GetTotalSlots() const
{
    // Gives 96, 48 or 24 cells for a day; each step divides 1440 exactly.
    return 1440 / TimelineStepMinutes(FGranularity);
}

// Widens one slot to the unbroken run of slots with the same job number around it. The run is
// followed by index, so it relies on neighbouring slots also being neighbours in time. On a bad
// index both results are 0.
bool TQuarvelTimeline::GetJobTimeRange(
    int32_t SeriesIndex, int32_t SlotIndex, fw::TDateTime& RangeStart, fw::TDateTime& RangeEnd) const
{
    RangeStart = 0;
    RangeEnd = 0;
    if (SeriesIndex < 0 || SeriesIndex >= FSeries->Count())
        return false;
    const TQuarvelTimelineSlots* Slots = FSeries->GetItem(SeriesIndex)->Slots();
    if (SlotIndex < 0 || SlotIndex >= Slots->Count())
        return false;
    const QString Job = Slots->GetItem(SlotIndex)->JobNumber();
    const auto SameJob
        = [&Job](const TQuarvelTimelineSlot* S) { return S->JobNumber().compare(Job, Qt::CaseInsensitive) == 0; };
    int32_t First = SlotIndex;
    while (First - 1 >= 0) {
        const TQuarvelTimelineSlot* Prev = Slots->GetItem(First - 1);
        // Each step compares with the run's current first slot, so a long chain is followed link
        // by link. 08:00-10:00 and 10:00-11:30 of one job give 08:00 to 11:30. The absolute value
        // lets an overlap of under 30 seconds pass like a gap of that size.
        if (!SameJob(Prev) || std::abs(Prev->EndTime() - Slots->GetItem(First)->StartTime()) >= TimelineJobGap)
            break;
        --First;
    }
    int32_t Last = SlotIndex;
    while (Last + 1 < Slots->Count()) {
        const TQuarvelTimelineSlot* Next = Slots->GetItem(Last + 1);
        if (!SameJob(Next) || std::abs(Slots->GetItem(Last)->EndTime() - Next->StartTime()) >= TimelineJobGap)
            break;
        ++Last;
    }
    RangeStart = Slots->GetItem(First)->StartTime();
    RangeEnd = Slots->GetItem(Last)->EndTime();
    return true;
}

} // namespace Quarvel
