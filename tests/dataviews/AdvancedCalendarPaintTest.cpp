#include "CalendarTestSupport.h"

#include "../PixelProbe.h"

#include "framework/Bitmap.h"

using namespace Quarvel;
using CalendarTest::At;
using CalendarTest::CalendarFixture;

namespace {

std::unique_ptr<fw::TBitmap> Render(TQuarvelAdvancedCalendar& Calendar)
{
    return std::unique_ptr<fw::TBitmap>(Calendar.MakeScreenshot());
}

} // namespace

TEST_F(CalendarFixture, ToolbarRowsFollowTheWidth)
{
    // At 800 pixels the buttons and the title share one row.
    EXPECT_FALSE(Calendar->TwoRowHeader());
    EXPECT_EQ(Calendar->GetEffectiveHeaderHeight(), 46);
    const TQuarvelAdvancedButton* Add = Calendar->ToolbarButton(0);
    const TQuarvelAdvancedButton* Now = Calendar->ToolbarButton(1);
    const TQuarvelAdvancedButton* Month = Calendar->ToolbarButton(6);
    EXPECT_EQ(Add->Position()->X(), 8);
    EXPECT_EQ(Now->Position()->X(), 8 + 32 + 4);
    EXPECT_EQ(Now->Width(), 44);
    EXPECT_EQ(Month->Position()->X() + Month->Width(), 800 - 8);
    for (int I = 0; I < 7; ++I) {
        EXPECT_EQ(Calendar->ToolbarButton(I)->Position()->Y(), 6);
        EXPECT_EQ(Calendar->ToolbarButton(I)->Height(), 34);
    }
    // c = (W - 96 - 264) / 4 falls below 40 under 520 pixels: two rows, the body from 80.
    Calendar->SetWidth(520);
    EXPECT_FALSE(Calendar->TwoRowHeader());
    Calendar->SetWidth(519);
    EXPECT_TRUE(Calendar->TwoRowHeader());
    EXPECT_EQ(Calendar->GetBodyRect().Top, 80);
    EXPECT_EQ(Calendar->GetGridTop(), 80 + 28);
    EXPECT_EQ(Calendar->ToolbarButton(4)->Position()->Y(), 6);
}

TEST_F(CalendarFixture, ToolbarButtonsDriveTheView)
{
    int Adds = 0;
    Calendar->SetOnAddEventClick(fw::TNotifyEvent([&](fw::TObject*) { ++Adds; }));
    Calendar->ToolbarButton(0)->Click();
    EXPECT_EQ(Adds, 1);
    Calendar->ToolbarButton(4)->Click();
    EXPECT_EQ(Calendar->ViewMode(), TQuarvelCalendarViewMode::cvmDay);
    Calendar->SetCurrentDate(At(2024, 7, 1));
    Calendar->ToolbarButton(1)->Click();
    EXPECT_EQ(Calendar->CurrentDate(), At(2024, 6, 5));
    Calendar->SetCanEdit(false);
    EXPECT_FALSE(Calendar->ToolbarButton(0)->Enabled());
}

TEST_F(CalendarFixture, DayBlocksMapTimeToTheGrid)
{
    Calendar->SetCurrentDate(At(2024, 6, 4)); // not today, no events: shown from midnight
    ASSERT_EQ(Calendar->ScrollOffsetY(), 0);
    const fw::TRectF Column = Calendar->GetDayColumnRect(1);
    const float Top = Calendar->GetGridTop();
    auto* Short = Calendar->AddEvent(1, At(2024, 6, 4, 2), At(2024, 6, 4, 2, 5), "", "", 0);
    auto* FromBefore = Calendar->AddEvent(2, At(2024, 6, 3, 22), At(2024, 6, 4, 1), "", "", 0);
    auto* IntoNext = Calendar->AddEvent(3, At(2024, 6, 4, 23), At(2024, 6, 5, 1), "", "", 0);
    const fw::TRectF A = Calendar->GetDayEventBlockRect(Column, At(2024, 6, 4), Short);
    EXPECT_EQ(A.Top, Top + 2 * 60);
    EXPECT_EQ(A.Height(), 20); // a 5-minute event is drawn 20 pixels high
    EXPECT_EQ(A.Left, Column.Left + 2);
    EXPECT_EQ(A.Right, Column.Right - 2);
    EXPECT_EQ(Calendar->GetDayEventBlockRect(Column, At(2024, 6, 4), FromBefore).Top, Top);
    // wholly below the column: no block
    EXPECT_TRUE(Calendar->GetDayEventBlockRect(Column, At(2024, 6, 4), IntoNext).IsEmpty());
    Calendar->SetHourHeight(20); // the whole day fits now
    EXPECT_EQ(Calendar->GetDayEventBlockRect(Column, At(2024, 6, 4), IntoNext).Bottom, Top + 24 * 20);
    EXPECT_EQ(Calendar->GetDayEventBlockRect(Calendar->GetDayColumnRect(2), At(2024, 6, 5), IntoNext).Top, Top);
}

TEST_F(CalendarFixture, PaintsEventBlocksWhereTheGeometrySays)
{
    Calendar->SetShowCurrentTime(false);
    Calendar->SetCurrentDate(At(2024, 6, 4));
    Calendar->AddEvent(1, At(2024, 6, 4, 1), At(2024, 6, 4, 3), "", "", 0xFF008000);
    const fw::TRectF Block
        = Calendar->GetDayEventBlockRect(Calendar->GetDayColumnRect(1), At(2024, 6, 4), Calendar->VisibleEvents()[0]);
    auto Bitmap = Render(*Calendar);
    const fw::TPointF Mid = Block.CenterPoint();
    // 20 % of the colour over white inside the block; its accent bar in the colour itself.
    EXPECT_EQ(
        PixelAt(*Bitmap, int(Mid.X), int(Mid.Y)), TQuarvelAdvancedCalendar::BlendColors(0xFF008000, 0xFFFFFFFF, 0.2f));
    EXPECT_EQ(PixelAt(*Bitmap, int(Block.Left) + 2, int(Mid.Y)), 0xFF008000u);
    EXPECT_EQ(PixelAt(*Bitmap, 400, 10), Calendar->HeaderColor());
    // The edge buttons sit over the body's vertical middle.
    EXPECT_FALSE(Calendar->EdgePrevRect().IsEmpty());
    EXPECT_EQ(Calendar->EdgePrevRect().Left, 8);
    EXPECT_EQ(Calendar->EdgeNextRect().Right, 800 - 8);
    EXPECT_EQ(Calendar->EdgePrevRect().Width(), 46);
}

TEST_F(CalendarFixture, LowBodyShowsNoEdgeButtons)
{
    Calendar->SetHeight(46 + 79);
    Render(*Calendar);
    EXPECT_TRUE(Calendar->EdgePrevRect().IsEmpty());
    EXPECT_TRUE(Calendar->EdgeNextRect().IsEmpty());
    Calendar->SetHeight(46 + 80);
    Render(*Calendar);
    EXPECT_EQ(Calendar->EdgePrevRect().Width(), 34);
}

TEST_F(CalendarFixture, MonthCellsHoldWhatFits)
{
    Calendar->SetViewMode(TQuarvelCalendarViewMode::cvmMonth);
    const fw::TRectF Cell { 0, 0, 100, 22 + 2 + 3 * 18 };
    EXPECT_EQ(TQuarvelAdvancedCalendar::GetMonthCellBarCount(Cell), 3);
    EXPECT_EQ(TQuarvelAdvancedCalendar::GetMonthCellBarCount({ 0, 0, 100, 10 }), 1);
    const fw::TRectF Bar = TQuarvelAdvancedCalendar::GetMonthBarRect(Cell, 1);
    EXPECT_EQ(Bar.Top, 22 + 18);
    EXPECT_EQ(Bar.Height(), 16);
    // Five rows of 800 x (600 - 46 - 28) / 5 cells; the cells tile the body below the weekday row.
    const fw::TRectF First = Calendar->GetMonthCellRect(0, 0);
    const fw::TRectF Last = Calendar->GetMonthCellRect(4, 6);
    EXPECT_EQ(First.Top, 46 + 28);
    EXPECT_FLOAT_EQ(Last.Bottom, 600);
    EXPECT_FLOAT_EQ(Last.Right, 800);
    for (int I = 0; I < 5; ++I)
        Calendar->AddEvent(I, At(2024, 6, 12, 9 + I), At(2024, 6, 12, 10 + I), "E", "", 0xFF800000);
    auto Bitmap = Render(*Calendar);
    const fw::TRectF Wednesday = Calendar->GetMonthCellRect(2, 2);
    const fw::TRectF FirstBar = TQuarvelAdvancedCalendar::GetMonthBarRect(Wednesday, 0);
    EXPECT_EQ(PixelAt(*Bitmap, int(FirstBar.Right) - 3, int(FirstBar.Top) + 8), 0xFF800000u);
}

TEST_F(CalendarFixture, ScrollFollowsTheHourAndTheDay)
{
    // Today scrolls to the current hour, a third of the visible grid above it.
    const float Visible = 600 - 46 - 28;
    Calendar->ScrollToCurrentHour();
    EXPECT_FLOAT_EQ(Calendar->ScrollOffsetY(), 10 * 60 - Visible / 3);
    Calendar->SetViewMode(TQuarvelCalendarViewMode::cvmMonth);
    EXPECT_EQ(Calendar->ScrollOffsetY(), 0);
    Calendar->SetViewMode(TQuarvelCalendarViewMode::cvmWeek);
    // A late day whose events do not fit scrolls to its first event, limited to the maximum.
    Calendar->AddEvent(1, At(2024, 6, 20, 20), At(2024, 6, 20, 21), "", "", 0);
    Calendar->AddEvent(2, At(2024, 6, 20, 8), At(2024, 6, 20, 9), "", "", 0);
    Calendar->SetCurrentDate(At(2024, 6, 20));
    EXPECT_FLOAT_EQ(Calendar->ScrollOffsetY(), 8 * 60 - Visible / 3);
}

// Fault caught: a day other than today whose events fit the visible height was shown from
// midnight, its afternoon event out of sight.
TEST_F(CalendarFixture, DayWhoseEventsFitIsScrolledToThem)
{
    Calendar->AddEvent(1, At(2024, 6, 21, 15), At(2024, 6, 21, 16), "", "", 0);
    Calendar->SetCurrentDate(At(2024, 6, 21, 9));
    const float Visible = 600 - 46 - 28;
    EXPECT_FLOAT_EQ(Calendar->ScrollOffsetY(), 15 * 60 - Visible / 3);
    const fw::TRectF Block
        = Calendar->GetDayEventBlockRect(Calendar->GetDayColumnRect(4), At(2024, 6, 21), Calendar->VisibleEvents()[0]);
    EXPECT_GE(Block.Top, Calendar->GetGridTop());
    EXPECT_LE(Block.Bottom, 600);
}

// Blocks keep their shaped text between paints: a repaint, and a repaint after the texts change,
// must look exactly as a calendar painting the same events for the first time.
TEST_F(CalendarFixture, BlocksPaintTheSameFromTheirKeptText)
{
    const auto Fill = [](TQuarvelAdvancedCalendar& C, const QString& Suffix) {
        C.SetShowCurrentTime(false);
        for (int I = 0; I < 30; ++I) {
            const fw::TDateTime Start = At(2024, 6, 3 + I % 7, 9 + I % 5);
            C.AddEvent(I, Start, Start + 1.5 / 24, QStringLiteral("Title %1").arg(I) + Suffix,
                I % 2 ? QStringLiteral("Body <b>%1</b> text that wraps over lines").arg(I) + Suffix : QString(), 0);
        }
    };
    Fill(*Calendar, QString());
    const QImage First = Render(*Calendar)->Image();
    EXPECT_TRUE(Render(*Calendar)->Image() == First);
    for (int I = 0; I < Calendar->Events()->Count(); ++I) {
        TQuarvelCalendarEvent* E = Calendar->Events()->GetItem(I);
        E->SetTitle(E->Title() + QStringLiteral(" new"));
        if (!E->Text().isEmpty())
            E->SetText(E->Text() + QStringLiteral(" new"));
    }
    const QImage Changed = Render(*Calendar)->Image();
    EXPECT_FALSE(Changed == First);
    TQuarvelAdvancedCalendar Fresh(nullptr);
    Fill(Fresh, QStringLiteral(" new"));
    Fresh.SetCurrentDate(Calendar->CurrentDate());
    EXPECT_TRUE(Render(Fresh)->Image() == Changed);
}
