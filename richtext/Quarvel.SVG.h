#pragma once
// TQuarvelSVGDocument: one parsed SVG picture, drawn into any rectangle of a canvas at any size,
// with an overall opacity and an optional tint. The suite's vector-image engine: buttons, menus,
// dialogs and the SVG image list draw their icons through it.
//
// The reader takes outside input (a user picks SVG files), so loading and drawing never raise for
// bad content, never hang and stay within fixed memory and work budgets.

#include "framework/Classes.h"
#include "framework/Exceptions.h"
#include "framework/Types.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <unordered_map>
#include <vector>

class QIODevice;

namespace fw {
class TBitmap;
class TCanvas;
class TPathData;
} // namespace fw

namespace Quarvel {

class TSVGRenderer;
namespace SVG {
class TSVGStyleSheet;
} // namespace SVG

using fw::EFOpenError;

/// An element's attributes: a short list of names and values in the order first read, where a
/// name read again replaces its value. The reader shares the names of known attributes among all
/// elements, so an element pays for little more than its values.
class TSVGAttributes {
public:
    /// Sets the value, replacing the one already held under that name.
    void insert(const QString& Name, const QString& Value);
    /// The value, or none when the attribute is absent.
    const QString* find(const QString& Name) const;
    QString value(const QString& Name) const;
    bool contains(const QString& Name) const { return find(Name) != nullptr; }
    qsizetype size() const { return qsizetype(FItems.size()); }
    bool isEmpty() const { return FItems.empty(); }
    /// The name and value of the attribute at Index (0 to size() - 1), in the order first read.
    const QString& NameAt(qsizetype Index) const { return FItems[size_t(Index)].Name; }
    const QString& ValueAt(qsizetype Index) const { return FItems[size_t(Index)].Value; }
    /// Gives back the room the list grew by while it was read.
    void squeeze() { FItems.shrink_to_fit(); }

private:
    struct TItem {
        QString Name;
        QString Value;
    };
    std::vector<TItem> FItems;
};

/// One node of a parsed SVG tree: an element, the "#document" root or a "#text" piece. All fields
/// are public; the document that parsed the tree owns it.
class TSVGNode : public fw::TObject {
    Q_OBJECT
public:
    explicit TSVGNode(const QString& ATag);
    ~TSVGNode() override;

    /// The value of the attribute, or the empty string when it is absent.
    QString Attr(const QString& AName) const { return Attrs.value(AName); }
    /// Whether the attribute is present, also with an empty value.
    bool HasAttr(const QString& AName) const { return Attrs.contains(AName); }

    /// An element's local name in lower case, "#document" or "#text".
    QString Tag;
    /// Attribute names in lower case; "xlink:href" is stored as "href".
    TSVGAttributes Attrs;
    /// Child elements and "#text" nodes in document order; owned.
    std::vector<std::unique_ptr<TSVGNode>> Children;
    /// All character data directly inside an element, concatenated; a "#text" node's one piece.
    QString Text;
};

/// One style-sheet rule as written.
struct TSVGRule {
    QString Selector;
    QString Declarations;
};

/// A text outline at size 100 with its baseline at y = 0, cached by the document and shared with
/// other documents that draw the same text in the same font.
class TSVGTextRun {
public:
    TSVGTextRun();
    ~TSVGTextRun();
    TSVGTextRun(const TSVGTextRun&) = delete;
    TSVGTextRun& operator=(const TSVGTextRun&) = delete;

    std::unique_ptr<fw::TPathData> Path;
    /// The advance width at size 100, never below 0.
    float Advance = 0;
};

class TQuarvelSVGDocument : public fw::TObject {
    Q_OBJECT
public:
    TQuarvelSVGDocument();
    ~TQuarvelSVGDocument() override;

    /// Frees the tree, the id index, the rules and every cache; the view box becomes empty.
    void Clear();
    /// True when there is no root or the view box has no area.
    bool IsEmpty() const;
    /// Replaces the picture with the one in AText; never raises for malformed text.
    void LoadFromText(const QString& AText);
    /// Reads AStream from its position to its end as UTF-8 (a byte-order mark is skipped).
    void LoadFromStream(QIODevice* AStream);
    /// Raises EFOpenError when the file cannot be opened; the document is then unchanged.
    void LoadFromFile(const QString& AFileName);

    /// Draws the picture into ADest. AOpacity multiplies every opacity; an AColor other than 0
    /// paints every fill and stroke in that colour (embedded images keep theirs). The canvas must
    /// be inside its scene; its state is restored afterwards.
    void Draw(fw::TCanvas* ACanvas, const fw::TRectF& ADest, float AOpacity, fw::TAlphaColor AColor);
    /// A new transparent bitmap of at least 1 by 1 pixels with the picture drawn over all of it.
    std::unique_ptr<fw::TBitmap> CreateBitmap(int32_t AWidth, int32_t AHeight, fw::TAlphaColor AColor);
    /// The size with the picture's aspect ratio whose longer side is AMaxSide.
    fw::TSizeF FitSize(float AMaxSide) const;

    /// The user-space rectangle mapped onto the destination.
    const fw::TRectF& ViewBox() const { return FViewBox; }
    /// The intrinsic size in pixels.
    float Width() const { return FWidth; }
    float Height() const { return FHeight; }

    // Read-only views of the parsed state, for the renderer's neighbours and for tests.
    TSVGNode* Root() const { return FRoot; }
    TSVGNode* DocumentNode() const { return FDocument.get(); }
    /// The first element of the root's subtree with that id, or none.
    TSVGNode* FindId(const QString& AId) const { return FIds.value(AId); }
    const QList<TSVGRule>& Rules() const { return FRules; }
    /// The rules read for the cascade.
    const SVG::TSVGStyleSheet& StyleSheet() const { return *FStyleSheet; }
    int32_t AlignX() const { return FAlignX; }
    int32_t AlignY() const { return FAlignY; }
    bool Slice() const { return FSlice; }
    /// How many text outlines are cached (they are made once per font and text).
    int32_t TextRunCount() const { return int32_t(FTextRuns.size()); }

private:
    friend class TSVGRenderer;

    void IndexIds();
    void CollectStyleSheets();
    void SetupViewBox();

    TSVGNode* FRoot = nullptr;
    std::unique_ptr<TSVGNode> FDocument;
    QHash<QString, TSVGNode*> FIds;
    QList<TSVGRule> FRules;
    std::unique_ptr<SVG::TSVGStyleSheet> FStyleSheet;
    std::unordered_map<const TSVGNode*, std::unique_ptr<fw::TBitmap>> FImages;
    std::unordered_map<QString, std::shared_ptr<const TSVGTextRun>> FTextRuns;
    QHash<QString, float> FBaselines;
    fw::TRectF FViewBox;
    float FWidth = 0;
    float FHeight = 0;
    int32_t FAlignX = 0;
    int32_t FAlignY = 0;
    bool FSlice = false;
    // Decoded image pixels so far; embedded images share one allocation budget per document.
    int64_t FImagePixels = 0;
};

/// Lets the framework's bitmaps and image lists read ".svg" files (resources included) through
/// this renderer, each drawn at the scale asked for. Calling it again does nothing new.
void RegisterSVGBitmapDecoder();

} // namespace Quarvel
