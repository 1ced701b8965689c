#pragma once
// TQuarvelSVGImageList: the framework's image list whose sources may be SVG texts. Each SVG source
// is rendered to bitmaps at the scales 1, 1.5, 2 and 3, so any user of an image list shows it like
// a bitmap image; a request for another pixel size is drawn directly at that size, and a tint
// (list-wide, overridable per source) paints the SVG sources in one colour.

#include "framework/ImageList.h"

#include <QString>

#include <memory>

namespace Quarvel {

class TQuarvelSVGDocument;
class TQuarvelSVGImageList;

class TQuarvelSVGSourceItem : public fw::TCustomSourceItem {
    Q_OBJECT
    // The bitmaps of an SVG source are rebuilt on load, so only bitmap sources store them.
    Q_CLASSINFO("stored:MultiResBitmap", "IsMultiResBitmapStored")
    Q_PROPERTY(QString SVG READ SVG WRITE SetSVG)
    Q_PROPERTY(uint Color READ Color WRITE SetColor)
    Q_CLASSINFO("default:Color", "0")
public:
    TQuarvelSVGSourceItem();
    ~TQuarvelSVGSourceItem() override;
    /// The framework's copying; from another SVG source also its colour (without rendering) and
    /// its text (through SetSVG).
    void Assign(fw::TPersistent* Source) override;

    /// The SVG text; empty for a plain bitmap source. Setting a different text loads it and
    /// renders the bitmaps.
    const QString& SVG() const { return FSVG; }
    void SetSVG(const QString& Value);
    /// The source's own tint; 0 (the default) uses the list's Color. Setting it re-renders.
    fw::TAlphaColor Color() const { return FColor; }
    void SetColor(fw::TAlphaColor Value);

    bool IsSVG() const { return !FSVG.isEmpty(); }
    /// The source's own colour when set, else the owning SVG list's, else 0.
    fw::TAlphaColor EffectiveColor() const;
    /// Reads the file as UTF-8 (a byte-order mark is skipped) and sets it as SVG. Raises
    /// EFOpenError when the file cannot be opened.
    void LoadFromFile(const QString& AFileName);
    /// Rebuilds the bitmaps at every scale from the document.
    void Render();
    /// The parsed picture; owned by the item.
    TQuarvelSVGDocument* Document() const { return FDocument.get(); }
    /// The owning list when it is an SVG image list, else none.
    TQuarvelSVGImageList* SVGImageList() const;

    Q_INVOKABLE bool IsMultiResBitmapStored() const { return !IsSVG(); }

private:
    QString FSVG;
    fw::TAlphaColor FColor = 0;
    std::unique_ptr<TQuarvelSVGDocument> FDocument;
};

class TQuarvelSVGImageList : public fw::TImageList {
    Q_OBJECT
    Q_PROPERTY(int SVGSize READ SVGSize WRITE SetSVGSize)
    Q_CLASSINFO("default:SVGSize", "32")
    Q_PROPERTY(uint Color READ Color WRITE SetColor)
    Q_CLASSINFO("default:Color", "0")
public:
    explicit TQuarvelSVGImageList(fw::TComponent* AOwner);
    ~TQuarvelSVGImageList() override;

    void Loaded() override;

    /// The side in scale-1 pixels of the box every SVG source is fitted into. Default 32; values
    /// of 0 or less are ignored; a change re-renders every SVG source.
    int32_t SVGSize() const { return FSVGSize; }
    void SetSVGSize(int32_t Value);
    /// The tint of the SVG sources. Default 0 (the pictures keep their colours); a change
    /// re-renders every SVG source.
    fw::TAlphaColor Color() const { return FColor; }
    void SetColor(fw::TAlphaColor Value);

    /// Renders every SVG source, in collection order.
    void RenderSVGs();
    /// Sets the SVG text of the source AName (made when missing) and returns the index of a
    /// destination showing it. Raises EInvalidCast when AName is held by a bitmap-only source
    /// class.
    int32_t AddSVG(const QString& AName, const QString& ASVG);
    /// AddSVG with the file's text, named AName or the file name without its extension.
    int32_t AddSVGFile(const QString& AFileName, const QString& AName = {});
    /// Draws the SVG source AName into ARect; false, drawing nothing, when there is no such SVG
    /// source with a picture or no canvas, so that a caller can fall back to the bitmap.
    bool DrawSVG(fw::TCanvas* ACanvas, const fw::TRectF& ARect, const QString& AName, float AOpacity = 1);
    /// The SVG source called AName (ignoring case), or none.
    TQuarvelSVGSourceItem* FindSVGSource(const QString& AName) const;

protected:
    fw::TSourceCollection* CreateSource() override;
    std::unique_ptr<fw::TBitmap> DoBitmap(fw::TSizeF ASize, int32_t Index) override;

private:
    friend class TQuarvelSVGSourceItem;
    /// The rounded scale-1 size an SVG source is rendered at.
    void BaseSize(const TQuarvelSVGDocument& Doc, int32_t& W, int32_t& H) const;

    int32_t FSVGSize = 32;
    fw::TAlphaColor FColor = 0;
};

} // namespace Quarvel
