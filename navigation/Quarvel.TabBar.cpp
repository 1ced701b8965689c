// The tab bar: items and their generated controls, layout of the tabs, colours, the sliding
// indicator, clicks, the bound tab control, theming and lifecycle.

#include "navigation/Quarvel.TabBar.h"

#include "controls/Quarvel.Badge.h"
#include "core/Quarvel.Layout.h"
#include "core/Quarvel.StyleController.Link.h"
#include "core/Quarvel.StyleController.h"
#include "core/Quarvel.Types.h"

#include "framework/Animations.h"
#include "framework/FormStreams.h"
#include "framework/ImageList.h"
#include "framework/Messages.h"
#include "framework/PathData.h"
#include "framework/Reflection.h"
#include "framework/TabControl.h"

namespace Quarvel {

namespace {

// The animator finds the indicator's properties by these paths. UpdateIndicator uses the same two
// to start a slide and to stop it, so a stop reaches the running animation only while both calls
// share them.
const QString PositionX = QStringLiteral("Position.X");
const QString WidthName = QStringLiteral("Width");

// The match is exact: "0" hides the badge, while "00" or " 0" counts as text and is shown.
bool TabBarIsBlankBadge(const QString& Text)
{
    return Text.isEmpty() || Text == QLatin1String("0");
}

} // namespace

// ---------------------------------------------------------------- item

TQuarvelTabBarItem::TQuarvelTabBarItem() = default;

TQuarvelTabBarItem::~TQuarvelTabBarItem()
{
    LeaveCollection(); // while still this class, so the collection frees the cell
}

// Clears the pointers without deleting anything. The bar's destructor relies on this, because
// there the cells are freed as children of the bar.
void TQuarvelTabBarItem::ForgetControls()
{
    FCell = nullptr;
    FGlyph = nullptr;
    FIcon = nullptr;
    FCaption = nullptr;
    FBadge = nullptr;
}

// RebuildTabs creates the glyph, icon, caption and badge with the cell as their owner, so deleting
// the cell takes them too and all five pointers must be cleared together. On a tab without
// controls this does nothing, since deleting nullptr has no effect.
void TQuarvelTabBarItem::FreeControls()
{
    delete FCell;
    ForgetControls();
}

// The base call comes first because Index() needs the item to be in its list. The third item has
// index 2 and becomes "Tab 3". FNamed limits this to the first joining, so a later move to another
// collection keeps the caption.
void TQuarvelTabBarItem::SetCollection(fw::TCollection* Value)
{
    fw::TCollectionItem::SetCollection(Value);
    if (Value && !FNamed) {
        FNamed = true;
        FText = QStringLiteral("Tab %1").arg(Index() + 1);
    }
}

// A source of another class is left to the base class. Image index and icon data are among the
// copied values and decide which controls the tab needs, so the change is reported for the whole
// collection and ends in a rebuild.
void TQuarvelTabBarItem::Assign(fw::TPersistent* Source)
{
    auto* Other = dynamic_cast<TQuarvelTabBarItem*>(Source);
    if (!Other) {
        fw::TCollectionItem::Assign(Source);
        return;
    }
    FText = Other->FText;
    FImageIndex = Other->FImageIndex;
    FSelectedImageIndex = Other->FSelectedImageIndex;
    FIconData = Other->FIconData;
    FBadgeText = Other->FBadgeText;
    FBadgeColor = Other->FBadgeColor;
    FEnabled = Other->FEnabled;
    FVisible = Other->FVisible;
    FHint = Other->FHint;
    FTag = Other->FTag;
    Changed(true);
}

QString TQuarvelTabBarItem::GetDisplayName() const
{
    return FText.isEmpty() ? fw::TCollectionItem::GetDisplayName() : FText;
}

void TQuarvelTabBarItem::SetText(const QString& Value)
{
    if (FText == Value)
        return;
    FText = Value;
    Changed(false);
}

// The index decides whether the tab has a glyph at all: going from -1 to 3 may replace a path icon
// with a glyph. Only RebuildTabs makes controls, hence Changed(true).
void TQuarvelTabBarItem::SetImageIndex(int32_t Value)
{
    if (FImageIndex == Value)
        return;
    FImageIndex = Value;
    Changed(true);
}

// This only picks another picture for a glyph that already exists, which LayoutCells does, so no
// rebuild is asked for.
void TQuarvelTabBarItem::SetSelectedImageIndex(int32_t Value)
{
    if (FSelectedImageIndex == Value)
        return;
    FSelectedImageIndex = Value;
    Changed(false);
}

// The path text is parsed only in RebuildTabs, so a plain layout would keep showing the old icon.
void TQuarvelTabBarItem::SetIconData(const QString& Value)
{
    if (FIconData == Value)
        return;
    FIconData = Value;
    Changed(true);
}

// Every built cell already holds a badge, hidden or not, so a layout is enough to show, change or
// hide it.
void TQuarvelTabBarItem::SetBadgeText(const QString& Value)
{
    if (FBadgeText == Value)
        return;
    FBadgeText = Value;
    Changed(false);
}

void TQuarvelTabBarItem::SetBadgeColor(fw::TAlphaColor Value)
{
    if (FBadgeColor == Value)
        return;
    FBadgeColor = Value;
    Changed(false);
}

void TQuarvelTabBarItem::SetEnabled(bool Value)
{
    if (FEnabled == Value)
        return;
    FEnabled = Value;
    Changed(false);
}

// A hidden tab keeps its cell, so a layout is enough; the remaining tabs then share the freed
// width.
void TQuarvelTabBarItem::SetVisible(bool Value)
{
    if (FVisible == Value)
        return;
    FVisible = Value;
    Changed(false);
}

void TQuarvelTabBarItem::SetHint(const QString& Value)
{
    if (FHint == Value)
        return;
    FHint = Value;
    Changed(false);
}

// ---------------------------------------------------------------- collection

TQuarvelTabBarItems::TQuarvelTabBarItems(fw::TPersistent* AOwner)
    : fw::TOwnedCollection(AOwner, fw::TItemClass<TQuarvelTabBarItem>())
{
}

// The constructor registers TQuarvelTabBarItem as the item class, which is what makes the static
// casts here and in GetItem valid.
TQuarvelTabBarItem* TQuarvelTabBarItems::Add()
{
    return static_cast<TQuarvelTabBarItem*>(fw::TCollection::Add());
}

TQuarvelTabBarItem* TQuarvelTabBarItems::GetItem(int32_t Index) const
{
    return static_cast<TQuarvelTabBarItem*>(Items(Index));
}

// Item is nullptr when the collection as a whole has changed; that case and a tab that has no cell
// yet both need a rebuild. With an owner that is not a tab bar nothing happens.
void TQuarvelTabBarItems::Update(fw::TCollectionItem* Item)
{
    auto* Bar = dynamic_cast<TQuarvelTabBar*>(Owner());
    if (!Bar)
        return;
    auto* Tab = static_cast<TQuarvelTabBarItem*>(Item);
    // A change of one tab that already has its controls only lays the tabs out again.
    if (Tab && Tab->Cell())
        Bar->LayoutTabs();
    else
        Bar->RebuildTabs();
}

void TQuarvelTabBarItems::Notify(fw::TCollectionItem* Item, fw::TCollectionNotification Action)
{
    fw::TOwnedCollection::Notify(Item, Action);
    // The rebuild that follows sees only the tabs still listed: a leaving tab takes its cell
    // along, or the cell would stay on the bar, drawn and clickable with its old index.
    if (Action == fw::cnExtracting)
        static_cast<TQuarvelTabBarItem*>(Item)->FreeControls();
}

// ---------------------------------------------------------------- bar

TQuarvelTabBar::TQuarvelTabBar(fw::TComponent* AOwner)
    : fw::TRectangle(AOwner)
    , TQuarvelCSSClient(this, TQuarvelIndexWrite::iwGridRefresh)
    , FItems(std::make_unique<TQuarvelTabBarItems>(this))
    , FFont(std::make_unique<fw::TFont>())
{
    HearRemovalsOnly();
    // The size is set before the handler is connected. FontChanged ends in LayoutTabs, which
    // touches FIndicator, and that does not exist yet at this point.
    FFont->SetSize(12);
    FFont->SetOnChanged(fw::TNotifyEvent(this, &TQuarvelTabBar::FontChanged));

    // The indicator has to exist before SetSize below, because a resize can lead to
    // UpdateIndicator, which uses it even when there are no tabs. It takes no hits, so clicks
    // reach the cells, and it stays hidden until a selected tab has been laid out.
    FIndicator = new fw::TRectangle(this);
    FIndicator->SetStored(false);
    FIndicator->SetParent(this);
    FIndicator->SetHitTest(false);
    FIndicator->Stroke()->SetKind(fw::TBrushKind::None);
    FIndicator->SetVisible(false);

    Fill()->SetColor(0xFFFFFFFF);
    Stroke()->SetColor(0xFFDEE2E6);
    SetSides(fw::TSides(fw::TSide::Top));
    SetHitTest(true);
    SetSize(360, 64);

    // The lambda holds a plain this, so the subscription must not outlive the bar; the ID is kept
    // for the destructor to end it.
    FStyleChangedID = fw::TMessageManager::DefaultManager().SubscribeToMessage(
        typeid(fw::TStyleChangedMessage), [this](fw::TObject*, fw::TMessageBase* M) { HandleStyleChanged(M); });
}

TQuarvelTabBar::~TQuarvelTabBar()
{
    // Ended first, so that no style message can call into a bar that is being taken apart.
    fw::TMessageManager::DefaultManager().Unsubscribe(typeid(fw::TStyleChangedMessage), FStyleChangedID);
    // The cells are children of the bar and go with it; the items only forget them.
    if (FItems)
        for (int32_t I = 0; I < FItems->Count(); ++I)
            FItems->GetItem(I)->ForgetControls();
    // reset() empties FItems before it deletes the collection, so an update raised while the items
    // leave finds IsBusy() true and builds nothing. The items have forgotten their cells by now,
    // so FreeControls has nothing left to delete.
    FItems.reset();
    // The font is a member and lives on until after this body; without its handler it can no
    // longer call FontChanged.
    FFont->SetOnChanged(fw::TNotifyEvent());
}

bool TQuarvelTabBar::IsLoading() const
{
    return ComponentState().testFlag(fw::csLoading);
}

bool TQuarvelTabBar::IsDestroying() const
{
    return ComponentState().testFlag(fw::csDestroying);
}

// The gate for RebuildTabs and LayoutTabs. Setters may call those two at any time: while this is
// true they return at once, and Loaded or EndUpdate later does the work in one pass. A missing
// FItems means the destructor is already running.
bool TQuarvelTabBar::IsBusy() const
{
    return FUpdating > 0 || IsLoading() || IsDestroying() || !FItems;
}

// Copies the items into the bar's own collection; the caller keeps Value, and nullptr is ignored.
void TQuarvelTabBar::SetItems(TQuarvelTabBarItems* Value)
{
    if (Value)
        FItems->Assign(Value);
}

// The range check is needed because the index can be -1 and, during loading, can point past the
// items read so far.
TQuarvelTabBarItem* TQuarvelTabBar::SelectedItem() const
{
    if (FTabIndex < 0 || FTabIndex >= FItems->Count())
        return nullptr;
    return FItems->GetItem(FTabIndex);
}

void TQuarvelTabBar::SetTabIndex(int32_t Value)
{
    // The items may not have been read yet, so clamping now could lose the stored selection.
    // Loaded calls RebuildTabs, which limits the index to the last tab.
    if (IsLoading()) {
        FTabIndex = Value;
        return;
    }
    // With three tabs, 7 becomes 2 and -5 becomes -1. With no tabs both bounds are -1, so the
    // result is -1.
    const int32_t NewIndex = std::clamp(Value, -1, FItems->Count() - 1);
    if (NewIndex == FTabIndex)
        return;
    FTabIndex = NewIndex;
    // The bar and the bound control are brought up to date before the event, so an OnChange
    // handler sees both in the new state. During an update only the layout waits; the tab control
    // and the event are still served.
    LayoutTabs();
    SyncTabControl();
    DoChange();
}

void TQuarvelTabBar::DoChange()
{
    if (FOnChange)
        FOnChange(this);
}

// An index without a matching page leaves the tab control where it is. With five tabs and three
// pages, choosing index 4 moves only the bar's own selection.
void TQuarvelTabBar::SyncTabControl()
{
    if (FTabControl && FTabIndex >= 0 && FTabIndex < FTabControl->TabCount())
        FTabControl->SetTabIndex(FTabIndex);
}

// The list belongs to someone else. The free notification lets Notification drop the pointer when
// the list goes away. Whether a tab gets a glyph depends on having a list, so a layout would not
// be enough.
void TQuarvelTabBar::SetImages(fw::TCustomImageList* Value)
{
    if (FImages == Value)
        return;
    if (FImages)
        RemoveFreeNotification(FImages);
    FImages = Value;
    if (Value)
        FreeNotification(Value);
    RebuildTabs();
}

void TQuarvelTabBar::SetTabControl(fw::TTabControl* Value)
{
    if (FTabControl == Value)
        return;
    if (FTabControl)
        RemoveFreeNotification(FTabControl);
    FTabControl = Value;
    if (Value)
        FreeNotification(Value);
    // While loading, neither the index nor the pages need be complete; Loaded does the
    // synchronising.
    if (!IsLoading())
        SyncTabControl();
}

void TQuarvelTabBar::SetIconSize(float Value)
{
    if (Value <= 0 || Value == FIconSize)
        return;
    FIconSize = Value;
    LayoutTabs();
}

void TQuarvelTabBar::SetShowLabels(bool Value)
{
    if (FShowLabels == Value)
        return;
    FShowLabels = Value;
    LayoutTabs();
}

void TQuarvelTabBar::SetIndicatorStyle(TQuarvelTabIndicatorStyle Value)
{
    if (FIndicatorStyle == Value)
        return;
    FIndicatorStyle = Value;
    LayoutTabs();
}

void TQuarvelTabBar::SetSelectedStyle(TQuarvelButtonStyle Value)
{
    if (FSelectedStyle == Value)
        return;
    FSelectedStyle = Value;
    LayoutTabs();
}

void TQuarvelTabBar::SetIndicatorColor(fw::TAlphaColor Value)
{
    FIndicatorColor = Value;
    LayoutTabs();
}

void TQuarvelTabBar::SetSelectedColor(fw::TAlphaColor Value)
{
    FSelectedColor = Value;
    LayoutTabs();
}

void TQuarvelTabBar::SetUnselectedColor(fw::TAlphaColor Value)
{
    FUnselectedColor = Value;
    LayoutTabs();
}

// ApplyThemeColors asks for the theme colours again with the new flag and ends in LayoutTabs, so
// no separate layout is needed.
void TQuarvelTabBar::SetFollowStyle(bool Value)
{
    if (FFollowStyle == Value)
        return;
    FFollowStyle = Value;
    ApplyThemeColors();
}

void TQuarvelTabBar::SetFont(fw::TFont* Value)
{
    if (Value)
        FFont->Assign(Value);
}

// The captions get the font first and the layout runs last, because LayoutCells derives the
// caption height from the font size and puts the bold style on the selected caption. In the other
// order the bold would be overwritten.
void TQuarvelTabBar::FontChanged(fw::TObject*)
{
    if (FItems)
        for (int32_t I = 0; I < FItems->Count(); ++I)
            if (fw::TText* Caption = FItems->GetItem(I)->FCaption)
                Caption->SetFont(FFont.get());
    LayoutTabs();
}

// The bar counts nested updates itself because IsBusy reads that count. Each call needs its own
// EndUpdate.
void TQuarvelTabBar::BeginUpdate()
{
    fw::TRectangle::BeginUpdate();
    ++FUpdating;
}

void TQuarvelTabBar::EndUpdate()
{
    fw::TRectangle::EndUpdate();
    // The floor at 0 matters after an unmatched EndUpdate: at -1 the next BeginUpdate would only
    // reach 0 and would hold nothing back.
    FUpdating = std::max(0, FUpdating - 1);
    // A full rebuild rather than a layout, since items may have come, gone or changed their kind
    // of icon while updates were held back.
    if (FUpdating == 0 && !IsDestroying())
        RebuildTabs();
}

// ---------------------------------------------------------------- building and layout

void TQuarvelTabBar::FreeCells()
{
    for (int32_t I = 0; I < FItems->Count(); ++I)
        FItems->GetItem(I)->FreeControls();
}

void TQuarvelTabBar::RebuildTabs()
{
    if (IsBusy())
        return;
    // The old cells go first; otherwise the new pointers would replace them while they stayed on
    // the bar as children. The loop below only creates controls, and LayoutTabs at the end gives
    // them position, text and colour.
    FreeCells();
    for (int32_t I = 0; I < FItems->Count(); ++I) {
        TQuarvelTabBarItem* Item = FItems->GetItem(I);
        // The cell has no owner and lives through its parent: the bar frees it at the end, or
        // FreeControls does so earlier. It is not stored, because it can be made again from the
        // item.
        auto* Cell = new fw::TLayout(nullptr);
        Cell->SetStored(false);
        Cell->SetParent(this);
        Cell->SetHitTest(true);
        Cell->SetCursor(fw::crHandPoint);
        // TabClick reads the item's index back from the tag. It is fixed here until the next
        // rebuild, so whatever moves items in the list has to lead to a rebuild.
        Cell->SetTag(I);
        Cell->SetOnClick(fw::TNotifyEvent(this, &TQuarvelTabBar::TabClick));
        Item->FCell = Cell;
        // A glyph wins over path data, and a tab with neither shows only its caption. The parts
        // inside the cell take no hits, so a click anywhere on the tab arrives at the cell.
        if (FImages && Item->FImageIndex >= 0) {
            auto* Glyph = new fw::TGlyph(Cell);
            Glyph->SetStored(false);
            Glyph->SetParent(Cell);
            Glyph->SetHitTest(false);
            Glyph->SetImages(FImages);
            Item->FGlyph = Glyph;
        } else if (!Item->FIconData.isEmpty()) {
            auto* Icon = new fw::TPath(Cell);
            Icon->SetStored(false);
            Icon->SetParent(Cell);
            Icon->SetHitTest(false);
            Icon->Stroke()->SetKind(fw::TBrushKind::None);
            Icon->SetWrapMode(fw::TPathWrapMode::Fit);
            // Path data that cannot be read leaves the icon empty.
            fw::TPathData Parsed;
            if (fw::ParseSVGPathData(Item->FIconData, Parsed))
                Icon->Data()->Assign(&Parsed);
            Item->FIcon = Icon;
        }
        // The caption is made even when labels are switched off, so SetShowLabels needs only a
        // layout.
        auto* Caption = new fw::TText(Cell);
        Caption->SetStored(false);
        Caption->SetParent(Cell);
        Caption->SetHitTest(false);
        Caption->SetWordWrap(false);
        Caption->SetTrimming(fw::TTextTrimming::Character);
        Caption->SetHorzTextAlign(fw::TTextAlign::Center);
        Caption->SetVertTextAlign(fw::TTextAlign::Center);
        Caption->SetFont(FFont.get());
        Item->FCaption = Caption;
        auto* Badge = new TQuarvelBadge(Cell);
        Badge->SetStored(false);
        Badge->SetParent(Cell);
        Badge->SetHitTest(false);
        Badge->SetVisible(false);
        Item->FBadge = Badge;
    }
    // If the last of three tabs was selected and one is removed, index 2 becomes 1; with no tabs
    // left it becomes -1. OnChange is not raised for this.
    if (FTabIndex >= FItems->Count())
        FTabIndex = FItems->Count() - 1;
    LayoutTabs();
}

int32_t TQuarvelTabBar::VisibleCount() const
{
    int32_t Count = 0;
    for (int32_t I = 0; I < FItems->Count(); ++I)
        if (FItems->GetItem(I)->FVisible)
            ++Count;
    return Count;
}

// The space inside the padding is shared equally among the visible tabs. At width 360 without
// padding, four visible tabs get 90 each, and the third, with two visible ones before it, runs
// from 180 to 270. The result comes from the items alone and does not depend on the cells being
// placed.
fw::TRectF TQuarvelTabBar::TabRect(const TQuarvelTabBarItem* Item) const
{
    if (!Item || !Item->FVisible)
        return {};
    const int32_t Count = VisibleCount();
    if (Count == 0)
        return {};
    int32_t Before = 0;
    for (int32_t I = 0; I < Item->Index(); ++I)
        if (FItems->GetItem(I)->FVisible)
            ++Before;
    const float Left = Padding()->Left();
    const float W = (Width() - Left - Padding()->Right()) / float(Count);
    return fw::TRectF(Left + Before * W, Padding()->Top(), Left + (Before + 1) * W, Height() - Padding()->Bottom());
}

fw::TAlphaColor TQuarvelTabBar::GetSelectedTabColor() const
{
    // When following the theme, a style colour that has a contrast below 2 against the theme
    // background gives way to the theme's text colour. A custom colour is kept as chosen, and a
    // background of 0 means there is nothing to compare with.
    const fw::TAlphaColor Base = GetButtonStyleColor(FSelectedStyle, FStyleController, FSelectedColor);
    if (FFollowStyle && FSelectedStyle != TQuarvelButtonStyle::bsCustomColour && FThemeBack != 0
        && ContrastRatio(Base, FThemeBack) < 2)
        return FThemeText;
    return Base;
}

fw::TAlphaColor TQuarvelTabBar::GetUnselectedTabColor() const
{
    if (!FFollowStyle)
        return FUnselectedColor;
    // A colour set by the style controller has already been copied into FUnselectedColor and takes
    // precedence over the theme. Otherwise the theme's text colour is used with alpha A6, about 65
    // percent, so unselected tabs look weaker.
    const bool ControllerSetsIt = FStyleController && FStyleController->TabBarStyles()
        && FStyleController->TabBarStyles()->UnselectedColor() != 0;
    if (FThemeText != 0 && !ControllerSetsIt)
        return ColorWithAlpha(FThemeText, 0xA6);
    return FUnselectedColor;
}

fw::TAlphaColor TQuarvelTabBar::GetIndicatorColor() const
{
    // A custom colour is used as it is, including its alpha. In the other styles the indicator
    // follows the selected tab's colour, and the pill gets alpha 26, about 15 percent, because it
    // lies behind the icon in that same colour.
    if (FSelectedStyle == TQuarvelButtonStyle::bsCustomColour)
        return FIndicatorColor;
    if (FIndicatorStyle == TQuarvelTabIndicatorStyle::tisPill)
        return ColorWithAlpha(GetSelectedTabColor(), 0x26);
    return GetSelectedTabColor();
}

// Copies the state of each item into its controls. It is separate from LayoutTabs so that TabClick
// can recolour the tabs without making the indicator jump. A tab with a cell is expected to have a
// caption and a badge as well.
void TQuarvelTabBar::LayoutCells()
{
    // Height of the caption line: a font size of 12 gives 16.8.
    const float L = FFont->Size() * 1.4f;
    const fw::TAlphaColor Selected = GetSelectedTabColor();
    const fw::TAlphaColor Unselected = GetUnselectedTabColor();
    for (int32_t I = 0; I < FItems->Count(); ++I) {
        TQuarvelTabBarItem* Item = FItems->GetItem(I);
        fw::TLayout* Cell = Item->FCell;
        if (!Cell)
            continue;
        Cell->SetVisible(Item->FVisible);
        if (!Item->FVisible)
            continue;
        const fw::TRectF R = TabRect(Item);
        Cell->SetBounds(R.Left, R.Top, R.Width(), R.Height());
        Cell->SetEnabled(Item->FEnabled);
        Cell->SetOpacity(Item->FEnabled ? 1 : 0.4f);
        Cell->SetHint(Item->FHint);
        Cell->SetShowHint(!Item->FHint.isEmpty());
        const bool IsSelected = I == FTabIndex;
        const fw::TAlphaColor C = IsSelected ? Selected : Unselected;
        const bool HasIcon = Item->FGlyph || Item->FIcon;
        // Height of icon and caption together, centred in the cell. With icon size 24 and font
        // size 12 it is 24 + 2 + 16.8 = 42.8, so in a cell 64 high the icon starts at 10.6.
        // Without an icon the caption counts even with labels off, so that the tab is not blank.
        float H = HasIcon ? FIconSize : 0;
        if (FShowLabels || !HasIcon)
            H += (HasIcon ? 2 : 0) + L;
        const float T = (R.Height() - H) / 2;
        const float IconLeft = (R.Width() - FIconSize) / 2;
        if (Item->FGlyph) {
            Item->FGlyph->SetBounds(IconLeft, T, FIconSize, FIconSize);
            // A selected image of -1 falls back to the normal one. Glyphs keep their own colours,
            // while a path icon below is filled with the tab colour.
            Item->FGlyph->SetImageIndex(
                IsSelected && Item->FSelectedImageIndex >= 0 ? Item->FSelectedImageIndex : Item->FImageIndex);
        } else if (Item->FIcon) {
            Item->FIcon->SetBounds(IconLeft, T, FIconSize, FIconSize);
            Item->FIcon->Fill()->SetColor(C);
        }
        fw::TText* Caption = Item->FCaption;
        Caption->SetVisible(FShowLabels || !HasIcon);
        Caption->SetText(Item->FText);
        Caption->SetFontColor(C);
        if (HasIcon)
            Caption->SetBounds(0, T + FIconSize + 2, R.Width(), L);
        else
            Caption->SetBounds(0, T, R.Width(), L);
        // The style is built from the bar's font each time, so a tab loses the bold when the
        // selection moves on, while a bar font that is bold itself stays so.
        Caption->Font()->SetStyle(IsSelected ? FFont->Style() | fw::TFontStyle::fsBold : FFont->Style());
        TQuarvelBadge* Badge = Item->FBadge;
        // The text is set before the badge is placed, because the position below is worked out
        // from the badge's width and height.
        Badge->SetText(Item->FBadgeText);
        Badge->SetBadgeColor(Item->FBadgeColor);
        Badge->SetVisible(!TabBarIsBlankBadge(Item->FBadgeText));
        if (Badge->Visible()) {
            // With an icon the badge is centred on the icon's right edge and rises above its top
            // by a third of the badge height: in a cell 90 wide with a 24 icon that edge is at 57.
            // Without an icon it sits in the upper right corner, 2 in from both edges.
            if (HasIcon)
                Badge->Position()->SetPoint(
                    { (R.Width() + FIconSize) / 2 - Badge->Width() / 2, T - Badge->Height() / 3 });
            else
                Badge->Position()->SetPoint({ R.Width() - Badge->Width() - 2, 2 });
            Badge->BringToFront();
        }
    }
}

void TQuarvelTabBar::LayoutTabs()
{
    if (IsBusy())
        return;
    // The cells come first, because the pill takes its vertical place from the icon's position in
    // its cell.
    LayoutCells();
    UpdateIndicator(false);
}

void TQuarvelTabBar::UpdateIndicator(bool Animate)
{
    TQuarvelTabBarItem* Item = SelectedItem();
    // A selected tab that is hidden or not yet built has no place to mark. The selection itself is
    // kept, so the indicator returns with the next layout that finds the tab visible.
    if (FIndicatorStyle == TQuarvelTabIndicatorStyle::tisNone || !Item || !Item->FVisible || !Item->FCell) {
        FIndicator->SetVisible(false);
        return;
    }
    const fw::TRectF R = TabRect(Item);
    const float W = R.Width();
    fw::TRectF Target;
    switch (FIndicatorStyle) {
    case TQuarvelTabIndicatorStyle::tisLineBottom:
        // The line covers the middle 60 percent of the tab and is 3 high: for a tab from 0 to 90
        // it runs from 18 to 72.
        Target = fw::TRectF(R.Left + 0.2f * W, R.Bottom - 3, R.Right - 0.2f * W, R.Bottom);
        break;
    case TQuarvelTabIndicatorStyle::tisLineTop:
        Target = fw::TRectF(R.Left + 0.2f * W, R.Top, R.Right - 0.2f * W, R.Top + 3);
        break;
    default:
        if (Item->FGlyph || Item->FIcon) {
            const fw::TControl* Icon = Item->FGlyph ? static_cast<fw::TControl*>(Item->FGlyph) : Item->FIcon;
            // For a 24 icon the pill is 57.6 wide and 32 high, but it leaves at least 4 free on
            // either side, so a tab 50 wide gets 42.
            const float P = std::min(W - 8, 2.4f * FIconSize);
            // The icon's position is relative to its cell and the indicator's to the bar, so the
            // cell's offset is added.
            const float Y = Item->FCell->Position()->Y() + Icon->Position()->Y();
            const float CX = (R.Left + R.Right) / 2;
            Target = fw::TRectF(CX - P / 2, Y - 4, CX + P / 2, Y - 4 + FIconSize + 8);
        } else {
            Target = fw::TRectF(R.Left + 6, R.Top + 6, R.Right - 6, R.Bottom - 6);
        }
        break;
    }
    FIndicator->Fill()->SetColor(GetIndicatorColor());
    const float Radius = FIndicatorStyle == TQuarvelTabIndicatorStyle::tisPill ? Target.Height() / 2 : 1.5f;
    FIndicator->SetXRadius(Radius);
    FIndicator->SetYRadius(Radius);
    // A slide needs a visible starting place, so an indicator that was hidden appears directly at
    // its target. Only the left edge and the width are animated; top and height are set at once.
    if (Animate && FIndicator->Visible()) {
        fw::TAnimator::AnimateFloat(FIndicator, PositionX, Target.Left, FAnimationDuration, fw::TAnimationType::Out,
            fw::TInterpolationType::Cubic);
        fw::TAnimator::AnimateFloat(FIndicator, WidthName, Target.Width(), FAnimationDuration, fw::TAnimationType::Out,
            fw::TInterpolationType::Cubic);
        FIndicator->Position()->SetY(Target.Top);
        FIndicator->SetHeight(Target.Height());
    } else {
        // A slide still running would go on writing position and width after SetBounds and pull
        // the indicator away again.
        fw::TAnimator::StopPropertyAnimation(FIndicator, PositionX);
        fw::TAnimator::StopPropertyAnimation(FIndicator, WidthName);
        FIndicator->SetBounds(Target.Left, Target.Top, Target.Width(), Target.Height());
    }
    FIndicator->SetVisible(true);
    // The indicator shares its parent with the cells and must lie behind them, or it would cover
    // icons and captions.
    FIndicator->SendToBack();
}

void TQuarvelTabBar::TabClick(fw::TObject* Sender)
{
    if (ComponentState().testFlag(fw::csDesigning))
        return;
    auto* Cell = dynamic_cast<fw::TLayout*>(Sender);
    if (!Cell)
        return;
    const int32_t NewIndex = int32_t(Cell->Tag());
    // A click on the tab already selected ends here and raises neither event.
    if (NewIndex == FTabIndex || NewIndex < 0 || NewIndex >= FItems->Count() || !FItems->GetItem(NewIndex)->FEnabled)
        return;
    // An OnChanging handler may free the bar or remove tabs, so both are checked again before the
    // bar is used further.
    QPointer<TQuarvelTabBar> Guard(this);
    bool Allow = true;
    if (FOnChanging)
        FOnChanging(this, NewIndex, Allow);
    if (!Guard || !Allow || NewIndex >= FItems->Count())
        return;
    FTabIndex = NewIndex;
    if (!IsBusy())
        LayoutCells();
    // Unlike SetTabIndex, a click lets the indicator slide if Animated is set. The cells were laid
    // out just before, so the target is already correct.
    UpdateIndicator(FAnimated);
    SyncTabControl();
    // Changing the page of the tab control can run other handlers, so the bar is checked once more
    // before its own event.
    if (Guard)
        DoChange();
}

void TQuarvelTabBar::Resize()
{
    const fw::TLiveGuard<TQuarvelTabBar> Alive(this);
    fw::TRectangle::Resize();
    if (!Alive)
        return; // its OnResize handler freed it
    // LayoutTabs also stops a running slide, so the indicator is put straight to its place for the
    // new size.
    if (!IsLoading())
        LayoutTabs();
}

// ---------------------------------------------------------------- theming

void TQuarvelTabBar::ApplyThemeColors()
{
    if (IsDestroying())
        return;
    // The theme paints background and border only where the style controller leaves its colour at
    // 0, which means not set. The layout below runs in either case, because the tab colours depend
    // on the follow flag and the stored theme colours.
    if (GetThemeColors(this, FFollowStyle, FThemeBack, FThemeText)) {
        const TQuarvelTabBarStyles* Styles = FStyleController ? FStyleController->TabBarStyles() : nullptr;
        if (!Styles || Styles->BackgroundColor() == 0)
            Fill()->SetColor(FThemeBack);
        if (!Styles || Styles->BorderColor() == 0)
            Stroke()->SetColor(ColorWithAlpha(FThemeText, 0x33));
    }
    LayoutTabs();
}

void TQuarvelTabBar::HandleStyleChanged(const fw::TMessageBase* Message)
{
    // Loaded applies the theme itself, so a message that comes earlier can be dropped.
    if (IsLoading() || IsDestroying())
        return;
    if (IsStyleChangeForControl(this, Message))
        ApplyThemeColors();
}

void TQuarvelTabBar::ApplyStyleController()
{
    if (!FStyleController)
        return;
    // The scope holds the bar in an update, so the many changes below end in a single rebuild.
    fw::TUpdateScope<TQuarvelTabBar> Scope(this);
    if (const TQuarvelTabBarStyles* Styles = FStyleController->TabBarStyles()) {
        if (Styles->BackgroundColor() != 0)
            Fill()->SetColor(Styles->BackgroundColor());
        if (Styles->BorderColor() != 0)
            Stroke()->SetColor(Styles->BorderColor());
        // A colour from the controller also switches to the custom style, because the other styles
        // work out the indicator colour themselves and would ignore FIndicatorColor. If only one
        // of the two colours is given, the other keeps the value it had.
        if (Styles->SelectedColor() != 0) {
            FSelectedColor = Styles->SelectedColor();
            FSelectedStyle = TQuarvelButtonStyle::bsCustomColour;
        }
        if (Styles->UnselectedColor() != 0)
            FUnselectedColor = Styles->UnselectedColor();
        if (Styles->IndicatorColor() != 0) {
            FIndicatorColor = Styles->IndicatorColor();
            FSelectedStyle = TQuarvelButtonStyle::bsCustomColour;
        }
        if (Styles->IconSize() > 0)
            FIconSize = Styles->IconSize();
        if (Styles->ShowLabels() != TQuarvelStyleBoolean::sbNotSet)
            FShowLabels = Styles->ShowLabels() == TQuarvelStyleBoolean::sbTrue;
        if (Styles->Animated() != TQuarvelStyleBoolean::sbNotSet)
            FAnimated = Styles->Animated() == TQuarvelStyleBoolean::sbTrue;
        // Here 0 is a real value and only a negative one means not set, unlike the icon size,
        // where 0 leaves the bar's own value.
        if (Styles->AnimationDuration() >= 0)
            FAnimationDuration = Styles->AnimationDuration();
    }
    FStyleController->ApplyFont(this);
}

void TQuarvelTabBar::StyleControllerChanged(fw::TObject*)
{
    if (IsDestroying())
        return;
    ApplyStyleController();
}

void TQuarvelTabBar::SetStyleController(TQuarvelStyleController* Value)
{
    if (!FStyleController.Set(Value))
        return;
    // Taking the controller away does not undo anything: the values copied from it stay on the
    // bar.
    if (!Value)
        return;
    ApplyStyleController();
}

// ---------------------------------------------------------------- lifecycle

void TQuarvelTabBar::Loaded()
{
    // The base call comes first, since RebuildTabs does nothing while the loading flag is set. The
    // rebuild then limits the selected index before it is passed to the tab control, and the theme
    // colours are applied to finished tabs.
    fw::TRectangle::Loaded();
    RebuildTabs();
    SyncTabControl();
    ApplyThemeColors();
}

void TQuarvelTabBar::DoRootChanged()
{
    if (!IsLoading())
        ApplyThemeColors();
}

void TQuarvelTabBar::Notification(fw::TComponent* AComponent, fw::TOperation Operation)
{
    fw::TRectangle::Notification(AComponent, Operation);
    if (Operation != fw::TOperation::opRemove)
        return;
    if (AComponent == FImages) {
        // The glyphs hold the list too; rebuild without it.
        FImages = nullptr;
        // Without a list, tabs that had a glyph fall back to their path icon or to the caption
        // alone.
        RebuildTabs();
    }
    if (AComponent == FTabControl)
        FTabControl = nullptr;
    FStyleController.Removed(AComponent, Operation);
}

void RegisterTabBarClasses()
{
    // The static initialiser runs once, so calling this function repeatedly registers nothing
    // twice.
    static const bool Done = [] {
        fw::RegisterEventType<TQuarvelTabChangingEvent>();
        fw::RegisterClass<TQuarvelTabBar>();
        return true;
    }();
    (void)Done;
}

} // namespace Quarvel

#include "moc_Quarvel.TabBar.cpp"
