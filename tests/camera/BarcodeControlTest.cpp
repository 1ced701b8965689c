// The barcode display control: lazy encoding, clamps, the logo's hole, bitmap and SVG sizes, the
// message of a refused text and what is drawn.

#include "camera/Quarvel.Barcode.h"

#include "../PixelProbe.h"

#include "framework/Bitmap.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <memory>

using namespace Quarvel;

namespace {

using TSym = TQuarvelBarcodeSymbology;

// Root owns Code and frees it when the test ends, so the tests keep a bare pointer and do not
// delete it, save the one whose change handler does. Root has to stay declared before Code,
// because members are initialised in order of declaration and Code's initialiser takes Root as
// owner.
struct BarcodeControlTest : ::testing::Test {
    std::unique_ptr<fw::TComponent> Root = std::make_unique<fw::TComponent>(nullptr);
    TQuarvelBarcode* Code = new TQuarvelBarcode(Root.get());
};

bool WellFormed(const QString& Xml)
{
    // The reader also reports its end after an error, so the loop stops on a malformed document,
    // and only hasError tells the two endings apart.
    QXmlStreamReader Reader(Xml);
    while (!Reader.atEnd())
        Reader.readNext();
    return !Reader.hasError();
}

QString Attribute(const QString& Svg, const QString& Element, const QString& Name)
{
    // The greedy part before the name makes the last fitting attribute of the tag win, and a
    // longer name that ends in Name fits too. Without a match the result is an empty string, which
    // fails the comparison with an expected value.
    const QRegularExpression Pattern(QStringLiteral("<%1 [^>]*%2=\"([^\"]*)\"").arg(Element, Name));
    return Pattern.match(Svg).captured(1);
}

std::unique_ptr<fw::TBitmap> SolidBitmap(int32_t W, int32_t H, fw::TAlphaColor Color)
{
    auto Bitmap = std::make_unique<fw::TBitmap>(W, H);
    Bitmap->Clear(Color);
    return Bitmap;
}

} // namespace

TEST_F(BarcodeControlTest, NewControlShowsAQRSymbolBoostedFromMedium)
{
    EXPECT_EQ(Code->Width(), 160);
    EXPECT_EQ(Code->Height(), 160);
    EXPECT_TRUE(Code->HitTest());
    EXPECT_TRUE(Code->IsValid());
    const TQuarvelQRMatrix M = Code->QRMatrix();
    // The level is compared as a lower bound, since the encoder may raise it above medium when the
    // symbol has room to spare.
    EXPECT_GE(int32_t(M.ErrorLevel), int32_t(TQuarvelQRErrorLevel::qelMedium));
    EXPECT_EQ(Code->QRVersion(), M.Version);
    EXPECT_EQ(Code->ModuleCount(), M.Size);
    std::unique_ptr<fw::TBitmap> Bitmap = Code->MakeBitmap(1);
    EXPECT_EQ(Bitmap->Width(), M.Size + 8); // four modules of quiet zone on each side
    EXPECT_EQ(PixelAt(*Bitmap, 0, 0), 0xFFFFFFFFu);
    // With one pixel per module and four modules of quiet zone, pixel (4, 4) is module (0, 0), the
    // dark corner of the top left finder pattern.
    EXPECT_EQ(PixelAt(*Bitmap, 4, 4), 0xFF000000u);
    std::unique_ptr<fw::TBitmap> Shot(Code->MakeScreenshot());
    EXPECT_EQ(PixelAt(*Shot, 2, 2), 0xFFFFFFFFu);
}

TEST_F(BarcodeControlTest, ClampsItsSettings)
{
    Code->SetQuietZone(-5);
    // The lower limit is -1 and not 0, so -1 is itself a value the setting can hold.
    EXPECT_EQ(Code->QuietZone(), -1);
    Code->SetLogoSize(0.5f);
    EXPECT_FLOAT_EQ(Code->LogoSize(), 0.3f);
    Code->SetLogoSize(0.05f);
    EXPECT_FLOAT_EQ(Code->LogoSize(), 0.1f);
    Code->SetTextSize(2);
    EXPECT_EQ(Code->TextSize(), 4);
    Code->SetCornerRadius(-3);
    EXPECT_EQ(Code->CornerRadius(), 0);
}

TEST_F(BarcodeControlTest, EncodesLazilyAndAnnouncesEachEncoding)
{
    int32_t Changes = 0;
    Code->SetOnChange(fw::TNotifyEvent(Root.get(), [&](fw::TObject* Sender) {
        EXPECT_EQ(Sender, Code);
        ++Changes;
    }));
    // The first question about the symbol encodes it and fires OnChange once. The calls up to the
    // next check reuse that result, so the count stays at 1.
    EXPECT_TRUE(Code->IsValid());
    EXPECT_EQ(Changes, 1);
    Code->ErrorMessage();
    Code->SetForeColor(0xFF123456); // only repaints
    Code->QRMatrix();
    EXPECT_EQ(Changes, 1);
    Code->SetText(QStringLiteral("ABC"));
    Code->SetSymbology(TSym::bsCode128);
    EXPECT_EQ(Changes, 1); // nothing happens until the symbol is next used
    std::unique_ptr<fw::TBitmap> Shot(Code->MakeScreenshot());
    // Two settings changed since the last encoding, but the screenshot encodes once for both, so
    // the count goes from 1 to 2.
    EXPECT_EQ(Changes, 2);
    EXPECT_EQ(Code->QRVersion(), 0);
    // Start, A, B, C and the check character take 11 modules each and the stop pattern takes 13,
    // which makes 68.
    EXPECT_EQ(Code->ModuleCount(), 11 * 5 + 13);
    // The error level belongs to QR symbols, yet setting it on a Code 128 still discards the
    // encoding, so the next use encodes again and the count reaches 3.
    Code->SetErrorLevel(TQuarvelQRErrorLevel::qelHigh);
    Code->LinearCode();
    EXPECT_EQ(Changes, 3);
}

TEST_F(BarcodeControlTest, AChangeHandlerMayFreeTheControl)
{
    // The handler runs inside IsValid, while the control is still encoding. After the event the
    // control must not touch its own members, and IsValid must answer false for a control that is
    // gone. Root must also forget the deleted control, or it would free it a second time at the
    // end of the test.
    Code->SetOnChange(fw::TNotifyEvent(Root.get(), [this](fw::TObject*) { delete Code; }));
    EXPECT_FALSE(Code->IsValid());
}

TEST_F(BarcodeControlTest, ShowsTheMessageOfARefusedText)
{
    const struct {
        TSym Symbology;
        QString Text;
        QString Message;
    } Cases[] = {
        { TSym::bsQRCode, QString(), "No text to encode" },
        { TSym::bsEAN13, QStringLiteral("12345678901A"), "EAN-13 takes digits only" },
        { TSym::bsCode128, QString(), "Code 128 needs at least one character" },
    };
    QTemporaryDir Dir;
    for (const auto& C : Cases) {
        Code->SetSymbology(C.Symbology);
        Code->SetText(C.Text);
        EXPECT_FALSE(Code->IsValid());
        EXPECT_EQ(Code->ErrorMessage(), C.Message);
        EXPECT_TRUE(Code->QRMatrix().IsEmpty());
        EXPECT_TRUE(Code->LinearCode().IsEmpty());
        // Saving must raise before the target is opened, so that a refused text leaves no empty or
        // partial file behind, which the check after the handler confirms.
        try {
            Code->SaveToSVG(Dir.filePath(QStringLiteral("refused.svg")), 4);
            ADD_FAILURE() << "SaveToSVG did not raise";
        } catch (const EQuarvelBarcodeError& E) {
            EXPECT_EQ(E.Message(), C.Message);
        }
        EXPECT_FALSE(QFile::exists(Dir.filePath(QStringLiteral("refused.svg"))));
    }
    // The message is drawn in its red in place of the symbol.
    std::unique_ptr<fw::TBitmap> Shot(Code->MakeScreenshot());
    // A pixel counts as red when its red channel is above 0x90 and its green channel below 0x40.
    // The white background fails on green and black fails on red. Both loops stop at the first
    // hit.
    bool Red = false;
    for (int32_t Y = 0; Y < Shot->Height() && !Red; ++Y)
        for (int32_t X = 0; X < Shot->Width() && !Red; ++X) {
            const fw::TAlphaColor P = PixelAt(*Shot, X, Y);
            Red = ((P >> 16) & 0xFF) > 0x90 && ((P >> 8) & 0xFF) < 0x40;
        }
    EXPECT_TRUE(Red);
}

TEST_F(BarcodeControlTest, LogoHoleFollowsLogoSizeAndParity)
{
    EXPECT_TRUE(Code->GetLogoArea().IsEmpty()); // no logo
    std::unique_ptr<fw::TBitmap> Logo = SolidBitmap(8, 8, 0xFFFF0000);
    Code->SetLogo(Logo.get());
    const struct {
        QString Text; // of the version wanted
        float LogoSize;
        // First and Last are module indexes, both inside the hole and counted without the quiet
        // zone. For 21 modules and a hole of 7, First is (21 - 7) / 2 = 7 and Last is 7 + 7 - 1 =
        // 13. An odd hole keeps it centred in the odd module count of a QR symbol.
        int32_t First, Last;
    } Cases[] = {
        { QStringLiteral("V1"), 0.22f, 7, 13 }, // 21 × 0.22 rounds to 5, plus 2
        { QStringLiteral("V1"), 0.1f, 8, 12 }, // 2, raised to the odd 3, plus 2
        { QString(20, u'q'), 0.3f, 7, 17 }, // version 2: 7.5 rounds to 8, then 9 and 11 (at most 25 - 14)
    };
    for (const auto& C : Cases) {
        Code->SetText(C.Text);
        Code->SetLogoSize(C.LogoSize);
        const TQuarvelLogoArea Area = Code->GetLogoArea();
        EXPECT_EQ(Area.First, C.First) << C.LogoSize;
        EXPECT_EQ(Area.Last, C.Last) << C.LogoSize;
    }
    // The hole is cut after encoding: the matrix keeps its modules there.
    const std::unique_ptr<fw::TBitmap> WithLogo = Code->MakeBitmap(4);
    // The loop ends on the version 2 symbol, whose middle module is 12 of 0 to 24. Four modules of
    // quiet zone, four pixels per module and two pixels into the module give pixel 66, the centre
    // of the 132-pixel bitmap.
    const int32_t Centre = (4 + 12) * 4 + 2;
    EXPECT_EQ(PixelAt(*WithLogo, Centre, Centre), 0xFFFF0000u);
    Code->SetLogo(nullptr);
    EXPECT_TRUE(Code->GetLogoArea().IsEmpty());
    Code->SetLogo(Logo.get());
    Code->SetSymbology(TSym::bsCode128);
    EXPECT_TRUE(Code->GetLogoArea().IsEmpty());
}

TEST_F(BarcodeControlTest, BitmapAndSVGSizes)
{
    Code->SetText(QString(20, u'q')); // version 2, 25 modules
    ASSERT_EQ(Code->ModuleCount(), 25);
    // 25 modules and 8 of quiet zone are 33, so 10 pixels per module give 330. A module size of 0
    // is raised to 1 and gives 33.
    EXPECT_EQ(Code->MakeBitmap(10)->Width(), 330);
    EXPECT_EQ(Code->MakeBitmap(10)->Height(), 330);
    EXPECT_EQ(Code->MakeBitmap(0)->Width(), 33);
    const QString Svg = Code->ToSVG(4);
    EXPECT_EQ(Attribute(Svg, "svg", "width"), "132");
    EXPECT_EQ(Attribute(Svg, "svg", "height"), "132");
    EXPECT_EQ(Attribute(Svg, "svg", "viewBox"), "0 0 132 132");
    EXPECT_EQ(Attribute(Code->ToSVG(0), "svg", "width"), "0.33"); // at least 0.01 per module

    // Linear: Code 128 of two digits is 46 modules and 20 of quiet zone.
    Code->SetSymbology(TSym::bsCode128);
    // Two digits share one Code 128 character. Start, the pair and the check character are 3 × 11
    // modules, and the stop pattern adds 13.
    Code->SetText(QStringLiteral("12"));
    std::unique_ptr<fw::TBitmap> Square = Code->MakeBitmap(2);
    EXPECT_EQ(Square->Width(), 132);
    EXPECT_EQ(Square->Height(), 132); // the control's aspect ratio
    // At a ratio of 300 to 30 the 132-pixel width would leave a height of about 13, so the minimum
    // height applies instead. The SVG below keeps the fraction of that minimum, 37.55, where the
    // bitmap rounds the text line to 18.
    Code->SetSize(300, 30);
    EXPECT_EQ(Code->MakeBitmap(2)->Height(), 38); // the text line (17.55) rounded, plus 20
    const QString Linear = Code->ToSVG(1);
    EXPECT_EQ(Attribute(Linear, "svg", "width"), "66");
    EXPECT_EQ(Attribute(Linear, "svg", "height"), "37.55");
}

TEST_F(BarcodeControlTest, ColoursCarryTheirOpacity)
{
    Code->SetBackColor(0x80FFFFFF);
    Code->SetForeColor(0xFF102030);
    QString Svg = Code->ToSVG(4);
    // An alpha of 0x80 is 128 / 255, written as 0.502. The opaque foreground checked next has no
    // fill-opacity at all.
    EXPECT_TRUE(Svg.contains(QStringLiteral("rx=\"0\" fill=\"#FFFFFF\" fill-opacity=\"0.502\"/>")));
    EXPECT_TRUE(Svg.contains(QStringLiteral("<path fill=\"#102030\" fill-rule=\"evenodd\"")));
    // A fully transparent background must leave out its rectangle, not write one with zero
    // opacity.
    Code->SetBackColor(0);
    Svg = Code->ToSVG(4);
    EXPECT_FALSE(Svg.contains(QStringLiteral("<rect")));
    Code->SetSymbology(TSym::bsEAN8);
    Code->SetText(QStringLiteral("1234567"));
    Code->SetTextColor(0x40FF0000);
    Svg = Code->ToSVG(1);
    // EAN-8 prints its digits in two halves, so the first four stand in a text element of their
    // own. The alpha 0x40 is 64 / 255, or 0.251.
    EXPECT_TRUE(Svg.contains(QStringLiteral("fill=\"#FF0000\" fill-opacity=\"0.251\">1234</text>")));
}

// Regression: a Code 128 text may hold control codes, which went into the SVG text element as they
// were and made a document that is not well-formed XML.
TEST_F(BarcodeControlTest, SVGLeavesOutCharactersXMLCannotHold)
{
    Code->SetSymbology(TSym::bsCode128);
    // XML 1.0 allows the tab but not 0x01 or 0x1F, so the tab must survive in the text element
    // while the other two disappear.
    Code->SetText(QStringLiteral("A\x01<B>\t&\x1F\"C"));
    const QString Svg = Code->ToSVG(1);
    EXPECT_TRUE(WellFormed(Svg));
    EXPECT_TRUE(Svg.contains(QStringLiteral(">A&lt;B&gt;\t&amp;&quot;C</text>")));
    // The bars still carry every character.
    Code->SetText(QStringLiteral("A<B>\t&\"C"));
    // This text is the earlier one without its two control codes. Different bars prove that the
    // codes were dropped from the caption and not from the symbol.
    EXPECT_NE(Attribute(Code->ToSVG(1), "path", "d"), Attribute(Svg, "path", "d"));
}

TEST_F(BarcodeControlTest, SettingsOfTheOtherKindOfSymbolChangeNothing)
{
    Code->SetSymbology(TSym::bsEAN13);
    Code->SetText(QStringLiteral("590123412345"));
    const QString Linear = Code->ToSVG(2);
    std::unique_ptr<fw::TBitmap> Logo = SolidBitmap(4, 4, 0xFF00FF00);
    // Logo and module shape belong to QR symbols, and the caption switch below to linear ones.
    // Comparing whole documents catches any trace of a setting that leaks into the other kind.
    Code->SetLogo(Logo.get());
    Code->SetModuleShape(TQuarvelQRModuleShape::qmsDots);
    EXPECT_EQ(Code->ToSVG(2), Linear);
    Code->SetSymbology(TSym::bsQRCode);
    const QString QR = Code->ToSVG(2);
    Code->SetShowText(false);
    EXPECT_EQ(Code->ToSVG(2), QR);
}

TEST_F(BarcodeControlTest, LinearSymbolTooLowDrawsOnlyTheBackground)
{
    Code->SetSymbology(TSym::bsCode128);
    Code->SetText(QStringLiteral("LOW"));
    Code->SetSize(200, 22); // 22 less the 17.55 text line and the top margin leaves under 4
    std::unique_ptr<fw::TBitmap> Shot(Code->MakeScreenshot());
    // Every pixel is checked because the caption has to vanish along with the bars, not stay
    // behind without them.
    for (int32_t Y = 0; Y < Shot->Height(); ++Y)
        for (int32_t X = 0; X < Shot->Width(); ++X)
            ASSERT_EQ(PixelAt(*Shot, X, Y), 0xFFFFFFFFu) << X << "," << Y;
    Code->SetSize(200, 30);
    Shot.reset(Code->MakeScreenshot());
    int32_t Dark = 0;
    // Row 5 crosses the bars of the taller control. Counting exact black leaves out blended edge
    // pixels, hence a modest threshold.
    for (int32_t X = 0; X < Shot->Width(); ++X)
        Dark += PixelAt(*Shot, X, 5) == 0xFF000000u;
    EXPECT_GT(Dark, 20);
}

TEST_F(BarcodeControlTest, SnappingLeavesModulesBelowAPixelAlone)
{
    // 200 bytes at medium level need version 10, with 57 modules. Adding the quiet zone puts 65
    // modules into 40 pixels, about 0.6 pixel each, and snapping those to whole pixels would leave
    // no room for a correct symbol.
    Code->SetText(QString(200, u'x'));
    fw::TBitmap Snapped(40, 40), Free(40, 40);
    for (auto [Bitmap, Snap] : { std::pair { &Snapped, true }, { &Free, false } }) {
        Bitmap->Clear(0);
        Code->SetSnapToPixels(Snap);
        ASSERT_TRUE(Bitmap->Canvas()->BeginScene());
        Code->DrawTo(Bitmap->Canvas(), fw::TRectF(0, 0, 40, 40), 1);
        Bitmap->Canvas()->EndScene();
    }
    EXPECT_EQ(Snapped.Image(), Free.Image());
}

TEST_F(BarcodeControlTest, RoundedAndDotShapesDrawFinderRings)
{
    for (const auto Shape :
        { TQuarvelQRModuleShape::qmsSquare, TQuarvelQRModuleShape::qmsRounded, TQuarvelQRModuleShape::qmsDots }) {
        Code->SetModuleShape(Shape);
        std::unique_ptr<fw::TBitmap> B = Code->MakeBitmap(10);
        // Takes module coordinates without the quiet zone and returns the pixel there. Halves
        // point at module centres, away from rounded corners: (3.5, 3.5) becomes pixel (75, 75).
        auto At = [&](double ModuleX, double ModuleY) {
            return PixelAt(*B, int32_t((ModuleX + 4) * 10), int32_t((ModuleY + 4) * 10));
        };
        EXPECT_EQ(At(3.5, 3.5), 0xFF000000u) << int(Shape); // the dark centre
        EXPECT_EQ(At(1.5, 3.5), 0xFFFFFFFFu) << int(Shape); // the light ring
        EXPECT_EQ(At(0.5, 3.5), 0xFF000000u) << int(Shape); // the dark ring
        EXPECT_EQ(At(7.5, 3.5), 0xFFFFFFFFu) << int(Shape); // the separator
    }
}

TEST_F(BarcodeControlTest, SVGOfEachShapeMatchesItsGoldenFile)
{
    // A small version-1 symbol with a translucent foreground, a rounded background and a logo,
    // so that every fragment of the document appears in one file or another.
    Code->SetText(QStringLiteral("QUARVEL"));
    Code->SetForeColor(0xE0102030);
    Code->SetCornerRadius(6);
    std::unique_ptr<fw::TBitmap> Logo = SolidBitmap(2, 1, 0xFF2080FF);
    const struct {
        TQuarvelQRModuleShape Shape;
        bool Logo;
        const char* File;
    } Cases[] = {
        { TQuarvelQRModuleShape::qmsSquare, true, "qr-square.svg" },
        { TQuarvelQRModuleShape::qmsRounded, false, "qr-rounded.svg" },
        { TQuarvelQRModuleShape::qmsDots, false, "qr-dots.svg" },
    };
    for (const auto& C : Cases) {
        Code->SetModuleShape(C.Shape);
        // The logo has to be cleared for the later shapes, since the control is shared by all rows
        // and would otherwise keep it.
        Code->SetLogo(C.Logo ? Logo.get() : nullptr);
        QFile Golden(QStringLiteral(QUARVEL_CAMERA_TEST_DATA "/%1").arg(QLatin1String(C.File)));
        ASSERT_TRUE(Golden.open(QIODevice::ReadOnly)) << C.File;
        // The comparison is exact, so a change in number format, attribute order or white space
        // calls for new golden files. The fractional module size makes fractional coordinates part
        // of the check: 29 modules are 72.5 wide.
        EXPECT_EQ(Code->ToSVG(2.5f), QString::fromUtf8(Golden.readAll())) << C.File;
    }
}
