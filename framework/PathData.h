#pragma once
// TPathData: a vector path of move, line, cubic curve and close points, readable and writable in
// SVG path syntax, with flattening, bounds and transforms.

#include "framework/Canvas.h"

#include <QList>
#include <QString>

#include <memory>

class QPainterPath;

namespace fw {

struct TPathPoint {
    TPathPointKind Kind = TPathPointKind::MoveTo;
    TPointF Point;
    constexpr bool operator==(const TPathPoint&) const = default;
};

class TPathData : public TPersistent {
    Q_OBJECT
    Q_PROPERTY(QString Data READ Data WRITE SetData)
public:
    TPathData();
    ~TPathData() override;
    void Assign(TPersistent* Source) override;

    int32_t Count() const { return int32_t(FPoints.size()); }
    /// Raises EListError out of range.
    const TPathPoint& Points(int32_t Index) const;
    const QList<TPathPoint>& PointList() const { return FPoints; }
    bool IsEmpty() const { return FPoints.isEmpty(); }
    /// The current point: the last point, or the start of the sub-path a Close ended.
    TPointF LastPoint() const;

    /// Batches changes: OnChanged fires once, at the outermost EndUpdate, if anything changed.
    void BeginUpdate();
    void EndUpdate();

    void MoveTo(const TPointF& P);
    void MoveToRel(const TPointF& P);
    /// A line or curve on an empty path starts at (0,0).
    void LineTo(const TPointF& P);
    void LineToRel(const TPointF& P);
    void HLineTo(float X);
    void VLineTo(float Y);
    void CurveTo(const TPointF& ControlPoint1, const TPointF& ControlPoint2, const TPointF& EndPoint);
    void CurveToRel(const TPointF& ControlPoint1, const TPointF& ControlPoint2, const TPointF& EndPoint);
    /// A quadratic curve, stored as the equivalent cubic.
    void QuadCurveTo(const TPointF& ControlPoint, const TPointF& EndPoint);
    void ClosePath();
    void Clear();

    /// Appends a closed rectangle; radii are clamped to half the side and apply to ACorners only.
    void AddRectangle(const TRectF& ARect, float XRadius, float YRadius, TCorners ACorners = AllCorners,
        TCornerType ACornerType = TCornerType::Round);
    void AddEllipse(const TRectF& ARect);
    /// Angles in degrees, clockwise from +x. Starts a sub-path at the arc's start unless the path
    /// has an open sub-path, which the arc then continues with a line.
    void AddArc(const TPointF& Center, const TPointF& Radius, float StartAngle, float SweepAngle);
    void AddPath(const TPathData& APath);

    /// The tight bounds of the drawn geometry (curve extrema, not control points); empty path: zero.
    TRectF GetBounds() const;
    void ApplyMatrix(const TMatrix& M);
    void Scale(float SX, float SY);
    void Translate(float DX, float DY);
    /// Scales uniformly and centres the path so that its bounds fit ARect.
    void FitToRect(const TRectF& ARect);
    /// Approximates curves with lines no further than Flatness from them. Sub-paths are separated
    /// by PolygonPointBreak; closed ones repeat their first point at the end. Returns the size of
    /// the polygon's bounds.
    TPointF FlattenToPolygon(TPolygon& Polygon, float Flatness = 0.25f) const;

    /// The path in SVG syntax ("M0,0 L10,0 C... Z"). Setting it replaces the path; malformed input
    /// raises fw::Exception and keeps what was read before the fault.
    QString Data() const;
    void SetData(const QString& Value);

    TNotifyEvent OnChanged() const { return FOnChanged; }
    void SetOnChanged(const TNotifyEvent& Value) { FOnChanged = Value; }

    /// The path as Qt draws it, built once per change.
    const QPainterPath& ToQPainterPath() const;
    /// Appends a Qt path (glyph outlines, for one).
    void AddQPainterPath(const QPainterPath& Path);

private:
    void Append(TPathPointKind Kind, const TPointF& P);
    void EnsureStarted();
    void Changed();

    QList<TPathPoint> FPoints;
    TPointF FSubPathStart;
    int32_t FUpdateCount = 0;
    bool FChangedInUpdate = false;
    TNotifyEvent FOnChanged;
    mutable std::unique_ptr<QPainterPath> FQtPath;
};

/// Reads SVG path data (M L H V C S Q T A Z, upper case absolute and lower case relative, with
/// implicit repeats) and appends it to Path. On malformed input returns false with a message in
/// Error; what was read before the fault stays appended. Numbers beyond float range are clamped.
bool ParseSVGPathData(const QString& Data, TPathData& Path, QString* Error = nullptr);

namespace detail {
/// Appends a closed rectangle with shaped corners to a Qt path; TCanvas and TPathData share it.
void AppendRectangle(
    QPainterPath& Path, const TRectF& R, float XRadius, float YRadius, TCorners ACorners, TCornerType ACornerType);
} // namespace detail

} // namespace fw
