/*
 * Opens the About page through the main form's action and checks its HTML label in two steps:
 * first the text, the layout and the image list found on the main form, then the link handler. The
 * handler is called directly with link targets, and the resulting messages are compared with a
 * table, so no mouse clicks or browser are involved.
 */
#include "DemoPageFixture.h"

#include "demo/Frame_About.h"
#include "framework/ImageList.h"
#include "richtext/Quarvel.AdvancedHTMLLabel.h"

using namespace DemoPage;
using namespace Quarvel;

TEST_F(TDemoPageTest, AboutPageShowsItsTextWithThePicturesOfTheMainForm)
{
    auto* Page = Open<TFR_About>(&TQuarvelDemoForm::actAboutExecute, "tiAbout");
    ASSERT_TRUE(Page);
    auto* Label = Part<TQuarvelAdvancedHTMLLabel>("QuarvelAdvancedHTMLLabel1");
    ASSERT_TRUE(Label);
    // The label's image list lives on the main form: the reference is fixed up across forms.
    EXPECT_EQ(Label->ImageList(), Form->FindComponent(QStringLiteral("ImageList2")));
    EXPECT_TRUE(Label->HTMLSource().contains(QStringLiteral("src=\"LogoTransparent\"")));
    EXPECT_GT(Label->Height(), 200) << "the long text was laid out at its own height";
}

TEST_F(TDemoPageTest, AboutPageLinksShowTheirMessagesAndTheWebLinkNone)
{
    Open<TFR_About>(&TQuarvelDemoForm::actAboutExecute, "tiAbout");
    auto* Label = Part<TQuarvelAdvancedHTMLLabel>("QuarvelAdvancedHTMLLabel1");
    ASSERT_TRUE(Label && Label->OnLinkClicked());
    const struct {
        const char* Href;
        const char* Shown; // nullptr: no message
    } Cases[] = {
        { "action1", "Action 1 clicked!" }, { "help", "Help" },
        { "https://quarvel.dev", nullptr }, // the text's own link opens nothing
        { "Help", nullptr }, // targets are compared exactly
    };
    for (const auto& C : Cases) {
        // Messages collects across calls, so without this a case that expects none would see the
        // previous one's text.
        Messages.clear();
        Label->OnLinkClicked()(Label, QLatin1String(C.Href), QStringLiteral("text"));
        EXPECT_EQ(Messages, C.Shown ? QStringList { QLatin1String(C.Shown) } : QStringList()) << C.Href;
    }
}
