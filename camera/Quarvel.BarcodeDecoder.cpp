// The decoder's entry point, its result and luminance records, and the binariser that turns grey
// pixels into the dark and light matrix both decoders read.

#include "camera/Quarvel.BarcodeDecoder.Internal.h"

#include <algorithm>
#include <cstring>

namespace Quarvel {

// The switch has no default case: a value outside the five enumerators falls through to the empty
// string after it.
QString TQuarvelBarcodeResult::FormatName() const
{
    switch (Format) {
    case bfQRCode:
        return QStringLiteral("QR Code");
    case bfCode128:
        return QStringLiteral("Code 128");
    case bfEAN13:
        return QStringLiteral("EAN-13");
    case bfEAN8:
        return QStringLiteral("EAN-8");
    case bfUPCA:
        return QStringLiteral("UPC-A");
    }
    return {};
}

void TQuarvelLuminance::SetSize(int32_t AWidth, int32_t AHeight)
{
    Width = std::max(AWidth, 0);
    Height = std::max(AHeight, 0);
    // Bytes already there keep their linear index, not their x and y, so a change of width leaves
    // old pixels in other columns. The factors are widened before the product, which is therefore
    // not computed in int32_t.
    Data.resize(size_t(Width) * size_t(Height), 0);
}

bool TQuarvelLuminance::IsEmpty() const
{
    // The sign tests come first because a negative size cast to size_t would turn into a huge
    // number.
    return Width <= 0 || Height <= 0 || Data.size() < size_t(Width) * size_t(Height);
}

TQuarvelLuminance TQuarvelLuminance::Crop(const fw::TRect& ARect) const
{
    // Each lower bound feeds the next clamp, so Right is never less than Left nor Bottom less than
    // Top. With Width 100, a rectangle from 120 to 150 gives Left 100 and Right 100, hence an
    // empty result.
    const int32_t Left = std::clamp(ARect.Left, 0, std::max(Width, 0));
    const int32_t Right = std::clamp(ARect.Right, Left, std::max(Width, Left));
    const int32_t Top = std::clamp(ARect.Top, 0, std::max(Height, 0));
    const int32_t Bottom = std::clamp(ARect.Bottom, Top, std::max(Height, Top));
    TQuarvelLuminance Result;
    Result.SetSize(Right - Left, Bottom - Top);
    // If this image's Data is too short, the result keeps the size of the crop with its pixels at
    // 0, and nothing is read past the buffer.
    if (IsEmpty() || Result.IsEmpty())
        return Result;
    for (int32_t Y = Top; Y < Bottom; ++Y)
        std::memcpy(Result.Data.data() + size_t(Y - Top) * size_t(Result.Width),
            Data.data() + size_t(Y) * size_t(Width) + size_t(Left), size_t(Result.Width));
    return Result;
}

namespace {

constexpr int32_t BinarizerBlock = 8;
constexpr int32_t BinarizerMinContrast = 24;

// For an inverted pass each grey value v reads as 255 − v, which for a byte is v XOR 255, so the
// image is never copied.
void BinarizeGlobal(const uint8_t* Pixels, size_t Count, uint8_t Flip, uint8_t* Bits)
{
    int32_t Lo = 255, Hi = 0;
    for (size_t I = 0; I < Count; ++I) {
        const int32_t V = Pixels[I] ^ Flip;
        Lo = std::min(Lo, V);
        Hi = std::max(Hi, V);
    }
    // One threshold halfway between the extremes: greys from 20 to 201 give 110. In a uniform
    // image T equals each pixel, and the strict comparison leaves them all light.
    const int32_t T = (Lo + Hi) / 2;
    for (size_t I = 0; I < Count; ++I)
        Bits[I] = (Pixels[I] ^ Flip) < T;
}

// The block's top-left pixel: the last block of a row or column is pulled back inside the image.
int32_t BlockOrigin(int32_t Index, int32_t Count, int32_t Extent)
{
    // With an extent of 45 there are 6 blocks, and the last starts at 37 instead of 40,
    // overlapping its neighbour by three pixels. The extent must be at least 8, or the origin
    // would be negative.
    return Index == Count - 1 ? Extent - BinarizerBlock : Index * BinarizerBlock;
}

// Works in two passes: the first stores a grey level for each block, the second thresholds pixels
// against the mean of 25 levels. They can't be merged, since the window also reaches blocks to the
// right and below. Both directions need at least five blocks.
void BinarizeBlocks(const TQuarvelLuminance& L, uint8_t Flip, TBlackMatrix& M)
{
    const int32_t Columns = (L.Width + BinarizerBlock - 1) / BinarizerBlock;
    const int32_t Rows = (L.Height + BinarizerBlock - 1) / BinarizerBlock;
    std::vector<int32_t> Levels(size_t(Columns) * size_t(Rows));
    auto Level = [&](int32_t C, int32_t R) -> int32_t& { return Levels[size_t(C) + size_t(R) * size_t(Columns)]; };
    for (int32_t R = 0; R < Rows; ++R) {
        const int32_t Y0 = BlockOrigin(R, Rows, L.Height);
        for (int32_t C = 0; C < Columns; ++C) {
            const int32_t X0 = BlockOrigin(C, Columns, L.Width);
            int32_t Lo = 255, Hi = 0, Sum = 0;
            for (int32_t Y = Y0; Y < Y0 + BinarizerBlock; ++Y) {
                const uint8_t* Row = L.Data.data() + size_t(Y) * size_t(L.Width) + size_t(X0);
                for (int32_t X = 0; X < BinarizerBlock; ++X) {
                    const int32_t V = Row[X] ^ Flip;
                    Sum += V;
                    Lo = std::min(Lo, V);
                    Hi = std::max(Hi, V);
                }
            }
            int32_t Value = Sum / (BinarizerBlock * BinarizerBlock);
            if (Hi - Lo <= BinarizerMinContrast) {
                // A flat block says little of its own: taken as lighter than its darkest pixel,
                // unless its neighbours show it lies on the dark side of the page.
                Value = Lo / 2;
                // The estimate reads neighbours the raster order has already settled. Blocks in
                // the first row or column lack some of them and keep Lo / 2.
                if (R > 0 && C > 0) {
                    // The left neighbour counts twice. With left 100, above 80 and diagonal 60 the
                    // estimate is 85: a flat block whose darkest pixel is 40 takes 85 and so tends
                    // to dark, while one at 200 keeps 100 and tends to light.
                    const int32_t Estimate = (2 * Level(C - 1, R) + Level(C, R - 1) + Level(C - 1, R - 1)) / 4;
                    if (Lo < Estimate)
                        Value = Estimate;
                }
            }
            Level(C, R) = Value;
        }
    }
    for (int32_t R = 0; R < Rows; ++R) {
        const int32_t Y0 = BlockOrigin(R, Rows, L.Height);
        // Near an edge the window is moved inwards instead of cut, so it averages 25 levels
        // everywhere. With 6 rows, rows 0 to 2 share centre 2 and rows 3 to 5 share centre 3.
        const int32_t CR = std::clamp(R, 2, Rows - 3);
        for (int32_t C = 0; C < Columns; ++C) {
            const int32_t X0 = BlockOrigin(C, Columns, L.Width);
            const int32_t CC = std::clamp(C, 2, Columns - 3);
            int32_t Sum = 0;
            for (int32_t DY = -2; DY <= 2; ++DY)
                for (int32_t DX = -2; DX <= 2; ++DX)
                    Sum += Level(CC + DX, CR + DY);
            const int32_t Threshold = Sum / 25;
            // Pixels shared by a pulled-back block and its neighbour are written twice; the later
            // block's threshold stands. The comparison includes equality so that a solid black
            // area, whose levels and threshold are 0, still reads as dark.
            for (int32_t Y = Y0; Y < Y0 + BinarizerBlock; ++Y) {
                const size_t Offset = size_t(Y) * size_t(L.Width) + size_t(X0);
                for (int32_t X = 0; X < BinarizerBlock; ++X)
                    M.Bits[Offset + size_t(X)] = (L.Data[Offset + size_t(X)] ^ Flip) <= Threshold;
            }
        }
    }
}

bool WantsLinear(TQuarvelBarcodeFormats F)
{
    return F.Contains(bfCode128) || F.Contains(bfEAN13) || F.Contains(bfEAN8) || F.Contains(bfUPCA);
}

} // namespace

TBlackMatrix BinarizeLuminance(const TQuarvelLuminance& ALuminance, bool AInverted)
{
    TBlackMatrix M;
    if (ALuminance.IsEmpty())
        return M;
    M.Width = ALuminance.Width;
    M.Height = ALuminance.Height;
    const size_t Count = size_t(M.Width) * size_t(M.Height);
    M.Bits.assign(Count, 0);
    const uint8_t Flip = AInverted ? 0xFF : 0x00;
    // Forty pixels a side assure the five blocks each way that the window in BinarizeBlocks needs;
    // a smaller image gets a single threshold.
    if (M.Width < 5 * BinarizerBlock || M.Height < 5 * BinarizerBlock)
        BinarizeGlobal(ALuminance.Data.data(), Count, Flip, M.Bits.data());
    else
        BinarizeBlocks(ALuminance, Flip, M);
    return M;
}

TQuarvelBarcodeResult DecodeLuminance(
    const TQuarvelLuminance& ALuminance, TQuarvelBarcodeFormats AFormats, bool AllowInverted)
{
    TQuarvelBarcodeResult R = TQuarvelBarcodeResult::None();
    if (ALuminance.IsEmpty() || ALuminance.Width < 10 || ALuminance.Height < 10 || AFormats.IsEmpty())
        return R;
    for (const bool Inverted : { false, true }) {
        if (Inverted && !AllowInverted)
            return R;
        // One matrix per pass serves both decoders.
        const TBlackMatrix M = BinarizeLuminance(ALuminance, Inverted);
        if (AFormats.Contains(bfQRCode) && DecodeQR(M, R))
            return R;
        // DecodeLinear is also given the grey image, which is not inverted, so the flag has to
        // tell it which polarity M was made with.
        if (WantsLinear(AFormats) && DecodeLinear(ALuminance, M, Inverted, AFormats, R))
            return R;
    }
    return R;
}

} // namespace Quarvel

#include "moc_Quarvel.BarcodeDecoder.cpp"
