// The scan feedback that is not painted: the beep, built in memory as a wave file, and the
// vibration request.

#include "camera/Quarvel.BarcodeScanner.Internal.h"

#include "framework/SoundOutput.h"

#include <QtEndian>

#include <cmath>
#include <exception>

namespace Quarvel {

namespace {

constexpr int32_t BeepSamples = 1984;
constexpr int32_t BeepSampleRate = 22050;
constexpr int32_t BeepHeaderSize = 44;
constexpr double BeepPhaseStep = 17592.91886010284; // 2π × 2800: a 2800 Hz tone
constexpr double BeepAmplitude = 10485.44; // 0.32 of full scale
constexpr double BeepRiseSamples = 88.2; // 4 ms
constexpr double BeepFallSamples = 264.6; // 12 ms

// Released by ReleaseScanBeep and, at the latest, with the module's static data. The sound output
// plays from its own copy, so releasing this while a beep still sounds is harmless.
QByteArray ScannerBeepBytes;

void ScannerPutU16(QByteArray& A, qsizetype At, uint16_t V)
{
    qToLittleEndian<uint16_t>(V, A.data() + At);
}

void ScannerPutU32(QByteArray& A, qsizetype At, uint32_t V)
{
    qToLittleEndian<uint32_t>(V, A.data() + At);
}

} // namespace

QByteArray BuildBeepWave()
{
    const int32_t DataLength = BeepSamples * 2;
    QByteArray Wave(BeepHeaderSize + DataLength, '\0');
    Wave.replace(0, 4, "RIFF");
    ScannerPutU32(Wave, 4, uint32_t(Wave.size() - 8));
    Wave.replace(8, 8, "WAVEfmt ");
    ScannerPutU32(Wave, 16, 16);
    ScannerPutU16(Wave, 20, 1); // PCM
    ScannerPutU16(Wave, 22, 1); // mono
    ScannerPutU32(Wave, 24, BeepSampleRate);
    ScannerPutU32(Wave, 28, BeepSampleRate * 2);
    ScannerPutU16(Wave, 32, 2);
    ScannerPutU16(Wave, 34, 16);
    Wave.replace(36, 4, "data");
    ScannerPutU32(Wave, 40, uint32_t(DataLength));
    for (int32_t I = 0; I < BeepSamples; ++I) {
        const double Envelope
            = std::min(1.0, std::min(double(I) / BeepRiseSamples, double(BeepSamples - I) / BeepFallSamples));
        // nearbyint in the default rounding mode takes halves to even.
        const double V = std::nearbyint(std::sin(I * BeepPhaseStep / BeepSampleRate) * BeepAmplitude * Envelope);
        ScannerPutU16(Wave, BeepHeaderSize + 2 * I, uint16_t(int16_t(V)));
    }
    return Wave;
}

const QByteArray& ScanBeepWave()
{
    if (ScannerBeepBytes.isEmpty())
        ScannerBeepBytes = BuildBeepWave();
    return ScannerBeepBytes;
}

void ReleaseScanBeep()
{
    ScannerBeepBytes = QByteArray();
}

void PlayScanBeep()
{
    try {
        fw::SoundOutput().PlayWave(ScanBeepWave());
    } catch (const std::exception&) {
        // A beep that cannot play is no reason to disturb a scan.
    }
}

void VibrateDevice()
{
    // This target has no vibrator; on targets with one this is where the request goes.
}

} // namespace Quarvel
