/*
 * Provides small value types for colour and geometry that are copied freely and share no state.
 * Points and rectangles use float edges, with integer counterparts for whole units. Rectangles are
 * stored as four edges, and width, height and emptiness are worked out from them on request.
 * Matrices are built by the Create functions, combined with operator* and applied to points by
 * Transform. Comparisons are exact, without tolerance, so results reached by different arithmetic
 * may differ.
 */
#pragma once
// Value types shared by the whole framework: points, sizes, rectangles, colours, matrices.
// Single-precision geometry, as the components expect; no Qt headers here.

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace fw {

using TAlphaColor = uint32_t; ///< 0xAARRGGBB; 0 is "not set" wherever the components say so.

namespace TAlphaColors {
inline constexpr TAlphaColor Null = 0x00000000;
inline constexpr TAlphaColor Black = 0xFF000000;
inline constexpr TAlphaColor White = 0xFFFFFFFF;
inline constexpr TAlphaColor Red = 0xFFFF0000;
// Lime is the full green channel; Green below is 0x80, about half of it.
inline constexpr TAlphaColor Lime = 0xFF00FF00;
inline constexpr TAlphaColor Green = 0xFF008000;
inline constexpr TAlphaColor Blue = 0xFF0000FF;
inline constexpr TAlphaColor Gray = 0xFF808080;
inline constexpr TAlphaColor Lightgray = 0xFFD3D3D3;
inline constexpr TAlphaColor Yellow = 0xFFFFFF00;
// Has zero alpha like Null but does not compare equal to it, so a test for "not set" does not
// catch it.
inline constexpr TAlphaColor Transparent = 0x00FFFFFF; // the framework's "transparent" keeps white RGB
} // namespace TAlphaColors

/// Channel access to a TAlphaColor, like the framework's colour record.
struct TAlphaColorRec {
    uint8_t B = 0, G = 0, R = 0, A = 0;
    constexpr TAlphaColorRec() = default;
    // The narrowing casts keep the low 8 bits after each shift: 0xFF008000 >> 8 is 0x00FF0080,
    // which leaves G = 0x80.
    constexpr explicit TAlphaColorRec(TAlphaColor C)
        : B(uint8_t(C)), G(uint8_t(C >> 8)), R(uint8_t(C >> 16)), A(uint8_t(C >> 24)) {}
    constexpr TAlphaColor Color() const
    {
        // Channels are widened to unsigned 32 bits before shifting; a plain uint8_t would be
        // promoted to int, and 0xFF << 24 would reach its sign bit.
        return (TAlphaColor(A) << 24) | (TAlphaColor(R) << 16) | (TAlphaColor(G) << 8) | TAlphaColor(B);
    }
};

struct TPointF {
    float X = 0, Y = 0;
    constexpr TPointF() = default;
    constexpr TPointF(float AX, float AY) : X(AX), Y(AY) {}
    constexpr TPointF operator+(const TPointF& P) const { return {X + P.X, Y + P.Y}; }
    constexpr TPointF operator-(const TPointF& P) const { return {X - P.X, Y - P.Y}; }
    constexpr TPointF operator*(float F) const { return {X * F, Y * F}; }
    constexpr bool operator==(const TPointF&) const = default;
    // Uses hypot, so squaring large components does not overflow on the way; (3, 4) gives 5.
    float Length() const { return std::hypot(X, Y); }
    float Distance(const TPointF& P) const { return (*this - P).Length(); }
};

struct TPoint {
    int32_t X = 0, Y = 0;
    constexpr bool operator==(const TPoint&) const = default;
};

struct TSizeF {
    float Width = 0, Height = 0;
    constexpr TSizeF() = default;
    constexpr TSizeF(float W, float H) : Width(W), Height(H) {}
    constexpr bool operator==(const TSizeF&) const = default;
};

struct TRectF {
    float Left = 0, Top = 0, Right = 0, Bottom = 0;
    constexpr TRectF() = default;
    constexpr TRectF(float L, float T, float R, float B) : Left(L), Top(T), Right(R), Bottom(B) {}
    // Takes a corner and a size, unlike the constructor above, which takes four edges: (3, 3) with
    // 29 by 29 ends at 32, 32.
    constexpr TRectF(const TPointF& TopLeft, float W, float H)
        : Left(TopLeft.X), Top(TopLeft.Y), Right(TopLeft.X + W), Bottom(TopLeft.Y + H) {}
    // Negative when Right lies left of Left; nothing here puts the edges in order, and IsEmpty
    // treats such a rectangle as empty.
    constexpr float Width() const { return Right - Left; }
    constexpr float Height() const { return Bottom - Top; }
    constexpr TSizeF Size() const { return {Width(), Height()}; }
    constexpr TPointF TopLeft() const { return {Left, Top}; }
    constexpr TPointF BottomRight() const { return {Right, Bottom}; }
    constexpr TPointF CenterPoint() const { return {(Left + Right) / 2, (Top + Bottom) / 2}; }
    /// Empty when the width or the height is not positive.
    constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    /// Left and top edges are inside, right and bottom edges outside.
    constexpr bool Contains(const TPointF& P) const
    {
        // Half-open edges give a point on a shared border to one neighbour: of 0 to 10 and 10 to
        // 20, X = 10 belongs to the second.
        return P.X >= Left && P.X < Right && P.Y >= Top && P.Y < Bottom;
    }
    constexpr bool IntersectsWith(const TRectF& R) const
    {
        // Strict comparisons, so rectangles that merely touch along an edge do not intersect.
        return Left < R.Right && R.Left < Right && Top < R.Bottom && R.Top < Bottom;
    }
    constexpr void Offset(float DX, float DY) { Left += DX; Right += DX; Top += DY; Bottom += DY; }
    // Moves both sides, so the width grows by twice DX: 0 to 10 inflated by 2 is -2 to 12.
    // Negative amounts shrink, and -6 on the same span leaves 6 to 4, which is empty.
    constexpr void Inflate(float DX, float DY) { Left -= DX; Right += DX; Top -= DY; Bottom += DY; }
    constexpr TRectF Intersect(const TRectF& R) const
    {
        TRectF Result(std::max(Left, R.Left), std::max(Top, R.Top), std::min(Right, R.Right),
                      std::min(Bottom, R.Bottom));
        // Rectangles that lie apart give crossed edges, such as Left 20 and Right 10 for 0 to 10
        // and 20 to 30; they are replaced with the all-zero rectangle.
        return Result.IsEmpty() ? TRectF() : Result;
    }
    constexpr TRectF Union(const TRectF& R) const
    {
        // An empty side is ignored, since a default rectangle would otherwise drag the result to
        // the origin: joined with 50 to 60 it would give 0 to 60.
        if (IsEmpty())
            return R;
        if (R.IsEmpty())
            return *this;
        return {std::min(Left, R.Left), std::min(Top, R.Top), std::max(Right, R.Right), std::max(Bottom, R.Bottom)};
    }
    constexpr bool operator==(const TRectF&) const = default;
};

struct TRect {
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    constexpr int32_t Width() const { return Right - Left; }
    constexpr int32_t Height() const { return Bottom - Top; }
    constexpr bool operator==(const TRect&) const = default;
};

/// 3x3 matrix applied to row vectors: [x y 1] * M. Translation lives in m31/m32;
/// "A then B" is A * B.
struct TMatrix {
    float m11 = 1, m12 = 0, m13 = 0;
    float m21 = 0, m22 = 1, m23 = 0;
    float m31 = 0, m32 = 0, m33 = 1;

    static constexpr TMatrix Identity() { return {}; }
    static constexpr TMatrix CreateTranslation(float DX, float DY)
    {
        TMatrix M;
        M.m31 = DX;
        M.m32 = DY;
        return M;
    }
    static constexpr TMatrix CreateScaling(float SX, float SY)
    {
        // Starts as the identity, so scaling is about the origin; another centre needs
        // translations before and after.
        TMatrix M;
        M.m11 = SX;
        M.m22 = SY;
        return M;
    }
    /// Rotation by Angle radians, clockwise on screen (y grows downwards).
    static TMatrix CreateRotation(float Angle)
    {
        TMatrix M;
        const float C = std::cos(Angle), S = std::sin(Angle);
        M.m11 = C;
        // A quarter turn sends (1, 0) to (cos, sin) = (0, 1), which points down on screen.
        M.m12 = S;
        M.m21 = -S;
        M.m22 = C;
        return M;
    }
    // Order matters. Scaling by 2 and then moving by 10 takes x = 3 to 16; with the factors
    // swapped the offset is scaled too, and 3 goes to 26.
    constexpr TMatrix operator*(const TMatrix& B) const
    {
        TMatrix R;
        R.m11 = m11 * B.m11 + m12 * B.m21 + m13 * B.m31;
        R.m12 = m11 * B.m12 + m12 * B.m22 + m13 * B.m32;
        R.m13 = m11 * B.m13 + m12 * B.m23 + m13 * B.m33;
        R.m21 = m21 * B.m11 + m22 * B.m21 + m23 * B.m31;
        R.m22 = m21 * B.m12 + m22 * B.m22 + m23 * B.m32;
        R.m23 = m21 * B.m13 + m22 * B.m23 + m23 * B.m33;
        R.m31 = m31 * B.m11 + m32 * B.m21 + m33 * B.m31;
        R.m32 = m31 * B.m12 + m32 * B.m22 + m33 * B.m32;
        R.m33 = m31 * B.m13 + m32 * B.m23 + m33 * B.m33;
        return R;
    }
    constexpr TPointF Transform(const TPointF& P) const
    {
        // Leaves out the third column and does not divide by a third coordinate, so it is meant
        // for matrices whose third column is 0, 0, 1.
        return {P.X * m11 + P.Y * m21 + m31, P.X * m12 + P.Y * m22 + m32};
    }
    constexpr float Determinant() const
    {
        // With a third column of 0, 0, 1 this comes down to m11 * m22 - m12 * m21, the factor by
        // which areas grow; it is negative for a mirror image.
        return m11 * (m22 * m33 - m23 * m32) - m12 * (m21 * m33 - m23 * m31) + m13 * (m21 * m32 - m22 * m31);
    }
    /// The inverse, or the identity when the matrix cannot be inverted.
    TMatrix Inverse() const
    {
        const float D = Determinant();
        // Also catches NaN and infinite entries that reach the determinant. The caller cannot tell
        // this result from a true identity, so test Determinant first where that matters.
        if (D == 0 || !std::isfinite(D))
            return {};
        TMatrix R;
        // Transposed cofactors divided by D. For scaling by 2 and 4 with an X offset of 10, D is
        // 8, m11 becomes 0.5 and m31 becomes -5, which takes 16 back to 3.
        R.m11 = (m22 * m33 - m23 * m32) / D;
        R.m12 = (m13 * m32 - m12 * m33) / D;
        R.m13 = (m12 * m23 - m13 * m22) / D;
        R.m21 = (m23 * m31 - m21 * m33) / D;
        R.m22 = (m11 * m33 - m13 * m31) / D;
        R.m23 = (m13 * m21 - m11 * m23) / D;
        R.m31 = (m21 * m32 - m22 * m31) / D;
        R.m32 = (m12 * m31 - m11 * m32) / D;
        R.m33 = (m11 * m22 - m12 * m21) / D;
        return R;
    }
    constexpr bool operator==(const TMatrix&) const = default;
};

} // namespace fw
