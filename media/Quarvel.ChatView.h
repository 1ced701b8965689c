#pragma once
// The chat view: a scrolling list of speech bubbles with date separators, centred system lines,
// photo messages, sender names, avatars, times and delivery ticks, a typing indicator, a button
// that counts new messages below the visible part, and an input bar with emoji, camera and send
// buttons. The application adds messages in code; the view never talks to a network.
//
// The message object, the settings and the public operations live in Quarvel.ChatView.cpp; the
// measuring and the layout pass that turns the messages into rows in Quarvel.ChatView.Layout.cpp;
// colours, painting, scrolling and gestures in Quarvel.ChatView.Paint.cpp; the input bar, the
// camera overlay and the emoji picker in Quarvel.ChatView.InputBar.cpp.

#include "core/Quarvel.CSSHolder.h"
#include "core/Quarvel.Types.h"

#include "framework/Controls.h"
#include "framework/DateUtils.h"
#include "framework/Event.h"

#include <QList>
#include <QString>

#include <array>
#include <memory>
#include <vector>

namespace fw {
class TBitmap;
class TBrush;
class TCanvas;
class TMemo;
class TMessageBase;
class TPathData;
class TRectangle;
class TText;
class TTextLayout;
class TTimer;
class TVertScrollBox;
} // namespace fw

namespace Quarvel {

class TQuarvelCamera;
class TQuarvelChatView;
class TQuarvelEmojiPicker;
class TQuarvelStyleController;

inline namespace ChatViewEnums {
Q_NAMESPACE

enum class TQuarvelChatMessageKind : uint8_t { chkText, chkImage, chkSystem };
Q_ENUM_NS(TQuarvelChatMessageKind)

enum class TQuarvelChatMessageStatus : uint8_t { chsNone, chsSending, chsSent, chsDelivered, chsRead, chsFailed };
Q_ENUM_NS(TQuarvelChatMessageStatus)

enum class TQuarvelChatIconKind : uint8_t { ciEmoji, ciCamera, ciSend, ciClose, ciDown };
Q_ENUM_NS(TQuarvelChatIconKind)

} // namespace ChatViewEnums

/// One entry of the conversation, owned by the view that holds it.
class TQuarvelChatMessage {
public:
    TQuarvelChatMessage() = default;
    ~TQuarvelChatMessage();
    TQuarvelChatMessage(const TQuarvelChatMessage&) = delete;
    TQuarvelChatMessage& operator=(const TQuarvelChatMessage&) = delete;

    /// The view that holds the message; nullptr until added.
    TQuarvelChatView* Owner() const { return FOwner; }
    /// Free for the application; the view never sets it.
    const QString& ID() const { return FID; }
    void SetID(const QString& Value) { FID = Value; }
    TQuarvelChatMessageKind Kind() const { return FKind; }
    /// The message text, or the caption of an image message.
    const QString& Text() const { return FText; }
    void SetText(const QString& Value);
    const QString& SenderName() const { return FSenderName; }
    void SetSenderName(const QString& Value);
    /// True for the local user's messages, drawn on the right.
    bool Outgoing() const { return FOutgoing; }
    void SetOutgoing(bool Value);
    fw::TDateTime Time() const { return FTime; }
    void SetTime(fw::TDateTime Value);
    /// Shown as ticks on outgoing bubbles; a change only repaints.
    TQuarvelChatMessageStatus Status() const { return FStatus; }
    void SetStatus(TQuarvelChatMessageStatus Value);
    /// The message's own copy of its picture, or nullptr.
    fw::TBitmap* Image() const { return FImage.get(); }
    /// Takes a copy of the bitmap; nullptr or an empty bitmap drops the picture.
    void SetImage(const fw::TBitmap* ABitmap);
    int64_t Tag() const { return FTag; }
    void SetTag(int64_t Value) { FTag = Value; }
    const QString& TagString() const { return FTagString; }
    void SetTagString(const QString& Value) { FTagString = Value; }
    /// Not owned.
    QObject* TagObject() const { return FTagObject; }
    void SetTagObject(QObject* Value) { FTagObject = Value; }

private:
    friend class TQuarvelChatView;
    friend class TQuarvelChatContent;

    void Changed(bool ALayout);

    TQuarvelChatView* FOwner = nullptr;
    QString FID;
    TQuarvelChatMessageKind FKind = TQuarvelChatMessageKind::chkText;
    QString FText;
    QString FSenderName;
    bool FOutgoing = false;
    fw::TDateTime FTime = 0;
    TQuarvelChatMessageStatus FStatus = TQuarvelChatMessageStatus::chsNone;
    std::unique_ptr<fw::TBitmap> FImage;
    int64_t FTag = 0;
    QString FTagString;
    QObject* FTagObject = nullptr;
    /// The wrap width of the cached measurement; -1 when there is none.
    float FCacheWidth = -1;
    float FTextW = 0;
    float FTextH = 0;
    /// Where the last line ends.
    float FLastRight = 0;
    /// The picture's brush, made on its first paint and kept until the picture changes.
    std::unique_ptr<fw::TBrush> FBrush;
};

using TQuarvelChatMessageEvent = fw::TEvent<void(fw::TObject* Sender, Quarvel::TQuarvelChatMessage* AMessage)>;
using TQuarvelChatHandledEvent = fw::TEvent<void(fw::TObject* Sender, bool& Handled)>;

/// The round icon button of the input bar and the scroll-to-bottom button. Its settings are plain
/// fields: writing one does not repaint.
class TQuarvelChatIconButton : public fw::TControl {
    Q_OBJECT
public:
    explicit TQuarvelChatIconButton(fw::TComponent* AOwner);

    TQuarvelChatIconKind Kind() const { return FKind; }
    void SetKind(TQuarvelChatIconKind Value) { FKind = Value; }
    /// Stroke and fill of the icon. By default $FF007BFF.
    fw::TAlphaColor IconColor() const { return FIconColor; }
    void SetIconColor(fw::TAlphaColor Value) { FIconColor = Value; }
    /// The round background; 0 (the default) draws none.
    fw::TAlphaColor FillColor() const { return FFillColor; }
    void SetFillColor(fw::TAlphaColor Value) { FFillColor = Value; }
    /// The count in the corner badge; 0 or less (the default) shows no badge.
    int32_t Badge() const { return FBadge; }
    void SetBadge(int32_t Value) { FBadge = Value; }
    fw::TAlphaColor BadgeColor() const { return FBadgeColor; }
    void SetBadgeColor(fw::TAlphaColor Value) { FBadgeColor = Value; }
    bool IsPressed() const { return FPressed; }
    /// "99+" from 100 on.
    static QString BadgeText(int32_t ABadge);

    void MouseDown(fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y) override;
    void MouseUp(fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y) override;
    void DoMouseLeave() override;

protected:
    void Paint() override;
    fw::TRectF DrawingRect() const override;

private:
    void SetPressedState(bool Value);

    TQuarvelChatIconKind FKind = TQuarvelChatIconKind::ciEmoji;
    fw::TAlphaColor FIconColor = 0xFF007BFF;
    fw::TAlphaColor FFillColor = 0;
    int32_t FBadge = 0;
    fw::TAlphaColor FBadgeColor = 0xFF007BFF;
    bool FPressed = false;
};

/// The scrolled surface of the view: paints the rows near the viewport and takes the pointer.
class TQuarvelChatContent : public fw::TControl {
    Q_OBJECT
public:
    TQuarvelChatContent(fw::TComponent* AOwner, TQuarvelChatView* AView);

    void MouseDown(fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y) override;
    void MouseMove(fw::TShiftState Shift, float X, float Y) override;
    void MouseUp(fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y) override;
    void DoMouseLeave() override;

protected:
    void Paint() override;
    void Resize() override;

private:
    TQuarvelChatView* FView = nullptr;
};

class TQuarvelChatView : public fw::TControl, public TQuarvelCSSClient {
    Q_OBJECT
    Q_MOC_INCLUDE("core/Quarvel.StyleController.h")
    Q_MOC_INCLUDE("media/Quarvel.EmojiPicker.h")
    Q_PROPERTY(bool ShowInputBar READ ShowInputBar WRITE SetShowInputBar)
    Q_CLASSINFO("default:ShowInputBar", "true")
    Q_PROPERTY(bool ShowEmojiButton READ ShowEmojiButton WRITE SetShowEmojiButton)
    Q_CLASSINFO("default:ShowEmojiButton", "true")
    Q_PROPERTY(bool ShowCameraButton READ ShowCameraButton WRITE SetShowCameraButton)
    Q_CLASSINFO("default:ShowCameraButton", "true")
    Q_PROPERTY(bool ShowAvatars READ ShowAvatars WRITE SetShowAvatars)
    Q_CLASSINFO("default:ShowAvatars", "true")
    Q_PROPERTY(bool ShowSenderNames READ ShowSenderNames WRITE SetShowSenderNames)
    Q_CLASSINFO("default:ShowSenderNames", "true")
    Q_PROPERTY(bool ShowTimestamps READ ShowTimestamps WRITE SetShowTimestamps)
    Q_CLASSINFO("default:ShowTimestamps", "true")
    Q_PROPERTY(bool ShowDateSeparators READ ShowDateSeparators WRITE SetShowDateSeparators)
    Q_CLASSINFO("default:ShowDateSeparators", "true")
    Q_PROPERTY(int GroupInterval READ GroupInterval WRITE SetGroupInterval)
    Q_CLASSINFO("default:GroupInterval", "5")
    Q_PROPERTY(float MaxBubbleWidth READ MaxBubbleWidth WRITE SetMaxBubbleWidth)
    Q_CLASSINFO("default:MaxBubbleWidth", "nodefault")
    Q_CLASSINFO("stored:MaxBubbleWidth", "IsMaxBubbleWidthStored")
    Q_PROPERTY(float TextSize READ TextSize WRITE SetTextSize)
    Q_CLASSINFO("default:TextSize", "15")
    Q_PROPERTY(QString TimeFormat READ TimeFormat WRITE SetTimeFormat)
    Q_CLASSINFO("default:TimeFormat", "hh:nn")
    Q_PROPERTY(QString TodayText READ TodayText WRITE SetTodayText)
    Q_CLASSINFO("default:TodayText", "Today")
    Q_PROPERTY(QString YesterdayText READ YesterdayText WRITE SetYesterdayText)
    Q_CLASSINFO("default:YesterdayText", "Yesterday")
    Q_PROPERTY(QString PlaceholderText READ PlaceholderText WRITE SetPlaceholderText)
    Q_CLASSINFO("default:PlaceholderText", "Message")
    Q_PROPERTY(bool SendOnEnter READ SendOnEnter WRITE SetSendOnEnter)
    Q_CLASSINFO("default:SendOnEnter", "true")
    Q_PROPERTY(bool AdjustForKeyboard READ AdjustForKeyboard WRITE SetAdjustForKeyboard)
    Q_CLASSINFO("default:AdjustForKeyboard", "true")
    Q_PROPERTY(bool FollowStyle READ FollowStyle WRITE SetFollowStyle)
    Q_CLASSINFO("default:FollowStyle", "true")
    Q_PROPERTY(uint BackgroundColor READ BackgroundColor WRITE SetBackgroundColor)
    Q_CLASSINFO("default:BackgroundColor", "$FFFFFFFF")
    Q_PROPERTY(uint IncomingColor READ IncomingColor WRITE SetIncomingColor)
    Q_CLASSINFO("default:IncomingColor", "$FFE9E9EB")
    Q_PROPERTY(uint IncomingTextColor READ IncomingTextColor WRITE SetIncomingTextColor)
    Q_CLASSINFO("default:IncomingTextColor", "$FF1C1C1E")
    Q_PROPERTY(uint OutgoingColor READ OutgoingColor WRITE SetOutgoingColor)
    Q_CLASSINFO("default:OutgoingColor", "$FF007BFF")
    Q_PROPERTY(uint OutgoingTextColor READ OutgoingTextColor WRITE SetOutgoingTextColor)
    Q_CLASSINFO("default:OutgoingTextColor", "$FFFFFFFF")
    Q_PROPERTY(uint ReadTickColor READ ReadTickColor WRITE SetReadTickColor)
    Q_CLASSINFO("default:ReadTickColor", "$FF7CF0FF")
    Q_PROPERTY(uint AccentColor READ AccentColor WRITE SetAccentColor)
    Q_CLASSINFO("default:AccentColor", "$FF007BFF")
    Q_PROPERTY(float BubbleRadius READ BubbleRadius WRITE SetBubbleRadius)
    Q_CLASSINFO("default:BubbleRadius", "16")
    Q_PROPERTY(Quarvel::TQuarvelEmojiPicker* EmojiPicker READ EmojiPicker WRITE SetEmojiPicker)
    Q_PROPERTY(Quarvel::TQuarvelStyleController* StyleController READ StyleController WRITE SetStyleController)
    Q_PROPERTY(Quarvel::TQuarvelCSS* QuarvelCSS READ QuarvelCSS WRITE SetQuarvelCSS)
    Q_PROPERTY(int LayoutIndex READ LayoutIndex WRITE SetLayoutIndex)
    Q_CLASSINFO("default:LayoutIndex", "-1")
    Q_PROPERTY(Quarvel::TQuarvelChatMessageEvent OnSend READ OnSend WRITE SetOnSend)
    Q_PROPERTY(Quarvel::TQuarvelChatMessageEvent OnMessageClick READ OnMessageClick WRITE SetOnMessageClick)
    Q_PROPERTY(Quarvel::TQuarvelChatMessageEvent OnMessageLongPress READ OnMessageLongPress WRITE SetOnMessageLongPress)
    Q_PROPERTY(Quarvel::TQuarvelChatHandledEvent OnCameraClick READ OnCameraClick WRITE SetOnCameraClick)
    Q_PROPERTY(Quarvel::TQuarvelChatHandledEvent OnEmojiClick READ OnEmojiClick WRITE SetOnEmojiClick)
    Q_PROPERTY(fw::TNotifyEvent OnTyping READ OnTyping WRITE SetOnTyping)
    Q_CLASSINFO("default:ClipChildren", "true")
public:
    enum class TItemKind : uint8_t { ikDate, ikSystem, ikMessage, ikTyping };

    /// One laid-out row, in content coordinates before the shift TopOffset is added.
    struct TItem {
        TItemKind Kind = TItemKind::ikDate;
        /// The message of a system or message row; nullptr for date and typing rows.
        TQuarvelChatMessage* Msg = nullptr;
        /// The text of a date separator.
        QString Caption;
        float Y = 0;
        float H = 0;
        /// The bubble or pill of system, message and typing rows.
        fw::TRectF Bubble;
        /// Where the picture of an image message is drawn.
        fw::TRectF ImageRect;
        /// Top of the message text or caption.
        float TextTop = 0;
        bool ShowName = false;
        bool ShowAvatar = false;
        bool JoinPrev = false;
        bool JoinNext = false;
        /// Time and ticks fit at the end of the last text line.
        bool MetaInline = false;
    };

    explicit TQuarvelChatView(fw::TComponent* AOwner);
    ~TQuarvelChatView() override;

    // ---- messages
    /// A new text message; ATime 0 means now.
    TQuarvelChatMessage* AddMessage(
        const QString& AText, bool AOutgoing, const QString& ASenderName = QString(), fw::TDateTime ATime = 0);
    /// A new image message with a copy of the bitmap; nullptr or an empty bitmap lays it out as
    /// a text bubble of its caption.
    TQuarvelChatMessage* AddImage(const fw::TBitmap* ABitmap, bool AOutgoing, const QString& ACaption = QString(),
        const QString& ASenderName = QString(), fw::TDateTime ATime = 0);
    TQuarvelChatMessage* AddSystemMessage(const QString& AText, fw::TDateTime ATime = 0);
    /// Removes and frees a message the view holds; anything else changes nothing.
    void DeleteMessage(TQuarvelChatMessage* AMessage);
    void Clear();
    /// The first message whose ID is AID exactly, or nullptr.
    TQuarvelChatMessage* FindMessage(const QString& AID) const;
    int32_t IndexOf(const TQuarvelChatMessage* AMessage) const;
    /// Raises EArgumentOutOfRangeException outside 0..Count-1.
    TQuarvelChatMessage* GetMessage(int32_t Index) const;
    TQuarvelChatMessage* Messages(int32_t Index) const { return GetMessage(Index); }
    int32_t Count() const { return int32_t(FMessages.size()); }

    /// Nestable; the last EndUpdate lays out once and scrolls to the bottom.
    void BeginUpdate() override;
    void EndUpdate() override;

    // ---- typing indicator
    void ShowTyping(const QString& AName);
    void HideTyping();
    bool IsTyping() const { return FTyping; }
    const QString& TypingName() const { return FTypingName; }
    float TypingPhase() const { return FTypingPhase; }

    // ---- scrolling
    void ScrollToBottom();
    /// Brings a message's row to a third of the viewport height.
    void ScrollToMessage(const TQuarvelChatMessage* AMessage);
    /// Incoming messages (system lines excluded) added while the view was not at the bottom.
    int32_t NewMessagesBelow() const { return FNewBelow; }
    /// Within 40 pixels of the end.
    bool IsAtBottom() const;
    /// The row whose bubble holds the content point (system and message rows only), else -1.
    int32_t ItemAtPoint(const fw::TPointF& P) const;

    // ---- input bar
    void Send();
    QString InputText() const;
    void SetInputText(const QString& Value);
    fw::TMemo* InputMemo() const { return FMemo; }
    void OpenCamera();
    void CloseCamera();

    /// Re-reads the platform style's colours and applies the colours.
    void ApplyThemeColors();

    // ---- what painting and tests read
    const QList<TItem>& Items() const { return FItems; }
    float TotalHeight() const { return FTotalHeight; }
    float TopOffset() const { return FTopOffset; }
    float LayoutWidth() const { return FLayoutWidth; }
    /// Layout passes run since creation (a full pass or the tail of one).
    int32_t LayoutPasses() const { return FLayoutPasses; }
    fw::TVertScrollBox* ScrollBox() const { return FScroll; }
    TQuarvelChatContent* Content() const { return FContent; }
    fw::TRectangle* InputBar() const { return FInputBar; }
    fw::TRectangle* InputBox() const { return FInputBox; }
    fw::TText* Placeholder() const { return FPlaceholder; }
    TQuarvelChatIconButton* EmojiButton() const { return FEmojiButton; }
    TQuarvelChatIconButton* CameraButton() const { return FCameraButton; }
    TQuarvelChatIconButton* SendButton() const { return FSendButton; }
    TQuarvelChatIconButton* DownButton() const { return FDownButton; }
    fw::TRectangle* CameraOverlay() const { return FCameraOverlay; }
    TQuarvelCamera* Camera() const { return FCamera; }
    TQuarvelChatIconButton* CameraCloseButton() const { return FCameraClose; }
    /// The view's own picker, made on the first emoji click that needs it; else nullptr.
    TQuarvelEmojiPicker* OwnEmojiPicker() const { return FOwnEmojiPicker; }
    fw::TTimer* TypingTimer() const { return FTypingTimer; }
    fw::TTimer* PressTimer() const { return FPressTimer; }

    /// The resolved colours and radius (style controller, then theme, then own settings).
    fw::TAlphaColor ResolvedBackground() const;
    fw::TAlphaColor ResolvedIncoming() const;
    fw::TAlphaColor ResolvedIncomingText() const;
    fw::TAlphaColor ResolvedOutgoing() const;
    fw::TAlphaColor ResolvedOutgoingText() const;
    fw::TAlphaColor ResolvedAccent() const;
    float ResolvedBubbleRadius() const;
    /// The corners of a message row's bubble: top-left, top-right, bottom-right, bottom-left.
    std::array<float, 4> BubbleCorners(const TItem& AItem) const;

    /// The time shown in a bubble; empty without ShowTimestamps.
    QString TimeText(const TQuarvelChatMessage* AMessage) const;
    /// The caption of the date separator before a message of ATime.
    QString DateCaption(fw::TDateTime ATime) const;
    bool IsSameGroup(const TQuarvelChatMessage* A, const TQuarvelChatMessage* B) const;

    // ---- properties
    bool ShowInputBar() const { return FShowInputBar; }
    void SetShowInputBar(bool Value);
    bool ShowEmojiButton() const { return FShowEmojiButton; }
    void SetShowEmojiButton(bool Value);
    bool ShowCameraButton() const { return FShowCameraButton; }
    void SetShowCameraButton(bool Value);
    bool ShowAvatars() const { return FShowAvatars; }
    void SetShowAvatars(bool Value);
    bool ShowSenderNames() const { return FShowSenderNames; }
    void SetShowSenderNames(bool Value);
    bool ShowTimestamps() const { return FShowTimestamps; }
    void SetShowTimestamps(bool Value);
    bool ShowDateSeparators() const { return FShowDateSeparators; }
    void SetShowDateSeparators(bool Value);
    /// Minutes; a negative value becomes 0 (nothing groups).
    int32_t GroupInterval() const { return FGroupInterval; }
    void SetGroupInterval(int32_t Value);
    /// Fraction of the usable width, 0.4..0.95. By default 0.78.
    float MaxBubbleWidth() const { return FMaxBubbleWidth; }
    void SetMaxBubbleWidth(float Value);
    Q_INVOKABLE bool IsMaxBubbleWidthStored() const;
    /// Font size of the message text and the input memo, 8..40. By default 15.
    float TextSize() const { return FTextSize; }
    void SetTextSize(float Value);
    const QString& TimeFormat() const { return FTimeFormat; }
    void SetTimeFormat(const QString& Value);
    const QString& TodayText() const { return FTodayText; }
    void SetTodayText(const QString& Value);
    const QString& YesterdayText() const { return FYesterdayText; }
    void SetYesterdayText(const QString& Value);
    const QString& PlaceholderText() const { return FPlaceholderText; }
    void SetPlaceholderText(const QString& Value);
    bool SendOnEnter() const { return FSendOnEnter; }
    void SetSendOnEnter(bool Value) { FSendOnEnter = Value; }
    /// Only stored here: the desktop build has no on-screen keyboard to make room for.
    bool AdjustForKeyboard() const { return FAdjustForKeyboard; }
    void SetAdjustForKeyboard(bool Value) { FAdjustForKeyboard = Value; }
    bool FollowStyle() const { return FFollowStyle; }
    void SetFollowStyle(bool Value);
    fw::TAlphaColor BackgroundColor() const { return FBackgroundColor; }
    void SetBackgroundColor(fw::TAlphaColor Value);
    fw::TAlphaColor IncomingColor() const { return FIncomingColor; }
    void SetIncomingColor(fw::TAlphaColor Value);
    fw::TAlphaColor IncomingTextColor() const { return FIncomingTextColor; }
    void SetIncomingTextColor(fw::TAlphaColor Value);
    fw::TAlphaColor OutgoingColor() const { return FOutgoingColor; }
    void SetOutgoingColor(fw::TAlphaColor Value);
    fw::TAlphaColor OutgoingTextColor() const { return FOutgoingTextColor; }
    void SetOutgoingTextColor(fw::TAlphaColor Value);
    fw::TAlphaColor ReadTickColor() const { return FReadTickColor; }
    void SetReadTickColor(fw::TAlphaColor Value);
    fw::TAlphaColor AccentColor() const { return FAccentColor; }
    void SetAccentColor(fw::TAlphaColor Value);
    /// 0..30. By default 16.
    float BubbleRadius() const { return FBubbleRadius; }
    void SetBubbleRadius(float Value);
    TQuarvelEmojiPicker* EmojiPicker() const { return FEmojiPicker; }
    void SetEmojiPicker(TQuarvelEmojiPicker* Value);
    TQuarvelStyleController* StyleController() const { return FStyleController; }
    void SetStyleController(TQuarvelStyleController* Value);

    TQuarvelChatMessageEvent OnSend() const { return FOnSend; }
    void SetOnSend(const TQuarvelChatMessageEvent& Value) { FOnSend = Value; }
    TQuarvelChatMessageEvent OnMessageClick() const { return FOnMessageClick; }
    void SetOnMessageClick(const TQuarvelChatMessageEvent& Value) { FOnMessageClick = Value; }
    TQuarvelChatMessageEvent OnMessageLongPress() const { return FOnMessageLongPress; }
    void SetOnMessageLongPress(const TQuarvelChatMessageEvent& Value) { FOnMessageLongPress = Value; }
    TQuarvelChatHandledEvent OnCameraClick() const { return FOnCameraClick; }
    void SetOnCameraClick(const TQuarvelChatHandledEvent& Value) { FOnCameraClick = Value; }
    TQuarvelChatHandledEvent OnEmojiClick() const { return FOnEmojiClick; }
    void SetOnEmojiClick(const TQuarvelChatHandledEvent& Value) { FOnEmojiClick = Value; }
    fw::TNotifyEvent OnTyping() const { return FOnTyping; }
    void SetOnTyping(const fw::TNotifyEvent& Value) { FOnTyping = Value; }

    void Loaded() override;

protected:
    void Notification(fw::TComponent* AComponent, fw::TOperation Operation) override;
    void DoRootChanged() override;
    void Paint() override;
    void Resize() override;

private:
    friend class TQuarvelChatMessage;
    friend class TQuarvelChatContent;

    bool IsLoading() const;
    bool IsDestroying() const;
    bool IsDesigning() const;
    void AddSampleContent();
    TQuarvelChatMessage* AddInternal(std::unique_ptr<TQuarvelChatMessage> AMessage);
    void MessageChanged(TQuarvelChatMessage* AMessage, bool ALayout);
    void InvalidateMeasurements();

    // ---- layout (Quarvel.ChatView.Layout.cpp)
    struct TPassState;
    void Relayout();
    /// Lays out only what a message appended since the last pass changes, when the last pass
    /// holds every other message at the current width; else runs the whole pass.
    void RelayoutAppended();
    void LayOutMessage(TPassState& S, int32_t AIndex, bool ADateDone);
    void FinishPass(TPassState& S, bool AStick);
    void MakeRoomForScrollBar();
    void MeasureText(const QString& AText, float ASize, float AMaxWidth, float& AWidth, float& AHeight,
        float& ALastRight, bool ABold = false) const;
    void EnsureMeasured(TQuarvelChatMessage* AMessage, float AMaxWidth) const;
    float MetaWidth(const TQuarvelChatMessage* AMessage) const;
    void UpdateContentHeight(bool AStick);
    void ScrollResized(fw::TObject* Sender);
    void ContentResized();

    // ---- painting and gestures (Quarvel.ChatView.Paint.cpp)
    void ApplyColors();
    void StyleChanged(fw::TObject* Sender);
    void StyleChangedHandler(fw::TObject* Sender, fw::TMessageBase* Message);
    void UpdateDownButton();
    void PlaceDownButton();
    void DownButtonClick(fw::TObject* Sender);
    void ViewportChanged(
        fw::TObject* Sender, const fw::TPointF& OldPosition, const fw::TPointF& NewPosition, bool ContentSizeChanged);
    void TypingTimerTick(fw::TObject* Sender);
    void PressTimerTick(fw::TObject* Sender);
    void PaintContent(fw::TCanvas* ACanvas);
    void PaintItem(fw::TCanvas* ACanvas, const TItem& AItem);
    void PaintMessage(fw::TCanvas* ACanvas, const TItem& AItem);
    void PaintTyping(fw::TCanvas* ACanvas, const TItem& AItem);
    void DrawText(fw::TCanvas* ACanvas, const QString& AText, const fw::TPointF& ATopLeft, float AMaxWidth, float ASize,
        fw::TAlphaColor AColor, bool ABold, bool ACentred) const;
    void DrawStatusTicks(
        fw::TCanvas* ACanvas, const fw::TRectF& ARect, TQuarvelChatMessageStatus AStatus, fw::TAlphaColor AColor) const;
    void DrawAvatar(fw::TCanvas* ACanvas, const fw::TRectF& ARect, const QString& AName) const;
    void ContentMouseDown(fw::TMouseButton Button, const fw::TPointF& P);
    void ContentMouseMove(const fw::TPointF& P);
    void ContentMouseUp(fw::TMouseButton Button, const fw::TPointF& P);
    void ContentMouseLeave();

    // ---- input bar (Quarvel.ChatView.InputBar.cpp)
    void BuildInputBar();
    void UpdateInputBar();
    void MemoApplyStyle(fw::TObject* Sender);
    void InputChanged(fw::TObject* Sender);
    void InputKeyDown(fw::TObject* Sender, uint16_t& Key, QChar& KeyChar, fw::TShiftState Shift);
    void SendClick(fw::TObject* Sender);
    void EmojiClick(fw::TObject* Sender);
    void CameraClick(fw::TObject* Sender);
    void CloseClick(fw::TObject* Sender);
    void BuildCameraOverlay();
    void CameraPhotoAccepted(fw::TObject* Sender, fw::TBitmap* Photo);

    std::vector<std::unique_ptr<TQuarvelChatMessage>> FMessages;
    QList<TItem> FItems;
    float FTotalHeight = 0;
    float FTopOffset = 0;
    float FLayoutWidth = 0;
    int32_t FUpdateCount = 0;
    /// Used only for measuring.
    std::unique_ptr<fw::TTextLayout> FMeasure;
    /// Reused by every text the rows draw, and the outline of every shape they fill or stroke,
    /// so that a frame allocates no layout or path per row.
    std::unique_ptr<fw::TTextLayout> FDrawLayout;
    std::unique_ptr<fw::TPathData> FPath;
    fw::TVertScrollBox* FScroll = nullptr;
    TQuarvelChatContent* FContent = nullptr;
    fw::TRectangle* FInputBar = nullptr;
    fw::TRectangle* FInputBox = nullptr;
    fw::TMemo* FMemo = nullptr;
    fw::TText* FPlaceholder = nullptr;
    TQuarvelChatIconButton* FEmojiButton = nullptr;
    TQuarvelChatIconButton* FCameraButton = nullptr;
    TQuarvelChatIconButton* FSendButton = nullptr;
    TQuarvelChatIconButton* FDownButton = nullptr;
    fw::TRectangle* FCameraOverlay = nullptr;
    TQuarvelCamera* FCamera = nullptr;
    TQuarvelChatIconButton* FCameraClose = nullptr;
    TQuarvelEmojiPicker* FOwnEmojiPicker = nullptr;
    TQuarvelEmojiPicker* FEmojiPicker = nullptr;
    fw::TTimer* FTypingTimer = nullptr;
    float FTypingPhase = 0;
    bool FTyping = false;
    QString FTypingName;
    fw::TTimer* FPressTimer = nullptr;
    int32_t FPressItem = -1;
    fw::TPointF FPressPoint;
    bool FPressHandled = false;
    int32_t FNewBelow = 0;
    float FKeyboardOffset = 0;
    int32_t FVKMessageID = 0;
    int32_t FStyleChangedID = 0;
    fw::TAlphaColor FThemeBack = 0;
    fw::TAlphaColor FThemeText = 0;
    bool FThemeValid = false;

    // What the last pass left for a pass over an appended message to go on from: the number of
    // messages it laid out (-1 when its rows are stale), where the last message's row starts in
    // FItems, and the pass state before that message's row (after its date separator).
    int32_t FLaidOut = -1;
    int32_t FTailItem = -1;
    float FTailY = 0;
    const TQuarvelChatMessage* FTailPrev = nullptr;
    int32_t FLayoutPasses = 0;
    /// Set while a pass makes room for the scroll bar before it starts.
    bool FPreparingPass = false;

    bool FShowInputBar = true;
    bool FShowEmojiButton = true;
    bool FShowCameraButton = true;
    bool FShowAvatars = true;
    bool FShowSenderNames = true;
    bool FShowTimestamps = true;
    bool FShowDateSeparators = true;
    int32_t FGroupInterval = 5;
    float FMaxBubbleWidth = 0.78f;
    float FTextSize = 15;
    QString FTimeFormat = QStringLiteral("hh:nn");
    QString FTodayText = QStringLiteral("Today");
    QString FYesterdayText = QStringLiteral("Yesterday");
    QString FPlaceholderText = QStringLiteral("Message");
    bool FSendOnEnter = true;
    bool FAdjustForKeyboard = true;
    bool FFollowStyle = true;
    fw::TAlphaColor FBackgroundColor = 0xFFFFFFFF;
    fw::TAlphaColor FIncomingColor = 0xFFE9E9EB;
    fw::TAlphaColor FIncomingTextColor = 0xFF1C1C1E;
    fw::TAlphaColor FOutgoingColor = 0xFF007BFF;
    fw::TAlphaColor FOutgoingTextColor = 0xFFFFFFFF;
    fw::TAlphaColor FReadTickColor = 0xFF7CF0FF;
    fw::TAlphaColor FAccentColor = 0xFF007BFF;
    float FBubbleRadius = 16;
    TQuarvelStyleController* FStyleController = nullptr;

    TQuarvelChatMessageEvent FOnSend;
    TQuarvelChatMessageEvent FOnMessageClick;
    TQuarvelChatMessageEvent FOnMessageLongPress;
    TQuarvelChatHandledEvent FOnCameraClick;
    TQuarvelChatHandledEvent FOnEmojiClick;
    fw::TNotifyEvent FOnTyping;
};

// ---- routines of the module
/// Each channel, alpha included, moved from A towards B by T and rounded.
fw::TAlphaColor ChatBlendColor(fw::TAlphaColor A, fw::TAlphaColor B, double T);
/// C with its alpha byte set from an opacity of 0..1.
fw::TAlphaColor ChatColorWithOpacity(fw::TAlphaColor C, double AOpacity);
/// One of eight colours, always the same for the same name.
fw::TAlphaColor ChatAvatarColor(const QString& AName);
/// The upper-cased first letters of the first and the last word, or "?" for a blank name.
QString ChatInitials(const QString& AName);
/// A rounded rectangle, clockwise from the top edge; each radius limited to half the smaller side.
void ChatAddRoundRectPath(fw::TPathData& APath, const fw::TRectF& R, float TL, float TR, float BR, float BL);

/// Makes the chat view and its event types known to form streams.
void RegisterChatViewClasses();

} // namespace Quarvel
