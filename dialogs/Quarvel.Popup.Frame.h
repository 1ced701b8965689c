#pragma once
// The popup's card: a caller's own control shown on a card over a dimmed overlay of the visible
// form, with an optional row of buttons, resting in the middle or against an edge or corner and
// sliding or fading in and out. Each popup keeps its own state; the class remembers only which
// one is current, and a new popup first asks the current one to close.

#include "dialogs/Quarvel.DialogButton.h"

#include "framework/Shapes.h"
#include "framework/Types.h"

#include <QPointer>

#include <functional>
#include <memory>

namespace fw {
class TFloatAnimation;
class TImage;
class TRectangle;
class TVertScrollBox;
} // namespace fw

namespace Quarvel {

class TQuarvelAdvancedButton;

inline namespace PopupFrameEnums {
Q_NAMESPACE

/// How the card enters and leaves: pdNone fades the whole overlay, the others slide the card.
enum class TQuarvelPopupDirection : uint8_t { pdNone, pdFromBottom, pdFromTop, pdFromLeft, pdFromRight };
Q_ENUM_NS(TQuarvelPopupDirection)

/// Where the card rests within the form's safe area.
enum class TQuarvelPopupPlacement : uint8_t {
    ppCenter,
    ppTopLeft,
    ppTopCenter,
    ppTopRight,
    ppCenterLeft,
    ppCenterRight,
    ppBottomLeft,
    ppBottomCenter,
    ppBottomRight
};
Q_ENUM_NS(TQuarvelPopupPlacement)

} // namespace PopupFrameEnums

/// Asked before a popup closes with the result; false keeps it open.
using TQuarvelPopupCanCloseFunc = std::function<bool(TQuarvelMessageResult)>;

/// The configurations a popup borrows, by button; any may be null. No button set shows Close.
struct TQuarvelPopupConfigs {
    TQuarvelDialogButtonConfig* OK = nullptr;
    TQuarvelDialogButtonConfig* Cancel = nullptr;
    TQuarvelDialogButtonConfig* Yes = nullptr;
    TQuarvelDialogButtonConfig* No = nullptr;
    TQuarvelDialogButtonConfig* Close = nullptr;
    TQuarvelDialogButtonConfig* Abort = nullptr;
    TQuarvelDialogButtonConfig* Retry = nullptr;
    TQuarvelDialogButtonConfig* Ignore = nullptr;
    TQuarvelDialogButtonConfig* Custom = nullptr;
};

/// What a popup shows and how.
struct TQuarvelPopupRequest {
    /// The caller's control. A control with a parent goes back there when the popup closes; one
    /// without stays in the overlay and is freed with it.
    fw::TControl* Control = nullptr;
    /// 0 or less: as wide as the space allows.
    float PopupWidth = 400;
    float PopupHeight = 300;
    fw::TAlphaColor BackgroundColor = 0x80000000;
    fw::TAlphaColor PopupBackgroundColor = 0xFFFFFFFF;
    float CornerRadius = 10;
    bool CloseOnBackgroundClick = true;
    TQuarvelMessageButtons ButtonType = TQuarvelMessageButtons::mbOK;
    /// Runs once with the result after the popup has closed, unless it closed silently.
    TQuarvelMessageResultProc OnClose;
    TQuarvelPopupCanCloseFunc CanClose;
    /// Borrowed: they must outlive the open popup.
    TQuarvelPopupConfigs Configs;
    TQuarvelPopupDirection Direction = TQuarvelPopupDirection::pdNone;
    TQuarvelPopupPlacement Placement = TQuarvelPopupPlacement::ppCenter;
    float EdgeMargin = 15;
    /// Upper limit of the width when greater than 0.
    float MaxWidth = 0;
    bool RespectSafeArea = true;
};

class TQuarvelPopupFrame : public fw::TLayout {
    Q_OBJECT
    Q_PROPERTY(float SlideOffset READ SlideOffset WRITE SetSlideOffset)
public:
    explicit TQuarvelPopupFrame(fw::TComponent* AOwner);
    ~TQuarvelPopupFrame() override;

    /// Asks the current popup to close, then shows ARequest.Control on the visible form and
    /// returns at once. Returns the popup now showing the control: a new one, or the open popup
    /// that already hosts it; nullptr without a control or a visible form.
    static TQuarvelPopupFrame* ShowPopup(const TQuarvelPopupRequest& ARequest);
    /// Asks the current popup to close with mrCancel (its can-close callback may refuse).
    static void ClosePopup();
    /// Closes the current popup with mrCancel without asking and without its close callback.
    static void ClosePopupSilent();
    /// Whether there is a current popup, also while it animates out.
    static bool IsPopupShowing();
    /// For the current popup: closing silently or with mrCancel. Without one, the answer of the
    /// popup that closed last, so that its close callbacks can read it.
    static bool GetWasCancelled();
    /// The popup shown last and not yet finished closing, or nullptr.
    static TQuarvelPopupFrame* Current();

    /// 0 at rest, 1 moved away by the whole slide distance; the slide animations run it.
    float SlideOffset() const { return FSlideOffset; }
    void SetSlideOffset(float Value);

    /// Asks this popup to close with AResult: the can-close callback may keep it open.
    void AskClose(TQuarvelMessageResult AResult);
    /// Closes this popup with mrCancel without asking and without the close callback.
    void CloseSilent();
    bool IsClosing() const { return FClosing; }
    TQuarvelMessageResult Result() const { return FResult; }
    /// The hosted control while this popup still hosts it.
    fw::TControl* HostedControl() const { return FHostsControl ? FControl.data() : nullptr; }
    /// Puts the hosted control back where it came from, as the end of a close does; a closing
    /// card goes on as its picture.
    void RestoreControl();

    const QList<TQuarvelAdvancedButton*>& PopupButtons() const { return FButtons; }
    fw::TRectangle* DimRectangle() const { return FDim; }
    fw::TRectangle* ShadowRectangle() const { return FShadowRect; }
    fw::TRectangle* PopupBackground() const { return FPopupBackground; }
    fw::TLayout* PopupLayout() const { return FPopupLayout; }
    fw::TVertScrollBox* ContentScrollBox() const { return FContentScrollBox; }
    fw::TLayout* ContentLayout() const { return FContentLayout; }
    fw::TLayout* ButtonRow() const { return FButtonRow; }
    /// The picture standing in for the popup layout while the card moves, or nullptr.
    fw::TImage* Snapshot() const { return FSnapshot; }
    /// Where the card rests, and how far the slide moves it away from there.
    fw::TPointF TargetPosition() const { return FTargetPosition; }
    fw::TPointF SlideDistance() const { return FSlideDistance; }

    /// The buttons' click routine.
    void ButtonClick(fw::TObject* Sender);
    /// The key-up routine: Escape and the back key ask to close with mrCancel; Enter clicks the
    /// first button.
    void FrameKeyUp(fw::TObject* Sender, uint16_t& Key, QChar& KeyChar, fw::TShiftState Shift);
    /// Places the card in the overlay (the Sender) for the placement, edge margin and safe area.
    void PlacePopup(fw::TObject* Sender);

private:
    struct TSavedState {
        QPointer<fw::TFmxObject> Parent;
        fw::TAlignLayout Align = fw::TAlignLayout::None;
        fw::TPointF Position;
        bool Visible = true;
        float Width = 0;
        float Height = 0;
    };

    void TakeRequest(const TQuarvelPopupRequest& ARequest, fw::TRectangle* ADim);
    void BuildCard();
    void SaveControlState();
    void BuildParts();
    void MakeButtons();
    void HostControl();
    void SizeContent();
    void LayoutButtons();
    void SetCardCorners(fw::TCorners Corners);
    void CreateAnimations(fw::TControl* FadeTarget);
    void StartShowAnimations();
    void StartOutAnimations();
    void StartClose();
    void EndShow(fw::TObject* Sender);
    void CompleteClose(fw::TObject* Sender);
    void TakeSnapshot();
    void DropSnapshot();
    void BackgroundClick(fw::TObject* Sender);

    static QPointer<TQuarvelPopupFrame> FCurrent;
    static bool FLastWasCancelled;

    fw::TRectangle* FDim = nullptr;
    TQuarvelPopupDirection FDirection = TQuarvelPopupDirection::pdNone;
    TQuarvelPopupPlacement FPlacement = TQuarvelPopupPlacement::ppCenter;
    float FEdgeMargin = 15;
    float FMaxWidth = 0;
    bool FRespectSafeArea = true;
    fw::TPointF FTargetPosition;
    fw::TPointF FSlideDistance;
    float FSlideOffset = 0;
    fw::TFloatAnimation* FSlideIn = nullptr;
    fw::TFloatAnimation* FSlideOut = nullptr;
    fw::TFloatAnimation* FFadeIn = nullptr;
    fw::TFloatAnimation* FFadeOut = nullptr;
    fw::TRectangle* FShadowRect = nullptr;
    fw::TRectangle* FPopupBackground = nullptr;
    fw::TLayout* FPopupLayout = nullptr;
    fw::TVertScrollBox* FContentScrollBox = nullptr;
    fw::TLayout* FContentLayout = nullptr;
    fw::TLayout* FButtonRow = nullptr;
    fw::TImage* FSnapshot = nullptr;
    QList<TQuarvelAdvancedButton*> FButtons;
    float FRequestedWidth = 400;
    float FRequestedHeight = 300;
    float FCornerRadius = 10;
    fw::TAlphaColor FPopupBackgroundColor = 0xFFFFFFFF;
    bool FCloseOnBackgroundClick = true;
    TQuarvelMessageButtons FButtonType = TQuarvelMessageButtons::mbOK;
    TQuarvelMessageResult FResult = TQuarvelMessageResult::mrNone;
    TQuarvelMessageResultProc FOnClose;
    TQuarvelPopupCanCloseFunc FCanClose;
    QPointer<fw::TControl> FControl;
    bool FHostsControl = false;
    TSavedState FSaved;
    bool FSilentClose = false;
    bool FClosing = false;
    bool FCloseCompleted = false;
    TQuarvelPopupConfigs FConfigs;
};

} // namespace Quarvel
