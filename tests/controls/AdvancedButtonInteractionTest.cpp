// The advanced button's interaction: toggle groups and selection, the group overlap, Default and
// Cancel keys, pointer state, actions, the class routines and the form stream.

#include "controls/Quarvel.AdvancedButton.h"

#include "framework/Actions.h"
#include "framework/FormStreams.h"
#include "framework/Forms.h"
#include "framework/Shapes.h"
#include "framework/TabControl.h"
#include "framework/Threads.h"
#include "tests/RecordingScene.h"

#include <gtest/gtest.h>

#include <QPointer>

#include <memory>
#include <vector>

using namespace Quarvel;

namespace {

struct TInteractionFixture : ::testing::Test {
    std::unique_ptr<fw::TLayout> Parent = std::make_unique<fw::TLayout>(nullptr);

    void SetUp() override { Parent->SetBounds(0, 0, 600, 400); }

    TQuarvelAdvancedButton* MakeButton(const QString& Group = QString(), fw::TFmxObject* Into = nullptr)
    {
        auto* B = new TQuarvelAdvancedButton(Parent.get());
        B->SetParent(Into ? Into : Parent.get());
        B->SetGroupName(Group);
        return B;
    }
};

fw::TAlphaColor FillOf(const TQuarvelAdvancedButton* B)
{
    fw::TAlphaColor Fill = 0, Text = 0;
    B->ComputeColors(Fill, Text);
    return Fill;
}

} // namespace

using AdvancedButtonInteractionTest = TInteractionFixture;

TEST_F(AdvancedButtonInteractionTest, GroupKeepsOneSelection)
{
    const QString G = QStringLiteral("Choice");
    TQuarvelAdvancedButton* B[3] = { MakeButton(G), MakeButton(G), MakeButton(G) };
    fw::TLayout Elsewhere(nullptr);
    TQuarvelAdvancedButton* Stranger = MakeButton(G, &Elsewhere); // same name, other parent
    Stranger->SetIsSelected(true);

    B[0]->Click();
    EXPECT_TRUE(B[0]->IsSelected());
    B[1]->Click();
    EXPECT_EQ((std::vector<bool> { B[0]->IsSelected(), B[1]->IsSelected(), B[2]->IsSelected() }),
        (std::vector<bool> { false, true, false }));
    B[1]->Click(); // clicking the selected member keeps it selected
    EXPECT_TRUE(B[1]->IsSelected());
    EXPECT_TRUE(Stranger->IsSelected());

    // Selecting through the property deselects the others too.
    B[2]->SetSelected(true);
    EXPECT_FALSE(B[1]->IsSelected());
    EXPECT_EQ(B[2]->GetGroupButtons().size(), 3);
    Stranger->SetParent(Parent.get());
    Stranger->Free();
}

TEST_F(AdvancedButtonInteractionTest, StaysDownWithoutGroupSelectsOnFirstClick)
{
    TQuarvelAdvancedButton* B = MakeButton();
    B->SetStaysDown(true);
    B->Click();
    EXPECT_TRUE(B->IsSelected());
    B->SetStaysDown(false);
    EXPECT_FALSE(B->IsSelected());
    // A plain button never selects.
    B->Click();
    EXPECT_FALSE(B->IsSelected());
}

TEST_F(AdvancedButtonInteractionTest, DefaultAndCancelKeysClick)
{
    TQuarvelAdvancedButton* Ok = MakeButton();
    TQuarvelAdvancedButton* Cancel = MakeButton();
    Ok->SetDefault(true);
    Cancel->SetCancel(true);
    int OkClicks = 0, CancelClicks = 0;
    Ok->SetOnClick(fw::TNotifyEvent([&](fw::TObject*) { ++OkClicks; }));
    Cancel->SetOnClick(fw::TNotifyEvent([&](fw::TObject*) { ++CancelClicks; }));

    const struct {
        uint16_t Key;
        fw::TShiftState Shift;
        int Ok, Cancel;
        bool Consumed;
    } Cases[] = {
        { fw::vkReturn, {}, 1, 0, true },
        { fw::vkEscape, {}, 0, 1, true },
        { fw::vkReturn, fw::ssCtrl, 0, 0, false }, // modifiers leave the key alone
        { fw::vkEscape, fw::ssAlt, 0, 0, false },
        { fw::vkSpace, {}, 0, 0, false },
    };
    for (const auto& C : Cases) {
        OkClicks = CancelClicks = 0;
        uint16_t Key = C.Key;
        Parent->DialogKey(Key, C.Shift);
        EXPECT_EQ(OkClicks, C.Ok) << C.Key;
        EXPECT_EQ(CancelClicks, C.Cancel) << C.Key;
        EXPECT_EQ(Key == 0, C.Consumed) << C.Key;
    }

    // A disabled or hidden button lets Enter pass.
    OkClicks = 0;
    uint16_t Key = fw::vkReturn;
    Ok->SetEnabled(false);
    Ok->DialogKey(Key, {});
    Ok->SetEnabled(true);
    Ok->SetVisible(false);
    Ok->DialogKey(Key, {});
    EXPECT_EQ(OkClicks, 0);
    EXPECT_EQ(Key, fw::vkReturn);
}

TEST_F(AdvancedButtonInteractionTest, GroupOverlapNarrowsAllButTheLast)
{
    const QString G = QStringLiteral("Bar");
    TQuarvelAdvancedButton* B[4] = { MakeButton(G), MakeButton(G), MakeButton(G), MakeButton(G) };
    // Places in the bar come from where the members stand, so a layout pass that starts with all
    // of them at 0 settles on its second round, as a grid's passes do.
    for (int Pass = 0; Pass < 2; ++Pass)
        for (int I = 0; I < 4; ++I)
            B[I]->SetBounds(float(I * 100), 0, 100, 40);
    for (int I = 0; I < 3; ++I)
        EXPECT_FLOAT_EQ(B[I]->Width(), 92) << I;
    EXPECT_FLOAT_EQ(B[3]->Width(), 100);

    // A new request is narrowed again from what was asked.
    B[0]->SetWidth(150);
    EXPECT_FLOAT_EQ(B[0]->Width(), 142);
    // Outside a bar (ungrouped, or KeepGroupTogether off) the width is taken as given.
    B[1]->SetKeepGroupTogether(false);
    B[1]->SetWidth(100);
    EXPECT_FLOAT_EQ(B[1]->Width(), 100);
}

TEST_F(AdvancedButtonInteractionTest, PositionRightOfPlacesAtTheRightEdge)
{
    TQuarvelAdvancedButton* Left = MakeButton();
    TQuarvelAdvancedButton* Right = MakeButton();
    Left->SetBounds(30, 12, 90, 40);
    Right->PositionRightOf(Left);
    EXPECT_FLOAT_EQ(Right->Position()->X(), 120);
    EXPECT_FLOAT_EQ(Right->Position()->Y(), 12);
    Right->PositionRightOf(nullptr); // nothing to follow
    EXPECT_FLOAT_EQ(Right->Position()->X(), 120);
}

// Regression: every bounds change that passed the current width on (a move, the intrinsic-height
// rule, a realign) narrowed a grouped button by another 8 pixels.
TEST_F(AdvancedButtonInteractionTest, GroupOverlapAppliesOnce)
{
    const QString G = QStringLiteral("Bar");
    TQuarvelAdvancedButton* B[3] = { MakeButton(G), MakeButton(G), MakeButton(G) };
    for (int I = 0; I < 3; ++I)
        B[I]->SetBounds(float(I * 100), 0, 100, 40);
    B[0]->SetHeight(60); // held at 40, re-passing the width
    B[0]->Position()->SetY(5);
    B[0]->SetBounds(0, 0, B[0]->Width(), 40);
    B[1]->ForceIntrinsicHeight();
    B[1]->ApplyQuarvelStyle();
    EXPECT_FLOAT_EQ(B[0]->Width(), 92);
    EXPECT_FLOAT_EQ(B[1]->Width(), 92);

    // Once at the end of the bar, the button gets the width it asked for back.
    B[0]->Position()->SetX(500);
    B[0]->SetHeight(40);
    EXPECT_FLOAT_EQ(B[0]->Width(), 100);
}

// Regression: deselecting the group processes pending messages inside Click; a handler that
// frees the button meanwhile must not leave Click touching it.
TEST_F(AdvancedButtonInteractionTest, ButtonFreedWhileGroupDeselectsEndsTheClick)
{
    const QString G = QStringLiteral("G");
    TQuarvelAdvancedButton* Doomed = MakeButton(G);
    TQuarvelAdvancedButton* Other = MakeButton(G);
    Other->SetIsSelected(true);
    int Clicks = 0;
    Doomed->SetOnClick(fw::TNotifyEvent([&](fw::TObject*) { ++Clicks; }));
    QPointer<TQuarvelAdvancedButton> Watch(Doomed);
    fw::TThread::ForceQueue(nullptr, [Doomed] { Doomed->Free(); });
    Doomed->Click();
    EXPECT_TRUE(Watch.isNull());
    EXPECT_EQ(Clicks, 0);
    EXPECT_FALSE(Other->IsSelected());
    // The survivor still works.
    Other->Click();
    EXPECT_TRUE(Other->IsSelected());
}

TEST_F(AdvancedButtonInteractionTest, LeavingRestoresColoursExceptInAGroup)
{
    TQuarvelAdvancedButton* Plain = MakeButton();
    const fw::TAlphaColor Normal = FillOf(Plain);
    Plain->DoMouseEnter();
    EXPECT_NE(FillOf(Plain), Normal);
    Plain->DoMouseLeave();
    EXPECT_EQ(FillOf(Plain), Normal);
    Plain->MouseMove({}, 10, 10);
    EXPECT_TRUE(Plain->Hovered());
    Plain->MouseMove({}, 500, 10);
    EXPECT_FALSE(Plain->Hovered());

    TQuarvelAdvancedButton* Grouped = MakeButton(QStringLiteral("G"));
    TQuarvelAdvancedButton* Mate = MakeButton(QStringLiteral("G"));
    Grouped->DoMouseEnter();
    const fw::TAlphaColor Hover = FillOf(Grouped);
    Grouped->DoMouseLeave();
    EXPECT_EQ(FillOf(Grouped), Hover);
    Mate->Click(); // the group's selection changes: the hover goes
    EXPECT_EQ(FillOf(Grouped), Normal);
}

TEST_F(AdvancedButtonInteractionTest, ActionDrivesCaptionAndEnabling)
{
    fw::TAction Action(nullptr);
    Action.SetCaption(QStringLiteral("Save"));
    Action.SetHint(QStringLiteral("Save the file"));
    int Executed = 0, Clicked = 0;
    fw::TComponent* Executor = nullptr;
    Action.SetOnExecute(fw::TNotifyEvent([&](fw::TObject* Sender) {
        ++Executed;
        Executor = static_cast<fw::TBasicAction*>(Sender)->ActionComponent();
    }));
    TQuarvelAdvancedButton* B = MakeButton();
    B->SetOnClick(fw::TNotifyEvent([&](fw::TObject*) { ++Clicked; }));
    B->SetAction(&Action);
    EXPECT_EQ(B->Text(), QStringLiteral("Save"));
    EXPECT_EQ(B->Hint(), QStringLiteral("Save the file"));

    B->Click();
    EXPECT_EQ(Executed, 1);
    EXPECT_EQ(Executor, B);
    EXPECT_EQ(Clicked, 0); // the action replaces the click event

    Action.SetEnabled(false);
    EXPECT_FALSE(B->Enabled());
    B->Click();
    EXPECT_EQ(Executed, 1);
    EXPECT_EQ(Clicked, 0);
    Action.SetEnabled(true);
    EXPECT_TRUE(B->Enabled());
    Action.SetVisible(false);
    EXPECT_FALSE(B->Visible());
    Action.SetVisible(true);

    // A button changed by hand no longer follows until the two agree again.
    B->SetEnabled(false);
    Action.SetVisible(false);
    Action.SetVisible(true);
    Action.SetHint(QStringLiteral("Other hint"));
    EXPECT_FALSE(B->Enabled());
    EXPECT_EQ(B->Hint(), QStringLiteral("Save the file"));
    // Later captions do not reach the button.
    Action.SetCaption(QStringLiteral("Other"));
    EXPECT_EQ(B->Text(), QStringLiteral("Save"));

    B->SetAction(nullptr);
    B->SetEnabled(true);
    B->Click();
    EXPECT_EQ(Clicked, 1);
}

// Fault: every idle action update repainted the button even when nothing changed, and the repaint
// ended the idle state, so a form with action-bound buttons painted without pause (most of a core
// while the demo sat idle). Only an update that changes the button repaints it now.
TEST_F(AdvancedButtonInteractionTest, IdleActionUpdateRepaintsOnlyWhatChanged)
{
    TRecordingScene Scene(nullptr);
    Scene.SetBounds(0, 0, 300, 200);
    fw::TAction Action(nullptr);
    bool Allowed = true;
    Action.SetOnUpdate(fw::TNotifyEvent([&](fw::TObject*) { Action.SetEnabled(Allowed); }));
    auto* B = new TQuarvelAdvancedButton(&Scene);
    B->SetParent(&Scene);
    B->SetBounds(10, 10, 100, 40);
    B->SetAction(&Action);

    Scene.Updates.clear();
    for (int Idle = 0; Idle < 3; ++Idle)
        B->InitiateAction(); // what the application runs for each client when it goes idle
    EXPECT_TRUE(Scene.Updates.isEmpty());

    Allowed = false;
    B->InitiateAction();
    EXPECT_FALSE(B->Enabled());
    EXPECT_FALSE(Scene.Updates.isEmpty()); // the greyed-out look is painted
    Scene.Updates.clear();
    B->InitiateAction();
    EXPECT_TRUE(Scene.Updates.isEmpty());
}

// The idle update keeps a linked button on its action's Enabled and Visible and leaves a button
// the code set apart from its action alone.
TEST_F(AdvancedButtonInteractionTest, IdleActionUpdateKeepsLinkedStateOnly)
{
    fw::TAction Action(nullptr);
    TQuarvelAdvancedButton* B = MakeButton();
    B->SetAction(&Action);
    B->InitiateAction();
    EXPECT_TRUE(B->Enabled());
    Action.SetEnabled(false);
    Action.SetVisible(false);
    B->InitiateAction();
    EXPECT_FALSE(B->Enabled());
    EXPECT_FALSE(B->Visible());
    Action.SetEnabled(true);
    Action.SetVisible(true);
    B->InitiateAction();
    EXPECT_TRUE(B->Enabled());
    EXPECT_TRUE(B->Visible());

    B->SetEnabled(false); // set apart from the action
    for (int Idle = 0; Idle < 2; ++Idle)
        B->InitiateAction();
    EXPECT_FALSE(B->Enabled());
    EXPECT_TRUE(Action.Enabled());
}

TEST_F(AdvancedButtonInteractionTest, FreedActionIsForgotten)
{
    auto* Action = new fw::TAction(nullptr);
    TQuarvelAdvancedButton* B = MakeButton();
    B->SetAction(Action);
    Action->Free();
    EXPECT_EQ(B->Action(), nullptr);
    B->Click(); // nothing left to execute
}

// The button hears removals only: the form's inserts pass it by, and its removals still reach it.
TEST_F(AdvancedButtonInteractionTest, ButtonsOfAFormForgetItsFreedAction)
{
    fw::TForm Form(nullptr);
    auto* Action = new fw::TAction(&Form);
    QList<TQuarvelAdvancedButton*> Buttons;
    for (int I = 0; I < 3; ++I) {
        Buttons << new TQuarvelAdvancedButton(&Form);
        Buttons.last()->SetParent(&Form);
    }
    Buttons[1]->SetAction(Action);
    new fw::TLayout(&Form); // an insert after the buttons were looked at
    Action->Free();
    EXPECT_EQ(Buttons[1]->Action(), nullptr);
    Buttons[1]->Click(); // nothing left to execute
}

TEST_F(AdvancedButtonInteractionTest, ClassRoutinesWorkOnTheOwnClassString)
{
    TQuarvelAdvancedButton* B = MakeButton();
    B->SetColumn(6);
    EXPECT_EQ(B->GetComputedCSS(), QStringLiteral("col-6"));
    B->ApplyQuarvelStyle();
    EXPECT_EQ(B->GetComputedCSS(), QStringLiteral("col-6 btn btn-primary"));
    B->ToggleCSSClass(QStringLiteral("mx-2"));
    EXPECT_TRUE(B->HasCSSClass(QStringLiteral("MX-2")));
    B->RemoveCSSClass(QStringLiteral("mx-2"));
    EXPECT_FALSE(B->HasCSSClass(QStringLiteral("mx-2")));
    B->StartNewRow(true);
    EXPECT_EQ(B->QuarvelCSS()->BeginNewRow(), TQuarvelBreakpoint::bpAlways);
}

TEST_F(AdvancedButtonInteractionTest, StreamsWithoutItsOwnParts)
{
    RegisterAdvancedButtonClasses();
    auto* Root = new fw::TLayout(nullptr);
    Root->SetName(QStringLiteral("Root"));
    auto* B = new TQuarvelAdvancedButton(Root);
    B->SetParent(Root);
    B->SetName(QStringLiteral("Button1"));
    B->SetButtonStyle(TQuarvelButtonStyle::bsOutlineSuccess);
    B->SetButtonSize(TQuarvelButtonSize::bsSmall);
    B->SetText(QStringLiteral("Send"));
    B->SetGroupName(QStringLiteral("G"));
    B->BadgeSettings()->SetText(QStringLiteral("3"));
    const QString Text = fw::WriteComponentText(Root);
    EXPECT_FALSE(Text.contains(QStringLiteral("TQuarvelBadge")));
    EXPECT_FALSE(Text.contains(QStringLiteral("TGlowEffect")));
    Root->Free();

    std::unique_ptr<fw::TComponent> Read(fw::ReadComponentText(Text));
    auto* Copy = qobject_cast<TQuarvelAdvancedButton*>(Read->FindComponent(QStringLiteral("Button1")));
    ASSERT_NE(Copy, nullptr);
    EXPECT_EQ(Copy->ButtonStyle(), TQuarvelButtonStyle::bsOutlineSuccess);
    EXPECT_FLOAT_EQ(Copy->Height(), 32);
    EXPECT_EQ(Copy->Text(), QStringLiteral("Send"));
    EXPECT_EQ(Copy->QuarvelCSS()->CSSClasses(), QStringLiteral("btn btn-outline-success btn-sm"));
    EXPECT_EQ(Copy->Badge()->Text(), QStringLiteral("3"));
    EXPECT_TRUE(Copy->Badge()->Visible());
}

TEST_F(AdvancedButtonInteractionTest, TabActionDisablesTheButtonOfTheShownTab)
{
    auto Form = std::make_unique<fw::TForm>(nullptr);
    auto* Tabs = new fw::TTabControl(Form.get());
    Tabs->SetParent(Form.get());
    Tabs->SetBounds(0, 0, 300, 200);
    fw::TTabItem* Items[2];
    for (auto*& Item : Items) {
        Item = new fw::TTabItem(Form.get());
        Item->SetParent(Tabs);
    }
    QStringList Log;
    Tabs->SetOnChange(fw::TNotifyEvent([&](fw::TObject*) { Log << QStringLiteral("own"); }));
    TQuarvelAdvancedButton* Buttons[2];
    for (int I = 0; I < 2; ++I) {
        auto* Action = new fw::TChangeTabAction(Form.get());
        Action->SetTab(Items[I]);
        Action->SetTransition(fw::TTabTransition::None);
        Buttons[I] = new TQuarvelAdvancedButton(Form.get());
        Buttons[I]->SetParent(Form.get());
        Buttons[I]->SetAction(Action);
        EXPECT_EQ(Buttons[I]->BoundTabControl(), Tabs);
    }
    Tabs->SetActiveTab(Items[0]);
    EXPECT_FALSE(Buttons[0]->Enabled());
    EXPECT_TRUE(Buttons[1]->Enabled());

    Buttons[1]->Click(); // shows its tab: the other button comes back
    EXPECT_EQ(Tabs->ActiveTab(), Items[1]);
    EXPECT_TRUE(Buttons[0]->Enabled());
    EXPECT_FALSE(Buttons[1]->Enabled());
    EXPECT_EQ(Log, QStringList { QStringLiteral("own") }); // the tab control's own handler ran

    // Unbinding gives the tab control its handlers back; freeing the control is safe.
    Buttons[1]->SetAction(nullptr);
    EXPECT_EQ(Buttons[1]->BoundTabControl(), nullptr);
    Tabs->Free();
    EXPECT_EQ(Buttons[0]->BoundTabControl(), nullptr);
}

// Fault: with buttons bound in turn to one tab control, freeing the first and then the second
// left the tab control calling the first, already freed (a crash in TabControlChanged on the next
// tab change). Each button now leaves the chain wherever it sits in it.
TEST_F(AdvancedButtonInteractionTest, ButtonsBoundToOneTabControlFreeInAnyOrder)
{
    const std::vector<std::vector<int>> Orders = { { 0, 1, 2 }, { 2, 1, 0 }, { 1, 0, 2 }, { 1, 2, 0 } };
    for (const std::vector<int>& Order : Orders) {
        auto Form = std::make_unique<fw::TForm>(nullptr);
        auto* Tabs = new fw::TTabControl(Form.get());
        Tabs->SetParent(Form.get());
        Tabs->SetBounds(0, 0, 300, 200);
        fw::TTabItem* Items[3];
        for (auto*& Item : Items) {
            Item = new fw::TTabItem(Form.get());
            Item->SetParent(Tabs);
        }
        int Own = 0;
        const fw::TNotifyEvent OwnHandler([&Own](fw::TObject*) { ++Own; });
        Tabs->SetOnChange(OwnHandler);
        TQuarvelAdvancedButton* Buttons[3];
        for (int I = 0; I < 3; ++I) {
            auto* Action = new fw::TChangeTabAction(Form.get());
            Action->SetTab(Items[I]);
            Action->SetTransition(fw::TTabTransition::None);
            Buttons[I] = new TQuarvelAdvancedButton(Form.get());
            Buttons[I]->SetParent(Form.get());
            Buttons[I]->SetAction(Action);
        }
        int Shown = 0;
        for (const int I : Order) {
            Buttons[I]->Free();
            Buttons[I] = nullptr;
            Shown = (Shown + 1) % 3;
            const int Before = Own;
            Tabs->SetActiveTab(Items[Shown]); // a tab change runs the chain that is left
            EXPECT_EQ(Own, Before + 1);
            for (TQuarvelAdvancedButton* B : Buttons)
                if (B) { // the buttons still bound follow the change
                    EXPECT_EQ(B->Enabled(), B != Buttons[Shown]);
                }
        }
        EXPECT_EQ(Tabs->OnChange(), OwnHandler) << "the tab control has its own handler back";
    }
}

TEST_F(AdvancedButtonInteractionTest, FormWithBoundButtonsFreesInEitherOrder)
{
    for (const bool ButtonsFirst : { true, false }) {
        auto* Form = new fw::TForm(nullptr);
        auto* Tabs = new fw::TTabControl(Form);
        auto* Item = new fw::TTabItem(Form);
        Item->SetParent(Tabs);
        auto* Action = new fw::TChangeTabAction(Form);
        Action->SetTab(Item);
        auto* Button = new TQuarvelAdvancedButton(Form);
        Button->SetAction(Action);
        // Child order decides which of the two the form frees first.
        Button->SetParent(Form);
        Tabs->SetParent(Form);
        if (ButtonsFirst)
            Tabs->BringToFront();
        else
            Button->BringToFront();
        ASSERT_EQ(Button->BoundTabControl(), Tabs);
        Form->Free();
    }
}
