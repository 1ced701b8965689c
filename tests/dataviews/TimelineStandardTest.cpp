// The standard view: geometry with one and several rows, bars and their shade, groups, hour
// highlights, the current-time line, the tooltip, the hit test and clicks.

#include "TimelineTestSupport.h"

using namespace Quarvel;
using TimelineTest::Hm;
using TimelineTest::TimelineFixture;

namespace {

// 980 wide: with one row the axis runs from 10 to 970, ten pixels per 15-minute column.
class TimelineStandardFixture : public TimelineFixture {
protected:
    void SetUp() override
    {
        TimelineFixture::SetUp();
        Timeline->SetWidth(980);
        Timeline->SetShowSlotLabels(false);
        Timeline->SetShowCurrentTime(false);
        Timeline->SetShowGridLines(false);
        Timeline->Series()->AddSeries(QStringLiteral("Press"), 0xFF3060C0);
        Timeline->UpdateTimelineRect();
    }
    float X(fw::TDateTime T) const { return 10 + float(T * 960); }
    fw::TAlphaColor Pixel(fw::TBitmap& Shot, fw::TDateTime T, int32_t Y = 110) { return PixelAt(Shot, int(X(T)), Y); }
};

} // namespace

TEST_F(TimelineStandardFixture, AxisAndRows)
{
    EXPECT_EQ(Timeline->TimelineRect(), fw::TRectF(10, 30, 970, 190)); // one row: no title area
    EXPECT_EQ(Timeline->Series()->GetItem(0)->Height(), 160);
    EXPECT_EQ(Timeline->SlotToX(0), 10);
    EXPECT_EQ(Timeline->SlotToX(48), 490); // 12:00 in the middle
    EXPECT_EQ(Timeline->SlotToX(96), 970);
    // Two rows, one of them hidden: the title area stays; the visible row takes the whole axis.
    Timeline->Series()->AddSeries(QStringLiteral("Lathe"), 0)->SetVisible(false);
    Timeline->UpdateTimelineRect();
    EXPECT_EQ(Timeline->TimelineRect().Left, 110);
    EXPECT_EQ(Timeline->Series()->GetItem(0)->Height(), 160);
    Timeline->Series()->GetItem(1)->SetVisible(true);
    Timeline->Series()->GetItem(0)->SetHeight(999); // overwritten by the next layout
    Timeline->UpdateTimelineRect();
    EXPECT_EQ(Timeline->Series()->GetItem(0)->Height(), 80);
    EXPECT_EQ(Timeline->Series()->GetItem(1)->Height(), 80);
}

TEST_F(TimelineStandardFixture, BarsAndTheirShade)
{
    const fw::TAlphaColor Base = 0xFF3060C0;
    const fw::TAlphaColor Light = TQuarvelTimeline::ScaleColor(Base, 1.3f);
    Add(0, "A", Hm(8), Hm(9));
    Add(0, "B", Hm(9), Hm(10));
    Add(0, "C", Hm(10), Hm(11));
    Add(0, "D", Hm(13), Hm(14)); // after a gap: the shade stays
    auto Shot = Render();
    EXPECT_EQ(Pixel(*Shot, Hm(8, 30)), Base);
    EXPECT_EQ(Pixel(*Shot, Hm(9, 30)), Light);
    EXPECT_EQ(Pixel(*Shot, Hm(10, 30)), Base);
    EXPECT_EQ(Pixel(*Shot, Hm(13, 30)), Base);
    EXPECT_EQ(Pixel(*Shot, Hm(12)), 0xFFFFFFFFu);
    EXPECT_EQ(Pixel(*Shot, Hm(8, 37), 30), 0xFFFFFFFFu); // the bar keeps 2 pixels from the row's edge
    // The same job back to back keeps the shade, the next job flips it.
    Timeline->Series()->GetItem(0)->Slots()->GetItem(1)->SetJobNumber("A");
    Shot = Render(); // the groups follow the change
    EXPECT_EQ(Pixel(*Shot, Hm(9, 30)), Base);
    EXPECT_EQ(Pixel(*Shot, Hm(10, 30)), Light);
    // A slot's own colour wins over the row's; a coarser column widens the bar.
    Timeline->Series()->GetItem(0)->Slots()->GetItem(3)->SetColor(0xFF00A000);
    Timeline->Series()->GetItem(0)->Slots()->GetItem(3)->SetStartTime(Hm(13, 20));
    Timeline->SetGranularity(TQuarvelTimelineGranularity::tg1Hour);
    Shot = Render();
    EXPECT_EQ(Pixel(*Shot, Hm(13, 5)), TQuarvelTimeline::ScaleColor(0xFF00A000, 1.3f)); // still shaded
}

TEST_F(TimelineStandardFixture, OverlappingSlotsDrawOneBar)
{
    Add(0, "A", Hm(8), Hm(10), 0xFF00A000);
    Add(0, "B", Hm(9), Hm(11), 0xFFC00000);
    Add(0, "C", Hm(11), Hm(12), 0xFF0000C0); // touching is no overlap
    auto Shot = Render();
    EXPECT_EQ(Pixel(*Shot, Hm(10, 30)), 0xFF00A000u); // B is drawn inside A's bar, in A's colour
    EXPECT_EQ(Pixel(*Shot, Hm(11, 30)), 0xFF0000C0u);

    Timeline->MouseMove({}, X(Hm(9, 30)), 100);
    EXPECT_EQ(Timeline->TooltipText(),
        QStringLiteral("%1 - %2\r\n---\r\nA\r\nB").arg(fw::TimeToStr(Hm(8)), fw::TimeToStr(Hm(10))));
    Timeline->MouseMove({}, X(Hm(10, 30)), 100);
    EXPECT_EQ(Timeline->TooltipText(),
        QStringLiteral("%1 - %2\r\n---\r\nB\r\nA").arg(fw::TimeToStr(Hm(9)), fw::TimeToStr(Hm(11))));
    // The public text gives the whole span of the group.
    EXPECT_EQ(Timeline->GetSlotTooltipText(0, 1),
        QStringLiteral("%1 - %2\r\n---\r\nB\r\nA").arg(fw::TimeToStr(Hm(8)), fw::TimeToStr(Hm(11))));
    EXPECT_EQ(Timeline->GetSlotTooltipText(0, 3), QString());
    EXPECT_EQ(Timeline->GetSlotTooltipText(1, 0), QString());
}

TEST_F(TimelineStandardFixture, SlotLabelsNeedRoom)
{
    Timeline->SetShowSlotLabels(true);
    Add(0, "WIDE", Hm(2), Hm(4), 0xFF202020); // 80 pixels: labelled
    Add(0, "NARROW", Hm(6), Hm(6, 45), 0xFF202020); // 30 pixels: no label
    auto Shot = Render();
    const auto HasLightPixel = [&](float From, float To) {
        for (int X = int(From); X < int(To); ++X)
            for (int Y = 40; Y < 180; ++Y)
                if (((PixelAt(*Shot, X, Y) >> 8) & 0xFF) > 0x80)
                    return true;
        return false;
    };
    EXPECT_TRUE(HasLightPixel(X(Hm(2)) + 3, X(Hm(4)) - 3)); // white text on the dark bar
    EXPECT_FALSE(HasLightPixel(X(Hm(6)) + 2, X(Hm(6, 45)) - 2));
}

TEST_F(TimelineStandardFixture, OverMidnightDrawsAndHitsBothEnds)
{
    // Fault: an end at 00:00 after a later start, or a slot over midnight, had its end column left
    // of its start, so it drew as an inverted bar and could not be hit.
    auto* Late = Add(0, "Late", Hm(23), 0, 0xFF00A000);
    auto Shot = Render();
    EXPECT_EQ(Pixel(*Shot, Hm(23, 30)), 0xFF00A000u);
    EXPECT_EQ(Pixel(*Shot, Hm(22, 30)), 0xFFFFFFFFu);
    EXPECT_EQ(Pixel(*Shot, Hm(0, 5)), 0xFFFFFFFFu);
    int32_t S = -1, K = -1;
    ASSERT_TRUE(Timeline->HitTestSlot({ X(Hm(23, 59)), 100 }, S, K));
    EXPECT_EQ(K, 0);
    Late->SetEndTime(1.0); // 1.0 is midnight too
    Shot = Render();
    EXPECT_EQ(Pixel(*Shot, Hm(23, 30)), 0xFF00A000u);
    Late->SetStartTime(Hm(3));
    Late->SetEndTime(Hm(4));

    Add(0, "Night", Hm(22), Hm(2), 0xFFC00000);
    Shot = Render();
    EXPECT_EQ(Pixel(*Shot, Hm(22, 30)), 0xFFC00000u);
    EXPECT_EQ(Pixel(*Shot, Hm(23, 30)), 0xFFC00000u);
    EXPECT_EQ(Pixel(*Shot, Hm(1, 30)), 0xFFC00000u);
    EXPECT_EQ(Pixel(*Shot, Hm(12)), 0xFFFFFFFFu);
    EXPECT_EQ(Pixel(*Shot, Hm(2, 30)), 0xFFFFFFFFu);
    for (const fw::TDateTime T : { Hm(22, 10), Hm(23, 59), Hm(0, 30) }) {
        ASSERT_TRUE(Timeline->HitTestSlot({ X(T), 100 }, S, K)) << T;
        EXPECT_EQ(K, 1) << T;
    }
    EXPECT_FALSE(Timeline->HitTestSlot({ X(Hm(12)), 100 }, S, K));
}

TEST_F(TimelineStandardFixture, HourLabelsShowHighlights)
{
    Timeline->Series()->GetItem(0)->SetVisible(false);
    Timeline->AddHighlight(0, Hm(23, 30), Hm(0, 30), 0x20FF0000, QString());
    auto Shot = Render();
    // A faint colour fills the label box at alpha $A0 at least; 12 keeps no fill.
    const int LabelX = int(Timeline->SlotToX(23 * 4)) - 12;
    EXPECT_TRUE(Near(PixelAt(*Shot, LabelX, 2), 0xFFFF5F5F, 8)) << std::hex << PixelAt(*Shot, LabelX, 2);
    EXPECT_TRUE(Near(PixelAt(*Shot, 10 + 3, 2), 0xFFFF5F5F, 8)); // hour 00's box, cut at the left edge
    EXPECT_EQ(PixelAt(*Shot, int(Timeline->SlotToX(48)) - 12, 2), 0xFFFFFFFFu);
}

TEST_F(TimelineStandardFixture, MinuteMarkersTakeTheLabelColour)
{
    // Fault: the minute markers drew in whatever stroke the canvas held, the 23:00 hour marker's
    // colour when that hour was highlighted.
    Timeline->SetLabelColor(0xFF0000FF);
    Timeline->AddHighlight(0, Hm(23), Hm(23, 59), 0xFFFF0000, QString());
    auto Shot = Render();
    for (const int32_t Column : { 1, 2, 3, 5, 94 }) {
        const int X = int(Timeline->SlotToX(Column));
        const fw::TAlphaColor C
            = PixelAt(*Shot, X, 28) != 0xFFFFFFFF ? PixelAt(*Shot, X, 28) : PixelAt(*Shot, X - 1, 28);
        EXPECT_NE(C, 0xFFFFFFFFu) << Column;
        EXPECT_GT(C & 0xFF, (C >> 16) & 0xFF) << Column << " " << std::hex << C; // blue, not red
    }
    // The hour marker of the highlighted hour is its colour darkened.
    const int X = int(Timeline->SlotToX(92));
    EXPECT_TRUE(Near(PixelAt(*Shot, X, 26), TQuarvelTimeline::ScaleColor(0xFFFF0000, 0.75f), 40)
        || Near(PixelAt(*Shot, X - 1, 26), TQuarvelTimeline::ScaleColor(0xFFFF0000, 0.75f), 40));
}

TEST_F(TimelineStandardFixture, CurrentTimeLine)
{
    Timeline->SetShowCurrentTime(true); // now is 12:00: the middle of the axis
    auto Shot = Render();
    EXPECT_EQ(PixelAt(*Shot, 490, 110), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(*Shot, 490, 20), 0xFFFFFFFFu); // from the axis top only
    Timeline->SetShowCurrentTime(false);
    Shot = Render();
    EXPECT_NE(PixelAt(*Shot, 490, 110), 0xFFFF0000u);
    // In another zone the line moves by its offset.
    Timeline->SetShowCurrentTime(true);
    Timeline->SetOnGetCurrentTime(
        TQuarvelTimelineGetTimeEvent([](fw::TObject*, fw::TDateTime& ANow) { ANow = 45000 + Hm(6, 0, 59); }));
    Shot = Render();
    EXPECT_EQ(PixelAt(*Shot, 250, 110), 0xFFFF0000u); // 06:00, seconds ignored
}

TEST_F(TimelineStandardFixture, HoverTooltipAndItsPlace)
{
    Add(0, "A", Hm(8), Hm(9));
    Add(0, "B", Hm(23), Hm(23, 45));
    Timeline->MouseMove({}, X(Hm(8, 10)), 100);
    EXPECT_TRUE(Timeline->TooltipVisible());
    EXPECT_EQ(Timeline->HoveredSlot(), 0);
    EXPECT_EQ(Timeline->TooltipPosition(), fw::TPointF(X(Hm(8, 10)), 100));
    Timeline->MouseMove({}, X(Hm(8, 50)), 120); // within the same slot: the tooltip stays put
    EXPECT_EQ(Timeline->TooltipPosition(), fw::TPointF(X(Hm(8, 10)), 100));
    EXPECT_EQ(Timeline->TooltipRect(50, 20), fw::TRectF(X(Hm(8, 10)), 100 - 35, X(Hm(8, 10)) + 60, 95));
    Timeline->MouseMove({}, X(Hm(23, 40)), 100);
    EXPECT_EQ(Timeline->HoveredSlot(), 1);
    // Near the right edge the box moves left to stay 5 pixels inside.
    EXPECT_EQ(Timeline->TooltipRect(100, 20).Right, 980 - 5);
    auto Shot = Render();
    EXPECT_TRUE(Near(PixelAt(*Shot, 980 - 7, int(100 - 7)), 0xFFFFFFEA, 12)) << std::hex << PixelAt(*Shot, 973, 93);
    Timeline->MouseMove({}, X(Hm(12)), 100); // off any slot
    EXPECT_FALSE(Timeline->TooltipVisible());
    EXPECT_EQ(Timeline->HoveredSeries(), -1);
    Timeline->MouseMove({}, X(Hm(8, 10)), 100);
    Timeline->DoMouseLeave();
    EXPECT_FALSE(Timeline->TooltipVisible());
    EXPECT_EQ(Timeline->HoveredSlot(), -1);
}

TEST_F(TimelineStandardFixture, TooltipStaysInsideOnTheLeft)
{
    Timeline->MouseMove({}, 0, 0);
    Add(0, "A", 0, Hm(1));
    Timeline->SetWidth(60);
    Timeline->UpdateTimelineRect();
    Timeline->MouseMove({}, 11, 100);
    ASSERT_TRUE(Timeline->TooltipVisible());
    const fw::TRectF Box = Timeline->TooltipRect(80, 20);
    EXPECT_EQ(Box.Left, 5);
    EXPECT_EQ(Box.Width(), 90);
}

TEST_F(TimelineStandardFixture, HitTestUsesTheWholeRow)
{
    Timeline->Series()->AddSeries(QStringLiteral("Second"), 0);
    Timeline->UpdateTimelineRect(); // rows 30..110 and 110..190 from x 110
    Add(0, "A", Hm(6), Hm(12));
    Add(1, "B", Hm(6), Hm(12));
    const float Left = Timeline->SlotToX(24);
    const float Right = Timeline->SlotToX(48);
    const struct {
        float X, Y;
        int32_t Series, Slot;
    } Cases[] = {
        { Left, 30, 0, 0 }, // left and top edges are inside
        { Left, 31, 0, 0 },
        { Right, 60, -1, -1 }, // the right edge is outside
        { Left + 1, 110, 1, 0 }, // the bottom edge belongs to the next row
        { Left + 1, 189.9f, 1, 0 },
        { Left + 1, 190, -1, -1 },
        { Left - 1, 60, -1, -1 },
    };
    for (const auto& C : Cases) {
        int32_t S = 7, K = 7;
        EXPECT_EQ(Timeline->HitTestSlot({ C.X, C.Y }, S, K), C.Series >= 0) << C.X << "," << C.Y;
        EXPECT_EQ(S, C.Series) << C.X << "," << C.Y;
        EXPECT_EQ(K, C.Slot) << C.X << "," << C.Y;
    }
    // A hidden row is skipped: the other one moves up.
    Timeline->Series()->GetItem(0)->SetVisible(false);
    Timeline->UpdateTimelineRect();
    int32_t S = -1, K = -1;
    ASSERT_TRUE(Timeline->HitTestSlot({ Left + 1, 40 }, S, K));
    EXPECT_EQ(S, 1);
}

TEST_F(TimelineStandardFixture, OnlyALeftClickOnASlotReports)
{
    auto* Slot = Add(0, "A", Hm(8), Hm(9));
    QList<TQuarvelTimelineSlot*> Clicked;
    Timeline->SetOnSlotClick(TQuarvelTimelineSlotClickEvent(
        [&](fw::TObject* Sender, TQuarvelTimelineSeries* Series, TQuarvelTimelineSlot* S) {
            EXPECT_EQ(Sender, Timeline.get());
            EXPECT_EQ(Series, Timeline->Series()->GetItem(0));
            Clicked.append(S);
        }));
    Timeline->MouseDown(fw::TMouseButton::mbRight, {}, X(Hm(8, 30)), 100);
    Timeline->MouseDown(fw::TMouseButton::mbLeft, {}, X(Hm(12)), 100);
    EXPECT_TRUE(Clicked.isEmpty());
    Timeline->MouseDown(fw::TMouseButton::mbLeft, {}, X(Hm(8, 30)), 100);
    ASSERT_EQ(Clicked.size(), 1);
    EXPECT_EQ(Clicked[0], Slot);
}

TEST_F(TimelineStandardFixture, KeptGroupsPaintAsFreshOnes)
{
    // The groups are built once per change; after edits the picture equals a fresh timeline's.
    Timeline->SetShowSlotLabels(true);
    const auto Fill = [](TQuarvelTimeline& T) {
        auto* Slots = T.Series()->GetItem(0)->Slots();
        for (int32_t I = 0; I < 40; ++I)
            Slots->AddSlot(
                QStringLiteral("J%1").arg(I / 3), Hm(I / 2, (I % 2) * 30), Hm(I / 2, (I % 2) * 30 + 45), 0, QString());
    };
    Fill(*Timeline);
    Render();
    auto* Slots = Timeline->Series()->GetItem(0)->Slots();
    Slots->GetItem(5)->SetEndTime(Hm(9));
    Slots->GetItem(17)->SetJobNumber("X");
    Slots->Delete(30);
    auto Kept = Render();

    TQuarvelTimeline Fresh(nullptr);
    Fresh.SetWidth(980);
    Fresh.SetShowSlotLabels(true);
    Fresh.SetShowCurrentTime(false);
    Fresh.SetShowGridLines(false);
    Fresh.Series()->AddSeries(QStringLiteral("Press"), 0xFF3060C0);
    Fill(Fresh);
    auto* Same = Fresh.Series()->GetItem(0)->Slots();
    Same->GetItem(5)->SetEndTime(Hm(9));
    Same->GetItem(17)->SetJobNumber("X");
    Same->Delete(30);
    std::unique_ptr<fw::TBitmap> Expected(Fresh.MakeScreenshot());
    int32_t Differences = 0;
    for (int Y = 0; Y < 200; Y += 2)
        for (int X = 0; X < 980; X += 2)
            Differences += PixelAt(*Kept, X, Y) != PixelAt(*Expected, X, Y);
    EXPECT_EQ(Differences, 0);
}
