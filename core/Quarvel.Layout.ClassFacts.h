#pragma once
// Facts about a control's class that the grid asks for every child on every pass. A class name
// never changes for a class, so each fact is found once per class and kept.

#include <QMetaObject>
#include <QObject>

#include <typeinfo>

namespace Quarvel {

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

} // namespace Quarvel
