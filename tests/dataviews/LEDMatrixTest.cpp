// The LED sign: its dot grid, where the text stands, the scroll pass and its pause, the emphasis
// on the clock, the timer's on/off rule, streaming and the painted dots.

#include "dataviews/Quarvel.LEDMatrix.h"

#include "../PixelProbe.h"
#include "../RecordingScene.h"

#include "core/Quarvel.StyleController.Groups.DataViews.h"
#include "core/Quarvel.StyleController.h"

#include "framework/Animations.h"
#include "framework/Bitmap.h"
#include "framework/Clock.h"
#include "framework/FormStreams.h"
#include "framework/Timer.h"

#include <gtest/gtest.h>

#include <QPointer>

#include <memory>

using namespace Quarvel;
using S = TQuarvelLEDMatrixState;

namespace {

constexpr fw::TAlphaColor Background = 0xFF141414;
constexpr fw::TAlphaColor LED = 0xFFFF3B1F;

// The default 320 x 54 sign: 9 rows of pitch 6 and 53 columns from x0 = 1, so the dot of column a
// and row b is centred on (4 + 6a, 3 + 6b). "Hi" is 9 columns wide; its H fills text rows 0..6.
struct TLEDMatrixFixture : ::testing::Test {
    TRecordingScene Scene { nullptr };
    TQuarvelLEDMatrix* Sign = nullptr;
    int32_t Pauses = 0, Resumes = 0, Cycles = 0;

    void SetUp() override
    {
        Scene.SetBounds(0, 0, 2400, 200);
        Sign = new TQuarvelLEDMatrix(&Scene);
        Sign->SetParent(&Scene);
        Sign->SetOnScrollPause(fw::TNotifyEvent([this](fw::TObject*) { ++Pauses; }));
        Sign->SetOnScrollResume(fw::TNotifyEvent([this](fw::TObject*) { ++Resumes; }));
        Sign->SetOnScrollCycle(fw::TNotifyEvent([this](fw::TObject*) { ++Cycles; }));
        Sign->SetText(QStringLiteral("Hi"));
    }

    static void AdvanceMs(double Ms) { fw::TClock::Advance(Ms); }

    fw::TAlphaColor Pixel(int32_t X, int32_t Y)
    {
        std::unique_ptr<fw::TBitmap> Shot(Sign->MakeScreenshot());
        return PixelAt(*Shot, X, Y);
    }
    static int32_t DotX(int32_t Column) { return 4 + 6 * Column; }
    static int32_t DotY(int32_t Row) { return 3 + 6 * Row; }
};

} // namespace

TEST_F(TLEDMatrixFixture, GridOfTheDefaultSign)
{
    EXPECT_FLOAT_EQ(Sign->Width(), 320);
    EXPECT_FLOAT_EQ(Sign->Height(), 54);
    EXPECT_EQ(Sign->VisibleColumns(), 53);
    EXPECT_EQ(Sign->MessageColumns(), 9);
    // Columns 0 and 52 are the outermost dots: x0 = 1 leaves one pixel of background each side.
    const fw::TAlphaColor Off = fw::InterpolateColor(Background, LED, 0.14f);
    EXPECT_TRUE(Near(Pixel(DotX(0), DotY(0)), Off));
    EXPECT_TRUE(Near(Pixel(DotX(52), DotY(8)), Off));
    EXPECT_TRUE(Near(Pixel(0, 27), Background));
    EXPECT_TRUE(Near(Pixel(319, 27), Background));

    Sign->SetMarginDots(0); // 7 rows: pitch 54 / 7
    EXPECT_EQ(Sign->VisibleColumns(), int32_t(320 / (54.0 / 7) + 0.001));
    Sign->SetHeight(3.5f); // pitch 0.5: no dots at all
    EXPECT_EQ(Sign->VisibleColumns(), 0);
}

TEST_F(TLEDMatrixFixture, StillTextStandsWhereItsAlignmentSays)
{
    const struct {
        fw::TTextAlign Align;
        int32_t Column;
    } Cases[] = {
        { fw::TTextAlign::Center, 22 }, // (53 - 9) div 2
        { fw::TTextAlign::Trailing, 44 }, // 53 - 9
        { fw::TTextAlign::Leading, 0 },
    };
    for (const auto& C : Cases) {
        Sign->SetTextAlign(C.Align);
        EXPECT_EQ(Sign->FirstDrawnColumn(), C.Column);
        EXPECT_TRUE(Near(Pixel(DotX(C.Column), DotY(1)), LED)); // the H's left column
        EXPECT_FALSE(Near(Pixel(DotX(C.Column), DotY(0)), LED)); // the margin row stays dark
    }
    EXPECT_EQ(Sign->State(), S::lmsStatic);
    // A still sign without emphasis never ticks.
    EXPECT_FALSE(Sign->Timer()->Enabled());
    Scene.Updates.clear();
    AdvanceMs(1000);
    EXPECT_TRUE(Scene.Updates.isEmpty());
}

TEST_F(TLEDMatrixFixture, ScrollPassEntersFromItsSideAndStartsAgain)
{
    Sign->SetScrollDisplay(true);
    EXPECT_EQ(Sign->State(), S::lmsScrolling);
    EXPECT_EQ(Sign->FirstDrawnColumn(), 53); // just beyond the right edge
    EXPECT_TRUE(Sign->Timer()->Enabled());

    // 62 columns at 20 a second: the pass ends after 3.1 s.
    AdvanceMs(3080);
    EXPECT_EQ(Cycles, 0);
    EXPECT_LT(Sign->ScrollPosition(), -8);
    AdvanceMs(40);
    EXPECT_EQ(Cycles, 1);
    EXPECT_GT(Sign->ScrollPosition(), 52);

    // Left to right the text starts left of the sign, with the whole message hidden.
    Sign->SetScrollDirection(TQuarvelScrollDirection::sdLeftToRight);
    EXPECT_EQ(Sign->FirstDrawnColumn(), -9);
    AdvanceMs(3120);
    EXPECT_EQ(Cycles, 2);
    EXPECT_LT(Sign->ScrollPosition(), -8);
}

TEST_F(TLEDMatrixFixture, ScrollingRepaintsOnlyWhenAWholeColumnMoves)
{
    Sign->SetScrollDisplay(true);
    Scene.Updates.clear();
    AdvanceMs(1000); // 62 ticks, 20 columns
    EXPECT_GE(Scene.Updates.size(), 19);
    EXPECT_LE(Scene.Updates.size(), 21);
}

TEST_F(TLEDMatrixFixture, PassPausesOnceAtTheCentre)
{
    Sign->SetScrollPauseTime(2);
    Sign->SetScrollDisplay(true);
    // 53 to 22 is 31 columns: 1.55 s.
    AdvanceMs(1530);
    EXPECT_EQ(Pauses, 0);
    AdvanceMs(40);
    EXPECT_EQ(Pauses, 1);
    EXPECT_EQ(Sign->State(), S::lmsPaused);
    EXPECT_EQ(Sign->FirstDrawnColumn(), 22);
    AdvanceMs(1950);
    EXPECT_EQ(Resumes, 0);
    EXPECT_EQ(Sign->FirstDrawnColumn(), 22);
    AdvanceMs(60);
    EXPECT_EQ(Resumes, 1);
    EXPECT_EQ(Sign->State(), S::lmsScrolling);
    // The rest of the pass runs without a second pause; the next pass pauses again.
    AdvanceMs(1600);
    EXPECT_EQ(Cycles, 1);
    EXPECT_EQ(Pauses, 1);
    AdvanceMs(1600);
    EXPECT_EQ(Pauses, 2);

    // Setting the pause time to 0 ends a running pause.
    Sign->SetScrollPauseTime(0);
    EXPECT_EQ(Resumes, 2);
    EXPECT_EQ(Sign->State(), S::lmsScrolling);
}

TEST_F(TLEDMatrixFixture, MessageWiderThanTheSignPausesAtColumnZero)
{
    Sign->SetText(QStringLiteral("HELLO HELLO HELLO"));
    ASSERT_GT(Sign->MessageColumns(), Sign->VisibleColumns());
    Sign->SetScrollPauseTime(1);
    Sign->SetScrollDisplay(true);
    AdvanceMs(2700); // 53 columns: 2.65 s
    EXPECT_EQ(Pauses, 1);
    EXPECT_EQ(Sign->FirstDrawnColumn(), 0);
}

TEST_F(TLEDMatrixFixture, EmphasisAtChosenTimes)
{
    const int32_t LitX = DotX(22), LitY = DotY(1);
    const fw::TAlphaColor Off = fw::InterpolateColor(Background, LED, 0.14f);
    Sign->SetEmphasise(true);
    EXPECT_TRUE(Sign->Timer()->Enabled());

    // Flash: on for 0.3 s, off for 0.2 s; at 0.35 s the lit dots are dark and the off dots stay.
    Sign->SetEmphasisStyle(TQuarvelEmphasisStyle::esFlash);
    AdvanceMs(112);
    EXPECT_TRUE(Near(Pixel(LitX, LitY), LED));
    AdvanceMs(240);
    EXPECT_TRUE(Near(Pixel(LitX, LitY), Off));
    EXPECT_TRUE(Near(Pixel(DotX(0), DotY(0)), Off));

    // Pulse: full at 0, at its faintest (0.3) half a period (0.45 s) later.
    Sign->SetEmphasisStyle(TQuarvelEmphasisStyle::esPulse);
    EXPECT_TRUE(Near(Pixel(LitX, LitY), LED));
    AdvanceMs(448);
    const fw::TAlphaColor Faint = Pixel(LitX, LitY);
    EXPECT_LT((Faint >> 16) & 0xFF, 0x90u);
    EXPECT_GT((Faint >> 16) & 0xFF, (Off >> 16) & 0xFF);

    // Colour: reaches the emphasis colour after 0.3 s.
    Sign->SetEmphasisStyle(TQuarvelEmphasisStyle::esColour);
    AdvanceMs(320);
    EXPECT_TRUE(Near(Pixel(LitX, LitY), Sign->EmphasiseColor()));

    // Glow: whiter dots half a period (0.6 s) in, with a halo even when Glow is off.
    Sign->SetGlow(false);
    Sign->SetEmphasisStyle(TQuarvelEmphasisStyle::esGlow);
    const fw::TAlphaColor Gap = Pixel(LitX + 3, LitY - 1);
    AdvanceMs(592);
    EXPECT_TRUE(Near(Pixel(LitX, LitY), fw::InterpolateColor(LED, 0xFFFFFFFF, 0.35f), 10));
    EXPECT_GT((Pixel(LitX + 3, LitY - 1) >> 16) & 0xFF, (Gap >> 16) & 0xFF);

    // Scrolling shows no emphasis.
    Sign->SetEmphasisStyle(TQuarvelEmphasisStyle::esFlash);
    Sign->SetScrollDisplay(true);
    Sign->SetTextAlign(fw::TTextAlign::Leading);
    AdvanceMs(352);
    const int32_t First = Sign->FirstDrawnColumn();
    EXPECT_TRUE(Near(Pixel(DotX(First), LitY), LED));
}

TEST_F(TLEDMatrixFixture, OffDotsAndGlow)
{
    // Off dots: the background moved 14 % towards the LED colour, unless set.
    EXPECT_TRUE(Near(Pixel(DotX(5), DotY(4)), 0xFF341915u, 2));
    Sign->SetOffColor(0xFF0000FF);
    EXPECT_TRUE(Near(Pixel(DotX(5), DotY(4)), 0xFF0000FF));
    Sign->SetOffColor(0);

    // Glow: a halo in the gap beside a lit dot, nothing far from the text.
    const int32_t GapX = DotX(22) + 3, GapY = DotY(1) - 1, FarX = DotX(5) + 3;
    const fw::TAlphaColor Halo = Pixel(GapX, GapY), FarOn = Pixel(FarX, GapY);
    Sign->SetGlow(false);
    EXPECT_GT((Halo >> 16) & 0xFF, (Pixel(GapX, GapY) >> 16) & 0xFF);
    EXPECT_EQ(FarOn, Pixel(FarX, GapY));

    // Square dots fill their corners that round ones leave dark.
    const fw::TAlphaColor RoundCorner = Pixel(DotX(22) - 2, DotY(1) - 2);
    Sign->SetDotShape(TQuarvelLEDDotShape::ldsSquare);
    EXPECT_GT((Pixel(DotX(22) - 2, DotY(1) - 2) >> 16) & 0xFF, (RoundCorner >> 16) & 0xFF);

    // A border strokes the edge.
    Sign->SetCornerRadius(0);
    Sign->SetBorderColor(0xFF00FF00);
    Sign->SetBorderThickness(2);
    EXPECT_TRUE(Near(Pixel(0, 27), 0xFF00FF00));
}

TEST_F(TLEDMatrixFixture, TimerRunsOnlyWhileSomethingMoves)
{
    Sign->SetScrollDisplay(true);
    ASSERT_TRUE(Sign->Timer()->Enabled());
    Sign->SetVisible(false);
    EXPECT_FALSE(Sign->Timer()->Enabled());
    Sign->SetVisible(true);
    EXPECT_TRUE(Sign->Timer()->Enabled());

    Sign->SetText(QString()); // an empty text: only off dots, no timer
    EXPECT_FALSE(Sign->Timer()->Enabled());
    EXPECT_EQ(Sign->MessageColumns(), 0);
    Sign->SetEmphasise(true);
    EXPECT_FALSE(Sign->Timer()->Enabled());
    Sign->SetText(QStringLiteral("Hi"));
    EXPECT_TRUE(Sign->Timer()->Enabled());

    // At design time a scrolling sign stands at its centre position and never ticks.
    Sign->SetDesigning(true);
    Sign->Restart();
    EXPECT_FALSE(Sign->Timer()->Enabled());
    EXPECT_EQ(Sign->State(), S::lmsStatic);
    Sign->SetTextAlign(fw::TTextAlign::Leading);
    EXPECT_EQ(Sign->FirstDrawnColumn(), 22);
    Sign->SetDesigning(false);

    // While loading nothing starts; Loaded restarts the sign.
    Sign->Loading();
    Sign->SetText(QStringLiteral("Hello"));
    Sign->SetEmphasise(false);
    EXPECT_EQ(Sign->State(), S::lmsStatic);
    Sign->Loaded();
    EXPECT_EQ(Sign->State(), S::lmsScrolling);
    EXPECT_TRUE(Sign->Timer()->Enabled());
}

TEST_F(TLEDMatrixFixture, SettersClampAndStore)
{
    Sign->SetScrollSpeed(1000);
    EXPECT_FLOAT_EQ(Sign->ScrollSpeed(), 500);
    Sign->SetScrollSpeed(0);
    EXPECT_FLOAT_EQ(Sign->ScrollSpeed(), 1);
    Sign->SetCharSpacing(12);
    EXPECT_EQ(Sign->CharSpacing(), 10);
    Sign->SetMarginDots(-1);
    EXPECT_EQ(Sign->MarginDots(), 0);
    Sign->SetDotGap(0.9f);
    EXPECT_FLOAT_EQ(Sign->DotGap(), 0.6f);
    Sign->SetScrollPauseTime(-3);
    EXPECT_EQ(Sign->ScrollPauseTime(), 0);
    Sign->SetBorderThickness(-1);
    EXPECT_FLOAT_EQ(Sign->BorderThickness(), 0);
    Sign->SetCornerRadius(-1);
    EXPECT_FLOAT_EQ(Sign->CornerRadius(), 0);

    // A changed spacing rebuilds the columns without moving a scrolling text.
    Sign->SetScrollDisplay(true);
    AdvanceMs(500);
    const double Position = Sign->ScrollPosition();
    Sign->SetCharSpacing(3);
    EXPECT_EQ(Sign->MessageColumns(), 11);
    EXPECT_EQ(Sign->ScrollPosition(), Position);
}

TEST_F(TLEDMatrixFixture, StyleControllerColoursApply)
{
    TQuarvelStyleController Controller(nullptr);
    Controller.LEDMatrixStyles()->SetLEDColor(0xFF00FF00);
    Controller.LEDMatrixStyles()->SetCornerRadius(0);
    Sign->SetStyleController(&Controller);
    EXPECT_EQ(Sign->LEDColor(), 0xFF00FF00u);
    EXPECT_FLOAT_EQ(Sign->CornerRadius(), 0);
    EXPECT_EQ(Sign->BackgroundColor(), Background); // not set in the group: kept
    Controller.LEDMatrixStyles()->SetBackgroundColor(0xFF000000);
    EXPECT_EQ(Sign->BackgroundColor(), 0xFF000000u);
}

TEST(LEDMatrixStreamTest, DefaultsAndStoredValuesRoundTrip)
{
    RegisterLEDMatrixClasses();
    TQuarvelLEDMatrix Fresh(nullptr);
    Fresh.SetName(QStringLiteral("Sign1"));
    const QString Defaults = fw::WriteComponentText(&Fresh);
    for (const char* Name : { "ScrollSpeed", "DotGap", "BorderThickness", "CornerRadius", "Proportional", "Glow",
             "CharSpacing", "MarginDots", "BackgroundColor", "LEDColor", "EmphasiseColor", "ScrollDirection" })
        EXPECT_FALSE(Defaults.contains(QLatin1String(Name))) << Name;
    EXPECT_TRUE(Defaults.contains(QStringLiteral("Text = 'Quarvel'")));

    // Fault: a float property that is stored by a predicate was taken as at its default when 0, so
    // a sign with square corners, no border or no dot gap read back the constructor's values.
    Fresh.SetText(QString());
    Fresh.SetScrollSpeed(20.5f);
    Fresh.SetDotGap(0.22005f); // within 0.0001 of the default: not stored
    EXPECT_FALSE(fw::WriteComponentText(&Fresh).contains(QStringLiteral("DotGap")));
    Fresh.SetDotGap(0);
    Fresh.SetBorderThickness(0);
    Fresh.SetCornerRadius(0);
    Fresh.SetProportional(false);
    Fresh.SetGlow(false);
    Fresh.SetScrollDirection(TQuarvelScrollDirection::sdLeftToRight);
    Fresh.SetEmphasisStyle(TQuarvelEmphasisStyle::esColour);
    const QString Written = fw::WriteComponentText(&Fresh);
    std::unique_ptr<fw::TComponent> Read(fw::ReadComponentText(Written));
    auto* Copy = qobject_cast<TQuarvelLEDMatrix*>(Read.get());
    ASSERT_NE(Copy, nullptr);
    EXPECT_EQ(Copy->Text(), QString()); // an empty text is written, not lost to the constructor's
    EXPECT_FLOAT_EQ(Copy->ScrollSpeed(), 20.5f);
    EXPECT_FLOAT_EQ(Copy->BorderThickness(), 0);
    EXPECT_FLOAT_EQ(Copy->CornerRadius(), 0);
    EXPECT_FLOAT_EQ(Copy->DotGap(), 0);
    EXPECT_FALSE(Copy->Proportional());
    EXPECT_FALSE(Copy->Glow());
    EXPECT_EQ(Copy->ScrollDirection(), TQuarvelScrollDirection::sdLeftToRight);
    EXPECT_EQ(Copy->EmphasisStyle(), TQuarvelEmphasisStyle::esColour);
}

TEST_F(TLEDMatrixFixture, HandlersMayFreeTheSign)
{
    // Each event frees the sign from inside its tick; the tick touches nothing of it afterwards.
    for (int32_t Event = 0; Event < 3; ++Event) {
        auto* Own = new TQuarvelLEDMatrix(&Scene);
        Own->SetParent(&Scene);
        Own->SetText(QStringLiteral("Hi"));
        Own->SetScrollPauseTime(1);
        QPointer<TQuarvelLEDMatrix> Alive(Own);
        const fw::TNotifyEvent Free([Own](fw::TObject*) { delete Own; });
        if (Event == 0)
            Own->SetOnScrollPause(Free);
        else if (Event == 1)
            Own->SetOnScrollResume(Free);
        else
            Own->SetOnScrollCycle(Free);
        Own->SetScrollDisplay(true);
        AdvanceMs(6000);
        EXPECT_TRUE(Alive.isNull()) << Event;
    }
}
