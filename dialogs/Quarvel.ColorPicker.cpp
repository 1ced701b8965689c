// The colour picker's model: HSV and text conversions, the colour state and its events, the
// recent list and the swatch rows; its settings, theming from the style controller and the
// platform style, and its life cycle.

#include "dialogs/Quarvel.ColorPicker.h"
#include "dialogs/Quarvel.ColorPicker.Internal.h"

#include "core/Quarvel.Layout.h"
#include "core/Quarvel.StyleController.Link.h"
#include "core/Quarvel.StyleController.h"

#include "framework/Bitmap.h"
#include "framework/Canvas.h"
#include "framework/ColorIdents.h"
#include "framework/Edit.h"
#include "framework/FormStreams.h"
#include "framework/Messages.h"
#include "framework/Reflection.h"
#include "framework/Strings.h"

#include <QPointer>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace Quarvel {

namespace {

// Holds the colour as hue, saturation, brightness and alpha, and works out the ARGB value from
// them whenever Color is called. The colour setters end in SetHSV, which clamps, refreshes the hex
// edit, repaints and raises OnChange; SetColor adds OnChanged. The swatches are one flat list of
// theme, controller, own and recent colours with 0 between rows, and after RebuildSwatches a
// RelayoutPicker must follow to give them rectangles. Values from the style controller are copied
// into the picker's fields, while the accent and border colours are settled at paint time.
constexpr fw::TAlphaColor StartColor = 0xFF0D6EFD;
constexpr int32_t MaxRecentCount = 64;
constexpr int32_t HexEditMaxLength = 32;
constexpr float PickerFontSize = 13;

constexpr fw::TAlphaColor ThemeColors[] = {
    0xFF007BFF, // primary
    0xFF6C757D, // secondary
    0xFF28A745, // success
    0xFFDC3545, // danger
    0xFFFFC107, // warning
    0xFF17A2B8, // info
    0xFFF8F9FA, // light
    0xFF343A40, // dark
};

/// Clamps into [Lo, Hi]; NaN becomes Lo.
double ClampTo(double V, double Lo, double Hi)
{
    // Written as a negated comparison because NaN fails every comparison and so ends up here.
    if (!(V >= Lo))
        return Lo;
    return V > Hi ? Hi : V;
}

bool HuesDiffer(double A, double B)
{
    // The tolerance grows with the hue, to 3e-10 at 300, and does not fall below 1e-12 near zero,
    // so rounding noise does not count as a change.
    const double Tolerance = std::max(1e-12, 1e-12 * std::max(std::fabs(A), std::fabs(B)));
    return std::fabs(A - B) > Tolerance;
}

bool ReadHexDigits(const QString& Digits, fw::TAlphaColor& AColor)
{
    const qsizetype N = Digits.size();
    if (N != 3 && N != 6 && N != 8)
        return false;
    uint32_t Value = 0;
    for (QChar C : Digits) {
        const int D = fw::HexDigitValue(C);
        if (D < 0)
            return false;
        Value = (Value << 4) | uint32_t(D);
        // Doubling each digit turns F80 into FF8800, which becomes 0xFFFF8800 once the opaque
        // alpha is added.
        if (N == 3) // each digit stands for two
            Value = (Value << 4) | uint32_t(D);
    }
    // Eight digits carry their own alpha in the first two; shorter forms are opaque. On failure
    // AColor is left untouched.
    AColor = N == 8 ? Value : (0xFF000000u | Value);
    return true;
}

/// Swatch list building: duplicates are dropped within a row only, and a row that stays empty
/// adds no separator.
class TSwatchRows {
public:
    void Add(fw::TAlphaColor Color)
    {
        // The search starts at the current row, so a colour from an earlier row may appear again
        // in this one.
        for (qsizetype I = FRowStart; I < FList.size(); ++I)
            if (FList[I] == Color)
                return;
        FList.append(Color);
    }
    void EndRow()
    {
        if (FList.size() == FRowStart)
            return;
        FList.append(0);
        FRowStart = FList.size();
    }
    QList<fw::TAlphaColor> Take()
    {
        // Drops the separator left by the last EndRow when no row followed it. The list is then
        // moved out, so the builder is finished with after this call.
        while (!FList.isEmpty() && FList.last() == 0)
            FList.removeLast();
        return std::move(FList);
    }

private:
    QList<fw::TAlphaColor> FList;
    qsizetype FRowStart = 0;
};

} // namespace

TQuarvelColorPicker::TQuarvelColorPicker(fw::TComponent* AOwner)
    : fw::TControl(AOwner)
    , TQuarvelCSSClient(this, TQuarvelIndexWrite::iwGridRefresh)
    , FFont(std::make_unique<fw::TFont>())
    , FSwatches(std::make_unique<fw::TStringList>(this))
{
    HearRemovalsOnly();
    FFont->SetSize(PickerFontSize);
    // Attached only after the size is set: FontChanged uses FEdit, which does not exist yet at
    // this point.
    FFont->SetOnChanged(fw::TNotifyEvent(this, &TQuarvelColorPicker::FontChanged));
    FSwatches->SetOnChange(fw::TNotifyEvent(this, &TQuarvelColorPicker::SwatchesChanged));
    ColorToHSV(StartColor, FHue, FSaturation, FBrightness);
    FAlpha = 255;

    FEdit = new fw::TEdit(this);
    FEdit->SetParent(this);
    // The constructor creates the edit each time, so it is kept out of the stored form.
    FEdit->SetStored(false);
    // Family and size are taken out of the styled settings so that the picker's font decides them;
    // the remaining settings still follow the style.
    FEdit->SetStyledSettings(FEdit->StyledSettings() & ~(fw::TStyledSetting::Family | fw::TStyledSetting::Size));
    FEdit->TextSettings()->Font()->Assign(FFont.get());
    FEdit->SetMaxLength(HexEditMaxLength);
    FEdit->SetOnChangeTracking(fw::TNotifyEvent(this, &TQuarvelColorPicker::EditChangeTracking));
    FEdit->SetOnExit(fw::TNotifyEvent(this, &TQuarvelColorPicker::EditExit));
    FEdit->SetOnKeyDown(fw::TKeyEvent(this, &TQuarvelColorPicker::EditKeyDown));

    FStyleChangedID = fw::TMessageManager::DefaultManager().SubscribeToMessage(
        typeid(fw::TStyleChangedMessage), fw::TMessageListenerMethod(this, &TQuarvelColorPicker::StyleChangedHandler));
    SetCanFocus(true);
    SetTabStop(true);
    SetHitTest(true);
    // Keeps moves and the release coming when a drag leaves the control. MouseUp is what ends a
    // drag, so it has to arrive.
    SetAutoCapture(true);
    SetSize(260, 320);
    // Colours come before the layout, because LayoutParts makes one rectangle for each entry of
    // the list.
    RebuildSwatches();
    RelayoutPicker();
    UpdateEditText();
}

TQuarvelColorPicker::~TQuarvelColorPicker()
{
    fw::TMessageManager::DefaultManager().Unsubscribe(typeid(fw::TStyleChangedMessage), FStyleChangedID);
    // The edit outlives this body (the base destructor frees children): it must not call back.
    FEdit->SetOnChangeTracking(fw::TNotifyEvent());
    FEdit->SetOnExit(fw::TNotifyEvent());
    FEdit->SetOnKeyDown(fw::TKeyEvent());
    FSwatches->SetOnChange(fw::TNotifyEvent());
    FFont->SetOnChanged(fw::TNotifyEvent());
}

bool TQuarvelColorPicker::IsLoading() const
{
    return ComponentState().testFlag(fw::csLoading);
}

bool TQuarvelColorPicker::IsDestroying() const
{
    return ComponentState().testFlag(fw::csDestroying);
}

void TQuarvelColorPicker::Loaded()
{
    // While loading, UpdateHeight does nothing and theme changes are passed over, so everything
    // derived from the loaded settings is brought up to date here.
    fw::TControl::Loaded();
    ApplyThemeColors();
    RebuildSwatches();
    RelayoutPicker();
    UpdateEditText();
}

// ---------------------------------------------------------------- colour routines

void TQuarvelColorPicker::ColorToHSV(fw::TAlphaColor AColor, double& AHue, double& ASat, double& AVal)
{
    const double R = double((AColor >> 16) & 0xFF) / 255.0;
    const double G = double((AColor >> 8) & 0xFF) / 255.0;
    const double B = double(AColor & 0xFF) / 255.0;
    const double V = std::max({ R, G, B });
    const double D = V - std::min({ R, G, B });
    AVal = V;
    // Black has no largest channel to divide by, so its saturation is set to 0.
    ASat = V <= 0 ? 0 : D / V;
    // With equal channels D is 0 and the hue is undefined, so 0 is returned and SetColor
    // substitutes the old hue. Otherwise the largest channel picks the sector: for 0xFFFF8000 red
    // leads, and 60 * (0.502 - 0) / 1 gives about 30.1.
    if (D <= 0)
        AHue = 0;
    else if (V == R)
        AHue = 60 * ColorPickerInternal::FMod((G - B) / D, 6);
    else if (V == G)
        AHue = 60 * ((B - R) / D + 2);
    else
        AHue = 60 * ((R - G) / D + 4);
    // Only the red case can go below zero: 0xFFFF0080 gives about -30.1, which becomes 329.9.
    if (AHue < 0)
        AHue += 360;
}

fw::TAlphaColor TQuarvelColorPicker::HSVToColor(double AHue, double ASat, double AVal, uint8_t AAlpha)
{
    // HueSector wraps hues outside the circle, so -30 gives the colour of 330 here, whereas SetHSV
    // would clamp it to 0.
    return ColorPickerInternal::SectorColor(ColorPickerInternal::HueSector(AHue), ASat, AVal, AAlpha);
}

QString TQuarvelColorPicker::ColorToHex(fw::TAlphaColor AColor)
{
    // Alpha is written only when the colour is not opaque: 0xFF0000FF becomes #0000FF and
    // 0x800000FF becomes #800000FF. The zero padding keeps the length at six or eight digits,
    // which ReadHexDigits relies on to tell the forms apart.
    const int Digits = (AColor >> 24) == 0xFF ? 6 : 8;
    const uint32_t Value = Digits == 6 ? (AColor & 0xFFFFFF) : AColor;
    return QLatin1Char('#') + QStringLiteral("%1").arg(Value, Digits, 16, QLatin1Char('0')).toUpper();
}

bool TQuarvelColorPicker::TryParseColor(const QString& AText, fw::TAlphaColor& AColor)
{
    AColor = 0;
    const QString Text = AText.trimmed();
    if (Text.isEmpty())
        return false;
    QString Digits = Text;
    if (Digits.startsWith(QLatin1Char('#')) || Digits.startsWith(QLatin1Char('$')))
        Digits.remove(0, 1);
    else if (Digits.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        Digits.remove(0, 2);
    if (ReadHexDigits(Digits, AColor))
        return true;
    // Names are looked up from the whole trimmed text, not from the stripped digits, first with
    // the prefix cla and then as given, so both spellings of a name can match.
    if (fw::IdentToAlphaColor(QStringLiteral("cla") + Text, AColor) || fw::IdentToAlphaColor(Text, AColor))
        return true;
    AColor = 0;
    return false;
}

// ---------------------------------------------------------------- colour state

fw::TAlphaColor TQuarvelColorPicker::Color() const
{
    return HSVToColor(FHue, FSaturation, FBrightness, FAlpha);
}

void TQuarvelColorPicker::SetHSV(double AHue, double ASat, double AVal, uint8_t AAlpha)
{
    const fw::TAlphaColor OldColor = Color();
    const double OldHue = FHue;
    // The hue is clamped, not wrapped, so 360 is stored as such and differs from 0 although both
    // give the same colour.
    FHue = ClampTo(AHue, 0, 360);
    FSaturation = ClampTo(ASat, 0, 1);
    FBrightness = ClampTo(AVal, 0, 1);
    FAlpha = AAlpha;
    // The hue is compared on its own because a grey looks the same at every hue, yet the hue bar,
    // the square and the marker still have to follow the change.
    if (Color() == OldColor && !HuesDiffer(FHue, OldHue))
        return;
    UpdateEditText();
    Repaint();
    // The event comes last, when the edit is up to date and a repaint has been requested. A
    // handler may free the picker, so nothing here may touch it afterwards.
    if (!IsLoading())
        DoChange();
}

void TQuarvelColorPicker::SetColor(fw::TAlphaColor Value)
{
    const fw::TAlphaColor OldColor = Color();
    double H = 0, S = 0, V = 0;
    ColorToHSV(Value, H, S, V);
    // A grey has no hue and black no saturation either: keep those where the user left them.
    if (S <= 0)
        H = FHue;
    // Going from hue 210 and saturation 0.8 to black keeps both, so raising the brightness later
    // brings back the same tint.
    if (V <= 0) {
        H = FHue;
        S = FSaturation;
    }
    // SetHSV raises OnChange, whose handler may free the picker before OnChanged is due.
    QPointer<TQuarvelColorPicker> Guard(this);
    SetHSV(H, S, V, uint8_t(Value >> 24));
    if (!Guard)
        return;
    if (Color() != OldColor && !IsLoading())
        DoChanged();
}

// Passes the other three values on as stored, not as read back from the colour's bytes, so
// repeated single changes do not wear down their precision. The three setters below do the same.
void TQuarvelColorPicker::SetHue(double Value)
{
    SetHSV(Value, FSaturation, FBrightness, FAlpha);
}

void TQuarvelColorPicker::SetSaturation(double Value)
{
    SetHSV(FHue, Value, FBrightness, FAlpha);
}

void TQuarvelColorPicker::SetBrightness(double Value)
{
    SetHSV(FHue, FSaturation, Value, FAlpha);
}

void TQuarvelColorPicker::SetAlpha(uint8_t Value)
{
    SetHSV(FHue, FSaturation, FBrightness, Value);
}

QString TQuarvelColorPicker::HexText() const
{
    return ColorToHex(Color());
}

void TQuarvelColorPicker::DoChange()
{
    if (FOnChange)
        FOnChange(this);
}

void TQuarvelColorPicker::DoChanged()
{
    if (FOnChanged)
        FOnChanged(this);
}

// ---------------------------------------------------------------- recent colours and swatches

void TQuarvelColorPicker::TrimRecent()
{
    // The newest colour stands first, so removing from the end drops the oldest. The maximum makes
    // a negative count act as 0, which empties the list.
    const qsizetype Limit = std::max(FRecentCount, 0);
    while (FRecent.size() > Limit)
        FRecent.removeLast();
}

void TQuarvelColorPicker::AddRecent(fw::TAlphaColor AColor)
{
    // Removing before prepending moves a known colour to the front instead of listing it twice:
    // adding C to A, B, C gives C, A, B.
    FRecent.removeAll(AColor);
    FRecent.prepend(AColor);
    TrimRecent();
    // The list is kept even while it is hidden, so that SetShowRecent can show earlier choices at
    // once.
    if (!FShowRecent)
        return;
    RebuildSwatches();
    RelayoutPicker();
}

void TQuarvelColorPicker::ClearRecent()
{
    FRecent.clear();
    RebuildSwatches();
    RelayoutPicker();
}

void TQuarvelColorPicker::SetRecentCount(int32_t Value)
{
    FRecentCount = std::clamp(Value, 0, MaxRecentCount);
    TrimRecent();
    RebuildSwatches();
    RelayoutPicker();
}

// Builds the list of colours only; the rectangles stay as they were until the caller lays out. The
// rows come in a fixed order: theme, controller palette, own swatches, recent. With swatches
// switched off the list ends up empty.
void TQuarvelColorPicker::RebuildSwatches()
{
    TSwatchRows Rows;
    if (FShowSwatches) {
        if (FShowThemeSwatches) {
            for (fw::TAlphaColor C : ThemeColors)
                Rows.Add(C);
            if (FStyleController)
                Rows.Add(GetButtonStyleColor(TQuarvelButtonStyle::bsColorScheme, FStyleController, 0));
            Rows.EndRow();
        }
        if (FStyleController) {
            // Commas, semicolons, spaces and line breaks all separate entries and empty pieces are
            // dropped, so "#F00, #0F0" gives two. The expression is compiled once and shared.
            static const QRegularExpression Separators(QStringLiteral("[,; \\r\\n]"));
            const QStringList Pieces
                = FStyleController->ColorPickerStyles()->Swatches().split(Separators, Qt::SkipEmptyParts);
            // A piece that does not parse is passed over without stopping the rest.
            for (const QString& Piece : Pieces)
                if (fw::TAlphaColor C = 0; TryParseColor(Piece, C))
                    Rows.Add(C);
            Rows.EndRow();
        }
        for (int32_t I = 0; I < FSwatches->Count(); ++I)
            if (fw::TAlphaColor C = 0; TryParseColor(FSwatches->Strings(I), C))
                Rows.Add(C);
        Rows.EndRow();
        if (FShowRecent)
            for (fw::TAlphaColor C : FRecent)
                Rows.Add(C);
    }
    FSwatchColors = Rows.Take();
}

fw::TStrings* TQuarvelColorPicker::Swatches() const
{
    return FSwatches.get();
}

void TQuarvelColorPicker::SetSwatches(fw::TStrings* Value)
{
    // Copies the strings, so the caller keeps its own list. The rebuild follows from
    // SwatchesChanged, which also runs when the list returned by Swatches is edited directly.
    if (Value && Value != FSwatches.get())
        FSwatches->Assign(Value);
}

void TQuarvelColorPicker::SwatchesChanged(fw::TObject*)
{
    RebuildSwatches();
    RelayoutPicker();
}

// ---------------------------------------------------------------- settings

void TQuarvelColorPicker::SetMode(TQuarvelColorPickerMode Value)
{
    if (FMode == Value)
        return;
    // The colour itself stays. The modes only exchange the roles of hue and brightness between the
    // area and the bar.
    FMode = Value;
    FAreaBitmap.reset();
    FAreaKey.clear();
    RelayoutPicker();
}

void TQuarvelColorPicker::SetShowAlpha(bool Value)
{
    if (FShowAlpha == Value)
        return;
    // Hiding the bar leaves FAlpha as it is, so a translucent colour stays translucent.
    FShowAlpha = Value;
    RelayoutPicker();
}

void TQuarvelColorPicker::SetShowHexEdit(bool Value)
{
    if (FShowHexEdit == Value)
        return;
    FShowHexEdit = Value;
    RelayoutPicker();
}

void TQuarvelColorPicker::SetShowSwatches(bool Value)
{
    if (FShowSwatches == Value)
        return;
    FShowSwatches = Value;
    RebuildSwatches();
    RelayoutPicker();
}

void TQuarvelColorPicker::SetShowThemeSwatches(bool Value)
{
    if (FShowThemeSwatches == Value)
        return;
    FShowThemeSwatches = Value;
    RebuildSwatches();
    RelayoutPicker();
}

void TQuarvelColorPicker::SetShowRecent(bool Value)
{
    if (FShowRecent == Value)
        return;
    FShowRecent = Value;
    RebuildSwatches();
    RelayoutPicker();
}

void TQuarvelColorPicker::SetAreaHeight(float Value)
{
    // A value that is too small is ignored, not raised to the limit: setting 30 keeps the previous
    // height. The size setters below work the same way with their own limits.
    if (Value < 40)
        return;
    FAreaHeight = Value;
    RelayoutPicker();
}

void TQuarvelColorPicker::SetBarHeight(float Value)
{
    if (Value < 6)
        return;
    FBarHeight = Value;
    RelayoutPicker();
}

void TQuarvelColorPicker::SetSwatchSize(float Value)
{
    if (Value < 10)
        return;
    FSwatchSize = Value;
    RelayoutPicker();
}

void TQuarvelColorPicker::SetSpacing(float Value)
{
    if (Value < 0)
        return;
    FSpacing = Value;
    RelayoutPicker();
}

void TQuarvelColorPicker::SetCornerRadius(float Value)
{
    if (Value < 0)
        return;
    // The radius plays no part in the layout, so a repaint is enough.
    FCornerRadius = Value;
    Repaint();
}

void TQuarvelColorPicker::SetAccentStyle(TQuarvelButtonStyle Value)
{
    FAccentStyle = Value;
    Repaint();
}

void TQuarvelColorPicker::SetAccentColor(fw::TAlphaColor Value)
{
    FAccentColor = Value;
    Repaint();
}

void TQuarvelColorPicker::SetBorderColor(fw::TAlphaColor Value)
{
    FBorderColor = Value;
    Repaint();
}

void TQuarvelColorPicker::SetAutoHeight(bool Value)
{
    // Switching this on fits the height at once through the layout; switching it off keeps the
    // height the picker has now.
    FAutoHeight = Value;
    RelayoutPicker();
}

void TQuarvelColorPicker::SetFont(fw::TFont* Value)
{
    // The font is copied into the picker's own object, and its change event then carries it to the
    // edit through FontChanged.
    if (Value)
        FFont->Assign(Value);
}

void TQuarvelColorPicker::FontChanged(fw::TObject*)
{
    FEdit->TextSettings()->Font()->Assign(FFont.get());
}

// ---------------------------------------------------------------- theming

void TQuarvelColorPicker::SetFollowStyle(bool Value)
{
    if (FFollowStyle == Value)
        return;
    FFollowStyle = Value;
    ApplyThemeColors();
}

fw::TAlphaColor TQuarvelColorPicker::EffectiveAccentColor() const
{
    const fw::TAlphaColor Accent = GetButtonStyleColor(FAccentStyle, FStyleController, FAccentColor);
    // An accent with a contrast below 2 to 1 against the background would hardly be seen, so the
    // theme's text colour takes its place. A custom colour is an explicit choice and is left
    // alone, and a background of 0 offers nothing to compare with.
    if (FFollowStyle && FAccentStyle != TQuarvelButtonStyle::bsCustomColour && FThemeBack != 0
        && ContrastRatio(Accent, FThemeBack) < 2.0f)
        return FThemeText;
    return Accent;
}

fw::TAlphaColor TQuarvelColorPicker::EffectiveBorderColor() const
{
    if (!FFollowStyle)
        return FBorderColor;
    // A border colour set in the controller wins over the style. Without one the border is the
    // theme's text colour at alpha 51, a fifth of full strength.
    if (FThemeText != 0 && (!FStyleController || FStyleController->ColorPickerStyles()->BorderColor() == 0))
        return ColorWithAlpha(FThemeText, 51);
    return FBorderColor;
}

void TQuarvelColorPicker::ApplyThemeColors()
{
    // Reads the background and text colours again and repaints; the accent and border are derived
    // from them at the next paint, so nothing else needs updating.
    if (IsDestroying())
        return;
    GetThemeColors(this, FFollowStyle, FThemeBack, FThemeText);
    Repaint();
}

void TQuarvelColorPicker::StyleChangedHandler(fw::TObject*, fw::TMessageBase* Message)
{
    // While loading nothing is done, because Loaded fetches the theme colours itself.
    if (IsLoading() || IsDestroying() || !IsStyleChangeForControl(this, Message))
        return;
    ApplyThemeColors();
}

void TQuarvelColorPicker::DoRootChanged()
{
    // A new form may bring another style.
    if (!IsLoading())
        ApplyThemeColors();
}

void TQuarvelColorPicker::SetStyleController(TQuarvelStyleController* Value)
{
    if (!FStyleController.Set(Value))
        return;
    if (!Value) {
        // Values copied from the old controller stay; only its palette row goes.
        RebuildSwatches();
        RelayoutPicker();
        return;
    }
    ApplyColorPickerStyles();
}

void TQuarvelColorPicker::StyleControllerChanged(fw::TObject*)
{
    if (IsDestroying())
        return;
    ApplyColorPickerStyles();
}

void TQuarvelColorPicker::ApplyColorPickerStyles()
{
    if (!FStyleController)
        return;
    const TQuarvelColorPickerStyles* Group = FStyleController->ColorPickerStyles();
    // In the controller's group a colour of 0, a swatch size under 10 or a negative radius means
    // not set, and the picker keeps its own value.
    if (Group->AccentColor() != 0) {
        FAccentColor = Group->AccentColor();
        // The style has to change along with the colour. It also exempts the controller's accent
        // from the contrast fallback in EffectiveAccentColor.
        FAccentStyle = TQuarvelButtonStyle::bsCustomColour;
    }
    if (Group->BorderColor() != 0)
        FBorderColor = Group->BorderColor();
    if (Group->SwatchSize() >= 10)
        FSwatchSize = Group->SwatchSize();
    if (Group->CornerRadius() >= 0)
        FCornerRadius = Group->CornerRadius();
    FStyleController->ApplyFont(this);
    // The palette may have brought other colours and the group another swatch size, so both the
    // list and the rectangles are redone.
    RebuildSwatches();
    RelayoutPicker();
    ApplyThemeColors();
}

void TQuarvelColorPicker::Notification(fw::TComponent* AComponent, fw::TOperation Operation)
{
    fw::TControl::Notification(AComponent, Operation);
    if (!FStyleController.Removed(AComponent, Operation))
        return;
    // Once the controller is gone its palette row has to disappear; the values copied from it
    // stay, as in SetStyleController.
    RebuildSwatches();
    RelayoutPicker();
}

void RegisterColorPickerClasses()
{
    // A local static is initialised once, even with several callers or threads, so repeated calls
    // do not register the class again.
    static const bool Done = [] {
        fw::RegisterClass<TQuarvelColorPicker>();
        return true;
    }();
    (void)Done;
}

} // namespace Quarvel

#include "moc_Quarvel.ColorPicker.cpp"
