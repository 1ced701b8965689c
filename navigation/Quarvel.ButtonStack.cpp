// The button stack's model: buttons, the built-in icon set, action links and the action client
// that carries idle updates to the actions; the stack's settings, theming and lifecycle.

#include "navigation/Quarvel.ButtonStack.h"

#include "core/Quarvel.Layout.h"
#include "core/Quarvel.StyleController.Link.h"
#include "core/Quarvel.StyleController.h"
#include "core/Quarvel.Types.h"

#include "framework/Effects.h"
#include "framework/FormStreams.h"
#include "framework/Forms.h"
#include "framework/ImageList.h"
#include "framework/Messages.h"
#include "framework/PathData.h"
#include "framework/Reflection.h"
#include "framework/Timer.h"

namespace Quarvel {

// ---------------------------------------------------------------- built-in icons

TStackIconPaths GetStackIconPaths(TQuarvelStackIcon Icon)
{
    // The first string is the stroked layer, the second the filled one, and nullptr means the icon
    // has no such layer. The strings are literals, so the returned pointers stay valid without an
    // owner.
    switch (Icon) {
    case TQuarvelStackIcon::sbiPlus:
        return { "M12 5 L12 19 M5 12 L19 12", nullptr };
    case TQuarvelStackIcon::sbiMinus:
        return { "M5 12 L19 12", nullptr };
    case TQuarvelStackIcon::sbiFit:
        return { "M4 9 L4 4 L9 4 M15 4 L20 4 L20 9 M20 15 L20 20 L15 20 M9 20 L4 20 L4 15", nullptr };
    case TQuarvelStackIcon::sbiLocate:
        // A full circle is written as two half arcs, because an SVG arc that ends at its own start
        // point draws nothing. Here the ring of radius 6.5 around 12,12 runs from 5.5 to 18.5 and
        // back.
        return { "M5.5 12 A6.5 6.5 0 1 0 18.5 12 A6.5 6.5 0 1 0 5.5 12 Z M12 2 L12 5.5 M12 18.5 L12 22 M2 12 "
                 "L5.5 12 M18.5 12 L22 12",
            "M9.5 12 A2.5 2.5 0 1 0 14.5 12 A2.5 2.5 0 1 0 9.5 12 Z" };
    case TQuarvelStackIcon::sbiFullScreen:
        return { "M4 9 L4 4 L9 4 M4 4 L10 10 M15 4 L20 4 L20 9 M20 4 L14 10 M20 15 L20 20 L15 20 M20 20 L14 14 "
                 "M9 20 L4 20 L4 15 M4 20 L10 14",
            nullptr };
    case TQuarvelStackIcon::sbiExitFullScreen:
        return { "M9 4 L9 9 L4 9 M15 4 L15 9 L20 9 M15 20 L15 15 L20 15 M9 20 L9 15 L4 15", nullptr };
    case TQuarvelStackIcon::sbiLayers:
        return { "M12 3 L21 7.5 L12 12 L3 7.5 Z M3 12 L12 16.5 L21 12 M3 16.5 L12 21 L21 16.5", nullptr };
    case TQuarvelStackIcon::sbiCompass:
        // The needle is stroked whole, and the second string fills just its upper half.
        return { "M3 12 A9 9 0 1 0 21 12 A9 9 0 1 0 3 12 Z M12 5.5 L14.5 12 L12 18.5 L9.5 12 Z",
            "M12 5.5 L14.5 12 L9.5 12 Z" };
    case TQuarvelStackIcon::sbiRefresh:
        return { "M20 12 A8 8 0 1 1 17.66 6.34 M18.5 2.5 L18 7 L13.5 6.5", nullptr };
    case TQuarvelStackIcon::sbiHome:
        return { "M3 11 L12 3 L21 11 M5 9.5 L5 21 L19 21 L19 9.5 M10 21 L10 15 L14 15 L14 21", nullptr };
    case TQuarvelStackIcon::sbiSearch:
        return { "M4 10.5 A6.5 6.5 0 1 0 17 10.5 A6.5 6.5 0 1 0 4 10.5 Z M15.5 15.5 L21 21", nullptr };
    case TQuarvelStackIcon::sbiClose:
        return { "M6 6 L18 18 M18 6 L6 18", nullptr };
    // Neither has a built-in shape; both pointers come back null and the button's own data, image
    // or text is used.
    case TQuarvelStackIcon::sbiNone:
    case TQuarvelStackIcon::sbiCustom:
        break;
    }
    return {};
}

QString GetStackIconDisplayName(TQuarvelStackIcon Icon)
{
    // The names are looked up by the enumerator's number, so their order must follow the
    // enumeration. A number past the end gives an empty string.
    static const char* const Names[] = { "", "Plus", "Minus", "Fit", "Locate", "Full screen", "Exit full screen",
        "Layers", "Compass", "Refresh", "Home", "Search", "Close", "Custom icon" };
    const auto Index = size_t(Icon);
    return Index < std::size(Names) ? QString::fromLatin1(Names[Index]) : QString();
}

// ---------------------------------------------------------------- action link

void TQuarvelStackButtonActionLink::AssignClient(fw::TObject* AClient)
{
    // A null client fails the cast as well, so it raises the same exception as an object of
    // another class.
    FClient = dynamic_cast<TQuarvelStackButton*>(AClient);
    if (!FClient)
        throw fw::EInvalidCast(QStringLiteral("Invalid class typecast"));
}

namespace {

fw::TCustomAction* AsCustomAction(fw::TBasicAction* Action)
{
    // A null action or one of another class gives nullptr, which the linked tests below treat as
    // not linked.
    return qobject_cast<fw::TCustomAction*>(Action);
}

} // namespace

bool TQuarvelStackButtonActionLink::IsCaptionLinked()
{
    fw::TCustomAction* A = AsCustomAction(FAction);
    // The caption counts as linked while the button's text equals the action's caption. A button
    // given the text "Store" under an action named "Save" is detached and keeps its own text when
    // the action changes.
    return fw::TContainedActionLink::IsCaptionLinked() && FClient && A && FClient->Text() == A->Caption();
}

bool TQuarvelStackButtonActionLink::IsEnabledLinked()
{
    fw::TCustomAction* A = AsCustomAction(FAction);
    return fw::TContainedActionLink::IsEnabledLinked() && FClient && A && FClient->Enabled() == A->Enabled();
}

bool TQuarvelStackButtonActionLink::IsVisibleLinked()
{
    fw::TCustomAction* A = AsCustomAction(FAction);
    return fw::TContainedActionLink::IsVisibleLinked() && FClient && A && FClient->Visible() == A->Visible();
}

bool TQuarvelStackButtonActionLink::IsImageIndexLinked()
{
    fw::TCustomAction* A = AsCustomAction(FAction);
    // Two equal indexes count as linked even when both are -1.
    return fw::TContainedActionLink::IsImageIndexLinked() && FClient && A && FClient->ImageIndex() == A->ImageIndex();
}

void TQuarvelStackButtonActionLink::SetCaption(const QString& Value)
{
    // The test compares with the action's present caption, so the new value has to arrive here
    // before the action stores it; afterwards the two would differ and the button would be left
    // unchanged.
    if (IsCaptionLinked())
        FClient->SetText(Value);
}

void TQuarvelStackButtonActionLink::SetEnabled(bool Value)
{
    if (IsEnabledLinked())
        FClient->SetEnabled(Value);
}

void TQuarvelStackButtonActionLink::SetVisible(bool Value)
{
    if (IsVisibleLinked())
        FClient->SetVisible(Value);
}

void TQuarvelStackButtonActionLink::SetImageIndex(int32_t Value)
{
    if (IsImageIndexLinked())
        FClient->SetImageIndex(Value);
}

// ---------------------------------------------------------------- button

TQuarvelStackButton::TQuarvelStackButton() = default;

TQuarvelStackButton::~TQuarvelStackButton()
{
    // The link is released first, while the button it refers to is still whole.
    FActionLink.reset();
}

TQuarvelButtonStack* TQuarvelStackButton::Stack() const
{
    // Null for a button outside a collection or in one that a stack does not own, so callers have
    // to check.
    return Collection() ? dynamic_cast<TQuarvelButtonStack*>(Collection()->Owner()) : nullptr;
}

fw::TBasicAction* TQuarvelStackButton::Action() const
{
    return FActionLink ? FActionLink->Action() : nullptr;
}

void TQuarvelStackButton::SetAction(fw::TBasicAction* Value)
{
    // Setting the same action again must not copy its values over the button's own once more.
    if (Action() == Value)
        return;
    if (Value) {
        // The link is made on first use and kept when one action replaces another.
        if (!FActionLink)
            FActionLink.reset(fw::Create<TQuarvelStackButtonActionLink>(this));
        FActionLink->SetAction(Value);
        FActionLink->SetOnChange(fw::TNotifyEvent(this, &TQuarvelStackButton::DoActionChange));
        // The action's values are taken over at once. While the action is still loading, values
        // already set on the button are spared.
        ActionChange(Value, Value->ComponentState().testFlag(fw::csLoading));
        if (TQuarvelButtonStack* Owner = Stack())
            Owner->FreeNotification(Value);
    } else {
        // Only the link goes; text, state and image index copied from the action stay on the
        // button.
        FActionLink.reset();
    }
    // Gaining or losing a link may be what decides whether the stack needs its action client.
    if (TQuarvelButtonStack* Owner = Stack())
        Owner->UpdateActionClient();
}

void TQuarvelStackButton::ActionChange(fw::TBasicAction* Sender, bool CheckDefaults)
{
    fw::TCustomAction* A = AsCustomAction(Sender);
    if (!A)
        return;
    // With CheckDefaults a value is replaced only while it still has its default: empty text,
    // enabled, visible, image index -1. A hidden button with the text "Go" keeps both. The fields
    // are written directly so that one notification at the end covers all four.
    if (!CheckDefaults || FText.isEmpty())
        FText = A->Caption();
    if (!CheckDefaults || FEnabled)
        FEnabled = A->Enabled();
    if (!CheckDefaults || FVisible)
        FVisible = A->Visible();
    if (!CheckDefaults || FImageIndex == -1)
        FImageIndex = A->ImageIndex();
    Changed(true);
}

void TQuarvelStackButton::DoActionChange(fw::TObject* Sender)
{
    // A change the action reports later passes false, so it overwrites all four values, including
    // ones set on the button itself.
    if (Sender && Sender == Action())
        ActionChange(static_cast<fw::TBasicAction*>(Sender), false);
}

void TQuarvelStackButton::Assign(fw::TPersistent* Source)
{
    auto* Other = dynamic_cast<TQuarvelStackButton*>(Source);
    if (!Other) {
        fw::TCollectionItem::Assign(Source);
        return;
    }
    // The fields are copied without their setters, so no notification goes out for each one. The
    // parsed path is not copied; the next paint compares its source text with FIconData and parses
    // when needed.
    FIcon = Other->FIcon;
    FIconData = Other->FIconData;
    FIconFilled = Other->FIconFilled;
    FImageIndex = Other->FImageIndex;
    FText = Other->FText;
    FEnabled = Other->FEnabled;
    FVisible = Other->FVisible;
    FNewGroup = Other->FNewGroup;
    FIconColor = Other->FIconColor;
    FTag = Other->FTag;
    FOnClick = Other->FOnClick;
    SetAction(Other->Action());
    // Needed even after SetAction, which returns without a notification when both buttons have the
    // same action.
    Changed(true);
}

QString TQuarvelStackButton::GetDisplayName() const
{
    QString Result;
    // Text comes first, then the icon's name, then the image number. A new group with the plus
    // icon that is disabled reads "| Plus (disabled)".
    if (!FText.isEmpty())
        Result = FText;
    else if (FIcon != TQuarvelStackIcon::sbiNone)
        Result = GetStackIconDisplayName(FIcon);
    else if (FImageIndex >= 0)
        Result = QStringLiteral("Image %1").arg(FImageIndex);
    else
        Result = fw::TCollectionItem::GetDisplayName();
    if (FNewGroup)
        Result = QStringLiteral("| ") + Result;
    if (!FEnabled)
        Result += QStringLiteral(" (disabled)");
    if (!FVisible)
        Result += QStringLiteral(" (hidden)");
    return Result;
}

bool TQuarvelStackButton::IsTextStored() const
{
    // A caption that follows the action is not written to the form, since linking the action on
    // load supplies it again. The three tests below do the same for their properties.
    return !FActionLink || !FActionLink->IsCaptionLinked();
}

bool TQuarvelStackButton::IsEnabledStored() const
{
    return !FActionLink || !FActionLink->IsEnabledLinked();
}

bool TQuarvelStackButton::IsVisibleStored() const
{
    return !FActionLink || !FActionLink->IsVisibleLinked();
}

bool TQuarvelStackButton::IsImageIndexStored() const
{
    return !FActionLink || !FActionLink->IsImageIndexLinked();
}

void TQuarvelStackButton::SetIcon(TQuarvelStackIcon Value)
{
    if (FIcon == Value)
        return;
    FIcon = Value;
    // False reports a change to this button alone, true one that affects the whole collection.
    Changed(false);
}

void TQuarvelStackButton::SetIconData(const QString& Value)
{
    if (FIconData == Value)
        return;
    // The old parsed path may stay, as DrawButtonContent notices the changed text at the next
    // paint.
    FIconData = Value;
    Changed(false);
}

void TQuarvelStackButton::SetIconFilled(bool Value)
{
    if (FIconFilled == Value)
        return;
    FIconFilled = Value;
    Changed(false);
}

void TQuarvelStackButton::SetImageIndex(int32_t Value)
{
    if (FImageIndex == Value)
        return;
    FImageIndex = Value;
    Changed(false);
}

void TQuarvelStackButton::SetText(const QString& Value)
{
    if (FText == Value)
        return;
    FText = Value;
    Changed(false);
}

void TQuarvelStackButton::SetEnabled(bool Value)
{
    if (FEnabled == Value)
        return;
    FEnabled = Value;
    Changed(false);
}

void TQuarvelStackButton::SetVisible(bool Value)
{
    if (FVisible == Value)
        return;
    FVisible = Value;
    // Showing or hiding one button moves those after it and can change the cards.
    Changed(true);
}

void TQuarvelStackButton::SetNewGroup(bool Value)
{
    if (FNewGroup == Value)
        return;
    FNewGroup = Value;
    Changed(true);
}

void TQuarvelStackButton::SetIconColor(fw::TAlphaColor Value)
{
    if (FIconColor == Value)
        return;
    FIconColor = Value;
    Changed(false);
}

// ---------------------------------------------------------------- collection and action client

TQuarvelStackButtonItems::TQuarvelStackButtonItems(fw::TPersistent* AOwner)
    : fw::TOwnedCollection(AOwner, fw::TItemClass<TQuarvelStackButton>())
{
}

TQuarvelStackButton* TQuarvelStackButtonItems::Add()
{
    // The cast holds because the constructor names TQuarvelStackButton as the collection's item
    // class.
    return static_cast<TQuarvelStackButton*>(fw::TCollection::Add());
}

TQuarvelStackButton* TQuarvelStackButtonItems::GetItem(int32_t AIndex) const
{
    return static_cast<TQuarvelStackButton*>(Items(AIndex));
}

void TQuarvelStackButtonItems::Update(fw::TCollectionItem*)
{
    // The changed item is ignored and the whole stack is laid out again, even for a change that
    // only affects a colour. An owner of another class is simply not told.
    if (auto* Stack = dynamic_cast<TQuarvelButtonStack*>(Owner()))
        Stack->Relayout();
}

// The client is created without an owner, so the stack has to unregister and delete it itself.
TStackActionClient::TStackActionClient(TQuarvelButtonStack* AStack)
    : fw::TComponent(nullptr)
    , FStack(AStack)
{
}

void TStackActionClient::InitiateAction()
{
    // A hidden stack skips the updates, so its actions are not asked for their state through it.
    if (FStack && FStack->Visible())
        FStack->UpdateActions();
}

// ---------------------------------------------------------------- stack

TQuarvelButtonStack::TQuarvelButtonStack(fw::TComponent* AOwner)
    : fw::TControl(AOwner)
    , TQuarvelCSSClient(this)
    , FButtons(std::make_unique<TQuarvelStackButtonItems>(this))
    , FFont(std::make_unique<fw::TFont>())
{
    HearRemovalsOnly();
    FFont->SetSize(14);
    FFont->SetStyle(fw::TFontStyles(fw::TFontStyle::fsBold));
    // The handler is attached after the defaults are set, so they do not call FontChanged on a
    // half-built stack.
    FFont->SetOnChanged(fw::TNotifyEvent(this, &TQuarvelButtonStack::FontChanged));

    FShadowEffect = new fw::TShadowEffect(this);
    // The constructor makes the effect anew each time, so storing it with the form would lead to a
    // second one.
    FShadowEffect->SetStored(false);
    FShadowEffect->SetParent(this);
    FShadowEffect->SetDirection(90);
    FShadowEffect->SetDistance(2);
    FShadowEffect->SetSoftness(0.35f);
    FShadowEffect->SetOpacity(0.22f);
    FShadowEffect->SetShadowColor(0xFF000000);

    FRepeatTimer = new fw::TTimer(this);
    // The timer stays off until MouseDown starts it for a held button.
    FRepeatTimer->SetEnabled(false);
    FRepeatTimer->SetOnTimer(fw::TNotifyEvent(this, &TQuarvelButtonStack::RepeatTimerTick));

    // The lambda captures this, so the ID is kept for the destructor to end the subscription.
    FStyleChangedID = fw::TMessageManager::DefaultManager().SubscribeToMessage(
        typeid(fw::TStyleChangedMessage), [this](fw::TObject*, fw::TMessageBase* M) { HandleStyleChanged(M); });
    SetHitTest(true);
    SetCursor(fw::crHandPoint);
    // Comes last because a size change can lead through Resize to Relayout, which uses the members
    // made above.
    SetBounds(Position()->X(), Position()->Y(), 56, 112);
}

TQuarvelButtonStack::~TQuarvelButtonStack()
{
    // The subscription ends first, so that no style message reaches a stack that is partly torn
    // down.
    fw::TMessageManager::DefaultManager().Unsubscribe(typeid(fw::TStyleChangedMessage), FStyleChangedID);
    if (FImages)
        RemoveFreeNotification(FImages);
    FRepeatTimer->SetEnabled(false);
    if (FActionClient) {
        // The application must forget the client before it is deleted, or it would go on calling a
        // dead pointer.
        fw::Application->UnregisterActionClient(FActionClient);
        delete FActionClient;
        FActionClient = nullptr;
    }
    // Relayout and Notification test FButtons for null, which covers calls that arrive from here
    // on.
    FButtons.reset();
    FFont->SetOnChanged(fw::TNotifyEvent());
}

bool TQuarvelButtonStack::IsDestroying() const
{
    return ComponentState().testFlag(fw::csDestroying);
}

bool TQuarvelButtonStack::IsLoading() const
{
    return ComponentState().testFlag(fw::csLoading);
}

void TQuarvelButtonStack::SetButtons(TQuarvelStackButtonItems* Value)
{
    // The items are copied into the stack's own collection; Value stays with the caller, and null
    // is ignored.
    if (Value)
        FButtons->Assign(Value);
}

TQuarvelStackButton* TQuarvelButtonStack::AddButton(
    TQuarvelStackIcon AIcon, const fw::TNotifyEvent& AOnClick, bool ANewGroup)
{
    // The update scope bundles the changes below, so the button is laid out once it is fully set
    // up.
    fw::TUpdateScope<fw::TCollection> Scope(FButtons.get());
    TQuarvelStackButton* Button = FButtons->Add();
    Button->SetIcon(AIcon);
    Button->SetOnClick(AOnClick);
    Button->SetNewGroup(ANewGroup);
    // The collection owns the button; the caller must not delete it.
    return Button;
}

void TQuarvelButtonStack::UpdateActionClient()
{
    // The client exists exactly as long as some button has an action link. SetAction and
    // Notification call this after changing links.
    bool AnyLink = false;
    for (int32_t I = 0; I < FButtons->Count() && !AnyLink; ++I)
        AnyLink = FButtons->GetItem(I)->ActionLink() != nullptr;
    if (AnyLink && !FActionClient) {
        FActionClient = new TStackActionClient(this);
        fw::Application->RegisterActionClient(FActionClient);
    } else if (!AnyLink && FActionClient) {
        fw::Application->UnregisterActionClient(FActionClient);
        delete FActionClient;
        FActionClient = nullptr;
    }
}

void TQuarvelButtonStack::UpdateActions()
{
    if (IsDestroying())
        return;
    // Count is read again on each pass, because updating an action can run code that changes the
    // buttons.
    for (int32_t I = 0; I < FButtons->Count(); ++I)
        if (TQuarvelStackButtonActionLink* Link = FButtons->GetItem(I)->ActionLink())
            Link->Update();
}

fw::TCustomImageList* TQuarvelButtonStack::GetEffectiveImages(const TQuarvelStackButton* AButton) const
{
    // The stack's own list wins over the one of the button's action. AButton may be null, and the
    // result is null when neither source has a list.
    if (FImages)
        return FImages;
    if (auto* Contained = qobject_cast<fw::TContainedAction*>(AButton ? AButton->Action() : nullptr))
        if (fw::TCustomActionList* List = Contained->ActionList())
            return List->Images();
    return nullptr;
}

// ---------------------------------------------------------------- settings

void TQuarvelButtonStack::SetOrientation(TQuarvelStackOrientation Value)
{
    if (FOrientation == Value)
        return;
    FOrientation = Value;
    Relayout();
}

void TQuarvelButtonStack::SetButtonSize(float Value)
{
    // A value below 16 is ignored, not raised to 16, so the old size stays. The other size setters
    // treat values out of range the same way.
    if (Value < 16 || Value == FButtonSize)
        return;
    FButtonSize = Value;
    Relayout();
}

void TQuarvelButtonStack::SetIconSize(float Value)
{
    if (Value < 4 || Value == FIconSize)
        return;
    FIconSize = Value;
    // The icon is centred in its cell when painted, so its size moves no cell and a repaint is
    // enough.
    Repaint();
}

void TQuarvelButtonStack::SetIconThickness(float Value)
{
    // The thickness must be above zero, while a corner radius or gap of 0 is accepted.
    if (Value <= 0 || Value == FIconThickness)
        return;
    FIconThickness = Value;
    Repaint();
}

void TQuarvelButtonStack::SetCornerRadius(float Value)
{
    if (Value < 0 || Value == FCornerRadius)
        return;
    FCornerRadius = Value;
    Repaint();
}

void TQuarvelButtonStack::SetGroupGap(float Value)
{
    if (Value < 0 || Value == FGroupGap)
        return;
    FGroupGap = Value;
    Relayout();
}

void TQuarvelButtonStack::SetAutoSize(bool Value)
{
    if (FAutoSize == Value)
        return;
    FAutoSize = Value;
    // Switching auto size on fits the control at once; switching it off keeps the size and
    // stretches the cells across it.
    Relayout();
}

void TQuarvelButtonStack::SetShowDividers(bool Value)
{
    FShowDividers = Value;
    Repaint();
}

void TQuarvelButtonStack::SetDividerInset(float Value)
{
    if (Value < 0)
        return;
    FDividerInset = Value;
    Repaint();
}

void TQuarvelButtonStack::SetShowBorder(bool Value)
{
    FShowBorder = Value;
    Repaint();
}

void TQuarvelButtonStack::SetShadow(bool Value)
{
    FShadow = Value;
    // The shadow is a separate effect object, so a repaint alone would not switch it.
    UpdateShadow();
    Repaint();
}

void TQuarvelButtonStack::SetBackgroundColor(fw::TAlphaColor Value)
{
    // Setting 0 gives the choice back to GetCardColor; the icon, divider, border and pressed
    // colours work alike.
    FBackgroundColor = Value;
    Repaint();
}

void TQuarvelButtonStack::SetIconColor(fw::TAlphaColor Value)
{
    FIconColor = Value;
    Repaint();
}

void TQuarvelButtonStack::SetDisabledIconColor(fw::TAlphaColor Value)
{
    FDisabledIconColor = Value;
    Repaint();
}

void TQuarvelButtonStack::SetDividerColor(fw::TAlphaColor Value)
{
    FDividerColor = Value;
    Repaint();
}

void TQuarvelButtonStack::SetBorderColor(fw::TAlphaColor Value)
{
    FBorderColor = Value;
    Repaint();
}

void TQuarvelButtonStack::SetPressedColor(fw::TAlphaColor Value)
{
    FPressedColor = Value;
    Repaint();
}

void TQuarvelButtonStack::SetIconStyle(TQuarvelButtonStyle Value)
{
    FIconStyle = Value;
    Repaint();
}

void TQuarvelButtonStack::SetFollowStyle(bool Value)
{
    if (FFollowStyle == Value)
        return;
    FFollowStyle = Value;
    // The theme colours are fetched again, as IsThemed depends on both the flag and the fetched
    // text colour.
    ApplyThemeColors();
}

void TQuarvelButtonStack::SetFont(fw::TFont* Value)
{
    if (Value)
        FFont->Assign(Value);
}

void TQuarvelButtonStack::FontChanged(fw::TObject*)
{
    Repaint();
}

void TQuarvelButtonStack::SetImages(fw::TCustomImageList* Value)
{
    if (FImages == Value)
        return;
    // The old list is released from notification before the new one is stored, so its later
    // destruction does not concern this stack.
    if (FImages)
        RemoveFreeNotification(FImages);
    FImages = Value;
    if (Value)
        FreeNotification(Value);
    Repaint();
}

// ---------------------------------------------------------------- theming

bool TQuarvelButtonStack::IsThemed() const
{
    // A theme text colour of 0 means that there are no theme colours to use, and the fixed ones
    // apply.
    return FFollowStyle && FThemeText != 0;
}

bool TQuarvelButtonStack::IsDarkTheme() const
{
    // The theme counts as dark when white is the text colour that contrasts with its background.
    return IsThemed() && GetContrastingTextColor(FThemeBack) == 0xFFFFFFFF;
}

void TQuarvelButtonStack::UpdateShadow()
{
    FShadowEffect->SetEnabled(FShadow);
    // A shadow at the usual 0.22 would hardly show on a dark background, so it is made stronger
    // there.
    FShadowEffect->SetOpacity(IsDarkTheme() ? 0.6f : 0.22f);
}

void TQuarvelButtonStack::ApplyThemeColors()
{
    if (IsDestroying())
        return;
    // Both colours are fetched before UpdateShadow, which reads them through IsDarkTheme.
    GetThemeColors(this, FFollowStyle, FThemeBack, FThemeText);
    UpdateShadow();
    Repaint();
}

void TQuarvelButtonStack::HandleStyleChanged(const fw::TMessageBase* Message)
{
    // Style changes during loading can be passed over because Loaded fetches the colours itself.
    if (IsLoading() || IsDestroying())
        return;
    if (IsStyleChangeForControl(this, Message))
        ApplyThemeColors();
}

void TQuarvelButtonStack::HandleControllerChanged(fw::TObject*)
{
    if (IsDestroying())
        return;
    // The controller's font is applied before the colours; without a controller the present font
    // stays.
    if (FStyleController)
        FStyleController->ApplyFont(this);
    ApplyThemeColors();
}

void TQuarvelButtonStack::SetStyleController(TQuarvelStyleController* Value)
{
    // Set returns false when there is nothing to change, and the font and colours are then left
    // alone.
    if (!FStyleController.Set(Value))
        return;
    if (Value)
        Value->ApplyFont(this);
    ApplyThemeColors();
}

// ---------------------------------------------------------------- lifecycle

void TQuarvelButtonStack::Loaded()
{
    fw::TControl::Loaded();
    ApplyThemeColors();
    UpdateShadow();
    // Auto size is held back while loading, so the final size is worked out here, after the base
    // class has finished its own loading step.
    Relayout();
}

void TQuarvelButtonStack::DoRootChanged()
{
    if (!IsLoading())
        ApplyThemeColors();
}

void TQuarvelButtonStack::Notification(fw::TComponent* AComponent, fw::TOperation Operation)
{
    fw::TControl::Notification(AComponent, Operation);
    if (Operation != fw::TOperation::opRemove)
        return;
    FStyleController.Removed(AComponent, Operation);
    // A destroyed image list must be forgotten before the next paint, which would otherwise draw
    // from it.
    if (AComponent == FImages) {
        FImages = nullptr;
        Repaint();
    }
    // Removal notices can also arrive after the destructor has released the buttons.
    if (!FButtons)
        return;
    // The action may already have left its links, so a link without an action goes too.
    for (int32_t I = 0; I < FButtons->Count(); ++I) {
        TQuarvelStackButton* Button = FButtons->GetItem(I);
        if (Button->FActionLink && (!Button->Action() || Button->Action() == AComponent))
            Button->FActionLink.reset();
    }
    // Dropping the last link makes the action client unnecessary, so it is checked again after the
    // loop.
    UpdateActionClient();
}

void RegisterButtonStackClasses()
{
    // The static initialiser runs once, so repeated calls register nothing twice.
    static const bool Done = [] {
        fw::RegisterEventType<TQuarvelStackButtonClickEvent>();
        fw::RegisterClass<TQuarvelButtonStack>();
        return true;
    }();
    (void)Done;
}

int32_t TQuarvelButtonStack::LayoutIndex() const
{
    const TQuarvelControlData* Data = GetControlData(this);
    // A control without layout data reports -1.
    return Data ? Data->LayoutIndex : -1;
}

} // namespace Quarvel

#include "moc_Quarvel.ButtonStack.cpp"
