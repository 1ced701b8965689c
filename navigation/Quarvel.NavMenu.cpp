// The navigation menu's model and bindings: items and their links, selection, activation, the
// tab control it follows on idle, the multi-view it docks by form width, theming and lifecycle.

#include "navigation/Quarvel.NavMenu.h"

#include "core/Quarvel.Layout.h"
#include "core/Quarvel.StyleController.Link.h"
#include "core/Quarvel.StyleController.h"
#include "core/Quarvel.Types.h"

#include "framework/Actions.h"
#include "framework/Bitmap.h"
#include "framework/FormStreams.h"
#include "framework/Forms.h"
#include "framework/ImageList.h"
#include "framework/Messages.h"
#include "framework/MultiView.h"
#include "framework/PathData.h"
#include "framework/Reflection.h"
#include "framework/TabControl.h"

namespace Quarvel {

// ---------------------------------------------------------------- item

TQuarvelNavItem::TQuarvelNavItem() = default;

TQuarvelNavItem::~TQuarvelNavItem() = default;

// The way from a row to its menu runs through the collection's owner. The result is null for a row
// outside a collection, or in one whose owner is not a navigation menu, so callers test it before
// use.
TQuarvelNavMenu* TQuarvelNavItem::GetNavMenu() const
{
    if (!Collection())
        return nullptr;
    return dynamic_cast<TQuarvelNavMenu*>(Collection()->Owner());
}

void TQuarvelNavItem::Assign(fw::TPersistent* Source)
{
    auto* Other = dynamic_cast<TQuarvelNavItem*>(Source);
    // A source of another class, or null, fails the cast and is left to the base class.
    if (!Other) {
        fw::TCollectionItem::Assign(Source);
        return;
    }
    FKind = Other->FKind;
    FText = Other->FText;
    FImageIndex = Other->FImageIndex;
    FIconData = Other->FIconData;
    FBadgeText = Other->FBadgeText;
    FBadgeColor = Other->FBadgeColor;
    // The two links go through their setters, not straight into the fields, so that this row's own
    // menu also registers for the removal of the linked component.
    SetAction(Other->FAction);
    SetTabItem(Other->FTabItem);
    FEnabled = Other->FEnabled;
    FVisible = Other->FVisible;
    FHint = Other->FHint;
    FTag = Other->FTag;
    Changed(false);
}

// A header with the text Files gives "[Files]". A header without text still gives "[]", which is
// not empty, so the base class name is used only for an item row with nothing to display.
QString TQuarvelNavItem::GetDisplayName() const
{
    QString Result;
    switch (FKind) {
    case TQuarvelNavItemKind::nikHeader:
        Result = QLatin1Char('[') + DisplayText() + QLatin1Char(']');
        break;
    case TQuarvelNavItemKind::nikDivider:
        Result = QStringLiteral("(divider)");
        break;
    case TQuarvelNavItemKind::nikItem:
        Result = DisplayText();
        break;
    }
    return Result.isEmpty() ? fw::TCollectionItem::GetDisplayName() : Result;
}

QString TQuarvelNavItem::DisplayText() const
{
    if (FText.isEmpty())
        if (auto* Custom = dynamic_cast<fw::TCustomAction*>(FAction))
            return Custom->Text();
    return FText;
}

bool TQuarvelNavItem::IsShown() const
{
    // The cast also yields null for a null action, so one test covers both no action and an action
    // that is not a custom one. The action is read on every call and nothing is cached here.
    if (auto* Custom = dynamic_cast<fw::TCustomAction*>(FAction))
        return FVisible && Custom->Visible();
    return FVisible;
}

bool TQuarvelNavItem::IsEnabled() const
{
    if (auto* Custom = dynamic_cast<fw::TCustomAction*>(FAction))
        return FEnabled && Custom->Enabled();
    return FEnabled;
}

const fw::TPathData* TQuarvelNavItem::IconPath() const
{
    if (FIconData.isEmpty())
        return nullptr;
    // A non-null FIconPath means that parsing was already tried. Text that failed keeps its object
    // with FIconPathValid false, so a bad icon is not parsed again at each call.
    if (!FIconPath) {
        FIconPath = std::make_unique<fw::TPathData>();
        FIconPathValid = fw::ParseSVGPathData(FIconData, *FIconPath) && !FIconPath->IsEmpty();
    }
    return FIconPathValid ? FIconPath.get() : nullptr;
}

void TQuarvelNavItem::SetKind(TQuarvelNavItemKind Value)
{
    if (FKind == Value)
        return;
    FKind = Value;
    Changed(false);
}

void TQuarvelNavItem::SetText(const QString& Value)
{
    if (FText == Value)
        return;
    FText = Value;
    Changed(false);
}

void TQuarvelNavItem::SetImageIndex(int32_t Value)
{
    if (FImageIndex == Value)
        return;
    FImageIndex = Value;
    Changed(false);
}

void TQuarvelNavItem::SetIconData(const QString& Value)
{
    if (FIconData == Value)
        return;
    FIconData = Value;
    // Dropping the path makes IconPath parse the new text on its next call. Pointers it returned
    // earlier are dead from here on.
    FIconPath.reset();
    FIconPathValid = false;
    Changed(false);
}

void TQuarvelNavItem::SetBadgeText(const QString& Value)
{
    if (FBadgeText == Value)
        return;
    FBadgeText = Value;
    Changed(false);
}

void TQuarvelNavItem::SetBadgeColor(fw::TAlphaColor Value)
{
    if (FBadgeColor == Value)
        return;
    FBadgeColor = Value;
    Changed(false);
}

// Linking registers the action with the menu, whose Notification sets FAction to null when the
// action is destroyed. The previous action stays registered; another row may still point to it,
// and a removal notice that matches no field changes nothing.
void TQuarvelNavItem::SetAction(fw::TBasicAction* Value)
{
    if (FAction == Value)
        return;
    FAction = Value;
    if (Value)
        if (TQuarvelNavMenu* Menu = GetNavMenu())
            Menu->ItemLinked(Value);
    Changed(false);
}

void TQuarvelNavItem::SetTabItem(fw::TTabItem* Value)
{
    if (FTabItem == Value)
        return;
    FTabItem = Value;
    // The menu needs the removal notice here as well, otherwise FTabItem would dangle after the
    // page is freed. Null needs no registration.
    if (Value)
        if (TQuarvelNavMenu* Menu = GetNavMenu())
            Menu->ItemLinked(Value);
    Changed(false);
}

void TQuarvelNavItem::SetEnabled(bool Value)
{
    if (FEnabled == Value)
        return;
    FEnabled = Value;
    Changed(false);
}

void TQuarvelNavItem::SetVisible(bool Value)
{
    if (FVisible == Value)
        return;
    FVisible = Value;
    Changed(false);
}

void TQuarvelNavItem::SetHint(const QString& Value)
{
    if (FHint == Value)
        return;
    FHint = Value;
    Changed(false);
}

void TQuarvelNavItem::SetTag(qint64 Value)
{
    if (FTag == Value)
        return;
    FTag = Value;
    Changed(false);
}

// ---------------------------------------------------------------- collection

TQuarvelNavItems::TQuarvelNavItems(fw::TPersistent* AOwner)
    : fw::TOwnedCollection(AOwner, fw::TItemClass<TQuarvelNavItem>())
{
}

TQuarvelNavItem* TQuarvelNavItems::Add()
{
    // The cast holds because the constructor names TQuarvelNavItem as the item class of the
    // collection.
    return static_cast<TQuarvelNavItem*>(fw::TCollection::Add());
}

TQuarvelNavItem* TQuarvelNavItems::AddItem(const QString& AText, int32_t AImageIndex, fw::TTabItem* ATabItem)
{
    // The scope opens before Add and closes after the last setter, so the row is created and
    // filled within one update of the collection.
    fw::TUpdateScope<fw::TCollection> Scope(this);
    TQuarvelNavItem* Item = Add();
    Item->SetKind(TQuarvelNavItemKind::nikItem);
    Item->SetText(AText);
    Item->SetImageIndex(AImageIndex);
    Item->SetTabItem(ATabItem);
    return Item;
}

TQuarvelNavItem* TQuarvelNavItems::AddHeader(const QString& AText)
{
    fw::TUpdateScope<fw::TCollection> Scope(this);
    TQuarvelNavItem* Item = Add();
    Item->SetKind(TQuarvelNavItemKind::nikHeader);
    Item->SetText(AText);
    return Item;
}

TQuarvelNavItem* TQuarvelNavItems::AddDivider()
{
    fw::TUpdateScope<fw::TCollection> Scope(this);
    TQuarvelNavItem* Item = Add();
    Item->SetKind(TQuarvelNavItemKind::nikDivider);
    return Item;
}

TQuarvelNavItem* TQuarvelNavItems::GetItem(int32_t Index) const
{
    return static_cast<TQuarvelNavItem*>(Items(Index));
}

// The changed item is ignored: whichever row changed, the height is worked out for the whole menu
// and all of it is repainted. A collection owned by something other than a menu does nothing here.
void TQuarvelNavItems::Update(fw::TCollectionItem*)
{
    auto* Menu = dynamic_cast<TQuarvelNavMenu*>(Owner());
    if (!Menu)
        return;
    Menu->UpdateHeight();
    Menu->Repaint();
}

// ---------------------------------------------------------------- menu

TQuarvelNavMenu::TQuarvelNavMenu(fw::TComponent* AOwner)
    : fw::TControl(AOwner)
    , TQuarvelCSSClient(this, TQuarvelIndexWrite::iwGridRefresh)
    , FItems(std::make_unique<TQuarvelNavItems>(this))
    , FFont(std::make_unique<fw::TFont>())
{
    HearRemovalsOnly();
    // The size is set before the change handler is attached, so this first change does not reach
    // FontChanged.
    FFont->SetSize(14);
    FFont->SetOnChanged(fw::TNotifyEvent(this, &TQuarvelNavMenu::FontChanged));

    auto& Manager = fw::TMessageManager::DefaultManager();
    // The three handlers capture a plain pointer to this menu. The returned IDs are kept because
    // the destructor needs them to unsubscribe.
    FStyleChangedID = Manager.SubscribeToMessage(
        typeid(fw::TStyleChangedMessage), [this](fw::TObject*, fw::TMessageBase* M) { HandleStyleChanged(M); });
    FSizeChangedID = Manager.SubscribeToMessage(
        typeid(fw::TSizeChangedMessage), [this](fw::TObject* Sender, fw::TMessageBase*) { HandleSizeChanged(Sender); });
    FIdleID = Manager.SubscribeToMessage(
        typeid(fw::TIdleMessage), [this](fw::TObject*, fw::TMessageBase*) { HandleIdle(); });

    SetCanFocus(true);
    SetTabStop(true);
    SetHitTest(true);
    SetCursor(fw::crHandPoint);
    SetSize(250, 300);
}

TQuarvelNavMenu::~TQuarvelNavMenu()
{
    // Unsubscribing comes first, since a message delivered later would call into a menu that is
    // partly or wholly destroyed.
    auto& Manager = fw::TMessageManager::DefaultManager();
    Manager.Unsubscribe(typeid(fw::TStyleChangedMessage), FStyleChangedID);
    Manager.Unsubscribe(typeid(fw::TSizeChangedMessage), FSizeChangedID);
    Manager.Unsubscribe(typeid(fw::TIdleMessage), FIdleID);
    // reset() stores null before it deletes the collection, so a Notification arriving during or
    // after the deletion leaves at its FItems test and does not walk the rows.
    FItems.reset();
    FIcons.clear();
    FFont->SetOnChanged(fw::TNotifyEvent());
}

bool TQuarvelNavMenu::IsLoading() const
{
    return ComponentState().testFlag(fw::csLoading);
}

bool TQuarvelNavMenu::IsDestroying() const
{
    return ComponentState().testFlag(fw::csDestroying);
}

void TQuarvelNavMenu::SetItems(TQuarvelNavItems* Value)
{
    // The menu keeps its own collection object and only takes over the contents; null leaves the
    // rows as they are.
    if (Value)
        FItems->Assign(Value);
}

TQuarvelNavItem* TQuarvelNavMenu::SelectedItem() const
{
    // The range is tested here because FItemIndex may hold an unchecked value, for example one
    // stored by SetItemIndex during loading.
    if (FItemIndex < 0 || FItemIndex >= FItems->Count())
        return nullptr;
    return FItems->GetItem(FItemIndex);
}

// With five rows, 9 becomes 4 and -7 becomes -1; if row 4 is a divider, the result is -1. An empty
// menu always ends at -1. Only the kind of row is checked, so a hidden or disabled item can be
// selected here although ActivateItem refuses it.
void TQuarvelNavMenu::SetItemIndex(int32_t Value)
{
    // The rows may not have been read yet, so clamping now could lose a valid index. The value is
    // stored raw without an event, and Loaded checks it against the final count.
    if (IsLoading()) {
        FItemIndex = Value;
        return;
    }
    int32_t NewIndex = std::clamp(Value, -1, FItems->Count() - 1);
    if (NewIndex >= 0 && FItems->GetItem(NewIndex)->Kind() != TQuarvelNavItemKind::nikItem)
        NewIndex = -1;
    if (NewIndex == FItemIndex)
        return;
    FItemIndex = NewIndex;
    Repaint();
    // The event comes last because its handler may free the menu; no member is touched after it.
    if (FOnChange)
        FOnChange(this);
}

int32_t TQuarvelNavMenu::IndexOfTab(const fw::TTabItem* ATab) const
{
    // Rows without a page hold a null TabItem, so a search for null would match the first of them.
    if (!ATab)
        return -1;
    for (int32_t I = 0; I < FItems->Count(); ++I)
        if (FItems->GetItem(I)->TabItem() == ATab)
            return I;
    return -1;
}

void TQuarvelNavMenu::ItemLinked(fw::TComponent* AComponent)
{
    if (AComponent)
        FreeNotification(AComponent);
}

// Selects the row, then runs its action or shows its page, then raises OnItemClick and finally
// closes the drawer. A refused row leaves at the top, so a click on a disabled row also leaves the
// drawer open.
void TQuarvelNavMenu::ActivateItem(int32_t Index)
{
    if (Index < 0 || Index >= FItems->Count())
        return;
    TQuarvelNavItem* Item = FItems->GetItem(Index);
    if (Item->Kind() != TQuarvelNavItemKind::nikItem || !Item->IsShown() || !Item->IsEnabled())
        return;
    // Handlers below may free the menu (a page that closes its form); stop once it is gone.
    QPointer<TQuarvelNavMenu> Guard(this);
    SetItemIndex(Index);
    // OnChange may have freed the menu or removed rows. The index is tested again and the item
    // fetched again, because the earlier pointer may no longer be valid.
    if (!Guard || Index >= FItems->Count())
        return;
    Item = FItems->GetItem(Index);
    if (fw::TBasicAction* Action = Item->Action()) {
        Action->Execute();
    } else if (Item->TabItem() && FTabControl) {
        FTabControl->SetActiveTab(Item->TabItem());
        if (!Guard)
            return;
        // Recording the page now keeps the next HandleIdle from treating it as a change. Without
        // this, if rows 1 and 3 share a page, activating row 3 would jump back to row 1, the first
        // match of IndexOfTab. FTabControl is tested again because the page change can run
        // handlers that clear it.
        FLastTab = FTabControl ? FTabControl->ActiveTab() : nullptr;
    }
    if (!Guard)
        return;
    if (FOnItemClick)
        FOnItemClick(this, Index);
    if (!Guard)
        return;
    // A docked panel stays open; only a multi-view in another mode that is currently showing is
    // hidden. This step is reached after an action as well as after a page change.
    if (FAutoCloseDrawer && FMultiView && FMultiView->Mode() != fw::TMultiViewMode::Panel && FMultiView->IsShowed())
        FMultiView->HideMaster();
}

// Follows page changes made outside the menu by comparing the active page with the last one seen
// at each idle message. Selection goes through SetItemIndex and not ActivateItem, so no action
// runs and no OnItemClick is raised. A page that no row names clears the selection.
void TQuarvelNavMenu::HandleIdle()
{
    if (!FTabControl || IsLoading() || IsDestroying())
        return;
    fw::TTabItem* Active = FTabControl->ActiveTab();
    if (Active == FLastTab)
        return;
    FLastTab = Active;
    // The page may belong to no row, so it is registered here too. Notification then clears
    // FLastTab; otherwise a new page created at the same address would look unchanged.
    if (FLastTab)
        FreeNotification(FLastTab);
    SetItemIndex(IndexOfTab(FLastTab));
}

void TQuarvelNavMenu::UpdateMultiViewMode()
{
    // Switching the responsive mode off ends here, so the multi-view keeps the mode it last had.
    if (!FResponsiveMultiView || !FMultiView)
        return;
    // While loading, the decision is put off until Loaded calls this method again.
    if (ComponentState().testFlag(fw::csDesigning) || IsLoading())
        return;
    auto* Form = dynamic_cast<fw::TCommonCustomForm*>(Root());
    if (!Form)
        return;
    // The limit itself counts as docked: with FDockWidth at 768, a client width of 768 gives Panel
    // and 767 gives Drawer.
    const fw::TMultiViewMode Wanted
        = Form->ClientWidth() >= FDockWidth ? fw::TMultiViewMode::Panel : fw::TMultiViewMode::Drawer;
    if (FMultiView->Mode() != Wanted)
        FMultiView->SetMode(Wanted);
}

void TQuarvelNavMenu::HandleSizeChanged(fw::TObject* Sender)
{
    if (!FResponsiveMultiView || IsLoading() || IsDestroying())
        return;
    auto* Form = dynamic_cast<fw::TCommonCustomForm*>(Root());
    // The message manager is shared, so size messages can come from other senders. Only the form
    // that is this menu's root matters.
    if (!Form || Sender != Form)
        return;
    UpdateMultiViewMode();
}

// ---------------------------------------------------------------- theming

void TQuarvelNavMenu::ClearIconCache()
{
    FIcons.clear();
}

void TQuarvelNavMenu::ApplyThemeColors()
{
    if (IsDestroying())
        return;
    GetThemeColors(this, FFollowStyle, FThemeBack, FThemeText);
    // Icons are cached by tint colour, so entries in the old colours would no longer be looked up
    // but would still take up memory.
    ClearIconCache();
    Repaint();
}

void TQuarvelNavMenu::HandleStyleChanged(const fw::TMessageBase* Message)
{
    if (IsLoading() || IsDestroying())
        return;
    if (IsStyleChangeForControl(this, Message))
        ApplyThemeColors();
}

// Copies the controller's values into the fields directly, without the setters, and refreshes once
// at the end. A colour of 0 counts as not set and leaves the menu's own colour. Without navigation
// styles the font is still applied.
void TQuarvelNavMenu::ApplyStyleController()
{
    if (!FStyleController)
        return;
    if (const TQuarvelNavMenuStyles* Styles = FStyleController->NavMenuStyles()) {
        if (Styles->TextColor() != 0) {
            FTextColor = Styles->TextColor();
            // A text colour from the controller turns off following the style. This has to happen
            // before ApplyThemeColors, which passes FFollowStyle on.
            FFollowStyle = false;
        }
        if (Styles->SelectedColor() != 0) {
            FSelectedColor = Styles->SelectedColor();
            // Either selection colour alone is enough to switch to the custom style; the other one
            // then keeps its current value.
            FSelectedStyle = TQuarvelButtonStyle::bsCustomColour;
        }
        if (Styles->SelectedTextColor() != 0) {
            FSelectedTextColor = Styles->SelectedTextColor();
            FSelectedStyle = TQuarvelButtonStyle::bsCustomColour;
        }
        if (Styles->BackgroundColor() != 0)
            FBackgroundColor = Styles->BackgroundColor();
        // The same lower limits as in SetItemHeight and SetIconSize: a height of 20 is ignored and
        // the present one stays.
        if (Styles->ItemHeight() >= 24)
            FItemHeight = Styles->ItemHeight();
        if (Styles->IconSize() >= 8)
            FIconSize = Styles->IconSize();
    }
    FStyleController->ApplyFont(this);
    UpdateHeight();
    ApplyThemeColors();
}

void TQuarvelNavMenu::StyleControllerChanged(fw::TObject*)
{
    if (IsDestroying())
        return;
    ApplyStyleController();
}

void TQuarvelNavMenu::SetStyleController(TQuarvelStyleController* Value)
{
    if (!FStyleController.Set(Value))
        return;
    // Removing the controller does not restore anything: colours, sizes and font it has applied
    // remain in the menu.
    if (!Value)
        return;
    ApplyStyleController();
}

void TQuarvelNavMenu::FontChanged(fw::TObject*)
{
    Repaint();
}

// ---------------------------------------------------------------- settings

void TQuarvelNavMenu::SetImages(fw::TCustomImageList* Value)
{
    if (FImages == Value)
        return;
    if (FImages)
        RemoveFreeNotification(FImages);
    FImages = Value;
    if (Value)
        FreeNotification(Value);
    // The cache key holds the image index but not the list, so without this the icons of the old
    // list would be shown for the new one.
    ClearIconCache();
    Repaint();
}

void TQuarvelNavMenu::SetTabControl(fw::TTabControl* Value)
{
    if (FTabControl == Value)
        return;
    if (FTabControl)
        RemoveFreeNotification(FTabControl);
    FTabControl = Value;
    if (Value)
        FreeNotification(Value);
    // Forgetting the last page makes the next idle message select the row of the new control's
    // active page.
    FLastTab = nullptr;
}

void TQuarvelNavMenu::SetMultiView(fw::TMultiView* Value)
{
    if (FMultiView == Value)
        return;
    if (FMultiView)
        RemoveFreeNotification(FMultiView);
    FMultiView = Value;
    if (Value)
        FreeNotification(Value);
    UpdateMultiViewMode();
}

void TQuarvelNavMenu::SetResponsiveMultiView(bool Value)
{
    FResponsiveMultiView = Value;
    UpdateMultiViewMode();
}

void TQuarvelNavMenu::SetDockWidth(float Value)
{
    if (Value <= 0)
        return;
    FDockWidth = Value;
    UpdateMultiViewMode();
}

void TQuarvelNavMenu::SetSelectedStyle(TQuarvelButtonStyle Value)
{
    if (FSelectedStyle == Value)
        return;
    FSelectedStyle = Value;
    ClearIconCache();
    Repaint();
}

void TQuarvelNavMenu::SetFollowStyle(bool Value)
{
    if (FFollowStyle == Value)
        return;
    FFollowStyle = Value;
    ApplyThemeColors();
}

void TQuarvelNavMenu::SetCompact(bool Value)
{
    if (FCompact == Value)
        return;
    FCompact = Value;
    UpdateHeight();
    Repaint();
}

void TQuarvelNavMenu::SetItemHeight(float Value)
{
    if (Value < 24 || Value == FItemHeight)
        return;
    FItemHeight = Value;
    UpdateHeight();
    Repaint();
}

void TQuarvelNavMenu::SetHeaderHeight(float Value)
{
    if (Value < 16 || Value == FHeaderHeight)
        return;
    FHeaderHeight = Value;
    UpdateHeight();
    Repaint();
}

void TQuarvelNavMenu::SetIconSize(float Value)
{
    if (Value < 8 || Value == FIconSize)
        return;
    FIconSize = Value;
    ClearIconCache();
    Repaint();
}

void TQuarvelNavMenu::SetAutoHeight(bool Value)
{
    FAutoHeight = Value;
    UpdateHeight();
}

void TQuarvelNavMenu::SetFont(fw::TFont* Value)
{
    // The contents go into the menu's own font, whose change handler does the repaint.
    if (Value)
        FFont->Assign(Value);
}

void TQuarvelNavMenu::SetTextColor(fw::TAlphaColor Value)
{
    FTextColor = Value;
    ClearIconCache();
    Repaint();
}

void TQuarvelNavMenu::SetSelectedColor(fw::TAlphaColor Value)
{
    FSelectedColor = Value;
    ClearIconCache();
    Repaint();
}

void TQuarvelNavMenu::SetSelectedTextColor(fw::TAlphaColor Value)
{
    FSelectedTextColor = Value;
    ClearIconCache();
    Repaint();
}

void TQuarvelNavMenu::SetBackgroundColor(fw::TAlphaColor Value)
{
    // The icon cache can stay, since its key consists of image, tint and size, not the background.
    FBackgroundColor = Value;
    Repaint();
}

// ---------------------------------------------------------------- lifecycle

void TQuarvelNavMenu::Loaded()
{
    // The base call comes first: UpdateMultiViewMode below does nothing for as long as the loading
    // flag is set.
    fw::TControl::Loaded();
    // An index past the end is dropped, not clamped as in SetItemIndex: a stored 7 with five rows
    // becomes -1, not 4. The field is written directly, so OnChange is not raised.
    if (FItemIndex >= FItems->Count())
        FItemIndex = -1;
    ApplyThemeColors();
    UpdateHeight();
    UpdateMultiViewMode();
}

// A new root can mean another style and another form width, so both are worked out again. During
// loading this is left to Loaded.
void TQuarvelNavMenu::DoRootChanged()
{
    if (IsLoading())
        return;
    ApplyThemeColors();
    UpdateMultiViewMode();
}

// Clears each plain pointer to a component that is being destroyed. The tests do not exclude one
// another, because the same component can be held in several places, such as a page that is both
// FLastTab and the TabItem of a row.
void TQuarvelNavMenu::Notification(fw::TComponent* AComponent, fw::TOperation Operation)
{
    fw::TControl::Notification(AComponent, Operation);
    if (Operation != fw::TOperation::opRemove)
        return;
    if (AComponent == FImages) {
        FImages = nullptr;
        ClearIconCache();
    }
    if (AComponent == FTabControl)
        FTabControl = nullptr;
    if (AComponent == FMultiView)
        FMultiView = nullptr;
    FStyleController.Removed(AComponent, Operation);
    if (AComponent == FLastTab)
        FLastTab = nullptr;
    if (!FItems)
        return;
    // The loop runs through all rows without stopping at a match, as several can share one action
    // or page. The fields are cleared directly, because the setters would report a change for each
    // row.
    for (int32_t I = 0; I < FItems->Count(); ++I) {
        TQuarvelNavItem* Item = FItems->GetItem(I);
        if (Item->FAction == AComponent)
            Item->FAction = nullptr;
        if (Item->FTabItem == AComponent)
            Item->FTabItem = nullptr;
    }
}

void RegisterNavMenuClasses()
{
    // The static is initialised once, so further calls register nothing again. The event type is
    // registered ahead of the menu class, whose OnItemClick property uses it.
    static const bool Done = [] {
        fw::RegisterEventType<TQuarvelNavItemEvent>();
        fw::RegisterClass<TQuarvelNavMenu>();
        return true;
    }();
    (void)Done;
}

} // namespace Quarvel

#include "moc_Quarvel.NavMenu.cpp"
