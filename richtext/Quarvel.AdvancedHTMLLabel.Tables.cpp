// What leaves the HTML label's line flow: tables, laid out as a block centred in the label with
// styled text inside their cells, and images aligned left or right, which float at a margin while
// the text of later lines flows beside them.

#include "richtext/Quarvel.AdvancedHTMLLabel.h"

#include "framework/Bitmap.h"
#include "framework/Canvas.h"
#include "framework/ImageList.h"
#include "framework/TextLayout.h"
#include "richtext/Quarvel.SVGImageList.h"

#include <cmath>

namespace Quarvel {

namespace {

// Fallback for an image segment inside a cell whose width or height is 0 or less; each side falls
// back on its own.
constexpr float CellImageSide = 24;
// Kept free between a floating image and the text beside it, and between one float and the next
// below it.
constexpr float FloatGap = 4;
constexpr float EdgeMargin = 2;

fw::TTextAlign CellTextAlign(TTableCellAlign A)
{
    switch (A) {
    case TTableCellAlign::tcaCenter:
        return fw::TTextAlign::Center;
    case TTableCellAlign::tcaRight:
        return fw::TTextAlign::Trailing;
    default:
        return fw::TTextAlign::Leading;
    }
}

} // namespace

/// Lays a styled cell's segments out word by word; measuring and drawing share the rules.
class THTMLLabelTableLayout {
public:
    // Keeps references to the label and the cell and a plain canvas pointer, so the object must
    // not outlive them; its users create it on the stack for a single call.
    THTMLLabelTableLayout(TQuarvelAdvancedHTMLLabel& ALabel, fw::TCanvas* ACanvas, const TTableCell& ACell)
        : L(ALabel)
        , C(ACanvas)
        , Cell(ACell)
    {
    }

    // Returns the content height; with Table set it also draws, in that table's colours.
    float Walk(float Left, float Right, float Top, float Size, float StartX, const TTableData* Table, bool Drawing)
    {
        // The font belongs to the canvas and is shared, so the size and style changed per segment
        // are put back before returning.
        fw::TFont* F = C->Font();
        const float SavedSize = F->Size();
        const fw::TFontStyles SavedStyle = F->Style();
        const bool OneImage = Cell.Segments.size() == 1 && Cell.Segments.first().Style.IsImage;
        // A cell holding nothing but one image gets it lowered by a fifth of the text size, for
        // instance 3 at size 15. The same Pad goes into the returned height.
        const float Pad = OneImage ? Size * 0.2f : 0;
        const bool LeftAligned = Cell.Align == TTableCellAlign::tcaLeft;
        // X and Y are the pen, and ImgMax is the tallest inline image on the current line. Fw and
        // Fb are the right edge and bottom of an image that text flows beside, and Ls is where the
        // current line starts.
        float X = StartX, Y = Top, ImgMax = 0, Fw = Left, Fb = 0, Ls = Left;
        float LineH = TextLineHeight(Size);
        const auto NewLine = [&] {
            Y += std::max(LineH, ImgMax);
            ImgMax = 0;
            Ls = Fb > Y ? Fw : Left;
            X = Ls;
        };
        // Makes room for a piece of width W before it is placed. It tries the next line first,
        // then the space below the image, and then gives up, so a piece wider than the cell
        // overflows instead of looping.
        const auto Place = [&](float W) {
            if (X + W <= Right)
                return;
            // Breaks only when the line already holds something; otherwise a word too wide for the
            // cell would leave an empty line above it.
            if (X > Ls)
                NewLine();
            // Ls beyond Left means the line is narrowed by an image. Dropping to Fb gives the
            // piece the full cell width.
            if (X + W > Right && Ls > Left) {
                Y = std::max(Y, Fb);
                Ls = X = Left;
            }
        };
        for (const THTMLTextSegmentBase& S : Cell.Segments) {
            if (S.IsLineBreak) {
                // A break advances even when the line is empty, so two breaks in a row leave a
                // blank line.
                NewLine();
                continue;
            }
            if (S.Style.IsImage) {
                // An image whose name is not in the list takes no space and does not move the pen.
                if (!HasImage(S.Style.ImageName))
                    continue;
                const float W = S.Style.ImageWidth > 0 ? S.Style.ImageWidth : CellImageSide;
                const float H = S.Style.ImageHeight > 0 ? S.Style.ImageHeight : CellImageSide;
                Place(W);
                if (Drawing)
                    DrawImage(S.Style.ImageName, fw::TRectF(X, Y + Pad, X + W, Y + Pad + H));
                // In a left-aligned cell, an image that starts a line at the left edge becomes the
                // one later text flows beside. An image directly after it finds X at Fw, fails
                // this test and is set inline. The exact comparison works because X is assigned
                // from Left itself.
                if (LeftAligned && X == Left) {
                    Fw = Left + W;
                    Fb = Y + Pad + H;
                    Ls = X = Fw;
                } else {
                    X += W;
                    // An inline image raises the height of its line only; NewLine clears ImgMax
                    // again.
                    ImgMax = std::max(ImgMax, Pad + H);
                }
                continue;
            }
            if (S.Text.isEmpty())
                continue;
            fw::TFontStyles Style;
            if (S.Style.IsBold || Cell.IsHeader)
                Style |= fw::fsBold;
            if (S.Style.IsItalic)
                Style |= fw::fsItalic;
            // Underline and strike-out are set only for drawing; the measuring pass leaves them
            // off.
            if (Drawing && S.Style.IsUnderline)
                Style |= fw::fsUnderline;
            if (Drawing && S.Style.IsStrikeOut)
                Style |= fw::fsStrikeOut;
            F->SetStyle(Style);
            F->SetSize(S.Style.FontSize > 0 ? S.Style.FontSize : Size);
            // Style and size must be set before this call, because the text is measured with the
            // canvas font as it stands.
            LineH = TextLineHeight(F->Size());
            if (Drawing) {
                C->Fill()->SetKind(fw::TBrushKind::Solid);
                C->Fill()->SetColor(TextColor(S, Table));
            }
            // Runs of spaces collapse, and each word carries one trailing space that counts when
            // testing whether it fits: "a  b" becomes "a " and "b ".
            for (const QString& Word : S.Text.split(u' ', Qt::SkipEmptyParts)) {
                const QString Piece = Word + u' ';
                const float W = Drawing ? L.MeasureText(Piece) : C->TextWidth(Piece);
                Place(W);
                // Wrapping is off because Place has already chosen the line. The two maxima keep
                // the rectangle from turning inside out when a piece starts beyond the right edge
                // or the bottom.
                if (Drawing)
                    C->FillText(fw::TRectF(X, Y, std::max(X, Right), std::max(Y, FBottom)), Piece, false, 1, {},
                        fw::TTextAlign::Leading, fw::TTextAlign::Leading);
                X += W;
            }
        }
        F->SetSize(SavedSize);
        F->SetStyle(SavedStyle);
        // Y starts at Top, so this is a bottom coordinate, and it equals the height only when Top
        // is 0, as MeasureCellSegments passes it. Fb counts because the image may reach below the
        // last line of text.
        return std::max(Y + std::max(LineH, ImgMax), Fb);
    }

    // The width of all segments on one line, for centring and right-aligning a styled cell.
    float OneLineWidth(float Size)
    {
        fw::TFont* F = C->Font();
        const float SavedSize = F->Size();
        const fw::TFontStyles SavedStyle = F->Style();
        float Total = 0;
        for (const THTMLTextSegmentBase& S : Cell.Segments) {
            if (S.Style.IsImage) {
                Total += S.Style.ImageWidth > 0 ? S.Style.ImageWidth : CellImageSide;
                continue;
            }
            fw::TFontStyles Style;
            if (S.Style.IsBold || Cell.IsHeader)
                Style |= fw::fsBold;
            if (S.Style.IsItalic)
                Style |= fw::fsItalic;
            F->SetStyle(Style);
            F->SetSize(S.Style.FontSize > 0 ? S.Style.FontSize : Size);
            Total += L.MeasureText(S.Text);
        }
        F->SetSize(SavedSize);
        F->SetStyle(SavedStyle);
        return Total;
    }

    // Lower limit of the text rectangles. DrawCellSegments sets it before calling Walk; measuring
    // does not need it.
    float FBottom = 0;

private:
    float TextLineHeight(float Size)
    {
        // The font size is switched for the measurement and restored, since Walk calls this while
        // a segment's own size is in force. The height is at least 1.35 times the size, plus a
        // share of the extra line spacing: size 10 at spacing 1.5 gives at least 13.5 + 3 = 16.5.
        fw::TFont* F = C->Font();
        const float Saved = F->Size();
        F->SetSize(Size);
        const float H
            = std::max(C->TextHeight(QStringLiteral("Ag")), Size * 1.35f) + (L.FLineSpacing - 1) * Size * 0.6f;
        F->SetSize(Saved);
        return H;
    }

    bool HasImage(const QString& Name) const
    {
        // Without an image list no name is found, so Walk skips the image segments. Names are
        // compared exactly, including case.
        if (!L.FImageList)
            return false;
        fw::TSourceCollection* Sources = L.FImageList->Source();
        for (int32_t K = 0; K < Sources->Count(); ++K)
            if (Sources->Items(K)->Name() == Name)
                return true;
        return false;
    }

    void DrawImage(const QString& Name, const fw::TRectF& R)
    {
        // The bitmap is drawn only when DrawSVGImage returns false.
        if (!L.DrawSVGImage(Name, R))
            L.DrawListBitmap(Name, R, true);
    }

    fw::TAlphaColor TextColor(const THTMLTextSegmentBase& S, const TTableData* Table) const
    {
        // The most specific colour wins: segment, then cell, then the table's header colour for
        // header cells, then the label's. A value of 0 at one level passes the choice to the next.
        if (S.Style.Color != 0)
            return S.Style.Color;
        if (Cell.TextColor != 0)
            return Cell.TextColor;
        if (Cell.IsHeader && Table && Table->HeaderTextColor != 0)
            return Table->HeaderTextColor;
        return L.TextColorOr(0);
    }

    TQuarvelAdvancedHTMLLabel& L;
    fw::TCanvas* C;
    const TTableCell& Cell;
};

// ---------------------------------------------------------------- tables

void TQuarvelAdvancedHTMLLabel::CalculateTableLayout(TTableData& T, float AvailableWidth, fw::TCanvas* C, float Size)
{
    if (T.Rows.isEmpty() || !C)
        return;
    // The longest row sets the column count; shorter rows simply leave their last columns without
    // cells.
    qsizetype Cols = 0;
    for (const TTableRow& R : T.Rows)
        Cols = std::max(Cols, R.Cells.size());
    if (Cols == 0)
        return;
    // A width of 0 marks a column as automatic until the space is shared out below.
    T.ColumnWidths = QList<float>(Cols, 0.0f);
    float Fixed = 0;
    int32_t Automatic = 0;
    for (qsizetype Col = 0; Col < Cols; ++Col) {
        // One cell with a width fixes the whole column, and the largest width given in it wins.
        float Widest = 0;
        for (const TTableRow& R : T.Rows)
            if (Col < R.Cells.size())
                Widest = std::max(Widest, R.Cells.at(Col).Width);
        if (Widest > 0) {
            T.ColumnWidths[Col] = Widest;
            Fixed += Widest;
        } else {
            ++Automatic;
        }
    }
    // Leaves 2 on each side: a table that fills this width is placed by DrawTable at (W - (W - 4))
    // / 2 = 2, which is EdgeMargin.
    const float Avail = AvailableWidth - 4;
    // There is a gap before the first column and after each one, so 3 columns with a spacing of 2
    // take 8.
    const float Spacing = T.CellSpacing * float(Cols + 1);
    if (Automatic >= 1) {
        // Automatic columns share what is left equally, with at least 20 each. With 300 available,
        // 100 fixed, 8 of spacing and two automatic columns, each gets 96.
        const float Each = std::max(Avail - Fixed - Spacing, float(Automatic) * 20) / float(Automatic);
        for (float& W : T.ColumnWidths)
            if (W <= 0)
                W = Each;
        T.TotalWidth = Avail;
    } else if (Fixed + Spacing > Avail) {
        // Fixed columns that do not fit shrink by one factor and keep their proportions. With no
        // spacing, 400 wanted and 300 available, the factor is 0.75 and a column of 200 becomes
        // 150.
        const float Factor = Avail / (Fixed + Spacing);
        for (float& W : T.ColumnWidths)
            W *= Factor;
        T.TotalWidth = Avail;
    } else {
        // A table narrower than the label keeps its own width, and DrawTable centres it.
        T.TotalWidth = Fixed + Spacing;
    }

    // The measuring below changes the style and size of the canvas font, which the caller still
    // needs.
    fw::TCanvasSaveState Saved(C);
    fw::TFont* F = C->Font();
    const float Pad = T.CellPadding;
    for (TTableRow& R : T.Rows) {
        const float Base = C->TextHeight(QStringLiteral("Ag")) + 3;
        const float Extra = (FLineSpacing - 1) * F->Size() * 1.2f;
        // Line spacing above 1 makes the row taller, but spacing below 1 cannot push it under
        // Base.
        float RowH = std::max(Base, Base + Extra);
        for (qsizetype Col = 0; Col < R.Cells.size() && Col < Cols; ++Col) {
            const TTableCell& Cell = R.Cells.at(Col);
            F->SetStyle(Cell.IsHeader ? fw::TFontStyles(fw::fsBold) : fw::TFontStyles());
            const float Inner = T.ColumnWidths.at(Col) - 2 * Pad;
            // Padding may use up the whole column. Such a cell adds nothing to the row height; the
            // negated test also catches a width that is not a number.
            if (!(Inner > 0))
                continue;
            float Hc;
            if (Cell.Segments.isEmpty()) {
                F->SetSize(Size);
                fw::TTextLayout Layout;
                Layout.BeginUpdate();
                Layout.SetText(Cell.Content);
                Layout.SetFont(F);
                // The height limit is only a large bound, so the wrapped text reports the height
                // it needs.
                Layout.SetMaxSize(fw::TSizeF(Inner, 10000));
                Layout.SetWordWrap(true);
                Layout.SetHorizontalAlign(fw::TTextAlign::Leading);
                Layout.EndUpdate();
                Hc = Layout.TextHeight();
            } else {
                // Styled cells are measured by the same walk that draws them, so line breaks and
                // images count towards the row height.
                Hc = MeasureCellSegments(Cell, Inner, C, Size);
            }
            // Pad is added once because DrawTable insets the content by half of it at the top and
            // half at the bottom. With Hc 40, Base 18, Pad 4 and no Extra, the cell asks for 47.
            RowH = std::max(RowH, std::max(std::max(Hc + 3, Base) + Pad + Extra, Base + Pad));
        }
        R.Height = RowH;
    }
}

float TQuarvelAdvancedHTMLLabel::MeasureCellSegments(const TTableCell& Cell, float Width, fw::TCanvas* C, float Size)
{
    THTMLLabelTableLayout Layout(*this, C, Cell);
    // Starting at 0 makes the returned bottom a height. No table is needed, since colours are
    // looked up only when drawing.
    return Layout.Walk(0, Width, 0, Size, 0, nullptr, false);
}

void TQuarvelAdvancedHTMLLabel::DrawCellSegments(const TTableCell& Cell, const fw::TRectF& Inner, const TTableData& T,
    int32_t /*Row*/, int32_t /*Col*/, fw::TTextAlign Align)
{
    if (Cell.Segments.isEmpty())
        return;
    fw::TCanvas* C = DrawCanvas();
    THTMLLabelTableLayout Layout(*this, C, Cell);
    // Segments without a size of their own are drawn in the size the canvas font holds on entry.
    const float Size = C->Font()->Size();
    float StartX = Inner.Left;
    if (Align != fw::TTextAlign::Leading) {
        const float Total = Layout.OneLineWidth(Size);
        // The offset affects the first line only; wrapped lines start at the left edge. Content 60
        // wide in a cell of 100 starts at 20 when centred and at 40 when right-aligned, while
        // content that does not fit starts at the left.
        if (Total < Inner.Width())
            StartX = Align == fw::TTextAlign::Center ? Inner.Left + (Inner.Width() - Total) / 2 : Inner.Right - Total;
    }
    Layout.FBottom = Inner.Bottom;
    Layout.Walk(Inner.Left, Inner.Right, Inner.Top, Size, StartX, &T, true);
}

float TQuarvelAdvancedHTMLLabel::TableBottom(const THTMLTextSegment& S, float Y)
{
    // The layout writes widths and heights into the table, so it works on a copy and the segment
    // stays unchanged.
    TTableData T = S.Style.TableData;
    fw::TCanvas* C = DrawCanvas();
    if (T.Rows.isEmpty() || !C)
        return Y;
    CalculateTableLayout(T, Width(), C, GetCurrentFontSize());
    const float Sp = std::max(T.CellSpacing * FLineSpacing, 0.0f);
    // Must step exactly as DrawTable does, or the content below would not line up with the table's
    // end. From Y 10, with a gap of 2 and rows of 20 and 30, the result is 66.
    float R = Y + Sp;
    for (const TTableRow& Row : T.Rows)
        R += Row.Height + Sp;
    return R;
}

void TQuarvelAdvancedHTMLLabel::DrawTable(const THTMLTextSegment& S, float Y)
{
    TTableData T = S.Style.TableData;
    fw::TCanvas* C = DrawCanvas();
    if (T.Rows.isEmpty() || !C)
        return;
    const float W = Width();
    const float LabelSize = GetCurrentFontSize();
    CalculateTableLayout(T, W, C, LabelSize);
    const float Sp = std::max(T.CellSpacing * FLineSpacing, 0.0f);
    // Centres the table but keeps at least EdgeMargin on the left when it is as wide as the label
    // or wider.
    const float Left = std::max((W - T.TotalWidth) / 2, EdgeMargin);
    float R = Y + Sp;
    fw::TCanvasSaveState Saved(C);
    const float P = T.CellPadding;
    for (const TTableRow& Row : T.Rows) {
        float X = Left + Sp;
        for (qsizetype Col = 0; Col < Row.Cells.size() && Col < T.ColumnWidths.size(); ++Col) {
            const TTableCell& Cell = Row.Cells.at(Col);
            const fw::TRectF Rect(X, R, X + T.ColumnWidths.at(Col), R + Row.Height);
            if (T.HasBorder) {
                C->Stroke()->SetKind(fw::TBrushKind::Solid);
                C->Stroke()->SetDash(fw::TStrokeDash::Solid);
                C->Stroke()->SetThickness(1);
                C->Stroke()->SetColor(T.BorderColor);
                C->DrawRect(Rect, 1);
            }
            if (Cell.IsHeader) {
                C->Font()->SetStyle(fw::fsBold);
                C->Fill()->SetKind(fw::TBrushKind::Solid);
                C->Fill()->SetColor(T.HeaderBgColor);
                C->FillRect(Rect, 1);
            } else {
                // Clears the bold that an earlier header cell left on the shared font.
                C->Font()->SetStyle({});
            }
            // Sides get the full padding, top and bottom half of it. The 3 at the bottom matches
            // the allowance added to the row height in CalculateTableLayout.
            fw::TRectF Inner(Rect.Left + P, Rect.Top + P / 2, Rect.Right - P, Rect.Bottom - P / 2 + 3);
            const fw::TTextAlign Align = CellTextAlign(Cell.Align);
            if (Cell.Segments.isEmpty()) {
                // Same order of precedence as TextColor, without the segment level that a plain
                // cell lacks.
                fw::TAlphaColor Color = Cell.TextColor;
                if (Color == 0 && Cell.IsHeader && T.HeaderTextColor != 0)
                    Color = T.HeaderTextColor;
                if (Color == 0)
                    Color = TextColorOr(0);
                // Text with its own line breaks goes through a text layout and the rest through a
                // direct fill; both wrap and centre the text vertically.
                if (Cell.Content.contains(u'\r') || Cell.Content.contains(u'\n')) {
                    fw::TTextLayout Layout;
                    Layout.BeginUpdate();
                    Layout.SetText(Cell.Content);
                    Layout.SetFont(C->Font());
                    Layout.SetColor(Color);
                    Layout.SetMaxSize(Inner.Size());
                    Layout.SetWordWrap(true);
                    Layout.SetHorizontalAlign(Align);
                    Layout.SetVerticalAlign(fw::TTextAlign::Center);
                    Layout.SetTopLeft(Inner.TopLeft());
                    Layout.EndUpdate();
                    Layout.RenderLayout(C);
                } else {
                    C->Fill()->SetKind(fw::TBrushKind::Solid);
                    C->Fill()->SetColor(Color);
                    C->FillText(Inner, Cell.Content, true, 1, {}, Align, fw::TTextAlign::Center);
                }
            } else {
                const float H = MeasureCellSegments(Cell, Inner.Width(), C, LabelSize);
                // Centres the content vertically: 26 high in 46 moves down by 10. Content taller
                // than the cell starts at the top instead of above it.
                Inner.Top += std::max(0.0f, (Inner.Height() - H) / 2);
                // Row is a reference into the list's contiguous storage, so the subtraction gives
                // its index; a loop variable held by value would break this.
                DrawCellSegments(Cell, Inner, T, int32_t(&Row - T.Rows.constData()), int32_t(Col), Align);
            }
            X += T.ColumnWidths.at(Col) + Sp;
        }
        R += Row.Height + Sp;
    }
}

// ---------------------------------------------------------------- floating images

void TQuarvelAdvancedHTMLLabel::FloatInsets(float Y, float& LeftEdge, float& RightInset, float& FreeWidth) const
{
    const float W = Width();
    float Left = EdgeMargin, Right = W - EdgeMargin;
    for (const TFloatingImage& F : FFloatingImages) {
        // The bottom is exclusive: a float from 10 to 50 narrows a line at 10 but not one at 50.
        // Only the given Y is tested, not the height of the line.
        if (!(F.Rect.Top <= Y && Y < F.BottomY))
            continue;
        // The float reaching furthest inward on each side decides; other alignments do not narrow
        // the line.
        if (F.Alignment == TImageAlignment::iaLeft)
            Left = std::max(Left, F.Rect.Right + FloatGap);
        else if (F.Alignment == TImageAlignment::iaRight)
            Right = std::min(Right, F.Rect.Left - FloatGap);
    }
    LeftEdge = Left;
    // The right side is returned as a distance from the label's edge, so it is EdgeMargin when
    // nothing floats there. The free width stays at 20 or more even when floats meet. In a label
    // 200 wide, a left image 60 wide gives a left edge of 66 and 132 free.
    RightInset = W - Right;
    FreeWidth = std::max(20.0f, Right - Left);
}

float TQuarvelAdvancedHTMLLabel::FloatLeftEdge(float Y) const
{
    float Left, RightInset, Free;
    FloatInsets(Y, Left, RightInset, Free);
    return Left;
}

namespace {
fw::TRectF FloatRect(TImageAlignment A, float LabelWidth, float W, float H, float Y)
{
    // Anything but iaLeft is put at the right, so callers filter the alignment first where it
    // matters. In a label 200 wide, an image of 60 spans 2 to 62 on the left and 138 to 198 on the
    // right.
    if (A == TImageAlignment::iaLeft)
        return fw::TRectF(EdgeMargin, Y, W + EdgeMargin, Y + H);
    return fw::TRectF(LabelWidth - EdgeMargin - W, Y, LabelWidth - EdgeMargin, Y + H);
}
} // namespace

bool TQuarvelAdvancedHTMLLabel::CanPlaceFloat(TImageAlignment A, float W, float H, float Y) const
{
    if (A != TImageAlignment::iaLeft && A != TImageAlignment::iaRight)
        return true;
    const fw::TRectF R = FloatRect(A, Width(), W, H, Y);
    for (const TFloatingImage& F : FFloatingImages) {
        // Floats need FloatGap between them vertically: below one ending at 50, a Y of 54 is free
        // and 53 is not.
        const bool Overlaps = F.BottomY + FloatGap > Y && Y + H + FloatGap > F.Rect.Top;
        // Floats on the same side conflict whatever their widths, so they stack instead of
        // standing side by side. Floats on opposite sides conflict only when their rectangles
        // meet.
        if (Overlaps && (F.Alignment == A || F.Rect.IntersectsWith(R)))
            return false;
    }
    return true;
}

float TQuarvelAdvancedHTMLLabel::BelowFloats(float Y) const
{
    bool Found = false;
    float B = 0;
    // Looks at both sides and takes the lowest bottom, including floats that start below Y. With
    // bottoms at 50 and 80, a Y of 40 becomes 84; with none below, Y is returned unchanged.
    for (const TFloatingImage& F : FFloatingImages)
        if (F.BottomY > Y) {
            B = Found ? std::max(B, F.BottomY) : F.BottomY;
            Found = true;
        }
    return Found ? B + FloatGap : Y;
}

float TQuarvelAdvancedHTMLLabel::GetClearY(float Y, const QString& Clear) const
{
    const QString V = Clear.trimmed().toLower();
    const bool Left = V == u"left" || V == u"both";
    const bool Right = V == u"right" || V == u"both";
    float B = Y;
    for (const TFloatingImage& F : FFloatingImages) {
        if ((Left && F.Alignment == TImageAlignment::iaLeft) || (Right && F.Alignment == TImageAlignment::iaRight))
            B = std::max(B, F.BottomY);
    }
    // Only "both" also clears the last centred image, which is not among the floats.
    if (V == u"both")
        B = std::max(B, FLastCenterImageBottom);
    if (B > Y)
        return B + FloatGap;
    // A clear value with nothing to pass still adds the gap. At Y 30, a matching float ending at
    // 50 gives 54, no such float gives 34, and an empty value gives 30.
    return V.isEmpty() ? Y : Y + FloatGap;
}

const TFloatingImage& TQuarvelAdvancedHTMLLabel::PlaceFloatingImage(const THTMLTextSegment& S, float Y)
{
    const TImageAlignment A = S.Style.ImageAlignment;
    const float W = S.Style.ImageWidth, H = S.Style.ImageHeight;
    // When its place is taken, the image goes below the floats on both sides, not just its own.
    const float At = CanPlaceFloat(A, W, H, Y) ? Y : BelowFloats(Y);
    const TFloatingImage F(FloatRect(A, Width(), W, H, At), A, S.Style.ImageName);
    FFloatingImages.append(F);
    // The reference points into the list, and a later append may move the elements, so use it
    // before placing another image.
    return FFloatingImages.last();
}

void TQuarvelAdvancedHTMLLabel::DrawFloatingImage(const TFloatingImage& F)
{
    if (!FImageList)
        return;
    // The type of the list decides here: an SVG list gets no bitmap fallback, unlike images inside
    // table cells.
    if (dynamic_cast<TQuarvelSVGImageList*>(FImageList)) {
        DrawSVGImage(F.ImageName, F.Rect);
        return;
    }
    DrawListBitmap(F.ImageName, F.Rect, true);
}

} // namespace Quarvel
