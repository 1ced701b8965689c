#pragma once
// TMultiView: a side panel of controls that slides in over its parent as a drawer. While it is
// shown a dimmed shadow covers the rest of the parent; a click on the shadow closes the drawer.
// A MasterButton toggles it: the view takes over the button's click and hands it back to the
// button's own handler first. Panel mode docks the view instead: aligned to the parent's left
// edge, always shown, no shadow, and the master button hidden. Every other mode is the drawer.

#include "framework/StyledControl.h"

#include <QPointer>

#include <algorithm>

namespace fw {

class TRectangle;

inline namespace MultiViewTypes {
Q_NAMESPACE

enum class TMultiViewMode { PlatformBehaviour, Panel, Popover, Drawer, NavigationPane, Custom };
Q_ENUM_NS(TMultiViewMode)

} // namespace MultiViewTypes

class TMultiView : public TStyledControl {
    Q_OBJECT
    Q_PROPERTY(fw::TMultiViewMode Mode READ Mode WRITE SetMode)
    Q_CLASSINFO("default:Mode", "PlatformBehaviour")
    Q_PROPERTY(fw::TControl* MasterButton READ MasterButton WRITE SetMasterButton)
    Q_PROPERTY(float Duration READ Duration WRITE SetDuration)
    Q_CLASSINFO("default:Duration", "0.2")
    Q_PROPERTY(uint ShadowColor READ ShadowColor WRITE SetShadowColor)
    Q_CLASSINFO("default:ShadowColor", "4278190080") // black
    Q_PROPERTY(float ShadowOpacity READ ShadowOpacity WRITE SetShadowOpacity)
    Q_CLASSINFO("default:ShadowOpacity", "0.3")
    Q_PROPERTY(fw::TNotifyEvent OnShown READ OnShown WRITE SetOnShown)
    Q_PROPERTY(fw::TNotifyEvent OnHidden READ OnHidden WRITE SetOnHidden)
    Q_PROPERTY(fw::TNotifyEvent OnStartShowing READ OnStartShowing WRITE SetOnStartShowing)
    Q_PROPERTY(fw::TNotifyEvent OnStartHiding READ OnStartHiding WRITE SetOnStartHiding)
    // Whether the drawer shows is its own state, not a stored setting.
    Q_CLASSINFO("stored:Visible", "IsVisibleStored")
public:
    explicit TMultiView(TComponent* AOwner);
    ~TMultiView() override;

    /// By default PlatformBehaviour. Panel docks the view; every other mode slides as a drawer.
    TMultiViewMode Mode() const { return FMode; }
    void SetMode(TMultiViewMode Value);
    /// True in Panel mode.
    bool IsDocked() const { return FMode == TMultiViewMode::Panel; }
    /// The control whose click shows or hides the drawer. By default none; forgotten when freed.
    TControl* MasterButton() const { return FMasterButton; }
    void SetMasterButton(TControl* Value);
    /// Seconds the slide takes. By default 0.2.
    float Duration() const { return FDuration; }
    void SetDuration(float Value) { FDuration = std::max(0.0f, Value); }
    /// The shadow's colour and its opacity once fully shown. By default black at 0.3.
    TAlphaColor ShadowColor() const { return FShadowColor; }
    void SetShadowColor(TAlphaColor Value) { FShadowColor = Value; }
    float ShadowOpacity() const { return FShadowOpacity; }
    void SetShadowOpacity(float Value) { FShadowOpacity = Value; }

    /// Slides the drawer in (nothing when it is shown, showing or docked). OnStartShowing fires
    /// at once, OnShown when the slide ends.
    void ShowMaster();
    /// Slides it out (nothing when hidden, hiding or docked). OnStartHiding at once, OnHidden at
    /// the end.
    void HideMaster();
    /// True from ShowMaster until HideMaster, and while docked.
    bool IsShowed() const { return FShowed; }
    /// True while a slide runs.
    bool IsAnimating() const { return FFrame != 0; }
    /// The dimmed cover over the parent while the drawer shows, or nullptr.
    TControl* Shadow() const;
    Q_INVOKABLE bool IsVisibleStored() const { return false; }

    TNotifyEvent OnShown() const { return FOnShown; }
    void SetOnShown(const TNotifyEvent& Value) { FOnShown = Value; }
    TNotifyEvent OnHidden() const { return FOnHidden; }
    void SetOnHidden(const TNotifyEvent& Value) { FOnHidden = Value; }
    TNotifyEvent OnStartShowing() const { return FOnStartShowing; }
    void SetOnStartShowing(const TNotifyEvent& Value) { FOnStartShowing = Value; }
    TNotifyEvent OnStartHiding() const { return FOnStartHiding; }
    void SetOnStartHiding(const TNotifyEvent& Value) { FOnStartHiding = Value; }

    void Loaded() override;

protected:
    TSizeF GetDefaultSize() const override { return { 250, 200 }; }
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    /// Docks or undocks the view for the current mode.
    void ApplyMode();
    void HookMasterButton();
    void UnhookMasterButton();
    void MasterButtonClick(TObject* Sender);
    void ShadowClick(TObject* Sender);
    /// The parent's client size (a control's or a form's).
    TSizeF ParentSize() const;
    void CreateShadow();
    void StartSlide(bool Showing);
    void SlideFrame();
    /// Places the drawer and the shadow for Progress (0 hidden .. 1 shown).
    void ApplyProgress(float Progress);
    void FinishSlide();
    /// Keyboard users land in the drawer when it opens and back where they were when it closes.
    void TakeFocus();
    void GiveFocusBack();

    TMultiViewMode FMode = TMultiViewMode::PlatformBehaviour;
    TControl* FMasterButton = nullptr;
    // The button's own click handler, called before the drawer toggles.
    TNotifyEvent FMasterButtonOldClick;
    bool FHooked = false;
    bool FMasterButtonHidden = false; // hidden by docking, shown again by undocking
    float FDuration = 0.2f;
    TAlphaColor FShadowColor = 0xFF000000;
    float FShadowOpacity = 0.3f;
    bool FShowed = false;
    float FProgress = 0; // 0 hidden, 1 shown
    float FSlideFromProgress = 0;
    double FSlideStart = 0;
    uint64_t FFrame = 0;
    QPointer<TRectangle> FShadow;
    QPointer<TControl> FFocusBeforeShow;
    TNotifyEvent FOnShown;
    TNotifyEvent FOnHidden;
    TNotifyEvent FOnStartShowing;
    TNotifyEvent FOnStartHiding;
};

} // namespace fw
