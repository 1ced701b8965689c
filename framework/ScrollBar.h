#pragma once
// TScrollBar: a track with a thumb that stands for a value between Min and Max. The thumb's length
// shows ViewportSize against the whole range; dragging it sets the value, a press on the track
// pages towards the pointer, the wheel steps by SmallChange.
//
// The looks come from the "scrollbarstyle" resource: a "track" part filling the bar and a "thumb"
// part the bar places itself. Without a style the bar paints plain rectangles of its own.

#include "framework/StyledControl.h"

namespace fw {

class TScrollBar : public TStyledControl {
    Q_OBJECT
    Q_PROPERTY(float Min READ Min WRITE SetMin)
    Q_CLASSINFO("default:Min", "0")
    Q_PROPERTY(float Max READ Max WRITE SetMax)
    Q_CLASSINFO("default:Max", "100")
    Q_PROPERTY(float Value READ Value WRITE SetValue)
    Q_CLASSINFO("default:Value", "0")
    Q_PROPERTY(float ViewportSize READ ViewportSize WRITE SetViewportSize)
    Q_CLASSINFO("default:ViewportSize", "0")
    Q_PROPERTY(float SmallChange READ SmallChange WRITE SetSmallChange)
    Q_CLASSINFO("default:SmallChange", "1")
    Q_PROPERTY(fw::TOrientation Orientation READ Orientation WRITE SetOrientation)
    Q_CLASSINFO("default:Orientation", "Horizontal")
    Q_PROPERTY(fw::TNotifyEvent OnChange READ OnChange WRITE SetOnChange)
    // The bar keeps the pointer while the thumb is dragged.
    Q_CLASSINFO("default:AutoCapture", "true")
public:
    explicit TScrollBar(TComponent* AOwner);

    /// The low end of the range. By default 0.
    float Min() const { return FMin; }
    void SetMin(float Value);
    /// The high end of the range. By default 100.
    float Max() const { return FMax; }
    void SetMax(float Value);
    /// The start of the visible part, kept within Min..Max - ViewportSize. By default 0.
    float Value() const { return FValue; }
    void SetValue(float Value);
    /// How much of the range is visible at once; sets the thumb's length and the page step. By
    /// default 0 (a thumb as long as the bar is thick).
    float ViewportSize() const { return FViewportSize; }
    void SetViewportSize(float Value);
    /// The step of one wheel notch and of the arrow keys. By default 1.
    float SmallChange() const { return FSmallChange; }
    void SetSmallChange(float Value) { FSmallChange = Value; }
    /// By default Horizontal. Changing it swaps nothing else: set the size to match.
    TOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TOrientation Value);

    /// The largest Value the range allows: Max - ViewportSize, never below Min.
    float MaxValue() const;
    /// The track's rectangle and the thumb's within it, in local coordinates.
    TRectF TrackRect() const { return LocalRect(); }
    TRectF ThumbRect() const;
    /// True while the thumb is being dragged.
    bool IsTracking() const { return FTracking; }

    /// Fired after Value changed, whoever changed it.
    TNotifyEvent OnChange() const { return FOnChange; }
    void SetOnChange(const TNotifyEvent& Value) { FOnChange = Value; }

    void MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y) override;
    void MouseMove(TShiftState Shift, float X, float Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, float X, float Y) override;
    void MouseWheel(TShiftState Shift, int32_t WheelDelta, bool& Handled) override;
    void KeyDown(uint16_t& Key, QChar& KeyChar, TShiftState Shift) override;
    void Loaded() override;

protected:
    TSizeF GetDefaultSize() const override { return { 150, 14 }; }
    void ApplyStyle() override;
    void FreeStyle() override;
    void Paint() override;
    void Resize() override;
    virtual void DoChanged();

private:
    /// Places the style's thumb part over ThumbRect.
    void UpdateThumb();
    /// Value after the range changed, kept inside it; fires OnChange when it moved.
    void ClampValue();
    float PageSize() const;
    float AlongAxis(float X, float Y) const { return FOrientation == TOrientation::Horizontal ? X : Y; }
    float TrackLength() const;

    float FMin = 0;
    float FMax = 100;
    float FValue = 0;
    float FViewportSize = 0;
    float FSmallChange = 1;
    TOrientation FOrientation = TOrientation::Horizontal;
    TControl* FThumbPart = nullptr;
    bool FTracking = false;
    float FTrackOffset = 0; // where in the thumb the drag took hold
    TNotifyEvent FOnChange;
};

} // namespace fw
