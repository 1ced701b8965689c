#include "framework/Controls.h"
#include "framework/FlowLayout.h"
#include "framework/Forms.h"
#include "framework/GridPanelLayout.h"
#include "framework/ScrollBox.h"

#include "tests/framework/FreedMemory.h"

#include <gtest/gtest.h>

#include <QMetaEnum>

#include <functional>

#include <chrono>
#include <memory>
#include <type_traits>
#include <vector>

using namespace fw;

namespace {

void ExpectRect(const TRectF& Actual, const TRectF& Expected, const char* What)
{
    constexpr float Tolerance = 0.01f;
    EXPECT_NEAR(Actual.Left, Expected.Left, Tolerance) << What;
    EXPECT_NEAR(Actual.Top, Expected.Top, Tolerance) << What;
    EXPECT_NEAR(Actual.Right, Expected.Right, Tolerance) << What;
    EXPECT_NEAR(Actual.Bottom, Expected.Bottom, Tolerance) << What;
}

// Counts resizes and realigns, to show how often a pass touches each control.
class TCountingControl : public TControl {
    Q_OBJECT
public:
    using TControl::TControl;
    int Resizes = 0;
    int Realigns = 0;

protected:
    void Resize() override
    {
        ++Resizes;
        TControl::Resize();
    }
    void DoRealign() override
    {
        ++Realigns;
        TControl::DoRealign();
    }
};

// Counts its placements (alignment passes place a child through SetBounds).
class TPlacementCounter : public TControl {
    Q_OBJECT
public:
    using TControl::TControl;
    int Placements = 0;
    void SetBounds(float X, float Y, float AWidth, float AHeight) override
    {
        ++Placements;
        TControl::SetBounds(X, Y, AWidth, AHeight);
    }
};

// Runs OnPlaced after each SetBounds, which a layout pass calls on every child it places, whether
// the child's size changes or not.
class TPlacedHook : public TControl {
    Q_OBJECT
public:
    using TControl::TControl;
    std::function<void()> OnPlaced;
    void SetBounds(float X, float Y, float AWidth, float AHeight) override
    {
        TControl::SetBounds(X, Y, AWidth, AHeight);
        if (!OnPlaced)
            return;
        const std::function<void()> Run = OnPlaced; // it may free this control
        Run();
    }
};

// Makes a T holding two Top-aligned children, the first of which frees T when a pass places it,
// resizes T, and tells whether anything touched T's memory after it was freed.
template <class T>::testing::AssertionResult FreedByAChildMidPassIsLeftAlone()
{
    T* Container = Create<fwtest::TPoisonedOnFree<T>>(nullptr);
    const auto SetSize = [&Container](float W, float H) {
        if constexpr (std::is_base_of_v<TCommonCustomForm, T>)
            Container->SetClientSize(W, H);
        else
            Container->SetSize(W, H);
    };
    SetSize(200, 100);
    if constexpr (std::is_base_of_v<TCommonCustomForm, T>)
        Container->Show(); // a shown form repaints after its pass
    TPlacedHook* Children[2];
    for (TPlacedHook*& C : Children) {
        C = new fwtest::TPoisonedOnFree<TPlacedHook>(nullptr);
        C->SetHeight(20);
        C->SetAlign(TAlignLayout::Top);
        C->SetParent(Container);
    }
    const void* Memory = Container;
    Children[0]->OnPlaced = [&Container] { FreeAndNil(Container); };
    SetSize(300, 100);
    if (Container)
        return ::testing::AssertionFailure() << "no pass placed the child";
    if (!fwtest::TPoisonedOnFree<T>::UntouchedSinceFreed(Memory))
        return ::testing::AssertionFailure() << "written to after it was freed";
    return ::testing::AssertionSuccess();
}

// A 200 x 100 parent with padding; children are added to it by each test.
class AlignFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Parent->SetSize(200, 100);
        Parent->Padding()->SetRect(TRectF(10, 5, 20, 15)); // padded rectangle (10, 5, 180, 85)
    }

    TControl* Add(TAlignLayout Align, const TRectF& Bounds, const TRectF& Margins = {})
    {
        auto* C = new TControl(nullptr);
        C->SetBoundsRect(Bounds);
        C->Margins()->SetRect(Margins);
        C->SetParent(Parent.get());
        C->SetAlign(Align);
        return C;
    }

    std::unique_ptr<TControl> Parent = std::make_unique<TControl>(nullptr);
};

} // namespace

TEST_F(AlignFixture, EachAlignLayoutAloneWithMarginsAndPadding)
{
    // The child is 40 x 30 at (7, 8), with margins (1, 2, 3, 4); the space left for it is the
    // padded rectangle (10, 5, 180, 85), so its margin box is (11, 7, 177, 81), 166 x 74.
    const struct {
        TAlignLayout Align;
        TRectF Expected;
    } Cases[] = {
        // clang-format off
        {TAlignLayout::None,       {7, 8, 47, 38}},
        {TAlignLayout::Top,        {11, 7, 177, 37}},
        {TAlignLayout::MostTop,    {11, 7, 177, 37}},
        {TAlignLayout::Bottom,     {11, 51, 177, 81}},
        {TAlignLayout::MostBottom, {11, 51, 177, 81}},
        {TAlignLayout::Left,       {11, 7, 51, 81}},
        {TAlignLayout::MostLeft,   {11, 7, 51, 81}},
        {TAlignLayout::Right,      {137, 7, 177, 81}},
        {TAlignLayout::MostRight,  {137, 7, 177, 81}},
        {TAlignLayout::Client,     {11, 7, 177, 81}},
        {TAlignLayout::Contents,   {11, 7, 177, 81}},
        {TAlignLayout::Center,     {74, 29, 114, 59}},         // size kept, centred in the margin box
        {TAlignLayout::VertCenter, {11, 29, 177, 59}},         // centred vertically, stretched across
        {TAlignLayout::HorzCenter, {74, 7, 114, 81}},          // centred horizontally, stretched down
        {TAlignLayout::Horizontal, {11, 8, 177, 38}},          // keeps its Y and height
        {TAlignLayout::Vertical,   {7, 7, 47, 81}},            // keeps its X and width
        // 40 x 30 scaled by min(166/40, 74/30) = 2.4667 to 98.67 x 74
        {TAlignLayout::Fit,        {44.667f, 7, 143.333f, 81}},
        {TAlignLayout::FitLeft,    {11, 7, 109.667f, 81}},
        {TAlignLayout::FitRight,   {78.333f, 7, 177, 81}},
        {TAlignLayout::Scale,      {7, 8, 47, 38}},            // nothing to scale by until the parent resizes
        // clang-format on
    };
    for (const auto& Case : Cases) {
        SetUp();
        Parent->DeleteChildren();
        TControl* C = Add(Case.Align, TRectF(7, 8, 47, 38), TRectF(1, 2, 3, 4));
        ExpectRect(C->BoundsRect(), Case.Expected, QMetaEnum::fromType<TAlignLayout>().valueToKey(int(Case.Align)));
    }
}

TEST_F(AlignFixture, ParentResizeRealignsSynchronously)
{
    TControl* Client = Add(TAlignLayout::Client, TRectF(0, 0, 10, 10));
    TControl* Scaled = Add(TAlignLayout::Scale, TRectF(20, 10, 60, 40));
    Parent->SetSize(400, 50);
    ExpectRect(Client->BoundsRect(), TRectF(10, 5, 380, 35), "client follows the new size");
    ExpectRect(Scaled->BoundsRect(), TRectF(40, 5, 120, 20), "scale: x2 across, x0.5 down");
}

TEST_F(AlignFixture, SidesStackInPositionOrderNotChildOrder)
{
    Parent->Padding()->SetRect({});
    // Placed before the first pass, as when a form is read.
    Parent->BeginUpdate();
    TControl* Lower = Add(TAlignLayout::Top, TRectF(0, 45, 10, 55));
    TControl* Upper = Add(TAlignLayout::Top, TRectF(0, 0, 10, 20));
    Parent->EndUpdate();
    ExpectRect(Upper->BoundsRect(), TRectF(0, 0, 200, 20), "Y=0 stays on top although added later");
    ExpectRect(Lower->BoundsRect(), TRectF(0, 20, 200, 30), "Y=45 stacks below");

    // Moving a control above its sibling reorders the stack at once.
    Lower->Position()->SetY(-1);
    ExpectRect(Lower->BoundsRect(), TRectF(0, 0, 200, 10), "moved to the top");
    ExpectRect(Upper->BoundsRect(), TRectF(0, 10, 200, 30), "pushed down");

    // Bottom controls: the one with the larger bottom edge is the outermost.
    TControl* Outer = Add(TAlignLayout::Bottom, TRectF(0, 90, 10, 100));
    TControl* Inner = Add(TAlignLayout::Bottom, TRectF(0, 60, 10, 65));
    ExpectRect(Outer->BoundsRect(), TRectF(0, 90, 200, 100), "outer bottom");
    ExpectRect(Inner->BoundsRect(), TRectF(0, 85, 200, 90), "inner bottom");

    // Equal positions keep child order.
    Parent->DeleteChildren();
    TControl* First = Add(TAlignLayout::Left, TRectF(0, 0, 30, 10));
    TControl* Second = Add(TAlignLayout::Left, TRectF(0, 0, 40, 10));
    EXPECT_EQ(First->Position()->X(), 0);
    EXPECT_EQ(Second->Position()->X(), 30);
}

TEST_F(AlignFixture, MostSidesComeBeforePlainSidesAndClientTakesTheRest)
{
    Parent->Padding()->SetRect({});
    // Child order deliberately opposite to processing order.
    TControl* Client = Add(TAlignLayout::Client, TRectF(0, 0, 5, 5));
    TControl* Right = Add(TAlignLayout::Right, TRectF(0, 0, 15, 5));
    TControl* Top = Add(TAlignLayout::Top, TRectF(0, 0, 5, 10));
    TControl* MostLeft = Add(TAlignLayout::MostLeft, TRectF(0, 0, 20, 5));
    TControl* MostBottom = Add(TAlignLayout::MostBottom, TRectF(0, 0, 5, 8));
    TControl* Contents = Add(TAlignLayout::Contents, TRectF(0, 0, 5, 5), TRectF(1, 1, 1, 1));

    ExpectRect(MostBottom->BoundsRect(), TRectF(0, 92, 200, 100), "most-bottom spans the full width");
    ExpectRect(MostLeft->BoundsRect(), TRectF(0, 0, 20, 92), "most-left spans what most-bottom left");
    ExpectRect(Top->BoundsRect(), TRectF(20, 0, 200, 10), "top starts right of most-left");
    ExpectRect(Right->BoundsRect(), TRectF(185, 10, 200, 92), "right spans below top");
    ExpectRect(Client->BoundsRect(), TRectF(20, 10, 185, 92), "client fills the remainder");
    ExpectRect(Contents->BoundsRect(), TRectF(1, 1, 199, 99), "contents ignores its siblings");
}

TEST_F(AlignFixture, HiddenControlsGiveUpTheirSpace)
{
    Parent->Padding()->SetRect({});
    TControl* Top = Add(TAlignLayout::Top, TRectF(0, 0, 5, 30));
    TControl* Client = Add(TAlignLayout::Client, TRectF(0, 0, 5, 5));
    ExpectRect(Client->BoundsRect(), TRectF(0, 30, 200, 100), "below the visible top");
    Top->SetVisible(false);
    ExpectRect(Client->BoundsRect(), TRectF(0, 0, 200, 100), "the hidden top takes nothing");
    Top->SetVisible(true);
    ExpectRect(Client->BoundsRect(), TRectF(0, 30, 200, 100), "and takes it back");
}

TEST_F(AlignFixture, ResizeHandlerFreeingALaterSiblingMidPassIsSafe)
{
    // Regression: the pass kept raw pointers, so a handler freeing a sibling that was still
    // waiting to be placed made the pass touch freed memory.
    TControl* First = Add(TAlignLayout::Top, { 0, 0, 10, 10 });
    TControl* Second = Add(TAlignLayout::Top, { 0, 20, 10, 30 });
    TControl* Client = Add(TAlignLayout::Client, { 0, 0, 10, 10 });
    First->SetOnResize([&Second](TObject*) { FreeAndNil(Second); });
    Parent->SetWidth(300);
    EXPECT_EQ(Second, nullptr);
    EXPECT_EQ(Client->BoundsRect(), TRectF(10, 15, 280, 85));
}

// Fault: a child's handler that freed its parent during the parent's pass left the pass writing
// the parent's last aligned size and its realign counter, or walking its items, in freed memory.
TEST(Align, APassTouchesNothingOfAContainerThatAChildFreed)
{
    EXPECT_TRUE(FreedByAChildMidPassIsLeftAlone<TControl>()) << "a control's alignment pass";
    EXPECT_TRUE(FreedByAChildMidPassIsLeftAlone<TForm>()) << "a form's";
    EXPECT_TRUE(FreedByAChildMidPassIsLeftAlone<TVertScrollBox>()) << "a scroll box's";
    EXPECT_TRUE(FreedByAChildMidPassIsLeftAlone<TGridPanelLayout>()) << "a grid panel layout's";
    EXPECT_TRUE(FreedByAChildMidPassIsLeftAlone<TFlowLayout>()) << "a flow layout's";
}

TEST_F(AlignFixture, AParentWithNoAlignedChildNoticesOneThatComesToNeedPlacing)
{
    // A parent remembers that none of its children needs placing; each way one comes to need it
    // must end that.
    using TChange = std::function<TControl*(TControl * Parent, TControl * Plain, std::unique_ptr<TControl> & Aligned)>;
    const struct {
        const char* Name;
        TChange Change;
        TRectF Expected; // after the parent grows to 300 x 160
    } Cases[] = {
        { "aligned in place",
            [](TControl*, TControl* Plain, std::unique_ptr<TControl>&) {
                Plain->SetAlign(TAlignLayout::Top);
                return Plain;
            },
            TRectF(0, 0, 300, 20) },
        { "anchored in place",
            [](TControl*, TControl* Plain, std::unique_ptr<TControl>&) {
                Plain->SetAnchors(TAnchors(akRight) | akBottom);
                return Plain;
            },
            TRectF(250, 130, 280, 150) },
        { "arriving aligned",
            [](TControl* Parent, TControl*, std::unique_ptr<TControl>& Aligned) {
                Aligned->SetParent(Parent);
                return Aligned.release();
            },
            TRectF(0, 150, 300, 160) },
    };
    for (const auto& C : Cases) {
        TControl Parent(nullptr);
        Parent.SetSize(200, 100);
        auto* Plain = new TControl(nullptr);
        Plain->SetBoundsRect(TRectF(150, 70, 180, 90));
        Plain->SetParent(&Parent);
        // Aligned before the parent looks, so that only its arrival can tell the parent.
        auto Aligned = std::make_unique<TControl>(nullptr);
        Aligned->SetBoundsRect(TRectF(0, 0, 10, 10));
        Aligned->SetAlign(TAlignLayout::Bottom);
        Parent.Realign(); // finds nothing to place
        TControl* Placed = C.Change(&Parent, Plain, Aligned);
        Parent.SetSize(300, 160);
        ExpectRect(Placed->BoundsRect(), C.Expected, C.Name);
    }
}

TEST_F(AlignFixture, AnchoredControlsKeepTheirDistancesWhenTheParentResizes)
{
    Parent->Padding()->SetRect({});
    TControl* RightBottom = Add(TAlignLayout::None, TRectF(150, 70, 180, 90));
    RightBottom->SetAnchors(TAnchors(akRight) | akBottom);
    TControl* Stretch = Add(TAlignLayout::None, TRectF(10, 10, 190, 20));
    Stretch->SetAnchors(TAnchors(akLeft) | akTop | akRight);
    TControl* Floating = Add(TAlignLayout::None, TRectF(90, 40, 110, 60));
    Floating->SetAnchors({});
    TControl* Plain = Add(TAlignLayout::None, TRectF(150, 70, 180, 90));

    Parent->SetSize(300, 160);
    ExpectRect(RightBottom->BoundsRect(), TRectF(250, 130, 280, 150), "20 from the right, 10 from the bottom");
    ExpectRect(Stretch->BoundsRect(), TRectF(10, 10, 290, 20), "grows with the width");
    ExpectRect(Floating->BoundsRect(), TRectF(140, 70, 160, 90), "centre keeps its relative place");
    ExpectRect(Plain->BoundsRect(), TRectF(150, 70, 180, 90), "left and top anchors: unmoved");

    // Distances are kept from the original rules, not accumulated step by step.
    Parent->SetSize(100, 50);
    Parent->SetSize(300, 160);
    ExpectRect(RightBottom->BoundsRect(), TRectF(250, 130, 280, 150), "round trip");

    // Moving the control by hand takes new rules at the current parent size.
    RightBottom->Position()->SetPoint({ 200, 100 });
    Parent->SetSize(320, 170);
    ExpectRect(RightBottom->BoundsRect(), TRectF(220, 110, 250, 130), "new distances after a move");
}

// Fault: two Bottom (or Right) controls with equal bounds stacked the first child outermost; the
// original's insertion on C1.Bottom >= C2.Bottom puts the later child outermost.
TEST_F(AlignFixture, EqualFarSideControlsStackTheLaterChildOutermost)
{
    struct TCase {
        TAlignLayout Align;
        TRectF Outer, Inner; // the later child's bounds, the earlier child's
    };
    // The padded rectangle is (10, 5, 180, 85); each control is 10 thick.
    const TCase Cases[] = {
        { TAlignLayout::Bottom, TRectF(10, 75, 180, 85), TRectF(10, 65, 180, 75) },
        { TAlignLayout::MostBottom, TRectF(10, 75, 180, 85), TRectF(10, 65, 180, 75) },
        { TAlignLayout::Right, TRectF(170, 5, 180, 85), TRectF(160, 5, 170, 85) },
        { TAlignLayout::MostRight, TRectF(170, 5, 180, 85), TRectF(160, 5, 170, 85) },
    };
    for (const TCase& Case : Cases) {
        const char* Name = QMetaEnum::fromType<TAlignLayout>().valueToKey(int(Case.Align));
        Parent->DeleteChildren();
        // Equal bounds at the first pass, as when a form is read.
        Parent->BeginUpdate();
        TControl* Earlier = Add(Case.Align, TRectF(0, 0, 10, 10));
        TControl* Later = Add(Case.Align, TRectF(0, 0, 10, 10));
        Parent->EndUpdate();
        ExpectRect(Later->BoundsRect(), Case.Outer, Name);
        ExpectRect(Earlier->BoundsRect(), Case.Inner, Name);
        Parent->SetSize(200, 100); // and the order holds in later passes
        Parent->Realign();
        ExpectRect(Later->BoundsRect(), Case.Outer, Name);
    }
    // The near sides keep child order: the earlier child outermost.
    Parent->DeleteChildren();
    Parent->BeginUpdate();
    TControl* Earlier = Add(TAlignLayout::Top, TRectF(0, 0, 10, 10));
    TControl* Later = Add(TAlignLayout::Top, TRectF(0, 0, 10, 10));
    Parent->EndUpdate();
    ExpectRect(Earlier->BoundsRect(), TRectF(10, 5, 180, 15), "Top");
    ExpectRect(Later->BoundsRect(), TRectF(10, 15, 180, 25), "Top");
}

// Fault: a realign request made during the parent's own alignment pass was dropped, so a child
// whose OnResize changed its own height was overlapped by a Client sibling.
TEST_F(AlignFixture, RequestMadeDuringThePassRunsOneMorePass)
{
    TControl* Bar = Add(TAlignLayout::Top, TRectF(0, 0, 10, 20));
    TControl* Client = Add(TAlignLayout::Client, TRectF(0, 0, 10, 10));
    // An auto-height bar: its height follows its width.
    Bar->SetOnResize([Bar](TObject*) { Bar->SetHeight(Bar->Width() / 5); });
    Parent->SetWidth(220); // the bar gets 190 across, so 38 down
    ExpectRect(Bar->BoundsRect(), TRectF(10, 5, 200, 43), "the bar took its own height");
    ExpectRect(Client->BoundsRect(), TRectF(10, 43, 200, 85), "the client starts below it");

    // At most one more pass: a handler that changes a sibling on every resize cannot loop.
    int ClientResizes = 0;
    Client->SetOnResize([&](TObject*) {
        ++ClientResizes;
        Bar->SetBounds(Bar->Position()->X(), Bar->Position()->Y(), Bar->Width(), Bar->Height() + 1);
    });
    Bar->SetOnResize(nullptr);
    Parent->SetHeight(150);
    EXPECT_EQ(ClientResizes, 2);

    // A pass that changes nothing requests nothing: it runs once.
    Client->SetOnResize(nullptr);
    auto* Counted = new TPlacementCounter(nullptr);
    Counted->SetAlign(TAlignLayout::Bottom);
    Counted->SetParent(Parent.get());
    Counted->Placements = 0;
    Parent->Realign();
    EXPECT_EQ(Counted->Placements, 1);
}

// Fault: anchor rules were taken at the parent's next pass rather than when the bounds were set,
// so a right-anchored child moved while its parent was updating (or hidden) did not follow the
// parent's resize.
TEST_F(AlignFixture, AnchorsAreRecordedWhenTheBoundsAreSet)
{
    Parent->Padding()->SetRect({});
    TControl* C = Add(TAlignLayout::None, TRectF(150, 70, 180, 90));
    C->SetAnchors(TAnchors(akRight) | akTop);

    Parent->BeginUpdate();
    C->Position()->SetX(100); // 70 from the right edge of 200
    Parent->SetWidth(300);
    Parent->EndUpdate();
    ExpectRect(C->BoundsRect(), TRectF(200, 70, 230, 90), "moved while updating, then follows");

    Parent->SetVisible(false);
    C->Position()->SetX(150); // 120 from the right edge of 300
    Parent->SetWidth(400);
    Parent->SetVisible(true);
    ExpectRect(C->BoundsRect(), TRectF(250, 70, 280, 90), "moved while hidden, then follows");

    // Moves made by alignment keep the rules: a round trip comes back.
    Parent->SetWidth(250);
    Parent->SetWidth(400);
    ExpectRect(C->BoundsRect(), TRectF(250, 70, 280, 90), "round trip");

    // A hidden child takes no part in passes, yet keeps the rules it was placed with.
    C->SetVisible(false);
    C->Position()->SetX(300); // 70 from the right edge of 400
    Parent->SetWidth(350);
    C->SetVisible(true);
    ExpectRect(C->BoundsRect(), TRectF(250, 70, 280, 90), "moved while hidden itself, then follows");
}

TEST_F(AlignFixture, AlignSetsTheOriginalsAnchors)
{
    TControl* C = Add(TAlignLayout::Top, TRectF(0, 0, 5, 5));
    EXPECT_EQ(C->Anchors(), TAnchors(akLeft) | akTop | akRight);
    C->SetAlign(TAlignLayout::Client);
    EXPECT_EQ(C->Anchors(), AllAnchors);
    C->SetAlign(TAlignLayout::None);
    EXPECT_EQ(C->Anchors(), AnchorAlignNone);
}

TEST(Align, EngineWorksForAnyParentAndHonoursTheDisabledCounter)
{
    TFmxObject Holder(nullptr);
    auto* Top = new TControl(nullptr);
    Top->SetHeight(10);
    Top->SetAlign(TAlignLayout::Top);
    Top->SetParent(&Holder);
    auto* Client = new TControl(nullptr);
    Client->SetAlign(TAlignLayout::Client);
    Client->SetParent(&Holder);

    TSizeF Last;
    int32_t Disabled = 1;
    AlignObjects(&Holder, nullptr, 100, 50, Last, Disabled);
    EXPECT_EQ(Client->BoundsRect(), TRectF(0, 0, 50, 50)) << "a disabled pass does nothing";
    EXPECT_EQ(Disabled, 1);

    Disabled = 0;
    AlignObjects(&Holder, nullptr, 100, 50, Last, Disabled);
    EXPECT_EQ(Top->BoundsRect(), TRectF(0, 0, 100, 10));
    EXPECT_EQ(Client->BoundsRect(), TRectF(0, 10, 100, 50));
    EXPECT_EQ(Disabled, 0);
    EXPECT_EQ(Last, TSizeF(100, 50));
}

TEST(Align, RealignIsHeldDuringUpdateAndDoneOnce)
{
    TCountingControl Parent(nullptr);
    Parent.SetSize(100, 100);
    Parent.BeginUpdate();
    auto* C = new TControl(nullptr);
    C->SetAlign(TAlignLayout::Client);
    C->SetParent(&Parent);
    Parent.SetSize(120, 80);
    EXPECT_EQ(C->BoundsRect(), TRectF(0, 0, 50, 50)) << "held while updating";
    const int Before = Parent.Realigns;
    Parent.EndUpdate();
    EXPECT_EQ(Parent.Realigns, Before + 1);
    EXPECT_EQ(C->BoundsRect(), TRectF(0, 0, 120, 80));
}

TEST(Align, ThousandChildrenAlignInOnePassEach)
{
    TCountingControl Parent(nullptr);
    Parent.SetSize(300, 100);
    std::vector<TCountingControl*> Children;
    Parent.BeginUpdate();
    for (int I = 0; I < 1000; ++I) {
        auto* C = new TCountingControl(nullptr);
        C->SetSize(10, 10);
        C->Position()->SetY(float(I)); // already in stacking order, as after a first pass
        C->SetAlign(TAlignLayout::Top);
        C->SetParent(&Parent);
        Children.push_back(C);
    }
    Parent.EndUpdate();
    for (TCountingControl* C : Children)
        C->Resizes = 0;
    const int Realigns = Parent.Realigns;

    const auto Start = std::chrono::steady_clock::now();
    Parent.SetWidth(400);
    const auto Elapsed = std::chrono::steady_clock::now() - Start;

    EXPECT_EQ(Parent.Realigns, Realigns + 1) << "children's requests during the pass are refused";
    for (int I : { 0, 1, 500, 999 }) {
        EXPECT_EQ(Children[I]->Resizes, 1);
        EXPECT_EQ(Children[I]->BoundsRect(), TRectF(0, 10.0f * I, 400, 10.0f * I + 10));
    }
    // Generous: a quadratic pass over 1,000 children with their realign requests takes far longer.
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(Elapsed).count(), 500);
}

#include "AlignTest.moc"
