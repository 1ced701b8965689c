// Chips: the model, adding and removing, the chip parts and their layout, colours and theming.

#include "input/Quarvel.Chips.h"

#include "core/Quarvel.Layout.h"
#include "core/Quarvel.StyleController.Link.h"
#include "core/Quarvel.StyleController.h"
#include "core/Quarvel.Types.h"

#include "framework/Edit.h"
#include "framework/FormStreams.h"
#include "framework/Messages.h"
#include "framework/Reflection.h"
#include "framework/Shapes.h"
#include "framework/Styles.h"
#include "framework/TextLayout.h"

#include <QPointer>

#include <cmath>

namespace Quarvel {

namespace {

// Keeps a list of short texts and draws them as rounded chips, wrapped into rows inside one
// control. Item changes reach TQuarvelChipItems::Update, which recolours a single chip or calls
// RebuildChips; that creates or refreshes the parts, prepares the edit box and ends in
// LayoutChips, which places them and may change the control's height. Clicks find their item
// through the index kept in the part's Tag. FUpdating and the loading state hold rebuilds back
// until the closing EndUpdate or Loaded. Colour changes run through ApplyChipColors and need no
// new layout.
constexpr float DisabledChipOpacity = 0.45f;
constexpr float MinChipHeight = 16;
constexpr float MinEditWidth = 40;
// Room that must be left in a row that already holds chips for the edit box to share it; with
// less, the box starts a new row.
constexpr float EditRowRoom = 100;
const QString RemoveGlyphText = QStringLiteral("\u00D7");

/// Equal when the texts match with ASCII letters folded; other letters compare exactly.
bool SameTextAscii(const QString& A, const QString& B)
{
    // Equal lengths are settled first, so the loop can index B with positions taken from A.
    if (A.size() != B.size())
        return false;
    for (qsizetype I = 0; I < A.size(); ++I) {
        char16_t X = A[I].unicode();
        char16_t Y = B[I].unicode();
        // Upper and lower case ASCII letters lie 32 apart: 'Q' is 81 and becomes 113, 'q'. An
        // accented capital is outside the range and stays as it is.
        if (X >= u'A' && X <= u'Z')
            X = char16_t(X + 32);
        if (Y >= u'A' && Y <= u'Z')
            Y = char16_t(Y + 32);
        if (X != Y)
            return false;
    }
    return true;
}

} // namespace

void RegisterChipsClasses()
{
    // A function-local static is initialised once, so repeated calls register nothing again.
    static const bool Done = [] {
        fw::RegisterEventType<TQuarvelChipEvent>();
        fw::RegisterEventType<TQuarvelChipAddingEvent>();
        fw::RegisterEventType<TQuarvelChipRemovingEvent>();
        fw::RegisterClass<TQuarvelChips>();
        return true;
    }();
    (void)Done;
}

// ---------------------------------------------------------------- items

TQuarvelChipItem::~TQuarvelChipItem()
{
    FreePart();
}

void TQuarvelChipItem::FreePart()
{
    if (!FPart)
        return;
    // The pointers are cleared before the part is freed, so the item does not refer to a dying
    // control. The label and glyph were created with the part as their owner and parent, so only
    // the part is freed here. Calling this without a part does nothing.
    fw::TRectangle* Part = FPart;
    FPart = nullptr;
    FLabel = nullptr;
    FRemove = nullptr;
    Part->Free();
}

void TQuarvelChipItem::SetText(const QString& Value)
{
    if (FText == Value)
        return;
    FText = Value;
    Changed(true);
}

void TQuarvelChipItem::SetSelected(bool Value)
{
    if (FSelected == Value)
        return;
    FSelected = Value;
    Changed(false);
}

void TQuarvelChipItem::SetEnabled(bool Value)
{
    if (FEnabled == Value)
        return;
    FEnabled = Value;
    Changed(false);
}

void TQuarvelChipItem::Assign(fw::TPersistent* Source)
{
    auto* Other = dynamic_cast<TQuarvelChipItem*>(Source);
    if (!Other) {
        fw::TCollectionItem::Assign(Source);
        return;
    }
    // The fields are written directly instead of through the setters, so the copy is announced
    // once. The part pointers are left out because each item has its own chip on screen.
    FText = Other->FText;
    FSelected = Other->FSelected;
    FEnabled = Other->FEnabled;
    FTag = Other->FTag;
    Changed(true);
}

QString TQuarvelChipItem::GetDisplayName() const
{
    return FText.isEmpty() ? fw::TCollectionItem::GetDisplayName() : FText;
}

TQuarvelChipItems::TQuarvelChipItems(fw::TPersistent* AOwner)
    : fw::TOwnedCollection(AOwner, fw::TItemClass<TQuarvelChipItem>())
{
}

// With an item that already has a part, only colours and opacity are updated. That path touches
// neither the label nor the layout, so a change of text has to arrive with a null Item, which
// rebuilds. An item without a part takes the rebuild path too.
void TQuarvelChipItems::Update(fw::TCollectionItem* Item)
{
    fw::TOwnedCollection::Update(Item);
    auto* Chips = dynamic_cast<TQuarvelChips*>(Owner());
    if (!Chips)
        return;
    auto* Chip = static_cast<TQuarvelChipItem*>(Item);
    if (Chip && Chip->FPart) {
        Chips->ApplyChipColors(Chip);
        Chip->FPart->SetOpacity(Chip->FEnabled ? 1.0f : DisabledChipOpacity);
        return;
    }
    Chips->RebuildChips();
}

// ---------------------------------------------------------------- lifecycle

TQuarvelChips::TQuarvelChips(fw::TComponent* AOwner)
    : fw::TRectangle(AOwner)
    , TQuarvelCSSClient(this)
{
    HearRemovalsOnly();
    // The items and the font are made before the calls below because RebuildChips, at the end of
    // this constructor, walks the items and copies the font into the edit box.
    FItems = new TQuarvelChipItems(this);
    FFont = std::make_unique<fw::TFont>();
    FFont->SetSize(13);
    // Attached after the size is set, so that first change does not run FontChanged.
    FFont->SetOnChanged(fw::TNotifyEvent(this, &TQuarvelChips::FontChanged));
    FStyleMessageID = fw::TMessageManager::DefaultManager().SubscribeToMessage(
        typeid(fw::TStyleChangedMessage), fw::TMessageListenerMethod(this, &TQuarvelChips::StyleChangedMessage));
    SetXRadius(6);
    SetYRadius(6);
    Padding()->SetRect(fw::TRectF(6, 6, 6, 6));
    SetHitTest(true);
    SetSize(324, 44);
    ApplyContainerLook();
    RebuildChips();
}

TQuarvelChips::~TQuarvelChips()
{
    // Removals queued by RemoveClick may still be waiting; once the token is invalid they return
    // without touching this object.
    FAlive.Invalidate();
    fw::TMessageManager::DefaultManager().Unsubscribe(typeid(fw::TStyleChangedMessage), FStyleMessageID);
    // The items free their chip parts, which are children of this control and still alive here.
    delete FItems;
    FItems = nullptr;
    if (FEdit) {
        // The box is a child of this control and is not freed here, so its handlers are detached
        // before the object they point to is gone. Losing focus during teardown would otherwise
        // run EditExit and try to add a chip.
        FEdit->SetOnExit(fw::TNotifyEvent());
        FEdit->SetOnKeyDown(fw::TKeyEvent());
    }
}

bool TQuarvelChips::IsLoading() const
{
    return ComponentState().testFlag(fw::csLoading);
}

bool TQuarvelChips::IsDestroying() const
{
    return ComponentState().testFlag(fw::csDestroying);
}

bool TQuarvelChips::IsDesigning() const
{
    return ComponentState().testFlag(fw::csDesigning);
}

void TQuarvelChips::Loaded()
{
    fw::TRectangle::Loaded();
    // RebuildChips returns early while the control is loading, so streamed items get their parts
    // here. The theme colours are fetched first so that the new parts are painted with them.
    ApplyThemeColors();
    RebuildChips();
}

void TQuarvelChips::ParentChanged()
{
    fw::TRectangle::ParentChanged();
    if (!IsLoading())
        ApplyThemeColors();
}

void TQuarvelChips::Resize()
{
    const fw::TLiveGuard<TQuarvelChips> Alive(this);
    fw::TRectangle::Resize();
    if (!Alive)
        return; // its OnResize handler freed it
    // The height set at the end of LayoutChips can lead back here while that layout is still
    // running; the flag keeps it from starting another.
    if (!FLayingOut)
        LayoutChips();
}

void TQuarvelChips::Notification(fw::TComponent* AComponent, fw::TOperation Operation)
{
    fw::TRectangle::Notification(AComponent, Operation);
    FStyleController.Removed(AComponent, Operation);
}

void TQuarvelChips::Click()
{
    fw::TRectangle::Click();
    // PrepareEdit keeps the box visible only in input mode, so a click on the free area moves the
    // focus there and does nothing more in the other modes.
    if (FEdit && FEdit->Visible() && !IsDesigning())
        FEdit->SetFocus();
}

void TQuarvelChips::BeginUpdate()
{
    fw::TRectangle::BeginUpdate();
    // Calls nest. While the count is above zero RebuildChips and LayoutChips return at once; with
    // two BeginUpdate calls, the first EndUpdate goes from 2 to 1 and shows nothing, the second
    // reaches 0 and rebuilds once.
    ++FUpdating;
}

void TQuarvelChips::EndUpdate()
{
    if (FUpdating > 0)
        --FUpdating;
    if (FUpdating == 0 && !IsDestroying())
        RebuildChips();
    fw::TRectangle::EndUpdate();
}

void TQuarvelChips::DoChange()
{
    if (FOnChange)
        FOnChange(this);
}

// ---------------------------------------------------------------- properties

void TQuarvelChips::SetItems(TQuarvelChipItems* Value)
{
    // Null is ignored, and so is the control's own collection, which would otherwise be copied
    // onto itself.
    if (Value && Value != FItems)
        FItems->Assign(Value);
}

void TQuarvelChips::SetMode(TQuarvelChipsMode Value)
{
    if (FMode == Value)
        return;
    FMode = Value;
    if (!IsLoading())
        ApplyContainerLook();
    // Only a switch into or out of cmInput replaces the parts, because only that mode has the
    // remove glyph. Between the other modes the existing parts are refreshed in place.
    RebuildChips();
}

void TQuarvelChips::SetChipStyle(TQuarvelButtonStyle Value)
{
    FChipStyle = Value;
    RestyleChips();
}

void TQuarvelChips::SetChipHeight(float Value)
{
    if (Value < MinChipHeight || FChipHeight == Value)
        return;
    FChipHeight = Value;
    LayoutChips();
}

void TQuarvelChips::SetSpacing(float Value)
{
    if (Value < 0 || FSpacing == Value)
        return;
    FSpacing = Value;
    LayoutChips();
}

void TQuarvelChips::SetAutoHeight(bool Value)
{
    FAutoHeight = Value;
    LayoutChips();
}

void TQuarvelChips::SetPlaceholder(const QString& Value)
{
    FPlaceholder = Value;
    if (FEdit)
        FEdit->SetTextPrompt(Value);
}

void TQuarvelChips::SetFont(fw::TFont* Value)
{
    // The values are copied into the control's own font, whose change handler drops the measured
    // widths and rebuilds. The caller's object is not kept.
    if (Value)
        FFont->Assign(Value);
}

void TQuarvelChips::SetTextColor(fw::TAlphaColor Value)
{
    // Stored at once but not shown while the style supplies a text colour, see EffectiveTextColor.
    // The edit box uses the colour as well, so ApplyThemeColors is called instead of RestyleChips
    // alone.
    FTextColor = Value;
    ApplyThemeColors();
}

void TQuarvelChips::SetChipColor(fw::TAlphaColor Value)
{
    // ApplyChipColors reads this colour only for bsCustomColour. Setting it here leaves FChipStyle
    // alone, unlike ApplyStyleGroup, which switches the style along with the colour.
    FChipColor = Value;
    RestyleChips();
}

void TQuarvelChips::SetSelectedColor(fw::TAlphaColor Value)
{
    FSelectedColor = Value;
    RestyleChips();
}

void TQuarvelChips::SetSelectedTextColor(fw::TAlphaColor Value)
{
    FSelectedTextColor = Value;
    RestyleChips();
}

void TQuarvelChips::SetFollowStyle(bool Value)
{
    if (FFollowStyle == Value)
        return;
    FFollowStyle = Value;
    ApplyThemeColors();
}

void TQuarvelChips::SetStyleController(TQuarvelStyleController* Value)
{
    if (!FStyleController.Set(Value))
        return;
    // Clearing the controller leaves the values it last applied in place.
    if (!Value)
        return;
    ApplyStyleGroup();
}

// ---------------------------------------------------------------- model

TQuarvelChipItem* TQuarvelChips::Add(const QString& AText)
{
    QString Text = AText.trimmed();
    if (Text.isEmpty())
        return nullptr;
    // With a limit of 3 and three chips present the fourth is refused; zero or a negative limit
    // switches the test off.
    if (FMaxChips > 0 && FItems->Count() >= FMaxChips)
        return nullptr;
    if (!FAllowDuplicates && IndexOf(Text) >= 0)
        return nullptr;
    bool Allow = true;
    if (FOnChipAdding) {
        // The handler may free this control, so no member is touched again until the guard has
        // been checked.
        QPointer<TQuarvelChips> Guard(this);
        FOnChipAdding(this, Text, Allow);
        if (!Guard)
            return nullptr;
    }
    // The handler receives Text by reference and may have rewritten it, so blankness is tested a
    // second time.
    if (!Allow || Text.trimmed().isEmpty())
        return nullptr;
    TQuarvelChipItem* Item = nullptr;
    {
        // The text goes in before the collection hears of the new item, so one rebuild shows it.
        fw::TUpdateScope<fw::TCollection> Batch(FItems);
        Item = FItems->Add();
        Item->SetText(Text);
    }
    // Raised after the batch has closed, so the handler runs outside the collection's update.
    DoChange();
    return Item;
}

bool TQuarvelChips::Remove(int32_t AIndex)
{
    if (AIndex < 0 || AIndex >= FItems->Count())
        return false;
    bool Allow = true;
    if (FOnChipRemoving) {
        QPointer<TQuarvelChips> Guard(this);
        FOnChipRemoving(this, AIndex, Allow);
        if (!Guard)
            return false;
    }
    // The handler may have removed chips itself, so the upper bound is checked again against the
    // present count.
    if (!Allow || AIndex >= FItems->Count())
        return false;
    FItems->Delete(AIndex);
    DoChange();
    return true;
}

int32_t TQuarvelChips::IndexOf(const QString& AText) const
{
    // Scans from the front, so the lowest index wins. AText is not trimmed here: " red" does not
    // match "red", which is why Add trims before asking.
    for (int32_t I = 0; I < FItems->Count(); ++I) {
        if (SameTextAscii(FItems->GetItem(I)->Text(), AText))
            return I;
    }
    return -1;
}

QStringList TQuarvelChips::SelectedTexts() const
{
    QStringList Result;
    for (int32_t I = 0; I < FItems->Count(); ++I) {
        const TQuarvelChipItem* Item = FItems->GetItem(I);
        if (Item->Selected())
            Result.append(Item->Text());
    }
    return Result;
}

QString TQuarvelChips::CommaText() const
{
    QStringList Texts;
    Texts.reserve(FItems->Count());
    for (int32_t I = 0; I < FItems->Count(); ++I)
        Texts.append(FItems->GetItem(I)->Text());
    return Texts.join(QStringLiteral(", "));
}

void TQuarvelChips::SetCommaText(const QString& Value)
{
    {
        // Clearing and refilling happen in one batch, followed by a single OnChange. "red,
        // ,Blue,red" gives three chips, red, Blue and red: the blank piece is dropped and the
        // repeated one kept.
        fw::TUpdateScope<fw::TCollection> Batch(FItems);
        FItems->Clear();
        for (const QString& Piece : Value.split(QLatin1Char(','))) {
            const QString Text = Piece.trimmed();
            if (!Text.isEmpty())
                FItems->Add()->SetText(Text);
        }
    }
    DoChange();
}

// ---------------------------------------------------------------- input box

void TQuarvelChips::CommitEditText()
{
    if (!FEdit)
        return;
    // Add runs event handlers that may free the control together with its box, so the box is
    // watched separately. Text that Add refuses stays in the box for the user to correct.
    QPointer<fw::TEdit> Box(FEdit);
    if (Add(FEdit->Text()) && Box)
        Box->SetText(QString());
}

void TQuarvelChips::EditKeyDown(fw::TObject*, uint16_t& Key, QChar& KeyChar, fw::TShiftState)
{
    if (Key == fw::vkReturn || KeyChar == QLatin1Char(',') || KeyChar == QLatin1Char(';')) {
        // The key is consumed before the commit, so a comma or semicolon that ends a chip is not
        // typed into the box.
        Key = 0;
        KeyChar = QChar();
        CommitEditText();
        return;
    }
    // Backspace in an empty box takes away the last chip. It goes through Remove, so
    // OnChipRemoving can still veto it.
    if (Key == fw::vkBack && FEdit && FEdit->Text().isEmpty()) {
        Key = 0;
        KeyChar = QChar();
        if (FItems->Count() > 0)
            Remove(FItems->Count() - 1);
    }
}

void TQuarvelChips::EditExit(fw::TObject*)
{
    // Leaving the box commits the typed text just as Return does; blank text is left alone.
    if (FEdit && !FEdit->Text().trimmed().isEmpty())
        CommitEditText();
}

void TQuarvelChips::EditApplyStyleLookup(fw::TObject* Sender)
{
    auto* Box = dynamic_cast<fw::TEdit*>(Sender);
    if (!Box)
        return;
    // The chips container is the frame; the box itself stays see-through inside it. Only the
    // frame's own paint goes: the prompt is drawn inside it and must stay.
    if (auto* Background = dynamic_cast<fw::TShape*>(Box->FindStyleResource(QStringLiteral("background")))) {
        Background->Fill()->SetKind(fw::TBrushKind::None);
        Background->Stroke()->SetKind(fw::TBrushKind::None);
    }
}

void TQuarvelChips::PrepareEdit()
{
    if (FMode != TQuarvelChipsMode::cmInput) {
        // The box is hidden, not freed, when the mode changes, so its text and handlers are still
        // there when input mode returns.
        if (FEdit)
            FEdit->SetVisible(false);
        return;
    }
    if (!FEdit) {
        FEdit = new fw::TEdit(nullptr);
        FEdit->SetParent(this);
        FEdit->SetStored(false);
        // Family, size and font colour are taken out of the styled settings because the control
        // assigns them itself just below.
        FEdit->SetStyledSettings(FEdit->StyledSettings()
            & ~(fw::TStyledSetting::Family | fw::TStyledSetting::Size | fw::TStyledSetting::FontColor));
        FEdit->SetOnKeyDown(fw::TKeyEvent(this, &TQuarvelChips::EditKeyDown));
        FEdit->SetOnExit(fw::TNotifyEvent(this, &TQuarvelChips::EditExit));
        FEdit->SetOnApplyStyleLookup(fw::TNotifyEvent(this, &TQuarvelChips::EditApplyStyleLookup));
    }
    // Repeated on every rebuild, so a changed font, colour or prompt also reaches a box made
    // earlier.
    FEdit->TextSettings()->Font()->Assign(FFont.get());
    FEdit->SetFontColor(EffectiveTextColor());
    FEdit->SetTextPrompt(FPlaceholder);
    FEdit->SetVisible(true);
    FEdit->BringToFront();
}

// ---------------------------------------------------------------- chips

void TQuarvelChips::ChipClick(fw::TObject* Sender)
{
    if (IsDesigning())
        return;
    auto* Part = dynamic_cast<fw::TControl*>(Sender);
    if (!Part)
        return;
    // The tag is the item's index as of the last refresh, so it is checked against the present
    // count before use.
    const int32_t Index = int32_t(Part->Tag());
    if (Index < 0 || Index >= FItems->Count())
        return;
    TQuarvelChipItem* Item = FItems->GetItem(Index);
    if (!Item->Enabled())
        return;
    if (FMode == TQuarvelChipsMode::cmFilter) {
        Item->SetSelected(!Item->Selected());
    } else if (FMode == TQuarvelChipsMode::cmChoice && !Item->Selected()) {
        // The flags are written directly and followed by one restyle, where SetSelected would
        // announce each item by itself. The loop covers disabled chips too, so an earlier choice
        // on one of them is cleared.
        for (int32_t I = 0; I < FItems->Count(); ++I)
            FItems->GetItem(I)->FSelected = I == Index;
        RestyleChips();
    }
    QPointer<TQuarvelChips> Guard(this);
    if (FOnChipClick)
        FOnChipClick(this, Index);
    if (!Guard)
        return;
    // In choice mode a click on the chip already chosen alters no flag but still raises OnChange
    // after OnChipClick.
    if (FMode == TQuarvelChipsMode::cmFilter || FMode == TQuarvelChipsMode::cmChoice)
        DoChange();
}

void TQuarvelChips::RemoveClick(fw::TObject* Sender)
{
    if (IsDesigning())
        return;
    auto* Glyph = dynamic_cast<fw::TControl*>(Sender);
    if (!Glyph)
        return;
    const int32_t Index = int32_t(Glyph->Tag());
    if (Index < 0 || Index >= FItems->Count())
        return;
    TQuarvelChipItem* Item = FItems->GetItem(Index);
    // Hidden at once so the chip disappears on the click, although its removal only runs from the
    // queue.
    if (Item->FPart)
        Item->FPart->SetVisible(false);
    // The chip is the sender, so it is freed later; the item is found again by its ID then,
    // because the collection may have changed in between.
    const int32_t ItemID = Item->ID();
    fw::TThread::ForceQueue(this, [this, ItemID, Alive = FAlive.Ref()] {
        if (!Alive.IsAlive() || IsDestroying())
            return;
        auto* Target = static_cast<TQuarvelChipItem*>(FItems->FindItemID(ItemID));
        if (!Target)
            return;
        // When the removal is vetoed the item is still in the collection, and the rebuild makes
        // its hidden chip visible again.
        if (!Remove(Target->Index()))
            RebuildChips();
    });
}

void TQuarvelChips::BuildChipPart(TQuarvelChipItem* Item, int32_t Index)
{
    auto* Part = new fw::TRectangle(nullptr);
    Part->SetParent(this);
    Part->SetStored(false);
    Part->SetOnClick(fw::TNotifyEvent(this, &TQuarvelChips::ChipClick));

    auto* Label = new fw::TText(Part);
    Label->SetParent(Part);
    Label->SetWordWrap(false);
    // The label lets clicks through to the part beneath it, which carries the click handler.
    Label->SetHitTest(false);
    Label->SetHorzTextAlign(fw::TTextAlign::Center);
    Label->SetVertTextAlign(fw::TTextAlign::Center);

    Item->FPart = Part;
    Item->FLabel = Label;
    Item->FRemove = nullptr;
    if (FMode == TQuarvelChipsMode::cmInput) {
        auto* Glyph = new fw::TText(Part);
        Glyph->SetParent(Part);
        Glyph->SetText(RemoveGlyphText);
        Glyph->SetWordWrap(false);
        // The glyph takes clicks itself because RefreshChipPart turns hit testing off for the part
        // in input mode.
        Glyph->SetHitTest(true);
        Glyph->SetCursor(fw::crHandPoint);
        Glyph->SetOnClick(fw::TNotifyEvent(this, &TQuarvelChips::RemoveClick));
        Item->FRemove = Glyph;
    }
    // The item's pointers must be set by now, since the refresh writes through FPart and FLabel
    // without testing them.
    RefreshChipPart(Item, Index);
}

void TQuarvelChips::RefreshChipPart(TQuarvelChipItem* Item, int32_t Index)
{
    const bool Clickable = FMode == TQuarvelChipsMode::cmFilter || FMode == TQuarvelChipsMode::cmChoice;
    fw::TRectangle* Part = Item->FPart;
    // Undoes the hiding done by RemoveClick for a chip that stayed after all.
    Part->SetVisible(true);
    Part->SetHitTest(Clickable);
    Part->SetCursor(Clickable ? fw::crHandPoint : fw::crDefault);
    // Adding or deleting an item shifts the indexes behind it, so the tag is rewritten on each
    // refresh; ChipClick and RemoveClick would otherwise act on the wrong item.
    Part->SetTag(Index);
    Part->SetOpacity(Item->Enabled() ? 1.0f : DisabledChipOpacity);
    Item->FLabel->Font()->Assign(FFont.get());
    Item->FLabel->SetText(Item->Text());
    if (Item->FRemove) {
        Item->FRemove->Font()->Assign(FFont.get());
        // The glyph is drawn 3 larger than the text, 16 with the default font size of 13.
        Item->FRemove->Font()->SetSize(FFont->Size() + 3);
        Item->FRemove->SetTag(Index);
    }
    ApplyChipColors(Item);
}

void TQuarvelChips::RebuildChips()
{
    if (FUpdating > 0 || IsLoading() || IsDestroying())
        return;
    // A chip whose part already has the shape the mode needs is refreshed in place; rebuilding
    // every part on each added chip made a long list quadratic.
    const bool NeedsGlyph = FMode == TQuarvelChipsMode::cmInput;
    for (int32_t I = 0; I < FItems->Count(); ++I) {
        TQuarvelChipItem* Item = FItems->GetItem(I);
        if (Item->FPart && (Item->FRemove != nullptr) == NeedsGlyph)
            RefreshChipPart(Item, I);
        else {
            // Reached for an item with no part yet or with one of the wrong shape; FreePart
            // accepts both.
            Item->FreePart();
            BuildChipPart(Item, I);
        }
    }
    // Comes before the layout, which asks whether the box is visible to decide if it needs a
    // place.
    PrepareEdit();
    LayoutChips();
}

float TQuarvelChips::ChipWidth(const TQuarvelChipItem* Item) const
{
    // Widths are kept by text alone, which holds only as long as the font stays the same;
    // FontChanged empties the table.
    auto Known = FTextWidths.constFind(Item->Text());
    float TextWidth = 0;
    if (Known != FTextWidths.cend()) {
        TextWidth = *Known;
    } else {
        fw::TTextLayout Layout;
        Layout.BeginUpdate();
        Layout.Font()->Assign(FFont.get());
        Layout.SetWordWrap(false);
        Layout.SetMaxSize({ 100000, 100000 });
        Layout.SetText(Item->Text());
        Layout.EndUpdate();
        TextWidth = std::ceil(Layout.TextWidth());
        FTextWidths.insert(Item->Text(), TextWidth);
    }
    // The 24 is the label's inset of 12 on both sides. A text 50 wide gives a chip of 74, or 90 in
    // input mode.
    float Width = TextWidth + 24;
    if (FMode == TQuarvelChipsMode::cmInput)
        Width += 16; // room for the × glyph
    return Width;
}

void TQuarvelChips::LayoutChips()
{
    if (FLayingOut || FUpdating > 0 || IsLoading() || IsDestroying())
        return;
    FLayingOut = true;
    // Lowers the flag on every way out, including an exception; left raised, it would block all
    // later layouts.
    struct TLower {
        bool& Flag;
        ~TLower() { Flag = false; }
    } Lower { FLayingOut };

    const fw::TRectF Pad = Padding()->Rect();
    const float Left = Pad.Left;
    const float Avail = Width() - Pad.Left - Pad.Right;
    float X = Left;
    float Y = Pad.Top;
    bool AnyItem = false;
    for (int32_t I = 0; I < FItems->Count(); ++I) {
        TQuarvelChipItem* Item = FItems->GetItem(I);
        if (!Item->FPart)
            continue;
        AnyItem = true;
        // A chip wider than the row is cut to it, so a long text cannot run past the right
        // padding.
        const float W = std::min(ChipWidth(Item), Avail);
        // The first chip of a row never wraps, which keeps an over-long chip from leaving an empty
        // row. With width 324, padding 6, spacing 6 and four chips of 90, the chips start at 6,
        // 102 and 198; the fourth would end at 384, past 318, and moves to Y = 6 + 36 = 42.
        if (X > Left && X + W > Left + Avail) {
            Y += FChipHeight + FSpacing;
            X = Left;
        }
        Item->FPart->SetBounds(X, Y, W, FChipHeight);
        Item->FPart->SetXRadius(FChipHeight / 2);
        Item->FPart->SetYRadius(FChipHeight / 2);
        if (Item->FRemove) {
            // In input mode a chip of 90 gives its label 56, enough for a text of 50, and places
            // the glyph from 66 to 84.
            Item->FLabel->SetBounds(12, 0, W - 34, FChipHeight);
            Item->FRemove->SetBounds(W - 24, 0, 18, FChipHeight);
        } else {
            Item->FLabel->SetBounds(12, 0, W - 24, FChipHeight);
        }
        X += W + FSpacing;
    }
    const bool EditShown = FEdit && FEdit->Visible();
    if (EditShown) {
        // After the four chips of 90 above, X is 102 and 216 remain, so the box stays in that row.
        // After only three, X is 294 and 24 remain, so it moves down.
        if (X > Left && Left + Avail - X < EditRowRoom) {
            Y += FChipHeight + FSpacing;
            X = Left;
        }
        // The box takes the rest of the row. The minimum matters only when a whole row is narrower
        // than 40, because a box that shares a row has at least 100.
        FEdit->SetBounds(X, Y, std::max(MinEditWidth, Left + Avail - X), FChipHeight);
    }
    if (!FAutoHeight)
        return;
    // Y is the top of the last row, so two rows at the defaults give 42 + 30 + 6 = 78. An empty
    // control keeps the height of one row, 42.
    const float NewHeight = (AnyItem || EditShown) ? Y + FChipHeight + Pad.Bottom : Pad.Top + FChipHeight + Pad.Bottom;
    UpdateAutoHeight(NewHeight);
}

void TQuarvelChips::UpdateAutoHeight(float NewHeight)
{
    // Differences up to half a unit are ignored, so rounding does not cause a resize: 42.3 stays
    // when 42 is wanted, while 44 is changed. FSizing blocks a second entry while the height is
    // being set.
    if (std::abs(NewHeight - Height()) <= 0.5f || FSizing)
        return;
    FSizing = true;
    struct TLower {
        bool& Flag;
        ~TLower() { Flag = false; }
    } Lower { FSizing };
    // Inside a TQuarvelLayout the new height is handed to the layout instead of being set on the
    // control directly.
    if (auto* Grid = dynamic_cast<TQuarvelLayout*>(Parent()))
        Grid->SetChildControlHeight(this, NewHeight);
    else
        SetHeight(NewHeight);
}

// ---------------------------------------------------------------- colours

fw::TAlphaColor TQuarvelChips::EffectiveTextColor() const
{
    // A theme text colour of 0 counts as not supplied, so FTextColor is used even when
    // FFollowStyle is on.
    return IsThemed() ? FThemeText : FTextColor;
}

fw::TAlphaColor TQuarvelChips::EffectiveBackColor() const
{
    // White stands in when the style is not followed or gives no background, so the contrast test
    // in ApplyChipColors has a colour to measure against.
    return (FFollowStyle && FThemeBack != 0) ? FThemeBack : 0xFFFFFFFF;
}

fw::TAlphaColor TQuarvelChips::AccentColor() const
{
    return GetButtonStyleColor(FChipStyle, FStyleController, FSelectedColor);
}

void TQuarvelChips::ApplyChipColors(TQuarvelChipItem* Item)
{
    if (!Item || !Item->FPart)
        return;
    const bool Choosing = FMode == TQuarvelChipsMode::cmFilter || FMode == TQuarvelChipsMode::cmChoice;
    // Outside filter and choice modes the flag is ignored for drawing, so an item marked selected
    // looks like the others in input or display mode.
    const bool Selected = Choosing && Item->Selected();
    fw::TAlphaColor Fill = 0;
    fw::TAlphaColor Text = 0;
    fw::TAlphaColor Outline = 0;
    if (FChipStyle == TQuarvelButtonStyle::bsCustomColour) {
        Fill = Selected ? FSelectedColor : FChipColor;
        Text = Selected ? FSelectedTextColor : EffectiveTextColor();
    } else {
        const fw::TAlphaColor Accent = AccentColor();
        if (Selected) {
            Fill = Accent;
            Text = GetContrastingTextColor(Accent);
        } else if (Choosing) {
            Text = EffectiveTextColor();
            // An unselected chip in the choosing modes has an outline and a fill of 0, which is
            // fully transparent, so selection shows as a filled chip.
            Outline = ColorWithAlpha(Text, 85);
        } else {
            Fill = ColorWithAlpha(Accent, 46);
            // The accent serves as text colour only if it stands out from the background with a
            // ratio of at least 3; at 2.4, for example, the normal text colour is used.
            Text = ContrastRatio(Accent, EffectiveBackColor()) >= 3 ? Accent : EffectiveTextColor();
        }
    }
    fw::TRectangle* Part = Item->FPart;
    Part->Fill()->SetKind(fw::TBrushKind::Solid);
    Part->Fill()->SetColor(Fill);
    if (Outline != 0) {
        Part->Stroke()->SetKind(fw::TBrushKind::Solid);
        Part->Stroke()->SetColor(Outline);
    } else {
        Part->Stroke()->SetKind(fw::TBrushKind::None);
    }
    Item->FLabel->SetFontColor(Text);
    if (Item->FRemove)
        Item->FRemove->SetFontColor(Text);
}

void TQuarvelChips::RestyleChips()
{
    // Items without a part are skipped inside ApplyChipColors, so this can run before the chips
    // are built.
    for (int32_t I = 0; I < FItems->Count(); ++I)
        ApplyChipColors(FItems->GetItem(I));
}

void TQuarvelChips::ApplyContainerLook()
{
    // Only input mode draws a frame, since there the control looks like one edit field around the
    // chips and the box.
    if (FMode != TQuarvelChipsMode::cmInput) {
        Fill()->SetKind(fw::TBrushKind::None);
        Stroke()->SetKind(fw::TBrushKind::None);
        return;
    }
    Fill()->SetKind(fw::TBrushKind::Solid);
    Fill()->SetColor(EffectiveBackColor());
    Stroke()->SetKind(fw::TBrushKind::Solid);
    Stroke()->SetColor(IsThemed() ? ColorWithAlpha(FThemeText, 64) : 0xFFCED4DA);
}

void TQuarvelChips::ApplyThemeColors()
{
    if (IsDestroying())
        return;
    GetThemeColors(this, FFollowStyle, FThemeBack, FThemeText);
    // With FFollowStyle off the container is not repainted here, so a fill or stroke set from
    // outside survives.
    if (FFollowStyle && !IsLoading())
        ApplyContainerLook();
    if (FEdit)
        FEdit->SetFontColor(EffectiveTextColor());
    RestyleChips();
}

void TQuarvelChips::ApplyStyleGroup()
{
    if (!FStyleController)
        return;
    const TQuarvelChipsStyles* Group = FStyleController->ChipsStyles();
    // The fields are written without their setters and shown by the one rebuild in EndUpdate. A
    // colour of 0, a height below MinChipHeight or a negative spacing in the group leaves the
    // present value as it is.
    BeginUpdate();
    try {
        if (Group->ChipColor() != 0) {
            FChipColor = Group->ChipColor();
            // Without this switch ApplyChipColors would not read the new chip colour, because the
            // other styles derive their colours from the accent.
            FChipStyle = TQuarvelButtonStyle::bsCustomColour;
        }
        if (Group->SelectedColor() != 0) {
            FSelectedColor = Group->SelectedColor();
            FChipStyle = TQuarvelButtonStyle::bsCustomColour;
        }
        if (Group->SelectedTextColor() != 0)
            FSelectedTextColor = Group->SelectedTextColor();
        if (Group->TextColor() != 0) {
            FTextColor = Group->TextColor();
            // The theme's text colour would take precedence over the group's, so following the
            // style is turned off.
            FFollowStyle = false;
        }
        if (Group->ChipHeight() >= MinChipHeight)
            FChipHeight = Group->ChipHeight();
        if (Group->Spacing() >= 0)
            FSpacing = Group->Spacing();
        FStyleController->ApplyFont(this);
    } catch (const std::exception&) {
        // Balances BeginUpdate before the exception travels on; a count left above zero would stop
        // every later rebuild.
        EndUpdate();
        throw;
    }
    EndUpdate();
    // FFollowStyle may just have changed, so the theme colours are worked out again and the edit
    // box recoloured.
    ApplyThemeColors();
}

void TQuarvelChips::FontChanged(fw::TObject*)
{
    // The stored widths belong to the old font and must go before the rebuild, whose layout would
    // otherwise size the chips with them.
    FTextWidths.clear();
    RebuildChips();
}

void TQuarvelChips::StyleControllerChanged(fw::TObject*)
{
    if (IsDestroying())
        return;
    ApplyStyleGroup();
}

void TQuarvelChips::StyleChangedMessage(fw::TObject*, fw::TMessageBase* Message)
{
    // A message that arrives while loading can be dropped because Loaded applies the theme colours
    // itself.
    if (IsLoading() || IsDestroying() || !IsStyleChangeForControl(this, Message))
        return;
    ApplyThemeColors();
}

} // namespace Quarvel

#include "moc_Quarvel.Chips.cpp"
