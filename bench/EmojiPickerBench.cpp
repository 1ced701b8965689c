// The emoji picker: one keystroke in the search box up to a painted picker (filter, rebuild of
// sections and cells, paint of the visible band), clearing the search back to the full grid, and
// one frame of scrolling the grid. A keystroke must stay under a frame of 16 ms.

#include "media/Quarvel.EmojiPicker.h"

#include "PaintFrames.h"

#include "framework/Edit.h"
#include "framework/ScrollBox.h"

#include <benchmark/benchmark.h>

using namespace Quarvel;

namespace {

const char* const EmojiBenchTyping[] = { "f", "fa", "fac", "face", "fac", "fa" };

} // namespace

// Each step types or deletes one character of "face", as a user does.
static void BM_EmojiPickerKeystrokeToPaint(benchmark::State& State)
{
    TQuarvelEmojiPicker Picker(nullptr);
    size_t Step = 0;
    PaintFrames(State, Picker, [&] {
        Picker.SearchBox()->SetText(QString::fromLatin1(EmojiBenchTyping[Step++ % std::size(EmojiBenchTyping)]));
    });
}
BENCHMARK(BM_EmojiPickerKeystrokeToPaint)->Unit(benchmark::kMillisecond);

// The worst keystroke: the last character is deleted and all 541 entries come back.
static void BM_EmojiPickerClearSearchToPaint(benchmark::State& State)
{
    TQuarvelEmojiPicker Picker(nullptr);
    bool Typed = false;
    PaintFrames(State, Picker, [&] {
        Typed = !Typed;
        Picker.SearchBox()->SetText(Typed ? QStringLiteral("a") : QString());
    });
}
BENCHMARK(BM_EmojiPickerClearSearchToPaint)->Unit(benchmark::kMillisecond);

// One frame of a scroll through the full grid, 7 units a frame, wrapping at the end.
static void BM_EmojiPickerScrollFrame(benchmark::State& State)
{
    TQuarvelEmojiPicker Picker(nullptr);
    const float Max = Picker.Grid()->Height() - Picker.ScrollBox()->Height();
    float Y = 0;
    PaintFrames(State, Picker, [&] {
        Y = Y + 7 > Max ? 0 : Y + 7;
        Picker.ScrollBox()->SetViewportPosition(fw::TPointF(0, Y));
    });
}
BENCHMARK(BM_EmojiPickerScrollFrame)->Unit(benchmark::kMillisecond);
