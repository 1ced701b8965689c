// The controller's font walk: family to the whole tree, size to the root only, text colour on
// request, and StyledSettings losing exactly what was applied.

#include "core/Quarvel.StyleController.h"

#include "framework/Label.h"
#include "framework/Shapes.h"
#include "framework/TextSettings.h"

#include <gtest/gtest.h>

using namespace Quarvel;

namespace {

// Inner sits inside Outer, so a walk started at Outer has one root and one child to tell apart.
struct StyleControllerFontsTest : ::testing::Test {
    StyleControllerFontsTest()
    {
        Inner->SetParent(Outer.get());
        // Differs from the 20 given to the root later, so a size that leaked down the tree would
        // show.
        Inner->TextSettings()->Font()->SetSize(11.0f);
    }

    TQuarvelStyleController Controller;
    std::unique_ptr<fw::TLabel> Outer = std::make_unique<fw::TLabel>(nullptr);
    fw::TLabel* Inner = new fw::TLabel(nullptr); // freed with Outer, its parent
};

// While a flag is in StyledSettings the style supplies that value and overrides one set on the
// label; a walk that writes a value must therefore clear its flag.
bool Has(const fw::TLabel& Label, fw::TStyledSetting Setting)
{
    return Label.StyledSettings().testFlag(Setting);
}

} // namespace

TEST_F(StyleControllerFontsTest, NothingSetChangesNothing)
{
    // Taken from Inner but also compared with Outer, since both labels start with the same
    // settings.
    const fw::TStyledSettings Before = Inner->StyledSettings();
    const QString Family = Inner->TextSettings()->Font()->Family();
    Controller.ApplyStandardControlStyles(Outer.get());
    EXPECT_EQ(Inner->StyledSettings(), Before);
    EXPECT_EQ(Outer->StyledSettings(), Before);
    EXPECT_EQ(Inner->TextSettings()->Font()->Family(), Family);
}

TEST_F(StyleControllerFontsTest, FamilyReachesTheTreeAndSizeOnlyTheRoot)
{
    Controller.Font()->SetFamily(QStringLiteral("Carlito"));
    Controller.Font()->SetSize(20.0f);
    Controller.StandardControlStyles()->SetTextColor(0xFF112233); // ApplyFont ignores it
    Controller.ApplyFont(Outer.get());

    EXPECT_EQ(Outer->TextSettings()->Font()->Family(), QStringLiteral("Carlito"));
    EXPECT_EQ(Outer->TextSettings()->Font()->Size(), 20.0f);
    EXPECT_FALSE(Has(*Outer, fw::TStyledSetting::Family));
    EXPECT_FALSE(Has(*Outer, fw::TStyledSetting::Size));
    // The flag still stands, which shows that ApplyFont left the colour to the style.
    EXPECT_TRUE(Has(*Outer, fw::TStyledSetting::FontColor));

    EXPECT_EQ(Inner->TextSettings()->Font()->Family(), QStringLiteral("Carlito"));
    EXPECT_EQ(Inner->TextSettings()->Font()->Size(), 11.0f);
    EXPECT_FALSE(Has(*Inner, fw::TStyledSetting::Family));
    EXPECT_TRUE(Has(*Inner, fw::TStyledSetting::Size));
}

TEST_F(StyleControllerFontsTest, StandardControlStylesAddTheTextColourEverywhere)
{
    Controller.StandardControlStyles()->SetTextColor(0xFF112233);
    Controller.ApplyStandardControlStyles(Outer.get());
    // Unlike the size, the colour must reach the child as well as the root.
    for (const fw::TLabel* Label : { Outer.get(), Inner }) {
        EXPECT_EQ(Label->TextSettings()->FontColor(), 0xFF112233u);
        EXPECT_FALSE(Has(*Label, fw::TStyledSetting::FontColor));
        EXPECT_TRUE(Has(*Label, fw::TStyledSetting::Family)); // no family set: still styled
    }
}
