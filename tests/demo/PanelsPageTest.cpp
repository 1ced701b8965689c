/*
 * Opens the panels page through the main form and checks how its panels size, collapse and push
 * their neighbours. The fixture opens the page before each test; a test then finds parts by name,
 * clicks a link, a header strip or a switch track, and calls Settle before it reads the new state.
 * The tests build on what the form stores, such as one panel that starts collapsed and a group
 * whose first panel starts open.
 */
#include "DemoPageFixture.h"

#include "controls/Quarvel.AdvancedPanel.h"
#include "controls/Quarvel.AdvancedSwitch.h"
#include "demo/Frame_Panels.h"
#include "richtext/Quarvel.AdvancedHTMLLabel.h"

using namespace DemoPage;
using namespace Quarvel;

namespace {

class PanelsPageTest : public TDemoPageTest {
protected:
    void SetUp() override
    {
        TDemoPageTest::SetUp();
        // A fatal failure here keeps the test body from running, so the tests can count on the
        // page being open.
        ASSERT_TRUE(Open<TFR_Panels>(&TQuarvelDemoForm::actPanelsExecute, "tiPanels"));
    }
    TQuarvelAdvancedPanel* Panel(const char* Name) const { return Part<TQuarvelAdvancedPanel>(Name); }
    // The sum compares with another control's Y only when both positions are measured from the
    // same origin.
    float Bottom(fw::TControl* C) const { return C->Position()->Y() + C->Height(); }
};

} // namespace

TEST_F(PanelsPageTest, HereLinkAddsALineEachTimeAndThePanelGrows)
{
    auto* Label = Part<TQuarvelAdvancedHTMLLabel>("QuarvelAdvancedHTMLLabel11");
    TQuarvelAdvancedPanel* Growing = Panel("QuarvelAdvancedPanel12");
    TQuarvelAdvancedPanel* NextRow = Panel("QuarvelAdvancedPanel10");
    // The link handler is checked as well, because the test calls it directly instead of clicking
    // the drawn link.
    ASSERT_TRUE(Label && Growing && NextRow && Label->OnLinkClicked());
    // Taller than its fixed-height neighbour, the panel alone decides where the next row starts.
    ASSERT_GT(Growing->Height(), Panel("QuarvelAdvancedPanel13")->Height());

    // A link name the page does not know comes first, while the count of added lines is still
    // zero, so the exact counts below start clean.
    Label->OnLinkClicked()(Label, QStringLiteral("elsewhere"), QStringLiteral("x"));
    EXPECT_FALSE(Label->HTMLSource().contains(QStringLiteral("Another new line added")));

    for (int32_t Click = 1; Click <= 3; ++Click) {
        const float LabelBefore = Label->Height();
        const float PanelBefore = Growing->Height();
        const float NextRowBefore = NextRow->Position()->Y();
        Label->OnLinkClicked()(Label, QStringLiteral("addtext"), QStringLiteral("here"));
        Settle();
        EXPECT_EQ(Label->HTMLSource().count(QStringLiteral("<br>Another new line added")), Click);
        EXPECT_GT(Label->Height(), LabelBefore) << "click " << Click;
        EXPECT_GT(Growing->Height(), PanelBefore) << "click " << Click;
        EXPECT_GT(NextRow->Position()->Y(), NextRowBefore) << "click " << Click;
        // Moving down is not enough: the next row must also start at or below the grown panel's
        // bottom edge, or the two would overlap.
        EXPECT_GE(NextRow->Position()->Y(), Bottom(Growing)) << "click " << Click;
    }
}

TEST_F(PanelsPageTest, AutoSizeSwitchTurnsThePanelsAutoHeightOffAndOn)
{
    TQuarvelAdvancedPanel* Switched = Panel("QuarvelAdvancedPanel10");
    auto* Switch = Part<TQuarvelAdvancedSwitch>("swAutoSize");
    ASSERT_TRUE(Switched && Switch);
    EXPECT_FALSE(Switched->IsExpanded());
    auto* Inner = Part<fw::TControl>("QuarvelLayout1");
    EXPECT_FALSE(Inner->Visible()) << "a collapsed panel hides what it holds";
    Switched->HeaderStrip()->Click();
    Settle();
    ASSERT_TRUE(Switched->IsExpanded());
    ASSERT_TRUE(Inner->Visible());
    // Measured with the panel open and auto height on; the last switch click must bring back
    // exactly this height.
    const float ContentHeight = Switched->Height();
    EXPECT_GT(ContentHeight, Switched->HeaderHeight());

    // The switch starts off while the panel's auto height is on: the first click turns both on.
    Switch->Track()->Click();
    Settle();
    EXPECT_TRUE(Switch->IsOn());
    EXPECT_TRUE(Switched->AutoHeight());

    Switch->Track()->Click();
    Settle();
    EXPECT_FALSE(Switch->IsOn());
    EXPECT_FALSE(Switched->AutoHeight());
    // The class the form stored comes back in place of the content height.
    EXPECT_TRUE(Switched->QuarvelCSS()->CSSClasses().contains(QStringLiteral("h-40px")))
        << Switched->QuarvelCSS()->CSSClasses().toStdString();

    Switch->Track()->Click();
    Settle();
    EXPECT_TRUE(Switched->AutoHeight());
    EXPECT_FLOAT_EQ(Switched->Height(), ContentHeight);
    EXPECT_FALSE(Switched->QuarvelCSS()->CSSClasses().contains(QStringLiteral("h-40px")));

    // A click on the switch's bare surface runs the page's handler instead of toggling.
    Switch->Click();
    EXPECT_TRUE(Switch->IsOn());
    EXPECT_TRUE(Switched->AutoHeight());
}

TEST_F(PanelsPageTest, OpeningOnePanelOfTheGroupClosesTheOthers)
{
    TQuarvelAdvancedPanel* Group[]
        = { Panel("QuarvelAdvancedPanel15"), Panel("QuarvelAdvancedPanel16"), Panel("QuarvelAdvancedPanel11") };
    for (TQuarvelAdvancedPanel* P : Group)
        ASSERT_TRUE(P);
    // Reads the states afresh on each call, in the order of Group, so that a whole list can be
    // compared at once.
    const auto Open = [&] {
        QList<bool> States;
        for (TQuarvelAdvancedPanel* P : Group)
            States << P->IsExpanded();
        return States;
    };
    EXPECT_EQ(Open(), QList<bool>({ true, false, false }));
    // Panel 1 is open at the start, so the order 2, 3, 1 makes each click land on a closed panel.
    for (int32_t I : { 1, 2, 0 }) {
        Group[I]->HeaderStrip()->Click();
        Settle();
        QList<bool> Expected { false, false, false };
        Expected[I] = true;
        EXPECT_EQ(Open(), Expected) << "opened panel " << I + 1;
    }
}
