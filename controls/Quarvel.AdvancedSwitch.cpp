// The switch: its parts, their arrangement for the size and texts, the slide, colours, captions,
// clicks and hover, and the style controller.

#include "controls/Quarvel.AdvancedSwitch.h"

#include "controls/Quarvel.AdvancedButton.Internal.h"
#include "core/Quarvel.Layout.h"
#include "core/Quarvel.StyleController.Link.h"
#include "core/Quarvel.StyleController.h"

#include "framework/Animations.h"
#include "framework/Canvas.h"
#include "framework/Label.h"
#include "framework/Threads.h"

#include <cmath>

namespace Quarvel {

using ButtonInternal::SameSingle;

namespace {

// Builds an on/off switch from a track, a thumb and two captions, all child controls that it sizes
// and places itself. ArrangeParts is the centre: it measures the captions, shares out the width
// and sets the bounds, and changes of size, text, shape or padding lead to it. PlaceThumb then
// puts the thumb at its end of the track, at once or with a slide. Three flags keep these apart:
// FArranging stops ArrangeParts from re-entering itself, FApplyingState holds the thumb still
// while a new state is laid out, and FAnimating marks a slide under way. Colours are worked out
// apart from the layout, from the style controller if one is linked and otherwise from the
// switch's own properties.
constexpr fw::TAlphaColor OffPaletteColor = 0xFFCCCCCC;
constexpr fw::TAlphaColor AdvancedSwitchWhite = 0xFFFFFFFF;
// An unfilled track with a white thumb vanishes on a white page: off, the track keeps an outline
// and the thumb turns grey, as web switches draw it.
constexpr fw::TAlphaColor OffTrackBorder = 0xFFCED4DA;
constexpr fw::TAlphaColor OffThumbColor = 0xFFADB5BD;
// Width left free beside the track and the captions. In a switch that is too narrow it is the
// first thing given up, and then the text gaps shrink from TextGap to MinimumGap.
constexpr float Reserve = 8;
constexpr float TextGap = 12;
constexpr float MinimumGap = 4;

/// Each of red, green and blue times (1 - F), rounded to the nearest (halves to even).
fw::TAlphaColor Darken(fw::TAlphaColor C, float F)
{
    const float K = 1.0f - F;
    // Masks the low byte, so the caller shifts the wanted channel down first; alpha is carried
    // over unchanged. For 0xCC and F = 0.2 it gives 204 * 0.8 = 163.2, so 163 or 0xA3.
    const auto Channel = [K](fw::TAlphaColor V) { return fw::TAlphaColor(std::nearbyint(float(V & 0xFF) * K)); };
    return (C & 0xFF000000) | (Channel(C >> 16) << 16) | (Channel(C >> 8) << 8) | Channel(C);
}

void SetStyled(fw::TLabel* Label, fw::TStyledSettings Settings)
{
    Label->SetStyledSettings(Settings);
}

} // namespace

TQuarvelAdvancedSwitch::TQuarvelAdvancedSwitch(fw::TComponent* AOwner)
    : fw::TRectangle(AOwner)
    , TQuarvelCSSClient(this)
    , FFont(std::make_unique<fw::TFont>())
{
    HearRemovalsOnly();
    // While this is set, texts are estimated instead of measured and a change of state is merely
    // stored; Loaded clears it.
    FLoading = ComponentState().testFlag(fw::csLoading);
    FFont->SetOnChanged(fw::TNotifyEvent(this, &TQuarvelAdvancedSwitch::FontChanged));
    // The switch itself paints nothing; what is seen comes from the track, the thumb and the
    // captions.
    Fill()->SetKind(fw::TBrushKind::None);
    Stroke()->SetKind(fw::TBrushKind::None);
    SetSize(60, 30);
    BuildParts();
    SetOnClick(fw::TNotifyEvent(this, &TQuarvelAdvancedSwitch::PartClicked));
    ApplyShapeRadii();
    ApplyLabelTexts();
    ArrangeParts();
    PlaceThumb(false);
    if (ComponentState().testFlag(fw::csDesigning))
        AutoSize();
}

void TQuarvelAdvancedSwitch::BuildParts()
{
    const fw::TNotifyEvent Click(this, &TQuarvelAdvancedSwitch::PartClicked);
    const fw::TNotifyEvent Enter(this, &TQuarvelAdvancedSwitch::PartEntered);
    const fw::TNotifyEvent Leave(this, &TQuarvelAdvancedSwitch::PartLeft);
    // The parts cover the switch and take the mouse themselves, so each gets the same three
    // handlers and a click works wherever it lands. They are not stored, as the constructor makes
    // them again.
    const auto Wire = [&](fw::TControl* Part) {
        Part->SetStored(false);
        Part->SetParent(this);
        Part->SetHitTest(true);
        Part->SetOnClick(Click);
        Part->SetOnMouseEnter(Enter);
        Part->SetOnMouseLeave(Leave);
    };
    FTrack = new fw::TRectangle(this);
    Wire(FTrack);
    FTrack->Fill()->SetKind(fw::TBrushKind::Solid);
    FTrack->Fill()->SetColor(0);
    FTrack->Stroke()->SetKind(fw::TBrushKind::None);
    FTrack->Stroke()->SetThickness(0);

    FThumb = new fw::TRectangle(this);
    Wire(FThumb);
    FThumb->Stroke()->SetKind(fw::TBrushKind::None);
    FThumb->Fill()->SetColor(AdvancedSwitchWhite);

    for (fw::TLabel** Slot : { &FOffLabel, &FOnLabel }) {
        auto* Label = new fw::TLabel(this);
        Wire(Label);
        Label->TextSettings()->SetHorzAlign(fw::TTextAlign::Center);
        Label->TextSettings()->SetVertAlign(fw::TTextAlign::Center);
        Label->TextSettings()->Font()->SetSize(10);
        Label->TextSettings()->Font()->SetStyle({});
        // Size and wrapping are fixed here because ArrangeParts gives each caption its bounds; a
        // label that sized itself would undo them.
        Label->SetWordWrap(false);
        Label->SetAutoSize(false);
        Label->SetTrimming(fw::TTextTrimming::None);
        *Slot = Label;
    }
    // A setting in StyledSettings is taken from the style and the value set in code is ignored. An
    // empty set therefore lets the font and colours given here show.
    SetStyled(FOnLabel, {});
    SetStyled(FOffLabel,
        FOffLabel->StyledSettings()
            & ~(fw::TStyledSettings(fw::TStyledSetting::Style) | fw::TStyledSetting::FontColor));

    // The animation acts on its parent, so PlaceThumb puts it under the thumb before each slide;
    // there Position.X means the thumb's own position.
    FThumbAnimation = new fw::TFloatAnimation(this);
    FThumbAnimation->SetStored(false);
    FThumbAnimation->SetPropertyName(QStringLiteral("Position.X"));
    FThumbAnimation->SetDuration(0.2f);
    FThumbAnimation->SetInterpolation(fw::TInterpolationType::Quadratic);
    FThumbAnimation->SetAnimationType(fw::TAnimationType::InOut);
    FThumbAnimation->SetOnFinish(fw::TNotifyEvent(this, &TQuarvelAdvancedSwitch::SlideFinished));
}

TQuarvelAdvancedSwitch::~TQuarvelAdvancedSwitch()
{
    // Drops the call Loaded may have queued for this switch and that has not run yet.
    fw::TThread::RemoveQueuedEvents(this);
    if (FThumbAnimation) {
        // Detached before it is freed, so that ending a running slide cannot call SlideFinished on
        // a switch being destroyed.
        FThumbAnimation->SetOnFinish(fw::TNotifyEvent());
        fw::FreeAndNil(FThumbAnimation);
    }
    FFont->SetOnChanged(fw::TNotifyEvent());
}

// ---------------------------------------------------------------- properties

void TQuarvelAdvancedSwitch::SetIsOn(bool Value)
{
    if (FIsOn == Value)
        return;
    FIsOn = Value;
    // While loading, the state is stored without event or slide; Loaded draws it.
    if (FLoading || ComponentState().testFlag(fw::csLoading))
        return;
    // The parts are re-arranged for the new state, but the thumb slides from where it stood.
    FApplyingState = true;
    ArrangeParts();
    ApplySwitchColors();
    // The bold style moves to the other caption here and bold text is wider, so this call arranges
    // the parts once more.
    ApplyLabelTexts();
    FApplyingState = false;
    // Runs after the flag is cleared and the track has its final place, since the slide's target
    // is worked out from the track.
    PlaceThumb(true);
    // Comes last, so a handler sees the new state fully applied, though the thumb may still be
    // sliding. It fires for changes from code as well as for clicks.
    if (FOnSwitch)
        FOnSwitch(this, FIsOn);
}

void TQuarvelAdvancedSwitch::SetOnText(const QString& Value)
{
    if (FOnText == Value)
        return;
    FOnText = Value;
    ApplyLabelTexts();
    ArrangeParts();
}

void TQuarvelAdvancedSwitch::SetOffText(const QString& Value)
{
    if (FOffText == Value)
        return;
    FOffText = Value;
    ApplyLabelTexts();
    ArrangeParts();
}

void TQuarvelAdvancedSwitch::SetColorScheme(TQuarvelGridColorScheme Value)
{
    if (FColorScheme == Value)
        return;
    FColorScheme = Value;
    // The controller's colours take precedence over the scheme, so a scheme that differs from the
    // controller's would not show while the link stands. Choosing one therefore ends the link.
    if (FStyleController && FStyleController->ColorScheme() != Value)
        FStyleController.Set(nullptr);
    ApplySwitchColors();
}

void TQuarvelAdvancedSwitch::SetStyleController(TQuarvelStyleController* Value)
{
    if (!FStyleController.Set(Value) || !Value)
        return;
    FColorScheme = Value->ColorScheme();
    StyleControllerChanged(Value);
}

void TQuarvelAdvancedSwitch::SetShape(TQuarvelSwitchShape Value)
{
    if (FShape == Value)
        return;
    FShape = Value;
    // The thumb's size depends on the shape and the round radius on the thumb's size, so the
    // arranging comes before the radii.
    ArrangeParts();
    ApplyShapeRadii();
    ApplySwitchColors();
    Repaint();
}

void TQuarvelAdvancedSwitch::SetColourIndicator(bool Value)
{
    if (FColourIndicator == Value)
        return;
    FColourIndicator = Value;
    ApplySwitchColors();
}

void TQuarvelAdvancedSwitch::SetTextColour(fw::TAlphaColor Value)
{
    if (FTextColour == Value)
        return;
    FTextColour = Value;
    ApplyLabelTexts();
}

void TQuarvelAdvancedSwitch::SetFont(fw::TFont* Value)
{
    // The font is copied; the captions pick the change up through FontChanged. Null is ignored.
    if (Value)
        FFont->Assign(Value);
}

void TQuarvelAdvancedSwitch::FontChanged(fw::TObject*)
{
    ApplyLabelTexts();
    Repaint();
}

void TQuarvelAdvancedSwitch::SetBorderColor(fw::TAlphaColor Value)
{
    if (FBorderColor == Value)
        return;
    FBorderColor = Value;
    ApplySwitchColors();
}

void TQuarvelAdvancedSwitch::SetFollowStyle(bool Value)
{
    if (FFollowStyle == Value)
        return;
    FFollowStyle = Value;
    ApplyFollowStyleSettings();
    Repaint();
}

void TQuarvelAdvancedSwitch::SetBarWidth(float Value)
{
    if (SameSingle(FBarWidth, Value))
        return;
    FBarWidth = Value;
    ArrangeParts();
    Repaint();
}

void TQuarvelAdvancedSwitch::SetTextPaddingExtra(float Value)
{
    // Clamped before the comparison, so setting -5 when the value is already 0 counts as no
    // change.
    Value = std::max(0.0f, Value);
    if (SameSingle(FTextPaddingExtra, Value))
        return;
    FTextPaddingExtra = Value;
    ArrangeParts();
    Repaint();
}

float TQuarvelAdvancedSwitch::GetDefaultHeight() const
{
    return FDefaultHeight;
}

// ---------------------------------------------------------------- arrangement

float TQuarvelAdvancedSwitch::MeasureText(const QString& Text, fw::TLabel* Label, float Fallback, bool& Failed) const
{
    if (Text.isEmpty())
        return 0;
    fw::TCanvas* ACanvas = Canvas();
    // With no canvas to measure on, the width is estimated from the font size passed as Fallback:
    // 5 characters at size 10 give 35.
    if (!ACanvas || FLoading)
        return float(Text.size()) * Fallback * 0.7f;
    try {
        // Puts the canvas's own font back afterwards, as the canvas is shared with other drawing.
        fw::TCanvasSaveState Saved(ACanvas);
        const fw::TFont* OnFont = FOnLabel->TextSettings()->Font();
        ACanvas->Font()->SetSize(OnFont->Size());
        ACanvas->Font()->SetFamily(OnFont->Family());
        // The style comes from the caption being measured, since one of the two may be bold and so
        // wider. Size and family are read from the on caption for both.
        ACanvas->Font()->SetStyle(Label->TextSettings()->Font()->Style());
        return ACanvas->TextWidth(Text);
    } catch (const std::exception&) {
        Failed = true;
        return float(Text.size()) * 9;
    }
}

void TQuarvelAdvancedSwitch::ArrangeParts()
{
    // PlaceThumb may call back into this method, and the flag ends that circle. The null tests
    // cover calls made before BuildParts has finished.
    if (FArranging || !FThumb || !FOnLabel || !FOffLabel || !FTrack)
        return;
    FArranging = true;
    try {
        const float W = Width(), H = Height();
        FSwitchHeight = H;
        const float E = std::max(0.0f, FTextPaddingExtra);
        const bool HasOff = !FOffText.isEmpty(), HasOn = !FOnText.isEmpty();
        float FontSize = FOnLabel->TextSettings()->Font()->Size();
        if (FontSize <= 0)
            FontSize = 10;
        bool Failed = false;
        float OffW = MeasureText(FOffText, FOffLabel, FontSize, Failed);
        float OnW = MeasureText(FOnText, FOnLabel, FontSize, Failed);
        // Adds room around each caption that has text; an empty one stays at 0. A text 30 wide
        // becomes 46, with an extra padding of 4 it becomes 50, and with FollowStyle 60.
        for (auto [Present, Width] : { std::pair<bool, float*> { HasOff, &OffW }, { HasOn, &OnW } }) {
            if (!Present)
                continue;
            *Width += 16;
            if (E > 0)
                *Width += E;
            if (FFollowStyle)
                *Width += 10;
        }
        // Both captions get the width of the wider one, so the track does not shift when the bold
        // style changes sides.
        const float L = std::max(OffW, OnW);
        // At height 30 the thumb is 21 for the trackbar, standing out above and below its thin
        // line, and 26 otherwise, leaving 2 on either side within the track.
        FThumbSize = FShape == TQuarvelSwitchShape::ssTrackbar ? H * 0.7f : H - 4;
        float OffSlot = HasOff ? L : 0, OnSlot = HasOn ? L + 2 : 0;
        float OffGap = HasOff ? TextGap : 0, OnGap = HasOn ? TextGap : 0;
        float ReserveLeft = Reserve;
        const float MinTrack = 1.5f * FThumbSize;
        // The track takes what the rest leaves. In a 200 by 30 switch with both captions at 46,
        // that is 200 - 46 - 48 - 24 - 8 = 74; it is not reduced below one and a half thumbs at
        // this point.
        float TrackW = std::max(W - OffSlot - OnSlot - OffGap - OnGap - Reserve, MinTrack);
        // BarWidth can narrow the track but not widen it, and it may take it below MinTrack. Zero
        // or less leaves the width automatic.
        if (FBarWidth > 0)
            TrackW = std::min(FBarWidth, TrackW);
        // How much wider the pieces are than the control. At width 60 and height 30 with the same
        // captions of 46, the track is held at 39 and the overflow is 46 + 48 + 24 + 8 + 39 - 60 =
        // 105.
        float Overflow = OffSlot + OnSlot + OffGap + OnGap + Reserve + TrackW - W;
        const bool Overflowing = Overflow > 0;
        if (Overflowing) {
            // Takes as much of the overflow from one piece as its floor allows and leaves the rest
            // for the next. Of 105, the reserve gives 8 and the two gaps 8 each, so 81 remains.
            const auto Take = [&Overflow](float& Amount, float Floor) {
                const float D = std::min(Overflow, std::max(0.0f, Amount - Floor));
                Amount -= D;
                Overflow -= D;
            };
            Take(ReserveLeft, 0);
            if (HasOff)
                Take(OffGap, MinimumGap);
            if (HasOn)
                Take(OnGap, MinimumGap);
            const float Slots = OffSlot + OnSlot;
            if (Overflow > 0 && Slots > 0) {
                const float D = std::min(Overflow, Slots);
                // The caption slots shrink in proportion: 81 out of 94 leaves each about 14
                // percent of its width.
                const float K = 1 - D / Slots;
                OffSlot *= K;
                OnSlot *= K;
                Overflow -= D;
            }
            // The track gives way last, as the switch can still be used with its captions cut off
            // but not without a track.
            if (Overflow > 0)
                TrackW = std::max(0.0f, TrackW - Overflow);
        }
        // With an on text alone the track starts at the left edge. With no on text it stands at
        // the right edge, after the off text if there is one; with both it follows the off slot
        // and its gap.
        float TrackX = 0;
        if (!HasOn)
            TrackX = W - TrackW;
        else if (HasOff)
            TrackX = OffSlot + OffGap + 2;
        FTrackWidth = TrackW;
        FThumb->SetSize(FThumbSize, FThumbSize);
        FThumb->Position()->SetY((H - FThumbSize) / 2);
        FTrack->SetAlign(fw::TAlignLayout::None);
        if (FShape == TQuarvelSwitchShape::ssTrackbar)
            FTrack->SetBounds(TrackX, H * 0.375f, TrackW, H * 0.25f);
        else
            FTrack->SetBounds(TrackX, 0, TrackW, H);
        FTrackLeft = TrackX;
        FPlacedTrackWidth = TrackW;
        FTrack->Repaint();
        // Texts are cut with trimming when space ran short; otherwise the slots were made to fit
        // them.
        const fw::TTextTrimming Trim = Overflowing ? fw::TTextTrimming::Character : fw::TTextTrimming::None;
        if (HasOff) {
            float LabelW = HasOn ? L + 4 : TrackX - 2 - OffGap;
            // Keeps at least half the gap between the off text and the track. With L = 46 and the
            // track at 60, the wanted 50 is below the limit of 60 - 2 - 6 = 52 and stands.
            LabelW = std::max(0.0f, std::min(LabelW, TrackX - 2 - OffGap / 2));
            FOffLabel->SetBounds(2, 0, LabelW, H);
            FOffLabel->TextSettings()->SetHorzAlign(fw::TTextAlign::Trailing);
            FOffLabel->SetWordWrap(false);
            FOffLabel->SetAutoSize(false);
            FOffLabel->SetTrimming(Trim);
            FOffLabel->SetVisible(true);
        } else {
            FOffLabel->SetVisible(false);
        }
        if (HasOn) {
            FOnLabel->SetBounds(TrackX + TrackW + OnGap, 0, OnSlot, H);
            FOnLabel->TextSettings()->SetHorzAlign(fw::TTextAlign::Leading);
            FOnLabel->SetWordWrap(false);
            FOnLabel->SetAutoSize(false);
            FOnLabel->SetTrimming(Trim);
            FOnLabel->SetVisible(true);
        } else {
            FOnLabel->SetVisible(false);
        }
        ApplyShapeRadii();
        // During a change of state the thumb has to stay where it was, because the slide starts
        // from its present position.
        if (!FApplyingState)
            PlaceThumb(false);
    } catch (const std::exception&) {
    }
    // Reached after a caught exception too; if the flag stayed set, no later call would arrange
    // anything.
    FArranging = false;
}

float TQuarvelAdvancedSwitch::OffPosition() const
{
    // The thumb keeps the same distance from the track's end as from its top and bottom. At height
    // 30 with a thumb of 26 that is 2, so on a track at 8 with width 52 the off position is 10 and
    // the on position 32.
    return FTrack->Position()->X() + (Height() - FThumbSize) / 2;
}

float TQuarvelAdvancedSwitch::OnPosition() const
{
    return FTrack->Position()->X() + FTrack->Width() - FThumbSize - (Height() - FThumbSize) / 2;
}

void TQuarvelAdvancedSwitch::PlaceThumb(bool Animate)
{
    if (!FThumb || !FThumbAnimation || !FTrack)
        return;
    // Without a width for the track there is no target to work out, so the parts are arranged
    // first, unless this call itself comes from ArrangeParts.
    if ((FPlacedTrackWidth <= 0 || FTrack->Width() <= 0) && !FArranging)
        ArrangeParts();
    const float Inset = (Height() - FThumbSize) / 2;
    // An off caption reaching over the track means that the bounds are out of date, so they are
    // worked out again before the target is.
    if (FOffLabel->Visible() && !FOffText.isEmpty() && !FArranging
        && FOffLabel->Position()->X() + FOffLabel->Width() > FTrack->Position()->X())
        ArrangeParts();
    if (FTrack->Width() <= 0)
        return;
    // On a track too short for the thumb the on position would fall left of the off position: with
    // width 20, thumb 26 and inset 2 it lies 8 before the track. The thumb then stays at the off
    // position.
    float Target = FIsOn ? std::max(OffPosition(), OnPosition()) : OffPosition();
    if (Target < 0)
        Target = Inset;
    // Pulls the thumb back inside the control: at width 60, a thumb of 26 aimed at 40 would end at
    // 66 and is placed at 32.
    if (Target + FThumbSize > Width())
        Target = Width() - FThumbSize - Inset;
    if (Animate && !FAnimating) {
        // Set before Start, so that SlideFinished has the last word even if the animation ends at
        // once.
        FAnimating = true;
        FThumbAnimation->SetParent(FThumb);
        FThumbAnimation->SetStartValue(FThumb->Position()->X());
        FThumbAnimation->SetStopValue(Target);
        FThumbAnimation->Start();
        return;
    }
    // A change while a slide runs ends that slide where it stands and places the thumb at once.
    if (FAnimating && FThumbAnimation->Running())
        FThumbAnimation->StopAtCurrent();
    // Written after the slide has been stopped, as a further step of it would move the thumb away
    // again.
    FThumb->Position()->SetX(Target);
}

void TQuarvelAdvancedSwitch::SlideFinished(fw::TObject*)
{
    // From here on PartClicked accepts clicks again.
    FAnimating = false;
}

// ---------------------------------------------------------------- colours and captions

fw::TAlphaColor TQuarvelAdvancedSwitch::SchemeColor() const
{
    using S = TQuarvelGridColorScheme;
    switch (FColorScheme) {
    case S::gcsSecondary:
        return 0xFF6C757D;
    case S::gcsSuccess:
        return 0xFF28A745;
    case S::gcsDanger:
        return 0xFFDC3545;
    case S::gcsWarning:
        return 0xFFFFC107;
    case S::gcsInfo:
        return 0xFF17A2B8;
    case S::gcsLight:
        return 0xFFF8F9FA;
    case S::gcsDark:
        return 0xFF343A40;
    default:
        // Used for any scheme without a case of its own.
        return 0xFF007BFF;
    }
}

fw::TAlphaColor TQuarvelAdvancedSwitch::EffectiveTextColor() const
{
    return FStyleController ? FStyleController->GetEffectiveSwitchTextColor() : FTextColour;
}

fw::TAlphaColor TQuarvelAdvancedSwitch::HoverColor() const
{
    return FStyleController ? FStyleController->GetEffectiveSwitchOnColor() : SchemeColor();
}

void TQuarvelAdvancedSwitch::ColorLabel(fw::TLabel* Label, fw::TAlphaColor Color)
{
    Label->TextSettings()->SetFontColor(Color);
    Label->Repaint();
}

void TQuarvelAdvancedSwitch::ApplySwitchColors()
{
    if (!FTrack)
        return;
    fw::TAlphaColor On = SchemeColor(), Off = OffPaletteColor, ThumbColor = AdvancedSwitchWhite, Border = FBorderColor;
    // A linked controller replaces all four colours together, including the border set on the
    // switch.
    if (FStyleController) {
        On = FStyleController->GetEffectiveSwitchOnColor();
        Off = FStyleController->GetEffectiveSwitchOffColor();
        ThumbColor = FStyleController->GetEffectiveSwitchThumbColor();
        Border = FStyleController->GetEffectiveSwitchBorderColor();
    }
    // When following the style, the captions take family, size and colour from it, so no colour is
    // set on them; the bold style that marks the state still comes from code.
    if (FFollowStyle) {
        const fw::TStyledSettings FromStyle = fw::TStyledSettings(fw::TStyledSetting::Family) | fw::TStyledSetting::Size
            | fw::TStyledSetting::FontColor;
        SetStyled(FOnLabel, FromStyle);
        SetStyled(FOffLabel, FromStyle);
    } else {
        for (fw::TLabel* Label : { FOnLabel, FOffLabel }) {
            SetStyled(Label, {});
            ColorLabel(Label, EffectiveTextColor());
        }
    }
    FTrack->Fill()->SetKind(fw::TBrushKind::Solid);
    // Off, the track has no fill; its outline and the thumb's colour have to show the state.
    FTrack->Fill()->SetColor(FIsOn ? On : 0);
    // Stands in for a missing border and a plain white thumb, while any other colour that was
    // chosen is kept. With ColourIndicator the thumb is coloured for both states and needs no such
    // help.
    if (!FIsOn && !FColourIndicator) {
        if (Border == 0)
            Border = OffTrackBorder;
        if (ThumbColor == AdvancedSwitchWhite)
            ThumbColor = OffThumbColor;
    }
    if (Border != 0) {
        FTrack->Stroke()->SetKind(fw::TBrushKind::Solid);
        FTrack->Stroke()->SetColor(Border);
        FTrack->Stroke()->SetThickness(1);
    } else {
        // A border colour of 0 means no outline.
        FTrack->Stroke()->SetKind(fw::TBrushKind::None);
        FTrack->Stroke()->SetThickness(0);
        FTrack->Stroke()->SetColor(0);
    }
    // The off colour is used here and nowhere else in the drawing. A success green of 0xFF28A745
    // gives an on thumb of 0xFF1C7530, dark enough to stand out from the track filled with that
    // green.
    if (FColourIndicator)
        FThumb->Fill()->SetColor(FIsOn ? Darken(On, 0.3f) : Darken(Off, 0.2f));
    else
        FThumb->Fill()->SetColor(ThumbColor);
    Repaint();
}

void TQuarvelAdvancedSwitch::ApplyLabelTexts()
{
    if (!FOnLabel || !FOffLabel)
        return;
    FOnLabel->SetText(FOnText);
    FOffLabel->SetText(FOffText);
    const fw::TFontStyles Plain = FFont->Style();
    // Bold is added to the font's own style, so with a font that is already bold both captions
    // look alike.
    const fw::TFontStyles Bold = Plain | fw::fsBold;
    for (fw::TLabel* Label : { FOnLabel, FOffLabel }) {
        Label->TextSettings()->SetFontColor(EffectiveTextColor());
        Label->TextSettings()->Font()->SetFamily(FFont->Family());
        Label->TextSettings()->Font()->SetSize(FFont->Size());
        // Takes the Style setting away from the control style, as the bold set below would
        // otherwise be ignored.
        SetStyled(Label, Label->StyledSettings() & ~fw::TStyledSettings(fw::TStyledSetting::Style));
    }
    const bool HasOn = !FOnText.isEmpty(), HasOff = !FOffText.isEmpty();
    bool OnBold = false, OffBold = false;
    // Bold shows the state. With two captions the one that applies is bold; a single caption, on
    // or off, serves as the switch's label and is bold while the switch is on.
    if (HasOn && HasOff) {
        OnBold = FIsOn;
        OffBold = !FIsOn;
    } else if (HasOff) {
        OffBold = FIsOn;
    } else {
        OnBold = FIsOn;
        OffBold = !FIsOn;
    }
    FOnLabel->TextSettings()->Font()->SetStyle(OnBold ? Bold : Plain);
    FOffLabel->TextSettings()->Font()->SetStyle(OffBold ? Bold : Plain);
    // Comes after the fonts are set, because the captions are measured with them.
    ArrangeParts();
}

void TQuarvelAdvancedSwitch::ApplyShapeRadii()
{
    if (!FTrack || !FThumb)
        return;
    const float H = Height();
    // The square shape keeps the 4. Round takes half the height, so the track ends in half
    // circles. For the trackbar at height 40 the line of 10 gets radius 5 and the thumb of 28 gets
    // 14, a full circle.
    float TrackR = 4, ThumbR = 4;
    if (FShape == TQuarvelSwitchShape::ssRound) {
        TrackR = H / 2;
        ThumbR = FThumbSize / 2;
    } else if (FShape == TQuarvelSwitchShape::ssTrackbar) {
        TrackR = H * 0.25f / 2;
        ThumbR = H * 0.7f / 2;
    }
    FTrack->SetXRadius(TrackR);
    FTrack->SetYRadius(TrackR);
    FThumb->SetXRadius(ThumbR);
    FThumb->SetYRadius(ThumbR);
}

void TQuarvelAdvancedSwitch::ApplyFollowStyleSettings()
{
    if (!FOnLabel || !FOffLabel)
        return;
    if (FFollowStyle) {
        const fw::TStyledSettings FromStyle = fw::TStyledSettings(fw::TStyledSetting::Family) | fw::TStyledSetting::Size
            | fw::TStyledSetting::FontColor;
        SetStyled(FOnLabel, FromStyle);
        SetStyled(FOffLabel, FromStyle);
        return;
    }
    // With the style's hold removed the captions need their colour from code again, which
    // ApplySwitchColors supplies.
    SetStyled(FOnLabel, {});
    SetStyled(FOffLabel, {});
    ApplySwitchColors();
}

void TQuarvelAdvancedSwitch::ForceTextColors()
{
    // Clears the style's hold on the captions, so the colour shows even with FollowStyle on; in
    // that case it is the switch's own TextColour, not the controller's. The next
    // ApplySwitchColors sets the captions up by the usual rules again.
    const fw::TAlphaColor Color = FFollowStyle ? FTextColour : EffectiveTextColor();
    for (fw::TLabel* Label : { FOnLabel, FOffLabel }) {
        SetStyled(Label, {});
        ColorLabel(Label, Color);
    }
    Repaint();
}

// ---------------------------------------------------------------- operations

void TQuarvelAdvancedSwitch::Toggle()
{
    // A disabled switch ignores this call, while setting IsOn directly still works.
    if (Enabled())
        SetIsOn(!FIsOn);
}

void TQuarvelAdvancedSwitch::AutoSize()
{
    if (!FOnLabel || !FOffLabel)
        return;
    float FontSize = FOnLabel->TextSettings()->Font()->Size();
    if (FontSize <= 0)
        FontSize = 10;
    // Measures both texts with the on caption's font, and counts 9 for each character while
    // loading or without a canvas.
    const auto Measure = [&](const QString& Text) -> float {
        fw::TCanvas* ACanvas = Canvas();
        if (!ACanvas || FLoading)
            return float(Text.size()) * 9;
        try {
            fw::TCanvasSaveState Saved(ACanvas);
            ACanvas->Font()->Assign(FOnLabel->TextSettings()->Font());
            return ACanvas->TextWidth(Text);
        } catch (const std::exception&) {
            return float(Text.size()) * FontSize * 0.7f;
        }
    };
    const float E = std::max(0.0f, FTextPaddingExtra);
    float OffW = Measure(FOffText) + 8, OnW = Measure(FOnText) + 8;
    if (E > 0) {
        OffW += E;
        OnW += E;
    }
    if (FFollowStyle) {
        OffW += 10;
        OnW += 10;
    }
    const float L = std::max(OffW, OnW);
    const float Thumb = Height() - 4;
    // Makes room for two equal captions, the gaps and a track of two thumbs, even if a text is
    // empty. At height 30 with the wider text at 30, L is 38 and the width becomes 76 + 24 + 52 =
    // 152.
    SetWidth(2 * L + 24 + 2 * Thumb);
    ArrangeParts();
}

void TQuarvelAdvancedSwitch::PartClicked(fw::TObject*)
{
    // Clicks during a slide are dropped, so a double click does not switch back at once. A call to
    // Toggle from code is not held up by this.
    if (Enabled() && !FAnimating)
        Toggle();
}

void TQuarvelAdvancedSwitch::PartEntered(fw::TObject* Sender)
{
    auto* Part = qobject_cast<fw::TControl*>(Sender);
    if (!Part)
        return;
    Part->SetCursor(fw::crHandPoint);
    if (Part == FTrack) {
        FTrack->SetOpacity(0.95f);
        return;
    }
    if (Part == FThumb) {
        FThumb->SetOpacity(0.9f);
        return;
    }
    auto* Label = qobject_cast<fw::TLabel*>(Part);
    // With FollowStyle the caption's colour belongs to the style, so hovering leaves it alone.
    if (!Label || FFollowStyle)
        return;
    FHoverLabel = Label;
    FHoverSavedColor = Label->TextSettings()->FontColor();
    // Remembered so that PartLeft can tell whether the caption still wears the hover colour.
    FHoverColor = HoverColor();
    ColorLabel(Label, FHoverColor);
}

void TQuarvelAdvancedSwitch::PartLeft(fw::TObject* Sender)
{
    auto* Part = qobject_cast<fw::TControl*>(Sender);
    if (!Part)
        return;
    if (Part == FTrack || Part == FThumb)
        Part->SetOpacity(1);
    if (auto* Label = qobject_cast<fw::TLabel*>(Part); Label && Label == FHoverLabel) {
        // If the caption was recoloured in the meantime, by a click that switched the state for
        // instance, the newer colour stays and the saved one is dropped.
        if (Label->TextSettings()->FontColor() == FHoverColor)
            ColorLabel(Label, FHoverSavedColor);
        FHoverLabel = nullptr;
    }
    Part->SetCursor(fw::crDefault);
}

// ---------------------------------------------------------------- style controller

void TQuarvelAdvancedSwitch::StyleControllerChanged(fw::TObject*)
{
    if (!FStyleController)
        return;
    FColorScheme = FStyleController->ColorScheme();
    const TQuarvelAdvancedSwitchColors* G = FStyleController->AdvancedSwitchColors();
    // Values the controller leaves unset, here an unlisted shape and below sbNotSet or a negative
    // number, do not touch what the switch has.
    switch (G->Shape()) {
    case TQuarvelStyleSwitchShape::sssRound:
        SetShape(TQuarvelSwitchShape::ssRound);
        break;
    case TQuarvelStyleSwitchShape::sssSquare:
        SetShape(TQuarvelSwitchShape::ssSquare);
        break;
    case TQuarvelStyleSwitchShape::sssTrackbar:
        SetShape(TQuarvelSwitchShape::ssTrackbar);
        break;
    default:
        break;
    }
    if (G->ColourIndicator() != TQuarvelStyleBoolean::sbNotSet)
        SetColourIndicator(G->ColourIndicator() == TQuarvelStyleBoolean::sbTrue);
    if (G->BarWidth() >= 0)
        SetBarWidth(G->BarWidth());
    if (G->TextPaddingExtra() >= 0)
        SetTextPaddingExtra(G->TextPaddingExtra());
    FStyleController->ApplyFont(this);
    // The setters above return early when nothing differs, so a change of colours alone would not
    // show without this call.
    ApplySwitchColors();
}

void TQuarvelAdvancedSwitch::Notification(fw::TComponent* AComponent, fw::TOperation Operation)
{
    fw::TRectangle::Notification(AComponent, Operation);
    FStyleController.Removed(AComponent, Operation);
}

// ---------------------------------------------------------------- framework hooks

void TQuarvelAdvancedSwitch::RedrawGrid()
{
    ButtonInternal::WithGrid(Parent(), [](TQuarvelLayout* Grid) { Grid->Redraw(); });
}

void TQuarvelAdvancedSwitch::Loaded()
{
    fw::TRectangle::Loaded();
    // Cleared before the parts are arranged, as MeasureText gives estimates while it is set.
    FLoading = false;
    ArrangeParts();
    ApplySwitchColors();
    PlaceThumb(false);
    // One more pass once the form has settled: the parent's final size may arrive afterwards.
    QPointer<TQuarvelAdvancedSwitch> Guard(this);
    fw::TThread::ForceQueue(this, [Guard] {
        // The queued call runs later, when the switch may already be gone or going; the guard
        // turns null in the first case.
        if (!Guard || Guard->ComponentState().testFlag(fw::csDestroying))
            return;
        Guard->ArrangeParts();
        Guard->PlaceThumb(false);
    });
    RedrawGrid();
}

void TQuarvelAdvancedSwitch::Resize()
{
    // Without a real size there is nothing to arrange, so the parts keep their last bounds until
    // one arrives.
    if (Width() <= 0 || Height() <= 0)
        return;
    const fw::TLiveGuard<TQuarvelAdvancedSwitch> Alive(this);
    fw::TRectangle::Resize();
    if (!Alive)
        return; // its OnResize handler freed it
    ArrangeParts();
    // A resize puts the thumb at its end at once and cuts short a slide in progress, whose target
    // was worked out for the old size.
    PlaceThumb(false);
    RedrawGrid();
}

void TQuarvelAdvancedSwitch::ParentChanged()
{
    fw::TRectangle::ParentChanged();
    // The captions' link to the style is set again, as a new parent may bring another style.
    if (FFollowStyle) {
        ApplyFollowStyleSettings();
        Repaint();
    }
}

} // namespace Quarvel

#include "moc_Quarvel.AdvancedSwitch.cpp"
