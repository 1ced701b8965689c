#pragma once
// The one-day timeline: rows of jobs on a 24-hour axis (the standard view) or segments of a
// 24-hour ring (the analog-clock view), with highlights, a current-time line in any time zone,
// hover tooltips and slot clicks.
//
// Files: Quarvel.Timeline.Model.cpp holds the slots, series and their collections and the model
// operations; Quarvel.Timeline.cpp the control's properties, colours, sizing and current time;
// Quarvel.Timeline.Standard.cpp the standard view, its hit test, tooltips and pointer input;
// Quarvel.Timeline.Clock.cpp the analog-clock view.

#include "core/Quarvel.CSSHolder.h"
#include "core/Quarvel.StyleController.Link.h"

#include "framework/Canvas.h"
#include "framework/Collections.h"
#include "framework/Controls.h"
#include "framework/DateUtils.h"
#include "framework/Event.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace fw {
class TCanvas;
class TFont;
class TPathData;
class TTextLayout;
class TTimer;
} // namespace fw

namespace Quarvel {

class TQuarvelStyleController;
class TQuarvelTimeline;
class TQuarvelTimelineSeries;
class TQuarvelTimelineSlot;

inline namespace TimelineEnums {
Q_NAMESPACE

enum class TQuarvelTimelineType : uint8_t { ttStandard, ttAnalogClock };
Q_ENUM_NS(TQuarvelTimelineType)
enum class TQuarvelTimelineColorScheme : uint8_t {
    tcsDefault,
    tcsPastel,
    tcsBright,
    tcsDark,
    tcsMonochrome,
    tcsCustom
};
Q_ENUM_NS(TQuarvelTimelineColorScheme)
/// Columns of 15, 30 or 60 minutes.
enum class TQuarvelTimelineGranularity : uint8_t { tg15Minutes, tg30Minutes, tg1Hour };
Q_ENUM_NS(TQuarvelTimelineGranularity)

} // namespace TimelineEnums

using TQuarvelTimelineSlotClickEvent
    = fw::TEvent<void(fw::TObject* Sender, TQuarvelTimelineSeries* Series, TQuarvelTimelineSlot* Slot)>;
using TQuarvelTimelineTimeChangedEvent = fw::TEvent<void(fw::TObject* Sender, fw::TDateTime CurrentTime)>;
using TQuarvelTimelineGetTimeEvent = fw::TEvent<void(fw::TObject* Sender, fw::TDateTime& ANow)>;

/// One job on a row; times are times of day, compared raw and placed by hour and minute.
class TQuarvelTimelineSlot : public fw::TCollectionItem {
    Q_OBJECT
    Q_PROPERTY(QString JobNumber READ JobNumber WRITE SetJobNumber)
    Q_PROPERTY(double StartTime READ StartTime WRITE SetStartTime)
    Q_CLASSINFO("default:StartTime", "0")
    Q_PROPERTY(double EndTime READ EndTime WRITE SetEndTime)
    Q_CLASSINFO("default:EndTime", "0")
    Q_PROPERTY(uint Color READ Color WRITE SetColor)
    Q_CLASSINFO("default:Color", "nodefault")
    Q_PROPERTY(QString Description READ Description WRITE SetDescription)
    Q_PROPERTY(qint64 Tag READ Tag WRITE SetTag)
    Q_CLASSINFO("default:Tag", "nodefault")
public:
    TQuarvelTimelineSlot() = default;
    /// Takes the series of the collection it joins.
    void SetCollection(fw::TCollection* Value) override;
    /// From another slot: all six values.
    void Assign(fw::TPersistent* Source) override;

    const QString& JobNumber() const { return FJobNumber; }
    void SetJobNumber(const QString& Value);
    fw::TDateTime StartTime() const { return FStartTime; }
    void SetStartTime(fw::TDateTime Value);
    fw::TDateTime EndTime() const { return FEndTime; }
    void SetEndTime(fw::TDateTime Value);
    /// 0 (the default) fills with the series colour.
    fw::TAlphaColor Color() const { return FColor; }
    void SetColor(fw::TAlphaColor Value);
    const QString& Description() const { return FDescription; }
    void SetDescription(const QString& Value);
    /// Free for the application; repaints nothing.
    qint64 Tag() const { return FTag; }
    void SetTag(qint64 Value) { FTag = Value; }

    TQuarvelTimelineSeries* GetSeries() const { return FSeries; }
    /// The first and last column the slot covers; an end on a column boundary belongs to the
    /// column before it.
    void GetSlotRange(int32_t& StartSlot, int32_t& EndSlot, TQuarvelTimelineGranularity Granularity) const;

protected:
    QString GetDisplayName() const override;

private:
    void Changed();

    TQuarvelTimelineSeries* FSeries = nullptr;
    QString FJobNumber;
    fw::TDateTime FStartTime = 0;
    fw::TDateTime FEndTime = 0;
    fw::TAlphaColor FColor = 0;
    QString FDescription;
    qint64 FTag = 0;
};

class TQuarvelTimelineSlots : public fw::TOwnedCollection {
    Q_OBJECT
public:
    explicit TQuarvelTimelineSlots(TQuarvelTimelineSeries* ASeries);
    TQuarvelTimelineSlot* Add();
    TQuarvelTimelineSlot* GetItem(int32_t Index) const;
    void SetItem(int32_t Index, TQuarvelTimelineSlot* Value);
    TQuarvelTimelineSlot* AddSlot(const QString& AJobNumber, fw::TDateTime AStartTime, fw::TDateTime AEndTime,
        fw::TAlphaColor AColor, const QString& ADescription);
    TQuarvelTimelineSeries* Series() const { return FSeries; }

protected:
    void Update(fw::TCollectionItem* Item) override;

private:
    TQuarvelTimelineSeries* FSeries;
};

/// One row of the timeline.
class TQuarvelTimelineSeries : public fw::TCollectionItem {
    Q_OBJECT
    Q_PROPERTY(QString Title READ Title WRITE SetTitle)
    Q_PROPERTY(uint Color READ Color WRITE SetColor)
    Q_CLASSINFO("default:Color", "nodefault")
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_CLASSINFO("default:Visible", "nodefault")
    Q_PROPERTY(float Height READ Height WRITE SetHeight)
    Q_CLASSINFO("default:Height", "60")
    Q_PROPERTY(Quarvel::TQuarvelTimelineSlots* Slots READ Slots WRITE SetSlots)
public:
    TQuarvelTimelineSeries();
    ~TQuarvelTimelineSeries() override;
    /// Takes the timeline of the collection it joins; the first join titles it "Series n".
    void SetCollection(fw::TCollection* Value) override;
    /// From another series: title, colour, visibility, height and the slots.
    void Assign(fw::TPersistent* Source) override;

    const QString& Title() const { return FTitle; }
    void SetTitle(const QString& Value);
    /// 0 (the default) takes the palette colour of the row's index.
    fw::TAlphaColor Color() const { return FColor; }
    void SetColor(fw::TAlphaColor Value);
    /// By default true; a hidden row takes no space and is neither drawn nor hit.
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    /// By default 60; the standard view overwrites it with its share of the axis on every layout.
    float Height() const { return FHeight; }
    void SetHeight(float Value);
    TQuarvelTimelineSlots* Slots() const { return FSlots.get(); }
    void SetSlots(TQuarvelTimelineSlots* Value);

    TQuarvelTimeline* GetTimeline() const { return FTimeline; }

protected:
    QString GetDisplayName() const override;

private:
    friend class TQuarvelTimeline;
    friend class TQuarvelTimelineSlot;
    friend class TQuarvelTimelineSlots;
    void Changed();
    void ContentChanged();

    TQuarvelTimeline* FTimeline = nullptr;
    QString FTitle;
    bool FTitled = false;
    fw::TAlphaColor FColor = 0;
    bool FVisible = true;
    float FHeight = 60;
    std::unique_ptr<TQuarvelTimelineSlots> FSlots;
};

class TQuarvelTimelineSeriesCollection : public fw::TOwnedCollection {
    Q_OBJECT
public:
    explicit TQuarvelTimelineSeriesCollection(TQuarvelTimeline* ATimeline);
    TQuarvelTimelineSeries* Add();
    TQuarvelTimelineSeries* GetItem(int32_t Index) const;
    void SetItem(int32_t Index, TQuarvelTimelineSeries* Value);
    TQuarvelTimelineSeries* AddSeries(const QString& ATitle, fw::TAlphaColor AColor);
    TQuarvelTimeline* Timeline() const { return FTimeline; }

protected:
    void Update(fw::TCollectionItem* Item) override;

private:
    TQuarvelTimeline* FTimeline;
};

/// A marked time range; run-time only.
class TQuarvelTimelineHighlight : public fw::TObject {
    Q_OBJECT
public:
    int32_t SeriesIndex = 0;
    fw::TDateTime StartTime = 0;
    fw::TDateTime EndTime = 0;
    fw::TAlphaColor Color = 0;
    QString Caption;
};

class TQuarvelTimeline : public fw::TControl, public TQuarvelCSSClient {
    Q_OBJECT
    Q_MOC_INCLUDE("core/Quarvel.Types.h")
    Q_MOC_INCLUDE("core/Quarvel.StyleController.h")
    // The constructor aligns the timeline to its parent's client area, so that is what an
    // unwritten Align means; None has to be written to survive.
    Q_CLASSINFO("default:Align", "Client")
    Q_CLASSINFO("default:HitTest", "true")
    Q_PROPERTY(Quarvel::TQuarvelCSS* QuarvelCSS READ QuarvelCSS WRITE SetQuarvelCSS)
    Q_PROPERTY(int LayoutIndex READ LayoutIndex WRITE SetLayoutIndex)
    Q_CLASSINFO("default:LayoutIndex", "-1")
    Q_PROPERTY(Quarvel::TQuarvelTimelineSeriesCollection* Series READ Series WRITE SetSeries)
    Q_PROPERTY(Quarvel::TimelineEnums::TQuarvelTimelineGranularity Granularity READ Granularity WRITE SetGranularity)
    Q_CLASSINFO("default:Granularity", "tg15Minutes")
    Q_PROPERTY(bool ShowHourLabels READ ShowHourLabels WRITE SetShowHourLabels)
    Q_CLASSINFO("default:ShowHourLabels", "true")
    Q_PROPERTY(bool ShowMinuteMarkers READ ShowMinuteMarkers WRITE SetShowMinuteMarkers)
    Q_CLASSINFO("default:ShowMinuteMarkers", "true")
    Q_PROPERTY(bool ShowGridLines READ ShowGridLines WRITE SetShowGridLines)
    Q_CLASSINFO("default:ShowGridLines", "true")
    Q_PROPERTY(Quarvel::TimelineEnums::TQuarvelTimelineColorScheme ColorScheme READ ColorScheme WRITE SetColorScheme)
    Q_CLASSINFO("default:ColorScheme", "tcsPastel")
    Q_PROPERTY(bool AutoUpdateColors READ AutoUpdateColors WRITE SetAutoUpdateColors)
    Q_CLASSINFO("default:AutoUpdateColors", "true")
    Q_PROPERTY(uint BackgroundColor READ BackgroundColor WRITE SetBackgroundColor)
    Q_CLASSINFO("default:BackgroundColor", "nodefault")
    Q_PROPERTY(uint GridColor READ GridColor WRITE SetGridColor)
    Q_CLASSINFO("default:GridColor", "nodefault")
    Q_PROPERTY(uint LabelColor READ LabelColor WRITE SetLabelColor)
    Q_CLASSINFO("default:LabelColor", "nodefault")
    Q_PROPERTY(float LabelFontSize READ LabelFontSize WRITE SetLabelFontSize)
    Q_CLASSINFO("default:LabelFontSize", "nodefault")
    Q_PROPERTY(float SeriesLabelFontSize READ SeriesLabelFontSize WRITE SetSeriesLabelFontSize)
    Q_CLASSINFO("default:SeriesLabelFontSize", "nodefault")
    Q_PROPERTY(float RowHeight READ RowHeight WRITE SetRowHeight)
    Q_CLASSINFO("default:RowHeight", "nodefault")
    Q_PROPERTY(bool ShowSlotLabels READ ShowSlotLabels WRITE SetShowSlotLabels)
    Q_CLASSINFO("default:ShowSlotLabels", "true")
    Q_PROPERTY(bool ShowCurrentTime READ ShowCurrentTime WRITE SetShowCurrentTime)
    Q_CLASSINFO("default:ShowCurrentTime", "true")
    Q_PROPERTY(QString TimeZone READ TimeZone WRITE SetTimeZone)
    Q_PROPERTY(bool AutoHeight READ AutoHeight WRITE SetAutoHeight)
    Q_CLASSINFO("default:AutoHeight", "false")
    Q_PROPERTY(float SeriesHeight READ SeriesHeight WRITE SetSeriesHeight)
    Q_CLASSINFO("default:SeriesHeight", "nodefault")
    Q_PROPERTY(bool FollowStyle READ FollowStyle WRITE SetFollowStyle)
    Q_CLASSINFO("default:FollowStyle", "false")
    Q_PROPERTY(Quarvel::TQuarvelStyleController* StyleController READ StyleController WRITE SetStyleController)
    Q_PROPERTY(QString TooltipText READ TooltipText)
    Q_PROPERTY(Quarvel::TQuarvelTimelineSlotClickEvent OnSlotClick READ OnSlotClick WRITE SetOnSlotClick)
    Q_PROPERTY(Quarvel::TQuarvelTimelineTimeChangedEvent OnTimeChanged READ OnTimeChanged WRITE SetOnTimeChanged)
    Q_PROPERTY(Quarvel::TQuarvelTimelineGetTimeEvent OnGetCurrentTime READ OnGetCurrentTime WRITE SetOnGetCurrentTime)
    Q_PROPERTY(Quarvel::TimelineEnums::TQuarvelTimelineType TimelineType READ TimelineType WRITE SetTimelineType)
    Q_CLASSINFO("default:TimelineType", "ttStandard")
public:
    explicit TQuarvelTimeline(fw::TComponent* AOwner);
    ~TQuarvelTimeline() override;

    TQuarvelTimelineSeriesCollection* Series() const { return FSeries.get(); }
    void SetSeries(TQuarvelTimelineSeriesCollection* Value);
    /// By default tg15Minutes.
    TQuarvelTimelineGranularity Granularity() const { return FGranularity; }
    void SetGranularity(TQuarvelTimelineGranularity Value);
    bool ShowHourLabels() const { return FShowHourLabels; }
    void SetShowHourLabels(bool Value);
    bool ShowMinuteMarkers() const { return FShowMinuteMarkers; }
    void SetShowMinuteMarkers(bool Value);
    bool ShowGridLines() const { return FShowGridLines; }
    void SetShowGridLines(bool Value);
    /// By default tcsPastel; a change resets the series colours when AutoUpdateColors is on.
    TQuarvelTimelineColorScheme ColorScheme() const { return FColorScheme; }
    void SetColorScheme(TQuarvelTimelineColorScheme Value);
    /// By default true; turning it on resets the series colours to the palette.
    bool AutoUpdateColors() const { return FAutoUpdateColors; }
    void SetAutoUpdateColors(bool Value);
    /// By default $FFFFFFFF, used as it is by both views.
    fw::TAlphaColor BackgroundColor() const { return FBackgroundColor; }
    void SetBackgroundColor(fw::TAlphaColor Value);
    /// By default $FFE0E0E0.
    fw::TAlphaColor GridColor() const { return FGridColor; }
    void SetGridColor(fw::TAlphaColor Value);
    /// By default $FF000000.
    fw::TAlphaColor LabelColor() const { return FLabelColor; }
    void SetLabelColor(fw::TAlphaColor Value);
    /// By default 10.
    float LabelFontSize() const { return FLabelFontSize; }
    void SetLabelFontSize(float Value);
    /// By default 12.
    float SeriesLabelFontSize() const { return FSeriesLabelFontSize; }
    void SetSeriesLabelFontSize(float Value);
    /// By default 60; kept for the stream, no layout reads it.
    float RowHeight() const { return FRowHeight; }
    void SetRowHeight(float Value);
    bool ShowSlotLabels() const { return FShowSlotLabels; }
    void SetShowSlotLabels(bool Value);
    /// By default true; seen at the next paint.
    bool ShowCurrentTime() const { return FShowCurrentTime; }
    void SetShowCurrentTime(bool Value) { FShowCurrentTime = Value; }
    /// Empty (the default) is the computer's zone; else an offset or a zone name, stored trimmed.
    /// An unknown zone raises EArgumentException, except while loading.
    const QString& TimeZone() const { return FTimeZone; }
    void SetTimeZone(const QString& Value);
    /// By default false; on, the standard view sizes itself to its visible rows.
    bool AutoHeight() const { return FAutoHeight; }
    void SetAutoHeight(bool Value);
    /// By default 60: the row height auto height counts with.
    float SeriesHeight() const { return FSeriesHeight; }
    void SetSeriesHeight(float Value);
    /// By default false; on, the label and grid colours follow the style controller or the style.
    bool FollowStyle() const { return FFollowStyle; }
    void SetFollowStyle(bool Value);
    TQuarvelStyleController* StyleController() const { return FStyleController; }
    void SetStyleController(TQuarvelStyleController* Value);
    const QString& TooltipText() const { return FTooltipText; }
    TQuarvelTimelineSlotClickEvent OnSlotClick() const { return FOnSlotClick; }
    void SetOnSlotClick(const TQuarvelTimelineSlotClickEvent& Value) { FOnSlotClick = Value; }
    TQuarvelTimelineTimeChangedEvent OnTimeChanged() const { return FOnTimeChanged; }
    void SetOnTimeChanged(const TQuarvelTimelineTimeChangedEvent& Value) { FOnTimeChanged = Value; }
    TQuarvelTimelineGetTimeEvent OnGetCurrentTime() const { return FOnGetCurrentTime; }
    void SetOnGetCurrentTime(const TQuarvelTimelineGetTimeEvent& Value) { FOnGetCurrentTime = Value; }
    /// By default ttStandard.
    TQuarvelTimelineType TimelineType() const { return FTimelineType; }
    void SetTimelineType(TQuarvelTimelineType Value);

    // Model operations (Model.cpp).
    void AddActivity(int32_t SeriesIndex, const QString& JobNumber, fw::TDateTime StartTime, fw::TDateTime EndTime,
        const QString& Description);
    void ClearAllActivities();
    /// Ignored for a series index out of range or when both times are 0; a colour of 0 becomes
    /// $66FFD54F. Only the times' fractions are kept.
    void AddHighlight(int32_t SeriesIndex, fw::TDateTime StartTime, fw::TDateTime EndTime, fw::TAlphaColor AColor,
        const QString& ACaption);
    void ClearHighlights();
    int32_t HighlightCount() const { return int32_t(FHighlights.size()); }
    const TQuarvelTimelineHighlight* Highlight(int32_t Index) const { return FHighlights[size_t(Index)].get(); }
    /// Columns of the day: 96, 48 or 24.
    int32_t GetTotalSlots() const;
    /// The span of the run of adjacent slots of the slot's job (neighbours within 30 seconds).
    bool GetJobTimeRange(
        int32_t SeriesIndex, int32_t SlotIndex, fw::TDateTime& RangeStart, fw::TDateTime& RangeEnd) const;

    // Control (Timeline.cpp).
    /// Now in TimeZone (local time without one), as OnGetCurrentTime leaves it.
    fw::TDateTime CurrentDateTime();
    fw::TAlphaColor GetEffectiveLabelColor() const;
    fw::TAlphaColor GetEffectiveGridColor() const;
    /// The active style's header text colour under FollowStyle, else LabelColor ($FF000000 for 0).
    fw::TAlphaColor GetCurrentStyleTextColor() const;
    fw::TAlphaColor GetSeriesColor(int32_t Index) const;
    static fw::TAlphaColor ContrastTextColor(fw::TAlphaColor Color);
    static fw::TAlphaColor ScaleColor(fw::TAlphaColor Color, float Factor);
    static fw::TAlphaColor PaletteColor(TQuarvelTimelineColorScheme Scheme, int32_t Index);

    void SafeRedrawLayout();

    // Standard view (Standard.cpp).
    /// The tooltip text of the slot's group, line 1 giving the group's whole span.
    QString GetSlotTooltipText(int32_t SeriesIndex, int32_t SlotIndex) const;
    void UpdateTimelineRect();
    const fw::TRectF& TimelineRect() const { return FTimelineRect; }
    /// The x of column boundary I (0 is 00:00, GetTotalSlots() is 24:00).
    float SlotToX(int32_t I) const;
    /// The colour of the first highlight over hour H; 0 for none.
    fw::TAlphaColor FindHourHighlight(int32_t H) const;
    bool HitTestSlot(const fw::TPointF& Point, int32_t& SeriesIndex, int32_t& SlotIndex) const;
    /// The tooltip box for the text at the current tooltip position, kept inside the width.
    fw::TRectF TooltipRect(float TextWidth, float TextHeight) const;
    int32_t HoveredSeries() const { return FHoveredSeries; }
    int32_t HoveredSlot() const { return FHoveredSlot; }
    bool TooltipVisible() const { return FTooltipVisible; }
    const fw::TPointF& TooltipPosition() const { return FTooltipPosition; }

    // Clock view (Clock.cpp).
    static double TimeToAngle(fw::TDateTime T);
    /// The slot's sweep in degrees: wraps over midnight, a whole turn when end equals start.
    static double SlotSweep(const TQuarvelTimelineSlot* Slot);
    /// Appends a circular arc as cubic Bezier pieces of at most 90 degrees; returns the end angle.
    static double AddArcToPath(
        fw::TPathData& Path, double CX, double CY, double Radius, double StartAngle, double Sweep, bool MoveFirst);
    bool HitTestClock(const fw::TPointF& Point, int32_t& SeriesIndex, int32_t& SlotIndex) const;
    QString GetClockTooltipText(int32_t SeriesIndex, int32_t SlotIndex) const;
    /// The clock view's label of a slot: job, "hh:nn - hh:nn" and "(Hh Mm)" on three lines.
    static QString ClockSlotLabelText(const TQuarvelTimelineSlot* Slot);

    void Loaded() override;
    void MouseDown(fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y) override;
    void MouseMove(fw::TShiftState Shift, float X, float Y) override;
    void DoMouseLeave() override;

protected:
    void Paint() override;
    void Resize() override;
    void Notification(fw::TComponent* AComponent, fw::TOperation Operation) override;
    fw::TSizeF GetDefaultSize() const override { return { 800, 200 }; }

private:
    friend class TQuarvelTimelineSeries;
    friend class TQuarvelTimelineSlot;
    friend class TQuarvelTimelineSeriesCollection;
    friend class TQuarvelTimelineSlots;

    // A slot with the later slots that overlap it, drawn as one bar; built once per change of
    // the content or the granularity, not on every paint.
    struct TSlotGroup {
        int32_t Leader = 0;
        int32_t FirstMember = 0; // into TSeriesGroups::Members; the leader comes first
        int32_t MemberCount = 0;
        int32_t StartColumn = 0; // the bar's column boundaries
        int32_t EndColumn = 0;
        int32_t WrapEndColumn = 0; // above 0: a second bar from 00:00 for a slot over midnight
        bool Shaded = false;
        QString Label;
    };
    struct TSeriesGroups {
        std::vector<TSlotGroup> Groups;
        std::vector<int32_t> Members;
    };

    bool IsDestroying() const;
    void ContentChanged();
    void ResetSeriesColors();
    void ApplyTimelineStyles();
    void StyleControllerChanged(fw::TObject* Sender);
    void HandleQuarvelCSSChange(fw::TObject* Sender);
    void UpdateAutoHeight();
    void TimerTick(fw::TObject* Sender);

    void EnsureGroups();
    void BuildSeriesGroups(const TQuarvelTimelineSeries* ASeries, TSeriesGroups& Out) const;
    fw::TFont* TextFont(fw::TCanvas* ACanvas, float ASize);
    void DrawText(fw::TCanvas* ACanvas, const fw::TRectF& ARect, const QString& AText, float ASize,
        fw::TAlphaColor AColor, fw::TTextAlign AHorz, fw::TTextAlign AVert, bool AWordWrap);
    void PaintStandard(fw::TCanvas* ACanvas);
    void PaintGridLines(fw::TCanvas* ACanvas);
    void PaintHourLabels(fw::TCanvas* ACanvas);
    void PaintRowTitles(fw::TCanvas* ACanvas);
    void PaintSlotBars(fw::TCanvas* ACanvas);
    void PaintCurrentTimeLine(fw::TCanvas* ACanvas);
    void PaintTooltip(fw::TCanvas* ACanvas);
    QString BuildTooltipText(int32_t SeriesIndex, int32_t SlotIndex, bool WholeSpan) const;

    void PaintClock(fw::TCanvas* ACanvas);
    void FillRingSegment(fw::TCanvas* ACanvas, fw::TAlphaColor Color, double CX, double CY, double Outer, double Inner,
        double Start, double Sweep);
    void DrawClockSlots(fw::TCanvas* ACanvas, double Outer, double Inner);
    void DrawClockHighlights(fw::TCanvas* ACanvas, double Outer, double Inner);
    void DrawClockHourRing(fw::TCanvas* ACanvas, double Outer, double Inner);
    void DrawClockSlotLabels(fw::TCanvas* ACanvas, double Radius);
    void DrawClockFace(fw::TCanvas* ACanvas, double Radius);

    std::unique_ptr<TQuarvelTimelineSeriesCollection> FSeries;
    TQuarvelTimelineGranularity FGranularity = TQuarvelTimelineGranularity::tg15Minutes;
    bool FShowHourLabels = true;
    bool FShowMinuteMarkers = true;
    bool FShowGridLines = true;
    TQuarvelTimelineColorScheme FColorScheme = TQuarvelTimelineColorScheme::tcsPastel;
    bool FAutoUpdateColors = true;
    fw::TAlphaColor FBackgroundColor = 0xFFFFFFFF;
    fw::TAlphaColor FGridColor = 0xFFE0E0E0;
    fw::TAlphaColor FLabelColor = 0xFF000000;
    float FLabelFontSize = 10;
    float FSeriesLabelFontSize = 12;
    const float FMarginLeft = 10;
    const float FMarginRight = 10;
    const float FMarginTop = 30;
    const float FMarginBottom = 10;
    float FRowHeight = 60;
    const float FHourMarkerHeight = 8;
    const float FMinuteMarkerHeight = 4;
    const fw::TAlphaColor FSlotBorderColor = 0xFF808080;
    const float FSlotBorderWidth = 1;
    bool FShowSlotLabels = true;
    const float FSlotLabelFontSize = 9;
    bool FAutoHeight = false;
    float FSeriesHeight = 60;
    bool FFollowStyle = false;
    TQuarvelStyleControllerLink FStyleController { this,
        fw::TNotifyEvent(this, &TQuarvelTimeline::StyleControllerChanged) };
    TQuarvelTimelineSlotClickEvent FOnSlotClick;
    TQuarvelTimelineTimeChangedEvent FOnTimeChanged;
    int32_t FHoveredSeries = -1;
    int32_t FHoveredSlot = -1;
    bool FTooltipVisible = false;
    QString FTooltipText;
    fw::TPointF FTooltipPosition;
    fw::TRectF FTimelineRect;
    const float FLabelAreaWidth = 100;
    bool FShowCurrentTime = true;
    const fw::TAlphaColor FCurrentTimeColor = 0xFFFF0000;
    const float FCurrentTimeWidth = 2;
    std::unique_ptr<fw::TTimer> FTimer;
    QString FTimeZone;
    TQuarvelTimelineGetTimeEvent FOnGetCurrentTime;
    std::vector<std::unique_ptr<TQuarvelTimelineHighlight>> FHighlights;
    TQuarvelTimelineType FTimelineType = TQuarvelTimelineType::ttStandard;

    bool FUpdatingAutoHeight = false;
    bool FDestroying = false; // set first thing in the destructor, before csDestroying can be
    bool FGroupsValid = false;
    std::vector<TSeriesGroups> FGroups;
    // One layout serves every text a paint draws, so painting allocates none per label.
    std::unique_ptr<fw::TTextLayout> FTextLayout;
    std::unique_ptr<fw::TFont> FTextFont;
};

void RegisterTimelineClasses();

} // namespace Quarvel
