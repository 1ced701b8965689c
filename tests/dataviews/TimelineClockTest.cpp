// The analog-clock view: angles and sweeps, the Bezier arcs against the exact circle, short and
// pulled-out segments, the angular hit test, labels, the face and its hand.

#include "TimelineTestSupport.h"

#include "framework/PathData.h"

#include <cmath>
#include <numbers>

using namespace Quarvel;
using TimelineTest::Hm;
using TimelineTest::TimelineFixture;

namespace {

// 400 x 300: R = 150, the ring from 75 to 120 around (200, 150), the face of radius 66.
class TimelineClockFixture : public TimelineFixture {
protected:
    void SetUp() override
    {
        TimelineFixture::SetUp();
        Timeline->SetSize(400, 300);
        Timeline->SetTimelineType(TQuarvelTimelineType::ttAnalogClock);
        Timeline->Series()->AddSeries(QStringLiteral("Press"), 0xFF3060C0);
    }
    static fw::TPointF Polar(double Radius, double Degrees, double CX = 200, double CY = 150)
    {
        const double A = Degrees * std::numbers::pi / 180;
        return { float(CX + Radius * std::cos(A)), float(CY + Radius * std::sin(A)) };
    }
    static fw::TAlphaColor PixelAtPoint(fw::TBitmap& Shot, fw::TPointF P) { return PixelAt(Shot, int(P.X), int(P.Y)); }
};

// The point of a cubic Bezier at parameter T.
fw::TPointF TimelineBezierAt(fw::TPointF P0, fw::TPointF C1, fw::TPointF C2, fw::TPointF P3, double T)
{
    const double U = 1 - T;
    const auto Mix = [&](float A, float B, float C, float D) {
        return float(U * U * U * A + 3 * U * U * T * B + 3 * U * T * T * C + T * T * T * D);
    };
    return { Mix(P0.X, C1.X, C2.X, P3.X), Mix(P0.Y, C1.Y, C2.Y, P3.Y) };
}

} // namespace

TEST_F(TimelineClockFixture, AnglesAndSweeps)
{
    const struct {
        fw::TDateTime T;
        double Angle;
    } Angles[] = { { 0, -90 }, { Hm(6), 0 }, { Hm(12), 90 }, { Hm(18), 180 }, { Hm(6, 0, 30), 0.125 } };
    for (const auto& A : Angles)
        EXPECT_NEAR(TQuarvelTimeline::TimeToAngle(A.T), A.Angle, 1e-9) << A.T;
    const struct {
        fw::TDateTime From, To;
        double Sweep;
    } Sweeps[] = {
        { Hm(22), Hm(2), 60 }, // over midnight it wraps
        { Hm(10), Hm(10), 360 }, // an end equal to the start is the whole ring
        { Hm(3), Hm(3, 5), 1.25 },
        { Hm(6), Hm(12), 90 },
    };
    for (const auto& S : Sweeps) {
        auto* Slot = Add(0, "J", S.From, S.To);
        EXPECT_NEAR(TQuarvelTimeline::SlotSweep(Slot), S.Sweep, 1e-9) << S.From;
    }
}

TEST_F(TimelineClockFixture, ArcsStayOnTheCircle)
{
    const double R = 100;
    for (const double Sweep : { 90.0, -90.0, 45.0, 91.0, 270.0, 360.0 }) {
        fw::TPathData Path;
        const double End = TQuarvelTimeline::AddArcToPath(Path, 200, 150, R, -30, Sweep, true);
        EXPECT_DOUBLE_EQ(End, -30 + Sweep);
        const int32_t Pieces = int32_t(std::ceil(std::abs(Sweep) / 90 - 1e-9));
        ASSERT_EQ(Path.Count(), 1 + 3 * Pieces) << Sweep; // a 90-degree arc is one piece, 91 two
        EXPECT_EQ(Path.Points(0).Kind, fw::TPathPointKind::MoveTo);
        for (int32_t P = 0; P < Pieces; ++P) {
            const fw::TPointF P0 = Path.Points(3 * P).Point;
            const fw::TPointF C1 = Path.Points(3 * P + 1).Point;
            const fw::TPointF C2 = Path.Points(3 * P + 2).Point;
            const fw::TPointF P3 = Path.Points(3 * P + 3).Point;
            for (const double T : { 0.25, 0.5, 0.75 }) {
                const fw::TPointF B = TimelineBezierAt(P0, C1, C2, P3, T);
                EXPECT_NEAR(std::hypot(B.X - 200, B.Y - 150), R, 0.05) << Sweep << " piece " << P << " t " << T;
            }
        }
        const fw::TPointF Last = Path.Points(Path.Count() - 1).Point;
        EXPECT_NEAR(Last.X, Polar(R, End).X, 1e-3);
        EXPECT_NEAR(Last.Y, Polar(R, End).Y, 1e-3);
    }
    fw::TPathData Path;
    Path.MoveTo({ 1, 1 });
    TQuarvelTimeline::AddArcToPath(Path, 0, 0, 10, 0, 45, false); // joined by a line
    EXPECT_EQ(Path.Points(1).Kind, fw::TPathPointKind::LineTo);
    TQuarvelTimeline::AddArcToPath(Path, 0, 0, 0, 0, 45, true); // no radius: nothing
    TQuarvelTimeline::AddArcToPath(Path, 0, 0, 10, 0, 0, true); // no sweep: nothing
    EXPECT_EQ(Path.Count(), 5);
}

TEST_F(TimelineClockFixture, SegmentsShortSlotsAndTheRing)
{
    Add(0, "Long", 0, Hm(6), 0xFF00A000);
    Add(0, "Short", Hm(3), Hm(3, 5), 0xFFC00000); // 1.25 degrees, drawn 3 wide on top
    Add(0, "Q", Hm(6), Hm(12)); // the row's colour
    auto Shot = Render();
    const double ShortMiddle = -45 + 0.625;
    EXPECT_EQ(PixelAtPoint(*Shot, Polar(97, ShortMiddle)), 0xFFC00000u);
    EXPECT_EQ(PixelAtPoint(*Shot, Polar(97, ShortMiddle + 2.5)), 0xFF00A000u);
    EXPECT_EQ(PixelAtPoint(*Shot, Polar(97, 50)), 0xFF3060C0u);
    EXPECT_EQ(PixelAtPoint(*Shot, Polar(70, 50)), 0xFFFFFFFFu); // between the ring and the face
    EXPECT_EQ(PixelAtPoint(*Shot, Polar(97, 130)), 0xFFFFFFFFu); // no slot there
    // The short slot is hit only within its true sweep; where segments overlap the later wins.
    int32_t S = -1, K = -1;
    ASSERT_TRUE(Timeline->HitTestClock(Polar(97, ShortMiddle), S, K));
    EXPECT_EQ(K, 1);
    ASSERT_TRUE(Timeline->HitTestClock(Polar(97, ShortMiddle + 1.2), S, K));
    EXPECT_EQ(K, 0);
    EXPECT_FALSE(Timeline->HitTestClock({ 200, 150 }, S, K)); // the centre
    EXPECT_FALSE(Timeline->HitTestClock(Polar(121, 50), S, K)); // outside the ring
    EXPECT_FALSE(Timeline->HitTestClock(Polar(74, 50), S, K));
    ASSERT_TRUE(Timeline->HitTestClock(Polar(75.01, 50), S, K)); // both radii inside
    ASSERT_TRUE(Timeline->HitTestClock(Polar(119.99, 50), S, K));
    EXPECT_FALSE(Timeline->HitTestClock(Polar(97, 130), S, K));
}

TEST_F(TimelineClockFixture, ASlotOverMidnightCrossesTheTop)
{
    auto* Night = Add(0, "N", Hm(22), Hm(2), 0xFF00A000);
    auto Shot = Render();
    EXPECT_EQ(PixelAtPoint(*Shot, Polar(97, -90)), 0xFF00A000u);
    EXPECT_EQ(PixelAtPoint(*Shot, Polar(97, -115)), 0xFF00A000u);
    EXPECT_EQ(PixelAtPoint(*Shot, Polar(97, -65)), 0xFF00A000u);
    EXPECT_EQ(PixelAtPoint(*Shot, Polar(97, 0)), 0xFFFFFFFFu);
    int32_t S = -1, K = -1;
    EXPECT_TRUE(Timeline->HitTestClock(Polar(97, -89), S, K));
    EXPECT_TRUE(Timeline->HitTestClock(Polar(97, 269), S, K)); // whole turns make no difference
    EXPECT_EQ(TQuarvelTimeline::ClockSlotLabelText(Night), QStringLiteral("N\r\n22:00 - 02:00\r\n(4h 0m)"));
    Night->SetEndTime(Hm(22));
    EXPECT_EQ(TQuarvelTimeline::ClockSlotLabelText(Night), QStringLiteral("N\r\n22:00 - 22:00\r\n(24h 0m)"));
    Shot = Render(); // the whole ring
    EXPECT_EQ(PixelAtPoint(*Shot, Polar(97, 0)), 0xFF00A000u);
    EXPECT_EQ(PixelAtPoint(*Shot, Polar(97, 100)), 0xFF00A000u);
}

TEST_F(TimelineClockFixture, HighlightedJobsArePulledOut)
{
    Add(0, "J", Hm(6), Hm(10), 0xFF00A000); // 0 to 60 degrees, middle 30
    const fw::TPointF Probe = Polar(125, 10); // beyond the ring, inside it once moved 10 pixels
    auto Shot = Render();
    EXPECT_EQ(PixelAtPoint(*Shot, Probe), 0xFFFFFFFFu);
    Timeline->AddHighlight(0, Hm(1), Hm(2), 0, QString()); // no caption: nothing here
    Shot = Render();
    EXPECT_EQ(PixelAtPoint(*Shot, Probe), 0xFFFFFFFFu);
    Timeline->AddHighlight(0, Hm(1), Hm(2), 0, QStringLiteral("j")); // the caption ignores case
    Shot = Render();
    EXPECT_EQ(PixelAtPoint(*Shot, Probe), 0xFF00A000u);
}

TEST_F(TimelineClockFixture, FaceAndHand)
{
    // Now is 12:00: the hand points straight down.
    auto Shot = Render();
    EXPECT_EQ(PixelAt(*Shot, 200, 150 + 40), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(*Shot, 200, 150), 0xFFFF0000u); // the dot
    EXPECT_TRUE(Near(PixelAt(*Shot, 220, 120), 0xFFF0F7FD, 3)) << std::hex << PixelAt(*Shot, 220, 120);
    EXPECT_TRUE(Near(PixelAt(*Shot, 180, 120), 0xFFFFF5ED, 3)) << std::hex << PixelAt(*Shot, 180, 120);
    EXPECT_EQ(PixelAt(*Shot, 200 + 60, 150 + 30), 0xFFFFFFFFu); // outside the face, inside the ring gap
    // A 24-hour face: straight up at midnight, to the right at 06:00.
    NowValue = fw::EncodeDateTime(2024, 6, 5, 6, 0, 0, 0);
    Shot = Render();
    EXPECT_EQ(PixelAt(*Shot, 200 + 40, 150), 0xFFFF0000u);
    EXPECT_NE(PixelAt(*Shot, 200, 150 + 40), 0xFFFF0000u);
}

TEST_F(TimelineClockFixture, TooltipAndClicks)
{
    auto* A = Add(0, "A", Hm(6), Hm(8));
    Add(0, "A", Hm(8), Hm(10));
    Timeline->MouseMove({}, Polar(97, 5).X, Polar(97, 5).Y);
    EXPECT_EQ(Timeline->HoveredSlot(), 0);
    EXPECT_EQ(Timeline->TooltipText(),
        QStringLiteral("A\r\n%1  \u2013  %2").arg(fw::TimeToStr(Hm(6)), fw::TimeToStr(Hm(10))));
    A->SetDescription(QStringLiteral("Print run"));
    EXPECT_EQ(Timeline->GetClockTooltipText(0, 0), QStringLiteral("A\r\nPrint run"));
    Timeline->MouseMove({}, 200, 150);
    EXPECT_FALSE(Timeline->TooltipVisible());
    TQuarvelTimelineSlot* Clicked = nullptr;
    Timeline->SetOnSlotClick(TQuarvelTimelineSlotClickEvent(
        [&](fw::TObject*, TQuarvelTimelineSeries*, TQuarvelTimelineSlot* S) { Clicked = S; }));
    Timeline->MouseDown(fw::TMouseButton::mbLeft, {}, Polar(97, 50).X, Polar(97, 50).Y);
    EXPECT_EQ(Clicked, Timeline->Series()->GetItem(0)->Slots()->GetItem(1));
}
