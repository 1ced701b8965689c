// The advanced button's model: its sub-objects, published settings, classes, sizes, heights,
// style controller and lifecycle. Painting and interaction live in the .Paint and .Interaction
// files beside this one.

#include "controls/Quarvel.AdvancedButton.h"

#include "controls/Quarvel.AdvancedButton.Internal.h"
#include "core/Quarvel.Helpers.h"
#include "core/Quarvel.Layout.h"
#include "core/Quarvel.SimpleRuntimeCSSEditor.h"
#include "core/Quarvel.StyleController.h"

#include "framework/Bitmap.h"
#include "framework/Canvas.h"
#include "framework/Effects.h"
#include "framework/FormStreams.h"
#include "framework/Forms.h"
#include "framework/ImageList.h"
#include "framework/Reflection.h"

#include <QStringTokenizer>
#include <QVarLengthArray>

#include <cmath>

namespace Quarvel {

using ButtonInternal::SameSingle;

namespace {

// One row of fixed measures per button size, in layout units. MetricsOf is its one source, so the
// height, font size, padding and fallback radius of a size are changed together there.
struct TSizeMetrics {
    float Height, FontSize, PaddingX, PaddingY, Radius;
};

// bsManual shares the row of bsDefault: 40 high, font 14, padding 12 by 6, radius 6. For a manual
// button the 40 is just a starting height, which AdjustHeightToContent then replaces with the
// measured one. The cases without a return leave the switch and reach the last line, as would a
// value outside the enumeration.
TSizeMetrics MetricsOf(TQuarvelButtonSize Size)
{
    switch (Size) {
    case TQuarvelButtonSize::bsSmall:
        return { 32, 12, 8, 4, 3 };
    case TQuarvelButtonSize::bsLarge:
        return { 48, 16, 16, 8, 8 };
    case TQuarvelButtonSize::bsDefault:
    case TQuarvelButtonSize::bsManual:
        break;
    }
    return { 40, 14, 12, 6, 6 };
}

// The style classes ApplyButtonClasses removes before it writes the current ones.
const char* const ButtonClasses[] = { "btn", "btn-primary", "btn-secondary", "btn-success", "btn-danger", "btn-warning",
    "btn-info", "btn-light", "btn-dark", "btn-link", "btn-outline-primary", "btn-outline-secondary",
    "btn-outline-success", "btn-outline-danger", "btn-outline-warning", "btn-outline-info", "btn-outline-light",
    "btn-outline-dark", "btn-sm", "btn-lg" };

// By ordinal of TQuarvelButtonStyle; bsColorScheme and bsCustomColour write none.
const char* const StyleClasses[]
    = { "btn-primary", "btn-secondary", "btn-success", "btn-danger", "btn-warning", "btn-info", "btn-light", "btn-dark",
          "btn-link", "btn-outline-primary", "btn-outline-secondary", "btn-outline-success", "btn-outline-danger",
          "btn-outline-warning", "btn-outline-info", "btn-outline-light", "btn-outline-dark", nullptr, nullptr };

// Used in two ways by ApplyButtonClasses: HoldsAlignClass looks for these names inside a class
// with case counting, while IsAnyOf compares whole names and ignores case. "Align-Top" is
// therefore found by the second test and not by the first.
const char* const AlignClasses[] = { "align-top", "align-middle", "align-bottom", "align-baseline" };

// The markup a caption must hold (besides "<" and ">") to be taken as rich text.
const char* const MarkupTags[] = { "<b>", "</b>", "<i>", "</i>", "<u>", "</u>", "<font", "</font>", "<br", "<br/>",
    "<strong>", "</strong>", "<em>", "</em>" };

// Needs both angle brackets and one of the known tags, in upper or lower case. "Save <b>now</b>"
// and "one<BR>two" are rich text; "a < b > c" and "<p>text</p>" stay plain. The entries "<font"
// and "<br" have no closing bracket so that tags with attributes match as well.
bool HasMarkup(const QString& Text)
{
    // The cheap test comes first, so that an ordinary caption costs no lowercase copy.
    if (!Text.contains(QLatin1Char('<')) || !Text.contains(QLatin1Char('>')))
        return false;
    const QString Lower = Text.toLower();
    for (const char* Tag : MarkupTags)
        if (Lower.contains(QLatin1String(Tag)))
            return true;
    return false;
}

// Compares the whole class name, ignoring case: "BTN-SM" matches "btn-sm", while "btn-small"
// matches nothing in the tables. The array length is deduced, so a name added to a table is picked
// up without another change.
template <std::size_t N> bool IsAnyOf(QStringView Class, const char* const (&Names)[N])
{
    for (const char* Name : Names)
        if (Class.compare(QLatin1String(Name), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Whether the class holds an alignment class anywhere, in this case: "x-align-top" counts too.
bool HoldsAlignClass(QStringView Class)
{
    for (const char* Name : AlignClasses)
        if (Class.contains(QLatin1String(Name)))
            return true;
    return false;
}

} // namespace

// ---------------------------------------------------------------- badge settings

TQuarvelButtonBadgeSettings::TQuarvelButtonBadgeSettings(TQuarvelAdvancedButton* AOwner)
    : FOwner(AOwner)
{
}

fw::TPersistent* TQuarvelButtonBadgeSettings::GetOwner() const
{
    return FOwner;
}

// Copies the fields directly instead of through the setters, so that the owner hears one change
// after all seven values are in place, not up to seven with half-copied settings between them.
// FOwner and FOnChange are left alone: they tie this object to its own button. A source of another
// type goes to the base class.
void TQuarvelButtonBadgeSettings::Assign(fw::TPersistent* Source)
{
    auto* Other = qobject_cast<TQuarvelButtonBadgeSettings*>(Source);
    if (!Other) {
        fw::TPersistent::Assign(Source);
        return;
    }
    FText = Other->FText;
    FBadgeColor = Other->FBadgeColor;
    FPosition = Other->FPosition;
    FOffsetX = Other->FOffsetX;
    FOffsetY = Other->FOffsetY;
    FPulsateEnabled = Other->FPulsateEnabled;
    FPulsateCount = Other->FPulsateCount;
    Changed();
}

// The constructor of the button connects this event to ApplyBadgeSettings. Each setter calls it
// only after a real change, so writing the same value again does not make the button apply its
// badge settings anew.
void TQuarvelButtonBadgeSettings::Changed()
{
    if (FOnChange)
        FOnChange(this);
}

void TQuarvelButtonBadgeSettings::SetText(const QString& Value)
{
    if (FText == Value)
        return;
    FText = Value;
    Changed();
}

void TQuarvelButtonBadgeSettings::SetBadgeColor(fw::TAlphaColor Value)
{
    if (FBadgeColor == Value)
        return;
    FBadgeColor = Value;
    Changed();
}

void TQuarvelButtonBadgeSettings::SetPosition(TBadgePosition Value)
{
    if (FPosition == Value)
        return;
    FPosition = Value;
    Changed();
}

void TQuarvelButtonBadgeSettings::SetOffsetX(float Value)
{
    if (SameSingle(FOffsetX, Value))
        return;
    FOffsetX = Value;
    Changed();
}

void TQuarvelButtonBadgeSettings::SetOffsetY(float Value)
{
    if (SameSingle(FOffsetY, Value))
        return;
    FOffsetY = Value;
    Changed();
}

void TQuarvelButtonBadgeSettings::SetPulsateEnabled(bool Value)
{
    if (FPulsateEnabled == Value)
        return;
    FPulsateEnabled = Value;
    Changed();
}

void TQuarvelButtonBadgeSettings::SetPulsateCount(int32_t Value)
{
    if (FPulsateCount == Value)
        return;
    FPulsateCount = Value;
    Changed();
}

// ---------------------------------------------------------------- text offsets

TQuarvelTextOffset::TQuarvelTextOffset(TQuarvelAdvancedButton* AOwner)
    : FOwner(AOwner)
{
}

fw::TPersistent* TQuarvelTextOffset::GetOwner() const
{
    return FOwner;
}

// Like the badge settings, this copies all four sides first and reports once. The report comes
// even when the values are equal, and the owner and the handler are not copied.
void TQuarvelTextOffset::Assign(fw::TPersistent* Source)
{
    auto* Other = qobject_cast<TQuarvelTextOffset*>(Source);
    if (!Other) {
        fw::TPersistent::Assign(Source);
        return;
    }
    FTop = Other->FTop;
    FBottom = Other->FBottom;
    FLeft = Other->FLeft;
    FRight = Other->FRight;
    if (FOnChange)
        FOnChange(this);
}

// The four setters share this one path. The field is passed by reference, so the comparison, the
// store and the single notification work on whichever side the caller names.
void TQuarvelTextOffset::SetField(float& Field, float Value)
{
    if (SameSingle(Field, Value))
        return;
    Field = Value;
    if (FOnChange)
        FOnChange(this);
}

void TQuarvelTextOffset::SetTop(float Value)
{
    SetField(FTop, Value);
}

void TQuarvelTextOffset::SetBottom(float Value)
{
    SetField(FBottom, Value);
}

void TQuarvelTextOffset::SetLeft(float Value)
{
    SetField(FLeft, Value);
}

void TQuarvelTextOffset::SetRight(float Value)
{
    SetField(FRight, Value);
}

// Offsets within 0.001 of zero count as not set, which hides rounding left by float arithmetic:
// 0.0005 is unset, while -2 on any one side makes the whole offset set.
bool TQuarvelTextOffset::IsSet() const
{
    const auto Set = [](float V) { return std::fabs(V) > 0.001f; };
    return Set(FTop) || Set(FBottom) || Set(FLeft) || Set(FRight);
}

// ---------------------------------------------------------------- the button: lifecycle

TQuarvelAdvancedButton::TQuarvelAdvancedButton(fw::TComponent* AOwner)
    : fw::TControl(AOwner)
    , TQuarvelCSSClient(this)
    , FFont(std::make_unique<fw::TFont>())
{
    // The order of this body matters. The font exists from the initializer list on, and the
    // sub-objects are made before the three calls at the end, which write classes, radii, height,
    // font size and padding through them.
    HearRemovalsOnly();
    FFont->SetSize(14);
    FFont->SetOnChanged(fw::TNotifyEvent(this, &TQuarvelAdvancedButton::FontChanged));
    SetSize(120, 40);

    FGlowEffect = fw::Create<fw::TGlowEffect>(this);
    // The effect is made anew by each constructor, so it must not be written with the form as
    // well. It starts disabled; Loaded calls UpdateGlow once the selection state has been read.
    FGlowEffect->SetStored(false);
    FGlowEffect->SetEnabled(false);
    FGlowEffect->SetParent(this);
    FGlowEffect->SetGlowColor(0xFF0000FF);
    FGlowEffect->SetSoftness(0.7f);
    FGlowEffect->SetOpacity(0.9f);

    FImageSettings = new TQuarvelImageSettings(this);
    FImageSettings->SetOnChange(fw::TNotifyEvent(this, &TQuarvelAdvancedButton::ImageSettingsChanged));
    FImageLink = std::make_unique<fw::TImageLink>();
    // The index in use comes from FImageSettings, as HasImage shows. The link is here to report
    // changes of the image list itself.
    FImageLink->SetIgnoreIndex(true);
    FImageLink->SetOnChange(fw::TNotifyEvent(this, &TQuarvelAdvancedButton::ImageListChanged));
    FBadgeSettings = new TQuarvelButtonBadgeSettings(this);
    FBadgeSettings->SetOnChange(fw::TNotifyEvent(this, &TQuarvelAdvancedButton::ApplyBadgeSettings));
    FTextOffset = new TQuarvelTextOffset(this);
    FTextOffset->SetOnChange(fw::TNotifyEvent(this, &TQuarvelAdvancedButton::TextOffsetChanged));

    FBadge = fw::Create<TQuarvelBadge>(this);
    FBadge->SetParent(this);
    FBadge->SetStored(false);
    FBadge->SetFloatingMode(true);
    FBadge->SetTargetControl(this);
    // The badge starts hidden, and Loaded brings its visibility, position and pulse up to date.
    // With hit testing off, a click on the badge reaches the button below it.
    FBadge->SetVisible(false);
    FBadge->SetHitTest(false);

    // Classes go first because ApplySizeMetrics asks HasHeightClass before it sets a height. The
    // same three steps in the same order are used by Loaded and ApplyQuarvelStyle.
    ApplyButtonClasses();
    UpdateAppearance();
    ApplySizeMetrics();
}

// Outside connections are cut before the sub-objects go, so that no tab control, style controller
// or action client list calls into a half-destroyed button. The pointers are cleared after each
// delete because methods such as HasImage and MeasureContentHeight test FImageSettings for null.
TQuarvelAdvancedButton::~TQuarvelAdvancedButton()
{
    UnbindTabControl();
    if (FStyleController) {
        // Unsubscribes directly instead of calling SetStyleController with null, which would also
        // update the appearance of a button that is going away.
        FStyleController->Unsubscribe(fw::TNotifyEvent(this, &TQuarvelAdvancedButton::StyleControllerChanged));
        FStyleController = nullptr;
    }
    if (FQuarvelActionLink) {
        FQuarvelActionLink.reset();
        fw::Application->UnregisterActionClient(this);
    }
    FAction = nullptr;
    // The font is a member and lives until after this body has run, so its handler is emptied here
    // and can no longer call back into the button.
    FFont->SetOnChanged(fw::TNotifyEvent());
    // The link goes before the image settings. Once it is null, ImageSettingsChanged skips the
    // part that compares and passes on the image list.
    FImageLink.reset();
    delete FImageSettings;
    FImageSettings = nullptr;
    delete FBadgeSettings;
    FBadgeSettings = nullptr;
    delete FTextOffset;
    FTextOffset = nullptr;
    fw::FreeAndNil(FBadge);
}

// True when either flag is set. Methods that size or repaint use it to hold back while properties
// are still being read or the button is being torn down.
bool TQuarvelAdvancedButton::IsLoadingOrDestroying() const
{
    return ComponentState() & (fw::TComponentState(fw::csLoading) | fw::csDestroying);
}

// While the form is read, the setters skip much of their work: heights are not fitted to content
// and bounds ignore the group. It is made up here in one pass, when all properties are known
// whatever order they were read in. The base call comes first because the steps after it test the
// loading flag.
void TQuarvelAdvancedButton::Loaded()
{
    fw::TControl::Loaded();
    ApplyButtonClasses();
    UpdateAppearance();
    ApplySizeMetrics();
    RepaintGroup();
    UpdateGlow();
    if (FIsSelected && !FGroupName.isEmpty())
        ForceGlowEffectUpdate();
    UpdateBadgeVisibility();
    UpdateBadgePosition();
    UpdateBadgePulse();
    NotifyParentLayout();
}

// ---------------------------------------------------------------- published settings

void TQuarvelAdvancedButton::SetButtonStyle(TQuarvelButtonStyle Value)
{
    if (FButtonStyle == Value)
        return;
    FButtonStyle = Value;
    ApplyButtonClasses();
    UpdateAppearance();
    if (!IsLoadingOrDestroying())
        Repaint();
}

// For a manual size the order matters: RefreshButtonSize first sets the font size and padding of
// the new size, then AdjustHeightToContent measures with them. During loading the metrics alone
// are applied, since content is not measured then.
void TQuarvelAdvancedButton::SetButtonSize(TQuarvelButtonSize Value)
{
    if (FButtonSize == Value)
        return;
    FButtonSize = Value;
    ApplyButtonClasses();
    if (IsLoadingOrDestroying()) {
        ApplySizeMetrics();
        return;
    }
    RefreshButtonSize();
    if (FButtonSize == TQuarvelButtonSize::bsManual)
        AdjustHeightToContent();
}

void TQuarvelAdvancedButton::SetButtonLayout(TQuarvelButtonLayout Value)
{
    FButtonLayout = Value;
    Repaint();
}

void TQuarvelAdvancedButton::SetText(const QString& Value)
{
    if (FText == Value)
        return;
    FText = Value;
    // A caption with markup is also copied to FHTMLText and switches markup mode on, and
    // FHTMLFromText records that this was automatic. Setting "<b>Go</b>" and then "Go" therefore
    // ends with markup mode off and FHTMLText empty. If the user had turned the mode on, a plain
    // caption leaves both as they are.
    if (HasMarkup(Value)) {
        FHTMLText = Value;
        FUseHTMLText = true;
        FHTMLFromText = true;
    } else if (FHTMLFromText) {
        // The markup mode came from an earlier caption, not from the user: a plain caption ends it,
        // or the old markup would go on painting over the new text.
        FHTMLFromText = false;
        FUseHTMLText = false;
        FHTMLText.clear();
    }
    if (FButtonSize == TQuarvelButtonSize::bsManual && !ComponentState().testFlag(fw::csLoading))
        AdjustHeightToContent();
    Repaint();
}

// Does not switch markup mode on by itself. After SetText with "<b>a</b>", setting "<i>b</i>" here
// clears FHTMLFromText, so a later plain caption no longer ends markup mode and "<i>b</i>" stays
// in use.
void TQuarvelAdvancedButton::SetHTMLText(const QString& Value)
{
    // Markup set on its own is the user's choice; only a copy of the caption stays automatic.
    FHTMLFromText = FHTMLFromText && Value == FText;
    FHTMLText = Value;
    if (FButtonSize == TQuarvelButtonSize::bsManual && !ComponentState().testFlag(fw::csLoading))
        AdjustHeightToContent();
    Repaint();
}

// Turning the mode off also ends the automatic state but keeps FHTMLText, so turning it on again
// brings the same markup back. Turning it on leaves FHTMLFromText alone: markup copied from a
// caption is still dropped by the next plain one.
void TQuarvelAdvancedButton::SetUseHTMLText(bool Value)
{
    if (!Value)
        FHTMLFromText = false;
    FUseHTMLText = Value;
    if (FButtonSize == TQuarvelButtonSize::bsManual && !ComponentState().testFlag(fw::csLoading))
        AdjustHeightToContent();
    Repaint();
}

// The font is copied into the button's own object and the caller keeps the one passed in. Null
// leaves the current font as it is. In manual size the height is measured again because line
// height and wrapping depend on the font.
void TQuarvelAdvancedButton::SetFont(fw::TFont* Value)
{
    if (Value)
        FFont->Assign(Value);
    if (FButtonSize == TQuarvelButtonSize::bsManual && !ComponentState().testFlag(fw::csLoading))
        AdjustHeightToContent();
    Repaint();
}

void TQuarvelAdvancedButton::FontChanged(fw::TObject*)
{
    Repaint();
}

void TQuarvelAdvancedButton::SetTextAlign(fw::TTextAlign Value)
{
    if (FTextAlign == Value)
        return;
    FTextAlign = Value;
    Repaint();
}

void TQuarvelAdvancedButton::SetVertTextAlign(fw::TTextAlign Value)
{
    if (FVertTextAlign == Value)
        return;
    FVertTextAlign = Value;
    Repaint();
}

// Copies into the existing object and never swaps the pointer, so the owner and change handler set
// in the constructor stay in force. Null is ignored. The badge and text offset setters work the
// same way.
void TQuarvelAdvancedButton::SetImageSettings(TQuarvelImageSettings* Value)
{
    if (Value)
        FImageSettings->Assign(Value);
}

void TQuarvelAdvancedButton::SetBadgeSettings(TQuarvelButtonBadgeSettings* Value)
{
    if (Value)
        FBadgeSettings->Assign(Value);
}

void TQuarvelAdvancedButton::SetTextOffset(TQuarvelTextOffset* Value)
{
    if (Value)
        FTextOffset->Assign(Value);
}

void TQuarvelAdvancedButton::SetShowFocusRing(bool Value)
{
    if (FShowFocusRing == Value)
        return;
    FShowFocusRing = Value;
    Repaint();
}

void TQuarvelAdvancedButton::SetRippleEffect(bool Value)
{
    FRippleEffect = Value;
}

void TQuarvelAdvancedButton::SetHoverEffect(bool Value)
{
    if (FHoverEffect == Value)
        return;
    FHoverEffect = Value;
    UpdateAppearance();
}

void TQuarvelAdvancedButton::SetDropShadow(bool Value)
{
    if (FDropShadow == Value)
        return;
    FDropShadow = Value;
    UpdateAppearance();
}

void TQuarvelAdvancedButton::SetDisabledOpacity(float Value)
{
    if (SameSingle(FDisabledOpacity, Value))
        return;
    FDisabledOpacity = Value;
    UpdateAppearance();
}

void TQuarvelAdvancedButton::SetCornerRadius(float Value)
{
    // All three values are compared because SetRadiusX and SetRadiusY can change one axis alone.
    // With a corner radius of 6 and X moved to 10, setting 6 again must still bring X back to 6.
    if (SameSingle(FCornerRadius, Value) && SameSingle(FRadiusX, Value) && SameSingle(FRadiusY, Value))
        return;
    FCornerRadius = Value;
    FRadiusX = Value;
    FRadiusY = Value;
    UpdateAppearance();
}

void TQuarvelAdvancedButton::SetRadiusX(float Value)
{
    if (SameSingle(FRadiusX, Value))
        return;
    FRadiusX = Value;
    UpdateAppearance();
}

void TQuarvelAdvancedButton::SetRadiusY(float Value)
{
    if (SameSingle(FRadiusY, Value))
        return;
    FRadiusY = Value;
    UpdateAppearance();
}

// ApplySizeMetrics puts the height of the current size back at once, unless a height class is
// present. From then on the flag decides through HoldsIntrinsicHeight whether bounds changes may
// alter it.
void TQuarvelAdvancedButton::SetMaintainIntrinsicHeight(bool Value)
{
    if (FMaintainIntrinsicHeight == Value)
        return;
    FMaintainIntrinsicHeight = Value;
    ApplySizeMetrics();
}

// The minimum is used by MeasureContentHeight only, so it matters for manual buttons; the other
// sizes take their height from MetricsOf. During loading the value is just stored.
void TQuarvelAdvancedButton::SetMinimumHeight(float Value)
{
    if (SameSingle(FMinimumHeight, Value))
        return;
    FMinimumHeight = Value;
    if (FButtonSize == TQuarvelButtonSize::bsManual && !ComponentState().testFlag(fw::csLoading))
        AdjustHeightToContent();
}

void TQuarvelAdvancedButton::SetGroupName(const QString& Value)
{
    if (FGroupName == Value)
        return;
    FGroupName = Value;
    RepaintGroup();
}

void TQuarvelAdvancedButton::SetKeepGroupTogether(bool Value)
{
    if (FKeepGroupTogether == Value)
        return;
    FKeepGroupTogether = Value;
    RepaintGroup();
    Repaint();
}

// The colour is stored in any case, but a button that is not selected need not be redrawn for it.
// The indicator setters below go one step further and also ask whether the image indicator is the
// one in use.
void TQuarvelAdvancedButton::SetGroupSelectedColour(fw::TAlphaColor Value)
{
    if (FGroupSelectedColour == Value)
        return;
    FGroupSelectedColour = Value;
    if (FIsSelected)
        Repaint();
}

void TQuarvelAdvancedButton::SetSelectedIndicator(TQuarvelSelectedIndicatorType Value)
{
    if (FSelectedIndicator == Value)
        return;
    FSelectedIndicator = Value;
    UpdateGlow();
    Repaint();
}

void TQuarvelAdvancedButton::SetSelectedIndicatorImage(int32_t Value)
{
    if (FSelectedIndicatorImage == Value)
        return;
    FSelectedIndicatorImage = Value;
    if (FIsSelected && FSelectedIndicator == TQuarvelSelectedIndicatorType::siImage)
        Repaint();
}

void TQuarvelAdvancedButton::SetSelectedIndicatorPosition(TBadgePosition Value)
{
    if (FSelectedIndicatorPosition == Value)
        return;
    FSelectedIndicatorPosition = Value;
    if (FIsSelected && FSelectedIndicator == TQuarvelSelectedIndicatorType::siImage)
        Repaint();
}

void TQuarvelAdvancedButton::SetSelectedIndicatorOffsetX(float Value)
{
    if (SameSingle(FSelectedIndicatorOffsetX, Value))
        return;
    FSelectedIndicatorOffsetX = Value;
    if (FIsSelected && FSelectedIndicator == TQuarvelSelectedIndicatorType::siImage)
        Repaint();
}

void TQuarvelAdvancedButton::SetSelectedIndicatorOffsetY(float Value)
{
    if (SameSingle(FSelectedIndicatorOffsetY, Value))
        return;
    FSelectedIndicatorOffsetY = Value;
    if (FIsSelected && FSelectedIndicator == TQuarvelSelectedIndicatorType::siImage)
        Repaint();
}

// The custom colours are kept under every style but take effect under bsCustomColour alone, hence
// the early return. A colour set beforehand is not lost: SetButtonStyle updates the appearance and
// repaints when the style is switched over.
void TQuarvelAdvancedButton::SetCustomFillColor(fw::TAlphaColor Value)
{
    if (FCustomFillColor == Value)
        return;
    FCustomFillColor = Value;
    if (FButtonStyle != TQuarvelButtonStyle::bsCustomColour)
        return;
    UpdateAppearance();
    if (!ComponentState().testFlag(fw::csLoading))
        Repaint();
}

void TQuarvelAdvancedButton::SetCustomStrokeColor(fw::TAlphaColor Value)
{
    if (FCustomStrokeColor == Value)
        return;
    FCustomStrokeColor = Value;
    if (FButtonStyle != TQuarvelButtonStyle::bsCustomColour)
        return;
    UpdateAppearance();
    if (!ComponentState().testFlag(fw::csLoading))
        Repaint();
}

void TQuarvelAdvancedButton::SetCustomFontColor(fw::TAlphaColor Value)
{
    if (FCustomFontColor == Value)
        return;
    FCustomFontColor = Value;
    if (FButtonStyle != TQuarvelButtonStyle::bsCustomColour)
        return;
    UpdateAppearance();
    if (!ComponentState().testFlag(fw::csLoading))
        Repaint();
}

// ---------------------------------------------------------------- style controller

void TQuarvelAdvancedButton::SetStyleController(TQuarvelStyleController* Value)
{
    if (FStyleController == Value)
        return;
    // No free notification: the controller clears this property on its subscribers before it
    // goes.
    const fw::TNotifyEvent Handler(this, &TQuarvelAdvancedButton::StyleControllerChanged);
    if (FStyleController)
        FStyleController->Unsubscribe(Handler);
    // The new controller's settings are taken over before the subscription, and the style is then
    // written to the field directly. Passing null keeps the values the former controller supplied,
    // and the style stays bsColorScheme.
    FStyleController = Value;
    ApplyStyleController();
    if (Value) {
        Value->Subscribe(Handler);
        FButtonStyle = TQuarvelButtonStyle::bsColorScheme;
    }
    UpdateAppearance();
    if (!ComponentState().testFlag(fw::csLoading))
        Repaint();
}

void TQuarvelAdvancedButton::StyleControllerChanged(fw::TObject*)
{
    // The settings are taken over even while loading, so that none is missed; the appearance and
    // repaint then wait for Loaded.
    ApplyStyleController();
    if (!FStyleController || IsLoadingOrDestroying())
        return;
    UpdateAppearance();
    Repaint();
}

// Only what the controller really sets is taken over: a negative number or sbNotSet leaves the
// button's own value. Values go through the normal setters, which do the follow-up work and return
// early when nothing changed. The font is applied even when the controller has no button styles.
void TQuarvelAdvancedButton::ApplyStyleController()
{
    if (!FStyleController)
        return;
    const TQuarvelAdvancedButtonStyles* S = FStyleController->AdvancedButtonStyles();
    if (S) {
        if (S->CornerRadius() >= 0)
            SetCornerRadius(S->CornerRadius());
        if (S->DisabledOpacity() >= 0)
            SetDisabledOpacity(S->DisabledOpacity());
        if (S->MinimumHeight() >= 0)
            SetMinimumHeight(S->MinimumHeight());
        const auto Apply = [](TQuarvelStyleBoolean Flag, auto&& Setter) {
            if (Flag != TQuarvelStyleBoolean::sbNotSet)
                Setter(Flag == TQuarvelStyleBoolean::sbTrue);
        };
        Apply(S->ShowFocusRing(), [this](bool V) { SetShowFocusRing(V); });
        Apply(S->RippleEffect(), [this](bool V) { SetRippleEffect(V); });
        Apply(S->HoverEffect(), [this](bool V) { SetHoverEffect(V); });
        Apply(S->DropShadow(), [this](bool V) { SetDropShadow(V); });
    }
    FStyleController->ApplyFont(this);
}

// ---------------------------------------------------------------- classes

void TQuarvelAdvancedButton::ApplyButtonClasses()
{
    if (!FQuarvelCSS)
        return;
    // The class string is rebuilt in one piece and parsed once: removing and adding each class
    // separately would fire the class object's change (and a grid's relayout) twenty times. It
    // runs for every button a form creates and again when it is loaded, so the classes are
    // looked at in place and only the result is built.
    const QString Before = FQuarvelCSS->CSSClasses().trimmed();
    // The kept entries are views into Before, not copies, so Before must stay alive and unchanged
    // until After is complete. Up to 16 classes fit without a heap allocation.
    QVarLengthArray<QStringView, 16> Kept;
    bool HasAlign = false;
    for (const QStringView C : QStringTokenizer(Before, u' ', Qt::SkipEmptyParts)) {
        if (IsAnyOf(C, ButtonClasses))
            continue;
        Kept.append(C);
        // Whether any kept class holds an alignment has to be known before the first one is
        // dropped, which is why collecting and writing are two separate loops.
        HasAlign = HasAlign || HoldsAlignClass(C);
    }
    // Without an alignment class the stray ones in another case go, and with an intrinsic height
    // the classes that would stretch the button.
    const auto Drops = [this, HasAlign](QStringView C) {
        if (HasAlign)
            return false;
        if (IsAnyOf(C, AlignClasses))
            return true;
        return FMaintainIntrinsicHeight
            && (C.compare(u"flex-fill", Qt::CaseInsensitive) == 0 || C.compare(u"h-100", Qt::CaseInsensitive) == 0);
    };
    QString After;
    After.reserve(Before.size() + 24);
    const auto Append = [&After](auto C) {
        if (!After.isEmpty())
            After += u' ';
        After += C;
    };
    for (const QStringView C : std::as_const(Kept))
        if (!Drops(C))
            Append(C);
    // The button's own classes go behind the kept ones. With the danger style and small size, "btn
    // btn-primary my-x" becomes "my-x btn btn-danger btn-sm". A second run gives the same string,
    // so the comparison below then skips the parse.
    Append(u"btn");
    if (const char* StyleClass = StyleClasses[size_t(FButtonStyle)])
        Append(QLatin1String(StyleClass));
    if (FButtonSize == TQuarvelButtonSize::bsSmall)
        Append(u"btn-sm");
    else if (FButtonSize == TQuarvelButtonSize::bsLarge)
        Append(u"btn-lg");
    if (After != Before)
        FQuarvelCSS->ParseCSSString(After);
    Repaint();
}

// A class that sets a height wins over the intrinsic one: with "h-50" or "min-vh-100" present,
// ApplySizeMetrics, ForceIntrinsicHeight and the bounds checks leave the height alone. The
// prefixes are compared with case counting, and any ending after them is accepted.
bool TQuarvelAdvancedButton::HasHeightClass() const
{
    if (!FQuarvelCSS)
        return false;
    // Asked on every resize: the classes are looked at in place, not split into a list.
    for (const QStringView C : QStringTokenizer(FQuarvelCSS->CSSClasses(), u' ', Qt::SkipEmptyParts)) {
        if (C.startsWith(u"h-") || C.startsWith(u"vh-") || C.startsWith(u"min-vh-") || C.startsWith(u"mh-"))
            return true;
    }
    return false;
}

void TQuarvelAdvancedButton::EditCSSClasses()
{
    ShowRuntimeCSSEditor(this);
}

void TQuarvelAdvancedButton::AddCSSClass(const QString& ClassName)
{
    TControlCSSHelper::AddCSSClass(this, ClassName);
}

void TQuarvelAdvancedButton::RemoveCSSClass(const QString& ClassName)
{
    TControlCSSHelper::RemoveCSSClass(this, ClassName);
}

bool TQuarvelAdvancedButton::HasCSSClass(const QString& ClassName)
{
    return TControlCSSHelper::HasCSSClass(this, ClassName);
}

void TQuarvelAdvancedButton::ToggleCSSClass(const QString& ClassName)
{
    TControlCSSHelper::ToggleCSSClass(this, ClassName);
}

void TQuarvelAdvancedButton::ClearCSSClasses()
{
    TControlCSSHelper::ClearCSSClasses(this);
}

QString TQuarvelAdvancedButton::GetComputedCSS()
{
    return TControlCSSHelper::GetComputedCSS(this);
}

void TQuarvelAdvancedButton::SetColumn(int32_t Size)
{
    TControlCSSHelper::SetColumn(this, Size);
}

void TQuarvelAdvancedButton::SetColumn(int32_t Size, int32_t SmallSize)
{
    TControlCSSHelper::SetColumn(this, Size, SmallSize);
}

void TQuarvelAdvancedButton::SetColumn(int32_t Size, int32_t SmallSize, int32_t MediumSize)
{
    TControlCSSHelper::SetColumn(this, Size, SmallSize, MediumSize);
}

void TQuarvelAdvancedButton::SetColumn(int32_t Size, int32_t SmallSize, int32_t MediumSize, int32_t LargeSize)
{
    TControlCSSHelper::SetColumn(this, Size, SmallSize, MediumSize, LargeSize);
}

void TQuarvelAdvancedButton::SetColumn(
    int32_t Size, int32_t SmallSize, int32_t MediumSize, int32_t LargeSize, int32_t XLargeSize)
{
    TControlCSSHelper::SetColumn(this, Size, SmallSize, MediumSize, LargeSize, XLargeSize);
}

void TQuarvelAdvancedButton::StartNewRow(bool Value)
{
    TControlCSSHelper::StartNewRow(this, Value);
}

void TQuarvelAdvancedButton::StartNewRow(TQuarvelBreakpoint Breakpoint)
{
    TControlCSSHelper::StartNewRow(this, Breakpoint);
}

void TQuarvelAdvancedButton::OptimizeForRowSharing()
{
    TControlCSSHelper::OptimizeForRowSharing(this);
}

// ---------------------------------------------------------------- sizes and heights

float TQuarvelAdvancedButton::IntrinsicHeightOf(TQuarvelButtonSize Size)
{
    return MetricsOf(Size).Height;
}

float TQuarvelAdvancedButton::GetIntrinsicHeight() const
{
    return IntrinsicHeightOf(FButtonSize);
}

// The common condition for SetBounds and Resize to correct a height. It is false while loading, so
// the bounds read from the form pass through unaltered until Loaded applies the metrics.
bool TQuarvelAdvancedButton::HoldsIntrinsicHeight() const
{
    return FMaintainIntrinsicHeight && !HasHeightClass() && !IsLoadingOrDestroying();
}

void TQuarvelAdvancedButton::SetHeightDirect(float Value)
{
    SetHeight(Value);
    Size()->SetPlatformDefault(false);
}

// For bsSmall this gives height 32, font size 12, and padding of 8 left and right and 4 above and
// below. Font size and padding are written on every call and replace values set before; only the
// height gives way to a height class.
void TQuarvelAdvancedButton::ApplySizeMetrics()
{
    const TSizeMetrics M = MetricsOf(FButtonSize);
    if (!HasHeightClass())
        SetHeightDirect(M.Height);
    FFont->SetSize(M.FontSize);
    Padding()->SetRect(fw::TRectF(M.PaddingX, M.PaddingY, M.PaddingX, M.PaddingY));
    Repaint();
    NotifyParentLayout();
}

void TQuarvelAdvancedButton::ApplyQuarvelStyle()
{
    ApplyButtonClasses();
    UpdateAppearance();
    ApplySizeMetrics();
}

void TQuarvelAdvancedButton::RefreshButtonSize()
{
    ApplySizeMetrics();
    Repaint();
    NotifyParentLayout();
}

void TQuarvelAdvancedButton::ForceIntrinsicHeight()
{
    if (!HasHeightClass() && FMaintainIntrinsicHeight)
        SetHeightDirect(GetIntrinsicHeight());
    Repaint();
}

void TQuarvelAdvancedButton::SetGradientColors(fw::TAlphaColor, fw::TAlphaColor)
{
    Repaint();
}

void TQuarvelAdvancedButton::UpdateAppearance()
{
    // Three zero radii mean that none has been chosen, and the radius of the current size is
    // filled in, for example 8 for bsLarge. If even one is not zero, all three are kept as they
    // are, so a single square axis remains possible.
    if (FCornerRadius == 0 && FRadiusX == 0 && FRadiusY == 0) {
        const float Radius = MetricsOf(FButtonSize).Radius;
        FCornerRadius = Radius;
        FRadiusX = Radius;
        FRadiusY = Radius;
    }
    // Opacity is derived from the enabled state on each update, so a value set on the control from
    // elsewhere lasts only until the next call.
    SetOpacity(Enabled() ? 1.0f : FDisabledOpacity);
    Repaint();
}

// Works out the height for a manual button by wrapping words greedily into the width left beside
// padding and image. Two lines of height 20 with padding 6 above and below give 2 * 20 + 12 + 10 =
// 62, or the minimum height if that is larger. Empty content gives the minimum itself, without
// padding.
float TQuarvelAdvancedButton::MeasureContentHeight() const
{
    const QString Content = FUseHTMLText ? FHTMLText : FText;
    if (Content.isEmpty())
        return FMinimumHeight;
    // Text can be measured only on a canvas, and this runs outside painting, so a one-pixel bitmap
    // lends one. It needs the button's font first, or the widths would belong to another font.
    fw::TBitmap Scratch(1, 1);
    fw::TCanvas* ACanvas = Scratch.Canvas();
    ACanvas->Font()->Assign(FFont.get());
    const float LineHeight = ACanvas->TextHeight(QStringLiteral("Ag")) * 1.2f;
    const fw::TRectF& Pad = Padding()->Rect();
    // At width 120 with padding 12 on both sides this leaves 120 - 24 - 10 = 86 for text. An image
    // beside the text takes its size (24 if none is set), its spacing and 8 more. Images in other
    // positions do not narrow the line.
    float Available = Width() - Pad.Left - Pad.Right - 10;
    const TQuarvelImageSettings* S = FImageSettings;
    if (S && S->ImageList() && S->ImageIndex() >= 0) {
        switch (S->Position()) {
        case TQuarvelImagePosition::ipLeft:
        case TQuarvelImagePosition::ipRight:
        case TQuarvelImagePosition::ipLeftOfText:
        case TQuarvelImagePosition::ipRightOfText:
            Available -= (S->Size() > 0 ? S->Size() : 24) + S->Spacing() + 8;
            break;
        default:
            break;
        }
    }
    // Keeps a very narrow button, or one whose width is not set yet, from wrapping after every
    // word and growing very tall.
    Available = std::max(Available, 50.0f);
    int32_t Lines = 1;
    if (ACanvas->TextWidth(Content) > Available) {
        const QStringList Words = Content.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QString Line;
        Lines = 0;
        for (const QString& Word : Words) {
            // The first word of a line is taken without measuring it. A word wider than the space
            // thus gets a line of its own and is never split.
            if (Line.isEmpty()) {
                Line = Word;
                continue;
            }
            const QString Candidate = Line + QLatin1Char(' ') + Word;
            if (ACanvas->TextWidth(Candidate) <= Available) {
                Line = Candidate;
            } else {
                ++Lines;
                Line = Word;
            }
        }
        // The loop counts a line only when the next one begins, so the last is added here. Content
        // of spaces alone yields no words, and the following line raises that count to 1.
        Lines += Line.isEmpty() ? 0 : 1;
        Lines = std::max(Lines, 1);
    }
    return std::max(Lines * LineHeight + Pad.Top + Pad.Bottom + 10, FMinimumHeight);
}

// Setting the height can lead back here through Resize, and FAdjustingHeight stops that second
// entry. The tolerance of 0.1 avoids setting a height that differs only by rounding.
void TQuarvelAdvancedButton::AdjustHeightToContent()
{
    if (FButtonSize != TQuarvelButtonSize::bsManual || IsLoadingOrDestroying() || FAdjustingHeight)
        return;
    FAdjustingHeight = true;
    const float Wanted = MeasureContentHeight();
    if (std::fabs(Wanted - Height()) > 0.1f)
        SetHeightDirect(Wanted);
    FAdjustingHeight = false;
}

void TQuarvelAdvancedButton::SetBounds(float X, float Y, float AWidth, float AHeight)
{
    // A fixed size replaces the requested height here, before the base class sees it, so no wrong
    // height is shown in between. A manual size passes its bounds on as given; Resize then fits
    // the height to the content at the new width.
    if (HoldsIntrinsicHeight()) {
        if (FButtonSize == TQuarvelButtonSize::bsManual) {
            fw::TControl::SetBounds(X, Y, AWidth, AHeight);
            return;
        }
        const float Intrinsic = GetIntrinsicHeight();
        if (std::fabs(AHeight - Intrinsic) > 0.1f)
            AHeight = Intrinsic;
    }
    // The group overlap: the first and middle members of a joined bar give up 8 pixels so that
    // their borders meet. It applies to what a caller asks for, once: a bounds change that only
    // passes the current (already narrowed) width on keeps it, instead of narrowing again.
    const bool PassesAppliedWidth
        = FGroupAppliedWidth >= 0 && SameSingle(AWidth, FGroupAppliedWidth) && SameSingle(Width(), FGroupAppliedWidth);
    // While loading the button counts as outside any group, so the width read from the form is not
    // narrowed.
    const TQuarvelGroupPosition GroupPosition = FGroupName.isEmpty() || ComponentState().testFlag(fw::csLoading)
        ? TQuarvelGroupPosition::gpNone
        : GetGroupPosition();
    const bool Overlaps
        = GroupPosition == TQuarvelGroupPosition::gpFirst || GroupPosition == TQuarvelGroupPosition::gpMiddle;
    // A first member asked for 120 gets 112, with 120 remembered. Moving it passes 112 again and
    // 112 stays. Widths of 8 or less are not narrowed, as nothing would be left. Once the overlap
    // ends, a call that passes 112 on gets 120 back, and -1 in both fields marks that no narrowing
    // is in force.
    if (Overlaps && (PassesAppliedWidth || AWidth > 8)) {
        if (!PassesAppliedWidth) {
            FGroupRequestedWidth = AWidth;
            FGroupAppliedWidth = AWidth - 8;
        }
        AWidth = FGroupAppliedWidth;
    } else {
        if (PassesAppliedWidth)
            AWidth = FGroupRequestedWidth; // no longer overlapping: the width asked for comes back
        FGroupRequestedWidth = -1;
        FGroupAppliedWidth = -1;
    }
    fw::TControl::SetBounds(X, Y, AWidth, AHeight);
}

void TQuarvelAdvancedButton::Resize()
{
    const fw::TLiveGuard<TQuarvelAdvancedButton> Alive(this);
    fw::TControl::Resize();
    if (!Alive)
        return; // its OnResize handler freed it
    if (HoldsIntrinsicHeight()) {
        if (FButtonSize == TQuarvelButtonSize::bsManual) {
            AdjustHeightToContent();
        } else {
            const float Intrinsic = GetIntrinsicHeight();
            if (std::fabs(Height() - Intrinsic) > 0.1f)
                SetHeightDirect(Intrinsic);
        }
    }
    if (!Alive || ComponentState().testFlag(fw::csDestroying))
        return;
    NotifyParentLayout();
    if (Alive) // the grid's pass may have freed it
        UpdateBadgePosition();
}

void TQuarvelAdvancedButton::SetVisible(bool Value)
{
    // The old state has to be read before the base call overwrites it. Without a real change
    // neither the grid's relayout nor the badge pulse is touched.
    const bool Changed = Visible() != Value;
    fw::TControl::SetVisible(Value);
    if (!Changed || ComponentState().testFlag(fw::csDestroying))
        return;
    NotifyParentLayout();
    UpdateBadgePulse();
}

// Walks up the parents to the nearest one whose class name contains "QuarvelLayout" and refreshes
// that grid alone; grids further out are not refreshed from here. Parents being destroyed are
// passed over. The refresh runs other controls' code and may even free this button, so a caller
// that goes on using members needs a guard like the one in Resize.
void TQuarvelAdvancedButton::NotifyParentLayout()
{
    if (ComponentState().testFlag(fw::csDestroying) || !Parent())
        return;
    try {
        if (fw::TControl* P = ParentControl())
            P->Repaint();
        for (fw::TFmxObject* A = Parent(); A; A = A->Parent()) {
            if (A->ComponentState().testFlag(fw::csDestroying))
                continue;
            if (!A->ClassName().contains(QLatin1String("QuarvelLayout")))
                continue;
            if (auto* Grid = dynamic_cast<fw::TControl*>(A))
                Grid->Repaint();
            ButtonInternal::WithGrid(A, [](TQuarvelLayout* Grid) { Grid->RefreshLayout(); });
            break;
        }
    } catch (const std::exception&) {
    }
}

// ---------------------------------------------------------------- image settings

void TQuarvelAdvancedButton::ImageSettingsChanged(fw::TObject*)
{
    // The link follows the list named in the settings, so that later changes inside the list reach
    // ImageListChanged. The comparison avoids setting the same list again when only the index,
    // size or position has changed.
    if (FImageLink && FImageLink->Images() != FImageSettings->ImageList())
        FImageLink->SetImages(FImageSettings->ImageList());
    Repaint();
}

void TQuarvelAdvancedButton::ImageListChanged(fw::TObject*)
{
    if (!IsLoadingOrDestroying())
        Repaint();
}

void TQuarvelAdvancedButton::TextOffsetChanged(fw::TObject*)
{
    Repaint();
}

// The index must lie inside the list as it is now, because a list can shrink after the index was
// set: with three images, 0 to 2 count and 3 does not. The text-only layout hides the image
// without clearing its settings.
bool TQuarvelAdvancedButton::HasImage() const
{
    if (FButtonLayout == TQuarvelButtonLayout::blTextOnly || !FImageSettings)
        return false;
    const fw::TCustomImageList* List = FImageSettings->ImageList();
    const int32_t Index = FImageSettings->ImageIndex();
    return List && Index >= 0 && Index < List->Count();
}

// ---------------------------------------------------------------- registration

void RegisterAdvancedButtonClasses()
{
    // The static is initialized on the first call only, and the language makes that safe across
    // threads, so the function may be called from several places and still registers each class
    // once.
    static const bool Done = [] {
        fw::RegisterClass<TQuarvelBadge>();
        fw::RegisterClass<TQuarvelAdvancedButton>();
        return true;
    }();
    (void)Done;
}

} // namespace Quarvel

#include "moc_Quarvel.AdvancedButton.cpp"
