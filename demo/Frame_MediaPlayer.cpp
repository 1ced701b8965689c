/*
 * Connects one media player to its page. Samples, picked files and typed sources all go through
 * ShowSource, which keeps the source box, the title and the player in step. The switches set the
 * player directly, and its state comes back through mpMainStateChange, which rebuilds the status
 * line from the player each time.
 */
#include "demo/Frame_MediaPlayer.h"

#include "demo/FrameParts.h"
#include "demo/untSupport.h"

#include "controls/Quarvel.AdvancedSwitch.h"
#include "core/Quarvel.Controls.h"
#include "media/Quarvel.MediaPlayer.h"

#include "framework/FormStreams.h"
#include "framework/Platform.h"

#include <array>
#include <memory>

using namespace Quarvel;

namespace {

// Indexed by TQuarvelMediaKind and TQuarvelMediaState.
const std::array<const char*, 7> MediaPageKindNames { "", "video file", "sound file", "web media", "YouTube", "Vimeo",
    "web page" };
const std::array<const char*, 8> MediaPageStateNames { "no media", "loading", "ready", "playing", "paused", "ended",
    "web player", "error" };

} // namespace

TFR_MediaPlayer::TFR_MediaPlayer(fw::TComponent* AOwner)
    : fw::TFrame(AOwner)
{
    fw::InitInheritedComponent(this);
    FPlayer = StoredPart<TQuarvelMediaPlayer>(this, "mpMain");
    FSource = StoredPart<TQuarvelEdit>(this, "edtSource");
    FStatus = StoredPart<TQuarvelLabel>(this, "lblPlayerStatus");
    FAutoPlay = StoredPart<TQuarvelAdvancedSwitch>(this, "swAutoPlay");
    FLoop = StoredPart<TQuarvelAdvancedSwitch>(this, "swLoop");
}

void TFR_MediaPlayer::Initialise()
{
    if (FInitialised)
        return;
    FInitialised = true;
    // The switches' stored positions win over whatever the player was set to.
    FPlayer->SetAutoPlay(FAutoPlay->IsOn());
    FPlayer->SetLoop(FLoop->IsOn());
    // Called directly so that the status line is right before the player reports its first change.
    mpMainStateChange(FPlayer);
}

void TFR_MediaPlayer::Deactivate()
{
    FPlayer->Pause();
}

void TFR_MediaPlayer::ShowSource(const QString& ASource, const QString& ATitle)
{
    // Written back to the box as well, so a trimmed entry or a picked file shows exactly what the
    // player was given.
    FSource->SetText(ASource);
    // The title first, so the load paints it; an unchanged source does not reload.
    FPlayer->SetTitle(ATitle);
    FPlayer->SetSource(ASource);
}

void TFR_MediaPlayer::butSampleVideoClick(fw::TObject*)
{
    ShowSource(FSamples.Video, QStringLiteral("Flower"));
}

void TFR_MediaPlayer::butSampleSoundClick(fw::TObject*)
{
    ShowSource(FSamples.Sound, FSamples.SoundTitle);
}

void TFR_MediaPlayer::butSampleYouTubeClick(fw::TObject*)
{
    ShowSource(FSamples.YouTube, QString());
}

void TFR_MediaPlayer::butOpenFileClick(fw::TObject*)
{
    auto Dialog = std::make_unique<fw::TOpenDialog>(nullptr);
    Dialog->SetFilter(
        QStringLiteral("Media files|*.mp4;*.m4v;*.mov;*.wmv;*.avi;*.mp3;*.m4a;*.wav;*.wma;*.aac|All files|*.*"));
    // Cancelling leaves the current media and the source box alone.
    if (!Dialog->Execute())
        return;
    // Copied out first, because the dialog is freed before the file starts to load.
    const QString FileName = Dialog->FileName();
    Dialog.reset();
    ShowSource(FileName, QString());
}

void TFR_MediaPlayer::butLoadClick(fw::TObject*)
{
    const QString Text = FSource->Text().trimmed();
    // Spaces alone count as empty, and the current media stays.
    if (Text.isEmpty())
        return;
    ShowSource(Text, QString());
}

void TFR_MediaPlayer::swAutoPlaySwitch(fw::TObject*, bool IsOn)
{
    FPlayer->SetAutoPlay(IsOn);
}

void TFR_MediaPlayer::swLoopSwitch(fw::TObject*, bool IsOn)
{
    FPlayer->SetLoop(IsOn);
}

void TFR_MediaPlayer::mpMainStateChange(fw::TObject*)
{
    QString Text = QStringLiteral("State: ") + QLatin1String(MediaPageStateNames[size_t(FPlayer->State())]);
    // The name for no media is empty, so without this test the line would end in "()". With a
    // sound playing it reads "State: playing (sound file)".
    if (FPlayer->Kind() != TQuarvelMediaKind::mkNone)
        Text += QStringLiteral(" (") + QLatin1String(MediaPageKindNames[size_t(FPlayer->Kind())]) + QLatin1Char(')');
    FStatus->SetText(Text);
}

void TFR_MediaPlayer::mpMainError(fw::TObject*, const QString& ErrorMessage)
{
    ShowDemoToast(ErrorMessage, TToastStyle::tsDanger, TToastIconType::itError, TToastPosition::tpBottomCenter);
}

#include "moc_Frame_MediaPlayer.cpp"
