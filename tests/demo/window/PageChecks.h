#pragma once
// What the real-window check of the demo looks for on a page's screenshot: text that cannot be
// read against what lies behind it, and controls that reach past the visible width of the page
// that scrolls them.

#include <QImage>
#include <QString>
#include <QStringList>

namespace fw {
class TControl;
}

namespace PageChecks {

/// Under this contrast a text cannot be read (non-text contrast needs 3:1, body text 4.5:1).
constexpr double MinimumTextContrast = 3.0;

/// One line for every visible text control under Root, in the part of Shot its scroll boxes
/// and clipping parents leave visible, whose text colour has less than MinimumTextContrast
/// against the commonest colour behind it. Shot is the window's grab; its pixels match the
/// form's coordinates.
QStringList UnreadableTexts(const fw::TControl* Root, const QImage& Shot);

/// One line for every visible control under Root that a vertical scroll box holds and that
/// reaches past the box's visible width (its scroll bar excluded).
QStringList ControlsPastTheEdge(const fw::TControl* Root);

} // namespace PageChecks
