/*
 * Lays text out with QTextLayout, optionally trims it to a box and aligns it there, then answers
 * questions about the result. The setters that affect the layout drop a cached result, and
 * Layout() rebuilds it when something next measures, hit-tests, draws or converts the text. A
 * change of the font is noticed through its version number. The cached coordinates are relative to
 * FTopLeft, so moving the box or changing colour or opacity keeps the cache. Character positions
 * given and taken are positions in the displayed string, which matches FText index for index
 * unless trimming cut something.
 */
#include "framework/TextLayout.h"

#include "framework/GlyphOutlines.h"
#include "framework/PathData.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>

namespace fw {

namespace {

constexpr QChar LineSeparator(0x2028);
constexpr QChar ZeroWidthSpace(0x200B);
const QString Ellipsis(QChar(0x2026));

// QTextLayout breaks lines only at U+2028. Replacing the text's own line breaks keeps its length,
// so positions in the layout are positions in the text.
QString NormalizeLineBreaks(const QString& Text)
{
    QString Result = Text;
    // The look-ahead sees the '\n' of a pair before the loop replaces it. So "a\r\nb" becomes a,
    // U+200B, U+2028, b: still four characters and one break.
    for (qsizetype I = 0; I < Result.size(); ++I) {
        if (Result[I] == u'\n')
            Result[I] = LineSeparator;
        else if (Result[I] == u'\r')
            Result[I] = (I + 1 < Result.size() && Result[I + 1] == u'\n') ? ZeroWidthSpace : LineSeparator;
    }
    return Result;
}

QString TrimRight(const QString& Text)
{
    qsizetype N = Text.size();
    while (N > 0 && Text[N - 1].isSpace())
        --N;
    return Text.left(N);
}

// Hands back Text unchanged when it fits; Layout() compares the result with its input to learn
// whether anything was cut.
QString ElideText(const QString& Text, qreal Width, TTextTrimming Mode, const QFontMetricsF& Metrics)
{
    if (Metrics.horizontalAdvance(Text) <= Width)
        return Text;
    // Qt finds the longest prefix that fits with the ellipsis; word trimming then backs up to
    // the last word boundary inside it, unless a single word is all there is.
    const QString Elided = Metrics.elidedText(Text, Qt::ElideRight, Width);
    if (Mode != TTextTrimming::Word || !Elided.endsWith(Ellipsis))
        return Elided;
    const QString Prefix = Elided.chopped(1);
    // The cut already falls on a word end: for "one two three" with the prefix "one two", Text[7]
    // is a space, so the result is "one two" plus the ellipsis.
    if (Prefix.size() < Text.size() && Text[Prefix.size()].isSpace())
        return TrimRight(Prefix) + Ellipsis;
    // The cut is inside a word. With the prefix "one tw" the scan stops at index 3 and leaves
    // "one". With "on" it reaches 0, Words is empty, and the cut between characters is kept.
    qsizetype Space = Prefix.size() - 1;
    while (Space > 0 && !Prefix[Space].isSpace())
        --Space;
    const QString Words = TrimRight(Prefix.left(Space));
    return Words.isEmpty() ? Elided : Words + Ellipsis;
}

// Gives the distance from the box's left or top edge. With Room 100 and Used 40, Center gives 30
// and Trailing 60; Reverse swaps Leading and Trailing. A line larger than the room gets a negative
// offset: Used 120 centred gives -10.
float AlignOffset(TTextAlign Align, qreal Room, qreal Used, bool Reverse)
{
    switch (Align) {
    case TTextAlign::Center:
        return float((Room - Used) / 2);
    case TTextAlign::Leading:
        return Reverse ? float(Room - Used) : 0.0f;
    case TTextAlign::Trailing:
        return Reverse ? 0.0f : float(Room - Used);
    }
    return 0;
}

} // namespace

// The cached result of one build. Display is the string given to Layout, with U+2028 as line
// break. Width and Height measure the text alone, while Bounds includes the alignment offsets.
struct TTextLayout::TLayout {
    QTextLayout Layout;
    QString Display;
    float Width = 0;
    float Height = 0;
    QRectF Bounds; // relative to TopLeft
};

TTextLayout::TTextLayout(TCanvas* ACanvas)
    : FFont(std::make_unique<TFont>())
    , FCanvas(ACanvas)
{
}

TTextLayout::~TTextLayout() = default;

void TTextLayout::BeginUpdate()
{
    ++FUpdateCount;
}

void TTextLayout::EndUpdate()
{
    if (FUpdateCount > 0)
        --FUpdateCount;
}

// A reference obtained from Layout() dangles after this call.
void TTextLayout::Invalidate()
{
    FLayout.reset();
}

void TTextLayout::SetText(const QString& Value)
{
    if (FText == Value)
        return;
    FText = Value;
    Invalidate();
}

void TTextLayout::SetColor(TAlphaColor Value)
{
    FColor = Value; // drawing only: the layout stays
}

void TTextLayout::SetOpacity(float Value)
{
    FOpacity = Value;
}

void TTextLayout::SetWordWrap(bool Value)
{
    if (FWordWrap == Value)
        return;
    FWordWrap = Value;
    Invalidate();
}

void TTextLayout::SetTrimming(TTextTrimming Value)
{
    if (FTrimming == Value)
        return;
    FTrimming = Value;
    Invalidate();
}

void TTextLayout::SetHorizontalAlign(TTextAlign Value)
{
    if (FHorizontalAlign == Value)
        return;
    FHorizontalAlign = Value;
    Invalidate();
}

void TTextLayout::SetVerticalAlign(TTextAlign Value)
{
    if (FVerticalAlign == Value)
        return;
    FVerticalAlign = Value;
    Invalidate();
}

void TTextLayout::SetMaxSize(const TSizeF& Value)
{
    if (FMaxSize == Value)
        return;
    FMaxSize = Value;
    Invalidate();
}

void TTextLayout::SetTopLeft(const TPointF& Value)
{
    FTopLeft = Value; // positions are computed relative to it
}

void TTextLayout::SetRightToLeft(bool Value)
{
    if (FRightToLeft == Value)
        return;
    FRightToLeft = Value;
    Invalidate();
}

// Const for callers, but it fills the mutable cache. The reference stays valid until a setter
// invalidates the layout or a later call finds the font changed.
const TTextLayout::TLayout& TTextLayout::Layout() const
{
    // Callers can edit the font through Font() without passing a setter of this class, so its
    // version is compared here.
    if (FLayout && FLayoutFontVersion == FFont->Version())
        return *FLayout;
    FLayoutFontVersion = FFont->Version();
    FLayout = std::make_unique<TLayout>();
    TLayout& R = *FLayout;
    const QFont& Font = FFont->ToQFont();
    // An infinite or NaN limit counts as no limit and becomes MaxLayoutSize; a negative one
    // becomes 0.
    const qreal MaxWidth = std::isfinite(FMaxSize.Width) ? std::max<qreal>(0, FMaxSize.Width) : MaxLayoutSize.Width;
    const qreal MaxHeight = std::isfinite(FMaxSize.Height) ? std::max<qreal>(0, FMaxSize.Height) : MaxLayoutSize.Height;

    // We align lines ourselves (inside MaxSize), so Qt must not align them again.
    QTextOption Option(Qt::AlignLeft | Qt::AlignAbsolute);
    Option.setTextDirection(FRightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    // Lays Text out from scratch, with the lines stacked from (0, 0). It serves the first pass
    // and, if something was trimmed, a second pass over the shortened text.
    auto Run = [&](const QString& Text, bool Wrap) {
        R.Layout.clearLayout();
        R.Layout.setText(Text);
        R.Layout.setFont(Font);
        Option.setWrapMode(Wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
        R.Layout.setTextOption(Option);
        R.Layout.beginLayout();
        qreal Y = 0;
        for (QTextLine Line = R.Layout.createLine(); Line.isValid(); Line = R.Layout.createLine()) {
            // Setting the width is what fills the line with text, so the height has to be read
            // after it.
            Line.setLineWidth(MaxWidth);
            Line.setPosition(QPointF(0, Y));
            Y += Line.height();
        }
        R.Layout.endLayout();
    };

    R.Display = NormalizeLineBreaks(FText);
    Run(R.Display, FWordWrap);

    // Trimming works in two directions: lines below MaxHeight are folded into the last one that
    // fits, and a line wider than MaxWidth is elided on its own.
    if (FTrimming != TTextTrimming::None) {
        const QFontMetricsF Metrics(Font);
        const int LineCount = R.Layout.lineCount();
        int Kept = 0;
        for (; Kept < LineCount; ++Kept) {
            const QTextLine Line = R.Layout.lineAt(Kept);
            if (Line.y() + Line.height() > MaxHeight + 0.5)
                break;
        }
        // The first line is kept even when it is too tall, so there is a line to carry the
        // ellipsis.
        Kept = std::max(1, Kept);
        bool Trimmed = Kept < LineCount;
        QStringList Lines;
        for (int I = 0; I < Kept; ++I) {
            const QTextLine Line = R.Layout.lineAt(I);
            QString Segment = R.Display.mid(Line.textStart(), Line.textLength());
            // The lines are joined with separators again below, so one left at the end of a
            // segment would double the break.
            while (Segment.endsWith(LineSeparator))
                Segment.chop(1);
            const bool Last = I == Kept - 1 && Kept < LineCount;
            if (Last) {
                // The last line that fits carries the rest of the text, which ends with the ellipsis.
                QString Rest = R.Display.mid(Line.textStart());
                // The remaining lines have to become a single one, so their breaks turn into
                // spaces: "a\nb" is elided as "a b".
                Rest.replace(LineSeparator, u' ');
                Segment = ElideText(Rest, MaxWidth, FTrimming, Metrics);
                if (Segment == Rest)
                    Segment = Rest + Ellipsis; // fits only because the rest was cut by height
            } else if (Line.naturalTextWidth() > MaxWidth + 0.01) {
                const QString Elided = ElideText(Segment, MaxWidth, FTrimming, Metrics);
                // The line's natural width and the font metrics can disagree slightly. Trimmed is
                // set when text was really cut, not just because the line measured too wide.
                Trimmed = Trimmed || Elided != Segment;
                Segment = Elided;
            }
            Lines.append(Segment);
        }
        if (Trimmed) {
            R.Display = Lines.join(LineSeparator);
            // Wrapping is off because the segments are finished lines; breaking them again could
            // exceed MaxHeight.
            Run(R.Display, false);
        }
    }

    // Align each line inside MaxSize, then the block of lines.
    qreal Height = 0, Width = 0;
    // Vertical alignment needs the total height, so the lines are measured in one loop and
    // positioned in a second.
    for (int I = 0; I < R.Layout.lineCount(); ++I) {
        const QTextLine Line = R.Layout.lineAt(I);
        Height += Line.height();
        Width = std::max(Width, Line.naturalTextWidth());
    }
    const float Top = AlignOffset(FVerticalAlign, MaxHeight, Height, false);
    qreal Y = Top, Left = std::numeric_limits<qreal>::max(), Right = -std::numeric_limits<qreal>::max();
    for (int I = 0; I < R.Layout.lineCount(); ++I) {
        QTextLine Line = R.Layout.lineAt(I);
        const qreal X = AlignOffset(FHorizontalAlign, MaxWidth, Line.naturalTextWidth(), FRightToLeft);
        // QTextLine is a handle into the layout, so this moves the line inside R.Layout.
        Line.setPosition(QPointF(X, Y));
        Y += Line.height();
        Left = std::min(Left, X);
        Right = std::max(Right, X + Line.naturalTextWidth());
    }
    // Without lines, Left and Right would still hold their extreme start values.
    if (R.Layout.lineCount() == 0)
        Left = Right = 0;
    R.Width = float(Width);
    R.Height = float(Height);
    R.Bounds = QRectF(QPointF(Left, Top), QPointF(Right, Top + Height));
    return R;
}

float TTextLayout::TextWidth() const
{
    return Layout().Width;
}

float TTextLayout::TextHeight() const
{
    return Layout().Height;
}

TRectF TTextLayout::TextRect() const
{
    const QRectF& B = Layout().Bounds;
    return { float(B.left()) + FTopLeft.X, float(B.top()) + FTopLeft.Y, float(B.right()) + FTopLeft.X,
        float(B.bottom()) + FTopLeft.Y };
}

QString TTextLayout::DisplayText() const
{
    QString Text = Layout().Display;
    Text.replace(LineSeparator, u'\n');
    return Text;
}

void TTextLayout::RenderLayout(TCanvas* ACanvas) const
{
    TCanvas* Target = ACanvas ? ACanvas : FCanvas;
    QPainter* Painter = Target ? Target->Painter() : nullptr;
    // Written as a negated comparison so that a NaN opacity also draws nothing. Returning here
    // also avoids building a layout that nobody would see.
    if (!Painter || !(FOpacity > 0) || FText.isEmpty())
        return;
    const TLayout& L = Layout();
    Painter->save();
    Painter->setPen(QColor::fromRgba(FColor));
    // QPainter::setOpacity replaces the current value, so the canvas's base opacity has to be
    // multiplied in. Values above 1 count as 1.
    Painter->setOpacity(Target->BaseOpacity() * std::min(1.0f, FOpacity));
    L.Layout.draw(Painter, QPointF(FTopLeft.X, FTopLeft.Y));
    Painter->restore();
}

int32_t TTextLayout::PositionAtPoint(const TPointF& APoint) const
{
    const TLayout& L = Layout();
    const QPointF P(APoint.X - FTopLeft.X, APoint.Y - FTopLeft.Y);
    if (!L.Bounds.contains(P))
        return -1;
    for (int I = 0; I < L.Layout.lineCount(); ++I) {
        const QTextLine Line = L.Layout.lineAt(I);
        // The bottom edge belongs to the next line, so a point on a shared border matches one
        // line. A point exactly on the lower edge of the last line passes the Bounds test but ends
        // at the -1 below.
        if (P.y() >= Line.y() && P.y() < Line.y() + Line.height())
            return Line.xToCursor(P.x());
    }
    return -1;
}

QList<TRectF> TTextLayout::RegionForRange(int32_t Start, int32_t Length) const
{
    QList<TRectF> Result;
    const TLayout& L = Layout();
    // The sum is made in 64 bits, so a Length of INT_MAX, meaning the rest of the text, cannot
    // overflow.
    const qint64 End = qint64(Start) + std::max(0, Length);
    for (int I = 0; I < L.Layout.lineCount(); ++I) {
        const QTextLine Line = L.Layout.lineAt(I);
        const qint64 LineStart = Line.textStart(), LineEnd = LineStart + Line.textLength();
        const qint64 A = std::max<qint64>(Start, LineStart), B = std::min(End, LineEnd);
        // With lines [0, 6) and [6, 10), Start 4 and Length 4 give 4 to 6 on the first and 6 to 8
        // on the second. A caret at 6 has A == B on the first line already and is placed at its
        // end.
        if (A > B || (A == B && Length > 0))
            continue;
        // In right-to-left text the end of a range lies left of its start, so the two edges are
        // ordered below.
        const qreal X1 = Line.cursorToX(int(A)), X2 = Line.cursorToX(int(B));
        Result.append(TRectF(float(std::min(X1, X2)) + FTopLeft.X, float(Line.y()) + FTopLeft.Y,
            float(std::max(X1, X2)) + FTopLeft.X, float(Line.y() + Line.height()) + FTopLeft.Y));
        if (Length == 0)
            break; // a caret: the first line holding the position
    }
    return Result;
}

void TTextLayout::ConvertToPath(TPathData& APath) const
{
    const TLayout& L = Layout();
    QPainterPath Outline;
    for (const QGlyphRun& Run : L.Layout.glyphRuns()) {
        const QRawFont Raw = Run.rawFont();
        const QList<quint32> Glyphs = Run.glyphIndexes();
        const QList<QPointF> Positions = Run.positions();
        for (qsizetype I = 0; I < Glyphs.size() && I < Positions.size(); ++I) {
            QPainterPath Glyph = GlyphOutline(Raw, Glyphs[I]);
            // The run's positions already contain the line and alignment offsets, so adding
            // TopLeft puts the outline where RenderLayout draws the glyph.
            Glyph.translate(Positions[I] + QPointF(FTopLeft.X, FTopLeft.Y));
            Outline.addPath(Glyph);
        }
    }
    APath.AddQPainterPath(Outline);
}

} // namespace fw

#include "moc_TextLayout.cpp"
