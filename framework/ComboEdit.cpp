/*
 * Couples an edit field with a list box in a popup and keeps the two in step in both directions.
 * Choosing a line runs ListChanged, which copies the line into the edit; changing the text runs
 * SyncListToText, which selects the matching line or none. FSyncing is above zero while the second
 * direction is at work, so ListChanged does not answer by writing the text again. Keys arrive
 * through EditorKeyDown, which handles those meant for the list and leaves the rest to the edit.
 */
#include "framework/ComboEdit.h"

#include "framework/DropDown.h"
#include "framework/ListBox.h"

#include <algorithm>

namespace fw {

namespace {

constexpr float ComboEditRowHeight = 19;
constexpr float ComboEditListFrame = 2; // the list's frame and the box's, top and bottom together

} // namespace

TCustomComboEdit::TCustomComboEdit(TComponent* AOwner)
    : TCustomEdit(AOwner)
{
    FPopup = new TDropDownPopup(this);
    FPopup->AfterConstruction();
    FPopup->SetOnPopup(TNotifyEvent(this, &TCustomComboEdit::PopupOpening));
    FPopup->SetOnClosePopup(TNotifyEvent(this, &TCustomComboEdit::PopupClosed));
    auto* List = Create<TListBox>(this);
    List->SetStored(false);
    List->SetLocked(true);
    // Focus stays in the edit, which passes the list its keys.
    List->SetCanFocus(false);
    List->SetAlign(TAlignLayout::Client);
    List->SetParent(FPopup->Content());
    List->SetOnChange(TNotifyEvent(this, &TCustomComboEdit::ListChanged));
    List->SetOnItemClick(TListBoxItemClickEvent(this, &TCustomComboEdit::ListItemClick));
    FListBox = List;
    auto* Button = Create<TDropDownEditButton>(nullptr);
    Button->SetStored(false);
    Button->SetLocked(true);
    Button->SetOnClick(TNotifyEvent(this, &TCustomComboEdit::ButtonClick));
    FButton = Button;
    AddObject(Button); // into the buttons container
}

TCustomComboEdit::~TCustomComboEdit()
{
    // The list and the popup are owned and go with the owned components; they must not call
    // back into a half-destroyed combo edit.
    if (FListBox)
        FListBox->SetOnChange(nullptr);
    if (FPopup)
        FPopup->SetOnClosePopup(nullptr);
}

TStrings* TCustomComboEdit::Items() const
{
    return FListBox->Items();
}

void TCustomComboEdit::SetItems(TStrings* Value)
{
    FListBox->Items()->Assign(Value);
    // The new lines may hold the current text at another index or not at all, so the selection is
    // worked out again.
    SyncListToText();
}

int32_t TCustomComboEdit::Count() const
{
    return FListBox->Count();
}

int32_t TCustomComboEdit::ItemIndex() const
{
    return FListBox->ItemIndex();
}

void TCustomComboEdit::SetItemIndex(int32_t Value)
{
    // An index outside the lines clears the selection but leaves the text alone: with 3 lines,
    // both -1 and 3 end here.
    if (Value < 0 || Value >= Count()) {
        ++FSyncing;
        FListBox->SetItemIndex(-1);
        --FSyncing;
        return;
    }
    FListBox->SetItemIndex(Value); // ListChanged puts the line's text into the edit
    // Covers the cases where ListChanged did not copy the text, such as during loading, when it
    // returns early.
    if (Text() != Items()->Strings(Value))
        SetText(Items()->Strings(Value));
}

void TCustomComboEdit::SetDropDownCount(int32_t Value)
{
    // Keeps the upper bound of the std::clamp in DropDownHeight at 1 or more.
    FDropDownCount = std::max(1, Value);
    if (FPopup && FPopup->IsOpen())
        FPopup->SetPopupSize(TSizeF(0, DropDownHeight()));
}

float TCustomComboEdit::DropDownHeight() const
{
    const float Row = FListBox->ItemHeight() > 0
        ? FListBox->ItemHeight()
        : (FListBox->Count() > 0 ? FListBox->ListItems(0)->Height() : ComboEditRowHeight);
    const int32_t Rows = std::clamp(FListBox->Count(), 1, FDropDownCount);
    return Rows * Row + 2 * ComboEditListFrame;
}

void TCustomComboEdit::DropDown()
{
    if (!FPopup || FPopup->IsOpen() || !AbsoluteEnabled())
        return;
    FPopup->Popup();
}

void TCustomComboEdit::CloseDropDown()
{
    if (FPopup)
        FPopup->ClosePopup(TDropDownCloseReason::Code);
}

bool TCustomComboEdit::DroppedDown() const
{
    return FPopup && FPopup->IsOpen();
}

TCustomListBox* TCustomComboEdit::ListBox() const
{
    return FListBox.data();
}

TDropDownPopup* TCustomComboEdit::Popup() const
{
    return FPopup.data();
}

void TCustomComboEdit::ButtonClick(TObject*)
{
    if (DroppedDown())
        CloseDropDown();
    else
        DropDown();
}

void TCustomComboEdit::ListChanged(TObject*)
{
    if (FSyncing || ComponentState().testFlag(csLoading))
        return;
    const int32_t I = FListBox->ItemIndex();
    // An index of -1 leaves the text as it is, so text that matches no line survives.
    if (I >= 0 && I < Count())
        SetText(Items()->Strings(I));
}

void TCustomComboEdit::ListItemClick(TCustomListBox*, TListBoxItem*)
{
    FPopup->ClosePopup(TDropDownCloseReason::Choice);
}

void TCustomComboEdit::PopupOpening(TObject*)
{
    QPointer<TCustomComboEdit> Guard(this);
    if (FOnPopup)
        FOnPopup(this);
    if (!Guard)
        return;
    // OnPopup may have changed the lines, so the height and scroll position are worked out only
    // now.
    FPopup->SetPopupSize(TSizeF(0, DropDownHeight()));
    FListBox->ScrollToItem(FListBox->Selected());
}

void TCustomComboEdit::PopupClosed(TObject*)
{
    if (FOnClosePopup)
        FOnClosePopup(this);
}

void TCustomComboEdit::TextChanged()
{
    TCustomEdit::TextChanged();
    SyncListToText();
}

void TCustomComboEdit::Loaded()
{
    TCustomEdit::Loaded();
    // A stream holds the text before the lines: match them up once both are read.
    SyncListToText();
}

void TCustomComboEdit::SyncListToText()
{
    if (!FListBox)
        return;
    // A counter instead of a flag lets these sections nest without an inner one ending the outer
    // one's protection.
    ++FSyncing;
    FListBox->SetItemIndex(FListBox->Items()->IndexOf(Text()));
    --FSyncing;
}

bool TCustomComboEdit::EditorKeyDown(uint16_t& Key, QChar& KeyChar, TShiftState Shift)
{
    const bool Alt = Shift.testFlag(ssAlt);
    auto Consume = [&] {
        Key = 0;
        KeyChar = QChar();
        return true;
    };
    // Alt+Up goes through the same toggle as F4 and Alt+Down, so here it opens a closed list too.
    if (Key == vkF4 || (Alt && (Key == vkDown || Key == vkUp))) {
        ButtonClick(this);
        return Consume();
    }
    if ((Key == vkUp || Key == vkDown) && Count() > 0) {
        const int32_t Current = ItemIndex();
        const int32_t Next = Current < 0 ? (Key == vkDown ? 0 : Count() - 1)
                                         : std::clamp(Current + (Key == vkDown ? 1 : -1), 0, Count() - 1);
        if (Next != Current)
            SetItemIndex(Next);
        return Consume();
    }
    if (Key == vkEscape && DroppedDown()) {
        FPopup->ClosePopup(TDropDownCloseReason::Escape);
        return Consume();
    }
    // Unlike Escape, Enter is not consumed here: after closing the list it goes on to the edit's
    // own handling.
    if (Key == vkReturn && DroppedDown()) {
        QPointer<TCustomComboEdit> Guard(this);
        FPopup->ClosePopup(TDropDownCloseReason::Choice);
        // Closing can run an OnClosePopup handler that deletes the control, and the base call
        // below would then use a dead object.
        if (!Guard)
            return true;
    }
    return TCustomEdit::EditorKeyDown(Key, KeyChar, Shift);
}

TComboEdit::TComboEdit(TComponent* AOwner)
    : TCustomComboEdit(AOwner)
{
}

} // namespace fw

#include "moc_ComboEdit.cpp"
