#pragma once
// TArc: the stock arc shape, kept apart from Shapes.h so that the many users of the other shapes
// do not depend on it.

#include "framework/Shapes.h"

namespace fw {

/// A part of an ellipse's outline, from StartAngle over EndAngle degrees (clockwise, from the +x
/// axis); the fill covers the region between the arc and its chord.
class TArc : public TEllipse {
    Q_OBJECT
    Q_PROPERTY(float StartAngle READ StartAngle WRITE SetStartAngle)
    Q_CLASSINFO("default:StartAngle", "0")
    Q_PROPERTY(float EndAngle READ EndAngle WRITE SetEndAngle)
    Q_CLASSINFO("default:EndAngle", "-90")
public:
    explicit TArc(TComponent* AOwner);

    /// By default 0.
    float StartAngle() const { return FStartAngle; }
    void SetStartAngle(float Value);
    /// The sweep, despite its name. By default -90 (a quarter turn anticlockwise).
    float EndAngle() const { return FEndAngle; }
    void SetEndAngle(float Value);

protected:
    void Paint() override;

private:
    float FStartAngle = 0;
    float FEndAngle = -90;
};

} // namespace fw
