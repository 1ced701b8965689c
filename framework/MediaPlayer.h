#pragma once
// TMediaPlayer plays one local video or sound file, and TMediaPlayerControl shows its pictures.
// Times are in the framework's media units of 100 ns. Qt Multimedia does the work underneath and
// stays out of this header. Opening a file is asynchronous: the player reports through
// OnMediaStatus when the file turned out playable (HasMedia) or not, and again at its end.

#include "framework/Controls.h"
#include "framework/Event.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace fw {

/// Media time in units of 100 ns.
using TMediaTime = int64_t;
/// Media units in one second.
inline constexpr TMediaTime MediaTimeScale = 10000000;

enum class TMediaState { Unavailable, Playing, Stopped };

/// What the player knows about its file.
enum class TMediaStatus { NoMedia, Loading, Loaded, Invalid, Ended };

class TMediaPlayerControl;

class TMediaPlayer : public TComponent {
    Q_OBJECT
public:
    explicit TMediaPlayer(TComponent* AOwner);
    ~TMediaPlayer() override;

    /// Setting a name starts opening it (status Loading); an empty name clears the player.
    const QString& FileName() const { return FFileName; }
    void SetFileName(const QString& Value);
    TMediaStatus Status() const { return FStatus; }
    /// True once the file opened and until it is cleared (also after its end).
    bool HasMedia() const;
    bool HasVideo() const;
    bool HasAudio() const;
    TSizeF VideoSize() const;

    void Play();
    /// Stops where it is; the next Play goes on from there, as the framework's player does.
    void Stop();
    /// Stops and forgets the file.
    void Clear();
    /// Playing or Stopped while the player holds media, else Unavailable.
    TMediaState State() const;

    /// The position; at the end of the media it reads the duration.
    TMediaTime CurrentTime() const;
    void SetCurrentTime(TMediaTime Value);
    TMediaTime Duration() const;
    /// 0..1.
    float Volume() const;
    void SetVolume(float Value);

    /// Fired on every change of Status, after it changed.
    TNotifyEvent OnMediaStatus() const { return FOnMediaStatus; }
    void SetOnMediaStatus(const TNotifyEvent& Value) { FOnMediaStatus = Value; }

    /// The control that shows the pictures, or nullptr. Not owned; the control detaches itself
    /// when freed.
    TMediaPlayerControl* VideoOutput() const { return FVideoOutput; }
    void SetVideoOutput(TMediaPlayerControl* Value);

private:
    friend class TMediaPlayerControl;
    struct TData;
    void StatusFromQt(int QtStatus);
    void SetStatus(TMediaStatus Value);

    std::unique_ptr<TData> FData;
    QString FFileName;
    TMediaStatus FStatus = TMediaStatus::NoMedia;
    TNotifyEvent FOnMediaStatus;
    TMediaPlayerControl* FVideoOutput = nullptr;
};

/// Shows the pictures of the player attached to it, scaled to fit and centred; paints nothing
/// before the first picture.
class TMediaPlayerControl : public TControl {
    Q_OBJECT
public:
    explicit TMediaPlayerControl(TComponent* AOwner);
    ~TMediaPlayerControl() override;

    TMediaPlayer* MediaPlayer() const { return FMediaPlayer; }
    /// Attaches this control to Value (detaching it from any other player); nullptr detaches.
    void SetMediaPlayer(TMediaPlayer* Value);
    /// True once a picture arrived since the last attachment.
    bool HasFrame() const;

protected:
    void Paint() override;

private:
    friend class TMediaPlayer;
    struct TData;
    std::unique_ptr<TData> FData;
    TMediaPlayer* FMediaPlayer = nullptr;
};

} // namespace fw
