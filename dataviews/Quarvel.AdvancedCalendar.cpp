// The calendar's model: the event item and collection, the title settings, the properties with
// their palette and colour routines, the style-controller hook, the view range, the visible events
// and the navigation setters.

#include "dataviews/Quarvel.AdvancedCalendar.h"
#include "dataviews/Quarvel.AdvancedCalendar.Data.h"

#include "controls/Quarvel.AdvancedButton.h"
#include "core/Quarvel.Layout.h"
#include "core/Quarvel.StyleController.Link.h"
#include "core/Quarvel.StyleController.h"
#include "core/Quarvel.Types.h"

#include "framework/Canvas.h"
#include "framework/DateUtils.h"
#include "framework/FormStreams.h"
#include "framework/Reflection.h"
#include "framework/TextLayout.h"
#include "framework/Timer.h"

#include <QPointer>
#include <QRegularExpression>

#include <cmath>

namespace Quarvel {

namespace {

// Keeps a calendar's events, dates and colours and derives the list of events the current view
// shows. Items reach back through a cached calendar pointer to ask for a repaint, while the
// collection reports its own changes to EventsChanged, which rebuilds the visible list. That list
// only borrows the items, so it must be cleared or rebuilt when items go. A new date or view mode
// reloads the bound data and scrolls, then reports the range; the calendar may be gone afterwards,
// so a guarded pointer is tested. Colours come from the palette first, with the style controller's
// set values laid on top.
constexpr fw::TAlphaColor CalendarModelWhite = 0xFFFFFFFF;
// Milliseconds between ticks while nothing flashes. CalendarTimerTick goes back to this interval
// when a flash ends.
constexpr uint32_t MinuteTimerInterval = 60000;

// Colours are laid out as alpha, red, green, blue from the top byte down, so shifts 24, 16, 8 and
// 0 pick them in that order. For 0xFF0D6EFD, shift 16 gives 0x0D, which is 13.
uint32_t Channel(fw::TAlphaColor C, int Shift)
{
    return (C >> Shift) & 0xFF;
}

// Two moments are the same when they agree to the millisecond.
bool SameMoment(fw::TDateTime A, fw::TDateTime B)
{
    return fw::DateTimeToMilliseconds(A) == fw::DateTimeToMilliseconds(B);
}

} // namespace

// ---------------------------------------------------------------- event

TQuarvelCalendarEvent::TQuarvelCalendarEvent()
    : FDateTime(fw::Now())
    , FEndDateTime(fw::IncMinute(FDateTime, 60))
{
}

TQuarvelCalendarEvent::~TQuarvelCalendarEvent() = default;

// Computed on first use and then cached, because stripping tags copies the text. Text without a
// '<' is taken over as it is. The returned reference points at the cache, so its content changes
// when the text is replaced and PlainText is called again.
const QString& TQuarvelCalendarEvent::PlainText() const
{
    if (!FPlainTextValid) {
        FPlainText = FText.contains(QLatin1Char('<')) ? TQuarvelAdvancedCalendar::StripTags(FText) : FText;
        FPlainTextValid = true;
    }
    return FPlainText;
}

// The calendar pointer is cached here when the item changes collection. An item that is detached,
// or placed in another kind of collection, gets a null calendar, and RepaintCalendar then does
// nothing.
void TQuarvelCalendarEvent::SetCollection(fw::TCollection* Value)
{
    fw::TCollectionItem::SetCollection(Value);
    auto* Events = dynamic_cast<TQuarvelCalendarEvents*>(Value);
    FCalendar = Events ? Events->Calendar() : nullptr;
}

// Fields are copied directly instead of through the setters, so the whole copy costs one repaint.
// The event ID and start time are copied too, so the calendar's selection and flash tests treat
// the copy and its source as the same event.
void TQuarvelCalendarEvent::Assign(fw::TPersistent* Source)
{
    auto* Other = dynamic_cast<TQuarvelCalendarEvent*>(Source);
    if (!Other) {
        fw::TCollectionItem::Assign(Source);
        return;
    }
    FEventID = Other->FEventID;
    FRecurrenceType = Other->FRecurrenceType;
    FGroupID = Other->FGroupID;
    FDateTime = Other->FDateTime;
    FEndDateTime = Other->FEndDateTime;
    FTitle = Other->FTitle;
    FText = Other->FText;
    // The cached plain text still belongs to the old FText. The HTML form needs no such flag
    // because it is copied ready made on the next line.
    FPlainTextValid = false;
    FTextAsHTML = Other->FTextAsHTML;
    FColor = Other->FColor;
    FTag = Other->FTag;
    RepaintCalendar();
}

// An untitled item falls back to its position, counted from 0, so the first one reads "Event 0". A
// titled one also carries its start time, which tells apart events that share a title.
QString TQuarvelCalendarEvent::GetDisplayName() const
{
    if (FTitle.isEmpty())
        return QStringLiteral("Event %1").arg(Index());
    return QStringLiteral("%1 (%2)").arg(FTitle, fw::DateTimeToStr(FDateTime));
}

void TQuarvelCalendarEvent::RepaintCalendar()
{
    if (FCalendar)
        FCalendar->Repaint();
}

void TQuarvelCalendarEvent::SetEventID(qint64 Value)
{
    if (FEventID == Value)
        return;
    FEventID = Value;
    RepaintCalendar();
}

void TQuarvelCalendarEvent::SetDateTime(fw::TDateTime Value)
{
    if (FDateTime == Value)
        return;
    FDateTime = Value;
    RepaintCalendar();
}

void TQuarvelCalendarEvent::SetEndDateTime(fw::TDateTime Value)
{
    if (FEndDateTime == Value)
        return;
    FEndDateTime = Value;
    RepaintCalendar();
}

void TQuarvelCalendarEvent::SetTitle(const QString& Value)
{
    if (FTitle == Value)
        return;
    FTitle = Value;
    RepaintCalendar();
}

// FText has two derived forms that must follow it: the plain text is only marked stale and rebuilt
// on demand, while the HTML is encoded at once.
void TQuarvelCalendarEvent::SetText(const QString& Value)
{
    if (FText == Value)
        return;
    FText = Value;
    FPlainTextValid = false;
    FTextAsHTML = TQuarvelAdvancedCalendar::HtmlEncodeEventText(Value);
    RepaintCalendar();
}

void TQuarvelCalendarEvent::SetColor(fw::TAlphaColor Value)
{
    if (FColor == Value)
        return;
    FColor = Value;
    RepaintCalendar();
}

// ---------------------------------------------------------------- collection

TQuarvelCalendarEvents::TQuarvelCalendarEvents(TQuarvelAdvancedCalendar* ACalendar)
    : fw::TOwnedCollection(ACalendar, fw::TItemClass<TQuarvelCalendarEvent>())
    , FCalendar(ACalendar)
{
}

TQuarvelCalendarEvent* TQuarvelCalendarEvents::Add()
{
    return static_cast<TQuarvelCalendarEvent*>(fw::TCollection::Add());
}

TQuarvelCalendarEvent* TQuarvelCalendarEvents::GetItem(int32_t Index) const
{
    return static_cast<TQuarvelCalendarEvent*>(Items(Index));
}

void TQuarvelCalendarEvents::SetItem(int32_t Index, TQuarvelCalendarEvent* Value)
{
    SetItems(Index, Value);
}

// Writes the fields directly, so no setter asks for a repaint per field. The item returned by Add
// still has the constructor's dates, so a visible list built before these writes would place it
// wrongly; the calendar's own AddEvent therefore rebuilds the list after this call returns.
TQuarvelCalendarEvent* TQuarvelCalendarEvents::AddEvent(qint64 AEventID, fw::TDateTime ADateTime,
    fw::TDateTime AEndDateTime, const QString& ATitle, const QString& AText, fw::TAlphaColor AColor)
{
    TQuarvelCalendarEvent* Item = Add();
    Item->FEventID = AEventID;
    Item->FDateTime = ADateTime;
    Item->FEndDateTime = AEndDateTime;
    Item->FTitle = ATitle;
    Item->FText = AText;
    Item->FTextAsHTML = TQuarvelAdvancedCalendar::HtmlEncodeEventText(AText);
    Item->FColor = AColor;
    return Item;
}

// Links the collection to the view: the calendar must rebuild its borrowed pointers, not just
// repaint, because items may have been added or removed.
void TQuarvelCalendarEvents::Update(fw::TCollectionItem* Item)
{
    fw::TOwnedCollection::Update(Item);
    if (FCalendar)
        FCalendar->EventsChanged();
}

// ---------------------------------------------------------------- title settings

TQuarvelCalendarTitleSettings::TQuarvelCalendarTitleSettings(TQuarvelAdvancedCalendar* AOwner)
    : FOwner(AOwner)
{
}

fw::TPersistent* TQuarvelCalendarTitleSettings::GetOwner() const
{
    return FOwner;
}

void TQuarvelCalendarTitleSettings::Changed()
{
    if (FOwner)
        FOwner->Repaint();
}

// Copies the fields without the setters, so there is one repaint instead of up to four.
void TQuarvelCalendarTitleSettings::Assign(fw::TPersistent* Source)
{
    auto* Other = dynamic_cast<TQuarvelCalendarTitleSettings*>(Source);
    if (!Other) {
        fw::TPersistent::Assign(Source);
        return;
    }
    FFontFamily = Other->FFontFamily;
    FFontSize = Other->FFontSize;
    FFontColor = Other->FFontColor;
    FFontStyle = Other->FFontStyle;
    Changed();
}

void TQuarvelCalendarTitleSettings::SetFontFamily(const QString& Value)
{
    if (FFontFamily == Value)
        return;
    FFontFamily = Value;
    Changed();
}

void TQuarvelCalendarTitleSettings::SetFontSize(float Value)
{
    if (FFontSize == Value)
        return;
    FFontSize = Value;
    Changed();
}

void TQuarvelCalendarTitleSettings::SetFontColor(fw::TAlphaColor Value)
{
    if (FFontColor == Value)
        return;
    FFontColor = Value;
    Changed();
}

void TQuarvelCalendarTitleSettings::SetFontStyle(fw::TFontStyles Value)
{
    if (FFontStyle == Value)
        return;
    FFontStyle = Value;
    Changed();
}

// An empty family or a size of zero or less means "keep what the font already has". The style has
// no such unset value and is always written, so an empty style set clears bold or italic already
// on the font. FFontColor is not applied here.
void TQuarvelCalendarTitleSettings::ApplyToFont(fw::TFont* AFont) const
{
    if (!FFontFamily.isEmpty())
        AFont->SetFamily(FFontFamily);
    if (FFontSize > 0)
        AFont->SetSize(FFontSize);
    AFont->SetStyle(FFontStyle);
}

// ---------------------------------------------------------------- calendar

TQuarvelAdvancedCalendar::TQuarvelAdvancedCalendar(fw::TComponent* AOwner)
    : fw::TControl(AOwner)
    , TQuarvelCSSClient(this)
    , FEvents(std::make_unique<TQuarvelCalendarEvents>(this))
    , FTitleSettings(std::make_unique<TQuarvelCalendarTitleSettings>(this))
    , FFieldMapping(std::make_unique<TQuarvelCalendarFieldMapping>(this))
    , FRecurrenceFieldMapping(std::make_unique<TQuarvelCalendarRecurrenceFieldMapping>(this))
    , FExclusionFieldMapping(std::make_unique<TQuarvelCalendarExclusionFieldMapping>(this))
    , FDataLink(std::make_unique<TQuarvelCalendarDataLink>(this))
    , FCurrentDate(fw::Date())
    , FTimer(std::make_unique<fw::TTimer>(nullptr))
{
    // The timer was created without an owner component, so the unique_ptr is its only owner and
    // the destructor decides when it goes.
    HearRemovalsOnly();
    FQuarvelCSS->SetOnChange(fw::TNotifyEvent(this, &TQuarvelAdvancedCalendar::CSSChanged));
    FTimer->SetInterval(MinuteTimerInterval);
    FTimer->SetOnTimer(fw::TNotifyEvent(this, &TQuarvelAdvancedCalendar::CalendarTimerTick));
    FTimer->SetEnabled(true);
    SetSize(800, 600);
    SetHitTest(true);
    CreateToolbar();
    LayoutToolbar();
    // Passing the current palette back in looks redundant, but the setter has no equality check
    // and this call fills the header, background, event and highlight colours for the first time.
    // It comes after CreateToolbar because it ends by styling the toolbar.
    SetColorPalette(FColorPalette);
    ScrollToCurrentHour();
}

// The teardown order matters. The timers go first so that no tick reaches a half-destroyed
// calendar, then the data link, so that data changes stop arriving before the mappings and events
// are released. The visible list is cleared before FEvents, which owns the items it points to.
TQuarvelAdvancedCalendar::~TQuarvelAdvancedCalendar()
{
    CancelLongPress();
    FLongPressTimer.reset();
    FTimer.reset();
    FDataLink.reset();
    FVisibleEvents.clear();
    FExclusionFieldMapping.reset();
    FRecurrenceFieldMapping.reset();
    FFieldMapping.reset();
    FTitleSettings.reset();
    FEvents.reset();
}

bool TQuarvelAdvancedCalendar::IsDestroying() const
{
    return ComponentState().testFlag(fw::csDestroying);
}

void TQuarvelAdvancedCalendar::CSSChanged(fw::TObject*)
{
    Repaint();
}

// The argument's content is assigned to the calendar's own collection, which is never replaced, so
// the caller keeps its object. Null is ignored and does not clear the events.
void TQuarvelAdvancedCalendar::SetEvents(TQuarvelCalendarEvents* Value)
{
    if (Value)
        FEvents->Assign(Value);
}

void TQuarvelAdvancedCalendar::SetTitleSettings(TQuarvelCalendarTitleSettings* Value)
{
    if (Value)
        FTitleSettings->Assign(Value);
}

// Called from the collection's Update. During destruction it must return at once, since the
// rebuild below would read a collection that is being torn down.
void TQuarvelAdvancedCalendar::EventsChanged()
{
    if (IsDestroying())
        return;
    // A removed event is never reported by the long press it armed.
    if (FLongPressTimer && FLongPressTimer->Enabled()
        && (!FLongPressEvent || FLongPressEvent->Collection() != FEvents.get()))
        CancelLongPress();
    // Rebuilding comes before repainting, because the old list may still point to an item that has
    // just been removed.
    RebuildVisibleEvents();
    Repaint();
}

// The base class finishes loading first, so the scroll and the refresh work with the property
// values that were read in.
void TQuarvelAdvancedCalendar::Loaded()
{
    fw::TControl::Loaded();
    ScrollToCurrentHour();
    RefreshFromDataSource();
}

// Passes on the first and last day shown, the end being a day inside the view and not the one
// after it. The handler may destroy the calendar, so callers must check that it still exists
// before touching it again.
void TQuarvelAdvancedCalendar::ReportViewChanged()
{
    if (FOnViewChanged)
        FOnViewChanged(this, FViewMode, ViewStartDate(), ViewEndDate());
}

void TQuarvelAdvancedCalendar::SetViewMode(TQuarvelCalendarViewMode Value)
{
    if (FViewMode == Value)
        return;
    FViewMode = Value;
    // FBtnDay stands for all three buttons: it is null until the toolbar has been created, and the
    // mode can be set without them.
    if (FBtnDay) {
        FBtnDay->SetIsSelected(Value == TQuarvelCalendarViewMode::cvmDay);
        FBtnWeek->SetIsSelected(Value == TQuarvelCalendarViewMode::cvmWeek);
        FBtnMonth->SetIsSelected(Value == TQuarvelCalendarViewMode::cvmMonth);
    }
    ScrollToCurrentHour();
    // QPointer turns null when the object is destroyed. Both the refresh and the view-changed
    // report can run handlers that free the calendar, so members may be touched after either call
    // only if Alive is still set.
    QPointer<TQuarvelAdvancedCalendar> Alive(this);
    RefreshFromDataSource();
    if (!Alive)
        return;
    ReportViewChanged();
    if (Alive)
        Repaint();
}

void TQuarvelAdvancedCalendar::SetGranularity(TQuarvelCalendarGranularity Value)
{
    if (FGranularity == Value)
        return;
    FGranularity = Value;
    Repaint();
}

void TQuarvelAdvancedCalendar::SetCurrentDate(fw::TDateTime Value)
{
    // The comparison includes the time part, so the same day with another time still counts as a
    // change and reloads, scrolls and reports.
    if (FCurrentDate == Value)
        return;
    FCurrentDate = Value;
    // The bound events of the new range come first, so that the scroll sees them.
    QPointer<TQuarvelAdvancedCalendar> Alive(this);
    RefreshFromDataSource();
    if (!Alive)
        return;
    ScrollToDateEvents();
    ReportViewChanged();
    if (Alive)
        Repaint();
}

// The range and the columns are whole days, so they start from CurrentDate's date: a time part
// (the demo sets CurrentDate to now) would otherwise shift every day boundary to that hour.
fw::TDateTime TQuarvelAdvancedCalendar::ViewStartDate() const
{
    const fw::TDateTime Day = fw::DateOf(FCurrentDate);
    switch (FViewMode) {
    case TQuarvelCalendarViewMode::cvmDay:
        return Day;
    case TQuarvelCalendarViewMode::cvmWeek:
        // The day numbered 1 opens the week: a day numbered 4 goes back 3 days, and a day numbered
        // 1 stays where it is.
        return Day - (fw::DayOfTheWeek(Day) - 1);
    case TQuarvelCalendarViewMode::cvmMonth: {
        const fw::TDateTime First = fw::StartOfTheMonth(Day);
        // The month grid starts on the first day of the week holding the 1st, so it can begin in
        // the previous month. If the 1st has day number 3, the grid starts 2 days earlier.
        return First - (fw::DayOfTheWeek(First) - 1);
    }
    }
    return Day;
}

// Gives the last day shown, not the first day after it; code that needs an exclusive limit adds 1,
// as RebuildVisibleEvents does.
fw::TDateTime TQuarvelAdvancedCalendar::ViewEndDate() const
{
    switch (FViewMode) {
    case TQuarvelCalendarViewMode::cvmDay:
        return fw::DateOf(FCurrentDate);
    case TQuarvelCalendarViewMode::cvmWeek:
        return ViewStartDate() + 6;
    case TQuarvelCalendarViewMode::cvmMonth: {
        const fw::TDateTime Last = fw::EndOfTheMonth(fw::DateOf(FCurrentDate));
        // Extends the grid to the end of the last week: a month ending on day number 5 gets 2 more
        // days, and one ending on day number 7 gets none.
        return Last + (7 - fw::DayOfTheWeek(Last));
    }
    }
    return fw::DateOf(FCurrentDate);
}

void TQuarvelAdvancedCalendar::GoToToday()
{
    SetCurrentDate(fw::Date());
}

// The step follows the view: one day, seven days or one calendar month. Going through
// SetCurrentDate brings the reload, the scroll and the report along with it, and a time part in
// the current date is carried over by the day and week steps.
void TQuarvelAdvancedCalendar::GoNext()
{
    switch (FViewMode) {
    case TQuarvelCalendarViewMode::cvmDay:
        SetCurrentDate(FCurrentDate + 1);
        break;
    case TQuarvelCalendarViewMode::cvmWeek:
        SetCurrentDate(FCurrentDate + 7);
        break;
    case TQuarvelCalendarViewMode::cvmMonth:
        SetCurrentDate(fw::IncMonth(FCurrentDate, 1));
        break;
    }
}

void TQuarvelAdvancedCalendar::GoPrevious()
{
    switch (FViewMode) {
    case TQuarvelCalendarViewMode::cvmDay:
        SetCurrentDate(FCurrentDate - 1);
        break;
    case TQuarvelCalendarViewMode::cvmWeek:
        SetCurrentDate(FCurrentDate - 7);
        break;
    case TQuarvelCalendarViewMode::cvmMonth:
        SetCurrentDate(fw::IncMonth(FCurrentDate, -1));
        break;
    }
}

TQuarvelCalendarEvent* TQuarvelAdvancedCalendar::AddEvent(qint64 AEventID, fw::TDateTime ADateTime,
    fw::TDateTime AEndDateTime, const QString& ATitle, const QString& AText, fw::TAlphaColor AColor)
{
    TQuarvelCalendarEvent* Item = FEvents->AddEvent(AEventID, ADateTime, AEndDateTime, ATitle, AText, AColor);
    // Needed although the collection reports changes itself, because the item's dates are filled
    // in only after Add has returned.
    RebuildVisibleEvents();
    Repaint();
    return Item;
}

void TQuarvelAdvancedCalendar::ClearEvents()
{
    // Cleared first, since the collection owns the items and the list would otherwise point to
    // destroyed ones while Clear runs.
    FVisibleEvents.clear();
    FEvents->Clear();
    Repaint();
}

// Filters the events down to those overlapping the view and then finds the selection again. The
// selection is remembered by event ID and start time, because indexes and pointers do not survive
// a rebuild. If the selected event is outside the view, the index stays -1 while the remembered ID
// and time are kept, so it is found again when the view returns.
void TQuarvelAdvancedCalendar::RebuildVisibleEvents()
{
    FVisibleEvents.clear();
    FSelectedEventIndex = -1;
    const fw::TDateTime Start = ViewStartDate();
    // The end day itself has to be covered, so the limit lies one day later. In week view this is
    // Start + 6 + 1, seven full days.
    const fw::TDateTime End = ViewEndDate() + 1;
    const int32_t Count = FEvents->Count();
    for (int32_t I = 0; I < Count; ++I) {
        TQuarvelCalendarEvent* Event = FEvents->GetItem(I);
        // Both comparisons are strict: an event that ends exactly at Start, or begins exactly at
        // End, is outside. A long event that starts before the view and ends after it passes both
        // tests.
        if (Event->DateTime() < End && Event->EndDateTime() > Start)
            FVisibleEvents.append(Event);
    }
    if (!FHasSelectedEvent)
        return;
    for (int32_t I = 0; I < FVisibleEvents.size(); ++I) {
        const TQuarvelCalendarEvent* Event = FVisibleEvents[I];
        if (Event->EventID() == FSelectedEventID && SameMoment(Event->DateTime(), FSelectedEventDateTime)) {
            FSelectedEventIndex = I;
            return;
        }
    }
}

// Looks only through the visible list, so RebuildVisibleEvents must have run for a range that
// holds the day. The result is a reference to one shared buffer, which the next call overwrites; a
// caller comparing two days must copy the first list.
const QList<TQuarvelCalendarEvent*>& TQuarvelAdvancedCalendar::GetEventsOnDay(fw::TDateTime Day)
{
    const fw::TDateTime Start = fw::DateOf(Day);
    FDayEvents.clear();
    // An event from 22:00 to 02:00 is listed on both days, while one ending at 00:00 belongs only
    // to the day before, because its end is not greater than that midnight.
    for (TQuarvelCalendarEvent* Event : std::as_const(FVisibleEvents))
        if (Event->DateTime() < Start + 1 && Event->EndDateTime() > Start)
            FDayEvents.append(Event);
    return FDayEvents;
}

// ID and start time must both match, so two events that share an ID are still told apart by when
// they begin.
bool TQuarvelAdvancedCalendar::IsSelectedEvent(const TQuarvelCalendarEvent* AEvent) const
{
    return FHasSelectedEvent && AEvent && AEvent->EventID() == FSelectedEventID
        && SameMoment(AEvent->DateTime(), FSelectedEventDateTime);
}

// The deadline is checked here as well as in the timer, so a repaint between the deadline and the
// next tick no longer shows the flash.
bool TQuarvelAdvancedCalendar::IsFlashVisible(const TQuarvelCalendarEvent* AEvent) const
{
    return FFlashUntil > 0 && fw::Now() < FFlashUntil && FFlashVisible && AEvent && AEvent->EventID() == FFlashEventID
        && SameMoment(AEvent->DateTime(), FFlashEventDateTime);
}

// One timer serves two jobs. While FFlashUntil is set, each tick flips the flash on or off; the
// first tick at or past the deadline clears the state and restores the one-minute interval.
// Without a flash, a tick only redraws the current time, and only if that is shown.
void TQuarvelAdvancedCalendar::CalendarTimerTick(fw::TObject*)
{
    if (FFlashUntil > 0) {
        if (fw::Now() < FFlashUntil) {
            FFlashVisible = !FFlashVisible;
        } else {
            FFlashUntil = 0;
            FFlashVisible = false;
            FTimer->SetInterval(MinuteTimerInterval);
        }
        Repaint();
        return;
    }
    if (FShowCurrentTime)
        Repaint();
}

// ---------------------------------------------------------------- text

QString TQuarvelAdvancedCalendar::HtmlEncodeEventText(const QString& AText)
{
    QString S = AText;
    // The ampersand must be replaced first. If '<' came earlier, its "&lt;" would be encoded again
    // into "&amp;lt;" and the reader would see the entity instead of the sign.
    S.replace(QLatin1Char('&'), QLatin1String("&amp;"))
        .replace(QLatin1Char('<'), QLatin1String("&lt;"))
        .replace(QLatin1Char('>'), QLatin1String("&gt;"))
        .replace(QLatin1Char('"'), QLatin1String("&quot;"))
        .replace(QLatin1Char('\''), QLatin1String("&#39;"));
    // The two-character line end goes first; otherwise "\r\n" would turn into two breaks. All
    // breaks are in place before links are searched, so the '<' of "<br>" ends a link at the end
    // of a line.
    S.replace(QLatin1String("\r\n"), QLatin1String("<br>"))
        .replace(QLatin1Char('\r'), QLatin1String("<br>"))
        .replace(QLatin1Char('\n'), QLatin1String("<br>"));
    static const QRegularExpression Link(QStringLiteral("https?://[^\\s<>'\"]+"));
    QList<QRegularExpressionMatch> Matches;
    for (auto It = Link.globalMatch(S); It.hasNext();)
        Matches.append(It.next());
    // Works from the last match to the first, because each replacement lengthens the string and
    // would shift the recorded positions of the matches behind it.
    for (qsizetype I = Matches.size() - 1; I >= 0; --I) {
        const QString Url = Matches[I].captured();
        QString Href = Url;
        // The match was taken from encoded text, so the target gets its ampersands back:
        // "x=1&amp;y=2" becomes "x=1&y=2". The visible text keeps the encoded form.
        Href.replace(QLatin1String("&amp;"), QLatin1String("&"));
        // The two-argument form of arg fills both places in one pass, so a percent sequence such
        // as "%20" inside the address is not mistaken for a placeholder.
        S.replace(Matches[I].capturedStart(), Matches[I].capturedLength(),
            QStringLiteral("<a href=\"%1\">%2</a>").arg(Href, Url));
    }
    return S;
}

// Removes one tag per turn, from the first '<' to the first '>'. "a<b>c</b>" becomes "ac</b>" and
// then "ac". Entities such as "&amp;" are left as they are.
QString TQuarvelAdvancedCalendar::StripTags(const QString& AText)
{
    QString S = AText;
    for (;;) {
        const qsizetype Open = S.indexOf(QLatin1Char('<'));
        const qsizetype Close = S.indexOf(QLatin1Char('>'));
        // Also ends the loop for an unclosed tag: a missing '>' gives -1, which is less than Open,
        // so the remaining text is returned unchanged.
        if (Open < 0 || Close < Open)
            return S;
        S.remove(Open, Close - Open + 1);
    }
}

// ---------------------------------------------------------------- colours

void TQuarvelAdvancedCalendar::GetPaletteColors(TQuarvelCalendarColorPalette APalette, fw::TAlphaColor& AHeader,
    fw::TAlphaColor& AHeaderFont, fw::TAlphaColor& ABackground, fw::TAlphaColor& AEventDefault)
{
    struct TRow {
        fw::TAlphaColor Header, HeaderFont, Background, EventDefault;
    };
    // The palette value is used directly as the row index, so the rows must stay in the
    // enumeration's order and a new palette needs its own row at the matching place.
    static constexpr TRow Rows[] = {
        { 0xFFE9ECEF, 0xFF495057, 0xFFFFFFFF, 0xFF0D6EFD }, // ccpDefault
        { 0xFF0D6EFD, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF0D6EFD }, // ccpPrimary
        { 0xFF6C757D, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF6C757D }, // ccpSecondary
        { 0xFF198754, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF198754 }, // ccpSuccess
        { 0xFFDC3545, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFDC3545 }, // ccpDanger
        { 0xFFFFC107, 0xFF000000, 0xFFFFFFFF, 0xFFFFC107 }, // ccpWarning
        { 0xFF0DCAF0, 0xFF000000, 0xFFFFFFFF, 0xFF0DCAF0 }, // ccpInfo
        { 0xFFE9ECEF, 0xFF495057, 0xFFF8F9FA, 0xFF6C757D }, // ccpLight
        { 0xFF212529, 0xFFFFFFFF, 0xFF343A40, 0xFF6C757D }, // ccpDark
    };
    const TRow& Row = Rows[static_cast<int>(APalette)];
    AHeader = Row.Header;
    AHeaderFont = Row.HeaderFont;
    ABackground = Row.Background;
    AEventDefault = Row.EventDefault;
}

// T is the share of A: 1 gives A and 0 gives B. All four channels are mixed, alpha included.
// Blending 0xFF0D6EFD with white at 0.15 gives red 13 * 0.15 + 255 * 0.85 = 218.7, rounded to 219,
// and 0xFFDBE9FF overall.
fw::TAlphaColor TQuarvelAdvancedCalendar::BlendColors(fw::TAlphaColor A, fw::TAlphaColor B, float T)
{
    const double W = T;
    fw::TAlphaColor Result = 0;
    for (int Shift = 0; Shift < 32; Shift += 8) {
        // nearbyint rounds a tie to the even neighbour under the default rounding mode.
        const double V = Channel(A, Shift) * W + Channel(B, Shift) * (1.0 - W);
        Result |= uint32_t(std::clamp(std::nearbyint(V), 0.0, 255.0)) << Shift;
    }
    return Result;
}

// Multiplies the three colour channels and keeps alpha. A factor of 0.5 turns 0xFF804020 into
// 0xFF402010; with 1.5 a channel of 200 would reach 300 and is held at 255. A negative factor ends
// at 0.
fw::TAlphaColor TQuarvelAdvancedCalendar::ScaleColor(fw::TAlphaColor C, float F)
{
    fw::TAlphaColor Result = C & 0xFF000000;
    for (int Shift = 0; Shift < 24; Shift += 8) {
        const double V = std::min(255.0, std::nearbyint(Channel(C, Shift) * double(F)));
        Result |= uint32_t(std::max(0.0, V)) << Shift;
    }
    return Result;
}

// Chooses black or white text by the weighted brightness of the background, with green counting
// most. 0xFFFFC107 comes to about 0.76 and gets black; 0xFF0D6EFD comes to about 0.39 and gets
// white. Alpha plays no part.
fw::TAlphaColor TQuarvelAdvancedCalendar::PickTextColor(fw::TAlphaColor C)
{
    const double Luminance = (0.2126 * Channel(C, 16) + 0.7152 * Channel(C, 8) + 0.0722 * Channel(C, 0)) / 255.0;
    return Luminance > 0.5 ? 0xFF000000 : 0xFFFFFFFF;
}

fw::TAlphaColor TQuarvelAdvancedCalendar::GetEffectiveLabelColor() const
{
    if (FFollowStyle && FStyleController) {
        const fw::TAlphaColor C = FStyleController->GetEffectiveFontColor();
        // A fully transparent colour counts as "not set", since labels drawn with it would be
        // invisible; the dark default is used instead.
        if (C != 0 && (C & 0xFF000000) != 0)
            return C;
    }
    return 0xFF212529;
}

fw::TAlphaColor TQuarvelAdvancedCalendar::GetEffectiveGridColor() const
{
    // Takes the label colour with alpha 0x3C, 60 of 255, so the lines stay faint on both light and
    // dark styles. The default 0xFF212529 becomes 0x3C212529. FGridColor is ignored while the
    // style is followed.
    if (FFollowStyle)
        return (GetEffectiveLabelColor() & 0x00FFFFFF) | 0x3C000000;
    return FGridColor;
}

// The palette overwrites the colour fields directly, including values set one by one before. The
// controller's styles come next so that they win over the palette, and the toolbar is styled last,
// when the colours are final.
void TQuarvelAdvancedCalendar::SetColorPalette(TQuarvelCalendarColorPalette Value)
{
    FColorPalette = Value;
    GetPaletteColors(Value, FHeaderColor, FHeaderFontColor, FBackgroundColor, FEventDefaultColor);
    // Derived from the palette's event colour before the controller is applied, so a controller
    // that changes only the event colour does not tint today's highlight.
    FTodayHighlightColor = BlendColors(FEventDefaultColor, CalendarModelWhite, 0.15f);
    ApplyControllerStyles();
    ApplyToolbarStyle();
    Repaint();
}

void TQuarvelAdvancedCalendar::SetHeaderHeight(float Value)
{
    if (FHeaderHeight == Value)
        return;
    FHeaderHeight = Value;
    Repaint();
}

void TQuarvelAdvancedCalendar::SetTimeColumnWidth(float Value)
{
    if (FTimeColumnWidth == Value)
        return;
    FTimeColumnWidth = Value;
    Repaint();
}

void TQuarvelAdvancedCalendar::SetDayHeaderHeight(float Value)
{
    if (FDayHeaderHeight == Value)
        return;
    FDayHeaderHeight = Value;
    Repaint();
}

void TQuarvelAdvancedCalendar::SetHourHeight(float Value)
{
    if (FHourHeight == Value)
        return;
    FHourHeight = Value;
    Repaint();
}

void TQuarvelAdvancedCalendar::SetBackgroundColor(fw::TAlphaColor Value)
{
    if (FBackgroundColor == Value)
        return;
    FBackgroundColor = Value;
    Repaint();
}

void TQuarvelAdvancedCalendar::SetGridColor(fw::TAlphaColor Value)
{
    if (FGridColor == Value)
        return;
    FGridColor = Value;
    Repaint();
}

void TQuarvelAdvancedCalendar::SetHeaderColor(fw::TAlphaColor Value)
{
    if (FHeaderColor == Value)
        return;
    FHeaderColor = Value;
    Repaint();
}

void TQuarvelAdvancedCalendar::SetHeaderFontColor(fw::TAlphaColor Value)
{
    if (FHeaderFontColor == Value)
        return;
    FHeaderFontColor = Value;
    Repaint();
}

void TQuarvelAdvancedCalendar::SetTodayHighlightColor(fw::TAlphaColor Value)
{
    if (FTodayHighlightColor == Value)
        return;
    FTodayHighlightColor = Value;
    Repaint();
}

void TQuarvelAdvancedCalendar::SetEventDefaultColor(fw::TAlphaColor Value)
{
    if (FEventDefaultColor == Value)
        return;
    FEventDefaultColor = Value;
    Repaint();
}

void TQuarvelAdvancedCalendar::SetCurrentTimeColor(fw::TAlphaColor Value)
{
    if (FCurrentTimeColor == Value)
        return;
    FCurrentTimeColor = Value;
    Repaint();
}

void TQuarvelAdvancedCalendar::SetWeekendColor(fw::TAlphaColor Value)
{
    if (FWeekendColor == Value)
        return;
    FWeekendColor = Value;
    Repaint();
}

void TQuarvelAdvancedCalendar::SetSelectedDateColor(fw::TAlphaColor Value)
{
    if (FSelectedDateColor == Value)
        return;
    FSelectedDateColor = Value;
    Repaint();
}

void TQuarvelAdvancedCalendar::SetShowCurrentTime(bool Value)
{
    if (FShowCurrentTime == Value)
        return;
    FShowCurrentTime = Value;
    Repaint();
}

void TQuarvelAdvancedCalendar::SetShowWeekNumbers(bool Value)
{
    if (FShowWeekNumbers == Value)
        return;
    FShowWeekNumbers = Value;
    Repaint();
}

// A repaint is enough, because the effective label and grid colours read this flag each time they
// are asked for.
void TQuarvelAdvancedCalendar::SetFollowStyle(bool Value)
{
    if (FFollowStyle == Value)
        return;
    FFollowStyle = Value;
    Repaint();
}

void TQuarvelAdvancedCalendar::SetCanEdit(bool Value)
{
    FCanEdit = Value;
    if (FBtnAdd)
        FBtnAdd->SetEnabled(Value);
}

// ---------------------------------------------------------------- style controller

void TQuarvelAdvancedCalendar::ApplyControllerStyles()
{
    if (!FStyleController)
        return;
    const TQuarvelAdvancedCalendarStyles* S = FStyleController->AdvancedCalendarStyles();
    if (!S)
        return;
    const auto Colour = [this](fw::TAlphaColor V, void (TQuarvelAdvancedCalendar::*Set)(fw::TAlphaColor)) {
        // Zero means "not set" for a colour, so a controller cannot use it to ask for a fully
        // transparent black.
        if (V != 0)
            (this->*Set)(V);
    };
    Colour(S->BackgroundColor(), &TQuarvelAdvancedCalendar::SetBackgroundColor);
    Colour(S->GridColor(), &TQuarvelAdvancedCalendar::SetGridColor);
    Colour(S->HeaderColor(), &TQuarvelAdvancedCalendar::SetHeaderColor);
    Colour(S->HeaderFontColor(), &TQuarvelAdvancedCalendar::SetHeaderFontColor);
    Colour(S->TodayHighlightColor(), &TQuarvelAdvancedCalendar::SetTodayHighlightColor);
    Colour(S->EventDefaultColor(), &TQuarvelAdvancedCalendar::SetEventDefaultColor);
    Colour(S->CurrentTimeColor(), &TQuarvelAdvancedCalendar::SetCurrentTimeColor);
    Colour(S->WeekendColor(), &TQuarvelAdvancedCalendar::SetWeekendColor);
    Colour(S->SelectedDateColor(), &TQuarvelAdvancedCalendar::SetSelectedDateColor);
    const auto Size = [this](float V, void (TQuarvelAdvancedCalendar::*Set)(float)) {
        if (V >= 0) // the group marks an unset size with -1; 0 is a set size
            (this->*Set)(V);
    };
    Size(S->HeaderHeight(), &TQuarvelAdvancedCalendar::SetHeaderHeight);
    Size(S->DayHeaderHeight(), &TQuarvelAdvancedCalendar::SetDayHeaderHeight);
    Size(S->TimeColumnWidth(), &TQuarvelAdvancedCalendar::SetTimeColumnWidth);
    Size(S->HourHeight(), &TQuarvelAdvancedCalendar::SetHourHeight);
    // The style value has three states; only true and false are passed on, and the unset state
    // keeps the calendar's own choice.
    if (S->ShowCurrentTime() != TQuarvelStyleBoolean::sbNotSet)
        SetShowCurrentTime(S->ShowCurrentTime() == TQuarvelStyleBoolean::sbTrue);
    if (S->ShowWeekNumbers() != TQuarvelStyleBoolean::sbNotSet)
        SetShowWeekNumbers(S->ShowWeekNumbers() == TQuarvelStyleBoolean::sbTrue);
}

void TQuarvelAdvancedCalendar::StyleControllerChanged(fw::TObject*)
{
    if (IsDestroying())
        return;
    ApplyControllerStyles();
    // Needed even if no property changed, because the label colour is read from the controller at
    // the time of use and is not copied.
    Repaint();
}

// Setting null detaches the controller but keeps the colours and sizes already copied from it. The
// repaint runs in either case, as the effective label colour depends on the controller.
void TQuarvelAdvancedCalendar::SetStyleController(TQuarvelStyleController* Value)
{
    if (FStyleController.Set(Value))
        ApplyControllerStyles();
    Repaint();
}

// Drops each reference to a component that is being removed, so that no pointer to it is used
// later. One component may fill several roles, so all of them are tested without an early return.
void TQuarvelAdvancedCalendar::Notification(fw::TComponent* AComponent, fw::TOperation Operation)
{
    fw::TControl::Notification(AComponent, Operation);
    if (Operation != fw::TOperation::opRemove)
        return;
    FStyleController.Removed(AComponent, Operation);
    // The destructor releases the data link before the other members, so it can already be null
    // here.
    if (FDataLink && AComponent == FDataLink->DataSource())
        FDataLink->SetDataSource(nullptr);
    if (AComponent == FRecurrenceDataSource)
        FRecurrenceDataSource = nullptr;
    if (AComponent == FExclusionDataSource)
        FExclusionDataSource = nullptr;
}

// ---------------------------------------------------------------- CSS forwarders

void TQuarvelAdvancedCalendar::SafeRedrawLayout()
{
    RequestLayoutRedraw(this);
}

void RegisterAdvancedCalendarClasses()
{
    // The initialiser of a local static runs once, so further calls register nothing again.
    static const bool Done = [] {
        fw::RegisterEventType<TQuarvelCalendarEventClickEvent>();
        fw::RegisterEventType<TQuarvelCalendarEventLongPressEvent>();
        fw::RegisterEventType<TQuarvelCalendarDateClickEvent>();
        fw::RegisterEventType<TQuarvelCalendarViewChangedEvent>();
        fw::RegisterClass<TQuarvelAdvancedCalendar>();
        return true;
    }();
    (void)Done;
}

} // namespace Quarvel
