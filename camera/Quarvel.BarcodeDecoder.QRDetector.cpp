// Finds a QR symbol in the black matrix: finder pattern candidates, triples of them weighed as
// right isosceles triangles, module size and grid size, the alignment pattern, and the module grid
// sampled through a perspective transform, read as it stands and transposed for a mirrored symbol.

#include "camera/Quarvel.BarcodeDecoder.Internal.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace Quarvel {

namespace {

// Found centre in continuous pixel coordinates, with the mean module size in pixels. Count is the
// number of sightings merged into it. FindAlignment reuses the type for its own sightings.
struct TFinderPoint {
    float X = 0;
    float Y = 0;
    float ModuleSize = 0;
    int32_t Count = 0;
};

// Three indices into FCenters in list order, not yet assigned to corners; DecodeTriple works out
// which is which. A lower Score means a closer fit, 0 being an exact right isosceles triangle.
struct TTriple {
    int32_t A = 0, B = 0, C = 0;
    float Score = 0;
};

struct TPointD {
    double X = 0;
    double Y = 0;
};

// ---------------------------------------------------------------- perspective

struct TGridTransform {
    // Points are row vectors, so X' takes a11, a21, a31, Y' takes a12, a22, a32, and the divisor
    // takes a13, a23, a33. The defaults form the identity.
    double a11 = 1, a21 = 0, a31 = 0;
    double a12 = 0, a22 = 1, a32 = 0;
    double a13 = 0, a23 = 0, a33 = 1;

    TPointD Map(double X, double Y) const
    {
        double W = a13 * X + a23 * Y + a33;
        // Near the horizon the divisor vanishes. Pinning it avoids a division by zero, and the
        // huge coordinates that usually result are turned away by the bounds test in
        // SampleAndDecode.
        if (std::abs(W) < 1e-12)
            W = 1e-12;
        return { (a11 * X + a21 * Y + a31) / W, (a12 * X + a22 * Y + a32) / W };
    }
};

// Maps the unit square to P with (0,0) to P[0], (1,0) to P[1], (1,1) to P[2] and (0,1) to P[3].
// Callers must list the corners in that cyclic order, or the mapped grid folds over itself.
TGridTransform SquareToQuad(const std::array<TPointD, 4>& P)
{
    TGridTransform T;
    // These sums are zero exactly when the four points form a parallelogram. An affine map is then
    // enough and the perspective terms stay 0.
    const double DX3 = P[0].X - P[1].X + P[2].X - P[3].X;
    const double DY3 = P[0].Y - P[1].Y + P[2].Y - P[3].Y;
    if (std::abs(DX3) < 1e-9 && std::abs(DY3) < 1e-9) {
        T.a11 = P[1].X - P[0].X;
        // In a parallelogram P[2] - P[1] equals P[3] - P[0], so this is the same edge the general
        // case takes from P[3].
        T.a21 = P[2].X - P[1].X;
        T.a31 = P[0].X;
        T.a12 = P[1].Y - P[0].Y;
        T.a22 = P[2].Y - P[1].Y;
        T.a32 = P[0].Y;
        T.a13 = T.a23 = 0;
        T.a33 = 1;
        return T;
    }
    const double DX1 = P[1].X - P[2].X, DX2 = P[3].X - P[2].X;
    const double DY1 = P[1].Y - P[2].Y, DY2 = P[3].Y - P[2].Y;
    double Den = DX1 * DY2 - DX2 * DY1;
    if (std::abs(Den) < 1e-12)
        Den = 1e-12;
    // a13 and a23 solve a 2 by 2 system that makes (1,1) land on P[2]. The other terms follow from
    // them: at (1,0), for example, the map gives P[1].X * (1 + a13) / (1 + a13).
    T.a13 = (DX3 * DY2 - DX2 * DY3) / Den;
    T.a23 = (DX1 * DY3 - DX3 * DY1) / Den;
    T.a11 = P[1].X - P[0].X + T.a13 * P[1].X;
    T.a21 = P[3].X - P[0].X + T.a23 * P[3].X;
    T.a31 = P[0].X;
    T.a12 = P[1].Y - P[0].Y + T.a13 * P[1].Y;
    T.a22 = P[3].Y - P[0].Y + T.a23 * P[3].Y;
    T.a32 = P[0].Y;
    T.a33 = 1;
    return T;
}

// Stands in for the inverse, from which it differs by the factor of the determinant. Map divides
// by W, so a common factor cancels and no division is needed here.
TGridTransform Adjoint(const TGridTransform& A)
{
    TGridTransform B;
    B.a11 = A.a22 * A.a33 - A.a23 * A.a32;
    B.a21 = A.a23 * A.a31 - A.a21 * A.a33;
    B.a31 = A.a21 * A.a32 - A.a22 * A.a31;
    B.a12 = A.a13 * A.a32 - A.a12 * A.a33;
    B.a22 = A.a11 * A.a33 - A.a13 * A.a31;
    B.a32 = A.a12 * A.a31 - A.a11 * A.a32;
    B.a13 = A.a12 * A.a23 - A.a13 * A.a22;
    B.a23 = A.a13 * A.a21 - A.a11 * A.a23;
    B.a33 = A.a11 * A.a22 - A.a12 * A.a21;
    return B;
}

// A then B, for points as row vectors.
TGridTransform Then(const TGridTransform& A, const TGridTransform& B)
{
    TGridTransform C;
    C.a11 = A.a11 * B.a11 + A.a12 * B.a21 + A.a13 * B.a31;
    C.a12 = A.a11 * B.a12 + A.a12 * B.a22 + A.a13 * B.a32;
    C.a13 = A.a11 * B.a13 + A.a12 * B.a23 + A.a13 * B.a33;
    C.a21 = A.a21 * B.a11 + A.a22 * B.a21 + A.a23 * B.a31;
    C.a22 = A.a21 * B.a12 + A.a22 * B.a22 + A.a23 * B.a32;
    C.a23 = A.a21 * B.a13 + A.a22 * B.a23 + A.a23 * B.a33;
    C.a31 = A.a31 * B.a11 + A.a32 * B.a21 + A.a33 * B.a31;
    C.a32 = A.a31 * B.a12 + A.a32 * B.a22 + A.a33 * B.a32;
    C.a33 = A.a31 * B.a13 + A.a32 * B.a23 + A.a33 * B.a33;
    return C;
}

// Goes from the first quad back to the unit square, then out to the second. Both arrays must list
// matching corners at the same index.
TGridTransform QuadToQuad(const std::array<TPointD, 4>& From, const std::array<TPointD, 4>& To)
{
    return Then(Adjoint(SquareToQuad(From)), SquareToQuad(To));
}

// ---------------------------------------------------------------- the detector

bool IsFinderRatio(const int32_t C[5])
{
    int32_t Total = 0;
    for (int32_t I = 0; I < 5; ++I) {
        // Scan windows that are not yet full, or that began on a light pixel, hold a zero run and
        // are rejected here. The callers rely on this instead of checking their state.
        if (C[I] == 0)
            return false;
        Total += C[I];
    }
    // Seven pixels is the smallest total the ratio can have, at one pixel per module.
    if (Total < 7)
        return false;
    const float M = float(Total) / 7.0f, V = M / 2.0f;
    return std::abs(M - float(C[0])) < V && std::abs(M - float(C[1])) < V && std::abs(3 * M - float(C[2])) < 3 * V
        && std::abs(M - float(C[3])) < V && std::abs(M - float(C[4])) < V;
}

// Bounds the cubic search in Decode: 16 candidates give at most 560 triples.
constexpr int32_t QRMaxKeptCandidates = 16;
// Bounds the costly part, since one triple can lead to several grid sizes, two transforms for each
// and two readings of each sampled grid.
constexpr int32_t QRMaxTriedTriples = 4;

class TQRDetector {
public:
    explicit TQRDetector(const TBlackMatrix& AMatrix)
        : M(AMatrix)
    {
    }

    void FindCandidates();
    bool Decode(TQuarvelBarcodeResult& R);

private:
    // Row-major lookup without a bounds check, so callers must keep X and Y inside the image.
    // DecodeQR has already checked that Bits covers Width times Height.
    bool Dark(int32_t X, int32_t Y) const { return M.Bits[size_t(X) + size_t(Y) * size_t(M.Width)] != 0; }
    bool HandleCandidate(int32_t Y, const int32_t C[5], int32_t End);
    std::optional<float> CheckColumn(int32_t StartRow, int32_t Column, int32_t Limit, int32_t RowTotal) const;
    std::optional<float> CheckRow(int32_t Row, int32_t StartColumn, int32_t Limit, int32_t RowTotal) const;
    bool DecodeTriple(const TTriple& T, TQuarvelBarcodeResult& R);
    std::optional<float> TransitionRun(int32_t FX, int32_t FY, int32_t TX, int32_t TY) const;
    std::optional<float> TransitionRunBothWays(int32_t SX, int32_t SY, int32_t EX, int32_t EY) const;
    std::optional<float> ModuleSizeTowards(const TFinderPoint& P, const TFinderPoint& Q) const;
    std::optional<TPointD> FindAlignment(float ModuleSize, int32_t EX, int32_t EY, float Allowance) const;
    bool SampleAndDecode(const TGridTransform& T, int32_t D, TQuarvelBarcodeResult& R);

    // Held by reference, so the matrix must outlive the detector.
    const TBlackMatrix& M;
    // FindCandidates adds to this list without clearing it, so a detector is meant for a single
    // Decode. Triples store indices into it, which stay valid because nothing is added once the
    // scan ends.
    std::vector<TFinderPoint> FCenters;
    // Row-major modules of the current attempt, nonzero for dark. This and FTransposed are members
    // so that successive attempts can reuse their storage.
    std::vector<uint8_t> FGrid;
    std::vector<uint8_t> FTransposed;
};

void TQRDetector::FindCandidates()
{
    int32_t Step = 3;
    // Rows are sampled, not read one by one. A finder centre is three modules tall, so a step of 3
    // still crosses it at one pixel per module.
    for (int32_t Y = 2; Y < M.Height; Y += Step) {
        int32_t C[5] = { 0, 0, 0, 0, 0 };
        // Index of the run being counted: even states are dark and odd ones light. A light pixel
        // in state 4 completes the window, and X is then one past its last dark pixel.
        int32_t State = 0;
        for (int32_t X = 0; X < M.Width; ++X) {
            if (Dark(X, Y)) {
                if (State & 1)
                    ++State;
                ++C[State];
            } else if (State & 1) {
                ++C[State];
            } else if (State < 4) {
                ++C[++State];
            } else if (IsFinderRatio(C) && HandleCandidate(Y, C, X)) {
                std::fill(C, C + 5, 0);
                State = 0;
                // After the first confirmed pattern the remaining rows are scanned more closely,
                // which helps centres collect the second sighting that Decode prefers.
                Step = 2;
            } else {
                // Slides the window by two runs, keeping dark runs on even indices. Runs 5,1,2,2,6
                // become 2,2,6, then a light run of 1 for the current pixel, so a pattern starting
                // at the old third run is still found.
                C[0] = C[2];
                C[1] = C[3];
                C[2] = C[4];
                C[3] = 1;
                C[4] = 0;
                State = 3;
            }
        }
        // A pattern whose last dark run touches the right edge has no light pixel after it to
        // trigger the test, so it is tried here.
        if (IsFinderRatio(C))
            HandleCandidate(Y, C, M.Width);
    }
}

// Confirms a row hit by measuring the column through it and then the row through the refined
// centre. True means the centre was recorded, whether as a new entry or merged into an old one.
bool TQRDetector::HandleCandidate(int32_t Y, const int32_t C[5], int32_t End)
{
    const int32_t Total = C[0] + C[1] + C[2] + C[3] + C[4];
    // Middle of the centre run, counted back from End. Runs 2,2,6,2,2 ending at 17 give 17 - 2 - 2
    // - 3 = 10.
    const float CX0 = float(End - C[4] - C[3]) - float(C[2]) / 2.0f;
    const std::optional<float> CY = CheckColumn(Y, int32_t(CX0), C[2], Total);
    if (!CY)
        return false;
    // X is measured again on the row through the refined centre, as the first row may have crossed
    // the pattern off its middle.
    const std::optional<float> CX = CheckRow(int32_t(*CY), int32_t(CX0), C[2], Total);
    if (!CX)
        return false;
    const float Estimate = float(Total) / 7.0f;
    for (TFinderPoint& P : FCenters) {
        // The same pattern is crossed by several rows. A hit within one module of a known centre,
        // with a comparable module size, is folded in as a running mean weighted by Count.
        if (std::abs(*CY - P.Y) <= Estimate && std::abs(*CX - P.X) <= Estimate
            && (std::abs(Estimate - P.ModuleSize) <= 1.0f || std::abs(Estimate - P.ModuleSize) <= P.ModuleSize)) {
            const float N = float(P.Count);
            P.X = (N * P.X + *CX) / (N + 1);
            P.Y = (N * P.Y + *CY) / (N + 1);
            P.ModuleSize = (N * P.ModuleSize + Estimate) / (N + 1);
            ++P.Count;
            return true;
        }
    }
    FCenters.push_back({ *CX, *CY, Estimate, 1 });
    return true;
}

// The five runs of a finder pattern through Start along one line of Extent pixels: up from Start
// the centre, light and outer dark runs, down from it the rest. Their sum must stay near the
// crossing line's total; the column check is more lenient (Leniency 2) than the row check (1).
template <typename TDarkAt>
std::optional<float> CrossCheckFinder(
    int32_t Start, int32_t Extent, TDarkAt DarkAt, int32_t Limit, int32_t RowTotal, int32_t Leniency)
{
    int32_t S[5] = { 0, 0, 0, 0, 0 };
    int32_t P = Start;
    while (P >= 0 && DarkAt(P)) {
        ++S[2];
        --P;
    }
    // The centre and light runs must end inside the image, or their length is unknown. The outer
    // dark run may touch the edge, so it has no such test.
    if (P < 0)
        return {};
    while (P >= 0 && !DarkAt(P) && S[1] <= Limit) {
        ++S[1];
        --P;
    }
    if (P < 0 || S[1] > Limit)
        return {};
    // Going up, a run may equal Limit; going down it must stay below it.
    while (P >= 0 && DarkAt(P) && S[0] <= Limit) {
        ++S[0];
        --P;
    }
    if (S[0] > Limit)
        return {};
    P = Start + 1;
    while (P < Extent && DarkAt(P)) {
        ++S[2];
        ++P;
    }
    if (P == Extent)
        return {};
    while (P < Extent && !DarkAt(P) && S[3] < Limit) {
        ++S[3];
        ++P;
    }
    if (P == Extent || S[3] >= Limit)
        return {};
    while (P < Extent && DarkAt(P) && S[4] < Limit) {
        ++S[4];
        ++P;
    }
    if (S[4] >= Limit)
        return {};
    const int32_t Sum = S[0] + S[1] + S[2] + S[3] + S[4];
    // For a row total of 14 the column sum may differ by up to 5 pixels and the row sum by up to
    // 2.
    if (5 * std::abs(Sum - RowTotal) >= Leniency * RowTotal || !IsFinderRatio(S))
        return {};
    // P now stands one past the lower outer run, so the centre is counted back from it as in
    // HandleCandidate.
    return float(P - S[4] - S[3]) - float(S[2]) / 2.0f;
}

std::optional<float> TQRDetector::CheckColumn(int32_t StartRow, int32_t Column, int32_t Limit, int32_t RowTotal) const
{
    if (Column < 0 || Column >= M.Width || StartRow < 0 || StartRow >= M.Height)
        return {};
    return CrossCheckFinder(
        StartRow, M.Height, [this, Column](int32_t Y) { return Dark(Column, Y); }, Limit, RowTotal, 2);
}

std::optional<float> TQRDetector::CheckRow(int32_t Row, int32_t StartColumn, int32_t Limit, int32_t RowTotal) const
{
    if (Row < 0 || Row >= M.Height || StartColumn < 0 || StartColumn >= M.Width)
        return {};
    return CrossCheckFinder(
        StartColumn, M.Width, [this, Row](int32_t X) { return Dark(X, Row); }, Limit, RowTotal, 1);
}

bool TQRDetector::Decode(TQuarvelBarcodeResult& R)
{
    R = TQuarvelBarcodeResult::None();
    FindCandidates();
    if (FCenters.size() < 3)
        return false;
    std::vector<int32_t> Kept;
    for (int32_t I = 0; I < int32_t(FCenters.size()); ++I)
        if (FCenters[size_t(I)].Count >= 2)
            Kept.push_back(I);
    // A second sighting weeds out chance matches, but a small symbol may be crossed just once per
    // pattern. With fewer than three repeated centres, all candidates are used.
    if (Kept.size() < 3) {
        Kept.clear();
        for (int32_t I = 0; I < int32_t(FCenters.size()); ++I)
            Kept.push_back(I);
    }
    // The most often seen centres survive the cut, and the stable sort keeps the earlier found
    // first among equals.
    std::stable_sort(Kept.begin(), Kept.end(),
        [this](int32_t A, int32_t B) { return FCenters[size_t(A)].Count > FCenters[size_t(B)].Count; });
    if (Kept.size() > size_t(QRMaxKeptCandidates))
        Kept.resize(size_t(QRMaxKeptCandidates));
    // Combinations are weighed in list order.
    std::sort(Kept.begin(), Kept.end());

    std::vector<TTriple> Triples;
    const int32_t N = int32_t(Kept.size());
    for (int32_t I = 0; I < N; ++I)
        for (int32_t J = I + 1; J < N; ++J)
            for (int32_t K = J + 1; K < N; ++K) {
                const TFinderPoint& A = FCenters[size_t(Kept[size_t(I)])];
                const TFinderPoint& B = FCenters[size_t(Kept[size_t(J)])];
                const TFinderPoint& C = FCenters[size_t(Kept[size_t(K)])];
                const float Largest = std::max({ A.ModuleSize, B.ModuleSize, C.ModuleSize });
                const float Smallest = std::min({ A.ModuleSize, B.ModuleSize, C.ModuleSize });
                // The three patterns of one symbol should have similar module sizes. With a
                // smallest of 2.0, anything above 2.8 drops the triple.
                if (Largest > 1.4f * Smallest)
                    continue;
                auto Squared = [](const TFinderPoint& P, const TFinderPoint& Q) {
                    return (P.X - Q.X) * (P.X - Q.X) + (P.Y - Q.Y) * (P.Y - Q.Y);
                };
                std::array<float, 3> D = { Squared(A, B), Squared(B, C), Squared(A, C) };
                std::sort(D.begin(), D.end());
                // All three centres coincide, and the score below would divide by zero.
                if (D[2] <= 0)
                    continue;
                // In a right isosceles triangle the squared sides are s, s and 2s, which scores 0.
                // Squares 1,1,4, three evenly spaced points in a line, score (2 + 2) / 4 = 1 and
                // are dropped, as is an equilateral triangle with 2.
                const float Score = (std::abs(D[2] - 2 * D[1]) + std::abs(D[2] - 2 * D[0])) / D[2];
                if (Score <= 0.9f)
                    Triples.push_back({ Kept[size_t(I)], Kept[size_t(J)], Kept[size_t(K)], Score });
            }
    std::stable_sort(
        Triples.begin(), Triples.end(), [](const TTriple& A, const TTriple& B) { return A.Score < B.Score; });
    for (size_t I = 0; I < Triples.size() && I < size_t(QRMaxTriedTriples); ++I)
        if (DecodeTriple(Triples[I], R))
            return true;
    R = TQuarvelBarcodeResult::None();
    return false;
}

// Walks a line from a finder centre through the dark core, the light ring and the dark ring, and
// returns the distance to the first light pixel beyond, about 3.5 modules. Returns nothing if the
// line ends before the outer ring.
std::optional<float> TQRDetector::TransitionRun(int32_t FX, int32_t FY, int32_t TX, int32_t TY) const
{
    const bool Steep = std::abs(TY - FY) > std::abs(TX - FX);
    const int32_t SX = FX, SY = FY;
    // Swapping the axes lets the loop step along the longer one. RX and RY swap back before the
    // image is read or a distance taken.
    if (Steep) {
        std::swap(FX, FY);
        std::swap(TX, TY);
    }
    const int32_t DX = std::abs(TX - FX), DY = std::abs(TY - FY);
    int32_t Error = -(DX / 2);
    const int32_t XStep = FX < TX ? 1 : -1, YStep = FY < TY ? 1 : -1;
    int32_t State = 0;
    int32_t Y = FY;
    auto Distance = [&](int32_t PX, int32_t PY) {
        const int32_t RX = Steep ? PY : PX, RY = Steep ? PX : PY;
        return std::hypot(float(RX - SX), float(RY - SY));
    };
    for (int32_t X = FX; X != TX + XStep; X += XStep) {
        const int32_t RX = Steep ? Y : X, RY = Steep ? X : Y;
        // Pixels outside the image are skipped and leave State unchanged.
        if (RX >= 0 && RY >= 0 && RX < M.Width && RY < M.Height) {
            const bool IsDark = Dark(RX, RY);
            // State 0 waits for light, 1 for dark and 2 for light again, so a pixel matters only
            // when it ends the current run.
            if ((State == 1) == IsDark) {
                if (State == 2)
                    return Distance(X, Y);
                ++State;
            }
        }
        // Bresenham stepping: Error gathers the slope, and Y moves once it turns positive.
        Error += DY;
        if (Error > 0) {
            if (Y == TY)
                break;
            Y += YStep;
            Error -= DX;
        }
    }
    // The line ended inside the outer ring, as happens when it is cut at the image edge, so its
    // end counts as the ring's border.
    if (State == 2)
        return Distance(TX + XStep, TY);
    return {};
}

// Measures the whole width of the finder pattern around S, along the line towards E and its
// continuation on the other side.
std::optional<float> TQRDetector::TransitionRunBothWays(int32_t SX, int32_t SY, int32_t EX, int32_t EY) const
{
    const std::optional<float> R1 = TransitionRun(SX, SY, EX, EY);
    if (!R1)
        return {};
    // The run on the far side of the centre, its end pulled back into the image.
    int32_t OX = 2 * SX - EX, OY;
    float Scale = 1;
    // Shortening must keep the direction, so Y shrinks by the same factor. With SX = 10 and EX =
    // 50, OX is -30, the scale 10 / 40, and a rise of 8 becomes 2.
    if (OX < 0) {
        Scale = float(SX) / float(SX - OX);
        OX = 0;
    } else if (OX >= M.Width) {
        Scale = float(M.Width - 1 - SX) / float(OX - SX);
        OX = M.Width - 1;
    }
    OY = int32_t(float(SY) - float(EY - SY) * Scale);
    Scale = 1;
    if (OY < 0) {
        Scale = float(SY) / float(SY - OY);
        OY = 0;
    } else if (OY >= M.Height) {
        Scale = float(M.Height - 1 - SY) / float(OY - SY);
        OY = M.Height - 1;
    }
    // If Y had to be cut as well, X is shortened in turn to stay on the line.
    OX = int32_t(float(SX) + float(OX - SX) * Scale);
    const std::optional<float> R2 = TransitionRun(SX, SY, OX, OY);
    if (!R2)
        return {};
    // Both runs count the start pixel. At one pixel per module the first light pixel is 4 away on
    // either side, and 4 + 4 - 1 gives the width of 7.
    return *R1 + *R2 - 1;
}

// Measures both patterns along the line joining them. One width spans 7 modules and two span 14;
// if one measurement fails, the other is used alone.
std::optional<float> TQRDetector::ModuleSizeTowards(const TFinderPoint& P, const TFinderPoint& Q) const
{
    const std::optional<float> E1 = TransitionRunBothWays(int32_t(P.X), int32_t(P.Y), int32_t(Q.X), int32_t(Q.Y));
    const std::optional<float> E2 = TransitionRunBothWays(int32_t(Q.X), int32_t(Q.Y), int32_t(P.X), int32_t(P.Y));
    if (!E1 && !E2)
        return {};
    if (!E1)
        return *E2 / 7;
    if (!E2)
        return *E1 / 7;
    return (*E1 + *E2) / 14;
}

// Looks for the light, dark, light runs across the middle of an alignment pattern, each about one
// module long, in a window around the expected centre. Two agreeing sightings settle it; failing
// that, the first single one is returned.
std::optional<TPointD> TQRDetector::FindAlignment(float ModuleSize, int32_t EX, int32_t EY, float Allowance) const
{
    const int32_t Reach = int32_t(Allowance * ModuleSize);
    const int32_t Left = std::max(0, EX - Reach), Right = std::min(M.Width - 1, EX + Reach);
    const int32_t Top = std::max(0, EY - Reach), Bottom = std::min(M.Height - 1, EY + Reach);
    // A window cut by the image edge to under three modules cannot hold the three runs.
    if (float(Right - Left) < 3 * ModuleSize || float(Bottom - Top) < 3 * ModuleSize)
        return {};
    // With a module of 4, runs of 3 to 5 pixels fit, while 2 and 6 miss by exactly half. A zero
    // run fails too, which rejects windows without a first light run.
    auto Fits = [ModuleSize](int32_t C) { return std::abs(ModuleSize - float(C)) < ModuleSize / 2; };
    std::vector<TFinderPoint> Found;
    // Returns the confirmed centre, or nothing after noting a first sighting.
    auto Candidate = [&](int32_t Row, const int32_t C[3], int32_t End) -> std::optional<TPointD> {
        if (!Fits(C[0]) || !Fits(C[1]) || !Fits(C[2]))
            return {};
        const int32_t Total = C[0] + C[1] + C[2];
        const float CX = float(End - C[2]) - float(C[1]) / 2.0f;
        const int32_t Column = int32_t(CX);
        if (Column < 0 || Column >= M.Width)
            return {};
        // Caps the column walk, so a long dark or light stretch ends the check early.
        const int32_t Limit = 2 * C[1];
        int32_t S[3] = { 0, 0, 0 };
        int32_t Y = Row;
        while (Y >= 0 && Dark(Column, Y) && S[1] <= Limit) {
            ++S[1];
            --Y;
        }
        if (Y < 0 || S[1] > Limit)
            return {};
        while (Y >= 0 && !Dark(Column, Y) && S[0] <= Limit) {
            ++S[0];
            --Y;
        }
        if (S[0] > Limit)
            return {};
        Y = Row + 1;
        while (Y < M.Height && Dark(Column, Y) && S[1] <= Limit) {
            ++S[1];
            ++Y;
        }
        if (Y == M.Height || S[1] > Limit)
            return {};
        while (Y < M.Height && !Dark(Column, Y) && S[2] <= Limit) {
            ++S[2];
            ++Y;
        }
        if (S[2] > Limit)
            return {};
        const int32_t Sum = S[0] + S[1] + S[2];
        // The column sum must lie within 40 percent of the row's, and its runs must fit one by
        // one, as a matching sum alone could hide uneven runs.
        if (5 * std::abs(Sum - Total) >= 2 * Total || !Fits(S[0]) || !Fits(S[1]) || !Fits(S[2]))
            return {};
        const float CY = float(Y - S[2]) - float(S[1]) / 2.0f;
        const float Estimate = float(Total) / 3.0f;
        for (const TFinderPoint& P : Found)
            if (std::abs(CY - P.Y) <= Estimate && std::abs(CX - P.X) <= Estimate
                && (std::abs(Estimate - P.ModuleSize) <= 1.0f || std::abs(Estimate - P.ModuleSize) <= P.ModuleSize))
                return TPointD { (P.X + CX) / 2.0, (P.Y + CY) / 2.0 };
        Found.push_back({ CX, CY, Estimate, 1 });
        return {};
    };
    const int32_t H = Bottom - Top;
    const int32_t Mid = Top + H / 2;
    for (int32_t G = 0; G < H; ++G) {
        // Rows go outwards from the middle: Mid, Mid - 1, Mid + 1, Mid - 2 and so on, so the rows
        // nearest the estimate are tried first.
        const int32_t Row = G % 2 == 0 ? Mid + (G + 1) / 2 : Mid - (G + 1) / 2;
        if (Row < 0 || Row >= M.Height)
            continue;
        int32_t X = Left;
        // Light pixels at the window's left edge belong to a run of unknown length, so they are
        // skipped and C[0] stays 0 for the first window.
        while (X < Right && !Dark(X, Row))
            ++X;
        int32_t C[3] = { 0, 0, 0 };
        int32_t State = 0;
        for (; X < Right; ++X) {
            if (Dark(X, Row)) {
                if (State == 1) {
                    ++C[1];
                } else if (State == 0) {
                    State = 1;
                    ++C[1];
                } else {
                    if (const std::optional<TPointD> Centre = Candidate(Row, C, X))
                        return Centre;
                    // The closing light run may open the next pattern, so it becomes the first run
                    // and the current pixel starts the dark one.
                    C[0] = C[2];
                    C[1] = 1;
                    C[2] = 0;
                    State = 1;
                }
            } else {
                if (State == 1)
                    State = 2;
                ++C[State];
            }
        }
        // The last light run reaches the window's edge with no dark pixel after it to trigger the
        // test.
        if (State == 2)
            if (const std::optional<TPointD> Centre = Candidate(Row, C, Right))
                return Centre;
    }
    if (!Found.empty())
        return TPointD { Found.front().X, Found.front().Y };
    return {};
}

// T maps module coordinates, 0 to D on both axes, to image pixels. R.Corners is filled only after
// a successful read.
bool TQRDetector::SampleAndDecode(const TGridTransform& T, int32_t D, TQuarvelBarcodeResult& R)
{
    FGrid.assign(size_t(D) * size_t(D), 0);
    for (int32_t Row = 0; Row < D; ++Row)
        for (int32_t Column = 0; Column < D; ++Column) {
            // The half offset samples the middle of a module, furthest from its borders.
            const TPointD P = T.Map(Column + 0.5, Row + 0.5);
            // Up to a pixel of overshoot is tolerated and clamped below; more means the grid does
            // not fit the image. Written as a negated test, it also rejects NaN, which must not
            // reach the integer conversion.
            if (!(P.X >= -1 && P.Y >= -1 && P.X <= M.Width && P.Y <= M.Height))
                return false;
            const int32_t X = std::clamp(int32_t(P.X), 0, M.Width - 1);
            const int32_t Y = std::clamp(int32_t(P.Y), 0, M.Height - 1);
            FGrid[size_t(Column) + size_t(Row) * size_t(D)] = Dark(X, Y);
        }
    if (!DecodeQRModules(FGrid, D, R)) {
        // A mirrored symbol reads as the transpose of its grid.
        FTransposed.assign(FGrid.size(), 0);
        for (int32_t Row = 0; Row < D; ++Row)
            for (int32_t Column = 0; Column < D; ++Column)
                FTransposed[size_t(Column) + size_t(Row) * size_t(D)] = FGrid[size_t(Row) + size_t(Column) * size_t(D)];
        if (!DecodeQRModules(FTransposed, D, R))
            return false;
    }
    // Outer corners of the symbol, in grid order around its edge, not the finder centres.
    const TPointD Corners[4] = { T.Map(0, 0), T.Map(D, 0), T.Map(D, D), T.Map(0, D) };
    for (int32_t I = 0; I < 4; ++I)
        R.Corners[size_t(I)] = fw::TPointF(float(Corners[I].X), float(Corners[I].Y));
    return true;
}

// Assigns the three centres to corners, estimates module and grid size, and tries plausible sizes
// until one reads.
bool TQRDetector::DecodeTriple(const TTriple& Triple, TQuarvelBarcodeResult& R)
{
    const TFinderPoint& A = FCenters[size_t(Triple.A)];
    const TFinderPoint& B = FCenters[size_t(Triple.B)];
    const TFinderPoint& C = FCenters[size_t(Triple.C)];
    auto Distance = [](const TFinderPoint& P, const TFinderPoint& Q) { return std::hypot(P.X - Q.X, P.Y - Q.Y); };
    const float AB = Distance(A, B), BC = Distance(B, C), AC = Distance(A, C);
    const TFinderPoint *T, *P, *Q;
    // The right angle lies opposite the longest side, so T is the corner shared by the two shorter
    // ones.
    if (BC >= AB && BC >= AC) {
        T = &A;
        P = &B;
        Q = &C;
    } else if (AC >= BC && AC >= AB) {
        T = &B;
        P = &A;
        Q = &C;
    } else {
        T = &C;
        P = &A;
        Q = &B;
    }
    // Cross product with Y pointing down. For T (0,0), Q (10,0) and P (0,10) it is 100, so Q is
    // top right and P bottom left. A mirrored symbol has these two exchanged, hence the transposed
    // reading in SampleAndDecode.
    const float Z = (Q->X - T->X) * (P->Y - T->Y) - (Q->Y - T->Y) * (P->X - T->X);
    if (Z < 0)
        std::swap(P, Q);
    const TFinderPoint& BL = *P;
    const TFinderPoint& TR = *Q;

    const std::optional<float> Towards1 = ModuleSizeTowards(*T, TR);
    const std::optional<float> Towards2 = ModuleSizeTowards(*T, BL);
    if (!Towards1 || !Towards2)
        return false;
    const float ModuleSize = (*Towards1 + *Towards2) / 2;
    // Below one pixel per module the grid cannot be sampled; the negated form also stops NaN.
    if (!(ModuleSize >= 1))
        return false;
    const int32_t PSize = int32_t(std::nearbyint(Distance(*T, TR) / ModuleSize));
    const int32_t QSize = int32_t(std::nearbyint(Distance(*T, BL) / ModuleSize));
    // Finder centres sit 3.5 modules in from the edges, so their distance is 7 less than the grid
    // size. A distance of 56 pixels at 4 per module gives 14 + 7 = 21.
    const int32_t Estimate = (PSize + QSize) / 2 + 7;
    int32_t Sizes[3] = { 0, 0, 0 };
    // QR sizes are 21, 25, 29 and so on up to 177, each leaving 1 modulo 4. The nearest size comes
    // first: 24 tries 25 then 21, and 26 tries 25 then 29. For 27, midway between two sizes, the
    // smaller goes first.
    switch (Estimate % 4) {
    case 0:
        Sizes[0] = Estimate + 1;
        Sizes[1] = Estimate - 3;
        break;
    case 1:
        Sizes[0] = Estimate;
        Sizes[1] = Estimate + 4;
        Sizes[2] = Estimate - 4;
        break;
    case 2:
        Sizes[0] = Estimate - 1;
        Sizes[1] = Estimate + 3;
        break;
    default:
        Sizes[0] = Estimate - 2;
        Sizes[1] = Estimate + 2;
        break;
    }
    // Completes the parallelogram, giving the place where a fourth finder centre would be if the
    // view had no perspective.
    const TPointD BR { double(TR.X) - T->X + BL.X, double(TR.Y) - T->Y + BL.Y };
    for (const int32_t D : Sizes) {
        // Also skips the unused zero entries of Sizes.
        if (D < 21 || D > 177)
            continue;
        std::optional<TPointD> Alignment;
        // The smallest symbol, 21 modules, has no alignment pattern.
        if (D >= 25) {
            // The alignment centre lies 3 modules in from BR along both axes, out of D - 7 from T.
            // For D = 25 that is 15/18 of the way.
            const double F = 1.0 - 3.0 / double(D - 7);
            const int32_t EX = int32_t(T->X + F * (BR.X - T->X));
            const int32_t EY = int32_t(T->Y + F * (BR.Y - T->Y));
            // The search widens only while nothing is found, since a larger window costs more and
            // holds more chance matches.
            for (const float Allowance : { 4.0f, 8.0f, 16.0f })
                if ((Alignment = FindAlignment(ModuleSize, EX, EY, Allowance)))
                    break;
        }
        const std::array<TPointD, 4> Image
            = { TPointD { T->X, T->Y }, TPointD { TR.X, TR.Y }, BR, TPointD { BL.X, BL.Y } };
        const double Near = 3.5, Far = D - 3.5;
        if (Alignment) {
            std::array<TPointD, 4> To = Image;
            To[2] = *Alignment;
            // The third point is the alignment centre at D - 6.5, not a corner like the other
            // three, so it must pair with the measured position in To.
            const std::array<TPointD, 4> From = { TPointD { Near, Near }, TPointD { Far, Near },
                TPointD { D - 6.5, D - 6.5 }, TPointD { Near, Far } };
            if (SampleAndDecode(QuadToQuad(From, To), D, R))
                return true;
        }
        // Without an alignment pattern, or when the read using it failed, the estimated fourth
        // corner is used. These points form a parallelogram, so the map is affine.
        const std::array<TPointD, 4> From
            = { TPointD { Near, Near }, TPointD { Far, Near }, TPointD { Far, Far }, TPointD { Near, Far } };
        if (SampleAndDecode(QuadToQuad(From, Image), D, R))
            return true;
    }
    R = TQuarvelBarcodeResult::None();
    return false;
}

} // namespace

bool DecodeQR(const TBlackMatrix& AMatrix, TQuarvelBarcodeResult& R)
{
    R = TQuarvelBarcodeResult::None();
    // Dark reads Bits unchecked, so an empty or short matrix has to be refused before the detector
    // is built.
    if (AMatrix.Width <= 0 || AMatrix.Height <= 0
        || AMatrix.Bits.size() < size_t(AMatrix.Width) * size_t(AMatrix.Height))
        return false;
    TQRDetector Detector(AMatrix);
    return Detector.Decode(R);
}

} // namespace Quarvel
