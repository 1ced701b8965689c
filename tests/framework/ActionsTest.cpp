// Actions, action lists and the control side: what a bound control follows, what executes and
// when, and the idle refresh through OnUpdate.

#include "framework/Actions.h"
#include "framework/FormStreams.h"
#include "framework/Forms.h"

#include <gtest/gtest.h>

#include <memory>

using namespace fw;

namespace {

/// A control that asks for the caption and the checked state, as a button or check box would.
class TCaptionedControl : public TControl, public ICaption, public IIsChecked {
    Q_OBJECT
public:
    using TControl::TControl;
    QString GetText() const override { return FText; }
    // The action writes the caption through this method, and a test calls it directly to stand for
    // a change by hand.
    void SetText(const QString& Value) override { FText = Value; }
    bool GetIsChecked() const override { return FChecked; }
    void SetIsChecked(bool Value) override { FChecked = Value; }

private:
    QString FText;
    bool FChecked = false;
};

struct TCounter {
    int Count = 0;
    TObject* LastSender = nullptr;
    // Copied while the handler runs, because the action's own value is cleared again once the
    // execution ends.
    TComponent* ActionComponent = nullptr;
};

// Owner is declared first because the list and the action take it in their initialisers. It frees
// them at the end, so a test that deletes one early relies on it leaving its owner.
class ActionsTest : public ::testing::Test {
protected:
    std::unique_ptr<TComponent> Owner = std::make_unique<TComponent>(nullptr);
    TActionList* List = new TActionList(Owner.get());
    TAction* Action = new TAction(Owner.get());
    TCounter Executed;

    void SetUp() override
    {
        Action->SetActionList(List);
        Action->SetText(QStringLiteral("Open"));
        Action->SetOnExecute(TNotifyEvent([this](TObject* Sender) {
            ++Executed.Count;
            Executed.LastSender = Sender;
            Executed.ActionComponent = Action->ActionComponent();
        }));
    }
};

TEST_F(ActionsTest, BoundControlFollowsEnabledAndVisible)
{
    // The action is disabled before the binding, so a disabled control below shows that binding
    // copies the state and does not wait for a change.
    Action->SetEnabled(false);
    auto* Control = new TControl(Owner.get());
    Control->SetAction(Action);
    // Binding takes the action's state at once.
    EXPECT_FALSE(Control->Enabled());
    EXPECT_TRUE(Control->Visible());

    Action->SetEnabled(true);
    EXPECT_TRUE(Control->Enabled());
    Action->SetVisible(false);
    EXPECT_FALSE(Control->Visible());
    Action->SetVisible(true);
    EXPECT_TRUE(Control->Visible());

    // Unbound, the control keeps its state and hears nothing more.
    Control->SetAction(nullptr);
    EXPECT_EQ(Control->Action(), nullptr);
    Action->SetEnabled(false);
    EXPECT_TRUE(Control->Enabled());
}

TEST_F(ActionsTest, CaptionAndCheckedReachOnlyControlsThatAsk)
{
    // This control has neither a caption nor a checked state, so the action must skip both for it
    // without failing.
    auto* Plain = new TControl(Owner.get());
    auto* Captioned = new TCaptionedControl(Owner.get());
    Plain->SetAction(Action);
    Captioned->SetAction(Action);
    EXPECT_EQ(Captioned->GetText(), QStringLiteral("Open"));

    Action->SetCaption(QStringLiteral("Close"));
    EXPECT_EQ(Captioned->GetText(), QStringLiteral("Close"));
    EXPECT_EQ(Action->Text(), QStringLiteral("Close")); // Text and Caption are one value
    Action->SetChecked(true);
    EXPECT_TRUE(Captioned->GetIsChecked());

    // A caption changed by hand is the control's own: later action captions pass it by.
    Captioned->SetText(QStringLiteral("Mine"));
    Action->SetCaption(QStringLiteral("Again"));
    EXPECT_EQ(Captioned->GetText(), QStringLiteral("Mine"));
}

TEST_F(ActionsTest, DisabledActionIsNotExecuted)
{
    auto* Control = new TControl(Owner.get());
    Control->SetAction(Action);
    Action->SetEnabled(false);
    // A disabled action reports false to a direct caller, while a click on its control just does
    // nothing.
    EXPECT_FALSE(Action->Execute());
    Control->Click();
    EXPECT_EQ(Executed.Count, 0);

    Action->SetEnabled(true);
    Control->Click();
    EXPECT_EQ(Executed.Count, 1);
    EXPECT_EQ(Executed.LastSender, Action);
    // The clicked control is the action component while the action runs, and only then.
    EXPECT_EQ(Executed.ActionComponent, Control);
    EXPECT_EQ(Action->ActionComponent(), nullptr);
    // A direct call executes as well, with no clicked control involved.
    EXPECT_TRUE(Action->Execute());
    EXPECT_EQ(Executed.Count, 2);
}

TEST_F(ActionsTest, DisabledByItsOwnUpdateIsNotExecuted)
{
    // Execute refreshes first: an OnUpdate that disables the action stops the execution.
    Action->SetOnUpdate(TNotifyEvent([this](TObject*) { Action->SetEnabled(false); }));
    // The action is still enabled when Execute is called, so Enabled has to be tested after the
    // refresh and not before it.
    EXPECT_FALSE(Action->Execute());
    EXPECT_EQ(Executed.Count, 0);
}

TEST_F(ActionsTest, OwnClickHandlerWinsOverTheAction)
{
    auto* Control = new TControl(Owner.get());
    int Clicks = 0;
    Control->SetOnClick(TNotifyEvent([&](TObject*) { ++Clicks; }));
    Control->SetAction(Action);
    Control->Click();
    EXPECT_EQ(Clicks, 1);
    EXPECT_EQ(Executed.Count, 0);

    // The action's own handler as OnClick still goes through the action (and its Enabled).
    Control->SetOnClick(Action->OnExecute());
    Action->SetEnabled(false);
    // Calling the handler directly would raise the count to 1. It stays 0 because the control
    // recognises the handler and goes through the disabled action.
    Control->Click();
    EXPECT_EQ(Executed.Count, 0);
}

TEST_F(ActionsTest, ListHandlesExecuteAndUpdateFirst)
{
    int ListExecutes = 0;
    int Updates = 0;
    // Both list handlers read this one flag, so a single assignment decides whether the list
    // claims the execution and the update.
    bool Handle = true;
    List->SetOnExecute(TActionEvent([&](TBasicAction* A, bool& Handled) {
        EXPECT_EQ(A, Action);
        ++ListExecutes;
        Handled = Handle;
    }));
    Action->SetOnUpdate(TNotifyEvent([&](TObject*) { ++Updates; }));
    List->SetOnUpdate(TActionEvent([&](TBasicAction*, bool& Handled) { Handled = Handle; }));

    // Execute returns true although the action's own handler did not run: being handled by the
    // list counts as executed. The list claimed the update too, so Updates stays 0.
    EXPECT_TRUE(Action->Execute());
    EXPECT_EQ(ListExecutes, 1);
    EXPECT_EQ(Executed.Count, 0);
    EXPECT_EQ(Updates, 0);

    Handle = false;
    // Now the list passes both on. Its handler still runs first, and then the action's own update
    // and execute handlers run once each.
    EXPECT_TRUE(Action->Execute());
    EXPECT_EQ(ListExecutes, 2);
    EXPECT_EQ(Executed.Count, 1);
    EXPECT_EQ(Updates, 1);
}

TEST_F(ActionsTest, OnUpdateRunsWhenTheApplicationGoesIdle)
{
    // The update handler reads this at each run, so changing it takes effect at the next Idle and
    // not before.
    bool Allowed = true;
    int Updates = 0;
    Action->SetOnUpdate(TNotifyEvent([&](TObject*) {
        ++Updates;
        Action->SetEnabled(Allowed);
    }));
    auto* Control = new TControl(Owner.get());
    Control->SetAction(Action);

    Allowed = false;
    Application->Idle();
    // One Idle gives one update, and binding the control has caused none of its own.
    EXPECT_EQ(Updates, 1);
    EXPECT_FALSE(Control->Enabled());
    Allowed = true;
    Application->Idle();
    EXPECT_TRUE(Control->Enabled());

    // A freed client leaves the idle list: nothing runs for it and nothing crashes.
    delete Control;
    Application->Idle();
    // The count stays at 2: with its one client gone, the action is not refreshed when the
    // application goes idle.
    EXPECT_EQ(Updates, 2);
}

TEST_F(ActionsTest, FreedActionLeavesItsClientsAndList)
{
    auto* Control = new TControl(Owner.get());
    Control->SetAction(Action);
    // The list must hold the action first, or the count of 0 below would prove nothing.
    ASSERT_EQ(List->ActionCount(), 1);
    delete Action;
    // The fixture's pointer would otherwise still point to the deleted action.
    Action = nullptr;
    EXPECT_EQ(Control->Action(), nullptr);
    EXPECT_EQ(List->ActionCount(), 0);
    Control->Click(); // no action any more: nothing happens
    Application->Idle();
}

TEST_F(ActionsTest, ListOrdersFindsAndFreesItsActions)
{
    auto* Second = new TAction(Owner.get());
    Second->SetName(QStringLiteral("actSecond"));
    Second->SetActionList(List);
    EXPECT_EQ(Second->Index(), 1);
    // Moving the second action to 0 pushes the first one to 1, so the order is not fixed by when
    // an action joined.
    Second->SetIndex(0);
    EXPECT_EQ(List->Actions(0), Second);
    // The name was set as "actSecond", so the search ignores case.
    EXPECT_EQ(List->FindAction(QStringLiteral("ACTSECOND")), Second);
    EXPECT_THROW(List->Actions(5), EListError);

    QPointer<TAction> Guard(Second);
    // Owner owns the actions, but the list frees them with itself. They must leave Owner too, or
    // it would free them again.
    delete List;
    EXPECT_TRUE(Guard.isNull());
    // The fixture's own action was in the list as well and has gone with it.
    Action = nullptr;
}

TEST_F(ActionsTest, ImagesClearedWhenTheImageListIsFreed)
{
    auto* Images = new TImageList(Owner.get());
    List->SetImages(Images);
    // No images were given to the action itself, so it reads them from its list.
    EXPECT_EQ(Action->Images(), Images);
    delete Images;
    EXPECT_EQ(List->Images(), nullptr);
}

TEST_F(ActionsTest, StreamsPlaceActionsInTheirList)
{
    // The reader creates objects from the class names in the text, so the classes must be
    // registered before it runs.
    RegisterClass<TActionList>();
    RegisterClass<TAction>();
    RegisterClass<TComponent>();
    // The names identify the components in the stream, and the test finds the copies by them.
    Owner->SetName(QStringLiteral("Root"));
    List->SetName(QStringLiteral("ActionList1"));
    Action->SetName(QStringLiteral("actOpen"));
    Action->SetCategory(QStringLiteral("Tab"));
    Action->SetImageIndex(3);
    Action->SetEnabled(false);
    const QString Text = TWriter().WriteRootComponent(Owner.get());

    TComponent Copy(nullptr);
    TReader(Text).ReadRootComponent(&Copy);
    auto* CopyList = qobject_cast<TActionList*>(Copy.FindComponent(QStringLiteral("ActionList1")));
    auto* CopyAction = qobject_cast<TAction*>(Copy.FindComponent(QStringLiteral("actOpen")));
    // Both pointers are used below, so the test stops here if one is missing and prints the
    // stream.
    ASSERT_TRUE(CopyList && CopyAction) << Text.toStdString();
    // The link must lead to the copied list and not to the original, which still exists here.
    EXPECT_EQ(CopyAction->ActionList(), CopyList);
    EXPECT_EQ(CopyAction->Text(), QStringLiteral("Open"));
    EXPECT_EQ(CopyAction->Category(), QStringLiteral("Tab"));
    EXPECT_EQ(CopyAction->ImageIndex(), 3);
    EXPECT_FALSE(CopyAction->Enabled());
}

} // namespace

#include "ActionsTest.moc"
