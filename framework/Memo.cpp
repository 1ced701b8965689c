/*
 * Keeps a multi-line text, its list-of-lines view and its scroll state in step, and converts
 * between text positions and rectangles. The text held by the base editor is the master:
 * TMemoLines splits it again when read after a change, and joins its lines back into it after an
 * edit. Geometry goes through PlacedLayout, which shifts a layout by given scroll offsets, so
 * caret, hit test and painting share one coordinate system. UpdateView first settles whether the
 * scroll bar shows, as that decides the text width, and then the offsets. FUpdatingScrollBar keeps
 * bar and memo from answering each other's changes.
 */
#include "framework/Memo.h"

#include "framework/ScrollBar.h"
#include "framework/Shapes.h"
#include "framework/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace fw {

namespace {

constexpr float MemoScrollBarWidth = 10;
// One wheel notch (120) scrolls three lines, as desktop text views do.
constexpr int32_t WheelLines = 3;

QStringList SplitMemoText(const QString& Text)
{
    // A plain split of an empty string would give one empty line; an empty memo counts zero lines
    // instead. A trailing break does give a last empty line: "a\n" becomes "a" and "".
    if (Text.isEmpty())
        return {};
    QString T = Text;
    // Pairs go first: replacing single "\r" before them would turn each "\r\n" into two breaks.
    // "a\r\nb\rc" ends as the three lines a, b, c.
    T.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    T.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return T.split(QLatin1Char('\n'));
}

} // namespace

// ---------------------------------------------------------------- TMemoLines

TMemoLines::TMemoLines(TCustomMemo* AMemo)
    : FMemo(AMemo)
{
}

TPersistent* TMemoLines::GetOwner() const
{
    return FMemo;
}

// Refreshes the cached lines lazily, by comparing the memo's text with the text they were last
// made from. It is const, with mutable caches, because the const readers Get and GetCount need it.
// Every reader and editor calls it before touching FLines.
void TMemoLines::Sync() const
{
    if (FDirty)
        return; // the bracket's own lines are the truth until it closes
    if (FSynced && FSyncedText == FMemo->Text())
        return;
    FLines = SplitMemoText(FMemo->Text());
    FSyncedText = FMemo->Text();
    FSynced = true;
}

void TMemoLines::Push()
{
    // Within an update bracket the edit stays in FLines only; FDirty makes SetUpdateState push it
    // later and keeps Sync from overwriting it with the memo's older text.
    if (UpdateCount() > 0) {
        FDirty = true;
        return;
    }
    FDirty = false;
    const QString T = FLines.join(QLatin1Char('\n'));
    // The cache is marked as matching before SetText runs, so a change handler that reads Lines
    // from inside that call finds these lines current. Should the memo end up with a different
    // text, the comparison in Sync notices and splits again.
    FSyncedText = T;
    FSynced = true;
    FMemo->SetText(T);
}

// Limit is the highest index allowed, itself included. Insert passes the count, so that adding
// after the last line works; the other callers pass the count less one, which on an empty list is
// -1 and rejects every index.
void TMemoLines::CheckIndex(int32_t Index, int32_t Limit) const
{
    if (Index < 0 || Index > Limit)
        Error(QStringLiteral("List index out of bounds (%1)"), Index);
}

QString TMemoLines::Get(int32_t Index) const
{
    Sync();
    CheckIndex(Index, int32_t(FLines.size()) - 1);
    return FLines[Index];
}

int32_t TMemoLines::GetCount() const
{
    Sync();
    return int32_t(FLines.size());
}

void TMemoLines::Put(int32_t Index, const QString& S)
{
    Sync();
    CheckIndex(Index, int32_t(FLines.size()) - 1);
    if (FLines[Index] == S)
        return;
    Changing();
    FLines[Index] = S;
    Push();
    Changed();
}

void TMemoLines::Insert(int32_t Index, const QString& S)
{
    Sync();
    CheckIndex(Index, int32_t(FLines.size()));
    Changing();
    FLines.insert(Index, S);
    Push();
    Changed();
}

void TMemoLines::Delete(int32_t Index)
{
    Sync();
    CheckIndex(Index, int32_t(FLines.size()) - 1);
    Changing();
    FLines.removeAt(Index);
    Push();
    Changed();
}

void TMemoLines::Clear()
{
    Sync();
    if (FLines.isEmpty())
        return;
    Changing();
    FLines.clear();
    Push();
    Changed();
}

void TMemoLines::SetUpdateState(bool Updating)
{
    // The update count must be back at 0 when this runs with Updating false, or Push would merely
    // mark the lines dirty again. A bracket without edits leaves the memo's text alone.
    if (!Updating && FDirty)
        Push();
}

// ---------------------------------------------------------------- TCustomMemo

TCustomMemo::TCustomMemo(TComponent* AOwner)
    : TTextEditorControl(AOwner)
    , FLines(std::make_unique<TMemoLines>(this))
{
    SetSize(GetDefaultSize());
    auto* Bar = Create<TScrollBar>(nullptr);
    Bar->SetStored(false);
    Bar->SetLocked(true);
    Bar->SetOrientation(TOrientation::Vertical);
    Bar->SetWidth(MemoScrollBarWidth);
    Bar->SetAlign(TAlignLayout::Right);
    Bar->Margins()->SetRect(TRectF(0, 1, 1, 1));
    Bar->SetVisible(false);
    // Changes reported before FScrollBar is assigned below are ignored by ScrollBarChanged, so
    // setting up the bar cannot scroll the unfinished memo.
    Bar->SetOnChange(TNotifyEvent(this, &TCustomMemo::ScrollBarChanged));
    FScrollBar = Bar;
    AddObject(Bar);
}

TCustomMemo::~TCustomMemo() = default;

void TCustomMemo::SetWordWrap(bool Value)
{
    if (FWordWrap == Value)
        return;
    FWordWrap = Value;
    // Wrapped text fits the width, so a sideways offset kept from the unwrapped state would only
    // hide the start of the lines.
    FScrollX = 0;
    UpdateView();
}

void TCustomMemo::SetShowScrollBars(bool Value)
{
    if (FShowScrollBars == Value)
        return;
    FShowScrollBars = Value;
    UpdateView();
}

void TCustomMemo::SetTextPrompt(const QString& Value)
{
    if (FTextPrompt == Value)
        return;
    FTextPrompt = Value;
    UpdatePrompt();
}

TScrollBar* TCustomMemo::VScrollBar() const
{
    return FScrollBar.data();
}

TRectF TCustomMemo::TextArea() const
{
    TRectF R = ContentRect();
    // The bar's left edge less a gap of 2 bounds the text. The outer max keeps the width from
    // going negative when the memo is narrower than its bar.
    if (FScrollBar && FScrollBar->Visible())
        R.Right = std::max(R.Left, std::min(R.Right, FScrollBar->Position()->X() - 2));
    return R;
}

// Returns a layout in the control's own coordinates: with ScrollY 48 the first line starts 48
// above the text area. Passing 0, 0 gives the unscrolled layout for measuring. Without word wrap
// the width is the layout maximum, so only real line breaks start a new row.
std::unique_ptr<TTextLayout> TCustomMemo::PlacedLayout(float ScrollX, float ScrollY) const
{
    const TRectF R = TextArea();
    auto Layout = MakeLayout(FWordWrap,
        TSizeF(FWordWrap ? std::max(1.0f, R.Width()) : TTextLayout::MaxLayoutSize.Width,
            TTextLayout::MaxLayoutSize.Height));
    Layout->SetTopLeft(TPointF(R.Left - ScrollX, R.Top - ScrollY));
    return Layout;
}

float TCustomMemo::ContentHeight() const
{
    return PlacedLayout(0, 0)->TextHeight();
}

void TCustomMemo::SetViewportPositionY(float Value)
{
    const TRectF R = TextArea();
    // Text 300 high in a view of 100 scrolls from 0 to 200; text shorter than the view gives a Max
    // of 0 and cannot scroll.
    const float Max = std::max(0.0f, ContentHeight() - R.Height());
    Value = std::clamp(Value, 0.0f, Max);
    if (FScrollY == Value)
        return;
    FScrollY = Value;
    UpdateScrollBar(ContentHeight(), R.Height());
    Repaint();
}

TRectF TCustomMemo::CaretRect(int32_t Position) const
{
    return CaretRectIn(*PlacedLayout(FScrollX, FScrollY), Position);
}

// Takes the layout as a parameter so that a loop over many positions can reuse one instead of
// building it each time. The result has no width, except where the layout's own answer to an empty
// range is passed on, and is in the coordinates of the given layout.
TRectF TCustomMemo::CaretRectIn(const TTextLayout& Layout, int32_t Position) const
{
    const QString& T = Text();
    const int32_t N = int32_t(T.size());
    Position = std::clamp(Position, 0, N);
    if (Position < N) {
        // The character at the position tells its line: right after a line break that is the
        // next line, where a bare caret query would answer the end of the previous one.
        const QList<TRectF> Rects = Layout.RegionForRange(Position, 1);
        if (!Rects.isEmpty())
            return TRectF(Rects.first().Left, Rects.first().Top, Rects.first().Left, Rects.first().Bottom);
    } else if (N > 0 && T[N - 1] == QLatin1Char('\n')) {
        // After a final line break: the start of the empty last line.
        const QList<TRectF> Rects = Layout.RegionForRange(N - 1, 1);
        if (!Rects.isEmpty()) {
            const TRectF& R = Rects.first();
            return TRectF(Layout.TopLeft().X, R.Bottom, Layout.TopLeft().X, R.Bottom + R.Height());
        }
    }
    const QList<TRectF> Rects = Layout.RegionForRange(Position, 0);
    if (!Rects.isEmpty())
        return Rects.first();
    // Last resort when the layout gives no rectangle: a caret at the top left of the text area,
    // 1.2 times the font size high, so 12 for size 10.
    const TRectF A = TextArea();
    return TRectF(A.Left, A.Top, A.Left, A.Top + ResultingTextSettings()->Font()->Size() * 1.2f);
}

int32_t TCustomMemo::PositionAtPoint(const TPointF& P) const
{
    const auto Layout = PlacedLayout(FScrollX, FScrollY);
    const QString& T = Text();
    const int32_t N = int32_t(T.size());
    if (N == 0)
        return 0;
    // After a final line break the empty last line takes every point on or below it.
    if (T[N - 1] == QLatin1Char('\n') && P.Y >= CaretRect(N).Top)
        return N;
    // Points above, below or beside the text count as on its first, last or nearest line.
    const TRectF Bounds = Layout->TextRect();
    // The right and bottom edges are pulled in by 0.01 so that the point lies inside the text
    // bounds; the inner max keeps the clamp's limits in order when the bounds are empty.
    const float X = std::clamp(P.X, Bounds.Left, std::max(Bounds.Left, Bounds.Right - 0.01f));
    const float Y = std::clamp(P.Y, Bounds.Top, std::max(Bounds.Top, Bounds.Bottom - 0.01f));
    int32_t Pos = Layout->PositionAtPoint(TPointF(X, Y));
    if (Pos < 0) {
        // Lines without a visible character (only line breaks) give the layout no width to
        // hit: find the row by the carets instead.
        float Best = 0;
        for (int32_t I = 0; I <= N; ++I) {
            const TRectF C = CaretRectIn(*Layout, I);
            if (Y < C.Top || Y >= C.Bottom)
                continue;
            // Among the carets on the row the one nearest in x wins; at equal distance the earlier
            // position stays, because the comparison is strict.
            if (Pos < 0 || std::abs(C.Left - P.X) < Best) {
                Pos = I;
                Best = std::abs(C.Left - P.X);
            }
        }
        return Pos < 0 ? N : Pos;
    }
    Pos = std::clamp(Pos, 0, N);
    // A point right of a line that ends in a break stays on that line, before the break.
    if (Pos > 0 && T[Pos - 1] == QLatin1Char('\n') && CaretRect(Pos).Top > Y)
        --Pos;
    return Pos;
}

int32_t TCustomMemo::VerticalMove(int32_t Position, float Distance) const
{
    const TRectF C = CaretRect(Position);
    // Measuring from the middle of the caret, not its edge, makes a distance of one line height
    // land inside the neighbouring row and not on the border between two.
    return PositionAtPoint(TPointF(C.Left, (C.Top + C.Bottom) / 2 + Distance));
}

int32_t TCustomMemo::LineStart(int32_t Position) const
{
    const TRectF C = CaretRect(Position);
    // A point far left of the text is clamped to the row's left edge by PositionAtPoint. The min
    // makes sure that Home never moves the caret forward; LineEnd mirrors this with max.
    const int32_t Start = PositionAtPoint(TPointF(-1e6f, (C.Top + C.Bottom) / 2));
    return std::min(Start, Position);
}

int32_t TCustomMemo::LineEnd(int32_t Position) const
{
    const TRectF C = CaretRect(Position);
    const int32_t End = PositionAtPoint(TPointF(1e6f, (C.Top + C.Bottom) / 2));
    return std::max(End, Position);
}

bool TCustomMemo::EditorKeyDown(uint16_t& Key, QChar& KeyChar, TShiftState Shift)
{
    const bool Extend = Shift.testFlag(ssShift);
    const bool Ctrl = Shift.testFlag(ssCtrl) || Shift.testFlag(ssCommand);
    const float LineHeight = std::max(1.0f, CaretRect(CaretPosition()).Height());
    switch (Key) {
    case vkReturn:
        // Returning false leaves Key and KeyChar as they are, so the caller can still use the key.
        if (ReadOnly() || Ctrl)
            return false;
        TypeText(QStringLiteral("\n"));
        break;
    case vkUp:
        MoveCaret(VerticalMove(CaretPosition(), -LineHeight), Extend);
        break;
    case vkDown:
        MoveCaret(VerticalMove(CaretPosition(), LineHeight), Extend);
        break;
    case vkPrior:
    case vkNext: {
        // A page keeps one line of overlap: a view of 100 with lines of 16 moves by 84. It is at
        // least one line, so the caret still moves in a very low memo.
        const float Page = std::max(LineHeight, TextArea().Height() - LineHeight);
        MoveCaret(VerticalMove(CaretPosition(), Key == vkPrior ? -Page : Page), Extend);
        break;
    }
    case vkHome:
        MoveCaret(Ctrl ? 0 : LineStart(CaretPosition()), Extend);
        break;
    case vkEnd:
        MoveCaret(Ctrl ? int32_t(Text().size()) : LineEnd(CaretPosition()), Extend);
        break;
    default:
        return false;
    }
    // Clearing both marks the key as used up; the paths that return false skip this.
    Key = 0;
    KeyChar = QChar();
    return true;
}

void TCustomMemo::MouseWheel(TShiftState Shift, int32_t WheelDelta, bool& Handled)
{
    TTextEditorControl::MouseWheel(Shift, WheelDelta, Handled);
    if (Handled || Shift.testFlag(ssHorizontal))
        return;
    const float LineHeight = std::max(1.0f, CaretRect(0).Height());
    const float Before = FScrollY;
    // A positive delta scrolls towards the start: 120 with lines of 16 lowers the offset by 48,
    // and -120 raises it by as much. SetViewportPositionY clamps the result.
    SetViewportPositionY(FScrollY - float(WheelDelta) / 120.0f * WheelLines * LineHeight);
    // At an end the wheel goes on to the parent (a scroll box around the memo).
    Handled = FScrollY != Before;
}

void TCustomMemo::UpdateView()
{
    const auto Unscrolled = [this] { return PlacedLayout(0, 0); };
    TRectF Area = TextArea();
    float H = Unscrolled()->TextHeight();
    // Showing or hiding the bar narrows or widens the text, which may wrap it differently.
    if (FScrollBar) {
        // Half a unit of tolerance keeps rounding in the text height from bringing up the bar for
        // text that just fits.
        const bool Need = FShowScrollBars && H > Area.Height() + 0.5f;
        if (Need != FScrollBar->Visible()) {
            FScrollBar->SetVisible(Need);
            Area = TextArea();
            H = Unscrolled()->TextHeight();
        }
    }
    const auto Layout = Unscrolled();
    TRectF C = CaretRect(CaretPosition());
    // CaretRect answers scrolled coordinates: take the scroll back out.
    C.Offset(FScrollX, FScrollY);
    const float Top = C.Top - Area.Top;
    const float Bottom = C.Bottom - Area.Top;
    // Scrolls only as far as needed to show the caret: with a view of 100 at offset 0, a caret
    // bottom at 116 gives offset 16.
    if (Top < FScrollY)
        FScrollY = Top;
    else if (Bottom > FScrollY + Area.Height())
        FScrollY = Bottom - Area.Height();
    FScrollY = std::clamp(FScrollY, 0.0f, std::max(0.0f, H - Area.Height()));
    // A caret on a line that fits shows the line from its start: a scroll kept from a longer
    // line (one added last through Lines, say) would cut the start of every line, with no bar
    // to bring it back.
    if (FWordWrap || CaretRectIn(*Layout, LineEnd(CaretPosition())).Left - Area.Left <= Area.Width() - 1) {
        FScrollX = 0;
    } else {
        const float W = Layout->TextWidth();
        const float X = C.Left - Area.Left;
        if (X < FScrollX)
            FScrollX = X;
        else if (X > FScrollX + Area.Width() - 1)
            FScrollX = X - Area.Width() + 1;
        FScrollX = std::clamp(FScrollX, 0.0f, std::max(0.0f, W - Area.Width() + 1));
    }
    UpdateScrollBar(H, Area.Height());
    UpdatePrompt();
    TTextEditorControl::UpdateView();
}

void TCustomMemo::UpdateScrollBar(float TextHeight, float ViewHeight)
{
    TScrollBar* Bar = FScrollBar.data();
    if (!Bar || FUpdatingScrollBar)
        return;
    // Each setter below may fire the bar's change event while its range is half updated; the flag
    // makes ScrollBarChanged ignore those. The value comes last, when minimum, maximum and
    // viewport size already fit it.
    FUpdatingScrollBar = true;
    Bar->SetMin(0);
    Bar->SetMax(std::max(TextHeight, ViewHeight));
    Bar->SetViewportSize(ViewHeight);
    Bar->SetSmallChange(std::max(1.0f, ResultingTextSettings()->Font()->Size()));
    Bar->SetValue(FScrollY);
    FUpdatingScrollBar = false;
}

void TCustomMemo::ScrollBarChanged(TObject*)
{
    if (FUpdatingScrollBar || !FScrollBar)
        return;
    // With the flag set, SetViewportPositionY moves the text without writing back to the bar that
    // is just reporting its value.
    FUpdatingScrollBar = true;
    SetViewportPositionY(FScrollBar->Value());
    FUpdatingScrollBar = false;
}

void TCustomMemo::TextChanged()
{
    UpdatePrompt();
}

void TCustomMemo::UpdatePrompt()
{
    // A style without a prompt part, or none applied, leaves FPrompt null, and then no prompt is
    // shown.
    TText* P = FPrompt.data();
    if (!P)
        return;
    P->SetText(FTextPrompt);
    const TFont* F = ResultingTextSettings()->Font();
    P->Font()->SetFamily(F->Family());
    P->Font()->SetSize(F->Size());
    P->SetVisible(Text().isEmpty() && !FTextPrompt.isEmpty());
}

void TCustomMemo::ApplyStyle()
{
    FPrompt = dynamic_cast<TText*>(FindStylePart(QStringLiteral("prompt")));
    TTextEditorControl::ApplyStyle();
    UpdatePrompt();
}

void TCustomMemo::FreeStyle()
{
    // Dropped before the base class frees the style, so that an UpdatePrompt during that call does
    // not touch a part on its way out.
    FPrompt = nullptr;
    TTextEditorControl::FreeStyle();
}

void TCustomMemo::DoTextSettingsChanged()
{
    TTextEditorControl::DoTextSettingsChanged();
    UpdatePrompt();
}

void TCustomMemo::AfterPaint()
{
    TTextEditorControl::AfterPaint();
    auto Layout = PlacedLayout(FScrollX, FScrollY);
    TCanvas* C = Canvas();
    if (!C)
        return;
    TCanvasSaveState Saved(C);
    // Scrolled text reaches beyond the text area; the clip keeps it off the frame and the scroll
    // bar.
    C->IntersectClipRect(TextArea());
    PaintText(*Layout);
}

// ---------------------------------------------------------------- TMemo

TMemo::TMemo(TComponent* AOwner)
    : TCustomMemo(AOwner)
{
}

} // namespace fw

#include "moc_Memo.cpp"
