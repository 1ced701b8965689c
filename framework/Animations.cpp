/*
 * Computes eased values and uses them to move a number or colour property of an animation's parent
 * over time. TAnimation owns the clock side: Start registers a frame callback, OnFrame turns clock
 * readings into seconds, and ProcessTick advances FTime and decides on delay, looping, reversal
 * and finish. NormalizedTime turns FTime into an eased fraction, which the float and colour
 * subclasses blend between their start and stop values and write through the property that
 * TCustomPropertyAnimation finds. FirstFrame has to come before ProcessAnimation in a run, because
 * it may read the value the latter overwrites. TAnimator builds one-shot animations on top, which
 * free themselves after finishing.
 */
#include "framework/Animations.h"

#include "framework/Controls.h"
#include "framework/Reflection.h"
#include "framework/Threads.h"

#include <cmath>
#include <numbers>

namespace fw {

// ---------------------------------------------------------------- easing functions
// The classic easing equations: time t from 0 to d moves the value from b to b + c. They work in
// double precision and hand back a float, as the property setters take single precision.

namespace {

constexpr double Pi = std::numbers::pi;

// Four parabolas joined end to end, each centred on its own low point and lifted so that it meets
// its neighbours at the full height c. At t/d = 1/2.75 the first gives 7.5625 / 2.75² = 1, and the
// second gives 0.25 + 0.75 = 1, so there is no jump.
double BounceOut(double t, double b, double c, double d)
{
    t /= d;
    if (t < 1 / 2.75)
        return c * (7.5625 * t * t) + b;
    if (t < 2 / 2.75) {
        t -= 1.5 / 2.75;
        return c * (7.5625 * t * t + 0.75) + b;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return c * (7.5625 * t * t + 0.9375) + b;
    }
    t -= 2.625 / 2.75;
    return c * (7.5625 * t * t + 0.984375) + b;
}

// BounceOut run backwards and turned upside down. At t = 0 it takes BounceOut's end value c,
// giving c - c + b = b; at t = d it takes 0 and gives b + c.
double BounceIn(double t, double b, double c, double d)
{
    return c - BounceOut(d - t, 0, c, d) + b;
}

// The polynomial easings differ only in their power.
double PowerEase(double t, double b, double c, double d, int Power, TAnimationType AType)
{
    const double Sign = Power % 2 == 0 ? -1 : 1; // even powers mirror below zero
    switch (AType) {
    case TAnimationType::In:
        t /= d;
        return c * std::pow(t, Power) + b;
    case TAnimationType::Out:
        // Time now runs from -1 to 0, where an even power is positive and an odd one negative;
        // Sign corrects for that. Quadratic at half time: -1 * c * (0.25 - 1) = 0.75c above b.
        t = t / d - 1;
        return Sign * c * (std::pow(t, Power) + Sign) + b;
    case TAnimationType::InOut:
        // Time now runs from 0 to 2, and each half of the run covers half of c. Both formulas give
        // b + c/2 at t = 1, so the halves join.
        t /= d / 2;
        if (t < 1)
            return c / 2 * std::pow(t, Power) + b;
        t -= 2;
        return Sign * c / 2 * (std::pow(t, Power) + 2 * Sign) + b;
    }
    // Reached only when AType is none of the three kinds; the value then stays at its start. The
    // other easing functions end the same way.
    return b;
}

} // namespace

float InterpolateLinear(float t, float b, float c, float d)
{
    // d must not be zero here or in the other easings. NormalizedTime keeps to that by calling
    // them only for a duration above zero.
    return float(double(c) * t / d + b);
}

float InterpolateSine(float t, float b, float c, float d, TAnimationType AType)
{
    switch (AType) {
    case TAnimationType::In:
        // A quarter of a cosine wave, flipped and raised by c so that it starts at b. InOut below
        // uses half a wave instead, which is flat at both ends.
        return float(-double(c) * std::cos(double(t) / d * (Pi / 2)) + c + b);
    case TAnimationType::Out:
        return float(double(c) * std::sin(double(t) / d * (Pi / 2)) + b);
    case TAnimationType::InOut:
        return float(-double(c) / 2 * (std::cos(Pi * t / d) - 1) + b);
    }
    return b;
}

float InterpolateQuint(float t, float b, float c, float d, TAnimationType AType)
{
    return float(PowerEase(t, b, c, d, 5, AType));
}

float InterpolateQuart(float t, float b, float c, float d, TAnimationType AType)
{
    return float(PowerEase(t, b, c, d, 4, AType));
}

float InterpolateQuad(float t, float b, float c, float d, TAnimationType AType)
{
    return float(PowerEase(t, b, c, d, 2, AType));
}

float InterpolateCubic(float t, float b, float c, float d, TAnimationType AType)
{
    return float(PowerEase(t, b, c, d, 3, AType));
}

float InterpolateExpo(float t, float b, float c, float d, TAnimationType AType)
{
    const double T = t, B = b, C = c, D = d;
    switch (AType) {
    case TAnimationType::In:
        // The power of two is still 2^-10, about 0.001, at the start and never reaches zero, so
        // the exact end value is returned by hand. Out has the same gap at its far end, InOut at
        // both.
        return T == 0 ? b : float(C * std::pow(2.0, 10 * (T / D - 1)) + B);
    case TAnimationType::Out:
        return T == D ? float(B + C) : float(C * (1 - std::pow(2.0, -10 * T / D)) + B);
    case TAnimationType::InOut: {
        if (T == 0)
            return b;
        if (T == D)
            return float(B + C);
        const double H = T / (D / 2);
        if (H < 1)
            return float(C / 2 * std::pow(2.0, 10 * (H - 1)) + B);
        return float(C / 2 * (2 - std::pow(2.0, -10 * (H - 1))) + B);
    }
    }
    return b;
}

// A sine wave of amplitude a and period p (in the units of t) whose swing grows or fades by powers
// of two. Zero for a or p selects a default.
float InterpolateElastic(float t, float b, float c, float d, float a, float p, TAnimationType AType)
{
    double T = t, A = a, P = p;
    const double B = b, C = c, D = d;
    if (T == 0)
        return b;
    const double Span = AType == TAnimationType::InOut ? 2 : 1;
    T /= AType == TAnimationType::InOut ? D / 2 : D;
    // T is now a fraction of the run, 0 to 1, or 0 to 2 for InOut. The fading wave has not quite
    // died out at the end, so the exact end value is returned here.
    if (T == Span)
        return float(B + C);
    if (P == 0)
        P = AType == TAnimationType::InOut ? D * (0.3 * 1.5) : D * 0.3;
    double S;
    // S shifts the wave so that Out starts exactly at b: at T = 0 the sine term equals -c and
    // cancels the added c. An amplitude smaller than the distance cannot do that, so it is
    // replaced by c with a quarter-period shift. Otherwise C / A lies within -1 to 1, as asin
    // needs.
    if (A == 0 || A < std::abs(C)) {
        A = C;
        S = P / 4;
    } else {
        S = P / (2 * Pi) * std::asin(C / A);
    }
    switch (AType) {
    case TAnimationType::In:
        T -= 1;
        return float(-(A * std::pow(2.0, 10 * T) * std::sin((T * D - S) * (2 * Pi) / P)) + B);
    case TAnimationType::Out:
        return float(A * std::pow(2.0, -10 * T) * std::sin((T * D - S) * (2 * Pi) / P) + C + B);
    case TAnimationType::InOut:
        T -= 1;
        if (T < 0)
            return float(-0.5 * (A * std::pow(2.0, 10 * T) * std::sin((T * D - S) * (2 * Pi) / P)) + B);
        return float(A * std::pow(2.0, -10 * T) * std::sin((T * D - S) * (2 * Pi) / P) * 0.5 + C + B);
    }
    return b;
}

float InterpolateCirc(float t, float b, float c, float d, TAnimationType AType)
{
    double T = t;
    const double B = b, C = c, D = d;
    // Rounding can push the radicand a hair below zero at the ends.
    auto Root = [](double X) { return std::sqrt(std::max(0.0, X)); };
    switch (AType) {
    case TAnimationType::In:
        T /= D;
        // A quarter circle: at t = 0.6d the root is 0.8, so the value has covered only 0.2 of c.
        return float(-C * (Root(1 - T * T) - 1) + B);
    case TAnimationType::Out:
        T = T / D - 1;
        return float(C * Root(1 - T * T) + B);
    case TAnimationType::InOut:
        T /= D / 2;
        if (T < 1)
            return float(-C / 2 * (Root(1 - T * T) - 1) + B);
        T -= 2;
        return float(C / 2 * (Root(1 - T * T) + 1) + B);
    }
    return b;
}

float InterpolateBounce(float t, float b, float c, float d, TAnimationType AType)
{
    switch (AType) {
    case TAnimationType::In:
        return float(BounceIn(t, b, c, d));
    case TAnimationType::Out:
        return float(BounceOut(t, b, c, d));
    case TAnimationType::InOut:
        // Each half runs a complete bounce at double speed and half height; the second starts from
        // c/2, where the first ended.
        if (t < d / 2)
            return float(BounceIn(double(t) * 2, 0, c, d) * 0.5 + b);
        return float(BounceOut(double(t) * 2 - d, 0, c, d) * 0.5 + double(c) * 0.5 + b);
    }
    return b;
}

float InterpolateBack(float t, float b, float c, float d, float s, TAnimationType AType)
{
    // Zero means the default, so a caller cannot switch the overshoot off by passing 0. With the
    // default, In runs below b (for positive c) until about 63 percent of the time, where (S + 1)
    // * T catches up with S.
    double T = t, S = s == 0 ? 1.70158 : s;
    const double B = b, C = c, D = d;
    switch (AType) {
    case TAnimationType::In:
        T /= D;
        return float(C * T * T * ((S + 1) * T - S) + B);
    case TAnimationType::Out:
        T = T / D - 1;
        return float(C * (T * T * ((S + 1) * T + S) + 1) + B);
    case TAnimationType::InOut:
        S *= 1.525;
        T /= D / 2;
        if (T < 1)
            return float(C / 2 * (T * T * ((S + 1) * T - S)) + B);
        T -= 2;
        return float(C / 2 * (T * T * ((S + 1) * T + S) + 2) + B);
    }
    return b;
}

// Linear has no use for AType. The zeros passed for Elastic and Back select the defaults inside
// those functions.
float InterpolateValue(TInterpolationType AInterpolation, TAnimationType AType, float t, float b, float c, float d)
{
    switch (AInterpolation) {
    case TInterpolationType::Linear:
        return InterpolateLinear(t, b, c, d);
    case TInterpolationType::Quadratic:
        return InterpolateQuad(t, b, c, d, AType);
    case TInterpolationType::Cubic:
        return InterpolateCubic(t, b, c, d, AType);
    case TInterpolationType::Quartic:
        return InterpolateQuart(t, b, c, d, AType);
    case TInterpolationType::Quintic:
        return InterpolateQuint(t, b, c, d, AType);
    case TInterpolationType::Sinusoidal:
        return InterpolateSine(t, b, c, d, AType);
    case TInterpolationType::Exponential:
        return InterpolateExpo(t, b, c, d, AType);
    case TInterpolationType::Circular:
        return InterpolateCirc(t, b, c, d, AType);
    case TInterpolationType::Elastic:
        return InterpolateElastic(t, b, c, d, 0, 0, AType);
    case TInterpolationType::Back:
        return InterpolateBack(t, b, c, d, 0, AType);
    case TInterpolationType::Bounce:
        return InterpolateBounce(t, b, c, d, AType);
    }
    return b;
}

// Blends each channel, alpha included, on its own. The change is cut toward zero, so 0 to 255 at T
// = 0.5 gives 127 and 255 to 0 gives 128.
TAlphaColor InterpolateColor(TAlphaColor Start, TAlphaColor Stop, float T)
{
    const TAlphaColorRec S(Start), E(Stop);
    auto Channel = [T](uint8_t From, uint8_t To) {
        const double V = From + std::trunc((double(To) - double(From)) * T);
        // Back and Elastic easing give T outside 0 to 1; without the clamp a channel could leave
        // the range of a byte.
        return uint8_t(std::clamp(V, 0.0, 255.0));
    };
    TAlphaColorRec R;
    R.A = Channel(S.A, E.A);
    R.R = Channel(S.R, E.R);
    R.G = Channel(S.G, E.G);
    R.B = Channel(S.B, E.B);
    return R.Color();
}

// ---------------------------------------------------------------- TAnimation

namespace {
// Frame times are sums of frame intervals; rounding must not push an end that falls on a frame
// to the frame after it.
constexpr double TimeEpsilon = 1e-7;
} // namespace

TAnimation::TAnimation(TComponent* AOwner)
    : TFmxObject(AOwner)
{
}

// The frame callback captures this, so it must not outlive the animation.
TAnimation::~TAnimation()
{
    UnregisterFrame();
}

void TAnimation::SetEnabled(bool Value)
{
    if (FEnabled == Value)
        return;
    // Stored even when the state below forbids acting on it, because Loaded reads it later.
    FEnabled = Value;
    const TComponentState State = ComponentState();
    if (State.testAnyFlags(TComponentState(csLoading) | csReading | csDesigning | csDestroying))
        return; // Loaded starts a stored animation that is enabled.
    if (FEnabled)
        Start();
    else
        Stop();
}

void TAnimation::Loaded()
{
    TFmxObject::Loaded();
    if (FEnabled && !ComponentState().testFlag(csDesigning))
        Start();
}

// The eased fraction of the run, 0 while a delay is pending. It can leave 0 to 1 with Back or
// Elastic. An inverse run needs no special case, as FTime itself counts down.
float TAnimation::NormalizedTime() const
{
    if (FDuration > 0 && FDelayTime <= 0)
        return InterpolateValue(FInterpolation, FAnimationType, float(FTime), 0, 1, FDuration);
    return 0;
}

void TAnimation::Start()
{
    FTickCount = 0;
    if (FAutoReverse) {
        // A restart of a running auto-reversed animation begins in the direction it was given,
        // not in the one it had turned to.
        if (FRunning)
            FInverse = FSavedInverse;
        else
            FSavedInverse = FInverse;
    }
    // Durations are in seconds, so a run shorter than a millisecond goes straight to its end, as
    // does every start in the designer. The delay is skipped as well.
    if (std::abs(FDuration) < 0.001f || ComponentState().testFlag(csDesigning)) {
        StartImmediate();
        return;
    }
    FEnabled = true;
    FDelayTime = FDelay;
    FRunning = true;
    FTime = FInverse ? FDuration : 0;
    // Registered before the delay check because the frames also count the delay down.
    RegisterFrame();
    // With a delay, ProcessTick makes the first frame once the delay is over, so a start value
    // taken from the property is the one it has then.
    if (FDelay > 0)
        return;
    FirstFrame();
    ProcessAnimation();
    DoProcess();
}

void TAnimation::StartImmediate()
{
    // The end value at once: a run of length 1 evaluated at its end.
    UnregisterFrame();
    // NormalizedTime returns 0 for a zero duration or a pending delay, so both are overridden to
    // let FTime = 1 yield the end value. The real duration is back before OnProcess runs.
    const float SavedDuration = FDuration;
    // Writing the property or running a handler may free this animation, so the guard is tested
    // before members are touched again.
    QPointer<TAnimation> Guard(this);
    FDelayTime = 0;
    FDuration = 1;
    FTime = FInverse ? 0 : 1;
    FRunning = true;
    FirstFrame();
    ProcessAnimation();
    if (!Guard)
        return;
    FDuration = SavedDuration;
    DoProcess();
    if (!Guard)
        return;
    // Cleared before DoFinish, so a finish handler finds the animation idle and can start it
    // again. DoFinish stays last because the handler may free the object.
    FRunning = false;
    FTime = 0;
    DoFinish();
}

// Ends the run by jumping to its end value, with OnProcess and OnFinish both fired. Does nothing
// when not running.
void TAnimation::Stop()
{
    if (!FRunning)
        return;
    UnregisterFrame();
    // Restored before FTime is chosen, so the jump goes to the end of the direction the run was
    // given, even if it had already turned back.
    if (FAutoReverse)
        FInverse = FSavedInverse;
    // A stop during the delay must still write the end value, which NormalizedTime would withhold
    // while delay time remains.
    FDelayTime = 0;
    FTime = FInverse ? 0 : FDuration;
    QPointer<TAnimation> Guard(this);
    ProcessAnimation();
    if (!Guard)
        return;
    DoProcess();
    if (!Guard)
        return;
    FRunning = false;
    DoFinish();
}

// Unlike Stop, leaves the property at the value it has now: no ProcessAnimation and no OnProcess.
// It also clears FEnabled, but still fires OnFinish, on which one-shot animations rely to be
// freed.
void TAnimation::StopAtCurrent()
{
    if (!FRunning)
        return;
    UnregisterFrame();
    if (FAutoReverse)
        FInverse = FSavedInverse;
    FRunning = false;
    FEnabled = false;
    DoFinish();
}

void TAnimation::DoProcess()
{
    if (FOnProcess)
        FOnProcess(this);
}

void TAnimation::DoFinish()
{
    if (FOnFinish)
        FOnFinish(this);
}

void TAnimation::RegisterFrame()
{
    // Taken anew on each start, so the first frame measures from here and not from an earlier run.
    FLastFrameMs = TClock::Now();
    // A nonzero FFrameId means a callback is registered; a restart of a running animation keeps
    // that one instead of adding a second.
    if (FFrameId == 0)
        FFrameId = TClock::ScheduleFrame([this] { OnFrame(); });
}

void TAnimation::UnregisterFrame()
{
    if (FFrameId == 0)
        return;
    TClock::RemoveFrame(FFrameId);
    FFrameId = 0;
}

void TAnimation::OnFrame()
{
    const double NowMs = TClock::Now();
    // Milliseconds to seconds. A clock reading earlier than the last counts as no time passed.
    const double Delta = std::max(0.0, NowMs - FLastFrameMs) / 1000.0;
    FLastFrameMs = NowMs;
    ProcessTick(Delta);
}

void TAnimation::ProcessTick(double DeltaTime)
{
    if (ComponentState().testFlag(csDestroying))
        return;
    if (Stored() && ComponentState().testFlag(csDesigning))
        return;
    // A hidden control shows nothing to animate: its animations jump to their end.
    if (auto* C = dynamic_cast<TControl*>(Parent()); C && !C->Visible()) {
        Stop();
        return;
    }
    // OnFrame has already moved FLastFrameMs on, so time spent paused is not caught up afterwards.
    // A pending delay stands still too.
    if (!FRunning || FPause)
        return;

    QPointer<TAnimation> Guard(this);
    if (FDelay > 0 && FDelayTime > 0) {
        FDelayTime -= DeltaTime;
        if (FDelayTime > TimeEpsilon)
            return;
        // The delay is over: the run starts at this frame; the time left over is not carried.
        FDelayTime = 0;
        FTime = FInverse ? FDuration : 0;
        FirstFrame();
        ProcessAnimation();
        if (Guard)
            DoProcess();
        return;
    }

    FTime += FInverse ? -DeltaTime : DeltaTime;
    if (FTime >= FDuration - TimeEpsilon) {
        FTime = FDuration;
        // A loop either turns round or jumps back to the other end; time beyond the end is dropped
        // in both cases.
        if (FLoop) {
            if (FAutoReverse)
                FInverse = true;
            else
                FTime = 0;
        } else if (FAutoReverse && FTickCount == 0) {
            // The first end reached only turns the run round; the count makes the next one finish
            // it. With a duration of 1 and frames of 0.4, FTime goes 0.4, 0.8, 1 (turn), 0.6, 0.2,
            // 0 (finish).
            ++FTickCount;
            FInverse = true;
        } else {
            FRunning = false;
        }
    } else if (FTime <= TimeEpsilon) {
        FTime = 0;
        if (FLoop) {
            if (FAutoReverse)
                FInverse = false;
            else
                FTime = FDuration;
        } else if (FAutoReverse && FTickCount == 0) {
            ++FTickCount;
            FInverse = false;
        } else {
            FRunning = false;
        }
    }

    // Also done on the last frame, so the exact end value is written and reported before OnFinish.
    ProcessAnimation();
    if (!Guard)
        return;
    DoProcess();
    // FRunning is tested again after the handler: one that started a new run has set it, and that
    // run must not be finished here.
    if (!Guard || FRunning)
        return;
    FinishRun();
}

// Gives an auto-reversed animation its original direction back for the next start and drops the
// frame callback before the handler runs, so a Start made there registers afresh. FEnabled is left
// as it is.
void TAnimation::FinishRun()
{
    if (FAutoReverse)
        FInverse = FSavedInverse;
    UnregisterFrame();
    DoFinish();
}

// ---------------------------------------------------------------- TCustomPropertyAnimation

TCustomPropertyAnimation::TCustomPropertyAnimation(TComponent* AOwner)
    : TAnimation(AOwner)
{
}

void TCustomPropertyAnimation::SetPropertyName(const QString& Value)
{
    if (FPropertyName == Value)
        return;
    FPropertyName = Value;
    // The lookup is put off until the next read or write, so the name may be set before there is a
    // parent.
    FResolved = false;
}

void TCustomPropertyAnimation::Start()
{
    // The path may lead to a different object than in the last run, so it is looked up afresh.
    FResolved = false;
    TAnimation::Start();
}

void TCustomPropertyAnimation::ParentChanged()
{
    TAnimation::ParentChanged();
    // Paths are resolved from the parent, so the old holder no longer applies.
    FResolved = false;
}

// Finds the object and property that the path names and keeps them for later frames. Only success
// is remembered; after a failure the next read or write tries again.
bool TCustomPropertyAnimation::FindProperty()
{
    if (FResolved && FInstance)
        return true;
    FResolved = false;
    FInstance = nullptr;
    FPropInfo = nullptr;
    if (!Parent() || FPropertyName.isEmpty())
        return false;
    QString Name;
    QObject* Holder = ResolvePropPath(Parent(), FPropertyName, &Name);
    const TPropInfo* Info = Holder ? GetPropInfo(Holder, Name) : nullptr;
    if (!Info || !Info->Property.isWritable())
        return false;
    // TColorAnimation comes through here as well, so its property has to be reported as one of
    // these kinds.
    switch (Info->Kind) {
    case TPropKind::pkFloat:
    case TPropKind::pkInteger:
    case TPropKind::pkInt64:
        break;
    default:
        return false; // only numbers can be animated
    }
    FInstance = Holder;
    FPropInfo = Info;
    FResolved = true;
    return true;
}

QVariant TCustomPropertyAnimation::ReadValue()
{
    // The invalid value tells FirstFrame to keep the start value that was set.
    if (!FindProperty())
        return {};
    return ReadProp(FInstance.data(), *FPropInfo);
}

void TCustomPropertyAnimation::WriteValue(const QVariant& Value)
{
    // A missing or unsuitable property is passed over silently: the animation still runs its time
    // and fires its events.
    if (!FindProperty())
        return;
    WriteProp(FInstance.data(), *FPropInfo, Value);
}

// ---------------------------------------------------------------- TFloatAnimation

TFloatAnimation::TFloatAnimation(TComponent* AOwner)
    : TCustomPropertyAnimation(AOwner)
{
}

// Overwrites the stored start value with the property's current one, so each run with
// FStartFromCurrent sets off from where the property stands.
void TFloatAnimation::FirstFrame()
{
    if (!FStartFromCurrent)
        return;
    const QVariant Current = ReadValue();
    if (Current.isValid())
        FStartFloat = Current.toFloat();
}

void TFloatAnimation::ProcessAnimation()
{
    WriteValue(QVariant(InterpolateSingle(FStartFloat, FStopFloat, NormalizedTime())));
}

// ---------------------------------------------------------------- TColorAnimation

TColorAnimation::TColorAnimation(TComponent* AOwner)
    : TCustomPropertyAnimation(AOwner)
{
}

void TColorAnimation::FirstFrame()
{
    if (!FStartFromCurrent)
        return;
    const QVariant Current = ReadValue();
    // Read as 64 bits because an opaque colour such as 0xFF000000 does not fit a signed 32-bit
    // integer.
    if (Current.isValid())
        FStartColor = TAlphaColor(Current.toLongLong());
}

void TColorAnimation::ProcessAnimation()
{
    WriteValue(QVariant(uint(InterpolateColor(FStartColor, FStopColor, NormalizedTime()))));
}

// ---------------------------------------------------------------- TAnimator

namespace {

// One-shot animations free themselves after their finish event has returned, never inside it.
void FreeWhenFinished(TAnimation* Animation)
{
    // Takes the animation's only OnFinish slot. The guard covers the time until the queued call
    // runs, in which the animation may already have been freed, for instance along with its
    // target.
    Animation->SetOnFinish(TNotifyEvent(Animation, [](TObject* Sender) {
        QPointer<TObject> Guard(Sender);
        TThread::ForceQueue(nullptr, [Guard] {
            if (Guard)
                Guard->Free();
        });
    }));
}

// Prepares everything but the values. The target becomes the parent because property paths are
// resolved from there. The finish handler must be in place before Start, which for a very short
// duration finishes inside the call.
void SetUpOneShot(TCustomPropertyAnimation* Animation, TFmxObject* Target, const QString& APropertyName, float Duration,
    float Delay, TAnimationType AType, TInterpolationType AInterpolation)
{
    Animation->SetStored(false);
    Animation->SetParent(Target);
    Animation->SetAnimationType(AType);
    Animation->SetInterpolation(AInterpolation);
    Animation->SetDuration(Duration);
    Animation->SetDelay(Delay);
    Animation->SetPropertyName(APropertyName);
    FreeWhenFinished(Animation);
}

} // namespace

void TAnimator::AnimateFloat(TFmxObject* Target, const QString& APropertyName, float NewValue, float Duration,
    TAnimationType AType, TInterpolationType AInterpolation)
{
    AnimateFloatDelay(Target, APropertyName, NewValue, Duration, 0, AType, AInterpolation);
}

void TAnimator::AnimateFloatDelay(TFmxObject* Target, const QString& APropertyName, float NewValue, float Duration,
    float Delay, TAnimationType AType, TInterpolationType AInterpolation)
{
    if (!Target)
        return;
    // Two animations writing one property would fight over it. The old one stops where it is, even
    // if the new one still has a delay to wait out, and the new one continues from that value.
    StopPropertyAnimation(Target, APropertyName);
    auto* Animation = new TFloatAnimation(nullptr);
    SetUpOneShot(Animation, Target, APropertyName, Duration, Delay, AType, AInterpolation);
    Animation->SetStartFromCurrent(true);
    Animation->SetStopValue(NewValue);
    Animation->Start();
}

void TAnimator::AnimateColor(TFmxObject* Target, const QString& APropertyName, TAlphaColor NewValue, float Duration,
    TAnimationType AType, TInterpolationType AInterpolation)
{
    if (!Target)
        return;
    // As in AnimateFloatDelay, the running animation has to give up the property before the new
    // one reads its start colour.
    StopPropertyAnimation(Target, APropertyName);
    auto* Animation = new TColorAnimation(nullptr);
    SetUpOneShot(Animation, Target, APropertyName, Duration, 0, AType, AInterpolation);
    Animation->SetStartFromCurrent(true);
    Animation->SetStopValue(NewValue);
    Animation->Start();
}

// Looks at the direct children only and matches the property path as text, ignoring case. It stops
// any matching property animation, not just one-shots, including one still waiting out its delay.
void TAnimator::StopPropertyAnimation(TFmxObject* Target, const QString& APropertyName)
{
    if (!Target)
        return;
    // A finish handler may free children, so the index is clamped on every step.
    for (int32_t I = Target->ChildrenCount() - 1; I >= 0; --I) {
        if (I >= Target->ChildrenCount()) {
            I = Target->ChildrenCount();
            continue;
        }
        auto* Animation = dynamic_cast<TCustomPropertyAnimation*>(Target->Children()[I]);
        if (Animation && Animation->Running()
            && Animation->PropertyName().compare(APropertyName, Qt::CaseInsensitive) == 0)
            Animation->StopAtCurrent();
    }
}

} // namespace fw

#include "moc_Animations.cpp"
