/*
 * Delivers messages to the listeners subscribed for exactly the message's type. Each type has a
 * list of shared subscriptions behind one mutex. SendMessage copies the list under the lock and
 * calls the listeners after releasing it, on the sender's thread and in order of subscription.
 * Unsubscribing takes an entry off the list and also flags it, so that a copy already in use skips
 * it.
 */
#include "framework/Messages.h"

#include <atomic>
#include <mutex>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace fw {

namespace {

// One of Listener and Method is filled, depending on the subscribe call used. Removed is atomic
// because SendMessage reads it without holding the lock.
struct TSubscription {
    int32_t Id = 0;
    TMessageListener Listener;
    TMessageListenerMethod Method;
    std::atomic<bool> Removed { false };
};

using TSubscriptionPtr = std::shared_ptr<TSubscription>;

} // namespace

struct TMessageManager::TData {
    // Guards the lists only; listeners run unlocked so they may subscribe and unsubscribe.
    mutable std::mutex Mutex;
    std::unordered_map<std::type_index, std::vector<TSubscriptionPtr>> Lists;
    // One counter serves all message types and both kinds of listener. Unsubscribing by Id still
    // needs the right type, since only that type's list is searched.
    int32_t NextId = 1;
};

TMessageManager::TMessageManager()
    : FData(std::make_unique<TData>())
{
}

TMessageManager::~TMessageManager() = default;

TMessageManager& TMessageManager::DefaultManager()
{
    static TMessageManager Instance;
    return Instance;
}

int32_t TMessageManager::SubscribeListener(const std::type_info& MessageClass, TMessageListener Listener)
{
    auto Sub = std::make_shared<TSubscription>();
    Sub->Listener = std::move(Listener);
    std::lock_guard Lock(FData->Mutex);
    Sub->Id = FData->NextId++;
    FData->Lists[std::type_index(MessageClass)].push_back(Sub);
    return Sub->Id;
}

int32_t TMessageManager::SubscribeMethod(const std::type_info& MessageClass, const TMessageListenerMethod& Listener)
{
    auto Sub = std::make_shared<TSubscription>();
    Sub->Method = Listener;
    std::lock_guard Lock(FData->Mutex);
    Sub->Id = FData->NextId++;
    FData->Lists[std::type_index(MessageClass)].push_back(Sub);
    return Sub->Id;
}

void TMessageManager::Unsubscribe(const std::type_info& MessageClass, int32_t Id)
{
    TSubscriptionPtr Dropped; // released outside the lock: the listener's captures may do anything
    std::lock_guard Lock(FData->Mutex);
    auto ListIt = FData->Lists.find(std::type_index(MessageClass));
    if (ListIt == FData->Lists.end())
        return;
    auto& List = ListIt->second;
    for (auto It = List.begin(); It != List.end(); ++It) {
        if ((*It)->Id != Id)
            continue;
        // A send in progress holds its own references; the flag stops it calling this one.
        (*It)->Removed = true;
        Dropped = std::move(*It);
        List.erase(It);
        return;
    }
}

void TMessageManager::Unsubscribe(const std::type_info& MessageClass, const TMessageListenerMethod& Listener)
{
    // Declared before the lock, hence destroyed after it: a listener's destructor may then call
    // the manager without deadlocking.
    std::vector<TSubscriptionPtr> Dropped;
    std::lock_guard Lock(FData->Mutex);
    auto ListIt = FData->Lists.find(std::type_index(MessageClass));
    if (ListIt == FData->Lists.end())
        return;
    auto& List = ListIt->second;
    for (auto It = List.begin(); It != List.end();) {
        // Removes every subscription equal to Listener, not just the first. Entries made by
        // SubscribeListener have an empty Method and are passed over.
        if ((*It)->Method && (*It)->Method == Listener) {
            (*It)->Removed = true;
            Dropped.push_back(std::move(*It));
            It = List.erase(It);
        } else {
            ++It;
        }
    }
}

void TMessageManager::SendMessage(TObject* Sender, TMessageBase* Message, bool ADispose)
{
    // Takes ownership first, so that with ADispose the message is freed on every way out, also
    // when nobody listens or a listener throws. Without it the caller keeps the message.
    std::unique_ptr<TMessageBase> Owned(ADispose ? Message : nullptr);
    if (!Message)
        return;
    std::vector<TSubscriptionPtr> Snapshot;
    {
        std::lock_guard Lock(FData->Mutex);
        // The lookup uses the type of the object itself, so a listener subscribed for a base class
        // does not receive derived messages.
        auto ListIt = FData->Lists.find(std::type_index(typeid(*Message)));
        if (ListIt == FData->Lists.end())
            return;
        // The copied pointers keep subscriptions alive during the calls even if they are removed
        // meanwhile. A listener added during the send is not in the copy and first hears the next
        // message.
        Snapshot = ListIt->second;
    }
    for (const TSubscriptionPtr& Sub : Snapshot) {
        if (Sub->Removed)
            continue;
        if (Sub->Listener)
            Sub->Listener(Sender, Message);
        else if (Sub->Method)
            Sub->Method(Sender, Message);
    }
}

int32_t TMessageManager::ListenerCount(const std::type_info& MessageClass) const
{
    std::lock_guard Lock(FData->Mutex);
    auto ListIt = FData->Lists.find(std::type_index(MessageClass));
    return ListIt == FData->Lists.end() ? 0 : int32_t(ListIt->second.size());
}

} // namespace fw
