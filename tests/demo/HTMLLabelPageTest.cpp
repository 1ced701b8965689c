/*
 * Opens the HTML label page through the shared page fixture and checks that its label draws
 * pictures from the main form's ImageList2, holds the expected text and has a real height.
 */
#include "DemoPageFixture.h"

#include "demo/Frame_HTMLLabel.h"
#include "richtext/Quarvel.AdvancedHTMLLabel.h"

using namespace DemoPage;
using namespace Quarvel;

TEST_F(TDemoPageTest, HTMLLabelPageShowsItsTextWithThePictureOfTheMainForm)
{
    ASSERT_TRUE(Open<TFR_HTMLLabel>(&TQuarvelDemoForm::actHTMLLabelExecute, "tiHTMLLabel"));
    auto* Label = Part<TQuarvelAdvancedHTMLLabel>("QuarvelAdvancedHTMLLabel1");
    ASSERT_TRUE(Label);
    EXPECT_EQ(Label->ImageList(), Form->FindComponent(QStringLiteral("ImageList2")));
    EXPECT_TRUE(Label->PlainText().contains(QStringLiteral("LayoutIndex")));
    EXPECT_GT(Label->Height(), 100);
}
