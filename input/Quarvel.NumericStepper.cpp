// The numeric stepper: value rules, parts and their layout, buttons with auto-repeat, keys, the
// wheel, typing, colours and theming.

#include "input/Quarvel.NumericStepper.h"

#include "core/Quarvel.Layout.h"
#include "core/Quarvel.StyleController.h"
#include "core/Quarvel.Types.h"

#include "framework/Edit.h"
#include "framework/FocusRing.h"
#include "framework/FormStreams.h"
#include "framework/Messages.h"
#include "framework/SysUtils.h"
#include "framework/Timer.h"

#include <QPointer>

#include <algorithm>
#include <cmath>

namespace Quarvel {

namespace {

// Wait before a held button starts to repeat, then the pause between repeats. A button held for
// 580 ms steps at 0, 400, 460, 520 and 580.
constexpr uint32_t FirstRepeatDelayMs = 400;
constexpr uint32_t RepeatIntervalMs = 60;
constexpr float DimmedSignOpacity = 0.35f;
constexpr float PressedButtonOpacity = 0.7f;
// Slack for the limit tests in Step, so that a sum that is off by a binary rounding error doesn't
// count as past the limit.
constexpr double WrapTolerance = 1E-9;
// These two defaults also serve as marks: UpdateColors takes a colour equal to them as one nobody
// has chosen and lets the theme replace it.
constexpr fw::TAlphaColor DefaultButtonColor = 0xFFE9ECEF;
constexpr fw::TAlphaColor DefaultButtonTextColor = 0xFF212529;

/// Equal within 1E-12, relative to the smaller magnitude when that is larger than 1.
bool SameStepperValue(double A, double B)
{
    // At a magnitude of 1,000,000 the tolerance grows to 1E-6, so values that differ by 1E-7 there
    // count as equal. Near zero it stays at 1E-12.
    const double Tolerance = std::max(1E-12, 1E-12 * std::min(std::abs(A), std::abs(B)));
    return std::abs(A - B) <= Tolerance;
}

// The sign on the minus button only. Typed numbers use the plain hyphen, which BeginTyping's
// filter and KeyDown accept.
const QString MinusSign = QStringLiteral("\u2212");

} // namespace

void RegisterNumericStepperClasses()
{
    static const bool Done = [] {
        fw::RegisterClass<TQuarvelNumericStepper>();
        return true;
    }();
    (void)Done;
}

// ---------------------------------------------------------------- lifecycle

TQuarvelNumericStepper::TQuarvelNumericStepper(fw::TComponent* AOwner)
    : fw::TRectangle(AOwner)
    , TQuarvelCSSClient(this)
{
    HearRemovalsOnly();
    // The size is set before the change handler is attached, because FontChanged writes to
    // FValueText without a check and that part doesn't exist yet. The value text takes the font
    // over when it is made below.
    FFont = std::make_unique<fw::TFont>();
    FFont->SetSize(16);
    FFont->SetOnChanged(fw::TNotifyEvent(this, &TQuarvelNumericStepper::FontChanged));
    FStyleMessageID = fw::TMessageManager::DefaultManager().SubscribeToMessage(typeid(fw::TStyleChangedMessage),
        fw::TMessageListenerMethod(this, &TQuarvelNumericStepper::StyleChangedMessage));
    SetCanFocus(true);
    SetTabStop(true);
    SetHitTest(true);
    Fill()->SetColor(0xFFFFFFFF);
    Stroke()->SetColor(0xFFCED4DA);
    Stroke()->SetThickness(1);

    FValueText = new fw::TText(this);
    FValueText->SetParent(this);
    FValueText->SetStored(false);
    FValueText->SetWordWrap(false);
    FValueText->SetHitTest(true);
    FValueText->Font()->Assign(FFont.get());
    FValueText->SetOnClick(fw::TNotifyEvent(this, &TQuarvelNumericStepper::ValueTextClick));
    FMinusButton = MakeButton(-1, MinusSign, FMinusText);
    FPlusButton = MakeButton(1, QStringLiteral("+"), FPlusText);

    FRepeatTimer = new fw::TTimer(this);
    FRepeatTimer->SetEnabled(false);
    FRepeatTimer->SetOnTimer(fw::TNotifyEvent(this, &TQuarvelNumericStepper::RepeatTimer));

    // The inherited setters are called because this class's own ones would each run LayoutParts.
    // One pass follows after the size is set.
    fw::TRectangle::SetXRadius(6);
    fw::TRectangle::SetYRadius(6);
    SetSize(140, 40);
    LayoutParts();
    UpdateDisplay();
    UpdateColors();
}

TQuarvelNumericStepper::~TQuarvelNumericStepper()
{
    fw::TMessageManager::DefaultManager().Unsubscribe(typeid(fw::TStyleChangedMessage), FStyleMessageID);
    // The edit outlives this destructor's body, since its owner frees it later. Without its
    // handlers, losing the focus on the way can't call back into a stepper that is half gone.
    if (FEdit) {
        FEdit->SetOnExit(fw::TNotifyEvent());
        FEdit->SetOnKeyDown(fw::TKeyEvent());
    }
}

// Builds one button and hands its sign back through SignText. Direction, -1 or 1, goes into the
// tag, from which ButtonMouseDown reads the way to step. The sign takes no mouse input, so a press
// on it reaches the button.
fw::TRectangle* TQuarvelNumericStepper::MakeButton(int32_t Direction, const QString& Sign, fw::TText*& SignText)
{
    auto* Button = new fw::TRectangle(this);
    Button->SetParent(this);
    Button->SetStored(false);
    Button->Stroke()->SetKind(fw::TBrushKind::None);
    Button->SetHitTest(true);
    Button->SetCursor(fw::crHandPoint);
    Button->SetTag(Direction);
    Button->SetOnMouseDown(fw::TMouseEvent(this, &TQuarvelNumericStepper::ButtonMouseDown));
    Button->SetOnMouseUp(fw::TMouseEvent(this, &TQuarvelNumericStepper::ButtonMouseUp));
    Button->SetOnMouseLeave(fw::TNotifyEvent(this, &TQuarvelNumericStepper::ButtonMouseLeave));
    SignText = new fw::TText(Button);
    SignText->SetParent(Button);
    SignText->SetAlign(fw::TAlignLayout::Client);
    SignText->SetHitTest(false);
    SignText->SetWordWrap(false);
    SignText->SetText(Sign);
    return Button;
}

bool TQuarvelNumericStepper::IsLoading() const
{
    return ComponentState().testFlag(fw::csLoading);
}

bool TQuarvelNumericStepper::IsDestroying() const
{
    return ComponentState().testFlag(fw::csDestroying);
}

bool TQuarvelNumericStepper::IsDesigning() const
{
    return ComponentState().testFlag(fw::csDesigning);
}

void TQuarvelNumericStepper::Loaded()
{
    fw::TRectangle::Loaded();
    // SetValue stores a loading value as it is, because the limits and the digits may be read
    // after it. Here they are all known, so the value is rounded and clamped once, without raising
    // OnChange.
    FValue = ClampValue(FValue);
    LayoutParts();
    UpdateDisplay();
    ApplyThemeColors();
}

void TQuarvelNumericStepper::ParentChanged()
{
    fw::TRectangle::ParentChanged();
    // A new parent can bring other theme colours with it. While loading this is left to Loaded.
    if (!IsLoading())
        ApplyThemeColors();
}

void TQuarvelNumericStepper::Resize()
{
    const fw::TLiveGuard<TQuarvelNumericStepper> Alive(this);
    fw::TRectangle::Resize();
    if (!Alive)
        return; // its OnResize handler freed it
    LayoutParts();
}

void TQuarvelNumericStepper::Notification(fw::TComponent* AComponent, fw::TOperation Operation)
{
    fw::TRectangle::Notification(AComponent, Operation);
    FStyleController.Removed(AComponent, Operation);
}

void TQuarvelNumericStepper::DoChange()
{
    if (FOnChange)
        FOnChange(this);
}

// ---------------------------------------------------------------- value rules

double TQuarvelNumericStepper::ClampValue(double V) const
{
    // Rounding comes before clamping, so the limits have the last word: with 0 digits and an FMax
    // of 9.5, 9.7 becomes 10 and then 9.5. If FMax is below FMin there are no limits, which also
    // keeps std::clamp from getting a reversed range.
    double Result = fw::RoundTo(V, -FDecimalDigits);
    if (FMax >= FMin)
        Result = std::clamp(Result, FMin, FMax);
    return Result;
}

// Gives the bare number, without prefix or suffix, so that BeginTyping can put it into the edit
// and EndTyping can parse it again.
QString TQuarvelNumericStepper::FormatValue(double V) const
{
    return fw::FloatToStrF(V, fw::ffFixed, 15, FDecimalDigits);
}

void TQuarvelNumericStepper::SetValue(double AValue)
{
    if (IsLoading()) {
        FValue = AValue;
        return;
    }
    const double V = ClampValue(AValue);
    // A value that doesn't change after rounding and clamping ends here, so OnChange is raised
    // only for a real change.
    if (SameStepperValue(V, FValue))
        return;
    FValue = V;
    // The display is brought up to date before OnChange, so a handler sees the new text. The event
    // comes last because a handler may free the stepper.
    UpdateDisplay();
    DoChange();
}

void TQuarvelNumericStepper::SetMin(double AValue)
{
    FMin = AValue;
    // Running the current value through SetValue pulls it inside the new limit and raises OnChange
    // if it moves. The display is refreshed in any case, because the dimmed signs depend on the
    // limits even when the value stays.
    if (!IsLoading())
        SetValue(FValue);
    UpdateDisplay();
}

void TQuarvelNumericStepper::SetMax(double AValue)
{
    FMax = AValue;
    if (!IsLoading())
        SetValue(FValue);
    UpdateDisplay();
}

void TQuarvelNumericStepper::SetDecimalDigits(int32_t AValue)
{
    // A negative count would make RoundTo round to tens or hundreds. Going from 2 digits to 0
    // turns a value of 3.75 into 4.
    AValue = std::clamp(AValue, 0, 10);
    if (FDecimalDigits == AValue)
        return;
    FDecimalDigits = AValue;
    if (!IsLoading())
        SetValue(FValue);
    UpdateDisplay();
}

void TQuarvelNumericStepper::SetPrefix(const QString& AValue)
{
    FPrefix = AValue;
    UpdateDisplay();
}

void TQuarvelNumericStepper::SetSuffix(const QString& AValue)
{
    FSuffix = AValue;
    UpdateDisplay();
}

void TQuarvelNumericStepper::SetWrap(bool AValue)
{
    FWrap = AValue;
    UpdateDisplay();
}

void TQuarvelNumericStepper::Step(int32_t ASteps)
{
    if (ASteps == 0)
        return;
    // Rounding each sum stops binary errors from piling up: 0.1 + 0.2 gives 0.30000000000000004,
    // which one digit turns back into 0.3.
    double A = fw::RoundTo(FValue + ASteps * FIncrement, -FDecimalDigits);
    // Passing a limit lands on the opposite one, and the surplus is dropped: in a range of 0 to
    // 10, 9 plus ten steps of 1 is 19 and becomes 0. Reaching 10 exactly doesn't wrap. Without
    // wrapping, SetValue clamps the result.
    if (FWrap && FMax >= FMin) {
        if (A > FMax + WrapTolerance)
            A = FMin;
        else if (A < FMin - WrapTolerance)
            A = FMax;
    }
    SetValue(A);
}

int32_t TQuarvelNumericStepper::AsInteger() const
{
    return int32_t(fw::Round(FValue));
}

void TQuarvelNumericStepper::UpdateDisplay()
{
    if (!FValueText)
        return;
    FValueText->SetText(FPrefix + FormatValue(FValue) + FSuffix);
    float MinusOpacity = 1;
    float PlusOpacity = 1;
    // A sign is dimmed where a step in its direction would change nothing; with wrapping there is
    // no such end. This is only a look, as the button still takes presses.
    if (!FWrap) {
        if (FValue <= FMin)
            MinusOpacity = DimmedSignOpacity;
        if (FValue >= FMax)
            PlusOpacity = DimmedSignOpacity;
    }
    FMinusText->SetOpacity(MinusOpacity);
    FPlusText->SetOpacity(PlusOpacity);
}

// ---------------------------------------------------------------- look

void TQuarvelNumericStepper::SetButtonLayout(TQuarvelStepperButtonLayout AValue)
{
    if (FButtonLayout == AValue)
        return;
    FButtonLayout = AValue;
    LayoutParts();
}

void TQuarvelNumericStepper::SetButtonWidth(float AValue)
{
    if (AValue < 0 || FButtonWidth == AValue)
        return;
    FButtonWidth = AValue;
    LayoutParts();
}

void TQuarvelNumericStepper::SetButtonStyle(TQuarvelButtonStyle AValue)
{
    FButtonStyle = AValue;
    UpdateColors();
}

void TQuarvelNumericStepper::SetButtonColor(fw::TAlphaColor AValue)
{
    FButtonColor = AValue;
    UpdateColors();
}

void TQuarvelNumericStepper::SetButtonTextColor(fw::TAlphaColor AValue)
{
    FButtonTextColor = AValue;
    UpdateColors();
}

void TQuarvelNumericStepper::SetFontColor(fw::TAlphaColor AValue)
{
    FFontColor = AValue;
    UpdateColors();
}

void TQuarvelNumericStepper::SetFont(fw::TFont* AValue)
{
    // The font is copied, so the caller keeps its own object. The copy raises FontChanged, which
    // passes the font on to the value text and the edit.
    if (AValue)
        FFont->Assign(AValue);
}

void TQuarvelNumericStepper::FontChanged(fw::TObject*)
{
    FValueText->Font()->Assign(FFont.get());
    // The edit is made on first use, and BeginTyping gives it the current font then.
    if (FEdit)
        FEdit->TextSettings()->Font()->Assign(FFont.get());
}

void TQuarvelNumericStepper::SetFollowStyle(bool AValue)
{
    if (FFollowStyle == AValue)
        return;
    FFollowStyle = AValue;
    ApplyThemeColors();
}

void TQuarvelNumericStepper::SetXRadius(float AValue)
{
    fw::TRectangle::SetXRadius(AValue);
    LayoutParts();
}

void TQuarvelNumericStepper::SetYRadius(float AValue)
{
    fw::TRectangle::SetYRadius(AValue);
    LayoutParts();
}

void TQuarvelNumericStepper::SetCornerRadii(float Radius)
{
    SetXRadius(Radius);
    SetYRadius(Radius);
}

void TQuarvelNumericStepper::SetStyleController(TQuarvelStyleController* AValue)
{
    // Going on only for a new controller avoids applying the same group again. Setting null ends
    // below and leaves the colours and sizes that the last controller set.
    if (!FStyleController.Set(AValue))
        return;
    if (!AValue)
        return;
    ApplyStyleGroup();
}

// Places the parts inside the border. At 140 by 40 with a border of 1 the inner area is 138 by 38.
// With buttons of 36 at the sides, the minus button starts at 1, the plus button at 103, and the
// value gets the 66 between 37 and 103.
void TQuarvelNumericStepper::LayoutParts()
{
    if (!FMinusButton || !FPlusButton)
        return;
    const float T = Stroke()->Kind() != fw::TBrushKind::None ? Stroke()->Thickness() : 0.0f;
    const float InnerWidth = Width() - 2 * T;
    const float InnerHeight = Height() - 2 * T;
    // The cap of a third leaves the value at least as much room as one button when the stepper is
    // narrow, and the lower bound keeps a stepper thinner than its border from giving a negative
    // width.
    const float ButtonW = std::max(0.0f, std::min(FButtonWidth, InnerWidth / 3));
    for (fw::TRectangle* Button : { FMinusButton, FPlusButton }) {
        // The buttons sit inside the border, so their radius is smaller by its thickness: 6 with a
        // border of 1 gives 5, and the curves run parallel.
        Button->SetXRadius(std::max(0.0f, XRadius() - T));
        Button->SetYRadius(std::max(0.0f, YRadius() - T));
    }
    const float RightX = T + InnerWidth - ButtonW;
    float AreaLeft = T;
    if (FButtonLayout == TQuarvelStepperButtonLayout::sblSides) {
        FMinusButton->SetBounds(T, T, ButtonW, InnerHeight);
        FMinusButton->SetCorners(fw::TCorners(fw::TCorner::TopLeft) | fw::TCorner::BottomLeft);
        FPlusButton->SetBounds(RightX, T, ButtonW, InnerHeight);
        FPlusButton->SetCorners(fw::TCorners(fw::TCorner::TopRight) | fw::TCorner::BottomRight);
        AreaLeft = T + ButtonW;
    } else {
        // Both buttons share the right edge, plus above minus, each half the inner height, and the
        // value area starts at the left border. Only the corners on the stepper's outer edge are
        // rounded.
        FPlusButton->SetBounds(RightX, T, ButtonW, InnerHeight / 2);
        FPlusButton->SetCorners(fw::TCorners(fw::TCorner::TopRight));
        FMinusButton->SetBounds(RightX, T + InnerHeight / 2, ButtonW, InnerHeight / 2);
        FMinusButton->SetCorners(fw::TCorners(fw::TCorner::BottomRight));
    }
    // Keeps the sign inside a low button: a height of 19 gives 16.15, while a height of 38 would
    // give 32.3 and is held at 20.
    const float SignSize = std::min(20.0f, 0.85f * FMinusButton->Height());
    FMinusText->Font()->SetSize(SignSize);
    FPlusText->Font()->SetSize(SignSize);
    const float AreaWidth = RightX - AreaLeft;
    FValueText->SetBounds(AreaLeft, T, AreaWidth, InnerHeight);
    if (FEdit)
        FEdit->SetBounds(AreaLeft + 2, T + 2, AreaWidth - 4, InnerHeight - 4);
}

void TQuarvelNumericStepper::UpdateColors()
{
    if (!FMinusButton)
        return;
    // FThemeText is 0 as long as no theme colour is known, and then the stepper's own colours
    // apply.
    const bool Themed = FFollowStyle && FThemeText != 0;
    fw::TAlphaColor ButtonFill = 0;
    fw::TAlphaColor SignColor = 0;
    if (FButtonStyle == TQuarvelButtonStyle::bsCustomColour) {
        ButtonFill = FButtonColor;
        SignColor = FButtonTextColor;
        if (Themed) {
            // Only a colour still at its default gives way to the theme; one that was set by hand
            // or by a controller stays.
            if (ButtonFill == DefaultButtonColor)
                ButtonFill = ColorWithAlpha(FThemeText, 31);
            if (SignColor == DefaultButtonTextColor)
                SignColor = FThemeText;
        }
    } else if (!IsOutlineButtonStyle(FButtonStyle) && FButtonStyle != TQuarvelButtonStyle::bsLink) {
        ButtonFill = GetButtonStyleColor(FButtonStyle, FStyleController, FButtonColor);
        SignColor = GetContrastingTextColor(ButtonFill);
    } else {
        // Outline and link styles leave ButtonFill at 0, fully transparent, so the sign stands on
        // the stepper's background. If the style's colour has a contrast below 2 with the theme's
        // background, the sign would hardly show and takes the theme's text colour.
        const fw::TAlphaColor StyleColor = GetButtonStyleColor(FButtonStyle, FStyleController, FButtonColor);
        SignColor = (Themed && ContrastRatio(StyleColor, FThemeBack) < 2) ? FThemeText : StyleColor;
    }
    for (fw::TRectangle* Button : { FMinusButton, FPlusButton }) {
        Button->Fill()->SetKind(fw::TBrushKind::Solid);
        Button->Fill()->SetColor(ButtonFill);
    }
    FMinusText->SetFontColor(SignColor);
    FPlusText->SetFontColor(SignColor);
    FValueText->SetFontColor(Themed ? FThemeText : FFontColor);
}

void TQuarvelNumericStepper::ApplyThemeColors()
{
    if (IsDestroying())
        return;
    if (GetThemeColors(this, FFollowStyle, FThemeBack, FThemeText)) {
        const TQuarvelNumericStepperStyles* Group
            = FStyleController ? FStyleController->NumericStepperStyles() : nullptr;
        // A colour set by the controller's group wins over the theme. Zero means that the group
        // doesn't set it.
        if (!Group || Group->BackgroundColor() == 0)
            Fill()->SetColor(FThemeBack);
        if (!Group || Group->BorderColor() == 0)
            Stroke()->SetColor(ColorWithAlpha(FThemeText, 64));
    }
    // Runs even when there are no theme colours to apply, because callers rely on it after
    // changing button or font colours.
    UpdateColors();
}

void TQuarvelNumericStepper::ApplyStyleGroup()
{
    if (!FStyleController)
        return;
    const TQuarvelNumericStepperStyles* Group = FStyleController->NumericStepperStyles();
    if (Group->ButtonColor() != 0) {
        // A single button colour only takes effect in the custom style, so the style is switched
        // with it. The fields are written directly, and ApplyThemeColors below recolours once for
        // all of them.
        FButtonStyle = TQuarvelButtonStyle::bsCustomColour;
        FButtonColor = Group->ButtonColor();
    }
    if (Group->ButtonTextColor() != 0) {
        FButtonStyle = TQuarvelButtonStyle::bsCustomColour;
        FButtonTextColor = Group->ButtonTextColor();
    }
    if (Group->FontColor() != 0) {
        // UpdateColors would otherwise put the theme's text colour in place of the group's.
        FFollowStyle = false;
        FFontColor = Group->FontColor();
    }
    if (Group->BackgroundColor() != 0)
        Fill()->SetColor(Group->BackgroundColor());
    if (Group->BorderColor() != 0)
        Stroke()->SetColor(Group->BorderColor());
    if (Group->ButtonWidth() >= 0)
        SetButtonWidth(Group->ButtonWidth());
    if (Group->CornerRadius() >= 0)
        SetCornerRadii(Group->CornerRadius());
    ApplyThemeColors();
    FStyleController->ApplyFont(this);
}

void TQuarvelNumericStepper::StyleControllerChanged(fw::TObject*)
{
    if (IsDestroying())
        return;
    ApplyStyleGroup();
}

void TQuarvelNumericStepper::StyleChangedMessage(fw::TObject*, fw::TMessageBase* Message)
{
    if (IsLoading() || IsDestroying() || !IsStyleChangeForControl(this, Message))
        return;
    ApplyThemeColors();
}

// ---------------------------------------------------------------- buttons and repeat

void TQuarvelNumericStepper::ButtonMouseDown(
    fw::TObject* Sender, fw::TMouseButton Button, fw::TShiftState, float, float)
{
    if (Button != fw::TMouseButton::mbLeft || IsDesigning() || !Enabled())
        return;
    auto* Pressed = dynamic_cast<fw::TControl*>(Sender);
    if (!Pressed)
        return;
    // Typed text is taken over first, so the step starts from it: with "25" in the edit and an
    // increment of 1, a press on plus gives 26.
    if (FEditing)
        EndTyping(true);
    if (CanFocus() && !IsFocused())
        SetFocus();
    FRepeatDirection = int32_t(Pressed->Tag());
    Pressed->SetOpacity(PressedButtonOpacity);
    // Step can raise OnChange, whose handler may free the stepper. The guard turns null then, and
    // no member may be touched afterwards.
    QPointer<TQuarvelNumericStepper> Guard(this);
    Step(FRepeatDirection);
    if (!Guard)
        return;
    // StopRepeat sets the direction to 0, so a release or a leave that arrives while the OnChange
    // handler runs keeps the timer from starting.
    if (FAutoRepeat && FRepeatDirection != 0) {
        FRepeatTimer->SetInterval(FirstRepeatDelayMs);
        FRepeatTimer->SetEnabled(true);
    }
}

void TQuarvelNumericStepper::ButtonMouseUp(fw::TObject*, fw::TMouseButton, fw::TShiftState, float, float)
{
    StopRepeat();
}

// Leaving the button ends the repeat for good; coming back with the mouse button still down
// doesn't resume it.
void TQuarvelNumericStepper::ButtonMouseLeave(fw::TObject*)
{
    StopRepeat();
}

void TQuarvelNumericStepper::RepeatTimer(fw::TObject*)
{
    // The first tick comes after the long delay and switches to the short interval for the ones
    // that follow.
    FRepeatTimer->SetInterval(RepeatIntervalMs);
    const double Before = FValue;
    QPointer<TQuarvelNumericStepper> Guard(this);
    Step(FRepeatDirection);
    if (!Guard)
        return;
    // A step that changed nothing means a limit is reached, so the timer needn't run on. With
    // wrapping the value keeps moving and the repeat goes on until release.
    if (SameStepperValue(Before, FValue))
        StopRepeat();
}

void TQuarvelNumericStepper::StopRepeat()
{
    FRepeatTimer->SetEnabled(false);
    FRepeatDirection = 0;
    // Both buttons get their full opacity back, since the pressed one isn't remembered.
    FMinusButton->SetOpacity(1);
    FPlusButton->SetOpacity(1);
}

// ---------------------------------------------------------------- keys and wheel

void TQuarvelNumericStepper::KeyDown(uint16_t& Key, QChar& KeyChar, fw::TShiftState Shift)
{
    // Clearing both marks the key as handled. It is done before the action, so nothing is left to
    // do after an OnChange handler has run.
    auto Consume = [&] {
        Key = 0;
        KeyChar = QChar();
    };
    switch (Key) {
    case fw::vkReturn:
    case fw::vkF2:
        Consume();
        BeginTyping();
        return;
    case fw::vkPrior:
        // Page Up and Page Down move ten increments at once: with an increment of 0.5 the value
        // changes by 5.
        Consume();
        Step(10);
        return;
    case fw::vkNext:
        Consume();
        Step(-10);
        return;
    case fw::vkEnd:
        Consume();
        SetValue(FMax);
        return;
    case fw::vkHome:
        Consume();
        SetValue(FMin);
        return;
    case fw::vkUp:
    case fw::vkAdd:
        Consume();
        Step(1);
        return;
    case fw::vkDown:
    case fw::vkSubtract:
        Consume();
        Step(-1);
        return;
    default:
        break;
    }
    // A digit or a minus arrives as a character with no key code, and it starts typing with itself
    // as the first character.
    const bool TypedStart
        = Key == 0 && (KeyChar == QLatin1Char('-') || (KeyChar >= QLatin1Char('0') && KeyChar <= QLatin1Char('9')));
    if (TypedStart && FAllowTyping) {
        // Copied because Consume clears KeyChar.
        const QChar Typed = KeyChar;
        Consume();
        BeginTyping();
        // BeginTyping may refuse, for example on a disabled stepper. Otherwise the typed character
        // replaces the old value, and the caret goes behind it so that the next one follows.
        if (FEditing && FEdit) {
            FEdit->SetText(QString(Typed));
            FEdit->SetCaretPosition(1);
        }
        return;
    }
    fw::TRectangle::KeyDown(Key, KeyChar, Shift);
}

void TQuarvelNumericStepper::MouseWheel(fw::TShiftState Shift, int32_t WheelDelta, bool& Handled)
{
    // An unfocused stepper leaves the wheel to the inherited handling, so scrolling past it
    // doesn't change its value. Each event is one step, however large its delta.
    if (IsFocused() && !Handled && WheelDelta != 0) {
        Step(WheelDelta > 0 ? 1 : -1);
        Handled = true;
        return;
    }
    fw::TRectangle::MouseWheel(Shift, WheelDelta, Handled);
}

// ---------------------------------------------------------------- typing

void TQuarvelNumericStepper::ValueTextClick(fw::TObject*)
{
    BeginTyping();
}

void TQuarvelNumericStepper::BeginTyping()
{
    if (!FAllowTyping || FEditing || IsDesigning() || !Enabled())
        return;
    // The edit is made on first use and then kept hidden between uses.
    if (!FEdit) {
        FEdit = new fw::TEdit(this);
        FEdit->SetParent(this);
        FEdit->SetStored(false);
        FEdit->SetVisible(false);
        FEdit->TextSettings()->SetHorzAlign(fw::TTextAlign::Center);
        // Family and size are taken out of the styled settings so that the stepper's font,
        // assigned next, is the one shown.
        FEdit->SetStyledSettings(FEdit->StyledSettings() & ~(fw::TStyledSetting::Family | fw::TStyledSetting::Size));
        FEdit->TextSettings()->Font()->Assign(FFont.get());
        FEdit->SetOnKeyDown(fw::TKeyEvent(this, &TQuarvelNumericStepper::EditKeyDown));
        FEdit->SetOnExit(fw::TNotifyEvent(this, &TQuarvelNumericStepper::EditExit));
    }
    // LayoutParts skips the edit while it is null, so a new one gets its bounds only here.
    LayoutParts();
    QString Accepted = QStringLiteral("0123456789-");
    if (FDecimalDigits <= 0) {
        FEdit->SetKeyboardType(fw::TVirtualKeyboardType::NumberPad);
    } else {
        FEdit->SetKeyboardType(fw::TVirtualKeyboardType::DecimalNumberPad);
        // The separator is accepted only when there are decimals.
        Accepted += fw::FormatSettings().DecimalSeparator;
    }
    FEdit->SetFilterChar(Accepted);
    // Set before the edit gets the focus, so that an exit from then on finds typing under way and
    // EndTyping does its work.
    FEditing = true;
    FEdit->SetText(FormatValue(FValue));
    FValueText->SetVisible(false);
    FEdit->SetVisible(true);
    FEdit->BringToFront();
    FEdit->SetFocus();
    FEdit->SelectAll();
}

void TQuarvelNumericStepper::EndTyping(bool Commit)
{
    if (!FEditing)
        return;
    // Cleared first because hiding the edit can make it lose the focus, and EditExit would then
    // call this method again; the second call returns at the test above.
    FEditing = false;
    QPointer<TQuarvelNumericStepper> Guard(this);
    if (Commit && FEdit) {
        double Typed = 0;
        // Text that isn't a number, such as a lone "-", leaves the value as it was. A number goes
        // through SetValue and is rounded and clamped there.
        if (fw::TryStrToFloat(FEdit->Text(), Typed))
            SetValue(Typed);
        if (!Guard)
            return;
    }
    if (FEdit)
        FEdit->SetVisible(false);
    FValueText->SetVisible(true);
    UpdateDisplay();
}

void TQuarvelNumericStepper::EditKeyDown(fw::TObject*, uint16_t& Key, QChar& KeyChar, fw::TShiftState)
{
    if (Key != fw::vkReturn && Key != fw::vkEscape)
        return;
    // Enter takes the text over and Escape drops it. Other keys have already gone on to the edit.
    const bool Commit = Key == fw::vkReturn;
    Key = 0;
    KeyChar = QChar();
    QPointer<TQuarvelNumericStepper> Guard(this);
    EndTyping(Commit);
    // The edit is hidden by now, so the focus returns to the stepper, where the arrow keys and the
    // wheel work again.
    if (Guard && CanFocus())
        SetFocus();
}

void TQuarvelNumericStepper::EditExit(fw::TObject*)
{
    // Leaving the edit, by a click elsewhere or by Tab, takes the text over just as Enter does.
    EndTyping(true);
}

// ---------------------------------------------------------------- focus

void TQuarvelNumericStepper::AfterPaint()
{
    fw::TRectangle::AfterPaint();
    if (IsFocused())
        fw::DrawFocusRing(Canvas(), LocalRect(), XRadius(), fw::FocusRingColor(this));
}

void TQuarvelNumericStepper::DoEnter()
{
    fw::TRectangle::DoEnter();
    // AfterPaint draws the ring only while focused, so gaining the focus needs a repaint, and so
    // does losing it.
    Repaint();
}

void TQuarvelNumericStepper::DoExit()
{
    fw::TRectangle::DoExit();
    Repaint();
}

fw::TRectF TQuarvelNumericStepper::DrawingRect() const
{
    // The area to paint has to cover the focus ring as well as the control's own rectangle, or the
    // ring would be cut off.
    return fw::FocusRingArea(LocalRect());
}

} // namespace Quarvel

#include "moc_Quarvel.NumericStepper.cpp"
