#pragma once
// The message manager: publishers send message objects, subscribers listen by the message's exact
// class. Messages are plain polymorphic classes, not QObjects. Main thread only, like the
// components that send and hear them.

#include "framework/Event.h"
#include "framework/Root.h"
#include "framework/Types.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace fw {

class TObject;

class TMessageBase {
public:
    virtual ~TMessageBase() = default;
};
using TMessage = TMessageBase;

/// A message carrying one value.
template <class T> class TValueMessage : public TMessageBase {
public:
    TValueMessage() = default;
    explicit TValueMessage(const T& AValue)
        : FValue(AValue)
    {
    }
    const T& Value() const { return FValue; }

protected:
    T FValue {};
};

using TMessageListener = std::function<void(TObject* Sender, TMessageBase* M)>;
/// A listener bound to an object's method, which can be unsubscribed by comparing it.
using TMessageListenerMethod = TEvent<void(TObject* Sender, TMessageBase* M)>;

class TMessageManager {
public:
    TMessageManager();
    ~TMessageManager();
    TMessageManager(const TMessageManager&) = delete;
    TMessageManager& operator=(const TMessageManager&) = delete;

    static TMessageManager& DefaultManager();

    /// Calls Listener for every message whose class is exactly MessageClass (a subclass does not
    /// count). Returns an id for Unsubscribe, never 0. Listeners run in subscription order; one
    /// subscribed while a message is being sent hears the next message, not this one.
    /// Listener is a TMessageListenerMethod or any callable taking (TObject*, TMessageBase*).
    template <class F> int32_t SubscribeToMessage(const std::type_info& MessageClass, F&& Listener)
    {
        if constexpr (std::is_same_v<std::remove_cvref_t<F>, TMessageListenerMethod>)
            return SubscribeMethod(MessageClass, Listener);
        else
            return SubscribeListener(MessageClass, TMessageListener(std::forward<F>(Listener)));
    }
    /// Typed form: Handler(TObject* Sender, TMsg* M).
    template <class TMsg, class F> int32_t SubscribeToMessage(F&& Handler)
    {
        return SubscribeToMessage(
            typeid(TMsg), TMessageListener([H = std::forward<F>(Handler)](TObject* Sender, TMessageBase* M) {
                H(Sender, static_cast<TMsg*>(M));
            }));
    }

    /// Removes a listener. Safe while a message is being sent, even from inside the listener; a
    /// removed listener is not called again, not even later in the same send. Unknown ids are
    /// ignored.
    void Unsubscribe(const std::type_info& MessageClass, int32_t Id);
    void Unsubscribe(const std::type_info& MessageClass, const TMessageListenerMethod& Listener);
    template <class TMsg> void Unsubscribe(int32_t Id) { Unsubscribe(typeid(TMsg), Id); }

    /// Delivers Message to the listeners of its class. With ADispose the manager deletes the
    /// message afterwards, even when a listener raises; pass false for a message on the stack.
    void SendMessage(TObject* Sender, TMessageBase* Message, bool ADispose = true);
    /// Number of listeners for a class, for tests and diagnostics.
    int32_t ListenerCount(const std::type_info& MessageClass) const;

private:
    int32_t SubscribeListener(const std::type_info& MessageClass, TMessageListener Listener);
    int32_t SubscribeMethod(const std::type_info& MessageClass, const TMessageListenerMethod& Listener);

    struct TData;
    std::unique_ptr<TData> FData;
};

// ---------------------------------------------------------------- the framework's messages

/// Sent while the application is idle.
class TIdleMessage : public TMessageBase { };

/// Sent when a form's style book changes. Value is the style book (may be null); Scene is the
/// form whose style changed, null when every form is concerned.
class TStyleChangedMessage : public TValueMessage<TObject*> {
public:
    explicit TStyleChangedMessage(TObject* StyleBook, IScene* AScene = nullptr)
        : TValueMessage(StyleBook)
        , FScene(AScene)
    {
    }
    IScene* Scene() const { return FScene; }

private:
    IScene* FScene = nullptr;
};

/// Sent when a form's client size changes; Value is the new size in pixels.
// FIXME: the original carries an integer size; Types.h has no integer size type yet.
class TSizeChangedMessage : public TValueMessage<TSizeF> {
public:
    using TValueMessage::TValueMessage;
};

/// Sent when the virtual keyboard shows or hides; the bounds are in screen coordinates.
class TVKStateChangeMessage : public TMessageBase {
public:
    TVKStateChangeMessage(bool AKeyboardVisible, const TRect& ABounds)
        : FKeyboardVisible(AKeyboardVisible)
        , FKeyboardBounds(ABounds)
    {
    }
    bool KeyboardVisible() const { return FKeyboardVisible; }
    const TRect& KeyboardBounds() const { return FKeyboardBounds; }

private:
    bool FKeyboardVisible = false;
    TRect FKeyboardBounds;
};

enum class TApplicationEvent {
    FinishedLaunching,
    BecameActive,
    WillBecomeInactive,
    EnteredBackground,
    WillBecomeForeground,
    WillTerminate,
    LowMemory,
    TimeChange,
    OpenURL,
};

struct TApplicationEventData {
    TApplicationEvent Event = TApplicationEvent::FinishedLaunching;
    TObject* Context = nullptr;
};

/// Sent on application life-cycle events.
class TApplicationEventMessage : public TValueMessage<TApplicationEventData> {
public:
    using TValueMessage::TValueMessage;
    TApplicationEventMessage(TApplicationEvent AEvent, TObject* AContext = nullptr)
        : TValueMessage(TApplicationEventData { AEvent, AContext })
    {
    }
};

/// Sent when a form becomes active; Value is the form.
class TFormActivateMessage : public TValueMessage<TObject*> {
public:
    using TValueMessage::TValueMessage;
};

/// Sent when a form is released (freed later); Value is the form.
class TFormReleasedMessage : public TValueMessage<TObject*> {
public:
    using TValueMessage::TValueMessage;
};

/// Sent when the screen orientation changes.
class TOrientationChangedMessage : public TMessageBase { };

/// Sent when a form moves to a screen with another scale; Value is the form.
class TScaleChangedMessage : public TValueMessage<TObject*> {
public:
    using TValueMessage::TValueMessage;
};

} // namespace fw
