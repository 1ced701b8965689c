// The timeline's standard view: rows on a 24-hour axis, slot bars, hour labels with highlights,
// grid lines, the current-time line and the tooltip; the hit test and the pointer input that
// both views share.

#include "dataviews/Quarvel.Timeline.h"

#include "framework/Canvas.h"
#include "framework/CanvasSaver.h"
#include "framework/DateUtils.h"
#include "framework/TextLayout.h"

#include <QPointer>

#include <algorithm>
#include <cmath>

namespace Quarvel {

namespace {

// The top byte is alpha, so at 0xE0 the bars under the tooltip show through a little.
constexpr fw::TAlphaColor TimelineTooltipFill = 0xE0FFFFEA;
constexpr fw::TAlphaColor TimelineTooltipBorder = 0xFF666666;
// Taken as a fraction of a day this is 8.64 seconds, so an end and a start that differ by rounding
// still count as back to back.
constexpr double TimelineShadeTolerance = 0.0001;
const QString TimelineLineBreak = QStringLiteral("\r\n");

// Gives 0 to 1439 and drops the seconds: 09:30:59 is 570. An end at midnight comes out as 0, the
// same as the start of the day, so callers have to compare it with the start to tell the two
// apart.
int32_t TimelineViewMinuteOfDay(fw::TDateTime T)
{
    uint16_t H = 0, M = 0, S = 0, Ms = 0;
    fw::DecodeTime(T, H, M, S, Ms);
    return H * 60 + M;
}

// Both comparisons are strict, so slots that only touch do not overlap: 09:00-10:00 and
// 10:00-11:00 stay apart. A NaN time compares false and therefore overlaps nothing.
bool TimelineOverlaps(const TQuarvelTimelineSlot* A, const TQuarvelTimelineSlot* B)
{
    return A->EndTime() > B->StartTime() && B->EndTime() > A->StartTime();
}

// A slot's bar in column boundaries: [Start, End), and [0, WrapEnd) too when WrapEnd > 0.
struct TTimelineColumns {
    int32_t Start = 0;
    int32_t End = 0;
    int32_t WrapEnd = 0;
};

// An end at 00:00 after a later start is 24:00, and a slot over midnight is two bars, so that no
// bar is ever drawn or hit with its end left of its start.
TTimelineColumns TimelineSlotColumns(const TQuarvelTimelineSlot* Slot, TQuarvelTimelineGranularity G, int32_t Total)
{
    // E is the last column the slot covers, not the boundary after it; the + 1 below turns it into
    // the exclusive end that SlotToX expects.
    int32_t S = 0, E = 0;
    Slot->GetSlotRange(S, E, G);
    const int32_t StartMinute = TimelineViewMinuteOfDay(Slot->StartTime());
    const int32_t EndMinute = TimelineViewMinuteOfDay(Slot->EndTime());
    // Must come before the wrap test, which would also accept an end minute of 0 and add a second
    // bar at the left edge. A slot 22:00-00:00 has minutes 1320 and 0 and becomes one bar up to
    // the right edge.
    if (EndMinute == 0 && StartMinute > 0)
        return { S, Total, 0 };
    // 22:00-02:00 gives 120 < 1320, hence one bar from S to the right edge and one from column 0
    // through column E.
    if (EndMinute < StartMinute)
        return { S, Total, E + 1 };
    // Equal minutes land here too, 00:00-00:00 among them, and give a plain bar from S through E.
    return { S, E + 1, 0 };
}

// Keeps the order of first appearance and compares case-sensitively. An empty job number counts as
// a value like any other.
void TimelineAppendDistinctJob(QStringList& Jobs, const QString& Job)
{
    if (!Jobs.contains(Job))
        Jobs.append(Job);
}

// NaN is neither less than nor greater than a number, which would break the ordering that
// std::stable_sort and the binary searches rely on. Mapping it to 0 gives such a slot a fixed
// place.
double TimelineSortKey(double V)
{
    return std::isnan(V) ? 0.0 : V;
}

} // namespace

// ---------------------------------------------------------------- geometry

void TQuarvelTimeline::UpdateTimelineRect()
{
    // The label column depends on the number of series, hidden ones included, and has to agree
    // with the test in PaintStandard that draws the row titles.
    const float Left = FSeries->Count() > 1 ? FMarginLeft + FLabelAreaWidth : FMarginLeft;
    FTimelineRect = { Left, FMarginTop, Width() - FMarginRight, Height() - FMarginBottom };
    int32_t Visible = 0;
    for (int32_t I = 0; I < FSeries->Count(); ++I)
        if (FSeries->GetItem(I)->Visible())
            ++Visible;
    // Avoids a division by zero; the series keep the heights of the last layout.
    if (Visible == 0)
        return;
    // The visible rows share the height equally: 300 units and three visible rows give 100 each.
    // Painting and the hit test both read this height back through Height().
    const float RowHeight = FTimelineRect.Height() / float(Visible);
    for (int32_t I = 0; I < FSeries->Count(); ++I) {
        TQuarvelTimelineSeries* S = FSeries->GetItem(I);
        if (S->Visible())
            S->FHeight = RowHeight; // directly: a layout is no change of the series
    }
}

float TQuarvelTimeline::SlotToX(int32_t I) const
{
    return FTimelineRect.Left + float(I) * (FTimelineRect.Width() / float(GetTotalSlots()));
}

// The first highlight in the list that touches hour H wins, so their order decides where they
// overlap. 0 means that none does, and the caller tests for it.
fw::TAlphaColor TQuarvelTimeline::FindHourHighlight(int32_t H) const
{
    const int32_t From = H * 60;
    const int32_t To = From + 60;
    // Half-open test: a highlight 08:30-09:00 is 510 to 540, which meets hour 8 (480 to 540) but
    // not hour 9, since 540 < 540 fails.
    const auto Covers = [From, To](int32_t A, int32_t B) { return A < To && From < B; };
    for (const auto& Item : FHighlights) {
        const int32_t S = TimelineViewMinuteOfDay(Item->StartTime);
        const int32_t E = TimelineViewMinuteOfDay(Item->EndTime);
        // An end before the start runs over midnight and is tested as two parts. 22:00-00:00 gives
        // S = 1320 and E = 0; the second part is then empty and only hours 22 and 23 match.
        if (E >= S ? Covers(S, E) : (Covers(S, 1440) || Covers(0, E)))
            return Item->Color;
    }
    return 0;
}

// ---------------------------------------------------------------- groups

void TQuarvelTimeline::BuildSeriesGroups(const TQuarvelTimelineSeries* ASeries, TSeriesGroups& Out) const
{
    // Walks the slots by index. A slot that no earlier one has taken leads a new group and takes
    // the later slots that overlap it. Overlap is tested against the leader alone, so it does not
    // chain. A slot can join two groups: with 09:00-10:00, 10:00-11:00 and 09:30-10:30 in that
    // order, the third joins both others, and Members holds 0, 2, 1, 2.
    Out.Groups.clear();
    Out.Members.clear();
    const TQuarvelTimelineSlots* Slots = ASeries->Slots();
    const int32_t N = Slots->Count();
    std::vector<const TQuarvelTimelineSlot*> Items(static_cast<size_t>(N));
    for (int32_t I = 0; I < N; ++I)
        Items[size_t(I)] = Slots->GetItem(I);

    // The slots by start, with the latest end up to each: the slots that can overlap one lie
    // between the first whose running end passes its start and the last that starts before its
    // end, so the search is short unless many slots overlap.
    std::vector<int32_t> ByStart(static_cast<size_t>(N));
    for (int32_t I = 0; I < N; ++I)
        ByStart[size_t(I)] = I;
    // ByStart holds indices into Items, so the collection's own order stays available for choosing
    // leaders. Equal starts keep their index order.
    std::stable_sort(ByStart.begin(), ByStart.end(), [&Items](int32_t A, int32_t B) {
        return TimelineSortKey(Items[size_t(A)]->StartTime()) < TimelineSortKey(Items[size_t(B)]->StartTime());
    });
    // Never decreases, as std::upper_bound below requires: ends of 17:00, 10:00 and 12:00 in start
    // order are stored as 17:00 three times.
    std::vector<double> RunningEnd(static_cast<size_t>(N));
    double Latest = -std::numeric_limits<double>::infinity();
    for (int32_t P = 0; P < N; ++P) {
        Latest = std::max(Latest, TimelineSortKey(Items[size_t(ByStart[size_t(P)])]->EndTime()));
        RunningEnd[size_t(P)] = Latest;
    }

    const int32_t Total = GetTotalSlots();
    std::vector<char> Done(static_cast<size_t>(N), 0);
    std::vector<int32_t> Joined;
    double PreviousEnd = 0;
    QString PreviousJob;
    // Jobs A 08:00-09:00, B 09:00-10:00 and C 10:00-11:00 come out plain, shaded, plain. The state
    // carries over from group to group, so it depends on the order of the slots in the collection.
    bool Shade = false;
    for (int32_t I = 0; I < N; ++I) {
        if (Done[size_t(I)])
            continue;
        const TQuarvelTimelineSlot* A = Items[size_t(I)];
        const double AStart = TimelineSortKey(A->StartTime());
        const double AEnd = TimelineSortKey(A->EndTime());
        // Everything before Lo has ended by AStart, and everything from Hi on starts at AEnd or
        // later. For slots 08:00-10:00, 09:00-12:00 and 11:00-13:00, the last one gets Lo = 1 and
        // Hi = 3, so the first is not even looked at.
        const auto Lo = std::upper_bound(RunningEnd.begin(), RunningEnd.end(), AStart) - RunningEnd.begin();
        const auto Hi = std::lower_bound(ByStart.begin(), ByStart.end(), AEnd, [&Items](int32_t K, double V) {
            return TimelineSortKey(Items[size_t(K)]->StartTime()) < V;
        }) - ByStart.begin();
        Joined.clear();
        for (auto P = Lo; P < Hi; ++P) {
            const int32_t K = ByStart[size_t(P)];
            if (K > I && TimelineOverlaps(A, Items[size_t(K)]))
                Joined.push_back(K);
        }
        // The candidates arrive by start time; sorting by index puts members and job labels in the
        // order of the collection.
        std::sort(Joined.begin(), Joined.end());

        TSlotGroup G;
        G.Leader = I;
        // Members is one list for the whole series. A group owns MemberCount entries from
        // FirstMember on, with the leader first, so nothing else may be appended until the group
        // is complete.
        G.FirstMember = int32_t(Out.Members.size());
        const TTimelineColumns Own = TimelineSlotColumns(A, FGranularity, Total);
        G.StartColumn = Own.Start;
        G.EndColumn = Own.End;
        G.WrapEndColumn = Own.WrapEnd;
        QStringList Jobs;
        Out.Members.push_back(I);
        TimelineAppendDistinctJob(Jobs, A->JobNumber());
        for (const int32_t K : Joined) {
            Done[size_t(K)] = 1;
            Out.Members.push_back(K);
            const TTimelineColumns C = TimelineSlotColumns(Items[size_t(K)], FGranularity, Total);
            // The bar grows to the leftmost start and the rightmost end of its members. One member
            // that runs over midnight is enough to give the whole group a second bar.
            G.StartColumn = std::min(G.StartColumn, C.Start);
            G.EndColumn = std::max(G.EndColumn, C.End);
            G.WrapEndColumn = std::max(G.WrapEndColumn, C.WrapEnd);
            TimelineAppendDistinctJob(Jobs, Items[size_t(K)]->JobNumber());
        }
        G.MemberCount = int32_t(Out.Members.size()) - G.FirstMember;
        // Back-to-back slots of different jobs alternate; a gap or the same job keeps the shade.
        if (PreviousEnd > 0 && std::abs(A->StartTime() - PreviousEnd) <= TimelineShadeTolerance
            && A->JobNumber() != PreviousJob)
            Shade = !Shade;
        // The next group is compared with this leader's own end and job, even when a member of the
        // group ends later.
        PreviousEnd = A->EndTime();
        PreviousJob = A->JobNumber();
        G.Shaded = Shade;
        G.Label = Jobs.join(TimelineLineBreak);
        Out.Groups.push_back(std::move(G));
    }
}

void TQuarvelTimeline::EnsureGroups()
{
    // Besides the flag that ContentChanged clears, the count is compared, so that PaintSlotBars
    // can index FGroups by series number without a range check.
    if (FGroupsValid && int32_t(FGroups.size()) == FSeries->Count())
        return;
    FGroups.resize(size_t(FSeries->Count()));
    for (int32_t I = 0; I < FSeries->Count(); ++I)
        BuildSeriesGroups(FSeries->GetItem(I), FGroups[size_t(I)]);
    FGroupsValid = true;
}

// ---------------------------------------------------------------- painting

fw::TFont* TQuarvelTimeline::TextFont(fw::TCanvas* ACanvas, float ASize)
{
    // One font object serves all text and is set anew on each call, so the returned pointer
    // describes the requested size only until the next call. Family and style follow the canvas
    // font.
    if (!FTextFont)
        FTextFont = std::make_unique<fw::TFont>();
    FTextFont->SetFamily(ACanvas->Font()->Family());
    FTextFont->SetStyle(ACanvas->Font()->Style());
    FTextFont->SetSize(ASize);
    return FTextFont.get();
}

void TQuarvelTimeline::DrawText(fw::TCanvas* ACanvas, const fw::TRectF& ARect, const QString& AText, float ASize,
    fw::TAlphaColor AColor, fw::TTextAlign AHorz, fw::TTextAlign AVert, bool AWordWrap)
{
    if (AText.isEmpty())
        return;
    if (!FTextLayout)
        FTextLayout = std::make_unique<fw::TTextLayout>();
    // PaintTooltip uses the same layout object and leaves its own wrapping, trimming and size
    // limit in it, so all of them are set again here for each text.
    fw::TTextLayout& Layout = *FTextLayout;
    Layout.BeginUpdate();
    Layout.SetFont(TextFont(ACanvas, ASize));
    Layout.SetColor(AColor);
    Layout.SetHorizontalAlign(AHorz);
    Layout.SetVerticalAlign(AVert);
    Layout.SetWordWrap(AWordWrap);
    // Wrapped text that does not fit is cut at a character; unwrapped text, such as the hour
    // digits and row titles, is not trimmed.
    Layout.SetTrimming(AWordWrap ? fw::TTextTrimming::Character : fw::TTextTrimming::None);
    Layout.SetTopLeft(ARect.TopLeft());
    Layout.SetMaxSize(ARect.Size());
    Layout.SetText(AText);
    Layout.EndUpdate();
    Layout.RenderLayout(ACanvas);
}

void TQuarvelTimeline::Paint()
{
    fw::TControl::Paint();
    fw::TCanvas* ACanvas = Canvas();
    if (!ACanvas)
        return;
    // Lives to the end of the method and so covers both views, the early return of the clock
    // included.
    fw::TCanvasStateSaver Saved(ACanvas);
    if (FTimelineType == TQuarvelTimelineType::ttAnalogClock) {
        PaintClock(ACanvas);
        return;
    }
    PaintStandard(ACanvas);
}

void TQuarvelTimeline::PaintStandard(fw::TCanvas* ACanvas)
{
    // The row heights must be known before anything is drawn. Resize computes them too, but a
    // series may have been shown or hidden since then.
    UpdateTimelineRect();
    EnsureGroups();
    // From here on, later steps draw over earlier ones: the bars cover the grid lines, the
    // current-time line crosses the bars and the tooltip lies on top.
    fw::SetSolidFill(ACanvas, FBackgroundColor);
    ACanvas->FillRect(LocalRect(), 1);
    if (FShowGridLines)
        PaintGridLines(ACanvas);
    PaintHourLabels(ACanvas);
    if (FSeries->Count() >= 2)
        PaintRowTitles(ACanvas);
    PaintSlotBars(ACanvas);
    if (FShowCurrentTime)
        PaintCurrentTimeLine(ACanvas);
    PaintTooltip(ACanvas);
}

void TQuarvelTimeline::PaintGridLines(fw::TCanvas* ACanvas)
{
    fw::SetSolidStroke(ACanvas, GetEffectiveGridColor(), 1);
    const fw::TRectF& R = FTimelineRect;
    // One line more than there are columns, so that the right edge is closed as well.
    for (int32_t I = 0; I <= GetTotalSlots(); ++I) {
        const float X = SlotToX(I);
        ACanvas->DrawLine({ X, R.Top }, { X, R.Bottom }, 1);
    }
    float Y = R.Top;
    bool First = true;
    for (int32_t I = 0; I < FSeries->Count(); ++I) {
        const TQuarvelTimelineSeries* S = FSeries->GetItem(I);
        if (!S->Visible())
            continue;
        // Lines go between visible rows only, with none above the first or below the last.
        if (!First)
            ACanvas->DrawLine({ R.Left, Y }, { R.Right, Y }, 1);
        First = false;
        Y += S->Height();
    }
}

void TQuarvelTimeline::PaintHourLabels(fw::TCanvas* ACanvas)
{
    const float Top = FTimelineRect.Top;
    // With 48 columns this is 2, so hour 9 starts at column 18. It also divides in the
    // minute-marker loop below, so there must be at least 24 columns.
    const int32_t PerHour = GetTotalSlots() / 24;
    const fw::TAlphaColor Label = GetEffectiveLabelColor();
    if (FShowHourLabels) {
        for (int32_t H = 0; H < 24; ++H) {
            const float X = SlotToX(H * PerHour);
            // A box 30 wide and 18 high, centred on the hour's boundary rather than on the hour's
            // width, and ending 12 units above the rows.
            const fw::TRectF Box { X - 15, Top - 30, X + 15, Top - 30 + 18 };
            const fw::TAlphaColor C = FindHourHighlight(H);
            fw::TAlphaColor TextColor = Label;
            fw::TAlphaColor MarkerColor = Label;
            if (C != 0) {
                // Lifts a faint highlight to an alpha of at least 0xA0 so that the box stays
                // visible: 0x40FF0000 is filled as 0xA0FF0000, while 0xC0FF0000 is used unchanged.
                fw::SetSolidFill(ACanvas, (C >> 24) < 0xA0 ? (C & 0x00FFFFFF) | 0xA0000000 : C);
                ACanvas->FillRect(Box, 1);
                fw::SetSolidStroke(ACanvas, ScaleColor(C, 0.8f), 1);
                ACanvas->DrawRect(Box, 1);
                TextColor = ContrastTextColor(C);
                MarkerColor = ScaleColor(C, 0.75f);
            }
            // Padded to two digits: hour 7 reads 07.
            DrawText(ACanvas, Box, QStringLiteral("%1").arg(H, 2, 10, QLatin1Char('0')), FLabelFontSize, TextColor,
                fw::TTextAlign::Center, fw::TTextAlign::Center, false);
            fw::SetSolidStroke(ACanvas, MarkerColor, 2);
            ACanvas->DrawLine({ X, Top - FHourMarkerHeight }, { X, Top }, 1);
        }
    }
    if (!FShowMinuteMarkers)
        return;
    // The minute markers take the label colour of their own, not whatever stroke the canvas
    // holds from the step before.
    fw::SetSolidStroke(ACanvas, Label, 1);
    for (int32_t I = 0; I < GetTotalSlots(); ++I) {
        // The full hours are skipped whether or not the hour labels are shown; their taller
        // markers belong to the loop above.
        if (I % PerHour == 0)
            continue;
        const float X = SlotToX(I);
        ACanvas->DrawLine({ X, Top - FMinuteMarkerHeight }, { X, Top }, 1);
    }
}

void TQuarvelTimeline::PaintRowTitles(fw::TCanvas* ACanvas)
{
    const fw::TAlphaColor Color = GetEffectiveLabelColor();
    float Y = FTimelineRect.Top;
    for (int32_t I = 0; I < FSeries->Count(); ++I) {
        const TQuarvelTimelineSeries* S = FSeries->GetItem(I);
        // A hidden series takes no height. The grid lines, the bars and the hit test skip it in
        // the same way, and all of them must agree or titles and bars would drift apart.
        if (!S->Visible())
            continue;
        // The 5 units keep the title clear of the first column.
        DrawText(ACanvas, { FMarginLeft, Y, FMarginLeft + FLabelAreaWidth - 5, Y + S->Height() }, S->Title(),
            FSeriesLabelFontSize, Color, fw::TTextAlign::Leading, fw::TTextAlign::Center, false);
        Y += S->Height();
    }
}

void TQuarvelTimeline::PaintSlotBars(fw::TCanvas* ACanvas)
{
    float Y = FTimelineRect.Top;
    for (int32_t I = 0; I < FSeries->Count(); ++I) {
        const TQuarvelTimelineSeries* S = FSeries->GetItem(I);
        if (!S->Visible())
            continue;
        const float H = S->Height();
        const fw::TAlphaColor SeriesColor = GetSeriesColor(I);
        const TQuarvelTimelineSlots* Slots = S->Slots();
        // Indexed by series number, hidden series included, which holds because PaintStandard
        // calls EnsureGroups first.
        for (const TSlotGroup& G : FGroups[size_t(I)].Groups) {
            const TQuarvelTimelineSlot* Slot = Slots->GetItem(G.Leader);
            // The leader's colour paints the whole group. A colour of 0 means unset and falls back
            // to the series, whose own fallback is the palette.
            fw::TAlphaColor Fill = Slot->Color() != 0 ? Slot->Color() : SeriesColor;
            if (G.Shaded)
                Fill = ScaleColor(Fill, 1.3f);
            const auto DrawBar = [&](int32_t From, int32_t To) {
                const float X1 = SlotToX(From);
                const float X2 = SlotToX(To);
                // Inset by 2 units above and below, so bars in neighbouring rows are 4 units
                // apart.
                const fw::TRectF Bar { X1, Y + 2, X2, Y + H - 2 };
                fw::SetSolidFill(ACanvas, Fill);
                ACanvas->FillRect(Bar, 1);
                fw::SetSolidStroke(ACanvas, FSlotBorderColor, FSlotBorderWidth);
                ACanvas->DrawRect(Bar, 1);
                // Bars of 30 units or less stay blank. The test looks at the leader's job number,
                // whereas the text lists the jobs of the whole group.
                if (FShowSlotLabels && !Slot->JobNumber().isEmpty() && X2 - X1 > 30)
                    DrawText(ACanvas, { X1 + 2, Y + 4, X2 - 2, Y + H - 4 }, G.Label, FSlotLabelFontSize,
                        ContrastTextColor(Fill), fw::TTextAlign::Center, fw::TTextAlign::Center, true);
            };
            DrawBar(G.StartColumn, G.EndColumn);
            // The part after midnight begins at the left edge of the same row and carries the
            // label again if it is wide enough.
            if (G.WrapEndColumn > 0)
                DrawBar(0, G.WrapEndColumn);
        }
        Y += H;
    }
}

void TQuarvelTimeline::PaintCurrentTimeLine(fw::TCanvas* ACanvas)
{
    // Runs the FOnGetCurrentTime handler, if there is one, on each paint that shows the line.
    const fw::TDateTime T = CurrentDateTime();
    uint16_t Hour = 0, Minute = 0, Second = 0, Ms = 0;
    fw::DecodeTime(T, Hour, Minute, Second, Ms);
    const double MinutesPerColumn = 1440.0 / GetTotalSlots();
    // A fractional column, so the line moves within a column: with 48 columns of 30 minutes, 09:45
    // is 585 / 30 = 19.5. Seconds are left out.
    const double P = (Hour * 60 + Minute) / MinutesPerColumn;
    const fw::TRectF& R = FTimelineRect;
    const float X = float(R.Left + P * R.Width() / GetTotalSlots());
    // When the margins exceed the width of the control, Right lies left of Left and no X can pass,
    // so nothing is drawn.
    if (X < R.Left || X > R.Right)
        return;
    fw::SetSolidStroke(ACanvas, FCurrentTimeColor, FCurrentTimeWidth);
    ACanvas->DrawLine({ X, R.Top }, { X, R.Bottom }, 1);
}

fw::TRectF TQuarvelTimeline::TooltipRect(float TextWidth, float TextHeight) const
{
    const float PX = FTooltipPosition.X;
    const float PY = FTooltipPosition.Y;
    // 5 units of padding on each side, with the lower edge 5 units above the pointer. A text of 80
    // by 40 at pointer (100, 100) gives left 100, top 45, right 190 and bottom 95.
    fw::TRectF Box { PX, PY - TextHeight - 15, PX + TextWidth + 10, PY - 5 };
    // In a control 150 wide, that box moves left by 190 - 150 + 5 = 45 and ends 5 units inside the
    // edge.
    if (Box.Right > Width())
        Box.Offset(-(Box.Right - Width() + 5), 0);
    // Checked last so that the left edge wins: a box wider than the control starts at 5 and runs
    // out on the right.
    if (Box.Left < 0)
        Box.Offset(5 - Box.Left, 0);
    return Box;
}

void TQuarvelTimeline::PaintTooltip(fw::TCanvas* ACanvas)
{
    if (!FTooltipVisible || FTooltipText.isEmpty())
        return;
    if (!FTextLayout)
        FTextLayout = std::make_unique<fw::TTextLayout>();
    fw::TTextLayout& Layout = *FTextLayout;
    Layout.BeginUpdate();
    Layout.SetFont(TextFont(ACanvas, 10));
    Layout.SetWordWrap(false);
    Layout.SetTrimming(fw::TTextTrimming::None);
    // A limit far beyond any real tooltip, so that the measured size is that of the text itself.
    Layout.SetMaxSize({ 100000, 100000 });
    Layout.SetText(FTooltipText);
    Layout.EndUpdate();
    // The size must be read before the final DrawText, which reuses this layout and limits it to
    // the box. Both use font size 10, so the text fits what was measured.
    const fw::TRectF Box = TooltipRect(Layout.TextWidth(), Layout.TextHeight());
    fw::SetSolidFill(ACanvas, TimelineTooltipFill);
    ACanvas->FillRect(Box, 1);
    fw::SetSolidStroke(ACanvas, TimelineTooltipBorder, 1);
    ACanvas->DrawRect(Box, 1);
    DrawText(ACanvas, Box, FTooltipText, 10, 0xFF000000, fw::TTextAlign::Center, fw::TTextAlign::Center, false);
}

// ---------------------------------------------------------------- hit test and tooltip text

bool TQuarvelTimeline::HitTestSlot(const fw::TPointF& Point, int32_t& SeriesIndex, int32_t& SlotIndex) const
{
    SeriesIndex = -1;
    SlotIndex = -1;
    const int32_t Total = GetTotalSlots();
    // Walks the rows as PaintSlotBars does, using the rectangle and row heights of the last
    // layout.
    float Y = FTimelineRect.Top;
    for (int32_t I = 0; I < FSeries->Count(); ++I) {
        const TQuarvelTimelineSeries* S = FSeries->GetItem(I);
        if (!S->Visible())
            continue;
        const float H = S->Height();
        if (Point.Y >= Y && Point.Y < Y + H) {
            const TQuarvelTimelineSlots* Slots = S->Slots();
            // Left edge included, right edge not, so a point on the boundary between two adjoining
            // slots belongs to the right one.
            const auto Inside
                = [&](int32_t From, int32_t To) { return Point.X >= SlotToX(From) && Point.X < SlotToX(To); };
            // Tests single slots, not groups, so that the caller learns the exact slot. Where
            // several cover the point, the lowest index wins.
            for (int32_t K = 0; K < Slots->Count(); ++K) {
                const TTimelineColumns C = TimelineSlotColumns(Slots->GetItem(K), FGranularity, Total);
                if (Inside(C.Start, C.End) || (C.WrapEnd > 0 && Inside(0, C.WrapEnd))) {
                    SeriesIndex = I;
                    SlotIndex = K;
                    return true;
                }
            }
            // The rows do not overlap, so no later row can contain the point.
            return false;
        }
        Y += H;
    }
    return false;
}

QString TQuarvelTimeline::BuildTooltipText(int32_t SeriesIndex, int32_t SlotIndex, bool WholeSpan) const
{
    // A bad index gives an empty text, which PaintTooltip treats as nothing to draw.
    if (SeriesIndex < 0 || SeriesIndex >= FSeries->Count())
        return QString();
    const TQuarvelTimelineSlots* Slots = FSeries->GetItem(SeriesIndex)->Slots();
    if (SlotIndex < 0 || SlotIndex >= Slots->Count())
        return QString();
    const TQuarvelTimelineSlot* Own = Slots->GetItem(SlotIndex);
    // The slot's own job comes first whatever its index; the overlapping ones follow in collection
    // order.
    QStringList Jobs { Own->JobNumber() };
    fw::TDateTime From = Own->StartTime();
    fw::TDateTime To = Own->EndTime();
    for (int32_t K = 0; K < Slots->Count(); ++K) {
        const TQuarvelTimelineSlot* Other = Slots->GetItem(K);
        if (K == SlotIndex || !TimelineOverlaps(Own, Other))
            continue;
        TimelineAppendDistinctJob(Jobs, Other->JobNumber());
        From = std::min(From, Other->StartTime());
        To = std::max(To, Other->EndTime());
    }
    // The overlapping jobs stay listed in both modes; only the times differ. For a slot
    // 09:00-10:00 and another 09:30-11:00, the whole span reads 09:00 to 11:00 and the own span
    // 09:00 to 10:00.
    if (!WholeSpan) {
        From = Own->StartTime();
        To = Own->EndTime();
    }
    return QStringLiteral("%1 - %2").arg(fw::TimeToStr(From), fw::TimeToStr(To)) + TimelineLineBreak
        + QStringLiteral("---") + TimelineLineBreak + Jobs.join(TimelineLineBreak);
}

QString TQuarvelTimeline::GetSlotTooltipText(int32_t SeriesIndex, int32_t SlotIndex) const
{
    return BuildTooltipText(SeriesIndex, SlotIndex, true);
}

// ---------------------------------------------------------------- pointer input

void TQuarvelTimeline::MouseMove(fw::TShiftState Shift, float X, float Y)
{
    // The inherited call can run a handler that deletes this control. The QPointer then turns
    // null, and no member may be touched after that.
    QPointer<TQuarvelTimeline> Alive(this);
    fw::TControl::MouseMove(Shift, X, Y);
    if (!Alive)
        return;
    const bool Clock = FTimelineType == TQuarvelTimelineType::ttAnalogClock;
    int32_t SeriesIndex = -1;
    int32_t SlotIndex = -1;
    const bool Hit
        = Clock ? HitTestClock({ X, Y }, SeriesIndex, SlotIndex) : HitTestSlot({ X, Y }, SeriesIndex, SlotIndex);
    if (Hit) {
        // Saves a repaint for each move within a slot. The tooltip therefore stays where the
        // pointer entered the slot and does not follow it.
        if (SeriesIndex == FHoveredSeries && SlotIndex == FHoveredSlot)
            return;
        FHoveredSeries = SeriesIndex;
        FHoveredSlot = SlotIndex;
        // Built once on entering the slot and kept; painting only reads the stored text.
        FTooltipText
            = Clock ? GetClockTooltipText(SeriesIndex, SlotIndex) : BuildTooltipText(SeriesIndex, SlotIndex, false);
        FTooltipPosition = { X, Y };
        FTooltipVisible = true;
        Repaint();
        return;
    }
    // Repaints only when there is something to take away, not on each move over empty space.
    if (FTooltipVisible || FHoveredSeries != -1) {
        FHoveredSeries = -1;
        FHoveredSlot = -1;
        FTooltipVisible = false;
        Repaint();
    }
}

void TQuarvelTimeline::MouseDown(fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y)
{
    QPointer<TQuarvelTimeline> Alive(this);
    fw::TControl::MouseDown(Button, Shift, X, Y);
    if (!Alive || Button != fw::TMouseButton::mbLeft)
        return;
    int32_t SeriesIndex = -1;
    int32_t SlotIndex = -1;
    const bool Hit = FTimelineType == TQuarvelTimelineType::ttAnalogClock
        ? HitTestClock({ X, Y }, SeriesIndex, SlotIndex)
        : HitTestSlot({ X, Y }, SeriesIndex, SlotIndex);
    if (!Hit || !FOnSlotClick)
        return;
    TQuarvelTimelineSeries* S = FSeries->GetItem(SeriesIndex);
    // Stays the last statement, because the handler may delete the control or change its series.
    FOnSlotClick(this, S, S->Slots()->GetItem(SlotIndex));
}

void TQuarvelTimeline::DoMouseLeave()
{
    QPointer<TQuarvelTimeline> Alive(this);
    fw::TControl::DoMouseLeave();
    if (!Alive)
        return;
    // Clearing the indices lets a return to the same slot count as a new hit in MouseMove, which
    // brings the tooltip back.
    FHoveredSeries = -1;
    FHoveredSlot = -1;
    FTooltipVisible = false;
    Repaint();
}

} // namespace Quarvel
