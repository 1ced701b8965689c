#pragma once
// The colour picker: a saturation and brightness square (or a hue and saturation wheel), a hue (or
// brightness) bar, an alpha bar, a preview with a hex edit and rows of swatches. The colour model,
// the colour text routines, the swatch list, settings and theming live in Quarvel.ColorPicker.cpp;
// geometry, the cached bitmaps and drawing in Quarvel.ColorPicker.Paint.cpp; pointer, key and
// hex-edit input in Quarvel.ColorPicker.Input.cpp.

#include "controls/Quarvel.ButtonStyle.h"
#include "core/Quarvel.CSSHolder.h"
#include "core/Quarvel.StyleController.Link.h"
#include "core/Quarvel.Types.h"

#include "framework/Controls.h"
#include "framework/Event.h"

#include <QList>

#include <memory>

namespace fw {
class TBitmap;
class TCanvas;
class TEdit;
class TFont;
class TMessageBase;
class TStringList;
class TStrings;
} // namespace fw

namespace Quarvel {

class TQuarvelStyleController;

inline namespace ColorPickerEnums {
Q_NAMESPACE

/// What the colour area shows: a saturation and brightness square for the hue, or a hue and
/// saturation wheel for the brightness.
enum class TQuarvelColorPickerMode : uint8_t { cpmSquare, cpmWheel };
Q_ENUM_NS(TQuarvelColorPickerMode)

} // namespace ColorPickerEnums

class TQuarvelColorPicker : public fw::TControl, public TQuarvelCSSClient {
    Q_OBJECT
    Q_MOC_INCLUDE("core/Quarvel.StyleController.h")
    Q_MOC_INCLUDE("framework/Canvas.h")
    Q_MOC_INCLUDE("framework/Strings.h")
    Q_PROPERTY(uint Color READ Color WRITE SetColor)
    Q_CLASSINFO("default:Color", "$FF0D6EFD")
    Q_PROPERTY(Quarvel::ColorPickerEnums::TQuarvelColorPickerMode Mode READ Mode WRITE SetMode)
    Q_CLASSINFO("default:Mode", "cpmSquare")
    Q_PROPERTY(bool ShowAlpha READ ShowAlpha WRITE SetShowAlpha)
    Q_CLASSINFO("default:ShowAlpha", "true")
    Q_PROPERTY(bool ShowHexEdit READ ShowHexEdit WRITE SetShowHexEdit)
    Q_CLASSINFO("default:ShowHexEdit", "true")
    Q_PROPERTY(bool ShowSwatches READ ShowSwatches WRITE SetShowSwatches)
    Q_CLASSINFO("default:ShowSwatches", "true")
    Q_PROPERTY(bool ShowThemeSwatches READ ShowThemeSwatches WRITE SetShowThemeSwatches)
    Q_CLASSINFO("default:ShowThemeSwatches", "true")
    Q_PROPERTY(bool ShowRecent READ ShowRecent WRITE SetShowRecent)
    Q_CLASSINFO("default:ShowRecent", "true")
    Q_PROPERTY(int RecentCount READ RecentCount WRITE SetRecentCount)
    Q_CLASSINFO("default:RecentCount", "8")
    Q_PROPERTY(fw::TStrings* Swatches READ Swatches WRITE SetSwatches)
    Q_PROPERTY(float AreaHeight READ AreaHeight WRITE SetAreaHeight)
    Q_CLASSINFO("default:AreaHeight", "160")
    Q_PROPERTY(float BarHeight READ BarHeight WRITE SetBarHeight)
    Q_CLASSINFO("default:BarHeight", "14")
    Q_PROPERTY(float SwatchSize READ SwatchSize WRITE SetSwatchSize)
    Q_CLASSINFO("default:SwatchSize", "22")
    Q_PROPERTY(float Spacing READ Spacing WRITE SetSpacing)
    Q_CLASSINFO("default:Spacing", "10")
    Q_PROPERTY(float CornerRadius READ CornerRadius WRITE SetCornerRadius)
    Q_CLASSINFO("default:CornerRadius", "6")
    Q_PROPERTY(Quarvel::AdvancedButtonEnums::TQuarvelButtonStyle AccentStyle READ AccentStyle WRITE SetAccentStyle)
    Q_CLASSINFO("default:AccentStyle", "bsPrimary")
    Q_PROPERTY(uint AccentColor READ AccentColor WRITE SetAccentColor)
    Q_CLASSINFO("default:AccentColor", "$FF0D6EFD")
    Q_PROPERTY(uint BorderColor READ BorderColor WRITE SetBorderColor)
    Q_CLASSINFO("default:BorderColor", "$FFDEE2E6")
    Q_PROPERTY(bool FollowStyle READ FollowStyle WRITE SetFollowStyle)
    Q_CLASSINFO("default:FollowStyle", "true")
    Q_PROPERTY(bool AutoHeight READ AutoHeight WRITE SetAutoHeight)
    Q_CLASSINFO("default:AutoHeight", "true")
    Q_PROPERTY(fw::TFont* Font READ Font WRITE SetFont)
    Q_PROPERTY(Quarvel::TQuarvelStyleController* StyleController READ StyleController WRITE SetStyleController)
    Q_PROPERTY(Quarvel::TQuarvelCSS* QuarvelCSS READ QuarvelCSS WRITE SetQuarvelCSS)
    Q_PROPERTY(int LayoutIndex READ LayoutIndex WRITE SetLayoutIndex)
    Q_CLASSINFO("default:LayoutIndex", "-1")
    Q_PROPERTY(fw::TNotifyEvent OnChange READ OnChange WRITE SetOnChange)
    Q_PROPERTY(fw::TNotifyEvent OnChanged READ OnChanged WRITE SetOnChanged)
public:
    /// The part of the picker under a point.
    enum class TPart : uint8_t { cpNone, cpArea, cpBar, cpAlpha, cpSwatch };
    Q_ENUM(TPart)

    explicit TQuarvelColorPicker(fw::TComponent* AOwner);
    ~TQuarvelColorPicker() override;

    // ---- colour routines, usable without a picker
    /// Hue in degrees [0, 360), saturation and value in [0, 1]; the alpha byte is ignored.
    static void ColorToHSV(fw::TAlphaColor AColor, double& AHue, double& ASat, double& AVal);
    /// Any hue (taken modulo 360); channels rounded half to even.
    static fw::TAlphaColor HSVToColor(double AHue, double ASat, double AVal, uint8_t AAlpha);
    /// "#RRGGBB" for an opaque colour, else "#AARRGGBB"; upper-case digits.
    static QString ColorToHex(fw::TAlphaColor AColor);
    /// Reads "#abc", "#RRGGBB", "#AARRGGBB" (or with "$" or "0x" in front of the digits), colour
    /// names with or without "cla"/"cl", and "x" raw values. False, with AColor 0, for anything
    /// else; never raises.
    static bool TryParseColor(const QString& AText, fw::TAlphaColor& AColor);

    // ---- colour state
    /// Computed from Hue, Saturation, Brightness and Alpha; by default $FF0D6EFD. Writing keeps the
    /// hue of a grey and the hue and saturation of black; a change fires OnChange, then OnChanged.
    fw::TAlphaColor Color() const;
    void SetColor(fw::TAlphaColor Value);
    /// Degrees, 0 to 360. The four setters clamp and fire OnChange only.
    double Hue() const { return FHue; }
    void SetHue(double Value);
    double Saturation() const { return FSaturation; }
    void SetSaturation(double Value);
    /// The V of HSV.
    double Brightness() const { return FBrightness; }
    void SetBrightness(double Value);
    uint8_t Alpha() const { return FAlpha; }
    void SetAlpha(uint8_t Value);
    /// Stores all four at once (clamped); repaints and fires OnChange when the colour or the hue
    /// changed.
    void SetHSV(double AHue, double ASat, double AVal, uint8_t AAlpha);
    /// ColorToHex(Color()).
    QString HexText() const;

    // ---- recent colours and swatches
    /// Puts the colour first, once; the list keeps at most RecentCount entries.
    void AddRecent(fw::TAlphaColor AColor);
    void ClearRecent();
    /// A copy of the recent list, most recent first.
    QList<fw::TAlphaColor> RecentColors() const { return FRecent; }
    /// Theme row, controller palette row, own row and recent row, rows separated by a 0 entry.
    const QList<fw::TAlphaColor>& SwatchColors() const { return FSwatchColors; }
    void RebuildSwatches();

    // ---- settings
    /// By default cpmSquare; a change drops the area bitmap and lays the picker out again.
    TQuarvelColorPickerMode Mode() const { return FMode; }
    void SetMode(TQuarvelColorPickerMode Value);
    /// The alpha bar; by default true.
    bool ShowAlpha() const { return FShowAlpha; }
    void SetShowAlpha(bool Value);
    /// The preview and hex edit row; by default true.
    bool ShowHexEdit() const { return FShowHexEdit; }
    void SetShowHexEdit(bool Value);
    /// Every swatch row; by default true.
    bool ShowSwatches() const { return FShowSwatches; }
    void SetShowSwatches(bool Value);
    /// The row of the eight palette colours; by default true.
    bool ShowThemeSwatches() const { return FShowThemeSwatches; }
    void SetShowThemeSwatches(bool Value);
    /// The row of recent colours; by default true.
    bool ShowRecent() const { return FShowRecent; }
    void SetShowRecent(bool Value);
    /// How many recent colours are kept; by default 8, clamped to 0..64.
    int32_t RecentCount() const { return FRecentCount; }
    void SetRecentCount(int32_t Value);
    /// One colour text per line, shown as the own swatch row; empty by default. The setter copies.
    fw::TStrings* Swatches() const;
    void SetSwatches(fw::TStrings* Value);
    /// By default 160; values below 40 are ignored.
    float AreaHeight() const { return FAreaHeight; }
    void SetAreaHeight(float Value);
    /// By default 14; values below 6 are ignored.
    float BarHeight() const { return FBarHeight; }
    void SetBarHeight(float Value);
    /// By default 22; values below 10 are ignored.
    float SwatchSize() const { return FSwatchSize; }
    void SetSwatchSize(float Value);
    /// The gap between the parts; by default 10, negative values ignored.
    float Spacing() const { return FSpacing; }
    void SetSpacing(float Value);
    /// By default 6; negative values ignored.
    float CornerRadius() const { return FCornerRadius; }
    void SetCornerRadius(float Value);
    /// Focus halo and the mark of the current swatch; by default bsPrimary.
    TQuarvelButtonStyle AccentStyle() const { return FAccentStyle; }
    void SetAccentStyle(TQuarvelButtonStyle Value);
    /// The accent under bsCustomColour; by default $FF0D6EFD.
    fw::TAlphaColor AccentColor() const { return FAccentColor; }
    void SetAccentColor(fw::TAlphaColor Value);
    /// Outlines of the area, bars, preview and swatches; by default $FFDEE2E6.
    fw::TAlphaColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(fw::TAlphaColor Value);
    /// Follows the platform style's text and background colours; by default true.
    bool FollowStyle() const { return FFollowStyle; }
    void SetFollowStyle(bool Value);
    /// Keeps the height at what the parts need; by default true.
    bool AutoHeight() const { return FAutoHeight; }
    void SetAutoHeight(bool Value);
    /// The hex edit's font; size 13 by default. Owned; the setter copies.
    fw::TFont* Font() const { return FFont.get(); }
    void SetFont(fw::TFont* Value);
    /// The theming component whose colour picker group applies; by default none.
    TQuarvelStyleController* StyleController() const { return FStyleController; }
    void SetStyleController(TQuarvelStyleController* Value);

    /// Every change of the colour or the hue, drags included.
    fw::TNotifyEvent OnChange() const { return FOnChange; }
    void SetOnChange(const fw::TNotifyEvent& Value) { FOnChange = Value; }
    /// Once per committed change: a written Color, a released drag, a key step.
    fw::TNotifyEvent OnChanged() const { return FOnChanged; }
    void SetOnChanged(const fw::TNotifyEvent& Value) { FOnChanged = Value; }

    /// The hex edit, owned by the picker.
    fw::TEdit* Edit() const { return FEdit; }

    // ---- geometry, computed by LayoutParts; read by drawing, input and tests
    const fw::TRectF& AreaRect() const { return FAreaRect; }
    const fw::TRectF& BarRect() const { return FBarRect; }
    /// Empty without ShowAlpha.
    const fw::TRectF& AlphaBarRect() const { return FAlphaRect; }
    /// Empty without ShowHexEdit.
    const fw::TRectF& PreviewRect() const { return FPreviewRect; }
    /// One per entry of SwatchColors; empty for the row separators.
    const QList<fw::TRectF>& SwatchRects() const { return FSwatchRects; }
    /// The height the parts need with the current width and settings.
    float WantedHeight();
    /// The part under a local point and, on a swatch, its index (else -1).
    TPart PartAt(const fw::TPointF& P, int32_t& SwatchIndex) const;
    fw::TAlphaColor EffectiveAccentColor() const;
    fw::TAlphaColor EffectiveBorderColor() const;

    void UpdateHeight();
    void ApplyThemeColors();
    void Loaded() override;

protected:
    void Notification(fw::TComponent* AComponent, fw::TOperation Operation) override;
    void DoRootChanged() override;
    void MouseDown(fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y) override;
    void MouseMove(fw::TShiftState Shift, float X, float Y) override;
    void MouseUp(fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y) override;
    void KeyDown(uint16_t& Key, QChar& KeyChar, fw::TShiftState Shift) override;
    void DoEnter() override;
    void DoExit() override;
    void Paint() override;
    void Resize() override;
    virtual void DoChange();
    virtual void DoChanged();

    /// Brings the area bitmap up to date with the pixel size, mode, hue and brightness; a render
    /// that fails leaves no bitmap, so the next paint tries again. The bitmap, or nullptr.
    const fw::TBitmap* EnsureAreaBitmap();

private:
    bool IsLoading() const;
    bool IsDestroying() const;
    void UpdateEditText();
    void RelayoutPicker();
    void LayoutParts();
    void ApplyColorPickerStyles();
    void StyleControllerChanged(fw::TObject* Sender);
    void StyleChangedHandler(fw::TObject* Sender, fw::TMessageBase* Message);
    void FontChanged(fw::TObject* Sender);
    void SwatchesChanged(fw::TObject* Sender);
    void TrimRecent();
    float SceneScale() const;

    // Drawing steps.
    void PaintArea(fw::TCanvas* ACanvas, fw::TAlphaColor Accent);
    void PaintBar(fw::TCanvas* ACanvas, const fw::TRectF& B, bool AlphaBar);
    void PaintThumb(fw::TCanvas* ACanvas, const fw::TRectF& B, double V);
    void PaintSwatches(fw::TCanvas* ACanvas, fw::TAlphaColor Current, fw::TAlphaColor Accent);
    void FillChecker(fw::TCanvas* ACanvas, const fw::TRectF& R, float Radius);

    // Input steps.
    void ApplyDrag(const fw::TPointF& P);
    void EditChangeTracking(fw::TObject* Sender);
    void EditExit(fw::TObject* Sender);
    void EditKeyDown(fw::TObject* Sender, uint16_t& Key, QChar& KeyChar, fw::TShiftState Shift);
    void PutHexTextInEdit();
    fw::TEdit* FEdit = nullptr;
    std::unique_ptr<fw::TFont> FFont;
    std::unique_ptr<fw::TStringList> FSwatches;
    TQuarvelStyleControllerLink FStyleController { this,
        fw::TNotifyEvent(this, &TQuarvelColorPicker::StyleControllerChanged) };

    double FHue = 0;
    double FSaturation = 0;
    double FBrightness = 0;
    uint8_t FAlpha = 255;
    QList<fw::TAlphaColor> FRecent;
    QList<fw::TAlphaColor> FSwatchColors;

    TQuarvelColorPickerMode FMode = TQuarvelColorPickerMode::cpmSquare;
    bool FShowAlpha = true;
    bool FShowHexEdit = true;
    bool FShowSwatches = true;
    bool FShowThemeSwatches = true;
    bool FShowRecent = true;
    int32_t FRecentCount = 8;
    float FAreaHeight = 160;
    float FBarHeight = 14;
    float FSwatchSize = 22;
    float FSpacing = 10;
    float FCornerRadius = 6;
    TQuarvelButtonStyle FAccentStyle = TQuarvelButtonStyle::bsPrimary;
    fw::TAlphaColor FAccentColor = 0xFF0D6EFD;
    fw::TAlphaColor FBorderColor = 0xFFDEE2E6;
    bool FFollowStyle = true;
    bool FAutoHeight = true;
    fw::TAlphaColor FThemeText = 0;
    fw::TAlphaColor FThemeBack = 0;

    fw::TRectF FAreaRect;
    fw::TRectF FBarRect;
    fw::TRectF FAlphaRect;
    fw::TRectF FPreviewRect;
    QList<fw::TRectF> FSwatchRects;

    std::unique_ptr<fw::TBitmap> FAreaBitmap;
    QString FAreaKey;
    std::unique_ptr<fw::TBitmap> FChecker;

    TPart FDragPart = TPart::cpNone;
    fw::TAlphaColor FPressColor = 0;
    bool FUpdatingEdit = false;
    bool FLayingOut = false;

    fw::TNotifyEvent FOnChange;
    fw::TNotifyEvent FOnChanged;
    int32_t FStyleChangedID = 0;
};

/// Makes the picker known to form streams.
void RegisterColorPickerClasses();

} // namespace Quarvel
