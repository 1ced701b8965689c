#pragma once
// Property animations on the framework clock: TAnimation (timing, easing, looping), TFloatAnimation
// and TColorAnimation (a published property reached by a dotted path from the parent, such as
// "Position.X"), the easing functions, and TAnimator's one-shot animations.
//
// An animation is a child of the object it animates: its Parent. It advances on the frames of
// TClock, so tests that switch the clock to manual move animations with TClock::Advance.

#include "framework/Clock.h"
#include "framework/FmxObject.h"
#include "framework/Types.h"

#include <QPointer>
#include <QVariant>

namespace fw {

struct TPropInfo;

// The animation enumerations get a meta-object of their own (names for streams) in an inline
// namespace, as the control and drawing enumerations do.
inline namespace AnimationTypes {
Q_NAMESPACE

/// The easing curve of an animation.
enum class TInterpolationType {
    Linear,
    Quadratic,
    Cubic,
    Quartic,
    Quintic,
    Sinusoidal,
    Exponential,
    Circular,
    Elastic,
    Back,
    Bounce
};
Q_ENUM_NS(TInterpolationType)

/// Which end of the curve eases: In eases the start, Out the end, InOut both.
enum class TAnimationType { In, Out, InOut };
Q_ENUM_NS(TAnimationType)

} // namespace AnimationTypes

// ---------------------------------------------------------------- easing functions
// Each takes the elapsed time t, the start value b, the change c and the duration d, and returns
// the value at t (b at t = 0, b + c at t = d). Elastic and Back overshoot; Bounce stays within.

float InterpolateLinear(float t, float b, float c, float d);
float InterpolateSine(float t, float b, float c, float d, TAnimationType AType);
float InterpolateQuint(float t, float b, float c, float d, TAnimationType AType);
float InterpolateQuart(float t, float b, float c, float d, TAnimationType AType);
float InterpolateQuad(float t, float b, float c, float d, TAnimationType AType);
float InterpolateExpo(float t, float b, float c, float d, TAnimationType AType);
/// a is the amplitude (below |c| counts as c) and p the period (0: d x 0.3).
float InterpolateElastic(float t, float b, float c, float d, float a, float p, TAnimationType AType);
float InterpolateCubic(float t, float b, float c, float d, TAnimationType AType);
float InterpolateCirc(float t, float b, float c, float d, TAnimationType AType);
float InterpolateBounce(float t, float b, float c, float d, TAnimationType AType);
/// s is the overshoot (0: 1.70158, about a tenth past the end).
float InterpolateBack(float t, float b, float c, float d, float s, TAnimationType AType);
/// Dispatches to the function of AInterpolation with the default parameters.
float InterpolateValue(TInterpolationType AInterpolation, TAnimationType AType, float t, float b, float c, float d);

/// Start + (Stop - Start) x T.
inline float InterpolateSingle(float Start, float Stop, float T)
{
    return Start + (Stop - Start) * T;
}
/// Each channel (alpha included) as Start + Trunc((Stop - Start) x T).
TAlphaColor InterpolateColor(TAlphaColor Start, TAlphaColor Stop, float T);

// ---------------------------------------------------------------- TAnimation

/// The timing of an animation: duration, delay, easing, looping, reversing, and the events. The
/// descendants say what a frame changes (ProcessAnimation).
class TAnimation : public TFmxObject {
    Q_OBJECT
    Q_PROPERTY(fw::TAnimationType AnimationType READ AnimationType WRITE SetAnimationType)
    Q_CLASSINFO("default:AnimationType", "In")
    Q_PROPERTY(bool AutoReverse READ AutoReverse WRITE SetAutoReverse)
    Q_CLASSINFO("default:AutoReverse", "false")
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_CLASSINFO("default:Enabled", "false")
    Q_PROPERTY(float Delay READ Delay WRITE SetDelay)
    Q_PROPERTY(float Duration READ Duration WRITE SetDuration)
    Q_CLASSINFO("default:Duration", "0.2")
    Q_PROPERTY(fw::TInterpolationType Interpolation READ Interpolation WRITE SetInterpolation)
    Q_CLASSINFO("default:Interpolation", "Linear")
    Q_PROPERTY(bool Inverse READ Inverse WRITE SetInverse)
    Q_CLASSINFO("default:Inverse", "false")
    Q_PROPERTY(bool Loop READ Loop WRITE SetLoop)
    Q_CLASSINFO("default:Loop", "false")
    Q_PROPERTY(QString Trigger READ Trigger WRITE SetTrigger)
    Q_PROPERTY(QString TriggerInverse READ TriggerInverse WRITE SetTriggerInverse)
    Q_PROPERTY(fw::TNotifyEvent OnProcess READ OnProcess WRITE SetOnProcess)
    Q_PROPERTY(fw::TNotifyEvent OnFinish READ OnFinish WRITE SetOnFinish)
public:
    explicit TAnimation(TComponent* AOwner);
    ~TAnimation() override;

    /// By default In.
    TAnimationType AnimationType() const { return FAnimationType; }
    void SetAnimationType(TAnimationType Value) { FAnimationType = Value; }
    /// Play forwards, then backwards, as one run. By default false.
    bool AutoReverse() const { return FAutoReverse; }
    void SetAutoReverse(bool Value) { FAutoReverse = Value; }
    /// By default false. In code, switching it on starts the animation and switching it off stops
    /// it (Stop); while loading, a true value waits for Loaded, which starts the animation.
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    /// Seconds between Start and the first frame. By default 0.
    float Delay() const { return FDelay; }
    void SetDelay(float Value) { FDelay = Value; }
    /// Seconds for one run. By default 0.2; below a millisecond the animation completes at once.
    float Duration() const { return FDuration; }
    void SetDuration(float Value) { FDuration = Value; }
    /// By default Linear.
    TInterpolationType Interpolation() const { return FInterpolation; }
    void SetInterpolation(TInterpolationType Value) { FInterpolation = Value; }
    /// Run from the end to the start. By default false.
    bool Inverse() const { return FInverse; }
    void SetInverse(bool Value) { FInverse = Value; }
    /// Repeat until stopped. By default false.
    bool Loop() const { return FLoop; }
    void SetLoop(bool Value) { FLoop = Value; }
    /// Frames are skipped while paused; the animation keeps its place.
    bool Pause() const { return FPause; }
    void SetPause(bool Value) { FPause = Value; }

    /// Property conditions ("IsMouseOver=true") that would start the animation. Kept for
    /// streams; this framework does not evaluate them. Empty by default.
    const QString& Trigger() const { return FTrigger; }
    void SetTrigger(const QString& Value) { FTrigger = Value; }
    const QString& TriggerInverse() const { return FTriggerInverse; }
    void SetTriggerInverse(const QString& Value) { FTriggerInverse = Value; }

    bool Running() const { return FRunning; }
    /// Seconds into the current run (counting down while running backwards).
    float CurrentTime() const { return float(FTime); }
    /// The eased progress 0..1 at CurrentTime (Elastic and Back go beyond).
    float NormalizedTime() const;

    /// Starts from the beginning (the end when Inverse). Without a delay the first frame is
    /// applied at once. A duration under a millisecond, or design time, applies the end value and
    /// finishes at once. Start on a running animation restarts it.
    virtual void Start();
    /// Jumps to the end value and fires OnFinish. Nothing when not running.
    virtual void Stop();
    /// Stops where it stands, switches Enabled off and fires OnFinish. Nothing when not running.
    virtual void StopAtCurrent();

    /// Fired after every frame has been applied.
    TNotifyEvent OnProcess() const { return FOnProcess; }
    void SetOnProcess(const TNotifyEvent& Value) { FOnProcess = Value; }
    /// Fired once when a run ends, by itself or through Stop. The handler may start the
    /// animation again or free it.
    TNotifyEvent OnFinish() const { return FOnFinish; }
    void SetOnFinish(const TNotifyEvent& Value) { FOnFinish = Value; }

    void Loaded() override;

protected:
    /// Runs when the first frame is about to be applied (after the delay).
    virtual void FirstFrame() { }
    /// Applies the value at NormalizedTime.
    virtual void ProcessAnimation() { }
    virtual void DoProcess();
    virtual void DoFinish();
    /// Advances by DeltaTime seconds; called on every clock frame while running.
    virtual void ProcessTick(double DeltaTime);

private:
    void RegisterFrame();
    void UnregisterFrame();
    void OnFrame();
    void StartImmediate();
    /// Ends a run that reached its end: restores the saved direction and fires OnFinish.
    void FinishRun();

    TAnimationType FAnimationType = TAnimationType::In;
    TInterpolationType FInterpolation = TInterpolationType::Linear;
    bool FAutoReverse = false;
    bool FEnabled = false;
    bool FInverse = false;
    bool FSavedInverse = false;
    bool FLoop = false;
    bool FPause = false;
    bool FRunning = false;
    float FDelay = 0;
    float FDuration = 0.2f;
    double FTime = 0;
    double FDelayTime = 0;
    // An auto-reversed run that is not looping turns round once; this counts the turn.
    int32_t FTickCount = 0;
    QString FTrigger;
    QString FTriggerInverse;
    TClockEntryId FFrameId = 0;
    double FLastFrameMs = 0;
    TNotifyEvent FOnProcess;
    TNotifyEvent FOnFinish;
};

// ---------------------------------------------------------------- property animations

/// An animation of one published property of the parent, named by a dotted path ("Opacity",
/// "Position.X"). A path that names no suitable property animates nothing.
class TCustomPropertyAnimation : public TAnimation {
    Q_OBJECT
    Q_PROPERTY(QString PropertyName READ PropertyName WRITE SetPropertyName)
public:
    explicit TCustomPropertyAnimation(TComponent* AOwner);

    const QString& PropertyName() const { return FPropertyName; }
    void SetPropertyName(const QString& Value);

    /// Resolves the path afresh, then starts.
    void Start() override;

protected:
    void ParentChanged() override;
    /// Resolves the path from the parent (again after the parent or the path changed); false
    /// when it names no property.
    bool FindProperty();
    QVariant ReadValue();
    void WriteValue(const QVariant& Value);

private:
    QString FPropertyName;
    QPointer<QObject> FInstance;
    const TPropInfo* FPropInfo = nullptr;
    bool FResolved = false;
};

class TFloatAnimation : public TCustomPropertyAnimation {
    Q_OBJECT
    Q_PROPERTY(float StartValue READ StartValue WRITE SetStartValue)
    Q_PROPERTY(float StopValue READ StopValue WRITE SetStopValue)
    Q_PROPERTY(bool StartFromCurrent READ StartFromCurrent WRITE SetStartFromCurrent)
    Q_CLASSINFO("default:StartFromCurrent", "false")
public:
    explicit TFloatAnimation(TComponent* AOwner);

    /// By default 0. With StartFromCurrent it takes the property's value when the run begins.
    float StartValue() const { return FStartFloat; }
    void SetStartValue(float Value) { FStartFloat = Value; }
    /// By default 0.
    float StopValue() const { return FStopFloat; }
    void SetStopValue(float Value) { FStopFloat = Value; }
    /// Read StartValue from the property at the first frame. By default false.
    bool StartFromCurrent() const { return FStartFromCurrent; }
    void SetStartFromCurrent(bool Value) { FStartFromCurrent = Value; }

protected:
    void FirstFrame() override;
    void ProcessAnimation() override;

private:
    float FStartFloat = 0;
    float FStopFloat = 0;
    bool FStartFromCurrent = false;
};

class TColorAnimation : public TCustomPropertyAnimation {
    Q_OBJECT
    Q_PROPERTY(uint StartValue READ StartValue WRITE SetStartValue)
    Q_CLASSINFO("default:StartValue", "nodefault")
    Q_PROPERTY(uint StopValue READ StopValue WRITE SetStopValue)
    Q_CLASSINFO("default:StopValue", "nodefault")
    Q_PROPERTY(bool StartFromCurrent READ StartFromCurrent WRITE SetStartFromCurrent)
    Q_CLASSINFO("default:StartFromCurrent", "false")
public:
    explicit TColorAnimation(TComponent* AOwner);

    /// By default white.
    TAlphaColor StartValue() const { return FStartColor; }
    void SetStartValue(TAlphaColor Value) { FStartColor = Value; }
    /// By default white.
    TAlphaColor StopValue() const { return FStopColor; }
    void SetStopValue(TAlphaColor Value) { FStopColor = Value; }
    bool StartFromCurrent() const { return FStartFromCurrent; }
    void SetStartFromCurrent(bool Value) { FStartFromCurrent = Value; }

protected:
    void FirstFrame() override;
    void ProcessAnimation() override;

private:
    TAlphaColor FStartColor = TAlphaColors::White;
    TAlphaColor FStopColor = TAlphaColors::White;
    bool FStartFromCurrent = false;
};

// ---------------------------------------------------------------- TAnimator

/// One-shot animations made in code: each is a child of Target, starts from the property's
/// current value, and frees itself (deferred) once finished. A new one first stops (where it
/// stands) every running animation of the same property of Target, so the property never has
/// two animations pulling at it.
class TAnimator {
public:
    TAnimator() = delete;

    static void AnimateFloat(TFmxObject* Target, const QString& APropertyName, float NewValue, float Duration = 0.2f,
        TAnimationType AType = TAnimationType::In, TInterpolationType AInterpolation = TInterpolationType::Linear);
    static void AnimateFloatDelay(TFmxObject* Target, const QString& APropertyName, float NewValue,
        float Duration = 0.2f, float Delay = 0, TAnimationType AType = TAnimationType::In,
        TInterpolationType AInterpolation = TInterpolationType::Linear);
    static void AnimateColor(TFmxObject* Target, const QString& APropertyName, TAlphaColor NewValue,
        float Duration = 0.2f, TAnimationType AType = TAnimationType::In,
        TInterpolationType AInterpolation = TInterpolationType::Linear);
    /// Stops, at their current value, the running property animations among Target's children
    /// whose PropertyName is APropertyName (ignoring case).
    static void StopPropertyAnimation(TFmxObject* Target, const QString& APropertyName);
};

} // namespace fw
