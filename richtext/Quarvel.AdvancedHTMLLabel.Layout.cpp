// The HTML label's one-pass line layout and drawing: line breaking, paragraph alignment runs,
// bullets, highlights, inline and centred images, truncation by mode and line limit, link regions
// and the content height. The pass draws into a recording (the label's THTMLLabelDrawing) rather
// than onto the canvas; paints replay the steps of it that they can show, and lay out again only
// when an input of the layout changed.

#include "richtext/Quarvel.AdvancedHTMLLabel.h"

#include "framework/Bitmap.h"
#include "framework/Canvas.h"
#include "framework/ImageList.h"
#include "richtext/Quarvel.AdvancedHTMLLabel.Drawing.h"
#include "richtext/Quarvel.SVGImageList.h"

#include <QScopedValueRollback>

#include <cmath>
#include <exception>
#include <functional>

namespace Quarvel {

namespace {

using H = TTextHorizontalAlignment;

// The limit is tested before an insert, so the cache holds at most 500 widths. The insert that
// finds it full first drops the 100 oldest entries, leaving 400, and then adds its own. Dropping a
// batch means the next 99 new texts need no eviction.
constexpr qsizetype MeasureCacheLimit = 500;
constexpr qsizetype MeasureCacheEviction = 100;
// The left margin at which lines start. It is also the smallest start for centred and
// right-aligned text, so a line wider than the label runs over on the right and not on the left.
constexpr float LineLeft = 2;

// Underline and strikeout are added only with WithDecorations. Drawing asks for them, while the
// width sums for aligned runs leave them out.
fw::TFontStyles StyleOf(const THTMLTextStyleBase& S, bool WithDecorations)
{
    fw::TFontStyles F;
    if (S.IsBold)
        F |= fw::fsBold;
    if (S.IsItalic)
        F |= fw::fsItalic;
    if (WithDecorations && S.IsUnderline)
        F |= fw::fsUnderline;
    if (WithDecorations && S.IsStrikeOut)
        F |= fw::fsStrikeOut;
    return F;
}

// The longest prefix of Text whose width fits, found by halving: widths grow with the prefix, so
// this gives what trying lengths one by one from the full length down would, without measuring
// every length of a long text. 0 when not even one character fits.
qsizetype LongestFittingPrefix(const QString& Text, const std::function<bool(qsizetype)>& Fits)
{
    // Lengths up to Lo are known to fit and lengths above Hi are known not to. Mid rounds up so
    // that it is always above Lo: with Lo 3 and Hi 4 it tests 4, where rounding down would test 3
    // again and never end. Fits is never asked about length 0.
    qsizetype Lo = 0, Hi = Text.size();
    while (Lo < Hi) {
        const qsizetype Mid = Lo + (Hi - Lo + 1) / 2;
        if (Fits(Mid))
            Lo = Mid;
        else
            Hi = Mid - 1;
    }
    return Lo;
}

// Splits at every space and tab, keeping empty pieces.
QStringList AdvancedHTMLLabelSplitWords(const QString& Text)
{
    // An empty text gives one empty piece, so callers may take the first piece without a check.
    // Two spaces in a row, as in "a  b", give "a", "" and "b", which keeps both spaces when the
    // pieces are joined again. A tab comes back as a space.
    QStringList Pieces;
    qsizetype From = 0;
    for (qsizetype K = 0; K < Text.size(); ++K) {
        const QChar Ch = Text.at(K);
        if (Ch == u' ' || Ch == u'\t') {
            Pieces.append(Text.mid(From, K - From));
            From = K + 1;
        }
    }
    Pieces.append(Text.mid(From));
    return Pieces;
}

// LeftX is used only for left alignment. In a label 200 wide, text 60 wide starts at 70 when
// centred and at 138 when right-aligned; text 300 wide would start at -50 when centred and is held
// at 2.
float AlignedX(H Align, float W, float Width, float LeftX)
{
    switch (Align) {
    case H::haCenter:
        return std::max((W - Width) / 2, LineLeft);
    case H::haRight:
        return std::max(W - Width - 2, LineLeft);
    default:
        return LeftX;
    }
}

} // namespace

/// The working state of one layout pass. C is the canvas it measures on; what the pass draws goes
/// to Drawing, with the font the pass has set on C and the fill it would have drawn with.
struct TQuarvelAdvancedHTMLLabel::TPaint {
    using TKind = THTMLDrawStep::TKind;

    // Nothing is painted here. The step takes its font from CurStyle and CurSize, so these two
    // must match the font set on C whenever a step is recorded.
    void Record(TKind Kind, const fw::TRectF& R, fw::TAlphaColor FillColor, int32_t Index, const QString& Text = {})
    {
        Drawing->Add(THTMLDrawStep { Kind, CurStyle, CurSize, FillColor, Index, R, Text });
    }

    fw::TCanvas* C = nullptr;
    THTMLLabelDrawing* Drawing = nullptr;
    fw::TAlphaColor TextColor = 0;
    float W = 0, H = 0;
    // X and Y are the pen: the next piece's left edge and the top of the current line. LH is that
    // line's height, and Avail is the width left for the run being placed.
    float X = 0, Y = 0, LH = 0, Avail = 0;
    // The alignment already applied on this line. While it is haLeft, the first centred or
    // right-aligned segment works out where its run starts; later ones see their own alignment
    // here and carry on at X.
    TTextHorizontalAlignment RunAlign = H::haLeft;
    // Set by a break that clears floats, and used up by the next text run, which then takes the
    // full width without asking for float insets.
    bool AfterClear = false;
    float CurSize = 0;
    fw::TFontStyles CurStyle;
    // Line-break segments met so far: the line number of the segment being drawn.
    int32_t Breaks = 0;
};

// ---------------------------------------------------------------- measuring

void TQuarvelAdvancedHTMLLabel::ClearMeasureCache()
{
    // The map and its key list are emptied together. The list gives the order for eviction and
    // must name exactly the keys in the map.
    FTextMeasureCache.clear();
    FTextMeasureCacheKeys.clear();
}

// Measures with the font now set on the measuring canvas, so the caller has to set the font first.
// Without a canvas the width is 0, which counts as fitting in any room that is not negative.
float TQuarvelAdvancedHTMLLabel::MeasureText(const QString& Text)
{
    fw::TCanvas* C = MeasureCanvas();
    if (!C)
        return 0;
    const fw::TFont* F = C->Font();
    // The size goes into the key in tenths, so 14.5 becomes 145, followed by the style bits. The
    // same word in bold and in regular therefore gets two entries.
    const QString Key = Text + u'|' + QString::number(std::lround(double(F->Size()) * 10)) + u'|'
        + QString::number(int(F->Style().toInt()));
    if (const auto It = FTextMeasureCache.constFind(Key); It != FTextMeasureCache.constEnd())
        return It->Width;
    const fw::TSizeF Measured(C->TextWidth(Text), C->TextHeight(Text));
    // Eviction goes by age of insertion, not by last use: a hit above returns without moving its
    // key in the list.
    if (FTextMeasureCache.size() >= MeasureCacheLimit) {
        const qsizetype Drop = std::min(MeasureCacheEviction, FTextMeasureCacheKeys.size());
        for (qsizetype K = 0; K < Drop; ++K)
            FTextMeasureCache.remove(FTextMeasureCacheKeys.at(K));
        FTextMeasureCacheKeys.remove(0, Drop);
    }
    FTextMeasureCache.insert(Key, Measured);
    FTextMeasureCacheKeys.append(Key);
    return Measured.Width;
}

// Measures a segment other than the one being drawn by putting its size and style on the canvas
// font for a moment. The old values must go back afterwards, because the caller goes on measuring
// with the font of its current segment.
float TQuarvelAdvancedHTMLLabel::MeasureStyled(const THTMLTextSegment& S, const QString& Text, bool WithUnderline)
{
    fw::TCanvas* C = MeasureCanvas();
    if (!C)
        return 0;
    fw::TFont* F = C->Font();
    const float SavedSize = F->Size();
    const fw::TFontStyles SavedStyle = F->Style();
    F->SetSize(S.Style.FontSize > 0 ? S.Style.FontSize : GetCurrentFontSize());
    F->SetStyle(StyleOf(S.Style, WithUnderline));
    const float W = MeasureText(Text);
    F->SetSize(SavedSize);
    F->SetStyle(SavedStyle);
    return W;
}

// Every segment learns the height of the rest of its line, so a line is tall enough for a large
// word that comes late in it. With a base size of 14 and segments of 14, 20, a break and 14, the
// heights are those of sizes 20, 20, 14 and 14. The extra last entry lets callers ask for the
// segment after the last one.
void TQuarvelAdvancedHTMLLabel::ComputeLineHeights()
{
    const float Base = GetCurrentFontSize();
    const qsizetype N = FTextSegments.size();
    FLineHeights.resize(N + 1);
    // From the back: the largest size from each segment up to its line's break.
    float M = Base;
    FLineHeights[N] = LineHeightForSize(Base);
    for (qsizetype K = N - 1; K >= 0; --K) {
        const THTMLTextSegment& S = FTextSegments.at(K);
        if (S.IsLineBreak) {
            M = Base;
        } else {
            M = std::max(M, S.Style.FontSize > 0 ? S.Style.FontSize : Base);
        }
        FLineHeights[K] = LineHeightForSize(M);
    }
}

// An index outside the table gets the height of the label's base size, which also covers a call
// made before any heights were computed.
float TQuarvelAdvancedHTMLLabel::LineHeightAt(int32_t Index) const
{
    if (Index >= 0 && Index < FLineHeights.size())
        return FLineHeights.at(Index);
    return LineHeightForSize(GetCurrentFontSize());
}

// LineNo counts from 0, so with FMaxLines at 3 the answer becomes true at line number 3.
// Truncation mode tmNone, or an FMaxLines of 0 or less, switches the limit off.
bool TQuarvelAdvancedHTMLLabel::IsLineLimitReached(int32_t LineNo) const
{
    return FTruncateMode != TTextTruncateMode::tmNone && FMaxLines > 0 && LineNo >= FMaxLines;
}

// ---------------------------------------------------------------- truncation

QString TQuarvelAdvancedHTMLLabel::TruncateAtWord(const QString& Text, float Width, const fw::TFont* Font)
{
    // Adds whole words while the joined text still fits. If "one two" fits and "one two three"
    // does not, the result is "one two". Only a first word that is too wide by itself is cut
    // inside, and if not even its first character fits, the text comes back whole.
    fw::TCanvas* C = MeasureCanvas();
    if (!C)
        return Text;
    fw::TCanvasSaveState Saved(C);
    C->SetFont(const_cast<fw::TFont*>(Font));
    const QStringList Words = AdvancedHTMLLabelSplitWords(Text);
    QString Joined = Words.first();
    if (MeasureText(Joined) > Width) {
        const QString& First = Words.first();
        const qsizetype N
            = LongestFittingPrefix(First, [&](qsizetype Len) { return MeasureText(First.left(Len)) <= Width; });
        return N > 0 ? First.left(N) : Text;
    }
    for (qsizetype K = 1; K < Words.size(); ++K) {
        const QString Next = Joined + u' ' + Words.at(K);
        if (MeasureText(Next) > Width)
            break;
        Joined = Next;
    }
    return Joined;
}

// The text comes back unchanged if the mode is tmNone, if it is empty or already fits, or if no
// canvas is there to measure on. The modes after that cut it, and each returns the full text when
// nothing of it would fit.
QString TQuarvelAdvancedHTMLLabel::TruncateToWidth(const QString& Text, float Width, const fw::TFont* Font)
{
    using M = TTextTruncateMode;
    fw::TCanvas* C = MeasureCanvas();
    if (FTruncateMode == M::tmNone || Text.isEmpty() || !C)
        return Text;
    fw::TCanvasSaveState Saved(C);
    if (Font != C->Font())
        C->SetFont(const_cast<fw::TFont*>(Font));
    if (MeasureText(Text) <= Width)
        return Text;
    // The ellipsis modes take the marker's width off the room before they search. With a width of
    // 100 and a marker of 10, the kept text may take 90.
    const float E = MeasureText(FTruncateText);
    // Direct measures on the canvas and passes by the width cache, so the trial lengths of a
    // search do not push out widths that are used again. The other searches go through the cache.
    const auto PrefixWithin = [&](float Limit, bool Direct) {
        return LongestFittingPrefix(Text, [&](qsizetype Len) {
            const QString P = Text.left(Len);
            return (Direct ? C->TextWidth(P) : MeasureText(P)) <= Limit;
        });
    };
    switch (FTruncateMode) {
    case M::tmCharacter:
    case M::tmFadeOut: {
        const qsizetype N = PrefixWithin(Width, FTruncateMode == M::tmCharacter);
        return N > 0 ? Text.left(N) : Text;
    }
    case M::tmWord:
        return TruncateAtWord(Text, Width, C->Font());
    case M::tmEllipsisChar: {
        const qsizetype N = PrefixWithin(Width - E, false);
        return N > 0 ? Text.left(N) + FTruncateText : Text;
    }
    // TruncateAtWord hands back the same text when it could not cut it, and the marker is added
    // only to text that really was shortened.
    case M::tmEllipsisWord: {
        const QString Q = TruncateAtWord(Text, Width - E, C->Font());
        return Q != Text ? Q + FTruncateText : Q;
    }
    case M::tmMiddleEllipsis: {
        // The head gets 40 percent of the room and the tail 60. With a width of 110 and a marker
        // of 10, that is 40 and 60. One side may be empty; only when both are does the full text
        // come back.
        const float Room = Width - E;
        const qsizetype L = PrefixWithin(Room * 0.4f, false);
        const qsizetype R
            = LongestFittingPrefix(Text, [&](qsizetype Len) { return MeasureText(Text.right(Len)) <= Room * 0.6f; });
        if (L == 0 && R == 0)
            return Text;
        return Text.left(L) + FTruncateText + Text.right(R);
    }
    case M::tmNone:
        break;
    }
    return Text;
}

// ---------------------------------------------------------------- drawing

void TQuarvelAdvancedHTMLLabel::DrawContent()
{
    // FInPaint stays set for the whole paint, so a call that comes back here from inside one
    // returns at once and cannot replace the recording while it is being replayed.
    if (!Visible() || FInResize || FInPaint)
        return;
    fw::TCanvas* C = DrawCanvas();
    if (!C)
        return;
    const QScopedValueRollback<bool> Painting(FInPaint, true);
    if (!FHTMLText) {
        DrawPlainContent(C);
        return;
    }
    DrawHTMLContent(C);
}

// The label's font goes on first because it brings the family. Size and style must follow it, as
// setting the font afterwards would overwrite them.
void TQuarvelAdvancedHTMLLabel::SetCanvasFont(fw::TCanvas* C, float Size, fw::TFontStyles Style)
{
    C->SetFont(TextSettings()->Font());
    C->Font()->SetSize(Size);
    C->Font()->SetStyle(Style);
}

void TQuarvelAdvancedHTMLLabel::DrawHTMLContent(fw::TCanvas* C)
{
    // Paints in two stages: the lines are laid out into the recording if its inputs changed, and
    // then the steps that can show are replayed. The segments must be up to date before either
    // stage, since both read them.
    const fw::TAlphaColor Color = TextColorOr(0);
    // A remembered colour of 0 counts as not known, so the segments are also rebuilt on each pass
    // for as long as the colour is 0.
    if (Color != FLastTextColor || FLastTextColor == 0) {
        FLastTextColor = Color;
        RebuildHTMLSegments();
    }
    // With no segments, the link regions and floating images of the last layout would point at
    // content that is gone. The recording is made invalid as well, so the next text is laid out
    // anew.
    if (FTextSegments.isEmpty()) {
        FLinkRegions.clear();
        FLinkSegments.clear();
        FFloatingImages.clear();
        FDrawing->Invalidate();
        return;
    }

    fw::TCanvasSaveState Saved(C);
    if (FBackgroundColour != 0) {
        C->Fill()->SetKind(fw::TBrushKind::Solid);
        C->Fill()->SetColor(FBackgroundColour);
        C->FillRect(LocalRect(), 1);
    }
    // Has to run before the layout, which would otherwise place words of the new font by widths
    // measured in the old one.
    DropMeasuresOnFontChange();
    const THTMLLayoutInputs Inputs = LayoutInputs();
    if (!FDrawing->IsFor(Inputs))
        LayOutLines(C, Inputs);
    PaintVisibleSteps(C);

    // Read from the recording because the layout may have been skipped in this paint; the
    // recording keeps the height found when it was made.
    FCalculatedContentHeight = FDrawing->ContentHeight();
    Saved.Restore();
    C->SetFont(TextSettings()->Font());
    ApplyPaintHeight();
}

void TQuarvelAdvancedHTMLLabel::DropMeasuresOnFontChange()
{
    const fw::TFont* LabelFont = TextSettings()->Font();
    // The measured widths are keyed by size and style only: any change of the label's font drops them.
    if (LabelFont->Size() != FLastFontSize || LabelFont->Style() != FLastFontStyle
        || LabelFont->Family() != FLastFontFamily) {
        ClearMeasureCache();
        FLastFontSize = LabelFont->Size();
        FLastFontStyle = LabelFont->Style();
        FLastFontFamily = LabelFont->Family();
    }
}

// The recording is reused only while all of these values equal the ones it was made with, so a
// setting copied here brings a new layout when it changes.
THTMLLayoutInputs TQuarvelAdvancedHTMLLabel::LayoutInputs() const
{
    const fw::TFont* F = TextSettings()->Font();
    THTMLLayoutInputs In;
    In.SegmentsRevision = FSegmentsRevision;
    In.Width = Width();
    // With auto size the height is left at -1, so a change of height alone does not cause another
    // layout. Without it the layout stops at the bottom edge and depends on the height.
    In.Height = FCustomAutoSize ? -1 : Height();
    In.FontFamily = F->Family();
    In.FontSize = F->Size();
    In.FontStyle = int32_t(F->Style().toInt());
    In.TextColor = TextColorOr(0);
    In.LineSpacing = FLineSpacing;
    In.TruncateMode = FTruncateMode;
    In.MaxLines = FMaxLines;
    In.TruncateText = FTruncateText;
    In.AutoWrap = FAutoWrap;
    In.AutoSize = FCustomAutoSize;
    In.ImageList = FImageList;
    // The list is compared by its address, which stays the same when pictures are added or
    // removed, so the count is compared too. No list gives -1, which differs from an empty list's
    // 0.
    In.ImageCount = FImageList ? FImageList->Count() : -1;
    return In;
}

void TQuarvelAdvancedHTMLLabel::LayOutLines(fw::TCanvas* C, const THTMLLayoutInputs& Inputs)
{
    // Walks the segments once from the top and builds the recording, the link regions and the
    // floating images together. All of them are cleared first, because the steps refer to floating
    // images by their position in the list.
    FLinkRegions.clear();
    FLinkSegments.clear();
    FFloatingImages.clear();
    FLastCenterImageBottom = 0;
    // Taken before the recording starts over, so that the comparison at the end sets the old
    // drawing area against the new one.
    const fw::TRectF DrewBefore = DrawingRect();
    // The recording is invalid from here until Finish. If the pass ends early through an
    // exception, the next paint lays out again and does not replay half a text.
    FDrawing->Start(Inputs);

    TPaint P;
    P.C = C;
    P.Drawing = FDrawing.get();
    P.W = Width();
    P.H = Height();
    fw::TCanvasSaveState Saved(C);
    const fw::TFont* LabelFont = TextSettings()->Font();
    ComputeLineHeights();
    P.LH = LineHeightAt(0);
    FLastDrawnLineBottom = 0;
    // The canvas font and the pass's CurSize and CurStyle start out equal: the label's size with
    // no styles. DrawSegment changes the font only when a segment differs from them.
    SetCanvasFont(C, LabelFont->Size(), {});
    P.CurSize = LabelFont->Size();

    for (int32_t I = 0; I < FTextSegments.size(); ++I)
        if (!DrawSegment(P, I))
            break;
    FDrawing->Finish(FLastDrawnLineBottom + 8);
    // Drawing that now reaches where the update being painted may not: it is renewed there, so
    // that the next paint gives what a full paint gives.
    if (DrewBefore.Union(DrawingRect()) != DrewBefore)
        Repaint();
}

void TQuarvelAdvancedHTMLLabel::PaintVisibleSteps(fw::TCanvas* C)
{
    using K = THTMLDrawStep::TKind;
    const fw::TRectF View = C->VisibleRect();
    if (View.IsEmpty())
        return;
    // The range can still hold steps outside the view, since floats and tables put steps out of
    // vertical order. The test inside the loop drops those.
    const auto [First, End] = FDrawing->StepsWithin(View.Top, View.Bottom);
    const std::vector<THTMLDrawStep>& Steps = FDrawing->Steps();
    bool FontSet = false;
    float Size = 0;
    fw::TFontStyles Style;
    for (size_t N = First; N < End; ++N) {
        const THTMLDrawStep& D = Steps[N];
        if (!THTMLLabelDrawing::CanPaintWithin(D, View.Top, View.Bottom))
            continue;
        // The font is set only when it differs from that of the last painted step. FontSet forces
        // it for the first one, because the canvas may still hold another font.
        if (!FontSet || D.FontSize != Size || D.FontStyle != Style) {
            SetCanvasFont(C, D.FontSize, D.FontStyle);
            FontSet = true;
            Size = D.FontSize;
            Style = D.FontStyle;
        }
        C->Fill()->SetKind(fw::TBrushKind::Solid);
        C->Fill()->SetColor(D.Color);
        switch (D.Kind) {
        case K::Text:
            C->FillText(D.Rect, D.Text, false, 1, {}, fw::TTextAlign::Leading, fw::TTextAlign::Leading);
            break;
        case K::Highlight:
            C->FillRect(D.Rect, 0, 0, fw::AllCorners, 0.8f);
            break;
        case K::Bullet:
            C->FillEllipse(D.Rect, 1);
            break;
        // Image and table steps hold a segment index and look the segment up now. That works
        // because a recording is replayed only for the segments revision it was made from. A
        // floating image's index counts in FFloatingImages instead.
        case K::Image:
            DrawInlineImage(FTextSegments.at(D.Index), D.Rect);
            break;
        case K::FloatingImage:
            DrawFloatingImage(FFloatingImages.at(D.Index));
            break;
        case K::Table:
            DrawTable(FTextSegments.at(D.Index), D.Rect.Top);
            break;
        }
    }
}

void TQuarvelAdvancedHTMLLabel::NewLine(TPaint& P, int32_t NextIndex, float StartX)
{
    // Y moves by the height of the line being left, so this comes before LH takes the new line's
    // value. RunAlign is reset so that an aligned run going on here is positioned afresh.
    P.Y += P.LH;
    P.X = StartX;
    P.LH = LineHeightAt(NextIndex);
    P.RunAlign = H::haLeft;
}

bool TQuarvelAdvancedHTMLLabel::DrawSegment(TPaint& P, int32_t I)
{
    const THTMLTextSegment& S = FTextSegments.at(I);
    // Without auto size a line must end at least 2 above the bottom. With a height of 100 and
    // lines of 20, a line starting at 78 is still laid out and one starting at 79 ends the pass.
    if (!FCustomAutoSize && P.Y + P.LH > P.H - 2)
        return false; // nothing below the visible area is laid out
    if (S.IsLineBreak) {
        // A clearing break moves down to the Y that GetClearY gives, and not by one line height.
        // The next run then starts at the left margin with the full width.
        if (!S.Style.ClearFloats.isEmpty()) {
            P.Y = GetClearY(P.Y, S.Style.ClearFloats);
            P.X = LineLeft;
            P.AfterClear = true;
        } else {
            P.Y += P.LH;
            P.X = FloatLeftEdge(P.Y);
            P.AfterClear = false;
        }
        // Counts break segments only. Lines that come from wrapping are counted inside
        // DrawWrappedRun and not added here.
        ++P.Breaks;
        P.LH = LineHeightAt(I + 1);
        P.RunAlign = H::haLeft;
        return true;
    }

    const float Size = S.Style.FontSize > 0 ? S.Style.FontSize : GetCurrentFontSize();
    const fw::TFontStyles Style = StyleOf(S.Style, true);
    if (Size != P.CurSize || Style != P.CurStyle) {
        SetCanvasFont(P.C, Size, Style);
        P.CurSize = Size;
        P.CurStyle = Style;
    }
    P.TextColor = TextColorOr(S.Style.Color);
    const float Bd = 0.6f * P.C->Font()->Size();

    if (S.Style.IsTable) {
        // A table needs a line to itself, so if something already stands on this line it starts
        // one line lower. The half pixel keeps rounding from passing for content.
        if (P.X > std::max(LineLeft, FloatLeftEdge(P.Y)) + 0.5f)
            P.Y += P.LH;
        const float Top = P.Y;
        P.Y = TableBottom(S, Top);
        P.Record(TPaint::TKind::Table, fw::TRectF(0, Top, P.W, P.Y), P.TextColor, I);
        FLastDrawnLineBottom = P.Y;
        P.X = LineLeft;
        P.LH = LineHeightAt(I + 1);
        return true;
    }
    // There is no return here: the same segment goes on to draw its image or text, moved right by
    // the bullet indent.
    if (S.Style.IsBulletPoint) {
        const fw::TRectF Dot(P.X + 2, P.Y + (P.LH - Bd) / 2, P.X + 2 + Bd, P.Y + (P.LH - Bd) / 2 + Bd);
        P.Record(TPaint::TKind::Bullet, Dot, P.TextColor, I);
        P.X += FBulletIndent;
    }
    if (S.Style.IsImage) {
        if (!FImageList)
            return true;
        switch (S.Style.ImageAlignment) {
        case TImageAlignment::iaLeft:
        case TImageAlignment::iaRight: {
            // The pen does not move for a floating image. Text makes way for it later, when the
            // float insets are read for each line. The step points at the last entry of
            // FFloatingImages.
            const fw::TRectF R = PlaceFloatingImage(S, P.Y).Rect;
            P.Record(TPaint::TKind::FloatingImage, R, P.TextColor, int32_t(FFloatingImages.size() - 1));
            break;
        }
        case TImageAlignment::iaCenter:
            P.Y += P.LH;
            P.LH = LineHeightAt(I + 1);
            // The image gets its own line and is centred on the label's width: 80 wide in a label
            // of 200, it starts at 60.
            P.Record(
                TPaint::TKind::Image, InlineImageRect(S, (P.W - S.Style.ImageWidth) / 2, P.Y, P.LH), P.TextColor, I);
            FLastCenterImageBottom = P.Y + S.Style.ImageHeight;
            P.Y += P.LH;
            P.X = LineLeft;
            P.LH = LineHeightAt(I + 1);
            break;
        default:
            // In a label 200 wide, an image of 50 at X 150 would end at 200, past the limit of
            // 196, and moves to the next line. The move is made once, so an image wider than the
            // label is still placed.
            if (FAutoWrap && P.X + S.Style.ImageWidth > P.W - 4) {
                P.Y += P.LH;
                P.X = S.Style.IsBulletPoint ? FBulletIndent + 2 : LineLeft;
                P.LH = LineHeightAt(I + 1);
            }
            P.Record(TPaint::TKind::Image, InlineImageRect(S, P.X, P.Y, P.LH), P.TextColor, I);
            P.X += S.Style.ImageWidth;
            break;
        }
        return true;
    }
    if (!S.Text.isEmpty())
        return DrawTextRun(P, I);
    return true;
}

bool TQuarvelAdvancedHTMLLabel::DrawTextRun(TPaint& P, int32_t I)
{
    // Places one segment's text: finds the room beside the floats, then wraps, truncates or cuts
    // the text, positions it and moves the pen past it. Returning false ends the whole layout
    // pass.
    const THTMLTextSegment& S = FTextSegments.at(I);
    if (!FCustomAutoSize && P.Y + P.LH > P.H - 2)
        return false;
    const int32_t LineNo = P.Breaks;
    const bool AtLimit = IsLineLimitReached(LineNo);
    if (P.AfterClear) {
        P.X = LineLeft;
        P.Avail = P.W - 4;
        P.AfterClear = false;
    } else {
        // X moves right past a float on the left, and the room ends at a float on the right. The
        // room is never taken as less than 20: with a width of 200, a right inset of 60 and X at
        // 130, 10 are left and 20 are used.
        float Left, RightInset, Free;
        FloatInsets(P.Y, Left, RightInset, Free);
        P.X = std::max(P.X, Left);
        P.Avail = std::max(20.0f, (P.W - RightInset) - P.X);
    }

    QString T = S.Text;
    // At the line limit the text is not wrapped, since that would add lines. It goes to the
    // truncation below, which leaves it whole if it fits.
    if (FAutoWrap && !AtLimit && MeasureText(T) > P.Avail)
        return DrawWrappedRun(P, I, LineNo);
    if (FTruncateMode != TTextTruncateMode::tmNone && (AtLimit || MeasureText(T) > P.Avail)) {
        T = TruncateToWidth(S.Text, P.Avail, P.C->Font());
    } else if (!FAutoWrap && MeasureText(T) > P.Avail) {
        // With neither wrapping nor a truncation mode, the text is cut at the last character that
        // fits and gets no marker.
        const float Avail = P.Avail;
        const QString Full = T;
        T = Full.left(
            LongestFittingPrefix(Full, [&](qsizetype Len) { return P.C->TextWidth(Full.left(Len)) <= Avail; }));
    }

    bool BreakAfter = false;
    // Comes before the drawing because it may move the pen to another place or line, and may ask
    // for a line break after this piece.
    PlaceAlignedRun(P, I, T, AtLimit, BreakAfter);

    const float W = MeasureText(T);
    DrawLinePiece(P, S, T, P.X);
    P.X += W;
    const bool HasNext = I + 1 < FTextSegments.size() && !FTextSegments.at(I + 1).IsLineBreak;
    const bool Aligned = S.Style.HorizontalAlignment != H::haLeft;
    if (BreakAfter) {
        NewLine(P, I + 1, LineLeft);
    } else if (HasNext) {
        const THTMLTextSegment& Next = FTextSegments.at(I + 1);
        // The next segment belongs to the same aligned run. If its full text would pass the right
        // margin it starts a new line, where the rest of the run is aligned again.
        if (Aligned && Next.Style.HorizontalAlignment == S.Style.HorizontalAlignment) {
            if (P.X + MeasureStyled(Next, Next.Text, false) > P.W - 2)
                NewLine(P, I + 1, LineLeft);
        } else if (!Aligned && Next.Text.startsWith(u' ')) {
            P.X += 0.1f * MeasureText(QStringLiteral(" "));
        }
    }
    // When no segment follows on this line, nothing is done here, because the break segment itself
    // moves the pen.
    if (!BreakAfter && HasNext && Aligned
        && FTextSegments.at(I + 1).Style.HorizontalAlignment != S.Style.HorizontalAlignment)
        NewLine(P, I + 1, LineLeft); // an aligned run always ends its line
    // Once a line at the limit has lost text, the pass ends, so nothing can appear after the cut.
    // Text that fitted whole lets the pass go on.
    return !(AtLimit && FMaxLines > 0 && T != S.Text);
}

// Aligns neighbouring segments of equal alignment as one block, so that words in different styles
// stay together on a centred or right-aligned line. It is called for each segment, but only the
// first of a run on a line sets X.
void TQuarvelAdvancedHTMLLabel::PlaceAlignedRun(
    TPaint& P, int32_t I, const QString& Text, bool AtLimit, bool& BreakAfter)
{
    const THTMLTextSegment& S = FTextSegments.at(I);
    const H Align = S.Style.HorizontalAlignment;
    if (Align == H::haLeft) {
        P.RunAlign = H::haLeft;
        return;
    }
    if (Align == P.RunAlign)
        return; // a later segment of the run continues at X
    P.RunAlign = Align;
    const bool Truncating = AtLimit && FTruncateMode != TTextTruncateMode::tmNone;
    // Takes the width as it will be drawn, so at the line limit each segment is truncated before
    // it is measured.
    const auto RunPieceWidth = [&](const THTMLTextSegment& Seg) {
        QString Piece = Seg.Text;
        if (Truncating)
            Piece = TruncateToWidth(Piece, P.Avail, P.C->Font());
        return MeasureStyled(Seg, Piece, false);
    };
    float R = 0;
    for (qsizetype K = I; K < FTextSegments.size(); ++K) {
        const THTMLTextSegment& Seg = FTextSegments.at(K);
        if (Seg.IsLineBreak || Seg.Style.HorizontalAlignment != Align)
            break;
        if (!Seg.Style.IsImage)
            R += RunPieceWidth(Seg);
    }
    // In a label 200 wide, a run of 80 starts at 60 when centred and at 118 when right-aligned.
    const auto StartFor = [&](float Width) {
        return Align == H::haCenter ? std::max((P.W - Width) / 2, LineLeft) : std::max(P.W - Width - 2, LineLeft);
    };
    if (R > P.Avail) {
        // A run too wide for the room left first gets a fresh line if something stands before it.
        // NewLine resets RunAlign, so it is set again, and the room is worked out anew for the new
        // Y.
        if (P.X > LineLeft) {
            NewLine(P, I + 1, LineLeft);
            P.RunAlign = Align;
            float Left, RightInset, Free;
            FloatInsets(P.Y, Left, RightInset, Free);
            P.X = std::max(P.X, Left);
            P.Avail = std::max(20.0f, (P.W - RightInset) - P.X);
        }
        float Fitting = 0;
        int32_t N = 0;
        // Counts how many segments fit together. With a room of 196 and widths of 90, 80 and 50,
        // the first two make 170 and the third would make 220, so the block is placed for 170. If
        // no more than one fits, this segment is aligned alone and the next starts a new line.
        for (qsizetype K = I; K < FTextSegments.size(); ++K) {
            const THTMLTextSegment& Seg = FTextSegments.at(K);
            if (Seg.IsLineBreak || Seg.Style.HorizontalAlignment != Align)
                break;
            if (Seg.Style.IsImage)
                continue;
            const float Wd = RunPieceWidth(Seg);
            if (Fitting + Wd > P.Avail)
                break;
            Fitting += Wd;
            ++N;
        }
        if (N > 1) {
            P.X = StartFor(Fitting);
        } else {
            P.X = StartFor(MeasureText(Text));
            BreakAfter = true;
        }
        return;
    }
    const float Start = StartFor(R);
    // Text already on the line reaches past the block's start, so the block goes one line down.
    // NewLine is not used, as it would clear the RunAlign just set.
    if (P.X > Start) {
        P.Y += P.LH;
        P.LH = LineHeightAt(I + 1);
    }
    P.X = Start;
}

bool TQuarvelAdvancedHTMLLabel::DrawWrappedRun(TPaint& P, int32_t I, int32_t LineNo)
{
    // Fills lines greedily with words and the single spaces between them. Returning false means
    // the line limit was reached and the layout pass is over.
    const THTMLTextSegment& S = FTextSegments.at(I);
    const H Align = S.Style.HorizontalAlignment;
    const QStringList Pieces = AdvancedHTMLLabelSplitWords(S.Text);
    QStringList Items;
    Items.reserve(Pieces.size() * 2);
    for (qsizetype K = 0; K < Pieces.size(); ++K) {
        if (K > 0)
            Items.append(QStringLiteral(" "));
        Items.append(Pieces.at(K));
    }
    // Lines after the first in a bulleted segment start under its text, not under the dot.
    const float StartX = S.Style.IsBulletPoint ? FBulletIndent + 2 : LineLeft;
    QString Line;
    qsizetype Pos = 0;
    // True right after this loop began a line: there an item too wide for any line is drawn
    // whole, so that a run indented past the left edge (a bullet's) still moves on.
    bool FreshLine = false;
    while (Pos < Items.size()) {
        if (MeasureText(Line + Items.at(Pos)) <= P.Avail) {
            Line += Items.at(Pos);
            ++Pos;
            continue;
        }
        // Draws what has been gathered. The item that did not fit stays at Pos and is tried again
        // on the next line.
        if (!Line.isEmpty()) {
            const float W = MeasureText(Line);
            DrawLinePiece(P, S, Line, AlignedX(Align, P.W, W, P.X));
        } else if (FreshLine || P.X <= std::max(LineLeft, FloatLeftEdge(P.Y)) + 0.5f) {
            const float W = MeasureText(Items.at(Pos));
            DrawLinePiece(P, S, Items.at(Pos), P.X, P.X + W);
            ++Pos;
        }
        NewLine(P, I + 1, StartX);
        float Left, RightInset, Free;
        FloatInsets(P.Y, Left, RightInset, Free);
        P.X = std::max(P.X, Left);
        P.Avail = std::max(20.0f, (P.W - RightInset) - P.X);
        FreshLine = true;
        Line.clear();
        // The space at which the line was broken is dropped, so that the new line does not start
        // indented. Only one is removed; further spaces stay.
        if (Pos < Items.size() && Items.at(Pos).startsWith(u' ')) {
            Items[Pos].remove(0, 1);
            if (Items.at(Pos).isEmpty())
                ++Pos;
        }
        ++LineNo;
        // All the remaining text is joined and truncated to one last line.
        if (IsLineLimitReached(LineNo)) {
            QString Rest;
            for (qsizetype K = Pos; K < Items.size(); ++K)
                Rest += Items.at(K);
            Rest = TruncateToWidth(Rest, P.Avail, P.C->Font());
            const float W = MeasureText(Rest);
            DrawLinePiece(P, S, Rest, AlignedX(Align, P.W, W, std::max(P.X, LineLeft)));
            return false;
        }
    }
    if (!Line.isEmpty()) {
        const float W = MeasureText(Line);
        const float X = AlignedX(Align, P.W, W, std::max(P.X, LineLeft));
        DrawLinePiece(P, S, Line, X);
        // A left-aligned run leaves the pen behind its last word for the next segment. A centred
        // or right-aligned one closes its line, since text added after it would spoil the
        // alignment.
        if (Align != H::haLeft)
            NewLine(P, I + 1, LineLeft);
        else
            P.X = X + W;
    }
    return true;
}

void TQuarvelAdvancedHTMLLabel::DrawLinePiece(
    TPaint& P, const THTMLTextSegment& S, const QString& Piece, float X, float RightEdge)
{
    const float W = MeasureText(Piece);
    // The box is at least 2 higher than "Ag", a sample with a tall letter and one that goes below
    // the baseline.
    const float Th = std::max(P.LH, P.C->TextHeight(QStringLiteral("Ag")) + 2);
    // A negative RightEdge asks for the usual edge: 10 past the text, but no nearer than 2 to the
    // label's right side. At X 10 with text 50 wide, that is 70. The wrapper passes its own edge
    // for a word wider than the line.
    const float Right = RightEdge >= 0 ? RightEdge : std::min(P.W - 2, X + W + 10);
    const fw::TRectF R(X, P.Y, Right, P.Y + Th);
    // Recorded before the text because steps are replayed in order, and the highlight would
    // otherwise cover the letters.
    DrawTextBackground(P, S, R, Piece);
    P.Record(TPaint::TKind::Text, R, P.TextColor, -1, Piece);
    AddLinkRegion(S, R);
    FLastDrawnLineBottom = std::max(FLastDrawnLineBottom, P.Y + Th);
}

void TQuarvelAdvancedHTMLLabel::DrawTextBackground(
    TPaint& P, const THTMLTextSegment& S, const fw::TRectF& R, const QString& Piece)
{
    if (S.Style.BackgroundColor == 0)
        return;
    // The text's box has slack in it, so the highlight is cut to the measured text. For a centred
    // box from 100 to 220 and text 100 wide, it runs from 110 to 210.
    const float W = MeasureText(Piece);
    fw::TRectF B(R.Left, R.Top, R.Left + W, R.Bottom);
    if (S.Style.HorizontalAlignment == H::haCenter)
        B = fw::TRectF(R.Left + (R.Width() - W) / 2, R.Top, R.Left + (R.Width() - W) / 2 + W, R.Bottom);
    else if (S.Style.HorizontalAlignment == H::haRight)
        B = fw::TRectF(R.Right - W, R.Top, R.Right, R.Bottom);
    P.Record(TPaint::TKind::Highlight, B, S.Style.BackgroundColor, -1);
}

void TQuarvelAdvancedHTMLLabel::AddLinkRegion(const THTMLTextSegment& S, const fw::TRectF& R)
{
    if (!S.Style.IsLink || S.Style.LinkHref.isEmpty())
        return;
    const float W = MeasureStyled(S, S.Text, true);
    fw::TRectF Region(R.Left, R.Top, R.Left + W, R.Bottom);
    if (S.Style.HorizontalAlignment == H::haCenter)
        Region = fw::TRectF(R.Left + (R.Width() - W) / 2, R.Top, R.Left + (R.Width() - W) / 2 + W, R.Bottom);
    else if (S.Style.HorizontalAlignment == H::haRight)
        Region = fw::TRectF(R.Right - W, R.Top, R.Right, R.Bottom);
    // The two lists run in parallel: a region and the segment it belongs to share an index, so
    // they must be added to and cleared together.
    FLinkRegions.append(Region);
    FLinkSegments.append(S);
}

// ---------------------------------------------------------------- images

bool TQuarvelAdvancedHTMLLabel::DrawSVGImage(const QString& Name, const fw::TRectF& R)
{
    // The cast gives null for a list of another class and for no list at all. The false then lets
    // the caller try the plain bitmap.
    auto* List = dynamic_cast<TQuarvelSVGImageList*>(FImageList);
    if (!List)
        return false;
    return List->DrawSVG(DrawCanvas(), R, Name, 1);
}

bool TQuarvelAdvancedHTMLLabel::DrawListBitmap(const QString& Name, const fw::TRectF& R, bool HighSpeed)
{
    // The caller must have made sure that there is an image list. The first entry with the name
    // decides: if it has no usable bitmap, the search ends without looking at later entries.
    fw::TSourceCollection* Sources = FImageList->Source();
    for (int32_t K = 0; K < Sources->Count(); ++K) {
        fw::TCustomSourceItem* Item = Sources->Items(K);
        if (Item->Name() != Name)
            continue;
        fw::TCustomBitmapItem* Scaled = Item->MultiResBitmap()->ItemByScale(1, false, false);
        if (!Scaled || !Scaled->Bitmap() || Scaled->Bitmap()->Width() <= 0)
            return false;
        const fw::TBitmap& B = *Scaled->Bitmap();
        DrawCanvas()->DrawBitmap(B, fw::TRectF(0, 0, float(B.Width()), float(B.Height())), R, 1, HighSpeed);
        return true;
    }
    return false;
}

fw::TRectF TQuarvelAdvancedHTMLLabel::InlineImageRect(const THTMLTextSegment& S, float X, float Top, float LineHeight)
{
    // In a line from 40 with height 30, an image 20 high starts at 45 for iaMiddle and at 50 for
    // iaBottom. Other alignments keep the line's top. An image taller than the line reaches above
    // it in both cases.
    float Y = Top;
    if (S.Style.ImageAlignment == TImageAlignment::iaMiddle)
        Y = Top + (LineHeight - S.Style.ImageHeight) / 2;
    else if (S.Style.ImageAlignment == TImageAlignment::iaBottom)
        Y = Top + LineHeight - S.Style.ImageHeight;
    return fw::TRectF(X, Y, X + S.Style.ImageWidth, Y + S.Style.ImageHeight);
}

void TQuarvelAdvancedHTMLLabel::DrawInlineImage(const THTMLTextSegment& S, const fw::TRectF& R)
{
    if (!FImageList || S.Style.ImageName.isEmpty())
        return;
    // The name is looked up first, so that a name not in the list costs no attempt at drawing. The
    // SVG form is then tried before the bitmap.
    bool Named = false;
    fw::TSourceCollection* Sources = FImageList->Source();
    for (int32_t K = 0; K < Sources->Count() && !Named; ++K)
        Named = Sources->Items(K)->Name() == S.Style.ImageName;
    if (!Named)
        return;
    try {
        if (!DrawSVGImage(S.Style.ImageName, R))
            DrawListBitmap(S.Style.ImageName, R, false);
    } catch (const std::exception&) {
        // An image that cannot be drawn is left out.
    }
}

} // namespace Quarvel
