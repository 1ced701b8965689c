#pragma once
// The framework's stock controls made CSS-aware: each carries a class string, a place in a grid's
// order and a default height, and most can be themed by a style controller. Every class is a thin
// subclass of one stock class; the members they share come from two small templates below so
// that the behaviour is written once. The templates declare no Q_OBJECT (moc cannot read
// templates); each concrete class declares its own meta-object and properties.

#include "core/Quarvel.Types.h"
#include "framework/Buttons.h"
#include "framework/ColorComboBox.h"
#include "framework/ComboBox.h"
#include "framework/ComboEdit.h"
#include "framework/DateTimeEdit.h"
#include "framework/Edit.h"
#include "framework/Label.h"
#include "framework/ListBox.h"
#include "framework/Memo.h"
#include "framework/NumberBox.h"
#include "framework/Panels.h"
#include "framework/ScrollBox.h"
#include "framework/Shapes.h"
#include "framework/TabControl.h"
#include "framework/Toggles.h"
#include "framework/TrackBar.h"

namespace Quarvel {

class TQuarvelStyleController;

namespace ControlsDetail {
// Out of line so that the header needs neither the grid nor the style controller.
int32_t LayoutIndexOf(fw::TControl* Control);
void SetLayoutIndexOf(fw::TControl* Control, int32_t Value);
void RequestRedraw(fw::TControl* Control);
void Subscribe(TQuarvelStyleController* Controller, const fw::TNotifyEvent& Handler);
void Unsubscribe(TQuarvelStyleController* Controller, const fw::TNotifyEvent& Handler);
void ApplyStandardStyles(TQuarvelStyleController* Controller, fw::TFmxObject* Control);
} // namespace ControlsDetail

/// What every CSS-aware control has: its own class object, a default height and a layout index,
/// and a redraw request to a grid parent after loading and after every resize.
template <class TBase> class TQuarvelCSSControl : public TBase {
public:
    TQuarvelCSSControl(fw::TComponent* AOwner, float ADefaultHeight)
        : TBase(AOwner)
        , FQuarvelCSS(new TQuarvelCSS(this))
        , FDefaultHeight(ADefaultHeight)
    {
    }
    ~TQuarvelCSSControl() override
    {
        delete FQuarvelCSS;
        FQuarvelCSS = nullptr;
    }

    /// The control's own class object; never replaced, so a stream's nested values land in it.
    TQuarvelCSS* QuarvelCSS() const { return FQuarvelCSS; }
    /// Copies the given object's settings; the two controls keep separate objects.
    void SetQuarvelCSS(TQuarvelCSS* Value)
    {
        if (Value && Value != FQuarvelCSS)
            FQuarvelCSS->Assign(Value);
    }
    /// The height a grid gives the control when it places it. Writing it triggers nothing.
    float DefaultHeight() const { return FDefaultHeight; }
    void SetDefaultHeight(float Value) { FDefaultHeight = Value; }
    /// The control's place in its grid, -1 for none.
    int32_t LayoutIndex() { return ControlsDetail::LayoutIndexOf(this); }
    void SetLayoutIndex(int32_t Value) { ControlsDetail::SetLayoutIndexOf(this, Value); }

    virtual float GetDefaultHeight() { return FDefaultHeight; }

    void Loaded() override
    {
        TBase::Loaded();
        ControlsDetail::RequestRedraw(this);
    }

protected:
    void Resize() override
    {
        TBase::Resize();
        ControlsDetail::RequestRedraw(this);
    }

private:
    TQuarvelCSS* FQuarvelCSS = nullptr;
    float FDefaultHeight = 0;
};

/// A CSS-aware control that a style controller can theme (its font and standard text colour).
template <class TBase> class TQuarvelStyledCSSControl : public TQuarvelCSSControl<TBase> {
public:
    using TQuarvelCSSControl<TBase>::TQuarvelCSSControl;
    ~TQuarvelStyledCSSControl() override
    {
        if (FStyleController)
            ControlsDetail::Unsubscribe(FStyleController, Handler());
        FStyleController = nullptr;
    }

    /// By default none. A plain link: the controller clears it on its subscribers when it goes,
    /// so no free notification is registered.
    TQuarvelStyleController* StyleController() const { return FStyleController; }
    void SetStyleController(TQuarvelStyleController* Value)
    {
        if (FStyleController == Value)
            return;
        if (FStyleController)
            ControlsDetail::Unsubscribe(FStyleController, Handler());
        FStyleController = Value;
        if (!Value)
            return; // The control keeps the font and colour it took last.
        ControlsDetail::Subscribe(Value, Handler());
        StyleControllerChanged(Value);
    }

    virtual void StyleControllerChanged(fw::TObject* /*Sender*/)
    {
        if (FStyleController)
            ControlsDetail::ApplyStandardStyles(FStyleController, this);
    }

private:
    fw::TNotifyEvent Handler() { return fw::TNotifyEvent(this, &TQuarvelStyledCSSControl::StyleControllerChanged); }

    TQuarvelStyleController* FStyleController = nullptr;
};

// The properties every class publishes are spelt out per class, as moc needs them.

class TQuarvelLabel : public TQuarvelStyledCSSControl<fw::TLabel> {
    Q_OBJECT
    Q_MOC_INCLUDE("core/Quarvel.StyleController.h")
    Q_PROPERTY(Quarvel::TQuarvelCSS* QuarvelCSS READ QuarvelCSS WRITE SetQuarvelCSS)
    Q_PROPERTY(float DefaultHeight READ DefaultHeight WRITE SetDefaultHeight)
    Q_CLASSINFO("default:DefaultHeight", "24")
    Q_PROPERTY(int LayoutIndex READ LayoutIndex WRITE SetLayoutIndex)
    Q_CLASSINFO("default:LayoutIndex", "-1")
    Q_PROPERTY(Quarvel::TQuarvelStyleController* StyleController READ StyleController WRITE SetStyleController)
    Q_PROPERTY(bool AutoWrap READ AutoWrap WRITE SetAutoWrap)
    Q_CLASSINFO("default:AutoWrap", "false")
public:
    explicit TQuarvelLabel(fw::TComponent* AOwner);

    /// By default false. True switches word wrap on and grows the label to its text (outside a
    /// grid); false switches word wrap off and leaves the height.
    bool AutoWrap() const { return FAutoWrap; }
    void SetAutoWrap(bool Value);

    /// Applies the wrap classes: "text-wrap" switches word wrap on and re-measures, else
    /// "text-nowrap" switches it off. Forms call it for labels inside grids, whose class changes
    /// the grid handles.
    void ApplyCSSOverrides();
    /// For an auto-sized label with "text-wrap": fits its height to the wrapped text at its full
    /// width. The grid calls it when it sizes a row.
    void ForceUpdateHeightForAutoSize();
    /// The height of Text wrapped at MaxWidth in the label's font; with AsLines, the number of
    /// lines, counted as that height over the font size.
    float MeasureTextHeight(const QString& Text, float MaxWidth, bool AsLines) const;

    void Loaded() override;
    void SetData(const QVariant& Value) override;
    void SetText(const QString& Value) override;

protected:
    void Paint() override;
    void Resize() override;
    void DoChanged() override;

private:
    bool HasClass(const QString& Name) const;
    void ApplyWrapClasses();
    void UpdateWrappedHeight();
    bool HasHeightDecidingAlign() const;
    void AskGridForRelayout();
    void MarkMultiLineTextTopAligned();
    /// Outside a grid a class change applies the wrap classes and re-measures.
    void CSSChanged(fw::TObject* Sender);

    bool FUpdatingHeight = false;
    bool FAutoWrap = false;
};

class TQuarvelButton : public TQuarvelStyledCSSControl<fw::TButton> {
    Q_OBJECT
    Q_MOC_INCLUDE("core/Quarvel.StyleController.h")
    Q_PROPERTY(Quarvel::TQuarvelCSS* QuarvelCSS READ QuarvelCSS WRITE SetQuarvelCSS)
    Q_PROPERTY(float DefaultHeight READ DefaultHeight WRITE SetDefaultHeight)
    Q_CLASSINFO("default:DefaultHeight", "38")
    Q_PROPERTY(int LayoutIndex READ LayoutIndex WRITE SetLayoutIndex)
    Q_CLASSINFO("default:LayoutIndex", "-1")
    Q_PROPERTY(Quarvel::TQuarvelStyleController* StyleController READ StyleController WRITE SetStyleController)
public:
    explicit TQuarvelButton(fw::TComponent* AOwner);
};

class TQuarvelEdit : public TQuarvelStyledCSSControl<fw::TEdit> {
    Q_OBJECT
    Q_MOC_INCLUDE("core/Quarvel.StyleController.h")
    Q_PROPERTY(Quarvel::TQuarvelCSS* QuarvelCSS READ QuarvelCSS WRITE SetQuarvelCSS)
    Q_PROPERTY(float DefaultHeight READ DefaultHeight WRITE SetDefaultHeight)
    Q_CLASSINFO("default:DefaultHeight", "38")
    Q_PROPERTY(int LayoutIndex READ LayoutIndex WRITE SetLayoutIndex)
    Q_CLASSINFO("default:LayoutIndex", "-1")
    Q_PROPERTY(Quarvel::TQuarvelStyleController* StyleController READ StyleController WRITE SetStyleController)
    Q_PROPERTY(QString LinkURL READ LinkURL WRITE SetLinkURL)
    Q_PROPERTY(fw::TNotifyEvent OnLinkClick READ OnLinkClick WRITE SetOnLinkClick)
    Q_PROPERTY(fw::TNotifyEvent OnLinkOpenFailed READ OnLinkOpenFailed WRITE SetOnLinkOpenFailed)
public:
    explicit TQuarvelEdit(fw::TComponent* AOwner);

    /// The address the link opens. By default empty; setting it updates nothing.
    const QString& LinkURL() const { return FLinkURL; }
    void SetLinkURL(const QString& Value) { FLinkURL = Value; }
    /// A click on the link calls this instead of opening LinkURL.
    fw::TNotifyEvent OnLinkClick() const { return FOnLinkClick; }
    void SetOnLinkClick(const fw::TNotifyEvent& Value) { FOnLinkClick = Value; }
    /// Fires when OpenLink could not open LinkURL (refused scheme or no handler).
    fw::TNotifyEvent OnLinkOpenFailed() const { return FOnLinkOpenFailed; }
    void SetOnLinkOpenFailed(const fw::TNotifyEvent& Value) { FOnLinkOpenFailed = Value; }

    /// Opens the trimmed LinkURL through ShellOpenLink; an empty address does nothing and
    /// returns false. A failure also fires OnLinkOpenFailed.
    bool OpenLink();
    /// What a click on the link does: OnLinkClick when assigned, else OpenLink for a non-blank
    /// LinkURL.
    void LinkClicked(fw::TObject* Sender);

private:
    QString FLinkURL;
    fw::TNotifyEvent FOnLinkClick;
    fw::TNotifyEvent FOnLinkOpenFailed;
};

/// Opens an http, https or mailto address with the desktop's handler through the framework's
/// open-URL service (never a shell) and returns whether that worked; every other address is
/// refused with false.
bool ShellOpenLink(const QString& URL);

class TQuarvelMemo : public TQuarvelStyledCSSControl<fw::TMemo> {
    Q_OBJECT
    Q_MOC_INCLUDE("core/Quarvel.StyleController.h")
    Q_PROPERTY(Quarvel::TQuarvelCSS* QuarvelCSS READ QuarvelCSS WRITE SetQuarvelCSS)
    Q_PROPERTY(float DefaultHeight READ DefaultHeight WRITE SetDefaultHeight)
    Q_CLASSINFO("default:DefaultHeight", "80")
    Q_PROPERTY(int LayoutIndex READ LayoutIndex WRITE SetLayoutIndex)
    Q_CLASSINFO("default:LayoutIndex", "-1")
    Q_PROPERTY(Quarvel::TQuarvelStyleController* StyleController READ StyleController WRITE SetStyleController)
public:
    explicit TQuarvelMemo(fw::TComponent* AOwner);
};

class TQuarvelRectangle : public TQuarvelCSSControl<fw::TRectangle> {
    Q_OBJECT
    Q_PROPERTY(Quarvel::TQuarvelCSS* QuarvelCSS READ QuarvelCSS WRITE SetQuarvelCSS)
    Q_PROPERTY(float DefaultHeight READ DefaultHeight WRITE SetDefaultHeight)
    Q_CLASSINFO("default:DefaultHeight", "50")
    Q_PROPERTY(int LayoutIndex READ LayoutIndex WRITE SetLayoutIndex)
    Q_CLASSINFO("default:LayoutIndex", "-1")
public:
    explicit TQuarvelRectangle(fw::TComponent* AOwner);
};

class TQuarvelPanel : public TQuarvelCSSControl<fw::TPanel> {
    Q_OBJECT
    Q_PROPERTY(Quarvel::TQuarvelCSS* QuarvelCSS READ QuarvelCSS WRITE SetQuarvelCSS)
    Q_PROPERTY(float DefaultHeight READ DefaultHeight WRITE SetDefaultHeight)
    Q_CLASSINFO("default:DefaultHeight", "100")
    Q_PROPERTY(int LayoutIndex READ LayoutIndex WRITE SetLayoutIndex)
    Q_CLASSINFO("default:LayoutIndex", "-1")
public:
    explicit TQuarvelPanel(fw::TComponent* AOwner);

private:
    void CSSChanged(fw::TObject* Sender);
};

class TQuarvelVertScrollBox : public TQuarvelCSSControl<fw::TVertScrollBox> {
    Q_OBJECT
    Q_PROPERTY(Quarvel::TQuarvelCSS* QuarvelCSS READ QuarvelCSS WRITE SetQuarvelCSS)
    Q_PROPERTY(float DefaultHeight READ DefaultHeight WRITE SetDefaultHeight)
    Q_CLASSINFO("default:DefaultHeight", "200")
    Q_PROPERTY(int LayoutIndex READ LayoutIndex WRITE SetLayoutIndex)
    Q_CLASSINFO("default:LayoutIndex", "-1")
public:
    explicit TQuarvelVertScrollBox(fw::TComponent* AOwner);
};

class TQuarvelSwitch : public TQuarvelCSSControl<fw::TSwitch> {
    Q_OBJECT
    Q_PROPERTY(Quarvel::TQuarvelCSS* QuarvelCSS READ QuarvelCSS WRITE SetQuarvelCSS)
    Q_PROPERTY(float DefaultHeight READ DefaultHeight WRITE SetDefaultHeight)
    Q_CLASSINFO("default:DefaultHeight", "40")
    Q_PROPERTY(int LayoutIndex READ LayoutIndex WRITE SetLayoutIndex)
    Q_CLASSINFO("default:LayoutIndex", "-1")
public:
    explicit TQuarvelSwitch(fw::TComponent* AOwner);
};

class TQuarvelCheckBox : public TQuarvelStyledCSSControl<fw::TCheckBox> {
    Q_OBJECT
    Q_MOC_INCLUDE("core/Quarvel.StyleController.h")
    Q_PROPERTY(Quarvel::TQuarvelCSS* QuarvelCSS READ QuarvelCSS WRITE SetQuarvelCSS)
    Q_PROPERTY(float DefaultHeight READ DefaultHeight WRITE SetDefaultHeight)
    Q_CLASSINFO("default:DefaultHeight", "30")
    Q_PROPERTY(int LayoutIndex READ LayoutIndex WRITE SetLayoutIndex)
    Q_CLASSINFO("default:LayoutIndex", "-1")
    Q_PROPERTY(Quarvel::TQuarvelStyleController* StyleController READ StyleController WRITE SetStyleController)
public:
    explicit TQuarvelCheckBox(fw::TComponent* AOwner);
};

class TQuarvelRadioButton : public TQuarvelStyledCSSControl<fw::TRadioButton> {
    Q_OBJECT
    Q_MOC_INCLUDE("core/Quarvel.StyleController.h")
    Q_PROPERTY(Quarvel::TQuarvelCSS* QuarvelCSS READ QuarvelCSS WRITE SetQuarvelCSS)
    Q_PROPERTY(float DefaultHeight READ DefaultHeight WRITE SetDefaultHeight)
    Q_CLASSINFO("default:DefaultHeight", "30")
    Q_PROPERTY(int LayoutIndex READ LayoutIndex WRITE SetLayoutIndex)
    Q_CLASSINFO("default:LayoutIndex", "-1")
    Q_PROPERTY(Quarvel::TQuarvelStyleController* StyleController READ StyleController WRITE SetStyleController)
public:
    explicit TQuarvelRadioButton(fw::TComponent* AOwner);
};

class TQuarvelTrackBar : public TQuarvelCSSControl<fw::TTrackBar> {
    Q_OBJECT
    Q_PROPERTY(Quarvel::TQuarvelCSS* QuarvelCSS READ QuarvelCSS WRITE SetQuarvelCSS)
    Q_PROPERTY(float DefaultHeight READ DefaultHeight WRITE SetDefaultHeight)
    Q_CLASSINFO("default:DefaultHeight", "40")
    Q_PROPERTY(int LayoutIndex READ LayoutIndex WRITE SetLayoutIndex)
    Q_CLASSINFO("default:LayoutIndex", "-1")
public:
    explicit TQuarvelTrackBar(fw::TComponent* AOwner);
};

class TQuarvelListBox : public TQuarvelStyledCSSControl<fw::TListBox> {
    Q_OBJECT
    Q_MOC_INCLUDE("core/Quarvel.StyleController.h")
    Q_PROPERTY(Quarvel::TQuarvelCSS* QuarvelCSS READ QuarvelCSS WRITE SetQuarvelCSS)
    Q_PROPERTY(float DefaultHeight READ DefaultHeight WRITE SetDefaultHeight)
    Q_CLASSINFO("default:DefaultHeight", "150")
    Q_PROPERTY(int LayoutIndex READ LayoutIndex WRITE SetLayoutIndex)
    Q_CLASSINFO("default:LayoutIndex", "-1")
    Q_PROPERTY(Quarvel::TQuarvelStyleController* StyleController READ StyleController WRITE SetStyleController)
    /// The image-list link stays out of the form stream: code sets it after loading.
    Q_PROPERTY(fw::TCustomImageList* Images READ Images WRITE SetImages STORED false)
public:
    explicit TQuarvelListBox(fw::TComponent* AOwner);
};

class TQuarvelComboBox : public TQuarvelStyledCSSControl<fw::TComboBox> {
    Q_OBJECT
    Q_MOC_INCLUDE("core/Quarvel.StyleController.h")
    Q_PROPERTY(Quarvel::TQuarvelCSS* QuarvelCSS READ QuarvelCSS WRITE SetQuarvelCSS)
    Q_PROPERTY(float DefaultHeight READ DefaultHeight WRITE SetDefaultHeight)
    Q_CLASSINFO("default:DefaultHeight", "35")
    Q_PROPERTY(int LayoutIndex READ LayoutIndex WRITE SetLayoutIndex)
    Q_CLASSINFO("default:LayoutIndex", "-1")
    Q_PROPERTY(Quarvel::TQuarvelStyleController* StyleController READ StyleController WRITE SetStyleController)
public:
    explicit TQuarvelComboBox(fw::TComponent* AOwner);
};

class TQuarvelSpeedButton : public TQuarvelStyledCSSControl<fw::TSpeedButton> {
    Q_OBJECT
    Q_MOC_INCLUDE("core/Quarvel.StyleController.h")
    Q_PROPERTY(Quarvel::TQuarvelCSS* QuarvelCSS READ QuarvelCSS WRITE SetQuarvelCSS)
    Q_PROPERTY(float DefaultHeight READ DefaultHeight WRITE SetDefaultHeight)
    Q_CLASSINFO("default:DefaultHeight", "35")
    Q_PROPERTY(int LayoutIndex READ LayoutIndex WRITE SetLayoutIndex)
    Q_CLASSINFO("default:LayoutIndex", "-1")
    Q_PROPERTY(Quarvel::TQuarvelStyleController* StyleController READ StyleController WRITE SetStyleController)
public:
    explicit TQuarvelSpeedButton(fw::TComponent* AOwner);
};

/// A date edit that keeps its date inside an optional range [MinDate, MaxDate]; a bound counts
/// only when it is greater than 0.
class TQuarvelDateEdit : public TQuarvelStyledCSSControl<fw::TDateEdit> {
    Q_OBJECT
    Q_MOC_INCLUDE("core/Quarvel.StyleController.h")
    Q_PROPERTY(Quarvel::TQuarvelCSS* QuarvelCSS READ QuarvelCSS WRITE SetQuarvelCSS)
    Q_PROPERTY(float DefaultHeight READ DefaultHeight WRITE SetDefaultHeight)
    Q_CLASSINFO("default:DefaultHeight", "35")
    Q_PROPERTY(int LayoutIndex READ LayoutIndex WRITE SetLayoutIndex)
    Q_CLASSINFO("default:LayoutIndex", "-1")
    Q_PROPERTY(Quarvel::TQuarvelStyleController* StyleController READ StyleController WRITE SetStyleController)
    Q_PROPERTY(double MinDate READ MinDate WRITE SetMinDate)
    Q_CLASSINFO("default:MinDate", "0")
    Q_PROPERTY(double MaxDate READ MaxDate WRITE SetMaxDate)
    Q_CLASSINFO("default:MaxDate", "0")
    Q_PROPERTY(fw::TNotifyEvent OnChange READ OnChange WRITE SetOnChange)
    Q_PROPERTY(fw::TNotifyEvent OnClosePicker READ OnClosePicker WRITE SetOnClosePicker)
public:
    explicit TQuarvelDateEdit(fw::TComponent* AOwner);

    /// By default 0 (no lower bound). Setting it moves the shown date into the range at once,
    /// except while the edit is being loaded.
    fw::TDateTime MinDate() const { return FMinDate; }
    void SetMinDate(fw::TDateTime Value);
    /// By default 0 (no upper bound). As MinDate.
    fw::TDateTime MaxDate() const { return FMaxDate; }
    void SetMaxDate(fw::TDateTime Value);

    /// The user's handlers; the stock events stay wired to the edit's own range checks.
    fw::TNotifyEvent OnChange() const { return FUserOnChange; }
    void SetOnChange(const fw::TNotifyEvent& Value) { FUserOnChange = Value; }
    fw::TNotifyEvent OnClosePicker() const { return FUserOnClosePicker; }
    void SetOnClosePicker(const fw::TNotifyEvent& Value) { FUserOnClosePicker = Value; }

    /// Bounds inclusive; an unset bound admits everything.
    bool IsDateInRange(fw::TDateTime Value) const;
    /// Raised to the lower bound, then lowered to the upper bound (which therefore wins when the
    /// bounds cross).
    fw::TDateTime ClampDate(fw::TDateTime Value) const;

    void SetDate(fw::TDateTime Value) override;

private:
    bool IsLoadingOrReading() const;
    void ReapplyDate();
    void MoveIntoRange();
    void DateChanged(fw::TObject* Sender);
    void PickerClosed(fw::TObject* Sender);

    fw::TDateTime FMinDate = 0;
    fw::TDateTime FMaxDate = 0;
    fw::TNotifyEvent FUserOnChange;
    fw::TNotifyEvent FUserOnClosePicker;
    bool FValidating = false;
};

class TQuarvelTimeEdit : public TQuarvelStyledCSSControl<fw::TTimeEdit> {
    Q_OBJECT
    Q_MOC_INCLUDE("core/Quarvel.StyleController.h")
    Q_PROPERTY(Quarvel::TQuarvelCSS* QuarvelCSS READ QuarvelCSS WRITE SetQuarvelCSS)
    Q_PROPERTY(float DefaultHeight READ DefaultHeight WRITE SetDefaultHeight)
    Q_CLASSINFO("default:DefaultHeight", "35")
    Q_PROPERTY(int LayoutIndex READ LayoutIndex WRITE SetLayoutIndex)
    Q_CLASSINFO("default:LayoutIndex", "-1")
    Q_PROPERTY(Quarvel::TQuarvelStyleController* StyleController READ StyleController WRITE SetStyleController)
public:
    explicit TQuarvelTimeEdit(fw::TComponent* AOwner);
};

class TQuarvelNumberBox : public TQuarvelStyledCSSControl<fw::TNumberBox> {
    Q_OBJECT
    Q_MOC_INCLUDE("core/Quarvel.StyleController.h")
    Q_PROPERTY(Quarvel::TQuarvelCSS* QuarvelCSS READ QuarvelCSS WRITE SetQuarvelCSS)
    Q_PROPERTY(float DefaultHeight READ DefaultHeight WRITE SetDefaultHeight)
    Q_CLASSINFO("default:DefaultHeight", "35")
    Q_PROPERTY(int LayoutIndex READ LayoutIndex WRITE SetLayoutIndex)
    Q_CLASSINFO("default:LayoutIndex", "-1")
    Q_PROPERTY(Quarvel::TQuarvelStyleController* StyleController READ StyleController WRITE SetStyleController)
public:
    explicit TQuarvelNumberBox(fw::TComponent* AOwner);

    /// The text as a number under the application's format settings; 0 when it is not one.
    double EditFloatValue() const;
    /// The text as an integer; 0 when it is not one.
    int32_t EditIntValue() const;
};

class TQuarvelColorComboBox : public TQuarvelCSSControl<fw::TColorComboBox> {
    Q_OBJECT
    Q_PROPERTY(Quarvel::TQuarvelCSS* QuarvelCSS READ QuarvelCSS WRITE SetQuarvelCSS)
    Q_PROPERTY(float DefaultHeight READ DefaultHeight WRITE SetDefaultHeight)
    Q_CLASSINFO("default:DefaultHeight", "35")
    Q_PROPERTY(int LayoutIndex READ LayoutIndex WRITE SetLayoutIndex)
    Q_CLASSINFO("default:LayoutIndex", "-1")
public:
    explicit TQuarvelColorComboBox(fw::TComponent* AOwner);
};

class TQuarvelSpinBox : public TQuarvelStyledCSSControl<fw::TSpinBox> {
    Q_OBJECT
    Q_MOC_INCLUDE("core/Quarvel.StyleController.h")
    Q_PROPERTY(Quarvel::TQuarvelCSS* QuarvelCSS READ QuarvelCSS WRITE SetQuarvelCSS)
    Q_PROPERTY(float DefaultHeight READ DefaultHeight WRITE SetDefaultHeight)
    Q_CLASSINFO("default:DefaultHeight", "35")
    Q_PROPERTY(int LayoutIndex READ LayoutIndex WRITE SetLayoutIndex)
    Q_CLASSINFO("default:LayoutIndex", "-1")
    Q_PROPERTY(Quarvel::TQuarvelStyleController* StyleController READ StyleController WRITE SetStyleController)
public:
    explicit TQuarvelSpinBox(fw::TComponent* AOwner);
};

class TQuarvelComboEdit : public TQuarvelStyledCSSControl<fw::TComboEdit> {
    Q_OBJECT
    Q_MOC_INCLUDE("core/Quarvel.StyleController.h")
    Q_PROPERTY(Quarvel::TQuarvelCSS* QuarvelCSS READ QuarvelCSS WRITE SetQuarvelCSS)
    Q_PROPERTY(float DefaultHeight READ DefaultHeight WRITE SetDefaultHeight)
    Q_CLASSINFO("default:DefaultHeight", "35")
    Q_PROPERTY(int LayoutIndex READ LayoutIndex WRITE SetLayoutIndex)
    Q_CLASSINFO("default:LayoutIndex", "-1")
    Q_PROPERTY(Quarvel::TQuarvelStyleController* StyleController READ StyleController WRITE SetStyleController)
public:
    explicit TQuarvelComboEdit(fw::TComponent* AOwner);
};

class TQuarvelLayoutContainer : public TQuarvelCSSControl<fw::TLayout> {
    Q_OBJECT
    Q_PROPERTY(Quarvel::TQuarvelCSS* QuarvelCSS READ QuarvelCSS WRITE SetQuarvelCSS)
    Q_PROPERTY(float DefaultHeight READ DefaultHeight WRITE SetDefaultHeight)
    Q_CLASSINFO("default:DefaultHeight", "100")
    Q_PROPERTY(int LayoutIndex READ LayoutIndex WRITE SetLayoutIndex)
    Q_CLASSINFO("default:LayoutIndex", "-1")
public:
    explicit TQuarvelLayoutContainer(fw::TComponent* AOwner);
};

class TQuarvelTabControl : public TQuarvelStyledCSSControl<fw::TTabControl> {
    Q_OBJECT
    Q_MOC_INCLUDE("core/Quarvel.StyleController.h")
    Q_PROPERTY(Quarvel::TQuarvelCSS* QuarvelCSS READ QuarvelCSS WRITE SetQuarvelCSS)
    Q_PROPERTY(float DefaultHeight READ DefaultHeight WRITE SetDefaultHeight)
    Q_CLASSINFO("default:DefaultHeight", "200")
    Q_PROPERTY(int LayoutIndex READ LayoutIndex WRITE SetLayoutIndex)
    Q_CLASSINFO("default:LayoutIndex", "-1")
    Q_PROPERTY(Quarvel::TQuarvelStyleController* StyleController READ StyleController WRITE SetStyleController)
public:
    explicit TQuarvelTabControl(fw::TComponent* AOwner);
};

/// Registers the twenty-two CSS-aware stock controls with the form streams. Calling it again
/// does nothing new.
void RegisterCSSControlClasses();

} // namespace Quarvel
