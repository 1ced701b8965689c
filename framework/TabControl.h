#pragma once
// TTabControl and TTabItem: pages shown one at a time, chosen by a strip of tab headers. Each
// TTabItem is a page (a control child of the tab control holding the page's controls) and the
// header the strip shows for it. An item's Visible says whether it has a header: a hidden tab is
// left out of the strip and cannot be made active; the page of the active tab is the only page
// shown. TChangeTabAction changes the active tab, sliding the pages on the framework clock.

#include "framework/Actions.h"
#include "framework/StyledControl.h"

namespace fw {

class TTabControl;
class TText;

inline namespace TabControlTypes {
Q_NAMESPACE

/// Where the headers go. PlatformDefault is Top here; None shows no strip at all.
enum class TTabPosition { Top, Bottom, None, PlatformDefault };
Q_ENUM_NS(TTabPosition)

enum class TTabTransition { None, Slide };
Q_ENUM_NS(TTabTransition)

/// Normal slides the new page in from the right; Reversed from the left.
enum class TTabTransitionDirection { Normal, Reversed };
Q_ENUM_NS(TTabTransitionDirection)

} // namespace TabControlTypes

class TTabItem : public TControl {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    // Visible is the tab's own: whether it has a header and can be chosen (see the class comment).
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_CLASSINFO("default:Visible", "true")
    Q_PROPERTY(bool IsSelected READ IsSelected WRITE SetIsSelected STORED false)
    Q_CLASSINFO("default:HitTest", "false")
public:
    explicit TTabItem(TComponent* AOwner);
    ~TTabItem() override;

    /// The header's caption. Empty by default.
    const QString& Text() const { return FText; }
    void SetText(const QString& Value);
    /// Whether the tab has a header and can be made active. By default true. This hides
    /// TControl::Visible, which the tab control manages: only the shown page is a visible control.
    bool Visible() const { return FTabVisible; }
    void SetVisible(bool Value) override;
    /// True for the tab control's active tab. Setting it true makes the tab active.
    bool IsSelected() const;
    void SetIsSelected(bool Value);
    /// The tab control this item belongs to, or nullptr.
    TTabControl* TabControl() const;
    /// The header's rectangle in the tab control's coordinates (empty when it has none).
    TRectF HeaderRect() const { return FHeaderRect; }

private:
    friend class TTabControl;
    /// Shows or hides the page as a control, leaving the tab's own Visible alone.
    void ShowPage(bool Value);

    QString FText;
    bool FTabVisible = true;
    TRectF FHeaderRect;
};

class TTabControl : public TStyledControl {
    Q_OBJECT
    Q_PROPERTY(fw::TTabPosition TabPosition READ TabPosition WRITE SetTabPosition)
    Q_CLASSINFO("default:TabPosition", "PlatformDefault")
    Q_PROPERTY(int TabIndex READ TabIndex WRITE SetTabIndex)
    Q_CLASSINFO("default:TabIndex", "-1")
    Q_PROPERTY(float TabHeight READ TabHeight WRITE SetTabHeight)
    Q_CLASSINFO("default:TabHeight", "0")
    Q_PROPERTY(fw::TNotifyEvent OnChange READ OnChange WRITE SetOnChange)
    // Sliding pages stay inside the control.
    Q_CLASSINFO("default:ClipChildren", "true")
public:
    explicit TTabControl(TComponent* AOwner);
    ~TTabControl() override;

    /// By default PlatformDefault (headers on top).
    TTabPosition TabPosition() const { return FTabPosition; }
    void SetTabPosition(TTabPosition Value);
    /// The strip's height; 0, the default, takes 32.
    float TabHeight() const { return FTabHeight; }
    void SetTabHeight(float Value);

    /// The tab items, in child order.
    int32_t TabCount() const;
    TTabItem* Tabs(int32_t Index) const;
    /// The active tab, or nullptr. Setting it to a hidden tab or one of another control does
    /// nothing; a change shows the new page at once, hides the old one and fires OnChange.
    TTabItem* ActiveTab() const { return FActiveTab; }
    void SetActiveTab(TTabItem* Value);
    /// The active tab's index among all tabs (hidden ones count), -1 without one.
    int32_t TabIndex() const;
    void SetTabIndex(int32_t Value);
    /// Makes ATab active as SetActiveTab does (OnChange fires at once); with Slide the old page
    /// moves out and the new one in over a short animation on the framework clock.
    void SetActiveTabWithTransition(TTabItem* ATab, TTabTransition ATransition,
        TTabTransitionDirection ADirection = TTabTransitionDirection::Normal);
    /// True while a slide runs.
    bool IsTransitionRunning() const { return FSlideFrame != 0; }
    /// Moves to the next (previous) visible tab; false at the end.
    bool Next(TTabTransition ATransition = TTabTransition::Slide,
        TTabTransitionDirection ADirection = TTabTransitionDirection::Normal);
    bool Previous(TTabTransition ATransition = TTabTransition::Slide,
        TTabTransitionDirection ADirection = TTabTransitionDirection::Reversed);

    /// The area the pages fill, and the header strip (empty with TabPosition None).
    TRectF PageRect() const;
    TRectF TabStripRect() const;
    /// The visible tab whose header contains the local point, or nullptr.
    TTabItem* TabAtPoint(const TPointF& P) const;

    /// Fired after the active tab changed, once its page shows.
    TNotifyEvent OnChange() const { return FOnChange; }
    void SetOnChange(const TNotifyEvent& Value) { FOnChange = Value; }

    void Loaded() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y) override;

protected:
    TSizeF GetDefaultSize() const override { return { 200, 200 }; }
    void DoAddObject(TFmxObject* AObject) override;
    void DoInsertObject(int32_t AIndex, TFmxObject* AObject) override;
    void DoRemoveObject(TFmxObject* AObject) override;
    void DoRealign() override;
    void ApplyStyle() override;
    void FreeStyle() override;
    void AfterPaint() override;
    virtual void DoChange();

private:
    friend class TTabItem;

    void TabAdded(TTabItem* Item);
    /// Lays out the header strip, the pages and the style's parts.
    void UpdateTabs();
    void PlaceStyleParts();
    /// Changes the active tab; false when ATab cannot become active.
    bool ChangeActiveTab(TTabItem* ATab);
    TTabItem* NeighbourOf(TTabItem* Item) const;
    void StartSlide(TTabItem* From, TTabItem* To, TTabTransitionDirection ADirection);
    void SlideFrame();
    void FinishSlide();

    TTabPosition FTabPosition = TTabPosition::PlatformDefault;
    float FTabHeight = 0;
    TTabItem* FActiveTab = nullptr;
    int32_t FLoadedTabIndex = -1;
    // The running slide: the page leaving, the page arriving and which way they go.
    TTabItem* FSlideFrom = nullptr;
    TTabItem* FSlideTo = nullptr;
    float FSlideSign = 1;
    double FSlideStart = 0;
    uint64_t FSlideFrame = 0;
    TControl* FBackgroundPart = nullptr;
    TControl* FTabsPart = nullptr;
    TControl* FActivePart = nullptr;
    TText* FTextPart = nullptr;
    bool FUpdatingTabs = false;
    TNotifyEvent FOnChange;
};

/// An action that makes its Tab active, sliding by default.
class TChangeTabAction : public TCustomAction {
    Q_OBJECT
    Q_PROPERTY(fw::TTabItem* Tab READ Tab WRITE SetTab)
    Q_PROPERTY(fw::TTabTransition Transition READ Transition WRITE SetTransition)
    Q_CLASSINFO("default:Transition", "Slide")
    Q_PROPERTY(fw::TTabTransitionDirection Direction READ Direction WRITE SetDirection)
    Q_CLASSINFO("default:Direction", "Normal")
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_CLASSINFO("default:Enabled", "true")
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_CLASSINFO("default:Visible", "true")
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)
public:
    explicit TChangeTabAction(TComponent* AOwner);
    ~TChangeTabAction() override;

    /// The tab to show. By default none; forgotten when the tab is freed.
    TTabItem* Tab() const { return FTab; }
    void SetTab(TTabItem* Value);
    /// By default Slide.
    TTabTransition Transition() const { return FTransition; }
    void SetTransition(TTabTransition Value) { FTransition = Value; }
    /// By default Normal.
    TTabTransitionDirection Direction() const { return FDirection; }
    void SetDirection(TTabTransitionDirection Value) { FDirection = Value; }

    /// Runs the handlers as any action does; when none handled it and the action is enabled,
    /// makes Tab active with the action's transition. True when something ran.
    bool Execute() override;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    TTabItem* FTab = nullptr;
    TTabTransition FTransition = TTabTransition::Slide;
    TTabTransitionDirection FDirection = TTabTransitionDirection::Normal;
};

} // namespace fw
