#pragma once
// Comparable event delegates. A handler is a callable plus its identity (target object and member),
// so that publishers can compare handlers (subscribe/unsubscribe) and ask a handler for its target.
//
// Layout (48 bytes on 64-bit targets):
// - FInvoke: the thunk a call goes through; null when the event is unassigned.
// - FBody: for a wrapped callable (a lambda, a function object, a function pointer), the callable
//   behind a shared, immutable, reference-counted body; null for a member binding. Copies share
//   the body (a copy bumps its count); its address is the wrapping's identity.
// - FTarget / FTargetObject: the bound object (or the object a callable acts on behalf of), and the
//   same as a framework object when it is one.
// - FMember: the bytes of the bound member pointer (zero for a wrapped callable).
// A member binding allocates nothing, and copying or calling it touches no counter. A call of a
// wrapped callable holds its own reference to the body for the duration of the call, so a handler
// may free the object that owns the event (and so this event) while it runs.

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>

// moc cannot parse constraints; it needs nothing from here.
#ifndef Q_MOC_RUN
namespace fw {

class TObject;

template <typename Signature> class TEvent;

template <typename R, typename... Args> class TEvent<R(Args...)> {
public:
    TEvent() = default;
    TEvent(std::nullptr_t) { }

    // The formatter runs requires-clauses into the declarations they constrain.
    // clang-format off
    /// Binds a member function; two events bound to the same object and member compare equal.
    template <class C, class CM>
        requires std::is_base_of_v<CM, C>
    TEvent(C* Object, R (CM::*Method)(Args...))
        : FInvoke(&InvokeMember<C, CM>), FTarget(Object)
    {
        static_assert(sizeof(Method) <= sizeof(FMember), "member pointer too large");
        std::memcpy(FMember.data(), &Method, sizeof(Method));
        if constexpr (std::is_base_of_v<TObject, C>)
            FTargetObject = static_cast<TObject*>(Object);
    }

    /// Wraps any other callable. Each wrapping gets an identity of its own; copies share it.
    template <class F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, TEvent> &&
                 !std::is_same_v<std::remove_cvref_t<F>, std::nullptr_t> &&
                 std::is_invocable_r_v<R, const std::decay_t<F>&, Args...>)
    TEvent(F&& Callable)
        : FInvoke(&InvokeBody), FBody(new TBodyOf<std::decay_t<F>>(std::forward<F>(Callable)))
    {
    }

    /// A callable acting on behalf of Target: the publisher can read Target as the handler's object.
    template <class F>
        requires std::is_invocable_r_v<R, const std::decay_t<F>&, Args...>
    TEvent(TObject* Target, F&& Callable)
        : FInvoke(&InvokeBody), FBody(new TBodyOf<std::decay_t<F>>(std::forward<F>(Callable))), FTarget(Target),
          FTargetObject(Target)
    {
    }

    // clang-format on

    TEvent(const TEvent& O) noexcept
        : FInvoke(O.FInvoke)
        , FBody(O.FBody)
        , FTarget(O.FTarget)
        , FTargetObject(O.FTargetObject)
        , FMember(O.FMember)
    {
        if (FBody)
            FBody->AddRef();
    }
    TEvent(TEvent&& O) noexcept
        : FInvoke(O.FInvoke)
        , FBody(O.FBody)
        , FTarget(O.FTarget)
        , FTargetObject(O.FTargetObject)
        , FMember(O.FMember)
    {
        O.FInvoke = nullptr;
        O.FBody = nullptr;
    }
    TEvent& operator=(const TEvent& O) noexcept
    {
        if (O.FBody)
            O.FBody->AddRef();
        TBody* Old = FBody;
        FInvoke = O.FInvoke;
        FBody = O.FBody;
        FTarget = O.FTarget;
        FTargetObject = O.FTargetObject;
        FMember = O.FMember;
        if (Old)
            Old->Release(); // last: releasing may run destructors that read this event
        return *this;
    }
    TEvent& operator=(TEvent&& O) noexcept
    {
        if (this == &O)
            return *this;
        TBody* Old = FBody;
        FInvoke = O.FInvoke;
        FBody = O.FBody;
        FTarget = O.FTarget;
        FTargetObject = O.FTargetObject;
        FMember = O.FMember;
        O.FInvoke = nullptr;
        O.FBody = nullptr;
        if (Old)
            Old->Release();
        return *this;
    }
    ~TEvent()
    {
        if (FBody)
            FBody->Release();
    }

    explicit operator bool() const { return FInvoke != nullptr; }
    bool Assigned() const { return FInvoke != nullptr; }

    /// Calls the handler. It may free this event's owner: nothing of this event is read once the
    /// handler runs, and a wrapped callable is kept alive until it returns.
    R operator()(Args... A) const
    {
        if (!FInvoke)
            throw std::bad_function_call();
        return FInvoke(*this, std::forward<Args>(A)...);
    }

    bool operator==(const TEvent& O) const
    {
        if (!FInvoke || !O.FInvoke)
            return !FInvoke && !O.FInvoke;
        return FBody == O.FBody && FTarget == O.FTarget && SameMember(O);
    }
    bool operator==(std::nullptr_t) const { return !FInvoke; }

    /// The object the handler belongs to, when it is a framework object.
    TObject* TargetObject() const { return FTargetObject; }
    const void* Target() const { return FTarget; }

private:
    // Word by word: every grid pass compares a handler per child, and a byte compare of the array
    // becomes a library call.
    bool SameMember(const TEvent& O) const
    {
        for (std::size_t I = 0; I < FMember.size(); I += sizeof(uintptr_t)) {
            uintptr_t A = 0;
            uintptr_t B = 0;
            std::memcpy(&A, FMember.data() + I, sizeof(A));
            std::memcpy(&B, O.FMember.data() + I, sizeof(B));
            if (A != B)
                return false;
        }
        return true;
    }

    // The shared, immutable body of a wrapped callable.
    struct TBody {
        mutable std::atomic<intptr_t> FRefs { 1 };
        virtual ~TBody() = default;
        virtual R Call(Args... A) const = 0;
        void AddRef() const { FRefs.fetch_add(1, std::memory_order_relaxed); }
        void Release() const
        {
            if (FRefs.fetch_sub(1, std::memory_order_acq_rel) == 1)
                delete this;
        }
    };
    template <class F> struct TBodyOf final : TBody {
        template <class G>
        explicit TBodyOf(G&& Callable)
            : FFunc(std::forward<G>(Callable))
        {
        }
        R Call(Args... A) const override
        {
            if constexpr (std::is_void_v<R>)
                std::invoke(FFunc, std::forward<Args>(A)...);
            else
                return std::invoke(FFunc, std::forward<Args>(A)...);
        }
        const F FFunc;
    };
    // Holds a reference for the duration of a call.
    struct THold {
        const TBody* FBody;
        explicit THold(const TBody* Body)
            : FBody(Body)
        {
            FBody->AddRef();
        }
        ~THold() { FBody->Release(); }
        THold(const THold&) = delete;
        THold& operator=(const THold&) = delete;
    };

    using TInvoke = R (*)(const TEvent&, Args...);

    template <class C, class CM> static R InvokeMember(const TEvent& E, Args... A)
    {
        // Read everything before the call: the handler may free E.
        R (CM::*Method)(Args...);
        std::memcpy(&Method, E.FMember.data(), sizeof(Method));
        C* const Object = static_cast<C*>(const_cast<void*>(E.FTarget));
        return (Object->*Method)(std::forward<Args>(A)...);
    }
    static R InvokeBody(const TEvent& E, Args... A)
    {
        const THold Hold(E.FBody);
        return Hold.FBody->Call(std::forward<Args>(A)...);
    }

    TInvoke FInvoke = nullptr;
    TBody* FBody = nullptr;
    const void* FTarget = nullptr;
    TObject* FTargetObject = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> FMember {};
};

using TNotifyEvent = TEvent<void(TObject* Sender)>;

} // namespace fw
#endif // Q_MOC_RUN
