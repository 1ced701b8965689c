// The stock label: StyledSettings deciding between the style's text settings and the label's
// own, the text part of its style, auto-sizing and drawing.

#include "framework/Label.h"
#include "framework/Forms.h"
#include "framework/Reflection.h"
#include "framework/Shapes.h"
#include "framework/Styles.h"

#include "tests/PixelProbe.h"

#include <gtest/gtest.h>

#include <memory>

using namespace fw;

namespace {

constexpr TAlphaColor LabelRed = 0xFFFF0000;

int32_t LabelLuma(TAlphaColor C)
{
    return int32_t((C >> 16) & 0xFF) + int32_t((C >> 8) & 0xFF) + int32_t(C & 0xFF);
}

/// The brightest and darkest pixels inside R of a form's screenshot.
std::pair<int32_t, int32_t> LumaRange(TForm& Form, const TRectF& R)
{
    std::unique_ptr<TBitmap> Shot(Form.MakeScreenshot());
    int32_t Lo = 3 * 255, Hi = 0;
    for (int32_t Y = int32_t(R.Top); Y < int32_t(R.Bottom); ++Y)
        for (int32_t X = int32_t(R.Left); X < int32_t(R.Right); ++X) {
            const int32_t L = LabelLuma(PixelAt(*Shot, X, Y));
            Lo = std::min(Lo, L);
            Hi = std::max(Hi, L);
        }
    return { Lo, Hi };
}

TEST(LabelStyledSettings, StyleDecidesWhatIsStyledAndTheLabelTheRest)
{
    TLabel Label(nullptr);
    TTextSettings* Own = Label.TextSettings();
    Own->Font()->SetFamily(QStringLiteral("DejaVu Serif"));
    Own->Font()->SetSize(20);
    Own->Font()->SetStyle(fsBold);
    Own->SetFontColor(LabelRed);
    Own->SetHorzAlign(TTextAlign::Trailing);
    Label.ApplyStyleLookup();
    const TText* StyleText = dynamic_cast<TText*>(
        TStyleManager::ActiveStyle()->FindStyleResource("labelstyle")->FindStyleResource("text"));
    ASSERT_NE(StyleText, nullptr);
    const float StyleSize = StyleText->Font()->Size();
    ASSERT_NE(StyleSize, 20.0f);

    const TStyledSettings Default = DefaultStyledSettings;
    const struct {
        TStyledSettings Styled;
        QString Family;
        float Size;
        TFontStyles Style;
        TAlphaColor Color;
        TTextAlign Align;
    } Cases[] = {
        // the default: the font and its colour from the style, alignment the label's own
        { Default, StyleText->Font()->Family(), StyleSize, {}, StyleText->FontColor(), TTextAlign::Trailing },
        // Size taken out: the label's own size, the rest still the style's
        { Default & ~TStyledSettings(TStyledSetting::Size), StyleText->Font()->Family(), 20, {}, StyleText->FontColor(),
            TTextAlign::Trailing },
        // FontColor taken out: the label's own colour
        { Default & ~TStyledSettings(TStyledSetting::FontColor), StyleText->Font()->Family(), StyleSize, {}, LabelRed,
            TTextAlign::Trailing },
        // Family and Style taken out
        { TStyledSettings(TStyledSetting::Size) | TStyledSetting::FontColor, QStringLiteral("DejaVu Serif"), StyleSize,
            fsBold, StyleText->FontColor(), TTextAlign::Trailing },
        // nothing styled: everything the label's own
        { TStyledSettings(), QStringLiteral("DejaVu Serif"), 20, fsBold, LabelRed, TTextAlign::Trailing },
        // everything styled, Other included: the style's alignment too
        { AllStyledSettings, StyleText->Font()->Family(), StyleSize, {}, StyleText->FontColor(),
            StyleText->HorzTextAlign() },
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(int(C.Styled));
        Label.SetStyledSettings(C.Styled);
        const TTextSettings* R = Label.ResultingTextSettings();
        EXPECT_EQ(R->Font()->Family(), C.Family);
        EXPECT_EQ(R->Font()->Size(), C.Size);
        EXPECT_EQ(R->Font()->Style(), C.Style);
        EXPECT_EQ(R->FontColor(), C.Color);
        EXPECT_EQ(R->HorzAlign(), C.Align);
        // The label's text part draws with exactly these settings.
        auto* Text = dynamic_cast<TText*>(Label.FindStyleResource(QStringLiteral("text")));
        ASSERT_NE(Text, nullptr);
        EXPECT_EQ(Text->Font()->Size(), C.Size);
        EXPECT_EQ(Text->FontColor(), C.Color);
        EXPECT_EQ(Text->HorzTextAlign(), C.Align);
    }
    // What the style supplies stays put whatever the label draws with.
    EXPECT_EQ(Label.DefaultTextSettings()->Font()->Size(), StyleSize);
}

TEST(LabelStyledSettings, OwnChangesShowOnlyForUnstyledGroups)
{
    TLabel Label(nullptr);
    Label.ApplyStyleLookup();
    const TAlphaColor StyleColor = Label.ResultingTextSettings()->FontColor();
    Label.SetFontColor(LabelRed);
    EXPECT_EQ(Label.ResultingTextSettings()->FontColor(), StyleColor);
    Label.SetStyledSettings(Label.StyledSettings() & ~TStyledSettings(TStyledSetting::FontColor));
    EXPECT_EQ(Label.ResultingTextSettings()->FontColor(), LabelRed);
    Label.SetFontColor(0xFF00FF00);
    EXPECT_EQ(Label.ResultingTextSettings()->FontColor(), 0xFF00FF00u);
}

TEST(LabelStyledSettings, StreamDefaultsAreTheConstructorValues)
{
    TLabel Label(nullptr);
    for (const char* Name : { "FontColor", "WordWrap", "HorzAlign", "VertAlign", "Trimming" }) {
        SCOPED_TRACE(Name);
        const TPropInfo* Info = GetPropInfo(Label.TextSettings(), QString::fromLatin1(Name));
        ASSERT_NE(Info, nullptr);
        EXPECT_TRUE(IsDefaultPropValue(Label.TextSettings(), *Info));
    }
    Label.SetWordWrap(true);
    EXPECT_FALSE(
        IsDefaultPropValue(Label.TextSettings(), *GetPropInfo(Label.TextSettings(), QStringLiteral("WordWrap"))));
    EXPECT_EQ(GetPropValue(&Label, QStringLiteral("TextSettings.Font.Size")).toFloat(), TFont::DefaultSize);
}

TEST(LabelSize, AutoSizeFitsTheTextOrOnlyTheHeightWhenWrapping)
{
    TLabel Label(nullptr);
    Label.SetText(QStringLiteral("Hi"));
    Label.SetAutoSize(true);
    const float ShortWidth = Label.Width();
    const float LineHeight = Label.Height();
    EXPECT_GT(ShortWidth, 0);
    EXPECT_GT(LineHeight, 0);
    Label.SetText(QStringLiteral("A much longer line of text"));
    EXPECT_GT(Label.Width(), ShortWidth);
    EXPECT_EQ(Label.Height(), LineHeight);

    Label.SetWordWrap(true);
    Label.SetWidth(40);
    EXPECT_EQ(Label.Width(), 40);
    EXPECT_GT(Label.Height(), 2 * LineHeight);
    // A larger styled size grows the label once the style's size gives way to its own.
    Label.SetWordWrap(false);
    const float Before = Label.Height();
    Label.Font()->SetSize(30);
    EXPECT_EQ(Label.Height(), Before);
    Label.SetStyledSettings(Label.StyledSettings() & ~TStyledSettings(TStyledSetting::Size));
    EXPECT_GT(Label.Height(), Before);
}

TEST(LabelDrawing, DrawsThroughItsStyleInTheStyleColours)
{
    TForm Form(nullptr);
    Form.SetClientSize(120, 40);
    auto* Dark = new TStyleBook(&Form);
    Dark->SetLook(TStyleLook::Dark);
    Form.SetStyleBook(Dark);
    auto* Label = new TLabel(&Form);
    Label->SetParent(&Form);
    Label->SetBounds(4, 4, 110, 30);
    Label->SetText(QStringLiteral("WWWW"));
    const auto [Lo, Hi] = LumaRange(Form, Label->BoundsRect());
    EXPECT_LT(Lo, 3 * 0x40); // the dark background shows between the letters
    EXPECT_GT(Hi, 3 * 0xC0); // the letters are light
}

TEST(LabelDrawing, DrawsItselfWhenItsStyleHasNoTextPart)
{
    TForm Form(nullptr);
    Form.SetClientSize(120, 40);
    auto* Book = new TStyleBook(&Form);
    auto* Empty = Create<TLayout>(nullptr);
    Empty->SetStyleName(QStringLiteral("labelstyle"));
    Book->Style()->AddObject(Empty);
    Form.SetStyleBook(Book);
    auto* Label = new TLabel(&Form);
    Label->SetParent(&Form);
    Label->SetBounds(4, 4, 110, 30);
    Label->SetText(QStringLiteral("WWWW"));
    const auto [Lo, Hi] = LumaRange(Form, Label->BoundsRect());
    EXPECT_EQ(Label->FindStyleResource(QStringLiteral("text")), nullptr);
    EXPECT_GT(Hi, 3 * 0xF0); // the white background of the default style
    EXPECT_LT(Lo, 3 * 0x40); // black letters drawn by the label itself
}

} // namespace
