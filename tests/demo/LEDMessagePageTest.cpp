// The LED sign page opened through the main form: the signs' first texts, the status line as the
// main sign pauses, resumes and completes passes, and the controls that drive the sign.

#include "demo/Frame_LEDMessage.h"

#include "controls/Quarvel.AdvancedButton.h"
#include "controls/Quarvel.AdvancedSwitch.h"
#include "core/Quarvel.Controls.h"
#include "dataviews/Quarvel.LEDMatrix.h"
#include "input/Quarvel.NumericStepper.h"

#include "tests/demo/DemoPageFixture.h"

using namespace Quarvel;

namespace {

// SetUp opens the page by running the form's action and keeps the main sign, so each test starts
// on a sign that is scrolling with no pass completed. The tests then act on the page's controls by
// name and compare what the sign and the status line report.
class LEDMessagePageTest : public DemoPage::TDemoPageTest {
protected:
    void SetUp() override
    {
        TDemoPageTest::SetUp();
        Page = Open<TFR_LEDMessage>(&TQuarvelDemoForm::actLEDMessageExecute, "tiLEDMessage");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use Page
        // without checking it again.
        ASSERT_TRUE(Page);
        Sign = Part<TQuarvelLEDMatrix>("ledMain");
    }
    QString Status() const { return Part<TQuarvelLabel>("lblLEDStatus")->Text(); }
    // The caller gives the word and the pass count, while both column figures are read from the
    // sign. The expected text therefore fits whatever width the message takes, and the tests check
    // that the page reports the sign's own figures.
    QString StatusOf(const char* Word, int32_t Passes) const
    {
        return QStringLiteral("Sign: %1   Passes: %2   Message: %3 dot columns, display: %4")
            .arg(QLatin1String(Word))
            .arg(Passes)
            .arg(Sign->MessageColumns())
            .arg(Sign->VisibleColumns());
    }
    void Click(const char* Button) { Part<TQuarvelAdvancedButton>(Button)->Click(); }

    TFR_LEDMessage* Page = nullptr;
    TQuarvelLEDMatrix* Sign = nullptr;
};

TEST_F(LEDMessagePageTest, OpensWithItsTextsAndTheSignsValuesInTheControls)
{
    EXPECT_EQ(Sign->Text(), QStringLiteral("Welcome to Quarvel \u2665"));
    EXPECT_EQ(Part<TQuarvelEdit>("edtMessage")->Text(), Sign->Text());
    EXPECT_EQ(Part<TQuarvelLEDMatrix>("ledOpen")->Text(), QStringLiteral("OPEN"));
    EXPECT_TRUE(Part<TQuarvelAdvancedSwitch>("swScroll")->IsOn());
    EXPECT_TRUE(Part<TQuarvelAdvancedSwitch>("swDirection")->IsOn());
    EXPECT_EQ(Part<TQuarvelNumericStepper>("stpPause")->Value(), 2);
    EXPECT_EQ(Part<TQuarvelNumericStepper>("stpSpeed")->Value(), 20);
    EXPECT_EQ(Part<TQuarvelAdvancedButton>("butPulse")->ButtonStyle(), TQuarvelButtonStyle::bsPrimary);
    EXPECT_EQ(Part<TQuarvelAdvancedButton>("butGlow")->ButtonStyle(), TQuarvelButtonStyle::bsSecondary);
    EXPECT_EQ(Status(), StatusOf("scrolling", 0));
}

TEST_F(LEDMessagePageTest, TheStatusFollowsPausesAndCountsEachCompletedPass)
{
    int32_t PausesSeen = 0;
    bool WasPaused = false;
    // The clock moves 50 ms a step and the loop ends as soon as the second pass is counted. The
    // limit of 2000 steps, 100 seconds of clock time, only keeps a sign that never completes a
    // pass from hanging the test.
    for (int32_t Step = 0; Step < 2000 && Page->Passes() < 2; ++Step) {
        fw::TClock::Advance(50);
        const bool Paused = Status().startsWith(QStringLiteral("Sign: paused"));
        // Only the step on which a pause begins adds one. Readings of false, true, true, false
        // count as one pause, however many steps it lasts.
        PausesSeen += Paused && !WasPaused;
        WasPaused = Paused;
    }
    EXPECT_EQ(Page->Passes(), 2);
    EXPECT_EQ(PausesSeen, 2); // each pass waits at the centre once
    EXPECT_EQ(Status(), StatusOf("scrolling", 2));

    // A new message starts the count again.
    Click("butShow");
    EXPECT_EQ(Page->Passes(), 0);
}

TEST_F(LEDMessagePageTest, AnEmptyMessageBlanksTheSignAndScrollingOffShowsStill)
{
    Part<TQuarvelEdit>("edtMessage")->SetText(QString());
    Click("butShow");
    EXPECT_EQ(Sign->Text(), QString());
    EXPECT_EQ(Sign->MessageColumns(), 0);
    // The status word follows the scroll setting and not the content: a sign with 0 message
    // columns still reports that it is scrolling.
    EXPECT_EQ(Status(), StatusOf("scrolling", 0));

    Part<TQuarvelAdvancedSwitch>("swScroll")->SetIsOn(false);
    EXPECT_FALSE(Sign->ScrollDisplay());
    EXPECT_EQ(Status(), StatusOf("still", 0));
}

TEST_F(LEDMessagePageTest, TheControlsDriveTheMainSign)
{
    Part<TQuarvelAdvancedSwitch>("swDirection")->SetIsOn(false);
    EXPECT_EQ(Sign->ScrollDirection(), TQuarvelScrollDirection::sdLeftToRight);
    Part<TQuarvelAdvancedSwitch>("swEmphasise")->SetIsOn(false);
    EXPECT_FALSE(Sign->Emphasise());
    Part<TQuarvelNumericStepper>("stpPause")->SetValue(7);
    EXPECT_EQ(Sign->ScrollPauseTime(), 7);
    Part<TQuarvelNumericStepper>("stpSpeed")->SetValue(45);
    EXPECT_EQ(Sign->ScrollSpeed(), 45);

    // Pulse comes last because its button is already the primary one when the page opens. Clicked
    // first, it would pass even if the click did nothing.
    const struct {
        const char* Button;
        TQuarvelEmphasisStyle Style;
    } Effects[] = { { "butFlash", TQuarvelEmphasisStyle::esFlash }, { "butColour", TQuarvelEmphasisStyle::esColour },
        { "butGlow", TQuarvelEmphasisStyle::esGlow }, { "butPulse", TQuarvelEmphasisStyle::esPulse } };
    for (const auto& E : Effects) {
        Click(E.Button);
        EXPECT_EQ(Sign->EmphasisStyle(), E.Style) << E.Button;
        EXPECT_EQ(Part<TQuarvelAdvancedButton>(E.Button)->ButtonStyle(), TQuarvelButtonStyle::bsPrimary) << E.Button;
    }
    // Flash was primary after the first click, so this shows that choosing another effect takes
    // the mark away again.
    EXPECT_EQ(Part<TQuarvelAdvancedButton>("butFlash")->ButtonStyle(), TQuarvelButtonStyle::bsSecondary);

    // Each button sets two colours, written as alpha, red, green, blue. 0xFFFF3B1F is both amber's
    // emphasis and red's dots, so only the pair tells the rows apart.
    const struct {
        const char* Button;
        fw::TAlphaColor Dots, Emphasis;
    } Colours[] = { { "butGreen", 0xFF2BFF5A, 0xFFFFE14D }, { "butAmber", 0xFFFFB000, 0xFFFF3B1F },
        { "butBlue", 0xFF3FA9FF, 0xFFFFFFFF }, { "butRed", 0xFFFF3B1F, 0xFFFFB300 } };
    for (const auto& C : Colours) {
        Click(C.Button);
        EXPECT_EQ(Sign->LEDColor(), C.Dots) << C.Button;
        EXPECT_EQ(Sign->EmphasiseColor(), C.Emphasis) << C.Button;
    }
}

} // namespace
