// The colour button: its settings and theming, drawing, input, and the dialog it opens.

#include "dialogs/Quarvel.ColorDialog.h"

#include "core/Quarvel.Layout.h"
#include "core/Quarvel.StyleController.Link.h"
#include "core/Quarvel.StyleController.h"

#include "framework/Bitmap.h"
#include "framework/Canvas.h"
#include "framework/FormStreams.h"
#include "framework/Messages.h"
#include "framework/Reflection.h"
#include "framework/SysUtils.h"

#include <algorithm>

namespace Quarvel {

namespace {

// Implements a button that shows a colour swatch with optional text and arrow, and lets the user
// pick a new colour in a dialog. Settings and style changes end in a repaint; theme colours are
// cached in FThemeBack and FThemeText, and the Effective methods choose between them and the
// button's own colours when Paint runs. A click or key press goes through ShowDialog, which opens
// the dialog asynchronously, and DialogClosed stores the accepted colour and raises the change
// event. Because the dialog may outlive the button, its callback checks a liveness token, and
// removal notifications clear the dialog pointers.
constexpr float ButtonFontSize = 14;
constexpr float SwatchInset = 5;
constexpr float ColorDialogTextGap = 8;
constexpr float TextRightRoom = 6;
constexpr fw::TAlphaColor CheckerLight = 0xFFFFFFFF;
constexpr fw::TAlphaColor CheckerDark = 0xFFD6D6D6;
// Alpha values out of 255, applied to the text or theme text colour so that frame, tints and arrow
// follow it: 64 is about a quarter, 13 about 5 percent.
constexpr uint8_t FrameAlpha = 64;
constexpr uint8_t BackgroundTintAlpha = 13;
constexpr uint8_t PressedAlpha = 38;
constexpr uint8_t HotAlpha = 20;
constexpr uint8_t ArrowAlpha = 176;

} // namespace

TQuarvelColorButton::TQuarvelColorButton(fw::TComponent* AOwner)
    : fw::TControl(AOwner)
    , TQuarvelCSSClient(this, TQuarvelIndexWrite::iwGridRefresh)
    , FFont(std::make_unique<fw::TFont>())
{
    HearRemovalsOnly();
    // The size is set before the change handler is attached, so it does not trigger FontChanged
    // during construction.
    FFont->SetSize(ButtonFontSize);
    FFont->SetOnChanged(fw::TNotifyEvent(this, &TQuarvelColorButton::FontChanged));
    // The returned ID is kept because the destructor needs it to unsubscribe.
    FStyleChangedID = fw::TMessageManager::DefaultManager().SubscribeToMessage(
        typeid(fw::TStyleChangedMessage), fw::TMessageListenerMethod(this, &TQuarvelColorButton::StyleChangedHandler));
    SetCanFocus(true);
    SetTabStop(true);
    SetHitTest(true);
    SetCursor(fw::crHandPoint);
    SetSize(160, 36);
}

TQuarvelColorButton::~TQuarvelColorButton()
{
    // Comes first, so a dialog that closes from here on finds the token dead and does not call
    // into a button that is being torn down.
    FAlive.Invalidate();
    fw::TMessageManager::DefaultManager().Unsubscribe(typeid(fw::TStyleChangedMessage), FStyleChangedID);
    if (FColorDialog) {
        RemoveFreeNotification(FColorDialog);
        FColorDialog = nullptr;
    }
    FChecker.reset();
    // Detaches the handler before the members go, so a late font change cannot call FontChanged.
    FFont->SetOnChanged(fw::TNotifyEvent());
}

bool TQuarvelColorButton::IsLoading() const
{
    return ComponentState().testFlag(fw::csLoading);
}

bool TQuarvelColorButton::IsDestroying() const
{
    return ComponentState().testFlag(fw::csDestroying);
}

void TQuarvelColorButton::Loaded()
{
    fw::TControl::Loaded();
    // Style messages and root changes are ignored while loading, so the theme colours are fetched
    // here once the properties are in place.
    ApplyThemeColors();
}

// ---------------------------------------------------------------- settings

void TQuarvelColorButton::SetColor(fw::TAlphaColor Value)
{
    if (FColor == Value)
        return;
    FColor = Value;
    Repaint();
    // Streaming in a colour is not a change, so no event is raised. DoChanged stays the last step,
    // leaving nothing to touch the button after the user's handler has run.
    if (!IsLoading())
        DoChanged();
}

void TQuarvelColorButton::SetCaption(const QString& Value)
{
    FCaption = Value;
    Repaint();
}

void TQuarvelColorButton::SetShowText(bool Value)
{
    FShowText = Value;
    Repaint();
}

void TQuarvelColorButton::SetShowArrow(bool Value)
{
    FShowArrow = Value;
    Repaint();
}

void TQuarvelColorButton::SetCornerRadius(float Value)
{
    // A negative radius is ignored and the previous one stays; 0 is valid and gives square
    // corners.
    if (Value < 0)
        return;
    FCornerRadius = Value;
    Repaint();
}

void TQuarvelColorButton::SetBackgroundColor(fw::TAlphaColor Value)
{
    FBackgroundColor = Value;
    Repaint();
}

void TQuarvelColorButton::SetBorderColor(fw::TAlphaColor Value)
{
    FBorderColor = Value;
    Repaint();
}

void TQuarvelColorButton::SetTextColor(fw::TAlphaColor Value)
{
    FTextColor = Value;
    Repaint();
}

void TQuarvelColorButton::SetAccentStyle(TQuarvelButtonStyle Value)
{
    FAccentStyle = Value;
    Repaint();
}

void TQuarvelColorButton::SetAccentColor(fw::TAlphaColor Value)
{
    FAccentColor = Value;
    Repaint();
}

void TQuarvelColorButton::SetFollowStyle(bool Value)
{
    if (FFollowStyle == Value)
        return;
    FFollowStyle = Value;
    ApplyThemeColors();
}

void TQuarvelColorButton::SetFont(fw::TFont* Value)
{
    // Copies into the button's own font object, so the caller keeps its own, and the change
    // handler attached to FFont stays in place.
    if (Value)
        FFont->Assign(Value);
}

void TQuarvelColorButton::FontChanged(fw::TObject*)
{
    Repaint();
}

void TQuarvelColorButton::SetColorDialog(TQuarvelColorDialog* Value)
{
    if (FColorDialog == Value)
        return;
    // The old dialog's notification is withdrawn before the pointer is replaced. The new one is
    // registered so that Notification can clear the pointer when that dialog is destroyed.
    if (FColorDialog)
        RemoveFreeNotification(FColorDialog);
    FColorDialog = Value;
    if (FColorDialog)
        FreeNotification(FColorDialog);
}

void TQuarvelColorButton::Notification(fw::TComponent* AComponent, fw::TOperation Operation)
{
    fw::TControl::Notification(AComponent, Operation);
    if (Operation != fw::opRemove || !AComponent)
        return;
    FStyleController.Removed(AComponent, Operation);
    if (AComponent == FColorDialog)
        FColorDialog = nullptr;
    // The button's own dialog can be destroyed separately too; with the pointer cleared, Dialog
    // creates a new one at the next opening.
    if (AComponent == FOwnDialog)
        FOwnDialog = nullptr;
}

// ---------------------------------------------------------------- theming

void TQuarvelColorButton::SetStyleController(TQuarvelStyleController* Value)
{
    // Clearing the controller returns here, so colours and radius already taken from the earlier
    // one stay in the fields.
    if (!FStyleController.Set(Value) || !Value)
        return;
    if (!IsDestroying())
        ApplyColorButtonStyles();
}

void TQuarvelColorButton::StyleControllerChanged(fw::TObject*)
{
    if (IsDestroying())
        return;
    ApplyColorButtonStyles();
}

void TQuarvelColorButton::ApplyColorButtonStyles()
{
    // Copies the controller's picker settings over the button's own fields. A colour of 0 or a
    // negative radius means "not set" and leaves the field alone, whereas a radius of 0 is taken
    // over. The fields are written directly, and ApplyThemeColors at the end does the repaint for
    // all of them.
    if (!FStyleController)
        return;
    const TQuarvelColorPickerStyles* Group = FStyleController->ColorPickerStyles();
    if (Group->AccentColor() != 0) {
        FAccentColor = Group->AccentColor();
        // A group accent has to switch the style as well, since FAccentColor is the colour
        // belonging to the custom style.
        FAccentStyle = TQuarvelButtonStyle::bsCustomColour;
    }
    if (Group->BorderColor() != 0)
        FBorderColor = Group->BorderColor();
    if (Group->CornerRadius() >= 0)
        FCornerRadius = Group->CornerRadius();
    FStyleController->ApplyFont(this);
    ApplyThemeColors();
}

void TQuarvelColorButton::ApplyThemeColors()
{
    if (IsDestroying())
        return;
    // Refreshes the two cached theme colours. A FThemeText of 0 means there is no theme colour to
    // follow, and the Effective methods then fall back to the button's own settings.
    GetThemeColors(this, FFollowStyle, FThemeBack, FThemeText);
    Repaint();
}

void TQuarvelColorButton::StyleChangedHandler(fw::TObject*, fw::TMessageBase* Message)
{
    // The message reaches every subscriber, so changes that do not concern this control are
    // filtered out.
    if (IsLoading() || IsDestroying() || !IsStyleChangeForControl(this, Message))
        return;
    ApplyThemeColors();
}

void TQuarvelColorButton::DoRootChanged()
{
    // A new form may bring another style.
    if (!IsLoading())
        ApplyThemeColors();
}

fw::TAlphaColor TQuarvelColorButton::EffectiveTextColor() const
{
    return FFollowStyle && FThemeText != 0 ? FThemeText : FTextColor;
}

fw::TAlphaColor TQuarvelColorButton::EffectiveFrameColor() const
{
    return FFollowStyle && FThemeText != 0 ? ColorWithAlpha(FThemeText, FrameAlpha) : FBorderColor;
}

fw::TAlphaColor TQuarvelColorButton::EffectiveBackground() const
{
    // Unlike text and frame, a background set on the button wins over the theme; the faint tint is
    // used just when none is set.
    if (FBackgroundColor == 0 && FFollowStyle && FThemeText != 0)
        return ColorWithAlpha(FThemeText, BackgroundTintAlpha);
    return FBackgroundColor;
}

fw::TAlphaColor TQuarvelColorButton::EffectiveAccentColor() const
{
    const fw::TAlphaColor Accent = GetButtonStyleColor(FAccentStyle, FStyleController, FAccentColor);
    // A named accent with a contrast below 2 to 1 against the theme background would hardly show
    // as a focus frame, so the theme's text colour replaces it. A custom accent is kept as chosen.
    if (FFollowStyle && FAccentStyle != TQuarvelButtonStyle::bsCustomColour && FThemeBack != 0
        && ContrastRatio(Accent, FThemeBack) < 2.0f)
        return FThemeText;
    return Accent;
}

// ---------------------------------------------------------------- drawing

fw::TRectF TQuarvelColorButton::SwatchRect() const
{
    const fw::TBounds* P = Padding();
    const float H = Height();
    if (FShowText) {
        // With text shown the swatch is a square whose side follows from the height. At the
        // initial 160 by 36 and no padding, E is 36 - 10 = 26 and the swatch spans 5 to 31 both
        // ways. Without text it stretches across the width, less the room for the arrow.
        const float E = H - P->Top() - P->Bottom() - 2 * SwatchInset;
        const float Left = P->Left() + SwatchInset;
        return { Left, (H - E) / 2, Left + E, (H + E) / 2 };
    }
    return { P->Left() + SwatchInset, P->Top() + SwatchInset, Width() - P->Right() - SwatchInset - ArrowRoom(),
        H - P->Bottom() - SwatchInset };
}

fw::TRectF TQuarvelColorButton::TextRect() const
{
    // Starts after the swatch, at 31 + 8 = 39 in the same example. This relies on SwatchRect
    // returning its square form, so it is meant for use while the text is shown.
    return { SwatchRect().Right + ColorDialogTextGap, 0, Width() - Padding()->Right() - TextRightRoom - ArrowRoom(),
        Height() };
}

QString TQuarvelColorButton::DisplayText() const
{
    return FCaption.isEmpty() ? TQuarvelColorPicker::ColorToHex(FColor) : FCaption;
}

void TQuarvelColorButton::FillChecker(fw::TCanvas* ACanvas, const fw::TRectF& R, float Radius)
{
    if (!FChecker) {
        fw::IScene* S = Scene();
        const float K = S ? S->GetSceneScale() : 1.0f;
        // The cell is 5 units scaled to device pixels, with at least 2: scale 1 gives 5 and a 10
        // by 10 tile, scale 2 gives 10 and a 20 by 20 tile. Two cells each way are enough, as the
        // brush repeats the tile.
        const int32_t Cell = std::max<int32_t>(int32_t(fw::Round(5.0 * K)), 2);
        FChecker = std::make_unique<fw::TBitmap>(2 * Cell, 2 * Cell);
        FChecker->SetBitmapScale(K);
        fw::TBitmapData Data;
        if (FChecker->Map(fw::TMapAccess::Write, Data)) {
            for (int32_t I = 0; I < 2 * Cell; ++I)
                for (int32_t J = 0; J < 2 * Cell; ++J)
                    Data.SetPixel(J, I, (J / Cell + I / Cell) % 2 ? CheckerDark : CheckerLight);
            FChecker->Unmap(Data);
        }
    }
    ACanvas->Fill()->SetKind(fw::TBrushKind::Bitmap);
    ACanvas->Fill()->Bitmap()->SetBitmap(FChecker.get());
    ACanvas->Fill()->Bitmap()->SetWrapMode(fw::TWrapMode::Tile);
    ACanvas->FillRect(R, Radius, Radius, fw::AllCorners, 1);
    // Puts the brush back to solid, so that later fills do not pick up the tile.
    ACanvas->Fill()->SetKind(fw::TBrushKind::Solid);
}

void TQuarvelColorButton::Paint()
{
    fw::TCanvas* ACanvas = Canvas();
    if (!ACanvas || IsDestroying())
        return;
    const fw::TAlphaColor Text = EffectiveTextColor();
    const fw::TAlphaColor Frame = EffectiveFrameColor();
    const fw::TAlphaColor Background = EffectiveBackground();

    fw::TRectF R = LocalRect();
    // Half a unit inwards puts a line of width 1 fully inside the control: at width 160 it runs
    // from 0.5 to 159.5.
    R.Inflate(-0.5f, -0.5f);
    if (Background != 0) {
        SetSolidFill(ACanvas, Background);
        ACanvas->FillRect(R, FCornerRadius, FCornerRadius, fw::AllCorners, 1);
    }
    // The tint goes on before the swatch, so hovering or pressing never alters the colour on show.
    // Pressed wins over hot.
    if (FHot || FButtonDown) {
        SetSolidFill(ACanvas, ColorWithAlpha(Text, FButtonDown ? PressedAlpha : HotAlpha));
        ACanvas->FillRect(R, FCornerRadius, FCornerRadius, fw::AllCorners, 1);
    }
    if (IsFocused())
        SetSolidStroke(ACanvas, EffectiveAccentColor(), 2);
    else
        SetSolidStroke(ACanvas, Frame, 1);
    ACanvas->DrawRect(R, FCornerRadius, FCornerRadius, fw::AllCorners, 1);

    const fw::TRectF Swatch = SwatchRect();
    // Slightly rounder corners outside than inside, kept between 0 and half the swatch height. For
    // a swatch 26 high, radius 6 gives 4, radius 1 gives 0 and radius 40 gives 13.
    const float SwatchRadius = std::max(0.0f, std::min(FCornerRadius - 2, Swatch.Height() / 2));
    // The top byte is the alpha. Anything below full opacity gets the checker first, so the colour
    // drawn over it shows how transparent it is.
    if ((FColor >> 24) < 0xFF)
        FillChecker(ACanvas, Swatch, SwatchRadius);
    SetSolidFill(ACanvas, FColor);
    ACanvas->FillRect(Swatch, SwatchRadius, SwatchRadius, fw::AllCorners, 1);
    SetSolidStroke(ACanvas, Frame, 1);
    ACanvas->DrawRect(Swatch, SwatchRadius, SwatchRadius, fw::AllCorners, 1);

    if (FShowText) {
        ACanvas->Font()->Assign(FFont.get());
        SetSolidFill(ACanvas, Text);
        ACanvas->FillText(TextRect(), DisplayText(), false, 1, {}, fw::TTextAlign::Leading, fw::TTextAlign::Center);
    }
    if (FShowArrow) {
        const float Cx = Width() - Padding()->Right() - TextRightRoom - ArrowRoom() / 2 + 3;
        const float Cy = Height() / 2 + 1;
        SetSolidFill(ACanvas, ColorWithAlpha(Text, ArrowAlpha));
        // A triangle 9 wide and 5 high, pointing down. At height 36, Cy is 19, so it runs from
        // 16.5 to 21.5.
        ACanvas->FillPolygon({ { Cx - 4.5f, Cy - 2.5f }, { Cx + 4.5f, Cy - 2.5f }, { Cx, Cy + 2.5f } }, 1);
    }
}

// ---------------------------------------------------------------- input

void TQuarvelColorButton::MouseDown(fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y)
{
    fw::TControl::MouseDown(Button, Shift, X, Y);
    if (Button != fw::mbLeft || !Enabled() || ComponentState().testFlag(fw::csDesigning))
        return;
    FButtonDown = true;
    Repaint();
}

void TQuarvelColorButton::MouseUp(fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y)
{
    // The inherited call may run a user handler that destroys this button; the guard then turns
    // null and nothing more is touched.
    QPointer<TQuarvelColorButton> Guard(this);
    fw::TControl::MouseUp(Button, Shift, X, Y);
    if (!Guard)
        return;
    // The state is read before it is cleared, and cleared before the dialog opens, so the button
    // does not look pressed meanwhile.
    const bool WasDown = FButtonDown;
    FButtonDown = false;
    Repaint();
    // A release outside the bounds cancels the click, as does leaving the button, which clears
    // FButtonDown.
    if (WasDown && Button == fw::mbLeft && X >= 0 && Y >= 0 && X <= Width() && Y <= Height())
        ShowDialog();
}

void TQuarvelColorButton::KeyDown(uint16_t& Key, QChar& KeyChar, fw::TShiftState Shift)
{
    if (Key == fw::vkReturn || KeyChar == QLatin1Char(' ')) {
        // Clearing both marks the key as handled, so it does not go on to trigger something else
        // on the form.
        Key = 0;
        KeyChar = QChar();
        ShowDialog();
        return;
    }
    fw::TControl::KeyDown(Key, KeyChar, Shift);
}

void TQuarvelColorButton::DoEnter()
{
    fw::TControl::DoEnter();
    // The frame's colour and width depend on the focus, so gaining or losing it needs a redraw.
    Repaint();
}

void TQuarvelColorButton::DoExit()
{
    fw::TControl::DoExit();
    Repaint();
}

void TQuarvelColorButton::DoMouseEnter()
{
    fw::TControl::DoMouseEnter();
    FHot = true;
    Repaint();
}

void TQuarvelColorButton::DoMouseLeave()
{
    fw::TControl::DoMouseLeave();
    FHot = false;
    FButtonDown = false;
    Repaint();
}

// ---------------------------------------------------------------- the dialog

TQuarvelColorDialog* TQuarvelColorButton::Dialog()
{
    // An assigned dialog is used as it stands, with its own title and alpha setting.
    if (FColorDialog)
        return FColorDialog;
    if (!FOwnDialog)
        FOwnDialog = fw::Create<TQuarvelColorDialog>(this);
    // The settings are handed over at each call, so changes made since the last opening take
    // effect.
    FOwnDialog->SetTitle(FDialogTitle);
    FOwnDialog->SetShowAlpha(FShowAlpha);
    FOwnDialog->SetStyleController(FStyleController);
    return FOwnDialog;
}

void TQuarvelColorButton::ShowDialog()
{
    if (ComponentState().testFlag(fw::csDesigning))
        return;
    TQuarvelColorDialog* ADialog = Dialog();
    ADialog->SetColor(FColor);
    // The call does not wait for the user. The lambda holds a liveness reference beside the raw
    // pointer and must test it before using any member, as the button may be gone when the dialog
    // closes.
    ADialog->ShowAsync([this, Alive = FAlive.Ref()](bool AOK, fw::TAlphaColor AColor) {
        if (Alive.IsAlive())
            DialogClosed(AOK, AColor);
    });
}

void TQuarvelColorButton::DialogClosed(bool AOK, fw::TAlphaColor AColor)
{
    // Cancelling, or accepting the colour already shown, raises no change event.
    if (!AOK || AColor == FColor)
        return;
    FColor = AColor;
    Repaint();
    DoChanged();
}

void TQuarvelColorButton::DoChanged()
{
    if (FOnChanged)
        FOnChanged(this);
}

// ---------------------------------------------------------------- registration

void RegisterColorDialogClasses()
{
    // The static initialiser makes repeated calls harmless: event type and classes are registered
    // at the first call.
    static const bool Done = [] {
        fw::RegisterEventType<TQuarvelColorDialogCloseEvent>();
        fw::RegisterClass<TQuarvelColorDialog>();
        fw::RegisterClass<TQuarvelColorButton>();
        return true;
    }();
    (void)Done;
}

} // namespace Quarvel
