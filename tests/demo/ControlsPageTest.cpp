// The controls page opened through the main form: the icon glyphs made at start, the icon area
// sized to the slider, the tint selector, and the toasts of the breadcrumb list, the ratings and
// the option selector.

#include "demo/Frame_Controls.h"

#include "controls/Quarvel.AdvancedPanel.h"
#include "core/Quarvel.Controls.h"
#include "core/Quarvel.Types.h"
#include "demo/untSupport.h"
#include "framework/Bitmap.h"
#include "framework/FlowLayout.h"
#include "framework/ImageList.h"
#include "input/Quarvel.AdvancedRating.h"
#include "input/Quarvel.QuarvelOptionSelector.h"
#include "navigation/Quarvel.BreadCrumbList.h"
#include "richtext/Quarvel.SVGImageList.h"

#include "tests/PixelProbe.h"
#include "tests/demo/DemoPageFixture.h"

using namespace Quarvel;

namespace {

// Keeps no pointer to the page: each test looks up the parts it needs by name after SetUp has
// opened it.
class ControlsPageTest : public DemoPage::TDemoPageTest {
protected:
    void SetUp() override
    {
        TDemoPageTest::SetUp();
        ASSERT_TRUE(Open<TFR_Controls>(&TQuarvelDemoForm::actControlsExecute, "tiControls"));
    }
    static QString ToastText() { return CurrentDemoToast() ? CurrentDemoToast()->Message() : QString(); }
    /// Opens the SVG panel of the accordion so that its grid has its width.
    void OpenSVGPanel()
    {
        // The grid gets its width only after the panel is open and the layout has settled, and the
        // icon tests reckon with that width.
        Part<TQuarvelAdvancedPanel>("pnlSVG")->SetIsExpanded(true);
        Settle();
    }
};

TEST_F(ControlsPageTest, EveryIconOfTheListHasAGlyphAtTheSliderSize)
{
    auto* Icons = Part<TQuarvelSVGImageList>("SVGImageList1");
    auto* Flow = Part<fw::TFlowLayout>("flowSVG");
    ASSERT_TRUE(Icons && Flow);
    ASSERT_EQ(Icons->Count(), 13);
    ASSERT_EQ(Flow->ControlsCount(), 13);
    for (int32_t I = 0; I < Flow->ControlsCount(); ++I) {
        auto* Glyph = dynamic_cast<fw::TGlyph*>(Flow->Controls()[I]);
        ASSERT_TRUE(Glyph);
        // Glyph and icon share one index, so the glyphs stand in the order of the list with none
        // left out or doubled.
        EXPECT_EQ(Glyph->ImageIndex(), I);
        EXPECT_EQ(Glyph->Images(), Icons);
        EXPECT_EQ(Glyph->Width(), 48);
        EXPECT_FALSE(Glyph->HitTest());
    }
    // The stored height class stays until the slider moves.
    EXPECT_EQ(
        Part<TQuarvelLayoutContainer>("lcSVGIcons")->QuarvelCSS()->CSSClasses(), QStringLiteral("col-12 m-1 h-140px"));
}

TEST_F(ControlsPageTest, TheLargestIconsOnANarrowWindowStandOnePerRow)
{
    // Made narrow before the panel opens, so that the grid is laid out at this width from the
    // start.
    Form->SetWidth(400);
    OpenSVGPanel();
    auto* Area = Part<TQuarvelLayoutContainer>("lcSVGIcons");
    // Two icons of 512 with the gap of 10 need 1034. Anything less leaves room for one in a row,
    // on which the height expected below depends.
    ASSERT_LT(Area->Width(), 512 + 512 + 10);
    Part<TQuarvelTrackBar>("tbSVGSize")->SetValue(512);
    // 13 rows of 512 with 12 gaps of 10 and 4 to spare.
    EXPECT_EQ(Area->QuarvelCSS()->CSSClasses(), QStringLiteral("col-12 m-1 h-6780px"));
    EXPECT_EQ(Part<fw::TFlowLayout>("flowSVG")->Controls().last()->Width(), 512);
}

TEST_F(ControlsPageTest, SmallIconsShareRowsInTheAreaWidth)
{
    OpenSVGPanel();
    auto* Area = Part<TQuarvelLayoutContainer>("lcSVGIcons");
    Part<TQuarvelTrackBar>("tbSVGSize")->SetValue(16);
    // An icon takes 16 plus a gap of 10, and the last in a row needs no gap, hence the 10 added to
    // the width. A width of 300 gives 310 / 26 and so 11 columns; max keeps at least one.
    const int32_t Columns = std::max(1, int32_t((Area->Width() + 10) / 26));
    // Rounds up, so a row that is only partly filled counts as well. With 11 columns it is 23 / 11
    // = 2 rows, and the height is 32 + 10 + 4 = 46.
    const int32_t Rows = (13 + Columns - 1) / Columns;
    EXPECT_EQ(
        Area->QuarvelCSS()->CSSClasses(), QStringLiteral("col-12 m-1 h-%1px").arg(16 * Rows + (Rows - 1) * 10 + 4));
}

TEST_F(ControlsPageTest, OriginalAfterBlueRestoresTheIconsOwnColours)
{
    auto* Icons = Part<TQuarvelSVGImageList>("SVGImageList1");
    auto* Colours = Part<TQuarvelOptionSelector>("osSVGColour");
    const int32_t Home = 0;
    // Fetches the picture from the list at each call, so a change of tint shows in the pixel. A
    // missing picture gives 0.
    const auto Centre = [&] {
        fw::TBitmap* Picture = Icons->Bitmap(fw::TSizeF(32, 32), Home);
        return Picture ? PixelAt(*Picture, 16, 16) : 0u;
    };
    const fw::TAlphaColor Own = Centre();
    // The centre has to be painted, or the comparisons of colour that follow would prove nothing.
    ASSERT_NE(Own, 0u);

    Colours->SetSelectedIndex(2);
    // The selector's choice reaches the icon list only when the queue has run.
    fw::TThread::ProcessQueuedEvents();
    EXPECT_EQ(Icons->Color(), 0xFF1E90FFu);
    EXPECT_EQ(Centre(), 0xFF1E90FFu);

    Colours->SetSelectedIndex(0);
    fw::TThread::ProcessQueuedEvents();
    // A list colour of 0 means no tint, and the centre pixel is back at the value read before the
    // blue.
    EXPECT_EQ(Icons->Color(), 0u);
    EXPECT_EQ(Centre(), Own);
}

TEST_F(ControlsPageTest, BreadcrumbRemovalsReportTheFiltersLeft)
{
    auto* Crumbs = Part<TQuarvelBreadCrumbList>("QuarvelBreadCrumbList1");
    ASSERT_EQ(Crumbs->FilterString(), QStringLiteral("1, 2, 3, 4"));
    // The indexes shift with each removal. After item 1 is gone, filters 1, 3, 4 are left and
    // index 2 is filter 4; then index 0 is filter 1, and after that filter 3.
    const struct {
        int32_t Index; // of the item removed, among those left
        const char* Toast;
    } Steps[] = {
        { 1, "Remaining filters: 1, 3, 4" }, // "Bananas"
        { 2, "Remaining filters: 1, 3" }, // "Grapes"
        { 0, "Remaining filters: 3" }, // "Apples"
        { 0, "All filters removed" }, // "Pears"
    };
    for (const auto& S : Steps) {
        Crumbs->RemoveItem(S.Index);
        EXPECT_EQ(ToastText(), QLatin1String(S.Toast));
        ASSERT_TRUE(CurrentDemoToast());
        EXPECT_EQ(CurrentDemoToast()->ToastPosition(), TToastPosition::tpTopCenter);
        EXPECT_EQ(CurrentDemoToast()->ToastStyle(), TToastStyle::tsInfo);
        EXPECT_EQ(CurrentDemoToast()->IconType(), TToastIconType::itInfo);
    }
}

TEST_F(ControlsPageTest, RatingsAndTheOptionSelectorAnnounceTheirChoice)
{
    // The ratings show their toast at once, while the option selector further down needs the queue
    // to be run first.
    Part<TQuarvelAdvancedRating>("QuarvelAdvancedRating1")->SetValue(7);
    EXPECT_EQ(ToastText(), QStringLiteral("Rating changed to 7"));
    Part<TQuarvelAdvancedRating>("QuarvelAdvancedRating2")->SetValue(9);
    EXPECT_EQ(ToastText(), QStringLiteral("Rating changed to 9"));

    Part<TQuarvelOptionSelector>("QuarvelOptionSelector1")->SetSelectedIndex(2);
    fw::TThread::ProcessQueuedEvents();
    EXPECT_EQ(ToastText(), QStringLiteral("Selected 12M (OnItemSelected)"));
}

TEST_F(ControlsPageTest, OnlyTheFirstPanelOfTheAccordionStartsOpen)
{
    const char* Panels[]
        = { "pnlRadioButtons", "pnlBadges", "pnlProgressBars", "pnlImages", "pnlSwitches", "pnlSignatures", "pnlSVG" };
    for (const char* Name : Panels) {
        auto* Panel = Part<TQuarvelAdvancedPanel>(Name);
        ASSERT_TRUE(Panel) << Name;
        // Compares pointers, not texts, which holds because Name is copied from the same array.
        // Only the first entry is expected to be open.
        EXPECT_EQ(Panel->IsExpanded(), Name == Panels[0]) << Name;
    }
    // Opening another one closes the first.
    Part<TQuarvelAdvancedPanel>("pnlSVG")->SetIsExpanded(true);
    // The layout settles before the first panel is read, as it is closed in answer to the other
    // one opening.
    Settle();
    EXPECT_FALSE(Part<TQuarvelAdvancedPanel>("pnlRadioButtons")->IsExpanded());
}

} // namespace
