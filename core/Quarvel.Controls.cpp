/*
 * Gives the CSS-aware controls their default heights, keeps a date edit's date within its bounds,
 * reads a number box's text and registers the control classes for form streaming. The helpers at
 * the top carry calls from the header's templates to the grid and the style controller, so the
 * templates compile without either definition. In the date edit, stock events reach private
 * handlers first, which correct the date and then call the user's handler. FValidating marks that
 * correction while it runs, and the range checks stand aside while the edit is loading.
 */
#include "core/Quarvel.Controls.h"

#include "core/Quarvel.Layout.h"
#include "core/Quarvel.StyleController.h"
#include "framework/FormStreams.h"
#include "framework/SysUtils.h"

namespace Quarvel {

namespace ControlsDetail {

int32_t LayoutIndexOf(fw::TControl* Control)
{
    return GetControlLayoutIndex(Control);
}

void SetLayoutIndexOf(fw::TControl* Control, int32_t Value)
{
    SetControlLayoutIndex(Control, Value);
}

void RequestRedraw(fw::TControl* Control)
{
    // Resizes and class changes can still arrive during teardown, and a grid must not be asked to
    // lay out a control that is going away.
    if (Control->ComponentState().testFlag(fw::csDestroying))
        return;
    RequestLayoutRedraw(Control);
}

void Subscribe(TQuarvelStyleController* Controller, const fw::TNotifyEvent& Handler)
{
    Controller->Subscribe(Handler);
}

// The templates build a fresh TNotifyEvent for each call, so this handler is a different object
// from the subscribed one, though it names the same control and method.
void Unsubscribe(TQuarvelStyleController* Controller, const fw::TNotifyEvent& Handler)
{
    Controller->Unsubscribe(Handler);
}

void ApplyStandardStyles(TQuarvelStyleController* Controller, fw::TFmxObject* Control)
{
    // Neither this nor the two subscription helpers tests Controller; the callers in the header do
    // so first.
    Controller->ApplyStandardControlStyles(Control);
}

} // namespace ControlsDetail

// ---------------------------------------------------------------- constructors

TQuarvelButton::TQuarvelButton(fw::TComponent* AOwner)
    : TQuarvelStyledCSSControl(AOwner, 38)
{
}

// The second argument is the default height. The header repeats it in default:DefaultHeight (80
// here), so change the two together.
TQuarvelMemo::TQuarvelMemo(fw::TComponent* AOwner)
    : TQuarvelStyledCSSControl(AOwner, 80)
{
}

TQuarvelRectangle::TQuarvelRectangle(fw::TComponent* AOwner)
    : TQuarvelCSSControl(AOwner, 50)
{
}

TQuarvelPanel::TQuarvelPanel(fw::TComponent* AOwner)
    : TQuarvelCSSControl(AOwner, 100)
{
    // The base constructor has already created the class object, so it can be hooked here. A
    // changed class string then asks the grid for a new layout without waiting for a resize.
    QuarvelCSS()->SetOnChange(fw::TNotifyEvent(this, &TQuarvelPanel::CSSChanged));
}

void TQuarvelPanel::CSSChanged(fw::TObject*)
{
    ControlsDetail::RequestRedraw(this);
}

TQuarvelVertScrollBox::TQuarvelVertScrollBox(fw::TComponent* AOwner)
    : TQuarvelCSSControl(AOwner, 200)
{
}

TQuarvelSwitch::TQuarvelSwitch(fw::TComponent* AOwner)
    : TQuarvelCSSControl(AOwner, 40)
{
}

TQuarvelCheckBox::TQuarvelCheckBox(fw::TComponent* AOwner)
    : TQuarvelStyledCSSControl(AOwner, 30)
{
}

TQuarvelRadioButton::TQuarvelRadioButton(fw::TComponent* AOwner)
    : TQuarvelStyledCSSControl(AOwner, 30)
{
}

TQuarvelTrackBar::TQuarvelTrackBar(fw::TComponent* AOwner)
    : TQuarvelCSSControl(AOwner, 40)
{
}

TQuarvelListBox::TQuarvelListBox(fw::TComponent* AOwner)
    : TQuarvelStyledCSSControl(AOwner, 150)
{
}

TQuarvelComboBox::TQuarvelComboBox(fw::TComponent* AOwner)
    : TQuarvelStyledCSSControl(AOwner, 35)
{
}

TQuarvelSpeedButton::TQuarvelSpeedButton(fw::TComponent* AOwner)
    : TQuarvelStyledCSSControl(AOwner, 35)
{
}

TQuarvelTimeEdit::TQuarvelTimeEdit(fw::TComponent* AOwner)
    : TQuarvelStyledCSSControl(AOwner, 35)
{
}

TQuarvelColorComboBox::TQuarvelColorComboBox(fw::TComponent* AOwner)
    : TQuarvelCSSControl(AOwner, 35)
{
}

TQuarvelSpinBox::TQuarvelSpinBox(fw::TComponent* AOwner)
    : TQuarvelStyledCSSControl(AOwner, 35)
{
}

TQuarvelComboEdit::TQuarvelComboEdit(fw::TComponent* AOwner)
    : TQuarvelStyledCSSControl(AOwner, 35)
{
}

TQuarvelLayoutContainer::TQuarvelLayoutContainer(fw::TComponent* AOwner)
    : TQuarvelCSSControl(AOwner, 100)
{
}

TQuarvelTabControl::TQuarvelTabControl(fw::TComponent* AOwner)
    : TQuarvelStyledCSSControl(AOwner, 200)
{
}

// The edit (constructor, adornments and link) lives in Quarvel.Controls.Edit.cpp.

// ---------------------------------------------------------------- date edit

TQuarvelDateEdit::TQuarvelDateEdit(fw::TComponent* AOwner)
    : TQuarvelStyledCSSControl(AOwner, 35)
{
    // The stock events stay wired to the range checks; the published ones are the user's.
    fw::TDateEdit::SetOnChange(fw::TNotifyEvent(this, &TQuarvelDateEdit::DateChanged));
    // The qualified name matters: this class's own SetOnClosePicker would only store the handler
    // as the user's and leave the stock event unwired.
    fw::TDateEdit::SetOnClosePicker(fw::TNotifyEvent(this, &TQuarvelDateEdit::PickerClosed));
}

bool TQuarvelDateEdit::IsLoadingOrReading() const
{
    const auto State = ComponentState();
    return State.testFlag(fw::csLoading) || State.testFlag(fw::csReading);
}

void TQuarvelDateEdit::SetMinDate(fw::TDateTime Value)
{
    FMinDate = Value;
    ReapplyDate();
}

void TQuarvelDateEdit::SetMaxDate(fw::TDateTime Value)
{
    FMaxDate = Value;
    ReapplyDate();
}

void TQuarvelDateEdit::ReapplyDate()
{
    if (IsLoadingOrReading())
        return; // The stream may still be setting the other bound or the date itself.
    // Passing the current date back through SetDate clamps it to the bound just stored.
    SetDate(Date());
}

bool TQuarvelDateEdit::IsDateInRange(fw::TDateTime Value) const
{
    // With crossed bounds no date passes: for a minimum of 10 and a maximum of 5, 7 fails here and
    // 12 fails the next test.
    if (FMinDate > 0 && Value < FMinDate)
        return false;
    if (FMaxDate > 0 && Value > FMaxDate)
        return false;
    return true;
}

fw::TDateTime TQuarvelDateEdit::ClampDate(fw::TDateTime Value) const
{
    if (FMinDate > 0 && Value < FMinDate)
        Value = FMinDate;
    // This tests the value already raised above. With a minimum of 10 and a maximum of 5, 7
    // becomes 10 and then 5.
    if (FMaxDate > 0 && Value > FMaxDate)
        Value = FMaxDate;
    return Value;
}

void TQuarvelDateEdit::SetDate(fw::TDateTime Value)
{
    // During a correction the target chosen by MoveIntoRange goes through untouched; clamping it
    // again could replace the lower bound with the upper one when the bounds cross.
    if (!IsLoadingOrReading() && !FValidating)
        Value = ClampDate(Value);
    fw::TDateEdit::SetDate(Value);
}

void TQuarvelDateEdit::MoveIntoRange()
{
    if (IsLoadingOrReading() || FValidating)
        return;
    const fw::TDateTime Current = Date();
    // Unlike ClampDate, the lower bound wins here: a date below it is not tested against the
    // upper bound at all.
    fw::TDateTime Target = Current;
    if (FMinDate > 0 && Current < FMinDate)
        Target = FMinDate;
    else if (FMaxDate > 0 && Current > FMaxDate)
        Target = FMaxDate;
    if (Target == Current)
        return;
    // If setting the date fires the change event, the nested DateChanged finds this flag and
    // corrects nothing. Without it, crossed bounds of 10 and 5 could send the date back and forth
    // between them endlessly.
    FValidating = true;
    try {
        SetDate(Target);
    } catch (...) {
        // A flag left set would switch off both clamping and correction for the rest of the
        // control's life.
        FValidating = false;
        throw;
    }
    FValidating = false;
}

void TQuarvelDateEdit::DateChanged(fw::TObject* Sender)
{
    // Correcting first lets the user's handler read the adjusted date.
    MoveIntoRange();
    if (FUserOnChange)
        FUserOnChange(Sender);
}

void TQuarvelDateEdit::PickerClosed(fw::TObject* Sender)
{
    MoveIntoRange();
    if (FUserOnClosePicker)
        FUserOnClosePicker(Sender);
}

// ---------------------------------------------------------------- number box

TQuarvelNumberBox::TQuarvelNumberBox(fw::TComponent* AOwner)
    : TQuarvelStyledCSSControl(AOwner, 35)
{
}

double TQuarvelNumberBox::EditFloatValue() const
{
    double V = 0;
    // A result of 0 can mean either a real zero or text that does not parse; callers cannot tell
    // which.
    return fw::TryStrToFloat(Text(), V, fw::FormatSettings()) ? V : 0.0;
}

int32_t TQuarvelNumberBox::EditIntValue() const
{
    int32_t V = 0;
    return fw::TryStrToInt(Text(), V) ? V : 0;
}

// ---------------------------------------------------------------- registration

void RegisterCSSControlClasses()
{
    // A function-local static is initialised once, even with concurrent first calls, so later
    // calls skip the whole list. A new streamable control class needs its own line here.
    static const bool Done = [] {
        fw::RegisterClass<TQuarvelLabel>();
        fw::RegisterClass<TQuarvelButton>();
        fw::RegisterClass<TQuarvelEdit>();
        fw::RegisterClass<TQuarvelMemo>();
        fw::RegisterClass<TQuarvelRectangle>();
        fw::RegisterClass<TQuarvelPanel>();
        fw::RegisterClass<TQuarvelVertScrollBox>();
        fw::RegisterClass<TQuarvelSwitch>();
        fw::RegisterClass<TQuarvelCheckBox>();
        fw::RegisterClass<TQuarvelRadioButton>();
        fw::RegisterClass<TQuarvelTrackBar>();
        fw::RegisterClass<TQuarvelListBox>();
        fw::RegisterClass<TQuarvelComboBox>();
        fw::RegisterClass<TQuarvelSpeedButton>();
        fw::RegisterClass<TQuarvelDateEdit>();
        fw::RegisterClass<TQuarvelTimeEdit>();
        fw::RegisterClass<TQuarvelNumberBox>();
        fw::RegisterClass<TQuarvelColorComboBox>();
        fw::RegisterClass<TQuarvelSpinBox>();
        fw::RegisterClass<TQuarvelComboEdit>();
        fw::RegisterClass<TQuarvelLayoutContainer>();
        fw::RegisterClass<TQuarvelTabControl>();
        return true;
    }();
    (void)Done;
}

} // namespace Quarvel

#include "moc_Quarvel.Controls.cpp"
