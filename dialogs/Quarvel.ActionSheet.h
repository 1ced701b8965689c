#pragma once
// The action sheet: a panel of full-width buttons that slides up from the bottom of its host over
// a dimmed layer, one button per visible item, with a Close button under them. An item bound to
// an action runs it; any other reports its index and slides the panel away.

#include "controls/Quarvel.AdvancedButton.h"

#include "framework/Collections.h"

#include <QList>
#include <QPointer>

#include <memory>

namespace fw {
class TBasicAction;
class TCanvas;
class TFloatAnimation;
class TLayout;
class TRectangle;
} // namespace fw

namespace Quarvel {

class TQuarvelActionSheet;
class TQuarvelImageSettings;
class TQuarvelStyleController;

using TActionSheetShowEvent = fw::TNotifyEvent;
using TActionSheetHideEvent = fw::TNotifyEvent;
/// ButtonIndex is the clicked item's index in Buttons, invisible items counted.
using TActionSheetButtonClickEvent = fw::TEvent<void(fw::TObject* Sender, int32_t ButtonIndex)>;

/// One button of the sheet. Every setter passes the change on to the sheet's buttons.
class TQuarvelActionSheetButton : public fw::TCollectionItem {
    Q_OBJECT
    Q_MOC_INCLUDE("core/Quarvel.Types.h")
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(Quarvel::AdvancedButtonEnums::TQuarvelButtonStyle ButtonStyle READ ButtonStyle WRITE SetButtonStyle)
    Q_CLASSINFO("default:ButtonStyle", "bsPrimary")
    Q_PROPERTY(Quarvel::AdvancedButtonEnums::TQuarvelButtonLayout ButtonLayout READ ButtonLayout WRITE SetButtonLayout)
    Q_CLASSINFO("default:ButtonLayout", "blTextOnly")
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_CLASSINFO("default:Enabled", "true")
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_CLASSINFO("default:Visible", "true")
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)
    Q_PROPERTY(qint64 Tag READ Tag WRITE SetTag)
    Q_CLASSINFO("default:Tag", "0")
    Q_PROPERTY(fw::TBasicAction* Action READ Action WRITE SetAction)
    Q_PROPERTY(Quarvel::TQuarvelImageSettings* ImageSettings READ ImageSettings WRITE SetImageSettings)
public:
    TQuarvelActionSheetButton();
    ~TQuarvelActionSheetButton() override;
    /// Takes the default text "Button n" from its place once it is in a collection.
    void SetCollection(fw::TCollection* Value) override;
    /// From another sheet item: every published value.
    void Assign(fw::TPersistent* Source) override;

    const QString& Text() const { return FText; }
    void SetText(const QString& Value);
    /// By default bsPrimary.
    TQuarvelButtonStyle ButtonStyle() const { return FButtonStyle; }
    void SetButtonStyle(TQuarvelButtonStyle Value);
    /// By default blTextOnly.
    TQuarvelButtonLayout ButtonLayout() const { return FButtonLayout; }
    void SetButtonLayout(TQuarvelButtonLayout Value);
    /// By default true.
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    /// An invisible item gets no button. By default true; a bound custom action decides it.
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    /// By default empty.
    const QString& Hint() const { return FHint; }
    void SetHint(const QString& Value);
    /// Free for the application. By default 0.
    qint64 Tag() const { return FTag; }
    void SetTag(qint64 Value) { FTag = Value; }
    /// The action the item's button runs instead of reporting the click. By default none; a
    /// freed action is forgotten.
    fw::TBasicAction* Action() const { return qobject_cast<fw::TBasicAction*>(FAction.data()); }
    void SetAction(fw::TBasicAction* Value);
    /// Owned; the setter copies. Copied into the item's button.
    TQuarvelImageSettings* ImageSettings() const { return FImageSettings.get(); }
    void SetImageSettings(TQuarvelImageSettings* Value);

    /// The button made for the item, or nullptr (invisible, or before the sheet built it).
    TQuarvelAdvancedButton* Button() const { return FButton; }

protected:
    QString GetDisplayName() const override;

private:
    friend class TQuarvelActionSheet;

    TQuarvelActionSheet* Sheet() const;
    /// Passes the item's values to its button, then has the sheet rebuild.
    void SyncButton();
    void ImageSettingsChanged(fw::TObject* Sender);

    QString FText;
    TQuarvelButtonStyle FButtonStyle = TQuarvelButtonStyle::bsPrimary;
    TQuarvelButtonLayout FButtonLayout = TQuarvelButtonLayout::blTextOnly;
    bool FEnabled = true;
    bool FVisible = true;
    QString FHint;
    qint64 FTag = 0;
    // A plain object: the removal notice arrives from the action's base destructor.
    QPointer<QObject> FAction;
    std::unique_ptr<TQuarvelImageSettings> FImageSettings;
    QPointer<TQuarvelAdvancedButton> FButton;
    bool FNamed = false;
};

class TQuarvelActionSheetButtons : public fw::TOwnedCollection {
    Q_OBJECT
public:
    explicit TQuarvelActionSheetButtons(fw::TPersistent* AOwner);
    TQuarvelActionSheetButton* Add();
    TQuarvelActionSheetButton* GetItem(int32_t Index) const;
    void SetItem(int32_t Index, TQuarvelActionSheetButton* Value);

protected:
    /// Any change of the collection rebuilds the owning sheet's buttons.
    void Update(fw::TCollectionItem* Item) override;
};

class TQuarvelActionSheet : public fw::TComponent {
    Q_OBJECT
    Q_MOC_INCLUDE("core/Quarvel.StyleController.h")
    Q_PROPERTY(Quarvel::TQuarvelActionSheetButtons* Buttons READ Buttons WRITE SetButtons)
    Q_PROPERTY(Quarvel::TQuarvelStyleController* StyleController READ StyleController WRITE SetStyleController)
    Q_PROPERTY(bool Active READ Active WRITE SetActive)
    Q_CLASSINFO("default:Active", "false")
    Q_PROPERTY(float AnimationDuration READ AnimationDuration WRITE SetAnimationDuration)
    Q_CLASSINFO("default:AnimationDuration", "0.3")
    Q_PROPERTY(float DimOpacity READ DimOpacity WRITE SetDimOpacity)
    Q_CLASSINFO("default:DimOpacity", "0.5")
    Q_PROPERTY(float MaxWidth READ MaxWidth WRITE SetMaxWidth)
    Q_CLASSINFO("default:MaxWidth", "560")
    Q_PROPERTY(float MarginLeftRight READ MarginLeftRight WRITE SetMarginLeftRight)
    Q_CLASSINFO("default:MarginLeftRight", "10")
    Q_PROPERTY(uint SheetBackgroundColor READ SheetBackgroundColor WRITE SetSheetBackgroundColor)
    Q_CLASSINFO("default:SheetBackgroundColor", "$FFFFFFFF")
    Q_PROPERTY(float SheetCornerRadius READ SheetCornerRadius WRITE SetSheetCornerRadius)
    Q_CLASSINFO("default:SheetCornerRadius", "12")
    Q_PROPERTY(float SheetPadding READ SheetPadding WRITE SetSheetPadding)
    Q_CLASSINFO("default:SheetPadding", "16")
    Q_PROPERTY(float ContentSpacing READ ContentSpacing WRITE SetContentSpacing)
    Q_CLASSINFO("default:ContentSpacing", "8")
    Q_PROPERTY(QString CloseButtonText READ CloseButtonText WRITE SetCloseButtonText)
    Q_CLASSINFO("default:CloseButtonText", "Close")
    Q_PROPERTY(Quarvel::AdvancedButtonEnums::TQuarvelButtonStyle CloseButtonStyle READ CloseButtonStyle WRITE
            SetCloseButtonStyle)
    Q_CLASSINFO("default:CloseButtonStyle", "bsSecondary")
    Q_PROPERTY(float CloseButtonHeight READ CloseButtonHeight WRITE SetCloseButtonHeight)
    Q_CLASSINFO("default:CloseButtonHeight", "44")
    Q_PROPERTY(fw::TNotifyEvent OnShow READ OnShow WRITE SetOnShow)
    Q_PROPERTY(fw::TNotifyEvent OnHide READ OnHide WRITE SetOnHide)
    Q_PROPERTY(Quarvel::TActionSheetButtonClickEvent OnButtonClick READ OnButtonClick WRITE SetOnButtonClick)
public:
    explicit TQuarvelActionSheet(fw::TComponent* AOwner);
    /// Unsubscribes from the style controller and frees the items; the parts go with the sheet.
    ~TQuarvelActionSheet() override;

    /// Slides the panel in; nothing while active (also while it slides out) or without a host.
    void Show();
    /// Slides the panel away and calls OnHide at once; the sheet stays active until it is gone.
    void Hide();
    /// Sizes the content for the visible items without rebuilding their buttons.
    void RecalculateContentHeight();

    /// Assigning copies the items.
    TQuarvelActionSheetButtons* Buttons() const { return FButtons.get(); }
    void SetButtons(TQuarvelActionSheetButtons* Value);
    /// Subscribed; its set values go through the sheet's setters. The controller clears the link
    /// when it goes. By default none.
    TQuarvelStyleController* StyleController() const { return FStyleController; }
    void SetStyleController(TQuarvelStyleController* Value);
    /// True from Show until the slide-out has ended; writing it shows or hides.
    bool Active() const { return FActive; }
    void SetActive(bool Value);
    /// Seconds of each slide and fade. By default 0.3.
    float AnimationDuration() const { return FAnimationDuration; }
    void SetAnimationDuration(float Value);
    /// How dark the layer under the panel gets. By default 0.5.
    float DimOpacity() const { return FDimOpacity; }
    void SetDimOpacity(float Value);
    /// By default 560.
    float MaxWidth() const { return FMaxWidth; }
    void SetMaxWidth(float Value);
    /// The least gap to the host's sides. By default 10.
    float MarginLeftRight() const { return FMarginLeftRight; }
    void SetMarginLeftRight(float Value);
    /// By default $FFFFFFFF.
    fw::TAlphaColor SheetBackgroundColor() const { return FSheetBackgroundColor; }
    void SetSheetBackgroundColor(fw::TAlphaColor Value);
    /// The radius of the panel's top corners. By default 12.
    float SheetCornerRadius() const { return FSheetCornerRadius; }
    void SetSheetCornerRadius(float Value);
    /// By default 16 on every side.
    float SheetPadding() const { return FSheetPadding; }
    void SetSheetPadding(float Value);
    /// The gap between the item buttons and the Close button. By default 8.
    float ContentSpacing() const { return FContentSpacing; }
    void SetContentSpacing(float Value);
    /// By default "Close".
    const QString& CloseButtonText() const { return FCloseButtonText; }
    void SetCloseButtonText(const QString& Value);
    /// By default bsSecondary.
    TQuarvelButtonStyle CloseButtonStyle() const { return FCloseButtonStyle; }
    void SetCloseButtonStyle(TQuarvelButtonStyle Value);
    /// By default 44.
    float CloseButtonHeight() const { return FCloseButtonHeight; }
    void SetCloseButtonHeight(float Value);

    /// Called at the end of Show.
    TActionSheetShowEvent OnShow() const { return FOnShow; }
    void SetOnShow(const TActionSheetShowEvent& Value) { FOnShow = Value; }
    /// Called when Hide starts the slide-out.
    TActionSheetHideEvent OnHide() const { return FOnHide; }
    void SetOnHide(const TActionSheetHideEvent& Value) { FOnHide = Value; }
    /// Called when a button without an action is clicked, before the sheet hides.
    TActionSheetButtonClickEvent OnButtonClick() const { return FOnButtonClick; }
    void SetOnButtonClick(const TActionSheetButtonClickEvent& Value) { FOnButtonClick = Value; }

    // The parts, nullptr before they are built (or after their host freed them).
    fw::TRectangle* Overlay() const { return FOverlay; }
    fw::TRectangle* DimLayer() const { return FDimLayer; }
    fw::TRectangle* SheetPanel() const { return FSheetPanel; }
    fw::TLayout* SheetLayout() const { return FSheetLayout; }
    fw::TLayout* ContentLayout() const { return FContentLayout; }
    TQuarvelAdvancedButton* CloseButton() const { return FCloseButton; }

    void Loaded() override;

protected:
    void Notification(fw::TComponent* AComponent, fw::TOperation Operation) override;

private:
    friend class TQuarvelActionSheetButton;
    friend class TQuarvelActionSheetButtons;

    bool IsDestroying() const;
    bool IsLoading() const;
    bool IsDesigning() const;
    fw::TFmxObject* FindSheetHost() const;
    void BuildSheet();
    void BuildPanel();
    void BuildAnimations();
    void LayoutSheet();
    void UpdateSheetLayout();
    /// At design time, items bound to custom actions follow their Visible; true when that rebuilt.
    bool SyncActionVisibility();
    /// Rebuilds now, or once the running click of one of the sheet's buttons has returned.
    void RebuildButtons();
    void RebuildButtonsNow();
    bool IsButtonClickRunning() const;
    void FreeItemButtons();
    TQuarvelAdvancedButton* MakeItemButton(TQuarvelActionSheetButton* Item, int32_t Index, int32_t Row);
    float ContentHeightFor(int32_t ButtonCount) const;
    void ButtonClicked(fw::TObject* Sender);
    void HideClicked(fw::TObject* Sender);
    /// Escape and the back key hide the sheet, as its close button does.
    void OverlayKeyUp(fw::TObject* Sender, uint16_t& Key, QChar& KeyChar, fw::TShiftState Shift);
    void SlideOutFinished(fw::TObject* Sender);
    void OverlayResized(fw::TObject* Sender);
    void OverlayPainted(fw::TObject* Sender, fw::TCanvas* Canvas, const fw::TRectF& ARect);
    void ApplySheetControllerStyles(fw::TObject* Sender);

    std::unique_ptr<TQuarvelActionSheetButtons> FButtons;
    TQuarvelStyleController* FStyleController = nullptr;
    bool FActive = false;
    float FAnimationDuration = 0.3f;
    float FDimOpacity = 0.5f;
    float FMaxWidth = 560;
    float FMarginLeftRight = 10;
    fw::TAlphaColor FSheetBackgroundColor = 0xFFFFFFFF;
    float FSheetCornerRadius = 12;
    float FSheetPadding = 16;
    float FContentSpacing = 8;
    QString FCloseButtonText = QStringLiteral("Close");
    TQuarvelButtonStyle FCloseButtonStyle = TQuarvelButtonStyle::bsSecondary;
    float FCloseButtonHeight = 44;
    TActionSheetShowEvent FOnShow;
    TActionSheetHideEvent FOnHide;
    TActionSheetButtonClickEvent FOnButtonClick;

    // The parts live in the host's tree, which may free them first: every link is guarded.
    QPointer<fw::TRectangle> FOverlay;
    // The overlay as a component, only ever compared: while the overlay is being freed its
    // QPointer can no longer be read as a rectangle.
    const fw::TComponent* FOverlayComponent = nullptr;
    QPointer<fw::TRectangle> FDimLayer;
    QPointer<fw::TFloatAnimation> FFadeIn;
    QPointer<fw::TFloatAnimation> FFadeOut;
    QPointer<fw::TRectangle> FSheetPanel;
    QPointer<fw::TLayout> FSheetLayout;
    QPointer<fw::TLayout> FContentLayout;
    QPointer<TQuarvelAdvancedButton> FCloseButton;
    QPointer<fw::TFloatAnimation> FSlideIn;
    QPointer<fw::TFloatAnimation> FSlideOut;
    // Every item button made by the last rebuild, including those whose item has gone since.
    QList<QPointer<TQuarvelAdvancedButton>> FItemButtons;
    bool FRebuildQueued = false;
};

void RegisterActionSheetClasses();

} // namespace Quarvel
