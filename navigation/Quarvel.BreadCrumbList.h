#pragma once
// The breadcrumb filter-chip list: a horizontally scrolling row of removable chips, one per item,
// each an advanced button with a small "X" that removes its item. The items' filter indexes make
// one filter string. The list is 40 high.

#include "controls/Quarvel.ButtonStyle.h"
#include "core/Quarvel.CSSHolder.h"
#include "core/Quarvel.Types.h"

#include "framework/Collections.h"
#include "framework/Controls.h"

#include <QString>

#include <memory>

namespace fw {
class THorzScrollBox;
} // namespace fw

namespace Quarvel {

class TQuarvelAdvancedButton;

class TQuarvelBreadCrumbList;
class TQuarvelStyleController;

class TQuarvelBreadCrumbItem : public fw::TCollectionItem {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(int FilterIndex READ FilterIndex WRITE SetFilterIndex)
    Q_CLASSINFO("default:FilterIndex", "0")
public:
    TQuarvelBreadCrumbItem();
    /// Takes the default text "Item n" from its place once it is in a collection.
    void SetCollection(fw::TCollection* Value) override;

    const QString& Text() const { return FText; }
    void SetText(const QString& Value);
    int32_t FilterIndex() const { return FFilterIndex; }
    void SetFilterIndex(int32_t Value);
    /// The item's current chip and close button (owned by the list), nullptr between rebuilds.
    TQuarvelAdvancedButton* Button() const { return FButton; }
    TQuarvelAdvancedButton* CloseButton() const { return FCloseButton; }

protected:
    QString GetDisplayName() const override;

private:
    friend class TQuarvelBreadCrumbList;
    QString FText;
    int32_t FFilterIndex = 0;
    bool FNamed = false;
    TQuarvelAdvancedButton* FButton = nullptr;
    TQuarvelAdvancedButton* FCloseButton = nullptr;
};

class TQuarvelBreadCrumbItems : public fw::TOwnedCollection {
    Q_OBJECT
public:
    explicit TQuarvelBreadCrumbItems(fw::TPersistent* AOwner);
    TQuarvelBreadCrumbItem* Add();
    TQuarvelBreadCrumbItem* GetItem(int32_t Index) const;
    /// The owning list; EInvalidCast when the owner is something else, nullptr without one.
    TQuarvelBreadCrumbList* OwnerList() const;

protected:
    void Update(fw::TCollectionItem* Item) override;
};

class TQuarvelBreadCrumbList : public fw::TControl, public TQuarvelCSSClient {
    Q_OBJECT
    Q_MOC_INCLUDE("core/Quarvel.Types.h")
    Q_MOC_INCLUDE("core/Quarvel.StyleController.h")
    Q_PROPERTY(Quarvel::TQuarvelBreadCrumbItems* Items READ Items WRITE SetItems)
    Q_PROPERTY(bool Sorted READ Sorted WRITE SetSorted)
    Q_CLASSINFO("default:Sorted", "false")
    Q_PROPERTY(Quarvel::AdvancedButtonEnums::TQuarvelButtonStyle ButtonStyle READ ButtonStyle WRITE SetButtonStyle)
    Q_CLASSINFO("default:ButtonStyle", "bsPrimary")
    Q_PROPERTY(Quarvel::TQuarvelStyleController* StyleController READ StyleController WRITE SetStyleController)
    Q_PROPERTY(Quarvel::TQuarvelCSS* QuarvelCSS READ QuarvelCSS WRITE SetQuarvelCSS)
    Q_PROPERTY(int LayoutIndex READ LayoutIndex WRITE SetLayoutIndex)
    Q_CLASSINFO("default:LayoutIndex", "-1")
    Q_PROPERTY(fw::TNotifyEvent OnItemAdded READ OnItemAdded WRITE SetOnItemAdded)
    Q_PROPERTY(fw::TNotifyEvent OnItemRemoved READ OnItemRemoved WRITE SetOnItemRemoved)
public:
    static constexpr float ListHeight = 40;

    explicit TQuarvelBreadCrumbList(fw::TComponent* AOwner);
    /// The place kept in the control's record, even while a grid hides the control; -1 for none.
    int32_t LayoutIndex() const;
    ~TQuarvelBreadCrumbList() override;

    TQuarvelBreadCrumbItems* Items() const { return FItems.get(); }
    void SetItems(TQuarvelBreadCrumbItems* Value);
    /// Keeps the items ordered by text, ignoring case.
    bool Sorted() const { return FSorted; }
    void SetSorted(bool Value);
    /// Style of the chips; the close buttons take a contrasting dark or light style.
    TQuarvelButtonStyle ButtonStyle() const { return FButtonStyle; }
    void SetButtonStyle(TQuarvelButtonStyle Value);
    /// Handed to every chip, which then shows the controller's colour scheme.
    TQuarvelStyleController* StyleController() const { return FStyleController; }
    void SetStyleController(TQuarvelStyleController* Value);
    fw::TNotifyEvent OnItemAdded() const { return FOnItemAdded; }
    void SetOnItemAdded(const fw::TNotifyEvent& Value) { FOnItemAdded = Value; }
    fw::TNotifyEvent OnItemRemoved() const { return FOnItemRemoved; }
    void SetOnItemRemoved(const fw::TNotifyEvent& Value) { FOnItemRemoved = Value; }

    void AddItem(const QString& AText, int32_t AFilterIndex);
    /// Nothing for an index out of range.
    void RemoveItem(int32_t Index);
    void Clear();
    /// The filter indexes in item order, joined by ", ".
    QString FilterString() const;
    void BeginUpdate() override;
    void EndUpdate() override;
    /// The scroll box that holds the chips.
    fw::THorzScrollBox* ScrollBox() const { return FScrollBox; }

    void AddCSSClass(const QString& ClassName);
    void RemoveCSSClass(const QString& ClassName);
    bool HasCSSClass(const QString& ClassName);
    void ToggleCSSClass(const QString& ClassName);
    void ClearCSSClasses();
    QString GetComputedCSS();
    void SetColumn(int32_t Size);
    void SetColumn(int32_t Size, int32_t SmallSize);
    void SetColumn(int32_t Size, int32_t SmallSize, int32_t MediumSize);
    void SetColumn(int32_t Size, int32_t SmallSize, int32_t MediumSize, int32_t LargeSize);
    void SetColumn(int32_t Size, int32_t SmallSize, int32_t MediumSize, int32_t LargeSize, int32_t XLargeSize);
    void StartNewRow(bool Value);
    void StartNewRow(TQuarvelBreakpoint Breakpoint);
    void OptimizeForRowSharing();

    void SetBounds(float X, float Y, float AWidth, float AHeight) override;
    void Loaded() override;

protected:
    void Notification(fw::TComponent* AComponent, fw::TOperation Operation) override;
    void ParentChanged() override;
    void Resize() override;
    fw::TSizeF GetDefaultSize() const override { return { 200, ListHeight }; }

private:
    friend class TQuarvelBreadCrumbItems;
    void RebuildChips();
    void SortItems();
    void CloseClick(fw::TObject* Sender);
    void ApplyCloseStyle(TQuarvelAdvancedButton* Close) const;
    /// Under a grid the list asks the grid for its height instead of refusing the grid's.
    bool RequestGridHeight();
    bool IsDestroying() const;
    bool IsLoading() const;

    std::unique_ptr<TQuarvelBreadCrumbItems> FItems;
    bool FSorted = false;
    TQuarvelButtonStyle FButtonStyle = TQuarvelButtonStyle::bsPrimary;
    TQuarvelStyleController* FStyleController = nullptr;
    fw::TNotifyEvent FOnItemAdded;
    fw::TNotifyEvent FOnItemRemoved;
    fw::THorzScrollBox* FScrollBox = nullptr;
    int32_t FUpdateCount = 0;
    bool FRequestingHeight = false;
};

void RegisterBreadCrumbListClasses();

} // namespace Quarvel
