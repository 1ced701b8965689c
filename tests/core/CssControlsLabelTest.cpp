// The CSS-aware label: wrap classes, AutoWrap, growing to wrapped text outside a grid, and a
// grid relayout (not a grid resize) when its text changes inside one.

#include "LayoutTestSupport.h"

#include "core/Quarvel.Controls.h"
#include "framework/Bitmap.h"
#include "framework/TextSettings.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Quarvel;
using namespace LayoutTest;

namespace {

// The root is the only object freed here; the label is created with it as owner. Root must stay
// declared before Label, because members are initialised in declaration order and Label's
// initialiser uses it.
struct TLabelFixture {
    TLayoutTestRoot* Root = new TLayoutTestRoot;
    TQuarvelLabel* Label = fw::Create<TQuarvelLabel>(Root);
    // The bounds are set after loading, so a test starts with a loaded label 200 wide and 24 high,
    // whatever loading did to its size.
    TLabelFixture()
    {
        fw::LoadComponentTree(Root);
        Label->SetBounds(0, 0, 200, 24);
    }
    ~TLabelFixture() { Root->Free(); }
};

const QString LongText
    = QStringLiteral("A label text long enough to wrap over several lines when it is only two hundred pixels wide");

} // namespace

TEST(CssControlsLabelTest, WrapClassesSwitchWordWrap)
{
    TLabelFixture F;
    const struct {
        const char* Classes;
        bool Before, After;
    } Cases[] = {
        { "text-wrap", false, true },
        { "text-nowrap", true, false },
        { "text-wrap text-nowrap", false, true }, // text-wrap is tested first
        { "col-6", true, true }, // neither: left as it is
        { "col-6", false, false },
    };
    for (const auto& C : Cases) {
        // The classes are cleared before WordWrap gets its starting value, so the previous row
        // cannot influence it. It also makes the second "col-6" row a real change of the string,
        // not the same value assigned twice.
        F.Label->QuarvelCSS()->SetCSSClasses(QString());
        F.Label->SetWordWrap(C.Before);
        F.Label->QuarvelCSS()->SetCSSClasses(QString::fromLatin1(C.Classes));
        EXPECT_EQ(F.Label->WordWrap(), C.After) << C.Classes;
    }
}

TEST(CssControlsLabelTest, WrappedTextGrowsTheLabelOutsideAGrid)
{
    TLabelFixture F;
    // 60 differs from the fixture's height of 24, so the check below passes only if the label was
    // really resized.
    F.Label->SetDefaultHeight(60);
    F.Label->SetText(QStringLiteral("Short"));
    F.Label->QuarvelCSS()->SetCSSClasses(QStringLiteral("text-wrap"));
    EXPECT_FLOAT_EQ(F.Label->Height(), 60) << "a short text takes DefaultHeight";
    // Both values go back to 24; otherwise the 60 just reached could hide whether the long text
    // makes the label grow.
    F.Label->SetDefaultHeight(24);
    F.Label->SetHeight(24);

    F.Label->SetText(LongText);
    F.Label->ApplyCSSOverrides();
    // The unwrapped result serves as the height of one line and the wrapped one as a number of
    // lines. With 3 lines of 16 the label must be 3 * 16 + 5 = 53 high.
    const float Line = F.Label->MeasureTextHeight(QStringLiteral("A"), 100, false);
    const float Lines = F.Label->MeasureTextHeight(LongText, 200, true);
    ASSERT_GT(Lines, 1);
    EXPECT_FLOAT_EQ(F.Label->Height(), Lines * Line + 5);

    // Client alignment lets the parent decide the height.
    TLabelFixture G;
    G.Label->SetAlign(fw::TAlignLayout::Client);
    // Read after SetAlign, since aligning may itself resize the label; only the effect of the text
    // and AutoWrap is compared.
    const float Before = G.Label->Height();
    G.Label->SetText(LongText);
    G.Label->SetAutoWrap(true);
    EXPECT_TRUE(G.Label->WordWrap());
    EXPECT_FLOAT_EQ(G.Label->Height(), Before);
}

TEST(CssControlsLabelTest, AutoWrapGrowsAndNeverShrinks)
{
    TLabelFixture F;
    F.Label->SetText(LongText);
    F.Label->SetAutoWrap(true);
    const float Grown = F.Label->Height();
    EXPECT_GT(Grown, 24);
    // Switching AutoWrap off takes WordWrap with it but leaves the grown height.
    F.Label->SetAutoWrap(false);
    EXPECT_FALSE(F.Label->WordWrap());
    EXPECT_FLOAT_EQ(F.Label->Height(), Grown);

    // A height within 2 of the target is left alone.
    F.Label->SetAutoWrap(true);
    // The gap is exactly 2, the edge of the tolerance: the label may grow only when it is short by
    // more than that.
    F.Label->SetHeight(Grown - 2);
    F.Label->ApplyCSSOverrides();
    EXPECT_FLOAT_EQ(F.Label->Height(), Grown - 2);
}

TEST(CssControlsLabelTest, AutoSizeNeedsTheTextWrapClass)
{
    TLabelFixture F;
    F.Label->SetText(LongText);
    F.Label->SetAutoSize(true);
    F.Label->SetAutoWrap(true);
    // Taken once AutoSize and AutoWrap are on, so the comparison isolates
    // ForceUpdateHeightForAutoSize, which must do nothing without the class.
    const float Before = F.Label->Height();
    F.Label->ForceUpdateHeightForAutoSize();
    EXPECT_FLOAT_EQ(F.Label->Height(), Before);
}

TEST(CssControlsLabelTest, TextChangesInsideAGridLeaveTheGridWidth)
{
    // Each text set used to widen the grid by 0.1 px, so a label showing a clock widened its
    // grid without limit.
    TGridFixture F(600, 400);
    auto* Label = fw::Create<TQuarvelLabel>(F.Root);
    Label->SetParent(F.Grid);
    // Twenty changes at 0.1 each would add 2 pixels and give 602, well outside the float
    // comparison's tolerance.
    for (int I = 0; I < 20; ++I)
        Label->SetText(QString::number(I));
    EXPECT_FLOAT_EQ(F.Grid->Width(), 600);
    Label->QuarvelCSS()->SetCSSClasses(QStringLiteral("text-wrap"));
    Label->SetText(LongText);
    EXPECT_FLOAT_EQ(F.Grid->Width(), 600);
}

// Fault: a wrapping label with "h-auto" in a grid kept its one-line default height, so its
// wrapped text was cut and the next row overlapped it.
TEST(CssControlsLabelTest, WrappingLabelWithAutoHeightTakesItsTextHeightInAGrid)
{
    TGridFixture F(384, 400);
    F.Grid->SetAutoHeight(true);
    // The two labels share text, parent and AutoWrap and differ only in "h-auto", so a difference
    // in height comes from that class.
    auto* Wrapped = fw::Create<TQuarvelLabel>(F.Root);
    auto* Plain = fw::Create<TQuarvelLabel>(F.Root);
    for (TQuarvelLabel* L : { Wrapped, Plain }) {
        L->SetParent(F.Grid);
        L->SetText(LongText);
        L->SetAutoWrap(true);
    }
    Wrapped->QuarvelCSS()->SetCSSClasses(QStringLiteral("col-12 m-1 h-auto"));
    Plain->QuarvelCSS()->SetCSSClasses(QStringLiteral("col-12 m-1"));
    auto* Below = F.Add(QStringLiteral("col-12"), 30);
    F.Grid->ForceRefresh();

    // Measured at the width the grid gave the label, because the lines depend on the column and
    // not on the grid's 384.
    const float Lines = Wrapped->MeasureTextHeight(LongText, Wrapped->Width(), true);
    ASSERT_GT(Lines, 1);
    EXPECT_FLOAT_EQ(Wrapped->Height(), Wrapped->WrappedTextHeight());
    EXPECT_GT(Wrapped->Height(), Lines * Wrapped->MeasureTextHeight(QStringLiteral("A"), 100, false));
    EXPECT_FLOAT_EQ(Plain->Height(), Plain->DefaultHeight()) << "without h-auto the grid keeps DefaultHeight";
    EXPECT_GE(Plain->Position()->Y(), Wrapped->Position()->Y() + Wrapped->Height());
    EXPECT_GE(Below->Position()->Y(), Plain->Position()->Y() + Plain->Height());
    EXPECT_GE(F.Grid->Height(), Below->Position()->Y() + Below->Height());
}

TEST(CssControlsLabelTest, MultiLineWrappedTextPaintsFromTheTop)
{
    TLabelFixture F;
    F.Label->SetWidth(400);
    F.Label->SetText(QStringLiteral("a\nb")); // narrow, but two lines
    F.Label->TextSettings()->SetVertAlign(fw::TTextAlign::Center);
    // Taking a screenshot makes the label paint. The temporary unique_ptr deletes the bitmap at
    // the end of the statement.
    std::unique_ptr<fw::TBitmap>(F.Label->MakeScreenshot());
    EXPECT_EQ(F.Label->TextSettings()->VertAlign(), fw::TTextAlign::Center) << "no text-wrap class";

    F.Label->QuarvelCSS()->SetCSSClasses(QStringLiteral("text-wrap"));
    std::unique_ptr<fw::TBitmap>(F.Label->MakeScreenshot());
    // The stored setting itself is now Leading, so the earlier Center is replaced and not merely
    // ignored while drawing.
    EXPECT_EQ(F.Label->TextSettings()->VertAlign(), fw::TTextAlign::Leading);
}
