#include "framework/ScrollBox.h"

#include "framework/Touch.h"

#include "framework/ContainerStyles.h"
#include "framework/FlagScope.h"
#include "framework/ScrollBar.h"

#include <QPointer>

#include <algorithm>
#include <cmath>

namespace fw {

namespace {

// How far one wheel notch (120 units) scrolls, over the content and over the bars alike.
constexpr float WheelStep = 48;
// A press must move this far before it counts as a drag, so that a plain click scrolls nothing.
constexpr float DragThreshold = 3;
constexpr float ScrollBarThickness = 8;

bool Busy(const TComponent* C)
{
    return C->ComponentState() & (TComponentState(csLoading) | csDestroying);
}

} // namespace

// ---------------------------------------------------------------- TScrollCalculations

void TScrollCalculations::Assign(TPersistent* Source)
{
    auto* S = dynamic_cast<TScrollCalculations*>(Source);
    if (!S) {
        TPersistent::Assign(Source);
        return;
    }
    FTouchTracking = S->FTouchTracking;
    FBoundsAnimation = S->FBoundsAnimation;
    FAutoShowing = S->FAutoShowing;
    FAnimation = S->FAnimation;
}

// ---------------------------------------------------------------- TScrollContent

TScrollContent::TScrollContent(TComponent* AOwner)
    : TControl(AOwner)
{
    SetHitTest(false);
    SetStored(false);
    SetLocked(true);
}

void TScrollContent::RequestRealign()
{
    if (FAlignDisabled > 0) {
        NoteRealignRequest(this); // the box's pass over the children runs once more
        return;
    }
    if (FScrollBox && !Busy(this))
        FScrollBox->RealignContent();
}

TSizeF TScrollContent::ChildrenAlignSize() const
{
    return FScrollBox ? FScrollBox->ContentAlignSize() : TControl::ChildrenAlignSize();
}

void TScrollContent::DoRealign()
{
    RequestRealign();
}

// Any child counts towards the content bounds, aligned or not, so every change re-measures.
void TScrollContent::DoAddObject(TFmxObject* AObject)
{
    TControl::DoAddObject(AObject);
    if (dynamic_cast<TControl*>(AObject))
        RequestRealign();
}

void TScrollContent::DoInsertObject(int32_t AIndex, TFmxObject* AObject)
{
    TControl::DoInsertObject(AIndex, AObject);
    if (dynamic_cast<TControl*>(AObject))
        RequestRealign();
}

void TScrollContent::DoRemoveObject(TFmxObject* AObject)
{
    TControl::DoRemoveObject(AObject);
    if (dynamic_cast<TControl*>(AObject))
        RequestRealign();
}

// ---------------------------------------------------------------- TCustomScrollBox

TCustomScrollBox::TCustomScrollBox(TComponent* AOwner)
    : TStyledControl(AOwner)
    , FAniCalculations(std::make_unique<TScrollCalculations>())
{
    RegisterContainerStyles();
    SetSize(GetDefaultSize());
    SetClipChildren(true);
    SetInteractiveGestures(this, TInteractiveGesture::Pan); // it scrolls by pan; children may hand theirs on
    SetAutoCapture(true);
    FContent = new TScrollContent(nullptr);
    FContent->FScrollBox = this;
    TStyledControl::DoAddObject(FContent);
    FVScrollBar = NewScrollBar(TOrientation::Vertical);
    FHScrollBar = NewScrollBar(TOrientation::Horizontal);
}

TCustomScrollBox::~TCustomScrollBox()
{
    // The content and the bars are children and go with the other children; they must not call
    // back into a box that is half destroyed.
    FContent->FScrollBox = nullptr;
    FVScrollBar->SetOnChange({});
    FHScrollBar->SetOnChange({});
}

TScrollBar* TCustomScrollBox::NewScrollBar(TOrientation AOrientation)
{
    auto* Bar = new TScrollBar(nullptr);
    Bar->SetOrientation(AOrientation);
    Bar->SetSmallChange(WheelStep);
    Bar->SetStored(false);
    Bar->SetLocked(true);
    Bar->SetVisible(false);
    Bar->SetOnChange(TNotifyEvent(this, &TCustomScrollBox::ScrollBarChanged));
    TStyledControl::DoAddObject(Bar);
    return Bar;
}

QString TCustomScrollBox::DefaultStyleLookupName() const
{
    return QStringLiteral("scrollboxstyle");
}

void TCustomScrollBox::DoAddObject(TFmxObject* AObject)
{
    // Controls live in the content, so that they scroll; animations and effects stay on the box.
    auto* C = dynamic_cast<TControl*>(AObject);
    if (FContent && C && C != FContent && C != FVScrollBar && C != FHScrollBar && AObject != ResourceLink()) {
        FContent->AddObject(AObject);
        return;
    }
    TStyledControl::DoAddObject(AObject);
}

void TCustomScrollBox::GetChildren(const TGetChildProc& Proc, TComponent* Root)
{
    // The content is not stored: its children are written as the box's own.
    TStyledControl::GetChildren(Proc, Root);
    const QList<TFmxObject*> Kids = FContent->Children();
    for (TFmxObject* Child : Kids)
        if (Child->Stored())
            Proc(Child);
}

void TCustomScrollBox::Loaded()
{
    TStyledControl::Loaded();
    RealignContent();
}

TSizeF TCustomScrollBox::ViewportSize() const
{
    const TRectF R = Padding()->PaddingRect(LocalRect());
    return { std::max(0.0f, R.Width()), std::max(0.0f, R.Height()) };
}

TSizeF TCustomScrollBox::ContentAlignSize() const
{
    const TSizeF V = ViewportSize();
    if (!FBarBesideContent)
        return V;
    return { std::max(0.0f, V.Width - ScrollBarThickness), V.Height };
}

void TCustomScrollBox::DoRealign()
{
    if (FPlacingContent)
        return;
    TStyledControl::DoRealign();
    RealignContent();
}

TRectF TCustomScrollBox::CalcContentBounds() const
{
    float Right = 0;
    float Bottom = 0;
    for (TControl* C : FContent->Controls()) {
        if (!C->Visible())
            continue;
        const TRectF R = C->Margins()->MarginRect(C->BoundsRect());
        Right = std::max(Right, R.Right);
        Bottom = std::max(Bottom, R.Bottom);
    }
    const TSizeF V = ViewportSize();
    if (!CanScrollHorizontally())
        Right = V.Width;
    if (!CanScrollVertically())
        Bottom = V.Height;
    return TRectF(0, 0, Right, Bottom);
}

TPointF TCustomScrollBox::MaxViewportPosition() const
{
    const TSizeF V = ViewportSize();
    return { CanScrollHorizontally() ? std::max(0.0f, FContentBounds.Right - V.Width) : 0.0f,
        CanScrollVertically() ? std::max(0.0f, FContentBounds.Bottom - V.Height) : 0.0f };
}

TPointF TCustomScrollBox::ClampViewport(const TPointF& P) const
{
    const TPointF Max = MaxViewportPosition();
    const float X = std::isfinite(P.X) ? P.X : 0.0f;
    const float Y = std::isfinite(P.Y) ? P.Y : 0.0f;
    return { std::clamp(X, 0.0f, Max.X), std::clamp(Y, 0.0f, Max.Y) };
}

void TCustomScrollBox::RealignContent()
{
    if (FRealigningContent || !FContent || Busy(this))
        return;
    const TRectF OldBounds = FContentBounds;
    const TPointF Old = FViewportPosition;
    {
        // A child's resize handler may free the box while the pass places it.
        TLiveGuard<TCustomScrollBox> Guard(this);
        TFlagScope Realigning(FRealigningContent, true, this);
        const TSizeF V = ViewportSize();
        // A box that scrolls only vertically gives its bar a strip of its own once the content
        // overflows, and aligns the children once more in what is left; narrower children only
        // grow taller, so a second pass settles it.
        for (int32_t Pass = 0; Pass < 2; ++Pass) {
            // Aligned children fill the viewport, not the content: the content grows from them,
            // and aligning against its own size would feed that growth back.
            const TSizeF A = ContentAlignSize();
            AlignObjects(FContent, nullptr, A.Width, A.Height, FContent->FLastAlignSize, FContent->FAlignDisabled);
            if (!Guard)
                return;
            FContentBounds = CalcContentBounds();
            const bool Beside
                = !CanScrollHorizontally() && BarWanted(CanScrollVertically(), FContentBounds.Bottom, V.Height);
            if (Beside == FBarBesideContent)
                break;
            FBarBesideContent = Beside;
        }
        FViewportPosition = ClampViewport(FViewportPosition);
        PlaceContent();
        if (!Guard)
            return;
        UpdateScrollBars();
    }
    // The handler runs after the flag is back: it may free the box.
    if (Old != FViewportPosition && FOnViewportPositionChange)
        FOnViewportPositionChange(this, Old, FViewportPosition, OldBounds != FContentBounds);
}

void TCustomScrollBox::PlaceContent()
{
    const TRectF VR = Padding()->PaddingRect(LocalRect());
    const TSizeF V = ViewportSize();
    const float W = CanScrollHorizontally() ? std::max(FContentBounds.Right, V.Width) : V.Width;
    const float H = CanScrollVertically() ? std::max(FContentBounds.Bottom, V.Height) : V.Height;
    TFlagScope Placing(FPlacingContent);
    FContent->SetBounds(VR.Left - FViewportPosition.X, VR.Top - FViewportPosition.Y, W, H);
}

void TCustomScrollBox::UpdateScrollBars()
{
    TFlagScope Updating(FUpdatingBars);
    const TSizeF V = ViewportSize();
    const TRectF VR = Padding()->PaddingRect(LocalRect());
    const bool ShowV = BarWanted(CanScrollVertically(), FContentBounds.Bottom, V.Height);
    const bool ShowH = BarWanted(CanScrollHorizontally(), FContentBounds.Right, V.Width);
    // The bars lie along the viewport's right and bottom edges: over the content of a box that
    // scrolls both ways, beside the children of a vertical one.
    if (ShowV) {
        FVScrollBar->SetMax(FContentBounds.Bottom);
        FVScrollBar->SetViewportSize(V.Height);
        FVScrollBar->SetValue(FViewportPosition.Y);
        FVScrollBar->SetBounds(VR.Right - ScrollBarThickness, VR.Top, ScrollBarThickness,
            std::max(0.0f, V.Height - (ShowH ? ScrollBarThickness : 0)));
    }
    if (ShowH) {
        FHScrollBar->SetMax(FContentBounds.Right);
        FHScrollBar->SetViewportSize(V.Width);
        FHScrollBar->SetValue(FViewportPosition.X);
        FHScrollBar->SetBounds(VR.Left, VR.Bottom - ScrollBarThickness,
            std::max(0.0f, V.Width - (ShowV ? ScrollBarThickness : 0)), ScrollBarThickness);
    }
    FVScrollBar->SetVisible(ShowV);
    FHScrollBar->SetVisible(ShowH);
}

bool TCustomScrollBox::BarWanted(bool CanScroll, float ContentExtent, float ViewExtent) const
{
    return FShowScrollBars && CanScroll && (!FAutoHide || ContentExtent > ViewExtent);
}

void TCustomScrollBox::ScrollBarChanged(TObject* Sender)
{
    if (FUpdatingBars)
        return;
    TPointF P = FViewportPosition;
    if (Sender == FVScrollBar)
        P.Y = FVScrollBar->Value();
    else if (Sender == FHScrollBar)
        P.X = FHScrollBar->Value();
    SetViewportPosition(P);
}

void TCustomScrollBox::SetViewportPosition(const TPointF& Value)
{
    if (Busy(this)) {
        FViewportPosition = Value; // Loaded clamps it once the content is known
        return;
    }
    MoveViewport(ClampViewport(Value), false);
}

void TCustomScrollBox::MoveViewport(const TPointF& P, bool ContentSizeChanged)
{
    if (P == FViewportPosition)
        return;
    const TPointF Old = FViewportPosition;
    FViewportPosition = P;
    QPointer<TCustomScrollBox> Guard(this);
    PlaceContent();
    if (!Guard)
        return;
    UpdateScrollBars();
    if (FOnViewportPositionChange)
        FOnViewportPositionChange(this, Old, FViewportPosition, ContentSizeChanged);
}

void TCustomScrollBox::ScrollBy(float Dx, float Dy)
{
    SetViewportPosition(TPointF(FViewportPosition.X - Dx, FViewportPosition.Y - Dy));
}

void TCustomScrollBox::SetShowScrollBars(bool Value)
{
    if (FShowScrollBars == Value)
        return;
    FShowScrollBars = Value;
    if (!Busy(this))
        RealignContent(); // the vertical bar's strip may come or go
}

void TCustomScrollBox::SetAutoHide(bool Value)
{
    if (FAutoHide == Value)
        return;
    FAutoHide = Value;
    if (!Busy(this))
        RealignContent(); // the vertical bar's strip may come or go
}

// ---------------------------------------------------------------- input

void TCustomScrollBox::MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y)
{
    QPointer<TCustomScrollBox> Guard(this);
    TStyledControl::MouseDown(Button, Shift, X, Y);
    if (!Guard || Button != mbLeft || !FEnabledScroll)
        return;
    FDragging = true;
    FDragMoved = false;
    FDragStart = TPointF(X, Y);
    FDragViewport = FViewportPosition;
}

void TCustomScrollBox::MouseMove(TShiftState Shift, float X, float Y)
{
    QPointer<TCustomScrollBox> Guard(this);
    TStyledControl::MouseMove(Shift, X, Y);
    if (!Guard || !FDragging)
        return;
    const float Dx = X - FDragStart.X;
    const float Dy = Y - FDragStart.Y;
    if (!FDragMoved && std::abs(Dx) < DragThreshold && std::abs(Dy) < DragThreshold)
        return;
    FDragMoved = true;
    // The content follows the pointer, so the viewport moves the other way.
    SetViewportPosition(TrackedPosition(TPointF(FDragViewport.X - Dx, FDragViewport.Y - Dy)));
}

void TCustomScrollBox::MouseUp(TMouseButton Button, TShiftState Shift, float X, float Y)
{
    FDragging = false;
    TStyledControl::MouseUp(Button, Shift, X, Y);
}

void TCustomScrollBox::MouseWheel(TShiftState Shift, int32_t WheelDelta, bool& Handled)
{
    QPointer<TCustomScrollBox> Guard(this);
    TStyledControl::MouseWheel(Shift, WheelDelta, Handled);
    if (!Guard || Handled || !FEnabledScroll || WheelDelta == 0)
        return;
    const float Step = float(WheelDelta) / 120 * WheelStep;
    // Sideways turns, and any turn over a box that only scrolls sideways, move X.
    const bool Sideways = Shift.testFlag(ssHorizontal) || !CanScrollVertically();
    const TPointF Old = FViewportPosition;
    SetViewportPosition(Sideways ? TPointF(Old.X - Step, Old.Y) : TPointF(Old.X, Old.Y - Step));
    // A box at its end leaves the wheel to the boxes around it.
    Handled = Guard && FViewportPosition != Old;
}

void TCustomScrollBox::CMGesture(TGestureEventInfo& EventInfo)
{
    if (EventInfo.GestureID != igiPan || !FEnabledScroll) {
        TStyledControl::CMGesture(EventInfo);
        return;
    }
    if (EventInfo.Flags.testFlag(gfBegin)) {
        FGestureStart = EventInfo.Location;
        FGestureViewport = FViewportPosition;
        return;
    }
    SetViewportPosition(TrackedPosition(TPointF(FGestureViewport.X - (EventInfo.Location.X - FGestureStart.X),
        FGestureViewport.Y - (EventInfo.Location.Y - FGestureStart.Y))));
}

TPointF TCustomScrollBox::TrackedPosition(const TPointF& P) const
{
    const TTouchTracking T = FAniCalculations->TouchTracking();
    return { T.testFlag(ttHorizontal) ? P.X : FViewportPosition.X, T.testFlag(ttVertical) ? P.Y : FViewportPosition.Y };
}

// ---------------------------------------------------------------- the three boxes

TScrollBox::TScrollBox(TComponent* AOwner)
    : TCustomScrollBox(AOwner)
{
}

TVertScrollBox::TVertScrollBox(TComponent* AOwner)
    : TCustomScrollBox(AOwner)
{
}

THorzScrollBox::THorzScrollBox(TComponent* AOwner)
    : TCustomScrollBox(AOwner)
{
}

} // namespace fw

#include "moc_ScrollBox.cpp"
