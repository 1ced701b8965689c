#include "core/Quarvel.Layout.Private.h"

#include "framework/Controls.h"

namespace Quarvel {

// ---------------------------------------------------------------- TQuarvelControlData

TQuarvelControlData::~TQuarvelControlData()
{
    fw::FreeAndNil(FQuarvelCSS);
}

TQuarvelCSS* TQuarvelControlData::EnsureQuarvelCSS(fw::TControl* Control)
{
    if (!FQuarvelCSS)
        FQuarvelCSS = new TQuarvelCSS(Control);
    return FQuarvelCSS;
}

TQuarvelControlData* ControlDataOfDerivedTag(fw::TObject* Tag)
{
    return qobject_cast<TQuarvelControlData*>(Tag);
}

TQuarvelControlData* EnsureControlData(fw::TControl* Control)
{
    if (!Control || Control->ComponentState().testFlag(fw::csDestroying))
        return nullptr;
    if (TQuarvelControlData* Existing = GetControlData(Control))
        return Existing;
    auto* Data = new TQuarvelControlData;
    Control->SetTagObject(Data);
    // The control does not own its tag object, so the record follows the control's end itself.
    // Tying the connection to the record drops it should the record go first.
    QObject::connect(Control, &QObject::destroyed, Data, [Data] { Data->Free(); });
    return Data;
}

} // namespace Quarvel
