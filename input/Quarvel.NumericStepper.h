#pragma once
// The numeric stepper: a number between a minus and a plus button. Presses step it by Increment
// and repeat while held; keys, the wheel and typing change it too. The value is always rounded to
// DecimalDigits and kept within Min..Max, or wraps from one bound to the other.

#include "controls/Quarvel.ButtonStyle.h"
#include "core/Quarvel.CSSHolder.h"
#include "core/Quarvel.StyleController.Link.h"
#include "framework/Shapes.h"

#include <QString>

#include <memory>

namespace fw {
class TEdit;
class TText;
class TFont;
class TTimer;
class TMessageBase;
} // namespace fw

namespace Quarvel {

class TQuarvelStyleController;

inline namespace NumericStepperEnums {
Q_NAMESPACE

/// sblSides: minus at the left, plus at the right; sblRight: both at the right, plus above minus.
enum class TQuarvelStepperButtonLayout : uint8_t { sblSides, sblRight };
Q_ENUM_NS(TQuarvelStepperButtonLayout)

} // namespace NumericStepperEnums

class TQuarvelNumericStepper : public fw::TRectangle, public TQuarvelCSSClient {
    Q_OBJECT
    Q_MOC_INCLUDE("core/Quarvel.Types.h")
    Q_MOC_INCLUDE("core/Quarvel.StyleController.h")
    Q_PROPERTY(double Value READ Value WRITE SetValue)
    Q_CLASSINFO("default:Value", "0")
    Q_PROPERTY(double Min READ Min WRITE SetMin)
    Q_CLASSINFO("default:Min", "0")
    Q_PROPERTY(double Max READ Max WRITE SetMax)
    Q_CLASSINFO("default:Max", "100")
    Q_PROPERTY(double Increment READ Increment WRITE SetIncrement)
    Q_CLASSINFO("default:Increment", "1")
    Q_PROPERTY(int DecimalDigits READ DecimalDigits WRITE SetDecimalDigits)
    Q_CLASSINFO("default:DecimalDigits", "0")
    Q_PROPERTY(QString Prefix READ Prefix WRITE SetPrefix)
    Q_PROPERTY(QString Suffix READ Suffix WRITE SetSuffix)
    Q_PROPERTY(bool Wrap READ Wrap WRITE SetWrap)
    Q_CLASSINFO("default:Wrap", "false")
    Q_PROPERTY(bool AllowTyping READ AllowTyping WRITE SetAllowTyping)
    Q_CLASSINFO("default:AllowTyping", "true")
    Q_PROPERTY(bool AutoRepeat READ AutoRepeat WRITE SetAutoRepeat)
    Q_CLASSINFO("default:AutoRepeat", "true")
    Q_PROPERTY(
        Quarvel::NumericStepperEnums::TQuarvelStepperButtonLayout ButtonLayout READ ButtonLayout WRITE SetButtonLayout)
    Q_CLASSINFO("default:ButtonLayout", "sblSides")
    Q_PROPERTY(float ButtonWidth READ ButtonWidth WRITE SetButtonWidth)
    Q_CLASSINFO("default:ButtonWidth", "40")
    Q_PROPERTY(Quarvel::AdvancedButtonEnums::TQuarvelButtonStyle ButtonStyle READ ButtonStyle WRITE SetButtonStyle)
    Q_CLASSINFO("default:ButtonStyle", "bsCustomColour")
    Q_PROPERTY(uint ButtonColor READ ButtonColor WRITE SetButtonColor)
    Q_CLASSINFO("default:ButtonColor", "$FFE9ECEF")
    Q_PROPERTY(uint ButtonTextColor READ ButtonTextColor WRITE SetButtonTextColor)
    Q_CLASSINFO("default:ButtonTextColor", "$FF212529")
    Q_PROPERTY(uint FontColor READ FontColor WRITE SetFontColor)
    Q_CLASSINFO("default:FontColor", "$FF212529")
    Q_PROPERTY(fw::TFont* Font READ Font WRITE SetFont)
    Q_PROPERTY(bool FollowStyle READ FollowStyle WRITE SetFollowStyle)
    Q_CLASSINFO("default:FollowStyle", "true")
    Q_PROPERTY(Quarvel::TQuarvelStyleController* StyleController READ StyleController WRITE SetStyleController)
    Q_PROPERTY(Quarvel::TQuarvelCSS* QuarvelCSS READ QuarvelCSS WRITE SetQuarvelCSS)
    Q_PROPERTY(int LayoutIndex READ LayoutIndex WRITE SetLayoutIndex)
    Q_CLASSINFO("default:LayoutIndex", "-1")
    Q_PROPERTY(fw::TNotifyEvent OnChange READ OnChange WRITE SetOnChange)
    // Re-published so that a radius set through a stream lays the buttons out again.
    Q_PROPERTY(float XRadius READ XRadius WRITE SetXRadius)
    Q_PROPERTY(float YRadius READ YRadius WRITE SetYRadius)
    Q_CLASSINFO("default:CanFocus", "true")
    Q_CLASSINFO("default:TabStop", "true")
    Q_CLASSINFO("default:HitTest", "true")
public:
    explicit TQuarvelNumericStepper(fw::TComponent* AOwner);
    ~TQuarvelNumericStepper() override;

    /// The number. By default 0. While loading it is stored as read; Loaded clamps it.
    double Value() const { return FValue; }
    void SetValue(double AValue);
    /// Lower bound, by default 0.
    double Min() const { return FMin; }
    void SetMin(double AValue);
    /// Upper bound, by default 100; below Min nothing is clamped.
    double Max() const { return FMax; }
    void SetMax(double AValue);
    /// Change per step. By default 1.
    double Increment() const { return FIncrement; }
    void SetIncrement(double AValue) { FIncrement = AValue; }
    /// Decimals kept and shown, 0..10. By default 0.
    int32_t DecimalDigits() const { return FDecimalDigits; }
    void SetDecimalDigits(int32_t AValue);
    const QString& Prefix() const { return FPrefix; }
    void SetPrefix(const QString& AValue);
    const QString& Suffix() const { return FSuffix; }
    void SetSuffix(const QString& AValue);
    /// Stepping past one bound continues at the other. By default false.
    bool Wrap() const { return FWrap; }
    void SetWrap(bool AValue);
    /// By default true.
    bool AllowTyping() const { return FAllowTyping; }
    void SetAllowTyping(bool AValue) { FAllowTyping = AValue; }
    /// Holding a button repeats (400 ms, then every 60 ms). By default true.
    bool AutoRepeat() const { return FAutoRepeat; }
    void SetAutoRepeat(bool AValue) { FAutoRepeat = AValue; }
    TQuarvelStepperButtonLayout ButtonLayout() const { return FButtonLayout; }
    void SetButtonLayout(TQuarvelStepperButtonLayout AValue);
    /// By default 40; negative values are ignored.
    float ButtonWidth() const { return FButtonWidth; }
    void SetButtonWidth(float AValue);
    /// By default bsCustomColour (ButtonColor and ButtonTextColor).
    TQuarvelButtonStyle ButtonStyle() const { return FButtonStyle; }
    void SetButtonStyle(TQuarvelButtonStyle AValue);
    fw::TAlphaColor ButtonColor() const { return FButtonColor; }
    void SetButtonColor(fw::TAlphaColor AValue);
    fw::TAlphaColor ButtonTextColor() const { return FButtonTextColor; }
    void SetButtonTextColor(fw::TAlphaColor AValue);
    fw::TAlphaColor FontColor() const { return FFontColor; }
    void SetFontColor(fw::TAlphaColor AValue);
    /// Size 16 by default; the setter copies.
    fw::TFont* Font() const { return FFont.get(); }
    void SetFont(fw::TFont* AValue);
    bool FollowStyle() const { return FFollowStyle; }
    void SetFollowStyle(bool AValue);
    TQuarvelStyleController* StyleController() const { return FStyleController; }
    void SetStyleController(TQuarvelStyleController* AValue);
    fw::TNotifyEvent OnChange() const { return FOnChange; }
    void SetOnChange(const fw::TNotifyEvent& AValue) { FOnChange = AValue; }
    /// The corner radii; the buttons follow them.
    void SetXRadius(float AValue);
    void SetYRadius(float AValue);

    /// Moves the value by ASteps increments, wrapping when Wrap is set.
    void Step(int32_t ASteps);
    /// The value rounded to an integer, halves to even.
    int32_t AsInteger() const;
    void ApplyThemeColors();

    void Loaded() override;
    void KeyDown(uint16_t& Key, QChar& KeyChar, fw::TShiftState Shift) override;
    void MouseWheel(fw::TShiftState Shift, int32_t WheelDelta, bool& Handled) override;

    /// The parts, for painting checks and tests.
    fw::TRectangle* MinusButton() const { return FMinusButton; }
    fw::TRectangle* PlusButton() const { return FPlusButton; }
    fw::TText* MinusText() const { return FMinusText; }
    fw::TText* PlusText() const { return FPlusText; }
    fw::TText* ValueText() const { return FValueText; }
    fw::TEdit* Editor() const { return FEdit; }
    bool IsTyping() const { return FEditing; }

protected:
    virtual void DoChange();
    void Notification(fw::TComponent* AComponent, fw::TOperation Operation) override;
    void Resize() override;
    void ParentChanged() override;
    /// Draws the look's focus ring over the box and its buttons while it has the focus.
    void AfterPaint() override;
    void DoEnter() override;
    void DoExit() override;
    /// The bounds grown by the focus ring's outer ring.
    fw::TRectF DrawingRect() const override;

private:
    double ClampValue(double V) const;
    QString FormatValue(double V) const;
    void UpdateDisplay();
    void UpdateColors();
    void LayoutParts();
    void BeginTyping();
    void EndTyping(bool Commit);
    void StopRepeat();
    void ApplyStyleGroup();
    void SetCornerRadii(float Radius);
    fw::TRectangle* MakeButton(int32_t Direction, const QString& Sign, fw::TText*& SignText);
    bool IsLoading() const;
    bool IsDestroying() const;
    bool IsDesigning() const;

    void ButtonMouseDown(fw::TObject* Sender, fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y);
    void ButtonMouseUp(fw::TObject* Sender, fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y);
    void ButtonMouseLeave(fw::TObject* Sender);
    void ValueTextClick(fw::TObject* Sender);
    void RepeatTimer(fw::TObject* Sender);
    void EditKeyDown(fw::TObject* Sender, uint16_t& Key, QChar& KeyChar, fw::TShiftState Shift);
    void EditExit(fw::TObject* Sender);
    void FontChanged(fw::TObject* Sender);
    void StyleControllerChanged(fw::TObject* Sender);
    void StyleChangedMessage(fw::TObject* Sender, fw::TMessageBase* Message);

    double FValue = 0;
    double FMin = 0;
    double FMax = 100;
    double FIncrement = 1;
    int32_t FDecimalDigits = 0;
    QString FPrefix;
    QString FSuffix;
    bool FWrap = false;
    bool FAllowTyping = true;
    bool FAutoRepeat = true;
    TQuarvelStepperButtonLayout FButtonLayout = TQuarvelStepperButtonLayout::sblSides;
    float FButtonWidth = 40;
    TQuarvelButtonStyle FButtonStyle = TQuarvelButtonStyle::bsCustomColour;
    fw::TAlphaColor FButtonColor = 0xFFE9ECEF;
    fw::TAlphaColor FButtonTextColor = 0xFF212529;
    fw::TAlphaColor FFontColor = 0xFF212529;
    std::unique_ptr<fw::TFont> FFont;
    bool FFollowStyle = true;
    TQuarvelStyleControllerLink FStyleController { this,
        fw::TNotifyEvent(this, &TQuarvelNumericStepper::StyleControllerChanged) };
    fw::TNotifyEvent FOnChange;

    fw::TText* FValueText = nullptr;
    fw::TRectangle* FMinusButton = nullptr;
    fw::TRectangle* FPlusButton = nullptr;
    fw::TText* FMinusText = nullptr;
    fw::TText* FPlusText = nullptr;
    fw::TTimer* FRepeatTimer = nullptr;
    fw::TEdit* FEdit = nullptr;
    int32_t FRepeatDirection = 0;
    bool FEditing = false;
    fw::TAlphaColor FThemeBack = 0;
    fw::TAlphaColor FThemeText = 0;
    int32_t FStyleMessageID = 0;
};

void RegisterNumericStepperClasses();

} // namespace Quarvel
