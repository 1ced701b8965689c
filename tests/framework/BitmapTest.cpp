// TBitmap: sizes, pixel access through Map/Unmap, copies, thumbnails, and the codecs.

#include "framework/Bitmap.h"

#include "tests/PixelProbe.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>

using namespace fw;

namespace {

// Writes every pixel of the bitmap through one write map, taking each colour from ColorAt. ColorAt
// is a plain function pointer, so only lambdas without captures can be passed. A failed Map ends
// Fill alone: the test is marked failed, but its caller carries on.
void Fill(TBitmap& B, TAlphaColor (*ColorAt)(int X, int Y))
{
    TBitmapData D;
    ASSERT_TRUE(B.Map(TMapAccess::Write, D));
    for (int Y = 0; Y < D.Height; ++Y)
        for (int X = 0; X < D.Width; ++X)
            D.SetPixel(X, Y, ColorAt(X, Y));
    B.Unmap(D);
}

// Gives each coordinate its own opaque colour, so a shifted or swapped copy shows up. Pixel (2, 1)
// is 0xFF281440: red 40, green 20, blue 64. Full alpha keeps the values exact in premultiplied
// storage. Coordinates must stay at 12 or below, since 13 * 20 no longer fits in a byte.
TAlphaColor Pattern(int X, int Y)
{
    return 0xFF000000u | uint32_t(X * 20) << 16 | uint32_t(Y * 20) << 8 | 0x40;
}

} // namespace

TEST(Bitmap, SizesTruncateAndRefuseTheImpossible)
{
    TBitmap B;
    EXPECT_TRUE(B.IsEmpty());
    // Rounding to nearest would give a width of 11, so 10 shows that the fraction is dropped.
    B.SetSize(TSizeF(10.9f, 5.2f));
    EXPECT_EQ(B.Width(), 10);
    EXPECT_EQ(B.Height(), 5);
    EXPECT_EQ(PixelAt(B, 3, 3), 0u) << "new pixels are transparent";

    const struct {
        int W, H;
    } Refused[] = {
        { 100000, 100000 }, // beyond Qt's allocation limit
        { -5, 10 },
        { 10, 0 },
        { 0x7FFFFFFF, 2 },
    };
    for (const auto& C : Refused) {
        // A good size is set first, so that the emptiness checked below comes from the refused
        // call and not from the case before.
        B.SetSize(10, 5);
        B.SetSize(C.W, C.H);
        EXPECT_TRUE(B.IsEmpty()) << C.W << "x" << C.H;
        EXPECT_EQ(B.Width(), 0);
    }
}

TEST(Bitmap, SetAndGetPixelRoundTripStraightColours)
{
    TBitmap B(4, 1);
    const TAlphaColor Colors[] = {
        0xFFFF8000, // opaque
        0x80FF0000, // half transparent: stored premultiplied, read back straight
        0x00000000, // transparent
        0x40123456,
    };
    TBitmapData D;
    ASSERT_TRUE(B.Map(TMapAccess::ReadWrite, D));
    EXPECT_EQ(D.BytesPerPixel, 4);
    // Four pixels of 4 bytes need 16 bytes; a row may be padded beyond that, hence no exact match.
    EXPECT_GE(D.Pitch, 16);
    for (int X = 0; X < 4; ++X)
        D.SetPixel(X, 0, Colors[X]);
    // Red 255 at alpha 128 is stored as 255 * 128 / 255 = 128, which is 0x80.
    EXPECT_EQ(D.GetPixelRaw(1, 0), 0x80800000u) << "raw pixels are premultiplied";
    for (int X = 0; X < 4; ++X) {
        const TAlphaColorRec Got(D.GetPixel(X, 0)), Want(Colors[X]);
        EXPECT_EQ(Got.A, Want.A);
        // Premultiplying rounds to whole steps. At alpha 64 one stored step is about 255 / 64, or
        // 4, in the straight colour, so translucent colours get that tolerance while opaque ones
        // must match exactly.
        EXPECT_NEAR(Got.R, Want.R, Want.A < 255 ? 4 : 0);
        EXPECT_NEAR(Got.G, Want.G, Want.A < 255 ? 4 : 0);
        EXPECT_NEAR(Got.B, Want.B, Want.A < 255 ? 4 : 0);
    }
    // Outside the bitmap: nothing to read, nothing written.
    EXPECT_EQ(D.GetPixel(4, 0), 0u);
    EXPECT_EQ(D.GetPixel(-1, 0), 0u);
    D.SetPixel(0, 1, TAlphaColors::Red);
    EXPECT_EQ(D.GetScanline(1), nullptr);
    B.Unmap(D);
}

TEST(Bitmap, OnlyWritingMapsNotify)
{
    TBitmap B(2, 2);
    int Changes = 0;
    B.SetOnChange([&](TObject*) { ++Changes; });
    TBitmapData D;
    ASSERT_TRUE(B.Map(TMapAccess::Read, D));
    D.SetPixel(0, 0, TAlphaColors::Red); // ignored: the map is read-only
    B.Unmap(D);
    EXPECT_EQ(Changes, 0);
    EXPECT_EQ(PixelAt(B, 0, 0), 0u);
    // No pixel is touched here, yet one change is counted: the access mode decides about the
    // notification, not a comparison of pixels.
    ASSERT_TRUE(B.Map(TMapAccess::Write, D));
    B.Unmap(D);
    EXPECT_EQ(Changes, 1);
    TBitmap Empty;
    EXPECT_FALSE(Empty.Map(TMapAccess::Read, D));
}

TEST(Bitmap, AssignIsADeepCopy)
{
    TBitmap A(3, 3);
    A.Clear(TAlphaColors::Blue);
    A.SetBitmapScale(2);
    TBitmap B;
    B.Assign(&A);
    EXPECT_EQ(B.Width(), 3);
    EXPECT_EQ(B.BitmapScale(), 2);
    // Painting the copy after Assign must leave the source blue; shared pixels would turn both
    // red.
    Fill(B, [](int, int) { return TAlphaColors::Red; });
    EXPECT_EQ(PixelAt(A, 1, 1), TAlphaColors::Blue);
    EXPECT_EQ(PixelAt(B, 1, 1), TAlphaColors::Red);
}

TEST(Bitmap, CanvasIsTheSameObjectAndSurvivesResizing)
{
    TBitmap B(10, 10);
    TCanvas* Canvas = B.Canvas();
    EXPECT_EQ(B.Canvas(), Canvas);
    ASSERT_TRUE(Canvas->BeginScene());
    B.SetSize(20, 20); // ends the scene rather than painting into freed pixels
    EXPECT_EQ(Canvas->BeginSceneCount(), 0);
    // The canvas pointer taken before the resize has to paint into the new pixels. Pixel (19, 19),
    // read below, did not exist in the 10 x 10 bitmap.
    ASSERT_TRUE(Canvas->BeginScene());
    Canvas->Fill()->SetColor(TAlphaColors::Lime);
    Canvas->FillRect(TRectF(0, 0, 20, 20), 1);
    Canvas->EndScene();
    EXPECT_EQ(PixelAt(B, 19, 19), TAlphaColors::Lime);
}

TEST(Bitmap, CopyFromBitmapClipsToBothImages)
{
    TBitmap Source(4, 4), Dest(5, 5);
    Fill(Source, Pattern);
    // Source columns 1 to 3 would go to columns 3 to 5, but Dest ends at column 4; the rows behave
    // the same.
    Dest.CopyFromBitmap(Source, TRect { 1, 1, 4, 4 }, 3, 3); // only 2x2 of the 3x3 block fits
    EXPECT_EQ(PixelAt(Dest, 3, 3), Pattern(1, 1));
    EXPECT_EQ(PixelAt(Dest, 4, 4), Pattern(2, 2));
    EXPECT_EQ(PixelAt(Dest, 2, 2), 0u);
    Dest.CopyFromBitmap(Source, TRect { -2, -2, 2, 2 }, 0, 0); // the part outside the source is skipped
    // The block starts at -2 and is placed at 0, so source (0, 0) lands on (2, 2). Skipped pixels
    // keep their place in the block instead of pulling the rest towards the corner.
    EXPECT_EQ(PixelAt(Dest, 2, 2), Pattern(0, 0));
    EXPECT_EQ(PixelAt(Dest, 0, 0), 0u);
    Dest.CopyFromBitmap(Source, TRect { 0, 0, 4, 4 }, 100, 100); // entirely outside: nothing
}

TEST(Bitmap, ThumbnailFitsAndCentres)
{
    TBitmap Wide(100, 50);
    Wide.Clear(TAlphaColors::Red);
    // The scale is 20 / 100 = 0.2, so the picture is 20 x 10 and leaves a transparent band of (20
    // - 10) / 2 = 5 rows above and below.
    const std::unique_ptr<TBitmap> Thumb = Wide.CreateThumbnail(20, 20);
    EXPECT_EQ(Thumb->Width(), 20);
    EXPECT_EQ(Thumb->Height(), 20);
    EXPECT_EQ(PixelAt(*Thumb, 10, 10), TAlphaColors::Red);
    EXPECT_EQ(PixelAt(*Thumb, 10, 1), 0u) << "band above the 20x10 image";
}

TEST(Bitmap, PngRoundTripsThroughFilesAndStreams)
{
    TBitmap Original(5, 4);
    Fill(Original, Pattern);
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    const QString File = Dir.filePath(QStringLiteral("image.png"));
    ASSERT_TRUE(Original.SaveToFile(File));

    TBitmap FromFile;
    ASSERT_TRUE(FromFile.LoadFromFile(File));
    QBuffer Buffer;
    Buffer.open(QIODevice::ReadWrite);
    ASSERT_TRUE(Original.SaveToStream(&Buffer));
    // Saving leaves the buffer's position behind the written data, so it must be rewound before
    // loading.
    Buffer.seek(0);
    TBitmap FromStream;
    ASSERT_TRUE(FromStream.LoadFromStream(&Buffer));

    for (TBitmap* Loaded : { &FromFile, &FromStream }) {
        ASSERT_EQ(Loaded->Width(), 5);
        ASSERT_EQ(Loaded->Height(), 4);
        // Both ways of loading must end in the premultiplied format, whatever layout the decoder
        // delivered.
        EXPECT_EQ(Loaded->Image().format(), QImage::Format_ARGB32_Premultiplied);
        for (int Y = 0; Y < 4; ++Y)
            for (int X = 0; X < 5; ++X)
                EXPECT_EQ(PixelAt(*Loaded, X, Y), Pattern(X, Y));
    }
}

TEST(Bitmap, FailedLoadsLeaveTheBitmapAlone)
{
    TBitmap B(3, 3);
    B.Clear(TAlphaColors::Blue);
    QTemporaryDir Dir;
    EXPECT_FALSE(B.LoadFromFile(Dir.filePath(QStringLiteral("missing.png"))));
    QBuffer Garbage;
    // The data must be set before opening, because QBuffer ignores setData while it is open.
    Garbage.setData("not an image at all");
    Garbage.open(QIODevice::ReadOnly);
    EXPECT_FALSE(B.LoadFromStream(&Garbage));
    EXPECT_FALSE(B.LoadFromStream(nullptr));
    // Size and colour are checked after all three failures, so none of them may have cleared or
    // replaced the pixels.
    EXPECT_EQ(B.Width(), 3);
    EXPECT_EQ(PixelAt(B, 1, 1), TAlphaColors::Blue);
    TBitmap Empty;
    EXPECT_FALSE(Empty.SaveToFile(Dir.filePath(QStringLiteral("empty.png"))));
}
