// The media player's states on short clips the tests write: loading, errors, auto-play, the end
// with and without looping, seeking, stopping, pausing in the background, the pointer on its bar,
// the content area's icon, and the first video site's open-in-browser mode.
//
// The framework player decodes in real time, so the tests let the event loop run until the
// platform player has got where they need it; the control's own position timer runs on the
// manual clock and is stepped explicitly.

#include "media/Quarvel.MediaPlayer.h"

#include "../MediaClips.h"
#include "../PixelProbe.h"
#include "../TempFiles.h"

#include "framework/Bitmap.h"
#include "framework/Clock.h"
#include "framework/Messages.h"
#include "framework/Platform.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <cmath>
#include <memory>

using namespace Quarvel;

namespace {

using S = TQuarvelMediaState;

/// The control with its pointer hooks reachable.
class TMediaPlaybackProbe : public TQuarvelMediaPlayer {
public:
    using TQuarvelMediaPlayer::MouseDown;
    using TQuarvelMediaPlayer::MouseMove;
    using TQuarvelMediaPlayer::MouseUp;
    using TQuarvelMediaPlayer::TQuarvelMediaPlayer;
};

class TMediaPlaybackURLs final : public fw::IOpenURLService {
public:
    explicit TMediaPlaybackURLs(QStringList* AOpened)
        : Opened(AOpened)
    {
    }
    bool OpenURL(const QUrl& URL) override
    {
        Opened->append(URL.toString());
        return true;
    }
    QStringList* Opened;
};

class MediaPlaybackTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        Player = std::make_unique<TMediaPlaybackProbe>(nullptr);
        Player->SetOnStateChange([this](fw::TObject*) { States.append(Player->State()); });
        Player->SetOnEnded([this](fw::TObject*) { ++Ended; });
        Player->SetOnError([this](fw::TObject*, const QString& Message) {
            Errors.append(Message);
            StatesAtError = States.size();
        });
    }
    void TearDown() override
    {
        Player.reset();
        fw::SetOpenURLService(nullptr);
    }

    QString Wav(double Seconds = 0.6) { return WriteTempFile(Dir, QStringLiteral("tone.wav"), MediaClipWav(Seconds)); }
    // Loads a local file and waits until it opened (or failed).
    void LoadAndWait(const QString& File)
    {
        Player->Load(File);
        ASSERT_TRUE(MediaClipWaitFor([&] { return Player->State() != S::mpsLoading; }));
    }
    // Waits until the platform player reached the end, then lets the control's timer see it.
    void PlayToEnd()
    {
        ASSERT_TRUE(MediaClipWaitFor([&] { return Player->CurrentTime() >= Player->Duration(); }));
        fw::TClock::Advance(250);
    }
    void Tick(int32_t Count = 1)
    {
        for (int32_t I = 0; I < Count; ++I)
            fw::TClock::Advance(250);
    }

    QTemporaryDir Dir;
    std::unique_ptr<TMediaPlaybackProbe> Player;
    QList<S> States;
    QStringList Errors;
    qsizetype StatesAtError = -1;
    int32_t Ended = 0;
};

} // namespace

TEST_F(MediaPlaybackTest, MissingFileFailsWithItsNameOnly)
{
    Player->Load(Dir.filePath(QStringLiteral("gone/clip.mp4")));
    EXPECT_EQ(Player->State(), S::mpsError);
    EXPECT_EQ(Player->ErrorMessage(), "File not found: clip.mp4");
    EXPECT_EQ(States, (QList<S> { S::mpsLoading, S::mpsError }));
    EXPECT_EQ(Errors, QStringList { "File not found: clip.mp4" });
    EXPECT_EQ(StatesAtError, 2); // the state changed before OnError
    EXPECT_EQ(Player->ContentText(), "File not found: clip.mp4");

    // From a state that is not empty, the load passes through mpsEmpty first.
    States.clear();
    Player->Load(QStringLiteral("file://") + Dir.filePath(QStringLiteral("other.mp3")));
    EXPECT_EQ(States, (QList<S> { S::mpsEmpty, S::mpsLoading, S::mpsError }));
    EXPECT_EQ(Player->Kind(), TQuarvelMediaKind::mkAudio);
    EXPECT_EQ(Errors.size(), 2);

    // After "file://" nothing is decoded: an escaped blank stays as written.
    const QString Blank = WriteTempFile(Dir, QStringLiteral("a b.wav"), MediaClipWav(0.2));
    Player->Load(QStringLiteral("file://") + Dir.filePath(QStringLiteral("a%20b.wav")));
    EXPECT_EQ(Player->ErrorMessage(), "File not found: a%20b.wav");
    (void)Blank;
}

TEST_F(MediaPlaybackTest, UnplayableFileFails)
{
    const QString File = WriteTempFile(Dir, QStringLiteral("notes.mp4"), "just some text, no media\n");
    LoadAndWait(File);
    EXPECT_EQ(Player->State(), S::mpsError);
    EXPECT_EQ(Player->ErrorMessage(), "This kind of media cannot be played here");
    EXPECT_EQ(Errors.size(), 1);
    EXPECT_EQ(Player->Duration(), 0);
}

TEST_F(MediaPlaybackTest, AutoPlayRunsToTheEndAndPlayStartsOver)
{
    Player->SetAutoPlay(true);
    LoadAndWait(Wav());
    EXPECT_EQ(States, (QList<S> { S::mpsLoading, S::mpsReady, S::mpsPlaying }));
    EXPECT_TRUE(Player->IsAudio());
    EXPECT_NEAR(Player->Duration(), 0.6, 0.05);
    int32_t Ticks = 0;
    Player->SetOnPositionChange([&](fw::TObject*) { ++Ticks; });
    PlayToEnd();
    EXPECT_EQ(Player->State(), S::mpsEnded);
    EXPECT_EQ(Ended, 1);
    EXPECT_EQ(Ticks, 0); // the tick that found the end reports no position
    // The timer runs only while playing.
    Tick(4);
    EXPECT_EQ(Ended, 1);

    Player->Play();
    EXPECT_EQ(Player->State(), S::mpsPlaying);
    EXPECT_TRUE(MediaClipWaitFor([&] { return Player->CurrentTime() < 0.3; }));
    Tick();
    EXPECT_EQ(Player->State(), S::mpsPlaying);
    EXPECT_EQ(Ticks, 1);
}

TEST_F(MediaPlaybackTest, LoopRestartsWithoutEnding)
{
    Player->SetLoop(true);
    LoadAndWait(Wav(0.4));
    Player->Play();
    PlayToEnd();
    EXPECT_EQ(Player->State(), S::mpsPlaying);
    EXPECT_EQ(Ended, 0);
    EXPECT_TRUE(MediaClipWaitFor([&] { return Player->CurrentTime() < Player->Duration(); }));
    PlayToEnd();
    EXPECT_EQ(Player->State(), S::mpsPlaying);
    EXPECT_EQ(Ended, 0);
}

TEST_F(MediaPlaybackTest, SeekClampsAndLeavesTheEnd)
{
    LoadAndWait(Wav());
    ASSERT_EQ(Player->State(), S::mpsReady);
    Player->Seek(-5);
    EXPECT_TRUE(MediaClipWaitFor([&] { return Player->CurrentTime() == 0; }));
    Player->Seek(1e9);
    EXPECT_TRUE(MediaClipWaitFor([&] { return std::abs(Player->CurrentTime() - Player->Duration()) < 0.01; }));
    EXPECT_EQ(Player->State(), S::mpsReady);

    Player->Seek(0);
    Player->Play();
    PlayToEnd();
    ASSERT_EQ(Player->State(), S::mpsEnded);
    Player->SetCurrentTime(0.2);
    EXPECT_EQ(Player->State(), S::mpsPaused);
    EXPECT_TRUE(MediaClipWaitFor([&] { return std::abs(Player->CurrentTime() - 0.2) < 0.02; }));
}

TEST_F(MediaPlaybackTest, StopKeepsReadyOrPausesAtTheStart)
{
    LoadAndWait(Wav(2));
    Player->Stop();
    EXPECT_EQ(Player->State(), S::mpsReady); // never played
    Player->Play();
    EXPECT_TRUE(MediaClipWaitFor([&] { return Player->CurrentTime() > 0.1; }));
    Player->Stop();
    EXPECT_EQ(Player->State(), S::mpsPaused);
    EXPECT_TRUE(MediaClipWaitFor([&] { return Player->CurrentTime() == 0; }));
    // Pause only acts while playing; TogglePlay goes on.
    Player->Pause();
    EXPECT_EQ(Player->State(), S::mpsPaused);
    Player->TogglePlay();
    EXPECT_EQ(Player->State(), S::mpsPlaying);
    Player->TogglePlay();
    EXPECT_EQ(Player->State(), S::mpsPaused);
}

TEST_F(MediaPlaybackTest, BackgroundPausesOnlyWhatPlaysAndOnlyWhenAsked)
{
    auto Send = [](fw::TApplicationEvent E) {
        fw::TMessageManager::DefaultManager().SendMessage(nullptr, new fw::TApplicationEventMessage(E));
    };
    LoadAndWait(Wav(3));
    Player->Play();
    Send(fw::TApplicationEvent::EnteredBackground);
    EXPECT_EQ(Player->State(), S::mpsPaused);
    Send(fw::TApplicationEvent::BecameActive);
    EXPECT_EQ(Player->State(), S::mpsPlaying);

    // Paused by the user: coming back does not resume it.
    Player->Pause();
    Send(fw::TApplicationEvent::EnteredBackground);
    Send(fw::TApplicationEvent::BecameActive);
    EXPECT_EQ(Player->State(), S::mpsPaused);

    // Without PauseInBackground the events are ignored.
    Player->Play();
    Player->SetPauseInBackground(false);
    Send(fw::TApplicationEvent::EnteredBackground);
    EXPECT_EQ(Player->State(), S::mpsPlaying);
}

TEST_F(MediaPlaybackTest, BarPressesActOnlyWhereReleased)
{
    LoadAndWait(Wav(3));
    Player->SetSize(fw::TSizeF(400, 300));
    const fw::TPointF Play = Player->PlayButtonRect().CenterPoint();
    const fw::TPointF Mute = Player->MuteButtonRect().CenterPoint();
    // Pressed on play, released over mute: nothing.
    Player->MouseDown(fw::mbLeft, {}, Play.X, Play.Y);
    Player->MouseUp(fw::mbLeft, {}, Mute.X, Mute.Y);
    EXPECT_EQ(Player->State(), S::mpsReady);
    EXPECT_FALSE(Player->Muted());
    // Released where pressed: play toggles, mute toggles.
    Player->MouseDown(fw::mbLeft, {}, Play.X, Play.Y);
    Player->MouseUp(fw::mbLeft, {}, Play.X, Play.Y);
    EXPECT_EQ(Player->State(), S::mpsPlaying);
    Player->MouseDown(fw::mbLeft, {}, Mute.X, Mute.Y);
    Player->MouseUp(fw::mbLeft, {}, Mute.X, Mute.Y);
    EXPECT_TRUE(Player->Muted());
    // A press on the content area of a local file toggles too; the right button does nothing.
    Player->MouseDown(fw::mbRight, {}, 200, 100);
    Player->MouseUp(fw::mbRight, {}, 200, 100);
    EXPECT_EQ(Player->State(), S::mpsPlaying);
    Player->MouseDown(fw::mbLeft, {}, 200, 100);
    Player->MouseUp(fw::mbLeft, {}, 200, 100);
    EXPECT_EQ(Player->State(), S::mpsPaused);
}

TEST_F(MediaPlaybackTest, DragBeyondTheTrackSeeksToTheEnd)
{
    LoadAndWait(Wav(2));
    Player->SetSize(fw::TSizeF(400, 300));
    const fw::TRectF Track = Player->TrackRect();
    const float Y = Track.CenterPoint().Y;
    ASSERT_EQ(Player->HitPart({ Track.Left - 5, Y }), TQuarvelMediaPlayer::TPart::ppSeek); // widened by 6
    Player->MouseDown(fw::mbLeft, {}, Track.Left + Track.Width() / 4, Y);
    Player->MouseMove({}, Track.Right + 80, Y);
    Player->MouseUp(fw::mbLeft, {}, Track.Right + 80, Y);
    EXPECT_TRUE(MediaClipWaitFor([&] { return std::abs(Player->CurrentTime() - Player->Duration()) < 0.01; }));
    EXPECT_EQ(Player->State(), S::mpsReady);
}

TEST_F(MediaPlaybackTest, HourLongMediaWidensTheTimeText)
{
    // An hour and a second at a low sample rate keeps the file small.
    LoadAndWait(WriteTempFile(Dir, QStringLiteral("long.wav"), MediaClipWav(3601, 1000, 100)));
    ASSERT_EQ(Player->State(), S::mpsReady);
    Player->SetSize(fw::TSizeF(400, 300));
    EXPECT_GE(Player->Duration(), 3600);
    EXPECT_EQ(Player->TimeTextRect().Width(), 124.0f);
    EXPECT_EQ(TQuarvelMediaPlayer::FormatMediaTime(Player->Duration()), "1:00:01");
    Player->SetWidth(299);
    EXPECT_EQ(Player->TimeTextRect().Width(), 0.0f);
}

TEST_F(MediaPlaybackTest, ContentShowsFilmFrameWhenEmptyAndNoteForSound)
{
    Player->SetSize(fw::TSizeF(400, 300));
    // The content is 252 high: the icon centre is (200, 110).
    auto Shot = [&] { return std::unique_ptr<fw::TBitmap>(Player->MakeScreenshot()); };
    const fw::TPointF FrameEdge(200 - 26, 110);
    const fw::TPointF NoteHead(200 - 9, 110 + 12);
    {
        auto B = Shot();
        EXPECT_FALSE(Near(PixelAt(*B, int32_t(FrameEdge.X), int32_t(FrameEdge.Y)), 0xFF000000, 40));
        EXPECT_TRUE(Near(PixelAt(*B, int32_t(NoteHead.X), int32_t(NoteHead.Y)), 0xFF000000, 8));
    }
    EXPECT_EQ(Player->ContentText(), "No media");
    LoadAndWait(Wav());
    EXPECT_EQ(Player->ContentText(), "tone");
    auto B = Shot();
    EXPECT_TRUE(Near(PixelAt(*B, int32_t(FrameEdge.X), int32_t(FrameEdge.Y)), 0xFF000000, 8));
    EXPECT_FALSE(Near(PixelAt(*B, int32_t(NoteHead.X), int32_t(NoteHead.Y)), 0xFF000000, 40));
}

TEST_F(MediaPlaybackTest, VideoClipShowsPictures)
{
    const QString Gst = QStandardPaths::findExecutable(QStringLiteral("gst-launch-1.0"));
    if (Gst.isEmpty())
        GTEST_SKIP() << "gst-launch-1.0 is not installed";
    const QString File = Dir.filePath(QStringLiteral("bars.ogv"));
    const int Rc = QProcess::execute(Gst,
        { QStringLiteral("-q"), QStringLiteral("videotestsrc"), QStringLiteral("num-buffers=10"), QStringLiteral("!"),
            QStringLiteral("video/x-raw,width=64,height=48,framerate=10/1"), QStringLiteral("!"),
            QStringLiteral("theoraenc"), QStringLiteral("!"), QStringLiteral("oggmux"), QStringLiteral("!"),
            QStringLiteral("filesink"), QStringLiteral("location=") + File });
    if (Rc != 0)
        GTEST_SKIP() << "GStreamer could not make a test video";
    Player->SetAutoPlay(true);
    LoadAndWait(File);
    EXPECT_EQ(Player->Kind(), TQuarvelMediaKind::mkVideo);
    EXPECT_EQ(Player->State(), S::mpsPlaying);
    EXPECT_FALSE(Player->IsAudio());
    EXPECT_NEAR(Player->Duration(), 1.0, 0.1);
    PlayToEnd();
    EXPECT_EQ(Player->State(), S::mpsEnded);
    EXPECT_EQ(Ended, 1);
}

// Fault: the pasted link reached the system's shell. It now goes, only as an http or https
// address and as one whole URL, to the framework's open-URL service.
TEST_F(MediaPlaybackTest, FirstSiteWithoutEmbedPageOpensOnlyWebLinksWhole)
{
    QStringList Opened;
    fw::SetOpenURLService(std::make_unique<TMediaPlaybackURLs>(&Opened));
    Player->Load(QStringLiteral(" https://video.example/watch?v=abcdefghijk&t=5 "));
    EXPECT_EQ(Player->State(), S::mpsReady);
    EXPECT_TRUE(Player->OpenInBrowserMode());
    EXPECT_EQ(Player->WebBrowser(), nullptr);
    EXPECT_EQ(Player->ContentText(), "Watch on YouTube");
    EXPECT_FALSE(Player->ControlsVisible());
    Player->Pause();
    Player->Seek(10);
    EXPECT_TRUE(Opened.isEmpty());
    Player->Play();
    EXPECT_EQ(Opened, QStringList { "https://video.example/watch?v=abcdefghijk&t=5" });
    EXPECT_EQ(Player->State(), S::mpsReady);
    // A click on the content area opens it as well.
    Player->MouseDown(fw::mbLeft, {}, 100, 100);
    Player->MouseUp(fw::mbLeft, {}, 100, 100);
    EXPECT_EQ(Opened.size(), 2);

    // Text that is no plain address (here with shell syntax in it) is not handed out at all.
    Opened.clear();
    Player->Load(QStringLiteral("https://vid.example/abcdefghijk\" & touch /tmp/x; \""));
    ASSERT_TRUE(Player->OpenInBrowserMode());
    Player->Play();
    EXPECT_TRUE(Opened.isEmpty());
}

#ifndef QUARVEL_WEBENGINE
TEST_F(MediaPlaybackTest, WebKindsCannotPlayWithoutTheEngine)
{
    for (const char* Link :
        { "https://media.example/clip.mp4", "https://clips.example/42", "https://media.example/" }) {
        Player->SetYouTubeEmbedPage(QStringLiteral("https://docs.example/embed?id={id}"));
        Player->Load(QString::fromUtf8(Link));
        EXPECT_EQ(Player->State(), S::mpsError) << Link;
        EXPECT_EQ(Player->ErrorMessage(), "This kind of media cannot be played here");
    }
}
#endif
