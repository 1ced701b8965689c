/*
 * Checks the iCalendar export from the text helpers up to files on disk: values are escaped, long
 * lines folded, links trimmed, and the results assembled into one VEVENT that is generated, saved
 * or opened. Helper tests call free functions directly, while the fixture tests add an event to a
 * calendar and inspect the text or file it yields. Expected times are in UTC, so tests that
 * compare them first pin a local time zone. Zone, TEMP variable and file-opening service live
 * outside the fixture, so a test that changes one must put it back. The last test has Python parse
 * the saved files as a second opinion.
 */
#include "CalendarTestSupport.h"

#include "../ScopedTimeZone.h"
#include "../TempFiles.h"

#include "framework/Exceptions.h"
#include "framework/Platform.h"
#include "framework/TimeZone.h"

#include <QDir>

using namespace Quarvel;
using CalendarTest::At;
using CalendarTest::CalendarFixture;
using CalendarTest::RunPython;

namespace {

QString Text(const char* Utf8)
{
    return QString::fromUtf8(Utf8);
}

// Splits at CR LF only and leaves folded continuations as separate lines with their leading space.
// The text must end in CR LF, which yields one empty last element that is checked and dropped; a
// bare result of FoldICalLine needs the break appended first.
QStringList PhysicalLines(const QString& ICal)
{
    QStringList Lines = ICal.split(QStringLiteral("\r\n"));
    EXPECT_TRUE(Lines.last().isEmpty()); // the last line ends with CR LF too
    Lines.removeLast();
    return Lines;
}

// What every exported file must hold to: lines of at most 75 octets, no control characters but
// tab, and DTEND, when present, after DTSTART.
void ExpectSoundICal(const QString& ICal)
{
    QString Start, End;
    for (const QString& Line : PhysicalLines(ICal)) {
        // The limit counts UTF-8 octets, not characters, so the line is encoded before it is
        // measured; "é" counts as two and an emoji as four.
        EXPECT_LE(Line.toUtf8().size(), 75) << Line.toStdString();
        // A lone CR or LF survives the split above and fails here. Surrogate halves lie far above
        // 0x7F and pass.
        for (const QChar C : Line)
            EXPECT_TRUE((C.unicode() >= 0x20 && C.unicode() != 0x7F) || C == QLatin1Char('\t')) << Line.toStdString();
        // The colon is part of the match, so a DTSTART written with parameters, such as a zone
        // name, leaves Start empty and fails the check after the loop.
        if (Line.startsWith(QLatin1String("DTSTART:")))
            Start = Line.mid(8);
        if (Line.startsWith(QLatin1String("DTEND:")))
            End = Line.mid(6);
    }
    EXPECT_FALSE(Start.isEmpty());
    // Both values have the fixed-width form 20240605T123015Z, so comparing them as strings also
    // orders them in time.
    if (!End.isEmpty()) {
        EXPECT_GT(End, Start);
    }
}

// Reads the file with python3-icalendar and prints the values a reader sees.
const char* ReadWithIcalendar = R"(
import sys, icalendar
cal = icalendar.Calendar.from_ical(open(sys.argv[1], 'rb').read())
ev = cal.walk('VEVENT')[0]
end = ev.get('DTEND')
print('|'.join([str(ev['SUMMARY']), str(ev['DESCRIPTION']), ev['DTSTART'].dt.strftime('%Y%m%dT%H%M%SZ'),
                end.dt.strftime('%Y%m%dT%H%M%SZ') if end else '-', str(ev.get('URL', '-')), str(ev['UID'])]))
)";

} // namespace

TEST(AdvancedCalendarICal, EscapesTextValues)
{
    // CR LF, lone CR and lone LF each become a single \N. In the control character row, the space
    // after \x07 and \x0B also ends the hex escape, which would otherwise swallow a following
    // letter from a to f.
    const struct {
        const char* In;
        const char* Out;
    } Cases[] = {
        { "a;b,c\\d", "a\\;b\\,c\\\\d" },
        { "one\r\ntwo\rthree\nfour\r\n\r\n", "one\\Ntwo\\Nthree\\Nfour" }, // trailing breaks go
        { "tab\tstays", "tab\tstays" },
        // Fault caught: control characters reached the file raw.
        { "bell\x07 and\x0B vtab\x7F", "bell and vtab" },
        { "ünïcödé 😀", "ünïcödé 😀" },
    };
    for (const auto& C : Cases)
        EXPECT_EQ(EscapeICalText(Text(C.In)), Text(C.Out)) << C.In;
}

TEST(AdvancedCalendarICal, FoldsLinesWithinTheOctetLimit)
{
    const QString A100(100, QLatin1Char('a'));
    // 100 letters give a first line of 75 octets and a second of 26, the leading space plus the
    // remaining 25.
    EXPECT_EQ(PhysicalLines(FoldICalLine(A100) + QStringLiteral("\r\n")),
        (QStringList { A100.left(75), QLatin1Char(' ') + A100.mid(75) }));
    EXPECT_EQ(FoldICalLine(A100.left(75)), A100.left(75)); // exactly 75 octets: not folded
    // A two-octet letter after 74 ASCII characters goes to the next segment.
    EXPECT_EQ(FoldICalLine(A100.left(74) + Text("éz")), A100.left(74) + Text("\r\n éz"));
    // A surrogate pair is never split.
    const QString Emoji = A100.left(73) + Text("😀b");
    // 73 letters plus the four octets of the emoji make 77, so the whole pair moves to the next
    // line even though two octets were still free.
    EXPECT_EQ(FoldICalLine(Emoji), A100.left(73) + Text("\r\n 😀b"));
    // A backslash does not end a segment: it opens the next one.
    EXPECT_EQ(FoldICalLine(A100.left(74) + Text("\\N")), A100.left(74) + Text("\r\n \\N"));
    // Fault caught: continuations were 76 octets with their leading space.
    const struct {
        QString Line;
    } Long[] = { { QString(300, QLatin1Char('x')) }, { QString(200, QChar(0x00E9)) }, { Text("日本語").repeated(60) },
        { Text("😀").repeated(70) }, { Text("\\;a\\,").repeated(50) } };
    // Removing each CR LF and space must restore the input, so folding may neither lose nor add
    // anything. The last sample puts backslashes at the limit: a continuation has room for 74
    // octets after its space, 14 groups of five fill 70, and the fourth character after them is a
    // backslash.
    for (const auto& C : Long) {
        const QString Folded = FoldICalLine(C.Line);
        for (const QString& Line : Folded.split(QStringLiteral("\r\n")))
            EXPECT_LE(Line.toUtf8().size(), 75);
        EXPECT_EQ(QString(Folded).remove(QStringLiteral("\r\n ")), C.Line);
    }
}

TEST(AdvancedCalendarICal, TrimsLinksAndNamesFiles)
{
    // Surrounding blanks and the closing run of punctuation go, while the dots and slashes inside
    // the address stay.
    EXPECT_EQ(TrimURLPunctuation(QStringLiteral(" http://a.b/c).;\" ")), QStringLiteral("http://a.b/c"));
    const struct {
        const char* In;
        const char* Out;
    } Names[] = {
        { " a:b/c ", "a-b-c" },
        { "x<>y", "x-y" }, // "--" collapses
        { "   ", "calendar-event" },
        { "tab\there", "tab-here" },
    };
    for (const auto& C : Names)
        EXPECT_EQ(SanitizeFileNamePart(Text(C.In)), Text(C.Out));
}

TEST_F(CalendarFixture, ComposesTheEventObject)
{
    // Berlin is two hours ahead of UTC in June, so 14:30:15 is exported as 12:30:15Z. The UID
    // instead carries the local start down to the millisecond, 143015007, and the domain without
    // its blanks.
    ScopedTimeZone Zone("Europe/Berlin");
    Calendar->SetICalUIDDomain(QStringLiteral(" example.org "));
    auto* Event = Calendar->AddEvent(42, fw::EncodeDateTime(2024, 6, 5, 14, 30, 15, 7), At(2024, 6, 5, 15, 30),
        "  Meeting  ",
        "Agenda; see https://a.example/x. And HTTPS://A.EXAMPLE/X\r\nalso http://b.example/y and http://c.example", 0);
    const QString ICal = Calendar->GenerateEventICalText(Event);
    const QStringList Lines = PhysicalLines(ICal);
    EXPECT_EQ(Lines.mid(0, 6),
        (QStringList { "BEGIN:VCALENDAR", "VERSION:2.0", "PRODID:-//Quarvel//AdvancedCalendar//EN",
            "CALSCALE:GREGORIAN", "METHOD:PUBLISH", "BEGIN:VEVENT" }));
    EXPECT_EQ(Lines[6], QStringLiteral("UID:42-20240605143015007@example.org"));
    EXPECT_EQ(Lines[7], QStringLiteral("DTSTAMP:20240605T080000Z"));
    EXPECT_EQ(Lines[8], QStringLiteral("DTSTART:20240605T123015Z"));
    EXPECT_EQ(Lines[9], QStringLiteral("DTEND:20240605T133000Z"));
    EXPECT_EQ(Lines[10], QStringLiteral("SUMMARY:Meeting"));
    // A fold can fall in the middle of a link or an escape, so long properties are searched only
    // after unfolding.
    const QString Unfolded = QString(ICal).remove(QStringLiteral("\r\n "));
    // Three distinct links are found, since the upper-case one repeats the first. The first goes
    // to the URL property without its full stop, and only the other two are listed under Links.
    EXPECT_TRUE(Unfolded.contains(QStringLiteral(
        "DESCRIPTION:Agenda\\; see https://a.example/x. And HTTPS://A.EXAMPLE/X\\Nalso http://b.example/y and "
        "http://c.example\\N\\NLinks:\\Nhttp://b.example/y\\Nhttp://c.example\r\n")));
    EXPECT_TRUE(
        Unfolded.contains(QStringLiteral("\r\nURL;VALUE=URI:https://a.example/x\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n")));
    ExpectSoundICal(ICal);
}

TEST_F(CalendarFixture, RepeatedLinksGiveNoLinksBlock)
{
    // The two addresses differ only in case and count as one link, which the URL property takes,
    // leaving nothing to list. The empty title falls back to "Calendar Event".
    auto* Event
        = Calendar->AddEvent(1, At(2024, 6, 5, 9), At(2024, 6, 5, 10), "", "http://a.b and HTTP://A.B\r\n\r\n", 0);
    const QString ICal = QString(Calendar->GenerateEventICalText(Event)).remove(QStringLiteral("\r\n "));
    EXPECT_TRUE(ICal.contains(QStringLiteral("\r\nSUMMARY:Calendar Event\r\n")));
    EXPECT_TRUE(ICal.contains(QStringLiteral("\r\nDESCRIPTION:http://a.b and HTTP://A.B\r\n")));
    EXPECT_TRUE(ICal.contains(QStringLiteral("\r\nURL;VALUE=URI:http://a.b\r\n")));
    // Without text the DESCRIPTION line is still written, with an empty value, but the URL
    // property is left out.
    auto* Plain = Calendar->AddEvent(2, At(2024, 6, 5, 9), At(2024, 6, 5, 10), "T", "", 0);
    const QString NoLink = Calendar->GenerateEventICalText(Plain);
    EXPECT_TRUE(NoLink.contains(QStringLiteral("\r\nDESCRIPTION:\r\n")));
    EXPECT_FALSE(NoLink.contains(QStringLiteral("URL")));
}

// Fault caught: an event without a later end exported DTEND equal to DTSTART, which RFC 5545
// forbids.
TEST_F(CalendarFixture, EventWithoutALaterEndHasNoDTEND)
{
    // The ends are equal to the start, an hour before it, and half a millisecond after it. A day
    // is 1.0, hence the division by 86400000 milliseconds. The last end is later as a number but
    // the same once written in whole seconds.
    const fw::TDateTime Ends[] = { At(2024, 6, 5, 9), At(2024, 6, 5, 8), At(2024, 6, 5, 9) + 0.5 / 86400000.0 };
    for (const fw::TDateTime End : Ends) {
        auto* Event = Calendar->AddEvent(1, At(2024, 6, 5, 9), End, "T", "", 0);
        const QString ICal = Calendar->GenerateEventICalText(Event);
        EXPECT_FALSE(ICal.contains(QStringLiteral("DTEND"))) << ICal.toStdString();
        EXPECT_TRUE(ICal.contains(QStringLiteral("DTSTART:")));
    }
}

TEST_F(CalendarFixture, SkippedStartHourStopsTheExport)
{
    ScopedTimeZone Zone("Europe/Berlin");
    // Berlin clocks went from 02:00 straight to 03:00 on this day, so 02:30 has no UTC equivalent.
    auto* Event = Calendar->AddEvent(1, At(2024, 3, 31, 2, 30), At(2024, 3, 31, 4), "T", "", 0);
    EXPECT_THROW(Calendar->GenerateEventICalText(Event), fw::ELocalTimeInvalid);
    try {
        Calendar->GenerateEventICalText(nullptr);
        FAIL();
    } catch (const fw::EArgumentNilException& E) {
        EXPECT_EQ(E.Message(), QStringLiteral("AEvent must be assigned"));
    }
}

TEST_F(CalendarFixture, SavesUnderTheTemporaryFolderAndFixesTheExtension)
{
    QTemporaryDir Dir;
    const QByteArray OldTemp = qgetenv("TEMP");
    // The leading blanks must be trimmed from the variable, or the saved path would not equal the
    // one expected below.
    qputenv("TEMP", (QStringLiteral("  ") + Dir.path()).toUtf8());
    auto* Event = Calendar->AddEvent(1, At(2024, 6, 5, 9, 45), At(2024, 6, 5, 10), "   ", "", 0);
    const QString Saved = Calendar->SaveEventToICalFile(Event, QString());
    // Put back before the checks, because a failing ASSERT_TRUE returns from the test at once.
    qputenv("TEMP", OldTemp);
    EXPECT_EQ(Saved, Dir.path() + QStringLiteral("/calendar-event-20240605-0945.ics"));
    QFile File(Saved);
    ASSERT_TRUE(File.open(QIODevice::ReadOnly));
    const QByteArray Bytes = File.readAll();
    EXPECT_TRUE(Bytes.startsWith("BEGIN:VCALENDAR\r\n")); // no byte-order mark
    // An existing extension is matched without regard to case and kept as typed; a different one
    // is replaced and a missing one is added.
    const struct {
        QString In, Out;
    } Names[] = {
        { Dir.filePath("a.ICS"), Dir.filePath("a.ICS") }, { Dir.filePath("b.txt"), Dir.filePath("b.ics") },
        { Dir.filePath("c"), Dir.filePath("c.ics") },
        { Dir.filePath("new/deeper/d.ics"), Dir.filePath("new/deeper/d.ics") }, // folders are created
    };
    for (const auto& C : Names) {
        EXPECT_EQ(Calendar->SaveEventToICalFile(Event, C.In), C.Out);
        EXPECT_TRUE(QFile::exists(C.Out));
    }
}

TEST_F(CalendarFixture, OpeningFailureIsReportedAfterSaving)
{
    struct TRefusingShell final : fw::IOpenFileService {
        bool OpenFile(const QString&) override { return false; }
    };
    fw::SetOpenFileService(std::make_unique<TRefusingShell>());
    QTemporaryDir Dir;
    auto* Event = Calendar->AddEvent(1, At(2024, 6, 5, 9), At(2024, 6, 5, 10), "T", "", 0);
    const QString Name = Dir.filePath("e.ics");
    try {
        Calendar->SaveAndOpenEventICalFile(Event, Name);
        // Unlike FAIL, this does not return, so the refusing service is still taken out below when
        // no exception comes.
        ADD_FAILURE();
    } catch (const fw::Exception& E) {
        EXPECT_EQ(E.Message(), QStringLiteral("Created iCal file but could not open it automatically: ") + Name);
    }
    fw::SetOpenFileService(nullptr);
    EXPECT_TRUE(QFile::exists(Name));
}

TEST_F(CalendarFixture, ExportsReadBackByAnIndependentReader)
{
    QTemporaryDir Dir;
    // Repeated hours take the standard-time reading: 02:30 in Berlin is UTC+1 and gives 01:30Z,
    // 01:15 in New York is UTC-5 and gives 06:15Z. Lord Howe is at UTC+11 in January, so its start
    // falls on the previous UTC day.
    const struct {
        const char* Zone;
        fw::TDateTime Start, End;
        const char* Title;
        const char* Text;
        const char* UtcStart;
    } Cases[] = {
        { "Europe/Berlin", At(2024, 6, 5, 9), At(2024, 6, 5, 10), "Plain", "", "20240605T070000Z" },
        { "Europe/Berlin", At(2024, 10, 27, 2, 30), At(2024, 10, 27, 3, 30), "Repeated hour", "x", "20241027T013000Z" },
        { "America/New_York", At(2024, 11, 3, 1, 15), At(2024, 11, 3, 1, 15), "Zero; length, event", "",
            "20241103T061500Z" },
        { "Australia/Lord_Howe", At(2024, 1, 2, 3, 4), At(2024, 1, 2, 5, 0),
            "Ünïcödé 😀 bell\x07 title that is long enough to be folded at least once or twice over",
            "line one\r\nline \\two\x0B https://example.org/a?b=c, https://example.org/z.", "20240101T160400Z" },
    };
    int I = 0;
    for (const auto& C : Cases) {
        ScopedTimeZone Zone(C.Zone);
        auto* Event = Calendar->AddEvent(++I, C.Start, C.End, Text(C.Title), Text(C.Text), 0);
        const QString Name = Calendar->SaveEventToICalFile(Event, Dir.filePath(QString::number(I)));
        const QString ICal = Calendar->GenerateEventICalText(Event);
        ExpectSoundICal(ICal);
        QString Output;
        if (!RunPython(QString::fromUtf8(ReadWithIcalendar), { Name }, Output))
            GTEST_SKIP() << "python3-icalendar is not installed; the reader check is skipped";
        // The script joins six values with "|", so no title or text in the table may contain that
        // character.
        const QStringList Values = Output.split(QLatin1Char('|'));
        ASSERT_EQ(Values.size(), 6) << Output.toStdString();
        // Only the bell character is removed from the expected title; a case with another control
        // character in its title needs that removed here too.
        EXPECT_EQ(Values[0], fw::Trim(Text(C.Title)).remove(QChar(7)));
        EXPECT_EQ(Values[2], QString::fromLatin1(C.UtcStart));
        // The reader prints "-" when there is no DTEND, which must happen exactly when the end is
        // not after the start, as in the New York case.
        EXPECT_EQ(Values[3] == QLatin1String("-"), C.End <= C.Start);
        // Python's zoneinfo gives the same UTC start (the standard-time reading of a repeated hour).
        QString Expected;
        // With fold=0 Python takes the first pass of a repeated hour. If that is daylight time and
        // the second pass has another offset, the script switches to the second: 02:30 in Berlin
        // moves from UTC+2 to UTC+1. Ordinary summer times have equal offsets and stay as they
        // are.
        ASSERT_TRUE(RunPython(QStringLiteral("import sys, datetime, zoneinfo\n"
                                             "d = datetime.datetime.strptime(sys.argv[2], '%Y%m%d%H%M')\n"
                                             "z = zoneinfo.ZoneInfo(sys.argv[1])\n"
                                             "s = d.replace(tzinfo=z, fold=0)\n"
                                             "if s.dst() and d.replace(tzinfo=z, fold=1).utcoffset() != s.utcoffset(): "
                                             "s = d.replace(tzinfo=z, fold=1)\n"
                                             "print(s.astimezone(datetime.timezone.utc).strftime('%Y%m%dT%H%M%SZ'))"),
            { QString::fromLatin1(C.Zone), fw::FormatDateTime(QStringLiteral("yyyymmddhhnn"), C.Start) }, Expected));
        EXPECT_EQ(Values[2], Expected) << C.Zone;
    }
}
