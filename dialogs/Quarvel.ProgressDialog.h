#pragma once
// The progress dialog: a busy indicator on a card over a dimmed layer that blocks the host form.
// It builds its overlay once and hides it between showings. Show, Hide and UpdateProgress may be
// called from any thread; everything else runs on the main thread.

#include "dialogs/Quarvel.DialogButton.h"

#include "framework/Classes.h"
#include "framework/Controls.h"
#include "framework/Threads.h"

#include <array>
#include <memory>

namespace fw {
class TArc;
class TCircle;
class TCommonCustomForm;
class TFloatAnimation;
class TFmxObject;
class TLabel;
class TLayout;
class TProgressBar;
class TRectangle;
class TTimer;
} // namespace fw

namespace Quarvel {

class TElapsedTimeThread;
class TQuarvelAdvancedButton;
class TQuarvelProgressDialog;
class TQuarvelStyleController;

inline namespace ProgressDialogEnums {
Q_NAMESPACE

enum class TQuarvelProgressType : uint8_t { ptSpinner, ptMarchingDots, ptProgressBar, ptIndeterminate };
Q_ENUM_NS(TQuarvelProgressType)

} // namespace ProgressDialogEnums

/// The state a dialog shares with its elapsed-time thread and the calls it posts: it outlives the
/// dialog, so a late call can tell that the dialog is gone.
struct TProgressDialogShared;

/// The dialog's button configurations: one, Cancel, owned.
class TQuarvelProgressDialogButtons : public fw::TPersistent {
    Q_OBJECT
    Q_PROPERTY(Quarvel::TQuarvelDialogButtonConfig* Cancel READ Cancel)
public:
    explicit TQuarvelProgressDialogButtons(TQuarvelProgressDialog* AOwner);
    ~TQuarvelProgressDialogButtons() override;
    /// From other progress dialog buttons: the Cancel configuration.
    void Assign(fw::TPersistent* Source) override;

    /// "Cancel" in bsSecondary at first. A change reaches the dialog's Cancel button at once.
    TQuarvelDialogButtonConfig* Cancel() const { return FCancel.get(); }

private:
    void CancelChanged(fw::TObject* Sender);

    TQuarvelProgressDialog* FDialog;
    std::unique_ptr<TQuarvelDialogButtonConfig> FCancel;
};

using TQuarvelProgressDialogShowEvent = fw::TNotifyEvent;

class TQuarvelProgressDialog : public fw::TComponent {
    Q_OBJECT
    Q_MOC_INCLUDE("core/Quarvel.StyleController.h")
    Q_PROPERTY(Quarvel::ProgressDialogEnums::TQuarvelProgressType ProgressType READ ProgressType WRITE SetProgressType)
    Q_CLASSINFO("default:ProgressType", "ptSpinner")
    Q_PROPERTY(QString Message READ Message WRITE SetMessage)
    Q_CLASSINFO("default:Message", "Please wait...")
    Q_PROPERTY(float Progress READ Progress WRITE SetProgress)
    Q_CLASSINFO("default:Progress", "0")
    Q_PROPERTY(float MaxValue READ MaxValue WRITE SetMaxValue)
    Q_CLASSINFO("default:MaxValue", "100")
    Q_PROPERTY(float AnimationDuration READ AnimationDuration WRITE SetAnimationDuration)
    Q_CLASSINFO("default:AnimationDuration", "0.3")
    Q_PROPERTY(float DimOpacity READ DimOpacity WRITE SetDimOpacity)
    Q_CLASSINFO("default:DimOpacity", "0.5")
    Q_PROPERTY(uint DialogBackgroundColor READ DialogBackgroundColor WRITE SetDialogBackgroundColor)
    Q_CLASSINFO("default:DialogBackgroundColor", "$FFFFFFFF")
    Q_PROPERTY(Quarvel::TQuarvelStyleController* StyleController READ StyleController WRITE SetStyleController)
    Q_PROPERTY(float DialogCornerRadius READ DialogCornerRadius WRITE SetDialogCornerRadius)
    Q_CLASSINFO("default:DialogCornerRadius", "12")
    Q_PROPERTY(float DialogWidth READ DialogWidth WRITE SetDialogWidth)
    Q_CLASSINFO("default:DialogWidth", "280")
    Q_PROPERTY(float DialogHeight READ DialogHeight WRITE SetDialogHeight)
    Q_CLASSINFO("default:DialogHeight", "220")
    Q_PROPERTY(uint MessageColor READ MessageColor WRITE SetMessageColor)
    Q_CLASSINFO("default:MessageColor", "$FF000000")
    Q_PROPERTY(uint ProgressColor READ ProgressColor WRITE SetProgressColor)
    Q_CLASSINFO("default:ProgressColor", "$FF007AFF")
    Q_PROPERTY(bool CanCancel READ CanCancel WRITE SetCanCancel)
    Q_CLASSINFO("default:CanCancel", "false")
    Q_PROPERTY(Quarvel::TQuarvelProgressDialogButtons* Buttons READ Buttons)
    Q_PROPERTY(bool ShowTimer READ ShowTimer WRITE SetShowTimer)
    Q_CLASSINFO("default:ShowTimer", "true")
    Q_PROPERTY(fw::TNotifyEvent OnShow READ OnShow WRITE SetOnShow)
    Q_PROPERTY(fw::TNotifyEvent OnCancelled READ OnCancelled WRITE SetOnCancelled)
public:
    explicit TQuarvelProgressDialog(fw::TComponent* AOwner);
    /// Stops the elapsed-time thread and waits until it has, so nothing of it outlives the dialog.
    ~TQuarvelProgressDialog() override;

    /// By default ptSpinner.
    TQuarvelProgressType ProgressType() const { return FProgressType; }
    void SetProgressType(TQuarvelProgressType Value);
    /// By default "Please wait...". Guarded by the dialog's lock, as UpdateProgress writes it.
    QString Message() const;
    void SetMessage(const QString& Value);
    /// By default 0. Guarded by the dialog's lock, as UpdateProgress writes it.
    float Progress() const;
    void SetProgress(float Value);
    /// The bar's maximum, by default 100.
    float MaxValue() const { return FMaxValue; }
    void SetMaxValue(float Value);
    /// By default 0.3; stored only.
    float AnimationDuration() const { return FAnimationDuration; }
    void SetAnimationDuration(float Value) { FAnimationDuration = Value; }
    /// The dim layer's opacity while shown, by default 0.5.
    float DimOpacity() const { return FDimOpacity; }
    void SetDimOpacity(float Value);
    /// Card colour, by default $FFFFFFFF.
    fw::TAlphaColor DialogBackgroundColor() const { return FDialogBackgroundColor; }
    void SetDialogBackgroundColor(fw::TAlphaColor Value);
    /// Not owned; cleared by free notification. Read at each Show; never subscribed.
    TQuarvelStyleController* StyleController() const { return FStyleController; }
    void SetStyleController(TQuarvelStyleController* Value);
    /// By default 12.
    float DialogCornerRadius() const { return FDialogCornerRadius; }
    void SetDialogCornerRadius(float Value);
    /// By default 280; narrowed to the host less 30.
    float DialogWidth() const { return FDialogWidth; }
    void SetDialogWidth(float Value);
    /// By default 220; the dialog computes it from what the card shows whenever the type changes.
    float DialogHeight() const { return FDialogHeight; }
    void SetDialogHeight(float Value);
    /// By default $FF000000.
    fw::TAlphaColor MessageColor() const { return FMessageColor; }
    void SetMessageColor(fw::TAlphaColor Value);
    /// The spinner's and the dots' colour, by default $FF007AFF.
    fw::TAlphaColor ProgressColor() const { return FProgressColor; }
    void SetProgressColor(fw::TAlphaColor Value);
    /// Shows the Cancel button. By default false.
    bool CanCancel() const { return FCanCancel; }
    void SetCanCancel(bool Value);
    /// Owned; its Cancel configuration is stored.
    TQuarvelProgressDialogButtons* Buttons() const { return FButtons.get(); }
    /// Shows the elapsed time under the message. By default true.
    bool ShowTimer() const { return FShowTimer; }
    void SetShowTimer(bool Value);
    /// Called at the end of Show.
    TQuarvelProgressDialogShowEvent OnShow() const { return FOnShow; }
    void SetOnShow(const TQuarvelProgressDialogShowEvent& Value) { FOnShow = Value; }
    /// Called when the Cancel button is clicked, before the dialog hides. Work started by Run
    /// goes on: this is how it learns of the cancellation.
    fw::TNotifyEvent OnCancelled() const { return FOnCancelled; }
    void SetOnCancelled(const fw::TNotifyEvent& Value) { FOnCancelled = Value; }

    /// True from Show to Hide. Safe to read from any thread.
    bool Active() const;

    /// Any thread: runs on the main thread and returns when it has.
    void Show();
    void Hide();
    /// Any thread. While shown, stores AProgress and (unless empty) AMessage and refreshes the card
    /// on the main thread; ignored while hidden.
    void UpdateProgress(float AProgress, const QString& AMessage);
    /// Makes AForm the host; the parts are freed and built there at the next Show. A shown dialog
    /// hides first. Null is ignored.
    void SetParentForm(fw::TCommonCustomForm* AForm);
    /// Shows the dialog and runs AWork on the thread pool, returning at once. With AAutoHide the
    /// dialog hides when the work ends. An exception of the work reaches the application's
    /// exception handling on the main thread.
    void Run(std::function<void()> AWork, bool AAutoHide);

    /// The parts, once built (else null).
    fw::TRectangle* Overlay() const { return FOverlay; }
    fw::TRectangle* DimLayer() const { return FDimLayer; }
    fw::TRectangle* Card() const { return FCard; }
    fw::TLayout* InnerLayout() const { return FInnerLayout; }
    fw::TProgressBar* ProgressBar() const { return FProgressBar; }
    fw::TLabel* MessageLabel() const { return FMessageLabel; }
    fw::TLabel* TimerLabel() const { return FTimerLabel; }
    fw::TArc* Spinner() const { return FSpinner; }
    fw::TFloatAnimation* RotationAnimation() const { return FRotation; }
    fw::TLayout* DotsStrip() const { return FDotsStrip; }
    fw::TCircle* Dot(int32_t Index) const { return FDots[size_t(Index)]; }
    fw::TTimer* DotsTimer() const { return FDotsTimer; }
    TQuarvelAdvancedButton* CancelButton() const { return FCancelButton; }

    void Loaded() override;

protected:
    void Notification(fw::TComponent* AComponent, fw::TOperation Operation) override;

private:
    friend class TQuarvelProgressDialogButtons;
    friend class TElapsedTimeThread;

    fw::TFmxObject* FindHostForm() const;
    void BuildDialog();
    void BuildOverlay(fw::TFmxObject* Host);
    void BuildCard();
    void BuildIndicators();
    void BuildCancelButton();
    void ApplyProgressType();
    void CenterDialog();
    void FitDialogToHost(fw::TObject* Sender);
    void PlaceDots(fw::TObject* Sender = nullptr);
    void AdvanceDots(fw::TObject* Sender);
    void CancelClicked(fw::TObject* Sender);
    /// Escape and the back key click Cancel while it shows.
    void OverlayKeyUp(fw::TObject* Sender, uint16_t& Key, QChar& KeyChar, fw::TShiftState Shift);
    void ApplyCancelConfig();
    void ApplyDialogColors();
    void ForceRepaint();
    void RefreshProgress();
    void StartElapsedTimeThread(int32_t Generation);
    void StopElapsedTimeThread();
    /// Ends the current showing's timers and thread; the parts are left alone.
    void Deactivate();
    /// Drops every reference to the parts, which are gone or about to go.
    void ForgetParts();
    /// As ForgetParts, first unhooking what the parts would call back.
    void DetachParts();
    void FreeParts();
    void ShowElapsedText(const QString& Text);
    void RunOnMainThread(void (TQuarvelProgressDialog::*Method)());

    std::shared_ptr<TProgressDialogShared> FShared;
    // Guards FProgress and FMessage, which UpdateProgress writes from any thread.
    mutable fw::TCriticalSection FLock;
    float FProgress = 0;
    QString FMessage = QStringLiteral("Please wait...");

    TQuarvelProgressType FProgressType = TQuarvelProgressType::ptSpinner;
    float FMaxValue = 100;
    float FAnimationDuration = 0.3f;
    float FDimOpacity = 0.5f;
    fw::TAlphaColor FDialogBackgroundColor = 0xFFFFFFFF;
    TQuarvelStyleController* FStyleController = nullptr;
    float FDialogCornerRadius = 12;
    float FDialogWidth = 280;
    float FDialogHeight = 220;
    fw::TAlphaColor FMessageColor = 0xFF000000;
    fw::TAlphaColor FProgressColor = 0xFF007AFF;
    bool FCanCancel = false;
    bool FShowTimer = true;
    std::unique_ptr<TQuarvelProgressDialogButtons> FButtons;
    TQuarvelProgressDialogShowEvent FOnShow;
    fw::TNotifyEvent FOnCancelled;

    int32_t FDotIndex = 0;
    // The current showing's thread, owned; stopped and freed with the showing.
    TElapsedTimeThread* FTimerThread = nullptr;
    fw::TCommonCustomForm* FParentForm = nullptr;

    fw::TRectangle* FOverlay = nullptr;
    fw::TRectangle* FDimLayer = nullptr;
    fw::TRectangle* FCard = nullptr;
    fw::TLayout* FInnerLayout = nullptr;
    fw::TProgressBar* FProgressBar = nullptr;
    fw::TLabel* FMessageLabel = nullptr;
    fw::TLabel* FTimerLabel = nullptr;
    fw::TArc* FSpinner = nullptr;
    fw::TFloatAnimation* FRotation = nullptr;
    fw::TLayout* FDotsStrip = nullptr;
    std::array<fw::TCircle*, 5> FDots {};
    fw::TTimer* FDotsTimer = nullptr;
    TQuarvelAdvancedButton* FCancelButton = nullptr;
};

/// Keeps the elapsed-time text of one showing current: posts "mm:ss" to the main thread at once
/// and whenever the whole seconds change, until the dialog's generation moves on. It touches only
/// the shared state; the dialog itself is reached from the main thread after checking it lives.
class TElapsedTimeThread : public fw::TThread {
    Q_OBJECT
public:
    TElapsedTimeThread(TQuarvelProgressDialog* ADialog, int32_t AGeneration);

protected:
    void Execute() override;

private:
    bool IsCurrent() const;
    void PostText(const QString& Text);

    TQuarvelProgressDialog* FDialog;
    std::shared_ptr<TProgressDialogShared> FShared;
    int32_t FGeneration;
    double FStartTime;
};

/// "mm:ss" of whole seconds; minutes are not wrapped (6005 gives "100:05").
QString FormatElapsedTime(int64_t Seconds);

void RegisterProgressDialogClasses();

} // namespace Quarvel
