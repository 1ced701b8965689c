// The timeline's analog-clock view: the day as a 24-hour ring of slot segments, pulled-out
// highlighted jobs, hour ticks and labels, slot labels and a small 24-hour face with its hand.

#include "dataviews/Quarvel.Timeline.h"

#include "framework/Canvas.h"
#include "framework/DateUtils.h"
#include "framework/PathData.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Quarvel {

namespace {

// Maps times of day to angles and paints them as concentric layers, all derived from the control's
// width and height. PaintClock sets the radii and the back-to-front order; each drawing method
// recomputes the centre itself and turns slots into ring segments through TimeToAngle, SlotSweep
// and FillRingSegment. HitTestClock reverses that mapping for a point, and GetClockTooltipText
// turns a pair of series and slot indexes into text. Angles are in degrees, with midnight at -90
// and 15 degrees to the hour.
constexpr double ClockShortSweep = 3.0;
// One degree is 240 seconds, so this is about a quarter of a second; shorter sweeps are not drawn.
constexpr double ClockMinimumSweep = 0.001;
constexpr double ClockHighlightMinimumSweep = 0.01;
// 8 degrees is 32 minutes; shorter slots get no label.
constexpr double ClockLabelSweep = 8.0;
constexpr double ClockPullOut = 10.0;
constexpr fw::TAlphaColor ClockHandColor = 0xFFFF0000;
constexpr fw::TAlphaColor ClockMorningFill = 0x30ADD4F5;
constexpr fw::TAlphaColor ClockAfternoonFill = 0x30FFC8A0;

double ClockRadians(double Degrees)
{
    return Degrees * std::numbers::pi / 180.0;
}

fw::TPointF ClockPoint(double CX, double CY, double Radius, double Degrees)
{
    const double A = ClockRadians(Degrees);
    return { float(CX + Radius * std::cos(A)), float(CY + Radius * std::sin(A)) };
}

// Replaces the top byte and keeps the colour: 0xFF202020 with 100 becomes 0x64202020. Alpha must
// stay within 0 to 255, as higher bits are shifted out.
fw::TAlphaColor ClockWithAlpha(fw::TAlphaColor C, uint32_t Alpha)
{
    return (C & 0x00FFFFFF) | (Alpha << 24);
}

fw::TRectF ClockBox(fw::TPointF Centre, float W, float H)
{
    return { Centre.X - W / 2, Centre.Y - H / 2, Centre.X + W / 2, Centre.Y + H / 2 };
}

struct TClockGeometry {
    double CX = 0;
    double CY = 0;
    double R = 0;
};

// The radius is half the shorter side, so the clock fits either way: 400 by 300 gives centre (200,
// 150) and radius 150.
TClockGeometry ClockGeometryOf(float Width, float Height)
{
    return { Width / 2.0, Height / 2.0, std::min(Width, Height) / 2.0 };
}

} // namespace

// The date and the milliseconds play no part. The result runs from -90 up to, but not including,
// 270: 06:00 gives 360 / 1440 * 360 - 90 = 0, and 18:00 gives 180.
double TQuarvelTimeline::TimeToAngle(fw::TDateTime T)
{
    uint16_t H = 0, M = 0, S = 0, Ms = 0;
    fw::DecodeTime(T, H, M, S, Ms);
    return (H * 60 + M + S / 60.0) / 1440.0 * 360.0 - 90.0;
}

double TQuarvelTimeline::SlotSweep(const TQuarvelTimelineSlot* Slot)
{
    double Sweep = TimeToAngle(Slot->EndTime()) - TimeToAngle(Slot->StartTime());
    // An end at or before the start lies past midnight. 22:00 to 02:00 is -60 - 240 = -300, plus
    // 360 makes 60 degrees, or four hours. Equal times of day give the full circle.
    if (Sweep <= 0)
        Sweep += 360;
    return std::min(Sweep, 360.0);
}

// Approximates the arc with cubic Bezier curves and returns the end angle. A negative sweep runs
// backwards. MoveFirst starts a new figure; otherwise a line joins the arc to the path so far.
double TQuarvelTimeline::AddArcToPath(
    fw::TPathData& Path, double CX, double CY, double Radius, double StartAngle, double Sweep, bool MoveFirst)
{
    // Nothing at all is added in this case, not even the starting point.
    if (Radius <= 0 || Sweep == 0)
        return StartAngle;
    // Each piece spans at most 90 degrees, where a cubic stays close to a circle: 200 degrees
    // gives three pieces. The tiny subtraction keeps rounding noise on an exact multiple of 90
    // from adding a piece, and the minimum of 1 prevents a division by zero below.
    const int32_t N = std::max(1, int32_t(std::ceil(std::abs(Sweep) / 90.0 - 1e-9)));
    const double M = Sweep / N;
    // Handle length for a unit circle, about 0.5523 for 90 degrees. It takes the sign of the
    // sweep, so the same formulas serve both directions.
    const double K = 4.0 / 3.0 * std::tan(ClockRadians(M) / 4.0);
    double A = StartAngle;
    for (int32_t I = 0; I < N; ++I) {
        const double B = A + M;
        const double RA = ClockRadians(A);
        const double RB = ClockRadians(B);
        const fw::TPointF P0 = ClockPoint(CX, CY, Radius, A);
        const fw::TPointF P3 = ClockPoint(CX, CY, Radius, B);
        // Later pieces start where the previous curve ended, so only the first one needs a
        // connection.
        if (I == 0) {
            if (MoveFirst)
                Path.MoveTo(P0);
            else
                Path.LineTo(P0);
        }
        // The handles lie along the tangent (-sin, cos), forwards from P0 and backwards from P3,
        // so neighbouring pieces join without a corner.
        const fw::TPointF C1 { float(P0.X + K * Radius * -std::sin(RA)), float(P0.Y + K * Radius * std::cos(RA)) };
        const fw::TPointF C2 { float(P3.X - K * Radius * -std::sin(RB)), float(P3.Y - K * Radius * std::cos(RB)) };
        Path.CurveTo(C1, C2, P3);
        A = B;
    }
    return StartAngle + Sweep;
}

// Traces one closed outline: forwards along the outer edge, straight in to the inner radius at the
// end angle, then backwards along the inner edge. The negated sweep matters, because running the
// inner arc forwards would cross the outline over itself.
void TQuarvelTimeline::FillRingSegment(fw::TCanvas* ACanvas, fw::TAlphaColor Color, double CX, double CY, double Outer,
    double Inner, double Start, double Sweep)
{
    fw::TPathData Path;
    AddArcToPath(Path, CX, CY, Outer, Start, Sweep, true);
    Path.LineTo(ClockPoint(CX, CY, Inner, Start + Sweep));
    AddArcToPath(Path, CX, CY, Inner, Start + Sweep, -Sweep, false);
    Path.ClosePath();
    fw::SetSolidFill(ACanvas, Color);
    ACanvas->FillPath(Path, 1);
}

void TQuarvelTimeline::PaintClock(fw::TCanvas* ACanvas)
{
    const TClockGeometry G = ClockGeometryOf(Width(), Height());
    fw::SetSolidFill(ACanvas, FBackgroundColor);
    ACanvas->FillRect(LocalRect(), 1);
    // HitTestClock repeats the factors 0.8 and 0.5, so they must change together or the pointer
    // will miss the painted ring. The calls run back to front: highlights cover slots, and hour
    // ticks cover both.
    DrawClockSlots(ACanvas, 0.8 * G.R, 0.5 * G.R);
    DrawClockHighlights(ACanvas, 0.8 * G.R, 0.5 * G.R);
    DrawClockHourRing(ACanvas, 0.8 * G.R, 0.5 * G.R);
    DrawClockSlotLabels(ACanvas, 0.93 * G.R);
    DrawClockFace(ACanvas, 0.44 * G.R);
    PaintTooltip(ACanvas);
}

void TQuarvelTimeline::DrawClockSlots(fw::TCanvas* ACanvas, double Outer, double Inner)
{
    const TClockGeometry G = ClockGeometryOf(Width(), Height());
    // Short slots come second, 3 degrees wide on their own middle, so they stay visible on top.
    for (const bool ShortPass : { false, true }) {
        for (int32_t I = 0; I < FSeries->Count(); ++I) {
            const TQuarvelTimelineSeries* S = FSeries->GetItem(I);
            if (!S->Visible())
                continue;
            const fw::TAlphaColor SeriesColor = GetSeriesColor(I);
            const TQuarvelTimelineSlots* Slots = S->Slots();
            for (int32_t K = 0; K < Slots->Count(); ++K) {
                const TQuarvelTimelineSlot* Slot = Slots->GetItem(K);
                const double Start = TimeToAngle(Slot->StartTime());
                const double Sweep = SlotSweep(Slot);
                // A colour of 0 means the slot has none of its own and takes that of its series.
                const fw::TAlphaColor Color = Slot->Color() != 0 ? Slot->Color() : SeriesColor;
                // The two tests share the 3-degree boundary, so no slot is painted in both passes.
                // A 4-minute slot at 06:00 sweeps 1 degree from 0; widened, it starts at 0 + 0.5 -
                // 1.5 = -1 and ends at 2.
                if (!ShortPass && Sweep >= ClockShortSweep)
                    FillRingSegment(ACanvas, Color, G.CX, G.CY, Outer, Inner, Start, Sweep);
                else if (ShortPass && Sweep >= ClockMinimumSweep && Sweep < ClockShortSweep)
                    FillRingSegment(ACanvas, Color, G.CX, G.CY, Outer, Inner, Start + Sweep / 2 - ClockShortSweep / 2,
                        ClockShortSweep);
            }
        }
    }
}

// Redraws the slots whose job number equals a highlight's caption, moved outwards from the centre.
// The highlight supplies just its series index and caption here; the angles come from the slots.
void TQuarvelTimeline::DrawClockHighlights(fw::TCanvas* ACanvas, double Outer, double Inner)
{
    const TClockGeometry G = ClockGeometryOf(Width(), Height());
    for (const auto& Item : FHighlights) {
        // AddHighlight checked the index when the highlight was made, but the number of series may
        // have shrunk since.
        if (Item->Caption.isEmpty() || Item->SeriesIndex < 0 || Item->SeriesIndex >= FSeries->Count())
            continue;
        const TQuarvelTimelineSeries* S = FSeries->GetItem(Item->SeriesIndex);
        if (!S->Visible())
            continue;
        const TQuarvelTimelineSlots* Slots = S->Slots();
        // Both loops below use this test, so the direction is averaged over exactly the slots that
        // are then drawn.
        const auto Matches = [&](const TQuarvelTimelineSlot* Slot) {
            return Slot->JobNumber().compare(Item->Caption, Qt::CaseInsensitive) == 0
                && SlotSweep(Slot) >= ClockHighlightMinimumSweep;
        };
        double Weighted = 0;
        double Total = 0;
        fw::TAlphaColor Color = 0;
        for (int32_t K = 0; K < Slots->Count(); ++K) {
            const TQuarvelTimelineSlot* Slot = Slots->GetItem(K);
            if (!Matches(Slot))
                continue;
            const double Sweep = SlotSweep(Slot);
            // Weighting by sweep makes long slots count for more: 30 degrees centred on 10 and 10
            // degrees centred on 50 give (300 + 500) / 40 = 20.
            Weighted += (TimeToAngle(Slot->StartTime()) + Sweep / 2) * Sweep;
            Total += Sweep;
            // With several coloured slots the last one decides, and the whole job is painted in
            // that colour.
            if (Slot->Color() != 0)
                Color = Slot->Color();
        }
        // Without a matching slot there is no direction to pull in, and the division below would
        // be by zero.
        if (Total <= 0)
            continue;
        if (Color == 0)
            Color = GetSeriesColor(Item->SeriesIndex);
        const double Middle = ClockRadians(Weighted / Total);
        // One shifted centre serves all slots of the job, so they move as a group and keep their
        // positions relative to each other.
        const double CX = G.CX + ClockPullOut * std::cos(Middle);
        const double CY = G.CY + ClockPullOut * std::sin(Middle);
        for (int32_t K = 0; K < Slots->Count(); ++K) {
            const TQuarvelTimelineSlot* Slot = Slots->GetItem(K);
            if (Matches(Slot))
                FillRingSegment(ACanvas, Color, CX, CY, Outer, Inner, TimeToAngle(Slot->StartTime()), SlotSweep(Slot));
        }
    }
}

void TQuarvelTimeline::DrawClockHourRing(fw::TCanvas* ACanvas, double Outer, double Inner)
{
    const TClockGeometry G = ClockGeometryOf(Width(), Height());
    const fw::TAlphaColor Label = GetEffectiveLabelColor();
    const double W = Outer - Inner;
    for (int32_t H = 0; H < 24; ++H) {
        const double Angle = H * 15 - 90;
        const bool Major = H % 6 == 0;
        // Ticks grow inwards from the outer edge, over the segments, with their length tied to the
        // ring's width.
        const double Length = (Major ? 0.35 : 0.2) * W;
        fw::SetSolidStroke(ACanvas, Major ? Label : ClockWithAlpha(Label, 100), Major ? 2 : 1);
        ACanvas->DrawLine(ClockPoint(G.CX, G.CY, Outer - Length, Angle), ClockPoint(G.CX, G.CY, Outer, Angle), 1);
        const fw::TRectF Box = Major ? ClockBox(ClockPoint(G.CX, G.CY, Outer + 0.3 * W, Angle), 36, 18)
                                     : ClockBox(ClockPoint(G.CX, G.CY, Outer + 0.3 * W, Angle), 26, 14);
        // The number is padded to two digits, so 6 becomes "06:00". The lower limits on the font
        // size keep the labels readable when FLabelFontSize is small.
        DrawText(ACanvas, Box, QStringLiteral("%1:00").arg(H, 2, 10, QLatin1Char('0')),
            Major ? std::max(8.0f, FLabelFontSize) : std::max(6.0f, FLabelFontSize - 2),
            Major ? Label : ClockWithAlpha(Label, 180), fw::TTextAlign::Center, fw::TTextAlign::Center, false);
    }
}

void TQuarvelTimeline::DrawClockSlotLabels(fw::TCanvas* ACanvas, double Radius)
{
    const TClockGeometry G = ClockGeometryOf(Width(), Height());
    const fw::TAlphaColor Label = GetEffectiveLabelColor();
    const float Size = std::max(8.0f, FLabelFontSize - 1);
    for (int32_t I = 0; I < FSeries->Count(); ++I) {
        const TQuarvelTimelineSeries* S = FSeries->GetItem(I);
        if (!S->Visible())
            continue;
        const TQuarvelTimelineSlots* Slots = S->Slots();
        for (int32_t K = 0; K < Slots->Count(); ++K) {
            const TQuarvelTimelineSlot* Slot = Slots->GetItem(K);
            const double Sweep = SlotSweep(Slot);
            if (Sweep < ClockLabelSweep)
                continue;
            // Centred on the middle of the slot, at a radius outside the coloured ring.
            const fw::TPointF Centre = ClockPoint(G.CX, G.CY, Radius, TimeToAngle(Slot->StartTime()) + Sweep / 2);
            DrawText(ACanvas, ClockBox(Centre, 92, 56), ClockSlotLabelText(Slot), Size, Label, fw::TTextAlign::Center,
                fw::TTextAlign::Center, true);
        }
    }
}

QString TQuarvelTimeline::ClockSlotLabelText(const TQuarvelTimelineSlot* Slot)
{
    double Span = Slot->EndTime() - Slot->StartTime();
    // Same midnight rule as SlotSweep: 22:00 to 02:00 on one date is -20 hours, and adding a day
    // gives 4.
    if (Slot->EndTime() <= Slot->StartTime())
        Span += 1;
    // Rounded before splitting, because a span stored as a fraction of a day may fall just under a
    // whole minute. 240 minutes prints as "4h 0m".
    const int64_t Minutes = std::llround(Span * 1440);
    return Slot->JobNumber() + QStringLiteral("\r\n") + fw::FormatDateTime(QStringLiteral("hh:nn"), Slot->StartTime())
        + QStringLiteral(" - ") + fw::FormatDateTime(QStringLiteral("hh:nn"), Slot->EndTime()) + QStringLiteral("\r\n")
        + QStringLiteral("(%1h %2m)").arg(Minutes / 60).arg(Minutes % 60);
}

void TQuarvelTimeline::DrawClockFace(fw::TCanvas* ACanvas, double Radius)
{
    const TClockGeometry G = ClockGeometryOf(Width(), Height());
    const fw::TAlphaColor Label = GetEffectiveLabelColor();
    uint16_t Hour = 0, Minute = 0, Second = 0, Ms = 0;
    fw::DecodeTime(CurrentDateTime(), Hour, Minute, Second, Ms);
    const fw::TRectF Circle { float(G.CX - Radius), float(G.CY - Radius), float(G.CX + Radius), float(G.CY + Radius) };
    fw::SetSolidFill(ACanvas, FBackgroundColor);
    // Filled first, so the translucent halves below blend with the background colour and not with
    // whatever was painted there before.
    ACanvas->FillEllipse(Circle, 1);
    // The morning half on the right, the afternoon half on the left.
    for (const bool Morning : { true, false }) {
        fw::TPathData Half;
        Half.MoveTo({ float(G.CX), float(G.CY) });
        // 36 steps of 5 degrees cover half a turn. From -90 they pass through 0, on the right;
        // from 90 they pass through 180, on the left.
        const int32_t From = Morning ? -90 : 90;
        for (int32_t Step = 0; Step <= 36; ++Step)
            Half.LineTo(ClockPoint(G.CX, G.CY, Radius, From + Step * 5));
        Half.ClosePath();
        fw::SetSolidFill(ACanvas, Morning ? ClockMorningFill : ClockAfternoonFill);
        ACanvas->FillPath(Half, 1);
    }
    fw::SetSolidStroke(ACanvas, Label, 1.5f);
    ACanvas->DrawEllipse(Circle, 1);
    for (int32_t J = 0; J < 24; ++J) {
        const double Angle = J * 15 - 90;
        const bool Major = J % 6 == 0;
        const double Length = (Major ? 0.13 : 0.08) * Radius;
        fw::SetSolidStroke(ACanvas, Label, Major ? 2 : 1);
        ACanvas->DrawLine(ClockPoint(G.CX, G.CY, Radius - Length, Angle), ClockPoint(G.CX, G.CY, Radius, Angle), 1);
        if (!Major)
            continue;
        // Just 0, 6, 12 and 18 get here, so the face reads "00:00", "AM", "12:00" and "PM".
        const QString Text = J == 6 ? QStringLiteral("AM")
            : J == 18               ? QStringLiteral("PM")
                                    : QStringLiteral("%1:00").arg(J, 2, 10, QLatin1Char('0'));
        DrawText(ACanvas, ClockBox(ClockPoint(G.CX, G.CY, 0.7 * Radius, Angle), 36, 18), Text,
            std::max(7.0f, FLabelFontSize - 1), Label, fw::TTextAlign::Center, fw::TTextAlign::Center, false);
    }
    // A quarter of a degree per minute, the same scale as TimeToAngle, so the hand points at the
    // current time on the outer ring too. 15:30 gives 930 * 0.25 - 90 = 142.5.
    const double Hand = (Hour * 60 + Minute + Second / 60.0) * 0.25 - 90;
    fw::SetSolidStroke(ACanvas, ClockHandColor, 2);
    ACanvas->DrawLine({ float(G.CX), float(G.CY) }, ClockPoint(G.CX, G.CY, 0.82 * Radius, Hand), 1);
    fw::SetSolidFill(ACanvas, ClockHandColor);
    ACanvas->FillEllipse({ float(G.CX - 3), float(G.CY - 3), float(G.CX + 3), float(G.CY + 3) }, 1);
}

// Checks the distance from the centre first, then compares the point's angle with each visible
// slot. Both indexes stay -1 when nothing is hit.
bool TQuarvelTimeline::HitTestClock(const fw::TPointF& Point, int32_t& SeriesIndex, int32_t& SlotIndex) const
{
    SeriesIndex = -1;
    SlotIndex = -1;
    const TClockGeometry G = ClockGeometryOf(Width(), Height());
    const double DX = Point.X - G.CX;
    const double DY = Point.Y - G.CY;
    const double D = std::hypot(DX, DY);
    if (D < 0.5 * G.R || D > 0.8 * G.R)
        return false;
    // atan2 answers within -180 to 180 while slot angles run from -90 to 270, so the two can't be
    // compared until the turn is adjusted below.
    const double Angle = std::atan2(DY, DX) * 180.0 / std::numbers::pi;
    for (int32_t I = 0; I < FSeries->Count(); ++I) {
        const TQuarvelTimelineSeries* S = FSeries->GetItem(I);
        if (!S->Visible())
            continue;
        const TQuarvelTimelineSlots* Slots = S->Slots();
        for (int32_t K = 0; K < Slots->Count(); ++K) {
            const TQuarvelTimelineSlot* Slot = Slots->GetItem(K);
            const double Start = TimeToAngle(Slot->StartTime());
            // Into [Start, Start + 360): whole turns added or taken away.
            const double A = Start + std::fmod(std::fmod(Angle - Start, 360.0) + 360.0, 360.0);
            // For 22:00 to 02:00, Start is 240 and the sweep 60. A point at 01:00 has angle -75;
            // -75 - 240 = -315 folds to 45, which lies within 60, so it hits across midnight.
            if (A - Start <= SlotSweep(Slot)) {
                SeriesIndex = I; // the last match wins: it is drawn on top
                SlotIndex = K;
            }
        }
    }
    return SeriesIndex >= 0;
}

QString TQuarvelTimeline::GetClockTooltipText(int32_t SeriesIndex, int32_t SlotIndex) const
{
    if (SeriesIndex < 0 || SeriesIndex >= FSeries->Count())
        return QString();
    const TQuarvelTimelineSlots* Slots = FSeries->GetItem(SeriesIndex)->Slots();
    if (SlotIndex < 0 || SlotIndex >= Slots->Count())
        return QString();
    const TQuarvelTimelineSlot* Slot = Slots->GetItem(SlotIndex);
    // A description replaces the time range instead of joining it.
    if (!Slot->Description().isEmpty())
        return Slot->JobNumber() + QStringLiteral("\r\n") + Slot->Description();
    fw::TDateTime From = 0;
    fw::TDateTime To = 0;
    // The range covers the whole run of adjoining slots of the job, not just this one. Both
    // indexes were checked above, so the call can't fail and its result is not tested.
    GetJobTimeRange(SeriesIndex, SlotIndex, From, To);
    return Slot->JobNumber() + QStringLiteral("\r\n") + fw::TimeToStr(From) + QStringLiteral("  \u2013  ")
        + fw::TimeToStr(To);
}

} // namespace Quarvel
