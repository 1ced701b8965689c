#pragma once
// What the media player's source files share: the extension rules of its sources.

#include <QString>

namespace Quarvel {

/// The extension of a web link's last path segment (query and fragment cut), lower-cased with its
/// dot; empty when it has none.
QString MediaLinkExtension(const QString& AURL);
/// The extension of a local name (after its last "/", "\" or ":"), lower-cased with its dot.
QString MediaFileExtension(const QString& AName);
bool IsMediaListExtension(const QString& AExt);
bool IsAudioListExtension(const QString& AExt);

} // namespace Quarvel
