// The number box and the spin box: clamping and rounding, text read with the pinned format
// settings, typed text completed by Enter or by leaving, keys and wheel, the typing filter, the
// spin buttons, and streams.

#include "framework/NumberBox.h"
#include "framework/FormStreams.h"
#include "framework/Forms.h"
#include "framework/SysUtils.h"

#include <gtest/gtest.h>

#include <memory>

using namespace fw;

namespace {

class NumberBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = new TForm(nullptr);
        Form->SetClientSize(300, 100);
        Box = new TNumberBox(Form);
        Box->SetParent(Form);
        Box->SetBounds(10, 10, 120, 30);
        Other = new TNumberBox(Form);
        Other->SetParent(Form);
        Other->SetBounds(10, 50, 120, 30);
        Box->SetOnChange([this](TObject*) { Values.append(Box->Value()); });
    }
    void TearDown() override
    {
        Form->Free();
        SetFormatSettings(TFormatSettings());
    }
    void Type(const QString& S)
    {
        for (const QChar C : S) {
            uint16_t Key = 0;
            QChar Char = C;
            Form->KeyDown(Key, Char, {});
        }
    }
    void Press(uint16_t Key, TShiftState Shift = {})
    {
        QChar Char;
        Form->KeyDown(Key, Char, Shift);
    }
    /// Focuses the box with its text selected, so typing replaces it.
    void Focus()
    {
        Box->SetFocus();
        Box->SelectAll();
        Values.clear();
    }

    TForm* Form = nullptr;
    TNumberBox* Box = nullptr;
    TNumberBox* Other = nullptr;
    QList<double> Values;
};

TEST_F(NumberBoxTest, ValueIsClampedRoundedAndShown)
{
    EXPECT_EQ(Box->Text(), QStringLiteral("0"));
    const struct {
        TNumValueType Type;
        double Set, Value;
        const char* Text;
    } Cases[] = {
        { TNumValueType::Integer, 150, 100, "100" }, // above Max
        { TNumValueType::Integer, -5, 0, "0" }, // below Min
        { TNumValueType::Integer, 12.6, 13, "13" }, // whole numbers only
        { TNumValueType::Float, 45.25, 45.3, "45.3" }, // one decimal, half away from zero
        { TNumValueType::Float, 99.96, 100, "100.0" },
    };
    Box->SetDecimalDigits(1);
    for (const auto& C : Cases) {
        Box->SetValueType(C.Type);
        Box->SetValue(C.Set);
        EXPECT_DOUBLE_EQ(Box->Value(), C.Value) << C.Set;
        EXPECT_EQ(Box->Text(), QString::fromLatin1(C.Text)) << C.Set;
    }
    // Narrowing the range pulls the value in, with OnChange.
    Values.clear();
    Box->SetMax(50);
    EXPECT_DOUBLE_EQ(Box->Value(), 50);
    EXPECT_EQ(Values, QList<double> { 50 });
    Box->SetMin(60); // past Max: Max follows
    EXPECT_DOUBLE_EQ(Box->Max(), 60);
    EXPECT_DOUBLE_EQ(Box->Value(), 60);
}

TEST_F(NumberBoxTest, TextIsReadWithTheFormatSettings)
{
    Box->SetValueType(TNumValueType::Float);
    Box->SetText("12.5");
    EXPECT_DOUBLE_EQ(Box->Value(), 12.5);
    EXPECT_EQ(Box->Text(), QStringLiteral("12.50"));
    EXPECT_EQ(Values, QList<double> { 12.5 });
    Box->SetText("rubbish"); // not a number: the value stays and shows again
    EXPECT_DOUBLE_EQ(Box->Value(), 12.5);
    EXPECT_EQ(Box->Text(), QStringLiteral("12.50"));

    TFormatSettings Comma;
    Comma.DecimalSeparator = u',';
    SetFormatSettings(Comma);
    Box->SetText("7,25");
    EXPECT_DOUBLE_EQ(Box->Value(), 7.25);
    EXPECT_EQ(Box->Text(), QStringLiteral("7,25"));
    Box->SetText("8.5"); // the point is no separator here
    EXPECT_DOUBLE_EQ(Box->Value(), 7.25);
}

TEST_F(NumberBoxTest, TypedTextBecomesTheValueOnEnterOrExit)
{
    Focus();
    Type("42");
    EXPECT_DOUBLE_EQ(Box->Value(), 0);
    EXPECT_TRUE(Values.isEmpty());
    Press(vkReturn);
    EXPECT_EQ(Values, QList<double> { 42 });

    Box->SelectAll();
    Type("420");
    Other->SetFocus(); // leaving completes it, clamped
    EXPECT_EQ(Values, (QList<double> { 42, 100 }));
    EXPECT_EQ(Box->Text(), QStringLiteral("100"));

    // The filter lets through digits only: no sign while Min >= 0, no separator for Integer.
    Focus();
    Type("-1.5x");
    EXPECT_EQ(Box->Text(), QStringLiteral("15"));
    Box->SetMin(-10);
    Box->SetValueType(TNumValueType::Float);
    Focus();
    Type("-1.5");
    Press(vkReturn);
    EXPECT_DOUBLE_EQ(Box->Value(), -1.5);
}

TEST_F(NumberBoxTest, KeysAndWheelStepTheValue)
{
    Box->SetValue(10);
    Focus();
    Press(vkUp);
    Press(vkUp);
    Press(vkDown);
    EXPECT_DOUBLE_EQ(Box->Value(), 11);
    Press(vkPrior);
    EXPECT_DOUBLE_EQ(Box->Value(), 16);
    Box->SetHorzIncrement(90);
    Press(vkUp);
    EXPECT_DOUBLE_EQ(Box->Value(), 100); // clamped at Max
    Press(vkUp); // no change, no event
    EXPECT_EQ(Values, (QList<double> { 11, 12, 11, 16, 100 }));

    bool Handled = false;
    Box->MouseWheel({}, -120, Handled);
    EXPECT_TRUE(Handled);
    EXPECT_DOUBLE_EQ(Box->Value(), 10);
    Other->SetFocus(); // an unfocused box leaves the wheel to its parent
    Handled = false;
    Box->MouseWheel({}, -120, Handled);
    EXPECT_FALSE(Handled);
    EXPECT_DOUBLE_EQ(Box->Value(), 10);
}

TEST_F(NumberBoxTest, SpinButtonsStepWithoutTakingFocus)
{
    auto* Spin = new TSpinBox(Form);
    Spin->SetParent(Form);
    Spin->SetBounds(150, 10, 120, 30);
    Spin->SetIncrement(2);
    Spin->ApplyStyleLookup();
    ASSERT_NE(Spin->ResourceControl(), nullptr); // drawn like an edit
    EXPECT_EQ(Spin->PlusButton()->Parent(), Spin->ButtonsContent());
    Box->SetFocus();
    auto ClickOn = [this](TControl* C) {
        const TPointF P = C->AbsoluteRect().CenterPoint();
        Form->MouseDown(TMouseButton::mbLeft, {}, P.X, P.Y);
        Form->MouseUp(TMouseButton::mbLeft, {}, P.X, P.Y);
    };
    ClickOn(Spin->PlusButton());
    ClickOn(Spin->PlusButton());
    ClickOn(Spin->MinusButton());
    EXPECT_DOUBLE_EQ(Spin->Value(), 2);
    EXPECT_TRUE(Box->IsFocused());
}

TEST_F(NumberBoxTest, StreamsKeepRangeTypeAndValue)
{
    RegisterFrameworkClasses();
    Form->SetName("NumberForm");
    Box->SetName("Average");
    Other->SetName("Games");
    Box->SetValueType(TNumValueType::Float);
    Box->SetDecimalDigits(1);
    Box->SetMax(180);
    Box->SetValue(45);
    Other->SetMax(1000);
    Other->SetValue(120);
    const QString Text = WriteComponentText(Form);
    EXPECT_FALSE(Text.contains(QStringLiteral("Text ="))); // the value is what is kept
    std::unique_ptr<TComponent> Copy(ReadComponentText(Text));
    auto* Average = dynamic_cast<TNumberBox*>(Copy->FindComponent("Average"));
    auto* Games = dynamic_cast<TNumberBox*>(Copy->FindComponent("Games"));
    ASSERT_TRUE(Average && Games);
    EXPECT_EQ(Average->ValueType(), TNumValueType::Float);
    EXPECT_DOUBLE_EQ(Average->Value(), 45);
    EXPECT_EQ(Average->Text(), QStringLiteral("45.0"));
    EXPECT_DOUBLE_EQ(Games->Value(), 120); // not clamped by the default Max while reading
    EXPECT_EQ(Games->Text(), QStringLiteral("120"));
}

} // namespace
