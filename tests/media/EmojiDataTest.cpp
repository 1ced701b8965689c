// The built-in emoji table, checked against Unicode's own list, its reader, custom lines, the
// category icon lookup, and the recent list with its file.

#include "media/Quarvel.EmojiData.h"
#include "media/Quarvel.EmojiPicker.h"

#include "framework/Strings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

using namespace Quarvel;

namespace {

/// The fully-qualified sequences of Unicode's emoji-test.txt (Debian's unicode-data package).
const QSet<QString>& EmojiDataFullyQualified()
{
    // The lambda runs on the first call, and later calls return the same set. If the file can't be
    // opened the set is empty, which the size check in the caller turns into a message about the
    // missing package.
    static const QSet<QString> Set = [] {
        QSet<QString> Out;
        QFile File(QStringLiteral("/usr/share/unicode/emoji/emoji-test.txt"));
        if (!File.open(QIODevice::ReadOnly))
            return Out;
        for (const QByteArray& Line : File.readAll().split('\n')) {
            const int Semi = Line.indexOf(';');
            // The status is searched for after the semicolon. "minimally-qualified" and
            // "unqualified" don't contain "fully-qualified", so those rows drop out. Skipping a
            // leading '#' loses no keycap, because sequences are written there in hex.
            if (Semi < 0 || Line.startsWith('#') || !Line.mid(Semi).contains("fully-qualified"))
                continue;
            QString Seq;
            // Without simplified() the padding before the semicolon would give empty pieces, and
            // each would parse as code point 0. fromUcs4 turns a code point above U+FFFF into a
            // surrogate pair, so the result compares equal to the table's strings.
            for (const QByteArray& Cp : Line.left(Semi).simplified().split(' '))
                Seq += QString::fromUcs4(std::u32string(1, char32_t(Cp.toUInt(nullptr, 16))).c_str(), 1);
            Out.insert(Seq);
        }
        return Out;
    }();
    return Set;
}

// Writes a sequence as hex code points for failure messages, since variation selectors and joiners
// don't show in print: U+2708 U+FE0F becomes "2708 FE0F".
QString EmojiDataCodes(const QString& S)
{
    QStringList Out;
    for (char32_t C : S.toUcs4())
        Out << QString::number(uint32_t(C), 16).toUpper();
    return Out.join(u' ');
}

TEST(EmojiTableTest, ShapeHeadersAndCounts)
{
    const QString Text = GetBuiltInEmojiText();
    // The size counts UTF-16 units, so an emoji such as U+1F600 counts as two. Any edit of the
    // table must update this number along with the counts below.
    EXPECT_EQ(Text.size(), 15061);
    EXPECT_FALSE(Text.contains(u'\r'));
    // A final line feed would make split() return an empty last line, giving 550 lines instead of
    // 549.
    EXPECT_FALSE(Text.endsWith(u'\n'));
    const QStringList Lines = Text.split(u'\n');
    // 8 headers and 541 entries: 99 + 75 + 79 + 55 + 47 + 44 + 70 + 72 = 541.
    ASSERT_EQ(Lines.size(), 549);

    struct Header {
        QString Line;
        int Entries;
        int Toned;
    };
    const Header Expected[] = {
        { QString::fromUcs4(U"#Smileys & emotion|\U0001F600"), 99, 0 },
        { QString::fromUcs4(U"#People & body|\U0001F44B"), 75, 68 },
        { QString::fromUcs4(U"#Animals & nature|\U0001F436"), 79, 0 },
        { QString::fromUcs4(U"#Food & drink|\U0001F354"), 55, 0 },
        { QString::fromUcs4(U"#Travel & places|\u2708\uFE0F"), 47, 0 },
        { QString::fromUcs4(U"#Activities|\u26BD"), 44, 0 },
        { QString::fromUcs4(U"#Objects|\U0001F4A1"), 70, 0 },
        { QString::fromUcs4(U"#Symbols|\u2764\uFE0F"), 72, 0 },
    };
    // Index of the current header, -1 until one is seen. Rows are counted under the latest header,
    // so the order of lines in the text decides their category.
    int H = -1;
    QList<int> Entries(8), Toned(8);
    for (const QString& Line : Lines) {
        EXPECT_EQ(Line, Line.trimmed());
        // A '#' alone doesn't make a header, because the keycap number sign row starts with it
        // too. There the next character is U+FE0F, not an ASCII letter, so the row is counted as
        // an entry.
        if (Line.size() >= 2 && Line[0] == u'#' && Line[1].isLetter() && Line[1].unicode() < 128) {
            // This has to be an ASSERT: a ninth header would otherwise index past Expected and
            // both counters.
            ASSERT_LT(++H, 8);
            EXPECT_EQ(Line, Expected[H].Line);
            continue;
        }
        ASSERT_GE(H, 0) << "entry before the first header";
        ++Entries[H];
        const QStringList F = Line.split(u'|');
        // A row is emoji|name|keywords, with a fourth field "t" when it takes a skin tone. No
        // other fourth field is accepted.
        EXPECT_TRUE(F.size() == 3 || (F.size() == 4 && F[3] == "t")) << Line.toStdString();
        EXPECT_EQ(F[1], F[1].toLower()) << Line.toStdString();
        EXPECT_FALSE(F[1].isEmpty()) << Line.toStdString();
        for (const QString& Field : F)
            EXPECT_EQ(Field, Field.trimmed()) << Line.toStdString();
        if (F.size() == 4)
            ++Toned[H];
    }
    for (int I = 0; I < 8; ++I) {
        EXPECT_EQ(Entries[I], Expected[I].Entries) << I;
        EXPECT_EQ(Toned[I], Expected[I].Toned) << I;
    }

    EXPECT_EQ(Lines[1], QString::fromUcs4(U"\U0001F600|grinning face|smile happy grin"));
    EXPECT_EQ(Lines.last(), QString::fromUcs4(U"\U0001F3C1|chequered flag|finish race"));
    // One row of each awkward kind: a plain toned one, one with a variation selector, a joiner
    // sequence with a tone, and an entry that starts with '#'.
    for (const QString& Telling : {
             QString::fromUcs4(U"\U0001F44B|waving hand|hello hi bye wave|t"),
             QString::fromUcs4(U"\u261D\uFE0F|index pointing up|up one point|t"),
             QString::fromUcs4(U"\U0001F468\u200D\u2695\uFE0F|man health worker|doctor nurse|t"),
             QString::fromUcs4(U"#\uFE0F\u20E3|keycap number sign|hash number"),
         })
        EXPECT_TRUE(Lines.contains(Telling)) << Telling.toStdString();
}

TEST(EmojiTableTest, EveryRowIsFullyQualifiedAndEveryToneMakesAnRgiSequence)
{
    const QSet<QString>& Unicode = EmojiDataFullyQualified();
    // Stops here when the list is missing or badly cut, as otherwise every row of the table would
    // be reported as wrong.
    ASSERT_GT(Unicode.size(), 3000) << "emoji-test.txt missing: install unicode-data";
    QSet<QString> Seen;
    for (const TQuarvelEmoji& E : ParseBuiltInEmojis()) {
        EXPECT_TRUE(Unicode.contains(E.Emoji)) << EmojiDataCodes(E.Emoji).toStdString();
        EXPECT_FALSE(Seen.contains(E.Emoji)) << "twice: " << EmojiDataCodes(E.Emoji).toStdString();
        Seen.insert(E.Emoji);
        if (!E.TakesSkinTone)
            continue;
        // Looking the result up in Unicode's list also checks where the tone goes. For U+261D
        // U+FE0F it must replace the selector, giving 261D 1F3FB, and for the man health worker it
        // must follow U+1F468 rather than end the sequence.
        for (int T = 1; T <= 5; ++T) {
            const QString Toned = TQuarvelEmojiPicker::ApplySkinTone(E.Emoji, TQuarvelSkinTone(T));
            EXPECT_TRUE(Unicode.contains(Toned)) << EmojiDataCodes(Toned).toStdString();
        }
    }
    // The category icons are emoji of the same list.
    for (const char* Category : { "Smileys & emotion", "Travel & places", "Symbols" })
        EXPECT_TRUE(Unicode.contains(FindBuiltInCategoryIcon(Category))) << Category;
}

TEST(EmojiTableTest, ReaderKeepsCategoriesAndTellsHeadersFromHashEntries)
{
    const QList<TQuarvelEmoji>& List = ParseBuiltInEmojis();
    ASSERT_EQ(List.size(), 541);
    EXPECT_EQ(&List, &ParseBuiltInEmojis()); // one shared list
    EXPECT_EQ(List.first().Category, "Smileys & emotion");
    EXPECT_EQ(List.first().Keywords, "smile happy grin");
    // If the reader took every line starting with '#' for a header, this entry would vanish and
    // the rows after it would land in a wrong category.
    const auto Keycap = std::find_if(List.begin(), List.end(),
        [](const TQuarvelEmoji& E) { return E.Emoji == QString::fromUcs4(U"#\uFE0F\u20E3"); });
    ASSERT_NE(Keycap, List.end());
    EXPECT_EQ(Keycap->Category, "Symbols");
    EXPECT_EQ(Keycap->Name, "keycap number sign");
    EXPECT_FALSE(Keycap->TakesSkinTone);
    const auto Wave = std::find_if(
        List.begin(), List.end(), [](const TQuarvelEmoji& E) { return E.Emoji == QString::fromUcs4(U"\U0001F44B"); });
    ASSERT_NE(Wave, List.end());
    EXPECT_TRUE(Wave->TakesSkinTone);
    EXPECT_EQ(Wave->Category, "People & body");
}

TEST(EmojiTableTest, CategoryIconLookupIgnoresAsciiCase)
{
    EXPECT_EQ(FindBuiltInCategoryIcon("SYMBOLS"), QString::fromUcs4(U"\u2764\uFE0F"));
    EXPECT_EQ(FindBuiltInCategoryIcon("people & BODY"), QString::fromUcs4(U"\U0001F44B"));
    // The custom category has no icon in the built-in table, so the lookup gives an empty string,
    // just as for an empty name.
    EXPECT_EQ(FindBuiltInCategoryIcon("Custom"), "");
    EXPECT_EQ(FindBuiltInCategoryIcon(""), "");
}

// ---------------------------------------------------------------- custom lines

struct EmojiCustomCase {
    // The line as a user would enter it: emoji|name|keywords|category, where trailing fields may
    // be left out and spaces around each field are dropped.
    const char* Line;
    bool IncludeBuiltIn;
    // An empty string is not the same as nullptr here: "|no emoji" still adds an entry, one whose
    // emoji is empty.
    const char* Emoji; // nullptr: the line adds nothing
    const char* Name;
    // The category the entry must end up in. A built-in name matches without regard to case and
    // takes the table's spelling, so SYMBOLS gives "Symbols". An unknown name, or any name while
    // the built-in emoji are left out, falls back to "Mine".
    const char* Category;
};

TEST(EmojiCustomTest, CustomLinesJoinBuiltInCategoriesOrTheCustomOne)
{
    const EmojiCustomCase Cases[] = {
        { "X|ex|kw|SYMBOLS", true, "X", "ex", "Symbols" },
        { "X|ex|kw|SYMBOLS", false, "X", "ex", "Mine" },
        { "X|ex|kw|Weather", true, "X", "ex", "Mine" },
        { "X|ex", true, "X", "ex", "Mine" },
        { "   ", true, nullptr, nullptr, nullptr },
        { "  Y  ", true, "Y", "", "Mine" },
        { " Z | zed | a b | food & DRINK ", true, "Z", "zed", "Food & drink" },
        { "|no emoji", true, "", "no emoji", "Mine" },
    };
    for (const EmojiCustomCase& C : Cases) {
        TQuarvelEmojiPicker Picker(nullptr);
        Picker.SetCustomCategory("Mine");
        Picker.SetIncludeBuiltIn(C.IncludeBuiltIn);
        // Taken after SetIncludeBuiltIn, which itself changes the size of the list, so that the
        // difference below comes from the added line alone.
        const qsizetype Before = Picker.Emojis().size();
        // Nothing else is called between this and reading Emojis(), so changing the line list must
        // be enough for the picker to show the new entry.
        Picker.CustomEmojis()->Add(QString::fromUtf8(C.Line));
        if (!C.Emoji) {
            EXPECT_EQ(Picker.Emojis().size(), Before) << C.Line;
            continue;
        }
        ASSERT_EQ(Picker.Emojis().size(), Before + 1) << C.Line;
        // Custom entries come after the built-in ones in Emojis(), although their section leads
        // the grid.
        const TQuarvelEmoji& E = Picker.Emojis().last();
        EXPECT_EQ(E.Emoji, C.Emoji) << C.Line;
        EXPECT_EQ(E.Name, C.Name) << C.Line;
        EXPECT_EQ(E.Category, C.Category) << C.Line;
        EXPECT_FALSE(E.TakesSkinTone);
    }
}

TEST(EmojiCustomTest, AddEmojiAndSettingsReload)
{
    TQuarvelEmojiPicker Picker(nullptr);
    EXPECT_EQ(Picker.Emojis().size(), 541);
    // An empty category puts the entry into the custom category, whose name is "Custom" until it
    // is set.
    Picker.AddEmoji("Q", "queue", "line wait", "");
    ASSERT_EQ(Picker.Emojis().size(), 542);
    EXPECT_EQ(Picker.Emojis().last().Category, "Custom");
    EXPECT_EQ(Picker.Emojis().last().Keywords, "line wait");
    Picker.SetCustomCategory(""); // ignored
    EXPECT_EQ(Picker.CustomCategory(), "Custom");
    Picker.SetCustomCategory("Team");
    // Entries already added follow the new name, so the category isn't fixed at the time of
    // adding.
    EXPECT_EQ(Picker.Emojis().last().Category, "Team");
    Picker.SetIncludeBuiltIn(false);
    EXPECT_EQ(Picker.Emojis().size(), 1);
    // The custom category comes first in the grid.
    ASSERT_FALSE(Picker.Sections().isEmpty());
    Picker.SetIncludeBuiltIn(true);
    EXPECT_EQ(Picker.Sections().first().Title, "Team");
    EXPECT_EQ(Picker.Sections().first().Icon, QString(QChar(0x2B50)));
    EXPECT_EQ(Picker.Sections()[1].Title, "Smileys & emotion");
}

// ---------------------------------------------------------------- the recent list and its file

/// Points the home folder into a scratch folder for the test's length.
struct EmojiRecentTest : ::testing::Test {
    QTemporaryDir Home;
    // Read while the fixture is constructed, before SetUp replaces the variable.
    QByteArray OldHome = qgetenv("HOME");

    void SetUp() override { qputenv("HOME", Home.path().toUtf8()); }
    void TearDown() override { qputenv("HOME", OldHome); }

    // Mirrors the path the picker builds from HOME. Key must already be in its filtered form.
    QString FileOf(const QString& Key) const { return Home.filePath("Quarvel/EmojiRecent-" + Key + ".txt"); }
    // Returns void because ASSERT_TRUE needs that. A failure leaves this helper but not the
    // calling test. The file is flushed and closed when F goes out of scope.
    void Write(const QString& Key, const QByteArray& Bytes) const
    {
        QDir().mkpath(Home.filePath("Quarvel"));
        QFile F(FileOf(Key));
        ASSERT_TRUE(F.open(QIODevice::WriteOnly));
        F.write(Bytes);
    }
    // A missing file reads as empty bytes, so callers can't tell it from an empty file.
    QByteArray Read(const QString& Key) const
    {
        QFile F(FileOf(Key));
        return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray();
    }
    /// Chooses the cell that shows AEmoji.
    static void Choose(TQuarvelEmojiPicker& P, const QString& AEmoji)
    {
        // Must come before the search: the loop compares cell indexes with the recent count, and
        // the two agree only once the grid has been rebuilt.
        fw::TThread::ProcessQueuedEvents(); // the rebuild a choice queues
        // The recent section leads the grid, so the first Recent()->Count() cells are skipped and
        // the emoji is clicked in its own category. With C, B, A as recent, cells 0 to 2 are
        // passed over even though cell 2 shows A.
        for (qsizetype I = 0; I < P.Cells().size(); ++I)
            if (P.Cells()[I].Emoji == AEmoji && (P.Recent()->Count() == 0 || I >= P.Recent()->Count())) {
                P.CellClicked(int32_t(I));
                return;
            }
        ADD_FAILURE() << "no cell for " << AEmoji.toStdString();
    }
};

TEST_F(EmojiRecentTest, FileNameKeepsOnlySafeCharacters)
{
    TQuarvelEmojiPicker P(nullptr);
    EXPECT_EQ(P.GetRecentFileName(), "");
    const struct {
        const char* Key;
        const char* Filtered;
    } Cases[] = { { "demo", "demo" }, { "demo-comment", "demo-comment" }, { "a b/../c_d!", "abc_d" }, { "../..", "" },
        { " ?! ", "" } };
    for (const auto& C : Cases) {
        P.SetRecentStorageKey(C.Key);
        // A key with nothing left after filtering gives no file name at all, rather than a file
        // with an empty key. "a b/../c_d!" loses its space, slashes, dots and exclamation mark and
        // becomes "abc_d".
        EXPECT_EQ(P.GetRecentFileName(), *C.Filtered ? FileOf(C.Filtered) : QString()) << C.Key;
    }
}

TEST_F(EmojiRecentTest, ChoicesAreRecordedNewestFirstAndSavedWithBomAndCrLf)
{
    TQuarvelEmojiPicker P(nullptr);
    P.SetRecentStorageKey("demo");
    const QString A = QString::fromUcs4(U"\U0001F600"), B = QString::fromUcs4(U"\U0001F603"),
                  C = QString::fromUcs4(U"\U0001F604");
    Choose(P, A);
    Choose(P, B);
    Choose(P, C);
    EXPECT_EQ(P.Recent()->ToStringList(), (QStringList { C, B, A }));
    Choose(P, A); // third moves to the top, once
    EXPECT_EQ(P.Recent()->ToStringList(), (QStringList { A, C, B }));
    // The file is read while the picker is still alive, so each choice must save at once. It holds
    // the byte order mark and then one emoji per line, the last one ended too: 3 + 3 × (4 + 2) =
    // 21 bytes.
    EXPECT_EQ(Read("demo"), "\xEF\xBB\xBF" + (A + "\r\n" + C + "\r\n" + B + "\r\n").toUtf8());

    // A second picker with the key reads the file; the recent section leads the grid.
    TQuarvelEmojiPicker Q(nullptr);
    Q.SetRecentStorageKey("demo");
    EXPECT_EQ(Q.Recent()->ToStringList(), (QStringList { A, C, B }));
    ASSERT_FALSE(Q.Sections().isEmpty());
    EXPECT_EQ(Q.Sections().first().Title, "Recently used");
    EXPECT_EQ(Q.Cells().first().Emoji, A);
    // The file stores just the emoji, so the name must have been looked up again in the emoji
    // list.
    EXPECT_EQ(Q.Cells().first().Name, "grinning face");
}

TEST_F(EmojiRecentTest, ReadingCutsToRecentCountAndAcceptsAnyLineEnd)
{
    QByteArray Thirty;
    for (int I = 0; I < 30; ++I)
        Thirty += QString("e%1\n").arg(I).toUtf8();
    // Line feeds only and no byte order mark, so neither the mark nor CRLF is required for
    // reading.
    Write("thirty", Thirty);
    // The literal is split after the mark because 'a' is a hex digit and would otherwise be read
    // as part of the \xBF escape. The text uses CRLF, LF and CR once each and leaves the last line
    // open.
    Write("mixed",
        "\xEF\xBB\xBF"
        "a\r\nb\rc\nd");
    // 0xFF and 0xFE can't occur in UTF-8. The valid first line isn't kept either, as the check
    // below expects an empty list.
    Write("bad", "a\r\n\xFF\xFE\r\n");

    TQuarvelEmojiPicker P(nullptr);
    P.SetRecentStorageKey("thirty");
    // 24 is the default recent count. The file is newest first, so cutting from the end drops the
    // oldest, e24 to e29.
    ASSERT_EQ(P.Recent()->Count(), 24);
    EXPECT_EQ(P.Recent()->Strings(0), "e0");
    EXPECT_EQ(P.Recent()->Strings(23), "e23");

    P.SetRecentStorageKey("mixed");
    EXPECT_EQ(P.Recent()->ToStringList(), (QStringList { "a", "b", "c", "d" }));
    // The order of these keys matters: the four entries from "mixed" must be there to show that a
    // missing file keeps them and an undecodable one clears them.
    P.SetRecentStorageKey("missing"); // no file: the list stays
    EXPECT_EQ(P.Recent()->Count(), 4);
    P.SetRecentStorageKey("bad"); // unreadable text empties it
    EXPECT_EQ(P.Recent()->Count(), 0);
}

TEST_F(EmojiRecentTest, RecentCountCutsTheListAndZeroRecordsNothing)
{
    TQuarvelEmojiPicker P(nullptr);
    P.SetRecentStorageKey("count");
    for (const char32_t C : { U'\U0001F600', U'\U0001F603', U'\U0001F604' })
        Choose(P, QString::fromUcs4(&C, 1));
    P.SetRecentCount(-1); // ignored
    EXPECT_EQ(P.RecentCount(), 24);
    P.SetRecentCount(2);
    EXPECT_EQ(P.Recent()->Count(), 2);
    // Each saved line ends in CRLF, so three matches mean the three old choices are still on disk
    // while the list in memory holds two.
    EXPECT_EQ(Read("count").count("\r\n"), 3); // the file waits for the next choice
    P.SetRecentCount(0);
    EXPECT_EQ(P.Recent()->Count(), 0);
    // With an empty recent list no cells are skipped, so the first match is clicked. The click
    // itself works, but a count of 0 leaves nothing recorded.
    Choose(P, QString::fromUcs4(U"\U0001F600"));
    EXPECT_EQ(P.Recent()->Count(), 0);
}

TEST_F(EmojiRecentTest, AKeyWithoutSafeCharactersKeepsChoicesInMemoryOnly)
{
    TQuarvelEmojiPicker P(nullptr);
    P.SetRecentStorageKey("?! /");
    Choose(P, QString::fromUcs4(U"\U0001F600"));
    EXPECT_EQ(P.Recent()->Count(), 1);
    // The scratch home starts empty, so the missing folder shows that a choice without a file name
    // doesn't even create it.
    EXPECT_FALSE(QDir(Home.filePath("Quarvel")).exists());
}

TEST_F(EmojiRecentTest, AnUnwritableFolderIsIgnored)
{
    // A file where the folder should be: saving fails quietly and the list stays in memory.
    QFile Blocker(Home.filePath("Quarvel"));
    ASSERT_TRUE(Blocker.open(QIODevice::WriteOnly));
    // Just the file's existence matters: its name takes the folder's place, so the folder can't be
    // created and no file can be opened below it.
    Blocker.close();
    TQuarvelEmojiPicker P(nullptr);
    P.SetRecentStorageKey("demo");
    Choose(P, QString::fromUcs4(U"\U0001F600"));
    EXPECT_EQ(P.Recent()->Count(), 1);
}

} // namespace
