#pragma once
// Image lists. A list holds named sources, each a multi-resolution bitmap (one bitmap per scale),
// and destinations, each a stack of layers that show a rectangle of a source. Users ask for the
// destination at an index and a pixel size; the list composes it from the best scale of each
// layer's source, caches the result and clears the cache whenever anything in it changes. Users
// hear of changes through a TImageLink. TGlyph is the control that shows one image of a list.

#include "framework/Bitmap.h"
#include "framework/Collections.h"
#include "framework/Controls.h"

#include <QByteArray>

#include <map>
#include <memory>
#include <tuple>

namespace fw {

class TCustomImageList;
class TCustomSourceItem;
class TImageLink;

/// The list as the owner its collections report (the list is incomplete where they are declared).
TPersistent* ImageListOwner(TCustomImageList* AList);

// ---------------------------------------------------------------- multi-resolution bitmaps

/// One bitmap of a multi-resolution bitmap, made for one scale (device pixels per logical one).
class TCustomBitmapItem : public TCollectionItem {
    Q_OBJECT
    Q_PROPERTY(float Scale READ Scale WRITE SetScale)
    Q_CLASSINFO("default:Scale", "1")
    Q_PROPERTY(QByteArray PNG READ PNG WRITE SetPNG)
    // Pixels read from a file (a built-in resource, say) are read again on load, not stored.
    Q_CLASSINFO("stored:PNG", "IsPNGStored")
    Q_PROPERTY(QString FileName READ FileName WRITE SetFileName)
public:
    TCustomBitmapItem();
    ~TCustomBitmapItem() override;
    /// Copies the scale and the pixels of another bitmap item.
    void Assign(TPersistent* Source) override;

    /// By default 1. Values at or below 0 are ignored.
    float Scale() const { return FScale; }
    void SetScale(float Value);
    /// Owned by the item; any change of its pixels counts as a change of the item.
    TBitmap* Bitmap() const { return FBitmap.get(); }
    /// Copies Value's pixels (nullptr empties the bitmap).
    void SetBitmap(TBitmap* Value);
    int32_t Width() const;
    int32_t Height() const;
    bool IsEmpty() const;
    /// The pixels as PNG data, for form streams; empty for an empty bitmap. Data that cannot be
    /// decoded leaves the bitmap empty.
    QByteArray PNG() const;
    void SetPNG(const QByteArray& Value);
    /// The file or Qt resource (":/images/home.svg") the pixels are read from, at the item's
    /// scale: a vector picture is drawn Scale times its own size (TBitmap::LoadFromFile), so each
    /// item of a multi-resolution bitmap stays sharp. A file that cannot be read leaves the bitmap
    /// empty. Setting the pixels any other way forgets the name. By default empty.
    const QString& FileName() const { return FFileName; }
    void SetFileName(const QString& Value);

    Q_INVOKABLE bool IsPNGStored() const { return FFileName.isEmpty(); }

protected:
    QString GetDisplayName() const override;

private:
    void BitmapChanged(TObject* Sender);
    void LoadFile();

    float FScale = 1;
    std::unique_ptr<TBitmap> FBitmap;
    QString FFileName;
    bool FLoadingFile = false;
};

/// The bitmaps of one picture at several scales.
class TMultiResBitmap : public TOwnedCollection {
    Q_OBJECT
public:
    explicit TMultiResBitmap(TPersistent* AOwner);

    TCustomBitmapItem* Add() { return static_cast<TCustomBitmapItem*>(TCollection::Add()); }
    TCustomBitmapItem* Items(int32_t Index) const { return static_cast<TCustomBitmapItem*>(TCollection::Items(Index)); }
    /// The item for AScale. ExactMatch: only an item of that very scale. Otherwise the item of
    /// the smallest scale at or above AScale (a sharper picture scaled down), else the largest
    /// scale there is. IncludeEmpty false skips items without pixels. nullptr when none fits.
    TCustomBitmapItem* ItemByScale(float AScale, bool ExactMatch, bool IncludeEmpty) const;
    /// The item of exactly that scale, made (empty) when there is none.
    TCustomBitmapItem* ItemOfScale(float AScale);

protected:
    void Update(TCollectionItem* Item) override;
};

// ---------------------------------------------------------------- sources

/// A named picture of an image list. Descendants (say, a vector source) come into a list through
/// TCustomImageList::CreateSource.
class TCustomSourceItem : public TCollectionItem {
    Q_OBJECT
    Q_PROPERTY(fw::TMultiResBitmap* MultiResBitmap READ MultiResBitmap WRITE SetMultiResBitmap)
    Q_PROPERTY(QString Name READ Name WRITE SetName)
public:
    TCustomSourceItem();
    ~TCustomSourceItem() override;
    /// Copies the name and the bitmaps of another source item.
    void Assign(TPersistent* Source) override;

    TMultiResBitmap* MultiResBitmap() const { return FMultiResBitmap.get(); }
    void SetMultiResBitmap(TMultiResBitmap* Value) { FMultiResBitmap->Assign(Value); }
    /// The name layers refer to. By default empty.
    const QString& Name() const { return FName; }
    void SetName(const QString& Value);
    /// The list the item belongs to, or nullptr.
    TCustomImageList* ImageList() const;

    /// Called by the item's multi-resolution bitmap when its bitmaps changed.
    void MultiResBitmapChanged() { Changed(false); }

protected:
    QString GetDisplayName() const override;

private:
    std::unique_ptr<TMultiResBitmap> FMultiResBitmap;
    QString FName;
};

class TSourceItem : public TCustomSourceItem {
    Q_OBJECT
public:
    ~TSourceItem() override;
};

/// The sources of an image list.
class TSourceCollection : public TOwnedCollection {
    Q_OBJECT
public:
    /// Items of TSourceItem.
    explicit TSourceCollection(TCustomImageList* AOwner);
    /// Items of a class of one's own.
    template <class TItem>
    TSourceCollection(TCustomImageList* AOwner, TItemClass<TItem> Class)
        : TOwnedCollection(ImageListOwner(AOwner), Class)
        , FImageList(AOwner)
    {
    }

    TCustomSourceItem* Add() { return static_cast<TCustomSourceItem*>(TCollection::Add()); }
    TCustomSourceItem* Items(int32_t Index) const { return static_cast<TCustomSourceItem*>(TCollection::Items(Index)); }
    /// The position of the first source called Name (ignoring case), -1 when none.
    int32_t IndexOf(const QString& Name) const;
    TCustomImageList* ImageList() const { return FImageList; }

protected:
    void Update(TCollectionItem* Item) override;

private:
    TCustomImageList* FImageList = nullptr;
};

// ---------------------------------------------------------------- destinations

/// One layer of a destination: the rectangle SourceRect (in scale-1 pixels) of the source Name.
/// An empty SourceRect shows the whole source.
class TLayer : public TCollectionItem {
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(fw::TBounds* SourceRect READ SourceRect WRITE SetSourceRect)
public:
    TLayer();
    ~TLayer() override;
    void Assign(TPersistent* Source) override;

    const QString& Name() const { return FName; }
    void SetName(const QString& Value);
    /// Left, Top, Right and Bottom of the shown rectangle. By default empty (the whole source).
    TBounds* SourceRect() const { return FSourceRect.get(); }
    void SetSourceRect(TBounds* Value) { FSourceRect->Assign(Value); }

protected:
    QString GetDisplayName() const override;

private:
    void SourceRectChanged(TObject* Sender);

    QString FName;
    std::unique_ptr<TBounds> FSourceRect;
};

class TLayers : public TOwnedCollection {
    Q_OBJECT
public:
    explicit TLayers(TPersistent* AOwner);
    TLayer* Add() { return static_cast<TLayer*>(TCollection::Add()); }
    TLayer* Items(int32_t Index) const { return static_cast<TLayer*>(TCollection::Items(Index)); }

protected:
    void Update(TCollectionItem* Item) override;
};

/// One image of the list as users index it: layers drawn over each other, first at the bottom.
class TCustomDestinationItem : public TCollectionItem {
    Q_OBJECT
    Q_PROPERTY(fw::TLayers* Layers READ Layers WRITE SetLayers)
public:
    TCustomDestinationItem();
    ~TCustomDestinationItem() override;
    void Assign(TPersistent* Source) override;

    TLayers* Layers() const { return FLayers.get(); }
    void SetLayers(TLayers* Value) { FLayers->Assign(Value); }

    /// Called by the layers when they changed.
    void LayersChanged() { Changed(false); }

protected:
    QString GetDisplayName() const override;

private:
    std::unique_ptr<TLayers> FLayers;
};

class TDestinationItem : public TCustomDestinationItem {
    Q_OBJECT
public:
    ~TDestinationItem() override;
};

class TDestinationCollection : public TOwnedCollection {
    Q_OBJECT
public:
    explicit TDestinationCollection(TCustomImageList* AOwner);
    template <class TItem>
    TDestinationCollection(TCustomImageList* AOwner, TItemClass<TItem> Class)
        : TOwnedCollection(ImageListOwner(AOwner), Class)
        , FImageList(AOwner)
    {
    }

    TCustomDestinationItem* Add() { return static_cast<TCustomDestinationItem*>(TCollection::Add()); }
    TCustomDestinationItem* Items(int32_t Index) const
    {
        return static_cast<TCustomDestinationItem*>(TCollection::Items(Index));
    }
    TCustomImageList* ImageList() const { return FImageList; }

protected:
    void Update(TCollectionItem* Item) override;

private:
    TCustomImageList* FImageList = nullptr;
};

// ---------------------------------------------------------------- the list

/// A control that shows an image of a list. Action links pass an action's ImageIndex on to
/// clients that implement it.
class IGlyph {
public:
    virtual ~IGlyph() = default;
    virtual int32_t GetImageIndex() const = 0;
    virtual void SetImageIndex(int32_t Value) = 0;
    virtual TCustomImageList* GetImages() const = 0;
    virtual void SetImages(TCustomImageList* Value) = 0;
};

class TCustomImageList : public TComponent {
    Q_OBJECT
    Q_PROPERTY(fw::TSourceCollection* Source READ Source WRITE SetSource)
    Q_PROPERTY(fw::TDestinationCollection* Destination READ Destination WRITE SetDestination)
public:
    explicit TCustomImageList(TComponent* AOwner);
    /// Leaves every link without a list, then frees the collections and the cache.
    ~TCustomImageList() override;
    /// Copies the sources and destinations of another list.
    void Assign(TPersistent* Source) override;
    void Loaded() override;

    /// The sources, made on first use by CreateSource.
    TSourceCollection* Source() const;
    void SetSource(TSourceCollection* Value) { Source()->Assign(Value); }
    /// The destinations, made on first use by CreateDestination.
    TDestinationCollection* Destination() const;
    void SetDestination(TDestinationCollection* Value) { Destination()->Assign(Value); }
    /// The number of images (destinations).
    int32_t Count() const { return Destination()->Count(); }

    /// The image Index at ASize pixels (rounded up), composed by DoBitmap and kept in the cache
    /// until the list changes; owned by the list. nullptr for a bad index or size, or when no
    /// layer of the image has a picture.
    TBitmap* Bitmap(TSizeF ASize, int32_t Index);
    /// Whether image Index has at least one layer whose source has a picture.
    bool BitmapExists(int32_t Index) const;
    /// Draws image Index fitted to ARect (the canvas's scale decides the pixel size asked for).
    /// False, drawing nothing, when there is no such image.
    bool Draw(TCanvas* ACanvas, const TRectF& ARect, int32_t Index, float AOpacity = 1);
    /// Puts the bitmaps (one per scale, copied) into the source called SourceName, made when
    /// missing, and returns the index of a destination showing that source whole: the first with
    /// exactly that one layer, else a new one. One change for everything.
    int32_t AddOrSet(const QString& SourceName, const QList<float>& Scales, const QList<TBitmap*>& Bitmaps);
    /// The size in scale-1 pixels that image Index is made for: the largest layer's rectangle.
    /// Empty when unknown.
    TSizeF ImageSize(int32_t Index) const;

    /// Collapses changes until the matching EndUpdate, which reports one when any happened.
    void BeginUpdate();
    void EndUpdate();
    /// Clears the cache and tells every link and OnChange. Sources and destinations call it;
    /// descendants call it after changing what DoBitmap draws.
    void Change();
    /// Forgets every cached bitmap.
    void ClearCache();
    int32_t CacheCount() const { return int32_t(FCache.size()); }

    TNotifyEvent OnChange() const { return FOnChange; }
    void SetOnChange(const TNotifyEvent& Value) { FOnChange = Value; }

protected:
    /// Makes the source collection; override to give the sources an item class of one's own.
    virtual TSourceCollection* CreateSource();
    virtual TDestinationCollection* CreateDestination();
    /// Makes a new bitmap of ASize pixels showing image Index; the list takes ownership. The
    /// default composes the layers from the best scale of each source; nullptr when nothing
    /// could be drawn.
    virtual std::unique_ptr<TBitmap> DoBitmap(TSizeF ASize, int32_t Index);
    virtual void DoChange();

private:
    friend class TImageLink;
    void AddLink(TImageLink* Link);
    void RemoveLink(TImageLink* Link);
    /// The scale-1 rectangle a layer shows: its SourceRect, or the whole source when empty.
    TRectF LayerRect(const TLayer* Layer, const TCustomSourceItem* Item) const;

    mutable std::unique_ptr<TSourceCollection> FSource;
    mutable std::unique_ptr<TDestinationCollection> FDestination;
    std::map<std::tuple<int32_t, int32_t, int32_t>, std::unique_ptr<TBitmap>> FCache;
    QList<TImageLink*> FLinks;
    int32_t FUpdateCount = 0;
    bool FChangePending = false;
    TNotifyEvent FOnChange;
};

class TImageList : public TCustomImageList {
    Q_OBJECT
public:
    using TCustomImageList::TCustomImageList;
};

/// How a user of an image list hears of its changes: OnChange fires on any change of the list.
/// The list clears Images when it is freed. ImageIndex and IgnoreIndex are kept for the user.
class TImageLink : public TObject {
    Q_OBJECT
public:
    TImageLink();
    /// Leaves the list.
    ~TImageLink() override;

    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* Value);
    int32_t ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int32_t Value) { FImageIndex = Value; }
    bool IgnoreIndex() const { return FIgnoreIndex; }
    void SetIgnoreIndex(bool Value) { FIgnoreIndex = Value; }

    /// Fires OnChange.
    virtual void Change();
    TNotifyEvent OnChange() const { return FOnChange; }
    void SetOnChange(const TNotifyEvent& Value) { FOnChange = Value; }

private:
    friend class TCustomImageList;
    TCustomImageList* FImages = nullptr;
    int32_t FImageIndex = -1;
    bool FIgnoreIndex = false;
    TNotifyEvent FOnChange;
};

// ---------------------------------------------------------------- TGlyph

/// Shows image ImageIndex of Images, fitted into the control with its proportions kept. It takes
/// no pointer input by default (HitTest false) and repaints when the list changes.
class TGlyph : public TControl, public IGlyph {
    Q_OBJECT
    Q_PROPERTY(fw::TCustomImageList* Images READ Images WRITE SetImages)
    Q_PROPERTY(int ImageIndex READ ImageIndex WRITE SetImageIndex)
    Q_CLASSINFO("default:ImageIndex", "-1")
    Q_CLASSINFO("default:HitTest", "false")
public:
    explicit TGlyph(TComponent* AOwner);
    ~TGlyph() override;

    /// By default none; cleared when the list is freed.
    TCustomImageList* Images() const { return FImageLink->Images(); }
    void SetImages(TCustomImageList* Value) override;
    /// By default -1 (nothing shown).
    int32_t ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int32_t Value) override;

    int32_t GetImageIndex() const override { return FImageIndex; }
    TCustomImageList* GetImages() const override { return Images(); }

protected:
    void Paint() override;

private:
    void ImagesChanged(TObject* Sender);

    std::unique_ptr<TImageLink> FImageLink;
    int32_t FImageIndex = -1;
};

} // namespace fw
