/*
 * Draws basic visual controls: filled and stroked shapes, text, bitmaps, and a box that its event
 * handler paints. The shapes share a fill brush and a stroke brush; Paint hands both to the canvas
 * and then draws within the rectangle from GetShapeRect. A change to a brush, font, path or bitmap
 * made directly on that object comes back through a notification and ends in Repaint. Setters of
 * plain values return early on an equal value, so only a real change costs a repaint. Text keeps
 * one layout object that is filled in again before each measuring or painting.
 */
#include "framework/Shapes.h"

#include "framework/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace fw {

// ---------------------------------------------------------------- TShape

TShape::TShape(TComponent* AOwner)
    : TControl(AOwner)
    , FFill(std::make_unique<TBrush>(TBrushKind::Solid, 0xFFE0E0E0))
    , FStroke(std::make_unique<TStrokeBrush>(TBrushKind::Solid, TAlphaColors::Black))
{
    // Code can edit the brushes in place without going through the shape, so the shape has to
    // listen to them to know when to repaint.
    FFill->SetOnChanged(TNotifyEvent(this, &TShape::FillChanged));
    FStroke->SetOnChanged(TNotifyEvent(this, &TShape::StrokeChanged));
}

TShape::~TShape() = default;

void TShape::FillChanged(TObject*)
{
    Repaint();
}

void TShape::StrokeChanged(TObject*)
{
    Repaint();
}

// Only the kind counts: a solid brush with a fully transparent colour is still a fill.
bool TShape::HasFill() const
{
    return FFill->Kind() != TBrushKind::None;
}

// A thickness of zero counts as no stroke, even when the kind is Solid.
bool TShape::HasStroke() const
{
    return FStroke->Kind() != TBrushKind::None && FStroke->Thickness() > 0;
}

// A stroke is centred on the outline, so the outline moves in by half the thickness to keep the
// whole stroke inside the control. A 100 by 50 control with thickness 4 gives (2, 2, 98, 48), and
// the stroke's outer edge lies on the control's edge.
TRectF TShape::GetShapeRect() const
{
    TRectF R = LocalRect();
    if (FStroke->Kind() != TBrushKind::None) {
        const float Half = FStroke->Thickness() / 2;
        R.Inflate(-Half, -Half);
    }
    return R;
}

// The canvas keeps whatever brushes were set last, so each Paint calls this before its first
// drawing call. The brushes stay owned by the shape.
void TShape::PrepareCanvas(TCanvas* ACanvas) const
{
    ACanvas->SetFill(FFill.get());
    ACanvas->SetStroke(FStroke.get());
}

// ---------------------------------------------------------------- TRectangle

TRectangle::TRectangle(TComponent* AOwner)
    : TShape(AOwner)
{
}

void TRectangle::SetXRadius(float Value)
{
    if (FXRadius == Value)
        return;
    FXRadius = Value;
    Repaint();
}

void TRectangle::SetYRadius(float Value)
{
    if (FYRadius == Value)
        return;
    FYRadius = Value;
    Repaint();
}

void TRectangle::SetCorners(TCorners Value)
{
    if (FCorners == Value)
        return;
    FCorners = Value;
    Repaint();
}

void TRectangle::SetCornerType(TCornerType Value)
{
    if (FCornerType == Value)
        return;
    FCornerType = Value;
    Repaint();
}

void TRectangle::SetSides(TSides Value)
{
    if (FSides == Value)
        return;
    FSides = Value;
    Repaint();
}

void TRectangle::Paint()
{
    TCanvas* C = Canvas();
    if (!C)
        return;
    PrepareCanvas(C);
    const TRectF R = GetShapeRect();
    const float Opacity = 1; // relative to the control: the canvas applies AbsoluteOpacity
    // The fill goes first because the stroke straddles the edge of R: a later fill would cover the
    // stroke's inner half.
    if (HasFill())
        C->FillRect(R, FXRadius, FYRadius, FCorners, Opacity, FCornerType);
    if (!HasStroke())
        return;
    // With all sides on, one outline is drawn with its corners. Otherwise each chosen side is a
    // straight line from corner to corner that ignores the radii, although the fill above still
    // follows them. With no side set, only the fill shows.
    if (FSides == AllSides) {
        C->DrawRect(R, FXRadius, FYRadius, FCorners, Opacity, FCornerType);
        return;
    }
    if (FSides.testFlag(TSide::Top))
        C->DrawLine({ R.Left, R.Top }, { R.Right, R.Top }, Opacity);
    if (FSides.testFlag(TSide::Left))
        C->DrawLine({ R.Left, R.Top }, { R.Left, R.Bottom }, Opacity);
    if (FSides.testFlag(TSide::Bottom))
        C->DrawLine({ R.Left, R.Bottom }, { R.Right, R.Bottom }, Opacity);
    if (FSides.testFlag(TSide::Right))
        C->DrawLine({ R.Right, R.Top }, { R.Right, R.Bottom }, Opacity);
}

// ---------------------------------------------------------------- TEllipse, TCircle

TEllipse::TEllipse(TComponent* AOwner)
    : TShape(AOwner)
{
}

void TEllipse::Paint()
{
    TCanvas* C = Canvas();
    if (!C)
        return;
    PrepareCanvas(C);
    const TRectF R = GetShapeRect();
    const float Opacity = 1; // relative to the control: the canvas applies AbsoluteOpacity
    if (HasFill())
        C->FillEllipse(R, Opacity);
    if (HasStroke())
        C->DrawEllipse(R, Opacity);
}

TCircle::TCircle(TComponent* AOwner)
    : TEllipse(AOwner)
{
}

// Narrows the shape to the largest centred square, which the inherited Paint then draws as an
// ellipse. A 100 by 60 control with thickness 2 gives (1, 1, 99, 59), so D is 58 and the result is
// (21, 1, 79, 59). The clamp to zero covers a stroke thicker than the control, where the inset
// size would be negative.
TRectF TCircle::GetShapeRect() const
{
    const TRectF R = TShape::GetShapeRect();
    const float D = std::max(0.0f, std::min(R.Width(), R.Height()));
    const TPointF Centre = R.CenterPoint();
    return { Centre.X - D / 2, Centre.Y - D / 2, Centre.X + D / 2, Centre.Y + D / 2 };
}

// ---------------------------------------------------------------- TLine

TLine::TLine(TComponent* AOwner)
    : TShape(AOwner)
{
}

void TLine::SetLineType(TLineType Value)
{
    if (FLineType == Value)
        return;
    FLineType = Value;
    Repaint();
}

void TLine::Paint()
{
    TCanvas* C = Canvas();
    // A line has nothing to fill, so without a stroke there is nothing to draw.
    if (!C || !HasStroke())
        return;
    PrepareCanvas(C);
    const TRectF R = GetShapeRect();
    const float Half = Stroke()->Thickness() / 2;
    const float Opacity = 1; // relative to the control: the canvas applies AbsoluteOpacity
    // The side types put the line's centre half a thickness in from the control's edge, so the
    // full thickness shows. With height 20 and thickness 4, Bottom runs at y = 18 and covers 16 to
    // 20.
    switch (FLineType) {
    case TLineType::Diagonal:
        C->DrawLine(R.TopLeft(), R.BottomRight(), Opacity);
        break;
    case TLineType::Top:
        C->DrawLine({ R.Left, Half }, { R.Right, Half }, Opacity);
        break;
    case TLineType::Left:
        C->DrawLine({ Half, R.Top }, { Half, R.Bottom }, Opacity);
        break;
    case TLineType::Bottom:
        C->DrawLine({ R.Left, Height() - Half }, { R.Right, Height() - Half }, Opacity);
        break;
    case TLineType::Right:
        C->DrawLine({ Width() - Half, R.Top }, { Width() - Half, R.Bottom }, Opacity);
        break;
    }
}

// ---------------------------------------------------------------- TPath

TPath::TPath(TComponent* AOwner)
    : TShape(AOwner)
    , FData(std::make_unique<TPathData>())
{
    FData->SetOnChanged(TNotifyEvent(this, &TPath::DataChanged));
}

TPath::~TPath() = default;

void TPath::DataChanged(TObject*)
{
    // The cached bounds are dropped before the repaint is requested, so a DrawingRect call from
    // there on measures the new data.
    FDataBoundsValid = false;
    Repaint();
}

// In Original mode the path is drawn at its own coordinates, which may lie well outside the
// control, so the area to repaint must include them. The union keeps the control's own area in the
// result even when the path is small.
TRectF TPath::DrawingRect() const
{
    const TRectF Result = TShape::DrawingRect();
    if (FWrapMode != TPathWrapMode::Original || FData->IsEmpty())
        return Result;
    if (!FDataBoundsValid) {
        FDataBounds = FData->GetBounds();
        FDataBoundsValid = true;
    }
    TRectF Drawn = FDataBounds;
    // A miter join reaches no further from its corner than the pen's miter limit, twice the
    // thickness; one pixel more holds the anti-aliased edge.
    const float Reach = (HasStroke() ? 2 * Stroke()->Thickness() : 0) + 1;
    // Path bounds of (10, 10, 50, 30) with thickness 3 give a reach of 7 and so (3, 3, 57, 37).
    Drawn.Inflate(Reach, Reach);
    return Result.Union(Drawn);
}

void TPath::SetWrapMode(TPathWrapMode Value)
{
    if (FWrapMode == Value)
        return;
    // The cached bounds stay valid: they measure the path data before any wrapping.
    FWrapMode = Value;
    Repaint();
}

void TPath::Paint()
{
    TCanvas* C = Canvas();
    if (!C || FData->IsEmpty())
        return;
    PrepareCanvas(C);
    const TRectF R = GetShapeRect();
    const float Opacity = 1; // relative to the control: the canvas applies AbsoluteOpacity
    // The transforms below work on a copy, so the stored path keeps its coordinates and painting
    // raises no change notification. B is measured before them and stays the path's original
    // extent.
    TPathData Shape;
    Shape.Assign(FData.get());
    const TRectF B = Shape.GetBounds();
    auto Draw = [&](const TPathData& P) {
        if (HasFill())
            C->FillPath(P, Opacity);
        if (HasStroke())
            C->DrawPath(P, Opacity);
    };
    switch (FWrapMode) {
    case TPathWrapMode::Original:
        Draw(Shape);
        return;
    case TPathWrapMode::Fit:
        Shape.FitToRect(R);
        Draw(Shape);
        return;
    case TPathWrapMode::Stretch:
        // The path moves to the origin first, because scaling would also multiply its offset. With
        // B (10, 20, 30, 60) and R (1, 1, 101, 81) the factors are 5 and 2, and the corner (30,
        // 60) goes to (20, 40), (100, 80) and finally (101, 81).
        Shape.Translate(-B.Left, -B.Top);
        // A path with no extent along an axis, such as a straight horizontal line, keeps its scale
        // there instead of dividing by zero.
        Shape.Scale(B.Width() > 0 ? R.Width() / B.Width() : 1, B.Height() > 0 ? R.Height() / B.Height() : 1);
        Shape.Translate(R.Left, R.Top);
        Draw(Shape);
        return;
    case TPathWrapMode::Tile: {
        // The tile counts divide by both extents, so a flat path draws nothing in this mode.
        if (B.Width() <= 0 || B.Height() <= 0)
            return;
        // Tiles of the path's own size; a tiny path over a huge control is capped, not looped over.
        const int32_t Columns = std::min(100, int32_t(std::ceil(R.Width() / B.Width())));
        // Rounding up adds a partly visible last tile: a width of 95 with tiles of 20 takes 5
        // columns.
        const int32_t Rows = std::min(100, int32_t(std::ceil(R.Height() / B.Height())));
        // Limits the clip to this block. The clip cuts off the parts of the last row and column
        // that reach past the control.
        TCanvasSaveState Saved(C);
        C->IntersectClipRect(LocalRect());
        Shape.Translate(R.Left - B.Left, R.Top - B.Top);
        for (int32_t Row = 0; Row < Rows; ++Row)
            for (int32_t Column = 0; Column < Columns; ++Column) {
                // Each tile starts from a fresh copy placed in the first cell, so offsets do not
                // add up from tile to tile.
                TPathData Tile;
                Tile.Assign(&Shape);
                Tile.Translate(Column * B.Width(), Row * B.Height());
                Draw(Tile);
            }
        return;
    }
    }
}

// ---------------------------------------------------------------- TText

TText::TText(TComponent* AOwner)
    : TControl(AOwner)
    , FFont(std::make_unique<TFont>())
    , FLayout(std::make_unique<TTextLayout>())
{
    FFont->SetOnChanged(TNotifyEvent(this, &TText::FontChanged));
}

TText::~TText() = default;

void TText::SetText(const QString& Value)
{
    if (FText == Value)
        return;
    FText = Value;
    TextChanged();
}

void TText::SetFontColor(TAlphaColor Value)
{
    if (FFontColor == Value)
        return;
    FFontColor = Value;
    Repaint();
}

void TText::SetHorzTextAlign(TTextAlign Value)
{
    if (FHorzTextAlign == Value)
        return;
    FHorzTextAlign = Value;
    Repaint();
}

void TText::SetVertTextAlign(TTextAlign Value)
{
    if (FVertTextAlign == Value)
        return;
    FVertTextAlign = Value;
    Repaint();
}

void TText::SetWordWrap(bool Value)
{
    if (FWordWrap == Value)
        return;
    FWordWrap = Value;
    TextChanged();
}

void TText::SetTrimming(TTextTrimming Value)
{
    if (FTrimming == Value)
        return;
    FTrimming = Value;
    Repaint();
}

void TText::SetAutoSize(bool Value)
{
    if (FAutoSize == Value)
        return;
    FAutoSize = Value;
    TextChanged();
}

void TText::FontChanged(TObject*)
{
    TextChanged();
}

// For changes that can alter the measured size: text, font, wrapping and AutoSize itself. Colour,
// alignment and trimming only repaint. The size is adjusted first, so the repaint is requested for
// the new bounds.
void TText::TextChanged()
{
    AdjustSize();
    Repaint();
}

void TText::Loaded()
{
    TControl::Loaded();
    // AdjustSize does nothing while csLoading is set, so changes made during loading take effect
    // on the size here.
    AdjustSize();
}

void TText::Resize()
{
    const TLiveGuard<TText> Alive(this);
    TControl::Resize();
    if (!Alive)
        return; // its OnResize handler freed it
    // Wrapped text grows or shrinks in height with the width it is given.
    if (FAutoSize && FWordWrap)
        AdjustSize();
}

// Rewrites the shared layout although the method is const. The last caller's limits stay in it, so
// code that reads or renders the layout must call this first with its own size.
void TText::SyncLayout(float AWidth, float AHeight) const
{
    FLayout->BeginUpdate();
    FLayout->SetText(FText);
    FLayout->SetFont(FFont.get());
    FLayout->SetWordWrap(FWordWrap);
    FLayout->SetTrimming(FTrimming);
    FLayout->SetHorizontalAlign(FHorzTextAlign);
    FLayout->SetVerticalAlign(FVertTextAlign);
    FLayout->SetColor(FFontColor);
    FLayout->SetTopLeft({ 0, 0 });
    FLayout->SetMaxSize({ AWidth, AHeight });
    FLayout->EndUpdate();
}

// Measures without a height limit, and without a width limit unless the text wraps, so the
// control's present size does not cut the result short.
TSizeF TText::TextSize() const
{
    SyncLayout(FWordWrap ? Width() : TTextLayout::MaxLayoutSize.Width, TTextLayout::MaxLayoutSize.Height);
    return { FLayout->TextWidth(), FLayout->TextHeight() };
}

// Text can reach past the control's bounds, so the laid-out text is added to the area to repaint.
TRectF TText::DrawingRect() const
{
    const TRectF Result = TControl::DrawingRect();
    if (FText.isEmpty())
        return Result;
    SyncLayout(Width(), Height()); // as Paint lays it out
    TRectF Drawn = FLayout->TextRect();
    Drawn.Inflate(1, 1); // anti-aliased glyph edges
    return Result.Union(Drawn);
}

void TText::AdjustSize()
{
    // SetSize below can come back here through Resize; FAdjusting ends that recursion.
    if (!FAutoSize || FAdjusting || ComponentState().testFlag(csLoading))
        return;
    FAdjusting = true;
    const TSizeF S = TextSize();
    // Wrapped text keeps the width it was given and takes only its height from the text; unwrapped
    // text takes both.
    SetSize(FWordWrap ? Width() : S.Width, S.Height);
    FAdjusting = false;
}

void TText::Paint()
{
    TCanvas* C = Canvas();
    if (!C || FText.isEmpty())
        return;
    SyncLayout(Width(), Height());
    FLayout->SetOpacity(1); // the canvas applies AbsoluteOpacity
    FLayout->RenderLayout(C);
}

// ---------------------------------------------------------------- TImage

TImage::TImage(TComponent* AOwner)
    : TControl(AOwner)
    , FBitmap(std::make_unique<TBitmap>())
{
    FBitmap->SetOnChange(TNotifyEvent(this, &TImage::BitmapChanged));
}

TImage::~TImage() = default;

// The image keeps its own bitmap object throughout and takes no ownership of Value. Null empties
// the bitmap to 0 by 0, and passing the image's own bitmap changes nothing.
void TImage::SetBitmap(TBitmap* Value)
{
    if (Value == FBitmap.get())
        return;
    if (Value)
        FBitmap->Assign(Value);
    else
        FBitmap->SetSize(0, 0);
    Repaint();
}

void TImage::BitmapChanged(TObject*)
{
    Repaint();
}

void TImage::SetWrapMode(TImageWrapMode Value)
{
    if (FWrapMode == Value)
        return;
    FWrapMode = Value;
    Repaint();
}

TRectF TImage::ImageRect() const
{
    const float BW = float(FBitmap->Width()), BH = float(FBitmap->Height());
    const TRectF L = LocalRect();
    // An empty bitmap has no proportions, and Fit and Place would divide by zero.
    if (BW <= 0 || BH <= 0)
        return {};
    auto Centred = [&](float W, float H) {
        const float X = (L.Width() - W) / 2, Y = (L.Height() - H) / 2;
        return TRectF(X, Y, X + W, Y + H);
    };
    switch (FWrapMode) {
    case TImageWrapMode::Original:
    case TImageWrapMode::Tile:
        return { 0, 0, BW, BH };
    case TImageWrapMode::Stretch:
        return L;
    case TImageWrapMode::Center:
        // A bitmap larger than the control sticks out equally on both sides: 120 wide in a width
        // of 100 starts at -10.
        return Centred(BW, BH);
    case TImageWrapMode::Fit:
    case TImageWrapMode::Place: {
        // The smaller ratio keeps the whole bitmap visible in proportion. In a 100 by 100 control,
        // a 50 by 20 bitmap has ratios 2 and 5, so Fit draws it at 100 by 40, while Place never
        // enlarges and keeps 50 by 20 at (25, 40).
        float K = std::min(L.Width() / BW, L.Height() / BH);
        if (FWrapMode == TImageWrapMode::Place)
            K = std::min(K, 1.0f);
        return Centred(BW * K, BH * K);
    }
    }
    return L;
}

void TImage::Paint()
{
    TCanvas* C = Canvas();
    if (!C || FBitmap->IsEmpty())
        return;
    const float Opacity = 1; // relative to the control: the canvas applies AbsoluteOpacity
    const TRectF Source(0, 0, float(FBitmap->Width()), float(FBitmap->Height()));
    if (FWrapMode != TImageWrapMode::Tile) {
        C->DrawBitmap(*FBitmap, Source, ImageRect(), Opacity);
        return;
    }
    // One bitmap-brush fill covers any number of tiles.
    TBrush Tiles(TBrushKind::Bitmap, TAlphaColors::Black);
    Tiles.Bitmap()->SetBitmap(FBitmap.get());
    Tiles.Bitmap()->SetWrapMode(TWrapMode::Tile);
    C->SetFill(&Tiles);
    // The filled rectangle itself ends the tiling at the control's edges, so this needs no clip,
    // unlike the tiles in TPath::Paint.
    C->FillRect(LocalRect(), Opacity);
}

// ---------------------------------------------------------------- TLayout, TPaintBox

TLayout::TLayout(TComponent* AOwner)
    : TControl(AOwner)
{
    // A layout draws nothing of its own, so it does not take pointer hits itself.
    SetHitTest(false);
}

TPaintBox::TPaintBox(TComponent* AOwner)
    : TControl(AOwner)
{
}

// No brushes are prepared here: the handler sets the fill and stroke it needs. Without a handler
// nothing is drawn.
void TPaintBox::Paint()
{
    if (FOnPaint)
        FOnPaint(this, Canvas());
}

} // namespace fw

#include "moc_Shapes.cpp"
