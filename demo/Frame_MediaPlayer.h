#pragma once
// The media player page: one player beside sample buttons, a source box, switches for automatic
// playback and looping, and a status line that follows the player's state. Leaving the page
// pauses playback. The stored form is demo/Frame_MediaPlayer.fmx.

#include "framework/Forms.h"

namespace Quarvel {
class TQuarvelAdvancedSwitch;
class TQuarvelEdit;
class TQuarvelLabel;
class TQuarvelMediaPlayer;
} // namespace Quarvel

class TFR_MediaPlayer : public fw::TFrame {
    Q_OBJECT
public:
    explicit TFR_MediaPlayer(fw::TComponent* AOwner);

    /// Copies the switches into the player and shows its state, on the first visit.
    Q_INVOKABLE void Initialise();
    /// Pauses the player; harmless when nothing plays.
    Q_INVOKABLE void Deactivate();

    Q_INVOKABLE void butSampleVideoClick(fw::TObject* Sender);
    Q_INVOKABLE void butSampleSoundClick(fw::TObject* Sender);
    Q_INVOKABLE void butSampleYouTubeClick(fw::TObject* Sender);
    Q_INVOKABLE void butOpenFileClick(fw::TObject* Sender);
    Q_INVOKABLE void butLoadClick(fw::TObject* Sender);
    Q_INVOKABLE void swAutoPlaySwitch(fw::TObject* Sender, bool IsOn);
    Q_INVOKABLE void swLoopSwitch(fw::TObject* Sender, bool IsOn);
    Q_INVOKABLE void mpMainStateChange(fw::TObject* Sender);
    Q_INVOKABLE void mpMainError(fw::TObject* Sender, const QString& ErrorMessage);

    /// The sample buttons' sources: placeholders by default; a deployment (or a test with its own
    /// server) points them at real media.
    struct TSamples {
        QString Video = QStringLiteral("https://media.example/samples/flower.mp4");
        QString Sound = QStringLiteral("https://media.example/samples/sample-song.mp3");
        QString SoundTitle = QStringLiteral("Sample Song");
        QString YouTube = QStringLiteral("https://video.example/watch?v=Qv3rvL0Demo");
    };
    const TSamples& Samples() const { return FSamples; }
    void SetSamples(const TSamples& Value) { FSamples = Value; }

    Quarvel::TQuarvelMediaPlayer* Player() const { return FPlayer; }

private:
    void ShowSource(const QString& ASource, const QString& ATitle);

    bool FInitialised = false;
    TSamples FSamples;
    Quarvel::TQuarvelMediaPlayer* FPlayer = nullptr;
    Quarvel::TQuarvelEdit* FSource = nullptr;
    Quarvel::TQuarvelLabel* FStatus = nullptr;
    Quarvel::TQuarvelAdvancedSwitch* FAutoPlay = nullptr;
    Quarvel::TQuarvelAdvancedSwitch* FLoop = nullptr;
};
