#pragma once
// Shared pieces of the HTML label tests: a loaded, named label on a root, painted into bitmaps.

#include "richtext/Quarvel.AdvancedHTMLLabel.h"

#include "framework/Bitmap.h"
#include "framework/Canvas.h"
#include "framework/FormStreams.h"
#include "framework/TextSettings.h"
#include "tests/PixelProbe.h"

#include <memory>

namespace HTMLLabelTest {

/// A named HTML-mode label W x H owned by a root; DejaVu Sans 12, black.
struct TLabelFixture {
    explicit TLabelFixture(float W = 300, float H = 200, bool HTML = true)
    {
        Label = fw::Create<Quarvel::TQuarvelAdvancedHTMLLabel>(Root);
        Label->SetName(QStringLiteral("Label"));
        fw::LoadComponentTree(Root);
        Label->SetFollowStyle(false);
        // The metrics the tables assume are DejaVu Sans's, the tests' pinned face.
        Label->TextSettings()->Font()->SetFamily(QStringLiteral("DejaVu Sans"));
        Label->TextSettings()->Font()->SetSize(12);
        Label->TextSettings()->SetFontColor(0xFF000000);
        Label->SetBounds(0, 0, W, H);
        if (HTML)
            Label->SetHTMLText(true);
    }
    ~TLabelFixture() { Root->Free(); }

    /// Paints the label into a new bitmap of its size.
    std::unique_ptr<fw::TBitmap> Paint() { return std::unique_ptr<fw::TBitmap>(Label->MakeScreenshot()); }

    fw::TComponent* Root = new fw::TComponent(nullptr);
    Quarvel::TQuarvelAdvancedHTMLLabel* Label = nullptr;
};

/// Whether any pixel of the rectangle (right and bottom excluded) is not transparent.
inline bool HasInk(fw::TBitmap& B, int32_t L, int32_t T, int32_t R, int32_t Bottom)
{
    fw::TBitmapData Data;
    if (!B.Map(fw::TMapAccess::Read, Data))
        return false;
    bool Found = false;
    for (int32_t Y = std::max(0, T); Y < std::min(Bottom, B.Height()) && !Found; ++Y)
        for (int32_t X = std::max(0, L); X < std::min(R, B.Width()) && !Found; ++X)
            Found = (Data.GetPixel(X, Y) >> 24) != 0;
    B.Unmap(Data);
    return Found;
}

} // namespace HTMLLabelTest
