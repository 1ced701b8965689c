// The advanced image: display rectangles of every mode, circle placement and mask, trimming,
// sources that fail, tiling, borders and the style controller.

#include "controls/Quarvel.AdvancedImage.h"

#include "../PixelProbe.h"
#include "core/Quarvel.StyleController.h"

#include "framework/Bitmap.h"
#include "framework/Canvas.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace Quarvel;
using enum TQuarvelImageDisplayMode;

namespace {

/// A W x H bitmap filled with Color, with a fully transparent frame of Frame pixels.
std::unique_ptr<fw::TBitmap> MakePicture(int32_t W, int32_t H, fw::TAlphaColor Color, int32_t Frame = 0)
{
    // The bitmap starts fully transparent and only the inner area is painted, so a frame of 10 on
    // 100 x 100 leaves 80 x 80 opaque. A frame of half the size or more paints nothing. If mapping
    // fails, the picture comes back transparent.
    auto B = std::make_unique<fw::TBitmap>(W, H);
    B->Clear(0);
    fw::TBitmapData Data;
    if (B->Map(fw::TMapAccess::Write, Data)) {
        for (int32_t Y = Frame; Y < H - Frame; ++Y)
            for (int32_t X = Frame; X < W - Frame; ++X)
                Data.SetPixel(X, Y, Color);
        B->Unmap(Data);
    }
    return B;
}

// The image has no owner, so the unique_ptr alone deletes it after each test.
struct TImageFixture : ::testing::Test {
    std::unique_ptr<TQuarvelAdvancedImage> Image = std::make_unique<TQuarvelAdvancedImage>(nullptr);
};

} // namespace

// Fits a 400 x 100 picture into the 200 x 150 control. Proportional scales by min(200/400,
// 150/100) = 0.5, giving 200 x 50 with its top at 50. Stretch first takes a margin of 7.5, 5 % of
// the shorter side, so the scale is 185/400 and the height 46.25. Actual size centres without
// scaling, hence the left edge at (200 - 400) / 2 = -100.
TEST_F(TImageFixture, DisplayRectangleOfEachMode)
{
    ASSERT_FLOAT_EQ(Image->Width(), 200);
    ASSERT_FLOAT_EQ(Image->Height(), 150);
    // The temporary picture is destroyed when this statement ends, so the image must take a copy
    // of it.
    Image->SetBitmap(MakePicture(400, 100, 0xFFFF0000).get());
    const struct {
        TQuarvelImageDisplayMode Mode;
        fw::TRectF Expected;
    } Cases[] = {
        { idmProportional, fw::TRectF(0, 50, 200, 100) },
        { idmStretchToFit, fw::TRectF(7.5f, 51.875f, 192.5f, 98.125f) }, // a 5 % margin
        { idmActualSize, fw::TRectF(-100, 25, 300, 125) }, // larger than the control
        { idmCenter, fw::TRectF(-100, 25, 300, 125) },
        { idmFill, fw::TRectF(0, 0, 200, 150) },
        { idmTile, fw::TRectF(0, 0, 200, 150) },
    };
    for (const auto& C : Cases) {
        Image->SetDisplayMode(C.Mode);
        const fw::TRectF R = Image->DisplayRect();
        SCOPED_TRACE(int(C.Mode));
        EXPECT_NEAR(R.Left, C.Expected.Left, 1e-3);
        EXPECT_NEAR(R.Top, C.Expected.Top, 1e-3);
        EXPECT_NEAR(R.Right, C.Expected.Right, 1e-3);
        EXPECT_NEAR(R.Bottom, C.Expected.Bottom, 1e-3);
    }
    // Only left and top are padded, so an offset applied to the wrong side would show in the
    // result.
    Image->ImagePadding()->SetRect(fw::TRectF(10, 20, 0, 0));
    Image->SetDisplayMode(idmFill);
    EXPECT_EQ(Image->DisplayRect(), fw::TRectF(10, 20, 200, 150));
}

// The circle's square comes from the control, not from the 4:1 picture: 150 less two margins of
// 7.5 is 135. Centred it starts at (200 - 135) / 2 = 32.5, and on the right at 200 - 7.5 - 135 =
// 57.5.
TEST_F(TImageFixture, CirclesSitBySquareAndAlignment)
{
    Image->SetBitmap(MakePicture(400, 100, 0xFFFF0000).get());
    Image->SetImageShape(TQuarvelImageShape::isCircle);
    Image->SetDisplayMode(idmStretchToFit);
    const struct {
        TQuarvelCircleAlignment Align;
        float X;
    } Cases[] = { { TQuarvelCircleAlignment::caCenter, 32.5f }, { TQuarvelCircleAlignment::caLeft, 7.5f },
        { TQuarvelCircleAlignment::caRight, 57.5f } };
    for (const auto& C : Cases) {
        Image->SetCircleAlignment(C.Align);
        const fw::TRectF R = Image->DisplayRect();
        EXPECT_FLOAT_EQ(R.Left, C.X);
        EXPECT_FLOAT_EQ(R.Top, 7.5f);
        EXPECT_FLOAT_EQ(R.Width(), 135);
        EXPECT_FLOAT_EQ(R.Height(), 135);
    }
    EXPECT_FLOAT_EQ(Image->XRadius(), 75); // the rectangle's own corners follow the shape
}

TEST_F(TImageFixture, CircleMaskCutsCornersAndSoftensTheRim)
{
    std::unique_ptr<fw::TBitmap> B = MakePicture(20, 20, 0xFFFFFFFF);
    ApplyCircleMask(*B);
    EXPECT_EQ(PixelAt(*B, 0, 0), 0u);
    EXPECT_EQ(PixelAt(*B, 10, 10), 0xFFFFFFFFu);
    // The pixel's centre, (3.5, 2.5), lies about 9.92 from the circle's centre at (10, 10). With a
    // radius of 10 the rim runs through the pixel, so its alpha must be partial.
    const fw::TAlphaColor Rim = PixelAt(*B, 3, 2); // about half inside the circle
    EXPECT_GT(Rim >> 24, 0u);
    EXPECT_LT(Rim >> 24, 255u);

    Image->SetSize(100, 100);
    Image->SetBitmap(MakePicture(50, 50, 0xFF0000FF).get());
    Image->SetImageShape(TQuarvelImageShape::isCircle);
    Image->SetDisplayMode(idmFill);
    // Repeats the check through real painting. The screenshot belongs to the caller, hence the
    // unique_ptr. In the 100 x 100 shot, pixel (2, 2) is about 67 from the centre, beyond the
    // radius of 50.
    std::unique_ptr<fw::TBitmap> Shot(Image->MakeScreenshot());
    EXPECT_EQ(PixelAt(*Shot, 50, 50), 0xFF0000FFu);
    EXPECT_EQ(PixelAt(*Shot, 2, 2) >> 24, 0u);
}

TEST_F(TImageFixture, TransparentMarginsAreTrimmedOnArrival)
{
    Image->SetBitmap(MakePicture(100, 100, 0xFF00FF00, 10).get());
    EXPECT_EQ(Image->Bitmap()->Width(), 80);
    EXPECT_EQ(Image->Bitmap()->Height(), 80);
    // The new corner is the pixel that was at (10, 10), so the cut removed the frame exactly.
    EXPECT_EQ(PixelAt(*Image->Bitmap(), 0, 0), 0xFF00FF00u);
    // With a frame of 15 on 30 pixels no opaque bounds exist. The picture then keeps its full size
    // instead of shrinking to nothing.
    auto Empty = MakePicture(30, 30, 0xFF000000, 15); // nothing opaque at all
    Image->SetBitmap(Empty.get());
    EXPECT_EQ(Image->Bitmap()->Width(), 30);
}

// The 40-pixel width marks the first picture: as long as it reads 40, a failed load has replaced
// nothing. Both entry points, SetFileName and LoadFromFile, have to swallow the failure without
// throwing.
TEST_F(TImageFixture, SourcesThatFailLeaveThePictureAsItWas)
{
    auto Mine = MakePicture(40, 30, 0xFFFF0000);
    Image->SetFileName(QStringLiteral("picked.png"));
    Image->SetBitmap(Mine.get());
    EXPECT_TRUE(Image->FileName().isEmpty()); // assigning a bitmap clears the file name
    EXPECT_EQ(Mine->Width(), 40); // the caller keeps its own bitmap
    QTemporaryDir Dir;
    const QString Missing = Dir.filePath(QStringLiteral("missing.png"));
    const QString Broken = Dir.filePath(QStringLiteral("broken.png"));
    QFile F(Broken);
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    // The bytes begin like a PNG signature but hold no valid image, so this covers a file that
    // opens and then fails to decode, unlike the missing one.
    F.write("\x89PNG not really a picture");
    F.close();
    for (const QString& Name : { Missing, Broken }) {
        EXPECT_NO_THROW(Image->SetFileName(Name));
        EXPECT_NO_THROW(Image->LoadFromFile(Name));
        EXPECT_EQ(Image->Bitmap()->Width(), 40);
    }
    const QString Good = Dir.filePath(QStringLiteral("good.png"));
    ASSERT_TRUE(MakePicture(12, 8, 0xFF0000FF)->SaveToFile(Good));
    Image->LoadFromFile(Good);
    // A width of 12 shows that loading still works after the failures.
    EXPECT_EQ(Image->Bitmap()->Width(), 12);
    Image->SetImageIndex(-1); // keeps the picture
    EXPECT_FALSE(Image->Bitmap()->IsEmpty());
    Image->ClearImage();
    EXPECT_TRUE(Image->Bitmap()->IsEmpty());
    EXPECT_TRUE(Image->FileName().isEmpty());
}

TEST_F(TImageFixture, TilesRepeatAtNaturalSize)
{
    auto Tile = std::make_unique<fw::TBitmap>(10, 10);
    fw::TBitmapData Data;
    ASSERT_TRUE(Tile->Map(fw::TMapAccess::Write, Data));
    // The left half of the tile is red and the right half blue, so a pixel's colour tells its
    // column within the tile.
    for (int32_t Y = 0; Y < 10; ++Y)
        for (int32_t X = 0; X < 10; ++X)
            Data.SetPixel(X, Y, X < 5 ? 0xFFFF0000 : 0xFF0000FF);
    Tile->Unmap(Data);
    Image->SetSize(25, 25);
    Image->SetBitmap(Tile.get());
    Image->SetDisplayMode(idmTile);
    std::unique_ptr<fw::TBitmap> Shot(Image->MakeScreenshot());
    EXPECT_EQ(PixelAt(*Shot, 2, 2), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(*Shot, 12, 12), 0xFFFF0000u);
    // With tiles unscaled from the top left, the column is X modulo 10: 12 gives 2, red, and 17
    // gives 7, blue. In the 25-wide control the third tile shows only its first five columns, all
    // red.
    EXPECT_EQ(PixelAt(*Shot, 17, 22), 0xFF0000FFu);
    EXPECT_EQ(PixelAt(*Shot, 22, 2), 0xFFFF0000u); // the cut-off third column
}

// The inherited rectangle stroke draws the border for the rounded shape but must be off for a
// circle, or a rectangular outline would appear as well.
TEST_F(TImageFixture, BordersFollowShapeAndController)
{
    Image->SetImageShape(TQuarvelImageShape::isRoundedRect);
    Image->SetCornerRadius(12);
    Image->SetBorderVisible(true);
    EXPECT_EQ(Image->Stroke()->Kind(), fw::TBrushKind::Solid);
    EXPECT_FLOAT_EQ(Image->XRadius(), 12);
    Image->SetImageShape(TQuarvelImageShape::isCircle);
    EXPECT_EQ(Image->Stroke()->Kind(), fw::TBrushKind::None); // a circle draws its own outline

    TQuarvelStyleController Controller(nullptr);
    // The image's own border is on at this point, so a false result after attaching can only come
    // from the controller.
    Controller.AdvancedImageStyles()->SetBorderVisible(TQuarvelStyleBoolean::sbFalse);
    Controller.AdvancedImageStyles()->SetBorderColor(0xFF112233);
    Image->SetStyleController(&Controller);
    EXPECT_FALSE(Image->BorderVisible());
    EXPECT_EQ(Image->BorderColor(), 0xFF112233u);
    EXPECT_FLOAT_EQ(Image->BorderThickness(), 1); // unset values leave the image's own
    // The controller is a local and the fixture's image outlives it, so the link is cut before the
    // controller goes out of scope.
    Image->SetStyleController(nullptr);
}
