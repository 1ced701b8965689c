// The colour-picker page opened through the main form: the preview of the picked colour, the
// switches for the picker's parts, the OnChanged log, the colour button, and the dialog styles
// that follow the main form's look.

#include "demo/Frame_ColorPicker.h"

#include "controls/Quarvel.AdvancedButton.h"
#include "controls/Quarvel.AdvancedRectangle.h"
#include "controls/Quarvel.AdvancedSwitch.h"
#include "core/Quarvel.Controls.h"
#include "core/Quarvel.StyleController.Groups.Dialogs.h"
#include "core/Quarvel.StyleController.h"
#include "dialogs/Quarvel.ColorDialog.h"
#include "dialogs/Quarvel.ColorPicker.h"

#include "tests/demo/DemoPageFixture.h"

using namespace Quarvel;

namespace {

// Picker is kept as a pointer because nearly all the tests drive it. The preview, the sample
// button and the switches are looked up by name and only show or change its state.
class ColorPickerPageTest : public DemoPage::TDemoPageTest {
protected:
    void SetUp() override
    {
        TDemoPageTest::SetUp();
        Page = Open<TFR_ColorPicker>(&TQuarvelDemoForm::actColorPickerExecute, "tiColorPicker");
        ASSERT_TRUE(Page);
        Picker = Part<TQuarvelColorPicker>("pckMain");
    }
    TQuarvelAdvancedButton* Sample() const { return Part<TQuarvelAdvancedButton>("butSample"); }
    // The whole colour with its alpha byte, so a translucent pick can be told from an opaque one.
    fw::TAlphaColor PreviewFill() const { return Part<TQuarvelAdvancedRectangle>("recPreview")->Fill()->Color(); }
    void Turn(const char* Switch, bool On) { Part<TQuarvelAdvancedSwitch>(Switch)->SetIsOn(On); }

    TFR_ColorPicker* Page = nullptr;
    TQuarvelColorPicker* Picker = nullptr;
};

TEST_F(ColorPickerPageTest, ThePreviewShowsThePickTranslucentAndTheSampleButtonOpaque)
{
    // The values follow from #6F42C1, or 111, 66, 193. Brightness is 193/255 = 76%, saturation
    // (193 - 66)/193 = 66%, and hue 240 + 60 * (111 - 66)/127 = 261.
    EXPECT_EQ(Part<TQuarvelLabel>("lblColorValues")->Text(),
        QStringLiteral("#6F42C1    H 261\u00B0   S 66%   B 76%   A 100%"));
    EXPECT_EQ(Sample()->Text(), QStringLiteral("A button in #6F42C1"));

    Picker->SetColor(0x80000000); // the page's own translucent swatch
    // The rectangle keeps the alpha of 0x80, while the button is given the same colour with alpha
    // 0xFF and a font colour that contrasts with that opaque fill. In the label 128/255 reads as
    // 50%.
    EXPECT_EQ(PreviewFill(), 0x80000000u);
    EXPECT_EQ(Sample()->CustomFillColor(), 0xFF000000u);
    EXPECT_EQ(Sample()->CustomFontColor(), GetContrastingTextColor(0xFF000000));
    EXPECT_EQ(Sample()->Text(), QStringLiteral("A button in #000000"));
    EXPECT_TRUE(Part<TQuarvelLabel>("lblColorValues")->Text().endsWith(QStringLiteral("A 50%")));
}

TEST_F(ColorPickerPageTest, TheAlphaBarSwitchedOffMakesThePickOpaqueAndItStaysSo)
{
    // Starts translucent, as an opaque colour would pass the alpha checks without any change being
    // made.
    Picker->SetColor(0x806F42C1);
    Turn("swAlpha", false);
    EXPECT_FALSE(Picker->ShowAlpha());
    EXPECT_EQ(Picker->Alpha(), 255);
    EXPECT_EQ(PreviewFill(), 0xFF6F42C1u);
    // Switching the bar on again brings back the bar but not the earlier alpha of 0x80.
    Turn("swAlpha", true);
    EXPECT_TRUE(Picker->ShowAlpha());
    EXPECT_EQ(Picker->Alpha(), 255);
}

TEST_F(ColorPickerPageTest, TheSwitchesShowAndHideThePickersParts)
{
    // Wheel and square exclude each other, so one switch sets the mode in both directions.
    Turn("swWheel", true);
    EXPECT_EQ(Picker->Mode(), TQuarvelColorPickerMode::cpmWheel);
    Turn("swWheel", false);
    EXPECT_EQ(Picker->Mode(), TQuarvelColorPickerMode::cpmSquare);
    Turn("swHexEdit", false);
    EXPECT_FALSE(Picker->ShowHexEdit());
    Turn("swThemeSwatches", false);
    EXPECT_FALSE(Picker->ShowThemeSwatches());
    Turn("swRecent", false);
    EXPECT_FALSE(Picker->ShowRecent());
}

TEST_F(ColorPickerPageTest, TheColourButtonSetsThePickerAndOnChangedIsCounted)
{
    auto* Button = Part<TQuarvelColorButton>("btnDialogColor");
    Button->SetColor(0xFF0DCAF0);
    // The handler is called directly with the button as its sender; it copies the button's colour
    // to the picker.
    Page->btnDialogColorChanged(Button);
    EXPECT_EQ(Picker->Color(), 0xFF0DCAF0u);
    EXPECT_EQ(Sample()->Text(), QStringLiteral("A button in #0DCAF0"));

    // The picker's own change events count it as the first OnChanged.
    const QString Log = QStringLiteral("OnChanged: %1 (%2 so far)");
    EXPECT_EQ(Part<TQuarvelLabel>("lblChangedLog")->Text(), Log.arg(QStringLiteral("#0DCAF0")).arg(1));
    // The same colour again, yet the count goes to 2: the log counts calls, not different colours.
    Page->pckMainChanged(Picker);
    EXPECT_EQ(Part<TQuarvelLabel>("lblChangedLog")->Text(), Log.arg(QStringLiteral("#0DCAF0")).arg(2));
}

TEST_F(ColorPickerPageTest, TheDialogStylesFollowTheMainFormsLookAndLetGoOfItsController)
{
    ASSERT_EQ(Page->MainStyles(), Form->StyleController());
    auto* Own = Part<TQuarvelStyleController>("scColors");
    // Reads the page's own controller afresh at each call, so it can be compared before and after
    // the switch of look.
    const auto DialogBackground = [&] { return Own->DialogStyles()->DialogBackgroundColor(); };
    const fw::TAlphaColor Before = DialogBackground();
    EXPECT_EQ(Before, Form->StyleController()->DialogStyles()->DialogBackgroundColor());
    Form->StyleSwitch(nullptr, true);
    // Without this check the next one could pass with neither controller having changed.
    EXPECT_NE(DialogBackground(), Before);
    EXPECT_EQ(DialogBackground(), Form->StyleController()->DialogStyles()->DialogBackgroundColor());

    // The main controller freed first: the page forgets it and frees without touching it.
    Form->StyleController()->Free();
    // Only the page's link is read here; the freed controller itself must not be used any more.
    EXPECT_EQ(Page->MainStyles(), nullptr);
}

} // namespace
