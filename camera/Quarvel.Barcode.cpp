// The barcode display control: properties, lazy re-encoding, queries and the bitmap export.

#include "camera/Quarvel.Barcode.h"

#include "core/Quarvel.Layout.h"
#include "core/Quarvel.Types.h"

#include "framework/Bitmap.h"
#include "framework/SysUtils.h"

#include <QPointer>

#include <algorithm>
#include <cmath>

namespace Quarvel {

TQuarvelBarcode::TQuarvelBarcode(fw::TComponent* AOwner)
    : fw::TControl(AOwner)
    , TQuarvelCSSClient(this, TQuarvelIndexWrite::iwGridRefresh)
    , FLogo(std::make_unique<fw::TBitmap>())
{
    // Logo() hands out the bitmap itself, so a change made directly to it has to reach the control
    // this way to be repainted.
    FLogo->SetOnChange(fw::TNotifyEvent(this, &TQuarvelBarcode::LogoChanged));
    SetHitTest(true);
    SetSize(160, 160);
}

TQuarvelBarcode::~TQuarvelBarcode()
{
    // Unhooked first, so that nothing the bitmap does while being destroyed calls into a
    // half-destroyed control.
    FLogo->SetOnChange(fw::TNotifyEvent());
}

// ---------------------------------------------------------------- properties

void TQuarvelBarcode::Changed()
{
    Repaint();
}

// For properties that alter the encoded symbol. It only sets the flag, so several changes in a row
// cost one encoding, run by EnsureEncoded at the next use. Properties that affect drawing alone go
// through Changed.
void TQuarvelBarcode::MarkDirty()
{
    FDirty = true;
    Repaint();
}

void TQuarvelBarcode::SetText(const QString& Value)
{
    if (FText == Value)
        return;
    FText = Value;
    MarkDirty();
}

void TQuarvelBarcode::SetSymbology(TQuarvelBarcodeSymbology Value)
{
    if (FSymbology == Value)
        return;
    FSymbology = Value;
    MarkDirty();
}

void TQuarvelBarcode::SetErrorLevel(TQuarvelQRErrorLevel Value)
{
    if (FErrorLevel == Value)
        return;
    FErrorLevel = Value;
    MarkDirty();
}

void TQuarvelBarcode::SetQuietZone(int32_t Value)
{
    // Limited before the comparison, so -5 on a control already at -1 counts as no change and
    // repaints nothing.
    Value = std::max(Value, -1);
    if (FQuietZone == Value)
        return;
    FQuietZone = Value;
    Changed();
}

void TQuarvelBarcode::SetForeColor(fw::TAlphaColor Value)
{
    if (FForeColor == Value)
        return;
    FForeColor = Value;
    Changed();
}

void TQuarvelBarcode::SetBackColor(fw::TAlphaColor Value)
{
    if (FBackColor == Value)
        return;
    FBackColor = Value;
    Changed();
}

void TQuarvelBarcode::SetModuleShape(TQuarvelQRModuleShape Value)
{
    if (FModuleShape == Value)
        return;
    FModuleShape = Value;
    Changed();
}

void TQuarvelBarcode::SetShowText(bool Value)
{
    if (FShowText == Value)
        return;
    FShowText = Value;
    Changed();
}

void TQuarvelBarcode::SetTextSize(float Value)
{
    Value = std::max(Value, 4.0f);
    if (FTextSize == Value)
        return;
    FTextSize = Value;
    Changed();
}

void TQuarvelBarcode::SetTextColor(fw::TAlphaColor Value)
{
    if (FTextColor == Value)
        return;
    FTextColor = Value;
    Changed();
}

void TQuarvelBarcode::SetCornerRadius(float Value)
{
    Value = std::max(Value, 0.0f);
    if (FCornerRadius == Value)
        return;
    FCornerRadius = Value;
    Changed();
}

void TQuarvelBarcode::SetSnapToPixels(bool Value)
{
    if (FSnapToPixels == Value)
        return;
    FSnapToPixels = Value;
    Changed();
}

void TQuarvelBarcode::SetLogo(fw::TBitmap* Value)
{
    // The control keeps its own bitmap object either way, so a pointer from Logo() stays good. A
    // null Value shrinks it to nothing, which GetLogoArea reads as no logo.
    if (Value)
        FLogo->Assign(Value);
    else
        FLogo->SetSize(0, 0);
    Changed();
}

void TQuarvelBarcode::LogoChanged(fw::TObject*)
{
    Changed();
}

void TQuarvelBarcode::SetLogoSize(float Value)
{
    Value = std::clamp(Value, 0.1f, 0.3f);
    if (FLogoSize == Value)
        return;
    FLogoSize = Value;
    Changed();
}

// ---------------------------------------------------------------- encoding

bool TQuarvelBarcode::EnsureEncoded()
{
    if (!FDirty)
        return true;
    // Regenerate fires OnChange, and its handler may delete this control; the pointer then turns
    // null. Callers must not touch a member after a false result.
    QPointer<TQuarvelBarcode> Guard(this);
    Regenerate();
    return !Guard.isNull();
}

void TQuarvelBarcode::Regenerate()
{
    // Cleared before OnChange fires, so a handler that queries the control gets the new result
    // instead of starting another encoding. A setter called there marks it dirty again for the
    // next use.
    FDirty = false;
    // Both results are reset, so a change of symbology leaves nothing behind from the previous
    // kind.
    FMatrix = TQuarvelQRMatrix();
    FLinear = TQuarvelLinearCode();
    FErrorMessage.clear();
    try {
        switch (FSymbology) {
        case TQuarvelBarcodeSymbology::bsQRCode:
            if (FText.isEmpty())
                FErrorMessage = QStringLiteral("No text to encode");
            else
                FMatrix = EncodeQR(FText, FErrorLevel, 1, true, -1);
            break;
        case TQuarvelBarcodeSymbology::bsCode128:
            FLinear = EncodeCode128(FText);
            break;
        case TQuarvelBarcodeSymbology::bsEAN13:
            FLinear = EncodeEAN13(FText);
            break;
        case TQuarvelBarcodeSymbology::bsEAN8:
            FLinear = EncodeEAN8(FText);
            break;
        case TQuarvelBarcodeSymbology::bsUPCA:
            FLinear = EncodeUPCA(FText);
            break;
        }
    } catch (const EQuarvelBarcodeError& E) {
        // After a refused text both codes are empty and the message is set, which is the state
        // IsValid tests for. Other exception types pass through to the caller.
        FMatrix = TQuarvelQRMatrix();
        FLinear = TQuarvelLinearCode();
        FErrorMessage = E.Message();
    }
    // While the control is loading or being destroyed the results are updated but the event stays
    // silent.
    if (ComponentState().testFlag(fw::csLoading) || ComponentState().testFlag(fw::csDestroying))
        return;
    // Has to remain the last statement, since the handler may free the control.
    if (FOnChange)
        FOnChange(this);
}

bool TQuarvelBarcode::IsValid()
{
    // The order matters: if the control was freed, the right side would read a dead member.
    return EnsureEncoded() && FErrorMessage.isEmpty();
}

QString TQuarvelBarcode::ErrorMessage()
{
    return EnsureEncoded() ? FErrorMessage : QString();
}

int32_t TQuarvelBarcode::QRVersion()
{
    return EnsureEncoded() && !FMatrix.IsEmpty() ? FMatrix.Version : 0;
}

int32_t TQuarvelBarcode::ModuleCount()
{
    if (!EnsureEncoded())
        return 0;
    return FSymbology == TQuarvelBarcodeSymbology::bsQRCode ? FMatrix.Size : int32_t(FLinear.Modules.size());
}

TQuarvelQRMatrix TQuarvelBarcode::QRMatrix()
{
    return EnsureEncoded() ? FMatrix : TQuarvelQRMatrix();
}

TQuarvelLinearCode TQuarvelBarcode::LinearCode()
{
    return EnsureEncoded() ? FLinear : TQuarvelLinearCode();
}

int32_t TQuarvelBarcode::EffectiveQuietZone(bool Right) const
{
    // An explicit 0 counts as a choice and removes the quiet zone. The linear defaults below come
    // from the encoder's result, so callers encode first.
    if (FQuietZone >= 0)
        return FQuietZone;
    if (FSymbology == TQuarvelBarcodeSymbology::bsQRCode)
        return 4;
    return Right ? FLinear.RightQuiet : FLinear.LeftQuiet;
}

float TQuarvelBarcode::TextLineHeight() const
{
    return FShowText ? FTextSize * 1.35f : 0;
}

TQuarvelLogoArea TQuarvelBarcode::GetLogoArea()
{
    if (!EnsureEncoded() || FSymbology != TQuarvelBarcodeSymbology::bsQRCode || FLogo->IsEmpty() || FMatrix.IsEmpty())
        return {};
    const int32_t Size = FMatrix.Size;
    int32_t A = int32_t(fw::Round(double(Size) * FLogoSize));
    // A centred hole needs the same parity as the symbol. Size 29 at 0.22 gives 6.38, rounded to 6
    // and raised to 7.
    if (A % 2 != Size % 2)
        ++A;
    // Adds one module of margin per side and keeps the hole clear of the 7 finder modules at
    // either edge. Size 29 gives 9 modules, 10 to 18; size 21 at 0.3 wants 9 but gets 7, 7 to 13.
    const int32_t B = std::clamp(A + 2, 3, Size - 14);
    TQuarvelLogoArea Area;
    Area.First = (Size - B) / 2;
    Area.Last = Area.First + B - 1;
    return Area;
}

// ---------------------------------------------------------------- bitmap

std::unique_ptr<fw::TBitmap> TQuarvelBarcode::MakeBitmap(int32_t AModulePixels)
{
    if (!EnsureEncoded())
        return nullptr;
    const int32_t P = AModulePixels > 0 ? AModulePixels : 1;
    int32_t W = 0, H = 0;
    if (FSymbology == TQuarvelBarcodeSymbology::bsQRCode) {
        // A refused text has Size 0, and with a quiet zone of 0 the sum would be 0 too; the lower
        // bound still gives a bitmap one module wide.
        W = H = P * std::max(1, 2 * EffectiveQuietZone() + FMatrix.Size);
    } else {
        const int32_t F
            = std::max(1, EffectiveQuietZone() + int32_t(FLinear.Modules.size()) + EffectiveQuietZone(true));
        W = P * F;
        // Keeps the control's proportions, as the SVG export does: W = 300 for a 200 × 80 control
        // gives 120.
        H = Width() > 0
            ? std::max(int32_t(fw::Round(TextLineHeight())) + 20, int32_t(fw::Round(double(W) * Height() / Width())))
            : W / 3;
    }
    auto Bitmap = std::make_unique<fw::TBitmap>(W, H);
    if (Bitmap->IsEmpty())
        return Bitmap;
    // Starts fully transparent, so whatever DrawTo leaves uncovered, such as a background of 0,
    // stays see-through.
    Bitmap->Clear(0);
    fw::TCanvas* Canvas = Bitmap->Canvas();
    if (!Canvas->BeginScene())
        return Bitmap;
    // Whole pixels per module whatever the control's own setting, so that readers see clean edges.
    const bool Snap = FSnapToPixels;
    // Set directly because the property's setter would repaint the control, and the old value is
    // put back after drawing.
    FSnapToPixels = true;
    DrawTo(Canvas, fw::TRectF(0, 0, float(W), float(H)), 1);
    FSnapToPixels = Snap;
    Canvas->EndScene();
    return Bitmap;
}

} // namespace Quarvel
