// SVG geometry: transform lists, the basic shapes, path data and elliptical arcs as cubic curves.

#include "richtext/Quarvel.SVG.Internal.h"

#include "framework/PathData.h"

#include <cmath>
#include <numbers>

namespace Quarvel::SVG {

using namespace fw;
using namespace Qt::StringLiterals;

namespace {

bool IsLetter(QChar C)
{
    return (C >= u'a' && C <= u'z') || (C >= u'A' && C <= u'Z');
}

// The arguments come in the order of SVG's matrix(a b c d e f). Points are row vectors here, so x
// becomes A*x + C*y + E and the shift sits in the third row.
TMatrix MakeMatrix(float A, float B, float C, float D, float E, float F)
{
    TMatrix M;
    M.m11 = A;
    M.m12 = B;
    M.m21 = C;
    M.m22 = D;
    M.m31 = E;
    M.m32 = F;
    return M;
}

float Radians(float Degrees)
{
    return float(double(Degrees) * std::numbers::pi / 180);
}

} // namespace

// Combines the items from left to right and stops at the first malformed one, keeping what came
// before it. An unknown name or too few numbers leaves Item as constructed, and reading goes on.
TMatrix ParseTransform(const QString& Text)
{
    TMatrix Result;
    const qsizetype N = Text.size();
    qsizetype P = 0;
    while (true) {
        while (P < N && IsSeparator(Text[P]))
            ++P;
        const qsizetype NameStart = P;
        while (P < N && IsLetter(Text[P]))
            ++P;
        // ASCII letters only, so that comparing without case is lower-casing.
        const QStringView Name = QStringView(Text).mid(NameStart, P - NameStart);
        while (P < N && (Text[P] == u' ' || Text[P] == u'\t' || Text[P] == u'\r' || Text[P] == u'\n'))
            ++P;
        if (Name.isEmpty() || P >= N || Text[P] != u'(')
            break;
        const qsizetype Close = Text.indexOf(u')', P);
        if (Close < 0)
            break;
        // The numbers up to the first that is not one; no number runs past the parenthesis. Only
        // the first six are ever used, and the count decides which form applies.
        float V[6] = {};
        qsizetype Count = 0;
        qsizetype Pos = P + 1;
        float Number = 0;
        while (ParseNumber(Text, Pos, Number) && Pos <= Close) {
            if (Count < 6)
                V[Count] = Number;
            ++Count;
        }
        auto Is = [&Name](QLatin1StringView Kind) { return Name.compare(Kind, Qt::CaseInsensitive) == 0; };
        TMatrix Item;
        if (Is("matrix"_L1) && Count >= 6)
            Item = MakeMatrix(V[0], V[1], V[2], V[3], V[4], V[5]);
        else if (Is("translate"_L1) && Count >= 1)
            Item = TMatrix::CreateTranslation(V[0], Count >= 2 ? V[1] : 0);
        else if (Is("scale"_L1) && Count >= 1)
            Item = TMatrix::CreateScaling(V[0], Count >= 2 ? V[1] : V[0]);
        else if (Is("rotate"_L1) && Count >= 1) {
            const TMatrix R = TMatrix::CreateRotation(Radians(V[0]));
            // A centre needs both coordinates; a lone second number is ignored. The centre is
            // moved to the origin, turned about and moved back, so it stays where it was.
            if (Count >= 3)
                Item = TMatrix::CreateTranslation(-V[1], -V[2]) * R * TMatrix::CreateTranslation(V[1], V[2]);
            else
                Item = R;
        } else if (Is("skewx"_L1) && Count >= 1)
            Item = MakeMatrix(1, 0, std::tan(Radians(V[0])), 1, 0, 0);
        else if (Is("skewy"_L1) && Count >= 1)
            Item = MakeMatrix(1, std::tan(Radians(V[0])), 0, 1, 0, 0);
        // The newest item goes in front because the last one in the list applies to a point first:
        // "translate(10) scale(2)" takes x = 3 to 6 and then to 16.
        Result = Item * Result;
        P = Close + 1;
    }
    return Result;
}

// Returns false when the element gives no outline. The last test looks at the whole Path, so the
// answer is about this element only if Path comes in empty.
bool BuildShapePath(const TSVGNode* Element, TPathData& Path, const TSizeF& Viewport)
{
    const QString& Tag = Element->Tag;
    const float VW = Viewport.Width, VH = Viewport.Height;
    auto Len = [Element](const QString& Name, float Reference, float Default = 0) {
        const QString* Value = Element->Attrs.find(Name);
        return Value ? ParseLength(*Value, Reference, Default) : Default;
    };
    if (Tag == "path"_L1) {
        ParsePathData(Element->Attr(QStringLiteral("d")), Path);
    } else if (Tag == "rect"_L1) {
        const float X = Len(QStringLiteral("x"), VW), Y = Len(QStringLiteral("y"), VH),
                    W = Len(QStringLiteral("width"), VW), H = Len(QStringLiteral("height"), VH);
        // Written as a negated comparison so that NaN is turned away along with zero and negative
        // sizes.
        if (!(W > 0) || !(H > 0))
            return false;
        // -1 marks an absent radius, which then takes the other one's value.
        float RX = Len(QStringLiteral("rx"), VW, -1), RY = Len(QStringLiteral("ry"), VH, -1);
        if (RX < 0)
            RX = RY;
        if (RY < 0)
            RY = RX;
        // Clamping must follow the copying, since it turns the -1 of an absent radius into 0. A 40
        // by 10 rectangle with only rx = 8 gets 8 for both, then RY drops to 5.
        RX = std::clamp(RX, 0.0f, W / 2);
        RY = std::clamp(RY, 0.0f, H / 2);
        if (RX > 0 && RY > 0) {
            Path.AddRectangle(TRectF(X, Y, X + W, Y + H), RX, RY);
        } else {
            Path.MoveTo({ X, Y });
            Path.LineTo({ X + W, Y });
            Path.LineTo({ X + W, Y + H });
            Path.LineTo({ X, Y + H });
            Path.ClosePath();
        }
    } else if (Tag == "circle"_L1) {
        const float CX = Len(QStringLiteral("cx"), VW), CY = Len(QStringLiteral("cy"), VH);
        // A relative radius refers to the viewport's normalised diagonal: 70 by 10 gives the root
        // of 5000 / 2, which is 50. The squares are taken in double to keep large sizes from
        // overflowing.
        const float R = Len(QStringLiteral("r"), float(std::sqrt((double(VW) * VW + double(VH) * VH) / 2)));
        if (!(R > 0))
            return false;
        Path.AddEllipse(TRectF(CX - R, CY - R, CX + R, CY + R));
    } else if (Tag == "ellipse"_L1) {
        const float CX = Len(QStringLiteral("cx"), VW), CY = Len(QStringLiteral("cy"), VH),
                    RX = Len(QStringLiteral("rx"), VW), RY = Len(QStringLiteral("ry"), VH);
        if (!(RX > 0) || !(RY > 0))
            return false;
        Path.AddEllipse(TRectF(CX - RX, CY - RY, CX + RX, CY + RY));
    } else if (Tag == "line"_L1) {
        Path.MoveTo({ Len(QStringLiteral("x1"), VW), Len(QStringLiteral("y1"), VH) });
        Path.LineTo({ Len(QStringLiteral("x2"), VW), Len(QStringLiteral("y2"), VH) });
    } else if (Tag == "polyline"_L1 || Tag == "polygon"_L1) {
        const QList<float> V = ParseNumberList(Element->Attr(QStringLiteral("points")));
        if (V.size() < 4)
            return false;
        Path.MoveTo({ V[0], V[1] });
        // An odd number left at the end is dropped: five numbers give two points.
        for (qsizetype I = 2; I + 1 < V.size(); I += 2)
            Path.LineTo({ V[I], V[I + 1] });
        if (Tag == "polygon"_L1)
            Path.ClosePath();
    } else {
        return false;
    }
    return !Path.IsEmpty();
}

// Draws commands until the text ends or one fails, and keeps everything drawn before the failure.
void ParsePathData(const QString& Text, TPathData& Path)
{
    const qsizetype N = Text.size();
    qsizetype P = 0;
    TPointF Current, SubPathStart, LastCubic, LastQuad;
    // True while no subpath is open, at the start and after Z. The next drawing command then opens
    // one at Current.
    bool PendingMove = true;
    QChar Previous; // the command a number without a letter repeats; null for none
    QChar PreviousKind; // the upper-case kind of the last command drawn, for smooth curves
    auto EnsureMove = [&] {
        if (PendingMove) {
            Path.MoveTo(Current);
            PendingMove = false;
        }
    };
    auto Num = [&](float& V) { return ParseNumber(Text, P, V); };
    // Every way out of the loop is a break, never a return, so EndUpdate is always reached.
    Path.BeginUpdate();
    while (true) {
        while (P < N && IsSeparator(Text[P]))
            ++P;
        if (P >= N)
            break;
        const qsizetype IterationStart = P;
        QChar Command;
        if (IsLetter(Text[P])) {
            Command = Text[P++];
        } else {
            // A number before the first command has nothing to repeat and ends the reading.
            if (Previous.isNull())
                break;
            Command = Previous;
        }
        const bool Rel = Command.isLower();
        const QChar Kind = Command.toUpper();
        // Taken before Current changes, so all points of one relative command count from the same
        // start: "c 1 0 2 0 3 0" at (10,10) has its points at x = 11, 12 and 13.
        const TPointF Base = Current;
        auto At = [&](float X, float Y) { return Rel ? TPointF(Base.X + X, Base.Y + Y) : TPointF(X, Y); };
        bool Ok = true;
        switch (Kind.unicode()) {
        case u'M': {
            float X, Y;
            if (!(Ok = Num(X) && Num(Y)))
                break;
            Current = SubPathStart = At(X, Y);
            Path.MoveTo(Current);
            PendingMove = false;
            break;
        }
        case u'L': {
            float X, Y;
            if (!(Ok = Num(X) && Num(Y)))
                break;
            // Comes after the numbers are read, so a command cut short opens no subpath, and
            // before Current changes, because the subpath must start at the old point.
            EnsureMove();
            Current = At(X, Y);
            Path.LineTo(Current);
            break;
        }
        case u'H': {
            float X;
            if (!(Ok = Num(X)))
                break;
            EnsureMove();
            Current.X = Rel ? Current.X + X : X;
            Path.LineTo(Current);
            break;
        }
        case u'V': {
            float Y;
            if (!(Ok = Num(Y)))
                break;
            EnsureMove();
            Current.Y = Rel ? Current.Y + Y : Y;
            Path.LineTo(Current);
            break;
        }
        case u'C':
        case u'S': {
            float X1 = 0, Y1 = 0, X2, Y2, X, Y;
            if (Kind == u'C' && !(Ok = Num(X1) && Num(Y1)))
                break;
            if (!(Ok = Num(X2) && Num(Y2) && Num(X) && Num(Y)))
                break;
            EnsureMove();
            // A smooth curve mirrors the last control point through Current: with Current (10,0)
            // and LastCubic (8,3) it is (12,-3). After any other kind of command LastCubic is
            // stale, so Current itself serves.
            TPointF C1;
            if (Kind == u'C')
                C1 = At(X1, Y1);
            else if (PreviousKind == u'C' || PreviousKind == u'S')
                C1 = Current * 2 - LastCubic;
            else
                C1 = Current;
            const TPointF C2 = At(X2, Y2), End = At(X, Y);
            Path.CurveTo(C1, C2, End);
            LastCubic = C2;
            Current = End;
            break;
        }
        case u'Q':
        case u'T': {
            float X1 = 0, Y1 = 0, X, Y;
            if (Kind == u'Q' && !(Ok = Num(X1) && Num(Y1)))
                break;
            if (!(Ok = Num(X) && Num(Y)))
                break;
            TPointF Control;
            if (Kind == u'Q')
                Control = At(X1, Y1);
            else if (PreviousKind == u'Q' || PreviousKind == u'T')
                Control = Current * 2 - LastQuad;
            else
                Control = Current;
            EnsureMove();
            const TPointF End = At(X, Y);
            // Raises the quadratic curve to a cubic, whose controls lie two thirds of the way from
            // each end to Control: 0, 3, 6 on one axis gives 2 and 4.
            Path.CurveTo(Current + (Control - Current) * (2.0f / 3), End + (Control - End) * (2.0f / 3), End);
            // Keeps the quadratic control, not the cubic ones, as this is the point a following T
            // mirrors.
            LastQuad = Control;
            Current = End;
            break;
        }
        case u'A': {
            float RX, RY, Angle, X, Y;
            bool Large = false, Sweep = false;
            // Flags have a reader of their own because path data may run them into the next
            // number, as in "0110" for 0, 1 and 10.
            if (!(Ok = Num(RX) && Num(RY) && Num(Angle) && ParseFlag(Text, P, Large) && ParseFlag(Text, P, Sweep)
                        && Num(X) && Num(Y)))
                break;
            EnsureMove();
            const TPointF End = At(X, Y);
            // An arc that ends where it starts draws nothing.
            if (!(End == Current))
                ArcToBeziers(Path, Current, RX, RY, Angle, Large, Sweep, End);
            Current = End;
            break;
        }
        case u'Z':
            // A second Z in a row has no open subpath to close. Either way the pen returns to the
            // subpath's start, from where later relative commands count.
            if (!PendingMove)
                Path.ClosePath();
            Current = SubPathStart;
            PendingMove = true;
            break;
        default:
            Ok = false;
            break;
        }
        if (!Ok)
            break;
        PreviousKind = Kind;
        // Further pairs after a move are lines: "M0 0 10 0" draws a line to (10,0).
        Previous = Kind == u'M' ? QChar(Rel ? u'l' : u'L') : Command;
        // A repeated command that takes no numbers ("Z 5") would otherwise read the same spot for
        // ever: every round must consume input.
        if (P == IterationStart)
            break;
    }
    Path.EndUpdate();
}

// Turns the two end points into a centre and an angle range, then adds one cubic per quarter turn
// or less. The path must already stand at Start, which is not added here.
void ArcToBeziers(TPathData& Path, const TPointF& Start, float RX, float RY, float Angle, bool LargeArc, bool Sweep,
    const TPointF& End)
{
    double Rx = std::fabs(double(RX)), Ry = std::fabs(double(RY));
    if (Rx == 0 || Ry == 0) {
        Path.LineTo(End);
        return;
    }
    const double Phi = double(Angle) * std::numbers::pi / 180;
    const double CosPhi = std::cos(Phi), SinPhi = std::sin(Phi);
    const double DX = (double(Start.X) - End.X) / 2, DY = (double(Start.Y) - End.Y) / 2;
    // Half the chord, turned by -Phi so that the ellipse's axes line up with the coordinate axes.
    const double X1 = CosPhi * DX + SinPhi * DY;
    const double Y1 = -SinPhi * DX + CosPhi * DY;
    const double Lambda = X1 * X1 / (Rx * Rx) + Y1 * Y1 / (Ry * Ry);
    // The radii are too small to span the chord and grow just enough: ends 20 apart with radii of
    // 5 give Lambda 4, so both become 10.
    if (Lambda > 1) {
        Rx *= std::sqrt(Lambda);
        Ry *= std::sqrt(Lambda);
    }
    const double Den = Rx * Rx * Y1 * Y1 + Ry * Ry * X1 * X1;
    if (Den == 0 || !std::isfinite(Den)) {
        Path.LineTo(End);
        return;
    }
    // Rounding can push the numerator slightly below zero after the radii have grown; the root
    // would then be NaN.
    double Coef = std::sqrt(std::max(0.0, (Rx * Rx * Ry * Ry - Rx * Rx * Y1 * Y1 - Ry * Ry * X1 * X1) / Den));
    // Two ellipses pass through both points, and the sign picks the centre that suits the two
    // flags.
    if (LargeArc == Sweep)
        Coef = -Coef;
    const double CXp = Coef * Rx * Y1 / Ry, CYp = -Coef * Ry * X1 / Rx;
    const double CX = CosPhi * CXp - SinPhi * CYp + (double(Start.X) + End.X) / 2;
    const double CY = SinPhi * CXp + CosPhi * CYp + (double(Start.Y) + End.Y) / 2;
    const double UX = (X1 - CXp) / Rx, UY = (Y1 - CYp) / Ry;
    const double VX = (-X1 - CXp) / Rx, VY = (-Y1 - CYp) / Ry;
    const double Theta1 = std::atan2(UY, UX);
    // atan2 gives the shorter way round; a full turn is added or taken off when its direction
    // disagrees with Sweep, so -90 degrees becomes 270.
    double Delta = std::atan2(UX * VY - UY * VX, UX * VX + UY * VY);
    if (!Sweep && Delta > 0)
        Delta -= 2 * std::numbers::pi;
    else if (Sweep && Delta < 0)
        Delta += 2 * std::numbers::pi;
    // Must come before the segment count, as converting a non-finite value to int is undefined.
    if (!std::isfinite(CX) || !std::isfinite(CY) || !std::isfinite(Theta1) || !std::isfinite(Delta)) {
        Path.LineTo(End);
        return;
    }
    // The small deduction keeps rounding from adding a piece to an exact half turn, which needs 2;
    // 200 degrees needs 3.
    const int Segments = std::max(1, int(std::ceil(std::fabs(Delta) / (std::numbers::pi / 2) - 0.000001)));
    const double D = Delta / Segments;
    // Handle length along the tangent for a unit circle; about 0.552 for a quarter turn.
    const double Alpha = 4.0 / 3 * std::tan(D / 4);
    auto E = [&](double U, double V) {
        return TPointF(float(CX + Rx * U * CosPhi - Ry * V * SinPhi), float(CY + Rx * U * SinPhi + Ry * V * CosPhi));
    };
    double T = Theta1;
    for (int I = 0; I < Segments; ++I) {
        const double T2 = T + D;
        const TPointF C1 = E(std::cos(T) - Alpha * std::sin(T), std::sin(T) + Alpha * std::cos(T));
        const TPointF C2 = E(std::cos(T2) + Alpha * std::sin(T2), std::sin(T2) - Alpha * std::cos(T2));
        // The last piece ends on End itself, so rounding leaves no gap before the next command.
        const TPointF To = I == Segments - 1 ? End : E(std::cos(T2), std::sin(T2));
        Path.CurveTo(C1, C2, To);
        T = T2;
    }
}

} // namespace Quarvel::SVG
