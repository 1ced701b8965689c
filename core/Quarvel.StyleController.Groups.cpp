// The style groups, with their "not set" rules, and the older colour and style sets: typed
// setters and assignment between objects of the same class by reflection.

#include "core/Quarvel.StyleController.h"

#include "framework/Reflection.h"

#include <algorithm>
#include <cmath>

namespace Quarvel {

namespace {

/// Cuts leading and trailing spaces and control characters, so a family of spaces is not set.
QString TrimFamily(const QString& Value)
{
    // First is the index of the first kept character and Last is one past the final one. For two
    // spaces, "Serif" and a tab, the size is 8; First moves to 2, Last drops to 7, and five
    // characters remain.
    qsizetype First = 0;
    qsizetype Last = Value.size();
    // The bounds test comes before the character access, so an empty string never reads index 0.
    // The comparison covers code units up to 0x20; a no-break space, 0xA0, is therefore kept.
    while (First < Last && Value.at(First).unicode() <= 0x20)
        ++First;
    // For a string of three spaces First is already 3 here, so this loop does not run and the
    // length below is 0. Stopping at First also keeps that length from going negative.
    while (Last > First && Value.at(Last - 1).unicode() <= 0x20)
        --Last;
    // The length is Last minus First, so spaces inside the name survive: " My Font " gives "My
    // Font".
    return Value.mid(First, Last - First);
}

/// Runs the owning controller's change notification; any other owner, or none, hears nothing.
void NotifyOwner(fw::TComponent* Owner)
{
    // qobject_cast gives null both for a null owner and for an object of another class, so one
    // test covers both cases and no separate null check is needed.
    if (auto* Controller = qobject_cast<TQuarvelStyleController*>(Owner))
        Controller->NotifyChanged();
}

/// Copies the ordinal, float and string properties of a source of exactly Dest's class (a
/// descendant does not count) through Dest's setters, so each value that differs notifies once
/// and passes its setter's rules. Sets such as Corners are not copied. False when the source
/// does not qualify, so that the caller can refuse it.
bool AssignSameClass(fw::TPersistent* Dest, fw::TPersistent* Source)
{
    // The null test must stay first, because the second half dereferences Source. Comparing
    // meta-object pointers asks for the very same class, which also guarantees that each property
    // listed for Dest exists in Source.
    if (!Source || Source->metaObject() != Dest->metaObject())
        return false;
    // The copy is not one atomic step. Each setter notifies for itself, so with three differing
    // colours the controller is notified three times, the first two while Dest still holds a
    // mixture of old and new values. A listener must cope with such half-copied states.
    for (const fw::TPropInfo* Info : fw::GetPropList(Dest->metaObject())) {
        // The list names the kinds that are copied and not those left out, so a property of a new
        // kind is skipped until it is added here.
        switch (Info->Kind) {
        case fw::TPropKind::pkInteger:
        case fw::TPropKind::pkInt64:
        case fw::TPropKind::pkBoolean:
        case fw::TPropKind::pkEnumeration:
        case fw::TPropKind::pkFloat:
        case fw::TPropKind::pkString:
            // The value is read from Source and written to Dest using the same property record,
            // which is valid for both because their classes are identical. Assigning an object to
            // itself writes back equal values, so the setters find nothing to do for ordinary
            // numbers.
            fw::WriteProp(Dest, *Info, fw::ReadProp(Source, *Info));
            break;
        default:
            break;
        }
    }
    // True means that the source was accepted, not that something changed; two equal objects also
    // give true. Callers use it to decide against the inherited Assign, so it must not depend on
    // the number of values written.
    return true;
}

} // namespace

// Shared by the colour setters of all the style groups. Field is a reference to the member of the
// derived class, so the helper can compare and store without knowing which property it serves.
void TQuarvelStyleGroup::SetIntegerValue(fw::TAlphaColor& Field, fw::TAlphaColor Value)
{
    // Leaving here when nothing changes also ends a loop in which a listener answers a
    // notification by setting the same colour again.
    if (Field == Value)
        return;
    // The value is stored before Changed runs, so that a listener which reads the group during the
    // notification already gets the new colour.
    Field = Value;
    Changed();
}

// Shared by the size, opacity and duration setters of the groups. Any negative number becomes -1,
// the single mark for "not set"; 0 and above are stored unchanged. From 4, the inputs -3 and then
// -7 cause one change to -1 and then none.
void TQuarvelStyleGroup::SetSingleValue(float& Field, float Value)
{
    // This has to come before the comparison. Otherwise -3 would differ from a stored -1 and a
    // group that is already unset would notify again.
    if (Value < 0.0f)
        Value = -1.0f;
    // A not-a-number value never compares equal, so it is always stored.
    if (Field == Value)
        return;
    // The comparison above is exact, with no tolerance, so even a tiny difference such as 12
    // against 12.0001 reaches this line and notifies.
    Field = Value;
    Changed();
}

// The enum needs no range rule like that of the float helper, since sbNotSet is an enumerator of
// its own. Going back to sbNotSet is an ordinary change and is notified like any other.
void TQuarvelStyleGroup::SetByteValue(TQuarvelStyleBoolean& Field, TQuarvelStyleBoolean Value)
{
    if (Field == Value)
        return;
    Field = Value;
    Changed();
}

// The test compares the text itself, with case taken into account. Qt treats a null and an empty
// string as equal, so clearing a string that is already empty does not notify. Any tidying of the
// text has to be done by the caller beforehand.
void TQuarvelStyleGroup::SetStringValue(QString& Field, const QString& Value)
{
    if (Field == Value)
        return;
    Field = Value;
    Changed();
}

// The four Set...Value helpers come through here after a store, so this is the place where a group
// change turns into a controller notification. It passes no detail on which property changed.
void TQuarvelStyleGroup::Changed()
{
    NotifyOwner(FOwner);
}

// One implementation serves all derived groups, because metaObject is virtual and returns the
// class of the real object. A null source or one of another class, even a descendant, goes on to
// the framework's Assign.
void TQuarvelStyleGroup::Assign(fw::TPersistent* Source)
{
    if (!AssignSameClass(this, Source))
        fw::TPersistent::Assign(Source);
}

// The checked and unchecked colours are held apart, so changing one leaves the other untouched and
// a theme that wants both has to make two calls.
void TQuarvelAdvancedRadioButtonStyles::SetCheckedColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FCheckedColor, Value);
}

void TQuarvelAdvancedRadioButtonStyles::SetUncheckedColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FUncheckedColor, Value);
}

void TQuarvelAdvancedRadioButtonStyles::SetBorderColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FBorderColor, Value);
}

void TQuarvelAdvancedRadioButtonStyles::SetHoverColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FHoverColor, Value);
}

// The focus ring has its own field and does not follow the border or hover colour when those are
// changed.
void TQuarvelAdvancedRadioButtonStyles::SetFocusRingColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FFocusRingColor, Value);
}

void TQuarvelAdvancedRadioButtonStyles::SetTextColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FTextColor, Value);
}

// A size of 0 is stored as given and differs from unset, so a reader that centres something in the
// circle must allow for a size of 0.
void TQuarvelAdvancedRadioButtonStyles::SetCircleSize(float Value)
{
    SetSingleValue(FCircleSize, Value);
}

void TQuarvelAdvancedRadioButtonStyles::SetTextPadding(float Value)
{
    SetSingleValue(FTextPadding, Value);
}

// The three gradient colours, cool, mid and hot, are stored without any check on how they relate.
// After a change to one, the mid colour is not recalculated from its neighbours.
void TQuarvelAdvancedRatingStyles::SetCoolColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FCoolColor, Value);
}

void TQuarvelAdvancedRatingStyles::SetMidColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FMidColor, Value);
}

void TQuarvelAdvancedRatingStyles::SetHotColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FHotColor, Value);
}

void TQuarvelAdvancedRatingStyles::SetTextColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FTextColor, Value);
}

void TQuarvelAdvancedRatingStyles::SetSelectedTextColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FSelectedTextColor, Value);
}

void TQuarvelAdvancedRatingStyles::SetUnselectedOpacity(float Value)
{
    SetSingleValue(FUnselectedOpacity, std::min(Value, 1.0f));
}

void TQuarvelAdvancedRatingStyles::SetItemSpacing(float Value)
{
    SetSingleValue(FItemSpacing, Value);
}

// Turning the gradient off keeps the colours that were set for it, so they are used again
// unchanged once it is turned back on.
void TQuarvelAdvancedRatingStyles::SetShowGradient(TQuarvelStyleBoolean Value)
{
    SetByteValue(FShowGradient, Value);
}

void TQuarvelBadgeStyles::SetBadgeColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FBadgeColor, Value);
}

void TQuarvelBadgeStyles::SetTextColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FTextColor, Value);
}

// The font size is taken as it comes, without a lower limit for readability; 0 and 0.5 are both
// stored.
void TQuarvelBadgeStyles::SetFontSize(float Value)
{
    SetSingleValue(FFontSize, Value);
}

void TQuarvelBadgeStyles::SetBorderRadius(float Value)
{
    SetSingleValue(FBorderRadius, Value);
}

// This does not clear or compute FBorderRadius. Both settings can be present at once, and which of
// them wins is decided by the code that reads the group.
void TQuarvelBadgeStyles::SetAutoRadius(TQuarvelStyleBoolean Value)
{
    SetByteValue(FAutoRadius, Value);
}

// Making the border invisible does not reset its colour or thickness, so showing it again needs no
// further calls.
void TQuarvelAdvancedImageStyles::SetBorderVisible(TQuarvelStyleBoolean Value)
{
    SetByteValue(FBorderVisible, Value);
}

void TQuarvelAdvancedImageStyles::SetBorderColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FBorderColor, Value);
}

// A thickness of 0 and an invisible border are two separate records; writing one does not update
// the other.
void TQuarvelAdvancedImageStyles::SetBorderThickness(float Value)
{
    SetSingleValue(FBorderThickness, Value);
}

void TQuarvelAdvancedImageStyles::SetCornerRadius(float Value)
{
    SetSingleValue(FCornerRadius, Value);
}

// The only setting of this group handled here. A width of -1 hands the choice back to whoever
// reads it, while 0 is a definite width.
void TQuarvelDateTimeEditorStyles::SetButtonWidth(float Value)
{
    SetSingleValue(FButtonWidth, Value);
}

void TQuarvelToastStyles::SetTranslucent(TQuarvelStyleBoolean Value)
{
    SetByteValue(FTranslucent, Value);
}

void TQuarvelToastStyles::SetCompactMode(TQuarvelStyleBoolean Value)
{
    SetByteValue(FCompactMode, Value);
}

// Zero is stored like any other width and does not stand for "no limit"; the value that marks a
// missing limit is -1.
void TQuarvelToastStyles::SetMaxWidth(float Value)
{
    SetSingleValue(FMaxWidth, Value);
}

// Trimming happens before the comparison, so " Serif " over a stored "Serif" is no change. A name
// made up of spaces becomes empty and thus equals a family that was never given.
void TQuarvelFontStyles::SetFamily(const QString& Value)
{
    SetStringValue(FFamily, TrimFamily(Value));
}

// Family and size are stored one by one. Changing a font from one family and size to another
// notifies twice, the first time with the new family and the old size if they are set in that
// order.
void TQuarvelFontStyles::SetSize(float Value)
{
    SetSingleValue(FSize, Value);
}

// The colour value is stored whole and there is no separate opacity setting for the overlay in
// this group's setters.
void TQuarvelDialogStyles::SetOverlayColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FOverlayColor, Value);
}

void TQuarvelDialogStyles::SetDialogBackgroundColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FDialogBackgroundColor, Value);
}

void TQuarvelDialogStyles::SetTextColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FTextColor, Value);
}

void TQuarvelDialogStyles::SetProgressColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FProgressColor, Value);
}

// The radius is kept even if it exceeds half the dialog's height, because the group does not know
// the dialog's size.
void TQuarvelDialogStyles::SetCornerRadius(float Value)
{
    SetSingleValue(FCornerRadius, Value);
}

void TQuarvelStandardControlStyles::SetTextColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FTextColor, Value);
}

void TQuarvelAdvancedButtonStyles::SetCornerRadius(float Value)
{
    SetSingleValue(FCornerRadius, Value);
}

// The scale runs from 0 to 1. A caller thinking in per cent who passes 50 ends up with 1, fully
// opaque, because the minimum cuts it off; half opacity is 0.5.
void TQuarvelAdvancedButtonStyles::SetDisabledOpacity(float Value)
{
    SetSingleValue(FDisabledOpacity, std::min(Value, 1.0f));
}

// This value is a lower bound for a height held elsewhere; storing it resizes no button by itself,
// it merely notifies the controller.
void TQuarvelAdvancedButtonStyles::SetMinimumHeight(float Value)
{
    SetSingleValue(FMinimumHeight, Value);
}

// The four effect switches of this group, focus ring, ripple, hover and shadow, are independent.
// Each call compares its own field, so turning all four on sends up to four notifications.
void TQuarvelAdvancedButtonStyles::SetShowFocusRing(TQuarvelStyleBoolean Value)
{
    SetByteValue(FShowFocusRing, Value);
}

void TQuarvelAdvancedButtonStyles::SetRippleEffect(TQuarvelStyleBoolean Value)
{
    SetByteValue(FRippleEffect, Value);
}

void TQuarvelAdvancedButtonStyles::SetHoverEffect(TQuarvelStyleBoolean Value)
{
    SetByteValue(FHoverEffect, Value);
}

void TQuarvelAdvancedButtonStyles::SetDropShadow(TQuarvelStyleBoolean Value)
{
    SetByteValue(FDropShadow, Value);
}

// Writing 0 returns the indicator colour to its usual starting value; there is no separate flag
// that says whether a custom colour is in use.
void TQuarvelOptionSelectorStyles::SetCustomIndicatorColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FCustomIndicatorColor, Value);
}

void TQuarvelOptionSelectorStyles::SetFontColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FFontColor, Value);
}

void TQuarvelOptionSelectorStyles::SetSelectedFontColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FSelectedFontColor, Value);
}

// Negative padding cannot be stored, so this setter cannot be used to pull items closer together
// than their own edges; -4 ends up as -1.
void TQuarvelOptionSelectorStyles::SetItemPadding(float Value)
{
    SetSingleValue(FItemPadding, Value);
}

void TQuarvelOptionSelectorStyles::SetAnimated(TQuarvelStyleBoolean Value)
{
    SetByteValue(FAnimated, Value);
}

// Only negatives are altered, so a very long duration is accepted. Nor does a duration of 0 turn
// FAnimated off; a reader has to look at both.
void TQuarvelOptionSelectorStyles::SetAnimationDuration(float Value)
{
    SetSingleValue(FAnimationDuration, Value);
}

void TQuarvelLetterSelectorStyles::SetBackgroundColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FBackgroundColor, Value);
}

// Button size and spacing are separate, so the pitch from one button to the next is the sum of
// both. With a size of 30 and a spacing of 4 that is 34, but an unset spacing would wrongly turn
// it into 29.
void TQuarvelLetterSelectorStyles::SetButtonSize(float Value)
{
    SetSingleValue(FButtonSize, Value);
}

void TQuarvelLetterSelectorStyles::SetButtonSpacing(float Value)
{
    SetSingleValue(FButtonSpacing, Value);
}

void TQuarvelLetterSelectorStyles::SetHoverEnabled(TQuarvelStyleBoolean Value)
{
    SetByteValue(FHoverEnabled, Value);
}

void TQuarvelPassLockStyles::SetButtonFontSize(float Value)
{
    SetSingleValue(FButtonFontSize, Value);
}

// Choosing automatic sizing leaves a fixed size in FButtonFontSize, so the earlier size is still
// available if automatic sizing is turned off again.
void TQuarvelPassLockStyles::SetAutoSizeButtonFont(TQuarvelStyleBoolean Value)
{
    SetByteValue(FAutoSizeButtonFont, Value);
}

void TQuarvelTileListStyles::SetItemSpacing(float Value)
{
    SetSingleValue(FItemSpacing, Value);
}

void TQuarvelTileListStyles::SetFillLastLine(TQuarvelStyleBoolean Value)
{
    SetByteValue(FFillLastLine, Value);
}

void TQuarvelTileListStyles::SetAnimateTiles(TQuarvelStyleBoolean Value)
{
    SetByteValue(FAnimateTiles, Value);
}

// Fill and stroke are set apart, so a new fill does not bring a matching outline with it.
void TQuarvelCalloutStyles::SetFillColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FFillColor, Value);
}

void TQuarvelCalloutStyles::SetStrokeColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FStrokeColor, Value);
}

void TQuarvelCalloutStyles::SetStrokeThickness(float Value)
{
    SetSingleValue(FStrokeThickness, Value);
}

void TQuarvelCalloutStyles::SetCornerRadius(float Value)
{
    SetSingleValue(FCornerRadius, Value);
}

// The callout measurements are checked one at a time for negatives and not against each other. A
// tip radius of 20 on a width of 10 is stored, and the drawing code has to deal with it.
void TQuarvelCalloutStyles::SetCalloutWidth(float Value)
{
    SetSingleValue(FCalloutWidth, Value);
}

void TQuarvelCalloutStyles::SetCalloutLength(float Value)
{
    SetSingleValue(FCalloutLength, Value);
}

void TQuarvelCalloutStyles::SetCalloutCurve(float Value)
{
    SetSingleValue(FCalloutCurve, Value);
}

// Zero asks for a sharp tip and is a stored choice; -1 leaves the shape of the tip open.
void TQuarvelCalloutStyles::SetCalloutTipRadius(float Value)
{
    SetSingleValue(FCalloutTipRadius, Value);
}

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

// Holds the colour for alternate rows only. The fill of the other rows comes from a different
// field, so both may need setting when the contrast changes.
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
    SetSingleValue(FConnectorThickness, Value);
}

// Hiding the connectors leaves their colour and thickness stored, so code that reserves room for
// lines has to test this switch and not the thickness alone.
void TQuarvelAdvancedTreeViewStyles::SetShowConnectors(TQuarvelStyleBoolean Value)
{
    SetByteValue(FShowConnectors, Value);
}

// Indentation grows with depth, so a small change here shows most in deep nodes: at a width of 16,
// a node three levels down is moved by 48. An unset -1 must be replaced before multiplying.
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

void TQuarvelOrgChartStyles::SetConnectorColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FConnectorColor, Value);
}

void TQuarvelOrgChartStyles::SetConnectorThickness(float Value)
{
    SetSingleValue(FConnectorThickness, Value);
}

// The button size is not tied to the connector thickness, and neither setter raises the other to
// fit.
void TQuarvelOrgChartStyles::SetConnectorButtonSize(float Value)
{
    SetSingleValue(FConnectorButtonSize, Value);
}

void TQuarvelOrgChartStyles::SetNodeWidth(float Value)
{
    SetSingleValue(FNodeWidth, Value);
}

void TQuarvelOrgChartStyles::SetNodeHeight(float Value)
{
    SetSingleValue(FNodeHeight, Value);
}

// Horizontal and vertical spacing can differ. Setting both to the same number still takes two
// calls and, if both differ from before, sends two notifications.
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

// Here a negative width is folded to -1 as in all SetSingleValue setters, so a stored width below
// 0 has just one meaning.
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

// X and Y radii are independent, which allows elliptical corners. Unlike the SetXRadius of the
// panel styles further down, this one folds negatives to -1.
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

// Has its own size apart from the ordinary label, and does not follow it. Scaling the text of a
// timeline means changing both.
void TQuarvelTimelineStyles::SetSeriesLabelFontSize(float Value)
{
    SetSingleValue(FSeriesLabelFontSize, Value);
}

void TQuarvelTimelineStyles::SetRowHeight(float Value)
{
    SetSingleValue(FRowHeight, Value);
}

// Not compared with the row height, so a series of 40 in rows of 30 is accepted here and any
// overlap is a matter for the layout.
void TQuarvelTimelineStyles::SetSeriesHeight(float Value)
{
    SetSingleValue(FSeriesHeight, Value);
}

void TQuarvelTimelineStyles::SetShowGridLines(TQuarvelStyleBoolean Value)
{
    SetByteValue(FShowGridLines, Value);
}

// The switch alone is stored; moving the time mark along is not done by the style group.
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

// Setting this colour does not turn the time mark on. Its visibility is held in FShowCurrentTime,
// so a new colour may have no visible effect.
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

// The hour height is the scale between time and distance: at 60, an event of one and a half hours
// takes 90. Since 0 and -1 can both be stored, a reader must handle them before converting a
// distance back to a time.
void TQuarvelAdvancedCalendarStyles::SetHourHeight(float Value)
{
    SetSingleValue(FHourHeight, Value);
}

void TQuarvelAdvancedCalendarStyles::SetShowCurrentTime(TQuarvelStyleBoolean Value)
{
    SetByteValue(FShowCurrentTime, Value);
}

// Showing week numbers does not widen the time column; FTimeColumnWidth keeps the value it was
// given.
void TQuarvelAdvancedCalendarStyles::SetShowWeekNumbers(TQuarvelStyleBoolean Value)
{
    SetByteValue(FShowWeekNumbers, Value);
}

void TQuarvelSignatureCaptureStyles::SetPenColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FPenColor, Value);
}

// A change is stored for whoever draws next. Strokes already captured are not touched by this
// call, which knows of nothing but the field.
void TQuarvelSignatureCaptureStyles::SetPenThickness(float Value)
{
    SetSingleValue(FPenThickness, Value);
}

void TQuarvelSignatureCaptureStyles::SetBackgroundColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FBackgroundColor, Value);
}

void TQuarvelSignatureCaptureStyles::SetBackgroundTextColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FBackgroundTextColor, Value);
}

// The size is stored even when no background text is in use; there is no setter for the text
// itself among those of this group here.
void TQuarvelSignatureCaptureStyles::SetBackgroundTextSize(float Value)
{
    SetSingleValue(FBackgroundTextSize, Value);
}

void TQuarvelSignatureCaptureStyles::SetBorderColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FBorderColor, Value);
}

void TQuarvelSignatureCaptureStyles::SetBorderThickness(float Value)
{
    SetSingleValue(FBorderThickness, Value);
}

// The radius is independent of the border thickness, so rounded corners can be requested with a
// thickness of 0.
void TQuarvelSignatureCaptureStyles::SetBorderRadius(float Value)
{
    SetSingleValue(FBorderRadius, Value);
}

void TQuarvelActionSheetStyles::SetSheetBackgroundColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FSheetBackgroundColor, Value);
}

void TQuarvelActionSheetStyles::SetSheetCornerRadius(float Value)
{
    SetSingleValue(FSheetCornerRadius, Value);
}

// Padding and content spacing are two different fields, the first to be kept when only the
// distance between the entries is to change.
void TQuarvelActionSheetStyles::SetSheetPadding(float Value)
{
    SetSingleValue(FSheetPadding, Value);
}

void TQuarvelActionSheetStyles::SetContentSpacing(float Value)
{
    SetSingleValue(FContentSpacing, Value);
}

void TQuarvelActionSheetStyles::SetMaxWidth(float Value)
{
    SetSingleValue(FMaxWidth, Value);
}

void TQuarvelActionSheetStyles::SetCloseButtonHeight(float Value)
{
    SetSingleValue(FCloseButtonHeight, Value);
}

// An opacity above 1 is cut to 1 before it is stored. As a result 3 and then 1 make a single
// change, because both arrive at the comparison as 1.
void TQuarvelActionSheetStyles::SetDimOpacity(float Value)
{
    SetSingleValue(FDimOpacity, std::min(Value, 1.0f));
}

void TQuarvelActionSheetStyles::SetAnimationDuration(float Value)
{
    SetSingleValue(FAnimationDuration, Value);
}

void TQuarvelSearchComboBoxStyles::SetBackgroundColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FBackgroundColor, Value);
}

void TQuarvelSearchComboBoxStyles::SetBorderColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FBorderColor, Value);
}

// Kept next to the normal border colour, not in place of it, so leaving the focused state needs no
// saved copy of the old colour.
void TQuarvelSearchComboBoxStyles::SetFocusBorderColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FFocusBorderColor, Value);
}

void TQuarvelSearchComboBoxStyles::SetFontColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FFontColor, Value);
}

void TQuarvelSearchComboBoxStyles::SetPlaceholderColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FPlaceholderColor, Value);
}

void TQuarvelSearchComboBoxStyles::SetDropDownColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FDropDownColor, Value);
}

void TQuarvelSearchComboBoxStyles::SetHighlightColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FHighlightColor, Value);
}

// Selected and highlighted entries have separate colours, since an entry can be pointed at without
// being chosen. Restyling all nine colours of this group sends at most nine notifications.
void TQuarvelSearchComboBoxStyles::SetSelectedColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FSelectedColor, Value);
}

void TQuarvelSearchComboBoxStyles::SetSelectedTextColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FSelectedTextColor, Value);
}

// Has no lower limit above 0. Code that divides the height of the list by this to count visible
// rows must first rule out 0 and -1.
void TQuarvelSearchComboBoxStyles::SetItemHeight(float Value)
{
    SetSingleValue(FItemHeight, Value);
}

void TQuarvelSearchComboBoxStyles::SetCornerRadius(float Value)
{
    SetSingleValue(FCornerRadius, Value);
}

void TQuarvelTabBarStyles::SetBackgroundColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FBackgroundColor, Value);
}

void TQuarvelTabBarStyles::SetBorderColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FBorderColor, Value);
}

void TQuarvelTabBarStyles::SetSelectedColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FSelectedColor, Value);
}

void TQuarvelTabBarStyles::SetUnselectedColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FUnselectedColor, Value);
}

void TQuarvelTabBarStyles::SetIndicatorColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FIndicatorColor, Value);
}

void TQuarvelTabBarStyles::SetIconSize(float Value)
{
    SetSingleValue(FIconSize, Value);
}

void TQuarvelTabBarStyles::SetShowLabels(TQuarvelStyleBoolean Value)
{
    SetByteValue(FShowLabels, Value);
}

void TQuarvelTabBarStyles::SetAnimated(TQuarvelStyleBoolean Value)
{
    SetByteValue(FAnimated, Value);
}

void TQuarvelTabBarStyles::SetAnimationDuration(float Value)
{
    SetSingleValue(FAnimationDuration, Value);
}

void TQuarvelNumericStepperStyles::SetBackgroundColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FBackgroundColor, Value);
}

void TQuarvelNumericStepperStyles::SetBorderColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FBorderColor, Value);
}

void TQuarvelNumericStepperStyles::SetButtonColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FButtonColor, Value);
}

void TQuarvelNumericStepperStyles::SetButtonTextColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FButtonTextColor, Value);
}

void TQuarvelNumericStepperStyles::SetFontColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FFontColor, Value);
}

// The width applies to a single value for the buttons; the group has no setter here that makes two
// buttons differ.
void TQuarvelNumericStepperStyles::SetButtonWidth(float Value)
{
    SetSingleValue(FButtonWidth, Value);
}

void TQuarvelNumericStepperStyles::SetCornerRadius(float Value)
{
    SetSingleValue(FCornerRadius, Value);
}

void TQuarvelChipsStyles::SetChipColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FChipColor, Value);
}

void TQuarvelChipsStyles::SetTextColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FTextColor, Value);
}

void TQuarvelChipsStyles::SetSelectedColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FSelectedColor, Value);
}

void TQuarvelChipsStyles::SetSelectedTextColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FSelectedTextColor, Value);
}

void TQuarvelChipsStyles::SetChipHeight(float Value)
{
    SetSingleValue(FChipHeight, Value);
}

// Spacing of 0 puts chips edge to edge and is kept as a choice; only a negative number means that
// no spacing was given.
void TQuarvelChipsStyles::SetSpacing(float Value)
{
    SetSingleValue(FSpacing, Value);
}

void TQuarvelCardStyles::SetBackgroundColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FBackgroundColor, Value);
}

void TQuarvelCardStyles::SetBorderColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FBorderColor, Value);
}

void TQuarvelCardStyles::SetTitleColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FTitleColor, Value);
}

void TQuarvelCardStyles::SetTextColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FTextColor, Value);
}

void TQuarvelCardStyles::SetCornerRadius(float Value)
{
    SetSingleValue(FCornerRadius, Value);
}

// The padding is one number for the card and is not enlarged when the corner radius grows, so a
// large radius may need a larger padding set by the caller.
void TQuarvelCardStyles::SetContentPadding(float Value)
{
    SetSingleValue(FContentPadding, Value);
}

// Stores a three-way choice, so a card that says nothing on shadows can be told apart from one
// that refuses them.
void TQuarvelCardStyles::SetShadow(TQuarvelStyleBoolean Value)
{
    SetByteValue(FShadow, Value);
}

void TQuarvelNavMenuStyles::SetTextColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FTextColor, Value);
}

void TQuarvelNavMenuStyles::SetSelectedColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FSelectedColor, Value);
}

void TQuarvelNavMenuStyles::SetSelectedTextColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FSelectedTextColor, Value);
}

void TQuarvelNavMenuStyles::SetBackgroundColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FBackgroundColor, Value);
}

void TQuarvelNavMenuStyles::SetItemHeight(float Value)
{
    SetSingleValue(FItemHeight, Value);
}

void TQuarvelNavMenuStyles::SetIconSize(float Value)
{
    SetSingleValue(FIconSize, Value);
}

void TQuarvelValidatedEditStyles::SetErrorColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FErrorColor, Value);
}

void TQuarvelValidatedEditStyles::SetValidColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FValidColor, Value);
}

void TQuarvelValidatedEditStyles::SetHelpTextColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FHelpTextColor, Value);
}

// Controls whether a valid entry is shown as such; the colour for it lives in FValidColor and can
// be set in any order with this switch.
void TQuarvelValidatedEditStyles::SetShowValidState(TQuarvelStyleBoolean Value)
{
    SetByteValue(FShowValidState, Value);
}

void TQuarvelValidatedEditStyles::SetEditHeight(float Value)
{
    SetSingleValue(FEditHeight, Value);
}

void TQuarvelSliderStyles::SetFillColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FFillColor, Value);
}

void TQuarvelSliderStyles::SetTrackColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FTrackColor, Value);
}

void TQuarvelSliderStyles::SetLabelColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FLabelColor, Value);
}

// The thumb may be set smaller than the track thickness; neither setter checks the other field.
void TQuarvelSliderStyles::SetThumbSize(float Value)
{
    SetSingleValue(FThumbSize, Value);
}

void TQuarvelSliderStyles::SetTrackThickness(float Value)
{
    SetSingleValue(FTrackThickness, Value);
}

void TQuarvelStepperStyles::SetActiveColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FActiveColor, Value);
}

void TQuarvelStepperStyles::SetDoneColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FDoneColor, Value);
}

void TQuarvelStepperStyles::SetPendingColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FPendingColor, Value);
}

void TQuarvelStepperStyles::SetErrorColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FErrorColor, Value);
}

void TQuarvelStepperStyles::SetTextColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FTextColor, Value);
}

void TQuarvelStepperStyles::SetCircleSize(float Value)
{
    SetSingleValue(FCircleSize, Value);
}

void TQuarvelStepperStyles::SetLineThickness(float Value)
{
    SetSingleValue(FLineThickness, Value);
}

void TQuarvelEmojiPickerStyles::SetBackgroundColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FBackgroundColor, Value);
}

void TQuarvelEmojiPickerStyles::SetBorderColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FBorderColor, Value);
}

void TQuarvelEmojiPickerStyles::SetTextColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FTextColor, Value);
}

void TQuarvelEmojiPickerStyles::SetHoverColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FHoverColor, Value);
}

void TQuarvelEmojiPickerStyles::SetAccentColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FAccentColor, Value);
}

void TQuarvelEmojiPickerStyles::SetCellSize(float Value)
{
    SetSingleValue(FCellSize, Value);
}

void TQuarvelEmojiPickerStyles::SetCornerRadius(float Value)
{
    SetSingleValue(FCornerRadius, Value);
}

void TQuarvelCameraStyles::SetBackgroundColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FBackgroundColor, Value);
}

void TQuarvelCameraStyles::SetControlColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FControlColor, Value);
}

void TQuarvelCameraStyles::SetTextColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FTextColor, Value);
}

void TQuarvelCameraStyles::SetGuideColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FGuideColor, Value);
}

void TQuarvelCameraStyles::SetBorderColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FBorderColor, Value);
}

void TQuarvelCameraStyles::SetAccentColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FAccentColor, Value);
}

void TQuarvelCameraStyles::SetCornerRadius(float Value)
{
    SetSingleValue(FCornerRadius, Value);
}

void TQuarvelMediaPlayerStyles::SetBackgroundColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FBackgroundColor, Value);
}

void TQuarvelMediaPlayerStyles::SetBarColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FBarColor, Value);
}

void TQuarvelMediaPlayerStyles::SetControlColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FControlColor, Value);
}

void TQuarvelMediaPlayerStyles::SetTextColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FTextColor, Value);
}

void TQuarvelMediaPlayerStyles::SetAccentColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FAccentColor, Value);
}

void TQuarvelMediaPlayerStyles::SetCornerRadius(float Value)
{
    SetSingleValue(FCornerRadius, Value);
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

// A third colour beside the lit and unlit ones, stored independently, so a change to the normal
// LED colour does not carry over to emphasised parts.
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

void TQuarvelChatViewStyles::SetBackgroundColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FBackgroundColor, Value);
}

void TQuarvelChatViewStyles::SetIncomingColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FIncomingColor, Value);
}

void TQuarvelChatViewStyles::SetIncomingTextColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FIncomingTextColor, Value);
}

void TQuarvelChatViewStyles::SetOutgoingColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FOutgoingColor, Value);
}

void TQuarvelChatViewStyles::SetOutgoingTextColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FOutgoingTextColor, Value);
}

void TQuarvelChatViewStyles::SetAccentColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FAccentColor, Value);
}

void TQuarvelChatViewStyles::SetBubbleRadius(float Value)
{
    SetSingleValue(FBubbleRadius, Value);
}

void TQuarvelColorPickerStyles::SetAccentColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FAccentColor, Value);
}

void TQuarvelColorPickerStyles::SetBorderColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FBorderColor, Value);
}

void TQuarvelColorPickerStyles::SetSwatchSize(float Value)
{
    SetSingleValue(FSwatchSize, Value);
}

void TQuarvelColorPickerStyles::SetCornerRadius(float Value)
{
    SetSingleValue(FCornerRadius, Value);
}

// The text is stored without trimming or checking, unlike a font family. Even an added space
// counts as a change and notifies, and malformed text is left for the reader to find.
void TQuarvelColorPickerStyles::SetSwatches(const QString& Value)
{
    SetStringValue(FSwatches, Value);
}

void TQuarvelSkeletonStyles::SetBoneColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FBoneColor, Value);
}

void TQuarvelSkeletonStyles::SetShineColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FShineColor, Value);
}

// Applies to the placeholder shapes only through whoever reads it; a stored 0 asks for square
// shapes and must not be taken for an unset radius.
void TQuarvelSkeletonStyles::SetCornerRadius(float Value)
{
    SetSingleValue(FCornerRadius, Value);
}

void TQuarvelEmptyStateStyles::SetIconColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FIconColor, Value);
}

void TQuarvelEmptyStateStyles::SetTitleColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FTitleColor, Value);
}

// Icon, title and message colours are three fields with no fallback between them, so a message
// colour left at 0 does not take over the title colour here.
void TQuarvelEmptyStateStyles::SetMessageColor(fw::TAlphaColor Value)
{
    SetIntegerValue(FMessageColor, Value);
}

// This class and the sets below repeat the Assign pattern of the style groups. The source must be
// of exactly this class; anything else, null included, goes to the framework's Assign.
void TQuarvelAdvancedGridColors::Assign(fw::TPersistent* Source)
{
    if (!AssignSameClass(this, Source))
        fw::TPersistent::Assign(Source);
}

// Called by the setters after the field has been written. Keep that order, since the controller
// may read the set while it is being notified.
void TQuarvelAdvancedGridColors::Changed()
{
    NotifyOwner(FOwner);
}

// Does the comparison, the store and the notification in the setter itself, with the same effect
// as SetIntegerValue in the style groups: an equal colour leaves without notifying.
void TQuarvelAdvancedGridColors::SetHeaderBackgroundColor(fw::TAlphaColor Value)
{
    if (FHeaderBackgroundColor == Value)
        return;
    FHeaderBackgroundColor = Value;
    Changed();
}

void TQuarvelAdvancedGridColors::SetHeaderFontColor(fw::TAlphaColor Value)
{
    if (FHeaderFontColor == Value)
        return;
    FHeaderFontColor = Value;
    Changed();
}

void TQuarvelAdvancedGridColors::SetBackgroundColor(fw::TAlphaColor Value)
{
    if (FBackgroundColor == Value)
        return;
    FBackgroundColor = Value;
    Changed();
}

void TQuarvelAdvancedGridColors::SetFontColor(fw::TAlphaColor Value)
{
    if (FFontColor == Value)
        return;
    FFontColor = Value;
    Changed();
}

void TQuarvelAdvancedGridColors::SetBorderColor(fw::TAlphaColor Value)
{
    if (FBorderColor == Value)
        return;
    FBorderColor = Value;
    Changed();
}

// One of several row colours that are stored without priority. Which one applies to a row that is
// alternate, selected and hovered at once is decided by the reader.
void TQuarvelAdvancedGridColors::SetAlternateRowColor(fw::TAlphaColor Value)
{
    if (FAlternateRowColor == Value)
        return;
    FAlternateRowColor = Value;
    Changed();
}

void TQuarvelAdvancedGridColors::SetSelectedRowColor(fw::TAlphaColor Value)
{
    if (FSelectedRowColor == Value)
        return;
    FSelectedRowColor = Value;
    Changed();
}

void TQuarvelAdvancedGridColors::SetHoverColor(fw::TAlphaColor Value)
{
    if (FHoverColor == Value)
        return;
    FHoverColor = Value;
    Changed();
}

// Corners is a set and keeps the value of the target object after a successful copy, as
// AssignSameClass passes over sets. Call SetCorners as well when the corners are to match.
void TQuarvelAdvancedPanelStyles::Assign(fw::TPersistent* Source)
{
    if (!AssignSameClass(this, Source))
        fw::TPersistent::Assign(Source);
}

void TQuarvelAdvancedPanelStyles::Changed()
{
    NotifyOwner(FOwner);
}

// The whole set is compared and replaced in one step, so switching two corners together sends one
// notification and no half-changed set is seen.
void TQuarvelAdvancedPanelStyles::SetCorners(fw::TCorners Value)
{
    if (FCorners == Value)
        return;
    FCorners = Value;
    Changed();
}

void TQuarvelAdvancedPanelStyles::SetCornerType(fw::TCornerType Value)
{
    if (FCornerType == Value)
        return;
    FCornerType = Value;
    Changed();
}

void TQuarvelAdvancedPanelStyles::SetFillColor(fw::TAlphaColor Value)
{
    if (FFillColor == Value)
        return;
    FFillColor = Value;
    Changed();
}

// Stores the number as it is, with no folding of negatives: -5 stays -5 here, whereas a style
// group would store -1. Readers of this class cannot rely on -1 as the only negative value.
void TQuarvelAdvancedPanelStyles::SetFooterHeight(float Value)
{
    if (FFooterHeight == Value)
        return;
    FFooterHeight = Value;
    Changed();
}

void TQuarvelAdvancedPanelStyles::SetHeaderHeight(float Value)
{
    if (FHeaderHeight == Value)
        return;
    FHeaderHeight = Value;
    Changed();
}

void TQuarvelAdvancedPanelStyles::SetStrokeColor(fw::TAlphaColor Value)
{
    if (FStrokeColor == Value)
        return;
    FStrokeColor = Value;
    Changed();
}

// The comparison is exact, and a not-a-number thickness never equals the stored one, so setting it
// repeatedly stores and notifies each time.
void TQuarvelAdvancedPanelStyles::SetStrokeThickness(float Value)
{
    if (FStrokeThickness == Value)
        return;
    FStrokeThickness = Value;
    Changed();
}

// The radii are set one axis at a time. Going from 0 and 0 to 8 and 8 notifies first with 8 and 0,
// so a listener that redraws at once shows an uneven corner for a moment.
void TQuarvelAdvancedPanelStyles::SetXRadius(float Value)
{
    if (FXRadius == Value)
        return;
    FXRadius = Value;
    Changed();
}

void TQuarvelAdvancedPanelStyles::SetYRadius(float Value)
{
    if (FYRadius == Value)
        return;
    FYRadius = Value;
    Changed();
}

void TQuarvelLayoutColors::Assign(fw::TPersistent* Source)
{
    if (!AssignSameClass(this, Source))
        fw::TPersistent::Assign(Source);
}

void TQuarvelLayoutColors::Changed()
{
    NotifyOwner(FOwner);
}

void TQuarvelLayoutColors::SetStandardColor(fw::TAlphaColor Value)
{
    if (FStandardColor == Value)
        return;
    FStandardColor = Value;
    Changed();
}

void TQuarvelLayoutColors::SetHoverColor(fw::TAlphaColor Value)
{
    if (FHoverColor == Value)
        return;
    FHoverColor = Value;
    Changed();
}

void TQuarvelLayoutColors::SetClickedColor(fw::TAlphaColor Value)
{
    if (FClickedColor == Value)
        return;
    FClickedColor = Value;
    Changed();
}

// Even and odd rows have a colour each, so swapping the two takes a temporary copy and two calls,
// with both rows alike during the first notification.
void TQuarvelLayoutColors::SetEvenRowColor(fw::TAlphaColor Value)
{
    if (FEvenRowColor == Value)
        return;
    FEvenRowColor = Value;
    Changed();
}

void TQuarvelLayoutColors::SetOddRowColor(fw::TAlphaColor Value)
{
    if (FOddRowColor == Value)
        return;
    FOddRowColor = Value;
    Changed();
}

// Like the panel styles, this set has a Corners property that the copy leaves alone, so the
// target's own choice of corners survives.
void TQuarvelAdvancedProgressBarStyles::Assign(fw::TPersistent* Source)
{
    if (!AssignSameClass(this, Source))
        fw::TPersistent::Assign(Source);
}

void TQuarvelAdvancedProgressBarStyles::Changed()
{
    NotifyOwner(FOwner);
}

void TQuarvelAdvancedProgressBarStyles::SetBackgroundColor(fw::TAlphaColor Value)
{
    if (FBackgroundColor == Value)
        return;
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

// Negative input is not altered, so a caller that computes the thickness by subtraction should
// limit the result itself before passing it.
void TQuarvelAdvancedProgressBarStyles::SetStrokeThickness(float Value)
{
    if (FStrokeThickness == Value)
        return;
    FStrokeThickness = Value;
    Changed();
}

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
    if (FCorners == Value)
        return;
    FCorners = Value;
    Changed();
}

// The corner type is separate from the set of corners: it is kept even when the set is empty, and
// takes effect again once corners are added.
void TQuarvelAdvancedProgressBarStyles::SetCornerType(fw::TCornerType Value)
{
    if (FCornerType == Value)
        return;
    FCornerType = Value;
    Changed();
}

void TQuarvelAdvancedProgressCircleStyles::Assign(fw::TPersistent* Source)
{
    if (!AssignSameClass(this, Source))
        fw::TPersistent::Assign(Source);
}

void TQuarvelAdvancedProgressCircleStyles::Changed()
{
    NotifyOwner(FOwner);
}

void TQuarvelAdvancedProgressCircleStyles::SetProgressColor(fw::TAlphaColor Value)
{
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

// The ring thickness is not limited by the circle's size or by the indicator size, and a negative
// number is stored unchanged.
void TQuarvelAdvancedProgressCircleStyles::SetRingThickness(float Value)
{
    if (FRingThickness == Value)
        return;
    FRingThickness = Value;
    Changed();
}

// Zero is the smallest sensible size, but it is not enforced; -2 would be returned to the reader
// as -2.
void TQuarvelAdvancedProgressCircleStyles::SetIndicatorSize(float Value)
{
    if (FIndicatorSize == Value)
        return;
    FIndicatorSize = Value;
    Changed();
}

void TQuarvelAdvancedSwitchColors::Assign(fw::TPersistent* Source)
{
    if (!AssignSameClass(this, Source))
        fw::TPersistent::Assign(Source);
}

void TQuarvelAdvancedSwitchColors::Changed()
{
    NotifyOwner(FOwner);
}

void TQuarvelAdvancedSwitchColors::SetOnColor(fw::TAlphaColor Value)
{
    if (FOnColor == Value)
        return;
    FOnColor = Value;
    Changed();
}

void TQuarvelAdvancedSwitchColors::SetOffColor(fw::TAlphaColor Value)
{
    if (FOffColor == Value)
        return;
    FOffColor = Value;
    Changed();
}

void TQuarvelAdvancedSwitchColors::SetThumbColor(fw::TAlphaColor Value)
{
    if (FThumbColor == Value)
        return;
    FThumbColor = Value;
    Changed();
}

void TQuarvelAdvancedSwitchColors::SetTextColor(fw::TAlphaColor Value)
{
    if (FTextColor == Value)
        return;
    FTextColor = Value;
    Changed();
}

void TQuarvelAdvancedSwitchColors::SetBorderColor(fw::TAlphaColor Value)
{
    if (FBorderColor == Value)
        return;
    FBorderColor = Value;
    Changed();
}

// The shape is an enum compared as a whole. Changing it does not alter FBarWidth or the colours,
// so settings made for another shape remain in force.
void TQuarvelAdvancedSwitchColors::SetShape(TQuarvelStyleSwitchShape Value)
{
    if (FShape == Value)
        return;
    FShape = Value;
    Changed();
}

// Uses the three-way style boolean although this class is not written with the SetByteValue
// helper; the comparison and notification follow the same order.
void TQuarvelAdvancedSwitchColors::SetColourIndicator(TQuarvelStyleBoolean Value)
{
    if (FColourIndicator == Value)
        return;
    FColourIndicator = Value;
    Changed();
}

// Follows the rule of SetSingleValue within its own body: any negative width turns into -1. From
// 20, a call with -6 stores -1 and notifies, and a following -1 does nothing.
void TQuarvelAdvancedSwitchColors::SetBarWidth(float Value)
{
    if (Value < 0.0f)
        Value = -1.0f;
    // Compares with the folded number and not with the argument as passed, which is what keeps
    // repeated negative input quiet.
    if (FBarWidth == Value)
        return;
    FBarWidth = Value;
    Changed();
}

// Zero means that no extra padding is wanted, while -1 leaves the amount open. Adding the field to
// another padding without a test would shrink that padding by 1 in the unset case.
void TQuarvelAdvancedSwitchColors::SetTextPaddingExtra(float Value)
{
    if (Value < 0.0f)
        Value = -1.0f;
    if (FTextPaddingExtra == Value)
        return;
    FTextPaddingExtra = Value;
    Changed();
}

// The check on the exact class matters here because AdvancedButton has two style classes, this one
// for colours and TQuarvelAdvancedButtonStyles for the rest; neither can be copied into the other
// by AssignSameClass.
void TQuarvelAdvancedButtonColors::Assign(fw::TPersistent* Source)
{
    if (!AssignSameClass(this, Source))
        fw::TPersistent::Assign(Source);
}

void TQuarvelAdvancedButtonColors::Changed()
{
    NotifyOwner(FOwner);
}

void TQuarvelAdvancedButtonColors::SetBackgroundColor(fw::TAlphaColor Value)
{
    if (FBackgroundColor == Value)
        return;
    FBackgroundColor = Value;
    Changed();
}

void TQuarvelAdvancedButtonColors::SetTextColor(fw::TAlphaColor Value)
{
    if (FTextColor == Value)
        return;
    FTextColor = Value;
    Changed();
}

// The hover colour is not derived from the background, so after a new background this may still
// belong to the old one and has to be set as well.
void TQuarvelAdvancedButtonColors::SetHoverBackgroundColor(fw::TAlphaColor Value)
{
    if (FHoverBackgroundColor == Value)
        return;
    FHoverBackgroundColor = Value;
    Changed();
}

// Pressed and hover colours are held separately; a pressed button is normally also under the
// pointer, so the reader has to choose which of the two comes first.
void TQuarvelAdvancedButtonColors::SetPressedBackgroundColor(fw::TAlphaColor Value)
{
    if (FPressedBackgroundColor == Value)
        return;
    FPressedBackgroundColor = Value;
    Changed();
}

void TQuarvelAdvancedButtonColors::SetBorderColor(fw::TAlphaColor Value)
{
    if (FBorderColor == Value)
        return;
    FBorderColor = Value;
    Changed();
}

// Kept apart from the pressed colour because selection in a group lasts, while a press ends with
// the release of the button.
void TQuarvelAdvancedButtonColors::SetGroupSelectedColour(fw::TAlphaColor Value)
{
    if (FGroupSelectedColour == Value)
        return;
    FGroupSelectedColour = Value;
    Changed();
}

} // namespace Quarvel

#include "moc_Quarvel.StyleController.Groups.cpp"
