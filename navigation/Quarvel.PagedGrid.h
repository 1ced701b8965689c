#pragma once
// The paged grid: a container that places its own children in cells of a column-and-row grid
// chosen per breakpoint and splits them into pages that slide sideways. Items are ordered by
// their layout index, which the grid keeps unique when code or the designer changes one.

#include "controls/Quarvel.ButtonStyle.h"
#include "core/Quarvel.CSSHolder.h"
#include "core/Quarvel.StyleController.Link.h"
#include "core/Quarvel.Types.h"

#include "framework/Clock.h"
#include "framework/Controls.h"
#include "framework/Threads.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QVector>

#include <array>
#include <cstdint>
#include <memory>

namespace fw {
class TBitmap;
class TCanvas;
class TTimer;
} // namespace fw

namespace Quarvel {

class TQuarvelStyleController;
class TQuarvelPagedGrid;

inline namespace PagedGridEnums {
Q_NAMESPACE

/// What the breakpoint follows: the client width of the grid's form, or the grid's own width.
enum class TQuarvelBreakpointSource : uint8_t { bsForm, bsControl };
Q_ENUM_NS(TQuarvelBreakpointSource)

enum class TQuarvelGridBreakpoint : uint8_t { gbXS, gbSM, gbMD, gbLG, gbXL, gbXXL };
Q_ENUM_NS(TQuarvelGridBreakpoint)

/// rsEqual: the rows of a page share one height; rsContent: each row is as tall as its tallest item.
enum class TQuarvelRowSizing : uint8_t { rsEqual, rsContent };
Q_ENUM_NS(TQuarvelRowSizing)

/// Where an item sits in its cell when it is not stretched to the row height.
enum class TQuarvelCellAlign : uint8_t { caStretch, caTop, caCenter, caBottom };
Q_ENUM_NS(TQuarvelCellAlign)

} // namespace PagedGridEnums

/// Six counts, one per breakpoint. A positive count applies at its breakpoint; 0 inherits the next
/// smaller breakpoint's; -1 means automatic and stops the inheritance.
class TQuarvelBreakpointCounts : public fw::TPersistent {
    Q_OBJECT
    Q_PROPERTY(int XS READ XS WRITE SetXS)
    Q_CLASSINFO("default:XS", "nodefault")
    Q_CLASSINFO("stored:XS", "IsXSStored")
    Q_PROPERTY(int SM READ SM WRITE SetSM)
    Q_CLASSINFO("default:SM", "0")
    Q_PROPERTY(int MD READ MD WRITE SetMD)
    Q_CLASSINFO("default:MD", "0")
    Q_PROPERTY(int LG READ LG WRITE SetLG)
    Q_CLASSINFO("default:LG", "0")
    Q_PROPERTY(int XL READ XL WRITE SetXL)
    Q_CLASSINFO("default:XL", "0")
    Q_PROPERTY(int XXL READ XXL WRITE SetXXL)
    Q_CLASSINFO("default:XXL", "0")
public:
    TQuarvelBreakpointCounts(TQuarvelPagedGrid* AOwner, int32_t ADefaultXS);
    void Assign(fw::TPersistent* Source) override;

    /// 0..100; the value given at creation is not written to streams.
    int32_t XS() const { return FValues[0]; }
    void SetXS(int32_t Value) { SetValue(0, Value); }
    /// -1..100 each; by default 0 (inherit).
    int32_t SM() const { return FValues[1]; }
    void SetSM(int32_t Value) { SetValue(1, Value); }
    int32_t MD() const { return FValues[2]; }
    void SetMD(int32_t Value) { SetValue(2, Value); }
    int32_t LG() const { return FValues[3]; }
    void SetLG(int32_t Value) { SetValue(3, Value); }
    int32_t XL() const { return FValues[4]; }
    void SetXL(int32_t Value) { SetValue(4, Value); }
    int32_t XXL() const { return FValues[5]; }
    void SetXXL(int32_t Value) { SetValue(5, Value); }
    Q_INVOKABLE bool IsXSStored() const { return FValues[0] != FDefaultXS; }

    /// Stores all six (clamped) and refreshes the owner once, changed or not.
    void SetAll(int32_t AXS, int32_t ASM, int32_t AMD, int32_t ALG, int32_t AXL, int32_t AXXL);
    /// The count at ABreakpoint: the first non-zero value walking down to XS; automatic gives 0.
    int32_t Resolve(TQuarvelGridBreakpoint ABreakpoint) const;

private:
    void SetValue(int32_t Index, int32_t Value);
    static int32_t Clamped(int32_t Index, int32_t Value);
    void RefreshOwner();

    TQuarvelPagedGrid* FOwner = nullptr;
    std::array<int32_t, 6> FValues {};
    int32_t FDefaultXS = 0;
};

/// One item of the order: the control, its layout index (-1 for none) and its child position.
struct TOrderEntry {
    fw::TControl* Control = nullptr;
    int32_t Key = -1;
    int32_t Pos = 0;
};

class TQuarvelPagedGrid : public fw::TControl, public IQuarvelLayoutIndexHost, public TQuarvelCSSClient {
    Q_OBJECT
    Q_INTERFACES(Quarvel::IQuarvelLayoutIndexHost)
    Q_MOC_INCLUDE("core/Quarvel.StyleController.h")
    Q_PROPERTY(Quarvel::TQuarvelBreakpointCounts* Columns READ Columns WRITE SetColumns)
    Q_PROPERTY(Quarvel::TQuarvelBreakpointCounts* Rows READ Rows WRITE SetRows)
    Q_PROPERTY(Quarvel::PagedGridEnums::TQuarvelBreakpointSource BreakpointSource READ BreakpointSource WRITE
            SetBreakpointSource)
    Q_CLASSINFO("default:BreakpointSource", "bsForm")
    Q_PROPERTY(float ColumnGap READ ColumnGap WRITE SetColumnGap)
    Q_CLASSINFO("default:ColumnGap", "8")
    Q_PROPERTY(float RowGap READ RowGap WRITE SetRowGap)
    Q_CLASSINFO("default:RowGap", "8")
    Q_PROPERTY(float RowHeight READ RowHeight WRITE SetRowHeight)
    Q_CLASSINFO("default:RowHeight", "0")
    Q_PROPERTY(float MinRowHeight READ MinRowHeight WRITE SetMinRowHeight)
    Q_CLASSINFO("default:MinRowHeight", "0")
    Q_PROPERTY(float MinColumnWidth READ MinColumnWidth WRITE SetMinColumnWidth)
    Q_CLASSINFO("default:MinColumnWidth", "0")
    Q_PROPERTY(bool AutoHeight READ AutoHeight WRITE SetAutoHeight)
    Q_CLASSINFO("default:AutoHeight", "false")
    Q_PROPERTY(Quarvel::PagedGridEnums::TQuarvelRowSizing RowSizing READ RowSizing WRITE SetRowSizing)
    Q_CLASSINFO("default:RowSizing", "rsEqual")
    Q_PROPERTY(Quarvel::PagedGridEnums::TQuarvelCellAlign CellAlign READ CellAlign WRITE SetCellAlign)
    Q_CLASSINFO("default:CellAlign", "caStretch")
    Q_PROPERTY(int PageIndex READ PageIndex WRITE SetPageIndex)
    Q_CLASSINFO("default:PageIndex", "0")
    Q_PROPERTY(bool WrapAround READ WrapAround WRITE SetWrapAround)
    Q_CLASSINFO("default:WrapAround", "false")
    Q_PROPERTY(bool Animate READ Animate WRITE SetAnimate)
    Q_CLASSINFO("default:Animate", "true")
    Q_PROPERTY(bool Swipe READ Swipe WRITE SetSwipe)
    Q_CLASSINFO("default:Swipe", "true")
    Q_PROPERTY(bool WheelPaging READ WheelPaging WRITE SetWheelPaging)
    Q_CLASSINFO("default:WheelPaging", "true")
    Q_PROPERTY(bool ShowIndicator READ ShowIndicator WRITE SetShowIndicator)
    Q_CLASSINFO("default:ShowIndicator", "true")
    Q_PROPERTY(bool HideSinglePageIndicator READ HideSinglePageIndicator WRITE SetHideSinglePageIndicator)
    Q_CLASSINFO("default:HideSinglePageIndicator", "true")
    Q_PROPERTY(bool ShowArrows READ ShowArrows WRITE SetShowArrows)
    Q_CLASSINFO("default:ShowArrows", "true")
    Q_PROPERTY(uint IndicatorColor READ IndicatorColor WRITE SetIndicatorColor)
    Q_CLASSINFO("default:IndicatorColor", "$66808080")
    Q_PROPERTY(uint ArrowColor READ ArrowColor WRITE SetArrowColor)
    Q_CLASSINFO("default:ArrowColor", "$B3000000")
    Q_PROPERTY(uint BackgroundColor READ BackgroundColor WRITE SetBackgroundColor)
    Q_CLASSINFO("default:BackgroundColor", "0")
    Q_PROPERTY(float CornerRadius READ CornerRadius WRITE SetCornerRadius)
    Q_CLASSINFO("default:CornerRadius", "0")
    Q_PROPERTY(Quarvel::AdvancedButtonEnums::TQuarvelButtonStyle AccentStyle READ AccentStyle WRITE SetAccentStyle)
    Q_CLASSINFO("default:AccentStyle", "bsPrimary")
    Q_PROPERTY(uint AccentColor READ AccentColor WRITE SetAccentColor)
    Q_CLASSINFO("default:AccentColor", "$FF007BFF")
    Q_PROPERTY(Quarvel::TQuarvelStyleController* StyleController READ StyleController WRITE SetStyleController)
    Q_PROPERTY(Quarvel::TQuarvelCSS* QuarvelCSS READ QuarvelCSS WRITE SetQuarvelCSS)
    Q_PROPERTY(int LayoutIndex READ LayoutIndex WRITE SetLayoutIndex)
    Q_CLASSINFO("default:LayoutIndex", "-1")
    Q_PROPERTY(bool ShowLayoutIndicators READ ShowLayoutIndicators WRITE SetShowLayoutIndicators STORED false)
    Q_PROPERTY(fw::TNotifyEvent OnPageChange READ OnPageChange WRITE SetOnPageChange)
    Q_PROPERTY(fw::TNotifyEvent OnLayoutChange READ OnLayoutChange WRITE SetOnLayoutChange)
public:
    /// The grid's own clickable parts.
    enum class TPart : uint8_t { ppNone, ppPrev, ppNext, ppDot };

    explicit TQuarvelPagedGrid(fw::TComponent* AOwner);
    ~TQuarvelPagedGrid() override;

    // ---- settings (every setter ignores an unchanged value)
    /// Columns per breakpoint; by default XS 2, others inherit. Assigning copies and refreshes.
    TQuarvelBreakpointCounts* Columns() const { return FColumns.get(); }
    void SetColumns(TQuarvelBreakpointCounts* Value) { FColumns->Assign(Value); }
    /// Rows per page per breakpoint; by default XS 2, others inherit.
    TQuarvelBreakpointCounts* Rows() const { return FRows.get(); }
    void SetRows(TQuarvelBreakpointCounts* Value) { FRows->Assign(Value); }
    /// By default bsForm.
    TQuarvelBreakpointSource BreakpointSource() const { return FBreakpointSource; }
    void SetBreakpointSource(TQuarvelBreakpointSource Value);
    /// Gaps between columns and rows; by default 8, negative taken as 0.
    float ColumnGap() const { return FColumnGap; }
    void SetColumnGap(float Value);
    float RowGap() const { return FRowGap; }
    void SetRowGap(float Value);
    /// A fixed row height; by default 0 (none).
    float RowHeight() const { return FRowHeight; }
    void SetRowHeight(float Value);
    /// The least row height that decides how many rows fit; by default 0 (none).
    float MinRowHeight() const { return FMinRowHeight; }
    void SetMinRowHeight(float Value);
    /// The least column width that caps the column count; by default 0 (none).
    float MinColumnWidth() const { return FMinColumnWidth; }
    void SetMinColumnWidth(float Value);
    /// Size the grid's height to its content. By default false.
    bool AutoHeight() const { return FAutoHeight; }
    void SetAutoHeight(bool Value);
    /// By default rsEqual.
    TQuarvelRowSizing RowSizing() const { return FRowSizing; }
    void SetRowSizing(TQuarvelRowSizing Value);
    /// By default caStretch.
    TQuarvelCellAlign CellAlign() const { return FCellAlign; }
    void SetCellAlign(TQuarvelCellAlign Value);
    /// The page shown; by default 0. A change slides there unless designing.
    int32_t PageIndex() const { return FPageIndex; }
    void SetPageIndex(int32_t Value);
    /// The arrows, swipes and keys go from the last page to the first and back. By default false.
    bool WrapAround() const { return FWrapAround; }
    void SetWrapAround(bool Value) { FWrapAround = Value; }
    /// Slide between pages. By default true.
    bool Animate() const { return FAnimate; }
    void SetAnimate(bool Value) { FAnimate = Value; }
    /// Drag, pan and the horizontal wheel turn pages. By default true.
    bool Swipe() const { return FSwipe; }
    void SetSwipe(bool Value) { FSwipe = Value; }
    /// The vertical wheel turns pages. By default true.
    bool WheelPaging() const { return FWheelPaging; }
    void SetWheelPaging(bool Value) { FWheelPaging = Value; }
    /// Page dots in a band at the bottom. By default true.
    bool ShowIndicator() const { return FShowIndicator; }
    void SetShowIndicator(bool Value);
    /// No band while there is one page. By default true.
    bool HideSinglePageIndicator() const { return FHideSinglePageIndicator; }
    void SetHideSinglePageIndicator(bool Value);
    /// Round previous and next buttons over the items. By default true.
    bool ShowArrows() const { return FShowArrows; }
    void SetShowArrows(bool Value);
    /// The dots of the other pages. By default $66808080.
    fw::TAlphaColor IndicatorColor() const { return FIndicatorColor; }
    void SetIndicatorColor(fw::TAlphaColor Value);
    /// The arrow circles. By default $B3000000.
    fw::TAlphaColor ArrowColor() const { return FArrowColor; }
    void SetArrowColor(fw::TAlphaColor Value);
    /// By default 0 (nothing drawn).
    fw::TAlphaColor BackgroundColor() const { return FBackgroundColor; }
    void SetBackgroundColor(fw::TAlphaColor Value);
    /// Of the background; by default 0, negative taken as 0.
    float CornerRadius() const { return FCornerRadius; }
    void SetCornerRadius(float Value);
    /// The current dot and the page text; by default bsPrimary.
    TQuarvelButtonStyle AccentStyle() const { return FAccentStyle; }
    void SetAccentStyle(TQuarvelButtonStyle Value);
    /// Used under bsCustomColour; by default $FF007BFF.
    fw::TAlphaColor AccentColor() const { return FAccentColor; }
    void SetAccentColor(fw::TAlphaColor Value);
    /// Read for the accent under bsColorScheme. By default none.
    TQuarvelStyleController* StyleController() const { return FStyleController; }
    void SetStyleController(TQuarvelStyleController* Value);
    /// The place kept in the control's record, even while a grid hides the control; -1 for none.
    int32_t LayoutIndex() const;
    /// Badges with the items' layout indices; only while designing, never stored.
    bool ShowLayoutIndicators() const { return FShowLayoutIndicators; }
    void SetShowLayoutIndicators(bool Value);
    fw::TNotifyEvent OnPageChange() const { return FOnPageChange; }
    void SetOnPageChange(const fw::TNotifyEvent& Value) { FOnPageChange = Value; }
    fw::TNotifyEvent OnLayoutChange() const { return FOnLayoutChange; }
    void SetOnLayoutChange(const fw::TNotifyEvent& Value) { FOnLayoutChange = Value; }

    // ---- results of the last pass
    int32_t ItemCount() const { return int32_t(FItems.size()); }
    int32_t PageCount() const { return std::max(1, FPageCount); }
    int32_t ItemsPerPage() const { return std::max(1, FColCount * FRowCount); }
    int32_t ColumnCount() const { return FColCount; }
    int32_t RowCount() const { return FRowCount; }
    /// Rows used by page 0.
    int32_t UsedRows() const { return FUsedRows; }
    TQuarvelGridBreakpoint Breakpoint() const { return FBreakpoint; }
    QString BreakpointName() const;
    /// Where scrolling stands, in pages (equals PageIndex at rest).
    float Offset() const { return FOffset; }
    /// The content rectangle of the last pass (padding and indicator band left out).
    const fw::TRectF& ContentRect() const { return FContent; }
    float CellWidth() const { return FCellW; }
    /// The row height of page 0 with rsEqual; 0 with rsContent.
    float CellHeight() const { return FCellH; }
    /// Index of the first item of page APage (the item count for APage = PageCount).
    int32_t PageFirstItem(int32_t APage) const;
    int32_t PageEndItem(int32_t APage) const;
    int32_t ItemPage(int32_t AItem) const;
    int32_t ItemColumn(int32_t AItem) const;
    /// Whether the page dots band shows.
    bool IndicatorShows() const;
    float IndicatorBand() const { return IndicatorShows() ? 28.0f : 0.0f; }
    bool IsAnimating() const;
    bool IsDragging() const { return FDragging; }
    /// Set after each pass while designing: the designer passes clicks on when there are pages.
    bool DesignInteractive() const { return FDesignInteractive; }

    // ---- methods
    /// Realigns (runs the layout pass) and repaints, unless the grid is being destroyed.
    void Refresh();
    /// The ordered item at AIndex; raises EArgumentOutOfRangeException outside the items.
    fw::TControl* GetItem(int32_t AIndex) const;
    /// The control's layout index, read from its published LayoutIndex or its layout record.
    static int32_t ItemLayoutIndex(fw::TControl* AControl);
    void NextPage();
    void PrevPage();
    void GoToPage(int32_t AIndex, bool AAnimate = true);
    /// The page of the control's item; -1 when the control is not an item.
    int32_t PageOf(fw::TControl* AControl) const;
    void ShowItem(fw::TControl* AControl, bool AAnimate = true);
    /// The part of the grid at a local point, and the dot's page for ppDot (else -1).
    TPart HitTestParts(const fw::TPointF& P, int32_t& Dot) const;
    /// The rectangles of the arrow buttons and of page dot I (local coordinates).
    fw::TRectF PrevArrowRect() const;
    fw::TRectF NextArrowRect() const;
    fw::TRectF DotRect(int32_t I) const;
    /// True when the dots do not fit and "n / m" shows instead.
    bool IndicatorIsCompact() const;

    void LayoutIndexChanged(fw::TControl* Control, int32_t OldIndex, int32_t NewIndex) override;

    void Loaded() override;
    void MouseDown(fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y) override;
    void MouseMove(fw::TShiftState Shift, float X, float Y) override;
    void MouseUp(fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y) override;
    void MouseWheel(fw::TShiftState Shift, int32_t WheelDelta, bool& Handled) override;
    bool TakePointer(fw::TControl* Pressed, const fw::TPointF& PressPoint, const fw::TPointF& ScenePoint) override;
    fw::TControl* ObjectAtPoint(const fw::TPointF& AScenePoint) override;
    void CMGesture(fw::TGestureEventInfo& EventInfo) override;

    /// The design-time drag's hinted page (-1 for none) and the picture of it.
    int32_t DropHint() const { return FDropHint; }
    fw::TBitmap* Peek() const { return FPeek.get(); }
    /// The design-time watch: what the watch timer runs every tick (tests call it directly).
    void WatchTick();

protected:
    void Notification(fw::TComponent* AComponent, fw::TOperation Operation) override;
    void DoAddObject(fw::TFmxObject* AObject) override;
    void DoRemoveObject(fw::TFmxObject* AObject) override;
    void Paint() override;
    void AfterPaint() override;
    void PaintChildren(fw::TCanvas* ACanvas, const fw::TMatrix& AMatrix) override;
    void DoRealign() override;
    void Resize() override;
    fw::TSizeF GetDefaultSize() const override { return { 400, 300 }; }

    virtual void DoPageChange();
    virtual void DoLayoutChange();

private:
    friend class TPagedGridPass;

    // model (Quarvel.PagedGrid.cpp)
    bool IsDesigning() const;
    bool IsLoading() const;
    bool IsDestroying() const;
    bool AcceptsChild(const fw::TControl* C) const;
    void BuildOrder(QVector<TOrderEntry>& Entries, bool VisibleOnly) const;
    bool OrderDiffers() const;
    void WriteChildIndex(fw::TControl* C, int32_t Value);
    int32_t LargestIndex(const fw::TControl* Except) const;
    void CompactIndices();
    void StyleControllerChanged(fw::TObject* Sender);
    void SetSetting(float& Field, float Value);

    // layout pass (Quarvel.PagedGrid.Pass.cpp)
    TQuarvelGridBreakpoint CurrentBreakpoint() const;
    static float ContentExtent(const fw::TControl* C, int32_t Depth);
    float NaturalHeight(fw::TControl* C);
    float CellNeed(int32_t I) const;
    void Paginate(int32_t R, bool Fit, float Available, int32_t FromPage = 0);
    void LayoutPass();
    void SizeRows();
    float RowNeed(int32_t I) const;
    float SizeContentPage(int32_t P);
    void SizeEqualPage(int32_t P, float H);
    void ApplyAutoHeight(float ContentHeight);
    void PlaceItems();
    void PlaceRange(int32_t First, int32_t End);
    bool PlacesOnlyInView() const;
    void PagesInView(int32_t& Lo, int32_t& Hi) const;
    void PlaceInView();
    void NoteInView();
    bool CanAppend(const fw::TControl* C) const;
    bool BandSettled(int32_t Count) const;
    bool AppendItem(fw::TControl* C);
    void AppendPass(fw::TControl* C);
    void WatchTimer(fw::TObject* Sender);
    bool ContentChanged();
    float PageStride() const { return std::max(1.0f, FContent.Width() + FColumnGap); }
    void ComputeContent();

    // paging and input (Quarvel.PagedGrid.Paging.cpp)
    void SetOffset(float Value);
    void AnimTimer(fw::TObject* Sender);
    void StopAnimation();
    void DragStart(float X, float Y);
    void DragAddSample(float X);
    void DragMove(float X);
    void DragEnd(float X);
    bool ArrowsShow() const;
    bool PrevLive() const;
    bool NextLive() const;
    fw::TAlphaColor EffectiveAccent() const;
    void PaintIndicator();
    void PaintArrows();
    fw::TPointF ToLocal(const fw::TPointF& ScenePoint) const;

    // designer (Quarvel.PagedGrid.Designer.cpp)
    bool CursorPos(fw::TPointF& P) const;
    int32_t DropPage(const fw::TPointF& P) const;
    int32_t MovedItem() const;
    int32_t NearestCell(int32_t A) const;
    void MoveItemTo(int32_t A, int32_t B);
    void MoveItemToPage(int32_t A, int32_t Q);
    bool HandleMovedItem();
    void RecordDragOut(fw::TControl* C);
    void ReturnDragOut();
    void DesignWatch(bool& Stop);
    void BuildPeek(int32_t Q);
    void TellDesigner();
    void PaintEmptyPlaceholder();
    void PaintLayoutIndicators();
    void PaintHintCard();
    bool DesignMouseDown(fw::TMouseButton Button, float X, float Y);

    // settings
    std::unique_ptr<TQuarvelBreakpointCounts> FColumns;
    std::unique_ptr<TQuarvelBreakpointCounts> FRows;
    TQuarvelBreakpointSource FBreakpointSource = TQuarvelBreakpointSource::bsForm;
    float FColumnGap = 8;
    float FRowGap = 8;
    float FRowHeight = 0;
    float FMinRowHeight = 0;
    float FMinColumnWidth = 0;
    bool FAutoHeight = false;
    TQuarvelRowSizing FRowSizing = TQuarvelRowSizing::rsEqual;
    TQuarvelCellAlign FCellAlign = TQuarvelCellAlign::caStretch;
    int32_t FPageIndex = 0;
    bool FWrapAround = false;
    bool FAnimate = true;
    bool FSwipe = true;
    bool FWheelPaging = true;
    bool FShowIndicator = true;
    bool FHideSinglePageIndicator = true;
    bool FShowArrows = true;
    fw::TAlphaColor FIndicatorColor = 0x66808080;
    fw::TAlphaColor FArrowColor = 0xB3000000;
    fw::TAlphaColor FBackgroundColor = 0;
    float FCornerRadius = 0;
    TQuarvelButtonStyle FAccentStyle = TQuarvelButtonStyle::bsPrimary;
    fw::TAlphaColor FAccentColor = 0xFF007BFF;
    TQuarvelStyleControllerLink FStyleController { this,
        fw::TNotifyEvent(this, &TQuarvelPagedGrid::StyleControllerChanged) };
    fw::TNotifyEvent FOnPageChange;
    fw::TNotifyEvent FOnLayoutChange;
    bool FShowLayoutIndicators = false;

    // item order
    QList<fw::TControl*> FItems;
    bool FSettingIndex = false;
    // Scratch of the order checks, kept so that the watch allocates nothing per tick.
    mutable QVector<TOrderEntry> FOrderScratch;
    // Each item's position in the child list, for painting the items in view in child order.
    QVector<int32_t> FItemPos;
    mutable QVector<std::pair<int32_t, fw::TControl*>> FPaintScratch;
    // The control children that are no items (hidden ones), counted when the items were last
    // made: any other newcomer is painted by the framework's own walk until a pass takes it in.
    int32_t FOtherChildren = 0;
    // The structure stamp at which the items were last found in the order their children give;
    // while it stands, nothing that decides the order has changed. Read only when no item's
    // index had to be read through its property, whose class may keep it out of the stamp.
    mutable uint64_t FOrderStamp = ~uint64_t(0);
    mutable bool FOrderReadsProperties = true;

    // layout results
    TQuarvelGridBreakpoint FBreakpoint = TQuarvelGridBreakpoint::gbXS;
    int32_t FColCount = 1;
    int32_t FRowCount = 1;
    int32_t FUsedRows = 1;
    int32_t FPageCount = 1;
    float FCellW = 0;
    float FCellH = 0;
    fw::TRectF FContent;
    QVector<float> FNat;
    QVector<float> FItemTop;
    QVector<float> FItemRowH;
    QVector<float> FNeed;
    QVector<fw::TPointF> FPlacedPos;
    QVector<int32_t> FPageStart;
    QVector<int32_t> FPageRows;
    QVector<int32_t> FItemPage;
    // The rows asked for (step 4 of the pass) and the size the last pass laid out.
    int32_t FRowsAsked = 1;
    fw::TSizeF FPassSize { -1, -1 };
    // The pages the last placement put in view, with a neighbour on each side.
    int32_t FInViewLo = 0;
    int32_t FInViewHi = -1;
    QHash<fw::TControl*, float> FAssignedH;
    QHash<fw::TControl*, float> FNaturalH;
    QHash<fw::TControl*, float> FLastH;
    bool FLayoutValid = false;
    bool FInPass = false;
    bool FDesignInteractive = false;
    bool FPlacing = false;

    // paging and input
    float FOffset = 0;
    float FAnimFrom = 0;
    float FAnimTo = 0;
    fw::TStopwatch FAnimWatch;
    std::unique_ptr<fw::TTimer> FAnimTimer;
    std::unique_ptr<fw::TTimer> FWatchTimer;
    int32_t FWheelAccum = 0;
    int32_t FWheelLockDir = 0;
    uint64_t FWheelLockUntil = 0;
    bool FDragging = false;
    bool FDragMoved = false;
    float FDragStartX = 0;
    float FDragStartY = 0;
    float FDragStartOffset = 0;
    std::array<std::pair<float, float>, 4> FDragSamples {};
    int32_t FDragSampleCount = 0;
    fw::TStopwatch FDragWatch;
    bool FPanDecided = false;
    QPointer<fw::TControl> FPanForward;
    fw::TGestureEventInfo FPanBegin;
    TPart FPressed = TPart::ppNone;
    int32_t FPressedDot = -1;

    // designer
    fw::TControl* FDragOut = nullptr;
    QHash<fw::TControl*, int32_t> FDragOutOrder;
    fw::TPointF FDragOutCursor;
    fw::TControl* FReturning = nullptr;
    int32_t FDropHint = -1;
    fw::TPointF FDropHintAt;
    std::unique_ptr<fw::TBitmap> FPeek;
    bool FNoHint = false;

    // Guards the queued refresh after painting: the grid may be freed before it runs.
    fw::TLivenessToken FAlive;
};

/// Registers the paged grid with the form streams.
void RegisterPagedGridClasses();

} // namespace Quarvel
