#pragma once
// Short media the media tests and benchmark write themselves, and the wait for a platform player
// that decodes in real time on its own threads.

#include <QByteArray>
#include <QCoreApplication>
#include <QDataStream>
#include <QElapsedTimer>
#include <QIODevice>

#include <cmath>
#include <cstdint>

/// A RIFF/WAVE file of a sine tone: mono, 16-bit PCM.
inline QByteArray MediaClipWav(double Seconds, int32_t Rate = 8000, double Frequency = 440)
{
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
        Out << qint16(std::lround(6000 * std::sin(2 * M_PI * Frequency * I / Rate)));
    return Data;
}

/// Runs the event loop until Done holds; false when the platform player took far too long.
template <class F> bool MediaClipWaitFor(F&& Done, int32_t TimeoutMs = 10000)
{
    QElapsedTimer T;
    T.start();
    while (!Done()) {
        if (T.elapsed() > TimeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    return true;
}
