#pragma once
// The combo box: a button-like box showing the chosen line of a list, which opens the whole list
// in a drop-down popup under itself.
//
// The list in the popup is an ordinary list box the combo box owns; its selection is the combo
// box's selection, so Items, ItemIndex and Selected read and write the list directly. OnChange
// fires whenever the choice changes, from a click in the list, a key or code.
//
// Keys: Up/Down, Home/End and PageUp/PageDown change the choice whether the list is open or not;
// F4 and Alt+Down open or close the list; Enter and Escape close it.

#include "framework/Strings.h"
#include "framework/StyledControl.h"

#include <QPointer>

namespace fw {

class TCustomListBox;
class TDropDownPopup;
class TListBoxItem;
class TText;

class TCustomComboBox : public TStyledControl {
    Q_OBJECT
    Q_CLASSINFO("default:CanFocus", "true")
public:
    explicit TCustomComboBox(TComponent* AOwner);
    ~TCustomComboBox() override;

    /// The lines to choose from.
    TStrings* Items() const;
    void SetItems(TStrings* Value);
    int32_t Count() const;
    /// The chosen line, -1 for none (the default). Setting an index outside the lines chooses
    /// none. Every change fires OnChange, also when code makes it. While loading the value is
    /// kept and applied once the lines are read.
    int32_t ItemIndex() const;
    virtual void SetItemIndex(int32_t Value);
    /// The chosen line's item, or nullptr.
    TListBoxItem* Selected() const;
    /// The chosen line's text; empty when none is chosen.
    QString Text() const;

    /// The most lines the open list shows without scrolling. By default 8; below 1 counts as 1.
    int32_t DropDownCount() const { return FDropDownCount; }
    void SetDropDownCount(int32_t Value);
    /// The height of the lines in the list; 0 (the default) keeps the list's own (19).
    float ItemHeight() const;
    void SetItemHeight(float Value);

    /// Opens the list under the box (OnPopup first); CloseDropDown closes it (OnClosePopup).
    void DropDown();
    void CloseDropDown();
    bool DroppedDown() const;

    /// The list shown in the popup and the popup itself, for code that wants to look at them.
    TCustomListBox* ListBox() const;
    TDropDownPopup* Popup() const;

    /// Fires after the choice changed.
    TNotifyEvent OnChange() const { return FOnChange; }
    void SetOnChange(const TNotifyEvent& Value) { FOnChange = Value; }
    /// Fires before the list opens.
    TNotifyEvent OnPopup() const { return FOnPopup; }
    void SetOnPopup(const TNotifyEvent& Value) { FOnPopup = Value; }
    /// Fires after the list closed.
    TNotifyEvent OnClosePopup() const { return FOnClosePopup; }
    void SetOnClosePopup(const TNotifyEvent& Value) { FOnClosePopup = Value; }

    void MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y) override;
    void KeyDown(uint16_t& Key, QChar& KeyChar, TShiftState Shift) override;
    void Loaded() override;

protected:
    void ApplyStyle() override;
    void FreeStyle() override;
    void DoEnter() override;
    void DoExit() override;
    TSizeF GetDefaultSize() const override { return { 120, 22 }; }
    /// Fires OnChange.
    virtual void DoChange();
    /// Shows the chosen line in the style's "text" part.
    virtual void UpdateText();
    /// The list's height for the current lines and DropDownCount.
    float DropDownHeight() const;

private:
    void ListChanged(TObject* Sender);
    void ListItemClick(TCustomListBox* Sender, TListBoxItem* Item);
    void PopupOpening(TObject* Sender);
    void PopupClosed(TObject* Sender);

    // Owned; weak because a form freed while the list is open frees them first.
    QPointer<TDropDownPopup> FPopup;
    QPointer<TCustomListBox> FListBox;
    QPointer<TText> FTextObject;
    int32_t FDropDownCount = 8;
    int32_t FPendingItemIndex = -1;
    TNotifyEvent FOnChange;
    TNotifyEvent FOnPopup;
    TNotifyEvent FOnClosePopup;
};

class TComboBox : public TCustomComboBox {
    Q_OBJECT
    Q_PROPERTY(fw::TStrings* Items READ Items WRITE SetItems)
    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE SetItemIndex)
    Q_CLASSINFO("default:ItemIndex", "-1")
    Q_PROPERTY(int DropDownCount READ DropDownCount WRITE SetDropDownCount)
    Q_CLASSINFO("default:DropDownCount", "8")
    Q_PROPERTY(float ItemHeight READ ItemHeight WRITE SetItemHeight)
    Q_CLASSINFO("default:ItemHeight", "0")
    Q_PROPERTY(fw::TNotifyEvent OnChange READ OnChange WRITE SetOnChange)
    Q_PROPERTY(fw::TNotifyEvent OnPopup READ OnPopup WRITE SetOnPopup)
    Q_PROPERTY(fw::TNotifyEvent OnClosePopup READ OnClosePopup WRITE SetOnClosePopup)
public:
    explicit TComboBox(TComponent* AOwner);
};

} // namespace fw
