// The colour picker's area bitmap, drawn again on every step of a hue drag (square) or brightness
// drag (wheel), at scene scales 1, 2 and 3. A drag stays smooth while one regeneration takes well
// under a frame.

#include "dialogs/Quarvel.ColorPicker.h"

#include "framework/Bitmap.h"
#include "framework/FmxObject.h"
#include "framework/Root.h"

#include <benchmark/benchmark.h>

using namespace Quarvel;

namespace {

/// A scene of a chosen scale, standing in for a form on a high-density screen.
class TScaledScene : public fw::TFmxObject, public fw::IScene {
public:
    explicit TScaledScene(float AScale)
        : fw::TFmxObject(nullptr)
        , FScale(AScale)
    {
    }
    void AddUpdateRect(const fw::TRectF&) override { }
    fw::TCanvas* GetCanvas() override { return nullptr; }
    float GetSceneScale() override { return FScale; }

private:
    float FScale;
};

class TBenchPicker : public TQuarvelColorPicker {
public:
    using TQuarvelColorPicker::EnsureAreaBitmap;
    using TQuarvelColorPicker::TQuarvelColorPicker;
};

} // namespace

// Arguments: scene scale, then 0 for the square and 1 for the wheel.
static void BM_ColorPickerAreaRegeneration(benchmark::State& State)
{
    TScaledScene Scene(float(State.range(0)));
    auto* Picker = new TBenchPicker(nullptr);
    Picker->SetParent(&Scene);
    const bool Wheel = State.range(1) == 1;
    if (Wheel)
        Picker->SetMode(TQuarvelColorPickerMode::cpmWheel);
    int Step = 0;
    for (auto _ : State) {
        // Each step moves the value past the key's precision, so each one draws the bitmap anew.
        ++Step;
        if (Wheel)
            Picker->SetBrightness(0.5 + 0.01 * (Step % 2));
        else
            Picker->SetHue(100 + 0.5 * (Step % 2));
        benchmark::DoNotOptimize(Picker->EnsureAreaBitmap());
    }
    const fw::TBitmap* Area = Picker->EnsureAreaBitmap();
    State.SetLabel(std::string(Wheel ? "wheel " : "square ") + std::to_string(Area ? Area->Width() : 0) + "x"
        + std::to_string(Area ? Area->Height() : 0));
    Picker->Free();
}
BENCHMARK(BM_ColorPickerAreaRegeneration)->ArgsProduct({ { 1, 2, 3 }, { 0, 1 } })->Unit(benchmark::kMillisecond);
