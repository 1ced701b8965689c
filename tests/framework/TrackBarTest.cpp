// The track bar: its value by dragging, by the keyboard and by the wheel, the range rules,
// values read from a stream, and its look.

#include "framework/TrackBar.h"
#include "framework/FormStreams.h"
#include "framework/Forms.h"
#include "framework/Styles.h"

#include "tests/PixelProbe.h"

#include <gtest/gtest.h>

#include <memory>

using namespace fw;

namespace {

/// A 300 x 100 form with a 220 x 20 horizontal bar at (40,40), range 0..100. The thumb is 20
/// wide, so its centre travels from x = 50 (value 0) to x = 250 (value 100) on the form: two form
/// pixels per unit.
class TrackBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = new TForm(nullptr);
        Form->SetClientSize(300, 100);
        Bar = new TTrackBar(Form);
        Bar->SetParent(Form);
        Bar->SetBounds(40, 40, 220, 20);
        Bar->SetMax(100);
        Bar->SetOnChange(TNotifyEvent([this](TObject*) { Log << QStringLiteral("Change %1").arg(Bar->Value()); }));
        Bar->SetOnTracking(TNotifyEvent([this](TObject*) { Log << QStringLiteral("Tracking %1").arg(Bar->Value()); }));
    }
    void TearDown() override { Form->Free(); }

    QStringList Take()
    {
        QStringList Result = Log;
        Log.clear();
        return Result;
    }

    QStringList Log;
    TForm* Form = nullptr;
    TTrackBar* Bar = nullptr;
};

} // namespace

TEST_F(TrackBarTest, DraggingTheThumbFollowsThePointerWithoutAJump)
{
    Bar->SetValue(20); // thumb centre at x = 90
    Take();
    // Taken 6 px right of its centre, the thumb keeps that offset; outside the bar it clamps.
    Form->MouseDown(mbLeft, ssLeft, 96, 50);
    EXPECT_TRUE(Take().isEmpty());
    Form->MouseMove(ssLeft, 116, 52);
    Form->MouseMove(ssLeft, 400, 0);
    Form->MouseUp(mbLeft, {}, 400, 0);
    EXPECT_EQ(Take(), (QStringList { "Change 30", "Tracking 30", "Change 100", "Tracking 100" }));
    EXPECT_FALSE(Bar->IsTracking());

    // A press on the track brings the thumb under the pointer at once.
    Form->MouseDown(mbLeft, ssLeft, 150, 50);
    Form->MouseUp(mbLeft, {}, 150, 50);
    EXPECT_EQ(Bar->Value(), 50);

    // Without Tracking the value waits for the release; OnTracking still reports each move.
    Bar->SetTracking(false);
    Take();
    Form->MouseDown(mbLeft, ssLeft, 150, 50);
    Form->MouseMove(ssLeft, 170, 50);
    EXPECT_EQ(Bar->Value(), 50);
    EXPECT_EQ(Bar->ThumbRect().Left, 120); // the thumb shows the dragged value, 60
    Form->MouseUp(mbLeft, {}, 170, 50);
    EXPECT_EQ(Take(), (QStringList { "Tracking 50", "Change 60" }));
}

TEST_F(TrackBarTest, KeysAndWheelStepThroughTheRange)
{
    Bar->SetFrequency(5);
    Bar->SetValue(50);
    Bar->SetFocus();
    ASSERT_TRUE(Bar->IsFocused());
    const struct {
        uint16_t Key;
        float Expected;
    } Cases[] = {
        { vkRight, 55 }, // one Frequency step
        { vkDown, 60 },
        { vkLeft, 55 },
        { vkUp, 50 },
        { vkNext, 60 }, // a tenth of the range
        { vkPrior, 50 },
        { vkEnd, 100 },
        { vkRight, 100 }, // clamped at Max
        { vkHome, 0 },
        { vkLeft, 0 },
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Key);
        uint16_t Key = C.Key;
        QChar Char;
        Form->KeyDown(Key, Char, {});
        EXPECT_EQ(Key, 0); // consumed
        EXPECT_EQ(Bar->Value(), C.Expected);
    }
    // Other keys go on to the form.
    uint16_t Key = vkA;
    QChar Char = QLatin1Char('a');
    Form->KeyDown(Key, Char, {});
    EXPECT_EQ(Key, vkA);

    // The wheel, over the bar: up goes towards Max, one step a notch.
    Form->MouseMove({}, 150, 50);
    bool Handled = false;
    Form->MouseWheel({}, 240, Handled);
    EXPECT_TRUE(Handled);
    EXPECT_EQ(Bar->Value(), 10);
    Handled = false;
    Form->MouseWheel({}, -120, Handled);
    EXPECT_EQ(Bar->Value(), 5);
}

TEST_F(TrackBarTest, RangeChangesKeepTheValueInsideAndSnapped)
{
    const struct {
        float Min, Max, Frequency, Set, Expected;
    } Cases[] = {
        { 0, 100, 0, 42.5f, 42.5f }, // no snapping
        { 0, 100, 10, 44, 40 }, // nearest step
        { 0, 100, 10, 46, 50 }, { 3, 100, 10, 15, 13 }, // steps count from Min
        { 0, 100, 0, 150, 100 }, // clamped
        { 20, 30, 0, 5, 20 }, { 0, 100, 0, std::numeric_limits<float>::quiet_NaN(), 0 }, // garbage becomes Min
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Set);
        Bar->SetFrequency(0);
        Bar->SetMin(0);
        Bar->SetMax(100);
        Bar->SetMin(C.Min);
        Bar->SetMax(C.Max);
        Bar->SetFrequency(C.Frequency);
        Bar->SetValue(C.Set);
        EXPECT_EQ(Bar->Value(), C.Expected);
    }
    // Narrowing the range pulls the value in and reports it.
    Bar->SetMin(0);
    Bar->SetMax(100);
    Bar->SetFrequency(0);
    Bar->SetValue(80);
    Take();
    Bar->SetMax(60);
    EXPECT_EQ(Bar->Value(), 60);
    EXPECT_EQ(Take(), QStringList { "Change 60" });
    // Min above Max drags Max along.
    Bar->SetMin(70);
    EXPECT_EQ(Bar->Max(), 70);
    EXPECT_EQ(Bar->Value(), 70);
}

TEST_F(TrackBarTest, StreamedValueIsKeptWhateverTheOrderOfTheRange)
{
    RegisterFrameworkClasses();
    // Value comes before Max here, as a writer that sorts names would put it.
    const QString Text = QStringLiteral("object BarForm: TForm\n"
                                        "  object Volume: TTrackBar\n"
                                        "    Value = 70\n"
                                        "    Max = 100\n"
                                        "    Min = 16\n"
                                        "  end\n"
                                        "end\n");
    std::unique_ptr<TComponent, void (*)(TComponent*)> Root(ReadComponentText(Text), [](TComponent* C) { C->Free(); });
    ASSERT_TRUE(Root);
    auto* Volume = dynamic_cast<TTrackBar*>(Root->FindComponent(QStringLiteral("Volume")));
    ASSERT_TRUE(Volume);
    EXPECT_EQ(Volume->Value(), 70);
    EXPECT_EQ(Volume->Min(), 16);
    EXPECT_EQ(Volume->Max(), 100);
    const QString Written = WriteComponentText(Root.get());
    EXPECT_TRUE(Written.contains(QStringLiteral("Value = 70")));
    EXPECT_FALSE(Written.contains(QStringLiteral("Orientation")));
}

TEST_F(TrackBarTest, VerticalBarsRunFromTheTopAndTheLookFollowsTheStyle)
{
    Bar->SetOrientation(TOrientation::Vertical);
    EXPECT_EQ(Bar->Width(), 20); // turned on its side
    EXPECT_EQ(Bar->Height(), 220);
    Bar->SetValue(25);
    EXPECT_EQ(Bar->ThumbRect(), TRectF(0, 50, 20, 70));
    Bar->SetOrientation(TOrientation::Horizontal);

    for (TStyleLook Look : { TStyleLook::Light, TStyleLook::Dark }) {
        SCOPED_TRACE(int(Look));
        auto* Book = new TStyleBook(Form);
        Book->SetLook(Look);
        Form->SetStyleBook(Book);
        const TStylePalette& P = StylePalette(Look);
        Bar->SetValue(50); // thumb centre at x = 150
        std::unique_ptr<TBitmap> Shot(Form->MakeScreenshot());
        EXPECT_EQ(PixelAt(*Shot, 100, 50), P.Accent); // the filled part of the track
        EXPECT_EQ(PixelAt(*Shot, 150, 50), P.Accent); // the thumb
        EXPECT_EQ(PixelAt(*Shot, 200, 50), P.ControlFill); // the rest of the track
        EXPECT_EQ(PixelAt(*Shot, 100, 44), P.Background); // above the track
        Form->SetStyleBook(nullptr);
        Book->Free();
    }
}
