// TQuarvelPagedGrid in the form designer: dragging items to other cells and pages, taking back an
// item dropped into another item, the page preview card, the placeholder and the index badges.
// The designer moves controls without telling their parent, so all of this is found by looking:
// from the realign step and from the watch timer.

#include "navigation/Quarvel.PagedGrid.h"

#include "core/Quarvel.Layout.h"

#include "framework/Bitmap.h"
#include "framework/Canvas.h"
#include "framework/CanvasSaver.h"
#include "framework/Designer.h"
#include "framework/Forms.h"
#include "framework/Platform.h"
#include "framework/Root.h"
#include "framework/Timer.h"

#include <algorithm>
#include <cmath>

namespace Quarvel {

namespace {

float Distance(const fw::TPointF& A, const fw::TPointF& B)
{
    return std::hypot(A.X - B.X, A.Y - B.Y);
}

// Null while the control has no root, or when the root object is not a form of this kind.
// CursorPos then reports that it has no position.
fw::TCommonCustomForm* FormOf(const fw::TControl* C)
{
    fw::IRoot* R = C->Root();
    return R ? dynamic_cast<fw::TCommonCustomForm*>(R->GetObject()) : nullptr;
}

} // namespace

// ---------------------------------------------------------------- where things are

bool TQuarvelPagedGrid::CursorPos(fw::TPointF& P) const
{
    fw::TCommonCustomForm* Form = FormOf(this);
    if (!Form || !Scene())
        return false;
    try {
        const fw::TPointF S = fw::Screen->MousePos();
        // Taking off the form's Left and Top turns screen coordinates into the form's, and
        // AbsoluteToLocal turns those into the grid's. A mouse at X 500 over a form whose Left is
        // 300 goes in as 200.
        P = AbsoluteToLocal(fw::TPointF(S.X - float(Form->Left()), S.Y - float(Form->Top())));
        // Comparisons with NaN are false and would slip through the range tests in DropPage, so a
        // point that is not finite counts as no position.
        return std::isfinite(P.X) && std::isfinite(P.Y);
    } catch (const std::exception&) {
        return false;
    }
}

// Turns a local point into the page that a drop there asks for, or -1 for none. Arrows are tried
// before the indicator band, and dropping, hinting and taking back all use this one answer, so the
// card names the page the drop will use.
int32_t TQuarvelPagedGrid::DropPage(const fw::TPointF& P) const
{
    const int32_t Pages = PageCount();
    if (Pages <= 1)
        return -1;
    int32_t Result = -1;
    if (FShowArrows && PrevArrowRect().Contains(P)) {
        // On the first of four pages the left arrow gives page 3 with wrap-around on, and -1
        // without it.
        Result = FPageIndex > 0 ? FPageIndex - 1 : (FWrapAround ? Pages - 1 : -1);
    } else if (FShowArrows && NextArrowRect().Contains(P)) {
        Result = FPageIndex < Pages - 1 ? FPageIndex + 1 : (FWrapAround ? 0 : -1);
    } else {
        const float BandTop = Height() - Padding()->Bottom() - IndicatorBand();
        // The band reaches 8 below the grid, so a drop that just overshoots the bottom edge still
        // counts. This matters to HandleMovedItem, which does not first test that the cursor is
        // inside the grid.
        if (!IndicatorShows() || P.Y < BandTop || P.Y > Height() + 8 || P.X < 0 || P.X > Width())
            return -1;
        if (IndicatorIsCompact()) {
            // With no dots to aim at, the left half of the band means one page back and the right
            // half one forward. There is no wrapping here: on the first page the left half gives
            // 0, the current page, which becomes -1 below.
            Result = P.X < Width() / 2 ? std::max(0, FPageIndex - 1) : std::min(Pages - 1, FPageIndex + 1);
        } else {
            float Best = 0;
            for (int32_t I = 0; I < Pages; ++I) {
                // Only the horizontal distance counts, so the whole width of the band leads to
                // some dot. The strict comparison gives a tie to the lower page.
                const float D = std::abs(DotRect(I).CenterPoint().X - P.X);
                if (Result < 0 || D < Best) {
                    Best = D;
                    Result = I;
                }
            }
        }
    }
    // The page already shown is not a target, so callers go on to their other handling, such as
    // finding a cell.
    return Result == FPageIndex ? -1 : Result;
}

// Finds the first item standing more than half a unit from where the layout last put it, which is
// the only sign that the designer moved it. Returns -1 when each item is in place.
int32_t TQuarvelPagedGrid::MovedItem() const
{
    const int32_t Count = ItemCount();
    // The recorded places match the items by index. When the counts differ they belong to another
    // set of items, and a comparison would report false moves.
    if (FPlacedPos.size() != Count || FItemTop.size() != Count)
        return -1;
    for (int32_t I = 0; I < Count; ++I) {
        const fw::TControl* C = FItems[I];
        // An item that now has another parent has a position measured in that parent, so comparing
        // it with a place in the grid would mean nothing.
        if (C->Parent() != this || C->ComponentState().testFlag(fw::csDestroying))
            continue;
        if (Distance(C->Position()->Point(), FPlacedPos[I]) > 0.5f)
            return I;
    }
    return -1;
}

// Picks the slot on the current page for a dropped item, going by the item's centre: the cell that
// contains it, otherwise the cell with the closest centre. Other pages are not searched, as they
// are reached through DropPage. Returns A itself when there is nothing to compare with.
int32_t TQuarvelPagedGrid::NearestCell(int32_t A) const
{
    const int32_t First = PageFirstItem(FPageIndex);
    const int32_t End = PageEndItem(FPageIndex);
    if (FItemTop.size() != ItemCount() || First >= End)
        return A;
    const fw::TPointF Centre = FItems[A]->BoundsRect().CenterPoint();
    // How far the current page is from its resting place. With FPageIndex 2 and FOffset 1.5 it
    // still lies half a stride to the right.
    const float Shift = (float(FPageIndex) - FOffset) * PageStride();
    int32_t Nearest = A;
    float Best = 0;
    for (int32_t I = First; I < End; ++I) {
        const float Left = FContent.Left + float(ItemColumn(I)) * (FCellW + FColumnGap) + Shift;
        const fw::TRectF Cell(
            Left, FContent.Top + FItemTop[I], Left + FCellW, FContent.Top + FItemTop[I] + FItemRowH[I]);
        if (Cell.Contains(Centre))
            return I;
        const float D = Distance(Cell.CenterPoint(), Centre);
        if (I == First || D < Best) {
            Best = D;
            Nearest = I;
        }
    }
    return Nearest;
}

// ---------------------------------------------------------------- moving

void TQuarvelPagedGrid::MoveItemTo(int32_t A, int32_t B)
{
    if (A < 0 || B < 0 || A >= ItemCount() || B >= ItemCount() || A == B)
        return;
    fw::TControl* Moved = FItems[A];
    fw::TControl* Anchor = FItems[B];
    QVector<TOrderEntry> Entries;
    // The new order is built in a separate list and then written out as child indexes. FItems is
    // not touched here, so A and B keep their old meaning until the next layout.
    BuildOrder(Entries, false);
    QList<fw::TControl*> Order;
    Order.reserve(Entries.size());
    for (const TOrderEntry& E : Entries)
        if (E.Control != Moved)
            Order.append(E.Control);
    const int32_t At = int32_t(Order.indexOf(Anchor));
    // Taking the item out moves those after it one place down, so a forward move goes in behind
    // the anchor. In a b c d, moving 0 to 2 leaves b c d and gives b c a d; moving 3 to 1 leaves a
    // b c and gives a d b c. Either way the item ends up at B.
    Order.insert(A < B ? At + 1 : At, Moved);
    for (int32_t I = 0; I < Order.size(); ++I)
        if (ItemLayoutIndex(Order[I]) != I)
            WriteChildIndex(Order[I], I);
}

void TQuarvelPagedGrid::MoveItemToPage(int32_t A, int32_t Q)
{
    // The item takes the first slot of page Q. The clamp keeps the slot a valid item index even if
    // the page starts beyond the last item.
    const int32_t Target = std::clamp(PageFirstItem(Q), 0, std::max(0, ItemCount() - 1));
    if (Target != A)
        MoveItemTo(A, Target);
    StopAnimation();
    // Page and offset are set directly, not through GoToPage, so DoPageChange is not called and no
    // item is placed yet. Both callers rely on a layout that follows.
    FPageIndex = Q;
    FOffset = float(Q);
}

// Settles an item that was moved by hand. True means the drag is still going on and the item must
// stay under the mouse; false lets the layout go ahead, with the order already changed if the drop
// asked for it.
bool TQuarvelPagedGrid::HandleMovedItem()
{
    const int32_t Moved = MovedItem();
    if (Moved < 0)
        return false;
    if (IsMouseButtonDown())
        return true; // still being dragged
    fw::TPointF P;
    int32_t Page = -1;
    if (CursorPos(P))
        Page = DropPage(P);
    // A page target wins over a cell, because the arrows lie over the items and the dropped item's
    // centre may well be in a cell too.
    if (Page >= 0) {
        MoveItemToPage(Moved, Page);
        TellDesigner();
        return false;
    }
    const int32_t Cell = NearestCell(Moved);
    // An item let go over its own cell changes no order, so the designer is not told and the
    // layout just puts it back.
    if (Cell != Moved) {
        MoveItemTo(Moved, Cell);
        TellDesigner();
    }
    return false; // the pass puts the item where it now belongs
}

// ---------------------------------------------------------------- dragging out and back

void TQuarvelPagedGrid::RecordDragOut(fw::TControl* C)
{
    if (fw::InputStateService().IsAltDown())
        return; // Alt drops into the other container for good
    fw::TPointF P;
    // Only a drop within the grid's own rectangle is kept for taking back. A control dropped
    // outside has left the grid on purpose.
    if (!CursorPos(P) || !LocalRect().Contains(P))
        return;
    FDragOutOrder.clear();
    // The layout indexes are saved now, so that ReturnDragOut can write them back after changing
    // the parent.
    for (fw::TControl* K : Controls())
        if (AcceptsChild(K))
            FDragOutOrder.insert(K, ItemLayoutIndex(K));
    FDragOutCursor = P;
    // Only one control can be pending. A newer one replaces it, and the old one's notification
    // must be given up with it.
    if (FDragOut && FDragOut != C)
        FDragOut->RemoveFreeNotification(this);
    FDragOut = C;
    // FDragOut is held until a later timer tick, and the control may be destroyed before then, so
    // the grid asks to be told.
    C->FreeNotification(this);
}

void TQuarvelPagedGrid::ReturnDragOut()
{
    fw::TControl* C = FDragOut;
    if (!C)
        return;
    // The pending state is cleared before any parent changes, so a nested call finds nothing to
    // return and leaves at once.
    C->RemoveFreeNotification(this);
    FDragOut = nullptr;
    // The item of the grid the control was dropped into, if any.
    fw::TControl* Host = nullptr;
    // The walk goes up through nested containers. For a control dropped into a panel inside an
    // item, Host becomes that item, since it is the one whose parent is the grid.
    for (fw::TFmxObject* P = C->Parent(); P && P != this; P = P->Parent())
        if (auto* PC = dynamic_cast<fw::TControl*>(P); PC && PC->Parent() == this)
            Host = PC;
    const bool Inside = C->Parent() == this || Host;
    // The control ended up somewhere unrelated to the grid, so it stays there and the saved order
    // is dropped.
    if (!Inside) {
        FDragOutOrder.clear();
        return;
    }
    FReturning = C;
    if (C->Parent() != this)
        C->SetParent(this);
    // Children that are not in the saved order, or are no longer accepted, keep the index they
    // have.
    for (fw::TControl* K : Controls()) {
        const auto It = FDragOutOrder.constFind(K);
        if (AcceptsChild(K) && It != FDragOutOrder.constEnd() && ItemLayoutIndex(K) != *It)
            WriteChildIndex(K, *It);
    }
    FDragOutOrder.clear();
    FReturning = nullptr;
    // The index of C in FItems is looked up only after this layout, since C was not a child of the
    // grid while it sat in the other container.
    Refresh();
    const int32_t A = int32_t(FItems.indexOf(C));
    if (A >= 0) {
        // Uses the cursor position saved at the drop, as the mouse may have moved on before this
        // tick. A page target comes first, then the slot of the item it was dropped into;
        // otherwise C keeps its restored place.
        if (const int32_t Page = DropPage(FDragOutCursor); Page >= 0)
            MoveItemToPage(A, Page);
        else if (Host && FItems.contains(Host))
            MoveItemTo(A, int32_t(FItems.indexOf(Host)));
    }
    TellDesigner();
    // The first layout was needed to find the indexes, this one to show the order that came of
    // them.
    Refresh();
}

// ---------------------------------------------------------------- the design-time watch

void TQuarvelPagedGrid::DesignWatch(bool& Stop)
{
    // One tick of the watch: first the page hint is brought up to date, then a drag that has ended
    // is settled. Stop is set when the tick has rearranged the grid.
    const bool Held = IsMouseButtonDown();
    // DesignMouseDown sets FNoHint for a press on the grid itself, and it holds until the button
    // is released.
    if (!Held)
        FNoHint = false;
    fw::TPointF P;
    const bool Inside = CursorPos(P) && LocalRect().Contains(P);
    const int32_t Hinted = Held && Inside && !FNoHint && PageCount() > 1 ? DropPage(P) : -1;
    // Looks 20 times a second while something may be dragged over the grid, and 4 times a second
    // otherwise.
    FWatchTimer->SetInterval(Held && Inside ? 50 : 250);
    // Lets the card follow the cursor while the hinted page stays the same, without drawing the
    // preview again.
    if (Hinted >= 0 && Distance(P, FDropHintAt) > 0.5f) {
        FDropHintAt = P;
        Repaint();
    }
    // The preview paints each item of a page, so it is made only when the hinted page changes. The
    // old picture goes first, so that a failed build cannot leave the wrong page on the card.
    if (Hinted != FDropHint) {
        FDropHint = Hinted;
        FPeek.reset();
        if (Hinted >= 0)
            BuildPeek(Hinted);
        Repaint();
    }
    if (FDragOut && !Held) {
        ReturnDragOut();
        Stop = true;
        return;
    }
    // With the button up, an item off its recorded place has been dropped, and a layout is needed
    // to settle it.
    if (!Held && MovedItem() >= 0) {
        Refresh();
        Stop = true;
    }
}

// Paints the items of page Q, scaled down, into FPeek. On an early return or an error FPeek stays
// empty, and PaintHintCard then shows the page number alone.
void TQuarvelPagedGrid::BuildPeek(int32_t Q)
{
    const float ContentW = FContent.Width();
    if (ContentW <= 0 || FItemTop.size() != ItemCount())
        return;
    const int32_t First = PageFirstItem(Q);
    const int32_t End = PageEndItem(Q);
    float PageH = 0;
    for (int32_t I = First; I < End; ++I)
        PageH = std::max(PageH, FItemTop[I] + FItemRowH[I]);
    // A page without items has no rows to measure, so the height of the content area stands in.
    if (PageH <= 0)
        PageH = FContent.Height();
    if (PageH <= 0)
        return;
    // The tighter of the two limits wins. Content 600 wide in a grid 640 wide may take min(240,
    // 384) = 240, a factor of 0.4; a page 400 high with 300 free would allow 0.75. The result is
    // 0.4, a picture of about 240 by 160.
    const float Scale = std::min(std::min(240.0f, 0.6f * Width()) / ContentW,
        std::max(40.0f, Height() - Padding()->Bottom() - IndicatorBand() - 44) / PageH);
    const float SceneScale = Scene() ? Scene()->GetSceneScale() : 1.0f;
    try {
        // The bitmap is sized in device pixels, so the picture stays sharp on a scaled screen: at
        // scale 2, 240 by 160 becomes about 480 by 320. The lower limit of 1 rules out an empty
        // bitmap.
        auto Bitmap = std::make_unique<fw::TBitmap>(std::max(1, int32_t(std::ceil(ContentW * Scale * SceneScale))),
            std::max(1, int32_t(std::ceil(PageH * Scale * SceneScale))));
        Bitmap->SetBitmapScale(SceneScale);
        Bitmap->Clear(0);
        fw::TCanvas* C = Bitmap->Canvas();
        if (C->BeginScene()) {
            for (int32_t I = First; I < End; ++I) {
                fw::TControl* Item = FItems[I];
                // X is worked out from the column, because the item's own position includes how
                // far its page is from the view. This way the page is drawn as if it were at rest.
                const float X = float(ItemColumn(I)) * (FCellW + FColumnGap) + Item->Margins()->Left();
                const float Y = Item->Position()->Y() - FContent.Top;
                try {
                    Item->PaintTo(
                        C, fw::TRectF(X * Scale, Y * Scale, (X + Item->Width()) * Scale, (Y + Item->Height()) * Scale));
                } catch (const std::exception&) {
                    // An item that cannot paint is left out of the picture.
                }
            }
            C->EndScene();
        }
        FPeek = std::move(Bitmap);
    } catch (const std::exception&) {
        FPeek.reset();
    }
}

// Reports the design as changed after a reorder or a page turn; without a designer it does
// nothing.
void TQuarvelPagedGrid::TellDesigner()
{
    if (fw::IDesigner* D = fw::FindDesigner(FormOf(this)))
        D->Modified();
}

// Lets arrows and dots turn pages in the designer. Returns true only when the press hit one of
// them.
bool TQuarvelPagedGrid::DesignMouseDown(fw::TMouseButton Button, float X, float Y)
{
    if (Button != fw::mbLeft)
        return false;
    // Set even when no part is hit, so holding the button down on the grid itself brings up no
    // card.
    FNoHint = true;
    int32_t Dot = -1;
    const TPart Part = HitTestParts({ X, Y }, Dot);
    if (Part == TPart::ppPrev)
        PrevPage();
    else if (Part == TPart::ppNext)
        NextPage();
    else if (Part == TPart::ppDot)
        GoToPage(Dot, false);
    if (Part == TPart::ppNone)
        return false;
    TellDesigner();
    return true;
}

// ---------------------------------------------------------------- design-time drawing

void TQuarvelPagedGrid::PaintEmptyPlaceholder()
{
    fw::TCanvas* C = Canvas();
    fw::TCanvasStateSaver Saver(C);
    fw::TRectF R = LocalRect();
    // A line of thickness 1 is centred on its path, so half a unit inwards keeps it within the
    // grid.
    R.Inflate(-0.5f, -0.5f);
    C->Stroke()->SetKind(fw::TBrushKind::Solid);
    C->Stroke()->SetColor(0x66808080);
    C->Stroke()->SetThickness(1);
    C->Stroke()->SetDash(fw::TStrokeDash::Dash);
    C->DrawRect(R, FCornerRadius, FCornerRadius, fw::AllCorners, AbsoluteOpacity());
    C->Fill()->SetKind(fw::TBrushKind::Solid);
    C->Fill()->SetColor(0x99808080);
    C->Font()->SetSize(12);
    C->FillText(LocalRect(),
        QStringLiteral("Paged grid: drop controls here (%1 x %2 per page at %3)")
            .arg(FColCount)
            .arg(FRowCount)
            .arg(BreakpointName()),
        true, AbsoluteOpacity(), {}, fw::TTextAlign::Center, fw::TTextAlign::Center);
}

void TQuarvelPagedGrid::PaintLayoutIndicators()
{
    if (!FShowLayoutIndicators)
        return;
    fw::TCanvas* C = Canvas();
    fw::TCanvasStateSaver Saver(C);
    C->Font()->SetSize(9);
    C->Font()->SetStyle({});
    C->Fill()->SetKind(fw::TBrushKind::Solid);
    const fw::TRectF Local = LocalRect();
    for (fw::TControl* Item : std::as_const(FItems)) {
        const fw::TRectF B = Item->BoundsRect();
        const int32_t Index = ItemLayoutIndex(Item);
        // Items on other pages lie outside the grid's rectangle and get no badge.
        if (Index < 0 || !B.IntersectsWith(Local))
            continue;
        const QString Text = QString::number(Index);
        // At the least width of 16 the corner radius of 8 makes the badge a circle; text 14 wide
        // stretches it to 22.
        const float W = std::max(16.0f, C->TextWidth(Text) + 8);
        // The badge sticks out 2 beyond the item's corner but stays inside the grid: an item at 1
        // gets its badge at 0, not -1.
        const float L = std::max(0.0f, B.Left - 2);
        const float T = std::max(0.0f, B.Top - 2);
        const fw::TRectF Badge(L, T, L + W, T + 16);
        C->Fill()->SetColor(0xFFD0D0D0);
        C->FillRect(Badge, 8, 8, fw::AllCorners, AbsoluteOpacity());
        C->Fill()->SetColor(0xFF404040);
        C->FillText(Badge, Text, false, AbsoluteOpacity(), {}, fw::TTextAlign::Center, fw::TTextAlign::Center);
    }
}

void TQuarvelPagedGrid::PaintHintCard()
{
    if (FDropHint < 0)
        return;
    fw::TCanvas* C = Canvas();
    fw::TCanvasStateSaver Saver(C);
    const float Opacity = AbsoluteOpacity();
    const QString Text = QStringLiteral("Page %1 of %2").arg(FDropHint + 1).arg(PageCount());
    C->Font()->SetSize(12);
    C->Font()->SetStyle(fw::TFontStyle::fsBold);
    const float TextW = C->TextWidth(Text);
    // Back from pixels to layout units: 480 pixels at scale 2 take up 240 on the card.
    const float PicW = FPeek ? float(FPeek->Width()) / FPeek->BitmapScale() : 0;
    const float PicH = FPeek ? float(FPeek->Height()) / FPeek->BitmapScale() : 0;
    const float CardW = std::max(PicW, TextW) + 16;
    const float CardH = PicH + 26 + (FPeek ? 8.0f : 0.0f);
    // Centred on the cursor and kept 4 from the sides. The inner max keeps the upper limit from
    // falling below the lower one, which std::clamp does not allow: a card 256 wide in a grid 200
    // wide would otherwise give -60.
    const float Left = std::clamp(FDropHintAt.X - CardW / 2, 4.0f, std::max(4.0f, Width() - CardW - 4));
    float Top = FDropHintAt.Y - CardH - 14;
    // Without room above the cursor the card goes below it. For a cursor at 100 and a card 194
    // high the top would be -108, so it becomes 120, or less if the card would then run past the
    // bottom.
    if (Top < 4)
        Top = std::min(FDropHintAt.Y + 20, std::max(4.0f, Height() - CardH - 4));
    const fw::TRectF Card(Left, Top, Left + CardW, Top + CardH);

    fw::TRectF Shadow = Card;
    Shadow.Offset(2, 3);
    C->Fill()->SetKind(fw::TBrushKind::Solid);
    C->Fill()->SetColor(0x30000000);
    C->FillRect(Shadow, 8, 8, fw::AllCorners, Opacity);
    C->Fill()->SetColor(0xF8FFFFFF);
    C->FillRect(Card, 8, 8, fw::AllCorners, Opacity);
    C->Stroke()->SetKind(fw::TBrushKind::Solid);
    C->Stroke()->SetColor(0xFFB0B0B0);
    C->Stroke()->SetThickness(1);
    C->DrawRect(Card, 8, 8, fw::AllCorners, Opacity);
    C->Fill()->SetColor(EffectiveAccent());
    C->FillText(fw::TRectF(Left, Top + 4, Left + CardW, Top + 22), Text, false, Opacity, {}, fw::TTextAlign::Center,
        fw::TTextAlign::Center);
    if (!FPeek)
        return;
    const float PicLeft = Left + (CardW - PicW) / 2;
    const fw::TRectF Pic(PicLeft, Top + 26, PicLeft + PicW, Top + 26 + PicH);
    C->Fill()->SetColor(0xFFF2F2F2);
    C->FillRect(Pic, 2, 2, fw::AllCorners, Opacity);
    C->DrawBitmap(*FPeek, fw::TRectF(0, 0, float(FPeek->Width()), float(FPeek->Height())), Pic, Opacity);
    // Gets the preview's factor back from its width, such as 240 / 600 = 0.4, to bring the cell
    // outline to the same scale.
    const float PicScale = FContent.Width() > 0 ? PicW / FContent.Width() : 0;
    const int32_t First = PageFirstItem(FDropHint);
    // A page without items has no first row to take a height from, so the general cell height is
    // used.
    const float RowH = First < FItemRowH.size() && First < PageEndItem(FDropHint) ? FItemRowH[First] : FCellH;
    // The outline marks the first cell because that is where MoveItemToPage puts the item.
    const fw::TRectF Target(Pic.Left, Pic.Top, Pic.Left + FCellW * PicScale, Pic.Top + std::min(PicH, RowH * PicScale));
    C->Stroke()->SetColor(EffectiveAccent());
    C->Stroke()->SetThickness(2);
    C->Stroke()->SetDash(fw::TStrokeDash::Dash);
    C->DrawRect(Target, 2, 2, fw::AllCorners, Opacity);
}

} // namespace Quarvel
