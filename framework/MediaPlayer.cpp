// The media player over QMediaPlayer and QAudioOutput, and its picture control over QVideoSink.
// Qt counts time in milliseconds; the framework's media units are 100 ns, so every time crosses
// here multiplied or divided by 10,000.

#include "framework/MediaPlayer.h"

#include "framework/Bitmap.h"
#include "framework/Canvas.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QPointer>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>

#include <algorithm>
#include <cmath>

namespace fw {

namespace {

constexpr TMediaTime MediaUnitsPerMs = MediaTimeScale / 1000;

} // namespace

// Audio is declared after Player, so it is destroyed first; the destructor has already stopped
// playback by then.
struct TMediaPlayer::TData {
    QMediaPlayer Player;
    QAudioOutput Audio;
};

// Frame keeps the last picture the sink delivered; HasFrame gates both painting and the player's
// VideoSize.
struct TMediaPlayerControl::TData {
    QVideoSink Sink;
    TBitmap Frame;
    bool HasFrame = false;
};

// ---------------------------------------------------------------- TMediaPlayer

TMediaPlayer::TMediaPlayer(TComponent* AOwner)
    : TComponent(AOwner)
    , FData(std::make_unique<TData>())
{
    FData->Player.setAudioOutput(&FData->Audio);
    QObject::connect(&FData->Player, &QMediaPlayer::mediaStatusChanged, &FData->Player,
        [this](QMediaPlayer::MediaStatus Status) { StatusFromQt(int(Status)); });
}

TMediaPlayer::~TMediaPlayer()
{
    // Qt reports status changes while it tears down; nobody must hear them now.
    QObject::disconnect(&FData->Player, nullptr, nullptr, nullptr);
    FOnMediaStatus = {};
    // Clears the control's pointer back to this player and takes its sink away from Player, since
    // the control may outlive both.
    SetVideoOutput(nullptr);
    FData->Player.stop();
}

// FFileName is stored before setSource because StatusFromQt reads it to interpret a NoMedia
// report. Loading is likewise set first, so a status that arrives during setSource is not
// overwritten.
void TMediaPlayer::SetFileName(const QString& Value)
{
    FFileName = Value;
    if (Value.isEmpty()) {
        FData->Player.setSource(QUrl());
        SetStatus(TMediaStatus::NoMedia);
        return;
    }
    SetStatus(TMediaStatus::Loading);
    FData->Player.setSource(QUrl::fromLocalFile(Value));
}

// Folds Qt's states into the framework's. Stalled and buffering media count as Loaded, so HasMedia
// stays true while playback waits for data.
void TMediaPlayer::StatusFromQt(int QtStatus)
{
    switch (QMediaPlayer::MediaStatus(QtStatus)) {
    case QMediaPlayer::NoMedia:
        if (!FFileName.isEmpty())
            return; // The old source's end while the new one opens.
        SetStatus(TMediaStatus::NoMedia);
        return;
    case QMediaPlayer::LoadingMedia:
        SetStatus(TMediaStatus::Loading);
        return;
    case QMediaPlayer::LoadedMedia:
    case QMediaPlayer::StalledMedia:
    case QMediaPlayer::BufferingMedia:
    case QMediaPlayer::BufferedMedia:
        SetStatus(TMediaStatus::Loaded);
        return;
    case QMediaPlayer::EndOfMedia:
        SetStatus(TMediaStatus::Ended);
        return;
    case QMediaPlayer::InvalidMedia:
        SetStatus(TMediaStatus::Invalid);
        return;
    }
}

// Fires the handler only on a real change, and after FStatus is stored, so the handler reads the
// new status. It runs inside the caller: from Play, for instance, before playback restarts.
void TMediaPlayer::SetStatus(TMediaStatus Value)
{
    if (FStatus == Value)
        return;
    FStatus = Value;
    if (FOnMediaStatus)
        FOnMediaStatus(this);
}

bool TMediaPlayer::HasMedia() const
{
    return FStatus == TMediaStatus::Loaded || FStatus == TMediaStatus::Ended;
}

bool TMediaPlayer::HasVideo() const
{
    return HasMedia() && FData->Player.hasVideo();
}

bool TMediaPlayer::HasAudio() const
{
    return HasMedia() && FData->Player.hasAudio();
}

// The size comes from the last frame shown, not from the media, so it is empty without an attached
// control or before its first frame.
TSizeF TMediaPlayer::VideoSize() const
{
    if (FVideoOutput && FVideoOutput->HasFrame())
        return FVideoOutput->FData->Frame.Size();
    return {};
}

void TMediaPlayer::Play()
{
    if (!HasMedia())
        return;
    // Leaves Ended first, or CurrentTime would go on answering the full duration during the
    // replay.
    if (FStatus == TMediaStatus::Ended)
        SetStatus(TMediaStatus::Loaded);
    FData->Player.play();
}

// Pauses rather than stops, so the position is kept and Play resumes from it. Clear does the full
// stop.
void TMediaPlayer::Stop()
{
    if (FData->Player.playbackState() == QMediaPlayer::PlayingState)
        FData->Player.pause();
}

void TMediaPlayer::Clear()
{
    FData->Player.stop();
    SetFileName(QString());
}

TMediaState TMediaPlayer::State() const
{
    if (!HasMedia())
        return TMediaState::Unavailable;
    return FData->Player.playbackState() == QMediaPlayer::PlayingState ? TMediaState::Playing : TMediaState::Stopped;
}

TMediaTime TMediaPlayer::CurrentTime() const
{
    if (!HasMedia())
        return 0;
    // Qt may leave the position a few milliseconds short of the duration at the end.
    if (FStatus == TMediaStatus::Ended)
        return Duration();
    return TMediaTime(FData->Player.position()) * MediaUnitsPerMs;
}

void TMediaPlayer::SetCurrentTime(TMediaTime Value)
{
    if (!HasMedia())
        return;
    // Duration is never negative, which keeps the clamp's bounds in order.
    const TMediaTime Clamped = std::clamp<TMediaTime>(Value, 0, Duration());
    // A seek to the very end keeps Ended; any earlier position drops it so that CurrentTime reads
    // Qt's position again.
    if (FStatus == TMediaStatus::Ended && Clamped < Duration())
        SetStatus(TMediaStatus::Loaded);
    // Rounds to the nearest millisecond: 25,000 units are 2.5 ms and seek to 3 ms.
    FData->Player.setPosition(qint64(std::llround(double(Clamped) / double(MediaUnitsPerMs))));
}

TMediaTime TMediaPlayer::Duration() const
{
    if (!HasMedia())
        return 0;
    return std::max<TMediaTime>(0, TMediaTime(FData->Player.duration()) * MediaUnitsPerMs);
}

float TMediaPlayer::Volume() const
{
    return FData->Audio.volume();
}

void TMediaPlayer::SetVolume(float Value)
{
    FData->Audio.setVolume(std::clamp(Value, 0.0f, 1.0f));
}

// Keeps both ends of the link in step: a player has at most one control and a control at most one
// player. The old control is released first, then Value is taken from its previous player, whose
// own call clears Value's FMediaPlayer before it is set here.
void TMediaPlayer::SetVideoOutput(TMediaPlayerControl* Value)
{
    if (FVideoOutput == Value)
        return;
    TMediaPlayerControl* Old = FVideoOutput;
    FVideoOutput = nullptr;
    if (Old) {
        Old->FMediaPlayer = nullptr;
        FData->Player.setVideoSink(nullptr);
    }
    if (!Value)
        return;
    if (Value->FMediaPlayer)
        Value->FMediaPlayer->SetVideoOutput(nullptr);
    FVideoOutput = Value;
    Value->FMediaPlayer = this;
    // A picture left from the previous player must not count as this one's.
    Value->FData->HasFrame = false;
    FData->Player.setVideoSink(&Value->FData->Sink);
}

// ---------------------------------------------------------------- TMediaPlayerControl

TMediaPlayerControl::TMediaPlayerControl(TComponent* AOwner)
    : TControl(AOwner)
    , FData(std::make_unique<TData>())
{
    // Invalid frames are skipped, so the last picture stays up. HasFrame turns true only if the
    // conversion gave a non-empty image.
    QObject::connect(&FData->Sink, &QVideoSink::videoFrameChanged, &FData->Sink, [this](const QVideoFrame& Frame) {
        if (!Frame.isValid())
            return;
        FData->Frame.SetImage(Frame.toImage());
        FData->HasFrame = !FData->Frame.IsEmpty();
        Repaint();
    });
}

TMediaPlayerControl::~TMediaPlayerControl()
{
    QObject::disconnect(&FData->Sink, nullptr, nullptr, nullptr);
    // Must happen while FData still exists, because the player holds a pointer to its Sink.
    if (FMediaPlayer)
        FMediaPlayer->SetVideoOutput(nullptr);
}

// Leaves FMediaPlayer to SetVideoOutput, which updates both sides and detaches any earlier player.
void TMediaPlayerControl::SetMediaPlayer(TMediaPlayer* Value)
{
    if (FMediaPlayer == Value)
        return;
    if (Value)
        Value->SetVideoOutput(this);
    else if (FMediaPlayer)
        FMediaPlayer->SetVideoOutput(nullptr);
}

bool TMediaPlayerControl::HasFrame() const
{
    return FData->HasFrame;
}

void TMediaPlayerControl::Paint()
{
    TCanvas* C = Canvas();
    if (!C || !FData->HasFrame)
        return;
    const TSizeF Src = FData->Frame.Size();
    if (Src.Width <= 0 || Src.Height <= 0 || Width() <= 0 || Height() <= 0)
        return;
    // The smaller ratio fits the whole picture and keeps its proportions, centred. A 1920x1080
    // frame in a 400x400 control is drawn 400x225, with X 0 and Y 87.5.
    const float Scale = std::min(Width() / Src.Width, Height() / Src.Height);
    const float W = Src.Width * Scale;
    const float H = Src.Height * Scale;
    const float X = (Width() - W) / 2;
    const float Y = (Height() - H) / 2;
    C->DrawBitmap(FData->Frame, TRectF(0, 0, Src.Width, Src.Height), TRectF(X, Y, X + W, Y + H), 1);
}

} // namespace fw

#include "moc_MediaPlayer.cpp"
