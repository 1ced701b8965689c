// The scrolling flow layout's card sizing and height.

#include "controls/Quarvel.ScrollingFlowLayout.h"

#include "framework/Collections.h"
#include "framework/ScrollBox.h"
#include "framework/SysUtils.h"

#include <algorithm>
#include <cmath>

namespace Quarvel {

namespace {

// Gives each child of a flow layout one column's width, then fits the layout's own height to its
// content. ResizeCards does this work; it is called by Resize, by a positive height cap and, in
// the designer, by the constructor. FResizingEnabled is the latch they share: it is down while
// ResizeCards or SetMinLayoutHeight changes sizes, so a Resize arriving meanwhile starts no second
// pass. Each pass ends by scrolling an enclosing vertical scroll box to its top.
constexpr float CardMargin = 5;

// A layout inside a vertical scroll box sits in the box's content control.
fw::TVertScrollBox* EnclosingVertScrollBox(fw::TFmxObject* Parent)
{
    if (auto* Box = qobject_cast<fw::TVertScrollBox*>(Parent))
        return Box;
    // The parent is then the content control, and the box is one level further up; a content
    // control of another kind of box yields null through the cast.
    if (qobject_cast<fw::TScrollContent*>(Parent))
        return qobject_cast<fw::TVertScrollBox*>(Parent->Parent());
    return nullptr;
}

} // namespace

void TControlColumns::Assign(fw::TPersistent* Source)
{
    auto* Other = qobject_cast<TControlColumns*>(Source);
    if (!Other) {
        fw::TPersistent::Assign(Source);
        return;
    }
    FSmall = Other->FSmall;
    FMedium = Other->FMedium;
    FLarge = Other->FLarge;
}

TQuarvelScrollingFlowLayout::TQuarvelScrollingFlowLayout(fw::TComponent* AOwner)
    : fw::TFlowLayout(AOwner)
    , FColumnCounts(std::make_unique<TControlColumns>())
{
    if (ComponentState().testFlag(fw::csDesigning)) {
        // ResizeCards returns at once while the latch is down, so it is raised before the call.
        FResizingEnabled = true;
        ResizeCards();
    }
    FResizingEnabled = true;
}

TQuarvelScrollingFlowLayout::~TQuarvelScrollingFlowLayout() = default;

void TQuarvelScrollingFlowLayout::SetColumnCounts(TControlColumns* Value)
{
    if (Value)
        FColumnCounts->Assign(Value);
}

void TQuarvelScrollingFlowLayout::SetMinLayoutHeight(int32_t Value)
{
    FResizingEnabled = false;
    FMinLayoutHeight = Value;
    // Only a layout that is too low changes now. Lowering the minimum leaves the height as it is
    // until the next ResizeCards.
    if (Value > 0 && Height() < Value)
        SetHeight(float(Value));
    FResizingEnabled = true;
}

void TQuarvelScrollingFlowLayout::SetMaxLayoutHeight(int32_t Value)
{
    FMaxLayoutHeight = Value;
    // A cap of 0 or less is only stored: cards that were already cut keep their height, since
    // ResizeCards never raises one.
    if (Value > 0)
        ResizeCards();
}

void TQuarvelScrollingFlowLayout::Resize()
{
    const fw::TLiveGuard<TQuarvelScrollingFlowLayout> Alive(this);
    fw::TFlowLayout::Resize();
    if (!Alive)
        return; // its OnResize handler freed it
    ResizeCards();
}

int32_t TQuarvelScrollingFlowLayout::ColumnCountFor(int32_t LayoutWidth) const
{
    const int32_t Count = LayoutWidth < 400 ? FColumnCounts->Small()
        : LayoutWidth <= 800                ? FColumnCounts->Medium()
                                            : FColumnCounts->Large();
    // The count divides the width; a count below 1 from a stream or code means one column.
    return std::max(1, Count);
}

float TQuarvelScrollingFlowLayout::ContentBottom() const
{
    float Bottom = 0;
    for (fw::TControl* Child : Controls())
        if (Child->Visible())
            Bottom = std::max(Bottom, float(fw::Round(Child->Position()->Y())) + float(fw::Round(Child->Height())));
    return Bottom;
}

void TQuarvelScrollingFlowLayout::ScrollParentToTop()
{
    if (auto* Box = EnclosingVertScrollBox(Parent()))
        Box->SetViewportPosition(fw::TPointF(Box->ViewportPosition().X, 0));
}

void TQuarvelScrollingFlowLayout::ResizeCards()
{
    if (!FResizingEnabled)
        return;
    const int32_t W = int32_t(fw::Round(Width()));
    // Integer division drops the remainder: with the default counts, a width of 625 gives two
    // columns and cards of 625 / 2 - 8 = 304. The lower bound of 0 keeps a very narrow layout from
    // giving negative widths.
    const float CardWidth = std::max(0, W / ColumnCountFor(W) - 8);
    if (auto* Box = EnclosingVertScrollBox(Parent()))
        Box->SetShowScrollBars(true);
    FResizingEnabled = false;
    struct TFinish {
        TQuarvelScrollingFlowLayout* Layout;
        ~TFinish()
        {
            // The update ends while the latch is still down, so a resize it triggers cannot
            // re-enter ResizeCards. As a destructor, this also runs when the pass is left by an
            // exception.
            Layout->EndUpdate();
            Layout->FResizingEnabled = true;
            Layout->ScrollParentToTop();
        }
    };
    BeginUpdate();
    TFinish Finish { this };
    const QList<fw::TControl*>& Children = Controls();
    for (auto It = Children.crbegin(); It != Children.crend(); ++It) {
        fw::TControl* Child = *It;
        fw::TUpdateScope<fw::TControl> ChildUpdate(Child);
        Child->Margins()->SetLeft(CardMargin);
        Child->Margins()->SetTop(CardMargin);
        Child->SetWidth(CardWidth);
        if (FMaxLayoutHeight > 0 && Child->Height() > FMaxLayoutHeight)
            Child->SetHeight(float(FMaxLayoutHeight));
    }
    float NewHeight = ContentBottom() + 10;
    // The minimum wins over the content: a bottom edge at 240 gives 250, which a minimum of 300
    // raises to 300.
    if (FMinLayoutHeight > 0 && NewHeight < FMinLayoutHeight)
        NewHeight = float(FMinLayoutHeight);
    SetHeight(NewHeight);
}

} // namespace Quarvel

#include "moc_Quarvel.ScrollingFlowLayout.cpp"
