// The media player page opened through the main form: the status line through the player's
// states, the sample buttons (here pointed at files the test writes), loading from the source
// box and the open dialog, a deleted file's error toast, and the pause on leaving the page.

#include "demo/Frame_MediaPlayer.h"

#include "controls/Quarvel.AdvancedButton.h"
#include "controls/Quarvel.AdvancedSwitch.h"
#include "core/Quarvel.Controls.h"
#include "demo/untSupport.h"
#include "media/Quarvel.MediaPlayer.h"

#include "framework/Platform.h"

#include "tests/MediaClips.h"
#include "tests/TempFiles.h"
#include "tests/demo/DemoPageFixture.h"

#include <QCoreApplication>
#include <QFile>

#include <cmath>

using namespace Quarvel;

namespace {

// Stands in for the system's open dialog: it shows nothing, answers at once with the path it was
// built with, and copies the page's name filters out for the test to inspect. It keeps only the
// address of the caller's list, so that list must still exist whenever Execute runs.
class TMediaPageOpenDialog final : public fw::IOpenDialogService {
public:
    TMediaPageOpenDialog(QString AFile, QStringList* AFilters)
        : File(std::move(AFile))
        , Filters(AFilters)
    {
    }
    bool Execute(fw::TOpenDialogRequest& Request) override
    {
        *Filters = Request.NameFilters;
        Request.FileName = File;
        return true;
    }
    QString File;
    QStringList* Filters;
};

class MediaPlayerPageTest : public DemoPage::TDemoPageTest {
protected:
    // A failed ASSERT here makes GoogleTest skip the test body, so the tests can use Page and
    // Player without checking them again.
    void SetUp() override
    {
        TDemoPageTest::SetUp();
        ASSERT_TRUE(Dir.isValid());
        Page = Open<TFR_MediaPlayer>(&TQuarvelDemoForm::actMediaPlayerExecute, "tiMediaPlayer");
        ASSERT_TRUE(Page);
        Player = Page->Player();
        TFR_MediaPlayer::TSamples Samples;
        // Both samples are generated WAV clips, the one behind the video button too, which is why
        // the tests expect "sound file" after either click. Other members of TSamples keep their
        // defaults.
        Samples.Video = WriteTempFile(Dir, QStringLiteral("flower.wav"), MediaClipWav(3));
        Samples.Sound = WriteTempFile(Dir, QStringLiteral("song.wav"), MediaClipWav(3));
        Page->SetSamples(Samples);
    }
    // The dialog a test installs points at a list local to that test's body, so it must not stay
    // in place for the next test.
    void TearDown() override
    {
        TDemoPageTest::TearDown();
        fw::SetOpenDialogService(nullptr);
    }
    QString Status() const { return Part<TQuarvelLabel>("lblPlayerStatus")->Text(); }
    void Click(const char* Button) { Part<TQuarvelAdvancedButton>(Button)->Click(); }
    // The platform player opens files in the background.
    bool WaitWhileLoading()
    {
        // Leaving the loading state for any other ends the wait, an error included, so the tests
        // check the resulting status or title themselves.
        return MediaClipWaitFor([this] { return Player->State() != TQuarvelMediaState::mpsLoading; });
    }

    // Deletes its files when the fixture object is destroyed, which is after TearDown, so the
    // clips exist for as long as the page may use them.
    QTemporaryDir Dir;
    TFR_MediaPlayer* Page = nullptr;
    TQuarvelMediaPlayer* Player = nullptr;
};

} // namespace

TEST_F(MediaPlayerPageTest, OpensEmptyWithTheSwitchesCopiedIn)
{
    EXPECT_EQ(Status(), "State: no media");
    EXPECT_TRUE(Player->AutoPlay());
    EXPECT_FALSE(Player->Loop());
    EXPECT_EQ(Player->CornerRadius(), 12);
    Part<TQuarvelAdvancedSwitch>("swLoop")->SetIsOn(true);
    EXPECT_TRUE(Player->Loop());
}

TEST_F(MediaPlayerPageTest, SamplesPlayAndAnUnchangedSourceDoesNotReload)
{
    QStringList Seen;
    Click("butSampleVideo");
    // Read straight after the click, before any waiting, because that is when the loading text can
    // be caught.
    Seen << Status();
    ASSERT_TRUE(WaitWhileLoading());
    // Nothing calls Play here: the clip starts by itself because AutoPlay is on when the page
    // opens.
    EXPECT_EQ(Status(), "State: playing (sound file)");
    EXPECT_EQ(Player->Title(), "Flower");
    EXPECT_EQ(Part<TQuarvelEdit>("edtSource")->Text(), Page->Samples().Video);
    EXPECT_EQ(Seen, QStringList { "State: loading (sound file)" });

    Click("butSampleVideo"); // the same source: nothing happens
    // A reload would show "loading" right after the click, as the click further down does once the
    // source has changed.
    EXPECT_EQ(Status(), "State: playing (sound file)");
    Click("butSampleSound");
    ASSERT_TRUE(WaitWhileLoading());
    EXPECT_EQ(Player->Title(), "Sample Song");
    Click("butSampleVideo");
    EXPECT_EQ(Status(), "State: loading (sound file)");
    ASSERT_TRUE(WaitWhileLoading());
}

TEST_F(MediaPlayerPageTest, FirstSiteLinkWithoutEmbedPageOffersTheSystemBrowser)
{
    // Must come before the click, since the click decides how the link is presented.
    Player->SetYouTubeEmbedPage(QString());
    Click("butSampleYouTube");
    EXPECT_EQ(Status(), "State: ready (YouTube)");
    EXPECT_EQ(Player->ContentText(), "Watch on YouTube");
}

TEST_F(MediaPlayerPageTest, DeletedFileShowsTheErrorInTheStatusAndAToast)
{
    // Writing the file and then removing it gives a path in a real folder that certainly has no
    // file.
    const QString File = WriteTempFile(Dir, QStringLiteral("holiday.mp4"), "x");
    ASSERT_TRUE(QFile::remove(File));
    // The blanks on both sides must be trimmed off before the path is used.
    Part<TQuarvelEdit>("edtSource")->SetText(QStringLiteral("  ") + File + QStringLiteral(" "));
    Click("butLoad");
    // No wait is needed, as the missing file is reported during the click. With no content left to
    // read, "video file" can only come from the name.
    EXPECT_EQ(Status(), "State: error (video file)");
    TQuarvelToast* Toast = CurrentDemoToast();
    ASSERT_TRUE(Toast);
    EXPECT_EQ(Toast->Message(), "File not found: holiday.mp4");
    EXPECT_EQ(Toast->ToastStyle(), TToastStyle::tsDanger);
    EXPECT_EQ(Toast->ToastPosition(), TToastPosition::tpBottomCenter);
}

TEST_F(MediaPlayerPageTest, BlankSourceBoxLoadsNothing)
{
    Part<TQuarvelEdit>("edtSource")->SetText(QStringLiteral("   "));
    Click("butLoad");
    EXPECT_EQ(Status(), "State: no media");
    // A null QString equals an empty one, so this holds for either.
    EXPECT_EQ(Player->Source(), QString());
}

TEST_F(MediaPlayerPageTest, OpenedFileWaitsForPlayWithoutAutoPlay)
{
    QStringList Filters;
    const QString File = WriteTempFile(Dir, QStringLiteral("picked.wav"), MediaClipWav(2));
    fw::SetOpenDialogService(std::make_unique<TMediaPageOpenDialog>(File, &Filters));
    // Switched off before the file is opened; otherwise the clip would start as soon as it had
    // loaded.
    Part<TQuarvelAdvancedSwitch>("swAutoPlay")->SetIsOn(false);
    Click("butOpenFile");
    ASSERT_TRUE(WaitWhileLoading());
    EXPECT_EQ(Status(), "State: ready (sound file)");
    EXPECT_EQ(Filters.size(), 2);
    EXPECT_EQ(Player->Source(), File);
    Player->Play();
    EXPECT_EQ(Status(), "State: playing (sound file)");
}

TEST_F(MediaPlayerPageTest, LeavingThePagePausesAndComingBackDoesNotResume)
{
    Click("butSampleVideo");
    ASSERT_TRUE(WaitWhileLoading());
    ASSERT_EQ(Player->State(), TQuarvelMediaState::mpsPlaying);
    // Opening another page is what makes the player page inactive.
    Form->actLEDMessageExecute(nullptr);
    EXPECT_EQ(Player->State(), TQuarvelMediaState::mpsPaused);
    Form->actMediaPlayerExecute(nullptr);
    Settle();
    EXPECT_EQ(Status(), "State: paused (sound file)");
    // Deactivating again, with nothing playing, is harmless.
    Page->Deactivate();
    EXPECT_EQ(Player->State(), TQuarvelMediaState::mpsPaused);
}
