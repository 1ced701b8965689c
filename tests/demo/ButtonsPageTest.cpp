// The buttons page opened through the main form: the sample button as the page first shows it,
// and restyled by the style list and the size and layout choice buttons.

#include "demo/Frame_Buttons.h"

#include "controls/Quarvel.AdvancedButton.h"
#include "core/Quarvel.Controls.h"
#include "framework/Strings.h"
#include "richtext/Quarvel.AdvancedHTMLLabel.h"

#include "tests/demo/DemoPageFixture.h"

using namespace Quarvel;

namespace {

class ButtonsPageTest : public DemoPage::TDemoPageTest {
protected:
    void SetUp() override
    {
        TDemoPageTest::SetUp();
        ASSERT_TRUE(Open<TFR_Buttons>(&TQuarvelDemoForm::actButtonsExecute, "tiButtons"));
        Sample = Part<TQuarvelAdvancedButton>("butSample");
        StyleList = Part<TQuarvelComboBox>("cmbButtonStyle");
    }
    void Click(const char* Button) { Part<TQuarvelAdvancedButton>(Button)->Click(); }

    TQuarvelAdvancedButton* Sample = nullptr;
    TQuarvelComboBox* StyleList = nullptr;
};

TEST_F(ButtonsPageTest, TheSampleStartsAsAPrimaryDefaultButtonWithImageAndText)
{
    // The stored form holds "Outline Primary (Large)"; the page restyles it at once.
    EXPECT_EQ(Sample->Text(), QStringLiteral("Sample Button"));
    EXPECT_EQ(Sample->ButtonStyle(), TQuarvelButtonStyle::bsPrimary);
    EXPECT_EQ(Sample->ButtonSize(), TQuarvelButtonSize::bsDefault);
    EXPECT_EQ(Sample->ButtonLayout(), TQuarvelButtonLayout::blImageAndText);
    EXPECT_TRUE(Part<TQuarvelAdvancedButton>("butDefault")->IsSelected());
    EXPECT_TRUE(Part<TQuarvelAdvancedButton>("butLayoutImageAndText")->IsSelected());

    const QStringList Names = StyleList->Items()->ToStringList();
    ASSERT_EQ(Names.size(), 17);
    EXPECT_EQ(Names.first(), QStringLiteral("Dark"));
    EXPECT_EQ(Names.last(), QStringLiteral("Warning"));
    EXPECT_EQ(StyleList->ItemIndex(), Names.indexOf(QStringLiteral("Primary")));
}

TEST_F(ButtonsPageTest, TheStyleListAndTheChoiceButtonsRestyleTheSample)
{
    StyleList->SetItemIndex(StyleList->Items()->IndexOf(QStringLiteral("Outline Warning")));
    EXPECT_EQ(Sample->ButtonStyle(), TQuarvelButtonStyle::bsOutlineWarning);

    Click("butSmall");
    EXPECT_EQ(Sample->ButtonSize(), TQuarvelButtonSize::bsSmall);
    EXPECT_EQ(Sample->ButtonStyle(), TQuarvelButtonStyle::bsOutlineWarning);
    EXPECT_FALSE(Part<TQuarvelAdvancedButton>("butDefault")->IsSelected());

    Click("butLayoutTextOnly");
    EXPECT_EQ(Sample->ButtonLayout(), TQuarvelButtonLayout::blTextOnly);
    Click("butLayoutImage");
    EXPECT_EQ(Sample->ButtonLayout(), TQuarvelButtonLayout::blImageOnly);
    Click("butLarge");
    EXPECT_EQ(Sample->ButtonSize(), TQuarvelButtonSize::bsLarge);
    EXPECT_FALSE(Part<TQuarvelAdvancedButton>("butSmall")->IsSelected());
}

// Widened past the breakpoint where the wrapped labels fit fewer lines, the page flipped for good
// between the height a width change estimated for a label and the one its paint laid out: each
// showed or hid the page's scroll bar, which changed the width back, and every paint drew the label
// where its grid had just moved it from (its text above its bounds, a gap where it belonged).
TEST_F(ButtonsPageTest, WideningThePageBringsTheWrappedLabelsToRest)
{
    const char* Names[] = { "lblGroups", "lblImages", "lblGrouped" };
    for (const float Width : { 982.0f, 1100.0f }) {
        Form->SetWidth(Width);
        Settle();
        for (const char* Name : Names) {
            auto* Label = Part<TQuarvelAdvancedHTMLLabel>(Name);
            ASSERT_TRUE(Label) << Name;
            const fw::TRectF Before = Label->AbsoluteRect();
            const float Laid = Label->CalculateTextHeight();
            // A paint more moves nothing, and the height is the one the layout gives.
            std::unique_ptr<fw::TBitmap>(Frame->MakeScreenshot());
            const fw::TRectF After = Label->AbsoluteRect();
            EXPECT_TRUE(After == Before) << Name << " at " << Width << ": top " << Before.Top << " -> " << After.Top
                                         << ", height " << Before.Height() << " -> " << After.Height();
            EXPECT_NEAR(After.Height(), Laid, 0.5f) << Name << " at " << Width;
        }
    }
}

} // namespace
