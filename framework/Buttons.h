#pragma once
// The stock push buttons: TCustomButton with its caption, image, modal result, default and
// cancel roles and sticky pressed state; TButton ("buttonstyle") and the flat TSpeedButton
// ("speedbuttonstyle"), which takes no focus and can form a group of sticky buttons.

#include "framework/ImageList.h"
#include "framework/Label.h"
#include "framework/Platform.h"

#include <memory>

namespace fw {

class TCustomButton : public TTextControl, public IGlyph {
    Q_OBJECT
    Q_CLASSINFO("default:CanFocus", "true")
    Q_CLASSINFO("default:AutoCapture", "true")
    Q_PROPERTY(int ModalResult READ ModalResult WRITE SetModalResult)
    Q_CLASSINFO("default:ModalResult", "0")
    Q_PROPERTY(bool Default READ Default WRITE SetDefault)
    Q_CLASSINFO("default:Default", "false")
    Q_PROPERTY(bool Cancel READ Cancel WRITE SetCancel)
    Q_CLASSINFO("default:Cancel", "false")
    Q_PROPERTY(bool StaysPressed READ StaysPressed WRITE SetStaysPressed)
    Q_CLASSINFO("default:StaysPressed", "false")
    Q_PROPERTY(bool IsPressed READ IsPressed WRITE SetIsPressed)
    Q_CLASSINFO("default:IsPressed", "false")
    Q_PROPERTY(fw::TCustomImageList* Images READ Images WRITE SetImages)
    Q_PROPERTY(int ImageIndex READ ImageIndex WRITE SetImageIndex)
    Q_CLASSINFO("default:ImageIndex", "-1")
public:
    explicit TCustomButton(TComponent* AOwner);
    ~TCustomButton() override;

    /// What a click sets the form's ModalResult to before OnClick runs (so a handler can still
    /// refuse by setting it back to mrNone). By default mrNone: the form is left alone.
    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult Value) { FModalResult = Value; }
    /// Return pressed anywhere on the form clicks the button, unless the focused control used
    /// the key. By default false.
    bool Default() const { return FDefault; }
    void SetDefault(bool Value) { FDefault = Value; }
    /// Escape pressed anywhere on the form clicks the button. By default false.
    bool Cancel() const { return FCancel; }
    void SetCancel(bool Value) { FCancel = Value; }
    /// Each click toggles IsPressed. By default false; switching it off releases the button.
    bool StaysPressed() const { return FStaysPressed; }
    void SetStaysPressed(bool Value);
    /// Whether the button shows pressed (with StaysPressed). By default false.
    bool IsPressed() const { return FIsPressed; }
    virtual void SetIsPressed(bool Value);

    /// The list ImageIndex reads from. By default none; cleared when the list is freed.
    TCustomImageList* Images() const;
    void SetImages(TCustomImageList* Value) override;
    /// The image shown left of the caption (centred without one). By default -1: none.
    int32_t ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int32_t Value) override;
    int32_t GetImageIndex() const override { return FImageIndex; }
    TCustomImageList* GetImages() const override { return Images(); }

    /// Sets the form's ModalResult (when not mrNone), toggles IsPressed with StaysPressed, then
    /// runs OnClick or the action.
    void Click() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y) override;
    void MouseMove(TShiftState Shift, float X, float Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, float X, float Y) override;
    /// Return and Space click the focused button.
    void KeyDown(uint16_t& Key, QChar& KeyChar, TShiftState Shift) override;
    /// Return clicks a Default button and Escape a Cancel one.
    void DialogKey(uint16_t& Key, TShiftState Shift) override;
    void DoEnter() override;
    void DoExit() override;
    void DoMouseEnter() override;
    void DoMouseLeave() override;

    /// Where the image goes, in local coordinates; empty when none is shown.
    TRectF ImageRect() const;

protected:
    void ApplyStyle() override;
    void FreeStyle() override;
    void AfterPaint() override;
    void Resize() override;
    void EnabledChanged() override;
    void DoTextChanged() override;
    TSizeF GetDefaultSize() const override { return { 80, 22 }; }
    /// Whether the button shows its focus ring while focused.
    virtual bool ShowsFocusRing() const { return true; }
    /// Whether a click may release a sticky button that is pressed.
    virtual bool CanReleaseOnClick() const { return true; }
    /// Shows the style parts of the current state: pressed, hot, focused.
    void UpdateLook();

private:
    void ImagesChanged(TObject* Sender);
    void PlaceText();
    bool ShowsImage() const;

    TModalResult FModalResult = mrNone;
    bool FDefault = false;
    bool FCancel = false;
    bool FStaysPressed = false;
    bool FIsPressed = false;
    bool FPointerInside = false;
    bool FFocusShown = false;
    std::unique_ptr<TImageLink> FImageLink;
    int32_t FImageIndex = -1;
    TRectF FTextMargins;
};

class TButton : public TCustomButton {
    Q_OBJECT
public:
    explicit TButton(TComponent* AOwner);
};

/// A flat button for tool bars. It takes no focus; with a GroupName, pressing one sticky button
/// of the group releases the others of the same form.
class TSpeedButton : public TCustomButton {
    Q_OBJECT
    Q_CLASSINFO("default:CanFocus", "false")
    Q_PROPERTY(QString GroupName READ GroupName WRITE SetGroupName)
public:
    explicit TSpeedButton(TComponent* AOwner);

    /// Empty by default: no group.
    const QString& GroupName() const { return FGroupName; }
    void SetGroupName(const QString& Value) { FGroupName = Value; }
    void SetIsPressed(bool Value) override;

protected:
    bool ShowsFocusRing() const override { return false; }
    /// A pressed button of a group stays pressed until another of the group is pressed.
    bool CanReleaseOnClick() const override { return FGroupName.isEmpty(); }
    TSizeF GetDefaultSize() const override { return { 23, 22 }; }

private:
    QString FGroupName;
};

} // namespace fw
