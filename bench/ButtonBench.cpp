// The advanced button's paint: one frame of 500 buttons of mixed styles, sizes, markup, grouped
// selections and badges, painted into a bitmap.

#include "controls/Quarvel.AdvancedButton.h"

#include "framework/Bitmap.h"
#include "framework/Canvas.h"
#include "framework/Shapes.h"

#include <benchmark/benchmark.h>

using namespace fw;
using namespace Quarvel;

static void BM_Paint500AdvancedButtonsWithBadges(benchmark::State& State)
{
    TLayout Parent(nullptr);
    Parent.SetBounds(0, 0, 1800, 1100);
    for (int I = 0; I < 500; ++I) {
        auto* B = new TQuarvelAdvancedButton(&Parent);
        B->SetParent(&Parent);
        B->SetButtonStyle(TQuarvelButtonStyle(I % 19));
        // A grid of 20 columns and 25 rows with gaps of 4. The last button, I = 499, sits at 1710,
        // 1056 and ends at 1796, 1096, just inside the 1800 x 1100 parent.
        B->SetBounds(float((I % 20) * 90), float((I / 20) * 44), 86, 40);
        switch (I % 5) {
        case 0:
            B->SetText(QStringLiteral("Item %1").arg(I));
            break;
        case 1:
            B->SetText(QStringLiteral("<b>Bold</b> %1").arg(I)); // markup
            break;
        case 2:
            B->SetText(QStringLiteral("A caption that wraps %1").arg(I));
            break;
        case 3:
            // The tabs of one row, in columns 3, 8, 13 and 18, share a group name; the selection
            // is set to true for columns 3 and 13.
            B->SetGroupName(QStringLiteral("G%1").arg(I / 20));
            B->SetIsSelected(I % 10 == 3);
            B->SetText(QStringLiteral("Tab"));
            break;
        default:
            B->SetText(QStringLiteral("Go"));
            break;
        }
        // Multiples of 3 modulo 12 give the badge texts 0, 3, 6 and 9.
        if (I % 3 == 0)
            B->BadgeSettings()->SetText(QString::number(I % 12));
    }
    TBitmap Bitmap(1800, 1100);
    TCanvas* Canvas = Bitmap.Canvas();
    for (auto _ : State) {
        // Without a scene nothing can be painted, and the loop has to be left after SkipWithError.
        if (!Canvas->BeginScene()) {
            State.SkipWithError("no canvas");
            break;
        }
        // Wipes the previous frame, so that each iteration paints over the same background.
        Canvas->Clear(TAlphaColors::White);
        Parent.PaintTo(Canvas, Parent.LocalRect());
        Canvas->EndScene();
    }
}
BENCHMARK(BM_Paint500AdvancedButtonsWithBadges)->Unit(benchmark::kMillisecond);
