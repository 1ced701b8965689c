#pragma once
// The HTML label's recorded drawing: what one layout pass drew, as steps in paint order, with the
// inputs the layout was made for. A paint replays only the steps that can show in the part of the
// canvas it renews, so a long text in a small view costs what the view shows; the layout runs
// again only when one of its inputs changes.

#include "framework/Canvas.h"
#include "richtext/Quarvel.AdvancedHTMLLabel.Parser.h"

#include <QString>

#include <utility>
#include <vector>

namespace Quarvel {

/// One drawing call of the layout pass, with the canvas font and fill it was made with.
struct THTMLDrawStep {
    enum class TKind : uint8_t { Text, Highlight, Bullet, Image, FloatingImage, Table };

    TKind Kind = TKind::Text;
    fw::TFontStyles FontStyle;
    float FontSize = 0;
    fw::TAlphaColor Color = 0;
    /// The segment drawn, or for a floating image its place among the label's floating images.
    int32_t Index = 0;
    /// Where it draws: the text's box, the highlight, the bullet, the image or the table's band.
    fw::TRectF Rect;
    QString Text;
};

/// Everything the line layout reads besides the segments themselves.
struct THTMLLayoutInputs {
    uint64_t SegmentsRevision = 0;
    float Width = 0;
    /// Only without auto size, where the layout stops at the bottom; -1 otherwise.
    float Height = -1;
    QString FontFamily;
    float FontSize = 0;
    int32_t FontStyle = 0;
    fw::TAlphaColor TextColor = 0;
    float LineSpacing = 1;
    TTextTruncateMode TruncateMode = TTextTruncateMode::tmNone;
    int32_t MaxLines = 0;
    QString TruncateText;
    bool AutoWrap = false;
    bool AutoSize = false;
    const void* ImageList = nullptr;
    int32_t ImageCount = -1;

    bool operator==(const THTMLLayoutInputs&) const = default;
};

class THTMLLabelDrawing {
public:
    /// Forgets the steps; the drawing stays invalid until Finish.
    void Start(const THTMLLayoutInputs& AInputs);
    void Add(THTMLDrawStep&& Step);
    /// Closes the recording with the content height the layout found.
    void Finish(float AContentHeight);
    void Invalidate() { FValid = false; }

    /// Whether the steps are the layout for AInputs.
    bool IsFor(const THTMLLayoutInputs& AInputs) const { return FValid && FInputs == AInputs; }
    float ContentHeight() const { return FContentHeight; }
    /// The union of every step's box: where the last layout drew, which can reach past the label
    /// (a word wider than a wrapped line, a table wider than the label, unwrapped text).
    const fw::TRectF& Extent() const { return FExtent; }
    const std::vector<THTMLDrawStep>& Steps() const { return FSteps; }
    /// The steps, as [First, End) in paint order, among which lie all that can paint between Top
    /// and Bottom; CanPaintWithin tells each one.
    std::pair<size_t, size_t> StepsWithin(float Top, float Bottom) const;
    static bool CanPaintWithin(const THTMLDrawStep& Step, float Top, float Bottom);

private:
    // Glyphs reach past their line box (accents, emoji from a taller fallback font): a step counts
    // as painting one box height above and below its box.
    static float ReachTop(const THTMLDrawStep& Step) { return Step.Rect.Top - Step.Rect.Height(); }
    static float ReachBottom(const THTMLDrawStep& Step) { return Step.Rect.Bottom + Step.Rect.Height(); }

    THTMLLayoutInputs FInputs;
    bool FValid = false;
    float FContentHeight = 0;
    fw::TRectF FExtent;
    std::vector<THTMLDrawStep> FSteps;
    // Per step: the largest reach below of it and all steps before it, and the smallest reach
    // above of it and all steps after it. Both grow with the step, so a search finds the range
    // even where floats and tables put steps out of vertical order.
    std::vector<float> FBottomUpTo;
    std::vector<float> FTopFrom;
};

} // namespace Quarvel
