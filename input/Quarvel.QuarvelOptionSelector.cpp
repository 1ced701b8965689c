// The option selector: its items and their badge wishes, the labels and badges built from them,
// the sliding indicator, colours and theming, and the queued selection event.

#include "input/Quarvel.QuarvelOptionSelector.h"

#include "core/Quarvel.Layout.h"
#include "core/Quarvel.StyleController.h"
#include "core/Quarvel.Types.h"

#include "framework/Animations.h"
#include "framework/Canvas.h"
#include "framework/FlagScope.h"
#include "framework/FormStreams.h"
#include "framework/Reflection.h"

#include <QPointer>

#include <algorithm>
#include <cmath>

namespace Quarvel {

namespace {

// Compared with the sum of the left-edge and width differences in PositionIndicator; at or below
// it an animated move is placed directly.
constexpr float IndicatorSettledTolerance = 0.1f;

// PositionIndicator starts and stops the indicator's animations by these paths. Both sides must
// use the same text, or a direct placement would leave a running animation in charge.
const QString PositionXPath = QStringLiteral("Position.X");
const QString PositionYPath = QStringLiteral("Position.Y");
const QString WidthPath = QStringLiteral("Width");
const QString HeightPath = QStringLiteral("Height");

/// Raises a counter for as long as it lives, so that early returns and exceptions lower it again.
class TCountScope {
public:
    // Keeps a reference, not a copy, so the counter must outlive the scope.
    explicit TCountScope(int32_t& Count)
        : FCount(Count)
    {
        ++FCount;
    }
    ~TCountScope() { --FCount; }
    // A copy would lower the counter a second time for a single raise, so copying is ruled out.
    TCountScope(const TCountScope&) = delete;
    TCountScope& operator=(const TCountScope&) = delete;

private:
    int32_t& FCount;
};

// The indicator colour while a style controller is set. Only the custom scheme asks the controller
// for a colour; a scheme without a case of its own gets the default blue.
fw::TAlphaColor SchemeIndicatorColor(const TQuarvelStyleController& Controller)
{
    switch (Controller.ColorScheme()) {
    case TQuarvelGridColorScheme::gcsSecondary:
        return 0xFF6C757D;
    case TQuarvelGridColorScheme::gcsSuccess:
        return 0xFF28A745;
    case TQuarvelGridColorScheme::gcsDanger:
        return 0xFFDC3545;
    case TQuarvelGridColorScheme::gcsWarning:
        return 0xFFFFC107;
    case TQuarvelGridColorScheme::gcsInfo:
        return 0xFF17A2B8;
    case TQuarvelGridColorScheme::gcsLight:
        return 0xFFF8F9FA;
    case TQuarvelGridColorScheme::gcsDark:
        return 0xFF343A40;
    case TQuarvelGridColorScheme::gcsCustom:
        return Controller.GetEffectiveButtonBackgroundColor();
    default:
        return 0xFF007BFF;
    }
}

// The indicator colour without a controller. The indicator is a filled shape, so an outline style
// gives the same colour as its solid counterpart.
fw::TAlphaColor StyleIndicatorColor(TQuarvelButtonStyle Style, fw::TAlphaColor CustomColor)
{
    switch (Style) {
    case TQuarvelButtonStyle::bsSecondary:
    case TQuarvelButtonStyle::bsOutlineSecondary:
        return 0xFF6C757D;
    case TQuarvelButtonStyle::bsSuccess:
    case TQuarvelButtonStyle::bsOutlineSuccess:
        return 0xFF28A745;
    case TQuarvelButtonStyle::bsDanger:
    case TQuarvelButtonStyle::bsOutlineDanger:
        return 0xFFDC3545;
    case TQuarvelButtonStyle::bsWarning:
    case TQuarvelButtonStyle::bsOutlineWarning:
        return 0xFFFFC107;
    case TQuarvelButtonStyle::bsInfo:
    case TQuarvelButtonStyle::bsOutlineInfo:
        return 0xFF17A2B8;
    case TQuarvelButtonStyle::bsLight:
    case TQuarvelButtonStyle::bsOutlineLight:
        return 0xFFF8F9FA;
    case TQuarvelButtonStyle::bsDark:
    case TQuarvelButtonStyle::bsOutlineDark:
        return 0xFF343A40;
    case TQuarvelButtonStyle::bsCustomColour:
        // 0 stands for "no custom colour" and falls back to the default blue, so a fully
        // transparent black cannot be chosen here.
        if (CustomColor != 0)
            return CustomColor;
        return 0xFF007BFF;
    default:
        return 0xFF007BFF;
    }
}

} // namespace

void RegisterOptionSelectorClasses()
{
    // The initialiser of a local static runs once, so repeated calls register nothing twice.
    static const bool Done = [] {
        fw::RegisterEventType<TQuarvelOptionSelectorItemEvent>();
        fw::RegisterClass<TQuarvelOptionSelector>();
        return true;
    }();
    (void)Done;
}

// ---------------------------------------------------------------- badge settings

TQuarvelOptionSelectorItemBadgeSettings::TQuarvelOptionSelectorItemBadgeSettings(TQuarvelOptionSelectorItem* AOwner)
    : FOwner(AOwner)
{
}

fw::TPersistent* TQuarvelOptionSelectorItemBadgeSettings::GetOwner() const
{
    return FOwner;
}

// Writes the fields directly instead of calling the setters, so the item hears one change after
// all seven values are in place and never dresses its badge from a half-copied state. The change
// handler is not copied: the target keeps reporting to its own item.
void TQuarvelOptionSelectorItemBadgeSettings::Assign(fw::TPersistent* Source)
{
    auto* Other = qobject_cast<TQuarvelOptionSelectorItemBadgeSettings*>(Source);
    if (!Other) {
        fw::TPersistent::Assign(Source);
        return;
    }
    FText = Other->FText;
    FBadgeColor = Other->FBadgeColor;
    FPosition = Other->FPosition;
    FOffsetX = Other->FOffsetX;
    FOffsetY = Other->FOffsetY;
    FPulsateEnabled = Other->FPulsateEnabled;
    FPulsateCount = Other->FPulsateCount;
    Changed();
}

// The setters call this only after a real change; the item's constructor installs the handler,
// which leads to ApplyBadgeSettings.
void TQuarvelOptionSelectorItemBadgeSettings::Changed()
{
    if (FOnChange)
        FOnChange(this);
}

void TQuarvelOptionSelectorItemBadgeSettings::SetText(const QString& Value)
{
    if (FText == Value)
        return;
    FText = Value;
    Changed();
}

void TQuarvelOptionSelectorItemBadgeSettings::SetBadgeColor(fw::TAlphaColor Value)
{
    if (FBadgeColor == Value)
        return;
    FBadgeColor = Value;
    Changed();
}

void TQuarvelOptionSelectorItemBadgeSettings::SetPosition(TBadgePosition Value)
{
    if (FPosition == Value)
        return;
    FPosition = Value;
    Changed();
}

void TQuarvelOptionSelectorItemBadgeSettings::SetOffsetX(float Value)
{
    if (FOffsetX == Value)
        return;
    FOffsetX = Value;
    Changed();
}

void TQuarvelOptionSelectorItemBadgeSettings::SetOffsetY(float Value)
{
    if (FOffsetY == Value)
        return;
    FOffsetY = Value;
    Changed();
}

void TQuarvelOptionSelectorItemBadgeSettings::SetPulsateEnabled(bool Value)
{
    if (FPulsateEnabled == Value)
        return;
    FPulsateEnabled = Value;
    Changed();
}

void TQuarvelOptionSelectorItemBadgeSettings::SetPulsateCount(int32_t Value)
{
    if (FPulsateCount == Value)
        return;
    FPulsateCount = Value;
    Changed();
}

// ---------------------------------------------------------------- items

TQuarvelOptionSelectorItem::TQuarvelOptionSelectorItem()
    : FBadgeSettings(std::make_unique<TQuarvelOptionSelectorItemBadgeSettings>(this))
{
    // From here on each change to the settings reaches the badge directly, without a rebuild of
    // the selector.
    FBadgeSettings->SetOnChange(fw::TNotifyEvent(this, &TQuarvelOptionSelectorItem::BadgeSettingsChanged));
}

// The label is owned by and parented to the selector, not the item. Without FreeLabel it would
// stay on the control after its item had gone.
TQuarvelOptionSelectorItem::~TQuarvelOptionSelectorItem()
{
    FreeLabel();
    LeaveCollection();
}

// May be called repeatedly; without a label it only clears the badge pointer.
void TQuarvelOptionSelectorItem::FreeLabel()
{
    FBadge = nullptr;
    if (!FLabelControl)
        return;
    // Both pointers are cleared before the label is freed, so code that runs during the freeing
    // finds null instead of a dying control.
    fw::TText* Label = FLabelControl;
    FLabelControl = nullptr;
    Label->Free(); // the badge is the label's child and goes with it
}

void TQuarvelOptionSelectorItem::SetCollection(fw::TCollection* Value)
{
    // The base call comes first because Index() below needs the item to be in its collection.
    fw::TCollectionItem::SetCollection(Value);
    if (!Value || FNamed)
        return;
    // The default text is given only on first joining a collection, so a later move keeps the
    // current text. The third item, with index 2, becomes "Item 3".
    FNamed = true;
    // The collection rebuilt the selector before the item had its text, so the label hears it here.
    FText = QStringLiteral("Item %1").arg(Index() + 1);
    if (FLabelControl)
        FLabelControl->SetText(FText);
}

QString TQuarvelOptionSelectorItem::GetDisplayName() const
{
    return FText.isEmpty() ? fw::TCollectionItem::GetDisplayName() : FText;
}

void TQuarvelOptionSelectorItem::SetText(const QString& Value)
{
    if (FText == Value)
        return;
    FText = Value;
    // The label is updated directly, so the new text shows even while the selector's update count
    // keeps the notification below from rebuilding.
    if (FLabelControl)
        FLabelControl->SetText(Value);
    Changed(false);
}

// Copies the values; the item keeps its own settings object and the caller keeps the one passed
// in. Null and the item's own object are ignored.
void TQuarvelOptionSelectorItem::SetBadgeSettings(TQuarvelOptionSelectorItemBadgeSettings* Value)
{
    if (Value && Value != FBadgeSettings.get())
        FBadgeSettings->Assign(Value);
}

void TQuarvelOptionSelectorItem::BadgeSettingsChanged(fw::TObject*)
{
    ApplyBadgeSettings();
}

// Pushes the stored settings to the badge. Without a badge it does nothing, because BuildItemLabel
// calls it again once one exists.
void TQuarvelOptionSelectorItem::ApplyBadgeSettings()
{
    if (!FBadge || !FBadgeSettings)
        return;
    const TQuarvelOptionSelectorItemBadgeSettings& S = *FBadgeSettings;
    FBadge->SetText(S.Text());
    FBadge->SetBadgeColor(S.BadgeColor());
    FBadge->SetBadgePosition(S.Position());
    FBadge->SetOffsetX(S.OffsetX());
    FBadge->SetOffsetY(S.OffsetY());
    FBadge->SetPulsateCount(S.PulsateCount());
    // An empty text and exactly "0" hide the badge, so a counter vanishes when it reaches zero.
    // "3" shows it, and so does "00".
    FBadge->SetVisible(!S.Text().isEmpty() && S.Text() != QLatin1String("0"));
    // Must follow SetVisible, since it reads the result: text "0" with pulsating switched on gives
    // a hidden badge that does not pulsate.
    FBadge->SetPulsateEnabled(FBadge->Visible() && S.PulsateEnabled());
    // Comes last, when the text, position and offsets that placement depends on are all set.
    FBadge->RefreshFloatingPosition();
}

TQuarvelOptionSelectorItems::TQuarvelOptionSelectorItems(fw::TPersistent* AOwner)
    : fw::TOwnedCollection(AOwner, fw::TItemClass<TQuarvelOptionSelectorItem>())
{
}

// Null when the collection's owner is not a selector; Update then rebuilds nothing.
TQuarvelOptionSelector* TQuarvelOptionSelectorItems::OwnerControl() const
{
    return dynamic_cast<TQuarvelOptionSelector*>(Owner());
}

// Which item changed does not matter: the whole set of labels is rebuilt. A raised update count
// suppresses this, both between BeginUpdate and EndUpdate and while RebuildItems itself is
// running.
void TQuarvelOptionSelectorItems::Update(fw::TCollectionItem* Item)
{
    fw::TOwnedCollection::Update(Item);
    TQuarvelOptionSelector* Selector = OwnerControl();
    if (Selector && Selector->FUpdateCount == 0)
        Selector->RebuildItems();
}

// ---------------------------------------------------------------- lifecycle

TQuarvelOptionSelector::TQuarvelOptionSelector(fw::TComponent* AOwner)
    : fw::TRectangle(AOwner)
    , TQuarvelCSSClient(this)
{
    HearRemovalsOnly();
    // Created before anything that may place or colour the items, as those methods use FItems
    // without a null check. The destructor deletes it.
    FItems = new TQuarvelOptionSelectorItems(this);
    FFont = std::make_unique<fw::TFont>();
    FFont->SetSize(14);
    // Hooked up after the initial size is set, so that setting it does not call FontChanged.
    FFont->SetOnChanged(fw::TNotifyEvent(this, &TQuarvelOptionSelector::FontChanged));

    FIndicator = new fw::TRectangle(this);
    FIndicator->SetSubComponent(true);
    // The indicator is always created here, so it is kept out of the form file.
    FIndicator->SetStored(false);
    FIndicator->SetParent(this);
    // The indicator takes no clicks; selection by mouse goes through the labels.
    FIndicator->SetHitTest(false);
    FIndicator->Stroke()->SetKind(fw::TBrushKind::None);
    FIndicator->Fill()->SetKind(fw::TBrushKind::Solid);
    FIndicator->SetVisible(false);

    // The radii are set once the indicator exists, because the overridden setters pass them on to
    // it.
    SetXRadius(20);
    SetYRadius(20);
    Fill()->SetColor(fw::TAlphaColors::White);
    Stroke()->SetColor(0xFF000000);
    Stroke()->SetThickness(1.5f);
    SetHitTest(true);
    SetClipChildren(false);
    SetClipParent(false);
    SetSize(300, 40);
}

TQuarvelOptionSelector::~TQuarvelOptionSelector()
{
    // First of all, calls still waiting in the queue are cut off, since their lambdas hold a plain
    // pointer to this control.
    FAlive.Invalidate();
    // Announces the destruction before the items go, so that the IsDestroying checks stop
    // notifications from a shrinking collection from rebuilding labels.
    Destroying();
    // The items free their labels, which are children of this control and still alive here.
    delete FItems;
    FItems = nullptr;
    // A late font change would otherwise reach FontChanged, which walks the collection just
    // deleted.
    FFont->SetOnChanged(fw::TNotifyEvent());
}

bool TQuarvelOptionSelector::IsLoading() const
{
    return ComponentState().testFlag(fw::csLoading);
}

bool TQuarvelOptionSelector::IsDestroying() const
{
    return ComponentState().testFlag(fw::csDestroying);
}

bool TQuarvelOptionSelector::IsDesigning() const
{
    return ComponentState().testFlag(fw::csDesigning);
}

void TQuarvelOptionSelector::Loaded()
{
    fw::TRectangle::Loaded();
    // Resize places nothing while loading, so labels, indicator and colours are brought up to date
    // here, after streaming.
    RebuildItems();
    RefreshParentLayout();
}

void TQuarvelOptionSelector::Resize()
{
    const fw::TLiveGuard<TQuarvelOptionSelector> Alive(this);
    fw::TRectangle::Resize();
    if (!Alive)
        return; // its OnResize handler freed it
    if (IsLoading() || IsDestroying())
        return;
    // The labels are only moved, not rebuilt, and the indicator follows without animation.
    PositionItems();
    RefreshParentLayout();
}

void TQuarvelOptionSelector::Notification(fw::TComponent* AComponent, fw::TOperation Operation)
{
    fw::TRectangle::Notification(AComponent, Operation);
    FStyleController.Removed(AComponent, Operation);
}

// Calls may be nested; the labels are rebuilt when the outermost EndUpdate brings the count back
// to zero.
void TQuarvelOptionSelector::BeginUpdate()
{
    fw::TRectangle::BeginUpdate();
    ++FUpdateCount;
}

void TQuarvelOptionSelector::EndUpdate()
{
    // A surplus EndUpdate leaves the count at zero instead of making it negative, which would
    // block the collection's rebuilds.
    if (FUpdateCount > 0)
        --FUpdateCount;
    if (FUpdateCount == 0 && !IsDestroying())
        RebuildItems();
    fw::TRectangle::EndUpdate();
}

// ---------------------------------------------------------------- properties

void TQuarvelOptionSelector::SetItems(TQuarvelOptionSelectorItems* Value)
{
    if (!Value || Value == FItems)
        return;
    // The items are copied into the selector's own collection; the caller keeps the one passed in.
    FItems->Assign(Value);
    RebuildItems();
}

void TQuarvelOptionSelector::SetSelectedIndex(int32_t Value)
{
    // With three items, 7 becomes 2 and -5 becomes -1. With none, the upper limit is -1, so the
    // result is "no selection" whatever is asked for.
    const int32_t Clamped = std::min(std::max(Value, -1), FItems->Count() - 1);
    if (Clamped == FSelectedIndex)
        return;
    FSelectedIndex = Clamped;
    // The index is already stored, as ApplyColors picks the selected label by it.
    ApplyColors();
    PositionIndicator(FSelectedIndex, FAnimated && !IsLoading() && !IsDesigning());
    if (!IsLoading())
        QueueItemSelected();
}

void TQuarvelOptionSelector::QueueItemSelected()
{
    // The event waits until the handler that changed the choice has returned; of several quick
    // changes only one whose index still holds is announced.
    const int32_t Index = FSelectedIndex;
    fw::TThread::ForceQueue(this, [this, Index, Alive = FAlive.Ref()] {
        // The liveness test must stay first: the other two read members of a control that may be
        // gone. Going from 0 to 1 and straight on to 2 queues two calls; the first holds 1, finds
        // 2 and drops out.
        if (!Alive.IsAlive() || IsDestroying() || FSelectedIndex != Index)
            return;
        // The item is looked up now, not captured when queued, so one deleted in between is not
        // handed out. With no selection the handler receives null.
        DoItemSelected(SelectedItem());
    });
}

void TQuarvelOptionSelector::DoItemSelected(TQuarvelOptionSelectorItem* Item)
{
    if (FOnItemSelected)
        FOnItemSelected(this, Item);
}

// Shows no effect while a style controller is set, because IndicatorColor then uses the
// controller's scheme.
void TQuarvelOptionSelector::SetSelectedStyle(TQuarvelButtonStyle Value)
{
    if (FSelectedStyle == Value)
        return;
    FSelectedStyle = Value;
    ApplyColors();
}

// Visible only with bsCustomColour and without a style controller.
void TQuarvelOptionSelector::SetCustomIndicatorColor(fw::TAlphaColor Value)
{
    if (FCustomIndicatorColor == Value)
        return;
    FCustomIndicatorColor = Value;
    ApplyColors();
}

void TQuarvelOptionSelector::SetFont(fw::TFont* Value)
{
    // The values are copied, and the labels follow through the font's change handler, FontChanged.
    if (Value)
        FFont->Assign(Value);
}

void TQuarvelOptionSelector::SetFontColor(fw::TAlphaColor Value)
{
    if (FFontColor == Value)
        return;
    FFontColor = Value;
    ApplyColors();
}

void TQuarvelOptionSelector::SetSelectedFontColor(fw::TAlphaColor Value)
{
    if (FSelectedFontColor == Value)
        return;
    FSelectedFontColor = Value;
    ApplyColors();
}

void TQuarvelOptionSelector::SetItemPadding(float Value)
{
    if (FItemPadding == Value)
        return;
    // Padding shrinks only the indicator; the labels keep their full segments, so nothing else has
    // to move.
    FItemPadding = Value;
    if (!IsLoading())
        PositionIndicator(FSelectedIndex, false);
}

void TQuarvelOptionSelector::SetStyleController(TQuarvelStyleController* Value)
{
    if (!FStyleController.Set(Value))
        return;
    // With the controller taken away this does nothing, so values copied from it earlier stay. The
    // ApplyColors that follows then returns the indicator to SelectedStyle.
    ApplyControllerStyles();
    ApplyColors();
}

void TQuarvelOptionSelector::SetXRadius(float Value)
{
    fw::TRectangle::SetXRadius(Value);
    if (!FIndicator)
        return;
    FIndicator->SetXRadius(Value);
    FIndicator->Repaint();
}

void TQuarvelOptionSelector::SetYRadius(float Value)
{
    fw::TRectangle::SetYRadius(Value);
    if (!FIndicator)
        return;
    FIndicator->SetYRadius(Value);
    FIndicator->Repaint();
}

// ---------------------------------------------------------------- selection

TQuarvelOptionSelectorItem* TQuarvelOptionSelector::SelectedItem() const
{
    // The index can briefly point past the end, for instance when items are removed during an
    // update, so both ends are checked.
    if (FSelectedIndex < 0 || FSelectedIndex >= FItems->Count())
        return nullptr;
    return FItems->GetItem(FSelectedIndex);
}

void TQuarvelOptionSelector::SelectItem(int32_t Index)
{
    SetSelectedIndex(Index);
}

void TQuarvelOptionSelector::SelectItem(int32_t Index, bool Animate)
{
    // Replaces the Animated setting for this one call. That is enough because SetSelectedIndex
    // reads it before returning; loading and design mode still suppress the animation.
    fw::TFlagScope Animated(FAnimated, Animate);
    SetSelectedIndex(Index);
}

void TQuarvelOptionSelector::LabelClick(fw::TObject* Sender)
{
    // The tag holds the item's index from BuildItemLabel. It stays right because a rebuild numbers
    // the labels afresh.
    if (auto* Label = dynamic_cast<fw::TText*>(Sender))
        SetSelectedIndex(int32_t(Label->Tag()));
}

// ---------------------------------------------------------------- building and placing

void TQuarvelOptionSelector::RebuildItems()
{
    if (FUpdateCount > 0 || IsDestroying())
        return;
    {
        // Collection notifications raised while the labels are rebuilt must not re-enter.
        TCountScope Rebuilding(FUpdateCount);
        const int32_t Count = FItems->Count();
        for (int32_t I = 0; I < Count; ++I)
            FItems->GetItem(I)->FreeLabel();
        for (int32_t I = 0; I < Count; ++I)
            BuildItemLabel(FItems->GetItem(I), I);
        // Removing items can pull the selection down without queuing an event: with index 2 and
        // two items left it becomes 1, and with none left -1.
        if (FSelectedIndex >= Count)
            FSelectedIndex = Count - 1;
    }
    // Placing and colouring come after the index is corrected, since both depend on it.
    PositionItems();
    ApplyColors();
}

void TQuarvelOptionSelector::BuildItemLabel(TQuarvelOptionSelectorItem* Item, int32_t Index)
{
    auto* Label = new fw::TText(this);
    Label->SetSubComponent(true);
    Label->SetStored(false);
    Label->SetParent(this);
    Label->SetHitTest(true);
    Label->SetCursor(fw::crHandPoint);
    Label->SetHorzTextAlign(fw::TTextAlign::Center);
    Label->SetVertTextAlign(fw::TTextAlign::Center);
    Label->SetFont(FFont.get());
    // LabelClick reads the index back from here.
    Label->SetTag(Index);
    Label->SetOnClick(fw::TNotifyEvent(this, &TQuarvelOptionSelector::LabelClick));
    Label->SetText(Item->Text());
    Item->FLabelControl = Label;

    auto* Badge = new TQuarvelBadge(this);
    Badge->SetSubComponent(true);
    Badge->SetStored(false);
    // As the label's child, the badge moves with it and is freed with it in FreeLabel.
    Badge->SetParent(Label);
    // Clicks on the badge must not be taken from the label, which does the selecting.
    Badge->SetHitTest(false);
    Badge->SetVisible(false);
    Badge->SetFloatingMode(true);
    Badge->SetTargetControl(Label);
    Item->FBadge = Badge;
    // Works only after FBadge is set, as it returns early without a badge. It also decides whether
    // the badge, hidden so far, is shown.
    Item->ApplyBadgeSettings();
}

// Gives the item's equal share of the padded width. With width 300, left and right padding of 6
// and three items, a segment is 288 / 3 = 96 wide, so index 1 runs from 102 to 198. An index out
// of range gives an empty rectangle.
fw::TRectF TQuarvelOptionSelector::ItemRect(int32_t Index) const
{
    const int32_t Count = FItems->Count();
    if (Count == 0 || Index < 0 || Index >= Count)
        return {};
    const fw::TRectF& Pad = Padding()->Rect();
    // Padding wider than the control gives zero-width segments instead of negative ones.
    const float SegmentWidth = std::max(0.0f, Width() - Pad.Left - Pad.Right) / float(Count);
    const float SegmentHeight = std::max(0.0f, Height() - Pad.Top - Pad.Bottom);
    return fw::TRectF(Pad.Left + float(Index) * SegmentWidth, Pad.Top, Pad.Left + float(Index + 1) * SegmentWidth,
        Pad.Top + SegmentHeight);
}

void TQuarvelOptionSelector::PositionItems()
{
    for (int32_t I = 0; I < FItems->Count(); ++I) {
        TQuarvelOptionSelectorItem* Item = FItems->GetItem(I);
        // Items have no label until the first rebuild, and a resize may come before that.
        if (!Item->FLabelControl)
            continue;
        const fw::TRectF R = ItemRect(I);
        Item->FLabelControl->SetBounds(R.Left, R.Top, R.Width(), R.Height());
        // The badge floats relative to the label, so it is refreshed after the label has its new
        // bounds.
        if (Item->FBadge)
            Item->FBadge->RefreshFloatingPosition();
    }
    PositionIndicator(FSelectedIndex, false);
}

void TQuarvelOptionSelector::PositionIndicator(int32_t Index, bool Animate)
{
    if (!FIndicator)
        return;
    if (Index < 0 || Index >= FItems->Count()) {
        // Hiding leaves the bounds alone, so a later animated selection slides in from where the
        // indicator last stood.
        FIndicator->SetVisible(false);
        return;
    }
    fw::TRectF Target = ItemRect(Index);
    // A segment from 102 to 198 with ItemPadding 3 gives a left edge of 105 and a width of 90.
    // Padding of more than half the segment would make the size negative, hence the limits at zero
    // below.
    Target.Inflate(-FItemPadding, -FItemPadding);
    const float TargetWidth = std::max(0.0f, Target.Width());
    const float TargetHeight = std::max(0.0f, Target.Height());
    FIndicator->SetVisible(true);

    // Top and height are left out, so a purely vertical change is applied at once even when
    // animation was asked for.
    const float Distance
        = std::fabs(FIndicator->Position()->X() - Target.Left) + std::fabs(FIndicator->Width() - TargetWidth);
    if (Animate && Distance > IndicatorSettledTolerance) {
        const auto Out = fw::TAnimationType::Out;
        const auto Cubic = fw::TInterpolationType::Cubic;
        fw::TAnimator::AnimateFloat(FIndicator, PositionXPath, Target.Left, FAnimationDuration, Out, Cubic);
        fw::TAnimator::AnimateFloat(FIndicator, PositionYPath, Target.Top, FAnimationDuration, Out, Cubic);
        fw::TAnimator::AnimateFloat(FIndicator, WidthPath, TargetWidth, FAnimationDuration, Out, Cubic);
        fw::TAnimator::AnimateFloat(FIndicator, HeightPath, TargetHeight, FAnimationDuration, Out, Cubic);
        // Falling through would stop the animations just started and jump to the target.
        return;
    }
    // All four animations are stopped before the bounds are set; one still running would go on
    // overwriting them and carry the indicator to an outdated target.
    fw::TAnimator::StopPropertyAnimation(FIndicator, PositionXPath);
    fw::TAnimator::StopPropertyAnimation(FIndicator, PositionYPath);
    fw::TAnimator::StopPropertyAnimation(FIndicator, WidthPath);
    fw::TAnimator::StopPropertyAnimation(FIndicator, HeightPath);
    FIndicator->SetBounds(Target.Left, Target.Top, TargetWidth, TargetHeight);
}

// ---------------------------------------------------------------- colours and theming

fw::TAlphaColor TQuarvelOptionSelector::IndicatorColor() const
{
    // A controller takes precedence over SelectedStyle and CustomIndicatorColor.
    if (FStyleController)
        return SchemeIndicatorColor(*FStyleController);
    return StyleIndicatorColor(FSelectedStyle, FCustomIndicatorColor);
}

void TQuarvelOptionSelector::ApplyColors()
{
    const fw::TAlphaColor Accent = IndicatorColor();
    if (FIndicator) {
        FIndicator->Fill()->SetColor(Accent);
        FIndicator->Repaint();
    }
    // A SelectedFontColor of 0 means automatic: the text colour is then derived from the accent to
    // contrast with it, so it has to be worked out anew whenever the accent changes.
    const fw::TAlphaColor SelectedText = FSelectedFontColor != 0 ? FSelectedFontColor : GetContrastingTextColor(Accent);
    for (int32_t I = 0; I < FItems->Count(); ++I) {
        if (fw::TText* Label = FItems->GetItem(I)->FLabelControl)
            Label->SetFontColor(I == FSelectedIndex ? SelectedText : FFontColor);
    }
}

void TQuarvelOptionSelector::FontChanged(fw::TObject*)
{
    // Labels keep their size: a new font re-dresses them without a rebuild.
    for (int32_t I = 0; I < FItems->Count(); ++I) {
        if (fw::TText* Label = FItems->GetItem(I)->FLabelControl)
            Label->SetFont(FFont.get());
    }
    Repaint();
}

void TQuarvelOptionSelector::StyleControllerChanged(fw::TObject*)
{
    // Setting colours during destruction would walk a collection that may already be gone.
    if (IsDestroying())
        return;
    ApplyControllerStyles();
    ApplyColors();
}

// Copies the controller's group into the selector's own properties, overwriting what was there.
// Colours of 0, negative numbers and a boolean that is neither true nor false count as unset and
// leave the property as it is.
void TQuarvelOptionSelector::ApplyControllerStyles()
{
    if (!FStyleController)
        return;
    const TQuarvelOptionSelectorStyles* Group = FStyleController->OptionSelectorStyles();
    if (Group->CustomIndicatorColor() != 0)
        SetCustomIndicatorColor(Group->CustomIndicatorColor());
    if (Group->FontColor() != 0)
        SetFontColor(Group->FontColor());
    if (Group->SelectedFontColor() != 0)
        SetSelectedFontColor(Group->SelectedFontColor());
    // Zero is a real padding, so only negative values count as unset; the same goes for the
    // duration below.
    if (Group->ItemPadding() >= 0)
        SetItemPadding(Group->ItemPadding());
    if (Group->Animated() == TQuarvelStyleBoolean::sbTrue)
        FAnimated = true;
    else if (Group->Animated() == TQuarvelStyleBoolean::sbFalse)
        FAnimated = false;
    if (Group->AnimationDuration() >= 0)
        FAnimationDuration = Group->AnimationDuration();
    FStyleController->ApplyFont(this);
}

void TQuarvelOptionSelector::RefreshParentLayout()
{
    if (IsLoading() || IsDestroying() || !Parent())
        return;
    try {
        if (fw::TControl* ParentCtl = ParentControl())
            ParentCtl->Repaint();
        // Walks up to the nearest ancestor whose class name contains "QuarvelLayout" and stops
        // there, so layouts further out are not refreshed from here. An ancestor being destroyed
        // ends the search too.
        for (fw::TFmxObject* P = Parent(); P; P = P->Parent()) {
            if (P->ComponentState().testFlag(fw::csDestroying))
                break;
            if (!P->ClassName().contains(QLatin1String("QuarvelLayout")))
                continue;
            if (auto* Ctl = qobject_cast<fw::TControl*>(P))
                Ctl->Repaint();
            // The name match alone does not prove the type; an ancestor that matches only by name
            // is repainted but gets no RefreshLayout.
            if (auto* Grid = dynamic_cast<TQuarvelLayout*>(P))
                Grid->RefreshLayout();
            break;
        }
    } catch (const std::exception&) {
    }
}

} // namespace Quarvel

#include "moc_Quarvel.QuarvelOptionSelector.cpp"
