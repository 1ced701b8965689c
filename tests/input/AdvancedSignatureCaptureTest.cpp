// The signature pad: strokes from pointer input, clearing, the limits of its settings, the
// export in each format (checked by decoding what was written), the file written beside and
// renamed over the old one, and background pictures.

#include "controls/Quarvel.AdvancedButton.h"
#include "input/Quarvel.AdvancedSignatureCapture.h"

#include "framework/Bitmap.h"
#include "framework/Forms.h"
#include "framework/ImageList.h"
#include "framework/Shapes.h"

#include "tests/PixelProbe.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cmath>
#include <memory>

using namespace Quarvel;

namespace {

class SignatureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Pad = new TQuarvelAdvancedSignatureCapture(&Form);
        Pad->SetParent(&Form);
    }

    void Stroke(float X0, float Y0, float X1, float Y1, int Moves = 10)
    {
        Pad->PadMouseDown(nullptr, fw::TMouseButton::mbLeft, {}, X0, Y0);
        for (int I = 1; I <= Moves; ++I)
            Pad->PadMouseMove(
                nullptr, fw::TShiftState(fw::ssLeft), X0 + (X1 - X0) * I / Moves, Y0 + (Y1 - Y0) * I / Moves);
        Pad->PadMouseUp(nullptr, fw::TMouseButton::mbLeft, {}, X1, Y1);
    }

    QImage Decode(const QByteArray& Data) const
    {
        QImage Image;
        Image.loadFromData(Data);
        return Image;
    }

    fw::TForm Form { nullptr };
    TQuarvelAdvancedSignatureCapture* Pad = nullptr;
};

} // namespace

TEST_F(SignatureTest, MovesOfMoreThanOnePixelBecomePoints)
{
    EXPECT_FALSE(Pad->HasSignatureData());
    int Started = 0;
    Pad->SetOnSignatureStarted(fw::TNotifyEvent([&](fw::TObject*) { ++Started; }));
    Pad->PadMouseDown(nullptr, fw::TMouseButton::mbLeft, {}, 10, 10);
    for (int I = 1; I <= 6; ++I) // half-pixel moves: every third position is taken
        Pad->PadMouseMove(nullptr, fw::TShiftState(fw::ssLeft), 10 + 0.5f * I, 10);
    Pad->PadMouseMove(nullptr, {}, 50, 50); // no button held: ignored
    Pad->PadMouseUp(nullptr, fw::TMouseButton::mbLeft, {}, 13, 10);
    ASSERT_EQ(Pad->Strokes().size(), 1);
    const auto& Points = Pad->Strokes()[0];
    ASSERT_EQ(Points.size(), 3);
    EXPECT_FLOAT_EQ(Points[1].X, 11.5f);
    EXPECT_FLOAT_EQ(Points[2].X, 13);
    EXPECT_EQ(Started, 1);
    EXPECT_TRUE(Pad->HasSignatureData());

    // A click without moving keeps a one-point stroke: it counts, though it draws nothing.
    Pad->Clear();
    Pad->PadMouseDown(nullptr, fw::TMouseButton::mbLeft, {}, 5, 5);
    Pad->PadMouseUp(nullptr, fw::TMouseButton::mbLeft, {}, 5, 5);
    EXPECT_TRUE(Pad->HasSignatureData());
}

TEST_F(SignatureTest, CapturedEventGetsTheImageAndClearButtonEmptiesThePad)
{
    QByteArray Captured;
    qint64 Position = -1;
    Pad->SetImageFormat(TSignatureImageFormat::sifPNG);
    Pad->SetOnSignatureCaptured(TSignatureCapturedEvent([&](fw::TObject*, QIODevice* Data) {
        Position = Data->pos();
        Captured = Data->readAll();
    }));
    int Cleared = 0;
    Pad->SetOnSignatureCleared(TSignatureClearedEvent([&](fw::TObject*) { ++Cleared; }));
    Stroke(20, 20, 200, 100);
    EXPECT_EQ(Position, 0);
    EXPECT_FALSE(Decode(Captured).isNull());

    Pad->ClearButtonControl()->Click();
    EXPECT_FALSE(Pad->HasSignatureData());
    EXPECT_EQ(Cleared, 1);
    EXPECT_EQ(Pad->ClearButtonControl()->Text(), QStringLiteral("Clear"));
    EXPECT_EQ(Pad->ClearButtonControl()->Align(), fw::TAlignLayout::Bottom);
}

TEST_F(SignatureTest, SettingsKeepTheirLimits)
{
    Pad->SetPenThickness(0.1f);
    EXPECT_FLOAT_EQ(Pad->PenThickness(), 0.5f);
    Pad->SetBackgroundTextSize(4);
    EXPECT_FLOAT_EQ(Pad->BackgroundTextSize(), 8);
    Pad->SetImageQuality(0);
    EXPECT_EQ(Pad->ImageQuality(), 1);
    Pad->SetImageQuality(150);
    EXPECT_EQ(Pad->ImageQuality(), 100);
    Pad->SetBorderThickness(-2);
    EXPECT_FLOAT_EQ(Pad->BorderThickness(), 0);
}

TEST_F(SignatureTest, EmptyPadSavesNothingAndExportsThePrompt)
{
    QBuffer Buffer;
    Buffer.open(QIODevice::ReadWrite);
    EXPECT_FALSE(Pad->SaveSignatureToStream(&Buffer, TSignatureImageFormat::sifPNG));
    EXPECT_EQ(Buffer.size(), 0);
    EXPECT_FALSE(Pad->SaveSignatureToStream(nullptr, TSignatureImageFormat::sifPNG));

    std::unique_ptr<fw::TBitmap> Image = Pad->GetSignatureAsBitmap();
    ASSERT_FALSE(Image->IsEmpty());
    EXPECT_EQ(PixelAt(*Image, 2, 2), 0xFFFFFFFFu);
    bool PromptSeen = false; // light grey text somewhere in the middle row
    for (int X = 0; X < Image->Width() && !PromptSeen; ++X)
        PromptSeen = PixelAt(*Image, X, Image->Height() / 2) != 0xFFFFFFFFu;
    EXPECT_TRUE(PromptSeen);
}

// Regression: every format was written as PNG and ImageQuality was never read.
TEST_F(SignatureTest, EachFormatIsEncodedAsAskedAndDecodesToThePadsSize)
{
    Stroke(20, 50, 300, 50);
    const struct {
        TSignatureImageFormat Format;
        const char* Magic;
    } Cases[] = {
        { TSignatureImageFormat::sifPNG, "\x89PNG" },
        { TSignatureImageFormat::sifJPEG, "\xFF\xD8\xFF" },
        { TSignatureImageFormat::sifBMP, "BM" },
    };
    for (const auto& C : Cases) {
        QBuffer Buffer;
        Buffer.open(QIODevice::ReadWrite);
        ASSERT_TRUE(Pad->SaveSignatureToStream(&Buffer, C.Format));
        EXPECT_TRUE(Buffer.data().startsWith(QByteArray(C.Magic))) << C.Magic;
        const QImage Image = Decode(Buffer.data());
        ASSERT_FALSE(Image.isNull());
        EXPECT_EQ(Image.width(), int(Pad->SignatureCanvas()->Width()));
        EXPECT_EQ(Image.height(), int(Pad->SignatureCanvas()->Height()));
        EXPECT_LT(qGray(Image.pixel(150, 50)), 80); // the stroke
        EXPECT_GT(qGray(Image.pixel(150, 10)), 200); // the white pad
    }
    QBuffer Low, High;
    Low.open(QIODevice::ReadWrite);
    High.open(QIODevice::ReadWrite);
    Pad->SetImageQuality(5);
    Pad->SaveSignatureToStream(&Low, TSignatureImageFormat::sifJPEG);
    Pad->SetImageQuality(100);
    Pad->SaveSignatureToStream(&High, TSignatureImageFormat::sifJPEG);
    EXPECT_LT(Low.size(), High.size());
}

// Regression: the export copied the strokes as the pad last painted them, so a pad never painted
// exported no signature at all.
TEST_F(SignatureTest, ExportDrawsTheStrokesOfAPadNeverPainted)
{
    Stroke(20, 60, 380, 60);
    std::unique_ptr<fw::TBitmap> Image = Pad->GetSignatureAsBitmap();
    EXPECT_EQ(PixelAt(*Image, 200, 60), 0xFF000000u);
}

TEST_F(SignatureTest, FileExportWritesAValidPngAndRefusesAMissingFolder)
{
    QTemporaryDir Dir;
    Stroke(10, 10, 100, 100);
    const QString Path = Dir.filePath(QStringLiteral("sig.png"));
    ASSERT_TRUE(Pad->SaveSignatureToFile(Path, TSignatureImageFormat::sifPNG));
    EXPECT_FALSE(QImage(Path).isNull());
    EXPECT_FALSE(
        Pad->SaveSignatureToFile(Dir.filePath(QStringLiteral("no/such/dir/x.png")), TSignatureImageFormat::sifPNG));
    const QString Checker = QStandardPaths::findExecutable(QStringLiteral("pngcheck"));
    if (!Checker.isEmpty()) {
        EXPECT_EQ(QProcess::execute(Checker, { QStringLiteral("-q"), Path }), 0);
    }
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files).size(), 1); // no temporary file left behind
}

// Regression: the file was replaced before the write succeeded, so a failed export destroyed the
// previous signature.
TEST_F(SignatureTest, FailedFileExportLeavesTheOldFileWhole)
{
    QTemporaryDir Dir;
    const QString Path = Dir.filePath(QStringLiteral("sig.png"));
    {
        QFile Old(Path);
        ASSERT_TRUE(Old.open(QIODevice::WriteOnly));
        Old.write("previous signature");
    }
    Stroke(10, 10, 100, 100);
    Pad->SetSize(0, 0); // nothing left to compose: the write fails
    EXPECT_FALSE(Pad->SaveSignatureToFile(Path, TSignatureImageFormat::sifPNG));
    QFile Old(Path);
    ASSERT_TRUE(Old.open(QIODevice::ReadOnly));
    EXPECT_EQ(Old.readAll(), QByteArray("previous signature"));
}

TEST_F(SignatureTest, BackgroundPicturesLoadFromEachFormatAndACorruptOneRaises)
{
    QTemporaryDir Dir;
    QImage Picture(40, 20, QImage::Format_RGB32);
    Picture.fill(QColor(0, 0, 255));
    for (const char* Format : { "PNG", "JPEG", "BMP" }) {
        const QString Path = Dir.filePath(QStringLiteral("bg.") + QString::fromLatin1(Format).toLower());
        ASSERT_TRUE(Picture.save(Path, Format));
        Pad->SetBackgroundType(TSignatureBackgroundType::sbtColor);
        Pad->LoadBackgroundFromFile(Path);
        EXPECT_EQ(Pad->BackgroundType(), TSignatureBackgroundType::sbtBitmap) << Format;
        std::unique_ptr<fw::TBitmap> Image = Pad->GetSignatureAsBitmap();
        const fw::TAlphaColor Middle = PixelAt(*Image, Image->Width() / 2, Image->Height() / 2);
        EXPECT_GT(Middle & 0xFF, 0xE0u) << Format; // blue stretched over the pad
        EXPECT_LT((Middle >> 16) & 0xFF, 0x20u) << Format;
    }

    Pad->SetBackgroundType(TSignatureBackgroundType::sbtColor);
    Pad->LoadBackgroundFromFile(Dir.filePath(QStringLiteral("missing.png"))); // ignored
    EXPECT_EQ(Pad->BackgroundType(), TSignatureBackgroundType::sbtColor);
    const QString Corrupt = Dir.filePath(QStringLiteral("bad.png"));
    {
        QFile F(Corrupt);
        ASSERT_TRUE(F.open(QIODevice::WriteOnly));
        F.write("\x89PNG\r\n\x1a\n garbage");
    }
    EXPECT_THROW(Pad->LoadBackgroundFromFile(Corrupt), fw::Exception);

    QBuffer Stream;
    Stream.open(QIODevice::ReadWrite);
    Picture.save(&Stream, "PNG"); // left at its end: loading rewinds
    Pad->LoadBackgroundFromStream(&Stream);
    EXPECT_EQ(Pad->BackgroundType(), TSignatureBackgroundType::sbtBitmap);
    Pad->SetSize(300, 150); // the picture stays, stretched
    std::unique_ptr<fw::TBitmap> Image = Pad->GetSignatureAsBitmap();
    EXPECT_EQ(PixelAt(*Image, 5, 5) & 0xFFFFFF, 0x0000FFu);
}

// Regression: the clear button's image list was a plain link that outlived a freed list.
TEST_F(SignatureTest, FreedImageListIsUnlinkedFromTheClearButton)
{
    auto* Images = new fw::TImageList(&Form);
    Pad->ClearButton()->SetImageList(Images);
    EXPECT_EQ(Pad->ClearButtonControl()->ImageSettings()->ImageList(), Images);
    delete Images;
    EXPECT_EQ(Pad->ClearButton()->ImageList(), nullptr);
    EXPECT_EQ(Pad->ClearButtonControl()->ImageSettings()->ImageList(), nullptr);
}

TEST_F(SignatureTest, PromptFollowsThePadsDrawingAreaAfterAResize)
{
    // Fault mended: the prompt was rendered when the pad resized, before its drawing area took
    // the new size, so a pad laid out by a grid stretched a prompt made for its old size.
    const float Sizes[][2] = { { 300, 170 }, { 480, 120 }, { 120, 200 } };
    for (const auto& S : Sizes) {
        Pad->SetBounds(0, 0, S[0], S[1]);
        std::unique_ptr<fw::TBitmap>(Pad->MakeScreenshot());
        const fw::TPaintBox* Area = Pad->SignatureCanvas();
        EXPECT_EQ(Pad->BackgroundBitmap()->Width(), int32_t(Area->Width())) << S[0];
        EXPECT_EQ(Pad->BackgroundBitmap()->Height(), int32_t(Area->Height())) << S[1];
    }
}
