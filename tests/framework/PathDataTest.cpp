// TPathData: SVG path syntax in and out, malformed input, geometry helpers and flattening.

#include "framework/PathData.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <random>

using namespace fw;

namespace {

void ExpectRectNear(const TRectF& A, const TRectF& B, float Tolerance)
{
    EXPECT_NEAR(A.Left, B.Left, Tolerance);
    EXPECT_NEAR(A.Top, B.Top, Tolerance);
    EXPECT_NEAR(A.Right, B.Right, Tolerance);
    EXPECT_NEAR(A.Bottom, B.Bottom, Tolerance);
}

} // namespace

TEST(PathDataParse, ReadsEveryCommandForm)
{
    const struct {
        const char* Input;
        const char* Expected; // as Data() writes it back
    } Cases[] = {
        { "M10 20 L30 40", "M10,20 L30,40" }, { "m10 20 l5 5", "M10,20 L15,25" }, // relative
        { "M0 0 H10 V10 h-5 v-5 Z", "M0,0 L10,0 L10,10 L5,10 L5,5 Z" }, // horizontal and vertical
        { "M0 0 10 0 10 10", "M0,0 L10,0 L10,10" }, // implicit lines after a move
        { "m0 0 10 0 0 10", "M0,0 L10,0 L10,10" }, // relative implicit lines
        { "M0,0C1,2 3,4 5,6S9,10 11,12", "M0,0 C1,2 3,4 5,6 C7,8 9,10 11,12" }, // S mirrors the control
        { "M0 0L1 1 2 2", "M0,0 L1,1 L2,2" }, // implicit repeat of L
        { "M-1.5.5l.5-.5", "M-1.5,0.5 L-1,0" }, // numbers without separators
        { "M1e1 2E-1", "M10,0.2" }, // exponents
        { "M0 0 Z l10 0", "M0,0 Z L10,0" }, // after a close: from the start
        { "  M 1 , 2  ", "M1,2" }, // spacing and commas
    };
    for (const auto& C : Cases) {
        TPathData Path;
        Path.SetData(QString::fromLatin1(C.Input));
        EXPECT_EQ(Path.Data(), QString::fromLatin1(C.Expected)) << C.Input;
    }
}

TEST(PathDataParse, QuadraticsBecomeCubicsAndTMirrors)
{
    TPathData Path;
    Path.SetData(QStringLiteral("M0 0Q5 10 10 0T20 0"));
    ASSERT_EQ(Path.Count(), 7);
    EXPECT_EQ(Path.Points(1).Kind, TPathPointKind::CurveTo);
    // Control points of the first curve are two thirds of the way to (5,10).
    EXPECT_NEAR(Path.Points(1).Point.Y, 10 * 2.0f / 3, 1e-4);
    // The mirrored control point (15,-10) makes the second hump point upwards.
    ExpectRectNear(Path.GetBounds(), TRectF(0, -5, 20, 5), 1e-3f);
}

TEST(PathDataParse, ArcsMatchInEveryNotation)
{
    const char* Forms[] = {
        "M6 12 A6.5 6.5 0 1 0 18.5 12",
        "M6 12A6.5 6.5 0 1018.5 12", // flags need no separator
        "m6 12 a6.5 6.5 0 1 0 12.5 0",
    };
    for (const char* F : Forms) {
        TPathData Path;
        Path.SetData(QString::fromLatin1(F));
        EXPECT_EQ(Path.LastPoint(), TPointF(18.5f, 12)) << F;
        // A large arc of radius 6.5 over a chord of 12.5: the full width and the far side.
        const TRectF B = Path.GetBounds();
        EXPECT_NEAR(B.Width(), 13, 0.01) << F;
        EXPECT_NEAR(B.Height(), 6.5f + std::sqrt(6.5f * 6.5f - 6.25f * 6.25f), 0.01) << F;
    }
}

TEST(PathDataParse, ArcEdgeCases)
{
    TPathData Path;
    Path.SetData(QStringLiteral("M0 0 A0 5 0 0 1 10 0")); // a zero radius is a line
    EXPECT_EQ(Path.Data(), QStringLiteral("M0,0 L10,0"));
    Path.SetData(QStringLiteral("M0 0 A1 1 0 0 1 10 0")); // radii too small grow to reach the end
    EXPECT_EQ(Path.LastPoint(), TPointF(10, 0));
    EXPECT_NEAR(Path.GetBounds().Height(), 5, 0.01);
}

TEST(PathDataParse, MalformedInputRaisesAndKeepsWhatWasRead)
{
    const struct {
        const char* Input;
        int KeptPoints;
    } Cases[] = {
        { "M0 0 L10 0 Z 5", 3 }, // a number after a close: no command to repeat
        { "L10 10", 0 }, // must start with a move
        { "M10", 0 }, // half a point
        { "M0 0 L", 1 }, // command without arguments
        { "M0 0 X5 5", 1 }, // unknown command
        { "M0 0 A1 1 0 2 0 5 5", 1 }, // arc flags are 0 or 1
        { "M nan 5", 0 }, // not numbers
        { "M inf 0", 0 }, { "M0 0 L1,,2", 1 }, // two commas
        { "M0 0 L-", 1 }, // a sign alone
    };
    for (const auto& C : Cases) {
        TPathData Path;
        EXPECT_THROW(Path.SetData(QString::fromLatin1(C.Input)), Exception) << C.Input;
        EXPECT_EQ(Path.Count(), C.KeptPoints) << C.Input;

        TPathData Other;
        QString Error;
        EXPECT_FALSE(ParseSVGPathData(QString::fromLatin1(C.Input), Other, &Error));
        EXPECT_FALSE(Error.isEmpty());
    }
}

TEST(PathDataParse, HugeExponentsClamp)
{
    TPathData Path;
    Path.SetData(QStringLiteral("M0 0 L1e999 -1e999 L1e-999 0"));
    EXPECT_EQ(Path.Points(1).Point, TPointF(FLT_MAX, -FLT_MAX));
    EXPECT_EQ(Path.Points(2).Point, TPointF(0, 0));
}

TEST(PathDataParse, RandomInputNeverHangsOrCrashes)
{
    // Fragments that stress the scanner: commands, signs, dots, exponents, flags and separators.
    const char* Pieces[] = { "M", "m", "L", "l", "H", "v", "C", "s", "Q", "t", "A", "a", "Z", "z", "0", "1", "-", "+",
        ".", "e", "E", "9", " ", ",", "1e40", "-.5", "inf", "x", "\n", "1e-40" };
    std::mt19937 Random(12345);
    std::uniform_int_distribution<int> Piece(0, int(std::size(Pieces)) - 1), Length(0, 40);
    for (int I = 0; I < 3000; ++I) {
        QString Data;
        for (int N = Length(Random); N > 0; --N)
            Data += QString::fromLatin1(Pieces[Piece(Random)]);
        TPathData Path;
        QString Error;
        const bool Ok = ParseSVGPathData(Data, Path, &Error);
        EXPECT_EQ(Ok, Error.isEmpty()) << Data.toStdString();
        Path.GetBounds();
        TPolygon Polygon;
        Path.FlattenToPolygon(Polygon);
    }
}

TEST(PathDataShapes, RectanglesEllipsesAndBounds)
{
    TPathData Path;
    Path.AddEllipse(TRectF(10, 10, 30, 50));
    ExpectRectNear(Path.GetBounds(), TRectF(10, 10, 30, 50), 0.01f);
    EXPECT_EQ(Path.Points(Path.Count() - 1).Kind, TPathPointKind::Close);

    Path.Clear();
    EXPECT_TRUE(Path.IsEmpty());
    EXPECT_EQ(Path.GetBounds(), TRectF());
    Path.AddRectangle(TRectF(0, 0, 40, 20), 50, 50); // radii clamp to half the sides
    ExpectRectNear(Path.GetBounds(), TRectF(0, 0, 40, 20), 0.01f);

    Path.Clear();
    Path.AddRectangle(TRectF(0, 0, 40, 20), 5, 5, TCorners(TCorner::TopLeft), TCornerType::Bevel);
    EXPECT_EQ(Path.Data(), QStringLiteral("M5,0 L40,0 L40,20 L0,20 L0,5 L5,0 Z"));
}

TEST(PathDataShapes, ArcsStartAtPositiveXAndTurnClockwise)
{
    TPathData Path;
    Path.AddArc(TPointF(50, 50), TPointF(10, 10), 0, 90);
    EXPECT_EQ(Path.Points(0).Kind, TPathPointKind::MoveTo);
    EXPECT_EQ(Path.Points(0).Point, TPointF(60, 50));
    EXPECT_NEAR(Path.LastPoint().X, 50, 1e-4);
    EXPECT_NEAR(Path.LastPoint().Y, 60, 1e-4);
    // A second arc continues the open sub-path with a line, as pies are built.
    Path.AddArc(TPointF(0, 0), TPointF(1, 1), 0, 90);
    EXPECT_EQ(Path.Points(4).Kind, TPathPointKind::LineTo);
}

TEST(PathDataShapes, TransformsAndFitToRect)
{
    TPathData Path;
    Path.AddRectangle(TRectF(0, 0, 10, 20), 0, 0);
    Path.Translate(5, 5);
    EXPECT_EQ(Path.GetBounds(), TRectF(5, 5, 15, 25));
    Path.Scale(2, 1);
    EXPECT_EQ(Path.GetBounds(), TRectF(10, 5, 30, 25));
    Path.FitToRect(TRectF(0, 0, 100, 100)); // keeps the 1:1 aspect, centred
    ExpectRectNear(Path.GetBounds(), TRectF(0, 0, 100, 100), 1e-3f);
    Path.Clear();
    Path.AddRectangle(TRectF(0, 0, 10, 20), 0, 0);
    Path.FitToRect(TRectF(0, 0, 100, 100));
    ExpectRectNear(Path.GetBounds(), TRectF(25, 0, 75, 100), 1e-3f);
    Path.ApplyMatrix(TMatrix::CreateRotation(float(M_PI / 2)));
    ExpectRectNear(Path.GetBounds(), TRectF(-100, 25, 0, 75), 1e-3f);
}

TEST(PathDataFlatten, SubPathsAreSeparatedAndClosed)
{
    TPathData Path;
    Path.AddRectangle(TRectF(0, 0, 10, 10), 0, 0);
    Path.MoveTo(TPointF(20, 20));
    Path.LineTo(TPointF(30, 20));
    TPolygon Polygon;
    const TPointF Size = Path.FlattenToPolygon(Polygon);
    const TPolygon Expected
        = { { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 }, { 0, 0 }, PolygonPointBreak, { 20, 20 }, { 30, 20 } };
    EXPECT_EQ(Polygon, Expected);
    EXPECT_EQ(Size, TPointF(30, 20));
}

TEST(PathDataFlatten, CurvesStayWithinFlatness)
{
    TPathData Path;
    Path.AddEllipse(TRectF(0, 0, 200, 200));
    for (float Flatness : { 0.1f, 1.0f }) {
        TPolygon Polygon;
        Path.FlattenToPolygon(Polygon, Flatness);
        ASSERT_GT(Polygon.size(), 8);
        for (qsizetype I = 1; I < Polygon.size(); ++I) {
            // Every vertex on the circle, every chord's midpoint within the flatness of it.
            const TPointF Mid = (Polygon[I - 1] + Polygon[I]) * 0.5f;
            EXPECT_NEAR(Polygon[I].Distance(TPointF(100, 100)), 100, 0.05f);
            EXPECT_NEAR(Mid.Distance(TPointF(100, 100)), 100, Flatness + 0.05f);
        }
    }
}

TEST(PathDataData, RoundTripsAndNotifiesOnce)
{
    TPathData Path;
    Path.AddEllipse(TRectF(1.5f, 2.25f, 30, 40));
    Path.AddRectangle(TRectF(0, 0, 10, 10), 2, 3, AllCorners, TCornerType::InnerLine);
    TPathData Copy;
    int Changes = 0;
    Copy.SetOnChanged([&](TObject*) { ++Changes; });
    Copy.SetData(Path.Data());
    EXPECT_EQ(Changes, 1);
    ASSERT_EQ(Copy.Count(), Path.Count());
    for (int I = 0; I < Path.Count(); ++I) {
        EXPECT_EQ(Copy.Points(I).Kind, Path.Points(I).Kind);
        EXPECT_NEAR(Copy.Points(I).Point.X, Path.Points(I).Point.X, 1e-4);
        EXPECT_NEAR(Copy.Points(I).Point.Y, Path.Points(I).Point.Y, 1e-4);
    }
    EXPECT_THROW(Copy.Points(Copy.Count()), EListError);
}
