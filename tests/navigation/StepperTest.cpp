// The stepper: states, Next and Previous with skips and the OnChanging veto, click navigation,
// the bound tab control, horizontal and vertical geometry, natural heights, the label fit and the
// drawing of states.

#include "navigation/Quarvel.Stepper.h"

#include "framework/Bitmap.h"
#include "framework/Forms.h"
#include "framework/TabControl.h"

#include "../PixelProbe.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Quarvel;
using enum TQuarvelStepState;

namespace {

// Each test gets a new form holding a four-step stepper whose change events are written to Log as
// text. Form is the only smart pointer: the stepper and the tab control are created with it as
// their owner, so the raw pointers here must not be deleted. Tabs stays null until a test calls
// BindTabs.
struct TStepperFixture : ::testing::Test {
    std::unique_ptr<fw::TForm> Form = std::make_unique<fw::TForm>(nullptr);
    TQuarvelStepper* Stepper = nullptr;
    fw::TTabControl* Tabs = nullptr;
    QStringList Log;
    bool Allow = true;

    void SetUp() override
    {
        Stepper = new TQuarvelStepper(Form.get());
        Stepper->SetParent(Form.get());
        Stepper->SetFollowStyle(false);
        // Without padding the x positions used in the tests count from the control's own left
        // edge.
        Stepper->Padding()->SetRect({ 0, 0, 0, 0 });
        for (int32_t I = 0; I < 4; ++I)
            Stepper->Items()->Add();
        // The handlers are attached after the steps are added, so filling the stepper cannot write
        // to Log. Allow is read on each call, so a test can turn the veto on midway.
        Stepper->SetOnChanging([this](fw::TObject*, int32_t NewIndex, bool& A) {
            Log << QStringLiteral("Changing %1").arg(NewIndex);
            A = Allow;
        });
        // This logs the stepper's index rather than an argument, so a "Change 3" entry also proves
        // that the index was already updated when the event fired.
        Stepper->SetOnChange([this](fw::TObject*) { Log << QStringLiteral("Change %1").arg(Stepper->StepIndex()); });
    }

    // The pages are added before the tab control is bound, so the stepper meets it with its full
    // page count.
    void BindTabs(int32_t Pages)
    {
        Tabs = new fw::TTabControl(Form.get());
        Tabs->SetParent(Form.get());
        for (int32_t I = 0; I < Pages; ++I)
            (new fw::TTabItem(Form.get()))->SetParent(Tabs);
        Stepper->SetTabControl(Tabs);
    }

    // Presses at X and releases at ReleaseX, or at X again when ReleaseX is negative. A release
    // left of the control therefore cannot be expressed with this helper.
    void Click(float X, float Y, float ReleaseX = -1)
    {
        Stepper->MouseDown(fw::TMouseButton::mbLeft, {}, X, Y);
        Stepper->MouseUp(fw::TMouseButton::mbLeft, {}, ReleaseX < 0 ? X : ReleaseX, Y);
    }

    QList<TQuarvelStepState> States() const
    {
        QList<TQuarvelStepState> R;
        for (int32_t I = 0; I < Stepper->Items()->Count(); ++I)
            R << Stepper->StepState(I);
        return R;
    }

    // Returns the log and empties it, so each check sees only the events since the last call.
    // Tests also call it just to drop the entries made by their own preparation.
    QStringList Take()
    {
        QStringList R = Log;
        Log.clear();
        return R;
    }
};

} // namespace

using StepperTest = TStepperFixture;

TEST_F(StepperTest, NextAndPreviousSkipStepsThatAreNotNeeded)
{
    EXPECT_EQ(Stepper->Items()->GetItem(2)->Text(), QStringLiteral("Step 3"));
    Stepper->Items()->GetItem(2)->SetSkipped(true);
    Stepper->SetStepIndex(1);
    Take();
    EXPECT_EQ(States(), (QList<TQuarvelStepState> { stsDone, stsCurrent, stsSkipped, stsPending }));
    EXPECT_TRUE(Stepper->Next());
    EXPECT_EQ(Stepper->StepIndex(), 3);
    EXPECT_TRUE(Stepper->Previous());
    EXPECT_EQ(Stepper->StepIndex(), 1);
    EXPECT_EQ(Take(), QStringList({ "Changing 3", "Change 3", "Changing 1", "Change 1" }));
    Stepper->SetStepIndex(0);
    EXPECT_FALSE(Stepper->Previous());
}

TEST_F(StepperTest, NextFromTheLastStepFinishesAndTheTabControlKeepsItsPage)
{
    BindTabs(4);
    Stepper->Items()->GetItem(1)->SetError(true);
    Stepper->SetStepIndex(3);
    EXPECT_EQ(Tabs->TabIndex(), 3);
    // Finishing moves the index to 4, one past the last step. No tab page matches it, so the tab
    // control stays on page 3, and a step with an error keeps that state instead of turning done.
    EXPECT_TRUE(Stepper->Next());
    EXPECT_TRUE(Stepper->IsFinished());
    EXPECT_EQ(Stepper->CurrentItem(), nullptr);
    EXPECT_EQ(States(), (QList<TQuarvelStepState> { stsDone, stsError, stsDone, stsDone }));
    EXPECT_EQ(Tabs->TabIndex(), 3);
    Take();
    // A finished stepper refuses before asking: not even OnChanging is raised.
    EXPECT_FALSE(Stepper->Next());
    EXPECT_TRUE(Take().isEmpty());
}

TEST_F(StepperTest, OnChangingVetoKeepsTheStepEverywhere)
{
    BindTabs(4);
    Stepper->SetStepIndex(1);
    Stepper->SetNavigation(TQuarvelStepperNavigation::snAny);
    Take();
    Allow = false;
    EXPECT_FALSE(Stepper->Next());
    EXPECT_FALSE(Stepper->Previous());
    Click(60, 10);
    EXPECT_EQ(Stepper->StepIndex(), 1);
    EXPECT_EQ(Tabs->TabIndex(), 1);
    // One entry each from Next, Previous and the click on step 0. No "Change" entry may appear,
    // since a veto stops the move before the index or the tab page is touched.
    EXPECT_EQ(Take(), QStringList({ "Changing 2", "Changing 0", "Changing 0" }));
}

TEST_F(StepperTest, ClicksFollowTheNavigationRule)
{
    Stepper->SetStepIndex(2);
    Take();
    // snDone: back to a done step, not forward.
    Click(300 + 60, 10);
    EXPECT_EQ(Stepper->StepIndex(), 2);
    Stepper->MouseMove({}, 420, 10);
    EXPECT_EQ(Stepper->Cursor(), fw::crDefault);
    Stepper->MouseMove({}, 60, 10);
    EXPECT_EQ(Stepper->Cursor(), fw::crHandPoint);
    Click(60, 10);
    EXPECT_EQ(Stepper->StepIndex(), 0);
    EXPECT_EQ(Take(), QStringList({ "Changing 0", "Change 0" }));

    // snAny: any enabled, not skipped step; press and release on different steps do nothing.
    Stepper->SetNavigation(TQuarvelStepperNavigation::snAny);
    Stepper->Items()->GetItem(3)->SetEnabled(false);
    Click(420, 10);
    // Pressed on step 1 (120 to 240) and released on step 2 (240 to 360).
    Click(180, 10, 300);
    EXPECT_EQ(Stepper->StepIndex(), 0);
    Click(300, 10);
    EXPECT_EQ(Stepper->StepIndex(), 2);
    Stepper->SetNavigation(TQuarvelStepperNavigation::snNone);
    EXPECT_FALSE(Stepper->CanNavigateTo(0));
}

TEST_F(StepperTest, StepIndexClampsAndFollowsDeletedSteps)
{
    const struct {
        int32_t Set;
        int32_t Expected;
    } Cases[] = { { 10, 4 }, { -3, 0 }, { 3, 3 } };
    // The upper limit is the step count, 4, which means finished, not the last step's index. The
    // order of the cases matters: the last one leaves the index at 3 for the deletions below.
    for (const auto& Case : Cases) {
        Stepper->SetStepIndex(Case.Set);
        EXPECT_EQ(Stepper->StepIndex(), Case.Expected) << Case.Set;
    }
    Stepper->Items()->Delete(0);
    Stepper->Items()->Delete(0);
    // Two steps remain, so the index ends at their count, 2, by the same limit. It does not move
    // along with the step that was current, which now stands at index 1.
    EXPECT_EQ(Stepper->StepIndex(), 2);
}

TEST_F(StepperTest, HorizontalGeometryAndNaturalHeights)
{
    EXPECT_FLOAT_EQ(Stepper->GetSlotWidth(), 120);
    for (int32_t I = 0; I < 4; ++I) {
        EXPECT_FLOAT_EQ(Stepper->GetStepCentre(I).X, 60 + 120 * I);
        EXPECT_FLOAT_EQ(Stepper->GetStepCentre(I).Y, 18);
    }
    EXPECT_FLOAT_EQ(Stepper->LabelLineHeight(), 17);
    EXPECT_FLOAT_EQ(Stepper->DescriptionLineHeight(), 14);
    EXPECT_FLOAT_EQ(Stepper->Height(), 59);
    Stepper->Items()->GetItem(0)->SetDescription(QStringLiteral("Who"));
    // One description is enough to add a 14 high line for the whole stepper: 59 + 14.
    EXPECT_FLOAT_EQ(Stepper->Height(), 73);
    Stepper->SetShowLabels(TQuarvelStepperLabels::slNone);
    EXPECT_FLOAT_EQ(Stepper->Height(), 36);
    Stepper->Padding()->SetRect({ 0, 5, 0, 5 });
    EXPECT_FLOAT_EQ(Stepper->Height(), 46);

    // Only x counts in a horizontal stepper, and the right edge is exclusive: 479.9 is step 3, 480
    // is none.
    EXPECT_EQ(Stepper->StepAt(0, 999), 0);
    EXPECT_EQ(Stepper->StepAt(479.9f, 0), 3);
    EXPECT_EQ(Stepper->StepAt(480, 0), -1);
    EXPECT_EQ(Stepper->StepAt(-1, 0), -1);
}

TEST_F(StepperTest, VerticalRowsSplitTheirGapForHitTests)
{
    Stepper->SetOrientation(TQuarvelStepperOrientation::sorVertical);
    // Rows of max(28, (28 + 17) / 2) = 28 plus 24 spacing: tops at 4, 56, 108, 160.
    EXPECT_FLOAT_EQ(Stepper->GetStepTop(1), 56);
    EXPECT_FLOAT_EQ(Stepper->GetStepCentre(1).X, 18);
    EXPECT_FLOAT_EQ(Stepper->Height(), 160 + 28 + 4);
    // Each row takes half of the 24 gap on either side. Row 0 spans 4 to 32, so it answers from -8
    // up to but not including 44, where row 1 begins; x is ignored.
    EXPECT_EQ(Stepper->StepAt(900, 43.9f), 0);
    EXPECT_EQ(Stepper->StepAt(0, 44), 1);
    EXPECT_EQ(Stepper->StepAt(0, -8), 0);
    EXPECT_EQ(Stepper->StepAt(0, 500), -1);
    EXPECT_TRUE(Stepper->LabelsFit());
}

TEST_F(StepperTest, OnlyTheCurrentLabelShowsWhenOneDoesNotFit)
{
    EXPECT_TRUE(Stepper->LabelsFit());
    EXPECT_TRUE(Stepper->IsLabelShown(2));
    Stepper->Items()->GetItem(3)->SetText(QStringLiteral("A label far too long for its column"));
    // One label that is too long hides the others too, not just itself; step 0 keeps its label
    // because it is current.
    EXPECT_FALSE(Stepper->LabelsFit());
    EXPECT_TRUE(Stepper->IsWideCurrentLabel());
    EXPECT_TRUE(Stepper->IsLabelShown(0));
    EXPECT_FALSE(Stepper->IsLabelShown(2));
    Stepper->SetShowLabels(TQuarvelStepperLabels::slAll);
    EXPECT_TRUE(Stepper->IsLabelShown(2));

    // The shortened label ends in an ellipsis, or is empty when nothing fits.
    fw::TBitmap Bitmap(10, 10);
    fw::TCanvas* Canvas = Bitmap.Canvas();
    EXPECT_EQ(TQuarvelStepper::EllipsizeLabel(Canvas, QStringLiteral("Payment"), 1000), QStringLiteral("Payment"));
    EXPECT_TRUE(TQuarvelStepper::EllipsizeLabel(Canvas, QStringLiteral("Payment details"), 40).endsWith(QChar(0x2026)));
    EXPECT_EQ(TQuarvelStepper::EllipsizeLabel(Canvas, QStringLiteral("Payment"), 1), QString());
}

TEST_F(StepperTest, DrawsDoneCurrentPendingAndErrorCircles)
{
    Stepper->Items()->GetItem(2)->SetError(true);
    Stepper->SetStepIndex(1);
    std::unique_ptr<fw::TBitmap> Shot(Stepper->MakeScreenshot());
    ASSERT_NE(Shot, nullptr);
    // Done: success green with a white check; current: primary blue; error: red; pending: a ring.
    EXPECT_EQ(PixelAt(*Shot, 60 - 10, 18), 0xFF28A745u);
    EXPECT_EQ(PixelAt(*Shot, 180 - 10, 18 - 8), 0xFF007BFFu);
    EXPECT_EQ(PixelAt(*Shot, 300 - 10, 18 - 8), 0xFFDC3545u);
    // The shift leaves only the alpha byte, so this checks transparency whatever the colour bits
    // hold.
    EXPECT_EQ(PixelAt(*Shot, 420 - 8, 18 - 6) >> 24, 0u); // inside the pending ring: nothing
    // A light fill whose contrast with white is below 2.5 takes a dark glyph.
    EXPECT_EQ(TQuarvelStepper::GetCircleTextColor(0xFFFFC107), 0xFF212529u);
    EXPECT_EQ(TQuarvelStepper::GetCircleTextColor(0xFF007BFF), 0xFFFFFFFFu);
}
