// The advanced image: its sources (bitmap, file, image list, action), trimming, the display
// rectangle of each mode, the scaled cache and its circle mask, painting and the style controller.

#include "controls/Quarvel.AdvancedImage.h"

#include "controls/Quarvel.AdvancedButton.Internal.h"
#include "core/Quarvel.Layout.h"
#include "core/Quarvel.StyleController.Link.h"
#include "core/Quarvel.StyleController.h"
#include "core/Quarvel.Types.h"

#include "framework/Bitmap.h"
#include "framework/Canvas.h"
#include "framework/ImageList.h"
#include "framework/Platform.h"
#include "framework/Root.h"

#include <QFileInfo>

#include <cmath>

namespace Quarvel {

using ButtonInternal::SameSingle;

namespace {

// Stretches SourceRect over the entire Target, so the ratio of the two sizes sets the scaling. If
// the scene can't begin, Target is left fully transparent.
void DrawWhole(fw::TBitmap& Target, const fw::TBitmap& Source, const fw::TRectF& SourceRect)
{
    Target.Clear(0);
    fw::TCanvas* C = Target.Canvas();
    if (!C->BeginScene())
        return;
    C->DrawBitmap(Source, SourceRect, fw::TRectF(0, 0, float(Target.Width()), float(Target.Height())), 1, false);
    C->EndScene();
}

} // namespace

// Holds one scaled picture. Width, Height and Circle are its key, in device pixels; the source
// picture is not part of the key, so BitmapChanged has to empty the cache.
struct TQuarvelAdvancedImage::TScaledCache {
    std::unique_ptr<fw::TBitmap> Bitmap;
    int32_t Width = 0;
    int32_t Height = 0;
    bool Circle = false;
};

// ---------------------------------------------------------------- action link

bool TQuarvelImageActionLink::IsImageIndexLinked()
{
    // The image counts as linked only while both indexes agree. An image set to 5 beside an action
    // at 3 is unlinked, and SetImageIndex below then leaves it alone.
    auto* Custom = qobject_cast<fw::TCustomAction*>(Action());
    auto* Image = qobject_cast<TQuarvelAdvancedImage*>(FClient);
    return Custom && Image && Image->ImageIndex() == Custom->ImageIndex();
}

void TQuarvelImageActionLink::SetImageIndex(int32_t Value)
{
    // A true result also proves that FClient is a TQuarvelAdvancedImage, so the cast needs no null
    // check of its own.
    if (IsImageIndexLinked())
        qobject_cast<TQuarvelAdvancedImage*>(FClient)->SetImageIndex(Value);
}

// ---------------------------------------------------------------- construction

TQuarvelAdvancedImage::TQuarvelAdvancedImage(fw::TComponent* AOwner)
    : fw::TRectangle(AOwner)
    , TQuarvelCSSClient(this)
    , FBitmap(std::make_unique<fw::TBitmap>())
    , FImagePadding(std::make_unique<fw::TBounds>())
    , FImageLink(std::make_unique<fw::TImageLink>())
    , FCache(std::make_unique<TScaledCache>())
{
    HearRemovalsOnly();
    SetSize(200, 150);
    // The methods that alter FBitmap never drop the scaled cache themselves; they rely on this
    // handler.
    FBitmap->SetOnChange(fw::TNotifyEvent(this, &TQuarvelAdvancedImage::BitmapChanged));
    FImagePadding->SetOnChange(fw::TNotifyEvent(this, &TQuarvelAdvancedImage::PaddingChanged));
    // The link is given no index here; ImageListChanged tests FImageIndex instead.
    FImageLink->SetIgnoreIndex(true);
    FImageLink->SetOnChange(fw::TNotifyEvent(this, &TQuarvelAdvancedImage::ImageListChanged));
    Fill()->SetKind(fw::TBrushKind::Solid);
    // Zero alpha together with the Solid kind is the pair Paint looks for when it skips the fill.
    Fill()->SetColor(0);
    Stroke()->SetKind(fw::TBrushKind::None);
    // Has to follow SetSize, because a circle takes its radius from the current width and height.
    ApplyShapeAndBorder();
}

TQuarvelAdvancedImage::~TQuarvelAdvancedImage()
{
    // Both sources of callbacks are cut before the members are destroyed. BitmapChanged
    // dereferences FCache, so it must not run once that is gone.
    FImageLink.reset();
    FBitmap->SetOnChange(fw::TNotifyEvent());
}

bool TQuarvelAdvancedImage::IsDestroying() const
{
    return ComponentState().testFlag(fw::csDestroying);
}

// ---------------------------------------------------------------- properties

void TQuarvelAdvancedImage::SetImageList(fw::TCustomImageList* Value)
{
    if (FImageList == Value)
        return;
    // The list is not owned. The free notification is what lets Notification clear the pointer
    // when the list dies first, so it has to move along with the pointer.
    if (FImageList)
        RemoveFreeNotification(FImageList);
    FImageList = Value;
    if (Value)
        FreeNotification(Value);
    // FImageList already holds the new value here, so a change reported by the link would load
    // from the new list.
    FImageLink->SetImages(Value);
    // With a null list this returns at once, and the last picture stays on show.
    LoadListImage();
}

void TQuarvelAdvancedImage::SetImageIndex(int32_t Value)
{
    if (FImageIndex == Value)
        return;
    // A negative index loads nothing and keeps the present picture; ClearImage is the call that
    // blanks it.
    FImageIndex = Value;
    LoadListImage();
}

void TQuarvelAdvancedImage::SetFileName(const QString& Value)
{
    if (FFileName == Value)
        return;
    FFileName = Value;
    // While the form is loading only the name is kept, and Loaded reads the file afterwards.
    if (!ComponentState().testFlag(fw::csLoading))
        LoadFileImage();
}

void TQuarvelAdvancedImage::SetBitmap(fw::TBitmap* Value)
{
    // Null is ignored rather than treated as a request to clear.
    if (!Value)
        return;
    FBitmap->Assign(Value);
    TrimTransparentMargins();
    // The picture no longer comes from a file. Forgetting the name also lets SetFileName accept
    // the same name again, which it would otherwise skip as unchanged.
    FFileName.clear();
    Repaint();
}

void TQuarvelAdvancedImage::SetDisplayMode(TQuarvelImageDisplayMode Value)
{
    if (FDisplayMode == Value)
        return;
    FDisplayMode = Value;
    Repaint();
}

void TQuarvelAdvancedImage::SetImageShape(TQuarvelImageShape Value)
{
    if (FImageShape == Value)
        return;
    FImageShape = Value;
    ApplyShapeAndBorder();
    Repaint();
}

void TQuarvelAdvancedImage::SetCircleAlignment(TQuarvelCircleAlignment Value)
{
    if (FCircleAlignment == Value)
        return;
    FCircleAlignment = Value;
    // DisplayRect and PaintPicture read the alignment for circles only, so other shapes look the
    // same after the change.
    if (FImageShape == TQuarvelImageShape::isCircle)
        Repaint();
}

void TQuarvelAdvancedImage::SetImagePadding(fw::TBounds* Value)
{
    if (Value)
        FImagePadding->Assign(Value);
}

void TQuarvelAdvancedImage::SetBorderVisible(bool Value)
{
    if (FBorderVisible == Value)
        return;
    FBorderVisible = Value;
    ApplyShapeAndBorder();
}

void TQuarvelAdvancedImage::SetBorderThickness(float Value)
{
    if (SameSingle(FBorderThickness, Value))
        return;
    FBorderThickness = Value;
    ApplyShapeAndBorder();
}

void TQuarvelAdvancedImage::SetBorderColor(fw::TAlphaColor Value)
{
    if (FBorderColor == Value)
        return;
    FBorderColor = Value;
    ApplyShapeAndBorder();
}

void TQuarvelAdvancedImage::SetCornerRadius(float Value)
{
    if (SameSingle(FCornerRadius, Value))
        return;
    FCornerRadius = Value;
    ApplyShapeAndBorder();
    Repaint();
}

void TQuarvelAdvancedImage::SetStyleController(TQuarvelStyleController* Value)
{
    if (!FStyleController.Set(Value))
        return;
    // Detaching a controller keeps the values it last applied; nothing restores the earlier ones.
    if (!Value)
        return;
    ApplyControllerStyles();
}

void TQuarvelAdvancedImage::BitmapChanged(fw::TObject*)
{
    // The cache key knows sizes, not pixels, so a new picture of the same display size would
    // otherwise be drawn from the old copy. No repaint happens here; the methods that change the
    // bitmap ask for it themselves.
    FCache->Bitmap.reset();
    FCache->Width = FCache->Height = 0;
}

void TQuarvelAdvancedImage::PaddingChanged(fw::TObject*)
{
    Repaint();
}

void TQuarvelAdvancedImage::ImageListChanged(fw::TObject*)
{
    // During loading the work is left to Loaded, which loads the list picture once the properties
    // are in.
    if (IsDestroying() || ComponentState().testFlag(fw::csLoading) || !FImageList || FImageIndex < 0)
        return;
    LoadListImage();
}

// ---------------------------------------------------------------- sources

void TQuarvelAdvancedImage::LoadFileImage()
{
    // A missing file keeps both the current picture and the stored name.
    if (FFileName.isEmpty() || !QFileInfo::exists(FFileName))
        return;
    // A file that cannot be decoded leaves the picture as it was.
    try {
        if (!FBitmap->LoadFromFile(FFileName))
            return;
        TrimTransparentMargins();
        Repaint();
    } catch (const std::exception&) {
    }
}

void TQuarvelAdvancedImage::LoadListImage()
{
    if (!FImageList || FImageIndex < 0)
        return;
    float Scale = 1;
    if (fw::IScene* S = Scene())
        Scale = std::max(1.0f, S->GetSceneScale());
    // Asks for a square as large as the longer side in device pixels, with a floor of 32 units. A
    // 200 by 150 control at scale 1.5 requests 300 by 300; a 10 by 10 control at scale 1 requests
    // 32 by 32.
    const float Side = std::max(32.0f, std::max(Width(), Height())) * Scale;
    fw::TBitmap* Picture = FImageList->Bitmap(fw::TSizeF(Side, Side), FImageIndex);
    // Unlike an unreadable file, an index without a picture blanks the image.
    if (!Picture || Picture->IsEmpty()) {
        FBitmap->SetSize(0, 0);
    } else {
        FBitmap->Assign(Picture);
        TrimTransparentMargins();
    }
    Repaint();
}

// Cuts the picture down to the smallest rectangle holding every pixel that is not fully
// transparent, so that the display modes measure the visible part alone.
void TQuarvelAdvancedImage::TrimTransparentMargins()
{
    if (FBitmap->IsEmpty())
        return;
    fw::TBitmapData Data;
    if (!FBitmap->Map(fw::TMapAccess::Read, Data))
        return;
    // The bounds start inside out: the first visible pixel sets all four, and MaxX stays at -1 if
    // there is none.
    int32_t MinX = Data.Width, MinY = Data.Height, MaxX = -1, MaxY = -1;
    for (int32_t Y = 0; Y < Data.Height; ++Y) {
        const auto* Row = static_cast<const uint32_t*>(Data.GetScanline(Y));
        for (int32_t X = 0; X < Data.Width; ++X) {
            // The top byte is alpha. Even an alpha of 1 counts as visible.
            if ((Row[X] >> 24) == 0)
                continue;
            MinX = std::min(MinX, X);
            MaxX = std::max(MaxX, X);
            MinY = std::min(MinY, Y);
            MaxY = std::max(MaxY, Y);
        }
    }
    const int32_t W = Data.Width, H = Data.Height;
    // The mapping is released before DrawWhole reads the same bitmap; the size was copied out of
    // Data beforehand.
    FBitmap->Unmap(Data);
    // A fully transparent picture keeps its size, and one without margins needs no redraw.
    if (MaxX < 0 || (MinX == 0 && MinY == 0 && MaxX == W - 1 && MaxY == H - 1))
        return;
    // The maxima are inclusive, hence the + 1. Visible columns 10 to 59 and rows 20 to 69 give a
    // 50 by 50 bitmap, taken from the rectangle (10, 20, 60, 70).
    fw::TBitmap Trimmed(MaxX - MinX + 1, MaxY - MinY + 1);
    DrawWhole(Trimmed, *FBitmap, fw::TRectF(float(MinX), float(MinY), float(MaxX + 1), float(MaxY + 1)));
    FBitmap->Assign(&Trimmed);
}

void TQuarvelAdvancedImage::LoadFromFile(const QString& AFileName)
{
    // Writes the field directly, passing by SetFileName's check for an equal name, so calling this
    // again rereads a file that has changed on disk. It also loads at once during form loading.
    FFileName = AFileName;
    LoadFileImage();
}

void TQuarvelAdvancedImage::LoadFromDialog()
{
    fw::TOpenDialog Dialog(nullptr);
    Dialog.SetTitle(QStringLiteral("Select Image File"));
    Dialog.SetFilter(QStringLiteral(
        "Image Files (*.bmp;*.jpg;*.jpeg;*.png;*.gif;*.tiff)|*.bmp;*.jpg;*.jpeg;*.png;*.gif;*.tiff|Bitmap Files "
        "(*.bmp)|*.bmp|JPEG Files (*.jpg;*.jpeg)|*.jpg;*.jpeg|PNG Files (*.png)|*.png|GIF Files (*.gif)|*.gif|TIFF "
        "Files (*.tiff)|*.tiff|All Files (*.*)|*.*"));
    Dialog.SetDefaultExt(QStringLiteral("png"));
    // Cancelling leaves the picture and the file name as they were.
    if (Dialog.Execute())
        LoadFromFile(Dialog.FileName());
}

void TQuarvelAdvancedImage::SaveToFile(const QString& AFileName) const
{
    // An empty image writes no file and raises nothing. What gets saved is the trimmed picture at
    // its own resolution, not the scaled or masked copy.
    if (FBitmap->IsEmpty())
        return;
    if (!FBitmap->SaveToFile(AFileName))
        throw fw::Exception(QStringLiteral("Cannot save the image to %1").arg(AFileName));
}

void TQuarvelAdvancedImage::LoadFromStream(QIODevice* AStream)
{
    // Throws on failure, where LoadFileImage stays silent. The throw comes before the file name is
    // cleared.
    if (!FBitmap->LoadFromStream(AStream))
        throw fw::Exception(QStringLiteral("The stream holds no image that can be read"));
    TrimTransparentMargins();
    FFileName.clear();
    Repaint();
}

void TQuarvelAdvancedImage::SaveToStream(QIODevice* AStream) const
{
    if (!FBitmap->IsEmpty())
        FBitmap->SaveToStream(AStream);
}

void TQuarvelAdvancedImage::ClearImage()
{
    FBitmap->SetSize(0, 0);
    FFileName.clear();
    // Set directly, without SetImageIndex. At -1, Loaded, Resize and ImageListChanged no longer
    // bring the list picture back, though the list itself stays attached.
    FImageIndex = -1;
    Repaint();
}

// ---------------------------------------------------------------- geometry

fw::TRectF TQuarvelAdvancedImage::ContentRect() const
{
    // Padding larger than the control gives a width or height below zero; DisplayRect checks for
    // that.
    return fw::TRectF(FImagePadding->Left(), FImagePadding->Top(), Width() - FImagePadding->Right(),
        Height() - FImagePadding->Bottom());
}

// Works out where the picture goes in control coordinates. Each mode builds its rectangle as if
// the content area began at (0, 0), and the last step shifts it by the padding.
fw::TRectF TQuarvelAdvancedImage::DisplayRect() const
{
    const fw::TRectF Content = ContentRect();
    const float W = Content.Width(), H = Content.Height();
    // Leaving early here also protects the divisions by BH and H further down.
    if (FBitmap->IsEmpty() || W <= 0 || H <= 0)
        return fw::TRectF(0, 0, W, H);
    const float BW = float(FBitmap->Width()), BH = float(FBitmap->Height());
    const auto Centred
        = [W, H](float RW, float RH) { return fw::TRectF((W - RW) / 2, (H - RH) / 2, (W + RW) / 2, (H + RH) / 2); };
    fw::TRectF R;
    switch (FDisplayMode) {
    case TQuarvelImageDisplayMode::idmActualSize:
    case TQuarvelImageDisplayMode::idmCenter:
        // One bitmap pixel counts as one logical unit. A picture wider than the content sticks out
        // evenly: 300 in 200 runs from -50 to 250.
        R = Centred(BW, BH);
        break;
    case TQuarvelImageDisplayMode::idmStretchToFit: {
        // Keeps a margin of 5% of the shorter side. In 200 by 150, M is 7.5 and a circle's square
        // is 135 wide, with X at 7.5 for left, 32.5 for centre and 57.5 for right.
        const float M = std::min(W, H) * 0.05f;
        if (FImageShape == TQuarvelImageShape::isCircle) {
            const float S = std::min(W, H) - 2 * M;
            float X = (W - S) / 2;
            if (FCircleAlignment == TQuarvelCircleAlignment::caLeft)
                X = M;
            else if (FCircleAlignment == TQuarvelCircleAlignment::caRight)
                X = W - S - M;
            R = fw::TRectF(X, (H - S) / 2, X + S, (H - S) / 2 + S);
            break;
        }
        const float A = BW / BH;
        float RW = 0, RH = 0;
        // The wider of the two ratios decides which side is filled. A 400 by 200 picture in the
        // free 185 by 135 has ratio 2 against about 1.37, so it takes the full width and becomes
        // 185 by 92.5.
        if (A > (W - 2 * M) / (H - 2 * M)) {
            RW = W - 2 * M;
            RH = RW / A;
        } else {
            RH = H - 2 * M;
            RW = RH * A;
        }
        R = Centred(RW, RH);
        break;
    }
    case TQuarvelImageDisplayMode::idmProportional: {
        const float A = BW / BH;
        // The same fit without a margin: a 2:1 picture in 200 by 150 becomes 200 by 100, a square
        // one 150 by 150.
        R = A > W / H ? Centred(W, W / A) : Centred(H * A, H);
        break;
    }
    case TQuarvelImageDisplayMode::idmTile:
    case TQuarvelImageDisplayMode::idmFill:
        // Fill ignores the aspect ratio. For tiling this is the area to cover, not the size of one
        // tile.
        R = fw::TRectF(0, 0, W, H);
        break;
    }
    R.Offset(Content.Left, Content.Top);
    return R;
}

void TQuarvelAdvancedImage::ApplyShapeAndBorder()
{
    // A circle's border is left to PaintPicture, which draws it around the picture; the
    // rectangle's own stroke would follow the control instead.
    if (FBorderVisible && FImageShape != TQuarvelImageShape::isCircle) {
        Stroke()->SetKind(fw::TBrushKind::Solid);
        Stroke()->SetColor(FBorderColor);
        Stroke()->SetThickness(FBorderThickness);
    } else {
        Stroke()->SetKind(fw::TBrushKind::None);
    }
    float Radius = 0;
    if (FImageShape == TQuarvelImageShape::isCircle)
        Radius = std::min(Width(), Height()) / 2;
    else if (FImageShape == TQuarvelImageShape::isRoundedRect)
        Radius = FCornerRadius;
    SetXRadius(Radius);
    SetYRadius(Radius);
    // Repaints by itself, so the border setters have no need to.
    Repaint();
}

// ---------------------------------------------------------------- scaled cache

std::unique_ptr<fw::TBitmap> TQuarvelAdvancedImage::ScaleBitmapStepwise(int32_t W, int32_t H) const
{
    // Halving steps keep large pictures sharp where one big reduction would alias.
    std::unique_ptr<fw::TBitmap> Step;
    const fw::TBitmap* Current = FBitmap.get();
    // Neither side drops below its target, so 1000 by 600 to 100 by 100 goes through 500 by 300,
    // 250 by 150 and 125 by 100 before the final draw. W and H must be at least 1: with 0 the
    // condition would hold forever. Enlarging skips the loop.
    while (Current->Width() >= 2 * W || Current->Height() >= 2 * H) {
        auto Next
            = std::make_unique<fw::TBitmap>(std::max(W, Current->Width() / 2), std::max(H, Current->Height() / 2));
        DrawWhole(*Next, *Current, fw::TRectF(0, 0, float(Current->Width()), float(Current->Height())));
        // Frees the previous step, which is possible only now that DrawWhole has finished reading
        // it.
        Step = std::move(Next);
        Current = Step.get();
    }
    auto Result = std::make_unique<fw::TBitmap>(W, H);
    DrawWhole(*Result, *Current, fw::TRectF(0, 0, float(Current->Width()), float(Current->Height())));
    return Result;
}

// Clears everything outside the largest centred circle and softens its edge over about one pixel.
// If the bitmap can't be mapped it stays unmasked.
void ApplyCircleMask(fw::TBitmap& Bitmap)
{
    fw::TBitmapData Data;
    if (!Bitmap.Map(fw::TMapAccess::ReadWrite, Data))
        return;
    const double CX = Data.Width / 2.0, CY = Data.Height / 2.0, R = std::min(CX, CY);
    for (int32_t Y = 0; Y < Data.Height; ++Y) {
        auto* Row = static_cast<uint32_t*>(Data.GetScanline(Y));
        for (int32_t X = 0; X < Data.Width; ++X) {
            // Measured from the pixel's centre, hence the 0.5.
            const double D = std::hypot(X + 0.5 - CX, Y + 0.5 - CY);
            // F is the coverage: 1 or more is fully inside, 0 or less outside. In a 10 by 10
            // bitmap R is 5; pixel (0, 0) lies 6.36 away and is cleared, while (1, 1) lies 4.95
            // away, gets F = 0.55 and turns an alpha of 255 into 140.
            const double F = R + 0.5 - D;
            if (F >= 1)
                continue;
            if (F <= 0) {
                Row[X] = 0;
                continue;
            }
            // Premultiplied pixels: every channel scales with the coverage.
            const uint32_t P = Row[X];
            // F lies strictly between 0 and 1 here, so each product fits its byte and can't spill
            // into the next channel.
            uint32_t Out = 0;
            for (int Shift = 0; Shift < 32; Shift += 8)
                Out |= uint32_t(std::nearbyint(double((P >> Shift) & 0xFF) * F)) << Shift;
            Row[X] = Out;
        }
    }
    Bitmap.Unmap(Data);
}

// The cache keeps ownership of the result. The pointer holds until a call with another size or
// circle flag, or until FBitmap changes, so it should be drawn at once and not stored.
const fw::TBitmap* TQuarvelAdvancedImage::GetScaledCache(int32_t W, int32_t H, bool Circle)
{
    if (FCache->Bitmap && FCache->Width == W && FCache->Height == H && FCache->Circle == Circle)
        return FCache->Bitmap.get();
    // Dropped before scaling, so an exception on the way leaves an empty cache rather than an old
    // picture under a mixed key.
    FCache->Bitmap.reset();
    std::unique_ptr<fw::TBitmap> Scaled = ScaleBitmapStepwise(W, H);
    if (Circle)
        ApplyCircleMask(*Scaled);
    FCache->Bitmap = std::move(Scaled);
    FCache->Width = W;
    FCache->Height = H;
    FCache->Circle = Circle;
    return FCache->Bitmap.get();
}

void TQuarvelAdvancedImage::DrawScaled(fw::TCanvas* ACanvas, const fw::TRectF& Dest)
{
    const float Scale = ACanvas->Scale();
    // The cache is built in whole device pixels and the target rectangle is derived back from
    // them, so the copy is drawn one to one. A width of 100.3 at scale 1.5 is 150.45, rounded to
    // 150 pixels and drawn 100 units wide.
    const int32_t PW = int32_t(std::nearbyint(Dest.Width() * Scale));
    const int32_t PH = int32_t(std::nearbyint(Dest.Height() * Scale));
    // Also keeps sizes below 1 away from ScaleBitmapStepwise, whose loop would not end on them.
    if (PW < 1 || PH < 1)
        return;
    // Opacity is applied when drawing and is not baked in, so fading the control reuses the same
    // cache.
    const fw::TBitmap* Cache = GetScaledCache(PW, PH, false);
    ACanvas->DrawBitmap(*Cache, fw::TRectF(0, 0, float(PW), float(PH)),
        fw::TRectF(Dest.Left, Dest.Top, Dest.Left + PW / Scale, Dest.Top + PH / Scale), AbsoluteOpacity(), false);
}

// ---------------------------------------------------------------- painting

void TQuarvelAdvancedImage::Paint()
{
    // A transparent solid fill paints nothing but would still cost a fill.
    const bool HideFill = Fill()->Kind() == fw::TBrushKind::Solid && (Fill()->Color() >> 24) == 0;
    if (HideFill)
        Fill()->SetKind(fw::TBrushKind::None);
    fw::TRectangle::Paint();
    // The kind has to come back, or the next Paint would no longer see the fill as Solid and a
    // colour set later would not show.
    if (HideFill)
        Fill()->SetKind(fw::TBrushKind::Solid);
    fw::TCanvas* ACanvas = Canvas();
    // Tested after the inherited painting, so the background and border appear even without a
    // picture.
    if (FBitmap->IsEmpty() || !ACanvas)
        return;
    try {
        // PaintPicture alters the canvas stroke. The guard sits inside the try, so its scope also
        // ends when drawing throws.
        fw::TCanvasSaveState Saved(ACanvas);
        PaintPicture(ACanvas);
    } catch (const std::exception&) {
    }
}

void TQuarvelAdvancedImage::PaintPicture(fw::TCanvas* ACanvas)
{
    const fw::TRectF Dest = DisplayRect();
    const float Opacity = AbsoluteOpacity();
    if (FImageShape == TQuarvelImageShape::isCircle) {
        // Only the shorter side counts, and the alignment then moves the circle along the longer
        // one. A Dest of 200 by 150 at the left edge gives R = 75, with CX at 75, 100 or 125.
        // Stretch to fit already yields a square, where all three coincide.
        const float R = std::min(Dest.Width(), Dest.Height()) / 2;
        const float CY = Dest.Top + Dest.Height() / 2;
        float CX = Dest.Left + Dest.Width() / 2;
        if (FCircleAlignment == TQuarvelCircleAlignment::caLeft)
            CX = Dest.Left + R;
        else if (FCircleAlignment == TQuarvelCircleAlignment::caRight)
            CX = Dest.Right - R;
        // The entire picture is scaled into a D by D square, whatever its own aspect ratio.
        const int32_t D = int32_t(std::nearbyint(2 * R * ACanvas->Scale()));
        const fw::TRectF Square(CX - R, CY - R, CX + R, CY + R);
        if (D > 0)
            ACanvas->DrawBitmap(*GetScaledCache(D, D, true), fw::TRectF(0, 0, float(D), float(D)), Square, Opacity);
        if (FBorderVisible) {
            ACanvas->Stroke()->SetKind(fw::TBrushKind::Solid);
            ACanvas->Stroke()->SetColor(FBorderColor);
            ACanvas->Stroke()->SetThickness(FBorderThickness);
            ACanvas->DrawEllipse(Square, Opacity);
        }
        return;
    }
    // Other shapes in tile mode fall through to DrawScaled, which stretches a single copy over the
    // area.
    if (FImageShape == TQuarvelImageShape::isRectangle && FDisplayMode == TQuarvelImageDisplayMode::idmTile) {
        const float BW = float(FBitmap->Width()), BH = float(FBitmap->Height());
        // Paint has ruled out an empty bitmap, so BW and BH are above zero and the loops advance.
        for (float Y = Dest.Top; Y < Dest.Bottom; Y += BH) {
            for (float X = Dest.Left; X < Dest.Right; X += BW) {
                // The last tile is cropped, not squeezed: an 80 wide picture across 200 gives
                // tiles of 80, 80 and 40.
                const float W = std::min(BW, Dest.Right - X), H = std::min(BH, Dest.Bottom - Y);
                ACanvas->DrawBitmap(*FBitmap, fw::TRectF(0, 0, W, H), fw::TRectF(X, Y, X + W, Y + H), Opacity);
            }
        }
        return;
    }
    DrawScaled(ACanvas, Dest);
}

// ---------------------------------------------------------------- style controller

void TQuarvelAdvancedImage::ApplyControllerStyles(fw::TObject*)
{
    if (!FStyleController)
        return;
    const TQuarvelAdvancedImageStyles* S = FStyleController->AdvancedImageStyles();
    // Each style has a value meaning "not set" that leaves the image's own property alone:
    // sbNotSet, colour 0, or a negative number. A thickness or radius of 0 is therefore a real
    // setting.
    if (S->BorderVisible() != TQuarvelStyleBoolean::sbNotSet)
        SetBorderVisible(S->BorderVisible() == TQuarvelStyleBoolean::sbTrue);
    if (S->BorderColor() != 0)
        SetBorderColor(S->BorderColor());
    if (S->BorderThickness() >= 0)
        SetBorderThickness(S->BorderThickness());
    if (S->CornerRadius() >= 0)
        SetCornerRadius(S->CornerRadius());
}

// ---------------------------------------------------------------- framework hooks

void TQuarvelAdvancedImage::Notification(fw::TComponent* AComponent, fw::TOperation Operation)
{
    fw::TRectangle::Notification(AComponent, Operation);
    if (Operation != fw::opRemove || !AComponent)
        return;
    if (AComponent == FImageList) {
        // Cleared directly, since SetImageList would call RemoveFreeNotification on a list that is
        // being removed. With the pointer already null, a change reported by the link is ignored
        // too. The picture stays on show.
        FImageList = nullptr;
        FImageLink->SetImages(nullptr);
    }
    FStyleController.Removed(AComponent, Operation);
}

fw::TActionLinkClass TQuarvelAdvancedImage::GetActionLinkClass() const
{
    return fw::ActionLinkClassOf<TQuarvelImageActionLink>();
}

void TQuarvelAdvancedImage::ActionChange(fw::TBasicAction* Sender, bool CheckDefaults)
{
    fw::TRectangle::ActionChange(Sender, CheckDefaults);
    auto* Custom = qobject_cast<fw::TCustomAction*>(Sender);
    if (!Custom)
        return;
    // The action's list is adopted only when the image has none. It comes before the index, so
    // that SetImageIndex finds a list to load from.
    if (!FImageList && Custom->ActionList())
        if (fw::TCustomImageList* Images = Custom->ActionList()->Images())
            SetImageList(Images);
    // With CheckDefaults set, an index the image already has wins over the action's; without it,
    // the action's replaces it.
    if (Custom->ImageIndex() >= 0 && (!CheckDefaults || FImageIndex < 0))
        SetImageIndex(Custom->ImageIndex());
}

void TQuarvelAdvancedImage::Loaded()
{
    fw::TRectangle::Loaded();
    QuarvelCSS()->SetOnChange(fw::TNotifyEvent(this, [this](fw::TObject*) { Repaint(); }));
    // The file comes first and the list second, so the list picture wins when both are set and the
    // index yields one.
    if (!FFileName.isEmpty())
        LoadFileImage();
    if (FImageList && FImageIndex >= 0)
        LoadListImage();
    Repaint();
    if (!ComponentState().testFlag(fw::csDesigning))
        ButtonInternal::WithGrid(Parent(), [](TQuarvelLayout* Grid) { Grid->UpdateLayout(); });
}

void TQuarvelAdvancedImage::Resize()
{
    const fw::TLiveGuard<TQuarvelAdvancedImage> Alive(this);
    fw::TRectangle::Resize();
    if (!Alive)
        return; // its OnResize handler freed it
    // The size requested from the list follows the control's size, so a list picture is fetched
    // anew. Other sources keep their bitmap and are only rescaled on painting.
    if (FImageList && FImageIndex >= 0)
        LoadListImage();
    else
        Repaint();
    if (ComponentState() & (fw::TComponentState(fw::csDesigning) | fw::csLoading))
        return;
    // Compares the exact class: a parent derived from TQuarvelLayout does not match, as it would
    // with qobject_cast.
    if (Parent() && Parent()->metaObject() == &TQuarvelLayout::staticMetaObject)
        ButtonInternal::WithGrid(Parent(), [](TQuarvelLayout* Grid) { Grid->RefreshLayout(); });
}

} // namespace Quarvel

#include "moc_Quarvel.AdvancedImage.cpp"
