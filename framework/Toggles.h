#pragma once
// The stock two-state controls: TCheckBox, TRadioButton (one checked per group) and TSwitch
// (a thumb that slides on the framework clock).
//
// A click, or Space on the focused control, changes the state; OnChange (OnSwitch for the
// switch) fires after the new state is in place and before OnClick, so either handler reads the
// new state.

#include "framework/Label.h"

namespace fw {

// ---------------------------------------------------------------- TCheckControl

/// What the check box and the radio button share: the state, the change event, Space on the
/// focused control, and the tick and focus parts of the look. Each decides what a click does.
class TCheckControl : public TTextControl, public IIsChecked {
    Q_OBJECT
public:
    explicit TCheckControl(TComponent* AOwner);

    bool IsChecked() const { return FIsChecked; }
    bool GetIsChecked() const override { return FIsChecked; }

    /// Space clicks the focused control.
    void KeyDown(uint16_t& Key, QChar& KeyChar, TShiftState Shift) override;
    void DoEnter() override;
    void DoExit() override;

    TNotifyEvent OnChange() const { return FOnChange; }
    void SetOnChange(const TNotifyEvent& Value) { FOnChange = Value; }

protected:
    void ApplyStyle() override;
    TSizeF GetDefaultSize() const override { return { 120, 19 }; }
    virtual void DoChange();
    void UpdateLook();

    bool FIsChecked = false;

private:
    bool FFocusShown = false;
    TNotifyEvent FOnChange;
};

// ---------------------------------------------------------------- TCheckBox

class TCheckBox : public TCheckControl {
    Q_OBJECT
    Q_CLASSINFO("default:CanFocus", "true")
    Q_CLASSINFO("default:AutoCapture", "true")
    Q_PROPERTY(bool IsChecked READ IsChecked WRITE SetIsChecked)
    Q_CLASSINFO("default:IsChecked", "false")
    Q_PROPERTY(fw::TNotifyEvent OnChange READ OnChange WRITE SetOnChange)
public:
    explicit TCheckBox(TComponent* AOwner);

    /// By default false. A change shows the tick and fires OnChange (not while loading).
    void SetIsChecked(bool Value);

    /// Toggles IsChecked, then runs OnClick or the action.
    void Click() override;
};

// ---------------------------------------------------------------- TRadioButton

/// Checking a radio button unchecks the others of its group: the radio buttons of the same form
/// (the same tree) with the same GroupName, or, with an empty GroupName, those of the same parent
/// that have none either. A click checks; it never unchecks.
class TRadioButton : public TCheckControl {
    Q_OBJECT
    Q_CLASSINFO("default:CanFocus", "true")
    Q_CLASSINFO("default:AutoCapture", "true")
    Q_PROPERTY(bool IsChecked READ IsChecked WRITE SetIsChecked)
    Q_CLASSINFO("default:IsChecked", "false")
    Q_PROPERTY(QString GroupName READ GroupName WRITE SetGroupName)
    Q_PROPERTY(fw::TNotifyEvent OnChange READ OnChange WRITE SetOnChange)
public:
    explicit TRadioButton(TComponent* AOwner);

    /// By default false. Checking unchecks the rest of the group (each firing its OnChange),
    /// then fires this button's OnChange.
    void SetIsChecked(bool Value);
    /// Empty by default.
    const QString& GroupName() const { return FGroupName; }
    void SetGroupName(const QString& Value) { FGroupName = Value; }
    /// Whether Other belongs to this button's group.
    bool SameGroup(const TRadioButton* Other) const;

    /// Checks the button, then runs OnClick or the action.
    void Click() override;

private:
    void UncheckGroup();

    QString FGroupName;
};

// ---------------------------------------------------------------- TSwitch

class TSwitch : public TStyledControl, public IIsChecked {
    Q_OBJECT
    Q_CLASSINFO("default:CanFocus", "true")
    Q_CLASSINFO("default:AutoCapture", "true")
    Q_PROPERTY(bool IsChecked READ IsChecked WRITE SetIsChecked)
    Q_CLASSINFO("default:IsChecked", "false")
    // Where the thumb stands, 0 (off) to 1 (on); the slide animates it. Never stored.
    Q_PROPERTY(float ThumbPosition READ ThumbPosition WRITE SetThumbPosition STORED false)
    Q_PROPERTY(fw::TNotifyEvent OnSwitch READ OnSwitch WRITE SetOnSwitch)
public:
    explicit TSwitch(TComponent* AOwner);

    /// By default false. A change slides the thumb over SlideDuration on the framework clock (at
    /// once while loading or outside a form) and fires OnSwitch (not while loading).
    bool IsChecked() const { return FIsChecked; }
    void SetIsChecked(bool Value);
    bool GetIsChecked() const override { return FIsChecked; }

    float ThumbPosition() const { return FThumbPosition; }
    void SetThumbPosition(float Value);
    /// Seconds the thumb takes from one end to the other.
    static constexpr float SlideDuration = 0.2f;

    /// Toggles IsChecked, then runs OnClick or the action. The release that ends a drag of the
    /// thumb makes no click.
    void Click() override;
    /// The thumb can be dragged; released, it settles on the nearer end, which decides IsChecked.
    void MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y) override;
    void MouseMove(TShiftState Shift, float X, float Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, float X, float Y) override;
    /// Space toggles the focused switch.
    void KeyDown(uint16_t& Key, QChar& KeyChar, TShiftState Shift) override;
    void DoEnter() override;
    void DoExit() override;

    TNotifyEvent OnSwitch() const { return FOnSwitch; }
    void SetOnSwitch(const TNotifyEvent& Value) { FOnSwitch = Value; }

protected:
    void ApplyStyle() override;
    void Painting() override;
    void Resize() override;
    TSizeF GetDefaultSize() const override { return { 78, 35 }; }
    virtual void DoSwitch();

private:
    void PlaceParts();
    void SlideTo(float Target);
    /// How far the thumb travels from one end to the other, in pixels.
    float ThumbTravel() const;

    bool FIsChecked = false;
    bool FFocusShown = false;
    float FThumbPosition = 0;
    // A drag of the thumb: where it started, and whether it went far enough to count.
    bool FDragging = false;
    bool FDragged = false;
    // Set when a drag ends over the switch: the form's click that follows is not a toggle.
    bool FSuppressClick = false;
    float FDragStartX = 0;
    float FDragStartPosition = 0;
    TNotifyEvent FOnSwitch;
};

} // namespace fw
