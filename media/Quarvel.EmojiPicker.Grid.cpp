// The emoji picker's grid: laying out the children, building sections, headers and cells for
// browsing or searching, skin tones, choosing a cell, the bar's tabs and tone menu, scrolling to
// a section, and drawing the picker and its grid.

#include "media/Quarvel.EmojiPicker.h"

#include "framework/Canvas.h"
#include "framework/Edit.h"
#include "framework/ScrollBox.h"
#include "framework/Strings.h"
#include "framework/SysUtils.h"

#include <QHash>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace Quarvel {

namespace {

// LayoutChildren reserves 36 for the search box but makes the box 32 high, which leaves 4 units
// between it and the bar.
constexpr float EmojiSearchHeight = 36;
constexpr float EmojiBarHeight = 40;
constexpr float EmojiToneButtonWidth = 40;
constexpr float EmojiHeaderHeight = 26;
// MouseUp casts the part that was hit straight to TQuarvelSkinTone and clamps it to 0..5, so this
// count, that clamp and the order of the enum have to change together.
constexpr int EmojiToneCount = 6;
constexpr char16_t EmojiRaisedHand = 0x270B;
const QString EmojiFontFamily = QStringLiteral("Segoe UI Emoji");
const QString EmojiTitleFamily = QStringLiteral("Segoe UI");

/// The recent section's icon, U+1F558.
const QString& EmojiRecentIcon()
{
    static const QString Icon = QString::fromUcs4(U"\U0001F558");
    return Icon;
}

void EmojiSolidFill(fw::TCanvas* C, fw::TAlphaColor Color)
{
    C->Fill()->SetKind(fw::TBrushKind::Solid);
    C->Fill()->SetColor(Color);
}

void EmojiSolidStroke(fw::TCanvas* C, fw::TAlphaColor Color)
{
    C->Stroke()->SetKind(fw::TBrushKind::Solid);
    C->Stroke()->SetColor(Color);
    C->Stroke()->SetThickness(1);
}

} // namespace

// ---------------------------------------------------------------- skin tones

QString TQuarvelEmojiPicker::ApplySkinTone(const QString& AEmoji, TQuarvelSkinTone ATone)
{
    // The tone modifier has to stand directly behind the first code point, so the text is cut
    // there and put together again: first code point, modifier, remainder. Whatever follows in a
    // joined sequence is kept.
    if (ATone == TQuarvelSkinTone::stDefault || AEmoji.isEmpty())
        return AEmoji;
    // A code point above U+FFFF takes two UTF-16 units, one below it takes one: U+1F44B gives 2,
    // U+270B gives 1.
    const qsizetype First = AEmoji.size() >= 2 && AEmoji[0].isHighSurrogate() ? 2 : 1;
    QStringView Rest = QStringView(AEmoji).mid(First);
    // The variation selector right after the base is dropped because the modifier takes its place:
    // 261D FE0F with tone 1 becomes 261D D83C DFFB.
    if (!Rest.isEmpty() && Rest[0] == u'\xFE0F')
        Rest = Rest.mid(1);
    QString Out;
    Out.reserve(AEmoji.size() + 2);
    Out += QStringView(AEmoji).left(First);
    Out += QChar(0xD83C);
    // The modifiers U+1F3FB to U+1F3FF share the high surrogate D83C, and tone 1 gives the low
    // surrogate DFFB, tone 5 DFFF. The default tone has returned above, so DFFA itself is never
    // written.
    Out += QChar(char16_t(0xDFFA + int(ATone)));
    Out += Rest;
    return Out;
}

// ---------------------------------------------------------------- layout and building

void TQuarvelEmojiPicker::LayoutChildren()
{
    // Stacks search box, bar and scroll box from the top. With no padding and everything shown,
    // the box covers 6 to 38, the bar 42 to 82, and the scroll box starts at 84; at a height of
    // 380 it gets 292.
    const fw::TRectF P = Padding()->Rect();
    const float W = Width();
    const float H = Height();
    FSearch->SetVisible(FShowSearch);
    const float SearchH = FShowSearch ? EmojiSearchHeight : 0;
    if (FShowSearch)
        FSearch->SetBounds(P.Left + 6, P.Top + 6, W - P.Left - P.Right - 12, 32);
    // A bar of height zero is how the rest of the class knows that there is none: Paint, MouseUp
    // and SkinToneButtonRect all test FBarRect.Height().
    const float BarH = (FShowCategories || FShowSkinTones) ? EmojiBarHeight : 0;
    const float BarTop = P.Top + 6 + SearchH;
    FBarRect = fw::TRectF(P.Left + 4, BarTop, W - P.Right - 4, BarTop + BarH);
    const float ScrollTop = BarTop + BarH + 2;
    FScroll->SetBounds(P.Left + 2, ScrollTop, W - P.Left - P.Right - 4, std::max(0.0f, H - P.Bottom - ScrollTop - 4));
}

fw::TRectF TQuarvelEmojiPicker::SkinToneButtonRect() const
{
    // Callers test FShowSkinTones before they use the result, since an empty rectangle has no
    // meaningful left edge to compare a click with.
    if (!FShowSkinTones || FBarRect.Height() <= 0)
        return {};
    return fw::TRectF(FBarRect.Right - EmojiToneButtonWidth, FBarRect.Top, FBarRect.Right, FBarRect.Bottom);
}

bool TQuarvelEmojiPicker::Matches(qsizetype AIndex, const QStringList& Pieces) const
{
    // FSearchTexts runs parallel to FEmojis, so AIndex is valid for both. Each piece must occur
    // somewhere, in any order and also inside a word: "hea re" finds "red heart". The pieces have
    // to be in lower case already, like the stored texts.
    const QString& Text = FSearchTexts[AIndex];
    for (const QString& Piece : Pieces)
        if (!Text.contains(Piece))
            return false;
    return true;
}

QString TQuarvelEmojiPicker::RecentName(const QString& AEmoji) const
{
    // The recent list holds emojis as they were chosen, tone included, so plain equality would
    // miss the toned ones. For an entry that takes a tone, the leading two units, a whole
    // surrogate pair for most emojis, are compared instead. An emoji no longer in the list gets an
    // empty name.
    for (const TQuarvelEmoji& E : FEmojis)
        if (E.Emoji == AEmoji || (E.TakesSkinTone && AEmoji.startsWith(QStringView(E.Emoji).left(2))))
            return E.Name;
    return {};
}

void TQuarvelEmojiPicker::RebuildGrid()
{
    // FBuilding turns away a nested call while this pass moves the children and resizes the grid.
    // During loading nothing is built, because Loaded reloads the list and so comes back here once
    // the properties are set.
    if (FBuilding || IsLoading() || IsDestroying() || !FGrid)
        return;
    FBuilding = true;
    LayoutChildren();
    const float S = FScroll->Width();
    const float CellH = FCellSize;
    // As many columns as fit at the cell size, at least one, then widened to fill the row. A
    // scroll box 348 wide leaves 334; at cell size 40 that makes 8 columns of 41.75 each.
    const int N = std::max(1, int(std::trunc((S - 14) / CellH)));
    const float CellW = (S - 14) / float(N);
    const float X0 = 2;
    float Y = 2;
    int Column = 0;
    // The hover index points into FCells, so it loses its meaning as soon as the cells are
    // rebuilt.
    FHoverIndex = -1;
    FCells.clear();
    FHeaders.clear();
    FSections.clear();

    auto AddHeader = [&](const QString& Title, const QString& Icon) {
        // A row that is partly filled has to be closed first, or the header would be drawn across
        // its cells.
        if (Column > 0) {
            Y += CellH;
            Column = 0;
        }
        // FSections and FHeaders grow together. The Top stored here is a content position, which
        // ScrollToSection and CurrentSection compare with the viewport.
        FSections.append({ Title, Icon, Y });
        FHeaders.append({ fw::TRectF(X0 + 4, Y, X0 + float(N) * CellW, Y + EmojiHeaderHeight), Title });
        Y += EmojiHeaderHeight;
    };
    auto AddCell = [&](const QString& Emoji, const QString& Name) {
        FCells.append(
            { fw::TRectF(X0 + float(Column) * CellW, Y, X0 + float(Column + 1) * CellW, Y + CellH), Emoji, Name });
        // The row wraps as soon as it is full, so Column stays below N and Y already stands at the
        // next free row. After the eighth of eight cells Column is 0, and a header that follows
        // adds no blank row.
        if (++Column == N) {
            Column = 0;
            Y += CellH;
        }
    };
    // The tone is applied while building, so a cell holds the very text that is drawn, recorded as
    // recent and inserted.
    auto Shown
        = [this](const TQuarvelEmoji& E) { return E.TakesSkinTone ? ApplySkinTone(E.Emoji, FSkinTone) : E.Emoji; };

    // A filter of blanks counts as browsing. The search text is lowered by the same locale rules
    // as FSearchTexts in ReloadEmojis, otherwise the two could not be compared.
    const QString Search = fw::Trim(FFilter);
    if (!Search.isEmpty()) {
        const QStringList Pieces = QLocale().toLower(Search).split(u' ', Qt::SkipEmptyParts);
        bool Any = false;
        for (qsizetype I = 0; I < FEmojis.size(); ++I) {
            const TQuarvelEmoji& E = FEmojis[I];
            if (!Matches(I, Pieces))
                continue;
            // The header waits for the first match: a search without one leaves no cells and no
            // sections, and PaintGrid then writes its notice.
            if (!Any)
                AddHeader(QStringLiteral("Search results"), QString());
            Any = true;
            AddCell(Shown(E), E.Name);
        }
    } else {
        if (FRecentCount > 0 && FRecent->Count() > 0) {
            AddHeader(QStringLiteral("Recently used"), EmojiRecentIcon());
            for (int32_t I = 0; I < FRecent->Count(); ++I) {
                // Recent emojis are shown with the tone they were chosen in, not with the current
                // one.
                const QString R = FRecent->Strings(I);
                AddCell(R, RecentName(R));
            }
        }
        // Categories in the order of their first entry, the custom one first; one pass groups
        // the entries so that the whole build stays linear in the list.
        QStringList Order;
        QHash<QString, QList<qsizetype>> Members;
        for (qsizetype I = 0; I < FEmojis.size(); ++I) {
            auto It = Members.find(FEmojis[I].Category);
            if (It == Members.end()) {
                Order.append(FEmojis[I].Category);
                It = Members.insert(FEmojis[I].Category, {});
            }
            It->append(I);
        }
        // indexOf gives -1 when the custom category has no entries and 0 when it is in front
        // already; neither needs a move.
        if (const qsizetype Custom = Order.indexOf(FCustomCategory); Custom > 0)
            Order.move(Custom, 0);
        for (const QString& Category : Order) {
            const bool IsCustom = Category == FCustomCategory;
            AddHeader(Category, IsCustom ? FCustomCategoryIcon : FindBuiltInCategoryIcon(Category));
            for (qsizetype I : Members.value(Category))
                AddCell(Shown(FEmojis[I]), FEmojis[I].Name);
        }
    }
    if (Column > 0)
        Y += CellH;

    // The grid is at least as high as the viewport, so a short result still fills the scroll box
    // and the notice for an empty search has a surface to be drawn on.
    FGrid->SetSize(S - 12, std::max(Y + 8, FScroll->Height()));
    FScroll->RealignContent();
    FBuilding = false;
    FGrid->Repaint();
    Repaint();
}

void TQuarvelEmojiPicker::Resize()
{
    // The number of columns and the cell widths follow from the width, so a new size needs the
    // whole grid again.
    fw::TControl::Resize();
    if (!IsLoading())
        RebuildGrid();
}

// ---------------------------------------------------------------- choosing

void TQuarvelEmojiPicker::CellClicked(int32_t AIndex)
{
    if (AIndex < 0 || AIndex >= FCells.size())
        return;
    // A copy, not a reference: the handlers called below may rebuild FCells.
    const QString Emoji = FCells[AIndex].Emoji;
    if (FRecentCount > 0)
        RecordRecent(Emoji);
    // The target's change events and OnEmojiSelected may free this picker.
    const QPointer<TQuarvelEmojiPicker> Alive(this);
    if (FPopupTarget)
        InsertInto(FPopupTarget, Emoji);
    if (!Alive)
        return;
    DoEmojiSelected(Emoji);
    if (!Alive)
        return;
    if (IsPopupShowing() && FCloseOnSelect) {
        ClosePopup();
        return;
    }
    // Search results hold no recent section, so the choice changes nothing on view and the results
    // can stay as they are.
    if (!fw::Trim(FFilter).isEmpty())
        return;
    // Deferred: the click that chose is still running inside a cell of the grid being rebuilt.
    fw::TThread::ForceQueue(nullptr, [this, Live = FAlive.Ref()] {
        // The picker may be gone when the queue gets here; the token is asked before any member is
        // touched.
        if (!Live.IsAlive())
            return;
        // The new recent entry can add a row above the view, and the rebuild replaces the content;
        // the position is put back so the grid does not jump.
        const fw::TPointF Position = FScroll->ViewportPosition();
        RebuildGrid();
        FScroll->SetViewportPosition(Position);
    });
}

void TQuarvelEmojiPicker::SetHoverIndex(int32_t AIndex)
{
    // Moves within one cell end here and cause no repaint. An index of -1 means that no cell is
    // under the mouse.
    if (AIndex == FHoverIndex)
        return;
    FHoverIndex = AIndex;
    FGrid->SetCursor(AIndex >= 0 ? fw::crHandPoint : fw::crDefault);
    FGrid->Repaint();
}

// ---------------------------------------------------------------- scrolling and the bar

int32_t TQuarvelEmojiPicker::CurrentSection() const
{
    if (FSections.isEmpty())
        return -1;
    const float Position = FScroll->ViewportPosition().Y;
    // At the lower end the last section counts as current even if its header cannot reach the top.
    // With a grid of 2000 and a viewport of 300, scrolling ends at 1700, though the last section
    // may start at 1850.
    if (Position >= FGrid->Height() - FScroll->Height() - 1)
        return int32_t(FSections.size() - 1);
    int32_t Current = -1;
    // Tops ascend, so the loop may stop at the first section further down. The slack of 4 makes
    // the first section, whose header starts at 2, current at position 0.
    for (qsizetype I = 0; I < FSections.size() && FSections[I].Top <= Position + 4; ++I)
        Current = int32_t(I);
    return Current;
}

void TQuarvelEmojiPicker::ScrollToSection(int32_t AIndex)
{
    if (AIndex < 0 || AIndex >= FSections.size())
        return;
    // The target is held to the furthest possible scroll position: a section at 1850 in a grid of
    // 2000 with a viewport of 300 scrolls to 1700.
    const float Max = std::max(0.0f, FGrid->Height() - FScroll->Height());
    FScroll->SetViewportPosition(fw::TPointF(0, std::min(FSections[AIndex].Top, Max)));
    Repaint();
}

void TQuarvelEmojiPicker::ScrollToTop()
{
    FScroll->SetViewportPosition(fw::TPointF(0, 0));
}

void TQuarvelEmojiPicker::ViewportChanged(fw::TObject*, const fw::TPointF&, const fw::TPointF&, bool)
{
    // PaintGrid draws just the visible band and the bar marks the current section, so both depend
    // on the scroll position.
    FGrid->Repaint();
    Repaint();
}

void TQuarvelEmojiPicker::MouseUp(fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y)
{
    const QPointer<TQuarvelEmojiPicker> Alive(this);
    fw::TControl::MouseUp(Button, Shift, X, Y); // its click handlers may free this picker
    if (!Alive || Button != fw::mbLeft || IsDesigning() || FBarRect.Height() <= 0 || X < FBarRect.Left
        || X >= FBarRect.Right || Y < FBarRect.Top || Y >= FBarRect.Bottom)
        return;
    const float Offset = X - FBarRect.Left;
    if (FToneMenuOpen) {
        // While the menu is open a click on the bar picks one of six equal parts: on a bar 344
        // wide each has 57.3, so an offset of 120 gives tone 2.
        const int Part = std::clamp(int(std::trunc(Offset / (FBarRect.Width() / EmojiToneCount))), 0, 5);
        FToneMenuOpen = false;
        SetSkinTone(TQuarvelSkinTone(Part));
        // SetSkinTone returns at once when the tone is unchanged, so the closed menu needs its own
        // repaint.
        Repaint();
        return;
    }
    const fw::TRectF Tone = SkinToneButtonRect();
    if (FShowSkinTones && X >= Tone.Left) {
        FToneMenuOpen = true;
        Repaint();
        return;
    }
    if (!FShowCategories || FSections.isEmpty() || !FFilter.isEmpty())
        return;
    // Has to divide the bar just as PaintBar does, or a click would land on another tab than the
    // one drawn. A bar of 344 less 40 for the tone button gives 8 tabs of 38, and an offset of 100
    // hits tab 2.
    const float TabsWidth = FBarRect.Width() - (FShowSkinTones ? EmojiToneButtonWidth : 0);
    const float TabWidth = TabsWidth / float(FSections.size());
    const int Tab = std::clamp(int(std::trunc(Offset / TabWidth)), 0, int(FSections.size() - 1));
    ScrollToSection(Tab);
}

// ---------------------------------------------------------------- drawing

void TQuarvelEmojiPicker::DrawEmoji(
    fw::TCanvas* ACanvas, const fw::TRectF& R, const QString& AEmoji, float ASize, float AOpacity)
{
    // Sets no more than the size; font family, style and fill colour are the caller's to set
    // beforehand.
    ACanvas->Font()->SetSize(ASize);
    ACanvas->FillText(R, AEmoji, false, AOpacity, {}, fw::TTextAlign::Center, fw::TTextAlign::Center);
}

void TQuarvelEmojiPicker::Paint()
{
    fw::TCanvas* C = Canvas();
    const fw::TRectF L = LocalRect();
    EmojiSolidFill(C, EffectiveBackgroundColor());
    C->FillRect(L, FCornerRadius, FCornerRadius, fw::AllCorners, 1);
    EmojiSolidStroke(C, EffectiveBorderColor());
    // Moved in by half a unit so that the stroke, 1 thick, lies wholly inside the control.
    C->DrawRect(fw::TRectF(L.Left + 0.5f, L.Top + 0.5f, L.Right - 0.5f, L.Bottom - 0.5f), FCornerRadius, FCornerRadius,
        fw::AllCorners, 1);
    if (FBarRect.Height() <= 0)
        return;
    PaintBar(C);
    EmojiSolidStroke(C, EffectiveBorderColor());
    C->DrawLine(
        fw::TPointF(FBarRect.Left, FBarRect.Bottom + 0.5f), fw::TPointF(FBarRect.Right, FBarRect.Bottom + 0.5f), 1);
}

void TQuarvelEmojiPicker::PaintBar(fw::TCanvas* C)
{
    const fw::TAlphaColor Accent = EffectiveAccentColor();
    const QString Hand = QString(QChar(EmojiRaisedHand));
    C->Font()->SetFamily(EmojiFontFamily);
    C->Font()->SetStyle({});
    if (FToneMenuOpen) {
        const float PartW = FBarRect.Width() / EmojiToneCount;
        for (int I = 0; I < EmojiToneCount; ++I) {
            const fw::TRectF Part(
                FBarRect.Left + float(I) * PartW, FBarRect.Top, FBarRect.Left + float(I + 1) * PartW, FBarRect.Bottom);
            if (I == int(FSkinTone)) {
                const float Mid = Part.CenterPoint().X;
                EmojiSolidFill(C, ColorWithAlpha(Accent, 0x26));
                C->FillRect(fw::TRectF(Mid - 18, Part.Top + 2, Mid + 18, Part.Bottom - 2), 8, 8, fw::AllCorners, 1);
            }
            EmojiSolidFill(C, 0xFF000000);
            DrawEmoji(C, Part, ApplySkinTone(Hand, TQuarvelSkinTone(I)), 20, 1);
        }
        // The open menu takes the whole bar, so neither tabs nor tone button are drawn beneath it.
        return;
    }
    if (FShowCategories && FFilter.isEmpty() && !FSections.isEmpty()) {
        const int32_t Current = CurrentSection();
        const float TabW = (FBarRect.Width() - (FShowSkinTones ? EmojiToneButtonWidth : 0)) / float(FSections.size());
        for (qsizetype I = 0; I < FSections.size(); ++I) {
            const fw::TRectF Tab(
                FBarRect.Left + float(I) * TabW, FBarRect.Top, FBarRect.Left + float(I + 1) * TabW, FBarRect.Bottom);
            EmojiSolidFill(C, 0xFF000000);
            DrawEmoji(C, Tab, FSections[I].Icon, 18, I == Current ? 1.0f : 0.55f);
            if (I == Current) {
                const float Mid = Tab.CenterPoint().X;
                EmojiSolidFill(C, Accent);
                C->FillRect(fw::TRectF(Mid - 12, Tab.Bottom - 3, Mid + 12, Tab.Bottom - 1), 1, 1, fw::AllCorners, 1);
            }
        }
    }
    if (FShowSkinTones) {
        EmojiSolidFill(C, 0xFF000000);
        DrawEmoji(C, SkinToneButtonRect(), ApplySkinTone(Hand, FSkinTone), 20, 1);
    }
}

void TQuarvelEmojiPicker::PaintGrid(fw::TCanvas* C)
{
    // Headers and cells are kept in content coordinates, so the visible band is the scroll
    // position plus the height of the viewport.
    const float Top = FScroll->ViewportPosition().Y;
    const float Bottom = Top + FScroll->Height();
    const fw::TAlphaColor Title = EffectiveTitleColor();

    C->Font()->SetFamily(EmojiTitleFamily);
    C->Font()->SetSize(11);
    C->Font()->SetStyle(fw::fsBold);
    EmojiSolidFill(C, Title);
    const QLocale Locale;
    for (const THeader& H : FHeaders)
        if (H.Rect.Bottom >= Top && H.Rect.Top <= Bottom)
            C->FillText(H.Rect, Locale.toUpper(H.Title), false, 1, {}, fw::TTextAlign::Leading, fw::TTextAlign::Center);

    // Cells run down the grid in order: start at the first one that reaches the visible band.
    const auto First = std::lower_bound(
        FCells.cbegin(), FCells.cend(), Top, [](const TCell& Cell, float Y) { return Cell.Rect.Bottom < Y; });
    // Drawn before the emojis, so that the highlight lies behind the glyph.
    if (FHoverIndex >= 0 && FHoverIndex < FCells.size()) {
        EmojiSolidFill(C, EffectiveHoverColor());
        C->FillRect(FCells[FHoverIndex].Rect, 6, 6, fw::AllCorners, 1);
    }
    C->Font()->SetFamily(EmojiFontFamily);
    C->Font()->SetStyle({});
    C->Font()->SetSize(FCellSize * 0.62f);
    EmojiSolidFill(C, 0xFF000000);
    // Stops at the first cell below the band, so the cost follows what is on view and not the
    // length of the list.
    for (auto It = First; It != FCells.cend() && It->Rect.Top <= Bottom; ++It)
        C->FillText(It->Rect, It->Emoji, false, 1, {}, fw::TTextAlign::Center, fw::TTextAlign::Center);

    if (FCells.isEmpty() && !FFilter.isEmpty()) {
        C->Font()->SetFamily(EmojiTitleFamily);
        C->Font()->SetSize(13);
        EmojiSolidFill(C, Title);
        C->FillText(fw::TRectF(0, Top + 20, FGrid->Width(), Top + 60), QStringLiteral("No emoji found"), false, 1, {},
            fw::TTextAlign::Center, fw::TTextAlign::Center);
    }
}

// ---------------------------------------------------------------- the grid control

TQuarvelEmojiGrid::TQuarvelEmojiGrid(fw::TComponent* AOwner, TQuarvelEmojiPicker* APicker)
    : fw::TControl(AOwner)
    , FPicker(APicker)
{
}

int32_t TQuarvelEmojiGrid::CellAt(float X, float Y) const
{
    const QList<TQuarvelEmojiPicker::TCell>& Cells = FPicker->Cells();
    for (qsizetype I = 0; I < Cells.size(); ++I) {
        const fw::TRectF& R = Cells[I].Rect;
        // Left and top belong to the cell, right and bottom to its neighbour, so a point on a
        // shared edge hits one cell. Headers and gaps give -1.
        if (X >= R.Left && X < R.Right && Y >= R.Top && Y < R.Bottom)
            return int32_t(I);
    }
    return -1;
}

void TQuarvelEmojiGrid::MouseDown(fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y)
{
    fw::TControl::MouseDown(Button, Shift, X, Y);
    FDownIndex = CellAt(X, Y);
    FDownPoint = fw::TPointF(X, Y);
}

void TQuarvelEmojiGrid::MouseMove(fw::TShiftState Shift, float X, float Y)
{
    fw::TControl::MouseMove(Shift, X, Y);
    FPicker->SetHoverIndex(CellAt(X, Y));
}

void TQuarvelEmojiGrid::MouseUp(fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y)
{
    const QPointer<TQuarvelEmojiGrid> Alive(this);
    fw::TControl::MouseUp(Button, Shift, X, Y);
    if (!Alive)
        return;
    const int32_t Down = FDownIndex;
    // Cleared before anything is chosen, so one press can choose once at most.
    FDownIndex = -1;
    const int32_t Index = CellAt(X, Y);
    // A press that travelled is a drag and not a choice: 6 across and 8 down make exactly 10,
    // which is already too far.
    const float Moved = std::hypot(X - FDownPoint.X, Y - FDownPoint.Y);
    if (Button != fw::mbLeft || Index < 0 || Index != Down || Moved >= 10 || FPicker->IsDesigning())
        return;
    FPicker->CellClicked(Index); // may free this grid with its picker: nothing after it
}

void TQuarvelEmojiGrid::DoMouseLeave()
{
    fw::TControl::DoMouseLeave();
    FPicker->SetHoverIndex(-1);
}

void TQuarvelEmojiGrid::Paint()
{
    FPicker->PaintGrid(Canvas());
}

} // namespace Quarvel
