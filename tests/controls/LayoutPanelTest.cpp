// The layout panel: its bands and the scroll box between them, and content placed by its grid.

#include "controls/QuarvelLayoutPanel.h"

#include "../PixelProbe.h"
#include "core/Quarvel.Controls.h"
#include "core/Quarvel.Layout.h"
#include "core/Quarvel.Types.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Quarvel;

namespace {

// Shows and hides the panel's header and footer, resizes it and checks that the scroll box takes
// what they leave, then probes the band colours in a screenshot and places two controls in the
// content grid. The tests start from a new panel at its default size, which the expected numbers
// depend on.
struct TLayoutPanelFixture : ::testing::Test {
    std::unique_ptr<fw::TComponent> Root = std::make_unique<fw::TComponent>(nullptr);
    TQuarvelLayoutPanel* P = nullptr;

    void SetUp() override { P = new TQuarvelLayoutPanel(Root.get()); }
};

} // namespace

TEST_F(TLayoutPanelFixture, TheScrollBoxFillsTheSpaceBetweenTheBands)
{
    const struct {
        bool Header;
        bool Footer;
        float Top;
        float Height;
    } Cases[] = {
        { true, false, 50, 350 },
        { true, true, 50, 310 }, // 400 - 50 - 40
        { false, false, 0, 400 }, // the whole panel
        { false, true, 0, 360 },
    };
    // The rows share one panel, so they also check that a band gives its space back when it is
    // hidden again.
    for (const auto& K : Cases) {
        P->SetShowHeader(K.Header);
        P->SetShowFooter(K.Footer);
        EXPECT_FLOAT_EQ(P->ScrollBox()->Position()->Y(), K.Top);
        EXPECT_FLOAT_EQ(P->ScrollBox()->Height(), K.Height);
        EXPECT_FLOAT_EQ(P->ScrollBox()->Width(), 300);
    }
    P->SetSize(500, 200);
    EXPECT_FLOAT_EQ(P->ScrollBox()->Width(), 500);
    P->SetShowHeader(true);
    // The last row left the footer shown, so 200 - 300 - 40 would be -140. The height stops at 0.
    P->SetHeaderHeight(300); // bands taller than the panel
    EXPECT_FLOAT_EQ(P->ScrollBox()->Height(), 0);
}

TEST_F(TLayoutPanelFixture, BandsAreFilledWithTheirColours)
{
    P->SetShowFooter(true);
    // Without texts no letter can cover a probed pixel. The footer spans 360 to 400, so y = 390
    // lies inside it.
    P->SetHeaderText(QString());
    P->SetFooterText(QString());
    std::unique_ptr<fw::TBitmap> Shot(P->MakeScreenshot());
    EXPECT_EQ(PixelAt(*Shot, 150, 10), 0xFF4A90E2u);
    EXPECT_EQ(PixelAt(*Shot, 150, 390), 0xFF6C757Du);
}

TEST_F(TLayoutPanelFixture, ContentIsPlacedByTheGrid)
{
    TQuarvelLayout* Grid = P->ContentLayout();
    // The grid may sit directly in the scroll box or one level below it.
    EXPECT_EQ(Grid->Parent() == P->ScrollBox() || Grid->Parent()->Parent() == P->ScrollBox(), true);
    auto* A = new TQuarvelVertScrollBox(Root.get());
    A->SetParent(Grid);
    // Two controls of six columns fill one row of twelve, so they share a top and B stands to the
    // right.
    A->QuarvelCSS()->SetCSSClasses(QStringLiteral("col-6"));
    auto* B = new TQuarvelVertScrollBox(Root.get());
    B->SetParent(Grid);
    B->QuarvelCSS()->SetCSSClasses(QStringLiteral("col-6"));
    Grid->ForceRefresh();
    EXPECT_FLOAT_EQ(A->Position()->Y(), B->Position()->Y());
    EXPECT_GT(B->Position()->X(), A->Position()->X());
}
