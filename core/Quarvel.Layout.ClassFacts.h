#pragma once
// Facts about a control's class that the grid asks for every child on every pass. A class name
// never changes for a class, so each fact is found once per class and kept.

#include <QMetaObject>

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
};

TLayoutClassFacts LayoutClassFactsOf(const QMetaObject* Meta);

} // namespace Quarvel
