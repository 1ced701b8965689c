#pragma once
// The primitive controls: shapes filled and stroked with brushes (TRectangle, TCircle, TEllipse,
// TLine, TPath), text (TText), images (TImage), the invisible container TLayout and TPaintBox,
// which paints through its OnPaint event.

#include "framework/Bitmap.h"
#include "framework/Canvas.h"
#include "framework/Controls.h"
#include "framework/PathData.h"

#include <QString>

#include <memory>

namespace fw {

class TTextLayout;

inline namespace ShapeTypes {
Q_NAMESPACE

enum class TSide { Top = 0x1, Left = 0x2, Bottom = 0x4, Right = 0x8 };
Q_DECLARE_FLAGS(TSides, TSide)
Q_FLAG_NS(TSides)

enum class TLineType { Diagonal, Top, Left, Bottom, Right };
Q_ENUM_NS(TLineType)

/// How TPath fits its path data into the control.
enum class TPathWrapMode { Original, Fit, Stretch, Tile };
Q_ENUM_NS(TPathWrapMode)

/// How TImage places its bitmap: Original at the top-left at its own size; Fit scaled (up or
/// down) to fit, keeping its aspect ratio, centred; Stretch over the whole control; Tile repeated
/// from the top-left; Center at its own size, centred; Place like Fit but never enlarged.
enum class TImageWrapMode { Original, Fit, Stretch, Tile, Center, Place };
Q_ENUM_NS(TImageWrapMode)

Q_DECLARE_OPERATORS_FOR_FLAGS(TSides)

} // namespace ShapeTypes

inline constexpr TSides AllSides = TSides(TSide::Top) | TSide::Left | TSide::Bottom | TSide::Right;

// ---------------------------------------------------------------- TShape

class TShape : public TControl {
    Q_OBJECT
    Q_PROPERTY(fw::TBrush* Fill READ Fill WRITE SetFill)
    Q_PROPERTY(fw::TStrokeBrush* Stroke READ Stroke WRITE SetStroke)
public:
    explicit TShape(TComponent* AOwner);
    ~TShape() override;

    /// By default solid $FFE0E0E0. Owned; the setter copies; changes repaint.
    TBrush* Fill() const { return FFill.get(); }
    void SetFill(TBrush* Value) { FFill->Assign(Value); }
    /// By default solid black, 1 pixel thick. Owned; the setter copies; changes repaint.
    TStrokeBrush* Stroke() const { return FStroke.get(); }
    void SetStroke(TStrokeBrush* Value) { FStroke->Assign(Value); }

    /// LocalRect less half the stroke thickness on every side (when there is a stroke), so that
    /// the stroke is drawn inside the control.
    virtual TRectF GetShapeRect() const;

protected:
    virtual void FillChanged(TObject* Sender);
    virtual void StrokeChanged(TObject* Sender);
    bool HasFill() const;
    bool HasStroke() const;
    /// Loads the canvas with this shape's fill and stroke.
    void PrepareCanvas(TCanvas* ACanvas) const;

private:
    std::unique_ptr<TBrush> FFill;
    std::unique_ptr<TStrokeBrush> FStroke;
};

// ---------------------------------------------------------------- TRectangle

class TRectangle : public TShape {
    Q_OBJECT
    Q_PROPERTY(float XRadius READ XRadius WRITE SetXRadius)
    Q_PROPERTY(float YRadius READ YRadius WRITE SetYRadius)
    Q_PROPERTY(fw::TCorners Corners READ Corners WRITE SetCorners)
    Q_CLASSINFO("default:Corners", "[TopLeft, TopRight, BottomLeft, BottomRight]")
    Q_PROPERTY(fw::TCornerType CornerType READ CornerType WRITE SetCornerType)
    Q_CLASSINFO("default:CornerType", "Round")
    Q_PROPERTY(fw::TSides Sides READ Sides WRITE SetSides)
    Q_CLASSINFO("default:Sides", "[Top, Left, Bottom, Right]")
public:
    explicit TRectangle(TComponent* AOwner);

    /// Corner radii. By default 0.
    float XRadius() const { return FXRadius; }
    void SetXRadius(float Value);
    float YRadius() const { return FYRadius; }
    void SetYRadius(float Value);
    /// The corners the radii shape. By default all four.
    TCorners Corners() const { return FCorners; }
    void SetCorners(TCorners Value);
    /// By default Round.
    TCornerType CornerType() const { return FCornerType; }
    void SetCornerType(TCornerType Value);
    /// The sides the stroke draws. By default all four; with fewer, each is a straight line along
    /// the shape rectangle's edge.
    TSides Sides() const { return FSides; }
    void SetSides(TSides Value);

protected:
    void Paint() override;

private:
    float FXRadius = 0;
    float FYRadius = 0;
    TCorners FCorners = AllCorners;
    TCornerType FCornerType = TCornerType::Round;
    TSides FSides = AllSides;
};

// ---------------------------------------------------------------- TEllipse, TCircle

class TEllipse : public TShape {
    Q_OBJECT
public:
    explicit TEllipse(TComponent* AOwner);

protected:
    void Paint() override;
};

/// A circle as large as the smaller side, centred in the control.
class TCircle : public TEllipse {
    Q_OBJECT
public:
    explicit TCircle(TComponent* AOwner);
    TRectF GetShapeRect() const override;
};

// ---------------------------------------------------------------- TLine

class TLine : public TShape {
    Q_OBJECT
    Q_PROPERTY(fw::TLineType LineType READ LineType WRITE SetLineType)
    Q_CLASSINFO("default:LineType", "Diagonal")
public:
    explicit TLine(TComponent* AOwner);

    /// Diagonal (the default) runs from the top-left to the bottom-right corner; the others draw
    /// along one edge of the control, inside it.
    TLineType LineType() const { return FLineType; }
    void SetLineType(TLineType Value);

protected:
    void Paint() override;

private:
    TLineType FLineType = TLineType::Diagonal;
};

// ---------------------------------------------------------------- TPath

class TPath : public TShape {
    Q_OBJECT
    Q_PROPERTY(fw::TPathData* Data READ Data WRITE SetData)
    Q_PROPERTY(fw::TPathWrapMode WrapMode READ WrapMode WRITE SetWrapMode)
    Q_CLASSINFO("default:WrapMode", "Stretch")
public:
    explicit TPath(TComponent* AOwner);
    ~TPath() override;

    /// The path, in its own coordinates. Owned; the setter copies; changes repaint.
    TPathData* Data() const { return FData.get(); }
    void SetData(TPathData* Value) { FData->Assign(Value); }
    /// By default Stretch: the path's bounds are stretched over the shape rectangle.
    TPathWrapMode WrapMode() const { return FWrapMode; }
    void SetWrapMode(TPathWrapMode Value);

    /// With WrapMode Original the path is drawn where its coordinates put it, which may lie
    /// outside the control: the area then covers the path and its stroke too.
    TRectF DrawingRect() const override;

protected:
    void Paint() override;

private:
    void DataChanged(TObject* Sender);

    std::unique_ptr<TPathData> FData;
    TPathWrapMode FWrapMode = TPathWrapMode::Stretch;
    // The path's bounds, kept from the last change: measuring them builds a path, which a
    // partial paint should not do for every path it passes.
    mutable TRectF FDataBounds;
    mutable bool FDataBoundsValid = false;
};

// ---------------------------------------------------------------- TText

class TText : public TControl {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(fw::TFont* Font READ Font WRITE SetFont)
    Q_PROPERTY(uint FontColor READ FontColor WRITE SetFontColor)
    Q_CLASSINFO("default:FontColor", "$FF000000")
    Q_PROPERTY(fw::TTextAlign HorzTextAlign READ HorzTextAlign WRITE SetHorzTextAlign)
    Q_CLASSINFO("default:HorzTextAlign", "Center")
    Q_PROPERTY(fw::TTextAlign VertTextAlign READ VertTextAlign WRITE SetVertTextAlign)
    Q_CLASSINFO("default:VertTextAlign", "Center")
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE SetWordWrap)
    Q_CLASSINFO("default:WordWrap", "true")
    Q_PROPERTY(fw::TTextTrimming Trimming READ Trimming WRITE SetTrimming)
    Q_CLASSINFO("default:Trimming", "None")
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_CLASSINFO("default:AutoSize", "false")
public:
    explicit TText(TComponent* AOwner);
    ~TText() override;

    const QString& Text() const { return FText; }
    void SetText(const QString& Value);
    /// Owned; the setter copies. By default the framework's default font.
    TFont* Font() const { return FFont.get(); }
    void SetFont(TFont* Value) { FFont->Assign(Value); }
    /// By default black.
    TAlphaColor FontColor() const { return FFontColor; }
    void SetFontColor(TAlphaColor Value);
    /// By default Center, both ways.
    TTextAlign HorzTextAlign() const { return FHorzTextAlign; }
    void SetHorzTextAlign(TTextAlign Value);
    TTextAlign VertTextAlign() const { return FVertTextAlign; }
    void SetVertTextAlign(TTextAlign Value);
    /// By default true.
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value);
    /// By default None.
    TTextTrimming Trimming() const { return FTrimming; }
    void SetTrimming(TTextTrimming Value);
    /// Sizes the control to its text: both ways without word wrap, else only the height for the
    /// current width. By default false.
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);

    /// The width and height the text takes (for the current width when it wraps).
    TSizeF TextSize() const;
    /// Text that does not fit is drawn beyond the control (aligned as usual): the area covers
    /// the laid-out text too.
    TRectF DrawingRect() const override;
    void Loaded() override;

protected:
    void Paint() override;
    void Resize() override;
    /// Applies AutoSize.
    virtual void AdjustSize();

private:
    void FontChanged(TObject* Sender);
    void TextChanged();
    void SyncLayout(float AWidth, float AHeight) const;

    QString FText;
    std::unique_ptr<TFont> FFont;
    TAlphaColor FFontColor = TAlphaColors::Black;
    TTextAlign FHorzTextAlign = TTextAlign::Center;
    TTextAlign FVertTextAlign = TTextAlign::Center;
    bool FWordWrap = true;
    TTextTrimming FTrimming = TTextTrimming::None;
    bool FAutoSize = false;
    bool FAdjusting = false;
    std::unique_ptr<TTextLayout> FLayout;
};

// ---------------------------------------------------------------- TImage

class TImage : public TControl {
    Q_OBJECT
    Q_PROPERTY(fw::TBitmap* Bitmap READ Bitmap WRITE SetBitmap)
    Q_PROPERTY(fw::TImageWrapMode WrapMode READ WrapMode WRITE SetWrapMode)
    Q_CLASSINFO("default:WrapMode", "Fit")
public:
    explicit TImage(TComponent* AOwner);
    ~TImage() override;

    /// Owned; the setter copies; changes repaint. Empty by default.
    TBitmap* Bitmap() const { return FBitmap.get(); }
    void SetBitmap(TBitmap* Value);
    /// By default Fit.
    TImageWrapMode WrapMode() const { return FWrapMode; }
    void SetWrapMode(TImageWrapMode Value);

    /// Where the bitmap is drawn in local coordinates for the current wrap mode (for Tile, the
    /// first tile).
    TRectF ImageRect() const;

protected:
    void Paint() override;

private:
    void BitmapChanged(TObject* Sender);

    std::unique_ptr<TBitmap> FBitmap;
    TImageWrapMode FWrapMode = TImageWrapMode::Fit;
};

// ---------------------------------------------------------------- TLayout, TPaintBox

/// A container that paints nothing. HitTest is false by default, so pointer input reaches what
/// lies under it unless a child takes it.
class TLayout : public TControl {
    Q_OBJECT
    Q_CLASSINFO("default:HitTest", "false")
public:
    explicit TLayout(TComponent* AOwner);
};

using TPaintEvent = TEvent<void(TObject* Sender, TCanvas* Canvas)>;

/// Paints through OnPaint(Sender, Canvas), in local coordinates.
class TPaintBox : public TControl {
    Q_OBJECT
    Q_PROPERTY(fw::TPaintEvent OnPaint READ OnPaint WRITE SetOnPaint)
public:
    explicit TPaintBox(TComponent* AOwner);

    /// Hides TControl's OnPaint, as the original does: this one takes no rectangle.
    TPaintEvent OnPaint() const { return FOnPaint; }
    void SetOnPaint(const TPaintEvent& Value) { FOnPaint = Value; }

protected:
    void Paint() override;

private:
    TPaintEvent FOnPaint;
};

} // namespace fw
