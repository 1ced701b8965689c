// The image dialog page: its controls, what each pick button asks of the dialog, the description
// of what was picked (escaped), and the preview's placement of bitmaps and SVG documents.

#include "demo/Frame_ImageDialog.h"
#include "demo/MainForm.h"

#include "controls/Quarvel.AdvancedButton.h"
#include "controls/Quarvel.AdvancedSwitch.h"
#include "dialogs/Quarvel.ImageDialog.h"
#include "framework/Actions.h"
#include "framework/Bitmap.h"
#include "framework/Platform.h"
#include "framework/Shapes.h"
#include "framework/TabControl.h"
#include "richtext/Quarvel.AdvancedHTMLLabel.h"

#include "tests/PixelProbe.h"
#include "tests/TempFiles.h"
#include "tests/dialogs/ImageFixtures.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Quarvel;
using enum TQuarvelImageFormat;

namespace {

QImage SolidImage(int W, int H, QRgb Colour)
{
    QImage Image(W, H, QImage::Format_ARGB32);
    Image.fill(Colour);
    return Image;
}

// Each test gets a new main form opened on the image dialog page, with a scripted open dialog in
// place of the system's. A test sets the dialog's answer and clicks a real button, so the whole
// way from the click to the description and the preview is exercised without a user.
class ImageDialogPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto Owned = std::make_unique<ImageFixtures::TScriptedOpenDialog>();
        // The raw pointer is taken before ownership moves to the service. It stays usable until
        // TearDown replaces the service, and the tests use it to script the answers.
        Picker = Owned.get();
        fw::SetOpenDialogService(std::move(Owned));
        RegisterDemoForms();
        fw::Application->CreateForm(QuarvelDemoForm);
        Form = QuarvelDemoForm;
        OpenPage();
    }
    void TearDown() override
    {
        // The form is freed while the dialog service is still in place; the service goes
        // afterwards.
        Form->Free();
        fw::SetOpenDialogService(nullptr);
    }

    // Goes through the form's action, as a user's click would. An ASSERT failure leaves only this
    // function, but when it happens during SetUp gtest skips the test body, so tests can use Frame
    // without checking it.
    void OpenPage()
    {
        auto* Action = dynamic_cast<fw::TAction*>(Form->FindComponent(QStringLiteral("actImageDialog")));
        ASSERT_TRUE(Action);
        Action->Execute();
        Frame = dynamic_cast<TFR_ImageDialog*>(Form->FrameOfPage(QStringLiteral("tiImageDialog")));
        ASSERT_TRUE(Frame);
    }
    // Gives null when the frame has no component of that name or when it is of another type. Most
    // callers use the result directly, so names and types must match those on the page.
    template <class T> T* Part(const char* Name) const
    {
        return dynamic_cast<T*>(Frame->FindComponent(QLatin1String(Name)));
    }
    TQuarvelImageDialog* Dialog() const { return Part<TQuarvelImageDialog>("dlgImage"); }
    // Returns the HTML source rather than the plain text, so tests can check colours, line breaks
    // and escaping.
    QString Info() const { return Part<TQuarvelAdvancedHTMLLabel>("lblInfo")->HTMLSource(); }

    QString WriteFile(const QString& Name, const QByteArray& Data) { return WriteTempFile(Dir, Name, Data); }
    QString WriteImage(const QString& Name, const QImage& Image, const char* Format)
    {
        return WriteFile(Name, ImageFixtures::Encode(Image, Format));
    }
    // The answer has to be set before the click, because the click is what asks the dialog. An
    // empty path stands for a cancelled dialog. Tests read the outcome straight after this call,
    // so the pick has to finish within Click.
    void Pick(const char* Button, const QString& Path)
    {
        Picker->Answer = Path;
        Part<TQuarvelAdvancedButton>(Button)->Click();
    }
    // The screenshot is handed over to the caller, and the unique_ptr frees it.
    std::unique_ptr<fw::TBitmap> PreviewShot() const
    {
        return std::unique_ptr<fw::TBitmap>(Part<fw::TPaintBox>("pbPreview")->MakeScreenshot());
    }

    // The folder and its files are deleted with the fixture object, which is after TearDown, so
    // they outlast the form.
    QTemporaryDir Dir;
    ImageFixtures::TScriptedOpenDialog* Picker = nullptr;
    TQuarvelDemoForm* Form = nullptr;
    TFR_ImageDialog* Frame = nullptr;
};

const QString NothingPicked = QStringLiteral(
    "<font color=\"#FFFFFF\"><font size=\"12\">Nothing picked yet. <b>Pick an image</b> opens the open dialog on a "
    "desktop, the system picker on Android, and asks Photo Library or Files on iOS.</font></font>");

} // namespace

TEST_F(ImageDialogPageTest, OpensOnceWithItsControlsAndNothingPicked)
{
    EXPECT_EQ(Form->TabControlMain()->ActiveTab()->Name(), QStringLiteral("tiImageDialog"));
    for (const char* Name :
        { "vsbMain", "flMain", "lblIntro", "recPreview", "pbPreview", "flSide", "lblScale", "lblSVGOnly" })
        EXPECT_TRUE(Frame->FindComponent(QLatin1String(Name))) << Name;
    EXPECT_EQ(Part<TQuarvelAdvancedButton>("butPick")->Text(), QStringLiteral("Pick an image"));
    EXPECT_EQ(Part<TQuarvelAdvancedButton>("butPhotos")->Text(), QStringLiteral("Photo library"));
    EXPECT_EQ(Part<TQuarvelAdvancedButton>("butFiles")->Text(), QStringLiteral("Browse files"));
    // These are the starting states the other tests build on: pictures are reduced and every
    // format is accepted unless a test moves a switch.
    EXPECT_TRUE(Part<TQuarvelAdvancedSwitch>("swScale")->IsOn());
    EXPECT_FALSE(Part<TQuarvelAdvancedSwitch>("swSVGOnly")->IsOn());
    EXPECT_EQ(Dialog()->Title(), QStringLiteral("Choose an image"));
    EXPECT_EQ(Dialog()->Formats(), AllImageFormats());
    EXPECT_EQ(Dialog()->SVGRenderSize(), 512);
    EXPECT_EQ(Info(), NothingPicked);

    Form->actAboutExecute(nullptr);
    OpenPage();
    EXPECT_EQ(Form->FrameOfPage(QStringLiteral("tiImageDialog")), Frame);
}

// The button decides the source, swScale switches the size limit between 1600 and 0, and swSVGOnly
// narrows the formats to SVG.
TEST_F(ImageDialogPageTest, EachButtonAsksTheDialogForItsSourceLimitAndFormats)
{
    struct TCase {
        const char* Button;
        bool Scale;
        bool SVGOnly;
        TQuarvelImageSource Source;
        int32_t MaxImageSize;
        TQuarvelImageFormats Formats;
    };
    // The last row uses butPick again after butFiles, so a source or a limit left over from the
    // previous pick would show: isFiles has to go back to isAuto, and 1600 to 0.
    const TCase Cases[] = {
        { "butPick", true, false, TQuarvelImageSource::isAuto, 1600, AllImageFormats() },
        { "butPhotos", false, false, TQuarvelImageSource::isPhotos, 0, AllImageFormats() },
        { "butFiles", true, true, TQuarvelImageSource::isFiles, 1600, ImageFormatFlag(ifSVG) },
        { "butPick", false, true, TQuarvelImageSource::isAuto, 0, ImageFormatFlag(ifSVG) },
    };
    for (const TCase& C : Cases) {
        Part<TQuarvelAdvancedSwitch>("swScale")->SetIsOn(C.Scale);
        Part<TQuarvelAdvancedSwitch>("swSVGOnly")->SetIsOn(C.SVGOnly);
        // The empty answer cancels the dialog. What the button asked for can still be read from
        // the dialog's properties, and the description stays as it was, so no case affects the
        // next.
        Pick(C.Button, QString());
        EXPECT_EQ(Dialog()->Source(), C.Source) << C.Button;
        EXPECT_EQ(Dialog()->MaxImageSize(), C.MaxImageSize) << C.Button;
        EXPECT_EQ(Dialog()->Formats(), C.Formats) << C.Button;
        EXPECT_EQ(Info(), NothingPicked) << C.Button;
    }
}

TEST_F(ImageDialogPageTest, DescribesThePickedImage)
{
    // At 100 x 50 the picture is well under the limit of 1600 and keeps its size. The whole
    // description is compared, so an extra line, such as one about turning, would fail.
    Pick("butPick", WriteImage(QStringLiteral("wide.png"), SolidImage(100, 50, qRgb(255, 0, 0)), "PNG"));
    // The size is read from the written file, as the length of an encoded PNG isn't fixed in the
    // test. It is shown in units of 1024 bytes with one decimal: 1536 bytes would read "1.5 KB".
    const qint64 Bytes = QFileInfo(Dir.filePath(QStringLiteral("wide.png"))).size();
    EXPECT_EQ(Info(),
        QStringLiteral("<font color=\"#FFFFFF\"><font size=\"12\"><b>Format:</b> PNG image/png<br><b>File:</b> "
                       "wide.png<br><b>Bitmap:</b> 100 x 50 pixels<br><b>Original file:</b> %1 KB</font></font>")
            .arg(QString::number(double(Bytes) / 1024, 'f', 1)));

    // A photo held sideways is turned upright, then reduced to 1600 on its longer side.
    const QByteArray Jpeg = ImageFixtures::Encode(ImageFixtures::Quarters(2400, 1800), "JPEG", 80);
    // Orientation 6 means a quarter turn, so 2400 x 1800 becomes 1800 x 2400. The longer side then
    // shrinks from 2400 to 1600, a factor of 2/3, which takes the width from 1800 to 1200. The
    // limit applies because swScale is on by default.
    Pick("butFiles",
        WriteFile(QStringLiteral("phone.jpg"), ImageFixtures::WithSegments(Jpeg, { ImageFixtures::ExifSegment(6) })));
    EXPECT_TRUE(Info().contains(QStringLiteral("<b>Format:</b> JPEG image/jpeg<br><b>File:</b> phone.jpg<br>"
                                               "<b>Bitmap:</b> 1200 x 1600 pixels")))
        << Info().toStdString();
    EXPECT_TRUE(Info().contains(QStringLiteral("<br><b>Turned upright:</b> EXIF orientation 6")))
        << Info().toStdString();

    Pick("butPick",
        WriteFile(QStringLiteral("badge.svg"),
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"20\"><rect width=\"40\" height=\"20\" "
            "fill=\"#00F\"/></svg>"));
    EXPECT_TRUE(Info().contains(QStringLiteral("<b>Format:</b> SVG image/svg+xml<br><b>File:</b> badge.svg<br>")))
        << Info().toStdString();
    // The SVG line closes the description and gives the document's own size, 40 x 20, not the size
    // of a bitmap made from it.
    EXPECT_TRUE(Info().endsWith(
        QStringLiteral("<br><b>SVG:</b> 40 x 20, drawn from the document at the preview's size, so it stays "
                       "sharp</font></font>")))
        << Info().toStdString();
}

TEST_F(ImageDialogPageTest, RefusedPicksKeepTheImageAndCancelDropsTheOldError)
{
    const QString Png = WriteImage(QStringLiteral("first.png"), SolidImage(10, 10, qRgb(0, 255, 0)), "PNG");
    Pick("butPick", Png);
    // The pointer is kept to compare identity later: a refused or cancelled pick must leave this
    // very object in the dialog, not an equal copy.
    TQuarvelPickedImage* First = Dialog()->Image();
    ASSERT_TRUE(First);

    // From here on a PNG is no longer an accepted format, so the next pick is refused for its
    // type.
    Part<TQuarvelAdvancedSwitch>("swSVGOnly")->SetIsOn(true);
    Pick("butPick", WriteImage(QStringLiteral("second.png"), SolidImage(20, 20, qRgb(0, 0, 255)), "PNG"));
    EXPECT_EQ(Dialog()->Image(), First);
    // The error comes first in its own colour, and the description of the image still held follows
    // it. The file name must be first.png, not the refused second.png.
    EXPECT_TRUE(Info().startsWith(QStringLiteral("<font color=\"#FFFFFF\"><font size=\"12\"><font color=\"#FF8A80\">"
                                                 "<b>Not used:</b> This type of image can't be used here</font><br><br>"
                                                 "<b>Format:</b> PNG image/png<br><b>File:</b> first.png<br>")))
        << Info().toStdString();

    // Cancelling is not a failure: the image stays, and the error of the earlier attempt
    // disappears.
    Pick("butPick", QString());
    EXPECT_EQ(Dialog()->Image(), First);
    EXPECT_FALSE(Info().contains(QStringLiteral("Not used:")));
    EXPECT_TRUE(Info().contains(QStringLiteral("<b>File:</b> first.png<br>")));
}

// Fault caught: the picked file's name and the error text went into the label's HTML unescaped,
// so a name holding markup changed the page.
TEST_F(ImageDialogPageTest, FileNamesAndErrorsAreEscapedInTheDescription)
{
    // The name holds an angle bracket of each kind, an ampersand and double quotes, so each of
    // these escapes is checked at once.
    const QString Odd = QStringLiteral("<b>Tom & \"Jerry\".png");
    Pick("butPick", WriteImage(Odd, SolidImage(8, 8, qRgb(0, 0, 255)), "PNG"));
    EXPECT_TRUE(Info().contains(QStringLiteral("<b>File:</b> &lt;b&gt;Tom &amp; &quot;Jerry&quot;.png<br>")))
        << Info().toStdString();

    // A file gone by the time it is read: the error quotes its name.
    Pick("butPick", Dir.filePath(QStringLiteral("<i>gone</i>.png")));
    const QString Text = Info();
    EXPECT_TRUE(Text.contains(QStringLiteral("<b>Not used:</b> ")));
    EXPECT_TRUE(Text.contains(QStringLiteral("&lt;i&gt;gone&lt;/i&gt;.png"))) << Text.toStdString();
    // The label's own markup here uses font, b and br, so a raw i tag could only have come from
    // the file name.
    EXPECT_FALSE(Text.contains(QStringLiteral("<i>"))) << Text.toStdString();
}

TEST_F(ImageDialogPageTest, PreviewCentresPicturesShrinkingButNeverEnlarging)
{
    // Taken before any pick, so it shows the placeholder text and also gives the size of the
    // preview box.
    const auto Placeholder = PreviewShot();
    ASSERT_FALSE(Placeholder->IsEmpty());
    const int32_t W = Placeholder->Width();
    const int32_t H = Placeholder->Height();
    // Beyond 150 in both directions, the 100 x 50 picture fits inside the margins at its own size:
    // 151 - 24 leaves 127. In a smaller box it might be shrunk and the expected size would be
    // wrong.
    ASSERT_GT(W, 150);
    ASSERT_GT(H, 150);
    bool Lettered = false;
    // Two rows five pixels apart are scanned, as a single one could run through a gap in the
    // lettering. A value of 0 is a pixel with nothing drawn on it.
    for (int32_t X = 12; X < W - 12 && !Lettered; ++X)
        Lettered = PixelAt(*Placeholder, X, H / 2) != 0 || PixelAt(*Placeholder, X, H / 2 - 5) != 0;
    EXPECT_TRUE(Lettered) << "the placeholder text is drawn across the middle";

    // The picture keeps a margin of 12 on each side, 24 in total.
    const float InnerW = float(W - 24);
    const float InnerH = float(H - 24);
    const QString Svg = WriteFile(QStringLiteral("wide.svg"),
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"10\"><rect width=\"40\" height=\"10\" "
        "fill=\"#F00\"/></svg>");
    struct TCase {
        QString File;
        float DrawnW;
        float DrawnH;
    };
    // The smaller ratio makes both sides fit. An inner box of 400 x 200 would give min(0.1,
    // 0.067), so the height decides and the picture becomes about 267 x 200.
    const float BigScale = std::min(InnerW / 4000, InnerH / 3000);
    // One case for each rule: a small bitmap keeps its size, a large one shrinks to the inner box,
    // and an SVG is sized from the box. With a shorter inner side of 200, the 40 x 10 document is
    // drawn 200 x 50, keeping its 4 to 1 shape.
    const TCase Cases[] = {
        { WriteImage(QStringLiteral("small.png"), SolidImage(100, 50, qRgb(255, 0, 0)), "PNG"), 100, 50 },
        { WriteImage(QStringLiteral("big.png"), SolidImage(4000, 3000, qRgb(255, 0, 0)), "PNG"), 4000 * BigScale,
            3000 * BigScale },
        // The document's longer side takes the box's shorter one, drawn at that size whatever its own.
        { Svg, std::min(InnerW, InnerH), std::min(InnerW, InnerH) / 4 },
    };
    // With the limit on, the dialog would already cut 4000 x 3000 down to 1600 x 1200. Turning it
    // off leaves the shrinking of the full picture to the preview.
    Part<TQuarvelAdvancedSwitch>("swScale")->SetIsOn(false);
    for (const TCase& C : Cases) {
        Pick("butPick", C.File);
        const auto Shot = PreviewShot();
        // The picture is centred, so what is left over is split evenly: in a box 300 wide, a
        // picture 100 wide runs from 100 to 200.
        const float Left = (W - C.DrawnW) / 2, Top = (H - C.DrawnH) / 2;
        const float Right = Left + C.DrawnW, Bottom = Top + C.DrawnH;
        const std::string What = C.File.toStdString();
        EXPECT_EQ(PixelAt(*Shot, W / 2, H / 2), 0xFFFF0000u) << What;
        // The corner samples lie two or three pixels inside the edges, because a scaled picture
        // can have blended pixels right at its border.
        EXPECT_EQ(PixelAt(*Shot, int(Left + 2), int(Top + 2)), 0xFFFF0000u) << What;
        EXPECT_EQ(PixelAt(*Shot, int(Right - 3), int(Bottom - 3)), 0xFFFF0000u) << What;
        // Just outside the edge nothing may be drawn, which catches a picture that is too large or
        // off centre. The condition keeps the sampled column from going below 0; even a picture as
        // wide as InnerW leaves 12 on each side.
        if (Left > 3) {
            EXPECT_EQ(PixelAt(*Shot, int(Left - 3), H / 2), 0u) << What;
        }
        if (Top > 3) {
            EXPECT_EQ(PixelAt(*Shot, W / 2, int(Top - 3)), 0u) << What;
        }
    }
}
