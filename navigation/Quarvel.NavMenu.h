#pragma once
// The side navigation menu: a vertical list of item, header and divider rows that the control
// draws itself. It binds a tab control (items show pages, the menu follows the active page), a
// multi-view drawer (hidden after a click, docked or undocked by the form width) and actions.

#include "controls/Quarvel.ButtonStyle.h"
#include "core/Quarvel.CSSHolder.h"
#include "core/Quarvel.StyleController.Link.h"

#include "framework/Collections.h"
#include "framework/Controls.h"

#include <QString>

#include <map>
#include <memory>
#include <tuple>

namespace fw {
class TBasicAction;
class TBitmap;
class TCanvas;
class TCustomImageList;
class TFont;
class TMessageBase;
class TMultiView;
class TPathData;
class TTabControl;
class TTabItem;
} // namespace fw

namespace Quarvel {

class TQuarvelNavMenu;
class TQuarvelStyleController;

inline namespace NavMenuEnums {
Q_NAMESPACE

enum class TQuarvelNavItemKind : uint8_t { nikItem, nikHeader, nikDivider };
Q_ENUM_NS(TQuarvelNavItemKind)

} // namespace NavMenuEnums

using TQuarvelNavItemEvent = fw::TEvent<void(fw::TObject* Sender, int32_t Index)>;

/// One row of the menu.
class TQuarvelNavItem : public fw::TCollectionItem {
    Q_OBJECT
    Q_MOC_INCLUDE("framework/BasicAction.h")
    Q_MOC_INCLUDE("framework/TabControl.h")
    Q_PROPERTY(Quarvel::NavMenuEnums::TQuarvelNavItemKind Kind READ Kind WRITE SetKind)
    Q_CLASSINFO("default:Kind", "nikItem")
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(int ImageIndex READ ImageIndex WRITE SetImageIndex)
    Q_CLASSINFO("default:ImageIndex", "-1")
    Q_PROPERTY(QString IconData READ IconData WRITE SetIconData)
    Q_PROPERTY(QString BadgeText READ BadgeText WRITE SetBadgeText)
    Q_PROPERTY(uint BadgeColor READ BadgeColor WRITE SetBadgeColor)
    Q_CLASSINFO("default:BadgeColor", "$FFFF0000")
    Q_PROPERTY(fw::TBasicAction* Action READ Action WRITE SetAction)
    Q_PROPERTY(fw::TTabItem* TabItem READ TabItem WRITE SetTabItem)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_CLASSINFO("default:Enabled", "true")
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_CLASSINFO("default:Visible", "true")
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)
    Q_PROPERTY(qint64 Tag READ Tag WRITE SetTag)
    Q_CLASSINFO("default:Tag", "0")
public:
    TQuarvelNavItem();
    ~TQuarvelNavItem() override;
    /// From another navigation item: every value (links through their setters), one change.
    void Assign(fw::TPersistent* Source) override;

    TQuarvelNavItemKind Kind() const { return FKind; }
    void SetKind(TQuarvelNavItemKind Value);
    /// For an item with an action, empty shows the action's text.
    const QString& Text() const { return FText; }
    void SetText(const QString& Value);
    /// Icon of the menu's Images; -1 (the default) for none.
    int32_t ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int32_t Value);
    /// Vector icon in path syntax, used when no image-list icon applies.
    const QString& IconData() const { return FIconData; }
    void SetIconData(const QString& Value);
    /// Empty or "0" shows no badge.
    const QString& BadgeText() const { return FBadgeText; }
    void SetBadgeText(const QString& Value);
    /// By default $FFFF0000.
    fw::TAlphaColor BadgeColor() const { return FBadgeColor; }
    void SetBadgeColor(fw::TAlphaColor Value);
    /// Run on activation; wins over TabItem.
    fw::TBasicAction* Action() const { return FAction; }
    void SetAction(fw::TBasicAction* Value);
    /// The page shown on activation, and the page whose activation selects this row.
    fw::TTabItem* TabItem() const { return FTabItem; }
    void SetTabItem(fw::TTabItem* Value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    const QString& Hint() const { return FHint; }
    void SetHint(const QString& Value);
    qint64 Tag() const { return FTag; }
    void SetTag(qint64 Value);

    /// Text, or the action's text when Text is empty and the action is a custom action.
    QString DisplayText() const;
    /// Visible, and the custom action's Visible.
    bool IsShown() const;
    /// Enabled, and the custom action's Enabled.
    bool IsEnabled() const;

protected:
    QString GetDisplayName() const override;

private:
    friend class TQuarvelNavMenu;
    TQuarvelNavMenu* GetNavMenu() const;
    /// The parsed IconData, parsed again only when the text changes; nullptr when it is empty or
    /// cannot be read.
    const fw::TPathData* IconPath() const;

    TQuarvelNavItemKind FKind = TQuarvelNavItemKind::nikItem;
    QString FText;
    int32_t FImageIndex = -1;
    QString FIconData;
    QString FBadgeText;
    fw::TAlphaColor FBadgeColor = 0xFFFF0000;
    fw::TBasicAction* FAction = nullptr;
    fw::TTabItem* FTabItem = nullptr;
    bool FEnabled = true;
    bool FVisible = true;
    QString FHint;
    qint64 FTag = 0;

    // Painting caches: the parsed icon and the last shortened text with what it was made from.
    mutable std::unique_ptr<fw::TPathData> FIconPath;
    mutable bool FIconPathValid = false;
    mutable QString FElidedSource;
    mutable QString FElided;
    mutable float FElidedWidth = -1;
    mutable uint64_t FElidedFontKey = 0;
};

class TQuarvelNavItems : public fw::TOwnedCollection {
    Q_OBJECT
public:
    explicit TQuarvelNavItems(fw::TPersistent* AOwner);

    TQuarvelNavItem* Add();
    /// A nikItem row with these values.
    TQuarvelNavItem* AddItem(const QString& AText, int32_t AImageIndex, fw::TTabItem* ATabItem);
    TQuarvelNavItem* AddHeader(const QString& AText);
    TQuarvelNavItem* AddDivider();
    TQuarvelNavItem* GetItem(int32_t Index) const;

protected:
    void Update(fw::TCollectionItem* Item) override;
};

class TQuarvelNavMenu : public fw::TControl, public TQuarvelCSSClient {
    Q_OBJECT
    Q_MOC_INCLUDE("core/Quarvel.Types.h")
    Q_MOC_INCLUDE("core/Quarvel.StyleController.h")
    Q_MOC_INCLUDE("framework/ImageList.h")
    Q_MOC_INCLUDE("framework/MultiView.h")
    Q_MOC_INCLUDE("framework/TabControl.h")
    Q_PROPERTY(Quarvel::TQuarvelNavItems* Items READ Items WRITE SetItems)
    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE SetItemIndex)
    Q_CLASSINFO("default:ItemIndex", "-1")
    Q_PROPERTY(fw::TCustomImageList* Images READ Images WRITE SetImages)
    Q_PROPERTY(fw::TTabControl* TabControl READ TabControl WRITE SetTabControl)
    Q_PROPERTY(fw::TMultiView* MultiView READ MultiView WRITE SetMultiView)
    Q_PROPERTY(bool AutoCloseDrawer READ AutoCloseDrawer WRITE SetAutoCloseDrawer)
    Q_CLASSINFO("default:AutoCloseDrawer", "true")
    Q_PROPERTY(bool ResponsiveMultiView READ ResponsiveMultiView WRITE SetResponsiveMultiView)
    Q_CLASSINFO("default:ResponsiveMultiView", "false")
    Q_PROPERTY(float DockWidth READ DockWidth WRITE SetDockWidth)
    Q_CLASSINFO("default:DockWidth", "768")
    Q_PROPERTY(
        Quarvel::AdvancedButtonEnums::TQuarvelButtonStyle SelectedStyle READ SelectedStyle WRITE SetSelectedStyle)
    Q_CLASSINFO("default:SelectedStyle", "bsPrimary")
    Q_PROPERTY(bool FollowStyle READ FollowStyle WRITE SetFollowStyle)
    Q_CLASSINFO("default:FollowStyle", "true")
    Q_PROPERTY(bool Compact READ Compact WRITE SetCompact)
    Q_CLASSINFO("default:Compact", "false")
    Q_PROPERTY(float ItemHeight READ ItemHeight WRITE SetItemHeight)
    Q_CLASSINFO("default:ItemHeight", "44")
    Q_PROPERTY(float HeaderHeight READ HeaderHeight WRITE SetHeaderHeight)
    Q_CLASSINFO("default:HeaderHeight", "32")
    Q_PROPERTY(float IconSize READ IconSize WRITE SetIconSize)
    Q_CLASSINFO("default:IconSize", "22")
    Q_PROPERTY(bool AutoHeight READ AutoHeight WRITE SetAutoHeight)
    Q_CLASSINFO("default:AutoHeight", "true")
    Q_PROPERTY(fw::TFont* Font READ Font WRITE SetFont)
    Q_PROPERTY(uint TextColor READ TextColor WRITE SetTextColor)
    Q_CLASSINFO("default:TextColor", "$FF212529")
    Q_PROPERTY(uint SelectedColor READ SelectedColor WRITE SetSelectedColor)
    Q_CLASSINFO("default:SelectedColor", "$FF0D6EFD")
    Q_PROPERTY(uint SelectedTextColor READ SelectedTextColor WRITE SetSelectedTextColor)
    Q_CLASSINFO("default:SelectedTextColor", "$FF0D6EFD")
    Q_PROPERTY(uint BackgroundColor READ BackgroundColor WRITE SetBackgroundColor)
    Q_CLASSINFO("default:BackgroundColor", "0")
    Q_PROPERTY(Quarvel::TQuarvelStyleController* StyleController READ StyleController WRITE SetStyleController)
    Q_PROPERTY(Quarvel::TQuarvelCSS* QuarvelCSS READ QuarvelCSS WRITE SetQuarvelCSS)
    Q_PROPERTY(int LayoutIndex READ LayoutIndex WRITE SetLayoutIndex)
    Q_CLASSINFO("default:LayoutIndex", "-1")
    Q_PROPERTY(Quarvel::TQuarvelNavItemEvent OnItemClick READ OnItemClick WRITE SetOnItemClick)
    Q_PROPERTY(fw::TNotifyEvent OnChange READ OnChange WRITE SetOnChange)
    Q_CLASSINFO("default:CanFocus", "true")
    Q_CLASSINFO("default:TabStop", "true")
    Q_CLASSINFO("default:HitTest", "true")
    Q_CLASSINFO("default:Cursor", "-21")
public:
    explicit TQuarvelNavMenu(fw::TComponent* AOwner);
    ~TQuarvelNavMenu() override;

    TQuarvelNavItems* Items() const { return FItems.get(); }
    void SetItems(TQuarvelNavItems* Value);
    /// The selected row, -1 for none; clamped, and -1 for a header or divider.
    int32_t ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int32_t Value);
    fw::TCustomImageList* Images() const { return FImages; }
    void SetImages(fw::TCustomImageList* Value);
    fw::TTabControl* TabControl() const { return FTabControl; }
    void SetTabControl(fw::TTabControl* Value);
    fw::TMultiView* MultiView() const { return FMultiView; }
    void SetMultiView(fw::TMultiView* Value);
    bool AutoCloseDrawer() const { return FAutoCloseDrawer; }
    void SetAutoCloseDrawer(bool Value) { FAutoCloseDrawer = Value; }
    bool ResponsiveMultiView() const { return FResponsiveMultiView; }
    void SetResponsiveMultiView(bool Value);
    /// Form client width from which the multi-view is docked; values <= 0 are ignored.
    float DockWidth() const { return FDockWidth; }
    void SetDockWidth(float Value);
    TQuarvelButtonStyle SelectedStyle() const { return FSelectedStyle; }
    void SetSelectedStyle(TQuarvelButtonStyle Value);
    bool FollowStyle() const { return FFollowStyle; }
    void SetFollowStyle(bool Value);
    /// Icon-only rail: headers become dividers, texts show as hints.
    bool Compact() const { return FCompact; }
    void SetCompact(bool Value);
    /// Values below 24 are ignored.
    float ItemHeight() const { return FItemHeight; }
    void SetItemHeight(float Value);
    /// Values below 16 are ignored.
    float HeaderHeight() const { return FHeaderHeight; }
    void SetHeaderHeight(float Value);
    /// Values below 8 are ignored.
    float IconSize() const { return FIconSize; }
    void SetIconSize(float Value);
    bool AutoHeight() const { return FAutoHeight; }
    void SetAutoHeight(bool Value);
    fw::TFont* Font() const { return FFont.get(); }
    void SetFont(fw::TFont* Value);
    fw::TAlphaColor TextColor() const { return FTextColor; }
    void SetTextColor(fw::TAlphaColor Value);
    fw::TAlphaColor SelectedColor() const { return FSelectedColor; }
    void SetSelectedColor(fw::TAlphaColor Value);
    fw::TAlphaColor SelectedTextColor() const { return FSelectedTextColor; }
    void SetSelectedTextColor(fw::TAlphaColor Value);
    /// Fill of the whole control; 0 (the default) fills nothing.
    fw::TAlphaColor BackgroundColor() const { return FBackgroundColor; }
    void SetBackgroundColor(fw::TAlphaColor Value);
    TQuarvelStyleController* StyleController() const { return FStyleController; }
    void SetStyleController(TQuarvelStyleController* Value);
    TQuarvelNavItemEvent OnItemClick() const { return FOnItemClick; }
    void SetOnItemClick(const TQuarvelNavItemEvent& Value) { FOnItemClick = Value; }
    fw::TNotifyEvent OnChange() const { return FOnChange; }
    void SetOnChange(const fw::TNotifyEvent& Value) { FOnChange = Value; }

    /// The item at ItemIndex, or nullptr.
    TQuarvelNavItem* SelectedItem() const;
    /// The first row naming ATab, -1 for none or nil.
    int32_t IndexOfTab(const fw::TTabItem* ATab) const;
    /// Asks for the natural height of the rows (auto height).
    void UpdateHeight();
    void ApplyThemeColors();
    /// Docks the multi-view from DockWidth of form width, else makes it a drawer.
    void UpdateMultiViewMode();

    // Row geometry, computed from the items on every call.
    float RowHeight(const TQuarvelNavItem* Item) const;
    float RowTop(int32_t Index) const;
    int32_t RowAt(float Y) const;
    fw::TAlphaColor GetEffectiveTextColor() const;
    fw::TAlphaColor GetAccentColor() const;
    fw::TAlphaColor GetSelectedItemTextColor(fw::TAlphaColor Background) const;
    /// The image tinted in AColor at ASize pixels, cached; owned by the menu.
    fw::TBitmap* GetTintedIcon(int32_t AIndex, fw::TAlphaColor AColor, float ASize);
    /// The text cut to AMaximum with a trailing ellipsis, in the canvas's current font.
    static QString EllipsizeText(fw::TCanvas* ACanvas, const QString& AText, float AMaximum);
    int32_t IconCacheCount() const { return int32_t(FIcons.size()); }
    fw::TAlphaColor ThemeText() const { return FThemeText; }
    fw::TAlphaColor ThemeBack() const { return FThemeBack; }

    void Loaded() override;
    void KeyDown(uint16_t& Key, QChar& KeyChar, fw::TShiftState Shift) override;
    void MouseDown(fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y) override;
    void MouseMove(fw::TShiftState Shift, float X, float Y) override;
    void MouseUp(fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y) override;
    void DoMouseLeave() override;

protected:
    void Notification(fw::TComponent* AComponent, fw::TOperation Operation) override;
    void DoRootChanged() override;
    void Paint() override;
    void Resize() override;
    fw::TSizeF GetDefaultSize() const override { return { 250, 300 }; }

private:
    friend class TQuarvelNavItem;
    friend class TQuarvelNavItems;

    void ActivateItem(int32_t Index);
    void MoveSelection(int32_t Delta);
    void HandleIdle();
    void HandleSizeChanged(fw::TObject* Sender);
    void HandleStyleChanged(const fw::TMessageBase* Message);
    void StyleControllerChanged(fw::TObject* Sender);
    void ApplyStyleController();
    void FontChanged(fw::TObject* Sender);
    void ClearIconCache();
    void ItemLinked(fw::TComponent* AComponent);
    void DrawItemIcon(const TQuarvelNavItem* Item, const fw::TRectF& ARect, fw::TAlphaColor AColor);
    void PaintItemRow(fw::TCanvas* ACanvas, int32_t Index, const TQuarvelNavItem* Item, const fw::TRectF& Row,
        fw::TAlphaColor T, fw::TAlphaColor A, fw::TAlphaColor B);
    const QString& ShortenedText(fw::TCanvas* ACanvas, const TQuarvelNavItem* Item, float AMaximum, bool Bold);
    bool IsLoading() const;
    bool IsDestroying() const;

    std::unique_ptr<TQuarvelNavItems> FItems;
    int32_t FItemIndex = -1;
    fw::TCustomImageList* FImages = nullptr;
    fw::TTabControl* FTabControl = nullptr;
    fw::TMultiView* FMultiView = nullptr;
    bool FAutoCloseDrawer = true;
    bool FResponsiveMultiView = false;
    float FDockWidth = 768;
    TQuarvelButtonStyle FSelectedStyle = TQuarvelButtonStyle::bsPrimary;
    bool FFollowStyle = true;
    bool FCompact = false;
    float FItemHeight = 44;
    float FHeaderHeight = 32;
    float FIconSize = 22;
    bool FAutoHeight = true;
    std::unique_ptr<fw::TFont> FFont;
    fw::TAlphaColor FTextColor = 0xFF212529;
    fw::TAlphaColor FSelectedColor = 0xFF0D6EFD;
    fw::TAlphaColor FSelectedTextColor = 0xFF0D6EFD;
    fw::TAlphaColor FBackgroundColor = 0;
    TQuarvelStyleControllerLink FStyleController { this,
        fw::TNotifyEvent(this, &TQuarvelNavMenu::StyleControllerChanged) };
    TQuarvelNavItemEvent FOnItemClick;
    fw::TNotifyEvent FOnChange;

    fw::TAlphaColor FThemeBack = 0;
    fw::TAlphaColor FThemeText = 0;
    int32_t FHover = -1;
    float FDownY = 0;
    bool FDown = false;
    fw::TTabItem* FLastTab = nullptr;
    // Tinted image-list icons by image index, colour and pixel size; the map owns the bitmaps.
    std::map<std::tuple<int32_t, fw::TAlphaColor, int32_t>, std::unique_ptr<fw::TBitmap>> FIcons;
    int32_t FStyleChangedID = 0;
    int32_t FSizeChangedID = 0;
    int32_t FIdleID = 0;
    bool FLayingOut = false;
};

void RegisterNavMenuClasses();

} // namespace Quarvel
