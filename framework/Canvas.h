#pragma once
// Drawing: the enumerations of the drawing layer, fonts, gradients, fill and stroke brushes, and
// TCanvas, the stateful painter the controls draw with. A canvas works over a QPainter on any
// QPaintDevice: a TBitmap's image (TBitmap::Canvas()) or a widget a form paints.

#include "framework/Classes.h"
#include "framework/Types.h"

#include <QFlags>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QFont;
class QFontMetricsF;
class QPaintDevice;
class QPainter;
class QPainterPath;
class QRectF;

namespace fw {

// The drawing enumerations live in an inline namespace of their own so that they get a
// meta-object (names for streams) without claiming the one Q_NAMESPACE slot of namespace fw.
inline namespace Drawing {
Q_NAMESPACE

enum class TBrushKind { None, Solid, Gradient, Bitmap };
Q_ENUM_NS(TBrushKind)

/// How a bitmap brush covers a shape: repeated from the shape's top-left, drawn once at its own
/// size, or stretched over the shape's bounds.
enum class TWrapMode { Tile, TileOriginal, TileStretch };
Q_ENUM_NS(TWrapMode)

enum class TGradientStyle { Linear, Radial };
Q_ENUM_NS(TGradientStyle)

enum class TStrokeCap { Flat, Round };
Q_ENUM_NS(TStrokeCap)

enum class TStrokeJoin { Miter, Round, Bevel };
Q_ENUM_NS(TStrokeJoin)

enum class TStrokeDash { Solid, Dash, Dot, DashDot, DashDotDot, Custom };
Q_ENUM_NS(TStrokeDash)

/// Round: convex quarter ellipse; Bevel: straight cut; InnerRound: concave quarter ellipse centred
/// on the corner point; InnerLine: a rectangular notch.
enum class TCornerType { Round, Bevel, InnerRound, InnerLine };
Q_ENUM_NS(TCornerType)

enum class TCorner { TopLeft = 0x1, TopRight = 0x2, BottomLeft = 0x4, BottomRight = 0x8 };
Q_DECLARE_FLAGS(TCorners, TCorner)
Q_FLAG_NS(TCorners)

enum class TTextAlign { Center, Leading, Trailing };
Q_ENUM_NS(TTextAlign)

enum class TTextTrimming { None, Character, Word };
Q_ENUM_NS(TTextTrimming)

enum class TFillTextFlag { RightToLeft = 0x1 };
Q_DECLARE_FLAGS(TFillTextFlags, TFillTextFlag)
Q_FLAG_NS(TFillTextFlags)

enum class TFontStyle { fsBold = 0x1, fsItalic = 0x2, fsUnderline = 0x4, fsStrikeOut = 0x8 };
Q_DECLARE_FLAGS(TFontStyles, TFontStyle)
Q_FLAG_NS(TFontStyles)
using enum TFontStyle;

/// EvenOdd is the default, as in the framework; NonZero fills overlapping sub-paths whole.
enum class TFillRule { EvenOdd, NonZero };
Q_ENUM_NS(TFillRule)

enum class TMapAccess { Read, Write, ReadWrite };
Q_ENUM_NS(TMapAccess)

/// A curve segment is stored as three CurveTo points: two control points and the end point.
enum class TPathPointKind { MoveTo, LineTo, CurveTo, Close };
Q_ENUM_NS(TPathPointKind)

Q_DECLARE_OPERATORS_FOR_FLAGS(TCorners)
Q_DECLARE_OPERATORS_FOR_FLAGS(TFillTextFlags)
Q_DECLARE_OPERATORS_FOR_FLAGS(TFontStyles)

inline constexpr TCorners AllCorners
    = TCorners(TCorner::TopLeft) | TCorner::TopRight | TCorner::BottomLeft | TCorner::BottomRight;

} // namespace Drawing

/// A polygon is a list of points; sub-polygons are separated by PolygonPointBreak.
using TPolygon = QList<TPointF>;
/// The marker between sub-polygons in a TPolygon: no drawable point has these coordinates.
inline constexpr TPointF PolygonPointBreak = { 3.40282347e+38f, 3.40282347e+38f };
inline constexpr bool IsPolygonBreak(const TPointF& P)
{
    return P == PolygonPointBreak;
}

class TBitmap;
class TCanvas;
class TPathData;

// ---------------------------------------------------------------- TFont

class TFont : public TPersistent {
    Q_OBJECT
    Q_PROPERTY(QString Family READ Family WRITE SetFamily)
    Q_CLASSINFO("default:Family", "Segoe UI") // DefaultFamily()
    Q_PROPERTY(float Size READ Size WRITE SetSize)
    Q_CLASSINFO("default:Size", "12") // DefaultSize
    Q_PROPERTY(fw::TFontStyles Style READ Style WRITE SetStyle)
    Q_CLASSINFO("default:Style", "[]")
public:
    static constexpr float DefaultSize = 12;
    static QString DefaultFamily() { return QStringLiteral("Segoe UI"); }

    TFont();
    ~TFont() override;
    void Assign(TPersistent* Source) override;

    /// Default "Segoe UI", which the framework maps to Open Sans at start-up; an empty family means
    /// the application's default font family.
    const QString& Family() const { return FFamily; }
    void SetFamily(const QString& Value);
    /// In pixels (Qt's pixel size, not points). Default 12.
    float Size() const { return FSize; }
    void SetSize(float Value);
    /// Default empty.
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles Value);

    TNotifyEvent OnChanged() const { return FOnChanged; }
    void SetOnChanged(const TNotifyEvent& Value) { FOnChanged = Value; }

    /// True when both fonts would draw alike.
    bool Equals(const TFont* Other) const;
    /// The Qt font this one stands for, built once per change.
    const QFont& ToQFont() const;
    /// Grows on every change; drawing caches compare it instead of listening to OnChanged.
    uint32_t Version() const { return FVersion; }

private:
    void Changed();

    QString FFamily = DefaultFamily();
    float FSize = DefaultSize;
    TFontStyles FStyle;
    TNotifyEvent FOnChanged;
    uint32_t FVersion = 1;
    mutable std::unique_ptr<QFont> FQtFont;
};

// ---------------------------------------------------------------- TGradient

struct TGradientPoint {
    TAlphaColor Color = TAlphaColors::Black;
    float Offset = 0; ///< 0..1 along the gradient
    constexpr bool operator==(const TGradientPoint&) const = default;
};

class TGradient : public TPersistent {
    Q_OBJECT
    Q_PROPERTY(fw::TGradientStyle Style READ Style WRITE SetStyle)
    Q_CLASSINFO("default:Style", "Linear")
public:
    TGradient();
    ~TGradient() override;
    void Assign(TPersistent* Source) override;

    /// Default two points: opaque black at 0 and opaque white at 1.
    const QList<TGradientPoint>& Points() const { return FPoints; }
    const TGradientPoint& Points(int32_t Index) const;
    int32_t Count() const { return int32_t(FPoints.size()); }
    void SetPoints(const QList<TGradientPoint>& Value);
    void AddPoint(TAlphaColor Color, float Offset);
    void SetPoint(int32_t Index, const TGradientPoint& Value);
    void ClearPoints();
    /// The first and the last point's colours, as the framework's shortcuts.
    TAlphaColor Color() const;
    void SetColor(TAlphaColor Value);
    TAlphaColor Color1() const;
    void SetColor1(TAlphaColor Value);
    /// The colour at Offset, interpolated between the points around it.
    TAlphaColor InterpolateColor(float Offset) const;

    /// Default Linear. A radial gradient is centred on the filled bounds and reaches their edges.
    TGradientStyle Style() const { return FStyle; }
    void SetStyle(TGradientStyle Value);
    /// Relative to the shape's bounds; may lie outside 0..1. Default (0,0) to (0,1): top to bottom.
    const TPointF& StartPosition() const { return FStartPosition; }
    void SetStartPosition(const TPointF& Value);
    const TPointF& StopPosition() const { return FStopPosition; }
    void SetStopPosition(const TPointF& Value);

    TNotifyEvent OnChanged() const { return FOnChanged; }
    void SetOnChanged(const TNotifyEvent& Value) { FOnChanged = Value; }

private:
    friend class TBrush;
    void Changed();

    QList<TGradientPoint> FPoints;
    TGradientStyle FStyle = TGradientStyle::Linear;
    TPointF FStartPosition { 0, 0 };
    TPointF FStopPosition { 0, 1 };
    TNotifyEvent FOnChanged;
    std::function<void()> FOwnerChanged; // the brush that holds this gradient
};

// ---------------------------------------------------------------- TBrushBitmap

class TBrushBitmap : public TPersistent {
    Q_OBJECT
    Q_PROPERTY(fw::TWrapMode WrapMode READ WrapMode WRITE SetWrapMode)
    Q_CLASSINFO("default:WrapMode", "Tile")
public:
    TBrushBitmap();
    ~TBrushBitmap() override;
    void Assign(TPersistent* Source) override;

    /// The image the brush paints with; owned by the brush. Changing it notifies the brush.
    TBitmap* Bitmap() const { return FBitmap.get(); }
    void SetBitmap(TBitmap* Value);
    /// Default Tile.
    TWrapMode WrapMode() const { return FWrapMode; }
    void SetWrapMode(TWrapMode Value);

    TNotifyEvent OnChanged() const { return FOnChanged; }
    void SetOnChanged(const TNotifyEvent& Value) { FOnChanged = Value; }

private:
    friend class TBrush;
    void Changed();

    std::unique_ptr<TBitmap> FBitmap;
    TWrapMode FWrapMode = TWrapMode::Tile;
    TNotifyEvent FOnChanged;
    std::function<void()> FOwnerChanged;
};

// ---------------------------------------------------------------- TBrush

class TBrush : public TPersistent {
    Q_OBJECT
    // The defaults are the owner's (a shape's fill, a form's fill): kind and colour are written
    // when they differ from what the constructor was given. Colours are written as integers.
    Q_PROPERTY(fw::TBrushKind Kind READ Kind WRITE SetKind)
    Q_CLASSINFO("default:Kind", "nodefault")
    Q_CLASSINFO("stored:Kind", "IsKindStored")
    Q_PROPERTY(uint Color READ Color WRITE SetColor)
    Q_CLASSINFO("default:Color", "nodefault")
    Q_CLASSINFO("stored:Color", "IsColorStored")
public:
    explicit TBrush(TBrushKind AKind = TBrushKind::Solid, TAlphaColor AColor = TAlphaColors::Black);
    ~TBrush() override;
    void Assign(TPersistent* Source) override;

    /// Default as given to the constructor.
    TBrushKind Kind() const { return FKind; }
    void SetKind(TBrushKind Value);
    TAlphaColor Color() const { return FColor; }
    void SetColor(TAlphaColor Value);
    TGradient* Gradient() const { return FGradient.get(); }
    void SetGradient(TGradient* Value) { FGradient->Assign(Value); }
    TBrushBitmap* Bitmap() const { return FBitmap.get(); }
    void SetBitmap(TBrushBitmap* Value) { FBitmap->Assign(Value); }

    /// What the constructor was given, for streams that write only what differs.
    TBrushKind DefaultKind() const { return FDefaultKind; }
    TAlphaColor DefaultColor() const { return FDefaultColor; }
    Q_INVOKABLE bool IsKindStored() const { return FKind != FDefaultKind; }
    Q_INVOKABLE bool IsColorStored() const { return FColor != FDefaultColor; }

    TNotifyEvent OnChanged() const { return FOnChanged; }
    void SetOnChanged(const TNotifyEvent& Value) { FOnChanged = Value; }
    /// Grows on every change, the gradient's and the bitmap's included.
    uint32_t Version() const { return FVersion; }

protected:
    /// Runs on every change of the brush or its parts; fires OnChanged.
    virtual void Changed();

private:
    TBrushKind FKind;
    TAlphaColor FColor;
    TBrushKind FDefaultKind;
    TAlphaColor FDefaultColor;
    std::unique_ptr<TGradient> FGradient;
    std::unique_ptr<TBrushBitmap> FBitmap;
    TNotifyEvent FOnChanged;
    uint32_t FVersion = 1;
};

// ---------------------------------------------------------------- TStrokeBrush

class TStrokeBrush : public TBrush {
    Q_OBJECT
    Q_PROPERTY(float Thickness READ Thickness WRITE SetThickness)
    Q_CLASSINFO("default:Thickness", "1")
    Q_PROPERTY(fw::TStrokeCap Cap READ Cap WRITE SetCap)
    Q_CLASSINFO("default:Cap", "Flat")
    Q_PROPERTY(fw::TStrokeJoin Join READ Join WRITE SetJoin)
    Q_CLASSINFO("default:Join", "Miter")
    Q_PROPERTY(fw::TStrokeDash Dash READ Dash WRITE SetDash)
    Q_CLASSINFO("default:Dash", "Solid")
public:
    explicit TStrokeBrush(TBrushKind AKind = TBrushKind::Solid, TAlphaColor AColor = TAlphaColors::Black);
    ~TStrokeBrush() override;
    void Assign(TPersistent* Source) override;

    /// Default 1. Negative values count as 0.
    float Thickness() const { return FThickness; }
    void SetThickness(float Value);
    /// Default Flat: dashes are exactly as long as their pattern says.
    TStrokeCap Cap() const { return FCap; }
    void SetCap(TStrokeCap Value);
    /// Default Miter.
    TStrokeJoin Join() const { return FJoin; }
    void SetJoin(TStrokeJoin Value);
    /// Default Solid. The presets, in stroke widths: Dash 3,1; Dot 1,1; DashDot 3,1,1,1;
    /// DashDotDot 3,1,1,1,1,1. Choosing Custom keeps the current array.
    TStrokeDash Dash() const { return FDash; }
    void SetDash(TStrokeDash Value);
    /// Dash and gap lengths in stroke widths, and the pattern's start offset, likewise.
    void SetCustomDash(const QList<float>& Dash, float Offset);
    const QList<float>& DashArray() const { return FDashArray; }
    float DashOffset() const { return FDashOffset; }

    static QList<float> DashPreset(TStrokeDash Dash);

private:
    float FThickness = 1;
    TStrokeCap FCap = TStrokeCap::Flat;
    TStrokeJoin FJoin = TStrokeJoin::Miter;
    TStrokeDash FDash = TStrokeDash::Solid;
    QList<float> FDashArray;
    float FDashOffset = 0;
};

// ---------------------------------------------------------------- TCanvas

/// A saved canvas state. TCanvas::SaveState hands one out (the canvas owns it; pass it back to
/// RestoreState); constructed over a canvas it is a scope guard that saves at once and restores
/// when it goes out of scope, so early returns cannot leak state.
class TCanvasSaveState {
public:
    explicit TCanvasSaveState(TCanvas* Canvas);
    explicit TCanvasSaveState(TCanvas& Canvas)
        : TCanvasSaveState(&Canvas)
    {
    }
    ~TCanvasSaveState();
    TCanvasSaveState(const TCanvasSaveState&) = delete;
    TCanvasSaveState& operator=(const TCanvasSaveState&) = delete;

    /// Restores now rather than at scope exit (guards only).
    void Restore();

private:
    friend class TCanvas;
    TCanvasSaveState();

    // As a guard: the canvas and the state it saved.
    TCanvas* FGuardCanvas = nullptr;
    TCanvasSaveState* FSaved = nullptr;
    // As a saved state.
    std::unique_ptr<TBrush> FFill;
    std::unique_ptr<TStrokeBrush> FStroke;
    std::unique_ptr<TFont> FFont;
    TMatrix FMatrix;
    TFillRule FFillRule = TFillRule::EvenOdd;
    float FGlobalOpacity = 1;
    // The canvas's versions right after saving: unchanged versions need no copying back.
    uint32_t FFillVersion = 0, FStrokeVersion = 0, FFontVersion = 0;
    bool FPainterSaved = false;
};

class TCanvas : public TObject {
    Q_OBJECT
public:
    /// Paints on Device, which the canvas does not own: BeginScene opens a QPainter on it and the
    /// matching EndScene closes it. A form paints a QWidget this way inside its paintEvent.
    explicit TCanvas(QPaintDevice* Device);
    /// Paints through a painter that someone else has begun and will end (not owned). The
    /// painter's transform and opacity at BeginScene are the base the canvas draws on.
    explicit TCanvas(QPainter* Painter);
    ~TCanvas() override;

    /// Opens the scene; calls nest. False, with nothing opened, when there is no device to paint
    /// on (none, an empty image, or a painter that is not active).
    bool BeginScene();
    void EndScene();
    int32_t BeginSceneCount() const { return FBeginSceneCount; }

    /// The painter while a scene is open, for framework code that draws with Qt directly.
    QPainter* Painter() const;
    QPaintDevice* Device() const { return FDevice; }
    int32_t Width() const;
    int32_t Height() const;
    /// Device pixels per logical pixel: a bitmap's BitmapScale, or the device's pixel ratio.
    float Scale() const;

    /// Owned by the canvas; the setters copy.
    TBrush* Fill() const { return FFill.get(); }
    void SetFill(TBrush* Value) { FFill->Assign(Value); }
    TStrokeBrush* Stroke() const { return FStroke.get(); }
    void SetStroke(TStrokeBrush* Value) { FStroke->Assign(Value); }
    TFont* Font() const { return FFont.get(); }
    void SetFont(TFont* Value) { FFont->Assign(Value); }
    TFillRule FillRule() const { return FFillRule; }
    void SetFillRule(TFillRule Value) { FFillRule = Value; }

    /// The current transform, in row-vector convention.
    const TMatrix& Matrix() const { return FMatrix; }
    void SetMatrix(const TMatrix& M);
    /// Applies M before the current matrix: Matrix becomes M * Matrix.
    void MultiplyMatrix(const TMatrix& M);

    /// 0..1, by default 1: multiplies the opacity of everything drawn (the opacity each call
    /// takes and that of text layouts). A control sets it to its AbsoluteOpacity while it paints
    /// itself, so what it draws at an opacity of 1 fades with it and with its parents.
    float GlobalOpacity() const { return FGlobalOpacity; }
    void SetGlobalOpacity(float Value);

    /// Saves fill, stroke, font, matrix, fill rule, global opacity and clip. The returned state stays owned by
    /// the canvas; RestoreState restores it and forgets it and everything saved after it.
    TCanvasSaveState* SaveState();
    void RestoreState(TCanvasSaveState* State);
    void IntersectClipRect(const TRectF& ARect);
    /// The part of the device a scene paint renews, in the coordinates the matrix maps to; empty,
    /// the default, when it renews all of it. Controls that draw nothing inside it skip their
    /// drawing, since the clip would throw it away.
    const TRectF& UpdateRect() const { return FUpdateRect; }
    void SetUpdateRect(const TRectF& Value) { FUpdateRect = Value; }
    /// The part of the current coordinates (those the matrix maps from) that drawing can still
    /// change: the device, cut by the clip and the update rectangle, as a bounding rectangle.
    /// Empty outside a scene. Controls with long contents draw only what meets it.
    TRectF VisibleRect() const;

    /// Fills the whole device with AColor (transparent included), ignoring the matrix.
    void Clear(TAlphaColor AColor);
    /// Replaces the pixels under ARect with AColor, without blending.
    void ClearRect(const TRectF& ARect, TAlphaColor AColor = 0);

    void FillRect(const TRectF& ARect, float XRadius, float YRadius, TCorners ACorners, float AOpacity,
        TCornerType ACornerType = TCornerType::Round);
    void FillRect(const TRectF& ARect, float AOpacity) { FillRect(ARect, 0, 0, AllCorners, AOpacity); }
    void DrawRect(const TRectF& ARect, float XRadius, float YRadius, TCorners ACorners, float AOpacity,
        TCornerType ACornerType = TCornerType::Round);
    void DrawRect(const TRectF& ARect, float AOpacity) { DrawRect(ARect, 0, 0, AllCorners, AOpacity); }
    void FillEllipse(const TRectF& ARect, float AOpacity);
    void DrawEllipse(const TRectF& ARect, float AOpacity);
    void DrawLine(const TPointF& APt1, const TPointF& APt2, float AOpacity);
    /// Angles in degrees, clockwise from the +x axis.
    void DrawArc(const TPointF& Center, const TPointF& Radius, float StartAngle, float SweepAngle, float AOpacity);
    /// Fills the region between the arc and its chord.
    void FillArc(const TPointF& Center, const TPointF& Radius, float StartAngle, float SweepAngle, float AOpacity);
    /// Sub-polygons separated by PolygonPointBreak are filled together (fill rule applies).
    void FillPolygon(const TPolygon& Points, float AOpacity);
    /// Draws each sub-polygon closed.
    void DrawPolygon(const TPolygon& Points, float AOpacity);
    void FillPath(const TPathData& APath, float AOpacity);
    void DrawPath(const TPathData& APath, float AOpacity);

    /// Draws AText with the font in the fill brush, aligned inside ARect; the text is not clipped.
    void FillText(const TRectF& ARect, const QString& AText, bool WordWrap, float AOpacity, TFillTextFlags Flags,
        TTextAlign ATextAlign, TTextAlign AVTextAlign = TTextAlign::Center);
    /// Width of the widest line and height of all lines of AText in the current font.
    float TextWidth(const QString& AText);
    float TextHeight(const QString& AText);
    /// Shrinks ARect to the bounds AText takes when drawn by FillText with the same arguments.
    void MeasureText(TRectF& ARect, const QString& AText, bool WordWrap, TFillTextFlags Flags, TTextAlign ATextAlign,
        TTextAlign AVTextAlign);

    /// HighSpeed false samples smoothly; true picks the nearest pixel.
    void DrawBitmap(
        const TBitmap& ABitmap, const TRectF& SrcRect, const TRectF& DstRect, float AOpacity, bool HighSpeed = false);

private:
    friend class TCanvasSaveState;
    friend class TBitmap;
    friend class TTextLayout;
    struct TCache;

    /// The opacity of the painter when the scene began (1 for a canvas that owns its painter)
    /// times the global opacity: what a drawing at opacity 1 is drawn at.
    double BaseOpacity() const;
    bool PrepareFill(const QRectF& Bounds, float AOpacity);
    bool PrepareStroke(float AOpacity);
    void FinishBitmapFill();
    void SyncFill();
    void SyncStroke();
    void SyncFont();
    void ApplyMatrix();
    void DrawQPath(const QPainterPath& Path, bool Fill, float AOpacity);
    const QFontMetricsF& Metrics();
    int TextFlags(bool WordWrap, TFillTextFlags Flags, TTextAlign ATextAlign, TTextAlign AVTextAlign) const;
    void RestoreTo(size_t Index);
    /// Ends any open scene because the device is going away or changing (bitmap resize).
    void DeviceReset();

    QPaintDevice* FDevice = nullptr;
    QPainter* FPainter = nullptr;
    std::unique_ptr<QPainter> FOwnPainter;
    int32_t FBeginSceneCount = 0;
    std::unique_ptr<TBrush> FFill;
    std::unique_ptr<TStrokeBrush> FStroke;
    std::unique_ptr<TFont> FFont;
    TMatrix FMatrix;
    TFillRule FFillRule = TFillRule::EvenOdd;
    float FGlobalOpacity = 1;
    std::unique_ptr<TCache> FCache;
    TRectF FUpdateRect;
    // Pooled saved states: the first FSavedCount are in use.
    std::vector<std::unique_ptr<TCanvasSaveState>> FSavedStates;
    size_t FSavedCount = 0;
    std::function<void()> FOnEndScene; // a bitmap's change notification
    float FBitmapScale = 0; // a bitmap's scale; 0 asks the device
};

/// Sets the canvas's fill to a solid colour.
void SetSolidFill(TCanvas* ACanvas, TAlphaColor Color);
/// Sets the canvas's stroke to a solid, undashed line of the colour and thickness.
void SetSolidStroke(TCanvas* ACanvas, TAlphaColor Color, float Thickness);

} // namespace fw
