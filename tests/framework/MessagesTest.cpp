/*
 * Checks which listeners a message manager calls, how a send copes with subscriptions that change
 * while it runs, and when the sent message is freed. Listeners are keyed by message class and run
 * in subscription order, which the tests observe through counters and vectors captured by
 * reference. Only the last test uses the shared default manager, so it has to take its listener
 * off again.
 */
#include "framework/Messages.h"
#include "framework/Classes.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using namespace fw;

namespace {

class TDerivedIdleMessage : public TIdleMessage { };

// Counts its live instances in the caller's int, which must outlive every message because only a
// reference is kept.
class TCountedMessage : public TMessageBase {
public:
    explicit TCountedMessage(int& Alive)
        : FAlive(Alive)
    {
        ++FAlive;
    }
    ~TCountedMessage() override { --FAlive; }

private:
    int& FAlive;
};

// Q_OBJECT in a .cpp file is why the generated .moc is included at the end.
class TListener : public TObject {
    Q_OBJECT
public:
    int Heard = 0;
    void OnMessage(TObject*, TMessageBase*) { ++Heard; }
};

} // namespace

TEST(MessagesManager, ListenersMatchTheExactClass)
{
    TMessageManager Manager;
    TComponent Sender(nullptr), Form(nullptr);
    std::vector<TObject*> Activated;
    TObject* SeenSender = nullptr;
    Manager.SubscribeToMessage<TFormActivateMessage>([&](TObject* S, TFormActivateMessage* M) {
        SeenSender = S;
        Activated.push_back(M->Value());
    });
    int Idle = 0;
    Manager.SubscribeToMessage(typeid(TIdleMessage), [&](TObject*, TMessageBase*) { ++Idle; });

    // Same value type, other class: not delivered. A subclass does not count either.
    Manager.SendMessage(&Sender, new TFormReleasedMessage(&Form));
    Manager.SendMessage(&Sender, new TDerivedIdleMessage);
    EXPECT_TRUE(Activated.empty());
    EXPECT_EQ(Idle, 0);

    Manager.SendMessage(&Sender, new TFormActivateMessage(&Form));
    Manager.SendMessage(nullptr, new TIdleMessage);
    EXPECT_EQ(Activated, std::vector<TObject*> { &Form });
    EXPECT_EQ(SeenSender, &Sender);
    EXPECT_EQ(Idle, 1);
}

TEST(MessagesManager, UnsubscribingDuringASendIsSafe)
{
    TMessageManager Manager;
    std::vector<char> Calls;
    int32_t IdA = 0, IdB = 0;
    // IdA is captured by reference because the id is assigned only after this call returns; a copy
    // would still be 0 inside the listener.
    IdA = Manager.SubscribeToMessage<TIdleMessage>([&](TObject*, TIdleMessage*) {
        Calls.push_back('a');
        Manager.Unsubscribe<TIdleMessage>(IdB); // later in this very send: must not be called
        Manager.Unsubscribe<TIdleMessage>(IdA); // itself, while running
        Manager.SubscribeToMessage<TIdleMessage>([&](TObject*, TIdleMessage*) { Calls.push_back('n'); });
    });
    IdB = Manager.SubscribeToMessage<TIdleMessage>([&](TObject*, TIdleMessage*) { Calls.push_back('b'); });
    Manager.SubscribeToMessage<TIdleMessage>([&](TObject*, TIdleMessage*) { Calls.push_back('c'); });

    Manager.SendMessage(nullptr, new TIdleMessage);
    EXPECT_EQ(Calls, (std::vector<char> { 'a', 'c' })); // 'n' joined during the send: hears the next one
    Calls.clear();
    Manager.SendMessage(nullptr, new TIdleMessage);
    // The first listener removed itself, so 'n' is added only once and comes after 'c'.
    EXPECT_EQ(Calls, (std::vector<char> { 'c', 'n' }));
    Manager.Unsubscribe<TIdleMessage>(12345); // unknown ids are ignored
    EXPECT_EQ(Manager.ListenerCount(typeid(TIdleMessage)), 2);
}

TEST(MessagesManager, DisposesTheMessageOnlyWhenAsked)
{
    TMessageManager Manager;
    int Alive = 0;
    Manager.SendMessage(nullptr, new TCountedMessage(Alive));
    // Nobody listens for this class yet, and the message is freed all the same.
    EXPECT_EQ(Alive, 0);

    TCountedMessage OnStack(Alive);
    // False leaves ownership with the caller; a stack object must not be deleted by the manager.
    Manager.SendMessage(nullptr, &OnStack, false);
    EXPECT_EQ(Alive, 1);

    Manager.SubscribeToMessage<TCountedMessage>([](TObject*, TCountedMessage*) { throw std::runtime_error("x"); });
    EXPECT_THROW(Manager.SendMessage(nullptr, new TCountedMessage(Alive)), std::runtime_error);
    // The count rose to 2 for the new message and fell back to 1, which is OnStack.
    EXPECT_EQ(Alive, 1); // freed although the listener raised
}

TEST(MessagesManager, MethodListenersUnsubscribeByComparison)
{
    TMessageManager& Manager = TMessageManager::DefaultManager();
    EXPECT_EQ(&Manager, &TMessageManager::DefaultManager());
    TListener Listener;
    Manager.SubscribeToMessage(
        typeid(TOrientationChangedMessage), TMessageListenerMethod(&Listener, &TListener::OnMessage));
    Manager.SendMessage(nullptr, new TOrientationChangedMessage);
    // A second wrapper built from the same object and method compares equal to the first, so no id
    // is needed. Without this step the shared manager would keep a pointer to the local Listener
    // after the test ends.
    Manager.Unsubscribe(typeid(TOrientationChangedMessage), TMessageListenerMethod(&Listener, &TListener::OnMessage));
    Manager.SendMessage(nullptr, new TOrientationChangedMessage);
    EXPECT_EQ(Listener.Heard, 1);
}

#include "MessagesTest.moc"
