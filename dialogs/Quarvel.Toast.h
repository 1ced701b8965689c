#pragma once
// Toasts: TQuarvelToast, a small card that fades in at one of nine places of its host, shows a
// header, an icon glyph, a message and a close button, and fades out after a delay; and
// TQuarvelToastManager, which stacks toasts at one place, limits how many show at once, queues
// or replaces the rest and frees the toasts that have finished.

#include "core/Quarvel.StyleController.Link.h"

#include "framework/Controls.h"
#include "framework/Types.h"

#include <QList>
#include <QPointer>

#include <memory>

namespace fw {
class TCustomImageList;
class TFloatAnimation;
class TLabel;
class TLayout;
class TRectangle;
class TTimer;
} // namespace fw

namespace Quarvel {

class TQuarvelAdvancedButton;
class TQuarvelStyleController;
class TQuarvelToastManager;

inline namespace ToastEnums {
Q_NAMESPACE

/// The nine looks; each follows one accent colour of the palette.
enum class TToastStyle : uint8_t {
    tsDefault,
    tsPrimary,
    tsSecondary,
    tsSuccess,
    tsDanger,
    tsWarning,
    tsInfo,
    tsLight,
    tsDark
};
Q_ENUM_NS(TToastStyle)

/// The glyph shown in the icon column; itNone hides the column.
enum class TToastIconType : uint8_t { itNone, itSuccess, itError, itWarning, itInfo, itQuestion };
Q_ENUM_NS(TToastIconType)

enum class TToastPosition : uint8_t {
    tpTopLeft,
    tpTopCenter,
    tpTopRight,
    tpMiddleLeft,
    tpMiddleCenter,
    tpMiddleRight,
    tpBottomLeft,
    tpBottomCenter,
    tpBottomRight
};
Q_ENUM_NS(TToastPosition)

/// What a manager does with a new toast while MaxVisible toasts show.
enum class TToastOverflow : uint8_t { toQueue, toReplaceOldest };
Q_ENUM_NS(TToastOverflow)

} // namespace ToastEnums

using TToastCloseEvent = fw::TNotifyEvent;

// ---------------------------------------------------------------- the toast

class TQuarvelToast : public fw::TControl {
    Q_OBJECT
    Q_MOC_INCLUDE("core/Quarvel.StyleController.h")
    Q_MOC_INCLUDE("framework/ImageList.h")
    Q_PROPERTY(QString Title READ Title WRITE SetTitle)
    Q_CLASSINFO("default:Title", "Notice")
    Q_PROPERTY(QString Message READ Message WRITE SetMessage)
    Q_CLASSINFO("default:Message", "Hello, world! This is a toast message.")
    Q_PROPERTY(QString TimeText READ TimeText WRITE SetTimeText)
    Q_CLASSINFO("default:TimeText", "just now")
    Q_PROPERTY(bool ShowHeader READ ShowHeader WRITE SetShowHeader)
    Q_CLASSINFO("default:ShowHeader", "true")
    Q_PROPERTY(bool ShowCloseButton READ ShowCloseButton WRITE SetShowCloseButton)
    Q_CLASSINFO("default:ShowCloseButton", "true")
    Q_PROPERTY(bool AutoHide READ AutoHide WRITE SetAutoHide)
    Q_CLASSINFO("default:AutoHide", "true")
    Q_PROPERTY(int Delay READ Delay WRITE SetDelay)
    Q_CLASSINFO("default:Delay", "5000")
    Q_PROPERTY(Quarvel::ToastEnums::TToastStyle ToastStyle READ ToastStyle WRITE SetToastStyle)
    Q_CLASSINFO("default:ToastStyle", "tsDefault")
    Q_PROPERTY(float MaxWidth READ MaxWidth WRITE SetMaxWidth)
    Q_CLASSINFO("default:MaxWidth", "350")
    Q_PROPERTY(bool Translucent READ Translucent WRITE SetTranslucent)
    Q_CLASSINFO("default:Translucent", "true")
    Q_PROPERTY(bool CompactMode READ CompactMode WRITE SetCompactMode)
    Q_CLASSINFO("default:CompactMode", "false")
    Q_PROPERTY(QString IconText READ IconText WRITE SetIconText)
    Q_PROPERTY(Quarvel::ToastEnums::TToastIconType IconType READ IconType WRITE SetIconType)
    Q_CLASSINFO("default:IconType", "itNone")
    Q_PROPERTY(int CloseButtonImageIndex READ CloseButtonImageIndex WRITE SetCloseButtonImageIndex)
    Q_CLASSINFO("default:CloseButtonImageIndex", "-1")
    Q_PROPERTY(fw::TCustomImageList* CloseButtonImageList READ CloseButtonImageList WRITE SetCloseButtonImageList)
    Q_PROPERTY(Quarvel::TQuarvelStyleController* StyleController READ StyleController WRITE SetStyleController)
    Q_PROPERTY(bool RespectSafeArea READ RespectSafeArea WRITE SetRespectSafeArea)
    Q_CLASSINFO("default:RespectSafeArea", "true")
    Q_PROPERTY(Quarvel::ToastEnums::TToastPosition ToastPosition READ ToastPosition WRITE SetToastPosition)
    Q_CLASSINFO("default:ToastPosition", "tpTopCenter")
    Q_PROPERTY(fw::TNotifyEvent OnClose READ OnClose WRITE SetOnClose)
    Q_PROPERTY(fw::TNotifyEvent OnShow READ OnShow WRITE SetOnShow)
    Q_PROPERTY(fw::TNotifyEvent OnHide READ OnHide WRITE SetOnHide)
    // A toast sizes itself from its text and its host; it starts hidden.
    Q_CLASSINFO("stored:Width", "false")
    Q_CLASSINFO("stored:Height", "false")
    Q_CLASSINFO("default:Visible", "false")
public:
    explicit TQuarvelToast(fw::TComponent* AOwner);
    /// Unsubscribes from the style controller.
    ~TQuarvelToast() override;

    /// Creates a toast owned by and parented to AOwner and shows it; nothing unless AOwner is a
    /// framework object. The toast frees itself once its fade-out has ended.
    static void ShowToast(fw::TComponent* AOwner, const QString& ATitle, const QString& AMessage,
        TToastPosition APosition = TToastPosition::tpTopCenter, TToastStyle AStyle = TToastStyle::tsDefault,
        bool AAutoHide = true, int32_t ADelay = 5000);

    /// Places, fades in and starts the auto-hide timer; nothing while visible (fading out too).
    void Show();
    /// Stops the auto-hide timer and fades out; nothing while hidden.
    void Hide();

    /// By default "Notice".
    const QString& Title() const { return FTitle; }
    void SetTitle(const QString& Value);
    /// Line breaks may be CR LF, CR or LF. A change measures the height again.
    const QString& Message() const { return FMessage; }
    void SetMessage(const QString& Value);
    /// By default "just now".
    const QString& TimeText() const { return FTimeText; }
    void SetTimeText(const QString& Value);
    /// By default true; compact mode hides the header whatever this says.
    bool ShowHeader() const { return FShowHeader; }
    void SetShowHeader(bool Value);
    /// By default true.
    bool ShowCloseButton() const { return FShowCloseButton; }
    void SetShowCloseButton(bool Value);
    /// Read by Show. By default true.
    bool AutoHide() const { return FAutoHide; }
    void SetAutoHide(bool Value) { FAutoHide = Value; }
    /// Milliseconds before the auto-hide; 0 or less keeps the toast until closed. Read by Show.
    int32_t Delay() const { return FDelay; }
    void SetDelay(int32_t Value) { FDelay = Value; }
    /// By default tsDefault.
    TToastStyle ToastStyle() const { return FToastStyle; }
    void SetToastStyle(TToastStyle Value);
    /// By default 350; a change also sets Width, and a wider Width is cut back to it.
    float MaxWidth() const { return FMaxWidth; }
    void SetMaxWidth(float Value);
    /// A slightly see-through card for tsDefault. By default true.
    bool Translucent() const { return FTranslucent; }
    void SetTranslucent(bool Value);
    /// Hides title and time text. By default false.
    bool CompactMode() const { return FCompactMode; }
    void SetCompactMode(bool Value);
    /// The glyph of the icon column, shown while not empty. By default empty.
    const QString& IconText() const { return FIconText; }
    void SetIconText(const QString& Value);
    /// Sets IconText to the type's glyph. By default itNone.
    TToastIconType IconType() const { return FIconType; }
    void SetIconType(TToastIconType Value);
    /// By default -1; with an image list it replaces the close button's text.
    int32_t CloseButtonImageIndex() const { return FCloseButtonImageIndex; }
    void SetCloseButtonImageIndex(int32_t Value);
    /// Not owned. By default none.
    fw::TCustomImageList* CloseButtonImageList() const { return FCloseButtonImageList; }
    void SetCloseButtonImageList(fw::TCustomImageList* Value);
    /// Subscribed; its toast values win over the toast's own. By default none.
    TQuarvelStyleController* StyleController() const { return FStyleController; }
    void SetStyleController(TQuarvelStyleController* Value);
    /// Keep clear of the safe-area insets when placed. By default true.
    bool RespectSafeArea() const { return FRespectSafeArea; }
    void SetRespectSafeArea(bool Value) { FRespectSafeArea = Value; }
    /// Takes effect at the next placement. By default tpTopCenter.
    TToastPosition ToastPosition() const { return FToastPosition; }
    void SetToastPosition(TToastPosition Value) { FToastPosition = Value; }

    /// Called when the fade-in has ended.
    fw::TNotifyEvent OnShow() const { return FOnShow; }
    void SetOnShow(const fw::TNotifyEvent& Value) { FOnShow = Value; }
    /// Called when the fade-out has ended, before OnClose.
    fw::TNotifyEvent OnHide() const { return FOnHide; }
    void SetOnHide(const fw::TNotifyEvent& Value) { FOnHide = Value; }
    TToastCloseEvent OnClose() const { return FOnClose; }
    void SetOnClose(const TToastCloseEvent& Value) { FOnClose = Value; }

    /// Insets placement uses in place of the platform's (left, top, right, bottom). Zero at first;
    /// a write places nothing.
    const fw::TRectF& SimulatedSafeAreaInsets() const { return FSimulatedSafeAreaInsets; }
    void SetSimulatedSafeAreaInsets(const fw::TRectF& Value) { FSimulatedSafeAreaInsets = Value; }
    /// The manager that adopted the toast, or nullptr.
    TQuarvelToastManager* Manager() const { return FManager; }
    /// Distance from the position's edge, set by a manager's stack. 0 at first.
    float StackOffset() const { return FStackOffset; }
    void SetStackOffset(float Value) { FStackOffset = Value; }
    /// Places the toast in its host by ToastPosition, the insets and StackOffset; Animate moves a
    /// visible toast there over a quarter second.
    void PositionToast(bool Animate);
    /// Measures the message and sets the height.
    void UpdateToastHeight();

    /// Class-string routines; they act only while the toast's parent is a grid.
    void AddCSSClass(const QString& CSSClass);
    void RemoveCSSClass(const QString& CSSClass);
    void ToggleCSSClass(const QString& CSSClass);
    bool HasCSSClass(const QString& CSSClass);
    void ReplaceCSSClass(const QString& OldClass, const QString& NewClass);
    QStringList GetCSSClasses();
    void SafeRedrawLayout();

    // The parts, for the manager and for checks.
    fw::TRectangle* Card() const { return FCard; }
    fw::TRectangle* IconColumn() const { return FIconColumn; }
    fw::TLabel* GlyphLabel() const { return FGlyphLabel; }
    fw::TLayout* CloseColumn() const { return FCloseColumn; }
    TQuarvelAdvancedButton* CloseButton() const { return FCloseButton; }
    fw::TLayout* Header() const { return FHeader; }
    fw::TLabel* TitleLabel() const { return FTitleLabel; }
    fw::TLabel* TimeLabel() const { return FTimeLabel; }
    fw::TLayout* Body() const { return FBody; }
    fw::TLabel* MessageLabel() const { return FMessageLabel; }
    fw::TTimer* AutoHideTimer() const { return FAutoHideTimer; }

protected:
    void Notification(fw::TComponent* AComponent, fw::TOperation Operation) override;
    void Resize() override;
    fw::TSizeF GetDefaultSize() const override { return { 350, 60 }; }

private:
    friend class TQuarvelToastManager;

    void BuildParts();
    void BuildIconColumn();
    void BuildCloseColumn();
    void BuildHeader();
    void BuildBody();
    void BuildAnimations();
    void UpdateToastParts();
    void ApplyToastStyle();
    void ApplyToastControllerStyles(fw::TObject* Sender);
    void ApplyCloseButtonImage();
    void CloseButtonClick(fw::TObject* Sender);
    void AutoHideTimerFired(fw::TObject* Sender);
    void FadeInFinished(fw::TObject* Sender);
    void FadeOutFinished(fw::TObject* Sender);
    void FreeDeferred();

    QString FTitle = QStringLiteral("Notice");
    QString FMessage = QStringLiteral("Hello, world! This is a toast message.");
    QString FTimeText = QStringLiteral("just now");
    bool FShowHeader = true;
    bool FShowCloseButton = true;
    bool FAutoHide = true;
    int32_t FDelay = 5000;
    TToastStyle FToastStyle = TToastStyle::tsDefault;
    float FMaxWidth = 350;
    bool FTranslucent = true;
    bool FCompactMode = false;
    QString FIconText;
    TToastIconType FIconType = TToastIconType::itNone;
    int32_t FCloseButtonImageIndex = -1;
    fw::TCustomImageList* FCloseButtonImageList = nullptr;
    TQuarvelStyleControllerLink FStyleController { this,
        fw::TNotifyEvent(this, &TQuarvelToast::ApplyToastControllerStyles) };
    bool FRespectSafeArea = true;
    TToastPosition FToastPosition = TToastPosition::tpTopCenter;
    fw::TNotifyEvent FOnShow;
    fw::TNotifyEvent FOnHide;
    TToastCloseEvent FOnClose;

    fw::TRectF FSimulatedSafeAreaInsets;
    QPointer<TQuarvelToastManager> FManager;
    float FStackOffset = 0;
    // The width before placement last narrowed the toast to fit the insets; 0 when not narrowed.
    float FWidthBeforeNarrowing = 0;
    // Set for toasts made by ShowToast, which nobody else holds: they free themselves.
    bool FFreeWhenFinished = false;

    fw::TRectangle* FCard = nullptr;
    fw::TRectangle* FIconColumn = nullptr;
    fw::TLabel* FGlyphLabel = nullptr;
    fw::TLayout* FCloseColumn = nullptr;
    TQuarvelAdvancedButton* FCloseButton = nullptr;
    fw::TLayout* FHeader = nullptr;
    fw::TLabel* FTitleLabel = nullptr;
    fw::TLabel* FTimeLabel = nullptr;
    fw::TLayout* FBody = nullptr;
    fw::TLabel* FMessageLabel = nullptr;
    fw::TFloatAnimation* FFadeIn = nullptr;
    fw::TFloatAnimation* FFadeOut = nullptr;
    fw::TTimer* FAutoHideTimer = nullptr;
};

// ---------------------------------------------------------------- the manager

class TQuarvelToastManager : public fw::TComponent {
    Q_OBJECT
    Q_MOC_INCLUDE("core/Quarvel.StyleController.h")
    Q_PROPERTY(fw::TFmxObject* Container READ Container WRITE SetContainer)
    Q_PROPERTY(Quarvel::ToastEnums::TToastPosition ToastPosition READ ToastPosition WRITE SetToastPosition)
    Q_CLASSINFO("default:ToastPosition", "tpTopCenter")
    Q_PROPERTY(int MaxVisible READ MaxVisible WRITE SetMaxVisible)
    Q_CLASSINFO("default:MaxVisible", "3")
    Q_PROPERTY(float Spacing READ Spacing WRITE SetSpacing)
    Q_CLASSINFO("default:Spacing", "8")
    Q_PROPERTY(bool NewestFirst READ NewestFirst WRITE SetNewestFirst)
    Q_CLASSINFO("default:NewestFirst", "true")
    Q_PROPERTY(Quarvel::ToastEnums::TToastOverflow OverflowMode READ OverflowMode WRITE SetOverflowMode)
    Q_CLASSINFO("default:OverflowMode", "toQueue")
    Q_PROPERTY(int Delay READ Delay WRITE SetDelay)
    Q_CLASSINFO("default:Delay", "5000")
    Q_PROPERTY(bool AutoHide READ AutoHide WRITE SetAutoHide)
    Q_CLASSINFO("default:AutoHide", "true")
    Q_PROPERTY(bool CompactMode READ CompactMode WRITE SetCompactMode)
    Q_CLASSINFO("default:CompactMode", "false")
    Q_PROPERTY(bool ShowCloseButton READ ShowCloseButton WRITE SetShowCloseButton)
    Q_CLASSINFO("default:ShowCloseButton", "true")
    Q_PROPERTY(float MaxWidth READ MaxWidth WRITE SetMaxWidth)
    Q_CLASSINFO("default:MaxWidth", "350")
    Q_PROPERTY(bool Translucent READ Translucent WRITE SetTranslucent)
    Q_CLASSINFO("default:Translucent", "true")
    Q_PROPERTY(bool RespectSafeArea READ RespectSafeArea WRITE SetRespectSafeArea)
    Q_CLASSINFO("default:RespectSafeArea", "true")
    Q_PROPERTY(Quarvel::TQuarvelStyleController* StyleController READ StyleController WRITE SetStyleController)
    Q_PROPERTY(fw::TNotifyEvent OnChange READ OnChange WRITE SetOnChange)
public:
    explicit TQuarvelToastManager(fw::TComponent* AOwner);
    /// The toasts it owns go with it.
    ~TQuarvelToastManager() override;

    /// Makes a toast from the manager's defaults and the arguments (an empty title hides the
    /// header), owned by the manager, and hands it to ShowToast.
    TQuarvelToast* Show(const QString& AMessage, TToastStyle AStyle = TToastStyle::tsDefault,
        TToastIconType AIconType = TToastIconType::itNone, const QString& ATitle = QString());
    /// Adopts the toast and shows it on the stack, or queues it. A toast already showing or
    /// queued is left as it is; nullptr is ignored. Raises EComponentError when there is no host.
    void ShowToast(TQuarvelToast* AToast);
    /// Drops every queued toast (freed shortly after).
    void ClearQueue();
    /// Drops the queue and fades out every visible toast.
    void ClearAll();

    /// The object toasts are parented to; none falls back to the owner, then the main form.
    fw::TFmxObject* Container() const { return FContainer; }
    void SetContainer(fw::TFmxObject* Value);
    /// Written into every visible and queued toast. By default tpTopCenter.
    TToastPosition ToastPosition() const { return FToastPosition; }
    void SetToastPosition(TToastPosition Value);
    /// How many toasts show at once; 0 (what values below 1 become) for no limit. By default 3.
    int32_t MaxVisible() const { return FMaxVisible; }
    void SetMaxVisible(int32_t Value);
    /// The gap between stacked toasts, at least 0. By default 8.
    float Spacing() const { return FSpacing; }
    void SetSpacing(float Value);
    /// The newest toast sits at the position's edge. By default true.
    bool NewestFirst() const { return FNewestFirst; }
    void SetNewestFirst(bool Value) { FNewestFirst = Value; }
    /// By default toQueue.
    TToastOverflow OverflowMode() const { return FOverflowMode; }
    void SetOverflowMode(TToastOverflow Value) { FOverflowMode = Value; }
    /// Defaults copied into toasts made by Show.
    int32_t Delay() const { return FDelay; }
    void SetDelay(int32_t Value) { FDelay = Value; }
    bool AutoHide() const { return FAutoHide; }
    void SetAutoHide(bool Value) { FAutoHide = Value; }
    bool CompactMode() const { return FCompactMode; }
    void SetCompactMode(bool Value) { FCompactMode = Value; }
    bool ShowCloseButton() const { return FShowCloseButton; }
    void SetShowCloseButton(bool Value) { FShowCloseButton = Value; }
    float MaxWidth() const { return FMaxWidth; }
    void SetMaxWidth(float Value) { FMaxWidth = Value; }
    bool Translucent() const { return FTranslucent; }
    void SetTranslucent(bool Value) { FTranslucent = Value; }
    bool RespectSafeArea() const { return FRespectSafeArea; }
    void SetRespectSafeArea(bool Value) { FRespectSafeArea = Value; }
    /// Passed to toasts made by Show; not subscribed. By default none.
    TQuarvelStyleController* StyleController() const { return FStyleController; }
    void SetStyleController(TQuarvelStyleController* Value);
    /// Called after the visible or queued toasts changed.
    fw::TNotifyEvent OnChange() const { return FOnChange; }
    void SetOnChange(const fw::TNotifyEvent& Value) { FOnChange = Value; }

    int32_t VisibleCount() const { return int32_t(FVisible.size()); }
    int32_t QueuedCount() const { return int32_t(FQueue.size()); }
    /// Copied into each toast the manager adopts. Zero at first.
    const fw::TRectF& SimulatedSafeAreaInsets() const { return FSimulatedSafeAreaInsets; }
    void SetSimulatedSafeAreaInsets(const fw::TRectF& Value) { FSimulatedSafeAreaInsets = Value; }

    /// The toasts in stacking order (the first at the edge), and those waiting.
    const QList<TQuarvelToast*>& VisibleToasts() const { return FVisible; }
    const QList<TQuarvelToast*>& QueuedToasts() const { return FQueue; }
    /// Whether AToast is on any of the manager's lists.
    bool IsListed(const TQuarvelToast* AToast) const;
    /// The one-shot timer that frees finished toasts.
    fw::TTimer* FreeTimer() const { return FFreeTimer.get(); }

protected:
    void Notification(fw::TComponent* AComponent, fw::TOperation Operation) override;

private:
    friend class TQuarvelToast;

    void AdoptToast(TQuarvelToast* AToast);
    fw::TFmxObject* GetToastHost() const;
    void AddVisibleToast(TQuarvelToast* AToast);
    void RestackToasts(bool Animate);
    void ShowQueuedToasts();
    /// The end of a toast's fade-out: the toast leaves every list and is freed shortly after.
    void ToastFinished(TQuarvelToast* AToast);
    void RetireToast(TQuarvelToast* AToast);
    void AddDone(TQuarvelToast* AToast);
    void FreeFinishedToasts(fw::TObject* Sender);
    void DoChange();
    bool IsDestroying() const;

    fw::TFmxObject* FContainer = nullptr;
    TToastPosition FToastPosition = TToastPosition::tpTopCenter;
    int32_t FMaxVisible = 3;
    float FSpacing = 8;
    bool FNewestFirst = true;
    TToastOverflow FOverflowMode = TToastOverflow::toQueue;
    int32_t FDelay = 5000;
    bool FAutoHide = true;
    bool FCompactMode = false;
    bool FShowCloseButton = true;
    float FMaxWidth = 350;
    bool FTranslucent = true;
    bool FRespectSafeArea = true;
    TQuarvelStyleController* FStyleController = nullptr;
    fw::TNotifyEvent FOnChange;
    fw::TRectF FSimulatedSafeAreaInsets;

    // None of the lists owns its toasts: the manager does, as their owner.
    QList<TQuarvelToast*> FVisible;
    QList<TQuarvelToast*> FQueue;
    QList<TQuarvelToast*> FClosing;
    QList<TQuarvelToast*> FDone;
    std::unique_ptr<fw::TTimer> FFreeTimer;
};

void RegisterToastClasses();

} // namespace Quarvel
