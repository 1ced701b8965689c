#include "framework/Effects.h"

#include "framework/Bitmap.h"
#include "framework/Canvas.h"
#include "framework/Controls.h"

#include <QImage>

#include <cmath>
#include <numbers>
#include <vector>

namespace fw {

namespace {

// One box pass over Count values spaced Stride apart: each becomes the mean of the 2H + 1 values
// around it, counting those beyond the ends as 0. A running sum keeps it linear in Count.
void BoxPass(const uint8_t* In, uint8_t* Out, int32_t Count, int32_t Stride, int32_t H)
{
    const int32_t Window = 2 * H + 1;
    int32_t Sum = 0;
    for (int32_t I = 0; I < std::min(H, Count); ++I)
        Sum += In[I * Stride];
    for (int32_t I = 0; I < Count; ++I) {
        if (I + H < Count)
            Sum += In[(I + H) * Stride];
        if (I - H - 1 >= 0)
            Sum -= In[(I - H - 1) * Stride];
        Out[I * Stride] = uint8_t((Sum + Window / 2) / Window);
    }
}

// The same pass down every column of a Width x Height image at once, a row at a time, so that
// memory is read in order rather than a row's length apart; the results equal BoxPass's.
void BoxPassColumns(const uint8_t* In, uint8_t* Out, int32_t Width, int32_t Height, int32_t H)
{
    const int32_t Window = 2 * H + 1;
    std::vector<int32_t> Sums(size_t(Width), 0);
    const auto AddRow = [&](int32_t Y, int32_t Sign) {
        const uint8_t* Row = In + size_t(Y) * Width;
        for (int32_t X = 0; X < Width; ++X)
            Sums[size_t(X)] += Sign * Row[X];
    };
    for (int32_t Y = 0; Y < std::min(H, Height); ++Y)
        AddRow(Y, 1);
    for (int32_t Y = 0; Y < Height; ++Y) {
        if (Y + H < Height)
            AddRow(Y + H, 1);
        if (Y - H - 1 >= 0)
            AddRow(Y - H - 1, -1);
        uint8_t* Row = Out + size_t(Y) * Width;
        for (int32_t X = 0; X < Width; ++X)
            Row[X] = uint8_t((Sums[size_t(X)] + Window / 2) / Window);
    }
}

// Three box passes in each direction approximate a Gaussian; their half-widths add up to Extent,
// so the blur reaches exactly Extent pixels beyond an edge.
void BlurMask(std::vector<uint8_t>& Mask, int32_t Width, int32_t Height, int32_t Extent)
{
    if (Extent <= 0 || Width <= 0 || Height <= 0)
        return;
    std::vector<uint8_t> Tmp(Mask.size());
    for (int32_t Pass = 0; Pass < 3; ++Pass) {
        const int32_t H = Extent / 3 + (Pass < Extent % 3 ? 1 : 0);
        if (H == 0)
            continue;
        for (int32_t Y = 0; Y < Height; ++Y)
            BoxPass(Mask.data() + size_t(Y) * Width, Tmp.data() + size_t(Y) * Width, Width, 1, H);
        BoxPassColumns(Tmp.data(), Mask.data(), Width, Height, H);
    }
}

// The control's scale on the device: the longer axis of the matrix times the canvas's pixel
// ratio, so the blurred image meets the screen pixel for pixel.
float DeviceScale(const TMatrix& M, const TCanvas* Canvas)
{
    const float MatrixScale = std::max(std::hypot(M.m11, M.m12), std::hypot(M.m21, M.m22));
    const float S = MatrixScale * (Canvas ? Canvas->Scale() : 1.0f);
    return std::isfinite(S) ? std::clamp(S, 0.05f, 8.0f) : 1.0f;
}

} // namespace

float SoftnessToExtent(float Softness)
{
    if (!std::isfinite(Softness) || Softness <= 0)
        return 0;
    return std::round(std::min(Softness, 12.5f) * 20); // at most 250 pixels
}

// ---------------------------------------------------------------- TEffect

TEffect::TEffect(TComponent* AOwner)
    : TFmxObject(AOwner)
{
}

TEffect::~TEffect()
{
    // Leave the control while still an effect, and give back the area the effect painted.
    Destroying();
    TControl* Old = qobject_cast<TControl*>(FLastParent.data());
    if (Old && !Old->ComponentState().testFlag(csDestroying) && !FLastPaintedRect.IsEmpty())
        if (IScene* S = Old->Scene())
            S->AddUpdateRect(Old->LocalToAbsolute(FLastPaintedRect));
    if (Parent())
        Parent()->RemoveObject(this);
}

void TEffect::SetEnabled(bool Value)
{
    if (FEnabled == Value)
        return;
    FEnabled = Value;
    EffectChanged();
}

TControl* TEffect::EffectControl() const
{
    return dynamic_cast<TControl*>(Parent());
}

TRectF TEffect::GetRect(const TRectF& ARect) const
{
    const float E = BlurExtent();
    const TPointF Offset = EffectOffset();
    if (E <= 0 && Offset == TPointF())
        return ARect;
    TRectF R = ARect;
    R.Inflate(E + 1, E + 1); // one more pixel for the anti-aliased edge
    R.Offset(Offset.X, Offset.Y);
    return ARect.Union(R);
}

void TEffect::EffectChanged()
{
    FCacheValid = false;
    TControl* C = EffectControl();
    if (!C || C->ComponentState().testFlag(csDestroying))
        return;
    // The area the effect covered before the change, then the one it covers now.
    if (IScene* S = C->Scene(); S && !FLastPaintedRect.IsEmpty())
        S->AddUpdateRect(C->LocalToAbsolute(FLastPaintedRect));
    C->Repaint();
}

void TEffect::ParentChanged()
{
    TFmxObject::ParentChanged();
    TControl* Old = qobject_cast<TControl*>(FLastParent.data());
    if (Old && Old != Parent() && !Old->ComponentState().testFlag(csDestroying) && !FLastPaintedRect.IsEmpty())
        if (IScene* S = Old->Scene())
            S->AddUpdateRect(Old->LocalToAbsolute(FLastPaintedRect));
    FLastPaintedRect = TRectF();
    FLastParent = EffectControl();
    EffectChanged();
}

void TEffect::PaintEffect(TControl* AControl, TCanvas* ACanvas, const TMatrix& AMatrix)
{
    if (!FEnabled || !AControl || !ACanvas)
        return;
    const float W = AControl->Width(), H = AControl->Height();
    if (!(W > 0 && H > 0) || TAlphaColorRec(EffectColor()).A == 0)
        return;
    const float Opacity = AControl->AbsoluteOpacity();
    if (!(Opacity > 0))
        return;
    const float Scale = DeviceScale(AMatrix, ACanvas);
    const float Padding = std::ceil(BlurExtent()) + 1;
    if (!FCacheValid || !FCache || FCacheSize != TSizeF(W, H) || FCacheScale != Scale || FCachePadding != Padding)
        BuildCache(AControl, Scale, Padding);
    FCacheSize = TSizeF(W, H);
    FCacheScale = Scale;
    FCachePadding = Padding;
    FCacheValid = true; // repaints requested while the source was painted do not count
    if (!FCache || FCache->IsEmpty())
        return;

    const TPointF Offset = EffectOffset();
    const float Left = Offset.X - Padding, Top = Offset.Y - Padding;
    const TRectF Dst(Left, Top, Left + FCache->Width() / Scale, Top + FCache->Height() / Scale);
    FLastPaintedRect = Dst;
    ACanvas->SetMatrix(AMatrix);
    // The image is made at full opacity (see TControl::AbsoluteOpacity), so fades cost no rebuild;
    // it is drawn at the control's AbsoluteOpacity, which the control's painting set as the
    // canvas's global opacity.
    ACanvas->DrawBitmap(*FCache, TRectF(0, 0, float(FCache->Width()), float(FCache->Height())), Dst, 1);
}

void TEffect::BuildCache(TControl* AControl, float AScale, float APadding)
{
    const int32_t IW = int32_t(std::ceil((AControl->Width() + 2 * APadding) * AScale));
    const int32_t IH = int32_t(std::ceil((AControl->Height() + 2 * APadding) * AScale));
    if (IW <= 0 || IH <= 0 || !TBitmap::CanAllocate(IW, IH)) {
        FCache.reset();
        return;
    }

    // The source: the control as it paints itself, without its own effects.
    QImage Source(IW, IH, QImage::Format_ARGB32_Premultiplied);
    Source.fill(Qt::transparent);
    {
        TCanvas SourceCanvas(&Source);
        if (SourceCanvas.BeginScene()) {
            AControl->PaintWithoutEffects(
                &SourceCanvas, TMatrix::CreateTranslation(APadding, APadding) * TMatrix::CreateScaling(AScale, AScale));
            SourceCanvas.EndScene();
        }
    }

    std::vector<uint8_t> Mask(size_t(IW) * IH);
    for (int32_t Y = 0; Y < IH; ++Y) {
        const auto* Row = reinterpret_cast<const QRgb*>(Source.constScanLine(Y));
        for (int32_t X = 0; X < IW; ++X)
            Mask[size_t(Y) * IW + X] = uint8_t(qAlpha(Row[X]));
    }
    BlurMask(Mask, IW, IH, int32_t(std::lround(BlurExtent() * AScale)));

    // Paint the blurred alpha in the effect's colour, premultiplied.
    const TAlphaColorRec Color(EffectColor());
    QImage Result(IW, IH, QImage::Format_ARGB32_Premultiplied);
    for (int32_t Y = 0; Y < IH; ++Y) {
        auto* Row = reinterpret_cast<QRgb*>(Result.scanLine(Y));
        for (int32_t X = 0; X < IW; ++X) {
            const uint32_t A = (uint32_t(Mask[size_t(Y) * IW + X]) * Color.A + 127) / 255;
            Row[X] = qRgba(
                int((Color.R * A + 127) / 255), int((Color.G * A + 127) / 255), int((Color.B * A + 127) / 255), int(A));
        }
    }
    if (!FCache)
        FCache = std::make_unique<TBitmap>();
    FCache->SetImage(Result);
}

// ---------------------------------------------------------------- TShadowEffect

TShadowEffect::TShadowEffect(TComponent* AOwner)
    : TEffect(AOwner)
{
}

TShadowEffect::~TShadowEffect()
{
    // Leave the parent while still this class, so the container sees what it loses.
    Destroying();
    if (Parent())
        Parent()->RemoveObject(this);
}

void TShadowEffect::SetDistance(float Value)
{
    if (FDistance == Value)
        return;
    FDistance = Value;
    EffectChanged();
}

void TShadowEffect::SetDirection(float Value)
{
    if (FDirection == Value)
        return;
    FDirection = Value;
    EffectChanged();
}

void TShadowEffect::SetSoftness(float Value)
{
    if (FSoftness == Value)
        return;
    FSoftness = Value;
    EffectChanged();
}

void TShadowEffect::SetOpacity(float Value)
{
    if (FOpacity == Value)
        return;
    FOpacity = Value;
    EffectChanged();
}

void TShadowEffect::SetShadowColor(TAlphaColor Value)
{
    if (FShadowColor == Value)
        return;
    FShadowColor = Value;
    EffectChanged();
}

float TShadowEffect::BlurExtent() const
{
    return SoftnessToExtent(FSoftness);
}

TPointF TShadowEffect::EffectOffset() const
{
    if (!std::isfinite(FDistance) || !std::isfinite(FDirection))
        return {};
    const double Radians = double(FDirection) * std::numbers::pi / 180;
    return { float(FDistance * std::cos(Radians)), float(FDistance * std::sin(Radians)) };
}

TAlphaColor TShadowEffect::EffectColor() const
{
    TAlphaColorRec C(FShadowColor);
    C.A = uint8_t(std::lround(C.A * std::clamp(std::isfinite(FOpacity) ? FOpacity : 0.0f, 0.0f, 1.0f)));
    return C.Color();
}

// ---------------------------------------------------------------- TGlowEffect

TGlowEffect::TGlowEffect(TComponent* AOwner)
    : TEffect(AOwner)
{
}

TGlowEffect::~TGlowEffect()
{
    // Leave the parent while still this class, so the container sees what it loses.
    Destroying();
    if (Parent())
        Parent()->RemoveObject(this);
}

void TGlowEffect::SetSoftness(float Value)
{
    if (FSoftness == Value)
        return;
    FSoftness = Value;
    EffectChanged();
}

void TGlowEffect::SetGlowColor(TAlphaColor Value)
{
    if (FGlowColor == Value)
        return;
    FGlowColor = Value;
    EffectChanged();
}

void TGlowEffect::SetOpacity(float Value)
{
    if (FOpacity == Value)
        return;
    FOpacity = Value;
    EffectChanged();
}

float TGlowEffect::BlurExtent() const
{
    return SoftnessToExtent(FSoftness);
}

TAlphaColor TGlowEffect::EffectColor() const
{
    TAlphaColorRec C(FGlowColor);
    C.A = uint8_t(std::lround(C.A * std::clamp(std::isfinite(FOpacity) ? FOpacity : 0.0f, 0.0f, 1.0f)));
    return C.Color();
}

// ---------------------------------------------------------------- TControl's effect members

void TControl::PaintEffects(TCanvas* ACanvas, const TMatrix& AMatrix)
{
    const QList<TFmxObject*> List = Children(); // painting the source may change the children
    for (TFmxObject* Child : List)
        if (auto* Effect = dynamic_cast<TEffect*>(Child); Effect && Effect->Enabled())
            Effect->PaintEffect(this, ACanvas, AMatrix);
}

void TControl::UpdateEffects()
{
    // After a move or an opacity change only the ancestors' images are out of date.
    for (TControl* C = FKeepOwnEffects ? FParentControl : this; C; C = C->FParentControl) {
        if (!C->FHasEffects)
            continue;
        bool AnyEnabled = false;
        for (TFmxObject* Child : C->Children())
            if (auto* Effect = dynamic_cast<TEffect*>(Child)) {
                Effect->UpdateCache();
                AnyEnabled = AnyEnabled || Effect->Enabled();
            }
        if (!AnyEnabled || C->ComponentState().testFlag(csDestroying))
            continue;
        if (IScene* S = C->Scene(); S && !C->IsUpdating())
            S->AddUpdateRect(C->LocalToAbsolute(C->EffectsRect()));
    }
}

TRectF TControl::EffectsRect() const
{
    const TRectF Local = LocalRect();
    TRectF Result = DrawingRect();
    if (!FHasEffects)
        return Result;
    for (TFmxObject* Child : Children())
        if (auto* Effect = dynamic_cast<TEffect*>(Child); Effect && Effect->Enabled())
            Result = Result.Union(Effect->GetRect(Local));
    return Result;
}

} // namespace fw

#include "moc_Effects.cpp"
