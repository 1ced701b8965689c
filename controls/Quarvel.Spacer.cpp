// The spacer's look in and out of the designer, and its grid membership.

#include "controls/Quarvel.Spacer.h"

#include "core/Quarvel.Types.h"

namespace Quarvel {

// Keeps the look of an empty rectangle tied to the mode it runs in: no fill or stroke at run time,
// a dashed box in the designer. The constructor, Loaded and Paint all go through ApplySpacerLook.
TQuarvelSpacer::TQuarvelSpacer(fw::TComponent* AOwner)
    : fw::TRectangle(AOwner)
    , TQuarvelCSSClient(this)
{
    SetSize(100, 50);
    SetHitTest(false);
    SetClipChildren(false);
    SetClipParent(false);
    ApplySpacerLook();
}

void TQuarvelSpacer::Loaded()
{
    fw::TRectangle::Loaded();
    // Replaces any fill and stroke that were read with the form.
    ApplySpacerLook();
}

void TQuarvelSpacer::Paint()
{
    // Must precede the inherited Paint, which draws with these brushes.
    ApplySpacerLook();
    fw::TRectangle::Paint();
}

void TQuarvelSpacer::ApplySpacerLook()
{
    FDrawnForDesign = ComponentState().testFlag(fw::csDesigning);
    if (!FDrawnForDesign) {
        Fill()->SetKind(fw::TBrushKind::None);
        Stroke()->SetKind(fw::TBrushKind::None);
        return;
    }
    Fill()->SetKind(fw::TBrushKind::Solid);
    Fill()->SetColor(0xFFD3D3D3);
    Stroke()->SetKind(fw::TBrushKind::Solid);
    Stroke()->SetColor(0xFF808080);
    Stroke()->SetDash(fw::TStrokeDash::Dash);
    Stroke()->SetThickness(1);
}

} // namespace Quarvel

#include "moc_Quarvel.Spacer.cpp"
