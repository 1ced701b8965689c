#pragma once
// Date and time edits: boxes showing a TDateTime in a FormatDateTime pattern.
//
// TDateEdit opens a month calendar in a drop-down under itself (a press on the box, F4 or
// Alt+Down); a click on a day chooses that date and closes the calendar, the arrows in its
// header page through the months, and with the calendar open the arrow keys move the date by a
// day or a week. TTimeEdit edits its hour, minute and (when shown) second fields in place: Left
// and Right pick a field, Up and Down step it, digits type it. Both fire OnChange after every
// change of their value, from the user or from code.

#include "framework/DateUtils.h"
#include "framework/StyledControl.h"

#include <QPointer>

namespace fw {

class TDropDownPopup;
class TText;

// ---------------------------------------------------------------- TCalendarView

/// The month grid the date edit's picker shows: a header with the month and the buttons to the
/// previous and next month, the day names, and six weeks starting on Sunday. Its colours come
/// from "calendarviewstyle".
class TCalendarView : public TStyledControl {
    Q_OBJECT
public:
    explicit TCalendarView(TComponent* AOwner);

    /// The chosen day (time of day dropped). Setting it shows its month.
    TDateTime Date() const { return FDate; }
    void SetDate(TDateTime Value);
    /// The month on show.
    uint16_t DisplayYear() const { return FYear; }
    uint16_t DisplayMonth() const { return FMonth; }
    void SetDisplayMonth(uint16_t AYear, uint16_t AMonth);
    void NextMonth();
    void PrevMonth();

    /// The first day of the grid (a Sunday on or before the 1st of the month on show).
    TDateTime FirstVisibleDay() const;
    /// Where a day of the grid is drawn; empty for a day not on show.
    TRectF DayRect(TDateTime ADay) const;
    /// The day drawn at a local point; false outside the grid.
    bool DayAtPoint(float X, float Y, TDateTime& ADay) const;
    /// The previous-month and next-month buttons.
    TRectF PrevButtonRect() const;
    TRectF NextButtonRect() const;

    /// Fires after a click on a day set Date.
    TNotifyEvent OnDayClick() const { return FOnDayClick; }
    void SetOnDayClick(const TNotifyEvent& Value) { FOnDayClick = Value; }

    void MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y) override;

protected:
    /// Draws the grid over the style's background.
    void AfterPaint() override;
    TSizeF GetDefaultSize() const override { return { 7 * 30, 24 + 18 + 6 * 22 }; }

private:
    TRectF GridRect() const;

    TDateTime FDate = 0;
    uint16_t FYear = 1899;
    uint16_t FMonth = 12;
    TNotifyEvent FOnDayClick;
};

// ---------------------------------------------------------------- TCustomDateTimeEdit

class TCustomDateTimeEdit : public TStyledControl {
    Q_OBJECT
    Q_CLASSINFO("default:CanFocus", "true")
public:
    explicit TCustomDateTimeEdit(TComponent* AOwner);
    ~TCustomDateTimeEdit() override;

    /// The value, date and time together. Changes fire OnChange and show at once.
    TDateTime DateTime() const { return FDateTime; }
    virtual void SetDateTime(TDateTime Value);
    /// The FormatDateTime pattern of the text; empty (the default) means the format settings'
    /// short date or short time pattern.
    const QString& Format() const { return FFormat; }
    void SetFormat(const QString& Value);
    /// True while the edit shows no value (its text is empty). Setting a value clears it. By
    /// default false.
    bool IsEmpty() const { return FIsEmpty; }
    void SetIsEmpty(bool Value);
    /// What the box shows.
    QString Text() const;

    /// Opens the drop-down picker (OnOpenPicker first); nothing for an edit without one.
    void OpenPicker();
    void ClosePicker();
    bool IsPickerOpened() const;
    /// The popup of the picker, or nullptr for an edit without one.
    TDropDownPopup* Picker() const;

    TNotifyEvent OnChange() const { return FOnChange; }
    void SetOnChange(const TNotifyEvent& Value) { FOnChange = Value; }
    TNotifyEvent OnOpenPicker() const { return FOnOpenPicker; }
    void SetOnOpenPicker(const TNotifyEvent& Value) { FOnOpenPicker = Value; }
    TNotifyEvent OnClosePicker() const { return FOnClosePicker; }
    void SetOnClosePicker(const TNotifyEvent& Value) { FOnClosePicker = Value; }

    void KeyDown(uint16_t& Key, QChar& KeyChar, TShiftState Shift) override;

protected:
    /// The pattern used when Format is empty.
    virtual QString DefaultFormat() const = 0;
    /// Makes the picker's popup and content; an edit with a picker calls it from its constructor.
    void CreatePicker(TControl* AContent, const TSizeF& ASize);
    /// Runs before the picker opens, to show the current value in it.
    virtual void PickerOpening() { }
    /// Fires OnChange.
    virtual void DoChange();
    /// Shows Text in the style's "text" part.
    virtual void UpdateText();
    void ApplyStyle() override;
    void FreeStyle() override;
    void DoEnter() override;
    void DoExit() override;
    TSizeF GetDefaultSize() const override { return { 100, 22 }; }
    TText* TextObject() const;

private:
    void PopupOpening(TObject* Sender);
    void PopupClosed(TObject* Sender);

    TDateTime FDateTime = 0;
    QString FFormat;
    bool FIsEmpty = false;
    QPointer<TDropDownPopup> FPopup;
    QPointer<TText> FTextObject;
    TNotifyEvent FOnChange;
    TNotifyEvent FOnOpenPicker;
    TNotifyEvent FOnClosePicker;
};

// ---------------------------------------------------------------- TDateEdit

class TDateEdit : public TCustomDateTimeEdit {
    Q_OBJECT
    // Today unless set, so always written.
    Q_PROPERTY(double Date READ Date WRITE SetDate)
    Q_CLASSINFO("default:Date", "nodefault")
    Q_PROPERTY(QString Format READ Format WRITE SetFormat)
    Q_PROPERTY(bool IsEmpty READ IsEmpty WRITE SetIsEmpty)
    Q_CLASSINFO("default:IsEmpty", "false")
    Q_PROPERTY(fw::TNotifyEvent OnChange READ OnChange WRITE SetOnChange)
    Q_PROPERTY(fw::TNotifyEvent OnOpenPicker READ OnOpenPicker WRITE SetOnOpenPicker)
    Q_PROPERTY(fw::TNotifyEvent OnClosePicker READ OnClosePicker WRITE SetOnClosePicker)
public:
    /// Shows today's date.
    explicit TDateEdit(TComponent* AOwner);

    /// The date (whole days; a time of day given is dropped). Goes through SetDateTime.
    TDateTime Date() const { return DateTime(); }
    virtual void SetDate(TDateTime Value);
    /// The calendar in the picker.
    TCalendarView* Calendar() const { return FCalendar.data(); }

    void MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y) override;
    void KeyDown(uint16_t& Key, QChar& KeyChar, TShiftState Shift) override;

protected:
    QString DefaultFormat() const override;
    void PickerOpening() override;

private:
    void CalendarDayClick(TObject* Sender);

    QPointer<TCalendarView> FCalendar;
};

// ---------------------------------------------------------------- TTimeEdit

class TTimeEdit : public TCustomDateTimeEdit {
    Q_OBJECT
    // The time of day now unless set, so always written.
    Q_PROPERTY(double Time READ Time WRITE SetTime)
    Q_CLASSINFO("default:Time", "nodefault")
    Q_PROPERTY(QString Format READ Format WRITE SetFormat)
    Q_PROPERTY(fw::TNotifyEvent OnChange READ OnChange WRITE SetOnChange)
public:
    /// Shows the time of day now.
    explicit TTimeEdit(TComponent* AOwner);

    /// The time of day (the fraction of a day; whole days given are dropped).
    TDateTime Time() const { return DateTime(); }
    virtual void SetTime(TDateTime Value);

    /// The field Up, Down and digits act on: 0 the hour, 1 the minute, 2 the second (when
    /// shown). By default 0.
    int32_t SelectedField() const { return FField; }
    void SetSelectedField(int32_t Value);
    /// The number of fields the text shows (2 or 3).
    int32_t FieldCount() const;
    /// The characters of field AField in Text (start, length); length 0 when not shown.
    std::pair<int32_t, int32_t> FieldSpan(int32_t AField) const;

    void MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y) override;
    void KeyDown(uint16_t& Key, QChar& KeyChar, TShiftState Shift) override;
    void DoEnter() override;
    void DoExit() override;

protected:
    QString DefaultFormat() const override;
    void UpdateText() override;
    void ApplyStyle() override;
    void FreeStyle() override;

private:
    /// Whether the text shows a 12-hour clock (the pattern has an am/pm token).
    bool TwelveHour() const;
    void StepField(int32_t Delta);
    void TypeDigit(int32_t Digit);
    void SetField(int32_t AField, int32_t Value);
    int32_t FieldValue(int32_t AField) const;
    void UpdateSelectionPart();
    /// The x range of a field's characters in local coordinates.
    std::pair<float, float> FieldExtent(int32_t AField) const;

    int32_t FField = 0;
    int32_t FTypedDigits = 0; // digits typed into the current field so far
    int32_t FTypedValue = 0; // what they make
    bool FFocusShown = false; // the control still has the focus while DoExit runs
    QPointer<TControl> FSelectionObject;
};

} // namespace fw
