#pragma once
// Paints a control into a bitmap of its size, frame after frame, for the paint benchmarks.

#include "framework/Bitmap.h"
#include "framework/Canvas.h"
#include "framework/Controls.h"

#include <benchmark/benchmark.h>

#include <functional>

/// BeforeFrame, when given, runs ahead of every frame (a pointer move, a tick), inside the timing.
inline void PaintFrames(benchmark::State& State, fw::TControl& Control, const std::function<void()>& BeforeFrame = {})
{
    fw::TBitmap Bitmap(int32_t(Control.Width()), int32_t(Control.Height()));
    fw::TCanvas* Canvas = Bitmap.Canvas();
    for (auto _ : State) {
        if (BeforeFrame)
            BeforeFrame();
        if (!Canvas->BeginScene()) {
            State.SkipWithError("no canvas");
            break;
        }
        Canvas->Clear(fw::TAlphaColors::White);
        Control.PaintTo(Canvas, Control.LocalRect());
        Canvas->EndScene();
    }
}
