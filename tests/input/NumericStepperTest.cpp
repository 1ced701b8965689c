// The numeric stepper: rounding, clamping and wrapping, the held button's repeat on the manual
// clock, keys, the wheel and typing.

#include "input/Quarvel.NumericStepper.h"

#include "framework/Clock.h"
#include "framework/Edit.h"
#include "framework/Forms.h"
#include "framework/Shapes.h"

#include <gtest/gtest.h>

using namespace Quarvel;

namespace {

// Puts a numeric stepper through stepping, value rules, display, held buttons, keys, wheel, typing
// and layout, and compares its value and its parts after each action. SetUp places it on a form
// and counts its change events in Changes. Time comes from a manual clock that the tests advance
// themselves, so the repeat of a held button is exact to the millisecond. The tests for the wheel
// and for typing show the form first.
class NumericStepperTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Stepper = new TQuarvelNumericStepper(&Form);
        Stepper->SetParent(&Form);
        Stepper->SetOnChange(fw::TNotifyEvent([this](fw::TObject*) { ++Changes; }));
    }

    // KeyDown takes its arguments by reference; the parameters here are copies, so whatever it
    // clears is dropped.
    void Press(uint16_t Key, QChar Char = QChar()) { Stepper->KeyDown(Key, Char, {}); }

    fw::TForm Form { nullptr };
    TQuarvelNumericStepper* Stepper = nullptr;
    int Changes = 0;
};

} // namespace

TEST_F(NumericStepperTest, StepsRoundClampAndWrap)
{
    const struct {
        double Min, Max, Increment;
        int Digits;
        bool Wrap;
        double Start;
        int Steps;
        double Expected;
    } Cases[] = {
        { 0, 10, 3, 0, true, 9, 1, 0 }, // past Max wraps to Min, not to 2
        { 0, 10, 3, 0, true, 0, -1, 10 }, // past Min wraps to Max
        { 0, 10, 3, 0, false, 9, 1, 10 }, // without Wrap it stops at Max
        { 0, 100, 0.25, 1, false, 0, 1, 0.2 }, // 2.5 tenths go to the even 2
        { 0, 100, 0.25, 1, false, 0, 3, 0.8 }, // 7.5 tenths go to the even 8
        { 10, 0, 5, 0, false, 0, -3, -15 }, // Max below Min: no clamping
    };
    for (const auto& C : Cases) {
        // The bounds are opened wide before each case, so that the limits of the case before
        // cannot clamp the new start value.
        Stepper->SetMax(1000);
        Stepper->SetMin(-1000);
        Stepper->SetDecimalDigits(C.Digits);
        Stepper->SetIncrement(C.Increment);
        Stepper->SetWrap(C.Wrap);
        Stepper->SetValue(C.Start);
        Stepper->SetMin(C.Min);
        Stepper->SetMax(C.Max);
        // Set again because the bounds may have moved it. In the last case Min 10 arrives while
        // Max is still 1000 and lifts 0 to 10; once Max is 0 there is no clamping and 0 can
        // return.
        Stepper->SetValue(C.Start);
        // Several steps are added as one amount and rounded once: 3 * 0.25 = 0.75 gives 0.8, while
        // rounding after each step would go 0.2, 0.4, 0.6.
        Stepper->Step(C.Steps);
        EXPECT_DOUBLE_EQ(Stepper->Value(), C.Expected) << C.Start << " by " << C.Steps;
    }
}

TEST_F(NumericStepperTest, ValueRulesAndEvents)
{
    Stepper->SetValue(150);
    // The upper bound is 100 unless set otherwise, so 150 is cut to it and counts as one change.
    EXPECT_DOUBLE_EQ(Stepper->Value(), 100);
    EXPECT_EQ(Changes, 1);
    Stepper->SetValue(100.0000000000001); // within 1E-12 relative: no change
    EXPECT_EQ(Changes, 1);
    Stepper->SetValue(5);
    Changes = 0;
    Stepper->SetMin(20); // re-clamps and reports the move
    EXPECT_DOUBLE_EQ(Stepper->Value(), 20);
    EXPECT_EQ(Changes, 1);
    Stepper->SetDecimalDigits(12);
    // More than 10 decimal digits are cut to 10 and not refused.
    EXPECT_EQ(Stepper->DecimalDigits(), 10);

    const struct {
        double Value;
        int Expected;
    } Rounding[] = { { 2.5, 2 }, { 3.5, 4 }, { -2.5, -2 }, { 2.6, 3 } };
    // Min stood at 20, which would clamp all four values; one decimal digit then keeps their
    // halves from being rounded away before AsInteger sees them.
    Stepper->SetMin(-100);
    Stepper->SetDecimalDigits(1);
    for (const auto& R : Rounding) {
        // AsInteger sends halves to the even neighbour, so 2.5 gives 2 but 3.5 gives 4.
        Stepper->SetValue(R.Value);
        EXPECT_EQ(Stepper->AsInteger(), R.Expected) << R.Value;
    }
}

TEST_F(NumericStepperTest, DisplayShowsPrefixSuffixAndDimsSignsAtTheBounds)
{
    Stepper->SetDecimalDigits(2);
    Stepper->SetPrefix(QStringLiteral("$"));
    Stepper->SetSuffix(QStringLiteral(" ea"));
    Stepper->SetValue(1.5);
    EXPECT_EQ(Stepper->ValueText()->Text(), QStringLiteral("$1.50 ea"));
    EXPECT_FLOAT_EQ(Stepper->MinusText()->Opacity(), 1);
    Stepper->SetValue(0);
    // At Min the minus sign is dimmed because a step down would do nothing. With Wrap on it would
    // lead to Max, so the sign returns to full strength.
    EXPECT_FLOAT_EQ(Stepper->MinusText()->Opacity(), 0.35f);
    Stepper->SetWrap(true);
    EXPECT_FLOAT_EQ(Stepper->MinusText()->Opacity(), 1);
}

TEST_F(NumericStepperTest, HeldPlusRepeatsOnTheClockAndStopsAtMax)
{
    Stepper->SetMax(5);
    // Calls the button's handler directly, as a press would. The first step comes at once, before
    // any time passes.
    Stepper->PlusButton()->OnMouseDown()(Stepper->PlusButton(), fw::TMouseButton::mbLeft, {}, 1, 1);
    EXPECT_DOUBLE_EQ(Stepper->Value(), 1);
    fw::TClock::Advance(399);
    EXPECT_DOUBLE_EQ(Stepper->Value(), 1);
    fw::TClock::Advance(1); // 400 ms: first repeat
    EXPECT_DOUBLE_EQ(Stepper->Value(), 2);
    fw::TClock::Advance(60);
    EXPECT_DOUBLE_EQ(Stepper->Value(), 3);
    // Time for ten more repeats, but two are enough to reach Max at 5.
    fw::TClock::Advance(60 * 10);
    EXPECT_DOUBLE_EQ(Stepper->Value(), 5);
    EXPECT_FLOAT_EQ(Stepper->PlusText()->Opacity(), 0.35f);
    EXPECT_FLOAT_EQ(Stepper->PlusButton()->Opacity(), 1); // the repeat stopped by itself

    Stepper->MinusButton()->OnMouseDown()(Stepper->MinusButton(), fw::TMouseButton::mbLeft, {}, 1, 1);
    Stepper->MinusButton()->OnMouseUp()(Stepper->MinusButton(), fw::TMouseButton::mbLeft, {}, 1, 1);
    // The press took one step from 5 to 4 and the release ended the repeat, so a whole second
    // changes nothing.
    fw::TClock::Advance(1000);
    EXPECT_DOUBLE_EQ(Stepper->Value(), 4);
}

TEST_F(NumericStepperTest, KeysAndWheel)
{
    // The rows form one sequence, each starting from the value the row before left. The page keys
    // move by ten steps.
    const struct {
        uint16_t Key;
        double Expected;
    } Keys[] = {
        { fw::vkUp, 51 },
        { fw::vkAdd, 52 },
        { fw::vkDown, 51 },
        { fw::vkSubtract, 50 },
        { fw::vkPrior, 60 },
        { fw::vkNext, 50 },
        { fw::vkEnd, 100 },
        { fw::vkHome, 0 },
    };
    Stepper->SetValue(50);
    for (const auto& K : Keys) {
        Press(K.Key);
        EXPECT_DOUBLE_EQ(Stepper->Value(), K.Expected) << K.Key;
    }
    bool Handled = false;
    Stepper->MouseWheel({}, 120, Handled);
    EXPECT_FALSE(Handled); // not focused
    Form.Show();
    Stepper->SetFocus();
    // The value is 0 after Home, and a wheel delta of 120 counts as one step.
    Stepper->MouseWheel({}, 120, Handled);
    EXPECT_TRUE(Handled);
    EXPECT_DOUBLE_EQ(Stepper->Value(), 1);
}

TEST_F(NumericStepperTest, TypingCommitsParsedTextAndDropsTheRest)
{
    Form.Show();
    Stepper->SetValue(7);
    // A typed digit opens the editor with that digit as its first text.
    Press(0, QLatin1Char('4'));
    ASSERT_TRUE(Stepper->IsTyping());
    fw::TEdit* Box = Stepper->Editor();
    EXPECT_EQ(Box->Text(), QStringLiteral("4"));
    Box->SetText(QStringLiteral("42"));
    // Variables are needed because KeyDown takes references, and Key is assigned anew before each
    // call since the call may have changed it.
    uint16_t Key = fw::vkReturn;
    QChar Char;
    Box->KeyDown(Key, Char, {});
    EXPECT_FALSE(Stepper->IsTyping());
    EXPECT_DOUBLE_EQ(Stepper->Value(), 42);

    Press(fw::vkF2);
    Box->SetText(QStringLiteral("12"));
    Key = fw::vkEscape;
    Box->KeyDown(Key, Char, {});
    EXPECT_DOUBLE_EQ(Stepper->Value(), 42);

    Press(fw::vkReturn);
    // This cannot be read as a number, so Enter closes the editor and the old value stays.
    Box->SetText(QStringLiteral("--"));
    Key = fw::vkReturn;
    Box->KeyDown(Key, Char, {});
    EXPECT_DOUBLE_EQ(Stepper->Value(), 42);
    EXPECT_TRUE(Stepper->ValueText()->Visible());
}

TEST_F(NumericStepperTest, ButtonsSitBySidesOrAtTheRight)
{
    Stepper->SetSize(140, 40);
    // The border takes 1 on each side, so the inner area runs from 1 to 139: plus starts at 139 -
    // 40 = 99 and the text at 1 + 40 = 41.
    EXPECT_FLOAT_EQ(Stepper->MinusButton()->Position()->X(), 1);
    EXPECT_FLOAT_EQ(Stepper->MinusButton()->Width(), 40);
    EXPECT_FLOAT_EQ(Stepper->PlusButton()->Position()->X(), 99);
    EXPECT_FLOAT_EQ(Stepper->ValueText()->Position()->X(), 41);
    Stepper->SetButtonLayout(TQuarvelStepperButtonLayout::sblRight);
    EXPECT_FLOAT_EQ(Stepper->PlusButton()->Position()->Y(), 1);
    // Both buttons now share the right column, each half of the inner height of 38, so minus
    // starts at 1 + 19. The text gets 138 - 40 = 98.
    EXPECT_FLOAT_EQ(Stepper->MinusButton()->Position()->Y(), 20);
    EXPECT_FLOAT_EQ(Stepper->ValueText()->Width(), 98);
    Stepper->SetWidth(60); // a third of the inner width caps the buttons
    // The inner width is 58, and a third of it, about 19.3, is less than the 40 the buttons had.
    EXPECT_NEAR(Stepper->PlusButton()->Width(), 58.0f / 3, 1e-4);
}
