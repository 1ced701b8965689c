#pragma once
// Glyph outlines kept across text layouts: turning a glyph into an outline runs the font's
// hinting program, which is most of converting text to a path, and the same few glyphs of the
// same few fonts come back in every document. Kept for the main thread only; other threads make
// their outlines afresh.

#include <QtGlobal>

#include <cstdint>

class QPainterPath;
class QRawFont;

namespace fw {

/// Outlines kept, all fonts together, and the path elements they may hold together; the least
/// recently used go first.
inline constexpr int32_t MaxGlyphOutlines = 4096;
inline constexpr int64_t MaxGlyphOutlineElements = 400000;

/// The outline of Glyph in Font, exactly as Font.pathForGlyph gives it.
QPainterPath GlyphOutline(const QRawFont& Font, quint32 Glyph);

/// The outlines kept now.
int32_t GlyphOutlineCount();
void ClearGlyphOutlines();

} // namespace fw
