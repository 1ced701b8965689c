#pragma once
// TComboEdit: an edit that also offers a list of lines (Items) in a drop-down under itself. The
// user may type any text or pick a line; picking one puts its text into the edit. ItemIndex is
// the line equal to the text (ignoring case), -1 when the text is none of them.
//
// Keys: Up and Down pick the previous or next line; F4 and Alt+Down open or close the list;
// Enter and Escape close it. The drop-down button at the right end opens it too.

#include "framework/Edit.h"
#include "framework/Strings.h"

#include <QPointer>

namespace fw {

class TCustomListBox;
class TDropDownPopup;
class TListBoxItem;

class TCustomComboEdit : public TCustomEdit {
    Q_OBJECT
    Q_PROPERTY(fw::TStrings* Items READ Items WRITE SetItems)
    // The text is what streams keep; the index follows from it.
    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE SetItemIndex STORED false)
    Q_PROPERTY(int DropDownCount READ DropDownCount WRITE SetDropDownCount)
    Q_CLASSINFO("default:DropDownCount", "8")
    Q_PROPERTY(fw::TNotifyEvent OnPopup READ OnPopup WRITE SetOnPopup)
    Q_PROPERTY(fw::TNotifyEvent OnClosePopup READ OnClosePopup WRITE SetOnClosePopup)
public:
    explicit TCustomComboEdit(TComponent* AOwner);
    ~TCustomComboEdit() override;

    /// The lines to pick from. The setter copies.
    TStrings* Items() const;
    void SetItems(TStrings* Value);
    int32_t Count() const;
    /// The line equal to the text, -1 for none. Setting a line's index puts its text into the
    /// edit (with OnChangeTracking and OnChange); -1 or an index outside the lines only
    /// forgets the choice, leaving the text.
    int32_t ItemIndex() const;
    void SetItemIndex(int32_t Value);
    /// The most lines the open list shows without scrolling. By default 8; below 1 counts as 1.
    int32_t DropDownCount() const { return FDropDownCount; }
    void SetDropDownCount(int32_t Value);

    void DropDown();
    void CloseDropDown();
    bool DroppedDown() const;
    /// The list in the drop-down, the drop-down itself and the button that opens it.
    TCustomListBox* ListBox() const;
    TDropDownPopup* Popup() const;
    TEditButton* DropDownButton() const { return FButton.data(); }

    TNotifyEvent OnPopup() const { return FOnPopup; }
    void SetOnPopup(const TNotifyEvent& Value) { FOnPopup = Value; }
    TNotifyEvent OnClosePopup() const { return FOnClosePopup; }
    void SetOnClosePopup(const TNotifyEvent& Value) { FOnClosePopup = Value; }

    void Loaded() override;

protected:
    bool EditorKeyDown(uint16_t& Key, QChar& KeyChar, TShiftState Shift) override;
    void TextChanged() override;

private:
    void ButtonClick(TObject* Sender);
    void ListChanged(TObject* Sender);
    void ListItemClick(TCustomListBox* Sender, TListBoxItem* Item);
    void PopupOpening(TObject* Sender);
    void PopupClosed(TObject* Sender);
    /// Selects the line matching the text in the list, without echoing it back.
    void SyncListToText();
    float DropDownHeight() const;

    QPointer<TDropDownPopup> FPopup;
    QPointer<TCustomListBox> FListBox;
    QPointer<TEditButton> FButton;
    int32_t FDropDownCount = 8;
    int32_t FSyncing = 0;
    TNotifyEvent FOnPopup;
    TNotifyEvent FOnClosePopup;
};

class TComboEdit : public TCustomComboEdit {
    Q_OBJECT
public:
    explicit TComboEdit(TComponent* AOwner);
};

} // namespace fw
