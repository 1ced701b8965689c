// HTML labels in a grid: their text height as the default height, heights fixed by class, the
// wrapping label that keeps its own height in a row, and auto size reported to the grid.

#include "LayoutTestSupport.h"

#include "framework/Bitmap.h"
#include "framework/TextSettings.h"
#include "richtext/Quarvel.AdvancedHTMLLabel.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Quarvel;
using namespace LayoutTest;

namespace {

TQuarvelAdvancedHTMLLabel* AddHTMLLabel(
    TGridFixture& F, const QString& Classes, const QString& Markup, bool Wrapping = false)
{
    auto* Label = new TQuarvelAdvancedHTMLLabel(F.Root);
    Label->SetName(QStringLiteral("HTML%1").arg(F.Grid->ControlsCount()));
    Label->SetFollowStyle(false);
    Label->SetHTMLText(true);
    Label->SetText(Markup);
    Label->SetAutoWrap(Wrapping);
    Label->SetAutoSize(Wrapping);
    Label->QuarvelCSS()->SetCSSClasses(Classes);
    Label->SetParent(F.Grid);
    return Label;
}

} // namespace

TEST(LayoutHTMLLabelTest, DefaultHeightIsTheTextHeight)
{
    TGridFixture F(600, 400);
    auto* Label = AddHTMLLabel(F, QStringLiteral("col-6"), QStringLiteral("one<br>two"));
    EXPECT_FLOAT_EQ(F.Grid->GetControlDefaultHeight(Label), Label->CalculateTextHeight());
    // Once the label has asked for a height, the request wins.
    Label->SetLineSpacing(2);
    EXPECT_FLOAT_EQ(F.Grid->GetControlDefaultHeight(Label), Label->Height());

    // The grid's own default wins once it is changed from 32.
    TGridFixture G(600, 400);
    G.Grid->SetDefaultControlHeight(50);
    EXPECT_FLOAT_EQ(G.Grid->GetControlDefaultHeight(AddHTMLLabel(G, QStringLiteral("col-6"), QStringLiteral("x"))), 50);
}

TEST(LayoutHTMLLabelTest, HeightClassesFixTheHeightOnlyInAGrid)
{
    TGridFixture F(600, 400);
    const struct {
        const char* Classes;
        bool Fixed;
    } Cases[] = {
        { "col-12 h-auto", false }, { "h-50 col-12", true }, { "col-12", false },
        { "h-50 col-12 h-auto", false }, // the last height class counts
    };
    for (const auto& C : Cases) {
        auto* Label = AddHTMLLabel(F, QString::fromUtf8(C.Classes), QStringLiteral("x"));
        EXPECT_EQ(Label->HeightFixedByCSS(), C.Fixed) << C.Classes;
    }
}

TEST(LayoutHTMLLabelTest, AWrappingLabelKeepsItsHeightInARow)
{
    for (const bool Wrapping : { true, false }) {
        SCOPED_TRACE(Wrapping ? "wrapping" : "not wrapping");
        TGridFixture F(600, 400);
        F.Grid->SetEqualRowHeights(true);
        F.Add(QStringLiteral("col-6"), 90);
        auto* Label = AddHTMLLabel(F, QStringLiteral("col-6"), QStringLiteral("short text"), Wrapping);
        F.Grid->RefreshLayout();
        std::unique_ptr<fw::TBitmap> Shot(Label->MakeScreenshot());
        F.Grid->RefreshLayout();
        if (Wrapping)
            EXPECT_FLOAT_EQ(Label->Height(), Label->CalculateTextHeight()); // its painted content height
        else
            EXPECT_FLOAT_EQ(Label->Height(), 90); // stretched to its row
    }
}

TEST(LayoutHTMLLabelTest, AutoSizeAsksTheGridForItsContentHeight)
{
    TGridFixture F(600, 400);
    auto* Label = AddHTMLLabel(
        F, QStringLiteral("col-3"), QString(QStringLiteral("several words that wrap ")).repeated(8), true);
    F.Grid->RefreshLayout();
    std::unique_ptr<fw::TBitmap> Shot(Label->MakeScreenshot());
    EXPECT_GT(Label->Height(), 40);
    EXPECT_FLOAT_EQ(F.Grid->GetChildControlHeight(Label), Label->Height());
    EXPECT_FLOAT_EQ(Label->CalculateTextHeight(), Label->Height());
}
