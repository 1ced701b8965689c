/*
 * Keeps named source pictures at several scales and composes them, layer by layer, into bitmaps of
 * the pixel size asked for. A destination is what an image index selects; its layers refer to
 * sources by name, and the finished bitmaps are cached in the list. An edit climbs from a bitmap
 * or layer through the Update methods of the collections to the list's Change, which empties the
 * cache and then tells the links. A glyph holds such a link, repaints on its report and draws the
 * image through the list. BeginUpdate and EndUpdate, or loading, hold the report back but not the
 * emptying of the cache.
 */
#include "framework/ImageList.h"

#include "framework/BitmapDecoders.h"
#include "framework/Canvas.h"

#include <QBuffer>

#include <cmath>

namespace fw {

namespace {

// Scales closer than this count as the same: 1.5 typed in a form is not 1.5000001.
constexpr float ScaleTolerance = 0.001f;

// A cache of every size ever asked for would grow without bound while a user animates a size.
constexpr size_t MaxCachedBitmaps = 256;

// Rounds up to whole pixels, with a little slack for float error: 24.00005 gives 24 and 24.5 gives
// 25. Zero, negative, NaN and infinite values give 0, which callers treat as nothing to draw.
int32_t PixelExtent(float Value)
{
    if (!(Value > 0) || !std::isfinite(Value))
        return 0;
    return int32_t(std::ceil(Value - 0.0001f));
}

} // namespace

TPersistent* ImageListOwner(TCustomImageList* AList)
{
    return AList;
}

// ---------------------------------------------------------------- TCustomBitmapItem

TCustomBitmapItem::TCustomBitmapItem()
    : FBitmap(std::make_unique<TBitmap>())
{
    // Listening to the bitmap itself also catches edits made straight on it, without a setter of
    // the item.
    FBitmap->SetOnChange(TNotifyEvent(this, &TCustomBitmapItem::BitmapChanged));
}

TCustomBitmapItem::~TCustomBitmapItem()
{
    LeaveCollection(); // while still this class, for the collection's notifications
}

void TCustomBitmapItem::Assign(TPersistent* Source)
{
    auto* Other = qobject_cast<TCustomBitmapItem*>(Source);
    if (!Other) {
        TCollectionItem::Assign(Source);
        return;
    }
    // The scale comes first because SetBitmap stamps it on the bitmap. The file name comes last
    // because the change report from SetBitmap clears it through BitmapChanged.
    FScale = Other->FScale;
    SetBitmap(Other->Bitmap());
    FFileName = Other->FFileName;
}

void TCustomBitmapItem::SetScale(float Value)
{
    // Written as a negated test so that NaN is turned away along with zero and negative scales;
    // LayerRect divides by the scale.
    if (!(Value > 0) || FScale == Value)
        return;
    // Stored before LoadFile, which reads it to load the picture for the new scale.
    FScale = Value;
    FBitmap->SetBitmapScale(Value);
    if (!FFileName.isEmpty())
        LoadFile(); // a vector picture is drawn anew for the new scale
    Changed(false);
}

void TCustomBitmapItem::SetFileName(const QString& Value)
{
    if (FFileName == Value)
        return;
    // An empty name only cuts the tie to the file and leaves the pixels. A name that fails to load
    // is kept, with an empty bitmap.
    FFileName = Value;
    if (!FFileName.isEmpty())
        LoadFile();
}

void TCustomBitmapItem::LoadFile()
{
    TBitmap Loaded;
    const bool Read = LoadBitmapFromFile(Loaded, FFileName, FScale);
    // While this is set, BitmapChanged keeps FFileName. It covers the failed read too, since
    // emptying the bitmap is also a change.
    FLoadingFile = true;
    if (Read)
        SetBitmap(&Loaded);
    else
        FBitmap->SetSize(0, 0);
    FLoadingFile = false;
}

// The item never keeps the pointer itself, as LoadFile passes a local bitmap. nullptr empties the
// picture but leaves the item and its scale.
void TCustomBitmapItem::SetBitmap(TBitmap* Value)
{
    if (!Value) {
        FBitmap->SetSize(0, 0);
        return;
    }
    FBitmap->Assign(Value);
    // Assigning equal pixels reports nothing; the scale the bitmap carries is the item's.
    FBitmap->SetBitmapScale(FScale);
}

int32_t TCustomBitmapItem::Width() const
{
    return FBitmap->Width();
}

int32_t TCustomBitmapItem::Height() const
{
    return FBitmap->Height();
}

bool TCustomBitmapItem::IsEmpty() const
{
    return FBitmap->IsEmpty();
}

QByteArray TCustomBitmapItem::PNG() const
{
    QByteArray Data;
    // An empty picture gives an empty array, which SetPNG turns back into an empty picture.
    if (FBitmap->IsEmpty())
        return Data;
    QBuffer Buffer(&Data);
    Buffer.open(QIODevice::WriteOnly);
    FBitmap->SaveToStream(&Buffer, "PNG");
    return Data;
}

void TCustomBitmapItem::SetPNG(const QByteArray& Value)
{
    if (Value.isEmpty()) {
        FBitmap->SetSize(0, 0);
        return;
    }
    // QBuffer takes a pointer to a non-const array, hence the copy.
    QByteArray Copy = Value;
    QBuffer Buffer(&Copy);
    Buffer.open(QIODevice::ReadOnly);
    // Data that cannot be read leaves an empty picture rather than the previous one.
    if (!FBitmap->LoadFromStream(&Buffer))
        FBitmap->SetSize(0, 0);
}

QString TCustomBitmapItem::GetDisplayName() const
{
    // A picture of 36 by 36 pixels at scale 1.5 reads "36x36 (1.5)".
    return QStringLiteral("%1x%2 (%3)").arg(Width()).arg(Height()).arg(double(FScale));
}

void TCustomBitmapItem::BitmapChanged(TObject* Sender)
{
    (void)Sender;
    // Pixels changed by hand are no longer the file's: they must be stored themselves.
    if (!FLoadingFile)
        FFileName.clear();
    // Reported for file loads as well as edits by hand, since cached images built from the old
    // pixels are stale either way.
    Changed(false);
}

// ---------------------------------------------------------------- TMultiResBitmap

TMultiResBitmap::TMultiResBitmap(TPersistent* AOwner)
    : TOwnedCollection(AOwner, TItemClass<TCustomBitmapItem>())
{
}

// With scales 1, 2 and 3, asking for 1.5 gives 2 and asking for 4 gives 3, the largest there is.
// An exact search for 1.5 gives nullptr. Empty items count only with IncludeEmpty.
TCustomBitmapItem* TMultiResBitmap::ItemByScale(float AScale, bool ExactMatch, bool IncludeEmpty) const
{
    TCustomBitmapItem* Above = nullptr; // the smallest scale at or above AScale
    TCustomBitmapItem* Largest = nullptr;
    for (int32_t I = 0; I < Count(); ++I) {
        TCustomBitmapItem* Item = Items(I);
        if (!IncludeEmpty && Item->IsEmpty())
            continue;
        const float S = Item->Scale();
        // A match within the tolerance ends the search, so of two nearly equal scales the one with
        // the lower index wins.
        if (std::abs(S - AScale) <= ScaleTolerance)
            return Item;
        if (ExactMatch)
            continue;
        if (S > AScale && (!Above || S < Above->Scale()))
            Above = Item;
        if (!Largest || S > Largest->Scale())
            Largest = Item;
    }
    if (ExactMatch)
        return nullptr;
    return Above ? Above : Largest;
}

TCustomBitmapItem* TMultiResBitmap::ItemOfScale(float AScale)
{
    // Empty items are included so that a scale whose picture is still missing is reused, not added
    // twice.
    if (TCustomBitmapItem* Item = ItemByScale(AScale, true, true))
        return Item;
    // Groups the adding and the scale into one report. SetScale ignores a scale that is not above
    // 0, so callers sort those out first, as AddOrSet does.
    TUpdateScope<TCollection> Scope(this);
    TCustomBitmapItem* Item = Add();
    Item->SetScale(AScale);
    return Item;
}

void TMultiResBitmap::Update(TCollectionItem* Item)
{
    (void)Item;
    // The collection can have another kind of owner, in which case there is no source item to
    // tell.
    if (auto* Source = qobject_cast<TCustomSourceItem*>(GetOwner()))
        Source->MultiResBitmapChanged();
}

// ---------------------------------------------------------------- TCustomSourceItem

TCustomSourceItem::TCustomSourceItem()
    : FMultiResBitmap(std::make_unique<TMultiResBitmap>(this))
{
}

TCustomSourceItem::~TCustomSourceItem()
{
    LeaveCollection(); // while still this class, for the collection's notifications
}

TSourceItem::~TSourceItem()
{
    LeaveCollection(); // while still this class, for the collection's notifications
}

void TCustomSourceItem::Assign(TPersistent* Source)
{
    auto* Other = qobject_cast<TCustomSourceItem*>(Source);
    if (!Other) {
        TCollectionItem::Assign(Source);
        return;
    }
    FName = Other->FName;
    FMultiResBitmap->Assign(Other->MultiResBitmap());
    // Reports the name, which was set directly and not through SetName.
    Changed(false);
}

void TCustomSourceItem::SetName(const QString& Value)
{
    if (FName == Value)
        return;
    FName = Value;
    Changed(false);
}

TCustomImageList* TCustomSourceItem::ImageList() const
{
    // nullptr while the item is in no collection, or in one that is not a TSourceCollection.
    auto* Sources = qobject_cast<TSourceCollection*>(Collection());
    return Sources ? Sources->ImageList() : nullptr;
}

QString TCustomSourceItem::GetDisplayName() const
{
    return FName.isEmpty() ? TCollectionItem::GetDisplayName() : FName;
}

// ---------------------------------------------------------------- TSourceCollection

TSourceCollection::TSourceCollection(TCustomImageList* AOwner)
    : TSourceCollection(AOwner, TItemClass<TSourceItem>())
{
}

// Names match regardless of case and nothing here keeps them unique; of several equal ones the
// first is found. A layer whose name gives -1 is skipped when drawing.
int32_t TSourceCollection::IndexOf(const QString& Name) const
{
    for (int32_t I = 0; I < Count(); ++I)
        if (Items(I)->Name().compare(Name, Qt::CaseInsensitive) == 0)
            return I;
    return -1;
}

void TSourceCollection::Update(TCollectionItem* Item)
{
    (void)Item;
    // Changes to a source's name or bitmaps end up here, and Change drops the images composed from
    // them.
    if (FImageList)
        FImageList->Change();
}

// ---------------------------------------------------------------- TLayer

TLayer::TLayer()
    : FSourceRect(std::make_unique<TBounds>())
{
    // Lets an edit of the rectangle's own fields count as a change of the layer.
    FSourceRect->SetOnChange(TNotifyEvent(this, &TLayer::SourceRectChanged));
}

TLayer::~TLayer()
{
    LeaveCollection(); // while still this class, for the collection's notifications
}

void TLayer::Assign(TPersistent* Source)
{
    auto* Other = qobject_cast<TLayer*>(Source);
    if (!Other) {
        TCollectionItem::Assign(Source);
        return;
    }
    FName = Other->FName;
    FSourceRect->SetRect(Other->SourceRect()->Rect());
    Changed(false);
}

void TLayer::SetName(const QString& Value)
{
    if (FName == Value)
        return;
    FName = Value;
    Changed(false);
}

QString TLayer::GetDisplayName() const
{
    return FName.isEmpty() ? TCollectionItem::GetDisplayName() : FName;
}

void TLayer::SourceRectChanged(TObject* Sender)
{
    (void)Sender;
    Changed(false);
}

// ---------------------------------------------------------------- TLayers

TLayers::TLayers(TPersistent* AOwner)
    : TOwnedCollection(AOwner, TItemClass<TLayer>())
{
}

void TLayers::Update(TCollectionItem* Item)
{
    (void)Item;
    // Passes a layer's change up to the destination item that owns it, the counterpart of
    // TMultiResBitmap::Update.
    if (auto* Destination = qobject_cast<TCustomDestinationItem*>(GetOwner()))
        Destination->LayersChanged();
}

// ---------------------------------------------------------------- TCustomDestinationItem

TCustomDestinationItem::TCustomDestinationItem()
    : FLayers(std::make_unique<TLayers>(this))
{
}

TCustomDestinationItem::~TCustomDestinationItem()
{
    LeaveCollection(); // while still this class, for the collection's notifications
}

TDestinationItem::~TDestinationItem()
{
    LeaveCollection(); // while still this class, for the collection's notifications
}

void TCustomDestinationItem::Assign(TPersistent* Source)
{
    auto* Other = qobject_cast<TCustomDestinationItem*>(Source);
    if (!Other) {
        TCollectionItem::Assign(Source);
        return;
    }
    // The layers are the only thing copied here; their changes are reported through
    // TLayers::Update.
    FLayers->Assign(Other->Layers());
}

QString TCustomDestinationItem::GetDisplayName() const
{
    QStringList Names;
    for (int32_t I = 0; I < FLayers->Count(); ++I)
        Names.append(FLayers->Items(I)->Name());
    // Lists the layers in drawing order, the bottom one first.
    return Names.isEmpty() ? TCollectionItem::GetDisplayName() : Names.join(QStringLiteral(", "));
}

// ---------------------------------------------------------------- TDestinationCollection

TDestinationCollection::TDestinationCollection(TCustomImageList* AOwner)
    : TDestinationCollection(AOwner, TItemClass<TDestinationItem>())
{
}

void TDestinationCollection::Update(TCollectionItem* Item)
{
    (void)Item;
    if (FImageList)
        FImageList->Change();
}

// ---------------------------------------------------------------- TCustomImageList

TCustomImageList::TCustomImageList(TComponent* AOwner)
    : TComponent(AOwner)
{
}

TCustomImageList::~TCustomImageList()
{
    // Comes first because Change tests csDestroying: collections taken apart below may still call
    // it, and no handler should run by then.
    Destroying();
    // Users keep only the link; an empty link is how they learn the list is gone.
    const QList<TImageLink*> Links = FLinks;
    // A link that outlives the list finds FImages empty and so does not call RemoveLink on a freed
    // list.
    FLinks.clear();
    for (TImageLink* Link : Links)
        Link->FImages = nullptr;
    FCache.clear();
    // Freed in the body, while the other members still exist, because a collection being emptied
    // can call Change, which uses the cache.
    FSource.reset();
    FDestination.reset();
}

void TCustomImageList::Assign(TPersistent* Source)
{
    auto* Other = qobject_cast<TCustomImageList*>(Source);
    if (!Other) {
        TComponent::Assign(Source);
        return;
    }
    // Makes one report out of the two copies. The handler below ends the update on an exception
    // too, or the list would stay silent for good.
    BeginUpdate();
    try {
        // The parameter hides the method of the same name, hence this->.
        this->Source()->Assign(Other->Source());
        Destination()->Assign(Other->Destination());
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TCustomImageList::Loaded()
{
    TComponent::Loaded();
    // Changes made while csLoading was set were only noted, so users hear of them here, after the
    // inherited Loaded has run.
    Change();
}

TSourceCollection* TCustomImageList::Source() const
{
    // Made on first use so that a descendant's CreateSource is the one that runs.
    if (!FSource)
        FSource.reset(const_cast<TCustomImageList*>(this)->CreateSource());
    return FSource.get();
}

// Created on first use, like Source, and therefore also from const methods such as ImageSize.
TDestinationCollection* TCustomImageList::Destination() const
{
    if (!FDestination)
        FDestination.reset(const_cast<TCustomImageList*>(this)->CreateDestination());
    return FDestination.get();
}

// The list takes ownership of the result, so an override must return a new collection, not a
// shared one.
TSourceCollection* TCustomImageList::CreateSource()
{
    return new TSourceCollection(this);
}

TDestinationCollection* TCustomImageList::CreateDestination()
{
    return new TDestinationCollection(this);
}

// The cache owns the returned bitmap. It stays valid only until the next change of the list or a
// call that finds the cache full, so use it at once, as Draw does.
TBitmap* TCustomImageList::Bitmap(TSizeF ASize, int32_t Index)
{
    const int32_t W = PixelExtent(ASize.Width);
    const int32_t H = PixelExtent(ASize.Height);
    if (W <= 0 || H <= 0 || Index < 0 || Index >= Count())
        return nullptr;
    // The key holds rounded pixels, so requests for 23.4 and 24 share one entry.
    const auto Key = std::make_tuple(Index, W, H);
    if (auto It = FCache.find(Key); It != FCache.end())
        return It->second.get();
    std::unique_ptr<TBitmap> Made = DoBitmap(TSizeF(float(W), float(H)), Index);
    // Failures are not cached; the next request tries again.
    if (!Made)
        return nullptr;
    // A full cache is emptied whole, before the new bitmap goes in, so the result returned here
    // survives.
    if (FCache.size() >= MaxCachedBitmaps)
        FCache.clear();
    // Taken before the move below, which leaves Made empty.
    TBitmap* Result = Made.get();
    FCache.emplace(Key, std::move(Made));
    return Result;
}

TRectF TCustomImageList::LayerRect(const TLayer* Layer, const TCustomSourceItem* Item) const
{
    // Source rectangles are in units of scale 1, whatever scale the chosen bitmap has.
    const TRectF R = Layer->SourceRect()->Rect();
    if (!R.IsEmpty())
        return R;
    // No rectangle given: the whole picture, measured at scale 1 from whichever bitmap exists.
    const TCustomBitmapItem* Any = Item->MultiResBitmap()->ItemByScale(1, false, false);
    if (!Any)
        return {};
    // A bitmap of 48 by 48 at scale 2 gives a rectangle of 24 by 24.
    return { 0, 0, Any->Width() / Any->Scale(), Any->Height() / Any->Scale() };
}

std::unique_ptr<TBitmap> TCustomImageList::DoBitmap(TSizeF ASize, int32_t Index)
{
    // The same checks as in Bitmap, for calls that do not come through it. Sizes already rounded
    // there pass unchanged.
    const int32_t W = PixelExtent(ASize.Width);
    const int32_t H = PixelExtent(ASize.Height);
    if (W <= 0 || H <= 0 || Index < 0 || Index >= Count())
        return nullptr;
    TLayers* Layers = Destination()->Items(Index)->Layers();
    auto Result = std::make_unique<TBitmap>(W, H);
    if (Result->IsEmpty())
        return nullptr;
    // Tells an image with no drawable layer from a drawn one, so the caller gets nullptr and not a
    // blank bitmap.
    bool Drawn = false;
    TCanvas* Canvas = Result->Canvas();
    if (!Canvas->BeginScene())
        return nullptr;
    for (int32_t I = 0; I < Layers->Count(); ++I) {
        const TLayer* Layer = Layers->Items(I);
        const int32_t SourceIndex = Source()->IndexOf(Layer->Name());
        // A layer that names no existing source is passed over, and the others are still drawn.
        if (SourceIndex < 0)
            continue;
        const TCustomSourceItem* Item = Source()->Items(SourceIndex);
        const TRectF R = LayerRect(Layer, Item);
        if (R.IsEmpty())
            continue;
        // The scale that gives the layer's rectangle the requested pixels; the sharpest bitmap
        // at or above it is scaled down rather than a smaller one scaled up.
        const float Needed = std::max(W / R.Width(), H / R.Height());
        // For a layer of 24 by 24 and a request of 36 by 30, Needed is the larger of 1.5 and 1.25.
        // With bitmaps at 1 and 2, the one at 2 is taken.
        const TCustomBitmapItem* Bits = Item->MultiResBitmap()->ItemByScale(Needed, false, false);
        if (!Bits)
            continue;
        const float S = Bits->Scale();
        // Turns the rectangle into the bitmap's own pixels, 48 by 48 in that example, and keeps it
        // within the bitmap.
        const TRectF Src = TRectF(R.Left * S, R.Top * S, R.Right * S, R.Bottom * S)
                               .Intersect(TRectF(0, 0, float(Bits->Width()), float(Bits->Height())));
        if (Src.IsEmpty())
            continue;
        // Each layer fills the whole result, so later ones lie over earlier ones. Proportions are
        // not kept here; TGlyph::Paint picks a target of the right shape.
        Canvas->DrawBitmap(*Bits->Bitmap(), Src, TRectF(0, 0, float(W), float(H)), 1, false);
        Drawn = true;
    }
    // The scene is closed before the check below, so it ends even when no layer was drawn.
    Canvas->EndScene();
    if (!Drawn)
        return nullptr;
    return Result;
}

// Answers without composing anything: one layer with a non-empty bitmap at some scale is enough.
// Source rectangles are not looked at, so it does not promise that Bitmap succeeds.
bool TCustomImageList::BitmapExists(int32_t Index) const
{
    if (Index < 0 || Index >= Count())
        return false;
    const TLayers* Layers = Destination()->Items(Index)->Layers();
    for (int32_t I = 0; I < Layers->Count(); ++I) {
        const int32_t SourceIndex = Source()->IndexOf(Layers->Items(I)->Name());
        if (SourceIndex >= 0 && Source()->Items(SourceIndex)->MultiResBitmap()->ItemByScale(1, false, false))
            return true;
    }
    return false;
}

// The size in units of scale 1, with width and height taken separately: layers of 24 by 16 and 16
// by 32 give 24 by 32. An index out of range, or no usable layer, gives an empty size.
TSizeF TCustomImageList::ImageSize(int32_t Index) const
{
    if (Index < 0 || Index >= Count())
        return {};
    TSizeF Size;
    const TLayers* Layers = Destination()->Items(Index)->Layers();
    for (int32_t I = 0; I < Layers->Count(); ++I) {
        const TLayer* Layer = Layers->Items(I);
        const int32_t SourceIndex = Source()->IndexOf(Layer->Name());
        if (SourceIndex < 0)
            continue;
        const TRectF R = LayerRect(Layer, Source()->Items(SourceIndex));
        Size.Width = std::max(Size.Width, R.Width());
        Size.Height = std::max(Size.Height, R.Height());
    }
    return Size;
}

bool TCustomImageList::Draw(TCanvas* ACanvas, const TRectF& ARect, int32_t Index, float AOpacity)
{
    if (!ACanvas || ARect.IsEmpty())
        return false;
    // The bitmap is made in device pixels: a rectangle of 24 by 24 on a canvas of scale 1.5 asks
    // for 36 by 36, which then goes back into ARect. A scale of 0 or less counts as 1.
    const float Scale = ACanvas->Scale() > 0 ? ACanvas->Scale() : 1;
    TBitmap* Bits = Bitmap(TSizeF(ARect.Width() * Scale, ARect.Height() * Scale), Index);
    if (!Bits)
        return false;
    ACanvas->DrawBitmap(*Bits, TRectF(0, 0, float(Bits->Width()), float(Bits->Height())), ARect, AOpacity, false);
    return true;
}

// Replaces the bitmaps of the named source, or adds the source, and returns the index of a
// destination showing it alone. The lists are read in pairs up to the shorter one.
int32_t TCustomImageList::AddOrSet(
    const QString& SourceName, const QList<float>& Scales, const QList<TBitmap*>& Bitmaps)
{
    BeginUpdate();
    int32_t Result = -1;
    try {
        int32_t SourceIndex = Source()->IndexOf(SourceName);
        // A source found under another casing is kept and takes the new spelling.
        TCustomSourceItem* Item = SourceIndex >= 0 ? Source()->Items(SourceIndex) : Source()->Add();
        Item->SetName(SourceName);
        TMultiResBitmap* Multi = Item->MultiResBitmap();
        {
            TUpdateScope<TCollection> Scope(Multi);
            Multi->Clear();
            for (qsizetype I = 0; I < std::min(Scales.size(), Bitmaps.size()); ++I) {
                // A pair without a usable scale or bitmap is left out; the rest still go in.
                if (!(Scales[I] > 0) || !Bitmaps[I])
                    continue;
                // Scales that count as the same share one item, so the later bitmap of the two
                // remains.
                TCustomBitmapItem* Bits = Multi->ItemOfScale(Scales[I]);
                Bits->SetBitmap(Bitmaps[I]);
            }
        }
        for (int32_t I = 0; I < Count() && Result < 0; ++I) {
            TLayers* Layers = Destination()->Items(I)->Layers();
            // Only a destination with this single layer is reused. One that combines several keeps
            // its layers and rectangles, though it draws the new picture as well.
            if (Layers->Count() == 1 && Layers->Items(0)->Name().compare(SourceName, Qt::CaseInsensitive) == 0)
                Result = I;
        }
        if (Result < 0) {
            TCustomDestinationItem* Dest = Destination()->Add();
            Dest->Layers()->Add()->SetName(SourceName);
            Result = Dest->Index();
        }
        // The layer shows the whole picture at its new size.
        TLayer* Layer = Destination()->Items(Result)->Layers()->Items(0);
        // Emptied first because LayerRect returns a rectangle that is not empty as it stands, and
        // the old size would remain.
        Layer->SourceRect()->SetRect({});
        Layer->SourceRect()->SetRect(LayerRect(Layer, Item));
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
    return Result;
}

// Calls nest, and each needs its EndUpdate, also when an exception passes.
void TCustomImageList::BeginUpdate()
{
    ++FUpdateCount;
}

void TCustomImageList::EndUpdate()
{
    // A surplus EndUpdate is ignored, so the count cannot go below zero.
    if (FUpdateCount > 0)
        --FUpdateCount;
    // Only the outermost call reports, and only if something changed meanwhile. While the list is
    // still loading, Change notes it again.
    if (FUpdateCount == 0 && FChangePending)
        Change();
}

void TCustomImageList::ClearCache()
{
    FCache.clear();
}

void TCustomImageList::Change()
{
    // Stale bitmaps must go at once, even when the report waits for EndUpdate or Loaded.
    ClearCache();
    if (ComponentState().testFlag(csDestroying))
        return;
    if (FUpdateCount > 0 || ComponentState().testFlag(csLoading)) {
        FChangePending = true;
        return;
    }
    // Cleared before the handlers run, so a change they make inside an update of their own is
    // noted afresh.
    FChangePending = false;
    DoChange();
}

void TCustomImageList::DoChange()
{
    // A link may leave (or free the list) from its handler: walk a copy and check each is still ours.
    QPointer<TCustomImageList> Guard(this);
    const QList<TImageLink*> Links = FLinks;
    for (TImageLink* Link : Links) {
        // Tested before FLinks is touched again, since the previous handler may have freed the
        // list.
        if (!Guard)
            return;
        // Compares the pointer without following it, so a link that was freed, and so left the
        // list, is skipped.
        if (FLinks.contains(Link))
            Link->Change();
    }
    // The list's own handler runs after the links; nothing touches the list afterwards, so it may
    // free it.
    if (Guard && FOnChange)
        FOnChange(this);
}

void TCustomImageList::AddLink(TImageLink* Link)
{
    // Kept once, so a link hears of each change a single time.
    if (!FLinks.contains(Link))
        FLinks.append(Link);
}

void TCustomImageList::RemoveLink(TImageLink* Link)
{
    FLinks.removeOne(Link);
}

// ---------------------------------------------------------------- TImageLink

TImageLink::TImageLink() = default;

TImageLink::~TImageLink()
{
    // Without this the list would go on calling a freed link.
    if (FImages)
        FImages->RemoveLink(this);
}

void TImageLink::SetImages(TCustomImageList* Value)
{
    if (FImages == Value)
        return;
    // Leaves the old list before joining the new one. No change is reported, so the link's user
    // must refresh itself, as TGlyph::SetImages does.
    if (FImages)
        FImages->RemoveLink(this);
    FImages = Value;
    if (FImages)
        FImages->AddLink(this);
}

void TImageLink::Change()
{
    if (FOnChange)
        FOnChange(this);
}

// ---------------------------------------------------------------- TGlyph

TGlyph::TGlyph(TComponent* AOwner)
    : TControl(AOwner)
    , FImageLink(std::make_unique<TImageLink>())
{
    // Lets the pointer reach whatever the glyph lies on, such as a button.
    SetHitTest(false);
    FImageLink->SetOnChange(TNotifyEvent(this, &TGlyph::ImagesChanged));
}

// FImageLink is freed with the glyph and takes itself off the list, so no later change reaches the
// glyph.
TGlyph::~TGlyph() = default;

void TGlyph::SetImages(TCustomImageList* Value)
{
    if (Images() == Value)
        return;
    FImageLink->SetImages(Value);
    Repaint();
}

void TGlyph::SetImageIndex(int32_t Value)
{
    if (FImageIndex == Value)
        return;
    // Any value is kept, even one out of range, so the index can be set before the list is filled;
    // Paint checks it against the count.
    FImageIndex = Value;
    FImageLink->SetImageIndex(Value);
    Repaint();
}

void TGlyph::ImagesChanged(TObject* Sender)
{
    (void)Sender;
    // Also covers a list that was filled, or finished loading, after the glyph was set up.
    Repaint();
}

void TGlyph::Paint()
{
    TCustomImageList* List = Images();
    TCanvas* C = Canvas();
    if (!List || !C || FImageIndex < 0 || FImageIndex >= List->Count())
        return;
    TRectF Target = LocalRect();
    if (Target.IsEmpty())
        return;
    // Keep the picture's proportions: the largest rectangle of its shape that fits, centred.
    const TSizeF Natural = List->ImageSize(FImageIndex);
    // Without a natural size there is no shape to keep, and the whole area is passed on.
    if (Natural.Width > 0 && Natural.Height > 0) {
        // A picture of 24 by 24 in an area of 40 by 20 gets K of about 0.83: it is drawn 20 by 20,
        // 10 in from the left.
        const float K = std::min(Target.Width() / Natural.Width, Target.Height() / Natural.Height);
        const float W = Natural.Width * K;
        const float H = Natural.Height * K;
        const float X = Target.Left + (Target.Width() - W) / 2;
        const float Y = Target.Top + (Target.Height() - H) / 2;
        Target = TRectF(X, Y, X + W, Y + H);
    }
    List->Draw(C, Target, FImageIndex, 1); // the canvas applies AbsoluteOpacity
}

} // namespace fw

#include "moc_ImageList.cpp"
