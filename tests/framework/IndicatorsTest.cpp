// The progress bar and the activity indicator: what the bar draws for a value and a range (and
// that it draws no proportion for an empty range), and the indicator spinning through its style's
// "ani" animation on the framework clock.

#include "framework/Indicators.h"
#include "framework/Animations.h"
#include "framework/Clock.h"
#include "framework/FormStreams.h"
#include "framework/Forms.h"
#include "framework/Panels.h"
#include "framework/Styles.h"

#include "tests/PixelProbe.h"

#include <gtest/gtest.h>

#include <memory>

using namespace fw;

namespace {

// Each test gets its own 300 by 200 form, and the controls are created with that form as owner, so
// the form's Free in TearDown releases those a test has not freed itself. What is drawn is checked
// by taking a screenshot of the form and comparing single pixels with the palette of the look in
// use. Motion is checked by moving TClock on by hand, so no test waits for real time. The clock is
// reached through static calls rather than the fixture, so the tests that start an animation also
// check that nothing is left pending on it.
class IndicatorsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = new TForm(nullptr);
        Form->SetClientSize(300, 200);
    }
    void TearDown() override { Form->Free(); }

    /// How many pixels of row Y, from X0 to X1, show Color.
    int32_t CountInRow(int32_t Y, int32_t X0, int32_t X1, TAlphaColor Color)
    {
        // The caller owns the bitmap MakeScreenshot returns. X1 itself is not counted, so 0 to 200
        // covers exactly a bar 200 wide.
        std::unique_ptr<TBitmap> Shot(Form->MakeScreenshot());
        int32_t N = 0;
        for (int32_t X = X0; X < X1; ++X)
            N += PixelAt(*Shot, X, Y) == Color;
        return N;
    }

    TForm* Form = nullptr;
};

} // namespace

TEST_F(IndicatorsTest, ProgressBarFillsItsShareAndNothingForAnEmptyRange)
{
    auto* Bar = new TProgressBar(Form);
    Bar->SetParent(Form);
    Bar->SetBounds(0, 10, 200, 20);
    const TAlphaColor Accent = StylePalette(TStyleLook::Light).Accent;
    const struct {
        float Min, Max, Value;
        // Worked out as 200 * (Value - Min) / (Max - Min): 25 in 0..100 gives 50, and 100 in
        // 50..150 gives 100, where a share measured from zero would give about 133.
        int32_t Filled; // accent pixels along the bar's middle row
    } Cases[] = {
        { 0, 100, 0, 0 }, { 0, 100, 25, 50 }, { 0, 100, 100, 200 }, { 0, 100, 150, 200 }, // beyond Max: full
        { 0, 100, -5, 0 }, // below Min: empty
        { 50, 150, 100, 100 }, // counted from Min
        { 0, 0, 40, 0 }, // an empty range shows no proportion...
        { 10, 5, 7, 0 }, // ...nor does an inverted one
    };
    // One bar serves all the cases, so each also starts from the range and value the previous one
    // left. Row 20 is the middle of a bar that spans rows 10 to 30.
    for (const auto& C : Cases) {
        SCOPED_TRACE(testing::Message() << C.Min << ".." << C.Max << " at " << C.Value);
        Bar->SetMin(C.Min);
        Bar->SetMax(C.Max);
        Bar->SetValue(C.Value);
        // The rounded ends lose a pixel or so to antialiasing.
        EXPECT_NEAR(CountInRow(20, 0, 200, Accent), C.Filled, 2);
    }
    // The value is kept while the range is empty and shows again once it is back.
    Bar->SetMin(0);
    Bar->SetMax(0);
    Bar->SetValue(40);
    EXPECT_TRUE(Bar->IndicatorRect().IsEmpty());
    // Only Max changes here, so the 40 set during the empty range must have survived unclamped: 40
    // of 100 over a width of 200 is 80. The rectangle is in the bar's own coordinates, hence a top
    // of 0 although the bar sits at 10.
    Bar->SetMax(100);
    EXPECT_EQ(Bar->IndicatorRect(), TRectF(0, 0, 80, 20));
    // Vertical bars fill from the bottom.
    Bar->SetOrientation(TOrientation::Vertical);
    // The bounds are still 200 by 20, so 40 percent of the height is 8 and the fill runs from 12
    // down to 20 across the full width.
    EXPECT_EQ(Bar->IndicatorRect(), TRectF(0, 12, 200, 20));
}

TEST_F(IndicatorsTest, ProgressBarTrackTakesTheLookOfTheStyle)
{
    auto* Bar = new TProgressBar(Form);
    Bar->SetParent(Form);
    Bar->SetBounds(0, 10, 200, 20);
    // No range is set, so this leans on the default one. The samples at 50 and 150 need the fill
    // to end somewhere between them.
    Bar->SetValue(50);
    for (TStyleLook Look : { TStyleLook::Light, TStyleLook::Dark }) {
        SCOPED_TRACE(int(Look));
        auto* Book = new TStyleBook(Form);
        Book->SetLook(Look);
        Form->SetStyleBook(Book);
        const TStylePalette& P = StylePalette(Look);
        std::unique_ptr<TBitmap> Shot(Form->MakeScreenshot());
        EXPECT_EQ(PixelAt(*Shot, 50, 20), P.Accent);
        EXPECT_EQ(PixelAt(*Shot, 150, 20), P.ControlFill);
        // Row 40 lies below the bar, which ends at 30, so this pixel is the form's own background.
        EXPECT_EQ(PixelAt(*Shot, 150, 40), P.Background);
        // The book is detached before it is freed, so the form is not left drawing with a dead
        // one.
        Form->SetStyleBook(nullptr);
        Book->Free();
    }
}

TEST_F(IndicatorsTest, AniIndicatorSpinsOnlyWhileEnabledAndVisible)
{
    auto* Ani = new TAniIndicator(Form);
    Ani->SetParent(Form);
    Ani->SetBounds(10, 10, 40, 40);
    EXPECT_FALSE(Ani->Enabled()); // idle until asked
    // Loading the style by hand makes the animation and the turning part available while the
    // indicator is still disabled, so the idle state can be checked first.
    Ani->ApplyStyleLookup();
    ASSERT_NE(Ani->Animation(), nullptr);
    TControl* Look = Ani->ResourceControl();
    ASSERT_NE(Look, nullptr);
    TClock::Advance(100);
    EXPECT_FALSE(Ani->IsSpinning());
    EXPECT_EQ(Look->RotationAngle(), 0);

    Ani->SetEnabled(true);
    EXPECT_TRUE(Ani->IsSpinning());
    TClock::Advance(250);
    const float Turned = Look->RotationAngle();
    EXPECT_GT(Turned, 0);
    TClock::Advance(250);
    // Only a difference is asked for, so an angle that wrapped round to a smaller value would pass
    // too.
    EXPECT_NE(Look->RotationAngle(), Turned);

    // Enabled is not touched while hiding and showing, so the spin has to resume from visibility
    // alone.
    Ani->SetVisible(false);
    EXPECT_FALSE(Ani->IsSpinning());
    Ani->SetVisible(true);
    EXPECT_TRUE(Ani->IsSpinning());
    Ani->SetEnabled(false);
    EXPECT_FALSE(Ani->IsSpinning());
    EXPECT_EQ(TClock::PendingCount(), 0);

    // Enabled before the style was ever loaded: it loads and spins at once.
    auto* Early = new TAniIndicator(Form);
    Early->SetParent(Form);
    Early->SetEnabled(true);
    EXPECT_TRUE(Early->IsSpinning());
    // Freed while still spinning: the count below is zero only if destruction also takes the
    // animation off the clock. The first indicator is already stopped and adds nothing to it.
    Early->Free();
    EXPECT_EQ(TClock::PendingCount(), 0);
}

TEST_F(IndicatorsTest, AniIndicatorEnabledInAStreamSpinsOnceLoaded)
{
    // The reader has to find TForm and TAniIndicator by the names in the text, so registration
    // comes first.
    RegisterFrameworkClasses();
    const QString Text = QStringLiteral("object AniForm: TForm\n"
                                        "  object Busy: TAniIndicator\n"
                                        "    Enabled = True\n"
                                        "    Style = Circular\n"
                                        "  end\n"
                                        "  object Idle: TAniIndicator\n"
                                        "  end\n"
                                        "end\n");
    std::unique_ptr<TComponent, void (*)(TComponent*)> Root(ReadComponentText(Text), [](TComponent* C) { C->Free(); });
    ASSERT_TRUE(Root);
    auto* Busy = dynamic_cast<TAniIndicator*>(Root->FindComponent(QStringLiteral("Busy")));
    auto* Idle = dynamic_cast<TAniIndicator*>(Root->FindComponent(QStringLiteral("Idle")));
    ASSERT_TRUE(Busy && Idle);
    EXPECT_TRUE(Busy->IsSpinning());
    EXPECT_EQ(Busy->Style(), TAniIndicatorStyle::Circular);
    EXPECT_FALSE(Idle->Enabled());
    EXPECT_FALSE(Idle->IsSpinning());
    const QString Written = WriteComponentText(Root.get());
    // The single match is Busy's. Idle keeps the default of False, which the writer leaves out.
    EXPECT_EQ(Written.count(QStringLiteral("Enabled = True")), 1);
    EXPECT_FALSE(Written.contains(QStringLiteral("Enabled = False")));
    // Busy is spinning until this point, so the tree must be gone before the clock is checked.
    Root.reset();
    EXPECT_EQ(TClock::PendingCount(), 0);
}

TEST_F(IndicatorsTest, AniIndicatorStyleChoosesTheLookAndDesignTimeStaysStill)
{
    auto* Ani = new TAniIndicator(Form);
    Ani->SetParent(Form);
    Ani->ApplyStyleLookup();
    TControl* Spokes = dynamic_cast<TControl*>(Ani->FindStyleResource(QStringLiteral("indicator")));
    TControl* Ring = dynamic_cast<TControl*>(Ani->FindStyleResource(QStringLiteral("circular")));
    ASSERT_TRUE(Spokes && Ring);
    EXPECT_TRUE(Spokes->Visible());
    EXPECT_FALSE(Ring->Visible());
    // The two pointers found above are used again afterwards, so a change of Style must switch the
    // visibility of the loaded parts rather than load new ones.
    Ani->SetStyle(TAniIndicatorStyle::Circular);
    EXPECT_FALSE(Spokes->Visible());
    EXPECT_TRUE(Ring->Visible());

    auto* Designed = new TAniIndicator(Form);
    // Set before the parent and Enabled, so the indicator already counts as being designed when it
    // is asked to spin.
    Designed->SetDesigning(true);
    Designed->SetParent(Form);
    Designed->SetEnabled(true);
    EXPECT_FALSE(Designed->IsSpinning());
}

TEST_F(IndicatorsTest, PanelsAndToolBarsDrawTheirStyle)
{
    auto* Bar = new TToolBar(Form);
    Bar->SetParent(Form);
    EXPECT_EQ(Bar->BoundsRect(), TRectF(0, 0, 300, 40)); // aligned to the top
    auto* Panel = new TPanel(Form);
    Panel->SetParent(Form);
    Panel->SetBounds(10, 60, 100, 100);
    for (TStyleLook Look : { TStyleLook::Light, TStyleLook::Dark }) {
        SCOPED_TRACE(int(Look));
        auto* Book = new TStyleBook(Form);
        Book->SetLook(Look);
        Form->SetStyleBook(Book);
        const TStylePalette& P = StylePalette(Look);
        std::unique_ptr<TBitmap> Shot(Form->MakeScreenshot());
        EXPECT_EQ(PixelAt(*Shot, 150, 20), P.HeaderFill);
        // The centre of the panel, which spans 10 to 110 across and 60 to 160 down. It need only
        // differ from the background; no exact colour is fixed.
        EXPECT_NE(PixelAt(*Shot, 60, 110), P.Background);
        EXPECT_EQ(PixelAt(*Shot, 200, 110), P.Background);
        Form->SetStyleBook(nullptr);
        Book->Free();
    }
}
