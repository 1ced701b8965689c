/*
 * Declares a control that shows a collection of buttons as cells on cards, with the items, action
 * link and idle client it needs. The stack owns the item collection. Each button owns its values,
 * its cached icon path and, while it has an action, the link that writes the action's values into
 * it. Changes to the collection reach the stack through the collection's update hook, and layout
 * results are kept in the stack's cell and card lists for hit testing and painting. Pointer input
 * arrives in the mouse overrides, which share the pressed and hovered index with the repeat timer.
 */
#pragma once
// The button stack: the floating group of square icon buttons over a map or plan (zoom, fit,
// locate, layers, full screen). Consecutive visible buttons share a rounded card; a button with
// NewGroup starts the next card. Buttons show a built-in icon, their own path icon, an image or a
// short text, can be bound to actions and can repeat their click while held.

#include "controls/Quarvel.ButtonStyle.h"
#include "core/Quarvel.CSSHolder.h"
#include "core/Quarvel.StyleController.Link.h"

#include "framework/Actions.h"
#include "framework/BasicAction.h"
#include "framework/Collections.h"
#include "framework/Controls.h"

#include <QList>
#include <QString>

#include <memory>

namespace fw {
// Forward declarations suffice because this header names these types only through pointers,
// references and smart pointers.
class TCanvas;
class TCustomImageList;
class TFont;
class TMessageBase;
class TPathData;
class TShadowEffect;
class TTimer;
} // namespace fw

namespace Quarvel {

class TQuarvelButtonStack;
class TQuarvelStackButton;
class TQuarvelStyleController;

// The namespace is inline so that code writes Quarvel::TQuarvelStackIcon without naming it, while
// Q_NAMESPACE still gives the enums a meta-object. The property declarations below spell the whole
// path, so a renamed namespace has to be changed there too.
inline namespace ButtonStackEnums {
Q_NAMESPACE

enum class TQuarvelStackIcon : uint8_t {
    // The first value, so a zeroed icon field means no icon.
    sbiNone,
    sbiPlus,
    sbiMinus,
    sbiFit,
    sbiLocate,
    sbiFullScreen,
    sbiExitFullScreen,
    sbiLayers,
    sbiCompass,
    sbiRefresh,
    sbiHome,
    sbiSearch,
    sbiClose,
    sbiCustom
};
// Makes the value names known at run time, so that a text such as the default "sbiNone" can be
// matched to its value. It depends on Q_NAMESPACE in the same namespace.
Q_ENUM_NS(TQuarvelStackIcon)

enum class TQuarvelStackOrientation : uint8_t { sboVertical, sboHorizontal };
Q_ENUM_NS(TQuarvelStackOrientation)

} // namespace ButtonStackEnums

using TQuarvelStackButtonClickEvent
    = fw::TEvent<void(fw::TObject* Sender, int32_t AIndex, TQuarvelStackButton* AButton)>;

/// A built-in icon on the 24 x 24 grid: a stroked path and an optional filled one.
struct TStackIconPaths {
    // Both pointers are borrowed. Copying the struct copies addresses and not the path text, so
    // the text has to outlive every copy.
    const char* Stroke = nullptr;
    const char* Fill = nullptr;
};
/// The paths of a built-in icon; both nullptr for sbiNone and sbiCustom.
TStackIconPaths GetStackIconPaths(TQuarvelStackIcon Icon);
/// The designer's name of an icon; empty for sbiNone.
QString GetStackIconDisplayName(TQuarvelStackIcon Icon);

/// Passes an action's caption, Enabled, Visible and image index on to its button while the
/// button still shows the action's values.
class TQuarvelStackButtonActionLink : public fw::TContainedActionLink {
    Q_OBJECT
public:
    using fw::TContainedActionLink::TContainedActionLink;

    bool IsCaptionLinked() override;
    bool IsEnabledLinked() override;
    bool IsImageIndexLinked() override;
    bool IsVisibleLinked() override;
    void SetCaption(const QString& Value) override;
    void SetEnabled(bool Value) override;
    void SetImageIndex(int32_t Value) override;
    void SetVisible(bool Value) override;

protected:
    // The framework passes the client as a plain TObject. FClient keeps it under its button type
    // for the overrides above.
    void AssignClient(fw::TObject* AClient) override;

private:
    // Points back at the button and does not own it. The button holds the link in a unique_ptr, so
    // owning in this direction as well would free the button twice.
    TQuarvelStackButton* FClient = nullptr;
};

// One button of the stack, held as a collection item. The "default:" entries repeat the field
// initialisers at the end of the class as text, for example ImageIndex "-1" and FImageIndex = -1.
// The compiler does not compare the two, so a changed default has to be changed in both places.
class TQuarvelStackButton : public fw::TCollectionItem {
    Q_OBJECT
    Q_MOC_INCLUDE("framework/BasicAction.h")
    Q_PROPERTY(fw::TBasicAction* Action READ Action WRITE SetAction)
    Q_PROPERTY(Quarvel::ButtonStackEnums::TQuarvelStackIcon Icon READ Icon WRITE SetIcon)
    Q_CLASSINFO("default:Icon", "sbiNone")
    Q_PROPERTY(QString IconData READ IconData WRITE SetIconData)
    Q_PROPERTY(bool IconFilled READ IconFilled WRITE SetIconFilled)
    Q_CLASSINFO("default:IconFilled", "false")
    Q_PROPERTY(int ImageIndex READ ImageIndex WRITE SetImageIndex)
    Q_CLASSINFO("stored:ImageIndex", "IsImageIndexStored")
    Q_CLASSINFO("default:ImageIndex", "-1")
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_CLASSINFO("stored:Text", "IsTextStored")
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_CLASSINFO("stored:Enabled", "IsEnabledStored")
    Q_CLASSINFO("default:Enabled", "true")
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_CLASSINFO("stored:Visible", "IsVisibleStored")
    Q_CLASSINFO("default:Visible", "true")
    Q_PROPERTY(bool NewGroup READ NewGroup WRITE SetNewGroup)
    Q_CLASSINFO("default:NewGroup", "false")
    Q_PROPERTY(uint IconColor READ IconColor WRITE SetIconColor)
    Q_CLASSINFO("default:IconColor", "0")
    Q_PROPERTY(qint64 Tag READ Tag WRITE SetTag)
    Q_CLASSINFO("default:Tag", "0")
    Q_PROPERTY(fw::TNotifyEvent OnClick READ OnClick WRITE SetOnClick)
public:
    TQuarvelStackButton();
    // Has to be defined where fw::TPathData is a complete type, because it destroys the unique_ptr
    // in FIconPath. Defaulting it in this header would fail for users that see only the forward
    // declaration.
    ~TQuarvelStackButton() override;
    /// From another stack button: every value and the click handler, then its action.
    void Assign(fw::TPersistent* Source) override;

    /// Run on click when OnClick is not assigned.
    fw::TBasicAction* Action() const;
    void SetAction(fw::TBasicAction* Value);
    TQuarvelStackIcon Icon() const { return FIcon; }
    void SetIcon(TQuarvelStackIcon Value);
    /// Own icon on the 24 x 24 grid, used with sbiNone and sbiCustom.
    const QString& IconData() const { return FIconData; }
    void SetIconData(const QString& Value);
    bool IconFilled() const { return FIconFilled; }
    void SetIconFilled(bool Value);
    /// Image of the stack's list; wins over every icon.
    int32_t ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int32_t Value);
    /// Drawn when the button has no image and no icon.
    const QString& Text() const { return FText; }
    void SetText(const QString& Value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    /// A hidden button takes no room.
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    /// This visible button starts a new card.
    bool NewGroup() const { return FNewGroup; }
    void SetNewGroup(bool Value);
    /// 0 takes the stack's icon colour.
    fw::TAlphaColor IconColor() const { return FIconColor; }
    void SetIconColor(fw::TAlphaColor Value);
    qint64 Tag() const { return FTag; }
    // Only stores the value. Nothing is laid out or painted again and the stack is not told,
    // unlike a change to something the button shows.
    void SetTag(qint64 Value) { FTag = Value; }
    fw::TNotifyEvent OnClick() const { return FOnClick; }
    // Also stores only. The handler matters at the moment of a click, so a replaced one needs no
    // repaint.
    void SetOnClick(const fw::TNotifyEvent& Value) { FOnClick = Value; }

    TQuarvelButtonStack* Stack() const;
    /// nullptr while the button has no action.
    TQuarvelStackButtonActionLink* ActionLink() const { return FActionLink.get(); }

    // The "stored:" entries above name these four methods as text, so they must stay invokable by
    // name. Renaming one without its entry still compiles and breaks only when the name is looked
    // up.
    Q_INVOKABLE bool IsTextStored() const;
    Q_INVOKABLE bool IsEnabledStored() const;
    Q_INVOKABLE bool IsVisibleStored() const;
    Q_INVOKABLE bool IsImageIndexStored() const;

protected:
    QString GetDisplayName() const override;
    // Receives the sender as a typed action and is virtual, so a derived button can take further
    // values from its action.
    virtual void ActionChange(fw::TBasicAction* Sender, bool CheckDefaults);

private:
    // The icon cache at the end of the class has no accessor, so the stack needs friendship to
    // reach it when it paints.
    friend class TQuarvelButtonStack;
    // Has the signature of a notify event, with the sender as a plain object, so it can be
    // attached to one directly. ActionChange above is the typed and overridable side.
    void DoActionChange(fw::TObject* Sender);

    // Exists only while the button has an action, so the pointer also answers whether there is
    // one. Code that goes through ActionLink() must check it for nullptr first.
    std::unique_ptr<TQuarvelStackButtonActionLink> FActionLink;
    TQuarvelStackIcon FIcon = TQuarvelStackIcon::sbiNone;
    QString FIconData;
    bool FIconFilled = false;
    // -1 stands for no image. 0 is the first image of the list, so a test has to be >= 0 and not a
    // test for non-zero.
    int32_t FImageIndex = -1;
    QString FText;
    bool FEnabled = true;
    bool FVisible = true;
    bool FNewGroup = false;
    fw::TAlphaColor FIconColor = 0;
    qint64 FTag = 0;
    fw::TNotifyEvent FOnClick;
    // IconData parsed once per text, for painting.
    mutable std::unique_ptr<fw::TPathData> FIconPath;
    // The text FIconPath was parsed from. When it differs from FIconData the cached path is stale
    // and has to be parsed again. Both fields are mutable because the drawing methods receive the
    // button as const.
    mutable QString FIconPathSource;
};

// A typed layer over the owned collection, so that callers get stack buttons without casting.
class TQuarvelStackButtonItems : public fw::TOwnedCollection {
    Q_OBJECT
public:
    explicit TQuarvelStackButtonItems(fw::TPersistent* AOwner);
    TQuarvelStackButton* Add();
    // The collection keeps ownership. Do not delete the returned button or hold on to it after its
    // item was removed.
    TQuarvelStackButton* GetItem(int32_t AIndex) const;

protected:
    // Overrides the collection's change hook, which lets the stack follow changes to its buttons.
    void Update(fw::TCollectionItem* Item) override;
};

/// Lets the application's idle action update reach the stack's actions.
class TStackActionClient : public fw::TComponent, public fw::IActionClient {
    Q_OBJECT
public:
    explicit TStackActionClient(TQuarvelButtonStack* AStack);
    void InitiateAction() override;

private:
    // Not owned. The stack holds this client in FActionClient and the client points back, so it
    // must not be used once the stack is gone.
    TQuarvelButtonStack* FStack = nullptr;
};

// The control itself. As with the buttons, each "default:" entry has to agree with the initialiser
// of its field below, for example ButtonSize "56" and FButtonSize = 56, or the declared default
// and the real starting value drift apart.
class TQuarvelButtonStack : public fw::TControl, public TQuarvelCSSClient {
    Q_OBJECT
    Q_MOC_INCLUDE("core/Quarvel.Types.h")
    Q_MOC_INCLUDE("core/Quarvel.StyleController.h")
    Q_MOC_INCLUDE("framework/ImageList.h")
    Q_PROPERTY(Quarvel::TQuarvelStackButtonItems* Buttons READ Buttons WRITE SetButtons)
    Q_PROPERTY(Quarvel::ButtonStackEnums::TQuarvelStackOrientation Orientation READ Orientation WRITE SetOrientation)
    Q_CLASSINFO("default:Orientation", "sboVertical")
    Q_PROPERTY(float ButtonSize READ ButtonSize WRITE SetButtonSize)
    Q_CLASSINFO("default:ButtonSize", "56")
    Q_PROPERTY(float IconSize READ IconSize WRITE SetIconSize)
    Q_CLASSINFO("default:IconSize", "24")
    Q_PROPERTY(float IconThickness READ IconThickness WRITE SetIconThickness)
    Q_CLASSINFO("default:IconThickness", "2")
    Q_PROPERTY(float CornerRadius READ CornerRadius WRITE SetCornerRadius)
    Q_CLASSINFO("default:CornerRadius", "16")
    Q_PROPERTY(float GroupGap READ GroupGap WRITE SetGroupGap)
    Q_CLASSINFO("default:GroupGap", "16")
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_CLASSINFO("default:AutoSize", "true")
    Q_PROPERTY(bool ShowDividers READ ShowDividers WRITE SetShowDividers)
    Q_CLASSINFO("default:ShowDividers", "true")
    Q_PROPERTY(float DividerInset READ DividerInset WRITE SetDividerInset)
    Q_CLASSINFO("default:DividerInset", "14")
    Q_PROPERTY(bool ShowBorder READ ShowBorder WRITE SetShowBorder)
    Q_CLASSINFO("default:ShowBorder", "true")
    Q_PROPERTY(bool Shadow READ Shadow WRITE SetShadow)
    Q_CLASSINFO("default:Shadow", "true")
    Q_PROPERTY(uint BackgroundColor READ BackgroundColor WRITE SetBackgroundColor)
    Q_CLASSINFO("default:BackgroundColor", "0")
    Q_PROPERTY(uint IconColor READ IconColor WRITE SetIconColor)
    Q_CLASSINFO("default:IconColor", "0")
    Q_PROPERTY(uint DisabledIconColor READ DisabledIconColor WRITE SetDisabledIconColor)
    Q_CLASSINFO("default:DisabledIconColor", "0")
    Q_PROPERTY(uint DividerColor READ DividerColor WRITE SetDividerColor)
    Q_CLASSINFO("default:DividerColor", "0")
    Q_PROPERTY(uint BorderColor READ BorderColor WRITE SetBorderColor)
    Q_CLASSINFO("default:BorderColor", "0")
    Q_PROPERTY(uint PressedColor READ PressedColor WRITE SetPressedColor)
    Q_CLASSINFO("default:PressedColor", "0")
    Q_PROPERTY(Quarvel::AdvancedButtonEnums::TQuarvelButtonStyle IconStyle READ IconStyle WRITE SetIconStyle)
    Q_CLASSINFO("default:IconStyle", "bsCustomColour")
    Q_PROPERTY(bool RepeatClick READ RepeatClick WRITE SetRepeatClick)
    Q_CLASSINFO("default:RepeatClick", "false")
    Q_PROPERTY(bool FollowStyle READ FollowStyle WRITE SetFollowStyle)
    Q_CLASSINFO("default:FollowStyle", "true")
    Q_PROPERTY(fw::TFont* Font READ Font WRITE SetFont)
    Q_PROPERTY(fw::TCustomImageList* Images READ Images WRITE SetImages)
    Q_PROPERTY(Quarvel::TQuarvelStyleController* StyleController READ StyleController WRITE SetStyleController)
    Q_PROPERTY(Quarvel::TQuarvelCSS* QuarvelCSS READ QuarvelCSS WRITE SetQuarvelCSS)
    Q_PROPERTY(int LayoutIndex READ LayoutIndex WRITE SetLayoutIndex)
    Q_CLASSINFO("default:LayoutIndex", "-1")
    Q_PROPERTY(Quarvel::TQuarvelStackButtonClickEvent OnButtonClick READ OnButtonClick WRITE SetOnButtonClick)
    Q_CLASSINFO("default:HitTest", "true")
    Q_CLASSINFO("default:Cursor", "-21")
public:
    explicit TQuarvelButtonStack(fw::TComponent* AOwner);
    /// The place kept in the control's record, even while a grid hides the control; -1 for none.
    int32_t LayoutIndex() const;
    // Defined out of line, since destroying FFont needs the complete fw::TFont, which is only
    // forward declared here.
    ~TQuarvelButtonStack() override;

    TQuarvelStackButtonItems* Buttons() const { return FButtons.get(); }
    void SetButtons(TQuarvelStackButtonItems* Value);
    TQuarvelStackOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TQuarvelStackOrientation Value);
    /// Cell length along the stack (and across it under AutoSize); values below 16 are ignored.
    float ButtonSize() const { return FButtonSize; }
    // A value that is too small is dropped and not raised to the limit: setting 10 on a stack of
    // 56 leaves 56, not 16.
    void SetButtonSize(float Value);
    /// Values below 4 are ignored.
    float IconSize() const { return FIconSize; }
    void SetIconSize(float Value);
    /// Stroke width of path icons at IconSize 24; values <= 0 are ignored.
    float IconThickness() const { return FIconThickness; }
    // The width follows the icon's size. A thickness of 2 at IconSize 24 is drawn as 3 at IconSize
    // 36, since 2 * 36 / 24 = 3.
    void SetIconThickness(float Value);
    float CornerRadius() const { return FCornerRadius; }
    void SetCornerRadius(float Value);
    float GroupGap() const { return FGroupGap; }
    void SetGroupGap(float Value);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);
    bool ShowDividers() const { return FShowDividers; }
    void SetShowDividers(bool Value);
    float DividerInset() const { return FDividerInset; }
    void SetDividerInset(float Value);
    bool ShowBorder() const { return FShowBorder; }
    void SetShowBorder(bool Value);
    bool Shadow() const { return FShadow; }
    void SetShadow(bool Value);
    fw::TAlphaColor BackgroundColor() const { return FBackgroundColor; }
    void SetBackgroundColor(fw::TAlphaColor Value);
    fw::TAlphaColor IconColor() const { return FIconColor; }
    void SetIconColor(fw::TAlphaColor Value);
    fw::TAlphaColor DisabledIconColor() const { return FDisabledIconColor; }
    void SetDisabledIconColor(fw::TAlphaColor Value);
    fw::TAlphaColor DividerColor() const { return FDividerColor; }
    void SetDividerColor(fw::TAlphaColor Value);
    fw::TAlphaColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(fw::TAlphaColor Value);
    fw::TAlphaColor PressedColor() const { return FPressedColor; }
    void SetPressedColor(fw::TAlphaColor Value);
    TQuarvelButtonStyle IconStyle() const { return FIconStyle; }
    void SetIconStyle(TQuarvelButtonStyle Value);
    bool RepeatClick() const { return FRepeatClick; }
    // Only stores the flag; no timer is started or stopped here.
    void SetRepeatClick(bool Value) { FRepeatClick = Value; }
    bool FollowStyle() const { return FFollowStyle; }
    void SetFollowStyle(bool Value);
    fw::TFont* Font() const { return FFont.get(); }
    void SetFont(fw::TFont* Value);
    fw::TCustomImageList* Images() const { return FImages; }
    void SetImages(fw::TCustomImageList* Value);
    /// Font source only: the stack has no style group of its own.
    TQuarvelStyleController* StyleController() const { return FStyleController; }
    void SetStyleController(TQuarvelStyleController* Value);
    TQuarvelStackButtonClickEvent OnButtonClick() const { return FOnButtonClick; }
    void SetOnButtonClick(const TQuarvelStackButtonClickEvent& Value) { FOnButtonClick = Value; }

    /// Adds a button as one change.
    TQuarvelStackButton* AddButton(TQuarvelStackIcon AIcon, const fw::TNotifyEvent& AOnClick, bool ANewGroup);
    int32_t ButtonAt(float X, float Y) const;
    fw::TRectF ButtonRect(int32_t AIndex) const;
    // Returns the live list and not a copy. A later layout changes its content, so copy the
    // rectangles if they are needed across a Relayout.
    const QList<fw::TRectF>& Cards() const { return FCards; }
    void ClickButton(int32_t AIndex);
    void Relayout();
    void ApplyThemeColors();
    bool IsButtonUsable(int32_t AIndex) const;
    void UpdateActions();
    // Takes the button as well, so callers should ask here for the list to draw from and not read
    // Images() directly.
    fw::TCustomImageList* GetEffectiveImages(const TQuarvelStackButton* AButton) const;
    /// The client that lets idle updates reach the actions; nullptr while no button has one.
    TStackActionClient* ActionClient() const { return FActionClient; }
    fw::TTimer* RepeatTimer() const { return FRepeatTimer; }
    fw::TShadowEffect* ShadowEffect() const { return FShadowEffect; }

    fw::TAlphaColor GetCardColor() const;
    fw::TAlphaColor GetButtonIconColor(const TQuarvelStackButton* AButton) const;
    fw::TAlphaColor GetDividerLineColor() const;
    fw::TAlphaColor GetBorderLineColor() const;
    fw::TAlphaColor GetPressedHighlightColor() const;
    static fw::TAlphaColor ShadeColor(fw::TAlphaColor Color, float Factor);

    void Loaded() override;
    void MouseDown(fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y) override;
    void MouseMove(fw::TShiftState Shift, float X, float Y) override;
    void MouseUp(fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y) override;
    void DoMouseLeave() override;

protected:
    // Told when components come and go. FImages is a plain pointer, so this is where it has to be
    // dropped when its list is freed.
    void Notification(fw::TComponent* AComponent, fw::TOperation Operation) override;
    void DoRootChanged() override;
    void Paint() override;
    void Resize() override;
    // The overridable step of a click. A button's own OnClick wins, and its Action runs only if no
    // handler is assigned.
    virtual void DoButtonClick(int32_t AIndex);
    // Room for two vertical buttons of the default size: 56 wide and 2 * 56 = 112 high. Adjust it
    // together with FButtonSize.
    fw::TSizeF GetDefaultSize() const override { return { 56, 112 }; }

private:
    friend class TQuarvelStackButton;
    friend class TStackActionClient;
    // Has to run whenever a button gains or loses its action, because ActionClient() promises
    // nullptr while no button has one.
    void UpdateActionClient();
    void UpdateShadow();
    bool IsThemed() const;
    bool IsDarkTheme() const;
    void RepeatTimerTick(fw::TObject* Sender);
    void StopRepeat();
    void HandleStyleChanged(const fw::TMessageBase* Message);
    void HandleControllerChanged(fw::TObject* Sender);
    // Font() hands out the live FFont, so a caller can alter it without passing through SetFont.
    // This handler is the route by which such a change reaches the stack.
    void FontChanged(fw::TObject* Sender);
    void HighlightCell(fw::TCanvas* ACanvas, int32_t AIndex, fw::TAlphaColor AColor);
    // An image comes first, then an icon, then the text. A button with ImageIndex 2, sbiPlus and
    // the text "A" shows image 2; with ImageIndex -1 it shows the plus; with sbiNone and no
    // IconData as well it shows "A".
    void DrawButtonContent(fw::TCanvas* ACanvas, const TQuarvelStackButton* AButton, const fw::TRectF& ACell,
        fw::TAlphaColor AColor, bool Usable);
    // Path icons live on a 24 x 24 grid, so the size of AIconRect sets the scale: a rectangle 36
    // wide enlarges the path 1.5 times.
    void DrawIconPath(fw::TCanvas* ACanvas, const fw::TPathData* APath, bool Filled, const fw::TRectF& AIconRect,
        fw::TAlphaColor AColor);
    bool IsDestroying() const;
    bool IsLoading() const;

    std::unique_ptr<TQuarvelStackButtonItems> FButtons;
    TQuarvelStackOrientation FOrientation = TQuarvelStackOrientation::sboVertical;
    float FButtonSize = 56;
    float FIconSize = 24;
    float FIconThickness = 2;
    float FCornerRadius = 16;
    float FGroupGap = 16;
    bool FAutoSize = true;
    bool FShowDividers = true;
    float FDividerInset = 14;
    bool FShowBorder = true;
    bool FShadow = true;
    // For these six colours 0 means that none was chosen, and the Get...Color methods give the
    // colour to draw with. Fully transparent black therefore cannot be requested as a colour.
    fw::TAlphaColor FBackgroundColor = 0;
    fw::TAlphaColor FIconColor = 0;
    fw::TAlphaColor FDisabledIconColor = 0;
    fw::TAlphaColor FDividerColor = 0;
    fw::TAlphaColor FBorderColor = 0;
    fw::TAlphaColor FPressedColor = 0;
    TQuarvelButtonStyle FIconStyle = TQuarvelButtonStyle::bsCustomColour;
    bool FRepeatClick = false;
    bool FFollowStyle = true;
    std::unique_ptr<fw::TFont> FFont;
    fw::TCustomImageList* FImages = nullptr;
    // Built with a pointer to a stack whose later members do not exist yet. Members are destroyed
    // in reverse order, so the link goes before FFont and FButtons above it. Keep it below them,
    // so that its handler cannot meet destroyed members.
    TQuarvelStyleControllerLink FStyleController { this,
        fw::TNotifyEvent(this, &TQuarvelButtonStack::HandleControllerChanged) };
    TQuarvelStackButtonClickEvent FOnButtonClick;

    fw::TAlphaColor FThemeText = 0;
    fw::TAlphaColor FThemeBack = 0;
    int32_t FStyleChangedID = 0;
    fw::TShadowEffect* FShadowEffect = nullptr;
    fw::TTimer* FRepeatTimer = nullptr;
    // -1 means no button, for the hovered index below too. 0 is the first button, so never test
    // these as truth values.
    int32_t FPressed = -1;
    int32_t FHover = -1;
    bool FRepeated = false;
    // Guards against layout re-entering itself: under AutoSize a layout can change the control's
    // size, and that change comes back through Resize.
    bool FLayingOut = false;
    // The results of a layout. Cells, cards and the cell-to-card indexes belong together, so
    // refresh all three in one go; a stale index could point past the end of FCards.
    QList<fw::TRectF> FCells;
    QList<fw::TRectF> FCards;
    QList<int32_t> FCellCard;
    TStackActionClient* FActionClient = nullptr;
};

void RegisterButtonStackClasses();

} // namespace Quarvel
