// The forms-and-settings page opened through the main form in a scratch home: the list of the
// store, save, clear and load, the file read back by an outside script, files it cannot read, the
// key it takes from the program's settings, and push registration where there is no push service.

#include "demo/Frame_FormsSettings.h"

#include "core/Quarvel.Controls.h"
#include "demo/untSupport.h"
#include "framework/DateUtils.h"
#include "media/JQZ.SettingsStore.h"

#include "tests/demo/DemoPageFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace Quarvel;

namespace {

// The file decoded as the settings format describes it, without any of our code: skip the
// byte-order mark, drop the line breaks, Base64-decode, XOR with the hexadecimal MD5 of the key
// repeated, and print the JSON text.
constexpr const char* FormsSettingsDecoder = R"(
import base64, hashlib, sys
data = open(sys.argv[1], 'rb').read()
assert data[:3] == b'\xef\xbb\xbf'
cipher = base64.b64decode(data[3:].replace(b'\r\n', b''))
stream = hashlib.md5(sys.argv[2].encode('utf-8')).hexdigest().encode('ascii')
sys.stdout.write(bytes(b ^ stream[i % 32] for i, b in enumerate(cipher)).decode('ascii'))
)";

// A fixed date keeps the expected text the same on each run: midnight of this day is stored as
// 1990-06-15T00:00:00.000Z.
const fw::TDateTime FormsSettingsBirthday = fw::EncodeDate(1990, 6, 15);

// Gives each test its own home directory, so the settings file it saves or damages is not the
// user's and does not reach the next test. Some tests call TearDown and SetUp themselves to start
// again with a new form in the same home.
class FormsSettingsPageTest : public DemoPage::TDemoPageTest {
protected:
    void SetUp() override
    {
        // Fatal, because without the scratch directory the tests would write to a real home.
        ASSERT_TRUE(Home.isValid());
        qputenv("HOME", Home.path().toUtf8());
        // Qt looks here for the user's own folder names. As there is no such file in the scratch
        // home, Documents falls back to the Documents folder under HOME.
        qputenv("XDG_CONFIG_HOME", Home.filePath(QStringLiteral("config")).toUtf8());
        // A key set in the environment the tests are started from would otherwise replace the
        // default key they count on.
        qunsetenv(TFR_FormsSettings::SettingsKeyVariable);
        // Qt returns the path of the Documents folder without creating it. The environment and the
        // folder are prepared before the base SetUp makes the form.
        QDir().mkpath(Home.filePath(QStringLiteral("Documents")));
        TDemoPageTest::SetUp();
    }
    void TearDown() override
    {
        // The form goes first, while the paths still lead to the scratch home; only then is the
        // environment put back.
        TDemoPageTest::TearDown();
        qputenv("HOME", OldHome);
        qputenv("XDG_CONFIG_HOME", OldConfig);
        qunsetenv(TFR_FormsSettings::SettingsKeyVariable);
    }

    TFR_FormsSettings* OpenPage()
    {
        return Open<TFR_FormsSettings>(&TQuarvelDemoForm::actFormsSettingsExecute, "tiFormsSettings");
    }
    // Worked out from the environment on each call, so it is meaningful only between SetUp and
    // TearDown.
    QString SettingsFile() const
    {
        return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/")
            + TFR_FormsSettings::SettingsFileName;
    }
    QStringList MemoLines() const { return Part<TQuarvelMemo>("memSettings")->Lines()->ToStringList(); }
    static QString ToastText() { return CurrentDemoToast() ? CurrentDemoToast()->Message() : QString(); }
    // No toast gives the default style, which none of the tests expect, so a missing toast fails
    // the comparison instead of crashing.
    static TToastStyle ToastStyle()
    {
        return CurrentDemoToast() ? CurrentDemoToast()->ToastStyle() : TToastStyle::tsDefault;
    }
    /// Writes a settings file as another program would, under the given key.
    void WriteFileWithKey(const QString& Key, const QString& Name)
    {
        // Has no owner and lives on the stack, so it is gone when the file has been written. The
        // file must be written before the page opens to be part of its first load.
        TSettingsStore Writer(nullptr);
        Writer.SetEncryptionKey(Key);
        Writer.WriteString(QStringLiteral("player.name"), Name);
        Writer.SaveToFile(SettingsFile());
    }
    void Click(const char* Handler)
    {
        // Calls the handler by its bare name, with a null sender. The direct connection runs it
        // before this returns, so its effects can be checked on the next line. Frame has to be
        // set, which OpenPage does.
        QMetaObject::invokeMethod(Frame, Handler, Qt::DirectConnection, Q_ARG(fw::TObject*, nullptr));
    }

    // The directory is removed with the fixture object, after TearDown has freed the form.
    QTemporaryDir Home;
    // Read when the fixture is constructed, before SetUp changes the variables. Reading them in
    // SetUp would go wrong in tests that call it twice.
    QByteArray OldHome = qgetenv("HOME");
    QByteArray OldConfig = qgetenv("XDG_CONFIG_HOME");
};

TEST_F(FormsSettingsPageTest, FirstVisitWithoutAFileListsNothingAndLoadOnlyWarns)
{
    ASSERT_TRUE(OpenPage());
    EXPECT_EQ(MemoLines(), QStringList { QStringLiteral("(empty - press Save settings)") });
    EXPECT_EQ(Part<TQuarvelLabel>("lblSettingsFile")->Text(), QStringLiteral("File: ") + SettingsFile());
    EXPECT_EQ(Part<TQuarvelLabel>("lblPushStatus")->Text(), QStringLiteral("Status: not supported on this platform"));

    // Typed before the load, so that the check below can show that a load without a file leaves
    // the form alone.
    Part<TQuarvelEdit>("edtName")->SetText(QStringLiteral("Robin"));
    Click("btnLoadSettingsClick");
    EXPECT_EQ(ToastText(), QStringLiteral("Nothing saved yet - press Save settings first"));
    EXPECT_EQ(ToastStyle(), TToastStyle::tsWarning);
    EXPECT_EQ(Part<TQuarvelEdit>("edtName")->Text(), QStringLiteral("Robin"));
    // Neither opening the page nor the failed load may create the file.
    EXPECT_FALSE(QFileInfo::exists(SettingsFile()));
}

TEST_F(FormsSettingsPageTest, SavingTheDefaultsListsTenLinesInOrder)
{
    ASSERT_TRUE(OpenPage());
    Part<TQuarvelDateEdit>("deDOB")->SetDate(FormsSettingsBirthday);
    Click("btnSaveSettingsClick");
    EXPECT_EQ(ToastText(), QStringLiteral("Settings saved (encrypted)"));
    EXPECT_EQ(ToastStyle(), TToastStyle::tsSuccess);
    // The extra parentheses keep the macro from splitting the list at its commas. The colour
    // 0xFFFF0000 is listed as the unsigned number 4294901760, not as a negative one, and -1 stands
    // for no chosen format.
    EXPECT_EQ(MemoLines(),
        (QStringList {
            QStringLiteral("player.name = False"), // an empty string shows as False
            QStringLiteral("player.dateofbirth = '1990-06-15T00:00:00.000Z'"),
            QStringLiteral("player.average = 45"),
            QStringLiteral("player.gamesplayed = 12"),
            QStringLiteral("player.club = 'The Red Lion'"),
            QStringLiteral("player.teamcolour = 4294901760"),
            QStringLiteral("player.righthanded = True"),
            QStringLiteral("preferences.reminders = True"),
            QStringLiteral("preferences.volume = 70"),
            QStringLiteral("preferences.format = -1"),
        }));
}

TEST_F(FormsSettingsPageTest, ClearThenLoadRestoresEveryControl)
{
    ASSERT_TRUE(OpenPage());
    // These values differ from the saved defaults, such as 62.5 against 45 and 140 against 12, so
    // a load that fell back to defaults would be noticed.
    Part<TQuarvelEdit>("edtName")->SetText(QStringLiteral("Robin Ashcombe"));
    Part<TQuarvelDateEdit>("deDOB")->SetDate(FormsSettingsBirthday);
    Part<TQuarvelNumberBox>("nbAverage")->SetValue(62.5);
    Part<TQuarvelSpinBox>("sbGames")->SetValue(140);
    Part<TQuarvelComboEdit>("ceClub")->SetText(QStringLiteral("The Plough"));
    Part<TQuarvelColorComboBox>("ccbColour")->SetColor(0xFF1E90FF);
    Part<TQuarvelRadioButton>("rbLeft")->SetIsChecked(true);
    Part<TQuarvelSwitch>("swReminders")->SetIsChecked(false);
    Part<TQuarvelTrackBar>("tbVolume")->SetValue(35);
    Part<TQuarvelListBox>("lbFormat")->SetItemIndex(2);
    Click("btnSaveSettingsClick");

    // Clearing empties the controls but leaves the file. The checks that follow make sure that
    // what the load brings back comes from the file and was not simply still there.
    Click("sbClearFormClick");
    EXPECT_EQ(ToastText(), QStringLiteral("Form cleared - press Load settings to restore it"));
    EXPECT_EQ(ToastStyle(), TToastStyle::tsInfo);
    EXPECT_TRUE(Part<TQuarvelEdit>("edtName")->Text().isEmpty());
    EXPECT_TRUE(Part<TQuarvelRadioButton>("rbRight")->IsChecked());
    EXPECT_FALSE(Part<TQuarvelRadioButton>("rbLeft")->IsChecked());
    EXPECT_EQ(Part<TQuarvelTrackBar>("tbVolume")->Value(), 0);
    EXPECT_EQ(Part<TQuarvelListBox>("lbFormat")->ItemIndex(), -1);
    EXPECT_EQ(Part<TQuarvelColorComboBox>("ccbColour")->Color(), 0u);

    Click("btnLoadSettingsClick");
    EXPECT_EQ(ToastText(), QStringLiteral("Settings loaded"));
    EXPECT_EQ(Part<TQuarvelEdit>("edtName")->Text(), QStringLiteral("Robin Ashcombe"));
    EXPECT_EQ(Part<TQuarvelDateEdit>("deDOB")->Date(), FormsSettingsBirthday);
    EXPECT_EQ(Part<TQuarvelNumberBox>("nbAverage")->Value(), 62.5);
    EXPECT_EQ(Part<TQuarvelSpinBox>("sbGames")->Value(), 140);
    EXPECT_EQ(Part<TQuarvelComboEdit>("ceClub")->Text(), QStringLiteral("The Plough"));
    EXPECT_EQ(Part<TQuarvelColorComboBox>("ccbColour")->Color(), 0xFF1E90FFu);
    // Both buttons are checked, since the file holds the hand as one true or false value and the
    // load has to set the pair from it.
    EXPECT_FALSE(Part<TQuarvelRadioButton>("rbRight")->IsChecked());
    EXPECT_TRUE(Part<TQuarvelRadioButton>("rbLeft")->IsChecked());
    EXPECT_FALSE(Part<TQuarvelSwitch>("swReminders")->IsChecked());
    EXPECT_EQ(Part<TQuarvelTrackBar>("tbVolume")->Value(), 35);
    EXPECT_EQ(Part<TQuarvelListBox>("lbFormat")->ItemIndex(), 2);
}

TEST_F(FormsSettingsPageTest, TheSavedFileReadsBackWithoutOurCode)
{
    ASSERT_TRUE(OpenPage());
    // Characters beyond ASCII, one of them outside the 16-bit range. The script decodes the text
    // as plain ASCII, so they must be stored as JSON escapes, which the Qt parser below turns
    // back.
    Part<TQuarvelEdit>("edtName")->SetText(QStringLiteral("Zo\u00EB \U0001F3AF"));
    Part<TQuarvelDateEdit>("deDOB")->SetDate(FormsSettingsBirthday);
    Click("btnSaveSettingsClick");

    const QString Debian = QStringLiteral("/usr/bin/python3");
    // The system's interpreter is preferred and the search path comes second. Without either the
    // test is skipped, not failed.
    const QString Python = QFileInfo(Debian).isExecutable() ? Debian : QStandardPaths::findExecutable("python3");
    if (Python.isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    QProcess Decoder;
    // With -c the script's own name takes argv[0], so the file arrives as argv[1] and the key as
    // argv[2].
    Decoder.start(Python,
        { QStringLiteral("-c"), QString::fromLatin1(FormsSettingsDecoder), SettingsFile(),
            TFR_FormsSettings::DefaultSettingsKey });
    ASSERT_TRUE(Decoder.waitForFinished(30000));
    // A failed assert inside the script, such as a missing byte-order mark, ends it with a
    // non-zero code, and its error text is shown here.
    ASSERT_EQ(Decoder.exitCode(), 0) << Decoder.readAllStandardError().toStdString();
    const QJsonDocument Json = QJsonDocument::fromJson(Decoder.readAllStandardOutput());
    ASSERT_TRUE(Json.isObject());
    const QJsonObject Player = Json.object().value(QStringLiteral("player")).toObject();
    const QJsonObject Preferences = Json.object().value(QStringLiteral("preferences")).toObject();
    EXPECT_EQ(Json.object().keys(), (QStringList { QStringLiteral("player"), QStringLiteral("preferences") }));
    EXPECT_EQ(Player.value(QStringLiteral("name")).toString(), QStringLiteral("Zo\u00EB \U0001F3AF"));
    EXPECT_EQ(Player.value(QStringLiteral("dateofbirth")).toString(), QStringLiteral("1990-06-15T00:00:00.000Z"));
    EXPECT_EQ(Player.value(QStringLiteral("average")).toDouble(), 45.0);
    // Read as a double because 4294901760 is larger than an int can hold.
    EXPECT_EQ(Player.value(QStringLiteral("teamcolour")).toDouble(), 4294901760.0);
    EXPECT_TRUE(Player.value(QStringLiteral("righthanded")).toBool());
    EXPECT_EQ(Preferences.value(QStringLiteral("volume")).toInt(), 70);
    EXPECT_EQ(Preferences.value(QStringLiteral("format")).toInt(), -1);
}

// Fault: the first visit's load was not caught, so a file the store could not read kept the page
// from opening, and later visits found it half built: no list, no push status.
TEST_F(FormsSettingsPageTest, AFileItCannotReadStillLetsThePageOpenWhole)
{
    // Two kinds of unreadable file: well formed but written under another key, and not in the
    // format at all. Both lead to the same message.
    const struct {
        const char* Case;
        QByteArray Bytes; // empty: written under another key
    } Cases[] = {
        { "another key", {} },
        { "damaged", QByteArray("\xEF\xBB\xBFnot a settings file at all") },
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Case);
        // Each case starts with a new form, since a page that was already open would not repeat
        // its first load. The scratch home stays the same, so the second case overwrites the first
        // one's file.
        TearDown();
        SetUp();
        if (C.Bytes.isEmpty()) {
            WriteFileWithKey(QStringLiteral("Some-Other-Program"), QStringLiteral("Robin"));
        } else {
            QFile File(SettingsFile());
            ASSERT_TRUE(File.open(QIODevice::WriteOnly));
            File.write(C.Bytes);
        }
        ASSERT_TRUE(OpenPage());
        EXPECT_EQ(ToastText(),
            QStringLiteral("Failed to load settings from \"%1\": Invalid settings file format").arg(SettingsFile()));
        EXPECT_EQ(ToastStyle(), TToastStyle::tsWarning);
        // Despite the failed load the list and, below, the push status are filled in, which shows
        // that opening went on to its end.
        EXPECT_EQ(MemoLines(), QStringList { QStringLiteral("(empty - press Save settings)") });
        EXPECT_EQ(
            Part<TQuarvelLabel>("lblPushStatus")->Text(), QStringLiteral("Status: not supported on this platform"));
        // The next visit finds the same page.
        Form->actFormsSettingsExecute(nullptr);
        // This visit runs the action directly and not through OpenPage, so Frame still holds the
        // first visit's page to compare with.
        EXPECT_EQ(Form->FrameOfPage(QStringLiteral("tiFormsSettings")), Frame);
        EXPECT_EQ(MemoLines(), QStringList { QStringLiteral("(empty - press Save settings)") });
    }
}

// Fault: the key was streamed in the stored form. It now comes from the program's settings, whose
// default is the key the earlier form held, so files written before still load.
TEST_F(FormsSettingsPageTest, TheKeyComesFromTheProgramSettingsNotTheForm)
{
    // Reads the stored form from the program's resources. The local name hides the fixture's Form
    // until the end of this test.
    QFile Form(QStringLiteral(":/demo/Frame_FormsSettings.fmx"));
    ASSERT_TRUE(Form.open(QIODevice::ReadOnly));
    EXPECT_FALSE(Form.readAll().contains("EncryptionKey"));

    // The key is spelled out here instead of taken from the constant, so a changed default, which
    // would shut out existing files, fails the test.
    WriteFileWithKey(QStringLiteral("Oaken-Tally-Profile-Words"), QStringLiteral("Written before"));
    ASSERT_TRUE(OpenPage());
    EXPECT_EQ(Part<TSettingsStore>("SettingsStore1")->EncryptionKey(), QStringLiteral("Oaken-Tally-Profile-Words"));
    // The file was written with a single value, so a single line proves that it was read and that
    // no defaults were mixed in.
    EXPECT_EQ(MemoLines(), QStringList { QStringLiteral("player.name = 'Written before'") });

    TearDown();
    SetUp();
    // Has to come after SetUp, which clears the variable, and before the page opens.
    qputenv(TFR_FormsSettings::SettingsKeyVariable, "Site-Own-Key");
    WriteFileWithKey(QStringLiteral("Site-Own-Key"), QStringLiteral("Configured"));
    ASSERT_TRUE(OpenPage());
    EXPECT_EQ(Part<TSettingsStore>("SettingsStore1")->EncryptionKey(), QStringLiteral("Site-Own-Key"));
    EXPECT_EQ(MemoLines(), QStringList { QStringLiteral("player.name = 'Configured'") });
}

TEST_F(FormsSettingsPageTest, RegisteringWithoutAPushServiceSaysSo)
{
    ASSERT_TRUE(OpenPage());
    Click("btnPushRegisterClick");
    // The toast shows this text as it is and the label puts "Status: " before it. The wording
    // differs from the label's text on opening, so the check proves that the click changed it.
    const QString Message = QStringLiteral("Push notifications not supported on this platform");
    EXPECT_EQ(Part<TQuarvelLabel>("lblPushStatus")->Text(), QStringLiteral("Status: ") + Message);
    EXPECT_EQ(ToastText(), Message);
    EXPECT_EQ(ToastStyle(), TToastStyle::tsWarning);
}

} // namespace
