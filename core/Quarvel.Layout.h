#pragma once
// The responsive grid container TQuarvelLayout, the per-control record kept in a control's tag
// object, and the layout-index and class-string routines every component forwards to.

#include "core/Quarvel.Types.h"

#include "framework/Shapes.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <typeinfo>
#include <utility>
#include <vector>

namespace fw {
class TControl;
class TTimer;
class TPopupMenu;
class TCommonCustomForm;
class TMessageBase;
struct TPropInfo;
} // namespace fw

namespace Quarvel {

class TQuarvelStyleController;
class TQuarvelLayout;
class TQuarvelLabel;
class TGridPassMemo;
class TGridChildRecords;
struct TLayoutClassFacts;
struct TGridClassFacts;
struct TGridClassInfo;
struct THeightStep;
struct TWidthLimitStep;
struct TQuarvelCSSPropEntry;

/// The one record the suite keeps in a control's tag object. Besides the grid's bookkeeping it
/// owns the class object of a control that publishes no QuarvelCSS, so that the class string and
/// the layout index of such a control live side by side. It is freed with the control.
class TQuarvelControlData : public fw::TObject {
    Q_OBJECT
public:
    TQuarvelControlData() = default;
    /// Frees the fallback class object.
    ~TQuarvelControlData() override;

    /// The last vertical-alignment class the grid applied.
    QString ExtraStr;
    /// Place in the grid's order; -1 (or any negative value) for none.
    fw::TLayoutInput<int32_t, fw::NoteLayoutStructureChange> LayoutIndex { -1 };
    /// The viewport-height state the grid last applied; -1 for none.
    int32_t LastVHPercentage = -1;
    float LastVHPosition = -1.0f;
    float LastVHHeight = -1.0f;

    /// The class object of a control without a published QuarvelCSS, or nullptr while none was
    /// needed.
    TQuarvelCSS* QuarvelCSS() const { return FQuarvelCSS; }
    /// The fallback class object, made on first use with Control as its owner control.
    TQuarvelCSS* EnsureQuarvelCSS(fw::TControl* Control);

    /// What the grid's pass with this stamp found as the control's class object. Stamps are
    /// unique across grids, so a record left by another grid's pass never answers.
    uint32_t PassStamp = 0;
    TQuarvelCSS* PassCSS = nullptr;
    /// The class object the control published at structure stamp PublishedCSSStamp. A control
    /// makes its object once and keeps it, and making or freeing one moves the stamp.
    TQuarvelCSS* PublishedCSS = nullptr;
    uint64_t PublishedCSSStamp = ~uint64_t(0);
    /// The class facts the grid last worked out for ClassKey, valid while the grid's facts of
    /// generation InfoGeneration live. Holding the string keeps its buffer from being reused, so
    /// an unchanged buffer means an unchanged string.
    QString ClassKey;
    const TGridClassInfo* ClassInfo = nullptr;
    uint32_t InfoGeneration = 0;

private:
    TQuarvelCSS* FQuarvelCSS = nullptr;
};

/// The record when Tag is of a class derived from it, else nullptr.
TQuarvelControlData* ControlDataOfDerivedTag(fw::TObject* Tag);

/// Tag when it is a record of exactly the record's class, told by the address of its type
/// information: the common case and the cheapest test. Else nullptr, a record of a derived class
/// or one whose type information is a copy included.
inline TQuarvelControlData* ExactControlData(fw::TObject* Tag)
{
    return Tag && &typeid(*Tag) == &typeid(TQuarvelControlData) ? static_cast<TQuarvelControlData*>(Tag) : nullptr;
}

/// The control's record when its tag object holds one, else nullptr. Never creates. The record is
/// told by its type information, which its own first bytes lead to, rather than by its
/// meta-object, which sits in another allocation that a pass over thousands of children would miss
/// the cache on for each. Inline, since a pass asks for it many times per child.
inline TQuarvelControlData* GetControlData(const fw::TControl* Control)
{
    if (!Control)
        return nullptr;
    fw::TObject* Tag = Control->TagObject();
    if (TQuarvelControlData* Data = ExactControlData(Tag))
        return Data;
    return ControlDataOfDerivedTag(Tag); // settled by the meta-object
}

/// The control's record, made when the tag object is empty or holds an object of another class
/// (the tag object of a control is the suite's); nullptr for a nil or dying control. The record
/// is freed together with the control.
TQuarvelControlData* EnsureControlData(fw::TControl* Control);

/// The control's place in its grid, -1 for none; a hidden child of a grid reads -1.
int32_t GetControlLayoutIndex(fw::TControl* Control);
/// Stores the control's place. Under a grid a negative value is refused and the siblings are kept
/// consistent at design time; elsewhere a parent that implements IQuarvelLayoutIndexHost is told
/// of the change. Never raises.
void SetControlLayoutIndex(fw::TControl* Control, int32_t Value);
/// The containers' setter: under a grid the control writes its own record and asks the grid for
/// a full refresh (which also brings back a control hidden by a collapsed section); under any other
/// parent SetControlLayoutIndex keeps the record. Never raises.
void SetGridChildLayoutIndex(fw::TControl* Control, int32_t Value);
/// ExtraStr of the control's record, empty without one.
QString GetControlExtraStr(fw::TControl* Control);
/// Writes ExtraStr, making the record when needed.
void SetControlExtraStr(fw::TControl* Control, const QString& Value);

/// Class-string routines for a child of a grid (its parent, or failing that its parent control,
/// is a TQuarvelLayout); for any other control they do nothing. Items compare ignoring ASCII case.
void AddLayoutCSSClass(fw::TControl* Control, const QString& ClassName);
void RemoveLayoutCSSClass(fw::TControl* Control, const QString& ClassName);
void ToggleLayoutCSSClass(fw::TControl* Control, const QString& ClassName);
bool HasLayoutCSSClass(fw::TControl* Control, const QString& ClassName);
void ReplaceLayoutCSSClass(fw::TControl* Control, const QString& OldClass, const QString& NewClass);
QStringList GetLayoutCSSClassList(fw::TControl* Control);
/// Asks the control's grid to redraw when it is safe to.
void RequestLayoutRedraw(fw::TControl* Control);

/// A copy with A-Z lowered when every character is ASCII, else the locale-aware lowering.
QString LowerCaseASCII(const QString& S);
/// The left or right mouse button is held down at this moment.
bool IsMouseButtonDown();
/// The control's bounds in form coordinates, offset by the form's position; empty for none.
fw::TRectF ControlScreenRect(fw::TControl* Control);

/// Registers TQuarvelLayout with the form streams (and its event type).
void RegisterLayoutClasses();

inline namespace LayoutEnums {
Q_NAMESPACE

/// bhLayout: a plain container; bhButton: the whole grid acts as one clickable tile.
enum class TBehaviour : uint8_t { bhLayout, bhButton };
Q_ENUM_NS(TBehaviour)

} // namespace LayoutEnums

using TAutoHeightEvent = fw::TEvent<void(fw::TObject* Sender, float NewHeight)>;

/// Saves, restores and toggles the hit testing of a grid's descendants. Records name controls
/// through guarded pointers, so a control freed after SaveStates is simply skipped.
class THitTestManager {
public:
    THitTestManager() = default;
    /// Records HitTest of every control below ParentCtrl, depth first.
    void SaveStates(fw::TControl* ParentCtrl);
    /// Puts the recorded values back on the controls that still live.
    void RestoreStates();
    /// Sets HitTest of every control below ParentCtrl.
    void ToggleAll(fw::TControl* ParentCtrl, bool AEnabled);
    int32_t Count() const { return int32_t(FStates.size()); }
    void Forget(fw::TControl* Control) { FStates.remove(Control); }

private:
    struct TState {
        QPointer<fw::TControl> Control;
        bool HitTest = true;
    };
    QHash<fw::TControl*, TState> FStates;
};

/// The 12-column responsive grid container. Its children carry class strings; on every pass it
/// decides a breakpoint from its own width and places the visible children in rows.
class TQuarvelLayout : public fw::TRectangle {
    Q_OBJECT
    Q_MOC_INCLUDE("core/Quarvel.StyleController.h")
    friend class TGridPassMemo;
    Q_PROPERTY(int GridColumns READ GridColumns WRITE SetGridColumns)
    Q_CLASSINFO("default:GridColumns", "12")
    Q_PROPERTY(float GutterWidth READ GutterWidth WRITE SetGutterWidth)
    Q_PROPERTY(float SpacingUnit READ SpacingUnit WRITE SetSpacingUnit)
    Q_PROPERTY(float RowSpacing READ RowSpacing WRITE SetRowSpacing)
    Q_PROPERTY(bool EqualRowHeights READ EqualRowHeights WRITE SetEqualRowHeights)
    Q_CLASSINFO("default:EqualRowHeights", "True")
    Q_PROPERTY(bool AutoHeight READ AutoHeight WRITE SetAutoHeight)
    Q_CLASSINFO("default:AutoHeight", "False")
    Q_PROPERTY(bool ShowBreakpointIndicator READ ShowBreakpointIndicator WRITE SetShowBreakpointIndicator)
    Q_CLASSINFO("default:ShowBreakpointIndicator", "True")
    Q_PROPERTY(bool ShowLayoutIndicators READ ShowLayoutIndicators WRITE SetShowLayoutIndicators STORED false)
    Q_PROPERTY(bool AllowDesignerResize READ AllowDesignerResize WRITE SetAllowDesignerResize)
    Q_CLASSINFO("default:AllowDesignerResize", "True")
    Q_PROPERTY(float MaxWidth READ MaxWidth WRITE SetMaxWidth)
    Q_PROPERTY(bool RestrictToQuarvel READ RestrictToQuarvel WRITE SetRestrictToQuarvel)
    Q_CLASSINFO("default:RestrictToQuarvel", "True")
    Q_PROPERTY(bool AutoSnapToGrid READ AutoSnapToGrid WRITE SetAutoSnapToGrid)
    Q_CLASSINFO("default:AutoSnapToGrid", "True")
    Q_PROPERTY(int DefaultColumnsXS READ DefaultColumnsXS WRITE SetDefaultColumnsXS)
    Q_CLASSINFO("default:DefaultColumnsXS", "12")
    Q_PROPERTY(int DefaultColumnsSM READ DefaultColumnsSM WRITE SetDefaultColumnsSM)
    Q_CLASSINFO("default:DefaultColumnsSM", "12")
    Q_PROPERTY(int DefaultColumnsMD READ DefaultColumnsMD WRITE SetDefaultColumnsMD)
    Q_CLASSINFO("default:DefaultColumnsMD", "6")
    Q_PROPERTY(int DefaultColumnsLG READ DefaultColumnsLG WRITE SetDefaultColumnsLG)
    Q_CLASSINFO("default:DefaultColumnsLG", "4")
    Q_PROPERTY(int DefaultColumnsXL READ DefaultColumnsXL WRITE SetDefaultColumnsXL)
    Q_CLASSINFO("default:DefaultColumnsXL", "3")
    Q_PROPERTY(QString CurrentBreakpointInfo READ CurrentBreakpointInfo STORED false)
    Q_PROPERTY(Quarvel::TQuarvelCSS* QuarvelCSS READ QuarvelCSS WRITE SetQuarvelCSS)
    Q_PROPERTY(bool AdjustForVirtualKeyboard READ AdjustForVirtualKeyboard WRITE SetAdjustForVirtualKeyboard)
    Q_PROPERTY(uint HoverColor READ HoverColor WRITE SetHoverColor)
    Q_CLASSINFO("default:HoverColor", "nodefault")
    Q_PROPERTY(uint ClickedColor READ ClickedColor WRITE SetClickedColor)
    Q_CLASSINFO("default:ClickedColor", "nodefault")
    Q_PROPERTY(uint EvenRowColour READ EvenRowColour WRITE SetEvenRowColour)
    Q_CLASSINFO("default:EvenRowColour", "0")
    Q_PROPERTY(uint OddRowColour READ OddRowColour WRITE SetOddRowColour)
    Q_CLASSINFO("default:OddRowColour", "0")
    Q_PROPERTY(Quarvel::LayoutEnums::TBehaviour Behaviour READ Behaviour WRITE SetBehaviour)
    Q_CLASSINFO("default:Behaviour", "bhLayout")
    Q_PROPERTY(int MinimumControlWidth READ MinimumControlWidth WRITE SetMinimumControlWidth)
    Q_CLASSINFO("default:MinimumControlWidth", "0")
    Q_PROPERTY(float DefaultControlHeight READ DefaultControlHeight WRITE SetDefaultControlHeight)
    Q_PROPERTY(bool ForceDefaultHeight READ ForceDefaultHeight WRITE SetForceDefaultHeight)
    Q_CLASSINFO("default:ForceDefaultHeight", "False")
    Q_PROPERTY(int LayoutIndex READ LayoutIndex WRITE SetLayoutIndex)
    Q_CLASSINFO("default:LayoutIndex", "-1")
    Q_PROPERTY(bool SetParentHeight READ SetParentHeight WRITE SetSetParentHeight)
    Q_CLASSINFO("default:SetParentHeight", "False")
    Q_PROPERTY(float OffsetTop READ OffsetTop WRITE SetOffsetTop)
    Q_PROPERTY(float OffsetBottom READ OffsetBottom WRITE SetOffsetBottom)
    Q_PROPERTY(Quarvel::TQuarvelStyleController* StyleController READ StyleController WRITE SetStyleController)
    Q_PROPERTY(Quarvel::TAutoHeightEvent OnAutoHeight READ OnAutoHeight WRITE SetOnAutoHeight)
    Q_PROPERTY(fw::TNotifyEvent OnStyleChanged READ OnStyleChanged WRITE SetOnStyleChanged)
public:
    explicit TQuarvelLayout(fw::TComponent* AOwner);
    ~TQuarvelLayout() override;
    void AfterConstruction() override;
    void Loaded() override;

    // ---- published properties
    /// Columns of a row. By default 12; a change refreshes.
    int32_t GridColumns() const { return FGridColumns; }
    void SetGridColumns(int32_t Value);
    /// Gutter of the snapping of new children; the pass ignores it. By default 30.
    float GutterWidth() const { return FGutterWidth; }
    void SetGutterWidth(float Value);
    /// Length of one spacing step. By default 4.
    float SpacingUnit() const { return FSpacingUnit; }
    void SetSpacingUnit(float Value) { FSpacingUnit = Value; }
    /// Space between rows. By default 8.
    float RowSpacing() const { return FRowSpacing; }
    void SetRowSpacing(float Value) { FRowSpacing = Value; }
    /// Stretch a row's children to one height. By default True.
    bool EqualRowHeights() const { return FEqualRowHeights; }
    void SetEqualRowHeights(bool Value);
    /// Grow and shrink to the content. By default False.
    bool AutoHeight() const { return FAutoHeight; }
    void SetAutoHeight(bool Value);
    /// Stored only. By default True.
    bool ShowBreakpointIndicator() const { return FShowBreakpointIndicator; }
    void SetShowBreakpointIndicator(bool Value) { FShowBreakpointIndicator = Value; }
    /// Design-time layout-index badges; always False outside design time. Never stored.
    bool ShowLayoutIndicators() const { return FShowLayoutIndicators; }
    void SetShowLayoutIndicators(bool Value);
    /// Stored only; SuspendLayout clears it, ResumeLayout sets it. By default True.
    bool AllowDesignerResize() const { return FAllowDesignerResize; }
    void SetAllowDesignerResize(bool Value) { FAllowDesignerResize = Value; }
    /// Widest the grid may be, centred in its parent; 0 (the default) for no limit.
    float MaxWidth() const { return FMaxWidth; }
    void SetMaxWidth(float Value);
    /// Admit only controls with class support. By default True.
    bool RestrictToQuarvel() const { return FRestrictToQuarvel; }
    void SetRestrictToQuarvel(bool Value) { FRestrictToQuarvel = Value; }
    /// Snap new children to the next cell. By default True.
    bool AutoSnapToGrid() const { return FAutoSnapToGrid; }
    void SetAutoSnapToGrid(bool Value) { FAutoSnapToGrid = Value; }
    /// Spans of the default classes of new children. By default 12, 12, 6, 4 and 3.
    int32_t DefaultColumnsXS() const { return FDefaultColumnsXS; }
    void SetDefaultColumnsXS(int32_t Value) { FDefaultColumnsXS = Value; }
    int32_t DefaultColumnsSM() const { return FDefaultColumnsSM; }
    void SetDefaultColumnsSM(int32_t Value) { FDefaultColumnsSM = Value; }
    int32_t DefaultColumnsMD() const { return FDefaultColumnsMD; }
    void SetDefaultColumnsMD(int32_t Value) { FDefaultColumnsMD = Value; }
    int32_t DefaultColumnsLG() const { return FDefaultColumnsLG; }
    void SetDefaultColumnsLG(int32_t Value) { FDefaultColumnsLG = Value; }
    int32_t DefaultColumnsXL() const { return FDefaultColumnsXL; }
    void SetDefaultColumnsXL(int32_t Value) { FDefaultColumnsXL = Value; }
    /// "MD (800px) - Tablet/Small Desktop"; "Unknown" on failure.
    QString CurrentBreakpointInfo() const;
    /// The grid's own class object: its padding classes pad the grid.
    TQuarvelCSS* QuarvelCSS() const { return FQuarvelCSS; }
    void SetQuarvelCSS(TQuarvelCSS* Value);
    /// Keyboard avoidance. By default False; always written.
    bool AdjustForVirtualKeyboard() const { return FAdjustForVirtualKeyboard; }
    void SetAdjustForVirtualKeyboard(bool Value) { FAdjustForVirtualKeyboard = Value; }
    /// Tile colours of bhButton. By default 0; always written.
    fw::TAlphaColor HoverColor() const { return FHoverColor; }
    void SetHoverColor(fw::TAlphaColor Value) { FHoverColor = Value; }
    fw::TAlphaColor ClickedColor() const { return FClickedColor; }
    void SetClickedColor(fw::TAlphaColor Value) { FClickedColor = Value; }
    /// Row bands; 0 (the default) for none.
    fw::TAlphaColor EvenRowColour() const { return FEvenRowColour; }
    void SetEvenRowColour(fw::TAlphaColor Value) { FEvenRowColour = Value; }
    fw::TAlphaColor OddRowColour() const { return FOddRowColour; }
    void SetOddRowColour(fw::TAlphaColor Value) { FOddRowColour = Value; }
    /// By default bhLayout.
    TBehaviour Behaviour() const { return FBehaviour; }
    void SetBehaviour(TBehaviour Value);
    /// Narrowest a child is made. By default 0; setting it runs a pass even when unchanged.
    int32_t MinimumControlWidth() const { return FMinimumControlWidth; }
    void SetMinimumControlWidth(int32_t Value);
    /// Height of children without one of their own. By default 32.
    float DefaultControlHeight() const { return FDefaultControlHeight; }
    void SetDefaultControlHeight(float Value);
    /// Give every child DefaultControlHeight. By default False.
    bool ForceDefaultHeight() const { return FForceDefaultHeight; }
    void SetForceDefaultHeight(bool Value) { FForceDefaultHeight = Value; }
    /// The grid's own place in its parent. By default -1.
    int32_t LayoutIndex();
    void SetLayoutIndex(int32_t Value);
    /// Call a parent's public SetHeight after auto height. By default False.
    bool SetParentHeight() const { return FSetParentHeight; }
    void SetSetParentHeight(bool Value) { FSetParentHeight = Value; }
    /// Top margin of the grid. By default 0.
    float OffsetTop() const { return FOffsetTop; }
    void SetOffsetTop(float Value);
    float OffsetBottom() const { return FOffsetBottom; }
    void SetOffsetBottom(float Value);
    /// By default none; the controller's grid colours are taken over on every change.
    TQuarvelStyleController* StyleController() const { return FStyleController; }
    void SetStyleController(TQuarvelStyleController* Value);
    TAutoHeightEvent OnAutoHeight() const { return FOnAutoHeight; }
    void SetOnAutoHeight(const TAutoHeightEvent& Value) { FOnAutoHeight = Value; }
    fw::TNotifyEvent OnStyleChanged() const { return FOnStyleChanged; }
    void SetOnStyleChanged(const fw::TNotifyEvent& Value) { FOnStyleChanged = Value; }

    // ---- breakpoints and drawing requests
    /// "xs" .. "xxl" from the grid's own width.
    QString GetCurrentBreakpoint() const;
    bool IsBreakpointActive(const QString& ClassBreakpoint, const QString& CurrentBreakpoint) const;
    float GetEffectiveGutterWidth() const;
    bool ShouldBeginNewRow(TQuarvelBreakpoint Breakpoint) const;
    bool IsDesignTime() const;
    /// True while an owner up the chain frees its components, this grid among them.
    bool IsOwnerFreeingComponents() const;
    /// Repaints the grid and its parent; runs no pass.
    void Redraw();
    /// A redraw that an application sweep (a TRedrawBatch) pays once, at its end.
    void RequestRedraw();
    class TRedrawBatch;
    void PayOwedRedraw();
    void InvalidateGridAndParent();

    // ---- children
    TQuarvelCSS* GetControlQuarvelCSS(fw::TControl* Control) { return FindControlCSS(Control); }
    /// The class object the parent grid uses for Control, or nullptr outside a grid.
    static TQuarvelCSS* GetQuarvelCSSForControl(fw::TControl* Control);
    TQuarvelCSS* FindControlCSS(fw::TControl* Child);
    void HandleChildCSSChange(fw::TObject* Sender);
    bool IsLayoutParticipant(fw::TControl* Child) const;
    bool IsCompatibleChild(fw::TControl* Child) const;
    bool HasQuarvelCSSSupport(fw::TControl* Child) const;
    void ValidateChild(fw::TControl* Child) const;
    static QString FormatIncompatibleChildMessage(const QString& ClassName);
    void ApplyDefaultCSSClasses(fw::TControl* Child, bool ForceOverride);
    int32_t GuessDefaultLargeColumns(fw::TControl* Control) const;
    float GetControlDefaultHeight(fw::TControl* Child);
    /// The height "h-auto" gives a child: a label that wraps its text takes the height of the
    /// wrapped text, any other child its default height.
    float GetAutoHeightClassHeight(fw::TControl* Child);
    bool TakesWrappedHeight(TQuarvelLabel* Label) const;
    void ApplyDefaultHeightToAllControls();
    void EnsureLayoutControlledButtons();
    void SnapToGrid(fw::TControl* Child);

    // ---- the pass
    void PerformGridLayout();
    const QList<fw::TControl*>& ValidControls();
    bool IsOwnLayoutChild(fw::TControl* Control) const;
    /// IsOwnLayoutChild with the control's class facts at hand.
    bool IsOwnLayoutChild(const fw::TControl* Control, const TLayoutClassFacts& Kind) const;
    int32_t GetColumnSpan(const QString& ClassString);
    const QStringList& SplitCSSClasses(const QString& ClassString);
    void ApplyAutoMargins();
    void NextGridCell(int32_t Span, int32_t& Column, int32_t& Row) const;
    /// Passes run since creation (wraps).
    uint32_t GridPasses() const { return FGridPasses; }
    /// Row bands of the last pass.
    const QList<fw::TRectF>& RowRects() const { return FRowRects; }

    // ---- scheduling
    void RefreshLayout();
    void UpdateLayout();
    void ForceRefresh();
    void ApplyLayoutOnce();
    void SuspendLayout();
    void ResumeLayout();
    bool IsLayoutOperationSafe() const;
    void DisableResizeHandling() { }
    void EnableResizeHandling();
    void UpdateLayoutSafe();
    bool IsDesignerActivelyResizing() const;
    void ResetDesignerProtection();
    void UpdateDesignerActivity();
    QString GetRefreshBlockingReason() const;
    void HandleChildResized(fw::TObject* Sender);

    // ---- classes
    void ApplyQuarvelToControl(fw::TControl* Child);
    void ApplyCSSToControl(fw::TControl* Child, const QString& ClassString);
    void ApplyHeightClassesToControl(fw::TControl* Child, const QString& HeightClasses);
    void RefreshHeightClasses();
    void ApplyHeightClassList(fw::TControl* Child, const QStringList& Classes);
    void GetClassVerticalMargins(const QStringList& Classes, float& Top, float& Bottom) const;
    void SetControlHeightFromClass(fw::TControl* Child, float H);
    float CalculateAvailableVHHeight(fw::TControl* Child);
    void ApplyViewportHeight(fw::TControl* Child, int32_t Percent);
    void ResetViewportHeightTracking();
    void ApplySpacingClasses(fw::TControl* Child, const QStringList& Classes);
    void ApplyAlignmentClasses(fw::TControl* Child, const QStringList& Classes);
    void ApplyTextAlignment(fw::TControl* Child, const QString& ClassName);
    float GetVerticallyAlignedTop(fw::TControl* Child, float RowTop, float RowHeight);
    void ApplyPullClasses(fw::TControl* Child, const QStringList& Classes);
    void ApplyWidthLimitClasses(fw::TControl* Child, const QStringList& Classes);
    void TestVisibilityCheck();

    // ---- rows and heights
    /// A member of the row a pass is filling, defined with the pass's other parts in
    /// Quarvel.Layout.Private.h.
    struct TRowMember;
    using TPassRow = std::vector<TRowMember>;
    void SetChildControlHeight(fw::TControl* Control, float RequestedHeight);
    void ClearChildControlHeight(fw::TControl* Control);
    float GetChildControlHeight(fw::TControl* Control) const;
    void CommunicateHeightToParent();
    void ForceAutoHeightRecalculation();
    void RecalculateAutoHeight();
    /// The lowest bottom edge (with bottom margin) of the visible participating children.
    float ContentHeight();

    // ---- order
    void AssignNewLayoutIndex(fw::TControl* Child);
    void AssignMissingLayoutIndices();
    void RebuildLayoutIndices();
    void RemoveLayoutIndexGaps();
    void InvalidateControlsCache();
    void SetSequentialTabOrder();
    void UpdateTabOrder() { SetSequentialTabOrder(); }
    void ForceChildrenReorder();
    void ReorderControlToIndex(fw::TControl* Control, int32_t NewIndex);
    bool MoveControlNextTo(fw::TControl* AControl, fw::TControl* ATarget, bool AAfter);
    QString GetLayoutIndexDebugInfo() const;
    void UpdateLayoutIndicators();

    // ---- design-time reordering and breakpoint preview
    /// Remembers where the pass left every participating child and starts the drop timer.
    void RecordPlacedPositions();
    void DropTimerTick(fw::TObject* Sender);
    /// Turns a child the designer moved into a new order; true when a moved child was found.
    bool ApplyDesignerDrop();
    /// Whether APoint (relative to ATarget) lies after ATarget: its lower half on a target nearly
    /// as wide as the grid, its right half on a narrower one.
    bool DropIsAfter(fw::TControl* ATarget, const fw::TPointF& APoint) const;
    /// Tells the form designer the form changed and refreshes the index badges.
    void DesignerOrderChanged();
    /// Called when a child leaves the grid at design time: remembers it, with every child's place,
    /// when the pointer is still over the grid and Alt is not held.
    void NoteDesignerDragOut(fw::TControl* AControl);
    /// Takes a dragged-out child back and places it next to the container it was dropped on.
    void HandleDesignerDragOut(fw::TControl* AControl);
    fw::TCommonCustomForm* FindHostForm() const;
    /// Sizes the designed form to the breakpoint's preview width ("xs" 400 .. "xxl" 1400); an
    /// empty breakpoint gives the form back the width it had before the first preview.
    void ApplyDesignModeBreakpointWidth(const QString& Breakpoint);
    /// Keeps the host form's width as the one to return to, unless one is kept already.
    void RememberFormWidthBeforePreview();
    fw::TTimer* DropTimer() const { return FDropTimer; }
    fw::TPopupMenu* ContextMenu() const { return FContextMenu; }
    bool HasPlacedPositions() const;
    fw::TControl* PendingDragOut() const { return FDragOut; }

    // ---- watch, width, keyboard
    void CheckControlVisibility();
    void ApplyMaxWidth();
    void HandleVirtualKeyboard(fw::TObject* Sender, fw::TMessageBase* M);
    fw::TControl* GetFocusedControl() const;
    static bool IsControlInside(fw::TControl* Control, fw::TControl* Container);
    fw::TControl* FindKeyboardScrollTarget() const;

    // ---- painting and pointer
    fw::TControl* FindChildAt(const fw::TPointF& P) const;
    void HighlightControl(fw::TControl* Control);
    void ClearHighlight();
    void SuspendHighlighting();
    void ResumeHighlighting();
    void LayoutMouseEnter(fw::TObject* Sender);
    void LayoutMouseLeave(fw::TObject* Sender);
    void MouseDown(fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y) override;
    void Tap(const fw::TPointF& Point) override;
    void Click() override;
    fw::TRectangle* HighlightOverlay() const { return FHighlightOverlay; }
    THitTestManager* HitTestManager() const { return HTManager.get(); }

    // ---- state readers for components and tests
    bool IsUpdatingLayout() const { return FUpdating; }
    bool IsResizingLayout() const { return FResizing; }
    bool IsRefreshingLayout() const { return FRefreshingLayout; }
    bool IsPerformingGridLayout() const { return FPerformingGridLayout; }
    bool IsMouseInteracting() const { return FMouseInteracting; }
    bool HasRecentMouseInteraction() const { return FRecentMouseInteraction; }
    bool PendingLayoutUpdate() const { return FPendingLayoutUpdate; }
    bool LayoutIndicesCorrupted() const { return FLayoutIndicesCorrupted; }
    fw::TTimer* LayoutTimer() const { return FLayoutTimer; }
    fw::TAlphaColor StandardColor() const { return FStandardColor; }
    uint32_t ApplyRuns() const { return FApplyRuns; }
    int32_t WatchedVisibilityCount() const;
    int32_t HeightRequestCount() const;
    bool IsLayoutControlledButton(fw::TControl* C) const { return FLayoutControlledButtons.contains(C); }
    /// Opens and closes one outermost layout entry: requests between the two share a generation,
    /// so a pass that found a grid at rest is not repeated. Calls nest; every Begin needs its End.
    static void BeginLayoutCascade();
    static void EndLayoutCascade();
    /// The cascade state shared by every grid (for tests).
    static uint32_t CascadeGeneration();
    static int32_t CascadeDepth();
    static void SetCascadeGenerationForTest(uint32_t Value);

protected:
    void Notification(fw::TComponent* AComponent, fw::TOperation Operation) override;
    void DoAddObject(fw::TFmxObject* AObject) override;
    void DoRemoveObject(fw::TFmxObject* AObject) override;
    void Paint() override;
    void DoRealign() override;
    void Resize() override;
    void ResizeAndRealign() override;
    void VisibleChanged() override;
    void AncestorVisibleChanged(bool AVisible) override;

private:
    // lifecycle
    void FreeIndicatorBadges();
    void SubscribeVirtualKeyboard();
    void UnsubscribeVirtualKeyboard();
    void ApplyLayoutPadding();
    void ApplyStyleControllerColors(fw::TObject* Sender);
    void SyncDesignModeBreakpoints();
    void CreateDesignContextMenu();
    void ContextMenuLayoutClick(fw::TObject* Sender);
    void DoRootChanged() override;
    // children
    void PrepareAddedControl(fw::TControl* Control);
    void ReleaseRemovedControl(fw::TControl* Control);
    void DetachChildCSS(fw::TControl* Child);
    void TakeOverButton(fw::TControl* Control);
    bool TakesOverButtons() const;
    void ShowIndicatorFor(fw::TControl* Child);
    /// Watches Control's end so that every per-control record forgets it.
    void WatchControl(fw::TControl* Control);
    void ForgetControl(fw::TControl* Control);
    // class steps, read once per class string and applied from the facts
    /// Where Class publishes its QuarvelCSS, found once per class and kept.
    static TQuarvelCSSPropEntry GetClassCSSPropEntry(const QMetaObject* Class);
    static QList<THeightStep> ReadHeightSteps(const QStringList& Classes);
    /// Applies the steps read from Classes.
    void ApplyHeightSteps(fw::TControl* Child, const QList<THeightStep>& Steps, const QStringList& Classes);
    /// Steps read from one of Info's lists, read again should the decimal separator have changed.
    QList<THeightStep> CachedHeightSteps(
        const TGridClassInfo& Info, const QList<THeightStep>& Steps, const QStringList& Classes) const;
    static QList<TWidthLimitStep> ReadWidthLimitSteps(const QStringList& Classes);
    void ApplyWidthLimitSteps(fw::TControl* Child, const QList<TWidthLimitStep>& Steps);
    // pass steps
    /// Sizes and places the row's members and answers its height. A member that a handler freed
    /// meanwhile stays in the row with no control; a handler may free the grid too, which the
    /// caller learns from its own guard.
    float GetRowHeight(TPassRow& Row, float RowTop);
    void SizeRowControls(TPassRow& Row, float RowTop);
    /// Applies the children's height classes; a child that a handler freed meanwhile leaves List
    /// as nil.
    void ApplyPassHeightClasses(QList<fw::TControl*>& List);
    /// Freed: the child's own handlers freed it.
    enum class THeightClassesOutcome { Skipped, Applied, Failed, Freed };
    THeightClassesOutcome ApplyHeightClassesOf(fw::TControl* Child);
    /// Sweeps List from Start; true when every child was read, Applied listing where they acted.
    bool SweepHeightClasses(QList<fw::TControl*>& List, qsizetype Start, QList<qsizetype>& Applied);
    /// Next is the child the pass is placing, which opens the next row.
    void CloseRow(
        TPassRow& Row, const QList<fw::TControl*>& List, int32_t NextIndex, const TRowMember& Next, float& RowTop);
    void DistributeRowColumns(TPassRow& Row, float Avail);
    /// The row-margin steps of the top margin classes of C, -1 for none.
    int32_t RowTopMarginSteps(fw::TControl* C);
    void ApplyPassWidthLimits(fw::TControl* Child);
    /// The child's width limits as its class facts read them, read again should the decimal
    /// separator have changed since.
    QList<TWidthLimitStep> PassWidthLimitSteps(const TGridClassInfo& Info) const;
    /// Moves a pull-left child in front of its row's ordinary members.
    void PlacePulledLeft(fw::TControl* Child, const TPassRow& Row, float X, float CML);
    void ApplyPassAutoHeight();
    /// The children with a vertical-alignment class to the grid's bottom or top edge.
    struct TAlignedChildren;
    /// The child's pass facts when it is visible and has an auto-margin class, else nullptr.
    const TGridClassInfo* AutoMarginFactsOf(fw::TControl* C);
    void ApplyAutoMarginsTo(fw::TControl* C, const TGridClassInfo& Facts, double W, double H);
    void PlaceAutoMarginsAndAlignedChildren();
    void PlaceAlignedChildren(TAlignedChildren& Aligned);
    /// Repaints every child; InvalidatedForm, when not nil, is the form the pass repaints whole.
    void RepaintChildren(fw::TCommonCustomForm* InvalidatedForm);
    /// Whether no child has children of its own (controls, effects or any other object).
    bool ChildrenAreLeaves();
    void FinishPass();
    /// When the record of the last pass says a pass now would leave every child where it is,
    /// writes again only what no stamp watches and answers true; else false, and the pass runs.
    bool RepeatRecordedPass();
    // The steps of a pass, in order: the repeat above, the per-pass state, the height classes,
    // the rows (one child at a time, each row closed as the next would overflow it), the tab
    // order, the auto height or clipping, the closing sweep, the record, the repaint.
    struct TPassCursor;
    /// Resets what one pass keeps and makes sure of the buttons whose height the grid keeps;
    /// false when a designer drop it applied freed the grid.
    bool BeginGridPass(const fw::TLiveGuard<TQuarvelLayout>& Guard);
    /// Places every child of List in rows and closes the last row; false when a handler freed
    /// the grid.
    bool PlaceRows(const QList<fw::TControl*>& List, TPassCursor& Cursor, const fw::TLiveGuard<TQuarvelLayout>& Guard);
    /// Gives the child at Index its width and column, closing the row before it when it does
    /// not fit; a handler that frees the child passes it by.
    void PlaceChild(const QList<fw::TControl*>& List, qsizetype Index, TPassCursor& Cursor,
        const fw::TLiveGuard<TQuarvelLayout>& Guard);
    /// The single renumbering of the tab order the rows owed.
    void PayDeferredTabOrder();
    float AvailableWidth() const;
    /// The class object of Child for this pass: answered from the child's record while the pass
    /// runs (inline, since the rows ask for it many times per child), else looked up.
    TQuarvelCSS* PassCSS(fw::TControl* Child);
    TQuarvelCSS* FindPassCSS(fw::TControl* Child);
    // the expandable panel, known only by its class name and published properties
    static bool IsAdvancedPanel(const fw::TControl* Child);
    static bool PanelSizesItself(fw::TControl* Child);
    static bool IsCollapsedPanel(fw::TControl* Child, float& HeaderHeight);
    // row sweeps
    void ApplyRowDefaultHeights(TPassRow& Row);
    float PlaceRowAndApplyViewportHeights(TPassRow& Row, float RowTop, float M);
    void PlaceRowFinally(TPassRow& Row, float RowTop, float M);
    void SizeLabelInRow(TRowMember& Label, const TPassRow& Row, float M);
    /// Moves the member's control to Top, as ChangeRowMember does.
    static void MoveRowMemberTo(TRowMember& Member, float Top);
    /// Runs Change on the member's control. A handler it runs may free the control: the member
    /// then stays in the row with no control, which the row's later steps pass by.
    template <class TChange> static void ChangeRowMember(TRowMember& Member, TChange&& Change);
    /// GetVerticallyAlignedTop with the child's class object at hand.
    float AlignedTopIn(fw::TControl* Child, const TQuarvelCSS* CSS, float RowTop, float RowHeight) const;
    // scheduling
    uint64_t ComputeFixedSignature();
    /// The children's share of the signature: their order, bounds, margins, visibility, layout
    /// indices and class strings.
    uint64_t ChildrenFixedSignature();
    /// Whether a pass that would find the layout at rest may be skipped. When the answer took
    /// the signature, Signature keeps it: the caller's pass starts from the same state.
    bool CanSkipFixedPass(bool WithGrid, std::optional<uint64_t>& Signature);
    uint64_t FixedSignatureOr(const std::optional<uint64_t>& Known);
    /// Whether Known, a signature CanSkipFixedPass took, is one at which an application earlier
    /// in this entry changed nothing.
    bool ApplicationAtRest(const std::optional<uint64_t>& Known) const;
    void RecordFixedPass(uint64_t Signature, bool WithGrid);
    uint64_t ComputeAlignSignature(bool& HasAligned) const;
    void RealignIfChanged();
    void RefreshLayoutCore();
    void UpdatePass();
    void DoRealignLayout();
    void HandleLayoutResize();
    void AdjustChildEditAndButtonHeights();
    bool AncestorRefreshing() const;
    bool DeferWhileFrameworkUpdating();
    void LayoutTimerTick(fw::TObject* Sender);
    void MousePressTick(fw::TObject* Sender);
    void MouseSettleTick(fw::TObject* Sender);
    void RemovalTick(fw::TObject* Sender);
    void RestartTimer(uint32_t Interval, void (TQuarvelLayout::*Handler)(fw::TObject*));
    void ResumeParkedTimer();
    // deferred work: what a grid owes, as a set of these bits
    static constexpr uint8_t OwesPass = 1; ///< a pass
    static constexpr uint8_t OwesRefresh = 2; ///< a refresh, which includes the pass
    static constexpr uint8_t OwesReport = 4; ///< a child's new height: pass, auto height, report up
    enum class TDrainOrder : uint8_t { DeepestFirst, ShallowestFirst };
    /// Whether a request now arrives inside a layout entry or the Loaded calls of a read, and so
    /// is owed rather than run.
    static bool DefersUpwardWork();
    void OweLayoutWork(uint8_t Work);
    /// Does the owed work of every grid, in rounds, the first in the given order, until none is
    /// owed.
    static void DrainOwedWork(TDrainOrder First);
    void RunOwedWork();
    static void DrainAfterLoadedCalls();
    // heights
    void CallParentSetHeight(float Content);
    /// The pass, auto height and the report to the parent that follow a child's new height, each
    /// only while the grid outlives the handlers of the one before.
    void ReportHeightAfterPass();
    // painting
    void PaintRowBands();
    void PaintBreakpointIndicator();
    void PlaceHighlightOverlay();
    void RealignForPaint();

    QHash<QString, float> FBreakpoints;
    int32_t FGridColumns = 12;
    float FGutterWidth = 30;
    float FSpacingUnit = 4;
    float FRowSpacing = 8;
    bool FEqualRowHeights = true;
    bool FAutoHeight = false;
    float FDefaultControlHeight = 32;
    bool FForceDefaultHeight = false;
    bool FShowBreakpointIndicator = true;
    bool FShowLayoutIndicators = false;
    bool FUpdating = false;
    bool FTimerParked = false; ///< the watch tick stopped while the grid is not shown
    bool FResizing = false;
    bool FLayoutBlocked = false;
    bool FMouseInteracting = false;
    bool FRecentMouseInteraction = false;
    bool* FDestroyedFlag = nullptr;
    bool FCheckingVisibility = false;
    // What the grid keeps of each control it watches, one entry per control.
    std::unique_ptr<TGridChildRecords> FChildRecords;
    QList<fw::TControl*> FLayoutControlledButtons;
    const TPassRow* FVHRowControls = nullptr;
    fw::TTimer* FLayoutTimer = nullptr;
    fw::TTimer* FDropTimer = nullptr;
    bool FApplyingDrop = false;
    fw::TControl* FDragOut = nullptr;
    bool FPendingLayoutUpdate = false;
    // While a sweep applies the classes of every child, the redraw each child's spacing asks for
    // is owed and paid once after the sweep.
    bool FBatchingRedraws = false;
    bool FRedrawOwed = false;
    bool FLayoutIndicesCorrupted = false;
    bool FIsRemovingControl = false;
    bool FPerformingGridLayout = false;
    bool FRefreshingLayout = false;
    bool FAllowDesignerResize = true;
    float FMaxWidth = 0;
    bool FRestrictToQuarvel = true;
    uint32_t FDesignerActiveTime = 0;
    fw::TControl* FLastSelectedControl = nullptr;
    uint32_t FSelectionChangeTime = 0;
    bool FInitialLoadComplete = false;
    bool FInAfterConstruction = false;
    bool FHitTestsSaved = false;
    fw::TControl* FHighlightedControl = nullptr;
    fw::TRectangle* FHighlightOverlay = nullptr;
    bool FHighlightingSuspended = false;
    bool FAutoSnapToGrid = true;
    int32_t FDefaultColumnsXS = 12;
    int32_t FDefaultColumnsSM = 12;
    int32_t FDefaultColumnsMD = 6;
    int32_t FDefaultColumnsLG = 4;
    int32_t FDefaultColumnsXL = 3;
    int32_t FNextGridColumn = 0;
    int32_t FNextGridRow = 0;
    TQuarvelCSS* FQuarvelCSS = nullptr;
    fw::TPopupMenu* FContextMenu = nullptr;
    float FOriginalFormWidth = 0;
    bool FAdjustForVirtualKeyboard = false;
    int32_t FVKMessageID = 0;
    float FOriginalParentBottomMargin = 0;
    QPointer<fw::TControl> FVKParentControl;
    fw::TAlphaColor FStandardColor = 0;
    fw::TAlphaColor FHoverColor = 0;
    fw::TAlphaColor FClickedColor = 0;
    fw::TAlphaColor FEvenRowColour = 0;
    fw::TAlphaColor FOddRowColour = 0;
    QList<fw::TRectF> FRowRects;
    TBehaviour FBehaviour = TBehaviour::bhLayout;
    std::unique_ptr<THitTestManager> HTManager;
    int32_t FMinimumControlWidth = 0;
    bool FSetParentHeight = false;
    float FOffsetTop = 0;
    float FOffsetBottom = 0;
    float FLastFormWidth = 0;
    TQuarvelStyleController* FStyleController = nullptr;
    TAutoHeightEvent FOnAutoHeight;
    fw::TNotifyEvent FOnStyleChanged;
    uint32_t FGridPasses = 0;
    // Every cache, stamp and signature the passes keep, with when each is invalid.
    std::unique_ptr<TGridPassMemo> FPassMemo;
    uint32_t FApplyRuns = 0;

    using TClassInfo = TGridClassInfo;
    const TClassInfo& ClassInfo(const QString& ClassString);
    /// The control, a badge, floats over a target control.
    static bool IsTargetedBadge(const fw::TControl* Control);
    /// The class facts of a child's class string in this pass, nullptr for a child without a class
    /// object. While the pass runs, one look at the child's record answers both what its class
    /// object is and what its string means.
    const TClassInfo* PassClassInfoOrNull(fw::TControl* Child);
    bool RecordHoldsClassInfo(const TQuarvelControlData& Data, const QString& ClassString) const;
    /// ClassInfo of Child's class string, answered from Child's record while neither the string
    /// nor the facts changed.
    const TClassInfo& ClassInfoOf(fw::TControl* Child, const QString& ClassString);
    const TClassInfo& FindClassInfoOf(fw::TControl* Child, const QString& ClassString);
    const TClassInfo& ClassInfoOf(fw::TControl* Child, TQuarvelCSS* CSS)
    {
        return ClassInfoOf(Child, CSS->CSSClasses());
    }
    /// Empties the class facts when the breakpoint or the column count may have changed them.
    void CheckClassInfoCache();
    void ClearClassInfoCache();
    /// Reads the margin and padding steps of Info.Lower into Info.
    static void ReadSpacingSteps(TGridClassInfo& Info);
    // The grid's handlers, made once: assigning an equal handler again costs nothing.
    fw::TNotifyEvent FCSSChangeHandler;
    fw::TNotifyEvent FChildResizedHandler;

    // While a pass runs, the per-row tab-order renumbering is owed once, after the last row.
    bool FTabOrderDeferred = false;
    bool FTabOrderOwed = false;
    // A pass was refused between the framework's BeginUpdate and EndUpdate.
    bool FPassOwedAfterUpdate = false;
    // The work requests left to the end of the outermost entry or of the Loaded calls.
    uint8_t FOwedWork = 0;
};

} // namespace Quarvel
