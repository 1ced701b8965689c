/*
 * The calendar's rules and data are checked here without painting or pointer input. The static
 * colour and text routines need no calendar; the other tests use the fixture's, for which today is
 * Wednesday 5 June 2024. A date or view mode gives a range of days, and the event lists are drawn
 * from that range, so the range tests come before those on event membership. Encoded text is
 * checked twice, against exact strings and by letting Python's HTML parser read it back.
 */
#include "CalendarTestSupport.h"

#include "core/Quarvel.StyleController.Groups.DataViews.h"
#include "core/Quarvel.StyleController.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace Quarvel;
using CalendarTest::At;
using CalendarTest::CalendarFixture;
using Cal = TQuarvelAdvancedCalendar;

TEST_F(CalendarFixture, StartsWithTheGivenValues)
{
    EXPECT_EQ(Calendar->ViewMode(), TQuarvelCalendarViewMode::cvmWeek);
    EXPECT_EQ(Calendar->Granularity(), TQuarvelCalendarGranularity::cg30Minutes);
    // Only the date of the current moment is taken; its hour is dropped.
    EXPECT_EQ(Calendar->CurrentDate(), At(2024, 6, 5));
    EXPECT_EQ(Calendar->Width(), 800);
    EXPECT_EQ(Calendar->Height(), 600);
    EXPECT_TRUE(Calendar->HitTest());
    EXPECT_EQ(Calendar->HeaderColor(), 0xFF0D6EFDu);
    // 15 % of the event colour over white, not a translucent blue.
    EXPECT_EQ(Calendar->TodayHighlightColor(), 0xFFDBE9FFu);
    EXPECT_EQ(Calendar->LayoutIndex(), -1);
    EXPECT_EQ(Calendar->ICalProductID(), QStringLiteral("-//Quarvel//AdvancedCalendar//EN"));
}

TEST_F(CalendarFixture, PaletteWritesItsColoursOnEveryAssignment)
{
    // Highlight is 15 % of Header over white. For the success palette, red is 25 * 0.15 + 255 *
    // 0.85 = 220.5, expected as the even neighbour 220 (DC).
    const struct {
        TQuarvelCalendarColorPalette Palette;
        fw::TAlphaColor Header, HeaderFont, Background, Event, Highlight;
    } Cases[] = {
        { TQuarvelCalendarColorPalette::ccpSuccess, 0xFF198754, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF198754, 0xFFDCEDE5 },
        { TQuarvelCalendarColorPalette::ccpWarning, 0xFFFFC107, 0xFF000000, 0xFFFFFFFF, 0xFFFFC107, 0xFFFFF6DA },
        { TQuarvelCalendarColorPalette::ccpDark, 0xFF212529, 0xFFFFFFFF, 0xFF343A40, 0xFF6C757D, 0 },
    };
    for (const auto& C : Cases) {
        Calendar->SetColorPalette(C.Palette);
        EXPECT_EQ(Calendar->HeaderColor(), C.Header);
        EXPECT_EQ(Calendar->HeaderFontColor(), C.HeaderFont);
        EXPECT_EQ(Calendar->BackgroundColor(), C.Background);
        EXPECT_EQ(Calendar->EventDefaultColor(), C.Event);
        // A 0 in the table means the highlight is not checked for that palette.
        if (C.Highlight) {
            EXPECT_EQ(Calendar->TodayHighlightColor(), C.Highlight);
        }
    }
    // The same palette again resets colours changed by hand; the grid colour is not the palette's.
    Calendar->SetColorPalette(TQuarvelCalendarColorPalette::ccpPrimary);
    Calendar->SetHeaderColor(0xFF123456);
    Calendar->SetTodayHighlightColor(0xFF654321);
    Calendar->SetGridColor(0xFF111111);
    // SetCurrentDate ignores a value it already holds, but this setter must write again even for
    // the same palette, or the two colours set by hand would stay.
    Calendar->SetColorPalette(TQuarvelCalendarColorPalette::ccpPrimary);
    EXPECT_EQ(Calendar->HeaderColor(), 0xFF0D6EFDu);
    EXPECT_EQ(Calendar->TodayHighlightColor(), 0xFFDBE9FFu);
    EXPECT_EQ(Calendar->GridColor(), 0xFF111111u);
    // The toolbar takes its button style from the palette too; its first and last buttons are
    // checked, one for each of two palettes.
    EXPECT_EQ(Calendar->ToolbarButton(0)->ButtonStyle(), TQuarvelButtonStyle::bsPrimary);
    Calendar->SetColorPalette(TQuarvelCalendarColorPalette::ccpDanger);
    EXPECT_EQ(Calendar->ToolbarButton(6)->ButtonStyle(), TQuarvelButtonStyle::bsDanger);
}

TEST(AdvancedCalendarColours, RoutinesRoundAsStated)
{
    // Text is black on a light colour such as this yellow and white on a darker one such as the
    // blue below.
    EXPECT_EQ(Cal::PickTextColor(0xFFFFC107), 0xFF000000u);
    EXPECT_EQ(Cal::PickTextColor(0xFF0D6EFD), 0xFFFFFFFFu);
    // 128 * 2 = 256 is more than a channel can hold, so each one stops at 255.
    EXPECT_EQ(Cal::ScaleColor(0xFF808080, 2), 0xFFFFFFFFu);
    // 16, 32 and 48 times 1.5 are 24, 48 and 72, which are 18, 30 and 48 in hexadecimal.
    EXPECT_EQ(Cal::ScaleColor(0x80102030, 1.5f), 0x80183048u); // alpha stays
    // Halves round to the even neighbour: 0.5 to 0, 1.5 to 2, 2.5 to 2.
    EXPECT_EQ(Cal::BlendColors(0x01030500, 0x00000000, 0.5f), 0x00020200u);
    // The fraction is the share of the first colour. Red: 13 * 0.15 + 255 * 0.85 = 218.7, rounded
    // to 219 (DB); green gives 233.25 (E9) and blue 254.7 (FF).
    EXPECT_EQ(Cal::BlendColors(0xFF0D6EFD, 0xFFFFFFFF, 0.15f), 0xFFDBE9FFu);
}

TEST(AdvancedCalendarText, EncodesTextAsHTML)
{
    // A link runs up to the next space or line break. In its address &amp; becomes a plain &
    // again, while the visible text keeps the escaped form. An escaped quotation mark stays
    // escaped in the address as well, since a bare one would end the attribute early.
    const struct {
        const char* Text;
        const char* Html;
    } Cases[] = {
        { "a & b < c > \"d\" 'e'", "a &amp; b &lt; c &gt; &quot;d&quot; &#39;e&#39;" },
        { "one\r\ntwo\rthree\nfour", "one<br>two<br>three<br>four" },
        { "see https://x.org/a?b=1&c=2 now",
            "see <a href=\"https://x.org/a?b=1&c=2\">https://x.org/a?b=1&amp;c=2</a> now" },
        // The search runs on escaped text, so an escaped quotation mark after a link joins it.
        { "http://a.b\"", "<a href=\"http://a.b&quot;\">http://a.b&quot;</a>" },
        { "HTTP://upper.case", "HTTP://upper.case" }, // links are found case-sensitively
        { "x http://a.b\nhttp://c.d",
            "x <a href=\"http://a.b\">http://a.b</a><br><a href=\"http://c.d\">http://c.d</a>" },
    };
    for (const auto& C : Cases)
        EXPECT_EQ(Cal::HtmlEncodeEventText(QString::fromUtf8(C.Text)), QString::fromUtf8(C.Html)) << C.Text;
}

// An HTML reader sees the text itself again: every character, line breaks as <br>, and each link
// as an anchor whose address is the link.
TEST(AdvancedCalendarText, TextAsHTMLReadsBackAsTheText)
{
    // Takes a JSON list of HTML strings as its one argument and prints a list of [text, addresses]
    // pairs. convert_charrefs turns entities back into characters before handle_data sees them,
    // and close() hands over text still held back at the end of a string. json.dumps writes plain
    // ASCII, so the output does not depend on the console's encoding.
    const char* Script = R"(
import sys, json, html.parser
class P(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.text, self.hrefs = '', []
    def handle_starttag(self, tag, attrs):
        if tag == 'br': self.text += '\n'
        if tag == 'a': self.hrefs.append(dict(attrs)['href'])
    def handle_data(self, data): self.text += data
out = []
for s in json.loads(sys.argv[1]):
    p = P(); p.feed(s); p.close()
    out.append([p.text, p.hrefs])
print(json.dumps(out))
)";
    // The first text already contains a literal &amp;, which must come back as those five
    // characters and not as a single &. The last one has letters beyond ASCII and a character that
    // takes two UTF-16 units.
    const QStringList Texts { QString::fromUtf8("a & b <tag> \"q\" 'x' &amp;"),
        QStringLiteral("one\r\ntwo\rthree\nfour"), QStringLiteral("go https://x.org/?a=1&b=<2> or http://y.org/'z'"),
        QString::fromUtf8("ünï 😀 http://a.b\"") };
    QJsonArray Encoded;
    for (const QString& T : Texts)
        Encoded.append(Cal::HtmlEncodeEventText(T));
    QString Output;
    if (!CalendarTest::RunPython(QString::fromUtf8(Script),
            { QString::fromUtf8(QJsonDocument(Encoded).toJson(QJsonDocument::Compact)) }, Output))
        GTEST_SKIP() << "python3 is not installed; the HTML reader check is skipped";
    const QJsonArray Read = QJsonDocument::fromJson(Output.toUtf8()).array();
    // Output that is not valid JSON gives an empty array. Stopping here keeps the loop from
    // reading missing entries and shows what the script printed.
    ASSERT_EQ(Read.size(), Texts.size()) << Output.toStdString();
    // Escaped characters after a link belong to it (the search runs on the escaped text).
    const QStringList Links[] = { {}, {}, { "https://x.org/?a=1&b=<2>", "http://y.org/'z'" }, { "http://a.b\"" } };
    for (int I = 0; I < Texts.size(); ++I) {
        QString Expected = Texts[I];
        // The pair has to be replaced first; otherwise \r\n would turn into two line breaks, while
        // the encoder writes a single <br>.
        Expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        EXPECT_EQ(Read[I].toArray()[0].toString(), Expected);
        QStringList Hrefs;
        for (const QJsonValue& H : Read[I].toArray()[1].toArray())
            Hrefs.append(H.toString());
        EXPECT_EQ(Hrefs, Links[I]);
    }
}

TEST(AdvancedCalendarText, StripsTagsOnlyWhileAnOpeningComesFirst)
{
    EXPECT_EQ(Cal::StripTags(QStringLiteral("<b>bold</b> text")), QStringLiteral("bold text"));
    // The first > stands before the first <, so stripping ends at once and even the complete tags
    // after it remain.
    EXPECT_EQ(Cal::StripTags(QStringLiteral("a > b <i>c</i>")), QStringLiteral("a > b <i>c</i>"));
}

TEST_F(CalendarFixture, ViewRangesStartOnMonday)
{
    // Week and day views end at midnight of their last day, month views at its last millisecond.
    // Rows follows from the days before the 1st plus the length of the month: March 2026 has 6 +
    // 31 = 37 days, hence 6 rows, and June 2024 has 5 + 30 = 35, hence 5. A 0 means the row count
    // is not checked.
    const struct {
        TQuarvelCalendarViewMode Mode;
        fw::TDateTime Current, Start, End;
        int Rows;
    } Cases[] = {
        // a week view on a Sunday starts on the Monday six days before
        { TQuarvelCalendarViewMode::cvmWeek, At(2024, 6, 9), At(2024, 6, 3), At(2024, 6, 9), 0 },
        { TQuarvelCalendarViewMode::cvmDay, At(2024, 6, 9), At(2024, 6, 9), At(2024, 6, 9), 0 },
        // a month that begins on a Monday starts on the 1st; 28 days from a Monday are 4 rows
        { TQuarvelCalendarViewMode::cvmMonth, At(2021, 2, 10), At(2021, 2, 1),
            fw::EncodeDateTime(2021, 2, 28, 23, 59, 59, 999), 4 },
        // a 31-day month beginning on a Sunday needs 6 rows
        { TQuarvelCalendarViewMode::cvmMonth, At(2026, 3, 15), At(2026, 2, 23),
            fw::EncodeDateTime(2026, 4, 5, 23, 59, 59, 999), 6 },
        { TQuarvelCalendarViewMode::cvmMonth, At(2024, 6, 5), At(2024, 5, 27),
            fw::EncodeDateTime(2024, 6, 30, 23, 59, 59, 999), 5 },
    };
    for (const auto& C : Cases) {
        Calendar->SetViewMode(C.Mode);
        Calendar->SetCurrentDate(C.Current);
        EXPECT_EQ(Calendar->ViewStartDate(), C.Start);
        // A TDateTime counts days as a fraction, so a time with milliseconds is compared with a
        // tolerance rather than bit by bit.
        EXPECT_TRUE(fw::SameDateTime(Calendar->ViewEndDate(), C.End));
        if (C.Rows) {
            EXPECT_EQ(Calendar->GetMonthRowCount(), C.Rows);
        }
    }
}

// Fault caught: a CurrentDate with a time part shifted every day boundary to that hour, so at
// Monday 14:00 a Tuesday 09:00 event landed in Monday's column.
TEST_F(CalendarFixture, DaysFollowTheDateOfCurrentDate)
{
    Calendar->SetCurrentDate(At(2024, 6, 3, 14));
    EXPECT_EQ(Calendar->CurrentDate(), At(2024, 6, 3, 14)); // stored as given
    EXPECT_EQ(Calendar->ViewStartDate(), At(2024, 6, 3));
    TQuarvelCalendarEvent* Tuesday = Calendar->AddEvent(1, At(2024, 6, 4, 9), At(2024, 6, 4, 10), "T", "", 0);
    EXPECT_TRUE(Calendar->GetEventsOnDay(Calendar->ViewStartDate()).isEmpty());
    EXPECT_EQ(Calendar->GetEventsOnDay(Calendar->ViewStartDate() + 1), QList<TQuarvelCalendarEvent*> { Tuesday });
    Calendar->SetViewMode(TQuarvelCalendarViewMode::cvmDay);
    Calendar->SetCurrentDate(At(2024, 6, 4, 15));
    // The argument carries 15:00, yet the 09:00 event must be found: the whole day counts, not the
    // time from that hour on.
    EXPECT_EQ(Calendar->GetEventsOnDay(Calendar->CurrentDate()), QList<TQuarvelCalendarEvent*> { Tuesday });
}

TEST_F(CalendarFixture, VisibleListHoldsEventsOverlappingTheRange)
{
    Calendar->SetCurrentDate(At(2024, 6, 5));
    // An event belongs to the week of 3 to 9 June if it starts before the week is over and ends
    // after it has begun. One hour on Monday is enough for this one.
    auto* Overnight = Calendar->AddEvent(1, At(2024, 6, 2, 23), At(2024, 6, 3, 1), "", "", 0);
    Calendar->AddEvent(2, At(2024, 6, 2, 20), At(2024, 6, 3), "", "", 0); // ends at the start: out
    // ViewEndDate is midnight at the start of Sunday, but the whole of Sunday belongs to the
    // range, so an event at 23:00 is still in.
    auto* Sunday = Calendar->AddEvent(3, At(2024, 6, 9, 23), At(2024, 6, 10, 1), "", "", 0);
    Calendar->AddEvent(4, At(2024, 6, 10), At(2024, 6, 10, 1), "", "", 0); // the next Monday: out
    EXPECT_EQ(Calendar->VisibleEvents(), (QList<TQuarvelCalendarEvent*> { Overnight, Sunday }));
    EXPECT_EQ(Calendar->GetEventsOnDay(At(2024, 6, 3)), QList<TQuarvelCalendarEvent*> { Overnight });
    Calendar->ClearEvents();
    // The visible list must be emptied together with the collection, or it would keep pointers to
    // removed events.
    EXPECT_TRUE(Calendar->VisibleEvents().isEmpty());
    EXPECT_EQ(Calendar->Events()->Count(), 0);
}

TEST_F(CalendarFixture, NavigationMovesByThePeriodAndReportsChanges)
{
    int Reports = 0;
    TQuarvelCalendarViewMode Reported {};
    Calendar->SetOnViewChanged(TQuarvelCalendarViewChangedEvent(
        [&](fw::TObject*, TQuarvelCalendarViewMode Mode, fw::TDateTime, fw::TDateTime) {
            ++Reports;
            Reported = Mode;
        }));
    Calendar->SetCurrentDate(Calendar->CurrentDate()); // the same value does nothing
    EXPECT_EQ(Reports, 0);
    Calendar->GoNext();
    // A week view moves by 7 days and keeps the weekday, here Wednesday.
    EXPECT_EQ(Calendar->CurrentDate(), At(2024, 6, 12));
    Calendar->SetViewMode(TQuarvelCalendarViewMode::cvmMonth);
    EXPECT_EQ(Reported, TQuarvelCalendarViewMode::cvmMonth);
    // Buttons 5 and 6 stand for week and month, and the selection must follow a mode set from code
    // as well as one set by a click.
    EXPECT_TRUE(Calendar->ToolbarButton(6)->IsSelected());
    EXPECT_FALSE(Calendar->ToolbarButton(5)->IsSelected());
    Calendar->SetCurrentDate(At(2024, 1, 31));
    Calendar->GoNext(); // the day is clamped to the target month
    EXPECT_EQ(Calendar->CurrentDate(), At(2024, 2, 29));
    Calendar->SetViewMode(TQuarvelCalendarViewMode::cvmDay);
    Calendar->GoPrevious();
    EXPECT_EQ(Calendar->CurrentDate(), At(2024, 2, 28));
    Calendar->GoToToday();
    EXPECT_EQ(Calendar->CurrentDate(), At(2024, 6, 5));
    // GoNext, month mode, 31 January, GoNext, day mode, GoPrevious and GoToToday make 7 reports,
    // one for each change. A step that set the date twice would show up here.
    EXPECT_EQ(Reports, 7);
}

TEST_F(CalendarFixture, EventItemsRepaintAndCopy)
{
    TQuarvelCalendarEvent* Event = Calendar->Events()->Add();
    EXPECT_EQ(Event->DateTime(), NowValue);
    // The default end is found by adding part of a day to the start, so it is compared with a
    // tolerance.
    EXPECT_TRUE(fw::SameDateTime(Event->EndDateTime(), At(2024, 6, 5, 11)));
    EXPECT_EQ(Event->Calendar(), Calendar.get());
    Event->SetText(QStringLiteral("a<b"));
    EXPECT_EQ(Event->TextAsHTML(), QStringLiteral("a&lt;b"));
    TQuarvelCalendarEvent* Copy = Calendar->Events()->Add();
    // The HTML form must match after a copy too, although SetText was never called on the copy
    // itself.
    Copy->Assign(Event);
    EXPECT_EQ(Copy->TextAsHTML(), Event->TextAsHTML());
    EXPECT_EQ(Copy->DisplayName(), QStringLiteral("Event 1"));
    auto* Added = Calendar->AddEvent(7, At(2024, 6, 5, 9), At(2024, 6, 5, 10), "Meet", "x & y", 0xFF00FF00);
    EXPECT_EQ(Added->TextAsHTML(), QStringLiteral("x &amp; y"));
    EXPECT_EQ(Added->RecurrenceType(), 0);
}

TEST_F(CalendarFixture, StyleControllerCopiesItsSetValues)
{
    // The controller lives only in this test while the calendar belongs to the fixture, so it is
    // detached below before it goes out of scope.
    TQuarvelStyleController Controller;
    TQuarvelAdvancedCalendarStyles* Styles = Controller.AdvancedCalendarStyles();
    // Sizes and colours mark "not set" differently: for a size 0 is a value like any other, while
    // a colour of 0 means that the calendar keeps its own.
    Styles->SetHourHeight(0); // 0 is a set size
    Styles->SetHeaderColor(0xFF112233);
    Styles->SetShowCurrentTime(TQuarvelStyleBoolean::sbFalse);
    Calendar->SetStyleController(&Controller);
    EXPECT_EQ(Calendar->HourHeight(), 0);
    EXPECT_EQ(Calendar->HeaderColor(), 0xFF112233u);
    EXPECT_EQ(Calendar->GridColor(), 0xFFE0E0E0u); // a colour of 0 in the group leaves it alone
    EXPECT_EQ(Calendar->DayHeaderHeight(), 28); // an unset size too
    EXPECT_FALSE(Calendar->ShowCurrentTime());
    // The controller's values win over a palette applied later.
    Calendar->SetColorPalette(TQuarvelCalendarColorPalette::ccpSuccess);
    // The success palette would make the header 198754, so the controller's colours have to be
    // applied again after the palette has written its own.
    EXPECT_EQ(Calendar->HeaderColor(), 0xFF112233u);
    EXPECT_EQ(Calendar->GetEffectiveLabelColor(), 0xFF212529u);
    Calendar->SetStyleController(nullptr);
    EXPECT_EQ(Calendar->HeaderColor(), 0xFF112233u); // copied values stay
}
