// The buttons page opened through the main form: the sample button as the page first shows it,
// and restyled by the style list and the size and layout choice buttons.

#include "demo/Frame_Buttons.h"

#include "controls/Quarvel.AdvancedButton.h"
#include "core/Quarvel.Controls.h"
#include "framework/Strings.h"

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

} // namespace
