#pragma once
// Facts about a control's class that the grid asks for every child on every pass. A class name
// never changes for a class, so each fact is found once per class and kept.
//
// This is also the one place in core that knows the later classes the grid deliberately reaches
// into (the advanced button's height, the badge, the HTML label): the rest of core asks here, so
// that core depends on no folder above it.

#include <QMetaObject>
#include <QObject>
#include <QString>

#include <cstdint>
#include <typeinfo>

namespace fw {
class TControl;
} // namespace fw

namespace Quarvel {

class TQuarvelBadge;

struct TLayoutClassFacts {
    /// Named like a designer's selection part (grab handles, grips, hint objects).
    bool DesignerObject = false;
    bool GrabHandle = false;
    /// Named exactly TQuarvelEdit, and declared as the suite's own edit.
    bool QuarvelEdit = false;
    bool SuiteQuarvelEdit = false;
    /// Named TQuarvelEdit or TEdit, ignoring ASCII case.
    bool QuarvelEditIgnoringCase = false;
    bool PlainEditIgnoringCase = false;
    /// The class is, or derives from, the badge, the label, the advanced button or the HTML label:
    /// the answers qobject_cast gives for any object of the class.
    bool Badge = false;
    bool Label = false;
    bool AdvancedButton = false;
    bool AdvancedHTMLLabel = false;
    /// The class's meta-object is the HTML label's own (the label, or a subclass that declares
    /// no meta-object of its own).
    bool AdvancedHTMLLabelItself = false;
    /// The class is, or derives from, the grid itself.
    bool Layout = false;
    /// The class is, or derives from, the framework's control: the answer qobject_cast gives.
    bool Control = false;
    /// Named TQuarvelAdvancedPanel, ignoring ASCII case: the grid knows the panel by its name.
    bool AdvancedPanelName = false;
    /// The class implements the caption interface, as a cross cast answers. Known only for facts
    /// asked of an object: a class may take the interface without a meta-object of its own.
    bool Caption = false;
};

TLayoutClassFacts LayoutClassFactsOf(const QMetaObject* Meta);
/// The facts of the object's class, remembered by its exact type: the type is read from the
/// object's own first bytes, while its meta-object lies in another allocation, which a pass over
/// thousands of children would miss the cache on for every child.
TLayoutClassFacts FindLayoutClassFacts(const QObject* Object);

namespace LayoutClassFactsDetail {
/// The type asked for last, with its facts: a page lists its children in runs of one type, so
/// most questions are answered inline.
inline const std::type_info* LastType = nullptr;
inline TLayoutClassFacts LastFacts;
} // namespace LayoutClassFactsDetail

inline TLayoutClassFacts LayoutClassFactsOf(const QObject* Object)
{
    if (Object && &typeid(*Object) == LayoutClassFactsDetail::LastType)
        return LayoutClassFactsDetail::LastFacts;
    return FindLayoutClassFacts(Object);
}

// ---------------------------------------------------------------- the later classes' objects
// Each takes a control whose facts name the class (AdvancedButton, AdvancedHTMLLabel, Badge).

/// Whether the advanced button still keeps its own height, and the grid's taking it over.
bool ButtonMaintainsIntrinsicHeight(const fw::TControl* Button);
void StopButtonMaintainingIntrinsicHeight(fw::TControl* Button);

/// The HTML label's own measured text height; its layout may throw.
float HTMLLabelTextHeight(fw::TControl* Label);
const QString& HTMLLabelSource(const fw::TControl* Label);
/// The label wraps its text and sizes itself to it.
bool HTMLLabelWrapsAndSizesItself(const fw::TControl* Label);

/// The badge floats over a target control.
bool BadgeHasTarget(const fw::TControl* Badge);
/// A design-time badge showing a grid child's layout index, never one of the grid's children.
bool IsLayoutIndicatorChild(const fw::TControl* Control);
/// Writes the index into the badge and shows it in front, or hides it; a badge being destroyed
/// is left alone.
void ShowLayoutIndicatorBadge(TQuarvelBadge* Badge, int32_t Index);
void HideLayoutIndicatorBadge(TQuarvelBadge* Badge);
bool IsVisibleLayoutIndicatorBadge(const TQuarvelBadge* Badge);

} // namespace Quarvel
