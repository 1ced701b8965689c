// The media player's sources and texts: kinds, video-site ids with configurable hosts, the
// generated player page (byte for byte, through tidy), the page command scripts (through node),
// the video-site addresses, the bar's geometry and hit test, and the time text.

#include "media/Quarvel.MediaPlayer.h"

#include "../TempFiles.h"

#include "framework/FormStreams.h"
#include "framework/SysUtils.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

using namespace Quarvel;

namespace {

using K = TQuarvelMediaKind;

// Restores the default hosts and number format after a test that changed them.
class MediaSourcesTest : public ::testing::Test {
protected:
    // Hosts and number format are set through free functions and read by every player, so a value
    // left over from one test would change the results of the next. GoogleTest also runs this
    // after a failed ASSERT.
    void TearDown() override
    {
        SetVideoSiteHosts(TQuarvelVideoSiteHosts());
        fw::SetFormatSettings(fw::TFormatSettings());
    }
};

// Runs a program on a file and gives its exit code and its error output.
struct MediaSourcesRun {
    // Stays -1 until a program has really finished, so a run without a result cannot be taken for
    // exit code 0.
    int ExitCode = -1;
    QString Errors;
};

MediaSourcesRun MediaSourcesRunTool(const QString& Program, const QStringList& Args)
{
    QProcess P;
    P.start(Program, Args);
    MediaSourcesRun R;
    // False after 30 seconds or when the program could not be started. The result then keeps -1
    // and an empty error text, and the QProcess destructor ends a program that is still running.
    if (!P.waitForFinished(30000))
        return R;
    R.ExitCode = P.exitCode();
    R.Errors = QString::fromUtf8(P.readAllStandardError());
    return R;
}

// Stores a source the way a form read does, without loading it.
void MediaSourcesStore(TQuarvelMediaPlayer& M, const QString& Source)
{
    // The flag has to be on while SetSource runs, as that is what keeps the source from loading.
    // It goes off again so that the tests ask a player in its normal state for its page or title.
    M.SetDesigning(true);
    M.SetSource(Source);
    M.SetDesigning(false);
}

} // namespace

TEST_F(MediaSourcesTest, DetectKindSortsEverySource)
{
    // The rows fix the order of the rules: blanks around the text are dropped, the scheme is
    // compared without letter case, and a web link loses its query and fragment before its
    // extension is read, so "clip.mp4?x=1#t=5" counts as mp4. A link to a known video site gets
    // that site's kind, not the plain web page kind.
    const struct {
        const char* Source;
        K Kind;
    } Cases[] = {
        { "   ", K::mkNone }, // blanks only
        { "", K::mkNone },
        { "C:\\Music\\song.MP3", K::mkAudio }, // the extension compared in lower case
        { "file://C:/clip.mp4", K::mkVideo },
        { "FILE:///tmp/tune.flac", K::mkAudio },
        { "C:\\notes.txt", K::mkVideo }, // every local name but a sound file is video
        { "/home/me/film", K::mkVideo }, // no extension
        { "/home/me.v1/film", K::mkVideo }, // a dot in a folder name is no extension
        { "ftp://files.example/a.mp3", K::mkAudio }, // not a web link: a local name
        { "https://media.example/path/clip.mp4?x=1#t=5", K::mkWebMedia },
        { "HTTP://media.example/a.OGG", K::mkWebMedia },
        { "https://media.example/index.html", K::mkWebPage },
        { "https://media.example", K::mkWebPage }, // no path
        { "https://media.example/live.m3u8", K::mkWebMedia },
        { "  https://video.example/watch?v=abcdefghijk  ", K::mkYouTube },
        { "https://vid.example/abcdefghijk", K::mkYouTube },
        { "https://clips.example/123456", K::mkVimeo },
        { "https://player.clips.example/video/42", K::mkVimeo },
        // Look-alikes: the host must be followed by "/".
        { "https://video.example.attacker.test/watch?v=abcdefghijk", K::mkWebPage },
        { "https://clips.example.attacker.test/123456", K::mkWebPage },
        { "https://vid.examplex/abcdefghijk", K::mkWebPage },
    };
    // EXPECT lets the loop go on after a wrong row, and the streamed source tells which row it
    // was.
    for (const auto& C : Cases)
        EXPECT_EQ(TQuarvelMediaPlayer::DetectKind(QString::fromUtf8(C.Source)), C.Kind) << C.Source;
}

TEST_F(MediaSourcesTest, FirstSiteIdsFollowTheHostAndPathRules)
{
    // An id is 11 characters long and may hold letters, digits, "-" and "_". An empty Id in a row
    // means that the address must give no id at all.
    const struct {
        const char* URL;
        const char* Id;
    } Cases[] = {
        { "https://video.example/watch?v=dQw4w9WgXcQ", "dQw4w9WgXcQ" },
        { "https://www.video.example/watch?feature=share&list=x&v=A_b-C1d2E3f", "A_b-C1d2E3f" }, // v= after others
        { "https://video.example/watch?x=1#&v=dQw4w9WgXcQ", "" }, // v= after a "#"
        { "https://video.example/embed/dQw4w9WgXcQ?rel=0", "dQw4w9WgXcQ" },
        { "https://video.example/shorts/dQw4w9WgXcQ", "dQw4w9WgXcQ" },
        { "https://video.example/live/dQw4w9WgXcQ", "dQw4w9WgXcQ" },
        { "https://video.example/v/dQw4w9WgXcQ", "dQw4w9WgXcQ" },
        { "https://VIDEO.EXAMPLE/WATCH?V=dQw4w9WgXcQ", "dQw4w9WgXcQ" }, // letter case ignored
        { "https://video-nocookie.example/embed/dQw4w9WgXcQ", "dQw4w9WgXcQ" }, // privacy-enhanced host
        { "https://vid.example/dQw4w9WgXcQ", "dQw4w9WgXcQ" },
        { "https://vid.example/dQw4w9WgXcQxyz", "dQw4w9WgXcQ" }, // the first 11 characters
        { "https://vid.example/short", "" }, // fewer than 11
        { "https://video.example/dQw4w9WgXcQ", "" }, // the main host needs a path kind
        { "https://video.example.evil.test/watch?v=dQw4w9WgXcQ", "" },
        { "https://vid.example.evil.test/dQw4w9WgXcQ", "" },
        // The search runs anywhere in the text, so a host inside another address counts; the
        // id then only ever goes to the configured embed page.
        { "https://other.test/?u=video.example/watch?v=dQw4w9WgXcQ", "dQw4w9WgXcQ" },
    };
    // The function is static, so no player is needed. QString compares a null and an empty string
    // as equal, so either one satisfies the rows without an id.
    for (const auto& C : Cases)
        EXPECT_EQ(TQuarvelMediaPlayer::YouTubeID(QString::fromUtf8(C.URL)), QString::fromUtf8(C.Id)) << C.URL;
}

TEST_F(MediaSourcesTest, SecondSiteIdsFollowTheHostAndPathRules)
{
    // These ids are plain digits of any length, either right after the host or behind one of the
    // known path forms. In "channels/staffpicks/345" the name is skipped and 345 is the id, while
    // "channels/345" has only one part after "channels", which is taken as the name.
    const struct {
        const char* URL;
        const char* Id;
    } Cases[] = {
        { "https://clips.example/76979871", "76979871" },
        { "https://clips.example/video/12", "12" },
        { "https://clips.example/channels/staffpicks/345", "345" },
        { "https://clips.example/groups/shortfilms/videos/678", "678" },
        { "https://player.clips.example/video/111?h=x", "111" }, // the player's own address
        { "https://clips.example/channels/345", "" }, // a channel needs its name
        { "https://clips.example/about", "" },
        { "https://clips.example.evil.test/76979871", "" },
        { "https://notclips.test/76979871", "" },
    };
    for (const auto& C : Cases)
        EXPECT_EQ(TQuarvelMediaPlayer::VimeoID(QString::fromUtf8(C.URL)), QString::fromUtf8(C.Id)) << C.URL;
}

TEST_F(MediaSourcesTest, HostsAreSettable)
{
    // The new hosts replace the defaults for the static id functions as well as for every player,
    // which is why they go in before the first check.
    TQuarvelVideoSiteHosts Hosts;
    Hosts.FirstShortHost = QStringLiteral("s.tube.test");
    Hosts.FirstMainHost = QStringLiteral("tube.test");
    Hosts.SecondHost = QStringLiteral("films.test");
    Hosts.SecondPlayerAddress = QStringLiteral("https://play.films.test/video/");
    SetVideoSiteHosts(Hosts);
    EXPECT_EQ(TQuarvelMediaPlayer::YouTubeID(QStringLiteral("https://s.tube.test/abcdefghijk")), "abcdefghijk");
    // The privacy-enhanced host has no field of its own: it is derived from the main host, so
    // "tube.test" also admits "tube-nocookie.test".
    EXPECT_EQ(
        TQuarvelMediaPlayer::YouTubeID(QStringLiteral("https://tube-nocookie.test/embed/abcdefghijk")), "abcdefghijk");
    // The default host no longer counts once another one is set; hosts are replaced, not added.
    EXPECT_EQ(TQuarvelMediaPlayer::YouTubeID(QStringLiteral("https://video.example/watch?v=abcdefghijk")), "");
    EXPECT_EQ(TQuarvelMediaPlayer::VimeoID(QStringLiteral("https://films.test/9")), "9");
    // A host's dots are literal, not "any character".
    EXPECT_EQ(TQuarvelMediaPlayer::VimeoID(QStringLiteral("https://filmsxtest/9")), "");
    // The id is appended directly to SecondPlayerAddress, so that address has to end in "/". With
    // AutoPlay, Muted and Loop off, only the fixed playsinline parameter follows.
    TQuarvelMediaPlayer P(nullptr);
    EXPECT_EQ(P.VimeoPlayerAddress(QStringLiteral("9")), "https://play.films.test/video/9?playsinline=1");
}

TEST_F(MediaSourcesTest, PlayerPageIsExactWithEncodedLinkAndPointVolume)
{
    // A decimal comma would do silent harm in the page: "m.volume=0,25" is valid script, but it
    // sets the volume to 0 and drops the 25. The comma format set here proves that the number is
    // written with a point whatever the settings are.
    fw::TFormatSettings Comma;
    Comma.DecimalSeparator = u',';
    Comma.ThousandSeparator = u'.';
    fw::SetFormatSettings(Comma);
    TQuarvelMediaPlayer P(nullptr);
    P.SetAutoPlay(true);
    P.SetMuted(true);
    P.SetLoop(true);
    P.SetVolume(0.25f);
    // The blanks at both ends must not reach the page. The "&", the quotes and the angle brackets
    // must arrive as entities, because the link stands inside a quoted src attribute and a bare
    // quote would end it.
    MediaSourcesStore(P, QStringLiteral("  https://media.example/a.mp4?x=1&y=\"<b>\"  "));
    const QString Expected = QStringLiteral(
        "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><meta name=\"viewport\" "
        "content=\"width=device-width,initial-scale=1\"><style>html,body{margin:0;height:100%;background:#000;"
        "overflow:hidden}video{width:100%;height:100%;object-fit:contain}audio{position:absolute;left:5%;"
        "width:90%;top:50%;transform:translateY(-50%)}</style></head><body><video id=\"m\" "
        "src=\"https://media.example/a.mp4?x=1&amp;y=&quot;&lt;b&gt;&quot;\" controls playsinline autoplay "
        "muted loop></video><script>var m=document.getElementById(\"m\");m.volume=0.25;</script></body></html>");
    EXPECT_EQ(P.BuildMediaPage(), Expected);
    EXPECT_EQ(P.VolumeText(), "0.25");

    // A sound link gets an audio element, and no optional attributes when none is set.
    TQuarvelMediaPlayer S(nullptr);
    // A fresh player is used because P still has its three options on. The upper-case "MP3" has to
    // select the audio element, while the link itself keeps its letter case.
    MediaSourcesStore(S, QStringLiteral("https://media.example/song.MP3"));
    const QString Page = S.BuildMediaPage();
    EXPECT_TRUE(Page.contains(QLatin1String("<audio id=\"m\" src=\"https://media.example/song.MP3\" controls "
                                            "playsinline></audio><script>")))
        << Page.toStdString();
    // The default volume of 1 is written with two decimals, just like 0.25 above.
    EXPECT_TRUE(Page.endsWith(QLatin1String("m.volume=1.00;</script></body></html>")));
}

TEST_F(MediaSourcesTest, PlayerPagePassesTidy)
{
    if (QStandardPaths::findExecutable(QStringLiteral("tidy")).isEmpty())
        GTEST_SKIP() << "tidy is not installed";
    QTemporaryDir Dir;
    // With all three options on, the page carries every optional attribute, and the "&" in the
    // link makes tidy see an encoded one.
    TQuarvelMediaPlayer P(nullptr);
    P.SetAutoPlay(true);
    P.SetMuted(true);
    P.SetLoop(true);
    MediaSourcesStore(P, QStringLiteral("https://media.example/clip.mp4?a=1&b=2"));
    const QString File = WriteTempFile(Dir, QStringLiteral("page.html"), P.BuildMediaPage().toUtf8());
    const MediaSourcesRun R
        = MediaSourcesRunTool(QStringLiteral("tidy"), { QStringLiteral("-q"), QStringLiteral("-e"), File });
    // No errors (exit code 2). The warnings this tidy gives are of the fixed page itself: it has
    // no title, and two media attributes are newer than tidy's tables.
    EXPECT_LT(R.ExitCode, 2) << R.Errors.toStdString();
    static const QRegularExpression Known(
        QStringLiteral("inserting missing 'title' element|proprietary attribute \"(playsinline|muted)\""));
    // Exit code 1 only says that there were warnings, so each remaining line is matched against
    // the known ones. A new kind of warning in the page fails here although the exit code passes.
    for (const QString& Line : R.Errors.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        EXPECT_TRUE(Known.match(Line).hasMatch()) << Line.toStdString();
}

TEST_F(MediaSourcesTest, CommandScriptsAreExactAndParse)
{
    // The first argument is script for the variable v, the page's own media element; the other two
    // build the message for an embedded player. Args is spliced in as raw script text, so the
    // caller supplies brackets or quotes. The frame is tried first, since a page from another
    // origin can only be reached through postMessage.
    EXPECT_EQ(TQuarvelMediaPlayer::PlayerCommandScript(
                  QStringLiteral("v.currentTime=13;"), QStringLiteral("seekTo"), QStringLiteral("[13,true]")),
        QStringLiteral("var f=document.querySelector(\"iframe\");if(f&&f.contentWindow){f.contentWindow.postMessage("
                       "JSON.stringify({event:\"command\",func:\"seekTo\",args:[13,true]}),\"*\");}else{var "
                       "v=document.querySelector(\"video,audio\");if(v){v.currentTime=13;}}"));
    // The skip comes after the exact comparison, so the text is still checked on a machine without
    // node.
    if (QStandardPaths::findExecutable(QStringLiteral("node")).isEmpty())
        GTEST_SKIP() << "node is not installed";
    // Each row pairs the element's form of a command with the site player's form. The volume
    // scales differ: 0.25 on the element is 25 for the site player. Commands without arguments
    // pass an empty string literal, as leaving Args empty would break the object's syntax.
    const struct {
        const char* Script;
        const char* Func;
        const char* Args;
    } Commands[] = {
        { "v.play();", "playVideo", "\"\"" },
        { "v.pause();", "pauseVideo", "\"\"" },
        { "v.currentTime=0;", "seekTo", "[0,true]" },
        { "v.volume=0.25;", "setVolume", "[25]" },
        { "v.muted=true;", "mute", "\"\"" },
        { "v.muted=false;", "unMute", "\"\"" },
    };
    QTemporaryDir Dir;
    int N = 0;
    for (const auto& C : Commands) {
        const QString Script = TQuarvelMediaPlayer::PlayerCommandScript(
            QString::fromUtf8(C.Script), QString::fromUtf8(C.Func), QString::fromUtf8(C.Args));
        // The counter gives every script its own file, c0.js to c5.js.
        const QString File = WriteTempFile(Dir, QStringLiteral("c%1.js").arg(N++), Script.toUtf8());
        // With --check node only parses the file and does not run it, so the script may use
        // document, which node does not have.
        const MediaSourcesRun R = MediaSourcesRunTool(QStringLiteral("node"), { QStringLiteral("--check"), File });
        EXPECT_EQ(R.ExitCode, 0) << C.Func << ": " << R.Errors.toStdString();
    }
    // Looping has no message for a frame: the script sets the property on a media element and does
    // nothing when the page has none.
    const QString Loop = QStringLiteral("var v=document.querySelector(\"video,audio\");if(v){v.loop=true;}");
    const MediaSourcesRun R = MediaSourcesRunTool(QStringLiteral("node"),
        { QStringLiteral("--check"), WriteTempFile(Dir, QStringLiteral("loop.js"), Loop.toUtf8()) });
    EXPECT_EQ(R.ExitCode, 0) << R.Errors.toStdString();
}

TEST_F(MediaSourcesTest, VideoSiteAddressesCarryTheirQueries)
{
    TQuarvelMediaPlayer P(nullptr);
    const QString Id = QStringLiteral("abcdefghijk");
    // The id replaces the placeholder, whose letter case does not matter: "{ID}" here, "{id}" in
    // the streaming test. The address already has a "?", so the fixed parameters are joined with
    // "&".
    P.SetYouTubeEmbedPage(QStringLiteral("https://docs.example/embed.html?id={ID}"));
    EXPECT_EQ(
        P.YouTubeEmbedAddress(Id), "https://docs.example/embed.html?id=abcdefghijk&playsinline=1&rel=0&enablejsapi=1");
    // Without a placeholder the id is passed as "v", and the first parameter needs a "?" because
    // the page has no query yet. The next case has one, so there "v" follows with "&".
    P.SetYouTubeEmbedPage(QStringLiteral("https://docs.example/embed.html"));
    EXPECT_EQ(
        P.YouTubeEmbedAddress(Id), "https://docs.example/embed.html?v=abcdefghijk&playsinline=1&rel=0&enablejsapi=1");
    P.SetYouTubeEmbedPage(QStringLiteral("https://docs.example/embed.html?lang=en"));
    EXPECT_EQ(P.YouTubeEmbedAddress(Id),
        "https://docs.example/embed.html?lang=en&v=abcdefghijk&playsinline=1&rel=0&enablejsapi=1");
    P.SetAutoPlay(true);
    P.SetMuted(true);
    P.SetLoop(true);
    // The two sites spell the mute parameter differently.
    EXPECT_EQ(P.YouTubeQuery(Id), "playsinline=1&rel=0&enablejsapi=1&autoplay=1&mute=1&loop=1&playlist=abcdefghijk");
    EXPECT_EQ(P.VimeoPlayerAddress(QStringLiteral("42")),
        "https://player.clips.example/video/42?playsinline=1&autoplay=1&muted=1&loop=1");
}

TEST_F(MediaSourcesTest, SettersClampAndKeepDefaults)
{
    TQuarvelMediaPlayer P(nullptr);
    EXPECT_EQ(P.Width(), 480);
    EXPECT_EQ(P.Height(), 320);
    EXPECT_EQ(P.PlaceholderText(), "No media");
    EXPECT_TRUE(P.PauseInBackground());
    // Volume is held to 0 to 1 and the corner radius to 0 or more: values outside are moved to the
    // nearest limit, not refused.
    P.SetVolume(1.5f);
    EXPECT_EQ(P.Volume(), 1.0f);
    P.SetVolume(-1);
    EXPECT_EQ(P.Volume(), 0.0f);
    P.SetCornerRadius(-3);
    EXPECT_EQ(P.CornerRadius(), 0.0f);
}

TEST_F(MediaSourcesTest, FormatMediaTimeShowsHoursOnlyWhenThere)
{
    // Minutes are padded to two digits only behind hours. The last row is 108061 seconds, which is
    // 30 hours, 1 minute and 1 second, so hours run on past 24. Truncating keeps 3599.99 at
    // "59:59" and does not round it up to an hour.
    const struct {
        double Seconds;
        const char* Text;
    } Cases[] = {
        { 0, "0:00" },
        { -4, "0:00" }, // below 0 counts as 0
        { 65.9, "1:05" }, // truncated
        { 599, "9:59" },
        { 3599.99, "59:59" },
        { 3600, "1:00:00" },
        { 3725, "1:02:05" },
        { 36000 * 3 + 61, "30:01:01" },
    };
    for (const auto& C : Cases)
        EXPECT_EQ(TQuarvelMediaPlayer::FormatMediaTime(C.Seconds), QString::fromUtf8(C.Text)) << C.Seconds;
}

TEST_F(MediaSourcesTest, BarGeometryAndHitTest)
{
    using P = TQuarvelMediaPlayer::TPart;
    TQuarvelMediaPlayer M(nullptr);
    // Rectangles are left, top, right, bottom. The bar is the lowest 48 of the 300, and each
    // button is 36 square, 8 from the side and 6 from the bar's edges. The time text ends 4 before
    // the mute button (356 - 4 = 352) and starts 92 earlier at 260; the track keeps 12 clear on
    // both sides, from 44 + 12 = 56 to 260 - 12 = 248.
    M.SetSize(fw::TSizeF(400, 300));
    EXPECT_EQ(M.BarRect(), fw::TRectF(0, 252, 400, 300));
    EXPECT_EQ(M.PlayButtonRect(), fw::TRectF(8, 258, 44, 294));
    EXPECT_EQ(M.MuteButtonRect(), fw::TRectF(356, 258, 392, 294));
    EXPECT_EQ(M.TimeTextRect(), fw::TRectF(260, 258, 352, 294)); // 92 wide below an hour
    EXPECT_EQ(M.TrackRect(), fw::TRectF(56, 274, 248, 278));
    EXPECT_EQ(M.HitPart({ 20, 270 }), P::ppPlay);
    EXPECT_EQ(M.HitPart({ 370, 270 }), P::ppMute);
    EXPECT_EQ(M.HitPart({ 100, 276 }), P::ppNone); // the track only takes a press with a duration
    EXPECT_EQ(M.HitPart({ 100, 100 }), P::ppNone); // the empty player's content area is inert
    // The track is 248 - 56 = 192 wide, so 48 past its left end is a quarter. Positions beyond
    // either end are held to 0 and 1.
    EXPECT_EQ(M.FractionAt(56 + 48), 0.25f);
    EXPECT_EQ(M.FractionAt(-100), 0.0f);
    EXPECT_EQ(M.FractionAt(1000), 1.0f);

    // Under 300 wide there is no time text and the track runs up to the mute button.
    M.SetWidth(200);
    EXPECT_EQ(M.TimeTextRect().Width(), 0.0f);
    // The mute button now starts at 200 - 8 - 36 = 156. The empty time text still keeps its gap of
    // 4, and the track its 12, which gives 140.
    EXPECT_EQ(M.TrackRect().Right, 156 - 4 - 12);
    // A control 60 high has a 30-high bar and a 30-high content area.
    M.SetSize(fw::TSizeF(400, 60));
    EXPECT_EQ(M.BarRect(), fw::TRectF(0, 30, 400, 60));
    EXPECT_EQ(M.ContentRect(), fw::TRectF(0, 0, 400, 30));
    M.SetShowControls(false);
    EXPECT_EQ(M.BarRect().Height(), 0.0f);
    EXPECT_EQ(M.ContentRect(), fw::TRectF(0, 0, 400, 60));
}

TEST_F(MediaSourcesTest, DisplayTitleComesFromTheSource)
{
    // The title is the last part of the path, without query and fragment and without its last
    // extension only: "song.best.mp3" keeps "song.best".
    const struct {
        const char* Source;
        const char* Title;
    } Cases[] = {
        { "https://media.example/films/flower.mp4?x=1#t", "flower" },
        { "https://media.example/a/b", "b" },
        { "/home/me/Music/song.best.mp3", "song.best" },
        { "", "" },
    };
    for (const auto& C : Cases) {
        TQuarvelMediaPlayer M(nullptr);
        MediaSourcesStore(M, QString::fromUtf8(C.Source));
        EXPECT_EQ(M.DisplayTitle(), QString::fromUtf8(C.Title)) << C.Source;
    }
    TQuarvelMediaPlayer M(nullptr);
    MediaSourcesStore(M, QStringLiteral("/tmp/x.mp4"));
    // A title that was set wins over the "x" the source would give.
    M.SetTitle(QStringLiteral("Own title"));
    EXPECT_EQ(M.DisplayTitle(), "Own title");
}

TEST_F(MediaSourcesTest, StreamsOnlyWhatDiffersAndReadsItBack)
{
    // The reader creates components by class name, so the classes have to be registered before
    // ReadComponentText runs.
    RegisterMediaPlayerClasses();
    TQuarvelMediaPlayer Plain(nullptr);
    Plain.SetName(QStringLiteral("mpPlain"));
    const QString PlainText = fw::WriteComponentText(&Plain);
    EXPECT_EQ(PlainText.count(QLatin1Char('=')), 0) << PlainText.toStdString(); // every value at its default

    TQuarvelMediaPlayer P(nullptr);
    P.SetName(QStringLiteral("mpMain"));
    P.SetTitle(QStringLiteral("Flower"));
    P.SetLoop(true);
    P.SetVolume(0.5f);
    P.SetCornerRadius(12);
    P.SetAccentStyle(TQuarvelButtonStyle::bsDanger);
    // The default is true, so here it is false that must be written; a rule that leaves out false
    // values would lose it.
    P.SetPauseInBackground(false);
    P.SetYouTubeEmbedPage(QStringLiteral("https://docs.example/e?id={id}"));
    P.SetYouTubeOrigin(QStringLiteral("https://docs.example"));
    const QString Text = fw::WriteComponentText(&P);
    // The caller owns the component that was read. Back is only a typed view of it and is valid as
    // long as Read lives.
    std::unique_ptr<fw::TComponent> Read(fw::ReadComponentText(Text));
    auto* Back = dynamic_cast<TQuarvelMediaPlayer*>(Read.get());
    // ASSERT stops the test here, as the checks below would go through a null pointer if the text
    // gave no media player.
    ASSERT_TRUE(Back) << Text.toStdString();
    EXPECT_EQ(Back->Title(), "Flower");
    EXPECT_TRUE(Back->Loop());
    EXPECT_EQ(Back->Volume(), 0.5f);
    EXPECT_EQ(Back->CornerRadius(), 12.0f);
    EXPECT_EQ(Back->AccentStyle(), TQuarvelButtonStyle::bsDanger);
    EXPECT_FALSE(Back->PauseInBackground());
    EXPECT_EQ(Back->YouTubeEmbedPage(), P.YouTubeEmbedPage());
    EXPECT_EQ(Back->YouTubeOrigin(), P.YouTubeOrigin());
    // No source was stored, so reading the other properties back must not start anything.
    EXPECT_EQ(Back->State(), TQuarvelMediaState::mpsEmpty);
}
