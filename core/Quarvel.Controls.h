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
        // The OnResize handler that the inherited Resize runs may free the control.
        const fw::TLiveGuard<fw::TControl> Alive(this);
        TBase::Resize();
        if (Alive)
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
    /// True when the label wraps its text: "text-wrap", AutoWrap or word wrap.
    bool WrapsText() const;
    /// The height the wrapped text needs at the label's width, padding included, and never less
    /// than DefaultHeight.
    float WrappedTextHeight() const;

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

/// The CSS-aware edit with adornments: an image at the left end of the text (its own bitmap or
/// an image from a list, optionally tinted) and a clickable link text at the right end. Both are
/// child controls of the edit, made when first needed; the edit moves the left and right margins
/// of its style's "content" part so that typed text never runs under them.
class TQuarvelEdit : public TQuarvelStyledCSSControl<fw::TEdit> {
    Q_OBJECT
    Q_MOC_INCLUDE("core/Quarvel.StyleController.h")
    Q_PROPERTY(Quarvel::TQuarvelCSS* QuarvelCSS READ QuarvelCSS WRITE SetQuarvelCSS)
    Q_PROPERTY(float DefaultHeight READ DefaultHeight WRITE SetDefaultHeight)
    Q_CLASSINFO("default:DefaultHeight", "38")
    Q_PROPERTY(int LayoutIndex READ LayoutIndex WRITE SetLayoutIndex)
    Q_CLASSINFO("default:LayoutIndex", "-1")
    Q_PROPERTY(Quarvel::TQuarvelStyleController* StyleController READ StyleController WRITE SetStyleController)
    Q_PROPERTY(fw::TBitmap* LeftImage READ LeftImage WRITE SetLeftImage)
    Q_CLASSINFO("stored:LeftImage", "IsLeftImageStored")
    Q_PROPERTY(fw::TCustomImageList* Images READ Images WRITE SetImages)
    Q_PROPERTY(int ImageIndex READ ImageIndex WRITE SetImageIndex)
    Q_CLASSINFO("default:ImageIndex", "-1")
    Q_PROPERTY(float ImageSize READ ImageSize WRITE SetImageSize)
    Q_CLASSINFO("default:ImageSize", "20")
    Q_PROPERTY(float ImageSpacing READ ImageSpacing WRITE SetImageSpacing)
    Q_CLASSINFO("default:ImageSpacing", "8")
    Q_PROPERTY(uint ImageTintColor READ ImageTintColor WRITE SetImageTintColor)
    Q_CLASSINFO("default:ImageTintColor", "0")
    Q_PROPERTY(QString LinkText READ LinkText WRITE SetLinkText)
    Q_PROPERTY(QString LinkURL READ LinkURL WRITE SetLinkURL)
    Q_PROPERTY(uint LinkColor READ LinkColor WRITE SetLinkColor)
    Q_CLASSINFO("default:LinkColor", "$FF1A73E8")
    Q_PROPERTY(float LinkSpacing READ LinkSpacing WRITE SetLinkSpacing)
    Q_CLASSINFO("default:LinkSpacing", "8")
    Q_PROPERTY(fw::TNotifyEvent OnLinkClick READ OnLinkClick WRITE SetOnLinkClick)
    Q_PROPERTY(fw::TNotifyEvent OnLinkOpenFailed READ OnLinkOpenFailed WRITE SetOnLinkOpenFailed)
    Q_PROPERTY(fw::TNotifyEvent OnImageClick READ OnImageClick WRITE SetOnImageClick)
public:
    explicit TQuarvelEdit(fw::TComponent* AOwner);
    ~TQuarvelEdit() override;

    /// The edit's own left image. Owned; empty by default and then not stored. The setter
    /// copies; any change of its pixels prepares the shown image again.
    fw::TBitmap* LeftImage() const { return FLeftImage.get(); }
    void SetLeftImage(fw::TBitmap* Value);
    Q_INVOKABLE bool IsLeftImageStored() const;
    /// The list the left image comes from; it wins over LeftImage while ImageIndex is valid.
    /// By default none; cleared when the list is freed.
    fw::TCustomImageList* Images() const { return FImages; }
    void SetImages(fw::TCustomImageList* Value);
    /// By default -1 (no list image).
    int32_t ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int32_t Value);
    /// The image's side in logical pixels. By default 20; negative values are stored as 0, and 0
    /// hides the image.
    float ImageSize() const { return FImageSize; }
    void SetImageSize(float Value);
    /// The gap between the image and the text. By default 8; negative values are stored as 0.
    float ImageSpacing() const { return FImageSpacing; }
    void SetImageSpacing(float Value);
    /// Paints every visible pixel of the image in this colour, keeping its alpha. By default 0
    /// (the image's own colours).
    fw::TAlphaColor ImageTintColor() const { return FImageTintColor; }
    void SetImageTintColor(fw::TAlphaColor Value);
    /// The clickable text at the right end. By default empty (no link).
    const QString& LinkText() const { return FLinkText; }
    void SetLinkText(const QString& Value);
    /// The address the link opens. By default empty; setting it updates nothing.
    const QString& LinkURL() const { return FLinkURL; }
    void SetLinkURL(const QString& Value) { FLinkURL = Value; }
    /// By default $FF1A73E8. Recolours the link at once without moving anything.
    fw::TAlphaColor LinkColor() const { return FLinkColor; }
    void SetLinkColor(fw::TAlphaColor Value);
    /// The gap between the text and the link. By default 8; negative values are stored as 0.
    float LinkSpacing() const { return FLinkSpacing; }
    void SetLinkSpacing(float Value);
    /// A click on the link calls this instead of opening LinkURL.
    fw::TNotifyEvent OnLinkClick() const { return FOnLinkClick; }
    void SetOnLinkClick(const fw::TNotifyEvent& Value) { FOnLinkClick = Value; }
    /// Fires when OpenLink could not open LinkURL (refused scheme or no handler).
    fw::TNotifyEvent OnLinkOpenFailed() const { return FOnLinkOpenFailed; }
    void SetOnLinkOpenFailed(const fw::TNotifyEvent& Value) { FOnLinkOpenFailed = Value; }
    /// A click on the image. While it is assigned the image takes pointer input.
    fw::TNotifyEvent OnImageClick() const { return FOnImageClick; }
    void SetOnImageClick(const fw::TNotifyEvent& Value);

    /// Opens the trimmed LinkURL through ShellOpenLink; an empty address does nothing and
    /// returns false. A failure also fires OnLinkOpenFailed.
    bool OpenLink();
    /// What a click on the link does: OnLinkClick when assigned, else OpenLink for a non-blank
    /// LinkURL.
    void LinkClicked(fw::TObject* Sender);
    /// True when the list gives an image (Images set, ImageIndex inside it), else when LeftImage
    /// has pixels.
    bool HasLeftImage() const;
    /// Places, shows and hides the adornments and moves the text area's margins to make room
    /// for them. Setters, resizing, style loading and painting call it.
    virtual void UpdateAdornments();

    void Loaded() override;

protected:
    void Notification(fw::TComponent* AComponent, fw::TOperation Operation) override;
    void Painting() override;
    void Resize() override;
    void RealignButtonsContainer() override;

private:
    /// The style's text area, or nullptr before a style is loaded.
    fw::TControl* FindTextContent() const;
    /// True when Images is set and ImageIndex lies inside it.
    bool HasListImage() const;
    /// Fills Target with the image to show: the list's image at the scene's pixel size, or a copy
    /// of LeftImage; then applies the tint.
    void PrepareImage(fw::TBitmap* Target, bool FromList);
    void TintImage(fw::TBitmap* Target) const;
    /// Remembers the style's text area and its own margins when either is new to the edit.
    void TrackTextContent();
    float PlaceImage(bool ShowImage, bool UseGlyph, float LeftEdge);
    float PlaceLink(bool ShowLink, float RightEdge);
    void PlaceAdornment(fw::TControl* Adornment, const fw::TRectF& Bounds);
    void ApplyTextMargins(float LeftExtra, float RightExtra);
    fw::TGlyph* GlyphCtrl();
    fw::TImage* ImageCtrl();
    fw::TText* LinkCtrl();
    /// Marks the shown image for preparing again and updates.
    void ImageChanged();
    void LeftImageChanged(fw::TObject* Sender);
    void ImageClicked(fw::TObject* Sender);
    void LinkMouseEnter(fw::TObject* Sender);
    void LinkMouseLeave(fw::TObject* Sender);

    std::unique_ptr<fw::TBitmap> FLeftImage;
    fw::TCustomImageList* FImages = nullptr;
    int32_t FImageIndex = -1;
    float FImageSize = 20;
    float FImageSpacing = 8;
    fw::TAlphaColor FImageTintColor = 0;
    QString FLinkText;
    QString FLinkURL;
    fw::TAlphaColor FLinkColor = 0xFF1A73E8;
    float FLinkSpacing = 8;
    fw::TNotifyEvent FOnLinkClick;
    fw::TNotifyEvent FOnLinkOpenFailed;
    fw::TNotifyEvent FOnImageClick;

    // The adornments: owned and parented by the edit, never stored.
    QPointer<fw::TImage> FImageCtrl;
    QPointer<fw::TGlyph> FGlyphCtrl;
    QPointer<fw::TText> FLinkCtrl;
    bool FImageDirty = true;
    // The style's text area and the margins it had from the style and from the edit.
    QPointer<fw::TControl> FTextContent;
    float FBaseMarginLeft = 0;
    float FBaseMarginRight = 0;
    float FAppliedMarginLeft = 0;
    float FAppliedMarginRight = 0;
    bool FRealigningAdornments = false;
    // The link's measured width and what it was measured for.
    QString FLinkMeasureKey;
    float FLinkWidth = 0;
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
