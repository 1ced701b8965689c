/*
 * Implements a month calendar, which paints itself with colours and a font taken from its style,
 * and a date edit and a time edit built on a common base. The base holds one date-time value and
 * an empty flag; a new value goes through SetDateTime, which rewrites the text part and then
 * raises OnChange, except while loading. The date edit hosts the calendar in a drop-down popup,
 * and day clicks and arrow keys set its date. The time edit creates no popup: it finds its hour,
 * minute and second as runs of digits in its own formatted text and edits the selected run.
 */
#include "framework/DateTimeEdit.h"

#include "framework/ButtonStyles.h"
#include "framework/DropDown.h"
#include "framework/ListStyles.h"
#include "framework/Shapes.h"
#include "framework/SysUtils.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace fw {

namespace {

// The header and the day names take the top 24 + 18 = 42 units and the six week rows share the
// rest; painting and hit-testing both rely on these heights.
constexpr float HeaderHeight = 24;
constexpr float DayNamesHeight = 18;
constexpr float ButtonWidth = 24;

// The fallback covers a missing style, a missing part and a part of another class, for which the
// cast gives null.
TAlphaColor PartFontColor(const TFmxObject* Style, const QString& Name, TAlphaColor Fallback)
{
    auto* T = Style ? dynamic_cast<TText*>(Style->FindStyleResource(Name)) : nullptr;
    return T ? T->FontColor() : Fallback;
}

TAlphaColor PartFillColor(const TFmxObject* Style, const QString& Name, TAlphaColor Fallback)
{
    auto* S = Style ? dynamic_cast<TShape*>(Style->FindStyleResource(Name)) : nullptr;
    return S ? S->Fill()->Color() : Fallback;
}

TAlphaColor PartStrokeColor(const TFmxObject* Style, const QString& Name, TAlphaColor Fallback)
{
    auto* S = Style ? dynamic_cast<TShape*>(Style->FindStyleResource(Name)) : nullptr;
    return S ? S->Stroke()->Color() : Fallback;
}

// Leaves the canvas fill in the text colour, so code that fills a shape afterwards has to set its
// own colour first.
void DrawText(TCanvas* C, const TRectF& R, const QString& S, TAlphaColor Color, float Opacity)
{
    C->Fill()->SetKind(TBrushKind::Solid);
    C->Fill()->SetColor(Color);
    C->FillText(R, S, false, Opacity, {}, TTextAlign::Center, TTextAlign::Center);
}

/// The runs of digits in S, as (start, length).
QList<std::pair<int32_t, int32_t>> DigitRuns(const QString& S)
{
    // "10:30 PM" gives (0, 2) and (3, 2); text without digits gives an empty list.
    QList<std::pair<int32_t, int32_t>> Runs;
    int32_t I = 0;
    const int32_t N = int32_t(S.size());
    while (I < N) {
        if (!S[I].isDigit()) {
            ++I;
            continue;
        }
        const int32_t Start = I;
        while (I < N && S[I].isDigit())
            ++I;
        Runs.append({ Start, I - Start });
    }
    return Runs;
}

} // namespace

// ---------------------------------------------------------------- TCalendarView

TCalendarView::TCalendarView(TComponent* AOwner)
    : TStyledControl(AOwner)
{
    RegisterListStyles();
    SetSize(GetDefaultSize());
    SetDate(fw::Date());
}

void TCalendarView::SetDate(TDateTime Value)
{
    // Only whole days are stored, because painting finds the selected cell by comparing days for
    // equality.
    Value = std::floor(Value);
    uint16_t Y, M, D;
    DecodeDate(Value, Y, M, D);
    // The month on show is compared too: after paging away, setting the same date again must still
    // bring its month back.
    if (FDate == Value && FYear == Y && FMonth == M)
        return;
    FDate = Value;
    FYear = Y;
    FMonth = M;
    Repaint();
}

// Pages the view and leaves the selected date alone. Values out of range are clamped, so month 13
// becomes 12 and year 0 becomes 1.
void TCalendarView::SetDisplayMonth(uint16_t AYear, uint16_t AMonth)
{
    AMonth = std::clamp<uint16_t>(AMonth, 1, 12);
    AYear = std::clamp<uint16_t>(AYear, 1, 9999);
    if (FYear == AYear && FMonth == AMonth)
        return;
    FYear = AYear;
    FMonth = AMonth;
    Repaint();
}

void TCalendarView::NextMonth()
{
    if (FMonth == 12)
        SetDisplayMonth(FYear + 1, 1);
    else
        SetDisplayMonth(FYear, FMonth + 1);
}

void TCalendarView::PrevMonth()
{
    if (FMonth == 1)
        SetDisplayMonth(FYear - 1, 12);
    else
        SetDisplayMonth(FYear, FMonth - 1);
}

TDateTime TCalendarView::FirstVisibleDay() const
{
    const TDateTime First = EncodeDate(FYear, FMonth, 1);
    // DayOfWeek counts Sunday as 1, so a month starting on a Sunday begins in the first cell. 1
    // June 2024 is a Saturday, day 7, so that grid begins 6 days earlier, on 26 May.
    return First - (DayOfWeek(First) - 1); // weeks start on Sunday
}

TRectF TCalendarView::GridRect() const
{
    return { 0, HeaderHeight + DayNamesHeight, Width(), Height() };
}

TRectF TCalendarView::PrevButtonRect() const
{
    return { 0, 0, ButtonWidth, HeaderHeight };
}

TRectF TCalendarView::NextButtonRect() const
{
    return { Width() - ButtonWidth, 0, Width(), HeaderHeight };
}

TRectF TCalendarView::DayRect(TDateTime ADay) const
{
    // With June 2024 on show, 5 June is 10 days after 26 May: row 10 / 7 = 1, column 10 % 7 = 3. A
    // day outside the 42 cells gets an empty rectangle.
    const int32_t Offset = int32_t(std::floor(ADay) - FirstVisibleDay());
    if (Offset < 0 || Offset >= 42)
        return {};
    const TRectF G = GridRect();
    const float W = G.Width() / 7;
    const float H = G.Height() / 6;
    const float L = G.Left + (Offset % 7) * W;
    const float T = G.Top + (Offset / 7) * H;
    return { L, T, L + W, T + H };
}

bool TCalendarView::DayAtPoint(float X, float Y, TDateTime& ADay) const
{
    const TRectF G = GridRect();
    // The right and bottom edges lie outside the grid, and an empty grid is refused before its
    // size is used as a divisor. ADay is left untouched on failure.
    if (X < G.Left || X >= G.Right || Y < G.Top || Y >= G.Bottom || G.Width() <= 0 || G.Height() <= 0)
        return false;
    // Rounding close to the far edges could give column 7 or row 6; the clamp keeps the result on
    // a real cell.
    const int32_t Col = std::clamp(int32_t((X - G.Left) / (G.Width() / 7)), 0, 6);
    const int32_t Row = std::clamp(int32_t((Y - G.Top) / (G.Height() / 6)), 0, 5);
    ADay = FirstVisibleDay() + Row * 7 + Col;
    return true;
}

void TCalendarView::MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y)
{
    // Handlers run by the base call may delete the control, so the guard is tested before any
    // member is used.
    QPointer<TCalendarView> Guard(this);
    TStyledControl::MouseDown(Button, Shift, X, Y);
    if (!Guard || Button != mbLeft)
        return;
    // Paging returns before the day click is reported, so a date edit's popup stays open while the
    // user looks for a month.
    if (PrevButtonRect().Contains(TPointF(X, Y))) {
        PrevMonth();
        return;
    }
    if (NextButtonRect().Contains(TPointF(X, Y))) {
        NextMonth();
        return;
    }
    TDateTime Day = 0;
    if (!DayAtPoint(X, Y, Day))
        return;
    // A click on a grey day of a neighbouring month also turns the view to that month.
    SetDate(Day);
    // Raised even when the day was already selected, since the date edit closes its popup on this
    // event.
    if (FOnDayClick)
        FOnDayClick(this);
}

void TCalendarView::AfterPaint()
{
    TStyledControl::AfterPaint();
    TCanvas* C = Canvas();
    if (!C)
        return;
    const TFmxObject* Style = ResourceLink();
    const TAlphaColor TextColor = PartFontColor(Style, QStringLiteral("text"), TAlphaColors::Black);
    const TAlphaColor HeaderColor = PartFontColor(Style, QStringLiteral("header"), TextColor);
    const TAlphaColor OtherColor = PartFontColor(Style, QStringLiteral("othermonth"), 0xFF808080);
    const TAlphaColor SelectionColor = PartFillColor(Style, QStringLiteral("selection"), 0xFF0078D7);
    const TAlphaColor SelectionText = PartFontColor(Style, QStringLiteral("selectiontext"), TAlphaColors::White);
    const TAlphaColor TodayColor = PartStrokeColor(Style, QStringLiteral("today"), SelectionColor);
    const float Opacity = 1; // relative to the control: the canvas applies AbsoluteOpacity
    const TFormatSettings& FS = FormatSettings();

    TCanvasSaveState Saved(C);
    if (auto* T = Style ? dynamic_cast<TText*>(Style->FindStyleResource(QStringLiteral("text"))) : nullptr)
        C->SetFont(T->Font());
    // Header: the month and year between the two paging buttons.
    DrawText(C, PrevButtonRect(), QStringLiteral("<"), HeaderColor, Opacity);
    DrawText(C, NextButtonRect(), QStringLiteral(">"), HeaderColor, Opacity);
    // The name arrays are indexed from 1: FMonth goes in as it is, and the day names below use D +
    // 1, with Sunday first as in the grid.
    DrawText(C, TRectF(ButtonWidth, 0, Width() - ButtonWidth, HeaderHeight),
        FS.LongMonthNames[FMonth] + QLatin1Char(' ') + QString::number(FYear), HeaderColor, Opacity);
    const float CellWidth = Width() / 7;
    for (int32_t D = 0; D < 7; ++D)
        DrawText(C, TRectF(D * CellWidth, HeaderHeight, (D + 1) * CellWidth, HeaderHeight + DayNamesHeight),
            FS.ShortDayNames[D + 1], HeaderColor, Opacity);

    const TDateTime First = FirstVisibleDay();
    const TDateTime Today = fw::Date();
    for (int32_t I = 0; I < 42; ++I) {
        const TDateTime Day = First + I;
        const TRectF R = DayRect(Day);
        TRectF Inner = R;
        Inner.Inflate(-1.5f, -1.5f);
        uint16_t Y, M, D;
        DecodeDate(Day, Y, M, D);
        // The month number is enough without the year, because 42 days cannot reach the same month
        // of another year.
        TAlphaColor Color = M == FMonth ? TextColor : OtherColor;
        // The selection wins over today's frame, so a selected today shows only the filled cell.
        if (Day == FDate) {
            C->Fill()->SetKind(TBrushKind::Solid);
            C->Fill()->SetColor(SelectionColor);
            C->FillRect(Inner, 2, 2, AllCorners, Opacity);
            Color = SelectionText;
        } else if (Day == Today) {
            C->Stroke()->SetKind(TBrushKind::Solid);
            C->Stroke()->SetColor(TodayColor);
            C->Stroke()->SetThickness(1);
            C->DrawRect(Inner, 2, 2, AllCorners, Opacity);
        }
        DrawText(C, R, QString::number(D), Color, Opacity);
    }
}

// ---------------------------------------------------------------- TCustomDateTimeEdit

TCustomDateTimeEdit::TCustomDateTimeEdit(TComponent* AOwner)
    : TStyledControl(AOwner)
{
    RegisterListStyles();
    SetSize(GetDefaultSize());
    SetCanFocus(true);
}

TCustomDateTimeEdit::~TCustomDateTimeEdit()
{
    // The popup is owned by this control and can outlive this destructor's body; a close after
    // this point must not call back into a partly destroyed edit.
    if (FPopup)
        FPopup->SetOnClosePopup(nullptr);
}

TText* TCustomDateTimeEdit::TextObject() const
{
    return FTextObject.data();
}

TDropDownPopup* TCustomDateTimeEdit::Picker() const
{
    return FPopup.data();
}

// TDateEdit calls this from its constructor. An edit that never does has no popup, which is why
// opening, closing and key handling test FPopup.
void TCustomDateTimeEdit::CreatePicker(TControl* AContent, const TSizeF& ASize)
{
    FPopup = new TDropDownPopup(this);
    // A plain new does not run AfterConstruction, so it is called here.
    FPopup->AfterConstruction();
    FPopup->SetPopupSize(ASize);
    FPopup->SetOnPopup(TNotifyEvent(this, &TCustomDateTimeEdit::PopupOpening));
    FPopup->SetOnClosePopup(TNotifyEvent(this, &TCustomDateTimeEdit::PopupClosed));
    AContent->SetStored(false);
    AContent->SetLocked(true);
    AContent->SetAlign(TAlignLayout::Client);
    AContent->SetParent(FPopup->Content());
}

void TCustomDateTimeEdit::SetDateTime(TDateTime Value)
{
    // An equal value still goes through when the edit is empty, because setting a value also ends
    // the empty state.
    if (FDateTime == Value && !FIsEmpty)
        return;
    FDateTime = Value;
    FIsEmpty = false;
    UpdateText();
    if (!ComponentState().testFlag(csLoading))
        DoChange();
}

void TCustomDateTimeEdit::SetFormat(const QString& Value)
{
    if (FFormat == Value)
        return;
    FFormat = Value;
    UpdateText();
}

void TCustomDateTimeEdit::SetIsEmpty(bool Value)
{
    if (FIsEmpty == Value)
        return;
    // FDateTime is kept, so clearing the flag later shows the old value again. Neither direction
    // raises OnChange.
    FIsEmpty = Value;
    UpdateText();
}

QString TCustomDateTimeEdit::Text() const
{
    if (FIsEmpty)
        return QString();
    return FormatDateTime(FFormat.isEmpty() ? DefaultFormat() : FFormat, FDateTime);
}

void TCustomDateTimeEdit::DoChange()
{
    if (FOnChange)
        FOnChange(this);
}

void TCustomDateTimeEdit::UpdateText()
{
    if (FTextObject)
        FTextObject->SetText(Text());
    Repaint();
}

void TCustomDateTimeEdit::ApplyStyle()
{
    TStyledControl::ApplyStyle();
    TText* T = nullptr;
    if (FindStyleResource<TText>(QStringLiteral("text"), T))
        FTextObject = T;
    // A style can be applied while the edit already has the focus, so the ring starts from the
    // actual state.
    SetStylePartVisible(this, QStringLiteral("focus"), IsFocused());
    // The text object just found does not hold the edit's text yet. This call is virtual, so the
    // time edit places its selection here as well.
    UpdateText();
}

void TCustomDateTimeEdit::FreeStyle()
{
    FTextObject = nullptr;
    TStyledControl::FreeStyle();
}

void TCustomDateTimeEdit::DoEnter()
{
    SetStylePartVisible(this, QStringLiteral("focus"), true);
    TStyledControl::DoEnter();
}

void TCustomDateTimeEdit::DoExit()
{
    // The control still has the focus while DoExit runs: the ring goes by what is happening.
    if (!ComponentState().testFlag(csDestroying))
        SetStylePartVisible(this, QStringLiteral("focus"), false);
    TStyledControl::DoExit();
}

void TCustomDateTimeEdit::OpenPicker()
{
    if (FPopup && !FPopup->IsOpen() && AbsoluteEnabled())
        FPopup->Popup();
}

void TCustomDateTimeEdit::ClosePicker()
{
    if (FPopup)
        FPopup->ClosePopup(TDropDownCloseReason::Code);
}

bool TCustomDateTimeEdit::IsPickerOpened() const
{
    return FPopup && FPopup->IsOpen();
}

void TCustomDateTimeEdit::PopupOpening(TObject*)
{
    // The OnOpenPicker handler may delete the edit. PickerOpening comes after it, so a value set
    // by the handler is the one the picker shows.
    QPointer<TCustomDateTimeEdit> Guard(this);
    if (FOnOpenPicker)
        FOnOpenPicker(this);
    if (Guard)
        PickerOpening();
}

void TCustomDateTimeEdit::PopupClosed(TObject*)
{
    if (FOnClosePicker)
        FOnClosePicker(this);
}

void TCustomDateTimeEdit::KeyDown(uint16_t& Key, QChar& KeyChar, TShiftState Shift)
{
    QPointer<TCustomDateTimeEdit> Guard(this);
    TStyledControl::KeyDown(Key, KeyChar, Shift);
    // A Key of 0 means that the base call has already used the key.
    if (!Guard || Key == 0 || !FPopup)
        return;
    const bool Open = FPopup->IsOpen();
    // F4 and Alt+Down toggle the popup, while Alt+Up only closes it. All three are consumed, even
    // Alt+Up on a closed popup.
    if (Key == vkF4 || ((Key == vkDown || Key == vkUp) && Shift.testFlag(ssAlt))) {
        if (Open)
            ClosePicker();
        else if (Key != vkUp)
            OpenPicker();
    } else if (Open && (Key == vkReturn || Key == vkEscape)) {
        FPopup->ClosePopup(Key == vkReturn ? TDropDownCloseReason::Choice : TDropDownCloseReason::Escape);
    } else {
        return;
    }
    Key = 0;
    KeyChar = QChar();
}

// ---------------------------------------------------------------- TDateEdit

TDateEdit::TDateEdit(TComponent* AOwner)
    : TCustomDateTimeEdit(AOwner)
{
    // The calendar must exist before CreatePicker, which takes the popup's size from it.
    FCalendar = Create<TCalendarView>(this);
    FCalendar->SetOnDayClick(TNotifyEvent(this, &TDateEdit::CalendarDayClick));
    CreatePicker(FCalendar.data(), TSizeF(FCalendar->Width() + 2, FCalendar->Height() + 2));
    // Construction is no change anyone listens to yet.
    SetDate(fw::Date());
}

void TDateEdit::SetDate(TDateTime Value)
{
    // Drops the time of day: 45448.4375 is stored as 45448. The calendar then takes DateTime()
    // rather than Value, because an OnChange handler may have set another date meanwhile.
    SetDateTime(std::floor(Value));
    if (FCalendar)
        FCalendar->SetDate(DateTime());
}

QString TDateEdit::DefaultFormat() const
{
    return FormatSettings().ShortDateFormat;
}

void TDateEdit::PickerOpening()
{
    // Besides passing on the date, this undoes any paging left from the last time the calendar was
    // open.
    if (FCalendar)
        FCalendar->SetDate(Date());
}

void TDateEdit::CalendarDayClick(TObject*)
{
    // SetDate can raise OnChange, whose handler may delete the edit, so the popup is reached only
    // through the guard.
    QPointer<TDateEdit> Guard(this);
    SetDate(FCalendar->Date());
    if (Guard && Picker())
        Picker()->ClosePopup(TDropDownCloseReason::Choice);
}

void TDateEdit::MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y)
{
    QPointer<TDateEdit> Guard(this);
    TCustomDateTimeEdit::MouseDown(Button, Shift, X, Y);
    if (Guard && Button == mbLeft)
        OpenPicker();
}

void TDateEdit::KeyDown(uint16_t& Key, QChar& KeyChar, TShiftState Shift)
{
    QPointer<TDateEdit> Guard(this);
    TCustomDateTimeEdit::KeyDown(Key, KeyChar, Shift);
    if (!Guard || Key == 0 || !IsPickerOpened() || Shift.testFlag(ssAlt))
        return;
    // With the calendar open the arrows walk its days.
    int32_t Days = 0;
    switch (Key) {
    case vkLeft:
        Days = -1;
        break;
    case vkRight:
        Days = 1;
        break;
    case vkUp:
        Days = -7;
        break;
    case vkDown:
        Days = 7;
        break;
    default:
        return;
    }
    // Each step is stored at once and can raise OnChange. Plain day arithmetic crosses month ends,
    // and the calendar turns its page to follow.
    SetDate(Date() + Days);
    Key = 0;
    KeyChar = QChar();
}

// ---------------------------------------------------------------- TTimeEdit

TTimeEdit::TTimeEdit(TComponent* AOwner)
    : TCustomDateTimeEdit(AOwner)
{
    SetTime(fw::Time());
}

void TTimeEdit::SetTime(TDateTime Value)
{
    // Keeps only the fraction of a day: 45448.75 becomes 0.75, which is 18:00.
    SetDateTime(Value - std::floor(Value));
}

QString TTimeEdit::DefaultFormat() const
{
    return FormatSettings().ShortTimeFormat;
}

bool TTimeEdit::TwelveHour() const
{
    const QString F = (Format().isEmpty() ? DefaultFormat() : Format()).toLower();
    return F.contains(QLatin1String("am/pm")) || F.contains(QLatin1String("a/p")) || F.contains(QLatin1String("ampm"));
}

int32_t TTimeEdit::FieldCount() const
{
    // Only fields present in the text count: "10:30" has two, "10:30:05" three, and an empty edit
    // none. Digits after the third run are ignored.
    return int32_t(std::min<qsizetype>(3, DigitRuns(Text()).size()));
}

std::pair<int32_t, int32_t> TTimeEdit::FieldSpan(int32_t AField) const
{
    const auto Runs = DigitRuns(Text());
    // A length of 0 marks a field that is not shown; FieldExtent relies on it.
    if (AField < 0 || AField >= std::min<qsizetype>(3, Runs.size()))
        return { 0, 0 };
    return Runs[AField];
}

void TTimeEdit::SetSelectedField(int32_t Value)
{
    Value = std::clamp(Value, 0, std::max(0, FieldCount() - 1));
    // Reset before the early return, so choosing the current field again also starts a fresh
    // number.
    FTypedDigits = 0;
    if (FField == Value)
        return;
    FField = Value;
    UpdateSelectionPart();
    Repaint();
}

int32_t TTimeEdit::FieldValue(int32_t AField) const
{
    uint16_t H, M, S, MS;
    DecodeTime(Time(), H, M, S, MS);
    // Fields go by position: the first run of digits is taken as the hour, the second as the
    // minute and the third as the second.
    return AField == 0 ? H : (AField == 1 ? M : S);
}

// Replaces one part and keeps the others, milliseconds included. Callers pass a value already
// within the field's range.
void TTimeEdit::SetField(int32_t AField, int32_t Value)
{
    uint16_t H, M, S, MS;
    DecodeTime(Time(), H, M, S, MS);
    if (AField == 0)
        H = uint16_t(Value);
    else if (AField == 1)
        M = uint16_t(Value);
    else
        S = uint16_t(Value);
    SetTime(EncodeTime(H, M, S, MS));
}

void TTimeEdit::StepField(int32_t Delta)
{
    const int32_t Range = FField == 0 ? 24 : 60;
    // Wraps without carrying into the next field: minute 59 plus 1 gives 0 and the hour stays.
    // Adding Range handles negative remainders: (0 - 1) % 60 is -1, plus 60 is 59.
    SetField(FField, ((FieldValue(FField) + Delta) % Range + Range) % Range);
}

void TTimeEdit::TypeDigit(int32_t Digit)
{
    const bool Hour = FField == 0;
    const int32_t Max = Hour ? (TwelveHour() ? 12 : 23) : 59;
    int32_t Value = Digit;
    bool Complete = false;
    // On a 24-hour clock, 1 then 5 gives 15. After 2, a 4 would make 24, above 23, so the 4 starts
    // a new number and, as 40 is also too large, completes the hour as 4.
    if (FTypedDigits == 1 && FTypedValue * 10 + Digit <= Max) {
        Value = FTypedValue * 10 + Digit;
        Complete = true;
    } else {
        // A first digit that no second one could follow completes the field at once.
        Complete = Digit * 10 > Max;
    }
    int32_t Stored = Value;
    if (Hour && TwelveHour()) {
        // A 12-hour clock keeps the half of the day it shows.
        const bool Afternoon = FieldValue(0) >= 12;
        // The remainder turns a typed 12 into 0: it is stored as 0 in the morning and as 12 in the
        // afternoon, while a 3 in the afternoon is stored as 15.
        Stored = Value % 12 + (Afternoon ? 12 : 0);
    }
    // The first digit takes effect without waiting for a second, so a two-digit entry can raise
    // OnChange twice.
    SetField(FField, Stored);
    if (Complete) {
        FTypedDigits = 0;
        if (FField < FieldCount() - 1)
            SetSelectedField(FField + 1);
    } else {
        FTypedDigits = 1;
        // Remembers the number as typed, not as stored: an afternoon 1 is stored as 13, but a
        // following 2 must make 12.
        FTypedValue = Value;
    }
}

void TTimeEdit::KeyDown(uint16_t& Key, QChar& KeyChar, TShiftState Shift)
{
    QPointer<TTimeEdit> Guard(this);
    TCustomDateTimeEdit::KeyDown(Key, KeyChar, Shift);
    // Both must be blank for the key to count as used, since a typed character may come with a Key
    // of 0.
    if (!Guard || (Key == 0 && KeyChar.isNull()) || Shift.testFlag(ssAlt) || Shift.testFlag(ssCtrl))
        return;
    int32_t Digit = -1;
    if (KeyChar.isDigit())
        Digit = KeyChar.digitValue();
    else if (Key >= vk0 && Key <= vk9)
        Digit = Key - vk0;
    else if (Key >= vkNumpad0 && Key <= vkNumpad0 + 9)
        Digit = Key - vkNumpad0;
    if (Digit >= 0) {
        TypeDigit(Digit);
    } else {
        switch (Key) {
        case vkLeft:
            SetSelectedField(FField - 1);
            break;
        case vkRight:
            SetSelectedField(FField + 1);
            break;
        case vkUp:
            // Stepping ends a half-typed number, so the next digit starts a new one.
            FTypedDigits = 0;
            StepField(1);
            break;
        case vkDown:
            FTypedDigits = 0;
            StepField(-1);
            break;
        default:
            return;
        }
    }
    Key = 0;
    KeyChar = QChar();
}

// Left and right edge of a field, measured from the left edge of the text object, where the text
// is taken to begin. Both are 0 when there is no text object or no such field.
std::pair<float, float> TTimeEdit::FieldExtent(int32_t AField) const
{
    const auto [Start, Length] = FieldSpan(AField);
    TText* T = TextObject();
    if (!T || Length == 0)
        return { 0, 0 };
    const QFontMetricsF Metrics(T->Font()->ToQFont());
    const QString S = Text();
    const float Left = T->Position()->X();
    return { Left + float(Metrics.horizontalAdvance(S.left(Start))),
        Left + float(Metrics.horizontalAdvance(S.left(Start + Length))) };
}

void TTimeEdit::MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y)
{
    QPointer<TTimeEdit> Guard(this);
    TCustomDateTimeEdit::MouseDown(Button, Shift, X, Y);
    if (!Guard || Button != mbLeft)
        return;
    // The extents below need the style's text object, so the style has to be applied first.
    ApplyStyleLookup();
    // The field nearest to the press.
    int32_t Best = FField;
    float BestDistance = 1e9f;
    for (int32_t F = 0; F < FieldCount(); ++F) {
        const auto [L, R] = FieldExtent(F);
        const float Distance = X < L ? L - X : (X > R ? X - R : 0);
        // The strict comparison gives a press exactly midway between two fields to the earlier
        // one. With no fields at all, the current selection stays.
        if (Distance < BestDistance) {
            BestDistance = Distance;
            Best = F;
        }
    }
    SetSelectedField(Best);
}

void TTimeEdit::DoEnter()
{
    // Set ahead of the base call, so any update of the selection made during it already sees the
    // new state.
    FFocusShown = true;
    TCustomDateTimeEdit::DoEnter();
    FTypedDigits = 0;
    UpdateSelectionPart();
}

void TTimeEdit::DoExit()
{
    FFocusShown = false;
    TCustomDateTimeEdit::DoExit();
    // A half-typed number does not survive a loss of focus.
    FTypedDigits = 0;
    UpdateSelectionPart();
}

void TTimeEdit::UpdateText()
{
    TCustomDateTimeEdit::UpdateText();
    // New text can move the fields: from "9:59" to "10:00" the minutes shift right by a digit, so
    // the highlight is placed again.
    UpdateSelectionPart();
}

void TTimeEdit::ApplyStyle()
{
    TControl* Part = nullptr;
    // Found before the base call, because that ends in UpdateText, which already positions this
    // part.
    if (FindStyleResource<TControl>(QStringLiteral("selection"), Part))
        FSelectionObject = Part;
    TCustomDateTimeEdit::ApplyStyle();
}

void TTimeEdit::FreeStyle()
{
    FSelectionObject = nullptr;
    TCustomDateTimeEdit::FreeStyle();
}

void TTimeEdit::UpdateSelectionPart()
{
    TControl* Part = FSelectionObject.data();
    if (!Part)
        return;
    const auto [L, R] = FieldExtent(FField);
    // Shown only with the focus and a field of some width; an empty edit therefore has no
    // highlight.
    const bool Show = FFocusShown && R > L;
    Part->SetVisible(Show);
    // One unit wider than the digits on each side and 3 units in from top and bottom: a height of
    // 22 gives 16. Heights below 6 give 0 instead of a negative size.
    if (Show)
        Part->SetBounds(L - 1, 3, R - L + 2, std::max(0.0f, Height() - 6));
}

} // namespace fw

#include "moc_DateTimeEdit.cpp"
