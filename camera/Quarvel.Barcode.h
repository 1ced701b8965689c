#pragma once
// The barcode display control: shows its text as a QR Code or a Code 128, EAN-13, EAN-8 or UPC-A
// symbol, encoded lazily and painted as vector shapes (square, rounded or dot QR modules, an
// optional logo in a QR symbol, digits under linear symbols). A text the encoder refuses shows the
// encoder's message instead. Exports a bitmap (MakeBitmap) and SVG text (ToSVG, SaveToSVG).

#include "camera/Quarvel.BarcodeEncoder.h"
#include "core/Quarvel.CSSHolder.h"

#include "framework/Controls.h"

#include <memory>

namespace fw {
class TBitmap;
class TCanvas;
} // namespace fw

namespace Quarvel {

inline namespace BarcodeEnums {
Q_NAMESPACE

enum class TQuarvelBarcodeSymbology : uint8_t { bsQRCode, bsCode128, bsEAN13, bsEAN8, bsUPCA };
Q_ENUM_NS(TQuarvelBarcodeSymbology)

enum class TQuarvelQRModuleShape : uint8_t { qmsSquare, qmsRounded, qmsDots };
Q_ENUM_NS(TQuarvelQRModuleShape)

} // namespace BarcodeEnums

/// The square hole a QR logo takes: modules First..Last in both directions.
struct TQuarvelLogoArea {
    int32_t First = 0;
    int32_t Last = -1;
    bool IsEmpty() const { return Last < First; }
    bool Contains(int32_t X, int32_t Y) const { return X >= First && X <= Last && Y >= First && Y <= Last; }
};

/// Whether module (X, Y) of a QR symbol of Size modules lies in one of its three 7 × 7 finder
/// patterns, which the rounded and dot shapes draw as rings instead of modules.
inline bool IsInFinderPattern(int32_t X, int32_t Y, int32_t Size)
{
    return (X < 7 || X >= Size - 7) && (Y < 7 || Y >= Size - 7) && !(X >= Size - 7 && Y >= Size - 7);
}

class TQuarvelBarcode : public fw::TControl, public TQuarvelCSSClient {
    Q_OBJECT
    Q_MOC_INCLUDE("core/Quarvel.Types.h")
    Q_MOC_INCLUDE("framework/Bitmap.h")
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_CLASSINFO("default:Text", "https://quarvel.example/")
    Q_PROPERTY(Quarvel::BarcodeEnums::TQuarvelBarcodeSymbology Symbology READ Symbology WRITE SetSymbology)
    Q_CLASSINFO("default:Symbology", "bsQRCode")
    Q_PROPERTY(Quarvel::BarcodeEncoderEnums::TQuarvelQRErrorLevel ErrorLevel READ ErrorLevel WRITE SetErrorLevel)
    Q_CLASSINFO("default:ErrorLevel", "qelMedium")
    Q_PROPERTY(int QuietZone READ QuietZone WRITE SetQuietZone)
    Q_CLASSINFO("default:QuietZone", "-1")
    Q_PROPERTY(uint ForeColor READ ForeColor WRITE SetForeColor)
    Q_CLASSINFO("default:ForeColor", "$FF000000")
    Q_PROPERTY(uint BackColor READ BackColor WRITE SetBackColor)
    Q_CLASSINFO("default:BackColor", "$FFFFFFFF")
    Q_PROPERTY(Quarvel::BarcodeEnums::TQuarvelQRModuleShape ModuleShape READ ModuleShape WRITE SetModuleShape)
    Q_CLASSINFO("default:ModuleShape", "qmsSquare")
    Q_PROPERTY(bool ShowText READ ShowText WRITE SetShowText)
    Q_CLASSINFO("default:ShowText", "true")
    Q_PROPERTY(float TextSize READ TextSize WRITE SetTextSize)
    Q_CLASSINFO("default:TextSize", "13")
    Q_PROPERTY(uint TextColor READ TextColor WRITE SetTextColor)
    Q_CLASSINFO("default:TextColor", "0")
    Q_PROPERTY(float CornerRadius READ CornerRadius WRITE SetCornerRadius)
    Q_CLASSINFO("default:CornerRadius", "0")
    Q_PROPERTY(bool SnapToPixels READ SnapToPixels WRITE SetSnapToPixels)
    Q_CLASSINFO("default:SnapToPixels", "true")
    Q_PROPERTY(fw::TBitmap* Logo READ Logo WRITE SetLogo)
    Q_PROPERTY(float LogoSize READ LogoSize WRITE SetLogoSize)
    Q_CLASSINFO("default:LogoSize", "0.22")
    Q_PROPERTY(Quarvel::TQuarvelCSS* QuarvelCSS READ QuarvelCSS WRITE SetQuarvelCSS)
    Q_PROPERTY(int LayoutIndex READ LayoutIndex WRITE SetLayoutIndex)
    Q_CLASSINFO("default:LayoutIndex", "-1")
    Q_PROPERTY(fw::TNotifyEvent OnChange READ OnChange WRITE SetOnChange)
public:
    explicit TQuarvelBarcode(fw::TComponent* AOwner);
    ~TQuarvelBarcode() override;

    /// The encoded text. By default a sample web address; a change re-encodes at the next use.
    const QString& Text() const { return FText; }
    void SetText(const QString& Value);
    /// By default bsQRCode; a change re-encodes at the next use.
    TQuarvelBarcodeSymbology Symbology() const { return FSymbology; }
    void SetSymbology(TQuarvelBarcodeSymbology Value);
    /// The QR level asked for (the encoder raises it where the version has room). By default M.
    TQuarvelQRErrorLevel ErrorLevel() const { return FErrorLevel; }
    void SetErrorLevel(TQuarvelQRErrorLevel Value);
    /// In modules; -1 (the default) takes the symbology's own. Values below -1 become -1.
    int32_t QuietZone() const { return FQuietZone; }
    void SetQuietZone(int32_t Value);
    /// By default black.
    fw::TAlphaColor ForeColor() const { return FForeColor; }
    void SetForeColor(fw::TAlphaColor Value);
    /// By default white; 0 draws no background.
    fw::TAlphaColor BackColor() const { return FBackColor; }
    void SetBackColor(fw::TAlphaColor Value);
    /// How QR modules are drawn. By default qmsSquare.
    TQuarvelQRModuleShape ModuleShape() const { return FModuleShape; }
    void SetModuleShape(TQuarvelQRModuleShape Value);
    /// The digits under a linear symbol. By default true.
    bool ShowText() const { return FShowText; }
    void SetShowText(bool Value);
    /// At least 4. By default 13.
    float TextSize() const { return FTextSize; }
    void SetTextSize(float Value);
    /// 0 (the default) takes ForeColor.
    fw::TAlphaColor TextColor() const { return FTextColor; }
    void SetTextColor(fw::TAlphaColor Value);
    /// The background's corner radius, at least 0. By default 0.
    float CornerRadius() const { return FCornerRadius; }
    void SetCornerRadius(float Value);
    /// Modules cover whole device pixels where they are at least one pixel wide. By default true.
    bool SnapToPixels() const { return FSnapToPixels; }
    void SetSnapToPixels(bool Value);
    /// Drawn over a hole in the middle of a QR symbol; the setter copies, nothing empties it. The
    /// hole does not change the encoding: pick a level that survives it. By default empty.
    fw::TBitmap* Logo() const { return FLogo.get(); }
    void SetLogo(fw::TBitmap* Value);
    /// The logo's share of the QR side, 0.1 to 0.3. By default 0.22.
    float LogoSize() const { return FLogoSize; }
    void SetLogoSize(float Value);
    /// Fires after every re-encoding, which runs at the next paint, export or query.
    fw::TNotifyEvent OnChange() const { return FOnChange; }
    void SetOnChange(const fw::TNotifyEvent& Value) { FOnChange = Value; }

    /// The last encoding succeeded.
    bool IsValid();
    /// The message of the last failed encoding, else empty.
    QString ErrorMessage();
    /// The QR symbol's version; 0 for linear symbols and failures.
    int32_t QRVersion();
    /// Modules per side of a QR symbol, or modules of a linear symbol without its quiet zones.
    int32_t ModuleCount();
    /// Copies of the current result (one of them empty).
    TQuarvelQRMatrix QRMatrix();
    TQuarvelLinearCode LinearCode();
    /// The logo's hole in the current QR symbol; empty without a logo or for linear symbols.
    TQuarvelLogoArea GetLogoArea();

    /// Draws background and symbol into ARect of any canvas, snapping to its scale.
    void DrawTo(fw::TCanvas* ACanvas, const fw::TRectF& ARect, float AOpacity);
    /// A new bitmap with AModulePixels pixels per module (1 when 0 or less); the caller owns it.
    std::unique_ptr<fw::TBitmap> MakeBitmap(int32_t AModulePixels);
    /// The symbol as an SVG document with modules AModuleSize user units wide. Raises
    /// EQuarvelBarcodeError with the message when the text cannot be encoded.
    QString ToSVG(float AModuleSize);
    /// Writes ToSVG as UTF-8 with the platform's line breaks; raises before writing anything when
    /// the text cannot be encoded, and fw::EFOpenError when the file cannot be written.
    void SaveToSVG(const QString& AFileName, float AModuleSize);

protected:
    void Paint() override;
    fw::TSizeF GetDefaultSize() const override { return { 160, 160 }; }

private:
    void Changed();
    void MarkDirty();
    /// Re-encodes when dirty; false when the OnChange handler freed the control.
    bool EnsureEncoded();
    void Regenerate();
    void LogoChanged(fw::TObject* Sender);
    int32_t EffectiveQuietZone(bool Right = false) const;
    /// The height of a linear symbol's text line: 1.35 × TextSize when shown, else 0.
    float TextLineHeight() const;
    void DrawSymbol(fw::TCanvas* ACanvas, const fw::TRectF& Background, const fw::TRectF& SymbolRect, float AOpacity);
    void PaintQR(fw::TCanvas* ACanvas, const fw::TRectF& ARect, float AOpacity);
    void PaintLinear(fw::TCanvas* ACanvas, const fw::TRectF& ARect, float AOpacity);
    void PaintLogo(fw::TCanvas* ACanvas, const fw::TRectF& Square, float M, float AOpacity);

    QString FText = QStringLiteral("https://quarvel.example/");
    TQuarvelBarcodeSymbology FSymbology = TQuarvelBarcodeSymbology::bsQRCode;
    TQuarvelQRErrorLevel FErrorLevel = TQuarvelQRErrorLevel::qelMedium;
    int32_t FQuietZone = -1;
    fw::TAlphaColor FForeColor = 0xFF000000;
    fw::TAlphaColor FBackColor = 0xFFFFFFFF;
    TQuarvelQRModuleShape FModuleShape = TQuarvelQRModuleShape::qmsSquare;
    bool FShowText = true;
    float FTextSize = 13;
    fw::TAlphaColor FTextColor = 0;
    float FCornerRadius = 0;
    bool FSnapToPixels = true;
    std::unique_ptr<fw::TBitmap> FLogo;
    float FLogoSize = 0.22f;
    fw::TNotifyEvent FOnChange;

    TQuarvelQRMatrix FMatrix;
    TQuarvelLinearCode FLinear;
    QString FErrorMessage;
    bool FDirty = true;
};

} // namespace Quarvel
