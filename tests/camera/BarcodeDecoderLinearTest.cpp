// The linear pass: symbols of the encoders read along rows and columns, both ways, reported only
// when two lines agree; and single lines built from width patterns for the checks each reader
// makes (check digits, start characters, the closing bar, quiet zones, code sets and FNC1).

#include "BarcodeDecoderSupport.h"

#include "camera/Quarvel.BarcodeDecoder.Internal.h"
#include "camera/Quarvel.BarcodePatterns.h"

#include <gtest/gtest.h>

using namespace Quarvel;

namespace {

TQuarvelBarcodeResult DecodeLinearImage(const QImage& Image, TQuarvelBarcodeFormats Formats)
{
    return DecodeLuminance(LuminanceOf(Image), Formats, false);
}

const TQuarvelBarcodeFormats AllLinear = { bfCode128, bfEAN13, bfEAN8, bfUPCA };

TEST(BarcodeDecoderLinear, ReadsEverySymbologyOfTheEncoders)
{
    const struct {
        TQuarvelLinearCode Code;
        TQuarvelBarcodeFormat Format;
        QString Text;
    } Cases[] = {
        { EncodeCode128(QStringLiteral("Quarvel-128 x")), bfCode128, QStringLiteral("Quarvel-128 x") },
        { EncodeCode128(QStringLiteral("20241231")), bfCode128, QStringLiteral("20241231") }, // code set C
        { EncodeCode128(QStringLiteral("AB\tC")), bfCode128, QStringLiteral("AB\tC") }, // code set A
        { EncodeEAN13(QStringLiteral("590123412345")), bfEAN13, QStringLiteral("5901234123457") },
        { EncodeEAN8(QStringLiteral("9638507")), bfEAN8, QStringLiteral("96385074") },
        { EncodeUPCA(QStringLiteral("03600029145")), bfUPCA, QStringLiteral("036000291452") },
    };
    for (const auto& C : Cases) {
        const QImage Image = LinearImage(C.Code, 3);
        const TQuarvelBarcodeResult R = DecodeLinearImage(Image, AllLinear);
        ASSERT_TRUE(R.Found) << C.Text.toStdString();
        EXPECT_EQ(R.Format, C.Format);
        EXPECT_EQ(R.Text, C.Text);
        EXPECT_FALSE(R.GS1);
        EXPECT_TRUE(R.RawBytes.isEmpty());
        EXPECT_EQ(R.QRVersion, 0);
        // The span runs from the first bar to the end of the last, across the agreeing lines.
        EXPECT_EQ(R.Corners[0].X, 30.0f);
        EXPECT_EQ(R.Corners[1].X, 30.0f + 3.0f * float(C.Code.Modules.size()));
        EXPECT_LT(R.Corners[0].Y, R.Corners[3].Y);
    }
}

TEST(BarcodeDecoderLinear, UpsideDownAndTurnedSymbolsDecode)
{
    const TQuarvelLinearCode Code = EncodeEAN13(QStringLiteral("400638133393"));
    const QImage Image = LinearImage(Code, 2, 80);
    const QImage UpsideDown = Image.transformed(QTransform().rotate(180));
    TQuarvelBarcodeResult R = DecodeLinearImage(UpsideDown, AllLinear);
    ASSERT_TRUE(R.Found);
    EXPECT_EQ(R.Text, QStringLiteral("4006381333931"));
    EXPECT_LT(R.Corners[0].X, R.Corners[1].X);
    EXPECT_EQ(R.Corners[0].X, float(Image.width() - 20 - 2 * int32_t(Code.Modules.size())));

    // A quarter turn is found by the columns, with corners in image x and y.
    const QImage Turned = Image.transformed(QTransform().rotate(90));
    R = DecodeLinearImage(Turned, AllLinear);
    ASSERT_TRUE(R.Found);
    EXPECT_EQ(R.Text, QStringLiteral("4006381333931"));
    EXPECT_LT(R.Corners[0].X, R.Corners[1].X);
    EXPECT_EQ(R.Corners[1].X, R.Corners[2].X);
    EXPECT_LT(R.Corners[1].Y, R.Corners[2].Y);
    EXPECT_EQ(R.Corners[0].Y, 20.0f);
}

TEST(BarcodeDecoderLinear, OneLineAloneIsNotEnough)
{
    const TQuarvelLinearCode Code = EncodeCode128(QStringLiteral("ONE LINE"));
    QImage Image(2 * int32_t(Code.Modules.size()) + 60, 40, QImage::Format_Grayscale8);
    for (const int32_t Lines : { 1, 2 }) {
        Image.fill(255);
        for (int32_t Y = 20; Y < 20 + Lines; ++Y)
            for (size_t M = 0; M < Code.Modules.size(); ++M)
                if (Code.Modules[M])
                    std::memset(Image.scanLine(Y) + 30 + 2 * int32_t(M), 0, 2);
        const TQuarvelBarcodeResult R = DecodeLinearImage(Image, { bfCode128 });
        EXPECT_EQ(R.Found, Lines == 2) << Lines;
    }
}

TEST(BarcodeDecoderLinear, UPCAIsAnEAN13WithLeadingZero)
{
    const QImage Zero = LinearImage(EncodeEAN13(QStringLiteral("003600029145")), 2);
    const QImage Other = LinearImage(EncodeEAN13(QStringLiteral("590123412345")), 2);
    const struct {
        const QImage& Image;
        TQuarvelBarcodeFormats Formats;
        bool Found;
        TQuarvelBarcodeFormat Format;
        QString Text;
    } Cases[] = {
        { Zero, { bfUPCA, bfEAN13 }, true, bfUPCA, QStringLiteral("036000291452") },
        { Zero, { bfEAN13 }, true, bfEAN13, QStringLiteral("0036000291452") },
        { Other, { bfUPCA }, false, bfQRCode, QString() },
        { Other, { bfEAN8, bfCode128 }, false, bfQRCode, QString() },
    };
    for (const auto& C : Cases) {
        const TQuarvelBarcodeResult R = DecodeLinearImage(C.Image, C.Formats);
        EXPECT_EQ(R.Found, C.Found);
        EXPECT_EQ(R.Format, C.Format);
        EXPECT_EQ(R.Text, C.Text);
    }
}

// ---------------------------------------------------------------- single lines from patterns

// Dark flags of a line, two pixels a module, built from width strings (the first element of each
// string dark when Bar is set) with the given quiet zones in modules.
struct TLineBuilder {
    std::vector<uint8_t> Dark;
    bool NextDark = false;

    TLineBuilder& Light(int32_t Modules)
    {
        Dark.insert(Dark.end(), size_t(2 * Modules), 0);
        NextDark = true;
        return *this;
    }
    TLineBuilder& Widths(const char* Pattern)
    {
        for (const char* P = Pattern; *P; ++P, NextDark = !NextDark)
            Dark.insert(Dark.end(), size_t(2 * (*P - '0')), NextDark ? 1 : 0);
        return *this;
    }
    // A Code 128 symbol of the given start and data values, with its check character unless
    // Check says otherwise, its stop and a closing bar of Closing modules.
    TLineBuilder& Code128(const std::vector<int32_t>& Values, int32_t Check = -1, int32_t Closing = 2)
    {
        int32_t Sum = Values[0];
        for (size_t I = 1; I < Values.size(); ++I)
            Sum += int32_t(I) * Values[I];
        for (const int32_t V : Values)
            Widths(Code128Patterns[V]);
        Widths(Code128Patterns[Check < 0 ? Sum % 103 : Check]);
        const char Stop[8] = { '2', '3', '3', '1', '1', '1', char('0' + Closing), 0 };
        return Widths(Stop);
    }

    bool Decode(TQuarvelBarcodeFormats Formats, TLinearHit& Hit) const
    {
        return DecodeLine(Dark.data(), int32_t(Dark.size()), Formats, Hit);
    }
};

TEST(BarcodeDecoderLinear, Code128ChecksAndCodeSets)
{
    constexpr int32_t StartA = 103, StartB = 104, StartC = 105, Shift = 98, FNC1 = 102;
    const struct {
        const char* Name;
        TLineBuilder Line;
        bool Found;
        QString Text;
        bool GS1 = false;
    } Cases[] = {
        { "plain set B", TLineBuilder().Light(10).Code128({ StartB, 33, 34 }).Light(10), true, QStringLiteral("AB") },
        { "wrong checksum", TLineBuilder().Light(10).Code128({ StartB, 33, 34 }, 5).Light(10), false, {} },
        { "start character inside the data", TLineBuilder().Light(10).Code128({ StartB, 33, StartA, 34 }).Light(10),
            false, {} },
        { "closing bar of four modules", TLineBuilder().Light(10).Code128({ StartB, 33 }, -1, 4).Light(10), false, {} },
        { "closing bar of three modules", TLineBuilder().Light(10).Code128({ StartB, 33 }, -1, 3).Light(10), true,
            QStringLiteral("A") },
        { "quiet zone shorter than half the start", TLineBuilder().Light(2).Code128({ StartB, 33 }).Light(10), false,
            {} },
        { "closing bar at the line's end", TLineBuilder().Light(10).Code128({ StartB, 33 }), true,
            QStringLiteral("A") },
        { "FNC1 after the start", TLineBuilder().Light(10).Code128({ StartC, FNC1, 1, 23 }).Light(10), true,
            QStringLiteral("0123"), true },
        { "FNC1 later", TLineBuilder().Light(10).Code128({ StartC, 1, FNC1, 23 }).Light(10), true,
            QStringLiteral("01\x1D"
                           "23") },
        // Set A reads 65 as control character 1; the Shift makes only the next value set B.
        { "Shift in set A", TLineBuilder().Light(10).Code128({ StartA, 33, Shift, 65, 65 }).Light(10), true,
            QStringLiteral("Aa\x01") },
        { "FNC4 in set B", TLineBuilder().Light(10).Code128({ StartB, 100, 33, 33 }).Light(10), true,
            QStringLiteral("\u00C1A") },
    };
    for (const auto& C : Cases) {
        int32_t Span = 0;
        for (const bool Reversed : { false, true }) {
            TLineBuilder Line = C.Line;
            if (Reversed)
                std::reverse(Line.Dark.begin(), Line.Dark.end());
            TLinearHit Hit;
            ASSERT_EQ(Line.Decode({ bfCode128 }, Hit), C.Found) << C.Name << (Reversed ? " reversed" : "");
            if (!C.Found)
                continue;
            EXPECT_EQ(Hit.Text, C.Text) << C.Name;
            EXPECT_EQ(Hit.GS1, C.GS1) << C.Name;
            EXPECT_EQ(Hit.Format, bfCode128);
            // Read backwards, the span is given in forward positions of the line as it lies.
            if (!Reversed) {
                EXPECT_EQ(Hit.X0, 20) << C.Name;
                Span = Hit.X1 - Hit.X0;
            } else {
                EXPECT_EQ(Hit.X1 - Hit.X0, Span) << C.Name;
                EXPECT_EQ(Hit.X1, int32_t(Line.Dark.size()) - 20) << C.Name;
            }
        }
    }
}

TEST(BarcodeDecoderLinear, EANChecksDigitAndQuietZone)
{
    // EAN-8 96385074 from its set A widths.
    auto EAN8 = [](const char* Digits, int32_t Quiet) {
        TLineBuilder L;
        L.Light(Quiet).Widths("111");
        for (int32_t I = 0; I < 4; ++I)
            L.Widths(EANLPatterns[Digits[I] - '0']);
        L.Widths("11111");
        for (int32_t I = 4; I < 8; ++I)
            L.Widths(EANLPatterns[Digits[I] - '0']);
        return L.Widths("111").Light(7);
    };
    TLinearHit Hit;
    ASSERT_TRUE(EAN8("96385074", 7).Decode({ bfEAN8 }, Hit));
    EXPECT_EQ(Hit.Text, QStringLiteral("96385074"));
    EXPECT_EQ(Hit.X0, 14);
    EXPECT_EQ(Hit.X1, 14 + 2 * 67);
    EXPECT_FALSE(EAN8("96385075", 7).Decode({ bfEAN8 }, Hit)); // wrong check digit
    EXPECT_FALSE(EAN8("96385074", 1).Decode({ bfEAN8 }, Hit)); // quiet zone narrower than the guard
    EXPECT_FALSE(EAN8("96385074", 7).Decode({ bfEAN13, bfUPCA, bfCode128 }, Hit));
}

} // namespace
