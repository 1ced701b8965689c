// The colour picker as a control: geometry and auto height, the cached area bitmap and drawing,
// pointer drags, swatch clicks, key steps and the hex edit.

#include "dialogs/Quarvel.ColorPicker.h"

#include "framework/Bitmap.h"
#include "framework/Edit.h"
#include "framework/Forms.h"
#include "framework/Strings.h"

#include "../PixelProbe.h"

#include <QImageReader>

#include <gtest/gtest.h>

#include <memory>

using namespace Quarvel;

namespace {

using TPart = TQuarvelColorPicker::TPart;

// Opens the input hooks and the area cache to the tests.
class TTestPicker : public TQuarvelColorPicker {
public:
    using TQuarvelColorPicker::EnsureAreaBitmap;
    using TQuarvelColorPicker::KeyDown;
    using TQuarvelColorPicker::TQuarvelColorPicker;
};

// EXPECT_FLOAT_EQ accepts a difference of four units in the last place, so edges summed from float
// offsets need not agree to the bit. What names the rectangle in the message, since a failure is
// reported at a line in this helper and not at the caller's.
void ExpectRect(const fw::TRectF& R, float L, float T, float Rt, float B, const char* What)
{
    EXPECT_FLOAT_EQ(R.Left, L) << What;
    EXPECT_FLOAT_EQ(R.Top, T) << What;
    EXPECT_FLOAT_EQ(R.Right, Rt) << What;
    EXPECT_FLOAT_EQ(R.Bottom, B) << What;
}

// Holds one form with one picker and turns the picker's events into text: 'c' for OnChange, 'C'
// for OnChanged. A Log of "ccC" therefore checks the number and the order of events in a single
// comparison. Setters can fire these events too, so a test that prepares a state clears Log before
// the step it measures.
class ColorPickerControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Leaves room around the picker, which starts 260 wide and 298 high, so parts that wrap or
        // grow in the pointer tests stay inside the form.
        Form->SetClientSize(400, 500);
        Picker = fw::Create<TTestPicker>(Form);
        Picker->SetParent(Form);
        Picker->SetOnChange(fw::TNotifyEvent(Form, [this](fw::TObject*) { Log += QLatin1Char('c'); }));
        Picker->SetOnChanged(fw::TNotifyEvent(Form, [this](fw::TObject*) { Log += QLatin1Char('C'); }));
    }
    // Only the form is freed. The picker was created with the form as its owner, so a Free of its
    // own here would release it twice.
    void TearDown() override { Form->Free(); }

    // The picker sits at the form's origin, so form and picker coordinates agree.
    void Press(float X, float Y) { Form->MouseDown(fw::TMouseButton::mbLeft, {}, X, Y); }
    void Move(float X, float Y) { Form->MouseMove({}, X, Y); }
    void Release(float X, float Y) { Form->MouseUp(fw::TMouseButton::mbLeft, {}, X, Y); }
    // Calls the picker's KeyDown directly, so no focus is needed. KeyDown takes the key by
    // reference and sets it to 0 once it has used it; returning K lets a test tell a consumed key
    // from one that was passed on.
    uint16_t Key(uint16_t K, fw::TShiftState Shift = {})
    {
        QChar None;
        Picker->KeyDown(K, None, Shift);
        return K;
    }
    // Sends the key through the form, which hands it to the focused control. Tests of the hex edit
    // must therefore call Edit->SetFocus() first.
    uint16_t FormKey(uint16_t K)
    {
        QChar None;
        Form->KeyDown(K, None, {});
        return K;
    }

    fw::TForm* Form = new fw::TForm(nullptr);
    TTestPicker* Picker = nullptr;
    QString Log;
};

} // namespace

// ---------------------------------------------------------------- geometry

TEST_F(ColorPickerControlTest, StartLayoutOfTheSquare)
{
    // The expected numbers form one chain: a 9-pixel edge, then parts 10 apart. Area 9 + 160 =
    // 169, bar 179 + 14 = 193, alpha bar 203 + 14 = 217, preview 227 + 30 = 257, swatches 267 + 22
    // = 289. A change to one default height or to the spacing shifts the numbers after it.
    ExpectRect(Picker->AreaRect(), 9, 9, 251, 169, "area");
    ExpectRect(Picker->BarRect(), 9, 179, 251, 193, "bar");
    ExpectRect(Picker->AlphaBarRect(), 9, 203, 251, 217, "alpha bar");
    ExpectRect(Picker->PreviewRect(), 9, 227, 53, 257, "preview");
    EXPECT_TRUE(Picker->Edit()->Visible());
    ExpectRect(Picker->Edit()->BoundsRect(), 61, 227, 251, 257, "edit");
    ASSERT_EQ(Picker->SwatchRects().size(), 8);
    // The pitch of 28 is the swatch size 22 plus a gap of 6, a quarter of the size (5.5) rounded.
    for (int I = 0; I < 8; ++I)
        ExpectRect(Picker->SwatchRects()[I], 9 + 28.0f * I, 267, 31 + 28.0f * I, 289, "swatch");
    // The last swatch row ends at 289 and the 9-pixel edge follows below it.
    EXPECT_FLOAT_EQ(Picker->Height(), 298);
}

TEST_F(ColorPickerControlTest, WheelIsCentredAndRowsWrap)
{
    Picker->SetMode(TQuarvelColorPickerMode::cpmWheel);
    // The wheel is a circle as wide as the area is high, 160, centred in the 242 available: the
    // middle is 130, so it runs from 50 to 210.
    ExpectRect(Picker->AreaRect(), 50, 9, 210, 169, "wheel");

    Picker->Swatches()->SetText(QStringLiteral("#010203")); // own row: a ninth swatch
    Picker->SetShowThemeSwatches(true);
    // Eight theme colours, one separator entry and the own swatch. The separator takes an index of
    // its own in both lists, so the own colour is found at 9 and not at 8.
    ASSERT_EQ(Picker->SwatchColors().size(), 10);
    EXPECT_TRUE(Picker->SwatchRects()[8].IsEmpty()) << "separator";
    ExpectRect(Picker->SwatchRects()[9], 9, 295, 31, 317, "next row");
    // One more row adds the pitch of 28 to the 298 of a single row.
    EXPECT_FLOAT_EQ(Picker->Height(), 326);

    // Removes the recent row and the theme row from the layout, so that index 8 is the ninth own
    // swatch and the wrap comes from the width alone. On the first row it would end at 9 + 8 * 28
    // + 22 = 255, past the right edge at 251.
    Picker->SetRecentCount(0);
    Picker->Swatches()->SetText(QString());
    for (int I = 0; I < 9; ++I) // a ninth own swatch no longer fits the width
        Picker->Swatches()->Add(QStringLiteral("#0000%1").arg(I + 1, 2, 10, QLatin1Char('0')));
    Picker->SetShowThemeSwatches(false);
    ExpectRect(Picker->SwatchRects()[8], 9, 295, 31, 317, "wrapped");
}

TEST_F(ColorPickerControlTest, HiddenPartsCloseUp)
{
    Picker->SetShowHexEdit(false);
    EXPECT_FALSE(Picker->Edit()->Visible());
    EXPECT_TRUE(Picker->PreviewRect().IsEmpty());
    // The swatches move up to where the preview was, 217 + 10. A hidden part gives up its spacing
    // together with its height.
    EXPECT_FLOAT_EQ(Picker->SwatchRects()[0].Top, 227);

    Picker->SetShowAlpha(false);
    EXPECT_TRUE(Picker->AlphaBarRect().IsEmpty());
    EXPECT_FLOAT_EQ(Picker->SwatchRects()[0].Top, 203);

    Picker->SetShowSwatches(false);
    // With the swatches gone too, the bar is the last part: its bottom edge at 193 plus the
    // 9-pixel edge, with no spacing left over.
    EXPECT_FLOAT_EQ(Picker->Height(), 193 + 9);
}

TEST_F(ColorPickerControlTest, SettingsRejectTooSmallValues)
{
    // A value below the least one is ignored, not raised to the limit: an area height of 39 leaves
    // the 160 that was set before. The corner radius is the exception in this list, as 0 is a
    // valid value and is taken.
    Picker->SetAreaHeight(39);
    Picker->SetBarHeight(5);
    Picker->SetSwatchSize(9.5f);
    Picker->SetSpacing(-1);
    Picker->SetCornerRadius(0);
    EXPECT_EQ(Picker->AreaHeight(), 160.0f);
    EXPECT_EQ(Picker->BarHeight(), 14.0f);
    EXPECT_EQ(Picker->SwatchSize(), 22.0f);
    EXPECT_EQ(Picker->Spacing(), 10.0f);
    EXPECT_EQ(Picker->CornerRadius(), 0.0f);

    const struct {
        float Size, Gap;
    } Gaps[] = {
        { 10, 4 }, // 2.5 rounds to 2, then the least gap of 4
        { 30, 8 }, // 7.5 rounds to 8
    };
    // The gap is a quarter of the swatch size, rounded half to even and never below 4. It is
    // measured between two neighbours because no getter for it is used here.
    for (const auto& G : Gaps) {
        Picker->SetSwatchSize(G.Size);
        EXPECT_FLOAT_EQ(Picker->SwatchRects()[1].Left - Picker->SwatchRects()[0].Right, G.Gap) << G.Size;
    }
}

TEST_F(ColorPickerControlTest, PaddingMovesThePartsAndWidthFollows)
{
    Picker->Padding()->SetLeft(10);
    Picker->Padding()->SetTop(5);
    Picker->Padding()->SetBottom(7);
    Picker->SetWidth(300);
    // The padding is added to the 9-pixel edge: left 10 + 9 = 19, top 5 + 9 = 14. The right edge
    // has no padding and follows the new width, 300 - 9 = 291, while the height of the area stays
    // 160.
    ExpectRect(Picker->AreaRect(), 19, 14, 291, 174, "padded area");
    EXPECT_FLOAT_EQ(Picker->Height(), 298 + 5 + 7);

    // Auto height has to be off before the height is written; the value then stays at 100 although
    // the parts need more.
    Picker->SetAutoHeight(false);
    Picker->SetHeight(100);
    EXPECT_FLOAT_EQ(Picker->Height(), 100);
}

// ---------------------------------------------------------------- drawing

TEST_F(ColorPickerControlTest, AreaShowsSaturationAcrossAndBrightnessDown)
{
    Picker->SetColor(0xFFFF0000);
    std::unique_ptr<fw::TBitmap> Shot(Picker->MakeScreenshot());
    ASSERT_TRUE(Shot);
    const fw::TRectF A = Picker->AreaRect();
    // Samples a little inside the corners, so the limits leave room for the gradient. Twelve
    // pixels in, saturation is 12/241 = 0.05 and brightness 1 - 12/159 = 0.92, which gives a green
    // channel of about 224, just above the limit of 220.
    const fw::TAlphaColor TopLeft = PixelAt(*Shot, int(A.Left) + 12, int(A.Top) + 12);
    const fw::TAlphaColor TopRight = PixelAt(*Shot, int(A.Right) - 14, int(A.Top) + 14);
    const fw::TAlphaColor BottomLeft = PixelAt(*Shot, int(A.Left) + 12, int(A.Bottom) - 12);
    EXPECT_GT(fw::TAlphaColorRec(TopLeft).G, 220) << "nearly white";
    EXPECT_GT(fw::TAlphaColorRec(TopRight).R, 220);
    EXPECT_LT(fw::TAlphaColorRec(TopRight).G, 40) << "nearly the pure hue";
    EXPECT_LT(fw::TAlphaColorRec(BottomLeft).R, 30) << "nearly black";

    const fw::TRectF Preview = Picker->PreviewRect();
    // An opaque colour covers the preview completely, so its centre has to match exactly, without
    // a tolerance.
    EXPECT_EQ(PixelAt(*Shot, int(Preview.CenterPoint().X), int(Preview.CenterPoint().Y)), 0xFFFF0000u);
}

TEST_F(ColorPickerControlTest, AreaBitmapFollowsItsKey)
{
    Picker->SetColor(0xFFFF0000);
    // The pointer is kept to tell a cached bitmap from a new one. It must not be read after the
    // hue or the mode has changed, since the picker may have replaced the bitmap by then.
    const fw::TBitmap* Square = Picker->EnsureAreaBitmap();
    ASSERT_TRUE(Square);
    EXPECT_EQ(Square->Width(), 242);
    EXPECT_EQ(Square->Height(), 160);
    // PixelAt takes a non-const bitmap, hence the cast. Column 241 is the last of 242, where
    // saturation reaches exactly 1.
    EXPECT_EQ(PixelAt(*const_cast<fw::TBitmap*>(Square), 241, 0), 0xFFFF0000u) << "full saturation at the right";
    EXPECT_EQ(PixelAt(*const_cast<fw::TBitmap*>(Square), 0, 159), 0xFF000000u) << "black at the bottom";
    // Saturation and brightness only move the position within the square; they are its two axes.
    // Drawing it again for each move of a drag would be wasted work, so the same bitmap must come
    // back.
    Picker->SetHSV(Picker->Hue(), 0.2, 0.3, 255); // a drag in the square
    EXPECT_EQ(Picker->EnsureAreaBitmap(), Square) << "the square depends on the hue only";
    Picker->SetHue(120);
    const fw::TBitmap* Green = Picker->EnsureAreaBitmap();
    ASSERT_TRUE(Green);
    EXPECT_EQ(PixelAt(*const_cast<fw::TBitmap*>(Green), 241, 0), 0xFF00FF00u) << "drawn again for the new hue";

    Picker->SetMode(TQuarvelColorPickerMode::cpmWheel);
    auto* Wheel = const_cast<fw::TBitmap*>(Picker->EnsureAreaBitmap());
    ASSERT_TRUE(Wheel);
    EXPECT_EQ(Wheel->Width(), 160);
    // The corner lies 112 pixels from the centre of a disc with radius 80, so it stays fully
    // transparent.
    EXPECT_EQ(PixelAt(*Wheel, 0, 0), 0u) << "outside the disc";
    // The centre of this pixel is 79.5 right of the middle and 0.5 below it, just within the
    // radius. Only alpha is compared, because the hue there is slightly off 0.
    EXPECT_EQ(PixelAt(*Wheel, 159, 80) >> 24, 0xFFu) << "hue 0 at the right edge";
}

TEST_F(ColorPickerControlTest, AreaPixelsAreTheModelsColours)
{
    // An uneven hue makes small differences in rounding or in the order of calculation show up in
    // the channels.
    Picker->SetHSV(203.7, 0.4, 0.65, 255);
    // Counts the pixels that differ from the colour Expected computes for them. A bitmap that
    // cannot be mapped gives -1, so it fails the comparison with 0 instead of passing as a perfect
    // match.
    const auto Mismatches = [](fw::TBitmap& Bitmap, const auto& Expected) {
        int Count = 0;
        fw::TBitmapData Data;
        if (!Bitmap.Map(fw::TMapAccess::Read, Data))
            return -1;
        for (int32_t I = 0; I < Data.Height; ++I)
            for (int32_t J = 0; J < Data.Width; ++J)
                Count += Data.GetPixel(J, I) != Expected(J, I, Data.Width, Data.Height);
        Bitmap.Unmap(Data);
        return Count;
    };
    auto* Square = const_cast<fw::TBitmap*>(Picker->EnsureAreaBitmap());
    ASSERT_TRUE(Square);
    EXPECT_EQ(Mismatches(*Square,
                  [this](int J, int I, int W, int H) {
                      // Divides by W - 1 and H - 1, so the first and the last pixel hit 0 and 1
                      // exactly. std::max avoids a division by zero for a bitmap one pixel wide or
                      // high.
                      return TQuarvelColorPicker::HSVToColor(
                          Picker->Hue(), double(J) / std::max(W - 1, 1), 1 - double(I) / std::max(H - 1, 1), 255);
                  }),
        0);

    Picker->SetMode(TQuarvelColorPickerMode::cpmWheel);
    auto* Wheel = const_cast<fw::TBitmap*>(Picker->EnsureAreaBitmap());
    ASSERT_TRUE(Wheel);
    EXPECT_EQ(Mismatches(*Wheel,
                  [this](int J, int I, int W, int H) -> fw::TAlphaColor {
                      // The wheel is measured from pixel centres, hence the 0.5, and its radius is
                      // half the shorter side. Pixels beyond the radius are transparent, with no
                      // blended rim.
                      const double R0 = std::min(W, H) / 2.0;
                      const double Dx = J + 0.5 - W / 2.0;
                      const double Dy = I + 0.5 - H / 2.0;
                      const double R = std::sqrt(Dx * Dx + Dy * Dy);
                      if (R > R0)
                          return 0;
                      // Bitmap rows grow downwards, so Dy is negated to make the hue run
                      // counter-clockwise from the right. atan2 returns -180 to 180 degrees, and
                      // the lower half is lifted by 360: straight down is -90 and becomes 270.
                      double Hue = std::atan2(-Dy, Dx) * 180 / M_PI;
                      if (Hue < 0)
                          Hue += 360;
                      return TQuarvelColorPicker::HSVToColor(Hue, R / R0, Picker->Brightness(), 255);
                  }),
        0);
}

// Fault: a render whose bitmap could not be mapped was cached under its key and showed a blank
// area until the key changed.
TEST_F(ColorPickerControlTest, FailedAreaRenderIsNotCached)
{
    // The limit belongs to the whole process. It is put back right after the failed render, and
    // the check between uses EXPECT rather than ASSERT, so a failure cannot return early and leave
    // other tests with 1 MB.
    const int OldLimit = QImageReader::allocationLimit();
    Picker->SetWidth(1200);
    // At four bytes per pixel this needs 1,418,400 bytes, while one megabyte is 1,048,576.
    Picker->SetAreaHeight(300); // 1182 x 300 pixels: over a 1 MB limit
    QImageReader::setAllocationLimit(1);
    EXPECT_EQ(Picker->EnsureAreaBitmap(), nullptr);
    QImageReader::setAllocationLimit(OldLimit);
    const fw::TBitmap* Area = Picker->EnsureAreaBitmap(); // same key as the failed render
    ASSERT_TRUE(Area);
    EXPECT_EQ(PixelAt(*const_cast<fw::TBitmap*>(Area), 0, 0), 0xFFFFFFFFu) << "filled: white at the top left";
}

TEST_F(ColorPickerControlTest, CheckerboardShowsThroughTranslucentColours)
{
    Picker->SetColor(0x00FF0000); // fully transparent
    std::unique_ptr<fw::TBitmap> Shot(Picker->MakeScreenshot());
    // Samples at 8 and 14 across fall into the second and the third cell (6 to 11 and 12 to 17),
    // dark and then light. At 9 down the second row of cells begins its shifted pattern, so the
    // same column turns light.
    const fw::TRectF P = Picker->PreviewRect();
    // 6-pixel cells from the preview's corner: light first, dark beside it.
    EXPECT_EQ(PixelAt(*Shot, int(P.Left) + 8, int(P.Top) + 3), 0xFFD6D6D6u);
    EXPECT_EQ(PixelAt(*Shot, int(P.Left) + 14, int(P.Top) + 3), 0xFFFFFFFFu);
    EXPECT_EQ(PixelAt(*Shot, int(P.Left) + 8, int(P.Top) + 9), 0xFFFFFFFFu);
}

// ---------------------------------------------------------------- pointer

TEST_F(ColorPickerControlTest, PartsAreFoundWithTheirMargins)
{
    const struct {
        float X, Y;
        TPart Expected;
    } Cases[] = {
        { 6, 100, TPart::cpArea }, // 3 pixels left of the square
        { 130, 173, TPart::cpArea }, // 4 below it
        { 130, 173.5f, TPart::cpNone }, // between the area's margin and the bar's
        { 130, 174, TPart::cpBar }, // 5 above the bar
        { 130, 198, TPart::cpBar }, // 5 below it
        { 130, 210, TPart::cpAlpha },
        { 20, 278, TPart::cpSwatch },
        { 33, 278, TPart::cpSwatch }, // 2 right of the first swatch, inside its margin
        { 34, 278, TPart::cpNone }, // in the gap
        { 300, 300, TPart::cpNone },
    };
    for (const auto& C : Cases) {
        // PartAt reports the swatch index through this argument. The check after the loop starts
        // from -1, so the 0 it expects must have been written by the call.
        int32_t Index = 99;
        EXPECT_EQ(Picker->PartAt(fw::TPointF(C.X, C.Y), Index), C.Expected) << C.X << "," << C.Y;
    }
    int32_t Index = -1;
    Picker->PartAt(fw::TPointF(33, 278), Index);
    EXPECT_EQ(Index, 0);
}

TEST_F(ColorPickerControlTest, AreaDragReportsEveryMoveAndCommitsOnce)
{
    const QList<fw::TAlphaColor> RecentBefore = Picker->RecentColors();
    // The pointer position is divided by the full size of the area: (130 - 9) / 242 and (89 - 9) /
    // 160 both give 0.5.
    Press(130, 89); // the middle: saturation and brightness 0.5
    EXPECT_DOUBLE_EQ(Picker->Saturation(), 0.5);
    EXPECT_DOUBLE_EQ(Picker->Brightness(), 0.5);
    Move(140, 60);
    // The drag started in the area and stays with it, even though the pointer has left the picker.
    // Left of the area means saturation 0, below it brightness 0.
    Move(-50, 600); // far outside: clamped to the edge
    EXPECT_DOUBLE_EQ(Picker->Saturation(), 0);
    EXPECT_DOUBLE_EQ(Picker->Brightness(), 0);
    EXPECT_EQ(Log, QStringLiteral("ccc"));
    Release(-50, 600);
    EXPECT_EQ(Log, QStringLiteral("cccC"));
    // The colour is remembered on release only, so the values passed on the way do not fill the
    // recent list.
    EXPECT_EQ(Picker->RecentColors().value(0), Picker->Color());
    EXPECT_EQ(Picker->RecentColors().size(), RecentBefore.size() + 1);
    EXPECT_TRUE(Picker->IsFocused()) << "a press takes the focus";

    Log.clear();
    Move(130, 89);
    EXPECT_EQ(Log, QString()) << "no drag after the release";
}

TEST_F(ColorPickerControlTest, DragBackToThePressColourCommitsNothing)
{
    Picker->SetHSV(200, 0.5, 0.5, 255);
    // SetHSV has fired OnChange, which must not be counted with the drag.
    Log.clear();
    Press(130, 89); // the colour it already has
    Move(200, 20);
    Move(130, 89);
    Release(130, 89);
    // The press changes nothing and stays silent; the two moves report. On release the colour
    // equals the one at the press, so OnChanged and the recent entry are both left out.
    EXPECT_EQ(Log, QStringLiteral("cc"));
    EXPECT_TRUE(Picker->RecentColors().isEmpty());
}

TEST_F(ColorPickerControlTest, BarsSetHueBrightnessAndAlpha)
{
    const fw::TRectF Bar = Picker->BarRect();
    // The usable range of a bar begins 7 pixels in from either end, leaving 242 - 14 = 228 for the
    // values. The middle is 9 + 7 + 114 = 130, half of 360 degrees.
    Press(Bar.Left + 7 + (Bar.Width() - 14) / 2, 174); // the middle of the hue range
    Release(Bar.Left + 7 + (Bar.Width() - 14) / 2, 174);
    EXPECT_NEAR(Picker->Hue(), 180, 1e-4);

    const fw::TRectF Alpha = Picker->AlphaBarRect();
    Press(Alpha.Right, Alpha.Top + 3);
    Move(Alpha.Left + 7 + (Alpha.Width() - 14) * 0.5f, Alpha.Top + 3); // 127.5: ties to even
    EXPECT_EQ(Picker->Alpha(), 128);
    // The left edge lies before the usable range and is clamped to its start, alpha 0.
    Move(Alpha.Left, Alpha.Top + 3);
    Release(Alpha.Left, Alpha.Top + 3);
    EXPECT_EQ(Picker->Alpha(), 0);

    Picker->SetMode(TQuarvelColorPickerMode::cpmWheel);
    // In wheel mode the same bar sets brightness. Bar was read before the switch and still fits,
    // as the wheel also ends at 169. Two pixels past the right end is within the margin and clamps
    // to 1.
    Press(Bar.Right + 2, Bar.Top);
    Release(Bar.Right + 2, Bar.Top);
    EXPECT_DOUBLE_EQ(Picker->Brightness(), 1);
}

TEST_F(ColorPickerControlTest, WheelDragSetsHueAndSaturation)
{
    Picker->SetMode(TQuarvelColorPickerMode::cpmWheel);
    const fw::TPointF C = Picker->AreaRect().CenterPoint();
    // The radius is 80, so 40 pixels give a saturation of 0.5. Up on the screen is a smaller Y and
    // has to read as hue 90, not 270.
    Press(C.X, C.Y - 40); // straight up, half the radius
    EXPECT_NEAR(Picker->Hue(), 90, 1e-9);
    EXPECT_NEAR(Picker->Saturation(), 0.5, 1e-6);
    // Beyond the rim the angle still counts, while the distance is capped.
    Move(C.X - 400, C.Y); // far left: saturation stops at 1
    EXPECT_NEAR(Picker->Hue(), 180, 1e-9);
    EXPECT_DOUBLE_EQ(Picker->Saturation(), 1);
    Release(C.X - 400, C.Y);
}

TEST_F(ColorPickerControlTest, SwatchClicksSetTheColourWithoutRecent)
{
    const fw::TRectF First = Picker->SwatchRects()[0];
    Press(First.CenterPoint().X, First.CenterPoint().Y);
    Release(First.CenterPoint().X, First.CenterPoint().Y);
    EXPECT_EQ(Picker->Color(), 0xFF007BFFu);
    // A swatch click is complete in itself and reports both events. The colour can already be
    // picked from the swatches, and the recent list stays empty.
    EXPECT_EQ(Log, QStringLiteral("cC"));
    EXPECT_TRUE(Picker->RecentColors().isEmpty());

    Log.clear();
    Press(First.CenterPoint().X, First.CenterPoint().Y); // the colour it has
    Release(First.CenterPoint().X, First.CenterPoint().Y);
    EXPECT_EQ(Log, QString());
}

TEST_F(ColorPickerControlTest, PressesThatDoNothing)
{
    // Two separate reasons to ignore a press: the wrong button, then a disabled picker. Both aim
    // at the middle of the area, where a left press on an enabled picker would change the colour.
    Form->MouseDown(fw::TMouseButton::mbRight, {}, 130, 89);
    Form->MouseUp(fw::TMouseButton::mbRight, {}, 130, 89);
    Picker->SetEnabled(false);
    Press(130, 89);
    Release(130, 89);
    EXPECT_EQ(Log, QString());
    EXPECT_EQ(Picker->Color(), 0xFF0D6EFDu);
}

// ---------------------------------------------------------------- keys

TEST_F(ColorPickerControlTest, KeySteps)
{
    const fw::TShiftState Shift = fw::TShiftState(fw::TShiftStateItem::ssShift);
    const fw::TShiftState Ctrl = fw::TShiftState(fw::TShiftStateItem::ssCtrl);
    const struct {
        TQuarvelColorPickerMode Mode;
        double Hue;
        uint8_t Alpha;
        uint16_t Key;
        fw::TShiftState State;
        double ExpectedHue;
        uint8_t ExpectedAlpha;
    } Cases[] = {
        { TQuarvelColorPickerMode::cpmSquare, 358, 255, fw::vkPrior, Shift, 360, 255 }, // stops at 360
        { TQuarvelColorPickerMode::cpmSquare, 100, 255, fw::vkNext, {}, 96.4, 255 },
        { TQuarvelColorPickerMode::cpmWheel, 355, 255, fw::vkLeft, {}, 358.6, 255 },
        { TQuarvelColorPickerMode::cpmWheel, 2, 255, fw::vkRight, {}, 358.4, 255 }, // wraps
        { TQuarvelColorPickerMode::cpmWheel, 10, 3, fw::vkNext, Ctrl, 10, 0 }, // 5 per press, clamped
        { TQuarvelColorPickerMode::cpmSquare, 10, 250, fw::vkPrior, Ctrl | Shift, 10, 255 }, // 51 per press
    };
    // A plain step is one hundredth of the range, 3.6 degrees, and Shift makes it ten times as
    // large. The bar stops at its ends, 358 + 36 giving 360, while the wheel goes round, 2 - 3.6
    // giving 358.4. Left raises the hue there, which is counter-clockwise.
    for (const auto& C : Cases) {
        Picker->SetMode(C.Mode);
        Picker->SetHSV(C.Hue, 0.5, 0.5, C.Alpha);
        // SetHSV may have logged a change of its own; only the events of the key press are to be
        // compared.
        Log.clear();
        EXPECT_EQ(Key(C.Key, C.State), 0) << "consumed";
        EXPECT_NEAR(Picker->Hue(), C.ExpectedHue, 1e-9) << C.Key;
        EXPECT_EQ(Picker->Alpha(), C.ExpectedAlpha) << C.Key;
        EXPECT_EQ(Log, QStringLiteral("cC")) << C.Key;
    }

    Picker->SetMode(TQuarvelColorPickerMode::cpmSquare);
    Picker->SetHSV(10, 0.5, 0.5, 255);
    // In the square the arrows move along its axes: up adds 0.01 to brightness, and right with
    // Shift adds 0.1 to saturation.
    Key(fw::vkUp);
    Key(fw::vkRight, Shift);
    EXPECT_NEAR(Picker->Brightness(), 0.51, 1e-12);
    EXPECT_NEAR(Picker->Saturation(), 0.6, 1e-12);
}

TEST_F(ColorPickerControlTest, KeysThatCannotMoveAreConsumedQuietly)
{
    Picker->SetMode(TQuarvelColorPickerMode::cpmWheel);
    // In wheel mode the up key raises saturation, which is already 1 here. Brightness is left at
    // 0.5 so that a key acting on it would be noticed.
    Picker->SetHSV(10, 1, 0.5, 255);
    Log.clear();
    EXPECT_EQ(Key(fw::vkUp), 0);
    EXPECT_EQ(Log, QString());
    EXPECT_EQ(Key(fw::vkHome), fw::vkHome) << "not a picker key";
}

// ---------------------------------------------------------------- hex edit

TEST_F(ColorPickerControlTest, TypingAppliesFullFormsAtOnce)
{
    fw::TEdit* Edit = Picker->Edit();
    Edit->SetFocus();
    const struct {
        const char* Text;
        fw::TAlphaColor Expected;
    } Steps[] = {
        { "orange", 0xFFFFA500 }, // a name of six letters
        { "#6F42C", 0xFFFFA500 }, // five digits: waits
        { "#6F42C1", 0xFF6F42C1 },
        { "#abc", 0xFF6F42C1 }, // three digits wait for Enter or leaving
        { "#80112233", 0x80112233 },
    };
    // The steps build on each other: a text that has to wait must leave the colour of the step
    // before it. The edit must also keep the text as typed, since rewriting it in mid-word would
    // disturb the typing.
    for (const auto& S : Steps) {
        Edit->SetText(QString::fromLatin1(S.Text));
        EXPECT_EQ(Picker->Color(), S.Expected) << S.Text;
        EXPECT_EQ(Edit->Text(), QString::fromLatin1(S.Text)) << "the typed text stays";
    }
    EXPECT_TRUE(Picker->RecentColors().isEmpty()) << "typing adds no recent colour";

    Edit->SetText(QStringLiteral("#abc"));
    // Enter accepts the short form, rewrites it with six digits and selects the seven characters,
    // so the next typing replaces them. Unlike typing, it also adds to the recent list.
    EXPECT_EQ(FormKey(fw::vkReturn), 0);
    EXPECT_EQ(Picker->Color(), 0xFFAABBCCu);
    EXPECT_EQ(Edit->Text(), QStringLiteral("#AABBCC"));
    EXPECT_EQ(Edit->SelLength(), 7);
    EXPECT_EQ(Picker->RecentColors().value(0), 0xFFAABBCCu);
}

TEST_F(ColorPickerControlTest, EscAndBadTextPutTheHexTextBack)
{
    fw::TEdit* Edit = Picker->Edit();
    Edit->SetFocus();
    // This is neither a hex form nor a colour name, so the picker keeps its colour and has a valid
    // text to return to.
    Edit->SetText(QStringLiteral("nonsense"));
    EXPECT_EQ(FormKey(fw::vkEscape), 0);
    EXPECT_EQ(Edit->Text(), QStringLiteral("#0D6EFD"));

    Edit->SetText(QStringLiteral("nonsense"));
    // Enter on a text that cannot be read ends like Esc: the old hex text returns and nothing is
    // remembered.
    FormKey(fw::vkReturn);
    EXPECT_EQ(Edit->Text(), QStringLiteral("#0D6EFD"));
    EXPECT_EQ(Picker->Color(), 0xFF0D6EFDu);
    EXPECT_TRUE(Picker->RecentColors().isEmpty());
}

TEST_F(ColorPickerControlTest, LeavingTheEditAppliesAndRemembers)
{
    fw::TEdit* Edit = Picker->Edit();
    Edit->SetFocus();
    // Moving the focus to the picker is what leaves the edit. The current colour is remembered
    // even though no text was changed.
    Picker->SetFocus(); // left unchanged
    EXPECT_EQ(Picker->RecentColors(), (QList<fw::TAlphaColor> { 0xFF0D6EFD }));

    Edit->SetFocus();
    Edit->SetText(QStringLiteral("red"));
    EXPECT_EQ(Picker->Color(), 0xFF0D6EFDu) << "a short name waits";
    Log.clear();
    Picker->SetFocus();
    EXPECT_EQ(Picker->Color(), 0xFFFF0000u);
    EXPECT_EQ(Log, QStringLiteral("cC"));
    EXPECT_EQ(Edit->Text(), QStringLiteral("#FF0000"));
    // The newest colour comes first, and the entry from the first visit to the edit is still
    // there.
    EXPECT_EQ(Picker->RecentColors(), (QList<fw::TAlphaColor> { 0xFFFF0000, 0xFF0D6EFD }));

    Picker->SetColor(0xFF00FF00);
    EXPECT_EQ(Edit->Text(), QStringLiteral("#00FF00")) << "the edit follows while it has no focus";
}

TEST_F(ColorPickerControlTest, NarrowPickerShowsADashedOutlineAtDesignTime)
{
    // The two 9-pixel edges need 18, so a width of 15 leaves no room for the parts.
    Picker->SetWidth(15);
    // Counts the pixels in the leftmost column that are not fully transparent, which is where the
    // left side of an outline would lie.
    const auto InkedEdgePixels = [this] {
        std::unique_ptr<fw::TBitmap> Shot(Picker->MakeScreenshot());
        int Inked = 0;
        for (int Y = 0; Y < Shot->Height(); ++Y)
            Inked += (PixelAt(*Shot, 0, Y) >> 24) != 0;
        return Inked;
    };
    const int Plain = InkedEdgePixels(); // thumbs of the squeezed bars reach the edge too
    Form->SetDesigning(true);
    // Compares with the count taken before design mode, because column 0 is not empty at run time.
    // A margin of 20 pixels allows for the gaps between the dashes.
    EXPECT_GT(InkedEdgePixels(), Plain + 20);
}
