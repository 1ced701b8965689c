// Media player: Load of a local WAV file until the player is ready, with our control and with a
// bare QMediaPlayer (with its audio output) opening the same files in the same run. Each
// iteration opens the other of two files, so nothing is reused from the last open. Wall time,
// since the platform player opens files on its own threads. Compare Ours/Qt for the ratio.

#include "media/Quarvel.MediaPlayer.h"

#include "tests/MediaClips.h"

#include <benchmark/benchmark.h>

#include <QAudioOutput>
#include <QCoreApplication>
#include <QFile>
#include <QMediaPlayer>
#include <QTemporaryDir>
#include <QUrl>

#include <array>
#include <cmath>

namespace {

const std::array<QString, 2>& MediaBenchFiles()
{
    static const QTemporaryDir Dir;
    static const std::array<QString, 2> Files = [] {
        std::array<QString, 2> Names;
        for (size_t I = 0; I < Names.size(); ++I) {
            Names[I] = Dir.filePath(QStringLiteral("clip%1.wav").arg(I));
            QFile F(Names[I]);
            if (F.open(QIODevice::WriteOnly))
                F.write(MediaClipWav(5, 22050));
        }
        return Names;
    }();
    return Files;
}

void BM_MediaPlayerLoadToReady_Ours(benchmark::State& State)
{
    Quarvel::TQuarvelMediaPlayer Player(nullptr);
    size_t Next = 0;
    for (auto _ : State) {
        Player.Load(MediaBenchFiles()[Next++ % 2]);
        if (!MediaClipWaitFor([&] { return Player.State() != Quarvel::TQuarvelMediaState::mpsLoading; })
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
        if (!MediaClipWaitFor([&] {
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
