// The SVG renderer: walks the tree, cascades styles, builds and transforms geometry, and fills and
// strokes it with the canvas's brushes; gradients, tint, the non-zero rule and embedded images.

#include "richtext/Quarvel.SVG.Internal.h"

#include "framework/Bitmap.h"
#include "framework/PathData.h"
#include "framework/TextLayout.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <cmath>

namespace Quarvel {

using namespace fw;
using namespace Qt::StringLiterals;
using namespace SVG;

namespace {

// Definitions and the parts of SVG this renderer does not draw; they are reached only by
// reference, if at all.
bool IsNeverDrawn(const QString& Tag)
{
    static constexpr QStringView Tags[] = { u"defs", u"clippath", u"mask", u"pattern", u"marker", u"lineargradient",
        u"radialgradient", u"style", u"title", u"desc", u"metadata", u"tspan", u"textpath", u"filter", u"font",
        u"symbol", u"script", u"foreignobject" };
    // Asked for every element drawn: lengths are compared before any character.
    const qsizetype Size = Tag.size();
    return std::any_of(
        std::begin(Tags), std::end(Tags), [&](QStringView Name) { return Name.size() == Size && Name == Tag; });
}

bool IsFinite(const TMatrix& M)
{
    return std::isfinite(M.m11) && std::isfinite(M.m12) && std::isfinite(M.m21) && std::isfinite(M.m22)
        && std::isfinite(M.m31) && std::isfinite(M.m32);
}

bool IsFinite(const TRectF& R)
{
    return std::isfinite(R.Left) && std::isfinite(R.Top) && std::isfinite(R.Right) && std::isfinite(R.Bottom);
}

} // namespace

TSVGRenderer::TSVGRenderer(TQuarvelSVGDocument* ADoc, TCanvas* ACanvas, float AOpacity, TAlphaColor AColor)
    : FDoc(ADoc)
    , FCanvas(ACanvas)
    , FOpacity(AOpacity)
    , FColor(AColor)
{
}

TSVGRenderer::~TSVGRenderer() = default;

TPathData& TSVGRenderer::ScratchPath(std::unique_ptr<TPathData>& Scratch)
{
    if (!Scratch)
        Scratch = std::make_unique<TPathData>();
    else
        Scratch->Clear();
    return *Scratch;
}

TMatrix TSVGRenderer::ViewBoxMatrix(const TQuarvelSVGDocument& ADoc, const TRectF& ADest)
{
    const TRectF& VB = ADoc.ViewBox();
    float SX = ADest.Width() / VB.Width(), SY = ADest.Height() / VB.Height();
    if (ADoc.AlignX() != 2) {
        const float S = ADoc.Slice() ? std::max(SX, SY) : std::min(SX, SY);
        SX = SY = S;
    }
    float TX = ADest.Left, TY = ADest.Top;
    if (ADoc.AlignX() == 0)
        TX += (ADest.Width() - VB.Width() * SX) / 2;
    else if (ADoc.AlignX() == 1)
        TX += ADest.Width() - VB.Width() * SX;
    if (ADoc.AlignY() == 0)
        TY += (ADest.Height() - VB.Height() * SY) / 2;
    else if (ADoc.AlignY() == 1)
        TY += ADest.Height() - VB.Height() * SY;
    return TMatrix::CreateTranslation(-VB.Left, -VB.Top) * TMatrix::CreateScaling(SX, SY)
        * TMatrix::CreateTranslation(TX, TY);
}

void TSVGRenderer::Render(const TRectF& ADest)
{
    TSVGNode* Root = FDoc->Root();
    if (!Root || FDoc->IsEmpty() || !(ADest.Width() > 0) || !(ADest.Height() > 0))
        return;
    FViewport = FDoc->ViewBox().Size();
    const TMatrix Base = ViewBoxMatrix(*FDoc, ADest);
    if (!IsFinite(Base))
        return;
    TSVGStyle Style;
    TCanvasSaveState Saved(FCanvas);
    if (FDoc->Slice())
        FCanvas->IntersectClipRect(ADest);
    FRasterClip = ADest;
    const TMatrix& CanvasMatrix = FCanvas->Matrix();
    FRasterScale = std::sqrt(std::fabs(CanvasMatrix.m11 * CanvasMatrix.m22 - CanvasMatrix.m12 * CanvasMatrix.m21));
    if (!std::isfinite(FRasterScale))
        return;
    bool Displayed = true;
    ComputeStyle(FDoc->StyleSheet(), Root, Style, Displayed, &FCascadeBudget);
    if (!Displayed)
        return;
    FChain.push_back(Root);
    DrawChildren(Root, Style, Base, 0);
    FChain.pop_back();
}

bool TSVGRenderer::OnChain(const TSVGNode* Element) const
{
    return std::find(FChain.begin(), FChain.end(), Element) != FChain.end();
}

bool TSVGRenderer::SpendGeometry(int64_t Work)
{
    FGeometryWork += Work;
    return FGeometryWork <= MaxGeometryWork;
}

bool TSVGRenderer::BuildShapePath(const TSVGNode* Element, TPathData& Path)
{
    return SVG::BuildShapePath(Element, Path, FViewport);
}

void TSVGRenderer::DrawChildren(TSVGNode* Element, const TSVGStyle& Style, const TMatrix& Matrix, int32_t Depth)
{
    for (const auto& Child : Element->Children)
        DrawNode(Child.get(), Style, Matrix, Depth + 1);
}

void TSVGRenderer::DrawNode(TSVGNode* Element, const TSVGStyle& ParentStyle, const TMatrix& ParentMatrix, int32_t Depth)
{
    if (Depth > MaxDrawDepth || Element->Tag.isEmpty() || Element->Tag.startsWith(u'#') || IsNeverDrawn(Element->Tag))
        return;
    // References can fan out (a group that uses another twice, which uses another twice...), so
    // one render draws a bounded number of elements whatever the nesting.
    if (++FDrawnNodes > MaxDrawnNodes)
        return;
    TSVGStyle Style = ParentStyle;
    bool Displayed = true;
    ComputeStyle(FDoc->StyleSheet(), Element, Style, Displayed, &FCascadeBudget);
    if (!Displayed)
        return;
    TMatrix Matrix = ParentMatrix;
    if (const QString* Transform = Element->Attrs.find(QStringLiteral("transform")))
        Matrix = ParseTransform(*Transform) * ParentMatrix;
    if (!IsFinite(Matrix))
        return;

    FChain.push_back(Element);
    struct TChainPop {
        std::vector<const TSVGNode*>& Chain;
        ~TChainPop() { Chain.pop_back(); }
    } ChainPop { FChain };

    const QString& Tag = Element->Tag;
    if (Tag == "g"_L1 || Tag == "a"_L1 || Tag == "switch"_L1) {
        DrawChildren(Element, Style, Matrix, Depth);
    } else if (Tag == "svg"_L1) {
        Matrix = TMatrix::CreateTranslation(ParseLength(Element->Attr(QStringLiteral("x")), FViewport.Width, 0),
                     ParseLength(Element->Attr(QStringLiteral("y")), FViewport.Height, 0))
            * Matrix;
        DrawChildren(Element, Style, Matrix, Depth);
    } else if (Tag == "image"_L1) {
        DrawImage(Element, Style, Matrix);
    } else if (Tag == "text"_L1) {
        DrawText(Element, Style, Matrix, Depth);
    } else if (Tag == "use"_L1) {
        TSVGNode* Target = FDoc->FindId(ExtractUrlId(Element->Attr(QStringLiteral("href"))));
        // A use whose target is being drawn already (itself, an ancestor, or an element whose
        // reference led here) would recurse until the depth limit, doubling at every fan-out.
        if (!Target || OnChain(Target))
            return;
        Matrix = TMatrix::CreateTranslation(ParseLength(Element->Attr(QStringLiteral("x")), FViewport.Width, 0),
                     ParseLength(Element->Attr(QStringLiteral("y")), FViewport.Height, 0))
            * Matrix;
        if (Target->Tag == "symbol"_L1) {
            FChain.push_back(Target);
            DrawChildren(Target, Style, Matrix, Depth);
            FChain.pop_back();
        } else {
            DrawNode(Target, Style, Matrix, Depth + 1);
        }
    } else {
        // Path data is read again on every draw; its length counts against the render's work.
        const QString* Data = Element->Attrs.find(QStringLiteral("d"));
        const QString* Points = Element->Attrs.find(QStringLiteral("points"));
        if (!SpendGeometry((Data ? Data->size() / 16 : 0) + (Points ? Points->size() / 16 : 0)))
            return;
        TPathData& Path = ScratchPath(FShapePath);
        if (BuildShapePath(Element, Path))
            DrawShape(Path, Style, Matrix);
    }
}

void TSVGRenderer::DrawShape(const TPathData& Path, const TSVGStyle& Style, const TMatrix& Matrix)
{
    if (!Style.Visible)
        return;
    if (!SpendGeometry(Path.Count()))
        return;
    const float FillOpacity = Style.FillOpacity * Style.Opacity * FOpacity;
    const bool Fills = FillOpacity > 0 && Style.Fill.Kind != TSVGPaintKind::pkNone;
    const float StrokeOpacity = Style.StrokeOpacity * Style.Opacity * FOpacity;
    const float ScaleFactor = std::sqrt(std::fabs(Matrix.m11 * Matrix.m22 - Matrix.m12 * Matrix.m21));
    const bool Strokes
        = StrokeOpacity > 0 && Style.StrokeWidth > 0 && ScaleFactor > 0 && Style.Stroke.Kind != TSVGPaintKind::pkNone;
    if (!Fills && !Strokes)
        return;
    TPathData& Device = ScratchPath(FDevicePath);
    Device.AddPath(Path);
    Device.ApplyMatrix(Matrix);
    // Measured before any bounds, which would already build the whole outline for Qt. A stroke's
    // outline has both sides of the path, so it costs the rasteriser about twice a fill.
    const int64_t Work = RasterWork(Device);
    if (!SpendRaster(Fills && Strokes ? Work * 3 : (Strokes ? Work * 2 : Work)))
        return;
    // Only a gradient measures the shape in user space, and measuring builds Qt's path for it: a
    // plain shape skips that. The drawn path's bounds come with the Qt path it is drawn from.
    const bool Gradient = FColor == 0
        && ((Fills && Style.Fill.Kind == TSVGPaintKind::pkUrl)
            || (Strokes && Style.Stroke.Kind == TSVGPaintKind::pkUrl));
    const TRectF UserBounds = Gradient ? Path.GetBounds() : TRectF();
    const TRectF DeviceBounds = Device.GetBounds();
    if (!IsFinite(DeviceBounds) || !IsFinite(UserBounds))
        return;

    if (Fills && SetupBrush(FCanvas->Fill(), Style.Fill, Style, UserBounds, DeviceBounds, Matrix)) {
        FCanvas->SetFillRule(Style.EvenOdd ? TFillRule::EvenOdd : TFillRule::NonZero);
        FCanvas->FillPath(Device, FillOpacity);
    }

    if (!Strokes)
        return;
    TStrokeBrush* Stroke = FCanvas->Stroke();
    if (!SetupBrush(Stroke, Style.Stroke, Style, UserBounds, DeviceBounds, Matrix))
        return;
    Stroke->SetThickness(Style.StrokeWidth * ScaleFactor);
    Stroke->SetCap(Style.Cap);
    Stroke->SetJoin(Style.Join);
    Stroke->SetDash(TStrokeDash::Solid);
    if (!Style.Dash.isEmpty()) {
        QList<float> Dash;
        Dash.reserve(Style.Dash.size());
        for (const float Entry : Style.Dash)
            Dash.append(std::max(0.01f, Entry / Style.StrokeWidth));
        // A pattern whose dashes the render cannot afford is drawn solid: the solid stroke is paid
        // for already.
        if (SpendRaster(DashWork(Device, Stroke->Thickness(), Dash)))
            Stroke->SetCustomDash(Dash, Style.DashOffset / Style.StrokeWidth);
    }
    FCanvas->DrawPath(Device, StrokeOpacity);
}

int64_t TSVGRenderer::DashWork(const TPathData& Device, float Thickness, const QList<float>& Dash) const
{
    // Qt expands a pattern into one outline per dash and fills them all, skipping only dashes
    // more than a pen's width outside the picture. Each dash costs its own outline. And the
    // outline of a dashed pen much wider than its path's curves folds over itself: filling it
    // takes about the path's length times the pen's width, times a factor growing with the
    // picture's rows (a 24-pixel picture and a 1e5-pixel pen on a circle of radius 1000 took two
    // seconds, a 64-pixel one ten).
    constexpr double DashCost = 2048;
    const double Limit = double(MaxRasterWork) * 4;
    const double Pen = double(Thickness) * FRasterScale;
    double Period = 0;
    for (const float Entry : Dash)
        Period += Entry;
    Period *= Pen;
    if (!(Period > 0) || !std::isfinite(Period))
        return MaxRasterWork * 4;
    const float Margin = std::min(Thickness, 1e15f);
    const TRectF Reach(
        FRasterClip.Left - Margin, FRasterClip.Top - Margin, FRasterClip.Right + Margin, FRasterClip.Bottom + Margin);
    auto Inside = [&Reach](const TPointF& P) {
        return TPointF(std::clamp(P.X, Reach.Left, Reach.Right), std::clamp(P.Y, Reach.Top, Reach.Bottom));
    };
    double Length = 0;
    TPointF Previous, SubPathStart;
    for (const TPathPoint& Point : Device.PointList()) {
        const TPointF P = Inside(Point.Kind == TPathPointKind::Close ? SubPathStart : Point.Point);
        if (Point.Kind == TPathPointKind::MoveTo)
            SubPathStart = P;
        else
            Length += std::hypot(double(P.X) - Previous.X, double(P.Y) - Previous.Y) * FRasterScale;
        Previous = P;
    }
    const double Dashes = Length / Period * double(Dash.size() / 2 + Dash.size() % 2);
    const double Rows = double(FRasterClip.Height()) * FRasterScale;
    const double Work = Dashes * DashCost + Length * Pen * std::min(1 + Rows / 8, 64.0);
    return Work < Limit ? int64_t(Work) : MaxRasterWork * 4;
}

int64_t TSVGRenderer::RasterWork(const TPathData& Device) const
{
    // Qt's antialiasing rasteriser records a cell for every pixel an edge passes through, sweeps
    // the picture in bands of scanlines that each walk the edges crossing them, and keeps each
    // scanline's cells in order. So a path costs about its cells times the bands its edges cross,
    // and at least its cells times the cells of one scanline. Edges are measured in pixels inside
    // the destination, where the rasteriser works; curves by their control polygons.
    const TRectF& Clip = FRasterClip;
    auto Inside = [&Clip](const TPointF& P) {
        return TPointF(std::clamp(P.X, Clip.Left, Clip.Right), std::clamp(P.Y, Clip.Top, Clip.Bottom));
    };
    constexpr double BandRows = 8;
    double Cells = 0, BandWork = 0;
    float Top = Clip.Bottom, Bottom = Clip.Top;
    TPointF Previous, SubPathStart;
    for (const TPathPoint& Point : Device.PointList()) {
        const TPointF P = Inside(Point.Kind == TPathPointKind::Close ? SubPathStart : Point.Point);
        if (Point.Kind == TPathPointKind::MoveTo) {
            SubPathStart = P;
        } else {
            const double DX = std::fabs(double(P.X) - Previous.X) * FRasterScale;
            const double DY = std::fabs(double(P.Y) - Previous.Y) * FRasterScale;
            const double SegmentCells = DX + DY + 1;
            Cells += SegmentCells;
            BandWork += SegmentCells * (1 + DY / BandRows);
        }
        Top = std::min(Top, P.Y);
        Bottom = std::max(Bottom, P.Y);
        Previous = P;
    }
    const double Rows = std::max(1.0, double(Bottom - Top) * FRasterScale);
    const double Work = std::max(BandWork, Cells * Cells / Rows);
    return Work < double(MaxRasterWork) * 4 ? int64_t(Work) : MaxRasterWork * 4;
}

bool TSVGRenderer::SpendRaster(int64_t Work)
{
    if (FRasterWork + Work > MaxRasterWork)
        return false;
    FRasterWork += Work;
    return true;
}

bool TSVGRenderer::SetupBrush(TBrush* Brush, const TSVGPaint& Paint, const TSVGStyle& Style, const TRectF& UserBounds,
    const TRectF& DeviceBounds, const TMatrix& Matrix)
{
    if (Paint.Kind == TSVGPaintKind::pkNone)
        return false;
    auto Solid = [Brush](TAlphaColor C) {
        Brush->SetKind(TBrushKind::Solid);
        Brush->SetColor(C);
        return true;
    };
    if (FColor != 0)
        return Solid(FColor);
    switch (Paint.Kind) {
    case TSVGPaintKind::pkColor:
        return Solid(Paint.Color);
    case TSVGPaintKind::pkCurrentColor:
        return Solid(Style.Color);
    case TSVGPaintKind::pkUrl: {
        TSVGNode* Target = FDoc->FindId(Paint.Ref);
        if (Target && (Target->Tag == "lineargradient"_L1 || Target->Tag == "radialgradient"_L1)
            && SetupGradient(Brush, Target, UserBounds, DeviceBounds, Matrix))
            return Brush->Kind() != TBrushKind::None;
        return Solid(Paint.Color);
    }
    case TSVGPaintKind::pkNone:
        break;
    }
    return false;
}

bool TSVGRenderer::SetupGradient(
    TBrush* Brush, TSVGNode* Gradient, const TRectF& UserBounds, const TRectF& DeviceBounds, const TMatrix& Matrix)
{
    std::vector<TSVGNode*> Chain { Gradient };
    while (Chain.size() < 8) {
        TSVGNode* Next = FDoc->FindId(ExtractUrlId(Chain.back()->Attr(QStringLiteral("href"))));
        if (!Next || std::find(Chain.begin(), Chain.end(), Next) != Chain.end())
            break;
        Chain.push_back(Next);
    }
    auto HasStop = [](const TSVGNode* N) {
        return std::any_of(N->Children.begin(), N->Children.end(), [](const auto& C) { return C->Tag == "stop"_L1; });
    };
    const auto StopsIt = std::find_if(Chain.begin(), Chain.end(), HasStop);
    if (StopsIt == Chain.end())
        return false;
    QList<TGradientPoint> Points;
    float Previous = 0;
    for (const auto& Child : (*StopsIt)->Children) {
        if (Child->Tag != "stop"_L1)
            continue;
        const float Offset = std::clamp(ParseFraction(Child->Attr(QStringLiteral("offset")), 0), Previous, 1.0f);
        Previous = Offset;
        QString ColorText = Child->Attr(QStringLiteral("stop-color"));
        float Opacity = ParseFraction(Child->Attr(QStringLiteral("stop-opacity")), 1);
        for (const QString& Piece : Child->Attr(QStringLiteral("style")).split(u';')) {
            const qsizetype Colon = Piece.indexOf(u':');
            if (Colon < 0)
                continue;
            const QString Name = Piece.left(Colon).trimmed();
            if (Name.compare(u"stop-color", Qt::CaseInsensitive) == 0)
                ColorText = Piece.mid(Colon + 1).trimmed();
            else if (Name.compare(u"stop-opacity", Qt::CaseInsensitive) == 0)
                Opacity = ParseFraction(Piece.mid(Colon + 1).trimmed(), Opacity);
        }
        TAlphaColor C = TAlphaColors::Black;
        if (!ParseSVGColor(ColorText, C))
            C = TAlphaColors::Black;
        Points.append({ MultiplyAlpha(C, Opacity), Offset });
    }
    if (Points.isEmpty())
        return false;
    if (Points.size() == 1) {
        Brush->SetKind(TBrushKind::Solid);
        Brush->SetColor(Points[0].Color);
        return true;
    }
    auto FirstWith = [&Chain](const QString& Name) -> TSVGNode* {
        for (TSVGNode* N : Chain)
            if (N->HasAttr(Name))
                return N;
        return nullptr;
    };
    const TSVGNode* UnitsNode = FirstWith(QStringLiteral("gradientunits"));
    const bool BoxUnits = !UnitsNode
        || UnitsNode->Attr(QStringLiteral("gradientunits")).trimmed().compare(u"userSpaceOnUse", Qt::CaseInsensitive)
            != 0;
    // A box with no width or height (a horizontal line) spans no gradient: the paint is none.
    if (BoxUnits && (!(UserBounds.Width() > 0) || !(UserBounds.Height() > 0))) {
        Brush->SetKind(TBrushKind::None);
        return true;
    }
    const TSVGNode* TransformNode = FirstWith(QStringLiteral("gradienttransform"));
    const TMatrix GradientMatrix
        = TransformNode ? ParseTransform(TransformNode->Attr(QStringLiteral("gradienttransform"))) : TMatrix();

    TGradient* G = Brush->Gradient();
    G->SetPoints(Points);
    if (Gradient->Tag == "radialgradient"_L1) {
        G->SetStyle(TGradientStyle::Radial);
        Brush->SetKind(TBrushKind::Gradient);
        return true;
    }
    G->SetStyle(TGradientStyle::Linear);
    auto Coordinate = [&](const char* Name, float ViewportRef, float Default) {
        const QString Key = QString::fromLatin1(Name);
        const TSVGNode* N = FirstWith(Key);
        return N ? ParseLength(N->Attr(Key), BoxUnits ? 1 : ViewportRef, Default) : Default;
    };
    TPointF P1(Coordinate("x1", FViewport.Width, 0), Coordinate("y1", FViewport.Height, 0));
    TPointF P2(
        Coordinate("x2", FViewport.Width, BoxUnits ? 1 : FViewport.Width), Coordinate("y2", FViewport.Height, 0));
    P1 = GradientMatrix.Transform(P1);
    P2 = GradientMatrix.Transform(P2);
    if (BoxUnits) {
        auto ToBox = [&UserBounds](const TPointF& P) {
            return TPointF(UserBounds.Left + P.X * UserBounds.Width(), UserBounds.Top + P.Y * UserBounds.Height());
        };
        P1 = ToBox(P1);
        P2 = ToBox(P2);
    }
    P1 = Matrix.Transform(P1);
    P2 = Matrix.Transform(P2);
    if (DeviceBounds.Width() > 0 && DeviceBounds.Height() > 0) {
        auto Relative = [&DeviceBounds](const TPointF& P) {
            return TPointF(
                (P.X - DeviceBounds.Left) / DeviceBounds.Width(), (P.Y - DeviceBounds.Top) / DeviceBounds.Height());
        };
        G->SetStartPosition(Relative(P1));
        G->SetStopPosition(Relative(P2));
    } else {
        // A flat shape (a gradient stroke on a straight line) has no box to be relative to: the
        // gradient runs along its one extent.
        const bool Horizontal = DeviceBounds.Width() >= DeviceBounds.Height();
        G->SetStartPosition(TPointF(0, 0));
        G->SetStopPosition(Horizontal ? TPointF(1, 0) : TPointF(0, 1));
    }
    Brush->SetKind(TBrushKind::Gradient);
    return true;
}

std::unique_ptr<TBitmap> TSVGRenderer::DecodeDataURLImage(const QString& Text)
{
    const QString T = Text.trimmed();
    if (!T.startsWith(u"data:", Qt::CaseInsensitive))
        return nullptr;
    const qsizetype Comma = T.indexOf(u',');
    if (Comma < 0 || !T.left(Comma).toLower().contains(u";base64"))
        return nullptr;
    QString Payload = T.mid(Comma + 1);
    Payload.remove(u' ');
    Payload.remove(u'\t');
    Payload.remove(u'\r');
    Payload.remove(u'\n');
    QByteArray Bytes = QByteArray::fromBase64(Payload.toLatin1());
    if (Bytes.isEmpty())
        return nullptr;
    QBuffer Buffer(&Bytes);
    Buffer.open(QIODevice::ReadOnly);
    QImageReader Reader(&Buffer);
    // The header's size is checked before anything is decoded: an image that Qt would not
    // allocate, or that would take the document past its pixel budget, is treated as none.
    const QSize Size = Reader.size();
    if (!Size.isValid() || !TBitmap::CanAllocate(Size.width(), Size.height()))
        return nullptr;
    const int64_t Pixels = int64_t(Size.width()) * Size.height();
    if (FDoc->FImagePixels + Pixels > MaxImagePixels)
        return nullptr;
    QImage Image;
    if (!Reader.read(&Image) || Image.isNull())
        return nullptr;
    FDoc->FImagePixels += int64_t(Image.width()) * Image.height();
    auto Bitmap = std::make_unique<TBitmap>();
    Bitmap->SetImage(Image);
    return Bitmap;
}

void TSVGRenderer::DrawImage(TSVGNode* Element, const TSVGStyle& Style, const TMatrix& Matrix)
{
    if (!Style.Visible)
        return;
    auto It = FDoc->FImages.find(Element);
    if (It == FDoc->FImages.end())
        It = FDoc->FImages.emplace(Element, DecodeDataURLImage(Element->Attr(QStringLiteral("href")))).first;
    const TBitmap* Bitmap = It->second.get();
    if (!Bitmap || Bitmap->IsEmpty())
        return;
    const float IW = float(Bitmap->Width()), IH = float(Bitmap->Height());
    const float X = ParseLength(Element->Attr(QStringLiteral("x")), FViewport.Width, 0);
    const float Y = ParseLength(Element->Attr(QStringLiteral("y")), FViewport.Height, 0);
    float W = ParseLength(Element->Attr(QStringLiteral("width")), FViewport.Width, 0);
    float H = ParseLength(Element->Attr(QStringLiteral("height")), FViewport.Height, 0);
    if (W <= 0 && H <= 0) {
        W = IW;
        H = IH;
    } else if (W <= 0) {
        W = H * IW / IH;
    } else if (H <= 0) {
        H = W * IH / IW;
    }
    TRectF Src(0, 0, IW, IH), Dst(X, Y, X + W, Y + H);
    int32_t AX = 0, AY = 0;
    bool Slice = false;
    ParseAspectRatio(Element->Attr(QStringLiteral("preserveaspectratio")), AX, AY, Slice);
    auto Offset = [](float Total, float Part, int32_t Code) {
        return Code == -1 ? 0.0f : (Code == 1 ? Total - Part : (Total - Part) / 2);
    };
    if (AX != 2) {
        if (Slice) {
            const float S = std::max(W / IW, H / IH);
            Src = TRectF(0, 0, W / S, H / S);
            Src.Offset(Offset(IW, Src.Width(), AX), Offset(IH, Src.Height(), AY));
        } else {
            const float S = std::min(W / IW, H / IH);
            Dst = TRectF(0, 0, IW * S, IH * S);
            Dst.Offset(X + Offset(W, Dst.Width(), AX), Y + Offset(H, Dst.Height(), AY));
        }
    }
    if (!IsFinite(Src) || !IsFinite(Dst))
        return;
    const TMatrix Saved = FCanvas->Matrix();
    struct TMatrixRestore {
        TCanvas* C;
        TMatrix M;
        ~TMatrixRestore() { C->SetMatrix(M); }
    } Restore { FCanvas, Saved };
    FCanvas->SetMatrix(Matrix * Saved);
    FCanvas->DrawBitmap(*Bitmap, Src, Dst, Style.Opacity * FOpacity, false);
}

} // namespace Quarvel
