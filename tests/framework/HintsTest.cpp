// The form's hint: the control (or ancestor) whose ShowHint holds, its text, the pause before it
// shows and the one before it goes on the manual clock, a press and the pointer leaving, and its
// place on the form.

#include "framework/Hints.h"
#include "framework/Clock.h"
#include "framework/Forms.h"
#include "framework/Shapes.h"
#include "framework/Styles.h"

#include "tests/PixelProbe.h"

#include <gtest/gtest.h>

#include <memory>

using namespace fw;

namespace {

class HintsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form.SetClientSize(400, 300);
        Save = Add(&Form, TRectF(20, 20, 120, 50));
        Save->SetHint(QStringLiteral("Save the file"));
        Save->SetShowHint(true);
        Toolbar = Add(&Form, TRectF(20, 100, 220, 160));
        Toolbar->SetHint(QStringLiteral("Toolbar"));
        Toolbar->SetShowHint(true);
        Inherits = Add(Toolbar, TRectF(10, 10, 50, 50)); // ParentShowHint, no hint of its own
        Own = Add(Toolbar, TRectF(60, 10, 100, 50));
        Own->SetHint(QStringLiteral("Own text"));
        Silent = Add(Toolbar, TRectF(110, 10, 150, 50));
        Silent->SetHint(QStringLiteral("Not shown"));
        Silent->SetShowHint(false);
    }

    TRectangle* Add(TFmxObject* Parent, const TRectF& R)
    {
        auto* C = new TRectangle(&Form);
        C->SetParent(Parent);
        C->SetBounds(R.Left, R.Top, R.Width(), R.Height());
        return C;
    }

    void MoveTo(float X, float Y) { Form.MouseMove({}, X, Y); }
    THintDisplay& Hints() { return Form.HintDisplay(); }
    /// Moves onto the point and waits out the pause.
    void RestAt(float X, float Y)
    {
        MoveTo(X, Y);
        TClock::Advance(THintDisplay::HintPause);
    }

    TForm Form { nullptr };
    TRectangle* Save = nullptr;
    TRectangle* Toolbar = nullptr;
    TRectangle* Inherits = nullptr;
    TRectangle* Own = nullptr;
    TRectangle* Silent = nullptr;
};

} // namespace

TEST_F(HintsTest, ShowsAfterThePauseAndGoesAfterTheHidePause)
{
    MoveTo(30, 30);
    TClock::Advance(THintDisplay::HintPause - 1);
    EXPECT_FALSE(Hints().Showing());
    MoveTo(40, 32); // moving on the same control does not start the pause again
    TClock::Advance(1);
    ASSERT_TRUE(Hints().Showing());
    EXPECT_EQ(Hints().Text(), QStringLiteral("Save the file"));
    // Below the pointer, and drawn by the form: dark, unlike the white form around it.
    const TRectF B = Hints().Bounds();
    EXPECT_GE(B.Top, 32 + THintDisplay::PointerOffset);
    EXPECT_EQ(B.Left, 40);
    std::unique_ptr<TBitmap> Shot(Form.MakeScreenshot());
    const TAlphaColorRec Inside(PixelAt(*Shot, int32_t(B.Left + 2), int32_t(B.Top + B.Height() / 2)));
    EXPECT_LT(int32_t(Inside.R) + Inside.G + Inside.B, 3 * 80);

    TClock::Advance(THintDisplay::HintHidePause - 1);
    EXPECT_TRUE(Hints().Showing());
    TClock::Advance(1);
    EXPECT_FALSE(Hints().Showing());
    // Timed out, it stays away while the pointer stays on it.
    MoveTo(50, 35);
    TClock::Advance(THintDisplay::HintPause);
    EXPECT_FALSE(Hints().Showing());
    EXPECT_EQ(TClock::PendingCount(), 0);
}

TEST_F(HintsTest, APressOrLeavingHidesIt)
{
    RestAt(30, 30);
    ASSERT_TRUE(Hints().Showing());
    Form.MouseDown(mbLeft, {}, 30, 30);
    EXPECT_FALSE(Hints().Showing());
    Form.MouseUp(mbLeft, {}, 30, 30);
    RestAt(32, 31);
    EXPECT_FALSE(Hints().Showing()); // not back until the pointer moves to another hint

    RestAt(30, 130); // the toolbar's own area
    ASSERT_TRUE(Hints().Showing());
    EXPECT_EQ(Hints().Text(), QStringLiteral("Toolbar"));
    MoveTo(300, 250); // off every control
    EXPECT_FALSE(Hints().Showing());

    RestAt(30, 30);
    ASSERT_TRUE(Hints().Showing());
    Form.MouseLeave();
    EXPECT_FALSE(Hints().Showing());
    // A pause under way is dropped too.
    MoveTo(30, 30);
    Form.MouseLeave();
    TClock::Advance(THintDisplay::HintPause);
    EXPECT_FALSE(Hints().Showing());
    EXPECT_EQ(TClock::PendingCount(), 0);
}

TEST_F(HintsTest, ParentShowHintDecidesWhichControlsShowAHintAndTheTextComesFromTheNearest)
{
    const struct {
        float X, Y;
        const char* Text; // nullptr: no hint
    } Cases[] = {
        { 40, 130, "Toolbar" }, // takes ShowHint and the text from the toolbar
        { 90, 130, "Own text" }, // takes ShowHint from the toolbar, has its own text
        { 140, 130, "Toolbar" }, // switched off for itself: the nearest ancestor that shows hints shows its own
        { 300, 30, nullptr }, // the form's own area
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.X);
        Hints().Reset();
        RestAt(C.X, C.Y);
        EXPECT_EQ(Hints().Showing(), C.Text != nullptr);
        if (C.Text)
            EXPECT_EQ(Hints().Text(), QString::fromUtf8(C.Text));
    }
    EXPECT_TRUE(Inherits->ShowHint());
    EXPECT_FALSE(Silent->ShowHint());
    Toolbar->SetShowHint(false);
    EXPECT_FALSE(Inherits->ShowHint());
}

TEST_F(HintsTest, MovingToAnotherHintWhileOneShowsShowsItAtOnce)
{
    RestAt(40, 130);
    ASSERT_TRUE(Hints().Showing());
    MoveTo(90, 130);
    EXPECT_TRUE(Hints().Showing());
    EXPECT_EQ(Hints().Text(), QStringLiteral("Own text"));
    EXPECT_EQ(Hints().Bounds().Left, 90);
}

TEST_F(HintsTest, StaysOnTheFormAtItsEdges)
{
    auto* Corner = Add(&Form, TRectF(300, 250, 400, 300));
    Corner->SetHint(QStringLiteral("A hint too wide to fit beside the pointer"));
    Corner->SetShowHint(true);
    RestAt(395, 295);
    ASSERT_TRUE(Hints().Showing());
    const TRectF B = Hints().Bounds();
    EXPECT_LE(B.Right, 400);
    EXPECT_GE(B.Left, 0);
    EXPECT_LE(B.Bottom, 295); // above the pointer: no room below
    EXPECT_GE(B.Top, 0);
}

TEST_F(HintsTest, BothLooksDrawALightTextOnADarkBox)
{
    for (const TStyleLook Look : { TStyleLook::Light, TStyleLook::Dark }) {
        SCOPED_TRACE(Look == TStyleLook::Dark ? "dark" : "light");
        auto* Book = new TStyleBook(&Form);
        Book->SetLook(Look);
        Form.SetStyleBook(Book);
        Hints().Reset();
        RestAt(30, 30);
        ASSERT_TRUE(Hints().Showing());
        const TRectF B = Hints().Bounds();
        std::unique_ptr<TBitmap> Shot(Form.MakeScreenshot());
        int32_t Light = 0;
        int32_t Dark = 0;
        for (int32_t Y = int32_t(B.Top) + 1; Y < int32_t(B.Bottom) - 1; ++Y)
            for (int32_t X = int32_t(B.Left) + 1; X < int32_t(B.Right) - 1; ++X) {
                const TAlphaColorRec P(PixelAt(*Shot, X, Y));
                const int32_t Sum = P.R + P.G + P.B;
                Light += Sum > 3 * 200;
                Dark += Sum < 3 * 90;
            }
        EXPECT_GT(Dark, Light); // mostly box
        EXPECT_GT(Light, 0); // with text on it
        Form.SetStyleBook(nullptr);
        Book->Free();
    }
}
