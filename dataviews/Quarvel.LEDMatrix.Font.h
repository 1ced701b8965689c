#pragma once
// The LED sign's character model: a built-in 5 x 7 dot font and the routine that turns a text
// into one flat run of dot columns. Nothing here draws.

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

namespace Quarvel {

/// Five column bytes, left column first; bit 0 is the top dot, bit 6 the bottom one.
using TLEDGlyph = std::array<uint8_t, 5>;

/// The glyph of a UTF-16 unit: codes 32 to 126 and a few typographic and symbol code points.
/// False, leaving Glyph as it was, for every other unit.
bool LookupLEDGlyph(char16_t Ch, TLEDGlyph& Glyph);

/// The dot columns of Text, one byte per column, in the glyphs' bit order. Line breaks and tabs
/// show as spaces, a character outside the basic plane as one "?", an unknown one as "?" too.
/// Proportional trims each glyph to its lit columns and gives a blank glyph 3 columns.
QByteArray BuildLEDColumnBytes(const QString& Text, bool Proportional, int32_t CharSpacing);

} // namespace Quarvel
