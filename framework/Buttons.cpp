/*
 * Gives buttons their press, hover, focus and image behaviour on top of a loaded style. Input and
 * state handlers record what changed and call UpdateLook, which alone decides which of the
 * "pressed", "hot" and "focus" parts show. Changes of size, caption, image or style go through
 * PlaceText, which shifts the caption clear of the image that AfterPaint draws. Mouse and key
 * presses first run the inherited handler, which may free the button, so a guard is checked before
 * any member is touched again. Speed buttons add groups in which pressing one releases the others.
 */
#include "framework/Buttons.h"

#include "framework/ButtonStyles.h"
#include "framework/Forms.h"
#include "framework/Shapes.h"

#include <QPointer>

#include <algorithm>

namespace fw {

namespace {

// Room kept around the image inside the face.
constexpr float ImageInset = 4;
// The largest image a button shows, whatever its height.
constexpr float MaxImageSide = 32;

} // namespace

// ---------------------------------------------------------------- TCustomButton

TCustomButton::TCustomButton(TComponent* AOwner)
    : TTextControl(AOwner, TTextAlign::Center)
    , FImageLink(std::make_unique<TImageLink>())
{
    // Only the first button made does any work here; later calls find the styles registered.
    RegisterButtonStyles();
    SetSize(GetDefaultSize());
    SetCanFocus(true);
    SetAutoCapture(true);
    FImageLink->SetOnChange(TNotifyEvent(this, &TCustomButton::ImagesChanged));
}

TCustomButton::~TCustomButton() = default;

// Turning this off also releases the button, since a click could no longer toggle it back up.
void TCustomButton::SetStaysPressed(bool Value)
{
    if (FStaysPressed == Value)
        return;
    FStaysPressed = Value;
    if (!Value)
        SetIsPressed(false);
}

void TCustomButton::SetIsPressed(bool Value)
{
    if (FIsPressed == Value)
        return;
    FIsPressed = Value;
    UpdateLook();
}

TCustomImageList* TCustomButton::Images() const
{
    return FImageLink->Images();
}

void TCustomButton::SetImages(TCustomImageList* Value)
{
    if (Images() == Value)
        return;
    FImageLink->SetImages(Value);
    PlaceText();
    Repaint();
}

void TCustomButton::SetImageIndex(int32_t Value)
{
    if (FImageIndex == Value)
        return;
    FImageIndex = Value;
    FImageLink->SetImageIndex(Value);
    PlaceText();
    Repaint();
}

void TCustomButton::ImagesChanged(TObject*)
{
    PlaceText();
    Repaint();
}

// The form's modal result and the pressed state are set before the inherited Click, so code run
// from there sees both. That call stays last: nothing touches the button afterwards.
void TCustomButton::Click()
{
    if (ComponentState().testFlag(csDesigning))
        return;
    if (FModalResult != mrNone)
        if (auto* Form = dynamic_cast<TCommonCustomForm*>(Root()))
            Form->SetModalResult(FModalResult);
    if (FStaysPressed && (!FIsPressed || CanReleaseOnClick()))
        SetIsPressed(!FIsPressed);
    TTextControl::Click();
}

void TCustomButton::MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y)
{
    QPointer<TCustomButton> Guard(this);
    TTextControl::MouseDown(Button, Shift, X, Y);
    if (!Guard || Button != mbLeft)
        return;
    // Set by hand because UpdateLook shows a press only while the pointer counts as inside, and no
    // MouseMove need have come yet.
    FPointerInside = true;
    UpdateLook();
}

void TCustomButton::MouseMove(TShiftState Shift, float X, float Y)
{
    QPointer<TCustomButton> Guard(this);
    TTextControl::MouseMove(Shift, X, Y);
    if (!Guard || !Pressed())
        return;
    // The face shows pressed only while the pointer is over it, as the release would click.
    const bool Inside = PointInObjectLocal(X, Y);
    if (Inside == FPointerInside)
        return;
    FPointerInside = Inside;
    UpdateLook();
}

void TCustomButton::MouseUp(TMouseButton Button, TShiftState Shift, float X, float Y)
{
    QPointer<TCustomButton> Guard(this);
    TTextControl::MouseUp(Button, Shift, X, Y);
    if (!Guard)
        return;
    FPointerInside = false;
    UpdateLook();
}

void TCustomButton::KeyDown(uint16_t& Key, QChar& KeyChar, TShiftState Shift)
{
    QPointer<TCustomButton> Guard(this);
    TTextControl::KeyDown(Key, KeyChar, Shift);
    if (!Guard)
        return;
    if (Key == vkReturn || Key == vkSpace || KeyChar == QLatin1Char(' ')) {
        // The key is marked as used before Click, which may run code that frees the button or
        // closes its form.
        Key = 0;
        KeyChar = QChar();
        Click();
    }
}

void TCustomButton::DialogKey(uint16_t& Key, TShiftState Shift)
{
    QPointer<TCustomButton> Guard(this);
    TTextControl::DialogKey(Key, Shift);
    // A Key of 0 has already been used by the inherited handler; with Alt or Ctrl held, Return and
    // Escape are left to others.
    if (!Guard || Key == 0 || Shift & (TShiftState(ssAlt) | ssCtrl))
        return;
    if ((FDefault && Key == vkReturn) || (FCancel && Key == vkEscape)) {
        Key = 0;
        Click();
    }
}

void TCustomButton::DoEnter()
{
    // The flag and the look are updated first, so the inherited call can be the last thing done.
    FFocusShown = true;
    UpdateLook();
    TTextControl::DoEnter();
}

void TCustomButton::DoExit()
{
    FFocusShown = false;
    UpdateLook();
    TTextControl::DoExit();
}

void TCustomButton::DoMouseEnter()
{
    TTextControl::DoMouseEnter();
    UpdateLook();
}

void TCustomButton::DoMouseLeave()
{
    TTextControl::DoMouseLeave();
    UpdateLook();
}

void TCustomButton::EnabledChanged()
{
    TTextControl::EnabledChanged();
    UpdateLook();
}

// Works out the whole look afresh from the current state, so it can be called at any time and in
// any order. Parts the style lacks are skipped: the speed button's look, for one, has no "focus".
void TCustomButton::UpdateLook()
{
    if (ComponentState().testFlag(csDestroying))
        return;
    // A button held down by FIsPressed shows pressed wherever the pointer is; a mouse press counts
    // only while over the button.
    const bool Down = FIsPressed || (Pressed() && FPointerInside);
    SetStylePartVisible(this, QStringLiteral("pressed"), Down);
    // A press dragged off the button shows neither pressed nor hot.
    const bool Hot = !Down && IsMouseOver() && (!Pressed() || FPointerInside) && AbsoluteEnabled();
    SetStylePartVisible(this, QStringLiteral("hot"), Hot);
    SetStylePartVisible(this, QStringLiteral("focus"), FFocusShown && ShowsFocusRing());
    Repaint();
}

void TCustomButton::ApplyStyle()
{
    TTextControl::ApplyStyle();
    // The style's own margins are remembered before PlaceText overwrites them. PlaceText starts
    // from this copy each time, so repeated calls do not push the caption further and further
    // right.
    if (TText* T = TextObject())
        FTextMargins = T->Margins()->Rect();
    PlaceText();
    // A newly built style starts with its state parts hidden, so a button already pressed or
    // focused has to show them again.
    UpdateLook();
}

void TCustomButton::FreeStyle()
{
    FTextMargins = TRectF();
    TTextControl::FreeStyle();
}

void TCustomButton::Resize()
{
    const TLiveGuard<TCustomButton> Alive(this);
    TTextControl::Resize();
    if (!Alive)
        return; // its OnResize handler freed it
    PlaceText();
}

void TCustomButton::DoTextChanged()
{
    TTextControl::DoTextChanged();
    PlaceText();
}

// FImageIndex is not clamped when set, so an index past the end just shows nothing until the list
// grows to reach it.
bool TCustomButton::ShowsImage() const
{
    const TCustomImageList* List = Images();
    return List && FImageIndex >= 0 && FImageIndex < List->Count();
}

TRectF TCustomButton::ImageRect() const
{
    if (!ShowsImage())
        return {};
    // A button 30 high gets a 22-pixel image at Top 4; one 60 high is capped at 32, with Top 14.
    // At 8 or less the side is 0 and no image is drawn.
    const float Side = std::min(MaxImageSide, std::max(0.0f, Height() - 2 * ImageInset));
    const float Top = (Height() - Side) / 2;
    // Alone, the image takes the middle; with a caption, the left end.
    const float Left = Text().isEmpty() ? (Width() - Side) / 2 : ImageInset;
    return { Left, Top, Left + Side, Top + Side };
}

// With an image and a caption, the caption moves right of the image.
void TCustomButton::PlaceText()
{
    TText* T = TextObject();
    if (!T)
        return;
    TRectF Margins = FTextMargins;
    const TRectF Image = ImageRect();
    // With that 22-pixel image, Right is 26, so a caption whose style margin is 4 starts at 30. A
    // wider style margin wins.
    if (!Image.IsEmpty() && !Text().isEmpty())
        Margins.Left = std::max(Margins.Left, Image.Right + ImageInset);
    T->Margins()->SetRect(Margins);
}

void TCustomButton::AfterPaint()
{
    TTextControl::AfterPaint();
    TCanvas* C = Canvas();
    const TRectF R = ImageRect();
    if (!C || R.IsEmpty())
        return;
    // The image is not part of the loaded style, so ApplyEnabledLook does not dim it; it is dimmed
    // here by the same amount.
    const float Dim = AbsoluteEnabled() ? 1.0f : DisabledOpacity;
    // Images() cannot be null here: ImageRect is empty unless ShowsImage found a list.
    Images()->Draw(C, R, FImageIndex, Dim); // the canvas applies AbsoluteOpacity
}

// ---------------------------------------------------------------- TButton

TButton::TButton(TComponent* AOwner)
    : TCustomButton(AOwner)
{
}

// ---------------------------------------------------------------- TSpeedButton

TSpeedButton::TSpeedButton(TComponent* AOwner)
    : TCustomButton(AOwner)
{
    SetSize(GetDefaultSize());
    // Undoes the focus that the base constructor turned on.
    SetCanFocus(false);
}

void TSpeedButton::SetIsPressed(bool Value)
{
    if (IsPressed() == Value)
        return;
    TCustomButton::SetIsPressed(Value);
    // While loading, each button keeps the state it is given, whatever the others in its group
    // hold.
    if (!Value || FGroupName.isEmpty() || ComponentState().testFlag(csLoading))
        return;
    // The group spans the whole tree this button belongs to, not just its siblings. The calls
    // below pass false and so return at the check above, which keeps them from spreading through
    // the group again.
    for (TControl* C : ControlsOfTree(this)) {
        auto* Other = dynamic_cast<TSpeedButton*>(C);
        if (Other && Other != this && Other->FGroupName == FGroupName)
            Other->SetIsPressed(false);
    }
}

} // namespace fw

#include "moc_Buttons.cpp"
