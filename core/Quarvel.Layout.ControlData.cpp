#include "core/Quarvel.Layout.h"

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

TQuarvelControlData* GetControlData(const fw::TControl* Control)
{
    return Control ? dynamic_cast<TQuarvelControlData*>(Control->TagObject()) : nullptr;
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

// ---------------------------------------------------------------- layout index

int32_t GetControlLayoutIndex(fw::TControl* Control)
{
    if (!Control || Control->ComponentState().testFlag(fw::csDestroying))
        return -1;
    const TQuarvelControlData* Data = GetControlData(Control);
    if (!Data)
        return -1;
    // FIXME: a hidden child of a grid reads -1 whatever is stored; that rule comes with the grid
    // container, which does not exist yet.
    return Data->LayoutIndex < 0 ? -1 : Data->LayoutIndex;
}

void SetControlLayoutIndex(fw::TControl* Control, int32_t Value)
{
    if (!Control || Control->ComponentState().testFlag(fw::csDestroying))
        return;
    try {
        TQuarvelControlData* Data = EnsureControlData(Control);
        if (!Data)
            return;
        const int32_t Old = Data->LayoutIndex;
        // FIXME: under a grid container the index keeps the siblings unique and dense; that
        // branch comes with the grid, which does not exist yet. Every parent is plain for now.
        Data->LayoutIndex = Value;
        if (Value == Old)
            return;
        if (auto* Host = dynamic_cast<IQuarvelLayoutIndexHost*>(Control->Parent()))
            Host->LayoutIndexChanged(Control, Old, Value);
    } catch (const std::exception&) {
        // A layout index is bookkeeping: a failing host must not break the setter that called us.
    }
}

} // namespace Quarvel
