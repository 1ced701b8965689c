#include "core/Quarvel.Layout.ClassFacts.h"

#include "controls/Quarvel.AdvancedButton.h"
#include "controls/Quarvel.Badge.h"
#include "core/Quarvel.Controls.h"
#include "core/Quarvel.Layout.h"
#include "richtext/Quarvel.AdvancedHTMLLabel.h"

#include "framework/Actions.h"
#include "framework/Classes.h"
#include "framework/Controls.h"
#include "framework/RecentMemo.h"

#include <typeinfo>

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

/// The cross cast walks the class hierarchy, so it runs once per type.
bool TypeHasCaption(const QObject* Object)
{
    static QHash<const std::type_info*, bool> Known;
    const std::type_info* Type = &typeid(*Object);
    auto It = Known.constFind(Type);
    if (It == Known.constEnd())
        It = Known.insert(Type, dynamic_cast<const fw::ICaption*>(Object) != nullptr);
    return *It;
}

} // namespace

TLayoutClassFacts LayoutClassFactsOf(const QMetaObject* Meta)
{
    static fw::TRecentMemo<const QMetaObject*, TLayoutClassFacts> Recent;
    if (const TLayoutClassFacts* Known = Recent.Find(Meta))
        return *Known;
    static QHash<const QMetaObject*, TLayoutClassFacts> Cache;
    auto It = Cache.constFind(Meta);
    if (It == Cache.constEnd()) {
        const QString N = fw::TObject::BareClassName(Meta);
        TLayoutClassFacts F;
        F.DesignerObject = IsDesignerObjectName(N);
        F.GrabHandle = N == u"TGrabHandle";
        F.QuarvelEdit = N == u"TQuarvelEdit";
        F.SuiteQuarvelEdit = Meta && QByteArrayView(Meta->className()) == QByteArrayView("Quarvel::TQuarvelEdit");
        F.QuarvelEditIgnoringCase = N.compare(u"TQuarvelEdit", Qt::CaseInsensitive) == 0;
        F.PlainEditIgnoringCase = N.compare(u"TEdit", Qt::CaseInsensitive) == 0;
        F.AdvancedPanelName = N.compare(u"TQuarvelAdvancedPanel", Qt::CaseInsensitive) == 0;
        if (Meta) {
            F.Badge = Meta->inherits(&TQuarvelBadge::staticMetaObject);
            F.Label = Meta->inherits(&TQuarvelLabel::staticMetaObject);
            F.AdvancedButton = Meta->inherits(&TQuarvelAdvancedButton::staticMetaObject);
            F.AdvancedHTMLLabel = Meta->inherits(&TQuarvelAdvancedHTMLLabel::staticMetaObject);
            F.AdvancedHTMLLabelItself = Meta == &TQuarvelAdvancedHTMLLabel::staticMetaObject;
            F.Layout = Meta->inherits(&TQuarvelLayout::staticMetaObject);
        }
        It = Cache.insert(Meta, F);
    }
    if (Meta)
        Recent.Remember(Meta, *It);
    return *It;
}

TLayoutClassFacts FindLayoutClassFacts(const QObject* Object)
{
    if (!Object)
        return LayoutClassFactsOf(static_cast<const QMetaObject*>(nullptr));
    static fw::TRecentMemo<const std::type_info*, TLayoutClassFacts> Recent;
    const std::type_info* Type = &typeid(*Object);
    const TLayoutClassFacts* Found = Recent.Find(Type);
    if (!Found) {
        // Every object of one exact type has the same meta-object, so its facts are the type's.
        TLayoutClassFacts Facts = LayoutClassFactsOf(Object->metaObject());
        Facts.Caption = TypeHasCaption(Object);
        Found = &Recent.Remember(Type, Facts);
    }
    LayoutClassFactsDetail::LastType = Type;
    LayoutClassFactsDetail::LastFacts = *Found;
    return *Found;
}

} // namespace Quarvel
