// The option selector: segment and indicator geometry, clamping, the queued selection event, the
// indicator's slide on the manual clock, badges, colours and the rebuild on collection changes.

#include "input/Quarvel.QuarvelOptionSelector.h"

#include "controls/Quarvel.Badge.h"
#include "core/Quarvel.StyleController.h"
#include "registration/Quarvel.Registration.h"

#include "framework/Clock.h"
#include "framework/FormStreams.h"
#include "framework/Forms.h"
#include "framework/Shapes.h"
#include "framework/Threads.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Quarvel;

namespace {

// The form is a value member and owns the selector, so no test has to free it. Events reach
// Selected as item indexes, and only once the queue has run, so a test calls Run or
// ProcessQueuedEvents before it looks there.
class OptionSelectorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fw::TThread::ProcessQueuedEvents(); // nothing left over from earlier tests
        Selector = new TQuarvelOptionSelector(&Form);
        Selector->SetParent(&Form);
        for (int I = 0; I < 3; ++I)
            Selector->Items()->Add();
        Selector->SetOnItemSelected(TQuarvelOptionSelectorItemEvent(nullptr,
            [this](fw::TObject*, TQuarvelOptionSelectorItem* Item) { Selected.append(Item ? Item->Index() : -1); }));
    }

    /// Advances the clock in frame-sized steps, then runs what was queued.
    static void Run(double Ms)
    {
        // Run(120) makes twelve steps of 10 ms. Other durations are rounded up to a whole step:
        // 125 gives thirteen.
        for (double T = 0; T < Ms; T += 10)
            fw::TClock::Advance(10);
        fw::TThread::ProcessQueuedEvents();
    }

    fw::TRectF IndicatorRect() const
    {
        const fw::TRectangle* I = Selector->Indicator();
        return fw::TRectF(
            I->Position()->X(), I->Position()->Y(), I->Position()->X() + I->Width(), I->Position()->Y() + I->Height());
    }

    fw::TForm Form { nullptr };
    TQuarvelOptionSelector* Selector = nullptr;
    QList<int> Selected;
};

void ExpectRect(const fw::TRectF& Actual, const fw::TRectF& Expected)
{
    EXPECT_FLOAT_EQ(Actual.Left, Expected.Left);
    EXPECT_FLOAT_EQ(Actual.Top, Expected.Top);
    EXPECT_FLOAT_EQ(Actual.Right, Expected.Right);
    EXPECT_FLOAT_EQ(Actual.Bottom, Expected.Bottom);
}

} // namespace

TEST_F(OptionSelectorTest, SegmentsAreEqualAndTheIndicatorIsInsetByItemPadding)
{
    // Three items share a width of 300, so segment 1 spans 100 to 200. Index 3 is one past the end
    // and gives an empty rectangle, not an error.
    ExpectRect(Selector->ItemRect(1), fw::TRectF(100, 0, 200, 40));
    ExpectRect(Selector->ItemRect(3), fw::TRectF());
    EXPECT_FALSE(Selector->Indicator()->Visible());

    // Passing false skips the slide, so the final rectangle can be read without moving the clock.
    Selector->SelectItem(1, false);
    EXPECT_TRUE(Selector->Indicator()->Visible());
    ExpectRect(IndicatorRect(), fw::TRectF(104, 4, 196, 36));
    const fw::TText* Label = Selector->Items()->GetItem(2)->LabelControl();
    ASSERT_NE(Label, nullptr);
    EXPECT_FLOAT_EQ(Label->Position()->X(), 200);
    EXPECT_FLOAT_EQ(Label->Width(), 100);

    // Padding narrows the segments; a padding larger than the segment gives an empty indicator.
    Selector->Padding()->SetRect(fw::TRectF(10, 0, 20, 0));
    // The side padding comes off first: 330 - 10 - 20 leaves 300, so segment 1 is still 100 wide
    // and starts at 10 + 100 = 110.
    Selector->SetWidth(330);
    ExpectRect(Selector->ItemRect(1), fw::TRectF(110, 0, 210, 40));
    // Twice 60 is more than the segment's width of 100 and its height of 40; instead of -20 and
    // -80 both sizes stop at zero.
    Selector->SetItemPadding(60);
    EXPECT_FLOAT_EQ(Selector->Indicator()->Width(), 0);
    EXPECT_FLOAT_EQ(Selector->Indicator()->Height(), 0);
}

// The cases run in order on one selector, so the last one, index 0, is the selection that
// SelectedItem is compared with after the loop.
TEST_F(OptionSelectorTest, SelectedIndexIsClampedToTheItems)
{
    const struct {
        int Value;
        int Expected;
    } Cases[] = {
        { 7, 2 }, // beyond the last item: the last
        { -5, -1 }, // below -1: none
        { 0, 0 },
    };
    for (const auto& C : Cases) {
        Selector->SetSelectedIndex(C.Value);
        EXPECT_EQ(Selector->SelectedIndex(), C.Expected) << C.Value;
        EXPECT_EQ(Selector->Indicator()->Visible(), C.Expected >= 0) << C.Value;
    }
    EXPECT_EQ(Selector->SelectedItem(), Selector->Items()->GetItem(0));
}

// The setter changes the index at once but leaves the event in the queue. When the queue runs, a
// choice that has since been replaced is dropped. The steps build on each other: Selected carries
// over until it is cleared before the deletion.
TEST_F(OptionSelectorTest, SelectionIsAnnouncedFromTheQueueOnlyWhileItStillHolds)
{
    Selector->SetSelectedIndex(1);
    EXPECT_TRUE(Selected.isEmpty()) << "raised before the setter returned";
    fw::TThread::ProcessQueuedEvents();
    EXPECT_EQ(Selected, QList<int>({ 1 }));

    // Index 1 is already selected and announced, so setting it again adds nothing. The move to 0
    // is overtaken by the move to 2 before the queue runs.
    Selector->SetSelectedIndex(1);
    Selector->SetSelectedIndex(0);
    Selector->SetSelectedIndex(2);
    fw::TThread::ProcessQueuedEvents();
    EXPECT_EQ(Selected, QList<int>({ 1, 2 })) << "only the choice that still holds is announced";

    // A click on a label selects its segment.
    Selector->Items()->GetItem(0)->LabelControl()->Click();
    EXPECT_EQ(Selector->SelectedIndex(), 0);
    fw::TThread::ProcessQueuedEvents();
    EXPECT_EQ(Selected.last(), 0);

    // Deleting the selected last item moves the choice to the new last item without an event.
    Selector->SetSelectedIndex(2);
    // Drains the event for index 2 first, so that anything found in Selected afterwards could only
    // come from the deletion.
    fw::TThread::ProcessQueuedEvents();
    Selected.clear();
    Selector->Items()->Delete(2);
    EXPECT_EQ(Selector->SelectedIndex(), 1);
    fw::TThread::ProcessQueuedEvents();
    EXPECT_TRUE(Selected.isEmpty());
}

// The queued event outlives its sender here; running the queue after the delete must not reach the
// handler.
TEST_F(OptionSelectorTest, AQueuedSelectionOfAFreedSelectorDoesNothing)
{
    Selector->SetSelectedIndex(1);
    delete Selector;
    fw::TThread::ProcessQueuedEvents();
    EXPECT_TRUE(Selected.isEmpty());
}

// Time moves only through Run, so the positions are repeatable. The slide goes from X 4 to X 204,
// the left edges of segments 0 and 2 plus the item padding of 4.
TEST_F(OptionSelectorTest, TheIndicatorSlidesOnTheClock)
{
    Selector->SelectItem(0, false);
    Selector->SetSelectedIndex(2);
    ExpectRect(IndicatorRect(), fw::TRectF(4, 4, 96, 36)); // nothing moves before the first frame
    // Only the bounds are checked at 120 ms, which leaves the curve of the slide open. After 200
    // ms more, 320 in all, it must have ended.
    Run(120);
    const float Midway = Selector->Indicator()->Position()->X();
    EXPECT_GT(Midway, 4);
    EXPECT_LT(Midway, 204);
    Run(200);
    ExpectRect(IndicatorRect(), fw::TRectF(204, 4, 296, 36));

    // An unanimated choice stops a running slide and lands at once; Animated is restored.
    Selector->SetSelectedIndex(0);
    Run(50);
    Selector->SelectItem(1, false);
    EXPECT_TRUE(Selector->Animated());
    ExpectRect(IndicatorRect(), fw::TRectF(104, 4, 196, 36));
    // Gives the interrupted slide to segment 0 time to finish; the unchanged rectangle shows that
    // it no longer moves the indicator.
    Run(300);
    ExpectRect(IndicatorRect(), fw::TRectF(104, 4, 196, 36));
}

TEST_F(OptionSelectorTest, BadgeShowsOnlyForATextOtherThanZero)
{
    TQuarvelOptionSelectorItem* Item = Selector->Items()->GetItem(1);
    TQuarvelBadge* Badge = Item->Badge();
    ASSERT_NE(Badge, nullptr);
    EXPECT_EQ(Badge->Parent(), Item->LabelControl());
    EXPECT_EQ(Badge->TargetControl(), Item->LabelControl());
    EXPECT_FALSE(Badge->Visible());

    Item->BadgeSettings()->SetPulsateEnabled(true);
    const struct {
        const char* Text;
        bool Shown;
    } Cases[] = {
        { "3", true },
        { "0", false },
        { "", false },
        { "new", true },
    };
    // The badge gets the text even while it is hidden. Pulsating is switched on once in the
    // settings, yet the badge pulsates only while it is shown, and takes it up again when a later
    // text brings it back.
    for (const auto& C : Cases) {
        Item->BadgeSettings()->SetText(QString::fromLatin1(C.Text));
        EXPECT_EQ(Badge->Visible(), C.Shown) << C.Text;
        EXPECT_EQ(Badge->PulsateEnabled(), C.Shown) << C.Text;
        EXPECT_EQ(Badge->Text(), QString::fromLatin1(C.Text));
    }
    Item->BadgeSettings()->SetBadgeColor(0xFF00AA00);
    EXPECT_EQ(Badge->BadgeColor(), 0xFF00AA00u);
}

TEST_F(OptionSelectorTest, ColoursFollowTheStyleAndTheController)
{
    Selector->SelectItem(1, false);
    const auto LabelColor = [this](int I) { return Selector->Items()->GetItem(I)->LabelControl()->FontColor(); };
    EXPECT_EQ(Selector->Indicator()->Fill()->Color(), 0xFF007BFFu);
    EXPECT_EQ(LabelColor(1), 0xFFFFFFFFu); // white on the primary colour
    EXPECT_EQ(LabelColor(0), 0xFF000000u);

    Selector->SetSelectedStyle(TQuarvelButtonStyle::bsLight);
    EXPECT_EQ(LabelColor(1), 0xFF212529u); // dark on a light indicator
    Selector->SetSelectedStyle(TQuarvelButtonStyle::bsCustomColour);
    // Without a custom colour bsCustomColour falls back to the primary blue.
    EXPECT_EQ(Selector->IndicatorColor(), 0xFF007BFFu); // no custom colour yet
    Selector->SetCustomIndicatorColor(0xFF112233);
    EXPECT_EQ(Selector->Indicator()->Fill()->Color(), 0xFF112233u);
    Selector->SetSelectedFontColor(0xFFABCDEF);
    EXPECT_EQ(LabelColor(1), 0xFFABCDEFu);

    // With a controller the scheme decides, whatever the selected style.
    auto* Controller = new TQuarvelStyleController(&Form);
    Controller->SetColorScheme(TQuarvelGridColorScheme::gcsSuccess);
    // The controller overrides this style but does not erase it: the selector goes back to danger
    // red once the controller is deleted.
    Selector->SetSelectedStyle(TQuarvelButtonStyle::bsDanger);
    Selector->SetStyleController(Controller);
    EXPECT_EQ(Selector->Indicator()->Fill()->Color(), 0xFF28A745u);
    Controller->SetColorScheme(TQuarvelGridColorScheme::gcsDark);
    EXPECT_EQ(Selector->Indicator()->Fill()->Color(), 0xFF343A40u);
    Controller->OptionSelectorStyles()->SetFontColor(0xFF445566);
    EXPECT_EQ(LabelColor(0), 0xFF445566u);
    delete Controller;
    EXPECT_EQ(Selector->StyleController(), nullptr);
    EXPECT_EQ(Selector->IndicatorColor(), 0xFFDC3545u);
}

TEST_F(OptionSelectorTest, CollectionChangesRebuildEveryLabel)
{
    Selector->Items()->GetItem(1)->BadgeSettings()->SetText(QStringLiteral("5"));
    const fw::TText* OldLabel = Selector->Items()->GetItem(0)->LabelControl();
    // The QPointer turns null when the label is destroyed, which the raw pointer could not show.
    QPointer<const fw::TText> OldWatch(OldLabel);

    TQuarvelOptionSelectorItem* Fourth = Selector->Items()->Add();
    EXPECT_EQ(Fourth->Text(), QStringLiteral("Item 4"));
    ASSERT_NE(Fourth->LabelControl(), nullptr);
    EXPECT_EQ(Fourth->LabelControl()->Text(), QStringLiteral("Item 4"));
    EXPECT_TRUE(OldWatch.isNull()) << "the old labels are freed";
    // Four items now share the 300, so each gets 75 and the last starts at 3 * 75 = 225.
    EXPECT_FLOAT_EQ(Selector->Items()->GetItem(3)->LabelControl()->Position()->X(), 225);
    EXPECT_TRUE(Selector->Items()->GetItem(1)->Badge()->Visible()) << "badge settings survive the rebuild";

    Selector->Items()->GetItem(0)->SetText(QStringLiteral("Day"));
    EXPECT_EQ(Selector->Items()->GetItem(0)->LabelControl()->Text(), QStringLiteral("Day"));

    // A deleted item takes its label with it; batched changes rebuild once at the end.
    Selector->BeginUpdate();
    Selector->Items()->Delete(3);
    Selector->Items()->Add()->SetText(QStringLiteral("Year"));
    // Until EndUpdate a newly added item has no label, so code that runs inside a batch must allow
    // for a null LabelControl.
    EXPECT_EQ(Selector->Items()->GetItem(3)->LabelControl(), nullptr);
    Selector->EndUpdate();
    int Labels = 0;
    // Counts the children themselves, because a label left over from an earlier build could not be
    // found through the items. The indicator is an fw::TRectangle and does not count.
    for (fw::TFmxObject* Child : Selector->Children())
        Labels += qobject_cast<fw::TText*>(Child) != nullptr;
    EXPECT_EQ(Labels, 4);
    EXPECT_EQ(Selector->Items()->GetItem(3)->LabelControl()->Text(), QStringLiteral("Year"));
}

TEST(OptionSelectorStreams, ItemsAndBadgesSurviveAWriteAndRead)
{
    // The reader creates objects from the class names in the text, so the classes must be
    // registered before it runs.
    RegisterQuarvelClasses();
    auto Form = std::make_unique<fw::TForm>(nullptr);
    auto* Selector = new TQuarvelOptionSelector(Form.get());
    Selector->SetName(QStringLiteral("Period"));
    Selector->SetParent(Form.get());
    Selector->Items()->Add()->SetText(QStringLiteral("Day"));
    Selector->Items()->Add()->BadgeSettings()->SetText(QStringLiteral("2"));
    Selector->SetSelectedIndex(1);
    Selector->SetSelectedStyle(TQuarvelButtonStyle::bsInfo);

    const QString Text = fw::WriteComponentText(Form.get());
    EXPECT_FALSE(Text.contains(QStringLiteral("TText"))) << "labels are rebuilt, not stored";
    EXPECT_FALSE(Text.contains(QStringLiteral("TQuarvelBadge")));
    std::unique_ptr<fw::TComponent> Back(fw::ReadComponentText(Text));
    auto* Copy = dynamic_cast<TQuarvelOptionSelector*>(Back->FindComponent(QStringLiteral("Period")));
    ASSERT_NE(Copy, nullptr);
    ASSERT_EQ(Copy->Items()->Count(), 2);
    EXPECT_EQ(Copy->Items()->GetItem(0)->Text(), QStringLiteral("Day"));
    EXPECT_EQ(Copy->Items()->GetItem(1)->Text(), QStringLiteral("Item 2"));
    EXPECT_EQ(Copy->SelectedIndex(), 1);
    EXPECT_EQ(Copy->SelectedStyle(), TQuarvelButtonStyle::bsInfo);
    EXPECT_TRUE(Copy->Items()->GetItem(1)->Badge()->Visible());
    EXPECT_EQ(Copy->Indicator()->Fill()->Color(), 0xFF17A2B8u);
    // The selection made above queued an event that has not run yet. Draining it here, while both
    // forms still exist, keeps it out of later tests.
    fw::TThread::ProcessQueuedEvents();
}
