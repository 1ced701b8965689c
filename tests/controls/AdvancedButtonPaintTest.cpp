// The advanced button's drawing, checked in pixels: the content rectangles of each image layout,
// the markup (bold, italic, strike, size, line breaks), wrapping, outline and hover, the focus
// ring, the joined group bar, the marquee, the tinted image and the selected-indicator image.

#include "controls/Quarvel.AdvancedButton.h"

#include "../PixelProbe.h"

#include "framework/Bitmap.h"
#include "framework/Canvas.h"
#include "framework/Effects.h"
#include "framework/Forms.h"
#include "framework/ImageList.h"
#include "framework/Shapes.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Quarvel;
using enum TQuarvelImagePosition;

namespace {

/// Where dark pixels (the text) lie in a rendering.
struct TInk {
    int Rows = 0; // rows holding ink
    int Bands = 0; // runs of consecutive ink rows: lines of text
    int Pixels = 0;
    int Left = INT32_MAX, Right = -1, Top = INT32_MAX, Bottom = -1;
    int LongestRun = 0; // the longest horizontal run of marked pixels (ink or grey) in one row
    int MarkedLeft = INT32_MAX, MarkedRight = -1; // the outermost columns with marked pixels
    int TopRowLeft = -1, BottomRowLeft = -1; // leftmost ink in the first and last ink rows
};

bool IsInk(fw::TAlphaColor C)
{
    const fw::TAlphaColorRec R(C);
    return R.A > 128 && R.R < 110 && R.G < 110 && R.B < 110;
}

TInk InkOf(fw::TBitmap& Bitmap)
{
    TInk Ink;
    fw::TBitmapData Data;
    if (!Bitmap.Map(fw::TMapAccess::Read, Data))
        return Ink;
    bool PreviousRow = false;
    for (int Y = 0; Y < Data.Height; ++Y) {
        bool Row = false;
        int Run = 0;
        for (int X = 0; X < Data.Width; ++X) {
            const fw::TAlphaColor C = Data.GetPixel(X, Y);
            // Thin lines are anti-aliased into grey rows: runs count anything clearly marked.
            Run = fw::TAlphaColorRec(C).R < 200 && fw::TAlphaColorRec(C).A > 128 ? Run + 1 : 0;
            Ink.LongestRun = std::max(Ink.LongestRun, Run);
            if (Run > 0) {
                Ink.MarkedLeft = std::min(Ink.MarkedLeft, X);
                Ink.MarkedRight = std::max(Ink.MarkedRight, X);
            }
            if (!IsInk(C))
                continue;
            ++Ink.Pixels;
            if (!Row) {
                if (Ink.TopRowLeft < 0)
                    Ink.TopRowLeft = X;
                Ink.BottomRowLeft = X;
            }
            Row = true;
            Ink.Left = std::min(Ink.Left, X);
            Ink.Right = std::max(Ink.Right, X);
            Ink.Top = std::min(Ink.Top, Y);
            Ink.Bottom = std::max(Ink.Bottom, Y);
        }
        if (Row) {
            ++Ink.Rows;
            if (!PreviousRow)
                ++Ink.Bands;
        }
        PreviousRow = Row;
    }
    Bitmap.Unmap(Data);
    return Ink;
}

struct TPaintFixture : ::testing::Test {
    std::unique_ptr<fw::TLayout> Parent = std::make_unique<fw::TLayout>(nullptr);
    std::unique_ptr<fw::TImageList> Images = std::make_unique<fw::TImageList>(nullptr);

    void SetUp() override
    {
        Parent->SetBounds(0, 0, 600, 400);
        fw::TBitmap Square(16, 16);
        Square.Clear(0xFF000000); // black on nothing: a tint shows in every pixel
        Images->AddOrSet(QStringLiteral("square"), { 1.0f }, { &Square });
    }

    /// A white button with black text, of the given size, free of the intrinsic height.
    TQuarvelAdvancedButton* MakeButton(float W = 300, float H = 80)
    {
        auto* B = new TQuarvelAdvancedButton(Parent.get());
        B->SetParent(Parent.get());
        B->SetMaintainIntrinsicHeight(false);
        B->SetButtonStyle(TQuarvelButtonStyle::bsCustomColour);
        B->SetCustomFillColor(0xFFFFFFFF);
        B->SetCustomFontColor(0xFF000000);
        B->SetSize(W, H);
        return B;
    }

    TInk InkOfMarkup(const QString& Markup, float W = 300, float H = 80)
    {
        TQuarvelAdvancedButton* B = MakeButton(W, H);
        B->SetHTMLText(Markup);
        B->SetUseHTMLText(true);
        std::unique_ptr<fw::TBitmap> Shot(B->MakeScreenshot());
        B->Free();
        return InkOf(*Shot);
    }

    TInk InkOfText(const QString& Text, float W = 300, float H = 80)
    {
        TQuarvelAdvancedButton* B = MakeButton(W, H);
        B->SetText(Text);
        std::unique_ptr<fw::TBitmap> Shot(B->MakeScreenshot());
        B->Free();
        return InkOf(*Shot);
    }
};

} // namespace

using AdvancedButtonPaintTest = TPaintFixture;

TEST_F(AdvancedButtonPaintTest, ContentRectanglesKeepTextClearOfTheImage)
{
    TQuarvelAdvancedButton* B = MakeButton(240, 60);
    B->SetButtonLayout(TQuarvelButtonLayout::blImageAndText);
    B->SetText(QStringLiteral("Go"));
    TQuarvelImageSettings* S = B->ImageSettings();
    S->SetImageList(Images.get());
    S->SetImageIndex(0);
    S->SetSize(16);
    ASSERT_TRUE(B->HasImage());
    const float G = S->Spacing();
    const fw::TRectF C = B->Padding()->PaddingRect(B->LocalRect());

    fw::TRectF TR, IR;
    S->SetPosition(ipLeft);
    B->CalculateContentRects(nullptr, TR, IR);
    EXPECT_FALSE(IR.IsEmpty());
    EXPECT_GE(TR.Left, IR.Right + G);
    S->SetPosition(ipRight);
    B->CalculateContentRects(nullptr, TR, IR);
    EXPECT_LE(TR.Right, IR.Left - G);
    S->SetPosition(ipTop);
    B->CalculateContentRects(nullptr, TR, IR);
    EXPECT_GE(TR.Top, IR.Bottom + G);
    S->SetPosition(ipBottom);
    B->CalculateContentRects(nullptr, TR, IR);
    EXPECT_LE(TR.Bottom, IR.Top - G);

    // Beside the text, image and text are centred together as one block.
    for (const auto Position : { ipLeftOfText, ipRightOfText }) {
        S->SetPosition(Position);
        B->CalculateContentRects(nullptr, TR, IR);
        const float Left = std::min(IR.Left, TR.Left) - (C.Left + S->PaddingLeft());
        const float Right = (C.Right - S->PaddingRight()) - std::max(IR.Right, TR.Right);
        EXPECT_NEAR(Left, Right, 0.01) << int(Position);
        if (Position == ipLeftOfText)
            EXPECT_FLOAT_EQ(TR.Left, IR.Right + G);
        else
            EXPECT_FLOAT_EQ(IR.Left, TR.Right + G);
    }

    // Centred, the text goes below the image within the image paddings.
    S->SetPosition(ipCenter);
    B->CalculateContentRects(nullptr, TR, IR);
    EXPECT_FLOAT_EQ(TR.Top, IR.Bottom + G);
    EXPECT_FLOAT_EQ(TR.Bottom, C.Bottom - S->PaddingBottom());
    EXPECT_FLOAT_EQ(TR.Left, C.Left + S->PaddingLeft());
    EXPECT_FLOAT_EQ(TR.Right, C.Right - S->PaddingRight());

    // An image-only button sizes a centred image without a size of its own from the room it has,
    // leaving the settings as they were.
    B->SetButtonLayout(TQuarvelButtonLayout::blImageOnly);
    S->SetSize(0);
    B->CalculateContentRects(nullptr, TR, IR);
    TQuarvelImageSettings Sized(nullptr);
    Sized.Assign(S);
    Sized.SetSize(std::min(C.Width(), C.Height()) - 8);
    EXPECT_EQ(IR, Sized.CalculateImageRect(C, fw::TRectF()));
    EXPECT_FLOAT_EQ(S->Size(), 0);
}

TEST_F(AdvancedButtonPaintTest, MarkupBreaksLinesOnlyAtBr)
{
    EXPECT_EQ(InkOfMarkup(QStringLiteral("<b>Bold</b> plain")).Bands, 1);
    EXPECT_EQ(InkOfMarkup(QStringLiteral("<b>Bold</b> plain<br><font size=\"20\">Big</font>")).Bands, 2);
    EXPECT_EQ(InkOfMarkup(QStringLiteral("one<BR>two<br>three")).Bands, 3);
    // A br tag with a slash breaks nothing.
    EXPECT_EQ(InkOfMarkup(QStringLiteral("one<br/>two")).Bands, 1);
}

// A markup block taller than its button was centred and cut at both ends, losing its first line
// (a tile's title); the lines that fit are kept from the top and the last one ends in "...".
TEST_F(AdvancedButtonPaintTest, MarkupTallerThanTheButtonKeepsItsFirstLinesAndEndsInAnEllipsis)
{
    const QString Many = QStringLiteral("<b>Title</b><br>second<br>third<br>fourth<br>fifth<br>sixth");
    const TInk Cut = InkOfMarkup(Many, 300, 60);
    const TInk Whole = InkOfMarkup(QStringLiteral("<b>Title</b><br>second..."), 300, 60);
    EXPECT_EQ(Cut.Bands, 2);
    EXPECT_EQ(Cut.Pixels, Whole.Pixels);
    EXPECT_EQ(Cut.Top, Whole.Top);
    EXPECT_EQ(Cut.Right, Whole.Right);

    // A wrapped description too long for the button shows whole lines only, clear of the clip.
    const TInk Wrapped = InkOfMarkup(QStringLiteral("<font size=\"16\"><b>Navigation &amp; Input</b></font><br>"
                                                    "Search combo, tab bar, numeric stepper, chips and cards in "
                                                    "the palette colours of the suite"),
        150, 70);
    EXPECT_GT(Wrapped.Top, 5);
    EXPECT_LT(Wrapped.Bottom, 70 - 5 - 1);
    EXPECT_GE(Wrapped.Bands, 2);
}

TEST_F(AdvancedButtonPaintTest, MarkupStylesShowInThePixels)
{
    const TInk Plain = InkOfMarkup(QStringLiteral("MMMM IIII"));
    const TInk Bold = InkOfMarkup(QStringLiteral("<b>MMMM IIII</b>"));
    EXPECT_GT(Bold.Right - Bold.Left, Plain.Right - Plain.Left);
    EXPECT_GT(Bold.Pixels, Plain.Pixels);

    // Upright bars start in the same column at the top and the bottom; slanted ones do not.
    const TInk Upright = InkOfMarkup(QStringLiteral("IIII"));
    const TInk Italic = InkOfMarkup(QStringLiteral("<i>IIII</i>"));
    EXPECT_EQ(Upright.TopRowLeft, Upright.BottomRowLeft);
    EXPECT_GT(Italic.TopRowLeft, Italic.BottomRowLeft);

    // A struck run gets a line across it.
    const TInk Os = InkOfMarkup(QStringLiteral("oooooo"));
    const TInk Struck = InkOfMarkup(QStringLiteral("<s>oooooo</s>"));
    EXPECT_GT(Struck.LongestRun, Os.LongestRun * 3);

    // A larger size is taller; the base size comes back after the font tag.
    const TInk Small = InkOfMarkup(QStringLiteral("Big"));
    const TInk Large = InkOfMarkup(QStringLiteral("<font size=\"28\">Big</font>"));
    EXPECT_GT(Large.Bottom - Large.Top, Small.Bottom - Small.Top);
    EXPECT_EQ(InkOfMarkup(QStringLiteral("<font size=x>Big</font>")).Pixels, Small.Pixels);

    // Underline, strong and em are not honoured: the words come out plain.
    for (const char* Tag : { "u", "strong", "em" })
        EXPECT_EQ(InkOfMarkup(QStringLiteral("<%1>MMMM IIII</%1>").arg(QLatin1String(Tag))).Pixels, Plain.Pixels)
            << Tag;
}

TEST_F(AdvancedButtonPaintTest, LongPlainTextWraps)
{
    EXPECT_EQ(InkOfText(QStringLiteral("Short"), 200, 100).Bands, 1);
    EXPECT_GE(InkOfText(QStringLiteral("This caption is far too long for one line"), 200, 100).Bands, 2);
    // Markup wraps the same way, within the text rectangle.
    EXPECT_GE(InkOfMarkup(QStringLiteral("<b>This caption</b> is far too long for one line"), 200, 100).Bands, 2);
}

// Fault: text was wrapped and centred 5 pixels inside the edge but clipped to the padding
// rectangle, so with wider padding the long lines of a tile lost their first and last letters.
TEST_F(AdvancedButtonPaintTest, WrappedTextFitsInsideThePadding)
{
    const auto Tile = [](const char* Title, const char* Description) {
        return QStringLiteral("<font size=\"16\"><b>%1</b></font><br><font size=\"14\">%2")
            .arg(QLatin1String(Title), QLatin1String(Description));
    };
    const QString Words = QStringLiteral("MMMMM MMMM MMMMMM MMM MMMMM MMMM MMMMMMM MM MMMMM MMMMMM MMMM MMMMM");
    const struct {
        QString Markup, Text;
        float PaddingLeft, PaddingRight;
    } Cases[] = {
        // Tiles of the start page: a bold title over a centred description.
        { Tile("Containers", "Callout, Advanced Rectangle, Layout Sections, Layout Panel, Spacer and Flow Layout"), {},
            12, 12 },
        { Tile("Camera", "Camera with shutter, front/back switch, torch, framing guides, self-timer and photo review"),
            {}, 12, 12 },
        { Tile("Barcodes", "Make QR codes, Code 128 and EAN barcodes, and scan them with the camera"), {}, 12, 12 },
        // Struck, each line is marked from end to end, so a cut shows whatever falls at the edge;
        // with uneven padding the text keeps clear of the wide side.
        { QStringLiteral("<s>%1</s>").arg(Words), {}, 30, 4 },
        // Plain text wraps with its own margin and must fit as well.
        { {}, Words, 40, 40 },
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE((C.Markup.isEmpty() ? C.Text : C.Markup).toStdString());
        TQuarvelAdvancedButton* B = MakeButton(314, 124);
        B->Padding()->SetRect(fw::TRectF(C.PaddingLeft, 6, C.PaddingRight, 6));
        B->SetText(C.Text);
        B->SetHTMLText(C.Markup);
        B->SetUseHTMLText(!C.Markup.isEmpty());
        const fw::TRectF P = B->Padding()->PaddingRect(B->LocalRect());
        std::unique_ptr<fw::TBitmap> Shot(B->MakeScreenshot());
        B->Free();
        const TInk Ink = InkOf(*Shot);
        EXPECT_GE(Ink.Bands, 3);
        // A line cut by the clip leaves marks in the clip's edge columns.
        EXPECT_GT(Ink.MarkedLeft, int(P.Left));
        EXPECT_LT(Ink.MarkedRight, int(P.Right) - 1);
    }
}

// Keeping text inside the padding must not wrap a label that fits there: a card's action buttons
// are sized to their label plus 16 on each side.
TEST_F(AdvancedButtonPaintTest, LabelThatFitsThePaddingStaysOnOneLine)
{
    TQuarvelAdvancedButton* B = MakeButton();
    B->SetText(QStringLiteral("Read more"));
    fw::TBitmap Scratch(1, 1);
    Scratch.Canvas()->Font()->Assign(B->Font());
    const float LabelWidth = Scratch.Canvas()->TextWidth(B->Text());
    B->SetSize(LabelWidth + 32, 36);
    ASSERT_FLOAT_EQ(B->Padding()->Rect().Left, 12);
    std::unique_ptr<fw::TBitmap> Shot(B->MakeScreenshot());
    B->Free();
    const TInk Label = InkOf(*Shot);
    EXPECT_EQ(Label.Bands, 1);
    EXPECT_GT(Label.Right - Label.Left, LabelWidth * 0.8f); // both words on the line
}

// Fault: a control's Opacity did not reach what it paints, so a disabled advanced button (whose
// dimming is its Opacity) was drawn fully opaque; inside a half-opaque parent it is dimmed once.
TEST_F(AdvancedButtonPaintTest, DisabledButtonIsDimmedByItsOpacity)
{
    TQuarvelAdvancedButton* B = MakeButton(100, 40);
    B->SetText(QString());
    std::unique_ptr<fw::TBitmap> Enabled(B->MakeScreenshot());
    EXPECT_EQ(PixelAt(*Enabled, 50, 20) >> 24, 255u);

    B->SetEnabled(false);
    B->SetDisabledOpacity(0.4f); // Enabled alone leaves the opacity to the next appearance update.
    ASSERT_FLOAT_EQ(B->Opacity(), 0.4f);
    std::unique_ptr<fw::TBitmap> Disabled(B->MakeScreenshot());
    EXPECT_NEAR(double(PixelAt(*Disabled, 50, 20) >> 24), 255.0 * B->Opacity(), 3);

    B->SetEnabled(true);
    B->SetDisabledOpacity(0.5f);
    ASSERT_FLOAT_EQ(B->Opacity(), 1.0f);
    Parent->SetOpacity(0.5f);
    std::unique_ptr<fw::TBitmap> InFadedParent(B->MakeScreenshot());
    EXPECT_NEAR(double(PixelAt(*InFadedParent, 50, 20) >> 24), 128, 3);
}

TEST_F(AdvancedButtonPaintTest, OutlineHasABorderAndAHoverFill)
{
    auto* B = new TQuarvelAdvancedButton(Parent.get());
    B->SetParent(Parent.get());
    B->SetButtonStyle(TQuarvelButtonStyle::bsOutlinePrimary);
    B->SetText(QString());
    std::unique_ptr<fw::TBitmap> Normal(B->MakeScreenshot());
    EXPECT_EQ(PixelAt(*Normal, 0, 20) & 0x00FFFFFF, 0x00007BFFu); // the border, in the text colour
    EXPECT_EQ(PixelAt(*Normal, 60, 20) >> 24, 0u); // no fill

    B->DoMouseEnter();
    std::unique_ptr<fw::TBitmap> Hovered(B->MakeScreenshot());
    // A faint fill of the palette colour (the hover glow lies under it, in the same colour).
    const fw::TAlphaColorRec Fill(PixelAt(*Hovered, 60, 20));
    EXPECT_LE(Fill.R, 2); // straight colour read back from a faint premultiplied pixel: near, not exact
    EXPECT_NEAR(Fill.G, 0x7B, 4);
    EXPECT_GE(Fill.B, 0xF8);
    EXPECT_GE(Fill.A, 0x26);
    EXPECT_LT(Fill.A, 0x80);
    EXPECT_EQ(PixelAt(*Hovered, 0, 20) & 0x00FFFFFF, 0x00007BFFu);
}

TEST_F(AdvancedButtonPaintTest, GroupJoinsIntoOneBar)
{
    TQuarvelAdvancedButton* Bar[3];
    for (int I = 0; I < 3; ++I) {
        Bar[I] = new TQuarvelAdvancedButton(Parent.get());
        Bar[I]->SetParent(Parent.get());
        Bar[I]->SetText(QString());
        Bar[I]->SetCornerRadius(20); // the bar's own corners win
        Bar[I]->SetGroupName(QStringLiteral("Bar"));
    }
    for (int I = 0; I < 3; ++I)
        Bar[I]->SetBounds(float(I * 100), 0, 100, 40);
    const auto Opaque = [](fw::TBitmap& B, int X, int Y) { return (PixelAt(B, X, Y) >> 24) > 200; };
    std::unique_ptr<fw::TBitmap> First(Bar[0]->MakeScreenshot());
    std::unique_ptr<fw::TBitmap> Middle(Bar[1]->MakeScreenshot());
    std::unique_ptr<fw::TBitmap> Last(Bar[2]->MakeScreenshot());
    const int FW = First->Width() - 1, LW = Last->Width() - 1, MW = Middle->Width() - 1;
    // Left end rounded with radius 6 (not 20), right end square; and the mirror for the last.
    EXPECT_FALSE(Opaque(*First, 0, 0));
    EXPECT_TRUE(Opaque(*First, 6, 0));
    EXPECT_TRUE(Opaque(*First, FW, 0));
    EXPECT_TRUE(Opaque(*Middle, 0, 0));
    EXPECT_TRUE(Opaque(*Middle, MW, 0));
    EXPECT_TRUE(Opaque(*Last, 0, 0));
    EXPECT_FALSE(Opaque(*Last, LW, 0));
    EXPECT_TRUE(Opaque(*Last, LW - 6, 0));
}

TEST_F(AdvancedButtonPaintTest, SelectedMemberShowsTheMarqueeAndGlows)
{
    auto* B = new TQuarvelAdvancedButton(Parent.get());
    B->SetParent(Parent.get());
    B->SetText(QString());
    B->SetGroupName(QStringLiteral("G"));
    B->SetSelectedIndicator(TQuarvelSelectedIndicatorType::siImage);
    B->SetIsSelected(true);
    std::unique_ptr<fw::TBitmap> Shot(B->MakeScreenshot());
    int White = 0, Blue = 0;
    for (int X = 10; X < 110; ++X) {
        const fw::TAlphaColor C = PixelAt(*Shot, X, 2);
        White += fw::TAlphaColorRec(C).R > 150 && fw::TAlphaColorRec(C).G > 150 ? 1 : 0;
        Blue += C == 0xFF007BFF ? 1 : 0;
    }
    EXPECT_GT(White, 20); // dashes...
    EXPECT_GT(Blue, 10); // ...and gaps
    ASSERT_NE(B->GlowEffect(), nullptr);
    EXPECT_TRUE(B->GlowEffect()->Enabled());
    EXPECT_FLOAT_EQ(B->GlowEffect()->Softness(), 0.4f);
    EXPECT_EQ(B->GlowEffect()->GlowColor(), 0xFFFFFFFFu);
}

TEST_F(AdvancedButtonPaintTest, TintTakesTheTextColour)
{
    const auto CentrePixel = [&](fw::TAlphaColor FontColor) {
        TQuarvelAdvancedButton* B = MakeButton(120, 60);
        B->SetButtonLayout(TQuarvelButtonLayout::blImageOnly);
        B->SetCustomFontColor(FontColor);
        B->ImageSettings()->SetImageList(Images.get());
        B->ImageSettings()->SetImageIndex(0);
        B->ImageSettings()->SetPosition(ipCenter);
        B->ImageSettings()->SetUseTint(true);
        fw::TRectF TR, IR;
        B->CalculateContentRects(nullptr, TR, IR);
        std::unique_ptr<fw::TBitmap> Shot(B->MakeScreenshot());
        const fw::TAlphaColor Result = PixelAt(*Shot, int((IR.Left + IR.Right) / 2), int((IR.Top + IR.Bottom) / 2));
        B->Free();
        return Result;
    };
    EXPECT_EQ(CentrePixel(0xFFFF0000), 0xFFFF0000u);
    // A text colour that is all but invisible tints grey.
    EXPECT_EQ(CentrePixel(0x05FF0000), 0xFF808080u);
}

TEST_F(AdvancedButtonPaintTest, SelectedIndicatorImageScalesWithTheButton)
{
    const auto IndicatorSide = [&](float W, float H) {
        TQuarvelAdvancedButton* B = MakeButton(W, H);
        B->SetText(QString());
        B->ImageSettings()->SetImageList(Images.get());
        B->SetGroupName(QStringLiteral("G"));
        B->SetSelectedIndicator(TQuarvelSelectedIndicatorType::siImage);
        B->SetSelectedIndicatorImage(0);
        B->SetSelectedIndicatorPosition(TBadgePosition::bpCenter);
        B->SetIsSelected(true);
        std::unique_ptr<fw::TBitmap> Shot(B->MakeScreenshot());
        B->Free();
        const TInk Ink = InkOf(*Shot);
        return std::make_pair(Ink.Right - Ink.Left + 1, Ink.Bottom - Ink.Top + 1);
    };
    EXPECT_EQ(IndicatorSide(100, 40), std::make_pair(14, 14)); // 40 x 0.3 = 12, raised to 14
    EXPECT_EQ(IndicatorSide(200, 120), std::make_pair(28, 28)); // 120 x 0.3 = 36, cut to 28
}

TEST_F(AdvancedButtonPaintTest, TextOffsetsIgnoreTheImage)
{
    const auto TextInk = [&](float OffsetRight) {
        TQuarvelAdvancedButton* B = MakeButton(300, 60);
        B->SetButtonLayout(TQuarvelButtonLayout::blImageAndText);
        B->SetText(QStringLiteral("IIII"));
        B->ImageSettings()->SetImageList(Images.get());
        B->ImageSettings()->SetImageIndex(0);
        B->ImageSettings()->SetSize(40);
        B->ImageSettings()->SetUseTint(true);
        B->ImageSettings()->SetTintColor(0xFFFF0000); // red: not ink
        B->TextOffset()->SetRight(OffsetRight);
        std::unique_ptr<fw::TBitmap> Shot(B->MakeScreenshot());
        B->Free();
        return InkOf(*Shot);
    };
    const TInk BesideImage = TextInk(0);
    const TInk Offset = TextInk(1);
    // Beside the image the text is centred in what the image leaves; with an offset it is
    // centred in the padding rectangle (less one pixel on the right), so it moves left.
    EXPECT_GT(BesideImage.Left, Offset.Left + 10);
}

// Keyboard focus drew the same glow as the pointer hovering over the button.
TEST_F(AdvancedButtonPaintTest, FocusShowsARingThatHoverDoesNot)
{
    for (const TQuarvelButtonStyle Style :
        { TQuarvelButtonStyle::bsPrimary, TQuarvelButtonStyle::bsLight, TQuarvelButtonStyle::bsOutlinePrimary }) {
        SCOPED_TRACE(int(Style));
        fw::TForm Form(nullptr);
        Form.SetClientSize(300, 200);
        auto* B = new TQuarvelAdvancedButton(&Form);
        B->SetParent(&Form);
        B->SetButtonStyle(Style);
        B->SetText(QString());
        B->SetCanFocus(true);
        const auto Ring = [&] {
            std::unique_ptr<fw::TBitmap> Shot(B->MakeScreenshot());
            return PixelAt(*Shot, int32_t(B->Width() / 2), 2); // on the ring, inside the border
        };
        const fw::TAlphaColor Normal = Ring();
        B->DoMouseEnter();
        const fw::TAlphaColor Hovered = Ring();
        B->DoMouseLeave();
        B->SetFocus();
        ASSERT_TRUE(B->IsFocused());
        const fw::TAlphaColor Focused = Ring();
        EXPECT_NE(Focused, Normal);
        EXPECT_NE(Focused, Hovered);

        B->SetShowFocusRing(false);
        EXPECT_NE(Ring(), Focused);
    }
}
