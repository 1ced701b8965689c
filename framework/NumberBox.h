#pragma once
// Number entry: TNumberBox, an edit whose text is a number between Min and Max (Value), stepped
// with the arrow keys, Page Up/Down and the wheel, and TSpinBox, the same with minus and plus
// buttons. The text is read and written with the process format settings (FormatSettings()).
//
// OnChange fires whenever Value changes: set in code, stepped, or typed and then completed with
// Enter or by leaving the box. OnChangeTracking fires on every change of the text.

#include "framework/Edit.h"

namespace fw {

inline namespace NumberBoxTypes {
Q_NAMESPACE

enum class TNumValueType { Integer, Float };
Q_ENUM_NS(TNumValueType)

} // namespace NumberBoxTypes

class TCustomEditBox : public TCustomEdit {
    Q_OBJECT
    Q_PROPERTY(double Min READ Min WRITE SetMin)
    Q_CLASSINFO("default:Min", "0")
    Q_PROPERTY(double Max READ Max WRITE SetMax)
    Q_CLASSINFO("default:Max", "100")
    Q_PROPERTY(fw::TNumValueType ValueType READ ValueType WRITE SetValueType)
    Q_CLASSINFO("default:ValueType", "Integer")
    Q_PROPERTY(int DecimalDigits READ DecimalDigits WRITE SetDecimalDigits)
    Q_CLASSINFO("default:DecimalDigits", "2")
    // Written after the range and the type, so reading it back needs no second pass.
    Q_PROPERTY(double Value READ Value WRITE SetValue)
    Q_CLASSINFO("default:Value", "0")
    Q_PROPERTY(double HorzIncrement READ HorzIncrement WRITE SetHorzIncrement)
    Q_CLASSINFO("default:HorzIncrement", "1")
    Q_PROPERTY(double VertIncrement READ VertIncrement WRITE SetVertIncrement)
    Q_CLASSINFO("default:VertIncrement", "5")
    // The text follows Value; streams keep the value.
    Q_PROPERTY(QString Text READ Text WRITE SetText STORED false)
public:
    explicit TCustomEditBox(TComponent* AOwner);

    /// By default 0, kept within Min..Max and rounded to a whole number (Integer) or to
    /// DecimalDigits decimals (Float). Setting it rewrites the text and fires OnChange when the
    /// value changed.
    double Value() const { return FValue; }
    void SetValue(double AValue);
    /// The range. By default 0 and 100. Setting one end past the other moves the other along.
    double Min() const { return FMin; }
    void SetMin(double AValue);
    double Max() const { return FMax; }
    void SetMax(double AValue);
    /// Whole numbers (the default) or decimals.
    TNumValueType ValueType() const { return FValueType; }
    void SetValueType(TNumValueType AValue);
    /// Decimals shown for Float values. By default 2.
    int32_t DecimalDigits() const { return FDecimalDigits; }
    void SetDecimalDigits(int32_t AValue);
    /// The step of the Up and Down keys, the wheel and the spin buttons. By default 1.
    double HorzIncrement() const { return FHorzIncrement; }
    void SetHorzIncrement(double AValue) { FHorzIncrement = AValue; }
    /// The original's other name for the same step.
    double ValueInc() const { return FHorzIncrement; }
    void SetValueInc(double AValue) { FHorzIncrement = AValue; }
    /// The step of Page Up and Page Down. By default 5.
    double VertIncrement() const { return FVertIncrement; }
    void SetVertIncrement(double AValue) { FVertIncrement = AValue; }

    /// Sets the text; it is read as a number once the change completes (at once in code).
    void SetText(const QString& AValue) override;
    /// Steps the value by Delta (clamped), as the keys do.
    void Step(double Delta);
    /// The value as the box shows it.
    QString ValueToText(double AValue) const;

    void MouseWheel(TShiftState Shift, int32_t WheelDelta, bool& Handled) override;
    void Loaded() override;

protected:
    bool EditorKeyDown(uint16_t& Key, QChar& KeyChar, TShiftState Shift) override;
    /// A text change completed: read the number. OnChange itself fires from SetValue.
    void DoChange() override;
    TSizeF GetDefaultSize() const override { return { 100, 22 }; }

private:
    double Constrain(double AValue) const;
    void ShowValue();
    void UpdateFilter();

    double FValue = 0;
    double FMin = 0;
    double FMax = 100;
    TNumValueType FValueType = TNumValueType::Integer;
    int32_t FDecimalDigits = 2;
    double FHorzIncrement = 1;
    double FVertIncrement = 5;
    bool FShowingValue = false;
};

class TNumberBox : public TCustomEditBox {
    Q_OBJECT
public:
    explicit TNumberBox(TComponent* AOwner);
};

/// A number box with a minus and a plus button at its right end.
class TSpinBox : public TCustomEditBox {
    Q_OBJECT
    Q_PROPERTY(double Increment READ Increment WRITE SetIncrement STORED false)
public:
    explicit TSpinBox(TComponent* AOwner);

    /// The step of the buttons (the same as HorzIncrement). By default 1.
    double Increment() const { return HorzIncrement(); }
    void SetIncrement(double AValue) { SetHorzIncrement(AValue); }
    TEditButton* MinusButton() const { return FMinus; }
    TEditButton* PlusButton() const { return FPlus; }

private:
    void MinusClick(TObject* Sender);
    void PlusClick(TObject* Sender);

    TEditButton* FMinus = nullptr;
    TEditButton* FPlus = nullptr;
};

} // namespace fw
