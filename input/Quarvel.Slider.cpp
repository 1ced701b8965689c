// The slider's values and their rules, its events, the text of a value, the vertical geometry its
// auto height rests on, and theming from the style controller and the platform style.

#include "input/Quarvel.Slider.h"

#include "core/Quarvel.Layout.h"
#include "core/Quarvel.StyleController.Link.h"
#include "core/Quarvel.StyleController.h"

#include "framework/Canvas.h"
#include "framework/FlagScope.h"
#include "framework/FormStreams.h"
#include "framework/Messages.h"
#include "framework/Reflection.h"
#include "framework/SysUtils.h"

#include <algorithm>
#include <cmath>

namespace Quarvel {

// Keeps the slider's values snapped, ordered and inside Min to Max, and derives its height and
// colours. Live requests are fitted by SetThumbValue, which fires DoChange; the public setters
// around it add DoChanged when the change is complete. During loading the setters store raw
// values, and Loaded fits them once the whole set is known. Settings that affect the height end in
// UpdateHeight, and theme or controller news ends in ApplyThemeColors, which refreshes the colours
// that painting asks for. The style message subscription made here lasts until the destructor ends
// it.
TQuarvelSlider::TQuarvelSlider(fw::TComponent* AOwner)
    : fw::TControl(AOwner)
    , TQuarvelCSSClient(this)
    , FFont(std::make_unique<fw::TFont>())
{
    HearRemovalsOnly();
    FFont->SetSize(12);
    FFont->SetOnChanged(fw::TNotifyEvent(this, &TQuarvelSlider::FontChanged));
    FStyleChangedID = fw::TMessageManager::DefaultManager().SubscribeToMessage(
        typeid(fw::TStyleChangedMessage), fw::TMessageListenerMethod(this, &TQuarvelSlider::StyleChangedHandler));
    SetCanFocus(true);
    SetTabStop(true);
    SetHitTest(true);
    SetAutoCapture(true);
    SetCursor(fw::crHandPoint);
    SetSize(260, 40);
    UpdateHeight();
}

TQuarvelSlider::~TQuarvelSlider()
{
    // The message manager and the font both hold callbacks into this object, so both are cut
    // before its members go.
    fw::TMessageManager::DefaultManager().Unsubscribe(typeid(fw::TStyleChangedMessage), FStyleChangedID);
    FFont->SetOnChanged(fw::TNotifyEvent());
}

bool TQuarvelSlider::IsLoading() const
{
    return ComponentState().testFlag(fw::csLoading);
}

bool TQuarvelSlider::IsDestroying() const
{
    return ComponentState().testFlag(fw::csDestroying);
}

void TQuarvelSlider::Loaded()
{
    fw::TControl::Loaded();
    // Properties may have been stored before the limits they depend on, so fitting waits until
    // here. High goes first because it is Low's upper bound. The std::max keeps the bounds in
    // order when Max is below Min, since std::clamp is undefined for reversed bounds. No change
    // events fire.
    FHigh = std::clamp(SnapValue(FHigh), FMin, std::max(FMin, FMax));
    FLow = std::clamp(SnapValue(FLow), FMin, FHigh);
    ApplyThemeColors();
    UpdateHeight();
}

// ---------------------------------------------------------------- values

double TQuarvelSlider::SnapValue(double V) const
{
    // The grid starts at Min, not at zero: with Min 5 and Step 10, 22 gives round(1.7) = 2 steps
    // and so 25. A step of 0 means no grid.
    if (FStep > 0)
        V = FMin + double(fw::Round((V - FMin) / FStep)) * FStep;
    return fw::RoundTo(V, -FDecimalDigits);
}

// Runs after snapping, which can overshoot: with 0 to 11 and Step 4, 11 snaps to 12 and is brought
// back to 11. Max therefore stays reachable even when it is off the grid.
double TQuarvelSlider::ClampToRange(double V) const
{
    if (V < FMin)
        return FMin;
    if (V > FMax)
        return FMax;
    return V;
}

// In a range the moved thumb stops at FMinDistance from the other and does not push it: with 20
// and 60 and a distance of 10, asking the low thumb for 55 gives 50.
void TQuarvelSlider::SetThumbValue(TQuarvelSliderThumb Thumb, double V)
{
    V = ClampToRange(SnapValue(V));
    const double OldLow = FLow;
    const double OldHigh = FHigh;
    if (!FRange) {
        FHigh = V;
        // The low value waits for Range under the single thumb, so that no re-fit lifts the
        // thumb up to it.
        FLow = std::min(FLow, FHigh);
    } else if (Thumb == TQuarvelSliderThumb::stLow)
        FLow = std::min(V, FHigh - FMinDistance);
    else
        FHigh = std::max(V, FLow + FMinDistance);
    // Keeping the distance can carry a value past an end, so both are clamped again; the ends win
    // over the distance. With High 5, Min 0 and a distance of 10, Low becomes -5 and then 0.
    FLow = ClampToRange(FLow);
    FHigh = ClampToRange(FHigh);
    // Moves that snap to the value already held stay silent, so a drag reports once per new value,
    // not once per mouse move.
    if (fw::SameValue(FLow, OldLow) && fw::SameValue(FHigh, OldHigh))
        return;
    Repaint();
    // SetRangeValues sets this flag to hold back the steps in between and report once itself.
    if (!FQuietThumbRequests)
        DoChange();
}

void TQuarvelSlider::SetValue(double Value)
{
    SetHighValue(Value);
}

void TQuarvelSlider::SetHighValue(double Value)
{
    if (IsLoading()) {
        FHigh = Value;
        return;
    }
    // DoChange has already fired inside the request; DoChanged follows only if the fitted value
    // really moved.
    const double Old = FHigh;
    SetThumbValue(TQuarvelSliderThumb::stHigh, Value);
    if (!fw::SameValue(FHigh, Old))
        DoChanged();
}

void TQuarvelSlider::SetLowValue(double Value)
{
    if (IsLoading()) {
        FLow = Value;
        return;
    }
    // Without a range the low value has no thumb: it waits, quietly, until Range comes on and
    // re-fits both values; it stays between Min and the single value meanwhile, since Min, Max
    // and Step re-fit through SetRangeValues, whose single value is the larger of the two.
    if (!FRange) {
        // Nested min and max stay defined even when FMin is above FHigh, where std::clamp would
        // not.
        FLow = std::min(std::max(SnapValue(Value), FMin), FHigh);
        return;
    }
    const double Old = FLow;
    SetThumbValue(TQuarvelSliderThumb::stLow, Value);
    if (!fw::SameValue(FLow, Old))
        DoChanged();
}

void TQuarvelSlider::SetRangeValues(double ALow, double AHigh)
{
    const double OldLow = FLow;
    const double OldHigh = FHigh;
    // Opened to the full range first, so the old pair cannot hold back the new one: going from 10
    // and 20 to 1 and 5, the high request would otherwise stop at the old low of 10.
    FLow = FMin;
    FHigh = FMax;
    // Each thumb request would report the pair it passes through; the call reports once, against
    // the pair it started from.
    {
        fw::TFlagScope Quiet(FQuietThumbRequests);
        // Taking the larger as high lets the caller pass the pair in either order. High is placed
        // first, then Low is fitted under it.
        SetThumbValue(TQuarvelSliderThumb::stHigh, std::max(ALow, AHigh));
        if (FRange)
            SetThumbValue(TQuarvelSliderThumb::stLow, std::min(ALow, AHigh));
    }
    if (fw::SameValue(FLow, OldLow) && fw::SameValue(FHigh, OldHigh))
        return;
    Repaint();
    DoChange();
    DoChanged();
}

void TQuarvelSlider::SetMin(double Value)
{
    FMin = Value;
    if (IsLoading())
        return;
    // The pair is passed by value, so it survives the reset at the start of SetRangeValues.
    SetRangeValues(FLow, FHigh);
    // Even when both values stay the same, their places on the track have moved.
    Repaint();
}

void TQuarvelSlider::SetMax(double Value)
{
    FMax = Value;
    if (IsLoading())
        return;
    SetRangeValues(FLow, FHigh);
    Repaint();
}

void TQuarvelSlider::SetRange(bool Value)
{
    if (FRange == Value)
        return;
    FRange = Value;
    // The pair is fitted anew because FMinDistance was not applied while there was a single thumb.
    if (FRange && !IsLoading())
        SetRangeValues(FLow, FHigh);
    Repaint();
}

void TQuarvelSlider::SetStep(double Value)
{
    // Negative steps are ignored; 0 turns snapping off.
    if (Value < 0)
        return;
    FStep = Value;
    if (!IsLoading())
        SetRangeValues(FLow, FHigh);
}

void TQuarvelSlider::SetMinDistance(double Value)
{
    if (Value < 0)
        return;
    FMinDistance = Value;
    // With a single thumb the distance is just stored; SetRange applies it later.
    if (FRange && !IsLoading())
        SetRangeValues(FLow, FHigh);
}

// Changes which thumb the keys move and which is drawn on top. No value changes, so no event
// fires.
void TQuarvelSlider::SetActiveThumb(TQuarvelSliderThumb Value)
{
    if (FActiveThumb == Value)
        return;
    FActiveThumb = Value;
    Repaint();
}

void TQuarvelSlider::DoChange()
{
    if (FOnChange)
        FOnChange(this);
}

void TQuarvelSlider::DoChanged()
{
    if (FOnChanged)
        FOnChanged(this);
}

// ---------------------------------------------------------------- text

QString TQuarvelSlider::FormatValue(double AValue)
{
    QString Text = FPrefix + fw::FloatToStrF(AValue, fw::TFloatFormat::ffNumber, 15, FDecimalDigits) + FSuffix;
    // The handler receives the finished text and may replace it. Tick labels and bubbles both come
    // through here, so it runs during painting and once for each label tried.
    if (FOnFormatValue)
        FOnFormatValue(this, AValue, Text);
    return Text;
}

void TQuarvelSlider::SetDecimalDigits(int32_t Value)
{
    // The digits also set the rounding in SnapValue and the smallest key step. Values already held
    // are not rounded again until they are next set.
    FDecimalDigits = std::clamp(Value, 0, 10);
    Repaint();
}

void TQuarvelSlider::SetPrefix(const QString& Value)
{
    FPrefix = Value;
    Repaint();
}

void TQuarvelSlider::SetSuffix(const QString& Value)
{
    FSuffix = Value;
    Repaint();
}

// ---------------------------------------------------------------- vertical geometry and height

float TQuarvelSlider::BubbleSpace() const
{
    // Space is kept even when bubbles show only while dragging, so the track does not jump as a
    // drag starts.
    if (FShowValue == TQuarvelSliderValueDisplay::svNever)
        return 0;
    return float(std::ceil(double(FFont->Size()) * 1.5) + 16);
}

float TQuarvelSlider::TickLabelHeight() const
{
    return float(std::ceil(double(FFont->Size()) * 1.5));
}

float TQuarvelSlider::TrackCentreY() const
{
    // With no padding, a font of 12, a thumb of 20 and bubbles on: 34 + 10 + 2 = 46.
    return float(double(Padding()->Top()) + BubbleSpace() + double(FThumbSize) / 2 + 2);
}

float TQuarvelSlider::RequiredHeight() const
{
    // Continuing from a centre of 46 with a thumb of 20: 58 without ticks, 65 with them, and 83
    // with labels of height 18.
    double H = double(TrackCentreY()) + double(FThumbSize) / 2 + 2 + Padding()->Bottom();
    if (FTickInterval > 0) {
        H += 7;
        if (FShowTickLabels)
            H += TickLabelHeight();
    }
    return float(H);
}

void TQuarvelSlider::UpdateHeight()
{
    // FLayingOut breaks the circle in which setting the height calls Resize, which calls back
    // here. During loading the work is left to Loaded.
    if (!FAutoHeight || FLayingOut || IsLoading() || IsDestroying())
        return;
    const float Wanted = RequiredHeight();
    // Up to half a unit off counts as fitting, so small rounding differences do not start another
    // layout.
    if (std::fabs(Wanted - Height()) <= 0.5f)
        return;
    fw::TFlagScope LayingOut(FLayingOut);
    // Inside a layout grid the new height is requested through the grid, so that it can arrange
    // its cells around it.
    if (auto* Grid = dynamic_cast<TQuarvelLayout*>(Parent()))
        Grid->SetChildControlHeight(this, Wanted);
    else
        SetHeight(Wanted);
}

void TQuarvelSlider::Resize()
{
    // The inherited call can run user code that frees this slider, so no member may be touched
    // afterwards until the guard has been asked.
    const fw::TLiveGuard<TQuarvelSlider> Alive(this);
    fw::TControl::Resize();
    if (!Alive)
        return; // its OnResize handler freed it
    if (FAutoHeight && !FLayingOut)
        UpdateHeight();
}

void TQuarvelSlider::SetShowValue(TQuarvelSliderValueDisplay Value)
{
    FShowValue = Value;
    UpdateHeight();
    Repaint();
}

void TQuarvelSlider::SetTickInterval(double Value)
{
    // Negative intervals are ignored; 0 turns the ticks off and gives back their height.
    if (Value < 0)
        return;
    FTickInterval = Value;
    UpdateHeight();
    Repaint();
}

void TQuarvelSlider::SetShowTickLabels(bool Value)
{
    FShowTickLabels = Value;
    UpdateHeight();
    Repaint();
}

void TQuarvelSlider::SetThumbSize(float Value)
{
    // DrawThumb insets the coloured centre by 2.5 on each side, so at 8 a centre of 3 remains.
    if (Value < 8)
        return;
    FThumbSize = Value;
    UpdateHeight();
    Repaint();
}

void TQuarvelSlider::SetTrackThickness(float Value)
{
    if (Value < 1)
        return;
    FTrackThickness = Value;
    Repaint();
}

void TQuarvelSlider::SetAutoHeight(bool Value)
{
    FAutoHeight = Value;
    UpdateHeight();
}

void TQuarvelSlider::SetFont(fw::TFont* Value)
{
    // The contents are assigned to the slider's own font, so the caller keeps its object and the
    // change hook set in the constructor stays in place. Null is ignored.
    if (Value)
        FFont->Assign(Value);
}

void TQuarvelSlider::FontChanged(fw::TObject*)
{
    UpdateHeight();
    Repaint();
}

// ---------------------------------------------------------------- colours and theming

void TQuarvelSlider::SetSliderStyle(TQuarvelButtonStyle Value)
{
    FSliderStyle = Value;
    Repaint();
}

void TQuarvelSlider::SetFillColor(fw::TAlphaColor Value)
{
    FFillColor = Value;
    Repaint();
}

void TQuarvelSlider::SetTrackColor(fw::TAlphaColor Value)
{
    FTrackColor = Value;
    Repaint();
}

void TQuarvelSlider::SetLabelColor(fw::TAlphaColor Value)
{
    FLabelColor = Value;
    Repaint();
}

void TQuarvelSlider::SetFollowStyle(bool Value)
{
    if (FFollowStyle == Value)
        return;
    FFollowStyle = Value;
    ApplyThemeColors();
}

fw::TAlphaColor TQuarvelSlider::EffectiveFillColor() const
{
    const fw::TAlphaColor Base = GetButtonStyleColor(FSliderStyle, FStyleController, FFillColor);
    // A preset colour with a contrast below 2 against the theme's background would hardly show, so
    // the theme's text colour takes over. A custom colour is kept as chosen, and a background of 0
    // counts as unknown.
    if (FFollowStyle && FSliderStyle != TQuarvelButtonStyle::bsCustomColour && FThemeBack != 0
        && ContrastRatio(Base, FThemeBack) < 2.0f)
        return FThemeText;
    return Base;
}

fw::TAlphaColor TQuarvelSlider::EffectiveTrackColor() const
{
    // A track colour set in the controller wins over the theme. Otherwise the track is the theme's
    // text colour at alpha 0x33, which is 51 of 255 or a fifth.
    if (FFollowStyle && FThemeText != 0 && (!FStyleController || FStyleController->SliderStyles()->TrackColor() == 0))
        return ColorWithAlpha(FThemeText, 0x33);
    return FTrackColor;
}

fw::TAlphaColor TQuarvelSlider::EffectiveLabelColor() const
{
    // The same order of precedence as the track, with alpha 0xA6, about 65 percent, so labels
    // stand out more than the track.
    if (FFollowStyle && FThemeText != 0 && (!FStyleController || FStyleController->SliderStyles()->LabelColor() == 0))
        return ColorWithAlpha(FThemeText, 0xA6);
    return FLabelColor;
}

void TQuarvelSlider::ApplyThemeColors()
{
    if (IsDestroying())
        return;
    // Refreshes the stored theme pair that the Effective colour methods read, so it has to run
    // after anything that may change the theme.
    GetThemeColors(this, FFollowStyle, FThemeBack, FThemeText);
    Repaint();
}

void TQuarvelSlider::StyleChangedHandler(fw::TObject*, fw::TMessageBase* Message)
{
    if (IsLoading() || IsDestroying() || !IsStyleChangeForControl(this, Message))
        return;
    ApplyThemeColors();
}

void TQuarvelSlider::DoRootChanged()
{
    // A new form may bring another style.
    if (!IsLoading())
        ApplyThemeColors();
}

void TQuarvelSlider::SetStyleController(TQuarvelStyleController* Value)
{
    if (!FStyleController.Set(Value))
        return;
    // Taking the controller away leaves the colours and sizes it gave in place.
    if (!Value)
        return;
    ApplyControllerStyles();
}

void TQuarvelSlider::StyleControllerChanged(fw::TObject*)
{
    if (IsDestroying())
        return;
    ApplyControllerStyles();
}

void TQuarvelSlider::ApplyControllerStyles()
{
    if (!FStyleController)
        return;
    const TQuarvelSliderStyles* Group = FStyleController->SliderStyles();
    // A 0 in the group means "not set" and leaves the slider's own colour alone.
    if (Group->FillColor() != 0) {
        FFillColor = Group->FillColor();
        // The custom style also exempts the controller's fill from the contrast swap in
        // EffectiveFillColor.
        FSliderStyle = TQuarvelButtonStyle::bsCustomColour;
    }
    if (Group->TrackColor() != 0)
        FTrackColor = Group->TrackColor();
    if (Group->LabelColor() != 0)
        FLabelColor = Group->LabelColor();
    // The same lower limits as in SetThumbSize and SetTrackThickness, repeated because the fields
    // are written directly to update the height just once.
    if (Group->ThumbSize() >= 8)
        FThumbSize = Group->ThumbSize();
    if (Group->TrackThickness() >= 1)
        FTrackThickness = Group->TrackThickness();
    // The font comes before UpdateHeight because its size feeds the bubble and label heights.
    FStyleController->ApplyFont(this);
    UpdateHeight();
    ApplyThemeColors();
}

void TQuarvelSlider::Notification(fw::TComponent* AComponent, fw::TOperation Operation)
{
    fw::TControl::Notification(AComponent, Operation);
    // The link must hear of removals too, so that it does not keep pointing at a controller being
    // freed.
    FStyleController.Removed(AComponent, Operation);
}

void RegisterSliderClasses()
{
    // A static local is initialised once, even with several threads, so repeated calls register
    // nothing twice.
    static const bool Done = [] {
        fw::RegisterEventType<TQuarvelSliderFormatEvent>();
        fw::RegisterClass<TQuarvelSlider>();
        return true;
    }();
    (void)Done;
}

} // namespace Quarvel

#include "moc_Quarvel.Slider.cpp"
