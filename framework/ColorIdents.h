#pragma once
// Colour identifiers as colour properties are written in form streams: the named colours with
// their "cla" prefix, and the "x" notation of a raw value.

#include "framework/Types.h"

#include <QChar>

class QString;

namespace fw {

/// Reads one colour identifier: a named colour behind the prefix "cla" ("claRed", "claSlateGrey";
/// the 147 CSS colour keywords, every one opaque, letter case ignored), the older "cl" prefix
/// ("clRed", taken as "claRed"), or a lower-case "x" followed by 1 to 16 hexadecimal digits, whose
/// lowest 32 bits are the colour as written (no alpha added). False, with Color 0, otherwise.
bool IdentToAlphaColor(const QString& Ident, TAlphaColor& Color);
/// 0 to 15 for an ASCII hexadecimal digit of either case, else -1.
int HexDigitValue(QChar C);

} // namespace fw
