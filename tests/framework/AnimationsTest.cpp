// Animations on the manual framework clock: easing values, frames, loops, reversing, delays,
// finish events, one-shot animations and their lifetime.

#include "framework/Animations.h"
#include "framework/Clock.h"
#include "framework/Controls.h"
#include "framework/Effects.h"
#include "framework/FormStreams.h"
#include "framework/Shapes.h"
#include "framework/Threads.h"
#include "framework/Timer.h"

#include <gtest/gtest.h>

#include <QPointer>

#include <memory>

using namespace fw;

namespace {

// In milliseconds, the unit TClock::Advance takes here. The loop test counts 120 of these as two
// seconds, so one is about 16.7 ms and 250 ms is 15 whole frames.
constexpr double Frame = TClock::FrameInterval;

// Moves the clock to just past Ms milliseconds after the fixture's start, so the frame that falls
// exactly on Ms is included and the next one is not.
class AnimationsFixture : public ::testing::Test {
protected:
    // Pending is read before the test makes anything, so TearDown can compare against whatever was
    // already scheduled on the shared clock.
    void SetUp() override
    {
        Pending = TClock::PendingCount();
        Control = std::make_unique<TControl>(nullptr);
        Start = TClock::Now();
    }
    void TearDown() override
    {
        // The order matters: freeing the control takes its child animations with it, then the
        // queue runs the deferred frees of one-shot animations, and only then is the count
        // compared. A test may already have reset Control; a second reset does nothing.
        Control.reset();
        TThread::ProcessQueuedEvents();
        EXPECT_EQ(TClock::PendingCount(), Pending) << "an animation left a frame callback behind";
    }
    // Ms counts from Start, not from the present, so calls in one run take rising values:
    // AdvanceTo(250) then AdvanceTo(500) moves 250.5 ms and then 250 ms. A test that makes several
    // runs must set Start again, or the later targets lie in the past.
    void AdvanceTo(double Ms) { TClock::Advance(Start + Ms + 0.5 - TClock::Now()); }

    // Builds an animation but doesn't start it. Control, as its parent, frees it unless the test
    // does so first. Duration is in seconds, while AdvanceTo takes milliseconds. The interpolation
    // is left at its default, which the tests rely on being linear.
    TFloatAnimation* MakeAnimation(const QString& Path, float From, float To, float Duration)
    {
        auto* A = new TFloatAnimation(nullptr);
        A->SetParent(Control.get());
        A->SetPropertyName(Path);
        A->SetStartValue(From);
        A->SetStopValue(To);
        A->SetDuration(Duration);
        A->SetOnFinish(TNotifyEvent([this](TObject*) { ++Finished; }));
        return A;
    }
    float X() const { return Control->Position()->X(); }

    // The number of clock callbacks outstanding before the test; TearDown expects the same number
    // again.
    int32_t Pending = 0;
    double Start = 0;
    // Shared by every animation from MakeAnimation that keeps its handler, so a test with two of
    // them checks the sum. One-shot animations made through TAnimator don't count here.
    int32_t Finished = 0;
    std::unique_ptr<TControl> Control;
};

} // namespace

TEST(AnimationsEasing, ValuesAtChosenInstants)
{
    using enum TInterpolationType;
    using enum TAnimationType;
    // T is the elapsed time of a run with start 0, change 1 and duration 1, so Expected is the
    // eased fraction itself. Cubic InOut at 0.75, for example, is 1 - (2 x 0.25)^3 / 2 = 0.9375.
    const struct {
        TInterpolationType Interpolation;
        TAnimationType Type;
        float T, Expected;
    } Cases[] = {
        { Linear, In, 0.25f, 0.25f }, // the type does not matter
        { Linear, Out, 0.25f, 0.25f },
        { Quadratic, In, 0.5f, 0.25f }, // t^2
        { Quadratic, Out, 0.5f, 0.75f }, // mirror image of In
        { Quadratic, InOut, 0.25f, 0.125f }, // first half: In squeezed into half the time
        { Quadratic, InOut, 0.75f, 0.875f }, // second half: Out
        { Cubic, In, 0.5f, 0.125f },
        { Cubic, Out, 0.5f, 0.875f },
        { Cubic, InOut, 0.75f, 0.9375f },
        { Quartic, In, 0.5f, 0.0625f },
        { Quintic, Out, 0.5f, 0.96875f },
        { Sinusoidal, In, 0.5f, 0.29289322f }, // 1 - cos(pi/4)
        { Sinusoidal, InOut, 0.5f, 0.5f },
        { Exponential, In, 0.0f, 0.0f }, // exactly the start, not 2^-10
        { Exponential, Out, 1.0f, 1.0f }, // exactly the end
        { Exponential, Out, 0.5f, 0.96875f }, // 1 - 2^-5
        { Circular, In, 0.5f, 0.13397460f }, // 1 - sqrt(0.75)
        { Back, In, 0.5f, -0.08769750f }, // dips below the start before moving
        { Back, Out, 1.0f, 1.0f },
        { Elastic, Out, 0.0f, 0.0f },
        { Elastic, Out, 1.0f, 1.0f },
        { Elastic, In, 1.0f, 1.0f },
        { Bounce, Out, 0.5f, 0.765625f }, // on the second bounce
        { Bounce, In, 0.5f, 0.234375f }, // 1 - Out(0.5)
        { Bounce, InOut, 0.5f, 0.5f },
    };
    for (const auto& C : Cases)
        EXPECT_NEAR(InterpolateValue(C.Interpolation, C.Type, C.T, 0, 1, 1), C.Expected, 1e-5)
            << int(C.Interpolation) << " " << int(C.Type) << " at " << C.T;

    // Start, change and duration scale the curve: 10 + 20 x (1/2)^2.
    EXPECT_FLOAT_EQ(InterpolateQuad(1, 10, 20, 2, In), 15);
    // Colours move channel by channel, truncating towards zero: alpha 255 - 63, the rest 0 + 127.
    EXPECT_EQ(InterpolateColor(0xFF000000, 0x80FFFFFF, 0.5f), 0xC07F7F7Fu);
}

// Quarter points are used because each falls on a whole frame, so the curve can be checked
// closely. Quadratic Out at 250 ms gives 100 x (1 - 0.75^2) = 43.75, and Cubic InOut gives 100 x 4
// x 0.25^3 = 6.25.
TEST_F(AnimationsFixture, FloatAnimationFollowsItsCurveOnTheClock)
{
    using enum TInterpolationType;
    using enum TAnimationType;
    const struct {
        TInterpolationType Interpolation;
        TAnimationType Type;
        float At250, At500, At750;
    } Cases[] = {
        { Linear, In, 25, 50, 75 },
        { Quadratic, Out, 43.75f, 75, 93.75f },
        { Cubic, InOut, 6.25f, 50, 93.75f },
    };
    for (const auto& C : Cases) {
        // A value outside the animated range, so the 0 expected right after Start can only have
        // been written by Start.
        Control->Position()->SetX(-1);
        // The clock only moves forward, so each case measures from its own origin.
        Start = TClock::Now();
        Finished = 0;
        TFloatAnimation* A = MakeAnimation(QStringLiteral("Position.X"), 0, 100, 1);
        A->SetInterpolation(C.Interpolation);
        A->SetAnimationType(C.Type);
        A->Start();
        EXPECT_EQ(X(), 0) << "the first frame is applied at once";
        AdvanceTo(250);
        EXPECT_NEAR(X(), C.At250, 1e-3);
        AdvanceTo(500);
        EXPECT_NEAR(X(), C.At500, 1e-3);
        AdvanceTo(750);
        EXPECT_NEAR(X(), C.At750, 1e-3);
        EXPECT_EQ(Finished, 0);
        AdvanceTo(1000);
        EXPECT_EQ(X(), 100);
        EXPECT_FALSE(A->Running());
        // Half a second past the end, to show that OnFinish came once and later frames don't
        // repeat it.
        AdvanceTo(1500);
        EXPECT_EQ(Finished, 1);
        A->Free();
    }
}

// Fault: an OnFinish handler that freed its animation ran on in a destroyed closure, whichever way
// the run ended (AddressSanitizer: heap-use-after-free in the lambda, from TAnimation::DoFinish).
TEST_F(AnimationsFixture, FinishHandlerMayFreeTheAnimation)
{
    // The ways a run can end, each of which reaches OnFinish by its own route: the last frame, the
    // two stop calls, and Start itself when the duration is zero.
    enum class TEnd { RunOut, Stop, StopAtCurrent, Immediate };
    for (const TEnd End : { TEnd::RunOut, TEnd::Stop, TEnd::StopAtCurrent, TEnd::Immediate }) {
        TFloatAnimation* A = MakeAnimation(QStringLiteral("Position.X"), 0, 100, End == TEnd::Immediate ? 0 : 0.1f);
        // A QPointer turns null when its object is destroyed, so the test can ask about the
        // animation without touching the dangling A.
        const QPointer<TFloatAnimation> Alive(A);
        // The handler holds a second reference through its capture, so the use count tells whether
        // the closure has been destroyed: it is back to 1 only when no copy of the handler is
        // left.
        auto Count = std::make_shared<int>(0);
        const QString Label = QStringLiteral("a capture long enough to live on the heap");
        QString Seen;
        // Replaces the counting handler from MakeAnimation. The animation is freed first and the
        // captures are used afterwards, so this works only if the closure outlives the animation
        // that held it.
        A->SetOnFinish(TNotifyEvent([Count, Label, &Seen](TObject* Sender) {
            Sender->Free();
            ++*Count;
            Seen = Label;
        }));
        A->Start();
        // Twenty frames are about 333 ms, well past the 100 ms run. Immediate needs no branch: its
        // run ended inside Start, and A is already gone by now.
        if (End == TEnd::RunOut)
            AdvanceTo(Frame * 20);
        else if (End == TEnd::Stop)
            A->Stop();
        else if (End == TEnd::StopAtCurrent)
            A->StopAtCurrent();
        EXPECT_TRUE(Alive.isNull()) << int(End);
        EXPECT_EQ(*Count, 1) << int(End);
        EXPECT_EQ(Seen, Label) << int(End);
        EXPECT_EQ(Count.use_count(), 1) << int(End);
        Start = TClock::Now();
    }
}

TEST_F(AnimationsFixture, AutoReverseRunsThereAndBackAndCanBeRestartedFromOnFinish)
{
    // A pulse: Opacity 1 -> 0.3 and back in 0.5 s each way, restarted from OnFinish twice.
    TFloatAnimation* A = MakeAnimation(QStringLiteral("Opacity"), 1, 0.3f, 0.5f);
    A->SetAutoReverse(true);
    // Takes the place of the counting handler and counts for itself. It restarts at counts 1 and 2
    // but not at 3, which makes three pulses of one second each.
    A->SetOnFinish(TNotifyEvent([&](TObject*) {
        if (++Finished < 3)
            A->Start();
    }));
    A->Start();
    // Halfway down: 1 - 0.7 x 0.5 = 0.65. The same value comes again at 750 ms, halfway back up.
    AdvanceTo(250);
    EXPECT_NEAR(Control->Opacity(), 0.65f, 1e-4);
    AdvanceTo(500);
    EXPECT_NEAR(Control->Opacity(), 0.3f, 1e-4);
    AdvanceTo(750);
    EXPECT_NEAR(Control->Opacity(), 0.65f, 1e-4) << "on the way back";
    AdvanceTo(1000);
    EXPECT_EQ(Finished, 1);
    EXPECT_TRUE(A->Running()) << "restarted by the handler";
    EXPECT_FALSE(A->Inverse()) << "the turn is not remembered";
    // Three pulses take about 3000 ms; the rest is slack for the restarts.
    AdvanceTo(3200);
    EXPECT_EQ(Finished, 3);
    EXPECT_FALSE(A->Running());
    EXPECT_FLOAT_EQ(Control->Opacity(), 1);
}

TEST_F(AnimationsFixture, LoopRepeatsUntilStoppedAndAutoReverseLoopsTurnRound)
{
    TFloatAnimation* Plain = MakeAnimation(QStringLiteral("Position.X"), 0, 100, 0.5f);
    Plain->SetLoop(true);
    Plain->Start();
    AdvanceTo(450);
    // About 90 here, 450 ms into a 500 ms pass. At 600 ms the second pass is 100 ms old and X is
    // about 20.
    const float Before = X();
    AdvanceTo(600);
    EXPECT_LT(X(), Before) << "a plain loop starts over";
    // About ten passes later the animation still runs and Finished is still 0: the end of a pass
    // is not a finish, only the end of the run is.
    AdvanceTo(5000);
    EXPECT_TRUE(Plain->Running());
    EXPECT_EQ(Finished, 0);
    Plain->Stop();
    EXPECT_EQ(X(), 100) << "Stop jumps to the end";
    EXPECT_EQ(Finished, 1);
    Plain->Free();

    Finished = 0;
    Start = TClock::Now();
    TFloatAnimation* Reversing = MakeAnimation(QStringLiteral("Position.Y"), 0, 100, 0.5f);
    Reversing->SetLoop(true);
    Reversing->SetAutoReverse(true);
    Reversing->Start();
    // Below the range 0 to 100, so the first frame differs from it and can't be taken for a move
    // down.
    float Last = -1;
    bool WentDown = false;
    for (int32_t K = 1; K <= 120; ++K) { // two seconds, frame by frame
        TClock::Advance(Frame);
        const float Y = Control->Position()->Y();
        // Each leg is 30 frames of about 3.3 each, so Y has to change on every frame, also at the
        // turns; an end value held for a second frame would fail here.
        EXPECT_NE(Y, Last) << "frame " << K;
        WentDown = WentDown || Y < Last;
        Last = Y;
    }
    EXPECT_TRUE(WentDown);
    // The limit of 1 is less than one frame's step, so Y must be back at the start. The animation
    // is left running, and TearDown checks that its frame callback goes with the control.
    EXPECT_LE(Last, 1) << "two whole round trips end where they began";
    EXPECT_EQ(Finished, 0);
}

TEST_F(AnimationsFixture, DelayHoldsTheStartAndStartFromCurrentReadsTheValueWhenItEnds)
{
    TFloatAnimation* A = MakeAnimation(QStringLiteral("Position.X"), 0, 100, 0.5f);
    A->SetDelay(0.5f);
    // The start value of 0 given above is overridden: when the delay ends, the current X is stored
    // as StartValue and the run goes from there, so 250 ms later X is 20 + 80 / 2 = 60.
    A->SetStartFromCurrent(true);
    Control->Position()->SetX(7);
    A->Start();
    AdvanceTo(250);
    EXPECT_EQ(X(), 7) << "nothing is written during the delay";
    EXPECT_TRUE(A->Running());
    Control->Position()->SetX(20);
    AdvanceTo(750);
    EXPECT_NEAR(X(), 60, 1e-3) << "halfway from 20, read when the delay ended";
    EXPECT_NEAR(A->StartValue(), 20, 1e-6);
    AdvanceTo(1100);
    EXPECT_EQ(X(), 100);
    EXPECT_EQ(Finished, 1);
}

// One animation goes through all the steps, and Finished adds up across them, so the order of the
// blocks matters to the expected counts.
TEST_F(AnimationsFixture, StopStopAtCurrentEnabledAndHiddenParents)
{
    TFloatAnimation* A = MakeAnimation(QStringLiteral("Position.X"), 0, 100, 1);
    A->SetEnabled(true); // in code, enabling starts it
    EXPECT_TRUE(A->Running());
    AdvanceTo(500);
    // Unlike Stop, this leaves X where it is, but it still counts as a finish and clears Enabled.
    A->StopAtCurrent();
    EXPECT_NEAR(X(), 50, 1e-3);
    EXPECT_FALSE(A->Enabled());
    EXPECT_EQ(Finished, 1);
    A->StopAtCurrent(); // not running: nothing
    A->Stop();
    EXPECT_EQ(Finished, 1);

    A->Start();
    A->SetEnabled(false); // disabling stops it, at the end
    EXPECT_EQ(X(), 100);
    EXPECT_EQ(Finished, 2);

    // While a stored form loads, Enabled waits for Loaded.
    A->Loading();
    A->SetEnabled(true);
    EXPECT_FALSE(A->Running());
    A->Loaded();
    EXPECT_TRUE(A->Running());

    // A hidden control's animation ends at the next frame.
    Control->SetVisible(false);
    TClock::Advance(Frame);
    EXPECT_FALSE(A->Running());
    EXPECT_EQ(X(), 100);
    EXPECT_EQ(Finished, 3);

    // A duration under a millisecond completes at once.
    Control->SetVisible(true);
    A->SetDuration(0);
    // Inverse swaps the ends, so this run goes from 100 to 0. X was 100 before it, so the 0 below
    // shows that the instant run did write its end value.
    A->SetInverse(true);
    A->Start();
    EXPECT_EQ(X(), 0) << "an inverse run ends at the start value";
    EXPECT_FALSE(A->Running());
    EXPECT_EQ(Finished, 4);
}

TEST_F(AnimationsFixture, PathsThatNameNoNumberAnimateNothing)
{
    // The paths fail at different places: an unknown first part, an unknown last part, an object
    // instead of a number, and a text property.
    for (const QString& Path : { QStringLiteral("Nope.X"), QStringLiteral("Position.Nope"), QStringLiteral("Position"),
             QStringLiteral("Name"), QString() }) {
        TFloatAnimation* A = MakeAnimation(Path, 0, 100, 0.1f);
        A->Start();
        // Start isn't reset in this loop, so the target is built from the present: this always
        // advances 200.5 ms, past the 100 ms run.
        AdvanceTo(TClock::Now() - Start + 200);
        EXPECT_FALSE(A->Running()) << Path.toStdString();
        A->Free();
    }
    EXPECT_EQ(X(), 0);
    // One finish for each of the five paths: an animation with nothing to write still runs its
    // time and reports its end.
    EXPECT_EQ(Finished, 5);
}

TEST_F(AnimationsFixture, ColorAnimationMovesEachChannel)
{
    auto* R = new TRectangle(nullptr);
    R->SetParent(Control.get());
    auto* A = new TColorAnimation(nullptr);
    A->SetParent(R);
    A->SetPropertyName(QStringLiteral("Fill.Color"));
    A->SetStartValue(0xFF000000);
    A->SetStopValue(0xFFFFFFFF);
    A->SetDuration(1);
    A->Start();
    AdvanceTo(500);
    // Halfway, each colour channel is 127.5 and is cut to 127 (7F), while alpha stays at 255
    // because both ends have it.
    EXPECT_EQ(R->Fill()->Color(), 0xFF7F7F7Fu);
    AdvanceTo(1000);
    EXPECT_EQ(R->Fill()->Color(), 0xFFFFFFFFu);

    // Only the target is given; the one-shot starts from the colour the first animation left,
    // white.
    TAnimator::AnimateColor(R, QStringLiteral("Fill.Color"), 0xFF0000FF, 0.5f);
    AdvanceTo(1500);
    EXPECT_EQ(R->Fill()->Color(), 0xFF0000FFu);
}

TEST_F(AnimationsFixture, OneShotReplacesTheRunningAnimationOfTheSameProperty)
{
    // Counts only the running ones: a replaced animation has stopped but stays a child until the
    // queued events are processed.
    auto RunningCount = [this] {
        int32_t N = 0;
        for (TFmxObject* O : Control->Children())
            if (auto* A = dynamic_cast<TAnimation*>(O); A && A->Running())
                ++N;
        return N;
    };
    TAnimator::AnimateFloat(Control.get(), QStringLiteral("Position.X"), 100, 1.0f);
    TAnimator::AnimateFloat(Control.get(), QStringLiteral("Opacity"), 0.5f, 1.0f); // another property: untouched
    AdvanceTo(500);
    EXPECT_NEAR(X(), 50, 1e-3);

    // The path is written in another case on purpose: it must still match the running Position.X
    // animation, or both would write the same property.
    TAnimator::AnimateFloat(Control.get(), QStringLiteral("position.x"), 0, 0.5f);
    EXPECT_NEAR(X(), 50, 1e-3) << "the first stops where it stands, without jumping to 100";
    EXPECT_EQ(RunningCount(), 2);
    TThread::ProcessQueuedEvents(); // frees the replaced one, and only it
    EXPECT_EQ(Control->ChildrenCount(), 2);
    AdvanceTo(750);
    // It started half a millisecond after a frame, so it is that much behind the even 25.
    EXPECT_NEAR(X(), 25, 0.1) << "the second runs from 50";
    // Opacity goes from 1 to 0.5 in one second, so 750 ms gives 1 - 0.5 x 0.75 = 0.625: replacing
    // the X animation didn't disturb it.
    EXPECT_NEAR(Control->Opacity(), 0.625f, 1e-4);
    AdvanceTo(1100);
    EXPECT_EQ(X(), 0);
    EXPECT_FLOAT_EQ(Control->Opacity(), 0.5f);
    EXPECT_EQ(Control->ChildrenCount(), 2) << "freed after their finish handler returned, not inside it";
    TThread::ProcessQueuedEvents();
    EXPECT_EQ(Control->ChildrenCount(), 0);
}

// Fault: frames slower than a frame period piled up back to back, so a timer due at 1.5 s to stop a
// looping animation ran only after about 2.7 s.
TEST_F(AnimationsFixture, SlowFramesLetATimerStopALoopOnTimeAndRunsEndOnTheirStopValue)
{
    // Moving the clock on from inside a frame callback stands for slow work: each frame lasts
    // longer than the period of about 16.7 ms.
    const TClockEntryId Heavy = TClock::ScheduleFrame([] { TClock::Advance(30); }); // 30 ms a frame
    TFloatAnimation* Run = MakeAnimation(QStringLiteral("Position.X"), 0, 100, 1.5f);
    TFloatAnimation* Looped = MakeAnimation(QStringLiteral("Position.Y"), 0, 100, 0.4f);
    Looped->SetLoop(true);
    // Stays negative if the timer never fires, which the lower bound below then catches.
    double StoppedAt = -1;
    TTimer Stopper(nullptr);
    Stopper.SetInterval(1500);
    // The timer disables itself so that it fires once; a second Stop time would overwrite
    // StoppedAt.
    Stopper.SetOnTimer([&](TObject*) {
        StoppedAt = TClock::Now() - Start;
        Looped->Stop();
        Stopper.SetEnabled(false);
    });
    Run->Start();
    Looped->Start();
    AdvanceTo(1600);
    // Must go before TearDown, which would otherwise count it as a callback left behind.
    TClock::RemoveFrame(Heavy);
    EXPECT_GE(StoppedAt, 1500);
    EXPECT_LE(StoppedAt, 1530) << "no later than the end of the frame running when it fell due";
    EXPECT_FALSE(Looped->Running());
    EXPECT_EQ(Control->Position()->Y(), 100);
    EXPECT_FALSE(Run->Running());
    EXPECT_EQ(X(), 100);
    // One finish from Run reaching its end and one from Looped being stopped by the timer.
    EXPECT_EQ(Finished, 2);
}

TEST_F(AnimationsFixture, AnimationsGoWithTheirControl)
{
    TFloatAnimation* Stored = MakeAnimation(QStringLiteral("Opacity"), 0, 1, 1);
    Stored->SetLoop(true);
    Stored->Start();
    // With a delay of 0.2 s, this one is 100 ms into its run when the control is freed at 300 ms,
    // so both animations are caught in motion.
    TAnimator::AnimateFloatDelay(Control.get(), QStringLiteral("Position.X"), 100, 1.0f, 0.2f);
    QPointer<TFloatAnimation> StoredGuard(Stored);
    // The one-shot isn't returned to the caller; it is found as the child added last.
    QPointer<TFmxObject> OneShot(Control->Children().last());
    AdvanceTo(300);
    Control.reset();
    EXPECT_FALSE(StoredGuard);
    EXPECT_FALSE(OneShot);
    EXPECT_EQ(TClock::PendingCount(), Pending);
    TClock::Advance(1000); // no frame reaches a freed animation
    EXPECT_EQ(Finished, 0) << "freeing is no finish";
}

TEST_F(AnimationsFixture, StoredAnimationsAndEffectsRoundTripAndStartWhenLoaded)
{
    // The reader creates components by class name, so each class in the text has to be registered
    // before ReadComponentText runs.
    RegisterClass<TControl>();
    RegisterClass<TFloatAnimation>();
    RegisterClass<TShadowEffect>();
    Control->SetName(QStringLiteral("Root"));
    // The control is passed as owner as well as parent, unlike the nullptr used in the other
    // tests; the copy is later searched by name with FindComponent.
    auto* Shadow = new TShadowEffect(Control.get());
    Shadow->SetName(QStringLiteral("Shadow1"));
    Shadow->SetParent(Control.get());
    Shadow->SetDistance(5);
    auto* Fade = new TFloatAnimation(Control.get());
    Fade->SetName(QStringLiteral("Fade"));
    Fade->SetParent(Control.get());
    Fade->SetPropertyName(QStringLiteral("Opacity"));
    Fade->SetStopValue(0.5f);
    Fade->SetDuration(1);
    // A looping run can't end by itself, so Running on the copy doesn't depend on timing.
    Fade->SetLoop(true);
    Fade->SetEnabled(true);

    const QString Text = WriteComponentText(Control.get());
    EXPECT_TRUE(Text.contains(QStringLiteral("PropertyName = 'Opacity'"))) << Text.toStdString();
    EXPECT_TRUE(Text.contains(QStringLiteral("Distance = 5"))) << Text.toStdString();
    EXPECT_FALSE(Text.contains(QStringLiteral("Interpolation"))) << "defaults are left out";
    // The original goes before the text is read, so what is found below comes from the copy alone.
    Control.reset();

    std::unique_ptr<TComponent> Copy(ReadComponentText(Text));
    ASSERT_TRUE(Copy);
    auto* ReadFade = dynamic_cast<TFloatAnimation*>(Copy->FindComponent(QStringLiteral("Fade")));
    ASSERT_TRUE(ReadFade);
    EXPECT_TRUE(ReadFade->Running()) << "an enabled stored animation starts once loaded";
    EXPECT_TRUE(ReadFade->Loop());
    auto* ReadShadow = dynamic_cast<TShadowEffect*>(Copy->FindComponent(QStringLiteral("Shadow1")));
    ASSERT_TRUE(ReadShadow);
    EXPECT_EQ(ReadShadow->Distance(), 5);
    EXPECT_EQ(ReadShadow->Parent(), Copy.get());
}
