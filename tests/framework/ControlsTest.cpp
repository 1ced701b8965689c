/*
 * Checks how a control behaves inside a tree, with no real form: sizing and alignment, coordinates
 * and hit testing, tab order and focus, input, repaint requests, freeing and loading. Tests that
 * need focus, capture, hover or a scene hang their controls under TTestRoot and read its fields
 * directly; the others use a plain control as the top. The order of hooks is read from string
 * logs, cleared after the setup because building a tree runs hooks too. Parents on the stack free
 * the children given to them. Some classes here use Q_OBJECT, so the moc output is included at the
 * end.
 */
#include "framework/Controls.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QVariant>

#include <memory>

using namespace fw;

namespace {

// A minimal form: the root of a tree, with focus, capture, hover, a scene that records update
// rectangles, and alignment of its top-level controls.
class TTestRoot : public TFmxObject, public IRoot, public IScene, public IAlignRoot {
    Q_OBJECT
public:
    using TFmxObject::TFmxObject;

    TFmxObject* GetObject() override { return this; }
    TControl* GetFocused() override { return Focused; }
    void SetFocused(TControl* Value) override
    {
        // Without this, focusing the same control twice would run its exit and enter hooks again.
        if (Focused == Value)
            return;
        TControl* Old = Focused;
        // The field changes before either hook runs, so an exit handler that asks for the focused
        // control already gets the new one. The old control exits before the new one enters.
        Focused = Value;
        if (Old)
            Old->DoExit();
        if (Value)
            Value->DoEnter();
    }
    TControl* GetCaptured() override { return Captured; }
    void SetCaptured(TControl* Value) override { Captured = Value; }
    TControl* GetHovered() override { return Hovered; }
    void SetHovered(TControl* Value) override { Hovered = Value; }

    // Only records the rectangle, so tests can count the requests and compare their scene
    // coordinates.
    void AddUpdateRect(const TRectF& R) override { Updates.append(R); }
    TCanvas* GetCanvas() override { return nullptr; }
    float GetSceneScale() override { return 1; }

    // The root has a fixed area of 300 by 200, which is where the width of 300 in the top-level
    // alignment test comes from.
    void Realign() override { AlignObjects(this, nullptr, 300, 200, LastSize, AlignDisabled); }

    TControl* Focused = nullptr;
    TControl* Captured = nullptr;
    TControl* Hovered = nullptr;
    QList<TRectF> Updates;
    TSizeF LastSize;
    int32_t AlignDisabled = 0;
};

// Logs its hooks as "<name>.<hook>".
class TLogControl : public TControl {
    Q_OBJECT
public:
    // Keeps a reference to the log, so the log must outlive the control. The tests using this
    // class declare the log first, which means it is destroyed last.
    TLogControl(QStringList& Log, const QString& Tag)
        : TControl(nullptr)
        , FLog(Log)
        , FTag(Tag)
    {
    }
    bool ConsumeDialogKey = false;

    void DialogKey(uint16_t& Key, TShiftState Shift) override
    {
        FLog << FTag + QStringLiteral(".DialogKey");
        // A key set to 0 counts as handled. Otherwise the base class goes on to offer it to the
        // children.
        if (ConsumeDialogKey)
            Key = 0;
        else
            TControl::DialogKey(Key, Shift);
    }

protected:
    // Logs before calling the base, so the hook's own entry stands ahead of what the base sets
    // off, such as OnResize.
    void Resize() override
    {
        FLog << FTag + QStringLiteral(".Resize");
        TControl::Resize();
    }
    void DoRealign() override
    {
        FLog << FTag + QStringLiteral(".DoRealign");
        TControl::DoRealign();
    }

private:
    QStringList& FLog;
    QString FTag;
};

// Keeps the names of the components it is told are being removed, so a test can see that an owner
// heard of a child freed by its parent.
class TRecorder : public TComponent {
    Q_OBJECT
public:
    using TComponent::TComponent;
    QStringList Heard;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override
    {
        TComponent::Notification(AComponent, Operation);
        if (Operation == opRemove)
            Heard << AComponent->Name();
    }
};

// The bounds are set before the parent, so the control joins the tree at its final size. It has no
// owner; the parent frees it. An empty rectangle gives a control of no size, enough where only
// order or state matters.
TControl* AddChild(TFmxObject* Parent, const TRectF& Bounds)
{
    auto* C = new TControl(nullptr);
    C->SetBoundsRect(Bounds);
    C->SetParent(Parent);
    return C;
}

} // namespace

TEST(Controls, SizeChangesRunTheirHooksInOrderBeforeTheSetterReturns)
{
    QStringList Log;
    TLogControl Parent(Log, QStringLiteral("parent"));
    Parent.SetSize(100, 100);
    auto* Child = new TLogControl(Log, QStringLiteral("child"));
    Child->SetParent(&Parent);
    Child->SetOnResize([&](TObject*) { Log << QStringLiteral("child.OnResize"); });
    Child->SetOnResized([&](TObject*) { Log << QStringLiteral("child.OnResized"); });
    // The control settles itself first: its resize hook and event, then its own children's layout,
    // then OnResized. The parent lays out its children last.
    const QStringList Resized { "child.Resize", "child.OnResize", "child.DoRealign", "child.OnResized",
        "parent.DoRealign" };

    Log.clear();
    Child->SetWidth(70);
    EXPECT_EQ(Log, Resized);

    Log.clear();
    // Changing the sub-object must run the same hooks as SetWidth, or code that goes through Size
    // would leave the layout stale.
    Child->Size()->SetHeight(30);
    EXPECT_EQ(Log, Resized) << "through the Size sub-object";

    Log.clear();
    Child->Position()->SetX(5);
    EXPECT_EQ(Log, QStringList { "parent.DoRealign" }) << "a move alone does not resize";

    Log.clear();
    Child->SetBounds(5, 0, 70, 30);
    // A difference of 0.0001 is too small to count, so X stays exactly 5 and no hook runs.
    Child->SetBounds(5.0001f, 0, 70, 30);
    EXPECT_TRUE(Log.isEmpty()) << "no change, nothing runs";
    EXPECT_EQ(Child->Position()->X(), 5) << "a change within the epsilon is not applied";

    // The width of -5 becomes 0, so the right edge equals the left, 1, while the bottom is 2 + 7 =
    // 9.
    Child->SetBounds(1, 2, -5, 7);
    EXPECT_EQ(Child->BoundsRect(), TRectF(1, 2, 1, 9)) << "negative sizes count as zero";
}

TEST(Controls, AlignedChildCannotLeaveItsPlace)
{
    TControl Parent(nullptr);
    Parent.SetSize(100, 80);
    TControl* Child = AddChild(&Parent, TRectF(0, 0, 10, 10));
    Child->SetAlign(TAlignLayout::Client);
    // Resizing an aligned child makes its parent realign before the setter returns, so 30 is
    // already overwritten when the bounds are read.
    Child->SetWidth(30);
    EXPECT_EQ(Child->BoundsRect(), TRectF(0, 0, 100, 80)) << "the parent's realign puts it back";
}

TEST(Controls, TopLevelControlsAreAlignedByTheirRoot)
{
    TTestRoot Root(nullptr);
    TControl* Top = AddChild(&Root, TRectF(0, 0, 10, 20));
    Top->SetAlign(TAlignLayout::Top);
    EXPECT_EQ(Top->BoundsRect(), TRectF(0, 0, 300, 20));
    // Top alignment dictates position and width but leaves the height to the control, so 40 is
    // kept.
    Top->SetHeight(40);
    EXPECT_EQ(Top->BoundsRect(), TRectF(0, 0, 300, 40));
}

TEST(Controls, CoordinatesFollowNestedOffsetsScaleAndRotation)
{
    TControl Parent(nullptr);
    Parent.SetBounds(10, 20, 100, 100);
    Parent.Scale()->SetPoint({ 2, 2 });
    TControl* Child = AddChild(&Parent, TRectF(5, 5, 15, 15));
    TControl* Grandchild = AddChild(Child, TRectF(1, 1, 3, 3));

    // From the inside out: (1, 1) plus the child's offset of 5 is (6, 6), doubled by the parent's
    // scale to (12, 12), then moved by (10, 20) to (22, 32).
    EXPECT_EQ(Child->LocalToAbsolute(TPointF(1, 1)), TPointF(22, 32));
    EXPECT_EQ(Grandchild->LocalToAbsolute(TPointF(0, 0)), TPointF(22, 32));
    EXPECT_EQ(Child->AbsoluteToLocal(TPointF(22, 32)), TPointF(1, 1));
    // The scale stretches size as well as offset: the child's 10 by 10 becomes 20 by 20 in
    // absolute coordinates.
    EXPECT_EQ(Child->AbsoluteRect(), TRectF(20, 30, 40, 50));
    // The result is in the child's own units, so the parent's scale of 2 plays no part.
    EXPECT_EQ(Grandchild->ConvertLocalPointTo(Child, TPointF(0, 0)), TPointF(1, 1));

    // The cached matrices of descendants follow a move of an ancestor.
    Parent.Position()->SetX(0);
    // The grandchild itself was not touched, so a matrix cached from the checks above would still
    // give 22. The move by -10 has to reach every level below.
    EXPECT_EQ(Grandchild->LocalToAbsolute(TPointF(0, 0)), TPointF(12, 32));
    Parent.Scale()->SetPoint({ 1, 1 });
    EXPECT_EQ(Grandchild->LocalToAbsolute(TPointF(0, 0)), TPointF(6, 26));

    // A quarter turn clockwise about the centre takes the top-left corner to the top right.
    TControl Rotated(nullptr);
    // The centre is (50, 25), so the corner lies 50 left of it and 25 above. The turn takes it 25
    // right and 50 above, to (75, -25).
    Rotated.SetBounds(0, 0, 100, 50);
    Rotated.SetRotationAngle(90);
    const TPointF Corner = Rotated.LocalToAbsolute(TPointF(0, 0));
    // Compared with a tolerance, since rotating in floating point need not land on exact values.
    EXPECT_NEAR(Corner.X, 75, 1e-3);
    EXPECT_NEAR(Corner.Y, -25, 1e-3);
    // The box is the upright rectangle around the turned control: 100 by 50 becomes 50 by 100
    // about the same centre, so it runs from 25 to 75 across and from -25 to 75 down.
    const TRectF Box = Rotated.AbsoluteRect();
    EXPECT_NEAR(Box.Left, 25, 1e-3);
    EXPECT_NEAR(Box.Bottom, 75, 1e-3);
}

TEST(Controls, ObjectAtPointFindsTheTopmostHitTestableControl)
{
    TControl Top(nullptr);
    Top.SetBounds(10, 10, 200, 200); // scene points below are local points plus 10
    TControl* A = AddChild(&Top, TRectF(0, 0, 100, 100));
    TControl* B = AddChild(&Top, TRectF(50, 50, 150, 150)); // added later: above A
    TControl* Hidden = AddChild(&Top, TRectF(150, 0, 200, 50));
    Hidden->SetVisible(false);
    TControl* Disabled = AddChild(&Top, TRectF(0, 150, 50, 200));
    // The case at (20, 170) falls inside this child too, so it shows that the child of a disabled
    // control is passed over even though it is itself enabled.
    AddChild(Disabled, TRectF(0, 0, 20, 20));
    Disabled->SetEnabled(false);
    TControl* NoHit = AddChild(&Top, TRectF(150, 150, 200, 200));
    NoHit->SetHitTest(false);
    // Covers only the lower right quarter of NoHit, so (170, 170) meets NoHit alone while (190,
    // 190) meets the child.
    TControl* NoHitChild = AddChild(NoHit, TRectF(25, 25, 50, 50));

    const struct {
        TPointF Scene;
        TControl* Expected;
        const char* Why;
    } Cases[] = {
        { { 20, 20 }, A, "only A" },
        { { 85, 85 }, B, "B overlaps A" },
        { { 170, 20 }, &Top, "a hidden control is not hit" },
        { { 20, 170 }, &Top, "a disabled control and its children are not hit" },
        { { 170, 170 }, &Top, "HitTest false skips the control" },
        { { 190, 190 }, NoHitChild, "but not its children" },
        { { 215, 215 }, nullptr, "outside everything" },
        { { 9, 9 }, nullptr, "outside, just left of the top control" },
    };
    // Where a control is skipped, the answer is the one beneath it, here Top, and not null. Null
    // is left for points outside Top.
    for (const auto& Case : Cases)
        EXPECT_EQ(Top.ObjectAtPoint(Case.Scene), Case.Expected) << Case.Why;

    // A child sticking out of its parent is hit there unless the parent clips its children.
    TControl* Outside = AddChild(A, TRectF(90, -5, 120, 5));
    // In Top's coordinates the point is (115, 2): past A's right edge at 100, but inside the
    // child, which reaches to 120.
    EXPECT_EQ(Top.ObjectAtPoint({ 125, 12 }), Outside);
    A->SetClipChildren(true);
    EXPECT_EQ(Top.ObjectAtPoint({ 125, 12 }), &Top);
}

TEST(Controls, TabOrderShiftsSiblings)
{
    TControl Parent(nullptr);
    TControl* A = AddChild(&Parent, {});
    TControl* B = AddChild(&Parent, {});
    TControl* C = AddChild(&Parent, {});
    EXPECT_EQ(Parent.GetTabList(), (QList<TControl*> { A, B, C })) << "child order until set";

    // Moving C to the front pushes A and B up by one each, so the numbers stay 0, 1, 2 with no gap
    // or duplicate.
    C->SetTabOrder(0);
    EXPECT_EQ(Parent.GetTabList(), (QList<TControl*> { C, A, B }));
    EXPECT_EQ(A->TabOrder(), 1);
    A->SetTabOrder(99); // clamped to the end
    EXPECT_EQ(Parent.GetTabList(), (QList<TControl*> { C, B, A }));
    EXPECT_EQ(A->TabOrder(), 2);

    // B held 1 between C and A, so A drops from 2 to 1 and the next free number is 2 again.
    B->Free();
    EXPECT_EQ(A->TabOrder(), 1) << "the list closes up";
    TControl* D = AddChild(&Parent, {});
    EXPECT_EQ(D->TabOrder(), 2) << "a newcomer goes last";
}

TEST(Controls, FocusableControlsInTabOrderSkipsWhatCannotTakeFocus)
{
    TTestRoot Root(nullptr);
    TControl* First = AddChild(&Root, {});
    TControl* Box = AddChild(&Root, {});
    TControl* Inner1 = AddChild(Box, {});
    TControl* Inner2 = AddChild(Box, {});
    TControl* Hidden = AddChild(&Root, {});
    TControl* NoStop = AddChild(&Root, {});
    // Box is left out on purpose: it cannot take focus itself, yet its children must still be
    // reached through it.
    for (TControl* C : { First, Inner1, Inner2, Hidden, NoStop })
        C->SetCanFocus(true);
    Hidden->SetVisible(false);
    NoStop->SetTabStop(false);
    Inner2->SetTabOrder(0);
    // Tab order counts among siblings only. This puts Box at 0 and First at 1 in the root, and the
    // line above puts Inner2 ahead of Inner1 within Box, so both inner controls come before First.
    First->SetTabOrder(1);
    EXPECT_EQ(FocusableControlsInTabOrder(&Root), (QList<TControl*> { Inner2, Inner1, First }));
}

TEST(Controls, FocusGoesThroughTheRootAndIsDroppedWithTheControl)
{
    TTestRoot Root(nullptr);
    QStringList Log;
    TControl* A = AddChild(&Root, TRectF(0, 0, 10, 10));
    TControl* Panel = AddChild(&Root, TRectF(0, 0, 10, 10));
    TControl* B = AddChild(Panel, TRectF(0, 0, 10, 10));
    for (TControl* C : { A, B }) {
        C->SetCanFocus(true);
        C->SetOnEnter([&Log, C](TObject*) { Log << QStringLiteral("enter:%1").arg(C->Name()); });
        C->SetOnExit([&Log, C](TObject*) { Log << QStringLiteral("exit:%1").arg(C->Name()); });
    }
    // Names are set after the handlers, which works because each handler reads the name when it
    // runs.
    A->SetName(QStringLiteral("A"));
    B->SetName(QStringLiteral("B"));

    Panel->SetFocus();
    EXPECT_EQ(Root.Focused, nullptr) << "CanFocus is false by default";
    A->SetFocus();
    B->SetFocus();
    EXPECT_TRUE(B->IsFocused());
    EXPECT_EQ(Log, (QStringList { "enter:A", "exit:A", "enter:B" }));

    Panel->SetVisible(false);
    // Focus sat on B, not on the panel being hidden, so the check has to cover everything below
    // the hidden control.
    EXPECT_EQ(Root.Focused, nullptr) << "hiding an ancestor takes focus away";
    B->SetFocus();
    EXPECT_EQ(Root.Focused, nullptr) << "an invisible control cannot take focus";
    Panel->SetVisible(true);
    Panel->SetEnabled(false);
    B->SetFocus();
    EXPECT_EQ(Root.Focused, nullptr) << "nor a disabled one";
    Panel->SetEnabled(true);

    B->SetFocus();
    // B now holds focus, capture and hover at once. Freeing it through its parent must clear all
    // three, or the root would keep pointers to a freed control.
    B->Capture();
    Root.Hovered = B;
    Panel->Free(); // frees B with it
    EXPECT_EQ(Root.Focused, nullptr);
    EXPECT_EQ(Root.Captured, nullptr);
    EXPECT_EQ(Root.Hovered, nullptr);
}

TEST(Controls, MouseHooksPressCaptureAndClick)
{
    TTestRoot Root(nullptr);
    TControl* C = AddChild(&Root, TRectF(0, 0, 10, 10));
    C->SetAutoCapture(true); // off by default; controls that drag ask for it
    int Clicks = 0, DoubleClicks = 0;
    C->SetOnClick([&](TObject*) { ++Clicks; });
    C->SetOnDblClick([&](TObject*) { ++DoubleClicks; });

    // Press, release and click are separate calls, made here in the order a form would make them.
    // MouseUp does not count as a click by itself, so Clicks rises only with MouseClick.
    C->MouseDown(mbLeft, {}, 1, 1);
    EXPECT_TRUE(C->Pressed());
    EXPECT_EQ(Root.Captured, C) << "AutoCapture";
    C->MouseUp(mbLeft, {}, 1, 1);
    EXPECT_FALSE(C->Pressed());
    EXPECT_EQ(Root.Captured, nullptr);
    C->MouseClick(mbLeft, {}, 1, 1);
    EXPECT_EQ(Clicks, 1);

    C->MouseDown(mbLeft, ssDouble, 1, 1);
    C->MouseUp(mbLeft, ssDouble, 1, 1);
    // This call carries no double-click flag, so the control must remember from the calls before
    // it that a double click is under way.
    C->MouseClick(mbLeft, {}, 1, 1);
    EXPECT_EQ(Clicks, 1) << "the second press of a double click is no click";
    EXPECT_EQ(DoubleClicks, 1);

    C->MouseClick(mbRight, {}, 1, 1);
    EXPECT_EQ(Clicks, 1) << "only the left button clicks";

    // A handler that frees the control must not be followed by work on it.
    C->SetOnMouseUp(
        [](TObject* Sender, TMouseButton, TShiftState, float, float) { static_cast<TControl*>(Sender)->Free(); });
    // C is freed inside this call and must not be used afterwards, so the check goes through the
    // root.
    C->MouseUp(mbLeft, {}, 1, 1);
    EXPECT_EQ(Root.ChildrenCount(), 0);
}

TEST(Controls, DialogKeyIsOfferedToChildrenLastFirstUntilConsumed)
{
    QStringList Log;
    TLogControl Parent(Log, QStringLiteral("parent"));
    auto* A = new TLogControl(Log, QStringLiteral("a"));
    auto* B = new TLogControl(Log, QStringLiteral("b"));
    auto* C = new TLogControl(Log, QStringLiteral("c"));
    auto* Hidden = new TLogControl(Log, QStringLiteral("hidden"));
    for (TControl* X : { static_cast<TControl*>(A), static_cast<TControl*>(B), static_cast<TControl*>(C),
             static_cast<TControl*>(Hidden) })
        X->SetParent(&Parent);
    // Hidden was added last and would be asked first; its absence from the log shows that
    // invisible children are skipped.
    Hidden->SetVisible(false);
    B->ConsumeDialogKey = true;

    // DialogKey takes the key by reference and reports back through it, so a variable is needed
    // here.
    uint16_t Key = vkReturn;
    Log.clear();
    Parent.DialogKey(Key, {});
    // B consumes the key, so A, which comes earlier in the child order, is never asked.
    EXPECT_EQ(Log, (QStringList { "parent.DialogKey", "c.DialogKey", "b.DialogKey" }));
    EXPECT_EQ(Key, 0);
}

TEST(Controls, UnhandledGesturesBubbleToTheParent)
{
    TControl Parent(nullptr);
    TControl* Child = AddChild(&Parent, {});
    int ParentHeard = 0;
    Parent.SetOnGesture([&](TObject*, const TGestureEventInfo& Info, bool& Handled) {
        // The comparison adds 1 for a pan and 0 for any other gesture.
        ParentHeard += Info.GestureID == igiPan;
        Handled = true;
    });
    TGestureEventInfo Info;
    Info.GestureID = igiPan;
    Child->CMGesture(Info);
    EXPECT_EQ(ParentHeard, 1);
    // Once the child handles the gesture itself, the parent's count must stay at 1.
    Child->SetOnGesture([](TObject*, const TGestureEventInfo&, bool& Handled) { Handled = true; });
    Child->CMGesture(Info);
    EXPECT_EQ(ParentHeard, 1);
}

TEST(Controls, RepaintReportsTheSceneRectangle)
{
    TTestRoot Root(nullptr);
    TControl* Panel = AddChild(&Root, TRectF(5, 5, 100, 100));
    TControl* C = AddChild(Panel, TRectF(10, 10, 30, 30));
    // Building the tree may ask for repaints as well, so those are dropped before counting.
    Root.Updates.clear();
    C->Repaint();
    ASSERT_EQ(Root.Updates.size(), 1);
    // The panel's offset of 5 and the control's of 10 add up to 15, and the size of 20 gives 35.
    EXPECT_EQ(Root.Updates[0], TRectF(15, 15, 35, 35));
    C->InvalidateRect(TRectF(0, 0, 5, 5));
    EXPECT_EQ(Root.Updates.last(), TRectF(15, 15, 20, 20));
    // TTestRoot has several bases, so its address is converted to the IScene part before the two
    // are compared.
    EXPECT_EQ(C->Scene(), static_cast<IScene*>(&Root));
}

// Fault: a control on a hidden page (a spinner, a skeleton's shimmer) asked for its area to be
// repainted on every tick, so the page on screen above it was painted again and again.
TEST(Controls, NothingUnderAHiddenParentAsksForARepaint)
{
    TTestRoot Root(nullptr);
    TControl* Page = AddChild(&Root, TRectF(0, 0, 100, 100));
    // The spinner sits two levels below the page and its direct parent is visible, so looking only
    // at the nearest parent would still let the request through.
    TControl* Spinner = AddChild(AddChild(Page, TRectF(0, 0, 50, 50)), TRectF(10, 10, 30, 30));
    Page->SetVisible(false);
    Root.Updates.clear();
    Spinner->Repaint();
    Spinner->InvalidateRect(TRectF(0, 0, 5, 5));
    EXPECT_TRUE(Root.Updates.isEmpty());
    // Shown again, the page asks for itself and its controls for themselves.
    Page->SetVisible(true);
    // Showing the page must ask for a repaint by itself, or its area would keep the old picture
    // until something else asked.
    EXPECT_FALSE(Root.Updates.isEmpty());
    Root.Updates.clear();
    Spinner->Repaint();
    EXPECT_EQ(Root.Updates.size(), 1);
}

TEST(Controls, OpacityMultipliesDownTheTree)
{
    TControl Parent(nullptr);
    TControl* Child = AddChild(&Parent, {});
    TControl* Grandchild = AddChild(Child, {});
    Parent.SetOpacity(0.5f);
    Child->SetOpacity(0.5f);
    Grandchild->SetOpacity(0.8f);
    // 0.5 * 0.5 * 0.8 = 0.2.
    EXPECT_FLOAT_EQ(Grandchild->AbsoluteOpacity(), 0.2f);
    Child->SetOpacity(7);
    EXPECT_EQ(Child->Opacity(), 1) << "clamped";
}

TEST(Controls, FreeingAParentFreesChildrenAndTheirOwnersHearOfIt)
{
    TRecorder Owner(nullptr);
    auto* Parent = new TControl(nullptr);
    // The child has two ties, an owner that lists it and a parent that contains it. Freeing the
    // parent must undo both; were the child still in the owner's list, the owner's destructor
    // would meet a freed component.
    auto* Child = new TControl(&Owner);
    Child->SetName(QStringLiteral("Kid"));
    Child->SetParent(Parent);
    Parent->Free();
    EXPECT_EQ(Owner.Heard, QStringList { "Kid" });
    EXPECT_EQ(Owner.ComponentCount(), 0);
}

TEST(Controls, FreeingAnAlignedChildRealignsItsSiblings)
{
    TControl Parent(nullptr);
    Parent.SetSize(100, 100);
    TControl* Top = AddChild(&Parent, TRectF(0, 0, 10, 30));
    Top->SetAlign(TAlignLayout::Top);
    TControl* Client = AddChild(&Parent, {});
    Client->SetAlign(TAlignLayout::Client);
    // Top takes the first 30, and Client gets whatever remains.
    EXPECT_EQ(Client->BoundsRect(), TRectF(0, 30, 100, 100));
    Top->Free();
    EXPECT_EQ(Parent.ControlsCount(), 1);
    EXPECT_EQ(Client->BoundsRect(), TRectF(0, 0, 100, 100));
}

// Regression: DeleteChildren bypasses DoRemoveObject, and the control list kept freed children.
TEST(Controls, ControlListNoticesDeleteChildren)
{
    TControl Parent(nullptr);
    Parent.SetSize(100, 100);
    AddChild(&Parent, TRectF(0, 0, 100, 100));
    EXPECT_EQ(Parent.ControlsCount(), 1);
    Parent.DeleteChildren();
    EXPECT_EQ(Parent.ControlsCount(), 0);
    // With a stale control list this point would hit the deleted child, which covered the whole
    // parent.
    EXPECT_EQ(Parent.ObjectAtPoint({ 50, 50 }), &Parent);
}

namespace {

// Looks up through its parent controls while it is being freed, as components do when they
// realign or repaint on the way out.
class TLookingUpControl : public TControl {
public:
    // Writes its result through a reference, because the object is gone by the time the test reads
    // it.
    TLookingUpControl(TComponent* AOwner, bool& SawUpdating)
        : TControl(AOwner)
        , FSawUpdating(SawUpdating)
    {
    }
    // Asked in the destructor on purpose: at that moment the parents are themselves in the middle
    // of being freed.
    ~TLookingUpControl() override { FSawUpdating = IsUpdating(); }

private:
    bool& FSawUpdating;
};

} // namespace

// Fault: a parent freed its children from the base destructor, when it was no longer a control,
// so a grandchild walking up through it read a destroyed control (the sanitizer build reports it).
TEST(Controls, GrandchildrenFreedWithAControlStillSeeItAsOne)
{
    bool SawUpdating = false;
    auto* Top = new TControl(nullptr);
    auto* Middle = new TControl(nullptr);
    // Three levels are needed: Leaf has to look up through Middle while Middle is being freed by
    // Top.
    Middle->SetParent(Top);
    auto* Leaf = new TLookingUpControl(nullptr, SawUpdating);
    Leaf->SetParent(Middle);
    // Only Top is told to update. Leaf can therefore see true only if its destructor still finds
    // that state through its ancestors.
    Top->BeginUpdate();
    Top->Free();
    EXPECT_TRUE(SawUpdating);
}

TEST(Controls, LoadingDefersResizeAndRealignToLoaded)
{
    TComponent Owner(nullptr);
    auto* Parent = new TControl(&Owner);
    auto* Child = new TControl(&Owner);
    Child->SetParent(Parent);
    int Resizes = 0;
    Parent->SetOnResize([&](TObject*) { ++Resizes; });
    // The tree is loaded as a stream reader would do it: all components enter the loading state,
    // properties are set, and then Loaded is called from the outermost inwards.
    Owner.Loading();
    Parent->Loading();
    Child->Loading();
    Child->SetAlign(TAlignLayout::Client);
    Parent->SetSize(80, 60);
    EXPECT_EQ(Resizes, 0);
    // Alignment is stored but not applied yet, so the child keeps its default size of 50 by 50
    // even though its parent is already 80 by 60.
    EXPECT_EQ(Child->BoundsRect(), TRectF(0, 0, 50, 50));
    Owner.Loaded();
    Parent->Loaded();
    Child->Loaded();
    EXPECT_EQ(Child->BoundsRect(), TRectF(0, 0, 80, 60));
}

TEST(Controls, PublishedPropertiesAreReachableByName)
{
    TControl C(nullptr);
    // In Qt, setProperty returns true only for a property the class declares; an unknown name
    // would become a dynamic property and return false. The result therefore proves that Width is
    // published.
    EXPECT_TRUE(C.setProperty("Width", 120.0f));
    EXPECT_EQ(C.Width(), 120);
    // The property hands out a pointer to the control's own sub-object, so setting X on it moves
    // the control itself.
    auto* Position = C.property("Position").value<TPosition*>();
    ASSERT_NE(Position, nullptr);
    EXPECT_TRUE(Position->setProperty("X", 7.0f));
    EXPECT_EQ(C.Position()->X(), 7);
    EXPECT_EQ(C.property("Align").value<TAlignLayout>(), TAlignLayout::None);
    EXPECT_EQ(C.Scale()->Point(), TPointF(1, 1));
    // The centre is a fraction of the size, not a distance: (0.5, 0.5) is the middle, which is why
    // the 100 by 50 control above turns about (50, 25).
    EXPECT_EQ(C.RotationCenter()->Point(), TPointF(0.5f, 0.5f));
    // The width is the 120 set above, and the height is still the default of 50.
    EXPECT_EQ(C.Size()->Size(), TSizeF(120, 50));
}

#include "ControlsTest.moc"
