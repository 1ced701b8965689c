// The calendar's iCalendar export (RFC 5545): one event as text, as a ".ics" file, or as a file
// opened at once with the desktop's handler.

#include "dataviews/Quarvel.AdvancedCalendar.h"

#include "framework/DateUtils.h"
#include "framework/Exceptions.h"
#include "framework/Platform.h"
#include "framework/SysUtils.h"
#include "framework/TimeZone.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <filesystem>
#include <system_error>

namespace Quarvel {

namespace {

// iCalendar ends every line with this pair whatever the platform, so it is spelled out here. The
// file is opened without text mode, and the pair reaches the disk unchanged.
const QString CRLF = QStringLiteral("\r\n");
constexpr int32_t MaxLineOctets = 75;

// Turns a null event into an exception before anything is read from it or any folder or file is
// touched.
void RequireEvent(const TQuarvelCalendarEvent* AEvent)
{
    if (!AEvent)
        throw fw::EArgumentNilException(QStringLiteral("AEvent must be assigned"));
}

// RFC 5545 allows no control character other than tab in a value; line breaks are escaped
// before this runs.
QString DropControlCharacters(const QString& S)
{
    // The input is copied character by character rather than edited in place, so dropping a
    // character needs no index correction. Removing carriage returns and line feeds also keeps a
    // single value from starting a new content line.
    QString Result;
    Result.reserve(S.size());
    for (const QChar C : S)
        if ((C.unicode() >= 0x20 && C.unicode() != 0x7F) || C == QLatin1Char('\t'))
            Result.append(C);
    return Result;
}

// Converts a local time to a UTC stamp of fixed width, where nn stands for the minutes because mm
// is the month. With a local zone two hours ahead of UTC, 14:05:09 on 1 March 2024 gives
// 20240301T120509Z. The fixed width lets two stamps be compared as plain strings.
QString UtcStamp(fw::TDateTime Local)
{
    return fw::FormatDateTime(
        QStringLiteral("yyyymmdd\"T\"hhnnss\"Z\""), fw::TTimeZone::Local().ToUniversalTime(Local));
}

// Gives the length a code point takes in UTF-8. FoldICalLine needs it because the line limit
// counts octets, while a QString counts UTF-16 units.
int32_t Utf8Octets(char32_t CodePoint)
{
    if (CodePoint < 0x80)
        return 1;
    if (CodePoint < 0x800)
        return 2;
    if (CodePoint < 0x10000)
        return 3;
    return 4;
}

// The links of a text: maximal runs from "http://" or "https://" up to white space or a quote or
// angle bracket.
const QRegularExpression& LinkPattern()
{
    // Built on the first call and kept, so the pattern is not compiled again for each export.
    static const QRegularExpression Pattern(
        QStringLiteral("https?://[^\\s<>'\"]+"), QRegularExpression::CaseInsensitiveOption);
    return Pattern;
}

} // namespace

// Strips sentence punctuation that the link pattern picks up at the end of a match. The loop
// removes one character at a time, so a link followed by a bracket and a full stop loses both. A
// slash is not in the set and stops the trimming.
QString TrimURLPunctuation(const QString& S)
{
    static const QString Trailing = QStringLiteral("!')\",.:;?]}");
    QString Result = fw::Trim(S);
    while (!Result.isEmpty() && Trailing.contains(Result.back()))
        Result.chop(1);
    return Result;
}

// Escapes a text value. Line breaks at the very end are cut off first, so they leave no trailing
// escape in the output.
QString EscapeICalText(const QString& S)
{
    qsizetype End = S.size();
    while (End > 0 && (S[End - 1] == QLatin1Char('\r') || S[End - 1] == QLatin1Char('\n')))
        --End;
    QString Result = S.left(End);
    // Backslashes must be doubled before the other replacements. Done later, this step would also
    // double the backslashes that those replacements insert.
    Result.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    // The pair goes first so that one CRLF becomes a single escape. Handling the single characters
    // first would turn it into two line breaks.
    Result.replace(CRLF, QLatin1String("\\N"))
        .replace(QLatin1Char('\r'), QLatin1String("\\N"))
        .replace(QLatin1Char('\n'), QLatin1String("\\N"));
    Result.replace(QLatin1Char(';'), QLatin1String("\\;")).replace(QLatin1Char(','), QLatin1String("\\,"));
    return DropControlCharacters(Result);
}

// Readers hold every physical line, the continuation's leading space included, to 75 octets, so a
// continuation carries at most 74 octets after its space.
QString FoldICalLine(const QString& Line)
{
    QString Result;
    // Each fold adds three characters, CR, LF and a space. The reserve is only an estimate of one
    // fold per 32 characters, and the string still grows if more are needed.
    Result.reserve(Line.size() + Line.size() / 32 * 3);
    qsizetype Pos = 0;
    bool First = true;
    while (Pos < Line.size()) {
        // The first segment may use all 75 octets, the later ones 74 because of their leading
        // space. A line of 200 ASCII characters is cut into 75, 74 and 51, which gives physical
        // lines of 75, 75 and 52 octets.
        const int32_t Limit = First ? MaxLineOctets : MaxLineOctets - 1;
        qsizetype End = Pos;
        qsizetype LastStart = Pos; // where the segment's last character starts
        int32_t Octets = 0;
        while (End < Line.size()) {
            // A surrogate pair is measured and taken as one character of four octets, so a fold
            // never falls between its halves.
            const bool Pair = Line[End].isHighSurrogate() && End + 1 < Line.size() && Line[End + 1].isLowSurrogate();
            const int32_t Width = Pair ? 4 : Utf8Octets(Line[End].unicode());
            // Testing End > Pos lets each segment take at least one character, so the outer loop
            // always moves forward.
            if (End > Pos && Octets + Width > Limit)
                break;
            LastStart = End;
            Octets += Width;
            End += Pair ? 2 : 1;
        }
        // A backslash never ends a segment of more than one character: it opens the next one.
        if (End < Line.size() && LastStart > Pos && Line[LastStart] == QLatin1Char('\\'))
            End = LastStart;
        if (!First)
            Result += CRLF + QLatin1Char(' ');
        Result += QStringView(Line).mid(Pos, End - Pos);
        Pos = End;
        First = false;
    }
    return Result;
}

// Collects and normalises the values first, then writes them in a fixed order. Blank titles,
// product IDs and domains get defaults, and an event without a calendar uses the same defaults.
QString BuildEventICalText(const TQuarvelCalendarEvent* Event)
{
    RequireEvent(Event);
    const TQuarvelAdvancedCalendar* Calendar = Event->Calendar();
    const fw::TDateTime Start = Event->DateTime();
    // An end before the start is raised to the start. The two stamps are then equal and no DTEND
    // is written.
    const fw::TDateTime End = std::max(Event->EndDateTime(), Start);
    QString Summary = fw::Trim(Event->Title());
    if (Summary.isEmpty())
        Summary = QStringLiteral("Calendar Event");
    QString Description = Event->Text();

    QString FirstLink;
    QStringList Others;
    bool HasLink = false;
    // The first link becomes the URL property. Later ones are collected once each and left out if
    // they differ from the first only in case. Comparison among the later ones is case sensitive.
    for (auto It = LinkPattern().globalMatch(Event->Text()); It.hasNext();) {
        const QString Link = TrimURLPunctuation(It.next().captured());
        if (!HasLink) {
            HasLink = true;
            FirstLink = Link;
        } else if (!Link.isEmpty() && Link.compare(FirstLink, Qt::CaseInsensitive) != 0 && !Others.contains(Link)) {
            Others.append(Link);
        }
    }
    // The list is added only when there is a second, different link, as a single one already has
    // its own property.
    if (!Others.isEmpty())
        Description = fw::TrimRight(Event->Text()) + CRLF + CRLF + QStringLiteral("Links:") + CRLF + Others.join(CRLF);

    QString ProductID = Calendar ? fw::Trim(Calendar->ICalProductID()) : QString();
    if (ProductID.isEmpty())
        ProductID = QStringLiteral("-//Quarvel//AdvancedCalendar//EN");
    QString Domain = Calendar ? fw::Trim(Calendar->ICalUIDDomain()) : QString();
    if (Domain.isEmpty())
        Domain = QStringLiteral("quarvel");
    // The ID, the start to the millisecond and the domain make up the UID, so exporting an
    // unchanged event again gives the same UID, while moving its start gives a new one.
    const QString UID = QStringLiteral("%1-%2@%3")
                            .arg(Event->EventID())
                            .arg(fw::FormatDateTime(QStringLiteral("yyyymmddhhnnsszzz"), Start), Domain);
    const QString StartStamp = UtcStamp(Start);
    const QString EndStamp = UtcStamp(End);

    QStringList Lines {
        QStringLiteral("BEGIN:VCALENDAR"),
        QStringLiteral("VERSION:2.0"),
        FoldICalLine(QStringLiteral("PRODID:") + DropControlCharacters(ProductID)),
        QStringLiteral("CALSCALE:GREGORIAN"),
        QStringLiteral("METHOD:PUBLISH"),
        QStringLiteral("BEGIN:VEVENT"),
        FoldICalLine(QStringLiteral("UID:") + DropControlCharacters(UID)),
        QStringLiteral("DTSTAMP:") + UtcStamp(fw::Now()),
        QStringLiteral("DTSTART:") + StartStamp,
    };
    // DTEND must be later than DTSTART; an event without a later end is written with DTSTART alone.
    if (EndStamp > StartStamp)
        Lines.append(QStringLiteral("DTEND:") + EndStamp);
    Lines.append(FoldICalLine(QStringLiteral("SUMMARY:") + EscapeICalText(Summary)));
    Lines.append(FoldICalLine(QStringLiteral("DESCRIPTION:") + EscapeICalText(Description)));
    // The value is a URI and not text, so it gets no backslash escapes. Escaping a comma or
    // semicolon would change the link.
    if (HasLink)
        Lines.append(FoldICalLine(QStringLiteral("URL;VALUE=URI:") + DropControlCharacters(FirstLink)));
    Lines.append(QStringLiteral("END:VEVENT"));
    Lines.append(QStringLiteral("END:VCALENDAR"));
    // Joining puts breaks only between the lines, so the last line gets its own here.
    return Lines.join(CRLF) + CRLF;
}

QString SanitizeFileNamePart(const QString& S)
{
    static const QString Forbidden = QStringLiteral("<>:/\\|?*\"");
    QString Result = fw::Trim(S);
    for (QChar& C : Result)
        if (C.unicode() < 32 || Forbidden.contains(C))
            C = QLatin1Char('-');
    // One replacement pass only halves a run of hyphens, so four become two and then one. The loop
    // repeats until no double hyphen is left.
    while (Result.contains(QLatin1String("--")))
        Result.replace(QLatin1String("--"), QLatin1String("-"));
    Result = fw::Trim(Result);
    return Result.isEmpty() ? QStringLiteral("calendar-event") : Result;
}

// Builds a name from title and start minute. "Team/Plan" at 09:30 on 5 March 2024 gives
// "Team-Plan-20240305-0930.ics". Events with the same title and minute share a name.
QString DefaultICalFileName(const TQuarvelCalendarEvent* Event)
{
    RequireEvent(Event);
    QString Title = fw::Trim(Event->Title());
    if (Title.isEmpty())
        Title = QStringLiteral("calendar-event");
    return SanitizeFileNamePart(Title) + QLatin1Char('-')
        + fw::FormatDateTime(QStringLiteral("yyyymmdd-hhnn"), Event->DateTime()) + QStringLiteral(".ics");
}

// The first environment variable that is not blank wins, without a check that its folder exists,
// since SaveEventToICalFile creates missing folders. The result ends with a slash, so a file name
// can be appended directly.
QString GetTempFolder()
{
    QString Folder;
    for (const char* Name : { "TEMP", "TMP", "TMPDIR" }) {
        Folder = fw::Trim(qEnvironmentVariable(Name));
        if (!Folder.isEmpty())
            break;
    }
    if (Folder.isEmpty() && QDir(QDir::tempPath()).exists())
        Folder = QDir::tempPath();
    if (Folder.isEmpty())
        Folder = QCoreApplication::applicationDirPath();
    if (!Folder.endsWith(QLatin1Char('/')))
        Folder += QLatin1Char('/');
    return Folder;
}

bool ShellOpenFile(const QString& FileName)
{
    return fw::OpenFileService().OpenFile(FileName);
}

// ---------------------------------------------------------------- the calendar's methods

QString TQuarvelAdvancedCalendar::GenerateEventICalText(TQuarvelCalendarEvent* AEvent) const
{
    return BuildEventICalText(AEvent);
}

// Writes the event and returns the name actually used, which can differ from the one passed in: a
// blank name gets a default in the temporary folder, and the extension is forced to .ics. An
// existing file of that name is overwritten.
QString TQuarvelAdvancedCalendar::SaveEventToICalFile(TQuarvelCalendarEvent* AEvent, const QString& AFileName) const
{
    RequireEvent(AEvent);
    QString Name = fw::Trim(AFileName);
    if (Name.isEmpty())
        Name = GetTempFolder() + DefaultICalFileName(AEvent);
    const qsizetype Slash = Name.lastIndexOf(QLatin1Char('/'));
    const qsizetype Dot = Name.lastIndexOf(QLatin1Char('.'));
    // A dot before the last slash belongs to a folder, so "v1.2/plan" becomes "v1.2/plan.ics".
    // With neither dot nor slash both positions are -1 and the extension is appended too.
    // "plan.txt" becomes "plan.ics", while "plan.ICS" is kept.
    if (Dot <= Slash)
        Name += QStringLiteral(".ics");
    else if (Name.mid(Dot).compare(QLatin1String(".ics"), Qt::CaseInsensitive) != 0)
        Name = Name.left(Dot) + QStringLiteral(".ics");
    // Slash is still valid here because only the part after it was changed. A bare name, or a file
    // directly under the root, needs no folder.
    if (Slash > 0) {
        const std::filesystem::path Folder(Name.left(Slash).toStdString());
        std::error_code Error;
        // create_directories also returns false when it had nothing to create, so only a set error
        // code counts as failure.
        if (!std::filesystem::exists(Folder, Error) && !std::filesystem::create_directories(Folder, Error) && Error)
            throw fw::EInOutError(QString::fromStdString(Error.message()));
    }
    // The text is built before the file is opened, so an exception while building it leaves an
    // existing file untouched.
    const QByteArray Bytes = BuildEventICalText(AEvent).toUtf8();
    QFile File(Name);
    if (!File.open(QIODevice::WriteOnly | QIODevice::Truncate) || File.write(Bytes) != Bytes.size())
        throw fw::EFCreateError(QStringLiteral("Cannot create file \"%1\". %2").arg(Name, File.errorString()));
    return Name;
}

// If the desktop cannot open the file, the exception carries its name and the file stays on disk.
QString TQuarvelAdvancedCalendar::SaveAndOpenEventICalFile(
    TQuarvelCalendarEvent* AEvent, const QString& AFileName) const
{
    const QString Name = SaveEventToICalFile(AEvent, AFileName);
    if (!ShellOpenFile(Name))
        throw fw::Exception(QStringLiteral("Created iCal file but could not open it automatically: %1").arg(Name));
    return Name;
}

} // namespace Quarvel
