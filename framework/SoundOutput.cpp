// The Qt implementation of the sound service: an audio sink on the default output device fed from
// a buffer that holds its own reference to the wave's bytes.

#include "framework/SoundOutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QtEndian>

#include <exception>

namespace fw {

namespace {

// The fields of a canonical 44-byte RIFF/WAVE header with one "fmt " chunk before "data".
struct TWaveLayout {
    QAudioFormat Format;
    qsizetype DataOffset = 0;
    qsizetype DataLength = 0;
};

bool ReadWaveLayout(const QByteArray& Wave, TWaveLayout& Layout)
{
    if (Wave.size() < 44 || !Wave.startsWith("RIFF") || Wave.mid(8, 8) != "WAVEfmt ")
        return false;
    const auto* P = reinterpret_cast<const uchar*>(Wave.constData());
    const quint16 Tag = qFromLittleEndian<quint16>(P + 20);
    const quint16 Channels = qFromLittleEndian<quint16>(P + 22);
    const quint32 Rate = qFromLittleEndian<quint32>(P + 24);
    const quint16 Bits = qFromLittleEndian<quint16>(P + 34);
    if (Tag != 1 || Bits != 16 || Channels < 1 || Channels > 2 || Rate == 0 || Wave.mid(36, 4) != "data")
        return false;
    const quint32 Length = qFromLittleEndian<quint32>(P + 40);
    Layout.Format.setSampleRate(int(Rate));
    Layout.Format.setChannelCount(Channels);
    Layout.Format.setSampleFormat(QAudioFormat::Int16);
    Layout.DataOffset = 44;
    Layout.DataLength = std::min<qsizetype>(Length, Wave.size() - 44);
    return true;
}

class TQtSoundOutput : public ISoundOutput {
public:
    ~TQtSoundOutput() override { Stop(); }

    void PlayWave(const QByteArray& Wave) override
    {
        try {
            Stop();
            TWaveLayout Layout;
            if (!ReadWaveLayout(Wave, Layout))
                return;
            const QAudioDevice Device = QMediaDevices::defaultAudioOutput();
            if (Device.isNull() || !Device.isFormatSupported(Layout.Format))
                return;
            // The sink reads its own copy of the samples, so whatever the caller does with its
            // array while the sound plays (free it, build it again) cannot reach the device.
            FSamples = Wave.mid(Layout.DataOffset, Layout.DataLength);
            FBuffer = std::make_unique<QBuffer>(&FSamples);
            FBuffer->open(QIODevice::ReadOnly);
            FSink = std::make_unique<QAudioSink>(Device, Layout.Format);
            FSink->start(FBuffer.get());
        } catch (const std::exception&) {
            Stop();
        }
    }

    void Stop() override
    {
        if (FSink)
            FSink->stop();
        FSink.reset();
        FBuffer.reset();
        FSamples.clear();
    }

private:
    QByteArray FSamples;
    std::unique_ptr<QBuffer> FBuffer;
    std::unique_ptr<QAudioSink> FSink;
};

std::unique_ptr<ISoundOutput>& SoundSlot()
{
    static std::unique_ptr<ISoundOutput> Slot;
    return Slot;
}

} // namespace

ISoundOutput& SoundOutput()
{
    auto& Slot = SoundSlot();
    if (!Slot) {
        Slot = std::make_unique<TQtSoundOutput>();
        // An audio sink must go before the application object that runs its device.
        static const bool Hooked = [] {
            qAddPostRoutine([] { SoundSlot().reset(); });
            return true;
        }();
        (void)Hooked;
    }
    return *Slot;
}

void SetSoundOutput(std::unique_ptr<ISoundOutput> Service)
{
    SoundSlot() = std::move(Service);
}

} // namespace fw
