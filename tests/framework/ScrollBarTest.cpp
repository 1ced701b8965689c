// The stock scroll bar: the value kept inside its range, the thumb dragged and the track paged
// through the form's pointer routing, the wheel, and its light and dark looks.

#include "framework/ScrollBar.h"
#include "framework/Forms.h"
#include "framework/Styles.h"

#include "tests/PixelProbe.h"

#include <gtest/gtest.h>

#include <memory>

using namespace fw;

namespace {

int32_t ScrollBarLuma(TAlphaColor C)
{
    return int32_t((C >> 16) & 0xFF) + int32_t((C >> 8) & 0xFF) + int32_t(C & 0xFF);
}

struct TChangeCounter {
    void Changed(TObject*) { ++Count; }
    int Count = 0;
};

TEST(ScrollBarRange, ValueStaysWithinMinAndMaxLessTheViewport)
{
    TScrollBar Bar(nullptr);
    TChangeCounter Changes;
    Bar.SetOnChange(TNotifyEvent(&Changes, &TChangeCounter::Changed));
    Bar.SetViewportSize(20);

    const struct {
        float Set, Expected;
    } Cases[] = {
        { 50, 50 }, // inside the range
        { 90, 80 }, // past Max - ViewportSize
        { -5, 0 }, // below Min
        { 80, 80 }, // the very end
        { 80, 80 }, // again: no change
    };
    for (const auto& C : Cases) {
        Bar.SetValue(C.Set);
        EXPECT_EQ(Bar.Value(), C.Expected) << C.Set;
    }
    EXPECT_EQ(Changes.Count, 4); // the repeated 80 fires nothing

    // A smaller range pulls the value in, and says so.
    Bar.SetMax(60);
    EXPECT_EQ(Bar.Value(), 40);
    EXPECT_EQ(Changes.Count, 5);
    // A viewport larger than the range leaves no room: the value sits at Min.
    Bar.SetViewportSize(100);
    EXPECT_EQ(Bar.Value(), 0);
    EXPECT_EQ(Bar.MaxValue(), 0);
}

class ScrollBarInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = std::make_unique<TForm>(nullptr);
        Form->SetClientSize(300, 100);
        Bar = new TScrollBar(Form.get());
        Bar->SetParent(Form.get());
        // Thumb 50 long (a quarter of the track) with 150 pixels to travel for values 0..75.
        Bar->SetBounds(0, 0, 200, 14);
        Bar->SetViewportSize(25);
    }

    std::unique_ptr<TForm> Form;
    TScrollBar* Bar = nullptr;
};

TEST_F(ScrollBarInputTest, DraggingTheThumbFollowsThePointerAndStopsAtTheEnds)
{
    EXPECT_EQ(Bar->ThumbRect(), TRectF(0, 0, 50, 14));
    Form->MouseDown(mbLeft, ssLeft, 10, 7);
    EXPECT_TRUE(Bar->IsTracking());
    Form->MouseMove(ssLeft, 85, 7); // 75 pixels: half the travel
    EXPECT_FLOAT_EQ(Bar->Value(), 37.5f);
    EXPECT_EQ(Bar->ThumbRect(), TRectF(75, 0, 125, 14));
    // The bar holds the pointer while dragging, even far outside it.
    Form->MouseMove(ssLeft, 290, 90);
    EXPECT_EQ(Bar->Value(), 75);
    Form->MouseMove(ssLeft, -50, 7);
    EXPECT_EQ(Bar->Value(), 0);
    Form->MouseUp(mbLeft, {}, -50, 7);
    EXPECT_FALSE(Bar->IsTracking());
}

TEST_F(ScrollBarInputTest, PressOnTheTrackPagesTowardsThePointer)
{
    Form->MouseDown(mbLeft, ssLeft, 190, 7);
    Form->MouseUp(mbLeft, {}, 190, 7);
    EXPECT_EQ(Bar->Value(), 25);
    EXPECT_FALSE(Bar->IsTracking());
    Form->MouseDown(mbLeft, ssLeft, 5, 7);
    Form->MouseUp(mbLeft, {}, 5, 7);
    EXPECT_EQ(Bar->Value(), 0);
}

TEST_F(ScrollBarInputTest, WheelStepsBySmallChangeAndIsLeftAloneAtTheEnd)
{
    Bar->SetSmallChange(5);
    Form->MouseMove({}, 100, 7);
    bool Handled = false;
    Form->MouseWheel({}, -240, Handled); // two notches towards the end
    EXPECT_TRUE(Handled);
    EXPECT_EQ(Bar->Value(), 10);
    Bar->SetValue(75);
    Handled = false;
    Form->MouseWheel({}, -120, Handled);
    EXPECT_FALSE(Handled); // nothing left to scroll: someone else may take it
    EXPECT_EQ(Bar->Value(), 75);
}

TEST(ScrollBarLooks, ThumbStandsOutFromTheTrackInBothLooks)
{
    for (TStyleLook Look : { TStyleLook::Light, TStyleLook::Dark }) {
        TForm Form(nullptr);
        Form.SetClientSize(220, 20);
        auto* Book = new TStyleBook(&Form);
        Book->SetLook(Look);
        Form.SetStyleBook(Book);
        auto* Bar = new TScrollBar(&Form);
        Bar->SetParent(&Form);
        Bar->SetBounds(0, 0, 200, 14);
        Bar->SetViewportSize(25);
        std::unique_ptr<TBitmap> Shot(Form.MakeScreenshot());
        const int32_t Thumb = ScrollBarLuma(PixelAt(*Shot, 25, 7));
        const int32_t Track = ScrollBarLuma(PixelAt(*Shot, 150, 7));
        if (Look == TStyleLook::Light) {
            EXPECT_GT(Track, 3 * 0xC0); // a pale track
            EXPECT_LT(Thumb, Track - 60); // with a darker thumb
        } else {
            EXPECT_LT(Track, 3 * 0x40); // a dark track
            EXPECT_GT(Thumb, Track + 60); // with a lighter thumb
        }
    }
}

} // namespace
