// The date edit and its calendar picker, and the time edit's fields.

#include "framework/DateTimeEdit.h"
#include "framework/DropDown.h"
#include "framework/Forms.h"
#include "framework/Styles.h"
#include "framework/SysUtils.h"

#include "tests/PixelProbe.h"

#include <gtest/gtest.h>

#include <memory>

using namespace fw;

namespace {

/// A date edit that keeps its date in a range through the overridable setter, as editors built
/// on it do.
class TRangedDateEdit : public TDateEdit {
public:
    using TDateEdit::TDateEdit;
    TDateTime MaxDate = 0;
    void SetDate(TDateTime Value) override { TDateEdit::SetDate(MaxDate > 0 ? std::min(Value, MaxDate) : Value); }
};

class DateEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = std::make_unique<TForm>(nullptr);
        Form->SetClientSize(300, 300);
        Edit = new TRangedDateEdit(Form.get());
        Edit->SetParent(Form.get());
        Edit->SetBounds(10, 10, 100, 22);
        Edit->SetDate(EncodeDate(2024, 3, 15));
        Edit->SetOnChange([this](TObject*) { Log << QStringLiteral("Change ") + Edit->Text(); });
        Edit->SetOnOpenPicker([this](TObject*) { Log << QStringLiteral("Open"); });
        Edit->SetOnClosePicker([this](TObject*) { Log << QStringLiteral("Close"); });
    }

    void Click(float X, float Y)
    {
        Form->MouseDown(mbLeft, ssLeft, X, Y);
        Form->MouseUp(mbLeft, {}, X, Y);
    }

    void Press(uint16_t Key, TShiftState Shift = {})
    {
        QChar Char;
        Form->KeyDown(Key, Char, Shift);
    }

    /// The form point of the middle of a day cell of the open calendar.
    TPointF DayPoint(TDateTime Day) const
    {
        const TRectF R = Edit->Calendar()->DayRect(Day);
        return Edit->Calendar()->LocalToAbsolute(TPointF((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2));
    }

    QStringList Take() { return std::exchange(Log, {}); }

    std::unique_ptr<TForm> Form;
    TRangedDateEdit* Edit = nullptr;
    QStringList Log;
};

TEST_F(DateEditTest, DateFromCodeShowsInTheFormatAndFiresOnChange)
{
    EXPECT_EQ(Edit->Text(), QStringLiteral("3/15/2024")); // the pinned short date format
    Edit->SetDate(EncodeDate(2024, 3, 15) + 0.75); // the time of day is dropped: no change
    EXPECT_EQ(Edit->Date(), EncodeDate(2024, 3, 15));
    Edit->SetDate(EncodeDate(2024, 4, 1));
    Edit->SetFormat(QStringLiteral("yyyy-mm-dd"));
    EXPECT_EQ(Edit->Text(), QStringLiteral("2024-04-01"));
    Edit->SetIsEmpty(true);
    EXPECT_EQ(Edit->Text(), QString());
    Edit->SetDate(EncodeDate(2024, 4, 1)); // the same date shows again
    EXPECT_FALSE(Edit->IsEmpty());
    EXPECT_EQ(Take(), (QStringList { "Change 4/1/2024", "Change 2024-04-01" }));
}

TEST_F(DateEditTest, ADayClickedInThePickerChoosesAndCloses)
{
    Click(50, 20);
    ASSERT_TRUE(Edit->IsPickerOpened());
    TCalendarView* Cal = Edit->Calendar();
    EXPECT_EQ(Cal->Date(), Edit->Date());
    EXPECT_EQ(Cal->DisplayMonth(), 3);
    EXPECT_EQ(Cal->FirstVisibleDay(), EncodeDate(2024, 2, 25)); // the Sunday before the 1st
    EXPECT_EQ(Edit->Picker()->PopupRect().Top, 32);

    const TPointF P = DayPoint(EncodeDate(2024, 3, 20));
    Click(P.X, P.Y);
    EXPECT_FALSE(Edit->IsPickerOpened());
    EXPECT_EQ(Edit->Date(), EncodeDate(2024, 3, 20));
    EXPECT_EQ(Edit->Picker()->CloseReason(), TDropDownCloseReason::Choice);
    EXPECT_EQ(Take(), (QStringList { "Open", "Change 3/20/2024", "Close" }));
}

TEST_F(DateEditTest, PagingMonthsChangesNothingUntilADayIsChosen)
{
    Edit->OpenPicker();
    TCalendarView* Cal = Edit->Calendar();
    const TPointF Next = Cal->LocalToAbsolute(Cal->NextButtonRect().CenterPoint());
    const TPointF Prev = Cal->LocalToAbsolute(Cal->PrevButtonRect().CenterPoint());
    for (int32_t I = 0; I < 10; ++I)
        Click(Next.X, Next.Y);
    EXPECT_EQ(Cal->DisplayYear(), 2025); // across the year's end
    EXPECT_EQ(Cal->DisplayMonth(), 1);
    Click(Prev.X, Prev.Y);
    EXPECT_EQ(Cal->DisplayMonth(), 12);
    EXPECT_TRUE(Edit->IsPickerOpened());
    EXPECT_EQ(Edit->Date(), EncodeDate(2024, 3, 15));

    // The choice goes through the overridable setter, so a range holds for the picker too.
    Edit->MaxDate = EncodeDate(2024, 12, 24);
    const TPointF P = DayPoint(EncodeDate(2024, 12, 31));
    Click(P.X, P.Y);
    EXPECT_EQ(Edit->Date(), EncodeDate(2024, 12, 24));
    EXPECT_EQ(Take(), (QStringList { "Open", "Change 12/24/2024", "Close" }));
}

TEST_F(DateEditTest, KeysOpenWalkAndClose)
{
    Edit->SetFocus();
    Press(vkDown, ssAlt);
    EXPECT_TRUE(Edit->IsPickerOpened());
    const struct {
        uint16_t Key;
        TDateTime Expected;
    } Steps[] = {
        { vkRight, EncodeDate(2024, 3, 16) },
        { vkDown, EncodeDate(2024, 3, 23) },
        { vkDown, EncodeDate(2024, 3, 30) },
        { vkRight, EncodeDate(2024, 3, 31) },
        { vkRight, EncodeDate(2024, 4, 1) }, // into the next month, which the calendar follows
        { vkUp, EncodeDate(2024, 3, 25) },
        { vkLeft, EncodeDate(2024, 3, 24) },
    };
    for (const auto& S : Steps) {
        Press(S.Key);
        EXPECT_EQ(Edit->Date(), S.Expected) << S.Key;
        EXPECT_EQ(Edit->Calendar()->Date(), S.Expected) << S.Key;
    }
    Press(vkEscape);
    EXPECT_FALSE(Edit->IsPickerOpened());
    EXPECT_EQ(Edit->Picker()->CloseReason(), TDropDownCloseReason::Escape);
    Press(vkF4);
    EXPECT_TRUE(Edit->IsPickerOpened());
    Press(vkReturn);
    EXPECT_FALSE(Edit->IsPickerOpened());
    // Closed, the arrows are left alone.
    Press(vkRight);
    EXPECT_EQ(Edit->Date(), EncodeDate(2024, 3, 24));
}

TEST_F(DateEditTest, DrawsTheBoxAndThePickerInEitherLook)
{
    for (const TStyleLook Look : { TStyleLook::Light, TStyleLook::Dark }) {
        SCOPED_TRACE(int(Look));
        auto* Book = new TStyleBook(Form.get());
        Book->SetLook(Look);
        Form->SetStyleBook(Book);
        const TStylePalette& P = StylePalette(Look);
        Edit->OpenPicker();
        std::unique_ptr<TBitmap> Shot(Form->MakeScreenshot());
        EXPECT_EQ(PixelAt(*Shot, 13, 13), P.EditFill);
        // The chosen day's cell is filled with the accent; its corner is clear of the number.
        const TRectF Cell = Edit->Calendar()->LocalToAbsolute(Edit->Calendar()->DayRect(Edit->Date()));
        EXPECT_EQ(PixelAt(*Shot, int32_t(Cell.Left) + 4, int32_t(Cell.Top) + 4), P.Accent);
        // Another day's cell shows the calendar's background.
        const TRectF Other = Edit->Calendar()->LocalToAbsolute(Edit->Calendar()->DayRect(Edit->Date() + 1));
        EXPECT_EQ(PixelAt(*Shot, int32_t(Other.Left) + 4, int32_t(Other.Top) + 4), P.Background);
        Edit->ClosePicker();
        Form->SetStyleBook(nullptr);
        Book->Free();
    }
}

// ---------------------------------------------------------------- the time edit

class TimeEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = std::make_unique<TForm>(nullptr);
        Form->SetClientSize(300, 100);
        Edit = new TTimeEdit(Form.get());
        Edit->SetParent(Form.get());
        Edit->SetBounds(10, 10, 120, 22);
        Edit->SetTime(EncodeTime(8, 5, 0, 0));
        Edit->SetOnChange([this](TObject*) { ++Changes; });
        Edit->SetFocus();
    }

    void Press(uint16_t Key, QChar Char = QChar()) { Form->KeyDown(Key, Char, {}); }

    std::unique_ptr<TForm> Form;
    TTimeEdit* Edit = nullptr;
    int32_t Changes = 0;
};

TEST_F(TimeEditTest, ArrowsAndDigitsEditTheFields)
{
    EXPECT_EQ(Edit->Text(), QStringLiteral("8:05 AM"));
    EXPECT_EQ(Edit->FieldCount(), 2);
    EXPECT_EQ(Edit->FieldSpan(1), std::make_pair(2, 2));
    const struct {
        uint16_t Key;
        QChar Char;
        const char* Text;
        int32_t Field;
    } Steps[] = {
        { vkUp, {}, "9:05 AM", 0 },
        { vkRight, {}, "9:05 AM", 1 },
        { vkDown, {}, "9:04 AM", 1 },
        { vk4, QChar(u'4'), "9:04 AM", 1 }, // one digit so far
        { vk5, QChar(u'5'), "9:45 AM", 1 }, // two make the minute
        { vkLeft, {}, "9:45 AM", 0 },
        { vkDown, {}, "8:45 AM", 0 },
        { vk7, QChar(u'7'), "7:45 AM", 1 }, // no hour starts with 7: done, on to the minute
        { vkLeft, {}, "7:45 AM", 0 },
        { vk1, QChar(u'1'), "1:45 AM", 0 },
        { vk1, QChar(u'1'), "11:45 AM", 1 },
        { vkRight, {}, "11:45 AM", 1 }, // no field after the minute
        { vkUp, {}, "11:46 AM", 1 },
    };
    for (const auto& S : Steps) {
        Press(S.Key, S.Char);
        EXPECT_EQ(Edit->Text(), QLatin1String(S.Text)) << S.Text;
        EXPECT_EQ(Edit->SelectedField(), S.Field) << S.Text;
    }
    EXPECT_EQ(Changes, 8);
    // Stepping wraps within the field; the hour steps through the whole day.
    Edit->SetTime(EncodeTime(23, 59, 0, 0));
    Edit->SetSelectedField(1);
    Press(vkUp);
    EXPECT_EQ(Edit->Time(), EncodeTime(23, 0, 0, 0));
    Edit->SetSelectedField(0);
    Press(vkUp);
    EXPECT_EQ(Edit->Time(), EncodeTime(0, 0, 0, 0));
}

TEST_F(TimeEditTest, TypedHoursKeepTheHalfOfTheDayOrUseTheWholeDay)
{
    Edit->SetTime(EncodeTime(15, 30, 0, 0)); // 3:30 PM
    Press(vk9, QChar(u'9'));
    EXPECT_EQ(Edit->Time(), EncodeTime(21, 30, 0, 0));
    Edit->SetFormat(QStringLiteral("hh:nn:ss"));
    EXPECT_EQ(Edit->Text(), QStringLiteral("21:30:00"));
    EXPECT_EQ(Edit->FieldCount(), 3);
    Edit->SetSelectedField(0);
    Press(vk1, QChar(u'1'));
    Press(vk7, QChar(u'7'));
    EXPECT_EQ(Edit->Text(), QStringLiteral("17:30:00"));
    Press(vkRight);
    EXPECT_EQ(Edit->SelectedField(), 2);
    Press(vk4, QChar(u'4'));
    Press(vk2, QChar(u'2'));
    EXPECT_EQ(Edit->Text(), QStringLiteral("17:30:42"));
    // Whole days given to the setter are dropped.
    Edit->SetTime(45000 + EncodeTime(6, 0, 0, 0));
    EXPECT_EQ(Edit->Text(), QStringLiteral("06:00:00"));
}

TEST_F(TimeEditTest, APressPicksTheFieldAndFocusShowsIt)
{
    Edit->SetFormat(QStringLiteral("hh:nn"));
    std::unique_ptr<TBitmap> Shot(Form->MakeScreenshot()); // lays the style out
    Form->MouseDown(mbLeft, ssLeft, 10 + 100, 20);
    Form->MouseUp(mbLeft, {}, 10 + 100, 20);
    EXPECT_EQ(Edit->SelectedField(), 1); // right of the text: the last field
    Form->MouseDown(mbLeft, ssLeft, 10 + 6, 20);
    Form->MouseUp(mbLeft, {}, 10 + 6, 20);
    EXPECT_EQ(Edit->SelectedField(), 0);
    for (const TStyleLook Look : { TStyleLook::Light, TStyleLook::Dark }) {
        SCOPED_TRACE(int(Look));
        auto* Book = new TStyleBook(Form.get());
        Book->SetLook(Look);
        Form->SetStyleBook(Book);
        const TStylePalette& P = StylePalette(Look);
        Shot.reset(Form->MakeScreenshot());
        // The hour is marked with the accent; the stretch after the text is plain.
        EXPECT_NE(PixelAt(*Shot, 10 + 6, 10 + 4), P.EditFill);
        EXPECT_EQ(PixelAt(*Shot, 10 + 100, 10 + 4), P.EditFill);
        Form->SetStyleBook(nullptr);
        Book->Free();
    }
}

} // namespace
