#pragma once
// TTextLayout: lays a text out (wrapping, trimming with an ellipsis, alignment inside MaxSize) for
// measuring, hit-testing and drawing. Usable without a canvas; QTextLayout underneath.

#include "framework/Canvas.h"

#include <QList>
#include <QString>

#include <memory>

namespace fw {

class TTextLayout : public TObject {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE SetWordWrap)
    Q_PROPERTY(fw::TTextTrimming Trimming READ Trimming WRITE SetTrimming)
    Q_PROPERTY(fw::TTextAlign HorizontalAlign READ HorizontalAlign WRITE SetHorizontalAlign)
    Q_PROPERTY(fw::TTextAlign VerticalAlign READ VerticalAlign WRITE SetVerticalAlign)
public:
    /// The size a layout may take when nobody limits it.
    static constexpr TSizeF MaxLayoutSize { 65535, 65535 };

    /// The canvas is optional; it is only remembered as the default target of RenderLayout.
    explicit TTextLayout(TCanvas* ACanvas = nullptr);
    ~TTextLayout() override;

    /// Batches property changes; the layout is rebuilt lazily when next measured or drawn.
    void BeginUpdate();
    void EndUpdate();

    const QString& Text() const { return FText; }
    void SetText(const QString& Value);
    /// Owned; SetFont copies. Default as TFont.
    TFont* Font() const { return FFont.get(); }
    void SetFont(TFont* Value) { FFont->Assign(Value); }
    /// Default black.
    TAlphaColor Color() const { return FColor; }
    void SetColor(TAlphaColor Value);
    /// Default 1.
    float Opacity() const { return FOpacity; }
    void SetOpacity(float Value);
    /// Default false: lines break only at line breaks in the text.
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value);
    /// Default None. Character and Word cut what does not fit MaxSize and end with an ellipsis.
    TTextTrimming Trimming() const { return FTrimming; }
    void SetTrimming(TTextTrimming Value);
    /// Alignment inside MaxSize. Default Leading for both.
    TTextAlign HorizontalAlign() const { return FHorizontalAlign; }
    void SetHorizontalAlign(TTextAlign Value);
    TTextAlign VerticalAlign() const { return FVerticalAlign; }
    void SetVerticalAlign(TTextAlign Value);
    /// The box the text is laid out, wrapped, trimmed and aligned in. Default MaxLayoutSize.
    const TSizeF& MaxSize() const { return FMaxSize; }
    void SetMaxSize(const TSizeF& Value);
    /// Where the box's top-left corner lies. Default (0,0).
    const TPointF& TopLeft() const { return FTopLeft; }
    void SetTopLeft(const TPointF& Value);
    bool RightToLeft() const { return FRightToLeft; }
    void SetRightToLeft(bool Value);

    /// The width of the widest line and the height of all lines. An empty text is one empty line
    /// high.
    float TextWidth() const;
    float TextHeight() const;
    /// Where the laid-out text lies, TopLeft and alignment included.
    TRectF TextRect() const;

    /// Draws onto ACanvas (or the canvas given to the constructor) in its current matrix.
    void RenderLayout(TCanvas* ACanvas = nullptr) const;
    /// The index (from 0) of the caret position nearest to APoint, or -1 outside the text.
    int32_t PositionAtPoint(const TPointF& APoint) const;
    /// One rectangle per line the characters [Start, Start + Length) touch.
    QList<TRectF> RegionForRange(int32_t Start, int32_t Length) const;
    /// Appends the outlines of the laid-out glyphs, in layout coordinates.
    void ConvertToPath(TPathData& APath) const;

    /// The text as laid out: the text itself, or its trimmed form with an ellipsis.
    QString DisplayText() const;

private:
    struct TLayout;
    void Invalidate();
    const TLayout& Layout() const;

    QString FText;
    std::unique_ptr<TFont> FFont;
    TAlphaColor FColor = TAlphaColors::Black;
    float FOpacity = 1;
    bool FWordWrap = false;
    TTextTrimming FTrimming = TTextTrimming::None;
    TTextAlign FHorizontalAlign = TTextAlign::Leading;
    TTextAlign FVerticalAlign = TTextAlign::Leading;
    TSizeF FMaxSize = MaxLayoutSize;
    TPointF FTopLeft;
    bool FRightToLeft = false;
    int32_t FUpdateCount = 0;
    TCanvas* FCanvas = nullptr;
    mutable std::unique_ptr<TLayout> FLayout;
    mutable uint32_t FLayoutFontVersion = 0;
};

} // namespace fw
