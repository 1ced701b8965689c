// The slider: values and their rules, events, text, auto height, theming, drawing and input.

#include "input/Quarvel.Slider.h"

#include "core/Quarvel.StyleController.h"
#include "registration/Quarvel.Registration.h"

#include "framework/Bitmap.h"
#include "framework/Canvas.h"
#include "framework/FormStreams.h"
#include "framework/Forms.h"

#include "../PixelProbe.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Quarvel;

namespace {

// Opens the input hooks to the tests.
class TTestSlider : public TQuarvelSlider {
public:
    using TQuarvelSlider::KeyDown;
    using TQuarvelSlider::MouseDown;
    using TQuarvelSlider::MouseMove;
    using TQuarvelSlider::MouseUp;
    using TQuarvelSlider::TQuarvelSlider;
};

class SliderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = new fw::TForm(nullptr);
        Form->SetClientSize(400, 300);
        Slider = fw::Create<TTestSlider>(Form);
        Slider->SetParent(Form);
        Slider->SetOnChange(fw::TNotifyEvent(Form, [this](fw::TObject*) { Log += QStringLiteral("c"); }));
        Slider->SetOnChanged(fw::TNotifyEvent(Form, [this](fw::TObject*) { Log += QStringLiteral("C"); }));
    }
    void TearDown() override { Form->Free(); }
    void Key(uint16_t K, fw::TShiftState Shift = {})
    {
        QChar None;
        Slider->KeyDown(K, None, Shift);
        LastKey = K;
    }

    fw::TForm* Form = nullptr;
    TTestSlider* Slider = nullptr;
    QString Log;
    uint16_t LastKey = 0;
};

} // namespace

TEST_F(SliderTest, SnapsAndRoundsEveryValue)
{
    const struct {
        double StepValue;
        int Digits;
        double Set, Expected;
    } Cases[] = {
        { 5, 0, 12.4, 10 }, // nearest step
        { 5, 0, 12.5, 10 }, // 2.5 steps: ties go to even
        { 5, 0, 17.5, 20 }, // 3.5 steps: ties go to even
        { 0, 1, 3.14159, 3.1 }, // no step: decimal rounding only
        { 0, 0, 150, 100 }, // clamped to Max
        { 0, 0, -3, 0 }, // clamped to Min
    };
    for (const auto& C : Cases) {
        Slider->SetStep(C.StepValue);
        Slider->SetDecimalDigits(C.Digits);
        Slider->SetValue(C.Set);
        EXPECT_DOUBLE_EQ(Slider->Value(), C.Expected) << C.Set;
    }
}

TEST_F(SliderTest, RangeKeepsTheLeastDistance)
{
    Slider->SetRange(true);
    Slider->SetMinDistance(10);
    Slider->SetRangeValues(40, 60);
    Slider->SetHighValue(45);
    EXPECT_DOUBLE_EQ(Slider->HighValue(), 50);
    Slider->SetHighValue(80);
    Slider->SetLowValue(75);
    EXPECT_DOUBLE_EQ(Slider->LowValue(), 70);

    Slider->SetRangeValues(80, 20);
    EXPECT_DOUBLE_EQ(Slider->LowValue(), 20);
    EXPECT_DOUBLE_EQ(Slider->HighValue(), 80);
}

TEST_F(SliderTest, ChangesReportOnceAndOnlyWhenReal)
{
    Slider->SetHighValue(50);
    EXPECT_EQ(Log, QString());
    Slider->SetHighValue(60);
    EXPECT_EQ(Log, QStringLiteral("cC"));

    Log.clear();
    Slider->SetMax(200); // single value 60 still fits
    EXPECT_DOUBLE_EQ(Slider->Value(), 60);
    EXPECT_EQ(Log, QString());
}

// Fault: SetRangeValues reported the intermediate Min/Max states, even when the pair ended as it was.
TEST_F(SliderTest, SetRangeValuesReportsOnlyTheFinalPair)
{
    Slider->SetRange(true);
    Slider->SetRangeValues(20, 80);
    EXPECT_EQ(Log, QStringLiteral("cC"));

    Log.clear();
    Slider->SetRangeValues(20, 80);
    Slider->SetStep(10); // re-fits through SetRangeValues; the pair stays
    EXPECT_EQ(Log, QString());

    Slider->SetRangeValues(30, 80);
    EXPECT_EQ(Log, QStringLiteral("cC"));
}

// Fault: LowValue on a single slider moved the only thumb and raised OnChange without OnChanged.
TEST_F(SliderTest, LowValueWaitsUntilTheSliderIsARange)
{
    Slider->SetLowValue(20);
    EXPECT_DOUBLE_EQ(Slider->Value(), 50);
    EXPECT_DOUBLE_EQ(Slider->LowValue(), 20);
    EXPECT_EQ(Log, QString());

    Slider->SetRange(true);
    EXPECT_DOUBLE_EQ(Slider->LowValue(), 20);
    EXPECT_DOUBLE_EQ(Slider->HighValue(), 50);
}

// LowValue on a single slider was stored beyond HighValue (95 above 90), and a later Max change
// made the single value jump up to it.
TEST_F(SliderTest, AWaitingLowValueStaysUnderTheSingleValue)
{
    Slider->SetValue(90);
    Slider->SetLowValue(95);
    EXPECT_DOUBLE_EQ(Slider->LowValue(), 90);
    Slider->SetMax(200);
    EXPECT_DOUBLE_EQ(Slider->Value(), 90);
    Slider->SetLowValue(-5);
    EXPECT_DOUBLE_EQ(Slider->LowValue(), 0);
    Slider->SetLowValue(60);
    Slider->SetValue(30); // the single value moves below the waiting one: it follows
    EXPECT_DOUBLE_EQ(Slider->LowValue(), 30);
    Slider->SetMax(150);
    EXPECT_DOUBLE_EQ(Slider->Value(), 30);
}

// The tick loop drew a tick, and with labels formatted and measured a value, for every
// TickInterval however fine: 0.0001 on 0..100 took seconds per paint. Ticks finer than a pixel
// fall on the same lines, so the picture is the same with or without the extra ones.
TEST_F(SliderTest, TicksFinerThanAPixelAreDrawnOncePerPixel)
{
    Slider->SetFollowStyle(false);
    Slider->SetTickInterval(0.01); // 10000 ticks on a track 234 pixels long
    std::unique_ptr<fw::TBitmap> Coarse(Slider->MakeScreenshot());
    int32_t Formatted = 0;
    Slider->SetOnFormatValue(TQuarvelSliderFormatEvent(Form, [&](fw::TObject*, double, QString&) { ++Formatted; }));
    Slider->SetTickInterval(0.0001);
    std::unique_ptr<fw::TBitmap> Fine(Slider->MakeScreenshot());
    EXPECT_EQ(Fine->Image(), Coarse->Image());

    Slider->SetShowTickLabels(true);
    std::unique_ptr<fw::TBitmap> Labelled(Slider->MakeScreenshot());
    EXPECT_LE(Formatted, int32_t(Slider->TrackRight() - Slider->TrackLeft()) + 2);
    EXPECT_GT(Formatted, 0);

    Formatted = 0;
    Slider->SetTickInterval(1e-300); // more ticks than an index can count
    std::unique_ptr<fw::TBitmap> Absurd(Slider->MakeScreenshot());
    EXPECT_LE(Formatted, int32_t(Slider->TrackRight() - Slider->TrackLeft()) + 2);
}

TEST_F(SliderTest, IgnoresOutOfRangeSettings)
{
    Slider->SetDecimalDigits(15);
    EXPECT_EQ(Slider->DecimalDigits(), 10);
    Slider->SetThumbSize(6);
    EXPECT_FLOAT_EQ(Slider->ThumbSize(), 22);
    Slider->SetTrackThickness(0.5f);
    EXPECT_FLOAT_EQ(Slider->TrackThickness(), 6);
    Slider->SetStep(-1);
    Slider->SetTickInterval(-1);
    Slider->SetMinDistance(-1);
    EXPECT_EQ(Slider->Step(), 0);
    EXPECT_EQ(Slider->TickInterval(), 0);
    EXPECT_EQ(Slider->MinDistance(), 0);
}

TEST_F(SliderTest, FormatsWithPrefixSuffixAndHandler)
{
    Slider->SetPrefix(QStringLiteral("\u00A3"));
    EXPECT_EQ(Slider->FormatValue(2500), QStringLiteral("\u00A32,500"));
    Slider->SetPrefix(QString());
    Slider->SetSuffix(QStringLiteral(" kg"));
    Slider->SetDecimalDigits(1);
    EXPECT_EQ(Slider->FormatValue(9876.54), QStringLiteral("9,876.5 kg"));
    Slider->SetOnFormatValue(TQuarvelSliderFormatEvent(
        Form, [](fw::TObject*, double V, QString& Text) { Text = QStringLiteral("v%1").arg(V); }));
    EXPECT_EQ(Slider->FormatValue(3), QStringLiteral("v3"));
}

TEST_F(SliderTest, AutoHeightFollowsWhatIsShown)
{
    EXPECT_FLOAT_EQ(Slider->Width(), 260);
    EXPECT_FLOAT_EQ(Slider->Height(), 60);
    Slider->SetTickInterval(10);
    EXPECT_FLOAT_EQ(Slider->Height(), 67);
    Slider->SetShowTickLabels(true);
    EXPECT_FLOAT_EQ(Slider->Height(), 85);
    Slider->SetTickInterval(0);
    Slider->SetShowValue(TQuarvelSliderValueDisplay::svNever);
    EXPECT_FLOAT_EQ(Slider->Height(), 26);
    Slider->SetHeight(100); // resizing snaps back
    EXPECT_FLOAT_EQ(Slider->Height(), 26);
    Slider->SetAutoHeight(false);
    Slider->SetHeight(100);
    EXPECT_FLOAT_EQ(Slider->Height(), 100);
}

TEST_F(SliderTest, KeysMoveByTheKeyStep)
{
    Slider->SetMax(1000);
    Slider->SetValue(500);
    Key(fw::vkRight);
    EXPECT_DOUBLE_EQ(Slider->Value(), 510);
    EXPECT_EQ(LastKey, 0);
    Key(fw::vkPrior);
    EXPECT_DOUBLE_EQ(Slider->Value(), 610);
    Key(fw::vkHome);
    EXPECT_DOUBLE_EQ(Slider->Value(), 0);
    Key(fw::vkEnd);
    EXPECT_DOUBLE_EQ(Slider->Value(), 1000);

    Slider->SetMax(0.5);
    Slider->SetDecimalDigits(2);
    Slider->SetValue(0.2);
    Key(fw::vkUp);
    EXPECT_NEAR(Slider->Value(), 0.21, 1e-9);
    Key(fw::vkTab); // a single slider never keeps Tab
    EXPECT_EQ(LastKey, fw::vkTab);
}

TEST_F(SliderTest, TabMovesBetweenTheThumbsOfARange)
{
    Slider->SetRange(true);
    Slider->SetRangeValues(20, 80);
    EXPECT_EQ(Slider->ActiveThumb(), TQuarvelSliderThumb::stLow);
    Key(fw::vkTab, fw::TShiftStateItem::ssShift); // back from the first thumb: leaves the control
    EXPECT_EQ(LastKey, fw::vkTab);
    Key(fw::vkTab);
    EXPECT_EQ(LastKey, 0);
    EXPECT_EQ(Slider->ActiveThumb(), TQuarvelSliderThumb::stHigh);
    Key(fw::vkTab); // on from the last thumb: leaves the control
    EXPECT_EQ(LastKey, fw::vkTab);
    Key(fw::vkLeft);
    EXPECT_DOUBLE_EQ(Slider->HighValue(), 79);
}

TEST_F(SliderTest, DragMovesTheNearestThumbAndReportsAtRelease)
{
    const float Left = Slider->TrackLeft();
    const float Right = Slider->TrackRight();
    Slider->MouseDown(fw::TMouseButton::mbLeft, {}, Left - 5, 30); // left of the track: Min
    EXPECT_TRUE(Slider->Dragging());
    EXPECT_DOUBLE_EQ(Slider->Value(), 0);
    EXPECT_EQ(Log, QStringLiteral("c"));
    Slider->MouseMove({}, Right, 30);
    EXPECT_DOUBLE_EQ(Slider->Value(), 100);
    Slider->MouseUp(fw::TMouseButton::mbLeft, {}, Right, 30);
    EXPECT_FALSE(Slider->Dragging());
    EXPECT_EQ(Log, QStringLiteral("ccC"));

    // A drag that ends where it started: changes on the way, nothing at the release.
    Log.clear();
    Slider->MouseDown(fw::TMouseButton::mbLeft, {}, Right, 30);
    Slider->MouseMove({}, Slider->ValueToX(40), 30);
    Slider->MouseMove({}, Right, 30);
    Slider->MouseUp(fw::TMouseButton::mbLeft, {}, Right, 30);
    EXPECT_EQ(Log, QStringLiteral("cc"));

    // Thumbs on top of each other: the side of the press chooses.
    Slider->SetRange(true);
    Slider->SetRangeValues(50, 50);
    const float Middle = Slider->ValueToX(50);
    Slider->MouseDown(fw::TMouseButton::mbLeft, {}, Middle - 1, 30);
    Slider->MouseUp(fw::TMouseButton::mbLeft, {}, Middle - 1, 30);
    EXPECT_EQ(Slider->ActiveThumb(), TQuarvelSliderThumb::stLow);
    Slider->SetRangeValues(50, 50);
    Slider->MouseDown(fw::TMouseButton::mbLeft, {}, Middle + 1, 30);
    Slider->MouseUp(fw::TMouseButton::mbLeft, {}, Middle + 1, 30);
    EXPECT_EQ(Slider->ActiveThumb(), TQuarvelSliderThumb::stHigh);
}

TEST_F(SliderTest, DrawsTrackFillAndThumb)
{
    Slider->SetFollowStyle(false);
    Slider->SetSliderStyle(TQuarvelButtonStyle::bsCustomColour);
    Slider->SetFillColor(0xFFFF0000);
    Slider->SetTrackColor(0xFF00FF00);
    std::unique_ptr<fw::TBitmap> Shot(Slider->MakeScreenshot());
    const int Cy = int(Slider->TrackCentreY());
    const int ThumbX = int(Slider->ValueToX(50));
    EXPECT_EQ(PixelAt(*Shot, int(Slider->ValueToX(25)), Cy), 0xFFFF0000u); // filled part
    EXPECT_EQ(PixelAt(*Shot, int(Slider->ValueToX(75)), Cy), 0xFF00FF00u); // bare track
    EXPECT_EQ(PixelAt(*Shot, ThumbX, Cy), 0xFFFF0000u); // thumb centre
    EXPECT_EQ(PixelAt(*Shot, ThumbX, Cy - 10), 0xFFFFFFFFu); // white ring
}

TEST_F(SliderTest, BubbleStaysInsideTheControl)
{
    Slider->SetPrefix(QStringLiteral("a long prefix "));
    const fw::TRectF Body = Slider->ValueBubbleRect(120, Slider->ValueToX(0));
    EXPECT_FLOAT_EQ(Body.Left, 0);
    EXPECT_FLOAT_EQ(Body.Right, 136);
    const fw::TRectF Right = Slider->ValueBubbleRect(120, Slider->ValueToX(100));
    EXPECT_FLOAT_EQ(Right.Right, Slider->Width());
}

TEST_F(SliderTest, StyleControllerValuesStay)
{
    auto* Controller = fw::Create<TQuarvelStyleController>(Form);
    Controller->SliderStyles()->SetFillColor(0xFF112233);
    Controller->SliderStyles()->SetThumbSize(30);
    Slider->SetStyleController(Controller);
    EXPECT_EQ(Slider->FillColor(), 0xFF112233u);
    EXPECT_EQ(Slider->SliderStyle(), TQuarvelButtonStyle::bsCustomColour);
    EXPECT_FLOAT_EQ(Slider->ThumbSize(), 30);
    EXPECT_FLOAT_EQ(Slider->Height(), 68); // 16 + 18 + 30 + 4
    Controller->Free();
    EXPECT_EQ(Slider->StyleController(), nullptr);
    EXPECT_EQ(Slider->FillColor(), 0xFF112233u);
}

TEST_F(SliderTest, StreamRoundTripFitsValuesOnce)
{
    RegisterQuarvelClasses();
    Slider->SetName(QStringLiteral("Slider1"));
    Slider->SetRange(true);
    Slider->SetMax(200);
    Slider->SetRangeValues(30, 150);
    Slider->SetStep(10);
    const QString Text = fw::WriteComponentText(Slider);
    EXPECT_FALSE(Text.contains(QStringLiteral(" Value ="))) << Text.toStdString();
    std::unique_ptr<fw::TComponent> Read(fw::ReadComponentText(Text));
    auto* Copy = dynamic_cast<TQuarvelSlider*>(Read.get());
    ASSERT_NE(Copy, nullptr);
    EXPECT_DOUBLE_EQ(Copy->Max(), 200);
    EXPECT_DOUBLE_EQ(Copy->LowValue(), 30);
    EXPECT_DOUBLE_EQ(Copy->HighValue(), 150);
}
