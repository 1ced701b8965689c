#pragma once
// The advanced calendar: a day, week and month calendar drawn by the control itself, with a toolbar
// of its own buttons, a scrolling time grid, event blocks, a current-time line and a flash of the
// event stepped to.
//
// Files: Quarvel.AdvancedCalendar.cpp holds the model (events, title settings, properties, palette
// and colour routines, view range, visible events, navigation); Quarvel.AdvancedCalendar.Paint.cpp
// the toolbar, the view geometry, the painters and the scroll rules; Quarvel.AdvancedCalendar.
// Interaction.cpp the hit test, pointer input, selection, event stepping, long press and flash;
// Quarvel.AdvancedCalendar.ICal.cpp the iCalendar export of one event; Quarvel.AdvancedCalendar.
// Data.cpp the field mappings, the data link, the refresh from the datasets and the recurrence rules.

#include "core/Quarvel.CSSHolder.h"
#include "core/Quarvel.StyleController.Link.h"
#include "framework/Canvas.h"
#include "framework/Collections.h"
#include "framework/Controls.h"
#include "framework/DateUtils.h"
#include "framework/Event.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

namespace fw {
class TCanvas;
class TDataSource;
class TField;
class TFont;
class TTextLayout;
class TTimer;
} // namespace fw

namespace Quarvel {

class TQuarvelAdvancedButton;
class TQuarvelAdvancedCalendar;
class TQuarvelStyleController;

inline namespace AdvancedCalendarEnums {
Q_NAMESPACE

enum class TQuarvelCalendarViewMode : uint8_t { cvmDay, cvmWeek, cvmMonth };
Q_ENUM_NS(TQuarvelCalendarViewMode)
/// Minutes per time slot: 15, 30 or 60.
enum class TQuarvelCalendarGranularity : uint8_t { cg15Minutes, cg30Minutes, cg60Minutes };
Q_ENUM_NS(TQuarvelCalendarGranularity)
enum class TQuarvelCalendarColorPalette : uint8_t {
    ccpDefault,
    ccpPrimary,
    ccpSecondary,
    ccpSuccess,
    ccpDanger,
    ccpWarning,
    ccpInfo,
    ccpLight,
    ccpDark
};
Q_ENUM_NS(TQuarvelCalendarColorPalette)

} // namespace AdvancedCalendarEnums

class TQuarvelCalendarEvent;
class TQuarvelCalendarDataLink;

/// Field names of the events dataset. Each setter stores and refreshes the owner's events.
class TQuarvelCalendarFieldMapping : public fw::TPersistent {
    Q_OBJECT
    Q_PROPERTY(QString EventIDField READ EventIDField WRITE SetEventIDField)
    Q_PROPERTY(QString StartDateTimeField READ StartDateTimeField WRITE SetStartDateTimeField)
    Q_PROPERTY(QString EndDateTimeField READ EndDateTimeField WRITE SetEndDateTimeField)
    Q_PROPERTY(QString TitleField READ TitleField WRITE SetTitleField)
    Q_PROPERTY(QString TextField READ TextField WRITE SetTextField)
    Q_PROPERTY(QString RecurrenceTypeField READ RecurrenceTypeField WRITE SetRecurrenceTypeField)
    Q_PROPERTY(QString GroupIDField READ GroupIDField WRITE SetGroupIDField)
    Q_PROPERTY(QString ColorField READ ColorField WRITE SetColorField)
public:
    explicit TQuarvelCalendarFieldMapping(TQuarvelAdvancedCalendar* AOwner);
    /// Copies every name of another events mapping, without a refresh.
    void Assign(fw::TPersistent* Source) override;
    fw::TPersistent* GetOwner() const override;

    /// Read as a 64-bit integer; also the key of exclusions.
    const QString& EventIDField() const { return FEventIDField; }
    void SetEventIDField(const QString& Value);
    /// Required: with an empty name no refresh happens.
    const QString& StartDateTimeField() const { return FStartDateTimeField; }
    void SetStartDateTimeField(const QString& Value);
    /// Missing or null: start + 60 minutes.
    const QString& EndDateTimeField() const { return FEndDateTimeField; }
    void SetEndDateTimeField(const QString& Value);
    const QString& TitleField() const { return FTitleField; }
    void SetTitleField(const QString& Value);
    const QString& TextField() const { return FTextField; }
    void SetTextField(const QString& Value);
    /// Above 0: the key of the row's recurrence rule.
    const QString& RecurrenceTypeField() const { return FRecurrenceTypeField; }
    void SetRecurrenceTypeField(const QString& Value);
    const QString& GroupIDField() const { return FGroupIDField; }
    void SetGroupIDField(const QString& Value);
    /// ARGB, read as an unsigned 32-bit value; 0 paints with the default colour.
    const QString& ColorField() const { return FColorField; }
    void SetColorField(const QString& Value);

private:
    void Changed();
    void Set(QString& Field, const QString& Value);

    TQuarvelAdvancedCalendar* FOwner;
    QString FEventIDField;
    QString FStartDateTimeField;
    QString FEndDateTimeField;
    QString FTitleField;
    QString FTextField;
    QString FRecurrenceTypeField;
    QString FGroupIDField;
    QString FColorField;
};

/// Field names of the recurrence-rule dataset.
class TQuarvelCalendarRecurrenceFieldMapping : public fw::TPersistent {
    Q_OBJECT
    Q_PROPERTY(QString RecurrenceTypeField READ RecurrenceTypeField WRITE SetRecurrenceTypeField)
    Q_PROPERTY(QString RecurrenceKindField READ RecurrenceKindField WRITE SetRecurrenceKindField)
    Q_PROPERTY(QString IntervalValueField READ IntervalValueField WRITE SetIntervalValueField)
    Q_PROPERTY(QString DayOfWeekField READ DayOfWeekField WRITE SetDayOfWeekField)
    Q_PROPERTY(QString DayOfMonthField READ DayOfMonthField WRITE SetDayOfMonthField)
    Q_PROPERTY(QString MonthDayModeField READ MonthDayModeField WRITE SetMonthDayModeField)
    Q_PROPERTY(QString StartDateField READ StartDateField WRITE SetStartDateField)
    Q_PROPERTY(QString EndDateField READ EndDateField WRITE SetEndDateField)
    Q_PROPERTY(QString TimeOfDayField READ TimeOfDayField WRITE SetTimeOfDayField)
    Q_PROPERTY(QString DurationMinutesField READ DurationMinutesField WRITE SetDurationMinutesField)
    Q_PROPERTY(QString IsActiveField READ IsActiveField WRITE SetIsActiveField)
public:
    explicit TQuarvelCalendarRecurrenceFieldMapping(TQuarvelAdvancedCalendar* AOwner);
    void Assign(fw::TPersistent* Source) override;
    fw::TPersistent* GetOwner() const override;

    /// The rule's key, matched against the event row's recurrence type.
    const QString& RecurrenceTypeField() const { return FRecurrenceTypeField; }
    void SetRecurrenceTypeField(const QString& Value);
    /// "daily", "weekly" or "monthly" in any case; anything else: the rule start's day only.
    const QString& RecurrenceKindField() const { return FRecurrenceKindField; }
    void SetRecurrenceKindField(const QString& Value);
    const QString& IntervalValueField() const { return FIntervalValueField; }
    void SetIntervalValueField(const QString& Value);
    const QString& DayOfWeekField() const { return FDayOfWeekField; }
    void SetDayOfWeekField(const QString& Value);
    const QString& DayOfMonthField() const { return FDayOfMonthField; }
    void SetDayOfMonthField(const QString& Value);
    /// "first_day", "last_day", anything else: the rule start's day of the month.
    const QString& MonthDayModeField() const { return FMonthDayModeField; }
    void SetMonthDayModeField(const QString& Value);
    const QString& StartDateField() const { return FStartDateField; }
    void SetStartDateField(const QString& Value);
    const QString& EndDateField() const { return FEndDateField; }
    void SetEndDateField(const QString& Value);
    const QString& TimeOfDayField() const { return FTimeOfDayField; }
    void SetTimeOfDayField(const QString& Value);
    const QString& DurationMinutesField() const { return FDurationMinutesField; }
    void SetDurationMinutesField(const QString& Value);
    /// False switches the rule and its event row off; missing or null counts as active.
    const QString& IsActiveField() const { return FIsActiveField; }
    void SetIsActiveField(const QString& Value);

private:
    void Set(QString& Field, const QString& Value);

    TQuarvelAdvancedCalendar* FOwner;
    QString FRecurrenceTypeField;
    QString FRecurrenceKindField;
    QString FIntervalValueField;
    QString FDayOfWeekField;
    QString FDayOfMonthField;
    QString FMonthDayModeField;
    QString FStartDateField;
    QString FEndDateField;
    QString FTimeOfDayField;
    QString FDurationMinutesField;
    QString FIsActiveField;
};

/// Field names of the exclusion dataset; ExclusionIDField and ReasonField are carried, not read.
class TQuarvelCalendarExclusionFieldMapping : public fw::TPersistent {
    Q_OBJECT
    Q_PROPERTY(QString ExclusionIDField READ ExclusionIDField WRITE SetExclusionIDField)
    Q_PROPERTY(QString EventIDField READ EventIDField WRITE SetEventIDField)
    Q_PROPERTY(QString ExcludeDateField READ ExcludeDateField WRITE SetExcludeDateField)
    Q_PROPERTY(QString ReasonField READ ReasonField WRITE SetReasonField)
public:
    explicit TQuarvelCalendarExclusionFieldMapping(TQuarvelAdvancedCalendar* AOwner);
    void Assign(fw::TPersistent* Source) override;
    fw::TPersistent* GetOwner() const override;

    const QString& ExclusionIDField() const { return FExclusionIDField; }
    void SetExclusionIDField(const QString& Value);
    /// Read as a 64-bit integer, matched against the event's identity.
    const QString& EventIDField() const { return FEventIDField; }
    void SetEventIDField(const QString& Value);
    /// The excluded day at midnight; a stored time of day matches no occurrence.
    const QString& ExcludeDateField() const { return FExcludeDateField; }
    void SetExcludeDateField(const QString& Value);
    const QString& ReasonField() const { return FReasonField; }
    void SetReasonField(const QString& Value);

private:
    void Set(QString& Field, const QString& Value);

    TQuarvelAdvancedCalendar* FOwner;
    QString FExclusionIDField;
    QString FEventIDField;
    QString FExcludeDateField;
    QString FReasonField;
};

/// A recurrence rule as the refresh reads it from its row, the texts already decided.
struct TQuarvelRecurrenceRule {
    enum class TKind : uint8_t { Single, Daily, Weekly, Monthly };
    enum class TMonthDay : uint8_t { StartDay, FirstDay, LastDay };
    TKind Kind = TKind::Single;
    int32_t Interval = 1;
    int32_t DayOfWeek = 0;
    int32_t DayOfMonth = 0;
    TMonthDay MonthDayMode = TMonthDay::StartDay;
    /// The rule start's date (midnight).
    fw::TDateTime Start = 0;

    static TQuarvelRecurrenceRule Make(const QString& AKind, int32_t AInterval, int32_t ADayOfWeek, int32_t ADayOfMonth,
        const QString& AMonthDayMode, fw::TDateTime AStart);
    /// Whether the rule has an occurrence on the date of Day.
    bool Matches(fw::TDateTime Day) const;
};

using TQuarvelCalendarEventClickEvent = fw::TEvent<void(fw::TObject* Sender, TQuarvelCalendarEvent* Event)>;
using TQuarvelCalendarEventLongPressEvent
    = fw::TEvent<void(fw::TObject* Sender, TQuarvelCalendarEvent* Event, float X, float Y)>;
using TQuarvelCalendarDateClickEvent = fw::TEvent<void(fw::TObject* Sender, fw::TDateTime ClickedDate)>;
using TQuarvelCalendarViewChangedEvent = fw::TEvent<void(
    fw::TObject* Sender, TQuarvelCalendarViewMode NewView, fw::TDateTime ViewStart, fw::TDateTime ViewEnd)>;

class TQuarvelCalendarEvent : public fw::TCollectionItem {
    Q_OBJECT
    Q_PROPERTY(qint64 EventID READ EventID WRITE SetEventID)
    Q_CLASSINFO("default:EventID", "0")
    Q_PROPERTY(int RecurrenceType READ RecurrenceType WRITE SetRecurrenceType)
    Q_CLASSINFO("default:RecurrenceType", "0")
    Q_PROPERTY(int GroupID READ GroupID WRITE SetGroupID)
    Q_CLASSINFO("default:GroupID", "0")
    Q_PROPERTY(double DateTime READ DateTime WRITE SetDateTime)
    Q_PROPERTY(double EndDateTime READ EndDateTime WRITE SetEndDateTime)
    Q_PROPERTY(QString Title READ Title WRITE SetTitle)
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(QString TextAsHTML READ TextAsHTML)
    Q_PROPERTY(uint Color READ Color WRITE SetColor)
    Q_CLASSINFO("default:Color", "0")
    Q_PROPERTY(qint64 Tag READ Tag WRITE SetTag)
    Q_CLASSINFO("default:Tag", "0")
public:
    TQuarvelCalendarEvent();
    ~TQuarvelCalendarEvent() override;
    /// Takes the calendar of the collection it joins.
    void SetCollection(fw::TCollection* Value) override;
    /// From another calendar event: all ten values, TextAsHTML copied as it is.
    void Assign(fw::TPersistent* Source) override;

    qint64 EventID() const { return FEventID; }
    void SetEventID(qint64 Value);
    int32_t RecurrenceType() const { return FRecurrenceType; }
    void SetRecurrenceType(int32_t Value) { FRecurrenceType = Value; }
    int32_t GroupID() const { return FGroupID; }
    void SetGroupID(int32_t Value) { FGroupID = Value; }
    /// By default the moment of creation.
    fw::TDateTime DateTime() const { return FDateTime; }
    void SetDateTime(fw::TDateTime Value);
    /// By default 60 minutes after the moment of creation.
    fw::TDateTime EndDateTime() const { return FEndDateTime; }
    void SetEndDateTime(fw::TDateTime Value);
    const QString& Title() const { return FTitle; }
    void SetTitle(const QString& Value);
    /// Setting it recomputes TextAsHTML.
    const QString& Text() const { return FText; }
    void SetText(const QString& Value);
    const QString& TextAsHTML() const { return FTextAsHTML; }
    /// 0 paints with the calendar's EventDefaultColor.
    fw::TAlphaColor Color() const { return FColor; }
    void SetColor(fw::TAlphaColor Value);
    qint64 Tag() const { return FTag; }
    void SetTag(qint64 Value) { FTag = Value; }

    TQuarvelAdvancedCalendar* Calendar() const { return FCalendar; }

protected:
    QString GetDisplayName() const override;

private:
    friend class TQuarvelCalendarEvents;
    friend class TQuarvelAdvancedCalendar;
    void RepaintCalendar();
    /// The text without its tags, as a block shows it; kept until the text changes.
    const QString& PlainText() const;

    TQuarvelAdvancedCalendar* FCalendar = nullptr;
    qint64 FEventID = 0;
    int32_t FRecurrenceType = 0;
    int32_t FGroupID = 0;
    fw::TDateTime FDateTime = 0;
    fw::TDateTime FEndDateTime = 0;
    QString FTitle;
    QString FText;
    QString FTextAsHTML;
    fw::TAlphaColor FColor = 0;
    qint64 FTag = 0;
    mutable QString FPlainText;
    mutable bool FPlainTextValid = false;
    // The shaped title and text of the event's block, made when it is first painted and reused
    // while its text, font and size stay, so that a repaint shapes nothing again.
    mutable std::unique_ptr<fw::TTextLayout> FTitleLayout;
    mutable std::unique_ptr<fw::TTextLayout> FBodyLayout;
};

class TQuarvelCalendarEvents : public fw::TOwnedCollection {
    Q_OBJECT
public:
    explicit TQuarvelCalendarEvents(TQuarvelAdvancedCalendar* ACalendar);
    TQuarvelCalendarEvent* Add();
    TQuarvelCalendarEvent* GetItem(int32_t Index) const;
    void SetItem(int32_t Index, TQuarvelCalendarEvent* Value);
    /// Adds an item with these values set directly (no repaint per value).
    TQuarvelCalendarEvent* AddEvent(qint64 AEventID, fw::TDateTime ADateTime, fw::TDateTime AEndDateTime,
        const QString& ATitle, const QString& AText, fw::TAlphaColor AColor);
    TQuarvelAdvancedCalendar* Calendar() const { return FCalendar; }

protected:
    void Update(fw::TCollectionItem* Item) override;

private:
    TQuarvelAdvancedCalendar* FCalendar;
};

class TQuarvelCalendarTitleSettings : public fw::TPersistent {
    Q_OBJECT
    Q_PROPERTY(QString FontFamily READ FontFamily WRITE SetFontFamily)
    Q_PROPERTY(float FontSize READ FontSize WRITE SetFontSize)
    Q_CLASSINFO("default:FontSize", "11")
    Q_PROPERTY(uint FontColor READ FontColor WRITE SetFontColor)
    Q_CLASSINFO("default:FontColor", "0")
    Q_PROPERTY(fw::TFontStyles FontStyle READ FontStyle WRITE SetFontStyle)
public:
    explicit TQuarvelCalendarTitleSettings(TQuarvelAdvancedCalendar* AOwner);
    void Assign(fw::TPersistent* Source) override;
    fw::TPersistent* GetOwner() const override;

    /// Empty keeps the painter's family.
    const QString& FontFamily() const { return FFontFamily; }
    void SetFontFamily(const QString& Value);
    /// By default 11; 0 or below keeps the painter's size.
    float FontSize() const { return FFontSize; }
    void SetFontSize(float Value);
    /// 0 (the default) leaves the text colour to the contrast rule.
    fw::TAlphaColor FontColor() const { return FFontColor; }
    void SetFontColor(fw::TAlphaColor Value);
    fw::TFontStyles FontStyle() const { return FFontStyle; }
    void SetFontStyle(fw::TFontStyles Value);
    /// Family when set, size when above 0, and always the style; never a colour.
    void ApplyToFont(fw::TFont* AFont) const;

private:
    void Changed();

    TQuarvelAdvancedCalendar* FOwner;
    QString FFontFamily;
    float FFontSize = 11;
    fw::TAlphaColor FFontColor = 0;
    fw::TFontStyles FFontStyle;
};

class TQuarvelAdvancedCalendar : public fw::TControl, public TQuarvelCSSClient {
    Q_OBJECT
    Q_MOC_INCLUDE("core/Quarvel.Types.h")
    Q_MOC_INCLUDE("core/Quarvel.StyleController.h")
    Q_MOC_INCLUDE("framework/Data.h")
    Q_PROPERTY(Quarvel::TQuarvelCSS* QuarvelCSS READ QuarvelCSS WRITE SetQuarvelCSS)
    Q_PROPERTY(int LayoutIndex READ LayoutIndex WRITE SetLayoutIndex)
    Q_CLASSINFO("default:LayoutIndex", "-1")
    Q_PROPERTY(Quarvel::TQuarvelCalendarEvents* Events READ Events WRITE SetEvents)
    Q_PROPERTY(Quarvel::AdvancedCalendarEnums::TQuarvelCalendarViewMode ViewMode READ ViewMode WRITE SetViewMode)
    Q_CLASSINFO("default:ViewMode", "cvmWeek")
    Q_PROPERTY(
        Quarvel::AdvancedCalendarEnums::TQuarvelCalendarGranularity Granularity READ Granularity WRITE SetGranularity)
    Q_CLASSINFO("default:Granularity", "cg30Minutes")
    Q_PROPERTY(double CurrentDate READ CurrentDate WRITE SetCurrentDate)
    Q_PROPERTY(Quarvel::AdvancedCalendarEnums::TQuarvelCalendarColorPalette ColorPalette READ ColorPalette WRITE
            SetColorPalette)
    Q_CLASSINFO("default:ColorPalette", "ccpPrimary")
    Q_PROPERTY(Quarvel::TQuarvelCalendarTitleSettings* TitleSettings READ TitleSettings WRITE SetTitleSettings)
    Q_PROPERTY(float HeaderHeight READ HeaderHeight WRITE SetHeaderHeight)
    Q_CLASSINFO("default:HeaderHeight", "nodefault")
    Q_PROPERTY(float TimeColumnWidth READ TimeColumnWidth WRITE SetTimeColumnWidth)
    Q_CLASSINFO("default:TimeColumnWidth", "nodefault")
    Q_PROPERTY(float DayHeaderHeight READ DayHeaderHeight WRITE SetDayHeaderHeight)
    Q_CLASSINFO("default:DayHeaderHeight", "nodefault")
    Q_PROPERTY(float HourHeight READ HourHeight WRITE SetHourHeight)
    Q_CLASSINFO("default:HourHeight", "nodefault")
    Q_PROPERTY(uint BackgroundColor READ BackgroundColor WRITE SetBackgroundColor)
    Q_CLASSINFO("default:BackgroundColor", "nodefault")
    Q_PROPERTY(uint GridColor READ GridColor WRITE SetGridColor)
    Q_CLASSINFO("default:GridColor", "nodefault")
    Q_PROPERTY(uint HeaderColor READ HeaderColor WRITE SetHeaderColor)
    Q_CLASSINFO("default:HeaderColor", "nodefault")
    Q_PROPERTY(uint HeaderFontColor READ HeaderFontColor WRITE SetHeaderFontColor)
    Q_CLASSINFO("default:HeaderFontColor", "nodefault")
    Q_PROPERTY(uint TodayHighlightColor READ TodayHighlightColor WRITE SetTodayHighlightColor)
    Q_CLASSINFO("default:TodayHighlightColor", "nodefault")
    Q_PROPERTY(uint EventDefaultColor READ EventDefaultColor WRITE SetEventDefaultColor)
    Q_CLASSINFO("default:EventDefaultColor", "nodefault")
    Q_PROPERTY(uint CurrentTimeColor READ CurrentTimeColor WRITE SetCurrentTimeColor)
    Q_CLASSINFO("default:CurrentTimeColor", "nodefault")
    Q_PROPERTY(uint WeekendColor READ WeekendColor WRITE SetWeekendColor)
    Q_CLASSINFO("default:WeekendColor", "nodefault")
    Q_PROPERTY(uint SelectedDateColor READ SelectedDateColor WRITE SetSelectedDateColor)
    Q_CLASSINFO("default:SelectedDateColor", "nodefault")
    Q_PROPERTY(bool ShowCurrentTime READ ShowCurrentTime WRITE SetShowCurrentTime)
    Q_CLASSINFO("default:ShowCurrentTime", "true")
    Q_PROPERTY(bool ShowWeekNumbers READ ShowWeekNumbers WRITE SetShowWeekNumbers)
    Q_CLASSINFO("default:ShowWeekNumbers", "false")
    Q_PROPERTY(bool CanEdit READ CanEdit WRITE SetCanEdit)
    Q_CLASSINFO("default:CanEdit", "true")
    Q_PROPERTY(QString ICalProductID READ ICalProductID WRITE SetICalProductID)
    Q_CLASSINFO("default:ICalProductID", "nodefault")
    Q_PROPERTY(QString ICalUIDDomain READ ICalUIDDomain WRITE SetICalUIDDomain)
    Q_CLASSINFO("default:ICalUIDDomain", "nodefault")
    Q_PROPERTY(bool FollowStyle READ FollowStyle WRITE SetFollowStyle)
    Q_CLASSINFO("default:FollowStyle", "false")
    Q_PROPERTY(Quarvel::TQuarvelStyleController* StyleController READ StyleController WRITE SetStyleController)
    Q_PROPERTY(int LongPressDurationMs READ LongPressDurationMs WRITE SetLongPressDurationMs)
    Q_CLASSINFO("default:LongPressDurationMs", "600")
    Q_PROPERTY(fw::TDataSource* DataSource READ DataSource WRITE SetDataSource)
    Q_PROPERTY(Quarvel::TQuarvelCalendarFieldMapping* FieldMapping READ FieldMapping WRITE SetFieldMapping)
    Q_PROPERTY(fw::TDataSource* RecurrenceDataSource READ RecurrenceDataSource WRITE SetRecurrenceDataSource)
    Q_PROPERTY(Quarvel::TQuarvelCalendarRecurrenceFieldMapping* RecurrenceFieldMapping READ RecurrenceFieldMapping WRITE
            SetRecurrenceFieldMapping)
    Q_PROPERTY(fw::TDataSource* ExclusionDataSource READ ExclusionDataSource WRITE SetExclusionDataSource)
    Q_PROPERTY(Quarvel::TQuarvelCalendarExclusionFieldMapping* ExclusionFieldMapping READ ExclusionFieldMapping WRITE
            SetExclusionFieldMapping)
    Q_PROPERTY(Quarvel::TQuarvelCalendarEventClickEvent OnEventClick READ OnEventClick WRITE SetOnEventClick)
    Q_PROPERTY(Quarvel::TQuarvelCalendarEventClickEvent OnEventDblClick READ OnEventDblClick WRITE SetOnEventDblClick)
    Q_PROPERTY(
        Quarvel::TQuarvelCalendarEventLongPressEvent OnEventLongPress READ OnEventLongPress WRITE SetOnEventLongPress)
    Q_PROPERTY(fw::TNotifyEvent OnAddEventClick READ OnAddEventClick WRITE SetOnAddEventClick)
    Q_PROPERTY(Quarvel::TQuarvelCalendarDateClickEvent OnDateClick READ OnDateClick WRITE SetOnDateClick)
    Q_PROPERTY(Quarvel::TQuarvelCalendarViewChangedEvent OnViewChanged READ OnViewChanged WRITE SetOnViewChanged)
    Q_CLASSINFO("default:HitTest", "true")
public:
    explicit TQuarvelAdvancedCalendar(fw::TComponent* AOwner);
    ~TQuarvelAdvancedCalendar() override;

    TQuarvelCalendarEvents* Events() const { return FEvents.get(); }
    void SetEvents(TQuarvelCalendarEvents* Value);
    /// By default cvmWeek. A change scrolls to the current hour and reports OnViewChanged.
    TQuarvelCalendarViewMode ViewMode() const { return FViewMode; }
    void SetViewMode(TQuarvelCalendarViewMode Value);
    /// By default cg30Minutes.
    TQuarvelCalendarGranularity Granularity() const { return FGranularity; }
    void SetGranularity(TQuarvelCalendarGranularity Value);
    /// By default today. Stored as given, a time part included; the views use its date.
    fw::TDateTime CurrentDate() const { return FCurrentDate; }
    void SetCurrentDate(fw::TDateTime Value);
    /// By default ccpPrimary. Every assignment, equal or not, writes the palette's colours.
    TQuarvelCalendarColorPalette ColorPalette() const { return FColorPalette; }
    void SetColorPalette(TQuarvelCalendarColorPalette Value);
    TQuarvelCalendarTitleSettings* TitleSettings() const { return FTitleSettings.get(); }
    void SetTitleSettings(TQuarvelCalendarTitleSettings* Value);
    /// By default 46; the two-row header uses 80 whatever this says.
    float HeaderHeight() const { return FHeaderHeight; }
    void SetHeaderHeight(float Value);
    /// By default 60.
    float TimeColumnWidth() const { return FTimeColumnWidth; }
    void SetTimeColumnWidth(float Value);
    /// By default 28.
    float DayHeaderHeight() const { return FDayHeaderHeight; }
    void SetDayHeaderHeight(float Value);
    /// By default 60.
    float HourHeight() const { return FHourHeight; }
    void SetHourHeight(float Value);
    fw::TAlphaColor BackgroundColor() const { return FBackgroundColor; }
    void SetBackgroundColor(fw::TAlphaColor Value);
    fw::TAlphaColor GridColor() const { return FGridColor; }
    void SetGridColor(fw::TAlphaColor Value);
    fw::TAlphaColor HeaderColor() const { return FHeaderColor; }
    void SetHeaderColor(fw::TAlphaColor Value);
    fw::TAlphaColor HeaderFontColor() const { return FHeaderFontColor; }
    void SetHeaderFontColor(fw::TAlphaColor Value);
    /// Set by the palette to 15 % of EventDefaultColor over white.
    fw::TAlphaColor TodayHighlightColor() const { return FTodayHighlightColor; }
    void SetTodayHighlightColor(fw::TAlphaColor Value);
    fw::TAlphaColor EventDefaultColor() const { return FEventDefaultColor; }
    void SetEventDefaultColor(fw::TAlphaColor Value);
    fw::TAlphaColor CurrentTimeColor() const { return FCurrentTimeColor; }
    void SetCurrentTimeColor(fw::TAlphaColor Value);
    fw::TAlphaColor WeekendColor() const { return FWeekendColor; }
    void SetWeekendColor(fw::TAlphaColor Value);
    fw::TAlphaColor SelectedDateColor() const { return FSelectedDateColor; }
    void SetSelectedDateColor(fw::TAlphaColor Value);
    bool ShowCurrentTime() const { return FShowCurrentTime; }
    void SetShowCurrentTime(bool Value);
    /// Kept for the stream; no view draws week numbers.
    bool ShowWeekNumbers() const { return FShowWeekNumbers; }
    void SetShowWeekNumbers(bool Value);
    /// By default true; enables the toolbar's Add button.
    bool CanEdit() const { return FCanEdit; }
    void SetCanEdit(bool Value);
    const QString& ICalProductID() const { return FICalProductID; }
    void SetICalProductID(const QString& Value) { FICalProductID = Value; }
    const QString& ICalUIDDomain() const { return FICalUIDDomain; }
    void SetICalUIDDomain(const QString& Value) { FICalUIDDomain = Value; }
    /// By default false; on, the label and grid colours follow the style controller's font colour.
    bool FollowStyle() const { return FFollowStyle; }
    void SetFollowStyle(bool Value);
    TQuarvelStyleController* StyleController() const { return FStyleController; }
    void SetStyleController(TQuarvelStyleController* Value);
    /// By default 600; read when a long press starts.
    int32_t LongPressDurationMs() const { return FLongPressDurationMs; }
    void SetLongPressDurationMs(int32_t Value) { FLongPressDurationMs = Value; }

    /// The events dataset's source, watched through the data link; nil by default.
    fw::TDataSource* DataSource() const;
    void SetDataSource(fw::TDataSource* Value);
    TQuarvelCalendarFieldMapping* FieldMapping() const { return FFieldMapping.get(); }
    void SetFieldMapping(TQuarvelCalendarFieldMapping* Value);
    /// Read on each refresh, not watched; nil by default.
    fw::TDataSource* RecurrenceDataSource() const { return FRecurrenceDataSource; }
    void SetRecurrenceDataSource(fw::TDataSource* Value);
    TQuarvelCalendarRecurrenceFieldMapping* RecurrenceFieldMapping() const { return FRecurrenceFieldMapping.get(); }
    void SetRecurrenceFieldMapping(TQuarvelCalendarRecurrenceFieldMapping* Value);
    /// Read on each refresh, not watched; nil by default.
    fw::TDataSource* ExclusionDataSource() const { return FExclusionDataSource; }
    void SetExclusionDataSource(fw::TDataSource* Value);
    TQuarvelCalendarExclusionFieldMapping* ExclusionFieldMapping() const { return FExclusionFieldMapping.get(); }
    void SetExclusionFieldMapping(TQuarvelCalendarExclusionFieldMapping* Value);

    TQuarvelCalendarEventClickEvent OnEventClick() const { return FOnEventClick; }
    void SetOnEventClick(const TQuarvelCalendarEventClickEvent& Value) { FOnEventClick = Value; }
    TQuarvelCalendarEventClickEvent OnEventDblClick() const { return FOnEventDblClick; }
    void SetOnEventDblClick(const TQuarvelCalendarEventClickEvent& Value) { FOnEventDblClick = Value; }
    TQuarvelCalendarEventLongPressEvent OnEventLongPress() const { return FOnEventLongPress; }
    void SetOnEventLongPress(const TQuarvelCalendarEventLongPressEvent& Value) { FOnEventLongPress = Value; }
    fw::TNotifyEvent OnAddEventClick() const { return FOnAddEventClick; }
    void SetOnAddEventClick(const fw::TNotifyEvent& Value) { FOnAddEventClick = Value; }
    TQuarvelCalendarDateClickEvent OnDateClick() const { return FOnDateClick; }
    void SetOnDateClick(const TQuarvelCalendarDateClickEvent& Value) { FOnDateClick = Value; }
    TQuarvelCalendarViewChangedEvent OnViewChanged() const { return FOnViewChanged; }
    void SetOnViewChanged(const TQuarvelCalendarViewChangedEvent& Value) { FOnViewChanged = Value; }

    /// The first and last day the view shows (the month view's end carries 23:59:59.999).
    fw::TDateTime ViewStartDate() const;
    fw::TDateTime ViewEndDate() const;

    void GoToToday();
    void GoNext();
    void GoPrevious();
    /// Select and show the first event of a later (earlier) day, wrapping around.
    void GoNextEvent();
    void GoPreviousEvent();
    TQuarvelCalendarEvent* AddEvent(qint64 AEventID, fw::TDateTime ADateTime, fw::TDateTime AEndDateTime,
        const QString& ATitle, const QString& AText, fw::TAlphaColor AColor);
    void ClearEvents();
    /// Replaces every event with those of the bound datasets that touch the view's range, each
    /// recurring row expanded into its occurrences less the excluded days.
    void RefreshFromDataSource();
    /// Text of a field: empty for none or a null, memo kinds as wide strings.
    static QString ReadFieldText(const fw::TField* AField);
    /// The iCalendar object of one event; raises EArgumentNilException for nullptr.
    QString GenerateEventICalText(TQuarvelCalendarEvent* AEvent) const;
    /// Writes it as UTF-8 to AFileName (given the ".ics" extension; a temporary-folder name when
    /// empty) and returns the name used.
    QString SaveEventToICalFile(TQuarvelCalendarEvent* AEvent, const QString& AFileName) const;
    /// Saves, then opens the file with the desktop's handler; raises when that fails.
    QString SaveAndOpenEventICalFile(TQuarvelCalendarEvent* AEvent, const QString& AFileName) const;
    fw::TAlphaColor GetEffectiveLabelColor() const;
    fw::TAlphaColor GetEffectiveGridColor() const;

    void SafeRedrawLayout();

    // The model shared by the painters.
    static QString HtmlEncodeEventText(const QString& AText);
    static void GetPaletteColors(TQuarvelCalendarColorPalette APalette, fw::TAlphaColor& AHeader,
        fw::TAlphaColor& AHeaderFont, fw::TAlphaColor& ABackground, fw::TAlphaColor& AEventDefault);
    static fw::TAlphaColor BlendColors(fw::TAlphaColor A, fw::TAlphaColor B, float T);
    static fw::TAlphaColor ScaleColor(fw::TAlphaColor C, float F);
    static fw::TAlphaColor PickTextColor(fw::TAlphaColor C);
    /// Removes every run from a "<" to the next ">" while a "<" comes before the first ">".
    static QString StripTags(const QString& AText);
    void RebuildVisibleEvents();
    const QList<TQuarvelCalendarEvent*>& VisibleEvents() const { return FVisibleEvents; }
    /// The visible events on the date of Day, in visible-list order. The list is reused by the
    /// next call.
    const QList<TQuarvelCalendarEvent*>& GetEventsOnDay(fw::TDateTime Day);
    bool IsSelectedEvent(const TQuarvelCalendarEvent* AEvent) const;
    bool IsFlashVisible(const TQuarvelCalendarEvent* AEvent) const;

    // Geometry and scrolling (Paint.cpp).
    float GetEffectiveHeaderHeight() const;
    fw::TRectF GetBodyRect() const;
    fw::TRectF GetDayAreaRect() const;
    float GetGridTop() const;
    /// The view's number of day columns (1 or 7) and month rows (4 to 6).
    int32_t GetDayColumnCount() const;
    int32_t GetMonthRowCount() const;
    fw::TRectF GetDayColumnRect(int32_t AColumn) const;
    fw::TRectF GetMonthCellRect(int32_t ARow, int32_t AColumn) const;
    /// The block a day column shows for the event, unclipped; empty when it lies out of the column.
    fw::TRectF GetDayEventBlockRect(
        const fw::TRectF& AColumn, fw::TDateTime ADay, const TQuarvelCalendarEvent* AEvent) const;
    /// How many bars a month cell holds.
    static int32_t GetMonthCellBarCount(const fw::TRectF& ACell);
    /// The bar ABar of a month cell (the bar after the last shown one holds "+n more").
    static fw::TRectF GetMonthBarRect(const fw::TRectF& ACell, int32_t ABar);
    int32_t GetSlotMinutes() const;
    int32_t GetSlotsPerHour() const;
    float ScrollOffsetY() const { return FScrollOffsetY; }
    float MaxScrollY() const { return FMaxScrollY; }
    bool TwoRowHeader() const { return FTwoRowHeader; }
    const fw::TRectF& EdgePrevRect() const { return FEdgePrevRect; }
    const fw::TRectF& EdgeNextRect() const { return FEdgeNextRect; }
    TQuarvelAdvancedButton* ToolbarButton(int32_t AIndex) const;
    void ScrollToCurrentHour();
    void ScrollToDateEvents();

    // Interaction (Interaction.cpp).
    /// The event whose painted block or bar holds the point; nullptr for none.
    TQuarvelCalendarEvent* EventAt(float X, float Y);
    void SelectEvent(TQuarvelCalendarEvent* AEvent, bool FireClick, bool Flash, bool Navigate);
    bool FindAdjacentEvent(bool Forward, TQuarvelCalendarEvent*& AEvent) const;
    int32_t HoveredEventIndex() const { return FHoveredEventIndex; }
    int32_t SelectedEventIndex() const { return FSelectedEventIndex; }
    bool IsLongPressArmed() const;

    void Loaded() override;
    void MouseDown(fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y) override;
    void MouseMove(fw::TShiftState Shift, float X, float Y) override;
    void MouseUp(fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y) override;
    void MouseWheel(fw::TShiftState Shift, int32_t WheelDelta, bool& Handled) override;
    void DblClick() override;
    void DoMouseLeave() override;

protected:
    void Paint() override;
    void Resize() override;
    void Notification(fw::TComponent* AComponent, fw::TOperation Operation) override;
    fw::TSizeF GetDefaultSize() const override { return { 800, 600 }; }

private:
    friend class TQuarvelCalendarEvents;
    void EventsChanged();
    void ApplyControllerStyles();
    void StyleControllerChanged(fw::TObject* Sender);
    void CSSChanged(fw::TObject* Sender);
    void CalendarTimerTick(fw::TObject* Sender);
    // Dataset binding (Data.cpp).
    friend class TQuarvelCalendarDataLink;
    struct TRefreshContext;
    void DataLinkActiveChanged();
    void ClearBoundEvents();
    void RefreshRows(TRefreshContext& Context);
    void AddRowEvents(TRefreshContext& Context);
    bool IsExcludedOccurrence(TRefreshContext& Context, qint64 AEventID, fw::TDateTime ADay) const;
    void ReportViewChanged();
    bool IsDestroying() const;
    float GetVisibleGridHeight() const;
    void ScrollToHour(int32_t AHour);

    struct TBlockFonts {
        fw::TFont* Title;
        fw::TFont* Body;
    };

    // Toolbar and painters (Paint.cpp).
    void CreateToolbar();
    void LayoutToolbar();
    void ApplyToolbarStyle();
    void AddButtonClick(fw::TObject* Sender);
    void TodayButtonClick(fw::TObject* Sender);
    void ViewButtonClick(fw::TObject* Sender);
    void PreviousButtonClick(fw::TObject* Sender);
    void NextButtonClick(fw::TObject* Sender);
    bool PressHeader(float X, float Y);
    bool MonthCellAt(float X, float Y, int32_t& ARow, int32_t& AColumn) const;
    void StartLongPress(TQuarvelCalendarEvent* AEvent, float X, float Y);
    void CancelLongPress();
    void LongPressTimerFired(fw::TObject* Sender);
    void SetHovered(int32_t AIndex);
    void DrawCalendarText(fw::TCanvas* ACanvas, const fw::TRectF& ARect, const QString& AText, fw::TFont* AFont,
        fw::TAlphaColor AColor, fw::TTextAlign AHorz, fw::TTextAlign AVert, bool AWordWrap);
    void DrawCalendarTextWith(fw::TTextLayout& ALayout, fw::TCanvas* ACanvas, const fw::TRectF& ARect,
        const QString& AText, fw::TFont* AFont, fw::TAlphaColor AColor, fw::TTextAlign AHorz, fw::TTextAlign AVert,
        bool AWordWrap);
    void PaintHeader(fw::TCanvas* ACanvas);
    void PaintEdgeButtons(fw::TCanvas* ACanvas);
    void PaintDayOrWeekView(fw::TCanvas* ACanvas);
    void PaintTimeColumn(fw::TCanvas* ACanvas);
    void PaintTimeGrid(fw::TCanvas* ACanvas);
    void PaintDayHeaders(fw::TCanvas* ACanvas);
    void PaintDayEvents(fw::TCanvas* ACanvas, const fw::TRectF& AColumn, fw::TDateTime ADay);
    void PaintEventBlock(fw::TCanvas* ACanvas, const fw::TRectF& ABlock, const TQuarvelCalendarEvent* AEvent,
        const TBlockFonts& AFonts, bool AHovered, bool ASelected, bool AFlashing);
    void PaintCurrentTimeLine(fw::TCanvas* ACanvas);
    void PaintMonthView(fw::TCanvas* ACanvas);
    void PaintMonthCellEvents(fw::TCanvas* ACanvas, const fw::TRectF& ACell, fw::TDateTime ADay);
    std::unique_ptr<TQuarvelCalendarEvents> FEvents;
    std::unique_ptr<TQuarvelCalendarTitleSettings> FTitleSettings;
    std::unique_ptr<TQuarvelCalendarFieldMapping> FFieldMapping;
    std::unique_ptr<TQuarvelCalendarRecurrenceFieldMapping> FRecurrenceFieldMapping;
    std::unique_ptr<TQuarvelCalendarExclusionFieldMapping> FExclusionFieldMapping;
    std::unique_ptr<TQuarvelCalendarDataLink> FDataLink;
    fw::TDataSource* FRecurrenceDataSource = nullptr;
    fw::TDataSource* FExclusionDataSource = nullptr;
    bool FRefreshing = false;
    TQuarvelCalendarViewMode FViewMode = TQuarvelCalendarViewMode::cvmWeek;
    TQuarvelCalendarGranularity FGranularity = TQuarvelCalendarGranularity::cg30Minutes;
    fw::TDateTime FCurrentDate = 0;
    TQuarvelCalendarColorPalette FColorPalette = TQuarvelCalendarColorPalette::ccpPrimary;
    float FHeaderHeight = 46;
    float FTimeColumnWidth = 60;
    float FDayHeaderHeight = 28;
    float FHourHeight = 60;
    fw::TAlphaColor FBackgroundColor = 0xFFFFFFFF;
    fw::TAlphaColor FGridColor = 0xFFE0E0E0;
    fw::TAlphaColor FHeaderColor = 0xFF0D6EFD;
    fw::TAlphaColor FHeaderFontColor = 0xFFFFFFFF;
    fw::TAlphaColor FTodayHighlightColor = 0xFFDBE9FF;
    fw::TAlphaColor FEventDefaultColor = 0xFF0D6EFD;
    fw::TAlphaColor FCurrentTimeColor = 0xFFFF0000;
    fw::TAlphaColor FWeekendColor = 0xFFF8F9FA;
    fw::TAlphaColor FSelectedDateColor = 0xFFE3F2FD;
    bool FShowCurrentTime = true;
    bool FShowWeekNumbers = false;
    bool FCanEdit = true;
    QString FICalProductID = QStringLiteral("-//Quarvel//AdvancedCalendar//EN");
    QString FICalUIDDomain = QStringLiteral("quarvel");
    bool FFollowStyle = false;
    TQuarvelStyleControllerLink FStyleController { this,
        fw::TNotifyEvent(this, &TQuarvelAdvancedCalendar::StyleControllerChanged) };
    int32_t FLongPressDurationMs = 600;
    TQuarvelCalendarEventClickEvent FOnEventClick;
    TQuarvelCalendarEventClickEvent FOnEventDblClick;
    TQuarvelCalendarEventLongPressEvent FOnEventLongPress;
    fw::TNotifyEvent FOnAddEventClick;
    TQuarvelCalendarDateClickEvent FOnDateClick;
    TQuarvelCalendarViewChangedEvent FOnViewChanged;

    std::unique_ptr<fw::TTimer> FTimer;
    QList<TQuarvelCalendarEvent*> FVisibleEvents;
    QList<TQuarvelCalendarEvent*> FDayEvents;
    int32_t FHoveredEventIndex = -1;
    int32_t FSelectedEventIndex = -1;
    bool FHasSelectedEvent = false;
    qint64 FSelectedEventID = 0;
    fw::TDateTime FSelectedEventDateTime = 0;
    qint64 FFlashEventID = 0;
    fw::TDateTime FFlashEventDateTime = 0;
    fw::TDateTime FFlashUntil = 0;
    bool FFlashVisible = false;
    float FScrollOffsetY = 0;
    float FMaxScrollY = 0;
    TQuarvelAdvancedButton* FBtnAdd = nullptr;
    TQuarvelAdvancedButton* FBtnToday = nullptr;
    TQuarvelAdvancedButton* FBtnPrevious = nullptr;
    TQuarvelAdvancedButton* FBtnNext = nullptr;
    TQuarvelAdvancedButton* FBtnDay = nullptr;
    TQuarvelAdvancedButton* FBtnWeek = nullptr;
    TQuarvelAdvancedButton* FBtnMonth = nullptr;
    bool FTwoRowHeader = false;
    fw::TRectF FEdgePrevRect;
    fw::TRectF FEdgeNextRect;
    bool FIsMouseDown = false;
    float FLastMouseX = 0;
    float FLastMouseY = 0;
    std::unique_ptr<fw::TTimer> FLongPressTimer;
    QPointer<TQuarvelCalendarEvent> FLongPressEvent;
    float FLongPressX = 0;
    float FLongPressY = 0;
    bool FLongPressFired = false;
    // One layout serves every text a paint draws, so painting allocates none per event.
    std::unique_ptr<fw::TTextLayout> FTextLayout;
};

void RegisterAdvancedCalendarClasses();

// The iCalendar export's routines (ICal.cpp).
QString BuildEventICalText(const TQuarvelCalendarEvent* Event);
/// A TEXT value: trailing line breaks dropped, "\\", "\N", "\;" and "\," escapes, and no
/// control characters other than tab.
QString EscapeICalText(const QString& S);
/// Content-line folding: no line, the continuation's leading space included, above 75 octets.
QString FoldICalLine(const QString& Line);
QString TrimURLPunctuation(const QString& S);
QString SanitizeFileNamePart(const QString& S);
QString DefaultICalFileName(const TQuarvelCalendarEvent* Event);
/// TEMP, TMP, TMPDIR, the system's temporary folder, else the program's folder; with a trailing
/// delimiter.
QString GetTempFolder();
bool ShellOpenFile(const QString& FileName);

} // namespace Quarvel
