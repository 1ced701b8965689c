/*
 * Builds, shows and hides a modal progress card over a host form or control, and runs work behind
 * it. Show builds the overlay on first need, starts the elapsed-time thread when the timer is
 * wanted, marks the dialog active and arranges the card; Hide reverses this through Deactivate and
 * keeps the parts for the next Show. Work on another thread reports through UpdateProgress, which
 * stores the values under FLock and has the main thread refresh the controls. Calls that may
 * outlive the dialog hold TProgressDialogShared and check Alive before they touch it. The
 * generation number there must move on before the timer thread is waited for, since that is what
 * ends it.
 */
#include "dialogs/Quarvel.ProgressDialog.h"

#include "controls/Quarvel.AdvancedButton.h"
#include "core/Quarvel.StyleController.h"
#include "dialogs/Quarvel.DialogOverlay.h"

#include "framework/Animations.h"
#include "framework/Arc.h"
#include "framework/Clock.h"
#include "framework/FormStreams.h"
#include "framework/Forms.h"
#include "framework/Indicators.h"
#include "framework/Label.h"
#include "framework/Shapes.h"
#include "framework/Timer.h"

#include <QPointer>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace Quarvel {

// State held jointly by the dialog, its elapsed-time thread and the calls posted to the main
// thread. Shared ownership keeps it readable after the dialog has been destroyed.
struct TProgressDialogShared {
    // Cleared by the dialog's destructor, on the main thread, where posted calls check it.
    std::atomic<bool> Alive { true };
    // Set by Show and cleared by Deactivate; atomic because UpdateProgress reads it on worker
    // threads.
    std::atomic<bool> Active { false };
    // Set for good once Deactivate runs, until the next Show clears it; progress and timer texts
    // arriving in between are dropped.
    std::atomic<bool> Terminating { false };
    // Number of the current showing. A timer thread whose own number differs must end, and texts
    // it has already posted are ignored.
    std::atomic<int32_t> TimerGeneration { 0 };

    // Pairs with Changed to guard the wait of the timer thread. The message and the progress value
    // have their own lock, FLock.
    std::mutex Mutex;
    // Wakes the elapsed-time thread when the generation moves on.
    std::condition_variable Changed;

    // Makes the previous timer thread outdated and returns the number for a new one.
    int32_t NextGeneration()
    {
        int32_t Generation;
        {
            // Raised under the lock, so a thread between its check and its wait still hears it.
            std::lock_guard Lock(Mutex);
            Generation = ++TimerGeneration;
        }
        // Notified after the lock is released, so the woken thread can take the mutex at once.
        Changed.notify_all();
        return Generation;
    }
};

namespace {

// The gaps, the timer height and the Cancel sizes serve both the controls' layout and the height
// sum in ApplyProgressType, so a change here keeps the two in step.
constexpr float KProgressDialogPadding = 20;
// Height counted for the message in the card's height sum; the label itself sizes to its text.
constexpr float KMessageHeight = 30;
constexpr float KMessageGap = 10;
constexpr float KTimerHeight = 18;
constexpr float KTimerGap = 5;
constexpr float KCancelHeight = 40;
constexpr float KCancelTopMargin = 10;
constexpr float KCancelBottomMargin = 20;
constexpr float KDotSize = 12;
// From the left of one dot to the left of the next: 12 for the dot and 8 between, so the last dot
// ends at 4 * 20 + 12 = 92.
constexpr float KDotPitch = 20;
// Five 12-wide dots with 8 between them.
constexpr float KDotsSpan = 92;
constexpr float KDimDot = 0.3f;
// FDots is indexed up to this count, so it must not exceed the size of that array.
constexpr int32_t KDotCount = 5;

// Room the card reserves for the indicator, its bottom margin included: the bar needs 6 + 10 = 16,
// the strip of dots 20 + 10 = 30, and the 44-wide spinner with its margin of 10 fits in 60.
float IndicatorHeight(TQuarvelProgressType Type)
{
    switch (Type) {
    case TQuarvelProgressType::ptSpinner:
        return 60;
    case TQuarvelProgressType::ptMarchingDots:
        return 30;
    case TQuarvelProgressType::ptProgressBar:
    case TQuarvelProgressType::ptIndeterminate:
        break;
    }
    return 16;
}

// Drops FontColor from the settings the label takes from its style; otherwise the style's colour
// would win over the one set here.
void TakeFontColorFromSettings(fw::TLabel* Label, fw::TAlphaColor Color)
{
    Label->SetStyledSettings(Label->StyledSettings() & ~fw::TStyledSettings(fw::TStyledSetting::FontColor));
    Label->TextSettings()->SetFontColor(Color);
}

// Accepts null, so callers can pass the active or main form without testing it first. A form being
// destroyed is refused, because an overlay placed on it would go down with it.
bool IsUsableForm(const fw::TCommonCustomForm* Form)
{
    return Form && !Form->ComponentState().testFlag(fw::csDestroying);
}

// Rethrows the stored exception to get back at the object inside, which the application's handler
// needs.
void ReportWorkError(const std::exception_ptr& Error, fw::TObject* Sender)
{
    try {
        std::rethrow_exception(Error);
    } catch (const std::exception& E) {
        fw::Application->HandleException(Sender, E);
    }
}

} // namespace

// Minutes and seconds, both padded to two digits. There is no hour field, so minutes run on: 75
// gives "01:15" and 3600 gives "60:00".
QString FormatElapsedTime(int64_t Seconds)
{
    const QChar Zero = u'0';
    return QStringLiteral("%1:%2").arg(Seconds / 60, 2, 10, Zero).arg(Seconds % 60, 2, 10, Zero);
}

// ---------------------------------------------------------------- TQuarvelProgressDialogButtons

TQuarvelProgressDialogButtons::TQuarvelProgressDialogButtons(TQuarvelProgressDialog* AOwner)
    : FDialog(AOwner)
    , FCancel(std::make_unique<TQuarvelDialogButtonConfig>())
{
    FCancel->SetText(QStringLiteral("Cancel"));
    FCancel->SetButtonStyle(TQuarvelButtonStyle::bsSecondary);
    // Hooked up last, so that setting the two defaults does not call into a dialog that is still
    // being constructed.
    FCancel->SetOnChange(fw::TNotifyEvent(this, &TQuarvelProgressDialogButtons::CancelChanged));
}

TQuarvelProgressDialogButtons::~TQuarvelProgressDialogButtons() = default;

// Copies the settings into the existing Cancel configuration, which stays owned here. A source of
// another type, or null, is left to the inherited method.
void TQuarvelProgressDialogButtons::Assign(fw::TPersistent* Source)
{
    auto* Other = qobject_cast<TQuarvelProgressDialogButtons*>(Source);
    if (!Other) {
        fw::TPersistent::Assign(Source);
        return;
    }
    FCancel->Assign(Other->Cancel());
}

void TQuarvelProgressDialogButtons::CancelChanged(fw::TObject*)
{
    if (FDialog)
        FDialog->ApplyCancelConfig();
}

// ---------------------------------------------------------------- life

TQuarvelProgressDialog::TQuarvelProgressDialog(fw::TComponent* AOwner)
    : fw::TComponent(AOwner)
    , FShared(std::make_shared<TProgressDialogShared>())
    , FButtons(std::make_unique<TQuarvelProgressDialogButtons>(this))
{
    HearRemovalsOnly();
}

TQuarvelProgressDialog::~TQuarvelProgressDialog()
{
    // First of all, so that a posted call reached from here on returns before it uses the dialog.
    FShared->Alive = false;
    // Ends the timer thread before the queue is cleared; a thread still running could post another
    // text afterwards.
    Deactivate();
    fw::TThread::RemoveQueuedEvents(this);
    // Freed here rather than by the inherited destruction, so that nothing the parts call back
    // finds a half-destroyed dialog.
    fw::TRectangle* Overlay = FOverlay;
    DetachParts();
    // The timer belongs to the dialog and not to the overlay, so it lives until the inherited
    // destruction and must not call AdvanceDots until then.
    if (FDotsTimer)
        FDotsTimer->SetOnTimer(nullptr);
    if (Overlay)
        Overlay->Free();
}

bool TQuarvelProgressDialog::Active() const
{
    return FShared->Active;
}

// On a form the parts are built, hidden, as soon as loading ends. With another kind of owner they
// wait for the first Show, when a host is looked for.
void TQuarvelProgressDialog::Loaded()
{
    fw::TComponent::Loaded();
    if (!FOverlay && qobject_cast<fw::TCommonCustomForm*>(Owner())) {
        BuildDialog();
        return;
    }
    if (FOverlay && !Active()) {
        FOverlay->SetVisible(false);
        FDimLayer->SetOpacity(0);
    }
}

void TQuarvelProgressDialog::Notification(fw::TComponent* AComponent, fw::TOperation Operation)
{
    fw::TComponent::Notification(AComponent, Operation);
    if (Operation != fw::TOperation::opRemove || !AComponent)
        return;
    if (AComponent == FStyleController)
        FStyleController = nullptr;
    if (AComponent == FParentForm)
        FParentForm = nullptr;
    if (AComponent == FDotsTimer)
        FDotsTimer = nullptr;
    // These three are owned by the dialog, so their removal is heard here. The inner parts are
    // owned below the card and have no test of their own; their pointers are dropped together with
    // the card's.
    if (AComponent == FOverlay || AComponent == FDimLayer || AComponent == FCard) {
        // The host took the overlay with it: the next Show builds again.
        Deactivate();
        ForgetParts();
    }
}

// ---------------------------------------------------------------- settings

QString TQuarvelProgressDialog::Message() const
{
    fw::TCriticalSectionGuard Guard(FLock);
    return FMessage;
}

void TQuarvelProgressDialog::SetMessage(const QString& Value)
{
    {
        fw::TCriticalSectionGuard Guard(FLock);
        if (FMessage == Value)
            return;
        FMessage = Value;
    }
    // Outside the lock, on the calling thread. Work on another thread uses UpdateProgress instead,
    // which passes the change to the main thread.
    if (FMessageLabel)
        FMessageLabel->SetText(Value);
}

float TQuarvelProgressDialog::Progress() const
{
    fw::TCriticalSectionGuard Guard(FLock);
    return FProgress;
}

void TQuarvelProgressDialog::SetProgress(float Value)
{
    {
        fw::TCriticalSectionGuard Guard(FLock);
        if (FProgress == Value)
            return;
        FProgress = Value;
    }
    if (FProgressBar)
        FProgressBar->SetValue(Value);
}

void TQuarvelProgressDialog::SetProgressType(TQuarvelProgressType Value)
{
    if (FProgressType == Value)
        return;
    FProgressType = Value;
    // While the form is loading the value is just stored; BuildDialog applies it later, when the
    // other settings have been read too.
    if (ComponentState().testFlag(fw::csLoading))
        return;
    ApplyProgressType();
}

void TQuarvelProgressDialog::SetMaxValue(float Value)
{
    if (FMaxValue == Value)
        return;
    FMaxValue = Value;
    // An indeterminate bar keeps its maximum at 0, or it would start showing a proportion.
    if (FProgressBar && FProgressType != TQuarvelProgressType::ptIndeterminate)
        FProgressBar->SetMax(Value);
}

void TQuarvelProgressDialog::SetDimOpacity(float Value)
{
    if (FDimOpacity == Value)
        return;
    FDimOpacity = Value;
    // A hidden dialog keeps its dim layer at 0, so the new value waits for Show.
    if (Active() && FDimLayer)
        FDimLayer->SetOpacity(Value);
}

void TQuarvelProgressDialog::SetDialogBackgroundColor(fw::TAlphaColor Value)
{
    if (FDialogBackgroundColor == Value)
        return;
    FDialogBackgroundColor = Value;
    if (FCard)
        FCard->Fill()->SetColor(Value);
}

// Changes no colours by itself: ApplyDialogColors reads the controller during Show.
void TQuarvelProgressDialog::SetStyleController(TQuarvelStyleController* Value)
{
    if (FStyleController == Value)
        return;
    fw::ReplaceFreeNotification(this, FStyleController, Value);
}

void TQuarvelProgressDialog::SetDialogCornerRadius(float Value)
{
    if (FDialogCornerRadius == Value)
        return;
    FDialogCornerRadius = Value;
    if (!FCard)
        return;
    FCard->SetXRadius(Value);
    FCard->SetYRadius(Value);
}

void TQuarvelProgressDialog::SetDialogWidth(float Value)
{
    if (FDialogWidth == Value)
        return;
    FDialogWidth = Value;
    if (!FCard)
        return;
    FCard->SetWidth(Value);
    CenterDialog();
}

void TQuarvelProgressDialog::SetDialogHeight(float Value)
{
    if (FDialogHeight == Value)
        return;
    FDialogHeight = Value;
    if (!FCard)
        return;
    FCard->SetHeight(Value);
    CenterDialog();
}

void TQuarvelProgressDialog::SetMessageColor(fw::TAlphaColor Value)
{
    if (FMessageColor == Value)
        return;
    FMessageColor = Value;
    if (FMessageLabel)
        TakeFontColorFromSettings(FMessageLabel, Value);
}

void TQuarvelProgressDialog::SetProgressColor(fw::TAlphaColor Value)
{
    if (FProgressColor == Value)
        return;
    FProgressColor = Value;
    // The spinner and the dots are built and forgotten together, so this one test covers both.
    if (!FSpinner)
        return;
    FSpinner->Stroke()->SetColor(Value);
    for (fw::TCircle* Dot : FDots)
        Dot->Fill()->SetColor(Value);
}

void TQuarvelProgressDialog::SetCanCancel(bool Value)
{
    if (FCanCancel == Value)
        return;
    FCanCancel = Value;
    if (!FCancelButton)
        return;
    // Must come before ApplyProgressType, which reads the button's visibility to decide whether
    // the card needs room for it.
    FCancelButton->SetVisible(Value);
    ApplyProgressType();
}

void TQuarvelProgressDialog::SetShowTimer(bool Value)
{
    if (FShowTimer == Value)
        return;
    FShowTimer = Value;
    if (!FTimerLabel)
        return;
    FTimerLabel->SetVisible(Value);
    ApplyProgressType();
}

void TQuarvelProgressDialog::ApplyCancelConfig()
{
    if (FCancelButton)
        ApplyDialogButtonConfig(
            FCancelButton, FButtons->Cancel(), int64_t(TQuarvelMessageResult::mrCancel), TApplyButtonSize::Yes);
}

// ---------------------------------------------------------------- building

fw::TFmxObject* TQuarvelProgressDialog::FindHostForm() const
{
    // The order of preference is: a form given to SetParentForm, the owner if it is a form, the
    // form above an owning control, or that control itself if no form is above it. Failing those,
    // it takes the active form if visible, then a visible form, then a hidden one, and last the
    // main form. The result may be null.
    if (FParentForm)
        return FParentForm;
    if (auto* Form = qobject_cast<fw::TCommonCustomForm*>(Owner()))
        return Form;
    if (auto* OwnerControl = qobject_cast<fw::TControl*>(Owner())) {
        for (fw::TFmxObject* Up = OwnerControl->Parent(); Up; Up = Up->Parent())
            if (auto* Form = qobject_cast<fw::TCommonCustomForm*>(Up))
                return Form;
        return OwnerControl;
    }
    fw::TScreen* Screen = fw::Screen;
    if (fw::TCommonCustomForm* Active = Screen->ActiveForm(); IsUsableForm(Active) && Active->Visible())
        return Active;
    for (int32_t I = 0; I < Screen->FormCount(); ++I)
        if (fw::TCommonCustomForm* Form = Screen->Forms(I); IsUsableForm(Form) && Form->Visible())
            return Form;
    for (int32_t I = 0; I < Screen->FormCount(); ++I)
        if (fw::TCommonCustomForm* Form = Screen->Forms(I); IsUsableForm(Form))
            return Form;
    fw::TCommonCustomForm* Main = fw::Application->MainForm();
    return IsUsableForm(Main) ? Main : nullptr;
}

void TQuarvelProgressDialog::BuildDialog()
{
    // Without a host nothing is built and FOverlay stays null, which Show takes as a reason to
    // give up. The order of the steps matters: the indicators and the button go into the inner
    // layout made by BuildCard, and ApplyProgressType uses the parts of all three.
    fw::TFmxObject* Host = FindHostForm();
    if (!Host)
        return;
    BuildOverlay(Host);
    BuildCard();
    BuildIndicators();
    BuildCancelButton();
    PlaceDots();
    ApplyProgressType();
    FitDialogToHost(FOverlay);
}

void TQuarvelProgressDialog::BuildOverlay(fw::TFmxObject* Host)
{
    FOverlay = new fw::TRectangle(this);
    // Keeps the part out of the form's stream; it is rebuilt in code at run time.
    FOverlay->SetStored(false);
    FOverlay->SetAlign(fw::TAlignLayout::Contents);
    FOverlay->Fill()->SetColor(0x00000000);
    FOverlay->Stroke()->SetKind(fw::TBrushKind::None);
    FOverlay->SetHitTest(true);
    FOverlay->SetVisible(false);
    // Hidden controls are not aligned, so the overlay starts at the host's size.
    if (auto* Form = qobject_cast<fw::TCommonCustomForm*>(Host))
        FOverlay->SetBounds(0, 0, Form->ClientWidth(), Form->ClientHeight());
    else if (auto* Control = qobject_cast<fw::TControl*>(Host))
        FOverlay->SetBounds(0, 0, Control->Width(), Control->Height());
    FOverlay->SetParent(Host);
    // Connected after the size and the parent are set, because FitDialogToHost uses FCard, which
    // does not exist yet at this point.
    FOverlay->SetOnResize(fw::TNotifyEvent(this, &TQuarvelProgressDialog::FitDialogToHost));
    FOverlay->SetOnKeyUp(fw::TKeyEvent(this, &TQuarvelProgressDialog::OverlayKeyUp));

    // A layer of its own beside the card, so that its opacity dims the host without fading the
    // card. It also takes the clicks that the card lets through.
    FDimLayer = new fw::TRectangle(this);
    FDimLayer->SetStored(false);
    FDimLayer->SetParent(FOverlay);
    FDimLayer->SetAlign(fw::TAlignLayout::Contents);
    FDimLayer->Fill()->SetColor(0xFF000000);
    FDimLayer->Stroke()->SetKind(fw::TBrushKind::None);
    FDimLayer->SetHitTest(true);
    FDimLayer->SetOpacity(0);
}

void TQuarvelProgressDialog::BuildCard()
{
    FCard = new fw::TRectangle(this);
    FCard->SetStored(false);
    FCard->SetParent(FOverlay);
    FCard->SetSize(FDialogWidth, FDialogHeight);
    FCard->Fill()->SetKind(fw::TBrushKind::Solid);
    FCard->Fill()->SetColor(FDialogBackgroundColor);
    FCard->Stroke()->SetKind(fw::TBrushKind::None);
    FCard->SetXRadius(FDialogCornerRadius);
    FCard->SetYRadius(FDialogCornerRadius);
    FCard->SetHitTest(false);

    // From here down the parts are owned by the card or by something inside it, so they are freed
    // along with it.
    FInnerLayout = new fw::TLayout(FCard);
    FInnerLayout->SetParent(FCard);
    FInnerLayout->SetAlign(fw::TAlignLayout::Client);
    FInnerLayout->Padding()->SetLeft(KProgressDialogPadding);
    FInnerLayout->Padding()->SetRight(KProgressDialogPadding);
    FInnerLayout->Padding()->SetTop(KProgressDialogPadding);
    // No padding below, because the lowest part brings its own bottom margin: 20 under Cancel, or
    // 10 under the message.
    FInnerLayout->Padding()->SetBottom(0);

    FProgressBar = new fw::TProgressBar(FInnerLayout);
    FProgressBar->SetParent(FInnerLayout);
    FProgressBar->SetAlign(fw::TAlignLayout::Bottom);
    FProgressBar->SetHeight(6);
    FProgressBar->SetMin(0);
    FProgressBar->SetMax(FMaxValue);
    FProgressBar->SetValue(Progress());
    FProgressBar->SetVisible(false);
    FProgressBar->Margins()->SetBottom(10);

    FMessageLabel = new fw::TLabel(FInnerLayout);
    FMessageLabel->SetParent(FInnerLayout);
    FMessageLabel->SetAlign(fw::TAlignLayout::Bottom);
    FMessageLabel->SetAutoSize(true);
    FMessageLabel->SetWordWrap(true);
    FMessageLabel->TextSettings()->SetHorzAlign(fw::TTextAlign::Center);
    FMessageLabel->TextSettings()->Font()->SetSize(14);
    TakeFontColorFromSettings(FMessageLabel, FMessageColor);
    FMessageLabel->SetText(Message());

    FTimerLabel = new fw::TLabel(FInnerLayout);
    FTimerLabel->SetParent(FInnerLayout);
    FTimerLabel->SetAlign(fw::TAlignLayout::Bottom);
    FTimerLabel->SetHeight(KTimerHeight);
    FTimerLabel->SetAutoSize(true);
    FTimerLabel->TextSettings()->SetHorzAlign(fw::TTextAlign::Center);
    FTimerLabel->TextSettings()->Font()->SetSize(11);
    TakeFontColorFromSettings(FTimerLabel, 0xFF999999);
    FTimerLabel->SetText(QStringLiteral("00:00"));
    FTimerLabel->SetVisible(FShowTimer);
    FTimerLabel->Margins()->SetBottom(KTimerGap);
}

void TQuarvelProgressDialog::BuildIndicators()
{
    FSpinner = new fw::TArc(FInnerLayout);
    FSpinner->SetParent(FInnerLayout);
    FSpinner->SetAlign(fw::TAlignLayout::Center);
    FSpinner->SetSize(44, 44);
    FSpinner->SetStartAngle(0);
    // Three quarters of a circle; without the gap the rotation could not be seen.
    FSpinner->SetEndAngle(270);
    FSpinner->Fill()->SetKind(fw::TBrushKind::None);
    FSpinner->Stroke()->SetKind(fw::TBrushKind::Solid);
    FSpinner->Stroke()->SetColor(FProgressColor);
    FSpinner->Stroke()->SetThickness(4);
    FSpinner->Stroke()->SetCap(fw::TStrokeCap::Round);
    FSpinner->Stroke()->SetJoin(fw::TStrokeJoin::Round);
    FSpinner->SetHitTest(false);
    FSpinner->SetVisible(false);
    FSpinner->Margins()->SetBottom(10);

    FRotation = new fw::TFloatAnimation(FSpinner);
    FRotation->SetParent(FSpinner);
    FRotation->SetPropertyName(QStringLiteral("RotationAngle"));
    FRotation->SetStartValue(0);
    // A full turn in one second at linear speed, so the loop joins up without a jump.
    FRotation->SetStopValue(360);
    FRotation->SetDuration(1);
    FRotation->SetLoop(true);
    FRotation->SetInterpolation(fw::TInterpolationType::Linear);
    FRotation->SetEnabled(false);

    FDotsStrip = new fw::TLayout(FInnerLayout);
    FDotsStrip->SetParent(FInnerLayout);
    FDotsStrip->SetAlign(fw::TAlignLayout::Client);
    FDotsStrip->SetHeight(20);
    FDotsStrip->SetVisible(false);
    FDotsStrip->Margins()->SetBottom(10);
    // The strip is not aligned while hidden, so the dots follow its width whenever it changes.
    FDotsStrip->SetOnResize(fw::TNotifyEvent(this, &TQuarvelProgressDialog::PlaceDots));

    for (fw::TCircle*& Dot : FDots) {
        Dot = new fw::TCircle(FDotsStrip);
        Dot->SetParent(FDotsStrip);
        Dot->SetSize(KDotSize, KDotSize);
        // Leaves 4 above and 4 below a 12-high dot in the strip's initial height of 20.
        Dot->Position()->SetY(4);
        Dot->Fill()->SetKind(fw::TBrushKind::Solid);
        Dot->Fill()->SetColor(FProgressColor);
        Dot->Stroke()->SetKind(fw::TBrushKind::None);
        Dot->SetOpacity(KDimDot);
    }

    // Created once and kept: it is owned by the dialog, and ForgetParts leaves it alone, so a
    // rebuilt dialog finds it still here.
    if (!FDotsTimer) {
        FDotsTimer = new fw::TTimer(this);
        FDotsTimer->SetEnabled(false);
        FDotsTimer->SetInterval(150);
        FDotsTimer->SetOnTimer(fw::TNotifyEvent(this, &TQuarvelProgressDialog::AdvanceDots));
    }
}

void TQuarvelProgressDialog::BuildCancelButton()
{
    FCancelButton = new TQuarvelAdvancedButton(FInnerLayout);
    FCancelButton->SetParent(FInnerLayout);
    FCancelButton->SetAlign(fw::TAlignLayout::MostBottom);
    FCancelButton->SetHeight(KCancelHeight);
    FCancelButton->Margins()->SetLeft(0);
    FCancelButton->Margins()->SetRight(0);
    FCancelButton->Margins()->SetTop(KCancelTopMargin);
    FCancelButton->Margins()->SetBottom(KCancelBottomMargin);
    ApplyCancelConfig();
    FCancelButton->SetVisible(FCanCancel);
    FCancelButton->SetOnClick(fw::TNotifyEvent(this, &TQuarvelProgressDialog::CancelClicked));
}

// Clears the pointers and frees nothing. A null FOverlay is what makes the next Show build again.
void TQuarvelProgressDialog::ForgetParts()
{
    FOverlay = nullptr;
    FDimLayer = nullptr;
    FCard = nullptr;
    FInnerLayout = nullptr;
    FProgressBar = nullptr;
    FMessageLabel = nullptr;
    FTimerLabel = nullptr;
    FSpinner = nullptr;
    FRotation = nullptr;
    FDotsStrip = nullptr;
    FDots.fill(nullptr);
    FCancelButton = nullptr;
}

// Takes the handlers off before forgetting the parts, so that an overlay still waiting to be freed
// no longer calls the dialog. The keys must be released while FOverlay is still known.
void TQuarvelProgressDialog::DetachParts()
{
    if (FOverlay) {
        ReleaseDialogKeys(FOverlay);
        FOverlay->SetOnResize(nullptr);
        FOverlay->SetOnKeyUp(nullptr);
    }
    if (FDotsStrip)
        FDotsStrip->SetOnResize(nullptr);
    if (FCancelButton)
        FCancelButton->SetOnClick(nullptr);
    ForgetParts();
}

void TQuarvelProgressDialog::FreeParts()
{
    // Copied first, since DetachParts clears the member. With the pointers gone, the overlay's
    // later removal matches nothing in Notification and cannot deactivate a dialog built in the
    // meantime.
    fw::TRectangle* Overlay = FOverlay;
    DetachParts();
    if (!Overlay)
        return;
    // Off the host at once, although the overlay itself is freed later.
    Overlay->SetParent(nullptr);
    // A handler of the Cancel button may be what moved the dialog; the button must outlive it.
    fw::TThread::ForceQueue(nullptr, [Doomed = QPointer<fw::TRectangle>(Overlay)] {
        // The overlay is owned by the dialog, whose destruction may already have freed it by the
        // time this runs.
        if (Doomed)
            Doomed->Free();
    });
}

void TQuarvelProgressDialog::SetParentForm(fw::TCommonCustomForm* AForm)
{
    // Null is ignored and the present host stays. Passing the same form again still discards the
    // parts, and the next Show rebuilds them.
    if (!AForm)
        return;
    // Parts freed under an active dialog would leave it active with nothing to hide.
    Hide();
    if (FParentForm != AForm) {
        if (FParentForm)
            FParentForm->RemoveFreeNotification(this);
        FParentForm = AForm;
        FParentForm->FreeNotification(this);
    }
    FreeParts();
}

// ---------------------------------------------------------------- arrangement

void TQuarvelProgressDialog::ApplyProgressType()
{
    // Switches every indicator off, turns on the one chosen, then works out the card's height from
    // what is visible. Called again whenever the type, the timer or the Cancel button changes, and
    // by Show.
    if (!FOverlay)
        return;
    FProgressBar->SetVisible(false);
    FSpinner->SetVisible(false);
    FDotsStrip->SetVisible(false);
    FRotation->SetEnabled(false);
    if (FDotsTimer)
        FDotsTimer->SetEnabled(false);

    switch (FProgressType) {
    case TQuarvelProgressType::ptSpinner:
        FSpinner->SetVisible(true);
        // A hidden dialog runs no animation. Show therefore marks itself active before it calls
        // this method, or the spinner would stand still.
        if (Active())
            FRotation->SetEnabled(true);
        break;
    case TQuarvelProgressType::ptMarchingDots:
        FDotsStrip->SetVisible(true);
        if (Active() && FDotsTimer)
            FDotsTimer->SetEnabled(true);
        break;
    case TQuarvelProgressType::ptProgressBar:
        // Restores the maximum, which the indeterminate type sets to 0.
        FProgressBar->SetMax(FMaxValue);
        FProgressBar->SetVisible(true);
        break;
    case TQuarvelProgressType::ptIndeterminate:
        FProgressBar->SetMax(0);
        FProgressBar->SetVisible(true);
        break;
    }

    // With Cancel showing, the button's own top margin separates it from the message, so the label
    // needs no gap.
    const bool ShowsCancel = FCanCancel && FCancelButton->Visible();
    FMessageLabel->Margins()->SetBottom(ShowsCancel ? 0 : KMessageGap);
    FTimerLabel->SetVisible(FShowTimer);
    FTimerLabel->Margins()->SetBottom(FShowTimer ? KTimerGap : 0);

    // For a spinner this is 20 + 60 + 30 + 10 = 120. The timer adds 18 + 5, giving 143, and Cancel
    // another 40 + 10 + 20, giving 213.
    float Height = KProgressDialogPadding + IndicatorHeight(FProgressType) + KMessageHeight + KMessageGap;
    if (FTimerLabel->Visible())
        Height += KTimerHeight + KTimerGap;
    if (ShowsCancel)
        Height += KCancelHeight + KCancelTopMargin + KCancelBottomMargin;
    FCard->SetHeight(Height);
    // Stored as well, because FitDialogToHost sets the card back to FDialogHeight. This replaces a
    // height given to SetDialogHeight.
    FDialogHeight = Height;
    CenterDialog();
}

void TQuarvelProgressDialog::CenterDialog()
{
    // An overlay without a size would give a negative position. At 400 by 800, a card of 300 by
    // 120 goes to (50, 340).
    if (!FOverlay || FOverlay->Width() <= 0 || FOverlay->Height() <= 0)
        return;
    FCard->Position()->SetPoint(
        fw::TPointF { (FOverlay->Width() - FCard->Width()) / 2, (FOverlay->Height() - FCard->Height()) / 2 });
}

// Runs when the overlay is resized and keeps at least 15 free on either side. FDialogWidth itself
// is not changed, so the card can grow back: 300 wanted in an overlay of 320 gives 290, and 300
// again once the overlay is 400 wide.
void TQuarvelProgressDialog::FitDialogToHost(fw::TObject*)
{
    if (!FOverlay || FOverlay->Width() <= 0 || FOverlay->Height() <= 0)
        return;
    const float Width = std::min(FDialogWidth, FOverlay->Width() - 30);
    if (FCard->Width() != Width) {
        FCard->SetWidth(Width);
        // Set directly, as alignment does not run while the overlay is hidden.
        FInnerLayout->SetWidth(Width);
        PlaceDots();
    }
    if (FCard->Height() != FDialogHeight)
        FCard->SetHeight(FDialogHeight);
    CenterDialog();
}

void TQuarvelProgressDialog::PlaceDots(fw::TObject*)
{
    if (!FDotsStrip)
        return;
    // Centres the row: a strip 360 wide leaves (360 - 92) / 2 = 134, so the dots start at 134,
    // 154, 174, 194 and 214.
    const float Left = (FDotsStrip->Width() - KDotsSpan) / 2;
    for (int32_t I = 0; I < KDotCount; ++I)
        FDots[size_t(I)]->Position()->SetX(Left + KDotPitch * float(I));
}

void TQuarvelProgressDialog::AdvanceDots(fw::TObject*)
{
    // The timer outlives the parts, so a tick may find no strip.
    if (!FDotsStrip)
        return;
    for (fw::TCircle* Dot : FDots)
        Dot->SetOpacity(KDimDot);
    FDots[size_t(FDotIndex)]->SetOpacity(1);
    // Goes from 4 back to 0; at 150 ms a tick, one round takes 750 ms.
    FDotIndex = (FDotIndex + 1) % KDotCount;
}

// ---------------------------------------------------------------- showing and hiding

void TQuarvelProgressDialog::RunOnMainThread(void (TQuarvelProgressDialog::*Method)())
{
    // Waits until the main thread has run the method, so the caller must not hold FLock, which
    // RefreshProgress takes. The shared state is captured by value because the dialog may be
    // destroyed during the wait. Alive is cleared on the main thread too, so it cannot change
    // between the test and the call.
    fw::TThread::Synchronize(nullptr, [this, Shared = FShared, Method] {
        if (Shared->Alive)
            (this->*Method)();
    });
}

void TQuarvelProgressDialog::Show()
{
    if (!fw::TThread::IsMainThread()) {
        RunOnMainThread(&TQuarvelProgressDialog::Show);
        return;
    }
    if (Active())
        return;
    if (!FOverlay)
        BuildDialog();
    if (!FOverlay)
        return;
    // An overlay that has lost its parent is moved to the main form; without one there is nowhere
    // to show it.
    if (!FOverlay->Parent()) {
        fw::TCommonCustomForm* Main = fw::Application->MainForm();
        if (!Main)
            return;
        FOverlay->SetParent(Main);
    }

    FMessageLabel->SetText(Message());
    // Deactivate left this set, and while it is set progress and timer texts are dropped.
    FShared->Terminating = false;
    // Taken before the thread starts, so texts still queued from an earlier showing no longer
    // match.
    const int32_t Generation = FShared->NextGeneration();
    if (FTimerLabel && FShowTimer) {
        FTimerLabel->SetText(QStringLiteral("00:00"));
        StartElapsedTimeThread(Generation);
    }

    // Before ApplyProgressType below, which starts the spinner or the dots only for an active
    // dialog.
    FShared->Active = true;
    FOverlay->SetHitTest(true);
    if (auto* HostControl = qobject_cast<fw::TControl*>(FOverlay->Parent()))
        HostControl->SetVisible(true);
    FOverlay->SetVisible(true);
    FOverlay->BringToFront();
    HoldDialogKeys(FOverlay);
    FInnerLayout->Realign();
    ApplyProgressType();

    FDimLayer->SetVisible(true);
    // Before ApplyDialogColors, which may replace this opacity with that of the controller's
    // overlay colour.
    FDimLayer->SetOpacity(FDimOpacity);
    ApplyDialogColors();
    // A local reference, since the member cannot be read once the dialog has been freed during the
    // repaint.
    const std::shared_ptr<TProgressDialogShared> Shared = FShared;
    ForceRepaint();
    if (!Shared->Alive)
        return; // freed by a message handled while repainting
    // Kept last: the handler may free the dialog, so no member is used after it.
    if (FOnShow)
        FOnShow(this);
}

void TQuarvelProgressDialog::Hide()
{
    if (!fw::TThread::IsMainThread()) {
        RunOnMainThread(&TQuarvelProgressDialog::Hide);
        return;
    }
    if (!Active() || !FOverlay)
        return;
    Deactivate();
    FRotation->SetEnabled(false);
    FDimLayer->SetOpacity(0);
    FOverlay->SetHitTest(false);
    ReleaseDialogKeys(FOverlay);
    FOverlay->SetVisible(false);
}

// Shared by Hide, the destructor and the loss of the overlay. The generation must move on before
// StopElapsedTimeThread, which waits for a thread that ends only when it sees a new number.
void TQuarvelProgressDialog::Deactivate()
{
    FShared->Terminating = true;
    FShared->NextGeneration();
    StopElapsedTimeThread();
    if (FDotsTimer)
        FDotsTimer->SetEnabled(false);
    FShared->Active = false;
}

// Tells the handler and hides the dialog, whether or not a handler is set. Work started by Run is
// not stopped; the handler has to signal it.
void TQuarvelProgressDialog::CancelClicked(fw::TObject*)
{
    // The handler may free the dialog. If it has merely hidden it, the Hide below does nothing.
    QPointer<TQuarvelProgressDialog> Guard(this);
    if (FOnCancelled)
        FOnCancelled(this);
    if (Guard)
        Hide();
}

void TQuarvelProgressDialog::OverlayKeyUp(fw::TObject*, uint16_t& Key, QChar&, fw::TShiftState)
{
    if (!IsDismissKey(Key) || !Active() || !FCanCancel || !FCancelButton)
        return;
    // Marks the key as used, and does so before the handler gets a chance to remove the dialog.
    Key = 0;
    CancelClicked(FCancelButton);
}

void TQuarvelProgressDialog::ApplyDialogColors()
{
    if (!FOverlay)
        return;
    fw::TAlphaColor CardColor = FDialogBackgroundColor;
    float Radius = FDialogCornerRadius;
    fw::TAlphaColor TextColor = FMessageColor;
    fw::TAlphaColor IndicatorColor = FProgressColor;
    // 0 stands for no overlay colour from a controller; black with DimOpacity is used then.
    fw::TAlphaColor OverlayColor = 0;
    if (FStyleController) {
        CardColor = FStyleController->GetEffectiveDialogBackgroundColor(FDialogBackgroundColor);
        Radius = FStyleController->GetEffectiveDialogCornerRadius(FDialogCornerRadius);
        TextColor = FStyleController->GetEffectiveDialogTextColor(FMessageColor);
        IndicatorColor = FStyleController->GetEffectiveDialogProgressColor(FProgressColor);
        OverlayColor = FStyleController->GetEffectiveDialogOverlayColor(0);
    }
    FCard->Fill()->SetColor(CardColor);
    FCard->SetXRadius(Radius);
    FCard->SetYRadius(Radius);
    TakeFontColorFromSettings(FMessageLabel, TextColor);
    FSpinner->Stroke()->SetColor(IndicatorColor);
    for (fw::TCircle* Dot : FDots)
        Dot->Fill()->SetColor(IndicatorColor);
    if (OverlayColor != 0) {
        // The controller's overlay colour carries its own opacity, in place of DimOpacity.
        FDimLayer->Fill()->SetColor(OverlayColor | 0xFF000000);
        // The top byte is the opacity: $80000000 gives 128 / 255, about 0.5. The fill above is
        // made opaque so that this is not applied twice.
        FDimLayer->SetOpacity(float(OverlayColor >> 24) / 255.0f);
    } else {
        // Back to black, as an earlier showing may have left a controller's colour here.
        FDimLayer->Fill()->SetColor(0xFF000000);
    }
    if (FStyleController)
        FStyleController->ApplyFont(FOverlay);
}

// Handling messages at the end can run other code, including code that frees the dialog. Callers
// must not use a member afterwards without checking Alive.
void TQuarvelProgressDialog::ForceRepaint()
{
    if (!FOverlay)
        return;
    try {
        FInnerLayout->Realign();
        FOverlay->Repaint();
        FCard->Repaint();
        FMessageLabel->Repaint();
        FProgressBar->Repaint();
    } catch (const std::exception&) {
        // Painting now is a courtesy: the next frame paints anyway.
    }
    // Work on the main thread may hold up the event loop, so the repaint is handled here and now.
    fw::Application->ProcessMessages();
}

// ---------------------------------------------------------------- progress and work

void TQuarvelProgressDialog::UpdateProgress(float AProgress, const QString& AMessage)
{
    // Updates outside a showing are dropped and not even stored. From a worker thread the call
    // returns only after the main thread has refreshed and repainted.
    if (!FShared->Active || FShared->Terminating)
        return;
    {
        fw::TCriticalSectionGuard Guard(FLock);
        FProgress = AProgress;
        // An empty message keeps the present text, so a caller can report the value alone.
        if (!AMessage.isEmpty())
            FMessage = AMessage;
    }
    // The lock is free again: the main thread may be updating too while this thread waits for it.
    if (fw::TThread::IsMainThread())
        RefreshProgress();
    else
        RunOnMainThread(&TQuarvelProgressDialog::RefreshProgress);
}

void TQuarvelProgressDialog::RefreshProgress()
{
    // Tested again, because the dialog may have been hidden while the worker waited for the main
    // thread.
    if (FShared->Terminating || !FOverlay)
        return;
    float Value;
    QString Text;
    {
        // Copied under the lock and used after it is released: ForceRepaint handles messages,
        // which may lead to another update.
        fw::TCriticalSectionGuard Guard(FLock);
        Value = FProgress;
        Text = FMessage;
    }
    if (FProgressType == TQuarvelProgressType::ptProgressBar)
        FProgressBar->SetValue(Value);
    FMessageLabel->SetText(Text);
    ForceRepaint();
}

// Shows the dialog, starts the work on a task thread and returns without waiting for it. The work
// runs even if no host was found, and it must go through UpdateProgress to change what is shown.
void TQuarvelProgressDialog::Run(std::function<void()> AWork, bool AAutoHide)
{
    Show();
    fw::TTask::Run([this, Shared = FShared, Work = std::move(AWork), AAutoHide] {
        std::exception_ptr Error;
        try {
            // An empty function counts as work that is already finished.
            if (Work)
                Work();
        } catch (...) {
            Error = std::current_exception();
        }
        // Reached after a failure too, so a dialog meant to close itself does not stay open. It is
        // queued ahead of the error report. The destructor removes calls queued for the dialog,
        // and Alive covers one queued after that.
        if (AAutoHide)
            fw::TThread::ForceQueue(this, [this, Shared] {
                if (Shared->Alive)
                    Hide();
            });
        if (!Error)
            return;
        // Not targeted at the dialog: the failure is reported even when the dialog is gone.
        fw::TThread::ForceQueue(nullptr, [this, Shared, Error] {
            // The application stands in as sender when the dialog no longer exists.
            fw::TObject* AppSender = fw::Application;
            ReportWorkError(Error, Shared->Alive ? static_cast<fw::TObject*>(this) : AppSender);
        });
    });
}

// ---------------------------------------------------------------- elapsed time

void TQuarvelProgressDialog::StartElapsedTimeThread(int32_t Generation)
{
    // The caller has already moved the generation on, so a previous thread is about to end and the
    // wait is short.
    StopElapsedTimeThread();
    auto* Thread = new TElapsedTimeThread(this, Generation);
    // Left behind when it fails to start: a thread object that never ran cannot be freed safely.
    Thread->Start();
    // Stored only after a successful start; StopElapsedTimeThread would otherwise wait for a
    // thread that never finishes.
    FTimerThread = Thread;
}

void TQuarvelProgressDialog::StopElapsedTimeThread()
{
    if (!FTimerThread)
        return;
    // The generation has moved on and woken the thread, which never waits for this one: its end
    // is near, so the wait needs no message loop and lets no other work run in here.
    while (!FTimerThread->Finished())
        fw::TThread::Sleep(1);
    fw::FreeAndNil(FTimerThread);
}

// Reached on the main thread through PostText. The timer may have been switched off since the text
// was posted, hence the test.
void TQuarvelProgressDialog::ShowElapsedText(const QString& Text)
{
    if (FTimerLabel && FShowTimer)
        FTimerLabel->SetText(Text);
}

// Created suspended and started by StartElapsedTimeThread. The time counts from construction, so a
// slow start of the thread is included.
TElapsedTimeThread::TElapsedTimeThread(TQuarvelProgressDialog* ADialog, int32_t AGeneration)
    : fw::TThread(true)
    , FDialog(ADialog)
    , FShared(ADialog->FShared)
    , FGeneration(AGeneration)
    , FStartTime(fw::TClock::Now())
{
}

// Turns false as soon as NextGeneration is called, which is how both Show and Deactivate end this
// thread.
bool TElapsedTimeThread::IsCurrent() const
{
    return !Terminated() && FShared->TimerGeneration == FGeneration;
}

void TElapsedTimeThread::Execute()
{
    using namespace std::chrono_literals;
    // Differs from every real count, so "00:00" is posted straight away.
    int64_t Posted = -1;
    while (IsCurrent()) {
        // Whole seconds, so 2350 ms gives 2 and a text is posted only when the count changes. A
        // clock set back before the start counts as 0.
        const auto Seconds = std::max<int64_t>(0, int64_t((fw::TClock::Now() - FStartTime) / 1000));
        if (Seconds != Posted) {
            Posted = Seconds;
            PostText(FormatElapsedTime(Seconds));
        }
        // Polled ten times a second, so the text follows the clock closely whichever way it moves.
        std::unique_lock Lock(FShared->Mutex);
        // Sleeps for up to 100 ms but wakes at once when the generation changes, which keeps the
        // wait in StopElapsedTimeThread short.
        FShared->Changed.wait_for(Lock, 100ms, [this] { return !IsCurrent(); });
    }
}

void TElapsedTimeThread::PostText(const QString& Text)
{
    try {
        fw::TThread::Queue(FDialog, [Dialog = FDialog, Shared = FShared, Generation = FGeneration, Text] {
            // Checked on the main thread when the text arrives. The generation matters when the
            // dialog is hidden and shown again: a first showing has number 1, hiding makes it 2
            // and the next Show 3, so a late text from 1 is dropped although Terminating is clear
            // again.
            if (!Shared->Alive || Shared->Terminating || Shared->TimerGeneration != Generation)
                return;
            Dialog->ShowElapsedText(Text);
        });
    } catch (const std::exception&) {
        // A lost tick is made good by the next one.
    }
}

// The static local makes the registration happen once, however often this is called.
void RegisterProgressDialogClasses()
{
    static const bool Done = [] {
        fw::RegisterClass<TQuarvelProgressDialog>();
        return true;
    }();
    (void)Done;
}

} // namespace Quarvel

#include "moc_Quarvel.ProgressDialog.cpp"
