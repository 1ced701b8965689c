#pragma once
// The option selector: a rounded frame split into equal segments, one text label per item, each
// able to carry a badge. A filled indicator sits behind the chosen segment and slides to a newly
// chosen one; the choice is announced through the main-thread queue, after the setter returned.

#include "controls/Quarvel.Badge.h"
#include "controls/Quarvel.ButtonStyle.h"
#include "core/Quarvel.CSSHolder.h"
#include "core/Quarvel.StyleController.Link.h"
#include "framework/Collections.h"
#include "framework/Shapes.h"
#include "framework/Threads.h"

#include <QString>

#include <memory>

namespace fw {
class TText;
class TFont;
} // namespace fw

namespace Quarvel {

class TQuarvelStyleController;
class TQuarvelOptionSelector;
class TQuarvelOptionSelectorItem;

using TQuarvelOptionSelectorItemEvent
    = fw::TEvent<void(fw::TObject* Sender, Quarvel::TQuarvelOptionSelectorItem* Item)>;

/// The badge one item asks for; every change is copied into the item's badge.
class TQuarvelOptionSelectorItemBadgeSettings : public fw::TPersistent {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(uint BadgeColor READ BadgeColor WRITE SetBadgeColor)
    Q_CLASSINFO("default:BadgeColor", "$FFFF0000")
    Q_PROPERTY(Quarvel::BadgeEnums::TBadgePosition Position READ Position WRITE SetPosition)
    Q_CLASSINFO("default:Position", "bpTopRight")
    Q_PROPERTY(float OffsetX READ OffsetX WRITE SetOffsetX)
    Q_CLASSINFO("default:OffsetX", "8")
    Q_PROPERTY(float OffsetY READ OffsetY WRITE SetOffsetY)
    Q_CLASSINFO("default:OffsetY", "-8")
    Q_PROPERTY(bool PulsateEnabled READ PulsateEnabled WRITE SetPulsateEnabled)
    Q_CLASSINFO("default:PulsateEnabled", "false")
    Q_PROPERTY(int PulsateCount READ PulsateCount WRITE SetPulsateCount)
    Q_CLASSINFO("default:PulsateCount", "0")
public:
    explicit TQuarvelOptionSelectorItemBadgeSettings(TQuarvelOptionSelectorItem* AOwner = nullptr);
    /// From other badge settings: all seven values, then one OnChange.
    void Assign(fw::TPersistent* Source) override;
    fw::TPersistent* GetOwner() const override;

    /// By default empty; the badge shows only a text other than "" and "0".
    const QString& Text() const { return FText; }
    void SetText(const QString& Value);
    /// By default $FFFF0000.
    fw::TAlphaColor BadgeColor() const { return FBadgeColor; }
    void SetBadgeColor(fw::TAlphaColor Value);
    /// Where over the label the badge floats. By default bpTopRight.
    TBadgePosition Position() const { return FPosition; }
    void SetPosition(TBadgePosition Value);
    /// By default 8 and -8.
    float OffsetX() const { return FOffsetX; }
    void SetOffsetX(float Value);
    float OffsetY() const { return FOffsetY; }
    void SetOffsetY(float Value);
    /// By default false; the badge pulses only while it is visible.
    bool PulsateEnabled() const { return FPulsateEnabled; }
    void SetPulsateEnabled(bool Value);
    /// By default 0 (endless).
    int32_t PulsateCount() const { return FPulsateCount; }
    void SetPulsateCount(int32_t Value);

    /// Called with the settings as Sender after every change.
    fw::TNotifyEvent OnChange() const { return FOnChange; }
    void SetOnChange(const fw::TNotifyEvent& Value) { FOnChange = Value; }

private:
    void Changed();

    TQuarvelOptionSelectorItem* FOwner = nullptr;
    QString FText;
    fw::TAlphaColor FBadgeColor = 0xFFFF0000;
    TBadgePosition FPosition = TBadgePosition::bpTopRight;
    float FOffsetX = 8;
    float FOffsetY = -8;
    bool FPulsateEnabled = false;
    int32_t FPulsateCount = 0;
    fw::TNotifyEvent FOnChange;
};

class TQuarvelOptionSelectorItem : public fw::TCollectionItem {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(qint64 Tag READ Tag WRITE SetTag)
    Q_CLASSINFO("default:Tag", "0")
    Q_PROPERTY(
        Quarvel::TQuarvelOptionSelectorItemBadgeSettings* BadgeSettings READ BadgeSettings WRITE SetBadgeSettings)
public:
    TQuarvelOptionSelectorItem();
    /// Frees the item's label (and the badge on it), so that no segment of a deleted item stays.
    ~TQuarvelOptionSelectorItem() override;
    /// Takes the default text "Item n" from its place once it is in a collection.
    void SetCollection(fw::TCollection* Value) override;

    /// A new item reads "Item " and its position counted from 1. A change rebuilds the selector.
    const QString& Text() const { return FText; }
    void SetText(const QString& Value);
    /// Free for the application. By default 0.
    int64_t Tag() const { return FTag; }
    void SetTag(int64_t Value) { FTag = Value; }
    /// Owned; the setter copies a non-nil value.
    TQuarvelOptionSelectorItemBadgeSettings* BadgeSettings() const { return FBadgeSettings.get(); }
    void SetBadgeSettings(TQuarvelOptionSelectorItemBadgeSettings* Value);

    /// The label showing the item and the badge on it (owned by the selector); nullptr between
    /// rebuilds.
    fw::TText* LabelControl() const { return FLabelControl; }
    TQuarvelBadge* Badge() const { return FBadge; }

    /// Copies the badge settings into the badge.
    void ApplyBadgeSettings();

protected:
    QString GetDisplayName() const override;

private:
    friend class TQuarvelOptionSelector;
    void BadgeSettingsChanged(fw::TObject* Sender);
    void FreeLabel();

    QString FText;
    int64_t FTag = 0;
    fw::TText* FLabelControl = nullptr;
    TQuarvelBadge* FBadge = nullptr;
    std::unique_ptr<TQuarvelOptionSelectorItemBadgeSettings> FBadgeSettings;
    bool FNamed = false;
};

class TQuarvelOptionSelectorItems : public fw::TOwnedCollection {
    Q_OBJECT
public:
    explicit TQuarvelOptionSelectorItems(fw::TPersistent* AOwner);
    TQuarvelOptionSelectorItem* Add() { return static_cast<TQuarvelOptionSelectorItem*>(fw::TCollection::Add()); }
    TQuarvelOptionSelectorItem* GetItem(int32_t Index) const
    {
        return static_cast<TQuarvelOptionSelectorItem*>(Items(Index));
    }
    void SetItem(int32_t Index, TQuarvelOptionSelectorItem* Value) { SetItems(Index, Value); }
    /// The owner as a selector, nullptr for any other owner.
    TQuarvelOptionSelector* OwnerControl() const;

protected:
    void Update(fw::TCollectionItem* Item) override;
};

class TQuarvelOptionSelector : public fw::TRectangle, public TQuarvelCSSClient {
    Q_OBJECT
    Q_MOC_INCLUDE("core/Quarvel.Types.h")
    Q_MOC_INCLUDE("core/Quarvel.StyleController.h")
    Q_PROPERTY(Quarvel::TQuarvelOptionSelectorItems* Items READ Items WRITE SetItems)
    Q_PROPERTY(int SelectedIndex READ SelectedIndex WRITE SetSelectedIndex)
    Q_CLASSINFO("default:SelectedIndex", "-1")
    Q_PROPERTY(
        Quarvel::AdvancedButtonEnums::TQuarvelButtonStyle SelectedStyle READ SelectedStyle WRITE SetSelectedStyle)
    Q_CLASSINFO("default:SelectedStyle", "bsPrimary")
    Q_PROPERTY(uint CustomIndicatorColor READ CustomIndicatorColor WRITE SetCustomIndicatorColor)
    Q_CLASSINFO("default:CustomIndicatorColor", "0")
    Q_PROPERTY(fw::TFont* Font READ Font WRITE SetFont)
    Q_PROPERTY(uint FontColor READ FontColor WRITE SetFontColor)
    Q_CLASSINFO("default:FontColor", "$FF000000")
    Q_PROPERTY(uint SelectedFontColor READ SelectedFontColor WRITE SetSelectedFontColor)
    Q_CLASSINFO("default:SelectedFontColor", "0")
    Q_PROPERTY(float ItemPadding READ ItemPadding WRITE SetItemPadding)
    Q_CLASSINFO("default:ItemPadding", "4")
    Q_PROPERTY(bool Animated READ Animated WRITE SetAnimated)
    Q_CLASSINFO("default:Animated", "true")
    Q_PROPERTY(float AnimationDuration READ AnimationDuration WRITE SetAnimationDuration)
    Q_CLASSINFO("default:AnimationDuration", "0.25")
    Q_PROPERTY(Quarvel::TQuarvelStyleController* StyleController READ StyleController WRITE SetStyleController)
    Q_PROPERTY(Quarvel::TQuarvelCSS* QuarvelCSS READ QuarvelCSS WRITE SetQuarvelCSS)
    Q_PROPERTY(int LayoutIndex READ LayoutIndex WRITE SetLayoutIndex)
    Q_CLASSINFO("default:LayoutIndex", "-1")
    Q_PROPERTY(Quarvel::TQuarvelOptionSelectorItemEvent OnItemSelected READ OnItemSelected WRITE SetOnItemSelected)
    // Re-published so that a radius set through a stream rounds the indicator too.
    Q_PROPERTY(float XRadius READ XRadius WRITE SetXRadius)
    Q_PROPERTY(float YRadius READ YRadius WRITE SetYRadius)
public:
    explicit TQuarvelOptionSelector(fw::TComponent* AOwner);
    ~TQuarvelOptionSelector() override;

    /// The segments; the setter copies and rebuilds.
    TQuarvelOptionSelectorItems* Items() const { return FItems; }
    void SetItems(TQuarvelOptionSelectorItems* Value);
    /// The chosen segment, -1 (the default) for none; kept inside the items.
    int32_t SelectedIndex() const { return FSelectedIndex; }
    void SetSelectedIndex(int32_t Value);
    /// Indicator colour while no style controller is set. By default bsPrimary.
    TQuarvelButtonStyle SelectedStyle() const { return FSelectedStyle; }
    void SetSelectedStyle(TQuarvelButtonStyle Value);
    /// Indicator colour of bsCustomColour; 0 (the default) gives the primary colour.
    fw::TAlphaColor CustomIndicatorColor() const { return FCustomIndicatorColor; }
    void SetCustomIndicatorColor(fw::TAlphaColor Value);
    /// Font of every label, size 14 by default; the setter copies.
    fw::TFont* Font() const { return FFont.get(); }
    void SetFont(fw::TFont* Value);
    /// Text colour of the labels not chosen. By default black.
    fw::TAlphaColor FontColor() const { return FFontColor; }
    void SetFontColor(fw::TAlphaColor Value);
    /// Text colour of the chosen label; 0 (the default) contrasts with the indicator.
    fw::TAlphaColor SelectedFontColor() const { return FSelectedFontColor; }
    void SetSelectedFontColor(fw::TAlphaColor Value);
    /// Inset of the indicator inside its segment. By default 4.
    float ItemPadding() const { return FItemPadding; }
    void SetItemPadding(float Value);
    /// Slide the indicator to a new choice. By default true.
    bool Animated() const { return FAnimated; }
    void SetAnimated(bool Value) { FAnimated = Value; }
    /// Seconds of the slide. By default 0.25.
    float AnimationDuration() const { return FAnimationDuration; }
    void SetAnimationDuration(float Value) { FAnimationDuration = Value; }
    /// Not owned; cleared when the controller goes. By default none.
    TQuarvelStyleController* StyleController() const { return FStyleController; }
    void SetStyleController(TQuarvelStyleController* Value);
    /// Raised from the main-thread queue for a choice that still holds when the call runs.
    TQuarvelOptionSelectorItemEvent OnItemSelected() const { return FOnItemSelected; }
    void SetOnItemSelected(const TQuarvelOptionSelectorItemEvent& Value) { FOnItemSelected = Value; }
    /// The frame's radii; the indicator takes them too. By default 20.
    void SetXRadius(float Value);
    void SetYRadius(float Value);

    /// The item at SelectedIndex, nullptr for none.
    TQuarvelOptionSelectorItem* SelectedItem() const;
    void SelectItem(int32_t Index);
    /// Selects with Animated set to Animate for the call only.
    void SelectItem(int32_t Index, bool Animate);
    /// The segment of item Index; the empty rectangle for an index outside the items.
    fw::TRectF ItemRect(int32_t Index) const;
    /// The indicator's fill for the current style or controller scheme.
    fw::TAlphaColor IndicatorColor() const;
    /// The selection indicator (owned, behind the labels, not stored).
    fw::TRectangle* Indicator() const { return FIndicator; }

    void RebuildItems();
    void PositionItems();
    void PositionIndicator(int32_t Index, bool Animate);
    void ApplyColors();

    void BeginUpdate() override;
    void EndUpdate() override;
    void Loaded() override;

protected:
    virtual void DoItemSelected(TQuarvelOptionSelectorItem* Item);
    void Notification(fw::TComponent* AComponent, fw::TOperation Operation) override;
    void Resize() override;

private:
    friend class TQuarvelOptionSelectorItems;
    void BuildItemLabel(TQuarvelOptionSelectorItem* Item, int32_t Index);
    void QueueItemSelected();
    void ApplyControllerStyles();
    void RefreshParentLayout();
    void LabelClick(fw::TObject* Sender);
    void FontChanged(fw::TObject* Sender);
    void StyleControllerChanged(fw::TObject* Sender);
    bool IsLoading() const;
    bool IsDestroying() const;
    bool IsDesigning() const;
    TQuarvelOptionSelectorItems* FItems = nullptr;
    fw::TRectangle* FIndicator = nullptr;
    std::unique_ptr<fw::TFont> FFont;
    fw::TAlphaColor FFontColor = 0xFF000000;
    fw::TAlphaColor FSelectedFontColor = 0;
    int32_t FSelectedIndex = -1;
    TQuarvelButtonStyle FSelectedStyle = TQuarvelButtonStyle::bsPrimary;
    fw::TAlphaColor FCustomIndicatorColor = 0;
    float FItemPadding = 4;
    bool FAnimated = true;
    float FAnimationDuration = 0.25f;
    TQuarvelStyleControllerLink FStyleController { this,
        fw::TNotifyEvent(this, &TQuarvelOptionSelector::StyleControllerChanged) };
    TQuarvelOptionSelectorItemEvent FOnItemSelected;
    int32_t FUpdateCount = 0;
    fw::TLivenessToken FAlive;
};

void RegisterOptionSelectorClasses();

} // namespace Quarvel
