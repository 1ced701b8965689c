#include "core/Quarvel.Layout.ClassFacts.h"

#include "framework/Classes.h"

#include <QHash>
#include <QStringList>

namespace Quarvel {

namespace {

bool IsDesignerObjectName(const QString& N)
{
    static const QStringList Exact = { QStringLiteral("TGrabHandle"), QStringLiteral("TGrabHandles"),
        QStringLiteral("TSizeGrip"), QStringLiteral("TSelection"), QStringLiteral("TControlGrip"),
        QStringLiteral("TBitmap"), QStringLiteral("TSelectionPoint"), QStringLiteral("TDesignerHintObject") };
    return Exact.contains(N) || N.contains(u"TDesigner") || N.contains(u"TGrab") || N.contains(u"Grip");
}

} // namespace

TLayoutClassFacts LayoutClassFactsOf(const QMetaObject* Meta)
{
    static QHash<const QMetaObject*, TLayoutClassFacts> Cache;
    const auto It = Cache.constFind(Meta);
    if (It != Cache.constEnd())
        return *It;
    const QString N = fw::TObject::BareClassName(Meta);
    TLayoutClassFacts F;
    F.DesignerObject = IsDesignerObjectName(N);
    F.GrabHandle = N == u"TGrabHandle";
    F.QuarvelEdit = N == u"TQuarvelEdit";
    F.SuiteQuarvelEdit = Meta && QByteArrayView(Meta->className()) == QByteArrayView("Quarvel::TQuarvelEdit");
    F.QuarvelEditIgnoringCase = N.compare(u"TQuarvelEdit", Qt::CaseInsensitive) == 0;
    F.PlainEditIgnoringCase = N.compare(u"TEdit", Qt::CaseInsensitive) == 0;
    return *Cache.insert(Meta, F);
}

} // namespace Quarvel
