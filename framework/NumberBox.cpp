#include "framework/NumberBox.h"

#include "framework/SysUtils.h"

#include <algorithm>
#include <cmath>

namespace fw {

// ---------------------------------------------------------------- TCustomEditBox

TCustomEditBox::TCustomEditBox(TComponent* AOwner)
    : TCustomEdit(AOwner)
{
    SetSize(GetDefaultSize());
    SetKeyboardType(TVirtualKeyboardType::NumberPad);
    UpdateFilter();
    ShowValue();
}

double TCustomEditBox::Constrain(double AValue) const
{
    if (!std::isfinite(AValue))
        AValue = FValue;
    if (FValueType == TNumValueType::Integer) {
        AValue = std::round(AValue);
    } else {
        // A value holds no more decimals than the box shows, so its text reads back as itself.
        const double Scale = std::pow(10.0, FDecimalDigits);
        AValue = std::round(AValue * Scale) / Scale;
    }
    return std::clamp(AValue, FMin, std::max(FMin, FMax));
}

void TCustomEditBox::SetValue(double AValue)
{
    if (ComponentState().testFlag(csLoading)) {
        FValue = AValue; // Loaded brings it into the range the stream ends up with
        ShowValue();
        return;
    }
    const double V = Constrain(AValue);
    if (V == FValue) {
        ShowValue(); // a refused or clamped entry goes back to the value's own text
        return;
    }
    FValue = V;
    ShowValue();
    TCustomEdit::DoChange();
}

void TCustomEditBox::SetMin(double AValue)
{
    if (FMin == AValue)
        return;
    FMin = AValue;
    if (FMax < FMin)
        FMax = FMin;
    UpdateFilter();
    if (!ComponentState().testFlag(csLoading))
        SetValue(FValue);
}

void TCustomEditBox::SetMax(double AValue)
{
    if (FMax == AValue)
        return;
    FMax = AValue;
    if (FMin > FMax)
        FMin = FMax;
    UpdateFilter();
    if (!ComponentState().testFlag(csLoading))
        SetValue(FValue);
}

void TCustomEditBox::SetValueType(TNumValueType AValue)
{
    if (FValueType == AValue)
        return;
    FValueType = AValue;
    UpdateFilter();
    if (!ComponentState().testFlag(csLoading))
        SetValue(FValue);
    ShowValue();
}

void TCustomEditBox::SetDecimalDigits(int32_t AValue)
{
    AValue = std::clamp(AValue, 0, 15);
    if (FDecimalDigits == AValue)
        return;
    FDecimalDigits = AValue;
    if (!ComponentState().testFlag(csLoading))
        SetValue(FValue);
    ShowValue();
}

void TCustomEditBox::SetText(const QString& AValue)
{
    // Code that sets the text asks for that number: read it at once.
    TCustomEdit::SetText(AValue);
}

void TCustomEditBox::Step(double Delta)
{
    if (ReadOnly())
        return;
    // Typed text that is not yet a value counts from what it reads as, like Enter would.
    DoChange();
    SetValue(FValue + Delta);
}

QString TCustomEditBox::ValueToText(double AValue) const
{
    if (FValueType == TNumValueType::Integer)
        return QString::number(qint64(std::llround(AValue)));
    return FloatToStrF(AValue, ffFixed, 15, FDecimalDigits);
}

void TCustomEditBox::ShowValue()
{
    const QString T = ValueToText(FValue);
    if (T == Text())
        return;
    FShowingValue = true;
    TCustomEdit::SetText(T);
    FShowingValue = false;
}

void TCustomEditBox::UpdateFilter()
{
    QString Allowed = QStringLiteral("0123456789");
    if (FValueType == TNumValueType::Float)
        Allowed += FormatSettings().DecimalSeparator;
    if (FMin < 0)
        Allowed += QLatin1Char('-');
    SetFilterChar(Allowed);
}

void TCustomEditBox::DoChange()
{
    if (FShowingValue)
        return;
    double V = 0;
    const QString T = Text().trimmed();
    if (T.isEmpty() || !TryStrToFloat(T, V)) {
        ShowValue(); // what cannot be read gives way to the value
        return;
    }
    SetValue(V);
}

bool TCustomEditBox::EditorKeyDown(uint16_t& Key, QChar& KeyChar, TShiftState Shift)
{
    double Delta = 0;
    switch (Key) {
    case vkUp:
        Delta = FHorzIncrement;
        break;
    case vkDown:
        Delta = -FHorzIncrement;
        break;
    case vkPrior:
        Delta = FVertIncrement;
        break;
    case vkNext:
        Delta = -FVertIncrement;
        break;
    default:
        return TCustomEdit::EditorKeyDown(Key, KeyChar, Shift);
    }
    Step(Delta);
    Key = 0;
    KeyChar = QChar();
    return true;
}

void TCustomEditBox::MouseWheel(TShiftState Shift, int32_t WheelDelta, bool& Handled)
{
    TCustomEdit::MouseWheel(Shift, WheelDelta, Handled);
    // Only a focused box takes the wheel, so scrolling a page past it does not change it.
    if (Handled || !IsFocused() || ReadOnly() || WheelDelta == 0)
        return;
    Step(WheelDelta > 0 ? FHorzIncrement : -FHorzIncrement);
    Handled = true;
}

void TCustomEditBox::Loaded()
{
    TCustomEdit::Loaded();
    FValue = Constrain(FValue);
    UpdateFilter();
    ShowValue();
}

// ---------------------------------------------------------------- TNumberBox, TSpinBox

TNumberBox::TNumberBox(TComponent* AOwner)
    : TCustomEditBox(AOwner)
{
}

TSpinBox::TSpinBox(TComponent* AOwner)
    : TCustomEditBox(AOwner)
{
    auto MakeButton = [this](const QString& Glyph, void (TSpinBox::*Handler)(TObject*)) {
        auto* B = Create<TEditButton>(nullptr);
        B->SetStored(false);
        B->SetLocked(true);
        B->SetText(Glyph);
        B->SetWidth(22);
        B->SetOnClick(TNotifyEvent(this, Handler));
        AddObject(B); // moves into the buttons container
        return B;
    };
    FMinus = MakeButton(QString(QChar(0x2212)), &TSpinBox::MinusClick);
    FPlus = MakeButton(QStringLiteral("+"), &TSpinBox::PlusClick);
}

void TSpinBox::MinusClick(TObject*)
{
    Step(-HorzIncrement());
}

void TSpinBox::PlusClick(TObject*)
{
    Step(HorzIncrement());
}

} // namespace fw

#include "moc_NumberBox.cpp"
