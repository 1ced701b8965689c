#pragma once
// Short sounds played from memory (a scan beep, a click): a small service with a Qt Multimedia
// implementation installed by default and a setter tests use to put a recorder in its place.

#include <QByteArray>

#include <memory>

namespace fw {

class ISoundOutput {
public:
    virtual ~ISoundOutput() = default;
    /// Starts playing a RIFF/WAVE image of 16-bit PCM and returns at once; a sound still playing
    /// is replaced. The service keeps its own reference to the bytes for as long as it plays, so
    /// the caller may drop or change its array at any time. Without an audio device, or for bytes
    /// it cannot play, nothing is heard and nothing is raised.
    virtual void PlayWave(const QByteArray& Wave) = 0;
    /// Ends the sound being played, if any.
    virtual void Stop() = 0;
};

ISoundOutput& SoundOutput();
/// Installs Service; nullptr puts the Qt implementation back (made again at the next use).
void SetSoundOutput(std::unique_ptr<ISoundOutput> Service);

} // namespace fw
