#pragma once
// TQuarvelAdvancedHTMLLabel: a label that shows plain text like the stock label, or a small HTML
// subset: bold, italic, underline and strike-out runs, sizes and colours, highlights, bullets,
// paragraph alignment, inline and floating images from an image list, tables, truncation to a
// number of lines and clickable links. It sits in the grid like every suite component (own class
// string, layout index, text height as its default height, height requests to the grid) and
// paints through a bitmap cache whose memory all labels share.
//
// The module is split by responsibility: the reader and text model (.Parser), the component
// (this file's .cpp), line layout and drawing (.Layout), the drawing it records for paints to
// replay (.Drawing), tables and floating images (.Tables) and the render cache (.Cache).

#include "core/Quarvel.CSSHolder.h"
#include "core/Quarvel.Types.h"
#include "framework/Label.h"
#include "richtext/Quarvel.AdvancedHTMLLabel.Parser.h"

#include <QHash>

#include <memory>

namespace fw {
class TBitmap;
class TCanvas;
class TFont;
class TImageList;
} // namespace fw

namespace Quarvel {

class THTMLLabelDrawing;
struct THTMLLayoutInputs;

using TLinkClickedEvent = fw::TEvent<void(fw::TObject* Sender, const QString& LinkHref, const QString& LinkText)>;

class TQuarvelAdvancedHTMLLabel : public fw::TLabel, public TQuarvelCSSClient {
    Q_OBJECT
    Q_MOC_INCLUDE("framework/ImageList.h")
    Q_PROPERTY(Quarvel::TQuarvelCSS* QuarvelCSS READ QuarvelCSS WRITE SetQuarvelCSS)
    Q_PROPERTY(float DefaultHeight READ DefaultHeight WRITE SetDefaultHeight)
    Q_CLASSINFO("default:DefaultHeight", "20")
    Q_PROPERTY(int LayoutIndex READ LayoutIndex WRITE SetLayoutIndex)
    Q_CLASSINFO("default:LayoutIndex", "-1")
    Q_PROPERTY(bool AutoWrap READ AutoWrap WRITE SetAutoWrap)
    Q_CLASSINFO("default:AutoWrap", "false")
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_CLASSINFO("default:AutoSize", "false")
    Q_PROPERTY(fw::TImageList* ImageList READ ImageList WRITE SetImageList)
    Q_PROPERTY(bool HTMLText READ HTMLText WRITE SetHTMLText)
    Q_CLASSINFO("default:HTMLText", "false")
    Q_PROPERTY(QString PlainText READ PlainText WRITE SetPlainText)
    Q_PROPERTY(float LineSpacing READ LineSpacing WRITE SetLineSpacing)
    Q_CLASSINFO("default:LineSpacing", "1")
    Q_PROPERTY(QString HTMLSource READ HTMLSource WRITE SetText)
    Q_PROPERTY(Quarvel::HTMLLabelEnums::TTextTruncateMode TruncateMode READ TruncateMode WRITE SetTruncateMode)
    Q_CLASSINFO("default:TruncateMode", "tmNone")
    Q_PROPERTY(bool RenderCache READ RenderCache WRITE SetRenderCache)
    Q_CLASSINFO("default:RenderCache", "true")
    Q_PROPERTY(int MaxLines READ MaxLines WRITE SetMaxLines)
    Q_CLASSINFO("default:MaxLines", "0")
    Q_PROPERTY(QString TruncateText READ TruncateText WRITE SetTruncateText)
    Q_CLASSINFO("default:TruncateText", "...")
    Q_PROPERTY(uint BackgroundColour READ BackgroundColour WRITE SetBackgroundColour)
    Q_CLASSINFO("default:BackgroundColour", "0")
    Q_PROPERTY(bool FollowStyle READ FollowStyle WRITE SetFollowStyle)
    Q_CLASSINFO("default:FollowStyle", "true")
    Q_PROPERTY(Quarvel::TLinkClickedEvent OnLinkClicked READ OnLinkClicked WRITE SetOnLinkClicked)
    Q_PROPERTY(QString DataString READ DataString WRITE SetDataString)
    Q_PROPERTY(int DataTag READ DataTag WRITE SetDataTag)
    Q_CLASSINFO("default:DataTag", "0")
public:
    explicit TQuarvelAdvancedHTMLLabel(fw::TComponent* AOwner);
    ~TQuarvelAdvancedHTMLLabel() override;

    /// By default 20; what GetDefaultHeight returns.
    float DefaultHeight() const { return FDefaultHeight; }
    void SetDefaultHeight(float Value) { FDefaultHeight = Value; }
    /// By default false. Wraps text at the label's width: the stock word wrap in plain mode, the
    /// HTML line breaker in HTML mode.
    bool AutoWrap() const { return FAutoWrap; }
    void SetAutoWrap(bool Value);
    /// By default false. The label's own auto height; replaces the stock auto size.
    bool AutoSize() const { return FCustomAutoSize; }
    void SetAutoSize(bool Value);
    /// Source of the images the markup names; an SVG image list draws them as vectors. By
    /// default none; cleared when the list is freed.
    fw::TImageList* ImageList() const { return FImageList; }
    void SetImageList(fw::TImageList* Value);
    /// By default false (plain mode). Switching moves the text between the stock text and the
    /// markup.
    bool HTMLText() const { return FHTMLText; }
    void SetHTMLText(bool Value);
    /// The text without markup; in HTML mode rebuilt by every parse.
    const QString& PlainText() const { return FPlainText; }
    void SetPlainText(const QString& Value);
    /// By default 1; kept within 0.5 to 3.
    float LineSpacing() const { return FLineSpacing; }
    void SetLineSpacing(float Value);
    /// The markup. Its writer is the Text writer.
    const QString& HTMLSource() const { return FHTMLSource; }
    /// By default tmNone.
    TTextTruncateMode TruncateMode() const { return FTruncateMode; }
    void SetTruncateMode(TTextTruncateMode Value);
    /// By default true: paints through the shared bitmap cache.
    bool RenderCache() const { return FRenderCache; }
    void SetRenderCache(bool Value);
    /// Line limit used with truncation; by default 0 (none).
    int32_t MaxLines() const { return FMaxLines; }
    void SetMaxLines(int32_t Value);
    /// Appended by the ellipsis modes; by default "...".
    const QString& TruncateText() const { return FTruncateText; }
    void SetTruncateText(const QString& Value);
    /// Fill behind the whole label; by default 0 (none).
    fw::TAlphaColor BackgroundColour() const { return FBackgroundColour; }
    void SetBackgroundColour(fw::TAlphaColor Value);
    /// By default true: family, size and colour of the text follow the active style.
    bool FollowStyle() const { return FFollowStyle; }
    void SetFollowStyle(bool Value);
    /// Fires when a link with a target is clicked; the label opens nothing itself.
    TLinkClickedEvent OnLinkClicked() const { return FOnLinkClicked; }
    void SetOnLinkClicked(const TLinkClickedEvent& Value) { FOnLinkClicked = Value; }
    /// Free storage for the application.
    const QString& DataString() const { return FDataString; }
    void SetDataString(const QString& Value) { FDataString = Value; }
    int32_t DataTag() const { return FDataTag; }
    void SetDataTag(int32_t Value) { FDataTag = Value; }

    /// In HTML mode the value becomes the markup; in plain mode the stock text.
    void SetText(const QString& Value) override;
    QVariant GetData() const override;
    void SetData(const QVariant& Value) override;

    /// The height the grid gives the label: the last paint's content height, else an estimate.
    float CalculateTextHeight();
    /// The wrapped HTML height at the label's width, measured off screen on a bitmap of its own.
    float ForceCalculateWrappedHeight();
    /// With AutoSize, fits the height to the estimated content height.
    void ForceUpdateHeightForAutoSize();
    /// True when the label's grid gives it a fixed height class.
    bool HeightFixedByCSS() const;
    virtual float GetDefaultHeight() { return FDefaultHeight; }
    /// Places the label by its vertical-alignment class inside a container that is not a grid.
    void ApplyCSSOverrides();
    float GetCurrentFontSize() const;
    fw::TAlphaColor GetCurrentTextColor() const;
    /// C when not 0, else the font colour, else opaque black.
    fw::TAlphaColor TextColorOr(fw::TAlphaColor C) const;

    /// Text shortened by TruncateMode to Width in Font: what a paint draws for text that does not fit.
    QString TruncateToWidth(const QString& Text, float Width, const fw::TFont* Font);
    /// The longest run of whole words of Text that fits Width in Font.
    QString TruncateAtWord(const QString& Text, float Width, const fw::TFont* Font);
    /// Fills a table's column widths, total width and row heights for AvailableWidth, measuring
    /// on C with Size as the font size of plain cells.
    void CalculateTableLayout(TTableData& T, float AvailableWidth, fw::TCanvas* C, float Size);

    /// The segments the label draws.
    const QList<THTMLTextSegment>& TextSegments() const { return FTextSegments; }
    /// The clickable rectangles the last layout found, in paint order.
    const QList<fw::TRectF>& LinkRegions() const { return FLinkRegions; }
    /// The floating images the last layout placed.
    const QList<TFloatingImage>& FloatingImages() const { return FFloatingImages; }
    /// The cached drawing, or none.
    const fw::TBitmap* CacheBitmap() const { return FCacheBitmap.get(); }
    /// Device pixels held by the caches of all labels together.
    static int64_t RenderCachePixels();

    void Loaded() override;
    void MouseMove(fw::TShiftState Shift, float X, float Y) override;
    void MouseUp(fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y) override;
    /// Plain text is drawn aligned in the label's rectangle and may reach past it (unwrapped
    /// text wider than the label): the area covers it too.
    fw::TRectF DrawingRect() const override;

protected:
    void Notification(fw::TComponent* AComponent, fw::TOperation Operation) override;
    void Paint() override;
    void Resize() override;
    void ApplyStyle() override;
    void DoStyleChanged() override;
    void DoChanged() override;

private:
    friend class THTMLLabelTableLayout;

    // ---- component (Quarvel.AdvancedHTMLLabel.cpp)
    void UpdateContent();
    void RebuildHTMLSegments();
    void BuildPlainSegments();
    void EnsureSegments();
    void UpdateParentHeight();
    /// With auto size, after a width change: takes the height the layout at the new width gives.
    void FitHeightToNewWidth();
    void CSSChanged(fw::TObject* Sender);
    void ApplyStyledSettings();
    fw::TAlphaColor GetStyleTextColor() const;
    void TakeStyleTextColor();
    void ApplyFontWrapper();
    static bool IsWrappedInTag(const QString& Source, qsizetype Start, qsizetype End, const QString& TagName);
    THTMLTextSegment LinkAt(const fw::TPointF& Point) const;
    float LineHeightForSize(float Size) const;
    void RepaintIfVisible();
    void ApplyPaintHeight();
    fw::TCanvas* DrawCanvas() const;
    /// DrawCanvas, else a shared off-screen canvas: measuring works outside a paint too.
    fw::TCanvas* MeasureCanvas() const;
    void DrawPlainContent(fw::TCanvas* C);
    struct TPlainTextExtent;
    const fw::TRectF& PlainTextExtent() const;

    // ---- line layout and drawing (Quarvel.AdvancedHTMLLabel.Layout.cpp)
    struct TPaint;
    void DrawContent();
    void DrawHTMLContent(fw::TCanvas* C);
    THTMLLayoutInputs LayoutInputs() const;
    void DropMeasuresOnFontChange();
    /// The content height of the layout at the label's width, laid out on the measuring canvas
    /// unless the recorded one is for the current inputs; 0 without segments.
    float LaidOutContentHeight();
    void LayOutLines(fw::TCanvas* C, const THTMLLayoutInputs& Inputs);
    void PaintVisibleSteps(fw::TCanvas* C);
    bool DrawSegment(TPaint& P, int32_t I);
    bool DrawTextRun(TPaint& P, int32_t I);
    bool DrawWrappedRun(TPaint& P, int32_t I, int32_t LineNo);
    void PlaceAlignedRun(TPaint& P, int32_t I, const QString& Text, bool AtLimit, bool& BreakAfter);
    void DrawLinePiece(TPaint& P, const THTMLTextSegment& S, const QString& Piece, float X, float RightEdge = -1);
    void NewLine(TPaint& P, int32_t NextIndex, float StartX);
    float MeasureText(const QString& Text);
    float MeasureStyled(const THTMLTextSegment& S, const QString& Text, bool WithUnderline);
    float LineHeightAt(int32_t Index) const;
    void ComputeLineHeights();
    bool IsLineLimitReached(int32_t LineNo) const;
    void DrawTextBackground(TPaint& P, const THTMLTextSegment& S, const fw::TRectF& R, const QString& Piece);
    void AddLinkRegion(const THTMLTextSegment& S, const fw::TRectF& R);
    static fw::TRectF InlineImageRect(const THTMLTextSegment& S, float X, float Top, float LineHeight);
    void DrawInlineImage(const THTMLTextSegment& S, const fw::TRectF& R);
    bool DrawSVGImage(const QString& Name, const fw::TRectF& R);
    bool DrawListBitmap(const QString& Name, const fw::TRectF& R, bool HighSpeed);
    void ClearMeasureCache();
    void SetCanvasFont(fw::TCanvas* C, float Size, fw::TFontStyles Style);

    // ---- tables and floating images (Quarvel.AdvancedHTMLLabel.Tables.cpp)
    float TableBottom(const THTMLTextSegment& S, float Y);
    void DrawTable(const THTMLTextSegment& S, float Y);
    float MeasureCellSegments(const TTableCell& Cell, float Width, fw::TCanvas* C, float Size);
    void DrawCellSegments(const TTableCell& Cell, const fw::TRectF& Inner, const TTableData& T, int32_t Row,
        int32_t Col, fw::TTextAlign Align);
    void FloatInsets(float Y, float& LeftEdge, float& RightInset, float& FreeWidth) const;
    float FloatLeftEdge(float Y) const;
    bool CanPlaceFloat(TImageAlignment A, float W, float H, float Y) const;
    float BelowFloats(float Y) const;
    float GetClearY(float Y, const QString& Clear) const;
    /// Places a left or right image at Y, or below the floats in its way.
    const TFloatingImage& PlaceFloatingImage(const THTMLTextSegment& S, float Y);
    void DrawFloatingImage(const TFloatingImage& F);

    // ---- render cache (Quarvel.AdvancedHTMLLabel.Cache.cpp)
    /// The settings the cached drawing depends on; the texts are compared apart, unjoined.
    QString BuildCacheKey(float Scale) const;
    bool CacheTextsCurrent() const;
    bool RenderToCache(float Scale, const QString& Key);
    void ReleaseRenderCache();
    void TouchCacheList();
    void RemoveFromCacheList();
    bool PaintFromCache();
    float FDefaultHeight = 20;
    bool FAutoWrap = false;
    bool FHTMLText = false;
    QString FPlainText;
    QString FHTMLSource;
    std::unique_ptr<THTMLParser> FHTMLParser;
    QList<THTMLTextSegment> FTextSegments;
    // Counts every new list of segments, so that the recorded drawing knows when it is stale.
    uint64_t FSegmentsRevision = 0;
    // The last layout, replayed by every paint until one of its inputs changes.
    std::unique_ptr<THTMLLabelDrawing> FDrawing;
    float FBulletIndent = 20;
    float FLineSpacing = 1;
    float FCalculatedContentHeight = 0;
    TTextTruncateMode FTruncateMode = TTextTruncateMode::tmNone;
    int32_t FMaxLines = 0;
    QString FTruncateText = QStringLiteral("...");
    bool FCustomAutoSize = false;
    fw::TImageList* FImageList = nullptr;
    fw::TAlphaColor FBackgroundColour = 0;
    TLinkClickedEvent FOnLinkClicked;
    fw::TPointF FLastMousePos;
    QList<fw::TRectF> FLinkRegions;
    QList<THTMLTextSegment> FLinkSegments;
    bool FFollowStyle = true;
    fw::TAlphaColor FLastTextColor = 0;
    QString FDataString;
    int32_t FDataTag = 0;
    bool FInPaint = false;
    float FLastDrawnLineBottom = 0;
    bool FInUpdate = false;
    QList<TFloatingImage> FFloatingImages;
    float FLastCenterImageBottom = 0;
    QHash<QString, fw::TSizeF> FTextMeasureCache;
    QList<QString> FTextMeasureCacheKeys;
    float FLastFontSize = 0;
    fw::TFontStyles FLastFontStyle;
    QString FLastFontFamily;
    fw::TSizeF FLastSize;
    bool FInResize = false;
    bool FInPaintHeightUpdate = false;
    QString FLastHTMLSource;
    // The style tags ("<b>", "<i>", "<u>") the font wrapper added itself, so that rewrapping
    // removes those and never the author's own.
    QString FWrapperStyleTags;
    bool FApplyingWrapper = false;
    // Per paint: the line height from each segment to its line's end, reused between paints.
    QList<float> FLineHeights;
    // The canvas DrawContent draws on while the cache renders; otherwise the control's own.
    fw::TCanvas* FDrawCanvas = nullptr;
    // Where plain text reaches, kept with what it was measured for: partial paints ask for every
    // frame.
    mutable std::unique_ptr<TPlainTextExtent> FPlainTextExtent;

    bool FRenderCache = true;
    std::unique_ptr<fw::TBitmap> FCacheBitmap;
    QString FCacheKey;
    QString FCacheSource;
    QString FCachePlainText;
    QString FCacheText;
    fw::TSizeF FCacheSize;
    bool FRenderingCache = false;
};

void RegisterAdvancedHTMLLabelClasses();

} // namespace Quarvel
