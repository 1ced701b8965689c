// TQuarvelLayout: what the grid reads of an expandable panel. The grid knows the panel only by
// its class name and three published properties, looked up once per class and then read straight
// through the class's meta-call, since every pass asks for every child.

#include "core/Quarvel.Layout.Private.h"

#include "core/Quarvel.Layout.ClassFacts.h"

#include "framework/Reflection.h"

#include <QHash>
#include <QMetaProperty>

namespace Quarvel {

namespace {

/// The panel's properties as its class publishes them; an index of -1 is a property the class
/// lacks, which leaves the panel to the grid's other rules.
struct TPanelProps {
    bool IsPanel = false;
    int32_t AutoHeight = -1;
    int32_t IsExpanded = -1;
    int32_t HeaderHeight = -1;
    bool HeaderHeightIsDouble = false;
};

int32_t BoolPropIndex(const QMetaObject* Class, const char* Name)
{
    const fw::TPropInfo* Info = fw::GetPropInfo(Class, QLatin1String(Name));
    return Info && Info->Property.metaType().id() == QMetaType::Bool ? Info->Index : -1;
}

TPanelProps MakePanelProps(const QMetaObject* Class)
{
    TPanelProps P;
    P.IsPanel = fw::TObject::BareClassName(Class).compare(u"TQuarvelAdvancedPanel", Qt::CaseInsensitive) == 0;
    if (P.IsPanel) {
        P.AutoHeight = BoolPropIndex(Class, "AutoHeight");
        P.IsExpanded = BoolPropIndex(Class, "IsExpanded");
        if (const fw::TPropInfo* Info = fw::GetPropInfo(Class, QStringLiteral("HeaderHeight"))) {
            const int Type = Info->Property.metaType().id();
            if (Type == QMetaType::Float || Type == QMetaType::Double) {
                P.HeaderHeight = Info->Index;
                P.HeaderHeightIsDouble = Type == QMetaType::Double;
            }
        }
    }
    return P;
}

/// Asked for every child of every row: the class facts, read by the child's exact type, answer
/// for every child that is no panel; only panels reach into their meta-object.
TPanelProps PanelPropsOf(const fw::TControl* Child)
{
    if (!LayoutClassFactsOf(Child).AdvancedPanelName)
        return {};
    const QMetaObject* Class = Child->metaObject();
    static QHash<const QMetaObject*, TPanelProps> Cache;
    auto It = Cache.constFind(Class);
    if (It == Cache.constEnd())
        It = Cache.insert(Class, MakePanelProps(Class));
    return *It;
}

template <class T> T ReadProp(fw::TControl* Child, int32_t Index)
{
    T Result {};
    int Status = -1;
    void* Argv[] = { &Result, nullptr, &Status };
    Child->qt_metacall(QMetaObject::ReadProperty, Index, Argv);
    return Result;
}

} // namespace

bool TQuarvelLayout::IsAdvancedPanel(const fw::TControl* Child)
{
    return Child && PanelPropsOf(Child).IsPanel;
}

bool TQuarvelLayout::PanelSizesItself(fw::TControl* Child)
{
    if (!Child)
        return false;
    const TPanelProps P = PanelPropsOf(Child);
    return P.IsPanel && P.AutoHeight >= 0 && ReadProp<bool>(Child, P.AutoHeight);
}

bool TQuarvelLayout::IsCollapsedPanel(fw::TControl* Child, float& HeaderHeight)
{
    if (!Child)
        return false;
    const TPanelProps P = PanelPropsOf(Child);
    if (!P.IsPanel || P.IsExpanded < 0 || P.HeaderHeight < 0 || ReadProp<bool>(Child, P.IsExpanded))
        return false;
    HeaderHeight = P.HeaderHeightIsDouble ? float(ReadProp<double>(Child, P.HeaderHeight))
                                          : ReadProp<float>(Child, P.HeaderHeight);
    return HeaderHeight > 0;
}

} // namespace Quarvel
