/*
 * Turns a list of tab items into generated controls on a bar and keeps the two in step. An item
 * setter reports to its collection, which asks the bar either to lay out the existing controls or
 * to build them again. RebuildTabs creates the controls and ends in LayoutTabs, which places and
 * colours cells and then the indicator. A click travels back through the cell to the bar, which
 * asks OnChanging, moves the selection, updates the bound tab control and raises OnChange.
 * Building and layout pause during loading and updates; Loaded and EndUpdate catch up.
 */
#pragma once
// The tab bar: a strip of equally wide tabs, each with an image-list glyph or a path icon, a
// caption and a count badge, and one selection indicator that slides to the selected tab. It can
// drive a tab control page by page.

#include "controls/Quarvel.ButtonStyle.h"
#include "core/Quarvel.CSSHolder.h"
#include "core/Quarvel.StyleController.Link.h"

#include "framework/Collections.h"
#include "framework/Shapes.h"

#include <QString>

#include <memory>

namespace fw {
class TCustomImageList;
class TFont;
class TGlyph;
class TLayout;
class TMessageBase;
class TPath;
class TTabControl;
class TText;
} // namespace fw

namespace Quarvel {

class TQuarvelBadge;
class TQuarvelStyleController;
class TQuarvelTabBar;

// The enum needs a namespace of its own to carry the Qt meta-information; being inline, it still
// lets code write the names as if they stood directly in Quarvel.
inline namespace TabBarEnums {
Q_NAMESPACE

enum class TQuarvelTabIndicatorStyle : uint8_t { tisNone, tisLineBottom, tisLineTop, tisPill };
Q_ENUM_NS(TQuarvelTabIndicatorStyle)

} // namespace TabBarEnums

using TQuarvelTabChangingEvent = fw::TEvent<void(fw::TObject* Sender, int32_t NewIndex, bool& Allow)>;

// The stored values of one tab plus pointers to the controls the bar makes for it. Setters with an
// unchanged value do nothing. Otherwise they report Changed(false) when the existing controls can
// show the new value and Changed(true) when other controls may be needed; a new setter has to
// choose accordingly.
class TQuarvelTabBarItem : public fw::TCollectionItem {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(int ImageIndex READ ImageIndex WRITE SetImageIndex)
    Q_CLASSINFO("default:ImageIndex", "-1")
    Q_PROPERTY(int SelectedImageIndex READ SelectedImageIndex WRITE SetSelectedImageIndex)
    Q_CLASSINFO("default:SelectedImageIndex", "-1")
    Q_PROPERTY(QString IconData READ IconData WRITE SetIconData)
    Q_PROPERTY(QString BadgeText READ BadgeText WRITE SetBadgeText)
    Q_PROPERTY(uint BadgeColor READ BadgeColor WRITE SetBadgeColor)
    Q_CLASSINFO("default:BadgeColor", "$FFFF0000")
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_CLASSINFO("default:Enabled", "true")
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_CLASSINFO("default:Visible", "true")
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)
    Q_PROPERTY(qint64 Tag READ Tag WRITE SetTag)
    Q_CLASSINFO("default:Tag", "0")
public:
    TQuarvelTabBarItem();
    ~TQuarvelTabBarItem() override;
    /// Takes the default caption "Tab n" from its place once it is in a collection.
    void SetCollection(fw::TCollection* Value) override;
    /// From another tab item: the ten values, as a change of the whole collection.
    void Assign(fw::TPersistent* Source) override;

    const QString& Text() const { return FText; }
    void SetText(const QString& Value);
    int32_t ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int32_t Value);
    /// The image shown while the tab is selected; -1 keeps ImageIndex.
    int32_t SelectedImageIndex() const { return FSelectedImageIndex; }
    // Has an effect only on a tab with a glyph, so ImageIndex must be 0 or more and the bar must
    // have Images.
    void SetSelectedImageIndex(int32_t Value);
    /// Vector icon in path syntax, used without an image-list glyph.
    const QString& IconData() const { return FIconData; }
    // Data that cannot be parsed still makes an icon control, so the tab reserves the icon's space
    // and shows nothing in it.
    void SetIconData(const QString& Value);
    /// Empty or "0" shows no badge.
    const QString& BadgeText() const { return FBadgeText; }
    void SetBadgeText(const QString& Value);
    fw::TAlphaColor BadgeColor() const { return FBadgeColor; }
    void SetBadgeColor(fw::TAlphaColor Value);
    bool Enabled() const { return FEnabled; }
    // A disabled tab is dimmed and ignores clicks, but code can still select it through TabIndex.
    void SetEnabled(bool Value);
    bool Visible() const { return FVisible; }
    // Hiding the selected tab leaves TabIndex alone; only the indicator disappears until the tab
    // is visible again.
    void SetVisible(bool Value);
    const QString& Hint() const { return FHint; }
    void SetHint(const QString& Value);
    qint64 Tag() const { return FTag; }
    // Nothing on the bar is drawn from this value, so no change is reported. It is separate from
    // the cell's own tag, which holds the tab's index.
    void SetTag(qint64 Value) { FTag = Value; }

    // The generated controls of the tab, nullptr between rebuilds.
    fw::TLayout* Cell() const { return FCell; }
    // At most one of Glyph and Icon is set; both are nullptr on a tab that shows only its caption.
    fw::TGlyph* Glyph() const { return FGlyph; }
    fw::TPath* Icon() const { return FIcon; }
    fw::TText* Caption() const { return FCaption; }
    TQuarvelBadge* Badge() const { return FBadge; }

protected:
    QString GetDisplayName() const override;

private:
    // The bar fills in the control pointers during a rebuild, and the collection frees the
    // controls of a tab that leaves it.
    friend class TQuarvelTabBar;
    friend class TQuarvelTabBarItems;
    /// Frees the cell with everything in it and forgets it.
    void FreeControls();
    // For controls that something else deletes: clears the pointers only.
    void ForgetControls();

    QString FText;
    // The class info defaults above repeat these starting values, so change both together.
    int32_t FImageIndex = -1;
    int32_t FSelectedImageIndex = -1;
    QString FIconData;
    QString FBadgeText;
    fw::TAlphaColor FBadgeColor = 0xFFFF0000;
    bool FEnabled = true;
    bool FVisible = true;
    QString FHint;
    qint64 FTag = 0;
    // Set when the item first joins a collection; from then on the default caption is not written
    // again.
    bool FNamed = false;

    // The cell owns the other controls. FCaption and FBadge are set whenever FCell is, and
    // LayoutCells uses them without a check.
    fw::TLayout* FCell = nullptr;
    fw::TGlyph* FGlyph = nullptr;
    fw::TPath* FIcon = nullptr;
    fw::TText* FCaption = nullptr;
    TQuarvelBadge* FBadge = nullptr;
};

// Passes changes of its items on to the bar that owns it and clears away the controls of items
// that leave.
class TQuarvelTabBarItems : public fw::TOwnedCollection {
    Q_OBJECT
public:
    // AOwner should be the tab bar; with another owner the items only hold their values and get no
    // controls.
    explicit TQuarvelTabBarItems(fw::TPersistent* AOwner);
    // When adding several tabs, enclose the calls in the bar's BeginUpdate and EndUpdate, so the
    // controls are built once at the end.
    TQuarvelTabBarItem* Add();
    TQuarvelTabBarItem* GetItem(int32_t Index) const;

protected:
    void Update(fw::TCollectionItem* Item) override;
    void Notify(fw::TCollectionItem* Item, fw::TCollectionNotification Action) override;
};

// Owns the items, the font and the indicator, and only refers to the image list and the tab
// control. Setters that affect the look store the value and end in a layout, or in a rebuild where
// different controls may be needed, so the screen follows the stored state.
class TQuarvelTabBar : public fw::TRectangle, public TQuarvelCSSClient {
    Q_OBJECT
    Q_MOC_INCLUDE("core/Quarvel.Types.h")
    Q_MOC_INCLUDE("core/Quarvel.StyleController.h")
    Q_MOC_INCLUDE("framework/ImageList.h")
    Q_MOC_INCLUDE("framework/TabControl.h")
    Q_PROPERTY(Quarvel::TQuarvelTabBarItems* Items READ Items WRITE SetItems)
    Q_PROPERTY(int TabIndex READ TabIndex WRITE SetTabIndex)
    Q_CLASSINFO("default:TabIndex", "0")
    Q_PROPERTY(fw::TCustomImageList* Images READ Images WRITE SetImages)
    Q_PROPERTY(fw::TTabControl* TabControl READ TabControl WRITE SetTabControl)
    Q_PROPERTY(float IconSize READ IconSize WRITE SetIconSize)
    Q_CLASSINFO("default:IconSize", "24")
    Q_PROPERTY(bool ShowLabels READ ShowLabels WRITE SetShowLabels)
    Q_CLASSINFO("default:ShowLabels", "true")
    Q_PROPERTY(
        Quarvel::TabBarEnums::TQuarvelTabIndicatorStyle IndicatorStyle READ IndicatorStyle WRITE SetIndicatorStyle)
    Q_CLASSINFO("default:IndicatorStyle", "tisPill")
    Q_PROPERTY(
        Quarvel::AdvancedButtonEnums::TQuarvelButtonStyle SelectedStyle READ SelectedStyle WRITE SetSelectedStyle)
    Q_CLASSINFO("default:SelectedStyle", "bsPrimary")
    Q_PROPERTY(uint IndicatorColor READ IndicatorColor WRITE SetIndicatorColor)
    Q_CLASSINFO("default:IndicatorColor", "$1F007BFF")
    Q_PROPERTY(uint SelectedColor READ SelectedColor WRITE SetSelectedColor)
    Q_CLASSINFO("default:SelectedColor", "$FF007BFF")
    Q_PROPERTY(uint UnselectedColor READ UnselectedColor WRITE SetUnselectedColor)
    Q_CLASSINFO("default:UnselectedColor", "$FF6C757D")
    Q_PROPERTY(bool FollowStyle READ FollowStyle WRITE SetFollowStyle)
    Q_CLASSINFO("default:FollowStyle", "true")
    Q_PROPERTY(fw::TFont* Font READ Font WRITE SetFont)
    Q_PROPERTY(bool Animated READ Animated WRITE SetAnimated)
    Q_CLASSINFO("default:Animated", "true")
    Q_PROPERTY(float AnimationDuration READ AnimationDuration WRITE SetAnimationDuration)
    Q_CLASSINFO("default:AnimationDuration", "0.2")
    Q_PROPERTY(Quarvel::TQuarvelStyleController* StyleController READ StyleController WRITE SetStyleController)
    Q_PROPERTY(Quarvel::TQuarvelCSS* QuarvelCSS READ QuarvelCSS WRITE SetQuarvelCSS)
    Q_PROPERTY(int LayoutIndex READ LayoutIndex WRITE SetLayoutIndex)
    Q_CLASSINFO("default:LayoutIndex", "-1")
    Q_PROPERTY(Quarvel::TQuarvelTabChangingEvent OnChanging READ OnChanging WRITE SetOnChanging)
    Q_PROPERTY(fw::TNotifyEvent OnChange READ OnChange WRITE SetOnChange)
public:
    explicit TQuarvelTabBar(fw::TComponent* AOwner);
    ~TQuarvelTabBar() override;

    TQuarvelTabBarItems* Items() const { return FItems.get(); }
    void SetItems(TQuarvelTabBarItems* Value);
    /// Selected tab, -1 for none; clamped. Set in code it moves the indicator at once and asks
    /// no OnChanging.
    int32_t TabIndex() const { return FTabIndex; }
    // OnChange is raised when the clamped index differs from the current one, but not while
    // loading.
    void SetTabIndex(int32_t Value);
    fw::TCustomImageList* Images() const { return FImages; }
    // The list is not owned; when it is freed, the bar lets go of it and rebuilds its tabs.
    void SetImages(fw::TCustomImageList* Value);
    fw::TTabControl* TabControl() const { return FTabControl; }
    // The binding works one way: the bar sets the page, while a page change made in the control
    // does not move the bar.
    void SetTabControl(fw::TTabControl* Value);
    /// Values <= 0 are ignored.
    float IconSize() const { return FIconSize; }
    void SetIconSize(float Value);
    bool ShowLabels() const { return FShowLabels; }
    void SetShowLabels(bool Value);
    TQuarvelTabIndicatorStyle IndicatorStyle() const { return FIndicatorStyle; }
    void SetIndicatorStyle(TQuarvelTabIndicatorStyle Value);
    TQuarvelButtonStyle SelectedStyle() const { return FSelectedStyle; }
    void SetSelectedStyle(TQuarvelButtonStyle Value);
    fw::TAlphaColor IndicatorColor() const { return FIndicatorColor; }
    // Visible only with the custom selected style; the other styles derive the indicator's colour
    // from the selected tab's.
    void SetIndicatorColor(fw::TAlphaColor Value);
    fw::TAlphaColor SelectedColor() const { return FSelectedColor; }
    void SetSelectedColor(fw::TAlphaColor Value);
    fw::TAlphaColor UnselectedColor() const { return FUnselectedColor; }
    void SetUnselectedColor(fw::TAlphaColor Value);
    bool FollowStyle() const { return FFollowStyle; }
    void SetFollowStyle(bool Value);
    fw::TFont* Font() const { return FFont.get(); }
    void SetFont(fw::TFont* Value);
    bool Animated() const { return FAnimated; }
    // Read at the next click, so nothing needs to be laid out again.
    void SetAnimated(bool Value) { FAnimated = Value; }
    /// Seconds the indicator takes to slide.
    float AnimationDuration() const { return FAnimationDuration; }
    void SetAnimationDuration(float Value) { FAnimationDuration = Value; }
    TQuarvelStyleController* StyleController() const { return FStyleController; }
    void SetStyleController(TQuarvelStyleController* Value);
    TQuarvelTabChangingEvent OnChanging() const { return FOnChanging; }
    void SetOnChanging(const TQuarvelTabChangingEvent& Value) { FOnChanging = Value; }
    fw::TNotifyEvent OnChange() const { return FOnChange; }
    void SetOnChange(const fw::TNotifyEvent& Value) { FOnChange = Value; }

    TQuarvelTabBarItem* SelectedItem() const;
    /// Frees and makes every tab's controls again.
    void RebuildTabs();
    /// Places and colours the tab controls and the indicator, without animation.
    void LayoutTabs();
    void ApplyThemeColors();
    /// The tab's rectangle among the visible tabs; empty for a hidden one or without visible tabs.
    fw::TRectF TabRect(const TQuarvelTabBarItem* Item) const;
    // The three colours are worked out at each call from the style, the controller and the stored
    // theme colours, so they are current without any cache to refresh.
    fw::TAlphaColor GetSelectedTabColor() const;
    fw::TAlphaColor GetUnselectedTabColor() const;
    fw::TAlphaColor GetIndicatorColor() const;
    /// The selection indicator (owned, not stored).
    fw::TRectangle* Indicator() const { return FIndicator; }

    void BeginUpdate() override;
    void EndUpdate() override;
    void Loaded() override;

protected:
    void Notification(fw::TComponent* AComponent, fw::TOperation Operation) override;
    void DoRootChanged() override;
    void Resize() override;
    // Called after the selection, the tabs and the bound control have been updated. An override
    // must call this one for OnChange to be raised.
    virtual void DoChange();
    // Matches the size set in the constructor; keep the two equal.
    fw::TSizeF GetDefaultSize() const override { return { 360, 64 }; }

private:
    friend class TQuarvelTabBarItems;
    void TabClick(fw::TObject* Sender);
    void LayoutCells();
    // Expects the cells to be laid out already, since the pill reads its height on the bar from
    // them.
    void UpdateIndicator(bool Animate);
    void SyncTabControl();
    void FontChanged(fw::TObject* Sender);
    void HandleStyleChanged(const fw::TMessageBase* Message);
    void StyleControllerChanged(fw::TObject* Sender);
    void ApplyStyleController();
    void FreeCells();
    bool IsBusy() const;
    bool IsLoading() const;
    bool IsDestroying() const;
    int32_t VisibleCount() const;

    std::unique_ptr<TQuarvelTabBarItems> FItems;
    // -1 means no selection. While loading it holds the value as read, which may lie past the last
    // item.
    int32_t FTabIndex = 0;
    fw::TCustomImageList* FImages = nullptr;
    fw::TTabControl* FTabControl = nullptr;
    float FIconSize = 24;
    bool FShowLabels = true;
    TQuarvelTabIndicatorStyle FIndicatorStyle = TQuarvelTabIndicatorStyle::tisPill;
    TQuarvelButtonStyle FSelectedStyle = TQuarvelButtonStyle::bsPrimary;
    fw::TAlphaColor FIndicatorColor = 0x1F007BFF;
    fw::TAlphaColor FSelectedColor = 0xFF007BFF;
    fw::TAlphaColor FUnselectedColor = 0xFF6C757D;
    bool FFollowStyle = true;
    std::unique_ptr<fw::TFont> FFont;
    bool FAnimated = true;
    float FAnimationDuration = 0.2f;
    // Calls StyleControllerChanged when the controller changes, which copies the controller's
    // values in again.
    TQuarvelStyleControllerLink FStyleController { this,
        fw::TNotifyEvent(this, &TQuarvelTabBar::StyleControllerChanged) };
    TQuarvelTabChangingEvent FOnChanging;
    fw::TNotifyEvent FOnChange;

    // Owned by the bar as a component, so there is no delete for it.
    fw::TRectangle* FIndicator = nullptr;
    // Filled by ApplyThemeColors. 0 means no theme colour is known, and the tab colours then fall
    // back to the bar's own.
    fw::TAlphaColor FThemeBack = 0;
    fw::TAlphaColor FThemeText = 0;
    // Depth of nested BeginUpdate calls; building and layout wait until it is back at 0.
    int32_t FUpdating = 0;
    int32_t FStyleChangedID = 0;
};

void RegisterTabBarClasses();

} // namespace Quarvel
