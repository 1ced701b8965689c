// Reads Code 128, EAN-13, EAN-8 and UPC-A along scan lines: rows for upright symbols, columns for
// symbols turned a quarter, each line both ways, and a symbol counts only once two lines of one
// direction agree on it.

#include "camera/Quarvel.BarcodeDecoder.Internal.h"
#include "camera/Quarvel.BarcodePatterns.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Quarvel {

namespace {

// ---------------------------------------------------------------- pattern tables

// The width tables, taken at compile time from the encoders' digit strings, so one read-only copy
// serves every thread.
struct TLinearPatterns {
    // Widths in modules of the six alternating bars and spaces of each value, bar first. The stop,
    // 106, has a seventh element, a final bar that DecodeCode128Runs checks itself.
    std::array<std::array<uint8_t, 6>, 107> Code128 {};
    // Set A of the left half. The right half's set C has the same widths with bars and spaces
    // swapped, so this table serves for both.
    std::array<std::array<uint8_t, 4>, 10> EANA {};
    std::array<std::array<uint8_t, 4>, 10> EANB {};
    // For each leading digit of an EAN-13, the L and G sequence of the six left digits that
    // encodes it.
    std::array<std::array<char, 6>, 10> Parity {};
};

constexpr TLinearPatterns BuildPatternTables()
{
    TLinearPatterns T;
    for (size_t V = 0; V < 107; ++V)
        for (size_t I = 0; I < 6; ++I)
            T.Code128[V][I] = uint8_t(Code128Patterns[V][I] - '0');
    for (size_t D = 0; D < 10; ++D)
        for (size_t I = 0; I < 4; ++I) {
            T.EANA[D][I] = uint8_t(EANLPatterns[D][I] - '0');
            // Set B is set A read backwards: digit 0 is 3 2 1 1 in A and 1 1 2 3 in B.
            T.EANB[D][3 - I] = T.EANA[D][I];
        }
    for (size_t D = 0; D < 10; ++D)
        for (size_t I = 0; I < 6; ++I)
            T.Parity[D][I] = EAN13Parity[D][I];
    return T;
}

constexpr TLinearPatterns LinearPatterns = BuildPatternTables();
constexpr uint8_t GuardPattern[3] = { 1, 1, 1 };
constexpr uint8_t CentrePattern[5] = { 1, 1, 1, 1, 1 };

// Larger than both limits below, so a plain comparison rejects it.
constexpr float LinearNoMatch = 1e9f;
// Upper bounds for the result of PatternVariance, the summed deviation as a share of the total
// width.
constexpr float Code128MaxVariance = 0.25f;
constexpr float EANMaxVariance = 0.48f;
constexpr int32_t Code128StartA = 103, Code128StartC = 105, Code128Stop = 106;

// A scan line as alternating runs. Even indices are light and odd ones dark, with a light run of
// length 0 in front when the line starts dark; the searches rely on this when they begin at 1 and
// step by 2.
struct TRuns {
    int32_t Count = 0;
    std::vector<int32_t> W;
    std::vector<int32_t> Start;

    int32_t Width(int32_t From, int32_t N) const
    {
        int32_t Sum = 0;
        for (int32_t I = From; I < From + N; ++I)
            Sum += W[size_t(I)];
        return Sum;
    }
};

// The flags 1 1 0 1 give widths 0, 2, 1, 1 with starts 0, 0, 2, 3.
void MakeRuns(const uint8_t* Dark, int32_t N, TRuns& R)
{
    R.W.clear();
    R.Start.clear();
    bool Current = false;
    int32_t RunStart = 0;
    // Goes one step past the last pixel to close the final run; K < N is tested first so that
    // Dark[N] is never read.
    for (int32_t K = 0; K <= N; ++K) {
        if (K < N && (Dark[K] != 0) == Current)
            continue;
        R.W.push_back(K - RunStart);
        R.Start.push_back(RunStart);
        RunStart = K;
        Current = !Current;
        if (K == N)
            break;
    }
    R.Count = int32_t(R.W.size());
}

void ReverseRuns(const TRuns& F, int32_t N, TRuns& R)
{
    R.W.clear();
    R.Start.clear();
    // An even count means the line ends dark, so its reverse would begin dark. The empty light run
    // restores the rule that odd runs are dark: 0, 2, 1, 1 becomes 0, 1, 1, 2, 0.
    if (F.Count % 2 == 0) {
        R.W.push_back(0);
        R.Start.push_back(0);
    }
    for (int32_t I = F.Count - 1; I >= 0; --I) {
        R.W.push_back(F.W[size_t(I)]);
        R.Start.push_back(N - F.Start[size_t(I)] - F.W[size_t(I)]);
    }
    R.Count = int32_t(R.W.size());
}

// Compares E runs with a pattern at any scale; 0 is a perfect fit. Runs 4, 3, 2 against 1, 1, 1
// have a unit of 3 and deviations 1, 0, 1, so the result is 2 / 9, about 0.22. The caller makes
// sure that E runs exist from From on.
float PatternVariance(const TRuns& R, int32_t From, const uint8_t* Pattern, int32_t E)
{
    int32_t Total = 0, Units = 0;
    for (int32_t I = 0; I < E; ++I) {
        Total += R.W[size_t(From + I)];
        Units += Pattern[I];
    }
    // Less than one pixel per module cannot be told apart.
    if (Total < Units)
        return LinearNoMatch;
    const float U = float(Total) / float(Units);
    const float Limit = 0.7f * U;
    float Sum = 0;
    for (int32_t I = 0; I < E; ++I) {
        const float Deviation = std::abs(float(R.W[size_t(From + I)]) - float(Pattern[I]) * U);
        // One run off by more than 0.7 module rejects the pattern, however well the others fit.
        if (Deviation > Limit)
            return LinearNoMatch;
        Sum += Deviation;
    }
    return Sum / float(Total);
}

// ---------------------------------------------------------------- Code 128

int32_t BestCode128(const TRuns& R, int32_t From, int32_t First, int32_t Last)
{
    int32_t Best = -1;
    // Starting at the limit makes -1 the answer when nothing fits well enough. On a tie the lower
    // value stays.
    float BestVariance = Code128MaxVariance;
    for (int32_t V = First; V <= Last; ++V) {
        const float Variance = PatternVariance(R, From, LinearPatterns.Code128[size_t(V)].data(), 6);
        if (Variance < BestVariance) {
            BestVariance = Variance;
            Best = V;
        }
    }
    return Best;
}

// Expects the start code first and neither check character nor stop within Count. Text and GS1 are
// overwritten even when it returns false.
bool Code128CodesToText(const int32_t* Codes, int32_t Count, QString& Text, bool& GS1)
{
    Text.clear();
    GS1 = false;
    constexpr uint8_t SetA = 0, SetB = 1, SetC = 2;
    uint8_t Set = Codes[0] == Code128StartA ? SetA : Codes[0] == Code128StartC ? SetC : SetB;
    bool Shifted = false;
    int32_t Extended = 0;
    for (int32_t I = 1; I < Count; ++I) {
        const int32_t V = Codes[I];
        if (V > 102)
            return false;
        // A shift swaps sets A and B for a single character. It is never set while reading set C,
        // so the swap has only these two cases.
        const uint8_t ReadSet = Shifted ? (Set == SetA ? SetB : SetA) : Set;
        Shifted = false;
        if (V == 102) {
            // FNC1 right after the start marks GS1 data and adds no text; later on it separates
            // fields and becomes the group separator, character 29.
            if (I == 1)
                GS1 = true;
            else
                Text.append(QChar(29));
            continue;
        }
        if (ReadSet == SetC) {
            // Set C packs two digits into a value, with the leading zero kept: 7 gives 07. 100 and
            // 101 switch to B and A.
            if (V < 100)
                Text.append(QChar(u'0' + V / 10)).append(QChar(u'0' + V % 10));
            else
                Set = V == 100 ? SetB : SetA;
            continue;
        }
        if (V < 96) {
            // Set A holds 32 to 95 and then the control codes, set B runs on from 32: value 65 is
            // character 1 in A and the letter a in B.
            const int32_t Code = ReadSet == SetA ? (V < 64 ? V + 32 : V - 64) : V + 32;
            Text.append(QChar(char16_t(Code + Extended)));
            Extended = 0;
            continue;
        }
        // The test for FNC4 comes before the set switches because they share values: 100 is FNC4
        // in set B but means switch to B in set A, and 101 is the mirror case.
        if (V == 98)
            Shifted = true;
        else if (V == 99)
            Set = SetC;
        else if ((ReadSet == SetA && V == 101) || (ReadSet == SetB && V == 100))
            Extended = 128;
        else if (V == 100 || V == 101)
            Set = V == 100 ? SetB : SetA;
        // 96 and 97 (FNC3, FNC2) carry nothing for the text.
    }
    return true;
}

// Tries every dark run as the first bar of a start character, and any failed check moves on to the
// next one. Hit may be partly written by a failed try, so it counts only when the result is true.
bool DecodeCode128Runs(const TRuns& R, TLinearHit& Hit, std::vector<int32_t>& Codes)
{
    for (int32_t S = 1; S + 5 < R.Count; S += 2) {
        // The quiet zone is the cheaper test and fails on most runs of a busy line, so it comes
        // before the pattern match; both must pass either way.
        const int32_t StartWidth = R.Width(S, 6);
        // Asks for a light run of at least half the start character, 5.5 modules: at 2 pixels per
        // module that is 11 pixels.
        if (2 * R.W[size_t(S - 1)] < StartWidth)
            continue;
        const int32_t Start = BestCode128(R, S, Code128StartA, Code128StartC);
        if (Start < 0)
            continue;
        Codes.clear();
        Codes.push_back(Start);
        int32_t P = S + 6;
        bool Stopped = false;
        while (P + 5 < R.Count) {
            const int32_t V = BestCode128(R, P, 0, Code128Stop);
            // A start code in the middle ends the attempt just as an unreadable character does,
            // since Stopped stays false.
            if (V < 0 || (V >= Code128StartA && V <= Code128StartC))
                break;
            if (V == Code128Stop) {
                Stopped = true;
                break;
            }
            Codes.push_back(V);
            P += 6;
        }
        // Start, at least one data character and the check character, then the stop.
        if (!Stopped || Codes.size() < 3)
            continue;
        // The first six runs of the stop span 11 modules and give the local module width for
        // judging the final bar, which is 2 modules: at 2 pixels per module, 4 pixels give or take
        // 2.4.
        const float Module = float(R.Width(P, 6)) / 11.0f;
        const int32_t Bar = P + 6;
        if (Bar >= R.Count || std::abs(float(R.W[size_t(Bar)]) - 2 * Module) > 1.2f * Module)
            continue;
        // A light run of length 0 stands for the line's end on a reversed line.
        if (Bar + 1 < R.Count && R.W[size_t(Bar + 1)] > 0 && float(R.W[size_t(Bar + 1)]) < 4 * Module)
            continue;
        // The start value plus each data value times its position, modulo 103. Start B with one
        // letter A is 104 + 1 × 33 = 137, so the check character must be 34. The loop stops before
        // the last entry, which is that character.
        int32_t Sum = Codes[0];
        const int32_t Check = Codes.back();
        for (size_t I = 1; I + 1 < Codes.size(); ++I)
            Sum += int32_t(I) * Codes[I];
        if (Sum % 103 != Check)
            continue;
        if (!Code128CodesToText(Codes.data(), int32_t(Codes.size()) - 1, Hit.Text, Hit.GS1) || Hit.Text.isEmpty())
            continue;
        Hit.Format = bfCode128;
        Hit.X0 = R.Start[size_t(S)];
        Hit.X1 = R.Start[size_t(Bar)] + R.W[size_t(Bar)];
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- EAN and UPC

int32_t MatchDigit(const TRuns& R, int32_t From, bool AllowB, char& Letter)
{
    // Compares all ten digits, and with AllowB both sets, keeping the closest. Letter is left
    // alone when nothing fits.
    int32_t Best = -1;
    float BestVariance = EANMaxVariance;
    for (int32_t D = 0; D < 10; ++D) {
        const float A = PatternVariance(R, From, LinearPatterns.EANA[size_t(D)].data(), 4);
        if (A < BestVariance) {
            BestVariance = A;
            Best = D;
            Letter = 'L';
        }
        if (!AllowB)
            continue;
        const float B = PatternVariance(R, From, LinearPatterns.EANB[size_t(D)].data(), 4);
        if (B < BestVariance) {
            BestVariance = B;
            Best = D;
            Letter = 'G';
        }
    }
    return Best;
}

bool IsEndGuard(const TRuns& R, int32_t P, int32_t Guard)
{
    if (P + 2 >= R.Count || PatternVariance(R, P, GuardPattern, 3) >= EANMaxVariance)
        return false;
    // After the guard there must be light at least as wide as the start guard, or the end of the
    // line, which on a reversed line can show as an empty light run.
    return P + 3 >= R.Count || R.W[size_t(P + 3)] == 0 || R.W[size_t(P + 3)] >= Guard;
}

// Reads Count digits of set A (and B where allowed) from P on; advances P.
bool ReadEANDigits(const TRuns& R, int32_t& P, int32_t Count, bool AllowB, QString& Digits, char* Letters)
{
    // Four runs per digit, without a bounds check: callers have already tested the run count for
    // the whole symbol. On failure P and Digits stay half advanced, and callers give up.
    for (int32_t I = 0; I < Count; ++I, P += 4) {
        char Letter = 'L';
        const int32_t D = MatchDigit(R, P, AllowB, Letter);
        if (D < 0)
            return false;
        Digits.append(QChar(u'0' + D));
        if (Letters)
            Letters[I] = Letter;
    }
    return true;
}

// The centre guard, Count digits of set C widths and the end guard; P ends at the end guard.
bool ReadEANRightHalf(const TRuns& R, int32_t& P, int32_t Count, int32_t Guard, QString& Digits)
{
    if (PatternVariance(R, P, CentrePattern, 5) >= EANMaxVariance)
        return false;
    P += 5;
    // Behind the five centre runs the digits begin with a bar, so set A widths match set C.
    // Reading them must come first, because it moves P to the end guard.
    return ReadEANDigits(R, P, Count, false, Digits, nullptr) && IsEndGuard(R, P, Guard);
}

bool ReadEAN13(const TRuns& R, int32_t S, int32_t Guard, TQuarvelBarcodeFormats F, TLinearHit& Hit)
{
    int32_t P = S + 3;
    // After the start guard come 24 runs of left digits, 5 of the centre, 24 of right digits and 3
    // of the end guard, 56 in all.
    if (R.Count < P + 56)
        return false;
    QString Digits;
    char Letters[6];
    if (!ReadEANDigits(R, P, 6, true, Digits, Letters))
        return false;
    if (!ReadEANRightHalf(R, P, 6, Guard, Digits))
        return false;
    int32_t Leading = -1;
    // The leading digit has no bars of its own; the mix of sets in the left half tells it. A mix
    // outside the table is a misread.
    for (int32_t D = 0; D < 10 && Leading < 0; ++D)
        if (std::equal(Letters, Letters + 6, LinearPatterns.Parity[size_t(D)].begin()))
            Leading = D;
    if (Leading < 0)
        return false;
    const QString Full = QChar(u'0' + Leading) + Digits;
    if (EANCheckDigit(Full.left(12)) != Full[12].unicode() - u'0')
        return false;
    // UPC-A is an EAN-13 with a leading 0. Where UPC-A is wanted such a symbol is reported with 12
    // digits, otherwise as EAN-13 with all 13; a different leading digit fails when only UPC-A is
    // wanted.
    if (Leading == 0 && F.Contains(bfUPCA)) {
        Hit.Format = bfUPCA;
        Hit.Text = Digits;
    } else if (F.Contains(bfEAN13)) {
        Hit.Format = bfEAN13;
        Hit.Text = Full;
    } else {
        return false;
    }
    // P stands at the first bar of the end guard, so P + 2 is its last bar and X1 the pixel after
    // it.
    Hit.X1 = R.Start[size_t(P + 2)] + R.W[size_t(P + 2)];
    return true;
}

bool ReadEAN8(const TRuns& R, int32_t S, int32_t Guard, TLinearHit& Hit)
{
    int32_t P = S + 3;
    // Here it is 16 + 5 + 16 + 3 = 40 runs after the start guard.
    if (R.Count < P + 40)
        return false;
    QString Digits;
    if (!ReadEANDigits(R, P, 4, false, Digits, nullptr))
        return false;
    if (!ReadEANRightHalf(R, P, 4, Guard, Digits))
        return false;
    if (EANCheckDigit(Digits.left(7)) != Digits[7].unicode() - u'0')
        return false;
    Hit.Format = bfEAN8;
    Hit.Text = Digits;
    Hit.X1 = R.Start[size_t(P + 2)] + R.W[size_t(P + 2)];
    return true;
}

bool DecodeEANRuns(const TRuns& R, TQuarvelBarcodeFormats F, TLinearHit& Hit)
{
    // UPC-A has no reader of its own and goes through ReadEAN13.
    const bool Wants13 = F.Contains(bfEAN13) || F.Contains(bfUPCA);
    for (int32_t S = 1; S + 2 < R.Count; S += 2) {
        const int32_t Guard = R.Width(S, 3);
        // The light run in front must be at least as wide as the guard, 3 modules.
        if (R.W[size_t(S - 1)] < Guard || PatternVariance(R, S, GuardPattern, 3) >= EANMaxVariance)
            continue;
        if ((Wants13 && ReadEAN13(R, S, Guard, F, Hit)) || (F.Contains(bfEAN8) && ReadEAN8(R, S, Guard, Hit))) {
            // A Code 128 attempt on this line may have set the flag before it failed.
            Hit.GS1 = false;
            Hit.X0 = R.Start[size_t(S)];
            return true;
        }
    }
    return false;
}

// The per-call buffers of the line readers, sized once per direction.
struct TLineWork {
    TRuns Forward;
    TRuns Backward;
    std::vector<int32_t> Codes;
};

bool DecodeLineWith(const uint8_t* ADark, int32_t N, TQuarvelBarcodeFormats F, TLinearHit& Hit, TLineWork& W)
{
    MakeRuns(ADark, N, W.Forward);
    ReverseRuns(W.Forward, N, W.Backward);
    const bool WantsEAN = F.Contains(bfEAN13) || F.Contains(bfEAN8) || F.Contains(bfUPCA);
    for (const TRuns* R : { &W.Forward, &W.Backward }) {
        const bool Found
            = (F.Contains(bfCode128) && DecodeCode128Runs(*R, Hit, W.Codes)) || (WantsEAN && DecodeEANRuns(*R, F, Hit));
        if (!Found)
            continue;
        if (R == &W.Backward) {
            // Maps back to forward pixels. The ends swap as well: 10 to 40 on a reversed line of
            // 100 is 60 to 90.
            const int32_t X0 = N - Hit.X1, X1 = N - Hit.X0;
            Hit.X0 = X0;
            Hit.X1 = X1;
        }
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- thresholding one line

struct TLineBuffers {
    std::vector<uint8_t> Grey;
    std::vector<uint8_t> Sharp;
    std::vector<uint8_t> Dark;
    std::vector<int32_t> Prefix;
    std::vector<uint8_t> ChunkLo;
    std::vector<uint8_t> ChunkHi;
    std::vector<int32_t> QueueLo;
    std::vector<int32_t> QueueHi;
};

// A pixel is dark when it lies below the mean of its surroundings, provided these show enough
// contrast. The mean comes from prefix sums and the contrast from the extremes of 8-pixel chunks,
// so the time per pixel does not grow with the window.
void LineToBitsWith(const uint8_t* V, int32_t N, uint8_t* Dark, TLineBuffers& B)
{
    if (N <= 0)
        return;
    B.Prefix.resize(size_t(N) + 1);
    // Prefix[K] is the sum of the first K values, hence the extra entry; a window's sum is one
    // subtraction.
    B.Prefix[0] = 0;
    for (int32_t K = 0; K < N; ++K)
        B.Prefix[size_t(K) + 1] = B.Prefix[size_t(K)] + V[K];
    const int32_t Chunks = (N + 7) / 8;
    B.ChunkLo.assign(size_t(Chunks), 255);
    B.ChunkHi.assign(size_t(Chunks), 0);
    for (int32_t K = 0; K < N; ++K) {
        B.ChunkLo[size_t(K / 8)] = std::min(B.ChunkLo[size_t(K / 8)], V[K]);
        B.ChunkHi[size_t(K / 8)] = std::max(B.ChunkHi[size_t(K / 8)], V[K]);
    }
    // A line of 640 pixels looks 53 to either side; short lines use 16.
    const int32_t Radius = std::max(16, N / 12);
    // The chunk window only moves forwards, so two monotonic queues give its extremes in linear time.
    B.QueueLo.resize(size_t(Chunks));
    B.QueueHi.resize(size_t(Chunks));
    int32_t LoHead = 0, LoTail = 0, HiHead = 0, HiTail = 0, Added = 0;
    for (int32_t K = 0; K < N; ++K) {
        const int32_t Lo = std::max(0, K - Radius), Hi = std::min(N - 1, K + Radius);
        const int32_t First = Lo / 8, Last = Hi / 8;
        // The head of each queue is the extreme of the window. A new chunk removes those at the
        // tail that it equals or beats, since they leave the window earlier and can never be the
        // extreme again. Each chunk enters once, so Chunks entries are enough.
        for (; Added <= Last; ++Added) {
            while (LoTail > LoHead && B.ChunkLo[size_t(B.QueueLo[size_t(LoTail - 1)])] >= B.ChunkLo[size_t(Added)])
                --LoTail;
            B.QueueLo[size_t(LoTail++)] = Added;
            while (HiTail > HiHead && B.ChunkHi[size_t(B.QueueHi[size_t(HiTail - 1)])] <= B.ChunkHi[size_t(Added)])
                --HiTail;
            B.QueueHi[size_t(HiTail++)] = Added;
        }
        // Drops chunks the window has left. The queue cannot run empty, because the newest chunk
        // is still inside.
        while (B.QueueLo[size_t(LoHead)] < First)
            ++LoHead;
        while (B.QueueHi[size_t(HiHead)] < First)
            ++HiHead;
        const int32_t Contrast
            = B.ChunkHi[size_t(B.QueueHi[size_t(HiHead)])] - B.ChunkLo[size_t(B.QueueLo[size_t(LoHead)])];
        const float Mean = float(B.Prefix[size_t(Hi) + 1] - B.Prefix[size_t(Lo)]) / float(Hi - Lo + 1);
        // In a nearly even stretch everything counts as light, so noise on blank paper makes no
        // bars.
        Dark[K] = Contrast > 27 && Mean > float(V[K]);
    }
}

// ---------------------------------------------------------------- scan lines

struct TLinearScan {
    const TQuarvelLuminance& L;
    const TBlackMatrix& M;
    uint8_t Flip;
    TQuarvelBarcodeFormats F;
    TLineBuffers Buffers;
    TLineWork Work;
    std::vector<TLinearHit> Hits;

    // Copies line I of the direction (a row, or a column when Vertical) into the buffers.
    void FetchLine(bool Vertical, int32_t I, int32_t Length)
    {
        Buffers.Grey.resize(size_t(Length));
        Buffers.Dark.resize(size_t(Length));
        Buffers.Sharp.resize(size_t(Length));
        const size_t Stride = size_t(L.Width);
        for (int32_t K = 0; K < Length; ++K) {
            const size_t Index = Vertical ? size_t(I) + size_t(K) * Stride : size_t(K) + size_t(I) * Stride;
            // XOR with 0xFF turns a grey value v into 255 - v, so light bars on dark read like
            // ordinary ones.
            Buffers.Grey[size_t(K)] = L.Data[Index] ^ Flip;
        }
    }

    // Up to three attempts per line: the line's own threshold, then the bits of the shared matrix,
    // then the threshold on a sharpened copy. Grey stays unchanged throughout, since the last
    // attempt needs it.
    bool ReadLine(bool Vertical, int32_t I, int32_t Length, TLinearHit& Hit)
    {
        FetchLine(Vertical, I, Length);
        uint8_t* Dark = Buffers.Dark.data();
        LineToBitsWith(Buffers.Grey.data(), Length, Dark, Buffers);
        if (DecodeLineWith(Dark, Length, F, Hit, Work))
            return true;
        const size_t Stride = size_t(M.Width);
        // Matrix bits are taken as they stand, without Flip.
        for (int32_t K = 0; K < Length; ++K)
            Dark[K] = M.Bits[Vertical ? size_t(I) + size_t(K) * Stride : size_t(K) + size_t(I) * Stride];
        if (DecodeLineWith(Dark, Length, F, Hit, Work))
            return true;
        const uint8_t* G = Buffers.Grey.data();
        uint8_t* S = Buffers.Sharp.data();
        S[0] = G[0];
        S[Length - 1] = G[Length - 1];
        // Deepens narrow dips and leaves even areas alone: 100, 80, 100 turns the middle into 60,
        // while three times 100 stays 100. The end pixels lack a neighbour and were copied.
        for (int32_t K = 1; K + 1 < Length; ++K)
            S[K] = uint8_t(std::clamp((4 * G[K] - G[K - 1] - G[K + 1]) / 2, 0, 255));
        LineToBitsWith(S, Length, Dark, Buffers);
        return DecodeLineWith(Dark, Length, F, Hit, Work);
    }

    bool ScanDirection(bool Vertical, TQuarvelBarcodeResult& R)
    {
        const int32_t Lines = Vertical ? L.Width : L.Height;
        const int32_t Length = Vertical ? L.Height : L.Width;
        // Rows and columns are confirmed separately, so a hit from the other direction must not
        // count.
        Hits.clear();
        // With a single line no second one could agree.
        if (Lines < 2 || Length < 20)
            return false;
        const int32_t Step = std::max(1, Lines / 40), Mid = Lines / 2;
        const int32_t Last = 2 * (Lines / Step) + 1;
        for (int32_t I = 0; I <= Last; ++I) {
            // Works outwards from the middle, where a symbol is most likely: 480 lines give step
            // 12 and the order 240, 228, 252, 216. Lines beyond the image are skipped below.
            const int32_t Line = I % 2 == 0 ? Mid + (I / 2) * Step : Mid - ((I + 1) / 2) * Step;
            if (Line < 0 || Line >= Lines)
                continue;
            TLinearHit Hit;
            if (!ReadLine(Vertical, Line, Length, Hit))
                continue;
            Hit.Line = Line;
            int32_t X0 = Hit.X0, X1 = Hit.X1, L0 = Line, L1 = Line;
            bool Agreed = false;
            // Looks at all earlier hits instead of stopping at the first match, so the bounds
            // cover every line that agreed.
            for (const TLinearHit& Earlier : Hits)
                if (Earlier.Format == Hit.Format && Earlier.Text == Hit.Text) {
                    Agreed = true;
                    X0 = std::min(X0, Earlier.X0);
                    X1 = std::max(X1, Earlier.X1);
                    L0 = std::min(L0, Earlier.Line);
                    L1 = std::max(L1, Earlier.Line);
                }
            Hits.push_back(Hit);
            if (!Agreed)
                continue;
            R.Found = true;
            R.Format = Hit.Format;
            R.Text = Hit.Text;
            R.GS1 = Hit.GS1;
            // The corners enclose the lines that agreed, not the full height of the bars. In a
            // vertical scan the line number is the x coordinate and the position along the line is
            // y.
            auto Point = [](int32_t X, int32_t Y) { return fw::TPointF(float(X), float(Y)); };
            if (Vertical)
                R.Corners = { Point(L0, X0), Point(L1, X0), Point(L1, X1), Point(L0, X1) };
            else
                R.Corners = { Point(X0, L0), Point(X1, L0), Point(X1, L1), Point(X0, L1) };
            return true;
        }
        return false;
    }
};

} // namespace

// Allocates its buffers on each call; the scanner uses LineToBitsWith to keep them from line to
// line.
void LineToBits(const uint8_t* AValues, int32_t N, uint8_t* ADark)
{
    TLineBuffers Buffers;
    LineToBitsWith(AValues, N, ADark, Buffers);
}

bool DecodeLine(const uint8_t* ADark, int32_t N, TQuarvelBarcodeFormats AFormats, TLinearHit& AHit)
{
    TLineWork Work;
    return N > 0 && DecodeLineWith(ADark, N, AFormats, AHit, Work);
}

bool DecodeLinear(const TQuarvelLuminance& ALuminance, const TBlackMatrix& AMatrix, bool AInverted,
    TQuarvelBarcodeFormats AFormats, TQuarvelBarcodeResult& R)
{
    R = TQuarvelBarcodeResult::None();
    // ReadLine uses the same coordinates for the image and the matrix, so the two must have equal
    // sizes.
    if (ALuminance.IsEmpty() || AMatrix.Width != ALuminance.Width || AMatrix.Height != ALuminance.Height
        || AMatrix.Bits.size() < ALuminance.Data.size())
        return false;
    TLinearScan Scan { ALuminance, AMatrix, uint8_t(AInverted ? 0xFF : 0x00), AFormats, {}, {}, {} };
    // Columns are read only when no two rows agreed.
    if (Scan.ScanDirection(false, R) || Scan.ScanDirection(true, R))
        return true;
    R = TQuarvelBarcodeResult::None();
    return false;
}

} // namespace Quarvel
