#pragma once
// Routines every demonstration page shares: the one demo toast that reports an outcome, opening a
// web link, and cutting a text to a number of characters for a preview.

#include "dialogs/Quarvel.Toast.h"

#include <QString>

namespace Quarvel {

/// Replaces the demo toast on the application's main form with a new compact one; nothing when
/// there is no main form. At most one demo toast exists at a time.
void ShowDemoToast(const QString& Message, TToastStyle Style, TToastIconType IconType, TToastPosition Position);
/// The demo toast on screen or hidden but not yet replaced; nullptr once its form freed it.
TQuarvelToast* CurrentDemoToast();

/// Opens an http, https or mailto address in the system browser; any other address is ignored.
void OpenURL(const QString& URL);

/// The first MaxChars characters of Text followed by "...", or Text itself when it is not
/// longer. The cut never splits a surrogate pair: a pair at the boundary is kept whole.
QString CutText(const QString& Text, int32_t MaxChars);

} // namespace Quarvel
