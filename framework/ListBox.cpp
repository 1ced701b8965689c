/*
 * Implements a scrolling list whose rows are child controls. The rows live in an inner content
 * control, and the content reports each change of its children to the list box, which drops a
 * selection that left, notifies the string list and lays the rows out again. The string list keeps
 * no texts of its own: it reads and edits the rows. Scrolling moves the content as a whole behind
 * the frame, in step with the scroll bar. Two pieces of state hold back feedback: FRealigning
 * during layout and scroll bar updates, and FOwnChange during edits made through the strings.
 */
#include "framework/ListBox.h"

#include "framework/ButtonStyles.h"
#include "framework/ListStyles.h"
#include "framework/ScrollBar.h"
#include "framework/Shapes.h"

#include <algorithm>
#include <cmath>

namespace fw {

namespace {

constexpr float FrameWidth = 1; // the style's 1-pixel frame the items stay inside
// Taken off the row width only while the bar shows; the bar's bounds use it even when hidden.
constexpr float ListBoxScrollBarWidth = 10;
// Stands in for a row's height when the list has neither a fixed ItemHeight nor a first item to
// measure.
constexpr float DefaultItemHeight = 19;

// What a style's text part supplies, as text settings.
void ReadListBoxTextObject(const TText* Source, TTextSettings* Dest)
{
    // Groups the assignments below into one update of Dest.
    TTextSettingsUpdate Update(Dest);
    Dest->Font()->Assign(Source->Font());
    Dest->SetFontColor(Source->FontColor());
    Dest->SetHorzAlign(Source->HorzTextAlign());
    Dest->SetVertAlign(Source->VertTextAlign());
    Dest->SetWordWrap(Source->WordWrap());
    Dest->SetTrimming(Source->Trimming());
}

} // namespace

// ---------------------------------------------------------------- TListBoxItem

TListBoxItem::TListBoxItem(TComponent* AOwner)
    : TStyledControl(AOwner)
    , FTextSettings(std::make_unique<TTextSettings>(this))
    , FDefaultTextSettings(std::make_unique<TTextSettings>(this))
    , FResultingTextSettings(std::make_unique<TTextSettings>(this))
{
    RegisterListStyles();
    SetSize(GetDefaultSize());
    SetHitTest(false);
    // Only the item's own settings report changes. The default and resulting settings have no
    // handler, so TextSettingsChanged can write to the resulting ones without calling itself.
    FTextSettings->SetOnChanged(TNotifyEvent(this, &TListBoxItem::TextSettingsChanged));
    // Fills the resulting settings now, so that an item painted before any style is loaded already
    // has a font and a colour to draw with.
    TextSettingsChanged(nullptr);
}

TListBoxItem::~TListBoxItem()
{
    // Leave the list while this is still an item: the list box's weak links to its selected and
    // pressed items must not see a half-destroyed object.
    if (Parent())
        Parent()->RemoveObject(this);
}

// The items' parent is the content, not the list box, so the way up goes through it. Null for an
// item without a parent, for one placed in some other control, and while the content is being
// destroyed.
TCustomListBox* TListBoxItem::ListBox() const
{
    auto* Content = dynamic_cast<TListBoxContent*>(Parent());
    return Content ? Content->ListBox() : nullptr;
}

// Inside a list RealignItems sets the position and width, so storing them would only keep values
// the next layout overwrites.
bool TListBoxItem::IsItemPositionStored() const
{
    return !ListBox() && (Position()->IsXStored() || Position()->IsYStored());
}

bool TListBoxItem::IsItemWidthStored() const
{
    return !ListBox() && IsWidthStored();
}

// A list with ItemHeight 0 lays each row out by the row's own height, so that height has to be
// kept. With a fixed ItemHeight, say 24, every visible row is set to 24 and its own value is not
// worth storing.
bool TListBoxItem::IsItemHeightStored() const
{
    const TCustomListBox* List = ListBox();
    return (!List || List->ItemHeight() == 0) && IsHeightStored();
}

void TListBoxItem::SetText(const QString& Value)
{
    if (FText == Value)
        return;
    FText = Value;
    if (FTextObject)
        FTextObject->SetText(FText);
    Repaint();
}

void TListBoxItem::SetImageIndex(int32_t Value)
{
    if (FImageIndex == Value)
        return;
    FImageIndex = Value;
    UpdateIconPart();
    Repaint();
}

// In a list the request goes to the list box, which first deselects the former item and then calls
// back SetSelectedState here. Setting the state directly would leave two rows marked. Outside a
// list the item simply keeps its own flag.
void TListBoxItem::SetIsSelected(bool Value)
{
    if (TCustomListBox* List = ListBox()) {
        List->ItemSelectionRequested(this, Value);
        return;
    }
    SetSelectedState(Value);
}

// Changes the flag and the look only, without telling the list box. The list box relies on this to
// switch rows without starting another selection request.
void TListBoxItem::SetSelectedState(bool Value)
{
    if (FIsSelected == Value)
        return;
    FIsSelected = Value;
    UpdateSelectionPart();
    Repaint();
}

void TListBoxItem::SetStyledSettings(TStyledSettings Value)
{
    if (FStyledSettings == Value)
        return;
    FStyledSettings = Value;
    TextSettingsChanged(nullptr);
}

// Rebuilds the resulting settings in two layers: first everything from the style, then the item's
// own values for the groups not in FStyledSettings. With a style size of 12 and an own size of 20,
// the text is drawn at 12 while Size is in the set and at 20 once it is taken out.
void TListBoxItem::TextSettingsChanged(TObject*)
{
    {
        TTextSettingsUpdate Update(FResultingTextSettings.get());
        FResultingTextSettings->Assign(FDefaultTextSettings.get());
        FResultingTextSettings->AssignNoStyled(FTextSettings.get(), FStyledSettings);
    }
    UpdateTextObject();
    Repaint();
}

void TListBoxItem::UpdateTextObject()
{
    TText* T = FTextObject.data();
    if (!T)
        return;
    const TTextSettings* S = FResultingTextSettings.get();
    T->SetText(FText);
    T->SetFont(S->Font());
    T->SetFontColor(S->FontColor());
    T->SetHorzTextAlign(S->HorzAlign());
    T->SetVertTextAlign(S->VertAlign());
    T->SetWordWrap(S->WordWrap());
    T->SetTrimming(S->Trimming());
}

void TListBoxItem::UpdateSelectionPart()
{
    if (FSelectionObject)
        FSelectionObject->SetVisible(FIsSelected);
}

// All three must hold: the item is in a list, the list has images, and the index is not negative.
// The index is not compared with the number of images.
bool TListBoxItem::HasIcon() const
{
    TCustomListBox* List = ListBox();
    return List && List->Images() && FImageIndex >= 0;
}

void TListBoxItem::UpdateIconPart()
{
    if (!FIconObject)
        return;
    // The icon takes a square of the item's height and pushes the text to its right.
    FIconObject->SetWidth(HasIcon() ? Height() : 0);
}

// The style's text part must be read into the default settings before TextSettingsChanged runs,
// because that call writes the resulting settings back into the same part. In the other order the
// style's own values would be lost. Parts the style lacks are simply left unset.
void TListBoxItem::ApplyStyle()
{
    TStyledControl::ApplyStyle();
    TText* T = nullptr;
    if (FindStyleResource<TText>(QStringLiteral("text"), T)) {
        FTextObject = T;
        ReadListBoxTextObject(T, FDefaultTextSettings.get());
    }
    TControl* Part = nullptr;
    if (FindStyleResource<TControl>(QStringLiteral("selection"), Part))
        FSelectionObject = Part;
    if (FindStyleResource<TControl>(QStringLiteral("icon"), Part))
        FIconObject = Part;
    UpdateSelectionPart();
    UpdateIconPart();
    TextSettingsChanged(nullptr);
}

// Lets go of the parts before the base class frees the style, and puts the defaults back to plain
// settings so that nothing of the old style carries over into a style without a text part.
void TListBoxItem::FreeStyle()
{
    FTextObject = nullptr;
    FSelectionObject = nullptr;
    FIconObject = nullptr;
    TTextSettings Plain;
    FDefaultTextSettings->Assign(&Plain);
    TStyledControl::FreeStyle();
}

// Draws the image itself, with or without a style. The text is drawn here only when the style has
// no text part; otherwise that part shows it and drawing here would double it.
void TListBoxItem::Paint()
{
    TStyledControl::Paint();
    TCanvas* C = Canvas();
    if (!C)
        return;
    const float Opacity = 1; // relative to the control: the canvas applies AbsoluteOpacity
    float TextLeft = 4;
    TCustomListBox* List = ListBox();
    if (List && List->Images() && FImageIndex >= 0) {
        // The image is a square with a margin of 2 on each side: a row 19 high gives a side of 15.
        // The max keeps the side from going negative in rows lower than 4.
        const float Side = std::max(0.0f, Height() - 4);
        List->Images()->Draw(C, TRectF(2, 2, 2 + Side, 2 + Side), FImageIndex, Opacity);
    }
    // Text moves right by the row's height, the same room UpdateIconPart gives the icon part: in a
    // row 19 high it starts at 23 instead of 4.
    if (HasIcon())
        TextLeft += Height();
    if (FTextObject || FText.isEmpty())
        return;
    // No text part in the style: draw the text the way the part would.
    const TTextSettings* S = FResultingTextSettings.get();
    TCanvasSaveState Saved(C);
    C->SetFont(S->Font());
    C->Fill()->SetKind(TBrushKind::Solid);
    C->Fill()->SetColor(S->FontColor());
    C->FillText(TRectF(TextLeft, 0, Width() - 4, Height()), FText, false, Opacity, {}, S->HorzAlign(), S->VertAlign());
}

void TListBoxItem::Resize()
{
    // The base call can run a handler that frees this item, so no member may be touched afterwards
    // until the guard has been asked.
    const TLiveGuard<TListBoxItem> Alive(this);
    TStyledControl::Resize();
    if (!Alive)
        return; // its OnResize handler freed it
    UpdateIconPart();
    // A row that changed its own height moves the rows under it.
    if (TCustomListBox* List = ListBox(); List && !List->FRealigning)
        List->RealignItems();
}

void TListBoxItem::ParentChanged()
{
    TStyledControl::ParentChanged();
    // An item that leaves its list box keeps no selection that no list knows of.
    if (!ListBox() && FIsSelected && !ComponentState().testFlag(csDestroying))
        SetSelectedState(false);
    UpdateIconPart();
}

// ---------------------------------------------------------------- TListBoxContent

TListBoxContent::TListBoxContent(TCustomListBox* AListBox)
    : TControl(nullptr)
    , FListBox(AListBox)
{
    SetStored(false);
    SetLocked(true);
    SetHitTest(false);
}

TListBoxContent::~TListBoxContent()
{
    // The list box is gone or going: freeing the items must not call back into it.
    FListBox = nullptr;
}

// Every change of the children ends up here, after the base class has done its part, so the list
// box sees the children as they now are. Silent once either side has cleared FListBox during
// destruction.
void TListBoxContent::Changed()
{
    if (FListBox)
        FListBox->ItemsChanged();
}

void TListBoxContent::DoAddObject(TFmxObject* AObject)
{
    TControl::DoAddObject(AObject);
    Changed();
}

void TListBoxContent::DoInsertObject(int32_t AIndex, TFmxObject* AObject)
{
    TControl::DoInsertObject(AIndex, AObject);
    Changed();
}

void TListBoxContent::DoRemoveObject(TFmxObject* AObject)
{
    TControl::DoRemoveObject(AObject);
    Changed();
}

void TListBoxContent::ChildrenOrderChanged()
{
    TControl::ChildrenOrderChanged();
    Changed();
}

// ---------------------------------------------------------------- TListBoxStrings

TListBoxStrings::TListBoxStrings(TCustomListBox* AListBox)
    : FListBox(AListBox)
{
}

TPersistent* TListBoxStrings::GetOwner() const
{
    return FListBox;
}

TListBoxItem* TListBoxStrings::ItemAt(int32_t Index) const
{
    TListBoxItem* Item = FListBox->ListItems(Index);
    if (!Item)
        Error(QStringLiteral("List index out of bounds (%1)"), Index);
    return Item;
}

QString TListBoxStrings::Get(int32_t Index) const
{
    return ItemAt(Index)->Text();
}

int32_t TListBoxStrings::GetCount() const
{
    return FListBox->Count();
}

// Changes only the row's text. The list of children stays as it is, so no report comes from the
// content and FOwnChange is not needed here.
void TListBoxStrings::Put(int32_t Index, const QString& S)
{
    TListBoxItem* Item = ItemAt(Index);
    if (Item->Text() == S)
        return;
    Changing();
    Item->SetText(S);
    Changed();
}

TObject* TListBoxStrings::GetObject(int32_t Index) const
{
    return ItemAt(Index)->Data();
}

void TListBoxStrings::PutObject(int32_t Index, TObject* AObject)
{
    ItemAt(Index)->SetData(AObject);
}

// Index may equal Count, which appends. The text is set before the row joins the list, so the row
// is complete when the content reports it.
void TListBoxStrings::Insert(int32_t Index, const QString& S)
{
    if (Index < 0 || Index > Count())
        Error(QStringLiteral("List index out of bounds (%1)"), Index);
    Changing();
    // Inserting makes the content report to ItemsChanged, which calls ItemsChangedOutside. The
    // raised counter makes that call return at once, so that listeners get one Changing and
    // Changed pair instead of two nested ones. The list box still updates its selection and
    // layout.
    ++FOwnChange;
    auto* Item = Create<TListBoxItem>(FListBox);
    Item->SetText(S);
    FListBox->FContent->InsertObject(Index, Item);
    --FOwnChange;
    Changed();
}

void TListBoxStrings::Delete(int32_t Index)
{
    TListBoxItem* Item = ItemAt(Index);
    Changing();
    ++FOwnChange;
    // The item's destructor takes it out of the content, which is how the list box learns of the
    // removal and drops the selection if this was the selected row.
    Item->Free();
    --FOwnChange;
    Changed();
}

void TListBoxStrings::Clear()
{
    if (Count() == 0)
        return;
    Changing();
    ++FOwnChange;
    // Holds the layout back so that the rows are laid out once at the end, not after each removal.
    FListBox->BeginUpdate();
    // Frees from the end, which spares shifting the rows that remain. The loop stops when Count
    // reaches 0, as ListItems(-1) is null.
    while (TListBoxItem* Item = FListBox->ListItems(Count() - 1))
        Item->Free();
    FListBox->EndUpdate();
    --FOwnChange;
    Changed();
}

void TListBoxStrings::Move(int32_t CurIndex, int32_t NewIndex)
{
    TListBoxItem* Item = ItemAt(CurIndex);
    if (NewIndex < 0 || NewIndex >= Count())
        Error(QStringLiteral("List index out of bounds (%1)"), NewIndex);
    if (CurIndex == NewIndex)
        return;
    // The item itself moves, so its selection and other state go with it.
    Changing();
    ++FOwnChange;
    Item->SetIndex(NewIndex);
    --FOwnChange;
    Changed();
}

// Passes the update state of the strings on to the list box, so that a batch of edits between
// BeginUpdate and EndUpdate costs one layout.
void TListBoxStrings::SetUpdateState(bool Updating)
{
    TStrings::SetUpdateState(Updating);
    if (Updating)
        FListBox->BeginUpdate();
    else
        FListBox->EndUpdate();
}

// Reports a change of rows that did not come through the strings, such as an item added to the
// list box as a child or freed by its owner. The change has already happened when Changing runs.
void TListBoxStrings::ItemsChangedOutside()
{
    if (FOwnChange > 0)
        return;
    Changing();
    Changed();
}

// ---------------------------------------------------------------- TCustomListBox

TCustomListBox::TCustomListBox(TComponent* AOwner)
    : TStyledControl(AOwner)
    , FItems(std::make_unique<TListBoxStrings>(this))
    , FContent(new TListBoxContent(this))
{
    HearRemovalsOnly();
    RegisterListStyles();
    SetCanFocus(true);
    SetClipChildren(true);
    // The content is made with new in the initializer list, so this step is called by hand before
    // it joins the list.
    FContent->AfterConstruction();
    // Goes straight to the base class, as does the scroll bar below: these two are the list box's
    // own children, while items are diverted into the content.
    TStyledControl::DoAddObject(FContent);

    FScrollBar = Create<TScrollBar>(nullptr);
    FScrollBar->SetStored(false);
    FScrollBar->SetLocked(true);
    FScrollBar->SetOrientation(TOrientation::Vertical);
    FScrollBar->SetVisible(false);
    FScrollBar->SetOnChange(TNotifyEvent(this, &TCustomListBox::ScrollBarChanged));
    TStyledControl::DoAddObject(FScrollBar);
    SetSize(GetDefaultSize());
    RealignItems();
}

TCustomListBox::~TCustomListBox()
{
    // The children go after this destructor: keep them from calling back.
    FContent->FListBox = nullptr;
    FScrollBar->SetOnChange(nullptr);
}

void TCustomListBox::SetItems(TStrings* Value)
{
    FItems->Assign(Value);
}

int32_t TCustomListBox::Count() const
{
    return FContent->ChildrenCount();
}

// Gives null for an index out of range instead of failing. SetItemIndex, Clear and Loaded build on
// that.
TListBoxItem* TCustomListBox::ListItems(int32_t Index) const
{
    if (Index < 0 || Index >= FContent->ChildrenCount())
        return nullptr;
    return dynamic_cast<TListBoxItem*>(FContent->Children()[Index]);
}

// While loading, the selection is still a pending number, so that is what is returned. Afterwards
// the index is asked of the selected item itself and therefore follows it when rows are inserted
// or moved above it.
int32_t TCustomListBox::ItemIndex() const
{
    if (ComponentState().testFlag(csLoading))
        return FPendingItemIndex;
    return FSelected ? FSelected->Index() : -1;
}

void TCustomListBox::SetItemIndex(int32_t Value)
{
    if (ComponentState().testFlag(csLoading)) {
        FPendingItemIndex = Value; // the items are read after this property
        return;
    }
    // An index without an item, such as -1, gives null here and so clears the selection.
    SelectItem(ListItems(Value));
}

void TCustomListBox::Loaded()
{
    TStyledControl::Loaded();
    const int32_t Pending = FPendingItemIndex;
    FPendingItemIndex = -1;
    // A stream's selection applies quietly, like every other value read from it.
    if (TListBoxItem* Item = ListItems(Pending)) {
        if (FSelected)
            FSelected->SetSelectedState(false);
        FSelected = Item;
        Item->SetSelectedState(true);
    }
    RealignItems();
}

// The one path for selection changes outside loading: clears the old row, marks the new one,
// scrolls it into view, then runs the change handler. The handler comes last, when ItemIndex
// already gives the new value. Selecting the current item again does nothing, so it neither
// scrolls nor notifies.
void TCustomListBox::SelectItem(TListBoxItem* Item)
{
    if (FSelected.data() == Item)
        return;
    if (FSelected)
        FSelected->SetSelectedState(false);
    FSelected = Item;
    if (Item) {
        Item->SetSelectedState(true);
        ScrollToItem(Item);
    }
    if (!ComponentState().testFlag(csLoading))
        DoChange();
}

// Deselecting counts only for the item that is selected now; a request from any other row must not
// clear someone else's selection.
void TCustomListBox::ItemSelectionRequested(TListBoxItem* Item, bool Value)
{
    if (Value)
        SelectItem(Item);
    else if (FSelected.data() == Item)
        SelectItem(nullptr);
}

void TCustomListBox::DoChange()
{
    if (FOnChange)
        FOnChange(this);
}

// Zero means that each row keeps its own height, and negative values are taken as zero.
void TCustomListBox::SetItemHeight(float Value)
{
    Value = std::max(0.0f, Value);
    if (FItemHeight == Value)
        return;
    FItemHeight = Value;
    RealignItems();
}

void TCustomListBox::SetImages(TCustomImageList* Value)
{
    if (FImages == Value)
        return;
    // The old list must no longer announce its destruction here, and the new one must:
    // Notification then clears FImages before it can dangle.
    if (FImages)
        FImages->RemoveFreeNotification(this);
    FImages = Value;
    if (Value)
        Value->FreeNotification(this);
    for (int32_t I = 0; I < Count(); ++I)
        ListItems(I)->UpdateIconPart();
    Repaint();
}

void TCustomListBox::SetShowScrollBars(bool Value)
{
    if (FShowScrollBars == Value)
        return;
    FShowScrollBars = Value;
    RealignItems();
}

void TCustomListBox::Notification(TComponent* AComponent, TOperation Operation)
{
    TStyledControl::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FImages) {
        FImages = nullptr;
        Repaint();
    }
}

void TCustomListBox::Clear()
{
    FItems->Clear();
}

TListBoxItem* TCustomListBox::AddItem(const QString& AText)
{
    const int32_t Index = FItems->Add(AText);
    return ListItems(Index);
}

// Calls nest. RealignItems does nothing while the counter is above zero, and only the outermost
// EndUpdate lays the rows out. An EndUpdate without a matching BeginUpdate is ignored.
void TCustomListBox::BeginUpdate()
{
    ++FUpdating;
    TStyledControl::BeginUpdate();
}

void TCustomListBox::EndUpdate()
{
    if (FUpdating == 0)
        return;
    TStyledControl::EndUpdate();
    if (--FUpdating == 0)
        RealignItems();
}

// Called by the content after rows were added, removed or reordered. The selection is put right
// first, so that whoever is told of the change next no longer sees a row that left. A row that
// merely moved within the content stays selected.
void TCustomListBox::ItemsChanged()
{
    if (ComponentState().testFlag(csDestroying))
        return;
    // A selected item that left (freed or moved elsewhere) is no longer the selection.
    if (FSelected && FSelected->Parent() != FContent) {
        FSelected = nullptr;
        if (!ComponentState().testFlag(csLoading))
            DoChange();
    }
    static_cast<TListBoxStrings*>(FItems.get())->ItemsChangedOutside();
    if (!FRealigning)
        RealignItems();
}

// ---------------------------------------------------------------- layout and scrolling

TRectF TCustomListBox::ViewportRect() const
{
    TRectF R = LocalRect();
    R.Left += FrameWidth;
    R.Top += FrameWidth;
    R.Right = std::max(R.Left, R.Right - FrameWidth);
    R.Bottom = std::max(R.Top, R.Bottom - FrameWidth);
    return R;
}

float TCustomListBox::ViewportHeight() const
{
    return ViewportRect().Height();
}

// The step for the wheel, the paging keys and the scroll bar. The result is above zero in every
// case, which KeyDown needs because it divides by it. With rows of differing heights the first one
// stands for all.
float TCustomListBox::RowHeight() const
{
    if (FItemHeight > 0)
        return FItemHeight;
    if (TListBoxItem* First = ListItems(0))
        return std::max(1.0f, First->Height());
    return DefaultItemHeight;
}

// Stacks the visible rows from the top of the content and fits the content and the scroll bar to
// them. Ten rows of 19 in a view 98 high give a total of 190, so the bar shows and the offset can
// go up to 92. Hidden rows take no room and keep their old bounds.
void TCustomListBox::RealignItems()
{
    if (!FScrollBar || FUpdating > 0 || FRealigning || ComponentState().testFlag(csDestroying))
        return;
    // Resizing a row calls its Resize, and setting the bar's values can call ScrollBarChanged.
    // Both look at this flag and stay out while the layout is under way.
    FRealigning = true;
    const TRectF View = ViewportRect();
    QList<TListBoxItem*> Rows;
    float Total = 0;
    for (int32_t I = 0; I < Count(); ++I) {
        TListBoxItem* Item = ListItems(I);
        if (!Item || !Item->Visible())
            continue;
        Rows.append(Item);
        Total += FItemHeight > 0 ? FItemHeight : Item->Height();
    }
    FContentHeight = Total;
    const bool Overflow = Total > View.Height();
    const bool ShowBar = FShowScrollBars && Overflow;
    const float Width = std::max(0.0f, View.Width() - (ShowBar ? ListBoxScrollBarWidth : 0));
    float Y = 0;
    for (TListBoxItem* Item : Rows) {
        const float H = FItemHeight > 0 ? FItemHeight : Item->Height();
        Item->SetBounds(0, Y, Width, H);
        Y += H;
    }
    // Pulls the offset back when the rows have become fewer. With a view of 98 and an offset of
    // 92, a total that falls from 190 to 152 leaves at most 54.
    FScrollOffset = std::clamp(FScrollOffset, 0.0f, std::max(0.0f, Total - View.Height()));
    // The content slides up by the offset inside the clipped list box, and it is never lower than
    // the view, even with few or no rows.
    FContent->SetBounds(View.Left, View.Top - FScrollOffset, Width, std::max(Total, View.Height()));
    FScrollBar->SetVisible(ShowBar);
    FScrollBar->SetBounds(View.Right - ListBoxScrollBarWidth, View.Top, ListBoxScrollBarWidth, View.Height());
    FScrollBar->SetMax(Total);
    FScrollBar->SetViewportSize(View.Height());
    FScrollBar->SetSmallChange(RowHeight());
    // Set after the maximum and the view size, so that the bar already has the range this value
    // belongs to.
    FScrollBar->SetValue(FScrollOffset);
    FRealigning = false;
    Repaint();
}

void TCustomListBox::Resize()
{
    const TLiveGuard<TCustomListBox> Alive(this);
    TStyledControl::Resize();
    if (!Alive)
        return; // its OnResize handler freed it
    RealignItems();
}

void TCustomListBox::ApplyStyle()
{
    TStyledControl::ApplyStyle();
    // A freshly loaded style brings its own focus part, which has to be set to the present focus
    // state.
    ShowFocusRing(IsFocused());
}

void TCustomListBox::DoEnter()
{
    ShowFocusRing(true);
    TStyledControl::DoEnter();
}

void TCustomListBox::DoExit()
{
    // The list still has the focus while DoExit runs: the ring goes by what is happening.
    if (!ComponentState().testFlag(csDestroying))
        ShowFocusRing(false);
    TStyledControl::DoExit();
}

void TCustomListBox::ShowFocusRing(bool Value)
{
    SetStylePartVisible(this, QStringLiteral("focus"), Value && !FDisableFocusEffect);
}

void TCustomListBox::SetDisableFocusEffect(bool Value)
{
    if (FDisableFocusEffect == Value)
        return;
    FDisableFocusEffect = Value;
    ShowFocusRing(IsFocused());
}

// Scrolls by moving the content only; the rows keep their places within it, so no new layout is
// needed. The value is limited to 0 up to the content height less the view height, and to 0 when
// everything fits.
void TCustomListBox::SetViewportPosition(float Value)
{
    Value = std::clamp(Value, 0.0f, std::max(0.0f, FContentHeight - ViewportHeight()));
    if (FScrollOffset == Value)
        return;
    FScrollOffset = Value;
    const TRectF View = ViewportRect();
    FContent->Position()->SetY(View.Top - FScrollOffset);
    if (!FRealigning) {
        // Moving the bar would call ScrollBarChanged and lead back here; the flag cuts that round
        // trip short.
        FRealigning = true;
        FScrollBar->SetValue(FScrollOffset);
        FRealigning = false;
    }
    Repaint();
}

void TCustomListBox::ScrollBarChanged(TObject*)
{
    if (!FRealigning)
        SetViewportPosition(FScrollBar->Value());
}

// Scrolls as little as needed. For a row from 114 to 133 in a view of 98 at offset 0, the new
// offset is 133 - 98 = 35. During an update the call is dropped, because the rows' positions may
// not be current until the next layout.
void TCustomListBox::ScrollToItem(TListBoxItem* Item)
{
    if (!Item || Item->Parent() != FContent || FUpdating > 0)
        return;
    const float Top = Item->Position()->Y();
    const float Bottom = Top + Item->Height();
    const float View = ViewportHeight();
    if (Top < FScrollOffset)
        SetViewportPosition(Top);
    else if (Bottom > FScrollOffset + View)
        SetViewportPosition(Bottom - View);
}

// Takes a point in the list box's coordinates. At offset 35, Y = 20 is 20 - 1 + 35 = 54 in the
// content, which lies in the third row of height 19 (38 to 57). Hidden rows are passed over
// because their old bounds may overlap visible ones. Null outside the view and below the last row.
TListBoxItem* TCustomListBox::ItemByPoint(float X, float Y) const
{
    const TRectF View = ViewportRect();
    if (X < View.Left || X >= View.Right || Y < View.Top || Y >= View.Bottom)
        return nullptr;
    const float ContentY = Y - View.Top + FScrollOffset;
    for (int32_t I = 0; I < Count(); ++I) {
        TListBoxItem* Item = ListItems(I);
        if (!Item || !Item->Visible())
            continue;
        const float Top = Item->Position()->Y();
        // The lower edge belongs to the next row, so a point on the border between two rows
        // matches just one.
        if (ContentY >= Top && ContentY < Top + Item->Height())
            return Item;
    }
    return nullptr;
}

// ---------------------------------------------------------------- children and streams

void TCustomListBox::DoAddObject(TFmxObject* AObject)
{
    if (auto* Item = dynamic_cast<TListBoxItem*>(AObject)) {
        FContent->AddObject(Item);
        return;
    }
    TStyledControl::DoAddObject(AObject);
}

void TCustomListBox::DoInsertObject(int32_t AIndex, TFmxObject* AObject)
{
    if (auto* Item = dynamic_cast<TListBoxItem*>(AObject)) {
        FContent->InsertObject(AIndex, Item);
        return;
    }
    TStyledControl::DoInsertObject(AIndex, AObject);
}

void TCustomListBox::GetChildren(const TGetChildProc& Proc, TComponent* Root)
{
    TStyledControl::GetChildren(Proc, Root);
    // The items live in the content, which is not written itself.
    for (int32_t I = 0; I < Count(); ++I)
        if (TListBoxItem* Item = ListItems(I); Item && Item->Stored())
            Proc(Item);
}

// ---------------------------------------------------------------- input

void TCustomListBox::MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y)
{
    // The base call runs user handlers, which may free the list box.
    QPointer<TCustomListBox> Guard(this);
    TStyledControl::MouseDown(Button, Shift, X, Y);
    if (!Guard || Button != mbLeft)
        return;
    // Remembered for Click. A press below the last row stores null, so the click that follows
    // reports no item.
    FPressedItem = ItemByPoint(X, Y);
    if (FPressedItem)
        SelectItem(FPressedItem.data());
}

void TCustomListBox::Click()
{
    QPointer<TCustomListBox> Guard(this);
    TStyledControl::Click();
    if (!Guard)
        return;
    // Taken and cleared before the handler runs, so one press gives at most one item click. The
    // item may have been freed or moved elsewhere by the selection's change handler, hence the
    // weak pointer and the check of its parent.
    QPointer<TListBoxItem> Item = FPressedItem;
    FPressedItem = nullptr;
    if (Item && Item->Parent() == FContent && FOnItemClick)
        FOnItemClick(this, Item.data());
}

// A positive delta scrolls up: one notch of 120 with rows of 19 lowers the offset by 57. When all
// rows fit, Handled is left as it was and the list does not claim the wheel.
void TCustomListBox::MouseWheel(TShiftState Shift, int32_t WheelDelta, bool& Handled)
{
    TStyledControl::MouseWheel(Shift, WheelDelta, Handled);
    if (Handled || Shift.testFlag(ssHorizontal) || FContentHeight <= ViewportHeight())
        return;
    // Three rows a notch, as lists usually scroll.
    SetViewportPosition(FScrollOffset - float(WheelDelta) / 120.0f * 3 * RowHeight());
    Handled = true;
}

// Limits the index to the rows there are, so the key handler can pass Current - 1 or Current +
// Page without checking the ends.
void TCustomListBox::MoveSelection(int32_t NewIndex)
{
    const int32_t N = Count();
    if (N == 0)
        return;
    SelectItem(ListItems(std::clamp(NewIndex, 0, N - 1)));
}

void TCustomListBox::KeyDown(uint16_t& Key, QChar& KeyChar, TShiftState Shift)
{
    QPointer<TCustomListBox> Guard(this);
    TStyledControl::KeyDown(Key, KeyChar, Shift);
    if (!Guard || Key == 0 || Shift.testFlag(ssAlt) || Count() == 0)
        return;
    const int32_t Current = ItemIndex();
    // A page is one row less than fits, so that one row stays in sight as a landmark: a view of
    // 198 with rows of 19 holds 10 whole rows and moves by 9. At least 1, so that paging still
    // moves in a very low list.
    const int32_t Page = std::max(1, int32_t(ViewportHeight() / RowHeight()) - 1);
    switch (Key) {
    case vkUp:
        MoveSelection(Current < 0 ? 0 : Current - 1);
        break;
    case vkDown:
        // With nothing selected Current is -1, so this selects the first row.
        MoveSelection(Current + 1);
        break;
    case vkHome:
        MoveSelection(0);
        break;
    case vkEnd:
        MoveSelection(Count() - 1);
        break;
    case vkPrior:
        MoveSelection(Current < 0 ? 0 : Current - Page);
        break;
    case vkNext:
        MoveSelection(Current + Page);
        break;
    default:
        return;
    }
    // Marks the key as used, even when the selection was already at the end and did not move. Keys
    // the list does not know return above and keep their value.
    Key = 0;
    KeyChar = QChar();
}

// ---------------------------------------------------------------- TListBox

TListBox::TListBox(TComponent* AOwner)
    : TCustomListBox(AOwner)
{
}

} // namespace fw

#include "moc_ListBox.cpp"
