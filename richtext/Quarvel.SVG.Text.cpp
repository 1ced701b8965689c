// SVG text: characters laid out once at size 100, turned into outlines cached by the document, then
// placed, anchored, scaled and (on a path) rotated, and drawn like any shape.

#include "richtext/Quarvel.SVG.Internal.h"

#include "framework/PathData.h"
#include "framework/TextLayout.h"

#include <cmath>
#include <list>
#include <numbers>
#include <unordered_map>

namespace Quarvel {

using namespace fw;
using namespace Qt::StringLiterals;
using namespace SVG;

namespace {

// The size every run is laid out at; placed runs scale from it.
constexpr float RunSize = 100;

// Only these four characters collapse; a no-break space is kept as text.
bool IsWhite(QChar C)
{
    return C == u' ' || C == u'\t' || C == u'\r' || C == u'\n';
}

// Laying text out and turning its glyphs into outlines through the font's hinting program is most
// of a first draw, and icons repeat the same few words in the same few fonts: runs are kept across
// documents, the least recently used dropped first, within a count and a number of path points.
class TSharedTextRuns {
public:
    // A hit moves the key to the front of the order. Splicing a list node keeps its iterator
    // valid, so Place needs no update.
    std::shared_ptr<const TSVGTextRun> Find(const QString& Key)
    {
        const auto It = FRuns.find(Key);
        if (It == FRuns.end())
            return nullptr;
        FOrder.splice(FOrder.begin(), FOrder, It->second.Place);
        return It->second.Run;
    }

    // Expects a run that is not null. A key that is already present keeps its old run and its
    // place in the order.
    void Insert(const QString& Key, std::shared_ptr<const TSVGTextRun> Run)
    {
        const int64_t Points = Run->Path->Count();
        // One run that would take much of the budget would only push everything else out.
        if (Points > MaxSharedTextPoints / 8 || FRuns.count(Key))
            return;
        FOrder.push_front(Key);
        FRuns.emplace(Key, TEntry { std::move(Run), FOrder.begin() });
        FPoints += Points;
        // The new run is at the front and holds at most an eighth of the point limit, so older
        // runs go first. A dropped run lives on for as long as a document still shares it.
        while (int32_t(FRuns.size()) > MaxSharedTextRuns || FPoints > MaxSharedTextPoints) {
            const auto Oldest = FRuns.find(FOrder.back());
            // The points are subtracted before the entry is erased, and the key is popped last
            // because it was needed to find the entry. FRuns, FOrder and FPoints must always
            // describe the same set of runs.
            FPoints -= Oldest->second.Run->Path->Count();
            FRuns.erase(Oldest);
            FOrder.pop_back();
        }
    }

    int32_t Count() const { return int32_t(FRuns.size()); }

    void Clear()
    {
        FRuns.clear();
        FOrder.clear();
        FPoints = 0;
    }

private:
    struct TEntry {
        std::shared_ptr<const TSVGTextRun> Run;
        std::list<QString>::iterator Place;
    };
    std::unordered_map<QString, TEntry> FRuns;
    // Most recently used first.
    std::list<QString> FOrder;
    int64_t FPoints = 0;
};

TSharedTextRuns& SharedRuns()
{
    static TSharedTextRuns Runs;
    return Runs;
}

} // namespace

int32_t SVG::SharedTextRunCount()
{
    return SharedRuns().Count();
}

void SVG::ClearSharedTextRuns()
{
    SharedRuns().Clear();
}

// Rounds a numeric weight to the nearest named one, with limits halfway between neighbours: 449 is
// still Regular and 450 is Medium. PrepareLayout compares the result with Semibold, so the
// enumerators have to rise with the weight.
TSVGFontWeight SVG::ToFontWeight(int32_t Weight)
{
    if (Weight < 150)
        return TSVGFontWeight::Thin;
    if (Weight < 250)
        return TSVGFontWeight::UltraLight;
    if (Weight < 325)
        return TSVGFontWeight::Light;
    if (Weight < 375)
        return TSVGFontWeight::SemiLight;
    if (Weight < 450)
        return TSVGFontWeight::Regular;
    if (Weight < 550)
        return TSVGFontWeight::Medium;
    if (Weight < 650)
        return TSVGFontWeight::Semibold;
    if (Weight < 750)
        return TSVGFontWeight::Bold;
    if (Weight < 850)
        return TSVGFontWeight::UltraBold;
    if (Weight < 950)
        return TSVGFontWeight::Black;
    return TSVGFontWeight::UltraBlack;
}

// Uses the named weight rather than the number, so styles with weights 400 and 420 share one key
// and with it their cached baseline and runs.
QString SVG::FontKey(const TSVGStyle& Style)
{
    return Style.FontFamily + u'|' + QString::number(int(ToFontWeight(Style.FontWeight))) + u'|'
        + (Style.FontItalic ? u'i' : u'n');
}

// Position attributes may hold a list of numbers; only the first is used, so "10 20 30" gives 10.
// Empty text, or text with separators only, gives Default.
float SVG::ParseFirstLength(const QString& Text, float Reference, float Default)
{
    const qsizetype N = Text.size();
    qsizetype P = 0;
    while (P < N && IsSeparator(Text[P]))
        ++P;
    if (P >= N)
        return Default;
    qsizetype E = P;
    while (E < N && !IsSeparator(Text[E]))
        ++E;
    return ParseLength(Text.mid(P, E - P), Reference, Default);
}

TTextLayout* TSVGRenderer::GetTextLayout()
{
    if (!FLayout) {
        FLayout = std::make_unique<TTextLayout>(FCanvas);
        // Read before PrepareLayout sets any family, while the layout still has its own default
        // font.
        FDefaultFamily = FLayout->Font()->Family();
    }
    return FLayout.get();
}

// One layout serves every measurement, so all its settings are made anew for each text. Whatever
// the layout held before is gone after this call.
void TSVGRenderer::PrepareLayout(const TSVGStyle& Style, const QString& Text)
{
    TTextLayout* Layout = GetTextLayout();
    Layout->BeginUpdate();
    TFont* Font = Layout->Font();
    Font->SetFamily(Style.FontFamily.isEmpty() ? FDefaultFamily : Style.FontFamily);
    Font->SetSize(RunSize);
    // The framework's font knows bold and regular only: semibold and heavier draw bold.
    TFontStyles FontStyle;
    if (ToFontWeight(Style.FontWeight) >= TSVGFontWeight::Semibold)
        FontStyle |= TFontStyle::fsBold;
    if (Style.FontItalic)
        FontStyle |= TFontStyle::fsItalic;
    Font->SetStyle(FontStyle);
    Layout->SetWordWrap(false);
    Layout->SetTrimming(TTextTrimming::None);
    Layout->SetHorizontalAlign(TTextAlign::Leading);
    Layout->SetVerticalAlign(TTextAlign::Leading);
    // A fixed origin and the largest size, without wrapping or trimming, make the width and the
    // outline depend on the font and the text alone.
    Layout->SetTopLeft(TPointF(0, 0));
    Layout->SetMaxSize(TTextLayout::MaxLayoutSize);
    Layout->SetText(Text);
    Layout->EndUpdate();
}

// Gives the distance from the top of the layout to the baseline at RunSize, taken from the bottom
// edge of the letter H, which stands on the baseline. When the font yields no outline, 0.8 of the
// text height is used. On a cache miss the layout is left holding "H".
float TSVGRenderer::GetBaseline(const TSVGStyle& Style)
{
    const QString Key = FontKey(Style);
    const auto It = FDoc->FBaselines.constFind(Key);
    if (It != FDoc->FBaselines.constEnd())
        return *It;
    PrepareLayout(Style, QStringLiteral("H"));
    TPathData Outline;
    FLayout->ConvertToPath(Outline);
    const float Baseline = Outline.IsEmpty() ? 0.8f * FLayout->TextHeight() : Outline.GetBounds().Bottom;
    FDoc->FBaselines.insert(Key, Baseline);
    return Baseline;
}

// Looks in the document first, then in the shared cache, and only then makes a new run. The
// document's entry owns a share of the run, so the plain pointer stays good even if the shared
// cache drops it. Null means that this render has used up its new runs.
const TSVGTextRun* TSVGRenderer::GetTextRun(const TSVGStyle& Style, const QString& Text)
{
    // The default family is spelt out: the key must name the same font in every document.
    GetTextLayout();
    const QString Key
        = (Style.FontFamily.isEmpty() ? FDefaultFamily : QString()) + FontKey(Style) + QChar(u'\0') + Text;
    // With an empty family, FontKey starts with the bar, so the default name put in front gives
    // the same key as a style that names that font. The zero character separates the font part
    // from the text.
    const auto It = FDoc->FTextRuns.find(Key);
    if (It != FDoc->FTextRuns.end())
        return It->second.get();
    std::shared_ptr<const TSVGTextRun> Run = SharedRuns().Find(Key);
    if (!Run) {
        // Laying text out is the expensive step; one render makes a bounded number of new outlines.
        if (++FTextRunsMade > MaxTextRunsPerRender)
            return nullptr;
        Run = MakeTextRun(Style, Text);
        SharedRuns().Insert(Key, Run);
    }
    const TSVGTextRun* Result = Run.get();
    FDoc->FTextRuns.emplace(Key, std::move(Run));
    return Result;
}

std::shared_ptr<const TSVGTextRun> TSVGRenderer::MakeTextRun(const TSVGStyle& Style, const QString& Text)
{
    auto Run = std::make_shared<TSVGTextRun>();
    PrepareLayout(Style, QStringLiteral("HH"));
    const float W1 = FLayout->TextWidth();
    // Measured between two letters, so that leading and trailing spaces count.
    PrepareLayout(Style, u'H' + Text + u'H');
    const float W2 = FLayout->TextWidth();
    // The two letters cancel out: if "HH" is 140 wide and "H", a space and "H" are 165 wide, the
    // space advances by 25. A negative difference becomes 0.
    Run->Advance = std::max(0.0f, W2 - W1);
    PrepareLayout(Style, Text);
    FLayout->ConvertToPath(*Run->Path);
    // Moves the outline so that the baseline lies at y = 0, which lets FlushChunk place it
    // directly at the text's y. This has to follow ConvertToPath, because GetBaseline may put
    // another text into the layout.
    Run->Path->Translate(0, -GetBaseline(Style));
    return Run;
}

// Sets the pen and the white-space state for a whole text element, then collects its runs in
// chunks. A chunk is drawn only once its width is known, since the anchor shifts it by that width.
void TSVGRenderer::DrawText(TSVGNode* Element, const TSVGStyle& Style, const TMatrix& Matrix, int32_t Depth)
{
    FTextX = ParseFirstLength(Element->Attr(QStringLiteral("x")), FViewport.Width, 0)
        + ParseFirstLength(Element->Attr(QStringLiteral("dx")), FViewport.Width, 0);
    FTextY = ParseFirstLength(Element->Attr(QStringLiteral("y")), FViewport.Height, 0)
        + ParseFirstLength(Element->Attr(QStringLiteral("dy")), FViewport.Height, 0);
    FSpacePending = false;
    FTextStarted = false;
    FPathMode = false;
    // Must come after the pen is set, because the chunk remembers FTextX as its start.
    StartChunk(Style.TextAnchor);
    DrawTextContent(Element, Style, Matrix, Depth);
    FlushChunk(Matrix);
}

void TSVGRenderer::DrawTextContent(TSVGNode* Element, const TSVGStyle& Style, const TMatrix& Matrix, int32_t Depth)
{
    if (Depth > MaxDrawDepth)
        return;
    for (const auto& ChildPtr : Element->Children) {
        TSVGNode* Child = ChildPtr.get();
        const QString& Tag = Child->Tag;
        if (Tag == "#text"_L1) {
            AppendCollapsedText(Child->Text, Style);
            continue;
        }
        if (Tag != "tspan"_L1 && Tag != "a"_L1 && Tag != "textpath"_L1)
            continue;
        // Each child works on its own copy of the style, so its changes don't reach the siblings
        // after it.
        TSVGStyle ChildStyle = Style;
        bool Displayed = true;
        ComputeStyle(FDoc->StyleSheet(), Child, ChildStyle, Displayed, &FCascadeBudget);
        if (!Displayed)
            continue;
        if (Tag == "textpath"_L1) {
            // There is only one set of path points, so a path inside a path is skipped.
            if (!FPathMode)
                DrawTextPath(Child, ChildStyle, Matrix, Depth + 1);
        } else if (Tag == "tspan"_L1) {
            if (!FPathMode && (Child->HasAttr(QStringLiteral("x")) || Child->HasAttr(QStringLiteral("y")))) {
                // The text collected so far is drawn before the pen jumps, as its width is the
                // distance the pen has moved since the chunk began.
                FlushChunk(Matrix);
                FSpacePending = false;
                FTextX = ParseFirstLength(Child->Attr(QStringLiteral("x")), FViewport.Width, FTextX);
                FTextY = ParseFirstLength(Child->Attr(QStringLiteral("y")), FViewport.Height, FTextY);
            }
            // On a path these offsets count as well: dx moves along the path and dy moves away
            // from it, because FlushChunk turns the y offset together with the glyph.
            FTextX += ParseFirstLength(Child->Attr(QStringLiteral("dx")), FViewport.Width, 0);
            FTextY += ParseFirstLength(Child->Attr(QStringLiteral("dy")), FViewport.Height, 0);
            if (!FPathMode && (Child->HasAttr(QStringLiteral("x")) || Child->HasAttr(QStringLiteral("y"))))
                StartChunk(ChildStyle.TextAnchor);
            DrawTextContent(Child, ChildStyle, Matrix, Depth + 1);
        } else {
            DrawTextContent(Child, ChildStyle, Matrix, Depth + 1);
        }
    }
}

// Flattens the path into points with running lengths, then draws the content with the pen
// measuring distance along the path. A path given directly in the element is preferred to a
// referenced shape. If no usable path results, the content isn't drawn.
void TSVGRenderer::DrawTextPath(TSVGNode* Element, const TSVGStyle& Style, const TMatrix& Matrix, int32_t Depth)
{
    FlushChunk(Matrix);
    TPathData Path;
    if (Element->HasAttr(QStringLiteral("path"))) {
        ParsePathData(Element->Attr(QStringLiteral("path")), Path);
    } else {
        const TSVGNode* Target = FDoc->FindId(ExtractUrlId(Element->Attr(QStringLiteral("href"))));
        if (!Target || !BuildShapePath(Target, Path))
            return;
        if (Target->HasAttr(QStringLiteral("transform")))
            Path.ApplyMatrix(ParseTransform(Target->Attr(QStringLiteral("transform"))));
    }
    if (Path.IsEmpty())
        return;
    // Flattened at a fixed scale, so that the tolerance means the same for tiny and huge paths.
    const TRectF Bounds = Path.GetBounds();
    const float Divisor = std::max(0.001f, std::max(Bounds.Width(), Bounds.Height()));
    // Scales the longer side to 1000 before flattening. For a path 20 units wide the factor is 50,
    // so the tolerance of 0.5 amounts to 0.01 of its own units; the points are divided by the
    // factor again below.
    const float Factor = 1000 / Divisor;
    if (!std::isfinite(Factor))
        return;
    Path.Scale(Factor, Factor);
    TPolygon Polygon;
    Path.FlattenToPolygon(Polygon, 0.5f);
    FPathPoints.clear();
    for (const TPointF& P : Polygon) {
        if (IsPolygonBreak(P)) {
            // Only the first piece of the path that has points carries text; breaks before it are
            // passed over.
            if (!FPathPoints.isEmpty())
                break;
            continue;
        }
        FPathPoints.append(TPointF(P.X / Factor, P.Y / Factor));
    }
    if (FPathPoints.size() <= 1)
        return;
    // Each entry is the distance from the first point to the point of the same index: (0,0),
    // (3,4), (3,10) give 0, 5, 11. The values never fall, which the search in PointAtLength
    // depends on.
    FPathLengths.clear();
    FPathLengths.reserve(FPathPoints.size());
    float Total = 0;
    FPathLengths.append(0);
    for (qsizetype I = 1; I < FPathPoints.size(); ++I) {
        Total += FPathPoints[I].Distance(FPathPoints[I - 1]);
        FPathLengths.append(Total);
    }
    FPathStart = ParseLength(Element->Attr(QStringLiteral("startoffset")).trimmed(), Total, 0);
    const float SavedX = FTextX, SavedY = FTextY;
    const int32_t SavedAnchor = FChunkAnchor;
    // Runs when the function ends, after the last FlushChunk, which still needs path mode. The pen
    // goes back to where it stood before the path, and it is set before StartChunk because the new
    // chunk begins there.
    struct TRestore {
        TSVGRenderer* R;
        float X, Y;
        int32_t Anchor;
        ~TRestore()
        {
            R->FPathMode = false;
            R->FTextX = X;
            R->FTextY = Y;
            R->StartChunk(Anchor);
        }
    } Restore { this, SavedX, SavedY, SavedAnchor };
    FPathMode = true;
    FTextX = 0;
    FTextY = 0;
    StartChunk(Style.TextAnchor);
    DrawTextContent(Element, Style, Matrix, Depth);
    FlushChunk(Matrix);
}

// Turns each stretch of white space into one space and drops it at the start of the text. The
// state outlives the call, so "a " followed by a tspan with " b" gives a single space, which is
// placed with the b. A space that nothing follows is never drawn.
void TSVGRenderer::AppendCollapsedText(const QString& Text, const TSVGStyle& Style)
{
    QString Result;
    Result.reserve(Text.size());
    for (const QChar C : Text) {
        if (IsWhite(C)) {
            if (FTextStarted)
                FSpacePending = true;
            continue;
        }
        if (FSpacePending) {
            Result.append(u' ');
            FSpacePending = false;
        }
        Result.append(C);
        FTextStarted = true;
    }
    PlaceText(Result, Style);
}

void TSVGRenderer::PlaceText(const QString& Text, const TSVGStyle& Style)
{
    // Written as a negated comparison so that a NaN size is turned away too.
    if (Text.isEmpty() || !(Style.FontSize > 0))
        return;
    const float Scale = Style.FontSize / RunSize;
    auto Place = [&](const QString& Piece) {
        const TSVGTextRun* Run = GetTextRun(Style, Piece);
        // Without a run, nothing is placed and the piece takes up no width.
        if (!Run)
            return 0.0f;
        const float Advance = Run->Advance * Scale;
        FChunk.push_back({ Run, FTextX, FTextY, Scale, Advance, Style });
        return Advance;
    };
    // With letter spacing, or on a path where every glyph has its own angle, the text is placed
    // character by character. A surrogate pair stays together, since half of it is no character.
    if (Style.LetterSpacing != 0 || FPathMode) {
        const qsizetype N = Text.size();
        for (qsizetype I = 0; I < N; ++I) {
            qsizetype Len = 1;
            if (Text[I].isHighSurrogate() && I + 1 < N)
                Len = 2;
            FTextX += Place(Text.mid(I, Len)) + Style.LetterSpacing;
            I += Len - 1;
        }
    } else {
        FTextX += Place(Text);
    }
}

// Drops collected runs without drawing them, so FlushChunk has to come first wherever some may be
// waiting.
void TSVGRenderer::StartChunk(int32_t Anchor)
{
    FChunk.clear();
    FChunkStartX = FTextX;
    FChunkAnchor = Anchor;
}

void TSVGRenderer::FlushChunk(const TMatrix& Matrix)
{
    const float Width = FTextX - FChunkStartX;
    // For a chunk 80 wide, the middle anchor shifts it by -40 and the end anchor by -80.
    const float Shift = FChunkAnchor == 1 ? -Width / 2 : (FChunkAnchor == 2 ? -Width : 0);
    for (const TSVGPlacedRun& Placed : FChunk) {
        // A run of spaces has no outline; its advance has already moved the pen.
        if (Placed.Run->Path->IsEmpty())
            continue;
        TMatrix Glyph;
        if (!FPathMode) {
            Glyph = TMatrix::CreateScaling(Placed.Scale, Placed.Scale)
                * TMatrix::CreateTranslation(Placed.X + Shift, Placed.Y);
        } else {
            TPointF Point;
            float Angle = 0;
            // The glyph is placed by its middle: with a path start of 10, no shift, X = 20 and an
            // advance of 8, the distance is 34. Glyphs whose middle falls before the start or
            // beyond the end of the path are left out.
            if (!PointAtLength(FPathStart + Shift + Placed.X + Placed.Advance / 2, Point, Angle))
                continue;
            // Applied from left to right: scale to the font size, move the middle of the glyph to
            // the origin, turn it to the path's direction, then carry it to the point. Turning
            // before centring would swing the glyph around its left edge.
            Glyph = TMatrix::CreateScaling(Placed.Scale, Placed.Scale)
                * TMatrix::CreateTranslation(-Placed.Advance / 2, Placed.Y)
                * TMatrix::CreateRotation(float(double(Angle) * std::numbers::pi / 180))
                * TMatrix::CreateTranslation(Point.X, Point.Y);
        }
        // The cached outline is shared with other placements and documents, so the matrix is
        // applied to a copy.
        TPathData& Copy = ScratchPath(FGlyphPath);
        Copy.AddPath(*Placed.Run->Path);
        Copy.ApplyMatrix(Glyph);
        DrawShape(Copy, Placed.Style, Matrix);
    }
    FChunk.clear();
    // The next chunk begins at the pen, so text already drawn doesn't count towards its width.
    FChunkStartX = FTextX;
}

bool TSVGRenderer::PointAtLength(float Distance, TPointF& Point, float& Angle) const
{
    // The negated comparison also rejects a NaN distance. At least two points are needed for a
    // segment to exist.
    const qsizetype N = FPathPoints.size();
    if (N < 2 || !(Distance >= 0) || Distance > FPathLengths.last())
        return false;
    // The last segment whose start lies at or before the distance.
    qsizetype Lo = 0, Hi = N - 2;
    while (Lo < Hi) {
        // Rounded up, because with Hi = Lo + 1 a middle rounded down would be Lo again and the
        // loop would never end.
        const qsizetype Mid = (Lo + Hi + 1) / 2;
        if (FPathLengths[Mid] <= Distance)
            Lo = Mid;
        else
            Hi = Mid - 1;
    }
    const TPointF& A = FPathPoints[Lo];
    const TPointF& B = FPathPoints[Lo + 1];
    const float SegLength = FPathLengths[Lo + 1] - FPathLengths[Lo];
    // With lengths 0, 5, 11 and a distance of 8, the second segment is found and T is (8 - 5) / 6
    // = 0.5. A segment without length uses its first point, which avoids dividing by zero.
    const float T = SegLength > 0 ? (Distance - FPathLengths[Lo]) / SegLength : 0;
    Point = TPointF(A.X + (B.X - A.X) * T, A.Y + (B.Y - A.Y) * T);
    // The direction of the segment in degrees; FlushChunk turns it back into radians.
    Angle = float(std::atan2(double(B.Y - A.Y), double(B.X - A.X)) * 180 / std::numbers::pi);
    return true;
}

} // namespace Quarvel
