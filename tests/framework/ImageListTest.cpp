// Image lists: composing a destination from the right scale of its sources, the cache and the
// change notification, layer crops, descendants' own sources and bitmaps, and TGlyph.

#include "framework/ImageList.h"
#include "framework/Actions.h"
#include "framework/BitmapDecoders.h"
#include "framework/FormStreams.h"

#include "tests/PixelProbe.h"
#include "tests/TempFiles.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace fw;

namespace {

constexpr TAlphaColor Red = 0xFFFF0000;
constexpr TAlphaColor Green = 0xFF00FF00;
constexpr TAlphaColor Blue = 0xFF0000FF;

std::unique_ptr<TBitmap> Solid(int32_t W, int32_t H, TAlphaColor Color)
{
    auto B = std::make_unique<TBitmap>(W, H);
    B->Clear(Color);
    return B;
}

TAlphaColor Middle(TBitmap* B)
{
    return B ? PixelAt(*B, B->Width() / 2, B->Height() / 2) : 0;
}

class ImageListTest : public ::testing::Test {
protected:
    std::unique_ptr<TComponent> Owner = std::make_unique<TComponent>(nullptr);
    TImageList* List = new TImageList(Owner.get());

    /// A 16 px picture drawn red at scale 1 and blue at scale 2, so the pixels tell the scale used.
    int32_t AddTwoScale(const QString& Name)
    {
        auto One = Solid(16, 16, Red);
        auto Two = Solid(32, 32, Blue);
        return List->AddOrSet(Name, { 1, 2 }, { One.get(), Two.get() });
    }
};

TEST_F(ImageListTest, BitmapByIndexAndNameTakesTheRightScale)
{
    EXPECT_EQ(AddTwoScale(QStringLiteral("Star")), 0);
    auto Green16 = Solid(16, 16, Green);
    EXPECT_EQ(List->AddOrSet(QStringLiteral("Moon"), { 1 }, { Green16.get() }), 1);
    EXPECT_EQ(List->Count(), 2);
    EXPECT_EQ(List->Source()->IndexOf(QStringLiteral("moon")), 1);
    EXPECT_EQ(List->Source()->IndexOf(QStringLiteral("Sun")), -1);
    // The layer shows the whole picture, measured at scale 1.
    EXPECT_EQ(List->Destination()->Items(0)->Layers()->Items(0)->SourceRect()->Rect(), TRectF(0, 0, 16, 16));

    const struct {
        float Pixels;
        TAlphaColor Expected;
    } Cases[] = {
        { 16, Red }, // scale 1: the 16 px bitmap
        { 32, Blue }, // a 16 px image at scale 2 takes the 32 px bitmap
        { 24, Blue }, // between scales: the sharper bitmap, scaled down
        { 8, Red }, // below every scale: the smallest at or above it
        { 64, Blue }, // above every scale: the largest there is
    };
    for (const auto& C : Cases) {
        TBitmap* B = List->Bitmap(TSizeF(C.Pixels, C.Pixels), 0);
        ASSERT_NE(B, nullptr) << C.Pixels;
        EXPECT_EQ(B->Width(), int32_t(C.Pixels));
        EXPECT_EQ(Middle(B), C.Expected) << C.Pixels;
    }
    // The name finds the source, the source's destination shows it.
    EXPECT_EQ(Middle(List->Bitmap(TSizeF(32, 32), List->Source()->IndexOf(QStringLiteral("MOON")))), Green);

    EXPECT_EQ(List->Bitmap(TSizeF(16, 16), 2), nullptr);
    EXPECT_EQ(List->Bitmap(TSizeF(16, 16), -1), nullptr);
    EXPECT_EQ(List->Bitmap(TSizeF(0, 16), 0), nullptr);
    EXPECT_TRUE(List->BitmapExists(0));
    EXPECT_FALSE(List->BitmapExists(2));
}

TEST_F(ImageListTest, AddOrSetReplacesTheSourceAndKeepsItsDestination)
{
    AddTwoScale(QStringLiteral("Star"));
    auto Green8 = Solid(8, 8, Green);
    EXPECT_EQ(List->AddOrSet(QStringLiteral("STAR"), { 1 }, { Green8.get() }), 0);
    EXPECT_EQ(List->Count(), 1);
    EXPECT_EQ(List->Source()->Count(), 1);
    EXPECT_EQ(List->Source()->Items(0)->MultiResBitmap()->Count(), 1);
    EXPECT_EQ(List->Destination()->Items(0)->Layers()->Items(0)->SourceRect()->Rect(), TRectF(0, 0, 8, 8));
}

TEST_F(ImageListTest, ChangeClearsTheCacheAndReachesLinks)
{
    AddTwoScale(QStringLiteral("Star"));
    TImageLink Link;
    int Changes = 0;
    Link.SetOnChange(TNotifyEvent([&](TObject*) { ++Changes; }));
    Link.SetImages(List);

    TBitmap* First = List->Bitmap(TSizeF(16, 16), 0);
    EXPECT_EQ(List->Bitmap(TSizeF(16, 16), 0), First); // cached
    EXPECT_EQ(List->CacheCount(), 1);

    // Painting over a source bitmap is a change of the list: one report, a fresh picture.
    TBitmap* Source1 = List->Source()->Items(0)->MultiResBitmap()->ItemByScale(1, true, false)->Bitmap();
    Source1->Clear(Green);
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(List->CacheCount(), 0);
    EXPECT_EQ(Middle(List->Bitmap(TSizeF(16, 16), 0)), Green);

    // AddOrSet is one change however much it touches.
    AddTwoScale(QStringLiteral("Moon"));
    EXPECT_EQ(Changes, 2);
    List->Destination()->Items(1)->Layers()->Items(0)->SetName(QStringLiteral("Star"));
    EXPECT_EQ(Changes, 3);

    // The link is left empty when the list goes.
    delete List;
    EXPECT_EQ(Link.Images(), nullptr);
}

TEST_F(ImageListTest, LayerSourceRectCropsTheSource)
{
    // A 32 x 16 strip, red on the left half and blue on the right.
    auto Strip = Solid(32, 16, Red);
    Strip->Canvas()->BeginScene();
    Strip->Canvas()->ClearRect(TRectF(16, 0, 32, 16), Blue);
    Strip->Canvas()->EndScene();
    List->AddOrSet(QStringLiteral("Strip"), { 1 }, { Strip.get() });
    TLayer* Layer = List->Destination()->Items(0)->Layers()->Items(0);
    Layer->SourceRect()->SetRect(TRectF(16, 0, 32, 16));

    TBitmap* B = List->Bitmap(TSizeF(16, 16), 0);
    ASSERT_NE(B, nullptr);
    EXPECT_EQ(PixelAt(*B, 1, 1), Blue);
    EXPECT_EQ(PixelAt(*B, 14, 14), Blue);
    EXPECT_EQ(List->ImageSize(0), TSizeF(16, 16));
}

TEST_F(ImageListTest, LayersStackFirstAtTheBottom)
{
    auto Back = Solid(16, 16, Red);
    List->AddOrSet(QStringLiteral("Back"), { 1 }, { Back.get() });
    auto Dot = std::make_unique<TBitmap>(16, 16); // transparent but for a green middle
    Dot->Canvas()->BeginScene();
    Dot->Canvas()->ClearRect(TRectF(4, 4, 12, 12), Green);
    Dot->Canvas()->EndScene();
    List->AddOrSet(QStringLiteral("Dot"), { 1 }, { Dot.get() });
    TLayers* Layers = List->Destination()->Items(0)->Layers();
    Layers->Add()->SetName(QStringLiteral("Dot"));

    TBitmap* B = List->Bitmap(TSizeF(16, 16), 0);
    EXPECT_EQ(PixelAt(*B, 1, 1), Red);
    EXPECT_EQ(PixelAt(*B, 8, 8), Green);
    // A layer naming no source is skipped.
    Layers->Add()->SetName(QStringLiteral("Nothing"));
    EXPECT_EQ(PixelAt(*List->Bitmap(TSizeF(16, 16), 0), 8, 8), Green);
}

// A descendant with a source item class of its own and its own drawing for one image.
class TMarkedSourceItem : public TCustomSourceItem {
    Q_OBJECT
public:
    bool Marked = true;
};

class TDrawingImageList : public TImageList {
    Q_OBJECT
public:
    using TImageList::TImageList;
    int Drawn = 0;

protected:
    TSourceCollection* CreateSource() override { return new TSourceCollection(this, TItemClass<TMarkedSourceItem>()); }
    std::unique_ptr<TBitmap> DoBitmap(TSizeF ASize, int32_t Index) override
    {
        if (Index != 0)
            return TImageList::DoBitmap(ASize, Index);
        ++Drawn;
        return Solid(int32_t(ASize.Width), int32_t(ASize.Height), Green);
    }
};

TEST_F(ImageListTest, DescendantsBringSourceItemsAndDrawing)
{
    auto* Own = new TDrawingImageList(Owner.get());
    EXPECT_NE(qobject_cast<TMarkedSourceItem*>(Own->Source()->Add()), nullptr);
    Own->Destination()->Add();
    TBitmap* B = Own->Bitmap(TSizeF(100, 50), 0);
    ASSERT_NE(B, nullptr);
    EXPECT_EQ(B->Width(), 100);
    EXPECT_EQ(Middle(B), Green);
    Own->Bitmap(TSizeF(100, 50), 0);
    EXPECT_EQ(Own->Drawn, 1); // the list keeps what DoBitmap gave it
}

TEST_F(ImageListTest, GlyphPaintsItsImageFitted)
{
    auto Square = Solid(16, 16, Red);
    List->AddOrSet(QStringLiteral("Square"), { 1 }, { Square.get() });
    auto* Glyph = new TGlyph(Owner.get());
    EXPECT_FALSE(Glyph->HitTest());
    Glyph->SetSize(40, 20);
    Glyph->SetImages(List);

    std::unique_ptr<TBitmap> Shot(Glyph->MakeScreenshot());
    EXPECT_EQ(PixelAt(*Shot, 20, 10), 0u); // no image index yet: nothing
    Glyph->SetImageIndex(0);
    Shot.reset(Glyph->MakeScreenshot());
    // A square in a 40 x 20 box: 20 x 20, centred.
    EXPECT_EQ(PixelAt(*Shot, 20, 10), Red);
    EXPECT_EQ(PixelAt(*Shot, 11, 10), Red);
    EXPECT_EQ(PixelAt(*Shot, 5, 10), 0u);
    EXPECT_EQ(PixelAt(*Shot, 35, 10), 0u);

    delete List;
    EXPECT_EQ(Glyph->Images(), nullptr);
    Shot.reset(Glyph->MakeScreenshot());
    EXPECT_EQ(PixelAt(*Shot, 20, 10), 0u);
}

TEST_F(ImageListTest, GlyphFollowsItsActionsImageIndex)
{
    auto* Action = new TAction(Owner.get());
    Action->SetImageIndex(2);
    auto* Glyph = new TGlyph(Owner.get());
    Glyph->SetAction(Action);
    EXPECT_EQ(Glyph->ImageIndex(), 2);
    Action->SetImageIndex(4);
    EXPECT_EQ(Glyph->ImageIndex(), 4);
}

TEST_F(ImageListTest, StreamsKeepSourcesBitmapsAndLayers)
{
    RegisterClass<TImageList>();
    RegisterClass<TComponent>();
    Owner->SetName(QStringLiteral("Root"));
    List->SetName(QStringLiteral("Images1"));
    AddTwoScale(QStringLiteral("Star"));
    const QString Text = TWriter().WriteRootComponent(Owner.get());

    TComponent Copy(nullptr);
    TReader(Text).ReadRootComponent(&Copy);
    auto* CopyList = qobject_cast<TImageList*>(Copy.FindComponent(QStringLiteral("Images1")));
    ASSERT_NE(CopyList, nullptr) << Text.toStdString();
    ASSERT_EQ(CopyList->Count(), 1);
    EXPECT_EQ(CopyList->Source()->Items(0)->Name(), QStringLiteral("Star"));
    EXPECT_EQ(CopyList->Source()->Items(0)->MultiResBitmap()->Count(), 2);
    EXPECT_EQ(Middle(CopyList->Bitmap(TSizeF(32, 32), 0)), Blue);
    EXPECT_EQ(Middle(CopyList->Bitmap(TSizeF(16, 16), 0)), Red);
}

// A stand-in vector format: "<side> <colour>" draws a square of side x Scale pixels, so the pixel
// size tells which scale the decoder was asked for.
QImage DecodeSquare(const QByteArray& Data, float Scale)
{
    const QList<QByteArray> Parts = Data.trimmed().split(' ');
    bool SideOK = false, ColourOK = false;
    const int Side = Parts.value(0).toInt(&SideOK);
    const uint Colour = Parts.value(1).toUInt(&ColourOK, 16);
    if (!SideOK || !ColourOK || Side <= 0)
        return QImage();
    QImage Image(int(Side * Scale), int(Side * Scale), QImage::Format_ARGB32_Premultiplied);
    Image.fill(QColor::fromRgba(Colour));
    return Image;
}

class BitmapFileTest : public ImageListTest {
protected:
    void SetUp() override { RegisterBitmapDecoder(QStringLiteral(".square"), &DecodeSquare); }
    void TearDown() override { RegisterBitmapDecoder(QStringLiteral(".square"), nullptr); }

    QString WriteFile(const QString& Name, const QByteArray& Data) { return WriteTempFile(Dir, Name, Data); }
    /// A source Name with one item per scale, each read from FileName.
    void AddFileSource(const QString& Name, const QString& FileName, std::initializer_list<float> Scales)
    {
        TCustomSourceItem* Source = List->Source()->Add();
        Source->SetName(Name);
        for (const float Scale : Scales) {
            TCustomBitmapItem* Item = Source->MultiResBitmap()->Add();
            Item->SetScale(Scale);
            Item->SetFileName(FileName);
        }
        List->Destination()->Add()->Layers()->Add()->SetName(Name);
    }

    QTemporaryDir Dir;
};

TEST_F(BitmapFileTest, ItemsReadTheirFileAtTheirOwnScale)
{
    const QString Square = WriteFile(QStringLiteral("star.SQUARE"), "16 FF0000FF");
    AddFileSource(QStringLiteral("Star"), Square, { 1, 2 });
    TMultiResBitmap* Bitmaps = List->Source()->Items(0)->MultiResBitmap();
    EXPECT_EQ(Bitmaps->Items(0)->Width(), 16);
    EXPECT_EQ(Bitmaps->Items(1)->Width(), 32);
    EXPECT_EQ(Middle(List->Bitmap(TSizeF(32, 32), 0)), Blue);

    // A scale set after the name draws the picture again at that scale.
    Bitmaps->Items(0)->SetScale(3);
    EXPECT_EQ(Bitmaps->Items(0)->Width(), 48);

    // Raster files keep their own size whatever the scale.
    QImage Png(5, 7, QImage::Format_ARGB32);
    Png.fill(Qt::red);
    const QString PngFile = Dir.filePath(QStringLiteral("dot.png"));
    ASSERT_TRUE(Png.save(PngFile));
    AddFileSource(QStringLiteral("Dot"), PngFile, { 2 });
    EXPECT_EQ(List->Source()->Items(1)->MultiResBitmap()->Items(0)->Width(), 5);
}

TEST_F(BitmapFileTest, UnreadableFilesLeaveTheItemEmpty)
{
    const QString Cases[] = {
        Dir.filePath(QStringLiteral("missing.square")),
        WriteFile(QStringLiteral("garbage.square"), "not a square"),
        WriteFile(QStringLiteral("garbage.png"), "\x89PNG broken"),
    };
    for (const QString& FileName : Cases) {
        TImageList Images(nullptr);
        TCustomBitmapItem* Item = Images.Source()->Add()->MultiResBitmap()->Add();
        Item->SetFileName(FileName);
        EXPECT_TRUE(Item->IsEmpty()) << FileName.toStdString();
        EXPECT_EQ(Item->FileName(), FileName);
    }
}

/// A decoder that tells itself apart by the picture's width.
template <int Width> QImage DecodeAsWidth(const QByteArray&, float)
{
    QImage Image(Width, 1, QImage::Format_ARGB32_Premultiplied);
    Image.fill(Qt::red);
    return Image;
}

// Fault: with overlapping extensions (".gz" and ".svg.gz") the decoder was the first the hash
// happened to list, which changed from run to run. The longest matching extension decides.
TEST_F(BitmapFileTest, LongestMatchingExtensionPicksTheDecoder)
{
    const struct {
        const char* Extension;
        TBitmapDecoder Decoder;
    } Decoders[] = {
        { ".gz", &DecodeAsWidth<1> },
        { ".svg.gz", &DecodeAsWidth<2> },
        { "g.gz", &DecodeAsWidth<3> },
        { "x.svg.gz", &DecodeAsWidth<4> },
        { ".svgz", &DecodeAsWidth<5> },
    };
    for (const auto& D : Decoders)
        RegisterBitmapDecoder(QString::fromLatin1(D.Extension), D.Decoder);
    const struct {
        const char* Name;
        int32_t Width;
    } Cases[] = {
        { "a.gz", 1 }, { "a.SVG.GZ", 2 }, { "a.svgz", 5 }, { "box.svg.gz", 4 }, // "x.svg.gz" is longer than ".svg.gz"
        { "a.square", 16 }, // no overlap: the square's own decoder
    };
    for (const auto& C : Cases) {
        TBitmap Bitmap;
        const QString File = WriteFile(QString::fromLatin1(C.Name), "16 FF0000FF");
        EXPECT_TRUE(LoadBitmapFromFile(Bitmap, File, 1)) << C.Name;
        EXPECT_EQ(Bitmap.Width(), C.Width) << C.Name;
    }
    for (const auto& D : Decoders)
        RegisterBitmapDecoder(QString::fromLatin1(D.Extension), nullptr);
}

TEST_F(BitmapFileTest, StreamsNameTheFileInsteadOfItsPixels)
{
    RegisterClass<TImageList>();
    RegisterClass<TComponent>();
    Owner->SetName(QStringLiteral("Root"));
    List->SetName(QStringLiteral("Images1"));
    AddFileSource(QStringLiteral("Star"), WriteFile(QStringLiteral("star.square"), "16 FF0000FF"), { 1, 2 });
    const QString Text = TWriter().WriteRootComponent(Owner.get());
    EXPECT_FALSE(Text.contains(QStringLiteral("PNG"))) << Text.toStdString();

    TComponent Copy(nullptr);
    TReader(Text).ReadRootComponent(&Copy);
    auto* CopyList = qobject_cast<TImageList*>(Copy.FindComponent(QStringLiteral("Images1")));
    ASSERT_NE(CopyList, nullptr) << Text.toStdString();
    EXPECT_EQ(CopyList->Source()->Items(0)->MultiResBitmap()->Items(1)->Width(), 32);
    EXPECT_EQ(Middle(CopyList->Bitmap(TSizeF(16, 16), 0)), Blue);
}

// Fault caught: pixels drawn over a file's picture were dropped on save, the file name being
// stored in their place.
TEST_F(BitmapFileTest, PixelsChangedByHandAreStoredThemselves)
{
    RegisterClass<TImageList>();
    RegisterClass<TComponent>();
    Owner->SetName(QStringLiteral("Root"));
    List->SetName(QStringLiteral("Images1"));
    AddFileSource(QStringLiteral("Star"), WriteFile(QStringLiteral("star.square"), "16 FF0000FF"), { 1 });
    TCustomBitmapItem* Item = List->Source()->Items(0)->MultiResBitmap()->Items(0);
    Item->Bitmap()->Clear(Green);
    EXPECT_TRUE(Item->FileName().isEmpty());

    TComponent Copy(nullptr);
    TReader(TWriter().WriteRootComponent(Owner.get())).ReadRootComponent(&Copy);
    auto* CopyList = qobject_cast<TImageList*>(Copy.FindComponent(QStringLiteral("Images1")));
    ASSERT_NE(CopyList, nullptr);
    EXPECT_EQ(Middle(CopyList->Bitmap(TSizeF(16, 16), 0)), Green);
}

} // namespace

#include "ImageListTest.moc"
