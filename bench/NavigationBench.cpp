// Navigation paints: a 40-row side menu with path icons, badges and long texts, and a 10-step
// stepper with descriptions, each painted into a bitmap frame after frame.

#include "navigation/Quarvel.NavMenu.h"
#include "navigation/Quarvel.Stepper.h"

#include "PaintFrames.h"

#include "framework/Bitmap.h"
#include "framework/Canvas.h"
#include "framework/Shapes.h"

#include <benchmark/benchmark.h>

using namespace fw;
using namespace Quarvel;

// Fills each control once with fixed content, then hands it to PaintFrames with the benchmark
// state, so building the items comes before the painted frames. The two benchmarks share no state,
// and each control is an ownerless local that ends with its function.
static void BM_PaintNavMenu40Rows(benchmark::State& State)
{
    TQuarvelNavMenu Menu(nullptr);
    Menu.SetFollowStyle(false);
    for (int I = 0; I < 40; ++I) {
        // Rows 0, 10, 20 and 30 become headers, leaving 36 items; the continue keeps icons and
        // badges off the headers.
        if (I % 10 == 0) {
            Menu.Items()->AddHeader(QStringLiteral("Section %1").arg(I / 10));
            continue;
        }
        TQuarvelNavItem* Item = Menu.Items()->AddItem(
            QStringLiteral("A navigation entry whose caption is far too long %1").arg(I), -1, nullptr);
        Item->SetIconData(QStringLiteral("M3 11 L12 3 L21 11 M5 9.5 L5 21 L19 21 L19 9.5 Z"));
        // Rows 0 and 30 never get here, so 12 items carry a badge, from 3 to 39.
        if (I % 3 == 0)
            Item->SetBadgeText(QString::number(I));
    }
    Menu.SetItemIndex(5);
    PaintFrames(State, Menu);
}
BENCHMARK(BM_PaintNavMenu40Rows)->Unit(benchmark::kMillisecond);

static void BM_PaintStepper10Steps(benchmark::State& State)
{
    TQuarvelStepper Stepper(nullptr);
    Stepper.SetFollowStyle(false);
    Stepper.SetWidth(900);
    for (int I = 0; I < 10; ++I)
        Stepper.Items()->AddStep(QStringLiteral("Step label %1").arg(I + 1), QStringLiteral("Details %1").arg(I));
    // Indices 4 and 6 lie on either side of step index 5, so each frame mixes skipped, current and
    // error steps.
    Stepper.Items()->GetItem(4)->SetSkipped(true);
    Stepper.Items()->GetItem(6)->SetError(true);
    Stepper.SetStepIndex(5);
    PaintFrames(State, Stepper);
}
BENCHMARK(BM_PaintStepper10Steps)->Unit(benchmark::kMillisecond);
