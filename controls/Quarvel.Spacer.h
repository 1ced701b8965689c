#pragma once
// The spacer: an empty grid cell that takes the columns its classes give it and shows nothing at
// run time; in the designer it is a dashed grey box, so that it can be found and selected.

#include "core/Quarvel.CSSHolder.h"

#include "framework/Shapes.h"

namespace Quarvel {

class TQuarvelSpacer : public fw::TRectangle, public TQuarvelCSSClient {
    Q_OBJECT
    Q_MOC_INCLUDE("core/Quarvel.Types.h")
    Q_PROPERTY(Quarvel::TQuarvelCSS* QuarvelCSS READ QuarvelCSS WRITE SetQuarvelCSS)
    Q_PROPERTY(int LayoutIndex READ LayoutIndex WRITE SetLayoutIndex)
    Q_CLASSINFO("default:LayoutIndex", "-1")
    Q_CLASSINFO("default:HitTest", "false")
public:
    explicit TQuarvelSpacer(fw::TComponent* AOwner);

    /// Whether the spacer last drew itself as in the designer.
    bool DrawnForDesign() const { return FDrawnForDesign; }

    void Loaded() override;

protected:
    fw::TSizeF GetDefaultSize() const override { return { 100, 50 }; }
    void Paint() override;

private:
    /// Fill and stroke for the current mode; user settings do not survive it.
    void ApplySpacerLook();

    bool FDrawnForDesign = false;
};

} // namespace Quarvel
