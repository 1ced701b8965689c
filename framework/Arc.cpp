/*
 * Paints part of an ellipse from two stored angles; a setter that changes one requests a repaint,
 * and Paint reads both.
 */
#include "framework/Arc.h"

#include "framework/Canvas.h"

namespace fw {

TArc::TArc(TComponent* AOwner)
    : TEllipse(AOwner)
{
}

void TArc::SetStartAngle(float Value)
{
    if (FStartAngle == Value)
        return;
    FStartAngle = Value;
    Repaint();
}

void TArc::SetEndAngle(float Value)
{
    if (FEndAngle == Value)
        return;
    FEndAngle = Value;
    Repaint();
}

void TArc::Paint()
{
    TCanvas* C = Canvas();
    if (!C)
        return;
    PrepareCanvas(C);
    const TRectF R = GetShapeRect();
    // Half of each side: a 100 by 60 rectangle gives radii 50 and 30.
    const TPointF Radius { R.Width() / 2, R.Height() / 2 };
    const float Opacity = 1; // relative to the control: the canvas applies AbsoluteOpacity
    // Filling comes first so that the stroke stays visible on top along the arc.
    if (HasFill())
        C->FillArc(R.CenterPoint(), Radius, FStartAngle, FEndAngle, Opacity);
    if (HasStroke())
        C->DrawArc(R.CenterPoint(), Radius, FStartAngle, FEndAngle, Opacity);
}

} // namespace fw

#include "moc_Arc.cpp"
