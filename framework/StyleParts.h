#pragma once
// Building blocks of the built-in looks: the named shapes every style builder assembles.

#include "framework/FocusRing.h"
#include "framework/Shapes.h"

namespace fw {

/// A style part of class T called StyleName, added to Parent when there is one. Parts never
/// take pointer input: the control they end up in does.
template <class T> T* NewPart(TFmxObject* Parent, const QString& StyleName, TAlignLayout Align)
{
    T* Part = Create<T>(nullptr);
    Part->SetStyleName(StyleName);
    Part->SetHitTest(false);
    Part->SetAlign(Align);
    if (Parent)
        Parent->AddObject(Part);
    return Part;
}

/// The unnamed layout a resource is built in; it fills the control that loads it.
inline TLayout* NewRoot()
{
    return NewPart<TLayout>(nullptr, QString(), TAlignLayout::Contents);
}

/// Solid fill and stroke in the given colours; a colour of 0 leaves that brush off.
inline void PaintShape(TShape* S, TAlphaColor Fill, TAlphaColor Stroke, float Thickness = 1)
{
    S->Fill()->SetKind(Fill ? TBrushKind::Solid : TBrushKind::None);
    S->Fill()->SetColor(Fill);
    S->Stroke()->SetKind(Stroke ? TBrushKind::Solid : TBrushKind::None);
    S->Stroke()->SetColor(Stroke);
    S->Stroke()->SetThickness(Thickness);
}

/// A rectangle part with rounded corners of Radius.
inline TRectangle* NewRect(TFmxObject* Parent, const QString& StyleName, TAlignLayout Align, TAlphaColor Fill,
    TAlphaColor Stroke = 0, float Radius = 0)
{
    auto* R = NewPart<TRectangle>(Parent, StyleName, Align);
    PaintShape(R, Fill, Stroke);
    R->SetXRadius(Radius);
    R->SetYRadius(Radius);
    return R;
}

/// The focus ring of a control's look, over Parent's bounds, in Color with Radius corners.
/// Hidden until the control takes focus; the control shows it while focused.
inline TFocusRing* NewFocusRing(TFmxObject* Parent, TAlphaColor Color, float Radius)
{
    auto* Ring = NewPart<TFocusRing>(Parent, QStringLiteral("focus"), TAlignLayout::Contents);
    Ring->SetColor(Color);
    Ring->SetRadius(Radius);
    Ring->SetVisible(false);
    return Ring;
}

} // namespace fw
