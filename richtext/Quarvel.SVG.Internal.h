#pragma once
// The insides of the SVG module, shared by its source files and its tests: the value readers, the
// XML reader, the style cascade, the geometry readers and the renderer. Not for other modules.

#include "richtext/Quarvel.SVG.h"

#include "framework/Canvas.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

namespace fw {
class TBrush;
class TPathData;
class TTextLayout;
} // namespace fw

namespace Quarvel::SVG {

// ---------------------------------------------------------------- limits
// The reader and the renderer take outside input; these bound what one document may cost.

/// Elements nested deeper than this end reading, as an unterminated construct does.
inline constexpr int32_t MaxXMLDepth = 1024;
/// Nodes (elements and text pieces) one document may hold; reading stops at the limit.
inline constexpr int32_t MaxXMLNodes = 250000;
/// Attributes kept per element; later ones are read past and dropped. Real documents use a few.
inline constexpr int32_t MaxElementAttributes = 256;
/// Elements one render may draw, references included; later ones are skipped.
inline constexpr int32_t MaxDrawnNodes = 100000;
/// Path points (and path-data characters / 16) one render may build and draw.
inline constexpr int64_t MaxGeometryWork = 8000000;
/// Estimated rasteriser work one render may spend (see RasterWork); about a quarter of a second
/// of antialiased filling. Shapes that would pass it are skipped.
inline constexpr int64_t MaxRasterWork = 60000000;
/// Decoded image pixels one document may hold, all images together (Qt's 256 MB image limit).
inline constexpr int64_t MaxImagePixels = 64LL * 1024 * 1024;
/// Selector tests (a declaration block counting as 8) one render may spend on style sheets.
inline constexpr int64_t MaxCascadeWork = 2000000;
/// Text outlines one render may make; text beyond it is skipped.
inline constexpr int32_t MaxTextRunsPerRender = 4000;
/// Text outlines kept across documents, and the path points they may hold together; the least
/// recently used go first.
inline constexpr int32_t MaxSharedTextRuns = 1024;
inline constexpr int64_t MaxSharedTextPoints = 400000;
/// The depth at which drawing stops.
inline constexpr int32_t MaxDrawDepth = 64;

// ---------------------------------------------------------------- values

bool IsSeparator(QChar C);
/// Reads a number after skipping separators; false (Pos just after the separators) when there is
/// none or its value is not finite.
bool ParseNumber(const QString& Text, qsizetype& Pos, float& Value);
/// Reads one "0" or "1" after skipping separators.
bool ParseFlag(const QString& Text, qsizetype& Pos, bool& Value);
QList<float> ParseNumberList(const QString& Text);
float ParseLength(const QString& Text, float Reference, float Default);
float ParseFraction(const QString& Text, float Default);
void ParseAspectRatio(const QString& Text, int32_t& AlignX, int32_t& AlignY, bool& Slice);
QString ExtractUrlId(const QString& Text);

// ---------------------------------------------------------------- XML

QString DecodeEntities(const QString& S);
std::unique_ptr<TSVGNode> ParseXML(const QString& Text);
/// The rules of one style sheet's text, appended to Rules in order.
void ExtractRules(const QString& Sheet, QList<TSVGRule>& Rules);

// ---------------------------------------------------------------- style

enum class TSVGPaintKind { pkNone, pkColor, pkCurrentColor, pkUrl };

struct TSVGPaint {
    TSVGPaintKind Kind = TSVGPaintKind::pkNone;
    fw::TAlphaColor Color = fw::TAlphaColors::Black;
    QString Ref;
};

struct TSVGStyle {
    TSVGPaint Fill { TSVGPaintKind::pkColor, fw::TAlphaColors::Black, {} };
    TSVGPaint Stroke;
    float StrokeWidth = 1;
    float FillOpacity = 1;
    float StrokeOpacity = 1;
    float Opacity = 1;
    bool EvenOdd = false;
    fw::TStrokeCap Cap = fw::TStrokeCap::Flat;
    fw::TStrokeJoin Join = fw::TStrokeJoin::Miter;
    fw::TAlphaColor Color = fw::TAlphaColors::Black;
    bool Visible = true;
    QList<float> Dash;
    float DashOffset = 0;
    QString FontFamily;
    float FontSize = 16;
    int32_t FontWeight = 400;
    bool FontItalic = false;
    int32_t TextAnchor = 0;
    float LetterSpacing = 0;
};

/// A document's style-sheet rules ready for the cascade: each rule's selector list read once, and
/// the rules filed under the id, class or tag that one of their selectors needs, so that an element
/// meets only the rules that may match it.
class TSVGStyleSheet {
public:
    void Build(const QList<TSVGRule>& Rules);
    void Clear();

    struct TEntry {
        QStringList Selectors;
        QString Declarations;
    };
    std::vector<TEntry> Entries;
    // Rule indexes, ascending.
    QHash<QString, std::vector<int32_t>> ById;
    QHash<QString, std::vector<int32_t>> ByClass;
    /// Keys in lower case.
    QHash<QString, std::vector<int32_t>> ByTag;
    std::vector<int32_t> Universal;
};

/// Runs the cascade. Budget, when given, is the selector tests and declarations the caller still
/// allows; once it is spent the style sheet is no longer consulted.
void ComputeStyle(
    const TSVGStyleSheet& Sheet, const TSVGNode* Element, TSVGStyle& Style, bool& Displayed, int64_t* Budget = nullptr);
void ApplyProperty(const QString& Name, const QString& Value, TSVGStyle& Style, float& Opacity, bool& Displayed);
void ApplyDeclarations(const QString& Text, TSVGStyle& Style, float& Opacity, bool& Displayed);
bool SelectorMatches(const QString& Selector, const TSVGNode* Element);
void ParsePaint(const QString& Value, TSVGPaint& Paint);
bool ParseSVGColor(const QString& Text, fw::TAlphaColor& Color);
fw::TAlphaColor MultiplyAlpha(fw::TAlphaColor Color, float Factor);
float ParseFontLength(const QString& Text, float FontSize, float Default);
float ParseFontSize(const QString& Text, float ParentSize);
int32_t ParseFontWeight(const QString& Text, int32_t ParentWeight);
QString ParseFontFamily(const QString& Text);

// ---------------------------------------------------------------- geometry

fw::TMatrix ParseTransform(const QString& Text);
/// Appends the element's geometry; percentages refer to Viewport.
bool BuildShapePath(const TSVGNode* Element, fw::TPathData& Path, const fw::TSizeF& Viewport);
void ParsePathData(const QString& Text, fw::TPathData& Path);
void ArcToBeziers(fw::TPathData& Path, const fw::TPointF& Start, float RX, float RY, float Angle, bool LargeArc,
    bool Sweep, const fw::TPointF& End);

// ---------------------------------------------------------------- text records

/// The framework's font weights, thin (0) to ultra-black (10).
enum class TSVGFontWeight {
    Thin,
    UltraLight,
    Light,
    SemiLight,
    Regular,
    Medium,
    Semibold,
    Bold,
    UltraBold,
    Black,
    UltraBlack
};
TSVGFontWeight ToFontWeight(int32_t Weight);
QString FontKey(const TSVGStyle& Style);
float ParseFirstLength(const QString& Text, float Reference, float Default);

/// The text outlines shared by all documents (main thread only).
int32_t SharedTextRunCount();
void ClearSharedTextRuns();

struct TSVGPlacedRun {
    const TSVGTextRun* Run = nullptr;
    float X = 0;
    float Y = 0;
    float Scale = 1;
    float Advance = 0;
    TSVGStyle Style;
};

} // namespace Quarvel::SVG

namespace Quarvel {

/// Draws one document onto one canvas, once: TQuarvelSVGDocument::Draw makes one per call.
class TSVGRenderer : public fw::TObject {
    Q_OBJECT
public:
    TSVGRenderer(TQuarvelSVGDocument* ADoc, fw::TCanvas* ACanvas, float AOpacity, fw::TAlphaColor AColor);
    ~TSVGRenderer() override;

    void Render(const fw::TRectF& ADest);

    /// The transform that maps the document's view box into ADest, and whether it clips.
    static fw::TMatrix ViewBoxMatrix(const TQuarvelSVGDocument& ADoc, const fw::TRectF& ADest);

private:
    using TSVGStyle = SVG::TSVGStyle;

    // Part of drawing.
    void DrawNode(TSVGNode* Element, const TSVGStyle& ParentStyle, const fw::TMatrix& ParentMatrix, int32_t Depth);
    void DrawChildren(TSVGNode* Element, const TSVGStyle& Style, const fw::TMatrix& Matrix, int32_t Depth);
    void DrawShape(const fw::TPathData& Path, const TSVGStyle& Style, const fw::TMatrix& Matrix);
    bool SetupBrush(fw::TBrush* Brush, const SVG::TSVGPaint& Paint, const TSVGStyle& Style,
        const fw::TRectF& UserBounds, const fw::TRectF& DeviceBounds, const fw::TMatrix& Matrix);
    bool SetupGradient(fw::TBrush* Brush, TSVGNode* Gradient, const fw::TRectF& UserBounds,
        const fw::TRectF& DeviceBounds, const fw::TMatrix& Matrix);
    void DrawImage(TSVGNode* Element, const TSVGStyle& Style, const fw::TMatrix& Matrix);
    std::unique_ptr<fw::TBitmap> DecodeDataURLImage(const QString& Text);
    bool BuildShapePath(const TSVGNode* Element, fw::TPathData& Path);
    /// Scratch, emptied: one of the renderer's paths, reused from shape to shape so that a shape
    /// costs no path object and its points no new room.
    static fw::TPathData& ScratchPath(std::unique_ptr<fw::TPathData>& Scratch);
    bool OnChain(const TSVGNode* Element) const;
    bool SpendGeometry(int64_t Work);
    /// The rasteriser's work for filling a path in canvas coordinates, estimated from its edges.
    int64_t RasterWork(const fw::TPathData& Device) const;
    bool SpendRaster(int64_t Work);
    /// The rasteriser's work for the dashes of a stroke of Thickness (canvas units) with Dash (in
    /// pen widths) along a path in canvas coordinates.
    int64_t DashWork(const fw::TPathData& Device, float Thickness, const QList<float>& Dash) const;

    // Text.
    void DrawText(TSVGNode* Element, const TSVGStyle& Style, const fw::TMatrix& Matrix, int32_t Depth);
    void DrawTextContent(TSVGNode* Element, const TSVGStyle& Style, const fw::TMatrix& Matrix, int32_t Depth);
    void DrawTextPath(TSVGNode* Element, const TSVGStyle& Style, const fw::TMatrix& Matrix, int32_t Depth);
    void AppendCollapsedText(const QString& Text, const TSVGStyle& Style);
    void PlaceText(const QString& Text, const TSVGStyle& Style);
    void StartChunk(int32_t Anchor);
    void FlushChunk(const fw::TMatrix& Matrix);
    bool PointAtLength(float Distance, fw::TPointF& Point, float& Angle) const;
    fw::TTextLayout* GetTextLayout();
    void PrepareLayout(const TSVGStyle& Style, const QString& Text);
    float GetBaseline(const TSVGStyle& Style);
    const TSVGTextRun* GetTextRun(const TSVGStyle& Style, const QString& Text);
    std::shared_ptr<const TSVGTextRun> MakeTextRun(const TSVGStyle& Style, const QString& Text);

    TQuarvelSVGDocument* FDoc = nullptr;
    fw::TCanvas* FCanvas = nullptr;
    float FOpacity = 1;
    fw::TAlphaColor FColor = 0;
    fw::TSizeF FViewport;
    std::unique_ptr<fw::TTextLayout> FLayout;
    QString FDefaultFamily;
    float FTextX = 0;
    float FTextY = 0;
    std::vector<SVG::TSVGPlacedRun> FChunk;
    float FChunkStartX = 0;
    int32_t FChunkAnchor = 0;
    bool FSpacePending = false;
    bool FTextStarted = false;
    bool FPathMode = false;
    QList<fw::TPointF> FPathPoints;
    QList<float> FPathLengths;
    float FPathStart = 0;

    // The budgets of one render, and the elements being drawn, so that a reference to one of
    // them is refused instead of recursing.
    std::vector<const TSVGNode*> FChain;
    int32_t FDrawnNodes = 0;
    int64_t FGeometryWork = 0;
    int64_t FRasterWork = 0;
    int64_t FCascadeBudget = SVG::MaxCascadeWork;
    // The destination and the canvas's scale, which decide how many pixels an edge crosses.
    fw::TRectF FRasterClip;
    float FRasterScale = 1;
    int32_t FTextRunsMade = 0;
    // The shape being drawn in user space, in canvas space, and a glyph run placed in user space.
    std::unique_ptr<fw::TPathData> FShapePath;
    std::unique_ptr<fw::TPathData> FDevicePath;
    std::unique_ptr<fw::TPathData> FGlyphPath;
};

} // namespace Quarvel
