#pragma once
// The HSV arithmetic the colour picker's model and its area bitmap share. The area fill runs it
// for every pixel, so it is inline and split so that a fill works out a fixed hue only once.

#include "framework/Types.h"

#include <cmath>

namespace Quarvel::ColorPickerInternal {

/// a - m * trunc(a / m): the remainder takes the sign of a.
inline double FMod(double A, double M)
{
    return A - M * std::trunc(A / M);
}

/// Rounds half to even, as fw::Round does, without a library call: adding and taking away
/// 1.5 * 2^52 leaves no fraction bits, and that addition rounds half to even. Exact for the
/// channel range the callers clamp to.
inline double RoundHalfEven(double V)
{
    constexpr double Shift = 6755399441055744.0;
    return (V + Shift) - Shift;
}

/// A channel in 0..1 as a byte: scaled, clamped (NaN to 0), rounded half to even.
inline fw::TAlphaColor ChannelByte(double Unit)
{
    double V = Unit * 255.0;
    if (!(V > 0))
        V = 0;
    else if (V > 255)
        V = 255;
    return fw::TAlphaColor(RoundHalfEven(V));
}

/// Where a hue lies: its 60-degree sector and the share 1 - |fmod(H / 60, 2) - 1| of the
/// channel that rises or falls within it.
struct THueSector {
    int Index = 0;
    double Share = 0;
};

inline THueSector HueSector(double AHue)
{
    // Hues already in [0, 360) are their own remainder, and the quotients below are small and
    // positive, so integer conversion truncates them exactly as trunc would, without a call.
    double H = AHue;
    if (!(H >= 0 && H < 360)) {
        H = std::isfinite(AHue) ? FMod(AHue, 360) : 0;
        if (H < 0)
            H += 360;
        if (!(H >= 0 && H <= 360))
            H = 0; // a hue so large that its remainder lost every digit
    }
    const double Q = H / 60;
    const double Pair = Q - 2 * double(int(Q * 0.5)); // fmod(Q, 2)
    return { int(Q), 1 - std::fabs(Pair - 1) };
}

inline fw::TAlphaColor SectorColor(const THueSector& Sector, double ASat, double AVal, fw::TAlphaColor AAlpha)
{
    const double C = AVal * ASat;
    const double X = C * Sector.Share;
    const double M = AVal - C;
    double R = C, G = 0, B = X; // the last sector, and a hue that rounding pushed past it
    switch (Sector.Index) {
    case 0:
        R = C, G = X, B = 0;
        break;
    case 1:
        R = X, G = C, B = 0;
        break;
    case 2:
        R = 0, G = C, B = X;
        break;
    case 3:
        R = 0, G = X, B = C;
        break;
    case 4:
        R = X, G = 0, B = C;
        break;
    default:
        break;
    }
    return (AAlpha << 24) | (ChannelByte(R + M) << 16) | (ChannelByte(G + M) << 8) | ChannelByte(B + M);
}

} // namespace Quarvel::ColorPickerInternal
