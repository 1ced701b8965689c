/*
 * Moves a side panel between hidden and shown, or keeps it docked. ShowMaster and HideMaster flip
 * FShowed, fire the start event, move the focus and call StartSlide; clock frames then run
 * SlideFrame until FinishSlide drops the frame and fires the end event. FShowed is the state being
 * headed for and FProgress the place reached, so a slide can turn round half way. While a stream
 * loads, docking and the button hook wait for Loaded.
 */
#include "framework/MultiView.h"

#include "framework/Actions.h"
#include "framework/Clock.h"
#include "framework/ContainerStyles.h"
#include "framework/Forms.h"
#include "framework/Shapes.h"

#include <algorithm>

namespace fw {

TMultiView::TMultiView(TComponent* AOwner)
    : TStyledControl(AOwner)
{
    HearRemovalsOnly();
    RegisterContainerStyles();
    SetSize(GetDefaultSize());
    // The drawer spans its parent's height and keeps doing so when the parent resizes.
    SetAnchors(TAnchors(akLeft) | akTop | akBottom);
    SetVisible(false);
}

TMultiView::~TMultiView()
{
    // The scheduled frame captures this, so it must be gone before the object is.
    if (FFrame)
        TClock::RemoveFrame(FFrame);
    FFrame = 0;
    UnhookMasterButton();
    // The shadow is created without an owner, so it is freed here unless its parent has already
    // destroyed it (the QPointer is null) or is doing so now.
    if (FShadow && !FShadow->ComponentState().testFlag(csDestroying))
        FShadow->Free();
}

// ---------------------------------------------------------------- modes

void TMultiView::SetMode(TMultiViewMode Value)
{
    if (FMode == Value)
        return;
    const bool WasDocked = IsDocked();
    FMode = Value;
    // Only crossing the Panel boundary moves anything: Drawer to Popover just stores the mode.
    if (WasDocked == IsDocked() || ComponentState().testFlag(csLoading))
        return;
    ApplyMode();
}

void TMultiView::ApplyMode()
{
    // A slide cut short here never reaches FinishSlide, so neither OnShown nor OnHidden fires for
    // it.
    if (FFrame)
        TClock::RemoveFrame(FFrame);
    FFrame = 0;
    if (FShadow)
        FShadow->SetVisible(false);
    if (IsDocked()) {
        // Docked, the view takes its room beside the other controls and needs no button.
        FShowed = true;
        FProgress = 1;
        // Only a button that was visible is marked, so undocking does not reveal one the
        // application had hidden itself.
        if (FMasterButton && FMasterButton->Visible()) {
            FMasterButton->SetVisible(false);
            FMasterButtonHidden = true;
        }
        SetVisible(true);
        SetAlign(TAlignLayout::Left);
        return;
    }
    if (FMasterButton && FMasterButtonHidden)
        FMasterButton->SetVisible(true);
    FMasterButtonHidden = false;
    SetAlign(TAlignLayout::None);
    SetAnchors(TAnchors(akLeft) | akTop | akBottom);
    // Must precede ApplyProgress, which hides the view at progress 0 only when FShowed is false.
    FShowed = false;
    ApplyProgress(0);
}

// ---------------------------------------------------------------- the master button

void TMultiView::SetMasterButton(TControl* Value)
{
    if (FMasterButton == Value)
        return;
    // Comes before FMasterButton changes, because the old handler has to go back to the old
    // button.
    UnhookMasterButton();
    if (FMasterButton) {
        FMasterButton->RemoveFreeNotification(this);
        if (FMasterButtonHidden)
            FMasterButton->SetVisible(true);
    }
    FMasterButtonHidden = false;
    FMasterButton = Value;
    if (FMasterButton)
        FMasterButton->FreeNotification(this);
    if (FMasterButton && IsDocked() && FMasterButton->Visible() && !ComponentState().testFlag(csLoading)) {
        FMasterButton->SetVisible(false);
        FMasterButtonHidden = true;
    }
    // A stream binds the button's own handler after the references: hook in Loaded.
    if (!ComponentState().testFlag(csLoading))
        HookMasterButton();
}

void TMultiView::HookMasterButton()
{
    // Hooking twice would save MasterButtonClick as the button's own handler, and a click would
    // then call itself without end.
    if (!FMasterButton || FHooked)
        return;
    FMasterButtonOldClick = FMasterButton->OnClick();
    FMasterButton->SetOnClick(TNotifyEvent(this, &TMultiView::MasterButtonClick));
    FHooked = true;
}

void TMultiView::UnhookMasterButton()
{
    if (!FHooked)
        return;
    FHooked = false;
    // A handler assigned to the button since the hook is left in place.
    if (FMasterButton && FMasterButton->OnClick() == TNotifyEvent(this, &TMultiView::MasterButtonClick))
        FMasterButton->SetOnClick(FMasterButtonOldClick);
    FMasterButtonOldClick = {};
}

void TMultiView::MasterButtonClick(TObject* Sender)
{
    // The button's handler may free this view or dock it, so both are checked before toggling.
    QPointer<TMultiView> Guard(this);
    if (FMasterButtonOldClick) {
        FMasterButtonOldClick(Sender);
    } else if (FMasterButton && FMasterButton->ActionLink()) {
        // Taking the click over must not cost the button its action.
        FMasterButton->ActionLink()->Execute(FMasterButton);
    }
    if (!Guard || IsDocked())
        return;
    if (FShowed)
        HideMaster();
    else
        ShowMaster();
}

void TMultiView::Notification(TComponent* AComponent, TOperation Operation)
{
    TStyledControl::Notification(AComponent, Operation);
    if (Operation == TOperation::opRemove && AComponent == FMasterButton) {
        FMasterButton = nullptr;
        FHooked = false;
        FMasterButtonHidden = false;
        FMasterButtonOldClick = {};
    }
}

void TMultiView::Loaded()
{
    TStyledControl::Loaded();
    HookMasterButton();
    if (IsDocked())
        ApplyMode();
    else
        ApplyProgress(FShowed ? 1 : 0);
}

// ---------------------------------------------------------------- showing and hiding

TControl* TMultiView::Shadow() const
{
    return FShadow.data();
}

// With neither a control nor a form as parent it returns the view's own size, so ApplyProgress
// leaves the height as it is.
TSizeF TMultiView::ParentSize() const
{
    if (TControl* P = ParentControl())
        return { P->Width(), P->Height() };
    if (auto* Form = dynamic_cast<TCommonCustomForm*>(Parent()))
        return { Form->ClientWidth(), Form->ClientHeight() };
    return { Width(), Height() };
}

void TMultiView::CreateShadow()
{
    TFmxObject* P = Parent();
    if (!P)
        return;
    if (!FShadow) {
        FShadow = new TRectangle(nullptr);
        FShadow->SetStored(false);
        FShadow->SetLocked(true);
        FShadow->Stroke()->SetKind(TBrushKind::None);
        FShadow->SetOnClick(TNotifyEvent(this, &TMultiView::ShadowClick));
    }
    // Colour is applied on each showing, so a ShadowColor set while the drawer is open appears the
    // next time it opens.
    FShadow->Fill()->SetKind(TBrushKind::Solid);
    FShadow->Fill()->SetColor(FShadowColor);
    FShadow->SetOpacity(0);
    FShadow->SetVisible(true);
    if (FShadow->Parent() != P)
        P->AddObject(FShadow);
    else
        FShadow->BringToFront();
    FShadow->SetAlign(TAlignLayout::Contents);
    // The drawer lies over its shadow.
    BringToFront();
}

void TMultiView::ShadowClick(TObject*)
{
    HideMaster();
}

void TMultiView::ShowMaster()
{
    if (FShowed || IsDocked())
        return;
    // Set before the event so that a nested ShowMaster does nothing, and a HideMaster called from
    // the handler is noticed by the check below.
    FShowed = true;
    CreateShadow();
    SetVisible(true);
    QPointer<TMultiView> Guard(this);
    if (FOnStartShowing)
        FOnStartShowing(this);
    if (!Guard || !FShowed)
        return;
    TakeFocus();
    if (Guard && FShowed)
        StartSlide(true);
}

void TMultiView::HideMaster()
{
    if (!FShowed || IsDocked())
        return;
    FShowed = false;
    QPointer<TMultiView> Guard(this);
    if (FOnStartHiding)
        FOnStartHiding(this);
    if (!Guard || FShowed)
        return;
    GiveFocusBack();
    if (Guard && !FShowed)
        StartSlide(false);
}

void TMultiView::TakeFocus()
{
    IRoot* R = Root();
    if (!R)
        return;
    TControl* Focused = R->GetFocused();
    if (IsWithin(Focused, this))
        return;
    const QList<TControl*> List = FocusableControlsInTabOrder(this);
    if (List.isEmpty())
        return;
    // Recorded only when focus really moves into the drawer; GiveFocusBack uses it once and clears
    // it.
    FFocusBeforeShow = Focused;
    List.first()->SetFocus();
}

void TMultiView::GiveFocusBack()
{
    QPointer<TControl> Target = FFocusBeforeShow;
    FFocusBeforeShow = nullptr;
    IRoot* R = Root();
    if (!R)
        return;
    // Focus moved elsewhere while the drawer showed stays where it went.
    if (TControl* Focused = R->GetFocused(); Focused && !IsWithin(Focused, this))
        return;
    // The remembered control may have been freed or moved to another root since.
    if (Target && Target->Root() == R)
        Target->SetFocus();
    // Nothing is left focused inside a hidden drawer.
    if (IsWithin(R->GetFocused(), this))
        R->SetFocused(nullptr);
}

void TMultiView::StartSlide(bool Showing)
{
    if (FFrame)
        TClock::RemoveFrame(FFrame);
    FFrame = 0;
    FSlideFromProgress = FProgress;
    FSlideStart = TClock::Now();
    // Here the end event fires before StartSlide returns, with no frame scheduled.
    if (FDuration <= 0 || ComponentState().testFlag(csLoading) || !Parent()) {
        ApplyProgress(Showing ? 1 : 0);
        FinishSlide();
        return;
    }
    // Shows the starting position before the first frame. CreateShadow has reset the opacity to 0,
    // so a drawer reopened at progress 0.5 gets its 0.15 back here.
    ApplyProgress(FProgress);
    FFrame = TClock::ScheduleFrame([this] { SlideFrame(); });
}

void TMultiView::SlideFrame()
{
    const float Target = FShowed ? 1.0f : 0.0f;
    // A slide interrupted half way takes its share of the duration.
    const double Full = double(FDuration) * 1000 * std::abs(Target - FSlideFromProgress);
    // Times are in milliseconds. Closing from 0.5 with Duration 0.2 gives Full = 100; after 25 ms
    // T is 0.25 and progress 0.375.
    const double T = Full > 0 ? (TClock::Now() - FSlideStart) / Full : 1;
    if (T >= 1) {
        ApplyProgress(Target);
        FinishSlide();
        return;
    }
    ApplyProgress(FSlideFromProgress + (Target - FSlideFromProgress) * float(T));
}

void TMultiView::ApplyProgress(float Progress)
{
    FProgress = std::clamp(Progress, 0.0f, 1.0f);
    if (ComponentState().testFlag(csDestroying))
        return;
    // Progress 0 with FShowed set is the start of an opening, which must stay visible.
    if (FProgress <= 0 && !FShowed) {
        SetVisible(false);
        if (FShadow)
            FShadow->SetVisible(false);
        return;
    }
    const TSizeF P = ParentSize();
    // The left edge slides in from -Width: at width 250 and progress 0.6 it is -100, with shadow
    // opacity 0.3 * 0.6 = 0.18.
    SetBounds(-Width() * (1 - FProgress), 0, Width(), P.Height);
    if (FShadow)
        FShadow->SetOpacity(FShadowOpacity * FProgress);
}

void TMultiView::FinishSlide()
{
    if (FFrame)
        TClock::RemoveFrame(FFrame);
    // Cleared before the events, so their handlers see IsAnimating as false and can start a new
    // slide.
    FFrame = 0;
    // The shadow is kept for the next showing rather than freed: the click that hides the
    // drawer may still be running in the shadow's own handler.
    if (FShowed) {
        if (FOnShown)
            FOnShown(this);
    } else {
        SetVisible(false);
        if (FShadow)
            FShadow->SetVisible(false);
        // Fired last, once the drawer and shadow are hidden; no member is touched after the
        // handler returns.
        if (FOnHidden)
            FOnHidden(this);
    }
}

} // namespace fw

#include "moc_MultiView.cpp"
