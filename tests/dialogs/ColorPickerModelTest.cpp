// The colour picker's model: HSV conversions, colour text, the colour state and its events, the
// recent list and the swatch rows.

#include "dialogs/Quarvel.ColorPicker.h"

#include "core/Quarvel.StyleController.h"
#include "registration/Quarvel.Registration.h"

#include "framework/Edit.h"
#include "framework/FormStreams.h"
#include "framework/Forms.h"
#include "framework/Strings.h"

#include <QColor>

#include <gtest/gtest.h>

using namespace Quarvel;

namespace {

using TPicker = TQuarvelColorPicker;

// Four distinct opaque colours with no meaning of their own, used to follow positions in the
// recent list.
constexpr fw::TAlphaColor ColourA = 0xFF112233;
constexpr fw::TAlphaColor ColourB = 0xFF445566;
constexpr fw::TAlphaColor ColourC = 0xFF778899;
constexpr fw::TAlphaColor ColourD = 0xFFAABBCC;

// The order matters: the tests compare it with SwatchColors() entry by entry and append the later
// rows to it.
const QList<fw::TAlphaColor> ThemeRow
    = { 0xFF007BFF, 0xFF6C757D, 0xFF28A745, 0xFFDC3545, 0xFFFFC107, 0xFF17A2B8, 0xFFF8F9FA, 0xFF343A40 };

// Folds the result and the colour into one value, so a table can list rejected texts beside
// accepted ones. 0xDEADBEEF stands for a rejection and must not be used as a real expected colour.
// Color starts with a value of its own, so a parser that returned true without writing it would be
// noticed.
fw::TAlphaColor Parsed(const QString& Text)
{
    fw::TAlphaColor Color = 0x12345678;
    return TPicker::TryParseColor(Text, Color) ? Color : 0xDEADBEEF;
}

// Connects a picker to a log, 'c' for OnChange and 'C' for OnChanged, so that one string shows
// which events fired and in what order.
class ColorPickerModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Picker = fw::Create<TPicker>(Form);
        Picker->SetParent(Form);
        Picker->SetOnChange(fw::TNotifyEvent(Form, [this](fw::TObject*) { Log += QLatin1Char('c'); }));
        Picker->SetOnChanged(fw::TNotifyEvent(Form, [this](fw::TObject*) { Log += QLatin1Char('C'); }));
    }
    // The picker has the form as its owner and goes with it.
    void TearDown() override { Form->Free(); }

    fw::TForm* Form = new fw::TForm(nullptr);
    TPicker* Picker = nullptr;
    QString Log;
};

} // namespace

TEST(ColorPickerRoutinesTest, HexTextOfColours)
{
    // An opaque colour is written with six digits. Other alpha values need eight, and a fully
    // transparent black keeps all its zeros.
    EXPECT_EQ(TPicker::ColorToHex(0xFF0D6EFD), QStringLiteral("#0D6EFD"));
    EXPECT_EQ(TPicker::ColorToHex(0x800D6EFD), QStringLiteral("#800D6EFD"));
    EXPECT_EQ(TPicker::ColorToHex(0), QStringLiteral("#00000000"));
}

TEST(ColorPickerRoutinesTest, ParsesHexForms)
{
    // A short form doubles its digits, so 123 becomes 112233, and three or six digits get an
    // opaque alpha. Digit counts other than 3, 6 and 8 are rejected, as is a blank or a second
    // prefix after the first.
    const struct {
        const char* Text;
        fw::TAlphaColor Expected; // 0xDEADBEEF: rejected
    } Cases[] = {
        { "  #abc  ", 0xFFAABBCC }, // blanks around, digits doubled
        { "$ABC", 0xFFAABBCC },
        { "0x123", 0xFF112233 },
        { "0XFF0000", 0xFFFF0000 }, // either case of the x
        { "#80FF0000", 0x80FF0000 }, // eight digits keep their alpha
        { "#0d6efd", 0xFF0D6EFD },
        { "", 0xDEADBEEF },
        { "#ABCD", 0xDEADBEEF }, // four digits
        { "#ABCDE", 0xDEADBEEF }, // five digits
        { "##abc", 0xDEADBEEF }, // one prefix only
        { "# abc", 0xDEADBEEF },
        { "#abg", 0xDEADBEEF },
        { "$#abc", 0xDEADBEEF },
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(Parsed(QString::fromLatin1(Case.Text)), Case.Expected) << Case.Text;

    // Checks the output directly, because Parsed hides it when the text is rejected. Callers
    // cannot rely on their old colour surviving a failed call.
    fw::TAlphaColor Color = 0x12345678;
    EXPECT_FALSE(TPicker::TryParseColor(QStringLiteral("xyz"), Color));
    EXPECT_EQ(Color, 0u) << "a rejected text leaves the colour 0";
}

TEST(ColorPickerRoutinesTest, ParsesNamesAndRawValues)
{
    // A lone x takes the digits as the complete value, so x6F42C1 has alpha 0, where the same
    // digits after # would be opaque. Up to sixteen digits are read and cut to the lowest 32 bits.
    // Names ignore case and may carry the prefix cla or cl.
    const struct {
        const char* Text;
        fw::TAlphaColor Expected;
    } Cases[] = {
        { "red", 0xFFFF0000 },
        { "RED", 0xFFFF0000 },
        { "claRed", 0xFFFF0000 },
        { "clRed", 0xFFFF0000 }, // the short prefix
        { " orange ", 0xFFFFA500 },
        { "xFF6F42C1", 0xFF6F42C1 }, // raw value as written
        { "x6F42C1", 0x006F42C1 }, // no alpha added
        { "x1", 0x00000001 },
        { "x123456789ABCDEF0", 0x9ABCDEF0 }, // sixteen digits: the lowest 32 bits
        { "x123456789ABCDEF01", 0xDEADBEEF }, // seventeen
        { "x", 0xDEADBEEF },
        { "XFF0000", 0xDEADBEEF }, // the raw notation takes a lower-case x
        { "transparent", 0xDEADBEEF },
        { "claTransparent", 0xDEADBEEF },
        { "cla", 0xDEADBEEF },
        { "blu", 0xDEADBEEF },
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(Parsed(QString::fromLatin1(Case.Text)), Case.Expected) << Case.Text;
}

TEST(ColorPickerRoutinesTest, KnowsEveryCssColourKeyword)
{
    int Names = 0;
    // Qt's own name list serves as the reference, so the picker's table is checked against an
    // independent source. It also contains "transparent", which the picker does not accept as a
    // name.
    for (const QString& Name : QColor::colorNames()) {
        if (Name == QLatin1String("transparent"))
            continue;
        ++Names;
        const fw::TAlphaColor Expected = QColor(Name).rgba();
        EXPECT_EQ(Parsed(Name), Expected) << Name.toStdString();
        EXPECT_EQ(Parsed(Name.toUpper()), Expected) << Name.toStdString();
        // The prefixed forms are tried with the whole list, since a prefix could clash with a name
        // that itself begins with the same letters.
        EXPECT_EQ(Parsed(QStringLiteral("cla") + Name), Expected) << Name.toStdString();
        EXPECT_EQ(Parsed(QStringLiteral("cl") + Name), Expected) << Name.toStdString();
    }
    // Guards the loop itself: with an empty or shortened list the checks above would pass without
    // testing much.
    EXPECT_EQ(Names, 147) << "the reference list is CSS Color Module Level 3";
}

TEST(ColorPickerRoutinesTest, HsvTiesAndSectors)
{
    // The hue is brought into one turn first: -30 becomes 330, halfway through the last sector, so
    // blue is 127.5 and rounds to 128, or 80 in hex. Likewise 780 becomes 60, which is yellow. A
    // saturation of 2 would make green and blue -1, and they are clamped to 0.
    const struct {
        double H, S, V;
        fw::TAlphaColor Expected;
    } Cases[] = {
        { 0, 0, 0.5, 0xFF808080 }, // 127.5 rounds to the even 128
        { 360, 1, 1, 0xFFFF0000 }, // 360 converts like 0
        { -30, 1, 1, 0xFFFF0080 }, // negative hues wrap
        { 120, 1, 1, 0xFF00FF00 }, { 240, 1, 1, 0xFF0000FF }, { 300, 1, 1, 0xFFFF00FF }, { 720 + 60, 1, 1, 0xFFFFFF00 },
        { 0, 2, 1, 0xFFFF0000 }, // channels clamped, not wrapped
        { std::nan(""), 0, 1, 0xFFFFFFFF }, // no hue to read: no crash either
        { 1e300, 1, 1, 0xFFFF0000 }, // a remainder with no digits left reads as hue 0
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(TPicker::HSVToColor(Case.H, Case.S, Case.V, 255), Case.Expected) << Case.H;
    // Alpha is passed through unchanged and does not scale the channels.
    EXPECT_EQ(TPicker::HSVToColor(0, 1, 1, 0x40), 0x40FF0000u);
}

TEST(ColorPickerRoutinesTest, HsvRoundTripsEveryColourOfAGrid)
{
    double H = 0, S = 0, V = 0;
    // Worked by hand: the channels are 13, 110 and 253, so the spread is 240. Hue is 60 * (4 + (13
    // - 110) / 240) = 215.75, saturation 240 / 253 and brightness 253 / 255.
    TPicker::ColorToHSV(0xFF0D6EFD, H, S, V);
    EXPECT_NEAR(H, 215.75, 1e-9);
    EXPECT_NEAR(S, 0.94862, 1e-5);
    EXPECT_NEAR(V, 0.99216, 1e-5);

    int Failures = 0;
    // The steps 3, 5 and 7 give 86 * 52 * 37 = 165,464 colours, enough to reach the sectors and
    // many channel mixes without running through all 16.7 million.
    for (uint32_t R = 0; R < 256; R += 3)
        for (uint32_t G = 0; G < 256; G += 5)
            for (uint32_t Bl = 0; Bl < 256; Bl += 7) {
                const fw::TAlphaColor Color = 0xFF000000 | (R << 16) | (G << 8) | Bl;
                TPicker::ColorToHSV(Color, H, S, V);
                // The hue stays below 360 here, although the picker itself accepts 360 as the end
                // of its bar.
                ASSERT_TRUE(H >= 0 && H < 360 && S >= 0 && S <= 1 && V >= 0 && V <= 1) << Color;
                // The counter goes up only on a mismatch, because && skips it otherwise. The first
                // four are printed; later ones are just counted, so a broken conversion does not
                // flood the output.
                if (TPicker::HSVToColor(H, S, V, 255) != Color && ++Failures < 5)
                    ADD_FAILURE() << "round trip of " << std::hex << Color;
            }
    EXPECT_EQ(Failures, 0);
}

TEST_F(ColorPickerModelTest, StartsAtTheSuiteBlue)
{
    EXPECT_EQ(Picker->Color(), 0xFF0D6EFDu);
    // The components are ready before anything is written, and the edit already shows the same
    // text.
    EXPECT_NEAR(Picker->Hue(), 215.75, 1e-9);
    EXPECT_EQ(Picker->HexText(), QStringLiteral("#0D6EFD"));
    EXPECT_EQ(Picker->Edit()->Text(), QStringLiteral("#0D6EFD"));
}

TEST_F(ColorPickerModelTest, WritingColorKeepsHueAndSaturationWhereUndefined)
{
    Picker->SetHSV(200, 0.8, 0.6, 255);
    // Black has neither a hue nor a saturation. Taking 0 for them would throw the marker back to
    // red, so the picker keeps the earlier values and only brightness changes.
    Picker->SetColor(0xFF000000);
    EXPECT_DOUBLE_EQ(Picker->Hue(), 200);
    EXPECT_DOUBLE_EQ(Picker->Saturation(), 0.8);
    EXPECT_DOUBLE_EQ(Picker->Brightness(), 0);

    Picker->SetHSV(200, 0.8, 0.6, 255);
    // Grey does have a saturation, 0, so only the hue is kept. Brightness is 128 / 255.
    Picker->SetColor(0xFF808080);
    EXPECT_DOUBLE_EQ(Picker->Hue(), 200);
    EXPECT_DOUBLE_EQ(Picker->Saturation(), 0);
    EXPECT_NEAR(Picker->Brightness(), 0.50196, 1e-5);
}

TEST_F(ColorPickerModelTest, EventsFollowWhatChanged)
{
    Picker->SetColor(0xFFFF0000);
    EXPECT_EQ(Log, QStringLiteral("cC")) << "a written colour: change, then changed";

    Log.clear();
    Picker->SetColor(0xFFFF0000);
    Picker->SetSaturation(1); // already 1
    EXPECT_EQ(Log, QString()) << "nothing changed";

    Picker->SetColor(0xFF000000);
    Log.clear();
    // With brightness 0 the colour is the same for any saturation, and this change is not
    // reported.
    Picker->SetSaturation(0.3); // black stays black
    EXPECT_EQ(Log, QString());
    // The hue is different: it changes what the area shows, so OnChange fires although Color()
    // stays the same.
    Picker->SetHue(90); // black stays black, but the hue moved
    EXPECT_EQ(Log, QStringLiteral("c"));

    Picker->SetColor(0xFF0D6EFD);
    Log.clear();
    Picker->SetAlpha(128);
    EXPECT_EQ(Log, QStringLiteral("c")) << "a written component fires OnChange only";
    // A colour that is not opaque needs the long form: the # and eight digits, the first two being
    // 80, which is 128.
    EXPECT_EQ(Picker->HexText().size(), 9);
    EXPECT_EQ(Picker->Edit()->Text(), QStringLiteral("#800D6EFD"));
}

TEST_F(ColorPickerModelTest, ComponentsAreClamped)
{
    // A hue written to the picker stops at the ends, 400 giving 360 and not 40. HSVToColor wraps
    // instead, so the two must not be confused.
    Picker->SetHSV(400, 1.5, -1, 10);
    EXPECT_DOUBLE_EQ(Picker->Hue(), 360);
    EXPECT_DOUBLE_EQ(Picker->Saturation(), 1);
    EXPECT_DOUBLE_EQ(Picker->Brightness(), 0);
    // A saturation that is not a number becomes 0. It would otherwise pass ordinary range checks,
    // as comparisons with it are false.
    Picker->SetHSV(-5, std::nan(""), 0.5, 10);
    EXPECT_DOUBLE_EQ(Picker->Hue(), 0);
    EXPECT_DOUBLE_EQ(Picker->Saturation(), 0);
}

TEST_F(ColorPickerModelTest, RecentListKeepsOrderAndLength)
{
    Picker->SetRecentCount(3);
    // Adding ColourA again moves it to the front instead of storing it twice, which leaves A, C,
    // B. ColourD then pushes out B, the oldest.
    for (fw::TAlphaColor Color : { ColourA, ColourB, ColourC, ColourA })
        Picker->AddRecent(Color);
    EXPECT_EQ(Picker->RecentColors(), (QList<fw::TAlphaColor> { ColourA, ColourC, ColourB }));
    Picker->AddRecent(ColourD);
    EXPECT_EQ(Picker->RecentColors(), (QList<fw::TAlphaColor> { ColourD, ColourA, ColourC }));
    // Lowering the count cuts the list at once and keeps the newest entry.
    Picker->SetRecentCount(1);
    EXPECT_EQ(Picker->RecentColors(), (QList<fw::TAlphaColor> { ColourD }));
    // The count is clamped to 0 to 64. At 0 the list stays empty, and AddRecent has no effect.
    Picker->SetRecentCount(100);
    EXPECT_EQ(Picker->RecentCount(), 64);
    Picker->SetRecentCount(-4);
    EXPECT_EQ(Picker->RecentCount(), 0);
    Picker->AddRecent(ColourA);
    EXPECT_TRUE(Picker->RecentColors().isEmpty());
}

TEST_F(ColorPickerModelTest, SwatchRowsDropDuplicatesWithinARowOnly)
{
    EXPECT_EQ(Picker->SwatchColors(), ThemeRow) << "theme colours only, no separator";

    // Lines that cannot be read are skipped, and the second #123456 is dropped as a repeat within
    // its row.
    Picker->Swatches()->SetText(QStringLiteral("#123456\nnot a colour\n#123456\nred"));
    Picker->AddRecent(0xFF28A745); // also the success colour of the theme row
    QList<fw::TAlphaColor> Expected = ThemeRow;
    // The 0 entries are separators between rows. The green appears twice because the theme row and
    // the recent row are compared only with themselves.
    Expected << 0 << 0xFF123456 << 0xFFFF0000 << 0 << 0xFF28A745;
    EXPECT_EQ(Picker->SwatchColors(), Expected);

    // Without the theme row the list must not begin with a separator; one is placed only between
    // two rows that have entries.
    Picker->SetShowThemeSwatches(false);
    EXPECT_EQ(Picker->SwatchColors(), (QList<fw::TAlphaColor> { 0xFF123456, 0xFFFF0000, 0, 0xFF28A745 }));
    Picker->SetShowRecent(false);
    EXPECT_EQ(Picker->SwatchColors(), (QList<fw::TAlphaColor> { 0xFF123456, 0xFFFF0000 })) << "no trailing separator";
    Picker->SetShowSwatches(false);
    EXPECT_TRUE(Picker->SwatchColors().isEmpty());
}

TEST_F(ColorPickerModelTest, StyleControllerAddsSchemeColourAndPalette)
{
    auto* Controller = fw::Create<TQuarvelStyleController>(Form);
    // Commas and semicolons both divide the palette text. The empty piece between the two
    // semicolons and the unreadable word are dropped, leaving two colours.
    Controller->ColorPickerStyles()->SetSwatches(QStringLiteral("#0D6EFD, #6F42C1;;bogus"));
    Picker->SetStyleController(Controller);
    QList<fw::TAlphaColor> Expected = ThemeRow; // gcsLight's colour is the light theme colour
    Expected << 0 << 0xFF0D6EFD << 0xFF6F42C1;
    EXPECT_EQ(Picker->SwatchColors(), Expected);

    // The scheme's colour is now the primary one, which is the first entry of the theme row, so
    // the list does not grow.
    Controller->SetColorScheme(TQuarvelGridColorScheme::gcsDefault); // primary: already there
    EXPECT_EQ(Picker->SwatchColors(), Expected);

    Controller->SetColorScheme(TQuarvelGridColorScheme::gcsCustom);
    // The custom colour is read from the controller rather than written here, so the test holds
    // for any default. It belongs to the theme row and is therefore appended before the separator,
    // unless that row already has it.
    const fw::TAlphaColor Custom = Controller->GetEffectiveButtonBackgroundColor();
    Expected = ThemeRow;
    if (!ThemeRow.contains(Custom))
        Expected << Custom;
    Expected << 0 << 0xFF0D6EFD << 0xFF6F42C1;
    EXPECT_EQ(Picker->SwatchColors(), Expected);

    // Freed while the picker still refers to it. The picker has to drop its pointer and rebuild
    // the swatches, or it would go on reading a destroyed object.
    Controller->Free(); // the palette row leaves with the controller
    EXPECT_EQ(Picker->StyleController(), nullptr);
    EXPECT_EQ(Picker->SwatchColors(), ThemeRow);
}

TEST_F(ColorPickerModelTest, StyleControllerGroupOverridesLooks)
{
    auto* Controller = fw::Create<TQuarvelStyleController>(Form);
    Controller->ColorPickerStyles()->SetAccentColor(0xFF6F42C1);
    // A size below the limit counts as not set in the group, so the picker's own 22 stays in
    // force. A radius of 0 is a real value and does override.
    Controller->ColorPickerStyles()->SetSwatchSize(9); // below 10: not set
    Controller->ColorPickerStyles()->SetCornerRadius(0);
    Picker->SetStyleController(Controller);
    EXPECT_EQ(Picker->AccentStyle(), TQuarvelButtonStyle::bsCustomColour);
    EXPECT_EQ(Picker->EffectiveAccentColor(), 0xFF6F42C1u);
    EXPECT_EQ(Picker->SwatchSize(), 22.0f);
    EXPECT_EQ(Picker->CornerRadius(), 0.0f);

    // The controller is attached already; a later change in the group has to reach the picker
    // without setting it again.
    Controller->ColorPickerStyles()->SetSwatchSize(30);
    EXPECT_EQ(Picker->SwatchSize(), 30.0f);
}

TEST_F(ColorPickerModelTest, StreamsOnlyWhatDiffers)
{
    // The classes must be registered before the text is read back, because the reader creates the
    // component from the class name in the text.
    RegisterQuarvelClasses();
    Picker->SetName(QStringLiteral("Picker1"));
    QString Text = fw::WriteComponentText(Picker);
    // A colour that still has its starting value is left out of the stream.
    EXPECT_FALSE(Text.contains(QStringLiteral("Color ="))) << Text.toStdString();
    EXPECT_FALSE(Text.contains(QStringLiteral("TEdit"))) << "the hex edit is the picker's own";

    Picker->SetColor(0x806F42C1);
    Picker->SetMode(TQuarvelColorPickerMode::cpmWheel);
    Picker->Swatches()->SetText(QStringLiteral("red\n#123456"));
    // Written again after the changes, so the text carries the colour, the mode and the own
    // swatches.
    Text = fw::WriteComponentText(Picker);
    Log.clear();
    // The copy has no owner, so the unique_ptr is what frees it. Reading yields a plain component,
    // hence the cast and the check before it is used.
    std::unique_ptr<fw::TComponent> Read(fw::ReadComponentText(Text));
    auto* Copy = dynamic_cast<TQuarvelColorPicker*>(Read.get());
    ASSERT_NE(Copy, nullptr);
    EXPECT_EQ(Copy->Color(), 0x806F42C1u);
    EXPECT_EQ(Copy->Mode(), TQuarvelColorPickerMode::cpmWheel);
    // The edit is not streamed, so its text has to be derived from the colour after loading.
    EXPECT_EQ(Copy->Edit()->Text(), QStringLiteral("#806F42C1"));
    QList<fw::TAlphaColor> Expected = ThemeRow;
    Expected << 0 << 0xFFFF0000 << 0xFF123456;
    EXPECT_EQ(Copy->SwatchColors(), Expected);
}
