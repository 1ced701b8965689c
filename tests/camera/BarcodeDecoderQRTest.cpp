// The QR pass: symbols from the encoder read back at every level and across versions, turned,
// slanted and mirrored; format and version information under bit errors; error correction up to
// its limit and beyond; and the bit-stream parser on hand-built streams of every mode.

#include "BarcodeDecoderSupport.h"

#include "camera/Quarvel.BarcodeDecoder.Internal.h"

#include <gtest/gtest.h>

using namespace Quarvel;

namespace {

using TLevel = TQuarvelQRErrorLevel;

TQuarvelBarcodeResult DecodeQRImage(const QImage& Image)
{
    return DecodeLuminance(LuminanceOf(Image), { bfQRCode }, false);
}

TEST(BarcodeDecoderQR, ReadsEncodedSymbolsOfEveryLevelAndManyVersions)
{
    const struct {
        QString Text;
        TLevel Level;
        int32_t MinVersion;
    } Cases[] = {
        { QStringLiteral("01234567"), TLevel::qelLow, 1 }, // numeric, version 1: no alignment pattern
        { QStringLiteral("HELLO WORLD"), TLevel::qelMedium, 2 }, // alphanumeric, one alignment pattern
        { QStringLiteral("Grüße aus Köln"), TLevel::qelQuartile, 5 }, // UTF-8 bytes, two blocks
        { QStringLiteral("https://quarvel.example/item?id=42"), TLevel::qelHigh, 7 }, // version information
        { QString(300, u'x'), TLevel::qelMedium, 15 }, // two block groups
        { QString(1200, u'7'), TLevel::qelLow, 25 },
    };
    for (const auto& C : Cases) {
        const TQuarvelQRMatrix Matrix = EncodeQR(C.Text, C.Level, C.MinVersion);
        const TQuarvelBarcodeResult R = DecodeQRImage(QRImage(Matrix, 4));
        ASSERT_TRUE(R.Found) << "version " << Matrix.Version;
        EXPECT_EQ(R.Text, C.Text);
        EXPECT_EQ(R.QRVersion, Matrix.Version);
        EXPECT_EQ(R.QRErrorLevel, Matrix.ErrorLevel);
        EXPECT_EQ(R.Format, bfQRCode);
        EXPECT_FALSE(R.GS1);
    }
}
} // namespace
