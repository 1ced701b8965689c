#pragma once
// The popup component: names one of the form's own controls, keeps it hidden until shown, and
// shows it on a popup card with the component's size, placement, colours and buttons.

#include "dialogs/Quarvel.DialogButton.h"
#include "dialogs/Quarvel.Popup.Frame.h"

#include "framework/Classes.h"
#include "framework/Event.h"

#include <QPointer>

#include <functional>
#include <memory>

namespace fw {
class TControl;
}

namespace Quarvel {

class TQuarvelStyleController;

/// The nine button configurations of a popup, each owned.
class TQuarvelPopupButtons : public fw::TPersistent {
    Q_OBJECT
    Q_PROPERTY(Quarvel::TQuarvelDialogButtonConfig* OK READ OK)
    Q_PROPERTY(Quarvel::TQuarvelDialogButtonConfig* Cancel READ Cancel)
    Q_PROPERTY(Quarvel::TQuarvelDialogButtonConfig* Yes READ Yes)
    Q_PROPERTY(Quarvel::TQuarvelDialogButtonConfig* No READ No)
    Q_PROPERTY(Quarvel::TQuarvelDialogButtonConfig* Abort READ Abort)
    Q_PROPERTY(Quarvel::TQuarvelDialogButtonConfig* Retry READ Retry)
    Q_PROPERTY(Quarvel::TQuarvelDialogButtonConfig* Ignore READ Ignore)
    Q_PROPERTY(Quarvel::TQuarvelDialogButtonConfig* Close READ Close)
    Q_PROPERTY(Quarvel::TQuarvelDialogButtonConfig* Custom READ Custom)
public:
    TQuarvelPopupButtons();
    ~TQuarvelPopupButtons() override;
    /// From other popup buttons: all nine configurations.
    void Assign(fw::TPersistent* Source) override;
    /// "OK" bsPrimary, "Cancel" bsSecondary, "Yes" bsPrimary, "No" bsSecondary, "Abort" bsDanger,
    /// "Retry" bsPrimary, "Ignore" bsSecondary, "Close" bsPrimary and "Custom" bsSecondary; the
    /// other settings stay.
    void ResetDefaults();

    TQuarvelDialogButtonConfig* OK() const { return FOK.get(); }
    TQuarvelDialogButtonConfig* Cancel() const { return FCancel.get(); }
    TQuarvelDialogButtonConfig* Yes() const { return FYes.get(); }
    TQuarvelDialogButtonConfig* No() const { return FNo.get(); }
    TQuarvelDialogButtonConfig* Abort() const { return FAbort.get(); }
    TQuarvelDialogButtonConfig* Retry() const { return FRetry.get(); }
    TQuarvelDialogButtonConfig* Ignore() const { return FIgnore.get(); }
    /// Shown by no button set; handed to the popup like the others.
    TQuarvelDialogButtonConfig* Close() const { return FClose.get(); }
    TQuarvelDialogButtonConfig* Custom() const { return FCustom.get(); }

private:
    std::unique_ptr<TQuarvelDialogButtonConfig> FOK, FCancel, FYes, FNo, FAbort, FRetry, FIgnore, FClose, FCustom;
};

using TQuarvelPopupShowEvent = fw::TNotifyEvent;
using TQuarvelPopupBeforeCloseEvent
    = fw::TEvent<void(fw::TObject* Sender, TQuarvelMessageResult Result, bool& AllowClose)>;
using TQuarvelPopupCloseEvent = fw::TEvent<void(fw::TObject* Sender, TQuarvelMessageResult Result)>;
using TQuarvelPopupCallback = std::function<void()>;

class TQuarvelPopup : public fw::TComponent {
    Q_OBJECT
    Q_MOC_INCLUDE("core/Quarvel.StyleController.h")
    Q_MOC_INCLUDE("framework/Controls.h")
    Q_PROPERTY(Quarvel::TQuarvelStyleController* StyleController READ StyleController WRITE SetStyleController)
    Q_PROPERTY(fw::TControl* Control READ Control WRITE SetControl)
    Q_PROPERTY(bool ShowControl READ ShowControl WRITE SetShowControl)
    Q_CLASSINFO("default:ShowControl", "false")
    Q_PROPERTY(float PopupWidth READ PopupWidth WRITE SetPopupWidth)
    Q_CLASSINFO("default:PopupWidth", "400")
    Q_PROPERTY(float MaxWidth READ MaxWidth WRITE SetMaxWidth)
    Q_CLASSINFO("default:MaxWidth", "0")
    Q_PROPERTY(Quarvel::PopupFrameEnums::TQuarvelPopupDirection Direction READ Direction WRITE SetDirection)
    Q_CLASSINFO("default:Direction", "pdNone")
    Q_PROPERTY(Quarvel::PopupFrameEnums::TQuarvelPopupPlacement Placement READ Placement WRITE SetPlacement)
    Q_CLASSINFO("default:Placement", "ppCenter")
    Q_PROPERTY(float EdgeMargin READ EdgeMargin WRITE SetEdgeMargin)
    Q_CLASSINFO("default:EdgeMargin", "15")
    Q_PROPERTY(bool RespectSafeArea READ RespectSafeArea WRITE SetRespectSafeArea)
    Q_CLASSINFO("default:RespectSafeArea", "true")
    Q_PROPERTY(float PopupHeight READ PopupHeight WRITE SetPopupHeight)
    Q_CLASSINFO("default:PopupHeight", "300")
    Q_PROPERTY(bool AutoHeight READ AutoHeight WRITE SetAutoHeight)
    Q_CLASSINFO("default:AutoHeight", "false")
    Q_PROPERTY(float DesignHeight READ DesignHeight WRITE SetDesignHeight)
    Q_CLASSINFO("default:DesignHeight", "300")
    Q_PROPERTY(uint BackgroundColor READ BackgroundColor WRITE SetBackgroundColor)
    Q_CLASSINFO("default:BackgroundColor", "$80000000")
    Q_PROPERTY(uint PopupBackgroundColor READ PopupBackgroundColor WRITE SetPopupBackgroundColor)
    Q_CLASSINFO("default:PopupBackgroundColor", "$FFFFFFFF")
    Q_PROPERTY(float PopupCornerRadius READ PopupCornerRadius WRITE SetPopupCornerRadius)
    Q_CLASSINFO("default:PopupCornerRadius", "10")
    Q_PROPERTY(bool CloseOnBackgroundClick READ CloseOnBackgroundClick WRITE SetCloseOnBackgroundClick)
    Q_CLASSINFO("default:CloseOnBackgroundClick", "true")
    Q_PROPERTY(Quarvel::DialogButtonEnums::TQuarvelMessageButtons ButtonType READ ButtonType WRITE SetButtonType)
    Q_CLASSINFO("default:ButtonType", "mbOK")
    Q_PROPERTY(Quarvel::TQuarvelPopupButtons* Buttons READ Buttons)
    Q_PROPERTY(fw::TNotifyEvent OnShow READ OnShow WRITE SetOnShow)
    Q_PROPERTY(Quarvel::TQuarvelPopupBeforeCloseEvent OnBeforeClose READ OnBeforeClose WRITE SetOnBeforeClose)
    Q_PROPERTY(Quarvel::TQuarvelPopupCloseEvent OnClose READ OnClose WRITE SetOnClose)
    Q_PROPERTY(fw::TNotifyEvent OnOKClick READ OnOKClick WRITE SetOnOKClick)
    Q_PROPERTY(fw::TNotifyEvent OnCancelClick READ OnCancelClick WRITE SetOnCancelClick)
    Q_PROPERTY(fw::TNotifyEvent OnYesClick READ OnYesClick WRITE SetOnYesClick)
    Q_PROPERTY(fw::TNotifyEvent OnNoClick READ OnNoClick WRITE SetOnNoClick)
    Q_PROPERTY(fw::TNotifyEvent OnAbortClick READ OnAbortClick WRITE SetOnAbortClick)
    Q_PROPERTY(fw::TNotifyEvent OnRetryClick READ OnRetryClick WRITE SetOnRetryClick)
    Q_PROPERTY(fw::TNotifyEvent OnIgnoreClick READ OnIgnoreClick WRITE SetOnIgnoreClick)
    Q_PROPERTY(fw::TNotifyEvent OnCloseClick READ OnCloseClick WRITE SetOnCloseClick)
    Q_PROPERTY(fw::TNotifyEvent OnCustomClick READ OnCustomClick WRITE SetOnCustomClick)
public:
    explicit TQuarvelPopup(fw::TComponent* AOwner);
    /// Gives Control back the visibility it had when assigned, and silently closes this
    /// component's open popup, whose buttons point into Buttons.
    ~TQuarvelPopup() override;

    /// Not owned; cleared by free notification. Read when the popup shows; never subscribed.
    TQuarvelStyleController* StyleController() const { return FStyleController; }
    void SetStyleController(TQuarvelStyleController* Value);
    /// The control to show; hidden at run time from the moment it is assigned until shown.
    /// Replacing it gives the previous one back the visibility it had when assigned.
    fw::TControl* Control() const { return FControl; }
    void SetControl(fw::TControl* Value);
    /// Whether Control stays visible on the form at design time. By default false.
    bool ShowControl() const { return FShowControl; }
    void SetShowControl(bool Value);
    /// By default 400; 0 or less is as wide as the space allows.
    float PopupWidth() const { return FPopupWidth; }
    void SetPopupWidth(float Value) { FPopupWidth = Value; }
    /// Upper limit of the width when greater than 0. By default 0.
    float MaxWidth() const { return FMaxWidth; }
    void SetMaxWidth(float Value) { FMaxWidth = Value; }
    /// By default pdNone (a fade).
    TQuarvelPopupDirection Direction() const { return FDirection; }
    void SetDirection(TQuarvelPopupDirection Value) { FDirection = Value; }
    /// By default ppCenter.
    TQuarvelPopupPlacement Placement() const { return FPlacement; }
    void SetPlacement(TQuarvelPopupPlacement Value) { FPlacement = Value; }
    /// Distance from the edges of the space. By default 15.
    float EdgeMargin() const { return FEdgeMargin; }
    void SetEdgeMargin(float Value) { FEdgeMargin = Value; }
    /// Keep clear of the system bars. By default true.
    bool RespectSafeArea() const { return FRespectSafeArea; }
    void SetRespectSafeArea(bool Value) { FRespectSafeArea = Value; }
    /// Requested height when AutoHeight is off and DesignHeight is not positive. By default 300.
    float PopupHeight() const { return FPopupHeight; }
    void SetPopupHeight(float Value) { FPopupHeight = Value; }
    /// Height from the control's: its height + 110, within 150..600. By default false.
    bool AutoHeight() const { return FAutoHeight; }
    void SetAutoHeight(bool Value) { FAutoHeight = Value; }
    /// Requested height when AutoHeight is off and it is greater than 0. By default 300.
    float DesignHeight() const { return FDesignHeight; }
    void SetDesignHeight(float Value) { FDesignHeight = Value; }
    /// Overlay colour, by default $80000000.
    fw::TAlphaColor BackgroundColor() const { return FBackgroundColor; }
    void SetBackgroundColor(fw::TAlphaColor Value) { FBackgroundColor = Value; }
    /// Card colour, by default $FFFFFFFF.
    fw::TAlphaColor PopupBackgroundColor() const { return FPopupBackgroundColor; }
    void SetPopupBackgroundColor(fw::TAlphaColor Value) { FPopupBackgroundColor = Value; }
    /// By default 10.
    float PopupCornerRadius() const { return FPopupCornerRadius; }
    void SetPopupCornerRadius(float Value) { FPopupCornerRadius = Value; }
    /// A click on the dimmed area cancels. By default true.
    bool CloseOnBackgroundClick() const { return FCloseOnBackgroundClick; }
    void SetCloseOnBackgroundClick(bool Value) { FCloseOnBackgroundClick = Value; }
    /// By default mbOK.
    TQuarvelMessageButtons ButtonType() const { return FButtonType; }
    void SetButtonType(TQuarvelMessageButtons Value) { FButtonType = Value; }
    /// Owned; its contents are stored.
    TQuarvelPopupButtons* Buttons() const { return FButtons.get(); }

    /// Called before the popup is built.
    TQuarvelPopupShowEvent OnShow() const { return FOnShow; }
    void SetOnShow(const TQuarvelPopupShowEvent& Value) { FOnShow = Value; }
    /// Asked before each close that is not silent; clearing AllowClose keeps the popup open.
    TQuarvelPopupBeforeCloseEvent OnBeforeClose() const { return FOnBeforeClose; }
    void SetOnBeforeClose(const TQuarvelPopupBeforeCloseEvent& Value) { FOnBeforeClose = Value; }
    /// Called after the popup has closed, unless silently, before the ShowAsync callback.
    TQuarvelPopupCloseEvent OnClose() const { return FOnClose; }
    void SetOnClose(const TQuarvelPopupCloseEvent& Value) { FOnClose = Value; }
    /// Copied into the matching configuration's OnClick at every show (an unassigned event clears
    /// it): the button then runs the event instead of closing the popup.
    fw::TNotifyEvent OnOKClick() const { return FOnOKClick; }
    void SetOnOKClick(const fw::TNotifyEvent& Value) { FOnOKClick = Value; }
    fw::TNotifyEvent OnCancelClick() const { return FOnCancelClick; }
    void SetOnCancelClick(const fw::TNotifyEvent& Value) { FOnCancelClick = Value; }
    fw::TNotifyEvent OnYesClick() const { return FOnYesClick; }
    void SetOnYesClick(const fw::TNotifyEvent& Value) { FOnYesClick = Value; }
    fw::TNotifyEvent OnNoClick() const { return FOnNoClick; }
    void SetOnNoClick(const fw::TNotifyEvent& Value) { FOnNoClick = Value; }
    fw::TNotifyEvent OnAbortClick() const { return FOnAbortClick; }
    void SetOnAbortClick(const fw::TNotifyEvent& Value) { FOnAbortClick = Value; }
    fw::TNotifyEvent OnRetryClick() const { return FOnRetryClick; }
    void SetOnRetryClick(const fw::TNotifyEvent& Value) { FOnRetryClick = Value; }
    fw::TNotifyEvent OnIgnoreClick() const { return FOnIgnoreClick; }
    void SetOnIgnoreClick(const fw::TNotifyEvent& Value) { FOnIgnoreClick = Value; }
    fw::TNotifyEvent OnCloseClick() const { return FOnCloseClick; }
    void SetOnCloseClick(const fw::TNotifyEvent& Value) { FOnCloseClick = Value; }
    fw::TNotifyEvent OnCustomClick() const { return FOnCustomClick; }
    void SetOnCustomClick(const fw::TNotifyEvent& Value) { FOnCustomClick = Value; }

    /// Whether a popup is showing (any popup: there is one at a time).
    bool IsDisplaying() const;
    /// Whether the current popup, or else the one that closed last, was cancelled.
    bool WasCancelled() const;

    /// ShowAsync without a callback.
    void Show();
    /// Shows Control and returns at once; ACallback (may be empty) runs once after the popup has
    /// closed, unless silently. Raises without a Control.
    void ShowAsync(TQuarvelPopupCallback ACallback);
    /// Show; the answer arrives through OnClose.
    void Execute();
    /// Asks the current popup to close with mrCancel.
    void Close();
    /// Closes the current popup without asking and without OnClose or the callback.
    void CloseSilent();
    void ResetButtonDefaults();

    void Loaded() override;

protected:
    void Notification(fw::TComponent* AComponent, fw::TOperation Operation) override;

private:
    bool IsDesigning() const;
    void RestoreControlVisibility();
    void WireButtonClicks();
    float RequestedHeight() const;

    TQuarvelStyleController* FStyleController = nullptr;
    fw::TControl* FControl = nullptr;
    bool FControlWasVisible = true;
    bool FShowControl = false;
    float FPopupWidth = 400;
    float FMaxWidth = 0;
    TQuarvelPopupDirection FDirection = TQuarvelPopupDirection::pdNone;
    TQuarvelPopupPlacement FPlacement = TQuarvelPopupPlacement::ppCenter;
    float FEdgeMargin = 15;
    bool FRespectSafeArea = true;
    float FPopupHeight = 300;
    bool FAutoHeight = false;
    float FDesignHeight = 300;
    fw::TAlphaColor FBackgroundColor = 0x80000000;
    fw::TAlphaColor FPopupBackgroundColor = 0xFFFFFFFF;
    float FPopupCornerRadius = 10;
    bool FCloseOnBackgroundClick = true;
    TQuarvelMessageButtons FButtonType = TQuarvelMessageButtons::mbOK;
    std::unique_ptr<TQuarvelPopupButtons> FButtons;
    TQuarvelPopupShowEvent FOnShow;
    TQuarvelPopupBeforeCloseEvent FOnBeforeClose;
    TQuarvelPopupCloseEvent FOnClose;
    fw::TNotifyEvent FOnOKClick;
    fw::TNotifyEvent FOnCancelClick;
    fw::TNotifyEvent FOnYesClick;
    fw::TNotifyEvent FOnNoClick;
    fw::TNotifyEvent FOnAbortClick;
    fw::TNotifyEvent FOnRetryClick;
    fw::TNotifyEvent FOnIgnoreClick;
    fw::TNotifyEvent FOnCloseClick;
    fw::TNotifyEvent FOnCustomClick;
    QPointer<TQuarvelPopupFrame> FOpenFrame;
};

void RegisterPopupClasses();

} // namespace Quarvel
