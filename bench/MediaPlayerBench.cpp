// Media player: Load of a local WAV file until the player is ready, with our control and with a
// bare QMediaPlayer (with its audio output) opening the same files in the same run. Each
// iteration opens the other of two files, so nothing is reused from the last open. Wall time,
// since the platform player opens files on its own threads. Compare Ours/Qt for the ratio.

#include "media/Quarvel.MediaPlayer.h"

#include <benchmark/benchmark.h>

#include <QAudioOutput>
#include <QCoreApplication>
#include <QDataStream>
#include <QElapsedTimer>
#include <QFile>
#include <QMediaPlayer>
#include <QTemporaryDir>
#include <QUrl>

#include <array>
#include <cmath>

namespace {

QByteArray MediaBenchWav(double Seconds)
{
    const int32_t Rate = 22050;
    const int32_t Samples = int32_t(Seconds * Rate);
    QByteArray Data;
    QDataStream Out(&Data, QIODevice::WriteOnly);
    Out.setByteOrder(QDataStream::LittleEndian);
    Out.writeRawData("RIFF", 4);
    Out << quint32(36 + Samples * 2);
    Out.writeRawData("WAVEfmt ", 8);
    Out << quint32(16) << quint16(1) << quint16(1) << quint32(Rate) << quint32(Rate * 2) << quint16(2) << quint16(16);
    Out.writeRawData("data", 4);
    Out << quint32(Samples * 2);
    for (int32_t I = 0; I < Samples; ++I)
        Out << qint16(std::lround(6000 * std::sin(2 * M_PI * 440 * I / Rate)));
    return Data;
}

const std::array<QString, 2>& MediaBenchFiles()
{
    static const QTemporaryDir Dir;
    static const std::array<QString, 2> Files = [] {
        std::array<QString, 2> Names;
        for (size_t I = 0; I < Names.size(); ++I) {
            Names[I] = Dir.filePath(QStringLiteral("clip%1.wav").arg(I));
            QFile F(Names[I]);
            if (F.open(QIODevice::WriteOnly))
                F.write(MediaBenchWav(5));
        }
        return Names;
    }();
    return Files;
}

template <class F> bool MediaBenchWait(F&& Done)
{
    QElapsedTimer T;
    T.start();
    while (!Done()) {
        if (T.elapsed() > 10000)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    return true;
}

void BM_MediaPlayerLoadToReady_Ours(benchmark::State& State)
{
    Quarvel::TQuarvelMediaPlayer Player(nullptr);
    size_t Next = 0;
    for (auto _ : State) {
        Player.Load(MediaBenchFiles()[Next++ % 2]);
        if (!MediaBenchWait([&] { return Player.State() != Quarvel::TQuarvelMediaState::mpsLoading; })
            || Player.State() != Quarvel::TQuarvelMediaState::mpsReady) {
            State.SkipWithError("the file did not open");
            break;
        }
    }
}
BENCHMARK(BM_MediaPlayerLoadToReady_Ours)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MediaPlayerLoadToReady_Qt(benchmark::State& State)
{
    QMediaPlayer Player;
    QAudioOutput Audio;
    Player.setAudioOutput(&Audio);
    size_t Next = 0;
    for (auto _ : State) {
        Player.setSource(QUrl::fromLocalFile(MediaBenchFiles()[Next++ % 2]));
        if (!MediaBenchWait([&] {
                const auto S = Player.mediaStatus();
                return S == QMediaPlayer::LoadedMedia || S == QMediaPlayer::InvalidMedia;
            })
            || Player.mediaStatus() != QMediaPlayer::LoadedMedia) {
            State.SkipWithError("the file did not open");
            break;
        }
    }
}
BENCHMARK(BM_MediaPlayerLoadToReady_Qt)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
