#pragma once
// The expandable panel: a container with a title strip on top, an optional footer strip, a toggle
// button in the header and four separately styled border lines. It collapses to its header and
// expands again (animated), can join an accordion group with other panels of its owner, and can
// size itself to its content. It keeps its height in its own class string ("h-200px") so that a
// parent grid sizes it.

#include "core/Quarvel.CSSHolder.h"
#include "framework/Shapes.h"

#include <QHash>
#include <QPointer>
#include <QString>

#include <memory>

namespace fw {
class TFloatAnimation;
class TLabel;
} // namespace fw

namespace Quarvel {

class TQuarvelStyleController;

// The panel's enumerations get a meta-object of their own: the advanced rectangle declares a
// colour palette of the same name with other values.
inline namespace PanelEnums {
Q_NAMESPACE

/// Where the toggle button sits in the header.
enum class TToggleButtonPosition : uint8_t { tbpNone, tbpLeft, tbpRight };
Q_ENUM_NS(TToggleButtonPosition)

/// The colours of the header, the footer and the border lines.
enum class TQuarvelColorPalette : uint8_t {
    cpDefault,
    cpPrimary,
    cpSecondary,
    cpSuccess,
    cpDanger,
    cpWarning,
    cpInfo,
    cpLight,
    cpDark,
    cpColorScheme
};
Q_ENUM_NS(TQuarvelColorPalette)

} // namespace PanelEnums

/// Fired when an expansion or collapse has finished.
using TToggleEvent = fw::TEvent<void(fw::TObject* Sender, bool Expanded)>;
/// Asked before an expansion or collapse; Allow starts true.
using TToggleQueryEvent = fw::TEvent<void(fw::TObject* Sender, bool Expanding, bool& Allow)>;

/// One border line of the panel.
class TQuarvelBorderSide : public fw::TPersistent {
    Q_OBJECT
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_CLASSINFO("default:Visible", "true")
    Q_PROPERTY(float Thickness READ Thickness WRITE SetThickness)
    Q_CLASSINFO("default:Thickness", "1")
    Q_PROPERTY(uint Color READ Color WRITE SetColor)
    Q_CLASSINFO("default:Color", "$FF000000")
    Q_PROPERTY(fw::TStrokeDash Dash READ Dash WRITE SetDash)
    Q_CLASSINFO("default:Dash", "Solid")
public:
    TQuarvelBorderSide();

    /// The line is drawn. By default true.
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    /// By default 1.
    float Thickness() const { return FThickness; }
    void SetThickness(float Value);
    /// By default black; the panel's palette overwrites it.
    fw::TAlphaColor Color() const { return FColor; }
    void SetColor(fw::TAlphaColor Value);
    /// By default Solid.
    fw::TStrokeDash Dash() const { return FDash; }
    void SetDash(fw::TStrokeDash Value);
    fw::TNotifyEvent OnChange() const { return FOnChange; }
    void SetOnChange(const fw::TNotifyEvent& Value) { FOnChange = Value; }

    /// Copies another side's four values and announces the change once.
    void Assign(fw::TPersistent* Source) override;

private:
    void Changed();

    bool FVisible = true;
    float FThickness = 1;
    fw::TAlphaColor FColor = 0xFF000000;
    fw::TStrokeDash FDash = fw::TStrokeDash::Solid;
    fw::TNotifyEvent FOnChange;
};

class TQuarvelAdvancedPanel : public fw::TRectangle, public TQuarvelCSSClient {
    Q_OBJECT
    Q_MOC_INCLUDE("core/Quarvel.Types.h")
    Q_MOC_INCLUDE("core/Quarvel.StyleController.h")
    Q_PROPERTY(Quarvel::TQuarvelCSS* QuarvelCSS READ QuarvelCSS WRITE SetQuarvelCSS)
    Q_PROPERTY(float DefaultHeight READ DefaultHeight WRITE SetDefaultHeight)
    Q_CLASSINFO("default:DefaultHeight", "200")
    Q_PROPERTY(int LayoutIndex READ LayoutIndex WRITE SetLayoutIndex)
    Q_CLASSINFO("default:LayoutIndex", "-1")
    Q_PROPERTY(QString HeaderText READ HeaderText WRITE SetHeaderText)
    Q_CLASSINFO("default:HeaderText", "Panel Header")
    Q_PROPERTY(QString FooterText READ FooterText WRITE SetFooterText)
    Q_CLASSINFO("default:FooterText", "Panel Footer")
    Q_PROPERTY(bool ShowHeader READ ShowHeader WRITE SetShowHeader)
    Q_CLASSINFO("default:ShowHeader", "true")
    Q_PROPERTY(bool ShowFooter READ ShowFooter WRITE SetShowFooter)
    Q_CLASSINFO("default:ShowFooter", "false")
    Q_PROPERTY(bool IsExpanded READ IsExpanded WRITE SetIsExpanded)
    Q_CLASSINFO("default:IsExpanded", "true")
    Q_PROPERTY(Quarvel::PanelEnums::TToggleButtonPosition ToggleButtonPosition READ ToggleButtonPosition WRITE
            SetToggleButtonPosition)
    Q_CLASSINFO("default:ToggleButtonPosition", "tbpRight")
    Q_PROPERTY(float HeaderHeight READ HeaderHeight WRITE SetHeaderHeight)
    Q_CLASSINFO("default:HeaderHeight", "40")
    Q_PROPERTY(float FooterHeight READ FooterHeight WRITE SetFooterHeight)
    Q_CLASSINFO("default:FooterHeight", "30")
    Q_PROPERTY(Quarvel::PanelEnums::TQuarvelColorPalette ColorPalette READ ColorPalette WRITE SetColorPalette)
    Q_CLASSINFO("default:ColorPalette", "cpDefault")
    Q_PROPERTY(float StoredExpandedHeight READ StoredExpandedHeight WRITE SetStoredExpandedHeight)
    Q_PROPERTY(Quarvel::TQuarvelStyleController* StyleController READ StyleController WRITE SetStyleController)
    Q_PROPERTY(QString PanelGroupName READ PanelGroupName WRITE SetPanelGroupName)
    Q_PROPERTY(bool AllowMultiExpand READ AllowMultiExpand WRITE SetAllowMultiExpand)
    Q_CLASSINFO("default:AllowMultiExpand", "true")
    Q_PROPERTY(bool AutoHeight READ AutoHeight WRITE SetAutoHeight)
    Q_CLASSINFO("default:AutoHeight", "false")
    Q_PROPERTY(bool Expandable READ Expandable WRITE SetExpandable)
    Q_CLASSINFO("default:Expandable", "true")
    Q_PROPERTY(bool UseAnimation READ UseAnimation WRITE SetUseAnimation)
    Q_CLASSINFO("default:UseAnimation", "true")
    Q_PROPERTY(Quarvel::TQuarvelBorderSide* TopBorder READ TopBorder WRITE SetTopBorder)
    Q_PROPERTY(Quarvel::TQuarvelBorderSide* BottomBorder READ BottomBorder WRITE SetBottomBorder)
    Q_PROPERTY(Quarvel::TQuarvelBorderSide* LeftBorder READ LeftBorder WRITE SetLeftBorder)
    Q_PROPERTY(Quarvel::TQuarvelBorderSide* RightBorder READ RightBorder WRITE SetRightBorder)
    Q_PROPERTY(bool ClipChildren READ ClipChildren WRITE SetClipChildren)
    Q_CLASSINFO("default:ClipChildren", "true")
    Q_PROPERTY(Quarvel::TToggleEvent OnToggle READ OnToggle WRITE SetOnToggle)
    Q_PROPERTY(Quarvel::TToggleQueryEvent OnToggling READ OnToggling WRITE SetOnToggling)
public:
    explicit TQuarvelAdvancedPanel(fw::TComponent* AOwner);
    ~TQuarvelAdvancedPanel() override;

    /// The fallback expanded height. By default 200; stored only.
    float DefaultHeight() const { return FDefaultHeight; }
    void SetDefaultHeight(float Value) { FDefaultHeight = Value; }
    /// By default "Panel Header".
    const QString& HeaderText() const { return FHeaderText; }
    void SetHeaderText(const QString& Value);
    /// By default "Panel Footer".
    const QString& FooterText() const { return FFooterText; }
    void SetFooterText(const QString& Value);
    /// By default true.
    bool ShowHeader() const { return FShowHeader; }
    void SetShowHeader(bool Value);
    /// The footer strip shows while the panel is expanded. By default false.
    bool ShowFooter() const { return FShowFooter; }
    void SetShowFooter(bool Value);
    /// By default true. A change asks OnToggling and runs the transition.
    bool IsExpanded() const { return FIsExpanded; }
    void SetIsExpanded(bool Value);
    /// By default tbpRight.
    TToggleButtonPosition ToggleButtonPosition() const { return FToggleButtonPosition; }
    void SetToggleButtonPosition(TToggleButtonPosition Value);
    /// The header strip's height, also the collapsed height. By default 40.
    float HeaderHeight() const { return FHeaderHeight; }
    void SetHeaderHeight(float Value);
    /// Counted by the auto height. By default 30; stored only.
    float FooterHeight() const { return FFooterHeight; }
    void SetFooterHeight(float Value) { FFooterHeight = Value; }
    /// By default cpDefault. Applied at the next paint.
    TQuarvelColorPalette ColorPalette() const { return FColorPalette; }
    void SetColorPalette(TQuarvelColorPalette Value);
    /// The expanded height as streams keep it. By default 0.
    float StoredExpandedHeight() const { return FStoredExpandedHeight; }
    void SetStoredExpandedHeight(float Value);
    /// The theming component whose panel group applies. By default none.
    TQuarvelStyleController* StyleController() const { return FStyleController; }
    void SetStyleController(TQuarvelStyleController* Value);
    /// Panels of one owner with the same name form an accordion group. By default empty.
    const QString& PanelGroupName() const { return FPanelGroupName; }
    void SetPanelGroupName(const QString& Value);
    /// Off on any member makes the group keep at most one panel open. By default true.
    bool AllowMultiExpand() const { return FAllowMultiExpand; }
    void SetAllowMultiExpand(bool Value);
    /// Size the expanded panel to its content. By default false.
    bool AutoHeight() const { return FAutoHeight; }
    void SetAutoHeight(bool Value);
    /// Clicks on the header toggle the panel. By default true.
    bool Expandable() const { return FExpandable; }
    void SetExpandable(bool Value);
    /// Animate the height of a transition. By default true.
    bool UseAnimation() const { return FUseAnimation; }
    void SetUseAnimation(bool Value);
    /// The border lines; the setters copy. The palette writes their colours.
    TQuarvelBorderSide* TopBorder() const { return FTopBorder.get(); }
    void SetTopBorder(TQuarvelBorderSide* Value);
    TQuarvelBorderSide* BottomBorder() const { return FBottomBorder.get(); }
    void SetBottomBorder(TQuarvelBorderSide* Value);
    TQuarvelBorderSide* LeftBorder() const { return FLeftBorder.get(); }
    void SetLeftBorder(TQuarvelBorderSide* Value);
    TQuarvelBorderSide* RightBorder() const { return FRightBorder.get(); }
    void SetRightBorder(TQuarvelBorderSide* Value);
    /// By default true; turning it off at design time warns first.
    bool ClipChildren() const { return fw::TRectangle::ClipChildren(); }
    void SetClipChildren(bool Value);
    TToggleEvent OnToggle() const { return FOnToggle; }
    void SetOnToggle(const TToggleEvent& Value) { FOnToggle = Value; }
    TToggleQueryEvent OnToggling() const { return FOnToggling; }
    void SetOnToggling(const TToggleQueryEvent& Value) { FOnToggling = Value; }

    /// Returns DefaultHeight.
    virtual float GetDefaultHeight() const;
    /// A collapsed panel keeps its collapsed height whatever height is asked for.
    void SetBounds(float X, float Y, float AWidth, float AHeight) override;
    void Toggle();
    void Expand();
    void Collapse();
    void ExpandGroup();
    void CollapseGroup();
    /// Sizes the expanded panel to its content: a grid parent is told the new height, any other
    /// parent sees the panel take it. Nothing unless AutoHeight is on. Content that sizes itself
    /// (the HTML label) calls this after its own height changed.
    void UpdateAutoHeight();
    void RecalculateAutoHeight();
    /// Refreshes the grids inside, then the auto height.
    void RefreshLayout();
    /// Writes the height class and, at run time, opens a collapsed panel when the group allows.
    void SetPanelHeight(float NewHeight);

    /// The internal parts, for those who style or inspect them.
    fw::TRectangle* HeaderStrip() const { return FHeader; }
    fw::TLabel* HeaderLabel() const { return FHeaderLabel; }
    fw::TRectangle* ToggleButton() const { return FToggleButton; }
    fw::TLabel* ToggleGlyph() const { return FToggleGlyph; }
    fw::TRectangle* FooterStrip() const { return FFooter; }
    fw::TLabel* FooterLabel() const { return FFooterLabel; }
    fw::TFloatAnimation* HeightAnimation() const { return FHeightAnimation; }
    /// The kept heights.
    float ExpandedHeight() const { return FExpandedHeight; }
    float CollapsedHeight() const { return FCollapsedHeight; }
    bool IsAnimating() const { return FAnimating; }

    void Loaded() override;
    void GetChildren(const TGetChildProc& Proc, fw::TComponent* Root) override;

protected:
    void DoAddObject(fw::TFmxObject* AObject) override;
    void DoRemoveObject(fw::TFmxObject* AObject) override;
    void Paint() override;
    void Resize() override;

private:
    // Parts and looks (Quarvel.AdvancedPanel.cpp).
    void BuildParts();
    void UpdateToggleButton();
    void ApplyColorPalette();
    void ApplyControllerPanelStyles();
    void EnsureHeaderFooterOnTop();
    void PlaceFooterAtBottom();
    void PlaceFooter();
    void ApplyHeaderHeight();
    void HookChildResize();
    void HookChild(fw::TControl* Child);
    void StyleControllerChanged(fw::TObject* Sender);
    void BorderChanged(fw::TObject* Sender);
    void HeaderClicked(fw::TObject* Sender);
    void PaintBorders();
    void ColorsChanged();
    bool IsOwnPart(const fw::TFmxObject* Object) const;
    bool IsContent(const fw::TFmxObject* Object) const;
    void KeepOffStripAlignments(fw::TControl* Child);

    // Heights, expanding and groups (Quarvel.AdvancedPanel.Expand.cpp).
    void DoExpand();
    void DoExpandAtDesignTime();
    void DoCollapse();
    void ExpandAnimationFinished(fw::TObject* Sender);
    void RunHeightAnimation(float From, float To);
    void StopHeightAnimation();
    void FinishTransition(float Target);
    bool QueryToggling(bool Expanding);
    bool CanCollapseOthers();
    bool IsSingleExpandGroup() const;
    QList<TQuarvelAdvancedPanel*> GetGroupPanels() const;
    void CollapseOtherGroupPanels();
    void CollapseAsGroupMember();
    void WriteHeightClass(float Value);
    float GetCSSHeight() const;
    void SaveHeightClass();
    void RestoreSavedHeightClass();
    void CSSChanged(fw::TObject* Sender);
    void ShowContent();
    void HideContent();
    void ChildResized(fw::TObject* Sender);
    /// Runs UpdateAutoHeight once the pending events have run, at most once per turn.
    void QueueAutoHeightUpdate();
    void ReportHeightToGrid(float Value);
    void RefreshParentGrid();
    void RefreshLayoutChildren();
    void ReapplyAlignment();
    void LoadHeights();
    void SetHeightAndSize(float Value);
    bool IsDesigning() const;
    bool IsLoading() const;
    bool IsDestroying() const;
    bool IsStreaming() const;
    float FDefaultHeight = 200;
    QString FHeaderText = QStringLiteral("Panel Header");
    QString FFooterText = QStringLiteral("Panel Footer");
    bool FShowHeader = true;
    bool FShowFooter = false;
    bool FIsExpanded = true;
    TToggleButtonPosition FToggleButtonPosition = TToggleButtonPosition::tbpRight;
    float FHeaderHeight = 40;
    float FFooterHeight = 30;
    TQuarvelColorPalette FColorPalette = TQuarvelColorPalette::cpDefault;
    float FStoredExpandedHeight = 0;
    TQuarvelStyleController* FStyleController = nullptr;
    QString FPanelGroupName;
    bool FAllowMultiExpand = true;
    bool FAutoHeight = false;
    bool FExpandable = true;
    bool FUseAnimation = true;
    std::unique_ptr<TQuarvelBorderSide> FTopBorder;
    std::unique_ptr<TQuarvelBorderSide> FBottomBorder;
    std::unique_ptr<TQuarvelBorderSide> FLeftBorder;
    std::unique_ptr<TQuarvelBorderSide> FRightBorder;
    TToggleEvent FOnToggle;
    TToggleQueryEvent FOnToggling;

    fw::TRectangle* FHeader = nullptr;
    fw::TLabel* FHeaderLabel = nullptr;
    fw::TRectangle* FToggleButton = nullptr;
    fw::TLabel* FToggleGlyph = nullptr;
    fw::TRectangle* FFooter = nullptr;
    fw::TLabel* FFooterLabel = nullptr;
    fw::TFloatAnimation* FHeightAnimation = nullptr;

    bool FColorUpdateNeeded = true;
    /// Each hooked content control's resize handler from before the panel replaced it.
    QHash<fw::TControl*, fw::TNotifyEvent> FChildResizeHandlers;

    float FExpandedHeight = 200;
    float FCollapsedHeight = 40;
    float FDesignExpandedHeight = 0;
    QString FSavedHeightClass;
    bool FAnimating = false;
    bool FUpdatingFromResize = false;
    bool FStoppingAnimation = false;
    bool FFooterPlacementQueued = false;
    bool FAutoHeightQueued = false;
};

void RegisterAdvancedPanelClasses();

} // namespace Quarvel
