#pragma once
// TTrackBar: a value between Min and Max chosen with a thumb that slides along a track, by
// dragging, by the keyboard and by the wheel.

#include "framework/StyledControl.h"

namespace fw {

class TTrackBar : public TStyledControl {
    Q_OBJECT
    Q_CLASSINFO("default:CanFocus", "true")
    Q_CLASSINFO("default:AutoCapture", "true")
    Q_PROPERTY(float Min READ Min WRITE SetMin)
    Q_CLASSINFO("default:Min", "0")
    Q_PROPERTY(float Max READ Max WRITE SetMax)
    Q_CLASSINFO("default:Max", "10")
    Q_PROPERTY(float Value READ Value WRITE SetValue)
    Q_CLASSINFO("default:Value", "0")
    Q_PROPERTY(float Frequency READ Frequency WRITE SetFrequency)
    Q_CLASSINFO("default:Frequency", "0")
    Q_PROPERTY(float SmallChange READ SmallChange WRITE SetSmallChange)
    Q_CLASSINFO("default:SmallChange", "0")
    Q_PROPERTY(fw::TOrientation Orientation READ Orientation WRITE SetOrientation)
    Q_CLASSINFO("default:Orientation", "Horizontal")
    Q_PROPERTY(bool Tracking READ Tracking WRITE SetTracking)
    Q_CLASSINFO("default:Tracking", "true")
    Q_PROPERTY(fw::TNotifyEvent OnChange READ OnChange WRITE SetOnChange)
    Q_PROPERTY(fw::TNotifyEvent OnTracking READ OnTracking WRITE SetOnTracking)
public:
    explicit TTrackBar(TComponent* AOwner);

    /// By default 0. Raising it above Max raises Max too; Value is kept inside the range.
    float Min() const { return FMin; }
    void SetMin(float AValue);
    /// By default 10. Lowering it below Min lowers Min too.
    float Max() const { return FMax; }
    void SetMax(float AValue);
    /// By default 0; always within Min..Max (rounded to Frequency when that is above 0) once the
    /// stream is read. A change moves the thumb and fires OnChange (not while loading).
    float Value() const { return FValue; }
    void SetValue(float AValue);
    /// The step values snap to, counted from Min. By default 0: no snapping.
    float Frequency() const { return FFrequency; }
    void SetFrequency(float AValue);
    /// The step of an arrow key or a wheel notch. By default 0: Frequency, else a hundredth of
    /// the range.
    float SmallChange() const { return FSmallChange; }
    void SetSmallChange(float AValue) { FSmallChange = AValue; }
    /// By default Horizontal (the minimum at the left); Vertical puts the minimum at the top.
    TOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TOrientation AValue);
    /// Whether dragging changes Value as the thumb moves (true, the default) or only when it is
    /// released. OnTracking fires on every move either way.
    bool Tracking() const { return FTracking; }
    void SetTracking(bool AValue) { FTracking = AValue; }

    /// The step of one arrow key (SmallChange, Frequency or a hundredth of the range).
    float LineSize() const;
    /// The step of Page Up and Page Down: a tenth of the range, at least LineSize.
    float PageSize() const;
    /// Where the thumb's centre stands for AValue, along the axis in local coordinates.
    float ValueToPos(float AValue) const;
    /// The value under a local point along the axis, snapped and clamped.
    float PosToValue(float APos) const;
    /// The thumb's rectangle in local coordinates.
    TRectF ThumbRect() const;
    /// True while the thumb is being dragged.
    bool IsTracking() const { return FDragging; }

    void MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y) override;
    void MouseMove(TShiftState Shift, float X, float Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, float X, float Y) override;
    /// A wheel notch moves one LineSize: up and away go towards Max.
    void MouseWheel(TShiftState Shift, int32_t WheelDelta, bool& Handled) override;
    /// Arrows move one LineSize (Right and Down towards Max), Page Up and Page Down one
    /// PageSize, Home and End to Min and Max.
    void KeyDown(uint16_t& Key, QChar& KeyChar, TShiftState Shift) override;
    void DoEnter() override;
    void DoExit() override;
    void Loaded() override;

    /// Fires after Value changed (during a drag, only with Tracking).
    TNotifyEvent OnChange() const { return FOnChange; }
    void SetOnChange(const TNotifyEvent& AValue) { FOnChange = AValue; }
    /// Fires on every move of a dragged thumb, after Value (with Tracking) is updated.
    TNotifyEvent OnTracking() const { return FOnTracking; }
    void SetOnTracking(const TNotifyEvent& AValue) { FOnTracking = AValue; }

protected:
    void ApplyStyle() override;
    void Painting() override;
    void Resize() override;
    TSizeF GetDefaultSize() const override { return { 100, 20 }; }
    virtual void DoChange();
    virtual void DoTracking();

private:
    float Snap(float AValue) const;
    float ThumbSide() const;
    /// The axis length the thumb's centre travels along, and where it starts.
    float TrackStart() const;
    float TrackLength() const;
    float AxisPos(float X, float Y) const;
    void DragTo(float X, float Y);
    void PlaceParts();

    float FMin = 0;
    float FMax = 10;
    float FValue = 0;
    float FFrequency = 0;
    float FSmallChange = 0;
    TOrientation FOrientation = TOrientation::Horizontal;
    bool FTracking = true;
    bool FDragging = false;
    // The value the dragged thumb shows when Tracking is off.
    float FTrackValue = 0;
    // Where the press landed on the thumb, so that the thumb does not jump under the pointer.
    float FGrabOffset = 0;
    bool FFocusShown = false;
    TNotifyEvent FOnChange;
    TNotifyEvent FOnTracking;
};

} // namespace fw
