#pragma once
// TGridPanelLayout: a container that divides its area (less its padding) into columns and rows and
// puts each child control into one cell, or a block of cells, listed in its ControlCollection.
//
// Column widths and row heights come from their collections: Absolute sizes are taken first, Auto
// sizes fit the widest (tallest) visible control of a single span in that column (row), and
// Percent sizes share what is left in proportion to their values, so 33.33 + 33.33 + 33.34 and
// 1 + 1 + 1 divide alike. Inside its cell a control with Align Client or Contents fills the cell
// less its margins, Align Center keeps its size and sits in the middle, and any other control
// follows its Anchors: anchored on both sides of an axis it stretches along it, on one side it
// keeps to that side, on neither it is centred.
//
// A control added as a child takes the first free cell, row by row; when every cell is taken a
// row like the last one is added. While the layout is loading from a stream, its children wait
// for the stream's ControlCollection and Loaded places any child the stream left out.

#include "framework/Collections.h"
#include "framework/Controls.h"

#include <QPointer>

#include <vector>

namespace fw {

class TGridPanelLayout;

inline namespace GridPanelTypes {
Q_NAMESPACE

enum class TGridSizeStyle { Absolute, Percent, Auto };
Q_ENUM_NS(TGridSizeStyle)

} // namespace GridPanelTypes

/// One column or one row of a grid panel layout.
class TGridCellItem : public TCollectionItem {
    Q_OBJECT
    Q_PROPERTY(fw::TGridSizeStyle SizeStyle READ SizeStyle WRITE SetSizeStyle)
    Q_CLASSINFO("default:SizeStyle", "Percent")
    Q_PROPERTY(double Value READ Value WRITE SetValue)
    Q_CLASSINFO("default:Value", "nodefault")
public:
    TGridCellItem() = default;
    ~TGridCellItem() override;
    void Assign(TPersistent* Source) override;

    /// How Value is read. By default Percent.
    TGridSizeStyle SizeStyle() const { return FSizeStyle; }
    void SetSizeStyle(TGridSizeStyle Value);
    /// A share (Percent) or pixels (Absolute); unused for Auto. By default 50. A negative value
    /// counts as 0.
    double Value() const { return FValue; }
    void SetValue(double Value);

private:
    TGridSizeStyle FSizeStyle = TGridSizeStyle::Percent;
    double FValue = 50;
};

/// The ColumnCollection or the RowCollection of a grid panel layout; a change re-lays it out.
class TGridCellCollection : public TOwnedCollection {
    Q_OBJECT
public:
    explicit TGridCellCollection(TGridPanelLayout* AOwner);

    TGridCellItem* Add() { return static_cast<TGridCellItem*>(TCollection::Add()); }
    TGridCellItem* Items(int32_t Index) const { return static_cast<TGridCellItem*>(TCollection::Items(Index)); }

protected:
    void Update(TCollectionItem* Item) override;
};

/// Where one control sits: its column and row (-1 while it has no cell) and how many cells it
/// spans each way.
class TGridControlItem : public TCollectionItem {
    Q_OBJECT
    Q_PROPERTY(fw::TControl* Control READ Control WRITE SetControl)
    Q_PROPERTY(int Column READ Column WRITE SetColumn)
    Q_CLASSINFO("default:Column", "-1")
    Q_PROPERTY(int Row READ Row WRITE SetRow)
    Q_CLASSINFO("default:Row", "-1")
    Q_PROPERTY(int ColumnSpan READ ColumnSpan WRITE SetColumnSpan)
    Q_CLASSINFO("default:ColumnSpan", "1")
    Q_PROPERTY(int RowSpan READ RowSpan WRITE SetRowSpan)
    Q_CLASSINFO("default:RowSpan", "1")
public:
    TGridControlItem() = default;
    ~TGridControlItem() override;
    /// Copies the cell and spans; the control only when it is already a child of this item's
    /// layout (or the item belongs to none).
    void Assign(TPersistent* Source) override;

    /// The control placed. Setting one makes it a child of the layout and drops any other item
    /// of the collection that held it.
    TControl* Control() const { return FControl; }
    void SetControl(TControl* Value);
    int32_t Column() const { return FColumn; }
    void SetColumn(int32_t Value);
    int32_t Row() const { return FRow; }
    void SetRow(int32_t Value);
    /// At least 1; a smaller value counts as 1.
    int32_t ColumnSpan() const { return FColumnSpan; }
    void SetColumnSpan(int32_t Value);
    int32_t RowSpan() const { return FRowSpan; }
    void SetRowSpan(int32_t Value);

    /// The layout of the collection, or nullptr.
    TGridPanelLayout* GridPanel() const;

private:
    QPointer<TControl> FControl;
    int32_t FColumn = -1;
    int32_t FRow = -1;
    int32_t FColumnSpan = 1;
    int32_t FRowSpan = 1;
};

class TGridControlCollection : public TOwnedCollection {
    Q_OBJECT
public:
    explicit TGridControlCollection(TGridPanelLayout* AOwner);

    TGridControlItem* Add() { return static_cast<TGridControlItem*>(TCollection::Add()); }
    TGridControlItem* Items(int32_t Index) const { return static_cast<TGridControlItem*>(TCollection::Items(Index)); }
    /// Puts AControl into the cell (AColumn, ARow), or with -1 for either into the first free
    /// cell (adding a row when none is free), and makes it a child of the layout. A control
    /// already listed only moves. Returns its item.
    TGridControlItem* AddControl(TControl* AControl, int32_t AColumn = -1, int32_t ARow = -1);
    /// Drops the item of AControl; the control stays where it is.
    void RemoveControl(TControl* AControl);
    /// The index of the item holding AControl, or -1.
    int32_t IndexOf(const TControl* AControl) const;
    /// The control whose cell block covers (AColumn, ARow), or nullptr.
    TControl* ControlItems(int32_t AColumn, int32_t ARow) const;

protected:
    void Update(TCollectionItem* Item) override;
};

class TGridPanelLayout : public TControl {
    Q_OBJECT
    Q_PROPERTY(fw::TGridCellCollection* ColumnCollection READ ColumnCollection WRITE SetColumnCollection)
    Q_PROPERTY(fw::TGridCellCollection* RowCollection READ RowCollection WRITE SetRowCollection)
    Q_PROPERTY(fw::TGridControlCollection* ControlCollection READ ControlCollection WRITE SetControlCollection)
    // A layout never takes pointer input itself.
    Q_CLASSINFO("default:HitTest", "false")
public:
    using TSizeStyle = TGridSizeStyle;
    using TColumnItem = TGridCellItem;
    using TRowItem = TGridCellItem;
    using TControlItem = TGridControlItem;

    explicit TGridPanelLayout(TComponent* AOwner);
    ~TGridPanelLayout() override;

    /// By default two columns of 50 per cent. Assigning copies the items.
    TGridCellCollection* ColumnCollection() const { return FColumnCollection.get(); }
    void SetColumnCollection(TGridCellCollection* Value);
    /// By default two rows of 50 per cent. Assigning copies the items.
    TGridCellCollection* RowCollection() const { return FRowCollection.get(); }
    void SetRowCollection(TGridCellCollection* Value);
    /// The placed controls. Assigning copies the items.
    TGridControlCollection* ControlCollection() const { return FControlCollection.get(); }
    void SetControlCollection(TGridControlCollection* Value);

    /// The rectangle of the cell (AColumn, ARow) in local coordinates for the current size; an
    /// empty rectangle for a cell that does not exist.
    TRectF CellRect(int32_t AColumn, int32_t ARow) const;
    /// Every cell of the grid, column count times row count.
    int32_t CellCount() const { return FColumnCollection->Count() * FRowCollection->Count(); }

    void Loaded() override;

protected:
    TSizeF GetDefaultSize() const override { return { 200, 200 }; }
    void DoRealign() override;
    void DoAddObject(TFmxObject* AObject) override;
    void DoInsertObject(int32_t AIndex, TFmxObject* AObject) override;
    void DoRemoveObject(TFmxObject* AObject) override;

private:
    friend class TGridControlItem;
    friend class TGridControlCollection;

    /// The left (top) edge of every column (row) and the right (bottom) edge of the last.
    void ComputeEdges(std::vector<float>& ColumnEdges, std::vector<float>& RowEdges) const;
    void ComputeAxisEdges(
        const TGridCellCollection* Cells, bool Columns, float Start, float Length, std::vector<float>& Edges) const;
    void PlaceControl(TControl* AControl, const TRectF& Cell) const;
    /// One pass over the items; false when a handler freed the layout meanwhile.
    bool PlaceControls(const TLiveGuard<TGridPanelLayout>& Guard);
    /// Lists a new child in the first free cell unless an item already holds it.
    void AdoptChild(TFmxObject* AObject);
    bool FindFreeCell(int32_t& AColumn, int32_t& ARow) const;

    std::unique_ptr<TGridCellCollection> FColumnCollection;
    std::unique_ptr<TGridCellCollection> FRowCollection;
    std::unique_ptr<TGridControlCollection> FControlCollection;
    // Reused by every pass, so that laying out allocates nothing once the grid has its shape.
    std::vector<float> FColumnEdges;
    std::vector<float> FRowEdges;
    // Set while an item parents its control here: the item lists it, not AdoptChild.
    bool FAdopting = false;
};

} // namespace fw
