// The breadcrumb filter-chip list: items, chips rebuilt from them, the deferred removal through a
// chip's own close button, sorting, the filter string and the list's fixed height.

#include "navigation/Quarvel.BreadCrumbList.h"

#include "controls/Quarvel.AdvancedButton.h"
#include "core/Quarvel.Helpers.h"
#include "core/Quarvel.Layout.h"
#include "core/Quarvel.StyleController.h"
#include "core/Quarvel.Types.h"

#include "framework/Exceptions.h"
#include "framework/FlagScope.h"
#include "framework/FormStreams.h"
#include "framework/ScrollBox.h"
#include "framework/Threads.h"

#include <QPointer>

#include <algorithm>
#include <cmath>

namespace Quarvel {

namespace {

// A chip starts 4 down and is 32 high, which leaves 4 below it in the 40 of ListHeight; a change
// to one of these values has to fit the other two.
constexpr float ChipTop = 4;
constexpr float ChipHeight = 32;
constexpr float ChipGap = 8;
constexpr float CloseWidth = 36;

/// Ordinal comparison after upper-casing ASCII letters only.
bool TextLess(const QString& A, const QString& B)
{
    // Works on UTF-16 units over the shared length. "apple" sorts before "Banana" because 'a' is
    // folded to 'A' (65), below 'B' (66). Letters outside a to z compare by their raw code.
    const qsizetype N = std::min(A.size(), B.size());
    for (qsizetype I = 0; I < N; ++I) {
        char16_t CA = A.at(I).unicode();
        char16_t CB = B.at(I).unicode();
        if (CA >= u'a' && CA <= u'z')
            CA = char16_t(CA - 32);
        if (CB >= u'a' && CB <= u'z')
            CB = char16_t(CB - 32);
        if (CA != CB)
            return CA < CB;
    }
    // With all shared positions equal the shorter text comes first, so "tag" precedes "Tags".
    // Equal lengths give false, as std::sort requires of its comparison.
    return A.size() < B.size();
}

} // namespace

// ---------------------------------------------------------------- item

TQuarvelBreadCrumbItem::TQuarvelBreadCrumbItem() = default;

// The base call comes first so that Index() reflects the new place: the item at index 0 becomes
// "Item 1". FNamed lets this happen once, so a later move to another collection keeps the text,
// even an empty one.
void TQuarvelBreadCrumbItem::SetCollection(fw::TCollection* Value)
{
    fw::TCollectionItem::SetCollection(Value);
    if (Value && !FNamed) {
        FNamed = true;
        FText = QStringLiteral("Item %1").arg(Index() + 1);
    }
}

QString TQuarvelBreadCrumbItem::GetDisplayName() const
{
    return FText.isEmpty() ? fw::TCollectionItem::GetDisplayName() : FText;
}

// The live chip gets the text directly, so it is current even while FUpdateCount holds rebuilds
// back. Its width is computed only in RebuildChips.
void TQuarvelBreadCrumbItem::SetText(const QString& Value)
{
    if (FText == Value)
        return;
    FText = Value;
    if (FButton)
        FButton->SetText(Value);
    Changed(false);
}

// No chip shows this value; FilterString reads it from the items on demand.
void TQuarvelBreadCrumbItem::SetFilterIndex(int32_t Value)
{
    if (FFilterIndex == Value)
        return;
    FFilterIndex = Value;
    Changed(false);
}

// ---------------------------------------------------------------- collection

TQuarvelBreadCrumbItems::TQuarvelBreadCrumbItems(fw::TPersistent* AOwner)
    : fw::TOwnedCollection(AOwner, fw::TItemClass<TQuarvelBreadCrumbItem>())
{
}

TQuarvelBreadCrumbItem* TQuarvelBreadCrumbItems::Add()
{
    // The cast holds because the constructor gave the collection TQuarvelBreadCrumbItem as its
    // item class.
    return static_cast<TQuarvelBreadCrumbItem*>(fw::TCollection::Add());
}

TQuarvelBreadCrumbItem* TQuarvelBreadCrumbItems::GetItem(int32_t Index) const
{
    return static_cast<TQuarvelBreadCrumbItem*>(Items(Index));
}

TQuarvelBreadCrumbList* TQuarvelBreadCrumbItems::OwnerList() const
{
    fw::TPersistent* AOwner = Owner();
    if (!AOwner)
        return nullptr;
    auto* List = dynamic_cast<TQuarvelBreadCrumbList*>(AOwner);
    if (!List)
        throw fw::EInvalidCast(QStringLiteral("Invalid class typecast"));
    return List;
}

// The changed item is ignored because the whole row is rebuilt. While FUpdateCount is raised
// nothing happens here: EndUpdate rebuilds later, and SortItems and RebuildChips raise the count
// to keep their own item moves from re-entering.
void TQuarvelBreadCrumbItems::Update(fw::TCollectionItem*)
{
    TQuarvelBreadCrumbList* List = OwnerList();
    if (List && List->FUpdateCount == 0)
        List->RebuildChips();
}

// ---------------------------------------------------------------- list

TQuarvelBreadCrumbList::TQuarvelBreadCrumbList(fw::TComponent* AOwner)
    : fw::TControl(AOwner)
    , TQuarvelCSSClient(this)
    , FItems(std::make_unique<TQuarvelBreadCrumbItems>(this))
{
    HearRemovalsOnly();
    FScrollBox = new fw::THorzScrollBox(this);
    FScrollBox->SetStored(false);
    FScrollBox->SetParent(this);
    FScrollBox->SetAlign(fw::TAlignLayout::Client);
    FScrollBox->SetShowScrollBars(true);
    FScrollBox->SetCanFocus(false);
    FScrollBox->SetHitTest(true);
    Size()->SetPlatformDefault(false);
    SetSize(200, ListHeight);
}

TQuarvelBreadCrumbList::~TQuarvelBreadCrumbList()
{
    // A close click may still have its removal queued.
    fw::TThread::RemoveQueuedEvents(this);
    // reset() nulls FItems before deleting the collection, so an Update raised by the dying items
    // stops at the FItems check in RebuildChips. Doing it here also keeps the list's other members
    // alive meanwhile.
    FItems.reset();
}

bool TQuarvelBreadCrumbList::IsDestroying() const
{
    return ComponentState().testFlag(fw::csDestroying);
}

bool TQuarvelBreadCrumbList::IsLoading() const
{
    return ComponentState().testFlag(fw::csLoading);
}

void TQuarvelBreadCrumbList::SetItems(TQuarvelBreadCrumbItems* Value)
{
    if (!Value)
        return;
    // FItems stays the list's own collection; the pointer passed in is not kept.
    FItems->Assign(Value);
    RebuildChips();
}

void TQuarvelBreadCrumbList::SetSorted(bool Value)
{
    if (FSorted == Value)
        return;
    FSorted = Value;
    // Sorting here as well as in RebuildChips puts the items in order at once even inside
    // BeginUpdate, where the rebuild returns early. Switching Sorted off leaves the items in their
    // present order.
    if (Value)
        SortItems();
    RebuildChips();
}

void TQuarvelBreadCrumbList::ApplyCloseStyle(TQuarvelAdvancedButton* Close) const
{
    // Only the two dark chip styles get a light close button; every other style gets a dark one.
    const bool DarkChip
        = FButtonStyle == TQuarvelButtonStyle::bsDark || FButtonStyle == TQuarvelButtonStyle::bsOutlineDark;
    Close->SetButtonStyle(DarkChip ? TQuarvelButtonStyle::bsLight : TQuarvelButtonStyle::bsDark);
}

void TQuarvelBreadCrumbList::SetButtonStyle(TQuarvelButtonStyle Value)
{
    if (FButtonStyle == Value)
        return;
    FButtonStyle = Value;
    // Existing buttons are restyled in place, with no rebuild. Items without buttons are skipped
    // and pick up FButtonStyle when their chips are made.
    for (int32_t I = 0; I < FItems->Count(); ++I) {
        TQuarvelBreadCrumbItem* Item = FItems->GetItem(I);
        if (Item->FButton)
            Item->FButton->SetButtonStyle(Value);
        if (Item->FCloseButton)
            ApplyCloseStyle(Item->FCloseButton);
    }
}

void TQuarvelBreadCrumbList::SetStyleController(TQuarvelStyleController* Value)
{
    if (FStyleController == Value)
        return;
    // The free notification follows the pointer: dropped for the old controller, requested for the
    // new one, so that Notification can clear FStyleController when the controller is destroyed.
    if (FStyleController)
        RemoveFreeNotification(FStyleController);
    FStyleController = Value;
    if (Value)
        FreeNotification(Value);
    RebuildChips();
}

// ---------------------------------------------------------------- items

void TQuarvelBreadCrumbList::AddItem(const QString& AText, int32_t AFilterIndex)
{
    {
        // The scope groups the add and both setters into one collection update, and closes before
        // the explicit rebuild below.
        fw::TUpdateScope<fw::TCollection> Scope(FItems.get());
        TQuarvelBreadCrumbItem* Item = FItems->Add();
        Item->SetText(AText);
        Item->SetFilterIndex(AFilterIndex);
    }
    RebuildChips();
    // The event fires even when BeginUpdate has held the rebuild back. In a sorted list the new
    // item need not be the last one by now.
    if (FOnItemAdded)
        FOnItemAdded(this);
}

void TQuarvelBreadCrumbList::RemoveItem(int32_t Index)
{
    if (Index < 0 || Index >= FItems->Count())
        return;
    FItems->Delete(Index);
    if (!IsDestroying())
        RebuildChips();
    // Raised last, so outside an update the handler sees the item gone and the row already
    // rebuilt.
    if (FOnItemRemoved)
        FOnItemRemoved(this);
}

void TQuarvelBreadCrumbList::Clear()
{
    // Clearing does not raise OnItemRemoved.
    FItems->Clear();
    RebuildChips();
}

QString TQuarvelBreadCrumbList::FilterString() const
{
    // Filter indexes 3, 0 and 3 give "3, 0, 3": zeros and duplicates stay. A list without items
    // gives an empty string.
    QString Result;
    for (int32_t I = 0; I < FItems->Count(); ++I) {
        if (I > 0)
            Result += QStringLiteral(", ");
        Result += QString::number(FItems->GetItem(I)->FilterIndex());
    }
    return Result;
}

void TQuarvelBreadCrumbList::BeginUpdate()
{
    fw::TControl::BeginUpdate();
    ++FUpdateCount;
}

void TQuarvelBreadCrumbList::EndUpdate()
{
    fw::TControl::EndUpdate();
    // The floor of 0 absorbs a surplus EndUpdate. At -1, the test for 0 in Update would fail and
    // item changes would stop reaching the chips.
    FUpdateCount = std::max(0, FUpdateCount - 1);
    if (FUpdateCount == 0 && !IsDestroying())
        RebuildChips();
}

void TQuarvelBreadCrumbList::SortItems()
{
    if (FItems->Count() <= 1)
        return;
    // Each SetIndex below can trigger Update; the raised count stops a rebuild for every single
    // move.
    ++FUpdateCount;
    // The order is worked out on a separate list of pointers, since SetIndex shifts items in the
    // collection while the loop runs.
    QList<TQuarvelBreadCrumbItem*> Sorted;
    for (int32_t I = 0; I < FItems->Count(); ++I)
        Sorted << FItems->GetItem(I);
    std::sort(Sorted.begin(), Sorted.end(), [](const TQuarvelBreadCrumbItem* A, const TQuarvelBreadCrumbItem* B) {
        return TextLess(A->Text(), B->Text());
    });
    // Filling from the front leaves finished places alone: c, a, b becomes a, c, b after the first
    // step and a, b, c after the second. Items whose texts compare equal may end up in either
    // order.
    for (int32_t I = 0; I < Sorted.size(); ++I)
        Sorted[I]->SetIndex(I);
    --FUpdateCount;
}

void TQuarvelBreadCrumbList::RebuildChips()
{
    if (FUpdateCount > 0 || IsDestroying() || !FItems)
        return;
    // Blocks re-entry through Update while the items are sorted and the chips are replaced.
    ++FUpdateCount;
    // The items drop their pointers before the buttons are deleted, so none is left pointing at a
    // freed chip.
    for (int32_t I = 0; I < FItems->Count(); ++I) {
        FItems->GetItem(I)->FButton = nullptr;
        FItems->GetItem(I)->FCloseButton = nullptr;
    }
    fw::TScrollContent* Content = FScrollBox->Content();
    // Ends because a deleted control leaves its parent's child list. The close buttons are
    // children of the chips, not of the content.
    while (Content->ChildrenCount() > 0)
        delete Content->Children().last();
    // Must come before the chips are made, since their positions and tags are taken from the item
    // order.
    if (FSorted)
        SortItems();

    float X = 0;
    for (int32_t I = 0; I < FItems->Count(); ++I) {
        TQuarvelBreadCrumbItem* Item = FItems->GetItem(I);
        auto* Chip = new TQuarvelAdvancedButton(this);
        Chip->SetStored(false);
        Chip->SetParent(Content);
        Chip->SetButtonSize(TQuarvelButtonSize::bsSmall);
        Chip->SetButtonStyle(FButtonStyle);
        Chip->SetStyleController(FStyleController);
        Chip->SetButtonLayout(TQuarvelButtonLayout::blTextOnly);
        Chip->SetText(Item->Text());
        Chip->SetTextAlign(fw::TTextAlign::Leading);
        Chip->SetTag(I);
        Chip->SetCanFocus(false);
        Chip->SetHitTest(true);
        Chip->SetVisible(true);
        Chip->Margins()->SetRect({ 4, 0, 0, 0 });
        Chip->SetClipChildren(false);
        Chip->Padding()->SetRect({ 8, 4, 8, 4 });
        Chip->TextOffset()->SetLeft(4);

        auto* Close = new TQuarvelAdvancedButton(this);
        Close->SetStored(false);
        Close->SetParent(Chip);
        Close->SetButtonSize(TQuarvelButtonSize::bsManual);
        Close->SetButtonLayout(TQuarvelButtonLayout::blTextOnly);
        Close->SetMaintainIntrinsicHeight(false);
        Close->Font()->SetSize(14);
        ApplyCloseStyle(Close);
        Close->SetText(QStringLiteral("X"));
        Close->SetTextAlign(fw::TTextAlign::Center);
        // CloseClick reads this tag as the index of the item to remove, so it has to match the
        // item order of this rebuild.
        Close->SetTag(I);
        Close->SetOnClick(fw::TNotifyEvent(this, &TQuarvelBreadCrumbList::CloseClick));
        Close->SetCanFocus(false);
        Close->SetHitTest(true);
        Close->SetVisible(true);
        Close->SetAlign(fw::TAlignLayout::MostRight);
        Close->Padding()->SetRect({ 12, 6, 12, 6 });

        Item->FButton = Chip;
        Item->FCloseButton = Close;

        // The width is estimated from the character count, not measured. Six characters at font
        // size 14 give 6 * 14 * 0.6 + 64 = 114.4, and the next chip starts at 122.4. The fixed 64
        // includes the 36 of the close button.
        const float W = float(Item->Text().size()) * Chip->Font()->Size() * 0.6f + 64;
        Chip->SetBounds(X, ChipTop, W, ChipHeight);
        Close->SetSize(CloseWidth, ChipHeight);
        X += W + ChipGap;
    }
    // X already includes the gap after the last chip; a single chip 114.4 wide gives 122.4 + 4 =
    // 126.4. An empty list keeps a width of 10.
    Content->SetWidth(FItems->Count() > 0 ? X + 4 : 10);
    --FUpdateCount;
}

void TQuarvelBreadCrumbList::CloseClick(fw::TObject* Sender)
{
    auto* Close = dynamic_cast<TQuarvelAdvancedButton*>(Sender);
    if (!Close || IsDestroying())
        return;
    // The rebuild frees the very button whose click is running, so the removal waits until the
    // click has returned; the list may be gone by then.
    const int32_t Index = int32_t(Close->Tag());
    QPointer<TQuarvelBreadCrumbList> Guard(this);
    fw::TThread::ForceQueue(this, [Guard, Index] {
        // The index was copied before the button could be freed. If the items have shrunk since
        // the click and it is now out of range, RemoveItem ignores it.
        if (Guard && !Guard->IsDestroying())
            Guard->RemoveItem(Index);
    });
}

// ---------------------------------------------------------------- height

bool TQuarvelBreadCrumbList::RequestGridHeight()
{
    // The result tells whether the parent is a grid, not whether the height was applied: it is
    // also true for a nested call or when the grid throws.
    auto* Grid = dynamic_cast<TQuarvelLayout*>(Parent());
    if (!Grid)
        return false;
    // The grid's pass can set this list's bounds and so come back here through SetBounds or
    // Resize; the flag ends that loop.
    if (!FRequestingHeight) {
        // The grid's pass may free the list, and the flag with it.
        const fw::TFlagScope Requesting(FRequestingHeight, true, this);
        try {
            Grid->SetChildControlHeight(this, ListHeight);
        } catch (const std::exception&) {
        }
    }
    return true;
}

void TQuarvelBreadCrumbList::SetBounds(float X, float Y, float AWidth, float AHeight)
{
    // Heights within 0.1 of 40 count as equal, so 40.05 passes unchanged and float rounding starts
    // no correction. During loading and destruction any height is accepted.
    if (IsLoading() || IsDestroying() || std::abs(AHeight - ListHeight) <= 0.1f) {
        fw::TControl::SetBounds(X, Y, AWidth, AHeight);
        return;
    }
    if (dynamic_cast<TQuarvelLayout*>(Parent())) {
        // The grid owns the bounds of its children; the list states its height instead. The new
        // bounds run the list's resize handlers, which may free it.
        const fw::TLiveGuard<TQuarvelBreadCrumbList> Alive(this);
        fw::TControl::SetBounds(X, Y, AWidth, AHeight);
        if (Alive)
            RequestGridHeight();
        return;
    }
    // Outside a grid only the height is overruled: a request for 300 by 60 becomes 300 by 40.
    fw::TControl::SetBounds(X, Y, AWidth, ListHeight);
}

void TQuarvelBreadCrumbList::Resize()
{
    const fw::TLiveGuard<TQuarvelBreadCrumbList> Alive(this);
    fw::TControl::Resize();
    if (!Alive)
        return; // its OnResize handler freed it
    // Catches a wrong height that is already in place, such as one accepted by SetBounds during
    // loading. Once the height is 40, a further Resize stops here.
    if (IsLoading() || IsDestroying() || std::abs(Height() - ListHeight) <= 0.1f)
        return;
    if (RequestGridHeight())
        return;
    Size()->SetPlatformDefault(false);
    SetHeight(ListHeight);
}

void TQuarvelBreadCrumbList::ParentChanged()
{
    fw::TControl::ParentChanged();
    // A list that arrives in a grid with another height asks for its own. With any other parent
    // RequestGridHeight does nothing.
    if (!IsLoading() && !IsDestroying() && std::abs(Height() - ListHeight) > 0.1f)
        RequestGridHeight();
}

void TQuarvelBreadCrumbList::Loaded()
{
    fw::TControl::Loaded();
    // Chips are not stored with the form, so the row is made from the loaded items and properties.
    RebuildChips();
}

void TQuarvelBreadCrumbList::Notification(fw::TComponent* AComponent, fw::TOperation Operation)
{
    fw::TControl::Notification(AComponent, Operation);
    // Only the pointer is dropped; the chips are not rebuilt here.
    if (Operation == fw::TOperation::opRemove && AComponent == FStyleController)
        FStyleController = nullptr;
}

// ---------------------------------------------------------------- class forwarders

void TQuarvelBreadCrumbList::AddCSSClass(const QString& ClassName)
{
    // This and the following forwarders pass the list itself to the shared helper and keep no
    // state here.
    TControlCSSHelper::AddCSSClass(this, ClassName);
}

void TQuarvelBreadCrumbList::RemoveCSSClass(const QString& ClassName)
{
    TControlCSSHelper::RemoveCSSClass(this, ClassName);
}

bool TQuarvelBreadCrumbList::HasCSSClass(const QString& ClassName)
{
    return TControlCSSHelper::HasCSSClass(this, ClassName);
}

void TQuarvelBreadCrumbList::ToggleCSSClass(const QString& ClassName)
{
    TControlCSSHelper::ToggleCSSClass(this, ClassName);
}

void TQuarvelBreadCrumbList::ClearCSSClasses()
{
    TControlCSSHelper::ClearCSSClasses(this);
}

QString TQuarvelBreadCrumbList::GetComputedCSS()
{
    return TControlCSSHelper::GetComputedCSS(this);
}

void TQuarvelBreadCrumbList::SetColumn(int32_t Size)
{
    TControlCSSHelper::SetColumn(this, Size);
}

void TQuarvelBreadCrumbList::SetColumn(int32_t Size, int32_t SmallSize)
{
    TControlCSSHelper::SetColumn(this, Size, SmallSize);
}

void TQuarvelBreadCrumbList::SetColumn(int32_t Size, int32_t SmallSize, int32_t MediumSize)
{
    TControlCSSHelper::SetColumn(this, Size, SmallSize, MediumSize);
}

void TQuarvelBreadCrumbList::SetColumn(int32_t Size, int32_t SmallSize, int32_t MediumSize, int32_t LargeSize)
{
    TControlCSSHelper::SetColumn(this, Size, SmallSize, MediumSize, LargeSize);
}

void TQuarvelBreadCrumbList::SetColumn(
    int32_t Size, int32_t SmallSize, int32_t MediumSize, int32_t LargeSize, int32_t XLargeSize)
{
    TControlCSSHelper::SetColumn(this, Size, SmallSize, MediumSize, LargeSize, XLargeSize);
}

void TQuarvelBreadCrumbList::StartNewRow(bool Value)
{
    TControlCSSHelper::StartNewRow(this, Value);
}

void TQuarvelBreadCrumbList::StartNewRow(TQuarvelBreakpoint Breakpoint)
{
    TControlCSSHelper::StartNewRow(this, Breakpoint);
}

void TQuarvelBreadCrumbList::OptimizeForRowSharing()
{
    TControlCSSHelper::OptimizeForRowSharing(this);
}

void RegisterBreadCrumbListClasses()
{
    fw::RegisterClass<TQuarvelBreadCrumbList>();
}

int32_t TQuarvelBreadCrumbList::LayoutIndex() const
{
    // A control without a record reports -1, the same value as the property's declared default.
    const TQuarvelControlData* Data = GetControlData(this);
    return Data ? Data->LayoutIndex : -1;
}

} // namespace Quarvel

#include "moc_Quarvel.BreadCrumbList.cpp"
