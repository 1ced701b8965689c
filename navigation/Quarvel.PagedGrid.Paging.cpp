// TQuarvelPagedGrid: page changes and the eased slide, dragging and panning, the wheels, the
// arrows and page dots, and drawing.

#include "navigation/Quarvel.PagedGrid.h"

#include "core/Quarvel.StyleController.h"

#include "framework/Canvas.h"
#include "framework/CanvasSaver.h"
#include "framework/PathData.h"
#include "framework/Threads.h"
#include "framework/Timer.h"
#include "framework/Touch.h"

#include <algorithm>
#include <cmath>

namespace Quarvel {

namespace {

constexpr float SlideMs = 280;
// Counted from a page turn, from each further delta the same way, and again from the end of the
// slide.
constexpr uint64_t WheelLockMs = 300;
// The delta that one full click of an ordinary wheel reports.
constexpr int32_t WheelNotch = 120;
constexpr float DragThreshold = 6;
constexpr float PanThreshold = 8;

} // namespace

// ---------------------------------------------------------------- pages

bool TQuarvelPagedGrid::IsAnimating() const
{
    // The timer's enabled state is what tells that a slide is running; there is no separate flag
    // to keep in step.
    return FAnimTimer && FAnimTimer->Enabled();
}

// Moves the view. The offset counts in pages, so 1.5 shows the second and third page half each.
// Differences up to 0.0001 are ignored, which is why AnimTimer sets the final value itself.
void TQuarvelPagedGrid::SetOffset(float Value)
{
    if (std::abs(Value - FOffset) <= 0.0001f)
        return;
    FOffset = Value;
    const fw::TLiveGuard<TQuarvelPagedGrid> Alive(this);
    PlaceInView();
    if (Alive) // else an item's resize handler freed it
        Repaint();
}

// Leaves FOffset wherever the slide had got to. The caller either sets it, as GoToPage does, or
// carries on from there, as DragStart does.
void TQuarvelPagedGrid::StopAnimation()
{
    if (FAnimTimer)
        FAnimTimer->SetEnabled(false);
}

// Makes a page current, by a jump or a slide. FPageIndex changes at once while FOffset follows, so
// dots, arrows and page count already show the new page during the slide.
void TQuarvelPagedGrid::GoToPage(int32_t AIndex, bool AAnimate)
{
    // Out-of-range requests go to the nearest page, and an empty grid gives 0. DragEnd counts on
    // this when it steps past either end without wrap-around.
    const int32_t Target = std::clamp(AIndex, 0, std::max(PageCount() - 1, 0));
    const int32_t Old = FPageIndex;
    FPageIndex = Target;
    if (!AAnimate || !FAnimate || IsDesigning() || IsLoading()) {
        StopAnimation();
        const fw::TLiveGuard<TQuarvelPagedGrid> Alive(this);
        SetOffset(float(Target));
        if (!Alive)
            return;
    } else {
        // Starts from the offset as it is, not from the old page, so a new target in the middle of
        // a slide carries on without a jump.
        FAnimFrom = FOffset;
        FAnimTo = float(Target);
        FAnimWatch.Restart();
        FAnimTimer->SetEnabled(true);
    }
    Repaint();
    // Comes last because the handler may free the grid. Sliding back to the page that was already
    // current, as after a short drag, is not announced.
    if (FPageIndex != Old && !IsLoading())
        DoPageChange();
}

// Wrapping round goes through the same slide: from the last of four pages the offset runs from 3
// down to 0, past the pages between.
void TQuarvelPagedGrid::NextPage()
{
    if (FPageIndex < PageCount() - 1)
        GoToPage(FPageIndex + 1, true);
    else if (FWrapAround && PageCount() > 1)
        GoToPage(0, true);
}

void TQuarvelPagedGrid::PrevPage()
{
    if (FPageIndex > 0)
        GoToPage(FPageIndex - 1, true);
    else if (FWrapAround && PageCount() > 1)
        GoToPage(PageCount() - 1, true);
}

// Gives -1 for a control that is not an item, and ShowItem then does nothing.
int32_t TQuarvelPagedGrid::PageOf(fw::TControl* AControl) const
{
    const int32_t I = FItems.indexOf(AControl);
    return I < 0 ? -1 : ItemPage(I);
}

void TQuarvelPagedGrid::ShowItem(fw::TControl* AControl, bool AAnimate)
{
    const int32_t P = PageOf(AControl);
    if (P >= 0)
        GoToPage(P, AAnimate);
}

void TQuarvelPagedGrid::AnimTimer(fw::TObject*)
{
    // Progress comes from the clock and not from counting ticks, so late ticks do not lengthen the
    // slide. After 140 of 280 ms T is 0.5 and Eased 0.875, so a slide from page 0 to 2 stands at
    // 1.75.
    const float T = std::min(1.0f, float(FAnimWatch.ElapsedMilliseconds()) / SlideMs);
    const float Eased = 1 - std::pow(1 - T, 3.0f); // ease-out cubic
    const fw::TLiveGuard<TQuarvelPagedGrid> Alive(this);
    SetOffset(FAnimFrom + (FAnimTo - FAnimFrom) * Eased);
    // Placing the items may run handlers that free the grid, so this test must come before any
    // member is read.
    if (!Alive || Eased < 1)
        return;
    StopAnimation();
    // The last step can be smaller than the offset's tolerance: land exactly on the page.
    if (FOffset != FAnimTo) {
        FOffset = FAnimTo;
        PlaceInView();
        if (!Alive)
            return;
        Repaint();
    }
    // A wheel lock outlasts the slide, so a flick that is still arriving turns no further page.
    if (FWheelLockDir != 0)
        FWheelLockUntil = std::max(FWheelLockUntil, fw::TThread::GetTickCount64() + WheelLockMs);
}

// ---------------------------------------------------------------- dragging

void TQuarvelPagedGrid::DragStart(float X, float Y)
{
    // Takes the offset as it is at the press, so a drag that begins during a slide picks the page
    // up where it is. MouseDown, TakePointer and CMGesture all start drags here, and DragMove and
    // DragEnd measure from these values.
    FDragging = true;
    FDragMoved = false;
    FDragStartX = X;
    FDragStartY = Y;
    FDragStartOffset = FOffset;
    StopAnimation();
    FDragWatch.Restart();
    FDragSampleCount = 0;
    DragAddSample(X);
}

void TQuarvelPagedGrid::DragAddSample(float X)
{
    // When the buffer is full the oldest sample makes room at the front, so samples stay in order
    // of time and the speed in DragEnd reflects only the latest stretch of the drag.
    if (FDragSampleCount == int32_t(FDragSamples.size())) {
        std::rotate(FDragSamples.begin(), FDragSamples.begin() + 1, FDragSamples.end());
        --FDragSampleCount;
    }
    FDragSamples[size_t(FDragSampleCount++)] = { X, float(FDragWatch.ElapsedMilliseconds()) };
}

void TQuarvelPagedGrid::DragMove(float X)
{
    if (!FDragging)
        return;
    // Once set, the flag stays for the rest of the drag, so moving back near the start still moves
    // the page and does not turn the drag into a click.
    if (std::abs(X - FDragStartX) > DragThreshold)
        FDragMoved = true;
    if (!FDragMoved)
        return;
    DragAddSample(X);
    // Pulling to the left raises the offset: with a stride of 400, 100 to the left adds 0.25 of a
    // page.
    float O = FDragStartOffset - (X - FDragStartX) / PageStride();
    const float Last = float(PageCount() - 1);
    // Past the ends only 0.3 of the extra distance is followed: -0.5 becomes -0.15, and 3.5 on a
    // last page of 3 becomes 3.15.
    if (O < 0)
        O *= 0.3f; // rubber band past the first page
    else if (O > Last)
        O = Last + (O - Last) * 0.3f;
    SetOffset(O);
}

// Ends a drag by choosing the page to settle on, from the distance and the speed at the end. A
// press that never passed the threshold changes no page.
void TQuarvelPagedGrid::DragEnd(float X)
{
    if (!FDragging)
        return;
    FDragging = false;
    if (!FDragMoved)
        return;
    // Sampling the release as well means that a pause before letting go stretches the time and
    // lowers the speed, so a held page does not count as flicked.
    DragAddSample(X);
    float V = 0;
    if (FDragSampleCount >= 2) {
        const auto& First = FDragSamples[0];
        const auto& Last = FDragSamples[size_t(FDragSampleCount - 1)];
        // Samples taken within the same millisecond would divide by zero; the speed then stays 0
        // and distance alone decides.
        if (Last.second > First.second)
            V = (Last.first - First.first) / (Last.second - First.second);
    }
    const float D = (X - FDragStartX) / PageStride();
    // Counts from the page nearest to the drag's start, so a drag that caught a slide at 1.6
    // counts from page 2.
    int32_t Target = int32_t(std::lround(FDragStartOffset));
    // Either 0.18 of a page or 0.45 units per millisecond is enough. With a stride of 400, 80 to
    // the left is -0.2 and turns to the next page, while a slow 40 is -0.1 and slides back.
    if (D < -0.18f || V < -0.45f)
        ++Target;
    else if (D > 0.18f || V > 0.45f)
        --Target;
    if (FWrapAround && PageCount() > 1) {
        if (Target > PageCount() - 1)
            Target = 0;
        else if (Target < 0)
            Target = PageCount() - 1;
    }
    // Called even when the target is the current page, since the offset still has to slide back to
    // rest.
    GoToPage(Target, true);
}

// ---------------------------------------------------------------- parts

bool TQuarvelPagedGrid::ArrowsShow() const
{
    return FShowArrows && PageCount() > 1;
}

bool TQuarvelPagedGrid::PrevLive() const
{
    // A direction with no page to go to has no arrow drawn or hit, and an upward wheel turn is
    // then left to whatever holds the grid.
    return FWrapAround || FPageIndex > 0;
}

bool TQuarvelPagedGrid::NextLive() const
{
    return FWrapAround || FPageIndex < PageCount() - 1;
}

fw::TRectF TQuarvelPagedGrid::PrevArrowRect() const
{
    // A 36 by 36 square, 4 in from the content's left edge and centred on its height.
    // NextArrowRect mirrors it on the right.
    const float CY = (FContent.Top + FContent.Bottom) / 2;
    return { FContent.Left + 4, CY - 18, FContent.Left + 40, CY + 18 };
}

fw::TRectF TQuarvelPagedGrid::NextArrowRect() const
{
    const float CY = (FContent.Top + FContent.Bottom) / 2;
    return { FContent.Right - 40, CY - 18, FContent.Right - 4, CY + 18 };
}

bool TQuarvelPagedGrid::IndicatorIsCompact() const
{
    // The dots need 16 per page, 8 for the dot and 8 for the gap; the current one is 22 wide and
    // the last has no gap, which adds 6. Twenty pages take 326, so with 24 kept free a grid
    // narrower than 350 shows the page number instead.
    return float(PageCount()) * 16 + 6 > Width() - 24;
}

fw::TRectF TQuarvelPagedGrid::DotRect(int32_t I) const
{
    const float CY = Height() - Padding()->Bottom() - 14;
    float Left = (Width() - (float(PageCount()) * 16 + 6)) / 2;
    // The wider current dot pushes those after it along, so positions are added up. Five pages
    // take 86, so in a width of 286 they start at 100; with page 1 current, the first three dots
    // start at 100, 116 and 146.
    for (int32_t J = 0; J < I; ++J)
        Left += (J == FPageIndex ? 22.0f : 8.0f) + 8;
    return { Left, CY - 4, Left + (I == FPageIndex ? 22.0f : 8.0f), CY + 4 };
}

// Finds the arrow or dot under a local point. Dot holds an index only when the answer is ppDot,
// and -1 otherwise. Arrows come first, and only those that are live.
TQuarvelPagedGrid::TPart TQuarvelPagedGrid::HitTestParts(const fw::TPointF& P, int32_t& Dot) const
{
    Dot = -1;
    if (ArrowsShow()) {
        if (PrevLive() && PrevArrowRect().Contains(P))
            return TPart::ppPrev;
        if (NextLive() && NextArrowRect().Contains(P))
            return TPart::ppNext;
    }
    // The compact form is plain text, so nothing in the band can be clicked then.
    if (!IndicatorShows() || P.Y < Height() - Padding()->Bottom() - IndicatorBand() || IndicatorIsCompact())
        return TPart::ppNone;
    for (int32_t I = 0; I < PageCount(); ++I) {
        fw::TRectF R = DotRect(I);
        // Dots are small, so their hit areas are larger: 4 more on each side makes neighbours meet
        // in the middle of the gap of 8, and 10 more above and below makes them 28 high.
        R.Left -= 4;
        R.Right += 4;
        R.Top -= 10;
        R.Bottom += 10;
        if (R.Contains(P)) {
            Dot = I;
            return TPart::ppDot;
        }
    }
    return TPart::ppNone;
}

fw::TPointF TQuarvelPagedGrid::ToLocal(const fw::TPointF& ScenePoint) const
{
    return AbsoluteToLocal(ScenePoint);
}

// ---------------------------------------------------------------- mouse, gestures and wheels

void TQuarvelPagedGrid::MouseDown(fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y)
{
    fw::TControl::MouseDown(Button, Shift, X, Y);
    // In the designer a press only turns pages; it starts no drag and leaves no pressed part
    // behind.
    if (IsDesigning()) {
        DesignMouseDown(Button, X, Y);
        return;
    }
    if (Button != fw::mbLeft || !AbsoluteEnabled())
        return;
    FPressed = HitTestParts({ X, Y }, FPressedDot);
    // A press is either on a part or the start of a drag, so an arrow or dot never begins a swipe.
    if (FPressed == TPart::ppNone && FSwipe && PageCount() > 1)
        DragStart(X, Y);
    if (FPressed != TPart::ppNone)
        Repaint();
}

void TQuarvelPagedGrid::MouseMove(fw::TShiftState Shift, float X, float Y)
{
    fw::TControl::MouseMove(Shift, X, Y);
    if (FDragging)
        DragMove(X);
}

void TQuarvelPagedGrid::MouseUp(fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y)
{
    // The inherited call and each page change can run handlers that free the grid, so the pointer
    // is tested again after them.
    QPointer<TQuarvelPagedGrid> Alive(this);
    fw::TControl::MouseUp(Button, Shift, X, Y);
    if (!Alive || IsDesigning() || Button != fw::mbLeft || !AbsoluteEnabled())
        return;
    if (FDragging)
        DragEnd(X);
    if (!Alive || FPressed == TPart::ppNone)
        return; // the page change at the drag's end may have freed the grid
    const TPart Was = FPressed;
    const int32_t WasDot = FPressedDot;
    // Cleared before the page turns, as the handler that follows may free the grid or look at its
    // state.
    FPressed = TPart::ppNone;
    FPressedDot = -1;
    int32_t Dot = -1;
    // Counts as a click only when released on the part that was pressed. A press on one dot let go
    // over another does nothing.
    if (HitTestParts({ X, Y }, Dot) == Was && Dot == WasDot) {
        if (Was == TPart::ppPrev)
            PrevPage();
        else if (Was == TPart::ppNext)
            NextPage();
        else if (Was == TPart::ppDot)
            GoToPage(Dot, true);
    }
    if (Alive)
        Repaint();
}

bool TQuarvelPagedGrid::TakePointer(fw::TControl*, const fw::TPointF& PressPoint, const fw::TPointF& ScenePoint)
{
    // Items fill nearly all of the grid, so a sideways drag that starts on one turns the page as
    // a pan does; a steeper one stays with the item.
    if (!FSwipe || FDragging || IsDesigning() || PageCount() <= 1 || !AbsoluteEnabled())
        return false;
    const fw::TPointF Start = ToLocal(PressPoint);
    const fw::TPointF Now = ToLocal(ScenePoint);
    const float DX = std::abs(Now.X - Start.X);
    // The press must have been inside the grid, and the move must be over 6 sideways and at least
    // as wide as it is high: 10 across and 4 down is taken, 10 across and 12 down is not.
    if (!PointInObjectLocal(Start.X, Start.Y) || DX <= DragThreshold || DX < std::abs(Now.Y - Start.Y))
        return false;
    // Starts from the original press point, so the distance already covered counts and DragMove
    // passes its threshold straight away.
    DragStart(Start.X, Start.Y);
    DragMove(Now.X);
    return true;
}

fw::TControl* TQuarvelPagedGrid::ObjectAtPoint(const fw::TPointF& AScenePoint)
{
    fw::TControl* Result = fw::TControl::ObjectAtPoint(AScenePoint);
    // Only a hit on a child can be redirected. In the designer the items keep their clicks, so
    // they can still be selected under an arrow.
    if (!Result || Result == this || IsDesigning() || !AbsoluteEnabled() || !HitTest())
        return Result;
    int32_t Dot = -1;
    // Arrows and dots are drawn over the items, so they take the clicks there too.
    if (HitTestParts(ToLocal(AScenePoint), Dot) != TPart::ppNone)
        return this;
    return Result;
}

void TQuarvelPagedGrid::CMGesture(fw::TGestureEventInfo& EventInfo)
{
    if (EventInfo.GestureID != fw::igiPan || !FSwipe || IsDesigning()) {
        fw::TControl::CMGesture(EventInfo);
        return;
    }
    const fw::TPointF P = ToLocal(EventInfo.Location);
    const bool Ends = EventInfo.Flags.testFlag(fw::gfEnd);
    if (EventInfo.Flags.testFlag(fw::gfBegin)) {
        // At the start it is not known whose pan this is, so the event is only stored, ready to be
        // replayed to another control.
        FPanDecided = false;
        FPanForward = nullptr;
        FPanBegin = EventInfo;
        FDragStartX = P.X;
        FDragStartY = P.Y;
        return;
    }
    if (!FPanDecided) {
        const float DX = P.X - FDragStartX;
        const float DY = P.Y - FDragStartY;
        // Under 8 in both directions the pan stays undecided and moves nothing.
        if (std::abs(DX) < PanThreshold && std::abs(DY) < PanThreshold)
            return;
        FPanDecided = true;
        if (std::abs(DX) >= std::abs(DY) && PageCount() > 1) {
            // Starts at the point where the pan began, so the distance used up in deciding is not
            // lost.
            DragStart(FDragStartX, FDragStartY);
        } else {
            // A mostly vertical pan goes to the nearest parent that takes pans, so a scrolling
            // container still scrolls when the finger starts on the grid.
            for (fw::TControl* A = ParentControl(); A; A = A->ParentControl())
                if (fw::InteractiveGestures(A).testFlag(fw::TInteractiveGesture::Pan)) {
                    FPanForward = A;
                    break;
                }
            if (FPanForward) {
                // That parent never saw the pan begin, so it gets the stored start first. A copy
                // is passed because the handler takes it by reference.
                fw::TGestureEventInfo Begin = FPanBegin;
                FPanForward->CMGesture(Begin);
            }
        }
    }
    if (FPanForward) {
        // The field is cleared before the last event is passed on, so nothing of the grid is
        // touched after the other control's handler has run.
        fw::TControl* Target = FPanForward;
        if (Ends)
            FPanForward = nullptr;
        Target->CMGesture(EventInfo);
        return;
    }
    // Reached by a vertical pan for which no parent was found; the rest of it is ignored.
    if (!FDragging)
        return;
    if (Ends)
        DragEnd(P.X);
    else
        DragMove(P.X);
}

void TQuarvelPagedGrid::MouseWheel(fw::TShiftState Shift, int32_t WheelDelta, bool& Handled)
{
    // Sideways scrolling follows the swipe setting. The ordinary wheel turns pages only with wheel
    // paging on or Shift held.
    const bool Horizontal = Shift.testFlag(fw::ssHorizontal);
    const bool Acts = !Handled && WheelDelta != 0 && PageCount() > 1
        && (Horizontal ? FSwipe : (FWheelPaging || Shift.testFlag(fw::ssShift)));
    if (Acts) {
        Handled = true;
        const int32_t Dir = WheelDelta > 0 ? 1 : -1;
        const uint64_t Now = fw::TThread::GetTickCount64();
        bool Consumed = false;
        if (FWheelLockDir != 0 && Now < FWheelLockUntil) {
            if (Dir == FWheelLockDir) {
                // Each delta the same way restarts the lock, so the long tail of one flick is
                // swallowed whole. A delta the other way is a new wish and lifts the lock.
                FWheelLockUntil = Now + WheelLockMs;
                Consumed = true;
            } else {
                FWheelLockDir = 0;
            }
        }
        // With no page to turn that way the wheel scrolls whatever holds the grid.
        if (!Consumed && !Horizontal && !(Dir < 0 ? NextLive() : PrevLive())) {
            // The grid gives the event back unhandled, so the inherited call passes it on as if
            // the grid had not wanted it.
            Handled = false;
            Consumed = true;
        }
        if (!Consumed) {
            // A change of direction starts afresh, so leftovers of the old direction need not be
            // cancelled out first.
            if (FWheelAccum != 0 && (FWheelAccum > 0) != (WheelDelta > 0))
                FWheelAccum = 0;
            FWheelAccum += WheelDelta;
            const int32_t Before = FPageIndex;
            const fw::TLiveGuard<TQuarvelPagedGrid> Alive(this);
            // Small deltas add up to a full notch: three of -40 reach -120 and turn to the next
            // page. The total then restarts at 0, so -100 followed by -50 turns one page and the
            // extra 30 is not carried over.
            if (FWheelAccum <= -WheelNotch) {
                FWheelAccum = 0;
                NextPage();
            } else if (FWheelAccum >= WheelNotch) {
                FWheelAccum = 0;
                PrevPage();
            }
            if (!Alive)
                return; // its page-change handler freed it
            // A touchpad or a free-spinning wheel sends many small deltas for one flick.
            if (FPageIndex != Before && (Horizontal || std::abs(WheelDelta) < WheelNotch)) {
                // A full notch of an ordinary wheel sets no lock, so quick clicks can turn several
                // pages in a row.
                FWheelLockDir = Dir;
                FWheelLockUntil = Now + WheelLockMs;
            }
        }
    }
    fw::TControl::MouseWheel(Shift, WheelDelta, Handled);
}

// ---------------------------------------------------------------- drawing

fw::TAlphaColor TQuarvelPagedGrid::EffectiveAccent() const
{
    return GetButtonStyleColor(FAccentStyle, FStyleController, FAccentColor);
}

void TQuarvelPagedGrid::Paint()
{
    fw::TCanvas* C = Canvas();
    if (!C)
        return;
    if (FBackgroundColor != 0) {
        fw::TCanvasStateSaver Saver(C);
        C->Fill()->SetKind(fw::TBrushKind::Solid);
        C->Fill()->SetColor(FBackgroundColor);
        C->FillRect(LocalRect(), FCornerRadius, FCornerRadius, fw::AllCorners, AbsoluteOpacity());
    }
    if (IsDesigning() && FItems.isEmpty())
        PaintEmptyPlaceholder();
}

void TQuarvelPagedGrid::AfterPaint()
{
    // A form-driven breakpoint can change while the grid keeps its width, and the designer can
    // reorder without telling: look after painting, and lay out again outside the paint.
    if (FLayoutValid && (CurrentBreakpoint() != FBreakpoint || OrderDiffers())) {
        // The queued call may run after the grid is gone, so it carries its own reference and
        // tests that before touching the grid.
        fw::TThread::ForceQueue(nullptr, [this, Alive = FAlive.Ref()] {
            if (Alive.IsAlive())
                Refresh();
        });
    }
    if (!Canvas())
        return;
    // Drawn after the children so that dots and arrows lie on top of the items, with the
    // designer's marks above those.
    PaintIndicator();
    PaintArrows();
    if (IsDesigning()) {
        PaintLayoutIndicators();
        PaintHintCard();
    }
}

void TQuarvelPagedGrid::PaintChildren(fw::TCanvas* ACanvas, const fw::TMatrix& AMatrix)
{
    const int32_t Count = ItemCount();
    // The short way is taken only while the records still fit the grid: a valid layout, a sensible
    // page range, a position for each item, and as many other children as the layout counted.
    // Otherwise the framework paints all children.
    const bool Known = FLayoutValid && PlacesOnlyInView() && FInViewLo <= FInViewHi && FItemPos.size() == Count
        && int32_t(Controls().size()) - Count == FOtherChildren;
    if (!Known) {
        fw::TControl::PaintChildren(ACanvas, AMatrix);
        return;
    }
    // The items off the pages in view lie a page stride or more away, cut off by the clip; the
    // others are painted in child order, as the framework's walk would.
    FPaintScratch.clear();
    // Covers each page in view, so in the middle of a slide both the leaving and the arriving page
    // are painted.
    for (int32_t I = PageFirstItem(FInViewLo); I < PageEndItem(FInViewHi); ++I)
        FPaintScratch.append({ FItemPos[I], FItems[I] });
    // The pairs sort by child position first, which decides what overlaps what. Usually they are
    // already in order, and the check saves the sort.
    if (!std::is_sorted(FPaintScratch.cbegin(), FPaintScratch.cend()))
        std::sort(FPaintScratch.begin(), FPaintScratch.end());
    const fw::TLiveGuard<TQuarvelPagedGrid> Alive(this);
    for (qsizetype I = 0; I < FPaintScratch.size(); ++I) {
        fw::TControl* C = FPaintScratch[I].second;
        if (C->Visible())
            PaintChild(C, ACanvas, AMatrix);
        if (!Alive)
            return; // a paint handler freed the grid
    }
}

void TQuarvelPagedGrid::PaintIndicator()
{
    if (!IndicatorShows())
        return;
    fw::TCanvas* C = Canvas();
    fw::TCanvasStateSaver Saver(C);
    const float Opacity = AbsoluteOpacity();
    const fw::TAlphaColor Accent = EffectiveAccent();
    C->Fill()->SetKind(fw::TBrushKind::Solid);
    // Uses the same test as DotRect's other callers, so what is drawn agrees with what can be
    // clicked or dropped on.
    if (IndicatorIsCompact()) {
        const float Bottom = Height() - Padding()->Bottom();
        C->Font()->SetSize(13);
        C->Fill()->SetColor(Accent);
        C->FillText(fw::TRectF(0, Bottom - 28, Width(), Bottom),
            QStringLiteral("%1 / %2").arg(FPageIndex + 1).arg(PageCount()), false, Opacity, {}, fw::TTextAlign::Center,
            fw::TTextAlign::Center);
        return;
    }
    for (int32_t I = 0; I < PageCount(); ++I) {
        // Follows FPageIndex and not the offset, so the wide dot changes place as soon as a turn
        // begins.
        C->Fill()->SetColor(I == FPageIndex ? Accent : FIndicatorColor);
        C->FillRect(DotRect(I), 4, 4, fw::AllCorners, Opacity);
    }
}

void TQuarvelPagedGrid::PaintArrows()
{
    if (!ArrowsShow())
        return;
    fw::TCanvas* C = Canvas();
    fw::TCanvasStateSaver Saver(C);
    const float Opacity = AbsoluteOpacity();
    // Dir mirrors the chevron about the centre: with 1 the tip is 4 to the right and the ends 3 to
    // the left, with -1 the other way round. A pressed arrow is drawn fully opaque.
    auto Draw = [&](const fw::TRectF& R, bool Pressed, float Dir) {
        C->Fill()->SetKind(fw::TBrushKind::Solid);
        C->Fill()->SetColor(Pressed ? ColorWithAlpha(FArrowColor, 255) : FArrowColor);
        C->FillEllipse(R, Opacity);
        const fw::TPointF M = R.CenterPoint();
        fw::TPathData Chevron;
        Chevron.MoveTo({ M.X - 3 * Dir, M.Y - 7 });
        Chevron.LineTo({ M.X + 4 * Dir, M.Y });
        Chevron.LineTo({ M.X - 3 * Dir, M.Y + 7 });
        C->Stroke()->SetKind(fw::TBrushKind::Solid);
        C->Stroke()->SetColor(GetContrastingTextColor(FArrowColor));
        C->Stroke()->SetThickness(2.5f);
        C->Stroke()->SetCap(fw::TStrokeCap::Round);
        C->Stroke()->SetJoin(fw::TStrokeJoin::Round);
        C->DrawPath(Chevron, Opacity);
    };
    // The same tests as in HitTestParts, so an arrow that would do nothing is not shown either.
    if (PrevLive())
        Draw(PrevArrowRect(), FPressed == TPart::ppPrev, -1);
    if (NextLive())
        Draw(NextArrowRect(), FPressed == TPart::ppNext, 1);
}

} // namespace Quarvel
