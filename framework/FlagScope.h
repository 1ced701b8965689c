#pragma once
// A scope guard for a bool flag, such as the "already busy" flags that stop re-entry.

#include "framework/Classes.h"

#include <QObject>
#include <QPointer>

namespace fw {

/// Sets a flag for a scope and gives it back the value it had on every way out, exceptions
/// included, so a nested scope never clears a flag an outer one still holds.
class TFlagScope {
public:
    explicit TFlagScope(bool& Flag, bool Value = true)
        : FFlag(Flag)
        , FOld(Flag)
    {
        Flag = Value;
    }
    /// For a flag that Holder owns: when Holder is freed inside the scope the flag went with it,
    /// so it is left alone.
    TFlagScope(bool& Flag, bool Value, QObject* Holder)
        : FFlag(Flag)
        , FOld(Flag)
        , FHolder(Holder)
        , FWatchesHolder(true)
    {
        Flag = Value;
    }
    /// The same for a framework object, watched without QPointer's shared counter.
    TFlagScope(bool& Flag, bool Value, TObject* Holder)
        : FFlag(Flag)
        , FOld(Flag)
        , FObjectHolder(Holder)
        , FWatchesHolder(true)
    {
        Flag = Value;
    }
    ~TFlagScope()
    {
        if (!FWatchesHolder || FHolder || FObjectHolder)
            FFlag = FOld;
    }
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;

private:
    bool& FFlag;
    bool FOld;
    QPointer<QObject> FHolder;
    TLiveGuard<TObject> FObjectHolder { nullptr };
    bool FWatchesHolder = false;
};

} // namespace fw
