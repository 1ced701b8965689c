#pragma once
// Per-control layout data kept in a control's tag object, and the layout-index routines every
// component's LayoutIndex property forwards to.

#include "core/Quarvel.Types.h"

namespace fw {
class TControl;
}

namespace Quarvel {

/// The one record the suite keeps in a control's tag object. Besides the grid's bookkeeping it
/// owns the class object of a control that publishes no QuarvelCSS, so that the class string and
/// the layout index of such a control live side by side. It is freed with the control.
class TQuarvelControlData : public fw::TObject {
    Q_OBJECT
public:
    TQuarvelControlData() = default;
    /// Frees the fallback class object.
    ~TQuarvelControlData() override;

    /// The last vertical-alignment class the grid applied.
    QString ExtraStr;
    /// Place in the grid's order; -1 (or any negative value) for none.
    int32_t LayoutIndex = -1;
    /// The viewport-height state the grid last applied; -1 for none.
    int32_t LastVHPercentage = -1;
    float LastVHPosition = -1.0f;
    float LastVHHeight = -1.0f;

    /// The class object of a control without a published QuarvelCSS, or nullptr while none was
    /// needed.
    TQuarvelCSS* QuarvelCSS() const { return FQuarvelCSS; }
    /// The fallback class object, made on first use with Control as its owner control.
    TQuarvelCSS* EnsureQuarvelCSS(fw::TControl* Control);

private:
    TQuarvelCSS* FQuarvelCSS = nullptr;
};

/// The control's record when its tag object holds one, else nullptr. Never creates.
TQuarvelControlData* GetControlData(const fw::TControl* Control);
/// The control's record, made when the tag object is empty or holds an object of another class
/// (the tag object of a control is the suite's); nullptr for a nil or dying control. The record
/// is freed together with the control.
TQuarvelControlData* EnsureControlData(fw::TControl* Control);

/// The control's place in its grid, -1 for none.
int32_t GetControlLayoutIndex(fw::TControl* Control);
/// Stores the control's place; tells a parent that implements IQuarvelLayoutIndexHost of the
/// change. Never raises.
void SetControlLayoutIndex(fw::TControl* Control, int32_t Value);

} // namespace Quarvel
