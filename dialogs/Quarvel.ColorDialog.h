#pragma once
// The colour dialog, a non-visual component that shows a colour picker with a title and OK and
// Cancel buttons on a popup card and hands the outcome to a callback; and the colour button, a
// swatch with its hex text that opens such a dialog and takes the colour chosen with OK.

#include "controls/Quarvel.ButtonStyle.h"
#include "core/Quarvel.CSSHolder.h"
#include "core/Quarvel.StyleController.Link.h"
#include "dialogs/Quarvel.ColorPicker.h"
#include "dialogs/Quarvel.DialogButton.h"

#include "framework/Classes.h"
#include "framework/Controls.h"
#include "framework/Event.h"
#include "framework/Threads.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

namespace fw {
class TBitmap;
class TFont;
class TLayout;
class TMessageBase;
class TStringList;
class TStrings;
class TText;
} // namespace fw

namespace Quarvel {

class TQuarvelPopupFrame;
class TQuarvelStyleController;

/// Called once a showing has closed: whether it ended with OK, and the dialog's colour then.
using TQuarvelColorDialogResultProc = std::function<void(bool AOK, fw::TAlphaColor AColor)>;
using TQuarvelColorDialogCloseEvent = fw::TEvent<void(fw::TObject* Sender, bool AOK)>;

class TQuarvelColorDialog : public fw::TComponent {
    Q_OBJECT
    Q_MOC_INCLUDE("core/Quarvel.StyleController.h")
    Q_MOC_INCLUDE("framework/Strings.h")
    Q_PROPERTY(uint Color READ Color WRITE SetColor)
    Q_CLASSINFO("default:Color", "$FF0D6EFD")
    Q_PROPERTY(QString Title READ Title WRITE SetTitle)
    Q_CLASSINFO("default:Title", "Choose a colour")
    Q_PROPERTY(Quarvel::ColorPickerEnums::TQuarvelColorPickerMode Mode READ Mode WRITE SetMode)
    Q_CLASSINFO("default:Mode", "cpmSquare")
    Q_PROPERTY(bool ShowAlpha READ ShowAlpha WRITE SetShowAlpha)
    Q_CLASSINFO("default:ShowAlpha", "true")
    Q_PROPERTY(bool ShowHexEdit READ ShowHexEdit WRITE SetShowHexEdit)
    Q_CLASSINFO("default:ShowHexEdit", "true")
    Q_PROPERTY(bool ShowSwatches READ ShowSwatches WRITE SetShowSwatches)
    Q_CLASSINFO("default:ShowSwatches", "true")
    Q_PROPERTY(bool ShowThemeSwatches READ ShowThemeSwatches WRITE SetShowThemeSwatches)
    Q_CLASSINFO("default:ShowThemeSwatches", "true")
    Q_PROPERTY(bool ShowRecent READ ShowRecent WRITE SetShowRecent)
    Q_CLASSINFO("default:ShowRecent", "true")
    Q_PROPERTY(int RecentCount READ RecentCount WRITE SetRecentCount)
    Q_CLASSINFO("default:RecentCount", "8")
    Q_PROPERTY(fw::TStrings* Swatches READ Swatches WRITE SetSwatches)
    Q_PROPERTY(float PopupWidth READ PopupWidth WRITE SetPopupWidth)
    Q_CLASSINFO("default:PopupWidth", "320")
    Q_PROPERTY(float AreaHeight READ AreaHeight WRITE SetAreaHeight)
    Q_CLASSINFO("default:AreaHeight", "180")
    Q_PROPERTY(uint BackgroundColor READ BackgroundColor WRITE SetBackgroundColor)
    Q_CLASSINFO("default:BackgroundColor", "$80000000")
    Q_PROPERTY(uint PopupBackgroundColor READ PopupBackgroundColor WRITE SetPopupBackgroundColor)
    Q_CLASSINFO("default:PopupBackgroundColor", "$FFFFFFFF")
    Q_PROPERTY(float PopupCornerRadius READ PopupCornerRadius WRITE SetPopupCornerRadius)
    Q_CLASSINFO("default:PopupCornerRadius", "10")
    Q_PROPERTY(uint TextColor READ TextColor WRITE SetTextColor)
    Q_CLASSINFO("default:TextColor", "0")
    Q_PROPERTY(bool CloseOnBackgroundClick READ CloseOnBackgroundClick WRITE SetCloseOnBackgroundClick)
    Q_CLASSINFO("default:CloseOnBackgroundClick", "true")
    Q_PROPERTY(QString OKText READ OKText WRITE SetOKText)
    Q_CLASSINFO("default:OKText", "OK")
    Q_PROPERTY(QString CancelText READ CancelText WRITE SetCancelText)
    Q_CLASSINFO("default:CancelText", "Cancel")
    Q_PROPERTY(Quarvel::TQuarvelStyleController* StyleController READ StyleController WRITE SetStyleController)
    Q_PROPERTY(fw::TNotifyEvent OnShow READ OnShow WRITE SetOnShow)
    Q_PROPERTY(fw::TNotifyEvent OnChange READ OnChange WRITE SetOnChange)
    Q_PROPERTY(Quarvel::TQuarvelColorDialogCloseEvent OnClose READ OnClose WRITE SetOnClose)
public:
    explicit TQuarvelColorDialog(fw::TComponent* AOwner);
    /// Closes its own showing popup silently: no OnClose and no callback.
    ~TQuarvelColorDialog() override;

    // Every setting but Swatches and StyleController is a plain value read at the next ShowAsync.
    /// The colour a showing starts with; becomes the chosen colour on OK. By default $FF0D6EFD.
    fw::TAlphaColor Color() const { return FColor; }
    void SetColor(fw::TAlphaColor Value) { FColor = Value; }
    /// Above the picker; empty hides it. By default "Choose a colour".
    const QString& Title() const { return FTitle; }
    void SetTitle(const QString& Value) { FTitle = Value; }
    /// The picker's settings, passed on at each showing; by default as the picker's own, except
    /// AreaHeight (180).
    TQuarvelColorPickerMode Mode() const { return FMode; }
    void SetMode(TQuarvelColorPickerMode Value) { FMode = Value; }
    bool ShowAlpha() const { return FShowAlpha; }
    void SetShowAlpha(bool Value) { FShowAlpha = Value; }
    bool ShowHexEdit() const { return FShowHexEdit; }
    void SetShowHexEdit(bool Value) { FShowHexEdit = Value; }
    bool ShowSwatches() const { return FShowSwatches; }
    void SetShowSwatches(bool Value) { FShowSwatches = Value; }
    bool ShowThemeSwatches() const { return FShowThemeSwatches; }
    void SetShowThemeSwatches(bool Value) { FShowThemeSwatches = Value; }
    bool ShowRecent() const { return FShowRecent; }
    void SetShowRecent(bool Value) { FShowRecent = Value; }
    int32_t RecentCount() const { return FRecentCount; }
    void SetRecentCount(int32_t Value) { FRecentCount = Value; }
    /// The own swatch row, one colour text per line; empty by default. The setter copies.
    fw::TStrings* Swatches() const;
    void SetSwatches(fw::TStrings* Value);
    float AreaHeight() const { return FAreaHeight; }
    void SetAreaHeight(float Value) { FAreaHeight = Value; }
    /// Width of the popup; the content is max(120, PopupWidth - 40) wide. By default 320.
    float PopupWidth() const { return FPopupWidth; }
    void SetPopupWidth(float Value) { FPopupWidth = Value; }
    /// The dimmed overlay; by default $80000000.
    fw::TAlphaColor BackgroundColor() const { return FBackgroundColor; }
    void SetBackgroundColor(fw::TAlphaColor Value) { FBackgroundColor = Value; }
    /// By default $FFFFFFFF.
    fw::TAlphaColor PopupBackgroundColor() const { return FPopupBackgroundColor; }
    void SetPopupBackgroundColor(fw::TAlphaColor Value) { FPopupBackgroundColor = Value; }
    /// By default 10.
    float PopupCornerRadius() const { return FPopupCornerRadius; }
    void SetPopupCornerRadius(float Value) { FPopupCornerRadius = Value; }
    /// The title's colour; 0 (the default) contrasts with the popup.
    fw::TAlphaColor TextColor() const { return FTextColor; }
    void SetTextColor(fw::TAlphaColor Value) { FTextColor = Value; }
    /// A click on the overlay cancels. By default true.
    bool CloseOnBackgroundClick() const { return FCloseOnBackgroundClick; }
    void SetCloseOnBackgroundClick(bool Value) { FCloseOnBackgroundClick = Value; }
    /// By default "OK" and "Cancel".
    const QString& OKText() const { return FOKText; }
    void SetOKText(const QString& Value) { FOKText = Value; }
    const QString& CancelText() const { return FCancelText; }
    void SetCancelText(const QString& Value) { FCancelText = Value; }
    /// Read at each showing and handed to the picker; never subscribed. Cleared by free
    /// notification. By default none.
    TQuarvelStyleController* StyleController() const { return FStyleController; }
    void SetStyleController(TQuarvelStyleController* Value);

    /// Fired by ShowAsync once the content is built, before the popup opens.
    fw::TNotifyEvent OnShow() const { return FOnShow; }
    void SetOnShow(const fw::TNotifyEvent& Value) { FOnShow = Value; }
    /// Fired with the dialog as Sender on every OnChange of its picker, drags included.
    fw::TNotifyEvent OnChange() const { return FOnChange; }
    void SetOnChange(const fw::TNotifyEvent& Value) { FOnChange = Value; }
    /// Fired once the popup has closed, before the ShowAsync callback.
    TQuarvelColorDialogCloseEvent OnClose() const { return FOnClose; }
    void SetOnClose(const TQuarvelColorDialogCloseEvent& Value) { FOnClose = Value; }

    /// Shows the dialog and returns at once; ACallback (may be empty) runs when the popup has
    /// closed. Dropped, without a callback ever, while showing or when no popup could appear.
    void ShowAsync(TQuarvelColorDialogResultProc ACallback);
    /// Closes a showing dialog as cancelled.
    void Close();
    /// The picker's colour while it exists, else Color.
    fw::TAlphaColor CurrentColor() const;
    /// From ShowAsync until the popup has closed, else nullptr.
    TQuarvelColorPicker* Picker() const { return FPicker; }
    /// True from a ShowAsync that showed a popup until that popup has closed.
    bool IsShowing() const { return FIsShowing; }
    /// Carried from one showing to the next, most recent first; empty at start.
    const QList<fw::TAlphaColor>& RecentColors() const { return FRecentColors; }
    void SetRecentColors(const QList<fw::TAlphaColor>& Value) { FRecentColors = Value; }

protected:
    void Notification(fw::TComponent* AComponent, fw::TOperation Operation) override;

private:
    fw::TAlphaColor OverlayColor() const;
    fw::TAlphaColor PopupColor() const;
    float CornerRadius() const;
    fw::TAlphaColor TitleColor() const;
    void ApplyTitleFont();
    void BuildPickerContent();
    void FitPickerContent();
    void ForgetContent();
    bool CanClosePopup(TQuarvelMessageResult AResult);
    void PopupClosed(TQuarvelMessageResult AResult, const TQuarvelColorDialogResultProc& ACallback);
    void PickerChange(fw::TObject* Sender);
    void PickerResized(fw::TObject* Sender);

    fw::TAlphaColor FColor = 0xFF0D6EFD;
    QString FTitle = QStringLiteral("Choose a colour");
    TQuarvelColorPickerMode FMode = TQuarvelColorPickerMode::cpmSquare;
    bool FShowAlpha = true;
    bool FShowHexEdit = true;
    bool FShowSwatches = true;
    bool FShowThemeSwatches = true;
    bool FShowRecent = true;
    int32_t FRecentCount = 8;
    std::unique_ptr<fw::TStringList> FSwatches;
    float FPopupWidth = 320;
    float FAreaHeight = 180;
    fw::TAlphaColor FBackgroundColor = 0x80000000;
    fw::TAlphaColor FPopupBackgroundColor = 0xFFFFFFFF;
    float FPopupCornerRadius = 10;
    fw::TAlphaColor FTextColor = 0;
    bool FCloseOnBackgroundClick = true;
    QString FOKText = QStringLiteral("OK");
    QString FCancelText = QStringLiteral("Cancel");
    TQuarvelStyleController* FStyleController = nullptr;
    fw::TNotifyEvent FOnShow;
    fw::TNotifyEvent FOnChange;
    TQuarvelColorDialogCloseEvent FOnClose;

    std::unique_ptr<TQuarvelDialogButtonConfig> FOKConfig;
    std::unique_ptr<TQuarvelDialogButtonConfig> FCancelConfig;
    QList<fw::TAlphaColor> FRecentColors;

    // The current showing's content, owned by this dialog and freed with the popup's overlay.
    fw::TLayout* FContent = nullptr;
    fw::TText* FTitleText = nullptr;
    TQuarvelColorPicker* FPicker = nullptr;
    QPointer<TQuarvelPopupFrame> FFrame;
    bool FIsShowing = false;

    // What OK recorded: the content is gone by the time the close callback runs.
    bool FPendingOK = false;
    fw::TAlphaColor FPendingColor = 0;
    QList<fw::TAlphaColor> FPendingRecent;
};

class TQuarvelColorButton : public fw::TControl, public TQuarvelCSSClient {
    Q_OBJECT
    Q_MOC_INCLUDE("core/Quarvel.StyleController.h")
    Q_MOC_INCLUDE("framework/Canvas.h")
    Q_PROPERTY(uint Color READ Color WRITE SetColor)
    Q_CLASSINFO("default:Color", "$FF0D6EFD")
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(bool ShowText READ ShowText WRITE SetShowText)
    Q_CLASSINFO("default:ShowText", "true")
    Q_PROPERTY(bool ShowArrow READ ShowArrow WRITE SetShowArrow)
    Q_CLASSINFO("default:ShowArrow", "true")
    Q_PROPERTY(float CornerRadius READ CornerRadius WRITE SetCornerRadius)
    Q_CLASSINFO("default:CornerRadius", "6")
    Q_PROPERTY(uint BackgroundColor READ BackgroundColor WRITE SetBackgroundColor)
    Q_CLASSINFO("default:BackgroundColor", "0")
    Q_PROPERTY(uint BorderColor READ BorderColor WRITE SetBorderColor)
    Q_CLASSINFO("default:BorderColor", "$FFCED4DA")
    Q_PROPERTY(uint TextColor READ TextColor WRITE SetTextColor)
    Q_CLASSINFO("default:TextColor", "$FF212529")
    Q_PROPERTY(Quarvel::AdvancedButtonEnums::TQuarvelButtonStyle AccentStyle READ AccentStyle WRITE SetAccentStyle)
    Q_CLASSINFO("default:AccentStyle", "bsPrimary")
    Q_PROPERTY(uint AccentColor READ AccentColor WRITE SetAccentColor)
    Q_CLASSINFO("default:AccentColor", "$FF0D6EFD")
    Q_PROPERTY(bool FollowStyle READ FollowStyle WRITE SetFollowStyle)
    Q_CLASSINFO("default:FollowStyle", "true")
    Q_PROPERTY(fw::TFont* Font READ Font WRITE SetFont)
    Q_PROPERTY(Quarvel::TQuarvelColorDialog* ColorDialog READ ColorDialog WRITE SetColorDialog)
    Q_PROPERTY(QString DialogTitle READ DialogTitle WRITE SetDialogTitle)
    Q_CLASSINFO("default:DialogTitle", "Choose a colour")
    Q_PROPERTY(bool ShowAlpha READ ShowAlpha WRITE SetShowAlpha)
    Q_CLASSINFO("default:ShowAlpha", "true")
    Q_PROPERTY(Quarvel::TQuarvelStyleController* StyleController READ StyleController WRITE SetStyleController)
    Q_PROPERTY(Quarvel::TQuarvelCSS* QuarvelCSS READ QuarvelCSS WRITE SetQuarvelCSS)
    Q_PROPERTY(int LayoutIndex READ LayoutIndex WRITE SetLayoutIndex)
    Q_CLASSINFO("default:LayoutIndex", "-1")
    Q_PROPERTY(fw::TNotifyEvent OnChanged READ OnChanged WRITE SetOnChanged)
public:
    explicit TQuarvelColorButton(fw::TComponent* AOwner);
    ~TQuarvelColorButton() override;

    /// By default $FF0D6EFD; a change repaints and, unless loading, fires OnChanged.
    fw::TAlphaColor Color() const { return FColor; }
    void SetColor(fw::TAlphaColor Value);
    /// Shown beside the swatch; empty (the default) shows the colour's hex text.
    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& Value);
    /// The text beside the swatch; by default true.
    bool ShowText() const { return FShowText; }
    void SetShowText(bool Value);
    /// The drop-down arrow; by default true.
    bool ShowArrow() const { return FShowArrow; }
    void SetShowArrow(bool Value);
    /// By default 6; negative values are ignored.
    float CornerRadius() const { return FCornerRadius; }
    void SetCornerRadius(float Value);
    /// 0 (the default): none, or a tint of the theme text when following the style.
    fw::TAlphaColor BackgroundColor() const { return FBackgroundColor; }
    void SetBackgroundColor(fw::TAlphaColor Value);
    /// By default $FFCED4DA.
    fw::TAlphaColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(fw::TAlphaColor Value);
    /// By default $FF212529.
    fw::TAlphaColor TextColor() const { return FTextColor; }
    void SetTextColor(fw::TAlphaColor Value);
    /// The focus ring's colour; by default bsPrimary.
    TQuarvelButtonStyle AccentStyle() const { return FAccentStyle; }
    void SetAccentStyle(TQuarvelButtonStyle Value);
    /// Counts under bsCustomColour only; by default $FF0D6EFD.
    fw::TAlphaColor AccentColor() const { return FAccentColor; }
    void SetAccentColor(fw::TAlphaColor Value);
    /// Follows the platform style's text and background colours; by default true.
    bool FollowStyle() const { return FFollowStyle; }
    void SetFollowStyle(bool Value);
    /// Size 14 by default. Owned; the setter copies; every change repaints.
    fw::TFont* Font() const { return FFont.get(); }
    void SetFont(fw::TFont* Value);
    /// A dialog to use as it is instead of the own one; by default none.
    TQuarvelColorDialog* ColorDialog() const { return FColorDialog; }
    void SetColorDialog(TQuarvelColorDialog* Value);
    /// The own dialog's Title; by default "Choose a colour".
    const QString& DialogTitle() const { return FDialogTitle; }
    void SetDialogTitle(const QString& Value) { FDialogTitle = Value; }
    /// The own dialog's ShowAlpha; by default true.
    bool ShowAlpha() const { return FShowAlpha; }
    void SetShowAlpha(bool Value) { FShowAlpha = Value; }
    /// Its colour-picker group themes the button and, through the own dialog, the picker.
    TQuarvelStyleController* StyleController() const { return FStyleController; }
    void SetStyleController(TQuarvelStyleController* Value);
    /// Fired through DoChanged.
    fw::TNotifyEvent OnChanged() const { return FOnChanged; }
    void SetOnChanged(const fw::TNotifyEvent& Value) { FOnChanged = Value; }

    /// The linked ColorDialog, else the own one (made on the first call), which takes
    /// DialogTitle, ShowAlpha and StyleController at every call.
    TQuarvelColorDialog* Dialog();
    /// Opens the dialog preset with Color; OK with another colour stores it and fires OnChanged.
    void ShowDialog();
    void ApplyThemeColors();

    /// Where the swatch and the text are drawn, in local coordinates.
    fw::TRectF SwatchRect() const;
    fw::TRectF TextRect() const;
    /// Caption, or the hex text of Color when Caption is empty.
    QString DisplayText() const;

    void Loaded() override;
    void MouseDown(fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y) override;
    void MouseUp(fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y) override;
    void KeyDown(uint16_t& Key, QChar& KeyChar, fw::TShiftState Shift) override;
    void DoEnter() override;
    void DoExit() override;
    void DoMouseEnter() override;
    void DoMouseLeave() override;

protected:
    void Notification(fw::TComponent* AComponent, fw::TOperation Operation) override;
    void DoRootChanged() override;
    void Paint() override;
    virtual void DoChanged();

private:
    bool IsLoading() const;
    bool IsDestroying() const;
    float ArrowRoom() const { return FShowArrow ? 18.0f : 0.0f; }
    fw::TAlphaColor EffectiveTextColor() const;
    fw::TAlphaColor EffectiveFrameColor() const;
    fw::TAlphaColor EffectiveBackground() const;
    fw::TAlphaColor EffectiveAccentColor() const;
    void FillChecker(fw::TCanvas* ACanvas, const fw::TRectF& R, float Radius);
    void ApplyColorButtonStyles();
    void StyleControllerChanged(fw::TObject* Sender);
    void StyleChangedHandler(fw::TObject* Sender, fw::TMessageBase* Message);
    void FontChanged(fw::TObject* Sender);
    void DialogClosed(bool AOK, fw::TAlphaColor AColor);
    std::unique_ptr<fw::TFont> FFont;
    fw::TAlphaColor FColor = 0xFF0D6EFD;
    QString FCaption;
    bool FShowText = true;
    bool FShowArrow = true;
    float FCornerRadius = 6;
    fw::TAlphaColor FBackgroundColor = 0;
    fw::TAlphaColor FBorderColor = 0xFFCED4DA;
    fw::TAlphaColor FTextColor = 0xFF212529;
    TQuarvelButtonStyle FAccentStyle = TQuarvelButtonStyle::bsPrimary;
    fw::TAlphaColor FAccentColor = 0xFF0D6EFD;
    bool FFollowStyle = true;
    TQuarvelColorDialog* FColorDialog = nullptr;
    TQuarvelColorDialog* FOwnDialog = nullptr;
    QString FDialogTitle = QStringLiteral("Choose a colour");
    bool FShowAlpha = true;
    TQuarvelStyleControllerLink FStyleController { this,
        fw::TNotifyEvent(this, &TQuarvelColorButton::StyleControllerChanged) };
    fw::TNotifyEvent FOnChanged;

    bool FHot = false;
    bool FButtonDown = false;
    fw::TAlphaColor FThemeText = 0;
    fw::TAlphaColor FThemeBack = 0;
    std::unique_ptr<fw::TBitmap> FChecker;
    int32_t FStyleChangedID = 0;
    // A dialog linked from elsewhere may outlive the button; its callback checks this first.
    fw::TLivenessToken FAlive;
};

/// Makes the colour dialog and the colour button known to form streams.
void RegisterColorDialogClasses();

} // namespace Quarvel
