// The CSS-aware edit: its left image (own bitmap or list image, tinted or not), its link text
// and what a click on it does, the text area's margins that keep typed text clear of both, and
// streaming of the adornment settings.

#include "LayoutTestSupport.h"
#include "tests/PixelProbe.h"

#include "core/Quarvel.Controls.h"
#include "framework/Bitmap.h"
#include "framework/Edit.h"
#include "framework/FormStreams.h"
#include "framework/Forms.h"
#include "framework/ImageList.h"
#include "framework/Platform.h"
#include "framework/Shapes.h"
#include "registration/Quarvel.Registration.h"

#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace Quarvel;
using namespace LayoutTest;

namespace {

/// Records what reaches the desktop and answers with a set result.
class TRecordingURLService : public fw::IOpenURLService {
public:
    // The log is taken by reference because the framework owns the service, while the test needs
    // to read the addresses afterwards.
    TRecordingURLService(QStringList& Log, bool Result)
        : FLog(Log)
        , FResult(Result)
    {
    }
    bool OpenURL(const QUrl& URL) override
    {
        // Logged before answering, so an attempt that reports failure is still recorded.
        FLog.append(URL.toString());
        return FResult;
    }

private:
    // Belongs to the fixture and must outlive this service.
    QStringList& FLog;
    bool FResult;
};

// Gives a test an edit with no owner, parent or loaded style, and a recording service in place of
// the desktop. No browser or mail program is started, and what would have been opened can be read
// from Opened.
class CssControlsEditLinkTest : public ::testing::Test {
protected:
    // May be called again within a test to change the answer; the new service writes to the same
    // Opened list.
    void UseService(bool Result) { fw::SetOpenURLService(std::make_unique<TRecordingURLService>(Opened, Result)); }
    void SetUp() override { UseService(true); }
    void TearDown() override
    {
        // The service holds a reference to Opened, which dies with the fixture, so it is taken out
        // of the framework first.
        fw::SetOpenURLService(nullptr);
        // The edit was created without an owner, so nothing else frees it.
        Edit->Free();
    }
    QStringList Opened;
    TQuarvelEdit* Edit = fw::Create<TQuarvelEdit>(nullptr);
};

} // namespace

TEST_F(CssControlsEditLinkTest, OnlyWebAndMailAddressesAreOpened)
{
    // Any address used to go to the system unchecked, so a form could start a program.
    const struct {
        const char* URL;
        bool Opens;
    } Cases[] = {
        { "https://example.org/help", true }, { "  http://example.org  ", true }, // trimmed first
        { "mailto:someone@example.org", true }, { "file:///etc/passwd", false }, { "javascript:alert(1)", false },
        { "notepad.exe", false }, { "   ", false }, // blank: nothing at all
    };
    int Failures = 0;
    Edit->SetOnLinkOpenFailed(fw::TNotifyEvent([&](fw::TObject* Sender) {
        EXPECT_EQ(Sender, Edit);
        ++Failures;
    }));
    int ExpectedFailures = 0;
    for (const auto& C : Cases) {
        // Cleared for each address, so the size check below counts this attempt alone.
        Opened.clear();
        Edit->SetLinkURL(QString::fromLatin1(C.URL));
        EXPECT_EQ(Edit->OpenLink(), C.Opens) << C.URL;
        EXPECT_EQ(Opened.size(), C.Opens ? 1 : 0) << C.URL;
        // Expects a report for a refused address that still has text after trimming. In this table
        // that is the file, javascript and notepad.exe rows, so 3; the blank row adds none.
        if (!C.Opens && !QString::fromLatin1(C.URL).trimmed().isEmpty())
            ++ExpectedFailures;
    }
    EXPECT_EQ(Failures, ExpectedFailures) << "refusals are reported, a blank address is not";
}

TEST_F(CssControlsEditLinkTest, AServiceFailureIsReported)
{
    // The address below is one the edit accepts, so the failure can come only from the service's
    // answer.
    UseService(false);
    int Failures = 0;
    Edit->SetOnLinkOpenFailed(fw::TNotifyEvent([&](fw::TObject*) { ++Failures; }));
    Edit->SetLinkURL(QStringLiteral("https://example.org"));
    EXPECT_FALSE(Edit->OpenLink());
    EXPECT_EQ(Failures, 1);
}

TEST_F(CssControlsEditLinkTest, ClickHandlerTakesPrecedenceOverTheAddress)
{
    Edit->SetLinkURL(QStringLiteral("https://example.org"));
    int Clicks = 0;
    Edit->SetOnLinkClick(fw::TNotifyEvent([&](fw::TObject* Sender) {
        EXPECT_EQ(Sender, Edit);
        ++Clicks;
    }));
    // Called with a null sender, yet the handler above must receive the edit: the edit passes
    // itself on, not the part that was clicked.
    Edit->LinkClicked(nullptr);
    EXPECT_EQ(Clicks, 1);
    EXPECT_TRUE(Opened.isEmpty());

    // An empty event removes the handler, and the same click now falls through to the address.
    Edit->SetOnLinkClick(fw::TNotifyEvent());
    Edit->LinkClicked(nullptr);
    EXPECT_EQ(Opened, QStringList { QStringLiteral("https://example.org") });
}

// ---------------------------------------------------------------- adornments

namespace {

// Colours are written alpha first, then red, green and blue, so a leading FF is fully opaque.
constexpr fw::TAlphaColor Red = 0xFFFF0000;
constexpr fw::TAlphaColor Green = 0xFF00FF00;
constexpr fw::TAlphaColor Blue = 0xFF0000FF;

// The caller owns the result. Tests pass a temporary's pointer to SetLeftImage, and that bitmap is
// gone when the statement ends, so they depend on the edit keeping pixels of its own.
std::unique_ptr<fw::TBitmap> SolidBitmap(int32_t Side, fw::TAlphaColor Colour)
{
    auto B = std::make_unique<fw::TBitmap>(Side, Side);
    B->Clear(Colour);
    return B;
}

/// An edit 200 x 38 with its style loaded, and whatever a test hangs on it, all freed by one root.
struct TEditFixture {
    // Owner of the edit and of the lists from MakeList; freeing it in the destructor releases them
    // all, so tests do not free these themselves unless that is what they check.
    TLayoutTestRoot* Root = new TLayoutTestRoot;
    TQuarvelEdit* Edit = fw::Create<TQuarvelEdit>(Root);
    // The style part that holds the text. It exists only once the style is loaded, so the
    // constructor fills it in last.
    fw::TControl* Content = nullptr;

    TEditFixture()
    {
        Edit->SetBounds(0, 0, 200, 38);
        // Has to come before ContentControl is read, which gives nullptr while no style is loaded.
        Edit->ApplyStyleLookup();
        Content = Edit->ContentControl();
    }
    ~TEditFixture() { Root->Free(); }

    /// An image list of one picture of 16 x 16 pixels in Colour, owned by the root.
    fw::TImageList* MakeList(fw::TAlphaColor Colour)
    {
        auto* List = fw::Create<fw::TImageList>(Root);
        const auto Picture = SolidBitmap(16, Colour);
        // One picture for scale 1. Picture is destroyed on return, so the list has to hold its own
        // copy.
        List->AddOrSet(QStringLiteral("dot"), { 1 }, { Picture.get() });
        return List;
    }
    /// The edit's adornment of type T (a direct child that streams leave out), or nullptr.
    template <class T> T* Adornment() const
    {
        // The Stored test keeps out controls of the same type that belong to the form. The first
        // match is returned, and nullptr covers an adornment that has not been created yet.
        for (fw::TFmxObject* Child : Edit->Children())
            if (auto* A = dynamic_cast<T*>(Child); A && !A->Stored())
                return A;
        return nullptr;
    }
    // Treats a missing adornment like a hidden one, so a test need not care whether the edit
    // creates it late or just hides it.
    static bool Shown(const fw::TControl* C) { return C && C->Visible(); }
    // Converted to the edit's coordinates, which are also those of the adornments' BoundsRect, as
    // they are direct children of the edit. The two can then be compared directly.
    float TextLeft() const { return Content->ConvertLocalPointTo(Edit, fw::TPointF(0, 0)).X; }
    float TextRight() const { return Content->ConvertLocalPointTo(Edit, fw::TPointF(Content->Width(), 0)).X; }
};

} // namespace

TEST(CssControlsEditAdornmentTest, ListImageWinsAndATintSwitchesToATintedCopy)
{
    TEditFixture F;
    // Set first and in a different colour, so that a wrong choice between the edit's own bitmap
    // and the list would show.
    F.Edit->SetLeftImage(SolidBitmap(8, Red).get());
    F.Edit->SetImages(F.MakeList(Green));
    F.Edit->SetImageIndex(0);
    auto* Glyph = F.Adornment<fw::TGlyph>();
    ASSERT_TRUE(TEditFixture::Shown(Glyph)) << "an untinted list image is shown by the glyph";
    EXPECT_EQ(Glyph->Images(), F.Edit->Images());
    EXPECT_EQ(Glyph->ImageIndex(), 0);
    EXPECT_FALSE(TEditFixture::Shown(F.Adornment<fw::TImage>()));
    // The default size of 20 starts 6 from the left edge and is centred in the height of 38: (38 -
    // 20) / 2 = 9, so it runs from 9 to 29.
    EXPECT_EQ(Glyph->BoundsRect(), fw::TRectF(6, 9, 26, 29));

    F.Edit->SetImageTintColor(Blue);
    auto* Image = F.Adornment<fw::TImage>();
    ASSERT_TRUE(TEditFixture::Shown(Image));
    EXPECT_FALSE(Glyph->Visible());
    // Changing from the glyph to the tinted copy must not move the picture.
    EXPECT_EQ(Image->BoundsRect(), fw::TRectF(6, 9, 26, 29));
    // Outside a scene the list image is made for a screen of twice the density.
    EXPECT_EQ(Image->Bitmap()->Width(), 40);
    EXPECT_EQ(Image->Bitmap()->Height(), 40);
    EXPECT_EQ(PixelAt(*Image->Bitmap(), 20, 20), Blue) << "the list's green is tinted";

    // An index outside the list falls back to the edit's own bitmap, tinted as well.
    F.Edit->SetImageIndex(5);
    // The edit's own bitmap keeps its 8 pixels; it is not redrawn at the display size as a list
    // picture is.
    EXPECT_EQ(Image->Bitmap()->Width(), 8);
    EXPECT_EQ(PixelAt(*Image->Bitmap(), 4, 4), Blue);
    // A colour of 0 turns tinting off. Getting red back shows that the tint was applied to a copy
    // and the original pixels were kept.
    F.Edit->SetImageTintColor(0);
    EXPECT_EQ(PixelAt(*Image->Bitmap(), 4, 4), Red);
    EXPECT_FALSE(Glyph->Visible()) << "the glyph serves list images only";

    // In a scene the list image is made for the scene's density, never below one pixel a point.
    F.Edit->SetImageIndex(0);
    auto* Form = new fw::TForm(nullptr);
    F.Edit->SetParent(Form);
    // Set after the edit joined the form, so the tinted copy is built with the form's scale.
    F.Edit->SetImageTintColor(Red);
    // A scale of 1.5 gives 30 pixels, while a scale of 0.75 is raised to 1 and gives 20.
    const int Expected = int(std::lround(20 * std::max(Form->GetSceneScale(), 1.0f)));
    EXPECT_EQ(Image->Bitmap()->Width(), Expected);
    // Taken off the form before the form is freed, because the edit belongs to the fixture's root
    // and is freed there.
    F.Edit->SetParent(nullptr);
    Form->Free();
}

TEST(CssControlsEditAdornmentTest, TintKeepsEachPixelsAlpha)
{
    TEditFixture F;
    auto Picture = std::make_unique<fw::TBitmap>(4, 1);
    fw::TBitmapData Data;
    ASSERT_TRUE(Picture->Map(fw::TMapAccess::Write, Data));
    // Opaque, half transparent, fully transparent, and an opaque mix of all three channels. The
    // last shows that the tint replaces a colour instead of blending with it.
    const fw::TAlphaColor Pixels[] = { Red, 0x80FF0000, 0x00000000, 0xFF123456 };
    for (int32_t X = 0; X < 4; ++X)
        Data.SetPixel(X, 0, Pixels[X]);
    Picture->Unmap(Data);
    // Set before the image here, whereas other tests tint afterwards; either order has to work.
    // The tint has no red or blue, so any left over from the source is easy to detect.
    F.Edit->SetImageTintColor(0xFF00C000);
    F.Edit->SetLeftImage(Picture.get());
    fw::TBitmap* Shown = F.Adornment<fw::TImage>()->Bitmap();
    EXPECT_EQ(PixelAt(*Shown, 0, 0), 0xFF00C000u);
    EXPECT_EQ(PixelAt(*Shown, 1, 0) & 0xFF000000, 0x80000000u) << "half transparent stays so";
    // Masks out red and blue, which must both be gone although the source pixel was red.
    EXPECT_EQ(PixelAt(*Shown, 1, 0) & 0x00FF00FF, 0u);
    // Takes the green byte. Two steps either way, 190 to 194, allow for rounding when a half
    // transparent pixel is converted.
    EXPECT_NEAR(int((PixelAt(*Shown, 1, 0) >> 8) & 0xFF), 0xC0, 2);
    EXPECT_EQ(PixelAt(*Shown, 2, 0), 0u) << "transparent stays untouched";
    EXPECT_EQ(PixelAt(*Shown, 3, 0), 0xFF00C000u);
}

TEST(CssControlsEditAdornmentTest, TheTintedImageIsWhatTheEditDraws)
{
    TEditFixture F;
    F.Edit->SetLeftImage(SolidBitmap(10, Red).get());
    F.Edit->SetImageTintColor(Blue);
    std::unique_ptr<fw::TBitmap> Shot(F.Edit->MakeScreenshot());
    ASSERT_FALSE(Shot->IsEmpty());
    // The image covers 6 to 26 across and 9 to 29 down, so its centre is (16, 19).
    EXPECT_EQ(PixelAt(*Shot, 16, 19), Blue) << "the middle of the 20-pixel image at the left edge";
    // This point lies right of 26 and above 9, outside the image both ways.
    EXPECT_NE(PixelAt(*Shot, 40, 5), Blue) << "nothing blue beside it";
}

TEST(CssControlsEditAdornmentTest, TheTextAreaMakesRoomForTheImage)
{
    // With an image the expected margin is the larger of 6 and StyleMargin, plus size, plus
    // spacing, with negative sizes and spacings taken as 0. The third row gives 6 + 20 + 0 = 26.
    // Without an image it is StyleMargin unchanged.
    const struct {
        float StyleMargin, Size, Spacing, Left;
    } Cases[] = {
        { 2, 20, 8, 34 }, // 2 + (6 - 2 + 20 + 8): the image keeps 6 from the edge
        { 10, 20, 8, 38 }, // 10 + (10 - 10 + 20 + 8): a wider style margin is the edge
        { 2, 20, -3, 26 }, // negative spacing counts as 0
        { 2, 0, 8, 2 }, // no image: the style's margin
        { 2, -5, 8, 2 }, // a negative size is 0
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Left);
        // A new edit for each row, so no margin or adornment is carried over from the row before.
        TEditFixture F;
        // Set before there is an image, so the edit takes it as the style's own margin and adds
        // the image's room on top.
        F.Content->Margins()->SetLeft(C.StyleMargin);
        F.Edit->SetImageSpacing(C.Spacing);
        F.Edit->SetImageSize(C.Size);
        F.Edit->SetLeftImage(SolidBitmap(8, Red).get());
        EXPECT_FLOAT_EQ(F.Content->Margins()->Left(), C.Left);
        EXPECT_GE(F.Edit->ImageSize(), 0);
        EXPECT_GE(F.Edit->ImageSpacing(), 0);
        // The edit lays its text out in the content part, so the caret starts at its margin.
        F.Edit->SetText(QStringLiteral("abc"));
        EXPECT_FLOAT_EQ(F.Edit->CaretRect(0).Left, F.TextLeft());
        // The rows whose size comes to 0 show no image, so there is nothing for the text to avoid.
        if (auto* Image = F.Adornment<fw::TImage>(); TEditFixture::Shown(Image)) {
            EXPECT_GE(F.TextLeft(), Image->BoundsRect().Right) << "typed text never runs under the image";
        }
    }
}

TEST(CssControlsEditAdornmentTest, ImageSizeZeroGivesTheBaseMarginBack)
{
    TEditFixture F;
    // Read before the image is set, because afterwards the margin includes the image's room.
    const float Base = F.Content->Margins()->Left();
    F.Edit->SetLeftImage(SolidBitmap(8, Red).get());
    ASSERT_GT(F.Content->Margins()->Left(), Base);
    // Hides the image but keeps its bitmap: size 24 further down brings it back without a new
    // SetLeftImage.
    F.Edit->SetImageSize(0);
    EXPECT_FALSE(F.Adornment<fw::TImage>()->Visible());
    EXPECT_FLOAT_EQ(F.Content->Margins()->Left(), Base);
    F.Edit->SetImageSize(-4);
    EXPECT_FLOAT_EQ(F.Edit->ImageSize(), 0);
    F.Edit->SetImageSize(24);
    EXPECT_TRUE(F.Adornment<fw::TImage>()->Visible());
    // The style's margin is below 6, so the image starts at 6 and the default spacing of 8 follows
    // it.
    EXPECT_FLOAT_EQ(F.Content->Margins()->Left(), 6 + 24 + 8);

    // A margin moved by someone else becomes the new base.
    F.Content->Margins()->SetLeft(12);
    // Needed because the margin was changed directly on the content part, not through the edit. As
    // 12 is above 6 it becomes the edge too: 12 + 24 + 8 = 44.
    F.Edit->UpdateAdornments();
    EXPECT_FLOAT_EQ(F.Content->Margins()->Left(), 12 + 24 + 8);
}

TEST(CssControlsEditAdornmentTest, TheLinkSitsLeftOfTheButtonsAndTheTextKeepsClear)
{
    TEditFixture F;
    // The right margin without a link, to compare with now and after the link is removed again.
    const float Base = F.Content->Margins()->Right();
    F.Edit->SetLinkText(QStringLiteral("Help"));
    auto* Link = F.Adornment<fw::TText>();
    ASSERT_TRUE(TEditFixture::Shown(Link));
    EXPECT_EQ(Link->Text(), QStringLiteral("Help"));
    EXPECT_FALSE(Link->WordWrap());
    EXPECT_TRUE(Link->HitTest());
    EXPECT_EQ(Link->Cursor(), fw::crHandPoint);
    const float LinkWidth = Link->Width();
    EXPECT_GT(LinkWidth, 2);
    // The link ends 6 before the right edge of the edit, which is 200 wide.
    EXPECT_FLOAT_EQ(Link->BoundsRect().Right, 200 - 6);
    EXPECT_FLOAT_EQ(Link->Height(), 38);
    // Base cancels out while it is below 6, leaving 6 + LinkWidth + 8; a link 30 wide would give
    // 44.
    EXPECT_FLOAT_EQ(F.Content->Margins()->Right(), Base + (6 - Base) + LinkWidth + 8);
    EXPECT_LE(F.TextRight(), Link->BoundsRect().Left);

    auto* Clear = fw::Create<fw::TClearEditButton>(F.Root);
    // Putting the button into the edit has to move the link by itself, as UpdateAdornments is not
    // called before the checks.
    Clear->SetParent(F.Edit);
    const float Buttons = F.Edit->ButtonsContent()->Width();
    ASSERT_GT(Buttons, 0);
    // The link makes way by exactly the buttons' width and keeps its own.
    EXPECT_FLOAT_EQ(Link->BoundsRect().Right, 200 - 6 - Buttons);
    EXPECT_FLOAT_EQ(Link->Width(), LinkWidth);
    EXPECT_LE(F.TextRight(), Link->BoundsRect().Left);

    // The measured width is kept between paints; it must follow the text and the edit's font.
    F.Edit->SetLinkText(QStringLiteral("Help and more"));
    const float Longer = Link->Width();
    EXPECT_GT(Longer, LinkWidth);
    // While Size is among the styled settings the style's font size wins, so it is taken out
    // before the size is doubled; otherwise the new size would have no effect.
    F.Edit->SetStyledSettings(F.Edit->StyledSettings() & ~fw::TStyledSettings(fw::TStyledSetting::Size));
    F.Edit->TextSettings()->Font()->SetSize(F.Edit->ResultingTextSettings()->Font()->Size() * 2);
    // Asks for a new layout after the font change, which must measure the text again and not reuse
    // the width kept for the old font.
    F.Edit->UpdateAdornments();
    EXPECT_GT(Link->Width(), Longer);

    F.Edit->SetLinkText(QString());
    EXPECT_FALSE(Link->Visible());
    // The clear button is still in the edit, yet the margin is back at Base, so the buttons' room
    // is not part of this margin.
    EXPECT_FLOAT_EQ(F.Content->Margins()->Right(), Base);
}

TEST(CssControlsEditAdornmentTest, AdornmentsSetBeforeTheStyleLoadsEndUpAboveIt)
{
    // Forms set the adornments before the first paint loads the style.
    TLayoutTestRoot* Root = new TLayoutTestRoot;
    // Built by hand because TEditFixture loads the style in its constructor, which is too early
    // for this test.
    auto* Edit = fw::Create<TQuarvelEdit>(Root);
    Edit->SetBounds(0, 0, 200, 38);
    Edit->SetLinkText(QStringLiteral("Help"));
    Edit->SetLeftImage(SolidBitmap(8, Red).get());
    // Confirms the starting point: with no content part there is no margin to adjust yet, so the
    // room must be made when the style arrives.
    ASSERT_EQ(Edit->ContentControl(), nullptr);
    std::unique_ptr<fw::TBitmap> Shot(Edit->MakeScreenshot()); // paints, and so loads the style
    fw::TControl* Content = Edit->ContentControl();
    ASSERT_NE(Content, nullptr);
    EXPECT_FLOAT_EQ(Content->Margins()->Left(), 6 + 20 + 8) << "the built-in style's margin is below 6";
    // The style's controls hang under this child. Children with a higher index are painted later,
    // so the adornments need one above it.
    const int32_t StyleIndex = Edit->ResourceControl()->Index();
    for (fw::TFmxObject* Child : Edit->Children()) {
        // Picks out the adornments: like the style's root they are not stored, so that one is
        // excluded by pointer, and hidden ones do not matter for painting.
        if (!Child->Stored() && Child != Edit->ResourceControl() && dynamic_cast<fw::TControl*>(Child)->Visible()) {
            EXPECT_GT(Child->Index(), StyleIndex) << Child->ClassName().toStdString();
        }
    }
    EXPECT_EQ(PixelAt(*Shot, 16, 19), Red) << "the image is drawn over the style's background";
    Root->Free();
}

TEST(CssControlsEditAdornmentTest, HoverUnderlinesAndColourChangesMoveNothing)
{
    TEditFixture F;
    F.Edit->SetLinkText(QStringLiteral("Forgot?"));
    auto* Link = F.Adornment<fw::TText>();
    ASSERT_NE(Link, nullptr);
    EXPECT_EQ(Link->FontColor(), 0xFF1A73E8u);
    EXPECT_FALSE(Link->Font()->Style().testFlag(fw::TFontStyle::fsUnderline));
    // Calls the enter and leave handlers directly, so neither a form nor a real pointer is needed.
    Link->DoMouseEnter();
    EXPECT_TRUE(Link->Font()->Style().testFlag(fw::TFontStyle::fsUnderline));
    Link->DoMouseLeave();
    EXPECT_FALSE(Link->Font()->Style().testFlag(fw::TFontStyle::fsUnderline));

    // Taken after the hover has ended, as the reference for the colour change: a new colour must
    // not lead to a different size or position.
    const fw::TRectF Bounds = Link->BoundsRect();
    const float Margin = F.Content->Margins()->Right();
    F.Edit->SetLinkColor(Red);
    EXPECT_EQ(Link->FontColor(), Red);
    EXPECT_EQ(Link->BoundsRect(), Bounds);
    EXPECT_FLOAT_EQ(F.Content->Margins()->Right(), Margin);
}

TEST_F(CssControlsEditLinkTest, ClickingTheLinkRunsTheHandlerOrOpensTheAddress)
{
    Edit->SetBounds(0, 0, 200, 38);
    Edit->SetLinkText(QStringLiteral("Open"));
    fw::TText* Link = nullptr;
    // Looks at direct children only. No style has been loaded, so the link is the text control
    // expected among them.
    for (fw::TFmxObject* Child : Edit->Children())
        if (auto* T = dynamic_cast<fw::TText*>(Child))
            Link = T;
    ASSERT_NE(Link, nullptr);

    Edit->SetLinkURL(QStringLiteral("   "));
    // Goes through the link control itself, unlike the tests that call LinkClicked, and so also
    // checks that its click is connected to the edit.
    Link->Click();
    EXPECT_TRUE(Opened.isEmpty()) << "a blank address does nothing";

    Edit->SetLinkURL(QStringLiteral("https://example.org/a"));
    int Clicks = 0;
    Edit->SetOnLinkClick(fw::TNotifyEvent([&](fw::TObject*) { ++Clicks; }));
    Link->Click();
    EXPECT_EQ(Clicks, 1);
    EXPECT_TRUE(Opened.isEmpty()) << "the handler replaces opening the address";

    Edit->SetOnLinkClick(fw::TNotifyEvent());
    Link->Click();
    EXPECT_EQ(Opened, QStringList { QStringLiteral("https://example.org/a") });
}

TEST(CssControlsEditAdornmentTest, ImageClicksReachTheHandlerOnlyWhenOneIsSet)
{
    TEditFixture F;
    F.Edit->SetLeftImage(SolidBitmap(8, Red).get());
    auto* Image = F.Adornment<fw::TImage>();
    ASSERT_NE(Image, nullptr);
    // With hit testing off the mouse passes through the picture to the edit below.
    EXPECT_FALSE(Image->HitTest()) << "without a handler clicks go through to the edit";
    int Clicks = 0;
    F.Edit->SetOnImageClick(fw::TNotifyEvent([&](fw::TObject* Sender) {
        EXPECT_EQ(Sender, F.Edit);
        ++Clicks;
    }));
    // The image exists already, so setting the handler has to update it in place.
    EXPECT_TRUE(Image->HitTest());
    Image->Click();
    EXPECT_EQ(Clicks, 1);
    F.Edit->SetOnImageClick(fw::TNotifyEvent());
    EXPECT_FALSE(Image->HitTest());
}

TEST(CssControlsEditAdornmentTest, FreeingTheImageListFallsBackToLeftImage)
{
    TEditFixture F;
    auto* List = F.MakeList(Green);
    F.Edit->SetImages(List);
    F.Edit->SetImageIndex(0);
    ASSERT_TRUE(TEditFixture::Shown(F.Adornment<fw::TGlyph>()));
    // Measured with the list picture showing. The edit's own bitmap is displayed at the same size,
    // so the margin must be the same after the fallback.
    const float WithImage = F.Content->Margins()->Left();
    F.Edit->SetLeftImage(SolidBitmap(8, Red).get());

    // Freed while the edit and its glyph both still point to it. Each has to drop its pointer, or
    // the next paint would use a deleted list.
    List->Free();
    EXPECT_EQ(F.Edit->Images(), nullptr);
    EXPECT_EQ(F.Adornment<fw::TGlyph>()->Images(), nullptr);
    EXPECT_FALSE(F.Adornment<fw::TGlyph>()->Visible());
    auto* Image = F.Adornment<fw::TImage>();
    ASSERT_TRUE(TEditFixture::Shown(Image));
    EXPECT_EQ(PixelAt(*Image->Bitmap(), 4, 4), Red);
    EXPECT_FLOAT_EQ(F.Content->Margins()->Left(), WithImage);

    // With no bitmap of its own either, the edit shows nothing and the text takes the room back.
    TEditFixture G;
    const float Base = G.Content->Margins()->Left();
    auto* Other = G.MakeList(Green);
    G.Edit->SetImages(Other);
    G.Edit->SetImageIndex(0);
    Other->Free();
    // ImageIndex was set to 0 and not changed, but an index without a list does not count as an
    // image.
    EXPECT_FALSE(G.Edit->HasLeftImage());
    EXPECT_FALSE(G.Adornment<fw::TGlyph>()->Visible());
    EXPECT_FLOAT_EQ(G.Content->Margins()->Left(), Base);
}

TEST(CssControlsEditAdornmentTest, SettingsSurviveAFormStream)
{
    // The reader creates objects from the class names in the text, so both sets of classes have to
    // be registered before anything is read.
    RegisterQuarvelClasses();
    RegisterLayoutTestClasses();
    TEditFixture Source;
    Source.Root->SetName(QStringLiteral("Root"));
    auto* List = Source.MakeList(Green);
    // The edit's reference to the list is stored by name, so an unnamed list could not be found
    // again on reading.
    List->SetName(QStringLiteral("Icons"));
    Source.Edit->SetName(QStringLiteral("Mail"));
    Source.Edit->SetLeftImage(SolidBitmap(6, Red).get());
    Source.Edit->SetImages(List);
    Source.Edit->SetImageIndex(0);
    Source.Edit->SetImageSize(24);
    Source.Edit->SetImageSpacing(4);
    Source.Edit->SetImageTintColor(Blue);
    Source.Edit->SetLinkText(QStringLiteral("Help"));
    Source.Edit->SetLinkURL(QStringLiteral("https://example.org"));
    Source.Edit->SetLinkColor(Red);
    Source.Edit->SetLinkSpacing(12);
    // Left at its defaults, to show what the stream omits and which values a reader then gets.
    auto* Plain = fw::Create<TQuarvelEdit>(Source.Root);
    Plain->SetName(QStringLiteral("Plain"));
    const QString Text = fw::WriteComponentText(Source.Root);
    // The single match comes from Mail; a second one would mean Plain had written its empty image.
    EXPECT_EQ(Text.count(QStringLiteral("LeftImage")), 1) << "an empty left image is not stored";
    // Mail's spacing is 12, so the value 8 could come only from Plain.
    EXPECT_FALSE(Text.contains(QStringLiteral("LinkSpacing = 8"))) << "defaults are not written";
    EXPECT_FALSE(Text.contains(QStringLiteral(": TText"))) << "the adornments are not written";

    // This root already holds the fixture's own unnamed edit, so the edits that were read are
    // looked up by name.
    TEditFixture Copy;
    ASSERT_NO_THROW(fw::ReadComponentText(Text, Copy.Root)) << Text.toStdString();
    auto* Read = dynamic_cast<TQuarvelEdit*>(Copy.Root->FindComponent(QStringLiteral("Mail")));
    ASSERT_NE(Read, nullptr);
    EXPECT_EQ(Read->LeftImage()->Width(), 6);
    EXPECT_EQ(PixelAt(*Read->LeftImage(), 3, 3), Red);
    // Must be the list read into this copy, not the one in Source.
    EXPECT_EQ(Read->Images(), Copy.Root->FindComponent(QStringLiteral("Icons")));
    EXPECT_EQ(Read->ImageIndex(), 0);
    EXPECT_FLOAT_EQ(Read->ImageSize(), 24);
    EXPECT_FLOAT_EQ(Read->ImageSpacing(), 4);
    EXPECT_EQ(Read->ImageTintColor(), Blue);
    EXPECT_EQ(Read->LinkText(), QStringLiteral("Help"));
    EXPECT_EQ(Read->LinkURL(), QStringLiteral("https://example.org"));
    EXPECT_EQ(Read->LinkColor(), Red);
    EXPECT_FLOAT_EQ(Read->LinkSpacing(), 12);
    // Counts the direct text children. Two would mean that a link was both read from the stream
    // and created by the edit.
    int Texts = 0;
    for (fw::TFmxObject* Child : Read->Children())
        Texts += dynamic_cast<fw::TText*>(Child) ? 1 : 0;
    EXPECT_EQ(Texts, 1) << "one link, made once loading ended";

    auto* ReadPlain = dynamic_cast<TQuarvelEdit*>(Copy.Root->FindComponent(QStringLiteral("Plain")));
    ASSERT_NE(ReadPlain, nullptr);
    EXPECT_TRUE(ReadPlain->LeftImage()->IsEmpty());
    // -1 stands for no picture chosen. This and the values below must come from the constructor,
    // as the stream holds nothing for them.
    EXPECT_EQ(ReadPlain->ImageIndex(), -1);
    EXPECT_FLOAT_EQ(ReadPlain->ImageSize(), 20);
    EXPECT_EQ(ReadPlain->LinkColor(), 0xFF1A73E8u);

    // Picture data that cannot be decoded leaves the image empty rather than failing the form.
    TEditFixture Broken;
    // Written by hand to get a damaged picture: a PNG begins with an eight-byte signature, so two
    // bytes cannot be one.
    const QString BadText = QStringLiteral("object Root: TLayoutTestRoot\n"
                                           "  object Bad: TQuarvelEdit\n"
                                           "    LeftImage.PNG = {0102}\n"
                                           "  end\n"
                                           "end\n");
    ASSERT_NO_THROW(fw::ReadComponentText(BadText, Broken.Root));
    auto* Bad = dynamic_cast<TQuarvelEdit*>(Broken.Root->FindComponent(QStringLiteral("Bad")));
    // The edit itself must still be created; only its picture is lost.
    ASSERT_NE(Bad, nullptr);
    EXPECT_TRUE(Bad->LeftImage()->IsEmpty());
    EXPECT_FALSE(Bad->HasLeftImage());
}
