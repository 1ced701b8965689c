// TQuarvelLayout: painting (row bands, design-time breakpoint indicator), the clickable-tile
// behaviour, the plain container's click-through, the child highlight and the hit-test manager.

#include "core/Quarvel.Layout.Private.h"

#include "core/Quarvel.Layout.ClassFacts.h"

#include "framework/Canvas.h"
#include "framework/Forms.h"
#include "framework/Menus.h"
#include "framework/SysUtils.h"
#include "framework/Timer.h"

namespace Quarvel {

// ---------------------------------------------------------------- THitTestManager

void THitTestManager::SaveStates(fw::TControl* ParentCtrl)
{
    if (!ParentCtrl)
        return;
    // Walks depth first and records every descendant but not ParentCtrl itself, whose own hit
    // testing is left out of both saving and restoring.
    for (fw::TControl* C : ParentCtrl->Controls()) {
        FStates.insert(C, TState { C, C->HitTest() });
        SaveStates(C);
    }
}

// Puts back what SaveStates recorded. Entries for living controls stay in FStates afterwards, so a
// second call applies the same states again.
void THitTestManager::RestoreStates()
{
    for (auto It = FStates.begin(); It != FStates.end();) {
        fw::TControl* C = It->Control.data();
        if (!C) {
            It = FStates.erase(It); // freed since it was recorded
            continue;
        }
        // A control already being destroyed is left alone, but its entry stays until its pointer
        // reads null.
        if (!C->ComponentState().testFlag(fw::csDestroying))
            C->SetHitTest(It->HitTest);
        ++It;
    }
}

// Overwrites the hit testing of every descendant and keeps no record of the old values. To undo it
// with RestoreStates, SaveStates must have run on the same parent first.
void THitTestManager::ToggleAll(fw::TControl* ParentCtrl, bool AEnabled)
{
    if (!ParentCtrl)
        return;
    for (fw::TControl* C : ParentCtrl->Controls()) {
        C->SetHitTest(AEnabled);
        ToggleAll(C, AEnabled);
    }
}

// ---------------------------------------------------------------- painting

void TQuarvelLayout::RealignForPaint()
{
    // The signature is remembered as settled only if the realign moved FApplyRuns and left the
    // signature as it was. If the counter stays at 7, or goes to 8 while S2 differs from S1, the
    // memo is marked invalid and the next run-time Paint realigns again.
    const uint32_t Runs = FApplyRuns;
    const uint64_t S1 = ComputeFixedSignature();
    Realign();
    const uint64_t S2 = ComputeFixedSignature();
    FPassMemo->FPaintFixedSig = S2;
    FPassMemo->FPaintFixedValid = FApplyRuns != Runs && S2 == S1;
}

void TQuarvelLayout::Paint()
{
    if (ComponentState().testFlag(fw::csDestroying))
        return;
    // Changing heights or realigning can run handlers that free the grid, so the guard is asked
    // before anything is drawn.
    fw::TLiveGuard<TQuarvelLayout> Guard(this);
    if (IsDesignTime()) {
        if (!FUpdating) {
            // Iterates over a copy because ValidControls returns a reference to the memo's cache,
            // which may be refilled while heights change.
            for (fw::TControl* C : QList<fw::TControl*>(ValidControls())) {
                if (!LayoutClassFactsOf(C).QuarvelEdit)
                    continue;
                const float H = GetControlDefaultHeight(C);
                // A difference of up to one unit is tolerated, so that painting does not keep
                // resizing: with a default of 32, a height of 33 stays and 33.5 is set back to 32.
                if (std::abs(H - C->Height()) > 1) {
                    C->SetHeight(H);
                    C->Repaint();
                }
            }
        }
    } else if (!FUpdating && !ComponentState().testFlag(fw::csLoading)) {
        // Realigning on every paint would be wasteful, so a settled layout whose signature still
        // matches goes straight to drawing.
        if (!FPassMemo->FPaintFixedValid || ComputeFixedSignature() != FPassMemo->FPaintFixedSig)
            RealignForPaint();
    }
    if (!Guard)
        return;
    // The bands come before the inherited painting, so whatever the base class draws lies over
    // them.
    PaintRowBands();
    fw::TRectangle::Paint();
    if (IsDesignTime())
        PaintBreakpointIndicator();
}

void TQuarvelLayout::PaintRowBands()
{
    fw::TCanvas* C = Canvas();
    // A colour of 0 means no band. The grid pass records row rectangles only while at least one
    // colour is non-zero, so a colour set later shows nothing until a pass has run in full.
    if ((FEvenRowColour == 0 && FOddRowColour == 0) || !C || FRowRects.isEmpty())
        return;
    const fw::TAlphaColor OldColor = C->Fill()->Color();
    const fw::TBrushKind OldKind = C->Fill()->Kind();
    for (qsizetype I = 0; I < FRowRects.size(); ++I) {
        // Rows count from 0, so the first row takes the even colour. With only the odd colour set,
        // rows 1, 3 and so on are painted.
        const fw::TAlphaColor Color = (I % 2) ? FOddRowColour : FEvenRowColour;
        if (Color == 0)
            continue;
        C->Fill()->SetKind(fw::TBrushKind::Solid);
        C->Fill()->SetColor(Color);
        C->FillRect(FRowRects[I], 0, 0, fw::AllCorners, 1);
    }
    C->Fill()->SetColor(OldColor);
    C->Fill()->SetKind(OldKind);
}

void TQuarvelLayout::PaintBreakpointIndicator()
{
    fw::TCanvas* C = Canvas();
    if (!C)
        return;
    const fw::TAlphaColor OldColor = C->Fill()->Color();
    const fw::TBrushKind OldKind = C->Fill()->Kind();
    const QString B = GetCurrentBreakpoint();
    // Stands for every breakpoint other than xs, sm and md.
    QString Caption = QStringLiteral("Desktop");
    if (B == u"xs" || B == u"sm")
        Caption = QStringLiteral("Mobile / Tablet");
    else if (B == u"md")
        Caption = QStringLiteral("Tablet / Small Desktop");
    const QString Title = QStringLiteral("%1 (%2px)").arg(B.toUpper()).arg(fw::Round(Width()));
    const float W = Width();
    const float H = Height();

    C->Font()->SetFamily(QStringLiteral("Segoe UI"));
    C->Font()->SetSize(10);
    C->Font()->SetStyle(fw::TFontStyles(fw::fsBold));
    C->Stroke()->SetColor(0xFF696969);
    C->Stroke()->SetKind(fw::TBrushKind::Solid);
    C->Stroke()->SetThickness(1);

    // The badge is 48 by 14, set 2 in from the top right corner: at a width of 300 it spans 250 to
    // 298.
    const fw::TRectF Badge(W - 50, 2, W - 2, 16);
    C->Fill()->SetKind(fw::TBrushKind::Solid);
    C->Fill()->SetColor(0xFFFFFFFF);
    C->FillRect(Badge, 0, 0, fw::AllCorners, 0.8f);
    C->DrawRect(Badge, 0, 0, fw::AllCorners, 0.9f);
    C->Fill()->SetColor(0xFF000000);
    C->FillText(Badge, B.toUpper(), false, 1, {}, fw::TTextAlign::Center, fw::TTextAlign::Center);

    if (W > 200 && H > 100) {
        C->Font()->SetSize(18);
        C->Font()->SetStyle(fw::TFontStyles(fw::fsBold));
        // Starts as generous bounds; MeasureText narrows it to the title's real size, from which
        // the block below is laid out.
        fw::TRectF Measure(0, 0, 1000, 100);
        C->MeasureText(Measure, Title, false, {}, fw::TTextAlign::Leading, fw::TTextAlign::Leading);
        const float TH = Measure.Height();
        // One title height for the title, a fifth of it as a gap and one more for the caption.
        // With TH 20 and H 200 the block is 44 high and starts at 78: title 78 to 98, caption 102
        // to 122.
        const float Block = 2.2f * TH;
        const float Top = (H - Block) / 2;
        C->Fill()->SetColor(0xFF696969);
        C->FillText(
            fw::TRectF(0, Top, W, Top + TH), Title, false, 0.4f, {}, fw::TTextAlign::Center, fw::TTextAlign::Center);
        C->Font()->SetSize(14);
        C->Font()->SetStyle(fw::TFontStyles(fw::fsItalic));
        C->Fill()->SetColor(0xFF808080);
        C->FillText(fw::TRectF(0, Top + 1.2f * TH, W, Top + Block), Caption, false, 0.35f, {}, fw::TTextAlign::Center,
            fw::TTextAlign::Center);
    }
    C->Fill()->SetColor(OldColor);
    C->Fill()->SetKind(OldKind);
}

// ---------------------------------------------------------------- button behaviour

void TQuarvelLayout::LayoutMouseEnter(fw::TObject*)
{
    if (FBehaviour != TBehaviour::bhButton)
        return;
    // The hover and clicked colours are passing states. Saving one of them, say on a second enter
    // without a leave, would make it the resting colour.
    if (Fill()->Color() != FHoverColor && Fill()->Color() != FClickedColor)
        FStandardColor = Fill()->Color();
    Fill()->SetColor(FHoverColor);
}

void TQuarvelLayout::LayoutMouseLeave(fw::TObject*)
{
    if (FBehaviour != TBehaviour::bhButton)
        return;
    // Only the hover colour is undone, so a fill set by other code while the pointer was inside
    // survives the leave.
    if (Fill()->Color() == FHoverColor)
        Fill()->SetColor(FStandardColor);
}

void TQuarvelLayout::MouseDown(fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y)
{
    if (IsDesignTime() && FLayoutIndicesCorrupted) {
        fw::TRectangle::MouseDown(Button, Shift, X, Y);
        return;
    }
    // Calls can nest when a handler leads to another press on the same grid. Each call puts its
    // own flag in the field and remembers the one before it.
    bool Destroyed = false;
    bool* Previous = FDestroyedFlag;
    FDestroyedFlag = &Destroyed;
    // The handler may free the grid: after every call out, the local flag says whether it lives.
    auto PassOn = [&] {
        // The field named only the innermost flag, so each call hands the news to the one outside
        // it. After that the method must return without touching a member.
        if (Previous)
            *Previous = true;
    };
    FMouseInteracting = true;
    FRecentMouseInteraction = true;

    if (IsDesignTime() && Button == fw::TMouseButton::mbRight && FContextMenu) {
        // Popup gets screen coordinates: local to absolute first, then through the form if the
        // root is one.
        fw::TPointF At = LocalToAbsolute(fw::TPointF(X, Y));
        if (auto* Form = dynamic_cast<fw::TCommonCustomForm*>(Root()))
            At = Form->ClientToScreen(At);
        FContextMenu->Popup(At.X, At.Y);
        if (Destroyed) {
            PassOn();
            return;
        }
    } else if (FBehaviour == TBehaviour::bhButton) {
        // Taken before any handler runs, because a handler may change the field.
        const fw::TAlphaColor Kept = FStandardColor;
        Fill()->SetColor(FClickedColor);
        // A tile acts on the press: the inherited MouseUp and then OnClick run here, without
        // waiting for the release.
        fw::TRectangle::MouseUp(Button, Shift, X, Y);
        if (Destroyed) {
            PassOn();
            return;
        }
        if (OnClick())
            OnClick()(this);
        if (Destroyed) {
            PassOn();
            return;
        }
        // A handler that recolours the tile sets its new resting colour. If the fill is still the
        // clicked colour, the kept one returns: from blue, an idle handler ends in blue, while one
        // that sets green leaves green in both fill and field.
        FStandardColor = Fill()->Color() == FClickedColor ? Kept : Fill()->Color();
        if (Fill()->Color() == FClickedColor)
            Fill()->SetColor(FStandardColor);
    } else {
        // A plain container hands the press to the topmost child under the pointer, labels
        // excepted, by calling that child's OnClick directly.
        fw::TControl* C = FindChildAt(fw::TPointF(X, Y));
        if (C && C->Parent() == this && !C->ComponentState().testFlag(fw::csDestroying)
            && !C->InheritsFrom(QStringLiteral("TLabel")) && C->OnClick())
            C->OnClick()(C);
        if (Destroyed) {
            PassOn();
            return;
        }
    }

    FDestroyedFlag = Previous;
    // With a timer FMouseInteracting stays set beyond this call and MousePressTick is scheduled;
    // without one it has to be dropped here.
    if (FLayoutTimer)
        RestartTimer(100, &TQuarvelLayout::MousePressTick);
    else
        FMouseInteracting = false;
}

void TQuarvelLayout::Tap(const fw::TPointF& Point)
{
    if (FBehaviour != TBehaviour::bhButton)
        return; // A plain container takes no tap, not even the framework's event.
    const fw::TAlphaColor Kept = FStandardColor;
    fw::TLiveGuard<TQuarvelLayout> Guard(this);
    fw::TRectangle::Tap(Point);
    if (!Guard)
        return;
    // Same rule as in MouseDown: a colour the tap's handler left becomes the resting one, unless
    // it is the clicked colour.
    FStandardColor = Fill()->Color() == FClickedColor ? Kept : Fill()->Color();
}

void TQuarvelLayout::Click()
{
    fw::TRectangle::Click();
}

fw::TControl* TQuarvelLayout::FindChildAt(const fw::TPointF& P) const
{
    const QList<fw::TControl*>& Kids = Controls();
    const fw::TPointF Abs = LocalToAbsolute(P);
    // Searches from the end of the list, where the children in front are, so the frontmost of
    // overlapping children wins.
    for (qsizetype I = Kids.size() - 1; I >= 0; --I) {
        fw::TControl* C = Kids[I];
        if (!C->Visible() || !C->HitTest() || !IsLayoutParticipant(C))
            continue;
        const fw::TPointF L = C->AbsoluteToLocal(Abs);
        // Both edges count as inside. Where two children meet at X 100, a point at exactly 100
        // hits both, and the later one in the list is returned.
        if (L.X >= 0 && L.X <= C->Width() && L.Y >= 0 && L.Y <= C->Height())
            return C;
    }
    return nullptr;
}

// ---------------------------------------------------------------- highlight

void TQuarvelLayout::PlaceHighlightOverlay()
{
    // Needs both a highlighted control and an overlay; callers check this. The frame reaches 2
    // beyond each side: a control at 10, 20 sized 100 by 30 gets one at 8, 18 sized 104 by 34.
    fw::TControl* C = FHighlightedControl;
    FHighlightOverlay->SetParent(this);
    FHighlightOverlay->SetBounds(C->Position()->X() - 2, C->Position()->Y() - 2, C->Width() + 4, C->Height() + 4);
    FHighlightOverlay->BringToFront();
    FHighlightOverlay->SetVisible(true);
}

void TQuarvelLayout::HighlightControl(fw::TControl* Control)
{
    // While suspended the control is only remembered; ResumeHighlighting checks its parent and
    // state later.
    if (FHighlightingSuspended) {
        FHighlightedControl = Control;
        WatchControl(Control);
        return;
    }
    // Runs before the check below, so passing null or another parent's control simply removes the
    // present highlight.
    ClearHighlight();
    if (!Control || Control->Parent() != this || Control->ComponentState().testFlag(fw::csDestroying))
        return;
    FHighlightedControl = Control;
    WatchControl(Control);
    if (!FHighlightOverlay) {
        FHighlightOverlay = new fw::TRectangle(this);
        FHighlightOverlay->SetStored(false);
        FHighlightOverlay->Stroke()->SetColor(0xFFFFA500);
        FHighlightOverlay->Stroke()->SetThickness(3);
        FHighlightOverlay->Fill()->SetColor(0);
        // Lets the pointer through to the framed control; FindChildAt skips the overlay for the
        // same reason.
        FHighlightOverlay->SetHitTest(false);
        FHighlightOverlay->SetLocked(true);
        FHighlightOverlay->SetVisible(false);
    }
    PlaceHighlightOverlay();
}

void TQuarvelLayout::ClearHighlight()
{
    FHighlightedControl = nullptr;
    if (!FHighlightOverlay)
        return;
    FHighlightOverlay->SetVisible(false);
    // During a suspension the overlay is only hidden and kept for reuse; otherwise it is freed.
    if (FHighlightingSuspended)
        return;
    fw::TRectangle* Overlay = FHighlightOverlay;
    // The field is emptied first, so that code run by the unparenting or freeing finds no overlay
    // half taken down.
    FHighlightOverlay = nullptr;
    Overlay->SetParent(nullptr);
    Overlay->Free();
}

// Hides the frame but keeps FHighlightedControl, which ResumeHighlighting needs to bring it back.
void TQuarvelLayout::SuspendHighlighting()
{
    FHighlightingSuspended = true;
    if (FHighlightOverlay)
        FHighlightOverlay->SetVisible(false);
}

void TQuarvelLayout::ResumeHighlighting()
{
    FHighlightingSuspended = false;
    fw::TControl* C = FHighlightedControl;
    if (!C)
        return;
    // The control may have been moved to another parent or begun its destruction during the
    // suspension; it is then forgotten.
    if (C->Parent() != this || C->ComponentState().testFlag(fw::csDestroying)) {
        FHighlightedControl = nullptr;
        return;
    }
    // Placing it afresh reads the control's current bounds, so the frame follows any move or
    // resize made meanwhile.
    if (FHighlightOverlay)
        PlaceHighlightOverlay();
}

} // namespace Quarvel
