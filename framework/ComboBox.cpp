/*
 * Joins a box that shows one line of text to a list box living in a popup. The list holds the
 * lines and the selection, and many accessors simply pass through to it. A changed selection comes
 * back through ListChanged, which refreshes the shown text and then fires OnChange. An index set
 * during loading waits in FPendingItemIndex until Loaded applies it. User handlers may delete the
 * control, so the mouse, key and popup-opening code checks a QPointer before going on.
 */
#include "framework/ComboBox.h"

#include "framework/ButtonStyles.h"
#include "framework/DropDown.h"
#include "framework/ListBox.h"
#include "framework/ListStyles.h"
#include "framework/Shapes.h"

#include <algorithm>

namespace fw {

namespace {

constexpr float ComboBoxRowHeight = 19;
constexpr float ComboBoxListFrame = 2; // the list's frame and the box's, top and bottom together

} // namespace

TCustomComboBox::TCustomComboBox(TComponent* AOwner)
    : TStyledControl(AOwner)
{
    RegisterListStyles();
    SetSize(GetDefaultSize());
    SetCanFocus(true);
    // The popup comes first because the list is placed in its content below.
    FPopup = new TDropDownPopup(this);
    FPopup->AfterConstruction();
    FPopup->SetOnPopup(TNotifyEvent(this, &TCustomComboBox::PopupOpening));
    FPopup->SetOnClosePopup(TNotifyEvent(this, &TCustomComboBox::PopupClosed));
    FListBox = Create<TListBox>(this);
    FListBox->SetStored(false);
    FListBox->SetLocked(true);
    // Focus stays with the combo box, which passes the list its keys.
    FListBox->SetCanFocus(false);
    FListBox->SetAlign(TAlignLayout::Client);
    FListBox->SetParent(FPopup->Content());
    FListBox->SetOnChange(TNotifyEvent(this, &TCustomComboBox::ListChanged));
    FListBox->SetOnItemClick(TListBoxItemClickEvent(this, &TCustomComboBox::ListItemClick));
}

TCustomComboBox::~TCustomComboBox()
{
    // The list and the popup are owned and go with the owned components; they must not call
    // back into a half-destroyed combo box.
    if (FListBox)
        FListBox->SetOnChange(nullptr);
    if (FPopup)
        FPopup->SetOnClosePopup(nullptr);
}

TCustomListBox* TCustomComboBox::ListBox() const
{
    return FListBox.data();
}

TDropDownPopup* TCustomComboBox::Popup() const
{
    return FPopup.data();
}

TStrings* TCustomComboBox::Items() const
{
    return FListBox->Items();
}

void TCustomComboBox::SetItems(TStrings* Value)
{
    FListBox->SetItems(Value);
}

int32_t TCustomComboBox::Count() const
{
    return FListBox->Count();
}

int32_t TCustomComboBox::ItemIndex() const
{
    if (ComponentState().testFlag(csLoading))
        return FPendingItemIndex;
    return FListBox->ItemIndex();
}

void TCustomComboBox::SetItemIndex(int32_t Value)
{
    if (ComponentState().testFlag(csLoading)) {
        FPendingItemIndex = Value; // applied by Loaded, once Items is read
        return;
    }
    FListBox->SetItemIndex(Value);
}

void TCustomComboBox::Loaded()
{
    TStyledControl::Loaded();
    const int32_t Pending = FPendingItemIndex;
    FPendingItemIndex = -1;
    // Values read from a stream apply without events.
    const TNotifyEvent Saved = FOnChange;
    FOnChange = nullptr;
    FListBox->SetItemIndex(Pending);
    FOnChange = Saved;
    // Needed even when the index stays as it was, as ListChanged may then not run to refresh the
    // text.
    UpdateText();
}

TListBoxItem* TCustomComboBox::Selected() const
{
    return FListBox->Selected();
}

QString TCustomComboBox::Text() const
{
    TListBoxItem* Item = Selected();
    return Item ? Item->Text() : QString();
}

void TCustomComboBox::SetDropDownCount(int32_t Value)
{
    // DropDownHeight passes this count to std::clamp as the upper bound with 1 as the lower, so it
    // must not fall below 1.
    Value = std::max(1, Value);
    if (FDropDownCount == Value)
        return;
    FDropDownCount = Value;
    if (FPopup->IsOpen())
        FPopup->SetPopupSize(TSizeF(0, DropDownHeight()));
}

float TCustomComboBox::ItemHeight() const
{
    return FListBox->ItemHeight();
}

void TCustomComboBox::SetItemHeight(float Value)
{
    FListBox->SetItemHeight(Value);
}

float TCustomComboBox::DropDownHeight() const
{
    // A fixed item height wins, then the height of the first line, which stands for all the
    // others, then the constant for an empty list.
    const float Row = FListBox->ItemHeight() > 0
        ? FListBox->ItemHeight()
        : (FListBox->Count() > 0 ? FListBox->ListItems(0)->Height() : ComboBoxRowHeight);
    // With 20 lines of 19 and a count of 8 the result is 8 * 19 + 4 = 156; an empty list still
    // gets one row, 19 + 4 = 23.
    const int32_t Rows = std::clamp(FListBox->Count(), 1, FDropDownCount);
    return Rows * Row + 2 * ComboBoxListFrame;
}

// ---------------------------------------------------------------- the drop-down

void TCustomComboBox::DropDown()
{
    if (FPopup->IsOpen() || !AbsoluteEnabled())
        return;
    FPopup->Popup();
}

void TCustomComboBox::CloseDropDown()
{
    FPopup->ClosePopup(TDropDownCloseReason::Code);
}

bool TCustomComboBox::DroppedDown() const
{
    return FPopup->IsOpen();
}

void TCustomComboBox::PopupOpening(TObject*)
{
    QPointer<TCustomComboBox> Guard(this);
    if (FOnPopup)
        FOnPopup(this);
    if (!Guard)
        return;
    // Sizing waits until OnPopup has run, so a handler that fills the list gets a popup matching
    // its new lines.
    FPopup->SetPopupSize(TSizeF(0, DropDownHeight()));
    FListBox->ScrollToItem(FListBox->Selected());
}

void TCustomComboBox::PopupClosed(TObject*)
{
    if (FOnClosePopup)
        FOnClosePopup(this);
}

void TCustomComboBox::ListChanged(TObject*)
{
    // The text goes first, so an OnChange handler already finds the new line shown in the box.
    UpdateText();
    if (!ComponentState().testFlag(csLoading))
        DoChange();
}

void TCustomComboBox::ListItemClick(TCustomListBox*, TListBoxItem*)
{
    FPopup->ClosePopup(TDropDownCloseReason::Choice);
}

void TCustomComboBox::DoChange()
{
    if (FOnChange)
        FOnChange(this);
}

// ---------------------------------------------------------------- looks

void TCustomComboBox::ApplyStyle()
{
    TStyledControl::ApplyStyle();
    TText* T = nullptr;
    if (FindStyleResource<TText>(QStringLiteral("text"), T))
        FTextObject = T;
    // The parts may be new, so the focus ring is set from the current state instead of waiting for
    // the next DoEnter.
    SetStylePartVisible(this, QStringLiteral("focus"), IsFocused());
    UpdateText();
}

void TCustomComboBox::FreeStyle()
{
    // Cleared before the base call, so UpdateText cannot reach a text part the style is giving up.
    FTextObject = nullptr;
    TStyledControl::FreeStyle();
}

void TCustomComboBox::DoEnter()
{
    SetStylePartVisible(this, QStringLiteral("focus"), true);
    TStyledControl::DoEnter();
}

void TCustomComboBox::DoExit()
{
    // The control still has the focus while DoExit runs: the ring goes by what is happening.
    if (!ComponentState().testFlag(csDestroying))
        SetStylePartVisible(this, QStringLiteral("focus"), false);
    TStyledControl::DoExit();
}

void TCustomComboBox::UpdateText()
{
    if (FTextObject)
        FTextObject->SetText(Text());
    // Repaints even without a text part, since a derived class may draw the choice itself, as
    // TColorComboBox does with its swatch.
    Repaint();
}

// ---------------------------------------------------------------- input

void TCustomComboBox::MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y)
{
    QPointer<TCustomComboBox> Guard(this);
    TStyledControl::MouseDown(Button, Shift, X, Y);
    // An open list covers the form, so a press on the box itself only ever opens it.
    if (Guard && Button == mbLeft)
        DropDown();
}

void TCustomComboBox::KeyDown(uint16_t& Key, QChar& KeyChar, TShiftState Shift)
{
    QPointer<TCustomComboBox> Guard(this);
    TStyledControl::KeyDown(Key, KeyChar, Shift);
    // A key of 0 counts as already used up by the base call, the same signal this method gives
    // below.
    if (!Guard || Key == 0)
        return;
    const bool Open = FPopup->IsOpen();
    // F4 and Alt+Down toggle the list; Alt+Up only closes it, and with the list closed it is
    // swallowed without changing the choice.
    if (Key == vkF4 || (Key == vkDown && Shift.testFlag(ssAlt)) || (Key == vkUp && Shift.testFlag(ssAlt))) {
        if (Open)
            FPopup->ClosePopup(TDropDownCloseReason::Code);
        else if (Key != vkUp)
            DropDown();
        Key = 0;
        KeyChar = QChar();
        return;
    }
    // With the list closed, Enter and Escape keep their value and stay available to the caller.
    if (Open && (Key == vkReturn || Key == vkEscape)) {
        FPopup->ClosePopup(Key == vkReturn ? TDropDownCloseReason::Choice : TDropDownCloseReason::Escape);
        Key = 0;
        KeyChar = QChar();
        return;
    }
    switch (Key) {
    case vkUp:
    case vkDown:
    case vkHome:
    case vkEnd:
    case vkPrior:
    case vkNext:
        // The list moves its own selection, and the result returns through ListChanged.
        FListBox->KeyDown(Key, KeyChar, Shift);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- TComboBox

TComboBox::TComboBox(TComponent* AOwner)
    : TCustomComboBox(AOwner)
{
}

} // namespace fw

#include "moc_ComboBox.cpp"
