#pragma once
// What the style groups' sources share: a family name's trimming, the owner's change notification
// and the assignment between two groups of the same class.

#include "framework/Classes.h"

#include <QString>

namespace Quarvel::StyleGroupSupport {

/// Cuts leading and trailing spaces and control characters, so a family of spaces is not set.
QString TrimFamily(const QString& Value);
/// Runs the owning controller's change notification; any other owner, or none, hears nothing.
void NotifyOwner(fw::TComponent* Owner);
/// Copies the ordinal, float and string properties of a source of exactly Dest's class (a
/// descendant does not count) through Dest's setters, so each value that differs notifies once
/// and passes its setter's rules. Sets such as Corners are not copied. False when the source
/// does not qualify, so that the caller can refuse it.
bool AssignSameClass(fw::TPersistent* Dest, fw::TPersistent* Source);

} // namespace Quarvel::StyleGroupSupport
