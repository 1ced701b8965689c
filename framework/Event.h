#pragma once
// Comparable event delegates. A handler is a callable plus its identity (target object and member),
// so that publishers can compare handlers (subscribe/unsubscribe) and ask a handler for its target.

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>

// moc cannot parse constraints; it needs nothing from here.
#ifndef Q_MOC_RUN
namespace fw {

class TObject;

namespace detail {
uint64_t NextEventIdentity();
}

template <typename Signature>
class TEvent;

template <typename R, typename... Args>
class TEvent<R(Args...)> {
public:
    TEvent() = default;
    TEvent(std::nullptr_t) {}

    /// Binds a member function; two events bound to the same object and member compare equal.
    template <class C, class CM>
        requires std::is_base_of_v<CM, C>
    TEvent(C* Object, R (CM::*Method)(Args...))
        : FTarget(Object)
    {
        static_assert(sizeof(Method) <= sizeof(FMember), "member pointer too large");
        std::memcpy(FMember.data(), &Method, sizeof(Method));
        if constexpr (std::is_base_of_v<TObject, C>)
            FTargetObject = static_cast<TObject*>(Object);
        FFunc = [Object, Method](Args... A) -> R { return (Object->*Method)(std::forward<Args>(A)...); };
    }

    /// Wraps any other callable. Each wrapping gets an identity of its own; copies share it.
    template <class F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, TEvent> &&
                 !std::is_same_v<std::remove_cvref_t<F>, std::nullptr_t> && std::is_invocable_r_v<R, F&, Args...>)
    TEvent(F&& Callable)
        : FFunc(std::forward<F>(Callable)), FLambdaId(detail::NextEventIdentity())
    {
    }

    /// A callable acting on behalf of Target: the publisher can read Target as the handler's object.
    template <class F>
        requires std::is_invocable_r_v<R, F&, Args...>
    TEvent(TObject* Target, F&& Callable)
        : FFunc(std::forward<F>(Callable)), FTarget(Target), FTargetObject(Target),
          FLambdaId(detail::NextEventIdentity())
    {
    }

    explicit operator bool() const { return static_cast<bool>(FFunc); }
    bool Assigned() const { return static_cast<bool>(FFunc); }

    R operator()(Args... A) const { return FFunc(std::forward<Args>(A)...); }

    bool operator==(const TEvent& O) const
    {
        if (!FFunc || !O.FFunc)
            return !FFunc && !O.FFunc;
        return FTarget == O.FTarget && FMember == O.FMember && FLambdaId == O.FLambdaId;
    }
    bool operator==(std::nullptr_t) const { return !FFunc; }

    /// The object the handler belongs to, when it is a framework object.
    TObject* TargetObject() const { return FTargetObject; }
    const void* Target() const { return FTarget; }

private:
    std::function<R(Args...)> FFunc;
    const void* FTarget = nullptr;
    TObject* FTargetObject = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> FMember{};
    uint64_t FLambdaId = 0;
};

using TNotifyEvent = TEvent<void(TObject* Sender)>;

} // namespace fw
#endif // Q_MOC_RUN
