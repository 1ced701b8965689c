// The barcode control's SVG export: one document written into one reserved buffer, every number
// with at most three decimals.

#include "camera/Quarvel.Barcode.h"

#include "framework/Bitmap.h"
#include "framework/SysUtils.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Quarvel {

namespace {

// The document under construction, in ASCII apart from escaped text.
class TSVGOut {
public:
    // Only capacity is set here, so a document that outgrows Reserve still comes out whole and
    // merely costs a reallocation.
    explicit TSVGOut(size_t Reserve) { FData.reserve(qsizetype(Reserve)); }

    TSVGOut& operator<<(const char* Literal)
    {
        FData.append(Literal);
        return *this;
    }
    TSVGOut& operator<<(const QByteArray& Bytes)
    {
        FData.append(Bytes);
        return *this;
    }
    /// Rounded to three decimals, shortest form: 4, 2.5, 0.168.
    TSVGOut& operator<<(double Value)
    {
        char Buffer[32];
        char* End = Buffer + sizeof(Buffer);
        // Digits are written backwards from the end of the buffer, lowest first. The longest
        // result is 21 characters: sign, 16 whole digits, point and three decimals.
        char* P = End;
        // Rounding once, in whole thousandths, lets a carry reach the whole part: 1.9996 becomes
        // 2000 and prints as 2.
        long long Thousandths = std::llround(Value * 1000);
        // The sign comes from the rounded number, so -0.0002 prints as 0 and not as -0.
        const bool Negative = Thousandths < 0;
        if (Negative)
            Thousandths = -Thousandths;
        int32_t Fraction = int32_t(Thousandths % 1000);
        if (Fraction != 0) {
            // Digits keeps the zeros after the point while trailing ones go: 2.5 has Fraction 500,
            // cut to 5 with one digit, and 1.005 has Fraction 5 with three digits, giving .005.
            int32_t Digits = 3;
            while (Fraction % 10 == 0) {
                Fraction /= 10;
                --Digits;
            }
            for (; Digits > 0; --Digits, Fraction /= 10)
                *--P = char('0' + Fraction % 10);
            *--P = '.';
        }
        long long Whole = Thousandths / 1000;
        // Runs at least once, so a value below 1 still gets its 0 before the point.
        do {
            *--P = char('0' + Whole % 10);
            Whole /= 10;
        } while (Whole > 0);
        if (Negative)
            *--P = '-';
        FData.append(P, End - P);
        return *this;
    }
    /// A colour for a fill attribute; a translucent one carries its fill-opacity attribute along.
    void Colour(fw::TAlphaColor Color)
    {
        static constexpr char Hex[] = "0123456789ABCDEF";
        FData.append('#');
        // The hex form has room for red, green and blue only; the top byte, alpha, is handled
        // below.
        for (const int32_t Shift : { 16, 8, 0 }) {
            const uint32_t Channel = (Color >> Shift) & 0xFF;
            FData.append(Hex[Channel >> 4]);
            FData.append(Hex[Channel & 15]);
        }
        const uint32_t Alpha = Color >> 24;
        if (Alpha != 255) {
            // Closes the caller's fill attribute and opens another, so the caller must have opened
            // the first quote and must close the last one. 0x80FF0000 gives #FF0000"
            // fill-opacity="0.502.
            FData.append("\" fill-opacity=\"");
            *this << double(Alpha) / 255;
        }
    }
    const QByteArray& Data() const { return FData; }

private:
    QByteArray FData;
};

// A character XML 1.0 allows in a document.
bool IsXMLChar(char32_t C)
{
    // Tab, line feed and carriage return are the only control codes accepted below 0x20. The gaps
    // between the ranges shut out the surrogates and U+FFFE and U+FFFF.
    return C == 0x9 || C == 0xA || C == 0xD || (C >= 0x20 && C <= 0xD7FF) || (C >= 0xE000 && C <= 0xFFFD)
        || (C >= 0x10000 && C <= 0x10FFFF);
}

// Text content with & < > " escaped. Characters XML cannot hold at all (a Code 128 text may carry
// control codes) are left out: the document must stay well-formed, and the bars still carry them.
QByteArray XMLEscape(const QString& Text)
{
    QString Result;
    Result.reserve(Text.size());
    // Going by code points keeps a character above U+FFFF in one piece; as two UTF-16 surrogates
    // it would fail IsXMLChar.
    for (const char32_t C : Text.toUcs4()) {
        if (!IsXMLChar(C))
            continue;
        switch (C) {
        case U'&':
            Result += QStringLiteral("&amp;");
            break;
        case U'<':
            Result += QStringLiteral("&lt;");
            break;
        case U'>':
            Result += QStringLiteral("&gt;");
            break;
        case U'"':
            Result += QStringLiteral("&quot;");
            break;
        default:
            Result += QString::fromUcs4(&C, 1);
        }
    }
    return Result.toUtf8();
}

// Appends one closed subpath in absolute coordinates, clockwise from the left end of the top edge.
// Since every rectangle winds the same way, nesting them makes holes only under the even-odd fill
// rule.
void SVGRoundRect(TSVGOut& Out, double L, double T, double R, double B, double Radius)
{
    // A radius over half the shorter side would make the straight edges run backwards; a square 3
    // wide with Radius 2 is drawn with 1.5 and becomes a circle.
    const double P = std::min(Radius, std::min(R - L, B - T) / 2);
    Out << "M" << L + P << " " << T << "H" << R - P << "A" << P << " " << P << " 0 0 1 " << R << " " << T + P << "V"
        << B - P << "A" << P << " " << P << " 0 0 1 " << R - P << " " << B << "H" << L + P << "A" << P << " " << P
        << " 0 0 1 " << L << " " << B - P << "V" << T + P << "A" << P << " " << P << " 0 0 1 " << L + P << " " << T
        << "Z";
}

} // namespace

QString TQuarvelBarcode::ToSVG(float AModuleSize)
{
    // False means an OnChange handler freed the control, so no member may be read after it.
    if (!EnsureEncoded())
        return QString();
    if (!FErrorMessage.isEmpty())
        throw EQuarvelBarcodeError(FErrorMessage);
    // The floor keeps a zero or negative module size from giving an empty or mirrored drawing.
    const double R = std::max(0.01, double(AModuleSize));
    const bool QR = FSymbology == TQuarvelBarcodeSymbology::bsQRCode;
    const int32_t Q = EffectiveQuietZone();
    // Linear symbologies can ask for different quiet zones left and right; a QR symbol has the
    // same on all sides.
    const int32_t LeftQuiet = Q, RightQuiet = EffectiveQuietZone(true);
    const int32_t N = QR ? FMatrix.Size : int32_t(FLinear.Modules.size());
    const int32_t F = LeftQuiet + N + RightQuiet;
    const double T = TextLineHeight();
    double W = 0, H = 0, C = 0;
    if (QR) {
        W = H = double(2 * Q + N) * R;
    } else {
        W = double(F) * R;
        // The document takes the control's proportions: a 200 × 100 control and W = 300 give H =
        // 150. The lower bound leaves 20 units for bars above the text, and a control without
        // width falls back to a third of W.
        H = Width() > 0 ? std::max(T + 20, W * Height() / Width()) : W / 3;
        // Scales the text line by the document's module width over the control's. With Width 200
        // and F = 100 a module is 2 wide on the control, so R = 4 doubles T from 17.55 to 35.1.
        C = Width() > 0 ? T * R / std::max(0.01, double(Width()) / F) : T;
    }

    // About sixty characters per dark module at most, plus the logo's PNG.
    TSVGOut Out(
        size_t(QR ? N * N * 32 : N * 24) + size_t(FLogo->IsEmpty() ? 0 : FLogo->Width() * FLogo->Height() * 6) + 1024);
    Out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    Out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << W << "\" height=\"" << H << "\" viewBox=\"0 0 " << W
        << " " << H << "\">\n";
    if (FBackColor != 0) {
        Out << "<rect width=\"" << W << "\" height=\"" << H << "\" rx=\"" << double(FCornerRadius) << "\" fill=\"";
        Out.Colour(FBackColor);
        Out << "\"/>\n";
    }

    if (QR) {
        // Without a logo the area is empty and Contains is false for every module, so the loop
        // needs no separate case.
        const TQuarvelLogoArea Logo = GetLogoArea();
        Out << "<path fill=\"";
        Out.Colour(FForeColor);
        // Each finder pattern below is three nested shapes; even-odd filling leaves the middle one
        // light, where the default rule would fill the whole square.
        Out << "\" fill-rule=\"evenodd\"";
        if (FModuleShape == TQuarvelQRModuleShape::qmsSquare)
            Out << " shape-rendering=\"crispEdges\"";
        Out << " d=\"";
        // The two arcs of a dot are the same for every module.
        TSVGOut Arcs(64);
        const double Rad = 0.42 * R;
        // Relative half circles from the dot's left end to its right end and back, so they hold no
        // position. R = 10 gives a4.2 4.2 0 1 0 8.4 0a4.2 4.2 0 1 0 -8.4 0z.
        Arcs << "a" << Rad << " " << Rad << " 0 1 0 " << 2 * Rad << " 0a" << Rad << " " << Rad << " 0 1 0 -" << 2 * Rad
             << " 0z";
        const QByteArray DotArcs = Arcs.Data();
        for (int32_t Y = 0; Y < N; ++Y) {
            const double Top = double(Y + Q) * R;
            for (int32_t X = 0; X < N; ++X) {
                if (!FMatrix.Dark(X, Y) || Logo.Contains(X, Y))
                    continue;
                const double Left = double(X + Q) * R;
                if (FModuleShape == TQuarvelQRModuleShape::qmsSquare) {
                    // Joins neighbouring dark modules of a row into one rectangle, which shortens
                    // the path and leaves no seams inside the run. The logo's hole ends a run just
                    // as a light module does.
                    int32_t Run = 1;
                    while (X + Run < N && FMatrix.Dark(X + Run, Y) && !Logo.Contains(X + Run, Y))
                        ++Run;
                    Out << "M" << Left << " " << Top << "h" << Run * R << "v" << R << "h-" << Run * R << "z";
                    // The loop adds the last step itself: a run of 3 from X = 3 moves X to 5, and
                    // the next module looked at is 6.
                    X += Run - 1;
                } else if (IsInFinderPattern(X, Y, N)) {
                    // Left out here because the whole finder patterns are appended after the loop.
                    continue;
                } else if (FModuleShape == TQuarvelQRModuleShape::qmsRounded) {
                    const double D = 0.04 * R;
                    SVGRoundRect(Out, Left + D, Top + D, Left + R - D, Top + R - D, 0.2 * R);
                } else {
                    // Starts at the dot's left end at half height, 0.08 of a module inside the
                    // cell, where the relative arcs expect to begin.
                    Out << "M" << Left + R / 2 - 0.42 * R << " " << Top + R / 2 << DotArcs;
                }
            }
        }
        if (FModuleShape != TQuarvelQRModuleShape::qmsSquare)
            for (const auto& [FX, FY] : { std::pair { 0, 0 }, { N - 7, 0 }, { 0, N - 7 } }) {
                const double L = double(FX + Q) * R, Tp = double(FY + Q) * R;
                // Squares of 7, 5 and 3 modules around one centre: dark ring, light ring, dark
                // core.
                SVGRoundRect(Out, L, Tp, L + 7 * R, Tp + 7 * R, 2 * R);
                SVGRoundRect(Out, L + R, Tp + R, L + 6 * R, Tp + 6 * R, 1.4 * R);
                SVGRoundRect(Out, L + 2 * R, Tp + 2 * R, L + 5 * R, Tp + 5 * R, R);
            }
        Out << "\"/>\n";
        if (!Logo.IsEmpty()) {
            // The hole is centred and square, so X serves as the top edge as well.
            const double X = double(Logo.First + Q) * R, Side = double(Logo.Last - Logo.First + 1) * R;
            if (FBackColor != 0) {
                Out << "<rect x=\"" << X << "\" y=\"" << X << "\" width=\"" << Side << "\" height=\"" << Side
                    << "\" rx=\"" << R << "\" fill=\"";
                Out.Colour(FBackColor);
                Out << "\"/>\n";
            }
            // A margin of 0.6 module on each side: a hole of 9 modules at R = 10 is 90 wide and
            // the image 78. The PNG is embedded, so the document needs no second file.
            Out << "<image x=\"" << X + 0.6 * R << "\" y=\"" << X + 0.6 * R << "\" width=\"" << Side - 1.2 * R
                << "\" height=\"" << Side - 1.2 * R << "\" preserveAspectRatio=\"xMidYMid meet\" "
                << "href=\"data:image/png;base64," << fw::Base64EncodeNoBreaks(FLogo->PNG()).toLatin1() << "\"/>\n";
        }
    } else {
        const double Top = std::min(0.04 * H, 4 * R);
        // With text the bars end where the text line begins; without it they keep the same margin
        // below as above.
        const double K = C > 0 ? H - C : H - C - Top;
        // Guard bars reach halfway into the text line: H = 150 and C = 20 give K = 130 and guards
        // down to 140.
        const double GuardBottom = C > 0 ? K + C / 2 : K;
        Out << "<path fill=\"";
        Out.Colour(FForeColor);
        Out << "\" shape-rendering=\"crispEdges\" d=\"";
        for (int32_t I = 0; I < N;) {
            if (!FLinear.Modules[size_t(I)]) {
                ++I;
                continue;
            }
            const bool Guard = FLinear.Guards[size_t(I)];
            int32_t End = I + 1;
            // A change of the guard flag also ends the run, because guard and data bars have
            // different lengths.
            while (End < N && FLinear.Modules[size_t(End)] && FLinear.Guards[size_t(End)] == Guard)
                ++End;
            const double Run = double(End - I) * R;
            Out << "M" << double(I + LeftQuiet) * R << " " << Top << "h" << Run << "V" << (Guard ? GuardBottom : K)
                << "h-" << Run << "z";
            I = End;
        }
        Out << "\"/>\n";
        if (C > 0)
            for (const TQuarvelLinearTextPart& Part : FLinear.TextParts) {
                // Centres the text over its modules: a part from 3 to 45 behind a quiet zone of 11
                // sits at 35 modules. Dividing C by 1.35 undoes the factor of TextLineHeight and
                // leaves the scaled font size.
                Out << "<text x=\"" << (LeftQuiet + double(Part.StartModule + Part.EndModule) / 2) * R << "\" y=\""
                    << K + 0.78 * C << "\" font-family=\"sans-serif\" font-size=\"" << C / 1.35
                    << "\" text-anchor=\"middle\" fill=\"";
                Out.Colour(FTextColor != 0 ? FTextColor : FForeColor);
                Out << "\">" << XMLEscape(Part.Text) << "</text>\n";
            }
    }
    Out << "</svg>\n";
    return QString::fromUtf8(Out.Data());
}

void TQuarvelBarcode::SaveToSVG(const QString& AFileName, float AModuleSize)
{
    // Must come before the file is opened: opening truncates, and a text that cannot be encoded
    // would otherwise cost the user an existing file.
    const QString Document = ToSVG(AModuleSize);
    QFile File(AFileName);
    // The text mode writes the platform's line break for every line feed.
    if (!File.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        throw fw::EFOpenError(QStringLiteral("Cannot create file \"%1\". %2").arg(AFileName, File.errorString()));
    if (File.write(Document.toUtf8()) < 0)
        throw fw::EFOpenError(QStringLiteral("Cannot write file \"%1\". %2").arg(AFileName, File.errorString()));
}

} // namespace Quarvel
