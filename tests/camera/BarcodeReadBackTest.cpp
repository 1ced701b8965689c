// Every symbol the control makes, as a bitmap and as SVG rasterised by an outside renderer, is
// read back to its text by two outside readers; every SVG is checked by an outside XML parser.

#include "BarcodeOracles.h"

#include "camera/Quarvel.Barcode.h"

#include "framework/Bitmap.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>

using namespace Quarvel;

namespace {

using TSym = TQuarvelBarcodeSymbology;
using TShape = TQuarvelQRModuleShape;

struct TSymbolCase {
    TSym Symbology;
    QString Text;
    QString Expected; // what a reader gives back: EAN and UPC with their check digit
    TShape Shape = TShape::qmsSquare;
    bool Logo = false;
};

std::vector<TSymbolCase> Cases()
{
    std::vector<TSymbolCase> Result = {
        { TSym::bsQRCode, QStringLiteral("0123456789012345"), QStringLiteral("0123456789012345") },
        { TSym::bsQRCode, QStringLiteral("HTTPS://QUARVEL.EXAMPLE/A-1"),
            QStringLiteral("HTTPS://QUARVEL.EXAMPLE/A-1") },
        { TSym::bsCode128, QStringLiteral("Quarvel 2024-0001"), QStringLiteral("Quarvel 2024-0001") },
        { TSym::bsCode128, QStringLiteral("123456"), QStringLiteral("123456") },
        { TSym::bsEAN13, QStringLiteral("590123412345"), QStringLiteral("5901234123457") },
        { TSym::bsEAN8, QStringLiteral("9638507"), QStringLiteral("96385074") },
        { TSym::bsUPCA, QStringLiteral("03600029145"), QStringLiteral("036000291452") },
    };
    // A long text at H, so that a logo hole in it leaves enough error correction.
    const QString Long = QStringLiteral("https://quarvel.example/barcodes?shape=%1&logo=%2");
    for (const TShape Shape : { TShape::qmsSquare, TShape::qmsRounded, TShape::qmsDots })
        for (const bool Logo : { false, true }) {
            const QString Text = Long.arg(int(Shape)).arg(Logo);
            Result.push_back({ TSym::bsQRCode, Text, Text, Shape, Logo });
        }
    return Result;
}

void Configure(TQuarvelBarcode& Code, const TSymbolCase& C, fw::TBitmap& Logo)
{
    Code.SetSymbology(C.Symbology);
    Code.SetText(C.Text);
    Code.SetModuleShape(C.Shape);
    Code.SetErrorLevel(C.Logo ? TQuarvelQRErrorLevel::qelHigh : TQuarvelQRErrorLevel::qelMedium);
    Code.SetLogo(C.Logo ? &Logo : nullptr);
    Code.SetSize(C.Symbology == TSym::bsQRCode ? 160 : 320, 160);
}

} // namespace

TEST(BarcodeReadBackTest, OutsideReadersReadEverySymbolBack)
{
    QTemporaryDir Dir;
    fw::TComponent Root(nullptr);
    auto* Code = new TQuarvelBarcode(&Root);
    fw::TBitmap Logo(24, 16);
    Logo.Clear(0xFF1060C0);
    const std::vector<TSymbolCase> All = Cases();
    QStringList Bitmaps, Svgs, Rasters;
    for (size_t I = 0; I < All.size(); ++I) {
        Configure(*Code, All[I], Logo);
        ASSERT_TRUE(Code->IsValid()) << Code->ErrorMessage().toStdString();
        Bitmaps << Dir.filePath(QStringLiteral("bitmap%1.png").arg(I));
        ASSERT_TRUE(Code->MakeBitmap(4)->SaveToFile(Bitmaps.back()));
        Svgs << Dir.filePath(QStringLiteral("symbol%1.svg").arg(I));
        Rasters << Dir.filePath(QStringLiteral("symbol%1.png").arg(I));
        Code->SaveToSVG(Svgs.back(), 4);
    }

    const TOracleRun XmlLint = RunOracle(QStringLiteral("xmllint"), QStringList { QStringLiteral("--noout") } + Svgs);
    if (XmlLint.Ran)
        EXPECT_TRUE(XmlLint.Output.isEmpty());
    const TOracleRun Rendered = RasteriseSVGs(Svgs, Rasters);
    if (!Rendered.Ran)
        GTEST_SKIP() << Rendered.Missing.toStdString();
    const TDecodeResults Read = DecodeWithOutsideReaders(Bitmaps + Rasters);
    if (!Read.Missing.isEmpty())
        GTEST_SKIP() << Read.Missing.toStdString();
    if (!XmlLint.Ran)
        GTEST_SKIP() << XmlLint.Missing.toStdString();
    ASSERT_EQ(Read.ZBar.size(), 2 * qsizetype(All.size()));
    ASSERT_EQ(Read.ZXing.size(), 2 * qsizetype(All.size()));
    for (size_t I = 0; I < 2 * All.size(); ++I) {
        const TSymbolCase& C = All[I % All.size()];
        const char* From = I < All.size() ? "bitmap" : "SVG";
        EXPECT_EQ(Read.ZBar[qsizetype(I)], C.Expected) << From << " zbar " << C.Text.toStdString();
        EXPECT_EQ(Read.ZXing[qsizetype(I)], C.Expected) << From << " zxing " << C.Text.toStdString();
    }
}

TEST(BarcodeReadBackTest, NonASCIITextTravelsAsUTF8Bytes)
{
    // Byte mode carries UTF-8 without a character-set designator, so readers guess the charset:
    // ZXing takes it for UTF-8, while zbar guesses Shift JIS unless asked for the bare bytes.
    QTemporaryDir Dir;
    fw::TComponent Root(nullptr);
    auto* Code = new TQuarvelBarcode(&Root);
    Code->SetText(QStringLiteral("Gr\u00FC\u00DFe aus K\u00F6ln \u20AC \u65E5\u672C"));
    const QString File = Dir.filePath(QStringLiteral("utf8.png"));
    ASSERT_TRUE(Code->MakeBitmap(4)->SaveToFile(File));
    const TDecodeResults Read = DecodeWithOutsideReaders({ File });
    const TOracleRun Bytes = RunOracle(QStringLiteral("zbarimg"), { "--raw", "-q", "-Sbinary", File });
    if (!Read.Missing.isEmpty() || !Bytes.Ran)
        GTEST_SKIP() << Read.Missing.toStdString() << Bytes.Missing.toStdString();
    EXPECT_EQ(Read.ZXing.value(0), Code->Text());
    EXPECT_EQ(Bytes.Output, Code->Text().toUtf8());
}
