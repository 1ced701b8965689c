/*
 * Shows one page of a tabbed control at a time and lays out a strip of headers to choose it by.
 * Clicks, index changes, actions and the removal of the active page lead to ChangeActiveTab, which
 * swaps the pages, calls UpdateTabs and then reports the change. UpdateTabs stores a header
 * rectangle in the items, and hit testing, caption drawing and the active mark read it from there.
 * A slide is decoration over a change already made: a clock callback moves two pages, which
 * UpdateTabs leaves alone until FinishSlide. While loading, a wanted index is just stored, and
 * Loaded settles the starting page.
 */
#include "framework/TabControl.h"

#include "framework/Canvas.h"
#include "framework/Clock.h"
#include "framework/ContainerStyles.h"
#include "framework/FlagScope.h"
#include "framework/Shapes.h"

#include <QFontMetricsF>
#include <QPointer>

#include <algorithm>

namespace fw {

namespace {

// Used when TabHeight is zero or negative.
constexpr float DefaultTabHeight = 32;
constexpr float MinTabWidth = 60;
// Added on both sides of the caption, so a header gets 24 beyond its text.
constexpr float TabTextPadding = 12;
constexpr float ActiveMarkThickness = 3;
constexpr double SlideDuration = 200; // ms

bool IsLoading(const TComponent* C)
{
    return C->ComponentState().testFlag(csLoading);
}

} // namespace

// ---------------------------------------------------------------- TTabItem

TTabItem::TTabItem(TComponent* AOwner)
    : TControl(AOwner)
{
    SetHitTest(false);
}

TTabItem::~TTabItem()
{
    // Leave the tab control while this is still a tab item, so that it can pick another tab; the
    // base destructors would leave it as a plain control.
    Destroying();
    if (Parent())
        Parent()->RemoveObject(this);
}

TTabControl* TTabItem::TabControl() const
{
    return dynamic_cast<TTabControl*>(Parent());
}

void TTabItem::SetText(const QString& Value)
{
    if (FText == Value)
        return;
    FText = Value;
    // The caption decides the header's width, so the headers after it move too.
    if (TTabControl* TC = TabControl())
        TC->UpdateTabs();
}

void TTabItem::SetVisible(bool Value)
{
    if (FTabVisible == Value)
        return;
    FTabVisible = Value;
    TTabControl* TC = TabControl();
    // Outside a tab control there is no header to hide, so the value acts as ordinary control
    // visibility.
    if (!TC) {
        ShowPage(Value);
        return;
    }
    // The page keeps showing when its tab is the active one: only the header goes.
    if (!IsLoading(TC))
        TC->UpdateTabs();
}

void TTabItem::ShowPage(bool Value)
{
    // The qualified call reaches the control's own visibility; the override above would change
    // FTabVisible instead and lay out the tabs.
    TControl::SetVisible(Value);
}

bool TTabItem::IsSelected() const
{
    TTabControl* TC = TabControl();
    return TC && TC->ActiveTab() == this;
}

void TTabItem::SetIsSelected(bool Value)
{
    // False is ignored: a tab stops being selected when another becomes active, not by being
    // switched off.
    if (!Value)
        return;
    if (TTabControl* TC = TabControl())
        TC->SetActiveTab(this);
}

// ---------------------------------------------------------------- TTabControl

TTabControl::TTabControl(TComponent* AOwner)
    : TStyledControl(AOwner)
{
    RegisterContainerStyles();
    SetSize(GetDefaultSize());
    SetClipChildren(true);
}

TTabControl::~TTabControl()
{
    // The scheduled callback captures this, so it must not outlive the control.
    if (FSlideFrame)
        TClock::RemoveFrame(FSlideFrame);
}

int32_t TTabControl::TabCount() const
{
    int32_t N = 0;
    for (TFmxObject* O : Children())
        if (dynamic_cast<TTabItem*>(O))
            ++N;
    return N;
}

TTabItem* TTabControl::Tabs(int32_t Index) const
{
    // Index counts down over tab items alone, as other children may sit between them. With
    // children tab A, a button, tab B, Tabs(1) passes A, which leaves Index at 0, skips the button
    // and returns B. Without this check a negative Index would walk the whole list for nothing.
    if (Index < 0)
        return nullptr;
    for (TFmxObject* O : Children())
        if (auto* Item = dynamic_cast<TTabItem*>(O))
            if (Index-- == 0)
                return Item;
    return nullptr;
}

int32_t TTabControl::TabIndex() const
{
    // FActiveTab is not settled until Loaded, so the index read from the stream is reported
    // meanwhile.
    if (IsLoading(this))
        return FLoadedTabIndex;
    int32_t I = 0;
    for (TFmxObject* O : Children())
        if (auto* Item = dynamic_cast<TTabItem*>(O)) {
            if (Item == FActiveTab)
                return I;
            ++I;
        }
    return -1;
}

void TTabControl::SetTabIndex(int32_t Value)
{
    if (IsLoading(this)) {
        FLoadedTabIndex = Value; // the tabs are not read yet
        return;
    }
    // An index out of range finds no tab and is ignored; -1 therefore does not clear the active
    // tab.
    if (TTabItem* Item = Tabs(Value))
        SetActiveTab(Item);
}

void TTabControl::SetActiveTab(TTabItem* Value)
{
    ChangeActiveTab(Value);
}

void TTabControl::SetTabPosition(TTabPosition Value)
{
    if (FTabPosition == Value)
        return;
    FTabPosition = Value;
    UpdateTabs();
}

void TTabControl::SetTabHeight(float Value)
{
    if (FTabHeight == Value)
        return;
    FTabHeight = Value;
    UpdateTabs();
}

TRectF TTabControl::TabStripRect() const
{
    // The strip never exceeds the control. With TabHeight 0 and a height of 200 it is 32 high, at
    // the bottom from 168 to 200; with a height of 20 it takes all 20 and leaves the pages none.
    const float H = std::min(FTabHeight > 0 ? FTabHeight : DefaultTabHeight, Height());
    switch (FTabPosition) {
    case TTabPosition::None:
        return TRectF();
    case TTabPosition::Bottom:
        return TRectF(0, Height() - H, Width(), Height());
    case TTabPosition::Top:
    case TTabPosition::PlatformDefault:
        break;
    }
    return TRectF(0, 0, Width(), H);
}

TRectF TTabControl::PageRect() const
{
    // The page area is what the strip leaves over, so both must branch on FTabPosition alike. A
    // bottom strip from 168 to 200 gives pages from 0 to 168.
    const TRectF Strip = TabStripRect();
    switch (FTabPosition) {
    case TTabPosition::None:
        return LocalRect();
    case TTabPosition::Bottom:
        return TRectF(0, 0, Width(), Strip.Top);
    case TTabPosition::Top:
    case TTabPosition::PlatformDefault:
        break;
    }
    return TRectF(0, Strip.Bottom, Width(), Height());
}

TTabItem* TTabControl::TabAtPoint(const TPointF& P) const
{
    for (int32_t I = 0, N = TabCount(); I < N; ++I) {
        TTabItem* Item = Tabs(I);
        const TRectF& R = Item->FHeaderRect;
        // Right and bottom edges are excluded, so a border shared by two headers belongs to one of
        // them: with headers 0 to 60 and 60 to 120, X = 60 hits the second.
        if (Item->FTabVisible && !R.IsEmpty() && P.X >= R.Left && P.X < R.Right && P.Y >= R.Top && P.Y < R.Bottom)
            return Item;
    }
    return nullptr;
}

void TTabControl::DoAddObject(TFmxObject* AObject)
{
    // The base call goes first because ChangeActiveTab refuses an item whose parent is not this
    // control.
    TStyledControl::DoAddObject(AObject);
    if (auto* Item = dynamic_cast<TTabItem*>(AObject))
        TabAdded(Item);
}

void TTabControl::DoInsertObject(int32_t AIndex, TFmxObject* AObject)
{
    TStyledControl::DoInsertObject(AIndex, AObject);
    if (auto* Item = dynamic_cast<TTabItem*>(AObject))
        TabAdded(Item);
}

void TTabControl::TabAdded(TTabItem* Item)
{
    // UpdateTabs sets the bounds of the pages itself, so the item gives up its own alignment.
    Item->SetAlign(TAlignLayout::None);
    // While loading the pages show what TabIndex says once everything is read (Loaded).
    if (!IsLoading(this) && !FActiveTab && Item->FTabVisible) {
        // The first visible tab to arrive in a control without an active one is made active, which
        // also fires OnChange.
        ChangeActiveTab(Item);
        return;
    }
    if (Item != FActiveTab)
        Item->ShowPage(false);
    UpdateTabs();
}

void TTabControl::DoRemoveObject(TFmxObject* AObject)
{
    auto* Item = dynamic_cast<TTabItem*>(AObject);
    if (!Item) {
        TStyledControl::DoRemoveObject(AObject);
        return;
    }
    // The slide keeps plain pointers to its pages. Ending it first means no later frame moves a
    // page that has left.
    if (Item == FSlideFrom || Item == FSlideTo)
        FinishSlide();
    const bool Destroying = ComponentState().testFlag(csDestroying);
    // The neighbour is looked up while the item is still a child, since its position is where the
    // search starts.
    TTabItem* Next = Item == FActiveTab && !Destroying ? NeighbourOf(Item) : nullptr;
    const bool WasActive = Item == FActiveTab;
    TStyledControl::DoRemoveObject(AObject);
    if (Destroying) {
        if (WasActive)
            FActiveTab = nullptr;
        return;
    }
    // A page taken elsewhere is a plain control again.
    if (!Item->ComponentState().testFlag(csDestroying))
        Item->ShowPage(true);
    if (WasActive) {
        // Cleared before the neighbour takes over, so that ChangeActiveTab sees no old page and
        // does not hide the item just shown again above. With no neighbour, DoChange reports that
        // no tab is active.
        FActiveTab = nullptr;
        if (!Next || !ChangeActiveTab(Next))
            DoChange();
    }
    UpdateTabs();
}

TTabItem* TTabControl::NeighbourOf(TTabItem* Item) const
{
    // The next visible tab, else the previous one.
    const int32_t N = TabCount();
    // With visible A, hidden B and visible C, removing A yields C, and removing C skips B and
    // yields A. An item that is not found leaves -1, and the search then starts at the first tab.
    int32_t Index = -1;
    for (int32_t I = 0; I < N; ++I)
        if (Tabs(I) == Item)
            Index = I;
    for (int32_t I = Index + 1; I < N; ++I)
        if (Tabs(I)->FTabVisible)
            return Tabs(I);
    for (int32_t I = Index - 1; I >= 0; --I)
        if (Tabs(I)->FTabVisible)
            return Tabs(I);
    return nullptr;
}

bool TTabControl::ChangeActiveTab(TTabItem* ATab)
{
    // Null passes the checks below when some tab is active, and then leaves no page shown. False
    // also means that nothing changed and no event fired.
    if (ATab == FActiveTab)
        return false;
    if (ATab && (ATab->TabControl() != this || !ATab->FTabVisible))
        return false;
    // A slide still running is cut short, its pages put in their resting places, before the next
    // change begins.
    if (FSlideFrame)
        FinishSlide();
    TTabItem* Old = FActiveTab;
    FActiveTab = ATab;
    if (ATab)
        ATab->ShowPage(true);
    if (Old)
        Old->ShowPage(false);
    // Layout comes before DoChange, so a handler of OnChange finds headers and pages already in
    // place.
    UpdateTabs();
    DoChange();
    return true;
}

void TTabControl::DoChange()
{
    // The repaint is unconditional; just the event is held back while loading.
    Repaint();
    if (FOnChange && !IsLoading(this))
        FOnChange(this);
}

void TTabControl::SetActiveTabWithTransition(
    TTabItem* ATab, TTabTransition ATransition, TTabTransitionDirection ADirection)
{
    // Old is read before ChangeActiveTab overwrites FActiveTab. OnChange runs inside that call and
    // may free the control or either page, in which case the QPointer concerned turns null and the
    // checks below stop the slide.
    QPointer<TTabItem> Old = FActiveTab;
    QPointer<TTabControl> Guard(this);
    QPointer<TTabItem> New = ATab;
    if (!ChangeActiveTab(ATab) || !Guard)
        return;
    // A handler of OnChange may have moved on already; then there is nothing to slide.
    if (ATransition != TTabTransition::Slide || !Old || !New || FActiveTab != New || Old == New
        || Old->TabControl() != this || Width() <= 0)
        return;
    StartSlide(Old, New, ADirection);
}

bool TTabControl::Next(TTabTransition ATransition, TTabTransitionDirection ADirection)
{
    // Without an active tab TabIndex is -1, so the search starts at the first tab. Hidden tabs are
    // passed over, and there is no wrapping round at the end.
    const int32_t N = TabCount();
    for (int32_t I = TabIndex() + 1; I < N; ++I)
        if (Tabs(I)->FTabVisible) {
            SetActiveTabWithTransition(Tabs(I), ATransition, ADirection);
            return true;
        }
    return false;
}

bool TTabControl::Previous(TTabTransition ATransition, TTabTransitionDirection ADirection)
{
    for (int32_t I = TabIndex() - 1; I >= 0; --I)
        if (Tabs(I)->FTabVisible) {
            SetActiveTabWithTransition(Tabs(I), ATransition, ADirection);
            return true;
        }
    return false;
}

// ---------------------------------------------------------------- the slide

void TTabControl::StartSlide(TTabItem* From, TTabItem* To, TTabTransitionDirection ADirection)
{
    // Both pages are recorded before their bounds are set, because placing a page can lead to
    // UpdateTabs, which would move unrecorded pages back to the resting position.
    FSlideFrom = From;
    FSlideTo = To;
    FSlideSign = ADirection == TTabTransitionDirection::Normal ? 1.0f : -1.0f;
    FSlideStart = TClock::Now();
    // ChangeActiveTab has already hidden the old page; it must show again to be seen leaving.
    From->ShowPage(true);
    const TRectF R = PageRect();
    From->SetBounds(R.Left, R.Top, R.Width(), R.Height());
    // The new page starts one full width away: with pages 200 wide and Normal, the old one is at 0
    // and the new one at 200.
    To->SetBounds(R.Left + FSlideSign * R.Width(), R.Top, R.Width(), R.Height());
    FSlideFrame = TClock::ScheduleFrame([this] { SlideFrame(); });
}

void TTabControl::SlideFrame()
{
    const double T = (TClock::Now() - FSlideStart) / SlideDuration;
    if (T >= 1) {
        FinishSlide();
        return;
    }
    // Read anew for each frame, so a resize during the slide is followed.
    const TRectF R = PageRect();
    // Quadratic ease-out: fast away, gentle arrival.
    const float Done = float(R.Width() * (1 - (1 - T) * (1 - T)));
    // The pages move edge to edge. Halfway, at 100 ms, T is 0.5 and Done is 200 * (1 - 0.25) =
    // 150, which puts the old page at -150 and the new one at 50 for Normal.
    FSlideFrom->SetBounds(R.Left - FSlideSign * Done, R.Top, R.Width(), R.Height());
    FSlideTo->SetBounds(R.Left + FSlideSign * (R.Width() - Done), R.Top, R.Width(), R.Height());
}

void TTabControl::FinishSlide()
{
    if (FSlideFrame)
        TClock::RemoveFrame(FSlideFrame);
    FSlideFrame = 0;
    // The fields are cleared before UpdateTabs runs, since it skips the pages they name; this is
    // what brings the arriving page to its exact final place.
    TTabItem* From = FSlideFrom;
    FSlideFrom = nullptr;
    FSlideTo = nullptr;
    if (From && From != FActiveTab)
        From->ShowPage(false);
    if (!ComponentState().testFlag(csDestroying))
        UpdateTabs();
}

// ---------------------------------------------------------------- layout and looks

void TTabControl::Loaded()
{
    TStyledControl::Loaded();
    // A stored index of -1, one out of range or one naming a hidden tab falls back to the first
    // visible tab. When all tabs are hidden, none is active.
    TTabItem* Active = Tabs(FLoadedTabIndex);
    if (!Active || !Active->FTabVisible) {
        Active = nullptr;
        for (int32_t I = 0, N = TabCount(); I < N && !Active; ++I)
            if (Tabs(I)->FTabVisible)
                Active = Tabs(I);
    }
    // What the stream chose is the starting state, not a change: no OnChange.
    FActiveTab = Active;
    // TabAdded hid the pages while loading; the chosen one is shown here.
    for (int32_t I = 0, N = TabCount(); I < N; ++I)
        Tabs(I)->ShowPage(Tabs(I) == Active);
    UpdateTabs();
}

void TTabControl::DoRealign()
{
    TLiveGuard<TTabControl> Guard(this); // a handler of a child the pass places may free this
    TStyledControl::DoRealign();
    if (Guard)
        UpdateTabs();
}

void TTabControl::UpdateTabs()
{
    // Placing the pages realigns this control, which lays the tabs out again: once is enough.
    if (FUpdatingTabs || (ComponentState() & (TComponentState(csLoading) | csDestroying)))
        return;
    TLiveGuard<TTabControl> Guard(this); // a page's resize handler may free this
    TFlagScope Updating(FUpdatingTabs, true, this);
    const TRectF Strip = TabStripRect();
    // Widths must be measured in the font AfterPaint draws with, or captions would not fit their
    // headers.
    QFont Font = FTextPart ? FTextPart->Font()->ToQFont() : TFont().ToQFont();
    const QFontMetricsF Metrics(Font);
    float X = Strip.Left;
    const TRectF Page = PageRect();
    for (int32_t I = 0, N = TabCount(); I < N; ++I) {
        TTabItem* Item = Tabs(I);
        if (!Item)
            break; // a handler freed tabs meanwhile
        if (Strip.IsEmpty() || !Item->FTabVisible) {
            // An empty rectangle stands for "no header"; TabAtPoint, AfterPaint and
            // PlaceStyleParts all test for it.
            Item->FHeaderRect = TRectF();
        } else {
            // A caption 20 wide needs 44 and is raised to 60; one 50 wide gets 74. Side by side
            // the two headers run from 0 to 60 and from 60 to 134.
            const float W = std::max(MinTabWidth, float(Metrics.horizontalAdvance(Item->FText)) + 2 * TabTextPadding);
            Item->FHeaderRect = TRectF(X, Strip.Top, X + W, Strip.Bottom);
            X += W;
        }
        // Pages in a slide are placed by SlideFrame. The others get their bounds even while
        // hidden, so they have the right size when shown.
        if (Item != FSlideFrom && Item != FSlideTo) {
            Item->SetBounds(Page.Left, Page.Top, Page.Width(), Page.Height());
            if (!Guard)
                return;
        }
    }
    PlaceStyleParts();
    Repaint();
}

void TTabControl::ApplyStyle()
{
    // A style may lack a part, or have one of another type; the pointer is then null, and the code
    // using it checks for that.
    FBackgroundPart = dynamic_cast<TControl*>(FindStyleResource(QStringLiteral("background")));
    FTabsPart = dynamic_cast<TControl*>(FindStyleResource(QStringLiteral("tabs")));
    FActivePart = dynamic_cast<TControl*>(FindStyleResource(QStringLiteral("activetab")));
    FTextPart = dynamic_cast<TText*>(FindStyleResource(QStringLiteral("text")));
    UpdateTabs();
}

void TTabControl::FreeStyle()
{
    // Until ApplyStyle finds parts again, layout measures with the default font and captions are
    // drawn in black.
    FBackgroundPart = nullptr;
    FTabsPart = nullptr;
    FActivePart = nullptr;
    FTextPart = nullptr;
}

void TTabControl::PlaceStyleParts()
{
    if (FBackgroundPart)
        FBackgroundPart->SetBoundsRect(PageRect());
    const TRectF Strip = TabStripRect();
    if (FTabsPart) {
        FTabsPart->SetVisible(!Strip.IsEmpty());
        FTabsPart->SetBoundsRect(Strip);
    }
    if (FActivePart) {
        // Needs the rectangles UpdateTabs has just computed. A hidden tab can still be active, and
        // the mark then disappears along with its header.
        const TRectF H = FActiveTab ? FActiveTab->FHeaderRect : TRectF();
        FActivePart->SetVisible(!H.IsEmpty());
        // The mark sits on the edge of the header that faces the pages.
        if (!H.IsEmpty())
            FActivePart->SetBoundsRect(FTabPosition == TTabPosition::Bottom
                    ? TRectF(H.Left, H.Top, H.Right, H.Top + ActiveMarkThickness)
                    : TRectF(H.Left, H.Bottom - ActiveMarkThickness, H.Right, H.Bottom));
    }
}

void TTabControl::AfterPaint()
{
    TStyledControl::AfterPaint();
    TCanvas* C = Canvas();
    if (!C || TabStripRect().IsEmpty())
        return;
    // Header captions are drawn over the strip in the font and colour of the style's text part.
    TCanvasSaveState Saved(C);
    if (FTextPart)
        C->Font()->Assign(FTextPart->Font());
    C->Fill()->SetKind(TBrushKind::Solid);
    C->Fill()->SetColor(FTextPart ? FTextPart->FontColor() : TAlphaColor(0xFF000000));
    for (int32_t I = 0, N = TabCount(); I < N; ++I) {
        TTabItem* Item = Tabs(I);
        if (!Item->FHeaderRect.IsEmpty())
            C->FillText(Item->FHeaderRect, Item->FText, false, 1, {}, TTextAlign::Center);
    }
}

void TTabControl::MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y)
{
    // The inherited handling may free this control, so no member is touched afterwards until the
    // guard has been checked.
    QPointer<TTabControl> Guard(this);
    TStyledControl::MouseDown(Button, Shift, X, Y);
    if (!Guard || Button != mbLeft)
        return;
    // The tab changes on the press, not the release, and without a slide.
    if (TTabItem* Item = TabAtPoint(TPointF(X, Y)))
        SetActiveTab(Item);
}

// ---------------------------------------------------------------- TChangeTabAction

TChangeTabAction::TChangeTabAction(TComponent* AOwner)
    : TCustomAction(AOwner)
{
    HearRemovalsOnly();
}

TChangeTabAction::~TChangeTabAction()
{
    LeaveActionList(); // while still this class
}

void TChangeTabAction::SetTab(TTabItem* Value)
{
    if (FTab == Value)
        return;
    // The free notification moves along with the tab, so that Notification hears when the new one
    // goes.
    fw::ReplaceFreeNotification(this, FTab, Value);
    Change();
}

void TChangeTabAction::Notification(TComponent* AComponent, TOperation Operation)
{
    TCustomAction::Notification(AComponent, Operation);
    // Execute would otherwise follow a pointer to a freed tab.
    if (Operation == TOperation::opRemove && AComponent == FTab)
        FTab = nullptr;
}

bool TChangeTabAction::Execute()
{
    // A handler that took the action replaces the tab change altogether.
    if (TCustomAction::Execute())
        return true;
    if (!Enabled() || !FTab)
        return false;
    // Looked up at each run, so a tab moved to another control is activated where it now lives.
    TTabControl* TC = FTab->TabControl();
    if (!TC)
        return false;
    TC->SetActiveTabWithTransition(FTab, FTransition, FDirection);
    return true;
}

} // namespace fw

#include "moc_TabControl.cpp"
