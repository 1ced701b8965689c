/*
 * Holds a vector outline as a flat list of move, line, cubic and close entries, and converts it to
 * and from SVG path text, QPainterPath and polygons. Shapes and parsed text are reduced to MoveTo,
 * LineTo, CurveTo and ClosePath calls, so quadratics and elliptical arcs end up stored as cubics.
 * Edits finish in Changed, which drops the cached Qt path and then notifies the listener, or
 * leaves that to the outermost EndUpdate. FSubPathStart has to stay in step with the points,
 * because relative calls after a close start from it.
 */
#include "framework/PathData.h"

#include <QPainterPath>

#include <cfloat>
#include <cmath>
#include <numbers>
#include <string>

namespace fw {

namespace {

// Control-point distance for a quarter ellipse made of one cubic: 4/3 * tan(pi/8).
constexpr float QuarterKappa = 0.55228475f;

// Adapters over the two kinds of path the geometry below is written into.
struct TPathDataSink {
    // Borrowed, so the path must outlive the sink. Calls made through it notify like direct ones,
    // which is why users of this sink wrap them in an update.
    TPathData& Path;
    void MoveTo(const TPointF& P) { Path.MoveTo(P); }
    void LineTo(const TPointF& P) { Path.LineTo(P); }
    void CurveTo(const TPointF& C1, const TPointF& C2, const TPointF& P) { Path.CurveTo(C1, C2, P); }
    void Close() { Path.ClosePath(); }
};

// Lets BuildRectangle draw straight into a QPainterPath without building a point list first.
struct TQtPathSink {
    QPainterPath& Path;
    void MoveTo(const TPointF& P) { Path.moveTo(P.X, P.Y); }
    void LineTo(const TPointF& P) { Path.lineTo(P.X, P.Y); }
    void CurveTo(const TPointF& C1, const TPointF& C2, const TPointF& P)
    {
        Path.cubicTo(C1.X, C1.Y, C2.X, C2.Y, P.X, P.Y);
    }
    void Close() { Path.closeSubpath(); }
};

TPointF Lerp(const TPointF& A, const TPointF& B, float T)
{
    return { A.X + (B.X - A.X) * T, A.Y + (B.Y - A.Y) * T };
}

// One corner, drawn from In (on the incoming edge) to Out (on the outgoing edge). Corner is the
// rectangle's corner point; Inner is the opposite corner of the small corner box, where the
// concave shapes bend towards.
template <class Sink>
void AppendCorner(Sink& S, const TPointF& In, const TPointF& Out, const TPointF& Corner, TCornerType Type)
{
    // With In (90,0), Out (100,10) and Corner (100,0), Inner is (90,10), the point diagonally
    // across the corner box.
    const TPointF Inner = In + Out - Corner;
    switch (Type) {
    case TCornerType::Round:
        // Both control points lie on the rectangle's edges, so the curve leaves and joins them
        // without a kink. For the 10 by 10 box above they are about (95.5,0) and (100,4.5).
        S.CurveTo(Lerp(In, Corner, QuarterKappa), Lerp(Out, Corner, QuarterKappa), Out);
        break;
    case TCornerType::Bevel:
        S.LineTo(Out);
        break;
    case TCornerType::InnerRound:
        // Same curve as Round but pulled towards Inner, which turns the corner into a bite out of
        // the rectangle.
        S.CurveTo(Lerp(In, Inner, QuarterKappa), Lerp(Out, Inner, QuarterKappa), Out);
        break;
    case TCornerType::InnerLine:
        S.LineTo(Inner);
        S.LineTo(Out);
        break;
    }
}

template <class Sink>
void BuildRectangle(Sink& S, const TRectF& R, float XRadius, float YRadius, TCorners Corners, TCornerType Type)
{
    // Sorting the edges lets a rectangle with swapped sides draw like a normal one and keeps the
    // direction clockwise.
    const float L = std::min(R.Left, R.Right), T = std::min(R.Top, R.Bottom);
    const float Rt = std::max(R.Left, R.Right), B = std::max(R.Top, R.Bottom);
    // A radius may take at most half a side, so two neighbouring corners can meet but not overlap.
    // A 100 by 20 rectangle with both radii 30 gets RX 30 and RY 10.
    const float RX = std::min(std::fabs(XRadius), (Rt - L) / 2);
    const float RY = std::min(std::fabs(YRadius), (B - T) / 2);
    // Written as !(x > 0) so that a NaN radius also falls back to the plain rectangle, along with
    // zero radii and an empty corner set.
    if (!(RX > 0) || !(RY > 0) || !Corners) {
        S.MoveTo({ L, T });
        S.LineTo({ Rt, T });
        S.LineTo({ Rt, B });
        S.LineTo({ L, B });
        S.Close();
        return;
    }
    // Clockwise from the top-left corner's end on the top edge.
    if (Corners.testFlag(TCorner::TopLeft))
        S.MoveTo({ L + RX, T });
    else
        S.MoveTo({ L, T });
    struct TCornerGeometry {
        TCorner Flag;
        TPointF In, Out, Corner;
    };
    // Listed clockwise, with the top-left corner last because the outline starts at that corner's
    // Out point and must come back to it.
    const TCornerGeometry Geometry[] = {
        { TCorner::TopRight, { Rt - RX, T }, { Rt, T + RY }, { Rt, T } },
        { TCorner::BottomRight, { Rt, B - RY }, { Rt - RX, B }, { Rt, B } },
        { TCorner::BottomLeft, { L + RX, B }, { L, B - RY }, { L, B } },
        { TCorner::TopLeft, { L, T + RY }, { L + RX, T }, { L, T } },
    };
    for (const TCornerGeometry& G : Geometry) {
        if (Corners.testFlag(G.Flag)) {
            S.LineTo(G.In);
            AppendCorner(S, G.In, G.Out, G.Corner, Type);
        } else if (G.Flag != TCorner::TopLeft) {
            // A square top-left corner needs no line here: the outline started at that very point,
            // so Close draws the left edge.
            S.LineTo(G.Corner);
        }
    }
    S.Close();
}

// An elliptical arc as cubic curves, from the current point (which must be the arc's start).
// Angles in radians, increasing clockwise on screen; Phi rotates the ellipse's axes.
template <class Sink>
void AppendArcCurves(Sink& S, double CX, double CY, double RX, double RY, double Phi, double Theta1, double DTheta,
    const TPointF* ExactEnd = nullptr)
{
    const double CosPhi = std::cos(Phi), SinPhi = std::sin(Phi);
    // Point on the ellipse at parameter T: taken on the unrotated axes first, then turned by Phi
    // and moved to the centre.
    auto PointAt = [&](double T) {
        const double X = RX * std::cos(T), Y = RY * std::sin(T);
        return TPointF(float(CX + X * CosPhi - Y * SinPhi), float(CY + X * SinPhi + Y * CosPhi));
    };
    // Derivative of PointAt with respect to T. Its length matters as well as its direction,
    // because K below scales it into a control-point distance.
    auto TangentAt = [&](double T) {
        const double X = -RX * std::sin(T), Y = RY * std::cos(T);
        return TPointF(float(X * CosPhi - Y * SinPhi), float(X * SinPhi + Y * CosPhi));
    };
    // Leaves the path untouched for such input; converting a non-finite segment count to int would
    // be undefined.
    if (!std::isfinite(DTheta) || !std::isfinite(Theta1) || !std::isfinite(RX) || !std::isfinite(RY))
        return;
    // One cubic per quarter turn or part of it: 100 degrees takes 2 and a full turn 4. The small
    // subtraction stops rounding from turning an exact quarter into two segments, and a zero sweep
    // still gives one.
    const int Segments = std::clamp(int(std::ceil(std::fabs(DTheta) / (std::numbers::pi / 2) - 1e-9)), 1, 16);
    const double Step = DTheta / Segments;
    // For a quarter turn this is the same 0.5523 as QuarterKappa. A negative Step makes K negative
    // too, so the control points also fit arcs that run backwards.
    const float K = float(4.0 / 3.0 * std::tan(Step / 4));
    double T = Theta1;
    for (int I = 0; I < Segments; ++I, T += Step) {
        const TPointF P1 = PointAt(T), P2 = PointAt(T + Step);
        // The last curve lands exactly on the requested end point, whatever rounding did.
        const TPointF End = (ExactEnd && I == Segments - 1) ? *ExactEnd : P2;
        S.CurveTo(P1 + TangentAt(T) * K, P2 - TangentAt(T + Step) * K, End);
    }
}

// Seven significant digits hide the noise of widening a float to double: 0.1f is written as 0.1.
QString FormatNumber(float V)
{
    if (V == 0)
        return QStringLiteral("0"); // never "-0"
    return QString::number(double(V), 'g', 7);
}

// ---------------------------------------------------------------- SVG path parser

class TSVGPathParser {
public:
    TSVGPathParser(const QString& Data, TPathData& Path)
        : FData(Data)
        , FPath(Path)
    {
    }

    // Turns the parser's exceptions into a result. On failure the segments read before the error
    // stay in the path, and Error may be null if the caller doesn't want the text.
    bool Run(QString* Error)
    {
        try {
            Parse();
            return true;
        } catch (const Exception& E) {
            if (Error)
                *Error = E.Message();
            return false;
        }
    }

private:
    static bool IsCommand(QChar C) { return QStringLiteral("MmLlHhVvCcSsQqTtAaZz").contains(C); }
    static bool IsSpace(QChar C) { return C == u' ' || C == u'\t' || C == u'\n' || C == u'\r' || C == u'\f'; }

    [[noreturn]] void Fail(const QString& What) const
    {
        throw Exception(QStringLiteral("Invalid path data at position %1: %2").arg(FPos).arg(What));
    }

    bool AtEnd() const { return FPos >= FData.size(); }
    // The null character returned at the end matches none of the parser's tests, so callers can
    // peek without checking AtEnd first.
    QChar Peek() const { return AtEnd() ? QChar() : FData[FPos]; }

    void SkipSpaces()
    {
        while (!AtEnd() && IsSpace(FData[FPos]))
            ++FPos;
    }
    // Whitespace with at most one comma, as between two arguments.
    void SkipSeparator()
    {
        SkipSpaces();
        // A second comma is left in place, so "1,,2" fails as a missing number instead of being
        // read as two values.
        if (Peek() == u',') {
            ++FPos;
            SkipSpaces();
        }
    }
    bool NumberStartsHere() const
    {
        // Looks at one character only. A lone "-" passes here and is rejected later by TryNumber.
        const QChar C = Peek();
        return C.isDigit() || C == u'.' || C == u'-' || C == u'+';
    }

    // Sign, digits with an optional fraction, then an optional exponent. Only this grammar is a
    // number: "inf" and "nan" are not.
    bool TryNumber(float& Value)
    {
        SkipSeparator();
        const qsizetype Start = FPos;
        // P scans ahead and FPos moves only once a whole number is accepted, so on failure just
        // the separator has been consumed.
        qsizetype P = FPos;
        auto At = [&](qsizetype I) { return I < FData.size() ? FData[I] : QChar(); };
        if (At(P) == u'+' || At(P) == u'-')
            ++P;
        int Digits = 0;
        // QChar::isDigit also accepts digits of other scripts, hence the ASCII limit.
        while (At(P).isDigit() && At(P).unicode() < 128)
            ++P, ++Digits;
        // Only one decimal point belongs to a number, so "1.5.5" is read as 1.5 followed by .5, as
        // compact path data expects.
        if (At(P) == u'.') {
            ++P;
            while (At(P).isDigit() && At(P).unicode() < 128)
                ++P, ++Digits;
        }
        // Accepts ".5" and "5." but not a lone sign or point.
        if (Digits == 0)
            return false;
        if (At(P) == u'e' || At(P) == u'E') {
            // The exponent is taken only if a digit follows. In "1em" the number ends after the 1
            // and the "e" is left for the caller to reject.
            qsizetype E = P + 1;
            if (At(E) == u'+' || At(E) == u'-')
                ++E;
            if (At(E).isDigit() && At(E).unicode() < 128) {
                while (At(E).isDigit() && At(E).unicode() < 128)
                    ++E;
                P = E;
            }
        }
        const std::string Text = FData.mid(Start, P - Start).toStdString();
        double D = std::strtod(Text.c_str(), nullptr);
        if (std::isnan(D))
            D = 0;
        // Keeps the conversion to float finite: "1e999" overflows to infinity in strtod and
        // becomes FLT_MAX.
        Value = float(std::clamp(D, -double(FLT_MAX), double(FLT_MAX)));
        FPos = P;
        return true;
    }
    float Number()
    {
        float V = 0;
        if (!TryNumber(V))
            Fail(QStringLiteral("number expected"));
        return V;
    }
    TPointF Point()
    {
        const float X = Number();
        const float Y = Number();
        return { X, Y };
    }
    // Arc flags are a single 0 or 1 and need no separator after them ("a1 1 0 1018 12").
    bool Flag()
    {
        SkipSeparator();
        const QChar C = Peek();
        if (C != u'0' && C != u'1')
            Fail(QStringLiteral("arc flag expected"));
        // Moves by exactly one character, so "1018" gives the flags 1 and 0 and leaves 18 as the
        // next number.
        ++FPos;
        return C == u'1';
    }

    void Parse()
    {
        // The guard below calls EndUpdate even when Fail throws, so the update count stays
        // balanced and the listener hears at most once from this parse, after it ends.
        FPath.BeginUpdate();
        struct TEndUpdate {
            TPathData& P;
            ~TEndUpdate() { P.EndUpdate(); }
        } EndUpdate { FPath };

        // Remembers the last command letter, because further numbers without a letter repeat it.
        // Empty or blank data skips the loop and counts as a valid path without segments.
        QChar Command;
        SkipSpaces();
        while (!AtEnd()) {
            const qsizetype Before = FPos;
            const QChar C = Peek();
            if (IsCommand(C)) {
                ++FPos;
                Command = C;
                // The flag is cleared right after this check, so it applies to the first letter
                // alone. Numbers before any letter are caught below by the null Command.
                if (FFirstCommand && C.toLower() != u'm')
                    Fail(QStringLiteral("path must start with a move"));
                FFirstCommand = false;
                if (C.toLower() == u'z') {
                    ClosePath();
                } else {
                    Segment(Command);
                    // A move's further coordinate pairs are lines.
                    if (Command == u'M')
                        Command = u'L';
                    else if (Command == u'm')
                        Command = u'l';
                }
            } else if (NumberStartsHere() && !Command.isNull() && Command.toLower() != u'z') {
                // Repeats the command for another set of arguments: "L1 1 2 2" draws two lines.
                // After a close there is nothing to repeat, so a number there is an error.
                Segment(Command);
            } else {
                Fail(QStringLiteral("unexpected '%1'").arg(C));
            }
            SkipSeparator();
            if (FPos == Before)
                Fail(QStringLiteral("no progress")); // every pass consumes input: the loop cannot hang
        }
    }

    void ClosePath()
    {
        FPath.ClosePath();
        // The pen returns to the start of the sub-path, so in "M10 10h5zl1 0" the last line runs
        // from (10,10) to (11,10).
        FCurrent = FStart;
        FLastControl = FCurrent;
        FLastKind = u'z';
    }

    void Segment(QChar Cmd)
    {
        const bool Rel = Cmd.isLower();
        // Taken once per segment, so the control points and end point of a relative curve are all
        // offsets from the curve's start, not from one another.
        const TPointF Base = Rel ? FCurrent : TPointF();
        auto Abs = [&](const TPointF& P) { return Rel ? P + Base : P; };
        const QChar Kind = Cmd.toLower();
        // Shorthand curves are recorded under their full form, s as c and t as q, so that a chain
        // of them keeps reflecting.
        QChar LastKind = Kind;
        if (Kind == u'm') {
            const TPointF P = Abs(Point());
            FPath.MoveTo(P);
            // Only a move sets FStart; it is the point a later close goes back to.
            FCurrent = FStart = P;
        } else if (Kind == u'l') {
            const TPointF P = Abs(Point());
            FPath.LineTo(P);
            FCurrent = P;
        } else if (Kind == u'h') {
            const float X = Number();
            const TPointF P(Rel ? FCurrent.X + X : X, FCurrent.Y);
            FPath.LineTo(P);
            FCurrent = P;
        } else if (Kind == u'v') {
            const float Y = Number();
            const TPointF P(FCurrent.X, Rel ? FCurrent.Y + Y : Y);
            FPath.LineTo(P);
            FCurrent = P;
        } else if (Kind == u'c' || Kind == u's') {
            // Worked out before FLastControl and FCurrent change. It stands for s, while c
            // replaces it with the control point from the text.
            TPointF C1 = ReflectedControl(u'c');
            if (Kind == u'c')
                C1 = Abs(Point());
            const TPointF C2 = Abs(Point());
            const TPointF P = Abs(Point());
            FPath.CurveTo(C1, C2, P);
            FLastControl = C2;
            FCurrent = P;
            LastKind = u'c';
        } else if (Kind == u'q' || Kind == u't') {
            TPointF C = ReflectedControl(u'q');
            if (Kind == u'q')
                C = Abs(Point());
            const TPointF P = Abs(Point());
            FPath.QuadCurveTo(C, P);
            // For t this is the reflected point, so a run of t segments reflects from implied
            // control points that never appear in the text.
            FLastControl = C;
            FCurrent = P;
            LastKind = u'q';
        } else if (Kind == u'a') {
            const float RX = Number();
            const float RY = Number();
            const float Angle = Number();
            const bool LargeArc = Flag();
            const bool Sweep = Flag();
            const TPointF P = Abs(Point());
            // Must run before FCurrent is updated, because Arc takes its starting point from
            // there.
            Arc(RX, RY, Angle, LargeArc, Sweep, P);
            FCurrent = P;
        }
        if (Kind != u'c' && Kind != u's' && Kind != u'q' && Kind != u't')
            FLastControl = FCurrent;
        FLastKind = LastKind;
    }

    // S and T mirror the previous curve's last control point when the previous segment was the
    // same kind of curve; otherwise the control point is the current point.
    TPointF ReflectedControl(QChar CurveKind) const
    {
        // With the current point at (10,0) and the last control point at (8,5), the mirrored one
        // is (12,-5), which carries the curve on in the same direction.
        if (FLastKind == CurveKind)
            return FCurrent * 2 - FLastControl;
        return FCurrent;
    }

    // Endpoint to centre conversion of an elliptical arc, then cubic curves.
    void Arc(float ARX, float ARY, float AngleDeg, bool LargeArc, bool Sweep, const TPointF& End)
    {
        const double X1 = FCurrent.X, Y1 = FCurrent.Y, X2 = End.X, Y2 = End.Y;
        double RX = std::fabs(double(ARX)), RY = std::fabs(double(ARY));
        if ((X1 == X2 && Y1 == Y2))
            return; // an arc to its own start draws nothing
        // A zero radius leaves no ellipse to follow, so the arc becomes a straight line.
        if (RX == 0 || RY == 0 || !std::isfinite(RX * RY)) {
            FPath.LineTo(End);
            return;
        }
        const double Phi = std::fmod(double(AngleDeg), 360.0) * std::numbers::pi / 180;
        const double CosPhi = std::cos(Phi), SinPhi = std::sin(Phi);
        // Half the chord, then turned into the ellipse's own axes, with the chord's midpoint as
        // origin. The centre is easiest to find in that frame.
        const double DX = (X1 - X2) / 2, DY = (Y1 - Y2) / 2;
        const double X1P = CosPhi * DX + SinPhi * DY;
        const double Y1P = -SinPhi * DX + CosPhi * DY;
        // Radii too small to reach the end point grow just enough.
        const double Lambda = (X1P * X1P) / (RX * RX) + (Y1P * Y1P) / (RY * RY);
        // With radii 5 and an end point 20 away along X, Lambda is 100/25 = 4 and both radii
        // double to 10, the smallest circle that spans the chord.
        if (Lambda > 1) {
            RX *= std::sqrt(Lambda);
            RY *= std::sqrt(Lambda);
        }
        const double Num = RX * RX * RY * RY - RX * RX * Y1P * Y1P - RY * RY * X1P * X1P;
        const double Den = RX * RX * Y1P * Y1P + RY * RY * X1P * X1P;
        // After the radii have grown, Num should be zero but can round slightly below it; the max
        // keeps the square root real.
        double Coef = Den > 0 ? std::sqrt(std::max(0.0, Num / Den)) : 0;
        // Two ellipses pass through both points and the sign chooses one. From (0,0) to (10,10)
        // with radii 10, no large arc and Sweep set, Coef stays 1 and the centre comes out at
        // (0,10).
        if (LargeArc == Sweep)
            Coef = -Coef;
        const double CXP = Coef * RX * Y1P / RY;
        const double CYP = -Coef * RY * X1P / RX;
        const double CX = CosPhi * CXP - SinPhi * CYP + (X1 + X2) / 2;
        const double CY = SinPhi * CXP + CosPhi * CYP + (Y1 + Y2) / 2;
        // Signed angle from U to V, between -pi and pi, from their cross and dot products.
        auto Angle = [](double UX, double UY, double VX, double VY) {
            return std::atan2(UX * VY - UY * VX, UX * VX + UY * VY);
        };
        const double Theta1 = Angle(1, 0, (X1P - CXP) / RX, (Y1P - CYP) / RY);
        double DTheta = Angle((X1P - CXP) / RX, (Y1P - CYP) / RY, (-X1P - CXP) / RX, (-Y1P - CYP) / RY);
        // Brings the angle into the direction Sweep asks for. The example above gives +90 degrees;
        // with both flags reversed the centre is the same and the angle becomes -270, the long way
        // round.
        if (!Sweep && DTheta > 0)
            DTheta -= 2 * std::numbers::pi;
        else if (Sweep && DTheta < 0)
            DTheta += 2 * std::numbers::pi;
        // Extreme coordinates or radii can overflow the steps above; a line still brings the path
        // to the right end point.
        if (!std::isfinite(CX) || !std::isfinite(CY) || !std::isfinite(DTheta)) {
            FPath.LineTo(End);
            return;
        }
        TPathDataSink Sink { FPath };
        // Passing End makes the stored point equal the one the parser goes on from, so rounding
        // doesn't build up over successive arcs.
        AppendArcCurves(Sink, CX, CY, RX, RY, Phi, Theta1, DTheta, &End);
    }

    // Both are references, so the text and the path must outlive the parser.
    const QString& FData;
    TPathData& FPath;
    qsizetype FPos = 0;
    bool FFirstCommand = true;
    // FCurrent is the pen position and FStart the start of the open sub-path. FLastControl equals
    // FCurrent after anything that isn't a curve from c, s, q or t.
    TPointF FCurrent, FStart, FLastControl;
    QChar FLastKind;
};

} // namespace

// ---------------------------------------------------------------- TPathData

TPathData::TPathData() = default;
TPathData::~TPathData() = default;

// Copies the outline but not the cached Qt path, which Changed drops, nor the listener. Assigning
// to itself does nothing, and sources of other types, or null, go to the inherited Assign.
void TPathData::Assign(TPersistent* Source)
{
    if (auto* Src = qobject_cast<TPathData*>(Source)) {
        if (Src == this)
            return;
        FPoints = Src->FPoints;
        FSubPathStart = Src->FSubPathStart;
        Changed();
        return;
    }
    TPersistent::Assign(Source);
}

const TPathPoint& TPathData::Points(int32_t Index) const
{
    if (Index < 0 || Index >= FPoints.size())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
    return FPoints[Index];
}

// After a close the pen is back at the sub-path's start, which is what the relative calls must
// build on.
TPointF TPathData::LastPoint() const
{
    if (FPoints.isEmpty())
        return {};
    return FPoints.last().Kind == TPathPointKind::Close ? FSubPathStart : FPoints.last().Point;
}

// Updates nest; the listener is told once, when the outermost one ends.
void TPathData::BeginUpdate()
{
    ++FUpdateCount;
}

void TPathData::EndUpdate()
{
    // An EndUpdate without a matching begin is ignored, so the count can't go below zero.
    if (FUpdateCount == 0)
        return;
    if (--FUpdateCount == 0 && FChangedInUpdate) {
        // Cleared before notifying, so an update that the listener itself opens doesn't inherit
        // the old flag.
        FChangedInUpdate = false;
        Changed();
    }
}

void TPathData::Changed()
{
    // Dropped even inside an update, so that ToQPainterPath called halfway through sees the
    // current points.
    FQtPath.reset();
    if (FUpdateCount > 0) {
        FChangedInUpdate = true;
        return;
    }
    if (FOnChanged)
        FOnChanged(this);
}

void TPathData::Append(TPathPointKind Kind, const TPointF& P)
{
    FPoints.append({ Kind, P });
    Changed();
}

void TPathData::EnsureStarted()
{
    if (FPoints.isEmpty()) {
        FSubPathStart = {};
        // Added without calling Changed because the callers append their own entry right after,
        // and that one notifies.
        FPoints.append({ TPathPointKind::MoveTo, {} });
    }
}

void TPathData::MoveTo(const TPointF& P)
{
    // Set before Append, since the listener may run inside that call and ask for LastPoint.
    FSubPathStart = P;
    Append(TPathPointKind::MoveTo, P);
}

void TPathData::MoveToRel(const TPointF& P)
{
    MoveTo(LastPoint() + P);
}

void TPathData::LineTo(const TPointF& P)
{
    EnsureStarted();
    Append(TPathPointKind::LineTo, P);
}

void TPathData::LineToRel(const TPointF& P)
{
    LineTo(LastPoint() + P);
}

void TPathData::HLineTo(float X)
{
    LineTo({ X, LastPoint().Y });
}

void TPathData::VLineTo(float Y)
{
    LineTo({ LastPoint().X, Y });
}

void TPathData::CurveTo(const TPointF& ControlPoint1, const TPointF& ControlPoint2, const TPointF& EndPoint)
{
    EnsureStarted();
    // A curve takes three entries in a row: two control points, then the end. Code that walks the
    // list relies on this grouping. Only the last goes through Append, so a listener doesn't see
    // half a curve.
    FPoints.append({ TPathPointKind::CurveTo, ControlPoint1 });
    FPoints.append({ TPathPointKind::CurveTo, ControlPoint2 });
    Append(TPathPointKind::CurveTo, EndPoint);
}

void TPathData::CurveToRel(const TPointF& ControlPoint1, const TPointF& ControlPoint2, const TPointF& EndPoint)
{
    const TPointF Base = LastPoint();
    CurveTo(Base + ControlPoint1, Base + ControlPoint2, Base + EndPoint);
}

void TPathData::QuadCurveTo(const TPointF& ControlPoint, const TPointF& EndPoint)
{
    // Start (0,0), control (3,3) and end (6,0) give the cubic control points (2,2) and (4,2),
    // which trace the same curve.
    const TPointF Start = LastPoint();
    // The cubic with control points two thirds of the way towards the quadratic's control point.
    CurveTo(Lerp(Start, ControlPoint, 2.0f / 3), Lerp(EndPoint, ControlPoint, 2.0f / 3), EndPoint);
}

void TPathData::ClosePath()
{
    // Closing an empty path or closing twice adds nothing and doesn't notify.
    if (FPoints.isEmpty() || FPoints.last().Kind == TPathPointKind::Close)
        return;
    Append(TPathPointKind::Close, FSubPathStart);
}

void TPathData::Clear()
{
    if (FPoints.isEmpty())
        return;
    FPoints.clear();
    FSubPathStart = {};
    Changed();
}

void TPathData::AddRectangle(
    const TRectF& ARect, float XRadius, float YRadius, TCorners ACorners, TCornerType ACornerType)
{
    BeginUpdate();
    TPathDataSink Sink { *this };
    BuildRectangle(Sink, ARect, XRadius, YRadius, ACorners, ACornerType);
    EndUpdate();
}

void TPathData::AddEllipse(const TRectF& ARect)
{
    const TPointF C = ARect.CenterPoint();
    const float RX = ARect.Width() / 2, RY = ARect.Height() / 2;
    BeginUpdate();
    // Angle zero is the rightmost point, and AppendArcCurves expects the pen to be there already.
    // The full turn then gives four cubics.
    MoveTo({ C.X + RX, C.Y });
    TPathDataSink Sink { *this };
    AppendArcCurves(Sink, C.X, C.Y, RX, RY, 0, 0, 2 * std::numbers::pi);
    ClosePath();
    EndUpdate();
}

void TPathData::AddArc(const TPointF& Center, const TPointF& Radius, float StartAngle, float SweepAngle)
{
    if (!std::isfinite(StartAngle) || !std::isfinite(SweepAngle))
        return;
    // Degrees, growing clockwise on screen. The start wraps around, while the sweep is cut to one
    // full turn, so 450 draws the same as 360.
    const double Start = std::fmod(double(StartAngle), 360.0) * std::numbers::pi / 180;
    const double Sweep = std::clamp(double(SweepAngle), -360.0, 360.0) * std::numbers::pi / 180;
    const TPointF First(float(Center.X + Radius.X * std::cos(Start)), float(Center.Y + Radius.Y * std::sin(Start)));
    BeginUpdate();
    // An open sub-path is joined to the arc by a line; otherwise the arc opens a sub-path of its
    // own.
    if (FPoints.isEmpty() || FPoints.last().Kind == TPathPointKind::Close)
        MoveTo(First);
    else
        LineTo(First);
    TPathDataSink Sink { *this };
    AppendArcCurves(Sink, Center.X, Center.Y, Radius.X, Radius.Y, 0, Start, Sweep);
    EndUpdate();
}

void TPathData::AddPath(const TPathData& APath)
{
    if (APath.IsEmpty())
        return;
    FPoints.append(APath.FPoints);
    // The added path's last sub-path is now the one being drawn, so a later close has to return to
    // its start.
    FSubPathStart = APath.FSubPathStart;
    Changed();
}

const QPainterPath& TPathData::ToQPainterPath() const
{
    // Built on demand and kept until the next change, so the returned reference is valid only
    // until the path is edited.
    if (FQtPath)
        return *FQtPath;
    FQtPath = std::make_unique<QPainterPath>();
    QPainterPath& Path = *FQtPath;
    // With the odd-even rule, a shape drawn inside another one cuts a hole, whichever way the two
    // run.
    Path.setFillRule(Qt::OddEvenFill);
    TPointF Start;
    bool AfterClose = false;
    for (qsizetype I = 0; I < FPoints.size(); ++I) {
        const TPathPoint& P = FPoints[I];
        if (AfterClose && P.Kind != TPathPointKind::MoveTo && P.Kind != TPathPointKind::Close)
            Path.moveTo(Start.X, Start.Y); // a segment after a close starts where the closed sub-path did
        AfterClose = false;
        switch (P.Kind) {
        case TPathPointKind::MoveTo:
            Path.moveTo(P.Point.X, P.Point.Y);
            Start = P.Point;
            break;
        case TPathPointKind::LineTo:
            Path.lineTo(P.Point.X, P.Point.Y);
            break;
        case TPathPointKind::CurveTo:
            // A group cut short at the end of the list is skipped. The step of two, together with
            // the loop's own, moves past all three entries.
            if (I + 2 < FPoints.size()) {
                const TPointF& C2 = FPoints[I + 1].Point;
                const TPointF& E = FPoints[I + 2].Point;
                Path.cubicTo(P.Point.X, P.Point.Y, C2.X, C2.Y, E.X, E.Y);
            }
            I += 2;
            break;
        case TPathPointKind::Close:
            Path.closeSubpath();
            AfterClose = true;
            break;
        }
    }
    return Path;
}

void TPathData::AddQPainterPath(const QPainterPath& Path)
{
    BeginUpdate();
    // QPainterPath has no close element; a closed sub-path arrives as a line or curve back to its
    // start, so no Close entries are added here.
    for (int I = 0; I < Path.elementCount(); ++I) {
        const QPainterPath::Element E = Path.elementAt(I);
        const TPointF P(float(E.x), float(E.y));
        if (E.type == QPainterPath::MoveToElement) {
            MoveTo(P);
        } else if (E.type == QPainterPath::LineToElement) {
            LineTo(P);
        } else if (E.type == QPainterPath::CurveToElement && I + 2 < Path.elementCount()) {
            // Qt keeps a cubic as one CurveTo element with the first control point, followed by
            // two data elements for the second control point and the end.
            const QPainterPath::Element C2 = Path.elementAt(I + 1), End = Path.elementAt(I + 2);
            CurveTo(P, TPointF(float(C2.x), float(C2.y)), TPointF(float(End.x), float(End.y)));
            I += 2;
        }
    }
    EndUpdate();
}

TRectF TPathData::GetBounds() const
{
    if (FPoints.isEmpty())
        return {};
    // boundingRect measures the curves themselves, not their control points, which may lie well
    // outside the shape.
    const QRectF R = ToQPainterPath().boundingRect();
    return { float(R.left()), float(R.top()), float(R.right()), float(R.bottom()) };
}

void TPathData::ApplyMatrix(const TMatrix& M)
{
    if (FPoints.isEmpty())
        return;
    for (TPathPoint& P : FPoints)
        P.Point = M.Transform(P.Point);
    // Without this, a close or a relative call after the transform would go back to the old
    // position.
    FSubPathStart = M.Transform(FSubPathStart);
    Changed();
}

void TPathData::Scale(float SX, float SY)
{
    ApplyMatrix(TMatrix::CreateScaling(SX, SY));
}

void TPathData::Translate(float DX, float DY)
{
    ApplyMatrix(TMatrix::CreateTranslation(DX, DY));
}

void TPathData::FitToRect(const TRectF& ARect)
{
    const TRectF B = GetBounds();
    if (FPoints.isEmpty())
        return;
    // A flat path (a line) scales by its one real dimension.
    float S;
    // The smaller ratio keeps the proportions and makes both sides fit: 200 by 100 into 100 by 100
    // scales by 0.5 to 100 by 50, centred in the rectangle.
    if (B.Width() > 0 && B.Height() > 0)
        S = std::min(ARect.Width() / B.Width(), ARect.Height() / B.Height());
    else if (B.Width() > 0)
        S = ARect.Width() / B.Width();
    else if (B.Height() > 0)
        S = ARect.Height() / B.Height();
    else
        S = 1;
    const TPointF From = B.CenterPoint(), To = ARect.CenterPoint();
    // Moves the centre to the origin, scales there and then moves to the target's centre; scaling
    // about another point would shift the shape.
    ApplyMatrix(TMatrix::CreateTranslation(-From.X, -From.Y) * TMatrix::CreateScaling(S, S)
        * TMatrix::CreateTranslation(To.X, To.Y));
}

TPointF TPathData::FlattenToPolygon(TPolygon& Polygon, float Flatness) const
{
    Polygon.clear();
    if (FPoints.isEmpty())
        return {};
    // Also catches NaN and negative values. The lower limit keeps the division below from blowing
    // up the step count.
    if (!(Flatness > 0.001f))
        Flatness = 0.001f;
    TPointF Start, Current;
    bool HasSubPath = false;
    // Sub-paths share one list, separated by a break point, with none before the first.
    auto BeginSubPath = [&](const TPointF& P) {
        if (HasSubPath)
            Polygon.append(PolygonPointBreak);
        Polygon.append(P);
        HasSubPath = true;
    };
    bool AfterClose = false;
    for (qsizetype I = 0; I < FPoints.size(); ++I) {
        const TPathPoint& P = FPoints[I];
        if (AfterClose && P.Kind != TPathPointKind::MoveTo && P.Kind != TPathPointKind::Close)
            BeginSubPath(Current = Start);
        AfterClose = false;
        switch (P.Kind) {
        case TPathPointKind::MoveTo:
            BeginSubPath(P.Point);
            Start = Current = P.Point;
            break;
        case TPathPointKind::LineTo:
            Polygon.append(P.Point);
            Current = P.Point;
            break;
        case TPathPointKind::CurveTo: {
            if (I + 2 >= FPoints.size())
                break;
            const TPointF C1 = P.Point, C2 = FPoints[I + 1].Point, E = FPoints[I + 2].Point;
            // The curve deviates from its chord by at most 3/4 of its largest second difference
            // divided by the square of the segment count.
            const float DD = std::max((Current - C1 * 2 + C2).Length(), (C1 - C2 * 2 + E).Length());
            // Control points (0,10) and (10,10) between (0,0) and (10,0) give DD of about 14.1; at
            // a flatness of 0.25, N is about 6.5, so 7 steps.
            const float N = std::sqrt(0.75f * DD / Flatness);
            const int Steps = std::isfinite(N) ? std::clamp(int(std::ceil(N)), 1, 1000) : 1;
            // Starts at 1 because the curve's first point is already in the polygon; at the last
            // step T is 1 and the point is the curve's end.
            for (int S = 1; S <= Steps; ++S) {
                const float T = float(S) / Steps, U = 1 - T;
                Polygon.append(Current * (U * U * U) + C1 * (3 * U * U * T) + C2 * (3 * U * T * T) + E * (T * T * T));
            }
            Current = E;
            I += 2;
            break;
        }
        case TPathPointKind::Close:
            // The start is repeated to close the outline, unless the last segment already ended
            // there.
            if (!Polygon.isEmpty() && !(Polygon.last() == Start))
                Polygon.append(Start);
            Current = Start;
            AfterClose = true;
            break;
        }
    }
    float MinX = FLT_MAX, MinY = FLT_MAX, MaxX = -FLT_MAX, MaxY = -FLT_MAX;
    for (const TPointF& P : std::as_const(Polygon)) {
        // Break points are markers, not coordinates, and would distort the extent.
        if (IsPolygonBreak(P))
            continue;
        MinX = std::min(MinX, P.X);
        MinY = std::min(MinY, P.Y);
        MaxX = std::max(MaxX, P.X);
        MaxY = std::max(MaxY, P.Y);
    }
    // The result is the width and height of the flattened outline, not a position.
    return { MaxX - MinX, MaxY - MinY };
}

// Writes absolute commands only, such as "M0,0 L10,0 L10,5 Z". Arcs and quadratics come out as C,
// since that is how they are stored.
QString TPathData::Data() const
{
    QString S;
    auto Pt = [](const TPointF& P) { return FormatNumber(P.X) + u',' + FormatNumber(P.Y); };
    for (qsizetype I = 0; I < FPoints.size(); ++I) {
        const TPathPoint& P = FPoints[I];
        if (!S.isEmpty())
            S += u' ';
        switch (P.Kind) {
        case TPathPointKind::MoveTo:
            S += u'M' + Pt(P.Point);
            break;
        case TPathPointKind::LineTo:
            S += u'L' + Pt(P.Point);
            break;
        case TPathPointKind::CurveTo:
            if (I + 2 < FPoints.size())
                S += u'C' + Pt(P.Point) + u' ' + Pt(FPoints[I + 1].Point) + u' ' + Pt(FPoints[I + 2].Point);
            I += 2;
            break;
        case TPathPointKind::Close:
            S += u'Z';
            break;
        }
    }
    return S;
}

void TPathData::SetData(const QString& Value)
{
    BeginUpdate();
    struct TEndUpdate {
        TPathData& P;
        ~TEndUpdate() { P.EndUpdate(); }
    } EndUpdate { *this };
    // Happens before parsing, so bad text loses the old outline: the exception leaves whatever was
    // read up to the error, and the guard still ends the update and notifies.
    Clear();
    QString Error;
    if (!ParseSVGPathData(Value, *this, &Error))
        throw Exception(Error);
}

bool ParseSVGPathData(const QString& Data, TPathData& Path, QString* Error)
{
    // Appends to Path without clearing it. The parser starts from its own default position, so a
    // leading relative move doesn't continue from the path's last point.
    TSVGPathParser Parser(Data, Path);
    return Parser.Run(Error);
}

namespace detail {
void AppendRectangle(
    QPainterPath& Path, const TRectF& R, float XRadius, float YRadius, TCorners ACorners, TCornerType ACornerType)
{
    TQtPathSink Sink { Path };
    // Shares its geometry with TPathData::AddRectangle, so both give the same outline for the same
    // arguments.
    BuildRectangle(Sink, R, XRadius, YRadius, ACorners, ACornerType);
}
} // namespace detail

} // namespace fw

#include "moc_PathData.cpp"
