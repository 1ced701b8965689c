// The chat view's message object, its life cycle, its settings and the operations on the message
// list: adding, deleting, batches and the typing indicator.

#include "media/Quarvel.ChatView.h"

#include "media/Quarvel.EmojiPicker.h"

#include "camera/Quarvel.Camera.h"

#include "core/Quarvel.StyleController.Link.h"
#include "core/Quarvel.StyleController.h"

#include "framework/Bitmap.h"
#include "framework/Canvas.h"
#include "framework/Exceptions.h"
#include "framework/FormStreams.h"
#include "framework/Memo.h"
#include "framework/Messages.h"
#include "framework/PathData.h"
#include "framework/Reflection.h"
#include "framework/ScrollBox.h"
#include "framework/Shapes.h"
#include "framework/TextLayout.h"
#include "framework/Timer.h"

#include <algorithm>
#include <cmath>

namespace Quarvel {

// ---------------------------------------------------------------- TQuarvelChatMessage

TQuarvelChatMessage::~TQuarvelChatMessage() = default;

// Common exit of the setters. With ALayout true the cached measurement is dropped before the owner
// is told, since the owner's layout pass may run inside MessageChanged and must not find the old
// width. A message that has no owner yet only loses its cache.
void TQuarvelChatMessage::Changed(bool ALayout)
{
    if (ALayout)
        FCacheWidth = -1;
    if (FOwner)
        FOwner->MessageChanged(this, ALayout);
}

void TQuarvelChatMessage::SetText(const QString& Value)
{
    if (FText == Value)
        return;
    FText = Value;
    Changed(true);
}

void TQuarvelChatMessage::SetSenderName(const QString& Value)
{
    if (FSenderName == Value)
        return;
    FSenderName = Value;
    Changed(true);
}

void TQuarvelChatMessage::SetOutgoing(bool Value)
{
    if (FOutgoing == Value)
        return;
    FOutgoing = Value;
    Changed(true);
}

void TQuarvelChatMessage::SetTime(fw::TDateTime Value)
{
    if (FTime == Value)
        return;
    FTime = Value;
    Changed(true);
}

// A new status asks for a repaint only. The measured width stays valid, so ticking a message as
// read does not lay out the whole list again.
void TQuarvelChatMessage::SetStatus(TQuarvelChatMessageStatus Value)
{
    if (FStatus == Value)
        return;
    FStatus = Value;
    Changed(false);
}

// Keeps a copy of the bitmap, so the caller still owns ABitmap. Null and an empty bitmap both
// remove the picture. There is no equality test as in the other setters: each call drops FBrush
// and asks for a new layout.
void TQuarvelChatMessage::SetImage(const fw::TBitmap* ABitmap)
{
    FBrush.reset();
    if (!ABitmap || ABitmap->IsEmpty()) {
        FImage.reset();
    } else {
        // An existing bitmap object is reused and overwritten; one is allocated only for the first
        // picture or after the picture was removed.
        if (!FImage)
            FImage = std::make_unique<fw::TBitmap>();
        FImage->Assign(const_cast<fw::TBitmap*>(ABitmap));
    }
    Changed(true);
}

// ---------------------------------------------------------------- life cycle

TQuarvelChatView::TQuarvelChatView(fw::TComponent* AOwner)
    : fw::TControl(AOwner)
    , TQuarvelCSSClient(this)
    , FMeasure(std::make_unique<fw::TTextLayout>())
    , FDrawLayout(std::make_unique<fw::TTextLayout>())
    , FPath(std::make_unique<fw::TPathData>())
{
    SetClipChildren(true);
    SetHitTest(true);
    SetSize(360, 480);

    // The child controls get this view as their owner, so the base destructor frees them and the
    // fields are plain pointers. SetStored(false) keeps them out of the saved form, because the
    // constructor builds them anew each time.
    FScroll = new fw::TVertScrollBox(this);
    FScroll->SetStored(false);
    FScroll->SetLocked(true);
    FScroll->SetParent(this);
    FScroll->SetAlign(fw::TAlignLayout::Client);
    FScroll->SetOnResized(fw::TNotifyEvent(this, &TQuarvelChatView::ScrollResized));
    FScroll->SetOnViewportPositionChange(fw::TPositionChangeEvent(this, &TQuarvelChatView::ViewportChanged));

    // Must follow the scroll box, which becomes its parent. Aligned to the top, it takes its width
    // from the scroll box while its height can grow beyond the visible part.
    FContent = new TQuarvelChatContent(this, this);
    FContent->SetStored(false);
    FContent->SetParent(FScroll);
    FContent->SetAlign(fw::TAlignLayout::Top);
    FContent->SetHitTest(true);

    BuildInputBar();

    FDownButton = new TQuarvelChatIconButton(this);
    FDownButton->SetStored(false);
    FDownButton->SetLocked(true);
    FDownButton->SetParent(this);
    FDownButton->SetKind(TQuarvelChatIconKind::ciDown);
    FDownButton->SetVisible(false);
    FDownButton->SetOnClick(fw::TNotifyEvent(this, &TQuarvelChatView::DownButtonClick));

    // Created switched off; ShowTyping starts it and HideTyping stops it. At 40 ms it ticks at
    // most 25 times a second.
    FTypingTimer = new fw::TTimer(this);
    FTypingTimer->SetStored(false);
    FTypingTimer->SetEnabled(false);
    FTypingTimer->SetInterval(40);
    FTypingTimer->SetOnTimer(fw::TNotifyEvent(this, &TQuarvelChatView::TypingTimerTick));

    // Also starts disabled. Removing messages switches it off again, so that a press under way
    // cannot fire for a row that has gone.
    FPressTimer = new fw::TTimer(this);
    FPressTimer->SetStored(false);
    FPressTimer->SetEnabled(false);
    FPressTimer->SetInterval(550);
    FPressTimer->SetOnTimer(fw::TNotifyEvent(this, &TQuarvelChatView::PressTimerTick));

    // The ID is kept because the destructor needs it to unsubscribe; the message manager outlives
    // the view.
    FStyleChangedID = fw::TMessageManager::DefaultManager().SubscribeToMessage(
        typeid(fw::TStyleChangedMessage), fw::TMessageListenerMethod(this, &TQuarvelChatView::StyleChangedHandler));

    // Comes after the controls are built, because adding messages runs the layout and scrolling
    // code that uses them.
    if (IsDesigning())
        AddSampleContent();
    ApplyColors();
}

// Cuts every link through which something outside could call this object, then silences its own
// children, and only then drops the rows and the messages. A new subscription or child event
// handler needs its counterpart here.
TQuarvelChatView::~TQuarvelChatView()
{
    fw::TMessageManager::DefaultManager().Unsubscribe(typeid(fw::TStyleChangedMessage), FStyleChangedID);
    // Zero means that this subscription was never made, so there is nothing to undo.
    if (FVKMessageID != 0)
        fw::TMessageManager::DefaultManager().Unsubscribe(typeid(fw::TVKStateChangeMessage), FVKMessageID);
    if (FStyleController) {
        FStyleController->Unsubscribe(fw::TNotifyEvent(this, &TQuarvelChatView::StyleChanged));
        FStyleController = nullptr;
    }
    if (FEmojiPicker) {
        FEmojiPicker->RemoveFreeNotification(this);
        FEmojiPicker = nullptr;
    }
    if (FCamera) {
        // The handler is removed before Stop, so that stopping the camera cannot deliver a photo
        // to a view that is being destroyed.
        FCamera->SetOnPhotoAccepted(nullptr);
        FCamera->Stop();
    }
    FTypingTimer->SetEnabled(false);
    FPressTimer->SetEnabled(false);
    // The children outlive this body (the base destructor frees them): they must not call back.
    FScroll->SetOnResized(fw::TNotifyEvent());
    FScroll->SetOnViewportPositionChange(fw::TPositionChangeEvent());
    FMemo->SetOnChangeTracking(fw::TNotifyEvent());
    FMemo->SetOnKeyDown(fw::TKeyEvent());
    FMemo->SetOnApplyStyleLookup(fw::TNotifyEvent());
    // Rows first, messages second: the rows hold pointers to messages that FMessages owns.
    FItems.clear();
    FMessages.clear();
}

bool TQuarvelChatView::IsLoading() const
{
    return ComponentState().testFlag(fw::csLoading);
}

bool TQuarvelChatView::IsDestroying() const
{
    return ComponentState().testFlag(fw::csDestroying);
}

bool TQuarvelChatView::IsDesigning() const
{
    return ComponentState().testFlag(fw::csDesigning);
}

// The batch makes the four additions cost one layout pass. SetStatus on the last message falls
// inside it as well, so MessageChanged returns without repainting.
void TQuarvelChatView::AddSampleContent()
{
    const QString Contact = QStringLiteral("Robin Hale");
    BeginUpdate();
    AddSystemMessage(QStringLiteral("Messages are added in code"));
    AddMessage(QStringLiteral("Hi! How are you getting on?"), false, Contact);
    AddMessage(QStringLiteral("Have you seen the new chat view?"), false, Contact);
    AddMessage(QStringLiteral("Yes, it looks great \U0001F44D"), true)->SetStatus(TQuarvelChatMessageStatus::chsRead);
    EndUpdate();
}

// Settings read from the form have arrived one by one by now; colours, input bar and rows are
// brought in line with them together, once the base class has finished loading.
void TQuarvelChatView::Loaded()
{
    fw::TControl::Loaded();
    ApplyThemeColors();
    UpdateInputBar();
    Relayout();
}

void TQuarvelChatView::DoRootChanged()
{
    fw::TControl::DoRootChanged();
    // While loading, this is left to Loaded, which applies the theme colours once the stored
    // settings are in place.
    if (!IsLoading())
        ApplyThemeColors();
}

// Nulls the pointers to components that are being removed, so the destructor and later calls do
// not touch freed objects. The tests are separate, not chained with else: one object held in both
// picker fields clears both.
void TQuarvelChatView::Notification(fw::TComponent* AComponent, fw::TOperation Operation)
{
    fw::TControl::Notification(AComponent, Operation);
    if (Operation != fw::opRemove || !AComponent)
        return;
    if (AComponent == FStyleController)
        FStyleController = nullptr;
    if (AComponent == FEmojiPicker)
        FEmojiPicker = nullptr;
    if (AComponent == FOwnEmojiPicker)
        FOwnEmojiPicker = nullptr;
}

void TQuarvelChatView::Resize()
{
    fw::TControl::Resize();
    PlaceDownButton();
    UpdateInputBar();
}

// ---------------------------------------------------------------- messages

TQuarvelChatMessage* TQuarvelChatView::AddMessage(
    const QString& AText, bool AOutgoing, const QString& ASenderName, fw::TDateTime ATime)
{
    // The fields are written directly, not through the setters, as there is no owner to notify
    // before AddInternal. A time of 0 stands for "now", so the zero date itself cannot be given to
    // a message.
    auto M = std::make_unique<TQuarvelChatMessage>();
    M->FKind = TQuarvelChatMessageKind::chkText;
    M->FText = AText;
    M->FOutgoing = AOutgoing;
    M->FSenderName = ASenderName;
    M->FTime = ATime == 0 ? fw::Now() : ATime;
    return AddInternal(std::move(M));
}

TQuarvelChatMessage* TQuarvelChatView::AddImage(const fw::TBitmap* ABitmap, bool AOutgoing, const QString& ACaption,
    const QString& ASenderName, fw::TDateTime ATime)
{
    auto M = std::make_unique<TQuarvelChatMessage>();
    M->FKind = TQuarvelChatMessageKind::chkImage;
    M->FText = ACaption;
    M->FOutgoing = AOutgoing;
    M->FSenderName = ASenderName;
    M->FTime = ATime == 0 ? fw::Now() : ATime;
    M->SetImage(ABitmap); // no owner yet: only the copy
    return AddInternal(std::move(M));
}

TQuarvelChatMessage* TQuarvelChatView::AddSystemMessage(const QString& AText, fw::TDateTime ATime)
{
    auto M = std::make_unique<TQuarvelChatMessage>();
    M->FKind = TQuarvelChatMessageKind::chkSystem;
    M->FText = AText;
    M->FTime = ATime == 0 ? fw::Now() : ATime;
    return AddInternal(std::move(M));
}

// Takes ownership and returns a plain pointer, which stays valid until the message is deleted or
// the list cleared: growth of the vector moves the owning pointers, not the messages.
TQuarvelChatMessage* TQuarvelChatView::AddInternal(std::unique_ptr<TQuarvelChatMessage> AMessage)
{
    // Must be read before the new row exists; afterwards the content is taller and a view that was
    // at its end would no longer count as being there.
    const bool WasAtBottom = IsAtBottom();
    TQuarvelChatMessage* M = AMessage.get();
    M->FOwner = this;
    FMessages.push_back(std::move(AMessage));
    // Inside a batch nothing is laid out, scrolled or counted; the final EndUpdate lays out
    // everything and goes to the bottom.
    if (FUpdateCount > 0)
        return M;
    RelayoutAppended();
    // A user reading older messages is not moved by an incoming one. Three incoming texts added
    // while scrolled up raise FNewBelow by 3, whereas an outgoing message scrolls down at once.
    if (WasAtBottom || M->Outgoing()) {
        ScrollToBottom();
    } else if (M->Kind() != TQuarvelChatMessageKind::chkSystem) {
        // A system line added out of sight neither scrolls nor counts.
        ++FNewBelow;
        UpdateDownButton();
    }
    return M;
}

// A null pointer, or a message owned by another view, gives index -1 and is ignored. After a
// successful call AMessage is freed and must not be used again.
void TQuarvelChatView::DeleteMessage(TQuarvelChatMessage* AMessage)
{
    const int32_t Index = IndexOf(AMessage);
    if (Index < 0)
        return;
    // The rows point at the message: they go with it, before anything can paint them.
    FItems.clear();
    FLaidOut = -1;
    // The pressed item refers to the rows just cleared, so the pending press is cancelled with
    // them.
    if (FPressItem >= 0) {
        FPressItem = -1;
        FPressTimer->SetEnabled(false);
    }
    FMessages.erase(FMessages.begin() + Index);
    Relayout();
}

void TQuarvelChatView::Clear()
{
    FItems.clear();
    FLaidOut = -1;
    FPressItem = -1;
    FPressTimer->SetEnabled(false);
    FMessages.clear();
    FNewBelow = 0;
    Relayout();
    // While updating the pass waits for EndUpdate; nothing may paint the rows of freed messages.
    UpdateDownButton();
}

// Returns null when no message has the ID. With equal IDs the oldest message wins, since the
// search starts at the front.
TQuarvelChatMessage* TQuarvelChatView::FindMessage(const QString& AID) const
{
    for (const auto& M : FMessages)
        if (M->ID() == AID)
            return M.get();
    return nullptr;
}

// The owner test turns down foreign messages without a search, but it reads the message, so
// AMessage must be null or still alive.
int32_t TQuarvelChatView::IndexOf(const TQuarvelChatMessage* AMessage) const
{
    if (!AMessage || AMessage->Owner() != this)
        return -1;
    // The decrement sits in the condition because size_t cannot go below zero. With 3 messages the
    // loop visits 2, 1, 0 and ends; with none it is never entered.
    for (size_t I = FMessages.size(); I-- > 0;) // the newest are looked for most
        if (FMessages[I].get() == AMessage)
            return int32_t(I);
    return -1;
}

// Valid indexes run from 0 to Count() - 1. Anything else throws, unlike FindMessage, which reports
// a miss with null.
TQuarvelChatMessage* TQuarvelChatView::GetMessage(int32_t Index) const
{
    if (Index < 0 || Index >= Count())
        throw fw::EArgumentOutOfRangeException(QStringLiteral("Argument out of range"));
    return FMessages[size_t(Index)].get();
}

// During a batch the change is not recorded here: the message has already dropped its own cache,
// and EndUpdate lays out the whole list anyway.
void TQuarvelChatView::MessageChanged(TQuarvelChatMessage*, bool ALayout)
{
    if (FUpdateCount > 0)
        return;
    if (ALayout)
        Relayout();
    else
        FContent->Repaint();
}

// For settings that alter the measurement of every message. It only marks the caches as stale, so
// callers follow it with Relayout.
void TQuarvelChatView::InvalidateMeasurements()
{
    for (const auto& M : FMessages)
        M->FCacheWidth = -1;
}

// Calls nest, and each needs its EndUpdate. The view keeps its own count beside the base class's,
// because its layout and scrolling depend on when the outermost batch ends.
void TQuarvelChatView::BeginUpdate()
{
    fw::TControl::BeginUpdate();
    ++FUpdateCount;
}

void TQuarvelChatView::EndUpdate()
{
    fw::TControl::EndUpdate();
    // A surplus EndUpdate stops here, so the count cannot turn negative and hold back later
    // updates.
    if (FUpdateCount == 0)
        return;
    --FUpdateCount;
    if (FUpdateCount > 0)
        return;
    // Reached only by the outermost call: after two BeginUpdate calls the first EndUpdate leaves
    // the count at 1 and returns, the second brings it to 0. The scroll needs the new layout,
    // hence the order. It happens wherever the user was before the batch.
    Relayout();
    ScrollToBottom();
}

// ---------------------------------------------------------------- typing indicator

void TQuarvelChatView::ShowTyping(const QString& AName)
{
    // Read before Relayout, which can change the content height, so the view follows the indicator
    // only if it was already at the end.
    const bool WasAtBottom = IsAtBottom();
    FTypingName = AName;
    // A repeated call only replaces the name and leaves the running timer alone. In the designer
    // the indicator is shown but not animated.
    if (!FTyping) {
        FTyping = true;
        if (!IsDesigning())
            FTypingTimer->SetEnabled(true);
    }
    Relayout();
    if (WasAtBottom)
        ScrollToBottom();
}

void TQuarvelChatView::HideTyping()
{
    if (!FTyping)
        return;
    FTyping = false;
    FTypingTimer->SetEnabled(false);
    Relayout();
}

// ---------------------------------------------------------------- settings

void TQuarvelChatView::SetShowInputBar(bool Value)
{
    if (FShowInputBar == Value)
        return;
    FShowInputBar = Value;
    UpdateInputBar();
}

void TQuarvelChatView::SetShowEmojiButton(bool Value)
{
    if (FShowEmojiButton == Value)
        return;
    FShowEmojiButton = Value;
    UpdateInputBar();
}

void TQuarvelChatView::SetShowCameraButton(bool Value)
{
    if (FShowCameraButton == Value)
        return;
    FShowCameraButton = Value;
    UpdateInputBar();
}

void TQuarvelChatView::SetShowAvatars(bool Value)
{
    if (FShowAvatars == Value)
        return;
    FShowAvatars = Value;
    Relayout();
}

void TQuarvelChatView::SetShowSenderNames(bool Value)
{
    if (FShowSenderNames == Value)
        return;
    FShowSenderNames = Value;
    Relayout();
}

void TQuarvelChatView::SetShowTimestamps(bool Value)
{
    if (FShowTimestamps == Value)
        return;
    FShowTimestamps = Value;
    Relayout();
}

void TQuarvelChatView::SetShowDateSeparators(bool Value)
{
    if (FShowDateSeparators == Value)
        return;
    FShowDateSeparators = Value;
    Relayout();
}

void TQuarvelChatView::SetGroupInterval(int32_t Value)
{
    // Negative values become 0 before the comparison, so setting -5 when the interval is already 0
    // changes nothing.
    Value = std::max(Value, 0);
    if (FGroupInterval == Value)
        return;
    FGroupInterval = Value;
    Relayout();
}

void TQuarvelChatView::SetMaxBubbleWidth(float Value)
{
    // A share, kept from 0.4 to 0.95: 1.2 becomes 0.95 and 0.1 becomes 0.4. NaN is caught first
    // because std::clamp would let it through, its comparisons all being false.
    FMaxBubbleWidth = std::isnan(Value) ? 0.78f : std::clamp(Value, 0.4f, 0.95f);
    InvalidateMeasurements();
    Relayout();
}

bool TQuarvelChatView::IsMaxBubbleWidthStored() const
{
    // Compares with a tolerance, as floats may not match exactly. 0.78 is not stored, while 0.80
    // differs by about 0.02 and is. The constant must stay equal to the fallback in
    // SetMaxBubbleWidth.
    return std::abs(FMaxBubbleWidth - 0.78f) >= 0.0001f;
}

void TQuarvelChatView::SetTextSize(float Value)
{
    // Limited to 8 to 40, with NaN giving 15. Each measured text depends on this size, so the
    // caches go before Relayout; the input bar is updated too.
    FTextSize = std::isnan(Value) ? 15.0f : std::clamp(Value, 8.0f, 40.0f);
    InvalidateMeasurements();
    UpdateInputBar();
    Relayout();
}

void TQuarvelChatView::SetTimeFormat(const QString& Value)
{
    FTimeFormat = Value;
    Relayout();
}

void TQuarvelChatView::SetTodayText(const QString& Value)
{
    FTodayText = Value;
    Relayout();
}

void TQuarvelChatView::SetYesterdayText(const QString& Value)
{
    FYesterdayText = Value;
    Relayout();
}

void TQuarvelChatView::SetPlaceholderText(const QString& Value)
{
    FPlaceholderText = Value;
    UpdateInputBar();
}

void TQuarvelChatView::SetFollowStyle(bool Value)
{
    if (FFollowStyle == Value)
        return;
    FFollowStyle = Value;
    ApplyThemeColors();
}

// This and the other colour setters end in ApplyColors and keep the cached measurements, since a
// colour does not change the size of a bubble.
void TQuarvelChatView::SetBackgroundColor(fw::TAlphaColor Value)
{
    if (FBackgroundColor == Value)
        return;
    FBackgroundColor = Value;
    ApplyColors();
}

void TQuarvelChatView::SetIncomingColor(fw::TAlphaColor Value)
{
    if (FIncomingColor == Value)
        return;
    FIncomingColor = Value;
    ApplyColors();
}

void TQuarvelChatView::SetIncomingTextColor(fw::TAlphaColor Value)
{
    if (FIncomingTextColor == Value)
        return;
    FIncomingTextColor = Value;
    ApplyColors();
}

void TQuarvelChatView::SetOutgoingColor(fw::TAlphaColor Value)
{
    if (FOutgoingColor == Value)
        return;
    FOutgoingColor = Value;
    ApplyColors();
}

void TQuarvelChatView::SetOutgoingTextColor(fw::TAlphaColor Value)
{
    if (FOutgoingTextColor == Value)
        return;
    FOutgoingTextColor = Value;
    ApplyColors();
}

void TQuarvelChatView::SetReadTickColor(fw::TAlphaColor Value)
{
    if (FReadTickColor == Value)
        return;
    FReadTickColor = Value;
    ApplyColors();
}

void TQuarvelChatView::SetAccentColor(fw::TAlphaColor Value)
{
    if (FAccentColor == Value)
        return;
    FAccentColor = Value;
    ApplyColors();
}

void TQuarvelChatView::SetBubbleRadius(float Value)
{
    // The same NaN guard as in the other float settings: NaN gives 16, and 45 is cut to 30.
    FBubbleRadius = std::isnan(Value) ? 16.0f : std::clamp(Value, 0.0f, 30.0f);
    Relayout();
}

void TQuarvelChatView::SetEmojiPicker(TQuarvelEmojiPicker* Value)
{
    if (FEmojiPicker == Value)
        return;
    // The free notification is what lets Notification clear FEmojiPicker when the picker is
    // removed before the view.
    fw::ReplaceFreeNotification(this, FEmojiPicker, Value);
}

void TQuarvelChatView::SetStyleController(TQuarvelStyleController* Value)
{
    if (FStyleController == Value)
        return;
    RelinkStyleController(this, FStyleController, Value, fw::TNotifyEvent(this, &TQuarvelChatView::StyleChanged));
    // Called directly so that the switch takes effect now and not at the controller's next change;
    // it also runs when the controller is taken away.
    StyleChanged(FStyleController);
}

void RegisterChatViewClasses()
{
    // The initialiser of a static local runs once, even with several threads calling, so repeated
    // calls do not register the types again.
    static const bool Done = [] {
        fw::RegisterEventType<TQuarvelChatMessageEvent>();
        fw::RegisterEventType<TQuarvelChatHandledEvent>();
        fw::RegisterClass<TQuarvelChatView>();
        return true;
    }();
    (void)Done;
}

} // namespace Quarvel

#include "moc_Quarvel.ChatView.cpp"
