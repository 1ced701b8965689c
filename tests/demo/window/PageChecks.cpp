#include "PageChecks.h"

#include "controls/Quarvel.AdvancedButton.h"

#include "framework/Actions.h"
#include "framework/Edit.h"
#include "framework/Label.h"
#include "framework/ScrollBar.h"
#include "framework/ScrollBox.h"
#include "framework/Shapes.h"
#include "richtext/Quarvel.AdvancedHTMLLabel.h"

#include <QHash>
#include <QRect>

#include <algorithm>
#include <functional>

namespace PageChecks {

namespace {

// Half a pixel of slack: geometry is single precision and edges are rounded when painted.
constexpr float EdgeSlack = 0.5F;

QRectF ToQRect(const fw::TRectF& R)
{
    return QRectF(R.Left, R.Top, R.Width(), R.Height());
}

QString NameOf(const fw::TControl* Control)
{
    const QString Name = Control->Name();
    return (Name.isEmpty() ? QStringLiteral("(unnamed)") : Name) + QStringLiteral(": ") + Control->ClassName();
}

// The text a control shows, empty when it is no text control.
QString ShownText(const fw::TControl* Control)
{
    if (const auto* Rich = dynamic_cast<const Quarvel::TQuarvelAdvancedHTMLLabel*>(Control))
        return Rich->PlainText();
    if (const auto* Edit = dynamic_cast<const fw::TCustomEdit*>(Control))
        return Edit->Text();
    if (const auto* Text = dynamic_cast<const fw::TText*>(Control))
        return Text->Text();
    if (const auto* Caption = dynamic_cast<const fw::ICaption*>(Control))
        return Caption->GetText();
    return {};
}

// Walks the visible controls under Root with the part of the form that their clipping parents
// leave them; a visitor returning false skips the control's children.
void WalkVisible(const fw::TControl* Control, const QRectF& Clip,
    const std::function<bool(const fw::TControl*, const QRectF&)>& Visit)
{
    if (!Control->Visible() || Clip.isEmpty())
        return;
    if (!Visit(Control, Clip))
        return;
    const QRectF ChildClip = Control->ClipChildren() ? Clip.intersected(ToQRect(Control->AbsoluteRect())) : Clip;
    for (const fw::TControl* Child : Control->Controls())
        WalkVisible(Child, ChildClip, Visit);
}

// The most contrasting colour against Background among the pixels of Area.
double StrongestContrast(const QImage& Shot, const QRect& Area, QRgb Background)
{
    double Strongest = 1.0;
    for (int Y = Area.top(); Y <= Area.bottom(); ++Y) {
        const auto* Line = reinterpret_cast<const QRgb*>(Shot.constScanLine(Y));
        for (int X = Area.left(); X <= Area.right(); ++X)
            Strongest = std::max(Strongest, double(Quarvel::ContrastRatio(Line[X], Background)));
    }
    return Strongest;
}

QRgb CommonestColour(const QImage& Shot, const QRect& Area)
{
    QHash<QRgb, int> Counts;
    for (int Y = Area.top(); Y <= Area.bottom(); ++Y) {
        const auto* Line = reinterpret_cast<const QRgb*>(Shot.constScanLine(Y));
        for (int X = Area.left(); X <= Area.right(); ++X)
            ++Counts[Line[X]];
    }
    QRgb Commonest = 0;
    int Most = -1;
    for (auto It = Counts.cbegin(); It != Counts.cend(); ++It)
        if (It.value() > Most) {
            Most = It.value();
            Commonest = It.key();
        }
    return Commonest;
}

// A box that scrolls sideways (a horizontal strip, or a two-way box showing its horizontal bar)
// brings what lies past its sides into view, so only the vertical kind is measured.
bool ScrollsSideways(const fw::TCustomScrollBox* Box)
{
    if (dynamic_cast<const fw::THorzScrollBox*>(Box))
        return true;
    const fw::TScrollBar* Bar = Box->HScrollBar();
    return Bar && Bar->Visible();
}

// The part of a vertical scroll box that shows its content: its padding and a shown vertical
// bar take their share of the width.
QRectF VisibleArea(const fw::TCustomScrollBox* Box)
{
    QRectF Area = ToQRect(Box->AbsoluteRect());
    Area.adjust(Box->Padding()->Left(), Box->Padding()->Top(), -Box->Padding()->Right(), -Box->Padding()->Bottom());
    if (const fw::TScrollBar* Bar = Box->VScrollBar(); Bar && Bar->Visible())
        Area.setRight(std::min(Area.right(), double(Bar->AbsoluteRect().Left)));
    return Area;
}

} // namespace

QStringList UnreadableTexts(const fw::TControl* Root, const QImage& Shot)
{
    const QImage Pixels = Shot.convertToFormat(QImage::Format_RGB32);
    QStringList Found;
    WalkVisible(Root, QRectF(Pixels.rect()), [&](const fw::TControl* Control, const QRectF& Clip) {
        // A disabled control is dimmed on purpose.
        if (!Control->Enabled())
            return false;
        const QString Text = ShownText(Control);
        if (Text.trimmed().isEmpty())
            return true;
        // A text that a scrolling edge cuts is read once it is scrolled into view; the parts of a
        // text control's style (its text object) show the same text again.
        const QRectF Bounds = ToQRect(Control->AbsoluteRect());
        if (!Clip.contains(Bounds) || !QRectF(Pixels.rect()).contains(Bounds))
            return false;
        const QRect Area = Bounds.toAlignedRect().intersected(Pixels.rect());
        const QRgb Background = CommonestColour(Pixels, Area);
        const double Contrast = StrongestContrast(Pixels, Area, Background);
        if (Contrast < MinimumTextContrast)
            Found << QStringLiteral("%1 \"%2\": %3:1 on #%4")
                         .arg(NameOf(Control), Text.left(40))
                         .arg(Contrast, 0, 'f', 2)
                         .arg(Background & 0xFFFFFF, 6, 16, QLatin1Char('0'));
        return false;
    });
    return Found;
}

namespace {

const QRectF Everywhere(-1e9, -1e9, 2e9, 2e9);

void CheckScrollBox(const fw::TCustomScrollBox* Box, QStringList& Found);

// Inside a control that clips its children, what reaches past it is cut there on purpose (a paged
// grid's next page, a horizontal strip): only the clipping control is measured. A vertical box
// inside is measured against its own visible width.
bool MeasureWithin(const fw::TControl* Inner, const QRectF& Visible, QStringList& Found)
{
    const QRectF R = ToQRect(Inner->AbsoluteRect());
    if (R.right() > Visible.right() + EdgeSlack || R.left() < Visible.left() - EdgeSlack) {
        Found << QStringLiteral("%1 spans %2..%3, the page shows %4..%5")
                     .arg(NameOf(Inner))
                     .arg(R.left(), 0, 'f', 1)
                     .arg(R.right(), 0, 'f', 1)
                     .arg(Visible.left(), 0, 'f', 1)
                     .arg(Visible.right(), 0, 'f', 1);
        return false; // what lies inside it is past the edge too: the outermost one is named
    }
    if (const auto* Nested = dynamic_cast<const fw::TCustomScrollBox*>(Inner)) {
        if (!ScrollsSideways(Nested))
            CheckScrollBox(Nested, Found);
        return false;
    }
    return !Inner->ClipChildren();
}

void CheckScrollBox(const fw::TCustomScrollBox* Box, QStringList& Found)
{
    const QRectF Visible = VisibleArea(Box);
    for (const fw::TControl* Child : Box->Content()->Controls())
        WalkVisible(Child, Everywhere,
            [&](const fw::TControl* Inner, const QRectF&) { return MeasureWithin(Inner, Visible, Found); });
}

} // namespace

QStringList ControlsPastTheEdge(const fw::TControl* Root)
{
    QStringList Found;
    WalkVisible(Root, Everywhere, [&](const fw::TControl* Control, const QRectF&) {
        const auto* Box = dynamic_cast<const fw::TCustomScrollBox*>(Control);
        if (!Box)
            return true;
        if (!ScrollsSideways(Box))
            CheckScrollBox(Box, Found);
        return false;
    });
    return Found;
}

} // namespace PageChecks
