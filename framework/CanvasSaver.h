#pragma once
// A scope guard for a canvas's saved state.

#include "framework/Canvas.h"

namespace fw {

/// Saves a canvas's state for a scope and restores it on every way out of it.
class TCanvasStateSaver {
public:
    explicit TCanvasStateSaver(TCanvas* ACanvas)
        : FCanvas(ACanvas)
        , FState(ACanvas->SaveState())
    {
    }
    ~TCanvasStateSaver() { FCanvas->RestoreState(FState); }
    TCanvasStateSaver(const TCanvasStateSaver&) = delete;
    TCanvasStateSaver& operator=(const TCanvasStateSaver&) = delete;

private:
    TCanvas* FCanvas;
    TCanvasSaveState* FState;
};

} // namespace fw
