// When a grid lays out: the cascade's skip rule, the guards of each entry, the framework's
// BeginUpdate/EndUpdate, and the layout timer after presses and removals.

#include "LayoutTestSupport.h"

#include "framework/Clock.h"
#include "framework/Timer.h"
#include "tests/RecordingScene.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Quarvel;
using namespace LayoutTest;

namespace {

/// Opens one outermost entry for the test's calls.
struct TOuterEntry {
    TOuterEntry() { TQuarvelLayout::BeginLayoutCascade(); }
    ~TOuterEntry() { TQuarvelLayout::EndLayoutCascade(); }
};

} // namespace

TEST(LayoutSchedulingTest, RepeatedRefreshInOneEntryIsSkipped)
{
    TGridFixture F;
    F.Add(QStringLiteral("col-6"));
    F.Add(QStringLiteral("col-6"));
    F.Grid->RefreshLayout(); // at rest from here on
    uint32_t Passes = F.Grid->GridPasses();
    {
        TOuterEntry Entry;
        F.Grid->RefreshLayout();
        EXPECT_EQ(F.Grid->GridPasses(), Passes + 1);
        F.Grid->RefreshLayout(); // same generation, same signature: skipped
        EXPECT_EQ(F.Grid->GridPasses(), Passes + 1);
    }
    Passes = F.Grid->GridPasses();
    F.Grid->RefreshLayout(); // a new outermost entry runs again
    F.Grid->RefreshLayout();
    EXPECT_EQ(F.Grid->GridPasses(), Passes + 2);
}

TEST(LayoutSchedulingTest, AChangeInsideTheEntryIsNotSkipped)
{
    TGridFixture F;
    auto* A = F.Add(QStringLiteral("col-6"));
    F.Grid->RefreshLayout();
    TOuterEntry Entry;
    F.Grid->RefreshLayout();
    const uint32_t Passes = F.Grid->GridPasses();
    A->QuarvelCSS()->SetCSSClasses(QStringLiteral("col-4")); // refreshes through the takeover
    EXPECT_EQ(F.Grid->GridPasses(), Passes + 1);
    EXPECT_FLOAT_EQ(A->Width(), 200);
}

TEST(LayoutSchedulingTest, ASilentClassChangeIsNotSkipped)
{
    const auto Parse = [](const char* Classes) {
        return std::function<void(TQuarvelCSS*)>(
            [Classes](TQuarvelCSS* CSS) { CSS->ParseCSSString(QString::fromLatin1(Classes)); });
    };
    const struct {
        const char* Name;
        std::function<void(TQuarvelCSS*)> Change;
    } Cases[] = {
        { "a unit in a middle group of four", Parse("col-4 m-1") },
        { "the last unit, alone in its group", Parse("col-6 m-2") },
        { "one more unit", Parse("col-6 mt-1") },
        { "assigned from another object",
            [](TQuarvelCSS* CSS) {
                TQuarvelCSS Other(nullptr);
                Other.SetCSSClasses(QStringLiteral("col-4 m-1"));
                CSS->Assign(&Other);
            } },
        { "rewritten from its values", [](TQuarvelCSS* CSS) { CSS->Values()->Columns()->SetColAll(4); } },
    };
    for (const auto& C : Cases) {
        TGridFixture F;
        auto* A = F.Add(QStringLiteral("col-6 m-1"));
        F.Grid->RefreshLayout();
        TOuterEntry Entry;
        F.Grid->RefreshLayout();
        const uint32_t Passes = F.Grid->GridPasses();
        // Without a handler the change reaches the grid only through its signature.
        A->QuarvelCSS()->SetOnChange(nullptr);
        C.Change(A->QuarvelCSS());
        ASSERT_NE(A->QuarvelCSS()->CSSClasses(), QStringLiteral("col-6 m-1")) << C.Name;
        F.Grid->RefreshLayout();
        EXPECT_EQ(F.Grid->GridPasses(), Passes + 1) << C.Name;
    }
}

TEST(LayoutSchedulingTest, AChildChangedInsideTheEntryIsLaidOutAgain)
{
    // Inside one entry the grid keeps what it read of its children; each of these changes must
    // make it read them again.
    const struct {
        const char* Name;
        std::function<void(fw::TControl*)> Change;
    } Cases[] = {
        { "a margin", [](fw::TControl* C) { C->Margins()->SetLeft(7); } },
        { "its visibility", [](fw::TControl* C) { C->SetVisible(false); } },
        { "its place among the children", [](fw::TControl* C) { C->SetIndex(1); } },
        { "its layout index", [](fw::TControl* C) { GetControlData(C)->LayoutIndex = 5; } },
        { "its position", [](fw::TControl* C) { C->Position()->SetY(123); } },
    };
    for (const auto& C : Cases) {
        TGridFixture F;
        auto* A = F.Add(QStringLiteral("col-6"));
        F.Add(QStringLiteral("col-6"));
        F.Grid->RefreshLayout();
        ASSERT_NE(GetControlData(A), nullptr) << C.Name;
        TOuterEntry Entry;
        F.Grid->RefreshLayout();
        F.Grid->RefreshLayout(); // at rest: skipped
        const uint32_t Passes = F.Grid->GridPasses();
        C.Change(A);
        F.Grid->RefreshLayout();
        EXPECT_GT(F.Grid->GridPasses(), Passes) << C.Name;
    }
}

TEST(LayoutSchedulingTest, ARefreshListsTheChildrenAsTheyAreNow)
{
    // A refresh keeps the list of children it places while nothing that decides it has changed;
    // each of these changes it.
    const struct {
        const char* Name;
        std::function<void(TGridFixture&, fw::TControl*)> Change;
        int ListedAfterB; // how many children follow B in the new list
    } Cases[] = {
        { "hidden", [](TGridFixture&, fw::TControl* A) { A->SetVisible(false); }, 0 },
        { "given a later layout index", [](TGridFixture&, fw::TControl* A) { GetControlData(A)->LayoutIndex = 5; }, 1 },
        { "left without an owner", [](TGridFixture& F, fw::TControl* A) { F.Root->RemoveComponent(A); }, 0 },
    };
    for (const auto& C : Cases) {
        TGridFixture F;
        auto* A = F.Add(QStringLiteral("col-6"));
        auto* B = F.Add(QStringLiteral("col-6"));
        F.Grid->RefreshLayout();
        ASSERT_EQ(F.Grid->ValidControls(), (QList<fw::TControl*> { A, B })) << C.Name;
        C.Change(F, A);
        F.Grid->RefreshLayout();
        const QList<fw::TControl*>& Listed = F.Grid->ValidControls();
        ASSERT_TRUE(Listed.contains(B)) << C.Name;
        EXPECT_EQ(Listed.size() - 1 - Listed.indexOf(B), C.ListedAfterB) << C.Name;
        EXPECT_EQ(Listed.size(), 1 + C.ListedAfterB) << C.Name;
    }
}

TEST(LayoutSchedulingTest, ARefreshReadsTheClassObjectThatReplacedTheOldOne)
{
    // The grid keeps the class object a child published; one made in its place is the one read.
    TGridFixture F;
    auto* A = F.Add(QStringLiteral("col-6"));
    F.Grid->RefreshLayout();
    ASSERT_FLOAT_EQ(A->Width(), 300);
    A->ReplaceClassObject(QStringLiteral("col-4"));
    F.Grid->RefreshLayout();
    EXPECT_FLOAT_EQ(A->Width(), 200);
}

TEST(LayoutSchedulingTest, ASilentCaptionChangeIsNotSkipped)
{
    TGridFixture F;
    F.Add(QStringLiteral("col-6"));
    auto* Captioned = F.AddOf<TCaptionedTestBox>(QStringLiteral("col-6"));
    F.Grid->RefreshLayout();
    TOuterEntry Entry;
    F.Grid->RefreshLayout();
    const uint32_t Passes = F.Grid->GridPasses();
    F.Grid->RefreshLayout();
    EXPECT_EQ(F.Grid->GridPasses(), Passes); // at rest
    Captioned->SetText(QStringLiteral("changed"));
    F.Grid->RefreshLayout();
    EXPECT_EQ(F.Grid->GridPasses(), Passes + 1);
}

TEST(LayoutSchedulingTest, ASweepRepaintsTheGridOnceWhateverItsChildren)
{
    // Each child's spacing classes ask for the grid and its parent to be repainted; a sweep over
    // all children pays that once.
    auto GridRepaints = [](int Children) {
        TRecordingScene Scene(nullptr);
        Scene.SetBounds(0, 0, 800, 600);
        TGridFixture F;
        F.Grid->SetParent(&Scene);
        for (int I = 0; I < Children; ++I)
            F.Add(QStringLiteral("col-6 m-1"));
        F.Grid->RefreshLayout();
        Scene.Updates.clear();
        F.Grid->SetWidth(F.Grid->Width() + 10);
        const fw::TRectF GridRect = F.Grid->AbsoluteRect();
        const qsizetype Repaints = Scene.Updates.count(GridRect);
        EXPECT_TRUE(Scene.Updates.contains(Scene.AbsoluteRect())) << Children;
        F.Grid->SetParent(nullptr);
        return Repaints;
    };
    const qsizetype Few = GridRepaints(2);
    EXPECT_GT(Few, 0);
    EXPECT_EQ(GridRepaints(20), Few);
}

TEST(LayoutSchedulingTest, APassInASceneThatIsNoFormRepaintsEveryChild)
{
    // Only a form is repainted whole at the end of a pass; any other scene hears of each child.
    TRecordingScene Scene(nullptr);
    Scene.SetBounds(0, 0, 800, 600);
    TGridFixture F;
    F.Grid->SetParent(&Scene);
    QList<fw::TControl*> Children;
    for (int I = 0; I < 3; ++I)
        Children.append(F.Add(QStringLiteral("col-4")));
    F.Grid->RefreshLayout();
    Scene.Updates.clear();
    F.Grid->PerformGridLayout();
    for (fw::TControl* C : std::as_const(Children))
        EXPECT_TRUE(Scene.Updates.contains(C->AbsoluteRect())) << C->Position()->X();
    F.Grid->SetParent(nullptr);
}

TEST(LayoutSchedulingTest, GenerationWrapsToOne)
{
    const uint32_t Saved = TQuarvelLayout::CascadeGeneration();
    TQuarvelLayout::SetCascadeGenerationForTest(0xFFFFFFFFu);
    TQuarvelLayout::BeginLayoutCascade();
    EXPECT_EQ(TQuarvelLayout::CascadeGeneration(), 1u);
    TQuarvelLayout::EndLayoutCascade();
    EXPECT_EQ(TQuarvelLayout::CascadeDepth(), 0);
    TQuarvelLayout::SetCascadeGenerationForTest(Saved);
}

TEST(LayoutSchedulingTest, ChildGridRefreshClimbsToItsParent)
{
    TGridFixture F;
    auto* Inner = fw::Create<TQuarvelLayout>(F.Root);
    Inner->SetParent(F.Grid);
    Inner->Loaded();
    const uint32_t Outer = F.Grid->GridPasses();
    Inner->RefreshLayout();
    EXPECT_GT(F.Grid->GridPasses(), Outer);
}

TEST(LayoutSchedulingTest, GuardsOfTheEntries)
{
    TGridFixture F;
    F.Add(QStringLiteral("col-6"));
    F.Grid->SuspendLayout();
    EXPECT_FALSE(F.Grid->LayoutTimer()->Enabled());
    EXPECT_FALSE(F.Grid->IsLayoutOperationSafe());
    EXPECT_EQ(F.Grid->GetRefreshBlockingReason(), QStringLiteral("FUpdating=True"));
    uint32_t Passes = F.Grid->GridPasses();
    F.Grid->UpdateLayout();
    F.Grid->RefreshLayout();
    EXPECT_EQ(F.Grid->GridPasses(), Passes);
    F.Grid->ForceRefresh(); // ignores the busy flags and puts them back
    EXPECT_EQ(F.Grid->GridPasses(), Passes + 1);
    EXPECT_TRUE(F.Grid->IsUpdatingLayout());
    Passes = F.Grid->GridPasses();
    F.Grid->ResumeLayout(); // nothing owed: no pass, and the timer stays off
    EXPECT_EQ(F.Grid->GridPasses(), Passes);
    EXPECT_FALSE(F.Grid->LayoutTimer()->Enabled());
    EXPECT_TRUE(F.Grid->AllowDesignerResize());
    EXPECT_EQ(F.Grid->GetRefreshBlockingReason(), QStringLiteral("No blocking conditions detected"));
}

TEST(LayoutSchedulingTest, BlockingReasonsJoinInOrder)
{
    TGridFixture F;
    F.Add(QStringLiteral("col-6"));
    F.Grid->MouseDown(fw::TMouseButton::mbLeft, {}, 500, 390); // on no child
    EXPECT_EQ(F.Grid->GetRefreshBlockingReason(), QStringLiteral("FMouseInteracting=True"));
}

// Regression: after a press the layout timer stopped for good, which silently ended the
// visibility watch and the edit height check.
TEST(LayoutSchedulingTest, TimerReturnsToTheRegularTickAfterAPress)
{
    TGridFixture F;
    auto* A = F.Add(QStringLiteral("col-6"));
    F.Grid->MouseDown(fw::TMouseButton::mbLeft, {}, 500, 390);
    EXPECT_TRUE(F.Grid->IsMouseInteracting());
    fw::TClock::Advance(100);
    EXPECT_FALSE(F.Grid->IsMouseInteracting());
    EXPECT_TRUE(F.Grid->HasRecentMouseInteraction());
    fw::TClock::Advance(300);
    EXPECT_FALSE(F.Grid->HasRecentMouseInteraction());
    EXPECT_TRUE(F.Grid->LayoutTimer()->Enabled());
    EXPECT_EQ(F.Grid->LayoutTimer()->Interval(), 100u);

    fw::TClock::Advance(100); // the watch records the children
    const uint32_t Passes = F.Grid->GridPasses();
    A->SetVisible(false);
    fw::TClock::Advance(100); // and sees the change
    EXPECT_GT(F.Grid->GridPasses(), Passes);
}

// Regression: after a removal the timer stopped for good as well.
TEST(LayoutSchedulingTest, TimerReturnsToTheRegularTickAfterARemoval)
{
    TGridFixture F;
    auto* A = F.Add(QStringLiteral("col-6"));
    F.Add(QStringLiteral("col-6"));
    A->SetParent(nullptr);
    EXPECT_EQ(F.Grid->LayoutTimer()->Interval(), 500u);
    fw::TClock::Advance(500);
    EXPECT_FALSE(F.Grid->LayoutIndicesCorrupted());
    EXPECT_TRUE(F.Grid->LayoutTimer()->Enabled());
    EXPECT_EQ(F.Grid->LayoutTimer()->Interval(), 100u);
    A->Free();
}

// A grid not shown (its page hidden, or itself) parks its watch tick; shown again, it resumes
// and notices what changed meanwhile.
TEST(LayoutSchedulingTest, AHiddenGridParksItsWatchUntilShown)
{
    for (const bool HidePage : { true, false }) {
        SCOPED_TRACE(HidePage ? "page hidden" : "grid hidden");
        TGridFixture F;
        auto* Page = new TQuarvelTestBox(F.Root);
        Page->SetBounds(0, 0, 600, 400);
        F.Grid->SetParent(Page);
        auto* A = F.Add(QStringLiteral("col-6"));
        F.Add(QStringLiteral("col-6"));
        fw::TClock::Advance(100); // the watch records the children
        fw::TControl* Hidden = HidePage ? static_cast<fw::TControl*>(Page) : F.Grid;
        Hidden->SetVisible(false);
        fw::TClock::Advance(100);
        EXPECT_FALSE(F.Grid->LayoutTimer()->Enabled());
        A->SetVisible(false);
        fw::TClock::Advance(300);
        Hidden->SetVisible(true);
        EXPECT_TRUE(F.Grid->LayoutTimer()->Enabled());
        const uint32_t Passes = F.Grid->GridPasses();
        fw::TClock::Advance(100);
        EXPECT_GT(F.Grid->GridPasses(), Passes);
        fw::TClock::Advance(100); // and keeps ticking while shown
        EXPECT_TRUE(F.Grid->LayoutTimer()->Enabled());
    }
}

TEST(LayoutSchedulingTest, AControlLeavingTheOwnerRestartsTheTimerQuickly)
{
    TGridFixture F;
    auto* Other = new TQuarvelTestBox(F.Root);
    F.Add(QStringLiteral("col-6"));
    fw::TClock::Advance(600);
    F.Root->RemoveComponent(Other);
    EXPECT_EQ(F.Grid->LayoutTimer()->Interval(), 50u);
    EXPECT_TRUE(F.Grid->LayoutTimer()->Enabled());
    Other->Free();
}

// Regression: the grid ran passes between the framework's BeginUpdate and EndUpdate; now it
// lays out once, when the update ends.
TEST(LayoutSchedulingTest, BeginUpdateHoldsPassesUntilEndUpdate)
{
    TGridFixture F;
    auto* A = F.Add(QStringLiteral("col-6"));
    auto* B = F.Add(QStringLiteral("col-6"));
    const uint32_t Passes = F.Grid->GridPasses();
    F.Grid->BeginUpdate();
    A->QuarvelCSS()->SetCSSClasses(QStringLiteral("col-4"));
    B->QuarvelCSS()->SetCSSClasses(QStringLiteral("col-4"));
    F.Grid->RefreshLayout();
    EXPECT_EQ(F.Grid->GridPasses(), Passes);
    EXPECT_FLOAT_EQ(B->Position()->X(), 300);
    F.Grid->EndUpdate();
    EXPECT_EQ(F.Grid->GridPasses(), Passes + 1);
    EXPECT_FLOAT_EQ(B->Position()->X(), 200);
}

TEST(LayoutSchedulingTest, OnlyUnalignedChildrenAlwaysRealign)
{
    TGridFixture F;
    auto* A = F.Add(QStringLiteral("col-6"));
    EXPECT_EQ(A->Align(), fw::TAlignLayout::None); // the pass owns its children's geometry
    const uint32_t Runs = F.Grid->ApplyRuns();
    F.Grid->Realign();
    EXPECT_EQ(F.Grid->ApplyRuns(), Runs + 1);
}
