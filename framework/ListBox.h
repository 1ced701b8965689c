#pragma once
// The list box: a framed, scrolling column of items, one of which can be selected.
//
// Every line is a TListBoxItem, a styled control ("listboxitemstyle") with its own text, image
// index and selection state. Items may be made in code and given the list box as parent, or
// made through Items, the TStrings view of the same lines: adding a line there makes an item,
// deleting one frees it. The items live in an inner content control the list box moves to
// scroll; an item's Index is its place among the items. The list box takes the pointer input
// over its items itself (the items are not hit-testable), so its OnClick, OnMouseUp and
// OnKeyUp see every press and key.

#include "framework/ImageList.h"
#include "framework/Strings.h"
#include "framework/StyledControl.h"
#include "framework/TextSettings.h"

#include <QPointer>

#include <memory>

namespace fw {

class TCustomListBox;
class TListBoxContent;
class TScrollBar;
class TText;

// ---------------------------------------------------------------- TListBoxItem

class TListBoxItem : public TStyledControl, public ITextSettings {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(int ImageIndex READ ImageIndex WRITE SetImageIndex)
    Q_CLASSINFO("default:ImageIndex", "-1")
    Q_PROPERTY(bool IsSelected READ IsSelected WRITE SetIsSelected)
    Q_CLASSINFO("default:IsSelected", "false")
    Q_PROPERTY(fw::TTextSettings* TextSettings READ TextSettings WRITE SetTextSettings)
    Q_PROPERTY(fw::TStyledSettings StyledSettings READ StyledSettings WRITE SetStyledSettings)
    Q_CLASSINFO("default:StyledSettings", "[Family, Size, Style, FontColor]")
    // The list box takes the presses over its items.
    Q_CLASSINFO("default:HitTest", "false")
    // In a list box the rows are placed and sized by the list: only a height of the item's
    // own is worth keeping.
    Q_CLASSINFO("stored:Position", "IsItemPositionStored")
    Q_CLASSINFO("stored:Width", "IsItemWidthStored")
    Q_CLASSINFO("stored:Height", "IsItemHeightStored")
public:
    explicit TListBoxItem(TComponent* AOwner);
    ~TListBoxItem() override;

    /// Empty by default; changes repaint.
    const QString& Text() const { return FText; }
    void SetText(const QString& Value);
    /// The image of the list box's Images drawn at the item's left. By default -1 (none).
    int32_t ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int32_t Value);
    /// By default false. Selecting an item in a list box makes it the list box's only selected
    /// item (its ItemIndex), with the list box's OnChange.
    bool IsSelected() const { return FIsSelected; }
    void SetIsSelected(bool Value);
    /// The item's place among its list box's items (-1 outside one). Setting it moves the item.
    int32_t Index() const { return TFmxObject::Index(); }
    void SetIndex(int32_t Value) { TFmxObject::SetIndex(Value); }
    /// The list box the item is in, or nullptr.
    TCustomListBox* ListBox() const;
    /// The object Items.Objects keeps for this line; not owned. nullptr by default.
    TObject* Data() const { return FData; }
    void SetData(TObject* Value) { FData = Value; }

    // ---- ITextSettings, as a label has them
    TTextSettings* DefaultTextSettings() const override { return FDefaultTextSettings.get(); }
    TTextSettings* TextSettings() const override { return FTextSettings.get(); }
    void SetTextSettings(TTextSettings* Value) override { FTextSettings->Assign(Value); }
    TTextSettings* ResultingTextSettings() const override { return FResultingTextSettings.get(); }
    /// By default Family, Size, Style and FontColor come from the style.
    TStyledSettings StyledSettings() const override { return FStyledSettings; }
    void SetStyledSettings(TStyledSettings Value) override;
    /// Shortcut into TextSettings. Changing the style of a styled font needs Style taken out of
    /// StyledSettings, as for a label.
    TFont* Font() const { return FTextSettings->Font(); }

    Q_INVOKABLE bool IsItemPositionStored() const;
    Q_INVOKABLE bool IsItemWidthStored() const;
    Q_INVOKABLE bool IsItemHeightStored() const;

protected:
    void ApplyStyle() override;
    void FreeStyle() override;
    void Paint() override;
    void Resize() override;
    void ParentChanged() override;
    TSizeF GetDefaultSize() const override { return { 200, 19 }; }
    /// Whether the item shows something in the square at its left (the style's "icon" area):
    /// here, an image of the list box's Images. Subclasses that draw their own say so.
    virtual bool HasIcon() const;
    /// Re-sizes the icon area after HasIcon changed.
    void UpdateIconPart();

private:
    friend class TCustomListBox;
    void TextSettingsChanged(TObject* Sender);
    void UpdateTextObject();
    void UpdateSelectionPart();
    /// The item's own state, without telling the list box.
    void SetSelectedState(bool Value);

    QString FText;
    int32_t FImageIndex = -1;
    bool FIsSelected = false;
    TObject* FData = nullptr;
    std::unique_ptr<TTextSettings> FTextSettings;
    std::unique_ptr<TTextSettings> FDefaultTextSettings;
    std::unique_ptr<TTextSettings> FResultingTextSettings;
    TStyledSettings FStyledSettings = DefaultStyledSettings;
    QPointer<TText> FTextObject;
    QPointer<TControl> FSelectionObject;
    QPointer<TControl> FIconObject;
};

// ---------------------------------------------------------------- inner parts

/// The control the items live in, one under another; the list box moves it to scroll. It tells
/// the list box when items join, leave or change places.
class TListBoxContent : public TControl {
    Q_OBJECT
public:
    explicit TListBoxContent(TCustomListBox* AListBox);
    ~TListBoxContent() override;
    TCustomListBox* ListBox() const { return FListBox; }

protected:
    void DoAddObject(TFmxObject* AObject) override;
    void DoInsertObject(int32_t AIndex, TFmxObject* AObject) override;
    void DoRemoveObject(TFmxObject* AObject) override;
    void ChildrenOrderChanged() override;
    /// The list box places the items itself.
    void DoRealign() override { }

private:
    friend class TCustomListBox;
    friend class TListBoxItem;
    void Changed();
    TCustomListBox* FListBox = nullptr;
};

/// A list box's Items: each line is an item's text, each object its Data.
class TListBoxStrings : public TStrings {
    Q_OBJECT
public:
    explicit TListBoxStrings(TCustomListBox* AListBox);

    void Insert(int32_t Index, const QString& S) override;
    void Delete(int32_t Index) override;
    void Clear() override;
    void Move(int32_t CurIndex, int32_t NewIndex) override;
    TPersistent* GetOwner() const override;

protected:
    QString Get(int32_t Index) const override;
    int32_t GetCount() const override;
    void Put(int32_t Index, const QString& S) override;
    TObject* GetObject(int32_t Index) const override;
    void PutObject(int32_t Index, TObject* AObject) override;
    void SetUpdateState(bool Updating) override;

private:
    friend class TCustomListBox;
    TListBoxItem* ItemAt(int32_t Index) const;
    /// Items changed behind the strings' back (an item made or freed in code).
    void ItemsChangedOutside();

    TCustomListBox* FListBox = nullptr;
    int32_t FOwnChange = 0; // above zero while the strings themselves change the items
};

using TListBoxItemClickEvent = TEvent<void(TCustomListBox* Sender, TListBoxItem* Item)>;

// ---------------------------------------------------------------- TCustomListBox

class TCustomListBox : public TStyledControl {
    Q_OBJECT
    Q_CLASSINFO("default:CanFocus", "true")
    Q_CLASSINFO("default:ClipChildren", "true")
public:
    explicit TCustomListBox(TComponent* AOwner);
    ~TCustomListBox() override;

    /// The lines as strings: one per item, in order. Changes to it make, change and free items.
    TStrings* Items() const { return FItems.get(); }
    void SetItems(TStrings* Value);
    /// The number of items.
    int32_t Count() const;
    /// The item at Index, or nullptr outside 0..Count-1.
    TListBoxItem* ListItems(int32_t Index) const;
    TListBoxItem* ItemByIndex(int32_t Index) const { return ListItems(Index); }

    /// The selected item's index, -1 when none (the default). Setting selects that item (or none
    /// for -1 and for an index outside the items), brings it into view and fires OnChange when
    /// the selection changed, whether the user or code changed it. While loading the value is
    /// kept as it is and applied once the items are read.
    int32_t ItemIndex() const;
    void SetItemIndex(int32_t Value);
    /// The selected item, or nullptr.
    TListBoxItem* Selected() const { return FSelected.data(); }

    /// The height of every item; 0 (the default) lets each item keep its own (19 unless set).
    float ItemHeight() const { return FItemHeight; }
    void SetItemHeight(float Value);
    /// The images items show by their ImageIndex. nullptr by default; cleared when the list is
    /// freed.
    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* Value);
    /// Whether the vertical scroll bar shows when the items do not fit. By default true.
    bool ShowScrollBars() const { return FShowScrollBars; }
    void SetShowScrollBars(bool Value);
    /// Hides the focus ring while the list has the focus. By default false.
    bool DisableFocusEffect() const { return FDisableFocusEffect; }
    void SetDisableFocusEffect(bool Value);

    /// Frees every item.
    void Clear();
    /// Appends an item with the text; returns it.
    TListBoxItem* AddItem(const QString& AText);
    /// Holds re-laying out the items until the matching EndUpdate; Items changes inside the
    /// bracket reach Items.OnChange once.
    void BeginUpdate() override;
    void EndUpdate() override;

    // ---- scrolling
    /// How far the items are scrolled up, in pixels, kept within 0..ContentHeight - ViewportHeight.
    float ViewportPosition() const { return FScrollOffset; }
    void SetViewportPosition(float Value);
    /// The total height of the items and the height of the area they show in.
    float ContentHeight() const { return FContentHeight; }
    float ViewportHeight() const;
    /// Scrolls the least needed to show the item whole.
    void ScrollToItem(TListBoxItem* Item);
    /// The item at a point in the list box's local coordinates, or nullptr.
    TListBoxItem* ItemByPoint(float X, float Y) const;
    /// The scroll bar, or nullptr when there is none; shown only while the items overflow.
    TScrollBar* VScrollBar() const { return FScrollBar; }

    // ---- events
    /// Fires after the selection changed.
    TNotifyEvent OnChange() const { return FOnChange; }
    void SetOnChange(const TNotifyEvent& Value) { FOnChange = Value; }
    /// Fires after a left click released over an item, after OnClick.
    TListBoxItemClickEvent OnItemClick() const { return FOnItemClick; }
    void SetOnItemClick(const TListBoxItemClickEvent& Value) { FOnItemClick = Value; }

    // ---- input
    void MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y) override;
    void MouseWheel(TShiftState Shift, int32_t WheelDelta, bool& Handled) override;
    void KeyDown(uint16_t& Key, QChar& KeyChar, TShiftState Shift) override;
    void Click() override;

    void Loaded() override;
    void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;

protected:
    void DoAddObject(TFmxObject* AObject) override;
    void DoInsertObject(int32_t AIndex, TFmxObject* AObject) override;
    void Resize() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void ApplyStyle() override;
    void DoEnter() override;
    void DoExit() override;
    TSizeF GetDefaultSize() const override { return { 200, 200 }; }
    /// Fires OnChange.
    virtual void DoChange();

private:
    friend class TListBoxItem;
    friend class TListBoxContent;
    friend class TListBoxStrings;

    /// Places the items one under another and sizes the content and the scroll bar.
    void RealignItems();
    void ShowFocusRing(bool Value);
    /// An item joined, left or moved: re-lay out, forget a selected item that left.
    void ItemsChanged();
    /// An item asks to become the selection (Value true) or to give it up.
    void ItemSelectionRequested(TListBoxItem* Item, bool Value);
    void SelectItem(TListBoxItem* Item);
    void ScrollBarChanged(TObject* Sender);
    void MoveSelection(int32_t NewIndex);
    /// The height rows have when the items keep their own: the first item's, else the default.
    float RowHeight() const;
    TRectF ViewportRect() const;

    std::unique_ptr<TStrings> FItems;
    TListBoxContent* FContent = nullptr;
    TScrollBar* FScrollBar = nullptr;
    QPointer<TListBoxItem> FSelected;
    TCustomImageList* FImages = nullptr; // cleared by free notification
    QPointer<TListBoxItem> FPressedItem;
    float FItemHeight = 0;
    float FScrollOffset = 0;
    float FContentHeight = 0;
    int32_t FPendingItemIndex = -1;
    int32_t FUpdating = 0;
    bool FRealigning = false;
    bool FShowScrollBars = true;
    bool FDisableFocusEffect = false;
    TNotifyEvent FOnChange;
    TListBoxItemClickEvent FOnItemClick;
};

// ---------------------------------------------------------------- TListBox

class TListBox : public TCustomListBox {
    Q_OBJECT
    // The items are written as the item objects themselves, so the lines are not written twice.
    Q_PROPERTY(fw::TStrings* Items READ Items WRITE SetItems STORED false)
    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE SetItemIndex)
    Q_CLASSINFO("default:ItemIndex", "-1")
    Q_PROPERTY(float ItemHeight READ ItemHeight WRITE SetItemHeight)
    Q_CLASSINFO("default:ItemHeight", "0")
    Q_PROPERTY(fw::TCustomImageList* Images READ Images WRITE SetImages)
    Q_PROPERTY(bool ShowScrollBars READ ShowScrollBars WRITE SetShowScrollBars)
    Q_CLASSINFO("default:ShowScrollBars", "true")
    Q_PROPERTY(bool DisableFocusEffect READ DisableFocusEffect WRITE SetDisableFocusEffect)
    Q_CLASSINFO("default:DisableFocusEffect", "false")
    Q_PROPERTY(fw::TNotifyEvent OnChange READ OnChange WRITE SetOnChange)
public:
    explicit TListBox(TComponent* AOwner);
};

} // namespace fw
