// Reed-Solomon error correction of one QR block over the encoder's GF(256): Berlekamp–Massey for
// the error locator, Chien search for the positions and Forney's formula for the values.

#include "camera/Quarvel.BarcodeDecoder.Internal.h"

#include <algorithm>
#include <array>

namespace Quarvel {

namespace {

// No QR block has more than 30 check symbols; the locator has at most t + 1 terms.
constexpr int32_t RSMaxCheck = 68;
using TRSPoly = std::array<uint8_t, RSMaxCheck + 2>;

uint8_t RSAlphaPow(int32_t E)
{
    E %= 255;
    if (E < 0)
        E += 255;
    return GFExp[size_t(E)];
}

// r(α^i) for i = 0..T − 1, the first byte being the highest coefficient; true when all are zero.
bool RSSyndromes(const uint8_t* Block, int32_t N, int32_t T, TRSPoly& S)
{
    bool Clean = true;
    for (int32_t I = 0; I < T; ++I) {
        const uint8_t X = GFExp[size_t(I)];
        uint8_t V = 0;
        for (int32_t K = 0; K < N; ++K)
            V = uint8_t(GFMul(V, X) ^ Block[K]);
        S[size_t(I)] = V;
        Clean = Clean && V == 0;
    }
    return Clean;
}

uint8_t RSEvaluate(const TRSPoly& P, int32_t Degree, uint8_t X)
{
    uint8_t V = 0;
    for (int32_t I = Degree; I >= 0; --I)
        V = uint8_t(GFMul(V, X) ^ P[size_t(I)]);
    return V;
}

} // namespace

bool RSCorrect(uint8_t* ABlock, int32_t N, int32_t T)
{
    if (N <= 0 || T <= 0 || T > RSMaxCheck || T >= N || N > 255)
        return T == 0 && N >= 0;
    TRSPoly S {};
    if (RSSyndromes(ABlock, N, T, S))
        return true;

    // Polynomials are kept lowest degree first.
    TRSPoly Lambda {}, B {}, Tmp {};
    Lambda[0] = 1;
    B[0] = 1;
    int32_t L = 0, M = 1;
    uint8_t Bd = 1;
    for (int32_t K = 0; K < T; ++K) {
        uint8_t Delta = S[size_t(K)];
        for (int32_t I = 1; I <= L; ++I)
            Delta ^= GFMul(Lambda[size_t(I)], S[size_t(K - I)]);
        if (Delta == 0) {
            ++M;
            continue;
        }
        const uint8_t Scale = GFDiv(Delta, Bd);
        if (2 * L > K) {
            for (int32_t I = 0; I + M <= T; ++I)
                Lambda[size_t(I + M)] ^= GFMul(Scale, B[size_t(I)]);
            ++M;
        } else {
            Tmp = Lambda;
            for (int32_t I = 0; I + M <= T; ++I)
                Lambda[size_t(I + M)] ^= GFMul(Scale, B[size_t(I)]);
            L = K + 1 - L;
            B = Tmp;
            Bd = Delta;
            M = 1;
        }
    }
    if (2 * L > T)
        return false;

    TRSPoly Omega {};
    for (int32_t K = 0; K < T; ++K) {
        uint8_t V = 0;
        for (int32_t J = 0; J <= std::min(K, L); ++J)
            V ^= GFMul(Lambda[size_t(J)], S[size_t(K - J)]);
        Omega[size_t(K)] = V;
    }

    int32_t Found = 0;
    for (int32_t P = 0; P < N; ++P) {
        const uint8_t XInv = RSAlphaPow(-P);
        if (RSEvaluate(Lambda, L, XInv) != 0)
            continue;
        uint8_t Derivative = 0;
        for (int32_t I = 1; I <= L; I += 2)
            Derivative ^= GFMul(Lambda[size_t(I)], RSAlphaPow(-P * (I - 1)));
        if (Derivative == 0)
            return false;
        const uint8_t Magnitude = GFMul(RSAlphaPow(P), GFDiv(RSEvaluate(Omega, T - 1, XInv), Derivative));
        ABlock[N - 1 - P] ^= Magnitude;
        ++Found;
    }
    if (Found != L)
        return false;
    return RSSyndromes(ABlock, N, T, S);
}

} // namespace Quarvel
