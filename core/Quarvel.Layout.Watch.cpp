// TQuarvelLayout: the visibility watch, the maximum width and the keyboard avoidance.

#include "core/Quarvel.Layout.Private.h"

#include "framework/Forms.h"
#include "framework/Messages.h"
#include "framework/Platform.h"
#include "framework/ScrollBox.h"

namespace Quarvel {

namespace {

// Watches three things for the grid: children whose visibility changed, its own width limit, and a
// focused control hidden by the on-screen keyboard. The visibility check compares each child with
// the value last recorded in FChildRecords and asks for one refresh however many changed. The
// width limit narrows the grid and centres it in its parent. The keyboard handler enlarges the
// bottom margin of a scroll box or outer grid, scrolls if it can, and puts the margin back when
// the keyboard hides; FVKParentControl and FOriginalParentBottomMargin carry that state between
// messages and must change together.
bool IsDesignerObject(const fw::TControl* C)
{
    const QString N = C->ClassName();
    static const QStringList Exact = { QStringLiteral("TGrabHandle"), QStringLiteral("TGrabHandles"),
        QStringLiteral("TSizeGrip"), QStringLiteral("TSelection"), QStringLiteral("TControlGrip"),
        QStringLiteral("TBitmap"), QStringLiteral("TSelectionPoint"), QStringLiteral("TDesignerHintObject") };
    return Exact.contains(N) || N.contains(u"TDesigner") || N.contains(u"TGrab") || N.contains(u"Grip");
}

} // namespace

bool IsMouseButtonDown()
{
    fw::IInputStateService& S = fw::InputStateService();
    return S.IsLeftButtonDown() || S.IsRightButtonDown();
}

fw::TRectF ControlScreenRect(fw::TControl* Control)
{
    // The default rectangle counts as empty, which HandleVirtualKeyboard takes as a reason to
    // leave everything alone.
    if (!Control)
        return {};
    fw::TRectF R = Control->LocalToAbsolute(Control->LocalRect());
    if (auto* Form = dynamic_cast<fw::TCommonCustomForm*>(Control->Root()))
        R.Offset(float(Form->Left()), float(Form->Top()));
    return R;
}

// ---------------------------------------------------------------- visibility watch

void TQuarvelLayout::CheckControlVisibility()
{
    // The refresh below can lead back here; the flag stops a nested check from comparing against
    // half-updated records.
    if (FCheckingVisibility || FUpdating)
        return;
    FCheckingVisibility = true;
    // RefreshLayout runs handlers that may free the grid, so the flag is cleared at the end only
    // while the guard still holds.
    fw::TLiveGuard<TQuarvelLayout> Guard(this);
    bool Changed = false;
    try {
        // Every child is watched, not only the cached ordered list: a child hidden when the list
        // was built is missing from it, and its return must be seen too.
        const QList<fw::TControl*> Kids = Controls();
        for (fw::TControl* C : Kids) {
            try {
                if (!C || C->ComponentState().testFlag(fw::csDestroying) || IsDesignerObject(C))
                    continue;
                const std::optional<bool> Seen = FChildRecords->SeenVisible(C);
                // A first sighting only records the value and starts the watch. It does not count
                // as a change, so a newly added child causes no refresh from here.
                if (!Seen) {
                    WatchControl(C);
                    FChildRecords->SetSeenVisible(C, C->Visible());
                } else if (*Seen != C->Visible()) {
                    FChildRecords->SetSeenVisible(C, C->Visible());
                    Changed = true;
                }
            } catch (const std::exception&) {
            }
        }
        try {
            // Drops the remembered visibility of children that are dying, have left the grid or
            // belong to the designer. One that throws when asked is dropped too.
            FChildRecords->ClearSeenVisibleWhere([this](fw::TControl* C) {
                try {
                    return !C || C->ComponentState().testFlag(fw::csDestroying) || !IsOwnLayoutChild(C)
                        || IsDesignerObject(C);
                } catch (const std::exception&) {
                    return true;
                }
            });
        } catch (const std::exception&) {
            // If the sweep itself fails, every remembered value goes, and the next check records
            // all children afresh as first sightings.
            FChildRecords->ClearSeenVisibleWhere([](fw::TControl*) { return true; });
        }
        if (Changed)
            RefreshLayout();
    } catch (...) {
        if (Guard)
            FCheckingVisibility = false;
        throw;
    }
    if (Guard)
        FCheckingVisibility = false;
}

// ---------------------------------------------------------------- maximum width

void TQuarvelLayout::ApplyMaxWidth()
{
    // Written with negations so that a NaN limit or width also ends here; a limit of 0 or less
    // means none.
    if (!(FMaxWidth > 0) || !(Width() > FMaxWidth))
        return;
    const fw::TLiveGuard<TQuarvelLayout> Guard(this);
    SetWidth(FMaxWidth);
    if (!Guard)
        return; // its resize handlers freed it
    // Centres the narrowed grid: in a parent 1000 wide with a limit of 600, X becomes (1000 - 600)
    // / 2 = 200.
    if (fw::TControl* P = ParentControl(); P && P->Width() > Width())
        Position()->SetX(float((double(P->Width()) - Width()) / 2));
}

// ---------------------------------------------------------------- keyboard avoidance

fw::TControl* TQuarvelLayout::GetFocusedControl() const
{
    if (ComponentState() & (fw::TComponentState(fw::csLoading) | fw::csDestroying))
        return nullptr;
    try {
        fw::TCommonCustomForm* Form = fw::Screen->ActiveForm();
        return Form ? Form->Focused() : nullptr;
    } catch (const std::exception&) {
        return nullptr;
    }
}

bool TQuarvelLayout::IsControlInside(fw::TControl* Control, fw::TControl* Container)
{
    if (!Control || !Container
        || (Container->ComponentState() & (fw::TComponentState(fw::csLoading) | fw::csDestroying)))
        return false;
    // The climb starts at the parent, so a control is not inside itself. The cap of 100 steps ends
    // the loop even on a circular parent chain.
    fw::TFmxObject* P = Control->Parent();
    for (int32_t Steps = 0; P && Steps < 100; ++Steps, P = P->Parent())
        if (P == Container)
            return true;
    return false;
}

// The climb starts at the grid itself. The nearest vertical scroll box wins at once; without one
// the answer is the outermost grid within 100 steps, which may be this grid.
fw::TControl* TQuarvelLayout::FindKeyboardScrollTarget() const
{
    try {
        fw::TControl* Outermost = nullptr;
        fw::TFmxObject* P = const_cast<TQuarvelLayout*>(this);
        for (int32_t Steps = 0; P && Steps < 100; ++Steps, P = P->Parent()) {
            if (auto* Box = dynamic_cast<fw::TVertScrollBox*>(P))
                return Box;
            if (auto* L = dynamic_cast<TQuarvelLayout*>(P))
                Outermost = L;
        }
        return Outermost;
    } catch (const std::exception&) {
        return nullptr;
    }
}

void TQuarvelLayout::HandleVirtualKeyboard(fw::TObject*, fw::TMessageBase* M)
{
    if ((ComponentState() & (fw::TComponentState(fw::csLoading) | fw::csDestroying)) || !FAdjustForVirtualKeyboard)
        return;
    auto* Msg = dynamic_cast<fw::TVKStateChangeMessage*>(M);
    if (!Msg)
        return;
    if (!Msg->KeyboardVisible()) {
        if (FVKParentControl) {
            FVKParentControl->Margins()->SetBottom(FOriginalParentBottomMargin);
            FVKParentControl = nullptr;
        }
        return;
    }
    try {
        fw::TControl* F = GetFocusedControl();
        if (!F || !IsControlInside(F, this))
            return;
        // The outermost adjusting grid does the work.
        for (fw::TFmxObject* P = Parent(); P; P = P->Parent())
            if (auto* L = dynamic_cast<TQuarvelLayout*>(P); L && L->AdjustForVirtualKeyboard() && IsControlInside(F, L))
                return;
        fw::TControl* T = FindKeyboardScrollTarget();
        if (!T)
            return;
        const fw::TRectF R = ControlScreenRect(F);
        if (R.IsEmpty())
            return;
        const float K = float(Msg->KeyboardBounds().Top);
        if (!(R.Bottom + 20 > K))
            return;
        // The margin is remembered only on the first showing. A second message while the keyboard
        // is up would otherwise save the enlarged margin as the original.
        if (!FVKParentControl) {
            FOriginalParentBottomMargin = T->Margins()->Bottom();
            FVKParentControl = T;
        }
        T->Margins()->SetBottom(std::max(FOriginalParentBottomMargin, float(Msg->KeyboardBounds().Height())));
        if (auto* Box = dynamic_cast<fw::TVertScrollBox*>(T)) {
            // Scrolls until the control's bottom edge is 20 above the keyboard. With the viewport
            // at 100, the edge at 700 and the keyboard top at 600, Y is 100 + 120 = 220; content
            // 1000 high in a box of 800 limits that to 200.
            double Y = double(Box->ViewportPosition().Y) + (double(R.Bottom) - K + 20);
            const double Limit = double(Box->ContentBounds().Height()) - Box->Height();
            if (Y > Limit)
                Y = Limit;
            // Content shorter than the box makes Limit negative, so this clamp has to come after
            // the one above.
            if (Y < 0)
                Y = 0;
            Box->SetViewportPosition(fw::TPointF(Box->ViewportPosition().X, float(Y)));
        }
    } catch (const std::exception&) {
    }
}

} // namespace Quarvel
