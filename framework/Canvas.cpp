/*
 * Draws shapes, text and bitmaps through QPainter from fill, stroke and font objects that count
 * their own changes. A setter that alters a value raises the object's version and tells its
 * listeners; the canvas compares that version with the one its cache was built from and converts
 * to QBrush, QPen or QFont again when they differ. Drawing calls take effect between BeginScene
 * and EndScene, which nest by a counter, and do nothing outside them, while text can be measured
 * at any time. SaveState copies the drawing state into a pooled slot, and RestoreState puts it
 * back together with whatever was saved later.
 */
#include "framework/Canvas.h"

#include "framework/Bitmap.h"
#include "framework/PathData.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QLinearGradient>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QRadialGradient>
#include <QStaticText>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <optional>

namespace fw {

namespace {

QColor ToQColor(TAlphaColor C)
{
    // fromRgba keeps the alpha in the top byte; building a QColor from the plain number would make
    // it opaque.
    return QColor::fromRgba(C);
}

// Families the components name that are not installed here map to installed faces of close
// metrics, so that captions sized for them still fit: a wider fallback would clip them. Qt asks
// the substitutes only when the family itself is missing.
void InstallFontSubstitutes()
{
    QFont::insertSubstitution(QStringLiteral("Segoe UI"), QStringLiteral("Open Sans"));
    QFont::insertSubstitution(QStringLiteral("Segoe UI Emoji"), QStringLiteral("Noto Color Emoji"));
    QFont::insertSubstitution(QStringLiteral("Calibri"), QStringLiteral("Carlito")); // same metrics
}
// Runs while the application object is being constructed, so the substitutes are in place before
// any caption is laid out.
Q_COREAPP_STARTUP_FUNCTION(InstallFontSubstitutes)

QRectF ToQRect(const TRectF& R)
{
    // A rectangle with swapped edges still gets a positive size: Left 10 and Right 4 give x 4 and
    // width 6.
    return QRectF(QPointF(R.Left, R.Top), QPointF(R.Right, R.Bottom)).normalized();
}

QTransform ToQTransform(const TMatrix& M)
{
    // Both use row vectors with the translation in the third row.
    return QTransform(M.m11, M.m12, M.m13, M.m21, M.m22, M.m23, M.m31, M.m32, M.m33);
}

float Clamp01(float V)
{
    return V > 1 ? 1 : (V > 0 ? V : 0); // NaN counts as 0
}

// Points at one offset make a hard edge between the colours before and after it, but Qt keeps only
// the last stop at any one position. Each later stop moves up by the smallest step (and, at 1,
// the earlier ones down), which keeps the edge as sharp as the colour table can show it.
void SeparateEqualStops(QGradientStops& Stops)
{
    // Needs stops in ascending order. The test is "not above" rather than "equal" because the stop
    // before may just have been moved: of three stops at 0.5 the second goes one step up, and the
    // third, now below it, goes two. Aiming at 2.0 lets a stop pass 1 for the moment.
    for (qsizetype I = 1; I < Stops.size(); ++I)
        if (Stops[I].first <= Stops[I - 1].first)
            Stops[I].first = std::nextafter(Stops[I - 1].first, 2.0);
    // The stops now rise strictly, so the last is the largest, and if it is within range all are.
    // The list must not be empty here; the caller passes at least two stops.
    if (Stops.last().first <= 1)
        return;
    // Stops pushed past 1 are brought back from the end. With 0.2, 1 and 1 the last returns to
    // exactly 1, the middle one drops one step below it, and the walk stops at 0.2, which is
    // already lower.
    Stops.last().first = 1;
    for (qsizetype I = Stops.size() - 2; I >= 0 && Stops[I].first >= Stops[I + 1].first; --I)
        Stops[I].first = std::nextafter(Stops[I + 1].first, -1.0);
}

// Gradients are built in object coordinates, so one cached QBrush serves every shape: Qt maps
// (0,0)-(1,1) onto the bounds of whatever is filled, which is what the relative start and stop
// positions mean.
QBrush MakeGradientBrush(const TGradient& G)
{
    QGradientStops Stops;
    Stops.reserve(G.Count());
    for (const TGradientPoint& P : G.Points())
        Stops.append({ std::clamp(double(P.Offset), 0.0, 1.0), ToQColor(P.Color) });
    // The sort has to be stable: for points that share an offset, their order in the list decides
    // which colour lies before the hard edge and which after it.
    std::stable_sort(
        Stops.begin(), Stops.end(), [](const QGradientStop& A, const QGradientStop& B) { return A.first < B.first; });
    if (Stops.isEmpty())
        return QBrush(Qt::NoBrush);
    // A single point has nothing to blend with and becomes a plain colour; this also keeps the
    // list passed on at two stops or more.
    if (Stops.size() == 1)
        return QBrush(Stops.first().second);
    SeparateEqualStops(Stops);
    // Colours mix as straight values, as InterpolateColor does, not premultiplied.
    if (G.Style() == TGradientStyle::Radial) {
        // Centre and radius are fixed at half the bounds, so the last colour is reached at the
        // middle of each side and fills the corners. The start and stop positions play no part in
        // a radial gradient.
        QRadialGradient R(0.5, 0.5, 0.5);
        R.setCoordinateMode(QGradient::ObjectMode);
        R.setInterpolationMode(QGradient::ComponentInterpolation);
        R.setStops(Stops);
        return QBrush(R);
    }
    QLinearGradient L(G.StartPosition().X, G.StartPosition().Y, G.StopPosition().X, G.StopPosition().Y);
    L.setCoordinateMode(QGradient::ObjectMode);
    L.setInterpolationMode(QGradient::ComponentInterpolation);
    L.setStops(Stops);
    return QBrush(L);
}

QBrush MakeQBrush(const TBrush& B)
{
    // A NoBrush result means there is nothing to paint with; PrepareFill, PrepareStroke and
    // FillText test for it and skip the drawing.
    switch (B.Kind()) {
    case TBrushKind::Solid:
        return QBrush(ToQColor(B.Color()));
    case TBrushKind::Gradient:
        return MakeGradientBrush(*B.Gradient());
    case TBrushKind::Bitmap: {
        const TBitmap* Bmp = B.Bitmap()->Bitmap();
        if (!Bmp || Bmp->IsEmpty())
            return QBrush(Qt::NoBrush);
        // The texture brush has no transform yet. For fills, PrepareFill places and scales a copy
        // of it for each shape.
        return QBrush(Bmp->Image());
    }
    case TBrushKind::None:
        break;
    }
    return QBrush(Qt::NoBrush);
}

QPen MakeQPen(const TStrokeBrush& S, const QBrush& Brush)
{
    // Thickness is in the canvas's own units, so it scales with the matrix. Any cap other than
    // Round becomes flat.
    QPen Pen(Brush, S.Thickness(), Qt::SolidLine, S.Cap() == TStrokeCap::Round ? Qt::RoundCap : Qt::FlatCap);
    switch (S.Join()) {
    case TStrokeJoin::Miter:
        Pen.setJoinStyle(Qt::MiterJoin);
        break;
    case TStrokeJoin::Round:
        Pen.setJoinStyle(Qt::RoundJoin);
        break;
    case TStrokeJoin::Bevel:
        Pen.setJoinStyle(Qt::BevelJoin);
        break;
    }
    const QList<float>& Dash = S.DashArray();
    if (S.Dash() != TStrokeDash::Solid && !Dash.isEmpty()) {
        // Qt wants an even number of positive entries in pen widths, as our arrays are; an odd
        // array repeats itself, as SVG does.
        QList<qreal> Pattern;
        // One entry that is not finite rejects the whole pattern, and the line is then drawn
        // solid.
        bool Valid = true;
        // Two passes for an odd count: 2, 1, 3 becomes 2, 1, 3, 2, 1, 3, so dashes and gaps swap
        // roles in the second half.
        for (int Pass = 0; Pass < (Dash.size() % 2 ? 2 : 1); ++Pass)
            for (float D : Dash) {
                Valid = Valid && std::isfinite(D);
                // Zero and negative lengths are raised to a thousandth of the pen width to satisfy
                // Qt's demand for positive entries.
                Pattern.append(std::max(qreal(D), qreal(1e-3)));
            }
        if (Valid) {
            // Setting a pattern also turns the pen's style into a custom dash, which is why it can
            // be created as a solid line above.
            Pen.setDashPattern(Pattern);
            if (std::isfinite(S.DashOffset()))
                Pen.setDashOffset(S.DashOffset());
        }
    }
    return Pen;
}

bool IsSingleLine(const QString& Text)
{
    // A tab is counted here along with the line and paragraph breaks, so text with any of them
    // takes the full drawText route in FillText.
    for (QChar C : Text)
        if (C == u'\n' || C == u'\r' || C == u'\t' || C == QChar(0x2028) || C == QChar(0x2029))
            return false;
    return true;
}

bool OnMainThread()
{
    // Without an application object the answer is false, which sends FillText past the shared text
    // cache.
    const QCoreApplication* App = QCoreApplication::instance();
    return App && QThread::currentThread() == App->thread();
}

// Text and font settle the shaped result. Colour, opacity and position are left out because the
// painter supplies them when the text is drawn, so one entry serves them all.
struct TStaticTextKey {
    QString Text;
    QFont Font;
    bool operator==(const TStaticTextKey&) const = default;
};

// QHash finds this by argument type. It must hash nothing that the comparison ignores, or equal
// keys could land in different buckets.
size_t qHash(const TStaticTextKey& Key, size_t Seed)
{
    return qHashMulti(Seed, Key.Text, Key.Font);
}

// Shaped single-line texts, shared by every canvas (forms may make a canvas per paint). Only the
// main thread uses it; bitmaps painted elsewhere shape their text each time. The cache is simply
// emptied when it grows large.
const QStaticText& CachedStaticText(const QString& Text, const QFont& Font)
{
    // There is no lock, hence the main thread rule. The returned reference holds until the next
    // call, which may clear the table or move its entries, so use it at once as FillText does.
    static QHash<TStaticTextKey, QStaticText> Cache;
    TStaticTextKey Key { Text, Font };
    auto It = Cache.find(Key);
    if (It != Cache.end())
        return *It;
    if (Cache.size() >= 4096)
        Cache.clear();
    QStaticText Static(Text);
    Static.setTextFormat(Qt::PlainText);
    Static.setPerformanceHint(QStaticText::AggressiveCaching);
    // Lays the text out now, for this font and no scaling. The painter must have the same font set
    // when drawing, or Qt lays the text out again.
    Static.prepare(QTransform(), Font);
    return *Cache.insert(std::move(Key), std::move(Static));
}

} // namespace

// ---------------------------------------------------------------- TFont

TFont::TFont() = default;
TFont::~TFont() = default;

// Copies all three fields under a single notification. A source with the same values, the font
// itself included, changes nothing and notifies nobody; a source of another type is left to the
// base class.
void TFont::Assign(TPersistent* Source)
{
    if (auto* Src = qobject_cast<TFont*>(Source)) {
        if (Equals(Src))
            return;
        FFamily = Src->FFamily;
        FSize = Src->FSize;
        FStyle = Src->FStyle;
        Changed();
        return;
    }
    TPersistent::Assign(Source);
}

void TFont::SetFamily(const QString& Value)
{
    if (FFamily == Value)
        return;
    FFamily = Value;
    Changed();
}

void TFont::SetSize(float Value)
{
    if (FSize == Value)
        return;
    FSize = Value;
    Changed();
}

void TFont::SetStyle(TFontStyles Value)
{
    if (FStyle == Value)
        return;
    FStyle = Value;
    Changed();
}

bool TFont::Equals(const TFont* Other) const
{
    return Other && FFamily == Other->FFamily && FSize == Other->FSize && FStyle == Other->FStyle;
}

void TFont::Changed()
{
    // The version is raised and the cached QFont dropped before the handler runs, so a handler
    // that calls ToQFont or draws already gets the new font.
    ++FVersion;
    FQtFont.reset();
    if (FOnChanged)
        FOnChanged(this);
}

// Built on first use and kept until the next change; the reference is invalid once Changed has
// dropped the font.
const QFont& TFont::ToQFont() const
{
    if (FQtFont)
        return *FQtFont;
    // Starting from the application font keeps its settings for everything not set below. An empty
    // family name also means the application's family.
    FQtFont = std::make_unique<QFont>(QGuiApplication::font());
    QFont& F = *FQtFont;
    F.setFamily(FFamily.isEmpty() ? QGuiApplication::font().family() : FFamily);
    // Qt's pixel sizes are whole; sizes below one pixel still draw something.
    const float Size = std::isfinite(FSize) ? std::clamp(FSize, 1.0f, 4096.0f) : DefaultSize;
    // Rounds to the nearest whole pixel: 12.4 gives 12, 12.5 gives 13, and 0.3 has already been
    // raised to 1. A size that is not finite has become the default.
    F.setPixelSize(std::max(1, int(std::lround(Size))));
    F.setBold(FStyle.testFlag(TFontStyle::fsBold));
    F.setItalic(FStyle.testFlag(TFontStyle::fsItalic));
    F.setUnderline(FStyle.testFlag(TFontStyle::fsUnderline));
    F.setStrikeOut(FStyle.testFlag(TFontStyle::fsStrikeOut));
    return F;
}

// ---------------------------------------------------------------- TGradient

TGradient::TGradient()
{
    // A new gradient runs from black to white, so it can be drawn before any point is set.
    FPoints = { { TAlphaColors::Black, 0 }, { TAlphaColors::White, 1 } };
}

TGradient::~TGradient() = default;

void TGradient::Assign(TPersistent* Source)
{
    if (auto* Src = qobject_cast<TGradient*>(Source)) {
        // Equal content returns early, so assigning the same gradient again does not raise the
        // owning brush's version and make the canvas rebuild its QBrush.
        if (Src == this
            || (FPoints == Src->FPoints && FStyle == Src->FStyle && FStartPosition == Src->FStartPosition
                && FStopPosition == Src->FStopPosition))
            return;
        FPoints = Src->FPoints;
        FStyle = Src->FStyle;
        FStartPosition = Src->FStartPosition;
        FStopPosition = Src->FStopPosition;
        Changed();
        return;
    }
    TPersistent::Assign(Source);
}

const TGradientPoint& TGradient::Points(int32_t Index) const
{
    if (Index < 0 || Index >= FPoints.size())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
    return FPoints[Index];
}

void TGradient::SetPoints(const QList<TGradientPoint>& Value)
{
    if (FPoints == Value)
        return;
    FPoints = Value;
    Changed();
}

void TGradient::AddPoint(TAlphaColor Color, float Offset)
{
    FPoints.append({ Color, Offset });
    Changed();
}

void TGradient::SetPoint(int32_t Index, const TGradientPoint& Value)
{
    if (Index < 0 || Index >= FPoints.size())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
    if (FPoints[Index] == Value)
        return;
    FPoints[Index] = Value;
    Changed();
}

void TGradient::ClearPoints()
{
    if (FPoints.isEmpty())
        return;
    FPoints.clear();
    Changed();
}

// The first point in list order, which need not be the one with the lowest offset, since the
// points are kept as added and sorted on a copy where needed.
TAlphaColor TGradient::Color() const
{
    return FPoints.isEmpty() ? TAlphaColors::Null : FPoints.first().Color;
}

void TGradient::SetColor(TAlphaColor Value)
{
    // An empty list first gains a point at offset 0 and then falls through to the common code, so
    // this case notifies too.
    if (FPoints.isEmpty())
        FPoints.append({ Value, 0 });
    else if (FPoints.first().Color == Value)
        return;
    FPoints.first().Color = Value;
    Changed();
}

TAlphaColor TGradient::Color1() const
{
    return FPoints.isEmpty() ? TAlphaColors::Null : FPoints.last().Color;
}

void TGradient::SetColor1(TAlphaColor Value)
{
    // With fewer than two points a new one is added at offset 1, so that the point Color stands
    // for is not overwritten. On an empty list that new point is both the first and the last.
    if (FPoints.size() < 2)
        FPoints.append({ Value, 1 });
    else if (FPoints.last().Color == Value)
        return;
    FPoints.last().Color = Value;
    Changed();
}

// Finds the first pair of neighbouring points whose upper end is not below Offset and mixes their
// colours by channel. Before the first point and after the last the end colours hold. With black
// at 0 and white at 1, an offset of 0.25 gives 63.75, rounded to 64, in red, green and blue.
TAlphaColor TGradient::InterpolateColor(float Offset) const
{
    if (FPoints.isEmpty())
        return TAlphaColors::Null;
    QList<TGradientPoint> Sorted = FPoints;
    std::stable_sort(Sorted.begin(), Sorted.end(), [](auto& A, auto& B) { return A.Offset < B.Offset; });
    // Written as a negated comparison so that NaN ends here as well and yields the first colour.
    if (!(Offset > Sorted.first().Offset))
        return Sorted.first().Color;
    for (qsizetype I = 1; I < Sorted.size(); ++I) {
        const TGradientPoint &A = Sorted[I - 1], &B = Sorted[I];
        // An offset shared by two points stops at the pair that ends in the earlier one and gets
        // its colour; anything just above it starts from the later one.
        if (Offset > B.Offset)
            continue;
        const float T = B.Offset > A.Offset ? (Offset - A.Offset) / (B.Offset - A.Offset) : 1;
        const TAlphaColorRec CA(A.Color), CB(B.Color);
        // The difference is taken in int, so falling channels work: from 200 to 100 at 0.25 gives
        // 175.
        auto Mix = [T](uint8_t X, uint8_t Y) { return uint8_t(std::lround(X + (Y - X) * T)); };
        TAlphaColorRec R;
        R.A = Mix(CA.A, CB.A);
        R.R = Mix(CA.R, CB.R);
        R.G = Mix(CA.G, CB.G);
        R.B = Mix(CA.B, CB.B);
        return R.Color();
    }
    return Sorted.last().Color;
}

void TGradient::SetStyle(TGradientStyle Value)
{
    if (FStyle == Value)
        return;
    FStyle = Value;
    Changed();
}

void TGradient::SetStartPosition(const TPointF& Value)
{
    if (FStartPosition == Value)
        return;
    FStartPosition = Value;
    Changed();
}

void TGradient::SetStopPosition(const TPointF& Value)
{
    if (FStopPosition == Value)
        return;
    FStopPosition = Value;
    Changed();
}

void TGradient::Changed()
{
    // The gradient's own handler runs first and the owning brush's hook second. The hook raises
    // the brush's version, so the first handler still sees the old one.
    if (FOnChanged)
        FOnChanged(this);
    if (FOwnerChanged)
        FOwnerChanged();
}

// ---------------------------------------------------------------- TBrushBitmap

TBrushBitmap::TBrushBitmap()
    : FBitmap(std::make_unique<TBitmap>())
{
    // Changes made directly to the bitmap arrive here as well, and pass through Changed to the
    // owning brush.
    FBitmap->SetOnChange(TNotifyEvent(this, [this](TObject*) { Changed(); }));
}

TBrushBitmap::~TBrushBitmap() = default;

void TBrushBitmap::Assign(TPersistent* Source)
{
    if (auto* Src = qobject_cast<TBrushBitmap*>(Source)) {
        if (Src == this)
            return;
        FBitmap->Assign(Src->FBitmap.get()); // notifies through the bitmap's OnChange
        // Tells listeners a second time when the wrap mode differs too. TBrush::Assign gathers
        // both into one notification for the brush.
        if (FWrapMode != Src->FWrapMode) {
            FWrapMode = Src->FWrapMode;
            Changed();
        }
        return;
    }
    TPersistent::Assign(Source);
}

void TBrushBitmap::SetBitmap(TBitmap* Value)
{
    // The content is copied into the bitmap already held instead of swapping the object, which
    // leaves the OnChange hook from the constructor in place. Null empties it by giving it no
    // size.
    if (Value == FBitmap.get())
        return;
    if (Value)
        FBitmap->Assign(Value);
    else
        FBitmap->SetSize(0, 0);
}

void TBrushBitmap::SetWrapMode(TWrapMode Value)
{
    if (FWrapMode == Value)
        return;
    FWrapMode = Value;
    Changed();
}

void TBrushBitmap::Changed()
{
    // Same order as in TGradient: the own handler first, then the hook of the owning brush.
    if (FOnChanged)
        FOnChanged(this);
    if (FOwnerChanged)
        FOwnerChanged();
}

// ---------------------------------------------------------------- TBrush

TBrush::TBrush(TBrushKind AKind, TAlphaColor AColor)
    : FKind(AKind)
    , FColor(AColor)
    , FDefaultKind(AKind)
    , FDefaultColor(AColor)
    , FGradient(std::make_unique<TGradient>())
    , FBitmap(std::make_unique<TBrushBitmap>())
{
    // Editing a part counts as editing the brush: both hooks lead to TBrush::Changed, so the
    // version covers gradient points and bitmap content as well as kind and colour.
    FGradient->FOwnerChanged = [this] { Changed(); };
    FBitmap->FOwnerChanged = [this] { Changed(); };
}

TBrush::~TBrush()
{
    // The hooks point back at this brush. Clearing them first means a part that notifies while it
    // is being destroyed cannot reach a brush that is half gone.
    FGradient->FOwnerChanged = nullptr;
    FBitmap->FOwnerChanged = nullptr;
}

void TBrush::Assign(TPersistent* Source)
{
    if (auto* Src = qobject_cast<TBrush*>(Source)) {
        if (Src == this)
            return;
        // One notification for the whole copy.
        const uint32_t Before = FVersion;
        // The hooks are set aside while the parts are copied and replaced by ones that just note a
        // change. Otherwise each part could raise the version and run the handler with the brush
        // half copied.
        auto GradientHook = std::move(FGradient->FOwnerChanged);
        auto BitmapHook = std::move(FBitmap->FOwnerChanged);
        bool PartsChanged = false;
        FGradient->FOwnerChanged = [&PartsChanged] { PartsChanged = true; };
        FBitmap->FOwnerChanged = [&PartsChanged] { PartsChanged = true; };
        FGradient->Assign(Src->FGradient.get());
        FBitmap->Assign(Src->FBitmap.get());
        // The real hooks must be back before this method returns, as the temporary ones refer to a
        // local variable. They are back before Changed too, so a handler that edits a part is
        // noticed.
        FGradient->FOwnerChanged = std::move(GradientHook);
        FBitmap->FOwnerChanged = std::move(BitmapHook);
        const bool Changes = PartsChanged || FKind != Src->FKind || FColor != Src->FColor;
        FKind = Src->FKind;
        FColor = Src->FColor;
        // If something has already raised the version during the copy, listeners have been told
        // and are not told twice.
        if (Changes && FVersion == Before)
            Changed();
        return;
    }
    TPersistent::Assign(Source);
}

void TBrush::SetKind(TBrushKind Value)
{
    if (FKind == Value)
        return;
    FKind = Value;
    Changed();
}

void TBrush::SetColor(TAlphaColor Value)
{
    if (FColor == Value)
        return;
    FColor = Value;
    Changed();
}

void TBrush::Changed()
{
    // The canvas's Sync methods compare this number with their own copy. It is raised before the
    // handler runs, so a handler that draws uses the new values.
    ++FVersion;
    if (FOnChanged)
        FOnChanged(this);
}

// ---------------------------------------------------------------- TStrokeBrush

TStrokeBrush::TStrokeBrush(TBrushKind AKind, TAlphaColor AColor)
    : TBrush(AKind, AColor)
{
}

TStrokeBrush::~TStrokeBrush() = default;

void TStrokeBrush::Assign(TPersistent* Source)
{
    if (auto* Src = qobject_cast<TStrokeBrush*>(Source)) {
        if (Src == this)
            return;
        // Compared before copying, as afterwards the two would be equal.
        const bool Own = FThickness != Src->FThickness || FCap != Src->FCap || FJoin != Src->FJoin
            || FDash != Src->FDash || FDashArray != Src->FDashArray || FDashOffset != Src->FDashOffset;
        FThickness = Src->FThickness;
        FCap = Src->FCap;
        FJoin = Src->FJoin;
        FDash = Src->FDash;
        FDashArray = Src->FDashArray;
        FDashOffset = Src->FDashOffset;
        // The base class notifies by itself when kind, colour or parts differ. An unchanged
        // version after it means it stayed silent, and the stroke then reports its own changes, so
        // one Assign gives one notification.
        const uint32_t Before = Version();
        TBrush::Assign(Src);
        if (Own && Version() == Before)
            Changed();
        return;
    }
    // A plain brush gives its colour and kind; the stroke's own settings stay.
    TBrush::Assign(Source);
}

void TStrokeBrush::SetThickness(float Value)
{
    // Negative, infinite and NaN values all become 0, which PrepareStroke treats as no stroke at
    // all.
    Value = std::isfinite(Value) ? std::max(0.0f, Value) : 0.0f;
    if (FThickness == Value)
        return;
    FThickness = Value;
    Changed();
}

void TStrokeBrush::SetCap(TStrokeCap Value)
{
    if (FCap == Value)
        return;
    FCap = Value;
    Changed();
}

void TStrokeBrush::SetJoin(TStrokeJoin Value)
{
    if (FJoin == Value)
        return;
    FJoin = Value;
    Changed();
}

QList<float> TStrokeBrush::DashPreset(TStrokeDash Dash)
{
    switch (Dash) {
    case TStrokeDash::Dash:
        return { 3, 1 };
    case TStrokeDash::Dot:
        return { 1, 1 };
    case TStrokeDash::DashDot:
        return { 3, 1, 1, 1 };
    case TStrokeDash::DashDotDot:
        return { 3, 1, 1, 1, 1, 1 };
    case TStrokeDash::Solid:
    case TStrokeDash::Custom:
        break;
    }
    return {};
}

void TStrokeBrush::SetDash(TStrokeDash Value)
{
    if (FDash == Value)
        return;
    FDash = Value;
    // Choosing Custom keeps the present array and offset, so going from Dash to Custom starts with
    // 3, 1 until SetCustomDash replaces it.
    if (Value != TStrokeDash::Custom) {
        FDashArray = DashPreset(Value);
        FDashOffset = 0;
    }
    Changed();
}

void TStrokeBrush::SetCustomDash(const QList<float>& Dash, float Offset)
{
    if (FDash == TStrokeDash::Custom && FDashArray == Dash && FDashOffset == Offset)
        return;
    FDash = TStrokeDash::Custom;
    FDashArray = Dash;
    FDashOffset = Offset;
    Changed();
}

// ---------------------------------------------------------------- TCanvasSaveState

TCanvasSaveState::TCanvasSaveState()
    : FFill(std::make_unique<TBrush>())
    , FStroke(std::make_unique<TStrokeBrush>())
    , FFont(std::make_unique<TFont>())
{
}

// The scope guard form of the class. It does not hold the state itself but points to a slot in the
// canvas's pool, which is an object of the same class; the canvas must outlive the guard. A null
// canvas gives a guard that does nothing.
TCanvasSaveState::TCanvasSaveState(TCanvas* Canvas)
    : FGuardCanvas(Canvas)
{
    if (FGuardCanvas)
        FSaved = FGuardCanvas->SaveState();
}

TCanvasSaveState::~TCanvasSaveState()
{
    Restore();
}

void TCanvasSaveState::Restore()
{
    if (!FGuardCanvas || !FSaved)
        return;
    FGuardCanvas->RestoreState(FSaved);
    // Makes a second call, such as the destructor's after an explicit Restore, do nothing. Slots
    // are reused, so the old pointer could by then stand for someone else's later save.
    FSaved = nullptr;
}

// ---------------------------------------------------------------- TCanvas

// What the canvas has converted for Qt, keyed by the versions of the objects it came from, so that
// a run of calls with the same brushes converts nothing.
struct TCanvas::TCache {
    uint32_t FillVersion = 0;
    QBrush FillBrush;
    QPen TextPen;
    uint32_t StrokeVersion = 0;
    QPen StrokePen;
    uint32_t FontVersion = 0;
    QFont Font;
    std::optional<QFontMetricsF> Metrics;
    // Transform and opacity the painter had when the scene began. The canvas's own matrix and
    // opacity are combined with these, so drawing into a borrowed painter respects what its owner
    // had set.
    QTransform BaseTransform;
    qreal BaseOpacity = 1;
    // Shared by the rectangle and polygon methods to spare an allocation per call. Each use clears
    // it first, and its content is good until the next such call.
    QPainterPath Scratch;
    QPolygonF ScratchPolygon;
    // True between a PrepareFill that saved the painter for a clip and the FinishBitmapFill that
    // restores it.
    bool BitmapClipSaved = false;
};

TCanvas::TCanvas(QPaintDevice* Device)
    : FDevice(Device)
    , FOwnPainter(std::make_unique<QPainter>())
    , FFill(std::make_unique<TBrush>())
    , FStroke(std::make_unique<TStrokeBrush>())
    , FFont(std::make_unique<TFont>())
    , FCache(std::make_unique<TCache>())
{
    // FPainter is the one used for drawing in both modes; a filled FOwnPainter marks that the
    // canvas begins and ends it itself.
    FPainter = FOwnPainter.get();
}

// The painter belongs to the caller and FOwnPainter stays empty. BeginScene and EndScene then save
// and restore its state instead of beginning and ending it. It must stay alive while a scene is
// open.
TCanvas::TCanvas(QPainter* Painter)
    : FPainter(Painter)
    , FFill(std::make_unique<TBrush>())
    , FStroke(std::make_unique<TStrokeBrush>())
    , FFont(std::make_unique<TFont>())
    , FCache(std::make_unique<TCache>())
{
}

TCanvas::~TCanvas()
{
    // The callback is dropped first so that closing a scene left open does not call out from a
    // canvas being destroyed.
    FOnEndScene = nullptr;
    DeviceReset();
}

bool TCanvas::BeginScene()
{
    // An inner scene just counts and leaves painter, matrix and hints alone. Each call that
    // returned true needs its own EndScene.
    if (FBeginSceneCount > 0) {
        ++FBeginSceneCount;
        return true;
    }
    if (!FPainter)
        return false;
    if (FOwnPainter) {
        // A device without area is turned down before begin, and the count stays at 0, so the
        // drawing calls that follow do nothing.
        if (!FDevice || FDevice->width() <= 0 || FDevice->height() <= 0 || !FOwnPainter->begin(FDevice))
            return false;
        FCache->BaseTransform = QTransform();
        FCache->BaseOpacity = 1;
    } else {
        if (!FPainter->isActive())
            return false;
        // Saved before the hints and matrix are touched, so the matching restore in EndScene hands
        // the painter back as it was.
        FPainter->save();
        FCache->BaseTransform = FPainter->worldTransform();
        FCache->BaseOpacity = FPainter->opacity();
    }
    FPainter->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    // The count has to go up before ApplyMatrix, which does nothing while it is 0. A matrix set
    // before the scene takes effect here.
    ++FBeginSceneCount;
    ApplyMatrix();
    return true;
}

void TCanvas::EndScene()
{
    if (FBeginSceneCount == 0)
        return;
    if (--FBeginSceneCount > 0)
        return;
    // States saved in this scene and not yet restored lose their hold on the painter. On a
    // borrowed painter each of those saves is undone here, so that the last restore below matches
    // the save in BeginScene; an owned painter drops its saves when it ends. The slots stay in
    // use, and restoring one later still brings back brushes, font and matrix.
    for (size_t I = FSavedCount; I-- > 0;)
        if (FSavedStates[I]->FPainterSaved) {
            FSavedStates[I]->FPainterSaved = false;
            if (!FOwnPainter)
                FPainter->restore();
        }
    if (FOwnPainter)
        FOwnPainter->end();
    else if (FPainter->isActive())
        FPainter->restore();
    // Runs after the painter has let go, so the callback can work with the finished device.
    if (FOnEndScene)
        FOnEndScene();
}

void TCanvas::DeviceReset()
{
    if (FBeginSceneCount == 0)
        return;
    // Drops any nesting, so that the one EndScene below closes the outermost scene whatever the
    // depth.
    FBeginSceneCount = 1;
    EndScene();
}

double TCanvas::BaseOpacity() const
{
    // The drawing methods multiply this by their own opacity: a painter at 0.8, a global opacity
    // of 0.5 and a call with 0.5 give 0.2.
    return FCache->BaseOpacity * FGlobalOpacity;
}

void TCanvas::SetGlobalOpacity(float Value)
{
    // A value that is not finite counts as fully opaque rather than hiding everything.
    FGlobalOpacity = std::isfinite(Value) ? std::clamp(Value, 0.0f, 1.0f) : 1.0f;
}

QPainter* TCanvas::Painter() const
{
    return FBeginSceneCount > 0 ? FPainter : nullptr;
}

int32_t TCanvas::Width() const
{
    const QPaintDevice* D = FDevice ? FDevice : (FPainter ? FPainter->device() : nullptr);
    return D ? D->width() : 0;
}

int32_t TCanvas::Height() const
{
    const QPaintDevice* D = FDevice ? FDevice : (FPainter ? FPainter->device() : nullptr);
    return D ? D->height() : 0;
}

float TCanvas::Scale() const
{
    // A positive bitmap scale takes precedence over the pixel ratio of the device.
    if (FBitmapScale > 0)
        return FBitmapScale;
    const QPaintDevice* D = FDevice ? FDevice : (FPainter ? FPainter->device() : nullptr);
    return D ? float(D->devicePixelRatioF()) : 1.0f;
}

void TCanvas::ApplyMatrix()
{
    // With row vectors the left matrix acts first: a canvas matrix moving by 10 over a base that
    // doubles takes x = 1 to 11 and then 22. Swapping the two would give 12.
    if (FBeginSceneCount > 0)
        FPainter->setWorldTransform(ToQTransform(FMatrix) * FCache->BaseTransform);
}

void TCanvas::SetMatrix(const TMatrix& M)
{
    FMatrix = M;
    ApplyMatrix();
}

void TCanvas::MultiplyMatrix(const TMatrix& M)
{
    // M stands on the left and so acts on points before the matrix already set, as a child's
    // placement inside its parent requires.
    SetMatrix(M * FMatrix);
}

TCanvasSaveState* TCanvas::SaveState()
{
    // Slots are kept after use and filled again by later saves, so the pool grows to the deepest
    // nesting reached. They are held by pointer because guards keep their addresses while the
    // vector may move its elements.
    if (FSavedCount == FSavedStates.size())
        FSavedStates.push_back(std::unique_ptr<TCanvasSaveState>(new TCanvasSaveState()));
    TCanvasSaveState* S = FSavedStates[FSavedCount++].get();
    S->FFill->Assign(FFill.get());
    S->FStroke->Assign(FStroke.get());
    S->FFont->Assign(FFont.get());
    // These are the versions of the live objects, not of the copies just made; RestoreTo compares
    // them to see whether anything was changed since.
    S->FFillVersion = FFill->Version();
    S->FStrokeVersion = FStroke->Version();
    S->FFontVersion = FFont->Version();
    S->FMatrix = FMatrix;
    S->FFillRule = FFillRule;
    S->FGlobalOpacity = FGlobalOpacity;
    // Outside a scene there is no painter state to save. The flag keeps saves and restores paired
    // when a scene begins or ends in between.
    S->FPainterSaved = FBeginSceneCount > 0;
    if (S->FPainterSaved)
        FPainter->save();
    return S;
}

void TCanvas::RestoreState(TCanvasSaveState* State)
{
    // A state that is no longer in use, because an outer one has been restored already, is not
    // found and the call is ignored.
    for (size_t I = 0; I < FSavedCount; ++I)
        if (FSavedStates[I].get() == State) {
            RestoreTo(I);
            return;
        }
}

void TCanvas::RestoreTo(size_t Index)
{
    // Unwinds everything saved after the state too, as nested savers would have.
    for (size_t I = FSavedCount; I-- > Index;) {
        TCanvasSaveState* S = FSavedStates[I].get();
        if (S->FPainterSaved && FBeginSceneCount > 0)
            FPainter->restore();
        S->FPainterSaved = false;
    }
    // The slot counts as free from here on but still holds its values, which are read below.
    FSavedCount = Index;
    TCanvasSaveState* S = FSavedStates[Index].get();
    // An untouched brush needs no copy, and its cached QBrush stays good. Assigning raises the
    // version, so an outer state may copy once more than needed, but equal content then notifies
    // nobody.
    if (FFill->Version() != S->FFillVersion)
        FFill->Assign(S->FFill.get());
    if (FStroke->Version() != S->FStrokeVersion)
        FStroke->Assign(S->FStroke.get());
    if (FFont->Version() != S->FFontVersion)
        FFont->Assign(S->FFont.get());
    FFillRule = S->FFillRule;
    FGlobalOpacity = S->FGlobalOpacity;
    // Comes after the painter has been restored, so the world transform set here is the one that
    // stays.
    SetMatrix(S->FMatrix);
}

void TCanvas::IntersectClipRect(const TRectF& ARect)
{
    if (FBeginSceneCount == 0)
        return;
    // The clip can only shrink this way. It widens again when a state saved earlier in the scene
    // is restored or the scene ends.
    FPainter->setClipRect(ToQRect(ARect), Qt::IntersectClip);
}

// Works out, in the current local coordinates, the area where drawing can show, so callers can
// skip what lies outside. Outside a scene, or with a matrix that cannot be inverted such as a
// scale of 0, it is empty.
TRectF TCanvas::VisibleRect() const
{
    if (FBeginSceneCount == 0)
        return TRectF();
    bool Invertible = false;
    const QTransform ToLocal = FPainter->worldTransform().inverted(&Invertible);
    if (!Invertible)
        return TRectF();
    // The window is the device in the painter's own coordinates; where those are device pixels
    // of a scaled image it is larger than what shows, which only draws a little more.
    QRectF Area = ToLocal.mapRect(QRectF(FPainter->window()));
    if (FPainter->hasClipping())
        Area &= FPainter->clipBoundingRect();
    // The update rectangle is in the coordinates from before the canvas matrix, so it is taken
    // back through that matrix alone. With a matrix moving by 100, an update area from 100 to 150
    // covers 0 to 50 here.
    if (!FUpdateRect.IsEmpty())
        Area &= ToQTransform(FMatrix.Inverse()).mapRect(ToQRect(FUpdateRect));
    if (Area.isEmpty())
        return TRectF();
    return TRectF(float(Area.left()), float(Area.top()), float(Area.right()), float(Area.bottom()));
}

void TCanvas::Clear(TAlphaColor AColor)
{
    if (FBeginSceneCount == 0)
        return;
    FPainter->save();
    // The matrix is dropped so that the rectangle covers the whole device however the canvas is
    // moved or scaled. A clip that is set still limits it.
    FPainter->setWorldTransform(QTransform());
    FPainter->setOpacity(1);
    // Source mode replaces the pixels, alpha included. With normal blending a transparent colour
    // would leave the old content visible.
    FPainter->setCompositionMode(QPainter::CompositionMode_Source);
    FPainter->fillRect(QRect(0, 0, Width(), Height()), ToQColor(AColor));
    FPainter->restore();
}

void TCanvas::ClearRect(const TRectF& ARect, TAlphaColor AColor)
{
    if (FBeginSceneCount == 0)
        return;
    // Unlike Clear this keeps the matrix, so ARect is in local coordinates. The save brings back
    // opacity and composition mode afterwards.
    FPainter->save();
    FPainter->setOpacity(1);
    FPainter->setCompositionMode(QPainter::CompositionMode_Source);
    FPainter->fillRect(ToQRect(ARect), ToQColor(AColor));
    FPainter->restore();
}

void TCanvas::SyncFill()
{
    TCache& C = *FCache;
    if (C.FillVersion == FFill->Version())
        return;
    C.FillVersion = FFill->Version();
    C.FillBrush = MakeQBrush(*FFill);
    // Text takes its colour from the fill, not the stroke, so the text pen is built from the same
    // brush.
    C.TextPen = QPen(C.FillBrush, 1);
}

void TCanvas::SyncStroke()
{
    TCache& C = *FCache;
    if (C.StrokeVersion == FStroke->Version())
        return;
    C.StrokeVersion = FStroke->Version();
    C.StrokePen = MakeQPen(*FStroke, MakeQBrush(*FStroke));
}

void TCanvas::SyncFont()
{
    TCache& C = *FCache;
    if (C.FontVersion == FFont->Version())
        return;
    C.FontVersion = FFont->Version();
    C.Font = FFont->ToQFont();
    // The metrics belong to the old font; Metrics builds new ones when next asked.
    C.Metrics.reset();
}

// Sets the painter up for filling one shape. False means there is nothing to draw; after true the
// caller draws and then calls FinishBitmapFill. The negated opacity test also turns NaN away.
bool TCanvas::PrepareFill(const QRectF& Bounds, float AOpacity)
{
    if (FBeginSceneCount == 0 || FFill->Kind() == TBrushKind::None || !(AOpacity > 0))
        return false;
    SyncFill();
    if (FCache->FillBrush.style() == Qt::NoBrush)
        return false;
    FPainter->setPen(Qt::NoPen);
    FPainter->setOpacity(BaseOpacity() * Clamp01(AOpacity));
    if (FFill->Kind() != TBrushKind::Bitmap) {
        FPainter->setBrush(FCache->FillBrush);
        return true;
    }
    // Bitmap brushes start at the shape's top-left corner, so they need the shape's bounds.
    if (Bounds.isEmpty())
        return false;
    // A copy, since the placement below depends on this one shape while the cached brush serves
    // them all.
    QBrush Brush = FCache->FillBrush;
    const QSizeF ImageSize = Brush.textureImage().size();
    QTransform T = QTransform::fromTranslate(Bounds.left(), Bounds.top());
    // Tiles keep their logical size: a bitmap made for a scale of 2 covers half its pixel count.
    const double TileScale = 1.0 / double(FFill->Bitmap()->Bitmap()->BitmapScale());
    switch (FFill->Bitmap()->WrapMode()) {
    case TWrapMode::TileStretch:
        // Scales first and moves second: an image of 50 x 20 on a shape of 100 x 60 is scaled by 2
        // and 3, then shifted to the shape's corner.
        T = QTransform::fromScale(Bounds.width() / ImageSize.width(), Bounds.height() / ImageSize.height()) * T;
        break;
    case TWrapMode::TileOriginal:
        T = QTransform::fromScale(TileScale, TileScale) * T;
        // A texture brush repeats without end, so one tile is cut out with a clip. The save lets
        // FinishBitmapFill take that clip off again.
        FPainter->save();
        FPainter->setClipRect(QRectF(Bounds.topLeft(), ImageSize * TileScale), Qt::IntersectClip);
        FCache->BitmapClipSaved = true;
        break;
    case TWrapMode::Tile:
        T = QTransform::fromScale(TileScale, TileScale) * T;
        break;
    }
    Brush.setTransform(T);
    FPainter->setBrush(Brush);
    return true;
}

void TCanvas::FinishBitmapFill()
{
    // Does nothing unless a clip was saved. Leaving the call out after a fill would keep the clip
    // on and put the painter's saves out of step with its restores.
    if (!FCache->BitmapClipSaved)
        return;
    FCache->BitmapClipSaved = false;
    FPainter->restore();
}

bool TCanvas::PrepareStroke(float AOpacity)
{
    // Thickness 0 has to be stopped here, because Qt draws a pen of width 0 as a line one pixel
    // wide.
    if (FBeginSceneCount == 0 || FStroke->Kind() == TBrushKind::None || !(FStroke->Thickness() > 0) || !(AOpacity > 0))
        return false;
    SyncStroke();
    if (FCache->StrokePen.brush().style() == Qt::NoBrush)
        return false;
    FPainter->setPen(FCache->StrokePen);
    FPainter->setBrush(Qt::NoBrush);
    FPainter->setOpacity(BaseOpacity() * Clamp01(AOpacity));
    return true;
}

void TCanvas::DrawQPath(const QPainterPath& Path, bool Fill, float AOpacity)
{
    if (Fill) {
        // Finding the bounds means walking the path, so it is done just for bitmap brushes;
        // PrepareFill does not look at them for the other kinds.
        const QRectF Bounds = FFill->Kind() == TBrushKind::Bitmap ? Path.boundingRect() : QRectF();
        if (!PrepareFill(Bounds, AOpacity))
            return;
        const Qt::FillRule Rule = FFillRule == TFillRule::NonZero ? Qt::WindingFill : Qt::OddEvenFill;
        if (Path.fillRule() == Rule) {
            FPainter->drawPath(Path);
        } else {
            // The rule is part of the path and the path is the caller's, so a copy takes the
            // canvas's rule.
            QPainterPath Copy = Path;
            Copy.setFillRule(Rule);
            FPainter->drawPath(Copy);
        }
        FinishBitmapFill();
        return;
    }
    if (PrepareStroke(AOpacity))
        FPainter->drawPath(Path);
}

void TCanvas::FillRect(
    const TRectF& ARect, float XRadius, float YRadius, TCorners ACorners, float AOpacity, TCornerType ACornerType)
{
    const QRectF R = ToQRect(ARect);
    // Three routes: square corners when a radius is not positive or no corner is chosen, Qt's own
    // rounded rectangle when all four are plainly round, and a path built corner by corner for the
    // rest.
    if (XRadius <= 0 || YRadius <= 0 || !ACorners) {
        if (!PrepareFill(R, AOpacity))
            return;
        FPainter->drawRect(R);
        FinishBitmapFill();
    } else if (ACorners == AllCorners && ACornerType == TCornerType::Round) {
        if (!PrepareFill(R, AOpacity))
            return;
        FPainter->drawRoundedRect(R, XRadius, YRadius);
        FinishBitmapFill();
    } else {
        FCache->Scratch.clear();
        detail::AppendRectangle(FCache->Scratch, ARect, XRadius, YRadius, ACorners, ACornerType);
        DrawQPath(FCache->Scratch, true, AOpacity);
    }
}

void TCanvas::DrawRect(
    const TRectF& ARect, float XRadius, float YRadius, TCorners ACorners, float AOpacity, TCornerType ACornerType)
{
    const QRectF R = ToQRect(ARect);
    // The same three routes as in FillRect, without bounds, as the stroke's brush is not fitted to
    // the shape.
    if (XRadius <= 0 || YRadius <= 0 || !ACorners) {
        if (PrepareStroke(AOpacity))
            FPainter->drawRect(R);
    } else if (ACorners == AllCorners && ACornerType == TCornerType::Round) {
        if (PrepareStroke(AOpacity))
            FPainter->drawRoundedRect(R, XRadius, YRadius);
    } else {
        FCache->Scratch.clear();
        detail::AppendRectangle(FCache->Scratch, ARect, XRadius, YRadius, ACorners, ACornerType);
        DrawQPath(FCache->Scratch, false, AOpacity);
    }
}

void TCanvas::FillEllipse(const TRectF& ARect, float AOpacity)
{
    const QRectF R = ToQRect(ARect);
    if (!PrepareFill(R, AOpacity))
        return;
    FPainter->drawEllipse(R);
    FinishBitmapFill();
}

void TCanvas::DrawEllipse(const TRectF& ARect, float AOpacity)
{
    if (PrepareStroke(AOpacity))
        FPainter->drawEllipse(ToQRect(ARect));
}

void TCanvas::DrawLine(const TPointF& APt1, const TPointF& APt2, float AOpacity)
{
    if (PrepareStroke(AOpacity))
        FPainter->drawLine(QLineF(APt1.X, APt1.Y, APt2.X, APt2.Y));
}

void TCanvas::DrawArc(const TPointF& Center, const TPointF& Radius, float StartAngle, float SweepAngle, float AOpacity)
{
    // DrawQPath would draw nothing outside a scene anyway; returning here saves building the path.
    if (FBeginSceneCount == 0)
        return;
    TPathData Path;
    Path.AddArc(Center, Radius, StartAngle, SweepAngle);
    DrawQPath(Path.ToQPainterPath(), false, AOpacity);
}

void TCanvas::FillArc(const TPointF& Center, const TPointF& Radius, float StartAngle, float SweepAngle, float AOpacity)
{
    if (FBeginSceneCount == 0)
        return;
    TPathData Path;
    Path.AddArc(Center, Radius, StartAngle, SweepAngle);
    // Closes the outline before filling; DrawArc leaves it open so that just the curve is stroked.
    Path.ClosePath();
    DrawQPath(Path.ToQPainterPath(), true, AOpacity);
}

// Each run of points between break markers becomes one closed sub-path.
static void BuildPolygonPath(const TPolygon& Points, QPainterPath& Path)
{
    Path.clear();
    bool Start = true;
    for (const TPointF& P : Points) {
        if (IsPolygonBreak(P)) {
            // Points A, B, C, a break, then D, E, F make two closed triangles: the break closes
            // the first, and D starts the second with a move instead of a line.
            Path.closeSubpath();
            Start = true;
        } else if (Start) {
            Path.moveTo(P.X, P.Y);
            Start = false;
        } else {
            Path.lineTo(P.X, P.Y);
        }
    }
    // The last run has no break after it and is closed here.
    Path.closeSubpath();
}

void TCanvas::FillPolygon(const TPolygon& Points, float AOpacity)
{
    if (FBeginSceneCount == 0 || Points.isEmpty())
        return;
    QPainterPath& Path = FCache->Scratch;
    BuildPolygonPath(Points, Path);
    // All runs are filled as one path, so where they overlap the canvas's fill rule decides
    // whether a hole appears.
    DrawQPath(Path, true, AOpacity);
}

// The outline is closed too: the stroke includes the edge from the last point of each run back to
// its first.
void TCanvas::DrawPolygon(const TPolygon& Points, float AOpacity)
{
    if (FBeginSceneCount == 0 || Points.isEmpty())
        return;
    QPainterPath& Path = FCache->Scratch;
    BuildPolygonPath(Points, Path);
    DrawQPath(Path, false, AOpacity);
}

void TCanvas::FillPath(const TPathData& APath, float AOpacity)
{
    if (FBeginSceneCount == 0 || APath.IsEmpty())
        return;
    DrawQPath(APath.ToQPainterPath(), true, AOpacity);
}

void TCanvas::DrawPath(const TPathData& APath, float AOpacity)
{
    if (FBeginSceneCount == 0 || APath.IsEmpty())
        return;
    DrawQPath(APath.ToQPainterPath(), false, AOpacity);
}

const QFontMetricsF& TCanvas::Metrics()
{
    // Comes first because it discards metrics of an outdated font. No painter is involved, so
    // measuring works outside a scene.
    SyncFont();
    if (!FCache->Metrics)
        FCache->Metrics.emplace(FCache->Font);
    return *FCache->Metrics;
}

// Leading and Trailing follow the reading direction: with RightToLeft set, Leading selects the
// right flag and Trailing the left one. The vertical choice is not affected.
int TCanvas::TextFlags(bool WordWrap, TFillTextFlags Flags, TTextAlign ATextAlign, TTextAlign AVTextAlign) const
{
    const bool RTL = Flags.testFlag(TFillTextFlag::RightToLeft);
    int Result = WordWrap ? Qt::TextWordWrap : 0;
    switch (ATextAlign) {
    case TTextAlign::Leading:
        Result |= RTL ? Qt::AlignRight : Qt::AlignLeft;
        break;
    case TTextAlign::Center:
        Result |= Qt::AlignHCenter;
        break;
    case TTextAlign::Trailing:
        Result |= RTL ? Qt::AlignLeft : Qt::AlignRight;
        break;
    }
    switch (AVTextAlign) {
    case TTextAlign::Leading:
        Result |= Qt::AlignTop;
        break;
    case TTextAlign::Center:
        Result |= Qt::AlignVCenter;
        break;
    case TTextAlign::Trailing:
        Result |= Qt::AlignBottom;
        break;
    }
    return Result;
}

void TCanvas::FillText(const TRectF& ARect, const QString& AText, bool WordWrap, float AOpacity, TFillTextFlags Flags,
    TTextAlign ATextAlign, TTextAlign AVTextAlign)
{
    if (FBeginSceneCount == 0 || AText.isEmpty() || FFill->Kind() == TBrushKind::None || !(AOpacity > 0))
        return;
    SyncFill();
    SyncFont();
    if (FCache->FillBrush.style() == Qt::NoBrush)
        return;
    FPainter->setPen(FCache->TextPen);
    FPainter->setFont(FCache->Font);
    FPainter->setOpacity(BaseOpacity() * Clamp01(AOpacity));
    const bool RTL = Flags.testFlag(TFillTextFlag::RightToLeft);
    const QRectF R = ToQRect(ARect);
    // The cached route has no wrapping, no reading direction and no line breaks, and its cache has
    // no lock, so all four conditions must hold; other text goes to drawText.
    if (!WordWrap && !RTL && IsSingleLine(AText) && OnMainThread()) {
        // Most text is a short label drawn again every frame: shaped once, then only blitted.
        const QStaticText& Static = CachedStaticText(AText, FCache->Font);
        const QSizeF Size = Static.size();
        // drawStaticText takes just a top-left point, so the alignment is worked out by hand. In a
        // box from 10 with width 100, centred text 40 wide starts at 40. Text 140 wide starts at
        // -10 and sticks out evenly on both sides, as nothing clips it.
        qreal X = R.left(), Y = R.top();
        if (ATextAlign == TTextAlign::Center)
            X += (R.width() - Size.width()) / 2;
        else if (ATextAlign == TTextAlign::Trailing)
            X = R.right() - Size.width();
        if (AVTextAlign == TTextAlign::Center)
            Y += (R.height() - Size.height()) / 2;
        else if (AVTextAlign == TTextAlign::Trailing)
            Y = R.bottom() - Size.height();
        FPainter->drawStaticText(QPointF(X, Y), Static);
        return;
    }
    // Set for this one call and put back to left to right below, so later texts on the same
    // painter are not affected.
    if (RTL)
        FPainter->setLayoutDirection(Qt::RightToLeft);
    FPainter->drawText(R, TextFlags(WordWrap, Flags, ATextAlign, AVTextAlign), AText);
    if (RTL)
        FPainter->setLayoutDirection(Qt::LeftToRight);
}

float TCanvas::TextWidth(const QString& AText)
{
    // A single line is measured by its advance, without a layout. Text with line feeds is laid out
    // in a box so large that it sets no limit, and the widest line counts.
    if (!AText.contains(u'\n'))
        return float(Metrics().horizontalAdvance(AText));
    return float(Metrics().boundingRect(QRectF(0, 0, 1e6, 1e6), 0, AText).width());
}

float TCanvas::TextHeight(const QString& AText)
{
    // A single line has the height of the font whatever it contains, so empty text still measures
    // one line.
    if (!AText.contains(u'\n'))
        return float(Metrics().height());
    return float(Metrics().boundingRect(QRectF(0, 0, 1e6, 1e6), 0, AText).height());
}

// ARect serves both ways: its width limits the lines when WordWrap is set, and it comes back as
// the box the text takes up, placed by the alignment.
void TCanvas::MeasureText(TRectF& ARect, const QString& AText, bool WordWrap, TFillTextFlags Flags,
    TTextAlign ATextAlign, TTextAlign AVTextAlign)
{
    const QRectF R = Metrics().boundingRect(ToQRect(ARect), TextFlags(WordWrap, Flags, ATextAlign, AVTextAlign), AText);
    ARect = TRectF(float(R.left()), float(R.top()), float(R.right()), float(R.bottom()));
}

void TCanvas::DrawBitmap(
    const TBitmap& ABitmap, const TRectF& SrcRect, const TRectF& DstRect, float AOpacity, bool HighSpeed)
{
    if (FBeginSceneCount == 0 || ABitmap.IsEmpty() || !(AOpacity > 0))
        return;
    FPainter->setOpacity(BaseOpacity() * Clamp01(AOpacity));
    // Set both ways on each call, because the hint stays on the painter and an earlier call may
    // have left the other value.
    FPainter->setRenderHint(QPainter::SmoothPixmapTransform, !HighSpeed);
    FPainter->drawImage(ToQRect(DstRect), ABitmap.Image(), ToQRect(SrcRect));
}

// Changes the canvas's fill for good, not for one call; save the state first if the old fill is
// still needed. Setting the same colour again leaves the version alone, so the cached brush is
// used again.
void SetSolidFill(TCanvas* ACanvas, TAlphaColor Color)
{
    ACanvas->Fill()->SetKind(TBrushKind::Solid);
    ACanvas->Fill()->SetColor(Color);
}

void SetSolidStroke(TCanvas* ACanvas, TAlphaColor Color, float Thickness)
{
    TStrokeBrush* Stroke = ACanvas->Stroke();
    Stroke->SetKind(TBrushKind::Solid);
    Stroke->SetColor(Color);
    Stroke->SetThickness(Thickness);
    // Clears a dash left by earlier drawing, along with its array and offset. Cap and join stay as
    // they were.
    Stroke->SetDash(TStrokeDash::Solid);
}

} // namespace fw

#include "moc_Canvas.cpp"
