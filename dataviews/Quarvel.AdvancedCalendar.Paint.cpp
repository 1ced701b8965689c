// The calendar's toolbar, view geometry, painters and the rules that set the time grid's scroll.

#include "dataviews/Quarvel.AdvancedCalendar.h"

#include "controls/Quarvel.AdvancedButton.h"

#include "framework/Canvas.h"
#include "framework/CanvasSaver.h"
#include "framework/DateUtils.h"
#include "framework/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace Quarvel {

namespace {

constexpr fw::TAlphaColor CalendarWhite = 0xFFFFFFFF;
constexpr fw::TAlphaColor TimeColumnFill = 0xFFF8F9FA;
constexpr fw::TAlphaColor SlotLineColor = 0xFFF0F0F0;
constexpr fw::TAlphaColor HeaderCellFill = 0xFFF5F5F5;
// Header height when the title has a band of its own under the buttons, from FHeaderHeight down to
// 80. The one-row header uses FHeaderHeight alone.
constexpr float TwoRowHeaderHeight = 80;
constexpr float ToolbarButtonHeight = 34;
constexpr float ToolbarTop = 6;
// A ten-minute event at 60 units an hour would be 10 high; this floor makes it 20 so that it can
// still be seen and hit.
constexpr float MinimumBlockHeight = 20;
// The first bar starts this far below the cell's top edge, leaving the strip above it for the day
// number.
constexpr float MonthBarTop = 22;
constexpr float MonthBarHeight = 16;
// Bar height plus a gap of 2. Bar count and bar placement both use this step, so they stay in
// agreement.
constexpr float MonthBarStep = 18;

bool IsWeekend(fw::TDateTime Day)
{
    // The test holds with days numbered from Monday as 1, so that 6 and 7 are Saturday and Sunday.
    return fw::DayOfTheWeek(Day) >= 6;
}

// Maps the calendar's palette to the style its toolbar buttons take. Default and primary share one
// style, and a value outside the enumeration falls through to primary as well.
TQuarvelButtonStyle ButtonStyleOf(TQuarvelCalendarColorPalette APalette)
{
    switch (APalette) {
    case TQuarvelCalendarColorPalette::ccpDefault:
    case TQuarvelCalendarColorPalette::ccpPrimary:
        return TQuarvelButtonStyle::bsPrimary;
    case TQuarvelCalendarColorPalette::ccpSecondary:
        return TQuarvelButtonStyle::bsSecondary;
    case TQuarvelCalendarColorPalette::ccpSuccess:
        return TQuarvelButtonStyle::bsSuccess;
    case TQuarvelCalendarColorPalette::ccpDanger:
        return TQuarvelButtonStyle::bsDanger;
    case TQuarvelCalendarColorPalette::ccpWarning:
        return TQuarvelButtonStyle::bsWarning;
    case TQuarvelCalendarColorPalette::ccpInfo:
        return TQuarvelButtonStyle::bsInfo;
    case TQuarvelCalendarColorPalette::ccpLight:
        return TQuarvelButtonStyle::bsLight;
    case TQuarvelCalendarColorPalette::ccpDark:
        return TQuarvelButtonStyle::bsDark;
    }
    return TQuarvelButtonStyle::bsPrimary;
}

} // namespace

// ---------------------------------------------------------------- toolbar

void TQuarvelAdvancedCalendar::CreateToolbar()
{
    // Builds one toolbar button, owned by and parented to the calendar, with its click bound to a
    // member function of this instance. Positions are left to LayoutToolbar.
    const auto Make = [this](const QString& Text, float Width, void (TQuarvelAdvancedCalendar::*Click)(fw::TObject*)) {
        auto* Button = new TQuarvelAdvancedButton(this);
        Button->SetSubComponent(true);
        Button->SetStored(false);
        Button->SetParent(this);
        Button->SetButtonSize(TQuarvelButtonSize::bsManual);
        Button->SetMaintainIntrinsicHeight(false);
        Button->SetDropShadow(false);
        Button->SetText(Text);
        // Of these sizes only the widths of the add, previous and next buttons last: LayoutToolbar
        // measures them, but gives the other four a common width and all seven a fixed height.
        Button->SetSize(Width, FHeaderHeight - 12);
        Button->SetOnClick(fw::TNotifyEvent(this, Click));
        return Button;
    };
    FBtnAdd = Make(QStringLiteral("+"), 32, &TQuarvelAdvancedCalendar::AddButtonClick);
    FBtnToday = Make(QStringLiteral("Now"), 56, &TQuarvelAdvancedCalendar::TodayButtonClick);
    FBtnPrevious = Make(QStringLiteral("<"), 32, &TQuarvelAdvancedCalendar::PreviousButtonClick);
    FBtnNext = Make(QStringLiteral(">"), 32, &TQuarvelAdvancedCalendar::NextButtonClick);
    // The three view buttons share one handler, which tells them apart by comparing the sender's
    // pointer.
    FBtnDay = Make(QStringLiteral("D"), 40, &TQuarvelAdvancedCalendar::ViewButtonClick);
    FBtnWeek = Make(QStringLiteral("W"), 40, &TQuarvelAdvancedCalendar::ViewButtonClick);
    FBtnMonth = Make(QStringLiteral("M"), 40, &TQuarvelAdvancedCalendar::ViewButtonClick);
    // FCanEdit is read here once, at creation, so a later change of it has to reach the button by
    // another route.
    FBtnAdd->SetEnabled(FCanEdit);
    // The view buttons stay down when clicked and share a group name. All three are in the group
    // before the week button is selected.
    for (TQuarvelAdvancedButton* Button : { FBtnDay, FBtnWeek, FBtnMonth }) {
        Button->SetStaysDown(true);
        Button->SetGroupName(QStringLiteral("ViewMode"));
    }
    FBtnWeek->SetIsSelected(true);
}

// Gives the buttons in left-to-right order by index, and null past the end. Loops over the toolbar
// run until they meet that null, so a button that is still null also ends them early.
TQuarvelAdvancedButton* TQuarvelAdvancedCalendar::ToolbarButton(int32_t AIndex) const
{
    // A new button has to be added to this list to get its style and height, because
    // ApplyToolbarStyle and LayoutToolbar reach the buttons through it.
    const TQuarvelAdvancedButton* const Buttons[]
        = { FBtnAdd, FBtnToday, FBtnPrevious, FBtnNext, FBtnDay, FBtnWeek, FBtnMonth };
    if (AIndex < 0 || AIndex >= int32_t(std::size(Buttons)))
        return nullptr;
    return const_cast<TQuarvelAdvancedButton*>(Buttons[AIndex]);
}

void TQuarvelAdvancedCalendar::ApplyToolbarStyle()
{
    const TQuarvelButtonStyle Style = ButtonStyleOf(FColorPalette);
    for (int32_t I = 0; TQuarvelAdvancedButton* Button = ToolbarButton(I); ++I)
        Button->SetButtonStyle(Style);
}

// Shares the width left by the three fixed buttons among the four flexible ones, and decides on
// the way whether the title still fits beside them. The add group is placed from the left edge and
// the view group from the right.
void TQuarvelAdvancedCalendar::LayoutToolbar()
{
    // A resize can arrive before CreateToolbar has run, when there is nothing to place.
    if (!FBtnAdd || !FBtnToday)
        return;
    const float W = Width();
    const float S = FBtnAdd->Width() + FBtnPrevious->Width() + FBtnNext->Width();
    // The width each flexible button could have with the title on the same row. With fixed buttons
    // of 32 each, S is 96 and a control 600 wide gives (600 - 360) / 4 = 60.
    const float C = (W - S - 20 - 12 - 16 - 200 - 16) / 4;
    // GetEffectiveHeaderHeight reads this flag, so it moves the body, the grid and the month cells
    // too. With S at 96 the header turns to two rows below a width of 520.
    FTwoRowHeader = C < 40;
    // Two rows need no room for the title, so its 200 and the 16 next to it drop out of the sum:
    // at a width of 300 and S of 96, (300 - 144) / 4 = 39. The lower bound of 1 keeps the width
    // positive in a very narrow control.
    const float Flexible = FTwoRowHeader ? std::min(44.0f, std::max(1.0f, (W - S - 20 - 12 - 16) / 4))
                                         : std::min(44.0f, std::max(32.0f, C));
    for (TQuarvelAdvancedButton* Button : { FBtnToday, FBtnDay, FBtnWeek, FBtnMonth })
        Button->SetWidth(Flexible);
    for (int32_t I = 0; TQuarvelAdvancedButton* Button = ToolbarButton(I); ++I)
        Button->SetHeight(ToolbarButtonHeight);
    // Returns the X for the next button, 4 beyond this one's right edge, so calls can be chained.
    // It needs the final widths, which is why the sizes are set first.
    const auto Place = [](TQuarvelAdvancedButton* Button, float X) {
        Button->Position()->SetPoint({ X, ToolbarTop });
        return X + Button->Width() + 4;
    };
    float X = Place(FBtnAdd, 8);
    X = Place(FBtnToday, X);
    X = Place(FBtnPrevious, X);
    Place(FBtnNext, X);
    // The two 8s are the two gaps of 4 between the three buttons and the right margin. At a width
    // of 600 with buttons of 44 they start at 452, 500 and 548, and the last ends at 592.
    X = Place(FBtnDay, W - 3 * Flexible - 8 - 8);
    X = Place(FBtnWeek, X);
    Place(FBtnMonth, X);
}

void TQuarvelAdvancedCalendar::Resize()
{
    // The toolbar is laid out before the repaint because it settles the header mode that all the
    // painted geometry depends on.
    fw::TControl::Resize();
    LayoutToolbar();
    Repaint();
}

// The calendar adds no event itself here; it passes the click on to the handler, and without one
// the click does nothing.
void TQuarvelAdvancedCalendar::AddButtonClick(fw::TObject*)
{
    if (FOnAddEventClick)
        FOnAddEventClick(this);
}

void TQuarvelAdvancedCalendar::TodayButtonClick(fw::TObject*)
{
    GoToToday();
}

// Picks the view mode by which button sent the click. A sender that is none of the three changes
// nothing.
void TQuarvelAdvancedCalendar::ViewButtonClick(fw::TObject* Sender)
{
    if (Sender == FBtnDay)
        SetViewMode(TQuarvelCalendarViewMode::cvmDay);
    else if (Sender == FBtnWeek)
        SetViewMode(TQuarvelCalendarViewMode::cvmWeek);
    else if (Sender == FBtnMonth)
        SetViewMode(TQuarvelCalendarViewMode::cvmMonth);
}

// ---------------------------------------------------------------- geometry

float TQuarvelAdvancedCalendar::GetEffectiveHeaderHeight() const
{
    return FTwoRowHeader ? TwoRowHeaderHeight : FHeaderHeight;
}

// The area under the header. It follows the one-row or two-row header, and the day, week and month
// geometry and the edge buttons are all derived from it.
fw::TRectF TQuarvelAdvancedCalendar::GetBodyRect() const
{
    return { 0, GetEffectiveHeaderHeight(), Width(), Height() };
}

// The body without the time column, for day and week views. Month cells span the full body and
// don't use it.
fw::TRectF TQuarvelAdvancedCalendar::GetDayAreaRect() const
{
    fw::TRectF Body = GetBodyRect();
    Body.Left += FTimeColumnWidth;
    return Body;
}

// The Y at which midnight stands when FScrollOffsetY is 0. Each time position in the grid is this
// plus hours times FHourHeight, minus the scroll offset.
float TQuarvelAdvancedCalendar::GetGridTop() const
{
    return GetBodyRect().Top + FDayHeaderHeight;
}

int32_t TQuarvelAdvancedCalendar::GetDayColumnCount() const
{
    return FViewMode == TQuarvelCalendarViewMode::cvmDay ? 1 : 7;
}

int32_t TQuarvelAdvancedCalendar::GetMonthRowCount() const
{
    // Both view dates are part of the range, hence the + 1. Rounding up to whole weeks turns 28
    // days into 4 rows, 35 into 5 and 42 into 6, and the clamp holds any other range to 4 to 6.
    const int64_t Days = int64_t(std::trunc(ViewEndDate() - ViewStartDate())) + 1;
    return std::clamp(int32_t((Days + 6) / 7), 4, 6);
}

// The visible part of a day's column, from the grid top to the bottom of the body. It doesn't move
// with the scroll, so painters can use it as a clip.
fw::TRectF TQuarvelAdvancedCalendar::GetDayColumnRect(int32_t AColumn) const
{
    const fw::TRectF Area = GetDayAreaRect();
    const float W = Area.Width() / float(GetDayColumnCount());
    return { Area.Left + AColumn * W, GetGridTop(), Area.Left + (AColumn + 1) * W, Area.Bottom };
}

// Divides the space under the day names evenly by rows and seven columns, so cells get lower as
// the month needs more weeks.
fw::TRectF TQuarvelAdvancedCalendar::GetMonthCellRect(int32_t ARow, int32_t AColumn) const
{
    const fw::TRectF Body = GetBodyRect();
    const float Top = Body.Top + FDayHeaderHeight;
    const float W = Body.Width() / 7;
    const float H = (Body.Bottom - Top) / float(GetMonthRowCount());
    return { AColumn * W, Top + ARow * H, (AColumn + 1) * W, Top + (ARow + 1) * H };
}

// Turns an event's times into a block in the given column. The event must touch ADay, which isn't
// checked: one that neither starts nor ends on that day is taken to run through it and fills it
// from 0:00 to 24:00.
fw::TRectF TQuarvelAdvancedCalendar::GetDayEventBlockRect(
    const fw::TRectF& AColumn, fw::TDateTime ADay, const TQuarvelCalendarEvent* AEvent) const
{
    const fw::TDateTime Day = fw::DateOf(ADay);
    // An event that began on an earlier day starts at the top of this one. Otherwise the minute of
    // the day counts, so 9:30 gives 570, and seconds are dropped.
    const int32_t StartMinute = fw::SameDate(AEvent->DateTime(), Day)
        ? fw::HourOf(AEvent->DateTime()) * 60 + fw::MinuteOf(AEvent->DateTime())
        : 0;
    // An event that ends on another day runs to minute 1440, the bottom of this one.
    const int32_t EndMinute = fw::SameDate(AEvent->EndDateTime(), Day)
        ? fw::HourOf(AEvent->EndDateTime()) * 60 + fw::MinuteOf(AEvent->EndDateTime())
        : 1440;
    // With 60 units an hour, no scroll and 9:30 to 11:00, the block runs from 570 to 660 below the
    // grid top.
    const float Top = GetGridTop() + StartMinute / 60.0f * FHourHeight - FScrollOffsetY;
    float Bottom = GetGridTop() + EndMinute / 60.0f * FHourHeight - FScrollOffsetY;
    if (Bottom - Top < MinimumBlockHeight)
        Bottom = Top + MinimumBlockHeight;
    // A block scrolled fully out of the column gives an empty rectangle, which PaintDayEvents
    // skips. A block partly in view keeps its full extent, so its title scrolls away with its top
    // edge, and the caller has to clip.
    if (Bottom <= AColumn.Top || Top >= AColumn.Bottom)
        return {};
    return { AColumn.Left + 2, Top, AColumn.Right - 2, Bottom };
}

// How many whole bars fit under the day number, with 2 kept free at the bottom. A cell 100 high
// gives (100 - 22 - 2) / 18 = 4.2, so 4. A very low cell still counts as holding one.
int32_t TQuarvelAdvancedCalendar::GetMonthCellBarCount(const fw::TRectF& ACell)
{
    return std::max(1, int32_t(std::trunc((ACell.Bottom - (ACell.Top + MonthBarTop) - 2) / MonthBarStep)));
}

// Bars count from 0: in a cell whose top is 100, bar 1 runs from 140 to 156. The index isn't
// checked against the bar count, and the line for further events relies on that by asking for the
// bar after the last.
fw::TRectF TQuarvelAdvancedCalendar::GetMonthBarRect(const fw::TRectF& ACell, int32_t ABar)
{
    const float Y = ACell.Top + MonthBarTop + ABar * MonthBarStep;
    return { ACell.Left + 2, Y, ACell.Right - 2, Y + MonthBarHeight };
}

int32_t TQuarvelAdvancedCalendar::GetSlotMinutes() const
{
    switch (FGranularity) {
    case TQuarvelCalendarGranularity::cg15Minutes:
        return 15;
    case TQuarvelCalendarGranularity::cg30Minutes:
        return 30;
    case TQuarvelCalendarGranularity::cg60Minutes:
        return 60;
    }
    return 30;
}

int32_t TQuarvelAdvancedCalendar::GetSlotsPerHour() const
{
    // The three slot lengths divide the hour evenly, giving 4, 2 or 1 slots.
    return 60 / GetSlotMinutes();
}

// ---------------------------------------------------------------- scrolling

float TQuarvelAdvancedCalendar::GetVisibleGridHeight() const
{
    // The same height as from GetGridTop to the bottom of the body. ScrollToHour and
    // PaintTimeColumn have to agree on it, or their scroll limits would differ.
    return Height() - GetEffectiveHeaderHeight() - FDayHeaderHeight;
}

// Puts the hour a third of the way down the grid, so some time before it stays in view. It only
// sets the offset and doesn't ask for a repaint.
void TQuarvelAdvancedCalendar::ScrollToHour(int32_t AHour)
{
    const float Visible = GetVisibleGridHeight();
    // The lower bound of 0 covers a grid that fits as a whole, and keeps the clamp's upper limit
    // from falling below its lower one.
    const float Maximum = std::max(0.0f, 24 * FHourHeight - Visible);
    // With 60 units an hour and 600 visible the maximum is 840: hour 14 gives 840 - 200 = 640,
    // hour 2 gives -80 and becomes 0, hour 23 gives 1180 and becomes 840.
    FScrollOffsetY = std::clamp(AHour * FHourHeight - Visible / 3, 0.0f, Maximum);
}

void TQuarvelAdvancedCalendar::ScrollToCurrentHour()
{
    // The month view has no time grid, so the offset goes back to 0.
    if (FViewMode == TQuarvelCalendarViewMode::cvmMonth) {
        FScrollOffsetY = 0;
        return;
    }
    ScrollToHour(fw::HourOf(fw::Now()));
}

// Any day other than today is scrolled to its first event, whether its events fit the visible
// height or not: a day whose events fit would otherwise be shown from midnight, with events that
// start in the afternoon out of sight.
void TQuarvelAdvancedCalendar::ScrollToDateEvents()
{
    if (FViewMode == TQuarvelCalendarViewMode::cvmMonth) {
        FScrollOffsetY = 0;
        return;
    }
    // The time of day is cut off so that the comparison with today's date is exact.
    const fw::TDateTime Day = fw::DateOf(FCurrentDate);
    if (Day == fw::Date()) {
        ScrollToCurrentHour();
        return;
    }
    // The list has to match the current date before it is searched for that day's events.
    RebuildVisibleEvents();
    // One more than the last hour of a day, so a value still at 24 after the loop means that no
    // event starts on this day.
    int32_t Earliest = 24;
    for (const TQuarvelCalendarEvent* Event : std::as_const(FVisibleEvents))
        if (fw::SameDate(Event->DateTime(), Day))
            Earliest = std::min<int32_t>(Earliest, fw::HourOf(Event->DateTime()));
    // Without a starting event there is nothing to scroll to, and the day is shown from midnight.
    if (Earliest == 24) {
        FScrollOffsetY = 0;
        return;
    }
    ScrollToHour(Earliest);
}

// ---------------------------------------------------------------- painting

void TQuarvelAdvancedCalendar::DrawCalendarText(fw::TCanvas* ACanvas, const fw::TRectF& ARect, const QString& AText,
    fw::TFont* AFont, fw::TAlphaColor AColor, fw::TTextAlign AHorz, fw::TTextAlign AVert, bool AWordWrap)
{
    if (AText.isEmpty())
        return;
    if (!FTextLayout)
        FTextLayout = std::make_unique<fw::TTextLayout>();
    DrawCalendarTextWith(*FTextLayout, ACanvas, ARect, AText, AFont, AColor, AHorz, AVert, AWordWrap);
}

void TQuarvelAdvancedCalendar::DrawCalendarTextWith(fw::TTextLayout& Layout, fw::TCanvas* ACanvas,
    const fw::TRectF& ARect, const QString& AText, fw::TFont* AFont, fw::TAlphaColor AColor, fw::TTextAlign AHorz,
    fw::TTextAlign AVert, bool AWordWrap)
{
    if (AText.isEmpty())
        return;
    // Each call sets font, colour, alignment, wrapping, trimming, opacity, place and text anew, so
    // nothing of the previous text carries over when a layout is shared.
    Layout.BeginUpdate();
    Layout.SetFont(AFont);
    Layout.SetColor(AColor);
    Layout.SetHorizontalAlign(AHorz);
    Layout.SetVerticalAlign(AVert);
    Layout.SetWordWrap(AWordWrap);
    Layout.SetTrimming(fw::TTextTrimming::Character);
    Layout.SetOpacity(AbsoluteOpacity());
    Layout.SetTopLeft(ARect.TopLeft());
    Layout.SetMaxSize(ARect.Size());
    Layout.SetText(AText);
    Layout.EndUpdate();
    Layout.RenderLayout(ACanvas);
}

// Paints from back to front: background, header, the view, and last the edge buttons, which have
// to lie over the events.
void TQuarvelAdvancedCalendar::Paint()
{
    fw::TControl::Paint();
    fw::TCanvas* ACanvas = Canvas();
    // Without a canvas there is nothing to paint on, and none of the state below is refreshed.
    if (!ACanvas)
        return;
    fw::TCanvasStateSaver Saved(ACanvas);
    SetSolidFill(ACanvas, FBackgroundColor);
    ACanvas->FillRect(LocalRect(), AbsoluteOpacity());
    // The painters look up hovered and selected events by index in FVisibleEvents, so the list
    // must be up to date before any of them runs.
    RebuildVisibleEvents();
    PaintHeader(ACanvas);
    if (FViewMode == TQuarvelCalendarViewMode::cvmMonth)
        PaintMonthView(ACanvas);
    else
        PaintDayOrWeekView(ACanvas);
    PaintEdgeButtons(ACanvas);
}

void TQuarvelAdvancedCalendar::PaintHeader(fw::TCanvas* ACanvas)
{
    SetSolidFill(ACanvas, FHeaderColor);
    ACanvas->FillRect({ 0, 0, Width(), GetEffectiveHeaderHeight() }, AbsoluteOpacity());
    fw::TFont Font;
    Font.SetSize(14);
    Font.SetStyle(fw::TFontStyle::fsBold);
    QString Title;
    switch (FViewMode) {
    case TQuarvelCalendarViewMode::cvmDay:
        Title = fw::FormatDateTime(QStringLiteral("dddd, d mmmm yyyy"), FCurrentDate);
        break;
    // The year stands only after the end date, as in "5 May - 11 May 2025".
    case TQuarvelCalendarViewMode::cvmWeek:
        Title = fw::FormatDateTime(QStringLiteral("d mmm"), ViewStartDate()) + QStringLiteral(" - ")
            + fw::FormatDateTime(QStringLiteral("d mmm yyyy"), ViewEndDate());
        break;
    case TQuarvelCalendarViewMode::cvmMonth:
        Title = fw::FormatDateTime(QStringLiteral("mmmm yyyy"), FCurrentDate);
        break;
    }
    // In two-row mode the buttons take the upper band, and the title gets the full width of the
    // band below it.
    if (FTwoRowHeader) {
        DrawCalendarText(ACanvas, { 8, FHeaderHeight, Width() - 8, TwoRowHeaderHeight }, Title, &Font, FHeaderFontColor,
            fw::TTextAlign::Center, fw::TTextAlign::Center, false);
        return;
    }
    // The title is centred in the gap between the next button and the day button, not in the whole
    // header. Without those buttons it falls back to the control's edges, 8 in from each side.
    const float Left = FBtnNext ? FBtnNext->Position()->X() + FBtnNext->Width() + 8 : 8;
    const float Right = FBtnDay ? FBtnDay->Position()->X() - 8 : Width() - 8;
    DrawCalendarText(ACanvas, { Left, 0, Right, FHeaderHeight }, Title, &Font, FHeaderFontColor, fw::TTextAlign::Center,
        fw::TTextAlign::Center, true);
}

void TQuarvelAdvancedCalendar::PaintEdgeButtons(fw::TCanvas* ACanvas)
{
    // Cleared first, so a body too small for the buttons leaves no rectangles behind from an
    // earlier paint.
    FEdgePrevRect = {};
    FEdgeNextRect = {};
    const fw::TRectF Body = GetBodyRect();
    if (Body.Height() < 80 || Body.Width() < 160)
        return;
    // The diameter is 9 per cent of the body height, held between 34 and 46: a height of 400 gives
    // 36, 300 gives 34 and 600 gives 46.
    const float S = std::min(46.0f, std::max(34.0f, 0.09f * Body.Height()));
    const float Cy = (Body.Top + Body.Bottom) / 2;
    FEdgePrevRect = { Body.Left + 8, Cy - S / 2, Body.Left + 8 + S, Cy + S / 2 };
    FEdgeNextRect = { Body.Right - 8 - S, Cy - S / 2, Body.Right - 8, Cy + S / 2 };
    fw::TFont Font;
    Font.SetSize(18);
    Font.SetStyle(fw::TFontStyle::fsBold);
    const float O = AbsoluteOpacity();
    for (const auto& [Rect, Glyph] :
        { std::pair { FEdgePrevRect, QStringLiteral("<") }, std::pair { FEdgeNextRect, QStringLiteral(">") } }) {
        SetSolidFill(ACanvas, 0x66000000);
        ACanvas->FillEllipse(Rect, O);
        SetSolidStroke(ACanvas, 0x88FFFFFF, 1);
        ACanvas->DrawEllipse(Rect, O);
        DrawCalendarText(
            ACanvas, Rect, Glyph, &Font, 0xEFFFFFFF, fw::TTextAlign::Center, fw::TTextAlign::Center, false);
    }
}

// The order is the stacking order: tints and grid lines lie under the events, and the current time
// line goes over them.
void TQuarvelAdvancedCalendar::PaintDayOrWeekView(fw::TCanvas* ACanvas)
{
    PaintTimeColumn(ACanvas);
    PaintTimeGrid(ACanvas);
    PaintDayHeaders(ACanvas);
    const int32_t N = GetDayColumnCount();
    const fw::TDateTime First = ViewStartDate();
    for (int32_t I = 0; I < N; ++I)
        PaintDayEvents(ACanvas, GetDayColumnRect(I), First + I);
    if (FShowCurrentTime)
        PaintCurrentTimeLine(ACanvas);
}

void TQuarvelAdvancedCalendar::PaintTimeColumn(fw::TCanvas* ACanvas)
{
    const fw::TRectF Body = GetBodyRect();
    const float GridTop = GetGridTop();
    const fw::TRectF Column { Body.Left, GridTop, Body.Left + FTimeColumnWidth, Body.Bottom };
    const float O = AbsoluteOpacity();
    SetSolidFill(ACanvas, TimeColumnFill);
    ACanvas->FillRect(Column, O);
    SetSolidStroke(ACanvas, FGridColor, 1);
    ACanvas->DrawLine({ Column.Right, Column.Top }, { Column.Right, Column.Bottom }, O);
    // The scroll limit follows the control's size and is refreshed by each paint of the time
    // column. With 60 units an hour and 600 visible it is 840; a grid that fits gives 0.
    FMaxScrollY = std::max(0.0f, 24 * FHourHeight - (Body.Bottom - GridTop));
    // From here on drawing is held to the column, because an hour that is partly scrolled out
    // would otherwise put its label above the grid top. The border on the right edge is drawn
    // before the clip applies.
    fw::TCanvasStateSaver Saved(ACanvas);
    ACanvas->IntersectClipRect(Column);
    fw::TFont Font;
    Font.SetSize(10);
    const fw::TAlphaColor Label = GetEffectiveLabelColor();
    const int32_t Slots = GetSlotsPerHour();
    for (int32_t Hour = 0; Hour < 24; ++Hour) {
        const float Y = GridTop + Hour * FHourHeight - FScrollOffsetY;
        // Hours wholly above or below the column are skipped; one that is partly in view is still
        // drawn.
        if (Y + FHourHeight < Column.Top || Y > Column.Bottom)
            continue;
        // Made once: a paint builds no label text.
        static const QList<QString> HourLabels = [] {
            QList<QString> Labels;
            // The width of 2 with a zero fill makes hour 7 read "07:00".
            for (int32_t H = 0; H < 24; ++H)
                Labels.append(QStringLiteral("%1:00").arg(H, 2, 10, QLatin1Char('0')));
            return Labels;
        }();
        DrawCalendarText(ACanvas, { 4, Y, FTimeColumnWidth - 4, Y + FHourHeight }, HourLabels[Hour], &Font, Label,
            fw::TTextAlign::Trailing, fw::TTextAlign::Leading, false);
        SetSolidStroke(ACanvas, SlotLineColor, 0.5f);
        // Starts at 1 because slot 0 is the hour itself. At 60 units an hour and 4 slots the ticks
        // fall at 15, 30 and 45.
        for (int32_t S = 1; S < Slots; ++S) {
            const float TickY = Y + S * FHourHeight / Slots;
            ACanvas->DrawLine({ FTimeColumnWidth - 8, TickY }, { FTimeColumnWidth, TickY }, O);
        }
    }
}

void TQuarvelAdvancedCalendar::PaintTimeGrid(fw::TCanvas* ACanvas)
{
    const fw::TRectF Area = GetDayAreaRect();
    const float GridTop = GetGridTop();
    const float O = AbsoluteOpacity();
    fw::TCanvasStateSaver Saved(ACanvas);
    ACanvas->IntersectClipRect({ Area.Left, GridTop, Area.Right, Area.Bottom });
    const int32_t N = GetDayColumnCount();
    const fw::TDateTime First = ViewStartDate();
    // Days are compared by exact equality below, so the time of day has to go.
    const fw::TDateTime Current = fw::DateOf(FCurrentDate);
    const fw::TDateTime Today = fw::Date();
    // The end of hour 24 after scrolling. In a control taller than the day the tint stops there
    // instead of running on to the bottom.
    const float TintBottom = GridTop + 24 * FHourHeight - FScrollOffsetY;
    for (int32_t I = 0; I < N; ++I) {
        const fw::TDateTime Day = First + I;
        // Zero means no tint. The selected date wins over today and today over the weekend, and a
        // today or weekend colour set to 0 leaves that column untinted.
        fw::TAlphaColor Tint = 0;
        if (Day == Current)
            Tint = BlendColors(FSelectedDateColor, CalendarWhite, 0.05f);
        else if (Day == Today)
            Tint = FTodayHighlightColor;
        else if (IsWeekend(Day))
            Tint = FWeekendColor;
        if (Tint == 0)
            continue;
        const fw::TRectF Column = GetDayColumnRect(I);
        SetSolidFill(ACanvas, Tint);
        ACanvas->FillRect({ Column.Left, GridTop, Column.Right, TintBottom }, O);
    }
    const auto Visible = [&](float Y) { return Y >= GridTop && Y <= Area.Bottom; };
    SetSolidStroke(ACanvas, FGridColor, 1);
    // Runs to 24 inclusive to draw the line that closes the day.
    for (int32_t Hour = 0; Hour <= 24; ++Hour) {
        const float Y = GridTop + Hour * FHourHeight - FScrollOffsetY;
        if (Visible(Y))
            ACanvas->DrawLine({ Area.Left, Y }, { Area.Right, Y }, O);
    }
    const int32_t Slots = GetSlotsPerHour();
    if (Slots > 1) {
        SetSolidStroke(ACanvas, SlotLineColor, 0.5f);
        for (int32_t Hour = 0; Hour < 24; ++Hour)
            for (int32_t S = 1; S < Slots; ++S) {
                // The cast keeps the fraction: as integers 1 / 4 would be 0, and all slot lines
                // would fall on the hour.
                const float Y = GridTop + (Hour + float(S) / Slots) * FHourHeight - FScrollOffsetY;
                if (Visible(Y))
                    ACanvas->DrawLine({ Area.Left, Y }, { Area.Right, Y }, O);
            }
    }
    SetSolidStroke(ACanvas, FGridColor, 1);
    // Starts at 1 because the left edge of the first column is already drawn as the time column's
    // border.
    for (int32_t I = 1; I < N; ++I) {
        const float X = GetDayColumnRect(I).Left;
        ACanvas->DrawLine({ X, GridTop }, { X, Area.Bottom }, O);
    }
}

void TQuarvelAdvancedCalendar::PaintDayHeaders(fw::TCanvas* ACanvas)
{
    const fw::TRectF Body = GetBodyRect();
    const float O = AbsoluteOpacity();
    const int32_t N = GetDayColumnCount();
    const fw::TDateTime First = ViewStartDate();
    const fw::TDateTime Today = fw::Date();
    const fw::TAlphaColor Label = GetEffectiveLabelColor();
    fw::TFont Font;
    Font.SetSize(11);
    for (int32_t I = 0; I < N; ++I) {
        const fw::TDateTime Day = First + I;
        const fw::TRectF Column = GetDayColumnRect(I);
        const fw::TRectF Cell { Column.Left, Body.Top, Column.Right, Body.Top + FDayHeaderHeight };
        // Today's colour wins over the weekend's. The selected date has no mark of its own here,
        // unlike in the grid below.
        SetSolidFill(ACanvas, Day == Today ? FTodayHighlightColor : IsWeekend(Day) ? FWeekendColor : HeaderCellFill);
        ACanvas->FillRect(Cell, O);
        SetSolidStroke(ACanvas, FGridColor, 1);
        ACanvas->DrawLine({ Cell.Right, Cell.Top }, { Cell.Right, Cell.Bottom }, O);
        ACanvas->DrawLine({ Cell.Left, Cell.Bottom }, { Cell.Right, Cell.Bottom }, O);
        Font.SetStyle(Day == Today ? fw::TFontStyles(fw::TFontStyle::fsBold) : fw::TFontStyles());
        // A single column has room for the full day name; seven columns use the short one.
        DrawCalendarText(ACanvas, Cell,
            fw::FormatDateTime(N == 1 ? QStringLiteral("dddd d") : QStringLiteral("ddd d"), Day), &Font, Label,
            fw::TTextAlign::Center, fw::TTextAlign::Center, false);
    }
}

void TQuarvelAdvancedCalendar::PaintDayEvents(fw::TCanvas* ACanvas, const fw::TRectF& AColumn, fw::TDateTime ADay)
{
    const QList<TQuarvelCalendarEvent*>& Events = GetEventsOnDay(ADay);
    if (Events.isEmpty())
        return;
    fw::TCanvasStateSaver Saved(ACanvas);
    ACanvas->IntersectClipRect(AColumn);
    fw::TFont TitleFont;
    TitleFont.SetSize(11);
    // Applied after the default size of 11, so the title settings have the last word on the font.
    FTitleSettings->ApplyToFont(&TitleFont);
    fw::TFont BodyFont;
    BodyFont.SetSize(9);
    // An index outside the list, such as -1, gives null, which matches no event in the loop below.
    const TQuarvelCalendarEvent* Hovered = FVisibleEvents.value(FHoveredEventIndex, nullptr);
    const TQuarvelCalendarEvent* Selected = FVisibleEvents.value(FSelectedEventIndex, nullptr);
    for (const TQuarvelCalendarEvent* Event : Events) {
        const fw::TRectF Block = GetDayEventBlockRect(AColumn, ADay, Event);
        if (Block.IsEmpty())
            continue;
        // An event counts as selected either through IsSelectedEvent or by being the one at
        // FSelectedEventIndex.
        PaintEventBlock(ACanvas, Block, Event, { &TitleFont, &BodyFont }, Event == Hovered,
            IsSelectedEvent(Event) || Event == Selected, IsFlashVisible(Event));
    }
}

// Paints one block in layers: fill, selection outline, accent strip at the left, thin border, then
// the clipped text. The caller supplies the fonts, so they are set up once for a whole column.
void TQuarvelAdvancedCalendar::PaintEventBlock(fw::TCanvas* ACanvas, const fw::TRectF& ABlock,
    const TQuarvelCalendarEvent* AEvent, const TBlockFonts& AFonts, bool AHovered, bool ASelected, bool AFlashing)
{
    const float O = AbsoluteOpacity();
    // A colour of 0 means that the event has none of its own and takes the calendar's default.
    const fw::TAlphaColor Base = AEvent->Color() != 0 ? AEvent->Color() : FEventDefaultColor;
    fw::TAlphaColor Fill;
    // The states exclude one another here: flashing wins over selected, and selected over hovered.
    if (AFlashing)
        Fill = ScaleColor(BlendColors(Base, CalendarWhite, 0.15f), 1.35f);
    else if (ASelected)
        Fill = ScaleColor(BlendColors(Base, CalendarWhite, 0.2f), 1.2f);
    else if (AHovered)
        Fill = ScaleColor(BlendColors(Base, CalendarWhite, 0.25f), 1.1f);
    else
        Fill = BlendColors(Base, CalendarWhite, 0.2f);
    SetSolidFill(ACanvas, Fill);
    ACanvas->FillRect(ABlock, 4, 4, fw::AllCorners, O);
    // The outline is 2 wide and the border drawn later on the same edge is 1 wide, so the outline
    // shows on both sides of it. A flashing selected event gets a different outline colour.
    if (ASelected) {
        SetSolidStroke(ACanvas, AFlashing ? 0xFFFFC107 : CalendarWhite, 2);
        ACanvas->DrawRect(ABlock, 4, 4, fw::AllCorners, O);
    }
    SetSolidFill(ACanvas, Base);
    ACanvas->FillRect({ ABlock.Left, ABlock.Top + 2, ABlock.Left + 4, ABlock.Bottom - 2 }, 2, 2,
        fw::TCorners(fw::TCorner::TopLeft) | fw::TCorner::BottomLeft, O);
    SetSolidStroke(ACanvas, ScaleColor(Base, 0.8f), 1);
    ACanvas->DrawRect(ABlock, 4, 4, fw::AllCorners, O);
    // A font colour of 0 means none was set. The text colour is then picked against the fill
    // actually used, so it can change with hover, selection or flashing.
    const fw::TAlphaColor TextColor
        = FTitleSettings->FontColor() != 0 ? FTitleSettings->FontColor() : PickTextColor(Fill);
    fw::TCanvasStateSaver Saved(ACanvas);
    ACanvas->IntersectClipRect(ABlock);
    // With a title font of 11 the title line ends 17 below the block's top. The body starts there
    // even when the event has no title.
    const float TitleBottom = ABlock.Top + 2 + AFonts.Title->Size() + 4;
    if (!AEvent->Title().isEmpty()) {
        // The event owns its layout, made on its first draw and used again on later paints. Title
        // and body have one each, so neither overwrites the other's text.
        if (!AEvent->FTitleLayout)
            AEvent->FTitleLayout = std::make_unique<fw::TTextLayout>();
        DrawCalendarTextWith(*AEvent->FTitleLayout, ACanvas,
            { ABlock.Left + 8, ABlock.Top + 2, ABlock.Right - 4, TitleBottom }, AEvent->Title(), AFonts.Title,
            TextColor, fw::TTextAlign::Leading, fw::TTextAlign::Center, false);
    }
    const fw::TRectF Rest { ABlock.Left + 8, TitleBottom, ABlock.Right - 4, ABlock.Bottom - 2 };
    // A space of 10 or less is too low for the body text. With a title font of 11, a block of the
    // minimum height has 20 - 17 - 2 = 1 left and shows its title only.
    if (AEvent->Text().isEmpty() || Rest.Height() <= 10)
        return;
    const QString& Text = AEvent->PlainText();
    // The plain form can be empty even where the event's text is not, so it needs its own test.
    if (Text.isEmpty())
        return;
    if (!AEvent->FBodyLayout)
        AEvent->FBodyLayout = std::make_unique<fw::TTextLayout>();
    DrawCalendarTextWith(*AEvent->FBodyLayout, ACanvas, Rest, Text, AFonts.Body, TextColor, fw::TTextAlign::Leading,
        fw::TTextAlign::Leading, true);
}

void TQuarvelAdvancedCalendar::PaintCurrentTimeLine(fw::TCanvas* ACanvas)
{
    if (!FShowCurrentTime)
        return;
    const fw::TDateTime Moment = fw::Now();
    const float Y
        = GetGridTop() + (fw::HourOf(Moment) * 60 + fw::MinuteOf(Moment)) / 60.0f * FHourHeight - FScrollOffsetY;
    // The moment may be scrolled out of view. This method sets no clip, so without the test the
    // line would be drawn over the headers.
    if (Y < GetGridTop() || Y > GetBodyRect().Bottom)
        return;
    // The number of days from the first day shown is the column index. If today lies outside the
    // view it is negative or past the last column, and no line is drawn.
    const int32_t Column = int32_t(fw::DateOf(Moment) - ViewStartDate());
    if (Column < 0 || Column >= GetDayColumnCount())
        return;
    const fw::TRectF Rect = GetDayColumnRect(Column);
    const float O = AbsoluteOpacity();
    SetSolidStroke(ACanvas, FCurrentTimeColor, 2);
    ACanvas->DrawLine({ Rect.Left, Y }, { Rect.Right, Y }, O);
    SetSolidFill(ACanvas, FCurrentTimeColor);
    // A dot 8 across, centred on the column's left edge, so half of it reaches past that edge.
    ACanvas->FillEllipse({ Rect.Left - 4, Y - 4, Rect.Left + 4, Y + 4 }, O);
}

void TQuarvelAdvancedCalendar::PaintMonthView(fw::TCanvas* ACanvas)
{
    // The names are fixed with Monday first, so they are right only while ViewStartDate returns a
    // Monday in month mode. The weekend test on columns 5 and 6 rests on the same order.
    static const QString DayNames[] = { QStringLiteral("Mon"), QStringLiteral("Tue"), QStringLiteral("Wed"),
        QStringLiteral("Thu"), QStringLiteral("Fri"), QStringLiteral("Sat"), QStringLiteral("Sun") };
    const fw::TRectF Body = GetBodyRect();
    const float O = AbsoluteOpacity();
    const fw::TAlphaColor Label = GetEffectiveLabelColor();
    const float ColumnWidth = Body.Width() / 7;
    fw::TFont Font;
    Font.SetSize(11);
    Font.SetStyle(fw::TFontStyle::fsBold);
    for (int32_t C = 0; C < 7; ++C) {
        const fw::TRectF Cell { C * ColumnWidth, Body.Top, (C + 1) * ColumnWidth, Body.Top + FDayHeaderHeight };
        SetSolidFill(ACanvas, HeaderCellFill);
        ACanvas->FillRect(Cell, O);
        SetSolidStroke(ACanvas, FGridColor, 1);
        ACanvas->DrawLine({ Cell.Right, Cell.Top }, { Cell.Right, Cell.Bottom }, O);
        ACanvas->DrawLine({ Cell.Left, Cell.Bottom }, { Cell.Right, Cell.Bottom }, O);
        DrawCalendarText(
            ACanvas, Cell, DayNames[C], &Font, Label, fw::TTextAlign::Center, fw::TTextAlign::Center, false);
    }
    fw::TFont NumberFont;
    NumberFont.SetSize(10);
    const fw::TDateTime First = ViewStartDate();
    const fw::TDateTime Current = fw::DateOf(FCurrentDate);
    const fw::TDateTime Today = fw::Date();
    const uint16_t Month = fw::MonthOf(Current);
    const uint16_t Year = fw::YearOf(Current);
    const fw::TAlphaColor OutsideFill = BlendColors(FBackgroundColor, CalendarWhite, 0.6f);
    const int32_t Rows = GetMonthRowCount();
    for (int32_t R = 0; R < Rows; ++R)
        for (int32_t C = 0; C < 7; ++C) {
            // Cells run on row by row: row 2, column 3 is the first date plus 17.
            const fw::TDateTime Day = First + 7 * R + C;
            const fw::TRectF Cell = GetMonthCellRect(R, C);
            // The first and last rows can hold days of the neighbouring months, which get a fill
            // and number colour of their own.
            const bool Inside = fw::MonthOf(Day) == Month && fw::YearOf(Day) == Year;
            fw::TAlphaColor Fill = FBackgroundColor;
            // The first match decides: selected date, today, a day outside the month, weekend. A
            // weekend day of a neighbouring month therefore looks like any other outside day.
            if (Day == Current)
                Fill = BlendColors(FSelectedDateColor, CalendarWhite, 0.08f);
            else if (Day == Today)
                Fill = FTodayHighlightColor;
            else if (!Inside)
                Fill = OutsideFill;
            else if (C >= 5)
                Fill = FWeekendColor;
            SetSolidFill(ACanvas, Fill);
            ACanvas->FillRect(Cell, O);
            SetSolidStroke(ACanvas, FGridColor, 1);
            ACanvas->DrawRect(Cell, O);
            const QString Number = QString::number(fw::DayOf(Day));
            const fw::TRectF NumberRect { Cell.Left + 4, Cell.Top + 2, Cell.Right - 2, Cell.Top + 18 };
            // Tested before today, so today's date gets its circle only when its own month is
            // shown.
            if (!Inside) {
                NumberFont.SetStyle({});
                DrawCalendarText(ACanvas, NumberRect, Number, &NumberFont, PickTextColor(OutsideFill),
                    fw::TTextAlign::Leading, fw::TTextAlign::Leading, false);
            } else if (Day == Today) {
                const fw::TRectF Circle { Cell.Left + 2, Cell.Top + 2, Cell.Left + 26, Cell.Top + 26 };
                SetSolidFill(ACanvas, FEventDefaultColor);
                ACanvas->FillEllipse(Circle, O);
                NumberFont.SetStyle(fw::TFontStyle::fsBold);
                DrawCalendarText(ACanvas, Circle, Number, &NumberFont, PickTextColor(FEventDefaultColor),
                    fw::TTextAlign::Center, fw::TTextAlign::Center, false);
            } else {
                NumberFont.SetStyle({});
                DrawCalendarText(ACanvas, NumberRect, Number, &NumberFont, Label, fw::TTextAlign::Leading,
                    fw::TTextAlign::Leading, false);
            }
            // Comes after the cell's fill and number, which would otherwise cover the bars.
            PaintMonthCellEvents(ACanvas, Cell, Day);
        }
}

void TQuarvelAdvancedCalendar::PaintMonthCellEvents(fw::TCanvas* ACanvas, const fw::TRectF& ACell, fw::TDateTime ADay)
{
    const QList<TQuarvelCalendarEvent*>& Events = GetEventsOnDay(ADay);
    if (Events.isEmpty())
        return;
    const float O = AbsoluteOpacity();
    const int32_t Bars = GetMonthCellBarCount(ACell);
    fw::TFont Font;
    Font.SetSize(9);
    FTitleSettings->ApplyToFont(&Font);
    // Set again because the title settings may have changed the size, while the bars have a fixed
    // height of 16.
    Font.SetSize(9);
    const int32_t Shown = std::min<int32_t>(Bars, Events.size());
    for (int32_t I = 0; I < Shown; ++I) {
        const TQuarvelCalendarEvent* Event = Events[I];
        const fw::TAlphaColor Colour = Event->Color() != 0 ? Event->Color() : FEventDefaultColor;
        const bool Selected = IsSelectedEvent(Event);
        const fw::TRectF Bar = GetMonthBarRect(ACell, I);
        // Flashing wins over selection, as in the day view. The text colour below is picked from
        // the unscaled colour, so it stays the same through both states.
        SetSolidFill(ACanvas,
            IsFlashVisible(Event) ? ScaleColor(Colour, 1.45f)
                : Selected        ? ScaleColor(Colour, 1.2f)
                                  : Colour);
        ACanvas->FillRect(Bar, 3, 3, fw::AllCorners, O);
        if (Selected) {
            SetSolidStroke(ACanvas, CalendarWhite, 1);
            ACanvas->DrawRect(Bar, 3, 3, fw::AllCorners, O);
        }
        // The saver ends with each pass of the loop, which lifts this bar's clip. If it lived
        // longer, the next bar would be clipped to this one and not appear.
        fw::TCanvasStateSaver Saved(ACanvas);
        ACanvas->IntersectClipRect(Bar);
        DrawCalendarText(ACanvas, { Bar.Left + 4, Bar.Top, Bar.Right - 2, Bar.Bottom }, Event->Title(), &Font,
            PickTextColor(Colour), fw::TTextAlign::Leading, fw::TTextAlign::Center, false);
    }
    // With 7 events and room for 4 bars this reads "+3 more", in the place the fifth bar would
    // take.
    if (Events.size() > Bars) {
        const fw::TRectF Bar = GetMonthBarRect(ACell, Bars);
        DrawCalendarText(ACanvas, { ACell.Left + 4, Bar.Top, ACell.Right - 2, Bar.Bottom },
            QStringLiteral("+%1 more").arg(Events.size() - Bars), &Font, GetEffectiveLabelColor(),
            fw::TTextAlign::Leading, fw::TTextAlign::Center, false);
    }
}

} // namespace Quarvel
