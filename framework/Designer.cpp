/*
 * Maps each form root to its designer in one process-wide table, which SetDesigner edits and
 * FindDesigner reads.
 */
#include "framework/Designer.h"

#include "framework/FmxObject.h"

#include <QHash>

namespace fw {

namespace {

QHash<const TFmxObject*, IDesigner*>& Designers()
{
    static QHash<const TFmxObject*, IDesigner*> Map;
    return Map;
}

} // namespace

IDesigner* FindDesigner(const TFmxObject* Root)
{
    return Root ? Designers().value(Root, nullptr) : nullptr;
}

void SetDesigner(TFmxObject* Root, IDesigner* Designer)
{
    if (!Root)
        return;
    if (!Designer) {
        Designers().remove(Root);
        return;
    }
    // Replacing an existing entry skips the connect; the handler erases the key on destruction,
    // before another object can reuse that address.
    if (!Designers().contains(Root))
        QObject::connect(Root, &QObject::destroyed, [Root] { Designers().remove(Root); });
    Designers().insert(Root, Designer);
}

} // namespace fw
