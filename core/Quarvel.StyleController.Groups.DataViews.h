/*
 * Holds the appearance values of the data views as Qt objects, so that code can reach them through
 * typed accessors or by property name through the meta-object. Two families share this layout. The
 * groups built on TQuarvelStyleGroup start with neutral markers (0, -1 or sbNotSet), whereas the
 * two progress classes derive straight from TPersistent, start with concrete values and keep their
 * own owner pointer and Changed method. Reads come straight from the private fields through inline
 * getters, and writes go through setters defined out of line. No property names a NOTIFY signal,
 * so Qt's property system gives observers nothing to connect to.
 */
#pragma once
// The style groups of the data views: tree view, organisation chart, charts, progress, timeline,
// calendar and LED sign.

#include "core/Quarvel.StyleController.GroupBase.h"

namespace Quarvel {

// Pairs each property with a class-info entry whose key is "default:" plus the property name. Both
// are plain text to the compiler, so a renamed property needs its key renamed by hand, and a new
// initial value needs its entry checked. The colours and the switch carry "0" here, while the
// floats, which start at -1, carry "nodefault".
class TQuarvelAdvancedTreeViewStyles : public TQuarvelStyleGroup {
    Q_OBJECT
    Q_PROPERTY(uint NodeFillColor READ NodeFillColor WRITE SetNodeFillColor)
    Q_CLASSINFO("default:NodeFillColor", "0")
    Q_PROPERTY(uint NodeHoverColor READ NodeHoverColor WRITE SetNodeHoverColor)
    Q_CLASSINFO("default:NodeHoverColor", "0")
    Q_PROPERTY(uint SelectedNodeColor READ SelectedNodeColor WRITE SetSelectedNodeColor)
    Q_CLASSINFO("default:SelectedNodeColor", "0")
    Q_PROPERTY(uint NodeBorderColor READ NodeBorderColor WRITE SetNodeBorderColor)
    Q_CLASSINFO("default:NodeBorderColor", "0")
    Q_PROPERTY(uint AlternatingRowColor READ AlternatingRowColor WRITE SetAlternatingRowColor)
    Q_CLASSINFO("default:AlternatingRowColor", "0")
    Q_PROPERTY(uint ConnectorColor READ ConnectorColor WRITE SetConnectorColor)
    Q_CLASSINFO("default:ConnectorColor", "0")
    Q_PROPERTY(float ConnectorThickness READ ConnectorThickness WRITE SetConnectorThickness)
    Q_CLASSINFO("default:ConnectorThickness", "nodefault")
    Q_PROPERTY(Quarvel::StyleEnums::TQuarvelStyleBoolean ShowConnectors READ ShowConnectors WRITE SetShowConnectors)
    Q_CLASSINFO("default:ShowConnectors", "0")
    Q_PROPERTY(float IndentWidth READ IndentWidth WRITE SetIndentWidth)
    Q_CLASSINFO("default:IndentWidth", "nodefault")
    Q_PROPERTY(float NodeHeight READ NodeHeight WRITE SetNodeHeight)
    Q_CLASSINFO("default:NodeHeight", "nodefault")
    Q_PROPERTY(float ExpanderSize READ ExpanderSize WRITE SetExpanderSize)
    Q_CLASSINFO("default:ExpanderSize", "nodefault")
public:
    // A null owner is accepted as the default, so a group can be built on its own. The constructor
    // is explicit, so a bare component pointer does not turn into a style group by accident.
    explicit TQuarvelAdvancedTreeViewStyles(fw::TComponent* AOwner = nullptr)
        : TQuarvelStyleGroup(AOwner)
    {
    }

    // The getter returns TAlphaColor while the property is declared as uint, so code reading by
    // name receives an unsigned integer in its QVariant. The two types must stay convertible in
    // both directions, because the generated property code calls this getter and its setter.
    fw::TAlphaColor NodeFillColor() const { return FNodeFillColor; }
    // The name and the single by-value parameter must match the WRITE part of the property. It
    // returns nothing, so a caller that needs to know what was stored has to read the value back.
    void SetNodeFillColor(fw::TAlphaColor Value);
    fw::TAlphaColor NodeHoverColor() const { return FNodeHoverColor; }
    void SetNodeHoverColor(fw::TAlphaColor Value);
    fw::TAlphaColor SelectedNodeColor() const { return FSelectedNodeColor; }
    void SetSelectedNodeColor(fw::TAlphaColor Value);
    fw::TAlphaColor NodeBorderColor() const { return FNodeBorderColor; }
    void SetNodeBorderColor(fw::TAlphaColor Value);
    fw::TAlphaColor AlternatingRowColor() const { return FAlternatingRowColor; }
    void SetAlternatingRowColor(fw::TAlphaColor Value);
    fw::TAlphaColor ConnectorColor() const { return FConnectorColor; }
    void SetConnectorColor(fw::TAlphaColor Value);
    // Hands out the stored number as it is, including the starting -1. Code that measures or draws
    // has to test for that marker first; otherwise -1 would enter the arithmetic as if it were a
    // real thickness.
    float ConnectorThickness() const { return FConnectorThickness; }
    void SetConnectorThickness(float Value);
    // Returns a three-way value rather than a bool, so "not set" stays distinct from an explicit
    // no. Compare it with the enum values instead of treating it as true or false. The property
    // declaration spells out the full Quarvel::StyleEnums scope because moc records the type name
    // as text.
    TQuarvelStyleBoolean ShowConnectors() const { return FShowConnectors; }
    void SetShowConnectors(TQuarvelStyleBoolean Value);
    float IndentWidth() const { return FIndentWidth; }
    void SetIndentWidth(float Value);
    float NodeHeight() const { return FNodeHeight; }
    void SetNodeHeight(float Value);
    float ExpanderSize() const { return FExpanderSize; }
    void SetExpanderSize(float Value);

private:
    // As an alpha colour, 0 has an alpha byte of 0 and is therefore fully transparent black. A
    // field holding 0 cannot show whether the colour was left alone or set to transparent black on
    // purpose. Opaque black is different: it is 0xFF000000, so it can be told apart from the
    // starting value.
    fw::TAlphaColor FNodeFillColor = 0;
    fw::TAlphaColor FNodeHoverColor = 0;
    fw::TAlphaColor FSelectedNodeColor = 0;
    fw::TAlphaColor FNodeBorderColor = 0;
    fw::TAlphaColor FAlternatingRowColor = 0;
    fw::TAlphaColor FConnectorColor = 0;
    // Starts at -1 because no real thickness is negative, which leaves 0 free to mean an actual
    // zero. The value -1 is exact in a float, so a comparison with -1.0f is reliable.
    float FConnectorThickness = -1.0f;
    // Starts undecided, so a new group does not by itself ask for connectors to be shown or
    // hidden.
    TQuarvelStyleBoolean FShowConnectors = TQuarvelStyleBoolean::sbNotSet;
    float FIndentWidth = -1.0f;
    float FNodeHeight = -1.0f;
    // Every field in this class has an initialiser, which is why the constructor body can stay
    // empty. A field added without one would hold an indeterminate value until its setter ran.
    float FExpanderSize = -1.0f;
};

// Follows the same pairing of properties and defaults as the tree view group, but shares no values
// with it. ConnectorColor, ConnectorThickness and NodeHeight exist in both classes as separate
// fields, so a change to one group does not reach the other. There is no three-way switch for the
// connectors here.
class TQuarvelOrgChartStyles : public TQuarvelStyleGroup {
    Q_OBJECT
    Q_PROPERTY(uint ConnectorColor READ ConnectorColor WRITE SetConnectorColor)
    Q_CLASSINFO("default:ConnectorColor", "0")
    Q_PROPERTY(float ConnectorThickness READ ConnectorThickness WRITE SetConnectorThickness)
    Q_CLASSINFO("default:ConnectorThickness", "nodefault")
    Q_PROPERTY(float ConnectorButtonSize READ ConnectorButtonSize WRITE SetConnectorButtonSize)
    Q_CLASSINFO("default:ConnectorButtonSize", "nodefault")
    Q_PROPERTY(float NodeWidth READ NodeWidth WRITE SetNodeWidth)
    Q_CLASSINFO("default:NodeWidth", "nodefault")
    Q_PROPERTY(float NodeHeight READ NodeHeight WRITE SetNodeHeight)
    Q_CLASSINFO("default:NodeHeight", "nodefault")
    Q_PROPERTY(float HorizontalSpacing READ HorizontalSpacing WRITE SetHorizontalSpacing)
    Q_CLASSINFO("default:HorizontalSpacing", "nodefault")
    Q_PROPERTY(float VerticalSpacing READ VerticalSpacing WRITE SetVerticalSpacing)
    Q_CLASSINFO("default:VerticalSpacing", "nodefault")
public:
    explicit TQuarvelOrgChartStyles(fw::TComponent* AOwner = nullptr)
        : TQuarvelStyleGroup(AOwner)
    {
    }

    fw::TAlphaColor ConnectorColor() const { return FConnectorColor; }
    void SetConnectorColor(fw::TAlphaColor Value);
    float ConnectorThickness() const { return FConnectorThickness; }
    void SetConnectorThickness(float Value);
    float ConnectorButtonSize() const { return FConnectorButtonSize; }
    void SetConnectorButtonSize(float Value);
    // Width and height are independent values, and nothing in the class keeps a ratio between
    // them. One can hold 120 while the other still holds -1, so each needs its own test for the
    // marker.
    float NodeWidth() const { return FNodeWidth; }
    void SetNodeWidth(float Value);
    float NodeHeight() const { return FNodeHeight; }
    void SetNodeHeight(float Value);
    // The two spacings are also stored apart. A horizontal spacing of 0 is a real value that puts
    // no gap between neighbours, and it must not be confused with the -1 a new group reports.
    float HorizontalSpacing() const { return FHorizontalSpacing; }
    void SetHorizontalSpacing(float Value);
    float VerticalSpacing() const { return FVerticalSpacing; }
    void SetVerticalSpacing(float Value);

private:
    // The single colour of this group; it starts at 0 and its class info says "0". The six floats
    // below start at -1 and are marked "nodefault", so the two kinds of field need different tests
    // for an untouched value.
    fw::TAlphaColor FConnectorColor = 0;
    float FConnectorThickness = -1.0f;
    float FConnectorButtonSize = -1.0f;
    float FNodeWidth = -1.0f;
    float FNodeHeight = -1.0f;
    float FHorizontalSpacing = -1.0f;
    float FVerticalSpacing = -1.0f;
};

// Combines three colours with five sizes. The order of the property declarations is also their
// order in the meta-object, so code that walks the properties by index meets BorderWidth between
// BorderColor and TitleColor.
class TQuarvelChartsStyles : public TQuarvelStyleGroup {
    Q_OBJECT
    Q_PROPERTY(uint BackgroundColor READ BackgroundColor WRITE SetBackgroundColor)
    Q_CLASSINFO("default:BackgroundColor", "0")
    Q_PROPERTY(uint BorderColor READ BorderColor WRITE SetBorderColor)
    Q_CLASSINFO("default:BorderColor", "0")
    Q_PROPERTY(float BorderWidth READ BorderWidth WRITE SetBorderWidth)
    Q_CLASSINFO("default:BorderWidth", "nodefault")
    Q_PROPERTY(uint TitleColor READ TitleColor WRITE SetTitleColor)
    Q_CLASSINFO("default:TitleColor", "0")
    Q_PROPERTY(float TitleFontSize READ TitleFontSize WRITE SetTitleFontSize)
    Q_CLASSINFO("default:TitleFontSize", "nodefault")
    Q_PROPERTY(float LabelFontSize READ LabelFontSize WRITE SetLabelFontSize)
    Q_CLASSINFO("default:LabelFontSize", "nodefault")
    Q_PROPERTY(float RadiusX READ RadiusX WRITE SetRadiusX)
    Q_CLASSINFO("default:RadiusX", "nodefault")
    Q_PROPERTY(float RadiusY READ RadiusY WRITE SetRadiusY)
    Q_CLASSINFO("default:RadiusY", "nodefault")
public:
    explicit TQuarvelChartsStyles(fw::TComponent* AOwner = nullptr)
        : TQuarvelStyleGroup(AOwner)
    {
    }

    fw::TAlphaColor BackgroundColor() const { return FBackgroundColor; }
    void SetBackgroundColor(fw::TAlphaColor Value);
    fw::TAlphaColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(fw::TAlphaColor Value);
    float BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(float Value);
    fw::TAlphaColor TitleColor() const { return FTitleColor; }
    void SetTitleColor(fw::TAlphaColor Value);
    // Title and label sizes are held separately, and neither is derived from the other. Setting
    // the title to 18 says nothing about the labels, which may still report -1.
    float TitleFontSize() const { return FTitleFontSize; }
    void SetTitleFontSize(float Value);
    float LabelFontSize() const { return FLabelFontSize; }
    void SetLabelFontSize(float Value);
    // The radii of the two axes are separate, so corners can be elliptical. With 6 in one and -1
    // in the other the pair is only half set, and a reader has to deal with each axis on its own.
    float RadiusX() const { return FRadiusX; }
    void SetRadiusX(float Value);
    float RadiusY() const { return FRadiusY; }
    void SetRadiusY(float Value);

private:
    fw::TAlphaColor FBackgroundColor = 0;
    fw::TAlphaColor FBorderColor = 0;
    float FBorderWidth = -1.0f;
    fw::TAlphaColor FTitleColor = 0;
    float FTitleFontSize = -1.0f;
    float FLabelFontSize = -1.0f;
    float FRadiusX = -1.0f;
    float FRadiusY = -1.0f;
};

// Two three-way switches stand beside the colours and sizes. Each switch is independent of the
// value it might seem to govern: GridColor can hold a colour while ShowGridLines is still
// sbNotSet.
class TQuarvelTimelineStyles : public TQuarvelStyleGroup {
    Q_OBJECT
    Q_PROPERTY(uint BackgroundColor READ BackgroundColor WRITE SetBackgroundColor)
    Q_CLASSINFO("default:BackgroundColor", "0")
    Q_PROPERTY(uint GridColor READ GridColor WRITE SetGridColor)
    Q_CLASSINFO("default:GridColor", "0")
    Q_PROPERTY(uint LabelColor READ LabelColor WRITE SetLabelColor)
    Q_CLASSINFO("default:LabelColor", "0")
    Q_PROPERTY(float LabelFontSize READ LabelFontSize WRITE SetLabelFontSize)
    Q_CLASSINFO("default:LabelFontSize", "nodefault")
    Q_PROPERTY(float SeriesLabelFontSize READ SeriesLabelFontSize WRITE SetSeriesLabelFontSize)
    Q_CLASSINFO("default:SeriesLabelFontSize", "nodefault")
    Q_PROPERTY(float RowHeight READ RowHeight WRITE SetRowHeight)
    Q_CLASSINFO("default:RowHeight", "nodefault")
    Q_PROPERTY(float SeriesHeight READ SeriesHeight WRITE SetSeriesHeight)
    Q_CLASSINFO("default:SeriesHeight", "nodefault")
    Q_PROPERTY(Quarvel::StyleEnums::TQuarvelStyleBoolean ShowGridLines READ ShowGridLines WRITE SetShowGridLines)
    Q_CLASSINFO("default:ShowGridLines", "0")
    Q_PROPERTY(Quarvel::StyleEnums::TQuarvelStyleBoolean ShowCurrentTime READ ShowCurrentTime WRITE SetShowCurrentTime)
    Q_CLASSINFO("default:ShowCurrentTime", "0")
public:
    explicit TQuarvelTimelineStyles(fw::TComponent* AOwner = nullptr)
        : TQuarvelStyleGroup(AOwner)
    {
    }

    fw::TAlphaColor BackgroundColor() const { return FBackgroundColor; }
    void SetBackgroundColor(fw::TAlphaColor Value);
    fw::TAlphaColor GridColor() const { return FGridColor; }
    void SetGridColor(fw::TAlphaColor Value);
    fw::TAlphaColor LabelColor() const { return FLabelColor; }
    void SetLabelColor(fw::TAlphaColor Value);
    float LabelFontSize() const { return FLabelFontSize; }
    void SetLabelFontSize(float Value);
    // Separate from LabelFontSize, and it does not fall back to that value here: an untouched
    // field returns -1 even when the other label size has been set.
    float SeriesLabelFontSize() const { return FSeriesLabelFontSize; }
    void SetSeriesLabelFontSize(float Value);
    // Row height and series height are unrelated as far as this class goes. The declarations state
    // no rule that a series must fit in its row, so code using both has to settle that itself.
    float RowHeight() const { return FRowHeight; }
    void SetRowHeight(float Value);
    float SeriesHeight() const { return FSeriesHeight; }
    void SetSeriesHeight(float Value);
    TQuarvelStyleBoolean ShowGridLines() const { return FShowGridLines; }
    void SetShowGridLines(TQuarvelStyleBoolean Value);
    TQuarvelStyleBoolean ShowCurrentTime() const { return FShowCurrentTime; }
    void SetShowCurrentTime(TQuarvelStyleBoolean Value);

private:
    fw::TAlphaColor FBackgroundColor = 0;
    fw::TAlphaColor FGridColor = 0;
    fw::TAlphaColor FLabelColor = 0;
    float FLabelFontSize = -1.0f;
    float FSeriesLabelFontSize = -1.0f;
    float FRowHeight = -1.0f;
    float FSeriesHeight = -1.0f;
    // Both switches start undecided, and both class-info entries say "0". The initialiser and the
    // entry are written separately, so a different start value means changing the two together.
    TQuarvelStyleBoolean FShowGridLines = TQuarvelStyleBoolean::sbNotSet;
    TQuarvelStyleBoolean FShowCurrentTime = TQuarvelStyleBoolean::sbNotSet;
};

// The largest group here, with nine colours, four sizes and two three-way switches. Background,
// grid and current-time names also occur in the timeline group, but the classes have no common
// base that holds them, so a calendar has to be styled in its own right.
class TQuarvelAdvancedCalendarStyles : public TQuarvelStyleGroup {
    Q_OBJECT
    Q_PROPERTY(uint BackgroundColor READ BackgroundColor WRITE SetBackgroundColor)
    Q_CLASSINFO("default:BackgroundColor", "0")
    Q_PROPERTY(uint GridColor READ GridColor WRITE SetGridColor)
    Q_CLASSINFO("default:GridColor", "0")
    Q_PROPERTY(uint HeaderColor READ HeaderColor WRITE SetHeaderColor)
    Q_CLASSINFO("default:HeaderColor", "0")
    Q_PROPERTY(uint HeaderFontColor READ HeaderFontColor WRITE SetHeaderFontColor)
    Q_CLASSINFO("default:HeaderFontColor", "0")
    Q_PROPERTY(uint TodayHighlightColor READ TodayHighlightColor WRITE SetTodayHighlightColor)
    Q_CLASSINFO("default:TodayHighlightColor", "0")
    Q_PROPERTY(uint EventDefaultColor READ EventDefaultColor WRITE SetEventDefaultColor)
    Q_CLASSINFO("default:EventDefaultColor", "0")
    Q_PROPERTY(uint CurrentTimeColor READ CurrentTimeColor WRITE SetCurrentTimeColor)
    Q_CLASSINFO("default:CurrentTimeColor", "0")
    Q_PROPERTY(uint WeekendColor READ WeekendColor WRITE SetWeekendColor)
    Q_CLASSINFO("default:WeekendColor", "0")
    Q_PROPERTY(uint SelectedDateColor READ SelectedDateColor WRITE SetSelectedDateColor)
    Q_CLASSINFO("default:SelectedDateColor", "0")
    Q_PROPERTY(float HeaderHeight READ HeaderHeight WRITE SetHeaderHeight)
    Q_CLASSINFO("default:HeaderHeight", "nodefault")
    Q_PROPERTY(float DayHeaderHeight READ DayHeaderHeight WRITE SetDayHeaderHeight)
    Q_CLASSINFO("default:DayHeaderHeight", "nodefault")
    Q_PROPERTY(float TimeColumnWidth READ TimeColumnWidth WRITE SetTimeColumnWidth)
    Q_CLASSINFO("default:TimeColumnWidth", "nodefault")
    Q_PROPERTY(float HourHeight READ HourHeight WRITE SetHourHeight)
    Q_CLASSINFO("default:HourHeight", "nodefault")
    Q_PROPERTY(Quarvel::StyleEnums::TQuarvelStyleBoolean ShowCurrentTime READ ShowCurrentTime WRITE SetShowCurrentTime)
    Q_CLASSINFO("default:ShowCurrentTime", "0")
    Q_PROPERTY(Quarvel::StyleEnums::TQuarvelStyleBoolean ShowWeekNumbers READ ShowWeekNumbers WRITE SetShowWeekNumbers)
    Q_CLASSINFO("default:ShowWeekNumbers", "0")
public:
    explicit TQuarvelAdvancedCalendarStyles(fw::TComponent* AOwner = nullptr)
        : TQuarvelStyleGroup(AOwner)
    {
    }

    fw::TAlphaColor BackgroundColor() const { return FBackgroundColor; }
    void SetBackgroundColor(fw::TAlphaColor Value);
    fw::TAlphaColor GridColor() const { return FGridColor; }
    void SetGridColor(fw::TAlphaColor Value);
    fw::TAlphaColor HeaderColor() const { return FHeaderColor; }
    void SetHeaderColor(fw::TAlphaColor Value);
    fw::TAlphaColor HeaderFontColor() const { return FHeaderFontColor; }
    void SetHeaderFontColor(fw::TAlphaColor Value);
    fw::TAlphaColor TodayHighlightColor() const { return FTodayHighlightColor; }
    void SetTodayHighlightColor(fw::TAlphaColor Value);
    fw::TAlphaColor EventDefaultColor() const { return FEventDefaultColor; }
    void SetEventDefaultColor(fw::TAlphaColor Value);
    // Independent of ShowCurrentTime below. Storing a colour here does not turn the marker on, and
    // a switch set to show does not supply a colour, so the two have to be read together.
    fw::TAlphaColor CurrentTimeColor() const { return FCurrentTimeColor; }
    void SetCurrentTimeColor(fw::TAlphaColor Value);
    fw::TAlphaColor WeekendColor() const { return FWeekendColor; }
    void SetWeekendColor(fw::TAlphaColor Value);
    fw::TAlphaColor SelectedDateColor() const { return FSelectedDateColor; }
    void SetSelectedDateColor(fw::TAlphaColor Value);
    float HeaderHeight() const { return FHeaderHeight; }
    void SetHeaderHeight(float Value);
    // Kept apart from HeaderHeight, with its own -1 start. Code that adds the two heights must
    // resolve both markers first: 40 plus an untouched -1 would give 39 instead of a usable
    // height.
    float DayHeaderHeight() const { return FDayHeaderHeight; }
    void SetDayHeaderHeight(float Value);
    float TimeColumnWidth() const { return FTimeColumnWidth; }
    void SetTimeColumnWidth(float Value);
    float HourHeight() const { return FHourHeight; }
    void SetHourHeight(float Value);
    TQuarvelStyleBoolean ShowCurrentTime() const { return FShowCurrentTime; }
    void SetShowCurrentTime(TQuarvelStyleBoolean Value);
    TQuarvelStyleBoolean ShowWeekNumbers() const { return FShowWeekNumbers; }
    void SetShowWeekNumbers(TQuarvelStyleBoolean Value);

private:
    // All nine colours start at 0, so an untouched calendar group reports transparent black for
    // each of them, and a reader cannot treat that as a palette to paint with.
    fw::TAlphaColor FBackgroundColor = 0;
    fw::TAlphaColor FGridColor = 0;
    fw::TAlphaColor FHeaderColor = 0;
    fw::TAlphaColor FHeaderFontColor = 0;
    fw::TAlphaColor FTodayHighlightColor = 0;
    fw::TAlphaColor FEventDefaultColor = 0;
    fw::TAlphaColor FCurrentTimeColor = 0;
    fw::TAlphaColor FWeekendColor = 0;
    fw::TAlphaColor FSelectedDateColor = 0;
    float FHeaderHeight = -1.0f;
    float FDayHeaderHeight = -1.0f;
    float FTimeColumnWidth = -1.0f;
    float FHourHeight = -1.0f;
    TQuarvelStyleBoolean FShowCurrentTime = TQuarvelStyleBoolean::sbNotSet;
    TQuarvelStyleBoolean FShowWeekNumbers = TQuarvelStyleBoolean::sbNotSet;
};

// Holds five colours and one size. The lit, unlit and emphasised colours are stored individually,
// with none computed from another, so changing LEDColor leaves OffColor and EmphasiseColor as they
// were.
class TQuarvelLEDMatrixStyles : public TQuarvelStyleGroup {
    Q_OBJECT
    Q_PROPERTY(uint BackgroundColor READ BackgroundColor WRITE SetBackgroundColor)
    Q_CLASSINFO("default:BackgroundColor", "0")
    Q_PROPERTY(uint LEDColor READ LEDColor WRITE SetLEDColor)
    Q_CLASSINFO("default:LEDColor", "0")
    Q_PROPERTY(uint OffColor READ OffColor WRITE SetOffColor)
    Q_CLASSINFO("default:OffColor", "0")
    Q_PROPERTY(uint EmphasiseColor READ EmphasiseColor WRITE SetEmphasiseColor)
    Q_CLASSINFO("default:EmphasiseColor", "0")
    Q_PROPERTY(uint BorderColor READ BorderColor WRITE SetBorderColor)
    Q_CLASSINFO("default:BorderColor", "0")
    Q_PROPERTY(float CornerRadius READ CornerRadius WRITE SetCornerRadius)
    Q_CLASSINFO("default:CornerRadius", "nodefault")
public:
    explicit TQuarvelLEDMatrixStyles(fw::TComponent* AOwner = nullptr)
        : TQuarvelStyleGroup(AOwner)
    {
    }

    fw::TAlphaColor BackgroundColor() const { return FBackgroundColor; }
    void SetBackgroundColor(fw::TAlphaColor Value);
    fw::TAlphaColor LEDColor() const { return FLEDColor; }
    void SetLEDColor(fw::TAlphaColor Value);
    fw::TAlphaColor OffColor() const { return FOffColor; }
    void SetOffColor(fw::TAlphaColor Value);
    fw::TAlphaColor EmphasiseColor() const { return FEmphasiseColor; }
    void SetEmphasiseColor(fw::TAlphaColor Value);
    fw::TAlphaColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(fw::TAlphaColor Value);
    float CornerRadius() const { return FCornerRadius; }
    void SetCornerRadius(float Value);

private:
    fw::TAlphaColor FBackgroundColor = 0;
    fw::TAlphaColor FLEDColor = 0;
    fw::TAlphaColor FOffColor = 0;
    fw::TAlphaColor FEmphasiseColor = 0;
    fw::TAlphaColor FBorderColor = 0;
    // One radius serves both axes here, unlike the charts group with its X and Y pair. A value of
    // 0 means square corners and stays distinct from the starting -1.
    float FCornerRadius = -1.0f;
};

// Derives from TPersistent instead of TQuarvelStyleGroup, so it declares its own owner, assignment
// and change handling. Its fields start with usable values, not markers, which is why even the
// colours are marked "nodefault": a "0" entry would contradict initial values such as 0xFF0056D2.
// Code that tests the other groups for 0 or -1 cannot use those tests to tell whether this class
// was customised.
class TQuarvelAdvancedProgressBarStyles : public fw::TPersistent {
    Q_OBJECT
    Q_PROPERTY(uint BackgroundColor READ BackgroundColor WRITE SetBackgroundColor)
    Q_CLASSINFO("default:BackgroundColor", "nodefault")
    Q_PROPERTY(uint ProgressColor READ ProgressColor WRITE SetProgressColor)
    Q_CLASSINFO("default:ProgressColor", "nodefault")
    Q_PROPERTY(uint TextColor READ TextColor WRITE SetTextColor)
    Q_CLASSINFO("default:TextColor", "nodefault")
    Q_PROPERTY(uint StrokeColor READ StrokeColor WRITE SetStrokeColor)
    Q_CLASSINFO("default:StrokeColor", "nodefault")
    Q_PROPERTY(float StrokeThickness READ StrokeThickness WRITE SetStrokeThickness)
    Q_CLASSINFO("default:StrokeThickness", "nodefault")
    Q_PROPERTY(float XRadius READ XRadius WRITE SetXRadius)
    Q_CLASSINFO("default:XRadius", "nodefault")
    Q_PROPERTY(float YRadius READ YRadius WRITE SetYRadius)
    Q_CLASSINFO("default:YRadius", "nodefault")
    Q_PROPERTY(fw::TCorners Corners READ Corners WRITE SetCorners)
    Q_CLASSINFO("default:Corners", "nodefault")
    Q_PROPERTY(fw::TCornerType CornerType READ CornerType WRITE SetCornerType)
    Q_CLASSINFO("default:CornerType", "nodefault")
public:
    // Stores the owner itself, since the base class here is not handed one. With no argument the
    // owner stays null.
    explicit TQuarvelAdvancedProgressBarStyles(fw::TComponent* AOwner = nullptr)
        : FOwner(AOwner)
    {
    }

    /// Copies the published values of a set of exactly this class through the setters.
    void Assign(fw::TPersistent* Source) override;
    // Returns the pointer given at construction, or null when there was none, so callers have to
    // check it before use.
    fw::TPersistent* GetOwner() const override { return FOwner; }

    fw::TAlphaColor BackgroundColor() const { return FBackgroundColor; }
    void SetBackgroundColor(fw::TAlphaColor Value);
    fw::TAlphaColor ProgressColor() const { return FProgressColor; }
    void SetProgressColor(fw::TAlphaColor Value);
    fw::TAlphaColor TextColor() const { return FTextColor; }
    void SetTextColor(fw::TAlphaColor Value);
    fw::TAlphaColor StrokeColor() const { return FStrokeColor; }
    void SetStrokeColor(fw::TAlphaColor Value);
    float StrokeThickness() const { return FStrokeThickness; }
    void SetStrokeThickness(float Value);
    float XRadius() const { return FXRadius; }
    void SetXRadius(float Value);
    float YRadius() const { return FYRadius; }
    void SetYRadius(float Value);
    // Returned by value, so editing the result changes just a copy. To drop one corner, read the
    // set, alter it and pass it back through SetCorners.
    fw::TCorners Corners() const { return FCorners; }
    void SetCorners(fw::TCorners Value);
    fw::TCornerType CornerType() const { return FCornerType; }
    void SetCornerType(fw::TCornerType Value);

private:
    // Private, so outside code cannot call it directly and has to go through the public methods.
    // Both progress classes declare their own.
    void Changed();

    // A plain pointer that this class does not delete. The owner must therefore outlive any use of
    // GetOwner's result, because nothing here resets the pointer when the owner goes away.
    fw::TComponent* FOwner = nullptr;
    // The top byte is the alpha, followed by red, green and blue. 0xFFE9ECEF is thus fully opaque
    // with red 233, green 236 and blue 239. Leaving out the leading FF would make the colour fully
    // transparent.
    fw::TAlphaColor FBackgroundColor = 0xFFE9ECEF;
    fw::TAlphaColor FProgressColor = 0xFF0056D2;
    fw::TAlphaColor FTextColor = 0xFF000000;
    fw::TAlphaColor FStrokeColor = 0xFFD0D0D0;
    float FStrokeThickness = 1.0f;
    // Both radii start at 4, giving circular corners. Changing one alone makes them elliptical,
    // since neither follows the other.
    float FXRadius = 4.0f;
    float FYRadius = 4.0f;
    // The set picks which corners are shaped and the corner type picks the shape, while the radii
    // give the size. A new bar therefore starts with all corners rounded at a radius of 4.
    fw::TCorners FCorners = fw::AllCorners;
    fw::TCornerType FCornerType = fw::TCornerType::Round;
};

// Built like the progress bar class, with concrete starting values and its own owner, but the two
// have no common base for their shared parts. A change to the owner or change handling in one has
// to be repeated in the other.
class TQuarvelAdvancedProgressCircleStyles : public fw::TPersistent {
    Q_OBJECT
    Q_PROPERTY(uint ProgressColor READ ProgressColor WRITE SetProgressColor)
    Q_CLASSINFO("default:ProgressColor", "nodefault")
    Q_PROPERTY(uint UnusedColor READ UnusedColor WRITE SetUnusedColor)
    Q_CLASSINFO("default:UnusedColor", "nodefault")
    Q_PROPERTY(uint IndicatorColor READ IndicatorColor WRITE SetIndicatorColor)
    Q_CLASSINFO("default:IndicatorColor", "nodefault")
    Q_PROPERTY(uint TextColor READ TextColor WRITE SetTextColor)
    Q_CLASSINFO("default:TextColor", "nodefault")
    Q_PROPERTY(float RingThickness READ RingThickness WRITE SetRingThickness)
    Q_CLASSINFO("default:RingThickness", "nodefault")
    Q_PROPERTY(float IndicatorSize READ IndicatorSize WRITE SetIndicatorSize)
    Q_CLASSINFO("default:IndicatorSize", "nodefault")
public:
    explicit TQuarvelAdvancedProgressCircleStyles(fw::TComponent* AOwner = nullptr)
        : FOwner(AOwner)
    {
    }

    /// Copies the published values of a set of exactly this class through the setters.
    void Assign(fw::TPersistent* Source) override;
    // Null for a set built without an owner, just as in the bar class.
    fw::TPersistent* GetOwner() const override { return FOwner; }

    fw::TAlphaColor ProgressColor() const { return FProgressColor; }
    void SetProgressColor(fw::TAlphaColor Value);
    fw::TAlphaColor UnusedColor() const { return FUnusedColor; }
    void SetUnusedColor(fw::TAlphaColor Value);
    fw::TAlphaColor IndicatorColor() const { return FIndicatorColor; }
    void SetIndicatorColor(fw::TAlphaColor Value);
    fw::TAlphaColor TextColor() const { return FTextColor; }
    void SetTextColor(fw::TAlphaColor Value);
    float RingThickness() const { return FRingThickness; }
    void SetRingThickness(float Value);
    float IndicatorSize() const { return FIndicatorSize; }
    void SetIndicatorSize(float Value);

private:
    void Changed();

    fw::TComponent* FOwner = nullptr;
    // The same number as the bar's ProgressColor, and the next line repeats the bar's
    // BackgroundColor. They are separate literals with no shared constant, so a new default colour
    // must be entered in both classes to keep bar and circle alike.
    fw::TAlphaColor FProgressColor = 0xFF0056D2;
    fw::TAlphaColor FUnusedColor = 0xFFE9ECEF;
    fw::TAlphaColor FIndicatorColor = 0xFF003D8F;
    fw::TAlphaColor FTextColor = 0xFF000000;
    float FRingThickness = 8.0f;
    // Starts equal to the ring thickness, but is not tied to it. Raising RingThickness to 12
    // leaves the indicator at 8 until SetIndicatorSize is called.
    float FIndicatorSize = 8.0f;
};

} // namespace Quarvel
