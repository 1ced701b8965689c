#pragma once
// Scroll boxes: a viewport onto a content control that holds the children added to the box.
//
// AddObject on a box puts controls into its Content (as the original does), so a child's Parent
// is the content, not the box. The content is laid out against the viewport (aligned children
// fill the visible area), ContentBounds is the extent of its children with their margins, and the
// content moves by -ViewportPosition. TVertScrollBox fits its content to the viewport's width and
// scrolls up and down only; THorzScrollBox fits the height and scrolls sideways; TScrollBox
// scrolls both ways. The wheel, the scroll bars, a drag on the box and the pan gesture scroll.

#include "framework/StyledControl.h"

#include <memory>

namespace fw {

class TCustomScrollBox;
class TScrollBar;

inline namespace ScrollBoxTypes {
Q_NAMESPACE

/// The axes a drag or a pan gesture scrolls along.
enum class TTouchTrackingItem { ttVertical = 0x1, ttHorizontal = 0x2 };
Q_DECLARE_FLAGS(TTouchTracking, TTouchTrackingItem)
Q_FLAG_NS(TTouchTracking)
using enum TTouchTrackingItem;
Q_DECLARE_OPERATORS_FOR_FLAGS(TTouchTracking)

} // namespace ScrollBoxTypes

/// A scroll box's settings for scrolling by touch. Only TouchTracking changes what happens here:
/// there is no inertia, so the other settings are kept for the code that sets them.
class TScrollCalculations : public TPersistent {
    Q_OBJECT
    Q_PROPERTY(fw::TTouchTracking TouchTracking READ TouchTracking WRITE SetTouchTracking)
    Q_CLASSINFO("default:TouchTracking", "[ttVertical, ttHorizontal]")
    Q_PROPERTY(bool BoundsAnimation READ BoundsAnimation WRITE SetBoundsAnimation)
    Q_CLASSINFO("default:BoundsAnimation", "true")
    Q_PROPERTY(bool AutoShowing READ AutoShowing WRITE SetAutoShowing)
    Q_CLASSINFO("default:AutoShowing", "false")
    Q_PROPERTY(bool Animation READ Animation WRITE SetAnimation)
    Q_CLASSINFO("default:Animation", "false")
public:
    TScrollCalculations() = default;
    void Assign(TPersistent* Source) override;

    /// The axes drags and pan gestures scroll along. By default both.
    TTouchTracking TouchTracking() const { return FTouchTracking; }
    void SetTouchTracking(TTouchTracking Value) { FTouchTracking = Value; }
    /// By default true.
    bool BoundsAnimation() const { return FBoundsAnimation; }
    void SetBoundsAnimation(bool Value) { FBoundsAnimation = Value; }
    /// By default false.
    bool AutoShowing() const { return FAutoShowing; }
    void SetAutoShowing(bool Value) { FAutoShowing = Value; }
    /// By default false.
    bool Animation() const { return FAnimation; }
    void SetAnimation(bool Value) { FAnimation = Value; }

private:
    TTouchTracking FTouchTracking = TTouchTracking(ttVertical) | ttHorizontal;
    bool FBoundsAnimation = true;
    bool FAutoShowing = false;
    bool FAnimation = false;
};

using TPositionChangeEvent = TEvent<void(
    TObject* Sender, const TPointF& OldViewportPosition, const TPointF& NewViewportPosition, bool ContentSizeChanged)>;

/// The control inside a scroll box that carries the box's children. It never takes pointer input
/// itself and is never written to a stream: the box writes its children in its place.
class TScrollContent : public TControl {
    Q_OBJECT
public:
    explicit TScrollContent(TComponent* AOwner);
    /// The box this content belongs to.
    TCustomScrollBox* ScrollBox() const { return FScrollBox; }

protected:
    /// The box lays the content out against its viewport, so a child's realign request goes there.
    void DoRealign() override;
    /// The box's viewport: what the children are aligned and anchored within.
    TSizeF ChildrenAlignSize() const override;
    void DoAddObject(TFmxObject* AObject) override;
    void DoInsertObject(int32_t AIndex, TFmxObject* AObject) override;
    void DoRemoveObject(TFmxObject* AObject) override;

private:
    friend class TCustomScrollBox;
    /// Asks the box to lay the content out again (nothing while the box is busy or going).
    void RequestRealign();

    TCustomScrollBox* FScrollBox = nullptr;
    // The box's alignment passes over the content's children keep their own state here.
    TSizeF FLastAlignSize;
    int32_t FAlignDisabled = 0;
};

class TCustomScrollBox : public TStyledControl {
    Q_OBJECT
    Q_PROPERTY(bool ShowScrollBars READ ShowScrollBars WRITE SetShowScrollBars)
    Q_CLASSINFO("default:ShowScrollBars", "true")
    Q_PROPERTY(bool AutoHide READ AutoHide WRITE SetAutoHide)
    Q_CLASSINFO("default:AutoHide", "true")
    Q_PROPERTY(bool EnabledScroll READ EnabledScroll WRITE SetEnabledScroll)
    Q_CLASSINFO("default:EnabledScroll", "true")
    Q_PROPERTY(fw::TPositionChangeEvent OnViewportPositionChange READ OnViewportPositionChange WRITE
            SetOnViewportPositionChange)
    Q_CLASSINFO("default:ClipChildren", "true")
    Q_CLASSINFO("default:AutoCapture", "true")
public:
    explicit TCustomScrollBox(TComponent* AOwner);
    ~TCustomScrollBox() override;

    /// The control holding the box's children.
    TScrollContent* Content() const { return FContent; }
    /// The extent of the content: from (0, 0) to the farthest right and bottom edge of a visible
    /// child, margins included. A vertical box spans the viewport's width, a horizontal one its
    /// height.
    TRectF ContentBounds() const { return FContentBounds; }
    /// The visible area's size: the box less its padding.
    TSizeF ViewportSize() const;
    /// The size the children are aligned in: the viewport, less the vertical bar's strip while
    /// that shows in a box that scrolls only vertically, so that no child lies under the bar.
    TSizeF ContentAlignSize() const;
    /// The content point shown at the viewport's top-left corner. Setting it keeps it within
    /// (0, 0) .. (content size - viewport size), per axis the box scrolls along, and fires
    /// OnViewportPositionChange when it moved.
    TPointF ViewportPosition() const { return FViewportPosition; }
    void SetViewportPosition(const TPointF& Value);
    /// Moves the content by (Dx, Dy): the viewport position goes the other way.
    void ScrollBy(float Dx, float Dy);
    /// Lays the content out against the viewport, recomputes ContentBounds, keeps the viewport
    /// position in range and updates the scroll bars.
    void RealignContent();

    /// Whether scroll bars show. By default true.
    bool ShowScrollBars() const { return FShowScrollBars; }
    void SetShowScrollBars(bool Value);
    /// Hide a scroll bar while the content fits along its axis. By default true.
    bool AutoHide() const { return FAutoHide; }
    void SetAutoHide(bool Value);
    /// Whether the wheel, drags and gestures scroll (code always can). By default true.
    bool EnabledScroll() const { return FEnabledScroll; }
    void SetEnabledScroll(bool Value) { FEnabledScroll = Value; }
    /// Touch scrolling settings; TouchTracking limits the axes a drag or a pan scrolls along.
    TScrollCalculations* AniCalculations() const { return FAniCalculations.get(); }
    /// The bars, children of the box that streams skip. A box that never scrolls along an axis
    /// never shows that axis's bar.
    TScrollBar* VScrollBar() const { return FVScrollBar; }
    TScrollBar* HScrollBar() const { return FHScrollBar; }

    /// Fired after the viewport moved, by the user, by code or because the content shrank.
    TPositionChangeEvent OnViewportPositionChange() const { return FOnViewportPositionChange; }
    void SetOnViewportPositionChange(const TPositionChangeEvent& Value) { FOnViewportPositionChange = Value; }

    QString DefaultStyleLookupName() const override;
    void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
    void Loaded() override;

    void MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y) override;
    void MouseMove(TShiftState Shift, float X, float Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, float X, float Y) override;
    void MouseWheel(TShiftState Shift, int32_t WheelDelta, bool& Handled) override;
    void CMGesture(TGestureEventInfo& EventInfo) override;

protected:
    /// Whether the box scrolls along each axis (and fits its content to the viewport otherwise).
    virtual bool CanScrollHorizontally() const { return true; }
    virtual bool CanScrollVertically() const { return true; }
    void DoAddObject(TFmxObject* AObject) override;
    void DoRealign() override;

private:
    friend class TScrollContent;

    TScrollBar* NewScrollBar(TOrientation AOrientation);
    TRectF CalcContentBounds() const;
    /// The largest viewport position the content allows.
    TPointF MaxViewportPosition() const;
    TPointF ClampViewport(const TPointF& P) const;
    /// Places the content for the viewport position and the bars along the edges.
    void PlaceContent();
    void UpdateScrollBars();
    /// Whether a bar shows for content of ContentExtent in a view of ViewExtent.
    bool BarWanted(bool CanScroll, float ContentExtent, float ViewExtent) const;
    void ScrollBarChanged(TObject* Sender);
    void MoveViewport(const TPointF& P, bool ContentSizeChanged);

    /// The drag or pan target P with the axes TouchTracking leaves out kept where they are.
    TPointF TrackedPosition(const TPointF& P) const;

    TScrollContent* FContent = nullptr;
    std::unique_ptr<TScrollCalculations> FAniCalculations;
    TScrollBar* FVScrollBar = nullptr;
    TScrollBar* FHScrollBar = nullptr;
    TRectF FContentBounds;
    TPointF FViewportPosition;
    bool FShowScrollBars = true;
    bool FAutoHide = true;
    bool FEnabledScroll = true;
    bool FRealigningContent = false;
    bool FUpdatingBars = false;
    bool FPlacingContent = false;
    // The vertical bar has a strip of its own beside the children (see ContentAlignSize).
    bool FBarBesideContent = false;
    // A drag on the box: where it started and the viewport position then.
    bool FDragging = false;
    bool FDragMoved = false;
    TPointF FDragStart;
    TPointF FDragViewport;
    TPointF FGestureStart;
    TPointF FGestureViewport;
    TPositionChangeEvent FOnViewportPositionChange;
};

class TScrollBox : public TCustomScrollBox {
    Q_OBJECT
public:
    explicit TScrollBox(TComponent* AOwner);
};

class TVertScrollBox : public TCustomScrollBox {
    Q_OBJECT
public:
    explicit TVertScrollBox(TComponent* AOwner);

protected:
    bool CanScrollHorizontally() const override { return false; }
};

class THorzScrollBox : public TCustomScrollBox {
    Q_OBJECT
public:
    explicit THorzScrollBox(TComponent* AOwner);

protected:
    bool CanScrollVertically() const override { return false; }
};

} // namespace fw
