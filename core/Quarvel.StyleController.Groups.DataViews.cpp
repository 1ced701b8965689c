// The style groups of the data views: tree view, organisation chart, charts, progress, timeline,
// calendar and LED sign: typed setters and assignment.

#include "core/Quarvel.StyleController.Groups.DataViews.h"

#include "core/Quarvel.StyleController.GroupSupport.h"
#include "core/Quarvel.StyleController.h"

#include "framework/Reflection.h"

#include <algorithm>
#include <cmath>

namespace Quarvel {

using namespace StyleGroupSupport;

// The setter only names the field and passes the new value on; storing it, and whatever follows
// from a change, is left to SetIntegerValue. Writing to the field directly would bypass that
// helper.
void TQuarvelAdvancedTreeViewStyles::SetNodeFillColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FNodeFillColor, Value);
}

void TQuarvelAdvancedTreeViewStyles::SetNodeHoverColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FNodeHoverColor, Value);
}

void TQuarvelAdvancedTreeViewStyles::SetSelectedNodeColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FSelectedNodeColor, Value);
}

void TQuarvelAdvancedTreeViewStyles::SetNodeBorderColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FNodeBorderColor, Value);
}

void TQuarvelAdvancedTreeViewStyles::SetAlternatingRowColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FAlternatingRowColor, Value);
}

void TQuarvelAdvancedTreeViewStyles::SetConnectorColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FConnectorColor, Value);
}

void TQuarvelAdvancedTreeViewStyles::SetConnectorThickness(float Value)
{
    // The helper is picked by the kind of field: colours go through SetIntegerValue, floats
    // through this one and TQuarvelStyleBoolean fields through SetByteValue. A new setter in these
    // groups should follow the same split.
    SetSingleValue(FConnectorThickness, Value);
}

// Touches no other field, so the connector colour and thickness survive while connectors are
// switched off and are still there when they are switched on again.
void TQuarvelAdvancedTreeViewStyles::SetShowConnectors(TQuarvelStyleBoolean Value)
{
    SetByteValue(FShowConnectors, Value);
}

void TQuarvelAdvancedTreeViewStyles::SetIndentWidth(float Value)
{
    SetSingleValue(FIndentWidth, Value);
}

void TQuarvelAdvancedTreeViewStyles::SetNodeHeight(float Value)
{
    SetSingleValue(FNodeHeight, Value);
}

void TQuarvelAdvancedTreeViewStyles::SetExpanderSize(float Value)
{
    SetSingleValue(FExpanderSize, Value);
}

// The organisation chart has its own FConnectorColor. The tree view's field of the same name
// belongs to another class, so recolouring the connectors of both takes two calls.
void TQuarvelOrgChartStyles::SetConnectorColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FConnectorColor, Value);
}

void TQuarvelOrgChartStyles::SetConnectorThickness(float Value)
{
    SetSingleValue(FConnectorThickness, Value);
}

void TQuarvelOrgChartStyles::SetConnectorButtonSize(float Value)
{
    SetSingleValue(FConnectorButtonSize, Value);
}

// The width is passed on as it came, without clamping here, so a caller that computes it must keep
// it in a sensible range.
void TQuarvelOrgChartStyles::SetNodeWidth(float Value)
{
    SetSingleValue(FNodeWidth, Value);
}

void TQuarvelOrgChartStyles::SetNodeHeight(float Value)
{
    SetSingleValue(FNodeHeight, Value);
}

void TQuarvelOrgChartStyles::SetHorizontalSpacing(float Value)
{
    SetSingleValue(FHorizontalSpacing, Value);
}

void TQuarvelOrgChartStyles::SetVerticalSpacing(float Value)
{
    SetSingleValue(FVerticalSpacing, Value);
}

void TQuarvelChartsStyles::SetBackgroundColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FBackgroundColor, Value);
}

void TQuarvelChartsStyles::SetBorderColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FBorderColor, Value);
}

void TQuarvelChartsStyles::SetBorderWidth(float Value)
{
    SetSingleValue(FBorderWidth, Value);
}

void TQuarvelChartsStyles::SetTitleColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FTitleColor, Value);
}

void TQuarvelChartsStyles::SetTitleFontSize(float Value)
{
    SetSingleValue(FTitleFontSize, Value);
}

void TQuarvelChartsStyles::SetLabelFontSize(float Value)
{
    SetSingleValue(FLabelFontSize, Value);
}

void TQuarvelChartsStyles::SetRadiusX(float Value)
{
    SetSingleValue(FRadiusX, Value);
}

void TQuarvelChartsStyles::SetRadiusY(float Value)
{
    SetSingleValue(FRadiusY, Value);
}

void TQuarvelTimelineStyles::SetBackgroundColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FBackgroundColor, Value);
}

void TQuarvelTimelineStyles::SetGridColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FGridColor, Value);
}

void TQuarvelTimelineStyles::SetLabelColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FLabelColor, Value);
}

void TQuarvelTimelineStyles::SetLabelFontSize(float Value)
{
    SetSingleValue(FLabelFontSize, Value);
}

void TQuarvelTimelineStyles::SetSeriesLabelFontSize(float Value)
{
    SetSingleValue(FSeriesLabelFontSize, Value);
}

void TQuarvelTimelineStyles::SetRowHeight(float Value)
{
    SetSingleValue(FRowHeight, Value);
}

void TQuarvelTimelineStyles::SetSeriesHeight(float Value)
{
    SetSingleValue(FSeriesHeight, Value);
}

void TQuarvelTimelineStyles::SetShowGridLines(TQuarvelStyleBoolean Value)
{
    SetByteValue(FShowGridLines, Value);
}

void TQuarvelTimelineStyles::SetShowCurrentTime(TQuarvelStyleBoolean Value)
{
    SetByteValue(FShowCurrentTime, Value);
}

void TQuarvelAdvancedCalendarStyles::SetBackgroundColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FBackgroundColor, Value);
}

void TQuarvelAdvancedCalendarStyles::SetGridColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FGridColor, Value);
}

void TQuarvelAdvancedCalendarStyles::SetHeaderColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FHeaderColor, Value);
}

void TQuarvelAdvancedCalendarStyles::SetHeaderFontColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FHeaderFontColor, Value);
}

void TQuarvelAdvancedCalendarStyles::SetTodayHighlightColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FTodayHighlightColor, Value);
}

void TQuarvelAdvancedCalendarStyles::SetEventDefaultColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FEventDefaultColor, Value);
}

void TQuarvelAdvancedCalendarStyles::SetCurrentTimeColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FCurrentTimeColor, Value);
}

void TQuarvelAdvancedCalendarStyles::SetWeekendColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FWeekendColor, Value);
}

void TQuarvelAdvancedCalendarStyles::SetSelectedDateColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FSelectedDateColor, Value);
}

void TQuarvelAdvancedCalendarStyles::SetHeaderHeight(float Value)
{
    SetSingleValue(FHeaderHeight, Value);
}

void TQuarvelAdvancedCalendarStyles::SetDayHeaderHeight(float Value)
{
    SetSingleValue(FDayHeaderHeight, Value);
}

void TQuarvelAdvancedCalendarStyles::SetTimeColumnWidth(float Value)
{
    SetSingleValue(FTimeColumnWidth, Value);
}

void TQuarvelAdvancedCalendarStyles::SetHourHeight(float Value)
{
    SetSingleValue(FHourHeight, Value);
}

// Separate from SetCurrentTimeColor: choosing a colour does not switch the marker on, and
// switching it off does not clear the colour. The timeline group has a setter of the same name
// that works on its own field.
void TQuarvelAdvancedCalendarStyles::SetShowCurrentTime(TQuarvelStyleBoolean Value)
{
    SetByteValue(FShowCurrentTime, Value);
}

void TQuarvelAdvancedCalendarStyles::SetShowWeekNumbers(TQuarvelStyleBoolean Value)
{
    SetByteValue(FShowWeekNumbers, Value);
}

void TQuarvelLEDMatrixStyles::SetBackgroundColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FBackgroundColor, Value);
}

void TQuarvelLEDMatrixStyles::SetLEDColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FLEDColor, Value);
}

void TQuarvelLEDMatrixStyles::SetOffColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FOffColor, Value);
}

void TQuarvelLEDMatrixStyles::SetEmphasiseColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FEmphasiseColor, Value);
}

void TQuarvelLEDMatrixStyles::SetBorderColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FBorderColor, Value);
}

void TQuarvelLEDMatrixStyles::SetCornerRadius(float Value)
{
    SetSingleValue(FCornerRadius, Value);
}

// The same-class copy is tried first, and the base class is asked only when the helper returns
// false, so a source that was copied is not handled a second time. Source is not examined here;
// null or an object of another class is left for AssignSameClass to judge.
void TQuarvelAdvancedProgressBarStyles::Assign(fw::TPersistent* Source)
{
    if (!AssignSameClass(this, Source))
        fw::TPersistent::Assign(Source);
}

// The setters of this class all report through here, so a different way of reporting needs a
// change in one place only. FOwner is handed on without a test of its own.
void TQuarvelAdvancedProgressBarStyles::Changed()
{
    NotifyOwner(FOwner);
}

void TQuarvelAdvancedProgressBarStyles::SetBackgroundColor(fw::TAlphaColor Value)
{
    // Storing the current value again ends here, so reapplying an unchanged style sends no report
    // to the owner.
    if (FBackgroundColor == Value)
        return;
    // The field is written before Changed runs, so an owner that reads the property back while it
    // is being notified gets the new colour and not the old one.
    FBackgroundColor = Value;
    Changed();
}

void TQuarvelAdvancedProgressBarStyles::SetProgressColor(fw::TAlphaColor Value)
{
    if (FProgressColor == Value)
        return;
    FProgressColor = Value;
    Changed();
}

void TQuarvelAdvancedProgressBarStyles::SetTextColor(fw::TAlphaColor Value)
{
    if (FTextColor == Value)
        return;
    FTextColor = Value;
    Changed();
}

void TQuarvelAdvancedProgressBarStyles::SetStrokeColor(fw::TAlphaColor Value)
{
    if (FStrokeColor == Value)
        return;
    FStrokeColor = Value;
    Changed();
}

void TQuarvelAdvancedProgressBarStyles::SetStrokeThickness(float Value)
{
    // The comparison is exact: from 1.0f, passing 1.0f stops here, while 1.01f counts as a change.
    // NaN equals nothing, not even itself, so passing it twice would store and report it twice.
    if (FStrokeThickness == Value)
        return;
    FStrokeThickness = Value;
    Changed();
}

// The two radii are reported separately. Going from 4.0f by 4.0f to 6.0f by 6.0f gives two
// reports, and during the first one the set reads 6.0f by 4.0f, so an owner must accept uneven
// radii even if only for a moment.
void TQuarvelAdvancedProgressBarStyles::SetXRadius(float Value)
{
    if (FXRadius == Value)
        return;
    FXRadius = Value;
    Changed();
}

void TQuarvelAdvancedProgressBarStyles::SetYRadius(float Value)
{
    if (FYRadius == Value)
        return;
    FYRadius = Value;
    Changed();
}

void TQuarvelAdvancedProgressBarStyles::SetCorners(fw::TCorners Value)
{
    // The corner set is compared as a whole, so adding or removing several corners in one call
    // gives a single report.
    if (FCorners == Value)
        return;
    FCorners = Value;
    Changed();
}

void TQuarvelAdvancedProgressBarStyles::SetCornerType(fw::TCornerType Value)
{
    if (FCornerType == Value)
        return;
    FCornerType = Value;
    Changed();
}

// Follows the same order as the progress bar set. Both classes have a ProgressColor and a
// TextColor, but they are different classes, so a bar set is not a same-class source for a circle
// set.
void TQuarvelAdvancedProgressCircleStyles::Assign(fw::TPersistent* Source)
{
    if (!AssignSameClass(this, Source))
        fw::TPersistent::Assign(Source);
}

// Kept apart from the progress bar's method of the same name; the two classes share only
// NotifyOwner, so an edit here does not alter how the bar reports.
void TQuarvelAdvancedProgressCircleStyles::Changed()
{
    NotifyOwner(FOwner);
}

void TQuarvelAdvancedProgressCircleStyles::SetProgressColor(fw::TAlphaColor Value)
{
    // This test also ends a possible loop: if the owner's reaction sets the same colour again, the
    // nested call finds it already stored and returns without another report.
    if (FProgressColor == Value)
        return;
    FProgressColor = Value;
    Changed();
}

void TQuarvelAdvancedProgressCircleStyles::SetUnusedColor(fw::TAlphaColor Value)
{
    if (FUnusedColor == Value)
        return;
    FUnusedColor = Value;
    Changed();
}

void TQuarvelAdvancedProgressCircleStyles::SetIndicatorColor(fw::TAlphaColor Value)
{
    if (FIndicatorColor == Value)
        return;
    FIndicatorColor = Value;
    Changed();
}

void TQuarvelAdvancedProgressCircleStyles::SetTextColor(fw::TAlphaColor Value)
{
    if (FTextColor == Value)
        return;
    FTextColor = Value;
    Changed();
}

void TQuarvelAdvancedProgressCircleStyles::SetRingThickness(float Value)
{
    if (FRingThickness == Value)
        return;
    FRingThickness = Value;
    Changed();
}

// The size is not checked against FRingThickness, so an indicator wider than the ring is stored as
// given, and the order in which the two are set makes no difference to the result.
void TQuarvelAdvancedProgressCircleStyles::SetIndicatorSize(float Value)
{
    if (FIndicatorSize == Value)
        return;
    FIndicatorSize = Value;
    Changed();
}

} // namespace Quarvel

#include "moc_Quarvel.StyleController.Groups.DataViews.cpp"
